/*
 * Checks what can be seen and reached on a level: open lines between two grids, the path a
 * projection takes, whether it arrives, and random picks of a visible grid nearby. Each test lays
 * walls, monsters or the player on the fixture's level, calls one query and compares the answer
 * with a table or with a rule that must hold for random grids. A traced path comes back as packed
 * grids in the caller's array with a count that is negative when an occupant was passed, so the
 * path tests unpack it before comparing. The level's features, flags and monster indexes are
 * shared global state, which is why the order of setup and query matters within a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "interface/options.h"
#include "world/level_fixture.h"
#include "world/sight.h"

namespace {

using Sight = LevelTest;

// The two end grids may be walls themselves; what blocks is a wall the line crosses between them.
// From 10,10 to 14,12 the middle of the line is exactly 12,11, so granite there blocks, while
// granite at 11,12 lies off the line and does not. A knight's move from 0,0 to 2,1 depends on 1,0
// and not on 1,1.
TEST_F(Sight, WallsOnTheLineBlockAndWallsBesideItDoNot) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> walls;
        int row1, column1, row2, column2;
        bool sees;
    } cases[] = {
        {"adjacent walls", {{10, 10}, {10, 11}, {11, 11}}, 10, 10, 11, 11, true},
        {"adjacent walls in a row", {{10, 10}, {10, 11}}, 10, 10, 10, 11, true},
        {"walls at both ends", {{40, 40}, {40, 45}}, 40, 40, 40, 45, true},
        {"wall on a row", {{20, 15}}, 20, 10, 20, 20, false},
        {"wall beside a row", {{21, 15}}, 20, 10, 20, 20, true},
        {"wall on a column", {{25, 30}}, 20, 30, 30, 30, false},
        {"wall beside a column", {{25, 31}}, 20, 30, 30, 30, true},
        {"knight's move by an open grid", {{1, 1}}, 0, 0, 2, 1, true},
        {"knight's move by a wall", {{1, 0}}, 0, 0, 2, 1, false},
        {"flat knight's move by an open grid", {{1, 1}}, 0, 0, 1, 2, true},
        {"flat knight's move by a wall", {{0, 1}}, 0, 0, 1, 2, false},
        {"wall on a slope", {{12, 11}}, 10, 10, 14, 12, false},
        {"wall off a slope", {{11, 12}}, 10, 10, 14, 12, true},
        {"wall on a flat slope", {{11, 12}}, 10, 10, 12, 14, false},
        {"wall on a diagonal", {{32, 32}}, 30, 30, 34, 34, false},
        {"wall beside a diagonal", {{32, 33}, {33, 32}}, 30, 30, 34, 34, true},
        {"wall on a falling diagonal", {{32, 48}}, 30, 50, 34, 46, false},
    };
    for (const auto& c : cases) {
        // The whole level goes back to floor for each case, or the walls of the case before would
        // still block.
        fill(0, 0, level_height - 1, level_width - 1, feat_floor);
        for (const auto& [row, column] : c.walls) set_grid_feature(row, column, feat_granite);
        EXPECT_EQ(in_line_of_sight(c.row1, c.column1, c.row2, c.column2), c.sees) << c.what;
    }
}

// Lines between random grids: with walls everywhere outside the box the two grids span, the
// line is open (nothing outside is looked at); with walls everywhere but the two ends, only
// neighbours see each other.
TEST_F(Sight, OnlyGridsInsideTheSpannedBoxAreLookedAt) {
    // The fixed seed makes every run test the same pairs of grids.
    random_quick_mode = 0;
    seed_random(77);
    for (int i = 0; i < 400; i++) {
        int row1 = static_cast<int>(random_below(level_height)), column1 = static_cast<int>(random_below(level_width));
        // The second grid is at most 12 rows and 12 columns from the first, so range does not
        // close the line and walls alone decide.
        int row2 = row1 - 12 + static_cast<int>(random_below(25));
        int column2 = column1 - 12 + static_cast<int>(random_below(25));
        // Near an edge the second grid can fall off the level, where the query may not be asked,
        // so that pair is skipped.
        if (!grid_on_level(row2, column2)) continue;
        // Only the wall flag is written, not the features: the line is judged by the flags, and
        // setting them directly is enough.
        std::memset(cave_flags, grid_wall, flag_grid_count);
        for (int r = std::min(row1, row2); r <= std::max(row1, row2); r++)
            for (int c = std::min(column1, column2); c <= std::max(column1, column2); c++)
                cave_flags[pack_grid(r, c)] = 0;
        EXPECT_TRUE(in_line_of_sight(row1, column1, row2, column2))
            << row1 << "," << column1 << " to " << row2 << "," << column2;
        // This puts walls on the two ends as well. Neighbours still see each other, because no
        // grid lies between them to be looked at.
        std::memset(cave_flags, grid_wall, flag_grid_count);
        // A difference below 2 on both axes also takes in a grid paired with itself.
        bool neighbours = std::abs(row1 - row2) < 2 && std::abs(column1 - column2) < 2;
        EXPECT_EQ(in_line_of_sight(row1, column1, row2, column2), neighbours)
            << row1 << "," << column1 << " to " << row2 << "," << column2;
    }
    // A debug build must stop with this message; in a build without assertions the statement
    // simply runs, and the inner check then wants false. Column 198 is the first one past the
    // right edge.
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(in_line_of_sight(5, 5, 5, 198)), "off the level");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(in_line_of_sight(-1, 5, 1, 5)), "off the level");
}

using grid_list = std::vector<std::pair<int, int>>;

// Takes the absolute value of the count, because a path that passed a noted occupant returns its
// length negated.
grid_list unpack(const uint16_t* path, int count) {
    grid_list grids;
    for (int i = 0; i < std::abs(count); i++) grids.emplace_back(packed_row(path[i]), packed_column(path[i]));
    return grids;
}

// Each step moves one grid on the longer axis, and the shorter axis follows once its shift is more
// than half a grid. From 10,10 to 14,11 the column shifts by a quarter per row: 0.5 at row 12
// still keeps column 10, 0.75 at row 13 moves to 11. Ties stay on the source's side, so the way
// back passes 12,11 instead of 12,10.
TEST_F(Sight, PathsStepTheShorterAxisHalfWay) {
    const struct {
        int row1, column1, row2, column2;
        grid_list path;
    } cases[] = {
        {10, 10, 12, 11, {{11, 10}, {12, 11}}},
        {10, 10, 14, 11, {{11, 10}, {12, 10}, {13, 11}, {14, 11}}},
        {10, 10, 11, 14, {{10, 11}, {10, 12}, {11, 13}, {11, 14}}},
        {14, 11, 10, 10, {{13, 11}, {12, 11}, {11, 10}, {10, 10}}},  // not the way back reversed
        {10, 10, 13, 7, {{11, 9}, {12, 8}, {13, 7}}},
        {10, 10, 10, 13, {{10, 11}, {10, 12}, {10, 13}}},
    };
    uint16_t path[20];
    for (const auto& c : cases) {
        int n = trace_projection_path(path, 20, 20, c.row1, c.column1, c.row2, c.column2, 0);
        EXPECT_EQ(unpack(path, n), c.path) << c.row1 << "," << c.column1 << " to " << c.row2 << "," << c.column2;
        // The comparison above ignores the sign of the count, so this also makes sure that it is
        // positive.
        EXPECT_EQ(n, static_cast<int>(c.path.size()));
    }
    EXPECT_EQ(trace_projection_path(path, 20, 20, 10, 10, 10, 10, 0), 0);
}

// A path ends with the step that brings its cost to the range or past it, a diagonal adding an
// extra half, rounded down in total. At range 20, 13 diagonals cost 13 + 6 = 19 and one more is
// taken, giving 14. At range 10, 7 diagonals cost 7 + 3 = 10 and the path stops there.
TEST_F(Sight, ADiagonalStepCountsOneAndAHalfAgainstTheRange) {
    const struct {
        int row2, column2, range, count;
    } cases[] = {
        {30, 60, 20, 20}, {60, 30, 20, 20}, {60, 60, 20, 14}, {60, 60, 10, 7},
        {30, 60, 10, 10}, {30, 60, 1, 1},   {30, 60, 0, 0},   {0, 0, 20, 14},
    };
    uint16_t path[20];
    for (const auto& c : cases) {
        int n = trace_projection_path(path, 20, c.range, 30, 30, c.row2, c.column2, 0);
        EXPECT_EQ(n, c.count) << c.row2 << "," << c.column2 << " range " << c.range;
    }
    ASSERT_EQ(trace_projection_path(path, 20, 20, 30, 30, 60, 60, 0), 14);
    EXPECT_EQ(path[13], pack_grid(44, 44));
}

// The wall at 14,12 is on the line through 12,11, and the monster at 12,10 is on the line to
// 14,11. A wall that ends a path is still its last grid.
TEST_F(Sight, PathsEndOnWallsAndOccupantsAsTheirFlagsSay) {
    set_grid_feature(14, 12, feat_granite);
    place_monster(12, 10);
    place_player(10, 10);  // the source is never looked at
    const struct {
        const char* what;
        int row2, column2;
        uint32_t flags;
        int count;
        std::pair<int, int> last;
    } cases[] = {
        {"stop at the target", 12, 11, 0, 2, {12, 11}},
        {"through, on to the wall", 12, 11, proj_through, 4, {14, 12}},
        {"walls end the path", 18, 14, 0, 4, {14, 12}},
        {"monsters are ignored", 14, 11, 0, 4, {14, 11}},
        {"stop on the first occupant", 14, 11, proj_stop_at_monster, 2, {12, 10}},
        {"note the occupant passed", 14, 11, proj_note_monster, -4, {14, 11}},
        {"the target's occupant is not passed", 12, 10, proj_note_monster, 2, {12, 10}},
    };
    uint16_t path[20];
    for (const auto& c : cases) {
        int n = trace_projection_path(path, 20, 20, 10, 10, c.row2, c.column2, c.flags);
        // This has to stop the test on a wrong count, since an empty path has no last grid to
        // read.
        ASSERT_EQ(n, c.count) << c.what;
        EXPECT_EQ(unpack(path, n).back(), c.last) << c.what;
    }
    // The player counts as an occupant too.
    cave_monster_index[layer_index(12, 10)] = 0;
    // The path to 14,11 runs 11,10, then 12,10, now empty, then 13,11, so the player ends it at
    // the third step.
    place_player(13, 11);
    EXPECT_EQ(trace_projection_path(path, 20, 20, 10, 10, 14, 11, proj_stop_at_monster), 3);
}

TEST_F(Sight, PathsStayInTheCallersArrayAndOnTheLevel) {
    uint16_t path[8];
    // The filler shows whether anything is written past the limit of 5 given below, which is
    // smaller than the array.
    std::fill(std::begin(path), std::end(path), 0xBEEF);
    EXPECT_EQ(trace_projection_path(path, 5, 20, 30, 30, 30, 60, 0), 5);
    EXPECT_EQ(path[4], pack_grid(30, 35));
    EXPECT_EQ(path[5], 0xBEEF);
    // A target off the level: the path ends at the edge.
    const struct {
        int row1, column1, row2, column2;
        int count;
        std::pair<int, int> last;
    } cases[] = {
        {5, 195, 5, 400, 2, {5, 197}},
        {3, 3, -40, 3, 3, {0, 3}},
        {63, 100, 99 + 63, 99 + 100, 2, {65, 102}},
        {0, 0, -5, -5, 0, {}},
    };
    for (const auto& c : cases) {
        int n = trace_projection_path(path, 8, 8, c.row1, c.column1, c.row2, c.column2, proj_through);
        ASSERT_EQ(n, c.count) << c.row2 << "," << c.column2;
        // The path from the corner 0,0 outwards has no grids, so there is no last one to compare.
        if (n) {
            EXPECT_EQ(unpack(path, n).back(), c.last);
        }
    }
    // The target may be off the level, but the source may not.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(trace_projection_path(path, 8, 8, -1, 3, 5, 3, 0), 0), "off the level");
}

// The answer is 0 when the target is not reached and 1 when it is. It is 2 when the flags ask
// about occupants and none was passed on the way.
TEST_F(Sight, ProjectionsReachOpenRubbleAndTreeTargetsInRange) {
    place_monster(30, 35);
    const struct {
        const char* what;
        int column2;
        uint8_t target_feature;
        uint32_t flags;
        int answer;
    } cases[] = {
        {"open floor", 33, feat_floor, 0, 1},
        {"open floor, stopping at monsters", 33, feat_floor, proj_stop_at_monster, 2},
        {"open floor, noting monsters", 33, feat_floor, proj_note_monster, 2},
        {"rubble", 33, feat_rubble, proj_stop_at_monster, 2},
        {"a tree", 33, feat_tree, 0, 1},
        {"a closed door", 33, feat_closed_door, 0, 0},
        {"granite", 33, feat_granite, 0, 0},
        {"a vein", 33, feat_magma, 0, 0},
        {"past a monster", 40, feat_floor, 0, 1},
        {"past a monster, noting it", 40, feat_floor, proj_note_monster, 1},
        {"past a monster, stopping there", 40, feat_floor, proj_stop_at_monster, 0},
        {"20 grids away", 50, feat_floor, 0, 1},
        {"21 grids away", 51, feat_floor, 0, 0},
        {"off the level", 230, feat_floor, 0, 0},
    };
    for (const auto& c : cases) {
        if (c.column2 < level_width) set_grid_feature(30, c.column2, c.target_feature);
        EXPECT_EQ(can_project(30, 30, 30, c.column2, c.flags), c.answer) << c.what;
        // Later targets lie beyond column 33, so a door or granite left there would block them
        // too.
        if (c.column2 < level_width) set_grid_feature(30, c.column2, feat_floor);
    }
    set_grid_feature(30, 32, feat_granite);
    EXPECT_EQ(can_project(30, 30, 30, 33, 0), 0);
    EXPECT_EQ(can_project(30, 30, 30, 30, 0), 0);
    options->option_values[opt_adult_small_device] = 1;
    // With this option on, the reach is 10 grids instead of 20. Row 29 avoids the granite just set
    // on row 30.
    EXPECT_EQ(can_project(29, 30, 29, 40, 0), 1);
    EXPECT_EQ(can_project(29, 30, 29, 41, 0), 0);
}

TEST_F(Sight, NearbyGridsAreFullyInsideWithinTheSpreadAndInSight) {
    random_quick_mode = 0;
    seed_random(5);
    int row, column;
    // A spread of 0 gives the centre itself, even on the edge of the level.
    EXPECT_TRUE(pick_nearby_visible_grid(&row, &column, 0, 0, 0));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 0));
    // Near the top edge, beside a wall.
    fill(0, 32, 10, 32, feat_granite);
    bool spread_out = false;
    for (int i = 0; i < 300; i++) {
        ASSERT_TRUE(pick_nearby_visible_grid(&row, &column, 2, 31, 3));
        EXPECT_TRUE(grid_fully_inside(row, column)) << row << "," << column;
        EXPECT_LE(grid_distance(2, 31, row, column), 3) << row << "," << column;
        EXPECT_TRUE(in_line_of_sight(2, 31, row, column)) << row << "," << column;
        // Without this a pick that returned the centre each time would pass all the checks above.
        spread_out |= grid_distance(2, 31, row, column) == 3;
    }
    EXPECT_TRUE(spread_out);
}

TEST_F(Sight, NearbyGridsGiveUpOnTheCentre) {
    random_quick_mode = 0;
    seed_random(9);
    std::memset(cave_flags, grid_wall, flag_grid_count);
    int row, column;
    // Grids next to the centre are still in sight among walls, but a spread of 1000 makes hitting
    // one unlikely, and the fixed seed keeps the outcome the same.
    EXPECT_FALSE(pick_nearby_visible_grid(&row, &column, 30, 100, 1000));
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(30, 100));
    EXPECT_DEBUG_DEATH(
        {
            EXPECT_FALSE(pick_nearby_visible_grid(&row, &column, -4, 500, 3));
            EXPECT_EQ(std::make_pair(row, column), std::make_pair(-4, 500));
        },
        "off the level");
}

}  // namespace
