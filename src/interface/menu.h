#pragma once
// The generic menu: rows shown through a row kind, laid out by a skin in a screen region,
// driven by keys and taps through a listener over the term's event ring.
#include <cstdint>

#include "foundation/term.h"

// A width or height of 0 or less counts back from the term's right or bottom edge.
struct screen_region {
    int32_t column;
    int32_t row;
    int32_t width;
    int32_t height;
};

struct ui_listener {
    bool (*handler)(void* data, const term_event* event);  // true when consumed
    void* data;
    void (*release)(void* data);
    uint32_t event_mask;
    uint8_t no_children;
    ui_listener** children;  // tried in order until one consumes the event
    int child_count;
};

// Menu flags.
constexpr uint32_t menu_skin_tags = 0x100;
constexpr uint32_t menu_no_tags = 0x200;
constexpr uint32_t menu_kind_tags = 0x400;        // ignore the tag characters
constexpr uint32_t menu_tags_any_case = 0x800;
constexpr uint32_t menu_move_before_select = 0x1000;
constexpr uint32_t menu_no_command_keys = 0x2000;  // command keys and Escape stay with the caller
constexpr uint32_t menu_paged = 0x4000;
constexpr uint32_t menu_tags_only = 0x8000;        // keys that are no tag go to the caller

constexpr uint32_t menu_event_mask = event_key | event_pointer | event_refresh;
constexpr int menu_table_size = 20;
constexpr int menu_no_key = -1;  // a selection without a key; 255 in an event's key byte

// Row validity.
constexpr int menu_row_unselectable = 0;
constexpr int menu_row_selectable = 1;
constexpr int menu_row_hidden = 2;

struct menu;

struct menu_row_kind {
    int id;
    char (*tag)(const menu* m, int item);
    int (*validity)(const menu* m, int item);
    void (*display)(const menu* m, int item, bool at_cursor, int row, int column, int width);
    bool (*select)(int key, void* item_data, int item);  // key -1 (or 255): no key
};

struct menu_skin {
    int id;
    int (*row_under_pointer)(const menu* m, const term_event* event);  // -1 for none
    void (*display)(menu* m);
    char (*tag)(const menu* m, int row);
};

constexpr int menu_kind_toggle_list = 1;
constexpr int menu_kind_action_list = 2;
constexpr int menu_kind_string_list = 3;
constexpr int menu_skin_scroll = 0;
constexpr int menu_skin_column = 2;
constexpr int menu_skin_text = 4;

extern const menu_row_kind* const menu_row_kinds[menu_table_size];
extern const menu_skin* const menu_skins[menu_table_size];

// Items of the toggle list.
constexpr uint32_t toggle_disabled = 0x100000;  // cannot be chosen
constexpr uint32_t toggle_greyed = 0x200000;    // drawn in slate
constexpr uint32_t toggle_ticked = 0x400000;
constexpr uint32_t toggle_tickable = 0x800000;  // choosing flips the ticked state
constexpr uint32_t toggle_hidden = 0x1000000;

using menu_action_hook = void (*)(void* action_data, const char* name);

struct menu_toggle_item {
    int id;
    const char* name;
    menu_action_hook action;
    void* action_data;
    char tag;
    uint32_t flags;
};

struct menu_action {
    int id;
    const char* name;
    menu_action_hook action;
    void* action_data;
};

struct menu {
    ui_listener listener;
    void (*refresh_hook)(menu* m);
    screen_region outer;
    const char* command_keys;  // keys passed to the row kind with the current row
    const char* title;
    const char* prompt;
    const char* tag_chars;  // the n-th character is the key of row n
    uint32_t flags;
    int row_count;
    int* filter_list;  // shown row n is item filter_list[n]
    int default_count;
    void* item_data;
    void (*browse_hook)(int item, void* item_data, const screen_region* region);
    const menu_row_kind* row_kind;
    int cursor;  // below 0: no cursor
    int top_row;
    screen_region inner;
    const menu_skin* skin;
};

int setup_menu(menu* m, const menu_skin* skin, const menu_row_kind* kind,
               const screen_region* region);
// 0 with "could not find menu VTAB (skin, kind)!" when either id is unknown.
int setup_menu_by_ids(menu* m, int skin_id, int kind_id, const screen_region* region);
const menu_skin* lookup_menu_skin(int id);
const menu_row_kind* lookup_menu_row_kind(int id);
// 1 when the inner region has room (and for no region), else 0.
int fit_menu_to_region(menu* m, const screen_region* region);
void set_menu_filter(menu* m, int* filter_list, int count);
void release_menu_filter(menu* m);

// Runs the menu from the cursor (updated) until an event of the stop kinds, an escape, a
// back or a select; returns that event.
term_event run_menu(menu* m, int* cursor, uint32_t stop_kinds);
void redraw_menu(menu* m);
bool handle_menu_event(menu* m, const term_event* event);
void dispatch_listener_events(term_event* out, ui_listener* listener, const term_event* given);
void draw_menu_row(const menu* m, int row, bool at_cursor, int screen_row, int column,
                   int width);
int find_menu_row_by_tag(const menu* m, int key);
// True for a row in range whose validity is "selectable".
bool is_menu_row_valid(const menu* m, int row);
bool choose_menu_row(int key, menu* m, int row);
int menu_row_item(const menu* m, int row);

// The region's size against the current term.
screen_region resolve_region(const screen_region* region);
void erase_region(const screen_region* region);
bool is_event_in_region(const screen_region* region, const term_event* event);
void draw_bordered_box(int left, int top, int right, int bottom);
int* store_int_and_return(int* pointer, int value);
