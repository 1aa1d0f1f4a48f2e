#pragma once
// The small operations every other part of the world shares on top of the level's layers
// (world/level_grids.h): storing a feature, and the grid and feature tests.
#include <cassert>
#include <cstdint>

#include "world/grid_codes.h"
#include "world/level_grids.h"

// ---- Operations ---------------------------------------------------------------------------

// Stores the feature and keeps grid_wall in step (set exactly for the tree and 32..63); on a
// live level the grid is then remembered and redrawn. Off-level: no change.
void set_grid_feature(int row, int column, uint8_t feature);

// The player's grid is not seen this turn; never with the UNLIGHT specialty.
bool player_grid_unlit();

// Destruction and the like may rewrite the grid: not a staircase, permanent wall, shop
// entrance or monster trap, and no artifact lies there.
bool grid_takes_objects(int row, int column);

// The map colour of the feature follows the lighting.
bool feature_takes_light_shading(int feature);
// A corridor may run through the feature.
bool is_tunnel_passable_feature(int feature);
bool is_permanent_feature(int feature);

// How many of the four orthogonal neighbours are walls (feature 50 and up). The grid must be
// fully inside; any other gives 0.
int count_wall_neighbours(int row, int column);
