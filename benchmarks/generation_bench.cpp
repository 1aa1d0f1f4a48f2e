// Whole levels as the level catalog makes them, from the game's own library: the dungeon
// levels of seeds 1-1000, each at depth 1 + seed % 127, and towns. Counts the allocations made
// while levels are built, which should be none.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;

started_library& world() {
    static started_library library("generation");
    return library;
}

// Times only the generator: the catalog's state is set up outside the clock.
template <typename Level>
void time_levels(benchmark::State& state, Level level) {
    world();
    uint32_t seed = 0;
    long tries = 0;
    allocations = 0;
    for (auto _ : state) {
        seed = seed % 1000 + 1;
        state.PauseTiming();
        start_catalog_level(seed, level(seed));
        counting = true;
        state.ResumeTiming();
        generate_new_level();
        state.PauseTiming();
        counting = false;
        tries += 1 + level_generation.refused_tries;
        state.ResumeTiming();
    }
    state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void bench_dungeon_level(benchmark::State& state) {
    time_levels(state, [](uint32_t seed) { return static_cast<int>(1 + seed % 127); });
}
BENCHMARK(bench_dungeon_level)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void bench_town(benchmark::State& state) {
    time_levels(state, [](uint32_t) { return 0; });
}
BENCHMARK(bench_town)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
