/*
 * Runs a visit to a store or the player's home, from the doorstep to the return to the map.
 * Entering makes one store current, and the loop then reads a command, runs it and settles its
 * effects until something asks to leave. Buying and selling work on a copy of the object, so a
 * deal that falls through moves no goods, and stock and pack change only after the price is
 * agreed. The current store, the top entry of the page and the leave request are shared by all of
 * these steps. Leaving undoes what entering did to the screen and the buttons.
 */
#include "game/store_visit.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/movement.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/haggle.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "objects/store_screen.h"
#include "objects/store_upkeep.h"
#include "objects/stores.h"
#include "screens/object_info.h"
#include "screens/macro_editor.h"
#include "screens/visual_editors.h"
#include "screens/screen_commands.h"
#include "world/level_layers.h"
#include "world/view.h"

// Indexed by key code and needing 256 places, since the key is masked to 8 bits. While the table
// is null, or a place in it is, the forwarded key does nothing.
void (*const *main_command_handlers)() = nullptr;

namespace {

constexpr int key_control_e = 5;
constexpr int key_control_f = 6;
constexpr int key_control_o = 15;
constexpr int key_control_p = 16;
constexpr int key_control_r = 18;
// The screen rows that hold entries, used to turn a tap into an entry number.
constexpr int first_entry_row = 5;
constexpr int last_entry_row = 16;
constexpr int restock_turnovers = 10;

// Both entering and leaving walk this string, so each button added is also removed.
const char store_buttons[] = "gdil";

// For these kinds the pval belongs to the whole pile and has to be divided when the pile is split.
bool has_charges(int tval) { return tval == tval_wand || tval == tval_rod; }

// An inventory slot's label, '-' for an object on the floor.
char item_index_label(int index) { return index >= 0 ? slot_label(index) : '-'; }

// Zero means not closed. The last closed turn still counts: a store closed until 500 is locked on
// turn 500 and open on 501.
bool store_locked(const store& st) { return st.closed_until && st.closed_until >= game_turn; }

void say_empty_stock() {
    show_message(current_store_is_home() ? "Your home is empty." : "I am currently out of stock.");
}

// The name of an entry as the store shows it: the player's knowledge at home, else as if known.
void describe_entry(char* name, const object* obj) {
    if (current_store_is_home()) describe_object(name, obj, true, name_mode_full);
    else describe_object_aware(name, obj, true, name_mode_full);
}

void run_main_handler(int key) {
    if (!main_command_handlers) return;
    if (void (*handler)() = main_command_handlers[key & 0xFF]) handler();
}

// After a change to an entry: its line when it remains, else the page (page 1 when one page
// is enough).
void redraw_after_change(int entry) {
    if (entry < current_store->stock_count) {
        draw_stock_line(entry);
        return;
    }
    if (current_store->stock_count <= store_rows_per_page) store_top = 0;
    draw_stock_page();
}

// The entry may vanish here when its last item goes, so callers must have copied the object before
// and must not use their pointer to it afterwards.
void take_from_entry(int entry, int amount) {
    change_stock_count(entry, -amount);
    drop_empty_stock_entry(entry);
}

// The items leave an inventory slot or the floor; leaving the weapon slot takes the shield
// off the back.
void remove_from_item(int index, int amount) {
    // Slots count from 0 and floor objects come as negative numbers, so -7 is floor object 7. In
    // both branches the report comes before the tidying, which may do away with an emptied place.
    if (index >= 0) {
        adjust_pack_count(index, -amount);
        report_pack_item(index);
        tidy_pack_slot(index);
        if (index == slot_weapon) player->shield_on_back = 0;
    } else {
        adjust_floor_count(-index, -amount);
        report_floor_item(-index);
        tidy_floor_item(-index);
    }
}

// Deals with an object that landed in the slot beyond the pack. A shop, or a home without room for
// it, ends the visit with the object still carried; a home with room takes it in.
void handle_pack_overflow() {
    object* extra = &inventory[overflow_slot];
    if (!extra->kind) return;
    if (!current_store_is_home()) {
        show_message("Your pack is so full that you flee the store...");
        store_leave_requested = true;
        return;
    }
    if (!stock_has_room_for(extra)) {
        show_message("Your pack is so full that you flee your home...");
        store_leave_requested = true;
        return;
    }
    show_message("Your pack overflows!");
    char name[object_name_size];
    describe_object(name, extra, true, name_mode_full);
    show_message_formatted("You drop %s (%c).", name, slot_label(overflow_slot));
    // The slot is copied before it goes, then the copy is added.
    object copy = *extra;
    // A count fits in 8 bits, so taking away 255 covers the largest possible pile.
    adjust_pack_count(overflow_slot, -255);
    report_pack_item(overflow_slot);
    tidy_pack_slot(overflow_slot);
    handle_pending_updates();
    // A negative answer means that the home's list gained nothing to show.
    if (add_to_home(&copy) >= 0) draw_stock_page();
}

// The counterpart of the set-up in enter_store; the two must be changed together. The screen is
// cleared and the map, sidebar and views are only marked for redrawing.
void leave_store() {
    for (const char* key = store_buttons; *key; key++) remove_key_button(static_cast<uint8_t>(*key));
    buttons_on_status_line = 1;
    redraw_status_line();
    // Forwarded commands may have charged energy, and this drops the charge so that the visit
    // takes no game time.
    player->energy_spent = 0;
    player->queued_command = 0;
    player->item_list_shown = 0;
    flush_message_line();
    // Balances the increment made on entering; without it the map would still count as covered.
    screen_cover_depth--;
    term_clear_screen();
    player->update_flags |= update_monster_views | update_recompute_view;
    player->redraw_flags |= redraw_lower_status | redraw_sidebar | redraw_map;
    player->subwindow_flags |= window_overhead_map;
}

}  // namespace

// Gets an entry number from a repeated command, a key or a tap, and writes it only when it answers
// true. The number counts from the start of the stock, not from the top of the page.
bool choose_stock_entry(const char* prompt, int* entry) {
    int count = current_store->stock_count;
    int32_t repeated;
    if (pull_repeat_value(&repeated)) {
        // The stock may have shrunk since the value was recorded, so it is checked against the
        // present count, and a stale one is dropped in favour of asking.
        if (repeated >= 0 && repeated < count) {
            *entry = repeated;
            return true;
        }
        drop_repeat_value();
    }
    if (count <= 0) return false;
    char text[160];
    std::snprintf(text, sizeof text, "(Items %c-%c, ESC to exit) %s", 'a', stock_index_label(count - 1), prompt);
    for (;;) {
        term_event event{};
        if (!ask_event(text, &event)) return false;
        int key = event.key;
        bool confirm = false;
        int chosen = -1;
        if (key == key_tap) {
            // A tap on the top row, where the prompt stands, counts as escape.
            if (event.row == 0) return false;
            if (event.row >= first_entry_row && event.row <= last_entry_row) {
                // With the page starting at entry 12, a tap on row 7 gives 12 + 7 - 5 = 14.
                chosen = store_top + event.row - first_entry_row;
                if (chosen >= count) chosen = -1;  // a row past the last entry
            }
        } else {
            // A capital letter picks the same entry as the small one but asks for confirmation
            // first. Answering no gives up the whole choice instead of asking for another entry.
            if (std::isupper(key)) {
                key = std::tolower(key);
                confirm = true;
            }
            chosen = stock_label_index(key);
        }
        if (chosen < 0) {
            ring_error_bell("Illegal store object choice!");
            continue;
        }
        if (confirm) {
            char name[object_name_size];
            describe_entry(name, &current_store->stock[chosen]);
            char question[object_name_size + 16];
            std::snprintf(question, sizeof question, "Try %s? ", name);
            if (!ask_yes_no(question)) return false;
        }
        // Recorded only once the choice is final, so that repeating the command finds the same
        // entry without a prompt.
        push_repeat_value(chosen);
        *entry = chosen;
        return true;
    }
}

void examine_stock_entry() {
    if (current_store->stock_count <= 0) {
        say_empty_stock();
        return;
    }
    int entry;
    if (!choose_stock_entry("Examine which item? ", &entry)) return;
    // Saved after the prompt has ended, so an escaped choice has nothing to restore.
    save_screen();
    show_object_info(&current_store->stock[entry], current_store_is_home() ? 0 : 1);
    restore_screen();
}

// Takes goods out of the stock. At home they move straight to the pack; in a shop the price must
// be haggled and paid first.
void buy_from_store() {
    store& st = *current_store;
    bool home = current_store_is_home();
    if (st.stock_count <= 0) {
        say_empty_stock();
        return;
    }
    int entry;
    if (!choose_stock_entry(home ? "Which item do you want to take? " : "Which item are you interested in? ", &entry))
        return;
    object* e = &st.stock[entry];
    // The entry's own count is the upper limit, and zero or less calls the purchase off.
    int amount = ask_quantity(nullptr, e->number);
    if (amount <= 0) return;
    object copy = *e;
    copy.number = static_cast<uint8_t>(amount);
    // Room is checked before haggling, so the player never agrees a price for something he cannot
    // carry.
    if (!pack_has_room_for(&copy)) {
        show_message("You cannot carry that many items.");
        return;
    }
    char name[object_name_size];
    if (home) {
        // The charges are shared while the entry still has its full count; the taken items leave
        // it only further down.
        share_charges_on_split(e, &copy, amount);
        int slot = add_to_pack(&copy);
        describe_object(name, &inventory[slot], true, name_mode_full);
        show_message_formatted("You have %s (%c).", name, slot_label(slot));
        handle_pending_updates();
        take_from_entry(entry, amount);
        redraw_after_change(entry);
        return;
    }

    describe_object_aware(name, &copy, true, name_mode_full);
    show_message_formatted("Buying %s (%c).", name, stock_index_label(entry));
    flush_message_line();
    int64_t price = 0;
    bool cancelled = haggle_buy_price(&copy, &price);
    // Haggling can end with the store closed to the player. Nothing is then recorded or sold, and
    // the visit loop sees the lock and ends the visit.
    if (store_locked(st)) return;
    // Haggling worked on the copy, so a settled price is carried back to the entry. This comes
    // before the cancel test, so the mark survives a refused deal.
    if (copy.ident & ident_price_settled) e->ident |= ident_price_settled;
    if (cancelled) return;
    // The check also makes the narrowing below harmless, as a price no greater than the player's
    // gold fits in 32 bits.
    if (price > player->gold_pieces) {
        show_message("You do not have enough gold.");
        return;
    }
    say_acceptance();
    forgive_insult();
    player->gold_pieces -= static_cast<int32_t>(price);
    draw_player_gold();
    mark_kind_aware(&copy);
    // Learning the kind may let piles in the pack merge or change places, so both are requested.
    player->notice_flags |= notice_combine | notice_reorder;
    // The mark concerns the shop's entry and must not travel into the pack with the goods.
    copy.ident &= static_cast<uint8_t>(~ident_price_settled);
    describe_object(name, &copy, true, name_mode_full);
    show_message_formatted("You bought %s (%c) for %lld gold.", name, stock_index_label(entry),
                           static_cast<long long>(price));
    copy.feeling = 0;
    copy.note = 0;
    share_charges_on_split(e, &copy, amount);
    int slot = add_to_pack(&copy);
    if (slot >= 0) {
        describe_object(name, &inventory[slot], true, name_mode_full);
        show_message_formatted("You have %s (%c).", name, slot_label(slot));
    }
    handle_pending_updates();
    take_from_entry(entry, amount);

    if (st.stock_count == 0) {
        // The index is kept so that this same store can be made current again after the upkeep
        // calls.
        int index = current_store_index;
        // Rolls 5 to 19 bring new stock, which is 15 chances in 20; the other 5 replace the
        // shopkeeper. The shelves are refilled in both cases.
        if (random_below(20) > 4) {
            show_message("The shopkeeper brings out some new stock.");
        } else {
            show_message("The shopkeeper retires.");
            replace_shopkeeper(index);
        }
        for (int i = 0; i < restock_turnovers; i++) turn_over_stock(index);
        make_store_current(index);
        store_top = 0;
        draw_store_screen();
        return;
    }
    redraw_after_change(entry);
}

// Moves an object from the pack, the body or the floor into the stock. At home nothing is priced
// or identified; a shop haggles first and learns what it bought only after paying.
void sell_to_store() {
    bool home = current_store_is_home();
    // Only a shop narrows the choice to goods it deals in; the home takes anything.
    if (!home) item_filter_hook = store_accepts_object;
    int index;
    if (!prompt_item(&index, home ? "Drop which item? " : "Sell which item? ",
                     home ? "You have nothing to drop." : "You have nothing that I want.",
                     item_prompt_pack | item_prompt_equipment | item_prompt_floor))
        return;
    object* obj = item_index_object(index);
    if (!obj) return;
    // The curse only holds what is worn. A cursed object in the pack or on the floor passes this
    // test.
    if (index >= slot_weapon && index <= slot_boots && (obj->ident & ident_cursed)) {
        show_message("Hmmm, it seems to be cursed.");
        return;
    }
    int amount = ask_quantity(nullptr, obj->number);
    if (amount <= 0) return;
    object copy = *obj;
    copy.number = static_cast<uint8_t>(amount);
    // The price must reflect only the charges being sold: 3 wands out of a pile of 5 with 10
    // charges carry 10 * 3 / 5 = 6. The test of the count keeps the division from meeting zero.
    if (has_charges(copy.tval) && obj->number)
        copy.pval = static_cast<int16_t>(int64_t{obj->pval} * amount / obj->number);
    if (!stock_has_room_for(&copy)) {
        show_message(home ? "Your home is full." : "I have not the room in my store to keep it.");
        return;
    }
    char name[object_name_size];
    if (home) {
        share_charges_on_split(obj, &copy, amount);
        describe_object(name, &copy, true, name_mode_full);
        show_message_formatted("You drop %s (%c).", name, item_index_label(index));
        // The items leave the player before the home receives its copy, and the updates this
        // causes are settled in between.
        remove_from_item(index, amount);
        handle_pending_updates();
        if (add_to_home(&copy) >= 0) draw_stock_page();
        return;
    }

    describe_object(name, &copy, true, name_mode_full);
    show_message_formatted("Selling %s (%c).", name, item_index_label(index));
    flush_message_line();
    int64_t price = 0;
    bool cancelled = haggle_sell_price(&copy, &price);
    // Either outcome leaves the object with the player and the gold unchanged.
    if (store_locked(*current_store) || cancelled) return;
    say_acceptance();
    forgive_insult();
    // The sum is made in 64 bits and held at the 32-bit maximum, so a rich player's gold cannot
    // wrap to a negative number.
    player->gold_pieces = static_cast<int32_t>(std::min<int64_t>(int64_t{player->gold_pieces} + price, INT32_MAX));
    draw_player_gold();
    // Priced before the object is identified, so this is what it seemed to be worth. Moving the
    // line below the two marks would make the guess equal the real value.
    int64_t guess = int64_t{price_object(&copy)} * copy.number;
    mark_kind_aware(obj);
    // The marks go on the player's own object, so whatever remains of a partly sold pile becomes
    // known as well.
    mark_object_known(obj);
    player->notice_flags |= notice_combine | notice_reorder;
    player->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra;
    // Copied anew because the earlier copy lacks the knowledge just gained; only the amount and
    // its share of charges are taken over from it.
    object sold = *obj;
    sold.number = copy.number;
    sold.pval = copy.pval;
    int64_t value = int64_t{price_object(&sold)} * sold.number;
    describe_object(name, &sold, true, name_mode_full);
    show_message_formatted("You sold %s (%c) for %lld gold.", name, item_index_label(index),
                           static_cast<long long>(price));
    // The three sums cover the whole amount. Three potions that seemed worth 20 each and prove
    // worth 100 give a guess of 60 and a value of 300.
    comment_on_sale(price, value, guess);
    share_charges_on_split(obj, &sold, amount);
    remove_from_item(index, amount);
    handle_pending_updates();
    // The stock may turn the object away with a negative answer; it has left the player all the
    // same, and the page stays as drawn.
    if (add_to_stock(&sold) >= 0) draw_stock_page();
}

// Maps one key to a store action, to a handler of the main game or to a refusal. Keys listed for
// the main handlers are the ones allowed indoors.
void run_store_command() {
    begin_command_repeat();
    int key = player->command_key & 0xFF;
    switch (key) {
    // This only raises the request; the rest of the loop's round still runs before the visit ends.
    case key_escape: store_leave_requested = true; break;
    case '\r':
    case '\n': break;
    case ' ':
        if (current_store->stock_count <= store_rows_per_page) {
            show_message("Entire inventory is shown.");
        } else {
            // There are two pages at most, so the key swaps between the first entry and the start
            // of the second page.
            store_top = store_top ? 0 : store_rows_per_page;
            draw_stock_page();
        }
        break;
    case 'g':
    case 'p': buy_from_store(); break;
    case 'd':
    case 's': sell_to_store(); break;
    case 'l': examine_stock_entry(); break;
    case 'i':
    case 'e':
    case 'w':
    case 't':
    case 'k':
    case 'I':
    case 'b':
    case '{':
    case '}':
    case key_control_e:
    case '?':
    case '/':
    case 'C':
    case ':':
    case 'V':
    case key_control_f:
    case key_control_o:
    case key_control_p:
    case '(':
    case ')':
    case '~': run_main_handler(key); break;
    // This key has no handler of its own here and shares the one for '~'.
    case '|': run_main_handler('~'); break;
    case '"': cmd_enter_pref_line(); break;
    case '@': cmd_interact_macros(0, nullptr); break;
    case '%': cmd_interact_visuals(0, nullptr); break;
    case '&': cmd_interact_colours(0, nullptr); break;
    case '!': term_call_user_hook(0); break;
    case '=':
    case key_control_r:
        run_main_handler(key);
        // These two handlers may draw over or wipe the screen, so the whole store is painted
        // again.
        draw_store_screen();
        break;
    default: show_message("That command does not work in stores."); break;
    }
}

// Holds the whole visit: it returns only when the player is back outside. Both refusals come
// before any state is touched, so they need no clean-up.
void enter_store() {
    int feature = cave_feature[layer_index(player->grid_row, player->grid_column)];
    if (!is_shop_entrance_feature(feature)) {
        show_message("You see no store here.");
        return;
    }
    // The entrance features are numbered in the order of the stores, so the distance from the
    // first one is the store's index.
    int index = feature - feat_shop_first;
    if (store_locked(stores[index])) {
        show_message("The doors are locked.");
        return;
    }
    clear_player_view();
    screen_cover_depth++;
    // A count or queued command from the map must not carry over into the first store command.
    player->command_argument = 0;
    player->command_repeats_left = 0;
    player->queued_command = 0;

    make_store_current(index);
    store_top = 0;
    // The last visit ended with this set, and the loop would not start if it stayed so.
    store_leave_requested = false;
    draw_store_screen();
    for (const char* key = store_buttons; *key; key++) {
        char label[2] = {*key, 0};
        add_key_button(label, static_cast<uint8_t>(*key));
    }
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;

    while (!store_leave_requested) {
        term_erase_cells(0, 1, 255);
        // Remembered from before the command, since a change of equipment inside the store can
        // alter it; the page is then drawn again.
        int charisma = player->stat_in_use[stat_chr];
        erase_rows_from(21);
        redraw_status_line();
        draw_store_command_help();
        read_player_command();
        run_store_command();
        make_store_current(index);  // a command may have kept up another store
        // Combining and reordering come before the overflow check, so a pack that can be made
        // smaller gets the chance before the player has to flee.
        process_notice_flags();
        handle_pending_updates();
        handle_pack_overflow();
        if (player->stat_in_use[stat_chr] != charisma) draw_stock_page();
        // A command can get the store closed to the player, and that ends the visit as surely as
        // escape does.
        if (store_locked(*current_store)) store_leave_requested = true;
    }
    leave_store();
}
