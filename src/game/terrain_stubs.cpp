#include "game/terrain_stubs.h"

#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/command_table.h"
#include "interface/player_record.h"

terrain_stub_call terrain_stub_calls[terrain_stub_call_limit];
int terrain_stub_call_count = 0;

namespace {

void record_call(char routine, int value) {
    if (terrain_stub_call_count < terrain_stub_call_limit)
        terrain_stub_calls[terrain_stub_call_count] = {routine, static_cast<int16_t>(value)};
    terrain_stub_call_count++;
}

void not_available() {
    cmd_not_available();
    player->energy_spent = 0;
}

}  // namespace

[[gnu::weak]] bool poison_player(int amount) { return set_timed_poisoned(player->timer_poison + amount); }

[[gnu::weak]] bool roll_saving_throw(int difficulty) {
    return random_below(difficulty) < player->saving_throw;
}

bool drain_player_stat(int stat) {
    record_call('d', stat);
    return false;
}

void disenchant_worn_item() { record_call('e', 0); }

void steal_from_monster(int, int) { not_available(); }
void set_monster_trap(int, int) { not_available(); }
void modify_monster_trap(int, int) { not_available(); }
