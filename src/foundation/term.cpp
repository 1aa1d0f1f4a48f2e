/*
 * Keeps character screens in memory and draws text into the target screen of current_term, noting
 * which cells changed. Text goes through term_store_text, which writes the four layers of a row
 * and passes the changed span to term_mark_span; clearing and resizing mark everything instead. A
 * term is set up with term_create, opened and chosen with term_make_current, and given up with
 * term_release. The calls that draw, move the cursor, resize or save screens use current_term
 * without checking it, so a term must be current first.
 */
#include "foundation/term.h"

#include <cstring>

#include "foundation/memory.h"

term* term_table[term_table_size];
term* current_term = nullptr;

// Replacement of bytes 0x80-0xFF: accented letters fold to their plain letter,
// everything else to a space.
const uint8_t high_char_fold_table[128] = {
    // 0x80-0xBF
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
    // 0xC0-0xCF
    'A', 'A', 'A', 'A', 'A', 'A', ' ', 'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
    // 0xD0-0xDF
    'D', 'N', 'O', 'O', 'O', 'O', 'O', ' ', 'O', 'U', 'U', 'U', 'U', 'Y', ' ', ' ',
    // 0xE0-0xEF
    'a', 'a', 'a', 'a', 'a', 'a', ' ', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    // 0xF0-0xFF
    'o', 'n', 'o', 'o', 'o', 'o', 'o', ' ', 'o', 'u', 'u', 'u', 'u', 'y', ' ', 'y',
};

namespace {

bool inside(const term* t, int column, int row) {
    return column >= 0 && row >= 0 && column < t->width && row < t->height;
}

void release_saved_screens(term* t) {
    while (t->saved_screens) {
        term_screen* s = t->saved_screens;
        t->saved_screens = s->next;
        release_screen_buffer(s);
        release_memory(s);
    }
}

// The cursor of a screen that no longer fits the term is unusable.
void fit_cursor(term_screen* s, int width, int height) {
    if (s->cursor_col >= width || s->cursor_row >= height) s->cursor_unusable = 1;
}

// A new screen of the new size holding the top-left part of the old one.
void resize_screen(term_screen* s, int old_w, int old_h, int w, int h) {
    term_screen fresh{};
    allocate_screen_buffer(&fresh, w, h);
    // Copies the overlap: from 80x24 to 100x20 that is 80 columns by 20 rows. New cells outside it
    // stay zero, not blank_char.
    copy_screen_buffer(&fresh, s, old_w < w ? old_w : w, old_h < h ? old_h : h);
    // fresh replaces the whole record, so the link to the next saved screen has to be carried
    // over.
    fresh.next = s->next;
    release_screen_buffer(s);
    *s = fresh;
    fit_cursor(s, w, h);
}

}  // namespace

// Builds four zeroed layers, each one block of width * height bytes with a table of row pointers
// into it. term_clear_screen fills a layer through row 0 and release_screen_buffer frees it
// through row 0, so row 0 must keep pointing at the start of its block. Layers already held by the
// screen are overwritten, not released.
void allocate_screen_buffer(term_screen* screen, int width, int height) {
    uint8_t*** layers[4] = {&screen->colours, &screen->chars, &screen->tile_colours,
                            &screen->tile_chars};
    for (uint8_t*** layer : layers) {
        uint8_t* block = allocate_array<uint8_t>(static_cast<size_t>(width) * height);
        uint8_t** rows = allocate_array<uint8_t*>(height);
        for (int y = 0; y < height; y++) rows[y] = block + static_cast<size_t>(y) * width;
        *layer = rows;
    }
    screen->cursor_unusable = 0;
    screen->cursor_visible = 0;
    screen->cursor_col = 0;
    screen->cursor_row = 0;
}

// Copies the top-left rectangle and the whole cursor state. Both screens need at least the given
// columns and rows, since nothing is checked here.
void copy_screen_buffer(term_screen* destination, const term_screen* source, int columns,
                        int rows) {
    for (int y = 0; y < rows; y++) {
        std::memcpy(destination->colours[y], source->colours[y], columns);
        std::memcpy(destination->chars[y], source->chars[y], columns);
        std::memcpy(destination->tile_colours[y], source->tile_colours[y], columns);
        std::memcpy(destination->tile_chars[y], source->tile_chars[y], columns);
    }
    destination->cursor_col = source->cursor_col;
    destination->cursor_row = source->cursor_row;
    destination->cursor_unusable = source->cursor_unusable;
    destination->cursor_visible = source->cursor_visible;
}

// Accepts a screen whose layers are null and leaves them null, so a second call does nothing.
void release_screen_buffer(term_screen* screen) {
    uint8_t*** layers[4] = {&screen->colours, &screen->chars, &screen->tile_colours,
                            &screen->tile_chars};
    for (uint8_t*** layer : layers) {
        if (*layer) release_memory((*layer)[0]);
        *layer = release_array(*layer);
    }
}

void term_mark_all_changed(term* t) {
    t->dirty_top = 0;
    t->dirty_bottom = static_cast<uint8_t>(t->height - 1);
    std::memset(t->dirty_left, 0, t->height);
    std::memset(t->dirty_right, t->width - 1, t->height);
}

// Puts left past right in each row and top past bottom, which makes the changed area empty.
void term_mark_nothing_changed(term* t) {
    t->dirty_top = t->height;
    t->dirty_bottom = 0;
    std::memset(t->dirty_left, t->width, t->height);
    std::memset(t->dirty_right, 0, t->height);
}

// Returns -1 and leaves t alone when an argument is out of range. Otherwise it zeroes the whole
// record without releasing anything, so a term in use needs term_release first, and open_hook has
// to be set after this call and before the first term_make_current.
int term_create(term* t, int width, int height, int event_capacity) {
    if (width <= 0 || height <= 0 || width > term_max_size || height > term_max_size) return -1;
    if (event_capacity < 1 || event_capacity > UINT16_MAX) return -1;
    std::memset(static_cast<void*>(t), 0, sizeof(*t));
    t->events = allocate_array<term_event>(event_capacity);
    t->event_capacity = static_cast<uint16_t>(event_capacity);
    t->width = static_cast<uint8_t>(width);
    t->height = static_cast<uint8_t>(height);
    t->dirty_left = allocate_array<uint8_t>(height);
    t->dirty_right = allocate_array<uint8_t>(height);
    allocate_screen_buffer(&t->shown_screen, width, height);
    allocate_screen_buffer(&t->target_screen, width, height);
    term_mark_all_changed(t);
    t->blank_colour = 0;
    t->blank_char = ' ';
    t->erase_pending = 1;
    return 0;
}

// Runs close_hook while the buffers still exist, and just for a term that was opened. The record
// itself is not freed.
int term_release(term* t) {
    if (t->activated) {
        if (t->close_hook) t->close_hook(t);
        t->activated = 0;
        t->drawable = 0;
    }
    release_screen_buffer(&t->shown_screen);
    release_screen_buffer(&t->target_screen);
    release_saved_screens(t);
    t->dirty_left = release_array(t->dirty_left);
    t->dirty_right = release_array(t->dirty_right);
    t->events = release_array(t->events);
    if (current_term == t) current_term = nullptr;
    return 0;
}

// The action for the old term is requested while current_term still points to it, the one for the
// new term after the switch. open_hook runs for a term not yet activated, before it becomes
// current. A null t leaves no term current.
int term_make_current(term* t) {
    if (current_term == t) return 1;
    if (current_term) term_request_action(term_action_current, 0);
    if (t && !t->activated) {
        if (t->open_hook) t->open_hook(t);
        t->activated = 1;
        t->drawable = 1;
    }
    current_term = t;
    if (t) term_request_action(term_action_current, 1);
    return 0;
}

// Returns -1 for a refused size, 1 for an unchanged one and 0 after a change. Of the saved screens
// just the newest survives.
int term_change_size(int width, int height) {
    term* t = current_term;
    if (t->size_locked || width <= 0 || height <= 0) return -1;
    if (width > term_max_size || height > term_max_size) return -1;
    if (width == t->width && height == t->height) return 1;

    int old_w = t->width, old_h = t->height;
    release_array(t->dirty_left);
    release_array(t->dirty_right);
    t->dirty_left = allocate_array<uint8_t>(height);
    t->dirty_right = allocate_array<uint8_t>(height);
    resize_screen(&t->shown_screen, old_w, old_h, width, height);
    resize_screen(&t->target_screen, old_w, old_h, width, height);
    if (t->saved_screens) {
        // Detaches the newest screen so that release_saved_screens frees the older ones and not
        // this one.
        term_screen* newest = t->saved_screens;
        t->saved_screens = newest->next;
        release_saved_screens(t);
        newest->next = nullptr;
        resize_screen(newest, old_w, old_h, width, height);
        t->saved_screens = newest;
    }
    t->width = static_cast<uint8_t>(width);
    t->height = static_cast<uint8_t>(height);
    t->erase_pending = 1;
    term_mark_all_changed(t);

    term_event resize{};
    resize.kind = event_resize;
    term_unread_event(&resize);
    return 0;
}

// Leaves the cursor alone when the cell lies outside; otherwise it also makes an unusable cursor
// usable again, which is how drawing resumes after a full row.
int term_move_cursor(int column, int row) {
    term* t = current_term;
    if (!inside(t, column, row)) return -1;
    t->target_screen.cursor_col = static_cast<uint8_t>(column);
    t->target_screen.cursor_row = static_cast<uint8_t>(row);
    t->target_screen.cursor_unusable = 0;
    return 0;
}

int term_show_cursor(bool visible) {
    term_screen* s = &current_term->target_screen;
    if ((s->cursor_visible != 0) == visible) return 1;
    s->cursor_visible = visible ? 1 : 0;
    return 0;
}

int term_query_cursor_visible(bool* visible) {
    *visible = current_term->target_screen.cursor_visible != 0;
    return 0;
}

int term_query_cursor(int* column, int* row) {
    const term_screen* s = &current_term->target_screen;
    *column = s->cursor_col;
    *row = s->cursor_row;
    return s->cursor_unusable ? 1 : 0;
}

int term_query_size(int* width, int* height) {
    *width = current_term->width;
    *height = current_term->height;
    return 0;
}

int term_query_cell(int column, int row, uint8_t* colour, uint8_t* character) {
    const term* t = current_term;
    if (!inside(t, column, row)) return -1;
    *colour = t->target_screen.colours[row][column];
    *character = t->target_screen.chars[row][column];
    return 0;
}

// Callers must have clipped the text to the row, as no bounds are checked. The marked span runs
// from the first to the last changed cell: "xbx" over a plain "abc" at column 10 in the same
// colour marks 10 to 12, the unchanged 11 included.
void term_store_text(int column, int row, int count, uint8_t colour, const char* characters) {
    term* t = current_term;
    term_screen* s = &t->target_screen;
    uint8_t* c = s->colours[row];
    uint8_t* ch = s->chars[row];
    uint8_t* tc = s->tile_colours[row];
    uint8_t* tch = s->tile_chars[row];
    int first = -1, last = -1;
    for (int i = 0; i < count; i++) {
        int x = column + i;
        uint8_t b = static_cast<uint8_t>(characters[i]);
        if (c[x] == colour && ch[x] == b && !tc[x] && !tch[x]) continue;
        c[x] = colour;
        ch[x] = term_translate_high_char(b);
        tc[x] = 0;
        tch[x] = 0;
        if (first < 0) first = x;
        last = x;
    }
    if (first >= 0) term_mark_span(t, row, first, last);
}

int term_draw_cell(int column, int row, uint8_t colour, char character) {
    if (!inside(current_term, column, row)) return -1;
    if (!character) return -2;
    term_store_text(column, row, 1, colour, &character);
    return 0;
}

// Returns 1 when the character went into the last column: it is drawn, but the cursor is unusable
// afterwards and a further call gives -1.
int term_add_char(uint8_t colour, char character) {
    term_screen* s = &current_term->target_screen;
    if (s->cursor_unusable) return -1;
    if (!character) return -2;
    term_store_text(s->cursor_col, s->cursor_row, 1, colour, &character);
    s->cursor_col++;
    if (s->cursor_col < current_term->width) return 0;
    s->cursor_unusable = 1;
    return 1;
}

int term_add_text(int max_length, uint8_t colour, const char* text) {
    term* t = current_term;
    term_screen* s = &t->target_screen;
    if (s->cursor_unusable) return -1;
    // One more than a row can hold is enough to tell that the text overruns, and stops strnlen
    // from reading further.
    if (max_length < 0) max_length = t->width + 1;
    int length = static_cast<int>(strnlen(text, static_cast<size_t>(max_length)));
    int room = t->width - s->cursor_col;
    // With width 80 and the cursor at 75, room is 5: "abc" returns 0 with the cursor at 78, while
    // five characters or more draw 5, return 5 and leave the cursor unusable.
    if (length < room) {
        term_store_text(s->cursor_col, s->cursor_row, length, colour, text);
        s->cursor_col = static_cast<uint8_t>(s->cursor_col + length);
        return 0;
    }
    term_store_text(s->cursor_col, s->cursor_row, room, colour, text);
    s->cursor_col = t->width;
    s->cursor_unusable = 1;
    return room;
}

int term_put_char_at(int column, int row, uint8_t colour, char character) {
    int result = term_move_cursor(column, row);
    if (result) return result;
    return term_add_char(colour, character);
}

int term_put_text_at(int column, int row, int max_length, uint8_t colour, const char* text) {
    int result = term_move_cursor(column, row);
    if (result) return result;
    return term_add_text(max_length, colour, text);
}

// Leaves the cursor at the given column, even when a marker widens the erased part to the left. A
// count past the end of the row is clipped: 20 cells from column 70 of 80 become 10.
int term_erase_cells(int column, int row, int count) {
    term* t = current_term;
    if (term_move_cursor(column, row)) return -1;
    if (count > t->width - column) count = t->width - column;
    if (count <= 0) return 0;
    term_screen* s = &t->target_screen;
    uint8_t* c = s->colours[row];
    uint8_t* ch = s->chars[row];
    // A big-tile marker belongs to the tile drawn from the cell on its left.
    if (column > 0 && c[column] == term_big_tile_marker && ch[column] == term_big_tile_marker) {
        // The right end stays put: column 5 with count 3 becomes column 4 with count 4, so cells 4
        // to 7 are erased.
        column--;
        count++;
    }
    int first = -1, last = -1;
    for (int x = column; x < column + count; x++) {
        if (c[x] == t->blank_colour && ch[x] == t->blank_char) continue;
        c[x] = t->blank_colour;
        ch[x] = t->blank_char;
        s->tile_colours[row][x] = 0;
        s->tile_chars[row][x] = 0;
        if (first < 0) first = x;
        last = x;
    }
    if (first >= 0) term_mark_span(t, row, first, last);
    return 0;
}

int term_clear_screen() {
    term* t = current_term;
    term_screen* s = &t->target_screen;
    size_t cells = static_cast<size_t>(t->width) * t->height;
    std::memset(s->colours[0], t->blank_colour, cells);
    std::memset(s->chars[0], t->blank_char, cells);
    std::memset(s->tile_colours[0], 0, cells);
    std::memset(s->tile_chars[0], 0, cells);
    s->cursor_col = 0;
    s->cursor_row = 0;
    s->cursor_unusable = 0;
    term_mark_all_changed(t);
    t->erase_pending = 1;
    return 0;
}

// Puts a copy of the target screen and its cursor on a stack from which term_pop_screen takes the
// newest first.
int term_push_screen() {
    term* t = current_term;
    term_screen* saved = allocate_array<term_screen>(1);
    allocate_screen_buffer(saved, t->width, t->height);
    copy_screen_buffer(saved, &t->target_screen, t->width, t->height);
    saved->next = t->saved_screens;
    t->saved_screens = saved;
    return 0;
}

// Saved screens match the term's size because term_change_size resizes the newest and drops the
// others. With nothing saved, the target screen stays as it is but is still marked as changed
// throughout.
int term_pop_screen() {
    term* t = current_term;
    term_screen* saved = t->saved_screens;
    if (saved) {
        copy_screen_buffer(&t->target_screen, saved, t->width, t->height);
        t->saved_screens = saved->next;
        release_screen_buffer(saved);
        release_memory(saved);
    }
    term_mark_all_changed(t);
    return 0;
}

// A hook on the current term decides for all bytes, plain ASCII included. Without one, 0xE9 takes
// entry 0x69 of the table, which is 'e'.
uint8_t term_translate_high_char(uint8_t byte) {
    if (current_term && current_term->translate_char_hook)
        return current_term->translate_char_hook(byte);
    return byte < 0x80 ? byte : high_char_fold_table[byte - 0x80];
}
