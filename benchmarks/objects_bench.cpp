// The object core over the game's own library: the kind roll by depth, the value and stacking
// tests over a table of objects, and compaction of a full object list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "started_library.h"
#include "world/level_layers.h"

namespace {

// The started library with the generator seeded, kept for the whole run.
struct bench_world {
    started_library library{"objects"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(77);
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

int random_kind() { return object_alloc_table[random_below(object_alloc_count)].index; }

// Objects of every class, a third of them known, with bonuses and grown dice here and there.
std::vector<object> object_table(int count) {
    std::vector<object> objects(count);
    for (object& obj : objects) {
        init_object_from_kind(&obj, random_kind());
        obj.to_h = static_cast<int16_t>(random_below(11) - 3);
        obj.to_d = static_cast<int16_t>(random_below(11) - 3);
        if (random_below(3) == 0) obj.ident |= ident_known;
        if (random_below(5) == 0) obj.ds = static_cast<uint8_t>(obj.ds + 1);
        if (random_below(4) == 0) obj.pval = static_cast<int16_t>(random_below(5));
    }
    return objects;
}

void BM_RollObjectKind(benchmark::State& state) {
    world();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(roll_object_kind(level));
}
BENCHMARK(BM_RollObjectKind)->Arg(1)->Arg(50)->Arg(127);

void BM_PriceObject(benchmark::State& state) {
    world();
    const std::vector<object> objects = object_table(256);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(price_object(&objects[i++ & 255]));
}
BENCHMARK(BM_PriceObject);

void BM_ObjectsCanStack(benchmark::State& state) {
    world();
    // Pairs of one kind, so that most tests run to their common rules.
    std::vector<object> first = object_table(256), second = first;
    for (object& obj : second)
        if (random_below(2)) obj.to_h = static_cast<int16_t>(obj.to_h + 1);
    size_t i = 0;
    for (auto _ : state) {
        size_t n = i++ & 255;
        benchmark::DoNotOptimize(objects_can_stack(&first[n], &second[n]));
    }
}
BENCHMARK(BM_ObjectsCanStack);

// A full list: every record but the last on the floor, spread over the level.
void fill_object_list() {
    reset_object_list();
    std::fill(cave_object_index, cave_object_index + level_grid_count, int16_t{0});
    for (int i = claim_object_slot(); i; i = claim_object_slot()) {
        object& obj = object_list[i];
        init_object_from_kind(&obj, random_kind());
        obj.y = static_cast<uint8_t>(1 + random_below(level_height - 2));
        obj.x = static_cast<uint8_t>(1 + random_below(level_width - 2));
        int16_t& head = cave_object_index[layer_index(obj.y, obj.x)];
        obj.next_object = head;
        head = static_cast<int16_t>(i);
    }
}

void BM_ShrinkObjectList(benchmark::State& state) {
    world();
    player->grid_row = level_height / 2;
    player->grid_column = level_width / 2;
    for (auto _ : state) {
        state.PauseTiming();
        fill_object_list();
        state.ResumeTiming();
        shrink_object_list(64);
    }
    state.counters["records"] = object_list_limit();
}
BENCHMARK(BM_ShrinkObjectList)->Unit(benchmark::kMicrosecond);

}  // namespace
