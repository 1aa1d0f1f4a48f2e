#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/score_bytes.h"
#include "support/temp_folder.h"
#include "support/test_library.h"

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
    EXPECT_NE(screen.find("\n" + std::string(17, ' ') + "[Choose 'New' or 'Open' from the 'File' menu]\n"),
              std::string::npos);
    for (const char* cache : {"limits.raw", "object.raw", "shop_own.raw"})
        EXPECT_TRUE(read_file(library.home_file(std::string("data/") + cache)).size() > 52) << cache;

    // Escape ends the run normally; the second start reads the caches.
    write_file(keys, "\\e");
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --size 60x24 --keys " + keys + " --dump -", out), 0);
    EXPECT_NE(read_file(out).find("[Choose 'New'"), std::string::npos);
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

    std::filesystem::remove(library.lib.path("file/news.txt"));
    EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless", out), 1);
    std::string text = read_file(out);
    EXPECT_NE(text.find("The 'lib' directory is probably missing or broken."), std::string::npos);
    EXPECT_NE(text.find("cryptward: Fatal Error."), std::string::npos);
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
    for (const auto& c : cases) {
        program_library library;
        std::string name = std::string(c.file) + ".txt";
        library.lib.write("edit/" + name, read_file(std::string(CW_TEST_DATA) + "/fuzz/" + c.kept));
        temp_folder dir;
        std::string keys = dir.file("keys.txt"), out = dir.file("out.txt");
        write_file(keys, "\\e\\e\\e\\e\\e\\e");  // past each -more-
        EXPECT_EQ(run_program(library.env() + CW_PROGRAM " --headless --keys " + keys + " --dump -", out), 1) << name;
        std::string text = read_file(out);
        EXPECT_NE(text.find("Parsing '" + std::string(c.line) + "'. -more-"), std::string::npos) << text;
        EXPECT_NE(text.find("cryptward: Error in '" + name + "' file."), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(library.home_file("data/" + std::string(c.file) + ".raw"))) << name;
        if (c.cached) {
            EXPECT_TRUE(std::filesystem::exists(library.home_file("data/" + std::string(c.cached) + ".raw")));
        }
    }
    // Refused before anything is allocated at those sizes: no run came near 256 MB.
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 256L * 1024);  // kilobytes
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
        {"--seed 7", 2, "--seed needs --headless"},
        {"--headless --level-map " + map, 2, "bad level map " + map + ": line 5: a second '@'"},
        {"--headless --level-map " + dir.file("no_map.txt"), 2, "cannot open"},
        {"--level-map " + map, 2, "--level-map needs --headless"},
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

TEST(Program, PrintsVersionAndHelp) {
    temp_folder dir;
    std::string out = dir.file("out.txt");
    EXPECT_EQ(run_program("--version", out), 0);
    EXPECT_EQ(read_file(out), "Cryptward " CRYPTWARD_VERSION "\n");
    EXPECT_EQ(run_program("--help", out), 0);
    std::string help = read_file(out);
    for (const char* part : {"--headless", "--keys FILE", "--dump FILE", "--colours", "--size", "--seed N",
                             "Exit codes:", "5  the key script ran out"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
