// The player fighting through the real program: a step into a monster strikes it, 'f' shoots
// the sling's stones and 'v' throws a flask; ^P shows what happened.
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

// New, then the birth keys (the first row of each menu, or the fourth class: a Lightfinger
// with his sling), the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"
#define NEW_LIGHTFINGER "\\<new>aa222\\raa\\r\\rq\\e"

class CombatProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    void SetUp() override { std::ofstream(home.path() + "/user.prf") << "Y:auto_more\n"; }

    std::vector<std::string> screen(const std::string& map, const std::string& keys, int seed) {
        std::ofstream(dir.file("map.txt"), std::ios::binary) << map;
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << keys;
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
    // The messages ^P recalls after the keys, from the level's first on.
    std::vector<std::string> messages(const std::string& map, const std::string& keys, int seed) {
        std::vector<std::string> rows = screen(map, keys + "^P", seed), log;
        bool on = false;
        for (const std::string& row : rows) {
            if (row.rfind("[Press 'p'", 0) == 0) break;
            if (on && !row.empty()) log.push_back(row);
            if (row == "Looks like any other level.") on = true;
        }
        return log;
    }
    static std::string row_starting(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.rfind(text, 0) == 0) return row;
        return "";
    }
    static int count(const std::vector<std::string>& lines, const std::string& text) {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
};

using lines = std::vector<std::string>;

TEST_F(CombatProgram, AStepIntoASleepingMonsterOfOneHitPointKillsItForItsExperience) {
    const std::string map = "m=1,m11:hp1\n\n#######\n#@m...#\n#######\n";
    std::vector<std::string> before = screen(map, NEW_GAME, 1);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(row_starting(before, "Recruit"), "Recruit       #@k...#");
    EXPECT_EQ(messages(map, NEW_GAME "6", 1),
              (lines{"You hit the Mudfoot kobold.", "You have slain the Mudfoot kobold."}));
    std::vector<std::string> after = screen(map, NEW_GAME "6", 1);
    EXPECT_EQ(row_starting(after, "Recruit"), "Recruit       #@$...#") << "the kobold is gone, its gold dropped";
    EXPECT_NE(row_starting(after, "NEXT"), row_starting(before, "NEXT")) << "experience gained";
}

TEST_F(CombatProgram, AnAwakeMonsterOfFiveHundredIsHitAndMissedAndStands) {
    const std::string map = "M=1,m8:awake:hp500\n\n#####\n#@M.#\n#####\n";
    const lines got = messages(map, NEW_GAME "6666", 4);
    EXPECT_GE(count(got, "You hit the Stray mongrel.") + count(got, "You strike the Stray mongrel."), 2);
    EXPECT_GE(count(got, "You miss the Stray mongrel."), 1);
    EXPECT_EQ(count(got, "slain"), 0);
    std::vector<std::string> rows = screen(map, NEW_GAME "6666", 4);
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@C.#");
}

TEST_F(CombatProgram, TheLightfingersSlingShootsAStoneThatHitsAndLandsOrBreaks) {
    const std::string map = "M=1,m8:awake:hp500\n\n###########\n#@.....M..#\n###########\n";
    // Seed 1: a hit, the stone on the floor under where the mongrel stood.
    EXPECT_EQ(messages(map, NEW_LIGHTFINGER "f0.", 1),
              (lines{"You have 19 Sling Stones (1d3) (+0,+0) (0).", "The Sling Stone hits the Stray mongrel.",
                     "The Stray mongrel shrugs off the attack."}));
    EXPECT_EQ(row_starting(screen(map, NEW_LIGHTFINGER "f0.", 1), "Footpad"), "Footpad       #@...C{...#");
    // Seed 6: the stone breaks.
    EXPECT_EQ(messages(map, NEW_LIGHTFINGER "f0.", 6).back(), "The Sling Stone disappears.");
    // Cancelling the direction spends nothing and keeps the stone.
    EXPECT_EQ(messages(map, NEW_LIGHTFINGER "f0\\e", 1), lines{});
}

TEST_F(CombatProgram, AShotAtAWallLandsBeforeIt) {
    const std::string map = "\n#######\n#@..#.#\n#######\n";
    std::vector<std::string> rows = screen(map, NEW_LIGHTFINGER "f06", 1);
    EXPECT_EQ(row_starting(rows, "Footpad"), "Footpad       #@.{#");
}

TEST_F(CombatProgram, AFlaskThrownAtAMonsterIsGoneWhetherItHitsOrMisses) {
    const std::string map = "F=1,77:0:0:1\nM=1,m8:awake:hp500\n\n###########\n#F@..M....#\n###########\n";
    const lines taken = {"You have a Flask of Lamp Oil (b).", "You have no more Flasks of Lamp Oil (b)."};
    lines hit = taken, missed = taken;
    hit.insert(hit.end(), {"The Flask of Lamp Oil hits the Stray mongrel.", "The Stray mongrel shrugs off the attack.",
                           "The Flask of Lamp Oil disappears."});
    missed.push_back("The Flask of Lamp Oil disappears.");
    EXPECT_EQ(messages(map, NEW_GAME "4vb.", 2), hit);
    EXPECT_EQ(messages(map, NEW_GAME "4vb.", 1), missed);
    std::vector<std::string> rows = screen(map, NEW_GAME "4vb.i", 2);
    EXPECT_EQ(count(rows, "Flask"), 0) << "none left in the pack";
}

}  // namespace
