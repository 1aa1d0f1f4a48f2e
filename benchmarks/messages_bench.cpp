#include <benchmark/benchmark.h>

#include <cstdio>

#include "foundation/term.h"
#include "interface/input.h"
#include "interface/messages.h"
#include "frontend/headless_term.h"
#include "interface/options.h"

// New texts all the time: the ring wraps and drops old messages.
static void bench_log_message_new_texts(benchmark::State& state) {
    allocate_message_log();
    char text[64];
    long i = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "The cave orc hits you for %ld damage.", i++ % 1000);
        log_message(text, 0);
    }
    release_message_log();
}
BENCHMARK(bench_log_message_new_texts);

// The same text over and over: only the repeat count changes.
static void bench_log_message_repeat(benchmark::State& state) {
    allocate_message_log();
    for (auto _ : state) log_message("You hit the cave orc.", 0);
    release_message_log();
}
BENCHMARK(bench_log_message_repeat);

// Two texts in turn: the second shares the text of a recent one.
static void bench_log_message_shared_text(benchmark::State& state) {
    allocate_message_log();
    for (int i = 0; i < 200; i++) log_message(i % 2 ? "You miss." : "You hit.", 0);
    long i = 0;
    for (auto _ : state) log_message(i++ % 2 ? "You miss." : "You hit.", 0);
    release_message_log();
}
BENCHMARK(bench_log_message_shared_text);

// The poll made while running or resting: nothing pending, no refresh.
static void bench_polling_read(benchmark::State& state) {
    static headless_term screen;
    headless_open(&screen, 80, 24);
    reset_option_record();
    term_event e{};
    for (auto _ : state) {
        input_scan_mode = -1;
        read_input_event(&e);
        benchmark::DoNotOptimize(e.key);
    }
    headless_close(&screen);
}
BENCHMARK(bench_polling_read);
