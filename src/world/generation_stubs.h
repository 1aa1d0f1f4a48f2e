#pragma once
// Stand-ins for what level building calls in code that is not in the game yet: monster themes,
// the vault and chamber builders, and themed levels. Each does the least that keeps a level
// whole; its owner replaces it.

// Monster themes: any theme is dropped (no restriction on the races), and the name is "misc".
const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed);

// Room types 5-9 and themed levels are never built.
bool build_monster_pit_room();
bool build_chamber_room();
bool build_interesting_room();
bool build_lesser_vault_room();
bool build_greater_vault_room();
bool generate_themed_level();
