// Parts of level building on fixture levels: the tunnels joining a level of rectangular rooms,
// and arc-shaped areas of several sizes. Only the part named is timed; laying out the fixture
// is not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/arc_rooms.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/room_space.h"
#include "world/tunnels.h"

namespace {

void granite_level() {
    std::memset(cave_feature, feat_granite, level_grid_count);
    for (int row = 0; row < level_height; row++)
        std::memset(cave_flags + pack_grid(row, 0), grid_wall, level_width);
    draw_rect_outline(0, 0, level_height - 1, level_width - 1, feat_solid_permanent);
}

void start(uint32_t seed) {
    random_quick_mode = 0;
    random_state.random_index = 0;
    seed_random(seed);
    level_ready = 0;
    start_level_build();
}

// Up to 30 simple rooms where the block map has space, in a shuffled order.
void lay_rooms() {
    for (int built = 0; built < build_room_max; built++) {
        int height = 3 + static_cast<int>(random_below(4) + random_below(4));
        int width = 3 + static_cast<int>(random_below(11) + random_below(11));
        int cy, cx;
        if (!reserve_room_space(cy, cx, height + 2, width + 2)) break;
        int top = cy - height / 2, left = cx - width / 2;
        mark_room_area(top - 1, left - 1, top + height, left + width, false);
        draw_rect_outline(top - 1, left - 1, top + height, left + width, feat_outer_granite);
        fill_rect_feature(top, left, top + height - 1, left + width - 1, feat_floor);
    }
    shuffle_level_rooms();
}

void bench_tunnels_of_a_level(benchmark::State& state) {
    allocate_level_layers();
    uint32_t seed = 1;
    int64_t rooms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start(seed++);
        granite_level();
        lay_rooms();
        level_build_record& s = *level_build_state;
        rooms += s.room_count;
        state.ResumeTiming();
        join_level_rooms();
        benchmark::ClobberMemory();
    }
    state.counters["rooms"] = benchmark::Counter(static_cast<double>(rooms), benchmark::Counter::kAvgIterations);
    finish_level_build();
    release_level_layers();
}
BENCHMARK(bench_tunnels_of_a_level)->Unit(benchmark::kMicrosecond);

// Times one build per iteration on a fresh granite level.
template <typename Build>
void time_on_granite(benchmark::State& state, Build build) {
    allocate_level_layers();
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        start(seed++);
        granite_level();
        state.ResumeTiming();
        benchmark::DoNotOptimize(build());
        benchmark::ClobberMemory();
    }
    finish_level_build();
    release_level_layers();
}

// A floor area of the height and width.
void bench_floor_area(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0)), width = static_cast<int>(state.range(1));
    time_on_granite(state, [=] { return build_split_room(5, 5, 5 + height - 1, 5 + width - 1, true, feat_floor, true); });
}
BENCHMARK(bench_floor_area)->Args({9, 23})->Args({11, 33})->Args({33, 44})->Unit(benchmark::kMicrosecond);

void bench_huge_irregular_room(benchmark::State& state) {
    player->current_depth = 60;
    time_on_granite(state, build_huge_irregular_room);
}
BENCHMARK(bench_huge_irregular_room)->Unit(benchmark::kMicrosecond);

}  // namespace
