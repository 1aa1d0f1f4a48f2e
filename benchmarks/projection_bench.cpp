// Projections and teleports on a seeded generated dungeon level of the game's library: a bolt
// from the player across a lit room into the wall 10 grids east, and a radius-2 ball aimed the
// same way (it bursts on the grid before the wall), animated with delay factor 0 and
// fresh_before off, and the same without animation; the animated ball again over a
// three-potion pile on each floor grid it reaches (fire destroys none of them); a voluntary
// teleport of 250 grids with its pending work; the polymorph race of a level-30 race; and the
// teleport of a player closed in on one grid. Heap allocations in the measured loops are
// counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "data/records.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "data/monster_records.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/flavours.h"
#include "interface/options.h"
#include "lit_room_level.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

constexpr int every_pass = proj_grids | proj_objects | proj_monsters | proj_player;

struct dungeon : lit_room_level {
    dungeon() : lit_room_level("projection") {}
};

dungeon& level() {
    static dungeon d;
    return d;
}

void count_allocations(benchmark::State& state, long before) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocation_count::allocations - before), benchmark::Counter::kAvgIterations);
}

void project(benchmark::State& state, int radius, int flags) {
    dungeon& d = level();
    if (!d.row) state.SkipWithError("no lit room with a wall 10 grids east");
    cast_projection(-1, radius, d.row, d.column + 10, 40, effect_fire, flags, 0, 0);  // warm
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) benchmark::DoNotOptimize(cast_projection(-1, radius, d.row, d.column + 10, 40, effect_fire, flags, 0, 0));
    allocation_count::counting = false;
    count_allocations(state, 0);
}

void BM_BoltIntoAWall(benchmark::State& state) { project(state, 0, every_pass); }
BENCHMARK(BM_BoltIntoAWall);
void BM_BoltIntoAWallUnanimated(benchmark::State& state) { project(state, 0, every_pass | proj_no_animation); }
BENCHMARK(BM_BoltIntoAWallUnanimated);
void BM_BallOfRadius2(benchmark::State& state) { project(state, 2, every_pass); }
BENCHMARK(BM_BallOfRadius2);
void BM_BallOfRadius2Unanimated(benchmark::State& state) { project(state, 2, every_pass | proj_no_animation); }
BENCHMARK(BM_BallOfRadius2Unanimated);

// The same ball over a three-potion pile on every floor grid it reaches: fire leaves them be.
void BM_BallOfRadius2OverPiles(benchmark::State& state) {
    dungeon& d = level();
    if (!d.row) state.SkipWithError("no lit room with a wall 10 grids east");
    int potion = 1;
    while (object_kind_table[potion].tval != tval_potion) potion++;
    for (int r = d.row - 2; r <= d.row + 2; r++)
        for (int c = d.column + 7; c <= d.column + 11; c++) {
            if (!grid_fully_inside(r, c) || cave_feature[layer_index(r, c)] != feat_floor) continue;
            for (int k = 0; k < 3; k++) {
                const int i = claim_object_slot();
                if (!i) continue;
                init_object_from_kind(&object_list[i], potion);
                object_list[i].y = static_cast<uint8_t>(r);
                object_list[i].x = static_cast<uint8_t>(c);
                object_list[i].next_object = cave_object_index[layer_index(r, c)];
                cave_object_index[layer_index(r, c)] = static_cast<int16_t>(i);
            }
        }
    project(state, 2, every_pass);
    for (int r = d.row - 2; r <= d.row + 2; r++)
        for (int c = d.column + 7; c <= d.column + 11; c++) clear_grid_objects(r, c);
}
BENCHMARK(BM_BallOfRadius2OverPiles);

void BM_VoluntaryTeleport250(benchmark::State& state) {
    dungeon& d = level();
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) benchmark::DoNotOptimize(teleport_player_random(250, 1));
    allocation_count::counting = false;
    count_allocations(state, 0);
    swap_grid_occupants(player->grid_row, player->grid_column, d.row, d.column);
    recompute_player_view();
}
BENCHMARK(BM_VoluntaryTeleport250);

void BM_PolymorphRace(benchmark::State& state) {
    level();
    int race = 0;
    for (int r = 1; r < limits->monster_race_count && !race; r++)
        if (monster_race_table[r].level == 30 && !(monster_race_table[r].flags1 & mon1_UNIQUE)) race = r;
    if (!race) state.SkipWithError("no level-30 race");
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) benchmark::DoNotOptimize(choose_polymorph_race(race));
    allocation_count::counting = false;
    count_allocations(state, 0);
}
BENCHMARK(BM_PolymorphRace);

// Last: it walls the level in.
void BM_ClosedInTeleport(benchmark::State& state) {
    level();
    level_ready = 0;
    for (int r = 0; r < level_height; r++)
        for (int c = 0; c < level_width; c++)
            if (r != player->grid_row || c != player->grid_column) set_grid_feature(r, c, feat_granite);
    level_ready = 1;
    bool moved = false;
    for (auto _ : state) moved |= teleport_player_random(250, 0);
    if (moved) state.SkipWithError("the closed-in player moved");
}
BENCHMARK(BM_ClosedInTeleport)->Unit(benchmark::kMicrosecond);

}  // namespace
