#pragma once
// Stand-ins for the routines the game entry, the level loop and the player's turn call that
// the game does not have yet. Each does the least that is true and goes when its owner lands.

// Damage to the player with its cause. Stands in: the core only: nothing once dead; a
// disturbance (2 for damage above 0, else 1); the hit points drop, and below 0 "You die.",
// the cause of death, death and leaving the level.
void hurt_player(int damage, const char* cause);
// The shapechanges. Stand in: only the question and the shape byte with its recalculations
// (no shape messages); 100 energy on a yes.
void return_to_normal_form();
void assume_bear_form();

// One debug command. Stands in: "That command is not available yet.".
void run_debug_command();

