#pragma once
// The commands that move the player or let time pass where he stands: walk, jump, run, stand
// still, pick up and rest.

// ';' and '-': a step that picks up under always_pickup (the jump the other way round).
void cmd_walk();
void cmd_jump();
// '.': a run in the direction asked.
void cmd_run();
// ',': a turn in place that searches and looks at the floor.
void cmd_stand_still();
// 'g': the floor's objects into the pack.
void cmd_pick_up();
// 'R': rest for a count, until hit points and mana are full ('*') or as needed ('&').
void cmd_rest();

// A step: the direction asked (or repeated), the grid tested, a turn spent, confusion, a count.
void walk_in_direction(bool pickup);
// A turn in place: the search of a step and the floor.
void stand_still(bool pickup);
// A count given with the command becomes its repeats (one less: this is the first).
void take_count_as_repeats();
// True when a step towards the grid may be tried; a refusal says why and costs nothing.
bool test_walk_target(int row, int column);
