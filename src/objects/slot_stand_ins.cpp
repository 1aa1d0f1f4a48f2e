/*
 * Maps inventory indexes to the letters and digits a prompt shows and back again, and tests
 * objects against the shared item filter. Pack slots and slots from slot_weapon on each start
 * again at 'a', so a letter alone is ambiguous and the caller picks the pack or the equipment
 * lookup.
 */
#include "objects/slot_stand_ins.h"

#include "foundation/term.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "screens/options.h"

uint8_t item_filter_tval = 0;
item_filter item_filter_hook = nullptr;

namespace {

bool occupied(int slot) { return inventory && slot >= 0 && slot < inventory_size && inventory[slot].kind; }

}  // namespace

char slot_label(int slot) {
    if (slot < 0 || slot >= inventory_size) return '?';
    if (slot < slot_weapon) return static_cast<char>('a' + slot);
    if (slot < quiver_first_slot) return static_cast<char>('a' + slot - slot_weapon);
    return static_cast<char>('0' + slot - quiver_first_slot);
}

int label_to_pack_slot(int label) {
    if (label < 'a' || label > 'x') return -1;
    return occupied(label - 'a') ? label - 'a' : -1;
}

int label_to_equip_slot(int label) {
    // Any other character leaves -1, which the range check below turns away.
    int slot = -1;
    if (label >= '0' && label <= '9') slot = quiver_first_slot + label - '0';
    else if (label >= 'a' && label <= 'z') slot = slot_weapon + label - 'a';
    if (slot < slot_weapon || slot >= inventory_size) return -1;
    return occupied(slot) ? slot : -1;
}

bool passes_item_filter(const object* obj) {
    // This flag overrides even the tests for empty slots and gold. Otherwise a zero tval or a null
    // hook simply sets no limit.
    if (item_filter_accept_all) return true;
    if (!obj->kind || obj->tval == tval_gold) return false;
    if (item_filter_tval && obj->tval != item_filter_tval) return false;
    return !item_filter_hook || item_filter_hook(obj);
}

void toggle_pack_equipment_windows() {
    for (int i = 0; i < term_window_count && i < term_table_size; i++) {
        if (!term_table[i]) continue;
        uint32_t& flags = options->window_flags[i];
        if (flags & window_pack) {
            flags = (flags & ~window_pack) | window_equipment;
            player->subwindow_flags |= window_equipment;
        } else if (flags & window_equipment) {
            flags = (flags & ~window_equipment) | window_pack;
            player->subwindow_flags |= window_pack;
        }
    }
}

bool set_is_complete(int) { return false; }

void revoke_set_bonus(int) {}
