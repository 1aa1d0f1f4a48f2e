#pragma once
// Chests: opening one (its lock, then its traps and its treasure), the traps a chest sets off,
// the contents it drops or scatters, and the kind of object it holds.
#include <cstdint>

// A chest's sval below this is a small chest.
constexpr int small_chest_sval_limit = 5;
// The tval of what a chest holds when the class names nothing.
constexpr int default_chest_drop_tval = 35;
// Tries to find open grids for scattered contents.
constexpr int chest_scatter_tries = 200;

// One attempt at the chest (an object index) on the grid; true when its lock held and the
// attempt may be repeated.
bool open_chest(int row, int column, int chest);
// Every trap of the chest's set, in turn; nothing for a chest disarmed, unlocked or empty.
void trigger_chest_trap(int row, int column, int chest);
// The chest's treasure, made at its level, dropped beside its grid or (scatter) anywhere on
// the level; the chest is empty and known afterwards.
void drop_chest_contents(bool scatter, int row, int column, int chest);
// A tval drawn by the weights of the class's chest record.
int pick_chest_drop_symbol();
