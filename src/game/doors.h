#pragma once
// Opening and closing: the commands "Open a door or a chest" and "Close a door", the door
// opener the disarm, bash and alter commands share, and the target tests.
#include "world/grid_codes.h"

// Closed, locked or jammed.
constexpr bool is_door_feature(int f) { return f >= feat_closed_door && f <= feat_jammed_door_last; }
constexpr bool is_open_door_feature(int f) { return f == feat_open_door; }

// 'o' and 'c'.
void cmd_open();
void cmd_close();

// Show the refusal and answer false.
bool test_open_target(int row, int column);
bool test_close_target(int row, int column);

// One attempt; true when a lock held and the attempt may be repeated.
bool open_door(int row, int column);
// Closing never asks to be repeated.
void close_door(int row, int column);
