#pragma once
// A ball of the effect centred on a grid, from the caster (-1 the player, 0 none, or a monster
// slot): over grids, objects and monsters, and the player too when asked. Off the level it does
// nothing; a radius below 0 acts as 0. True when the player noticed anything.
bool project_at_grid(int who, int effect, int row, int column, int damage, int radius, bool hits_player);

// Puts the routine into the monster hook table, for chests and traps.
void install_projection_hooks();
