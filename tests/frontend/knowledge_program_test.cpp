// Locating the map panel and identifying symbols through the real program: a level map
// wide and tall enough to scroll, and one with townspeople in sight.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A lit hall of 150 x 40 grids with the player near its top left corner.
std::string wide_hall() {
    std::string map = "\n" + std::string(150, '#') + "\n";
    for (int r = 1; r < 39; r++) {
        std::string row = "#" + std::string(148, '.') + "#";
        if (r == 10) row[5] = '@';
        map += row + "\n";
    }
    return map + std::string(150, '#') + "\n";
}

// Three townspeople (two of level 0, a sentry of level 1) and a rat in sight of the player.
const char* const townsfolk = "a=1,m1\nb=1,m2\nc=1,m3\nd=1,m9\n\n###########\n#@.a.b.c.d#\n#.........#\n###########\n";

class KnowledgeProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& map, const std::string& keys) {
        return program_screen(lib, home, dir, map, NEW_GAME + keys);
    }
};

TEST_F(KnowledgeProgram, LocateNamesTheShownSectorAndLeavingRecentres) {
    const std::string map = wide_hall();
    const struct {
        const char* keys;
        const char* prompt;
    } cases[] = {
        {"L", "Map sector [0(00),0(00)], which is your sector.  Direction?"},
        {"L6", "Map sector [0(00),1(00)], which is East of your sector.  Direction?"},
        {"L3", "Map sector [1(00),1(00)], which is South East of your sector.  Direction?"},
        {"L32", "Map sector [2(00),1(00)], which is South East of your sector.  Direction?"},
        {"L64", "Map sector [0(00),0(00)], which is your sector.  Direction?"},
        {"L2", "Map sector [1(00),0(00)], which is South of your sector.  Direction?"},
        {"L5", "Map sector [0(00),0(00)], which is your sector.  Direction?"},  // no direction: asked again
        {"L4", "Map sector [0(00),0(00)], which is your sector.  Direction?"},  // the level's edge
    };
    for (const auto& c : cases) EXPECT_EQ(screen(map, c.keys)[0], c.prompt) << c.keys;

    const std::vector<std::string> before = screen(map, "");
    std::vector<std::string> left = screen(map, "L\\e");
    EXPECT_EQ(std::vector<std::string>(left.begin() + 1, left.end()),
              std::vector<std::string>(before.begin() + 1, before.end()));
    left = screen(map, "L63\\e");
    EXPECT_EQ(std::vector<std::string>(left.begin() + 1, left.end()),
              std::vector<std::string>(before.begin() + 1, before.end()))
        << "back on the player";
}

TEST_F(KnowledgeProgram, LocateSpeaksShortlyOnASmallScreen) {
    std::ofstream(home.file("settings.ini"), std::ios::binary) << "[Term-0]\nSmallScreen=1\n";
    const std::string map = wide_hall();
    EXPECT_EQ(screen(map, "L")[0], "Sector [0(00),0(00)],  yours.  Dir or ESC?");
    EXPECT_EQ(screen(map, "L3")[0].rfind("Sector [", 0), 0u);
    EXPECT_NE(screen(map, "L3")[0].find("],  SE of yours.  Dir or ESC?"), std::string::npos) << screen(map, "L3")[0];
}

// The knowledge menu's sixth row shows what the new character is and has.
TEST_F(KnowledgeProgram, TheKnowledgeMenuShowsTheSelfKnowledgeScreen) {
    std::vector<std::string> rows = screen(townsfolk, "~6");
    EXPECT_EQ(rows[1], "     Your Attributes:");
    EXPECT_EQ(rows[2], "You can learn some specialty abilities.");
    EXPECT_EQ(rows[3], "[Press any key to continue]");
    rows = screen(townsfolk, "~6 ");
    EXPECT_EQ(rows[2], "1) Display object knowledge") << "a key goes back to the menu";
}

TEST_F(KnowledgeProgram, IdentifySymbolHeadsAndBrowsesTheRacesSeen) {
    std::vector<std::string> rows = screen(townsfolk, "/t");
    EXPECT_EQ(rows[0], "t - Townsperson.                        Recall details? (k/p/y/n):");
    const std::string buttons = screen(townsfolk, "")[23];

    // Browsing starts on the highest level not below the depth, then wraps both ways.
    const struct {
        const char* keys;
        const char* top;
    } cases[] = {
        {"/ty", "The Bored gate sentry ('t')/('t'):[(r)ecall, ESC]                (#3 of 3)"},
        {"/ty ", "The Tipsy lamplighter ('t')/('t'):[(r)ecall, ESC]                (#1 of 3)"},
        {"/ty -", "The Bored gate sentry ('t')/('t'):[(r)ecall, ESC]                (#3 of 3)"},
        {"/ty--", "The Tipsy lamplighter ('t')/('t'):[(r)ecall, ESC]                (#1 of 3)"},
        {"/tp", "The Bored gate sentry ('t')/('t'):[(r)ecall, ESC]                (#3 of 3)"},
        {"/tp-", "The Ragged urchin ('t')/('t'):[(r)ecall, ESC]                    (#2 of 3)"},
    };
    for (const auto& c : cases) EXPECT_EQ(screen(townsfolk, c.keys)[0], c.top) << c.keys;

    // 'r' shows the recall and keeps it shown while moving on.
    rows = screen(townsfolk, "/tyr ");
    EXPECT_EQ(rows[0], "The Tipsy lamplighter ('t')/('t'):[(r)ecall, ESC]                (#1 of 3)");
    EXPECT_NE(rows[1].find("guttering taper"), std::string::npos) << rows[1];
    rows = screen(townsfolk, "/tyrr");
    EXPECT_EQ(rows[1], screen(townsfolk, "")[1]) << "the recall is gone";

    // ESC ends with the heading and the buttons as before.
    rows = screen(townsfolk, "/ty\\e");
    EXPECT_EQ(rows[0], "t - Townsperson.");
    EXPECT_EQ(rows[23], buttons);
    rows = screen(townsfolk, "/tn");
    EXPECT_EQ(rows[0], "t - Townsperson.");
    EXPECT_EQ(rows[23], buttons);
}

TEST_F(KnowledgeProgram, SymbolsWithoutSeenRacesShowOnlyTheirHeading) {
    const struct {
        const char* keys;
        const char* top;
    } cases[] = {
        {"/x", "x - Unknown Symbol."},
        {"/k", "k - Kobold."},
        {"/.", ". - Floor."},
        {"/^A", "Full monster list.                      Recall details? (k/p/y/n):"},
        {"/^U", "Unique monster list."},
        {"/^N", "Non-unique monster list.                Recall details? (k/p/y/n):"},
        {"/^Furch\\r", "Monsters matching 'urch'                Recall details? (k/p/y/n):"},
        {"/^FURCH\\ry", "The Ragged urchin ('t')/('t'):[(r)ecall, ESC]                    (#1 of 1)"},
        {"/^Fdragon\\r", "Monsters matching 'dragon'"},
        {"/^A\\e", "Full monster list."},
    };
    for (const auto& c : cases) EXPECT_EQ(screen(townsfolk, c.keys)[0], c.top) << c.keys;
}

}  // namespace
