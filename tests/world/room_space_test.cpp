/*
 * Checks how rooms claim space on a level divided into blocks of 11 by 11 grids, where zero in the
 * block map means free. A reservation picks a free rectangle of blocks at random, writes the new
 * room's number into it and hands back the centre. The block map, the room count and the centres
 * sit together in level_build_state, which the tests read and preset directly. The later tests
 * cover the helpers that flag areas and draw rectangles, comparing the level with small text
 * pictures whose rows are separated by slashes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "foundation/random.h"
#include "world/generation_fixture.h"
#include "world/room_space.h"

namespace {

using RoomSpace = GenerationTest;

// Anything but zero counts as taken, and 99 is far above the room numbers the tests expect.
void take_every_block() {
    for (auto& row : level_build_state->block_map)
        for (int32_t& block : row) block = 99;
}

// The blocks of one room as (first row, first column, rows, columns); false when they do not
// form a rectangle.
bool room_blocks(int room, int& r0, int& c0, int& rows, int& columns) {
    int count = 0, r1 = -1, c1 = -1;
    // 99 lies above the block indices and -1 below them, so the first matching block sets all four
    // bounds.
    r0 = c0 = 99;
    for (int r = 0; r < block_row_count; r++) {
        for (int c = 0; c < block_column_count; c++) {
            if (level_build_state->block_map[r][c] != room) continue;
            count++;
            r0 = std::min(r0, r), c0 = std::min(c0, c), r1 = std::max(r1, r), c1 = std::max(c1, c);
        }
    }
    rows = r1 - r0 + 1, columns = c1 - c0 + 1;
    // The bounds enclose the room's blocks, so a gap or a ragged edge makes the count smaller than
    // the area. A room without blocks fails on the first condition.
    return count > 0 && count == rows * columns;
}

TEST_F(RoomSpace, ReservationsNeverOverlapAndCentreTheirBlocks) {
    const struct {
        int height, width;
        // The widths in blocks that may come back. A width of 11 needs one block but may be given
        // up to three, and 22 needs two but may get three; the others get just what they need,
        // such as (25 - 1) / 11 + 1 = 3 for 25.
        std::set<int> block_columns;
    } sizes[] = {{11, 11, {1, 2, 3}}, {11, 22, {2, 3}}, {11, 33, {3}}, {33, 44, {4}}, {44, 99, {9}}, {22, 25, {3}}};
    for (uint32_t s = 1; s <= 40; s++) {
        seed(s);
        start_level_build();
        int built = 0;
        for (int attempt = 0; attempt < 40; attempt++) {
            // Seed and attempt together rotate through the six sizes, so the builds start with
            // different ones.
            const auto& size = sizes[(s + attempt) % std::size(sizes)];
            int32_t before[block_row_count][block_column_count];
            std::memcpy(before, level_build_state->block_map, sizeof before);
            int cy = -1, cx = -1;
            if (!reserve_room_space(cy, cx, size.height, size.width)) {
                // A refused request must leave the block map untouched, or the level would fill up
                // with blocks no room owns.
                EXPECT_EQ(std::memcmp(before, level_build_state->block_map, sizeof before), 0);
                continue;
            }
            built++;
            // Room numbers start at 1 and follow the count, while a room's centre is stored one
            // place lower, at its number minus one.
            ASSERT_EQ(level_build_state->room_count, built);
            int r0, c0, rows, columns;
            ASSERT_TRUE(room_blocks(built, r0, c0, rows, columns));
            for (int r = r0; r < r0 + rows; r++)
                for (int c = c0; c < c0 + columns; c++) EXPECT_EQ(before[r][c], 0) << "block taken twice";
            EXPECT_EQ(rows, (size.height - 1) / block_size + 1);
            EXPECT_TRUE(size.block_columns.count(columns)) << size.width << " wide in " << columns;
            // Twice the first block plus the number of blocks is twice the middle, which keeps the
            // half block until the last division. Blocks 3 to 5 give (6 + 3) * 11 / 2 = 49,
            // rounded down.
            EXPECT_EQ(cy, (2 * r0 + rows) * block_size / 2);
            EXPECT_EQ(cx, (2 * c0 + columns) * block_size / 2);
            const build_grid centre = level_build_state->room_centres[built - 1];
            EXPECT_EQ(centre.row, cy);
            EXPECT_EQ(centre.column, cx);
            if (columns % 3 == 0) {
                EXPECT_EQ(c0 % 3, 0) << "wide rooms start on a third of the level";
            }
        }
        EXPECT_GT(built, 3);
    }
}

TEST_F(RoomSpace, AFullMapIsRefusedAfterTwentyFiveTries) {
    take_every_block();
    seed(7);
    int cy = 0, cx = 0;
    EXPECT_FALSE(reserve_room_space(cy, cx, 11, 33));  // three block columns: no extra rolls
    // Draws the next number after the refusal. Replaying the seed with 25 pairs of rolls must lead
    // to the same number, so one roll more or less, or another range, would show here.
    int64_t after = random_below(1 << 20);
    seed(7);
    for (int t = 0; t < 25; t++) {
        random_below(block_row_count + 1);
        random_below(block_column_count + 3);
    }
    EXPECT_EQ(random_below(1 << 20), after);
    EXPECT_EQ(level_build_state->room_count, 0);
}

TEST_F(RoomSpace, TheLastFreeSpaceIsFound) {
    take_every_block();
    // Frees block rows 1 to 4 and columns 3 to 5, exactly the four by three blocks that a 44 by 33
    // room needs, so only one position fits.
    for (int c = 3; c < 6; c++)
        for (int r = 1; r < 5; r++) level_build_state->block_map[r][c] = 0;
    int cy = 0, cx = 0;
    bool found = false;
    // One call makes a limited number of random tries and can miss the only place, so it is
    // repeated.
    for (int t = 0; t < 50 && !found; t++) found = reserve_room_space(cy, cx, 44, 33);
    ASSERT_TRUE(found);
    EXPECT_EQ(cy, (2 * 1 + 4) * 11 / 2);
    EXPECT_EQ(cx, (2 * 3 + 3) * 11 / 2);
    EXPECT_EQ(level_build_state->block_map[4][5], 1);
}

TEST_F(RoomSpace, NoRoomPastThirty) {
    level_build_state->room_count = build_room_max;
    int cy = -1, cx = -1;
    EXPECT_FALSE(reserve_room_space(cy, cx, 11, 11));
    // The block map is empty here, so the refusal comes from the room count alone and nothing may
    // be claimed before that check.
    for (const auto& row : level_build_state->block_map)
        for (int32_t block : row) EXPECT_EQ(block, 0);
    EXPECT_EQ(level_build_state->room_count, build_room_max);
}

TEST_F(RoomSpace, RoomAreasAreMarkedOnlyOnTheLevel) {
    EXPECT_FALSE(mark_room_area(-1, 5, 8, 9, true));
    // level_width is one past the last column. An area with any corner off the level is refused
    // whole and not cut to fit.
    EXPECT_FALSE(mark_room_area(5, 5, 8, level_width, true));
    EXPECT_FALSE(mark_room_area(5, 5, level_height, 9, false));
    for (int i = 0; i < flag_grid_count; i++) ASSERT_EQ(cave_flags[i] & (grid_room | grid_glowing), 0);
    // Column 197 is the last one, so an area may touch the edge.
    EXPECT_TRUE(mark_room_area(0, 190, 3, 197, false));
    EXPECT_TRUE(mark_room_area(10, 20, 12, 24, true));
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            bool dark = row <= 3 && column >= 190;
            bool lit = row >= 10 && row <= 12 && column >= 20 && column <= 24;
            uint8_t flags = cave_flags[pack_grid(row, column)];
            EXPECT_EQ((flags & grid_room) != 0, dark || lit) << row << "," << column;
            EXPECT_EQ((flags & grid_glowing) != 0, lit) << row << "," << column;
        }
    }
}

TEST_F(RoomSpace, RectanglesAreDrawnOverTheirBounds) {
    const struct {
        void (*draw)(int, int, int, int, uint8_t);
        const char* expected;
    } cases[] = {
        {fill_rect_feature, "......./.#####./.#####./.#####./.#####./......."},
        {draw_rect_outline, "......./.#####./.#...#./.#...#./.#####./......."},
        {draw_centre_cross, "......./...#.../.#####./...#.../...#.../......."},
        {mark_side_midpoints, "......./...#.../.#...#./......./...#.../......."},
    };
    for (const auto& c : cases) {
        fill(20, 40, 25, 46, feat_floor);
        // With four rows the middle is rounded down, (21 + 24) / 2 = 22, which puts the crossbar
        // in the second row of the rectangle. The picture takes in one more grid on each side to
        // show that nothing spills over.
        c.draw(21, 41, 24, 45, feat_granite);  // four rows by five columns
        EXPECT_EQ(picture(20, 40, 25, 46), c.expected);
    }
    // Rectangles crossing the edge of the level are cut at it.
    fill_rect_feature(-3, -3, 1, 1, feat_water);
    draw_rect_outline(63, 195, 67, 199, feat_lava);
    // Only rows and columns 0 and 1 of the water are on the level. Of the lava outline the top and
    // left sides remain, as its bottom row 67 and right column 199 lie outside.
    EXPECT_EQ(picture(0, 0, 2, 2), "~~./~~./...");
    EXPECT_EQ(picture(63, 194, 65, 197), ".LLL/.L../.L..");
    set_rect_flags(-2, 196, 70, 300, grid_vault);
    EXPECT_TRUE(cave_flags[pack_grid(65, 197)] & grid_vault);
    EXPECT_FALSE(cave_flags[pack_grid(65, 195)] & grid_vault);
}

TEST_F(RoomSpace, ARandomSideGetsItsMidpoint) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; i++) {
        // Fresh floor for each draw, so that midpoints from earlier draws do not add up.
        fill(20, 40, 25, 46, feat_floor);
        mark_random_side_midpoint(21, 41, 24, 45, feat_granite);
        seen.insert(picture(21, 41, 24, 45));
    }
    const std::set<std::string> sides = {"..#../...../...../.....", "...../#..../...../.....",
                                         "...../...../...../..#..", "...../....#/...../....."};
    // Equality works both ways: the four sides must all turn up in a hundred draws, and no other
    // picture may.
    EXPECT_EQ(seen, sides);
}

}  // namespace
