/*
 * Fills the bottom row of the current term from left to right, then the depth near its right edge.
 * Each item printer returns the columns it used, and draw_status_line adds these up to place the
 * next item, the speed and the left limit of the key buttons. draw_depth stores the right limit,
 * so it has to run before that limit is read. The installer registers the depth drawer and the
 * whole-row drawer separately.
 */
#include "effects/status_line.h"

#include <climits>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"

// Gorged runs to the top: the food setter stops at 20000, which must still read as gorged.
const hunger_level hunger_levels[hunger_level_count] = {
    {500, "Faint", 6, colour_red},
    {1000, "Weak", 5, colour_orange},
    {2000, "Hungry", 7, colour_yellow},
    {10000, nullptr, 0, colour_light_green},
    {15000, "Full", 5, colour_light_green},
    {INT32_MAX, "Gorged", 7, colour_green},
};

namespace {

constexpr int status_text_width = 10;  // the rest, repeat and searching texts
constexpr int depth_from_right = 22;
constexpr int small_screen_buttons_from_right = 9;
constexpr int full_screen_buttons_from_right = 2;
constexpr int normal_speed = 110;

int screen_width() { return current_term->width; }

// Returns the bare length with no gap; the counted items and the hunger widths include a blank of
// their own.
int draw_item_text(int row, int column, uint8_t colour, const char* text) {
    term_put_text_at(column, row, -1, colour, text);
    return static_cast<int>(std::strlen(text));
}

// The counted item: its text and one blank after it.
int draw_counted(int row, int column, uint8_t colour, const char* format, int count) {
    char text[24];
    format_to_buffer(text, sizeof text, format, count);
    return draw_item_text(row, column, colour, text) + 1;
}

// A counter of zero takes no columns, so later items move left when a state ends.
int draw_state_word(int row, int column, int16_t counter, uint8_t colour, const char* word) {
    return counter ? draw_item_text(row, column, colour, word) : 0;
}

// Rest, then repeat, then searching; ten columns when any shows.
int print_rest(int row, int column) {
    char text[status_text_width + 1];
    int rest = player->rest_counter, repeats = player->command_repeats_left;
    if (rest) {
        // From 1000 on the count is cut to whole hundreds to fit five cells, so 1234 shows as
        // 1200. Of the negative values only -1 and -2 have a mark; others leave the number blank
        // but still use the ten columns.
        if (rest > 0 && rest < 1000)
            format_to_buffer(text, sizeof text, "Rest %5d", rest);
        else if (rest >= 1000)
            format_to_buffer(text, sizeof text, "Rest %3d00", rest / 100);
        else if (rest == -1)
            copy_bounded(text, "Rest *****", sizeof text);
        else if (rest == -2)
            copy_bounded(text, "Rest &&&&&", sizeof text);
        else
            copy_bounded(text, "Rest      ", sizeof text);
    } else if (repeats) {
        // Cut to hundreds from 1000 on in the same way: 2550 shows as 2500.
        if (repeats < 1000)
            format_to_buffer(text, sizeof text, "Repeat %3d", repeats);
        else
            format_to_buffer(text, sizeof text, "Rep. %3d00", repeats / 100);
    } else if (player->search_mode_on) {
        copy_bounded(text, "Searching ", sizeof text);
    } else {
        return 0;
    }
    draw_item_text(row, column, colour_white, text);
    return status_text_width;
}

int print_hunger(int row, int column) {
    int food = player->nourishment;
    for (const hunger_level& level : hunger_levels) {
        // Limits are exclusive: 500 is already Weak, and 2000 is the normal level, which draws
        // nothing and takes no columns.
        if (food >= level.upper_limit) continue;
        if (level.text) term_put_text_at(column, row, -1, level.colour, level.text);
        return level.width;
    }
    return 0;
}

int print_study(int row, int column) {
    if (!player->learnable_spells) return 0;
    return draw_counted(row, column, colour_white, "Study (%d)", player->learnable_spells);
}

int print_specialties(int row, int column) {
    if (!player->free_specialty_slots) return 0;
    return draw_counted(row, column, colour_violet, "Spec. (%d)", player->free_specialty_slots);
}

int print_blind(int row, int column) {
    return draw_state_word(row, column, player->timer_blindness, colour_orange, "Blind");
}
int print_confused(int row, int column) {
    return draw_state_word(row, column, player->timer_confusion, colour_orange, "Confused");
}
int print_afraid(int row, int column) {
    return draw_state_word(row, column, player->timer_fear, colour_orange, "Afraid");
}
int print_paralyzed(int row, int column) {
    return draw_state_word(row, column, player->timer_paralysis, colour_red, "Paralyzed!");
}
int print_poisoned(int row, int column) {
    return draw_state_word(row, column, player->timer_poison, colour_orange, "Poisoned");
}

int print_trap_detect(int row, int column) {
    int r = player->grid_row, c = player->grid_column;
    // The order matters: the map pointer and the bounds are checked before the grid is used as an
    // index.
    if (!trap_detect_map || !grid_on_level(r, c) || !(trap_detect_map[pack_grid(r, c)] & trap_detected))
        return 0;
    return draw_item_text(row, column, colour_green, "DTrap");
}

void draw_key_button_labels(int row, int right) {
    for (int i = 0; i < key_buttons.count; i++) {
        const key_button& b = key_buttons.buttons[i];
        // Two more for the brackets; the terminator is already in the label's size.
        char label[sizeof b.label + 2];
        format_to_buffer(label, sizeof label, "[%s]", b.label);
        term_put_text_at(right - b.right_offset, row, -1, colour_slate, label);
    }
}

}  // namespace

// The order here is the order on screen, since each column depends on the widths before it.
const status_item_printer status_line_items[status_item_count] = {
    print_rest,  print_hunger,   print_study,  print_specialties, print_blind,
    print_confused, print_afraid, print_paralyzed, print_poisoned, print_trap_detect,
};

int draw_speed(int row, int column) {
    // Search mode adds 10 before the comparison, so a speed value of 100 while searching shows as
    // normal, with a blank field.
    int speed = player->speed_value + (player->search_mode_on ? 10 : 0);
    char text[16] = "";
    uint8_t colour = colour_white;
    if (speed > normal_speed) {
        format_to_buffer(text, sizeof text, "Fast (+%d)", speed - normal_speed);
        colour = colour_light_green;
    } else if (speed < normal_speed) {
        format_to_buffer(text, sizeof text, "Slow (-%d)", normal_speed - speed);
        colour = colour_light_umber;
    }
    char padded[24];
    // Padding overwrites what is left of a longer earlier text.
    format_to_buffer(padded, sizeof padded, "%-9s", text);  // the field is nine wide
    term_put_text_at(column, row, -1, colour, padded);
    // The unpadded length is returned, so normal speed takes no columns even though nine blanks
    // were written.
    return static_cast<int>(std::strlen(text));
}

void draw_depth() {
    if (!current_term) return;
    int depth = player->current_depth;
    char text[24];
    // The metric option counts only when depth in feet is on: level 5 is Lev 5, 75 m or 250 ft.
    if (!depth)
        copy_bounded(text, "Town", sizeof text);
    else if (!option_on(opt_depth_in_feet))
        format_to_buffer(text, sizeof text, "Lev %d", depth);
    else if (option_on(opt_use_metric))
        format_to_buffer(text, sizeof text, "%d m", depth * 15);
    else
        format_to_buffer(text, sizeof text, "%d ft", depth * 50);
    char field[32];
    format_to_buffer(field, sizeof field, "%8s", text);  // right-aligned in eight

    int width = screen_width(), row = current_term->height - 1;
    term_erase_cells(width - depth_from_right, row, 255);
    term_put_text_at(width - depth_from_right, row, -1, colour_light_blue, field);
    // With 80 columns the limit is 71 on a small screen and 58 otherwise, which is where the depth
    // field starts.
    status_line_buttons_right =
        width - (small_screen_flag ? small_screen_buttons_from_right : depth_from_right);
}

void draw_status_line() {
    if (!current_term) return;
    int row = current_term->height - 1;
    int cursor_column = 0, cursor_row = 0;
    bool cursor_visible = false;
    // The cursor is noted before drawing and put back at the end, only if it was visible and the
    // query succeeded.
    bool cursor_usable = term_query_cursor(&cursor_column, &cursor_row) == 0;
    term_query_cursor_visible(&cursor_visible);

    // This limit stands while buttons_on_status_line is off, when nothing but the labels is drawn.
    int right = screen_width() - full_screen_buttons_from_right;
    if (buttons_on_status_line) {
        term_erase_cells(0, row, 255);
        int column = 0;
        for (status_item_printer print : status_line_items) column += print(row, column);
        column += draw_speed(row, column);
        status_line_buttons_left = column;
        draw_depth();
        right = status_line_buttons_right;
    }
    if (option_on(opt_mouse_buttons)) draw_key_button_labels(row, right);

    if (cursor_visible && cursor_usable) term_move_cursor(cursor_column, cursor_row);
}

void install_status_line_work() {
    // Depth has its own bit so that it can be redrawn without the rest of the row.
    set_pending_work(pending_set::redraw, redraw_depth, draw_depth);
    set_pending_work(pending_set::redraw, redraw_status_line_bits, draw_status_line);
    status_line_drawer = draw_status_line;
}
