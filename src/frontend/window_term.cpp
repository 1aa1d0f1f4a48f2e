/*
 * Draws the main term into a pixel frame in memory and shows its changed part through the platform
 * backend. The term's hooks reach the window record through the current term's owner, note cells
 * for dumps and paint glyphs or tiles; painting widens the changed rectangle, which show_frame
 * passes on and empties. Below the cells lie the command bar, while visible, and the menu strip,
 * and the bottom border must hold their heights before a client size is worked out.
 * create_main_term_window loads settings, font and colours before it opens the window and links
 * the term.
 */
#include "frontend/window_term.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "frontend/command_bar.h"
#include "frontend/front_end.h"
#include "frontend/settings.h"
#include "game/disturb.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "interface/pref_targets.h"
#include "objects/flavours.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "frontend/headless_term.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

tile_state tile_bitmaps;
// The mode the loaded tiles belong to. It differs from graphics_mode between a change of the
// setting and the next react_to_display_changes.
uint8_t active_graphics_mode = 0;
// A request to reload the visuals, served and cleared by react_to_display_changes.
uint8_t visuals_reload_needed = 0;
long command_bar_buttons_drawn = 0;

namespace {

// Frame pixels are 0xAARRGGBB with the top byte full, so this value also serves as the mask that
// makes a colour opaque.
constexpr uint32_t black = 0xFF000000u;
// Label positions in cells: "File" covers 1 to 4 and "Options" starts at 7. Drawing and the label
// rectangles share these, so clicks match what is seen.
constexpr int strip_label_column = 1;
constexpr int options_label_column = 7;

// The bar as last drawn: each button's text and span, and the number button's state.
struct drawn_bar {
    // False makes update_command_bar draw the whole bar instead of comparing it with this record.
    bool valid = false;
    bool number_mode = false;
    char labels[command_bar_button_count][command_bar_label_size] = {};
    int x[command_bar_button_count] = {}, width[command_bar_button_count] = {};
};
drawn_bar bar_as_drawn;

// Valid while the main term is current, since link_main_term stores the window record as that
// term's owner.
term_window* window_of_term() { return static_cast<term_window*>(current_term->owner); }

// Grows one bounding rectangle, so two small changes far apart are shown along with everything
// between them.
void mark_changed(term_window* w, int x, int y, int width, int height) {
    w->changed_left = std::min(w->changed_left, x);
    w->changed_top = std::min(w->changed_top, y);
    w->changed_right = std::max(w->changed_right, x + width);
    w->changed_bottom = std::max(w->changed_bottom, y + height);
}

// An empty rectangle has its left and top far beyond any frame and its right and bottom at 0, so
// the first mark_changed sets all four sides.
void clear_changed(term_window* w) {
    w->changed_left = w->changed_top = 1 << 30;
    w->changed_right = w->changed_bottom = 0;
}

void fill_rect(term_window* w, int x, int y, int width, int height, uint32_t colour) {
    // The far edges are worked out before x and y are raised to 0: x = -5 with width 10 leaves the
    // 5 pixels from 0 to 4.
    int right = std::min(x + width, w->frame_width), bottom = std::min(y + height, w->frame_height);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= right || y >= bottom) return;
    for (int row = y; row < bottom; row++)
        std::fill_n(w->frame.data() + static_cast<size_t>(row) * w->frame_width + x, right - x, colour);
    mark_changed(w, x, y, right - x, bottom - y);
}

// One glyph at a pixel position: a plain font in the colour on black, a 16-colour font as it
// is; codes below the first glyph and glyphs the bitmap lacks are blank.
void draw_glyph(term_window* w, int x, int y, uint8_t code, uint8_t attr, uint32_t colour,
                uint32_t background) {
    const glyph_set& g = w->glyphs;
    const uint32_t* glyph = code == ' ' ? nullptr : find_glyph(g, code, attr);
    int cw = g.cell_width, ch = g.cell_height;
    // The copy below takes the glyph pixel for pixel, so a glyph set whose size differs from the
    // cell gives a blank cell rather than a misplaced one.
    if (!glyph || cw != w->cell_width || ch != w->cell_height) {
        fill_rect(w, x, y, w->cell_width, w->cell_height, background);
        return;
    }
    // A glyph is drawn whole or not at all, unlike a filled rectangle, which is cut at the frame's
    // edges.
    if (x < 0 || y < 0 || x + cw > w->frame_width || y + ch > w->frame_height) return;
    uint32_t* target = w->frame.data() + static_cast<size_t>(y) * w->frame_width + x;
    // A colour font carries its own pixels, so the colour and background arguments have no effect
    // on it.
    if (g.colour_rows) {
        for (int row = 0; row < ch; row++, target += w->frame_width, glyph += cw)
            std::copy_n(glyph, cw, target);
    } else {
        const uint32_t ink = black | (colour & 0xFFFFFF);
        const uint32_t paper = black | (background & 0xFFFFFF);
        // The ink where the mask has bits, the paper elsewhere (a zero mask is all paper).
        for (int row = 0; row < ch; row++, target += w->frame_width, glyph += cw)
            for (int i = 0; i < cw; i++) target[i] = (ink & glyph[i]) | (paper & ~glyph[i]);
    }
    mark_changed(w, x, y, cw, ch);
}

int cell_x(const term_window* w, int column) { return w->border_left + column * w->cell_width; }
int cell_y(const term_window* w, int row) { return w->border_top + row * w->cell_height; }

void keep_cell(term_window* w, int column, int row, uint8_t colour, uint8_t character,
               uint8_t tile_colour, uint8_t tile_character) {
    // A hook may name cells beyond the kept grid; they are skipped here, so the index below stays
    // within the arrays.
    if (column < 0 || row < 0 || column >= w->kept_width || row >= w->kept_height) return;
    size_t i = static_cast<size_t>(row) * w->kept_width + column;
    w->colours[i] = colour;
    w->chars[i] = character;
    w->tile_colours[i] = tile_colour;
    w->tile_chars[i] = tile_character;
}

// This blanks every kept cell even when the size stays the same, so the term must draw again
// before a dump shows its text.
void size_kept_cells(term_window* w, int width, int height) {
    size_t cells = static_cast<size_t>(width) * height;
    w->kept_width = width;
    w->kept_height = height;
    w->colours.assign(cells, 0);
    w->chars.assign(cells, ' ');
    w->tile_colours.assign(cells, 0);
    w->tile_chars.assign(cells, 0);
}

// The big flag doubles the width alone: triple with big is 6 cells wide but still 3 high. Triple
// wins when double is also set.
int tile_width_factor() {
    if (triple_tile_flag) return big_tile_flag ? 6 : 3;
    if (double_tile_flag) return big_tile_flag ? 4 : 2;
    return big_tile_flag ? 2 : 1;
}

int tile_height_factor() { return triple_tile_flag ? 3 : double_tile_flag ? 2 : 1; }

// An unloaded bitmap has no width or height to hold a tile, so it fails here before its pixels are
// touched. Callers pass offsets of 0 or more.
bool tile_inside(const loaded_bitmap& b, int x, int y, int tile_width, int tile_height) {
    return tile_width > 0 && tile_height > 0 && x + tile_width <= b.width && y + tile_height <= b.height;
}

// Where a tile lies in its bitmap, or none.
struct tile_source {
    // Null means no picture; x and y then go unused.
    const loaded_bitmap* bitmap;
    int x, y;
};

// A tile stretched to the target rectangle: the base tile copied, and where there is a figure,
// the base ANDed with the figure's mask and ORed with the figure (a picture drawn in one pass).
void transfer_tile(term_window* w, int x, int y, int width, int height, tile_source base, tile_source mask,
                   tile_source figure, int tile_width, int tile_height) {
    // The target is cut to the frame, while the source position is still counted from the uncut x
    // and y, so a tile over the edge shows its proper part.
    int left = std::max(x, 0), right = std::min(x + width, w->frame_width);
    int top = std::max(y, 0), bottom = std::min(y + height, w->frame_height);
    if (left >= right || top >= bottom) return;
    // The source column of each target column (a cell is at most 6 x 64 pixels wide).
    constexpr int widest = 6 * 64;
    int columns[widest];
    int count = std::min(right - left, widest);
    // Nearest-pixel scaling: a 16-pixel tile across 24 pixels takes source columns 0, 0, 1, 2 and
    // so on. The table is worked out once and used for each row.
    for (int i = 0; i < count; i++) columns[i] = (left + i - x) * tile_width / width;
    int last_row = -1;
    for (int ty = top; ty < bottom; ty++) {
        int row = (ty - y) * tile_height / height;
        uint32_t* __restrict target = w->frame.data() + static_cast<size_t>(ty) * w->frame_width + left;
        // last_row starts at -1, so the first row drawn is computed and does not copy from a line
        // above the tile.
        if (row == last_row) {  // a stretched tile repeats the row above
            std::copy_n(target - w->frame_width, count, target);
            continue;
        }
        last_row = row;
        auto source_row = [row](tile_source s) {
            return s.bitmap->pixels.data() + static_cast<size_t>(s.y + row) * s.bitmap->width + s.x;
        };
        const uint32_t* __restrict from = source_row(base);
        if (!figure.bitmap) {
            for (int i = 0; i < count; i++) target[i] = from[columns[i]];
            continue;
        }
        const uint32_t* __restrict cover = source_row(mask);
        const uint32_t* __restrict ink = source_row(figure);
        for (int i = 0; i < count; i++) {
            int c = columns[i];
            // Where the mask is white and the figure black, the base shows through; where the mask
            // is black, the base's colour is cleared and the figure's takes its place. Adding
            // black to the mask keeps the base's top byte, so the pixel stays opaque.
            target[i] = (from[c] & (cover[c] | black)) | ink[c];
        }
    }
    mark_changed(w, left, top, right - left, bottom - top);
}

void draw_tile_cell(term_window* w, int column, int row, uint8_t attr, uint8_t character,
                    uint8_t terrain_attr, uint8_t terrain_char) {
    const tile_state& t = tile_bitmaps;
    int tw = t.tile_width, th = t.tile_height;
    int x = cell_x(w, column), y = cell_y(w, row);
    int width = w->cell_width * tile_width_factor(), height = w->cell_height * tile_height_factor();
    // The low 7 bits choose the tile, the character its column and the attribute its row: with
    // 16-pixel tiles, 0x85 and 0x83 give x = 80 and y = 48.
    int sx = (character & 0x7F) * tw, sy = (attr & 0x7F) * th;
    bool object_inside = tile_inside(t.tiles, sx, sy, tw, th);
    tile_source none{nullptr, 0, 0};
    tile_source object{&t.tiles, sx, sy};
    // A set without a mask cannot lay a figure over terrain, so the object's tile fills the cell
    // alone and the terrain values are ignored.
    if (!t.has_mask) {
        if (object_inside) transfer_tile(w, x, y, width, height, object, none, none, tw, th);
        else fill_rect(w, x, y, width, height, black);
        return;
    }
    int terrain_x = (terrain_char & 0x7F) * tw, terrain_y = (terrain_attr & 0x7F) * th;
    // When object and terrain name the same tile, nothing stands on the ground and the base alone
    // is enough. The mask must hold the tile as well, as it is read at the same offsets.
    bool with_figure = (sx != terrain_x || sy != terrain_y) && object_inside && tile_inside(t.mask, sx, sy, tw, th);
    tile_source mask = with_figure ? tile_source{&t.mask, sx, sy} : none;
    tile_source figure = with_figure ? object : none;
    if (tile_inside(t.tiles, terrain_x, terrain_y, tw, th)) {
        transfer_tile(w, x, y, width, height, {&t.tiles, terrain_x, terrain_y}, mask, figure, tw, th);
        return;
    }
    // No terrain tile: the figure over black.
    fill_rect(w, x, y, width, height, black);
    // With nothing beneath it the figure is copied whole, without its mask.
    if (with_figure) transfer_tile(w, x, y, width, height, object, none, none, tw, th);
}

// The one-pixel lines lie inside the rectangle, so a cursor box does not spill into neighbouring
// cells.
void draw_box(term_window* w, int x, int y, int width, int height, uint32_t colour) {
    fill_rect(w, x, y, width, 1, colour);
    fill_rect(w, x, y + height - 1, width, 1, colour);
    fill_rect(w, x, y, 1, height, colour);
    fill_rect(w, x + width - 1, y, 1, height, colour);
}

// ---- Hooks of the main term ---------------------------------------------------------------

void draw_text_hook(int column, int row, int count, uint8_t attr, const char* text) {
    term_window* w = window_of_term();
    for (int i = 0; i < count; i++) {
        // The cast keeps codes above 127 positive where char is signed.
        uint8_t c = static_cast<uint8_t>(text[i]);
        keep_cell(w, column + i, row, attr, c, 0, 0);
        draw_glyph(w, cell_x(w, column + i), cell_y(w, row), c, attr, colour_ref_table[attr], black);
    }
}

void draw_tiles_hook(int column, int row, int count, const uint8_t* attrs, const uint8_t* chars,
                     const uint8_t* terrain_attrs, const uint8_t* terrain_chars) {
    term_window* w = window_of_term();
    for (int i = 0; i < count; i++) {
        // The cell is noted even when no graphics mode is active and it is painted black, so dumps
        // still show what the term asked for.
        keep_cell(w, column + i, row, attrs[i], chars[i], terrain_attrs[i], terrain_chars[i]);
        if (!active_graphics_mode)
            fill_rect(w, cell_x(w, column + i), cell_y(w, row), w->cell_width, w->cell_height, black);
        else
            draw_tile_cell(w, column + i, row, attrs[i], chars[i], terrain_attrs[i], terrain_chars[i]);
    }
}

void wipe_hook(int column, int row, int count) {
    term_window* w = window_of_term();
    // The values match those of size_kept_cells, so a wiped cell and a fresh one look alike in a
    // dump.
    for (int i = 0; i < count; i++) keep_cell(w, column + i, row, 0, ' ', 0, 0);
    fill_rect(w, cell_x(w, column), cell_y(w, row), count * w->cell_width, w->cell_height, black);
}

void cursor_hook(int column, int row) {
    term_window* w = window_of_term();
    draw_box(w, cell_x(w, column), cell_y(w, row), w->cell_width, w->cell_height, colour_ref_table[11]);
}

void big_cursor_hook(int column, int row) {
    term_window* w = window_of_term();
    draw_box(w, cell_x(w, column), cell_y(w, row), w->cell_width * tile_width_factor(),
             w->cell_height * tile_height_factor(), colour_ref_table[11]);
}

// This covers the cell area only; the bar and the strip below keep their pixels.
void clear_cells(term_window* w) {
    fill_rect(w, w->border_left, w->border_top, w->columns * w->cell_width, w->rows * w->cell_height, black);
    size_kept_cells(w, w->kept_width, w->kept_height);
}

int action_hook(int code, int value) {
    term_window* w = window_of_term();
    switch (code) {
        case term_action_input:
            // A handled event gives 0. Without one, a waiting call gives -1 and a polling call
            // gives 0, so finding nothing while polling is no failure.
            if (w->pump && w->pump(value != 0)) return 0;
            return value ? -1 : 0;
        case term_action_flush:
            // Pending events are carried out here, not thrown away, until none is left or the pump
            // reports that nothing came.
            while (w->pump && w->backend->events_pending() && w->pump(false)) {
            }
            return 0;
        case term_action_idle:
            if (w->pump) w->pump(false);
            return 0;
        case term_action_clear:
            clear_cells(w);
            return 0;
        case term_action_bell:
            w->backend->beep();
            return 0;
        case term_action_settings:
            return react_to_display_changes();
        case term_action_sleep:
            platform_sleep_ms(value);
            return 0;
        case term_action_refresh_done:
            // The bar is brought up to date first, so its changes go out in the same show as the
            // cells.
            if (command_bar_dirty) update_command_bar();
            show_frame(false);
            return 0;
        default:
            return 1;
    }
}

int ignore_user_request(int) { return 0; }

void link_main_term(term_window* w) {
    term* t = &w->main;
    term_create(t, w->columns, w->rows, window_event_capacity);
    t->cursor_drawn = 1;
    t->high_cells_as_pictures = 1;
    t->blank_colour = colour_white;
    t->blank_char = ' ';
    // window_of_term depends on this in every drawing hook, so it is set before the term is made
    // current.
    t->owner = w;
    t->user_request_hook = ignore_user_request;
    t->action_hook = action_hook;
    t->cursor_hook = cursor_hook;
    t->big_cursor_hook = big_cursor_hook;
    t->erase_run_hook = wipe_hook;
    t->draw_text_hook = draw_text_hook;
    t->draw_picture_hook = draw_tiles_hook;
    // The kept cells take the term's own size, so each column and row the hooks draw has a place
    // for dumps.
    size_kept_cells(w, w->columns, w->rows);
    term_table[0] = t;
    term_make_current(t);
}

// The frame for a client size, never smaller than the cells and borders.
bool size_frame(term_window* w, int width, int height) {
    // A client area smaller than the minimum grid still gets a full-sized frame, so the cells, bar
    // and strip have room.
    width = std::max(width, client_width(w));
    height = std::max(height, client_height(w));
    // A new size gives an all-black frame, so callers must repaint afterwards; the same size keeps
    // the pixels.
    if (width != w->frame_width || height != w->frame_height) {
        w->frame.assign(static_cast<size_t>(width) * height, black);
        w->frame_width = width;
        w->frame_height = height;
        // Before the window is open, just the frame is made; the backend gets its size from the
        // open call.
        if (w->window_open && !w->backend->resize(width, height)) return false;
    }
    clear_changed(w);
    mark_changed(w, 0, 0, width, height);
    return true;
}

void draw_strip(term_window* w) {
    int y = menu_strip_top();
    uint32_t paper = colour_ref_table[colour_light_dark] | black;
    // The fill runs to the frame's bottom, so spare pixels under the strip, left when the height
    // is no whole number of rows, take its colour too.
    fill_rect(w, 0, y, w->frame_width, w->frame_height - y, paper);
    draw_frame_text(w->border_left + strip_label_column * w->cell_width, y, "File", colour_white, paper);
    draw_frame_text(w->border_left + options_label_column * w->cell_width, y, "Options", colour_white, paper);
}

// The strip, and the bar while it shows, below the cells.
void set_bottom_border(term_window* w) {
    // Run this after the bar is shown, hidden or given another height and before client_height is
    // asked, or the window has the wrong size.
    w->border_bottom = front_end_state.bar_height + (command_bar_visible() ? front_end_state.command_bar_height : 0);
}

void draw_bar_button(term_window* w, int n, int x, int width) {
    // The button is two pixels taller than a cell, so its text row fits between the one-pixel
    // edges: 22 for a cell of 20.
    const int top = command_bar_top() + 2, height = w->cell_height + 2;
    // Button 0 is the number button, drawn as pressed while number mode is on.
    const bool pressed = n == 0 && command_bar_number_mode;
    const uint32_t face = colour_ref_table[pressed ? colour_blue : colour_light_dark] | black;
    fill_rect(w, x, top, width, height, colour_ref_table[colour_slate] | black);
    fill_rect(w, x + 1, top + 1, width - 2, height - 2, face);
    draw_frame_text(x + w->cell_width / 2, top + 1, command_bar_labels[n], colour_white, face);
    command_bar_buttons_drawn++;
}

// Draws the buttons from the first, from the left edge of its span to the bar's right end.
void draw_bar_from(term_window* w, int first) {
    drawn_bar& d = bar_as_drawn;
    int x = 0, width = 0;
    command_bar_button_span(first, w->cell_width, &x, &width);
    // From a later button on, the fill starts at the gap before it, so the buttons to its left
    // stay as they are. From button 0 it starts at the frame's edge.
    const int left = first ? x - command_bar_gap : 0;
    fill_rect(w, left, command_bar_top(), w->frame_width - left, front_end_state.command_bar_height, black);
    for (int n = first; n < command_bar_button_count; n++) {
        command_bar_button_span(n, w->cell_width, &d.x[n], &d.width[n]);
        // The spans and texts are noted as they are drawn, since update_command_bar compares
        // against them to decide what to redraw.
        copy_bounded(d.labels[n], command_bar_labels[n], command_bar_label_size);
        draw_bar_button(w, n, d.x[n], d.width[n]);
    }
    d.number_mode = command_bar_number_mode;
    d.valid = true;
}

void draw_bar(term_window* w) {
    if (command_bar_visible()) draw_bar_from(w, 0);
    // The flag is cleared for a hidden bar too; showing the bar draws it in full anyway.
    command_bar_dirty = 0;
}

// The window takes the size of its cells, bar and strip, and is drawn again.
void fit_window(term_window* w) {
    if (!w->window_open) return;
    // The frame gets its new size before the window does, and the repaint comes last, because a
    // resized frame starts black.
    size_frame(w, client_width(w), client_height(w));
    w->backend->set_client_size(client_width(w), client_height(w));
    // The smallest window holds the minimum grid and its borders, so it must be told again
    // whenever the cell size or the bar changes.
    w->backend->set_minimum_size(w->border_left + minimum_columns() * w->cell_width + w->border_right,
                                 w->border_top + minimum_rows() * w->cell_height + w->border_bottom);
    repaint_main_window();
}

// The visuals of the tile set or the font; the map follows the player once there is a level.
void reload_visuals() {
    restore_default_visuals();
    // Before a level is ready there is no map to move.
    if (level_ready) keep_player_in_panel();
}

bool find_graphics_file(const char* name, char* path, size_t size) {
    return platform_find_file_nocase(graphics_folder.c_str(), name, path, size);
}

// A tile set's bitmap must hold whole tiles; side 0 takes any size.
bool load_named_bitmap(const char* name, loaded_bitmap* out, bool warn_with_path, int side = 0) {
    char path[path_size];
    // The three tests stop at the first failure, so the sizes are checked only on a bitmap that
    // was read. With side 16, a width of 40 fails as 40 % 16 is 8.
    if (find_graphics_file(name, path, sizeof path) && read_bitmap_file(path, out) &&
        (!side || (out->width % side == 0 && out->height % side == 0)))
        return true;
    // A bitmap that was read but has the wrong size is released as well, so a false result leaves
    // nothing loaded in out.
    release_bitmap(out);
    char text[path_size + 64];
    // The path is built afresh for the message, as the search may have failed without giving one.
    if (warn_with_path) join_path(path, sizeof path, graphics_folder.c_str(), name);
    format_to_buffer(text, sizeof text, "Cannot read bitmap file '%s'", warn_with_path ? path : name);
    show_warning(text);
    return false;
}

}  // namespace

// ---- Fonts and bitmaps --------------------------------------------------------------------

int load_term_font(term_window* w, const char* path) {
    // The name is cleared first, so a failed load leaves "" and save_front_end_settings falls back
    // to the file the settings named.
    w->font_name[0] = 0;
    if (!path || !platform_is_file(path)) return 1;
    int width = 0, height = 0;
    read_font_size_from_name(path, &width, &height, w->font_name, sizeof w->font_name);
    // The size in the file name counts when both numbers are there; otherwise the file is searched
    // for its width and height lines.
    if (width <= 0 || height <= 0) measure_font_file(path, &width, &height);
    w->font_width = width;
    w->font_height = height;
    return 0;
}

bool load_font_bitmaps(int width, int height, bool resize) {
    char name[64];
    bool sixteen = front_end_state.sixteen_colour_font != 0;
    // A 10 by 20 font is read from "FONT_10X20.BMP", or "FONT_10X20_16.BMP" for the 16-colour
    // kind.
    format_to_buffer(name, sizeof name, sixteen ? "FONT_%dX%d_16.BMP" : "FONT_%dX%d.BMP", width, height);
    loaded_bitmap font, colours;
    if (!load_named_bitmap(name, &font, false)) return false;
    // A 16-colour font has its colours in its own pixels and needs no colour bitmap; the empty one
    // replaces the old one below.
    if (!sixteen) {
        format_to_buffer(name, sizeof name, "COLORS_%dX%d.BMP", width, height);
        if (!load_named_bitmap(name, &colours, false)) return false;
    }
    term_window* w = &main_term_window;
    // Nothing lasting changes before this point, so a missing bitmap leaves the font in use
    // intact. The glyphs are unpacked before the bitmap is moved away.
    unpack_glyphs(font, width, height, sixteen, &w->glyphs);
    front_end_state.font_bitmap = std::move(font);
    front_end_state.colour_bitmap = std::move(colours);
    front_end_state.font_bitmaps_loaded = 1;
    // Cell and font size are set together with the glyphs, as draw_glyph blanks every cell when
    // they disagree.
    w->font_width = w->cell_width = front_end_state.cell_width = width;
    w->font_height = w->cell_height = front_end_state.cell_height = height;
    front_end_state.bar_height = height;
    front_end_state.command_bar_height = command_bar_height_for(height);
    // The border is made from the two bar heights set just above, and fit_window then uses it.
    set_bottom_border(w);
    front_end_state.text_area_width = width * w->columns;
    front_end_state.text_area_height = height * w->rows;
    if (resize) fit_window(w);
    return true;
}

int load_tile_bitmaps() {
    // The rows stand in the order of graphics modes 1 to 3, as the index is the mode less one.
    static const struct {
        const char* bitmap;
        int size;
        const char* mask;
        const char* keyword;
    } sets[] = {{"8X8.BMP", 8, nullptr, "old"}, {"16X16.BMP", 16, "mask.bmp", "new"},
                {"32x32.bmp", 32, "mask32.bmp", "tessellis"}};
    int mode = graphics_mode == 3 ? 3 : graphics_mode == 2 ? 2 : 1;
    const auto& set = sets[mode - 1];
    tile_set_keyword = set.keyword;
    // The set is put together in a local and moved into tile_bitmaps once everything has been
    // read, so a failure halfway leaves no tiles without their mask.
    tile_state loaded{};
    if (!load_named_bitmap(set.bitmap, &loaded.tiles, false, set.size)) return 0;
    loaded.tile_width = loaded.tile_height = set.size;
    if (set.mask) {
        if (!load_named_bitmap(set.mask, &loaded.mask, true, set.size)) return 0;
        loaded.has_mask = true;
    }
    tile_bitmaps = std::move(loaded);
    // The result is the mode loaded, 1 to 3, so 0 is free to mean failure.
    return mode;
}

bool compute_colour_refs() {
    bool changed = false;
    for (int i = 0; i < 256; i++) {
        const colour_entry& c = colour_table[i];
        uint32_t r = c.red, g = c.green, b = c.blue;
        // gamma_table must have been filled for the present setting; with gamma at 0 it is not
        // consulted.
        if (gamma_setting > 0) {
            r = gamma_table[r];
            g = gamma_table[g];
            b = gamma_table[b];
        }
        // Red 255, green 128 and blue 0 give 0xFFFF8000. Returning whether a value differs lets
        // the caller skip a needless repaint.
        uint32_t value = black | (r << 16) | (g << 8) | b;
        changed = changed || colour_ref_table[i] != value;
        colour_ref_table[i] = value;
    }
    return changed;
}

int react_to_display_changes() {
    term_window* w = &main_term_window;
    bool repaint = compute_colour_refs();
    // The old tiles are released before the new ones load, so after a failure none are left and
    // the term falls back to mode 0.
    if (graphics_mode != active_graphics_mode) {
        release_bitmap(&tile_bitmaps.tiles);
        release_bitmap(&tile_bitmaps.mask);
        tile_bitmaps.has_mask = false;
        if (graphics_mode && !load_tile_bitmaps()) {
            show_warning("Cannot initialize graphics!");
            // The setting itself is reset, so the next call finds both modes equal and does not
            // warn again.
            graphics_mode = 0;
        }
        active_graphics_mode = graphics_mode;
        graphics_active_flag = graphics_mode != 0;
        reload_visuals();
        repaint = true;
    }
    if (visuals_reload_needed) {
        reload_visuals();
        visuals_reload_needed = 0;
    }
    // The term functions act on the current term, so the main term is made current for the work
    // and the earlier one put back after it.
    term* previous = current_term;
    term_make_current(&w->main);
    if (w->main.width != w->columns || w->main.height != w->rows) {
        term_change_size(w->columns, w->rows);
        // The kept cells are resized between the term's change of size and its redraw, so the
        // hooks find room for each new cell.
        size_kept_cells(w, w->columns, w->rows);
        term_redraw_all();
    } else if (repaint && w->window_open) {
        // A change of colours or tiles leaves the term's contents as they were, so painting from
        // its shown screen is enough. The bar and the strip are not redrawn here.
        repaint_term_cells(0, 0, w->columns - 1, w->rows - 1);
        show_frame(false);
    }
    term_make_current(previous);
    return 0;
}

// ---- Sizes --------------------------------------------------------------------------------

int minimum_columns() { return small_screen_flag ? 32 : 80; }
// The small-screen flag lowers the smallest grid from 80 by 24 to 32 by 12.
int minimum_rows() { return small_screen_flag ? 12 : 24; }

int client_width(const term_window* w) {
    return w->border_left + w->columns * w->cell_width + w->border_right;
}

int client_height(const term_window* w) {
    return w->border_top + w->rows * w->cell_height + w->border_bottom;
}

// Part cells are dropped: 805 pixels with cells 10 wide and no side borders give 80 columns. A
// smaller area is raised to the minimum grid and a larger one held to term_max_size; a zero cell
// size counts as no cells.
void columns_rows_for_client(const term_window* w, int width, int height, int* columns, int* rows) {
    int across = width - w->border_left - w->border_right;
    int down = height - w->border_top - w->border_bottom;
    int c = w->cell_width > 0 && across > 0 ? across / w->cell_width : 0;
    int r = w->cell_height > 0 && down > 0 ? down / w->cell_height : 0;
    *columns = std::clamp(c, minimum_columns(), term_max_size);
    *rows = std::clamp(r, minimum_rows(), term_max_size);
}

// ---- The window ---------------------------------------------------------------------------

bool create_main_term_window(const platform_window_backend* backend, char* error, size_t size) {
    term_window* w = &main_term_window;
    *w = term_window{};
    // These defaults come before load_front_end_settings, which uses the record's fields as
    // fallbacks.
    w->title = window_title;
    w->rows = 24;
    w->columns = 80;
    w->visible = 1;
    w->backend = backend;
    load_front_end_settings();
    // The main window is shown whatever the settings say, so the loaded value is overridden.
    w->visible = 1;
    std::string font_path = font_folder + "/" + w->font_file;
    // A nonzero result means that the font file is missing. The fallback font then brings its own
    // 8 by 13 cell, since the size from the settings belonged to the other file.
    if (load_term_font(w, font_path.c_str())) {
        load_term_font(w, (font_folder + "/" + fallback_font_file).c_str());
        w->cell_width = 8;
        w->cell_height = 13;
        w->bizarre = 1;
    }
    // The second call tries 8 by 13 when the wanted size has no bitmap; without glyphs no text
    // could be drawn, so the program stops.
    if (!load_font_bitmaps(w->cell_width, w->cell_height, false) && !load_font_bitmaps(8, 13, false))
        stop_with_error("No font bitmap can be read.");
    w->columns = std::max(w->columns, minimum_columns());
    w->rows = std::max(w->rows, minimum_rows());
    // The gamma table is filled before the colours are worked out from it.
    if (gamma_setting > 0) fill_gamma_table(gamma_setting);
    compute_colour_refs();
    // The frame exists before the window opens, and window_open is still false, so the backend
    // gets no resize call yet.
    size_frame(w, client_width(w), client_height(w));
    bool full_screen = !front_end_state.title_bar_shown;
    // On failure window_open stays false and no term is linked, so close_main_term_window has
    // nothing to undo.
    if (!backend->open(w->title, client_width(w), client_height(w), full_screen, error, size)) return false;
    w->window_open = true;
    backend->set_minimum_size(w->border_left + minimum_columns() * w->cell_width + w->border_right,
                              w->border_top + minimum_rows() * w->cell_height + w->border_bottom);
    // From here on the hooks can run; the frame, glyphs and colours they use are all ready.
    link_main_term(w);
    bar_as_drawn = drawn_bar{};
    draw_strip(w);
    show_frame(true);
    pointer_input_enabled = 1;
    return true;
}

// This may be called twice or after a failed open: each step checks that there is something to
// undo.
void close_main_term_window() {
    term_window* w = &main_term_window;
    if (w->window_open) w->backend->close();
    w->window_open = false;
    pointer_input_enabled = 0;
    if (term_table[0] == &w->main) {
        term_release(&w->main);
        term_table[0] = nullptr;
        // The pointer is cleared so that nobody draws through a released term.
        if (current_term == &w->main) current_term = nullptr;
    }
}

void handle_window_resize(int width, int height) {
    term_window* w = &main_term_window;
    int columns = 0, rows = 0;
    columns_rows_for_client(w, width, height, &columns, &rows);
    // With a new grid, the term, the kept cells and the frame all take their new sizes before the
    // redraw, whose hooks write into the last two.
    if (columns != w->columns || rows != w->rows) {
        w->columns = columns;
        w->rows = rows;
        term* previous = current_term;
        term_make_current(&w->main);
        term_change_size(columns, rows);
        size_kept_cells(w, columns, rows);
        size_frame(w, width, height);
        term_redraw_all();
        term_make_current(previous);
    } else {
        // With the same grid just the spare pixels differ, but a frame of another size starts
        // black, so the cells are painted again from the shown screen.
        size_frame(w, width, height);
        repaint_term_cells(0, 0, w->columns - 1, w->rows - 1);
    }
    // The bar and strip hang below the last row, so they are drawn after the row count has
    // settled.
    draw_bar(w);
    draw_strip(w);
    show_frame(true);
}

void repaint_term_cells(int left, int top, int right, int bottom) {
    term_window* w = &main_term_window;
    const term* t = &w->main;
    // Without a shown screen there is nothing to paint from.
    if (!t->shown_screen.colours) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, t->width - 1);
    bottom = std::min(bottom, t->height - 1);
    const term_screen& s = t->shown_screen;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            uint8_t attr = s.colours[y][x], c = s.chars[y][x];
            int px = cell_x(w, x), py = cell_y(w, y);
            // The high bit in both attribute and character marks a picture; with just one of them
            // set, the cell is text.
            if ((attr & 0x80) && (c & 0x80)) {
                // This cell lies under a big tile drawn from another cell; painting it would cut a
                // hole in that tile.
                if (attr == term_big_tile_marker && c == term_big_tile_marker) continue;
                if (active_graphics_mode)
                    draw_tile_cell(w, x, y, attr, c, s.tile_colours[y][x], s.tile_chars[y][x]);
                else
                    fill_rect(w, px, py, w->cell_width, w->cell_height, black);
            } else if (attr || t->draw_dark_text) {
                // Text of attribute 0 comes here only when the term draws dark text; otherwise its
                // cell is filled black.
                draw_glyph(w, px, py, c, attr, colour_ref_table[attr], black);
            } else {
                fill_rect(w, px, py, w->cell_width, w->cell_height, black);
            }
        }
    }
    int cx = s.cursor_col, cy = s.cursor_row;
    // Painting the cells wipes the cursor box, so it is drawn again when its cell lies in the
    // repainted part.
    if (s.cursor_visible && !s.cursor_unusable && cx >= left && cx <= right && cy >= top && cy <= bottom)
        draw_box(w, cell_x(w, cx), cell_y(w, cy), w->cell_width, w->cell_height, colour_ref_table[11]);
}

void show_frame(bool all) {
    term_window* w = &main_term_window;
    if (all) {
        clear_changed(w);
        mark_changed(w, 0, 0, w->frame_width, w->frame_height);
    }
    int right = std::min(w->changed_right, w->frame_width);
    int bottom = std::min(w->changed_bottom, w->frame_height);
    // After clear_changed the left edge is 1 << 30, which is not below any frame width, so a call
    // with nothing changed shows nothing.
    if (w->window_open && w->changed_left < right && w->changed_top < bottom)
        w->backend->show(w->frame.data(), w->frame_width, w->changed_left, w->changed_top,
                         right - w->changed_left, bottom - w->changed_top);
    clear_changed(w);
}

// This text goes to the frame alone and not to the kept cells, so the bar and strip stay out of
// dumps. The step is one cell for each byte.
void draw_frame_text(int x, int y, const char* text, uint8_t attr, uint32_t background) {
    term_window* w = &main_term_window;
    for (; *text; text++, x += w->cell_width)
        draw_glyph(w, x, y, static_cast<uint8_t>(*text), attr, colour_ref_table[attr], background);
}

void fill_frame_rect(int x, int y, int width, int height, uint32_t colour) {
    fill_rect(&main_term_window, x, y, width, height, colour);
}

void draw_menu_strip() { draw_strip(&main_term_window); }

// The strip lies directly under the bar and moves up into its place while the bar is hidden.
int menu_strip_top() {
    return command_bar_top() + (command_bar_visible() ? front_end_state.command_bar_height : 0);
}

int command_bar_top() {
    const term_window& w = main_term_window;
    return w.border_top + w.rows * w.cell_height;
}

// A bar can be wanted by the settings before it is made, so both flags are needed.
bool command_bar_visible() { return front_end_state.command_bar_made && front_end_state.command_bar_shown; }

namespace {

// A bar made anew starts with the key buttons' labels.
void make_command_bar() {
    front_end_state.command_bar_made = 1;
    if (command_bar_number_mode) toggle_command_bar_numbers();
}

void follow_command_bar(term_window* w) {
    // The order matters: the border takes in the bar's new state before fit_window works out the
    // client size from it.
    bar_as_drawn.valid = false;
    set_bottom_border(w);
    fit_window(w);
}

}  // namespace

void make_command_bar_if_wanted() {
    if (!front_end_state.command_bar_shown || front_end_state.command_bar_made) return;
    make_command_bar();
    follow_command_bar(&main_term_window);
}

void toggle_command_bar() {
    front_end_record& s = front_end_state;
    // The first toggle makes the bar and shows it, whatever the shown flag held; later ones flip
    // the flag.
    if (!s.command_bar_made) {
        make_command_bar();
        s.command_bar_shown = 1;
    } else {
        s.command_bar_shown = !s.command_bar_shown;
    }
    follow_command_bar(&main_term_window);
}

void update_command_bar() {
    term_window* w = &main_term_window;
    // The flag is cleared even when the bar cannot be drawn, as the bar is drawn in full once it
    // shows again.
    command_bar_dirty = 0;
    if (!command_bar_visible() || !w->window_open) return;
    drawn_bar& d = bar_as_drawn;
    // With no valid record to compare with, the whole bar is drawn, and that fills the record.
    if (!d.valid) {
        draw_bar_from(w, 0);
        show_frame(false);
        return;
    }
    // A button whose span moved takes every later one with it; otherwise only changed texts.
    for (int n = 0; n < command_bar_button_count; n++) {
        int x = 0, width = 0;
        command_bar_button_span(n, w->cell_width, &x, &width);
        // Later buttons start where this one ends, so all from here on are drawn again;
        // draw_bar_from notes them too, and the loop can stop.
        if (x != d.x[n] || width != d.width[n]) {
            draw_bar_from(w, n);
            break;
        }
        // The number button's face depends on number mode, so it is redrawn on a change of mode
        // even when its text stays the same.
        bool changed = std::strcmp(d.labels[n], command_bar_labels[n]) != 0 ||
                       (n == 0 && d.number_mode != (command_bar_number_mode != 0));
        if (!changed) continue;
        copy_bounded(d.labels[n], command_bar_labels[n], command_bar_label_size);
        if (n == 0) d.number_mode = command_bar_number_mode;
        draw_bar_button(w, n, x, width);
    }
    show_frame(false);
}

void follow_title_bar_setting() {
    term_window& w = main_term_window;
    // Full screen stands for a hidden title bar, so the flag is passed on reversed.
    if (w.window_open) w.backend->set_full_screen(!front_end_state.title_bar_shown);
}

void repaint_main_window() {
    term_window* w = &main_term_window;
    if (!w->window_open) return;
    // Cells, bar and strip are all drawn into the frame first and then shown once.
    repaint_term_cells(0, 0, w->columns - 1, w->rows - 1);
    draw_bar(w);
    draw_strip(w);
    show_frame(true);
}

// The width is the 4 letters of "File", starting at the column where draw_strip puts it; change
// both together.
void file_label_rect(int* x, int* y, int* width, int* height) {
    const term_window& w = main_term_window;
    *x = w.border_left + strip_label_column * w.cell_width;
    *y = menu_strip_top();
    *width = 4 * w.cell_width;
    *height = w.cell_height;
}

// The width is the 7 letters of "Options", matching draw_strip as well.
void options_label_rect(int* x, int* y, int* width, int* height) {
    const term_window& w = main_term_window;
    *x = w.border_left + options_label_column * w.cell_width;
    *y = menu_strip_top();
    *width = 7 * w.cell_width;
    *height = w.cell_height;
}

// The dump comes from the cells noted by the hooks, so it does not depend on the font or the
// tiles.
std::string main_term_dump(bool with_colours) {
    const term_window& w = main_term_window;
    return dump_cells(w.kept_width, w.kept_height, w.colours.data(), w.chars.data(), with_colours);
}

bool save_screenshot(const char* path) {
    const term_window& w = main_term_window;
    // No frame exists before the window has been set up. The picture written is the whole frame,
    // bar and strip included.
    if (w.frame.empty()) return false;
    return write_bitmap_file(path, w.frame.data(), w.frame_width, w.frame_height, w.frame_width);
}
