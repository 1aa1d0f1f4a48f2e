// Whole games through the real program, one user data folder, several runs: a character is
// born in the town and buys in a store, saves; a second run opens the game, goes down to a
// skirmish level, fights, casts, quaffs and reads, gains a level and saves; a third run opens
// it again, goes down to an ogre and dies. Shorter runs cast the first spell of each other
// realm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

using lines = std::vector<std::string>;

std::string fixture(const char* name) { return std::string(CW_TEST_DATA) + "/whole_game/" + name; }

class WholeGameProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    void SetUp() override { home.write("user.prf", "Y:auto_more\n"); }

    // Runs the program on the shared user data folder; the rows of the screen it left.
    lines screen(const std::string& keys, const std::string& args = "", int code = 5) {
        dir.write("keys.txt", keys);
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed 1 " + args + " --keys " + dir.file("keys.txt") + " --dump " +
                              dir.file("dump.txt") + " >" + dir.file("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, code) << keys << "\n" << dir.read("out.txt");
        std::istringstream in(dir.read("dump.txt"));
        lines rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
        rows.resize(24);
        return rows;
    }
    // The newest messages ^P recalls after the keys, oldest first.
    lines recall(const std::string& keys, const std::string& args = "") {
        lines rows = screen(keys + "^P", args), log;
        for (size_t r = 2; r < rows.size() && rows[r].rfind("[Press 'p'", 0) != 0; r++)
            if (!rows[r].empty()) log.push_back(rows[r]);
        return log;
    }
    static std::string row_starting(const lines& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.rfind(text, 0) == 0) return row;
        return "";
    }
    // A sidebar field, e.g. "LEVEL      2".
    static std::string sidebar(const lines& rows, const std::string& label) {
        return row_starting(rows, label).substr(0, 12);
    }
    static bool has_row(const lines& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }
    // The screen below the message line.
    static lines below_top(const lines& rows) { return lines(rows.begin() + 1, rows.end()); }
    // Steps from the '@' to the map's down staircase, diagonals first.
    static std::string walk_to_stairs(const lines& rows) {
        int pr = -1, pc = -1, sr = -1, sc = -1;
        for (int r = 1; r + 1 < static_cast<int>(rows.size()); r++) {
            size_t at = rows[r].find('@', 13), stairs = rows[r].find('>', 13);
            if (at != std::string::npos) pr = r, pc = static_cast<int>(at);
            if (stairs != std::string::npos) sr = r, sc = static_cast<int>(stairs);
        }
        EXPECT_TRUE(pr > 0 && sr > 0) << "the player and the staircase on the screen";
        std::string keys;
        const char* pad = "789456123";
        while (pr > 0 && sr > 0 && (pr != sr || pc != sc)) {
            const int dr = (sr > pr) - (sr < pr), dc = (sc > pc) - (sc < pc);
            keys += pad[(dr + 1) * 3 + dc + 1];
            pr += dr;
            pc += dc;
        }
        return keys;
    }
};

// Each line of want in got, in its order, others between them allowed.
::testing::AssertionResult in_order(const lines& got, const lines& want) {
    size_t at = 0;
    for (const std::string& line : got)
        if (at < want.size() && line == want[at]) at++;
    if (at == want.size()) return ::testing::AssertionSuccess();
    std::string text;
    for (const std::string& line : got) text += "\n  " + line;
    return ::testing::AssertionFailure() << "missing \"" << want[at] << "\" in:" << text;
}

struct whole_game {
    const char* name;
    std::string birth;        // new game to the town's command prompt
    std::string town;         // into the store, the purchase, out and onto the staircase
    size_t store_keys;        // of town, the keys that walk in
    std::string store;        // the store's name
    lines bought;             // the store's messages
    std::string gold_after;   // the sidebar row after buying
    std::string skirmish;     // from the opened game: down, the fights, the potion and the scroll
    lines fought;             // the skirmish's messages
    std::string mana_row;     // the sidebar's mana after the skirmish, for a caster
    std::string death_keys;   // at the ogre
    std::string tomb_name, title, class_name, score_line;
};

class WholeGame : public WholeGameProgram {
protected:
    void play(const whole_game& g) {
        const std::string open = std::string("\\<open:") + g.name + ".zq>";
        const std::string skirmish = "--level-map " + fixture("skirmish.txt");
        const std::string ogre = "--level-map " + fixture("ogre.txt") + " --depth 5";

        // Born in the town, the purchase, the staircase; saved.
        EXPECT_NE(screen(g.birth + g.town.substr(0, g.store_keys))[2].find(g.store), std::string::npos) << g.store;
        EXPECT_TRUE(in_order(recall(g.birth + g.town), g.bought));
        lines saved = screen(g.birth + g.town + "^S");
        EXPECT_EQ(saved[0], "Saving game... done.");
        EXPECT_EQ(sidebar(saved, "AU"), g.gold_after);
        EXPECT_NE(saved.back().find("Town"), std::string::npos) << saved.back();
        ASSERT_TRUE(home.exists(std::string(g.name) + ".zq"));

        // Opened again: the same screen. The skirmish level is the next one built.
        lines opened = screen(open, skirmish);
        EXPECT_EQ(below_top(opened), below_top(saved));
        EXPECT_TRUE(in_order(recall(open + g.skirmish, skirmish), g.fought));
        lines after = screen(open + g.skirmish, skirmish);
        EXPECT_EQ(sidebar(after, "LEVEL"), "LEVEL      2");
        if (!g.mana_row.empty()) {
            EXPECT_EQ(sidebar(after, "SP"), g.mana_row);
        }
        EXPECT_NE(after.back().find("50 ft"), std::string::npos) << after.back();
        const std::string dump = dir.read("dump.txt");
        screen(open + g.skirmish, skirmish);
        EXPECT_EQ(dir.read("dump.txt"), dump) << "the same keys give the same screen";
        saved = screen(open + g.skirmish + "^S", skirmish);
        EXPECT_EQ(saved[0], "Saving game... done.");

        // Opened again: the same screen; down to the ogre, and death.
        opened = screen(open, ogre);
        EXPECT_EQ(below_top(opened), below_top(saved));
        const std::string death = open + walk_to_stairs(opened) + ">n" + g.death_keys;
        // Each death enters the score list: every run starts from the list as it was.
        const std::string scores = home.read("scores.raw");
        auto die = [&](const std::string& more) {
            home.write("scores.raw", scores);
            std::filesystem::remove_all(home.file("bone"));
            return screen(death + more, ogre);
        };
        lines tomb = die("");
        EXPECT_EQ(tomb[2], " *****   |          REST IN PEACE          |");
        EXPECT_TRUE(has_row(tomb, "|" + g.tomb_name + "|")) << g.tomb_name;
        EXPECT_TRUE(has_row(tomb, "|" + g.title + "|")) << g.title;
        EXPECT_TRUE(has_row(tomb, "|" + g.class_name + "|")) << g.class_name;
        EXPECT_TRUE(has_row(tomb, "|            Level: 2             |"));
        EXPECT_TRUE(has_row(tomb, "|        Killed on Level 5        |"));
        EXPECT_TRUE(has_row(tomb, "|         by a Bog ogre.          |"));
        lines messages = die(" m");
        EXPECT_TRUE(in_order(messages, {"The Bog ogre hits you.", "You die."}));
        lines list = die(" t");
        EXPECT_EQ(list[0], std::string(29, ' ') + "Cryptward Hall of Fame");
        EXPECT_EQ(list[2].substr(15), g.score_line);
        EXPECT_EQ(list[3], "               Killed by a Bog ogre on dungeon level   5");
        EXPECT_EQ(list[6], "") << "the only entry";

        // Leaving the death menu ends the run and keeps the dead character, whom the next run
        // offers to show.
        home.write("scores.raw", scores);
        screen(death + " \\ey", ogre, 0);
        lines next = screen(open);
        EXPECT_EQ(next[15], "Would you like to see details of your");
        EXPECT_EQ(next[16], "recently dead character? (yes/no)");
    }
};

TEST_F(WholeGame, ASellswordBuysOilThrowsItLevelsUpAndDiesToAnOgre) {
    whole_game g;
    g.name = "Brom";
    g.birth = "\\<new>bbaaaaaa\\rBrom\\rq";
    // West along the street into the General Store (1), five flasks, back to the staircase.
    g.town = "244444444444447gc5\\r\\r\\e36666666666669";
    g.store_keys = 15;
    g.store = "General Store";
    g.bought = {"You bought 5 Flasks of Lamp Oil (c) for 20 gold.", "You have 5 Flasks of Lamp Oil (b)."};
    g.gold_after = "AU      2480";
    g.skirmish = ">6vb2qcrc";
    g.fought = {"You enter a maze of down staircases.",
                "You hit the Green militiaman.",
                "You have slain the Green militiaman.",
                "Welcome to level 2.",
                "You have 4 Flasks of Lamp Oil (b).",
                "The Flask of Lamp Oil hits the Green militiaman.",
                "The Green militiaman dies.",
                "You feel better.",
                "You have no more Fizzing Gold Potions of Minor Mending (c).",
                "You have a Scroll titled \"valnis wexum\" of Blinking (c)."};
    g.death_keys = "6666";
    g.tomb_name = "              Brom               ";
    g.title = "             Recruit             ";
    g.class_name = "            Sellsword            ";
    g.score_line = "Brom the Lowlander Sellsword, Level 2";
    play(g);
}

TEST_F(WholeGame, AnArcanistBuysAPotionAndAKnifeCastsAndDiesToAnOgre) {
    whole_game g;
    g.name = "Mira";
    g.birth = "\\<new>aa2\\raa\\rMira\\rq";
    // North round the Black Market (7) to its door, a potion and a knife, back to the staircase.
    g.town = "98888744444413gb1\\r\\rgk1\\r\\r\\e79666666322221";
    g.store_keys = 14;
    g.store = "Black Market";
    g.bought = {"You bought a Translucent Potion of Lesser Antidote (b) for 46 gold.",
                "You bought a Long Knife (1d6) (+0,+0) (k) for 103 gold."};
    g.gold_after = "AU      2401";
    // The militiaman east, Magic Missile north at the mongrel, the knife south at the other
    // militiaman and, once he wakes and comes, blows; the antidote, the scroll.
    g.skirmish = ">6,maa8vg22qcrd";
    g.fought = {"You enter a maze of down staircases.",
                "You strike the Green militiaman.",
                "You have slain the Green militiaman.",
                "Welcome to level 2.",
                "The Stray mongrel dies.",
                "You have no more Long Knives (1d6) (+0,+0) (g).",
                "You have slain the Green militiaman.",
                "You have no more Translucent Potions of Lesser Antidote (c).",
                "You have a Scroll titled \"valnis wexum\" of Blinking (d)."};
    g.mana_row = "SP       1:3";
    g.death_keys = "66";
    g.tomb_name = "              Mira               ";
    g.title = "            Inkfinger            ";
    g.class_name = "            Arcanist             ";
    g.score_line = "Mira the Lowlander Arcanist, Level 2";
    play(g);
}

}  // namespace

// A new caster of each other realm casts the first spell of its first book: the book's
// prompt, the mana spent and the spell's effect. A sleeping mongrel stands four grids east, a
// dart trap one grid west.
TEST_F(WholeGameProgram, EachOtherRealmCastsItsFirstSpell) {
    const struct {
        const char* birth;
        const char* prompt;
        const char* before;  // keys before the cast
        const char* cast;
        const char* effect;
    } casters[] = {
        // Cure Light Wounds after the dart.
        {"\\<new>aa22\\raa\\r\\rq\\e", "(Prayers a-h, *=List, ESC=exit) Pray which prayer?", "4", "maa",
         "You feel better."},
        // Detect Life.
        {"\\<new>aa222222\\raa\\r\\rq\\e", "(Druidic lores a-h, *=List, ESC=exit) Use which druidic lore?", "",
         "maa", "You detect living creatures."},
        // Magic Bolt, east.
        {"\\<new>aa2222222\\raa\\r\\rq\\e", "(Rituals a-h, *=List, ESC=exit) Perform which ritual?", "", "maa6",
         "The Stray mongrel dies."},
    };
    const std::string room = "--level-map " + fixture("mongrel_room.txt");
    for (const auto& c : casters) {
        SCOPED_TRACE(c.prompt);
        const std::string ready = std::string(c.birth) + c.before;
        const std::string full = sidebar(screen(c.birth, room), "HP");
        const lines before = screen(ready, room);
        EXPECT_EQ(sidebar(before, "SP"), "SP       2:2");
        if (*c.before) {
            EXPECT_NE(sidebar(before, "HP"), full) << "the dart hurts";
        }
        EXPECT_EQ(screen(ready + "ma", room)[0], c.prompt);
        const lines after = screen(ready + c.cast, room);
        EXPECT_EQ(sidebar(after, "SP"), "SP       1:2");
        EXPECT_EQ(sidebar(after, "HP"), full) << "full health";
        const lines log = recall(ready + c.cast, room);
        EXPECT_TRUE(in_order(log, {"Looks like any other level.", c.effect}));
        EXPECT_FALSE(in_order(log, {"You failed to get the spell off!"}));
    }
    // The bolt asks for its direction.
    EXPECT_EQ(screen(std::string(casters[2].birth) + "maa", room)[0], "Direction ('*' choose target; '.' closest; ESC)?");
}
