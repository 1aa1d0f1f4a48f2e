// One monster cast at the player over the game's own library, the whole frame included: a fire
// bolt and a radius-2 acid ball from a caster ten grids away, the player's hit points put back
// after each. Heap allocations in the measured loops are counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "lit_floor_level.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

constexpr int centre_row = 20;
constexpr int caster_race = 1;

struct bench_world {
    started_library library{"monster-spells"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(56);
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// A lit floor level, the player at its left and one caster ten grids to his right.
int caster_level() {
    lit_floor_level(centre_row, 10);
    player->hit_points_max = player->hit_points_now = 30000;
    monster m{};
    m.race = caster_race;
    m.hit_points = m.max_hit_points = 30000;
    m.current_speed = 110;
    m.mflag = mflag_detected;
    const int slot = store_new_monster(centre_row, 20, &m);
    refresh_monster_view(slot, true);
    return slot;
}

void cast_repeatedly(benchmark::State& state, int spell) {
    world();
    const int slot = caster_level();
    monster_race& race = monster_race_table[caster_race];
    const monster_race kept = race;
    race.spell_power = 30;  // a ball of radius 2
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        monster_list[slot].current_mana = 255;
        benchmark::DoNotOptimize(perform_monster_spell(slot, spell));
        player->hit_points_now = 30000;
    }
    allocation_count::counting = false;
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations - before);
    race = kept;
}

void BM_FireBoltAtThePlayer(benchmark::State& state) { cast_repeatedly(state, 146); }
BENCHMARK(BM_FireBoltAtThePlayer)->Unit(benchmark::kMicrosecond);

void BM_AcidBallAtThePlayer(benchmark::State& state) { cast_repeatedly(state, 128); }
BENCHMARK(BM_AcidBallAtThePlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
