// One sling stone shot along a lit corridor of 20 grids to a monster at its end, delay factor
// 0, on a generated level: the flight, the hit and the landing, without and with fresh_before.
// Heap allocations in the measured loop are counted; the stone is put back in the quiver and
// its landing pile cleared each shot.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/missiles.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/view.h"

namespace {

constexpr int corridor_row = 30, corridor_start = 60, corridor_length = 20;

void shoot_across_corridor(benchmark::State& state, bool fresh_before) {
    started_library library{"missiles"};
    install_pending_work_rows();
    build_view_tables();
    restore_default_visuals();
    *player = player_record{};
    player_record* p = player;
    p->current_depth = p->deepest_depth = 5;
    p->character_level = 20;
    p->hit_points_max = p->hit_points_now = 200;
    p->speed_value = 110;
    p->game_active = 1;
    random_quick_mode = 0;
    random_state.random_index = 0;
    seed_random(20260102);
    generate_new_level();
    character_ready = 1;
    options->base_delay_factor = 0;
    options->option_values[opt_fresh_before] = fresh_before;
    clear_monster_list();
    for (int c = corridor_start - 1; c <= corridor_start + corridor_length + 1; c++) {
        set_grid_feature(corridor_row, c, feat_floor);
        cave_flags[pack_grid(corridor_row, c)] |= grid_glowing | grid_seen | grid_in_view | grid_remembered;
        clear_grid_objects(corridor_row, c);
    }
    swap_grid_occupants(p->grid_row, p->grid_column, corridor_row, corridor_start);
    const int target_column = corridor_start + corridor_length;
    place_single_monster(corridor_row, target_column, 8, false);
    const int slot = cave_monster_index[layer_index(corridor_row, target_column)];
    monster_list[slot].visible = 1;

    init_object_from_kind(&inventory[slot_bow], find_kind_index(19, 2));
    object& stones = inventory[quiver_first_slot];
    init_object_from_kind(&stones, find_kind_index(16, 1));
    p->quiver_slots_used = 1;
    p->launcher_ammo_tval = 16;
    p->launcher_multiplier = 2;
    p->shots_per_turn = 10;
    p->missile_skill = 80;

    long allocations = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        stones.number = 40;
        monster_list[slot].hit_points = monster_list[slot].max_hit_points = 32767;
        p->command_item = quiver_first_slot;
        p->command_heading = 6;
        cmd_fire_missile();
        for (int c = target_column - 1; c <= target_column + 1; c++)
            for (int r = corridor_row - 1; r <= corridor_row + 1; r++) clear_grid_objects(r, c);
    }
    allocation_count::counting = false;
    allocations = allocation_count::allocations;
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    character_ready = 0;
    level_ready = 0;
}
void BM_OneShotAcrossTwentyLitGrids(benchmark::State& state) { shoot_across_corridor(state, false); }
BENCHMARK(BM_OneShotAcrossTwentyLitGrids)->Unit(benchmark::kNanosecond);
// The same with fresh_before: the screen is sent to the device at every grid.
void BM_OneShotFlushedAtEveryGrid(benchmark::State& state) { shoot_across_corridor(state, true); }
BENCHMARK(BM_OneShotFlushedAtEveryGrid)->Unit(benchmark::kNanosecond);

}  // namespace
