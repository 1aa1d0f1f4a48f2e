// The screen commands: the dump viewer's keys, renaming and writing; the message recall's
// paging, search, highlight and shift; the last message; one preference line.
#include "screens/screen_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dump_fixture.h"
#include "foundation/colour.h"
#include "foundation/text.h"
#include "interface/key_buttons.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// Only trailing blanks go, so a text that starts in the wrong column still fails a comparison. A
// row of nothing but blanks becomes the empty string.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Runs one screen command against a key script and keeps what it left behind: run() gives the
// screen, while returned and bells tell how the command ended. Both are overwritten by the next
// run, so a test has to check them before it runs anything else.
class ScreenCommands : public DumpTest {
protected:
    // Runs the command with the keys; the screen when it returned or waited after the last key.
    std::string run(const std::string& keys, void (*command)(), int height = 24, bool colours = false) {
        // Tests call run() several times, so the results of the run before must not show through
        // when this command never comes back.
        returned = false;
        bells = 0;
        headless_run_options run_options;
        run_options.height = height;
        run_options.with_colours = colours;
        return run_keys_through_term(
            keys.c_str(),
            [&] {
                // When the keys run out while the command still waits for one, the two lines after
                // this call are not reached. returned then stays false and bells stays 0, whatever
                // was rung, so a test that counts bells must end its keys with enough Escapes to
                // leave the command.
                command();
                returned = true;
                bells = static_cast<headless_term*>(term_table[0]->owner)->bells;
            },
            run_options);
    }
    bool returned = false;
    int bells = 0;
};

// ---- The dump viewer ---------------------------------------------------------------------------

TEST_F(ScreenCommands, TheViewerScrollsByItsKeys) {
    const int n = build_dump();  // 85 lines
    ASSERT_EQ(n, 85);
    const std::string space_to_end = std::string(6, ' ');
    // A blank moves down 22 lines, so a third one would reach 66 and is held at 63. '-' goes back
    // half as far: two blanks and a '-' give 44 - 11 = 33. Forty steps to the right stop at a
    // shift of 32.
    const struct {
        std::string keys;
        int top, shift;
    } cases[] = {
        {"", 0, 0},
        {" ", 22, 0},
        {"  ", 44, 0},
        {"   ", 63, 0},  // stops at N - H + 2
        {space_to_end, 63, 0},
        {"-", 0, 0},
        {"  -", 33, 0},
        {"\\x8A\\x8A", 2, 0},
        {"\\{5,5}", 1, 0},  // a tap moves down one
        {"   \\x8A", 63, 0},  // the last line already shown
        {"\\x8A\\x8D\\x8D", 0, 0},
        {"\\x8C\\x8C\\x8C", 0, 3},
        {[] {
             std::string keys;
             for (int i = 0; i < 40; i++) keys += "\\x8C";
             return keys;
         }(),
         0, 32},  // at most 32
        {"\\x8C\\x8B\\x8B", 0, 0},
    };
    for (const auto& c : cases) {
        // Each case is a run of its own and starts at top 0 and shift 0. No case ends in Escape,
        // so the viewer is still waiting when its screen is taken.
        const std::string screen = run(c.keys, cmd_character_description);
        EXPECT_FALSE(returned) << c.keys;
        for (int row = 0; row < 23; row++) {
            // Dark dots read as blanks.
            std::string line = c.top + row < n ? line_text(c.top + row) : "";
            const std::string colours = c.top + row < n ? line_colours(c.top + row) : "";
            for (size_t i = 0; i < line.size(); i++)
                if (colours[i] == 'd') line[i] = ' ';
            // substr throws when its start lies past the end, so a line shorter than the shift is
            // taken as empty first.
            const std::string want = line.size() > static_cast<size_t>(c.shift) ? line.substr(c.shift) : "";
            ASSERT_EQ(trimmed(dump_row(screen, row)), trimmed(want)) << c.keys << " row " << row;
        }
        // The prompt row takes no part in scrolling or shifting, so it reads the same in all
        // cases.
        EXPECT_EQ(dump_row(screen, 23).substr(0, 46), "['c' change name, 'f' to file, scroll, or ESC]") << c.keys;
    }
}

// The first run only adds a button and returns, which gives the screen to compare with. The second
// adds the same button before the viewer starts, so the viewer has to put back the caller's button
// and screen instead of merely clearing its own. 'x' and 'q' ring once each, and Escape ends the
// run.
TEST_F(ScreenCommands, OtherKeysRingAndEscapeLeavesWithTheScreenAndButtonsBack) {
    const std::string before = run("", [] { add_key_button("Old", 'o'); });
    const std::string after = run("xq\\e", [] {
        add_key_button("Old", 'o');
        cmd_character_description();
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(bells, 2);
    EXPECT_EQ(after, before);
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Old");
    EXPECT_EQ(bottom_row_buttons_left, 0);
}

TEST_F(ScreenCommands, RenamingShowsTheNewNameAtOnce) {
    // The backspaces leave nothing of the old name, since the stored name is exactly "Zed". There
    // is no Escape, so the row checked below is the one the waiting viewer drew after the
    // renaming.
    const std::string screen = run("c\\b\\b\\b\\bZed\\r", cmd_character_description);
    EXPECT_EQ(dump_row(screen, 2).substr(0, 14), " Name    : Zed");
    EXPECT_STREQ(options->character_name, "Zed");
}

TEST_F(ScreenCommands, TheFileKeyProposesTheBaseNameAndWritesTheDump) {
    copy_bounded(options->savefile_base_name, "Hero", sizeof options->savefile_base_name);
    // With no key after 'f' the run stops in the file name prompt, and row 0 shows the proposal:
    // the base name with ".txt" added.
    std::string screen = run("f", cmd_character_description);
    EXPECT_EQ(trimmed(dump_row(screen, 0)), "File name: Hero.txt");
    // Return accepts the proposed name as it stands, and the Escapes after it let the command come
    // back.
    run("f\\r\\e\\e", cmd_character_description);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(fs::exists(lib->home + "/Hero.txt"));
    EXPECT_EQ(read_file(lib->home + "/Hero.txt").substr(0, 36), "  [Cryptward 1.1.0u Character Dump]\n");
    // Cancelled, emptied or led by a blank: nothing is written.
    fs::remove(lib->home + "/Hero.txt");
    // The proposal "Hero.txt" has eight characters, so eight backspaces empty it. The second
    // script then enters nothing, and the third a name that starts with a blank.
    for (const char* keys : {"f\\e\\e", "f\\b\\b\\b\\b\\b\\b\\b\\b\\r\\e", "f\\b\\b\\b\\b\\b\\b\\b\\b x\\r\\e"}) {
        run(keys, cmd_character_description);
        EXPECT_TRUE(returned) << keys;
        EXPECT_FALSE(fs::exists(lib->home + "/Hero.txt")) << keys;
        EXPECT_FALSE(fs::exists(lib->home + "/ x")) << keys;
    }
}

// ---- The message recall ------------------------------------------------------------------------

class MessageRecall : public ScreenCommands {
protected:
    // The newest message carries the highest number: after 30 calls "Message 29" is at recall
    // position 0 and "Message 0" at position 29.
    void log_numbered(int count) {
        for (int i = 0; i < count; i++) log_message(("Message " + std::to_string(i)).c_str(), message_type_generic);
    }
    // The keys go in without an Escape, so the heading is read while the recall still waits. This
    // call also resets returned and bells.
    std::string heading(const std::string& keys, int height = 24) {
        return trimmed(dump_row(run(keys, cmd_show_previous_messages, height), 0));
    }
};

TEST_F(MessageRecall, PagingKeysAndTheirBells) {
    log_numbered(30);
    // A page is 20 messages on 24 rows. 'p' moves from 0 to 20, and a second one would reach 40 of
    // 30, so it rings and stays. '+' and '-' move by 10, '8', Return and newline by one older, '2'
    // by one newer. '6' and '4' shift by 40 columns, half the width, and '4' at offset 0 stays
    // there without a bell.
    const struct {
        const char* keys;
        const char* heading;
        int bells;
    } cases[] = {
        {"", "Message Recall (0-19 of 30), Offset 0", 0},
        {"p", "Message Recall (20-29 of 30), Offset 0", 0},
        {" ", "Message Recall (20-29 of 30), Offset 0", 0},
        {"^P", "Message Recall (20-29 of 30), Offset 0", 0},
        {"pp", "Message Recall (20-29 of 30), Offset 0", 1},
        {"+", "Message Recall (10-29 of 30), Offset 0", 0},
        {"+++", "Message Recall (20-29 of 30), Offset 0", 1},
        {"8\\r\\n", "Message Recall (3-22 of 30), Offset 0", 0},
        {"n", "Message Recall (0-19 of 30), Offset 0", 1},
        {"pn", "Message Recall (0-19 of 30), Offset 0", 0},
        {"p^N", "Message Recall (0-19 of 30), Offset 0", 0},
        {"p-", "Message Recall (10-29 of 30), Offset 0", 0},
        {"p2", "Message Recall (19-29 of 30), Offset 0", 0},
        {"2", "Message Recall (0-19 of 30), Offset 0", 1},
        {"x", "Message Recall (0-19 of 30), Offset 0", 1},
        {"6", "Message Recall (0-19 of 30), Offset 40", 0},
        {"664", "Message Recall (0-19 of 30), Offset 40", 0},
        {"4", "Message Recall (0-19 of 30), Offset 0", 0},
        {"\\{5,20}", "Message Recall (0-19 of 30), Offset 0", 1},  // below the middle: 'n'
        {"\\{5,3}", "Message Recall (20-29 of 30), Offset 0", 0},  // above: 'p'
    };
    for (const auto& c : cases) {
        // The script is run twice: here with an Escape, which is needed to get the bell count, and
        // then through heading() without one. heading() has to come last because it clears the
        // count.
        run(std::string(c.keys) + "\\e", cmd_show_previous_messages);
        EXPECT_TRUE(returned) << c.keys;
        EXPECT_EQ(bells, c.bells) << c.keys;
        EXPECT_EQ(heading(c.keys), c.heading) << c.keys;
    }
    // The newest at the bottom, older ones higher up.
    const std::string screen = run("", cmd_show_previous_messages);
    EXPECT_EQ(trimmed(dump_row(screen, 21)), "Message 29");
    EXPECT_EQ(trimmed(dump_row(screen, 2)), "Message 10");
    EXPECT_EQ(trimmed(dump_row(screen, 23)).substr(0, 52), "[Press 'p' for older, 'n' for newer, ..., or ESCAPE]");
    // Shifted by half the width, a message shorter than that leaves its row empty.
    EXPECT_EQ(trimmed(dump_row(run("6", cmd_show_previous_messages), 21)), "");
}

TEST_F(MessageRecall, FewerMessagesThanRowsAndASmallScreen) {
    log_numbered(5);
    run("p\\e", cmd_show_previous_messages);
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(heading("p"), "Message Recall (0-4 of 5), Offset 0");
    // Four rows less the four that hold no message leave a page of 0, so the last position shown
    // is 0 + 0 - 1 = -1 and the heading prints "0--1".
    const std::string screen = run("", cmd_show_previous_messages, 4);
    EXPECT_EQ(trimmed(dump_row(screen, 0)), "Message Recall (0--1 of 5), Offset 0");
    EXPECT_EQ(trimmed(dump_row(screen, 1)), "");
    EXPECT_EQ(trimmed(dump_row(screen, 2)), "");
    EXPECT_EQ(dump_row(screen, 3).substr(0, 20), "[Press 'p' for older");
}

TEST_F(MessageRecall, FindSearchesOlderMessagesAndHighlights) {
    // The order of logging sets the positions: this one ends up at 26, the numbered ones at 25 to
    // 1, and the newer orc at 0.
    log_message("An orc appears.", message_type_generic);
    log_numbered(25);
    log_message("A newer orc.", message_type_generic);
    // From the newest shown first the search finds the older orc.
    EXPECT_EQ(heading("/orc\\r"), "Message Recall (26-26 of 27), Offset 0");
    run("/orc\\r\\e", cmd_show_previous_messages);
    EXPECT_EQ(bells, 0);
    // From there, the newer one is behind: not found, and the place is kept.
    run("p/newer\\r\\e", cmd_show_previous_messages);
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(heading("p/newer\\r"), "Message Recall (20-26 of 27), Offset 0");
    // A cancelled search rings nothing.
    run("/orc\\e\\e", cmd_show_previous_messages);
    EXPECT_EQ(bells, 0);
    // What was found, or what "=" shows, is drawn again in yellow.
    std::string screen = run("=orc\\r", cmd_show_previous_messages, 24, true);
    EXPECT_EQ(dump_row_colours(screen, 21).substr(0, 12), "wwwwwwwwyyyw");
    screen = run("/orc\\r", cmd_show_previous_messages, 24, true);
    EXPECT_EQ(dump_row_colours(screen, 21).substr(0, 15), "wwwyyywwwwwwwww");
}

TEST_F(MessageRecall, LeavingPutsTheButtonsOnTheStatusLine) {
    log_numbered(3);
    run("\\e", [] {
        // Set to 0 first, so that the 1 found afterwards can only come from the recall.
        buttons_on_status_line = 0;
        add_key_button("Old", 'o');
        cmd_show_previous_messages();
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(buttons_on_status_line, 1);
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, "Old");
}

// ---- The last message and a preference line -------------------------------------------------

TEST_F(ScreenCommands, TheLastMessageInItsColour) {
    // A type with a colour of its own shows that the line takes the colour of its message. The ">
    // " in front is red as well: 2 + 13 characters make the 15 checked.
    set_message_type_colour(5, colour_red);
    log_message("An old one.", message_type_generic);
    log_message("The orc dies.", 5);
    const std::string screen = run("", [] {
        // The row is filled beyond the length of the message, so any part the command failed to
        // erase would show as X after it.
        term_put_text_at(0, 0, -1, colour_white, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
        cmd_show_previous_message();
    }, 24, true);
    EXPECT_EQ(trimmed(dump_row(screen, 0)), "> The orc dies.");
    EXPECT_EQ(dump_row_colours(screen, 0).substr(0, 15), std::string(15, 'r'));
}

TEST_F(ScreenCommands, APreferenceLineIsAppliedOrItsRefusalReported) {
    // Switched off first, so that finding it on afterwards proves the typed line was applied.
    options->option_values[opt_use_metric] = 0;
    run("Y:use_metric\\r", cmd_enter_pref_line);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(option_on(opt_use_metric));
    run("Q:nonsense\\r\\e", cmd_enter_pref_line);
    EXPECT_EQ(last_message(), "The preference line \"Q:nonsense\" was refused.");
    // Escape applies nothing.
    run("X:use_metric\\e", cmd_enter_pref_line);
    EXPECT_TRUE(option_on(opt_use_metric));
}

}  // namespace
