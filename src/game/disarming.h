#pragma once
// Disarming traps, glyphs and chests; bashing doors; altering a grid (the action its terrain
// asks for); jamming doors with spikes.
#include "world/grid_codes.h"

constexpr bool is_trap_feature(int f) { return f >= feat_trap_first && f <= feat_trap_last; }
constexpr bool is_monster_trap_feature(int f) {
    return f >= feat_monster_trap_first && f <= feat_monster_trap_last;
}

// 'D', 'B', '+' and 'j'.
void cmd_disarm();
void cmd_bash();
void cmd_alter();
void cmd_jam();

// Show the refusal and answer false.
bool test_disarm_target(int row, int column);
bool test_bash_target(int row, int column);
bool test_spike_target(int row, int column);

// One attempt each; true when it failed and may be repeated (or, bashing, the door held).
bool disarm_chest(int row, int column, int chest);
bool disarm_floor_trap(int row, int column);
bool bash_door(int row, int column);

// The first pack slot holding spikes; false when there is none.
bool find_spike(int* slot);
