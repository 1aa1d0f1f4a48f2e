/*
 * Lets the player set the squelch marks and quality levels through a tree of menus. The main menu
 * leads to a kind list for one class, the ego list, the quality groups or the knowledge browser.
 * Each menu pairs a row kind, whose callbacks draw and check rows, with an optional row array in
 * item_data, and run_until_escape keeps it going. The kind and ego lists toggle marks inside their
 * key callback, while the main and quality menus hand the chosen row to a function. Every screen
 * is saved before it is drawn and restored on leaving, so the menus nest.
 */
#include "objects/squelch_menus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/player_link.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/squelch.h"

void (*object_knowledge_browser_hook)() = nullptr;

namespace {

// The main menu: the classes, an empty row, then the three further menus.
constexpr int main_menu_gap = kind_squelch_tval_count;
// With 17 classes this makes 21 rows: 0 to 16 for the classes, 17 empty, 18 to 20 for the further
// menus.
constexpr int main_menu_rows = kind_squelch_tval_count + 1 + 3;

struct squelch_menu_entry {
    char key;
    const char* name;
    void (*action)();
};

void open_knowledge_browser() {
    if (object_knowledge_browser_hook) object_knowledge_browser_hook();
}

// Entry 0 belongs to the row just after the gap. The upper-case letters and the brace do not clash
// with the lower-case tags of the classes.
const squelch_menu_entry squelch_menu_entries[3] = {
    {'Q', "Quality squelching options", run_quality_squelch_menu},
    {'E', "Ego squelching options", run_ego_squelch_menu},
    {'{', "Autoinscription setup", open_knowledge_browser},
};

// The last part is the key callback. The kind and ego lists pass a toggle there; the other three
// pass none and act on the row after run_menu returns.
const menu_row_kind main_row_kind{0, squelch_main_menu_tag, squelch_main_menu_valid, draw_squelch_main_row, nullptr};
const menu_row_kind kind_row_kind{0, nullptr, menu_row_always_valid, draw_kind_squelch_row, toggle_kind_squelch};
const menu_row_kind ego_row_kind{0, nullptr, menu_row_always_valid, draw_ego_squelch_row, toggle_ego_squelch};
const menu_row_kind quality_row_kind{0, nullptr, menu_row_always_valid, draw_quality_row, nullptr};
const menu_row_kind level_row_kind{0, nullptr, menu_row_always_valid, draw_quality_level_row, nullptr};

uint8_t row_colour(bool at_cursor) { return at_cursor ? colour_light_blue : colour_white; }

// Enter, line feed, or a selection without a key (a tap).
bool is_toggle_key(int key) { return key == '\r' || key == '\n' || key == menu_no_key || key == key_tap; }

// The text of a row, then the light red mark between its brackets.
void draw_marked_row(const char* text, bool marked, bool at_cursor, int row, int column, int width) {
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, row_colour(at_cursor), text);
    // The mark goes in the second cell, between the brackets of "[ ] ". A row one cell wide has no
    // room for it.
    if (marked && width > 1) term_put_char_at(column + 1, row, colour_light_red, '*');
}

// The stripped name points into the text from ego_name instead of holding a copy, so that text
// must last as long as the menu runs. It serves both as the sort key and as the coloured end of
// the row.
struct ego_row {
    int ego;
    const char* stripped;
};

const char* ego_name(int ego) {
    const ego_item* record = ego_record(ego);
    // An empty text for a missing record lets the callers strip and copy the result without a test
    // of their own.
    return record ? get_record_name(data_ego_item, record->name) : "";
}

// Runs the menu until ESC; every other stop (a choice) goes to the chooser with the cursor.
void run_until_escape(menu* m, int* cursor, void (*chosen)(int row)) {
    for (;;) {
        term_event event = run_menu(m, cursor, 0);
        if (event.kind & event_escape) return;
        // The list menus pass no chooser, so a selection there just runs the menu again at the
        // same cursor.
        if ((event.kind & event_select) && chosen) chosen(*cursor);
    }
}

void run_main_row(int row) {
    // The gap row matches neither branch and does nothing. Row 18 opens entry 0, the quality menu.
    if (row < main_menu_gap) run_kind_squelch_menu(kind_squelch_tvals[row].tval);
    else if (row > main_menu_gap) squelch_menu_entries[row - main_menu_gap - 1].action();
}

// The list screens of kinds and egos share their screen, buttons and help.
void open_list_screen() {
    // Must be paired with close_list_screen, which restores the screen and takes away the three
    // buttons added here.
    save_screen();
    term_clear_screen();
    add_key_button("Up", key_arrow_up);
    add_key_button("Down", key_arrow_down);
    add_key_button("Toggle", '\r');
    redraw_status_line();
    // The wrap column and indent are shared by all text output, so they are set for this help
    // alone and put back after it.
    int wrap = text_wrap_column, indent = text_indent;
    text_wrap_column = 79;
    text_indent = 1;
    term_move_cursor(1, 0);
    emit_text_to_screen(colour_white, "Use the ");
    emit_text_to_screen(colour_light_green, "movement keys");
    emit_text_to_screen(colour_white, " to scroll the list or ");
    emit_text_to_screen(colour_light_green, "ESC");
    emit_text_to_screen(colour_white, " to return to the previous menu.  ");
    emit_text_to_screen(colour_light_blue, "Enter");
    emit_text_to_screen(colour_white, " toggles the current setting.");
    text_wrap_column = wrap;
    text_indent = indent;
}

void close_list_screen() {
    restore_screen();
    remove_key_button(key_arrow_up);
    remove_key_button(key_arrow_down);
    remove_key_button('\r');
    redraw_status_line();
}

// The rows stay the caller's: the menu keeps only the pointer, so the array must live and stay
// unmoved until this returns.
void run_list_menu(const menu_row_kind* kind, void* rows, int count) {
    open_list_screen();
    menu m{};
    m.flags = menu_no_tags;
    m.item_data = rows;
    m.default_count = count;
    // Column 1, row 5, which leaves the rows above for the help text.
    const screen_region region{1, 5, 0, 0};
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), kind, &region);
    int cursor = 0;
    run_until_escape(&m, &cursor, nullptr);
    close_list_screen();
}

void choose_quality_row(int row) { choose_quality_level(row); }

}  // namespace

const char* strip_of_prefix(const char* name, size_t* prefix_length) {
    size_t length = 0;
    // The longer prefix must be tried first, since "of the " also begins with "of " and would
    // otherwise lose only 3 characters instead of 7.
    if (has_prefix(name, "of the ")) length = 7;
    else if (has_prefix(name, "of ")) length = 3;
    if (prefix_length) *prefix_length = length;
    return name + length;
}

size_t format_ego_squelch_row(char* buffer, size_t size, int ego) {
    const ego_item* record = ego_record(ego);
    std::vector<int> tvals;
    // Zero entries are unused slots. An ego may list a class more than once, so the classes are
    // sorted and then stripped of repeats.
    for (int i = 0; record && i < ego_kind_slots; i++)
        if (record->tval[i]) tvals.push_back(record->tval[i]);
    std::sort(tvals.begin(), tvals.end());
    tvals.erase(std::unique(tvals.begin(), tvals.end()), tvals.end());
    // With no room at all, not even the terminator may be written.
    if (!size) return 0;
    *buffer = '\0';
    char* end = append_bounded(buffer, buffer, "[ ] ", size);
    for (size_t i = 0; i < tvals.size(); i++) {
        // The last class gets " and ", those before it a comma: hafted weapons, polearms and
        // swords give "[ ] Blunt weapons, Polearms and Swords", followed by a blank and the
        // prefix.
        if (i) end = append_bounded(buffer, end, i + 1 == tvals.size() ? " and " : ", ", size);
        end = append_bounded(buffer, end, tval_name(tvals[i]), size);
    }
    end = append_bounded(buffer, end, " ", size);
    size_t prefix = 0;
    const char* name = ego_name(ego);
    strip_of_prefix(name, &prefix);
    // Eight bytes hold the longest prefix, the 7 characters of "of the ", and its terminator. The
    // rest of the name is left for draw_ego_squelch_row to add in its own colour.
    char text[8] = {};
    copy_bounded(text, name, prefix + 1);
    end = append_bounded(buffer, end, text, size);
    return static_cast<size_t>(end - buffer);
}

char squelch_main_menu_tag(const menu*, int item) {
    // Rows 0 to 16 get 'a' to 'q'; the empty row gets no tag.
    if (item < main_menu_gap) return static_cast<char>('a' + item);
    if (item > main_menu_gap && item < main_menu_rows) return squelch_menu_entries[item - main_menu_gap - 1].key;
    return 0;
}

int squelch_main_menu_valid(const menu*, int item) {
    return item == main_menu_gap ? menu_row_unselectable : menu_row_selectable;
}

int menu_row_always_valid(const menu*, int) { return menu_row_selectable; }

void draw_squelch_main_row(const menu*, int item, bool at_cursor, int row, int column, int width) {
    if (item == main_menu_gap) return;
    uint8_t colour = row_colour(at_cursor);
    const char* name;
    if (item < main_menu_gap) {
        name = kind_squelch_tvals[item].name;
        // A class with no seen kind is dimmed but can still be chosen; its menu then returns at
        // once.
        if (!tval_any_kind_seen(kind_squelch_tvals[item].tval)) colour = at_cursor ? colour_blue : colour_slate;
    } else {
        name = squelch_menu_entries[item - main_menu_gap - 1].name;
    }
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, colour, name);
}

void draw_kind_squelch_row(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    int kind = static_cast<const int*>(m->item_data)[item];
    char name[object_name_size];
    kind_name_for_menu(name, sizeof name, kind, false);
    // The extra 8 bytes make room for the "[ ] " before a name of full length.
    char text[object_name_size + 8];
    std::snprintf(text, sizeof text, "[ ] %s", name);
    const object_kind* record = kind_record(kind);
    draw_marked_row(text, record && record->squelch, at_cursor, row, column, width);
}

bool toggle_kind_squelch(int key, void* data, int item) {
    if (!is_toggle_key(key)) return false;
    // Changes the live kind record, so object_is_squelched follows the new mark at once. The key
    // counts as used even when there is no record.
    if (object_kind* record = kind_record(static_cast<const int*>(data)[item])) record->squelch = !record->squelch;
    return true;
}

void draw_ego_squelch_row(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    const ego_row& e = static_cast<const ego_row*>(m->item_data)[item];
    const ego_item* record = ego_record(e.ego);
    bool marked = record && record->squelch;
    char text[160];
    int length = static_cast<int>(format_ego_squelch_row(text, sizeof text, e.ego));
    draw_marked_row(text, marked, at_cursor, row, column, width);
    // The name starts right after the text just drawn, and only if cells are left. Its colour
    // repeats the mark: light red when squelched, light green when not.
    if (length < width)
        term_put_text_at(column + length, row, width - length, marked ? colour_light_red : colour_light_green, e.stripped);
}

bool toggle_ego_squelch(int key, void* data, int item) {
    if (!is_toggle_key(key)) return false;
    int ego = static_cast<const ego_row*>(data)[item].ego;
    // The record test comes first, so the table is not indexed by a number that has no record.
    if (ego_item_table && ego_record(ego)) ego_item_table[ego].squelch = !ego_item_table[ego].squelch;
    return true;
}

void draw_quality_row(const menu*, int item, bool at_cursor, int row, int column, int width) {
    char text[80];
    // The level is clamped before it is used as an index, so a stored value above 5 shows the last
    // name instead of reading past the table.
    int level = std::clamp<int>(quality_squelch_levels[item], 0, quality_level_count - 1);
    std::snprintf(text, sizeof text, "%-20s : %s", quality_group_names[item], quality_level_names[level]);
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, row_colour(at_cursor), text);
}

void draw_quality_level_row(const menu*, int item, bool at_cursor, int row, int column, int width) {
    term_erase_cells(column, row, width);
    // The row number is itself the level.
    term_put_text_at(column, row, width, row_colour(at_cursor), quality_level_names[item]);
}

void run_squelch_main_menu(const char* title) {
    save_screen();
    menu m{};
    m.title = title;
    m.default_count = main_menu_rows;
    const screen_region whole{0, 0, 0, 0};
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &main_row_kind, &whole);
    // The cursor lives outside the loop, so coming back from a submenu lands on the row that
    // opened it.
    int cursor = 0;
    run_until_escape(&m, &cursor, run_main_row);
    restore_screen();
}

void run_kind_squelch_menu(int tval) {
    std::vector<int> kinds;
    for (int k = 1; limits && object_kind_table && k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        // Kinds flagged obj3_INSTA_ART are left out of the list. An empty list returns before the
        // screen is touched.
        if (kind.name && kind.seen && kind.tval == tval && !(kind.flags3 & obj3_INSTA_ART)) kinds.push_back(k);
    }
    if (kinds.empty()) return;
    run_list_menu(&kind_row_kind, kinds.data(), static_cast<int>(kinds.size()));
}

void run_ego_squelch_menu() {
    std::vector<ego_row> rows;
    std::vector<bool> listed(limits ? limits->ego_item_count : 0);
    for (int i = 0; ego_alloc_table && i < ego_alloc_count; i++) {
        int e = ego_alloc_table[i].index;
        const ego_item* record = ego_record(e);
        // The allocation table can name the same ego in several entries; the listed flags keep
        // each ego to one row.
        if (!record || !record->name || !record->seen || listed[static_cast<size_t>(e)]) continue;
        listed[static_cast<size_t>(e)] = true;
        rows.push_back({e, strip_of_prefix(ego_name(e), nullptr)});
    }
    if (rows.empty()) return;
    // The order ignores "of " and "of the ", so names sort by their telling word. Equal names keep
    // the order of the allocation table.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ego_row& a, const ego_row& b) { return std::strcmp(a.stripped, b.stripped) < 0; });
    run_list_menu(&ego_row_kind, rows.data(), static_cast<int>(rows.size()));
}

void run_quality_squelch_menu() {
    save_screen();
    term_clear_screen();
    term_put_text_at(0, 0, -1, colour_white, "Quality squelch menu");
    term_put_text_at(1, 1, -1, colour_light_red, "Use the movement keys to navigate, and Enter to change settings.");
    menu m{};
    m.default_count = quality_group_count;
    // The list starts at row 3, below the two heading lines, with a row for each group.
    const screen_region region{1, 3, 0, quality_group_count};
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &quality_row_kind, &region);
    int cursor = 0;
    run_until_escape(&m, &cursor, choose_quality_row);
    restore_screen();
}

void choose_quality_level(int group) {
    if (group < 0 || group >= quality_group_count) return;
    constexpr int left = 24, width = 36;
    bool jewellery = group == quality_group_rings || group == quality_group_amulets;
    int rows = jewellery ? 2 : quality_level_count;
    // The box opens near the chosen row and still fits at the bottom: diggers, group 16, put six
    // levels on rows 17 to 22 with the lower border on row 23.
    int top = group + 1;
    save_screen();
    draw_bordered_box(left - 2, top - 1, left + width - 1 + 2, top + rows);
    menu m{};
    m.default_count = rows;
    const screen_region region{left, top, width, rows};
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &level_row_kind, &region);
    // Starts on the present level, cut to the rows offered: a ring level of 4 starts on row 1,
    // "cursed".
    int cursor = std::clamp<int>(quality_squelch_levels[group], 0, rows - 1);
    term_event event = run_menu(&m, &cursor, 0);
    // Leaving by escape or back keeps the old level. Otherwise the cursor row is stored as it
    // stands, being the level number.
    if (!(event.kind & (event_escape | event_back)) && cursor >= 0 && cursor < rows)
        quality_squelch_levels[group] = static_cast<uint8_t>(cursor);
    restore_screen();
}
