#pragma once
// Which neighbouring grid a monster steps onto on its way to a target: the eight directions
// in the order its heading prefers, each tried with its entry chance, with the rules for
// fleeing monsters, side steps around obstacles, glyphs of warding and blunders.
#include "monsters/monster_targets.h"

// The grid to step onto and the bash choice for a door there.
struct monster_step {
    int row;
    int column;
    bool bash;
};

// The heading row of step_direction_orders for a step from the monster's grid toward the
// target; turn_even picks the mirrored row where the heading is balanced.
int heading_order_row(int monster_row, int monster_column, grid_target target, bool turn_even);

// The step toward the target; false for no step (a confused monster may blunder instead).
bool order_step_directions(int monster, grid_target target, bool fleeing, monster_step* step);

// A grid beside an obstacle that still leads toward the goal grid; false when there is none
// or the goal lies exactly diagonal.
bool choose_side_step(int monster, grid_target* side);
