// The terrain commands over the game's own library: the easy options' look at the nine grids
// around the player with full piles on each, one turn of digging that fails, and a dig of 99
// turns through the command's own repetition, each counting the allocations it makes.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "foundation/random.h"
#include "game/doors.h"
#include "game/player_turn.h"
#include "game/terrain_frame.h"
#include "game/tunnelling.h"
#include "game/work_rows.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

constexpr int player_row = 20, player_column = 50;

// A floor level with the player in the middle, granite east of him, a known door on every
// other neighbour and a full pile of potions (a chest last) on each of the nine grids.
struct terrain_world {
    started_library library{"terrain"};
    terrain_world() {
        install_pending_work_rows();
        set_pending_work(pending_set::update, update_bonuses | update_hit_points | update_mana, nullptr);
        random_quick_mode = 0;
        seed_random(17);
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++) {
                bool border = !grid_fully_inside(row, column);
                set_grid_feature(row, column, border ? feat_solid_permanent : feat_floor);
                cave_flags[pack_grid(row, column)] = grid_remembered | grid_seen;
            }
        player->grid_row = player_row;
        player->grid_column = player_column;
        cave_monster_index[layer_index(player_row, player_column)] = -1;
        reset_object_list();
        for (int d = 0; d < 9; d++) {
            int row = player_row + adjacent_dy[d], column = player_column + adjacent_dx[d];
            if (d % 2) set_grid_feature(row, column, feat_closed_door);
            for (int i = 0; i < 23; i++) {
                int index = claim_object_slot();
                object& obj = object_list[index];
                init_object_from_kind(&obj, find_kind_index(i == 0 ? tval_chest : tval_potion, 1));
                obj.pval = i == 0 ? 20 : obj.pval;
                obj.y = static_cast<uint8_t>(row);
                obj.x = static_cast<uint8_t>(column);
                obj.next_object = cave_object_index[layer_index(row, column)];
                cave_object_index[layer_index(row, column)] = static_cast<int16_t>(index);
            }
        }
        set_grid_feature(player_row, player_column + 1, feat_granite);
    }
};

terrain_world& world() {
    static terrain_world w;
    return w;
}

void BM_EasyCountsOverFullPiles(benchmark::State& state) {
    world();
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    int row = 0, column = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(count_adjacent_features(&row, &column, is_door_feature, false));
        benchmark::DoNotOptimize(count_adjacent_chests(&row, &column, true));
    }
    allocation_count::counting = false;
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations);
}
BENCHMARK(BM_EasyCountsOverFullPiles);

void BM_FailingTurnOfDigging(benchmark::State& state) {
    world();
    player->digging_skill = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) benchmark::DoNotOptimize(tunnel_through(player_row, player_column + 1));
    allocation_count::counting = false;
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations);
}
BENCHMARK(BM_FailingTurnOfDigging);

// The command with its count of 99, each repetition an ordinary turn with its pending work.
void BM_NinetyNineTurnDig(benchmark::State& state) {
    world();
    player->digging_skill = 0;
    long turns = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        player->command_key = 'T';
        player->command_heading = 6;
        player->command_argument = 99;
        repeat_buffer = {};
        do {
            player->energy_spent = 0;
            if (player->command_repeats_left > 0) player->command_repeats_left--;
            cmd_tunnel();
            run_pending_work();
            turns += player->energy_spent / 100;
        } while (player->command_repeats_left > 0);
    }
    allocation_count::counting = false;
    state.counters["turns"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations);
}
BENCHMARK(BM_NinetyNineTurnDig)->Unit(benchmark::kMicrosecond);

}  // namespace
