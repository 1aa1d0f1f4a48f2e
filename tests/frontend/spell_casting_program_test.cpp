// Casting through the real program: a new Arcanist's Magic Missile at a sleeping monster, the
// over-cost question declined and accepted, and a new Sellsword's 'm'.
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

#define NEW_SELLSWORD "\\<new>aaaaa\\r\\rq\\e"
#define NEW_ARCANIST "\\<new>aa2\\raa\\r\\rq\\e"

// A lit room, a sleeping monster four grids east of the player.
std::string room_with_monster() {
    std::string map = "o=1,m8\n\n" + std::string(40, '#') + "\n";
    for (int r = 1; r < 15; r++) {
        std::string row = "#" + std::string(38, '.') + "#";
        if (r == 7) row.replace(5, 5, "@...o");
        map += row + "\n";
    }
    return map + std::string(40, '#') + "\n";
}

class SpellCastingProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        std::ofstream(dir.file("map.txt"), std::ios::binary) << room_with_monster();
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << keys;
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed 1 --level-map " + dir.file("map.txt") + " --keys " +
                              dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" + dir.file("out.txt") +
                              " 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 5) << dir.read("out.txt");
        std::istringstream in(dir.read("dump.txt"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
        rows.resize(24);
        return rows;
    }
    static bool has_row(const std::vector<std::string>& rows, const std::string& text) {
        for (const auto& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(SpellCastingProgram, AnArcanistCastsThenOverExerts) {
    std::vector<std::string> rows = screen(NEW_ARCANIST);
    EXPECT_TRUE(has_row(rows, "SP       2:2"));
    rows = screen(NEW_ARCANIST "maa6");
    EXPECT_TRUE(has_row(rows, "SP       1:2"));
    rows = screen(NEW_ARCANIST "maa6^p");
    EXPECT_TRUE(has_row(rows, "The Stray mongrel dies.") || has_row(rows, "You failed to get the spell off!"));
    EXPECT_EQ(rows, screen(NEW_ARCANIST "maa6^p")) << "the same keys give the same screen";

    // The mana spent: the question, declined (nothing changes) and accepted.
    rows = screen(NEW_ARCANIST "maa6maa6maa ");
    EXPECT_EQ(rows[0], "Attempt it anyway?  [y/n]");
    EXPECT_TRUE(has_row(rows, "SP       0:2"));
    const std::vector<std::string> before = screen(NEW_ARCANIST "maa6maa6");
    rows = screen(NEW_ARCANIST "maa6maa6maa n");
    // The map and the sidebar as they were (the button bar orders its buttons by use).
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end() - 1),
              std::vector<std::string>(before.begin() + 1, before.end() - 1));
    rows = screen(NEW_ARCANIST "maa6maa6maa n^p");
    EXPECT_TRUE(has_row(rows, "You do not have enough mana to cast this spell."));
    EXPECT_FALSE(has_row(rows, "faint"));
    rows = screen(NEW_ARCANIST "maa6maa6maa y6 ^p");
    EXPECT_TRUE(has_row(rows, "You faint from the effort!"));
    EXPECT_TRUE(has_row(rows, "You are paralyzed!"));
    EXPECT_TRUE(has_row(rows, "You can move again."));
}

TEST_F(SpellCastingProgram, ASellswordCannotProbeYet) {
    std::vector<std::string> rows = screen(NEW_SELLSWORD "m");
    EXPECT_EQ(rows[0], "You do not know how to probe monsters yet.");
}

}  // namespace
