// The derived character state over the game's own library: the whole bonus calculation for a
// character wearing twelve items under five timed effects (and in a shape), the four small
// steps after it, and the specialty test every rule asks.
#include <benchmark/benchmark.h>

#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "effects/bonuses.h"
#include "effects/player_limits.h"
#include "game/specialties.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "started_library.h"
#include "allocation_count.h"

namespace {

// One row of outfit: dress() builds the item from the kind that tval and sval name, puts it in
// inventory[slot] and overrides its pval.
struct worn_item {
    int slot, tval, sval, pval;
};
// Each row fills a different slot, so no item overwrites another, and the number of rows is what
// the "worn" counter reports.
constexpr worn_item outfit[] = {
    {slot_weapon, tval_sword, 17, 0},       {slot_bow, tval_bow, 13, 0},
    {slot_left_ring, tval_ring, 24, 2},     {slot_right_ring, tval_ring, 18, 0},
    {slot_amulet, tval_amulet, 7, 3},       {slot_light, tval_light, 1, 5000},
    {slot_body_armour, tval_hard_armour, 4, 0}, {slot_cloak, tval_cloak, 2, 0},
    {slot_shield, tval_shield, 3, 0},       {slot_helm, tval_helm, 3, 0},
    {slot_gloves, tval_gloves, 2, 0},       {slot_boots, tval_boots, 3, 0},
};

// A dressed Arcanist, kept for the run.
struct bench_world {
    // A member is built before the constructor's body runs, so the library is started by the time
    // dress() looks up kinds and records.
    started_library library{"bonuses"};
    bench_world() { dress(); }
    // The body of a destructor runs before the members are destroyed, so the player's records are
    // let go while the library still stands.
    ~bench_world() { forget_player_records(); }
    static void dress() {
        *player = {};
        // Set before point_player_records(), which picks the records by these indexes; the race
        // index stays at the zero the clear left.
        player->class_index = 1;
        point_player_records();
        player->character_level = 30;
        for (int s = 0; s < stat_count; s++) player->stat_peak[s] = player->stat_now[s] = 16;
        // Entry l holds 10 * l, so a character of level 30 has 300 at entry 30. Levels count from
        // 1.
        for (int l = 1; l <= player_level_max; l++) player->hit_point_rolls[l] = static_cast<int16_t>(10 * l);
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        player->learned_specialties[0] = specialty_evasion;
        player->learned_specialties[1] = specialty_enhance_magic;
        player->specialties_in_use = 2;
        for (const worn_item& w : outfit) {
            object& obj = inventory[w.slot];
            init_object_from_kind(&obj, find_kind_index(w.tval, w.sval));
            obj.pval = static_cast<int16_t>(w.pval);
            obj.to_h = obj.to_d = 2;
            obj.ident |= ident_known;
        }
        player->timer_haste = player->timer_blessing = player->timer_heroism = 100;
        player->timer_resist_fire = player->timer_magic_defence = 100;
        player->carried_weight = 900;
        // Derives the state once here, so the first timed pass does not start from a cleared
        // record.
        compute_player_bonuses(false);
    }
};

// The character is dressed once, on the first call, and shared by the benchmarks here, so one that
// changes it must put it back.
bench_world& world() {
    static bench_world w;
    return w;
}

void BM_ComputePlayerBonuses(benchmark::State& state) {
    world();
    for (auto _ : state) {
        compute_player_bonuses(false);
        benchmark::DoNotOptimize(player->speed_value);
    }
    state.counters["worn"] = static_cast<double>(sizeof outfit / sizeof outfit[0]);
}
BENCHMARK(BM_ComputePlayerBonuses);

void BM_ComputePlayerBonusesSilently(benchmark::State& state) {
    world();
    for (auto _ : state) {
        compute_player_bonuses(true);
        benchmark::DoNotOptimize(player->speed_value);
    }
}
BENCHMARK(BM_ComputePlayerBonusesSilently);

// The four steps share one iteration, so the time reported is their sum.
void BM_LightHitPointsManaAndSlots(benchmark::State& state) {
    world();
    for (auto _ : state) {
        compute_light_radius();
        compute_max_hit_points();
        compute_max_mana();
        compute_specialty_slots();
        benchmark::DoNotOptimize(player->mana_max);
    }
}
BENCHMARK(BM_LightHitPointsManaAndSlots);

void BM_ComputePlayerBonusesInShape(benchmark::State& state) {
    world();
    player->shape_index = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        compute_player_bonuses(false);
        benchmark::DoNotOptimize(player->speed_value);
    }
    // Back to the normal shape, since the next run uses the same character.
    player->shape_index = shape_normal;
}
BENCHMARK(BM_ComputePlayerBonusesInShape)->Arg(shape_bear)->Arg(shape_wyrm)->Arg(shape_vampire);

// Asked for a learned specialty (the second entry), a class ability, a race ability and one
// the character lacks; the allocations counted.
void BM_PlayerHasSpecialty(benchmark::State& state) {
    world();
    const int asked[] = {specialty_enhance_magic, specialty_strong_magic, specialty_bearskin, specialty_fury};
    const int number = asked[state.range(0)];
    // A copy of the race record takes the extra ability, so the library's own table stays as
    // loaded.
    p_race race = *player_race_record;
    // A race ability's bit is its distance from race_special_first.
    race.specials |= 1u << (specialty_bearskin - race_special_first);
    const p_race* kept = player_race_record;
    player_race_record = &race;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        // A fresh copy passed through DoNotOptimize keeps the compiler from working out the answer
        // ahead for a known number.
        int n = number;
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(player_has_specialty(n));
    }
    allocation_count::counting = false;
    // The pointer must leave the local copy before the function returns and the copy is gone.
    player_race_record = kept;
    state.counters["allocations"] = static_cast<double>(allocation_count::allocations);
}
// DenseRange includes both ends, so the arguments 0 to 3 cover the four entries of asked.
BENCHMARK(BM_PlayerHasSpecialty)->DenseRange(0, 3);

}  // namespace
