/*
 * Keeps the inventory array closed up and in order while the carried weight and slot counters
 * follow. Arrivals go through add_to_pack, which merges into a stack or opens a gap at the
 * object's place; departures go through adjust_pack_count and then tidy_pack_slot, which closes
 * the gap. Weight moves with the count change alone, so a slot has to reach 0 through
 * adjust_pack_count before it is tidied away. Merging and sorting that can wait are flagged in
 * notice_flags and done later by merge_pack_stacks and sort_pack.
 */
#include "objects/pack.h"

#include <algorithm>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/inventory_slots.h"
#include "objects/item_sets.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/object_record.h"

namespace {

constexpr int pack_end = pack_slot_count;  // slots 0..22; 23 is the overflow slot
// The most the uint8_t number field holds, so a clamped count survives the cast back.
constexpr int count_limit = 255;

bool is_slot(int slot) { return inventory && slot >= 0 && slot < inventory_size; }
bool occupied(int slot) { return is_slot(slot) && inventory[slot].kind != 0; }

object* floor_object(int index) { return object_list && is_live_object_index(index) ? &object_list[index] : nullptr; }

bool kind_is_aware(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    return kind && kind->aware;
}

void add_weight(int number, int weight) {
    // number may be negative: taking off 3 items of weight 50 passes -3 and lowers the total by
    // 150.
    player->carried_weight = static_cast<int16_t>(player->carried_weight + number * weight);
}

// Slot i leaves the pack: the slots after it close up and the overflow slot is cleared.
void close_pack_gap(int i) {
    // The overflow slot moves down with the rest and leaves a duplicate behind in slot 23, hence
    // the clear. For i = 23 nothing moves.
    std::copy(inventory + i + 1, inventory + overflow_slot + 1, inventory + i);
    clear_object(&inventory[overflow_slot]);
}

// Slots from..to-1 move one place on; the object at to is overwritten.
void open_pack_gap(int from, int to) {
    // Copied from the back because the ranges overlap; a forward copy would repeat the object at
    // from in the later slots. That object also stays at from until the caller writes over it.
    std::copy_backward(inventory + from, inventory + to, inventory + to + 1);
}

// A stack of slots 0..22 the object joins, or -1.
int joinable_pack_slot(const object* obj, int end) {
    // The caller picks the bound: add_to_pack searches slots 0..22, pack_has_room_for just those
    // the quiver leaves.
    for (int i = 0; i < end; i++)
        if (occupied(i) && objects_can_stack(&inventory[i], obj)) return i;
    return -1;
}

// The charge line of a known staff or wand; the two forms by the count.
void report_charges(const object* obj, const char* plural, const char* single) {
    if (obj->tval != tval_staff && obj->tval != tval_wand) return;
    // The charges of an unidentified object must not leak to the player.
    if (!object_is_known(obj)) return;
    show_message_formatted(obj->pval == 1 ? single : plural, obj->pval);
}

const char* take_off_verb(int slot) {
    if (slot == slot_weapon) return "You were wielding";
    if (slot == slot_bow || slot == slot_light) return "You were holding";
    if (slot >= quiver_first_slot) return "You removed";
    return "You were wearing";
}

// The object leaves its slot: a set it completes loses the set bonus first.
void revoke_completed_set(const object* obj) {
    // Callers run this before they take the object out of its slot. A set_index of 0 means no set.
    const artifact* a = artifact_record(obj->artifact);
    if (a && a->set_index && set_is_complete(a->set_index)) revoke_set_bonus(a->set_index);
}

// Drops amount items of the slot at the player's feet, with the messages; nothing comes off
// first.
void drop_from_slot(int slot, int amount) {
    // obj is the live slot, so the order counts: charges are shared while it still has its old
    // number, then the number falls, and the slot is cleared last.
    object* obj = &inventory[slot];
    object copy{};
    copy_object(&copy, obj);
    copy.number = static_cast<uint8_t>(amount);
    share_charges_on_split(obj, &copy, amount);
    char name[object_name_size];
    describe_object(name, &copy, true, name_mode_full);
    show_message_formatted("You drop %s (%c).", name, slot_label(slot));
    drop_object_near(&copy, player_drop, player->grid_row, player->grid_column);
    adjust_pack_count(slot, -amount);
    // Reported before the tidy, while a slot at 0 still has its record to name; afterwards it
    // would be empty or hold the next object.
    report_pack_item(slot);
    tidy_pack_slot(slot);
}

}  // namespace

int realm_book_tval() { return player_magic_record ? player_magic_record->book_tval : 0; }

bool goes_before_in_pack(const object* a, const object* b, bool realm_books_first) {
    // With 0, for a class without a realm or a caller that does not ask, the book rule is skipped.
    int book = realm_books_first ? realm_book_tval() : 0;
    if (book) {
        if (a->tval == book && b->tval != book) return true;
        if (b->tval == book && a->tval != book) return false;
    }
    if (b->tval < a->tval) return true;
    // An unaware object never goes ahead within its class, so unaware kinds keep the order they
    // arrived in.
    if (b->tval != a->tval || !kind_is_aware(a)) return false;
    if (!kind_is_aware(b)) return true;
    if (a->sval != b->sval) return a->sval < b->sval;
    if (!object_is_known(a)) return false;
    // The dearer one leads: 250 goes before 100. Equal prices give false both ways, which keeps a
    // sort from swapping them back and forth.
    return !object_is_known(b) || price_object(b) < price_object(a);
}

int add_to_pack(const object* obj) {
    if (!inventory || !obj || !obj->kind) return -1;
    // Joining comes first because it needs no free slot and so works even with a full pack.
    int join = joinable_pack_slot(obj, pack_end);
    if (join >= 0) {
        merge_object_stacks(&inventory[join], obj);
        add_weight(obj->number, obj->weight);
        player->update_flags |= update_bonuses;
        player->subwindow_flags |= window_pack;
        return join;
    }
    // A count of 23 still passes: slots 0..22 are full then and the object lands in the overflow
    // slot.
    if (player->pack_count > pack_slot_count) return -1;

    int slot = 0;
    while (slot <= overflow_slot && occupied(slot)) slot++;
    if (slot > overflow_slot) return -1;
    // With slots 0..4 taken and an object that goes before the one in slot 2, slots 2..4 move to
    // 3..5 and it lands in 2. In the overflow slot it is not sorted in.
    if (slot < overflow_slot) {
        int place = 0;
        while (place < slot && !goes_before_in_pack(obj, &inventory[place], true)) place++;
        open_pack_gap(place, slot);
        slot = place;
    }
    copy_object(&inventory[slot], obj);
    object& placed = inventory[slot];
    // The pile link, carrier, grid and map mark describe where the object came from and mean
    // nothing in the pack.
    placed.next_object = 0;
    placed.held_monster = 0;
    placed.y = 0;
    placed.x = 0;
    placed.marked = 0;
    add_weight(placed.number, placed.weight);
    player->pack_count++;
    player->update_flags |= update_bonuses;
    player->notice_flags |= notice_combine | notice_reorder;
    player->subwindow_flags |= window_pack;
    return slot;
}

bool pack_has_room_for(const object* obj) {
    if (!inventory || !obj) return false;
    // The quiver's load takes pack slots away: with 2 used, 21 of the 23 are left.
    int end = pack_slot_count - player->quiver_slots_used;
    if (player->pack_count < end) return true;
    return joinable_pack_slot(obj, std::max(end, 0)) >= 0;
}

void adjust_pack_count(int slot, int delta) {
    if (!occupied(slot)) return;
    object& obj = inventory[slot];
    // The clamp settles the real change: -5 on a stack of 3 gives number 0 and a change of -3, so
    // the weight of 3 items comes off.
    int number = std::clamp(obj.number + delta, 0, count_limit);
    int change = number - obj.number;
    if (!change) return;
    obj.number = static_cast<uint8_t>(number);
    add_weight(change, obj.weight);
    player->update_flags |= update_bonuses | update_mana;
    player->notice_flags |= notice_combine;
    player->subwindow_flags |= window_pack | window_equipment;
}

int tidy_pack_slot(int slot) {
    if (!occupied(slot)) return 0;
    object& obj = inventory[slot];
    if (obj.number) return obj.number;
    // Pack slots close up, but worn and quiver slots have fixed positions, so there the record is
    // just cleared and a different counter falls.
    if (slot <= overflow_slot) {
        player->pack_count--;
        // From here obj refers to whatever moved into the slot, so its fields no longer describe
        // the removed object.
        close_pack_gap(slot);
        player->subwindow_flags |= window_pack;
    } else {
        player->equipment_count--;
        clear_object(&obj);
        player->update_flags |= update_bonuses | update_light_radius | update_mana;
        player->subwindow_flags |= window_equipment | window_character | window_character_extra;
    }
    return 0;
}

void report_pack_item(int slot) {
    if (!occupied(slot)) return;
    const object* obj = &inventory[slot];
    char name[object_name_size];
    if (obj->artifact && !obj->number && object_is_known(obj)) {
        describe_object(name, obj, false, name_mode_full);
        show_message_formatted("You no longer have the %s (%c).", name, slot_label(slot));
    } else {
        describe_object(name, obj, true, name_mode_full);
        show_message_formatted("You have %s (%c).", name, slot_label(slot));
    }
}

void report_pack_charges(int slot) {
    if (occupied(slot))
        report_charges(&inventory[slot], "You have %d charges remaining.", "You have %d charge remaining.");
}

int adjust_floor_count(int index, int delta) {
    object* obj = floor_object(index);
    if (!obj) return 0;
    obj->number = static_cast<uint8_t>(std::clamp(obj->number + delta, 0, count_limit));
    return obj->number;
}

void tidy_floor_item(int index) {
    const object* obj = floor_object(index);
    if (obj && !obj->number) remove_object_index(index);
}

void report_floor_item(int index) {
    const object* obj = floor_object(index);
    if (!obj) return;
    char name[object_name_size];
    describe_object(name, obj, true, name_mode_full);
    show_message_formatted("You see %s.", name);
}

void report_floor_charges(int index) {
    if (const object* obj = floor_object(index))
        report_charges(obj, "There are %d charges remaining.", "There is %d charge remaining.");
}

int unequip_item(int slot, int amount) {
    if (amount <= 0 || slot < slot_weapon || !occupied(slot)) return -1;
    object* obj = &inventory[slot];
    // The cap is what lets 255 stand for the whole stack.
    uint8_t number = static_cast<uint8_t>(std::min<int>(amount, obj->number));
    object copy{};
    copy_object(&copy, obj);
    // The trial copy has its final number, so the stacking test sees the object as it will arrive.
    copy.number = number;
    // Only once the pack is sure to take it does the object leave its slot.
    if (joinable_pack_slot(&copy, pack_end) < 0 && player->pack_count > pack_slot_count) return -1;
    revoke_completed_set(obj);
    // Copied again so the copy matches the slot as it is after the set bonus was revoked.
    copy_object(&copy, obj);
    copy.number = number;
    char name[object_name_size];
    describe_object(name, &copy, true, name_mode_full);
    const char* verb = take_off_verb(slot);
    const char* suffix = slot >= quiver_first_slot ? " from your quiver" : "";
    adjust_pack_count(slot, -amount);
    tidy_pack_slot(slot);
    int pack_slot = add_to_pack(&copy);
    show_message_formatted("%s %s (%c)%s.", verb, name, slot_label(pack_slot), suffix);
    return pack_slot;
}

void drop_pack_item(int slot, int amount) {
    if (amount <= 0 || !occupied(slot)) return;
    // Capped before unequip_item, because the items may join a larger pack stack and no more than
    // these may be dropped from it.
    amount = std::min<int>(amount, inventory[slot].number);
    if (amount <= 0) return;
    if (slot > overflow_slot) {
        int pack_slot = unequip_item(slot, amount);
        if (pack_slot >= 0) {
            slot = pack_slot;
        } else {
            // No room in the pack: the items go straight from the slot they are worn in.
            revoke_completed_set(&inventory[slot]);
        }
    }
    drop_from_slot(slot, amount);
}

int merge_stacks_in_range(int first, int end) {
    if (!inventory) return 0;
    int merged = 0;
    // Runs from the back, so closing the gap at i shifts just slots already dealt with. The slot
    // counters are left to the caller.
    for (int i = end - 1; i > first; i--) {
        if (!occupied(i)) continue;
        for (int j = first; j < i; j++) {
            if (!occupied(j) || !objects_can_stack(&inventory[j], &inventory[i])) continue;
            merge_object_stacks(&inventory[j], &inventory[i]);
            std::copy(inventory + i + 1, inventory + end, inventory + i);
            clear_object(&inventory[end - 1]);
            merged++;
            break;
        }
    }
    return merged;
}

void merge_pack_stacks() {
    // The range takes in the overflow slot, so an object there can still join a stack. The weight
    // is unchanged, as no item comes or goes.
    int merged = merge_stacks_in_range(0, overflow_slot + 1);
    if (!merged) return;
    player->pack_count = static_cast<int16_t>(player->pack_count - merged);
    player->subwindow_flags |= window_pack;
    show_message("You combine some items in your pack.");
}

void sort_pack() {
    if (!inventory) return;
    bool moved = false;
    // An insertion sort: slots before i are in order already, and the object at i goes before the
    // first one it precedes. The overflow slot is left out.
    for (int i = 0; i < pack_end; i++) {
        if (!occupied(i)) continue;
        int place = 0;
        while (place < i && occupied(place) && !goes_before_in_pack(&inventory[i], &inventory[place], true)) place++;
        if (place >= i) continue;
        // Held aside because opening the gap overwrites slot i.
        object lifted = inventory[i];
        open_pack_gap(place, i);
        inventory[place] = lifted;
        player->subwindow_flags |= window_pack;
        moved = true;
    }
    if (moved) show_message("You reorder some items in your pack.");
}
