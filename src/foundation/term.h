#pragma once
// The virtual terminal: a grid of character cells the game draws into, handed to the
// platform's drawing hooks by term_refresh, with a ring of input events.
#include <cstdint>

// Cell colour and character 255 mark a cell covered by a big tile to its left.
constexpr uint8_t term_big_tile_marker = 255;

// Kind bits of an input event.
constexpr uint32_t event_escape = 1;
constexpr uint32_t event_key = 2;
constexpr uint32_t event_pointer = 4;
constexpr uint32_t event_back = 8;
constexpr uint32_t event_move = 16;
constexpr uint32_t event_select = 32;
constexpr uint32_t event_refresh = 512;
constexpr uint32_t event_resize = 1024;
constexpr uint32_t event_ignore = 0x4000000;
constexpr uint32_t event_stop = 0x8000000;

// Action request codes sent to the platform through term_request_action.
constexpr int term_action_input = 1;         // value 1 wait for input, 0 take what is pending
constexpr int term_action_flush = 2;         // drop or handle all pending platform input
constexpr int term_action_clear = 3;         // clear the whole window
constexpr int term_action_cursor = 4;        // value 0 hide, 1 show the platform cursor
constexpr int term_action_row_done = 5;      // value: the row just sent
constexpr int term_action_refresh_done = 6;  // all changes sent
constexpr int term_action_bell = 7;
constexpr int term_action_idle = 9;          // handle one pending platform message
constexpr int term_action_settings = 10;     // colours, palettes or tiles changed
constexpr int term_action_current = 12;      // value 1 becomes current, 0 stops being current
constexpr int term_action_sleep = 13;        // value: milliseconds

// Largest width and height: the size fields are bytes.
constexpr int term_max_size = 255;
constexpr int term_table_size = 8;

struct term_event {
    uint32_t kind;
    uint8_t column;
    uint8_t row;
    uint8_t key;
    int16_t index;
};

// One screen image: four layers of width x height bytes, each a flat block reached
// through a table of row starts.
struct term_screen {
    uint8_t cursor_unusable;
    uint8_t cursor_visible;
    uint8_t cursor_col;
    uint8_t cursor_row;
    uint8_t** colours;
    uint8_t** chars;
    uint8_t** tile_colours;
    uint8_t** tile_chars;
    term_screen* next;  // the screen below this one on the saved stack
};

struct term;
using term_open_hook = void (*)(term* t);
using term_user_hook = int (*)(int n);
using term_action_hook = int (*)(int code, int value);
using term_cursor_hook = void (*)(int column, int row);
using term_erase_hook = void (*)(int column, int row, int count);
using term_text_hook = void (*)(int column, int row, int count, uint8_t colour, const char* chars);
using term_picture_hook = void (*)(int column, int row, int count, const uint8_t* colours,
                                   const uint8_t* chars, const uint8_t* tile_colours,
                                   const uint8_t* tile_chars);
using term_translate_hook = uint8_t (*)(uint8_t byte);

struct term {
    void* owner;  // the front end's window record
    uint8_t activated;
    uint8_t drawable;
    uint8_t erase_pending;
    uint8_t size_locked;
    uint8_t spare_last_cell;
    uint8_t cursor_drawn;
    uint8_t cells_as_pictures;
    uint8_t high_cells_as_pictures;
    uint8_t draw_dark_text;
    uint8_t skip_idle_request;
    uint8_t skip_row_request;
    uint8_t blank_colour;
    uint8_t blank_char;
    term_event* events;
    uint16_t event_write;
    uint16_t event_read;
    uint16_t event_capacity;
    uint8_t width;
    uint8_t height;
    uint8_t dirty_top;
    uint8_t dirty_bottom;
    uint8_t* dirty_left;
    uint8_t* dirty_right;
    term_screen shown_screen;
    term_screen target_screen;
    term_screen* saved_screens;  // newest first
    term_open_hook open_hook;
    term_open_hook close_hook;
    term_user_hook user_request_hook;
    term_action_hook action_hook;
    term_cursor_hook cursor_hook;
    term_cursor_hook big_cursor_hook;
    term_erase_hook erase_run_hook;
    term_text_hook draw_text_hook;
    term_picture_hook draw_picture_hook;
    term_translate_hook translate_char_hook;
};

extern term* term_table[term_table_size];
extern term* current_term;
extern const uint8_t high_char_fold_table[128];

// Creation, activation, size and release.
int term_create(term* t, int width, int height, int event_capacity);
int term_release(term* t);
int term_make_current(term* t);
int term_change_size(int width, int height);

// Cursor and queries on current_term.
int term_move_cursor(int column, int row);
int term_show_cursor(bool visible);
int term_query_cursor_visible(bool* visible);
int term_query_cursor(int* column, int* row);
int term_query_size(int* width, int* height);
int term_query_cell(int column, int row, uint8_t* colour, uint8_t* character);

// Marks row's columns first..last as holding undrawn changes, widening the marks only.
inline void term_mark_span(term* t, int row, int first, int last) {
    if (row < t->dirty_top) t->dirty_top = static_cast<uint8_t>(row);
    if (row > t->dirty_bottom) t->dirty_bottom = static_cast<uint8_t>(row);
    if (first < t->dirty_left[row]) t->dirty_left[row] = static_cast<uint8_t>(first);
    if (last > t->dirty_right[row]) t->dirty_right[row] = static_cast<uint8_t>(last);
}

// Writing cells. The two store calls do not check their position.
// Stores one cell with its tile layers (a tile layer of 0 keeps what is stored): a compare
// and a store, inline for the map redraw's loops.
inline void term_store_cell(term* t, int column, int row, uint8_t colour, uint8_t character,
                            uint8_t tile_colour, uint8_t tile_character) {
    term_screen* s = &t->target_screen;
    uint8_t* c = s->colours[row] + column;
    uint8_t* ch = s->chars[row] + column;
    uint8_t* tc = s->tile_colours[row] + column;
    uint8_t* tch = s->tile_chars[row] + column;
    if (!tile_colour) tile_colour = *tc;
    if (!tile_character) tile_character = *tch;
    if (*c == colour && *ch == character && *tc == tile_colour && *tch == tile_character) return;
    *c = colour;
    *ch = character;
    *tc = tile_colour;
    *tch = tile_character;
    term_mark_span(t, row, column, column);
}
void term_store_text(int column, int row, int count, uint8_t colour, const char* characters);
int term_draw_cell(int column, int row, uint8_t colour, char character);
int term_add_char(uint8_t colour, char character);
int term_add_text(int max_length, uint8_t colour, const char* text);
int term_put_char_at(int column, int row, uint8_t colour, char character);
int term_put_text_at(int column, int row, int max_length, uint8_t colour, const char* text);
int term_erase_cells(int column, int row, int count);
int term_clear_screen();

// Saved screens.
int term_push_screen();
int term_pop_screen();

uint8_t term_translate_high_char(uint8_t byte);

// Screen images.
void allocate_screen_buffer(term_screen* screen, int width, int height);
void copy_screen_buffer(term_screen* destination, const term_screen* source, int columns, int rows);
void release_screen_buffer(term_screen* screen);

// Dirty bookkeeping shared by the writers and the refresh.
void term_mark_all_changed(term* t);
void term_mark_nothing_changed(term* t);

// Refresh and platform requests.
int term_refresh();
int term_redraw_all();
int term_redraw_area(int first_column, int first_row, int last_column, int last_row);
int term_request_action(int code, int value);
int term_call_user_hook(int n);

// The input event ring.
int term_queue_key(uint8_t key);
int term_queue_pointer(int column, int row, int button);
int term_unread_key(uint8_t key);
int term_unread_event(const term_event* event);
int term_next_event(term_event* out, bool wait, bool take);
int term_discard_events();

