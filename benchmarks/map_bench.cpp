// The map on a remembered, lit level with objects and monsters: a full panel redraw with the
// refresh that sends it to the headless backend, on 80x24 and 200x70, and the reduced map.
// The redraw alternates between two panel positions a column apart, so every cell changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/reduced_map.h"

namespace {

// Builds one fixed level for both benchmarks and owns the record tables behind it. The constructor
// fills the vectors, points the global tables and lists at their storage, then lays terrain,
// objects, monsters and the player from one seeded random stream. The globals borrow that storage,
// so the vectors must not be resized and the object must outlive every drawing call.
struct bench_level {
    std::vector<terrain> terrains = std::vector<terrain>(terrain_records_needed);
    std::vector<object_kind> kinds = std::vector<object_kind>(8);
    std::vector<flavor> flavors = std::vector<flavor>(4);
    std::vector<monster_race> races = std::vector<monster_race>(8);
    std::vector<object> objects = std::vector<object>(400);
    std::vector<monster> monsters = std::vector<monster>(100);

    bench_level() {
        // Each terrain mimics itself, so no feature takes its look from another record.
        for (int f = 0; f < terrain_records_needed; f++) {
            terrains[f].mimic = static_cast<uint8_t>(f);
            terrains[f].display_attr = 1;
            terrains[f].display_char = f < 32 ? '.' : '#';
        }
        terrains[0].display_char = ' ';
        for (int k = 0; k < 8; k++) kinds[k].display_attr = 1, kinds[k].display_char = "&|!?~=\"$"[k];
        // Kind 2 is the one kind given a flavor here, and flavor 1 carries the same '!' that the
        // kind has.
        kinds[2].flavor_index = 1;
        flavors[1].display_attr = 14, flavors[1].display_char = '!';
        for (int r = 0; r < 8; r++) races[r].display_attr = static_cast<uint8_t>(1 + r), races[r].display_char = "@okGdTpZ"[r];
        terrain_table = terrains.data(), object_kind_table = kinds.data(), flavor_table = flavors.data();
        monster_race_table = races.data(), object_list = objects.data(), monster_list = monsters.data();

        allocate_level_layers();
        random_quick_mode = 0;
        // The fixed seed gives the same level on every run. An extra draw anywhere below shifts
        // all later ones, which changes the level and makes timings hard to compare with earlier
        // ones.
        seed_random(77);
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++) {
                // Edge grids take no random draw; inside, about a quarter become granite and the
                // rest floor.
                uint8_t feature = !grid_fully_inside(row, column) ? feat_solid_permanent
                                  : random_below(100) < 25          ? feat_granite
                                                                    : feat_floor;
                set_grid_feature(row, column, feature);
                cave_flags[pack_grid(row, column)] |= grid_remembered | grid_glowing |
                                                     (random_below(4) == 0 ? grid_seen : 0);
            }
        // Slot 0 is left unused, since index 0 stands for no object.
        for (int i = 1; i < 400; i++) {
            int row = 1 + static_cast<int>(random_below(64)), column = 1 + static_cast<int>(random_below(196));
            objects[i].kind = static_cast<int16_t>(1 + random_below(7));
            objects[i].marked = 1;
            // Each new object becomes the head of its grid's pile: if 5 and then 9 land on one
            // grid, the grid holds 9 and 9 links to 5.
            objects[i].next_object = cave_object_index[layer_index(row, column)];
            cave_object_index[layer_index(row, column)] = static_cast<int16_t>(i);
        }
        for (int i = 1; i < 100; i++) {
            int row = 1 + static_cast<int>(random_below(64)), column = 1 + static_cast<int>(random_below(196));
            monsters[i].race = static_cast<int16_t>(1 + random_below(7));
            monsters[i].visible = random_below(2);
            // A grid holds one monster index, so a later monster on the same grid replaces the
            // earlier one there, and fewer than 99 may be on the map.
            cave_monster_index[layer_index(row, column)] = static_cast<int16_t>(i);
        }
        player->grid_row = 30, player->grid_column = 90;
        player->hit_points_max = player->hit_points_now = 100;
        player->current_depth = 10;
        // Written after the monsters, so the player's mark of -1 wins if one of them landed on
        // this grid.
        cave_monster_index[layer_index(30, 90)] = -1;
        for (int option : {opt_view_special_lite, opt_view_bright_lite, opt_view_yellow_lite,
                           opt_view_granite_lite, opt_show_piles, opt_hp_changes_color})
            options->option_values[option] = 1;
    }
    ~bench_level() { release_level_layers(); }
};

// The level is built on the first call and kept until the program ends, so its cost stays outside
// the timed loops.
bench_level& level() {
    static bench_level l;
    return l;
}

void bench_redraw_map_panel(benchmark::State& state) {
    level();
    headless_term screen{};
    headless_open(&screen, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int step = 0;
    for (auto _ : state) {
        panel_first_row = 0;
        // The low bit of step makes the first column run 0, 1, 0, 1.
        panel_first_col = static_cast<int16_t>(step++ & 1);
        compute_panel_size();
        redraw_map_panel();
        term_refresh();
    }
    headless_close(&screen);
    // The screen is a local, so the global pointer must not keep its address after the return.
    current_term = nullptr;
}
BENCHMARK(bench_redraw_map_panel)->Args({80, 24})->Args({200, 70})->Unit(benchmark::kMicrosecond);

void bench_draw_reduced_map(benchmark::State& state) {
    level();
    headless_term screen{};
    headless_open(&screen, 80, 24);
    int row, column;
    for (auto _ : state) {
        draw_reduced_map(&row, &column, state.range(0) != 0);
        benchmark::DoNotOptimize(row);
    }
    // Counts every grid of the level as an item, so the reported rate is level grids per second.
    state.SetItemsProcessed(state.iterations() * level_grid_count);
    headless_close(&screen);
    current_term = nullptr;
}
// The argument is the flag passed as the last parameter of draw_reduced_map, timed once off and
// once on.
BENCHMARK(bench_draw_reduced_map)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
