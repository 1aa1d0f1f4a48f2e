// Whole levels as the level catalog makes them, from the game's own library: the dungeon
// levels of seeds 1-1000, each at depth 1 + seed % 127, towns, levels that hold a greater vault,
// a room of chambers of the largest size or an ordered pit, and each themed level. Counts the
// allocations made while levels are built: none, but for the themed file's buffers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "allocation_count.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"
#include "monsters/monster_record.h"
#include "world/themed_level.h"

namespace {

using allocation_count::allocations;
using allocation_count::counting;

started_library& world() {
    static started_library library("generation");
    return library;
}

// Times only the generator: the catalog's state is set up outside the clock.
template <typename Level>
void time_levels(benchmark::State& state, Level level) {
    world();
    uint32_t seed = 0;
    long tries = 0;
    allocations = 0;
    for (auto _ : state) {
        seed = seed % 1000 + 1;
        state.PauseTiming();
        start_catalog_level(seed, level(seed));
        counting = true;
        state.ResumeTiming();
        generate_new_level();
        state.PauseTiming();
        counting = false;
        tries += 1 + level_generation.refused_tries;
        state.ResumeTiming();
    }
    state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void bench_dungeon_level(benchmark::State& state) {
    time_levels(state, [](uint32_t seed) { return static_cast<int>(1 + seed % 127); });
}
BENCHMARK(bench_dungeon_level)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void bench_town(benchmark::State& state) {
    time_levels(state, [](uint32_t) { return 0; });
}
BENCHMARK(bench_town)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Seeds and depths whose levels hold what is asked for, found before any clock runs.
struct seeded_level {
    uint32_t seed;
    int depth;
};

template <typename Holds>
std::vector<seeded_level> levels_holding(Holds holds) {
    world();
    std::vector<seeded_level> found;
    for (uint32_t seed = 1; seed <= 20000 && found.size() < 50; seed++) {
        const int depth = static_cast<int>(30 + seed % 98);
        start_catalog_level(seed, depth);
        generate_new_level();
        if (holds()) found.push_back({seed, depth});
    }
    return found;
}

void time_found_levels(benchmark::State& state, const std::vector<seeded_level>& found) {
    size_t next = 0;
    allocations = 0;
    for (auto _ : state) {
        const seeded_level level = found[next++ % found.size()];
        state.PauseTiming();
        start_catalog_level(level.seed, level.depth);
        counting = true;
        state.ResumeTiming();
        generate_new_level();
        state.PauseTiming();
        counting = false;
        state.ResumeTiming();
    }
    state.counters["levels"] = static_cast<double>(found.size());
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void bench_level_with_greater_vault(benchmark::State& state) {
    static const std::vector<seeded_level> found = levels_holding([] { return built_room_count(room_greater_vault) > 0; });
    time_found_levels(state, found);
}
BENCHMARK(bench_level_with_greater_vault)->Iterations(500)->Unit(benchmark::kMicrosecond);

void bench_level_with_largest_chambers(benchmark::State& state) {
    static const std::vector<seeded_level> found = levels_holding([] {
        for (int i = 0; i < level_generation.room_count; i++) {
            const built_room& room = level_generation.rooms[i];
            if (room.type == room_chambers && room.bottom - room.top == 43 && room.right - room.left == 65) return true;
        }
        return false;
    });
    time_found_levels(state, found);
}
BENCHMARK(bench_level_with_largest_chambers)->Iterations(500)->Unit(benchmark::kMicrosecond);

// An ordered pit has one race along the ends of its long rows.
bool holds_ordered_pit() {
    for (int i = 0; i < level_generation.room_count; i++) {
        const built_room& room = level_generation.rooms[i];
        if (room.type != room_monster_pit) continue;
        const int cy = room.top + 5, cx = room.left + 12;
        std::set<int> ends;
        for (int row : {cy - 2, cy + 2})
            for (int column = cx - 9; column <= cx + 9; column++)
                if (std::abs(column - cx) >= 4) ends.insert(cave_monster_index[layer_index(row, column)]
                                                                ? monster_list[cave_monster_index[layer_index(row, column)]].race
                                                                : 0);
        if (ends.size() == 1 && *ends.begin()) return true;
    }
    return false;
}

void bench_level_with_ordered_pit(benchmark::State& state) {
    static const std::vector<seeded_level> found = levels_holding(holds_ordered_pit);
    time_found_levels(state, found);
}
BENCHMARK(bench_level_with_ordered_pit)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Each themed type forced, at depths across its window.
void bench_themed_level(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const themed_level_size& size = themed_level_sizes[type - 1];
    std::vector<seeded_level> levels;
    for (uint32_t seed = 1; seed <= 50; seed++) {
        const int depth = size.min_depth + static_cast<int>(seed) % (std::min<int>(size.max_depth, 127) - size.min_depth + 1);
        if (depth != 99 && depth != 100) levels.push_back({seed, depth});
    }
    forced_themed_type = type;
    time_found_levels(state, levels);
    forced_themed_type = 0;
}
BENCHMARK(bench_themed_level)->DenseRange(1, 6)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
