// The monster pass over the game's own library: a fire bolt into one monster that survives
// with its pain message (the pass alone, and cast through the engine from the player 10 grids
// away), a radius-2 ball over nine monsters (the pass's nine calls, and through the engine), and
// a kill that leaves drops. Heap allocations in the measured loops are counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "lit_floor_level.h"
#include "effects/effect_types.h"
#include "effects/monster_damage.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

constexpr int centre_row = 20, centre_column = 50;
constexpr int plain_race = 1;

struct bench_world {
    started_library library{"monster-projection"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(45);
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// A lit floor level, the player at its left, no monsters or objects.
void empty_level() {
    lit_floor_level(centre_row, 10);
    player->current_depth = 20;
}

int put(int row, int column, int hit_points) {
    monster m{};
    m.race = plain_race;
    m.hit_points = m.max_hit_points = static_cast<int16_t>(hit_points);
    m.current_speed = 110;
    m.mflag = mflag_detected;
    const int slot = store_new_monster(row, column, &m);
    refresh_monster_view(slot, true);
    return slot;
}

void report_allocations(benchmark::State& state, long before) {
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations - before);
}

void BM_BoltIntoASurvivor(benchmark::State& state) {
    world();
    empty_level();
    const int slot = put(centre_row, centre_column, 30000);
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        projected_monster_count = 0;
        benchmark::DoNotOptimize(project_onto_monster(-1, centre_row, centre_column, 20, effect_fire, proj_monsters));
        monster_list[slot].hit_points = 30000;
    }
    allocation_count::counting = false;
    report_allocations(state, before);
}
BENCHMARK(BM_BoltIntoASurvivor)->Unit(benchmark::kMicrosecond);

// The nine grids of a radius-2 ball's centre square, each with a monster that survives.
void BM_BallOverNineMonsters(benchmark::State& state) {
    world();
    empty_level();
    int slots[9];
    for (int i = 0; i < 9; i++) slots[i] = put(centre_row - 1 + i / 3, centre_column - 1 + i % 3, 30000);
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        projected_monster_count = 0;
        for (int i = 0; i < 9; i++) {
            benchmark::DoNotOptimize(project_onto_monster(-1, centre_row - 1 + i / 3, centre_column - 1 + i % 3, 30,
                                                          effect_cold, proj_monsters));
            monster_list[slots[i]].hit_points = 30000;
        }
    }
    allocation_count::counting = false;
    report_allocations(state, before);
}
BENCHMARK(BM_BallOverNineMonsters)->Unit(benchmark::kMicrosecond);

constexpr int engine_flags = proj_stop_at_monster | proj_grids | proj_objects | proj_monsters | proj_player |
                             proj_no_animation;

void BM_BoltThroughTheEngine(benchmark::State& state) {
    world();
    empty_level();
    const int slot = put(centre_row, 20, 30000);
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cast_projection(-1, 0, centre_row, 20, 20, effect_fire, engine_flags, 0, 0));
        monster_list[slot].hit_points = 30000;
    }
    allocation_count::counting = false;
    report_allocations(state, before);
}
BENCHMARK(BM_BoltThroughTheEngine)->Unit(benchmark::kMicrosecond);

void BM_BallOverNineMonstersThroughTheEngine(benchmark::State& state) {
    world();
    empty_level();
    int slots[9];
    for (int i = 0; i < 9; i++) slots[i] = put(centre_row - 1 + i / 3, 19 + i % 3, 30000);
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cast_projection(-1, 2, centre_row, 20, 30, effect_cold,
                                                 engine_flags & ~proj_stop_at_monster, 0, 0));
        for (int s : slots) monster_list[s].hit_points = 30000;
    }
    allocation_count::counting = false;
    report_allocations(state, before);
}
BENCHMARK(BM_BallOverNineMonstersThroughTheEngine)->Unit(benchmark::kMicrosecond);

// A bolt that kills a monster of two item drops and a drop of 60 in 100; the level is
// emptied again between kills, out of the timing.
void BM_KillWithDrops(benchmark::State& state) {
    world();
    empty_level();
    monster_race& race = monster_race_table[plain_race];
    const monster_race kept = race;
    race.flags1 = mon1_DROP_TWO | mon1_DROP_60;
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        state.PauseTiming();
        reset_object_list();
        put(centre_row, centre_column, 10);
        state.ResumeTiming();
        projected_monster_count = 0;
        benchmark::DoNotOptimize(project_onto_monster(-1, centre_row, centre_column, 100, effect_fire, proj_monsters));
    }
    allocation_count::counting = false;
    report_allocations(state, before);
    race = kept;
}
BENCHMARK(BM_KillWithDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
