#include "screens/birth_stubs.h"

#include "interface/player_record.h"
#include "objects/object_record.h"

recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
int recorded_stub_call_count = 0;

namespace {

void record_call(char routine, int store) {
    if (recorded_stub_call_count < recorded_stub_call_limit)
        recorded_stub_calls[recorded_stub_call_count] = {routine, static_cast<int8_t>(store)};
    recorded_stub_call_count++;
}

}  // namespace

void generate_random_artifacts() { record_call('a', -1); }
void reset_store(int store) { record_call('r', store); }
void turn_over_stock(int store) { record_call('t', store); }

int add_to_pack(const object* obj) {
    int slot = 0;
    while (slot < pack_slot_count && inventory[slot].kind) slot++;
    if (slot == pack_slot_count) return -1;
    inventory[slot] = *obj;
    player->carried_weight = static_cast<int16_t>(player->carried_weight + obj->weight * obj->number);
    player->pack_count++;
    return slot;
}
