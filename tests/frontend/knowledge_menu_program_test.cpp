// The knowledge menu, its browsers and the time of day through the real program, with an
// awake townsperson in view of a new character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

const char* const street = "m=1,m3:awake\n\n#########\n#@.....m#\n#.......#\n#########\n";

class KnowledgeMenuProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        return program_screen(lib, home, dir, street, NEW_GAME + keys);
    }
};

TEST_F(KnowledgeMenuProgram, TheMenuOpensEachBrowserAndLeavesTheMapAsItWas) {
    std::vector<std::string> rows = screen("~");
    EXPECT_EQ(rows[0], "Display current knowledge");
    EXPECT_EQ(rows[2], "1) Display object knowledge");
    EXPECT_EQ(rows[7], "6) Display self-knowledge");

    // The seen townsperson under "People" with his kills, and the group's tally.
    rows = screen("~4");
    EXPECT_EQ(rows[2], "Knowledge - monsters");
    EXPECT_EQ(rows[4], "Group      Name                                                  Sym  Kills");
    EXPECT_EQ(rows[6], "People   | Bored gate sentry                                      t       0");
    EXPECT_EQ(rows[21], "         | Creatures slain: 0/0 (in group/in total)");
    EXPECT_EQ(rows[23].rfind("<dir>, 'r' to recall, 'v' for visuals, 'c' to copy, ESC", 0), 0u) << rows[23];
    EXPECT_EQ(screen("~4r")[0], "The Bored gate sentry ('t')/('t'):");

    // The kit's kinds, grouped; '{' offered on a kind the player knows.
    rows = screen("i\\e~1");
    EXPECT_EQ(rows[2], "Knowledge - known objects");
    EXPECT_EQ(rows[6], "Sword      | Falchion                                                       |");
    EXPECT_NE(rows[23].find("'{', ESC"), std::string::npos) << rows[23];

    // Terrain by group: lava among the obstructions, the shops under "Stores".
    rows = screen("~5222222");
    EXPECT_EQ(rows[12], "Obstructions | web                                                  :");
    EXPECT_EQ(rows[7], "Traps        | lava                                                 ~");
    EXPECT_EQ(screen("~52222222")[6], "Ground       | Alchemist                                            5");

    // ESC ESC: the map again, buttons and all.
    std::vector<std::string> before = screen("");
    std::vector<std::string> after = screen("~4\\e\\e");
    EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()),
              std::vector<std::string>(before.begin() + 1, before.end()));
}

TEST_F(KnowledgeMenuProgram, InscribingAKindMarksTheKitAndTheSquelchMenuReachesTheBrowser) {
    const std::string food = "i\\e~122222222226";  // the Food group, its first kind
    std::vector<std::string> rows = screen(food);
    EXPECT_EQ(rows[6], "Sword      | Trail Ration                                                   ,");
    EXPECT_EQ(screen(food + "{")[0], "Inscribe with:");
    rows = screen(food + "{snack\\r");
    EXPECT_EQ(rows[6], "Sword      | Trail Ration                              snack                ,");
    EXPECT_NE(rows[23].find("'{', '}'"), std::string::npos) << rows[23];
    rows = screen(food + "{snack\\r\\e\\e\\ei");
    EXPECT_EQ(rows[1].rfind("Lowlander  a) 6 Trail Rations {snack}", 0), 0u) << rows[1];
    // '}' takes the kind's inscription away again.
    rows = screen(food + "{snack\\r}");
    EXPECT_EQ(rows[6], "Sword      | Trail Ration                                                   ,");

    EXPECT_EQ(screen("=S{")[2], "Knowledge - known objects");
}

TEST_F(KnowledgeMenuProgram, ControlTTellsTheTimeAndTheMessageIsKept) {
    EXPECT_EQ(screen("^T")[0], "This is day 1. The time is 6:00 AM.");
    const std::vector<std::string> rows = screen("^T^P");
    bool found = false;
    for (const std::string& r : rows) found = found || r == "This is day 1. The time is 6:00 AM.";
    EXPECT_TRUE(found);
}

}  // namespace
