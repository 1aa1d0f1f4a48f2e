#include "game/world_stubs.h"

#include <initializer_list>

#include "game/spine_stubs.h"

recorded_world_call recorded_world_calls[recorded_world_call_limit];
int recorded_world_call_count = 0;

namespace {

void record_call(char routine, std::initializer_list<int> values) {
    if (recorded_world_call_count < recorded_world_call_limit) {
        recorded_world_call& call = recorded_world_calls[recorded_world_call_count];
        call = {routine, {}};
        int i = 0;
        for (int v : values) call.values[i++] = static_cast<int16_t>(v);
    }
    recorded_world_call_count++;
}

}  // namespace

void hurt_player_fire(int damage, const char* cause) { hurt_player(damage, cause); }

int summon_near_grid(int row, int column, bool, int level, int kind, int count) {
    record_call('m', {row, column, level, kind, count});
    return 0;
}

bool project_at_grid(int, int effect, int row, int column, int damage, int radius, bool) {
    record_call('p', {effect, row, column, damage, radius});
    return false;
}
