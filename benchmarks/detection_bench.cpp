// Detecting everything within 30 grids of the player (show_detect off) on a seeded generated
// depth-30 level of the game's library. Heap allocations in the measured loop are counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "effects/detection.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "objects/flavours.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

// Builds the level once, in order: work rows, view tables and visuals, then the character, then
// the level, and last the view, panel and map that are drawn from it.
struct deep_level {
    started_library library{"detection"};
    deep_level() {
        install_pending_work_rows();
        build_view_tables();
        restore_default_visuals();
        *player = player_record{};
        player_record* p = player;
        p->current_depth = p->deepest_depth = 30;
        p->character_level = 30;
        p->hit_points_max = p->hit_points_now = 300;
        p->game_active = 1;
        options->option_values[opt_show_detect] = 0;
        random_quick_mode = 0;
        // The index is reset along with the seed, so the level does not depend on random numbers
        // drawn earlier.
        random_state.random_index = 0;
        seed_random(20261228);
        generate_new_level();
        character_ready = 1;
        game_turn = 1;
        recompute_player_view();
        keep_player_in_panel();
        redraw_map_panel();
    }
};

void BM_DetectNearbyEverything(benchmark::State& state) {
    static deep_level level;
    // Whatever only a first detection does falls outside the count and the clock; the timed calls
    // repeat the detection on the same level.
    detect_nearby_everything(30, false);  // warm
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) benchmark::DoNotOptimize(detect_nearby_everything(30, false));
    allocation_count::counting = false;
    // kAvgIterations divides the total by the iterations, so 500 allocations over 100 passes show
    // as 5.
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocation_count::allocations),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DetectNearbyEverything);

}  // namespace
