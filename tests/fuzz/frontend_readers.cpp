// The window front end's readers: BMP files and settings.ini.
#include <cstdint>
#include <string>

#include "foundation/text.h"
#include "frontend/bitmaps.h"
#include "frontend/front_end.h"
#include "frontend/settings.h"
#include "frontend/window_term.h"
#include "interface/display_flags.h"
#include "fuzz/readers.h"
#include "fuzz_support.h"

// A refusal and an accepted picture have separate checks: refused, the bitmap must be as empty as
// it began; accepted, its sides, pixels, palette and glyphs are checked in turn.
void read_bitmap(const uint8_t* data, size_t size) {
    loaded_bitmap b;
    if (!decode_bitmap(data, size, &b)) {
        fuzz_require(b.width == 0 && b.height == 0 && b.pixels.empty(), "bitmap", "a refused file that left a picture");
        return;
    }
    fuzz_require(b.width >= 1 && b.width <= bitmap_side_limit && b.height >= 1 && b.height <= bitmap_side_limit,
                 "bitmap", "a side out of range");
    // The cast widens the width before the multiplication, so the product is formed as a size_t.
    fuzz_require(b.pixels.size() == static_cast<size_t>(b.width) * b.height, "bitmap",
                 "pixels that do not fill the picture");
    fuzz_require(b.palette.size() <= 256, "bitmap", "more than 256 colours");
    // The shift leaves the top byte, the opacity: 0xFF336699 gives 0xFF and passes, 0x00336699
    // gives 0 and fails.
    for (uint32_t p : b.pixels) fuzz_require(p >> 24 == 0xFF, "bitmap", "a pixel that is not opaque");
    // Whatever its size, the picture gives each code a whole glyph or none (the address
    // sanitizer sees a read past the set).
    for (bool coloured : {false, true}) {
        glyph_set glyphs;
        unpack_glyphs(b, 8, 13, coloured, &glyphs);
        for (int code = 0; code < 256; code++) {
            // A coloured set is asked for a colour taken from the code's low four bits, so code
            // 0x41 asks for colour 1; a plain set is asked for colour 0.
            const uint32_t* glyph = find_glyph(glyphs, code, coloured ? code & 0x0F : 0);
            if (glyph) {
                // Index 103 is the last pixel of an 8 by 13 glyph. The volatile keeps the
                // otherwise unused read from being optimised away.
                volatile uint32_t last = glyph[8 * 13 - 1];
                (void)last;
            }
        }
    }
}

void read_settings(const uint8_t* data, size_t size) {
    settings_file parsed;
    parse_settings(reinterpret_cast<const char*>(data), size, &parsed);
    // What is written reads back as the same values (sections and names match ignoring case).
    std::string text = format_settings(parsed);
    settings_file again;
    parse_settings(text.data(), text.size(), &again);
    // The loop below only asks whether each entry can be found, so a lost duplicate would pass it;
    // the equal counts catch that.
    fuzz_require(again.entries.size() == parsed.entries.size(), "settings", "a written file with other lines");
    for (const settings_entry& e : parsed.entries) {
        bool found = false;
        for (const settings_entry& a : again.entries)
            found = found || (compare_nocase(a.section.c_str(), e.section.c_str()) == 0 &&
                              compare_nocase(a.name.c_str(), e.name.c_str()) == 0 && a.value == e.value);
        fuzz_require(found, "settings", "a value that does not read back");
    }
    // Applied, every setting lands in its range.
    front_end_settings = parsed;
    // The reset comes before the load, so values an earlier input applied are not mistaken for
    // this one's.
    reset_front_end_state();
    load_front_end_settings();
    const term_window& w = main_term_window;
    fuzz_require(graphics_mode <= 3, "settings", "a tile set out of range");
    fuzz_require(w.cell_width >= 4 && w.cell_width <= 64 && w.cell_height >= 4 && w.cell_height <= 64, "settings",
                 "a cell size out of range");
    fuzz_require(gamma_setting >= 0, "settings", "a negative gamma");
    for (uint8_t flag : {triple_tile_flag, double_tile_flag, big_tile_flag, small_screen_flag, w.visible,
                         w.bizarre, front_end_state.title_bar_shown, front_end_state.sixteen_colour_font})
        fuzz_require(flag <= 1, "settings", "a flag other than 0 or 1");
    // The settings are global, so they are emptied before another reader or input runs.
    front_end_settings = {};
}
