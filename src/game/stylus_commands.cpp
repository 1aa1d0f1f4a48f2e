/*
 * Turns taps on the screen into commands: a tapped cell is classified into an area, which then
 * queues a key, moves the player or opens one of two menus. Both menus share the command_choice
 * arrays and their count: a fill function clears and refills them, run_command_choice_menu shows
 * them, and its row handler writes the chosen key to player->queued_command. The rows must
 * therefore be filled before the menu runs, and queued_command is zeroed first so that an escape
 * leaves no key behind.
 */
#include "game/stylus_commands.h"

#include <cstdio>
#include <cstring>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "effects/directions.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/terrain_frame.h"
#include "game/travel.h"
#include "game/walking.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/menu.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/level_grids.h"
#include "world/map_panel.h"

uint8_t command_choice_keys[command_choice_capacity];
const char* command_choice_labels[command_choice_capacity];
int command_choice_count;

namespace {

// With the status at the bottom the map starts at column 0. Otherwise it starts at 13, or at 12
// with double or triple tiles, 12 being a multiple of both 2 and 3.
int sidebar_width() {
    if (option_on(opt_bottom_status)) return 0;
    return double_tile_flag || triple_tile_flag ? 12 : 13;
}

bool within(int value, int first, int last) { return value >= first && value <= last; }

int term_height() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    return height;
}

bool is_shapechanged() { return player->shape_index >= 1 && player->shape_index <= 11; }

void clear_choices() { command_choice_count = 0; }

// Rows past the capacity are dropped without notice. The label's pointer is kept, not its text, so
// a label has to outlive the menu; the string literals passed here do.
void add_choice(uint8_t key, const char* label) {
    if (command_choice_count >= command_choice_capacity) return;
    command_choice_keys[command_choice_count] = key;
    command_choice_labels[command_choice_count] = label;
    command_choice_count++;
}

// Rows cleared below a menu so that a scaled tile is never cut in half.
void pad_to_tile_rows(int from_row) {
    const int m = tile_row_scale();
    if (m < 2) return;
    const int limit = term_height() - 2 - (option_on(opt_bottom_status) ? 6 : 0) - (screen_has_extra_rows ? 2 : 0);
    // Stops at the next multiple of the tile height: with a scale of 3 and from_row 13, rows 13
    // and 14 are erased and 15 is left. The limit is the last map row, so the status rows are not
    // touched.
    for (int row = from_row; row % m && row <= limit; row++) term_erase_cells(0, row, 255);
}

void queue_key(int key) { term_queue_key(static_cast<uint8_t>(key)); }

}  // namespace

// The tests run in order and the first match wins. Column and row get 8 bits each, so both must be
// below 256. On an 80 by 24 screen with the side status, single tiles and no extra rows, column 20
// of row 5 arrives as 5 * 256 + 20 = 1300 and is map, which spans rows 1 to 22 from column 13 on.
int classify_click_area(int cell) {
    const int c = cell & 0xFF, r = (cell >> 8) & 0xFF;
    int w = 0, h = 0;
    term_query_size(&w, &h);
    const bool s = option_on(opt_bottom_status);
    // The last row above the extra rows, from which the bottom status is counted upwards. With 24
    // rows and none extra it is 23, so the character block covers rows 17 to 22, right below the
    // last map row, 16.
    const int b = screen_has_extra_rows ? h - 3 : h - 1;
    if (r != 0 && c >= sidebar_width() && r < h - 1 - (s ? 6 : 0) - (screen_has_extra_rows ? 2 : 0)) return click_map;
    if (within(r, s ? b - 6 : 1, (s ? b - 6 : 1) + 5) && within(c, 0, 11)) return click_character;
    // Both bounds are exclusive: columns 29 to 39 in the bottom status, 1 to 11 in the sidebar.
    const int low = s ? 28 : 0, high = s ? 40 : 12;
    if (r == (s ? b - 4 : 16) && c > low && c < high) return click_rest;
    if (r == (s ? b - 3 : 17) && c > low && c < high) return click_cast;
    if (r == h - 1 && (small_screen_flag ? within(c, 34, 38) : within(c, 53, 57))) return click_status_middle;
    if (r == 0) return click_messages;
    // On 80 columns this is 60 to 79. The middle status cells are tested earlier, so they win
    // where a narrow screen makes the two overlap.
    if (r == h - 1 && c > (small_screen_flag ? w - 8 : w - 21)) return click_depth;
    if (within(r, s ? b - 6 : 8, (s ? b - 6 : 8) + 5) && within(c, s ? 14 : 0, (s ? 14 : 0) + 11)) return click_inventory;
    if (r == (s ? b - 4 : 20) && (s ? within(c, 41, 46) : within(c, 0, 6))) return click_area_9;
    if (r == (s ? b - 3 : 21) && (s ? within(c, 41, 46) : within(c, 0, 7))) return click_area_10;
    if (r == (s ? b - 2 : 22) && (s ? within(c, 41, 46) : within(c, 0, 7))) return click_area_11;
    if (r == (s ? b - 1 : 23) && (s ? within(c, 41, 45) : within(c, 0, 4))) return click_area_12;
    return click_nowhere;
}

void cmd_mouse_click() {
    player_record* p = player;
    const term_event tap = p->command_event;
    const int area = classify_click_area(tap.column | (tap.row << 8));
    item_filter_tval = 0;
    item_filter_hook = nullptr;
    if (area == click_map) {
        int row = 0, column = 0;
        grid_from_tap(tap, &row, &column);
        const int dy = row - p->grid_row, dx = column - p->grid_column;
        if (!dy && !dx) {
            show_grid_command_menu();
            return;
        }
        // A neighbouring grid becomes a digit key, so the step is left to the command which that
        // key runs.
        if (dy >= -1 && dy <= 1 && dx >= -1 && dx <= 1) {
            queue_key('0' + keypad_direction_of(dy, dx));
            return;
        }
        // Only farther taps get here. A confused player follows no route: the tap gives one step
        // in its general direction, or none when the direction comes back as 0.
        if (p->timer_confusion) {
            p->command_heading = static_cast<int16_t>(direction_from_tap(tap, false));
            if (p->command_heading) cmd_walk();
        } else {
            travel_to_grid(row, column);
        }
        return;
    }
    switch (area) {
        case click_character: queue_key('C'); return;
        case click_rest: queue_key('R'); return;
        case click_cast: queue_key('m'); return;
        case click_messages: queue_key(16); return;
        case click_depth: queue_key(p->current_depth ? 6 : 'H'); return;
        case click_inventory: cmd_item_command_menu(); return;
        // The middle status cells and areas 9 to 12 have no case above, so they ring the bell just
        // as a tap on nothing does.
        default: ring_error_bell("Illegal mouse area!"); return;
    }
}

// An entry starts as floor and is overwritten only for a remembered grid, so a door or trap the
// player does not remember never appears in it. The bounds are checked before the grid is used as
// an array index.
void get_adjacent_features(int out[9]) {
    for (int i = 0; i < 9; i++) {
        const int row = player->grid_row + adjacent_dy[i], column = player->grid_column + adjacent_dx[i];
        out[i] = feat_floor;
        if (row < 1 || row > 64 || column < 1 || column > 196) continue;
        if (cave_flags[pack_grid(row, column)] & grid_remembered) out[i] = cave_feature[layer_index(row, column)];
    }
}

// Facts about the neighbours are gathered into flags first, then the rows are added in display
// order. Entry 8 of the features, the player's own grid, serves only the stairs. At most 20 rows
// can come out of this, within the capacity of 22.
void fill_grid_command_rows() {
    clear_choices();
    int features[9];
    get_adjacent_features(features);
    bool trap = false, closed = false, solid = false, monster_trap = false, open = false;
    bool empty_floor = false, monster = false;
    for (int i = 0; i < 8; i++) {
        const int f = features[i];
        trap |= within(f, 16, 31);
        closed |= within(f, 32, 47);
        solid |= within(f, 48, 63);
        monster_trap |= within(f, 80, 95);
        open |= f == feat_open_door;
        const int row = player->grid_row + adjacent_dy[i], column = player->grid_column + adjacent_dx[i];
        if (!grid_on_level(row, column)) continue;
        const int at = layer_index(row, column);
        // The level's own layer is read here because features[i] also says floor for a grid that
        // is merely not remembered. Empty floor must hold neither object nor monster.
        if (cave_feature[at] == feat_floor && !cave_object_index[at] && !cave_monster_index[at]) empty_floor = true;
        if (cave_monster_index[at] > 0) monster = true;
    }
    int chest_row = 0, chest_column = 0;
    // A chest with a nonzero pval is enough for Open, while Disarm needs traps that are known and
    // set. Both counts include the player's own grid; the coordinates they return are not used.
    const bool chest = count_adjacent_chests(&chest_row, &chest_column, false) > 0;
    const bool trapped_chest = count_adjacent_chests(&chest_row, &chest_column, true) > 0;
    const bool changed = is_shapechanged();
    // The last two cases need no special feature nearby: the trap specialty wants empty floor
    // beside the player, and the steal specialty wants a monster there and an unchanged shape.
    if (trap || closed || solid || monster_trap || open || chest ||
        (player_has_specialty(specialty_trap) && empty_floor) ||
        (player_has_specialty(specialty_steal) && monster && !changed))
        add_choice('+', "Alter");
    if (closed || solid) add_choice('T', "Tunnel");
    add_choice('.', "Run");
    add_choice(',', "Stand still");
    if (cave_object_index[layer_index(player->grid_row, player->grid_column)]) add_choice('g', "Pick up");
    add_choice('R', "Rest");
    add_choice('s', "Search");
    add_choice('l', "Look");
    add_choice('L', "Scroll map");
    add_choice('M', "Level map");
    add_choice('~', "Knowledge");
    add_choice('=', "Options");
    add_choice('S', "Toggle searching");
    if (features[8] == feat_up_staircase) add_choice('<', "Take stair/path");
    else if (features[8] == feat_down_staircase) add_choice('>', "Take stair/path");
    if (closed || chest) add_choice('o', "Open");
    if (open) add_choice('c', "Close");
    if (closed) {
        add_choice('j', "Jam");
        add_choice('B', "Bash");
    }
    if (trap || monster_trap || trapped_chest) add_choice('D', "Disarm");
    if (changed || player_has_specialty(specialty_bearskin)) add_choice(']', "Shapechange");
}

void show_grid_command_menu() {
    player_record* p = player;
    p->item_list_shown = 1;
    p->queued_command = 0;
    fill_grid_command_rows();
    save_screen();
    erase_and_draw_white_text("Choose a command, or ESC:", 0, 0);
    // The prompt takes row 0 and the choices start at row 1, so 12 choices end at row 12 and
    // padding starts at 13. The count is right only once the rows have been filled.
    pad_to_tile_rows(command_choice_count + 1);
    const bool chosen = run_command_choice_menu(false);
    restore_screen();
    if (chosen) push_repeat_value(p->queued_command);
    p->item_list_shown = 0;
}

// The index is a pack slot (0 to overflow_slot), a worn slot (slot_weapon and up) or, when
// negative, a floor object, and many rows depend on which. A changed shape bars what touches worn
// gear: wielding, taking off, and dropping or throwing a worn object. An index without an object
// leaves the list empty.
void fill_item_command_rows(int index) {
    clear_choices();
    const object* obj = item_index_object(index);
    if (!obj) return;
    const bool in_pack = index >= 0 && index <= overflow_slot;
    const bool on_floor = index < 0;
    const bool equipped = index >= slot_weapon && index < inventory_size;
    const bool changed = is_shapechanged();
    if (equipment_slot_for(obj) >= 0 && (in_pack || on_floor) && !changed) add_choice('w', "Wield");
    if (equipped && !changed) add_choice('t', "Take off");
    if (!on_floor && (in_pack || !changed)) add_choice('d', "Drop");
    if (in_pack || on_floor) add_choice('k', "Destroy");
    add_choice('I', "Inspect");
    if (on_floor && pack_has_room_for(obj)) add_choice('g', "Pick up");
    // The first two checks cover a player with no magic record and a book_tval of 0, which must
    // match nothing. Gaining a spell also needs learnable_spells above 0.
    if (player_magic_record && player_magic_record->book_tval && obj->tval == player_magic_record->book_tval) {
        if (player->learnable_spells > 0) add_choice('G', "Gain a spell");
        add_choice('b', "Browse");
        add_choice('m', "Cast a spell");
    }
    add_choice('{', "Inscribe");
    if (obj->note) add_choice('}', "Uninscribe");
    if (object_is_known(obj) && obj->extra_kind == 255 && equipped) add_choice('A', "Activate");
    if (obj->tval == tval_food) add_choice('E', "Eat");
    const object& light = inventory[slot_light];
    // Fuel has to lie in the pack and suit the light in use: a light of sval 1 takes a flask or
    // another of sval 1, one of sval 0 takes only another of sval 0.
    if (in_pack && light.kind && light.tval == tval_light) {
        const bool lantern = light.sval == 1, torch = light.sval == 0;
        if ((lantern && (obj->tval == tval_flask || (obj->tval == tval_light && obj->sval == 1))) ||
            (torch && obj->tval == tval_light && obj->sval == 0))
            add_choice('F', "Refuel");
    }
    if (player->launcher_ammo_tval && obj->tval == player->launcher_ammo_tval) add_choice('f', "Fire");
    if (in_pack || on_floor || !changed) add_choice('v', "Throw");
    switch (obj->tval) {
        case tval_wand: add_choice('a', "Aim"); break;
        case tval_rod: add_choice('z', "Zap"); break;
        case tval_potion: add_choice('q', "Quaff"); break;
        case tval_scroll: add_choice('r', "Read"); break;
        case tval_staff: add_choice('u', "Use"); break;
        default: break;
    }
}

void cmd_item_command_menu() {
    player_record* p = player;
    p->item_list_shown = 1;
    p->command_item = 0;
    p->queued_command = 0;
    item_filter_tval = 0;
    item_filter_hook = nullptr;
    int index = 0;
    if (!prompt_item(&index, "Pick an item to use:", "You have no items to hand.",
                     item_prompt_equipment | item_prompt_pack | item_prompt_floor)) {
        // This early way out skips the common reset at the end, so the flag has to be dropped here
        // as well.
        p->item_list_shown = 0;
        return;
    }
    const object* obj = item_index_object(index);
    char name[160] = "";
    describe_object(name, obj, true, 4);
    int width = 0, height = 0;
    term_query_size(&width, &height);
    // On 80 columns the name is cut to 77 characters. The range check keeps the write inside the
    // 160-byte buffer, so a width below 3 or above 162 cuts nothing.
    if (width - 3 >= 0 && width - 3 < static_cast<int>(sizeof name)) name[width - 3] = 0;
    fill_item_command_rows(index);
    save_screen();
    erase_and_draw_white_text("Choose a command, or ESC:", 0, 0);
    erase_and_draw_text(static_cast<uint8_t>(object_display_colour(obj)), name, 1, 0);
    pad_to_tile_rows(command_choice_count + 2);
    const bool chosen = run_command_choice_menu(true);
    restore_screen();
    if (chosen) {
        push_repeat_value(p->queued_command);
        // Slot 0 is handed over as 100, because command_item was set to 0 above to mean that no
        // item is chosen. Floor indexes stay negative.
        p->command_item = static_cast<int16_t>(index == 0 ? 100 : index);
    }
    p->item_list_shown = 0;
}

namespace {

char command_choice_key(const menu*, int row) { return static_cast<char>(command_choice_keys[row]); }

void show_command_choice_row(const menu* m, int row, bool at_cursor, int screen_row, int column, int width) {
    term_erase_cells(column, screen_row, width);
    const int left = m->outer.column + 4;
    // The label is indented 4 columns from the menu's edge and loses that much room: with both
    // columns at 0 and a width of 20 it starts at 4 and has 16 cells.
    term_put_text_at(left, screen_row, width - (left - column), at_cursor ? colour_light_blue : colour_white,
                     command_choice_labels[row]);
}

// Return, newline, a tap, menu_no_key or the row's own command key takes the row. Another key is
// refused and leaves queued_command as it was.
bool take_command_choice(int key, void*, int row) {
    if (key != menu_no_key && key != key_tap && key != '\r' && key != '\n' && key != command_choice_keys[row])
        return false;
    player->queued_command = command_choice_keys[row];
    return true;
}

}  // namespace

bool run_command_choice_menu(bool below_prompt) {
    static const menu_row_kind kind{0, command_choice_key, nullptr, show_command_choice_row, take_command_choice};
    menu choices{};
    choices.default_count = command_choice_count;
    // The list starts under the prompt on row 0 or, in the item menu, under the object line on row
    // 1.
    const screen_region region{0, below_prompt ? 2 : 1, 20, command_choice_count + (below_prompt ? 1 : 0)};
    setup_menu(&choices, lookup_menu_skin(menu_skin_scroll), &kind, &region);
    int cursor = 0;
    const term_event event = run_menu(&choices, &cursor, 0);
    // An escape gives false, which tells the callers to push no repeat value and, in the item
    // menu, to leave command_item at 0.
    return (event.kind & event_select) && player->queued_command;
}
