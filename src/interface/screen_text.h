#pragma once
// Text on the screen: drawing with character names translated, the prompt line, a
// word-wrapping text sink, and the 80-cell line buffer shared by screens and dumps.
#include <cstdint>
#include <cstdio>

// Drawing. Texts have their bracketed character names translated (at most 1023 characters).
void draw_text_at(uint8_t colour, const char* text, int row, int column);
void draw_white_text_at(const char* text, int row, int column);
void draw_centred_text(const char* text, int row);
// Erases from (column, row) to the end of the row and draws there; the cursor ends after
// the text. With row 0 and column 0 this is the prompt line; "" just clears.
void erase_and_draw_text(uint8_t colour, const char* text, int row, int column);
void erase_and_draw_white_text(const char* text, int row, int column);
void erase_and_draw_centred_text(const char* text, int row);
void clear_prompt_line();
void erase_rows_from(int row);
void place_cursor(int row, int column);

// The text sink: where emit_text goes. The screen sink writes at the cursor and wraps
// between words at text_wrap_column (0: the term's width), continuing at text_indent.
using text_sink = void (*)(uint8_t colour, const char* text);
extern text_sink text_sink_hook;
extern int text_wrap_column;
extern int text_indent;
void emit_text(const char* text);
void emit_coloured_text(uint8_t colour, const char* text);
void emit_text_to_screen(uint8_t colour, const char* text);

// The line buffer: 80 cells, character first; a cell with character 0 ends the line.
constexpr int line_buffer_width = 80;
struct line_cell {
    uint8_t character;
    uint8_t colour;
};
using line_sink = void (*)(const line_cell* line);
extern line_cell* line_buffer;
extern line_sink line_sink_hook;
extern FILE* line_dump_file;   // where write_line_buffer_to_file writes
extern int line_screen_row;    // the next row write_line_buffer_to_screen draws

void put_line_buffer_text(uint8_t colour, const char* text, int column);
void put_line_label_and_number9(const char* label, long value, int column, uint8_t colour);
void put_line_label_and_number6(const char* label, long value, int column, uint8_t colour);
// The label, a as "%6ld", a point, then the last digit of b.
void put_line_label_and_number_pair(const char* label, long a, long b, int column,
                                    uint8_t colour);
void emit_line_buffer(const line_cell* line);
// The line's characters as a file gets them (accented ones in their plain form unless
// xchars_to_file), into out (line_buffer_width + 1 bytes); the length.
int line_text_for_file(const line_cell* line, char* out);
void write_line_buffer_to_file(const line_cell* line);
void write_line_buffer_to_screen(const line_cell* line);
