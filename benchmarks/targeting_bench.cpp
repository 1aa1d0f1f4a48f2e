// Targets and the look on an open level of the game's library, every grid lit, remembered and
// in view: whether a monster target 6 grids away is still valid; the interesting grids of a
// full 80x24 panel under expand_look when every grid is a closed door, collected and sorted by
// look distance; and the 150th closest of 300 monsters in view, from the player's grid and
// from another grid. Heap allocations in the measured loops are counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "effects/target_mode.h"
#include "effects/targeting.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "interface/game_link.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "monsters/monster_races.h"
#include "started_library.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/sight.h"
#include "world/view.h"

namespace {

// The benchmarks place targets and doors relative to this grid. The monsters spread over rows 23
// to 43 and columns 78 to 118.
constexpr int player_row = 33, player_column = 98;

// The library member is built before the constructor body runs, so the game data is loaded by
// then. One level serves all the benchmarks, so whatever one of them changes must be put back or
// set up again.
struct open_level {
    started_library library{"targeting"};
    open_level() {
        build_view_tables();
        *player = player_record{};
        player->current_depth = 10;
        player->character_level = 20;
        random_quick_mode = 0;
        random_state.random_index = 0;
        seed_random(7);
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) {
                set_grid_feature(y, x, grid_fully_inside(y, x) ? feat_floor : feat_solid_permanent);
                // The view bits are set by hand rather than computed, so even the farthest grid
                // counts as in view.
                cave_flags[pack_grid(y, x)] |= grid_glowing | grid_remembered | grid_in_view;
            }
        player->grid_row = player_row;
        player->grid_column = player_column;
        // The player's grid holds -1 where another grid would hold a monster's index, and it must
        // agree with the row and column just set.
        cave_monster_index[layer_index(player_row, player_column)] = -1;
        level_ready = 1;
        character_ready = 1;
        keep_player_in_panel();
    }
    // 300 awake, visible monsters in the rows about the player, four races of 75.
    void place_monsters() {
        // Repeated calls cost nothing while the 300 stand. After the door benchmark has cleared
        // the list, the next call places them anew.
        if (monster_count >= 300) return;
        for (int r = 1; r <= 4; r++) {
            // Each race supplies 300 / 4 = 75 monsters, so none may be unique and the limit must
            // be above 75.
            monster_race_table[r].flags1 &= ~mon1_UNIQUE;
            monster_race_table[r].max_num = 100;
        }
        int placed = 0;
        for (int y = player_row - 10; y <= player_row + 10 && placed < 300; y++)
            for (int x = player_column - 20; x <= player_column + 20 && placed < 300; x += 2) {
                if (y == player_row && x == player_column) continue;
                // A failed placement leaves the count alone, so the next grid tries the same race.
                // Races run 1, 2, 3, 4, 1 as the count goes 0 to 4.
                if (!place_single_monster(y, x, 1 + placed % 4, false)) continue;
                monster& m = monster_list[cave_monster_index[layer_index(y, x)]];
                // Visibility and distance are filled in here because the fixture runs no monster
                // update that would set them.
                m.visible = 1;
                m.player_distance = static_cast<uint8_t>(grid_distance(y, x, player_row, player_column));
                placed++;
            }
    }
};

open_level& level() {
    static open_level l;
    return l;
}

// The average flag divides the total by the iterations, so the figure is allocations per call of
// the work.
void count_allocations(benchmark::State& state) {
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocation_count::allocations),
                                                       benchmark::Counter::kAvgIterations);
}

template <typename F>
void measure(benchmark::State& state, F work) {
    // Memory that is allocated once and then reused is taken here, before counting begins.
    work();  // warm
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) work();
    allocation_count::counting = false;
    count_allocations(state);
}

void BM_IsTargetValid(benchmark::State& state) {
    open_level& l = level();
    l.place_monsters();
    // Monsters stand on every second column from 78, which includes 98 + 6 = 104.
    const int target = cave_monster_index[layer_index(player_row, player_column + 6)];
    choose_target_monster(target);
    // This does not leave the function: measure() still makes its warm call, but its loop then
    // runs no iterations.
    if (!player->target_is_set) state.SkipWithError("the monster is no target");
    measure(state, [] { benchmark::DoNotOptimize(is_target_valid()); });
}
BENCHMARK(BM_IsTargetValid);

void BM_CollectAFullPanelOfDoors(benchmark::State& state) {
    level();
    options->option_values[opt_expand_look] = 1;
    // With the monsters gone, the doors are what is left to collect.
    clear_monster_list();
    for (int y = panel_first_row; y <= panel_last_row; y++)
        for (int x = panel_first_col; x <= panel_last_col; x++)
            if (grid_fully_inside(y, x) && !(y == player_row && x == player_column)) set_grid_feature(y, x, feat_closed_door);
    measure(state, [] { benchmark::DoNotOptimize(collect_interesting_grids(0)); });
    state.counters["grids"] = temp_grid_count;
    // Later benchmarks share this level, so the doors go back to floor; the outer wall was never
    // changed.
    for (int y = 1; y < level_height - 1; y++)
        for (int x = 1; x < level_width - 1; x++) set_grid_feature(y, x, feat_floor);
    options->option_values[opt_expand_look] = 0;
}
BENCHMARK(BM_CollectAFullPanelOfDoors);

void BM_NthClosestOf300FromThePlayer(benchmark::State& state) {
    open_level& l = level();
    l.place_monsters();
    // Row 0 belongs to the outer wall, where no monster stands, so a row still 0 after the search
    // means none was found.
    int row = 0, column = 0;
    measure(state, [&] { find_nth_closest_monster(150, player_row, player_column, &row, &column, true); });
    if (!row) state.SkipWithError("fewer than 150 qualify");
    state.counters["monsters"] = monster_count;
}
BENCHMARK(BM_NthClosestOf300FromThePlayer);

void BM_NthClosestOf300FromAnotherGrid(benchmark::State& state) {
    open_level& l = level();
    l.place_monsters();
    int row = 0, column = 0;
    // The distances stored in the monsters were measured from row 33, column 98, and do not hold
    // for this origin at row 34, column 99.
    measure(state, [&] { find_nth_closest_monster(150, player_row + 1, player_column + 1, &row, &column, true); });
    if (!row) state.SkipWithError("fewer than 150 qualify");
}
BENCHMARK(BM_NthClosestOf300FromAnotherGrid);

}  // namespace
