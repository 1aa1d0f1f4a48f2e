#pragma once
// A level for the view and memory tests: permanent border, the view table built for a normal
// device, torch and lit-floor memory on, no light, nothing in view.
#include <set>
#include <utility>

#include "world/level_fixture.h"

using grid_set = std::set<std::pair<int, int>>;

class ViewTest : public LevelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the rectangle the flag bits (room, glowing ...).
    static void add_flags(int top, int left, int bottom, int right, uint8_t bits);
    // A lit room: granite walls around a floor, all of it room and glowing.
    static void draw_lit_room(int top, int left, int bottom, int right);
    static bool has(int row, int column, uint8_t bits) { return cave_flags[pack_grid(row, column)] & bits; }
    // The grids of the level with any of the bits.
    static grid_set grids_with(uint8_t bits);
    // The grids of view_grids; a grid listed twice fails the test.
    static grid_set listed_grids();
    // The grids within the distance of a grid.
    static grid_set grids_within(int row, int column, int distance);
};
