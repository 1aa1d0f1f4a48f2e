// Sight, paths, noise and scent on fixture levels: the argument of the geometry benchmarks is
// the share of granite in 100 scattered over the level (0: open, every line runs its length);
// the flows run on an open level.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/flows.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

struct grid_pair {
    int row1, column1, row2, column2;
};

// The fixed seed gives the same walls on every run with the same share, so timings compare like
// with like. The layers allocated here stay in place until the benchmark calls
// release_level_layers.
void build_level(int walls_in_100) {
    allocate_level_layers();
    level_ready = 0;
    random_quick_mode = 0;
    seed_random(2024);
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            uint8_t feature = feat_floor;
            if (!grid_fully_inside(row, column)) {
                // A share of 15 turns draws 0 to 14 into granite; with 0 no draw is low enough.
                // The draw is made even for 0, so both arguments leave the generator at the same
                // point and nearby_pairs then picks the same pairs.
                feature = feat_solid_permanent;
            } else if (random_below(100) < walls_in_100) {
                feature = feat_granite;
            }
            set_grid_feature(row, column, feature);
        }
    }
}

// Pairs of inside grids at most 20 apart.
std::vector<grid_pair> nearby_pairs(int count) {
    // Rejection sampling: the second grid is drawn from a 41 by 41 square around the first,
    // offsets -20 to 20, and pairs that leave the level or lie too far apart are drawn again. With
    // row1 5, a draw of 0 gives row2 -15, which is rejected. Both ends may be the same grid, and
    // either may be a wall.
    std::vector<grid_pair> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        grid_pair p{1 + static_cast<int>(random_below(64)), 1 + static_cast<int>(random_below(196)), 0, 0};
        p.row2 = p.row1 - 20 + static_cast<int>(random_below(41));
        p.column2 = p.column1 - 20 + static_cast<int>(random_below(41));
        if (grid_fully_inside(p.row2, p.column2) && grid_distance(p.row1, p.column1, p.row2, p.column2) <= 20)
            pairs.push_back(p);
    }
    return pairs;
}

void bench_line_of_sight(benchmark::State& state) {
    build_level(static_cast<int>(state.range(0)));
    std::vector<grid_pair> pairs = nearby_pairs(4096);
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: 4096 & 4095 is 0 again. It works because
        // the pair count is a power of two, so the two numbers must change together.
        const grid_pair& p = pairs[i++ & 4095];
        benchmark::DoNotOptimize(in_line_of_sight(p.row1, p.column1, p.row2, p.column2));
    }
    release_level_layers();
}
BENCHMARK(bench_line_of_sight)->Arg(15)->Arg(0);

void bench_projection_path(benchmark::State& state) {
    build_level(static_cast<int>(state.range(0)));
    std::vector<grid_pair> pairs = nearby_pairs(4096);
    // Room for 20 grids, matching the 20s passed to the tracer.
    uint16_t path[20];
    size_t i = 0;
    for (auto _ : state) {
        const grid_pair& p = pairs[i++ & 4095];
        benchmark::DoNotOptimize(
            trace_projection_path(path, 20, 20, p.row1, p.column1, p.row2, p.column2, proj_stop_at_monster));
        benchmark::ClobberMemory();
    }
    release_level_layers();
}
BENCHMARK(bench_projection_path)->Arg(15)->Arg(0);

void bench_noise_rebuild(benchmark::State& state) {
    build_level(0);
    player->grid_row = 33;
    player->grid_column = 99;
    for (auto _ : state) {
        noise_flow_grid[layer_index(33, 99)] = 0;  // no stamp under the player: rebuild
        spread_player_noise();
        benchmark::ClobberMemory();
    }
    release_level_layers();
}
BENCHMARK(bench_noise_rebuild)->Unit(benchmark::kMicrosecond);

// The smallest extension: a step past a pillar, out of sight of the last update grid.
void bench_noise_extension(benchmark::State& state) {
    build_level(0);
    // The pillar stands between columns 99 and 101, the two grids the player alternates between.
    // The first flow is laid from column 99 before timing starts, so only the later steps are
    // measured.
    set_grid_feature(33, 100, feat_granite);
    player->grid_row = 33;
    player->grid_column = 99;
    noise_flow_grid[layer_index(33, 99)] = 0;
    spread_player_noise();
    for (auto _ : state) {
        player->grid_column = static_cast<int16_t>(player->grid_column == 99 ? 101 : 99);
        noise_flow_clock = noise_flow_fresh_clock;  // keep the clock from running out
        spread_player_noise();
        benchmark::ClobberMemory();
    }
    // Checks only the state after the last step: the flow must still be centred on column 99, and
    // the last call must have taken the clock 2 below the value set before it. Otherwise the run
    // is reported as an error instead of a timing.
    if (flow_centre_column != 99 || noise_flow_clock != noise_flow_fresh_clock - 2)
        state.SkipWithError("the step did not extend the flow");
    release_level_layers();
}
BENCHMARK(bench_noise_extension)->Unit(benchmark::kMicrosecond);

void bench_lay_player_scent(benchmark::State& state) {
    build_level(15);
    player->grid_row = 33;
    player->grid_column = 99;
    // The player never moves, so after the first iteration each call lays scent over that of the
    // call before.
    for (auto _ : state) {
        lay_player_scent();
        benchmark::ClobberMemory();
    }
    release_level_layers();
}
BENCHMARK(bench_lay_player_scent);

}  // namespace
