/*
 * Builds rooms of several types on a level of solid granite, over many seeds, and checks the shape
 * each type promises. The usual path is restart, one builder, then marked_area, which finds the
 * room again from the flags it left, and expect_closed_room for the rules common to the builders.
 * The level arrays, the builder's record and the depth are globals, so restart has to come before
 * each new room, and settings such as the murkdeep flag have to be made after it. The last two
 * tests place stairs and traps on floor they lay themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "world/arc_rooms.h"
#include "world/dungeon_fixture.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/room_space.h"
#include "world/rooms.h"

namespace {

// The grids a room marked, and its bounds.
struct room_area {
    // The bounds start inside out, so the first marked grid sets all four. An area without grids
    // keeps these values and is recognised by a count of zero.
    int top = level_height, left = level_width, bottom = -1, right = -1;
    int grids = 0, lit = 0;
    // Reads the flags as they are now and ignores the stored bounds, so the answer holds only
    // until the next restart. The level check comes first because neighbours of a room at the edge
    // can lie outside the arrays.
    bool contains(int row, int column) const {
        return grid_on_level(row, column) && (cave_flags[pack_grid(row, column)] & grid_room);
    }
};

class Rooms : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        fill_granite_level();
    }
    // A fresh granite level and builder's record for the seed, at the depth.
    void restart(uint32_t value, int depth) {
        seed(value);
        // Old room flags would be counted as part of the next room by marked_area, which cannot
        // tell them apart.
        std::memset(cave_flags, 0, flag_grid_count);
        fill_granite_level();
        start_level_build();
        player->current_depth = static_cast<int16_t>(depth);
        // A test for murkdeep rooms sets this again after the restart, not before.
        murkdeep_level_flag = 0;
    }
    static room_area marked_area() {
        room_area area;
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const uint8_t flags = cave_flags[pack_grid(row, column)];
                if (!(flags & grid_room)) continue;
                area.top = std::min(area.top, row);
                area.bottom = std::max(area.bottom, row);
                area.left = std::min(area.left, column);
                area.right = std::max(area.right, column);
                area.grids++;
                area.lit += (flags & grid_glowing) != 0;
            }
        }
        return area;
    }
    // What every room keeps to: its floor lies in the room and is closed in by room grids
    // (its walls), and nothing outside the room changed.
    static void expect_closed_room(const std::string& what) {
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const bool room = cave_flags[pack_grid(row, column)] & grid_room;
                const int f = feature_at(row, column);
                if (!room) {
                    // Grids outside the room must be just as fill_granite_level left them:
                    // permanent rock on the rim of the level, granite within.
                    EXPECT_EQ(f, grid_fully_inside(row, column) ? feat_granite : feat_solid_permanent)
                        << what << " at " << row << "," << column;
                    continue;
                }
                // Only plain floor is tested for closure, so water, trees or doors are passed
                // over.
                if (f != feat_floor) continue;
                // The diagonals count too: a room with a missing corner wall would be reported as
                // open.
                for (int d = 0; d < 8; d++) {
                    const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
                    EXPECT_TRUE(grid_on_level(r, c) && (cave_flags[pack_grid(r, c)] & grid_room))
                        << what << " open at " << r << "," << c;
                }
            }
        }
    }
    // Features inside the rectangle, with their counts.
    static std::map<int, int> features_in(int top, int left, int bottom, int right) {
        std::map<int, int> counts;
        for (int row = top; row <= bottom; row++)
            for (int column = left; column <= right; column++) counts[feature_at(row, column)]++;
        return counts;
    }
    static std::vector<std::pair<int, int>> outline(int top, int left, int bottom, int right) {
        std::vector<std::pair<int, int>> grids;
        for (int column = left; column <= right; column++) grids.emplace_back(top, column), grids.emplace_back(bottom, column);
        // The corners already came with the top and bottom rows, so this loop leaves them out. A
        // door on the outline is therefore counted once.
        for (int row = top + 1; row < bottom; row++) grids.emplace_back(row, left), grids.emplace_back(row, right);
        return grids;
    }
    // The first centre is the wanted one because restart empties the record and the tests then
    // build a single room.
    static build_grid centre() { return level_build_state->room_centres[0]; }
};

TEST_F(Rooms, SimpleRoomsAreWalledRectanglesLitOnlyNearTheTop) {
    int plain = 0, variants = 0;
    for (int depth : {1, 36}) {
        for (uint32_t s = 1; s <= 400; s++) {
            restart(s, depth);
            ASSERT_TRUE(build_simple_room()) << s;
            expect_closed_room("simple room " + std::to_string(s));
            const room_area area = marked_area();
            // The walls carry the room flag as well, so minus one instead of plus one leaves the
            // size of the floor inside them.
            const int height = area.bottom - area.top - 1, width = area.right - area.left - 1;
            std::map<int, int> inside = features_in(area.top + 1, area.left + 1, area.bottom - 1, area.right - 1);
            // A garden is open to the sky.
            const bool garden = inside.count(feat_tree);
            // Lighting is all or nothing: the whole room with its walls at depth 1 or in a garden,
            // and no grid at all otherwise.
            EXPECT_EQ(area.lit, depth == 1 || garden ? area.grids : 0) << s;
            EXPECT_TRUE(height >= 3 && height <= 9 && width >= 3 && width <= 23) << height << "x" << width;
            EXPECT_EQ(area.grids, (height + 2) * (width + 2));
            for (auto [row, column] : outline(area.top, area.left, area.bottom, area.right))
                EXPECT_EQ(feature_at(row, column), feat_outer_granite) << s;
            // Nothing but floor within the walls makes a plain room; one grid of anything else
            // makes it a variant.
            if (inside.size() == 1 && inside.count(feat_floor)) {
                plain++;
            } else {
                variants++;
            }
        }
    }
    // One room in 36 is given pillars, a ragged edge, rubble or a pool.
    EXPECT_GT(variants, 5);
    EXPECT_LT(variants, plain / 18);
}

TEST_F(Rooms, OverlappingRoomsAreTwoRectanglesCuttingEachOthersWalls) {
    for (uint32_t s = 1; s <= 200; s++) {
        restart(s, 5);
        ASSERT_TRUE(build_overlapping_rooms()) << s;
        expect_closed_room("overlapping rooms " + std::to_string(s));
        const room_area area = marked_area();
        const build_grid c = centre();
        // The two rectangles together may reach 5 rows and 14 columns from the centre, walls
        // included.
        EXPECT_TRUE(area.top >= c.row - 5 && area.bottom <= c.row + 5) << s;
        EXPECT_TRUE(area.left >= c.column - 14 && area.right <= c.column + 14) << s;
        // Only floor and outline, and the outline only where it borders the outside.
        for (int row = area.top; row <= area.bottom; row++) {
            for (int column = area.left; column <= area.right; column++) {
                // Two shifted rectangles leave corners of the bounding box that belong to neither,
                // and these are skipped.
                if (!area.contains(row, column)) continue;
                const int f = feature_at(row, column);
                ASSERT_TRUE(f == feat_floor || f == feat_outer_granite) << f;
                if (f != feat_outer_granite) continue;
                // A wall with room grids on all eight sides would be a piece of one rectangle left
                // standing inside the other. Grids off the level count as outside.
                bool outside = false;
                for (int d = 0; d < 8; d++) outside |= !area.contains(row + adjacent_dy[d], column + adjacent_dx[d]);
                EXPECT_TRUE(outside) << "wall left inside at " << row << "," << column;
            }
        }
        EXPECT_EQ(feature_at(c.row, c.column), feat_floor);
    }
}

TEST_F(Rooms, CrossRoomsArePlusShapedWithAVariedCentre) {
    std::set<int> centres;
    int built = 0;
    for (uint32_t s = 1; s <= 200; s++) {
        restart(s, 5);
        // A short bar in a single block at the edge of the level would reach past it.
        if (!build_cross_room()) {
            // A builder that gives up must do so before it marks anything.
            EXPECT_EQ(marked_area().grids, 0);
            continue;
        }
        built++;
        expect_closed_room("cross room " + std::to_string(s));
        const room_area area = marked_area();
        const build_grid c = centre();
        const int height = area.bottom - area.top + 1, width = area.right - area.left + 1;
        EXPECT_TRUE(height == 9 || height == 11) << height;
        EXPECT_TRUE(width >= 9 && width <= 25 && width % 2) << width;
        // Comparing sums avoids halves. Both bars are centred on the same grid, which is why
        // height and width are odd.
        EXPECT_EQ(area.top + area.bottom, 2 * c.row);
        EXPECT_EQ(area.left + area.right, 2 * c.column);
        // The corners are outside the plus, and the ends of both bars are open floor.
        EXPECT_FALSE(area.contains(area.top, area.left));
        EXPECT_FALSE(area.contains(area.bottom, area.right));
        // The top of the upright bar and the right end of the crossbar, one grid inside the wall.
        // The centre's contents may bring traps, so a hidden one is allowed.
        for (int f : {feature_at(area.top + 1, c.column), feature_at(c.row, area.right - 1)})
            EXPECT_TRUE(f == feat_floor || f == feat_hidden_trap) << f;
        centres.insert(feature_at(c.row, c.column));
    }
    EXPECT_GT(built, 180);
    // Floor, pillars and closets all occur at the centre.
    EXPECT_TRUE(centres.count(feat_floor) && centres.count(feat_inner_granite)) << centres.size();
}

TEST_F(Rooms, LargeRoomsHoldAnInnerRoomWithItsDoors) {
    int locked_closets = 0;
    for (uint32_t s = 1; s <= 200; s++) {
        restart(s, 5);
        ASSERT_TRUE(build_large_room()) << s;
        expect_closed_room("large room " + std::to_string(s));
        const room_area area = marked_area();
        const build_grid c = centre();
        // The size is fixed at 11 rows by 25 columns, so the inner parts below can be found by
        // their distance from the centre.
        EXPECT_EQ(area.top, c.row - 5);
        EXPECT_EQ(area.bottom, c.row + 5);
        EXPECT_EQ(area.left, c.column - 12);
        EXPECT_EQ(area.right, c.column + 12);
        for (auto [row, column] : outline(area.top, area.left, area.bottom, area.right))
            EXPECT_EQ(feature_at(row, column), feat_outer_granite);
        // One ring of floor runs between the outer wall and the inner room, whose wall therefore
        // stands 3 rows and 10 columns from the centre.
        for (auto [row, column] : outline(area.top + 1, area.left + 1, area.bottom - 1, area.right - 1))
            EXPECT_EQ(feature_at(row, column), feat_floor);
        // The inner room is walled, with one secret door, or four into four cells.
        int doors = 0;
        for (auto [row, column] : outline(c.row - 3, c.column - 10, c.row + 3, c.column + 10)) {
            const int f = feature_at(row, column);
            EXPECT_TRUE(f == feat_inner_granite || f == feat_secret_door) << f;
            doors += f == feat_secret_door;
        }
        // One door opens a single inner room; four separate cells need one each.
        EXPECT_TRUE(doors == 1 || doors == 4) << doors;
        // The eight grids round the centre are the walls of a closet where there is one. Locked
        // doors fill a range of feature numbers, so the whole range is tested.
        for (auto [row, column] : outline(c.row - 1, c.column - 1, c.row + 1, c.column + 1)) {
            const int f = feature_at(row, column);
            locked_closets += f >= feat_locked_door_first && f <= feat_locked_door_last;
        }
    }
    EXPECT_GT(locked_closets, 20);
}

TEST_F(Rooms, MurkdeepLevelsBuildWideIrregularRoomsForSimpleOnes) {
    std::set<int> heights;
    for (uint32_t s = 1; s <= 150; s++) {
        restart(s, 20);
        murkdeep_level_flag = 1;
        // This builder can fail to find space for its larger rooms, and such seeds are skipped.
        if (!build_simple_room()) continue;
        expect_closed_room("murkdeep room " + std::to_string(s));
        const room_area area = marked_area();
        const int height = area.bottom - area.top + 1, width = area.right - area.left + 1;
        heights.insert(height);
        // Three block rows of 11 grids, and five block columns for the width below.
        EXPECT_LE(height, 33);
        EXPECT_LE(width, 55);
        for (const auto& [feature, count] : features_in(area.top, area.left, area.bottom, area.right)) {
            // The bounding box also takes in grids the irregular edge left out, so untouched
            // granite is allowed, and permanent rock where the box reaches the rim of the level.
            EXPECT_TRUE(feature == feat_floor || feature == feat_outer_granite || feature == feat_granite ||
                        feature == feat_rubble || feature == feat_water || feature == feat_tree ||
                        feature == feat_solid_permanent)
                << feature;
        }
    }
    // Rooms of one, two and three block rows.
    EXPECT_TRUE(*heights.rbegin() > 22 && *heights.begin() <= 11);
}

TEST_F(Rooms, BigRoomsWaitWhileTheListsAreThreeQuartersFull) {
    struct gate_case {
        int objects, monsters;
        bool huge;
    };
    // The limit is tested on both sides for each list alone: 768 entries still allow the huge
    // room, 769 refuse it, while the other list stays nearly empty.
    const gate_case cases[] = {{768, 1, true}, {769, 1, false}, {1, 768, true}, {1, 769, false}};
    for (const gate_case& c : cases) {
        for (int type = room_simple; type <= room_huge_irregular; type++) {
            restart(3, 60);
            object_max = static_cast<int16_t>(c.objects);
            monster_list_end = static_cast<int16_t>(c.monsters);
            if (type == room_huge_irregular) {
                EXPECT_EQ(build_room_of_type(type), c.huge) << c.objects << " " << c.monsters;
            } else if (type <= room_large) {
                // The types up to the large room are built however full the lists are.
                EXPECT_TRUE(build_room_of_type(type)) << type;
            }
        }
    }
    // With both lists short again, a refusal can only come from the type, which lies outside the
    // buildable ones at either end.
    object_max = 1;
    monster_list_end = 1;
    EXPECT_FALSE(build_room_of_type(room_none));
    EXPECT_FALSE(build_room_of_type(room_type_count));
}

TEST_F(Rooms, RoomsInCornerAndEdgeBlocksLeaveTheBorderWhole) {
    // Each try leaves one corner or edge free; everything else is taken.
    struct free_region {
        int row, column, rows, columns;
    };
    // In blocks, on a map of 6 by 18: the four corners with 4 by 9 blocks free, then a single row
    // of 9 along the top and one along the bottom.
    const free_region regions[] = {{0, 0, 4, 9}, {2, 9, 4, 9}, {0, 9, 4, 9}, {2, 0, 4, 9}, {0, 5, 1, 9}, {5, 4, 1, 9}};
    const std::function<bool()> builders[] = {build_simple_room, build_overlapping_rooms, build_cross_room,
                                              build_large_room,  build_huge_irregular_room,
                                              [] { return build_murkdeep_room(true); }};
    int touching = 0, built[6] = {};
    for (uint32_t s = 1; s <= 144; s++) {
        const free_region& free = regions[s % 6];
        // The region changes with each seed and the builder after every six, so 144 seeds try each
        // of the 36 pairs four times.
        const int builder = s / 6 % 6;
        restart(s, 60);
        for (int r = 0; r < block_row_count; r++)
            for (int c = 0; c < block_column_count; c++)
                level_build_state->block_map[r][c] = r >= free.row && r < free.row + free.rows && c >= free.column &&
                                                             c < free.column + free.columns
                                                         ? 0
                                                         : 30;
        // The regions with one free row are too low for the taller rooms, so failures are expected
        // here and the counts at the end make sure that enough were built.
        if (!builders[builder]()) continue;
        built[builder]++;
        const room_area area = marked_area();
        // Counts the rooms that reach the rim of the level. Without them the border checks would
        // pass and prove nothing.
        touching += area.top == 0 || area.left == 0 || area.bottom == level_height - 1 || area.right == level_width - 1;
        // Drawn after the room, so the rim has to come out whole whatever the room laid there, and
        // no object or monster may be left in it.
        draw_level_border();
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                if (grid_fully_inside(row, column)) continue;
                EXPECT_EQ(feature_at(row, column), feat_solid_permanent) << s;
                EXPECT_EQ(cave_object_index[layer_index(row, column)], 0);
                EXPECT_EQ(cave_monster_index[layer_index(row, column)], 0);
            }
        }
    }
    EXPECT_GT(touching, 20);
    for (int b = 0; b < 6; b++) EXPECT_GT(built[b], 5) << b;
}

TEST_F(Rooms, RoomStaircasesGoOnlyOnFloorAndFollowTheDepth) {
    struct stairs_case {
        int depth, quest;
        bool down_possible, up_possible;
    };
    // At depth 0 the stairs lead only down. At depth 10 both kinds occur, but a quest for that
    // depth bars the way down, and at 127 there is only the way up.
    const stairs_case cases[] = {{0, 0, true, false}, {10, 0, true, true}, {10, 10, false, true}, {127, 0, false, true}};
    for (const stairs_case& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        set_quest(c.quest);
        // Lays new floor over the stairs of the previous case, since they would refuse to be
        // replaced.
        fill(10, 10, 10, 150, feat_floor);
        std::set<int> placed;
        for (int column = 10; column < 150; column++) {
            place_room_stairs(10, column);
            placed.insert(feature_at(10, column));
        }
        EXPECT_EQ(placed.count(feat_down_staircase) != 0, c.down_possible) << c.depth;
        EXPECT_EQ(placed.count(feat_up_staircase) != 0, c.up_possible) << c.depth;
        // A staircase was placed on each of the 140 floor grids, so the only thing left to chance
        // is its direction.
        EXPECT_EQ(placed.count(feat_floor), 0u);
    }
    set_grid_feature(20, 20, feat_rubble);
    place_room_stairs(20, 20);
    EXPECT_EQ(feature_at(20, 20), feat_rubble);
}

TEST_F(Rooms, TrapsNearAPointGoOnBareFloorUntilFiftyGridsRefuse) {
    fill(20, 20, 30, 40, feat_floor);
    // The monster takes the middle of the three by three area, which leaves eight bare grids for
    // the traps.
    place_monster(25, 30);
    scatter_traps(500, 25, 30, 1, 1);
    // All eight bare grids round the monster, then fifty refusals end it.
    EXPECT_EQ(count_features(feat_hidden_trap, feat_hidden_trap), 8);
    EXPECT_EQ(feature_at(25, 30), feat_floor);
    // Spreads of 5 reach rows 20 to 30 and columns 25 to 35, which are all floor and mostly bare,
    // so the three traps find room and the total becomes 8 + 3.
    scatter_traps(3, 25, 30, 5, 5);
    EXPECT_EQ(count_features(feat_hidden_trap, feat_hidden_trap), 11);
    // Off the level every grid is drawn again, and the scatter gives up.
    scatter_traps(3, -100, -100, 2, 2);
    EXPECT_EQ(count_features(feat_hidden_trap, feat_hidden_trap), 11);
}

}  // namespace
