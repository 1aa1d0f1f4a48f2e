// Whole levels as the level catalog makes them, from the game's own library: the dungeon
// levels of seeds 1-1000, each at depth 1 + seed % 127, and towns. Counts the allocations made
// while levels are built, which should be none.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "started_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"

// Every allocation of the program goes through these, so the benchmark can count them.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

extern "C" void* malloc(size_t size) {
    allocations += counting;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    allocations += counting;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, size_t size) {
    allocations += counting;
    return __libc_realloc(p, size);
}

namespace {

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
