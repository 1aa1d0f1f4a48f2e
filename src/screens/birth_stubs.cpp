#include "screens/birth_stubs.h"

#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_record.h"

recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
int recorded_stub_call_count = 0;

namespace {

void record_call(char routine, int store) {
    if (recorded_stub_call_count < recorded_stub_call_limit)
        recorded_stub_calls[recorded_stub_call_count] = {routine, static_cast<int8_t>(store)};
    recorded_stub_call_count++;
}

// The first empty slot of first..end - 1, or -1.
int first_free_slot(int first, int end) {
    for (int slot = first; slot < end; slot++)
        if (!inventory[slot].kind) return slot;
    return -1;
}

}  // namespace

void generate_random_artifacts() { record_call('a', -1); }
void reset_store(int store) { record_call('r', store); }
void turn_over_stock(int store) { record_call('t', store); }

[[gnu::weak]] uint8_t reuse_dead_character = 0;

int equipment_slot_for(const object* obj) {
    switch (obj->tval) {
        case tval_shot:
        case tval_arrow:
        case tval_bolt:
            return first_free_slot(quiver_first_slot, quiver_first_slot + quiver_slot_count);
        case tval_bow:
            return slot_bow;
        case tval_digging:
        case tval_hafted:
        case tval_polearm:
        case tval_sword:
            return slot_weapon;
        case tval_ring:
            return inventory[slot_right_ring].kind ? slot_left_ring : slot_right_ring;
        case tval_amulet:
            return slot_amulet;
        case tval_light:
            return slot_light;
        case tval_soft_armour:
        case tval_hard_armour:
        case tval_dragon_armour:
            return slot_body_armour;
        case tval_cloak:
            return slot_cloak;
        case tval_shield:
            return slot_shield;
        case tval_helm:
        case tval_crown:
            return slot_helm;
        case tval_gloves:
            return slot_gloves;
        case tval_boots:
            return slot_boots;
        default:
            return -1;
    }
}

int add_to_pack(const object* obj) {
    int slot = first_free_slot(0, pack_slot_count);
    if (slot < 0) return -1;
    inventory[slot] = *obj;
    player->carried_weight = static_cast<int16_t>(player->carried_weight + obj->weight * obj->number);
    player->pack_count++;
    return slot;
}

void adjust_pack_count(int slot, int delta) {
    object& obj = inventory[slot];
    int number = obj.number + delta;
    if (number < 0) number = 0;
    if (number > 255) number = 255;
    player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.weight * (number - obj.number));
    obj.number = static_cast<uint8_t>(number);
}

int tidy_pack_slot(int slot) {
    if (inventory[slot].number) return inventory[slot].number;
    for (int s = slot; s + 1 < pack_slot_count; s++) inventory[s] = inventory[s + 1];
    inventory[pack_slot_count - 1] = object{};
    player->pack_count--;
    return 0;
}
