/*
 * Feeds settings text through the parser and checks the global front-end variables it ends up in.
 * Text first becomes entries in front_end_settings, and a second step carries those into variables
 * such as graphics_mode and main_term_window. Saving goes back from the variables to the file. As
 * these globals are shared by the whole test program, the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/front_end.h"
#include "frontend/settings.h"
#include "frontend/window_term.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "support/temp_folder.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        reset_front_end_state();
        main_term_window = term_window{};
        main_term_window.visible = 1;
        front_end_settings = {};
    }
    // The globals outlive the fixture, so values loaded here would otherwise reach whichever test
    // runs next in the same process.
    void TearDown() override {
        front_end_settings = {};
        small_screen_flag = 0;
        graphics_mode = big_tile_flag = double_tile_flag = triple_tile_flag = 0;
        gamma_setting = 0;
    }
    // Parsing only fills front_end_settings; the second call reads it from there into the globals,
    // so the order matters.
    void load(const std::string& text) {
        parse_settings(text.data(), text.size(), &front_end_settings);
        load_front_end_settings();
    }
};

TEST_F(Settings, NoFileGivesTheDefaults) {
    load("");
    EXPECT_EQ(graphics_mode, 0);
    EXPECT_EQ(triple_tile_flag + double_tile_flag + big_tile_flag, 0);
    EXPECT_EQ(gamma_setting, 0);
    EXPECT_STREQ(main_term_window.font_file, "10X20.FON");
    EXPECT_EQ(main_term_window.cell_width, 10);
    EXPECT_EQ(main_term_window.cell_height, 20);
    EXPECT_EQ(front_end_state.title_bar_shown, 1);
    EXPECT_EQ(front_end_state.command_bar_shown, 1);
    EXPECT_EQ(small_screen_flag, 0);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 0);
}

TEST_F(Settings, ValuesAreReadIgnoringCaseAndClampedToTheirRanges) {
    load("[cryptward]\ngraphics = 9\nTRPTILE=5\nGamma=-3\n"
         "[Term-0]\nFont=c:/fonts/6x13.fon\nTileWid=2\nTileHgt=999\nSmallScreen=7\nTitleBar=0\n");
    // 9 is cut to the top mode 3, and 5 to 1 for a flag; below, a width of 2 is raised to 4 and a
    // height of 999 cut to 64.
    EXPECT_EQ(graphics_mode, 3);
    EXPECT_EQ(triple_tile_flag, 1);
    EXPECT_EQ(gamma_setting, 0);  // a negative number reads as 0
    EXPECT_STREQ(main_term_window.font_file, "6X13.FON");
    EXPECT_EQ(main_term_window.cell_width, 4);
    EXPECT_EQ(main_term_window.cell_height, 64);
    EXPECT_EQ(small_screen_flag, 1);
    EXPECT_EQ(front_end_state.title_bar_shown, 0);

    // Without TileWid and TileHgt the size written in the font's name counts.
    load("[Term-0]\nFont=5X8.FON\n");
    // The first load's TileWid=2 would give 4, so a 5 here also shows that parsing drops the
    // earlier entries.
    EXPECT_EQ(main_term_window.cell_width, 5);
    EXPECT_EQ(main_term_window.cell_height, 8);
}

TEST_F(Settings, BrokenLinesAreIgnored) {
    load("Graphics=2\n"               // before any section
         "[Cryptward\nGraphics=2\n"   // a broken header takes its lines out
         "[Cryptward]\n=1\nDbltile\nBigtile=x1\n; Trptile=1\nTrptile=1\n");
    EXPECT_EQ(graphics_mode, 0);
    EXPECT_EQ(double_tile_flag, 0);
    // The value x1 is no number and reads as 0.
    EXPECT_EQ(big_tile_flag, 0);
    EXPECT_EQ(triple_tile_flag, 1);
}

TEST_F(Settings, TheWrittenSubsetRoundTripsAndOtherLinesStay) {
    temp_folder dir;
    std::string path = dir.file("settings.ini");
    dir.write("settings.ini", "[Cryptward]\nGamma=200\nOwn=kept\n[Term-0]\nPositionX=40\n");
    read_settings_file(path.c_str(), &front_end_settings);
    load_front_end_settings();
    graphics_mode = 2;
    big_tile_flag = 1;
    small_screen_flag = 1;
    // Saving takes the Font line from font_name, whereas loading fills font_file.
    std::snprintf(main_term_window.font_name, sizeof main_term_window.font_name, "8X13.FON");
    main_term_window.cell_width = 8;
    main_term_window.cell_height = 13;
    ASSERT_TRUE(save_front_end_settings(path.c_str()));
    EXPECT_FALSE(dir.exists("settings.ini.tmp"));
    std::string text = dir.read("settings.ini");
    for (const char* line : {"Graphics=2\n", "Bigtile=1\n", "Gamma=200\n", "Own=kept\n", "PositionX=40\n",
                             "Font=8X13.FON\n", "SmallScreen=1\n", "TileWid=8\n", "TileHgt=13\n", "Visible=1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    for (const char* never : {"Maximized", "PositionY"}) EXPECT_EQ(text.find(never), std::string::npos) << never;

    // Cleared so that the values checked for these three can come only from the file.
    graphics_mode = big_tile_flag = small_screen_flag = 0;
    front_end_settings = {};
    read_settings_file(path.c_str(), &front_end_settings);
    load_front_end_settings();
    EXPECT_EQ(graphics_mode, 2);
    EXPECT_EQ(big_tile_flag, 1);
    EXPECT_EQ(small_screen_flag, 1);
    EXPECT_EQ(gamma_setting, 200);
    EXPECT_EQ(main_term_window.cell_width, 8);

    // A folder that cannot take the file leaves nothing behind and says so.
    EXPECT_FALSE(write_settings_file("/nonexistent/folder/settings.ini", front_end_settings));
}

TEST_F(Settings, RandomTextNeverCrashesTheParser) {
    std::string alphabet = "[]=;#\n\r\t -09AZaz";
    // A fixed start makes a failure repeatable; 99 % 80 gives a first text of 19 characters.
    unsigned state = 99;
    for (int round = 0; round < 2000; round++) {
        std::string text;
        int length = static_cast<int>(state % 80);
        for (int i = 0; i < length; i++) {
            state = state * 1103515245u + 12345u;
            // About one character in seven is an arbitrary byte, zero included, so the parser is
            // given the length as well.
            text += (state >> 16) % 7 == 0 ? static_cast<char>((state >> 8) & 0xFF) : alphabet[(state >> 16) % alphabet.size()];
        }
        // One more step even for an empty text: a length of 0 skips the loop, and without this
        // every later round would be empty too.
        state = state * 1103515245u + 12345u;
        settings_file parsed;
        parse_settings(text.data(), text.size(), &parsed);
        for (const settings_entry& e : parsed.entries) {
            EXPECT_FALSE(e.section.empty());
            EXPECT_FALSE(e.name.empty());
        }
    }
}

}  // namespace
