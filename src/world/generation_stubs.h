#pragma once
// Stand-ins for what level building calls in code that is not in the game yet: monster themes
// by code, monster pits and themed levels. Each does the least that keeps a level whole; its
// owner replaces it.

// Monster themes: any theme is dropped (no restriction on the races), and the name is "misc".
const char* choose_monster_theme(char code, int level, bool* ordered, bool uniques_allowed);

// Monster pits and themed levels are never built.
bool build_monster_pit_room();
bool generate_themed_level();
