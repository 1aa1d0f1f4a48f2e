/*
 * Takes what lies under the player in a single walk of the grid's object chain: coins become gold,
 * quiver and inscribed objects go without asking, and the rest is described, listed or offered
 * according to the mode. The chain runs from cave_object_index through next_object, so a loop that
 * may remove an object reads its successor first. An object is put into the inventory before its
 * floor record is removed, since the message and the weight still read that record. A choice from
 * the menu starts the walk again on the changed pile.
 */
#include "game/pickup.h"

#include <cstdio>
#include <cstring>

#include "data/object_records.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int coin_kinds = 12;
constexpr int pile_list_limit = 23;
constexpr int quiver_stack_most = 99;
constexpr int throwing_units = 5;  // a throwing weapon fills the quiver as five missiles
// Pack stacks and quiver slots together must stay below this, so 23 is the most a quiver pickup
// may lead to.
constexpr int pack_slots_with_quiver = 24;

// The player can see what lies on his grid.
bool floor_seen() { return !player->timer_blindness && !player_grid_unlit(); }

// Zero is an empty grid. The layer is indexed without a bounds check, which is why pick_up_floor
// tests grid_on_level first.
int pile_head() { return cave_object_index[layer_index(player->grid_row, player->grid_column)]; }

// Takes every seen coin of the grid: "You have found N gold pieces worth of A, B and C.".
void take_gold() {
    player_record* p = player;
    int32_t total = 0;
    bool present[coin_kinds] = {};
    for (int i = pile_head(), next; i > 0 && i < object_max; i = next) {
        object* obj = &object_list[i];
        // Saved now because the coin may be removed below, and its link must not be read after
        // that.
        next = obj->next_object;
        // Unseen coins stay on the floor; an sval outside the table is passed over, as it would
        // index beyond present.
        if (!obj->marked || obj->tval != tval_gold || obj->sval >= coin_kinds) continue;
        present[obj->sval] = true;
        total += obj->pval;
        remove_object_index(i);
    }
    if (total <= 0) return;
    int kinds = 0;
    for (bool here : present) kinds += here;
    char text[400];
    int length = std::snprintf(text, sizeof text, "You have found %ld gold pieces worth of ", static_cast<long>(total));
    int named = 0;
    for (int sval = 0; sval < coin_kinds; sval++) {
        if (!present[sval]) continue;
        char name[80];
        kind_base_name(name, sizeof name, find_kind_index(tval_gold, sval), false);
        named++;
        // One kind ends "A.", two read "A and B.", three read "A, B, and C.": the last name gets
        // the full stop and the one before it the "and".
        const char* after = named == kinds ? "." : kinds > 2 ? ", " : " ";
        if (named == kinds - 1 && kinds > 1) after = kinds > 2 ? ", and " : " and ";
        length += std::snprintf(text + length, sizeof text - length, "%s%s", name, after);
        // snprintf returns the length it wanted to write, so after a cut the length is held at
        // 399. The next call then has one byte left for the terminator instead of a size that
        // wrapped below zero.
        if (length >= static_cast<int>(sizeof text)) length = sizeof text - 1;
    }
    show_message_formatted("%s", text);
    p->gold_pieces += total;
    p->redraw_flags |= redraw_gold;
    p->subwindow_flags |= window_character | window_character_extra;
}

// In full where the player can see it, else its short name.
void describe_floor_object(char* name, const object* obj) { describe_object(name, obj, true, floor_seen() ? 3 : 0); }

// The listed objects of the grid over the map, with the prompt line, until a key.
uint8_t show_floor_list(const char* prompt) {
    int list[pile_list_limit], count = 0;
    save_screen();
    collect_floor_items(list, &count, player->grid_row, player->grid_column, 0);
    list_floor_for_prompt(list, count, false);
    erase_and_draw_white_text(prompt, 0, 0);
    // The key is handed back, not acted on: pick_up_floor queues it as a command when describing
    // and reads it as the answer when confirming.
    uint8_t key = read_input_char();
    restore_screen();
    return key;
}

}  // namespace

bool has_pickup_inscription(const object* obj, bool pack) {
    const char* note = get_interned_text(obj->note);
    if (std::strstr(note, "=g")) return true;
    // The scan goes on one past each '@', so "@x1@f1" matches at its second one; an '@' that ends
    // the note compares the terminator and fails.
    for (const char* s = note; (s = std::strchr(s, '@')); s++)
        if (s[1] == 'f' || s[1] == 'v') return true;
    if (!pack) return false;
    // The quiver takes its slots from the end of the pack, so the scan stops short of them. The
    // second bound in the loop holds if quiver_slots_used were negative.
    int last = pack_slot_count - player->quiver_slots_used;
    for (int slot = 0; slot < last && slot < pack_slot_count; slot++) {
        const object* stack = &inventory[slot];
        if (stack->kind && objects_can_stack(stack, obj) && inscription_contains(stack->note, "=g")) return true;
    }
    return false;
}

// Every refusal comes before the first change, so on false the object still lies untouched and
// pick_up_floor can try the pack.
bool pick_up_into_quiver(object* obj, int index) {
    const bool missile = is_missile_tval(obj->tval);
    if (!missile && !(object_flags_of(obj).f1 & obj1_THROWING)) return false;
    const int load = count_quiver_load();
    const bool inscribed = has_pickup_inscription(obj, false);
    // An empty quiver is started by an inscription alone; once it holds something, matching
    // missiles join without one.
    if (!load && !inscribed) return false;
    const int units = obj->number * (missile ? 1 : throwing_units);
    // Rounds the load up to whole slots: 95 carried plus 10 missiles gives (105 + 98) / 99 = 2
    // slots, which is refused with a pack_count of 22 and accepted with 21.
    if ((load + units + quiver_stack_most - 1) / quiver_stack_most + player->pack_count >= pack_slots_with_quiver)
        return false;
    int slot = 0;
    // The first slot that serves ends the loop, and zero means none has yet. Empty slots serve
    // only an inscribed object.
    for (int s = quiver_first_slot; s < quiver_first_slot + quiver_slot_count && !slot; s++) {
        object* stack = &inventory[s];
        if (!stack->kind) {
            if (!inscribed) continue;
            copy_object(stack, obj);
            // The copy brought along the floor record's chain link and position, which mean
            // nothing in an inventory slot.
            stack->next_object = stack->held_monster = 0;
            stack->y = stack->x = stack->marked = 0;
            player->equipment_count++;
            slot = s;
        } else if (objects_can_stack(stack, obj)) {
            // Stacks join whole or not at all: 60 missiles do not join 45, since 105 is over 99,
            // and the object is left for the pack.
            if (stack->number + obj->number > quiver_stack_most) return false;
            merge_object_stacks(stack, obj);
            slot = s;
        }
    }
    if (!slot) return false;
    player_record* p = player;
    // Weighs the floor object's own number, as the merged stack would also count what was already
    // carried.
    p->carried_weight = static_cast<int16_t>(p->carried_weight + obj->number * obj->weight);
    char name[object_name_size];
    describe_floor_object(name, &inventory[slot]);
    show_message_formatted("You have %s (%c).", name, slot_label(slot));
    remove_object_index(index);
    update_quiver_slots();
    p->update_flags |= update_bonuses;
    p->notice_flags |= notice_combine;
    p->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra;
    return true;
}

void carry_floor_object(int index) {
    object* obj = &object_list[index];
    int slot = add_to_pack(obj);
    // Without a slot the object stays on the floor and no message is shown.
    if (slot < 0) return;
    player->notice_flags |= notice_squelch;
    char name[object_name_size];
    describe_object(name, &inventory[slot], true, 3);
    show_message_formatted("You have %s (%c).", name, slot_label(slot));
    if (artifact* a = artifact_record(obj->artifact); a && a->created < 2) {
        const uint32_t level = static_cast<uint32_t>(player->character_level);
        // Packs the turn into the low 24 bits and the character level into the top 8: turn 1000 at
        // level 30 gives 30 * 16777216 + 1000 = 503317480. A value of 2 or more is kept, so a
        // stamp is not overwritten by a later pickup.
        a->created = (static_cast<uint32_t>(game_turn) & 0xFFFFFF) | level << 24;
    }
    remove_object_index(index);
}

bool carry_chosen_floor_object(int index) {
    // The index was chosen earlier and may be stale, so it is tested before the record is read.
    if (!is_live_object_index(index)) return false;
    const object* obj = &object_list[index];
    // An object held by a monster is not on the floor, whatever its coordinates say.
    if (obj->held_monster || obj->y != player->grid_row || obj->x != player->grid_column) return false;
    if (!pack_has_room_for(obj)) return false;
    carry_floor_object(index);
    return true;
}

int pick_up_floor(int mode) {
    player_record* p = player;
    if (!grid_on_level(p->grid_row, p->grid_column) || !pile_head()) return 0;
    take_gold();

    int taken = 0, listed = 0, fitting = 0, last_listed = 0;
    // The head is read again because take_gold may have removed the object that was first.
    for (int i = pile_head(), next; i > 0 && i < object_max && listed < pile_list_limit; i = next) {
        object* obj = &object_list[i];
        next = obj->next_object;
        // Squelched objects neither disturb the player nor count towards the pile.
        if (object_is_hidden_by_squelch(obj)) continue;
        disturb_player(0);
        // The quiver is tried before the pack. With auto_pickup_allowed off, even inscribed
        // objects are only listed.
        if (p->auto_pickup_allowed && pick_up_into_quiver(obj, i)) {
            taken++;
        } else if (p->auto_pickup_allowed && pack_has_room_for(obj) && has_pickup_inscription(obj, true)) {
            carry_floor_object(i);
            taken++;
        } else {
            listed++;
            last_listed = i;
            if (pack_has_room_for(obj)) fitting++;
        }
    }
    if (!listed) return taken;

    const bool query = option_on(opt_query_floor);
    const bool seen = floor_seen();
    char name[object_name_size];
    if (mode == floor_describe) {
        if (query) {
            char prompt[80];
            std::snprintf(prompt, sizeof prompt, "You %s: ", seen ? "see" : "feel something on the floor");
            // The key that closes the list becomes the next command, so the player need not press
            // it twice.
            p->queued_command = show_floor_list(prompt);
        } else if (listed == 1) {
            flush_message_line();
            describe_floor_object(name, &object_list[last_listed]);
            show_message_formatted("You %s %s.", seen ? "see" : "feel", name);
        } else {
            flush_message_line();
            show_message_formatted("You %s a pile of %d items.", seen ? "see" : "feel", listed);
        }
        return taken;
    }
    if (!fitting) {
        if (listed == 1) {
            describe_floor_object(name, &object_list[last_listed]);
            show_message_formatted("You have no room for %s.", name);
        } else if (query) {
            show_floor_list("You have no room for the following objects: ");
        } else {
            show_message("You have no room for any of the items on the floor.");
        }
        return taken;
    }
    // The pick-up command and a continued pickup skip this question, having been asked for
    // already.
    if (mode != floor_pick_more && mode <= floor_pick_up && (query || !p->auto_pickup_allowed)) {
        uint8_t key = show_floor_list(listed == 1 ? "Press Return to pick up this object: "
                                                  : "Press Return to pick up any of the following objects: ");
        if (key != '\r' && key != '\n' && key != 'g') {
            // A direction key declines and is queued, so the player walks on; other keys just
            // decline.
            if (direction_from_key(key)) p->queued_command = key;
            return taken;
        }
    }
    // fitting is not zero here, so a single listed object is the one that fits. After a chosen
    // pickup even a last object goes through the menu, which lets the player stop.
    if (listed == 1 && mode != floor_pick_more) {
        carry_floor_object(last_listed);
        return taken + 1;
    }
    int chosen = 0;
    item_filter_hook = pack_has_room_for;
    bool got = prompt_item(&chosen, "Get which item?", "You see nothing there.", item_prompt_floor);
    // A floor object comes back as its negated index, so zero or a positive answer is not one.
    if (!got || chosen >= 0 || !is_live_object_index(-chosen)) return taken;
    carry_floor_object(-chosen);
    // Counts this object and those of the later rounds; the caller charges energy by the sum.
    return taken + 1 + pick_up_floor(floor_pick_more);
}
