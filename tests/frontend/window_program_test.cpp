#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/colour.h"
#include "frontend/bitmaps.h"
#include "platform/instance_lock.h"
#include "support/temp_folder.h"
#include "support/test_library.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& command, const std::string& out) {
    int status = std::system((command + " >" + out + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A library (by default the start-up fixture with the fonts), a user data folder, and runs
// headless and in a window on SDL's dummy video driver.
struct window_run {
    test_library lib;
    temp_folder home, dir;
    window_run() : lib() { fs::copy(std::string(CW_SOURCE_LIB) + "/xtra", lib.root + "xtra", fs::copy_options::recursive); }
    explicit window_run(const std::string& source) : lib(source) {}
    std::string env() const {
        return "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software CRYPTWARD_LIB=" + lib.root +
               " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM " ";
    }
    int program(const std::string& args) { return run(env() + args, dir.file("out.txt")); }
    std::string output() const { return dir.read("out.txt"); }
    // One script run headless, then in the window (with a screenshot): the dumps with colours,
    // exit codes, outputs and, when a savefile is named, the file each run left (none before).
    struct runs {
        std::string headless, window, headless_output, window_output, headless_save, window_save;
        int headless_code = -1, window_code = -1;
    };
    runs both_ways(const std::string& script, const char* savefile = nullptr, const std::string& more_args = "") {
        runs out;
        dir.write("keys.txt", script);
        auto one = [&](const std::string& args, const char* dump, std::string* cells, std::string* text,
                       std::string* save) {
            if (savefile) fs::remove(home.file(savefile));
            fs::remove(dir.file(dump));
            int code = program(args + "--colours --keys " + dir.file("keys.txt") + " --dump " + dir.file(dump) + " " +
                               more_args);
            *cells = dir.read(dump);
            *text = output();
            if (savefile) *save = home.read(savefile);
            return code;
        };
        out.headless_code = one("--headless ", "h.txt", &out.headless, &out.headless_output, &out.headless_save);
        out.window_code = one("--screenshot " + dir.file("shot.bmp") + " ", "w.txt", &out.window, &out.window_output,
                              &out.window_save);
        return out;
    }
    void both(const std::string& script, std::string* headless, std::string* window, int* headless_code,
              int* window_code) {
        runs r = both_ways(script);
        *headless = r.headless;
        *window = r.window;
        *headless_code = r.headless_code;
        *window_code = r.window_code;
    }
};

// SDL needs no display with the dummy driver; where even that cannot start, skip.
bool window_available(window_run& r) {
    r.dir.write("keys.txt", "\\e");
    int code = r.program("--keys " + r.dir.file("keys.txt"));
    return code == 0 || r.output().find("Failed to create CryptWard window") == std::string::npos;
}

TEST(WindowProgram, ScriptsGiveTheSameCellsHeadlessAndInTheWindow) {
    window_run r;
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start: " << r.output();
    r.home.write("HERO.zq", "");
    for (const char* script : {"Hello\\{10,5}", "\\<scores>\\r", "\\<open>", "\\<open>\\e\\<open:HERO.zq>\\e",
                               "\\<new>x\\[F1]\\[shift-Up]^A\\{3,24}\\e"}) {
        std::string headless, window;
        int hc = 0, wc = 0;
        r.both(script, &headless, &window, &hc, &wc);
        EXPECT_EQ(hc, wc) << script;
        EXPECT_FALSE(headless.empty()) << script;
        EXPECT_EQ(headless, window) << script;
        // An empty savefile: the reader says why it is refused, and after a key the game stops.
        if (std::string(script).find("HERO") != std::string::npos) {
            EXPECT_EQ(headless.substr(0, 66), "Error (Cannot parse savefile) reading an Cryptward 0.0.0 savefile.") << headless;
            EXPECT_EQ(hc, 1);
        }
    }
    // The screenshot shows each cell's glyph in its colour on black, and the menu strip below.
    std::string headless, window;
    int hc = 0, wc = 0;
    r.both("", &headless, &window, &hc, &wc);
    loaded_bitmap shot, font;
    ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
    EXPECT_EQ(shot.width, 80 * 10);
    EXPECT_EQ(shot.height, 25 * 20);
    ASSERT_TRUE(read_bitmap_file((std::string(CW_SOURCE_LIB) + "/xtra/graf/font_10x20.bmp").c_str(), &font));
    // Row 23 from column 17 holds the File-menu line in white.
    const std::string line = "[Choose 'New' or 'Open' from the 'File' menu]";
    for (size_t i = 0; i < line.size(); i++) {
        int code = static_cast<unsigned char>(line[i]);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 10; x++) {
                bool ink = (font.pixels[static_cast<size_t>(y) * font.width + (code - 31) * 10 + x] & 0xFFFFFF) == 0;
                uint32_t got = shot.pixels[static_cast<size_t>(23 * 20 + y) * shot.width + (17 + i) * 10 + x];
                ASSERT_EQ(got, ink ? 0xFFFFFFFFu : 0xFF000000u) << line[i] << " " << x << "," << y;
            }
    }
    EXPECT_NE(shot.pixels[static_cast<size_t>(24 * 20 + 1) * shot.width + 1], 0xFF000000u);  // the strip
}

TEST(WindowProgram, ExitEndsTheRunAndTheSettingsRoundTrip) {
    window_run r;
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start";
    r.home.write("settings.ini", "[Cryptward]\nGamma=150\n[Term-0]\nFont=8X13.FON\nSmallScreen=0\n");
    r.dir.write("keys.txt", "\\<exit>more keys");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt") + " --screenshot " + r.dir.file("shot.bmp")), 0);
    loaded_bitmap shot;
    ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
    EXPECT_EQ(shot.width, 80 * 8);
    std::string settings = r.home.read("settings.ini");
    for (const char* line : {"Gamma=150\n", "Font=8X13.FON\n", "TileWid=8\n", "TileHgt=13\n", "Graphics=0\n"})
        EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 0);
}

TEST(WindowProgram, MissingFoldersSavefilesAndTokensEndWithTheirTexts) {
    window_run r;
    r.dir.write("keys.txt", "\\<frobnicate>");
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 3);
    EXPECT_NE(r.output().find("unknown menu command"), std::string::npos);
    EXPECT_EQ(r.program("--headless NOSUCH.zq"), 1);
    EXPECT_NE(r.output().find("Cannot find required file:\n" + r.home.path() + "/NOSUCH.zq"), std::string::npos);
    r.dir.write("keys.txt", "\\<open:NOSUCH.zq>");
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 1);
    EXPECT_NE(r.output().find("Cannot find required file:\n" + r.home.path() + "/NOSUCH.zq"), std::string::npos);
    // From here on no run gets far enough to write the settings back.
    const std::string settings = "[Term-0]\nFont=8X13.FON\n";
    r.home.write("settings.ini", settings);
    fs::remove_all(r.lib.root + "bone");
    EXPECT_EQ(r.program("--headless"), 1);
    EXPECT_NE(r.output().find("Cannot find required directory:\n" + r.lib.root + "bone"), std::string::npos);
    fs::create_directories(r.lib.root + "bone");
    fs::remove_all(r.lib.root + "xtra/graf");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt")), 1);
    EXPECT_NE(r.output().find("Cannot find required directory:\n" + r.lib.root + "xtra/graf"), std::string::npos);

    // A window SDL cannot make: the reason, and a fatal end.
    fs::copy(std::string(CW_SOURCE_LIB) + "/xtra/graf", r.lib.root + "xtra/graf", fs::copy_options::recursive);
    std::string command = r.env();
    command.replace(command.find("=dummy"), 6, "=no_such_driver");
    EXPECT_EQ(run(command + "--keys " + r.dir.file("keys.txt"), r.dir.file("out.txt")), 1);
    EXPECT_EQ(r.output(), "cryptward: Failed to create CryptWard window: no_such_driver not available\n");
    EXPECT_EQ(r.home.read("settings.ini"), settings);
}

TEST(WindowProgram, AReadOnlyLibraryStartsWithoutWarningsAndOneCopyRunsPerFolder) {
    window_run r;
    r.lib.write("apex/scores.raw", "");
    for (const auto& entry : fs::recursive_directory_iterator(r.lib.root))
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    r.dir.write("keys.txt", "\\e");
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 0);
    EXPECT_EQ(r.output(), "");
    EXPECT_TRUE(fs::exists(r.home.path() + "/data/object.raw"));
    // The window starts as quietly, reading those caches.
    if (window_available(r)) {
        EXPECT_EQ(r.output(), "");
    }
    size_t in_data = 0;
    for (const auto& entry : fs::directory_iterator(r.lib.root + "data")) in_data += entry.path().extension() == ".raw";
    EXPECT_EQ(in_data, 0u);
    for (const auto& entry : fs::recursive_directory_iterator(r.lib.root))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);

    // While one copy holds the folder (here the test itself), a second says so and exits 0.
    bool elsewhere = true;
    ASSERT_TRUE(platform_lock_instance(r.home.path().c_str(), &elsewhere));
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 0);
    EXPECT_EQ(r.output(), "Cryptward is already running.\n");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt")), 0);
    EXPECT_EQ(r.output(), "Cryptward is already running.\n");
    platform_unlock_instance();
}

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq"

uint32_t pixel_of(const colour_entry& c) {
    return 0xFF000000u | static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
}

uint32_t colour_of_letter(char letter) {
    const char* at = std::strchr(colour_letters, letter);
    return at && *at ? pixel_of(colour_table[at - colour_letters]) : 0;
}

constexpr int no_cursor = -1, cursor_anywhere = -2;

// The screenshot shows every cell of a dump with colours as its glyph of the 10x20 font in its
// colour on black (pictures, '*', aside); the cursor's cell is framed by a box in colour 11, and
// no other cell is. With cursor_anywhere the box may frame any one cell (the first found).
::testing::AssertionResult shot_shows_cells(const std::string& shot_path, const std::string& dump, int cursor_column,
                                            int cursor_row) {
    loaded_bitmap shot, font;
    if (!read_bitmap_file(shot_path.c_str(), &shot)) return ::testing::AssertionFailure() << "no screenshot";
    if (!read_bitmap_file(CW_SOURCE_LIB "/xtra/graf/font_10x20.bmp", &font))
        return ::testing::AssertionFailure() << "no font";
    std::istringstream in(dump);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() != 48) return ::testing::AssertionFailure() << lines.size() << " dump lines";
    const uint32_t black = 0xFF000000u, box = pixel_of(colour_table[11]);
    auto at = [&](int column, int row, int x, int y) {
        return shot.pixels[static_cast<size_t>(row * 20 + y) * shot.width + column * 10 + x];
    };
    for (int row = 0; row < 24 && cursor_column == cursor_anywhere; row++)
        for (int column = 0; column < 80; column++)
            if (at(column, row, 0, 0) == box && at(column, row, 9, 19) == box) {
                cursor_column = column;
                cursor_row = row;
                break;
            }
    for (int row = 0; row < 24; row++) {
        const std::string& text = lines[static_cast<size_t>(2 * row)];
        const std::string& colours = lines[static_cast<size_t>(2 * row + 1)];
        for (int column = 0; column < 80; column++) {
            size_t i = static_cast<size_t>(column);
            unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
            if (c == '*') continue;
            uint32_t ink = i < colours.size() ? colour_of_letter(colours[i]) : black;
            bool cursor = column == cursor_column && row == cursor_row;
            for (int y = 0; y < 20; y++)
                for (int x = 0; x < 10; x++) {
                    bool edge = cursor && (x == 0 || y == 0 || x == 9 || y == 19);
                    bool inked = c > ' ' && (font.pixels[static_cast<size_t>(y) * font.width + (c - 31) * 10 + x] &
                                             0xFFFFFF) == 0;
                    uint32_t want = edge ? box : inked ? ink : black;
                    uint32_t got = at(column, row, x, y);
                    if (got != want)
                        return ::testing::AssertionFailure() << "cell " << column << "," << row << " '" << c
                                                             << "' pixel " << x << "," << y << " is " << std::hex
                                                             << got << ", not " << want;
                }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(WindowProgram, BirthPlaySaveAndOpenGiveTheSameCellsBothWaysAndTheShotShowsThem) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start: " << r.output();
    const int name_prompt_end = sizeof "Enter a name for your character (* for a random name): " - 1;
    struct {
        const char* script;
        int cursor_column, cursor_row;
    } steps[] = {
        {"", no_cursor, 0},                                   // start-up
        {"\\<new>", cursor_anywhere, 0},                      // the first birth menu
        {"\\<new>a\\[shift-Down]\\e2*", cursor_anywhere, 0},  // menus walked and stepped back
        {"\\<new>aaaaa\\r", name_prompt_end, 0},              // the name prompt
        {NEW_GAME "6666222", no_cursor, 0},                   // the town after a few steps
    };
    for (const auto& step : steps) {
        window_run::runs got = r.both_ways(step.script);
        EXPECT_EQ(got.headless_code, 5) << step.script;
        EXPECT_EQ(got.window_code, got.headless_code) << step.script;
        EXPECT_EQ(got.window, got.headless) << step.script;
        EXPECT_EQ(got.window_output, got.headless_output) << step.script;
        EXPECT_TRUE(shot_shows_cells(r.dir.file("shot.bmp"), got.window, step.cursor_column, step.cursor_row))
            << step.script;
    }

    // A save made in the window is the file the headless run makes, and each opens the same.
    window_run::runs saved = r.both_ways(NEW_GAME "6666222\\<save>", "PLAYER.zq");
    EXPECT_EQ(saved.window, saved.headless);
    EXPECT_EQ(saved.headless.substr(0, saved.headless.find('\n')), "Saving game... done.");
    ASSERT_FALSE(saved.headless_save.empty());
    EXPECT_EQ(saved.window_save, saved.headless_save);
    window_run::runs opened = r.both_ways("\\<open:PLAYER.zq>");
    EXPECT_EQ(opened.window_code, opened.headless_code);
    EXPECT_EQ(opened.window, opened.headless);
    // Below the message line (its text and colours) the opened game is the saved one.
    auto below_messages = [](const std::string& dump) { return dump.substr(dump.find('\n', dump.find('\n') + 1)); };
    EXPECT_EQ(below_messages(opened.window), below_messages(saved.window));
    EXPECT_TRUE(shot_shows_cells(r.dir.file("shot.bmp"), opened.window, no_cursor, 0));
    // Chosen from the Open list, or named on the command line, it is the same game.
    window_run::runs listed = r.both_ways("\\<open>a");
    EXPECT_EQ(listed.headless, opened.headless);
    EXPECT_EQ(listed.window, opened.window);
    window_run::runs named = r.both_ways("", nullptr, "PLAYER.zq");
    EXPECT_EQ(named.headless, opened.headless);
    EXPECT_EQ(named.window, opened.window);
}

// A seed gives the window the game it gives a headless run: the same birth rolls and level.
TEST(WindowProgram, ASeedGivesTheWindowTheHeadlessGame) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start: " << r.output();
    for (const char* seed : {"7", "11"}) {
        window_run::runs got = r.both_ways(NEW_GAME "66>2", nullptr, std::string("--seed ") + seed);
        EXPECT_EQ(got.headless_code, 5) << seed;
        EXPECT_EQ(got.window_code, 5) << got.window_output;
        EXPECT_EQ(got.window, got.headless) << seed;
    }
    EXPECT_NE(r.both_ways(NEW_GAME "66>2", nullptr, "--seed 7").window,
              r.both_ways(NEW_GAME "66>2", nullptr, "--seed 11").window)
        << "another seed, another game";
}

TEST(WindowProgram, SaveExitAndClosingInPlayWaitForTheCommandPrompt) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start: " << r.output();
    const std::string refusal = "cryptward: You may not do that right now.\n";
    struct {
        const char* script;
        int code;
        std::string output;  // what the run says besides its dump
        bool saved;
    } cases[] = {
        // At the suicide question all three are refused, and the game goes on.
        {NEW_GAME "Q\\<save>\\<exit>\\<close>n", 5, refusal + refusal + refusal, false},
        // At the command prompt each saves; Exit and closing then end the run.
        {NEW_GAME "Q\\<save>n\\<save>", 5, refusal, true},
        {NEW_GAME "\\<exit>", 0, "", true},
        {NEW_GAME "\\<close>", 0, "", true},
        // Before play (the File-menu line, or birth) closing ends the run with nothing saved.
        {"\\<close>", 0, "", false},
        {"\\<new>aa\\<close>", 0, "", false},
        {NEW_GAME "\\<new>", 5, "cryptward: You can't start a new game while you're still playing!\n", false},
    };
    for (const auto& c : cases) {
        window_run::runs got = r.both_ways(c.script, "PLAYER.zq");
        EXPECT_EQ(got.headless_code, c.code) << c.script;
        EXPECT_EQ(got.window_code, c.code) << c.script;
        EXPECT_EQ(got.headless_output, c.output) << c.script;
        EXPECT_EQ(got.window_output, c.output) << c.script;
        EXPECT_EQ(got.window, got.headless) << c.script;
        EXPECT_EQ(!got.headless_save.empty(), c.saved) << c.script;
        EXPECT_EQ(got.window_save, got.headless_save) << c.script;
        if (c.saved) {
            EXPECT_EQ(got.window.substr(0, 20), "Saving game... done.") << c.script;
        }
    }
}

TEST(WindowProgram, EveryWrittenSettingRoundTripsAndAHeadlessRunKeepsTheTileSet) {
    window_run r;
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start";
    const std::string settings =
        "[Cryptward]\nGraphics=2\nTrptile=1\nDbltile=0\nBigtile=1\nGamma=150\nOwn=kept\n\n"
        "[Term-0]\nVisible=1\nFont=6X13.FON\n16Colors=0\nTitleBar=1\nMacroBar=0\nSmallScreen=1\nBizarre=0\n"
        "TileWid=6\nTileHgt=13\n";
    r.home.write("settings.ini", settings);
    r.dir.write("keys.txt", "\\<exit>");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt") + " --screenshot " + r.dir.file("shot.bmp")), 0);
    loaded_bitmap shot;
    ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
    EXPECT_EQ(shot.width, 80 * 6);
    EXPECT_EQ(shot.height, 25 * 13);
    EXPECT_EQ(r.home.read("settings.ini"), settings);
    EXPECT_EQ(r.program("--headless --keys " + r.dir.file("keys.txt")), 0);
    EXPECT_EQ(r.home.read("settings.ini"), settings);
}

// The Options items and the bar's buttons, posted in the window as clicks, give the headless
// run's cells; the window's size and settings.ini follow the choices.
TEST(WindowProgram, OptionsAndTheCommandBarGiveTheHeadlessCellsAndKeepTheirSettings) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start";
    const struct {
        const char* script;
        int width, height;  // of the screenshot
        std::vector<std::string> settings;
        const char* message;  // the first row of the dump
        const char* output = "";
    } cases[] = {
        // The bar under the cells: number mode, then button 3 is key 130.
        {NEW_GAME "\\<menu:50000>\\<menu:50003>", 800, 500 + 26, {"MacroBar=1\n"}, "Type '?' for help."},
        // The fourth font size, 8X13, in name order.
        {NEW_GAME "\\<menu:40140>", 640, 312 + 19 + 13, {"TileWid=8\n", "TileHgt=13\n"}, ""},
        {NEW_GAME "\\<menu:40184>", 800, 500, {"MacroBar=0\n", "TileWid=10\n"}, ""},
        // Before a game the bar's item is refused.
        {"\\<menu:40184>", 800, 500, {"MacroBar=1\n"}, "", "cryptward: You may not do that right now.\n"},
    };
    const std::string fresh = "[Term-0]\nFont=10X20.FON\n";
    for (const auto& c : cases) {
        // Each run starts from the same settings (a headless run writes its choices back too).
        r.dir.write("keys.txt", c.script);
        const std::string keys = " --colours --keys " + r.dir.file("keys.txt") + " --dump " + r.dir.file("d.txt");
        r.home.write("settings.ini", fresh);
        const int headless_code = r.program("--headless" + keys);
        const std::string headless = r.dir.read("d.txt"), headless_output = r.output();
        r.home.write("settings.ini", fresh);
        EXPECT_EQ(r.program("--screenshot " + r.dir.file("shot.bmp") + keys), headless_code) << c.script;
        EXPECT_EQ(r.dir.read("d.txt"), headless) << c.script;
        EXPECT_EQ(r.output(), headless_output) << c.script;
        EXPECT_EQ(headless_output, c.output) << c.script;
        EXPECT_EQ(headless.substr(0, std::strlen(c.message)), c.message) << c.script;
        loaded_bitmap shot;
        ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
        EXPECT_EQ(shot.width, c.width) << c.script;
        EXPECT_EQ(shot.height, c.height) << c.script;
        const std::string settings = r.home.read("settings.ini");
        for (const std::string& line : c.settings) EXPECT_NE(settings.find(line), std::string::npos) << c.script << settings;
    }
    // The title bar off is full screen, kept for the next start.
    r.home.write("settings.ini", "[Term-0]\nFont=10X20.FON\n");
    r.dir.write("keys.txt", "\\<menu:40112>\\<exit>");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt")), 0) << r.output();
    EXPECT_NE(r.home.read("settings.ini").find("TitleBar=0\n"), std::string::npos);
}

// The cell of the '@' in a headless dump with colours, which the window's dump must show as a
// picture; false when there is none.
::testing::AssertionResult find_player_cell(const std::string& headless, const std::string& window, int* column,
                                            int* row) {
    size_t at = headless.find('@');
    if (at == std::string::npos) return ::testing::AssertionFailure() << "no '@' in\n" << headless;
    if (at >= window.size() || window[at] != '*') return ::testing::AssertionFailure() << "no picture at the '@'";
    size_t line_start = headless.rfind('\n', at) + 1;
    *column = static_cast<int>(at - line_start);
    *row = static_cast<int>(std::count(headless.begin(), headless.begin() + static_cast<long>(line_start), '\n')) / 2;
    return ::testing::AssertionSuccess();
}

// The library with an 8x8 tile sheet of three tiles (black, red, green) and a graf.prf that
// draws the player as the green tile.
void add_tiles(window_run& r) {
    std::vector<uint32_t> sheet;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 24; x++) sheet.push_back(x < 8 ? 0xFF000000u : x < 16 ? 0xFFFF0000u : 0xFF00FF00u);
    ASSERT_TRUE(write_bitmap_file((r.lib.root + "xtra/graf/8X8.BMP").c_str(), sheet.data(), 24, 8, 24));
    r.lib.write("pref/graf.prf", "R:0:0x80:0x82\n");
}

TEST(WindowProgram, ATileSetFromTheSettingsDrawsTheMapOrFallsBackToText) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start";
    // A set whose bitmap is missing, cut short or not whole tiles is refused with two warnings;
    // the game plays in text.
    const std::string graf = r.lib.root + "xtra/graf/";
    std::vector<uint32_t> odd(40 * 32, 0xFF808080u);
    const struct {
        int mode;
        const char* file;
        void (*spoil)(const std::string& path, const std::vector<uint32_t>& pixels);
    } cases[] = {
        {1, "8X8.BMP", [](const std::string& path, const std::vector<uint32_t>&) { fs::remove(path); }},
        {2, "16X16.BMP",
         [](const std::string& path, const std::vector<uint32_t>&) { fs::resize_file(path, fs::file_size(path) / 2); }},
        {3, "32x32.bmp",
         [](const std::string& path, const std::vector<uint32_t>& pixels) {
             ASSERT_TRUE(write_bitmap_file(path.c_str(), pixels.data(), 40, 32, 40));
         }},
    };
    window_run::runs text;
    for (const auto& c : cases) {
        std::string kept = graf + "kept.bmp";
        fs::copy_file(graf + c.file, kept, fs::copy_options::overwrite_existing);
        c.spoil(graf + c.file, odd);
        r.home.write("settings.ini", "[Cryptward]\nGraphics=" + std::to_string(c.mode) + "\n");
        text = r.both_ways(NEW_GAME);
        fs::rename(kept, graf + c.file);
        EXPECT_EQ(text.window, text.headless) << c.file;
        EXPECT_EQ(text.headless_output, "");
        EXPECT_EQ(text.window_output, std::string("cryptward: Cannot read bitmap file '") + c.file +
                                          "'\ncryptward: Cannot initialize graphics!\n");
        EXPECT_NE(r.home.read("settings.ini").find("Graphics=0\n"), std::string::npos) << c.file;
    }

    // With it the map draws the player as its tile; the headless run stays in text.
    add_tiles(r);
    r.home.write("settings.ini", "[Cryptward]\nGraphics=1\n");
    window_run::runs tiles = r.both_ways(NEW_GAME);
    EXPECT_EQ(tiles.window_output, "");
    EXPECT_NE(r.home.read("settings.ini").find("Graphics=1\n"), std::string::npos);
    EXPECT_EQ(tiles.headless, text.headless);
    int column = 0, row = 0;
    ASSERT_TRUE(find_player_cell(tiles.headless, tiles.window, &column, &row));
    loaded_bitmap shot;
    ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 10; x++)
            ASSERT_EQ(shot.pixels[static_cast<size_t>(row * 20 + y) * shot.width + column * 10 + x], 0xFF00FF00u)
                << x << "," << y;
}

}  // namespace

namespace {

// The tiles lib/pref/graf.prf names for one keyword: "F1", "K12", "R14" and "class NAME" (the
// player) give the tile's row and column.
std::map<std::string, std::pair<int, int>> read_graf_section(const std::string& text, const std::string& keyword) {
    std::map<std::string, std::pair<int, int>> tiles;
    std::istringstream lines(text);
    std::string line, key_prefix;
    bool inside = false;
    const std::string section = "?:[EQU $GRAF " + keyword + "]";
    const std::string player = "?:[AND [EQU $GRAF " + keyword + "] [EQU $CLASS ";
    while (std::getline(lines, line)) {
        if (line == section) {
            inside = true;
        } else if (line.rfind(player, 0) == 0) {
            key_prefix = "class " + line.substr(player.size(), line.size() - player.size() - 2);
        } else if (line == "?:1") {
            inside = false;
        } else if (inside && line.size() > 2 && line[1] == ':') {
            unsigned index = 0, attr = 0, ch = 0;
            if (std::sscanf(line.c_str() + 2, "%u:%x:%x", &index, &attr, &ch) != 3) continue;
            std::string key = key_prefix.empty() ? line.substr(0, 1) + std::to_string(index) : key_prefix;
            tiles[key] = {static_cast<int>(attr & 0x7F), static_cast<int>(ch & 0x7F)};
            key_prefix.clear();
        }
    }
    return tiles;
}

// The index of the object kind of a tval and sval in the library's object.txt.
int kind_index(int tval, int sval) {
    std::ifstream file(std::string(CW_SOURCE_LIB) + "/edit/object.txt");
    std::string line;
    int index = -1;
    const std::string wanted = "I:" + std::to_string(tval) + ":" + std::to_string(sval) + ":";
    while (std::getline(file, line)) {
        if (line.rfind("N:", 0) == 0) index = std::atoi(line.c_str() + 2);
        if (line.rfind(wanted, 0) == 0) return index;
    }
    return -1;
}

// One of the library's tile sets, and what a cell shows of it as the window stretches tiles.
struct tile_set {
    loaded_bitmap tiles, mask;
    int side = 0;
    tile_set(const char* file, const char* mask_file, int tile_side) : side(tile_side) {
        std::string graf = std::string(CW_SOURCE_LIB) + "/xtra/graf/";
        EXPECT_TRUE(read_bitmap_file((graf + file).c_str(), &tiles)) << file;
        if (mask_file) {
            EXPECT_TRUE(read_bitmap_file((graf + mask_file).c_str(), &mask)) << mask_file;
        }
    }
    uint32_t at(const loaded_bitmap& b, std::pair<int, int> tile, int x, int y, int width, int height) const {
        int sx = tile.second * side + x * side / width, sy = tile.first * side + y * side / height;
        return b.pixels[static_cast<size_t>(sy) * b.width + sx];
    }
    // The pixel of a cell of width x height showing the figure over the terrain.
    uint32_t cell(std::pair<int, int> terrain, std::pair<int, int> figure, int x, int y, int width, int height) const {
        if (mask.pixels.empty()) return at(tiles, figure, x, y, width, height);
        uint32_t p = at(tiles, terrain, x, y, width, height);
        if (figure == terrain) return p;
        return (p & (at(mask, figure, x, y, width, height) | 0xFF000000u)) | at(tiles, figure, x, y, width, height);
    }
    // The pixels of the figure alone: those its mask covers.
    bool figure_shows(std::pair<int, int> figure, const loaded_bitmap& shot, int left, int top, int width, int height,
                      int* covered) const {
        *covered = 0;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                if ((at(mask, figure, x, y, width, height) & 0xFFFFFF) != 0) continue;
                ++*covered;
                if (shot.pixels[static_cast<size_t>(top + y) * shot.width + left + x] !=
                    at(tiles, figure, x, y, width, height))
                    return false;
            }
        return true;
    }
};

// The screenshot's cell at a pixel rectangle against what the tile set draws there.
::testing::AssertionResult cell_matches(const loaded_bitmap& shot, const tile_set& set, int left, int top, int width,
                                        int height, std::pair<int, int> terrain, std::pair<int, int> figure) {
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t want = set.cell(terrain, figure, x, y, width, height);
            uint32_t got = shot.pixels[static_cast<size_t>(top + y) * shot.width + left + x];
            if (got != want)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << got
                                                     << " not " << want;
        }
    return ::testing::AssertionSuccess();
}

std::pair<int, int> shifted(std::pair<int, int> tile, int columns) { return {tile.first, tile.second + columns}; }

TEST(WindowProgram, TheLibrarysTileSetsDrawTownAndDungeonWithTheirShades) {
    window_run r(CW_SOURCE_LIB);
    if (!window_available(r)) GTEST_SKIP() << "SDL cannot start";
    std::ifstream prf(std::string(CW_SOURCE_LIB) + "/pref/graf.prf");
    std::stringstream graf_text;
    graf_text << prf.rdbuf();

    // The town in 16x16 tiles: the player's cell shows the player's tile under its mask, and
    // the headless run gives the cells it gives in text.
    r.home.write("settings.ini", "[Cryptward]\nGraphics=0\n");
    window_run::runs text = r.both_ways(NEW_GAME);
    r.home.write("settings.ini", "[Cryptward]\nGraphics=2\n");
    window_run::runs town = r.both_ways(NEW_GAME);
    EXPECT_EQ(town.window_output, "");
    EXPECT_EQ(town.headless, text.headless);
    EXPECT_NE(town.window, text.window);
    int column = 0, row = 0;
    ASSERT_TRUE(find_player_cell(text.headless, town.window, &column, &row));
    {
        tile_set set("16X16.BMP", "mask.bmp", 16);
        auto tiles = read_graf_section(graf_text.str(), "new");
        loaded_bitmap shot;
        ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
        int covered = 0;
        EXPECT_TRUE(set.figure_shows(tiles.at("class Sellsword"), shot, column * 10, row * 20, 10, 20, &covered));
        EXPECT_GT(covered, 40);
    }

    // A dungeon level drawn in a map: the player at row 2, column 3 after walking into the dark
    // and back, a torch below him, a mould further on; the dark grid beside him is torch-lit, the
    // two beyond it remembered dark.
    r.dir.write("map.txt", "k=1,39:0:300:1\nm=1,m14\nd=1:dark\n\n#########\n#@.ddddd#\n#.k...m.#\n#########\n");
    const std::string walk = NEW_GAME "\\e66644";
    const std::string level = "--level-map " + r.dir.file("map.txt");
    r.home.write("settings.ini", "[Cryptward]\nGraphics=0\n");
    window_run::runs plain = r.both_ways(walk, nullptr, level);
    ASSERT_EQ(plain.headless_code, 5) << plain.headless_output;
    std::vector<std::string> rows;
    std::istringstream dump(plain.headless);
    for (std::string line; std::getline(dump, line);) rows.push_back(line);
    ASSERT_GT(rows.size(), 6u);
    EXPECT_EQ(rows[6].substr(13), " #.@...") << "row 2 of the level, two dark grids unknown";
    EXPECT_EQ(rows[7].substr(13), "dwwwyDD") << "torch-lit, then remembered dark";
    r.home.write("settings.ini", "[Cryptward]\nGraphics=0\nBigtile=1\n");
    window_run::runs plain_big = r.both_ways(walk, nullptr, level);

    const int torch = kind_index(39, 0);
    ASSERT_GT(torch, 0);
    const struct {
        int mode;
        bool big;
        const char* file;
        const char* mask;
        int side;
        const char* keyword;
        int lit;  // where the torch-lit tile lies from the plain one
    } sets[] = {
        {2, false, "16X16.BMP", "mask.bmp", 16, "new", 2},
        {3, false, "32x32.bmp", "mask32.bmp", 32, "tessellis", -1},
        {2, true, "16X16.BMP", "mask.bmp", 16, "new", 2},
        {1, false, "8X8.BMP", nullptr, 8, "old", 0},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(std::string(s.file) + (s.big ? " big" : ""));
        r.home.write("settings.ini", "[Cryptward]\nGraphics=" + std::to_string(s.mode) + "\nBigtile=" +
                                         (s.big ? "1" : "0") + "\n");
        window_run::runs got = r.both_ways(walk, nullptr, level);
        EXPECT_EQ(got.window_output, "");
        EXPECT_EQ(got.headless, s.big ? plain_big.headless : plain.headless) << "headless plays in text";
        tile_set set(s.file, s.mask, s.side);
        auto tiles = read_graf_section(graf_text.str(), s.keyword);
        loaded_bitmap shot;
        ASSERT_TRUE(read_bitmap_file(r.dir.file("shot.bmp").c_str(), &shot));
        const int scale = s.big ? 2 : 1, width = 10 * scale, height = 20;
        auto cell = [&](int grid_row, int grid_column, std::pair<int, int> terrain, std::pair<int, int> figure) {
            return cell_matches(shot, set, (13 + grid_column * scale) * 10, (grid_row + 1) * height, width, height,
                                terrain, figure);
        };
        const auto floor = tiles.at("F1");
        // The 8x8 set is not shaded: every floor is the plain tile.
        const int dark = s.mode == 1 ? 0 : 1;
        EXPECT_TRUE(cell(2, 3, floor, tiles.at("class Sellsword"))) << "the player";
        EXPECT_TRUE(cell(3, 3, floor, tiles.at("K" + std::to_string(torch)))) << "the torch";
        EXPECT_TRUE(cell(3, 7, floor, tiles.at("R14"))) << "the mould";
        EXPECT_TRUE(cell(2, 4, shifted(floor, s.lit), shifted(floor, s.lit))) << "the torch-lit floor";
        EXPECT_TRUE(cell(2, 5, shifted(floor, dark), shifted(floor, dark))) << "a remembered dark floor";
        EXPECT_TRUE(cell(2, 6, shifted(floor, dark), shifted(floor, dark))) << "a remembered dark floor";
        EXPECT_TRUE(cell(2, 1, tiles.at("F56"), tiles.at("F56"))) << "granite";
    }
}

}  // namespace
