/*
 * Runs the options screen and the editors behind it. A table of key, label and handler feeds a
 * general menu; run_options_menu calls the handler of the chosen row and draws the menu afresh
 * when it returns. The option pages share a second menu, narrowed to one page's options by a
 * filter, while the window flag grid, the factors and the autosave screen read input in loops of
 * their own. Changes go straight into the live settings, so ESC leaves an editor without undoing
 * anything. init_option_menus has to run before either menu is used.
 */
#include "screens/options_menu.h"

#include <cstring>
#include <initializer_list>

#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/command_input.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/squelch_menus.h"
#include "screens/help_viewer.h"
#include "screens/knowledge_menu.h"
#include "screens/macro_editor.h"
#include "interface/options.h"
#include "screens/pref_dumps.h"
#include "screens/visual_editors.h"

// Both menus are built once by init_option_menus; the page menu gets its title, filter and item
// data anew each time a page is opened.
menu options_menu;
menu option_page_menu;

namespace {

constexpr screen_region whole_screen{0, 0, 0, 0};

// These adapters give functions of other shapes the handler signature of options_menu_row.
void open_page(int page, const char* label) { edit_option_page(page, label); }
void open_squelch_menu(int, const char* label) { run_squelch_main_menu(label); }
// The prompt takes rows 20 and 22: the heading goes on the row given and the file name two rows
// below.
void load_pref_at_row_20(int, const char*) { cmd_load_pref_file(20); }
void open_macro_editor(int, const char* label) { cmd_interact_macros(0, label); }
void dump_options(int argument, const char* label) { cmd_dump_options(argument, label); }

// This menu has no key handler, so a choice comes back to run_options_menu as a select event. Tags
// and validity come from the table, which lets separators be passed over.
const menu_row_kind options_row_kind{0, get_options_menu_tag, is_options_menu_row_valid,
                                     show_options_menu_row, nullptr};
// Here keys go to handle_option_key, which changes the option in place. Both callbacks are given
// an option number, not a position on the page.
const menu_row_kind option_page_row_kind{0, nullptr, nullptr, show_option_row, handle_option_key};

uint8_t cursor_colour(bool at_cursor) { return at_cursor ? colour_light_blue : colour_white; }

// The term's rows, every one erased.
void erase_every_row() {
    for (int row = 0; row < current_term->height; row++) term_erase_cells(0, row, current_term->width);
}

}  // namespace

// The position in this table is the index that a select event carries. For the first six rows the
// argument is the index into option_pages, so key '5' opens page 4. A row with no label is a
// separator and has no handler either. When rows are added, options_menu_row_count must grow with
// them.
const options_menu_row options_menu_rows[options_menu_row_count] = {
    {'1', "Interface options", open_page, 0},
    {'2', "Disturbance options", open_page, 1},
    {'3', "Game-play options", open_page, 2},
    {'4', "Efficiency options", open_page, 3},
    {'5', "Birth options", open_page, 4},
    {'6', "Cheat options", open_page, 5},
    {0, nullptr, nullptr, 0},
    {'W', "Subwindow display settings", edit_window_flags, 0},
    {'S', "Item squelch settings", open_squelch_menu, 0},
    {'D', "Set base delay factor", set_base_delay_factor, 0},
    {'H', "Set hitpoint warning", set_hitpoint_warning, 0},
    {'P', "Set panel change factor", set_panel_change_factor, 0},
    {'A', "Autosave options", edit_autosave_options, 0},
    {0, nullptr, nullptr, 0},
    {'L', "Load a user pref file", load_pref_at_row_20, 0},
    {'U', "Dump options", dump_options, 0},
    {0, nullptr, nullptr, 0},
    {'M', "Interact with macros (advanced)", open_macro_editor, 0},
    {'V', "Interact with visuals (advanced)", cmd_interact_visuals, 0},
    {'C', "Interact with colours (advanced)", cmd_interact_colours, 0},
};

// ---- The menus -----------------------------------------------------------------------------

char get_options_menu_tag(const menu*, int row) { return options_menu_rows[row].key; }

// The missing label that makes a row unselectable here also makes show_options_menu_row leave it
// blank.
int is_options_menu_row_valid(const menu*, int row) {
    return options_menu_rows[row].label ? menu_row_selectable : menu_row_unselectable;
}

// A separator returns before its cells are erased; it looks blank because run_options_menu erases
// all rows before the menu is drawn.
void show_options_menu_row(const menu*, int row, bool at_cursor, int screen_row, int column, int width) {
    const char* label = options_menu_rows[row].label;
    if (!label) return;
    term_erase_cells(column, screen_row, width);
    term_put_text_at(column, screen_row, width, cursor_colour(at_cursor), label);
}

// Each menu is reset to zeroes and has its fields filled in before setup_menu is called. The
// options menu has a fixed row count, while the page menu gets its count from the filter that
// edit_option_page sets.
void init_option_menus() {
    object_knowledge_browser_hook = show_object_knowledge;
    options_menu = menu{};
    options_menu.title = "Options Menu";
    options_menu.command_keys = "\x8b\x8c";
    options_menu.flags = menu_tags_any_case;
    options_menu.default_count = options_menu_row_count;
    setup_menu(&options_menu, lookup_menu_skin(menu_skin_scroll), &options_row_kind, &whole_screen);

    option_page_menu = menu{};
    option_page_menu.prompt = "Set option (y/n/t), '?' for information";
    // The letters n, t and y are left out because they are command keys of this menu; as tags they
    // would clash with setting an option.
    option_page_menu.tag_chars = "abcdefghijklmopqrsuvwxz";
    option_page_menu.command_keys = "?Yy\n\rNnTt\x8c";
    option_page_menu.flags = menu_move_before_select;
    setup_menu(&option_page_menu, lookup_menu_skin(menu_skin_scroll), &option_page_row_kind, &whole_screen);

    build_macro_menu();
    build_visual_menus();
}

void run_options_menu() {
    save_screen();
    fit_menu_to_region(&options_menu, &whole_screen);
    buttons_on_status_line = 0;
    // These buttons are added again after the loop. A new way out of this function must pass
    // through that part too, or the buttons stay gone and buttons_on_status_line stays 0.
    for (uint8_t key : {',', ' ', '\r', 'n', '|'}) remove_key_button(key);
    // Kept outside the loop so that the menu opens again on the row last used.
    int cursor = 0;
    for (;;) {
        // Handlers draw over the screen, so it is wiped on each pass, separators included.
        erase_every_row();
        term_event event = run_menu(&options_menu, &cursor, 0);
        if (event.kind & event_escape) break;
        // Anything but a choice of a row within the table just draws the menu again.
        if (!(event.kind & event_select) || event.index < 0 || event.index >= options_menu_row_count) continue;
        const options_menu_row& row = options_menu_rows[event.index];
        if (row.handler) row.handler(row.argument, row.label);
        // Its last message stays readable before the menu is drawn over it.
        flush_message_line();
    }
    buttons_on_status_line = 1;
    add_key_button("Ret", '\r');
    add_key_button("Spc", ' ');
    add_key_button("Rpt", 'n');
    add_key_button("Std", ',');
    add_key_button("Inv", '|');
    restore_screen();
}

// ---- Option pages --------------------------------------------------------------------------

void show_option_row(const menu*, int option, bool at_cursor, int row, int column, int width) {
    char text[120];
    // The space after "no" makes both values three characters wide, so the names in brackets line
    // up.
    const char* value = option_on(option) ? "yes" : "no ";
    // A small screen has room for the short option name only, and the description is dropped.
    if (small_screen_flag)
        format_to_buffer(text, sizeof text, "%-35s: %s", option_names[option], value);
    else
        format_to_buffer(text, sizeof text, "%-45s: %s  (%s)", option_descriptions[option], value,
                         option_names[option]);
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, cursor_colour(at_cursor), text);
}

// Changes the option in place and reports the key as handled, whatever it was. The two arrow keys
// are caught so that they do not fall through to the default, which flips the value.
bool handle_option_key(int key, void*, int option) {
    // The mask keeps the index within 0-255.
    uint8_t& value = options->option_values[option & 0xFF];
    switch (key) {
        case key_arrow_left:
        case key_arrow_right: break;
        case '?': {
            char name[80];
            // The part after '#' names the place in the help file, here the option's own name.
            format_to_buffer(name, sizeof name, "optdesc.txt#%s", option_names[option]);
            save_screen();
            browse_help_file(name, nullptr, 0);
            restore_screen();
            break;
        }
        case 'n':
        case 'N': value = 0; break;
        case 'y':
        case 'Y': value = 1; break;
        // Enter and 't' end up here along with other keys: 0 becomes 1, and any other value
        // becomes 0.
        default: value = !value; break;
    }
    return true;
}

void edit_option_page(int page, const char* label) {
    // Checked before the screen is saved or the menu touched, so a bad page number changes
    // nothing.
    if (page < 0 || page >= option_page_count) return;
    menu& m = option_page_menu;
    m.title = label;
    fit_menu_to_region(&m, &whole_screen);
    save_screen();
    erase_every_row();

    // Holds the page's option numbers without its empty slots: a page of 5, empty, 9 gives {5, 9}
    // and a count of 2, so menu position 1 stands for option 9. It is static because the menu
    // refers to it through its filter, which is cleared at the end.
    static int shown[option_page_size];
    int count = 0;
    for (uint8_t option : option_pages[page])
        if (option != option_page_empty) shown[count++] = option;
    set_menu_filter(&m, shown, count);
    // Static for the same reason: item_data points at it while the menu runs.
    static int page_number;
    page_number = page;
    m.item_data = &page_number;
    add_key_button("?", '?');

    int cursor = 0;
    for (;;) {
        draw_status_line();
        term_event event = run_menu(&m, &cursor, event_move);
        if (event.kind & event_escape) break;
        if (event.kind & event_move) {
            // Follows the menu's own cursor, so the next run_menu call starts from where the
            // player moved.
            cursor = m.cursor;
        } else if (event.kind & event_select) {
            // An answer of yes or no steps on to the next option, so a page can be gone through
            // quickly; a toggle stays on its row.
            if (event.key == 'y' || event.key == 'Y' || event.key == 'n' || event.key == 'N') cursor++;
        }
        // Answering on the last row wraps to the top: with 12 options, 11 becomes 12 and then 0.
        // An empty page would divide by zero without the test.
        if (count) cursor %= count;
        // The remainder of a negative number is negative or zero in C++, so a cursor of -1 would
        // otherwise stay -1.
        if (cursor < 0) cursor = 0;
    }

    remove_key_button('?');
    // Each of these 32 options that is on also turns on the one 64 places later. Nothing here
    // turns that one off, so switching the first off again leaves the second set. This runs on
    // leaving any page.
    for (int n = opt_cheat_peak; n < opt_cheat_peak + 32; n++)
        if (options->option_values[n]) options->option_values[n + 64] = 1;
    // The menu outlives this call, so it must not keep the filter and data of this page.
    m.filter_list = nullptr;
    m.item_data = nullptr;
    restore_screen();
}

// ---- Sub-window flags ----------------------------------------------------------------------

namespace {

// The mark for window i and flag j stands at column 35 + 5 * i and row 5 + j; window 3 with flag 2
// is at column 50, row 7. Drawing and taps both use these numbers, so they must change together.
constexpr int grid_flag_rows = 16;
constexpr int grid_first_row = 5;
constexpr int grid_first_column = 35;
constexpr int grid_step = 5;

void draw_window_flag_grid(int cursor_flag, int cursor_window) {
    term_put_text_at(0, 0, -1, colour_white, "Window flags (<dir> to move, 't' to toggle, or ESC)");
    for (int i = 0; i < term_window_count; i++) {
        const char* name = term_window_names[i];
        // Centres the name on its column: eight letters for window 1 start at 35 + 5 - 4 = 36.
        // Names alternate between rows 2 and 3, as marks five columns apart leave little room side
        // by side.
        int column = grid_first_column + grid_step * i - static_cast<int>(std::strlen(name)) / 2;
        term_put_text_at(column, 2 + i % 2, -1, cursor_colour(i == cursor_window), name);
    }
    for (int j = 0; j < grid_flag_rows; j++) {
        const char* name = window_flag_names[j] ? window_flag_names[j] : "(Unused option)";
        term_put_text_at(0, j + grid_first_row, -1, cursor_colour(j == cursor_flag), name);
        for (int i = 0; i < term_window_count; i++) {
            // Bit j of a window's word is flag j, the same bit that edit_window_flags flips.
            char mark = (options->window_flags[i] >> j) & 1 ? 'X' : '.';
            bool at = j == cursor_flag && i == cursor_window;
            term_put_char_at(grid_first_column + grid_step * i, j + grid_first_row, cursor_colour(at), mark);
        }
    }
    term_move_cursor(grid_first_column + grid_step * cursor_window, cursor_flag + grid_first_row);
}

// A tap on a mark of windows 1-7.
bool tap_on_grid_mark(const term_event& event, int* flag, int* window) {
    int column = event.column, row = event.row;
    if (row < grid_first_row || row > grid_first_row + grid_flag_rows - 1) return false;
    // The range starts one step in, at column 40, so a tap cannot reach the main window's marks.
    if (column < grid_first_column + grid_step || column > grid_first_column + grid_step * 7) return false;
    // Only the exact column of a mark counts: column 45 is window 2, while 46 is refused. The
    // outputs are written after all the tests, so a miss leaves the cursor alone.
    if ((column - grid_first_column) % grid_step) return false;
    *flag = row - grid_first_row;
    *window = (column - grid_first_column) / grid_step;
    return true;
}

}  // namespace

void edit_window_flags(int, const char*) {
    // Flags are changed in place; this copy serves to find the windows that need clearing at the
    // end, not to undo.
    uint32_t before[term_window_count];
    std::memcpy(before, options->window_flags, sizeof before);
    erase_every_row();
    int flag = 0, window = 0;
    for (;;) {
        draw_window_flag_grid(flag, window);
        draw_status_line();
        term_event event{};
        read_input_event(&event);
        if ((event.kind & event_escape) || ((event.kind & event_key) && (event.key == key_escape || event.key == 'q')))
            break;
        bool toggle = false;
        if (event.kind & event_pointer) {
            // A tap on a mark moves the cursor there even when an event index of 0 keeps it from
            // toggling.
            if (!tap_on_grid_mark(event, &flag, &window) || event.index == 0) continue;
            toggle = true;
        } else if (!(event.kind & event_key)) {
            continue;
        }
        uint8_t key = event.key;
        if (toggle || key == '5' || key == 't' || key == '\n' || key == '\r') {
            // Window 0 is the main window and its flags stay as they are.
            if (window == 0) ring_error_bell("Cannot set main window flags!");
            else options->window_flags[window] ^= 1u << flag;
            continue;
        }
        int direction = direction_from_key(key);
        if (!direction) {
            ring_error_bell("Illegal command for window options!");
            continue;
        }
        // Directions are laid out as on a keypad. For 9, dx = 8 % 3 - 1 = 1 and dy = 1 - 8 / 3 =
        // -1, which is up and to the right; 5 never gets this far, as it toggles.
        int dx = (direction - 1) % 3 - 1, dy = 1 - (direction - 1) / 3;
        // Adding the count first keeps the sum from going negative: moving up from flag 0 gives (0
        // - 1 + 16) % 16 = 15.
        window = (window + dx + term_window_count) % term_window_count;
        flag = (flag + dy + grid_flag_rows) % grid_flag_rows;
    }
    term* previous = current_term;
    for (int i = 0; i < term_window_count; i++) {
        // A window without a term is skipped, and so is one whose flags ended as they began, for
        // instance after two toggles of the same mark.
        if (!term_table[i] || options->window_flags[i] == before[i]) continue;
        term_make_current(term_table[i]);
        term_clear_screen();
        term_refresh();
        // Drawing goes to the current term, so the earlier one has to be made current again.
        term_make_current(previous);
    }
}

// ---- Numeric factors -----------------------------------------------------------------------

namespace {

// Describes one number for edit_factor. The member pointer picks the field of the option record,
// so a single loop serves all three; the lower limit is 0 for each, and top is the upper one.
struct factor_editor {
    const char* title;
    const char* prompt;
    int16_t option_record::*field;
    int16_t top;
    void (*describe)(char* out, size_t size, int value);
};

// The delay is the square of the factor: 3 gives 9 msec.
void describe_delay(char* out, size_t size, int v) {
    format_to_buffer(out, size, "Current base delay factor: %d (%d msec)", v, v * v);
}
// Each step is ten percent, so 3 shows as 30%.
void describe_warning(char* out, size_t size, int v) {
    format_to_buffer(out, size, "Current hitpoint warning: %2d%%", v * 10);
}
// A factor of 1 shows as 4 / 8, and the top factor of 4 as 10 / 20.
void describe_panel(char* out, size_t size, int v) {
    format_to_buffer(out, size, "Current panel change: %d (%d / %d)", v, (v + 1) * 2, (v + 1) * 4);
}

// The three setters below pick their row by number, so the order matters.
const factor_editor factor_editors[] = {
    {"Command: Base Delay Factor", "New base delay factor (0-9 +, - or ESC to accept): ",
     &option_record::base_delay_factor, 9, describe_delay},
    {"Command: Hitpoint Warning", "New hitpoint warning (0-9 +, - or ESC to accept): ",
     &option_record::hitpoint_warning, 9, describe_warning},
    {"Command: Panel Change", "New panel change (0-4, +, - or ESC to accept): ",
     &option_record::panel_change_factor, 4, describe_panel},
};

void edit_factor(const factor_editor& e) {
    erase_and_draw_white_text(e.title, 20, 0);
    add_key_button("+", '+');
    add_key_button("-", '-');
    draw_status_line();
    // A reference into the live options: each key takes effect at once, and ESC just ends the
    // loop.
    int16_t& value = options->*e.field;
    for (;;) {
        char line[80];
        e.describe(line, sizeof line, value);
        erase_and_draw_white_text(line, 22, 0);
        erase_and_draw_white_text(e.prompt, 21, 0);
        term_event event{};
        read_input_event(&event);
        if (event.kind & event_escape) break;
        if (!(event.kind & event_key)) continue;
        uint8_t key = event.key;
        if (key == key_escape) break;
        int next = value;
        if (key >= '0' && key <= '9') next = key - '0';
        else if (key == '+') next++;
        else if (key == '-') next--;
        // Digits are limited here as well as steps: on the panel factor '7' becomes 4, and '-' at
        // 0 stays 0. Other keys keep the value.
        if (next < 0) next = 0;
        if (next > e.top) next = e.top;
        value = static_cast<int16_t>(next);
    }
    remove_key_button('+');
    remove_key_button('-');
    draw_status_line();
}

}  // namespace

void set_base_delay_factor(int, const char*) { edit_factor(factor_editors[0]); }
void set_hitpoint_warning(int, const char*) { edit_factor(factor_editors[1]); }
void set_panel_change_factor(int, const char*) { edit_factor(factor_editors[2]); }

// ---- Timed autosave ------------------------------------------------------------------------

void edit_autosave_options(int, const char*) {
    term_clear_screen();
    for (;;) {
        erase_and_draw_white_text("Autosave options (y/n to set, 'F' for frequency, ESC to accept) ", 0, 0);
        char line[120];
        const char* value = autosave_enabled ? "yes" : "no ";
        if (small_screen_flag) format_to_buffer(line, sizeof line, "%-35s: %s", "autosave", value);
        else format_to_buffer(line, sizeof line, "%-48s: %s  (%s)", "Timed autosave", value, "autosave");
        erase_and_draw_text(colour_light_blue, line, 2, 0);
        format_to_buffer(line, sizeof line, "Timed autosave frequency: every %d turns", autosave_frequency);
        erase_and_draw_white_text(line, 5, 0);
        // Column 50 is where the value starts in the wide layout: 48 cells of text, then a colon
        // and a space.
        term_move_cursor(50, 2);
        add_key_button("F", 'F');
        add_key_button("n", 'n');
        add_key_button("y", 'y');
        draw_status_line();
        term_event event{};
        read_input_event(&event);
        if ((event.kind & event_escape) || ((event.kind & event_key) && event.key == key_escape)) break;
        if (!(event.kind & event_key)) continue;
        switch (event.key) {
            // '6' and '4' act as the right and left keys, for yes and no. The up and down keys '8'
            // and '2' are accepted without effect, so they do not ring the bell.
            case 'y': case 'Y': case '6': autosave_enabled = 1; break;
            case 'n': case 'N': case '4': autosave_enabled = 0; break;
            case '\n': case '\r': case ' ': case '-': case '2': case '8': break;
            case 'F': case 'f': autosave_frequency = step_autosave_frequency(autosave_frequency); break;
            default: ring_error_bell("Illegal command for Autosave options!"); break;
        }
    }
    remove_key_button('F');
    remove_key_button('n');
    remove_key_button('y');
    draw_status_line();
}
