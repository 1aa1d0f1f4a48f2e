#pragma once
// What monsters read to find their way: the age of the player's scent on a grid, whether a
// monster can follow it, and the order in which a heading tries the eight directions.
#include <cstdint>

// -1 off the level or where no scent lies; else the stamp's age, smaller for fresher scent.
int read_scent_age(int row, int column);
// The monster can smell the player's trail on its grid: hounds always, some races only while it
// is fresh.
bool can_follow_scent(int monster);

// Row h (a keypad heading, not 5) lists the directions to try, best first; row h + 10 the same
// heading with the side preference mirrored. Rows 0, 5, 10 and 15 stay put.
inline constexpr uint8_t step_direction_orders[20][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {1, 4, 2, 7, 3, 8, 6, 9}, {2, 1, 3, 4, 6, 7, 9, 8}, {3, 2, 6, 1, 9, 4, 8, 7},
    {4, 7, 1, 8, 2, 9, 3, 6}, {5, 5, 5, 5, 5, 5, 5, 5}, {6, 3, 9, 2, 8, 1, 7, 4}, {7, 8, 4, 9, 1, 6, 2, 3},
    {8, 9, 7, 6, 4, 3, 1, 2}, {9, 6, 8, 3, 7, 2, 4, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 4, 3, 7, 6, 8, 9},
    {2, 3, 1, 6, 4, 9, 7, 8}, {3, 6, 2, 9, 1, 8, 4, 7}, {4, 1, 7, 2, 8, 3, 9, 6}, {5, 5, 5, 5, 5, 5, 5, 5},
    {6, 9, 3, 8, 2, 7, 1, 4}, {7, 4, 8, 1, 9, 2, 6, 3}, {8, 7, 9, 4, 6, 1, 3, 2}, {9, 8, 6, 7, 3, 4, 2, 1},
};
