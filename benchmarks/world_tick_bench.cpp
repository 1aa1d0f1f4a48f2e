// One world tick with every step working: twenty timed counters and poison, a cut and stun
// running, food digesting, a torch burning, charging rods in the pack and a worn object
// recharging, and 300 objects on the level of which 30 are charging rods. Counts the
// allocations made during the ticks (there should be none).
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "game/game_state.h"
#include "game/world_tick.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "plain_character.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"

namespace {

int16_t player_record::* const running_counters[] = {
    &player_record::timer_hallucination, &player_record::timer_blindness,     &player_record::timer_see_invisible,
    &player_record::timer_telepathy,     &player_record::timer_infravision,   &player_record::timer_confusion,
    &player_record::timer_fear,          &player_record::timer_haste,         &player_record::timer_slowness,
    &player_record::timer_evil_protection, &player_record::timer_magic_defence, &player_record::timer_heroism,
    &player_record::timer_berserk,       &player_record::timer_blessing,      &player_record::timer_mystic_shield,
    &player_record::timer_resist_cold,   &player_record::timer_resist_acid,   &player_record::timer_resist_lightning,
    &player_record::timer_resist_fire,   &player_record::timer_resist_poison,
};

void keep_everything_running() {
    player_record* p = player;
    for (int16_t player_record::*counter : running_counters) p->*counter = 5000;
    p->timer_poison = 5000;
    p->cut_severity = 500;
    p->stun_severity = 20;
    p->nourishment = 5000;
    p->hit_points_now = 20000;
    inventory[slot_light].pval = 3000;
    inventory[slot_left_ring].timeout = 500;
    inventory[0].timeout = 3000;
}

// The floor rods never finish charging during a run.
void recharge_floor_rods_fully() {
    for (int i = 1; i < object_max; i++)
        if (object_list[i].tval == tval_rod) object_list[i].timeout = 30000;
}

void BM_WorldTickWithEveryStepWorking(benchmark::State& state) {
    started_library library("tick");
    prepare_plain_character(5);
    generate_new_level();
    character_ready = 1;
    player_record* p = player;
    p->hit_points_max = 30000;
    p->mana_max = 100;
    init_object_from_kind(&inventory[slot_light], find_kind_index(tval_light, 0));
    init_object_from_kind(&inventory[slot_left_ring], find_kind_index(tval_ring, 0));
    init_object_from_kind(&inventory[0], find_kind_index(tval_rod, 2));
    inventory[0].number = 5;
    // 300 objects on the level: every tenth a charging rod.
    reset_object_list();
    for (int i = 0; object_count < 300 && i < level_grid_count; i++) {
        int row = i / level_width, column = i % level_width;
        if (!grid_takes_objects(row, column)) continue;
        object obj{};
        const bool rod = object_count % 10 == 0;
        init_object_from_kind(&obj, find_kind_index(rod ? tval_rod : tval_light, rod ? 2 : 0));
        add_to_floor_pile(row, column, &obj);
    }
    recharge_floor_rods_fully();
    // On the hundredth turn food digests too; no store, day or Black Breath work is due.
    game_turn = 100;
    allocation_count::allocations = 0;
    long ticks = 0;
    for (auto _ : state) {
        if (++ticks % 10000 == 0) recharge_floor_rods_fully();
        keep_everything_running();
        allocation_count::counting = true;
        run_world_tick_work();
        allocation_count::counting = false;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocation_count::allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = object_count;
    character_ready = 0;
    level_ready = 0;
}
BENCHMARK(BM_WorldTickWithEveryStepWorking)->Unit(benchmark::kMicrosecond);

}  // namespace
