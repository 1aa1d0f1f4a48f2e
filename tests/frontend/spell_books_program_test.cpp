// Browsing a book through the real program: a new Arcanist's first book with its colours, and
// a new Sellsword's probing help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// New, the first row of each menu (the class one row down for the Arcanist), the stats as
// bought, no name, a key.
#define NEW_SELLSWORD "\\<new>aaaaa\\r\\rq\\e"
#define NEW_ARCANIST "\\<new>aa2\\raa\\r\\rq\\e"

class SpellBooksProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // The dump's lines after the keys (with --colours each row is followed by its colours).
    std::vector<std::string> dump(const std::string& keys, bool colours = false) {
        const program_run run = run_program(lib, home, dir, keys,
                                            program_options()
                                                .seeded(3)
                                                .with(colours ? "--colours" : "")
                                                .any_status()
                                                .lines(colours ? 48 : 24));
        code = run.status;
        return run.rows;
    }
};

TEST_F(SpellBooksProgram, ANewArcanistBrowsesTheFirstBook) {
    std::vector<std::string> rows = dump(NEW_ARCANIST "ba", true);
    // Text rows are even, their colours odd.
    EXPECT_EQ(rows[0], "(Browsing) Choose a spell, or ESC:");
    EXPECT_EQ(rows[2].substr(12), "                       [Apprentice Workings]");
    EXPECT_EQ(rows[3].substr(35, 21), std::string(21, 'R'));
    EXPECT_EQ(rows[4].substr(12), "     Name                          Lv Mana Fail Info");
    EXPECT_EQ(rows[6].substr(12), "   a) Magic Missile                  1    1  14% untried");
    EXPECT_EQ(rows[7].substr(18, 13) + rows[7].substr(61, 7), std::string(20, 'w'));
    EXPECT_EQ(rows[8].substr(12), "   b) Phase Door                     2    1  21% too difficult");
    for (int row = 8; row <= 20; row += 2) {
        SCOPED_TRACE(rows[row]);
        EXPECT_NE(rows[row].find(" too difficult"), std::string::npos);
        EXPECT_EQ(rows[row + 1][18], 'W');
        EXPECT_EQ(rows[row + 1][61], 'W');
    }
    EXPECT_EQ(rows[22].substr(12), "        Fires a bolt of raw mana at a single monster.");
    EXPECT_EQ(rows[23].substr(20, 5), "BBBBB");
    EXPECT_EQ(rows, dump(NEW_ARCANIST "ba", true)) << "the same keys give the same screen";

    // ESC goes back to the map.
    rows = dump(NEW_ARCANIST "ba\\e");
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1].rfind("Lowlander", 0), 0u);
    EXPECT_EQ(rows[3].find("Magic Missile"), std::string::npos);
    EXPECT_NE(rows[3].find('#'), std::string::npos) << "the map is back";
}

TEST_F(SpellBooksProgram, ANewSellswordReadsTheProbingHelp) {
    std::vector<std::string> rows = dump(NEW_SELLSWORD "b");
    EXPECT_EQ(rows[1], "     Warrior Pseudo-Probing Ability:");
    EXPECT_EQ(rows[11], "         (Press any key to continue.)");
    rows = dump(NEW_SELLSWORD "bx");
    EXPECT_EQ(rows[1].rfind("Lowlander", 0), 0u) << "a key returns to the map";
}

}  // namespace
