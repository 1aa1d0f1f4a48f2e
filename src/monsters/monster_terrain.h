#pragma once
// The terrain rules of monster movement.

// A monster of the race may stand on the grid: inside the level's border, nobody there (unless
// the occupant is ignored), and terrain the race can bear.
bool can_race_occupy_grid(int race, int row, int column, bool ignore_occupant);
