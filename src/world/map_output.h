#pragma once
// Drawing the level's grids on the map panel of the main term.
#include <cstdint>

// Redraws one grid; nothing for a grid off the level or off the panel. The one call after any
// change to a grid, its objects or its occupant.
void redraw_grid(int row, int column);
// Redraws every grid of the panel.
void redraw_map_panel();

// Moves the cursor to the grid's first cell; nothing off the panel.
void move_cursor_to_grid(int row, int column);
// Puts a glyph (a missile, a bolt, a cursor) on the grid without its tile layer; nothing off
// the panel.
void draw_glyph_at_grid(uint8_t character, uint8_t attr, int row, int column);

// The other cells of a scaled grid whose first cell is (column, row): a picture glyph covers
// them with the big-tile marker, a text glyph with white spaces. Stored in the main term with
// the given tile-layer glyph (0 keeps what is there); nothing without scaling.
void queue_tile_extra_cells(int column, int row, uint8_t attr, uint8_t character,
                            uint8_t terrain_attr, uint8_t terrain_char);
// The same on the current term, text fillers without a tile layer.
void erase_tile_extra_cells(int column, int row, uint8_t attr, uint8_t character);
// The same, cut before the column and row ends as well as at the term's edges.
void erase_tile_extra_cells_before(int column, int row, uint8_t attr, uint8_t character,
                                   int column_end, int row_end);

// Puts the map's work on the pending rows: the map redraw and keeping the player in view.
void install_map_work();
