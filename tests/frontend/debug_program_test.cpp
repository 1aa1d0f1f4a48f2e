// The debug commands through the real program: ^A with its warning answered, then one key,
// the count typed before with '0'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"
// ^A, its three warnings, then yes to "Are you sure you want to use the debug commands? ".
#define DEBUG "^A   y"
// Once answered, ^A asks no more.

class DebugProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys, const std::string& map = "", int seed = 1) {
        return run_program(lib, home, dir, NEW_GAME + keys, program_options().on_map(map).seeded(seed)).rows;
    }
};

TEST_F(DebugProgram, JumpingTakesTheCountAndTheStatusLineShowsTheDepth) {
    std::vector<std::string> rows = screen("05" DEBUG "j");
    EXPECT_EQ(rows[0], "You jump to dungeon level 5. -more-");
    EXPECT_NE(rows[23].find("250 ft"), std::string::npos) << rows[23];
    rows = screen("05" DEBUG "j ^P");
    EXPECT_EQ(rows_holding(rows, "You jump to dungeon level 5."), 1);
    // Without a count the depth is asked, and a count past the deepest is held to it.
    rows = screen(DEBUG "j3\\r ^P");
    EXPECT_EQ(rows_holding(rows, "You jump to dungeon level 3."), 1);
    rows = screen("0200" DEBUG "j ^P");
    EXPECT_EQ(rows_holding(rows, "You jump to dungeon level 127."), 1);
}

TEST_F(DebugProgram, UnknownKeysSayNoAndQuietKeysSayNothing) {
    std::vector<std::string> rows = screen(DEBUG "Y^P");
    EXPECT_EQ(rows_holding(rows, "That is not a valid debug command."), 1);
    for (const char* key : {"\\e", " ", "\\r"}) {
        rows = screen(std::string(DEBUG) + key + "^P");
        EXPECT_EQ(rows_holding(rows, "That is not a valid debug command."), 0) << key;
    }
}

TEST_F(DebugProgram, CreatingAPotionDropsItBesideThePlayer) {
    // The class list, then the potion kinds.
    std::vector<std::string> rows = screen(DEBUG "c");
    EXPECT_EQ(rows[2], "[a] Sword                     [A] Scroll");
    EXPECT_EQ(rows[15], "[n] Dragon Scale Mail         [N] treasure");
    EXPECT_EQ(rows[0], "Get what type of object?");
    rows = screen(DEBUG "ct");
    EXPECT_EQ(rows[0], "What kind of Potion?");
    EXPECT_EQ(rows[2].rfind("[a] ", 0), 0u);
    rows = screen(DEBUG "cta^P");
    EXPECT_EQ(rows_holding(rows, "Allocated."), 1);
    // A class key that names nothing makes nothing.
    rows = screen(DEBUG "c%^P");
    EXPECT_EQ(rows_holding(rows, "Allocated."), 0);
}

TEST_F(DebugProgram, EditingTheCharacterHoldsTheStatsToTheirRange) {
    // The typed value replaces the one shown; 200 is held to 118 (18/100), 1 to 3; ESC ends.
    EXPECT_EQ(screen(DEBUG "e")[0], "STR:  (3-118): 10");
    EXPECT_EQ(screen(DEBUG "e200\\r")[0], "INT:  (3-118): 10");
    EXPECT_EQ(screen(DEBUG "e200\\r\\e^Ae")[0], "STR:  (3-118): 118");
    EXPECT_EQ(screen(DEBUG "e1\\r\\e^Ae")[0], "STR:  (3-118): 3");
    EXPECT_EQ(screen(DEBUG "e\\e^Ae")[0], "STR:  (3-118): 10") << "nothing changed";
}

TEST_F(DebugProgram, SelfKnowledgeAndMappingShowTheirScreens) {
    std::vector<std::string> rows = screen(DEBUG "k");
    EXPECT_EQ(rows[1], "     Your Attributes:");
    rows = screen(DEBUG "k ");
    EXPECT_NE(rows[1], "     Your Attributes:") << "a key leaves it";
}

// Three townspeople in a closed room with the player.
const char* const townsfolk = "a=1,m2\nb=1,m1\nc=1,m9\n\n##########\n#@.a.b.c.#\n#........#\n##########\n";

TEST_F(DebugProgram, ExperienceLifeRatingAndRewards) {
    // 'x' without a count doubles the experience and adds one: 0 becomes 1, 9 to the next level.
    EXPECT_EQ(row_starting(screen(DEBUG "x"), "NEXT").substr(0, 12), "NEXT       9");
    EXPECT_EQ(row_starting(screen("04" DEBUG "x"), "NEXT").substr(0, 12), "NEXT       6");
    const std::vector<std::string> rows = screen(DEBUG "h");
    EXPECT_EQ(rows[0].rfind("Current Life Rating is ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[0].substr(rows[0].size() - 5), "/100.");
}

TEST_F(DebugProgram, ZappingRemovesTheMonstersNearAndQueryingMarksTheGrids) {
    std::vector<std::string> rows = screen("", townsfolk);
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@.t.t.r.#");
    rows = screen(DEBUG "z", townsfolk);
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@.......#");
    rows = screen("03" DEBUG "z", townsfolk);
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@...t.r.#") << "only within the radius";
    // Remembered grids marked '*', the player's '@'; the map comes back after a key.
    rows = screen(DEBUG "q0", townsfolk);
    EXPECT_EQ(rows[0], "Press any key. -more-");
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@*******#");
    rows = screen(DEBUG "q0 ", townsfolk);
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@.t.t.r.#");
}

TEST_F(DebugProgram, ArtifactsAreListedByClassAndMadeBesideThePlayer) {
    std::vector<std::string> rows = screen(DEBUG "C");
    EXPECT_EQ(rows[0], "Get what type of artifact?");
    EXPECT_EQ(rows[2], "[a] Sword");
    EXPECT_EQ(rows[20], "[s] Rod");
    rows = screen(DEBUG "Ca");
    EXPECT_EQ(rows[0], "Which artifact Sword?");
    EXPECT_EQ(rows[2].rfind("[a] ", 0), 0u);
    rows = screen(DEBUG "Caa^P");
    EXPECT_EQ(rows_holding(rows, "Allocated."), 1);
    rows = screen(DEBUG "Ca%^P");
    EXPECT_EQ(rows_holding(rows, "Allocated."), 0) << "an entry key that names nothing";
}

TEST_F(DebugProgram, PlayingWithAnObjectShowsItAndKeepsOnlyAcceptedChanges) {
    std::vector<std::string> rows = screen(DEBUG "oa");
    EXPECT_EQ(rows[0], "[a]ccept [s]tatistics [r]eroll [t]weak [q]uantity?");
    EXPECT_EQ(rows[2], "6 Trail Rations");
    EXPECT_EQ(rows[4], "kind = 23     level = 0     tval = 80     sval = 35");
    EXPECT_EQ(rows[5], "number = 6    wgt = 8       ac = 0        damage = 0d0");
    EXPECT_EQ(rows[10], "+------------FLAGS1------------++------------FLAGS3------------+");
    EXPECT_EQ(rows[16].substr(0, 32), std::string(32, '-'));
    EXPECT_EQ(screen(DEBUG "oaq5\\r\\e")[0], "Changes ignored.");
    EXPECT_EQ(screen(DEBUG "oaq5\\r\\ei")[1].find("a) 6 Trail Rations"), 11u) << "unchanged";
    EXPECT_EQ(screen(DEBUG "oaq5\\ra")[0], "Changes accepted.");
    EXPECT_EQ(screen(DEBUG "oaq5\\rai")[1].find("a) 5 Trail Rations"), 11u);
    EXPECT_EQ(screen(DEBUG "oaq500\\rai")[1].find("a) 99 Trail Rations"), 11u) << "held to 99";
}

TEST_F(DebugProgram, SummonsRewardsAndTheHiddenMapsOfAClosedRoom) {
    const char* const room = "\n##########\n#@.......#\n#........#\n##########\n";
    EXPECT_EQ(row_starting(screen("", room), "Recruit"), "Recruit       #@.......#");
    // Race 2 by the count, asleep beside the player; one random monster by 's'.
    std::vector<std::string> rows = screen("02" DEBUG "n", room);
    EXPECT_EQ(rows_holding({rows[3].substr(14), rows[4].substr(14)}, "t"), 1) << rows[3] << "|" << rows[4];
    rows = screen(DEBUG "s", room);
    EXPECT_NE(rows[3] + rows[4], screen("", room)[3] + screen("", room)[4]) << "a monster came";
    rows = screen(DEBUG "g", room);
    EXPECT_EQ(rows[0], "You feel something roll beneath your feet.");

    // After two steps east: the scent's ages as digits and the noise's directions toward him.
    rows = screen("66" DEBUG "_S", room);
    EXPECT_EQ(rows[0], "Scent ages");
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #21@12...#");
    rows = screen("66" DEBUG "_ND", room);
    EXPECT_EQ(rows[0], "Directions given to advancing monsters using noise info");
    EXPECT_EQ(row_starting(rows, "Recruit").substr(14, 5), "#65@4");
    rows = screen("66" DEBUG "_NC", room);
    EXPECT_EQ(rows[0], "Grids with no scent");
    EXPECT_EQ(screen("66" DEBUG "_NC ", room)[0], "Specially marked grids");
    EXPECT_EQ(screen("66" DEBUG "_NC  ", room)[0], "Depth 98:");
    // ESC stops the walk and the map comes back.
    EXPECT_EQ(row_starting(screen("66" DEBUG "_NC\\e", room), "Recruit"), "Recruit       #..@.....#");
}

TEST_F(DebugProgram, StatisticsCountTheRollsOfTheSameKindAgainstTheObject) {
    const std::vector<std::string> rows = screen(DEBUG "oasn  \\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "Creating a lot of normal items. Base level = 0."), 1);
    EXPECT_EQ(rows_holding(rows, "Rolls: 100001, Matches: 4194, Better: 0, Worse: 0, Other: 0"), 1);
}

}  // namespace
