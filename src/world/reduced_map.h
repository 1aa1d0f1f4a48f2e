#pragma once
// The whole level scaled down into the current term inside a box: several grids share a cell
// and the one of highest display priority shows.
#include <cstdint>

// The priority of the first listed feature whose display glyph is this one; 20 for any other
// glyph (walls, objects, monsters and the player).
int feature_display_priority(uint8_t attr, uint8_t character);

// Draws the map; row and column (when given) receive the cell of the player's marker. The
// plain form draws the default glyphs without tile scaling.
void draw_reduced_map(int* row, int* column, bool plain);

// The "Full dungeon map" command: the map on the main screen until a key is pressed.
void cmd_show_full_map();
