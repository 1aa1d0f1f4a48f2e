#pragma once
// The terrain rules of monster movement: where a race may stand at all, and how likely a
// monster is to get into a grid this turn.

// A monster of the race may stand on the grid: inside the level's border, nobody there (unless
// the occupant is ignored), and terrain the race can bear.
bool can_race_occupy_grid(int race, int row, int column, bool ignore_occupant);

// The percent chance (0-100) that the monster gets into the grid this turn: the occupant, the
// terrain and, for a door, the better of opening and bashing. For a door *bash (when given)
// says whether it would bash (ties bash) rather than open; other grids leave it alone. 0 off
// the level.
int rate_grid_entry(int monster, int row, int column, bool* bash);
