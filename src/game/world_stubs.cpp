#include "game/world_stubs.h"

#include "game/spine_stubs.h"

recorded_store_call recorded_store_calls[recorded_store_call_limit];
int recorded_store_call_count = 0;

namespace {

void record_call(char routine, int store) {
    if (recorded_store_call_count < recorded_store_call_limit)
        recorded_store_calls[recorded_store_call_count] = {routine, static_cast<int8_t>(store)};
    recorded_store_call_count++;
}

}  // namespace

void hurt_player_fire(int damage, const char* cause) { hurt_player(damage, cause); }

void turn_over_stock(int store) { record_call('t', store); }
void replace_shopkeeper(int store) { record_call('s', store); }

int summon_near_grid(int, int, bool, int, int, int) { return 0; }
bool project_at_grid(int, int, int, int, int, int, bool) { return false; }
