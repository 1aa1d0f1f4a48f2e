// Monsters casting at a new character through the real program: a level map puts an awake
// caster in his view across a lit hall, ',' waits for its spells and ^P shows what they did.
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

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A closed lit hall with the caster six grids from the player.
std::string hall_with(int race) {
    const std::string wall(20, '#');
    return "m=1,m" + std::to_string(race) + ":awake\n\n" + wall + "\n#@.....m..........#\n#..................#\n" +
           wall + "\n";
}

class MonsterSpellsProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // The screen's rows (trailing blanks cut) after the keys, at the seed.
    std::vector<std::string> screen(const std::string& map, const std::string& keys, int seed) {
        std::ofstream(dir.file("map.txt"), std::ios::binary) << map;
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << NEW_GAME << keys;
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed " + std::to_string(seed) + " --level-map " + dir.file("map.txt") +
                              " --keys " + dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" +
                              dir.file("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(dir.read("dump.txt"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
        rows.resize(24);
        return rows;
    }
    static std::string row_starting(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.rfind(text, 0) == 0) return row;
        return "";
    }
    static int count_rows(const std::vector<std::string>& rows, const std::string& text) {
        int n = 0;
        for (const std::string& row : rows) n += row.rfind(text, 0) == 0;
        return n;
    }
    static std::string waits(int n) {
        std::string keys;
        for (int i = 0; i < n; i++) keys += ",\\e";
        return keys;
    }
};

TEST_F(MonsterSpellsProgram, AHedgeConjurerCastsAFireBoltThatBurns) {
    const std::string hall = hall_with(20);
    const std::vector<std::string> before = screen(hall, waits(1), 2);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(row_starting(before, "Recruit"), "Recruit       #@...p............#") << "a step closer";
    EXPECT_EQ(row_starting(before, "HP"), "HP     19:19");
    EXPECT_EQ(row_starting(screen(hall, waits(2), 2), "HP"), "HP     16:19");
    const std::vector<std::string> log = screen(hall, waits(2) + "^P", 2);
    EXPECT_EQ(count_rows(log, "The Hedge conjurer casts a fire bolt."), 1);
    // The same seed and keys give the same screen.
    EXPECT_EQ(screen(hall, waits(2) + "^P", 2), log);
}

TEST_F(MonsterSpellsProgram, ASparkFlyBreathesFire) {
    const std::string hall = hall_with(63);
    EXPECT_EQ(count_rows(screen(hall, waits(4) + "^P", 2), "The Spark fly breathes fire."), 0);
    EXPECT_EQ(count_rows(screen(hall, waits(5) + "^P", 2), "The Spark fly breathes fire."), 1);
    const std::string hp = row_starting(screen(hall, waits(5), 2), "HP");
    EXPECT_NE(hp, "HP     19:19") << "the breath burns";
    EXPECT_EQ(hp.rfind("HP", 0), 0u);
}

}  // namespace
