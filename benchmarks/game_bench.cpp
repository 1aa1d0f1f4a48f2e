// The level loop while the player rests: 1000 player turns at normal speed (10000 game turns)
// on a generated dungeon level with its monsters and the whole world tick, with the game's
// library loaded and its real pending work drawing on an 80x24 headless term. Counts the
// allocations made while resting (there should be none).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "allocation_count.h"
#include "data/startup.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "game/level_loop.h"
#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/object_list.h"
#include "plain_character.h"
#include "frontend/headless_term.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace fs = std::filesystem;

namespace {

struct resting_level {
    fs::path home;
    headless_term screen{};
    resting_level() {
        home = fs::temp_directory_path() / ("cw-game-bench-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "data");
        headless_open(&screen, 80, 24);
        build_lib_paths((std::string(CW_SOURCE_LIB) + "/").c_str());
        use_cache_folder((home / "data").c_str());
        use_user_data_folder(home.c_str());
        init_game_data();
        prepare_plain_character(5);
        build();
    }
    // The same level and character for every batch: monsters that arrived or bred during one
    // rest do not crowd the next.
    void build() {
        seed_random(5);
        random_state.random_index = 0;
        clear_player_view();
        reset_object_list();
        clear_monster_list();
        generate_new_level();
        character_ready = 1;
        game_turn = 1;
        player->leaving_level_flag = 0;
        player->nourishment = 5000;
        keep_player_in_panel();
        player->update_flags |= update_recompute_view;
        player->redraw_flags |= redraw_map | redraw_sidebar | redraw_lower_status;
        process_update_flags();
        process_redraw_flags();
        // The rest goes on: nothing needs recalculating.
        player->hit_points_max = player->hit_points_now = 50;
    }
    ~resting_level() {
        clear_player_view();
        character_ready = 0;
        level_ready = 0;
        release_game_data();
        use_user_data_folder(nullptr);
        headless_close(&screen);
        fs::remove_all(home);
    }
};

void BM_RestingThousandPlayerTurns(benchmark::State& state) {
    resting_level level;
    long game_turns = 0;
    allocation_count::allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.build();
        state.ResumeTiming();
        player->rest_counter = 1000;
        player->energy_store = 0;
        allocation_count::counting = true;
        while (player->rest_counter && !player->leaving_level_flag) run_game_turn();
        allocation_count::counting = false;
        game_turns += game_turn - 1;
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocation_count::allocations),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["monsters_at_end"] = monster_count;
    state.counters["game_turns_per_batch"] =
        static_cast<double>(game_turns) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RestingThousandPlayerTurns)->Unit(benchmark::kMillisecond);

}  // namespace
