/*
 * Carries out the player's commands on carried and floor objects. A command picks an object
 * through choose_object, refuses what the rules forbid, then changes the item records and queues
 * the follow-up work as notice, update and window flags on the player record. Item indexes share
 * one convention: negative names a floor object, 0 to overflow_slot the pack, and slot_weapon
 * upward what is worn or in the quiver. Wielding, destroying and refuelling remove their source
 * through take_from_source, which hides the difference between pack and floor.
 */
#include "game/item_commands.h"

#include <algorithm>
#include <cstring>

#include "effects/bonuses.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "objects/inventory_lists.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/item_sets.h"
#include "objects/object_core.h"
#include "objects/object_feelings.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "objects/squelch.h"
#include "game/game_state.h"
#include "screens/object_info.h"

namespace {

constexpr int sval_torch = 0, sval_lantern = 1;
constexpr int quiver_stack_size = 99;
constexpr int throwing_load = 5;
constexpr int take_off_energy = 50;
constexpr int inscription_length = 80;
constexpr int everywhere = item_prompt_equipment | item_prompt_pack | item_prompt_floor;

void refuse_while_shapechanged(const char* refusal) {
    show_message(refusal);
    show_message("Use the ']' command to return to your normal form.");
}

bool shapechanged() { return is_changed_shape(player->shape_index); }

// The object chosen beforehand, else asked for through the filter; its item index.
bool choose_object(int* index, const char* prompt, const char* nothing, int mode, item_filter filter) {
    // The filter lives in a global hook, so it is cleared straight after the prompt; left set, it
    // would restrict the next unrelated item prompt. The squelched entry stands for no single
    // object, so it is accepted without a lookup, and a caller offering it must test for it before
    // calling item_index_object.
    item_filter_hook = filter;
    bool chosen = take_command_item(index, prompt, nothing, mode);
    item_filter_hook = nullptr;
    return chosen && (*index == item_index_squelched || item_index_object(*index));
}

// Takes amount items out of the pack slot or floor object the index names.
void take_from_source(int index, int amount, bool report) {
    // The sign picks the list: 3 is pack slot 3, -3 is floor object 3. The count drops first so
    // that the report shows what remains, and tidying comes last because the report still needs
    // the record. Callers should not use their pointer to the source afterwards.
    if (index >= 0) {
        adjust_pack_count(index, -amount);
        if (report) report_pack_item(index);
        tidy_pack_slot(index);
    } else {
        adjust_floor_count(-index, -amount);
        if (report) report_floor_item(-index);
        tidy_floor_item(-index);
    }
}

void mark_pack_windows() { player->subwindow_flags |= window_pack | window_equipment; }

// Packs the moment of finding into one number: the low 24 bits hold the turn, the high 8 the
// character level. Level 30 on turn 1000 gives 30 * 16777216 + 1000 = 503317480. A value of 2 or
// more is already a stamp and is kept, so wielding the artifact again does not overwrite the first
// one.
void store_found_stamp(const object* obj) {
    artifact* a = artifact_record(obj->artifact);
    if (!a || a->created >= 2) return;
    const uint32_t level = static_cast<uint32_t>(player->character_level);
    a->created = (static_cast<uint32_t>(game_turn) & 0xFFFFFF) | level << 24;
}

const char* wield_phrase(int slot) {
    switch (slot) {
        case slot_weapon: return "You are wielding";
        case slot_bow: return "You are shooting with";
        case slot_light: return "Your light source is";
        default: return slot >= quiver_first_slot ? "You have readied" : "You are wearing";
    }
}

bool is_ring(const object* obj) { return obj->tval == tval_ring; }

// The equipment slot the object goes to, asking which ring to replace or whether a throwing
// weapon goes to the belt; -1 when the player backs out.
int choose_wield_slot(const object* obj) {
    // Only two occupied ring slots raise the question; otherwise the suggested slot stands. The
    // prompt offers all equipment that passes the ring filter, and an answer that is neither ring
    // slot counts as backing out.
    int slot = equipment_slot_for(obj);
    if (obj->tval == tval_ring && inventory[slot_left_ring].kind && inventory[slot_right_ring].kind) {
        int chosen = 0;
        item_filter_hook = is_ring;
        bool ok = prompt_item(&chosen, "Replace which ring? ", "Oops.", item_prompt_equipment);
        item_filter_hook = nullptr;
        if (!ok || (chosen != slot_left_ring && chosen != slot_right_ring)) return -1;
        return chosen;
    }
    // Answering no falls through to the ordinary slot. Answering yes returns quiver_first_slot
    // merely as a sign that the quiver is meant; wield_object replaces it with the real slot from
    // quiver_slot_for.
    if (obj->tval >= tval_digging && obj->tval <= tval_sword && (object_flags_of(obj).f1 & obj1_THROWING)) {
        bool belt = ask_yes_no("Equip in throwing belt?");
        request_input_discard();
        if (belt) return quiver_first_slot;
    }
    return slot;
}

// The quiver slot that takes quantity items of the object, or 0 with the refusal shown.
int quiver_slot_for(const object* obj, int index, int quantity) {
    // The quiver takes up pack slots, one for every 99 units of load or part of it, and a throwing
    // weapon counts as 5 units. With a load of 95, adding 2 throwing weapons makes 105, and (105 +
    // 98) / 99 = 2 slots on top of the pack's own count.
    bool throwing = !is_missile_tval(obj->tval) && (object_flags_of(obj).f1 & obj1_THROWING);
    int load = count_quiver_load() + quantity * (throwing ? throwing_load : 1);
    int slots = (load + quiver_stack_size - 1) / quiver_stack_size + player->pack_count;
    // Moving a whole pack stack frees the slot it came from, so that slot is not counted against
    // the limit. A floor object or part of a stack frees nothing.
    if (index >= 0 && quantity == obj->number) slots--;
    if (slots > pack_slot_count) {
        show_message("Your quiver needs more backpack space.");
        return 0;
    }
    // Reached only once the space test has passed, so a refusal for lack of pack space leaves the
    // quiver's arrangement alone.
    int slot = arrange_quiver(quantity, obj);
    if (!slot) show_message("Your quiver is full.");
    return slot;
}

// Moves an object from the pack or floor into its slot. Everything that can refuse comes before
// take_from_source; from there on the move is carried through. The order matters: copy the source,
// remove it, clear or merge the target slot, write the copy, then fix the totals and flags.
void wield_object(int index) {
    player_record* p = player;
    const object* source = item_index_object(index);
    int slot = choose_wield_slot(source);
    if (slot < 0) return;
    const object* worn = &inventory[slot];
    // Only an equipment slot is blocked by a curse on what it holds. A quiver target is not
    // tested, since its final slot has not been chosen yet.
    if (slot < quiver_first_slot && worn->kind && (worn->ident & ident_cursed)) {
        char name[object_name_size];
        describe_object(name, worn, false, name_mode_plain);
        show_message_formatted("The %s you are %s appears to be cursed.", name, slot_use_phrase(slot));
        return;
    }
    p->energy_spent = 100;
    object copy{};
    // The copy is taken while the source is intact, because removing items may change or empty
    // that record before the target is written.
    copy_object(&copy, source);
    int quantity = 1;
    if (slot >= quiver_first_slot) {
        quantity = ask_quantity(nullptr, source->number);
        if (quantity <= 0) return;
        slot = quiver_slot_for(source, index, quantity);
        if (!slot) return;
        p->notice_flags |= notice_combine;
    }
    take_from_source(index, quantity, false);

    object* target = &inventory[slot];
    if (target->kind) {
        if (slot < quiver_first_slot) {
            // A full pack cannot take the old object: it falls at the player's feet.
            if (unequip_item(slot, 255) < 0) drop_pack_item(slot, 255);
        } else {
            // A stack already in the quiver slot is taken out of the totals and then counted again
            // as part of the merged stack. With 20 missiles there and 15 added, the weight of 20
            // is subtracted here and the weight of 35 added below, while the equipment count goes
            // down and up by one.
            p->equipment_count--;
            p->carried_weight = static_cast<int16_t>(p->carried_weight - target->number * target->weight);
            quantity += target->number;
        }
    }
    copy_object(target, &copy);
    // The cap protects the narrowing cast: without it a count of 256 would be stored as 0.
    target->number = static_cast<uint8_t>(std::min(quantity, 255));
    p->carried_weight = static_cast<int16_t>(p->carried_weight + quantity * target->weight);
    p->equipment_count++;
    if (slot >= quiver_first_slot) update_quiver_slots();

    // The shield's position is worked out anew only when the weapon or shield slot has just
    // changed and both are filled; any other wield leaves the flag as it was.
    if ((slot == slot_weapon || slot == slot_shield) && inventory[slot_weapon].kind && inventory[slot_shield].kind)
        p->shield_on_back = shield_goes_on_back() ? 1 : 0;

    char name[object_name_size];
    describe_object(name, target, true, name_mode_full);
    show_message_formatted("%s %s (%c).", wield_phrase(slot), name, slot_label(slot));

    // Set completion is tested after the object is in its slot, so that the piece just put on can
    // count towards it.
    if (const artifact* a = artifact_record(target->artifact)) {
        if (a->set_index && set_is_complete(a->set_index)) grant_set_bonus(a->set_index);
        store_found_stamp(target);
    }
    // A curse is discovered by wearing the object. The feeling is recorded as sensed, and the
    // squelch check is queued because what is known about the object has changed.
    if (target->ident & ident_cursed) {
        show_message("Oops! It feels deathly cold!");
        target->feeling = feeling_cursed;
        target->ident |= ident_sensed;
        p->notice_flags |= notice_squelch;
    }
    p->update_flags |= update_bonuses | update_light_radius | update_mana;
    p->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra;
}

// The listing over the map with the burden line; the key read becomes the next command.
void show_listing(bool equipment) {
    player_record* p = player;
    p->item_prompt_mode = equipment ? 1 : 2;
    save_screen();
    if (equipment) list_equipment_for_prompt();
    else list_pack_for_prompt();
    // The weight is in tenths of a pound, so 1234 prints as 123.4. Dividing it by a hundredth of
    // the carrying limit gives the percentage directly: 1500 against a limit of 3000 is 1500 / 30
    // = 50. The limit is held at 1 or more to avoid dividing by zero, and the percentage is taken
    // before the metric conversion changes the weight.
    int weight = p->carried_weight;
    int limit = std::max(compute_carrying_limit() / 100, 1);
    int percent = weight / limit;
    const char* unit = "lb";
    if (option_on(opt_use_metric)) {
        weight = convert_pounds_to_kilograms(weight);
        unit = "kg";
    }
    char line[96];
    format_to_buffer(line, sizeof line, "(%s) burden %d.%d %s (%d%% of capacity). Command: ",
                     equipment ? "Equipment" : "Inventory", weight / 10, weight % 10, unit, percent);
    erase_and_draw_white_text(line, 0, 0);
    uint8_t key = read_input_char();
    restore_screen();
    // Escape must also clear the queued command, or an older key could run in its place.
    if (key == key_escape) {
        p->queued_command = 0;
        return;
    }
    p->queued_command = key;
    p->item_list_shown = 1;
}

// A kind can be squelched only once the player is aware of it. Kinds flagged INSTA_ART and tvals
// from tval_shot to 38 are excluded.
bool may_be_squelched_by_kind(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    return kind && kind->aware && (obj->tval < tval_shot || obj->tval > 38) && !(kind->flags3 & obj3_INSTA_ART);
}

void squelch_kind_of(const object* obj) {
    object_kind* kind = kind_record(obj->kind);
    // The name comes from a scratch object with a count of 2, to suit a message about all of the
    // kind. The object in hand is not altered.
    object pair{};
    init_object_from_kind(&pair, obj->kind);
    pair.number = 2;
    char name[object_name_size];
    describe_object(name, &pair, false, name_mode_plain);
    name[0] = char_to_upper(name[0]);
    kind->squelch = 1;
    show_message_formatted("All %s will always be squelched.", name);
    player->update_flags |= update_clear_view | update_recompute_view;
}

// The verify question; false when the player keeps the object.
bool confirm_destroy(const object* obj, const char* name) {
    // Two cases skip the question: verification switched off, and worthless objects when junk
    // needs no verifying. Otherwise 0 keeps the object, while 's' answers 2, which squelches the
    // whole kind and still returns true, so the destruction goes ahead as well.
    if (!option_on(opt_verify_destroy)) return true;
    if (!option_on(opt_verify_destroy_junk) && price_object(obj) < 1) return true;
    char question[object_name_size + 32];
    format_to_buffer(question, sizeof question, "Really destroy %s? ", name);
    if (!may_be_squelched_by_kind(obj)) return ask_yes_no(question);
    int answer = ask_yes_no_other(question, 's');
    if (answer == 2) squelch_kind_of(obj);
    return answer != 0;
}

void refuse_artifact_destruction(object* obj, const char* name) {
    show_message_formatted("You cannot destroy %s.", name);
    // The refusal itself gives away that the object is special, so an object not yet known gets a
    // matching feeling: terrible when cursed or broken, special otherwise.
    if (!object_is_known(obj)) {
        obj->feeling = (obj->ident & (ident_cursed | ident_broken)) ? feeling_terrible : feeling_special;
        obj->ident |= ident_sensed;
        player->notice_flags |= notice_combine;
        mark_pack_windows();
    }
}

// Shared by inscribing and un-inscribing, so that both queue the same combine and squelch passes
// after a note changes.
void mark_inscription_changed() {
    player->notice_flags |= notice_combine | notice_squelch;
    mark_pack_windows();
}

// Negative fuel counts as none and fuel above the cap counts as the cap, so a refill always starts
// from a value in range.
int clamped_fuel(const object* light, int cap) { return std::clamp<int>(light->pval, 0, cap); }

// The fuel from the pack or the floor; choosing it takes the time.
bool choose_fuel(int* index, const char* prompt, const char* nothing, item_filter filter) {
    if (!choose_object(index, prompt, nothing, item_prompt_pack | item_prompt_floor, filter)) return false;
    // Worn items are turned away, so the light being filled cannot serve as its own source;
    // negative floor indexes pass. The energy is charged only after this test.
    if (*index > overflow_slot) return false;
    player->energy_spent = take_off_energy;
    return true;
}

}  // namespace

bool is_wearable(const object* obj) { return equipment_slot_for(obj) >= slot_weapon; }

// A lantern qualifies only while it holds fuel, whereas a flask qualifies whatever its pval.
bool is_lamp_fuel(const object* obj) {
    return obj->tval == tval_flask || (obj->tval == tval_light && obj->sval == sval_lantern && obj->pval > 0);
}

bool is_spare_torch(const object* obj) { return obj->tval == tval_light && obj->sval == sval_torch; }

void cmd_show_inventory() { show_listing(false); }
void cmd_show_equipment() { show_listing(true); }

void cmd_wear_wield() {
    if (shapechanged()) {
        refuse_while_shapechanged("You cannot wield equipment while shapechanged.");
        return;
    }
    int index = 0;
    if (!choose_object(&index, "Wear/Wield which item? ", "You have nothing you can wear or wield.",
                       item_prompt_pack | item_prompt_floor, is_wearable))
        return;
    // Floor objects and pack slots go on; an index above overflow_slot is already worn and is
    // ignored.
    if (index < 0 || index <= overflow_slot) wield_object(index);
}

void cmd_take_off() {
    if (shapechanged()) {
        refuse_while_shapechanged("You cannot take off equipment while shapechanged.");
        return;
    }
    int slot = 0;
    if (!choose_object(&slot, "Take off which item? ", "You are not wearing anything to take off.",
                       item_prompt_equipment, nullptr))
        return;
    // Pack and floor indexes lie below slot_weapon, so only worn or quivered items pass.
    if (slot < slot_weapon) return;
    const object* obj = &inventory[slot];
    if (obj->ident & ident_cursed) {
        show_message("Hmmm, it seems to be cursed.");
        return;
    }
    player->energy_spent = take_off_energy;
    // The object's kind of slot is read here, before unequip_item can change the record obj points
    // to.
    if (equipment_slot_for(obj) == slot_weapon) player->shield_on_back = 0;
    // With no room in the pack the object comes off onto the floor.
    if (unequip_item(slot, 255) < 0) drop_pack_item(slot, 255);
}

void cmd_drop() {
    int mode = shapechanged() ? item_prompt_pack : item_prompt_pack | item_prompt_equipment;
    int slot = 0;
    if (!choose_object(&slot, "Drop which item? ", "You have nothing to drop.", mode, nullptr)) return;
    // While shapechanged the prompt leaves out the equipment, and this test repeats the rule for
    // an index that arrives some other way. Floor objects cannot be dropped again.
    if (slot < 0 || (slot > overflow_slot && shapechanged())) return;
    const object* obj = &inventory[slot];
    int quantity = ask_quantity(nullptr, obj->number);
    if (quantity <= 0) return;
    // A curse holds only what is worn; a cursed object in the pack can be dropped. The energy is
    // charged below, after the last refusal.
    if (slot > overflow_slot && (obj->ident & ident_cursed)) {
        show_message("Hmmm, it seems to be cursed.");
        return;
    }
    if (slot == slot_weapon) player->shield_on_back = 0;
    player->energy_spent = take_off_energy;
    drop_pack_item(slot, quantity);
}

void cmd_destroy_item() {
    int index = 0;
    if (!choose_object(&index, "Destroy which item? ", "You have nothing to destroy.",
                       item_prompt_pack | item_prompt_floor | item_prompt_squelched, nullptr))
        return;
    // Tested before item_index_object is called, since this index names the squelched objects as a
    // group rather than one record.
    if (index == item_index_squelched) {
        destroy_squelched_objects();
        return;
    }
    if (index > overflow_slot) return;
    object* obj = item_index_object(index);
    int quantity = ask_quantity(nullptr, obj->number);
    if (quantity <= 0) return;
    // The name is made from a copy carrying the chosen count, so destroying 5 out of 20 asks about
    // 5 while the real stack stays untouched until the player confirms.
    object shown{};
    copy_object(&shown, obj);
    shown.number = static_cast<uint8_t>(quantity);
    char name[object_name_size];
    describe_object(name, &shown, true, name_mode_full);
    if (!confirm_destroy(obj, name)) return;
    if (obj->artifact) {
        refuse_artifact_destruction(obj, name);
        return;
    }
    show_message_formatted("You destroy %s.", name);
    // Charges are split while obj still has its full count; after take_from_source the share could
    // no longer be worked out.
    deduct_split_charges(obj, quantity);
    take_from_source(index, quantity, true);
}

void cmd_examine() {
    int index = 0;
    if (!choose_object(&index, "Examine which item? ", "You have nothing to examine.", everywhere, nullptr)) return;
    show_object_info(item_index_object(index), 0);
}

void cmd_inscribe() {
    int index = 0;
    if (!choose_object(&index, "Inscribe which item? ", "You have nothing to inscribe.", everywhere, nullptr)) return;
    object* obj = item_index_object(index);
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_full);
    show_message_formatted("Inscribing %s.", name);
    char text[inscription_length + 1];
    // The prompt starts from the present inscription, so the player can edit it instead of typing
    // it again. The buffer holds 80 characters and the terminator.
    format_to_buffer(text, sizeof text, "%s", get_interned_text(obj->note));
    if (!ask_text("Inscription: ", text, sizeof text)) return;
    uint16_t note = intern_text(text);
    // Note 0 means no inscription, so a 0 is a failure only when text was entered; the old note is
    // then kept. Clearing the text and confirming is a valid way to remove the inscription.
    if (!note && text[0]) {
        show_message("There is no room for another inscription.");
        return;
    }
    obj->note = note;
    mark_inscription_changed();
}

void cmd_uninscribe() {
    int index = 0;
    if (!choose_object(&index, "Un-inscribe which item? ", "You have nothing to un-inscribe.", everywhere, nullptr))
        return;
    object* obj = item_index_object(index);
    if (!obj->note) {
        show_message("That item had no inscription to remove.");
        return;
    }
    show_message("Inscription removed.");
    obj->note = 0;
    mark_inscription_changed();
}

// Expects a lantern in the light slot, which cmd_refuel checks first. The fuel is summed as int
// and capped before it is narrowed: 9000 in the lamp plus 7000 from the source makes 16000, which
// becomes 15000, and the extra 1000 is lost.
void fill_lamp_from_flask() {
    int index = 0;
    if (!choose_fuel(&index, "Refill with which flask? ", "You have no flasks of oil.", is_lamp_fuel)) return;
    player_record* p = player;
    object* lamp = &inventory[slot_light];
    object* source = item_index_object(index);
    int fuel = clamped_fuel(lamp, lantern_fuel_cap) + std::max<int>(source->pval, 0);
    show_message("You fuel your lamp.");
    if (fuel >= lantern_fuel_cap) {
        fuel = lantern_fuel_cap;
        show_message("Your lamp is full.");
    }
    lamp->pval = static_cast<int16_t>(fuel);
    // A lantern used as the source is drained and kept, and its changed fuel calls for the pack to
    // be combined and reordered. A flask is used up, one from the stack.
    if (source->tval == tval_light) {
        source->pval = 0;
        p->notice_flags |= notice_combine | notice_reorder;
        p->subwindow_flags |= window_pack;
    } else {
        take_from_source(index, 1, true);
    }
    p->update_flags |= update_light_radius;
}

// Expects a torch in the light slot. Both fuels are clamped and 5 is added for combining: 2000 and
// 1500 give 3505, while 3000 and 1995 give exactly 5000, which already counts as fully fueled. One
// spare torch is used up, even when part of its fuel is lost to the cap.
void merge_torches_into_light() {
    int index = 0;
    if (!choose_fuel(&index, "Refuel with which torch? ", "You have no extra torches.", is_spare_torch)) return;
    player_record* p = player;
    object* torch = &inventory[slot_light];
    const object* spare = item_index_object(index);
    int fuel = clamped_fuel(torch, torch_fuel_cap) + std::clamp<int>(spare->pval, 0, torch_fuel_cap) + 5;
    show_message("You combine the torches.");
    if (fuel < torch_fuel_cap) {
        show_message("Your torch glows more brightly.");
    } else {
        fuel = torch_fuel_cap;
        show_message("Your torch is fully fueled.");
    }
    torch->pval = static_cast<int16_t>(fuel);
    take_from_source(index, 1, true);
    p->update_flags |= update_light_radius;
}

// Chooses the refill by the sub-kind of the wielded light; a light that is neither lantern nor
// torch is refused before any fuel is asked for.
void cmd_refuel() {
    const object* light = &inventory[slot_light];
    if (!light->kind || light->tval != tval_light) {
        show_message("You are not wielding a light.");
        return;
    }
    if (light->sval == sval_lantern) fill_lamp_from_flask();
    else if (light->sval == sval_torch) merge_torches_into_light();
    else show_message("Your light cannot be refilled.");
}

void cmd_toggle_windows() { toggle_pack_equipment_windows(); }
