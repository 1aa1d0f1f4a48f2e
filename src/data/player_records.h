// Records of the player data files: races, classes, spell lists, chest
// contents, history charts, store owners and price factors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/player_record.h"  // stat_count

// Order of the skill values in races and classes.
enum skill_index {
    skill_disarm,
    skill_device,
    skill_save,
    skill_stealth,
    skill_search,
    skill_search_frequency,
    skill_melee,
    skill_missile,
    skill_count
};

struct p_race {
    uint32_t name;
    uint32_t text;
    int16_t stat_adj[stat_count];
    int16_t skills[skill_count];
    int16_t skill_gains[skill_count];  // gained over 50 levels
    uint8_t hit_die;
    uint8_t exp_factor;
    int16_t base_age;
    int16_t age_range;
    uint8_t male_height;
    uint8_t male_height_range;
    int16_t male_weight;
    int16_t male_weight_range;
    uint8_t female_height;
    uint8_t female_height_range;
    int16_t female_weight;
    int16_t female_weight_range;
    uint8_t infravision;  // tens of feet
    uint16_t class_choices;  // bit c: class c may be chosen
    int16_t history_chart;
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    uint32_t specials;  // bit i: special 128 + i
};

inline constexpr int class_title_count = 10;
inline constexpr int class_start_item_max = 4;
inline constexpr int class_specialty_max = 15;
inline constexpr int class_start_number_max = 99;

struct class_start_item {
    uint8_t tval;
    uint8_t sval;
    uint8_t min;
    uint8_t max;
};

struct p_class {
    uint32_t name;
    uint32_t titles[class_title_count];
    int16_t stat_adj[stat_count];
    int16_t skills[skill_count];
    int16_t skill_gains[skill_count];
    int16_t hit_die;
    int32_t sense_base;
    uint32_t specials;  // bit i: special 192 + i
    class_start_item start_items[class_start_item_max];
    uint8_t specialties[class_specialty_max];  // 255 ends the list
    int16_t weapon_weight_min;
    int16_t weapon_weight_max;
    uint8_t weapon_overweight_penalty;
    uint8_t weapon_max_penalty;
    uint8_t weapon_underweight_bonus;
    uint8_t weapon_max_bonus;
};

inline constexpr int magic_book_max = 12;
inline constexpr int magic_spell_max = 64;
inline constexpr int spell_number_max = 286;

struct magic_spell {
    int16_t spell_number;
    uint8_t level;
    uint8_t mana;
    uint8_t fail;
    uint8_t exp_factor;
    uint8_t energy_class;
};

struct p_magic {
    uint8_t book_tval;  // 0: no spells
    uint8_t spell_stat;  // 0 none, 1 INT .. 5 CHR
    uint8_t has_mana;
    uint8_t spell_first;
    int16_t spell_weight;
    int16_t spell_weight_divisor;
    // The book of sval s (0..8) holds the spells from book_starts[s + 1] up to, not
    // including, book_starts[s + 2].
    uint8_t book_starts[magic_book_max];
    magic_spell spells[magic_spell_max];
};

inline constexpr int chest_entry_max = 25;

struct p_chest {
    uint8_t tvals[chest_entry_max];
    uint8_t weights[chest_entry_max];
    uint8_t count;
};

struct p_hist {
    uint32_t unused;  // keeps the cached layout
    uint32_t text;
    uint8_t roll;
    uint8_t chart;
    uint8_t next_chart;
    uint8_t social_bonus;  // 50: none
};

inline constexpr int store_count = 9;

struct shop_own {
    uint32_t name;
    uint32_t unused;  // keeps the cached layout
    int16_t purse;
    int32_t asking_greed;
    int32_t final_greed;
    uint8_t haggle_step;
    uint8_t insult_limit;
    uint8_t owner_race;  // row of the price factors
};

extern p_race* p_race_table;
extern p_class* p_class_table;
extern p_magic* p_magic_table;
extern p_chest* p_chest_table;
extern p_hist* p_hist_table;
extern shop_own* shop_own_table;
// Price factor in percent that an owner of race r charges a player of race p,
// at r * p_race_count + p; 0 counts as 100.
extern uint8_t* cost_adj_table;

// The cached file layout is the in-memory one.
static_assert(sizeof(p_race) == 92 && offsetof(p_race, infravision) == 70);
static_assert(offsetof(p_race, class_choices) == 72 && offsetof(p_race, specials) == 88);
static_assert(sizeof(p_class) == 140 && offsetof(p_class, sense_base) == 92);
static_assert(offsetof(p_class, specialties) == 116 && offsetof(p_class, weapon_weight_min) == 132);
static_assert(sizeof(p_magic) == 532 && offsetof(p_magic, spells) == 20);
static_assert(sizeof(p_chest) == 51);
static_assert(sizeof(p_hist) == 12 && offsetof(p_hist, roll) == 8);
static_assert(sizeof(shop_own) == 24 && offsetof(shop_own, purse) == 8);
static_assert(offsetof(shop_own, asking_greed) == 12 && offsetof(shop_own, owner_race) == 22);
