// Squelch and autoinscription over the game's own library: the squelch test for every slot of
// a full inventory and for a floor pile of 23, and one autoinscription pass over a full pack
// with a full list of kind inscriptions; and the pack list drawn for the prompt.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/intern.h"
#include "objects/autoinscriptions.h"
#include "objects/inventory_lists.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "started_library.h"

namespace {

struct bench_world {
    started_library library{"squelch"};
    bench_world() {
        random_quick_mode = 0;
        seed_random(25);
        // A squelch setting of every kind: marked kinds, marked egos, quality levels.
        for (int k = 1; k < limits->object_kind_count; k++)
            if (random_below(4) == 0) object_kind_table[k].squelch = 1;
        for (int e = 1; e < limits->ego_item_count; e++) ego_item_table[e].squelch = random_below(3) == 0;
        for (uint8_t& level : quality_squelch_levels) level = static_cast<uint8_t>(random_below(quality_level_count));
        options->option_values[opt_hide_squelchable] = 1;
    }
};

bench_world& world() {
    static bench_world w;
    return w;
}

// A mixed object: sensed, known or neither, some inscribed, some of an ego type.
object mixed_object() {
    object obj{};
    init_object_from_kind(&obj, object_alloc_table[random_below(object_alloc_count)].index);
    int knowledge = random_below(3);
    if (knowledge == 1) obj.ident |= ident_sensed, obj.feeling = static_cast<uint8_t>(random_below(11));
    if (knowledge == 2) obj.ident |= ident_known;
    if (random_below(4) == 0) obj.ego = static_cast<uint8_t>(1 + random_below(limits->ego_item_count - 1));
    if (random_below(3) == 0) obj.note = intern_text(random_below(2) ? "@q1 spare" : "keep!k");
    obj.to_h = static_cast<int16_t>(random_below(7) - 3);
    return obj;
}

void BM_SquelchTestFullInventory(benchmark::State& state) {
    world();
    for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = slot == slot_unused ? object{} : mixed_object();
    for (auto _ : state)
        for (int slot = 0; slot < inventory_size; slot++) benchmark::DoNotOptimize(object_is_squelched(&inventory[slot]));
    state.SetItemsProcessed(state.iterations() * inventory_size);
}
BENCHMARK(BM_SquelchTestFullInventory);

void BM_SquelchHidingOfAFloorPile(benchmark::State& state) {
    world();
    std::vector<object> pile(23);
    for (object& obj : pile) obj = mixed_object();
    for (auto _ : state)
        for (const object& obj : pile) benchmark::DoNotOptimize(object_is_hidden_by_squelch(&obj));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pile.size()));
}
BENCHMARK(BM_SquelchHidingOfAFloorPile);

// The notice pass over a full pack whose objects already carry their kinds' inscriptions, with
// all 216 entries in use (the kinds of the pack last, so every search runs the whole list).
void BM_AutoinscribeFullPack(benchmark::State& state) {
    world();
    reset_autoinscriptions();
    for (int k = overflow_slot + 2; autoinscription_count < autoinscription_max - (overflow_slot + 1); k++)
        set_kind_autoinscription(k, "@x1");
    for (int k = 1; k <= overflow_slot + 1; k++) set_kind_autoinscription(k, "@x1");
    for (int slot = 0; slot <= overflow_slot; slot++) {
        init_object_from_kind(&inventory[slot], 1 + slot);
        object_kind_table[1 + slot].aware = 1;
    }
    autoinscribe_pack_objects();  // the first pass inscribes those of listed kinds
    for (auto _ : state) autoinscribe_pack_objects();
    state.SetItemsProcessed(state.iterations() * (overflow_slot + 1));
}
BENCHMARK(BM_AutoinscribeFullPack);

void BM_ListFullPackForPrompt(benchmark::State& state) {
    world();
    for (int slot = 0; slot < pack_slot_count; slot++) inventory[slot] = mixed_object();
    options->option_values[opt_show_weights] = 1;
    for (auto _ : state) list_pack_for_prompt();
}
BENCHMARK(BM_ListFullPackForPrompt);

}  // namespace
