#pragma once
// The passes a projection hands each grid of its list to, in list order. `who` is the caster:
// negative the player, 0 none, positive a monster slot. Each answers true when the player
// noticed something.

// Grid features (at the grid's distance from the blast centre).
bool project_onto_grid(int who, int row, int column, int distance, int damage, int effect);
// The objects lying on the grid.
bool project_onto_objects(int who, int row, int column, int damage, int effect);
// The monster standing on the grid.
bool project_onto_monster(int who, int row, int column, int damage, int effect, int flags);
// The player, when he stands on the grid; `radius` is the whole projection's.
bool project_onto_player(int who, int radius, int row, int column, int damage, int effect);
// Terrain changes and moves left for afterwards on grids the passes marked grid_temporary; it
// clears the mark.
bool apply_projection_aftermath(int who, int row, int column, int damage, int effect, int flags);

// What the monster pass finished with: the last monster's grid and how many it reached. Set to
// 0 before each monster pass; kept until the next one.
extern int projected_monster_row;
extern int projected_monster_column;
extern int projected_monster_count;
