/*
 * Works out the map panel from the term size and the display options, and scrolls it. The first
 * row and column are the stored position; the last ones are derived from them by
 * compute_panel_size, which has to run again after a change of position, term size or layout.
 * Scrolling sets a new start, then raises the flags for the monster views and the map.
 */
#include "world/map_panel.h"

#include <algorithm>

#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"

int16_t panel_first_row = 0;
int16_t panel_last_row = 0;
int16_t panel_first_col = 0;
int16_t panel_last_col = 0;
uint8_t screen_has_extra_rows = 0;

namespace {

void query_term_size(int* width, int* height) {
    *width = *height = 0;
    if (current_term) term_query_size(width, height);
}

// Rows a status area below the map takes with bottom_status, and the rows always kept below.
constexpr int bottom_status_rows = 6;
int rows_below_map() {
    return (screen_has_extra_rows ? 3 : 1) + (option_on(opt_bottom_status) ? bottom_status_rows : 0);
}

void set_panel_start(int row, int column) {
    panel_first_row = static_cast<int16_t>(row);
    panel_first_col = static_cast<int16_t>(column);
    compute_panel_size();
}

}  // namespace

int tile_row_scale() {
    if (triple_tile_flag) return 3;
    return double_tile_flag ? 2 : 1;
}

int tile_column_scale() { return tile_row_scale() * (big_tile_flag ? 2 : 1); }

map_geometry current_map_geometry() {
    int width, height;
    query_term_size(&width, &height);
    map_geometry g;
    g.row_scale = tile_row_scale();
    g.column_scale = tile_column_scale();
    if (option_on(opt_bottom_status)) {
        g.sidebar_width = 0;
    } else {
        g.sidebar_width = double_tile_flag || triple_tile_flag ? 12 : 13;
    }
    // An unscaled 80 by 24 term without bottom status gives 24 - 1 - 1 = 22 rows and 80 - 13 - 1 =
    // 66 columns. The clamp turns a tiny or absent term into an empty panel.
    g.panel_height = std::max(0, (height - rows_below_map() - 1) / g.row_scale);
    g.panel_width = std::max(0, (width - g.sidebar_width - 1) / g.column_scale);
    return g;
}

bool grid_on_panel(const map_geometry& g, int row, int column) {
    if (!grid_on_level(row, column) || !grid_in_panel_rectangle(row, column)) return false;
    // The stored rectangle may be older than g, so the offsets are also held against the fresh
    // size.
    return row - panel_first_row < g.panel_height && column - panel_first_col < g.panel_width;
}

void compute_panel_size() {
    int width, height;
    query_term_size(&width, &height);
    // Must be set before the geometry is taken, since rows_below_map reads it. Without bottom
    // status, height 26 keeps 3 rows below and leaves 26 - 3 - 1 = 22.
    screen_has_extra_rows = option_on(opt_bottom_status) ? height > 31 : height > 25;
    map_geometry g = current_map_geometry();
    panel_last_row = static_cast<int16_t>(panel_first_row + g.panel_height - 1);
    panel_last_col = static_cast<int16_t>(panel_first_col + g.panel_width - 1);
}

bool scroll_map_panel(int dy, int dx) {
    const map_geometry g = current_map_geometry();
    const bool town = player->current_depth == 0;
    const int row_start = town ? town_first_row : 0, row_end = town ? town_row_end : level_height;
    const int col_start = town ? town_first_col : 0, col_end = town ? town_col_end : level_width;
    int row = panel_first_row + (g.panel_height / 2) * dy;
    int column = panel_first_col + (g.panel_width / 2) * dx;
    // The lower bound is applied last, so an area smaller than the panel is pinned to its start.
    row = std::max(std::min(row, row_end - g.panel_height), row_start);
    column = std::max(std::min(column, col_end - g.panel_width), col_start);
    if (row == panel_first_row && column == panel_first_col) return false;
    set_panel_start(row, column);
    player->update_flags |= update_monster_views;
    player->redraw_flags |= redraw_map;
    handle_pending_updates();
    if (double_tile_flag || triple_tile_flag) process_redraw_flags();
    return true;
}
