#pragma once
// The character sheet: page 0 (who the character is, stats, combat and experience numbers,
// skill ratings, background) and page 1 (the resistance and ability grids over the twelve
// equipment slots, the stat breakdown), built into canvases and copied to the screen; and the
// compact sheet of character creation, drawn in place.
#include <cstdint>

#include "screens/text_canvas.h"

// The chosen race's and class's names, "" before they are chosen.
const char* character_race_name();
const char* character_class_name();

// A skill's word and its colour.
struct skill_rating {
    const char* word;
    uint8_t colour;
};
// The word for value / step (a step below 1 counts as 1); a negative value is "Awful".
skill_rating rate_skill(int value, int step);
// The colour of a resistance level: below 20 red, 20 yellow, 21..23 white, then light green.
uint8_t pick_value_colour(int level);

// Erases the screen, builds the page (0 or 1) into its canvas and shows its lines 0..24.
void show_character_sheet(int page);
// The compact sheet of character creation.
void show_birth_sheet();
// Its label printers: the white label, then the value right after it as "%9ld", "%6ld" or
// whole.tenths in eight columns.
void print_labelled_long(const char* label, long value, int row, int column, uint8_t colour);
void print_labelled_short(const char* label, long value, int row, int column, uint8_t colour);
void print_labelled_tenths(const char* label, long tenths, int row, int column, uint8_t colour);

// The sheet's parts as the pages and the dump place them, from the given line on.
void write_sheet_page_zero(const text_canvas& canvas, int offset);  // page line n at offset + n
void write_sheet_page_one(const text_canvas& canvas);
void write_slot_header(const text_canvas& canvas, int line);
void write_resistance_rows(const text_canvas& canvas, int first_line);  // eight lines
void write_ability_rows(const text_canvas& canvas, int first_line);     // eight lines
void write_stat_breakdown(const text_canvas& canvas, int first_line);   // heading and six lines

// What the character windows show.
void draw_character_subwindow();        // page 0
void draw_character_extra_subwindow();  // page 1
