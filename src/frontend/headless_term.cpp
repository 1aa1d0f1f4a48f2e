/*
 * Acts as a screen kept in memory: the hooks that headless_open installs write cells into four
 * parallel arrays and, while recording is on, log their calls. The hooks receive no object; they
 * find it through current_term->owner, so its term must be the current one when they run. Input
 * goes the other way: an input action that waits takes the next script item and queues it on the
 * term. The dump functions read the kept cells directly and need no current term.
 */
#include "frontend/headless_term.h"

#include <algorithm>
#include <cstdio>

#include "foundation/colour.h"
#include "platform/clock.h"

namespace {

headless_term* backend() { return static_cast<headless_term*>(current_term->owner); }

// Callers log before they clip, so the record shows the run the term asked for, even where part of
// it lies off the screen.
void record(headless_term* h, uint8_t hook, int column, int row, int count, uint8_t colour,
            const char* chars) {
    if (!h->recording) return;
    headless_call call{hook, column, row, count, colour, {}};
    if (chars) call.chars.assign(chars, static_cast<size_t>(count));
    h->calls.push_back(std::move(call));
}

// Cells a hook may touch: a run is cut at the right edge.
int clip(const headless_term* h, int column, int row, int count) {
    // A start outside the screen or an empty run gives 0, which makes the callers' loops do
    // nothing.
    if (row < 0 || row >= h->height || column < 0 || column >= h->width || count <= 0) return 0;
    // On an 80-cell row, 10 cells from column 75 come back as 5. Comparing with the room left
    // avoids adding column and count, which could overflow.
    return count < h->width - column ? count : h->width - column;
}

void put_cell(headless_term* h, int column, int row, uint8_t colour, uint8_t character,
              uint8_t tile_colour, uint8_t tile_character) {
    // Row 2, column 5 of an 80-cell-wide screen is cell 165 in each of the four arrays.
    size_t i = static_cast<size_t>(row) * h->width + column;
    h->colours[i] = colour;
    h->chars[i] = character;
    h->tile_colours[i] = tile_colour;
    h->tile_chars[i] = tile_character;
}

void blank_all(headless_term* h) {
    std::fill(h->colours.begin(), h->colours.end(), 0);
    std::fill(h->chars.begin(), h->chars.end(), ' ');
    std::fill(h->tile_colours.begin(), h->tile_colours.end(), 0);
    std::fill(h->tile_chars.begin(), h->tile_chars.end(), 0);
}

// Old contents are discarded, not moved. The size and the arrays change together because clip
// checks against width and height alone.
void size_cells(headless_term* h, int width, int height) {
    size_t cells = static_cast<size_t>(width) * height;
    h->width = width;
    h->height = height;
    h->colours.assign(cells, 0);
    h->chars.assign(cells, ' ');
    h->tile_colours.assign(cells, 0);
    h->tile_chars.assign(cells, 0);
}

void draw_text(int column, int row, int count, uint8_t colour, const char* chars) {
    headless_term* h = backend();
    record(h, headless_call_text, column, row, count, colour, chars);
    int n = clip(h, column, row, count);
    // Text writes zeros to the tile arrays, so a picture drawn there earlier leaves nothing
    // behind.
    for (int i = 0; i < n; i++)
        put_cell(h, column + i, row, colour, static_cast<uint8_t>(chars[i]), 0, 0);
}

void draw_pictures(int column, int row, int count, const uint8_t* colours, const uint8_t* chars,
                   const uint8_t* tile_colours, const uint8_t* tile_chars) {
    headless_term* h = backend();
    // The colours can differ from cell to cell, but a log entry has room for one and takes the
    // first.
    record(h, headless_call_picture, column, row, count, colours[0],
           reinterpret_cast<const char*>(chars));
    int n = clip(h, column, row, count);
    for (int i = 0; i < n; i++)
        put_cell(h, column + i, row, colours[i], chars[i], tile_colours[i], tile_chars[i]);
}

void erase_run(int column, int row, int count) {
    headless_term* h = backend();
    record(h, headless_call_erase, column, row, count, 0, nullptr);
    int n = clip(h, column, row, count);
    for (int i = 0; i < n; i++) put_cell(h, column + i, row, 0, ' ', 0, 0);
}

// Notes the position without touching the cells, so a dump does not show the cursor.
void draw_cursor(int column, int row) {
    headless_term* h = backend();
    record(h, headless_call_cursor, column, row, 1, 0, nullptr);
    h->cursor_col = column;
    h->cursor_row = row;
}

void draw_big_cursor(int column, int row) {
    headless_term* h = backend();
    record(h, headless_call_big_cursor, column, row, 1, 0, nullptr);
    h->cursor_col = column;
    h->cursor_row = row;
}

// Queues the next script item; false when the script is used up.
bool feed_script(headless_term* h) {
    // Loops because an item may give no input: a menu command without a hook, or a tap the term
    // turns down, is passed over and the next item tried.
    while (h->script_next < h->script.items.size()) {
        // The place moves on before the item is carried out, so a menu hook that itself waits for
        // input goes on with the next item instead of repeating this one.
        const key_script_item& item = h->script.items[h->script_next++];
        if (item.kind == script_item_menu) {
            // As a window takes one menu click at a time, the game reads what the command
            // left before the next item comes.
            if (h->menu_hook) {
                h->menu_hook(h->script, item);
                return true;
            }
            continue;
        }
        int result = item.kind == script_item_tap
                         ? term_queue_pointer(item.column, item.row, item.button)
                         : term_queue_key(item.key);
        // The rest of one press (a special key's trigger sequence) comes at once.
        while (h->script_next < h->script.items.size() && h->script.items[h->script_next].joined)
            term_queue_key(h->script.items[h->script_next++].key);
        // The result is that of the tap or of the press's first key; the joined keys' results are
        // not looked at.
        if (result == 0) return true;  // a tap outside the term is dropped
    }
    return false;
}

// Returns 0 for an action dealt with, -1 for a wait with no input left, and 1 for an action code
// not listed here.
int handle_action(int code, int value) {
    headless_term* h = backend();
    record(h, headless_call_action, code, value, 0, 0, nullptr);
    switch (code) {
        case term_action_input:
            // Only a wait takes script input, as a player types while the game waits.
            if (value && !feed_script(h)) {
                // Without an end hook the wait fails with -1 instead.
                if (h->script_end_hook) h->script_end_hook(h);
                return -1;
            }
            return 0;
        case term_action_flush:
        case term_action_idle:
        case term_action_settings:
            return 0;
        case term_action_clear:
            blank_all(h);
            return 0;
        case term_action_bell:
            h->bells++;
            return 0;
        case term_action_sleep:
            platform_sleep_ms(value);
            return 0;
        default:
            return 1;
    }
}

int ignore_user_request(int) { return 0; }

}  // namespace

// The low four bits pick one of 16 letters, so 0x05 and 0x15 give the same one.
char headless_colour_letter(uint8_t colour) { return colour_letters[colour & 0x0F]; }

int headless_open(headless_term* h, int width, int height) {
    // Comes first, so that a refused size leaves the clock, slot 0 and the current term as they
    // were.
    if (term_create(&h->main, width, height, 1024)) return -1;
    // Sleeps must never really wait.
    if (!platform_clock_is_virtual()) platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    term* t = &h->main;
    t->cursor_drawn = 1;
    t->high_cells_as_pictures = 1;
    t->blank_colour = colour_white;
    t->blank_char = ' ';
    t->owner = h;
    t->user_request_hook = ignore_user_request;
    t->action_hook = handle_action;
    t->cursor_hook = draw_cursor;
    t->big_cursor_hook = draw_big_cursor;
    t->erase_run_hook = erase_run;
    t->draw_text_hook = draw_text;
    t->draw_picture_hook = draw_pictures;
    // Sized before the term becomes current, so that a drawing hook finds cells to write to.
    size_cells(h, width, height);
    h->cursor_col = -1;
    h->cursor_row = -1;
    h->bells = 0;
    h->calls.clear();
    // Just the reading place is rewound. The script, its two hooks and the recording flag stay as
    // the caller set them.
    h->script_next = 0;
    term_table[0] = t;
    term_make_current(t);
    return 0;
}

void headless_close(headless_term* h) {
    term_release(&h->main);
    // The slot is emptied only while it still holds this term; a different term put there since
    // then stays.
    if (term_table[0] == &h->main) term_table[0] = nullptr;
    size_cells(h, 0, 0);
}

int headless_resize(headless_term* h, int width, int height) {
    // The size change applies to the current term, so this one is switched in for the call and the
    // previous one is put back whatever the result.
    term* previous = current_term;
    term_make_current(&h->main);
    int result = term_change_size(width, height);
    // When the term declines the size, the cells keep their old size and contents and still match
    // it. Otherwise they start blank.
    if (result == 0) size_cells(h, width, height);
    term_make_current(previous);
    return result;
}

std::string dump_cells(int width, int height, const uint8_t* colour_cells, const uint8_t* char_cells,
                       bool with_colours) {
    std::string out, text, colours;
    for (int y = 0; y < height; y++) {
        text.clear();
        colours.clear();
        for (int x = 0; x < width; x++) {
            size_t i = static_cast<size_t>(y) * width + x;
            uint8_t c = colour_cells[i], ch = char_cells[i];
            // The top bit must be set in both bytes: 0x85 with 0x90 prints '*', 0x05 with 0x90
            // prints '?', and 0x85 with 'A' stays 'A'.
            if ((c & 0x80) && (ch & 0x80)) {
                text += '*';
                colours += '*';
            } else {
                text += ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
                colours += headless_colour_letter(c);
            }
        }
        // Blanks are measured on the characters alone, so colours on trailing spaces are cut too.
        // A wholly blank row finds nothing and keeps 0 characters, but still gets its line feed,
        // so line numbers match rows.
        size_t end = text.find_last_not_of(' ');
        size_t keep = end == std::string::npos ? 0 : end + 1;
        out.append(text, 0, keep);
        out += '\n';
        if (with_colours) {
            out.append(colours, 0, keep);
            out += '\n';
        }
    }
    return out;
}

std::string headless_dump(const headless_term* h, bool with_colours) {
    return dump_cells(h->width, h->height, h->colours.data(), h->chars.data(), with_colours);
}

int write_dump_text(const std::string& dump, const char* path) {
    bool to_stdout = path[0] == '-' && path[1] == 0;
    std::FILE* file = to_stdout ? stdout : std::fopen(path, "wb");
    if (!file) return -1;
    bool ok = std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
    // The flush or close stands before the && so that it runs even after a short write. Buffered
    // data may reach the disk only here, so its failure counts as a failed dump.
    ok = (to_stdout ? std::fflush(file) : std::fclose(file)) == 0 && ok;
    return ok ? 0 : -1;
}

int headless_write_dump(const headless_term* h, const char* path, bool with_colours) {
    return write_dump_text(headless_dump(h, with_colours), path);
}
