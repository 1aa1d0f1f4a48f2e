#pragma once
// What the player remembers of the level (grid_remembered and the marked byte of each floor
// object) and what is lit (grid_glowing): the rule by which a seen grid is remembered, and
// the whole-area operations of spells, scrolls, devices and the world clock.

// Remembers a seen grid and marks the objects on it. A floor-like grid (nothing, floor,
// hidden trap) is remembered only under view_torch_grids, or when it glows under
// view_perma_grids; every other feature always. Unseen grids are left alone.
void remember_grid(int row, int column);

// Magic mapping within 30 grids (40 when wide) of the grid, the player's when the row or the
// column is 0: the doors, stairs and traps among the open grids and the walls beside them,
// never the floor.
void map_surroundings(int row, int column, bool wide);

// Lights and maps the whole level; when not all, vault interiors and the objects in vaults
// stay unknown.
void light_whole_level(bool all);

// The player forgets the level: grids, detected traps and objects.
void forget_whole_level();

// The town by day or by night. At night the shop entrances and their neighbours stay lit;
// the border wall is never lit.
void light_town(bool day);
