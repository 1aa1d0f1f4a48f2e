#pragma once
// Off-screen pages of 80-cell lines, each line ending at its first empty cell: the character
// sheet pages and the character dump are built into them, then shown or written out.
#include <cstdint>

#include "interface/screen_text.h"

constexpr int sheet_canvas_lines = 30;
constexpr int dump_canvas_lines = 500;

struct text_canvas {
    line_cell* cells;  // line_count lines of line_buffer_width cells
    int line_count;
};

// The two sheet pages and the dump; no cells before start-up allocated them.
text_canvas sheet_page_canvas(int page);
text_canvas character_dump_canvas();

// Empties lines first .. last - 1.
void clear_canvas_lines(const text_canvas& canvas, int first, int last);
// As the line buffer does: a gap before the column fills with white blanks, and a line keeps
// at most 79 characters. Lines outside the canvas are left alone.
void put_canvas_text(const text_canvas& canvas, int line, int column, uint8_t colour, const char* text);
// One cell, over what the line holds there; the cells after it stay.
void put_canvas_char(const text_canvas& canvas, int line, int column, uint8_t colour, char c);
// The white label, then the number in the format right after it.
void put_canvas_number(const text_canvas& canvas, int line, int column, const char* label, const char* format,
                       long value, uint8_t colour);
// The label, then whole.tenths in eight columns right after it.
void put_canvas_tenths(const text_canvas& canvas, int line, int column, const char* label, long tenths,
                       uint8_t colour);
// Copies lines first .. last - 1 to the screen's rows from 0, each from that column of its line.
void show_canvas_lines(const text_canvas& canvas, int first, int last, int column);
