// Sending the target screen's changes to the platform's drawing hooks.
#include <cstring>

#include "foundation/term.h"

namespace {

void draw_no_cursor(int, int) {}
void erase_nothing(int, int, int) {}
void draw_no_text(int, int, int, uint8_t, const char*) {}
void draw_no_pictures(int, int, int, const uint8_t*, const uint8_t*, const uint8_t*,
                      const uint8_t*) {}

// term_refresh calls this before any drawing, which is why the row and cursor functions call these
// hooks without a null check. The cursor hook must be filled first, because a missing big cursor
// hook takes over its value. The action hook is left alone, since term_request_action tests it on
// each call.
void fill_missing_hooks(term* t) {
    if (!t->cursor_hook) t->cursor_hook = draw_no_cursor;
    if (!t->big_cursor_hook) t->big_cursor_hook = t->cursor_hook;
    if (!t->erase_run_hook) t->erase_run_hook = erase_nothing;
    if (!t->draw_text_hook) t->draw_text_hook = draw_no_text;
    if (!t->draw_picture_hook) t->draw_picture_hook = draw_no_pictures;
}

// Both bytes need their high bit: 0x85 with 0x90 is a picture, 0x85 with 0x41 is text. The 255/255
// marker of a covered cell passes this test too.
bool is_picture(uint8_t colour, uint8_t character) {
    return (colour & 0x80) && (character & 0x80);
}

bool same_cursor(const term_screen* a, const term_screen* b) {
    return a->cursor_unusable == b->cursor_unusable && a->cursor_visible == b->cursor_visible &&
           a->cursor_col == b->cursor_col && a->cursor_row == b->cursor_row;
}

// The length alone bounds the text: the pointer leads into the middle of a target row and no
// terminator follows the run. Colour 0 means dark, so such a run is erased unless draw_dark_text
// asks for real characters.
void send_text_run(term* t, int start, int row, int length, uint8_t colour) {
    if (colour || t->draw_dark_text) {
        const char* chars = reinterpret_cast<const char*>(t->target_screen.chars[row] + start);
        t->draw_text_hook(start, row, length, colour, chars);
    } else {
        t->erase_run_hook(start, row, length);
    }
}

void send_picture_run(term* t, int start, int row, int length) {
    const term_screen* s = &t->target_screen;
    t->draw_picture_hook(start, row, length, s->colours[row] + start, s->chars[row] + start,
                         s->tile_colours[row] + start, s->tile_chars[row] + start);
}

// Text method: only colour and character count; runs of one colour go out together.
void refresh_row_as_text(term* t, int row, int left, int right) {
    // Tile layers are neither compared nor copied here. With columns 2 to 6 marked, 2 and 3
    // changed in colour 1, 4 changed in colour 2, 5 unchanged and 6 changed in colour 2, the runs
    // sent are 2-3, 4 and 6.
    uint8_t* tc = t->target_screen.colours[row];
    uint8_t* tch = t->target_screen.chars[row];
    uint8_t* sc = t->shown_screen.colours[row];
    uint8_t* sch = t->shown_screen.chars[row];
    int start = -1;
    uint8_t run_colour = t->blank_colour;
    for (int x = left; x <= right; x++) {
        if (tc[x] == sc[x] && tch[x] == sch[x]) {
            if (start >= 0) send_text_run(t, start, row, x - start, run_colour);
            start = -1;
            continue;
        }
        // Recording the cell as shown before it is drawn does no harm, because send_text_run reads
        // the target screen. The loop sends each open run before it goes on past a break.
        sc[x] = tc[x];
        sch[x] = tch[x];
        if (start >= 0 && tc[x] != run_colour) {
            send_text_run(t, start, row, x - start, run_colour);
            start = -1;
        }
        if (start < 0) start = x;
        run_colour = tc[x];
    }
    // A run still open here reaches through the last marked column, so right counts as part of it.
    if (start >= 0) send_text_run(t, start, row, right + 1 - start, run_colour);
}

// One row of both screens, all four layers.
struct row_cells {
    const uint8_t *colours, *chars, *tile_colours, *tile_chars;
    uint8_t *shown_colours, *shown_chars, *shown_tile_colours, *shown_tile_chars;
};

row_cells cells_of_row(term* t, int row) {
    const term_screen* tg = &t->target_screen;
    term_screen* sh = &t->shown_screen;
    return {tg->colours[row],    tg->chars[row],    tg->tile_colours[row],    tg->tile_chars[row],
            sh->colours[row],    sh->chars[row],    sh->tile_colours[row],    sh->tile_chars[row]};
}

// Copies a changed cell of all four layers into the shown screen; false when unchanged.
inline bool take_cell(const row_cells& r, int x) {
    // A change in a tile layer alone is enough to count, unlike in the text method, since the
    // picture hook receives all four layers.
    if (r.colours[x] == r.shown_colours[x] && r.chars[x] == r.shown_chars[x] &&
        r.tile_colours[x] == r.shown_tile_colours[x] && r.tile_chars[x] == r.shown_tile_chars[x])
        return false;
    r.shown_colours[x] = r.colours[x];
    r.shown_chars[x] = r.chars[x];
    r.shown_tile_colours[x] = r.tile_colours[x];
    r.shown_tile_chars[x] = r.tile_chars[x];
    return true;
}

// Mixed method: picture cells go out one at a time, text cells in runs of one colour.
void refresh_row_mixed(term* t, int row, int left, int right) {
    const row_cells r = cells_of_row(t, row);
    const uint8_t* tc = r.colours;
    const uint8_t* tch = r.chars;
    int start = -1;
    uint8_t run_colour = t->blank_colour;
    for (int x = left; x <= right; x++) {
        // This must run for each cell, before any test of its kind, because it also brings the
        // shown screen up to date.
        bool changed = take_cell(r, x);
        bool picture = changed && is_picture(tc[x], tch[x]);
        // An open run ends before an unchanged cell, a picture or another colour, so it is sent
        // before the picture to its right.
        if (start >= 0 && (!changed || picture || tc[x] != run_colour)) {
            send_text_run(t, start, row, x - start, run_colour);
            start = -1;
        }
        if (!changed) continue;
        if (picture) {
            // The big tile to the left covers a marker cell, so nothing is drawn for it, though
            // take_cell has already recorded it as shown.
            if (tc[x] != term_big_tile_marker || tch[x] != term_big_tile_marker)
                send_picture_run(t, x, row, 1);
            continue;
        }
        if (start < 0) start = x;
        run_colour = tc[x];
    }
    if (start >= 0) send_text_run(t, start, row, right + 1 - start, run_colour);
}

// Picture method: every run of changed cells goes out as pictures.
void refresh_row_as_pictures(term* t, int row, int left, int right) {
    const row_cells r = cells_of_row(t, row);
    int start = -1;
    for (int x = left; x <= right; x++) {
        // Colour does not split a run here, because the hook gets a colour for each cell. Marker
        // cells are passed on with the rest.
        if (take_cell(r, x)) {
            if (start < 0) start = x;
        } else if (start >= 0) {
            send_picture_run(t, start, row, x - start);
            start = -1;
        }
    }
    if (start >= 0) send_picture_run(t, start, row, right + 1 - start);
}

// Draws the shown cell under the old cursor again, which wipes the cursor mark.
void redraw_cursor_cell(term* t) {
    // The shown screen is read because this runs before the rows are sent: it still describes what
    // the window holds. If the target cell differs, the row pass draws it afterwards.
    const term_screen* s = &t->shown_screen;
    int x = s->cursor_col, y = s->cursor_row;
    uint8_t colour = s->colours[y][x], character = s->chars[y][x];
    if (t->cells_as_pictures || (t->high_cells_as_pictures && is_picture(colour, character))) {
        t->draw_picture_hook(x, y, 1, s->colours[y] + x, s->chars[y] + x, s->tile_colours[y] + x,
                             s->tile_chars[y] + x);
    } else if (colour || t->draw_dark_text) {
        t->draw_text_hook(x, y, 1, colour, reinterpret_cast<const char*>(s->chars[y] + x));
    } else {
        t->erase_run_hook(x, y, 1);
    }
}

// Makes the shown screen match a window that was just cleared, so the next comparison sends only
// cells that differ from blank. Each layer is one flat block, so a single fill from row 0 covers
// it. Clearing cursor_visible also keeps term_refresh from wiping a cursor that the clear has
// removed.
void erase_shown_screen(term* t) {
    term_screen* s = &t->shown_screen;
    size_t cells = static_cast<size_t>(t->width) * t->height;
    std::memset(s->colours[0], t->blank_colour, cells);
    std::memset(s->chars[0], t->blank_char, cells);
    std::memset(s->tile_colours[0], t->blank_colour, cells);
    std::memset(s->tile_chars[0], t->blank_char, cells);
    s->cursor_unusable = 0;
    s->cursor_visible = 0;
    s->cursor_col = 0;
    s->cursor_row = 0;
}

void draw_target_cursor(term* t) {
    const term_screen* s = &t->target_screen;
    int x = s->cursor_col, y = s->cursor_row;
    // A drawn cursor is simply left out when hidden. The platform's own cursor is still positioned
    // when hidden, and goes to the last column of its row when unusable.
    if (t->cursor_drawn) {
        if (s->cursor_unusable || !s->cursor_visible) return;
        // The rows have been sent by now, so a marker in the shown cell to the right means the
        // cursor stands on a big tile. The width test keeps the look ahead inside the row.
        if (x + 1 < t->width && t->shown_screen.colours[y][x + 1] == term_big_tile_marker)
            t->big_cursor_hook(x, y);
        else
            t->cursor_hook(x, y);
        return;
    }
    if (s->cursor_unusable) {
        t->cursor_hook(t->width - 1, y);
    } else if (s->cursor_visible) {
        t->cursor_hook(x, y);
        term_request_action(term_action_cursor, 1);
    } else {
        t->cursor_hook(x, y);
    }
}

}  // namespace

// Returns 1 when there is nothing to draw or no drawable terminal, 0 after a refresh. The order is
// fixed: clear, wipe the old cursor, send rows, draw the new cursor, then record it.
int term_refresh() {
    term* t = current_term;
    if (!t || !t->drawable) return 1;
    term_screen* shown = &t->shown_screen;
    term_screen* target = &t->target_screen;
    // A top mark below the bottom mark means no dirty rows. A cursor change alone still gets past
    // this test.
    if (t->dirty_top > t->dirty_bottom && !t->erase_pending && same_cursor(shown, target))
        return 1;

    fill_missing_hooks(t);

    // The window and the shown screen must be blanked together, or the comparison would skip cells
    // that the clear wiped out.
    if (t->erase_pending) {
        term_request_action(term_action_clear, 0);
        erase_shown_screen(t);
        term_mark_all_changed(t);
        t->erase_pending = 0;
    }

    // The old cursor goes before the rows, while the shown screen still holds the character
    // beneath it. A platform cursor is only switched off here if it is to end up hidden.
    if (t->cursor_drawn) {
        if (!shown->cursor_unusable && shown->cursor_visible) redraw_cursor_cell(t);
    } else if (target->cursor_unusable || !target->cursor_visible) {
        term_request_action(term_action_cursor, 0);
    }

    if (t->dirty_top <= t->dirty_bottom) {
        int last_row = t->height - 1;
        for (int y = t->dirty_top; y <= t->dirty_bottom; y++) {
            int left = t->dirty_left[y], right = t->dirty_right[y];
            // The bottom-right cell of some windows cannot be drawn without scrolling.
            if (t->spare_last_cell && y == last_row && right > t->width - 2) right = t->width - 2;
            if (left <= right) {
                if (t->cells_as_pictures)
                    refresh_row_as_pictures(t, y, left, right);
                else if (t->high_cells_as_pictures)
                    refresh_row_mixed(t, y, left, right);
                else
                    refresh_row_as_text(t, y, left, right);
            }
            // Left at the width and right at 0 is the empty span that term_mark_span widens: at
            // width 80, marking column 5 turns 80..0 into 5..5.
            t->dirty_left[y] = t->width;
            t->dirty_right[y] = 0;
            // Sent for a row whose span was not empty, even if the comparison found no changed
            // cell in it.
            if (left <= right && !t->skip_row_request) term_request_action(term_action_row_done, y);
        }
        t->dirty_top = t->height;
        t->dirty_bottom = 0;
    }

    // Drawn last so that no row output covers it.
    draw_target_cursor(t);

    // The next refresh compares against this position and wipes the cursor there.
    shown->cursor_unusable = target->cursor_unusable;
    shown->cursor_visible = target->cursor_visible;
    shown->cursor_col = target->cursor_col;
    shown->cursor_row = target->cursor_row;
    term_request_action(term_action_refresh_done, 0);
    return 0;
}

int term_redraw_all() {
    // The flag gets term_refresh past its nothing-to-do test. If the terminal is not drawable, the
    // flag stays set for a later refresh.
    current_term->erase_pending = 1;
    term_refresh();
    return 0;
}

int term_redraw_area(int first_column, int first_row, int last_column, int last_row) {
    term* t = current_term;
    int top = first_row < 0 ? 0 : first_row;
    int bottom = last_row < t->height - 1 ? last_row : t->height - 1;
    int start = first_column < 0 ? 0 : first_column;
    int right = last_column < t->width - 1 ? last_column : t->width - 1;
    // An area wholly outside the screen comes out reversed: first row 30 on 24 rows gives top 30
    // and bottom 23. The rows are then marked clean and the loop below does not run.
    if (top > bottom) {
        t->dirty_top = t->height;
        t->dirty_bottom = 0;
    } else {
        t->dirty_top = static_cast<uint8_t>(top);
        t->dirty_bottom = static_cast<uint8_t>(bottom);
    }
    term_screen* shown = &t->shown_screen;
    for (int y = top; y <= bottom; y++) {
        // Widen left over a big tile's marker so the tile itself is drawn again.
        if (start > 0 && start < t->width && shown->colours[y][start] == term_big_tile_marker)
            start--;
        // Nothing of the area lies on this row, as with first column 90 on a width of 80, so it
        // gets the empty span.
        if (start > right) {
            t->dirty_left[y] = t->width;
            t->dirty_right[y] = 0;
            continue;
        }
        t->dirty_left[y] = static_cast<uint8_t>(start);
        t->dirty_right[y] = static_cast<uint8_t>(right);
        // Forces a redraw: a zero in the shown layer differs from any non-zero target character.
        // Colours stay intact, so the marker test still works.
        for (int x = start; x <= right; x++) shown->chars[y][x] = 0;
    }
    term_refresh();
    return 0;
}
