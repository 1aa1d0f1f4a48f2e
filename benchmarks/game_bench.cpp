// The level loop while the player rests: 1000 player turns at normal speed (10000 game turns)
// on a level with an empty monster pass, drawing on an 80x24 headless term with the real
// pending work (status line, map, view).
#include <benchmark/benchmark.h>

#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "game/game_state.h"
#include "game/level_loop.h"
#include "game/spine_stubs.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "platform/headless_term.h"
#include "screens/options.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

struct resting_level {
    std::vector<terrain> terrains = std::vector<terrain>(terrain_records_needed);
    std::vector<monster_race> races = std::vector<monster_race>(1);
    headless_term screen{};
    resting_level() {
        for (int f = 0; f < terrain_records_needed; f++) {
            terrains[f].mimic = static_cast<uint8_t>(f);
            terrains[f].display_attr = 1;
            terrains[f].display_char = f == 0 ? ' ' : f < 32 ? '.' : '#';
        }
        races[0].display_attr = 1, races[0].display_char = '@';
        terrain_table = terrains.data(), monster_race_table = races.data();
        allocate_level_layers();
        reset_option_record();
        build_view_tables();
        headless_open(&screen, 80, 24);
        install_pending_work_rows();
        *player = player_record{};
        player->current_depth = 5;
        generate_new_level();
        player->hit_points_max = player->hit_points_now = 50;
        player->speed_value = 110;
        player->nourishment = 5000;
        player->game_active = 1;
        character_ready = 1;
        game_turn = 1;
        keep_player_in_panel();
        player->update_flags |= update_recompute_view;
        player->redraw_flags |= redraw_map | redraw_buttons;
        process_update_flags();
        process_redraw_flags();
    }
    ~resting_level() {
        clear_player_view();
        character_ready = 0;
        level_ready = 0;
        headless_close(&screen);
        release_level_layers();
        terrain_table = nullptr, monster_race_table = nullptr;
    }
};

void BM_RestingThousandPlayerTurns(benchmark::State& state) {
    resting_level level;
    int32_t first_turn = game_turn;
    for (auto _ : state) {
        player->rest_counter = 1000;
        player->energy_store = 0;
        while (player->rest_counter) run_game_turn();
        benchmark::ClobberMemory();
    }
    state.counters["game_turns_per_batch"] =
        static_cast<double>(game_turn - first_turn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RestingThousandPlayerTurns)->Unit(benchmark::kMillisecond);

}  // namespace
