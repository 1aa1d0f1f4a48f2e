#pragma once
// Harm done to the player: every loss of hit points with death and the low hit point
// warning, the five elements with the pack and the armour they harm, and poison.
#include <cstdint>

struct object;

// Takes the hit points (worked in 32 bits, stored within range) and disturbs; below 0 the
// character dies of the cause (null counts as empty, cut to 79 characters). Nothing once dead.
void hurt_player(int damage, const char* cause);

// The element routines: the resisted part goes, armour and the pack may suffer, and now and
// then the element's stat is drained. Nothing for damage of 0 or less.
void hurt_player_acid(int damage, const char* cause);
void hurt_player_lightning(int damage, const char* cause);
void hurt_player_fire(int damage, const char* cause);
void hurt_player_cold(int damage, const char* cause);
void hurt_player_poison(int damage, const char* cause);

// Poisons the player by the amount, less what his poison resistance removes: a fresh poisoning
// lasts longer than one added to a running one. Nothing for an amount of 0 or less, or at 80%
// resistance or more. True when the counter's change was noticed.
bool poison_player(int amount);

// The classes each element destroys, and those of them that are not proof against it.
bool item_hates_acid(const object* obj);
bool item_hates_lightning(const object* obj);
bool item_hates_fire(const object* obj);
bool item_hates_cold(const object* obj);
bool acid_threatens_item(const object* obj);
bool lightning_threatens_item(const object* obj);
bool fire_threatens_item(const object* obj);
bool cold_threatens_item(const object* obj);

using item_test = bool (*)(const object* obj);
// Each unit of every pack stack that fails none of the test goes with strength in 1000 (half
// as much again for scrolls and potions, a quarter for rods); artifacts are spared. The
// number destroyed.
int damage_pack_items(item_test test, int strength);
// Acid on a worn armour piece picked at random: true when one was chosen and hit.
bool damage_worn_armour(int damage);
