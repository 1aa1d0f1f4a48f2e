// The two-pane knowledge browser on a small kind made here: layout, panes, prompts, recall,
// the key handler and visual editing with the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "interface/options.h"
#include "screen_fixture.h"
#include "screens/knowledge_browser.h"
#include "screens/knowledge_menu.h"

namespace {

// One item of the made-up kind. The browser edits attr and character through pointers, so the
// tests read the outcome of visual mode straight from the table.
struct fixture_entry {
    const char* name;
    int group;
    uint8_t attr, character;
};
// Shared by the tests and the hooks below, because the hooks are plain functions that receive no
// context beyond an index. An entry is its position in this table.
fixture_entry table[6];
const char* group_names[3];
std::vector<std::string> log;

const char* name_of_group(int g) { return group_names[g]; }
// Group first, then name. For the fixture this gives apple, kiwi; fig, pear, plum; date, which is
// the order the key sequences in the tests count on.
int compare_entries(int a, int b) { return table[a].group != table[b].group ? table[a].group - table[b].group : std::string(table[a].name).compare(table[b].name); }
int group_of(int e) { return table[e].group; }
// Colour 14 marks the entry under the cursor, 1 the others.
void row_display(int column, int row, bool at, int e) { term_put_text_at(column, row, -1, at ? 14 : 1, table[e].name); }
void recall(int e) { log.push_back(std::string("recall ") + table[e].name); }
uint8_t* attr_of(int e) { return &table[e].attr; }
uint8_t* char_of(int e) { return &table[e].character; }
const char* hint(int) { return ", '{'"; }
// Logs two lines for each key: the key with its entry, and the state of the roguelike option while
// the handler runs.
void handler(int key, int e) {
    log.push_back(std::string("key ") + static_cast<char>(key) + " " + table[e].name);
    log.push_back(std::string("roguelike ") + (option_on(opt_rogue_like_commands) ? "on" : "off"));
}

class KnowledgeBrowser : public ScreenTest {
protected:
    knowledge_hooks hooks{};
    void SetUp() override {
        ScreenTest::SetUp();
        // Deliberately unsorted, so the order on the screen has to come from compare_entries.
        const fixture_entry fresh[6] = {{"pear", 1, 3, 'p'}, {"apple", 0, 2, 'a'}, {"plum", 1, 4, 'q'},
                                        {"fig", 1, 5, 'f'},   {"date", 2, 0, 'd'},  {"kiwi", 0, 6, 'k'}};
        std::copy(std::begin(fresh), std::end(fresh), table);
        group_names[0] = "Pomes";
        group_names[1] = "Stones";
        group_names[2] = "Dried";
        log.clear();
        // The clipboard is a global that outlives a browser. A copy left in it would make the
        // prompt of a later test offer a paste.
        visual_clipboard = {};
        // Filled by position, so the order must follow the members of knowledge_hooks. The 0 is
        // the visual flag: browsing starts outside visual mode.
        hooks = {name_of_group, compare_entries, group_of, nullptr, row_display, recall, char_of, attr_of,
                 hint, handler, 0, "Sym"};
    }
    void TearDown() override {
        visual_clipboard = {};
        ScreenTest::TearDown();
    }
    std::string browse(const char* keys, int count = 6, int limit = 100) {
        // A new list for each call, in table order; with a smaller count just its first entries
        // are offered.
        int entries[6] = {0, 1, 2, 3, 4, 5};
        return run_keys_through_term(keys, [&] { browse_knowledge("fruit", entries, count, limit, &hooks); });
    }
    // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased
    // and the result is empty.
    std::string row(const std::string& dump, int r) { return dump_row(dump, r).erase(dump_row(dump, r).find_last_not_of(' ') + 1); }
};

TEST_F(KnowledgeBrowser, LaysOutHeadersGroupsAndTheCurrentGroupsMembers) {
    const std::string dump = browse("");
    EXPECT_EQ(row(dump, 2), "Knowledge - fruit");
    EXPECT_EQ(row(dump, 4), "Group      Name                                        Sym");
    EXPECT_EQ(row(dump, 5), std::string(79, '='));
    // The two panes are independent lists side by side. Both apple and kiwi belong to Pomes, the
    // current group; kiwi merely shares its row with the name "Stones".
    EXPECT_EQ(row(dump, 6), "Pomes    | apple");
    EXPECT_EQ(row(dump, 7), "Stones   | kiwi");
    EXPECT_EQ(row(dump, 8), "Dried    |");
    EXPECT_EQ(row(dump, 21), "         |");
    // rfind with position 0 tests for a prefix. The "'{'" in it comes from the hint hook.
    EXPECT_EQ(row(dump, 23).rfind("<dir>, 'r' to recall, 'v' for visuals, 'c' to copy, '{', ESC", 0), 0u) << row(dump, 23);

    // The group column: at least 8, at most 20 (longer names are cut).
    group_names[1] = "A very long group name indeed";
    // Cut at 20 characters, which moves the bar and the members to the right.
    EXPECT_EQ(row(browse(""), 7), "A very long group na | kiwi");
    // A group past the limit is left out.
    group_names[1] = "Stones";
    // The limit applies to group numbers: with 2, groups 0 and 1 stay and "Dried", number 2, goes.
    EXPECT_EQ(row(browse("", 6, 2), 8), "         |");
}

TEST_F(KnowledgeBrowser, PanesMoveSwitchAndRecall) {
    const struct {
        const char* keys;
        std::vector<std::string> log;
    } cases[] = {
        {"2r", {"recall fig"}},            // the group moves, the member cursor is on its first
        {"23r", {"recall pear"}},          // '3' switches and moves one down
        {"26r", {"recall fig"}},           // '6' switches without moving
        {"262\\r", {"recall pear"}},       // Enter in the member pane recalls
        {"2622222r", {"recall plum"}},     // not past the last member
        {"2624r8r", {"recall pear", "recall apple"}},  // back, up: the new group starts at its first
        {"x", {"key x apple", "roguelike off"}},
    };
    for (const auto& c : cases) {
        // browse does not clear the log, so each case starts with an empty one.
        log.clear();
        browse(c.keys);
        EXPECT_EQ(log, c.log) << c.keys;
    }
    options->option_values[opt_rogue_like_commands] = 1;
    log.clear();
    // The option is on before the browser starts, reads off inside the key handler, and is on
    // again once Escape has closed the browser.
    browse("x\\e");
    EXPECT_EQ(log.back(), "roguelike off");
    EXPECT_TRUE(option_on(opt_rogue_like_commands)) << "restored";
}

TEST_F(KnowledgeBrowser, AnEmptyListSaysSoAndReturns) {
    // The title given to the browser also names the kind in this message.
    const std::string dump = browse("", 0);
    EXPECT_EQ(row(dump, 15), "No fruit known.");
}

TEST_F(KnowledgeBrowser, VisualModeEditsKeepsOrRestores) {
    const struct {
        const char* keys;
        uint8_t attr, character;
        const char* note;
    } cases[] = {
        {"v66\\r\\e", 2, 'c', "enter keeps"},
        {"v662\\e\\e", 2, 'a', "escape restores"},
        {"v2\\r\\e", 3, 'a', "down one colour"},
        {"v\\e", 2, 'a', "left in visual mode"},
        {"c2v\\e\\e", 2, 'a', "nothing pasted yet"},
    };
    for (const auto& c : cases) {
        // Run again by hand for each case, since the edits change the shared table and the
        // clipboard.
        SetUp();
        browse(c.keys);
        // Entry 1 is apple, the first member of the first group, so the cursor is on it without
        // any movement. '6' raises the character by one, 'a' to 'c' in two steps, and '2' raises
        // the colour by one.
        EXPECT_EQ(table[1].attr, c.attr) << c.note;
        EXPECT_EQ(table[1].character, c.character) << c.note;
    }
    // The first ESC restores and stays: the browser still reads keys.
    SetUp();
    std::string dump = browse("v6\\e");
    EXPECT_EQ(row(dump, 6), "Pomes    | apple");
    EXPECT_EQ(table[1].character, 'a');
    // '8' on attr 0 is not used: it reaches the key handler.
    SetUp();
    table[1].attr = 0;
    // The colour is unsigned, so a step below 0 would wrap to 255.
    browse("v8");
    EXPECT_EQ(table[1].attr, 0);
    // Copy outside visual mode, paste on another entry; the prompt offers the paste.
    SetUp();
    dump = browse("c62p");
    // '6' enters the member pane and '2' goes down to kiwi, entry 5, which takes over apple's 2
    // and 'a' from the clipboard in place of its own 6 and 'k'.
    EXPECT_EQ(table[5].attr, 2);
    EXPECT_EQ(table[5].character, 'a');
    EXPECT_NE(row(dump, 23).find("'c', 'p' to paste"), std::string::npos) << row(dump, 23);
    dump = browse("v");
    EXPECT_NE(row(dump, 23).find("ENTER to accept"), std::string::npos) << row(dump, 23);
    // Colour and character code of the entry being edited, in decimal: 'a' is 97.
    EXPECT_EQ(row(dump, 6).substr(60, 5), "02/97");
}

TEST_F(KnowledgeBrowser, ATapInVisualModePicksAfterItsDelay) {
    // Block at column 11, row 7; attr top 0, char top 'a' - 10.
    uint8_t attr = 2, character = 'a', attr_top = 0;
    int8_t char_top = 'a' - 10;
    int delay = 0;
    hooks.visual = 1;
    const term_event hover{event_pointer, 13, 10, 0, 0};
    ASSERT_TRUE(handle_visual_edit_key(&hover, &hooks, 15, 69, &attr_top, &char_top, &attr, &character, 11, 7, &delay));
    // The row gives the colour and the column the character, each counted from the block's corner:
    // 0 + (10 - 7) = 3, and 'a' - 10 + (13 - 11) = 'a' - 8.
    EXPECT_EQ(attr, 3);
    EXPECT_EQ(character, 'a' - 8);
    EXPECT_EQ(delay, 100);
    EXPECT_EQ(hooks.visual, 1) << "a hover stays in visual mode";
    delay = 0;
    // A hover that changes nothing is reported as not handled.
    EXPECT_FALSE(handle_visual_edit_key(&hover, &hooks, 15, 69, &attr_top, &char_top, &attr, &character, 11, 7, &delay))
        << "the same sample again";
    const term_event press{event_pointer, 14, 7, 0, 1};
    ASSERT_TRUE(handle_visual_edit_key(&press, &hooks, 15, 69, &attr_top, &char_top, &attr, &character, 11, 7, &delay));
    EXPECT_EQ(attr, 0);
    // Three columns from the corner: 'a' - 10 + 3. Row 7 is the block's first, so the colour is 0.
    EXPECT_EQ(character, 'a' - 7);
    EXPECT_EQ(hooks.visual, 0) << "a press accepts and leaves";
}

TEST(KnowledgeTime, TellsTheDayAndTheClock) {
    // A day is 100000 turns and starts at 6:00 AM, so 25000 turns are six hours: 37500 is nine
    // hours on, 3:00 PM. The day number changes at 6:00 AM and not at midnight, which is why turn
    // 75000 is still day 1.
    const struct {
        int32_t turn;
        const char* text;
    } cases[] = {
        {1, "This is day 1. The time is 6:00 AM."},       {25000, "This is day 1. The time is 12:00 PM."},
        {75000, "This is day 1. The time is 12:00 AM."},   {100000, "This is day 2. The time is 6:00 AM."},
        {50000, "This is day 1. The time is 6:00 PM."},    {37500, "This is day 1. The time is 3:00 PM."},
    };
    for (const auto& c : cases) {
        char text[80];
        format_time_of_day(text, sizeof text, c.turn);
        EXPECT_STREQ(text, c.text) << c.turn;
    }
}

TEST(KnowledgeGroups, TvalsMapToTheirObjectGroups) {
    EXPECT_EQ(object_group_lookup(23), 0);
    // Tvals 16, 17 and 18 share one group.
    EXPECT_EQ(object_group_lookup(17), 4);
    EXPECT_EQ(object_group_lookup(16), 4);
    EXPECT_EQ(object_group_lookup(18), 4);
    EXPECT_EQ(object_group_lookup(3), 32);
    // -1 means "no group"; a tval below or beyond the known ones must give it too, instead of a
    // wrong group.
    for (int tval : {-1, 0, 1, 101, 255}) EXPECT_EQ(object_group_lookup(tval), -1) << tval;
}

}  // namespace
