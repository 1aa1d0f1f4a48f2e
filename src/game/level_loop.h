#pragma once
// One level: entering it (command state cleared, connected stairs, the screen and its key
// buttons), then game turns until the level is left. A game turn: list upkeep, the player's
// energy, the monsters and the player while he has 100 energy, the monsters that did not move,
// the world tick, and the turn counter, with the pending work between the steps.

// Returns once a game turn ends with leaving_level_flag set, or at once after the entry when
// the character is already dead.
void run_level();
// One game turn of the level being played; false when it ended in leaving the level (such a
// turn is not counted).
bool run_game_turn();
