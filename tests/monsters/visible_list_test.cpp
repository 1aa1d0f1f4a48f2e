/*
 * Draws the list of visible monsters on a headless screen and compares the resulting text and
 * colours with what each test expects. A test fills the monster list through populate, adjusts
 * race glyphs or tile flags, and lets list_dump draw and read back the screen, with blank_rows
 * standing for the untouched remainder. The tile flags are globals, so TearDown clears them for
 * the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"

namespace {

class VisibleList : public MonsterTest {
protected:
    void TearDown() override {
        big_tile_flag = double_tile_flag = triple_tile_flag = 0;
        MonsterTest::TearDown();
    }
    // Monsters of the races in slot order, visible where asked.
    static void populate(std::initializer_list<std::pair<int, bool>> monsters) {
        int column = 10;
        for (auto [race, seen] : monsters) {
            int slot = store(race, 10, column++);
            // A fatal assertion leaves only populate, not the calling test, and keeps the flag
            // from being written to slot 0.
            ASSERT_NE(slot, 0);
            monster_list[slot].visible = seen;
        }
    }
    // The list drawn over a screen full of old text.
    std::string list_dump(bool with_colours = false) {
        // The hashes reach the screen first, so a row the list fails to clear shows up in the
        // dump.
        for (int row = 0; row < screen.height; row++) term_put_text_at(0, row, -1, colour_slate, std::string(79, '#').c_str());
        term_refresh();
        show_visible_monster_list();
        term_refresh();
        return headless_dump(&screen, with_colours);
    }
    std::string blank_rows(int from, bool with_colours = false) const {
        // A dump with colours has two lines for each row, so 24 rows from row 2 give 22 newlines,
        // or 44 with colours.
        return std::string((screen.height - from) * (with_colours ? 2 : 1), '\n');
    }
};

TEST_F(VisibleList, EachVisibleRaceIsOneRowInTheOrderOfItsFirstVisibleMonster) {
    races[r_orc].display_char = 'O';
    races[r_orc].display_attr = colour_red;
    // The first orc is unseen and claims no row, so the kobold leads; the three orcs seen later
    // make [3].
    populate({{r_orc, false}, {r_kobold, true}, {r_orc, true}, {r_imp, false}, {r_orc, true}, {r_orc, true}});
    EXPECT_EQ(list_dump(true),
              "Kobold ('k')/('k'):[1]\n"
              "wwwwwwwwwgwwwwwgwwwwww\n"
              "Cave orc ('o')/('O'):[3]\n"
              "wwwwwwwwwwwuwwwwwrwwwwww\n" +
                  blank_rows(2, true));
    // Drawn again, the counts start afresh.
    EXPECT_EQ(dump_row(list_dump(), 1), "Cave orc ('o')/('O'):[3]");
}

TEST_F(VisibleList, TileModesChangeTheShownGlyph) {
    populate({{r_kobold, true}});
    races[r_kobold].display_attr = 0x81;
    races[r_kobold].display_char = 0x90;
    big_tile_flag = 1;
    // A tile and the marker of the cell its big tile covers, which the platform draws over.
    std::string row = dump_row(list_dump(), 0);
    // The text before the glyph fills columns 0 to 14, so the tile is at 15, its marker at 16, and
    // the rest starts at 17.
    EXPECT_EQ(row.substr(0, 16), "Kobold ('k')/('*");
    EXPECT_EQ(row.substr(17), "'):[1]");
    uint8_t colour = 0, character = 0;
    term_query_cell(15, 0, &colour, &character);
    EXPECT_EQ(colour, 0x81);
    EXPECT_EQ(character, 0x90);
    term_query_cell(16, 0, &colour, &character);
    EXPECT_EQ(colour, term_big_tile_marker);
    EXPECT_EQ(character, term_big_tile_marker);
    races[r_kobold].display_attr = colour_green;
    races[r_kobold].display_char = 'k';
    EXPECT_EQ(dump_row(list_dump(true), 0, true), "Kobold ('k')/('k '):[1]");
    EXPECT_EQ(dump_row_colours(list_dump(true), 0), "wwwwwwwwwgwwwwwgdwwwwww");
    big_tile_flag = 0;
    for (uint8_t* flag : {&double_tile_flag, &triple_tile_flag}) {
        *flag = 1;
        EXPECT_EQ(dump_row(list_dump(), 0), "Kobold ('k')[1]");
        *flag = 0;
    }
}

TEST_F(VisibleList, NothingVisibleLeavesTheTermBlank) {
    populate({{r_orc, false}, {r_kobold, false}});
    EXPECT_EQ(list_dump(), blank_rows(0));
}

TEST_F(VisibleList, RowsPastTheBottomOfTheTermAreNotDrawn) {
    ASSERT_EQ(headless_resize(&screen, 80, 2), 0);
    // The imp would need a third row, yet the orc stored after it still counts towards [2].
    populate({{r_orc, true}, {r_kobold, true}, {r_imp, true}, {r_orc, true}});
    EXPECT_EQ(list_dump(), "Cave orc ('o')/('o'):[2]\nKobold ('k')/('k'):[1]\n");
}

}  // namespace
