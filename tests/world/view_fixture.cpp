/*
 * Prepares a level with a permanent border and an empty view, and reads results back as sets of
 * (row, column) pairs. They come from three places: the bits in cave_flags, the first
 * view_grid_count entries of view_grids, and the target screen of current_term. The last needs an
 * order of calls: mark_map_cells, then the code under test, then drawn_grids, with the panel left
 * where it is in between.
 */
#include "world/view_fixture.h"

#include "foundation/term.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

// Cells that still hold this value count as not drawn, so a grid drawn with this very character
// would be missed by drawn_grids.
constexpr uint8_t unmapped_char = 0x01;

// Calls the function with each grid of the panel and its first cell.
template <typename visit>
void for_each_panel_grid(visit f) {
    const map_geometry g = current_map_geometry();
    for (int row = panel_first_row; row <= panel_last_row; row++)
        for (int column = panel_first_col; column <= panel_last_col; column++)
            if (grid_on_panel(g, row, column)) f(row, column, grid_screen_column(g, column), grid_screen_row(g, row));
}

}  // namespace

void ViewTest::SetUp() {
    MapTest::SetUp();
    player->light_radius = 0;
    set_option(opt_view_perma_grids, true);
    set_option(opt_view_torch_grids, true);
    adjust_view_table_limits = nullptr;
    build_view_tables();
    view_grid_count = 0;
    fill(0, 0, 0, level_width - 1, feat_solid_permanent);
    fill(level_height - 1, 0, level_height - 1, level_width - 1, feat_solid_permanent);
    fill(0, 0, level_height - 1, 0, feat_solid_permanent);
    fill(0, level_width - 1, level_height - 1, level_width - 1, feat_solid_permanent);
}

void ViewTest::TearDown() {
    view_grid_count = 0;
    MapTest::TearDown();
}

void ViewTest::add_flags(int top, int left, int bottom, int right, uint8_t bits) {
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++) cave_flags[pack_grid(row, column)] |= bits;
}

void ViewTest::build_lit_room() {
    fill(5, 10, 30, 50, feat_granite);
    fill(11, 21, 17, 33, feat_floor);
    // The flags reach one grid past the floor on each side, so the walls glow too: floor rows 11
    // to 17 and columns 21 to 33 become 9 by 15 flagged grids.
    add_flags(10, 20, 18, 34, grid_room | grid_glowing);
    show_panel_at(5, 10);
}

grid_set ViewTest::grids_with(uint8_t bits) {
    grid_set grids;
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++)
            if (has(row, column, bits)) grids.emplace(row, column);
    return grids;
}

grid_set ViewTest::listed_grids() {
    grid_set grids;
    for (int i = 0; i < view_grid_count; i++) {
        // A set would silently swallow a repeated grid, so the result of the insertion is checked
        // as well; comparing sets alone could not show the duplicate.
        bool added = grids.emplace(packed_row(view_grids[i]), packed_column(view_grids[i])).second;
        EXPECT_TRUE(added) << "listed twice: " << packed_row(view_grids[i]) << "," << packed_column(view_grids[i]);
    }
    return grids;
}

grid_set ViewTest::grids_within(int row, int column, int distance) {
    grid_set grids;
    for (int y = row - distance; y <= row + distance; y++)
        for (int x = column - distance; x <= column + distance; x++)
            if (grid_on_level(y, x) && grid_distance(row, column, y, x) <= distance) grids.emplace(y, x);
    return grids;
}

void ViewTest::show_panel_at(int row, int column) {
    panel_first_row = static_cast<int16_t>(row);
    panel_first_col = static_cast<int16_t>(column);
    compute_panel_size();
}

void ViewTest::mark_map_cells() {
    term_screen& s = current_term->target_screen;
    for_each_panel_grid([&](int, int, int x, int y) {
        s.colours[y][x] = 0;
        s.chars[y][x] = unmapped_char;
    });
}

grid_set ViewTest::drawn_grids() {
    grid_set grids;
    const term_screen& s = current_term->target_screen;
    for_each_panel_grid([&](int row, int column, int x, int y) {
        if (s.chars[y][x] != unmapped_char) grids.emplace(row, column);
    });
    return grids;
}

cell_glyph ViewTest::cell_at(int row, int column) {
    const map_geometry g = current_map_geometry();
    EXPECT_TRUE(grid_on_panel(g, row, column)) << row << "," << column;
    return cell(grid_screen_column(g, column), grid_screen_row(g, row));
}
