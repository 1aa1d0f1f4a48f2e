// Monsters over the game's own library: what the player perceives of a level of 300 monsters,
// and the race pick across the depths.
#include <benchmark/benchmark.h>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "monsters/race_allocation.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

constexpr int monster_total = 300;

// The started library with the generator seeded, kept for the whole run.
struct bench_world {
    started_library library{"monsters"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(91);
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// A floor level with the player in the middle of a lit room of 21 x 61 grids in view, and 300
// monsters of depth-30 races spread over the level, a third of them in the room.
void populate_level() {
    clear_monster_list();
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            set_grid_feature(row, column, feat_floor);
            cave_monster_index[layer_index(row, column)] = 0;
            bool room = row >= 23 && row <= 43 && column >= 69 && column <= 129;
            cave_flags[pack_grid(row, column)] = room ? grid_in_view | grid_seen : 0;
        }
    }
    put_player_on_grid(33, 99);
    player->current_depth = 30;
    player->infravision_range = 3;
    while (monster_count < monster_total) {
        bool in_room = monster_count % 3 == 0;
        int row = in_room ? 23 + static_cast<int>(random_below(21)) : 1 + static_cast<int>(random_below(level_height - 2));
        int column = in_room ? 69 + static_cast<int>(random_below(61)) : 1 + static_cast<int>(random_below(level_width - 2));
        place_single_monster(row, column, pick_monster_race(30), false);
    }
}

void BM_RefreshAllMonsterViews(benchmark::State& state) {
    world();
    populate_level();
    player->ability_bytes[ability_telepathy] = static_cast<uint8_t>(state.range(0));
    refresh_all_monster_views(true);
    for (auto _ : state) refresh_all_monster_views(true);
    state.counters["monsters"] = monster_count;
    player->ability_bytes[ability_telepathy] = 0;
}
BENCHMARK(BM_RefreshAllMonsterViews)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PickMonsterRace(benchmark::State& state) {
    world();
    clear_monster_list();
    int depth = 0;
    for (auto _ : state) {
        depth = depth % 100 + 1;
        player->current_depth = static_cast<int16_t>(depth);
        benchmark::DoNotOptimize(pick_monster_race(depth));
    }
}
BENCHMARK(BM_PickMonsterRace);

}  // namespace
