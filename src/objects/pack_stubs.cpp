#include "objects/pack_stubs.h"

#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/level_layers.h"

void drop_object_near(const object* obj, int, int row, int column) {
    if (!obj || !obj->kind || !cave_object_index || !grid_on_level(row, column)) return;
    int16_t index = claim_object_slot();
    if (!index) return;
    object& copy = object_list[index];
    copy_object(&copy, obj);
    copy.y = static_cast<uint8_t>(row);
    copy.x = static_cast<uint8_t>(column);
    copy.held_monster = 0;
    int16_t& head = cave_object_index[layer_index(row, column)];
    copy.next_object = head;
    head = index;
}

void print_spell_list(int, int, int, int) {}
