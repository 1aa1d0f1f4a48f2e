/*
 * Lays out, draws and runs the options menu: a drop-down above the strip with at most one sub-menu
 * beside it. options_menu_handle_event takes the platform events and leads to move_selection,
 * take_row or take_click; a chosen item closes the menu and goes to handle_menu_command. Rows are
 * not stored: each function rebuilds them with options_menu_rows, so ticks and greying follow the
 * current settings, and a row index has meaning only together with its menu. The boxes are painted
 * over the window's picture, so taking one away means repainting the window and drawing again what
 * stays open.
 */
#include "frontend/options_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/text.h"
#include "frontend/file_menu.h"
#include "frontend/font_sizes.h"
#include "frontend/front_end.h"
#include "frontend/window_term.h"
#include "interface/display_flags.h"

namespace {

// While this is false the three variables below mean nothing; open_options_menu resets the first
// two, and open_sub sets sub_selected.
bool dropped_down = false;
int top_selected = 0;
int open_submenu = 0;  // 0 none
int sub_selected = 0;

// Writes every field, so callers may pass uninitialised rows. A row with neither an id nor a
// sub-menu is a separator line.
void set_row(options_menu_row* row, int id, const char* label, bool checked = false, bool greyed = false,
             int submenu = 0) {
    row->id = id;
    copy_bounded(row->label, label, sizeof row->label);
    row->checked = checked;
    row->greyed = greyed;
    row->submenu = submenu;
}

// Fills one row for each font size, then a separator and the 16-colour item: five sizes give seven
// rows. The array needs room for two rows more than menu_font_size_count.
int font_rows(options_menu_row* rows) {
    const front_end_record& s = front_end_state;
    const int sizes = std::min(static_cast<int>(s.font_size_list.size()), menu_font_size_count);
    int n = 0;
    for (int i = 0; i < sizes; i++) {
        char label[24];
        const font_size_entry& e = s.font_size_list[static_cast<size_t>(i)];
        std::snprintf(label, sizeof label, "%dX%d", e.width, e.height);
        // The id carries the size's place in font_size_list, so the list's order decides what each
        // id selects.
        set_row(&rows[n++], menu_font_size_first + i, label, i == s.chosen_font_index, font_size_item_greyed(i));
    }
    set_row(&rows[n++], 0, "");
    set_row(&rows[n++], menu_sixteen_colour, "16 Color Hack (Fast)", s.sixteen_colour_font != 0,
            sixteen_colour_item_greyed());
    return n;
}

int graphics_rows(options_menu_row* rows) {
    // A mode outside 1 to 3 is shown as None, so exactly one of the four tile sets is ticked.
    const int mode = graphics_mode >= 1 && graphics_mode <= 3 ? graphics_mode : 0;
    set_row(&rows[0], menu_graphics_none, "None", mode == 0);
    set_row(&rows[1], menu_graphics_old, "Old Tiles", mode == 1);
    set_row(&rows[2], menu_graphics_pixelwright, "Pixelwright's Tiles", mode == 2);
    set_row(&rows[3], menu_graphics_tessellis, "Tessellis' Tiles", mode == 3);
    set_row(&rows[4], 0, "");
    set_row(&rows[5], menu_big_tile, "Big Tile", big_tile_flag != 0);
    set_row(&rows[6], menu_double_tile, "Double Tile", double_tile_flag != 0);
    set_row(&rows[7], menu_triple_tile, "Triple Tile", triple_tile_flag != 0);
    return 8;
}

int top_rows(options_menu_row* rows) {
    set_row(&rows[0], 0, "Font", false, false, options_font_menu);
    set_row(&rows[1], 0, "Graphics", false, false, options_graphics_menu);
    set_row(&rows[2], menu_small_screen, "Small Screen", small_screen_flag != 0);
    set_row(&rows[3], menu_title_bar, "Title Bar", front_end_state.title_bar_shown != 0);
    set_row(&rows[4], menu_command_bar, "Command Bar", front_end_state.command_bar_shown != 0);
    return 5;
}

bool selectable(const options_menu_row& row) { return (row.id || row.submenu) && !row.greyed; }

// A rectangle in frame pixels, its one-pixel border included.
struct menu_box {
    int x, y, width, height;
};

// A menu's rectangle: above the strip, the drop-down under its label and a sub-menu to its
// right (within the frame).
menu_box box_of(int menu) {
    const term_window& w = main_term_window;
    options_menu_row rows[options_menu_rows_most];
    const int count = options_menu_rows(menu, rows);
    size_t longest = 0;
    for (int i = 0; i < count; i++) longest = std::max(longest, std::strlen(rows[i].label));
    menu_box b{};
    // Two cells before the label hold the tick and two after it the sub-menu arrow; the 2 is the
    // border. In 8-pixel cells the top menu, with its 12-letter "Small Screen", is 16 * 8 + 2 =
    // 130 pixels wide.
    b.width = (static_cast<int>(longest) + 4) * w.cell_width + 2;
    b.height = count * w.cell_height + 2;
    // The box's lower edge meets the strip. A box taller than the space above it starts at the top
    // of the frame instead.
    b.y = std::max(0, menu_strip_top() - b.height);
    int lx, ly, lw, lh;
    options_label_rect(&lx, &ly, &lw, &lh);
    if (menu == options_top_menu) {
        b.x = lx;
    } else {
        // Calls itself once at most, since the top menu takes the other branch.
        const menu_box top = box_of(options_top_menu);
        b.x = top.x + top.width;
        // A sub-menu that would run past the right edge is moved left and may then cover part of
        // the drop-down.
        if (b.x + b.width > w.frame_width) b.x = std::max(0, w.frame_width - b.width);
    }
    return b;
}

// The row under a pixel, or -1 outside the rows, the top and bottom border included. With b.y 100
// and 16-pixel cells, py 116 gives row 0 and py 117 gives row 1.
int row_at(const menu_box& b, int count, int px, int py) {
    if (px < b.x || px >= b.x + b.width || py <= b.y || py >= b.y + b.height - 1) return -1;
    int i = (py - b.y - 1) / main_term_window.cell_height;
    return i < count ? i : -1;
}

// A tick in a cell's box, two strokes of two-pixel dots.
void draw_tick(int x, int y, uint32_t colour) {
    const term_window& w = main_term_window;
    const int cw = w.cell_width, ch = w.cell_height;
    auto stroke = [&](int x0, int y0, int x1, int y1) {
        // As many steps as the longer side has pixels leave no gaps; at least 1 avoids a division
        // by zero when both ends coincide.
        int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int i = 0; i <= steps; i++)
            fill_frame_rect(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 2, 2, colour);
    };
    // In an 8 by 16 cell the tick runs from (1,8) down to (2,11) and up to (6,4).
    stroke(x + 1, y + ch / 2, x + cw / 3, y + ch * 3 / 4 - 1);
    stroke(x + cw / 3, y + ch * 3 / 4 - 1, x + cw - 2, y + ch / 4);
}

void draw_one(int menu, int selected, bool highlight) {
    const term_window& w = main_term_window;
    options_menu_row rows[options_menu_rows_most];
    const int count = options_menu_rows(menu, rows);
    const menu_box b = box_of(menu);
    const uint32_t paper = colour_ref_table[colour_dark] | 0xFF000000u;
    const uint32_t highlight_colour = colour_ref_table[colour_blue] | 0xFF000000u;
    // The white fill is covered by paper except for its outermost pixel, which remains as the
    // border.
    fill_frame_rect(b.x, b.y, b.width, b.height, colour_ref_table[colour_white]);
    fill_frame_rect(b.x + 1, b.y + 1, b.width - 2, b.height - 2, paper);
    for (int i = 0; i < count; i++) {
        const options_menu_row& row = rows[i];
        const int row_y = b.y + 1 + i * w.cell_height;
        if (!row.id && !row.submenu) {
            fill_frame_rect(b.x + 2, row_y + w.cell_height / 2, b.width - 4, 1, colour_ref_table[colour_slate]);
            continue;
        }
        const uint32_t background = highlight && i == selected ? highlight_colour : paper;
        const uint8_t ink = row.greyed ? colour_slate : colour_white;
        fill_frame_rect(b.x + 1, row_y, b.width - 2, w.cell_height, background);
        if (row.checked) draw_tick(b.x + 1 + w.cell_width / 2, row_y, colour_ref_table[ink]);
        draw_frame_text(b.x + 1 + 2 * w.cell_width, row_y, row.label, ink, background);
        if (row.submenu) draw_frame_text(b.x + b.width - 1 - 2 * w.cell_width, row_y, ">", ink, background);
    }
}

void draw_menus() {
    draw_one(options_top_menu, top_selected, true);
    // Drawn second, so it lies over the drop-down where the two overlap. The frame is shown once,
    // after both.
    if (open_submenu) draw_one(open_submenu, sub_selected, true);
    show_frame(false);
}

// Returns 0 when no row can be chosen; take_row tests the row again before acting on it.
int first_selectable(int menu) {
    options_menu_row rows[options_menu_rows_most];
    const int count = options_menu_rows(menu, rows);
    for (int i = 0; i < count; i++)
        if (selectable(rows[i])) return i;
    return 0;
}

void open_sub(int menu) {
    if (open_submenu == menu) return;
    // Another sub-menu's box may be larger than the new one, so it is wiped first.
    if (open_submenu) repaint_main_window();
    open_submenu = menu;
    sub_selected = first_selectable(menu);
    draw_menus();
}

void close_sub() {
    // Cleared before drawing, because draw_menus would otherwise paint the sub-menu again. The
    // repaint wipes the drop-down too, hence the redraw.
    open_submenu = 0;
    repaint_main_window();
    draw_menus();
}

void move_selection(int step) {
    const int menu = open_submenu ? open_submenu : options_top_menu;
    int& selected = open_submenu ? sub_selected : top_selected;
    options_menu_row rows[options_menu_rows_most];
    const int count = options_menu_rows(menu, rows);
    for (int n = 0; n < count; n++) {
        // Adding count keeps the sum from going negative: from row 0 of 5, a step of -1 gives (0 -
        // 1 + 5) % 5 = 4. The loop skips separators and greyed rows, and if none can be chosen it
        // ends where it began.
        selected = (selected + step + count) % count;
        if (selectable(rows[selected])) break;
    }
    draw_menus();
}

// The menu closes first, so the command finds the window repainted and no menu open over it.
void choose(int id) {
    close_options_menu();
    handle_menu_command(id);
}

// Carries out the row: a sub-menu opens, an item is chosen; false when the row does nothing.
bool take_row(int menu, int index) {
    options_menu_row rows[options_menu_rows_most];
    const int count = options_menu_rows(menu, rows);
    if (index < 0 || index >= count || !selectable(rows[index])) return false;
    if (rows[index].submenu) {
        // A click may open a row that was not selected, so the highlight is moved to it.
        top_selected = index;
        open_sub(rows[index].submenu);
    } else {
        choose(rows[index].id);
    }
    return true;
}

bool on_label(const platform_event& e) {
    int lx, ly, lw, lh;
    options_label_rect(&lx, &ly, &lw, &lh);
    return e.kind == platform_event_click && e.x >= lx && e.x < lx + lw && e.y >= ly && e.y < ly + lh;
}

// The sub-menu is tried first because it may lie over the drop-down. A hit on one of its
// separators or greyed rows returns false at once and does not fall through to the row beneath.
bool take_click(const platform_event& e) {
    options_menu_row rows[options_menu_rows_most];
    if (open_submenu) {
        const int count = options_menu_rows(open_submenu, rows);
        const int i = row_at(box_of(open_submenu), count, e.x, e.y);
        if (i >= 0) return take_row(open_submenu, i);
    }
    const int count = options_menu_rows(options_top_menu, rows);
    const int i = row_at(box_of(options_top_menu), count, e.x, e.y);
    return i >= 0 && take_row(options_top_menu, i);
}

}  // namespace

// Fills rows, which needs room for options_menu_rows_most, and returns how many were used. An
// unknown menu number gives the top menu.
int options_menu_rows(int menu, options_menu_row* rows) {
    switch (menu) {
        case options_font_menu: return font_rows(rows);
        case options_graphics_menu: return graphics_rows(rows);
        default: return top_rows(rows);
    }
}

bool options_menu_is_open() { return dropped_down; }

void open_options_menu() {
    if (dropped_down) return;
    dropped_down = true;
    top_selected = 0;
    open_submenu = 0;
    draw_menus();
}

void close_options_menu() {
    if (!dropped_down) return;
    dropped_down = false;
    open_submenu = 0;
    repaint_main_window();
}

// True means the event was used up here and must not reach the game. While closed, the menu takes
// only a click on its label or Alt+O.
bool options_menu_handle_event(const platform_event& e) {
    if (!dropped_down) {
        bool alt_o = e.kind == platform_event_key_down && e.virtual_key == 'O' && (e.modifiers & platform_mod_alt);
        if (!on_label(e) && !alt_o) return false;
        open_options_menu();
        return true;
    }
    switch (e.kind) {
        case platform_event_key_down: {
            const uint16_t key = e.virtual_key;
            // Escape goes back one level at a time: first the sub-menu, then the whole menu.
            if (key == vk_escape) {
                if (open_submenu) close_sub();
                else close_options_menu();
            } else if (key == vk_up || key == vk_numpad0 + 8) {
                move_selection(-1);
            } else if (key == vk_down || key == vk_numpad0 + 2) {
                move_selection(1);
            } else if ((key == vk_left || key == vk_numpad0 + 4) && open_submenu) {
                close_sub();
            } else if (key == vk_return || key == vk_right || key == vk_numpad0 + 6) {
                if (open_submenu) {
                    if (key == vk_return) take_row(open_submenu, sub_selected);
                } else {
                    options_menu_row rows[options_menu_rows_most];
                    options_menu_rows(options_top_menu, rows);
                    // Return carries out any row, but the right arrow only opens sub-menus, so it
                    // cannot switch a setting by accident.
                    if (key == vk_return || rows[top_selected].submenu) take_row(options_top_menu, top_selected);
                }
            }
            return true;
        }
        // Swallowed so that the characters and releases belonging to the menu's keys do not arrive
        // in the game as input.
        case platform_event_text:
        case platform_event_key_up:
        case platform_event_raw_key:
            return true;
        case platform_event_click:
            // Anywhere else, or on a row that does nothing, the menu closes.
            if (!take_click(e)) close_options_menu();
            return true;
        default:
            return false;
    }
}

// Works out the clicks that would choose an item from a closed menu, without opening it: the
// label, then the row, with the sub-menu's parent between them if there is one. Returns 2 or 3
// points, or 0 for an id not in the menus, so xs and ys need room for three.
int options_menu_clicks(int id, int* xs, int* ys) {
    // Separators and rows that open a sub-menu have id 0, so a search for 0 would match the wrong
    // row.
    if (!id) return 0;
    const term_window& w = main_term_window;
    // The middle of a row, matching row_at: with b.y 100 and 16-pixel cells, row 2 gives y 141,
    // and (141 - 101) / 16 is 2 again.
    auto centre = [&](int menu, int index, int* x, int* y) {
        const menu_box b = box_of(menu);
        *x = b.x + b.width / 2;
        *y = b.y + 1 + index * w.cell_height + w.cell_height / 2;
    };
    auto label = [&]() {
        int lx, ly, lw, lh;
        options_label_rect(&lx, &ly, &lw, &lh);
        xs[0] = lx + lw / 2;
        ys[0] = ly + lh / 2;
    };
    options_menu_row top[options_menu_rows_most];
    const int top_count = options_menu_rows(options_top_menu, top);
    for (int t = 0; t < top_count; t++) {
        if (top[t].id == id) {
            label();
            centre(options_top_menu, t, &xs[1], &ys[1]);
            return 2;
        }
        if (!top[t].submenu) continue;
        options_menu_row rows[options_menu_rows_most];
        const int count = options_menu_rows(top[t].submenu, rows);
        for (int i = 0; i < count; i++) {
            if (rows[i].id != id) continue;
            label();
            centre(options_top_menu, t, &xs[1], &ys[1]);
            centre(top[t].submenu, i, &xs[2], &ys[2]);
            return 3;
        }
    }
    return 0;
}
