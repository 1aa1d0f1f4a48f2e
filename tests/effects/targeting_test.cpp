// The target, the closest monsters and the aiming prompt.
#include "effects/targeting.h"
#include "effects/aiming.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <functional>
#include <string>
#include <vector>

#include "effects/target_mode.h"
#include "foundation/random.h"
#include "frontend/headless_term.h"
#include "interface/pref_targets.h"
#include "foundation/term.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/sight.h"
#include "projection_fixture.h"
#include "frontend/key_script.h"
#include "support/headless.h"

namespace {

// The targeting tests work on the global player record, repeat buffer and key script, so the
// fixture resets what the aiming code reads going in and what it writes going out. A test opens a
// level or draws a map, places monsters, scripts keys, asks, and then reads the direction and the
// player's target fields.
class Targeting : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        // Either of these holding a usable direction would answer ask_aim_direction before it read
        // a key, so both start empty.
        repeat_buffer = {};
        player->command_heading = 0;
    }
    void TearDown() override {
        repeat_buffer = {};
        player->command_heading = 0;
        player->health_bar_monster = 0;
        player->recall_race = 0;
        player->target_is_set = player->target_monster = player->target_row = player->target_column = 0;
        player->timer_confusion = 0;
        small_screen_flag = 0;
        ProjectionTest::TearDown();
    }
    // A visible monster with its distance to the player stored.
    static int monster_at(int row, int column) {
        const int slot = put_monster(row, column, 1);
        monster_list[slot].player_distance =
            static_cast<uint8_t>(grid_distance(row, column, player->grid_row, player->grid_column));
        return slot;
    }
    // The script the next reads take; waiting past its end fails the test.
    void keys(const std::string& text) {
        char error[200];
        ASSERT_EQ(parse_key_script(text.c_str(), text.size(), &screen.script, error, sizeof error), 0) << error;
        screen.script_next = 0;
        // The throw unwinds out of the code that waits for a key instead of leaving it waiting. A
        // test that wants the screen at that point replaces this hook after calling keys, since
        // keys installs it anew.
        screen.script_end_hook = [](headless_term*) { throw script_end{}; };
    }
    struct script_end {};
    static std::string tap_grid(int row, int column) {
        // The result depends on where the panel stands now, so the panel has to be set before this
        // is called. The script's tap names the screen column first and the row second, the other
        // way round from the arguments.
        const map_geometry g = current_map_geometry();
        return "\\{" + std::to_string(grid_screen_column(g, column)) + "," + std::to_string(grid_screen_row(g, row)) + "}";
    }
    // The bells rung since the last look, then forgotten.
    std::vector<std::string> take_bells() {
        auto texts = logged_bells();
        take_messages();
        return texts;
    }
};

TEST_F(Targeting, AMonsterTargetOutOfTheLineOfFireIsInvalidButKept) {
    draw({
        "..........",
        "..@.......",
        "..........",
    });
    const int m = monster_at(2, 9);
    choose_target_monster(m);
    ASSERT_TRUE(is_target_valid());
    // A wall comes between: not valid, yet still the target.
    set_grid_feature(2, 6, feat_granite);
    EXPECT_FALSE(is_target_valid());
    EXPECT_EQ(player->target_monster, m);
    EXPECT_EQ(player->target_is_set, 1);
    // It steps back into sight: the target works again and follows it.
    set_grid_feature(2, 6, feat_floor);
    // The move is done by hand, so the monster's record and both cells of the index layer have to
    // change together, or the map and the list would disagree on where it stands.
    cave_monster_index[layer_index(2, 9)] = 0;
    monster_list[m].row = 3;
    cave_monster_index[layer_index(3, 9)] = static_cast<int16_t>(m);
    EXPECT_TRUE(is_target_valid());
    // No other call but is_target_valid ran since the move, so that check is also what brings the
    // stored target row up to date with the monster.
    EXPECT_EQ(player->target_row, 3);
    // Unseen, or the player hallucinating: not targetable; a freed slot is no target.
    monster_list[m].visible = 0;
    EXPECT_FALSE(is_target_valid());
    monster_list[m].visible = 1;
    player->timer_hallucination = 3;
    EXPECT_FALSE(is_target_valid());
    player->timer_hallucination = 0;
    remove_monster_by_index(m);
    EXPECT_FALSE(is_target_valid());
    choose_target_monster(m);
    EXPECT_EQ(player->target_is_set, 0);
}

TEST_F(Targeting, GridTargetsStayInsideTheLevel) {
    // The level's rows run from 0 to 65 and its columns from 0 to 197, and the outermost ring is
    // refused: 64 and 196 are the last that pass.
    const struct {
        int row, column;
        bool set;
    } cases[] = {{1, 1, true}, {64, 196, true}, {0, 5, false}, {65, 5, false}, {5, 0, false}, {5, 197, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        // A good target is set first, so a refused grid has to clear it: target_row must read 0
        // afterwards, not the 10 left from here.
        choose_target_grid(10, 10);
        choose_target_grid(c.row, c.column);
        EXPECT_EQ(player->target_is_set != 0, c.set);
        EXPECT_EQ(is_target_valid(), c.set);
        EXPECT_EQ(player->target_monster, 0);
        EXPECT_EQ(player->target_row, c.set ? c.row : 0);
    }
}

TEST_F(Targeting, TheNthClosestMonsterFromThePlayerAndFromAnotherGrid) {
    open_level(10, 10);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view;
    const int east = monster_at(10, 13);
    const int west = monster_at(10, 7);  // the same distance, a later slot
    const int far = monster_at(14, 10);
    const int hidden = monster_at(10, 12);
    monster_list[hidden].visible = 0;
    int row, column;
    // Distances from the player are 2 for the hidden one, 3 for east and west and 4 for far. With
    // hidden ones counted the first is the one at 2; without them the order is east, west, far,
    // and asking for a fourth, or for number 0, gives the grid 0, 0.
    const struct {
        int n;
        bool visible_only;
        int slot;
    } cases[] = {{1, true, east}, {2, true, west}, {3, true, far}, {4, true, 0}, {1, false, hidden}, {0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        find_nth_closest_monster(c.n, player->grid_row, player->grid_column, &row, &column, c.visible_only);
        EXPECT_EQ(row, c.slot ? monster_list[c.slot].row : 0);
        EXPECT_EQ(column, c.slot ? monster_list[c.slot].column : 0);
    }
    // From another grid: its own distances, in its line of sight, within 20 grids.
    const int beyond = monster_at(10, 40);
    find_nth_closest_monster(1, 14, 12, &row, &column, true);
    EXPECT_EQ(row, 14) << "the far one is next to it";
    find_nth_closest_monster(5, 14, 12, &row, &column, true);
    EXPECT_EQ(row, 0) << "the one 28 grids away does not count";
    (void)beyond;
    // Out of its sight.
    for (int x = 2; x <= 30; x++) set_grid_feature(13, x, feat_granite);
    find_nth_closest_monster(1, 16, 10, &row, &column, true);
    EXPECT_EQ(row, 14);
    find_nth_closest_monster(2, 16, 10, &row, &column, true);
    EXPECT_EQ(row, 0) << "the rest lie behind the wall";
}

TEST_F(Targeting, TheRepeatBufferAndTheKeptHeadingSkipTheQuestion) {
    int direction = 0;
    push_repeat_value(6);
    repeat_buffer.position = 0;
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 6);
    // A 5 without a target is dropped and the player asked.
    repeat_buffer = {};
    push_repeat_value(5);
    repeat_buffer.position = 0;
    keys("4");
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 4);
    // Empty here: the stale 5 is passed over without the bell that a typed 5 without a target
    // rings.
    EXPECT_EQ(take_bells(), std::vector<std::string>{});
    // command_heading answers; 5 without a target or a value out of range is asked again.
    repeat_buffer = {};
    player->command_heading = 3;
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 3);
    for (int heading : {5, 12, -1}) {
        repeat_buffer = {};
        player->command_heading = static_cast<int16_t>(heading);
        keys("2");
        EXPECT_TRUE(ask_aim_direction(&direction));
        EXPECT_EQ(direction, 2);
    }
    // An answer is written back to both places, the kept heading and the end of the repeat buffer,
    // so the next repeat can take it without a question.
    EXPECT_EQ(player->command_heading, 2);
    EXPECT_EQ(repeat_buffer.values[repeat_buffer.length - 1], 2);
    // use_old_target aims at a valid target at once.
    open_level(10, 10);
    choose_target_grid(3, 3);
    player->command_heading = 0;
    repeat_buffer = {};
    options->option_values[opt_use_old_target] = 1;
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    options->option_values[opt_use_old_target] = 0;
    // Escape.
    repeat_buffer = {};
    player->command_heading = 0;
    keys("\\e");
    EXPECT_FALSE(ask_aim_direction(&direction));
}

TEST_F(Targeting, TheAimingKeysAndTheirRefusals) {
    open_level(10, 10);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view;
    int direction = 0;
    // "5", "0" and "t" without a target are refused; a letter without a direction too.
    keys("50tz\\e");
    EXPECT_FALSE(ask_aim_direction(&direction));
    // The four keys ring with the same text, and equal messages in a row are merged, so four
    // refusals read as one bell with "<4x>". Escape then gives up, and the call returns false.
    EXPECT_EQ(take_bells(), std::vector<std::string>{"Illegal aim direction! <4x>"});
    // "." with nobody about.
    keys(".\\e");
    EXPECT_FALSE(ask_aim_direction(&direction));
    // A "." that finds nobody rings twice: once from the search, once because the key gave no
    // direction.
    EXPECT_EQ(take_bells(), (std::vector<std::string>{"No targetable monsters!", "Illegal aim direction!"}));
    // "." skips the visible monster behind a pillar and takes the next closest.
    set_grid_feature(10, 12, feat_granite);
    const int behind = monster_at(10, 13);
    const int next = monster_at(14, 10);
    keys(".");
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    EXPECT_EQ(player->target_monster, next);
    EXPECT_EQ(player->health_bar_monster, next);
    (void)behind;
    // With a target "5", "0" and "t" aim at it.
    for (const char* key : {"5", "0", "t"}) {
        // Without this reset the answer to the previous key would be taken from the heading or the
        // buffer and the new key would not be read.
        player->command_heading = 0;
        repeat_buffer = {};
        keys(key);
        EXPECT_TRUE(ask_aim_direction(&direction));
        EXPECT_EQ(direction, 5);
    }
    // The buttons are gone afterwards.
    EXPECT_EQ(key_buttons.buttons[0].key, 0);
}

TEST_F(Targeting, EachKindOfTap) {
    open_level(10, 10);
    panel_first_row = panel_first_col = 0;
    compute_panel_size();
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view;
    const int m = monster_at(10, 15);
    int direction = 0;
    // On a targetable monster.
    keys(tap_grid(10, 15));
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    EXPECT_EQ(player->target_monster, m);
    // On a grid two away: a grid target.
    repeat_buffer = {};
    player->command_heading = 0;
    keys(tap_grid(12, 10));
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 5);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_row, 12);
    // Next to the player: its direction. On a monster the player does not see: an empty grid.
    repeat_buffer = {};
    player->command_heading = 0;
    keys(tap_grid(9, 11));
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(direction, 9);
    monster_list[m].visible = 0;
    repeat_buffer = {};
    player->command_heading = 0;
    keys(tap_grid(10, 15));
    EXPECT_TRUE(ask_aim_direction(&direction));
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_column, 15);
    // The player's own grid is refused.
    repeat_buffer = {};
    player->command_heading = 0;
    take_bells();
    keys(tap_grid(10, 10) + "\\e");
    EXPECT_FALSE(ask_aim_direction(&direction));
    EXPECT_EQ(take_bells(), std::vector<std::string>{"Illegal aim direction!"});
}

TEST_F(Targeting, ConfusionAlwaysScramblesButTheChosenDirectionIsKept) {
    open_level(10, 10);
    player->timer_confusion = 5;
    int changed = 0;
    take_messages();
    // The heading and the buffer are emptied in each round so that the key is read. Seven in eight
    // of 80 rounds is 70; chance spreads that by about 3, so the margin of 10 used below leaves
    // room for an unlucky run.
    for (int i = 0; i < 80; i++) {
        repeat_buffer = {};
        player->command_heading = 0;
        int direction = 0;
        keys("6");
        ASSERT_TRUE(ask_aim_direction(&direction));
        // The choice is stored before it is scrambled. Storing the scrambled direction would let
        // later repeats drift away from what the player asked for.
        EXPECT_EQ(player->command_heading, 6);
        EXPECT_EQ(repeat_buffer.values[0], 6);
        changed += direction != 6;
    }
    // One in eight lands on the chosen one; the message comes only on a change.
    EXPECT_NEAR(changed, 70, 10);
    const auto messages = take_messages();
    // Equal messages merge, so the log holds one entry whose count must equal the number of
    // changed directions; a message on an unchanged direction would make it larger.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "You are confused. <" + std::to_string(changed) + "x>");
    // A repeated direction staggers too.
    int direction = 0;
    int repeated_changed = 0;
    for (int i = 0; i < 40; i++) {
        repeat_buffer = {};
        push_repeat_value(6);
        repeat_buffer.position = 0;
        ASSERT_TRUE(ask_aim_direction(&direction));
        repeated_changed += direction != 6;
    }
    EXPECT_GT(repeated_changed, 25);
}

}  // namespace

namespace {

// The script-end hooks capture nothing, so what they read off the screen is left here for the test
// to pick up.
std::string row0_at_end;
std::vector<std::string> screen_at_end;

// The look and target mode, keys scripted; the prompt line is read where the script ends.
class TargetMode : public Targeting {
protected:
    void SetUp() override {
        Targeting::SetUp();
        open_level(10, 10);
        panel_first_row = panel_first_col = 0;
        compute_panel_size();
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view | grid_remembered;
    }
    // Runs the mode on the script; the prompt line when the script ran out ("" when it ended first).
    std::string run(const std::string& script, int flags, bool* targeted = nullptr) {
        keys(script);
        row0_at_end.clear();
        // Set after keys, which installs a hook that would fail the test. This one copies the
        // screen first and then throws, which abandons run_target_mode halfway: result stays false
        // and the code after the waiting point is not reached.
        screen.script_end_hook = [](headless_term* t) {
            term_refresh();  // what the player sees while the mode waits
            const std::string dump = headless_dump(t, false);
            row0_at_end = dump_row(dump, 0);
            screen_at_end.clear();
            for (int r = 0; r < 24; r++) screen_at_end.push_back(dump_row(dump, r));
            throw script_end{};
        };
        bool result = false;
        try {
            result = run_target_mode(flags);
        } catch (const script_end&) {
        }
        if (targeted) *targeted = result;
        return row0_at_end;
    }
};

TEST_F(TargetMode, WhatIsInteresting) {
    set_grid_feature(5, 5, feat_closed_door);
    set_grid_feature(5, 6, feat_rubble);
    set_grid_feature(5, 7, feat_magma);
    set_grid_feature(5, 8, feat_up_staircase);
    set_grid_feature(5, 9, feat_shop_first);
    const int m = monster_at(6, 6);
    // The player's own grid, the door, the rubble, the stairs, the shop and the monster count;
    // magma and bare floor do not. A row of 66 and a column of 198 lie just past the edge of the
    // level and give false.
    const struct {
        int row, column;
        bool interesting;
    } cases[] = {{10, 10, true}, {5, 5, true}, {5, 6, true}, {5, 7, false}, {5, 8, true},
                 {5, 9, true},   {6, 6, true}, {7, 7, false}, {66, 3, false}, {3, 198, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(is_interesting_grid(c.row, c.column), c.interesting);
    }
    cave_flags[pack_grid(5, 5)] &= static_cast<uint8_t>(~grid_remembered);
    EXPECT_FALSE(is_interesting_grid(5, 5)) << "a door never seen";
    monster_list[m].visible = 0;
    EXPECT_FALSE(is_interesting_grid(6, 6));
    monster_list[m].visible = 1;
    player->timer_hallucination = 4;
    EXPECT_FALSE(is_interesting_grid(6, 6));
    EXPECT_TRUE(is_interesting_grid(10, 10));
    player->timer_hallucination = 0;
}

TEST_F(TargetMode, CollectionIsNearestFirstAndStopsAtTheListsRoom) {
    set_grid_feature(8, 14, feat_closed_door);   // look distance 2 + 8
    set_grid_feature(12, 11, feat_closed_door);  // 1 + 4 = 5
    const int m = monster_at(10, 16);
    set_grid_feature(10, 15, feat_granite);
    set_grid_feature(7, 10, feat_up_staircase);  // 6
    // The look distance is twice the longer of the two offsets plus the shorter. The player's grid
    // is 0, the door at (12, 11) 5, the stairs 6, the door at (8, 14) 10 and the monster, 6
    // columns off, 12. The granite is not listed.
    ASSERT_EQ(collect_interesting_grids(0), 5);
    const uint8_t* rows = temp_grid_list;
    // One array holds both lists: entry i has its row at i and its column at i +
    // view_grid_capacity.
    const uint8_t* columns = temp_grid_list + view_grid_capacity;
    const int expected[5][2] = {{10, 10}, {12, 11}, {7, 10}, {8, 14}, {10, 16}};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(rows[i], expected[i][0]) << i;
        EXPECT_EQ(columns[i], expected[i][1]) << i;
    }
    // Targeting: only a targetable monster; the one behind the wall is not.
    EXPECT_EQ(collect_interesting_grids(target_mode_targeting), 0);
    set_grid_feature(10, 15, feat_floor);
    EXPECT_EQ(collect_interesting_grids(target_mode_targeting), 1);
    (void)m;
    // Directions from the player's grid.
    collect_interesting_grids(0);
    // The third number is a place in the list, -1 for no grid that way. East gives 3, the door at
    // (8, 14), before the monster at 4, which is straight east but farther; the door at (12, 11)
    // lies more south than east and is not taken. Nothing lies west.
    const struct {
        int dy, dx, index;
    } directions[] = {{0, 1, 3}, {1, 0, 1}, {-1, 0, 2}, {0, -1, -1}, {1, 1, 1}, {-1, 1, 3}, {1, -1, -1}};
    for (const auto& d : directions) {
        SCOPED_TRACE(std::to_string(d.dy) + "," + std::to_string(d.dx));
        EXPECT_EQ(find_grid_in_direction(10, 10, d.dy, d.dx), d.index);
    }
    // Equal look distances keep the panel's order, rows first.
    set_grid_feature(11, 12, feat_closed_door);
    set_grid_feature(9, 8, feat_closed_door);
    set_grid_feature(9, 12, feat_closed_door);
    ASSERT_EQ(collect_interesting_grids(0), 8);
    // The three new doors are 2 columns and 1 row off, 2 * 2 + 1 = 5, the same as the door at (12,
    // 11). That one comes after them because its row is lower down the panel.
    EXPECT_EQ(std::vector<int>(rows + 1, rows + 4), (std::vector<int>{9, 9, 11}));
    EXPECT_EQ(std::vector<int>(columns + 1, columns + 4), (std::vector<int>{8, 12, 12}));
    // Every grid interesting on a panel larger than the list: the list holds what it can.
    for (int y = 1; y < 60; y++)
        for (int x = 1; x < 100; x++) set_grid_feature(y, x, feat_closed_door);
    // The panel is stretched by hand over the whole level, which puts 59 by 99 = 5841 doors on it.
    // The count has to stop at the capacity, since one more row entry would land in the columns'
    // half of the list. compute_panel_size puts the panel right afterwards.
    panel_first_row = 0;
    panel_last_row = 65;
    panel_first_col = 0;
    panel_last_col = 197;
    options->option_values[opt_expand_look] = 1;
    EXPECT_EQ(collect_interesting_grids(0), view_grid_capacity);
    options->option_values[opt_expand_look] = 0;
    compute_panel_size();
}

TEST_F(TargetMode, HealthWordsAndSqueezedNames) {
    const int m = monster_at(10, 12);
    // With 100 hit points at most, the current points are the percentage. The bounds belong to the
    // better word: 60, 25 and 10 still have it, 59, 24 and 9 drop to the next.
    monster_list[m].max_hit_points = 100;
    const struct {
        int hp;
        const char *word, *small;
    } cases[] = {{100, "unhurt", "unht"},        {60, "somewhat wounded", "slwd"}, {59, "wounded", "wnd"},
                 {25, "wounded", "wnd"},         {24, "badly wounded", "bdwd"},    {10, "badly wounded", "bdwd"},
                 {9, "almost dead", "aldd"},     {0, "almost dead", "aldd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        monster_list[m].hit_points = static_cast<int16_t>(c.hp);
        EXPECT_STREQ(describe_monster_health(m), c.word);
        small_screen_flag = 1;
        EXPECT_STREQ(describe_monster_health(m), c.small);
        small_screen_flag = 0;
    }
    // The first word and the space after it stay; later words shrink to their first letter and are
    // joined, so "Tipsy lamplighter of the far hills" becomes "Tlotfh". The possessive in the
    // second text keeps its ending: "Farmer's dog" gives "F'sd".
    const struct {
        const char *in, *out;
    } texts[] = {{"a Tipsy lamplighter of the far hills", "a Tlotfh"}, {"Grip, Farmer's dog", "Grip, F'sd"},
                 {"one", "one"}};
    for (const auto& t : texts) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%s", t.in);
        squeeze_text(buffer);
        EXPECT_STREQ(buffer, t.out);
    }
    // Longer than the buffer: cut at 79.
    char longer[200];
    std::memset(longer, '-', sizeof longer - 1);
    longer[sizeof longer - 1] = 0;
    squeeze_text(longer);
    EXPECT_EQ(std::strlen(longer), 79u);
}

TEST_F(TargetMode, LookingStepsFromThePlayerToTheMonsterAndItsGrid) {
    monster_at(10, 12);
    // The monster stands in the doorway so that one grid has two things to tell, first the monster
    // and then the door.
    set_grid_feature(10, 12, feat_closed_door);
    EXPECT_EQ(run("", target_mode_looking), "You are on an open floor [q,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(run("+", target_mode_looking),
              "You see a Tipsy lamplighter (unhurt) [r,q,p,o,+,-,<dir>, ESC]");
    // Space goes on (a monster in a doorway cannot be targeted: no "t") to what it stands in.
    EXPECT_EQ(run("+\\s", target_mode_looking), "He is in a closed door [q,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(player->recall_race, 1);
    // Past the last grid the mode ends; with expand_list it wraps.
    bool targeted = true;
    EXPECT_EQ(run("++", target_mode_looking, &targeted), "");
    EXPECT_FALSE(targeted);
    options->option_values[opt_expand_list] = 1;
    // The list has two grids, the player's and the monster's: two steps forward come back to the
    // first, and one step back from the first lands on the second.
    EXPECT_EQ(run("++", target_mode_looking), "You are on an open floor [q,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(run("-", target_mode_looking), "You see a Tipsy lamplighter (unhurt) [r,q,p,o,+,-,<dir>, ESC]");
    options->option_values[opt_expand_list] = 0;
    // Illegal keys ring; "t" in free mode sets a grid target even when looking.
    take_bells();
    run("z", target_mode_looking);
    EXPECT_EQ(take_bells(), std::vector<std::string>{"Illegal command for target mode!"});
    // "p" starts free mode on the player's grid, "6" moves one column right, from 10 to 11, and
    // "t" takes that grid; the mode ends by itself, so the prompt is empty.
    EXPECT_EQ(run("p6t", target_mode_looking, &targeted), "");
    EXPECT_TRUE(targeted);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_column, 11);
}

TEST_F(TargetMode, TargetingPicksAMonsterByKeyOrTap) {
    const int m = monster_at(10, 14);
    bool targeted = false;
    EXPECT_EQ(run("", target_mode_targeting), "You see a Tipsy lamplighter (unhurt) [r,q,t,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(run("t", target_mode_targeting, &targeted), "");
    EXPECT_TRUE(targeted);
    EXPECT_EQ(player->target_monster, m);
    EXPECT_EQ(player->health_bar_monster, m);
    run("\\e", target_mode_targeting, &targeted);
    EXPECT_FALSE(targeted) << "the target is cleared on entry";
    EXPECT_EQ(run(tap_grid(10, 14), target_mode_targeting, &targeted), "");
    EXPECT_TRUE(targeted);
    // A tap on row 0 leaves.
    EXPECT_EQ(run("\\{5,0}", target_mode_targeting, &targeted), "");
    EXPECT_FALSE(targeted);
    // The path is drawn while the grid is described and put back after.
    const map_geometry g = current_map_geometry();
    uint8_t colour, before;
    term_query_cell(grid_screen_column(g, 12), grid_screen_row(g, 10), &colour, &before);
    special_glyph_chars[1] = '*';
    keys("");
    screen.script_end_hook = [](headless_term* t) {
        // The map starts one row below the top of the screen, so level row 10 is read from screen
        // row 11.
        row0_at_end = dump_row(headless_dump(t, false), 10 + 1 - 0);
        throw script_end{};
    };
    try {
        run_target_mode(target_mode_targeting);
    } catch (const script_end&) {
    }
    // The path from the player in column 10 to the monster in column 14 passes 11, 12 and 13. The
    // third character is taken from the row itself, so columns 11 and 12 are what is tested.
    EXPECT_EQ(row0_at_end.substr(grid_screen_column(g, 11), 3), "**" + std::string(1, row0_at_end[grid_screen_column(g, 13)]));
    uint8_t after;
    term_query_cell(grid_screen_column(g, 12), grid_screen_row(g, 10), &colour, &after);
    EXPECT_EQ(after, before);
}

TEST_F(TargetMode, AnEmptyPanelOpensInFreeModeAndTheCursorStaysOnTheLevel) {
    open_level(1, 1);
    panel_first_row = panel_first_col = 0;
    compute_panel_size();
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) cave_flags[pack_grid(y, x)] |= grid_in_view | grid_remembered;
    player->timer_hallucination = 0;
    bool targeted = false;
    // No monster is about, so targeting starts in free mode on the player's grid at (1, 1). Each 7
    // would go up and left into row 0 and column 0; the cursor is held back and "t" takes (1, 1).
    EXPECT_EQ(run("7777t", target_mode_targeting, &targeted), "");
    EXPECT_TRUE(targeted);
    EXPECT_EQ(player->target_row, 1);
    EXPECT_EQ(player->target_column, 1);
    EXPECT_EQ(run("3", target_mode_targeting), "You see an open floor [q,t,p,m,+,-,<dir>, ESC]");
}

// What the look says of a grid, one set-up a row; the player on (10, 10) of an open level in
// view, every grid remembered.
TEST_F(TargetMode, WhatTheLookSaysOfEachKindOfGrid) {
    constexpr const char* looking = "q,p,o,+,-,<dir>, ESC";
    // Returns a set-up for one table row, holding the sex flag by value since it runs after this
    // call has returned. Both sex flags are cleared first, so 0 leaves neither, and the prompt
    // says "It". Two objects are given to the monster so that "also carrying" can follow.
    const auto carrier = [](uint32_t sex) {
        return [sex] {
            monster_race& race = reshape_race(1);
            race.flags1 = (race.flags1 & ~(mon1_MALE | mon1_FEMALE)) | sex;
            const int m = monster_at(10, 12);
            put_object(80, 0, 0, m);
            put_object(80, 0, 0, m);
        };
    };
    const auto pile = [] {
        put_object(80, 10, 11).marked = 1;
        put_object(80, 10, 11).marked = 1;
    };
    // A row's set-up runs on a fresh open level, then its keys in looking mode. The rows that end
    // on a single object give just the words before its name, so the test does not hang on what
    // the object is called.
    const struct {
        const char* what;
        std::function<void()> set_up;
        std::string script, expected;  // the prompt line's start, where the script ran out
    } cases[] = {
        {"hallucinating", [] { player->timer_hallucination = 4; }, "",
         std::string("You are on something strange [") + looking + "]"},
        {"he carries", carrier(mon1_MALE), "+\\s", "He is carrying "},
        {"and carries more", carrier(mon1_MALE), "+\\s\\s", "He is also carrying "},
        {"she carries", carrier(mon1_FEMALE), "+\\s", "She is carrying "},
        {"it carries", carrier(0), "+\\s", "It is carrying "},
        // Plain floor is not told after a monster: the look goes on, here past the last grid.
        {"after the load", carrier(mon1_MALE), "+\\s\\s\\s", ""},
        {"one object", [] { put_object(80, 10, 11).marked = 1; }, "+", "You see "},
        {"a pile", pile, "+", std::string("You see a pile of 2 items [l,") + looking + "]"},
        {"the pile listed", pile, "+l", "Hit any key to continue"},
        {"and back", pile, "+l\\s", std::string("You see a pile of 2 items [l,") + looking + "]"},
        {"listed by x when rogue-like", [pile] {
             pile();
             options->option_values[opt_rogue_like_commands] = 1;
         }, "+x", "Hit any key to continue"},
        {"an unseen object", [] { put_object(80, 10, 11); }, "+", ""},
        {"a shop", [] { set_grid_feature(10, 11, feat_shop_first); }, "+",
         std::string("You see the entrance to the General Store [") + looking + "]"},
        {"stood on a shop", [] { set_grid_feature(10, 10, feat_shop_first + 1); }, "",
         std::string("You are in the entrance to the Armoury [") + looking + "]"},
        // Free mode in the town: the cursor does not step into permanent rock, the other way
        // of a diagonal still goes.
        {"town wall", [] {
             player->current_depth = 0;
             set_grid_feature(9, 10, feat_solid_permanent);
         }, "p8", "You are on an open floor [q,t,p,m,+,-,<dir>, ESC]"},
        {"town wall, diagonal", [] {
             player->current_depth = 0;
             set_grid_feature(9, 10, feat_solid_permanent);
         }, "p9", "You see an open floor [q,t,p,m,+,-,<dir>, ESC]"},
        {"the same rock below the town", [] { set_grid_feature(9, 10, feat_solid_permanent); }, "p8",
         "You see an unbreakable rock [q,t,p,m,+,-,<dir>, ESC]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_level(10, 10);
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_in_view | grid_remembered;
        c.set_up();
        const std::string said = run(c.script, target_mode_looking);
        EXPECT_EQ(said.substr(0, c.expected.size()), c.expected) << said;
        // An empty text is the start of any line, so the check above would pass whatever was said;
        // these rows need the whole line compared.
        if (c.expected.empty()) {
            EXPECT_EQ(said, "") << "nothing to look at past the player";
        }
        // The set-ups write to globals, and the next row must not inherit them. The last row needs
        // a depth other than 0, or the rock would stop the cursor as in the town.
        player->timer_hallucination = 0;
        player->current_depth = 5;
        options->option_values[opt_rogue_like_commands] = 0;
    }
}

TEST_F(TargetMode, TheRecallOpensOverTheMapAndClosesAgain) {
    monster_at(10, 12);
    const std::string prompt = "You see a Tipsy lamplighter (unhurt) [r,q,t,p,o,+,-,<dir>, ESC]";
    ASSERT_EQ(run("+", target_mode_looking), prompt);
    // A copy of the 24 rows with the monster described, to compare with the screen after the
    // recall has been opened and closed; the next run overwrites screen_at_end.
    const std::vector<std::string> map = screen_at_end;
    EXPECT_EQ(run("+rr", target_mode_looking), prompt);
    EXPECT_EQ(screen_at_end, map);
    // Last: a run that stops inside the recall leaves its screen saved.
    EXPECT_EQ(run("+r", target_mode_looking), "You see a Tipsy lamplighter (unhurt)  [r,q,t,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(screen_at_end[1].substr(0, 10), "He weaves ") << "the recall is over the map";
}

TEST_F(TargetMode, ADirectionPastThePanelScrollsToFindAGridAndPutsThePanelBackWhenNoneIs) {
    // The door is off the panel to the right, and no other grid but the player's is interesting,
    // so "6" finds nothing on the panel and has to scroll to get there.
    set_grid_feature(10, 150, feat_closed_door);
    ASSERT_LT(panel_last_col, 150);
    EXPECT_EQ(run("6", target_mode_looking), "You see a closed door [q,p,o,+,-,<dir>, ESC]");
    EXPECT_GT(panel_first_col, 0);
    EXPECT_GE(panel_last_col, 150);
    // Nothing south however far it scrolls: back where it was, still on the player.
    panel_first_row = panel_first_col = 0;
    // The first search left the panel scrolled. The second has to start from a known corner, or
    // the zeros expected below would not show that the panel was put back.
    compute_panel_size();
    EXPECT_EQ(run("2", target_mode_looking), "You are on an open floor [q,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(panel_first_row, 0);
    EXPECT_EQ(panel_first_col, 0);
}

TEST_F(Targeting, TheSmallScreenPromptIsShortWithOrWithoutATarget) {
    small_screen_flag = 1;
    const std::string small = "Dir('5' target;'*' re-target;'.' closest; ESC)?";
    int direction = 0;
    for (bool with_target : {false, true}) {
        SCOPED_TRACE(with_target);
        if (with_target) choose_target_monster(monster_at(10, 12));
        row0_at_end.clear();
        // An empty script runs out at the first wait, so the hook reads the prompt before a key is
        // answered.
        keys("");
        screen.script_end_hook = [](headless_term* t) {
            row0_at_end = dump_row(headless_dump(t, false), 0);
            throw script_end{};
        };
        try {
            ask_aim_direction(&direction);
        } catch (const script_end&) {
        }
        EXPECT_EQ(row0_at_end.substr(0, small.size()), small);
    }
    small_screen_flag = 0;
}

}  // namespace
