#pragma once
// The main term window's record, and the font file names and folders its settings read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "frontend/bitmaps.h"
#include "platform/window.h"

constexpr char window_title[] = "CryptWard";
constexpr char default_font_file[] = "10X20.FON";
constexpr char fallback_font_file[] = "8X13.FON";
constexpr int window_event_capacity = 1024;

struct term_window {
    term main;  // first: the hooks reach the record through the term's owner
    const char* title;
    int rows, columns;
    int position_x, position_y;
    int border_left, border_top, border_right, border_bottom;  // the bottom one is the menu strip
    uint8_t visible, maximized, bizarre;
    char font_file[64];  // the settings' font, upper case
    char font_name[64];  // the loaded font's base name, "" for none
    int font_width, font_height;
    int cell_width, cell_height;  // one cell on the screen
    const platform_window_backend* backend;
    bool window_open;
    // The frame, its size, and the part changed since it was last shown.
    std::vector<uint32_t> frame;
    int frame_width, frame_height;
    int changed_left, changed_top, changed_right, changed_bottom;
    // The cells as the hooks drew them (for dumps).
    std::vector<uint8_t> colours, chars, tile_colours, tile_chars;
    int kept_width, kept_height;
    glyph_set glyphs;
    // Carries out one platform event (the window's event handler); false when none came.
    bool (*pump)(bool wait);
};
extern term_window main_term_window;

// The font and graphics folders of the library (xtra/font, xtra/graf).
extern std::string font_folder, graphics_folder;

// The size written in a font file name: the base name (after the last '/' or ':'), upper case,
// into base; the width is the number at its start, the height the number after its first 'X'
// (0 when there is none).
void read_font_size_from_name(const char* file, int* width, int* height, char* base, size_t size);
// The size a font file's "width N" and "height N" lines give; each stays as it was without one.
void measure_font_file(const char* path, int* width, int* height);
