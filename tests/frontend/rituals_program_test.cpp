// Rituals through the real program: a new Gravecaller performs Magic Bolt at a sleeping monster.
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

#define NEW_GRAVECALLER "\\<new>aah\\raa\\r\\rq\\e"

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

class RitualsProgram : public ::testing::Test {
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

TEST_F(RitualsProgram, AGravecallerPerformsMagicBolt) {
    std::vector<std::string> rows = screen(NEW_GRAVECALLER "m");
    EXPECT_NE(rows[0].find("Use which tome?"), std::string::npos) << rows[0];
    EXPECT_TRUE(has_row(rows, "SP       2:2"));
    rows = screen(NEW_GRAVECALLER "ma");
    EXPECT_NE(rows[0].find("Perform which ritual?"), std::string::npos) << rows[0];
    // Escaping the direction spends nothing.
    rows = screen(NEW_GRAVECALLER "maa\\e");
    EXPECT_TRUE(has_row(rows, "SP       2:2"));
    rows = screen(NEW_GRAVECALLER "maa6");
    EXPECT_TRUE(has_row(rows, "SP       1:2"));
    rows = screen(NEW_GRAVECALLER "maa6^p");
    EXPECT_TRUE(has_row(rows, "The Stray mongrel dies.") || has_row(rows, "You perform the ritual incorrectly!"));
    EXPECT_EQ(rows, screen(NEW_GRAVECALLER "maa6^p")) << "the same keys give the same screen";
}

}  // namespace
