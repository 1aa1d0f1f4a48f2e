#pragma once
// The cell sizes the graphics folder has font bitmaps for, and the choice among them.
#include "frontend/front_end.h"

// Reads a bitmap name such as "font_8x13.bmp", "colors_8x13.bmp" or "font_8x13_16.bmp"
// (letters in any case) into the entry's size and flags; false for any other name.
bool parse_font_bitmap_name(const char* name, font_size_entry* entry);
// Fills front_end_state.font_size_list from the folder's bitmaps, in name order: 0, or -1 when
// the folder holds no ".bmp" file.
int scan_font_bitmaps(const char* folder);
// Picks the entry of the settings' cell size (else the first) and the drawing it allows.
void choose_font_index();
// The Font menu's greying: a size item (index into the list) other than the chosen one is
// greyed unless it has the bitmaps the current drawing needs; "16 Color Hack (Fast)" is greyed
// unless the chosen size has the bitmaps of the other drawing. Past the list: greyed.
bool font_size_item_greyed(int index);
bool sixteen_colour_item_greyed();
