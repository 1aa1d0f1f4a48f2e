// The monster knowledge browser over the game's own library with every race known: opening
// it to its first screen, and one redraw after a cursor move (with its allocations).
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_count.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "interface/options.h"
#include "screens/knowledge_menu.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library lib{"knowledge"};
    return lib;
}

void run_browser(headless_term* h) {
    h->script_next = 0;
    show_monster_knowledge();
}

void BM_OpenMonsterBrowserWithEveryRaceKnown(benchmark::State& state) {
    library();
    options->option_values[opt_cheat_know] = 1;
    headless_term h{};
    char error[100];
    parse_key_script("\\e", 2, &h.script, error, sizeof error);
    headless_open(&h, 80, 24);
    for (auto _ : state) run_browser(&h);
    headless_close(&h);
    options->option_values[opt_cheat_know] = 0;
}
BENCHMARK(BM_OpenMonsterBrowserWithEveryRaceKnown)->Unit(benchmark::kMicrosecond);

// 2000 moves down and up the member pane; the opening's share is taken out by a run with
// no moves, so the figure is one redraw.
void BM_RedrawAfterACursorMove(benchmark::State& state) {
    library();
    options->option_values[opt_cheat_know] = 1;
    constexpr int moves = 2000;
    std::string keys = "6";
    for (int i = 0; i < moves / 2; i++) keys += "28";
    keys += "\\e";
    headless_term h{}, plain{};
    char error[100];
    parse_key_script(keys.c_str(), keys.size(), &h.script, error, sizeof error);
    parse_key_script("6\\e", 3, &plain.script, error, sizeof error);
    headless_open(&plain, 80, 24);
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    run_browser(&plain);
    allocation_count::counting = false;
    const long opening_allocations = allocation_count::allocations;
    headless_close(&plain);
    headless_open(&h, 80, 24);
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    run_browser(&h);
    allocation_count::counting = false;
    state.counters["allocations_per_redraw"] =
        static_cast<double>(allocation_count::allocations - opening_allocations) / moves;
    for (auto _ : state) run_browser(&h);
    state.SetItemsProcessed(state.iterations() * moves);
    headless_close(&h);
    options->option_values[opt_cheat_know] = 0;
}
BENCHMARK(BM_RedrawAfterACursorMove)->Unit(benchmark::kMillisecond);

}  // namespace
