// The item commands, stealing and monster traps through the real program: a level map lays
// out the objects or the monster, the keys play, the screen and ^P tell what happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// New, then the birth keys: the first row of each menu (a Lowlander Sellsword), or a
// Lightfinger; the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"
#define NEW_LIGHTFINGER "\\<new>aad\\raa\\r\\rq\\e"

// A lit room: a long knife east of the player, two more torches beyond.
const char* const object_room =
    "K=1,23:5:0:1\nT=1,39:0:0:2\n\n"
    "##########\n"
    "#@K.T....#\n"
    "#........#\n"
    "##########\n";

class ItemProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    std::vector<std::string> screen(const std::string& map, const std::string& keys, int seed = 1) {
        const program_run run = run_program(lib, home, dir, keys, program_options().on_map(map).seeded(seed).any_status());
        code = run.status;
        return run.rows;
    }
};

TEST_F(ItemProgram, ARoomOfObjectsPickedUpWornDroppedAndDestroyed) {
    // Step onto the knife, pick it up, wield it.
    std::vector<std::string> rows = screen(object_room, NEW_GAME "6gwe\\e\\e^P");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows_holding(rows, "You are wielding a Long Knife (1d6) (a)."), 1);

    // Take it off again, then drop two of the six rations.
    rows = screen(object_room, NEW_GAME "6gwe\\e\\eta\\e\\ed" "a2\\r\\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "You were wielding a Long Knife"), 1);
    EXPECT_EQ(rows_holding(rows, "You drop 2 Trail Rations"), 1);
    EXPECT_EQ(rows_holding(rows, "You have 4 Trail Rations (a)."), 1);

    // Destroying one ration, answering 's', squelches the kind.
    rows = screen(object_room, NEW_GAME "ka1\\rs\\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "All Trail Rations will always be squelched."), 1);

    // Inscribe, then the inventory listing shows the inscription.
    rows = screen(object_room, NEW_GAME "{a\\ebeware\\r\\ei");
    EXPECT_EQ(rows_holding(rows, "a) 6 Trail Rations {beware}"), 1);
    EXPECT_EQ(rows[0].rfind("(Inventory) burden ", 0), 0u) << rows[0];

    // 'i' then 'd' opens the drop prompt with the list shown.
    rows = screen(object_room, NEW_GAME "id");
    EXPECT_EQ(rows[0].rfind("(Inven: a-d, / equip, ESC) Drop which item?", 0), 0u) << rows[0];
    EXPECT_EQ(rows_holding(rows, "6 Trail Rations"), 1);

    // Examine: the screen, then back to the map.
    rows = screen(object_room, NEW_GAME "Ia");
    EXPECT_EQ(rows[0], "6 Trail Rations");
    EXPECT_EQ(rows_holding(rows, "(Press any key to continue.)"), 1);
    rows = screen(object_room, NEW_GAME "Ia\\e");
    EXPECT_EQ(rows_holding(rows, "#@|.~....#"), 1);

    // Refuel the wielded torch with a spare.
    rows = screen(object_room, NEW_GAME "666gFe\\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "You combine the torches."), 1);
}

TEST_F(ItemProgram, ALightfingerPicksPocketsUntilTheLevelRisesInUproar) {
    // Once awake the beggar takes blows instead: enough hit points keep him standing.
    const std::string map = "m=1,m5:hp32767\n\n#######\n#@m...#\n#.....#\n#######\n";
    std::string keys = NEW_LIGHTFINGER;
    for (int i = 0; i < 7; i++) keys += "+6\\e\\e\\e\\e";
    std::vector<std::string> rows = screen(map, keys + "^P");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows_holding(rows, "All the level is in an uproar over your misdeeds!"), 1);
    EXPECT_GE(rows_holding(rows, "Everyone is keeping a lookout for you.  You can steal nothing here."), 1);
    rows = screen(map, std::string(NEW_LIGHTFINGER "+6\\e\\e\\e^P"));
    EXPECT_EQ(rows_holding(rows, "You burgle only dust."), 1);
}

TEST_F(ItemProgram, ALightfingerSetsAndModifiesAMonsterTrap) {
    const std::string map = "\n#######\n#@....#\n#.....#\n#######\n";
    std::vector<std::string> rows = screen(map, NEW_LIGHTFINGER "+6\\e\\e");
    EXPECT_EQ(rows_holding(rows, "#@^...#"), 1) << "the trap's glyph";
    rows = screen(map, NEW_LIGHTFINGER "+6\\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "You set a monster trap."), 1);
    rows = screen(map, NEW_LIGHTFINGER "+6\\e\\e+6");
    EXPECT_EQ(rows_holding(rows, "Choose an advanced monster trap (ESC to cancel):"), 1);
    EXPECT_EQ(rows_holding(rows, "a) Sturdy Trap      (less likely to break)"), 1);
    rows = screen(map, NEW_LIGHTFINGER "+6\\e\\e+6a\\e\\e^P");
    EXPECT_EQ(rows_holding(rows, "You modify the monster trap."), 1);

    // An awake mongrel walks into the trap east of the player.
    rows = screen("m=1,m8:awake\n\n########\n#@...m.#\n#......#\n########\n",
                  NEW_LIGHTFINGER "+6\\e\\e,\\e\\e,\\e\\e,\\e\\e,\\e\\e,\\e\\e^P", 2);
    EXPECT_EQ(rows_holding(rows, "The Stray mongrel sets off your cunning trap!"), 1);
}

}  // namespace
