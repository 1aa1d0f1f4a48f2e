// A fire bolt striking the player: through his projection pass alone, and cast by a monster
// five grids west along a lit corridor through the projection engine (not animated), each
// with an empty pack and with 23 full stacks of scrolls that each unit's roll tests. The
// allocations are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "allocation_count.h"
#include "data/object_records.h"
#include "data/records.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

started_library& library() {
    // Built on the first call and shared by the four benchmarks, so the library is started once.
    static started_library lib{"harm"};
    return lib;
}

constexpr int row = 10, column = 20;

void stand_ready() {
    library();
    player_record* p = player;
    p->grid_row = row;
    p->grid_column = column;
    // Far above the 40 damage of one bolt; strike_repeatedly puts the current points back to 30000
    // before each strike.
    p->hit_points_max = p->hit_points_now = 30000;
    p->character_dead = 0;
    std::fill(std::begin(p->resist_levels), std::end(p->resist_levels), uint8_t{20});
    // The whole layer is zeroed first, as clearing it after the next line would wipe the player's
    // -1 from his grid.
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    cave_monster_index[layer_index(row, column)] = -1;
    cave_feature[layer_index(row, column)] = feat_floor;
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
    p->pack_count = 0;
}

// A lit floor corridor from five grids west of the player to him, with a monster at its end;
// the monster's slot.
int caster_in_corridor() {
    // Columns 15 to 20, both ends included. Features are indexed by layer_index but flags by
    // pack_grid, so the two indices can't be swapped.
    for (int c = column - 5; c <= column; c++) {
        cave_feature[layer_index(row, c)] = feat_floor;
        cave_flags[pack_grid(row, c)] = grid_glowing;
    }
    // Drops the caster of an earlier run, so that one monster is listed each time. The callers
    // take a returned slot of 0 as failure.
    clear_monster_list();
    monster record{};
    record.race = 1;
    record.hit_points = record.max_hit_points = 100;
    record.current_speed = 110;
    record.player_distance = 5;
    return store_new_monster(row, column - 5, &record);
}

constexpr int monster_bolt = proj_stop_at_monster | proj_grids | proj_objects | proj_monsters | proj_player |
                             proj_no_animation;

// Scrolls of distinct kinds, 99 each, in the first pack slots.
std::vector<object> full_scroll_stacks(int count) {
    std::vector<object> stacks;
    for (int k = 1; k < limits->object_kind_count && static_cast<int>(stacks.size()) < count; k++) {
        if (object_kind_table[k].tval != tval_scroll) continue;
        object obj{};
        init_object_from_kind(&obj, k);
        obj.number = 99;
        stacks.push_back(obj);
    }
    while (!stacks.empty() && static_cast<int>(stacks.size()) < count) stacks.push_back(stacks.back());
    // When there are fewer scroll kinds than count, the last stack is repeated: 20 kinds for a
    // count of 23 give three more copies of the twentieth. With no scroll kind the result stays
    // empty, which the callers detect by its size.
    return stacks;
}

// Caster 0 applies the projection pass directly to the player; any other value is the monster slot
// from which the bolt is cast through the engine. Both paths deal 40 fire damage at the same grid,
// so their times can be compared.
void strike_repeatedly(benchmark::State& state, const std::vector<object>& pack, int caster = 0) {
    long allocations = 0;
    for (auto _ : state) {
        // Fire may use up scrolls, so the pack, its count and the hit points are put back before
        // each strike. This is timed along with the strike, but happens before counting starts and
        // so adds nothing to the allocations.
        std::copy(pack.begin(), pack.end(), inventory);
        player->pack_count = static_cast<int16_t>(pack.size());
        player->hit_points_now = 30000;
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        if (caster) benchmark::DoNotOptimize(cast_projection(caster, 0, row, column, 40, effect_fire, monster_bolt, 0, 0));
        else benchmark::DoNotOptimize(project_onto_player(0, 0, row, column, 40, effect_fire));
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
    }
    // Checks the last strike only, since each iteration refills the points: 30000 - 40 leaves
    // 29960. A bolt that missed, or whose damage was changed on the way, gives another value and
    // fails the run.
    if (player->hit_points_now != 30000 - 40) state.SkipWithError("the bolt did not strike the player in full");
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FireBoltOnThePlayerWithAnEmptyPack(benchmark::State& state) {
    stand_ready();
    strike_repeatedly(state, {});
}
BENCHMARK(BM_FireBoltOnThePlayerWithAnEmptyPack);

void BM_FireBoltOnThePlayerWith23FullStacks(benchmark::State& state) {
    stand_ready();
    std::vector<object> pack = full_scroll_stacks(23);
    if (pack.size() != 23) state.SkipWithError("no scrolls in the library");
    strike_repeatedly(state, pack);
}
BENCHMARK(BM_FireBoltOnThePlayerWith23FullStacks);

void BM_MonsterFireBoltThroughTheEngineWithAnEmptyPack(benchmark::State& state) {
    stand_ready();
    // Has to follow stand_ready, which zeroes the monster layer and would take the caster off the
    // map.
    const int caster = caster_in_corridor();
    if (!caster) state.SkipWithError("no room for the caster");
    strike_repeatedly(state, {}, caster);
}
BENCHMARK(BM_MonsterFireBoltThroughTheEngineWithAnEmptyPack);

void BM_MonsterFireBoltThroughTheEngineWith23FullStacks(benchmark::State& state) {
    stand_ready();
    const int caster = caster_in_corridor();
    std::vector<object> pack = full_scroll_stacks(23);
    // Either lack would make the figures meaningless: slot 0 would select the direct pass instead
    // of the engine, and a short pack would mean fewer stacks to test.
    if (!caster || pack.size() != 23) state.SkipWithError("no caster or no scrolls");
    strike_repeatedly(state, pack, caster);
}
BENCHMARK(BM_MonsterFireBoltThroughTheEngineWith23FullStacks);

}  // namespace
