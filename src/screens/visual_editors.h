#pragma once
// The visuals and colours screens of the options menu (the stores reach them too): the
// attr/char of every monster race, object kind, terrain and flavour, and the red, green, blue
// and extra byte of the colour table's first 128 entries; each dumps its settings to a
// preference file.
#include <cstdint>

#include "interface/menu.h"

constexpr int visuals_menu_row_count = 10;
constexpr int colours_menu_row_count = 3;
extern menu_action visuals_menu_rows[visuals_menu_row_count];
extern menu_action colours_menu_rows[colours_menu_row_count];
extern menu visuals_menu;
extern menu colours_menu;

// Builds both menus; once, with the option menus.
void build_visual_menus();

void cmd_interact_visuals(int argument, const char* label);
void cmd_interact_colours(int argument, const char* label);

// One step of the attr/char editor on a record; the key that ended it ('a', 'A', 'c' and 'C'
// change the current attr or char, 's' picks a colour).
int edit_visual_entry(const char* kind_label, int index, const char* name, uint8_t default_attr,
                      uint8_t default_char, uint8_t* attr, uint8_t* character);
// A base colour, then its shade, on the row and the one below; ESC keeps the attr.
void choose_extended_colour(uint8_t* attr, int row);
// The attr/char at the cell, with the big-tile mode's second cell to its right.
void draw_visual_cell(int column, int row, uint8_t attr, uint8_t character);

void edit_colours();
// Red, green, blue and extra of the entry; true when it changed (ESC at any question: false).
bool ask_colour_values(int index);
