// The target, the closest monsters and the aiming prompt.
#include "effects/targeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "foundation/term.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/sight.h"
#include "projection_fixture.h"
#include "frontend/key_script.h"
#include "support/headless.h"

namespace {

class Targeting : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        repeat_buffer = {};
        player->command_heading = 0;
    }
    void TearDown() override {
        repeat_buffer = {};
        player->command_heading = 0;
        player->timer_confusion = 0;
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
        screen.script_end_hook = [](headless_term*) { throw script_end{}; };
    }
    struct script_end {};
    static std::string tap_grid(int row, int column) {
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
    cave_monster_index[layer_index(2, 9)] = 0;
    monster_list[m].row = 3;
    cave_monster_index[layer_index(3, 9)] = static_cast<int16_t>(m);
    EXPECT_TRUE(is_target_valid());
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
    const struct {
        int row, column;
        bool set;
    } cases[] = {{1, 1, true}, {64, 196, true}, {0, 5, false}, {65, 5, false}, {5, 0, false}, {5, 197, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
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
    EXPECT_EQ(take_bells(), std::vector<std::string>{"Illegal aim direction! <4x>"});
    // "." with nobody about.
    keys(".\\e");
    EXPECT_FALSE(ask_aim_direction(&direction));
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
    for (int i = 0; i < 80; i++) {
        repeat_buffer = {};
        player->command_heading = 0;
        int direction = 0;
        keys("6");
        ASSERT_TRUE(ask_aim_direction(&direction));
        EXPECT_EQ(player->command_heading, 6);
        EXPECT_EQ(repeat_buffer.values[0], 6);
        changed += direction != 6;
    }
    // One in eight lands on the chosen one; the message comes only on a change.
    EXPECT_NEAR(changed, 70, 10);
    const auto messages = take_messages();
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
