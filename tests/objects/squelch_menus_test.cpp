// The squelch menus in the headless term: the main menu of classes, the kind and ego menus
// with their marks, and the quality menu with its level box; each gives back the screen, the
// key buttons and the status line it found.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "interface/key_buttons.h"
#include "interface/player_link.h"
#include "library_fixture.h"
#include "objects/object_flags.h"
#include "objects/squelch.h"
#include "objects/squelch_menus.h"
#include "support/headless.h"

namespace {

// The hooks set in SetUp are lambdas that capture nothing, so their counts live at namespace
// scope; SetUp zeroes both before each test.
int status_draws = 0;
int browser_runs = 0;

std::string trimmed(std::string text) {
    // For an empty or blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole string is erased and a blank row compares equal to "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Tests here feed a script of keys to a menu, then check the dumped screen, the global tables and
// the key buttons. A script that ends without enough ESCs leaves the menu on screen for
// inspection; one that closes the menu shows what it gave back.
class SquelchMenus : public LibraryObjects {
protected:
    // Table indexes of three kinds of class 75, which the main menu lists as Potions.
    int springwater = 0, broth = 0, juice = 0;
    void SetUp() override {
        LibraryObjects::SetUp();
        // The levels are a global array, cleared here and again in TearDown, so that a level set
        // by one test does not show up in the next one's quality menu.
        std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
        status_draws = browser_runs = 0;
        status_line_drawer = [] { status_draws++; };
        object_knowledge_browser_hook = [] { browser_runs++; };
        springwater = kind_named(75, "Springwater");
        broth = kind_named(75, "Thin Broth");
        juice = kind_named(75, "Fruit Juice");
    }
    void TearDown() override {
        status_line_drawer = nullptr;
        object_knowledge_browser_hook = nullptr;
        std::memset(quality_squelch_levels, 0, sizeof quality_squelch_levels);
        LibraryObjects::TearDown();
    }
    // The screen when the script ran out (or the code returned), over a screen that shows
    // "the map" on row 10.
    static std::string run(const char* keys, const std::function<void()>& code) {
        return run_keys_through_term(keys, [&] {
            // Drawn before the menu opens, so it belongs to the screen the menu has to put back.
            term_put_text_at(0, 10, -1, 1, "the map");
            code();
        }, {80, 24, true});
    }
    static std::string row(const std::string& dump, int n) { return trimmed(dump_row(dump, n, true)); }
    // Cells of a row, its text or its colour letters, padded past the dump's end.
    static std::string cells(const std::string& line, int from, int count, char pad) {
        // Begins as padding and is overwritten where the line has cells, so the result has exactly
        // count characters: "abc" from 2, count 3, with a blank pad gives "c" and two blanks.
        std::string out(static_cast<size_t>(count), pad);
        for (size_t i = 0; i < out.size(); i++)
            if (from + i < line.size()) out[i] = line[from + i];
        return out;
    }
    // Padding with 'w' means that an expected white cell also matches one past the end of the
    // dumped row.
    static std::string colours(const std::string& dump, int n, int from, int count) {
        return cells(dump_row_colours(dump, n), from, count, 'w');
    }
    static std::string text(const std::string& dump, int n, int from, int count) {
        return cells(dump_row(dump, n, true), from, count, ' ');
    }
    // 1 + 38 + 1 = 40 cells: with its left edge at column 22 the box has its right edge at column
    // 61.
    static std::string border() { return "+" + std::string(38, '-') + "+"; }
    // Each label is followed by a blank, so an empty result means that no button is left.
    static std::string labels() {
        std::string text;
        for (int i = 0; i < key_buttons.count; i++) text += std::string(key_buttons.buttons[i].label) + " ";
        return text;
    }
    // Use it only after a script that closes what it opened. Row 0 was blank before the run and is
    // where the menus write their title or hint.
    static void expect_left_as_found(const std::string& dump) {
        EXPECT_EQ(row(dump, 10), "the map");
        EXPECT_EQ(row(dump, 0), "");
        EXPECT_EQ(labels(), "");
    }
    // A kind without this mark stays out of its class's menu; EmptyListsOpenNothing depends on
    // that for class 75.
    static void see(int kind) { object_kind_table[kind].seen = 1; }
};

TEST_F(SquelchMenus, TheMainMenuListsTheClassesThenTheThreeMenus) {
    see(springwater);
    std::string dump = run("", [] { run_squelch_main_menu("Item squelch settings"); });
    EXPECT_EQ(row(dump, 0), "Item squelch settings");
    const char* const names[] = {"Staffs", "Wands", "Rods", "Scrolls", "Potions", "Rings", "Amulets",
                                 "Food", "Magic books", "Prayer books", "Stones of Lore",
                                 "Necromantic tomes", "Spikes", "Lights", "Skeletons", "Bottles", "Junk"};
    // Class i stands on row 2 + i with the letter 'a' + i: Potions, i = 4, is "e)" on row 6, and
    // Junk, i = 16, is "q)" on row 18.
    for (int i = 0; i < 17; i++)
        EXPECT_EQ(row(dump, 2 + i), std::string(4, ' ') + char('a' + i) + ") " + names[i]) << i;
    EXPECT_EQ(row(dump, 19), "");
    EXPECT_EQ(row(dump, 20), "    Q) Quality squelching options");
    EXPECT_EQ(row(dump, 21), "    E) Ego squelching options");
    EXPECT_EQ(row(dump, 22), "    {) Autoinscription setup");
    // Under the cursor in blue shades; a class with a seen kind in white, the others slate.
    EXPECT_EQ(colours(dump, 2, 4, 9), "BBBbbbbbb");
    // The first three cells are the tag "b) ", which stays white even when no kind of the class
    // was seen; the slate begins with the name.
    EXPECT_EQ(colours(dump, 3, 4, 8), "wwwsssss");
    EXPECT_EQ(colours(dump, 6, 4, 10), "wwwwwwwwww") << "potions";
    EXPECT_EQ(colours(dump, 20, 4, 6), "wwwwww");

    // The cursor stays on a menu that was chosen; its row shows light blue.
    dump = run("Q\\e", [] { run_squelch_main_menu("Item squelch settings"); });
    // Q opened the quality menu by its tag and the one ESC closed it, so the script ran out with
    // the main menu showing again.
    EXPECT_EQ(row(dump, 20), "    Q) Quality squelching options");
    EXPECT_EQ(colours(dump, 20, 4, 6), "BBBBBB");
    EXPECT_EQ(colours(dump, 2, 4, 9), "wwwssssss");
    run("{\\2\\2\\r", [] { run_squelch_main_menu("Item squelch settings"); });
    // The count runs from SetUp, so it also shows that the two earlier runs did not call the
    // browser.
    EXPECT_EQ(browser_runs, 2) << "by its tag and by Enter on the row below the gap";

    dump = run("\\e", [] { run_squelch_main_menu("Item squelch settings"); });
    expect_left_as_found(dump);
}

TEST_F(SquelchMenus, TheKindMenuMarksSeenKindsByEnterAndByATap) {
    for (int k : {springwater, broth, juice}) see(k);
    int unnamed = kind_named(75, "Nightshade");
    see(unnamed);
    object_kind_table[unnamed].name = 0;  // no name: not listed
    int special = kind_named(75, "Fruit Juice") + 1;
    object_kind_table[special].flags3 |= obj3_INSTA_ART;  // never listed
    see(special);
    object_kind_table[springwater].aware = 1;  // the others show their flavours
    int before = status_draws;
    // Enter marks the first row, 2 moves to the second, and the script ends with the menu still
    // open.
    std::string dump = run("\\r2", [] { run_kind_squelch_menu(75); });
    EXPECT_EQ(row(dump, 0), " Use the movement keys to scroll the list or ESC to return to the previous");
    EXPECT_EQ(row(dump, 1), " menu.  Enter toggles the current setting.");
    // The 13 cells at columns 9 to 21 are the words "movement keys"; the white cells at 8 and 22
    // are the blanks around them.
    EXPECT_EQ(colours(dump, 0, 8, 15), "wGGGGGGGGGGGGGw");
    EXPECT_EQ(colours(dump, 1, 8, 6), "BBBBBw");
    EXPECT_EQ(row(dump, 5), " [*] Springwater");
    EXPECT_EQ(colours(dump, 5, 1, 5), "wRwww");
    EXPECT_EQ(row(dump, 6), " [ ] Jade");
    EXPECT_EQ(colours(dump, 6, 1, 5), "BBBBB") << "the cursor moved down";
    EXPECT_EQ(row(dump, 7), " [ ] Gritty");
    // The three listed kinds fill rows 5 to 7, so a blank row 8 shows that the nameless and the
    // obj3_INSTA_ART kinds were left out.
    EXPECT_EQ(row(dump, 8), "");
    EXPECT_EQ(labels(), "Up Down Toggle ");
    EXPECT_GT(status_draws, before);
    // The menu was not closed by ESC, so the toggle must write to the kind table at once.
    EXPECT_EQ(object_kind_table[springwater].squelch, 1);

    // A tap on a row toggles it; Enter on the first clears it again.
    dump = run("\\{3,7}88\\r\\e", [] { run_kind_squelch_menu(75); });
    expect_left_as_found(dump);
    // The tap at column 3, row 7 marks the third kind and takes the cursor there; two moves up
    // reach row 5, where Enter clears the mark left by the first run.
    EXPECT_EQ(object_kind_table[juice].squelch, 1);
    EXPECT_EQ(object_kind_table[broth].squelch, 0);
    EXPECT_EQ(object_kind_table[springwater].squelch, 0);
}

TEST_F(SquelchMenus, EmptyListsOpenNothing) {
    // With an empty script a menu that opened would still be on the screen, with its buttons.
    std::string dump = run("", [] { run_kind_squelch_menu(75); });
    EXPECT_EQ(row(dump, 10), "the map");
    EXPECT_EQ(labels(), "");
    for (int e = 1; e < limits->ego_item_count; e++) ego_item_table[e].seen = 0;
    dump = run("", [] { run_ego_squelch_menu(); });
    EXPECT_EQ(row(dump, 10), "the map");
    EXPECT_EQ(labels(), "");
}

TEST_F(SquelchMenus, TheEgoMenuSortsByTheNameWithoutItsPrefix) {
    // Marked in a different order from the expected rows: Acid Warding, Bulwark, Elder Guard, Four
    // Wards.
    for (const char* name : {"of the Four Wards", "of Acid Warding", "of the Bulwark", "of the Elder Guard"})
        ego_item_table[ego_named(name)].seen = 1;
    int acid = ego_named("of Acid Warding");
    ego_item_table[ego_named("of the Bulwark")].squelch = 1;
    // One move down reaches the Bulwark on row 6, marked beforehand, and Enter clears it.
    std::string dump = run("2\\r", [] { run_ego_squelch_menu(); });
    EXPECT_EQ(row(dump, 5), " [ ] Shields, Soft Armor and Hard Armor of Acid Warding");
    EXPECT_EQ(row(dump, 6), " [ ] Hard Armor of the Bulwark");
    EXPECT_EQ(row(dump, 7), " [ ] Soft Armor and Hard Armor of the Elder Guard");
    EXPECT_EQ(row(dump, 8), " [ ] Shields, Soft Armor and Hard Armor of the Four Wards");
    EXPECT_EQ(row(dump, 9), "");
    // Marked in light red, unmarked in light green; the cursor row in light blue.
    EXPECT_EQ(colours(dump, 5, 1, 4) + colours(dump, 5, 43, 12), "wwww" + std::string(12, 'G'));
    // The row's blank and "[ ] " take 5 cells, "Hard Armor " 11 and "of the " 7, so the name
    // starts at column 23. It keeps the colour of its mark even under the cursor.
    EXPECT_EQ(colours(dump, 6, 1, 4) + colours(dump, 6, 23, 7), "BBBB" + std::string(7, 'G'))
        << "toggled off";
    EXPECT_EQ(ego_item_table[ego_named("of the Bulwark")].squelch, 0);
    dump = run("\\r\\e", [] { run_ego_squelch_menu(); });
    expect_left_as_found(dump);
    EXPECT_EQ(ego_item_table[acid].squelch, 1);
    char text[160];
    // The text stops before the stripped name, and its box is blank although this ego has just
    // been marked: neither the name nor the mark comes from this function.
    format_ego_squelch_row(text, sizeof text, acid);
    EXPECT_STREQ(text, "[ ] Shields, Soft Armor and Hard Armor of ");
    // A class named twice in an ego's ranges is named once.
    ego_item_table[acid].tval[1] = ego_item_table[acid].tval[0];
    format_ego_squelch_row(text, sizeof text, acid);
    EXPECT_STREQ(text, "[ ] Shields and Hard Armor of ");
    // A 12-byte buffer holds 11 characters and the terminator, and the result counts the
    // characters written, not the length of the full row.
    EXPECT_EQ(format_ego_squelch_row(text, 12, acid), 11u);
    EXPECT_STREQ(text, "[ ] Shields");
}

TEST(SquelchMenuText, OnlyALeadingOfOrOfTheIsStripped) {
    const struct {
        const char* name;
        const char* stripped;
        size_t prefix;
    } cases[] = {{"of the Bulwark", "Bulwark", 7}, {"of Acid Warding", "Acid Warding", 3},
                 {"(Holy)", "(Holy)", 0}, {"offal", "offal", 0}, {"Bane of Orcs", "Bane of Orcs", 0}, {"", "", 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a call that fails to store the length is caught.
        size_t prefix = 99;
        EXPECT_STREQ(strip_of_prefix(c.name, &prefix), c.stripped);
        EXPECT_EQ(prefix, c.prefix) << c.name;
    }
}

TEST_F(SquelchMenus, TheQualityMenuSetsAGroupsLevelThroughItsBox) {
    // Group g is listed on row 3 + g, so this level shows on row 5, and row 21 belongs to group
    // 18.
    quality_squelch_levels[2] = 4;
    std::string dump = run("", [] { run_quality_squelch_menu(); });
    EXPECT_EQ(row(dump, 0), "Quality squelch menu");
    EXPECT_EQ(row(dump, 1), " Use the movement keys to navigate, and Enter to change settings.");
    EXPECT_EQ(colours(dump, 1, 1, 3), "RRR");
    EXPECT_EQ(row(dump, 3), " Swords               : none");
    EXPECT_EQ(row(dump, 5), " Blunt weapons        : good (weak pseudo-ID)");
    EXPECT_EQ(row(dump, 21), " Amulets              : none");
    EXPECT_EQ(colours(dump, 3, 1, 3), "BBB");

    // Enter opens the box of the group's level names, its rows from row group + 1; the cursor
    // starts on the group's level.
    dump = run("22\\r", [] { run_quality_squelch_menu(); });
    // For group 2 the top border is on row 2, level n on row 3 + n and the bottom border on row 9.
    // Level 4, the current one, is therefore the blue row 7.
    EXPECT_EQ(text(dump, 2, 22, 40), border());
    EXPECT_EQ(text(dump, 3, 22, 10), "| none    ");
    EXPECT_EQ(text(dump, 4, 24, 7), "cursed ");
    EXPECT_EQ(text(dump, 6, 24, 36), "good (strong pseudo-ID or identify) ");
    EXPECT_EQ(text(dump, 8, 24, 28), "everything except artifacts ");
    for (int r = 3; r <= 8; r++) EXPECT_EQ(text(dump, r, 61, 1), "|") << r;
    EXPECT_EQ(text(dump, 9, 22, 40), border());
    EXPECT_EQ(text(dump, 11, 0, 28), " Hard armor           : none") << "the menu below the box";
    EXPECT_EQ(colours(dump, 7, 24, 4), "BBBB");
    EXPECT_EQ(colours(dump, 3, 24, 4), "wwww");

    // Down twice and Enter: "average"; ESC in the box changes nothing.
    dump = run("2\\r22\\r2\\r\\e\\e", [] { run_quality_squelch_menu(); });
    expect_left_as_found(dump);
    // The script sets group 1, then opens the box of group 2 and leaves it with the first ESC; the
    // second ESC closes the menu.
    EXPECT_EQ(quality_squelch_levels[1], 2);
    dump = run("\\r2\\e\\e", [] { run_quality_squelch_menu(); });
    // The cursor stood on "cursed" when ESC closed the box; a level is stored by Enter, not by
    // moving.
    EXPECT_EQ(quality_squelch_levels[0], 0);
}

TEST_F(SquelchMenus, RingsAndAmuletsOfferOnlyNoneAndCursed) {
    quality_squelch_levels[quality_group_rings] = 5;  // from an old preference line: shown, kept in the box
    std::string dump = run("", [] { choose_quality_level(quality_group_rings); });
    EXPECT_EQ(text(dump, 17, 22, 40), border());
    EXPECT_EQ(text(dump, 18, 24, 7), "none   ");
    EXPECT_EQ(text(dump, 19, 24, 7), "cursed ");
    EXPECT_EQ(text(dump, 20, 22, 40), border());
    // Level 5 lies past this two-row box, so the cursor starts on its last row, "cursed".
    EXPECT_EQ(colours(dump, 19, 24, 6), "BBBBBB");
    run("2\\r", [] { choose_quality_level(quality_group_amulets); });
    EXPECT_EQ(quality_squelch_levels[quality_group_amulets], 1);
    run("22\\r", [] { choose_quality_level(quality_group_amulets); });
    EXPECT_EQ(quality_squelch_levels[quality_group_amulets], 1) << "no third row";
    run("8\\r", [] { choose_quality_level(quality_group_amulets); });
    EXPECT_EQ(quality_squelch_levels[quality_group_amulets], 0);
}

}  // namespace
