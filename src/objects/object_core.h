#pragma once
// The small operations every object rule builds on: clearing, copying and preparing an object
// from its kind, the knowledge marks, the two value formulas, the stacking test and the merge
// of two stacks, charges shared when a wand or rod stack splits, and the kind lookup.
#include <cstdint>

#include "objects/object_kinds.h"  // object_is_known
#include "objects/object_record.h"

// Object classes (tval).
constexpr uint8_t tval_skeleton = 1;
constexpr uint8_t tval_bottle = 2;
constexpr uint8_t tval_junk = 3;
constexpr uint8_t tval_spike = 5;
constexpr uint8_t tval_chest = 7;
constexpr uint8_t tval_shot = 16;
constexpr uint8_t tval_arrow = 17;
constexpr uint8_t tval_bolt = 18;
constexpr uint8_t tval_bow = 19;
constexpr uint8_t tval_digging = 20;
constexpr uint8_t tval_hafted = 21;
constexpr uint8_t tval_polearm = 22;
constexpr uint8_t tval_sword = 23;
constexpr uint8_t tval_boots = 30;
constexpr uint8_t tval_gloves = 31;
constexpr uint8_t tval_helm = 32;
constexpr uint8_t tval_crown = 33;
constexpr uint8_t tval_shield = 34;
constexpr uint8_t tval_cloak = 35;
constexpr uint8_t tval_soft_armour = 36;
constexpr uint8_t tval_hard_armour = 37;
constexpr uint8_t tval_dragon_armour = 38;
constexpr uint8_t tval_light = 39;
constexpr uint8_t tval_amulet = 40;
constexpr uint8_t tval_ring = 45;
constexpr uint8_t tval_staff = 55;
constexpr uint8_t tval_wand = 65;
constexpr uint8_t tval_rod = 66;
constexpr uint8_t tval_scroll = 70;
constexpr uint8_t tval_potion = 75;
constexpr uint8_t tval_flask = 77;
constexpr uint8_t tval_food = 80;
constexpr uint8_t tval_magic_book = 90;
constexpr uint8_t tval_prayer_book = 91;
constexpr uint8_t tval_lore_stone = 92;
constexpr uint8_t tval_tome = 93;
constexpr uint8_t tval_gold = 100;

constexpr bool is_missile_tval(int tval) { return tval >= tval_shot && tval <= tval_bolt; }
constexpr bool is_weapon_tval(int tval) { return tval >= tval_shot && tval <= tval_sword; }
constexpr bool is_armour_tval(int tval) { return tval >= tval_boots && tval <= tval_dragon_armour; }

constexpr int stack_limit = 99;  // items in one stack

// Pseudo-identification feelings 1..10 and their words; 0 none.
constexpr int object_feeling_count = 11;
extern const char* const object_feeling_names[object_feeling_count];

// Every field 0; returns obj.
object* clear_object(object* obj);
void copy_object(object* dst, const object* src);
// A fresh object of kind k: one item with the kind's values, broken when the kind costs
// nothing, cursed when it carries LIGHT_CURSE. A kind outside 1..K-1 leaves it cleared.
void init_object_from_kind(object* obj, int k);
// The first kind 1..K-1 of the class and sub-kind; else "No object (%d,%d)" and 0.
int16_t find_kind_index(int tval, int sval);

// Sets the known bit and drops the sensed and empty bits and the feeling.
void mark_object_known(object* obj);
void mark_kind_aware(const object* obj);
void mark_kind_tried(const object* obj);

// Value as the player knows it, less any discount; the two halves without the discount.
// Arithmetic runs in 64 bits and ends clamped to the 32-bit range.
int32_t price_object(const object* obj);
int32_t price_unknown_object(const object* obj);
int32_t price_known_object(const object* obj);

bool objects_can_stack(const object* a, const object* b);
// Adds src into dst (at most 99 items); the caller then removes src.
void merge_object_stacks(object* dst, const object* src);

// A wand or rod stack splits: dst takes its share of src's charges (and of a rod's charging
// time) for amount items; other classes, and a stack of no items, are left alone.
void share_charges_on_split(object* src, object* dst, int amount);
// The charges that leave with amount items of a wand or rod stack.
void deduct_split_charges(object* obj, int amount);
