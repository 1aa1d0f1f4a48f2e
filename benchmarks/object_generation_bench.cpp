// New objects and drops over the game's own library: generate_object averaged over depths
// 1-127 (ordinary, good, great), the objects and gold the builder scatters over one prepared
// level, and drop_object_near on a built level. Counts the allocations made, which should be
// none.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "allocation_count.h"
#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;

started_library& world() {
    static started_library library("object-generation");
    static bool lists = (build_artifact_lists(), true);
    (void)lists;
    return library;
}

void report_allocations(benchmark::State& state) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void set_depth(int depth) {
    player->current_depth = static_cast<int16_t>(depth);
    generation_level = static_cast<int16_t>(depth);
}

// One object per iteration, the depth stepping through 1-127; the artifacts are made again
// now and then so that they keep being tried.
void bench_generate_object(benchmark::State& state, bool good, bool great) {
    world();
    random_quick_mode = 0;
    seed_random(29);
    long made = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        const int depth = static_cast<int>(made % 127) + 1;
        set_depth(depth);
        level_rating = 0;
        object obj{};
        generate_object(&obj, good, great, false);
        benchmark::DoNotOptimize(obj);
        if (++made % 12700 == 0)
            for (int a = 1; a < limits->artifact_count; a++) artifact_table[a].created = 0;
    }
    counting = false;
    report_allocations(state);
}

void bench_generate_ordinary(benchmark::State& state) { bench_generate_object(state, false, false); }
void bench_generate_good(benchmark::State& state) { bench_generate_object(state, true, false); }
void bench_generate_great(benchmark::State& state) { bench_generate_object(state, true, true); }
BENCHMARK(bench_generate_ordinary);
BENCHMARK(bench_generate_good);
BENCHMARK(bench_generate_great);

// A built level without its objects: its terrain and flags, kept to be laid down again.
struct prepared_level {
    std::vector<uint8_t> features, flags;
    int depth;
};

std::vector<prepared_level>& prepared_levels() {
    static std::vector<prepared_level> levels = [] {
        std::vector<prepared_level> built;
        for (uint32_t seed = 1; seed <= 10; seed++) {
            const int depth = static_cast<int>(1 + (seed * 13) % 127);
            start_catalog_level(seed, depth);
            generate_new_level();
            built.push_back({std::vector<uint8_t>(cave_feature, cave_feature + level_grid_count),
                             std::vector<uint8_t>(cave_flags, cave_flags + flag_grid_count), depth});
        }
        return built;
    }();
    return levels;
}

void lay_down(const prepared_level& level) {
    level_ready = 0;
    reset_object_list();
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memcpy(cave_feature, level.features.data(), level_grid_count);
    std::memcpy(cave_flags, level.flags.data(), flag_grid_count);
    set_depth(level.depth);
}

// The builder's counts: objects in rooms, objects anywhere and gold anywhere, on one of the
// prepared levels (a hundred seeds each, a thousand in all), the list emptied before each.
void bench_level_objects_and_gold(benchmark::State& state) {
    world();
    const std::vector<prepared_level>& levels = prepared_levels();
    uint32_t seed = 0;
    long objects = 0;
    allocations = 0;
    for (auto _ : state) {
        seed = seed % 1000 + 1;
        state.PauseTiming();
        if (seed % 100 == 1) lay_down(levels[seed / 100]);
        reset_object_list();
        random_state.random_index = 0;
        seed_random(seed);
        counting = true;
        state.ResumeTiming();
        scatter_floor_contents(2, 5, random_normal(9, 3));
        scatter_floor_contents(3, 5, random_normal(2, 3));
        scatter_floor_contents(3, 4, random_normal(2, 3));
        state.PauseTiming();
        counting = false;
        objects += object_count;
        state.ResumeTiming();
    }
    state.counters["objects"] = benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kAvgIterations);
    report_allocations(state);
}
BENCHMARK(bench_level_objects_and_gold)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Drops of ready-made objects near floor grids of a built level that holds its own objects;
// each dropped object is taken away again, which is timed with it.
void bench_drop_object_near(benchmark::State& state) {
    world();
    start_catalog_level(5, 30);
    generate_new_level();
    options->option_values[opt_auto_more] = 1;
    std::vector<uint16_t> floors;
    for (int y = 1; y < level_height - 1; y++)
        for (int x = 1; x < level_width - 1; x++)
            if (cave_feature[layer_index(y, x)] == feat_floor) floors.push_back(pack_grid(y, x));
    std::vector<object> made(256);
    for (object& obj : made) {
        do obj = object{};
        while (!generate_object(&obj, false, false, false) || obj.artifact);
    }
    size_t n = 0;
    allocations = 0;
    counting = true;
    for (auto _ : state) {
        const object& obj = made[n % made.size()];
        const uint16_t grid = floors[(n * 7919) % floors.size()];
        n++;
        const int16_t before = object_max;
        drop_object_near(&obj, never_breaks, packed_row(grid), packed_column(grid));
        if (object_max > before) {
            remove_object_index(object_max - 1);
            object_max--;
        }
    }
    counting = false;
    report_allocations(state);
}
BENCHMARK(bench_drop_object_near);

}  // namespace
