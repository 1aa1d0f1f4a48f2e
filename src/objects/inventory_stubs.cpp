/*
 * Changes the counts of carried and floor objects and gathers what lies on a grid. Changing a
 * count and removing an emptied stack are separate steps: the adjust functions may leave a count
 * of zero, and the matching tidy function then frees the slot or floor object. Pack changes also
 * keep the carried weight in step and raise the flags for later recalculation and redrawing.
 */
#include "objects/inventory_stubs.h"

#include <algorithm>

#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "objects/squelch.h"
#include "world/level_layers.h"

bool collect_floor_items(int* list, int* count, int y, int x, int mode) {
    *count = 0;
    if (!cave_object_index || !object_list || !grid_on_level(y, x)) return false;
    int steps = 0;
    // The step count bounds the walk at object_max links, so it ends even if the chain loops back
    // on itself.
    for (int i = cave_object_index[layer_index(y, x)]; is_live_object_index(i) && steps < object_max;
         i = object_list[i].next_object, steps++) {
        const object* obj = &object_list[i];
        if (object_is_hidden_by_squelch(obj)) continue;
        if ((mode & floor_mode_filter) && !passes_item_filter(obj)) continue;
        if ((mode & floor_mode_seen) && !obj->marked) continue;
        list[(*count)++] = i;
        if ((mode & floor_mode_first) || *count >= floor_list_limit) break;
    }
    return *count != 0;
}

void adjust_pack_count(int slot, int delta) {
    object& obj = inventory[slot];
    int number = std::clamp(obj.number + delta, 0, 255);
    // The change is taken after clamping, so the carried weight follows what really left: removing
    // 8 from a stack of 5 subtracts the weight of 5.
    int change = number - obj.number;
    if (!change) return;
    obj.number = static_cast<uint8_t>(number);
    player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.weight * change);
    player->update_flags |= update_bonuses | update_mana;
    player->notice_flags |= notice_combine;
    player->subwindow_flags |= window_pack | window_equipment;
}

int tidy_pack_slot(int slot) {
    object& obj = inventory[slot];
    if (!obj.kind || obj.number) return obj.number;
    if (slot <= overflow_slot) {
        player->pack_count--;
        // Later pack objects move down one, so slot numbers held by a caller go stale: after slot
        // 3 is removed, the former slot 4 is slot 3. The copy leaves the last slot doubled, hence
        // the clearing that follows. Equipment stays put, because there the slot itself has a
        // meaning.
        std::copy(inventory + slot + 1, inventory + overflow_slot + 1, inventory + slot);
        clear_object(&inventory[overflow_slot]);
        player->subwindow_flags |= window_pack;
    } else {
        player->equipment_count--;
        clear_object(&obj);
        player->update_flags |= update_bonuses | update_light_radius | update_mana;
        player->subwindow_flags |= window_equipment | window_character | window_character_extra;
    }
    return 0;
}

int adjust_floor_count(int index, int delta) {
    if (!is_live_object_index(index)) return 0;
    object& obj = object_list[index];
    obj.number = static_cast<uint8_t>(std::clamp(obj.number + delta, 0, 255));
    return obj.number;
}

void tidy_floor_item(int index) {
    if (is_live_object_index(index) && !object_list[index].number) remove_object_index(index);
}

void drop_pack_item(int slot, int amount) {
    object& obj = inventory[slot];
    amount = std::min<int>(amount, obj.number);
    if (amount <= 0) return;
    int y = player->grid_row, x = player->grid_column;
    int index = cave_object_index && grid_on_level(y, x) ? claim_object_slot() : 0;
    if (index) {
        object& copy = object_list[index];
        // The copy must be made before the pack is adjusted and tidied, since tidying can put
        // another object in this slot. The position, count and chain link are then replaced, and
        // the copy becomes the head of the grid's chain.
        copy = obj;
        copy.number = static_cast<uint8_t>(amount);
        copy.y = static_cast<uint8_t>(y);
        copy.x = static_cast<uint8_t>(x);
        copy.held_monster = 0;
        int16_t& head = cave_object_index[layer_index(y, x)];
        copy.next_object = head;
        head = static_cast<int16_t>(index);
    }
    adjust_pack_count(slot, -amount);
    tidy_pack_slot(slot);
}

int count_quiver_load() {
    if (!inventory) return 0;
    int load = 0;
    for (int slot = quiver_first_slot; slot < inventory_size; slot++) {
        const object& obj = inventory[slot];
        if (!obj.kind) continue;
        bool thrown = !is_missile_tval(obj.tval) && (object_flags_of(&obj).f1 & obj1_THROWING);
        // A throwing weapon takes the room of five missiles: 40 arrows and 3 such weapons make a
        // load of 55.
        load += obj.number * (thrown ? 5 : 1);
    }
    return load;
}
