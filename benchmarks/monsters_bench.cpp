// Monsters over the game's own library: what the player perceives of a level of 300 monsters,
// the race pick across the depths, and the terrain rules a hiding search asks thousands of
// times (entry chances and where a race may stand) over mixed grids.
#include <benchmark/benchmark.h>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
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

// Grids of every kind a monster meets, with a monster on every seventh, the grids to ask about
// in a scattered order, and monsters of a few races (door openers and bashers, wall passers,
// flyers) to ask for.
struct mixed_grids {
    static constexpr int grid_count = 4096;
    uint16_t grids[grid_count];
    int movers[4];
};

const mixed_grids& prepare_mixed_grids() {
    static mixed_grids mixed;
    static bool ready = false;
    if (ready) return mixed;
    ready = true;
    clear_monster_list();
    static const uint8_t features[] = {feat_floor,       feat_floor,     feat_floor,    feat_water,      feat_lava,
                                       feat_warding_glyph, feat_tree,    feat_rubble,   feat_closed_door, feat_locked_door_first + 3,
                                       feat_jammed_door_first + 5, feat_secret_door, feat_magma, feat_granite, feat_permanent,
                                       feat_open_door};
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            cave_monster_index[layer_index(row, column)] = 0;
            set_grid_feature(row, column, features[random_below(sizeof features)]);
        }
    }
    put_player_on_grid(33, 99);
    player->current_depth = 40;
    static const uint32_t kinds[4] = {mon2_OPEN_DOOR | mon2_BASH_DOOR, mon2_PASS_WALL, mon2_FLYING, 0};
    for (int k = 0; k < 4; k++) {
        for (int r = 1; r < limits->monster_race_count && !mixed.movers[k]; r++) {
            if ((monster_race_table[r].flags2 & kinds[k]) != kinds[k] || !race_name(r)[0]) continue;
            monster m{};
            m.race = static_cast<int16_t>(r);
            m.hit_points = 60;
            set_grid_feature(2, 2 + 2 * k, feat_floor);
            mixed.movers[k] = store_new_monster(2, 2 + 2 * k, &m);
        }
    }
    for (int row = 3; row < level_height - 1; row++)
        for (int column = 1; column < level_width - 1; column += 7)
            place_single_monster(row, column, pick_monster_race(40), false);
    for (uint16_t& grid : mixed.grids)
        grid = pack_grid(static_cast<int>(random_below(level_height)), static_cast<int>(random_below(level_width)));
    return mixed;
}

void BM_RateGridEntry(benchmark::State& state) {
    world();
    const mixed_grids& mixed = prepare_mixed_grids();
    int i = 0;
    bool bash = false;
    for (auto _ : state) {
        const uint16_t grid = mixed.grids[i % mixed_grids::grid_count];
        benchmark::DoNotOptimize(rate_grid_entry(mixed.movers[i & 3], packed_row(grid), packed_column(grid), &bash));
        i++;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RateGridEntry);

void BM_CanRaceOccupyGrid(benchmark::State& state) {
    world();
    const mixed_grids& mixed = prepare_mixed_grids();
    int i = 0;
    for (auto _ : state) {
        const uint16_t grid = mixed.grids[i % mixed_grids::grid_count];
        const int race = monster_list[mixed.movers[i & 3]].race;
        benchmark::DoNotOptimize(can_race_occupy_grid(race, packed_row(grid), packed_column(grid), i & 1));
        i++;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanRaceOccupyGrid);

}  // namespace
