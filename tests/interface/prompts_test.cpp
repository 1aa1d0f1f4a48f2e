/*
 * Feeds scripted keys to the one-line prompts and checks the answer, the dumped screen and the
 * globals left behind. A script that runs out cuts the prompt off while it waits, so its text and
 * buttons are still there to inspect; a script that answers shows what is put back. After a
 * cut-off run, tests that look at the buttons again may have to clear them first. Bells gather in
 * the message log over a whole test, so the expected lists cover all runs up to that point.
 */
#include "interface/command_repeat.h"
#include "interface/prompts.h"

#include <cstring>
#include <functional>
#include <string>

#include "interface/command_input.h"
#include "interface/key_buttons.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "prompt_fixture.h"

namespace {

class PromptTest : public PromptFixture {
protected:
    // The base SetUp resets the option record, so the option is set after it. With quick messages
    // on, keys that are refused here would count as a no.
    void SetUp() override {
        PromptFixture::SetUp();
        options->option_values[opt_quick_messages] = 0;
    }
};

// Runs the code with one key button already shown.
std::string run_with_button(const char* script, const char* label, uint8_t key,
                            const std::function<void()>& code) {
    // The button is added inside the run, just before the prompt opens, so the prompt finds it and
    // has something to put back.
    return run_script(script, [&] {
        add_key_button(label, key);
        code();
    });
}

struct quantity_case {
    const char* keys;
    int maximum;
    int default_value;
    int expected;
};

// Scripts spell Enter, escape and backspace as \r, \e and \b, with the backslash doubled in the
// source. With maximum 5 and default 5, + steps to 6 and wraps to 0, and - from there goes below 0
// and wraps back to 5.
TEST_F(PromptTest, QuantityKeysStepClampAndEnd) {
    const quantity_case cases[] = {
        {"+\\r", 5, 5, 0},      // past the maximum wraps to 0
        {"+-\\r", 5, 5, 5},     // below 0 wraps to the maximum
        {"*", 5, 5, 5},
        {"\\r", 5, 5, 5},       // Enter first keeps the default
        {"250\\r", 300, 1, 250},
        {"7\\r", 300, 4, 7},    // the first digit replaces the default
        {"12\\b\\r", 300, 1, 1},
        {"\\e", 5, 3, 0},
        {"1234567\\r", 999999, 1, 12345},  // five digits at most
        {"x+\\r", 9, 2, 3},     // a refused key changes nothing
        {":\\r", 9, 2, 2},      // ':' shares the digit class but is no digit
    };
    for (const quantity_case& c : cases) {
        // No case expects -1, so a prompt that never returned would show.
        int result = -1;
        run_script(c.keys, [&] { result = ask_quantity_value(nullptr, c.maximum, c.default_value); });
        EXPECT_EQ(result, c.expected) << c.keys;
    }
    // The x and the ':' each ring once, and equal messages in a row are counted on one line. The
    // two digits beyond the fifth add no such bell.
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal edit key! <2x>"});
}

TEST_F(PromptTest, QuantityPromptShowsDefaultInYellowAndItsButtons) {
    // A null prompt makes the function build its own text with the range in it.
    std::string dump = run_script("", [] { ask_quantity_value(nullptr, 12, 3); }, true);
    EXPECT_EQ(dump_row(dump, 0, true), "Quantity (0-12, +=incr, -=decr, *=all): 3");
    // The last cell is the number: yellow while it is the untouched default, white once a key has
    // replaced it.
    EXPECT_EQ(dump_row_colours(dump, 0).back(), 'y');
    // The prompt is still waiting, so its own five buttons are shown.
    ASSERT_EQ(key_buttons.count, 5);
    EXPECT_STREQ(key_buttons.buttons[0].label, "ESC");
    EXPECT_EQ(key_buttons.buttons[4].key, '*');

    dump = run_script("4", [] { ask_quantity_value("How many? ", 12, 3); }, true);
    EXPECT_EQ(dump_row(dump, 0, true), "How many? 4");
    EXPECT_EQ(dump_row_colours(dump, 0).back(), 'w');
}

TEST_F(PromptTest, QuantityPromptPutsBackTheButtonsItFound) {
    run_with_button("\\r", "Rest", 'R', [] { ask_quantity_value(nullptr, 5, 1); });
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Rest");

    // Inside a full-screen display that saved the buttons, the prompt keeps what it finds.
    key_buttons = {};
    std::string inner;
    run_with_button("\\r", "Rest", 'R', [&] {
        // Rest now sits in the backup while Inv is shown. If the prompt saved its buttons over
        // that backup, the restore below would bring back Inv.
        save_key_buttons();
        remove_all_key_buttons();
        add_key_button("Inv", 'i');
        ask_quantity_value(nullptr, 5, 1);
        // Read before the restore, which replaces the buttons. The count is checked first so that
        // an empty set is not read.
        inner = key_buttons.count == 1 ? key_buttons.buttons[0].label : "?";
        restore_key_buttons();
    });
    EXPECT_EQ(inner, "Inv");
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Rest");
}

TEST_F(PromptTest, AskQuantityTakesTheArgumentRepeatValueOrAnswer) {
    int result = -1;
    // An argument of 7 answers without a key and is cut to the maximum of 3. It is then used up,
    // and the cut value is the one recorded.
    player->command_argument = 7;
    run_script("", [&] { result = ask_quantity(nullptr, 3); });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(player->command_argument, 0);
    int32_t recorded = 0;
    // Goes back to the start so that the value just recorded is the next one read.
    repeat_buffer.position = 0;
    ASSERT_TRUE(pull_repeat_value(&recorded));
    EXPECT_EQ(recorded, 3);

    repeat_buffer = {};
    // With a maximum of 1 there is nothing to ask, so the empty script is no obstacle.
    run_script("", [&] { result = ask_quantity(nullptr, 1); });
    EXPECT_EQ(result, 1);

    repeat_buffer = {};
    run_script("\\e", [&] { result = ask_quantity(nullptr, 9); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(repeat_buffer.length, 0);  // nothing is recorded for no quantity

    // A recorded value is used without asking, and cut to the maximum.
    repeat_buffer = {};
    push_repeat_value(8);
    // The push leaves the position behind the value, so without this the prompt would find nothing
    // to repeat.
    repeat_buffer.position = 0;
    run_script("", [&] { result = ask_quantity(nullptr, 6); });
    EXPECT_EQ(result, 6);
}

// The size includes the closing zero, so 5 leaves room for four letters. The expected text is
// checked after an escape too, when the field keeps what was typed.
struct text_case {
    const char* keys;
    const char* initial;
    int size;
    const char* expected;
    bool accepted;
};

// In these scripts 0x8b is left and 0x8c right. As a first key, left goes to the start: on ac,
// left then right puts the cursor behind the a, and b makes abc. That literal is split before the
// b because the hex escape would take it as another digit.
TEST_F(PromptTest, TextFieldEditsWithinItsSize) {
    const text_case cases[] = {
        {"x\\r", "abc", 20, "x", true},          // the first key replaces the default
        {"\\r", "abc", 20, "abc", true},
        {"\\bq\\r", "abc", 20, "q", true},        // backspace first clears it all
        {"\x8c\\bz\\r", "abc", 20, "abz", true},  // right first: the end
        {"\x8b\x8c" "b\\r", "ac", 20, "abc", true},
        {"\x8b\\b\\r", "abc", 20, "abc", true},   // backspace at the start does nothing
        {"abcdefgh\\r", "", 5, "abcd", true},    // never reaches the field's size
        {"\x8c" "xyz\\r", "abcdefgh", 5, "abcd", true},  // a long default is cut
        {"q\\e", "abc", 20, "q", false},
        {"\x01\\r", "abc", 20, "abc", true},     // refused key, then Enter keeps it
    };
    for (const text_case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.initial);
        // Starts as the opposite of the expected answer, so a call that never returns fails the
        // check.
        bool accepted = !c.accepted;
        run_script(c.keys, [&] { accepted = edit_text_field(buffer, c.size, nullptr); });
        EXPECT_STREQ(buffer, c.expected) << c.keys;
        EXPECT_EQ(accepted, c.accepted) << c.keys;
    }
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal edit key!"});
}

TEST_F(PromptTest, TextFieldStopsAtColumnEighty) {
    char buffer[40] = "";
    std::string dump = run_script("abcdefgh\\r", [&] {
        // Five columns remain, and the last is kept free: abcd fill 75 to 78 and efgh are dropped,
        // although the buffer has room for 39 letters.
        term_move_cursor(75, 3);
        edit_text_field(buffer, sizeof buffer, nullptr);
    });
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(dump_row(dump, 3), std::string(75, ' ') + "abcd");
}

TEST_F(PromptTest, AskTextShowsPromptAndTranslatesNames) {
    char buffer[32] = "old";
    std::string seen;
    bool accepted = false;
    // Before Enter the row shows the name as typed; in the accepted text it is the single byte
    // 0xE9.
    std::string dump = run_script("caf[eacute]", [&] { ask_text("Inscription: ", buffer, 32); }, true);
    EXPECT_EQ(dump_row(dump, 0, true), "Inscription: caf[eacute]");
    run_script("caf[eacute]\\r", [&] { accepted = ask_text("Inscription: ", buffer, 32); });
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(buffer, "caf\xE9");
}

TEST_F(PromptTest, CharacterNameTakesTypedOrRandomName) {
    // Static, so that a lambda without captures can count in it. It is set to 0 apart, as a static
    // keeps its value if the test is repeated.
    static int savefile_named = 0;
    savefile_named = 0;
    player_link.name_savefile = [] { savefile_named++; };
    // Stands in for the name generator: checks the arguments, writes a fixed name in small letters
    // and returns its length.
    player_link.invent_random_name = [](int kind, int shortest, int longest, char* out, int size) {
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(shortest, 4);
        EXPECT_EQ(longest, 8);
        std::snprintf(out, static_cast<size_t>(size), "zorbo");
        return 5;
    };
    std::strcpy(options->character_name, "Old");

    std::string dump = run_with_button("", "Rest", 'R', [] { ask_character_name(); });
    EXPECT_EQ(dump_row(dump, 0), "Enter a name for your character (* for a random name): Old");
    ASSERT_EQ(key_buttons.count, 3);
    EXPECT_STREQ(key_buttons.buttons[1].label, "Enter");

    bool accepted = false;
    // The cut-off run left its buttons on show and Rest in the backup, so both are emptied.
    key_buttons = key_buttons_backup = {};
    run_with_button("Bob\\r", "Rest", 'R', [&] { accepted = ask_character_name(); });
    EXPECT_TRUE(accepted);
    EXPECT_STREQ(options->character_name, "Bob");
    EXPECT_EQ(savefile_named, 1);
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Rest");

    run_script("*\\r", [&] { accepted = ask_character_name(); });
    // The prompt makes the first letter of the invented name a capital.
    EXPECT_STREQ(options->character_name, "Zorbo");

    run_script("Al\\e", [&] { accepted = ask_character_name(); });
    EXPECT_FALSE(accepted);
    EXPECT_STREQ(options->character_name, "Zorbo");
    // Bob and Zorbo each named the savefile once; the escaped edit did not.
    EXPECT_EQ(savefile_named, 2);

    small_screen_flag = 1;
    dump = run_script("", [] { ask_character_name(); });
    EXPECT_EQ(dump_row(dump, 0), "Enter a character name (* for random): Zorbo");
}

struct yes_no_case {
    const char* keys;
    bool quick;
    uint8_t feature;  // under the player; 64-72 are store entrances
    bool expected;
};

// Enter means yes on features 64 to 72, even with quick messages off. On 63 and 73, just outside,
// it is an ordinary wrong key: a no with quick messages on, otherwise a bell and another wait, as
// in the last case.
TEST_F(PromptTest, YesNoAnswers) {
    const yes_no_case cases[] = {
        {"y", false, 1, true},      {"Y", false, 1, true},      {"n", false, 1, false},
        {"\\e", false, 1, false},   {"qy", false, 1, true},     {"q", true, 1, false},
        {"\\r", false, 64, true},   {"\\r", false, 72, true},   {"\\r", true, 63, false},
        {"\\r", true, 73, false},   {"\\ry", false, 1, true},
    };
    // The feature layer must exist before the loop writes the cell under the player.
    allocate_level_layers();
    player->grid_row = 3;
    player->grid_column = 7;
    for (const yes_no_case& c : cases) {
        options->option_values[opt_quick_messages] = c.quick;
        // Cells lie row by row, so row 3, column 7 is three widths plus 7.
        cave_feature[3 * level_width + 7] = c.feature;
        bool answer = !c.expected;
        run_script(c.keys, [&] { answer = ask_yes_no("Really?"); });
        EXPECT_EQ(answer, c.expected) << c.keys << " on " << int{c.feature};
    }
    // A player off the level stands on no entrance.
    player->grid_row = -1;
    // Quick messages turn a plain Enter into a no, so false shows that no entrance was seen. Row
    // -1 would put the lookup before the start of the layer.
    options->option_values[opt_quick_messages] = 1;
    bool off_level = true;
    run_script("\\r", [&] { off_level = ask_yes_no("Really?"); });
    EXPECT_FALSE(off_level);
    release_level_layers();
    // The q of the fifth case and the Enter of the last one rang; with quick messages on, wrong
    // keys ring no bell.
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal response to a 'yes/no' question! <2x>"});

    // A key event without a key is no answer either.
    options->option_values[opt_quick_messages] = 0;
    bool answer = false;
    run_script("y", [&] {
        // The zeroed event carries key 0. It is put back ahead of the scripted y, so the prompt
        // meets it first, rings a third time and then takes the y.
        term_event nothing{};
        nothing.kind = event_key;
        term_unread_event(&nothing);
        answer = ask_yes_no("Really?");
    });
    EXPECT_TRUE(answer);
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal response to a 'yes/no' question! <3x>"});
}

TEST_F(PromptTest, YesNoShowsPromptAndKeepsTheRepeatButton) {
    std::string dump =
        run_with_button("", "Rpt", 'n', [] { ask_yes_no(std::string(90, 'q').c_str()); });
    // The question is cut to 70 characters so that the six of the suffix still fit on the row.
    EXPECT_EQ(dump_row(dump, 0), std::string(70, 'q') + " [y/n]");
    ASSERT_EQ(key_buttons.count, 2);
    EXPECT_STREQ(key_buttons.buttons[0].label, "y");

    key_buttons = key_buttons_backup = {};
    // The button found uses n, as the prompt's own does. Removing n by its key would lose it, so
    // its label has to come back as well.
    run_with_button("n", "Rpt", 'n', [] { ask_yes_no("Sure?"); });
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Rpt");
    EXPECT_EQ(key_buttons.buttons[0].key, 'n');
}

// The answers are 1 for yes, 2 for the third key in either case, and 0 for no or escape. ^k in a
// script is the control key 11.
TEST_F(PromptTest, ThreeWayQuestion) {
    struct {
        const char* keys;
        uint8_t third;
        int expected;
    } cases[] = {
        {"y", 'a', 1}, {"a", 'a', 2}, {"A", 'a', 2}, {"n", 'a', 0}, {"\\e", 'a', 0},
        {"xa", 'a', 2}, {"^k", 11, 2},
    };
    for (const auto& c : cases) {
        int answer = -1;
        run_script(c.keys, [&] { answer = ask_yes_no_other("Keep it?", c.third); });
        EXPECT_EQ(answer, c.expected) << c.keys;
    }
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal response to question!"});
    EXPECT_EQ(key_buttons.count, 0);

    std::string dump = run_script("", [] { ask_yes_no_other("Keep it?", 'a'); });
    EXPECT_EQ(dump_row(dump, 0), "Keep it? [y/n/a]");
    ASSERT_EQ(key_buttons.count, 3);
    EXPECT_STREQ(key_buttons.buttons[2].label, "a");
    key_buttons = {};
    dump = run_script("", [] { ask_yes_no_other("Keep it?", 11); });
    // 11 + 64 = 75, the letter K, which is how a control key appears in both the text and the
    // button.
    EXPECT_EQ(dump_row(dump, 0), "Keep it? [y/n/^K]");
    EXPECT_STREQ(key_buttons.buttons[2].label, "^K");

    options->option_values[opt_quick_messages] = 1;
    int answer = -1;
    // With quick messages on, x is taken as a no instead of being refused.
    run_script("x", [&] { answer = ask_yes_no_other("Keep it?", 'a'); });
    EXPECT_EQ(answer, 0);
}

TEST_F(PromptTest, AskKeyAndPause) {
    uint8_t key = 0;
    bool result = false;
    // The script is empty, so the prompt is still up; the dumped row drops the blank at its end.
    // Once a key is given, the row is cleared.
    std::string dump = run_script("", [&] { ask_key("Command: ", &key); });
    EXPECT_EQ(dump_row(dump, 0), "Command:");
    dump = run_script("k", [&] { result = ask_key("Command: ", &key); });
    EXPECT_TRUE(result);
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(dump_row(dump, 0), "");
    run_script("\\e", [&] { result = ask_key("Command: ", &key); });
    EXPECT_FALSE(result);
    // A backquote is treated like escape and gives false.
    run_script("`", [&] { result = ask_key("Command: ", &key); });
    EXPECT_FALSE(result);

    dump = run_script("", [] { pause_at_row(5); });
    EXPECT_EQ(dump_row(dump, 5), std::string(23, ' ') + "[Press any key to continue]");
    small_screen_flag = 1;
    dump = run_script("", [] { pause_at_row(5); });
    EXPECT_EQ(dump_row(dump, 5), std::string(10, ' ') + "[Press any key to continue]");
    // The key clears the whole row, including the text that stood there before the pause.
    dump = run_script("x", [] {
        term_put_text_at(0, 5, -1, 1, "old text");
        pause_at_row(5);
    });
    EXPECT_EQ(dump_row(dump, 5), "");
}

}  // namespace
