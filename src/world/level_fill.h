#pragma once
// The frame every dungeon level is built in: granite everywhere, and a permanent border.

// Granite on every grid, each a wall (written directly, without redraws).
void fill_level_with_granite();
// Permanent wall all round the level; anything lying or standing on it is removed.
void draw_level_border();
