// The help viewer on the fixture folder tests/fixtures/help_viewer: help.hlp (an index with
// five links, one of them missing and one with a name over 31 characters), races.txt (two
// anchors), long.txt (45 shown lines, 5 hidden), deep.txt (links to itself) and, in the info
// folder only, only_info.txt.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/startup.h"
#include "interface/key_buttons.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "frontend/headless_term.h"
#include "screen_fixture.h"
#include "screens/help_viewer.h"

namespace {

// The three key-help texts of the bottom row. A file with links gets the first, a file longer than
// one page the second, and a file that fits on one page the third. Their lengths matter too: the
// key buttons start right after the text.
const char index_help[] = "[Press a number, ESC for previous file or ? to exit]";
const char paged_help[] = "[Space to advance, ESC for previous file, or ? to exit.]";
const char short_help[] = "[Press ESC for previous file, ? to exit.]";

// Points the library paths at the fixture folder for each test and runs the viewer on a scripted
// terminal. The paths are built after the base set-up and released before the base tear-down, so
// the two nest.
class HelpViewer : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        build_lib_paths(CW_TEST_DATA "/help_viewer/");
    }
    void TearDown() override {
        release_lib_paths();
        ScreenTest::TearDown();
    }

    // Views the file with the keys; the screen when the viewer returned or when it waited
    // after the last key. returned and result tell how it ended.
    std::string view(const char* keys, const char* name, const headless_run_options& options = {},
                     const char* caption = nullptr, int line = 0) {
        // Reset on every call, because a viewer still waiting when the keys run out never reaches
        // the lines after browse_help_file. In that case returned stays false, while result and
        // bells keep the values of an earlier call, so read those two only once returned is true.
        returned = false;
        return run_keys_through_term(
            keys,
            [&] {
                result = browse_help_file(name, caption, line);
                returned = true;
                // The bell count lives in the terminal's own data. The cast holds only while the
                // owner of term_table[0] is a headless_term.
                bells = static_cast<headless_term*>(term_table[0]->owner)->bells;
            },
            options);
    }
    bool returned = false;
    bool result = false;
    int bells = 0;
};

// Row 0 carries the version, the file or caption, and the position as "Line first/shown lines".
std::string header(const std::string& dump) { return dump_row(dump, 0); }

// A dump's rows have their trailing blanks cut.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Header of long.txt with the given first line. The total is 45 rather than 50 because the file's
// five hidden lines are not counted.
std::string long_header(int line) {
    return "[Cryptward 1.1.0u, Help file 'long.txt', Line " + std::to_string(line) + "/45]";
}

// Colour letters of a drawn line with every match of the text yellow, the rest white.
std::string yellow_matches(const std::string& line, const std::string& match) {
    // One letter per character, so the result lines up with the drawn row: "a Dragon" with
    // "Dragon" gives "wwyyyyyy". The comparison here is case-sensitive although the viewer's is
    // not by default, so callers pass the text as the file spells it, not as it was typed.
    std::string colours(line.size(), 'w');
    for (size_t at = line.find(match); at != std::string::npos; at = line.find(match, at + 1))
        colours.replace(at, match.size(), match.size(), 'y');
    return colours;
}

std::string buttons_labels() {
    std::string labels;
    // Each label is followed by a blank, the last one too, so expected strings end in a blank.
    for (int i = 0; i < key_buttons.count; i++) labels += std::string(key_buttons.buttons[i].label) + " ";
    return labels;
}

TEST_F(HelpViewer, HiddenLinesAreNeitherShownNorCountedAndTheKeyHelpFitsTheFile) {
    // The rows cover the key-help choices and the two folders: a file with links, one of several
    // pages, one that fits a page, and one found in the info folder, whose header then says "Info
    // file".
    struct { const char* name; const char* header; const char* first_row; const char* help; } files[] = {
        {"help.hlp", "[Cryptward 1.1.0u, Help file 'help.hlp', Line 0/7]", "Fixture help index", index_help},
        {"long.txt", "[Cryptward 1.1.0u, Help file 'long.txt', Line 0/45]", "Line 00 of the long file",
         paged_help},
        {"races.txt", "[Cryptward 1.1.0u, Help file 'races.txt', Line 0/5]", "Races of the fixture", short_help},
        {"only_info.txt", "[Cryptward 1.1.0u, Info file 'only_info.txt', Line 0/1]", "Only in the info folder.",
         short_help},
    };
    for (const auto& f : files) {
        std::string dump = view("", f.name);
        EXPECT_EQ(header(dump), f.header);
        EXPECT_EQ(dump_row(dump, 1), "") << f.name;
        EXPECT_EQ(dump_row(dump, 2), f.first_row);
        EXPECT_EQ(dump_row(dump, 23), f.help) << f.name;
        // The test knows a hidden line by its "*****"; that text must not reach the screen
        // anywhere.
        EXPECT_EQ(dump.find("*****"), std::string::npos) << f.name;
    }
    // A page holds height - 4 lines: rows 2 to 21 of 24.
    std::string dump = view("", "long.txt");
    EXPECT_EQ(dump_row(dump, 21), "Line 19 of the long file");
    EXPECT_EQ(dump_row(dump, 22), "");
    EXPECT_EQ(dump_row(view(" ", "long.txt"), 2), "Line 20 of the long file");
}

TEST_F(HelpViewer, ANameWithATagStartsAtTheLineAfterItsAnchor) {
    std::string dump = view("", "races.txt#Delver");
    // The anchor line itself is hidden, so the line after it heads the page, and its number counts
    // shown lines only.
    EXPECT_EQ(header(dump), "[Cryptward 1.1.0u, Help file 'races.txt', Line 3/5]");
    EXPECT_EQ(dump_row(dump, 2), "The Delver entry.");
    EXPECT_EQ(dump_row(dump, 3), "Miners.");
    EXPECT_EQ(dump_row(view("", "races.txt#Lowlander"), 2), "The Lowlander entry.");
    // An unknown tag, or a starting line past the end, starts at the top.
    EXPECT_EQ(dump_row(view("", "races.txt#Nobody"), 2), "Races of the fixture");
    EXPECT_EQ(dump_row(view("", "races.txt", {}, nullptr, 99), 2), "Races of the fixture");
}

TEST_F(HelpViewer, ACaptionTriesTheNameAsItStandsBeforeTheFolders) {
    std::string path = CW_TEST_DATA "/help_viewer/help/races.txt";
    // The path opens as it stands, so the caption takes the place of "Help file '...'" in the
    // header. The second check drops its caption because the file is found through the folders; it
    // relies on the test's working directory holding no races.txt.
    EXPECT_EQ(header(view("", path.c_str(), {}, "The races")), "[Cryptward 1.1.0u, The races, Line 0/5]");
    EXPECT_EQ(header(view("", "races.txt", {}, "Not found as it stands")),
              "[Cryptward 1.1.0u, Help file 'races.txt', Line 0/5]");
}

TEST_F(HelpViewer, MovementKeysAndGotoLine) {
    struct { const char* keys; int line; } moves[] = {
        {"8", 0},       {"\\x8D", 0},     {"2", 1},        {"\\r", 1},      {"\\n", 1},
        {"\\x8A", 1},    {"222", 3},      {" ", 20},       {"3", 20},      {"  ", 40},
        {"   ", 0},     {" 8", 19},      {" -", 10},      {" 9", 10},     {"22-", 0},
        {"229", 0},     {"#30\\r", 30},   {"#44\\r", 44},   {"#45\\r", 0},   {"#99\\r", 0},
        {"#-5\\r", 0},   {"#30\\e", 0},    {"#44\\r2", 0},   {"x", 0},
    };
    for (const auto& m : moves) EXPECT_EQ(header(view(m.keys, "long.txt")), long_header(m.line)) << m.keys;
}

TEST_F(HelpViewer, AFoundLineStartsThePageWithItsMatchesYellow) {
    // A dump with colours has another layout than a plain one, so dump_row needs its third
    // argument true for every row read from it.
    headless_run_options colours;
    colours.with_colours = true;
    // The typed "dragon" finds "Dragon" because case is ignored unless '!' was pressed.
    std::string dump = view("/dragon\\r", "long.txt", colours);
    EXPECT_EQ(dump_row(dump, 0, true), long_header(12));
    std::string found = dump_row(dump, 2, true);
    EXPECT_EQ(found, "Line 12 of the long file, where a Dragon sleeps");
    EXPECT_EQ(dump_row_colours(dump, 2), yellow_matches(found, "Dragon"));
    // The search goes on from the line after the page's first; the find text is kept.
    dump = view("/dragon\\r/\\r", "long.txt", colours);
    EXPECT_EQ(dump_row(dump, 0, true), long_header(30));
    EXPECT_EQ(dump_row_colours(dump, 2), yellow_matches(dump_row(dump, 2, true), "dragon"));
    // '!' makes matching case-sensitive.
    EXPECT_EQ(header(view("!/dragon\\r", "long.txt")), long_header(30));
    EXPECT_EQ(header(view("!/Dragon\\r", "long.txt")), long_header(12));
    EXPECT_TRUE(logged_bells().empty());
}

TEST_F(HelpViewer, AMissingTextRingsAndKeepsThePage) {
    std::string dump = view(" /unicorn\\r", "long.txt");
    EXPECT_EQ(header(dump), long_header(20));
    EXPECT_EQ(dump_row(dump, 2), "Line 20 of the long file");
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Search string not found!"});
    // Escape leaves the search unmade.
    EXPECT_EQ(header(view(" /dragon\\e", "long.txt")), long_header(20));
}

TEST_F(HelpViewer, ShowHighlightsEveryMatchWithoutMoving) {
    headless_run_options colours;
    colours.with_colours = true;
    std::string dump = view("2=OF THE\\r", "long.txt", colours);
    EXPECT_EQ(dump_row(dump, 0, true), long_header(1));
    // The first text row, one in the middle and the last one of the page.
    for (int row : {2, 10, 21})
        EXPECT_EQ(dump_row_colours(dump, row), yellow_matches(dump_row(dump, row, true), "of the")) << row;
    // Escape keeps the old highlight.
    dump = view("=file\\r=long\\e", "long.txt", colours);
    // If the cancelled prompt had taken effect, "long" would be yellow here instead of "file".
    EXPECT_EQ(dump_row_colours(dump, 2), yellow_matches(dump_row(dump, 2, true), "file"));
}

TEST_F(HelpViewer, DigitsAndTapsOnLinkRowsOpenTheirFilesInNestedViewers) {
    const char races[] = "[Cryptward 1.1.0u, Help file 'races.txt', Line 0/5]";
    const char index[] = "[Cryptward 1.1.0u, Help file 'help.hlp', Line 0/7]";
    const char fits[] = "[Cryptward 1.1.0u, Help file 'exactly_thirty_one_chars_ok.txt', Line 0/1]";
    // A tap is written {column,row}. Text starts on row 2 with the title, so the row of link "(1)"
    // is 3, that of "(4)" is 6 and that of "(5)" is 7. Digits and taps must agree, including on
    // the links that lead nowhere, where the index stays up.
    struct { const char* keys; const char* header; } cases[] = {
        {"1", races},
        {"1\\e", index},              // ESC closes only the nested viewer
        {"\\{10,3}", races},         // the row of "(1)"
        {"\\{10,3}\\e", index},
        {"\\{10,8}", index},         // "(6)" has no link
        {"\\{10,6}", index},         // link 4's name is too long and was ignored
        {"4", index},
        {"\\{10,7}", fits},          // 31 characters are allowed
        {"5", fits},
        {"%races.txt\\r", races},
        {"%races.txt\\e", index},
        {"6", index},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(header(view(c.keys, "help.hlp")), c.header) << c.keys;
        // Even after "1\e" the outer viewer is still waiting for a key.
        EXPECT_FALSE(returned) << c.keys;
    }
    // These runs ended with viewers still open, yet the depth is back at 0. A depth left over
    // would use up part of the sixteen levels of the next run.
    EXPECT_EQ(help_viewer_depth, 0);
}

TEST_F(HelpViewer, QuestionMarkLeavesEveryViewerAndEscapeOnlyTheInnermost) {
    // deep.txt links to itself, so "11" has three viewers open. '?' closes them together and gives
    // false; Escape closes one at a time, so the outermost needs the third one and gives true.
    view("11?", "deep.txt");
    EXPECT_TRUE(returned);
    EXPECT_FALSE(result);
    view("11\\e\\e", "deep.txt");
    EXPECT_FALSE(returned);
    view("11\\e\\e\\e", "deep.txt");
    EXPECT_TRUE(returned);
    EXPECT_TRUE(result);
    view("\\{10,3}?", "help.hlp");
    EXPECT_TRUE(returned);
    EXPECT_FALSE(result);
    EXPECT_EQ(help_viewer_depth, 0);
}

TEST_F(HelpViewer, AFileFoundNowhereGivesTheMessageAndReturnsToTheCallingViewer) {
    EXPECT_EQ(header(view("", "nowhere.txt")), "Cannot open 'nowhere.txt'. -more-");
    // The key dismisses the message. The result is true, as after Escape, because false would make
    // a calling viewer close as well.
    view(" ", "nowhere.txt#Tag");
    EXPECT_TRUE(returned);
    EXPECT_TRUE(result);
    EXPECT_EQ(help_viewer_depth, 0);
    // From a link or Goto File: the message over the page, then the calling page again.
    std::string shown = header(view("3", "help.hlp"));
    // The message is 26 characters, then one blank, then "-more-". The row is read in pieces
    // because the message lies over a page whose header may go on behind it.
    EXPECT_EQ(shown.substr(0, 26), "Cannot open 'nowhere.txt'.");
    EXPECT_EQ(shown.substr(27, 6), "-more-");
    std::string dump = view("3 ", "help.hlp");
    EXPECT_FALSE(returned);
    EXPECT_EQ(header(dump), "[Cryptward 1.1.0u, Help file 'help.hlp', Line 0/7]");
    EXPECT_EQ(dump_row(dump, 2), "Fixture help index");
    EXPECT_EQ(header(view("%nowhere.txt\\r ", "races.txt")), "[Cryptward 1.1.0u, Help file 'races.txt', Line 0/5]");
    // Space dismisses the message and the Escape after it closes races.txt itself, so the failed
    // Goto File has left no viewer open.
    view("%nowhere.txt\\r \\e", "races.txt");
    EXPECT_TRUE(returned);
    EXPECT_TRUE(result);
}

TEST_F(HelpViewer, LinksNestAtMostSixteenDeep) {
    // The first viewer counts as one, so fifteen of the twenty digits open another and sixteen are
    // open. Fifteen Escapes then leave the outermost waiting.
    std::string keys = std::string(20, '1');
    for (int i = 0; i < 15; i++) keys += "\\e";
    view(keys.c_str(), "deep.txt");
    EXPECT_FALSE(returned);  // sixteen viewers were open
    keys += "\\e";
    view(keys.c_str(), "deep.txt");
    EXPECT_TRUE(returned);
    // The 20 - 15 = 5 digits beyond the limit each ring once.
    EXPECT_EQ(bells, 5);
    EXPECT_EQ(help_viewer_depth, 0);
}

TEST_F(HelpViewer, SmallScreenHShowsTheOtherHalf) {
    small_screen_flag = 1;
    headless_run_options small;
    small.width = 48;
    small.with_colours = true;
    // 48 characters of sentence and 50 letters make 98, enough to run past both halves. The first
    // half is columns 0 to 47 and the other one columns 32 to 79, so 16 columns appear in both.
    std::string line40 = "Line 40 is long enough to reach the other half: ";
    for (int i = 0; i < 5; i++) line40 += "abcdefghij";
    std::string dump = view("#40\\r", "long.txt", small);
    // Column 47 of this line is a blank, which the dump cuts; hence trimmed() on the expected
    // text.
    EXPECT_EQ(dump_row(dump, 2, true), trimmed(line40.substr(0, 48)));
    // The usual help for a long file takes 56 columns and would not fit in 48; this one takes 46.
    EXPECT_EQ(dump_row(dump, 23, true), "['h':other half,Space:advance,ESC:last,?:exit]");
    dump = view("#40\\rh=CDE\\r", "long.txt", small);
    std::string half = dump_row(dump, 2, true);
    EXPECT_EQ(half, line40.substr(32, 48));
    // Matches are coloured where they stand in the shifted row, not where they stand in the whole
    // line.
    EXPECT_EQ(dump_row_colours(dump, 2), yellow_matches(half, "cde"));
    EXPECT_EQ(dump_row(dump, 3, true), "");  // "Line 41 ..." is shorter than 32 characters
    // A second 'h' goes back to the first half.
    EXPECT_EQ(dump_row(view("#40\\rhh", "long.txt", small), 2, true), trimmed(line40.substr(0, 48)));
    // Only the Small Screen layout has the other half.
    small_screen_flag = 0;
    EXPECT_EQ(dump_row(view("#40\\rh", "long.txt"), 2), line40.substr(0, 80));
}

TEST_F(HelpViewer, KeyButtonsAndTheirPlacementAreRestoredWhenTheOutermostViewerCloses) {
    // A viewer that is cut off while waiting leaves its own buttons up, so this puts back a known
    // state before each check that depends on one.
    auto set_game_buttons = [] {
        key_buttons = {};
        key_buttons_backup = {};
        buttons_on_status_line = 1;
        status_line_buttons_left = 10;
        status_line_buttons_right = 70;
        bottom_row_buttons_left = 7;
        add_key_button("Ent", '\r');
        add_key_button("Rpt", 'n');
    };
    set_game_buttons();
    key_button_table game = key_buttons;

    view("", "help.hlp");
    EXPECT_EQ(buttons_labels(), "ESC ? / ! = % ");
    EXPECT_EQ(buttons_on_status_line, 0);
    // The buttons begin in the column after the key help, so the value changes with the text of
    // the file shown.
    EXPECT_EQ(bottom_row_buttons_left, static_cast<int>(std::strlen(index_help)));
    view("1", "help.hlp");
    EXPECT_EQ(buttons_labels(), "ESC ? / ! = # % ");
    EXPECT_EQ(bottom_row_buttons_left, static_cast<int>(std::strlen(short_help)));

    set_game_buttons();
    view("1\\e", "help.hlp");  // the nested viewer closed: the index puts up its own again
    EXPECT_EQ(buttons_labels(), "ESC ? / ! = % ");

    set_game_buttons();
    view("1\\e\\e", "help.hlp");
    ASSERT_TRUE(returned);
    // Compared byte for byte, so the unused slots must come back as well as the two buttons. The
    // backup must also be empty again, or a later display would take it for one still in use.
    EXPECT_EQ(std::memcmp(&key_buttons, &game, sizeof game), 0);
    EXPECT_EQ(key_buttons_backup.count, 0);
    EXPECT_EQ(buttons_on_status_line, 1);
    EXPECT_EQ(bottom_row_buttons_left, 7);

    // Inside another display that keeps a backup, the viewer puts back what it found.
    set_game_buttons();
    key_button_table game_on_status = key_buttons;
    // Saving comes first: the backup must hold the game's buttons before they are removed and
    // "Yes" is put up.
    save_key_buttons();
    remove_all_key_buttons();
    add_key_button("Yes", 'y');
    key_button_table prompt = key_buttons;
    view("1?", "help.hlp");
    EXPECT_EQ(std::memcmp(&key_buttons, &prompt, sizeof prompt), 0);
    // The outer display still needs its backup to restore the game's buttons, so the viewer may
    // not overwrite or empty it.
    EXPECT_EQ(std::memcmp(&key_buttons_backup, &game_on_status, sizeof game_on_status), 0);
}

TEST_F(HelpViewer, TheHelpCommandShowsTheIndexOverASavedScreen) {
    std::string dump = run_keys_through_term("", [] { cmd_help(); });
    EXPECT_EQ(header(dump), "[Cryptward 1.1.0u, Help file 'help.hlp', Line 0/7]");
    dump = run_keys_through_term("\\e", [] {
        term_put_text_at(3, 5, -1, 1, "the map");
        cmd_help();
    });
    // The text drawn before the command is back and the header row is blank, so the screen was
    // restored and not merely cleared.
    EXPECT_EQ(dump_row(dump, 5), "   the map");
    EXPECT_EQ(dump_row(dump, 0), "");
}

TEST(LowercaseString, LowersLettersOnly) {
    // An array and not a pointer to a literal, because the function changes the text in place.
    char text[] = "Hello, WORLD 42!";
    lowercase_string(text);
    EXPECT_STREQ(text, "hello, world 42!");
}

}  // namespace
