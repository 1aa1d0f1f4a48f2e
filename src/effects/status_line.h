#pragma once
// The bottom row of the main screen: rest and repeat counters, hunger, spells to study, free
// specialty slots, the five states, trap-detected ground, speed and depth, and the key
// buttons at its right. While a full-screen display covers the map only the buttons show.
#include <cstdint>

// An item printer draws its text (or nothing) at the column of the row and returns the
// columns it used; the next item starts right after.
using status_item_printer = int (*)(int row, int column);
constexpr int status_item_count = 10;
// rest, hunger, study, specialties, blind, confused, afraid, paralyzed, poisoned, trap detect
extern const status_item_printer status_line_items[status_item_count];

// The first record whose limit exceeds the nourishment applies.
struct hunger_level {
    int32_t upper_limit;
    const char* text;  // none at the normal level
    uint8_t width;
    uint8_t colour;
};
constexpr int hunger_level_count = 6;
extern const hunger_level hunger_levels[hunger_level_count];

// Redraws the whole row and sets the limits of the key buttons on it.
void draw_status_line();
// Only the depth field, which also sets the buttons' right limit.
void draw_depth();
int draw_speed(int row, int column);

// The depth and status-line rows of the redraw work; menus and prompts draw through the
// same drawer.
void install_status_line_work();
