/*
 * Translates between inventory slots, the labels a player types and the words shown for a slot,
 * and decides which objects a prompt accepts. Labels are turned back into slots only when the slot
 * holds something, so a caller gets either a usable slot or -1. Both wording functions go through
 * one lookup, which takes the character's strength and shield position into account. The filter's
 * three globals are shared state that commands set beforehand and every check reads afresh.
 */
#include "objects/inventory_slots.h"

#include "effects/computed_part.h"
#include "effects/stat_tables.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"

uint8_t item_filter_accept_all = 0;
uint8_t item_filter_tval = 0;
item_filter item_filter_hook = nullptr;

namespace {

bool occupied(int slot) { return inventory && slot >= 0 && slot < inventory_size && inventory[slot].kind; }

struct slot_words {
    const char* name;
    const char* phrase;
};

// Slots 24..35 by their offset from the weapon slot.
constexpr slot_words worn_words[] = {
    {"Wielding", "attacking monsters with"},
    {"Shooting", "shooting missiles with"},
    {"On left hand", "wearing on your left hand"},
    {"On right hand", "wearing on your right hand"},
    {"Around neck", "wearing around your neck"},
    {"Light source", "using to light the way"},
    {"On body", "wearing on your body"},
    {"About body", "wearing on your back"},
    {"On arm", "wearing on your arm"},
    {"On head", "wearing on your head"},
    {"On hands", "wearing on your hands"},
    {"On feet", "wearing on your feet"},
};
// The table is indexed by slot - slot_weapon, so a row added or dropped without a matching slot
// must stop the build.
static_assert(sizeof worn_words / sizeof worn_words[0] == slot_boots - slot_weapon + 1);

constexpr slot_words heavy_weapon_words{"Just lifting", "just lifting"};
constexpr slot_words heavy_bow_words{"Just holding", "just holding"};
constexpr slot_words shield_on_back_words{"On back", "carrying on your back"};
constexpr slot_words quiver_words{"At ready", "have at the ready"};
constexpr slot_words pack_words{"In pack", "carrying in your pack"};

const slot_words& words_for(int slot) {
    if (slot >= quiver_first_slot && slot < inventory_size) return quiver_words;
    if (slot < slot_weapon || slot > slot_boots) return pack_words;
    // Only the weapon and bow slots can be too heavy, so anything but the weapon here is the bow.
    if (slot_is_too_heavy(slot)) return slot == slot_weapon ? heavy_weapon_words : heavy_bow_words;
    if (slot == slot_shield && player->shield_on_back) return shield_on_back_words;
    return worn_words[slot - slot_weapon];
}

}  // namespace

char slot_label(int slot) {
    if (slot < 0 || slot >= inventory_size) return '?';
    if (slot < slot_weapon) return static_cast<char>('a' + slot);
    if (slot < quiver_first_slot) return static_cast<char>('a' + slot - slot_weapon);
    return static_cast<char>('0' + slot - quiver_first_slot);
}

int label_to_pack_slot(int label) {
    if (label < 'a' || label > 'x') return -1;
    int slot = label - 'a';
    return occupied(slot) ? slot : -1;
}

int label_to_equip_slot(int label) {
    int slot = -1;
    if (label >= '0' && label <= '9') slot = quiver_first_slot + label - '0';
    else if (label >= 'a' && label <= 'z') slot = slot_weapon + label - 'a';
    // Letters past the last slot end here: n gives 24 + 13 = 37, the first quiver slot, while x
    // gives 47 and is refused. A label of any other kind arrives as -1.
    if (slot < slot_weapon || slot >= inventory_size) return -1;
    return occupied(slot) ? slot : -1;
}

int equipment_slot_for(const object* obj) {
    switch (obj->tval) {
        case tval_shot: case tval_arrow: case tval_bolt: return quiver_first_slot;
        case tval_bow: return slot_bow;
        case tval_digging: case tval_hafted: case tval_polearm: case tval_sword: return slot_weapon;
        case tval_boots: return slot_boots;
        case tval_gloves: return slot_gloves;
        case tval_helm: case tval_crown: return slot_helm;
        case tval_shield: return slot_shield;
        case tval_cloak: return slot_cloak;
        case tval_soft_armour: case tval_hard_armour: case tval_dragon_armour: return slot_body_armour;
        case tval_light: return slot_light;
        case tval_amulet: return slot_amulet;
        // With both fingers taken the answer is the left one, so the returned slot may be
        // occupied. The same holds for the other classes, whose slot is fixed.
        case tval_ring: return occupied(slot_right_ring) ? slot_left_ring : slot_right_ring;
        default: return -1;
    }
}

bool slot_is_too_heavy(int slot) {
    if ((slot != slot_weapon && slot != slot_bow) || !occupied(slot)) return false;
    // Weights are in tenths of a pound and the division drops the remainder: against a limit of
    // 15, a weight of 159 still passes and 160 is too heavy.
    return weapon_limit_by_str[stat_row(stat_str)] < inventory[slot].weight / 10;
}

const char* slot_name(int slot) { return words_for(slot).name; }

const char* slot_use_phrase(int slot) { return words_for(slot).phrase; }

bool passes_item_filter(const object* obj) {
    if (item_filter_accept_all) return true;
    // Empty slots and gold are refused before the hook runs, so under a normal filter a hook sees
    // neither. The class and the hook must both agree when both are set.
    if (!obj->kind || obj->tval == tval_gold) return false;
    if (item_filter_tval && obj->tval != item_filter_tval) return false;
    return !item_filter_hook || item_filter_hook(obj);
}
