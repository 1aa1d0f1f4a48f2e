// The command bar's labels follow the key buttons through the front end's hooks, and the
// hooks refuse what the default ones refuse, with the bell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/command_bar.h"
#include "interface/game_link.h"
#include "interface/key_buttons.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "support/headless.h"

namespace {

class CommandBar : public HeadlessTermTest {
protected:
    void SetUp() override {
        HeadlessTermTest::SetUp();
        key_buttons = key_button_table{};
        buttons_on_status_line = 0;
        bottom_row_buttons_left = 0;
        install_command_bar_hooks();
        // The bell's texts are logged while a character is in play.
        allocate_message_log();
        character_ready = 1;
        player->character_dead = 0;
    }
    void TearDown() override {
        key_buttons = key_button_table{};
        add_key_button_hook = add_bottom_row_button;
        remove_key_button_hook = remove_bottom_row_button;
        command_bar_number_mode = 0;
        relabel_command_bar();
        character_ready = 0;
        release_message_log();
        HeadlessTermTest::TearDown();
    }
    static std::vector<std::string> labels(int count) {
        std::vector<std::string> texts;
        for (int n = 1; n <= count; n++) texts.emplace_back(command_bar_labels[n]);
        return texts;
    }
};

using strings = std::vector<std::string>;

TEST_F(CommandBar, LabelsFollowAddsAndRemoves) {
    EXPECT_EQ(add_key_button("Rest", 'R'), 6);
    EXPECT_EQ(add_key_button("Inv", '|'), 5);
    EXPECT_EQ(add_key_button("ESC", 27), 5);
    EXPECT_EQ(labels(4), (strings{"Rest", "Inv", "ESC", ""}));
    EXPECT_EQ(std::string(command_bar_labels[0]), "#");
    // The first removed: the other two move left by its width and take its place on the bar.
    const int inv_right = key_buttons.buttons[1].right_offset;
    command_bar_dirty = 0;
    EXPECT_EQ(remove_key_button('R'), 6);
    EXPECT_EQ(key_buttons.buttons[0].right_offset, inv_right - 6);
    EXPECT_EQ(labels(3), (strings{"Inv", "ESC", ""}));
    EXPECT_TRUE(command_bar_dirty);
    // A key without a button, and a key already shown, change nothing.
    command_bar_dirty = 0;
    EXPECT_EQ(remove_key_button('x'), 0);
    EXPECT_EQ(add_key_button("Again", '|'), 0);
    EXPECT_FALSE(command_bar_dirty);
    EXPECT_EQ(logged_bells(), strings{});
}

TEST_F(CommandBar, ATooLongLabelRingsTheBellAndAFullRowRefuses) {
    EXPECT_EQ(add_key_button("Abcdefg", 'a'), 0);
    EXPECT_EQ(logged_bells(), strings{"Label too long - button abandoned!"});
    EXPECT_EQ(add_key_button("Abcdef", 'b'), 8);
    // 78 columns hold nine buttons of eight.
    for (uint8_t key = 'c'; key < 'k'; key++) EXPECT_EQ(add_key_button("Abcdef", key), 8) << key;
    EXPECT_EQ(add_key_button("Abcdef", 'z'), 0);
    EXPECT_EQ(logged_bells(), strings{"Label too long - button abandoned!"}) << "no room is refused quietly";
    EXPECT_EQ(key_buttons.count, 9);
    EXPECT_EQ(labels(10).back(), "");
}

TEST_F(CommandBar, NumberModeShowsTheButtonNumbers) {
    add_key_button("Rest", 'R');
    toggle_command_bar_numbers();
    EXPECT_EQ(labels(3), (strings{"1", "2", "3"}));
    EXPECT_EQ(std::string(command_bar_labels[18]), "18");
    add_key_button("Inv", '|');
    EXPECT_EQ(std::string(command_bar_labels[2]), "2");
    toggle_command_bar_numbers();
    EXPECT_EQ(labels(3), (strings{"Rest", "Inv", ""}));
}

}  // namespace
