// The field of view after one step, back and forth between two grids: in a lit room (every grid
// of the room in sight) and in a dark corridor with a torch (a few grids seen, many in view),
// with the map drawn on an 80x24 headless term. The area operations scan the whole level once.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/term.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

struct view_level {
    std::vector<terrain> terrains = std::vector<terrain>(terrain_records_needed);
    std::vector<monster_race> races = std::vector<monster_race>(1);
    headless_term screen{};
    view_level() {
        for (int f = 0; f < terrain_records_needed; f++) {
            terrains[f].mimic = static_cast<uint8_t>(f);
            terrains[f].display_attr = 1;
            terrains[f].display_char = f == 0 ? ' ' : f < 32 ? '.' : '#';
        }
        races[0].display_attr = 1, races[0].display_char = '@';
        terrain_table = terrains.data(), monster_race_table = races.data();
        allocate_level_layers();
        level_ready = 0;
        options->option_values[opt_adult_small_device] = 0;
        options->option_values[opt_view_perma_grids] = 1;
        options->option_values[opt_view_torch_grids] = 1;
        build_view_tables();
        view_grid_count = 0;
        *player = player_record{};
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++)
                set_grid_feature(row, column, grid_fully_inside(row, column) ? feat_granite : feat_solid_permanent);
        headless_open(&screen, 80, 24);
        // Rows 5-26 and columns 20-86 on the map: both fixtures' sight lies inside.
        panel_first_row = 5;
        panel_first_col = 20;
        compute_panel_size();
        level_ready = 1;
    }
    ~view_level() {
        clear_player_view();
        headless_close(&screen);
        level_ready = 0;
        release_level_layers();
        terrain_table = nullptr, monster_race_table = nullptr;
    }
    static void carve(int top, int left, int bottom, int right, uint8_t bits) {
        for (int row = top; row <= bottom; row++) {
            for (int column = left; column <= right; column++) {
                cave_feature[layer_index(row, column)] = feat_floor;
                cave_flags[pack_grid(row, column)] = bits;
            }
        }
    }
    // Steps between two grids of a row, recomputing the view after each step.
    static void step_back_and_forth(benchmark::State& state, int row, int column) {
        player->grid_row = static_cast<int16_t>(row);
        player->grid_column = static_cast<int16_t>(column);
        recompute_player_view();
        for (auto _ : state) {
            player->grid_column = static_cast<int16_t>(player->grid_column == column ? column + 1 : column);
            recompute_player_view();
            benchmark::ClobberMemory();
        }
        state.counters["in_view"] = view_grid_count;
        // The view drew on the map: the floor beside the player shows.
        const map_geometry g = current_map_geometry();
        const int beside = player->grid_column == column ? column + 1 : column;
        if (current_term->target_screen.chars[grid_screen_row(g, row)][grid_screen_column(g, beside)] != '.')
            state.SkipWithError("the view did not draw on the map");
    }
};

void bench_view_step_in_lit_room(benchmark::State& state) {
    view_level level;
    // A 15 x 41 room, walls included, all of it glowing.
    view_level::carve(10, 30, 24, 70, grid_room | grid_glowing);
    for (int row = 10; row <= 24; row++)
        for (int column = 30; column <= 70; column++)
            if (row == 10 || row == 24 || column == 30 || column == 70) set_grid_feature(row, column, feat_granite);
    view_level::step_back_and_forth(state, 17, 50);
}
BENCHMARK(bench_view_step_in_lit_room)->Unit(benchmark::kMicrosecond);

void bench_view_step_in_dark_corridor(benchmark::State& state) {
    view_level level;
    view_level::carve(17, 10, 17, 90, 0);
    player->light_radius = 2;
    view_level::step_back_and_forth(state, 17, 50);
}
BENCHMARK(bench_view_step_in_dark_corridor)->Unit(benchmark::kMicrosecond);

void bench_light_whole_level(benchmark::State& state) {
    view_level level;
    view_level::carve(5, 5, 60, 190, 0);
    for (auto _ : state) {
        light_whole_level(false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bench_light_whole_level)->Unit(benchmark::kMicrosecond);

void bench_map_surroundings(benchmark::State& state) {
    view_level level;
    view_level::carve(5, 5, 60, 190, 0);
    for (auto _ : state) {
        map_surroundings(33, 99, true);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(bench_map_surroundings)->Unit(benchmark::kMicrosecond);

}  // namespace
