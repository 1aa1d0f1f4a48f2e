/*
 * Times random_below over small and large ranges in standard mode, the same draw in quick mode,
 * and roll_dice for growing counts. The mode and generator state are global, so each benchmark
 * sets both before its loop.
 */
#include <benchmark/benchmark.h>

#include "foundation/random.h"

static void bench_random_below(benchmark::State& state) {
    random_quick_mode = 0;
    seed_random(12345);
    const int64_t m = state.range(0);
    for (auto _ : state) benchmark::DoNotOptimize(random_below(m));
}
BENCHMARK(bench_random_below)->Arg(2)->Arg(100)->Arg(198)->Arg(0x10000000)->Arg(0x7FFFFFFF);

static void bench_random_below_quick(benchmark::State& state) {
    random_quick_mode = 1;
    random_state.quick_state = 42;
    for (auto _ : state) benchmark::DoNotOptimize(random_below(100));
    // Standard mode is put back for whatever runs next in this process.
    random_quick_mode = 0;
}
BENCHMARK(bench_random_below_quick);

static void bench_roll_dice(benchmark::State& state) {
    random_quick_mode = 0;
    seed_random(12345);
    const int32_t count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(roll_dice(count, 8));
}
BENCHMARK(bench_roll_dice)->Arg(1)->Arg(3)->Arg(20);
