// Runs through the real level loop on hand-made levels: corridors and their bends, side
// openings, doors and staircases, monsters, counts and rooms.
#include <gtest/gtest.h>

#include "game/running.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;
using grid = std::pair<int, int>;

// The run starts at (1,1) and has three bends to take before the dead end at (5,8): at (1,6),
// (4,6) and (4,8). Going through the bend grids themselves takes 5 + 3 + 2 + 1 = 11 steps.
const std::vector<std::string> bending_corridor = {
    "##########",
    "#@.....###",
    "######.###",
    "######.###",
    "######...#",
    "########.#",
    "##########",
};

TEST_F(MovingTest, ARunFollowsTheCorridorsBendsToItsEnd) {
    const struct {
        bool cut_corners, use_corners;
        // A cut corner swaps two straight steps for one diagonal: (1,5) to (2,6), (3,6) to (4,7),
        // (4,7) to (5,8). Three corners save three turns, 11 - 3 = 8. The expected count follows
        // cut_corners alone; use_corners makes no difference in this corridor.
        int turns;
    } cases[] = {{true, true, 8}, {false, true, 11}, {false, false, 11}, {true, false, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cut_corners) + std::to_string(c.use_corners));
        // The level is laid afresh for each pair of options, because the run before left the
        // player at the far end.
        build_level(bending_corridor);
        options->option_values[opt_run_cut_corners] = c.cut_corners;
        options->option_values[opt_run_use_corners] = c.use_corners;
        std::string dump = play_level(".6");
        EXPECT_TRUE(waited_at_end);
        // One map serves both routes: the bend grids show as floor even when the run cuts past
        // them.
        EXPECT_EQ(shown_map(dump), (strings{
                                       "##########",
                                       "#......###",
                                       "######.###",
                                       "######.###",
                                       "######...#",
                                       "########@#",
                                       "##########",
                                   }));
        EXPECT_EQ(turns_taken(), c.turns);
        EXPECT_EQ(player->run_counter, 0);
    }
}

// The loop has no dead end or side opening, so the count is the one thing that can end the run.
// One lap is 2 * (39 + 11) - 4 = 96 grids, so 200 steps go round more than twice and meet each
// corner in turn, cut or not.
TEST_F(MovingTest, ARunRoundALoopTurnsEveryCornerUntilItsCountIsUsedUp) {
    std::vector<std::string> ring(13, std::string(41, '#'));
    for (int r = 1; r <= 11; r++)
        for (int c = 1; c <= 39; c++)
            if (c == 1 || c == 39 || r == 1 || r == 11) ring[r][c] = '.';
    // The start is in the middle of the top side, well away from the corners, and the run heads
    // west from it.
    ring[1][20] = '@';
    build_level(ring);
    play_level("0200.4");
    EXPECT_EQ(turns_taken(), 200);
    EXPECT_EQ(player->run_counter, 0);
    EXPECT_EQ(play_messages(), strings{});
}

TEST_F(MovingTest, ARunPassesSideWallsAndStopsAtASideCorridor) {
    build_level({
        "###########",
        "#@.....#..#",
        "#####.###.#",
        "#####.###.#",
        "###########",
    });
    play_level(".6");
    // The opening is at (2,5), so the run halts one column early, where the gap is diagonally
    // ahead and not yet alongside.
    EXPECT_EQ(player_at(), grid(1, 4)) << "beside the opening to the south";
    // Started again, the run passes the opening and ends at the wall.
    play_level(".6");
    EXPECT_EQ(player_at(), grid(1, 6));
}

// The feature stands at column 4 of a corridor whose last floor grid is column 6. A stop column of
// 3 thus means the run halted before the feature, 4 that it halted on it, and 6 that it passed
// over and reached the end.
TEST_F(MovingTest, WhatLiesAheadStopsTheRunOrIsPassedByItsOption) {
    const struct {
        char feature;
        bool ignore;  // run_ignore_doors and run_ignore_stairs
        int stop_column;
    } cases[] = {
        {'\'', true, 6}, {'\'', false, 3}, {'<', true, 6}, {'>', false, 3}, {'+', true, 3},
        {'^', true, 3},  {':', true, 3},   {'1', true, 3}, {'T', true, 4},  // a hidden trap is sprung  {'S', true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.feature) + (c.ignore ? " ignored" : ""));
        build_level({"########", std::string("#@..") + c.feature + "..#", "########"});
        // One flag sets both options, as a row holds a single feature and only the option for that
        // feature can matter.
        options->option_values[opt_run_ignore_doors] = c.ignore;
        options->option_values[opt_run_ignore_stairs] = c.ignore;
        options->option_values[opt_easy_open] = 0;
        play_level(".6");
        EXPECT_EQ(player_at(), grid(1, c.stop_column));
        EXPECT_EQ(player->run_counter, 0);
    }
}

TEST_F(MovingTest, ARunStopsBeforeAVisibleMonsterAndWhenOneComesIntoView) {
    build_level({"##########", "#@.......#", "##########"});
    int ahead = put_monster(1, 7);
    // The slot is used as an index into monster_list below, so a failed placement has to end the
    // test here.
    ASSERT_GT(ahead, 0);
    play_level(".6");
    EXPECT_TRUE(monster_list[ahead].visible);
    // A monster in the same straight corridor lets the run come right up to it: column 6, with the
    // monster at 7.
    EXPECT_EQ(player_at(), grid(1, 6));

    // Round the corner the monster is out of sight until the player reaches it.
    const std::vector<std::string> corner = {
        "###########",
        "#@........#",
        "#########.#",
        "#########.#",
        "#########.#",
        "#########.#",
        "#########.#",
        "###########",
    };
    build_level(corner);
    play_level(".6");
    EXPECT_EQ(player_at(), grid(6, 9)) << "without the monster the run goes to the end";
    build_level(corner);
    int slot = put_monster(6, 9);
    ASSERT_GT(slot, 0);
    // The monster must start unseen, or the later check that it is visible would not show that it
    // came into view during the run.
    ASSERT_FALSE(monster_list[slot].visible);
    play_level(".6");
    EXPECT_TRUE(monster_list[slot].visible);
    auto [row, column] = player_at();
    // The test sets a bound, not an exact grid: row 3 or less leaves the player at least three
    // rows from the monster at row 6.
    EXPECT_TRUE(row < 4) << row << "," << column << ": stopped as the monster came into view, not beside it";
}

// The leading 0 opens a count, so "05.6" is a run east of at most five steps: column 1 to column
// 6.
TEST_F(MovingTest, ACountLimitsTheRunsSteps) {
    build_level({"##############", "#@...........#", "##############"});
    play_level("05.6");
    EXPECT_EQ(player_at(), grid(1, 6));
    EXPECT_EQ(turns_taken(), 5);
    // The level is not rebuilt, so this run begins at column 6 and has just six steps to go, far
    // fewer than its count of 100.
    play_level("0100.6");
    EXPECT_EQ(player_at(), grid(1, 12)) << "the corridor's end comes first";
}

TEST_F(MovingTest, ARunIntoARoomStopsWhereTheWallBesideItChanges) {
    // Out of a corridor the run stops on the room's first grid.
    build_level({
        "###########",
        "#@...######",
        "####.......",
        "####.......",
        "####.......",
        "###########",
    });
    play_level(".6");
    EXPECT_EQ(player_at(), grid(2, 4));
    // Along a room's wall the run keeps to it until the wall opens.
    build_level({
        "####.######",
        "#@........#",
        "#.........#",
        "#.........#",
        "###########",
    });
    play_level(".6");
    // The gap in the top wall is at (0,4). As with a side corridor, the run halts a column before
    // it, with the gap diagonally ahead.
    EXPECT_EQ(player_at(), grid(1, 3));
    // With an unbroken wall it goes on to the far wall.
    build_level({
        "###########",
        "#@........#",
        "#.........#",
        "###########",
    });
    play_level(".6");
    EXPECT_EQ(player_at(), grid(1, 9));
}

}  // namespace
