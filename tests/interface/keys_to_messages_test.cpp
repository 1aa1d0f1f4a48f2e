#include <gtest/gtest.h>

#include <string>

#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_text.h"
#include "support/triggers.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/options.h"
#include "support/headless.h"

namespace {

// Names every key read on the message line until Escape.
void report_keys() {
    for (;;) {
        uint8_t key = read_input_char();
        if (key == key_escape) return;
        show_message_formatted("You press '%c'.", key);
    }
}

TEST(KeysToMessages, AScriptedSpecialKeyRunsItsMacroOntoTheMessageLine) {
    reset_option_record();
    options->option_values[opt_quick_messages] = 0;
    allocate_message_log();
    allocate_macro_table();
    character_ready = 1;
    define_test_triggers();
    char pattern[32];
    decode_key_text(pattern, sizeof pattern, "\\[F1]");
    define_macro(pattern, "ab");

    // Each press of the special key gives two messages; the unnamed key is swallowed, and
    // the fifth message passes column 72, so "-more-" takes the space.
    std::string first = run_keys_through_term("\\[F1]\\[F1]", report_keys, {80, 4, false});
    EXPECT_EQ(first, "You press 'a'. You press 'b'. You press 'a'. You press 'b'.\n\n\n\n");
    message_line_shown = 0;  // a fresh screen
    message_line_column = 0;
    std::string dump = run_keys_through_term("\\[F1]\\[F1]c \\[F9]d`", report_keys, {80, 4, false});
    EXPECT_EQ(dump, "You press 'c'. You press 'd'.\n\n\n\n");
    EXPECT_EQ(count_logged_messages(), 4 + 6);
    EXPECT_STREQ(get_logged_message_text(0), "You press 'd'.");

    release_trigger_table();
    release_macro_table();
    release_message_log();
    character_ready = 0;
    message_line_shown = 0;
    message_line_column = 0;
}

}  // namespace
