#pragma once
// Where the player starts on a new level.

// Picks the player's start (a staircase with dungeon_stair) and puts him there: corridor dead
// ends first, then floor outside vaults with fewer walls asked of it as the tries go on; false
// when no grid can take him.
bool choose_player_start_grid();
