// The autoroller's work without its pauses and drawing: a million rolls of the six stats with
// the minimum test, over the game's own library, counting the allocations made meanwhile.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "data/chosen_records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "screens/birth_stats.h"
#include "started_library.h"

namespace {

void BM_MillionAutorollerRolls(benchmark::State& state) {
    static started_library library("birth");
    *player = {};
    player->race_index = 5;  // a Delver Votary, whose bonuses every roll applies
    player->class_index = 2;
    point_player_records();
    random_quick_mode = 0;
    seed_random(1);
    // Minimums out of reach, so every roll is tested to the end.
    const int16_t minimums[stat_count] = {118, 118, 118, 118, 118, 118};
    int32_t successes[stat_count] = {};
    long allocations = 0;
    for (auto _ : state) {
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        for (int roll = 0; roll < autoroller_roll_cap; roll++) {
            roll_base_stats();
            benchmark::DoNotOptimize(tally_stat_minimums(minimums, successes));
        }
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
    }
    state.SetItemsProcessed(state.iterations() * autoroller_roll_cap);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MillionAutorollerRolls)->Unit(benchmark::kMillisecond);

}  // namespace
