/*
 * Merges, orders and measures the quiver's slots. arrange_quiver drives the work: it checks that
 * an incoming stack fits, merges, puts a copy of the object into a free slot as a placeholder,
 * lets quiver_order settle the positions one by one, then clears the placeholder and returns where
 * it ended up. Tagged objects are swapped to the position of their digit and fixed there, and the
 * others are sorted around them. Putting the items into the returned slot is left to the caller.
 */
#include "objects/quiver.h"

#include <algorithm>

#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"

namespace {

constexpr int quiver_end = quiver_first_slot + quiver_slot_count;
constexpr int throwing_weapon_load = 5;

bool occupied(int slot) { return inventory[slot].kind != 0; }

// Merges every stack into the first earlier one that takes it; whether any merged.
bool merge_quiver_stacks() {
    int merged = merge_stacks_in_range(quiver_first_slot, quiver_end);
    if (!merged) return false;
    // Quiver slots count as equipment, and each merge empties one.
    player->equipment_count = static_cast<int16_t>(player->equipment_count - merged);
    player->subwindow_flags |= window_equipment;
    return true;
}

// Some slot can take the incoming stack: a free one, one it joins, or one freed by a merge.
bool quiver_can_take(const object* incoming) {
    // Asked before anything changes, so a refusal leaves the quiver as it was. A pair that can
    // merge counts as room because arrange_quiver merges before it looks for a slot.
    for (int i = quiver_first_slot; i < quiver_end; i++) {
        if (!occupied(i) || objects_can_stack(&inventory[i], incoming)) return true;
        for (int j = quiver_first_slot; j < i; j++)
            if (objects_can_stack(&inventory[j], &inventory[i])) return true;
    }
    return false;
}

// The stack the incoming object joins, else the last free slot; 0 for none.
int find_quiver_target(const object* incoming, bool* free_slot) {
    // 0 can stand for none, as quiver slots start at 37.
    int target = 0;
    for (int i = quiver_first_slot; i < quiver_end; i++) {
        if (occupied(i) && objects_can_stack(&inventory[i], incoming)) {
            *free_slot = false;
            return i;
        }
        // Any free slot would do: place_untagged later moves the placeholder forward to its place.
        if (!occupied(i)) target = i;
    }
    *free_slot = target != 0;
    return target;
}

// The state of one ordering pass. Positions are 0..9, slot 37 onwards; a fixed one holds its
// tagged object and is not moved again.
struct quiver_order {
    bool fixed[quiver_slot_count] = {};
    int target = 0;  // follows its object through every move
    bool moved = false;

    void swap_positions(int p, int n) {
        std::swap(inventory[quiver_first_slot + p], inventory[quiver_first_slot + n]);
        if (target == quiver_first_slot + p) target = quiver_first_slot + n;
        else if (target == quiver_first_slot + n) target = quiver_first_slot + p;
        moved = true;
    }

    // The object at position p moves to l (l < p, both unfixed); the objects at the unfixed
    // positions from l up to p step one unfixed position on.
    void rotate_into(int l, int p) {
        object lifted = inventory[quiver_first_slot + p];
        // Noted before the loop, because another object moved into p would look like the target
        // too.
        bool lifted_is_target = target == quiver_first_slot + p;
        int to = p;
        // With l = 1, p = 4 and position 2 fixed: 3 goes to 4, 1 goes to 3, the lifted object
        // lands at 1 and 2 stays.
        for (int from = p - 1; from >= l; from--) {
            if (fixed[from]) continue;
            inventory[quiver_first_slot + to] = inventory[quiver_first_slot + from];
            if (target == quiver_first_slot + from) target = quiver_first_slot + to;
            to = from;
        }
        inventory[quiver_first_slot + l] = lifted;
        if (lifted_is_target) target = quiver_first_slot + l;
        moved = true;
        player->subwindow_flags |= window_pack | window_equipment;
    }

    // An untagged object (or one whose position is taken) goes before the first unfixed
    // position whose object it precedes, or into an earlier free one.
    void place_untagged(int p) {
        const object* obj = &inventory[quiver_first_slot + p];
        for (int q = 0; q < p; q++) {
            if (fixed[q]) continue;
            const object* other = &inventory[quiver_first_slot + q];
            if (!other->kind || goes_before_in_pack(obj, other, false)) {
                rotate_into(q, p);
                return;
            }
        }
    }

    void order_position(int p) {
        if (fixed[p]) return;
        // An "@5" object at position 0 swaps with position 5, and whatever came back to 0 is
        // judged next. Each swap fixes one more position, so the loop ends.
        for (;;) {
            int slot = quiver_first_slot + p;
            if (!occupied(slot)) return;
            int n = quiver_tag_digit(slot);
            if (n == p) {
                fixed[p] = true;
                return;
            }
            if (n < 0 || fixed[n]) {
                place_untagged(p);
                return;
            }
            swap_positions(p, n);
            fixed[n] = true;
            // Both objects claimed digit n. The one moved there keeps it; the one pushed out loses
            // its inscription and is placed as untagged.
            if (quiver_tag_digit(slot) == n) inventory[slot].note = 0;
        }
    }
};

}  // namespace

int count_quiver_load() {
    if (!inventory) return 0;
    int load = 0;
    for (int i = quiver_first_slot; i < quiver_end; i++) {
        const object* obj = &inventory[i];
        if (!obj->kind) continue;
        // 40 arrows and 3 throwing weapons make a load of 40 + 15 = 55.
        bool throwing = !is_missile_tval(obj->tval) && (object_flags_of(obj).f1 & obj1_THROWING);
        load += obj->number * (throwing ? throwing_weapon_load : 1);
    }
    return load;
}

// Adding 98 rounds the division up: a load of 99 takes one slot, 100 takes two and 0 none.
void update_quiver_slots() { player->quiver_slots_used = static_cast<int16_t>((count_quiver_load() + 98) / 99); }

int arrange_quiver(int amount, const object* obj) {
    if (!inventory) return 0;
    object incoming{};
    bool incoming_wanted = amount > 0 && obj && obj->kind;
    if (incoming_wanted) {
        copy_object(&incoming, obj);
        incoming.number = static_cast<uint8_t>(std::min(amount, 255));
        if (!quiver_can_take(&incoming)) return 0;
    }
    bool merged = merge_quiver_stacks();

    quiver_order order;
    bool placeholder = false;
    if (incoming_wanted) {
        order.target = find_quiver_target(&incoming, &placeholder);
        if (!order.target) {
            update_quiver_slots();
            return 0;
        }
        if (placeholder) {
            // The placeholder is a real record for the time of the ordering, so it is sorted like
            // the others and target follows it.
            incoming.number = static_cast<uint8_t>(std::min(amount, stack_limit));
            inventory[order.target] = incoming;
        }
    }
    for (int p = 0; p < quiver_slot_count; p++) order.order_position(p);
    // target has moved along with the placeholder, so this frees the very slot that is returned.
    if (placeholder) clear_object(&inventory[order.target]);

    update_quiver_slots();
    if (!incoming_wanted && (merged || order.moved)) show_message("You reorganize your quiver.");
    return order.target;
}

int quiver_tag_digit(int slot) {
    if (!inventory || slot < 0 || slot >= inventory_size || !inventory[slot].kind || !inventory[slot].note) return -1;
    const char* text = get_interned_text(inventory[slot].note);
    for (const char* at = text; *at; at++) {
        if (*at != '@') continue;
        if (at[1] >= '0' && at[1] <= '9') return at[1] - '0';
        // One character may stand between the "@" and the digit. at[1] is tested first so that
        // at[2] is not read past the end of the text.
        if (at[1] && at[2] >= '0' && at[2] <= '9') return at[2] - '0';
    }
    return -1;
}
