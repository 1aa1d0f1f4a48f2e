/*
 * Ties command keys to their handlers and offers the same commands through a two-level menu. The
 * row tables are the single source: build_command_dispatch flattens them into an array indexed by
 * key, and the menu walks the same groups and rows. It must run before dispatch_command, because
 * until then the array is all null and keys do nothing. In the menu, the choice travels through
 * the shared menu_state, and the chosen handler runs only after both menus have closed.
 */
#include "game/command_table.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/activations.h"
#include "game/disarming.h"
#include "game/devices.h"
#include "game/doors.h"
#include "game/game_entry.h"
#include "game/item_commands.h"
#include "game/item_uses.h"
#include "game/look_commands.h"
#include "game/missiles.h"
#include "game/save_command.h"
#include "game/small_commands.h"
#include "game/specialty_learning.h"
#include "game/spell_books.h"
#include "game/spell_casting.h"
#include "game/stairs.h"
#include "game/store_visit.h"
#include "game/stylus_commands.h"
#include "game/tunnelling.h"
#include "game/walking.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "screens/announcements.h"
#include "screens/help_viewer.h"
#include "screens/knowledge_menu.h"
#include "screens/map_locate.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "screens/screen_commands.h"
#include "screens/screen_dumps.h"
#include "screens/symbol_identify.h"
#include "world/reduced_map.h"

// Indexed by the low byte of the key. A null entry means that the key is silently ignored.
command_handler command_dispatch_table[256];

namespace {

// Keeps the low five bits, as a terminal does for Ctrl with a letter: 'F' is 0x46 and gives 6.
constexpr int control(char c) { return c & 0x1F; }

const command_row magic_rows[] = {
    {"Cast a spell", 'm', cmd_cast},
    {"Pray a prayer", 'p', cmd_cast},
    {"Browse a book", 'b', cmd_browse_book},
};
const command_row action_rows[] = {
    {"Disarm a trap or chest", 'D', cmd_disarm},
    {"Rest for a while", 'R', cmd_rest},
    {"Look around", 'l', cmd_look},
    {"Target monster or location", '*', cmd_target},
    {"Dig a tunnel", 'T', cmd_tunnel},
    {"Open a door or a chest", 'o', cmd_open},
    {"Close a door", 'c', cmd_close},
    {"Search for traps/doors", 's', cmd_search},
    {"Alter a grid/set monster trap", '+', cmd_alter},
    {"Go up staircase", '<', cmd_go_up_stairs},
    {"Go down staircase", '>', cmd_go_down_stairs},
    {"Toggle search mode", 'S', cmd_toggle_search_mode},
    {"Jam a door shut", 'j', cmd_jam},
    {"Bash a door open", 'B', cmd_bash},
    {"Racial shapechange/End shapechange", ']', cmd_racial_shapechange},
};
const command_row item_use_rows[] = {
    {"Fire your missile weapon", 'f', cmd_fire_missile},
    {"Throw an item", 'v', cmd_throw_item},
    {"Read a scroll", 'r', cmd_read_scroll},
    {"Quaff a potion", 'q', cmd_quaff},
    {"Use a staff", 'u', cmd_use_staff},
    {"Aim a wand", 'a', cmd_aim_wand},
    {"Zap a rod", 'z', cmd_zap_rod},
    {"Activate an object", 'A', cmd_activate},
    {"Eat some food", 'E', cmd_eat},
    {"Fuel your light source", 'F', cmd_refuel},
};
const command_row item_rows[] = {
    {"Display equipment listing", 'e', cmd_show_equipment},
    {"Display inventory listing", 'i', cmd_show_inventory},
    {"Pick up objects", 'g', cmd_pick_up},
    {"Wear/wield an item", 'w', cmd_wear_wield},
    {"Take/unwield off an item", 't', cmd_take_off},
    {"Drop an item", 'd', cmd_drop},
    {"Destroy an item", 'k', cmd_destroy_item},
    {"Examine an item", 'I', cmd_examine},
    {"Inscribe an object", '{', cmd_inscribe},
    {"Uninscribe an object", '}', cmd_uninscribe},
};
const command_row information_rows[] = {
    {"Check/learn specialties", 'O', cmd_specialties},
    {"Full dungeon map", 'M', cmd_show_full_map},
    {"Locate player on map", 'L', cmd_locate_map_sector},
    {"Help", '?', cmd_help},
    {"Identify symbol", '/', cmd_identify_symbol},
    {"Character description", 'C', cmd_character_description},
    {"Interact with options", '=', cmd_options},
    {"Check knowledge", '~', cmd_check_knowledge},
    {"Display visible monster list", '[', cmd_visible_monster_list},
    {"Repeat level feeling", control('F'), cmd_repeat_level_feeling},
    {"Show previous message", control('O'), cmd_show_previous_message},
    {"Show previous messages", control('P'), cmd_show_previous_messages},
    {"Show the time of day", control('T'), cmd_show_time_of_day},
};
const command_row utility_rows[] = {
    {"Save and don't quit", control('S'), cmd_save_game},
    {"Save and quit", control('X'), cmd_save_and_quit},
    {"Quit (commit suicide)", 'Q', cmd_retire_or_suicide},
    {"Redraw the screen", control('R'), cmd_redraw_screen},
    {"Load \"screen dump\"", '(', cmd_load_screen_dump},
    {"Save \"screen dump\"", ')', cmd_save_screen_dump},
};
// These keys dispatch like those of the other groups. Control M has code 13, the same as Return,
// so Return opens the action menu; the mouse row uses 255, the highest key the dispatch array can
// hold.
const command_row hidden_rows[] = {
    {"Take notes", ':', cmd_take_notes},
    {"Version info", 'V', cmd_version_info},
    {"Mouse click", 255, cmd_mouse_click},
    {"Enter a store", '_', enter_store},
    {"Toggle windows", control('E'), cmd_toggle_windows},
    {"Walk", ';', cmd_walk},
    {"Start running", '.', cmd_run},
    {"Stand still", ',', cmd_stand_still},
    {"Jump (into a trap)", '-', cmd_jump},
    {"Display menu of actions", control('M'), cmd_command_group_menu},
    {"Display inventory for selection", '|', cmd_item_command_menu},
    {"Toggle wizard mode", control('W'), cmd_toggle_wizard_mode},
    {"Debug mode commands", control('A'), cmd_debug_commands},
};

// The row count is deduced from the array, so adding a row to a table needs no other change. The
// group keeps only a pointer, which is why the tables must have static storage.
template <int n>
constexpr command_group group(const char* name, const command_row (&rows)[n]) {
    return {name, rows, n};
}

// Keys that stay without a handler: the bell, the key of a command refused at the prompt,
// Escape and space.
constexpr bool stays_empty(int key) { return key == 7 || key == 10 || key == 27 || key == ' '; }

// ---- The command menu ---------------------------------------------------------------------

struct command_menu_state {
    // Null until an entry is picked. It points into the static row tables, so it stays valid after
    // the menus are gone.
    const command_row* chosen;
    bool back_to_groups;  // the entries menu was left with Escape
};
// Shared because the entries menu opens inside a key callback of the group menu, and
// cmd_command_group_menu needs to learn afterwards how it ended.
command_menu_state menu_state;

uint8_t menu_row_colour(bool at_cursor) { return at_cursor ? colour_light_blue : colour_white; }

void show_command_group_row(const menu*, int item, bool at_cursor, int row, int column, int width) {
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, menu_row_colour(at_cursor), command_group_table[item].name);
}

void show_command_entry_row(const menu* m, int item, bool at_cursor, int row, int column, int width) {
    // item_data holds the group that show_command_group_entries stored there; item is a row index
    // within it.
    const command_row& entry = static_cast<const command_group*>(m->item_data)->rows[item];
    // Room for a caret, a letter and the terminator. Codes below 32 are shown in caret form: 6
    // becomes '^' and 6 + 64 = 70, which is 'F'.
    char key[3] = {static_cast<char>(entry.key & 0xFF), 0, 0};
    if ((entry.key & 0xFF) < 32) {
        key[0] = '^';
        key[1] = static_cast<char>((entry.key & 0xFF) + 64);
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s (%s)", entry.description, key);
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, menu_row_colour(at_cursor), text);
}

// Return, newline and a tap open the group's entries; an entry chosen there ends both menus.
bool is_select_key(int key) { return key == menu_no_key || key == key_tap || key == '\r' || key == '\n'; }

// Returns false only when the entries were left with Escape, which also sets back_to_groups so
// that the caller shows the groups again.
bool show_command_group_entries(const command_group& g) {
    save_screen();
    draw_bordered_box(22, 3, 62, 19);
    // The last member is null here, unlike in the group menu: no key callback is needed because
    // the choice is read from the event that run_menu returns.
    const menu_row_kind kind{0, nullptr, nullptr, show_command_entry_row, nullptr};
    menu entries{};
    // The cast only fits the pointer into item_data; the row drawer reads the group back as const.
    entries.item_data = const_cast<command_group*>(&g);
    entries.default_count = g.row_count;
    const screen_region region{24, 4, 37, 15};
    setup_menu(&entries, lookup_menu_skin(menu_skin_scroll), &kind, &region);
    int cursor = 0;
    term_event event = run_menu(&entries, &cursor, 0);
    restore_screen();
    // The cursor is checked against the row count before it is used as an index. An event that is
    // neither a selection nor Escape records nothing, and so ends both menus without a command.
    if ((event.kind & event_select) && cursor >= 0 && cursor < g.row_count) menu_state.chosen = &g.rows[cursor];
    else if (event.kind & event_escape) menu_state.back_to_groups = true;
    return !menu_state.back_to_groups;
}

bool choose_command_group_row(int key, void*, int item) {
    if (!is_select_key(key)) return false;
    return show_command_group_entries(command_group_table[item]);
}

}  // namespace

// The group menu lists the first command_menu_group_count entries, so a group meant to stay off it
// has to stand after those. Dispatch covers the whole table regardless of order.
const command_group command_group_table[command_group_count] = {
    group("Use magic/Pray", magic_rows),   group("Action commands", action_rows), group("Use item", item_use_rows),
    group("Manage items", item_rows),      group("Information", information_rows), group("Utility", utility_rows),
    group("Hidden", hidden_rows),
};

// Safe to call again, as the array is cleared first and rebuilt from the rows.
void build_command_dispatch() {
    std::fill(std::begin(command_dispatch_table), std::end(command_dispatch_table), nullptr);
    // If two rows share a key, the later one wins, in group order and then row order.
    for (const command_group& g : command_group_table)
        for (int i = 0; i < g.row_count; i++) command_dispatch_table[g.rows[i].key & 0xFF] = g.rows[i].handler;
    // Runs after the rows are in, so it fills only the gaps: 'x', which has no row, gets the
    // complaint, while Escape stays null.
    for (int key = 0; key < 256; key++)
        if (!command_dispatch_table[key] && !stays_empty(key)) command_dispatch_table[key] = complain_unlisted_command;
    main_command_handlers = command_dispatch_table;
}

void dispatch_command(bool have_command) {
    // When a command is already waiting, the key in the player record is used as it stands and no
    // new one is read.
    if (!have_command) read_player_command();
    begin_command_repeat();
    // A window resize arrives through the same event field. It is answered with a redraw, and
    // command_key is not dispatched.
    if (player->command_event.kind & event_resize) {
        cmd_redraw_screen();
        return;
    }
    // The mask keeps the index within the 256 entries whatever the key's higher bits hold.
    if (command_handler handler = command_dispatch_table[player->command_key & 0xFF]) handler();
}

void complain_unlisted_command() { erase_and_draw_white_text("Type '?' for help.", 0, 0); }

void cmd_command_group_menu() {
    if (!option_on(opt_show_menus)) return;
    // Clears the choice of an earlier visit, which would otherwise run again if this menu is
    // escaped.
    menu_state = {};
    save_screen();
    draw_bordered_box(18, 4, 58, 11);
    const menu_row_kind kind{0, nullptr, nullptr, show_command_group_row, choose_command_group_row};
    menu groups{};
    groups.default_count = command_menu_group_count;
    const screen_region region{20, 5, 37, 6};
    setup_menu(&groups, lookup_menu_skin(menu_skin_scroll), &kind, &region);
    // Declared outside the loop, so returning from the entries puts the cursor back on the group
    // it left.
    int cursor = 0;
    for (;;) {
        menu_state.back_to_groups = false;
        term_event event = run_menu(&groups, &cursor, 0);
        // Loops only when a group was opened and its entries were left with Escape. Escape at the
        // group level, or a chosen entry, ends the menu.
        if (!(event.kind & event_select) || !menu_state.back_to_groups) break;
    }
    // The screen is put back before the handler runs, so the command starts on the normal display
    // and its own output is not overwritten by the restore.
    restore_screen();
    if (menu_state.chosen) menu_state.chosen->handler();
}
