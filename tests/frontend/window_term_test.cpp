#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/term.h"
#include "frontend/command_bar.h"
#include "frontend/file_menu.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/keys.h"
#include "frontend/options_menu.h"
#include "frontend/settings.h"
#include "frontend/window_events.h"
#include "frontend/window_term.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/player_link.h"
#include "objects/flavours.h"
#include "objects/record_prefs.h"
#include "platform/clock.h"
#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

struct program_stopped {
    bool normal;
    std::string text;
};
void throw_on_stop(const char* text) { throw program_stopped{text == nullptr, text ? text : ""}; }

// The main term window on the headless backend, 80x24 cells of the library's 8x13 font.
class WindowTerm : public ::testing::Test {
protected:
    report_hook saved_fatal = nullptr;
    void SetUp() override {
        platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
        reset_front_end_state();
        build_special_key_table();
        install_record_pref_lines();  // the tile sets' visuals
        std::string text = "[Term-0]\nFont=8X13.FON\n";
        parse_settings(text.data(), text.size(), &front_end_settings);
        font_folder = std::string(CW_SOURCE_LIB) + "/xtra/font";
        graphics_folder = std::string(CW_SOURCE_LIB) + "/xtra/graf";
        scan_font_bitmaps(graphics_folder.c_str());
        memory_window = {};
        char error[200];
        ASSERT_TRUE(create_main_term_window(&memory_window_backend, error, sizeof error)) << error;
        main_term_window.pump = pump_window_event;
        saved_fatal = fatal_error_hook;
        fatal_error_hook = throw_on_stop;
    }
    void TearDown() override {
        fatal_error_hook = saved_fatal;
        close_main_term_window();
        front_end_settings = {};
        active_graphics_mode = graphics_mode = graphics_active_flag = 0;
        tile_set_keyword = "old";
        triple_tile_flag = double_tile_flag = big_tile_flag = small_screen_flag = 0;
        game_in_progress = front_end_ready = character_ready = at_command_prompt = 0;
        tile_bitmaps = {};
        platform_use_real_clock();
    }

    const term_window& w() const { return main_term_window; }
    uint32_t pixel(int x, int y) const { return w().frame[static_cast<size_t>(y) * w().frame_width + x]; }
    uint32_t shown(int x, int y) const { return memory_window.shown[static_cast<size_t>(y) * memory_window.shown_width + x]; }

    // Every pixel of a cell is the glyph's ink in the colour, or black; false names the first fault.
    ::testing::AssertionResult cell_shows(int column, int row, uint8_t code, uint8_t attr) const {
        const uint32_t* glyph = find_glyph(w().glyphs, code, attr);
        int inked = 0;
        for (int y = 0; y < w().cell_height; y++)
            for (int x = 0; x < w().cell_width; x++) {
                bool ink = glyph && code != ' ' && glyph[y * w().cell_width + x] != 0;
                uint32_t want = ink ? colour_ref_table[attr] : 0xFF000000u;
                uint32_t got = pixel(column * w().cell_width + x, row * w().cell_height + y);
                if (got != want)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex << got;
                inked += ink;
            }
        if (glyph && code > ' ' && !inked) return ::testing::AssertionFailure() << "no ink";
        return ::testing::AssertionSuccess();
    }

    std::string take_keys() {
        std::string keys;
        term_event e;
        while (current_term->event_read != current_term->event_write && term_next_event(&e, false, true) == 0)
            keys += e.kind & event_key ? static_cast<char>(e.key) : '#';
        return keys;
    }
};

TEST_F(WindowTerm, CellsShowTheirGlyphsInTheirColoursOnBlackAndAreKeptAsDrawn) {
    term_put_text_at(0, 0, -1, colour_yellow, "Aj@");
    term_put_text_at(5, 1, -1, colour_light_blue, "\x05\x1e ~");
    term_refresh();
    EXPECT_TRUE(cell_shows(0, 0, 'A', colour_yellow));
    EXPECT_TRUE(cell_shows(1, 0, 'j', colour_yellow));
    EXPECT_TRUE(cell_shows(2, 0, '@', colour_yellow));
    // Codes below the font's first glyph, and the space, are blank.
    for (int column : {5, 6, 7}) EXPECT_TRUE(cell_shows(column, 1, ' ', colour_light_blue)) << column;
    EXPECT_TRUE(cell_shows(8, 1, '~', colour_light_blue));
    // What was drawn reached the window.
    EXPECT_EQ(shown(3, 3), pixel(3, 3));
    EXPECT_EQ(main_term_dump(true).substr(0, 8), "Aj@\nyyy\n");

    // A changed colour table (a "V:" line, or gamma) shows once the term asks to react.
    colour_entry saved = colour_table[colour_yellow];
    colour_table[colour_yellow] = {0, 10, 20, 30};
    term_request_action(term_action_settings, 0);
    EXPECT_EQ(colour_ref_table[colour_yellow], 0xFF0A141Eu);
    EXPECT_TRUE(cell_shows(0, 0, 'A', colour_yellow));
    // So does gamma: each intensity through the gamma table.
    gamma_setting = 150;
    fill_gamma_table(gamma_setting);
    term_request_action(term_action_settings, 0);
    EXPECT_NE(gamma_table[10], 10);
    EXPECT_EQ(colour_ref_table[colour_yellow],
              0xFF000000u | gamma_table[10] << 16 | gamma_table[20] << 8 | gamma_table[30]);
    EXPECT_TRUE(cell_shows(0, 0, 'A', colour_yellow));
    fill_gamma_table(256);
    colour_table[colour_yellow] = saved;
    gamma_setting = 0;
    compute_colour_refs();
}

TEST_F(WindowTerm, TheCursorIsABoxInColourEleven) {
    term_move_cursor(3, 2);
    term_show_cursor(true);
    term_refresh();
    int x = 3 * 8, y = 2 * 13;
    EXPECT_EQ(pixel(x, y), colour_ref_table[11]);
    EXPECT_EQ(pixel(x + 7, y + 12), colour_ref_table[11]);
    EXPECT_EQ(pixel(x + 4, y + 6), 0xFF000000u);
    EXPECT_EQ(pixel(x + 8, y), 0xFF000000u);
}

// A tile sheet of two 8x8 tiles (red, green) and a mask that keeps the left half of the second.
void make_tiles() {
    tile_state t;
    t.tile_width = t.tile_height = 8;
    t.tiles.width = 16;
    t.tiles.height = 8;
    t.mask.width = 16;
    t.mask.height = 8;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++) {
            t.tiles.pixels.push_back(x < 8 ? 0xFFFF0000u : 0xFF00FF00u);
            t.mask.pixels.push_back(x >= 8 && x < 12 ? 0xFF000000u : 0xFFFFFFFFu);
        }
    t.has_mask = true;
    tile_bitmaps = t;
    active_graphics_mode = 2;
}

void draw_tile(int column, int row, uint8_t ch, uint8_t terrain_ch) {
    uint8_t attr = 0x80, c = static_cast<uint8_t>(0x80 | ch), ta = 0x80, tc = static_cast<uint8_t>(0x80 | terrain_ch);
    current_term->draw_picture_hook(column, row, 1, &attr, &c, &ta, &tc);
}

TEST_F(WindowTerm, TilesAreMaskedOverTheirTerrainAndScaled) {
    make_tiles();
    draw_tile(0, 0, 1, 0);  // the green object over red terrain
    EXPECT_EQ(pixel(0, 0), 0xFF00FF00u);  // mask black: the object alone
    EXPECT_EQ(pixel(7, 0), 0xFFFFFF00u);  // mask white: terrain OR object
    EXPECT_EQ(pixel(7, 12), 0xFFFFFF00u);  // stretched from 8 to 13 rows
    draw_tile(1, 0, 0, 0);  // the object is the terrain tile: one plain copy
    EXPECT_EQ(pixel(8, 0), 0xFFFF0000u);
    draw_tile(2, 0, 9, 9);  // a tile outside the sheet is blank
    EXPECT_EQ(pixel(16, 0), 0xFF000000u);
    draw_tile(3, 0, 1, 9);  // terrain outside the sheet: the object over black
    EXPECT_EQ(pixel(24, 0), 0xFF00FF00u);
    EXPECT_EQ(pixel(31, 12), 0xFF00FF00u);
    draw_tile(4, 0, 9, 0);  // an object outside the sheet: the terrain alone
    EXPECT_EQ(pixel(32, 0), 0xFFFF0000u);
    tile_bitmaps.mask.width = 8;  // an object the mask does not reach: the terrain alone
    tile_bitmaps.mask.pixels.resize(64);
    draw_tile(5, 0, 1, 0);
    EXPECT_EQ(pixel(40, 0), 0xFFFF0000u);
    make_tiles();

    // Triple and big tiles on 8 x 13 cells cover 48 x 39 pixels, and so does the big cursor.
    triple_tile_flag = big_tile_flag = 1;
    draw_tile(10, 5, 0, 0);
    EXPECT_EQ(pixel(80 + 47, 65 + 38), 0xFFFF0000u);
    EXPECT_EQ(pixel(80 + 48, 65), 0xFF000000u);
    EXPECT_EQ(pixel(80, 65 + 39), 0xFF000000u);
    current_term->big_cursor_hook(20, 10);
    EXPECT_EQ(pixel(160 + 47, 130 + 38), colour_ref_table[11]);
    EXPECT_EQ(pixel(160 + 48, 130), 0xFF000000u);

    // Without graphics the picture cells are wiped.
    active_graphics_mode = 0;
    draw_tile(0, 0, 1, 0);
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
}

// A sheet of solid tiles, columns x rows of side pixels each.
void write_tile_sheet(const std::string& path, int side, int columns, int rows) {
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * columns * side * rows, 0xFF808080u);
    ASSERT_TRUE(write_bitmap_file(path.c_str(), pixels.data(), side * columns, side * rows, side * columns));
}

TEST_F(WindowTerm, TileSetsLoadAndReleaseWithTheirVisuals) {
    test_library lib;  // its pref folder holds the visuals of the font and of the tiles
    lib.write("pref/font.prf", "E:1:3\n");
    lib.write("pref/graf.prf", "E:1:5\n");
    temp_folder graf;
    write_tile_sheet(graf.file("16X16.BMP"), 16, 4, 2);
    write_tile_sheet(graf.file("mask.bmp"), 16, 4, 2);
    write_tile_sheet(graf.file("32x32.bmp"), 32, 2, 2);  // and no mask32.bmp
    graphics_folder = graf.path();
    captured_warnings warnings;
    auto choose = [](int mode) {
        graphics_mode = static_cast<uint8_t>(mode);
        term_request_action(term_action_settings, 0);
    };

    choose(2);
    EXPECT_EQ(active_graphics_mode, 2);
    EXPECT_EQ(graphics_active_flag, 1);
    EXPECT_STREQ(tile_set_keyword, "new");
    EXPECT_EQ(tile_bitmaps.tile_width, 16);
    EXPECT_EQ(tile_bitmaps.tiles.width, 64);
    EXPECT_TRUE(tile_bitmaps.has_mask);
    EXPECT_EQ(tile_bitmaps.mask.height, 32);
    EXPECT_EQ(object_class_colours[1], 5);

    // Back to text: both bitmaps go and the font's visuals return; then the set loads again.
    choose(0);
    EXPECT_EQ(active_graphics_mode, 0);
    EXPECT_EQ(graphics_active_flag, 0);
    EXPECT_TRUE(tile_bitmaps.tiles.pixels.empty());
    EXPECT_TRUE(tile_bitmaps.mask.pixels.empty());
    EXPECT_FALSE(tile_bitmaps.has_mask);
    EXPECT_EQ(object_class_colours[1], 3);
    choose(2);
    EXPECT_EQ(tile_bitmaps.tiles.width, 64);
    EXPECT_TRUE(tile_bitmaps.has_mask);

    // The 32x32 set without its mask: two warnings, and text again.
    choose(3);
    EXPECT_EQ(graphics_mode, 0);
    EXPECT_EQ(active_graphics_mode, 0);
    EXPECT_TRUE(tile_bitmaps.tiles.pixels.empty());
    EXPECT_EQ(object_class_colours[1], 3);
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{"Cannot read bitmap file '" + graf.path() + "/mask32.bmp'",
                                                        "Cannot initialize graphics!"}));
}

TEST_F(WindowTerm, AResizeRepaintsAtOnceWithinTheSizeLimits) {
    term_put_text_at(2, 1, -1, colour_green, "Hi");
    term_refresh();
    handle_window_resize(100 * 8, 30 * 13 + 13);
    EXPECT_EQ(current_term->width, 100);
    EXPECT_EQ(current_term->height, 30);
    EXPECT_TRUE(cell_shows(2, 1, 'H', colour_green));
    EXPECT_EQ(shown(2 * 8 + 4, 13 + 6), pixel(2 * 8 + 4, 13 + 6));
    EXPECT_EQ(main_term_dump(false).substr(0, 5), "\n  Hi");

    struct {
        int width, height;
        bool small;
        int columns, rows;
    } cases[] = {
        {10, 10, false, 80, 24}, {10, 10, true, 32, 12}, {8 * 300, 13 * 300, false, 255, 255},
        {8 * 90 + 7, 13 * 26 + 12, false, 90, 25},  // the strip takes one row's height
    };
    for (const auto& c : cases) {
        small_screen_flag = c.small;
        int columns = 0, rows = 0;
        columns_rows_for_client(&w(), c.width, c.height, &columns, &rows);
        EXPECT_EQ(columns, c.columns) << c.width;
        EXPECT_EQ(rows, c.rows) << c.width;
    }
}

TEST_F(WindowTerm, AFontThatCannotBeUsedGivesWayTo8x13AndNoFontAtAllStops) {
    temp_folder fonts;
    fonts.write("8X13.FON", "width 8\nheight 13\n");
    fonts.write("10X20.FON", "");
    fonts.write("PLAIN.FON", "A font whose name has no size\nwidth 6\nheight 13\n");
    font_folder = fonts.path();
    struct {
        const char* settings;
        int width, height;
        const char* font_name;
        int bizarre;
        std::vector<std::string> warnings;
    } cases[] = {
        {"Font=PLAIN.FON", 6, 13, "PLAIN.FON", 0, {}},  // the size the file says
        {"Font=NOSUCH.FON", 8, 13, "8X13.FON", 1, {}},
        {"Font=../../elsewhere/10X20.FON", 10, 20, "10X20.FON", 0, {}},  // only its base name counts
        {"Font=10X20.FON\nTileWid=7", 8, 13, "10X20.FON", 0, {"Cannot read bitmap file 'FONT_7X20.BMP'"}},
    };
    for (const auto& c : cases) {
        close_main_term_window();
        std::string text = std::string("[Term-0]\n") + c.settings + "\n";
        parse_settings(text.data(), text.size(), &front_end_settings);
        captured_warnings warnings;
        char error[200];
        ASSERT_TRUE(create_main_term_window(&memory_window_backend, error, sizeof error)) << error;
        EXPECT_EQ(w().cell_width, c.width) << c.settings;
        EXPECT_EQ(w().cell_height, c.height) << c.settings;
        EXPECT_EQ(memory_window.width, 80 * c.width) << c.settings;
        EXPECT_STREQ(w().font_name, c.font_name) << c.settings;
        EXPECT_EQ(w().bizarre, c.bizarre) << c.settings;
        EXPECT_EQ(warnings.lines, c.warnings) << c.settings;
    }

    // With no font bitmap to read at all the program cannot go on.
    close_main_term_window();
    temp_folder empty;
    graphics_folder = empty.path();
    captured_warnings warnings;
    char error[200];
    try {
        create_main_term_window(&memory_window_backend, error, sizeof error);
        ADD_FAILURE() << "the window opened";
    } catch (const program_stopped& stop) {
        EXPECT_FALSE(stop.normal);
        EXPECT_EQ(stop.text, "No font bitmap can be read.");
    }
    EXPECT_FALSE(memory_window.open);
    EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(WindowTerm, KeysBecomeTheTermsKeys) {
    auto key = [](uint16_t vk, uint8_t scan, uint8_t mods) {
        platform_event e{};
        e.kind = platform_event_key_down;
        e.virtual_key = vk;
        e.scan_code = scan;
        e.modifiers = mods;
        return e;
    };
    auto text = [](uint32_t c, uint8_t mods) {
        platform_event e{};
        e.kind = platform_event_text;
        e.character = c;
        e.modifiers = mods;
        return e;
    };
    struct {
        const char* what;
        std::vector<platform_event> events;
        std::string keys;
    } cases[] = {
        {"left arrow", {key(vk_left, 0x4B, 0)}, "4"},
        {"down arrow", {key(vk_down, 0x50, 0)}, "2"},
        {"shifted up arrow", {key(vk_up, 0x48, platform_mod_shift)}, "\x1fSx48\r"},
        {"control right arrow", {key(vk_right, 0x4D, platform_mod_control)}, "\x1f" "Cx4D\r"},
        {"shifted F1", {key(vk_f1, 0x3B, platform_mod_shift)}, "\x1fSx3B\r"},
        {"page up", {key(vk_prior, 0x49, 0)}, "\x1fx49\r"},
        {"F13", {key(vk_f1 + 12, 0x64, 0)}, "\x1fx64\r"},
        {"pause", {key(vk_pause, 0x45, 0)}, "\x1fx45\r"},
        {"keypad 8 and its text", {key(vk_numpad0 + 8, 0x48, 0), text('8', 0)}, "8"},
        {"shifted keypad 8", {key(vk_numpad0 + 8, 0x48, platform_mod_shift)}, "\x1fSx48\r"},
        {"shifted keypad 5", {key(vk_numpad0 + 5, 0x4C, platform_mod_shift)}, "\x1fSx4C\r"},
        {"return, escape, backspace, tab",
         {key(vk_return, 0x1C, 0), key(vk_escape, 1, 0), key(vk_back, 0x0E, 0), key(vk_tab, 0x0F, 0)},
         "\r\x1b\b\t"},
        {"control A", {key('A', 0x1E, platform_mod_control)}, "\x01"},
        {"a letter key gives its text only", {key('A', 0x1E, 0), text('a', 0)}, "a"},
        {"text with the left Alt", {text('x', platform_mod_alt | platform_mod_left_alt)}, ""},
        {"text with the right Alt", {text('x', platform_mod_alt)}, "x"},
        {"a Latin-1 letter", {text(0xE9, 0)}, "\xe9"},
        {"a character past one byte", {text(0x263A, 0)}, ""},
    };
    for (const auto& c : cases) {
        for (const platform_event& e : c.events) dispatch_window_event(e);
        EXPECT_EQ(take_keys(), c.keys) << c.what;
    }
}

TEST_F(WindowTerm, HeldHardwareButtonsRepeatEveryTick) {
    auto button = [](uint8_t kind, uint16_t vk) {
        platform_event e{};
        e.kind = kind;
        e.virtual_key = vk;
        dispatch_window_event(e);
    };
    // Released within 100 ms: nothing.
    button(platform_event_key_down, 0xC4);
    platform_sleep_ms(50);
    button(platform_event_key_up, 0xC4);
    EXPECT_FALSE(pump_window_event(true));
    EXPECT_EQ(take_keys(), "");

    // Held 350 ms: three ticks.
    int64_t start = platform_ticks_ms();
    button(platform_event_key_down, 0xC4);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(pump_window_event(true));
    EXPECT_EQ(platform_ticks_ms() - start, 300);
    platform_sleep_ms(50);
    button(platform_event_key_up, 0xC4);
    EXPECT_EQ(take_keys(), "\x96\x96\x96");

    // Two held buttons give their keys in order each tick; releasing either stops both.
    button(platform_event_key_down, 0xC0);
    button(platform_event_key_down, 0xC4);
    EXPECT_TRUE(pump_window_event(true));
    EXPECT_TRUE(pump_window_event(true));
    button(platform_event_key_up, 0xC0);
    EXPECT_FALSE(pump_window_event(true));
    EXPECT_EQ(take_keys(), "\x96\x9a\x96\x9a");
    EXPECT_EQ(start_key_repeat('A'), -2);
    EXPECT_EQ(stop_key_repeat(vk_left), -2);
}

TEST_F(WindowTerm, TapsFindTheirCellOnceTheTermIsLinked) {
    platform_event tap{};
    tap.kind = platform_event_click;
    tap.x = 83;
    tap.y = 40;
    tap.button = 1;
    dispatch_window_event(tap);
    term_event e;
    ASSERT_EQ(term_next_event(&e, false, true), 0);
    EXPECT_EQ(e.kind, event_pointer);
    EXPECT_EQ(e.column, 10);
    EXPECT_EQ(e.row, 3);
    EXPECT_EQ(e.index, 1);
    pointer_input_enabled = 0;
    dispatch_window_event(tap);
    EXPECT_EQ(take_keys(), "");
    pointer_input_enabled = 1;
    // A click on the strip is no tap.
    tap.y = menu_strip_top() + 2;
    tap.x = 300;
    dispatch_window_event(tap);
    EXPECT_EQ(take_keys(), "");
}

TEST_F(WindowTerm, TheFileMenuOpensOverTheCellsAndLeavesThemAsTheyWere) {
    term_put_text_at(0, 22, -1, colour_white, "under the menu");
    term_refresh();
    std::vector<uint32_t> before = w().frame;
    platform_event click{};
    click.kind = platform_event_click;
    file_menu_label_point(&click.x, &click.y);
    click.button = 1;
    dispatch_window_event(click);
    EXPECT_TRUE(file_menu_is_open());
    EXPECT_NE(w().frame, before);
    platform_event escape{};
    escape.kind = platform_event_key_down;
    escape.virtual_key = vk_escape;
    dispatch_window_event(escape);
    EXPECT_FALSE(file_menu_is_open());
    EXPECT_EQ(w().frame, before);
    EXPECT_EQ(take_keys(), "");

    // Alt+F opens it, and its letters choose: x is Exit.
    platform_event alt_f{};
    alt_f.kind = platform_event_key_down;
    alt_f.virtual_key = 'F';
    alt_f.modifiers = platform_mod_alt | platform_mod_left_alt;
    dispatch_window_event(alt_f);
    EXPECT_TRUE(file_menu_is_open());
    platform_event x{};
    x.kind = platform_event_text;
    x.character = 'x';
    try {
        dispatch_window_event(x);
        ADD_FAILURE() << "Exit did not end the program";
    } catch (const program_stopped& stop) {
        EXPECT_TRUE(stop.normal);
    }
}

TEST_F(WindowTerm, MenuCommandsAreRefusedOrCarriedOutByTheGamesState) {
    test_library lib;
    captured_warnings warnings;
    handle_menu_command(menu_new);
    handle_menu_command(menu_save);
    front_end_ready = 1;
    game_in_progress = 1;
    handle_menu_command(menu_new);
    handle_menu_command(menu_open);
    // Playing away from the command prompt: Save, Exit and closing are refused.
    character_ready = 1;
    handle_menu_command(menu_save);
    handle_menu_command(menu_exit);
    handle_close_request();
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{
                                  "You cannot do that yet...",
                                  "You may not do that right now.",
                                  "You can't start a new game while you're still playing!",
                                  "You can't open a new game while you're still playing!",
                                  "You may not do that right now.",
                                  "You may not do that right now.",
                                  "You may not do that right now.",
                              }));
    // At the command prompt Save saves (with no savefile named, it fails).
    at_command_prompt = 1;
    handle_menu_command(menu_save);
    uint8_t colour, character;
    term_query_cell(0, 0, &colour, &character);
    std::string row;
    for (int x = 0; x < 22; x++) {
        term_query_cell(x, 0, &colour, &character);
        row += static_cast<char>(character);
    }
    EXPECT_EQ(row, "Saving game... failed!");
    // Without a score file the scores cannot be shown.
    term_clear_screen();
    message_line_shown = 0;
    handle_menu_command(menu_show_scores);
    row.clear();
    for (int x = 0; x < 23; x++) {
        term_query_cell(x, 0, &colour, &character);
        row += static_cast<char>(character);
    }
    EXPECT_EQ(row, "Score file unavailable.");
}

// The Options menu and the command bar on the headless backend.
class WindowMenus : public WindowTerm {
protected:
    void SetUp() override {
        WindowTerm::SetUp();
        key_buttons = key_button_table{};
        buttons_on_status_line = 0;
        bottom_row_buttons_left = 0;
        install_command_bar_hooks();
    }
    void TearDown() override {
        close_options_menu();
        key_buttons = key_button_table{};
        add_key_button_hook = add_bottom_row_button;
        remove_key_button_hook = remove_bottom_row_button;
        command_bar_number_mode = 0;
        relabel_command_bar();
        WindowTerm::TearDown();
    }
    static void click(int x, int y) {
        platform_event e{};
        e.kind = platform_event_click;
        e.x = x;
        e.y = y;
        e.button = 1;
        dispatch_window_event(e);
    }
    static void key(uint16_t vk, uint8_t modifiers = 0) {
        platform_event e{};
        e.kind = platform_event_key_down;
        e.virtual_key = vk;
        e.modifiers = modifiers;
        dispatch_window_event(e);
    }
    // A menu's rows as "label" with "+" when checked and "-" when greyed.
    static std::vector<std::string> rows(int menu) {
        options_menu_row r[options_menu_rows_most];
        std::vector<std::string> out;
        for (int i = 0, n = options_menu_rows(menu, r); i < n; i++)
            out.push_back(std::string(r[i].label) + (r[i].checked ? "+" : "") + (r[i].greyed ? "-" : ""));
        return out;
    }
    // Reopens the window on the font bitmaps of a folder, with cells of the font named.
    void reopen(const std::string& folder, const char* font) {
        close_main_term_window();
        std::string text = std::string("[Term-0]\nFont=") + font + "\n";
        parse_settings(text.data(), text.size(), &front_end_settings);
        graphics_folder = folder;
        scan_font_bitmaps(folder.c_str());
        char error[200];
        ASSERT_TRUE(create_main_term_window(&memory_window_backend, error, sizeof error)) << error;
    }
    static void choose(int id) {
        int xs[3], ys[3];
        int n = options_menu_clicks(id, xs, ys);
        ASSERT_GT(n, 0) << id;
        for (int i = 0; i < n; i++) click(xs[i], ys[i]);
        EXPECT_FALSE(options_menu_is_open()) << id;
    }
};

using strings = std::vector<std::string>;

// A 16-colour font: a row of 96 glyph cells per colour, every pixel of a row that colour.
void write_sixteen_colour_font(const std::string& path, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int row = 0; row < 16 * height; row++)
        for (int x = 0; x < 96 * width; x++) pixels.push_back(0xFF000000u | static_cast<uint32_t>(row / height) * 0x101010u);
    ASSERT_TRUE(write_bitmap_file(path.c_str(), pixels.data(), 96 * width, 16 * height, 96 * width));
}

TEST_F(WindowMenus, TheFontItemsAreGreyedByTheBitmapsEachSizeHas) {
    // 5 x 8 has a font and a colour bitmap, 8 x 13 only a 16-colour font.
    temp_folder graf;
    const std::string lib_graf = std::string(CW_SOURCE_LIB) + "/xtra/graf/";
    for (const char* name : {"font_5x8.bmp", "colors_5x8.bmp"})
        std::filesystem::copy_file(lib_graf + name, graf.file(name));
    write_sixteen_colour_font(graf.file("font_8x13_16.bmp"), 8, 13);
    reopen(graf.path(), "5X8.FON");
    EXPECT_EQ(rows(options_font_menu), (strings{"5X8+", "8X13-", "", "16 Color Hack (Fast)-"}));
    // Greyed items do nothing, chosen from the menu or by id.
    choose(menu_font_size_first + 1);
    handle_menu_command(menu_sixteen_colour);
    EXPECT_EQ(w().cell_width, 5);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 0);

    // With cells of 8 x 13 the 16-colour drawing is taken, and 5X8 is greyed.
    reopen(graf.path(), "8X13.FON");
    EXPECT_EQ(front_end_state.sixteen_colour_font, 1);
    EXPECT_EQ(w().glyphs.colour_rows, 16);
    EXPECT_EQ(rows(options_font_menu), (strings{"5X8-", "8X13+", "", "16 Color Hack (Fast)+-"}));

    // With a 16-colour font for 5 x 8 too, the drawing switches and the sizes follow it.
    write_sixteen_colour_font(graf.file("font_5x8_16.bmp"), 5, 8);
    reopen(graf.path(), "5X8.FON");
    EXPECT_EQ(rows(options_font_menu), (strings{"5X8+", "8X13-", "", "16 Color Hack (Fast)"}));
    choose(menu_sixteen_colour);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 1);
    EXPECT_EQ(w().glyphs.colour_rows, 16);
    EXPECT_EQ(rows(options_font_menu), (strings{"5X8+", "8X13", "", "16 Color Hack (Fast)+"}));
    // A size chosen resizes the cells and the window; the term keeps its size and cells.
    term_put_text_at(0, 0, -1, colour_white, "kept");
    term_refresh();
    choose(menu_font_size_first + 1);
    EXPECT_EQ(w().cell_width, 8);
    EXPECT_EQ(w().cell_height, 13);
    EXPECT_EQ(memory_window.width, 80 * 8);
    EXPECT_EQ(memory_window.height, 25 * 13);
    EXPECT_EQ(current_term->width, 80);
    EXPECT_EQ(main_term_dump(false).substr(0, 5), "kept\n");
    EXPECT_EQ(shown(2, 2), pixel(2, 2));
    EXPECT_EQ(rows(options_font_menu), (strings{"5X8", "8X13+", "", "16 Color Hack (Fast)+-"}));
    // Sizes past the list, and the chosen one, do nothing.
    handle_menu_command(menu_font_size_first + 1);
    handle_menu_command(menu_font_size_first + 5);
    EXPECT_EQ(w().cell_width, 8);

    // A bitmap that cannot be read keeps the size, the drawing and the chosen item.
    graf.write("font_5x8_16.bmp", "BM broken");
    captured_warnings warnings;
    handle_menu_command(menu_font_size_first);
    EXPECT_EQ(w().cell_width, 8);
    EXPECT_EQ(front_end_state.chosen_font_index, 1);
    EXPECT_EQ(warnings.lines, (strings{"Cannot read bitmap file 'FONT_5X8_16.BMP'"}));
    std::filesystem::copy_file(lib_graf + "font_5x8.bmp", graf.file("font_8x13.bmp"));
    graf.write("colors_8x13.bmp", "");
    scan_font_bitmaps(graf.path().c_str());
    handle_menu_command(menu_sixteen_colour);
    EXPECT_EQ(front_end_state.sixteen_colour_font, 1);
    EXPECT_EQ(w().glyphs.colour_rows, 16);
}

TEST_F(WindowMenus, TheOptionsMenuOpensByClickOrAltOAndCarriesOutItsItems) {
    EXPECT_EQ(rows(options_top_menu), (strings{"Font", "Graphics", "Small Screen", "Title Bar+", "Command Bar+"}));
    term_put_text_at(0, 20, -1, colour_white, "under the menu");
    term_refresh();
    std::vector<uint32_t> before = w().frame;
    int x, y, width, height;
    options_label_rect(&x, &y, &width, &height);
    click(x + 2, y + 2);
    EXPECT_TRUE(options_menu_is_open());
    EXPECT_NE(w().frame, before);
    // Right opens the Font menu, Escape closes it and then the menu: the cells are as they were.
    key(vk_right);
    key(vk_down);
    std::vector<uint32_t> with_sub = w().frame;
    key(vk_escape);
    EXPECT_TRUE(options_menu_is_open());
    EXPECT_NE(w().frame, with_sub);
    key(vk_escape);
    EXPECT_FALSE(options_menu_is_open());
    EXPECT_EQ(w().frame, before);
    EXPECT_EQ(take_keys(), "");

    // Alt+O, down twice and Return: Small Screen. A click outside only closes the menu.
    key('O', platform_mod_alt | platform_mod_left_alt);
    EXPECT_TRUE(options_menu_is_open());
    key(vk_down);
    key(vk_down);
    key(vk_return);
    EXPECT_FALSE(options_menu_is_open());
    EXPECT_EQ(small_screen_flag, 1);
    EXPECT_EQ(rows(options_top_menu)[2], "Small Screen+");
    key('O', platform_mod_alt);
    click(5, 5);
    EXPECT_FALSE(options_menu_is_open());
    EXPECT_EQ(take_keys(), "");

    // The Graphics items by clicks: the tile sizes wait for the command prompt.
    // Tessellis' Tiles also wait for the game data; None does not.
    captured_warnings warnings;
    choose(menu_double_tile);
    at_command_prompt = 1;
    graphics_mode = 1;
    choose(menu_graphics_tessellis);
    EXPECT_EQ(graphics_mode, 1);
    choose(menu_graphics_none);
    EXPECT_EQ(graphics_mode, 0);
    EXPECT_EQ(take_keys(), "\x12");  // the redraw
    EXPECT_EQ(warnings.lines, (strings{"You may not do that right now.", "You may not do that right now."}));
    front_end_ready = 1;
    choose(menu_triple_tile);
    choose(menu_double_tile);
    EXPECT_EQ(rows(options_graphics_menu), (strings{"None+", "Old Tiles", "Pixelwright's Tiles", "Tessellis' Tiles",
                                                    "", "Big Tile", "Double Tile+", "Triple Tile"}));
    // Title Bar: full screen without it, and back.
    choose(menu_title_bar);
    EXPECT_TRUE(memory_window.full_screen);
    EXPECT_EQ(front_end_state.title_bar_shown, 0);
    choose(menu_title_bar);
    EXPECT_FALSE(memory_window.full_screen);
    EXPECT_EQ(options_menu_clicks(menu_save, nullptr, nullptr), 0);
}

TEST_F(WindowMenus, TheCommandBarGrowsTheWindowAndItsButtonsGiveTheirKeys) {
    captured_warnings warnings;
    const int cells_bottom = 24 * 13;
    front_end_state.command_bar_shown = 0;
    handle_menu_command(menu_command_bar);  // no game yet
    EXPECT_EQ(warnings.lines, (strings{"You may not do that right now."}));
    EXPECT_FALSE(command_bar_visible());

    // Shown: the window grows by the bar, the strip moves below it, the term keeps its size.
    game_in_progress = 1;
    add_key_button("Rest", 'R');
    add_key_button("Inv", '|');
    add_key_button("ESC", 27);
    handle_menu_command(command_bar_number_button);  // a bar made anew leaves number mode
    handle_menu_command(menu_command_bar);
    EXPECT_STREQ(command_bar_labels[1], "Rest");
    const int bar = front_end_state.command_bar_height;
    EXPECT_EQ(bar, 13 + 6);
    EXPECT_EQ(memory_window.height, cells_bottom + bar + 13);
    EXPECT_EQ(menu_strip_top(), cells_bottom + bar);
    EXPECT_EQ(current_term->height, 24);
    EXPECT_EQ(rows(options_top_menu)[4], "Command Bar+");
    // Either menu, opened over the bar and closed, leaves it as it was.
    std::vector<uint32_t> with_bar = w().frame;
    for (uint16_t letter : {'F', 'O'}) {
        key(letter, platform_mod_alt);
        EXPECT_NE(w().frame, with_bar);
        key(vk_escape);
        EXPECT_EQ(w().frame, with_bar) << static_cast<char>(letter);
    }
    auto button_point = [&](int n, int* px, int* py) {
        int left = 0, width = 0;
        command_bar_button_span(n, 8, &left, &width);
        *px = left + width / 2;
        *py = cells_bottom + bar / 2;
    };
    int bx, by;
    button_point(2, &bx, &by);
    click(bx, by);
    EXPECT_EQ(take_keys(), "|");
    // A button without a key button, and the gap between buttons, do nothing (and are no taps).
    button_point(5, &bx, &by);
    click(bx, by);
    int left = 0, width = 0;
    command_bar_button_span(1, 8, &left, &width);
    click(left + width, by);
    EXPECT_EQ(take_keys(), "");

    // Only buttons that changed are drawn again: a fourth key button redraws the 15 from it on.
    update_command_bar();
    long drawn = command_bar_buttons_drawn;
    std::vector<uint32_t> before = w().frame;
    add_key_button("Std", 'S');
    term_refresh();
    EXPECT_EQ(command_bar_buttons_drawn - drawn, 15);
    command_bar_button_span(4, 8, &left, &width);
    for (int py = cells_bottom; py < cells_bottom + bar; py++)
        for (int px = 0; px < left - command_bar_gap; px++)
            ASSERT_EQ(pixel(px, py), before[static_cast<size_t>(py) * w().frame_width + px]) << px << "," << py;
    drawn = command_bar_buttons_drawn;
    term_refresh();
    EXPECT_EQ(command_bar_buttons_drawn, drawn);

    // Number mode: the "#" button, then button 3 queues 130.
    button_point(0, &bx, &by);
    click(bx, by);
    EXPECT_STREQ(command_bar_labels[3], "3");
    EXPECT_EQ(command_bar_buttons_drawn - drawn, 19);
    button_point(3, &bx, &by);
    click(bx, by);
    EXPECT_EQ(take_keys(), "\x82");

    // Hidden again: the window shrinks back, and the bar's place is the strip's.
    handle_menu_command(menu_command_bar);
    EXPECT_EQ(memory_window.height, cells_bottom + 13);
    EXPECT_EQ(menu_strip_top(), cells_bottom);
    click(bx, by);
    EXPECT_EQ(take_keys(), "");
    EXPECT_EQ(rows(options_top_menu)[4], "Command Bar");
}

}  // namespace
