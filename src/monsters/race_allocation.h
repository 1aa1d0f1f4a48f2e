#pragma once
// Drawing the race of a random monster from monster_alloc_table: races of the level or below
// weighted by rarity, those far below it made rarer, an occasional out-of-depth boost, uniques
// present and depth-bound races skipped, and an optional restriction hook. The weights of the
// last pick stay in the table, so a group can draw again from the same distribution.
#include <cstdint>

// Limits the candidates (true = allowed); installers call apply_race_restriction after setting
// or clearing it.
extern bool (*race_restriction_hook)(int race);
// The sum of the weights the last pick left; 0 when it found nothing.
extern int32_t allocation_total;

// Refreshes every entry's hooked chance from the current hook.
void apply_race_restriction();
// A race for the level, or 0 when none qualifies.
int pick_monster_race(int level);
// A race drawn again from the last pick's weights; a fresh pick when there are none.
int repick_monster_race(int level);
