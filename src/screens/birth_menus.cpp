/*
 * Leads the player through the menus for sex, race, class, roller and artifact preservation. A
 * table entry describes each menu: its place, its row count, where its choice is stored and its
 * hooks. run_birth_menus walks the table, while the choose hooks store the choices; those for sex,
 * race and class share take_birth_menu_key, which also serves help, options and random picks. The
 * race must be settled before the class, because the class menu reads it for its colours, random
 * draw and bonus panel. show_birth_instructions wraps this and carries the options over
 * afterwards.
 */
#include "screens/birth_menus.h"

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/player_record.h"
#include "objects/squelch.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "screens/help_viewer.h"
#include "interface/options.h"
#include "screens/options_menu.h"

uint8_t roller_choice = roller_point_based;
uint8_t preservation_choice = 0;

namespace {

constexpr uint8_t key_ctrl_x = 0x18;
constexpr int allowed_mask_bits = 32;

const char* const stat_labels[stat_count] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
const char* const roller_names[] = {"Point-based", "Autoroller", "Standard roller"};
// The row number is two bits: 1 stands for no preservation, 2 for small device mode.
// choose_preservation and the '=' branch of take_birth_menu_key rely on this order.
const char* const preservation_names[] = {"Preserve artifacts", "Don't preserve artifacts",
                                          "Small device mode, preserve", "Small device, no preserve"};

bool small_screen() { return small_screen_flag != 0; }

int race_count() { return limits ? limits->p_race_count : 0; }
int class_count() { return limits ? limits->p_class_count : 0; }

const char* race_name(int race) { return get_record_name(data_p_race, p_race_table[race].name); }
const char* class_name(int cls) { return get_record_name(data_p_class, p_class_table[cls].name); }

uint8_t row_colour(bool at_cursor) { return at_cursor ? colour_light_blue : colour_white; }

void draw_row_name(const char* name, uint8_t colour, int row, int column, int width) {
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, colour, name);
}

bool is_selection(int key) { return key == menu_no_key || key == key_tap || key == '\r' || key == '\n'; }

// Display and choose hooks of the five menus.
void display_sex(const menu*, int item, bool at_cursor, int row, int column, int width) {
    draw_row_name(sex_table[item].name, row_colour(at_cursor), row, column, width);
}
void display_race(const menu*, int item, bool at_cursor, int row, int column, int width) {
    draw_row_name(race_name(item), row_colour(at_cursor), row, column, width);
}
// Bit n of the race's class_choices stands for class n. Classes outside the mask are dimmed but
// not barred: choosing such a row still stores it, as the mask limits only the random draw.
void display_class(const menu*, int item, bool at_cursor, int row, int column, int width) {
    const bool allowed = (p_race_table[player->race_index].class_choices >> item) & 1;
    uint8_t colour = row_colour(at_cursor);
    if (!allowed) colour = at_cursor ? colour_blue : colour_slate;
    draw_row_name(class_name(item), colour, row, column, width);
}
void display_roller(const menu*, int item, bool at_cursor, int row, int column, int width) {
    draw_row_name(roller_names[item], row_colour(at_cursor), row, column, width);
}
void display_preservation(const menu*, int item, bool at_cursor, int row, int column, int width) {
    draw_row_name(preservation_names[item], row_colour(at_cursor), row, column, width);
}

bool choose_sex(int key, void*, int item) {
    // The mask of all ones leaves every row open to the random draw.
    return take_birth_menu_key(key, item, &player->sex_index, sex_count, ~0u, sex_table[item].name);
}
bool choose_race(int key, void*, int item) {
    return take_birth_menu_key(key, item, &player->race_index, race_count(), ~0u, race_name(item));
}
bool choose_class(int key, void*, int item) {
    return take_birth_menu_key(key, item, &player->class_index, class_count(),
                               p_race_table[player->race_index].class_choices, class_name(item));
}
bool choose_roller(int key, void*, int item) {
    if (key == key_ctrl_x) stop_with_error(nullptr);
    if (is_selection(key)) {
        roller_choice = static_cast<uint8_t>(item);
        return true;
    }
    // Here '*' is not random; it picks the standard roller whatever the row.
    if (key == '*') {
        roller_choice = roller_standard;
        return true;
    }
    return false;
}
bool choose_preservation(int key, void*, int item) {
    if (key == key_ctrl_x) stop_with_error(nullptr);
    if (!is_selection(key)) return false;
    preservation_choice = static_cast<uint8_t>(item);
    // Row 3 turns preservation off and small device mode on; row 0 does the opposite.
    options->option_values[opt_birth_preserve] = (item & 1) ? 0 : 1;
    options->option_values[opt_birth_small_device] = (item & 2) ? 1 : 0;
    return true;
}

void browse_race(int item, void*, const screen_region*) { show_race_bonus_panel(item); }
void browse_class(int item, void*, const screen_region*) { show_class_bonus_panel(item); }

const menu_row_kind sex_rows{0, nullptr, nullptr, display_sex, choose_sex};
const menu_row_kind race_rows{0, nullptr, nullptr, display_race, choose_race};
const menu_row_kind class_rows{0, nullptr, nullptr, display_class, choose_class};
const menu_row_kind roller_rows{0, nullptr, nullptr, display_roller, choose_roller};
const menu_row_kind preservation_rows{0, nullptr, nullptr, display_preservation, choose_preservation};

// Describes one menu for run_birth_menus. row_count and value are functions so that limits and
// player are read when the menu opens, not when the table is built at program start.
struct birth_menu_step {
    screen_region normal;
    screen_region small;
    int (*row_count)();
    uint8_t* (*value)();
    void (*browse)(int item, void* item_data, const screen_region* region);
    const menu_row_kind* rows;
    const char* help[2];
};

const birth_menu_step birth_menu_steps[birth_menu_count] = {
    {{2, 10, 15, -2}, {0, 10, 15, -2}, [] { return sex_count; }, [] { return &player->sex_index; }, nullptr,
     &sex_rows, {"Males are heavier; females start with more gold.", ""}},
    {{14, 10, 15, -2}, {4, 10, 15, -2}, race_count, [] { return &player->race_index; }, browse_race, &race_rows,
     {"Your 'race' determines various intrinsic", "factors and bonuses."}},
    // On a small screen the class rows end a column before the class panel.
    {{29, 10, 19, -2}, {19, 10, 10, -2}, class_count, [] { return &player->class_index; }, browse_class,
     &class_rows,
     {"Your class determines your magic realm (if any),", "and various other intrinsic factors and bonuses."}},
    {{44, 10, 21, -2}, {30, 10, 21, -2}, [] { return 3; }, [] { return &roller_choice; }, nullptr, &roller_rows,
     {"Your choice of character generation.", "Point-based is recommended."}},
    // Wide enough for the longest row with its selection letter.
    {{44, 14, 30, -2}, {30, 14, 21, -2}, [] { return 4; }, [] { return &preservation_choice; }, nullptr,
     &preservation_rows, {"Preserve artifacts or not.", ""}},
};

void show_instructions() {
    term_clear_screen();
    text_sink saved_sink = text_sink_hook;
    // The sink and the indent are shared by other text output, so the old sink is put back and the
    // indent returned to 0 at the end.
    text_sink_hook = emit_text_to_screen;
    text_indent = small_screen() ? 0 : 2;
    term_move_cursor(small_screen() ? 0 : 2, small_screen() ? 0 : 1);
    emit_coloured_text(colour_light_blue, "Please select your character from the menu below:\n\n");
    static const char* const pieces[] = {
        "Use the ", "movement keys", " to scroll the menu, ", "Enter", " to select the current menu item, '", "*",
        "' for a random menu item, '", "ESC", "' to step back through the birth process, '", "?",
        "' for help, or '", "Ctrl-X", "' to quit.",
    };
    // Even pieces are plain text and odd ones key names, so the list must keep alternating for the
    // colours to fall right.
    for (size_t i = 0; i < sizeof pieces / sizeof *pieces; i++)
        emit_coloured_text(i % 2 ? colour_light_green : colour_white, pieces[i]);
    text_indent = 0;
    text_sink_hook = saved_sink;
}

void clear_squelch_settings() {
    if (object_kind_table && limits)
        for (int k = 0; k < limits->object_kind_count; k++) object_kind_table[k].squelch = 0;
    for (uint8_t& level : quality_squelch_levels) level = 0;
}

}  // namespace

// Handles a key for the sex, race and class menus; true means the key was used. allowed has one
// bit a row and governs the random draw only, and target receives the row. After a choice or the
// help the player's record pointers are set again, so that they follow the race and class now in
// the record.
bool take_birth_menu_key(int key, int row, uint8_t* target, int row_count, uint32_t allowed,
                         const char* row_name) {
    if (is_selection(key)) {
        *target = static_cast<uint8_t>(row);
    } else if (key == key_ctrl_x) {
        stop_with_error(nullptr);
    } else if (key == '*') {
        // A mask that allows none of the rows leaves the choice as it is.
        const int reach = row_count < allowed_mask_bits ? row_count : allowed_mask_bits;
        // A shift by 32 would be undefined, hence the separate case. Six rows give 0x3F.
        const uint32_t rows_mask = reach >= allowed_mask_bits ? ~0u : (1u << reach) - 1;
        if (allowed & rows_mask) {
            int drawn;
            // Draws again until an allowed row comes up; the test above makes sure there is one,
            // or this would not end. With six rows, a mask of 101001 in binary can give rows 0, 3
            // or 5.
            do drawn = static_cast<int>(random_below(row_count));
            while (drawn >= allowed_mask_bits || !((allowed >> drawn) & 1));
            *target = static_cast<uint8_t>(drawn);
        }
    } else if (key == '=') {
        // The options over the birth screen, which keeps its own buttons.
        save_key_buttons();
        run_options_menu();
        restore_key_buttons();
        // The last menu offers the birth options as the options page left them.
        const uint8_t* values = options->option_values;
        // Turns the two options back into a row number, the reverse of choose_preservation: no
        // preservation and small device mode give 1 | 2 = 3.
        preservation_choice = static_cast<uint8_t>((values[opt_birth_preserve] ? 0 : 1) |
                                                   (values[opt_birth_small_device] ? 2 : 0));
        buttons_on_status_line = 0;
        draw_status_line();
        return true;
    } else if (key == '?') {
        char name[80];
        format_to_buffer(name, sizeof name, "%s#%s", "raceclas.txt", row_name);
        save_screen();
        browse_help_file(name, nullptr, 0);
        restore_screen();
    } else {
        return false;
    }
    point_player_records();
    return true;
}

void clear_birth_panel() {
    // Clears the help lines down to row 9, just above the lists; the start row has to match
    // help_row in run_birth_menus.
    for (int row = small_screen() ? 8 : 7; row <= 9; row++) term_erase_cells(0, row, current_term->width);
}

void show_race_bonus_panel(int race) {
    const p_race& r = p_race_table[race];
    // The panel stands in the column of the class menu, which takes its place once the race is
    // chosen.
    const int column = small_screen() ? 19 : 29;
    char line[40];
    for (int s = 0; s < stat_count; s++) {
        format_to_buffer(line, sizeof line, "%s%+d", stat_labels[s], r.stat_adj[s]);
        term_put_text_at(column, 10 + s, -1, colour_white, line);
    }
    // The space at the end wipes the last digit of a longer number: without it, 9 drawn over 10
    // would read as 90.
    format_to_buffer(line, sizeof line, "Hit die: %d ", r.hit_die);
    term_put_text_at(column, 16, -1, colour_white, line);
    // Stored in tens of feet: 3 shows as 30 ft.
    format_to_buffer(line, sizeof line, "Infravision: %d ft ", r.infravision * 10);
    term_put_text_at(column, 17, -1, colour_white, line);
}

// Shows the race's and the class's adjustments added together, so +2 and -1 read +1. Browsing has
// a side effect: player_magic_record follows the class under the cursor before it is chosen.
void show_class_bonus_panel(int cls) {
    const p_race& r = p_race_table[player->race_index];
    const p_class& c = p_class_table[cls];
    const p_magic* magic = limits && cls < limits->p_magic_count ? &p_magic_table[cls] : nullptr;
    if (magic) player_magic_record = magic;
    // 0 means no spell stat: for class 0, for a class past the magic table, or where the record
    // itself says 0. The first stat is therefore never shown in violet.
    const int spell_stat = magic && cls != 0 ? magic->spell_stat : 0;
    const int column = small_screen() ? 30 : 50;
    char line[40];
    for (int s = 0; s < stat_count; s++) {
        format_to_buffer(line, sizeof line, "%s%+d", stat_labels[s], r.stat_adj[s] + c.stat_adj[s]);
        const bool spell_line = spell_stat && s == spell_stat;
        term_put_text_at(column, 10 + s, -1, spell_line ? colour_violet : colour_white, line);
    }
    format_to_buffer(line, sizeof line, "Hit die: %d ", r.hit_die + c.hit_die);
    term_put_text_at(column, 16, -1, colour_white, line);
}

bool run_birth_menus() {
    buttons_on_status_line = 0;
    remove_all_key_buttons();
    add_key_button("Exit", key_ctrl_x);
    add_key_button("ESC", key_escape);
    add_key_button("Help", '?');
    add_key_button("Random", '*');
    draw_status_line();

    menu m{};
    m.tag_chars = "abcdefghijklmnopqrstuvwxyz";
    m.command_keys = "?*=\r\n\x18";
    m.flags = menu_move_before_select;
    const menu_skin* skin = lookup_menu_skin(menu_skin_scroll);
    // The loop header does not advance: only a choice or Escape changes the step. After help,
    // options or '*' the same menu is set up afresh, with the cursor on the stored value.
    for (int step = 0; step < birth_menu_count;) {
        const birth_menu_step& s = birth_menu_steps[step];
        const screen_region& region = small_screen() ? s.small : s.normal;
        uint8_t* value = s.value();
        int cursor = *value;
        m.default_count = s.row_count();
        m.row_count = m.default_count;
        m.browse_hook = s.browse;
        setup_menu(&m, skin, s.rows, &region);
        clear_birth_panel();
        const int help_column = small_screen() ? 0 : 2, help_row = small_screen() ? 8 : 7;
        for (int line = 0; line < 2; line++)
            term_put_text_at(help_column, help_row + line, -1, colour_yellow, s.help[line]);

        const term_event event = run_menu(&m, &cursor, 0);
        if (event.kind & (event_escape | event_back)) {
            // The first menu has nothing before it, so Escape there just opens it again. Elsewhere
            // the row under the cursor is kept, and coming back finds it.
            if (step > 0) {
                *value = static_cast<uint8_t>(cursor);
                erase_region(&region);
                step--;
            }
        } else if (event.key == '\r' || event.key == '\n' || event.key == key_tap) {
            step++;
        } else if (event.key == '*') {
            // The menu opens again on the row drawn, and this selects it.
            term_unread_key('6');
        }
    }
    remove_key_button(key_escape);
    remove_key_button(key_ctrl_x);
    remove_key_button('?');
    remove_key_button('*');
    draw_status_line();
    return true;
}

bool show_birth_instructions() {
    show_instructions();
    run_birth_menus();
    uint8_t* values = options->option_values;
    // Copies two blocks of 32 options, birth to adult and cheat to score. This waits for the
    // menus, because the last menu and the options page can change the birth options.
    for (int i = 0; i < 32; i++) {
        values[opt_adult_point_based + i] = values[opt_birth_point_based + i];
        values[opt_score_peek + i] = values[opt_cheat_peak + i];
    }
    clear_squelch_settings();
    return true;
}
