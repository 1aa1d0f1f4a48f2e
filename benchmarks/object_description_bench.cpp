// The object information texts over the game's own library: the whole text of a fully known
// artifact weapon (description, abilities and the melee paragraph with its two bonus passes)
// into a sink that keeps nothing, and the abilities and activation of every artifact.
#include <benchmark/benchmark.h>

#include <cstring>

#include "allocation_count.h"
#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/object_records.h"
#include "data/records.h"
#include "effects/bonuses.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "objects/artifact_names.h"
#include "objects/object_core.h"
#include "objects/object_description.h"
#include "objects/object_flags.h"
#include "started_library.h"

namespace {

void null_sink(uint8_t, const char* text) { benchmark::DoNotOptimize(text); }

// An artifact as the player holds it once fully known.
object artifact_object(int a) {
    const artifact& art = artifact_table[a];
    object obj{};
    init_object_from_kind(&obj, find_kind_index(art.tval, art.sval));
    obj.artifact = static_cast<uint8_t>(a);
    obj.pval = art.pval;
    obj.to_h = art.to_h;
    obj.to_d = art.to_d;
    obj.to_a = art.to_a;
    obj.dd = art.dice_count;
    obj.ds = art.dice_sides;
    if (art.activation) {
        obj.extra_kind = extra_power_activation;
        obj.extra_index = art.activation;
    }
    obj.ident = ident_known | ident_fully_known;
    return obj;
}

// A level 30 Sellsword with a dagger in hand, kept for the run.
struct bench_world {
    started_library library{"description"};
    int weapon_artifact = 0;  // the first standard artifact that is a melee weapon
    bench_world() {
        *player = {};
        point_player_records();
        player->character_level = 30;
        for (int s = 0; s < stat_count; s++) player->stat_peak[s] = player->stat_now[s] = 17;
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        init_object_from_kind(&inventory[slot_weapon], find_kind_index(tval_sword, 4));
        compute_player_bonuses(false);
        for (int a = 1; a < first_invented_artifact && a < limits->artifact_count; a++) {
            const artifact& art = artifact_table[a];
            if (art.tval >= tval_digging && art.tval <= tval_sword && art.name) {
                weapon_artifact = a;
                break;
            }
        }
        text_sink_hook = null_sink;
    }
    ~bench_world() { forget_player_records(); }
};

bench_world& world() {
    static bench_world w;
    return w;
}

void BM_WholeArtifactWeaponText(benchmark::State& state) {
    bench_world& w = world();
    if (!w.weapon_artifact) {
        state.SkipWithError("no artifact weapon in the library");
        return;
    }
    const object obj = artifact_object(w.weapon_artifact);
    char text[2048];
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        describe_object_text(text, sizeof text, &obj, false);
        emit_text(text);
        describe_object_abilities(&obj);
        describe_melee_damage(&obj);
        benchmark::ClobberMemory();
    }
    allocation_count::counting = false;
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations);
}
BENCHMARK(BM_WholeArtifactWeaponText)->Unit(benchmark::kMicrosecond);

void BM_EveryArtifactsAbilitiesAndActivation(benchmark::State& state) {
    world();
    const int count = limits->artifact_count;
    for (auto _ : state) {
        for (int a = 1; a < count; a++) {
            if (!artifact_table[a].name) continue;
            const object obj = artifact_object(a);
            benchmark::DoNotOptimize(describe_object_activation(&obj));
            describe_object_abilities(&obj);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (count - 1));
}
BENCHMARK(BM_EveryArtifactsAbilitiesAndActivation)->Unit(benchmark::kMicrosecond);

}  // namespace
