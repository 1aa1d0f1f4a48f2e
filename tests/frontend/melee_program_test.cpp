// Monsters striking and casting at a new character through the real program: a level map puts
// an awake monster beside him or across a lit hall, ',' waits for its blows, spells, curses or
// summons and ^P shows what they did. A caster out of reach shows its spell ratings in wizard mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A closed room of six floor grids with the monster beside the player, and a lit hall out of
// his sight where a thief's teleport lands.
std::string room_with(int race) {
    const std::string wall(90, '#');
    const std::string hall = std::string(30, '#') + std::string(50, '.') + std::string(5, '#');
    return "m=1,m" + std::to_string(race) + ":awake\n\n" + wall + "\n#@m.#" + hall + "\n#...#" + hall + "\n" + wall +
           "\n";
}

// A closed lit hall with the caster six grids from the player.
std::string hall_with(int race) {
    const std::string wall(20, '#');
    return "m=1,m" + std::to_string(race) + ":awake\n\n" + wall + "\n#@.....m..........#\n#..................#\n" +
           wall + "\n";
}

// n waits, each message passed.
std::string waits_for(int n) {
    std::string keys;
    for (int i = 0; i < n; i++) keys += ",\\e";
    return keys;
}

class MeleeProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // The screen's rows (trailing blanks cut) after the keys, at the seed.
    std::vector<std::string> screen(const std::string& map, const std::string& keys, int seed) {
        const program_run run =
            run_program(lib, home, dir, NEW_GAME + keys, program_options().on_map(map).seeded(seed).any_status());
        code = run.status;
        return run.rows;
    }
};

TEST_F(MeleeProgram, ARaggedUrchinStealsGoldAndVanishesInAPuffOfSmoke) {
    const std::string map = room_with(2);
    std::vector<std::string> before = screen(map, "", 1);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(row_starting(before, "AU"), "AU      2550");
    EXPECT_EQ(row_starting(before, "Recruit"), "Recruit       #@t.#");

    std::vector<std::string> rows = screen(map, ",\\e\\e", 1);
    EXPECT_EQ(row_starting(rows, "AU"), "AU      2318");
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@..#") << "the urchin is gone";
    rows = screen(map, ",\\e\\e^P", 1);
    EXPECT_EQ(rows_starting(rows, "The Ragged urchin touches you."), 1);
    EXPECT_EQ(rows_starting(rows, "Your purse feels lighter."), 1);
    EXPECT_EQ(rows_starting(rows, "232 coins were stolen!"), 1);
    EXPECT_EQ(rows_starting(rows, "There is a puff of smoke!"), 1);
}

TEST_F(MeleeProgram, AHedgeFortuneTellerBuysTorchesOfTheKitForGold) {
    const std::string map = room_with(7);
    std::vector<std::string> rows = screen(map, ",\\e\\e\\ey\\e\\e^P", 6);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows_starting(rows, "The Hedge fortune-teller looks longingly at your abundant supplies:"), 1);
    EXPECT_EQ(rows_starting(rows, "'Kind Sir, I desperately need 5 Pitch Torches"), 1);
    EXPECT_EQ(rows_starting(rows, "May you have all your heart's desire!"), 1);
    EXPECT_EQ(rows_starting(rows, "The Hedge fortune-teller runs off."), 1);
    rows = screen(map, ",\\e\\e\\ey\\e\\e", 6);
    EXPECT_EQ(row_starting(rows, "AU"), "AU      3355") << "805 gold more";
    EXPECT_EQ(row_starting(rows, "Recruit"), "Recruit       #@..#");

    // Refused, the beggar curses and runs off all the same.
    rows = screen(map, ",\\e\\e\\en\\e\\e^P", 6);
    EXPECT_EQ(rows_starting(rows, "You scummy excuse for a kobold crook!  May jackals gnaw your bones!"), 1);
    EXPECT_EQ(rows_starting(rows, "The Hedge fortune-teller runs off."), 1);
}

TEST_F(MeleeProgram, AStrayMongrelBitesAndMisses) {
    const std::string map = room_with(8);
    std::vector<std::string> rows = screen(map, ",,,,,,^P", 13);
    EXPECT_EQ(code, 5);
    EXPECT_GE(rows_starting(rows, "The Stray mongrel bites you."), 2);
    EXPECT_GE(rows_starting(rows, "The Stray mongrel misses you."), 1);
    rows = screen(map, ",,,,,,", 13);
    const std::string hp = row_starting(rows, "HP");
    ASSERT_FALSE(hp.empty());
    EXPECT_NE(hp, "HP     19:19") << "bitten";
    EXPECT_EQ(hp.substr(hp.size() - 3), ":19");
}

TEST_F(MeleeProgram, AnUnknownRaceInTheLegendEndsTheRunNamingTheLine) {
    screen("a=1\nm=1,m30000:awake\n\n#####\n#@m.#\n#####\n", "", 4);
    EXPECT_EQ(code, 2);
    EXPECT_NE(dir.read("out.txt").find(": line 2: unknown monster race 30000"), std::string::npos)
        << dir.read("out.txt");
}

TEST_F(MeleeProgram, AHedgeConjurerCastsAFireBoltThatBurns) {
    const std::string hall = hall_with(20);
    const std::vector<std::string> before = screen(hall, waits_for(1), 2);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(row_starting(before, "Recruit"), "Recruit       #@...p............#") << "a step closer";
    EXPECT_EQ(row_starting(before, "HP"), "HP     19:19");
    EXPECT_EQ(row_starting(screen(hall, waits_for(2), 2), "HP"), "HP     16:19");
    const std::vector<std::string> log = screen(hall, waits_for(2) + "^P", 2);
    EXPECT_EQ(rows_starting(log, "The Hedge conjurer casts a fire bolt."), 1);
    // The same seed and keys give the same screen.
    EXPECT_EQ(screen(hall, waits_for(2) + "^P", 2), log);
}

TEST_F(MeleeProgram, ASparkFlyBreathesFire) {
    const std::string hall = hall_with(63);
    EXPECT_EQ(rows_starting(screen(hall, waits_for(4) + "^P", 2), "The Spark fly breathes fire."), 0);
    EXPECT_EQ(rows_starting(screen(hall, waits_for(5) + "^P", 2), "The Spark fly breathes fire."), 1);
    const std::string hp = row_starting(screen(hall, waits_for(5), 2), "HP");
    EXPECT_NE(hp, "HP     19:19") << "the breath burns";
    EXPECT_EQ(hp.rfind("HP", 0), 0u);
}

// A Hex-weaver in view across lava it will not cross, so it never comes to blows.
const char* const lava_hall =
    "X=1,m90:awake\n"
    "L=8\n"
    "\n"
    "############\n"
    "#@..LLL...X#\n"
    "#...LLL....#\n"
    "#...LLL....#\n"
    "############\n";

TEST_F(MeleeProgram, WizardModeShowsTheSpellRatingsOfACasterAcrossTheLava) {
    // Its bolts hurt and its curses blind: twenty turns leave the new character alive.
    const std::string keys = "^W\\e\\ey" + waits_for(20) + "^P";  // two warnings, then yes
    const std::vector<std::string> rows = screen(lava_hall, keys, 4);
    EXPECT_EQ(code, 5);
    EXPECT_GE(rows_starting(rows, "Spell rating: "), 2);
    EXPECT_EQ(rows_starting(rows, "You die."), 0);
    EXPECT_EQ(screen(lava_hall, keys, 4), rows) << "the same seed and keys give the same screen";
    EXPECT_EQ(rows_starting(screen(lava_hall, waits_for(20) + "^P", 4), "Spell rating: "), 0) << "only in wizard mode";
    EXPECT_EQ(rows_starting(rows, "The Hex-weaver hits you."), 0);
}

// An awake Bottlemaw mimic three grids off, in a lit hall: it never moves and only curses.
std::string mimic_hall() {
    const std::string wall(20, '#');
    return "m=1,m65:awake\n\n" + wall + "\n#@..m..............#\n#..................#\n" + wall + "\n";
}

TEST_F(MeleeProgram, ABottlemawMimicConfusesFrightensAndBlinds) {
    const std::string hall = mimic_hall();
    const std::vector<std::string> log = screen(hall, waits_for(14) + "^P", 1);
    EXPECT_EQ(code, 5);
    EXPECT_GE(rows_starting(log, "The Bottlemaw mimic creates a mesmerising illusion."), 1);
    EXPECT_GE(rows_starting(log, "The Bottlemaw mimic casts a fearful illusion."), 1);
    EXPECT_EQ(rows_starting(log, "The Bottlemaw mimic casts a spell, burning your eyes!"), 1);
    EXPECT_EQ(rows_starting(log, "You are confused!"), 1);
    EXPECT_EQ(rows_starting(log, "You are blind!"), 1);
    // The status line tells the effect (the word cut short by the buttons beside it).
    EXPECT_NE(screen(hall, waits_for(8), 1)[23].find("Confuse"), std::string::npos);
    const std::vector<std::string> blind = screen(hall, waits_for(14), 1);
    EXPECT_NE(blind[23].find("Blind"), std::string::npos);
    EXPECT_EQ(screen(hall, waits_for(14), 1), blind) << "the same seed and keys give the same screen";
}

TEST_F(MeleeProgram, AWidowmotherSpiderSummonsSpidersAroundThePlayer) {
    const std::string hall = "m=1,m162:awake\n\n" + std::string(20, '#') + "\n#@.....m..........#\n" +
                             "#..................#\n#..................#\n" + std::string(20, '#') + "\n";
    // The 'S' glyphs on the player's row and the two below, up to three columns off him.
    const auto spiders_near = [](const std::vector<std::string>& rows) {
        int n = 0;
        for (size_t y = 0; y + 2 < rows.size(); y++) {
            const size_t at = rows[y].find("#@");
            if (at == std::string::npos) continue;
            for (size_t r = y; r <= y + 2; r++)
                for (size_t c = at + 1; c <= at + 4 && c < rows[r].size(); c++) n += rows[r][c] == 'S';
        }
        return n;
    };
    EXPECT_EQ(spiders_near(screen(hall, "", 6)), 0);
    EXPECT_GE(spiders_near(screen(hall, waits_for(1), 6)), 4);
    EXPECT_EQ(rows_starting(screen(hall, waits_for(1) + "^P", 6), "The Widowmother spider magically summons spiders."), 1);
}

}  // namespace
