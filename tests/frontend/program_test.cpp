#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/headless.h"
#include "support/score_bytes.h"
#include "support/program_screen.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with the arguments; standard output goes to out_path.
int run_program(const std::string& args, const std::string& out_path) {
    std::string command = (args.find(CW_PROGRAM) == std::string::npos ? std::string(CW_PROGRAM) + " " : "") + args +
                          " >" + out_path + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The start-up fixture library, copied, and a user data folder of the test's own, where the
// caches and the settings are written.
struct program_library {
    test_library lib;
    program_library() = default;
    explicit program_library(const std::string& source) : lib(source) {}
    temp_folder home;
    std::string env() const { return "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " "; }
    std::string home_file(const std::string& relative) const { return home.path() + "/" + relative; }
};

TEST(Program, HeadlessRunStartsAgainstTheLibraryAndWaitsForTheFileMenu) {
    program_library library;
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), dump = dir.file("dump.txt"), out = dir.file("out.txt");
    write_file(keys, "Hello\\{10,5}");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --colours --keys " + keys + " --dump " + dump, out),
              5);
    std::string screen = read_file(dump);
    EXPECT_EQ(screen.substr(0, screen.find('\n', screen.find('\n') + 1) + 1),
              "   The Crypt Wardens\nwrrrrrrrrrrrrrrrrrww\n");
    EXPECT_NE(screen.find(std::string("\n").append(17, ' ') + "[Choose 'New' or 'Open' from the 'File' menu]\n"),
              std::string::npos);
    for (const char* cache : {"limits.raw", "object.raw", "shop_own.raw"})
        EXPECT_TRUE(read_file(library.home_file(std::string("data/") + cache)).size() > 52) << cache;

    // Escape ends the run normally; the second start reads the caches.
    write_file(keys, "\\e");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --size 60x24 --keys " + keys + " --dump -", out), 0);
    EXPECT_NE(read_file(out).find("[Choose 'New'"), std::string::npos);
}

// The window library is loaded only when a window opens: a headless run never maps it.
TEST(Program, AHeadlessRunMapsNoWindowLibrary) {
    program_library library;
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
    write_file(keys, "\\e");
    EXPECT_EQ(run_program("LD_DEBUG=libs " + library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump -", out),
              0);
    std::string libraries = read_file(out);
    EXPECT_NE(libraries.find("calling init"), std::string::npos);  // the loader did report
    EXPECT_EQ(libraries.find("SDL"), std::string::npos);
}

TEST(Program, ARefusedLineOfThePrefFileIsReportedAtStartUp) {
    program_library library;
    library.lib.write("pref/pref.prf", "# keys\nY:use_metric\nX:no_such_option\n");
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
    write_file(keys, "");
    run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump -", out);
    std::string screen = read_file(out);
    EXPECT_EQ(screen.substr(0, screen.find('\n')),
              "Error 1 in line 2 of file 'pref.prf'. Parsing 'X:no_such_option' -more-");
}

TEST(Program, ShowScoresListsTheScoreFileOfTheUserDataFolder) {
    program_library library;
    temp_folder dir;
    // Hero, a Mole folk (race 1) Lamplighter (class 1) of level 12.
    std::string record = known_score_record_bytes();
    write_file(library.home_file("scores.raw"), record);
    std::string keys = dir.file("keys.txt"), dump = dir.file("dump.txt"), out = dir.file("out.txt");
    write_file(keys, "\\<scores>");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump " + dump, out), 5);
    std::istringstream screen(read_file(dump));
    std::vector<std::string> rows;
    for (std::string line; std::getline(screen, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    ASSERT_GE(rows.size(), 24u);
    EXPECT_EQ(rows[0], std::string(29, ' ') + "Cryptward Hall of Fame");
    EXPECT_EQ(rows[2], "  1.     1734  Hero the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(rows[3], "               Killed by a cave spider on dungeon level   3");
    EXPECT_EQ(rows[23], std::string(16, ' ') + "[Press ESC to quit, any other key to continue.]");
    // Start-up left the file as it was and wrote nothing into the library.
    EXPECT_EQ(read_file(library.home_file("scores.raw")), record);
    EXPECT_TRUE(std::filesystem::is_empty(library.lib.path("apex")));
}

TEST(Program, AMissingLibraryOrDataFileIsFatal) {
    program_library library;
    temp_folder dir;
    std::string out = dir.file("out.txt");
    std::filesystem::remove(library.lib.path("edit/monster.txt"));
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless", out), 1);
    EXPECT_NE(read_file(out).find("cryptward: Cannot open 'monster.txt' file."), std::string::npos);

    // The news file is required before the game data are read.
    std::filesystem::remove(library.lib.path("file/news.txt"));
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless", out), 1);
    EXPECT_EQ(read_file(out), "cryptward: Cannot find required file:\n" + library.lib.path("file/news.txt") + "\n");
}

TEST(Program, DataFileNumbersPastTheirBoundsStopStartUpWithTheFilesError) {
    // Inputs the fuzz targets found, as whole files of a fresh library (no caches yet).
    const struct {
        const char* kept;  // under fixtures/fuzz
        const char* file;
        const char* line;
        const char* cached;  // a file loaded before it, or none
    } cases[] = {
        {"shop_own/store_number_whose_record_index_overflows.txt", "shop_own", "N:9127999999999999999:1:8",
         "cost_adj"},
        {"limits/text_size_of_two_gigabytes.txt", "limits", "M:T:2273879046", nullptr},
    };
    // Each run's own peak, from the time tool that forks it: the test process's children's
    // figure keeps the largest run of any test before, and one spawned from this process starts
    // from this process's own size.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/time"));
    long peak_kb = 0;
    for (const auto& c : cases) {
        program_library library;
        std::string name = std::string(c.file) + ".txt";
        library.lib.write("edit/" + name, read_file(std::string(CW_TEST_DATA) + "/fuzz/" + c.kept));
        temp_folder dir;
        std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
        write_file(keys, "\\e\\e\\e\\e\\e\\e");  // past each -more-
        const std::string peak = dir.file("peak.txt");
        EXPECT_EQ(run_program(library.env() + "/usr/bin/time -f %M -o " + peak + " " CW_PROGRAM " --headless --keys " +
                                  keys + " --dump -",
                              out),
                  1)
            << name;
        // The figure is the last line (a failing run's status line comes before it).
        std::string figure = read_file(peak);
        figure.erase(0, figure.find_last_of('\n', figure.size() >= 2 ? figure.size() - 2 : 0) + 1);
        peak_kb = std::max(peak_kb, std::atol(figure.c_str()));
        std::string text = read_file(out);
        EXPECT_NE(text.find("Parsing '" + std::string(c.line) + "'. -more-"), std::string::npos) << text;
        EXPECT_NE(text.find("cryptward: Error in '" + name + "' file."), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(library.home_file("data/" + std::string(c.file) + ".raw"))) << name;
        if (c.cached) {
            EXPECT_TRUE(std::filesystem::exists(library.home_file("data/" + std::string(c.cached) + ".raw")));
        }
    }
    // Refused before anything is allocated at those sizes: no run came near 256 MB.
    EXPECT_GT(peak_kb, 0);
    EXPECT_LT(peak_kb, 256L * 1024);  // kilobytes
}

TEST(Program, ExitCodesForBadInput) {
    program_library library;  // runs that reach start-up write their caches here, not in lib/
    temp_folder dir;
    std::string keys = dir.file("bad_keys.txt"), out = dir.file("out.txt"), map = dir.file("map.txt");
    write_file(keys, "ab\\x00");
    write_file(map, "T=20\n\n#####\n#.T@#\n#.@.#\n");
    struct {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--headless --keys " + keys, 3, "byte 3: key 0"},
        {"--headless --keys " + dir.file("no_such_script.txt"), 3, "cannot open"},
        {"--headless --dump /nonexistent/dir/dump.txt", 4, "cannot write the dump"},
        {"--headless --size 256x10", 2, "bad size"},
        {"--frobnicate", 2, "unknown or incomplete option"},
        {"--keys", 2, "unknown or incomplete option"},
        {"--size 60x24", 2, "--size needs --headless"},
        {"--headless --screenshot shot.bmp", 2, "--screenshot needs the window"},
        {"--headless --colours", 2, "--colours needs --dump"},
        {"--headless --seed x7", 2, "bad seed x7"},
        {"--headless --seed 4294967296", 2, "bad seed"},
        {"--headless --seed -1", 2, "bad seed"},
        {"--headless --level-map " + map, 2, "bad level map " + map + ": line 5: a second '@'"},
        {"--headless --level-map " + dir.file("no_map.txt"), 2, "cannot open"},
        {"--level-map " + map, 2, "bad level map " + map + ": line 5: a second '@'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_program(library.env() + CW_PROGRAM " " + c.args, out), c.code) << c.args;
        EXPECT_NE(read_file(out).find(c.message), std::string::npos) << c.args;
    }
}

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq"

TEST(Program, ANewGameRepeatsForItsSeedAndDiffersForAnother) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
    write_file(keys, NEW_GAME);
    auto screen = [&](const std::string& seed) {
        std::string dump = dir.file("dump.txt");
        EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --colours " + seed + "--keys " + keys +
                                  " --dump " + dump,
                              out),
                  5);
        return read_file(dump);
    };
    // The first run writes the caches, the second reads them.
    std::string first = screen(""), second = screen("");
    EXPECT_NE(first.find('@'), std::string::npos);
    EXPECT_EQ(first, second);
    EXPECT_NE(screen("--seed 12345 "), first) << "another town";
    EXPECT_EQ(screen("--seed 12345 "), screen("--seed 12345 "));
}

TEST(Program, TheFileMenuDuringAGameAndTheEndsOfARun) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt"), dump = dir.file("dump.txt");
    auto run = [&](const char* script) {
        write_file(keys, script);
        return run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump " + dump, out);
    };
    // New and Open are refused while playing; Save at the command prompt saves, and play goes
    // on.
    EXPECT_EQ(run(NEW_GAME "\\<new>\\<open:HERO.zq>\\<save>"), 5);
    std::string text = read_file(out);
    EXPECT_NE(text.find("You can't start a new game while you're still playing!"), std::string::npos) << text;
    EXPECT_NE(text.find("You can't open a new game while you're still playing!"), std::string::npos) << text;
    std::string screen = read_file(dump);
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "Saving game... done.");
    // Save and quit ends the run once the end of the game has been seen; so does Exit.
    EXPECT_EQ(run(NEW_GAME "^X\\e"), 0);
    EXPECT_EQ(run(NEW_GAME "\\<exit>"), 0);
    // Suicide ends it too, through the death screens.
    EXPECT_EQ(run(NEW_GAME "Qy@"), 5);
    EXPECT_NE(read_file(dump).find("REST IN PEACE"), std::string::npos) << read_file(dump);
}

// The rows of a dump, without their trailing spaces.
std::vector<std::string> dump_rows(const std::string& dump) {
    std::istringstream in(dump);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    return rows;
}

// Runs the program headless (seed 3 unless told) with the script, checks how it ended and gives
// the rows of the screen it left.
std::vector<std::string> screen_after(const program_library& library, const temp_folder& dir,
                                      const std::string& script, int code, int seed = 3) {
    return run_program(library.lib, library.home, dir, script, program_options().seeded(seed).ending(code).lines(0))
        .rows;
}

// A male Liri Arcanist named Wren, born with the birth keys.
#define NEW_WREN "\\<new>bbccbbaa\\rWren\\rq"

TEST(Program, ShowScoresDuringTheDeathScreensLeavesTheirScoreFileOpen) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    write_file(library.home_file("scores.raw"), score_record_bytes(1734, "Hero"));
    // The File menu's list over the death menu, then the death menu's own.
    std::vector<std::string> rows = screen_after(library, dir, NEW_GAME "Qy@ \\<scores>\\et", 5);
    EXPECT_EQ(rows[0], std::string(29, ' ') + "Cryptward Hall of Fame");
    EXPECT_EQ(rows[2].substr(0, 20), "  1.     1734  Hero ");
}

TEST(Program, ASuicideInTheDungeonLeavesBonesAndADeadSaveThatStartsTheNextCharacter) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::string planted = score_record_bytes(1734, "Hero") + score_record_bytes(900, "Sage");
    write_file(library.home_file("scores.raw"), planted);
    // No bones file stays behind from an earlier run.
    auto run = [&](const std::string& script, int code) {
        std::filesystem::remove_all(library.home_file("bone"));
        return screen_after(library, dir, script, code);
    };
    // Down the stairs (a key for the arrival's -more-), the suicide, a message for the ghost.
    const std::string death = NEW_WREN "> Qy@ymtell them I tried\\r";
    const struct {
        std::string keys;
        int row;
        std::string text;
    } steps[] = {
        {NEW_WREN "> Qy@", 15, "Information about your character has been saved"},
        {NEW_WREN "> Qy@y", 17, "((M)essage/(D)escription)"},
        {NEW_WREN "> Qy@ym", 15, "Enter a message for your character's ghost"},
        {death, 0, "Score not registered due to quitting.--more-"},
        {death, 2, " *****   |          REST IN PEACE          |"},
        {death, 6, "         |              Wren               |"},
        {death, 14, "         |        Killed on Level 1        |       | |"},
        {death, 15, "         |          by Quitting.           |       | |"},
        {death + " ", 22, "  ['i' for character info, 'm' for messages, 'x' to examine items, or ESC]"},
        // The quitter has no entry: 't' lists the file as it was.
        {death + " t", 2, "  1.     1734  Hero the Half-Liri Arcanist, Level 12"},
        {death + " t", 6, "  2.      900  Sage the Half-Liri Arcanist, Level 12"},
        {death + " t\\e\\e", 0, "Do you want to quit?  [y/n]"},
    };
    for (const auto& step : steps) EXPECT_EQ(run(step.keys, 5)[step.row], step.text) << step.keys;

    // ESC and yes save the dead character and end the run.
    run(death + " t\\e\\ey", 0);
    EXPECT_EQ(read_file(library.home_file("bone/bone.001")), "Wren\n1\n2\n1\n1:Tell them I tried.\n");
    EXPECT_EQ(read_file(library.home_file("scores.raw")), planted);
    ASSERT_TRUE(std::filesystem::exists(library.home_file("Wren.zq")));

    // A second run opens it: the two questions of a dead character, then birth at the stats
    // with the old sex, race and class.
    std::vector<std::string> rows = run("\\<open:Wren.zq>", 5);
    EXPECT_EQ(rows[15], "Would you like to see details of your");
    EXPECT_EQ(rows[16], "recently dead character? (yes/no)");
    rows = run("\\<open:Wren.zq>n", 5);
    EXPECT_EQ(rows[15], "Would you like to start a new character");
    EXPECT_EQ(rows[16], "based on your last character? (yes/no)");
    rows = run("\\<open:Wren.zq>ny", 5);
    EXPECT_EQ(rows[0].substr(0, 18), "Total Cost  0/48. ");
    EXPECT_EQ(rows[2].substr(0, 25), " Sex     : Male          ");
    EXPECT_EQ(rows[3].substr(0, 25), " Race    : Liri          ");
    EXPECT_EQ(rows[4].substr(0, 25), " Class   : Arcanist      ");
}

TEST(Program, SaveAndQuitShowsWhereTheLivingCharacterWouldStand) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    write_file(library.home_file("scores.raw"), score_record_bytes(1734, "Hero"));
    EXPECT_EQ(screen_after(library, dir, NEW_WREN "^X", 5)[0],
              "Saving game... done.                    Press Return (or Escape).");
    EXPECT_TRUE(std::filesystem::exists(library.home_file("Wren.zq")));
    std::vector<std::string> rows = screen_after(library, dir, NEW_WREN "^X\\r", 5);
    EXPECT_EQ(rows[2], "  1.     1734  Hero the Half-Liri Arcanist, Level 12");
    EXPECT_EQ(rows[6], "  2.        0  Wren the Liri Arcanist, Level 1");
    EXPECT_EQ(rows[7], "               Killed by nobody (yet!) on dungeon level   0");
}

TEST(Program, ASavedGameOpensInASecondRunWithTheSameMapAndSidebar) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), first = dir.file("first.txt"), second = dir.file("second.txt");
    std::string out = dir.file("out.txt");
    // A new character walks a few steps and saves.
    write_file(keys, NEW_GAME "6666222^S");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --seed 5 --keys " + keys + " --dump " + first, out), 5);
    std::string saved = read_file(first);
    EXPECT_EQ(saved.substr(0, saved.find('\n')), "Saving game... done.");
    EXPECT_NE(saved.find('@'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(library.home_file("PLAYER.zq.new")));
    // Another run opens it: below the message line the screen is the same, cell for cell.
    write_file(keys, "\\<open:PLAYER.zq>");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump " + second, out), 5);
    std::string opened = read_file(second);
    EXPECT_EQ(opened.substr(opened.find('\n')), saved.substr(saved.find('\n')));
}

// A new game's runs with --colours, each with the birth keys and then its own.
struct town_runs {
    program_library library{CW_SOURCE_LIB};
    temp_folder dir;
    int code = -1;
    std::string screen(const std::string& keys) {
        const program_run run = run_program(library.lib, library.home, dir, NEW_GAME + keys,
                                            program_options().seeded({}).with("--colours").any_status());
        code = run.status;
        return run.dump;
    }
};

// A coloured dump without its top row: the message line.
std::string below_top_line(const std::string& dump) {
    size_t text_end = dump.find('\n');
    return dump.substr(dump.find('\n', text_end + 1) + 1);
}

TEST(Program, TheTownWaitsAtTheCommandPromptAndKeysWithoutACommandChangeNothing) {
    town_runs runs;
    std::string town = runs.screen("");
    EXPECT_EQ(runs.code, 5) << "waiting for a command";
    // The character on the down staircase (its button is up), the sidebar, the level's buttons.
    EXPECT_EQ(dump_row(town, 1, true).substr(0, 9), "Lowlander");
    EXPECT_EQ(dump_row(town, 4, true).substr(0, 12), "LEVEL      1");
    EXPECT_EQ(dump_row(town, 16, true).substr(0, 5), "HP   ");
    EXPECT_NE(town.find('@'), std::string::npos);
    std::string status = dump_row(town, 23, true);
    EXPECT_EQ(status.substr(14), "[>][Mgc][Rest][Inv][Std][Rpt][Spc][Ent][ESC]    Town");

    const struct {
        const char* keys;
        const char* top_line;
    } cases[] = {
        {"\\e", ""},
        {" ", ""},
        {"\\e \\e ", ""},
        {"x", "Type '?' for help."},  // neither a command nor mapped to one
        {"^R", ""},                   // drawn again from scratch, the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string after = runs.screen(c.keys);
        EXPECT_EQ(runs.code, 5);
        EXPECT_EQ(dump_row(after, 0, true), c.top_line);
        EXPECT_EQ(below_top_line(after), below_top_line(town));
    }
}

TEST(Program, TheCommandMenuAndTheRestButtonGiveTheCommandsOfTheirKeys) {
    town_runs runs;
    std::string menu = runs.screen("\\r");
    EXPECT_EQ(runs.code, 5);
    const char* rows[] = {"+---------------------------------------+",
                          "| Use magic/Pray                        |",
                          "| Action commands                       |",
                          "| Use item                              |",
                          "| Manage items                          |",
                          "| Information                           |",
                          "| Utility                               |",
                          "+---------------------------------------+"};
    for (int i = 0; i < 8; i++) EXPECT_EQ(dump_row(menu, 4 + i, true).substr(18, 41), rows[i]) << 4 + i;

    // "Use item", then "Quaff a potion", is q.
    std::string entries = runs.screen("\\r22\\r222");
    EXPECT_EQ(dump_row(entries, 7, true).substr(24, 18), "Quaff a potion (q)");
    EXPECT_EQ(dump_row_colours(entries, 7).substr(24, 18), std::string(18, 'B')) << "at the cursor";
    std::string by_key = runs.screen("q");
    EXPECT_EQ(runs.screen("\\r22\\r222\\r"), by_key);

    // A tap on "Rest" is the key R, its keymap and all: here R shows the version.
    write_file(runs.library.home_file("user.prf"), "A:V\nC:0:R\n");
    std::string version = runs.screen("R");
    EXPECT_EQ(dump_row(version, 0, true).substr(0, 15), "You are playing");
    size_t rest = dump_row(version, 23, true).find("[Rest]");
    ASSERT_NE(rest, std::string::npos);
    EXPECT_EQ(runs.screen("\\{" + std::to_string(rest + 2) + ",23}"), version);
    EXPECT_EQ(runs.code, 5);
}

TEST(Program, EveryKeyButSaveAndQuitFollowedByEscapeEndsBackAtTheCommandPrompt) {
    town_runs runs;
    std::string town = runs.screen("");
    std::string keys;
    for (int key = 1; key < 256; key++) {
        if (key == 0x18) continue;  // ^X saves and ends the run
        char item[8];
        std::snprintf(item, sizeof item, "\\x%02X\\e", key);
        keys += item;
    }
    // The last key gives the prompt's hint: the command prompt read it.
    std::string after = runs.screen(keys + "x");
    EXPECT_EQ(runs.code, 5);
    EXPECT_EQ(dump_row(after, 0, true), "Type '?' for help.");
    EXPECT_NE(after.find('@'), std::string::npos);
    // The sidebar is the town's, but for the hit points the town's monsters may have bitten off
    // while keys took turns.
    for (int row = 1; row < 23; row++) {
        // Looking about ('l', '*') leaves the nearest monster's health bar in the sidebar.
        if (dump_row(after, row, true).substr(0, 12) == "[**********]") continue;
        const bool hit_points = dump_row(town, row, true).rfind("HP", 0) == 0;
        const size_t width = hit_points ? 2 : 12;
        EXPECT_EQ(dump_row(after, row, true).substr(0, width), dump_row(town, row, true).substr(0, width)) << row;
    }
    EXPECT_NE(dump_row(after, 23, true).find("Town"), std::string::npos);
}

TEST(Program, AFailedSaveLetsPlayGoOn) {
    namespace fs = std::filesystem;
    town_runs runs;
    std::string town = runs.screen("");
    // The user data folder takes no new file; where its permissions do not hold (for root),
    // a folder holds the savefile's name.
    fs::create_directories(runs.library.home_file("PLAYER.zq/kept"));
    fs::permissions(runs.library.home.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string failed = runs.screen("^S");
    EXPECT_EQ(runs.code, 5);
    std::string after = runs.screen("^Sx");
    EXPECT_EQ(runs.code, 5);
    fs::permissions(runs.library.home.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(dump_row(failed, 0, true), "Saving game... failed!");
    EXPECT_EQ(dump_row(after, 0, true), "Type '?' for help.") << "the next command was read";
    EXPECT_EQ(below_top_line(after), below_top_line(town));
    EXPECT_FALSE(fs::exists(runs.library.home_file("PLAYER.zq.new")));
    EXPECT_TRUE(fs::is_directory(runs.library.home_file("PLAYER.zq/kept")));
}

TEST(Program, ExitAndClosingTheWindowQuitOnlyOnceTheGameIsSaved) {
    namespace fs = std::filesystem;
    for (const char* quit : {"\\<exit>", "\\<close>"}) {
        SCOPED_TRACE(quit);
        town_runs runs;
        fs::create_directories(runs.library.home_file("PLAYER.zq/kept"));
        fs::permissions(runs.library.home.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        std::string failed = runs.screen(quit);
        EXPECT_EQ(runs.code, 5) << "still waiting for a command";
        std::string after = runs.screen(std::string(quit) + "x");
        EXPECT_EQ(runs.code, 5);
        fs::permissions(runs.library.home.path(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(dump_row(failed, 0, true), "Saving game... failed!");
        EXPECT_EQ(dump_row(after, 0, true), "Type '?' for help.") << "the next command was read";
        EXPECT_TRUE(fs::is_directory(runs.library.home_file("PLAYER.zq/kept")));
    }
}

TEST(Program, AGameThatCannotStartStopsWithItsReason) {
    program_library library;
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
    write_file(keys, "\\<new>");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --size 79x24 --keys " + keys, out), 1);
    EXPECT_NE(read_file(out).find("cryptward: main window is too small"), std::string::npos) << read_file(out);

    // A refused savefile: the reader's reason on the screen, then the fatal error; the file stays.
    write_file(library.home_file("HERO.zq"), "not a savefile");
    write_file(keys, "\\e");  // goes on from the reason
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump - HERO.zq", out), 1);
    std::string text = read_file(out);
    EXPECT_NE(text.find("Error (Cannot parse savefile) reading an Cryptward 0.0.0 savefile."), std::string::npos) << text;
    EXPECT_NE(text.find("cryptward: broken savefile"), std::string::npos);
    EXPECT_EQ(read_file(library.home_file("HERO.zq")), "not a savefile");

    // A name too long for a path is a missing file, named in full.
    std::string name(1100, 'n');
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless " + name, out), 1);
    EXPECT_NE(read_file(out).find("Cannot find required file:\n" + library.home.path() + "/" + name + "\n"),
              std::string::npos);
    write_file(keys, "\\<open:" + name + ">");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --keys " + keys, out), 1);
    EXPECT_NE(read_file(out).find("Cannot find required file:\n" + library.home.path() + "/" + name + "\n"),
              std::string::npos);
}

// Where '@' is on the map (right of the sidebar), as row and column of the screen.
std::pair<int, int> find_player(const std::vector<std::string>& rows) {
    for (int r = 1; r + 1 < static_cast<int>(rows.size()); r++) {
        size_t c = rows[r].find('@', 13);
        if (c != std::string::npos) return {r, static_cast<int>(c)};
    }
    return {-1, -1};
}

// The town's buildings and entrances: walls and digits, everything else blank.
std::vector<std::string> buildings(const std::vector<std::string>& rows) {
    std::vector<std::string> map;
    for (size_t r = 1; r + 1 < rows.size(); r++) {
        std::string line = rows[r].size() > 13 ? rows[r].substr(13) : "";
        for (char& c : line)
            if (c != '#' && !(c >= '0' && c <= '9')) c = ' ';
        map.push_back(line);
    }
    return map;
}

// A new game of the seed with the birth keys, then the play's keys; the run waits for more.
struct seeded_town {
    int seed;
    explicit seeded_town(int seed = 7) : seed(seed) {}
    program_library library{CW_SOURCE_LIB};
    temp_folder dir;
    std::vector<std::string> operator()(const std::string& play) {
        return screen_after(library, dir, NEW_GAME + play, 5, seed);
    }
    // The whole dump of the run, as written.
    std::string dump(const std::string& play) {
        (*this)(play);
        return read_file(dir.file("dump.txt"));
    }
};

TEST(Program, TheCharacterWalksTheTownAndTakesTheStaircaseDownAndBackUp) {
    seeded_town screen;
    // The town of this seed: the player starts on the down staircase, a shop entrance to the
    // west with its building's wall beyond.
    std::vector<std::string> town = screen("");
    auto [row, column] = find_player(town);
    ASSERT_GT(row, 0);
    ASSERT_EQ(town[row][column - 1], '3');
    ASSERT_EQ(town[row][column - 2], '#');
    EXPECT_NE(town.back().find("[>]"), std::string::npos) << town.back();
    EXPECT_NE(town.back().find("Town"), std::string::npos);

    // Digits walk.
    std::vector<std::string> walked = screen("663");
    EXPECT_EQ(find_player(walked), std::make_pair(row + 1, column + 3));
    EXPECT_EQ(walked[row][column], '>');

    // The shop entrance opens the store; leaving it, the wall beyond refuses.
    std::vector<std::string> shop = screen("4");
    EXPECT_NE(shop[2].find("Weaponsmith"), std::string::npos) << shop[2];
    shop = screen("4\\e");
    EXPECT_EQ(find_player(shop), std::make_pair(row, column - 1));
    shop = screen("4\\e4");
    EXPECT_EQ(find_player(shop), std::make_pair(row, column - 1));
    EXPECT_EQ(shop[0], "There is a wall in the way!");

    // Down the staircase (any question to go on answered no): dungeon level 1, the player on an
    // up staircase.
    std::vector<std::string> below = screen(">");
    EXPECT_EQ(below[0], "You enter a maze of down staircases. -more-");
    below = screen(">\\e\\e");
    EXPECT_NE(below.back().find("50 ft"), std::string::npos) << below.back();
    EXPECT_NE(below.back().find("[<]"), std::string::npos) << below.back();
    EXPECT_GT(find_player(below).first, 0);
    EXPECT_NE(buildings(below), buildings(town));

    // Back up: the same town, its buildings and entrances where they were.
    std::vector<std::string> back = screen(">\\e\\e<\\e");
    EXPECT_NE(back.back().find("Town"), std::string::npos) << back.back();
    EXPECT_EQ(buildings(back), buildings(town));
}

TEST(Program, TheTerrainCommandsInTheTownSayWhatIsNotThere) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), out = dir.file("out.txt"), dump = dir.file("dump.txt");
    // The town of seed 7: a shop entrance west of the player, its building's wall beyond, floor
    // east.
    auto first_row = [&](const std::string& play) {
        write_file(keys, NEW_GAME + play);
        EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --seed 7 --keys " + keys + " --dump " + dump,
                              out),
                  5)
            << play;
        std::vector<std::string> rows = dump_rows(read_file(dump));
        return rows.empty() ? std::string() : rows[0];
    };
    const struct {
        const char* keys;
        const char* message;
    } cases[] = {
        {"o6", "You see nothing there to open."},
        {"c6", "You see nothing there to close."},
        {"T6", "You see nothing there to tunnel."},
        {"D6", "You see nothing there to disarm."},
        {"B6", "You see nothing there to bash."},
        {"+6", "You spin around."},
        {"j", "You have no spikes!"},
        {"4\\eT4", "This seems to be permanent rock."},
        {"4\\e+4", "This seems to be permanent rock."},
        {"o", "Direction (Escape to cancel)?"},
    };
    for (const auto& c : cases) EXPECT_EQ(first_row(c.keys), c.message) << c.keys;
}

// A new game whose first level is drawn in a map file, at seed 3 unless asked: each run the
// birth keys, a key past the birth's last screen, then its own.
struct map_runs {
    program_library library{CW_SOURCE_LIB};
    temp_folder dir;
    int code = -1;
    int seed = 3;
    std::vector<std::string> screen(const std::string& map, const std::string& keys) {
        const program_run run = run_program(library.lib, library.home, dir, NEW_GAME "\\e" + keys,
                                            program_options().on_map(map).seeded(seed).any_status().lines(0));
        code = run.status;
        return run.rows;
    }
};

TEST(Program, ALevelMapPlacesARandomArtifactThatIsTakenAndNamedOnTheDeathScreens) {
    map_runs runs;
    const std::string room = "A=1,a215\n\n#####\n#@A.#\n#####\n";
    EXPECT_EQ(runs.screen(room, "")[3].substr(14, 5), "#@}.#") << "a launcher, made at birth";
    // Taken, then the character retires: examined from the death screens, fully known.
    std::vector<std::string> rows = runs.screen(room, "6gQy@n\\e\\e x");
    EXPECT_EQ(rows[0], "(Inven: a-e, / equip, ESC) Examine which item?");
    EXPECT_EQ(rows[5].substr(5), "e)   The Shortbow 'Stormcaller' (x2) (+15,+19) (+3 to speed)");

    // An artifact that cannot be made stops the run after birth, naming its legend line.
    for (const auto& [legend, reason] : std::vector<std::pair<std::string, std::string>>{
             {"A=1,a300", "line 1: artifact 300 is past the table"},
             {"B=1\nA=1,a209", "line 2: artifact 209 has no record"},
         }) {
        runs.screen(legend + "\n\n#####\n#@A.#\n#####\n", "");
        EXPECT_EQ(runs.code, 2) << legend;
        EXPECT_NE(read_file(runs.dir.file("out.txt")).find(reason), std::string::npos)
            << read_file(runs.dir.file("out.txt"));
    }
    runs.screen("A=1,a215\n\n#####\n#@AA#\n#####\n", "");
    EXPECT_EQ(runs.code, 2);
    EXPECT_NE(read_file(runs.dir.file("out.txt")).find("line 1: artifact 215 is made already"), std::string::npos);
}

TEST(Program, RestingInAClosedRoomBurnsTheLightOutAndMakesTheCharacterHungry) {
    map_runs runs;
    const std::string room = "#####\n#...#\n#.@.#\n#...#\n#####\n";
    // Each long rest is given again as it stops: the light grows faint ten fuel turns at a time,
    // goes out, and then the character is getting hungry.
    std::string rests;
    std::vector<std::string> rows;
    for (int i = 0; i < 9; i++) rests += "R9999\\r";
    rows = runs.screen(room, rests);
    EXPECT_EQ(runs.code, 5);
    EXPECT_EQ(rows[0], "Your light is growing faint.");
    rows = runs.screen(room, rests + "R9999\\r");
    EXPECT_EQ(rows[0], "Your light has gone out!");
    EXPECT_EQ(rows.back().find("Hungry"), std::string::npos);
    rows = runs.screen(room, rests + "R9999\\rR9999\\r");
    EXPECT_EQ(rows[0], "You are getting hungry.");
    EXPECT_NE(rows.back().find("Hungry"), std::string::npos) << rows.back();
    EXPECT_EQ(rows[4].substr(14, 5), "#.@.#") << "the room stays lit";
}

TEST(Program, FloorTrapsSpringWhenSteppedOnAndASearchFindsAHiddenOne) {
    map_runs runs;
    runs.seed = 8;
    // This grid's gas is the black one: blind, and a rest as needed lasts until sight is back.
    std::vector<std::string> rows = runs.screen("G=20\n\n#####\n#@.G#\n#####\n", "66");
    EXPECT_EQ(rows[0], "You are surrounded by a black gas! You are blind!");
    EXPECT_NE(rows.back().find("Blind"), std::string::npos) << rows.back();
    rows = runs.screen("G=20\n\n#####\n#@.G#\n#####\n", "66R&\\r");
    EXPECT_EQ(rows[0], "You can see again.");
    EXPECT_EQ(rows.back().find("Blind"), std::string::npos) << rows.back();

    // A hidden trap stepped on is found, sprung and drawn.
    const std::string hidden = "T=2\n\n#####\n#@T.#\n#####\n";
    rows = runs.screen(hidden, "6");
    EXPECT_EQ(rows[0].rfind("You stumble upon a trap! ", 0), 0u) << rows[0];
    rows = runs.screen(hidden, "64");
    EXPECT_EQ(rows[3].substr(14, 5), "#@^.#");

    // A trap door drops the character to the next depth.
    rows = runs.screen("D=16\n\n#####\n#@D.#\n#####\n", "6");
    EXPECT_EQ(rows[0], "You fall through a trap door! -more-");
    rows = runs.screen("D=16\n\n#####\n#@D.#\n#####\n", "6\\e\\e");
    EXPECT_NE(rows.back().find("100 ft"), std::string::npos) << rows.back();

    // A counted search beside a hidden trap goes on until it finds it.
    rows = runs.screen(hidden, "050s");
    EXPECT_EQ(rows[0], "You have found a trap.");
    EXPECT_EQ(rows[3].substr(14, 5), "#@^.#");
}

// The first row that begins with the text, or "".
std::string row_starting(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.rfind(text, 0) == 0) return row;
    return "";
}

bool any_row_holds(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

TEST(Program, ADartDrainsAStatAndLavaKillsTheCharacterBurningPartOfHisPack) {
    map_runs runs;
    runs.seed = 2;  // a game whose dart hits and whose lava burns some of the scrolls
    // The dart hits and drains dexterity: the sidebar shows it drained.
    std::vector<std::string> rows = runs.screen("T=18\n\n#####\n#@T.#\n#####\n", "6");
    EXPECT_EQ(rows[0], "A small dart hits you! You feel very clumsy.");
    EXPECT_EQ(row_starting(rows, "Dex:"), "Dex:      10");

    // 99 scrolls picked up on the way, then a step into lava, answered yes.
    const std::string lava = "S=1,70:1:0:99\nL=8\n\n######\n#@SL.#\n######\n";
    rows = runs.screen(lava, "66y");
    EXPECT_NE(rows[0].find(" (d) were destroyed! You die. -more-"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[0].rfind("Some of your Scrolls ", 0), 0u) << rows[0];
    rows = runs.screen(lava, "66y\\r");
    EXPECT_EQ(rows[0].rfind("Would you like to dump the final screen?", 0), 0u) << rows[0];
    // No dump, no ghost's message: the tombstone names the lava.
    rows = runs.screen(lava, "66y\\rn\\rn");
    EXPECT_TRUE(any_row_holds(rows, "REST IN PEACE"));
    EXPECT_TRUE(any_row_holds(rows, "| by burnt to a cinder in molten  |"));
    // The death menu's messages keep the burnt scrolls and the death.
    rows = runs.screen(lava, "66y\\rn\\rnm");
    EXPECT_TRUE(any_row_holds(rows, " (d) were destroyed!"));
    EXPECT_EQ(row_starting(rows, "You die."), "You die.");
    EXPECT_EQ(runs.code, 5);
}

TEST(Program, AMonsterWalksOntoTheCharactersTrapAndDiesOfIt) {
    map_runs runs;
    runs.seed = 66;  // a game whose ant has few enough hit points
    // A sleeping Slate ant down a one-wide corridor, a plain monster trap between it and the
    // character, who searches turn after turn.
    const std::string corridor = "m=1,m17\nT=80\n\n###########\n#@...T..m.#\n###########\n";
    const std::string waits(40, 's');
    std::vector<std::string> rows = runs.screen(corridor, "");
    ASSERT_GT(rows.size(), 5u);
    EXPECT_EQ(rows[3], "Recruit       #@...^..a.#");
    EXPECT_EQ(rows[5], "NEXT      10");
    rows = runs.screen(corridor, waits);
    EXPECT_EQ(rows[3], "Recruit       #@...^....#");
    EXPECT_EQ(rows[5], "NEXT       7") << "the kill's experience";
    rows = runs.screen(corridor, waits + "^P");
    std::vector<std::string> log;
    for (const std::string& row : rows)
        if (!row.empty() && row.rfind("[Press 'p' for older", 0) != 0) log.push_back(row);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
              (std::vector<std::string>{"The Slate ant sets off your cunning trap!", "The Slate ant dies."}));
}

// Where a symbol stands on a screen's map: (map row, map column), both from 1; (0, 0) when it
// is not shown.
std::pair<int, int> find_on_map(const std::vector<std::string>& rows, char symbol) {
    for (size_t r = 1; r < rows.size() && r <= 22; r++) {
        size_t c = rows[r].find(symbol, 14);
        if (c != std::string::npos) return {static_cast<int>(r) - 1, static_cast<int>(c) - 13};
    }
    return {0, 0};
}

TEST(Program, TeleportTrapsSendThePlayerAndPortalTrapsSendMonstersAway) {
    map_runs runs;
    runs.seed = 1;
    // A lit hall: the trap sends him far across it.
    std::string hall = "T=24\n\n" + std::string(62, '#') + "\n#@T" + std::string(58, '.') + "#\n";
    for (int r = 0; r < 16; r++) hall += "#" + std::string(60, '.') + "#\n";
    hall += std::string(62, '#') + "\n";
    std::vector<std::string> rows = runs.screen(hall, "6");
    EXPECT_EQ(rows[0], "You teleport across the dungeon.");
    const auto [row, column] = find_on_map(rows, '@');
    ASSERT_GT(row, 0);
    EXPECT_GE(std::max(std::abs(row - 2), std::abs(column - 3)), 15) << row << "," << column;

    // A closed cell of two grids: he lands on the grid he left.
    rows = runs.screen("T=24\n\n####\n#@T#\n####\n", "6");
    EXPECT_EQ(rows[0], "You teleport across the dungeon.");
    EXPECT_EQ(rows[3].substr(14, 4), "#@^#");

    // A vortex never sleeps: it wanders its closed corridor (out of sight) onto the portal trap,
    // which sends it into the room.
    // Once in the room it breathes at him: a seed where he lives through it.
    const std::string pocket = "v=1,m98\nP=88\n\n#########\n#...@...#\n#.......#\n#########\n#vP######\n#########\n";
    runs.seed = 7;
    rows = runs.screen(pocket, "");
    EXPECT_EQ(find_on_map(rows, 'v'), std::make_pair(0, 0)) << "the vortex unseen in its corridor";
    rows = runs.screen(pocket, std::string(40, 's'));
    const auto [vortex_row, vortex_column] = find_on_map(rows, 'v');
    EXPECT_TRUE(vortex_row == 2 || vortex_row == 3) << vortex_row << "," << vortex_column << " in the room";
}

// The door, digging and disarming commands on rooms drawn by hand, with auto_more set by the
// user's pref file: the map's rows after the keys, and the messages they gave from the message
// log (the log's view, opened after the keys, without the birth's and the level's own). A
// message given again and again ends in " <again>", however often it came.
struct terrain_runs : map_runs {
    explicit terrain_runs(const std::string& options = "", int seed = 3) {
        this->seed = seed;
        write_file(library.home_file("user.prf"), "Y:auto_more\n" + options);
    }
    std::vector<std::string> messages(const std::string& map, const std::string& keys) {
        std::vector<std::string> rows = screen(map, keys + "^P"), log;
        // The recall's rows between its heading and its prompt, oldest first.
        for (size_t i = 1; i < rows.size(); i++) {
            const std::string& row = rows[i];
            if (row.rfind("[Press 'p' for older", 0) == 0) break;
            if (row.empty() || row[0] == '=') continue;
            size_t count = row.rfind(" <");
            bool repeated = count != std::string::npos && row.size() > count + 3 && row.back() == '>' &&
                            row[row.size() - 2] == 'x';
            log.push_back(repeated ? row.substr(0, count) + " <again>" : row);
        }
        while (!log.empty() && (log.front().find("specialist ability") != std::string::npos ||
                                log.front().find("Looks like") != std::string::npos))
            log.erase(log.begin());
        return log;
    }
    // The screen's row of the map's row r (1 its first) from the map's first column on.
    std::string map_row(const std::string& map, const std::string& keys, int r) {
        std::vector<std::string> rows = screen(map, keys);
        return r + 1 < static_cast<int>(rows.size()) && rows[r + 1].size() > 14 ? rows[r + 1].substr(14) : "";
    }
};

using lines = std::vector<std::string>;

TEST(Program, DoorsOpenCloseAndHaveTheirLocksPicked) {
    terrain_runs runs("X:easy_open\n");
    const std::string doors = "+=32\nx=5\n\n######\n#.@+.#\n#x####\n######\n";
    EXPECT_EQ(runs.map_row(doors, "o6", 2), "#.@'.#");
    EXPECT_EQ(runs.messages(doors, "o6"), lines{});
    EXPECT_EQ(runs.map_row(doors, "o6c6", 2), "#.@+.#");
    EXPECT_EQ(runs.messages(doors, "c1"), lines{"The door appears to be broken."});
    EXPECT_EQ(runs.messages(doors, "c6"), lines{"You see nothing there to close."});
    // Without easy_open a walk into the door is refused.
    EXPECT_EQ(runs.messages(doors, "6"), lines{"There is a door in the way!"});

    // Under easy_open a walk into the door opens it, and 'o' beside one door needs no direction.
    terrain_runs easy;
    EXPECT_EQ(easy.map_row(doors, "6", 2), "#.@'.#");
    EXPECT_EQ(easy.map_row(doors, "o", 2), "#.@'.#");
    // A locked door is tried again and again (the repeat count of always_repeat) until the lock
    // gives.
    const std::string locked = "L=37\n\n######\n#.@L.#\n######\n";
    EXPECT_EQ(easy.messages(locked, "o"), (lines{"You failed to pick the lock. <again>", "You have picked the lock."}));
    EXPECT_EQ(easy.map_row(locked, "o", 2), "#.@'.#");
}

TEST(Program, StuckDoorsAreBashedOpenAndSpikesJamThem) {
    terrain_runs runs("", 7);
    const std::string jammed = "J=40\n\n######\n#.@J.#\n######\n";
    EXPECT_EQ(runs.messages(jammed, "o"), lines{"The door appears to be stuck."});
    EXPECT_EQ(runs.messages(jammed, "B6"), (lines{"You smash into the door!", "You are off-balance.",
                                                   "You are paralyzed!", "You can move again."}));
    lines bashed = runs.messages(jammed, "B6B6B6B6");
    ASSERT_FALSE(bashed.empty());
    EXPECT_EQ(bashed.back(), "The door crashes open!");
    EXPECT_EQ(runs.map_row(jammed, "B6B6B6B6", 2), "#.@'.#");

    // Spikes picked up jam the closed door; it is stuck afterwards.
    const std::string spikes = "+=32\ns=1,5:0:0:5\n\n#######\n#s@+..#\n#######\n";
    EXPECT_EQ(runs.messages(spikes, "4g6j6o"),
              (lines{"You have 5 Iron Spikes (e).", "You jam the door with a spike.", "You have 4 Iron Spikes (e).",
                     "The door appears to be stuck."}));
    EXPECT_EQ(runs.messages(spikes, "j6"), lines{"You have no spikes!"});
}

TEST(Program, TunnellingThroughRubbleAVeinAndPermanentRock) {
    terrain_runs runs;
    runs.seed = 5;
    const std::string rock = ":=49\n%=50\nP=60\n\n######\n#P@:.#\n##%###\n######\n";
    EXPECT_EQ(runs.messages(rock, "T6"), (lines{"You dig in the rubble. <again>", "You have removed the rubble."}));
    EXPECT_EQ(runs.messages(rock, "T2"),
              (lines{"You tunnel into the magma vein. <again>", "You have finished the tunnel."}));
    EXPECT_EQ(runs.messages(rock, "T4"), lines{"This seems to be permanent rock."});
    // The rubble and the vein become floor.
    EXPECT_EQ(runs.map_row(rock, "T6T2", 2), " #@..#");
    EXPECT_EQ(runs.map_row(rock, "T6T2", 3), " #.###");
}

TEST(Program, AFoundTrapIsDisarmedAndUnderEasyDisarmAStepDisarmsIt) {
    const std::string hidden = "^=2\n\n######\n#.@^.#\n######\n";
    terrain_runs runs("", 14);
    EXPECT_EQ(runs.messages(hidden, "050sD6"), (lines{"You have found a trap.", "You have disarmed the gas vent."}));
    EXPECT_EQ(runs.map_row(hidden, "050sD6", 2), "#.@..#");
    terrain_runs easy("Y:easy_disarm\n", 14);
    EXPECT_EQ(easy.messages(hidden, "050s6"), (lines{"You have found a trap.", "You have disarmed the gas vent."}));
    EXPECT_EQ(easy.map_row(hidden, "050s6", 2), "#.@..#");
}

TEST(Program, ChestsOpenWithTheirTrapsOrDisarmedAndDropTheirTreasure) {
    terrain_runs runs;
    runs.seed = 15;
    // A small wooden chest whose trap is the poison gas.
    const std::string chest = "c=1,7:1:1:1\n\n######\n#.@c.#\n#....#\n######\n";
    EXPECT_EQ(runs.messages(chest, "o"),
              (lines{"You failed to pick the lock. <again>", "You have picked the lock.", "A puff of green gas surrounds you!",
                     "You are poisoned!", "You feel something roll beneath your feet."}));
    // The chest stays, emptied, its treasure around it.
    std::vector<std::string> rows = runs.screen(chest, "o");
    EXPECT_EQ(rows[3].substr(14, 6), "#.@~|#");
    EXPECT_EQ(rows[4].substr(14, 6), "#.|||#");
    terrain_runs disarming("", 3);
    EXPECT_EQ(disarming.messages(chest, "050sD6o"),
              (lines{"You have discovered a trap on the chest!", "You failed to disarm the chest. <again>",
                     "You have disarmed the chest.", "You feel something roll beneath your feet."}));
    rows = disarming.screen(chest, "050sD6o");
    EXPECT_EQ(rows[3].substr(14, 6), "#.@~]#");
    EXPECT_EQ(rows[4].substr(14, 6), "#..]]#");
}

TEST(Program, AChestsStormOfBirdsThrowsTheCharacterEastOntoTheRubble) {
    terrain_runs runs("", 4);  // a game whose storm throws him as far as the rubble
    // The birds' chest west of him; floor, then rubble to his east. The blasts come from no
    // caster, so the push starts at his own grid and only goes east.
    const std::string birds = "c=1,7:1:31:1\n:=49\n\n######\n#c@.:#\n######\n";
    const lines said = runs.messages(birds, "o");
    EXPECT_NE(std::find(said.begin(), said.end(), "A storm of birds swirls around you!"), said.end());
    EXPECT_NE(std::find(said.begin(), said.end(), "You come to rest in some rubble."), said.end());
    // He stands where the rubble was; the summoned birds fill the grids he left.
    EXPECT_EQ(runs.map_row(birds, "o", 2).substr(4, 2), "@#");
}

TEST(Program, APileUnderfootIsOfferedThroughTheItemPrompt) {
    terrain_runs runs("", 172);
    // The opened chest keeps some of its treasure on its own grid: a step there finds a pile.
    const std::string chest = "c=1,7:1:1:1\n\n#####\n#.@c#\n#...#\n#####\n";
    EXPECT_EQ(runs.screen(chest, "D6o6")[0], "(Floor: a-b, * to see, ESC) Get which item?");
    std::vector<std::string> rows = runs.screen(chest, "D6o6*");
    EXPECT_EQ(rows[0], "(Floor: a-b, ESC) Get which item?");
    EXPECT_EQ(rows[1].substr(5), "a) >>a Dirk (1d5)");
    EXPECT_EQ(rows[2].substr(5), "b)   a Small Wooden Chest (empty) (squelch)");
    // An upper-case label asks first; a refused label rings and the prompt goes on.
    EXPECT_EQ(runs.screen(chest, "D6o6B")[0], "Try a Small Wooden Chest (empty) (squelch)?  [y/n]");
    EXPECT_EQ(runs.screen(chest, "D6o6x")[0], "(Floor: a-b, * to see, ESC) Get which item?");
    // Each choice comes into the pack, then the rest of the pile is offered again.
    EXPECT_EQ(runs.screen(chest, "D6o6b")[0], "(Floor: a-a, * to see, ESC) Get which item?");
    lines got = runs.messages(chest, "D6o6ba");
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(lines(got.end() - 2, got.end()),
              (lines{"You have a Small Wooden Chest (empty) (squelch) (e).", "You have a Dirk (1d5) (e)."}));
    got = runs.messages(chest, "D6o6\\e");
    EXPECT_EQ(got.back(), "You feel something roll beneath your feet.");
}

TEST(Program, AlterDoesWhatTheGridAsksAndAMonsterHoldsTheDoorOpen) {
    terrain_runs runs("", 3);
    const std::string room = "+=32\n:=49\n\n#######\n#..@+.#\n#.:...#\n#######\n";
    EXPECT_EQ(runs.messages(room, "+6+1+4"),
              (lines{"You dig in the rubble. <again>", "You have removed the rubble.", "You spin around."}));
    EXPECT_EQ(runs.map_row(room, "+6+1+4", 2), "#..@'.#");
    EXPECT_EQ(runs.map_row(room, "+6+1+4", 3), "#.....#");
    // The one open door nearby is a sleeping monster's: 'c' meets it and strikes it down.
    const std::string held = "M=4,m1\n\n#######\n#..@..#\n#...M.#\n#######\n";
    EXPECT_EQ(runs.messages(held, "c"),
              (lines{"There is a monster in the way!", "You hit the Tipsy lamplighter.",
                     "You *smite* the Tipsy lamplighter!", "You have slain the Tipsy lamplighter."}));
}

// The map grids showing the symbol, as screen rows and columns.
std::vector<std::pair<int, int>> find_symbols(const std::vector<std::string>& rows, char symbol) {
    std::vector<std::pair<int, int>> found;
    for (int r = 1; r + 1 < static_cast<int>(rows.size()); r++)
        for (size_t c = 13; c < rows[r].size(); c++)
            if (rows[r][c] == symbol) found.push_back({r, static_cast<int>(c)});
    return found;
}

// Grid distance (the longer side) from the character to the nearest grid showing the symbol.
int nearest_distance(const std::vector<std::string>& rows, char symbol) {
    auto [row, column] = find_player(rows);
    int best = 1000;
    for (auto [r, c] : find_symbols(rows, symbol)) best = std::min(best, std::max(std::abs(r - row), std::abs(c - column)));
    return best;
}

TEST(Program, ATownMongrelWakesComesToTheCharacterAndBitesHim) {
    seeded_town text(63);

    // Five turns held on the staircase: two mongrels by a shop wall far to the north are in
    // view, both still asleep.
    const std::string near = ",,,,,";
    std::vector<std::string> by_the_wall = text(near);
    ASSERT_EQ(find_symbols(by_the_wall, 'C').size(), 2u);
    EXPECT_GT(nearest_distance(by_the_wall, 'C'), 4);

    // One more turn and the sleeper wakes; they head for the character.
    const std::string wake = ",";
    std::vector<std::string> woken = text(near + wake);
    EXPECT_EQ(woken[0], "The Stray mongrel wakes up.");
    std::vector<std::string> closer = text(near + wake + ",");
    EXPECT_LT(nearest_distance(closer, 'C'), nearest_distance(woken, 'C'));
    EXPECT_EQ(closer[16].substr(0, 12), "HP     19:19");

    // Standing still, they come beside him and bite.
    std::vector<std::string> beside = text(near + wake + std::string(10, ','));
    EXPECT_EQ(nearest_distance(beside, 'C'), 1);
    EXPECT_NE(beside[16].substr(0, 12), "HP     19:19");
    std::vector<std::string> recall = text(near + wake + std::string(10, ',') + "^P");
    bool bitten = false;
    for (const std::string& row : recall) bitten = bitten || row.rfind("The Stray mongrel bites you.", 0) == 0;
    EXPECT_TRUE(bitten);

    // A long rest here ends as soon as one of them moves in view.
    std::vector<std::string> rested = text(near + "R50\\r");
    std::vector<std::pair<int, int>> before = find_symbols(by_the_wall, 'C'), after = find_symbols(rested, 'C');
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after, before);
    EXPECT_GT(nearest_distance(rested, 'C'), 1) << "the rest did not run its 50 turns";

    // The same seed and keys give the same screen, byte for byte.
    const std::string play = near + wake + std::string(10, ',');
    EXPECT_EQ(text.dump(play), text.dump(play));
}

TEST(Program, ALongRestEndsWhenAnAwakeTownsmanComesIntoView) {
    seeded_town town(49);
    ASSERT_TRUE(find_symbols(town(""), 't').empty());
    // A gate sentry comes into view: the rest stops there, well before he could reach the
    // character, and he comes on turn by turn.
    std::vector<std::string> rested = town("R999\\r");
    ASSERT_EQ(find_symbols(rested, 't').size(), 1u);
    const int seen_at = nearest_distance(rested, 't');
    EXPECT_GT(seen_at, 2);
    EXPECT_EQ(nearest_distance(town("R999\\r,"), 't'), seen_at - 1);
    EXPECT_EQ(town("R999\\r[")[0], "Bored gate sentry ('t')/('t'):[1]");
}

// Stores on a drawn level at seed 3: the general store, the black market and the home above
// the start; auto_more on.
const std::string store_map = "A=64\nB=70\nC=71\n\n#######\n#.ABC.#\n#..@..#\n#######\n";

TEST(Program, AStoreShowsItsStockAndBuysAndSellsAtTheAgreedPrice) {
    terrain_runs runs("Y:auto_haggle\n");
    std::vector<std::string> rows = runs.screen(store_map, "7");
    EXPECT_EQ(rows[2], "          Sweet-tongued Dellamy (Sun-Liri)        General Store (15000)");
    EXPECT_EQ(rows[4], "   Item Description                                         Weight     Price");
    EXPECT_EQ(rows[5], "a) 43 Strips of Smoked Meat                                    0.3         4");
    EXPECT_EQ(rows[10], "f) 7 Brass Lanterns (with 7500 turns of light)                 5.0       148");
    EXPECT_EQ(rows[13].substr(0, 3), "i) ");
    EXPECT_EQ(rows[14], "");
    EXPECT_EQ(rows[18], std::string(53, ' ') + "Gold Remaining:      2550");
    EXPECT_EQ(rows[20], "You may:                    RET) Continue                 i) Player inventory");
    EXPECT_EQ(rows[21], " ESC) Exit from Building.     g) Get/Purchase an item.    l) Look at an item.");
    EXPECT_EQ(rows[22], std::string(29, ' ') + " d) Drop/Sell an item.");
    // One page holds the stock.
    EXPECT_EQ(runs.messages(store_map, "7 "), lines{"Entire inventory is shown."});

    // Buying with auto_haggle: the final price and a tenth, agreed at once.
    EXPECT_EQ(runs.messages(store_map, "7pf\\r\\r"),
              (lines{"Buying a Brass Lantern (with 7500 turns of light) (f).", "You quickly agree upon the price.",
                     "Done!", "You bought a Brass Lantern (with 7500 turns of light) (f) for 148 gold.",
                     "You have a Brass Lantern (with 7500 turns of light) (e)."}));
    rows = runs.screen(store_map, "7pf\\r\\r");
    EXPECT_EQ(rows[10].substr(0, 20), "f) 6 Brass Lanterns ");
    EXPECT_EQ(rows[18].substr(53), "Gold Remaining:      2402");
    // Selling a ration of the kit.
    EXPECT_EQ(runs.messages(store_map, "7da\\r\\r"),
              (lines{"Selling a Trail Ration (a).", "You eventually agree upon the price.", "Done!",
                     "You sold a Trail Ration (a) for 3 gold.", "You have 2 Trail Rations (a)."}));
    // Looking at an entry, keys the store does not know, and a tap past the stock.
    EXPECT_EQ(runs.screen(store_map, "7la")[0], "43 Strips of Smoked Meat");
    EXPECT_EQ(runs.messages(store_map, "7x"), lines{"That command does not work in stores."});
    EXPECT_EQ(runs.messages(store_map, "7p\\{5,17}\\e"), lines{"Illegal store object choice!"});
    EXPECT_EQ(runs.screen(store_map, "7p\\{5,0}")[0], "");
    // Escape leaves: the map again, the character on the entrance.
    EXPECT_EQ(runs.map_row(store_map, "7\\e", 2), "#.@78.#");
    EXPECT_EQ(runs.code, 5);

    // The small-screen layout.
    runs.library.home.write("settings.ini", "[Term-0]\nSmallScreen=1\n");
    rows = runs.screen(store_map, "7");
    EXPECT_EQ(rows[2], "Sweet-tongued D (Sun-Liri)  General Stor (15000)");
    EXPECT_EQ(rows[18], std::string(21, ' ') + "Gold Remaining:      2550");
    EXPECT_EQ(rows[20], "You may:           RET) Continue       i) inven");
}

TEST(Program, TheHomeKeepsWhatIsDroppedThereAcrossASavedGame) {
    terrain_runs runs;
    // Step onto the home, drop a ration, leave, step off and save.
    std::vector<std::string> rows = runs.screen(store_map, "9da\\r\\e3^S");
    EXPECT_EQ(rows[0], "Saving game... done.");
    write_file(runs.dir.file("keys.txt"), "\\<open:PLAYER.zq>7");
    run_program(runs.library.env() + CW_PROGRAM " --headless --keys " + runs.dir.file("keys.txt") + " --dump " +
                    runs.dir.file("dump.txt"),
                runs.dir.file("out.txt"));
    rows = dump_rows(read_file(runs.dir.file("dump.txt")));
    EXPECT_EQ(rows[2], "                              Your Home");
    EXPECT_EQ(rows[5].substr(0, 18), "a) a Trail Ration ");
    EXPECT_EQ(runs.messages(store_map, "9g"), lines{"Your home is empty."}) << "a new game's home";
}

TEST(Program, HagglingCountersInsultsAndLocksTheDoors) {
    terrain_runs runs("X:auto_haggle\n");
    // A counter-offer and its comment.
    std::vector<std::string> rows = runs.screen(store_map, "7pf\\r100\\r");
    EXPECT_EQ(rows[0], "What do you offer?");
    EXPECT_EQ(rows[1], "Asking :  140                          Your last offer: 100");
    EXPECT_EQ(runs.messages(store_map, "7pf\\r100\\r\\e"),
              (lines{"Buying a Brass Lantern (with 7500 turns of light) (f).", "As if!  How about 140 gold pieces?"}));
    // More than the ask puzzles the owner.
    EXPECT_EQ(runs.messages(store_map, "7pf\\r999\\r\\e"),
              (lines{"Buying a Brass Lantern (with 7500 turns of light) (f).", "Sorry, what was that again?"}));
    // A small price is agreed: "Final Offer", accepted by an empty answer.
    rows = runs.screen(store_map, "7pa\\r");
    EXPECT_EQ(rows[0], "What do you offer?  [accept]");
    EXPECT_EQ(rows[1], "Final Offer :  4");
    EXPECT_EQ(runs.messages(store_map, "7pa\\r\\r").back(), "You have a Strip of Smoked Meat (a).");
    // Offers below the last one insult the owner; past the limit he throws the character out
    // and the doors stay locked.
    std::string insults = "7pf\\r";
    for (int i = 0; i < 11; i++) insults += "1\\r";
    lines said = runs.messages(store_map, insults);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(lines(said.end() - 2, said.end()),
              (lines{"Enough!  You have abused me once too often!", "Get out of my sight!"}));
    EXPECT_EQ(runs.messages(store_map, insults + "37").back(), "The doors are locked.");
}

TEST(Program, AStoreStockPastOnePageIsPagedAndAHaggleEndsOnTheFinalOffer) {
    terrain_runs runs("X:auto_haggle\n");
    // The armoury holds more than a page: space shows the second from "m)", and the first again.
    const std::string armoury = "A=65\n\n#######\n#.A...#\n#..@..#\n#######\n";
    std::vector<std::string> rows = runs.screen(armoury, "7 ");
    EXPECT_EQ(rows[4].substr(0, 29), "   Item Description (Page 2) ");
    EXPECT_EQ(rows[5].substr(0, 3), "m) ");
    EXPECT_EQ(rows[8], "");
    rows = runs.screen(armoury, "7  ");
    EXPECT_EQ(rows[4].substr(0, 29), "   Item Description (Page 1) ");
    EXPECT_EQ(rows[5].substr(0, 3), "a) ");
    EXPECT_EQ(rows[16].substr(0, 3), "l) ");
    // Haggling over the lantern: 100 is countered, 120 brings the final offer, which an empty
    // answer accepts at its price.
    rows = runs.screen(store_map, "7pf\\r100\\r120\\r");
    EXPECT_EQ(rows[0], "What do you offer?  [accept]");
    EXPECT_EQ(rows[1], "Final Offer :  135                     Your last offer: 120");
    const lines said = runs.messages(store_map, "7pf\\r100\\r120\\r\\r");
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "Buying a Brass Lantern (with 7500 turns of light) (f).");
    EXPECT_EQ(said[1], "As if!  How about 140 gold pieces?");
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "You bought a Brass Lantern (with 7500 turns of light) (f) for 135 gold."),
              said.end());
    rows = runs.screen(store_map, "7pf\\r100\\r120\\r\\r");
    EXPECT_EQ(rows[18].substr(53), "Gold Remaining:      2415");
    EXPECT_EQ(rows[10].substr(0, 20), "f) 6 Brass Lanterns ");
}

TEST(Program, PrintsVersionAndHelp) {
    temp_folder dir;
    std::string out = dir.file("out.txt");
    EXPECT_EQ(run_program("--version", out), 0);
    EXPECT_EQ(read_file(out), "Cryptward " CRYPTWARD_VERSION "\n");
    EXPECT_EQ(run_program("--help", out), 0);
    std::string help = read_file(out);
    for (const char* part : {"--headless", "--keys FILE", "--dump FILE", "--colours", "--size", "--seed N",
                             "--level-map FILE", "--depth N", "Exit codes:", "5  the key script ran out"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(Program, TheCharacterDumpIsPagedAndWrittenToTheUserDataFolder) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    std::vector<std::string> rows = screen_after(library, dir, NEW_GAME "C", 5);
    EXPECT_EQ(rows[0], "  [Cryptward 1.1.0u Character Dump]");
    EXPECT_EQ(rows[2].substr(0, 22), " Name    :            ");
    EXPECT_EQ(rows[23].substr(0, 46), "['c' change name, 'f' to file, scroll, or ESC]");
    // Four pages on, the notes table.
    rows = screen_after(library, dir, NEW_GAME "C    ", 5);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "|   TURN  |  LOCATION  |LEVEL| EVENT"), rows.end());
    // 'f' and Return write PLAYER.txt there.
    rows = screen_after(library, dir, NEW_GAME "Cf\\r", 5);
    EXPECT_EQ(rows[0], "Character dump successful. -more-");
    const std::string written = read_file(library.home_file("PLAYER.txt"));
    std::vector<std::string> lines = dump_rows(written);
    ASSERT_GT(lines.size(), 80u);
    EXPECT_EQ(lines[0], "  [Cryptward 1.1.0u Character Dump]");
    EXPECT_EQ(lines[4].substr(0, 25), " Race    : Lowlander     ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " the Lowlander Sellsword"), lines.end());
    EXPECT_EQ(lines.back(), "Score: Allow player to avoid death               : no  (score_live)");
    // Declining to replace it: failed, and the file as it was.
    rows = screen_after(library, dir, NEW_GAME "Cf\\rn", 5);
    EXPECT_EQ(rows[0], "Character dump failed! -more-");
    EXPECT_EQ(read_file(library.home_file("PLAYER.txt")), written);
    // The message recall.
    rows = screen_after(library, dir, NEW_GAME "^P", 5);
    EXPECT_EQ(rows[0].substr(0, 18), "Message Recall (0-");
}

TEST(Program, AnOpenedGameProposesTheDumpNameOfANewOne) {
    program_library library(CW_SOURCE_LIB);
    temp_folder dir;
    screen_after(library, dir, NEW_GAME "^S", 5);
    ASSERT_TRUE(std::filesystem::exists(library.home_file("PLAYER.zq")));
    std::vector<std::string> rows = screen_after(library, dir, "\\<open:PLAYER.zq>Cf", 5);
    EXPECT_EQ(rows[0], "File name: PLAYER.txt");
}

}  // namespace

TEST(Program, LookingAndTargetingOnTheMap) {
    map_runs runs;
    const std::string room = "X=1,m1\nF=1,80:1:0:1\nD=32\n\n#########\n#@.X.F.D#\n#########\n";
    const std::vector<std::string> plain = runs.screen(room, "");
    int at_row = -1, at_column = -1;
    for (int r = 1; r < static_cast<int>(plain.size()) && at_row < 0; r++)
        if (plain[r].find("#@.") != std::string::npos) {
            at_row = r;
            at_column = static_cast<int>(plain[r].find("#@.")) + 1;
        }
    ASSERT_GE(at_row, 0);
    // 'l' starts on the character, '+' reaches the nearest: the monster, with its health word.
    EXPECT_EQ(runs.screen(room, "l")[0].substr(0, 26), "You are on an open floor [");
    EXPECT_EQ(runs.screen(room, "l+")[0], "You see a Tipsy lamplighter (unhurt) [r,q,t,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(runs.screen(room, "l++")[0].substr(0, 8), "You see ");
    // Escape puts the map back as it was (the sidebar now shows the looked-at monster's health).
    const std::vector<std::string> after = runs.screen(room, "l+\\e");
    ASSERT_EQ(after.size(), plain.size());
    for (size_t r = 1; r < plain.size(); r++)
        EXPECT_EQ(after[r].substr(std::min<size_t>(after[r].size(), 13)), plain[r].substr(std::min<size_t>(plain[r].size(), 13))) << r;
    // '*' 't' targets it and shows its health bar; '*' Escape aborts.
    std::vector<std::string> rows = runs.screen(room, "*t");
    EXPECT_EQ(rows[0], "Target Selected.");
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) { return row.find("[**********]") != std::string::npos; }),
              rows.end());
    EXPECT_EQ(runs.screen(room, "*\\e")[0], "Target Aborted.");
    // A tap on the monster in target mode targets it.
    const std::string tap = "\\{" + std::to_string(at_column + 2) + "," + std::to_string(at_row) + "}";
    EXPECT_EQ(runs.screen(room, "*" + tap)[0], "Target Selected.");
    // Without a monster the target mode opens on the free cursor; "66t" targets a grid.
    const std::string empty = "F=1,80:1:0:1\n\n#########\n#@...F..#\n#########\n";
    EXPECT_EQ(runs.screen(empty, "*")[0], "You are on an open floor [q,t,p,m,+,-,<dir>, ESC]");
    EXPECT_EQ(runs.screen(empty, "*66t")[0], "Target Selected.");
}

namespace {

TEST(Program, TheLooksRecallKeyShowsTheMonstersParagraphAndComesBack) {
    map_runs runs;
    const std::string room = "X=1,m8:awake\n\n#########\n#@..X...#\n#########\n";
    // 'l' opens on the character's own grid, '+' goes on to the mongrel.
    EXPECT_EQ(runs.screen(room, "l")[0].substr(0, 26), "You are on an open floor [");
    const std::vector<std::string> looked = runs.screen(room, "l+");
    ASSERT_EQ(looked[0], "You see a Stray mongrel (unhurt) [r,q,t,p,o,+,-,<dir>, ESC]");
    // 'r': the recall over the map, the prompt kept with its two spaces.
    const std::vector<std::string> recall = runs.screen(room, "l+r");
    EXPECT_EQ(recall[0], "You see a Stray mongrel (unhurt)  [r,q,t,p,o,+,-,<dir>, ESC]");
    EXPECT_EQ(recall[1], "A ribby dog of no particular breed that trots after anyone who smells of");
    EXPECT_EQ(recall[2], "sausage.");
    EXPECT_EQ(recall[3].substr(0, 39), "No battles to the death are recalled.  ");
    EXPECT_NE((recall[4] + recall[5]).find("Nothing is known"), std::string::npos);
    // 'r' again: the map as it was.
    EXPECT_EQ(runs.screen(room, "l+rr"), looked);
}

TEST(Program, AGhostFromABonesFileIsAnnouncedAndSpeaksItsMessageOnce) {
    map_runs runs;
    std::filesystem::create_directory(runs.library.home_file("bone"));
    write_file(runs.library.home_file("bone/bone.001"), "Osric\n1\n0\n0\n1:Beware the stair.\n");
    // A sleeping Faint echo at the end of a corridor; the character searches while it wakes.
    const std::string corridor = "G=1,m21\n\n###########\n#@.......G#\n###########\n";
    std::vector<std::string> rows = runs.screen(corridor, "099s099s099s099s^P");
    std::vector<std::string> log;
    for (const std::string& row : rows)
        if (!row.empty() && row.rfind("[Press 'p' for older", 0) != 0) log.push_back(row);
    auto count = [&](const std::string& text) {
        return std::count_if(log.begin(), log.end(), [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Osric, the Faint echo "), 1) << rows[0];
    EXPECT_EQ(count("It says: 'Beware the stair.'"), 1);
    // Without the bones file no ghost comes: the map's ghost is not placed.
    std::filesystem::remove(runs.library.home_file("bone/bone.001"));
    rows = runs.screen(corridor, "099s099s099s099s^P");
    log.clear();
    for (const std::string& row : rows)
        if (!row.empty() && row.rfind("[Press 'p' for older", 0) != 0) log.push_back(row);
    EXPECT_EQ(count("Faint echo"), 0);
    EXPECT_EQ(count("says:"), 0);
}

}  // namespace
