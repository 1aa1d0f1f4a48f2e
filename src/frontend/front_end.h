#pragma once
// The window front end's own state: the record the other front-end files share, its flags,
// and the device colours the drawing hooks use.
#include <cstdint>
#include <vector>

#include "frontend/bitmaps.h"

// One cell size that the graphics folder has bitmaps for.
struct font_size_entry {
    int32_t width, height;
    uint8_t has_font, has_colors, is_16_colour;
};

struct front_end_record {
    int text_area_width, text_area_height;
    int bar_height;  // the menu strip's height
    int screen_width, screen_height;
    uint8_t font_bitmaps_loaded;
    int cell_width, cell_height;
    loaded_bitmap font_bitmap, colour_bitmap;
    uint8_t title_bar_shown, command_bar_shown;
    // The command bar is made when a game starts while it is wanted (or on its menu item) and
    // is then only hidden and shown; its height in pixels.
    uint8_t command_bar_made;
    int command_bar_height;
    std::vector<font_size_entry> font_size_list;
    uint8_t sixteen_colour_font;
    int chosen_font_index;
    uint32_t held_key_mask;
    int64_t repeat_deadline;  // the next key-repeat tick, platform ticks; -1 none
};
extern front_end_record front_end_state;

// Game data are loaded: the File menu may start a game.
extern uint8_t front_end_ready;
// A game was started from the menu or the command line.
extern uint8_t game_in_progress;
// Taps reach the game (the main term is linked).
extern uint8_t pointer_input_enabled;
// Scripted runs show no message boxes.
extern uint8_t message_boxes_allowed;
// The gamma setting, 0 for none.
extern int gamma_setting;

// The drawing colour of each attribute: 0xFFRRGGBB from colour_table, through the gamma table
// while gamma_setting is above 0.
extern uint32_t colour_ref_table[256];

// Clears the record: all zero, cells 8 x 13, no repeat pending.
void reset_front_end_state();

// Stop the program with "Cannot find required file:\n%s" unless the path names an existing
// file, and with "Cannot find required directory:\n%s" unless it names a folder (one trailing
// '/' aside).
void require_file(const char* path);
void require_directory(const char* path);
// Puts the path of a saved game (the name in the folder, or the name itself when it begins with
// '/' or '~') in savefile_path, then requires the file. A path too long to keep counts as a
// missing file, and the error names the whole path.
void require_savefile(const char* folder, const char* name);
