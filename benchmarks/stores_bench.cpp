// The store screen drawn with twelve priced entries into the headless term, counting the
// allocations made meanwhile, and the ninety turnovers a new game's stores get.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "foundation/random.h"
#include "interface/options.h"
#include "objects/store_screen.h"
#include "objects/store_upkeep.h"
#include "objects/stores.h"
#include "started_library.h"

namespace {

// All stores are reset before the first turnover, and only the stores in the list get their ten
// turnovers. The result depends on the random state, so callers seed first.
void stock_every_store() {
    for (int s = 0; s < store_count; s++) reset_store(s);
    for (int s : {0, 1, 2, 3, 4, 5, 8, store_black_market})
        for (int i = 0; i < 10; i++) turn_over_stock(s);
}

void BM_DrawStoreScreen(benchmark::State& state) {
    static started_library library("stores");
    seed_random(3);
    stock_every_store();
    make_store_current(0);
    while (current_store->stock_count < store_rows_per_page) create_stock_object();
    // The turnovers may have left more than a page, and the loop above only adds, so the count is
    // cut to exactly one page.
    current_store->stock_count = store_rows_per_page;
    options->option_values[opt_show_weights] = 1;
    store_top = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Counting is on only around the two draws. The reported figure is the sum over all
        // iterations, not an average.
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        draw_store_screen();
        draw_store_command_help();
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_DrawStoreScreen)->Unit(benchmark::kMicrosecond);

void BM_BirthTurnovers(benchmark::State& state) {
    static started_library library("stores");
    // Iteration n uses seed n, so the stocks differ between iterations but repeat from run to run.
    uint32_t seed = 1;
    for (auto _ : state) {
        seed_random(seed++);
        stock_every_store();
    }
}
BENCHMARK(BM_BirthTurnovers)->Unit(benchmark::kMillisecond);

}  // namespace
