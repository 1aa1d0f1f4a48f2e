/*
 * Checks the arc-shaped rooms by building them on a prepared level and reading back cave_feature,
 * cave_flags and level_build_state. Three tests leave the level out and call plan_area_arcs
 * directly, looking at the count, starts and distances it plans. Since the shapes are random, the
 * tests mostly hold them to bounds, or add up results over many seeds and compare the totals. The
 * huge room takes no rectangle from its caller, so its test runs start_level_build before each
 * build that should succeed and finds the room's extent by scanning the level.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/arc_rooms.h"
#include "world/generation_fixture.h"
#include "world/room_space.h"

namespace {

class ArcRooms : public GenerationTest {
protected:
    void SetUp() override {
        GenerationTest::SetUp();
        fill_granite_level();
    }
    static std::vector<uint8_t> features() { return std::vector<uint8_t>(cave_feature, cave_feature + level_grid_count); }
    static std::vector<uint8_t> flags() { return std::vector<uint8_t>(cave_flags, cave_flags + flag_grid_count); }
    // Flags are indexed through pack_grid, while features and the snapshots of them use
    // layer_index; mixing the two would read the wrong grid.
    static uint8_t flags_at(int row, int column) { return cave_flags[pack_grid(row, column)]; }
    // Floor grids reached from the grid over floor, orthogonally and diagonally.
    static int floor_reached(int row, int column, int to_row, int to_column) {
        // A breadth-first search: the queue grows while the index walks along it, and a grid is
        // marked as seen when it is queued, so it enters once. The starting grid's own feature is
        // not tested, so callers check that themselves.
        std::vector<uint8_t> seen(level_grid_count);
        std::vector<int> queue{layer_index(row, column)};
        seen[queue[0]] = 1;
        for (size_t i = 0; i < queue.size(); i++) {
            int r = queue[i] / level_width, c = queue[i] % level_width;
            if (r == to_row && c == to_column) return true;
            for (int d = 0; d < 8; d++) {
                int nr = r + adjacent_dy[d], nc = c + adjacent_dx[d];
                // The bounds test comes first because the two lookups after it need a grid on the
                // level.
                if (!grid_on_level(nr, nc) || seen[layer_index(nr, nc)] || feature_at(nr, nc) != feat_floor) continue;
                seen[layer_index(nr, nc)] = 1;
                queue.push_back(layer_index(nr, nc));
            }
        }
        return false;
    }
};

TEST_F(ArcRooms, RectanglesTooThinOrOffTheLevelAreRefused) {
    // Both corners belong to the rectangle, so 10 to 12 is three rows and 10 to 13 is four, the
    // smallest size accepted here. Each refused rectangle off the level crosses a different edge.
    const struct {
        int top, left, bottom, right;
        bool built;
    } cases[] = {
        {10, 10, 12, 30, false},  // 3 high
        {10, 10, 30, 12, false},  // 3 wide
        {10, 10, 13, 13, true},   // 4 by 4
        {-1, 10, 20, 30, false},  {10, -1, 20, 30, false}, {50, 10, 66, 30, false}, {10, 180, 20, 198, false},
        {0, 0, 65, 197, true},    // the whole level
    };
    for (const auto& c : cases) {
        fill_granite_level();
        const std::vector<uint8_t> before = features(), flags_before = flags();
        EXPECT_EQ(build_split_room(c.top, c.left, c.bottom, c.right, false, feat_floor, true), c.built)
            << c.top << "," << c.left << " " << c.bottom << "," << c.right;
        // A refusal must come before anything is written: features and flags both have to match
        // the copies taken before the call.
        if (!c.built) {
            EXPECT_EQ(features(), before);
            EXPECT_EQ(flags(), flags_before);
        }
    }
}

TEST_F(ArcRooms, ALongRectangleIsTwoAreasJoinedThroughTheMiddleOfTheirOverlap) {
    for (uint32_t s = 1; s <= 10; s++) {
        fill_granite_level();
        seed(s);
        // Ten rows by thirty columns: areas over columns 10-30 and 20-39.
        ASSERT_TRUE(build_split_room(10, 10, 19, 39, false, feat_floor, true));
        // Row 14 is the middle of rows 10 to 19, (10 + 19) / 2 rounded down, and columns 20 to 29
        // are the ten that both areas cover.
        for (int column = 20; column <= 29; column++) EXPECT_EQ(feature_at(14, column), feat_floor) << column;
        EXPECT_EQ(feature_at(15, 20), feat_floor);
        EXPECT_EQ(feature_at(15, 30), feat_floor);
        // The two ends are the middles of the two areas, so a path between them shows that the
        // halves are really joined.
        EXPECT_TRUE(floor_reached(15, 20, 15, 30));
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                if (feature_at(row, column) != feat_floor) continue;
                // The rectangle's own border rows and columns must stay free of floor, which
                // leaves room for the walls round the area.
                EXPECT_TRUE(row > 10 && row < 19 && column > 10 && column < 39) << row << "," << column;
            }
        }
    }
}

TEST_F(ArcRooms, VaultsMonstersAndObjectsAreLeftAlone) {
    const uint8_t areas[] = {feat_floor, feat_granite, feat_water, feat_rubble};
    for (uint8_t feature : areas) {
        for (uint32_t s = 1; s <= 5; s++) {
            fill_granite_level();
            seed(s);
            // The ground is chosen to differ from the feature being built, otherwise a changed
            // grid would look untouched: granite is laid on floor, floor on granite, water and
            // rubble on floor.
            fill(20, 40, 40, 70, feature == feat_granite ? feat_floor : feature == feat_floor ? feat_granite : feat_floor);
            // Round the centre, where every area reaches.
            fill(29, 54, 31, 56, feat_magma);
            set_rect_flags(29, 54, 31, 56, grid_vault);
            place_monster(30, 52);
            cave_object_index[layer_index(30, 58)] = 4;
            place_player(28, 55);
            // The copies are taken after the vault, monster, object and player are in place, so
            // they hold exactly what the build has to preserve.
            const std::vector<uint8_t> before = features(), flags_before = flags();
            ASSERT_TRUE(build_split_room(20, 40, 40, 70, true, feature, false));
            int changed = 0;
            for (int row = 20; row <= 40; row++) {
                for (int column = 40; column <= 70; column++) {
                    // The grids to keep are the nine of the vault, the monster's and the object's
                    // on row 30, and the player's at 28,55.
                    bool kept = (row >= 29 && row <= 31 && column >= 54 && column <= 56) ||
                                (row == 30 && (column == 52 || column == 58)) || (row == 28 && column == 55);
                    // Flags count as well as features, so a kept grid that was merely lit or
                    // marked as room would fail too.
                    bool same = feature_at(row, column) == before[layer_index(row, column)] &&
                                flags_at(row, column) == flags_before[pack_grid(row, column)];
                    if (kept) {
                        EXPECT_TRUE(same) << int(feature) << " at " << row << "," << column;
                    }
                    changed += !same;
                }
            }
            // Without this a build that did nothing would pass the checks on the kept grids.
            EXPECT_GT(changed, 0) << int(feature);
        }
    }
}

TEST_F(ArcRooms, TreesAndRubbleCoverOnlyFloorAndThinOutAwayFromTheCentre) {
    for (uint8_t feature : {feat_tree, feat_rubble}) {
        int near = 0, near_grids = 0, far = 0, far_grids = 0;
        for (uint32_t s = 1; s <= 40; s++) {
            seed(s);
            fill(10, 50, 30, 70, feat_floor);
            for (int row : {12, 16, 24, 28}) fill(row, 52, row, 68, feat_granite);  // walls to keep
            // Row 20, column 62 lies two columns from the centre at 20,60, where cover is
            // thickest, so water there is a strict trial of the rule that only floor is covered.
            fill(20, 62, 20, 62, feat_water);
            ASSERT_TRUE(build_split_room(10, 50, 30, 70, false, feature, false));
            for (int row = 11; row <= 29; row++) {
                for (int column = 51; column <= 69; column++) {
                    bool wall_row = (row == 12 || row == 16 || row == 24 || row == 28) && column >= 52 && column <= 68;
                    int now = feature_at(row, column);
                    if (wall_row) {
                        ASSERT_EQ(now, feat_granite) << row << "," << column;
                        continue;
                    }
                    if (row == 20 && column == 62) {
                        ASSERT_EQ(now, feat_water);
                        continue;
                    }
                    // Grids up to distance 3 count as near and those from 6 on as far; 4 and 5 go
                    // into neither, to keep the two groups apart.
                    int d = grid_distance(row, column, 20, 60);
                    if (d <= 3) {
                        near += now == feature;
                        near_grids++;
                    } else if (d >= 6) {
                        far += now == feature;
                        far_grids++;
                    }
                }
            }
        }
        ASSERT_GT(near_grids, 0);
        ASSERT_GT(far_grids, 0);
        // The share of covered grids near the centre must be more than twice the far share: if 30
        // in 100 far grids are covered, more than 60 in 100 near ones must be. The totals run over
        // forty seeds because a single area varies too much.
        EXPECT_GT(near * 1.0 / near_grids, 2.0 * far / far_grids) << int(feature);
        // The cover has to thin out, not stop: some far grids must still be covered.
        EXPECT_GT(far, 0) << int(feature);
    }
}

TEST_F(ArcRooms, AFloorAreaIsOutlinedWhereverGraniteTouchedIt) {
    const struct {
        int top, left, bottom, right;
        bool lit;
    } cases[] = {{10, 10, 30, 40, true}, {5, 100, 55, 150, false}, {20, 20, 25, 28, true}, {1, 1, 64, 196, false}};
    for (const auto& c : cases) {
        for (uint32_t s = 1; s <= 4; s++) {
            fill_granite_level();
            // With the flags at zero beforehand, a room or glowing flag found afterwards was set
            // by this build and not by an earlier seed.
            std::fill(cave_flags, cave_flags + flag_grid_count, uint8_t(0));
            seed(s);
            ASSERT_TRUE(build_split_room(c.top, c.left, c.bottom, c.right, c.lit, feat_floor, true));
            int floors = 0;
            // The outermost rows and columns are skipped, so the eight neighbours read below are
            // on the level without a bounds test.
            for (int row = 1; row < level_height - 1; row++) {
                for (int column = 1; column < level_width - 1; column++) {
                    int feature = feature_at(row, column);
                    int floor_neighbours = 0;
                    for (int d = 0; d < 8; d++) floor_neighbours += feature_at(row + adjacent_dy[d], column + adjacent_dx[d]) == feat_floor;
                    if (feature == feat_floor) {
                        floors++;
                        EXPECT_TRUE(flags_at(row, column) & grid_room);
                        EXPECT_EQ((flags_at(row, column) & grid_glowing) != 0, c.lit);
                    }
                    // Plain granite may not touch floor even diagonally, and outer granite must
                    // touch it; together these make the outline complete and one grid thick.
                    if (feature == feat_granite) {
                        ASSERT_EQ(floor_neighbours, 0) << row << "," << column;
                    }
                    if (feature == feat_outer_granite) {
                        EXPECT_GT(floor_neighbours, 0) << row << "," << column;
                        EXPECT_TRUE(flags_at(row, column) & grid_room);
                    }
                }
            }
            EXPECT_GT(floors, 8);
        }
    }
}

TEST_F(ArcRooms, ArcCountsFollowTheArea) {
    // The fewest and most are exact extremes, and 300 plans must reach both: at 20 by 30 at least
    // one plan has 12 arcs and at least one has 18, with none outside that range. At 60 by 60 the
    // count is fixed at 45.
    const struct {
        int height, width, fewest, most;
    } sizes[] = {{4, 4, 8, 11}, {10, 10, 8, 12}, {20, 30, 12, 18}, {44, 44, 29, 35}, {60, 60, 45, 45}};
    for (const auto& size : sizes) {
        // 99 and 0 lie outside the expected counts, so the first plan replaces both.
        int fewest = 99, most = 0;
        for (int i = 0; i < 300; i++) {
            area_arcs arcs;
            plan_area_arcs(arcs, size.height, size.width, feat_floor, false);
            fewest = std::min(fewest, arcs.count), most = std::max(most, arcs.count);
            // Starts begin at 0 and rise strictly, so no arc is empty or out of order.
            ASSERT_EQ(arcs.start[0], 0);
            for (int k = 1; k < arcs.count; k++) ASSERT_GT(arcs.start[k], arcs.start[k - 1]);
        }
        EXPECT_EQ(fewest, size.fewest) << size.height << "x" << size.width;
        EXPECT_EQ(most, size.most) << size.height << "x" << size.width;
    }
}

TEST_F(ArcRooms, TheTwelveArcFormOnlyWhereAllowed) {
    const struct {
        int height;
        bool allowed;
        bool appears;
    } cases[] = {{30, true, true}, {11, true, true}, {10, true, false}, {30, false, false}};
    for (const auto& c : cases) {
        int twelve = 0;
        for (int i = 0; i < 1000; i++) {
            area_arcs arcs;
            plan_area_arcs(arcs, c.height, 30, feat_floor, c.allowed);
            if (!arcs.twelve_arc_form) continue;
            twelve++;
            ASSERT_EQ(arcs.count, 12);
            for (int k = 0; k < 12; k++) {
                // The twelve starts are evenly spaced, from 0 for the first arc to 165 for the
                // last.
                EXPECT_EQ(arcs.start[k], 15 * k);
                // These are arcs 1, 4, 7 and 10, which start at 15, 60, 105 and 150.
                if (k % 3 == 1) {
                    EXPECT_EQ(arcs.distance[k], 0) << "the diagonals stay empty";
                }
            }
        }
        if (c.appears) {
            // About one plan in twenty takes the form, 50 in 1000; the wide margin of 25 allows
            // for chance.
            EXPECT_NEAR(twelve, 50, 25) << c.height;
        } else {
            EXPECT_EQ(twelve, 0) << c.height;
        }
    }
}

TEST_F(ArcRooms, WaterArcsChangeReachLessThanOthers) {
    for (uint8_t feature : {feat_water, feat_floor, feat_lava}) {
        int wide_steps = 0;
        for (int i = 0; i < 300; i++) {
            area_arcs arcs;
            plan_area_arcs(arcs, 30, 40, feature, false);
            // The first and last arcs are left out, so the bounds are checked just for arcs with a
            // neighbour on both sides.
            for (int k = 1; k + 1 < arcs.count; k++) {
                int p = arcs.distance[k - 1], d = arcs.distance[k];
                if (feature == feat_water) {
                    ASSERT_LE(std::abs(d - p), 2) << k;
                } else {
                    // The bounds use whole-number division. After a distance of 10 the next may
                    // run from (20 - 2) / 3 = 6 up to 3 * 11 / 2 = 16.
                    ASSERT_GE(d, (2 * p - 2) / 3) << k;
                    ASSERT_LE(d, 3 * (p + 1) / 2) << k;
                    // Counts steps that water would not be allowed, such as 10 to 13; at least one
                    // must turn up, or the two rules could not be told apart.
                    wide_steps += std::abs(d - p) > 2;
                }
            }
        }
        if (feature != feat_water) {
            EXPECT_GT(wide_steps, 0);
        }
    }
}

TEST_F(ArcRooms, TheHugeIrregularRoomOnlyDeeperThanForty) {
    // Depth 40 is the last that refuses the room, and the refusal must leave both the grids and
    // the room count alone.
    player->current_depth = 40;
    const std::vector<uint8_t> before = features();
    EXPECT_FALSE(build_huge_irregular_room());
    EXPECT_EQ(features(), before);
    EXPECT_EQ(level_build_state->room_count, 0);

    int with_rubble = 0;
    for (uint32_t s = 1; s <= 20; s++) {
        fill_granite_level();
        std::fill(cave_flags, cave_flags + flag_grid_count, uint8_t(0));
        start_level_build();
        seed(s);
        // The twenty seeds run from depth 45 to depth 121.
        player->current_depth = static_cast<int16_t>(41 + s * 4);
        ASSERT_TRUE(build_huge_irregular_room()) << s;
        ASSERT_EQ(level_build_state->room_count, 1);
        // Over the reservation: 33 or 44 rows by 44 to 99 columns.
        int top = 99, left = 999, bottom = -1, right = -1, rubble = 0;
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                int feature = feature_at(row, column);
                if (feature != feat_floor && feature != feat_rubble) continue;
                rubble += feature == feat_rubble;
                top = std::min(top, row), bottom = std::max(bottom, row);
                left = std::min(left, column), right = std::max(right, column);
                // A floor or rubble grid must lie in a block that is marked as taken, so that the
                // room never spills over what it reserved.
                EXPECT_EQ(level_build_state->block_map[row / block_size][column / block_size], 1);
            }
        }
        // The room may fill its reservation only partly: at least half of the smaller size, 16
        // rows by 22 columns, and at most the larger size less a border on each side, 42 rows by
        // 97 columns.
        EXPECT_GE(bottom - top + 1, 33 / 2);
        EXPECT_LE(bottom - top + 1, 44 - 2);
        EXPECT_GE(right - left + 1, 44 / 2);
        EXPECT_LE(right - left + 1, 99 - 2);
        with_rubble += rubble > 0;
    }
    // Rubble is a matter of chance: between 5 and 19 of the twenty rooms must have some.
    EXPECT_GT(with_rubble, 4);
    EXPECT_LT(with_rubble, 20);
}

}  // namespace
