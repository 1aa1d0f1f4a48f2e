#include <benchmark/benchmark.h>

#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"

// The call made some 60 times a command, most often with nothing pending.
static void bench_pending_updates_nothing_pending(benchmark::State& state) {
    *player = {};
    character_ready = 1;
    for (auto _ : state) {
        handle_pending_updates();
        benchmark::DoNotOptimize(player->redraw_flags);
    }
}
BENCHMARK(bench_pending_updates_nothing_pending);

// Ten bits over rows without work: the walk itself.
static void bench_pending_updates_ten_empty_rows(benchmark::State& state) {
    *player = {};
    reset_pending_work();
    character_ready = 1;
    for (auto _ : state) {
        player->update_flags = update_bonuses | update_hit_points | update_mana |
                               update_recompute_view | update_panel;
        player->redraw_flags =
            redraw_hit_points | redraw_mana | redraw_gold | redraw_speed | redraw_effect_tags;
        handle_pending_updates();
        benchmark::DoNotOptimize(player->redraw_flags);
    }
}
BENCHMARK(bench_pending_updates_ten_empty_rows);
