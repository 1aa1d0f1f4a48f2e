// The player fighting through the real program: a step into a monster strikes it, 'f' shoots
// the sling's stones and 'v' throws a flask; ^P shows what happened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/program_screen.h"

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
        const program_run run = run_program(lib, home, dir, keys, program_options().on_map(map).seeded(seed).any_status());
        code = run.status;
        return run.rows;
    }
    // The messages ^P recalls after the keys, from the level's first on.
    std::vector<std::string> messages(const std::string& map, const std::string& keys, int seed) {
        return recalled_messages(screen(map, keys + "^P", seed), "Looks like any other level.");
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
    EXPECT_GE(rows_holding(got, "You hit the Stray mongrel.") + rows_holding(got, "You strike the Stray mongrel."), 2);
    EXPECT_GE(rows_holding(got, "You miss the Stray mongrel."), 1);
    EXPECT_EQ(rows_holding(got, "slain"), 0);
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
    EXPECT_EQ(rows_holding(rows, "Flask"), 0) << "none left in the pack";
}

}  // namespace
