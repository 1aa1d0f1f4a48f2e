#pragma once
// Stand-ins for the actions a step or a terrain command may lead to whose owners have not
// landed. Each does the least that is true and goes when its owner lands:
// - attack_monster_at: no blow is struck; the caller's turn stands;
// - step_into_monster: the walk's meeting with a monster until blows exist (it becomes
//   attack_monster_at): "There is a monster in the way!", a disturbance and no time taken.

// Melee against the monster on the grid.
void attack_monster_at(int row, int column);
void step_into_monster(int row, int column);
