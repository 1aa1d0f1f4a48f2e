#pragma once
// Monster pits and nests: a walled room of 5 x 19 grids behind a secret door, packed with awake
// monsters of one theme; in an ordered pit the strongest stand in the middle.

// Room type 5; false only when no space was reserved. A pit whose theme has no races is built
// empty.
bool build_monster_pit_room();

// The 16 races drawn for an ordered pit, sorted by race level, lowest first, in 15 passes of
// neighbour exchanges (equal levels keep their order).
void sort_pit_races(int* races);

// The theme code of a pit at the depth: a band of pit_theme_symbols near the depth and one of
// its first seven codes.
char pit_theme_code(int depth);
// Fills the 5 x 19 interior around the centre with awake monsters of the installed theme at
// the level, each alone: an ordered pit by strength, a nest at random.
void fill_monster_pit(int cy, int cx, int level, bool ordered);
