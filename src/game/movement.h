#pragma once
// One step of the player in a keypad direction, for walking, jumping, running and travel: the
// monster in the way, the pit he stands in, the easy options, walls and doors, lava, deep water
// and rubble, then the move itself, the search it makes and what the new grid holds. Also the
// search of the grids around the player.
#include <cstdint>

#include "world/grid_codes.h"

// The direction of a first attempt on rubble; a second step the same way climbs through.
// Every completed move clears it.
extern uint8_t rubble_step_heading;

// Features a step treats alike.
constexpr bool is_visible_trap_feature(int f) { return f >= feat_trap_first && f <= feat_trap_last; }
constexpr bool is_shop_entrance_feature(int f) { return f >= feat_shop_first && f <= feat_shop_last; }
constexpr bool is_rubble_feature(int f) { return f == feat_tree || f == feat_rubble; }

// The step; direction 1..9 but 5 (any other does nothing). The caller has charged the energy.
// With pickup the floor is picked up at the next action, else described.
void move_player_step(int direction, bool pickup);

// The search after a move or while standing still: once by the search frequency, once more
// in searching mode.
void search_after_move();
// The nine grids around and under the player, each by the search skill.
void search_adjacent_grids();
