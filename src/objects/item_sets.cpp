/*
 * Gives worn artifacts extra flags and pval while their set is complete, and takes them back
 * later. The bonus is written straight into the artifact record and the worn object, so
 * granted_flags remembers which bits were new and set_bonus_active marks who has it. That mark
 * makes repeated grants and revokes harmless. Neither of them checks completeness: callers ask
 * set_is_complete first, as reapply_worn_sets does.
 */
#include "objects/item_sets.h"

#include <algorithm>
#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "interface/message_line.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"

namespace {

// The flag bits each artifact gained from its set, so that the revoke takes back only those.
std::vector<object_flag_words> granted_flags;

const set_item* set_record(int set) {
    // Set 0 means that an artifact belongs to no set, so valid numbers start at 1.
    return limits && set_item_table && set > 0 && set < limits->set_item_count ? &set_item_table[set] : nullptr;
}

// Keeps the loop over the elements inside their fixed array, whatever count the record holds.
int element_count(const set_item& s) { return std::min<int>(s.item_count, set_element_slots); }

// The artifact worn in the slot when it belongs to the set.
artifact* worn_member(int slot, int set) {
    if (!inventory || !inventory[slot].kind) return nullptr;
    artifact* a = artifact_record(inventory[slot].artifact);
    return a && a->set_index == set ? a : nullptr;
}

object_flag_words& granted_to(int a) {
    // Grows on demand. Growing can move the entries, so a returned reference holds only until the
    // next call.
    if (granted_flags.size() <= static_cast<size_t>(a)) granted_flags.resize(static_cast<size_t>(a) + 1);
    return granted_flags[static_cast<size_t>(a)];
}

}  // namespace

bool set_is_complete(int set) {
    const set_item* s = set_record(set);
    if (!s) return false;
    int worn = 0;
    for (int slot = slot_weapon; slot <= slot_boots; slot++)
        if (worn_member(slot, set)) worn++;
    // The first test keeps a set without items from counting as complete with nothing worn.
    return s->item_count > 0 && worn >= s->item_count;
}

void grant_set_bonus(int set) {
    const set_item* s = set_record(set);
    if (!s) return;
    bool granted = false;
    for (int slot = slot_weapon; slot <= slot_boots; slot++) {
        artifact* a = worn_member(slot, set);
        if (!a || a->set_bonus_active) continue;
        int index = inventory[slot].artifact;
        object_flag_words added{};
        for (int e = 0; e < element_count(*s); e++) {
            const set_element& element = s->elements[e];
            if (element.artifact != index) continue;
            // Has to come before the flags are merged: with own bits 0110 and element bits 0011
            // only 0001 is recorded, so the revoke leaves the shared bit alone.
            added.f1 |= element.flags1 & ~a->flags1;
            added.f2 |= element.flags2 & ~a->flags2;
            added.f3 |= element.flags3 & ~a->flags3;
            a->flags1 |= element.flags1;
            a->flags2 |= element.flags2;
            a->flags3 |= element.flags3;
            inventory[slot].pval = static_cast<int16_t>(inventory[slot].pval + element.value);
            a->set_bonus_active = 1;
            granted = true;
        }
        if (a->set_bonus_active) granted_to(index) = added;
    }
    if (granted) show_message("Item set completed!");
}

// Reaches only artifacts still in their slots, so it has to be called before a piece of the set is
// taken off.
void revoke_set_bonus(int set) {
    const set_item* s = set_record(set);
    if (!s) return;
    bool revoked = false;
    for (int slot = slot_weapon; slot <= slot_boots; slot++) {
        artifact* a = worn_member(slot, set);
        if (!a || !a->set_bonus_active) continue;
        int index = inventory[slot].artifact;
        object_flag_words& added = granted_to(index);
        a->flags1 &= ~added.f1;
        a->flags2 &= ~added.f2;
        a->flags3 &= ~added.f3;
        added = {};
        // Goes back to the artifact's own pval instead of subtracting the element's value.
        inventory[slot].pval = a->pval;
        a->set_bonus_active = 0;
        revoked = true;
    }
    if (revoked) show_message("Item set no longer completed.");
}

void reapply_worn_sets() {
    for (int slot = slot_weapon; slot <= slot_boots; slot++) {
        const artifact* a = inventory && inventory[slot].kind ? artifact_record(inventory[slot].artifact) : nullptr;
        // A set is met once for each worn piece, but the first grant marks them all and the later
        // calls change nothing.
        if (a && a->set_index && set_is_complete(a->set_index)) grant_set_bonus(a->set_index);
    }
}
