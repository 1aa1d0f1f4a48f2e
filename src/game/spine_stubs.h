#pragma once
// Stand-ins for the routines the game entry, the level loop and the player's turn call that
// the game does not have yet. Each does the least that is true and goes when its owner lands.

// Puts the player into the shape (0 the normal form). Stands in: the shape byte with the
// bonus and mana recalculations and the shape's redraw; no messages.
void set_player_shape(int shape);

// One debug command. Stands in: "That command is not available yet.".
void run_debug_command();

