// Stylus travel: the path over the remembered map inside the window round the player, its
// refusals, and following it through the real level loop until it is used up or blocked.
#include <gtest/gtest.h>

#include <string>

#include "foundation/random.h"
#include "game/command_table.h"
#include "game/running.h"
#include "game/travel.h"
#include "game/travel_grids.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;
using grid = std::pair<int, int>;

// The command table calls plain functions without arguments, so the target reaches the command
// through these two globals: aim_at writes them and cmd_travel_to_target reads them when the key
// is played. They hold level coordinates, not those of the drawing, and keep their values between
// tests, so each test aims before it travels.
int travel_row = 0, travel_column = 0;
void cmd_travel_to_target() { travel_to_grid(travel_row, travel_column); }

// '&' travels to the target the test sets, as a tap on the map would.
class Travel : public MovingTest {
protected:
    void SetUp() override {
        MovingTest::SetUp();
        command_dispatch_table['&'] = cmd_travel_to_target;
    }
    void TearDown() override {
        // The dispatch table is global, so it is built anew here; otherwise '&' would still point
        // at this file's function after the test.
        build_command_dispatch();
        MovingTest::TearDown();
    }
    void aim_at(int drawing_row, int drawing_column) {
        travel_row = level_row(drawing_row);
        travel_column = level_column(drawing_column);
    }
    // The bounds are half open: bottom and right are the first row and column outside the window.
    // They are read after build_travel_path, which places the window round the player.
    bool in_range() const {
        return travel_row >= travel_window_top && travel_row < travel_window_bottom &&
               travel_column >= travel_window_left && travel_column < travel_window_right;
    }
    // The path as the steps to take, first step first.
    static std::string path_in_order() {
        // The path is stored backwards, with the last step at index 0. travel_path_length is the
        // index of the first step, not a count: eight steps give 7, and -1 is an empty path, for
        // which the loop adds nothing.
        std::string steps;
        for (int i = travel_path_length; i >= 0; i--) steps += travel_path[i];
        return steps;
    }
};

const std::vector<std::string> winding = {
    "#########",
    "#@..#...#",
    "###.#.#.#",
    "###...#.#",
    "#######.#",
    "#########",
};

TEST_F(Travel, ThePathGoesRoundTheWallsAndIsFollowedToItsEnd) {
    build_level(winding);
    aim_at(4, 7);
    ASSERT_TRUE(build_travel_path(travel_row, travel_column));
    // The digits are keypad directions. From (1,1) the 6 leads to (1,2), 33 down to (3,4), 99 up
    // to (1,6), 3 to (2,7) and 22 down to the target at (4,7).
    EXPECT_EQ(path_in_order(), "63399322");
    play_level("&");
    EXPECT_EQ(player_at(), grid(4, 7));
    EXPECT_EQ(turns_taken(), 8);
    // Following the path uses up its indexes from 7 down, so -1 shows that no step is left over.
    EXPECT_EQ(travel_path_length, -1);
    EXPECT_EQ(player->run_counter, 0);
    EXPECT_EQ(player->run_state[run_travelling], 0);
}

TEST_F(Travel, TheWindowReachesTwentyFiveGridsBackAndTwentyThreeOnAndItsEdgesCanBeReached) {
    // The map extends past the window on all four sides of the player at (30,30). Even the targets
    // one grid too far, at 54 and at 4, are open floor, so only the window can refuse them.
    std::vector<std::string> open(60, std::string(70, '.'));
    open[30][30] = '@';
    const struct {
        int row, column;
        bool reached;
    } cases[] = {
        {30, 30 + 23, true}, {30, 30 + 24, false}, {30, 30 - 25, true}, {30, 30 - 26, false},
        {30 + 23, 30, true}, {30 + 24, 30, false}, {30 - 25, 30, true}, {30 - 26, 30, false},
        {30 - 25, 30 + 23, true}, {30 + 23, 30 - 25, true},  // the window's corners
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        build_level(open);
        take_messages();
        aim_at(c.row, c.column);
        bool built = build_travel_path(travel_row, travel_column);
        EXPECT_EQ(built, c.reached);
        if (!built) {
            EXPECT_EQ(take_messages(), strings{"Target out of range."});
            continue;
        }
        // The steps lead from the player to the target.
        int row = player->grid_row, column = player->grid_column;
        // Each digit indexes the direction tables. The offsets added up from the player's grid
        // must end exactly on the target, whichever of several equally short paths was picked.
        for (char step : path_in_order()) {
            row += direction_dy[step - '0'];
            column += direction_dx[step - '0'];
        }
        EXPECT_EQ(grid(row, column), grid(travel_row, travel_column));
        // As the length is the index of the first step, 24 means 25 steps. That is enough for the
        // farthest corner, 25 rows back and 23 columns on, because a diagonal step covers a row
        // and a column at once.
        EXPECT_LE(travel_path_length, 24);
    }
}

TEST_F(Travel, RefusedTravelRingsTheBellAndSpendsNothing) {
    const struct {
        const char* what;
        std::vector<std::string> map;
        grid target;
        const char* message;
    } cases[] = {
        {"out of range", {"#" + std::string(40, '.') + "#"}, {0, 35}, "Target out of range."},
        {"walled off", {"#######", "#@.#.##", "#######"}, {1, 4}, "Target space unreachable."},
        {"behind lava", {"#######", "#@.=..#", "#######"}, {1, 5}, "Target space unreachable."},
        {"behind a secret door", {"#######", "#@.S..#", "#######"}, {1, 5}, "Target space unreachable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> map = c.map;
        // The single-row map is made of repeated dots and has no player yet. Put at column 1, the
        // player is 34 grids from the target at column 35, beyond the 23 the window reaches that
        // way.
        if (map.size() == 1) map[0][1] = '@';
        build_level(map);
        aim_at(c.target.first, c.target.second);
        play_level("&");
        EXPECT_EQ(play_messages(), strings{c.message});
        EXPECT_EQ(turns_taken(), 0);
        EXPECT_EQ(player->run_counter, 0);
    }
    // The target is two open steps away on a map that allows travel, so nothing but the confusion
    // can cause this refusal.
    build_level(winding);
    player->timer_confusion = 10;
    aim_at(1, 3);
    play_level("&");
    EXPECT_EQ(play_messages(), strings{"You are too confused!"});
    EXPECT_EQ(turns_taken(), 0);
}

TEST_F(Travel, PassabilityGoesByWhatTheGridIsShownAs) {
    const struct {
        char feature;
        bool remembered, passable;
    } cases[] = {
        {'#', false, true}, {'#', true, false}, {'%', true, false}, {'S', true, false}, {'=', true, false},
        {'~', true, false}, {'.', true, true},  {'+', true, true},  {'^', true, true},  {'T', true, true},
        {':', true, true},  {';', true, true},  {'<', true, true},  {'1', true, true},
    };
    // The first two cases use the same wall: it counts as passable while it is not remembered and
    // blocks once it is. Planning may therefore lead through unknown grids that turn out to be
    // rock.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.feature) + (c.remembered ? "" : " unknown"));
        build_level({"#####", std::string("#@") + c.feature + ".#", "#####"}, c.remembered, false);
        EXPECT_EQ(travel_grid_passable(level_row(1), level_column(2)), c.passable);
    }
    // Closed doors and traps lie on the way whatever easy_open and easy_disarm say.
    build_level({"#######", "#@.+..#", "#######"});
    options->option_values[opt_easy_open] = 0;
    aim_at(1, 5);
    EXPECT_TRUE(build_travel_path(travel_row, travel_column));
    // Four steps east from column 1 to column 5, straight over the closed door at column 3.
    EXPECT_EQ(path_in_order(), "6666");
}

TEST_F(Travel, AWallFoundOnTheNextStepEndsTravelAndOneFoundTwoAheadTurnsItIntoARun) {
    // Everything is known but the grid X, which is wall: travel plans straight through it.
    const std::vector<std::string> map = {
        "##########",
        "#@....#..#",
        "#####.####",
        "#####.####",
        "##########",
    };
    const int wall_row = level_row(1), wall_column = level_column(6);
    // Remembers the whole map and then clears the memory of the one wall grid, so that the plan
    // runs east from column 1 to column 8 through column 6.
    auto build = [&] {
        build_level(map, true, false);
        cave_flags[pack_grid(wall_row, wall_column)] &= ~grid_remembered;
        aim_at(1, 8);
    };
    // The wall becomes known once the player stands at the drawing's (1, column).
    auto found_from = [&](int column) {
        // The hook is called later, from inside play_level, when found_from has already returned.
        // It must hold its own copy of column, since a reference to that parameter would dangle.
        on_turn_entry = [=, this](const std::string& entry) {
            if (entry == "marks" && player_at() == grid(1, column))
                cave_flags[pack_grid(wall_row, wall_column)] |= grid_remembered;
        };
    };
    // Found when the player stands beside it.
    build();
    found_from(5);
    play_level("&");
    // With the wall known at column 6 and the player at column 5, travel stops before the step is
    // tried, hence no message.
    EXPECT_EQ(player_at(), grid(1, 5));
    EXPECT_EQ(player->run_counter, 0);
    EXPECT_EQ(player->run_state[run_travelling], 0);
    EXPECT_EQ(play_messages(), strings{});

    // Found two steps ahead: an ordinary run takes over and follows the corridor's bend.
    build();
    found_from(4);
    play_level("&");
    // Seen from column 4, the wall is not yet the next grid. The run goes on to column 5 and then
    // down the side passage to its end at (3,5).
    EXPECT_EQ(player_at(), grid(3, 5));
    EXPECT_EQ(player->run_state[run_travelling], 0);

    // Not found at all: the step meets the wall and the player learns it the hard way.
    build();
    // build does not touch the hook, so the one from the second case has to be removed or it would
    // reveal the wall again.
    on_turn_entry = nullptr;
    play_level("&");
    EXPECT_EQ(player_at(), grid(1, 5));
    EXPECT_EQ(play_messages(), strings{"You feel a wall blocking your way."});
}

}  // namespace

namespace {

// The costs as full relaxation passes over every inner cell of the window leave them.
void spread_with_full_passes(int row, int column) {
    // Turns level coordinates into an index of the flat, row by row cost array. It returns a
    // reference, so the passes below write into travel_costs itself.
    auto cost = [](int y, int x) -> int32_t& {
        return travel_costs[(y - travel_window_top) * travel_window_size + (x - travel_window_left)];
    };
    init_travel_costs();
    cost(row, column) = travel_cost_open;
    bool changed = true;
    // The condition is tested only between passes. The pass that reaches the target still runs to
    // its end and may lower further cells, and the real search has to leave those same costs. With
    // an unreachable target the loop ends after a pass without a change.
    while (cost(row, column) >= travel_cost_open && changed) {
        changed = false;
        // The outermost cells are left out as sources, so all eight neighbours of a source lie
        // inside the window and the array.
        for (int y = travel_window_top + 1; y < travel_window_bottom - 1; y++)
            for (int x = travel_window_left + 1; x < travel_window_right - 1; x++) {
                int32_t u = cost(y, x);
                // Only cells with a cost from 0 to 248 pass it on, so no cost written here exceeds
                // 249.
                if (u < 0 || u > 248) continue;
                for (int d = 1; d <= 9; d++) {
                    if (d == 5) continue;
                    int32_t& a = cost(y + direction_dy[d], x + direction_dx[d]);
                    // Cells above travel_cost_open are never lowered, and the others take only a
                    // smaller cost. Costs can thus only fall, which guarantees that the passes
                    // come to an end.
                    if (a <= travel_cost_open && a > u + 1) {
                        a = u + 1;
                        changed = true;
                    }
                }
            }
    }
}

TEST_F(Travel, TheSearchLeavesTheCostsThatFullPassesWouldOnRandomMaps) {
    seed_random(77);
    int reached = 0, unreached = 0;
    for (int trial = 0; trial < 60; trial++) {
        SCOPED_TRACE(trial);
        std::vector<std::string> map(56, std::string(60, '.'));
        // The share of walls cycles through 20, 30, 40, 50 and 60 percent, giving both open maps
        // and maps cut into pieces.
        const int density = 20 + trial % 5 * 10;
        for (auto& line : map)
            for (char& c : line)
                if (random_below(100) < density) c = '#';
        const int home_row = 3 + static_cast<int>(random_below(50));
        const int home_column = 3 + static_cast<int>(random_below(54));
        map[home_row][home_column] = '@';
        build_level(map, true, false);
        // The target may be any grid of the map, including a wall, the player's own grid or one
        // outside the window.
        aim_at(static_cast<int>(random_below(56)), static_cast<int>(random_below(60)));
        take_messages();
        bool built = build_travel_path(travel_row, travel_column);
        if (!in_range()) continue;
        // The search's result must be copied first, because spread_with_full_passes starts the
        // same array afresh.
        std::vector<int32_t> searched(std::begin(travel_costs), std::end(travel_costs));
        spread_with_full_passes(travel_row, travel_column);
        EXPECT_EQ(searched, std::vector<int32_t>(std::begin(travel_costs), std::end(travel_costs)));
        EXPECT_EQ(built, travel_costs[(travel_row - travel_window_top) * travel_window_size +
                                      (travel_column - travel_window_left)] < travel_cost_open);
        (built ? reached : unreached)++;
    }
    // Both outcomes must have occurred, or the comparison would have covered only one kind of map.
    EXPECT_GT(reached, 10);
    EXPECT_GT(unreached, 0);
    take_messages();
}

}  // namespace
