// Moving about with the game's library loaded and its real pending work on an 80x24 headless
// term: 1000 run steps round a looping corridor (the view and the light follow each step, the
// monster pass is empty), and the travel search on an open window and on a serpentine one.
#include <benchmark/benchmark.h>

#include <cstring>

#include "allocation_count.h"
#include "game/game_state.h"
#include "game/level_loop.h"
#include "game/running.h"
#include "game/travel.h"
#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "plain_character.h"
#include "started_library.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

// A level of granite with floor where carve says, every grid remembered and lit.
template <typename Carve>
void build_level(int player_row, int player_column, Carve carve) {
    level_ready = 0;
    reset_object_list();
    std::memset(cave_flags, 0, flag_grid_count);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            bool border = !grid_fully_inside(row, column);
            set_grid_feature(row, column,
                             border ? feat_solid_permanent : carve(row, column) ? feat_floor : feat_granite);
            cave_flags[pack_grid(row, column)] |= grid_remembered | grid_glowing;
        }
    player->grid_row = static_cast<int16_t>(player_row);
    player->grid_column = static_cast<int16_t>(player_column);
    cave_monster_index[layer_index(player_row, player_column)] = -1;
    level_ready = 1;
}

struct run_stopped {};
void stop_waiting(headless_term*) { throw run_stopped{}; }

struct moving_game {
    started_library library{"moving"};
    moving_game() {
        library.screen.script_end_hook = stop_waiting;  // a run that stops would wait for a key
        prepare_plain_character(5);
        player->hit_points_max = player->hit_points_now = 50;
        character_ready = 1;
        game_turn = 1;
    }
    ~moving_game() {
        clear_player_view();
        character_ready = 0;
        level_ready = 0;
    }
    void show_level() {
        panel_first_row = panel_first_col = 0;
        compute_panel_size();
        player->update_flags |= update_recompute_view;
        player->redraw_flags |= redraw_map | redraw_sidebar | redraw_lower_status;
        process_update_flags();
        process_redraw_flags();
    }
};

// A ring of corridor, rows 3 to 15 and columns 3 to 50, well inside one panel (a scrolling
// panel would stop the run).
bool on_ring(int row, int column) {
    bool rows = row >= 3 && row <= 15, columns = column >= 3 && column <= 50;
    return (rows && (column == 3 || column == 50)) || (columns && (row == 3 || row == 15));
}

void BM_ThousandRunStepsRoundALoopingCorridor(benchmark::State& state) {
    moving_game game;
    build_level(3, 30, on_ring);
    game.show_level();
    long steps = 0, allocations = 0;
    for (auto _ : state) {
        // Each batch starts at the same place, heading west along the top, fed. No monster
        // arrives on a themed level, so none comes into view to stop the run.
        player->nourishment = 5000;
        player->themed_level_now = 1;
        swap_grid_occupants(player->grid_row, player->grid_column, 3, 30);
        player->command_argument = 0;
        player->energy_store = 100;
        continue_running(4);
        player->energy_store = static_cast<int16_t>(player->energy_store - player->energy_spent);
        player->run_counter = 1000;
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        int16_t left = player->run_counter;
        try {
            while (player->run_counter) {
                run_game_turn();
                if (player->run_counter != left) steps++;
                left = player->run_counter;
            }
        } catch (const run_stopped&) {
            state.SkipWithError("the run stopped");
            break;
        }
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
        benchmark::ClobberMemory();
    }
    state.counters["steps_per_batch"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["allocations_per_batch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThousandRunStepsRoundALoopingCorridor)->Unit(benchmark::kMillisecond);

void BM_TravelSearchOnAnOpenWindow(benchmark::State& state) {
    moving_game game;
    build_level(30, 90, [](int, int) { return true; });
    const int row = 30 - 25, column = 90 + 23;  // the window's far corner
    for (auto _ : state) benchmark::DoNotOptimize(build_travel_path(row, column));
    state.counters["path_steps"] = travel_path_length + 1;
}
BENCHMARK(BM_TravelSearchOnAnOpenWindow)->Unit(benchmark::kMicrosecond);

// Corridors across the window round the player (rows 5-53, columns 65-113), one row in two,
// joined at alternate ends: the costs spread against the passes' order along every other
// corridor.
bool on_serpentine(int row, int column) {
    if (row < 6 || row > 52 || column < 66 || column > 112) return false;
    int r = row - 6;
    if (r % 2 == 0) return true;
    return (r % 4 == 1) ? column == 112 : column == 66;
}

void BM_TravelSearchOnASerpentineWindow(benchmark::State& state) {
    moving_game game;
    build_level(30, 90, on_serpentine);
    // Up through five corridors, three of them walked against the passes' order.
    const int row = 22, column = 66;
    bool found = false;
    for (auto _ : state) benchmark::DoNotOptimize(found = build_travel_path(row, column));
    state.counters["path_steps"] = found ? travel_path_length + 1 : 0;
}
BENCHMARK(BM_TravelSearchOnASerpentineWindow)->Unit(benchmark::kMillisecond);

}  // namespace
