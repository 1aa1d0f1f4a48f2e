#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frontend/bitmaps.h"
#include "platform/instance_lock.h"
#include "support/temp_folder.h"
#include "support/test_library.h"

namespace fs = std::filesystem;

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int run(const std::string& command, const std::string& out) {
    int status = std::system((command + " >" + out + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The start-up library with the fonts, a user data folder, and runs headless and in a window on
// SDL's dummy video driver.
struct window_run {
    test_library lib;
    temp_folder home, dir;
    window_run() { fs::copy(std::string(CW_SOURCE_LIB) + "/xtra", lib.root + "xtra", fs::copy_options::recursive); }
    std::string env() const {
        return "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software CRYPTWARD_LIB=" + lib.root +
               " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM " ";
    }
    int program(const std::string& args) { return run(env() + args, dir.file("out.txt")); }
    std::string output() const { return read_text(dir.file("out.txt")); }
    // Runs the script both ways: the two dumps and exit codes.
    void both(const std::string& script, std::string* headless, std::string* window, int* headless_code,
              int* window_code) {
        dir.write("keys.txt", script);
        *headless_code = program("--headless --colours --keys " + dir.file("keys.txt") + " --dump " + dir.file("h.txt"));
        *window_code = program("--colours --keys " + dir.file("keys.txt") + " --dump " + dir.file("w.txt") +
                               " --screenshot " + dir.file("shot.bmp"));
        *headless = dir.read("h.txt");
        *window = dir.read("w.txt");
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
    fs::remove_all(r.lib.root + "bone");
    EXPECT_EQ(r.program("--headless"), 1);
    EXPECT_NE(r.output().find("Cannot find required directory:\n" + r.lib.root + "bone"), std::string::npos);
    fs::create_directories(r.lib.root + "bone");
    fs::remove_all(r.lib.root + "xtra/graf");
    EXPECT_EQ(r.program("--keys " + r.dir.file("keys.txt")), 1);
    EXPECT_NE(r.output().find("Cannot find required directory:\n" + r.lib.root + "xtra/graf"), std::string::npos);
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

}  // namespace
