/*
 * Draws lists of rows, turns keys and taps into cursor moves and selections, and loops until there
 * is an outcome for the caller. A row is a position in the shown list; menu_row_item maps it
 * through the filter to the item that the row kind works on, while the skin decides where rows
 * land on screen. Handlers don't return an outcome: they push move, back or select events into the
 * term's input, and run_menu picks these up on a later read. setup_menu has to come before
 * run_menu, since it fills in the listener and the regions.
 */
#include "interface/menu.h"

#include <cstring>

#include "foundation/colour.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/player_link.h"
#include "interface/player_record.h"

namespace {

uint8_t row_colour(bool at_cursor) { return at_cursor ? colour_light_blue : colour_white; }

void draw_label(const char* label, uint8_t colour, int row, int column, int width) {
    if (width <= 0) return;
    // Erasing first keeps the tail of a longer old label from showing behind a shorter new one.
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, colour, label ? label : "");
}

// "No key" has two forms: -1 when passed between functions, and key_tap once push_event has stored
// it in an event's key byte.
bool is_keyless(int key) { return key == menu_no_key || key == key_tap; }

// The toggle list.
char toggle_tag(const menu* m, int item) {
    return static_cast<const menu_toggle_item*>(m->item_data)[item].tag;
}

int toggle_validity(const menu* m, int item) {
    const menu_toggle_item& t = static_cast<const menu_toggle_item*>(m->item_data)[item];
    // Hidden wins over disabled, so a row with both flags is not drawn at all.
    if (t.flags & toggle_hidden) return menu_row_hidden;
    if (t.flags & toggle_disabled) return menu_row_unselectable;
    return t.name ? menu_row_selectable : menu_row_unselectable;
}

void toggle_display(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    const menu_toggle_item& t = static_cast<const menu_toggle_item*>(m->item_data)[item];
    uint8_t colour = row_colour(at_cursor);
    if (t.flags & toggle_greyed) colour = at_cursor ? colour_blue : colour_slate;
    draw_label(t.name, colour, row, column, width);
}

bool toggle_select(int key, void* data, int item) {
    // A command key is refused here; handle_menu_key then returns false and the key goes on to the
    // caller.
    if (!is_keyless(key)) return false;
    menu_toggle_item& t = static_cast<menu_toggle_item*>(data)[item];
    if (t.flags & toggle_disabled) return false;
    // The action runs before the flip, so a callback that reads the flags still sees the old
    // ticked state.
    if (t.action) t.action(t.action_data, t.name);
    if (t.flags & toggle_tickable) t.flags ^= toggle_ticked;
    return true;
}

// The action list.
int action_validity(const menu* m, int item) {
    const menu_action& a = static_cast<const menu_action*>(m->item_data)[item];
    return a.name ? menu_row_selectable : menu_row_unselectable;
}

void action_display(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    const menu_action& a = static_cast<const menu_action*>(m->item_data)[item];
    draw_label(a.name, row_colour(at_cursor), row, column, width);
}

bool action_select(int key, void* data, int item) {
    if (!is_keyless(key)) return false;
    menu_action& a = static_cast<menu_action*>(data)[item];
    // An item without an action still counts as taken, so its select event is pushed as usual.
    if (a.action) a.action(a.action_data, a.name);
    return true;
}

// The string list.
void string_display(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    draw_label(static_cast<const char* const*>(m->item_data)[item], row_colour(at_cursor), row,
               column, width);
}

const menu_row_kind toggle_list_kind{menu_kind_toggle_list, toggle_tag, toggle_validity,
                                     toggle_display, toggle_select};
const menu_row_kind action_list_kind{menu_kind_action_list, nullptr, action_validity,
                                     action_display, action_select};
// With no validity function, a row in range counts as selectable. With no select function,
// choose_menu_row declines and select_row pushes the select event itself.
const menu_row_kind string_list_kind{menu_kind_string_list, nullptr, nullptr, string_display,
                                     nullptr};

char tag_char_at(const menu* m, int position) {
    if (!m->tag_chars || position < 0) return 0;
    // A position past the end of the string has no tag, so there may be fewer tag characters than
    // rows.
    if (static_cast<size_t>(position) >= std::strlen(m->tag_chars)) return 0;
    return m->tag_chars[position];
}

// The scroll skin: one column, scrolled to keep the cursor in view.
void scroll_display(menu* m) {
    int n = m->row_count, h = m->inner.height;
    int cursor = m->cursor, top = m->top_row;
    bool paged = m->flags & menu_paged;
    // Unpaged scrolling keeps one row of context above the cursor, while a paged menu puts the
    // cursor row at the very top.
    if (top > 0 && cursor <= top) top = paged ? cursor : cursor - 1;
    if (cursor >= top + h - 1) {
        if (!paged) top = cursor - h + 2;
        else top = cursor + h > n ? n - h : cursor;
    }
    // The last page stays full. A list shorter than the region makes n - h negative, which is why
    // the clamp to 0 has to come second.
    if (top > n - h) top = n - h;
    if (top < 0) top = 0;
    // Stored because taps and skin tags are translated with the scroll position of the last
    // drawing.
    m->top_row = top;
    int shown = h < n ? h : n;
    for (int i = 0; i < shown; i++)
        draw_menu_row(m, top + i, top + i == cursor, m->inner.row + i, m->inner.column,
                      m->inner.width);
    if (cursor >= top && cursor < top + shown)
        term_move_cursor(m->inner.column, m->inner.row + cursor - top);
}

int scroll_row_under_pointer(const menu* m, const term_event* event) {
    int row = event->row - m->inner.row + m->top_row;
    // A tap below the last row counts as the last row; an empty list gives -1.
    return row > m->row_count - 1 ? m->row_count - 1 : row;
}

// Tags belong to screen lines, not rows: with top_row 5 the first tag character labels row 5, and
// the labels stay put while the list scrolls.
char scroll_tag(const menu* m, int row) { return tag_char_at(m, row - m->top_row); }

// The column skin: top to bottom, then further columns.
int column_width(const menu* m, int columns) {
    int width = 23;
    // The room up to the term's right edge is shared equally when 23 cells per column won't fit:
    // 80 cells over four columns give 20 each. The callers rule out a column count of 0 before
    // this division.
    int room = (current_term->width - m->inner.column) / columns;
    return room < width ? room : width;
}

int column_count(const menu* m) {
    int h = m->inner.height;
    // Rounds up, so 25 rows at height 10 need 3 columns. The 0 for a height without room makes the
    // callers return before they divide by the height.
    return h > 0 ? (m->row_count + h - 1) / h : 0;
}

void column_display(menu* m) {
    int h = m->inner.height, columns = column_count(m);
    if (columns <= 0) return;
    int width = column_width(m, columns);
    for (int r = 0; r < m->row_count; r++)
        draw_menu_row(m, r, r == m->cursor, m->inner.row + r % h,
                      m->inner.column + (r / h) * width, width);
    if (m->cursor >= 0 && m->cursor < m->row_count)
        term_move_cursor(m->inner.column + (m->cursor / h) * width, m->inner.row + m->cursor % h);
}

int column_row_under_pointer(const menu* m, const term_event* event) {
    int columns = column_count(m);
    if (columns <= 0) return -1;
    int width = column_width(m, columns);
    // Many columns in little room can round the width down to 0, which would divide by zero below.
    if (width <= 0) return -1;
    int row = (event->column - m->inner.column) / width * m->inner.height + event->row -
              m->inner.row;
    return row < m->row_count ? row : -1;
}

char column_tag(const menu* m, int row) { return tag_char_at(m, row); }

// The text skin: the caller draws everything.
void text_display(menu*) {}
// With -1 as the row, handle_menu_pointer consumes a tap inside the region without choosing
// anything.
int text_row_under_pointer(const menu*, const term_event*) { return -1; }
char text_tag(const menu*, int) { return 0; }

const menu_skin scroll_skin{menu_skin_scroll, scroll_row_under_pointer, scroll_display,
                            scroll_tag};
const menu_skin column_skin{menu_skin_column, column_row_under_pointer, column_display,
                            column_tag};
const menu_skin text_skin{menu_skin_text, text_row_under_pointer, text_display, text_tag};

bool menu_listener_handler(void* data, const term_event* event) {
    return handle_menu_event(static_cast<menu*>(data), event);
}

void menu_listener_release(void* data) { release_menu_filter(static_cast<menu*>(data)); }

// Puts an event back into the term's input, where dispatch_listener_events reads it later. A key
// of -1 can't be held in the event's byte and travels as key_tap; the row index is narrowed to 16
// bits.
void push_event(uint32_t kind, int key, int index) {
    term_event e{};
    e.kind = kind;
    e.key = static_cast<uint8_t>(is_keyless(key) ? key_tap : key);
    e.index = static_cast<int16_t>(index);
    term_unread_event(&e);
}

int validity_of(const menu* m, int row) {
    // The range test has to come first, because menu_row_item indexes the filter list without
    // checking.
    if (row < 0 || row >= m->row_count) return menu_row_unselectable;
    if (!m->row_kind || !m->row_kind->validity) return menu_row_selectable;
    return m->row_kind->validity(m, menu_row_item(m, row));
}

// A selection of row d: the row kind may take it, else a select event goes back to the ring.
void select_row(menu* m, int d) {
    // One select event results either way, since choose_menu_row pushes its own when it succeeds.
    // Under menu_no_command_keys it declines at once, so the row kind's action is skipped and the
    // caller acts on the event.
    if (!choose_menu_row(menu_no_key, m, d)) push_event(event_select, menu_no_key, d);
}

bool choose_row(menu* m, int d) {
    if (d != m->cursor) {
        m->cursor = d;
        redraw_menu(m);
        // With this flag, a tag or tap on another row just moves the cursor there; a second one on
        // the same row selects it.
        if (m->flags & menu_move_before_select) {
            push_event(event_move, 0, d);
            return true;
        }
    }
    select_row(m, d);
    return true;
}

// Up or down to the next selectable row; the cursor stays when there is none that way.
void step_cursor(menu* m, int step) {
    // From a cursor of -1, a step down starts at row 0.
    for (int r = m->cursor + step; r >= 0 && r < m->row_count; r += step) {
        if (validity_of(m, r) == menu_row_selectable) {
            m->cursor = r;
            break;
        }
    }
    redraw_menu(m);
    // The move event goes out even when the cursor stayed where it was.
    push_event(event_move, 0, m->cursor);
}

bool handle_menu_key(menu* m, uint8_t key) {
    // The order of tests decides what a key means: command keys first, then tags, then paging and
    // directions. A key of 0 must be kept from strchr, which would match it to the string's
    // terminator.
    if (key == key_escape || (key && m->command_keys && std::strchr(m->command_keys, key))) {
        if (m->flags & menu_no_command_keys) return false;
        // Escape is declined by choose_menu_row and so leaves the menu unconsumed, for run_menu to
        // turn into event_escape. Other command keys act on the cursor row without a validity
        // check.
        return choose_menu_row(key, m, m->cursor);
    }
    int tagged = find_menu_row_by_tag(m, key);
    if (tagged >= 0) {
        // The key of a row that can't be chosen goes to the caller rather than being tried as a
        // direction.
        if (!is_menu_row_valid(m, tagged)) return false;
        return choose_row(m, tagged);
    }
    if (m->flags & menu_tags_only) return false;
    int n = m->row_count;
    if (key == ' ' && (m->flags & menu_paged)) {
        int h = m->inner.height > 0 ? m->inner.height : 1;
        int from = m->cursor < 0 ? 0 : m->cursor;
        // Goes to the start of the next page: with h 10 and the cursor on row 13 that is row 20,
        // or row 0 when the list has 20 rows or fewer.
        int next = (from / h + 1) * h;
        m->cursor = next >= n ? 0 : next;
        redraw_menu(m);
        push_event(event_move, 0, m->cursor);
        return true;
    }
    if (key == '\n' || key == '\r') {
        // On a row that can't be chosen, Enter is consumed without effect.
        if (is_menu_row_valid(m, m->cursor)) select_row(m, m->cursor);
        return true;
    }
    // Directions are keypad digits: left backs out, right acts like Enter, up and down step the
    // cursor.
    switch (direction_from_key(key)) {
        case 4:
            push_event(event_back, 0, m->cursor);
            return true;
        case 6:
            if (is_menu_row_valid(m, m->cursor)) select_row(m, m->cursor);
            return true;
        case 8:
            step_cursor(m, -1);
            return true;
        case 2:
            step_cursor(m, 1);
            return true;
        default:
            return false;  // diagonals and keys without a direction
    }
}

bool handle_menu_pointer(menu* m, const term_event* event) {
    if (is_event_in_region(&m->inner, event)) {
        int row = m->skin ? m->skin->row_under_pointer(m, event) : -1;
        // A tap on an unusable row or on empty space is still consumed, so the caller doesn't see
        // it.
        if (!is_menu_row_valid(m, row)) return true;
        return choose_row(m, row);
    }
    // The strip to the left of the rows, such as the four-cell indent under a title, works as a
    // back button.
    if (is_event_in_region(&m->outer, event) && event->column < m->inner.column) {
        push_event(event_back, 0, m->cursor);
        return true;
    }
    return false;
}

}  // namespace

const menu_row_kind* const menu_row_kinds[menu_table_size] = {
    &toggle_list_kind, &action_list_kind, &string_list_kind};
const menu_skin* const menu_skins[menu_table_size] = {&scroll_skin, &column_skin, &text_skin};

const menu_skin* lookup_menu_skin(int id) {
    // The tables are longer than their initialisers and the remaining slots are null, so the
    // pointer is tested before its id.
    for (const menu_skin* s : menu_skins)
        if (s && s->id == id) return s;
    return nullptr;
}

const menu_row_kind* lookup_menu_row_kind(int id) {
    for (const menu_row_kind* k : menu_row_kinds)
        if (k && k->id == id) return k;
    return nullptr;
}

screen_region resolve_region(const screen_region* region) {
    screen_region r = *region;
    if (!current_term) return r;  // fitted again once a term is up
    // On a term 80 wide, column 5 with width -3 gives 80 - 5 - 3 = 72, which ends three cells
    // short of the right edge. A width of 0 reaches the edge itself.
    if (r.width <= 0) r.width = current_term->width - r.column + r.width;
    if (r.height <= 0) r.height = current_term->height - r.row + r.height;
    return r;
}

// Reads title, prompt, filter_list and default_count, so the caller has to set or zero them first.
// The result is 1 even when the region leaves no room for rows; fit_menu_to_region reports that
// when called directly.
int setup_menu(menu* m, const menu_skin* skin, const menu_row_kind* kind,
               const screen_region* region) {
    m->listener.handler = menu_listener_handler;
    m->listener.data = m;
    m->listener.release = menu_listener_release;
    m->listener.event_mask = menu_event_mask;
    m->listener.no_children = 1;
    m->listener.children = nullptr;
    m->listener.child_count = 0;
    m->refresh_hook = redraw_menu;
    m->skin = skin;
    m->row_kind = kind;
    // A filter brings its own row count, which must not be replaced by the unfiltered one.
    if (m->default_count && !m->filter_list) m->row_count = m->default_count;
    static const screen_region whole_term{0, 0, 0, 0};
    fit_menu_to_region(m, region ? region : &whole_term);
    return 1;
}

int setup_menu_by_ids(menu* m, int skin_id, int kind_id, const screen_region* region) {
    const menu_skin* skin = lookup_menu_skin(skin_id);
    const menu_row_kind* kind = lookup_menu_row_kind(kind_id);
    // Both ids are checked before the menu is touched, so a failure leaves it unchanged.
    if (!skin || !kind) {
        show_message_formatted("could not find menu VTAB (%d, %d)!", skin_id, kind_id);
        return 0;
    }
    return setup_menu(m, skin, kind, region);
}

int fit_menu_to_region(menu* m, const screen_region* region) {
    if (!region) return 1;
    m->outer = resolve_region(region);
    screen_region inner = m->outer;
    // The title takes two lines at the top and indents the rows by four cells.
    if (m->title) {
        inner.row += 2;
        inner.height -= 2;
        inner.column += 4;
    }
    if (m->prompt) {
        // The prompt takes the bottom line if there is one to spare. Otherwise it shares the
        // single line with the rows: a prompt of 10 characters moves them 12 cells right and
        // narrows them by 12.
        if (inner.height > 1) {
            inner.height--;
        } else {
            int skip = static_cast<int>(std::strlen(m->prompt)) + 2;
            inner.column += skip;
            inner.width -= skip;
        }
    }
    m->inner = inner;
    return inner.width > 0 && inner.height > 0;
}

// The list is kept by pointer, not copied, so it has to stay alive while the menu uses it.
// release_menu_filter later frees it with release_memory, so it must come from the matching
// allocator. A former list is not freed here.
void set_menu_filter(menu* m, int* filter_list, int count) {
    m->filter_list = filter_list;
    m->row_count = count;
}

void release_menu_filter(menu* m) {
    release_memory(m->filter_list);
    m->filter_list = nullptr;
}

int menu_row_item(const menu* m, int row) { return m->filter_list ? m->filter_list[row] : row; }

void redraw_menu(menu* m) {
    // The skin draws last: the erase would wipe its rows, and its final step leaves the term's
    // cursor on the current row. Drawing also brings the scroll skin's top_row up to date for
    // later taps and tags.
    erase_region(&m->outer);
    if (m->title)
        term_put_text_at(m->outer.column, m->outer.row, m->outer.width, colour_white, m->title);
    if (m->prompt)
        term_put_text_at(m->outer.column, m->outer.row + m->outer.height - 1, m->outer.width,
                         colour_white, m->prompt);
    if (m->browse_hook && m->cursor >= 0 && m->cursor < m->row_count)
        m->browse_hook(menu_row_item(m, m->cursor), m->item_data, &m->outer);
    if (m->skin) m->skin->display(m);
}

void draw_menu_row(const menu* m, int row, bool at_cursor, int screen_row, int column,
                   int width) {
    if (width <= 0 || !m->row_kind) return;
    int item = menu_row_item(m, row);
    // A hidden row is skipped but keeps its line, which leaves a gap in the list.
    if (m->row_kind->validity && m->row_kind->validity(m, item) == menu_row_hidden) return;
    char tag = 0;
    if (m->flags & menu_no_tags) {
        tag = 0;
    } else if (m->flags & menu_skin_tags) {
        tag = m->skin ? m->skin->tag(m, row) : 0;
    } else {
        // Tag characters go by row and row-kind tags by item, so under a filter the former stay in
        // order while the latter follow their items.
        if (!(m->flags & menu_kind_tags)) tag = tag_char_at(m, row);
        if (!tag && m->row_kind->tag) tag = m->row_kind->tag(m, item);
    }
    if (tag) {
        // A tag such as "a) " takes three cells, and the label gets what is left.
        char text[4] = {tag, ')', ' ', 0};
        term_put_text_at(column, screen_row, width, row_colour(at_cursor), text);
        column += 3;
        width -= 3;
    }
    if (width > 0) m->row_kind->display(m, item, at_cursor, screen_row, column, width);
}

int find_menu_row_by_tag(const menu* m, int key) {
    if (!key || (m->flags & menu_no_tags)) return -1;
    bool any_case = m->flags & menu_tags_any_case;
    auto same = [any_case, key](char tag) {
        if (!tag) return false;
        if (any_case) return char_to_upper(tag) == char_to_upper(key);
        // The cast lets a tag of 128 or more match the unsigned key where char is signed.
        return static_cast<uint8_t>(tag) == key;
    };
    if (m->flags & menu_skin_tags) {
        if (!m->skin) return -1;
        // Skin tags may depend on the scroll position, so the search starts at top_row and covers
        // at most one region height of rows.
        int shown = m->inner.height < m->row_count ? m->inner.height : m->row_count;
        for (int r = m->top_row; r < m->top_row + shown; r++)
            if (same(m->skin->tag(m, r))) return r;
        return -1;
    }
    if (m->tag_chars && !(m->flags & menu_kind_tags)) {
        // A tag past the last row still names its row, which cannot be chosen.
        for (int r = 0; m->tag_chars[r]; r++)
            if (same(m->tag_chars[r])) return r;
        return -1;
    }
    if (!m->row_kind || !m->row_kind->tag) return -1;
    // Rows scrolled out of view are searched too, and the first match wins when tags repeat.
    for (int r = 0; r < m->row_count; r++)
        if (same(m->row_kind->tag(m, menu_row_item(m, r)))) return r;
    return -1;
}

bool is_menu_row_valid(const menu* m, int row) {
    return validity_of(m, row) == menu_row_selectable;
}

// Offers the row to its row kind and pushes a select event carrying the key when it is taken.
// False means that nothing was queued. Validity is not checked here, so a select function has to
// cope with a command key on a row that is in range but not selectable.
bool choose_menu_row(int key, menu* m, int row) {
    if ((m->flags & menu_no_command_keys) || key == key_escape) return false;
    if (row < 0 || row >= m->row_count || !m->row_kind || !m->row_kind->select) return false;
    if (!m->row_kind->select(key, m->item_data, menu_row_item(m, row))) return false;
    push_event(event_select, key, row);
    return true;
}

bool handle_menu_event(menu* m, const term_event* event) {
    if (event->kind & event_refresh) {
        redraw_menu(m);
        // Refresh is reported as not consumed, so offer_event carries on to further listeners.
        return false;
    }
    if (event->kind & event_key) return handle_menu_key(m, event->key);
    if (event->kind & event_pointer) return handle_menu_pointer(m, event);
    return false;
}

namespace {

bool offer_event(ui_listener* listener, const term_event* event) {
    // The mask covers the whole subtree: an event that a parent's mask leaves out doesn't reach
    // its children either.
    if (!(event->kind & listener->event_mask)) return false;
    if (listener->handler && listener->handler(listener->data, event)) return true;
    if (listener->no_children) return false;
    for (int i = 0; i < listener->child_count; i++)
        if (offer_event(listener->children[i], event)) return true;
    return false;
}

}  // namespace

void dispatch_listener_events(term_event* out, ui_listener* listener, const term_event* given) {
    term_event event{};
    if (given) {
        event = *given;
        // A given event that no listener consumes ends the call with an ignore event, without
        // waiting for input. Menus decline refresh, so this is how run_menu paints the list once
        // before its loop.
        if (!(event.kind & event_stop) && !offer_event(listener, &event)) {
            *out = {};
            out->kind = event_ignore;
            out->key = key_tap;
            return;
        }
        if (event.kind & event_stop) {
            *out = event;
            return;
        }
    }
    // Reads on while listeners consume events; the first one they decline is the result. Move,
    // back and select are not in menu_event_mask, so what a menu's handlers push comes out here.
    for (;;) {
        read_input_event(&event);
        if ((event.kind & event_stop) || !offer_event(listener, &event)) {
            *out = event;
            return;
        }
    }
}

term_event run_menu(menu* m, int* cursor, uint32_t stop_kinds) {
    m->cursor = *cursor;
    if (!m->filter_list) m->row_count = m->default_count;
    term_event refresh{};
    refresh.kind = event_refresh;
    term_event event{};
    dispatch_listener_events(&event, &m->listener, &refresh);
    if (player->queued_command) {
        // A command key typed at a message prompt is put back as input, so the menu reacts to it
        // as if it were typed now.
        term_unread_key(static_cast<uint8_t>(player->queued_command));
        player->queued_command = 0;
    }
    // Escape, back, select and stop end the loop whatever the caller asked for, while refresh is
    // taken out of the caller's kinds.
    uint32_t stop = (stop_kinds & ~event_refresh) | event_escape | event_back | event_select |
                    event_stop;
    for (;;) {
        redraw_status_line();
        dispatch_listener_events(&event, &m->listener, nullptr);
        // Escape arrives as a plain key; changing its kind lets it match the stop kinds.
        if ((event.kind & event_key) && event.key == key_escape) event.kind = event_escape;
        bool is_row = event.index >= 0 && event.index < m->row_count;
        // choose_row can move the cursor and select in one go without a move event, so the
        // caller's cursor is caught up from the event's row and the menu is redrawn.
        if ((event.kind & event_select) && event.index != *cursor) {
            *cursor = event.index;
            if (m->refresh_hook) m->refresh_hook(m);
        } else if ((event.kind & (event_move | event_select)) && is_row) {
            *cursor = m->cursor;
        }
        if (event.kind & stop) break;
    }
    redraw_status_line();
    return event;
}

void erase_region(const screen_region* region) {
    // Resolving again leaves positive sizes as they are, so both raw and fitted regions work.
    screen_region r = resolve_region(region);
    for (int y = r.row; y < r.row + r.height; y++) term_erase_cells(r.column, y, r.width);
}

bool is_event_in_region(const screen_region* region, const term_event* event) {
    // A size still counted back from the edge contains nothing here; regions have to be resolved
    // first. The right and bottom bounds are exclusive.
    if (region->width <= 0 || region->height <= 0) return false;
    return event->column >= region->column && event->column < region->column + region->width &&
           event->row >= region->row && event->row < region->row + region->height;
}

void draw_bordered_box(int left, int top, int right, int bottom) {
    // Clears a margin of three cells to the left and above, and one to the right and below: for
    // left 10 and right 20 the area runs from column 7 to 21.
    screen_region area{left - 3, top - 3, right - left + 5, bottom - top + 5};
    erase_region(&area);
    for (int x = left + 1; x < right; x++) {
        term_put_char_at(x, top, colour_white, '-');
        term_put_char_at(x, bottom, colour_white, '-');
    }
    for (int y = top + 1; y < bottom; y++) {
        term_put_char_at(left, y, colour_white, '|');
        term_put_char_at(right, y, colour_white, '|');
    }
    term_put_char_at(left, top, colour_white, '+');
    term_put_char_at(right, top, colour_white, '+');
    term_put_char_at(left, bottom, colour_white, '+');
    term_put_char_at(right, bottom, colour_white, '+');
}

int* store_int_and_return(int* pointer, int value) {
    *pointer = value;
    return pointer;
}
