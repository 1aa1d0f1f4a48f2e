// Object names over the game's own library: a mixed table of objects of every class, known
// and unknown, aware and not, with bonuses, charges and inscriptions, named in each mode; and
// the flavour deal of a game start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/random.h"
#include "interface/display_flags.h"
#include "interface/intern.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_names.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "started_library.h"

namespace {

// The game's library with its flavours dealt, kept for the whole run.
struct bench_world {
    started_library library{"names"};
    std::vector<object_kind> loaded_kinds;  // as the files gave them, before the deal
    std::vector<flavor> loaded_flavours;
    bench_world() {
        random_quick_mode = 0;
        seed_random(91);
        loaded_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
        loaded_flavours.assign(flavor_table, flavor_table + limits->flavor_count);
        flavour_seed = 12345;
        assign_flavours();
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// Objects of every kind the levels make, half of their kinds aware, a third known, some in
// stacks, with bonuses, charges, recharging, discounts and notes here and there.
std::vector<object> object_table(int count) {
    const uint16_t notes[] = {0, intern_text("spare"), intern_text("@r1#Stinger"), intern_text("keep for the deep")};
    std::vector<object> objects(count);
    for (object& obj : objects) {
        int k = object_alloc_table[random_below(object_alloc_count)].index;
        if (random_below(2)) object_kind_table[k].aware = 1;
        init_object_from_kind(&obj, k);
        obj.number = static_cast<uint8_t>(random_below(4) ? 1 : 1 + random_below(20));
        obj.to_h = static_cast<int16_t>(random_below(11) - 3);
        obj.to_d = static_cast<int16_t>(random_below(11) - 3);
        if (random_below(3) == 0) obj.ident |= ident_known;
        if (random_below(4) == 0) obj.pval = static_cast<int16_t>(random_below(9));
        if (random_below(6) == 0) obj.timeout = static_cast<int16_t>(random_below(50));
        if (random_below(5) == 0) obj.discount = static_cast<uint8_t>(10 * random_below(8));
        obj.note = notes[random_below(4)];
    }
    return objects;
}

void BM_DescribeObject(benchmark::State& state) {
    world();
    const int mode = static_cast<int>(state.range(0));
    small_screen_flag = mode == name_mode_narrow;
    static const std::vector<object> objects = object_table(512);
    char name[object_name_size];
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(describe_object(name, &objects[i++ & 511], true, mode));
        benchmark::ClobberMemory();
    }
    small_screen_flag = 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DescribeObject)->DenseRange(0, 4);

// A whole deal from the records as loaded.
void BM_AssignFlavours(benchmark::State& state) {
    bench_world& w = world();
    std::vector<object_kind> dealt(object_kind_table, object_kind_table + limits->object_kind_count);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(w.loaded_kinds.begin(), w.loaded_kinds.end(), object_kind_table);
        std::copy(w.loaded_flavours.begin(), w.loaded_flavours.end(), flavor_table);
        state.ResumeTiming();
        assign_flavours();
    }
    std::copy(dealt.begin(), dealt.end(), object_kind_table);
}
BENCHMARK(BM_AssignFlavours)->Unit(benchmark::kMicrosecond);

}  // namespace
