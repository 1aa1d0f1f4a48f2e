#pragma once
// Stand-ins for the routines the game entry, the level loop and the player's turn call that
// the game does not have yet. Each does the least that is true and goes when its owner lands.

// One debug command. Stands in: "That command is not available yet.".
void run_debug_command();
