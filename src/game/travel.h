#pragma once
// Stylus travel: a shortest path over the remembered map inside a window of about 50 x 50 grids
// round the player, then followed step by step by the running machinery.
#include <cstdint>

constexpr int travel_window_size = 50;
constexpr int travel_cost_blocked = -1;
constexpr int travel_cost_open = 250;  // passable, not reached yet

// The window's costs, indexed (row - top) * 50 + (column - left): -1 blocked, 250 not reached,
// 1 the player, else the steps from the player plus 1.
extern int32_t travel_costs[travel_window_size * travel_window_size];
// The window: left and top inclusive, right and bottom one past.
extern int32_t travel_window_left, travel_window_top, travel_window_right, travel_window_bottom;

// Starts travel to the grid ("You are too confused!" while confused).
void travel_to_grid(int row, int column);
// Builds travel_path to the grid; false, with the bell and its reason, when there is none.
bool build_travel_path(int row, int column);
// The window round the player with every cost set.
void init_travel_costs();
