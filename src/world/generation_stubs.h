#pragma once
// Stand-ins for what level building calls in code that is not in the game yet: placing objects
// and gold, the monster list and race allocation, placing monsters, monster themes, the vault
// and chamber builders, and themed levels. Each does the least that keeps a level whole; its
// owner replaces it.
#include <cstdint>

// Objects: nothing is placed.
void place_new_object(int row, int column, bool good, bool great, bool exact_class);
void place_new_gold(int row, int column);

// The monster list. Nothing is ever placed, so emptying the list only resets its counters.
void clear_monster_list();
// Clears a monster's index from the grid (never the player's).
void remove_monster_on_grid(int row, int column);
// Moves the player onto an empty grid; false when someone stands there.
bool put_player_on_grid(int row, int column);
// Race allocation: no race.
int pick_monster_race(int level);
// A race may stand on an open grid nobody holds.
bool can_race_occupy_grid(int race, int row, int column, bool ignore_occupant);
// The race flag of the quest monsters (first flag word).
constexpr uint32_t mon1_QUESTOR = 1u << 1;

// Placing monsters: nothing is placed, and the answer is false.
bool place_monster_with_company(int row, int column, int race, bool asleep, bool with_company);
bool place_level_monster(int row, int column, bool asleep, bool with_company, bool repick);
bool place_monster_at_random_grid(int min_distance, bool asleep, bool repick);

// Monster themes: any theme is dropped, and the name is "misc".
const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed);

// Room types 5-9 and themed levels are never built.
bool build_monster_pit_room();
bool build_chamber_room();
bool build_interesting_room();
bool build_lesser_vault_room();
bool build_greater_vault_room();
bool generate_themed_level();
