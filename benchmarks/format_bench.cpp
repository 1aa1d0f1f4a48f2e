/*
 * Times format_to_buffer on a plain %s, on a message mixing %^s, %d and %ld, and on a padded
 * string with bracketed escapes beside a float. Each result goes to DoNotOptimize, so the compiler
 * cannot drop it as unused.
 */
#include <benchmark/benchmark.h>

#include "foundation/format.h"

static void bench_vstrnfmt_plain(benchmark::State& state) {
    char buf[1024];
    for (auto _ : state) benchmark::DoNotOptimize(format_to_buffer(buf, sizeof buf, "You have no more %s.", "arrows"));
}
BENCHMARK(bench_vstrnfmt_plain);

static void bench_vstrnfmt_message(benchmark::State& state) {
    char buf[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(format_to_buffer(buf, sizeof buf, "%^s hits you for %d damage (%ld).", "the cave orc", 17, 123456L));
}
BENCHMARK(bench_vstrnfmt_message);

static void bench_vstrnfmt_escaped(benchmark::State& state) {
    char buf[1024];
    for (auto _ : state)
        benchmark::DoNotOptimize(format_to_buffer(buf, sizeof buf, "%-20s|%5.1f", "Gr[iacute]ma the El[eacute]", 2.5));
}
BENCHMARK(bench_vstrnfmt_escaped);
