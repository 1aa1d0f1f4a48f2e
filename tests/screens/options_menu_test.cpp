// The options screen: its rows and keys, the option pages, the window-flag grid, the factor
// and autosave editors, loading a preference file, and the option descriptions.
#include "screens/options_menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "data/startup.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/prefs.h"
#include "screen_fixture.h"
#include "interface/options.h"
#include "screens/pref_dumps.h"
#include "support/temp_folder.h"

namespace {

// Sets the autosave globals to zero before and after each test, since they are not part of the
// options record and one test's setting would otherwise reach the next.
class OptionsMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        init_option_menus();
        autosave_enabled = 0;
        autosave_frequency = 0;
    }
    void TearDown() override {
        autosave_enabled = 0;
        autosave_frequency = 0;
        ScreenTest::TearDown();
    }
    // Trims the padding on the right. On a blank row find_last_not_of gives npos, and adding 1
    // wraps it to 0, so the whole line is erased and the result is empty.
    static std::string row(const std::string& dump, int r) {
        std::string line = dump_row(dump, r);
        return line.erase(line.find_last_not_of(' ') + 1);
    }
};

TEST_F(OptionsMenu, TwentyRowsTheirKeysInEitherCaseAndTheButtonsOfTheMapPutBack) {
    // The hooks are plain function pointers, so their lambdas can't capture anything. A static set
    // is what they can reach, and it has to be cleared by hand.
    static std::set<std::string> labels;
    labels.clear();
    // Returns 1 for a new label and 0 for one already there, from the result of the insert.
    add_key_button_hook = [](const char* label, uint8_t) { return static_cast<int>(labels.insert(label).second); };
    // Buttons are added by label but removed by key, so this hook has to translate the key back
    // into its label.
    remove_key_button_hook = [](uint8_t key) {
        for (const char* label : {"Ret", "Spc", "Rpt", "Std", "Inv"})
            if (key == (std::string(label) == "Ret" ? '\r' : std::string(label) == "Spc" ? ' ' : std::string(label) == "Rpt" ? 'n' : std::string(label) == "Std" ? ',' : '|'))
                labels.erase(label);
        return 0;
    };
    // Two of the five labels, Rpt and Std, are left out at the start, which matters for the check
    // after the menu closes.
    for (const char* label : {"Ret", "Spc", "Inv"}) labels.insert(label);
    std::string dump = run_keys_through_term("", run_options_menu);
    EXPECT_EQ(row(dump, 0), "Options Menu");
    EXPECT_EQ(row(dump, 2), "    1) Interface options");
    EXPECT_EQ(row(dump, 8), "");
    EXPECT_EQ(row(dump, 9), "    W) Subwindow display settings");
    EXPECT_EQ(row(dump, 17), "    U) Dump options");
    EXPECT_EQ(row(dump, 21), "    C) Interact with colours (advanced)");
    // The empty key string ends the run with the menu still open, so the step that puts the
    // buttons back has not been reached.
    EXPECT_TRUE(labels.empty()) << "the map's buttons are off while it runs";

    // 'd' and 'D' open the delay editor; Escape leaves it, a second Escape the menu.
    run_keys_through_term("d4\eD6\e\e", run_options_menu);
    EXPECT_EQ(options->base_delay_factor, 6);
    // All five are present, including the two missing at the start: on leaving, the menu adds the
    // map's own set and does not restore what it found.
    for (const char* label : {"Ret", "Spc", "Rpt", "Std", "Inv"}) EXPECT_EQ(labels.count(label), 1u) << label;
    EXPECT_EQ(buttons_on_status_line, 1);
}

// Choosing '6' and leaving its page puts the cursor on screen row 7, as the first entry is on row
// 2. Row 8 is blank, so one step down lands on row 9, the 'W' entry.
TEST_F(OptionsMenu, BlankRowsAreNeverChosen) {
    // Down from row 5 skips the blank row to 'W'; Return opens the window grid there.
    std::string dump = run_keys_through_term("6\e" "\x8a\\r", run_options_menu);
    EXPECT_EQ(row(dump, 0), "Window flags (<dir> to move, 't' to toggle, or ESC)");
}

TEST_F(OptionsMenu, PageKeysSetToggleMoveAndWrap) {
    // 'n' clears and moves down; 't', Return and a tap on the cursor row toggle in place; a tap
    // elsewhere only moves; 'y' on the last row wraps to the first.
    options->option_values[opt_rogue_like_commands] = 1;
    // The first option is on screen row 2, so 'n' clears it and moves to row 3. There 't', Return
    // and the tap on row 3 toggle three times, which turns an option that began on off. The tap on
    // row 5 moves the cursor past row 4, and the last 't' acts there.
    run_keys_through_term("n" "t" "\\r" "\\{10,3}" "\\{10,5}" "t" "\e", [] { edit_option_page(0, "Interface options"); });
    EXPECT_FALSE(option_on(opt_rogue_like_commands));
    EXPECT_FALSE(option_on(opt_quick_messages)) << "toggled three times";
    EXPECT_TRUE(option_on(opt_floor_query_flag)) << "the tap on the cursor row moved nothing";
    EXPECT_TRUE(option_on(opt_carry_query_flag)) << "the tap moved there, 't' toggled";

    // Here 'b' jumps to the second and last row, 'y' sets it and wraps to the top, and 'n' then
    // clears the first row.
    run_keys_through_term("by" "n" "\e", [] { edit_option_page(4, "Birth options"); });
    EXPECT_TRUE(option_on(opt_birth_small_device));
    EXPECT_FALSE(option_on(opt_birth_preserve)) << "the wrap came back to row 0";
    std::string dump = run_keys_through_term("byn", [] { edit_option_page(4, "Birth options"); });
    EXPECT_EQ(row(dump, 2), "    a) Birth: No special feelings/artifacts preserved: no   (birth_preserve)");
}

TEST_F(OptionsMenu, AlwaysRepeatIsOneByteOnTwoPagesAndASmallScreenShowsNames) {
    run_keys_through_term("ft\e", [] { edit_option_page(0, "Interface options"); });
    std::string dump = run_keys_through_term("", [] { edit_option_page(2, "Game-play options"); });
    // Row 16 is the fifteenth option but carries the letter p and not o. Letters and positions do
    // not match all the way down, so read a key for a test from the screen instead of counting.
    EXPECT_EQ(row(dump, 16), "    p) Repeat obvious commands                      : no   (always_repeat)");
    small_screen_flag = 1;
    dump = run_keys_through_term("", [] { edit_option_page(2, "Game-play options"); });
    // The name is padded to 35 columns: 13 letters and 22 spaces.
    EXPECT_EQ(row(dump, 16), "    p) always_repeat" + std::string(22, ' ') + ": no");
}

TEST_F(OptionsMenu, LeavingACheatPageSetsScoreCopiesThatNothingClears) {
    // The copy is made when the page closes, so the Escape is needed for the score option to
    // change.
    run_keys_through_term("ey\e", [] { edit_option_page(5, "Cheat options"); });
    EXPECT_TRUE(option_on(opt_score_know));
    run_keys_through_term("en\e", [] { edit_option_page(5, "Cheat options"); });
    EXPECT_FALSE(option_on(opt_cheat_know));
    EXPECT_TRUE(option_on(opt_score_know));
    // A cheat that was never on leaves its score copy off, so the copying goes option by option.
    EXPECT_FALSE(option_on(opt_score_live));
}

TEST_F(OptionsMenu, QuestionMarkOpensTheOptionsEntryOfTheHelp) {
    // The help text is read from the source tree, so this test needs the library paths that the
    // others do without.
    build_lib_paths(CW_SOURCE_LIB "/");
    std::string dump = run_keys_through_term("k?", [] { edit_option_page(0, "Interface options"); });
    release_lib_paths();
    // The line break after the name ties the match to a line ending in it, as the entry's heading
    // does.
    EXPECT_NE(dump.find("use_metric\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("metric units"), std::string::npos) << dump;
}

TEST(OptionDescriptions, EveryOptionOnAPageHasAnAnchoredParagraph) {
    // If the file can't be opened the set stays empty, and the checks below fail for each option
    // instead of passing unnoticed.
    std::ifstream in(CW_SOURCE_LIB "/help/optdesc.txt");
    std::set<std::string> anchors;
    // The prefix is 7 characters and the closing bracket 1, so the name has the line's length less
    // 8. For "***** <use_metric>", 18 characters long, that takes 10 from position 7. The prefix
    // test comes first, so back() is never called on an empty line.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("***** <", 0) == 0 && line.back() == '>') anchors.insert(line.substr(7, line.size() - 8));
    for (const auto& page : option_pages) {
        for (uint8_t option : page) {
            // Pages have a fixed size and shorter ones are filled up with this value, which must
            // not be used as an index into the names.
            if (option == option_page_empty) continue;
            EXPECT_EQ(anchors.count(option_names[option]), 1u) << option_names[option];
        }
    }
}

TEST_F(OptionsMenu, WindowFlagGridRefusalsWrapsAndTaps) {
    std::string dump = run_keys_through_term("", [] { edit_window_flags(0, nullptr); });
    // The marks stand 5 columns apart starting at column 35, so window w is at 35 + 5w. The names
    // are wider than that, which is why they alternate between two rows.
    const std::string marks = ".    .    .    .    .    .    .    .";
    EXPECT_EQ(row(dump, 2), std::string(31, ' ') + "CryptWard  Term-2    Term-4    Term-6");
    EXPECT_EQ(row(dump, 3), std::string(37, ' ') + "Term-1    Term-3    Term-5    Term-7");
    EXPECT_EQ(row(dump, 5), "Display inven/equip" + std::string(16, ' ') + marks);
    EXPECT_EQ(row(dump, 9), "(Unused option)" + std::string(20, ' ') + marks);

    // Window 0 refuses; left wraps to window 7, up to flag 15; a key without a direction rings.
    run_keys_through_term("t48t" "x" "\e", [] { edit_window_flags(0, nullptr); });
    EXPECT_EQ(logged_bells(), (std::vector<std::string>{"Cannot set main window flags!", "Illegal command for window options!"}));
    EXPECT_EQ(options->window_flags[0], 0u);
    EXPECT_EQ(options->window_flags[7], 1u << 15);

    // A tap with button 0 moves, one with a button toggles; the main column and cells between
    // marks take nothing.
    run_keys_through_term("\\{40,6,0}5" "\\{45,7}" "\\{35,8}" "\\{42,9}8t" "\e", [] { edit_window_flags(0, nullptr); });
    // Flag f is on row 5 + f, so column 40 on row 6 is window 1, flag 1. The tap with button 0
    // just puts the cursor there, and '5' does the toggling.
    EXPECT_EQ(options->window_flags[1], 1u << 1);
    // The tap at column 45 on row 7 toggles flag 2 of window 2. The next two taps are ignored, so
    // '8' moves up from there to flag 1 and 't' sets it.
    EXPECT_EQ(options->window_flags[2], (1u << 2) | (1u << 1)) << "the cursor stayed on window 2, flag 2";
}

TEST_F(OptionsMenu, LeavingTheGridClearsOnlyTheTermsWhoseFlagsChanged) {
    term one{}, two{};
    term_create(&one, 20, 5, 16);
    term_create(&two, 20, 5, 16);
    // Draws a Z that survives unless the terminal is cleared. Drawing goes to the current
    // terminal, so the previous one is put back afterwards.
    auto mark = [](term* t) {
        term* previous = current_term;
        term_make_current(t);
        term_put_char_at(0, 0, 1, 'Z');
        term_make_current(previous);
    };
    auto marked = [](term* t) {
        term* previous = current_term;
        term_make_current(t);
        uint8_t colour = 0, character = 0;
        term_query_cell(0, 0, &colour, &character);
        term_make_current(previous);
        return character == 'Z';
    };
    // Window 1 toggled and toggled back, window 2 toggled once.
    run_keys_through_term("6tt6t\e", [&] {
        // The terminals join the table inside the run and leave it before they are released below,
        // so the table never points at a released one.
        term_table[1] = &one;
        term_table[2] = &two;
        mark(&one);
        mark(&two);
        edit_window_flags(0, nullptr);
        // Two toggles bring window 1 back to its old flags, so what counts is the difference on
        // leaving and not whether a key touched the window.
        EXPECT_TRUE(marked(&one));
        EXPECT_FALSE(marked(&two));
        term_table[1] = term_table[2] = nullptr;
    });
    term_release(&one);
    term_release(&two);
    EXPECT_EQ(options->window_flags[2], 1u);
}

// One editor run. The member pointer names the option that the editor changes, so a single loop
// can check editors that write to different fields.
struct factor_case {
    void (*editor)(int, const char*);
    const char* keys;
    int16_t start;
    int16_t option_record::*field;
    int16_t expected;
};

TEST_F(OptionsMenu, FactorEditorsTakeDigitsPlusAndMinusWithinTheirRanges) {
    const factor_case cases[] = {
        {set_base_delay_factor, "7\e", 1, &option_record::base_delay_factor, 7},
        {set_base_delay_factor, "9+\e", 1, &option_record::base_delay_factor, 9},
        {set_base_delay_factor, "x3\e", 1, &option_record::base_delay_factor, 3},
        {set_hitpoint_warning, "3-\e", 0, &option_record::hitpoint_warning, 2},
        {set_panel_change_factor, "7\e", 0, &option_record::panel_change_factor, 4},
        {set_panel_change_factor, "-\e", 0, &option_record::panel_change_factor, 0},
        {set_panel_change_factor, "2+\e", 0, &option_record::panel_change_factor, 3},
    };
    // The cases show that values stop at their limits instead of wrapping: 9 plus one stays 9, 0
    // minus one stays 0, and a panel change of 7 becomes 4. A key with no meaning, such as x,
    // leaves the editor open for the next digit.
    for (const factor_case& c : cases) {
        options->*c.field = c.start;
        run_keys_through_term(c.keys, [&] { c.editor(0, nullptr); });
        EXPECT_EQ(options->*c.field, c.expected) << c.keys;
    }
    // No Escape follows the digit, so the dump catches the editor with the new value on its status
    // row.
    std::string dump = run_keys_through_term("7", [] { set_panel_change_factor(0, nullptr); });
    EXPECT_EQ(row(dump, 20), "Command: Panel Change");
    EXPECT_EQ(row(dump, 22), "Current panel change: 4 (10 / 20)");
    dump = run_keys_through_term("3", [] { set_hitpoint_warning(0, nullptr); });
    EXPECT_EQ(row(dump, 22), "Current hitpoint warning: 30%");
}

TEST_F(OptionsMenu, AutosaveKeysAndTheFrequencyCycle) {
    // Starting from 0, nine presses of 'F' reach the largest step. A step added to the cycle would
    // change this count.
    run_keys_through_term("y" "FFFFFFFFF" "\e", [] { edit_autosave_options(0, nullptr); });
    EXPECT_EQ(autosave_enabled, 1);
    EXPECT_EQ(autosave_frequency, 25000);
    // The tenth 'F' goes from 25000 round to 0, '4' switches autosave off, and 'q' is the key that
    // rings.
    std::string dump = run_keys_through_term("F4" "q", [] { edit_autosave_options(0, nullptr); });
    EXPECT_EQ(autosave_frequency, 0);
    EXPECT_EQ(autosave_enabled, 0);
    EXPECT_EQ(row(dump, 2), "Timed autosave                                  : no   (autosave)");
    EXPECT_EQ(row(dump, 5), "Timed autosave frequency: every 0 turns");
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal command for Autosave options!"});
    autosave_frequency = 300;
    run_keys_through_term("F\r\e", [] { edit_autosave_options(0, nullptr); });
    // One 'F' from 300 gives 0 and not the next larger step.
    EXPECT_EQ(autosave_frequency, 0);
}

TEST_F(OptionsMenu, LoadingAUserPrefFileFromTheUserDataFolder) {
    temp_folder home;
    home.write("mine.prf", "Y:use_metric\n");
    // The refused line stands between two good ones, so the checks can tell what was applied
    // before it from what came after.
    home.write("broken.prf", "Y:show_piles\nX:no_such_option\nY:show_lists\n");
    use_user_data_folder(home.path().c_str());
    // Each load starts on a clear message line.
    auto load = [](const char* keys) {
        message_line_shown = 0;
        message_line_column = 0;
        return run_keys_through_term(keys, [] { cmd_load_pref_file(20); });
    };
    std::string dump = load("mine.prf\\r");
    EXPECT_EQ(row(dump, 0), "Loaded 'mine.prf'.");
    EXPECT_EQ(row(dump, 20), "Command: Load a user pref file");
    EXPECT_TRUE(option_on(opt_use_metric));
    EXPECT_EQ(row(load("none.prf\\r"), 0), "Failed to load 'none.prf'!");
    // The reader's refusal stops the file: nothing after the refused line applies.
    EXPECT_NE(load("broken.prf\\r   ").find("Failed to load 'broken.prf'!"), std::string::npos);
    // Lines ahead of the refused one keep their effect: a failed load is not rolled back.
    EXPECT_TRUE(option_on(opt_show_piles));
    EXPECT_FALSE(option_on(opt_show_lists));
    // Escape loads nothing and says nothing; the field offers the base name.
    std::snprintf(options->savefile_base_name, sizeof options->savefile_base_name, "mine");
    // The first load switched this option on, so it has to be cleared before the check can show
    // that Escape loads nothing.
    options->option_values[opt_use_metric] = 0;
    dump = load("\e");
    EXPECT_EQ(row(dump, 0), "");
    EXPECT_FALSE(option_on(opt_use_metric));
    // With no keys the prompt is still open, showing the base name with its extension added.
    EXPECT_EQ(row(load(""), 22), "File: mine.prf");
    // A name the path cannot hold opens nothing.
    use_user_data_folder(std::string(1000, 'd').c_str());
    EXPECT_EQ(row(load((std::string(30, 'n') + "\\r").c_str()), 0), "Failed to load '" + std::string(30, 'n') + "'!");
    // Drops the folder setting, so that later tests do not look for files in the overlong path.
    use_user_data_folder(nullptr);
}

}  // namespace
