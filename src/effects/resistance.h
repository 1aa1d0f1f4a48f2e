#pragma once
// The player's saving throw and the part of a damage his resistance to an element removes.
#include <cstdint>

// True when random_below(difficulty) falls under the player's saving throw.
bool roll_saving_throw(int difficulty);
// The percent of the element's damage the player's resist level removes (negative when
// vulnerable); a level past the table counts as its last entry.
int32_t player_resist_percent(int element);
// The resisted part of the damage: negative when vulnerable, so subtracting it adds. A spread
// above 0 varies a partial resistance by about spread tenths of its distance from 0 or 100.
int32_t compute_resisted_damage(int32_t damage, int element, int spread);
