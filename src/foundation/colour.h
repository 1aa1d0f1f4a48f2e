#pragma once
// Colour attributes (index 0-15 in bits 0-3, shade 0-7 in bits 4-6, bit 7 for picture cells),
// the table of their red, green and blue, their letters and names, and gamma correction.
#include <cstdint>

enum colour_index : uint8_t {
    colour_dark, colour_white, colour_slate, colour_orange, colour_red, colour_green,
    colour_blue, colour_umber, colour_light_dark, colour_light_slate, colour_violet,
    colour_yellow, colour_light_red, colour_light_green, colour_light_blue, colour_light_umber,
};

struct colour_entry {
    uint8_t extra;  // the device's colour index, filled in by the front end
    uint8_t red, green, blue;
};

extern colour_entry colour_table[256];
extern const char colour_letters[17];  // "dwsorgbuDWvyRGBU"
extern const char* const colour_names[16];
extern const char* const colour_short_names[16];

extern uint8_t gamma_table[256];
extern const int16_t gamma_log_table[256];  // 256 ln(i / 256) rounded; entry 0 unused

int colour_letter_to_index(int c);  // -1 for a character that names no colour
// "Slate" or "Slate1": the name and the shade when not 0; one buffer, overwritten per call.
const char* colour_index_to_name(int attr);
const char* get_colour_short_name(int attr);
// Letters ("r", "slate") with an optional shade 0-7 ("R3"): the attribute, or -1.
int colour_name_to_index(const char* text);
void fill_gamma_table(int gamma);  // 256 leaves every intensity as it is
