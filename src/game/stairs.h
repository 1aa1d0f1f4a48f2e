#pragma once
// The staircases and searching: going up and down (the level loop then builds the next level
// with a staircase back under the player), one search, and the searching mode.

// The deepest dungeon level.
constexpr int dungeon_depth_max = 127;

// '<' and '>'.
void cmd_go_up_stairs();
void cmd_go_down_stairs();
// 's': one search, repeated by a count.
void cmd_search();
// 'S': searching mode on or off; no time.
void cmd_toggle_search_mode();
