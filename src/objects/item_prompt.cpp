/*
 * Runs a modal item prompt and gives back one item index: slots are non-negative, floor objects
 * are negated. prompt_item first tries the index of a repeated command; otherwise choose_item_menu
 * fills the candidate lists, then draws, reads an event and hands it to handle_event until some
 * handler sets run.done. The handlers never return a choice themselves: they leave it in the
 * shared run, while player->item_prompt_mode says which list labels, rows and keys refer to. The
 * item filter has to be set before the call, since the lists are collected through it, and it is
 * cleared afterwards.
 */
#include "objects/item_prompt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/key_buttons.h"
#include "interface/menu.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "interface/options.h"

namespace {

// The lists, by the mode bit that offers each (and item_prompt_mode while it is shown).
constexpr int list_equipment = item_prompt_equipment;
constexpr int list_pack = item_prompt_pack;
constexpr int list_floor = item_prompt_floor;

constexpr int list_menu_width = 70;
// Narrower terminals put the list at column 0; from this width on it is centred, up to the column
// limit.
constexpr int list_menu_wide_term = 74;
constexpr int list_menu_column_limit = 12;
constexpr int header_size = 128;
// Each key given to offer_button has to be in this string, because remove_prompt_buttons walks it
// to take the buttons away again.
constexpr char prompt_button_keys[] = "*/-.!";

// The candidates of one list: slots, or floor object indices.
struct candidate_list {
    // In ascending slot order for pack and equipment, in pile order for the floor. A pile stops at
    // floor_list_limit, so it fits too.
    int items[inventory_size];
    int count;
};

// The prompt being shown.
struct prompt_run {
    // The lists and extras the caller allows; which list is on show is kept in
    // player->item_prompt_mode instead.
    int mode;
    candidate_list pack, equipment, floor;
    bool swapped;  // the sub-windows show the other list for this prompt
    // Set by a handler when the list or its visibility changed; the loop then restores the screen
    // and rebuilds header and menu.
    bool redraw;
    bool done;
    // Kept apart from done because escape and a refused confirmation end the prompt without a
    // choice.
    bool chosen;
    int choice;
    menu list_menu;
};
// One prompt at a time: choose_item_menu resets this at its start, so starting another from inside
// a handler would wipe the running one.
prompt_run run;

bool occupied(int slot) { return inventory && slot >= 0 && slot < inventory_size && inventory[slot].kind; }

candidate_list& list_of(int list) {
    if (list == list_equipment) return run.equipment;
    if (list == list_floor) return run.floor;
    return run.pack;
}
candidate_list& shown_list() { return list_of(player->item_prompt_mode); }
bool is_shown(int list) { return player->item_prompt_mode == list; }

// The item index of a candidate: floor objects are negated.
int candidate_index(int row) {
    const candidate_list& list = shown_list();
    // This 0 is also the index of the first pack slot, so handle_event checks the row against the
    // list before it asks.
    if (row < 0 || row >= list.count) return 0;
    return is_shown(list_floor) ? -list.items[row] : list.items[row];
}

// Occupied slots of first..end-1 that pass the item filter.
void collect_slots(candidate_list* list, int first, int end) {
    // Slots are taken in ascending order. append_range and the quiver test in choose_item_menu
    // rely on this when they read the first and last entries.
    list->count = 0;
    for (int slot = first; slot < end; slot++)
        if (occupied(slot) && passes_item_filter(&inventory[slot])) list->items[list->count++] = slot;
}

void choose(int index) {
    run.chosen = true;
    run.choice = index;
    run.done = true;
}

// Only the mode changes here. The redraw it requests rebuilds the menu for the new list, with the
// cursor back on its first row.
void switch_to(int list) {
    player->item_prompt_mode = static_cast<int16_t>(list);
    run.redraw = true;
}

// Menu rows: the candidates of the list shown.
char label_item_choice(const menu*, int row) {
    // Floor objects have no slot, so the label is the position in the list: row 2 is 'c', which
    // choose_by_label turns back into 2.
    if (is_shown(list_floor)) return static_cast<char>('a' + row);
    const candidate_list& list = shown_list();
    // The label belongs to the slot and not to the row, so it stays the same when the filter
    // leaves out slots before it.
    return row >= 0 && row < list.count ? slot_label(list.items[row]) : 0;
}

// Every row can be selected, since the lists already hold only what passed the filter.
int always_true_hook(const menu*, int) { return menu_row_selectable; }

void item_menu_line(const menu*, int row, bool at_cursor, int y, int x, int width) {
    if (!player->item_list_shown) return;
    const object* obj = item_index_object(candidate_index(row));
    if (!obj || !passes_item_filter(obj)) return;
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_narrow);
    // Two columns on the left hold the cursor mark and one stays free on the right: a width of 70
    // leaves 67 for the name.
    int limit = width - 3;
    if (limit <= 0) return;
    if (at_cursor) term_put_text_at(x, y, -1, colour_light_blue, ">>");
    // The mask keeps the colour index within 0..127.
    term_put_text_at(x + 2, y, limit, object_class_colours[obj->tval & 0x7F], name);
}

const menu_row_kind item_row_kind{0, label_item_choice, always_true_hook, item_menu_line, nullptr};

void set_up_list_menu() {
    menu& m = run.list_menu;
    m = menu{};
    int width = current_term->width;
    int column = 0;
    // A width of 80 gives (80 - 70) / 2 = column 5; from a width of 94 on the limit holds it at
    // 12.
    if (width >= list_menu_wide_term) column = std::min((width - list_menu_width) / 2, list_menu_column_limit);
    int count = shown_list().count;
    // The region starts below the prompt line and is one row taller than the list: 5 candidates
    // take 6 rows, a hidden list takes 1.
    screen_region region{column, 1, list_menu_width, (player->item_list_shown ? count : 0) + 1};
    m.default_count = count;
    m.row_count = count;
    m.cursor = 0;
    setup_menu(&m, lookup_menu_skin(menu_skin_scroll), &item_row_kind, &region);
}

// The prompt shows one list while some sub-window shows only the other: the windows swap.
void match_windows_to_list() {
    int pack_windows = 0, equipment_windows = 0;
    for (int i = 0; i < term_window_count && i < term_table_size; i++) {
        if (!term_table[i]) continue;
        if (options->window_flags[i] & window_pack) pack_windows++;
        if (options->window_flags[i] & window_equipment) equipment_windows++;
    }
    // True only when no window shows the prompt's own list. With both lists in windows, or
    // neither, there is nothing to gain from a swap.
    bool other_shown = (is_shown(list_equipment) && pack_windows && !equipment_windows) ||
                       (is_shown(list_pack) && equipment_windows && !pack_windows);
    if (player->item_list_shown && other_shown) {
        toggle_pack_equipment_windows();
        // Toggled rather than set: opening on the equipment with only a pack window swaps once,
        // and going back to the pack with '/' swaps again, which leaves the windows as they were
        // and this false.
        run.swapped = !run.swapped;
    }
    player->subwindow_flags |= window_pack | window_equipment;
    process_window_flags();
}

// A tap inside the list on a row that holds a candidate.
bool tap_on_row(const term_event& event) {
    const menu& m = run.list_menu;
    if (!is_event_in_region(&m.inner, &event)) return false;
    // Turns a screen row into a list row, counting what is scrolled off above: with the region at
    // row 1 and top_row 3, a tap on row 4 means list row 6.
    int row = event.row - m.inner.row + m.top_row;
    return row >= 0 && row < m.row_count;
}

// handle_event asks this before the list menu gets the key, so that an item tagged with one of
// these four digits can be chosen while the list is shown. Without such a tag the menu has the key
// first.
bool is_direction_tag(uint8_t key) {
    int slot;
    return (key == '2' || key == '4' || key == '6' || key == '8') && find_inscription_tag(&slot, key);
}

void choose_by_label(uint8_t key) {
    // A capital letter names the same item as the small one but asks for confirmation first.
    bool confirm = key >= 'A' && key <= 'Z';
    int label = char_to_lower(key) & 0xFF;
    int index;
    if (is_shown(list_pack)) {
        index = label_to_pack_slot(label);
        if (index < 0) return ring_error_bell("Illegal object choice (inven)!");
    } else if (is_shown(list_equipment)) {
        index = label_to_equip_slot(label);
        if (index < 0) return ring_error_bell("Illegal object choice (equip)!");
    } else {
        // 'c' gives position 2 and so the third floor candidate, negated to mark it as a floor
        // object.
        int position = label - 'a';
        if (position < 0 || position >= run.floor.count) return ring_error_bell("Illegal object choice (floor)!");
        index = -run.floor.items[position];
    }
    // The label was looked up among the slots, not among the candidates, so it may name an item
    // that the filter left out.
    if (!item_index_passes_filter(index)) return ring_error_bell("Illegal object choice (normal)!");
    // Answering no ends the whole prompt without a choice instead of going back to the list.
    if (confirm && !confirm_item_choice("Try", index)) {
        run.done = true;
        return;
    }
    choose(index);
}

void choose_by_digit(uint8_t key) {
    int slot;
    if (find_inscription_tag(&slot, key)) {
        // A list is collected only when the mode offers it, so a count above 0 also shows that the
        // caller accepts items from that side. The tag search itself does not look at the mode.
        bool allowed = slot < slot_weapon ? run.pack.count > 0 : run.equipment.count > 0;
        if (!allowed) return ring_error_bell("Illegal object choice (tag1)!");
        // find_inscription_tag compares only the filter's class, so the complete filter is applied
        // to the slot it found.
        if (!item_index_passes_filter(slot)) return ring_error_bell("Illegal object choice (tag2)!");
        return choose(slot);
    }
    // A digit without a tag is tried as an equipment label, provided the filter asks for no class
    // or for missiles. The switch has to come first, because choose_by_label reads labels by the
    // list on show.
    if ((item_filter_tval == 0 || is_missile_tval(item_filter_tval)) && (run.mode & item_prompt_equipment)) {
        if (!is_shown(list_equipment)) switch_to(list_equipment);
        return choose_by_label(key);
    }
    ring_error_bell("Illegal object choice (tag)!");
}

void handle_key(uint8_t key) {
    switch (key) {
        case key_escape:
            run.done = true;
            return;
        case ' ':
        case '*':
            player->item_list_shown = !player->item_list_shown;
            // The region's height depends on whether the list is visible, so the menu has to be
            // built anew.
            run.redraw = true;
            return;
        case '!':
            if (run.mode & item_prompt_squelched) return choose(item_index_squelched);
            return ring_error_bell("No squelched items!");
        case '-':
            if (!run.floor.count) return ring_error_bell("Cannot select floor!");
            // A single floor candidate is taken at once unless the option asks for the list; with
            // several, the floor list is opened.
            if (option_on(opt_floor_query_flag) || run.floor.count != 1) return switch_to(list_floor);
            return choose(-run.floor.items[0]);
        case '.':
            // Takes the first candidate of the pile that passed the filter, and does nothing when
            // there is none.
            if (run.floor.count) choose(-run.floor.items[0]);
            return;
        case '/':
            // From the floor list the pack comes first and the equipment only when the pack has no
            // candidates. item_prompt_header names the target in the same order.
            if (run.pack.count && !is_shown(list_pack)) return switch_to(list_pack);
            if (run.equipment.count && !is_shown(list_equipment)) return switch_to(list_equipment);
            return ring_error_bell("Cannot switch item selector!");
        default:
            if (key >= '0' && key <= '9') return choose_by_digit(key);
            return choose_by_label(key);
    }
}

// The order of the tests matters: leaving comes first, then tagged digits, then the list menu, and
// what the menu turns down is handled below as a selection, a tap or a plain key.
void handle_event(const term_event& event) {
    if (event.kind & (event_stop | event_escape)) {
        run.done = true;
        return;
    }
    bool is_key = event.kind & event_key;
    if (is_key && is_direction_tag(event.key)) return handle_key(event.key);
    // A hidden list must not react, so keys then go straight to handle_key and taps end at the
    // bell further down.
    if (player->item_list_shown && (event.kind & (event_key | event_pointer))) {
        if ((event.kind & event_pointer) && !tap_on_row(event)) return ring_error_bell(nullptr);
        if (handle_menu_event(&run.list_menu, &event)) return;
    }
    if (event.kind & event_select) {
        // The event's index is a row of the list on show and not an item index, so it is bounded
        // here and translated by candidate_index.
        if (event.index < 0 || event.index >= shown_list().count) return;
        int index = candidate_index(event.index);
        if (item_index_passes_filter(index)) choose(index);
        return;
    }
    if (event.kind & event_back) {
        run.done = true;
        return;
    }
    if (event.kind & event_pointer) return ring_error_bell(nullptr);
    if (is_key) handle_key(event.key);
}

// Text of the prompt line.
void append(char* text, const char* part) { std::strncat(text, part, header_size - std::strlen(text) - 1); }

// Only the first and last labels are shown, so the range can span letters that the filter left
// out. Three floor objects give " a-c,".
void append_range(char* text, const candidate_list& list, bool floor) {
    if (!list.count) return append(text, " (none),");
    char part[16];
    char first = floor ? 'a' : slot_label(list.items[0]);
    char last = floor ? static_cast<char>('a' + list.count - 1) : slot_label(list.items[list.count - 1]);
    std::snprintf(part, sizeof part, " %c-%c,", first, last);
    append(text, part);
}

void offer_button(const char* label) { add_key_button(label, static_cast<uint8_t>(label[0])); }

void remove_prompt_buttons() {
    for (const char* key = prompt_button_keys; *key; key++) remove_key_button(static_cast<uint8_t>(*key));
}

// Is a repeated command's index still one the prompt offers?
bool repeat_index_offered(int index, int mode) {
    // Tested first, because this index stands for no single object and the lookup below would
    // reject it.
    if (index == item_index_squelched) return mode & item_prompt_squelched;
    const object* obj = item_index_object(index);
    if (!obj || !obj->kind) return false;
    // The index picks the list it came from: up to overflow_slot the pack, from slot_weapon on the
    // equipment, negative the floor. A slot between the two ranges is refused.
    if (index >= 0 && index <= overflow_slot) {
        if (!(mode & item_prompt_pack)) return false;
    } else if (index >= slot_weapon) {
        if (!(mode & item_prompt_equipment)) return false;
    } else if (index < 0) {
        if (!(mode & item_prompt_floor)) return false;
        // The object may be live and yet lie elsewhere by now, so the pile under the player is
        // walked again. Mode 0 leaves the filter out because it is applied at the end.
        int pile[floor_list_limit], count = 0;
        collect_floor_items(pile, &count, player->grid_row, player->grid_column, 0);
        bool found = false;
        for (int i = 0; i < count; i++) found = found || pile[i] == -index;
        if (!found) return false;
    } else {
        return false;
    }
    return passes_item_filter(obj);
}

}  // namespace

object* item_index_object(int index) {
    // An empty slot still gives a pointer, so callers that need a real item also test its kind.
    if (index >= 0) return inventory && index < inventory_size ? &inventory[index] : nullptr;
    return object_list && is_live_object_index(-index) ? &object_list[-index] : nullptr;
}

bool item_index_passes_filter(int index) {
    const object* obj = item_index_object(index);
    return obj && passes_item_filter(obj);
}

bool confirm_item_choice(const char* verb, int index) {
    const object* obj = item_index_object(index);
    if (!obj) return false;
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_full);
    // The extra 32 bytes are for the verb and punctuation; anything longer is cut off.
    char question[object_name_size + 32];
    std::snprintf(question, sizeof question, "%s %s? ", verb, name);
    return ask_yes_no(question);
}

bool check_inscription_refusal(int index) {
    const object* obj = item_index_object(index);
    if (!obj || !obj->kind || !obj->note) return true;
    uint8_t command = static_cast<uint8_t>(player->command_key);
    for (const char* at = get_interned_text(obj->note); *at; at++) {
        if (*at != '!') continue;
        uint8_t next = static_cast<uint8_t>(at[1]);
        // Each matching tag asks again: for the command q the inscription "!q!*" needs two yes
        // answers, and the first no ends the check.
        if ((next == command || next == '*') && !confirm_item_choice("Really try", index)) return false;
    }
    return true;
}

bool collect_floor_items(int* list, int* count, int y, int x, int mode) {
    *count = 0;
    // Bounds the walk, so that a pile whose links form a loop cannot hang the game.
    int steps = 0;
    for (int i = floor_pile_first(y, x); is_live_object_index(i) && steps < object_max;
         i = object_list[i].next_object, steps++) {
        const object* obj = &object_list[i];
        if (object_is_hidden_by_squelch(obj)) continue;
        if ((mode & floor_mode_filter) && !passes_item_filter(obj)) continue;
        if ((mode & floor_mode_seen) && !obj->marked) continue;
        list[(*count)++] = i;
        // The list given by the caller needs room for floor_list_limit entries unless it asks for
        // the first only.
        if ((mode & floor_mode_first) || *count >= floor_list_limit) break;
    }
    return *count != 0;
}

bool find_inscription_tag(int* out, int key) {
    if (!inventory) return false;
    uint8_t command = static_cast<uint8_t>(player->command_key);
    // With the equipment on show, pack tags are passed over, so the same tag can serve an item on
    // each side. From the other lists the search covers all slots, pack first.
    int first = is_shown(list_equipment) ? slot_weapon : 0;
    for (int slot = first; slot < inventory_size; slot++) {
        const object* obj = &inventory[slot];
        if (!obj->kind || !obj->note) continue;
        if (item_filter_tval && obj->tval != item_filter_tval) continue;
        for (const char* at = get_interned_text(obj->note); *at; at++) {
            if (*at != '@' || !at[1]) continue;
            uint8_t next = static_cast<uint8_t>(at[1]);
            // For the key '1' and the command q both "@1" and "@q1" match, while "@w1" does not.
            // The lowest slot wins, and out stays untouched when nothing matches.
            if (next == key || (next == command && static_cast<uint8_t>(at[2]) == key)) {
                *out = slot;
                return true;
            }
        }
    }
    return false;
}

void item_prompt_header(int mode, const char* prompt) {
    char text[header_size] = "";
    bool hidden = !player->item_list_shown;
    bool floor_offered = run.floor.count > 0;
    // The choices differ from list to list, so all buttons are cleared before those that apply now
    // are added.
    remove_prompt_buttons();
    if (is_shown(list_floor)) {
        append(text, "Floor:");
        append_range(text, run.floor, true);
    } else {
        append(text, is_shown(list_pack) ? "Inven:" : "Equip:");
        append_range(text, shown_list(), false);
    }
    if (hidden) {
        append(text, " * to see,");
        offer_button("*");
    }
    bool switch_offered = true;
    // The first case that fits names the list '/' leads to; from the floor with both lists allowed
    // that is the pack.
    if (is_shown(list_pack) && (mode & item_prompt_equipment)) append(text, " / equip,");
    else if (!is_shown(list_pack) && (mode & item_prompt_pack)) append(text, " / inven,");
    else if (is_shown(list_floor) && (mode & item_prompt_equipment)) append(text, " / equip,");
    else switch_offered = false;
    if (switch_offered) offer_button("/");
    if (floor_offered && !is_shown(list_floor)) {
        append(text, " - floor, . floor top,");
        offer_button("-");
        offer_button(".");
    }
    if (mode & item_prompt_squelched) {
        append(text, " ! for squelched,");
        offer_button("!");
    }
    redraw_status_line();
    append(text, " ESC");
    char line[header_size + 160];
    std::snprintf(line, sizeof line, "(%s) %s", text, prompt ? prompt : "");
    erase_and_draw_white_text(line, 0, 0);
}

bool choose_item_menu(int* out, const char* prompt, int mode, bool* nothing_to_choose) {
    show_message(nullptr);
    if (option_on(opt_show_lists) || small_screen_flag) player->item_list_shown = 1;
    // Clears the lists and flags of the previous prompt; without this a done left set would end
    // the loop before the first event.
    run = prompt_run{};
    run.mode = mode;
    if (mode & item_prompt_pack) collect_slots(&run.pack, 0, pack_slot_count);
    if (mode & item_prompt_equipment) collect_slots(&run.equipment, slot_weapon, inventory_size);
    if (mode & item_prompt_floor)
        collect_floor_items(run.floor.items, &run.floor.count, player->grid_row, player->grid_column,
                            floor_mode_filter);
    // The last equipment entry has the highest slot, so comparing it alone tells whether a quiver
    // item is among the candidates. The count is tested first to keep the index from being -1.
    bool quiver_offered = run.equipment.count && run.equipment.items[run.equipment.count - 1] > slot_unused;
    if (!run.pack.count && !run.equipment.count && !run.floor.count) {
        // Leaves before save_screen, so there is no saved screen to restore on this path.
        player->item_list_shown = 0;
        *nothing_to_choose = true;
        return false;
    }

    player->subwindow_flags |= window_pack | window_equipment;
    uint8_t command = static_cast<uint8_t>(player->command_key);
    int start;
    // The equipment opens first when it is the only list allowed, or for the commands f and v with
    // a quiver candidate. Otherwise the order is pack, equipment, floor.
    if (mode == item_prompt_equipment && run.equipment.count) start = list_equipment;
    else if ((command == 'f' || command == 'v') && quiver_offered) start = list_equipment;
    else if (run.pack.count) start = list_pack;
    else if (run.equipment.count) start = list_equipment;
    else start = list_floor;
    player->item_prompt_mode = static_cast<int16_t>(start);

    save_screen();
    set_up_list_menu();
    item_prompt_header(mode, prompt);
    while (!run.done) {
        // Runs on each pass, because a key may have changed the list or its visibility since the
        // last one.
        match_windows_to_list();
        if (run.redraw) {
            run.redraw = false;
            // Restoring wipes the old list off the screen, and saving again keeps a copy for the
            // next redraw or the end. The two have to stay paired.
            restore_screen();
            save_screen();
            item_prompt_header(mode, prompt);
            set_up_list_menu();
        }
        if (player->item_list_shown) redraw_menu(&run.list_menu);
        term_event event{};
        read_input_event(&event);
        handle_event(event);
    }

    remove_prompt_buttons();
    redraw_status_line();
    restore_screen();
    if (option_on(opt_show_choices)) {
        if (run.swapped) toggle_pack_equipment_windows();
        player->subwindow_flags |= window_pack | window_equipment;
        process_window_flags();
    }
    // Without a choice out keeps what the caller put there.
    if (run.chosen) *out = run.choice;
    return run.chosen;
}

bool take_command_item(int* out, const char* prompt, const char* nothing, int mode) {
    const int given = player->command_item;
    if (given) {
        // 0 in command_item means that nothing was given, so 100 is used for slot 0.
        const int index = given == 100 ? 0 : given;
        const bool live = index >= 0 ? occupied(index) : item_index_object(index) != nullptr;
        if (live) {
            push_repeat_item();
            item_filter_tval = 0;
            item_filter_hook = nullptr;
            // A refusal ends the command here; the prompt is not opened to ask for another item.
            if (!check_inscription_refusal(index)) return false;
            *out = index;
            return true;
        }
        player->command_item = 0;
    }
    return prompt_item(out, prompt, nothing, mode);
}

bool prompt_item(int* out, const char* prompt, const char* nothing, int mode) {
    int32_t repeated = 0;
    if (pull_repeat_value(&repeated)) {
        // Has to run before the filter is cleared below, since it applies the filter to the
        // repeated index.
        if (repeat_index_offered(repeated, mode)) {
            item_filter_tval = 0;
            item_filter_hook = nullptr;
            *out = repeated;
            return true;
        }
        // The stored value no longer fits, so it is discarded and the player is asked.
        drop_repeat_value();
    }
    show_message(nullptr);
    *out = 0;
    bool nothing_to_choose = false;
    bool chosen = choose_item_menu(out, prompt, mode, &nothing_to_choose);
    // A no to a refusal tag counts as no choice, so nothing is recorded for repeating.
    if (chosen && !check_inscription_refusal(*out)) chosen = false;
    show_message(nullptr);

    player->item_list_shown = 0;
    item_filter_tval = 0;
    item_filter_hook = nullptr;
    clear_prompt_line();
    player->subwindow_flags |= window_pack | window_equipment;
    process_window_flags();
    // Shown only after the prompt line has been cleared, which would otherwise wipe the message.
    if (nothing_to_choose && nothing) show_message(nothing);
    if (chosen) push_repeat_value(*out);
    return chosen;
}
