/*
 * Puts text on the term by three routes: drawing at a given place, a replaceable sink for running
 * text, and a line buffer that is filled by column and then handed to a line sink. The drawing
 * functions translate character names in a local copy, so the caller's text stays unchanged. The
 * screen sink carries on from the term's cursor, so successive calls form one wrapped paragraph.
 * The line sinks read cells up to the first character 0 and send them to a file or to the next
 * screen row.
 */
#include "interface/screen_text.h"

#include <cstring>

#include "foundation/char_escapes.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/options.h"

text_sink text_sink_hook = emit_text_to_screen;
int text_wrap_column = 0;
int text_indent = 0;

line_cell* line_buffer = nullptr;
line_sink line_sink_hook = nullptr;
FILE* line_dump_file = nullptr;
int line_screen_row = 0;

namespace {

constexpr size_t draw_buffer_size = 1024;

// Copies the text (cut to 1023 characters) and translates its character names.
void translate_for_drawing(char* buf, const char* text) {
    copy_bounded(buf, text, draw_buffer_size);
    translate_char_escapes(buf, char_fold_none);
}

int term_width() { return current_term->width; }

// Expects translated text, since the length decides the column: 20 characters on 80 columns start
// at 30, and text wider than the term starts at 0.
int centred_column(const char* text) {
    int column = (term_width() - static_cast<int>(std::strlen(text))) / 2;
    return column < 0 ? 0 : column;
}

}  // namespace

void draw_text_at(uint8_t colour, const char* text, int row, int column) {
    char buf[draw_buffer_size];
    translate_for_drawing(buf, text);
    term_put_text_at(column, row, -1, colour, buf);
}

void draw_white_text_at(const char* text, int row, int column) {
    draw_text_at(colour_white, text, row, column);
}

void draw_centred_text(const char* text, int row) {
    char buf[draw_buffer_size];
    translate_for_drawing(buf, text);
    term_put_text_at(centred_column(buf), row, -1, colour_white, buf);
}

void erase_and_draw_text(uint8_t colour, const char* text, int row, int column) {
    // The erase also sets the cursor that term_add_text writes from, so if it fails nothing is
    // drawn.
    if (term_erase_cells(column, row, term_width())) return;
    char buf[draw_buffer_size];
    translate_for_drawing(buf, text);
    term_add_text(-1, colour, buf);
}

void erase_and_draw_white_text(const char* text, int row, int column) {
    erase_and_draw_text(colour_white, text, row, column);
}

void erase_and_draw_centred_text(const char* text, int row) {
    char buf[draw_buffer_size];
    // Translated before the erase, because the starting column depends on the final length.
    translate_for_drawing(buf, text);
    if (term_erase_cells(centred_column(buf), row, term_width())) return;
    term_add_text(-1, colour_white, buf);
}

void clear_prompt_line() { erase_and_draw_white_text("", 0, 0); }

void erase_rows_from(int row) {
    // A negative row starts at the top, and a row below the term erases nothing.
    for (int y = row < 0 ? 0 : row; y < current_term->height; y++)
        term_erase_cells(0, y, term_width());
}

void place_cursor(int row, int column) { term_move_cursor(column, row); }

void emit_text(const char* text) { emit_coloured_text(colour_white, text); }

void emit_coloured_text(uint8_t colour, const char* text) {
    // With no sink set the text is dropped.
    if (text_sink_hook) text_sink_hook(colour, text);
}

namespace {

// Moves the cursor to the indent of the next row and erases that row from there.
void start_wrapped_row(int row) {
    if (row + 1 >= current_term->height) {
        // No row left: stay unusable so further text is dropped.
        current_term->target_screen.cursor_unusable = 1;
        return;
    }
    // The erase leaves the cursor at the indent, where the next character goes.
    term_erase_cells(text_indent, row + 1, term_width());
}

}  // namespace

void emit_text_to_screen(uint8_t colour, const char* text) {
    int w = term_width();
    // The wrap column can only narrow the row; 0 or a value beyond the term's width leaves the
    // full width.
    if (text_wrap_column > 0 && text_wrap_column < w) w = text_wrap_column;
    for (const char* p = text; *p; p++) {
        int x, y;
        term_query_cursor(&x, &y);
        char c = *p;
        if (c == '\n') {
            start_wrapped_row(y);
            continue;
        }
        if (!(char_bits(c) & char_printable)) c = ' ';
        // Drops text once the rows have run out. At the right edge the character goes on, since
        // the wrap below may still find a new row.
        if (current_term->target_screen.cursor_unusable && x < w - 1) continue;
        // A character other than a space wraps when it reaches the last column. A space is not
        // worth a new row and is added or dropped below.
        if (x >= w - 1 && c != ' ') {
            int space = -1;
            for (int i = w - 2; i >= 0; i--) {
                uint8_t a, ch;
                term_query_cell(i, y, &a, &ch);
                if (ch == ' ') {
                    space = i;
                    break;
                }
            }
            // A space at w - 2 means the word ended just before the edge, so nothing is carried;
            // with no space at all the long word is broken here. With w = 20 and the last space at
            // 15, cells 16 to 18 move to the next row.
            if (space >= 0 && space < w - 2) {
                // Carry the partial word after the space to the next row.
                line_cell word[term_max_size];
                int n = 0;
                for (int i = space + 1; i < x && i < term_width(); i++) {
                    // The cells are read back from the screen with their colours, as the word may
                    // have come from earlier calls. They must be copied before the erase.
                    term_query_cell(i, y, &word[n].colour, &word[n].character);
                    n++;
                }
                term_erase_cells(space + 1, y, n);
                start_wrapped_row(y);
                for (int i = 0; i < n; i++)
                    term_add_char(word[i].colour, static_cast<char>(word[i].character));
            } else {
                start_wrapped_row(y);
            }
            // The wrap moved the cursor, so the old position no longer holds.
            term_query_cursor(&x, &y);
        }
        // Spaces that fall beyond the wrap column are dropped.
        if (x < w) term_add_char(colour, c);
    }
}

void put_line_buffer_text(uint8_t colour, const char* text, int column) {
    if (!line_buffer || column < 0 || column >= line_buffer_width) return;
    int end = 0;
    while (end < line_buffer_width && line_buffer[end].character) end++;
    // Fills the gap with blanks, because a character 0 left before the new text would end the line
    // early. If the line ends at 10 and the text goes to 15, cells 10 to 14 are filled.
    for (int i = end; i < column; i++) line_buffer[i] = {' ', colour_white};
    char buf[draw_buffer_size];
    copy_bounded(buf, text, sizeof buf);
    if (current_term && current_term->translate_char_hook) {
        // Probes the term's hook with 128: if it comes back unchanged the names are translated
        // with char_fold_term, otherwise with char_fold_none. With no term or no hook they stay
        // untranslated.
        bool folds = current_term->translate_char_hook(128) == 128;
        translate_char_escapes(buf, folds ? char_fold_term : char_fold_none);
    }
    int x = column;
    // Stops one cell short of the width to keep room for the ending 0, so a line holds at most 79
    // characters. Text put before the old end also cuts off whatever followed it.
    for (const char* p = buf; *p && x < line_buffer_width - 1; p++, x++)
        line_buffer[x] = {static_cast<uint8_t>(*p), colour};
    line_buffer[x].character = 0;
}

namespace {

// The number starts right after the label: a label of 3 characters at column 10 puts it at 13. The
// format must take exactly one long.
void put_label_and_number(const char* label, long value, int column, uint8_t colour,
                          const char* format) {
    put_line_buffer_text(colour_white, label, column);
    char number[32];
    format_to_buffer(number, sizeof number, format, value);
    put_line_buffer_text(colour, number, column + static_cast<int>(std::strlen(label)));
}

}  // namespace

void put_line_label_and_number9(const char* label, long value, int column, uint8_t colour) {
    put_label_and_number(label, value, column, colour, "%9ld");
}

void put_line_label_and_number6(const char* label, long value, int column, uint8_t colour) {
    put_label_and_number(label, value, column, colour, "%6ld");
}

void put_line_label_and_number_pair(const char* label, long a, long b, int column,
                                    uint8_t colour) {
    put_label_and_number(label, a, column, colour, "%6ld");
    // The 6 is the width of "%6ld" above, so the two must change together.
    int x = column + static_cast<int>(std::strlen(label)) + 6;
    put_line_buffer_text(colour, ".", x);
    char number[32];
    size_t n = format_to_buffer(number, sizeof number, "%8ld", b);
    // Points at the last character of the formatted number: a = 12 and b = 35 show as "12.5" after
    // the padding.
    put_line_buffer_text(colour, n ? number + n - 1 : "", x + 1);
}

void emit_line_buffer(const line_cell* line) {
    if (line_sink_hook) line_sink_hook(line);
}

int line_text_for_file(const line_cell* line, char* out) {
    bool term_fold = options && option_on(opt_xchars_to_file);
    int n = 0;
    for (; n < line_buffer_width && line[n].character; n++) {
        uint8_t c = line[n].character;
        // Bytes below 0x80 pass unchanged; the others go through the term's translation or the
        // table, whose index starts at 0x80.
        if (c >= 0x80) c = term_fold ? term_translate_high_char(c) : high_char_fold_table[c - 0x80];
        out[n] = static_cast<char>(c);
    }
    out[n] = '\0';
    return n;
}

void write_line_buffer_to_file(const line_cell* line) {
    if (!line_dump_file) return;
    char text[line_buffer_width + 1];
    line_text_for_file(line, text);
    // Each character is passed as an argument, so a '%' in the line is not taken for a format.
    for (const char* c = text; *c; c++) write_formatted_escaped(line_dump_file, char_fold_none, "%c", *c);
    write_formatted_escaped(line_dump_file, char_fold_none, "\n");
}

void write_line_buffer_to_screen(const line_cell* line) {
    // The row advances even when the erase fails, so later lines keep their places. Whoever starts
    // a display sets line_screen_row first.
    if (term_erase_cells(0, line_screen_row, term_width()) == 0) {
        for (int i = 0; i < line_buffer_width && line[i].character; i++)
            term_put_char_at(i, line_screen_row, line[i].colour,
                             static_cast<char>(line[i].character));
    }
    line_screen_row++;
}
