#pragma once
// A level for the world tests: every layer allocated, the whole level floor, nobody on it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "world/level_layers.h"

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws rows of a map with its top-left corner on (top, left). Characters:
    // '.' floor, '#' granite, '%' magma, '*' quartz, 'X' permanent wall, '+' closed door,
    // '\'' open door, ':' rubble, 'T' tree, '~' water, '^' lava; anything else is left as it is.
    static void draw(int top, int left, std::initializer_list<const char*> rows);
    // Fills a rectangle with one feature.
    static void fill(int top, int left, int bottom, int right, uint8_t feature);
    static uint8_t feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }
    static bool wall_bit_at(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_wall; }
    // Puts the player on the grid (a negative occupant index) and moves him there.
    static void place_player(int row, int column);
    // Puts a monster (occupant index 1) on the grid.
    static void place_monster(int row, int column) { cave_monster_index[layer_index(row, column)] = 1; }
};
