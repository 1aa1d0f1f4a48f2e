#pragma once
// Which grid a moving monster heads for: the player, its remembered goal, the freshest sound or
// scent, a grid out of the player's sight to flee or hide in, an ambush post beside him, or
// nothing (it holds its ground).

// A grid a monster heads for. Away from the player it may lie off the map: only its direction
// counts.
struct grid_target {
    int row;
    int column;
};

// The grid the monster heads for on this turn and whether it flees; false for no move.
// goal_only sends it to its goal grid.
bool choose_move_target(int monster, bool goal_only, grid_target* target, bool* fleeing);

// The player's grid for wall passers, else the goal grid, else the neighbour nearest him by
// the noise map (or, without noise, the freshest scent it can follow, or his own grid).
grid_target follow_sound_or_scent(int monster);

// Somewhere out of the player's sight, down the noise map, in hiding or straight away from him;
// false (no move) beyond flee_range. Cornered within 2 grids the monster turns to fight.
bool choose_flight_grid(int monster, grid_target* target);

// The best unseen grid within 15 of the monster, by the cost of getting there and how much
// nearer the player it lies; also becomes the goal grid. False when none scores below 50.
bool search_hiding_grid(int monster, grid_target* target);

// A fleeing monster gives up fleeing: no fear, ranges recomputed next turn, "%^s turns to
// fight!" when visible.
void turn_monster_to_fight(int monster);

// The monster remembers a goal grid (both coordinates nonzero).
bool has_goal_grid(int monster);
