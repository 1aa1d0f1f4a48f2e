// Effects on many monsters and grids at once over the game's own library: one effect on 40
// surviving monsters in view, an earthquake of radius 12 among 20 monsters, devastation of
// radius 15 (the level rebuilt outside the clock each time, the pending work left undone),
// and lighting the largest room of a seeded level, and a room capped at 1536 grids, with
// their update work. Heap allocations in
// the measured loops are counted.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_count.h"
#include "effects/area_effects.h"
#include "effects/level_shaking.h"
#include "effects/room_lighting.h"
#include "foundation/random.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"

namespace {

constexpr int centre_row = 30, centre_column = 90;
constexpr int plain_race = 1;

struct bench_world {
    started_library library{"area-effects"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(48);
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// A lit floor level in view, the player at the centre, no monsters or objects.
void open_level() {
    clear_monster_list();
    reset_object_list();
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            const bool edge = !grid_fully_inside(row, column);
            set_grid_feature(row, column, edge ? feat_solid_permanent : feat_floor);
            cave_monster_index[layer_index(row, column)] = 0;
            cave_flags[pack_grid(row, column)] =
                edge ? grid_wall : grid_in_view | grid_seen | grid_glowing | grid_room;
        }
    put_player_on_grid(centre_row, centre_column);
    player->character_level = player->highest_level = 20;
    player->current_depth = 20;
    player->hit_points_max = player->hit_points_now = 30000;
}

void put_monsters(int count, int spread) {
    for (int i = 0; i < count; i++) {
        monster m{};
        m.race = plain_race;
        m.hit_points = m.max_hit_points = 30000;
        m.current_speed = 110;
        m.mflag = mflag_detected;
        const int row = centre_row - spread + (i / 8) * 2, column = centre_column - spread + (i % 8) * 2 + 1;
        const int slot = store_new_monster(row, column, &m);
        if (slot) refresh_monster_view(slot, true);
    }
}

void report_allocations(benchmark::State& state, long before) {
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocation_count::allocations - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_ProjectOnMonstersInView(benchmark::State& state) {
    world();
    open_level();
    put_monsters(40, 9);
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dispel_all_in_view(1));
        for (int slot = 1; slot < monster_list_end; slot++) monster_list[slot].hit_points = 30000;
    }
    allocation_count::counting = false;
    report_allocations(state, before);
    player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
}
BENCHMARK(BM_ProjectOnMonstersInView)->Unit(benchmark::kMicrosecond);

template <typename Shake>
void time_rebuilds(benchmark::State& state, int monsters, Shake shake) {
    world();
    long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        open_level();
        put_monsters(monsters, 7);
        allocation_count::counting = true;
        const long before = allocation_count::allocations;
        state.ResumeTiming();
        shake();
        state.PauseTiming();
        allocation_count::counting = false;
        counted += allocation_count::allocations - before;
        player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
        state.ResumeTiming();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}

void BM_CauseEarthquake(benchmark::State& state) {
    time_rebuilds(state, 20, [] { cause_earthquake(centre_row, centre_column, 12, false); });
}
BENCHMARK(BM_CauseEarthquake)->Unit(benchmark::kMicrosecond);

void BM_DevastateArea(benchmark::State& state) {
    time_rebuilds(state, 20, [] { devastate_area(centre_row, centre_column, 15); });
}
BENCHMARK(BM_DevastateArea)->Unit(benchmark::kMicrosecond);

// The room grids joined to the grid, counted by a flood outside the clock.
int room_size(int row, int column, std::vector<uint8_t>& seen) {
    std::vector<int> todo{row * level_width + column};
    seen[todo[0]] = 1;
    int size = 0;
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        size++;
        const int y = at / level_width, x = at % level_width;
        if (cave_flags[pack_grid(y, x)] & grid_wall) continue;
        for (int d = 0; d < 8; d++) {
            const int ny = y + adjacent_dy[d], nx = x + adjacent_dx[d];
            if (!grid_on_level(ny, nx) || !(cave_flags[pack_grid(ny, nx)] & grid_room)) continue;
            const int next = ny * level_width + nx;
            if (seen[next]) continue;
            seen[next] = 1;
            todo.push_back(next);
        }
    }
    return size;
}

// Lights the room again and again with the view and monster work run as in play: the map
// shows.
void time_lighting(benchmark::State& state, int row, int column) {
    install_pending_work_rows();
    character_ready = 1;
    allocation_count::counting = true;
    const long before = allocation_count::allocations;
    for (auto _ : state) light_whole_room(row, column);
    allocation_count::counting = false;
    report_allocations(state, before);
    character_ready = 0;
    player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
    reset_pending_work();
}

void BM_LightLargestRoom(benchmark::State& state) {
    world();
    start_catalog_level(17, 20);
    generate_new_level();
    std::vector<uint8_t> seen(level_grid_count, 0);
    int best = 0, best_row = 0, best_column = 0;
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++)
            if ((cave_flags[pack_grid(y, x)] & grid_room) && !seen[y * level_width + x]) {
                const int size = room_size(y, x, seen);
                if (size > best) best = size, best_row = y, best_column = x;
            }
    state.counters["room grids"] = best;
    time_lighting(state, best_row, best_column);
}
BENCHMARK(BM_LightLargestRoom)->Unit(benchmark::kMicrosecond);

// A room as large as the level: the walk stops at 1536 grids.
void BM_LightCappedRoom(benchmark::State& state) {
    world();
    open_level();
    time_lighting(state, centre_row, centre_column);
}
BENCHMARK(BM_LightCappedRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
