// The macro and keymap editor: every row in both key sets, the shared action between them,
// the two dumps, and a full macro table.
#include "screens/macro_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/startup.h"
#include "foundation/errors.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/messages.h"
#include "interface/prefs.h"
#include "screen_fixture.h"
#include "interface/options.h"
#include "screens/options_menu.h"
#include "screens/pref_dumps.h"
#include "support/temp_folder.h"
#include "support/triggers.h"

namespace {

class MacroEditor : public ScreenTest {
protected:
    temp_folder home;
    void SetUp() override {
        ScreenTest::SetUp();
        init_option_menus();
        allocate_macro_table();
        pref_action_buffer[0] = 0;
        use_user_data_folder(home.path().c_str());
        std::snprintf(options->savefile_base_name, sizeof options->savefile_base_name, "Wren");
    }
    void TearDown() override {
        use_user_data_folder(nullptr);
        release_macro_table();
        release_trigger_table();
        pref_action_buffer[0] = 0;
        ScreenTest::TearDown();
    }
    // Runs the editor with the keys; the messages it logged, oldest first.
    static std::vector<std::string> run(const std::string& keys) {
        int before = count_logged_messages();
        run_keys_through_term(keys.c_str(), [] { cmd_interact_macros(0, nullptr); });
        std::vector<std::string> said;
        for (int age = count_logged_messages() - before - 1; age >= 0; age--) said.push_back(get_logged_message_text(age));
        return said;
    }
    static std::string dumped_block(const std::string& text, const std::string& title) {
        size_t from = text.find(std::string(dump_marker_prefix) + " begin " + title);
        size_t to = text.find(std::string(dump_marker_prefix) + " end " + title);
        return from == std::string::npos || to == std::string::npos ? "" : text.substr(from, to - from);
    }
};

TEST_F(MacroEditor, EveryRowActsOnTheKeySetChosenWhenItOpens) {
    for (int set : {0, 1}) {
        options->option_values[opt_rogue_like_commands] = static_cast<uint8_t>(set);
        // Each step ends at a -more- the space passes.
        std::vector<std::string> said = run(
            "4x" "ab\\r "      // create macro x -> ab
            "3x "             // query it: the shared action becomes ab
            "8K" "\\r "        // create keymap K, accepting the offered ab
            "7K "             // query it
            "9K " "9Q "       // remove it, and one that was never there
            "7K "             // query again
            "3y "             // a trigger without a macro
            "5x "             // remove the macro: x stands for itself
            "0zz\\r"           // a new shared action
            "\e");
        EXPECT_EQ(said, (std::vector<std::string>{"Added a macro.", "Found a macro.", "Added a keymap.", "Found a keymap.",
                                                  "Removed a keymap. <2x>", "Found no keymap.",
                                                  "Found no macro.", "Removed a macro."}))
            << set;
        EXPECT_STREQ(macro_actions[lookup_macro_pattern("x")], "x");
        EXPECT_STREQ(pref_action_buffer, "zz");
        EXPECT_EQ(keymap_actions[set]['K'], nullptr);
        // A created keymap lands in this set only.
        run("8J\\r \e");
        EXPECT_STREQ(keymap_actions[set]['J'], "zz");
        EXPECT_EQ(keymap_actions[1 - set]['J'], nullptr);
        define_keymap(set, 'J', nullptr);
    }
}

TEST_F(MacroEditor, TheScreenShowsItsRowsAndTheCurrentAction) {
    std::snprintf(pref_action_buffer, sizeof pref_action_buffer, "%s", "\x1b" "a");
    std::string dump = run_keys_through_term("", [] { cmd_interact_macros(0, nullptr); });
    EXPECT_EQ(dump_row(dump, 1).substr(0, 20), "Interact with macros");
    EXPECT_EQ(dump_row(dump, 3).substr(0, 26), "    1) Load a user pref fi");
    // Eleven rows from row 1 hold the title and nine rows; the tenth scrolls into view.
    EXPECT_EQ(dump_row(dump, 11).substr(0, 22), "    9) Remove a keymap");
    EXPECT_EQ(dump_row(dump, 12), "");
    EXPECT_EQ(dump_row(dump, 13).substr(0, 36), "Current action (if any) shown below:");
    EXPECT_EQ(dump_row(dump, 14).substr(0, 3), "\\ea");
}

TEST_F(MacroEditor, DumpsWriteTheirLinesWithNamedTriggersAndTheKeySet) {
    // No macros: nothing between the block's comments.
    run("2\\r \e");
    std::string text = home.read("Wren.prf");
    EXPECT_NE(text.find("\n\n#  Macros definitions\n\n\n\n\n# *Warning!*  The lines above"), std::string::npos) << text;

    define_test_triggers();
    define_macro("\x1f" "x3B\r", "hello");
    options->option_values[opt_rogue_like_commands] = 1;
    define_keymap(1, 'K', "V");
    define_keymap(0, 'Z', "W");
    run("2\\r " "6\\r \e");
    text = home.read("Wren.prf");
    EXPECT_NE(dumped_block(text, "Dump Macros").find("# Macro '0'\n\nA:hello\nP:\\[F1]\n\n\n"), std::string::npos) << text;
    std::string keymaps = dumped_block(text, "Dump Keymaps");
    EXPECT_NE(keymaps.find("A:V\nC:1:K\n\n"), std::string::npos) << keymaps;
    EXPECT_EQ(keymaps.find("C:0:"), std::string::npos);

    // The file loads back: the triggered macro and the keymap.
    release_macro_table();
    allocate_macro_table();
    EXPECT_EQ(load_pref_file("Wren.prf"), 0);
    EXPECT_STREQ(macro_actions[lookup_macro_pattern("\x1f" "x3B\r")], "hello");
    EXPECT_STREQ(keymap_actions[1]['K'], "V");
}

TEST_F(MacroEditor, AScriptedTriggerArrivesAsOneBurst) {
    define_test_triggers();
    run("4\\[F1]" "hi\\r \e");
    int found = lookup_macro_pattern("\x1f" "x3B\r");
    ASSERT_GE(found, 0);
    EXPECT_STREQ(macro_actions[found], "hi");
}

TEST_F(MacroEditor, AFullTableRefusesWithoutAddedAndThePlayGoesOn) {
    static std::vector<std::string> warnings;
    warnings.clear();
    auto saved = warning_hook;
    warning_hook = [](const char* text) { warnings.push_back(text); };
    for (int i = 0; i < macro_limit; i++) {
        char pattern[8];
        std::snprintf(pattern, sizeof pattern, "q%03d", i);
        define_macro(pattern, "a");
    }
    std::vector<std::string> said = run("4x" "ab\\r \e");
    warning_hook = saved;
    EXPECT_EQ(warnings, std::vector<std::string>{"Too many macros!"});
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_LT(lookup_macro_pattern("x"), 0);
}

}  // namespace
