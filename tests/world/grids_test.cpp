#include <gtest/gtest.h>

#include <string>

#include "game/specialties.h"
#include "interface/player_record.h"
#include "foundation/colour.h"
#include "world/level_fixture.h"
#include "world/map_fixture.h"

namespace {

using Grids = LevelTest;

TEST_F(Grids, EveryFeatureGetsItsWallBitAndItsClasses) {
    // One character per feature 0-63; no feature from 64 up is in any of the classes.
    //                             0         1         2         3         4         5         6
    //                             0123456789012345678901234567890123456789012345678901234567890123
    const std::string wall =      "0000000000100000000000000000000011111111111111111111111111111111";
    const std::string shading =   "0110000000000000111111111111111100000000000000001011110011111111";
    const std::string tunnel =    "0110111111100000000000000000000011111111111111111100000000000000";
    const std::string permanent = "0000000000000000000000000000000000000000000000000000000000001111";
    const std::string takes =     "1111110011111111111111111111111111111111111111111111111111110000";
    auto in = [](const std::string& table, int feature) { return feature < 64 && table[feature] == '1'; };
    const int row = 20, column = 30;
    for (int feature = 0; feature < 256; feature++) {
        // Start from the other state of the wall bit, with other flags that must stay.
        const int kept = grid_room | grid_glowing;
        cave_flags[pack_grid(row, column)] = static_cast<uint8_t>(kept | (in(wall, feature) ? 0 : grid_wall));
        set_grid_feature(row, column, static_cast<uint8_t>(feature));
        EXPECT_EQ(feature_at(row, column), feature);
        EXPECT_EQ(cave_flags[pack_grid(row, column)], kept | (in(wall, feature) ? grid_wall : 0)) << feature;
        EXPECT_EQ(feature_takes_light_shading(feature), in(shading, feature)) << feature;
        EXPECT_EQ(is_tunnel_passable_feature(feature), in(tunnel, feature)) << feature;
        EXPECT_EQ(is_permanent_feature(feature), in(permanent, feature)) << feature;
        EXPECT_EQ(grid_takes_objects(row, column), in(takes, feature)) << feature;
    }
}

using GridsOnTheMap = MapTest;

TEST_F(GridsOnTheMap, FeatureChangesAreRememberedAndDrawnOnlyOnALiveLevel) {
    // Two seen grids and an unseen one: a change is remembered and drawn only on a live
    // level, and an unseen grid is drawn but not remembered.
    mark(5, 6, grid_seen);
    mark(7, 8, grid_seen);
    set_grid_feature(5, 6, feat_granite);
    EXPECT_FALSE(cave_flags[pack_grid(5, 6)] & grid_remembered);
    EXPECT_EQ(cell(13 + 6, 1 + 5), (cell_glyph{0, 0})) << "nothing drawn";
    level_ready = 1;
    set_grid_feature(7, 8, feat_open_door);
    set_grid_feature(9, 8, feat_open_door);
    EXPECT_TRUE(cave_flags[pack_grid(7, 8)] & grid_remembered);
    EXPECT_FALSE(cave_flags[pack_grid(9, 8)] & grid_remembered);
    EXPECT_EQ(cell(13 + 8, 1 + 7), (cell_glyph{colour_umber, '\''}));
    EXPECT_EQ(cell(13 + 8, 1 + 9), (cell_glyph{colour_white, ' '})) << "unknown";
    EXPECT_EQ(cell(13 + 6, 1 + 5), (cell_glyph{0, 0}));
}

TEST_F(Grids, WallNeighboursCountOnlyTheFourOrthogonalVeinsAndWalls) {
    const struct {
        const char* rows[3];
        int walls;
    } cases[] = {
        {{"...", "...", "..."}, 0},
        {{"#.#", "...", "#.#"}, 0},  // diagonals never count
        {{".:.", "+.T", ".~."}, 0},  // rubble, a door, a tree and water are below 50
        {{".%.", "..*", "..."}, 2},  // veins count
        {{".#.", "X.#", ".X."}, 4},
    };
    for (const auto& c : cases) {
        draw(10, 10, {c.rows[0], c.rows[1], c.rows[2]});
        EXPECT_EQ(count_wall_neighbours(11, 11), c.walls) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
    draw(0, 0, {".#", "#."});  // the inside corner grid
    EXPECT_EQ(count_wall_neighbours(1, 1), 2);
}

TEST(GridDistance, LongerAxisPlusHalfTheShorter) {
    const struct {
        int dy, dx, distance;
    } cases[] = {
        {0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {-1, 0, 1}, {2, 1, 2}, {1, -2, 2}, {2, 2, 3},
        {3, 4, 5}, {4, 4, 6}, {-4, 3, 5}, {0, 197, 197}, {65, 197, 229},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid_distance(0 + 20, 0 + 50, 20 + c.dy, 50 + c.dx), c.distance) << c.dy << "," << c.dx;
        EXPECT_EQ(grid_distance(20 + c.dy, 50 + c.dx, 20, 50), c.distance) << c.dy << "," << c.dx;
    }
}

TEST_F(Grids, ThePlayersGridIsUnlitUnlessSeenOrUnlightIsKnown) {
    place_player(12, 40);
    EXPECT_TRUE(player_grid_unlit());
    cave_flags[pack_grid(12, 40)] |= grid_seen;
    EXPECT_FALSE(player_grid_unlit());
    cave_flags[pack_grid(12, 40)] &= ~grid_seen;
    player->learned_specialties[0] = specialty_unlight;
    player->specialties_in_use = 1;
    EXPECT_FALSE(player_grid_unlit());
}

TEST_F(Grids, OffLevelGridsAreRefused) {
    const struct {
        int row, column;
    } off[] = {{-1, 5}, {66, 5}, {5, -1}, {5, 198}, {5, 255}};
    for (const auto& g : off) {
        EXPECT_DEBUG_DEATH(set_grid_feature(g.row, g.column, feat_granite), "off the level");
        EXPECT_DEBUG_DEATH(EXPECT_FALSE(grid_takes_objects(g.row, g.column)), "off the level");
    }
    // Column 255 of row 5 is padding of the flag layer: nothing was written there.
    EXPECT_EQ(cave_flags[pack_grid(5, 255)], 0);
    EXPECT_EQ(cave_feature[layer_index(6, 0)], feat_floor);  // where (5, 198) would land
    // Wall neighbours need a grid off the border.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(count_wall_neighbours(0, 10), 0), "fully inside");
    player->grid_row = -3;
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(player_grid_unlit()), "off the level");
}

}  // namespace
