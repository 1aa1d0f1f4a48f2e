/*
 * Composes lines of coloured characters in memory and copies ranges of them to the terminal. A
 * canvas is only a view of cells held in global storage, so several writers can build up one page
 * before it is shown. The writers fill gaps with blanks because an empty cell is what tells the
 * copying where a line stops.
 */
#include "screens/text_canvas.h"

#include <cstring>

#include "screens/pictures.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"

namespace {

line_cell* line_at(const text_canvas& canvas, int line) {
    if (!canvas.cells || line < 0 || line >= canvas.line_count) return nullptr;
    return canvas.cells + line * line_buffer_width;
}

// Texts without a bracket or a high character draw as they stand.
bool is_plain(const char* text) {
    for (const char* p = text; *p; p++)
        if (*p == '[' || static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

}  // namespace

text_canvas sheet_page_canvas(int page) {
    if (page < 0 || page > 1 || !sheet_canvases[page]) return {nullptr, 0};
    return {reinterpret_cast<line_cell*>(sheet_canvases[page]), sheet_canvas_lines};
}

text_canvas character_dump_canvas() {
    if (!dump_canvas) return {nullptr, 0};
    return {reinterpret_cast<line_cell*>(dump_canvas), dump_canvas_lines};
}

// Zeroed cells hold no character, so a cleared line reads as empty. Clipping comes first, so that
// an inverted range returns before a negative size could reach memset.
void clear_canvas_lines(const text_canvas& canvas, int first, int last) {
    if (!canvas.cells) return;
    if (first < 0) first = 0;
    if (last > canvas.line_count) last = canvas.line_count;
    if (first >= last) return;
    std::memset(canvas.cells + first * line_buffer_width, 0,
                sizeof(line_cell) * static_cast<size_t>((last - first) * line_buffer_width));
}

// The text becomes the line's new end: the closing empty cell cuts off what stood after it, so
// parts of a line go in from left to right.
void put_canvas_text(const text_canvas& canvas, int line, int column, uint8_t colour, const char* text) {
    line_cell* cells = line_at(canvas, line);
    if (!cells || column < 0 || column >= line_buffer_width) return;
    if (is_plain(text)) {
        // Nothing to translate: straight into the cells, as the line buffer would put it.
        int end = 0;
        while (end < column && cells[end].character) end++;
        for (int x = end; x < column; x++) cells[x] = {' ', colour_white};
        int x = column;
        for (const char* p = text; *p && x < line_buffer_width - 1; p++, x++)
            cells[x] = {static_cast<uint8_t>(*p), colour};
        cells[x].character = 0;
        return;
    }
    // The line buffer's routine writes wherever line_buffer points, so the pointer is lent this
    // line and must be put back, or later output would land in the canvas.
    line_cell* saved = line_buffer;
    line_buffer = cells;
    put_line_buffer_text(colour, text, column);
    line_buffer = saved;
}

void put_canvas_char(const text_canvas& canvas, int line, int column, uint8_t colour, char c) {
    line_cell* cells = line_at(canvas, line);
    if (!cells || column < 0 || column >= line_buffer_width - 1) return;
    // The line runs unbroken from column 0: fill back from the column to where it ends.
    for (int x = column - 1; x >= 0 && !cells[x].character; x--) cells[x] = {' ', colour_white};
    cells[column] = {static_cast<uint8_t>(c), colour};
}

// The number's column comes from the label's length in bytes, so the label must take one cell per
// byte. The format must take a long.
void put_canvas_number(const text_canvas& canvas, int line, int column, const char* label, const char* format,
                       long value, uint8_t colour) {
    put_canvas_text(canvas, line, column, colour_white, label);
    char number[32];
    format_to_buffer(number, sizeof number, format, value);
    put_canvas_text(canvas, line, column + static_cast<int>(std::strlen(label)), colour, number);
}

void put_canvas_tenths(const text_canvas& canvas, int line, int column, const char* label, long tenths,
                       uint8_t colour) {
    put_canvas_text(canvas, line, column, colour_white, label);
    char number[32];
    // 123 splits into 12 and 3, -57 into -5 and 7: the remainder is taken from the positive value,
    // so no second minus follows the point.
    format_to_buffer(number, sizeof number, "%6ld.%ld", tenths / 10, (tenths < 0 ? -tenths : tenths) % 10);
    put_canvas_text(canvas, line, column + static_cast<int>(std::strlen(label)), colour, number);
}

void show_canvas_lines(const text_canvas& canvas, int first, int last, int column) {
    if (column < 0) column = 0;
    for (int line = first; line < last; line++) {
        const line_cell* cells = line_at(canvas, line);
        if (!cells) continue;
        const int row = line - first;
        // One draw per run of a colour.
        char run[line_buffer_width + 1];
        for (int x = column; x < line_buffer_width && cells[x].character;) {
            const uint8_t colour = cells[x].colour;
            const int start = x;
            int n = 0;
            for (; x < line_buffer_width && cells[x].character && cells[x].colour == colour; x++)
                run[n++] = static_cast<char>(cells[x].character);
            run[n] = '\0';
            // Subtracting column moves the view sideways: with column 10, a run starting at cell
            // 14 lands on screen column 4.
            term_put_text_at(start - column, row, n, colour, run);
        }
    }
}
