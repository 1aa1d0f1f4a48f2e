#pragma once
// Opening and closing: the commands "Open a door or a chest" and "Close a door", the door
// opener the disarm, bash and alter commands share, lock picking, and the target tests.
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

// The chance in percent of picking a lock of the difficulty (4 per power of a door's lock, two
// thirds of a chest's level) with the disarming skill as things stand: at least 2.
int lock_pick_chance(int difficulty);
// True with the message when the lock gives; else the input discarded under flush_failure
// and the failure's message.
bool try_to_pick_lock(int difficulty);
