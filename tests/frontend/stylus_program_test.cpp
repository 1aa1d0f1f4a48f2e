// Playing by taps through the real program: taps on the player, beside him, far off and on the
// sidebar, and the menu of an object chosen with '|'.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

// New, then the birth keys: the first row of each menu; the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

const char* const room =
    "\n"
    "############\n"
    "#..........#\n"
    "#....@.....#\n"
    "#..........#\n"
    "############\n";

class StylusProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    std::vector<std::string> screen(const std::string& keys) {
        // Each run starts from the default display settings.
        std::remove(home.file("settings.ini").c_str());
        std::ofstream(dir.file("map.txt"), std::ios::binary) << room;
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << keys;
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed 1 --level-map " + dir.file("map.txt") + " --keys " +
                              dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" + dir.file("out.txt") +
                              " 2>&1";
        int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(dir.read("dump.txt"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
        rows.resize(24);
        return rows;
    }
    static int count_rows(const std::vector<std::string>& rows, const std::string& text) {
        int n = 0;
        for (const std::string& row : rows) n += row.find(text) != std::string::npos;
        return n;
    }
    // The player's cell after the new game.
    void find_player() {
        std::vector<std::string> rows = screen(NEW_GAME);
        for (int r = 1; r < 23; r++) {
            size_t c = rows[r].find('@', 13);
            if (c != std::string::npos) {
                row = r;
                column = static_cast<int>(c);
            }
        }
        ASSERT_GT(row, 0);
    }
    static std::string tap(int c, int r) { return "\\{" + std::to_string(c) + "," + std::to_string(r) + "}"; }
    int row = 0, column = 0;
};

TEST_F(StylusProgram, TapsOnAndAroundThePlayer) {
    find_player();
    // On the player: the menu of his place.
    std::vector<std::string> rows = screen(NEW_GAME + tap(column, row));
    EXPECT_EQ(rows[0], "Choose a command, or ESC:");
    EXPECT_EQ(rows[1].substr(0, 7), ".)  Run");
    EXPECT_EQ(count_rows(rows, "S)  Toggle searching"), 1);
    // A row chosen runs: the rest prompt.
    rows = screen(NEW_GAME + tap(column, row) + "R");
    EXPECT_EQ(rows[0].rfind("Rest", 0), 0u) << rows[0];
    // Beside him: a step east.
    rows = screen(NEW_GAME + tap(column + 1, row));
    EXPECT_EQ(rows[row].substr(column, 2), ".@") << rows[row];
    // Far off: travel there.
    rows = screen(NEW_GAME + tap(column - 4, row + 1));
    EXPECT_EQ(rows[row + 1][column - 4], '@') << rows[row + 1];
    EXPECT_EQ(rows[row][column], '.') << rows[row];
}

TEST_F(StylusProgram, TheSidebarRowsEdgeIsTheMapsFirstColumn) {
    std::vector<std::string> rows = screen(NEW_GAME + tap(10, 5));
    EXPECT_EQ(count_rows(rows, "Name"), 1) << "the character sheet";
    rows = screen(NEW_GAME + tap(12, 5) + "^P");
    EXPECT_EQ(count_rows(rows, "Illegal mouse area!"), 1);
    rows = screen(NEW_GAME + tap(13, 5) + "^P");
    EXPECT_EQ(count_rows(rows, "Illegal mouse area!"), 0);
}

TEST_F(StylusProgram, AnObjectsMenuQueuesItsCommandWithTheObjectChosen) {
    std::vector<std::string> rows = screen(NEW_GAME "|");
    EXPECT_EQ(rows[0].find("Pick an item to use:") != std::string::npos, true) << rows[0];
    rows = screen(NEW_GAME "|a");
    EXPECT_EQ(rows[0], "Choose a command, or ESC:");
    EXPECT_EQ(count_rows(rows, "d)  Drop"), 1);
    // Drop asks the quantity at once: the object is already chosen.
    rows = screen(NEW_GAME "|ad");
    EXPECT_EQ(rows[0].rfind("Quantity", 0), 0u) << rows[0];
}

TEST_F(StylusProgram, DoubledTilesFromTheMenuAndTapsOnTheirCells) {
    std::vector<std::string> rows = screen(NEW_GAME "\\<menu:40175>");
    int r = 0;
    size_t c = std::string::npos;
    for (int i = 1; i < 23 && c == std::string::npos; i++)
        if ((c = rows[i].find('@', 12)) != std::string::npos) r = i;
    ASSERT_NE(c, std::string::npos);
    EXPECT_EQ(rows[r].substr(c - 2, 5), ". @ .") << "a grid is two cells wide";
    EXPECT_NE(home.read("settings.ini").find("Dbltile=1"), std::string::npos) << "the choice is kept";
    // The lower right cell of the player's tile is still his grid; of the next one a step.
    rows = screen(NEW_GAME "\\<menu:40175>" + tap(static_cast<int>(c) + 1, r + 1));
    EXPECT_EQ(rows[0], "Choose a command, or ESC:");
    rows = screen(NEW_GAME "\\<menu:40175>" + tap(static_cast<int>(c) + 3, r + 1));
    EXPECT_EQ(rows[r].find('@', 12), c + 2) << rows[r];
    // Double after Triple leaves double tiles only.
    rows = screen(NEW_GAME "\\<menu:40176>\\<menu:40175>");
    EXPECT_EQ(rows[r].substr(c - 2, 5), ". @ .");
    const std::string settings = home.read("settings.ini");
    EXPECT_NE(settings.find("Trptile=0"), std::string::npos);
    EXPECT_NE(settings.find("Dbltile=1"), std::string::npos);
    // Not at the command prompt: refused.
    screen(NEW_GAME "|\\<menu:40175>");
    EXPECT_NE(dir.read("out.txt").find("You may not do that right now."), std::string::npos);
    EXPECT_NE(home.read("settings.ini").find("Dbltile=0"), std::string::npos);
}

TEST_F(StylusProgram, CommandBarButtonsByIdGiveTheirKeys) {
    // Number mode: button 3 gives key 130, which no command has.
    std::vector<std::string> rows = screen(NEW_GAME "\\<menu:50000>\\<menu:50003>");
    EXPECT_EQ(rows[0], "Type '?' for help.");
    // Button 6 is "Inv": the object menu's prompt.
    rows = screen(NEW_GAME "\\<menu:50006>");
    EXPECT_NE(rows[0].find("Pick an item to use:"), std::string::npos) << rows[0];
    // An id nothing answers does nothing; a broken one is a bad script.
    const std::vector<std::string> before = screen(NEW_GAME);
    EXPECT_EQ(screen(NEW_GAME "\\<menu:12345>\\<menu:50018>"), before);
    screen(NEW_GAME "\\<menu:65536>");
    EXPECT_EQ(code, 3);
}

}  // namespace
