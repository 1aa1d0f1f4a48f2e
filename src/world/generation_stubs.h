#pragma once
// Stand-ins for what level building calls in code that is not in the game yet: placing
// monsters, monster themes, the vault and chamber builders, and themed levels. Each does the
// least that keeps a level whole; its owner replaces it.

// Placing monsters: nothing is placed, and the answer is false.
bool place_monster_with_company(int row, int column, int race, bool asleep, bool with_company);
bool place_level_monster(int row, int column, bool asleep, bool with_company, bool repick);
bool place_monster_at_random_grid(int min_distance, bool asleep, bool repick);

// Monster themes: any theme is dropped (no restriction on the races), and the name is "misc".
const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed);

// Room types 5-9 and themed levels are never built.
bool build_monster_pit_room();
bool build_chamber_room();
bool build_interesting_room();
bool build_lesser_vault_room();
bool build_greater_vault_room();
bool generate_themed_level();
