/*
 * Turns level grids into term cells. Both redraw functions work out where the panel lies and hand
 * each grid to one helper, which fetches its glyph, stores the first cell and has the rest of a
 * scaled block filled. Single glyphs and the cursor use the same coordinates once the grid is
 * known to be on the panel. Fillers go either to the main term or to the current one, and both
 * kinds share one walk over the block.
 */
#include "world/map_output.h"

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/pending_work.h"
#include "world/grid_appearance.h"
#include "world/level_grids.h"
#include "world/map_panel.h"

namespace {

// The map is drawn into the main window's term.
term* map_term() { return term_table[0]; }

// The filler pattern of a block, cut before column_end and row_end. A picture glyph gets the
// marker the front end draws its big tile over.
template <typename store>
void fill_block(int column, int row, uint8_t attr, int column_end, int row_end, store put) {
    // With both scales at 1 the walk meets only the first cell, which is skipped, so callers need
    // not test for scaling. With 2 rows and 4 columns it puts 7 cells.
    const int rows = tile_row_scale(), columns = tile_column_scale();
    const bool picture = attr & picture_bit;
    for (int y = row; y < row + rows && y < row_end; y++) {
        for (int x = column; x < column + columns && x < column_end; x++) {
            if (y == row && x == column) continue;
            put(x, y, picture);
        }
    }
}

// A block that would be cut by the right or lower edge is not drawn at all: at 3 columns per grid
// on an 80-column term it may start at column 77 but not at 78.
bool block_fits(const term* t, const map_geometry& g, int column, int row) {
    return column + g.column_scale <= t->width && row + g.row_scale <= t->height;
}

void draw_grid(term* t, const map_geometry& g, int row, int column) {
    const int x = grid_screen_column(g, column), y = grid_screen_row(g, row);
    // The geometry is measured on the current term while the cells go to t, so the block is held
    // against t's own size.
    if (!block_fits(t, g, x, y)) return;
    uint8_t attr, ch, terrain_attr, terrain_char;
    get_grid_glyph(row, column, &attr, &ch, &terrain_attr, &terrain_char);
    term_store_cell(t, x, y, attr, ch, terrain_attr, terrain_char);
    if (g.row_scale > 1 || g.column_scale > 1)
        queue_tile_extra_cells(x, y, attr, ch, colour_white, ' ');
}

}  // namespace

void redraw_grid(int row, int column) {
    term* t = map_term();
    if (!t || !grid_in_panel_rectangle(row, column)) return;
    const map_geometry g = current_map_geometry();
    if (!grid_on_panel(g, row, column)) return;
    draw_grid(t, g, row, column);
}

void redraw_map_panel() {
    term* t = map_term();
    if (!t) return;
    const map_geometry g = current_map_geometry();
    for (int dy = 0; dy < g.panel_height; dy++) {
        const int row = panel_first_row + dy;
        // The panel can reach past the edge of the level, where there is no grid to read; cells
        // there are left as they were.
        if (row < 0 || row >= level_height) continue;
        for (int dx = 0; dx < g.panel_width; dx++) {
            const int column = panel_first_col + dx;
            if (column >= 0 && column < level_width) draw_grid(t, g, row, column);
        }
    }
}

void move_cursor_to_grid(int row, int column) {
    const map_geometry g = current_map_geometry();
    if (!grid_on_panel(g, row, column)) return;
    term_move_cursor(grid_screen_column(g, column), grid_screen_row(g, row));
}

void draw_glyph_at_grid(uint8_t character, uint8_t attr, int row, int column) {
    term* t = map_term();
    if (!t) return;
    const map_geometry g = current_map_geometry();
    if (!grid_on_panel(g, row, column)) return;
    const int x = grid_screen_column(g, column), y = grid_screen_row(g, row);
    if (!block_fits(t, g, x, y)) return;
    term_store_cell(t, x, y, attr, character, 0, 0);
    queue_tile_extra_cells(x, y, attr, character, 0, 0);
}

void queue_tile_extra_cells(int column, int row, uint8_t attr, uint8_t, uint8_t terrain_attr,
                            uint8_t terrain_char) {
    term* t = map_term();
    if (!t) return;
    fill_block(column, row, attr, t->width, t->height, [&](int x, int y, bool picture) {
        // The marker is stored without a tile layer, so the terrain glyph passed in matters only
        // for text fillers.
        if (picture) {
            term_store_cell(t, x, y, term_big_tile_marker, term_big_tile_marker, 0, 0);
        } else {
            term_store_cell(t, x, y, colour_white, ' ', terrain_attr, terrain_char);
        }
    });
}

void erase_tile_extra_cells(int column, int row, uint8_t attr, uint8_t character) {
    if (current_term)
        erase_tile_extra_cells_before(column, row, attr, character, current_term->width,
                                      current_term->height);
}

void erase_tile_extra_cells_before(int column, int row, uint8_t attr, uint8_t, int column_end,
                                   int row_end) {
    term* t = current_term;
    if (!t) return;
    // Callers may pass ends beyond the term; the smaller limit wins.
    if (column_end > t->width) column_end = t->width;
    if (row_end > t->height) row_end = t->height;
    fill_block(column, row, attr, column_end, row_end, [&](int x, int y, bool picture) {
        if (picture) {
            term_store_cell(t, x, y, term_big_tile_marker, term_big_tile_marker, 0, 0);
        } else {
            term_store_text(x, y, 1, colour_white, " ");
        }
    });
}

void install_map_work() {
    // Lets code such as scroll_map_panel merely raise redraw_map and leave the drawing to the
    // pending work.
    set_pending_work(pending_set::redraw, redraw_map, redraw_map_panel);
}
