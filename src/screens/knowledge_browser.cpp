/*
 * Runs a sorted, grouped list on the screen, and the editor that changes the colour and character
 * of the entry under the cursor. browse_knowledge orders the caller's entries through its hooks,
 * cuts them into groups, then loops: draw both panes, read one event, offer it to
 * handle_visual_edit_key, and treat what is left as cursor movement, recall or a key for the
 * caller. Edits go straight through the pointers that attr_of and char_of return, so the records
 * change while the player is still choosing. hooks->visual is the mode flag shared by the browser,
 * the prompt and the editor.
 */
#include "screens/knowledge_browser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/colour.h"
#include "game/player_turn.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "interface/player_link.h"
#include "interface/screen_text.h"
#include "screens/visual_editors.h"

// Outlives a single browse, so a look copied in one list can be pasted in another. A zero half
// counts as empty and is left out when pasting.
visual_clipboard_record visual_clipboard{};

namespace {

// Triple tiles win when both flags are set, and the conversions below test the flags in the same
// order.
int tile_factor() { return triple_tile_flag ? 3 : double_tile_flag ? 2 : 1; }
int big_factor() { return big_tile_flag ? 2 : 1; }

// The look held when visual mode began. There is one slot, which is enough because one entry is
// edited at a time.
struct visual_backup_record {
    uint8_t attr, character;
} visual_edit_backup{};

constexpr uint8_t key_right_arrow = 140;

// Splits a keypad direction into steps: 9 gives dy -1 and dx 1, 2 gives dy 1 and dx 0. Zero would
// come out as down and right, so callers test for no direction first.
void direction_steps(int d, int* dy, int* dx) {
    *dy = d >= 7 ? -1 : d <= 3 ? 1 : 0;
    *dx = d % 3 == 1 ? -1 : d % 3 == 0 ? 1 : 0;
}

// Also gives 0 when last is negative, as for an empty list.
int clamp_to(int v, int last) { return std::max(0, std::min(v, last)); }

struct pane {
    int cursor = 0, top = 0;
};

// Moves top just far enough to bring the cursor back into view: with height 16, top 0 and cursor
// 16, top becomes 1.
void scroll_to_cursor(pane* p, int height) {
    if (height < 1) height = 1;
    if (p->cursor < p->top) p->top = p->cursor;
    if (p->cursor >= p->top + height) p->top = p->cursor - height + 1;
}

}  // namespace

int convert_tiles_to_columns(int n) { return n * tile_factor() * big_factor(); }
int convert_columns_to_tiles(int n) { return n / (tile_factor() * big_factor()); }
// A triple tile is one and a half rows high, so the halves are dropped after multiplying: one tile
// gives 1 row, two give 3. With big tiles one triple tile gives 3 rows.
int convert_tiles_to_rows(int n) {
    const int m = n * big_factor();
    return triple_tile_flag ? m * 3 / 2 : double_tile_flag ? m * 2 : m;
}
// Doubles before dividing because of the one and a half rows of a triple tile: 3 rows give 6 / 3 =
// 2 tiles. A part of a tile is rounded away.
int convert_rows_to_tiles(int n) { return (triple_tile_flag ? n * 2 : n) / (tile_factor() * big_factor()); }

// Attributes grow downwards and characters to the right from the two tops. char_top is signed, so
// the characters run from -128 to 127 and codes 0x80 to 0xff stand left of 0. The casts wrap each
// sum back into a byte.
void draw_visual_block(int column, int row, int tile_rows, int width, uint8_t attr_top, int8_t char_top) {
    for (int i = 0; i < tile_rows; i++) term_erase_cells(column, row + i, width);
    const int tile_columns = convert_columns_to_tiles(width);
    for (int i = 0; i < tile_rows; i++)
        for (int j = 0; j < tile_columns; j++)
            draw_visual_cell(column + convert_tiles_to_columns(j), row + convert_tiles_to_rows(i),
                             static_cast<uint8_t>(attr_top + i), static_cast<uint8_t>(char_top + j));
}

// The differences are taken modulo 256, which makes them agree with the signed columns of
// draw_visual_block: char_top -3 and character 2 give column 5.
void place_visual_cursor(int column, int row, uint8_t attr, uint8_t character, uint8_t attr_top, int8_t char_top) {
    const int dc = static_cast<uint8_t>(character - static_cast<uint8_t>(char_top));
    const int dr = static_cast<uint8_t>(attr - attr_top);
    term_move_cursor(column + convert_tiles_to_columns(dc), row + convert_tiles_to_rows(dr));
}

// Returns true when the event was used up, and the browser then skips its own handling. Enter, ESC
// and directions are refused outside visual mode so that they keep their browser meaning, while
// copy and paste work in both modes.
bool handle_visual_edit_key(const term_event* event, knowledge_hooks* hooks, int tile_rows, int width,
                            uint8_t* attr_top, int8_t* char_top, uint8_t* attr, uint8_t* character,
                            int block_column, int block_row, int* delay) {
    const int mc = convert_columns_to_tiles(10), mr = convert_rows_to_tiles(4);
    const int e = convert_tiles_to_columns(width), d = convert_tiles_to_rows(tile_rows);
    const bool visual = hooks->visual;
    // Places the block so that the current look has a margin above and to its left, as far as the
    // range allows. With single-size tiles attribute 20 and character 65 give tops 16 and 55.
    auto set_tops = [&] {
        *attr_top = static_cast<uint8_t>(std::max(0, *attr - mr));
        *char_top = static_cast<int8_t>(std::max(-128, static_cast<int8_t>(*character) - mc));
    };
    // Undoes the edits, which have already reached the record, and leaves visual mode.
    auto restore = [&] {
        *attr = visual_edit_backup.attr;
        *character = visual_edit_backup.character;
        hooks->visual = 0;
    };
    if (event->kind == event_key) {
        const uint8_t key = event->key;
        if (key == '\n' || key == '\r') {
            if (!visual) return false;
            hooks->visual = 0;
            return true;
        }
        if (key == key_escape) {
            if (!visual) return false;
            restore();
            return true;
        }
        if (key == 'c' || key == 'C') {
            visual_clipboard = {*attr, *character};
            return true;
        }
        if (key == 'p' || key == 'P') {
            // Each half is pasted by itself, and the block is moved to show it. No backup is taken
            // here: ESC goes back to the look saved by 'v'.
            if (visual_clipboard.attr) {
                *attr = visual_clipboard.attr;
                *attr_top = static_cast<uint8_t>(std::max(0, *attr - mr));
            }
            if (visual_clipboard.character) {
                *character = visual_clipboard.character;
                *char_top = static_cast<int8_t>(std::max(-128, static_cast<int8_t>(*character) - mc));
            }
            return true;
        }
        if (key == 'v' || key == 'V') {
            // A second 'v' cancels, just as ESC does.
            if (visual) {
                restore();
                return true;
            }
            visual_edit_backup = {*attr, *character};
            hooks->visual = 1;
            set_tops();
            return true;
        }
        if (!visual) return false;
        const int dir = direction_from_key(key);
        if (!dir) return false;
        int dy, dx;
        direction_steps(dir, &dy, &dx);
        const int8_t c = static_cast<int8_t>(*character);
        // Stops at the ends of both ranges instead of wrapping. A diagonal step is refused as a
        // whole when either half would leave its range.
        if ((dy < 0 && *attr == 0) || (dy > 0 && *attr == 255) || (dx < 0 && c == -128) || (dx > 0 && c == 127))
            return false;
        *attr = static_cast<uint8_t>(*attr + dy);
        *character = static_cast<uint8_t>(static_cast<int8_t>(c + dx));
        const int nc = static_cast<int8_t>(*character);
        // The look moves by one cell per key, so moving the block by one keeps the margin. With
        // single-size tiles, char_top 55 and a step from 65 to 64, 54 is below 55 and the top
        // becomes 54.
        if (dx < 0 && std::max(nc - mc, -128) < *char_top) --*char_top;
        if (dx > 0 && e + *char_top < std::min(mc + nc, 127)) ++*char_top;
        if (dy < 0 && std::max(*attr - mr, 0) < *attr_top) --*attr_top;
        if (dy > 0 && d + *attr_top < std::min(mr + *attr, 255)) ++*attr_top;
        return true;
    }
    if (event->kind == event_pointer && visual) {
        const int r = convert_rows_to_tiles(event->row - block_row);
        const int c = convert_columns_to_tiles(event->column - block_column);
        // The raw row and column are compared as well, because the division rounds towards zero:
        // with double tiles a tap one row above the block would otherwise count as tile row 0.
        const bool inside = event->row >= block_row && event->column >= block_column && r < d && c < e;
        const uint8_t pa = static_cast<uint8_t>(*attr_top + r);
        const uint8_t pc = static_cast<uint8_t>(*char_top + c);
        // An event with index 0 changes the look and stays in visual mode; another index picks the
        // tile and accepts it. An index 0 event on the look already chosen is not used, which
        // spares a redraw.
        if (inside && (event->index != 0 || pa != *attr || pc != *character)) {
            *attr = pa;
            *character = pc;
            *delay = 100;
            if (event->index != 0) hooks->visual = 0;
            return true;
        }
        if (event->index == 0) return false;
        // A tap outside the block gives up the edit.
        restore();
        return true;
    }
    return false;
}

namespace {

// Shows the keys that work now, as text and as buttons. Having attr_of is what marks a list as
// editable, and entry is -1 when there is none to ask a hint for.
void draw_prompt(const knowledge_hooks* hooks, int entry, int width, int height) {
    char prompt[160];
    const bool has_visual = hooks->attr_of != nullptr;
    const bool clip = visual_clipboard.attr || visual_clipboard.character;
    std::snprintf(prompt, sizeof prompt, "<dir>, 'r' to recall%s%s%s, ESC",
                  hooks->visual ? ", ENTER to accept" : has_visual ? ", 'v' for visuals" : "",
                  !has_visual ? "" : clip ? ", 'c', 'p' to paste" : ", 'c' to copy",
                  hooks->key_hint && entry >= 0 ? hooks->key_hint(entry) : "");
    // Cuts a long hint at 70 characters; a shorter prompt has ended before this.
    prompt[70] = '\0';
    term_erase_cells(0, height - 1, width);
    if (!small_screen_flag) term_put_text_at(0, height - 1, -1, colour_white, prompt);
    remove_all_key_buttons();
    add_key_button("ESC", key_escape);
    add_key_button("r", 'r');
    if (has_visual) add_key_button(clip ? "p" : "c", clip ? 'p' : 'c');
    if (hooks->visual)
        add_key_button("Ent", '\r');
    else if (has_visual)
        add_key_button("v", 'v');
}

}  // namespace

// Sorts entries in place, so the caller's array comes back in display order. The compare hook must
// keep entries of one group next to each other, since a group is found as a run of equal group_of
// results.
void browse_knowledge(const char* title, int* entries, int count, int group_limit, knowledge_hooks* hooks) {
    // Switched off for the whole browse and put back at the end, so an early return added in
    // between would leave the player's option changed.
    const uint8_t saved_roguelike = options->option_values[opt_rogue_like_commands];
    options->option_values[opt_rogue_like_commands] = 0;
    int width = 80, height = 24;
    term_query_size(&width, &height);
    // Rows 0 to 5 hold the headings and the last two rows stay out of the list: 24 rows leave 16,
    // rows 6 to 21.
    const int list_height = height - 8;

    // std::sort does not keep equal entries in order, so ties are settled by position. The array
    // must stay still while it is read here, which is why only positions are sorted.
    auto compare = [hooks, entries](int a, int b) {
        const int c = hooks->compare(entries[a], entries[b]);
        return c != 0 ? c < 0 : a < b;
    };
    // Stable order: sort positions, then permute.
    std::unique_ptr<int[]> order(new int[count > 0 ? count : 1]);
    for (int i = 0; i < count; i++) order[i] = i;
    std::sort(order.get(), order.get() + count, compare);
    std::unique_ptr<int[]> sorted(new int[count > 0 ? count : 1]);
    for (int i = 0; i < count; i++) sorted[i] = entries[order[i]];
    std::copy(sorted.get(), sorted.get() + count, entries);

    // There cannot be more groups than entries. The extra slot is for the end mark.
    const int slots = std::min(group_limit, count) + 1;
    std::unique_ptr<int[]> group_index(new int[slots]);
    std::unique_ptr<int[]> group_first(new int[slots]);
    int groups = 0, shown = 0;
    // Differs from -1, so that a group numbered -1 would still start a run.
    int previous = -2;
    for (int i = 0; i < count; i++) {
        const int g = hooks->group_of(entries[i]);
        if (g == previous) {
            shown = i + 1;
            continue;
        }
        if (groups >= slots - 1) break;  // past the limit: not shown
        previous = g;
        group_index[groups] = g;
        group_first[groups] = i;
        groups++;
        shown = i + 1;
    }
    group_index[groups] = -1;
    // The end mark lets the size of a group be the difference of two starts: groups 0, 0, 2 give
    // starts 0, 2 and 3, hence sizes 2 and 1. With groups left out past the limit, it is the end
    // of the last one shown.
    group_first[groups] = shown;

    int g_width = 8;
    for (int i = 0; i < groups; i++) {
        const char* name = hooks->group_name(group_index[i]);
        g_width = std::max(g_width, static_cast<int>(std::strlen(name ? name : "")));
    }
    g_width = std::min(g_width, 20);

    // A local copy: the caller may hold the one backup slot.
    const key_button_table kept_buttons = key_buttons;
    remove_all_key_buttons();
    pane group_pane, member_pane;
    bool member_active = false;
    bool full_redraw = true;
    int last_group = -1;
    uint8_t attr_top = 0;
    int8_t char_top = 0;
    int delay = 0;
    hooks->visual = 0;
    const int member_column = g_width + 3;
    // The summary takes the last list row, 21 on a 24-row screen.
    const int member_height = list_height - (hooks->summary ? 1 : 0);

    while (groups > 0) {
        if (full_redraw) {
            erase_rows_from(0);
            char heading[120];
            std::snprintf(heading, sizeof heading, "Knowledge - %s", title);
            term_put_text_at(0, 2, -1, colour_white, heading);
            term_put_text_at(0, 4, -1, colour_white, "Group");
            term_put_text_at(member_column, 4, -1, colour_white, "Name");
            if (hooks->column_header) term_put_text_at(55, 4, -1, colour_white, hooks->column_header);
            for (int c = 0; c < 79; c++) term_put_char_at(c, 5, colour_white, '=');
            for (int r = 6; r <= height - 3; r++) term_put_char_at(g_width + 1, r, colour_white, '|');
            full_redraw = false;
        }
        // Another group starts with its first member at the top; the old cursor could lie past its
        // end.
        if (group_pane.cursor != last_group) {
            member_pane = {};
            last_group = group_pane.cursor;
        }
        const int first = group_first[group_pane.cursor];
        const int members = group_first[group_pane.cursor + 1] - first;
        const int current = members > 0 ? entries[first + member_pane.cursor] : -1;

        draw_prompt(hooks, current, width, height);
        redraw_status_line();
        // Left out in visual mode, where the block covers this row.
        if (!hooks->visual && hooks->summary)
            hooks->summary(group_pane.cursor, entries, members, first, 6 + member_height, member_column);

        // Group pane.
        scroll_to_cursor(&group_pane, list_height);
        for (int i = 0; i < list_height; i++) {
            const int g = group_pane.top + i;
            term_erase_cells(0, 6 + i, g_width);
            if (g >= groups) continue;
            const bool at = g == group_pane.cursor;
            const uint8_t colour = at ? (member_active ? colour_white : colour_light_blue) : colour_white;
            term_put_text_at(0, 6 + i, g_width, colour, hooks->group_name(group_index[g]));
        }
        // Member pane.
        scroll_to_cursor(&member_pane, member_height);
        for (int i = 0; i < member_height; i++) {
            const int row = 6 + i;
            term_erase_cells(member_column, row, width - member_column);
            int m = member_pane.top + i;
            // In visual mode the edited member alone is shown, in the first row, and the block
            // takes the rows below it.
            if (hooks->visual) {
                if (i) continue;
                m = member_pane.cursor;
            } else if (m >= members) {
                continue;
            }
            const bool at = m == member_pane.cursor && member_active;
            hooks->row_display(member_column, row, at, entries[first + m]);
            if (hooks->visual && hooks->attr_of) {
                const uint8_t a = *hooks->attr_of(entries[first + m]);
                const uint8_t c = *hooks->char_of(entries[first + m]);
                char codes[16];
                // Characters with the high bit set are shown in hex, others in decimal: attribute
                // 1 with 'A' reads 01/65.
                std::snprintf(codes, sizeof codes, (c & 0x80) ? "%02x/%02x" : "%02x/%d", a, c);
                term_put_text_at(60, row, -1, at ? colour_light_blue : colour_white, codes);
            }
        }
        run_pending_work();
        uint8_t* attr = current >= 0 && hooks->attr_of ? hooks->attr_of(current) : nullptr;
        uint8_t* character = current >= 0 && hooks->char_of ? hooks->char_of(current) : nullptr;
        if (hooks->visual && attr && character) {
            draw_visual_block(member_column, 7, list_height - 1, width - member_column, attr_top, char_top);
            place_visual_cursor(member_column, 7, *attr, *character, attr_top, char_top);
        }
        // Set by a pointer pick. The refresh comes first so that the new look is on the screen,
        // and clearing delay makes this happen once per pick.
        if (delay) {
            term_refresh();
            term_request_action(13, delay);
            delay = 0;
        }

        term_event event{};
        read_input_event(&event);
        if (attr && character) {
            const bool was_visual = hooks->visual;
            if (handle_visual_edit_key(&event, hooks, list_height - 1, width - member_column, &attr_top,
                                       &char_top, attr, character, member_column, 7, &delay)) {
                // The block has overwritten the member rows, so leaving the mode needs a fresh
                // screen.
                if (was_visual && !hooks->visual) full_redraw = true;
                continue;
            }
        }
        if (event.kind == event_pointer) {
            const int r = event.row - 6;
            if (r >= 0 && r < list_height) {
                if (event.column < g_width + 1) {
                    member_active = false;
                    const int g = group_pane.top + r;
                    if (g < groups) group_pane.cursor = g;
                } else if (event.column >= member_column && !hooks->visual) {
                    const int m = member_pane.top + r;
                    if (m < members) {
                        // The first tap selects a member and a second one on the same member
                        // recalls it. A tap coming from the group pane just selects, even on the
                        // member under the cursor.
                        const bool again = member_active && m == member_pane.cursor;
                        member_active = true;
                        member_pane.cursor = m;
                        if (again) {
                            hooks->recall(entries[first + m]);
                            full_redraw = true;
                        }
                    }
                }
            }
            continue;
        }
        if (event.kind != event_key) continue;
        const uint8_t key = event.key;
        if (key == key_escape) break;
        if (key == 'r' || key == 'R' || ((key == '\r' || key == '\n') && member_active)) {
            if (current >= 0) {
                hooks->recall(current);
                full_redraw = true;
            }
            continue;
        }
        // Swallowed here so that Enter in the group pane does not reach key_handler.
        if ((key == '\r' || key == '\n') && !member_active) continue;
        const int dir = key == key_right_arrow ? 6 : direction_from_key(key);
        if (dir && !hooks->visual) {
            int dy, dx;
            direction_steps(dir, &dy, &dx);
            if (!member_active) {
                // Right enters the member pane, and a diagonal also moves the member cursor a row:
                // 3 goes in and one down.
                if (dx > 0) {
                    if (members > 0) member_pane.cursor = clamp_to(member_pane.cursor + dy, members - 1);
                    member_active = true;
                } else if (dx == 0) {
                    group_pane.cursor = clamp_to(group_pane.cursor + dy, groups - 1);
                }
                continue;
            }
            if (dx < 0) {
                group_pane.cursor = clamp_to(group_pane.cursor + dy, groups - 1);
                member_active = false;
                continue;
            }
            if (dx == 0) {
                if (members > 0) member_pane.cursor = clamp_to(member_pane.cursor + dy, members - 1);
                continue;
            }
        }
        // Gets what was not used above, including a move to the right inside the member pane, so a
        // handler must ignore keys it does not know. It may draw over the screen, hence the full
        // redraw.
        if (hooks->key_handler && current >= 0) {
            hooks->key_handler(key, current);
            full_redraw = true;
        }
    }

    hooks->visual = 0;
    remove_all_key_buttons();
    // Added again in their old order from the local copy.
    for (int i = 0; i < kept_buttons.count; i++) add_key_button(kept_buttons.buttons[i].label, kept_buttons.buttons[i].key);
    redraw_status_line();
    options->option_values[opt_rogue_like_commands] = saved_roguelike;
    // With no groups the loop never ran. The message is written without waiting for a key, so how
    // long it stays is up to the caller.
    if (groups == 0) {
        char text[120];
        std::snprintf(text, sizeof text, "No %s known.", title);
        term_put_text_at(0, 15, -1, colour_white, text);
    }
}
