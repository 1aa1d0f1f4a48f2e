#include "monsters/monster_turn.h"

#include <algorithm>

#include "game/energy.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recovery.h"

// The passes live apart from the action, so that the game tests can link recording passes
// in their place and still have the rest of the monsters.
namespace {

constexpr int act_energy = 100;

}  // namespace

void run_monster_turns(uint8_t minimum_energy) {
    if (!monster_list) return;
    const bool tick = game_turn % 10 == 0;
    const bool regenerate = game_turn % 100 == 0;
    for (int slot = monster_list_end - 1; slot >= 1; slot--) {
        if (player->leaving_level_flag) break;
        monster& m = monster_list[slot];
        if (!m.race || !race_record(m.race) || m.moved_this_turn || m.energy < minimum_energy) continue;
        m.moved_this_turn = 1;
        if (tick) tick_monster_states(slot, regenerate);
        int energy = m.energy + energy_by_speed(m.current_speed);
        const bool acts = energy >= act_energy;
        if (acts) energy -= act_energy;
        m.energy = static_cast<uint8_t>(std::min(energy, 255));
        if (acts) take_monster_turn(slot);
    }
}

void reset_monster_turn_marks() {
    if (monster_list)
        for (int slot = monster_list_end - 1; slot >= 1; slot--) monster_list[slot].moved_this_turn = 0;
    if (game_turn % 10 == 0) {
        player_noise_peak = 0;
        action_noise = 0;
    }
}
