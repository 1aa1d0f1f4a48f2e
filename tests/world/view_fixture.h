#pragma once
// A level for the view and memory tests, with its map on the fixture's term: permanent border,
// the view table built for a normal device, torch and lit-floor memory on, no light, nothing
// in view.
#include <set>
#include <utility>

#include "world/map_fixture.h"

using grid_set = std::set<std::pair<int, int>>;

class ViewTest : public MapTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the rectangle the flag bits (room, glowing ...).
    static void add_flags(int top, int left, int bottom, int right, uint8_t bits);
    // A lit room from (10, 20) to (18, 34), walls included, in granite from (5, 10) to
    // (30, 50), the panel showing it.
    static void build_lit_room();
    static bool has(int row, int column, uint8_t bits) { return cave_flags[pack_grid(row, column)] & bits; }
    // The grids of the level with any of the bits.
    static grid_set grids_with(uint8_t bits);
    // The grids of view_grids; a grid listed twice fails the test.
    static grid_set listed_grids();
    // The grids within the distance of a grid.
    static grid_set grids_within(int row, int column, int distance);

    // Shows the level from the grid in the panel's top-left corner.
    static void show_panel_at(int row, int column);
    // Marks every map cell of the panel with a glyph no grid has, so that what is drawn since
    // shows in drawn_grids.
    static void mark_map_cells();
    static grid_set drawn_grids();
    // The first cell of a grid on the panel.
    static cell_glyph cell_at(int row, int column);
};
