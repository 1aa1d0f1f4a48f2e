// Monster turns at full load: 1000 player turns at normal speed (10000 game turns) on a seeded
// generated dungeon level holding 300 awake, active monsters of the game's library placed with
// their groups and escorts (no breeders, so the count holds), the player in a room resting and
// now and then stepping. Each game turn runs the level loop's sequence with the player's
// command scripted: the monster pass before his action, his action, noise and scent, the
// monster views, the final pass and the mark reset. A second run has a third of the monsters
// afraid inside a lit, seen area round the player (flight and hiding searches). Heap
// allocations in the measured loop are counted. Monsters beside the player strike him and the
// casters in range cast at him: his hit points are put back each player turn. The last
// benchmarks time one melee round of a monster and one of the player.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/energy.h"
#include "game/game_state.h"
#include "game/level_loop.h"
#include "game/melee.h"
#include "game/player_turn.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_view.h"
#include "monsters/race_allocation.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "started_library.h"
#include "world/flows.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/view.h"

namespace {

constexpr int monster_target = 300;
constexpr int player_turns = 1000;

bool no_breeders(int race) { return !(monster_race_table[race].flags2 & mon2_MULTIPLY); }

struct crowded_level {
    started_library library{"monster-turn"};
    std::vector<monster> saved_monsters;
    std::vector<int16_t> saved_occupants;
    int16_t saved_end = 1, saved_count = 0;
    int player_row = 0, player_column = 0;

    explicit crowded_level(bool afraid) {
        install_pending_work_rows();
        build_view_tables();
        restore_default_visuals();
        *player = player_record{};
        player_record* p = player;
        p->current_depth = p->deepest_depth = 20;
        p->character_level = 20;
        p->hit_points_max = p->hit_points_now = 200;
        p->speed_value = 110;
        p->blows_per_turn = 2;
        p->melee_skill = 80;
        p->nourishment = 5000;
        p->game_active = 1;
        random_quick_mode = 0;
        random_state.random_index = 0;
        seed_random(20260101);
        generate_new_level();
        character_ready = 1;
        game_turn = 1;
        move_player_into_a_room();
        crowd_the_level();
        recompute_player_view();
        if (afraid) frighten_a_third();
        refresh_all_monster_views(true);
        saved_monsters.assign(monster_list, monster_list + monster_list_limit());
        saved_occupants.assign(cave_monster_index, cave_monster_index + level_grid_count);
        saved_end = monster_list_end;
        saved_count = monster_count;
    }
    ~crowded_level() {
        clear_player_view();
        character_ready = 0;
        level_ready = 0;
    }

    static bool open_floor(int row, int column) {
        return grid_fully_inside(row, column) && cave_feature[layer_index(row, column)] == feat_floor &&
               !cave_monster_index[layer_index(row, column)];
    }

    void move_player_into_a_room() {
        for (int row = 1; row < level_height - 1; row++)
            for (int column = 1; column < level_width - 1; column++)
                if ((cave_flags[pack_grid(row, column)] & grid_room) && open_floor(row, column) &&
                    open_floor(row, column + 1)) {
                    swap_grid_occupants(player->grid_row, player->grid_column, row, column);
                    player_row = row;
                    player_column = column;
                    return;
                }
    }

    void crowd_the_level() {
        race_restriction_hook = no_breeders;
        apply_race_restriction();
        for (int tries = 0; monster_count < monster_target && tries < 100000; tries++) {
            const int row = 1 + static_cast<int>(random_below(level_height - 2));
            const int column = 1 + static_cast<int>(random_below(level_width - 2));
            if (!open_floor(row, column) || grid_distance(row, column, player_row, player_column) < 5) continue;
            const int race = pick_monster_race(player->current_depth);
            if (race) place_monster_with_company(row, column, race, false, true);
        }
        race_restriction_hook = nullptr;
        apply_race_restriction();
        for (int slot = monster_list_end - 1; slot >= 1 && monster_count > monster_target; slot--)
            if (monster_list[slot].race) remove_monster_by_index(slot);
        for (int slot = 1; slot < monster_list_end; slot++) {
            monster& m = monster_list[slot];
            m.sleep_counter = 0;
            m.mflag |= mflag_active;
        }
    }

    // A lit, seen disc round the player; a third of the monsters afraid inside it.
    void frighten_a_third() {
        for (int row = 1; row < level_height - 1; row++)
            for (int column = 1; column < level_width - 1; column++)
                if (grid_distance(row, column, player_row, player_column) <= 12)
                    cave_flags[pack_grid(row, column)] |= grid_in_view | grid_seen;
        int moved = 0;
        for (int slot = 1; slot < monster_list_end && moved < monster_target / 3; slot++) {
            monster& m = monster_list[slot];
            for (int tries = 0; tries < 200; tries++) {
                const int row = player_row - 12 + static_cast<int>(random_below(25));
                const int column = player_column - 12 + static_cast<int>(random_below(25));
                if (!can_race_occupy_grid(m.race, row, column, false) || (row == player_row && column == player_column))
                    continue;
                swap_grid_occupants(m.row, m.column, row, column);
                m.fear_counter = 250;
                moved++;
                break;
            }
        }
    }

    void restore(bool recompute_view) {
        std::copy(saved_occupants.begin(), saved_occupants.end(), cave_monster_index);
        std::copy(saved_monsters.begin(), saved_monsters.end(), monster_list);
        monster_list_end = saved_end;
        monster_count = saved_count;
        player->grid_row = static_cast<int16_t>(player_row);
        player->grid_column = static_cast<int16_t>(player_column);
        player->energy_store = 0;
        if (recompute_view) recompute_player_view();
    }
};

// The player's scripted action: blows at a monster beside him, else a rest, and every tenth
// turn a step to the other grid of his pair, with the view recomputed.
// The blows of the monsters beside him are undone so the runs go on.
void put_back_hit_points() {
    player_record* p = player;
    p->hit_points_now = p->hit_points_max;
    p->character_dead = 0;
    p->leaving_level_flag = 0;
}

// A monster beside the player takes his blows instead of his rest, its hit points topped up.
bool strike_a_neighbour() {
    player_record* p = player;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            const int row = p->grid_row + dy, column = p->grid_column + dx;
            const int slot = (dy || dx) ? cave_monster_index[layer_index(row, column)] : 0;
            if (slot <= 0) continue;
            monster_list[slot].hit_points = monster_list[slot].max_hit_points = 32767;
            p->rest_counter = 0;
            p->energy_spent = 100;
            attack_monster_at(row, column);
            return true;
        }
    return false;
}

void scripted_player_turn(int turn, bool steps) {
    player_record* p = player;
    put_back_hit_points();
    if (steps && turn % 10 == 9) {
        const int column = p->grid_column + ((turn / 10) % 2 ? -1 : 1);
        if (!cave_monster_index[layer_index(p->grid_row, column)]) {
            swap_grid_occupants(p->grid_row, p->grid_column, p->grid_row, column);
            recompute_player_view();
        }
        p->rest_counter = 0;
    } else if (!strike_a_neighbour()) {
        p->rest_counter = 1;
    }
    p->energy_store = static_cast<int16_t>(p->energy_store - 100);
    int64_t noise = p->noise_level + static_cast<int64_t>(action_noise);
    if (p->rest_counter) noise /= 2;
    if (noise > static_cast<int64_t>(player_noise_peak)) player_noise_peak = static_cast<uint32_t>(noise);
    spread_player_noise();
    lay_player_scent();
    p->player_open_neighbours = 0;
    refresh_all_monster_views(true);
}

void run_player_turns_scripted(bool steps) {
    player_record* p = player;
    int turn = 0;
    while (turn < player_turns) {
        p->energy_store = static_cast<int16_t>(p->energy_store + energy_by_speed(p->speed_value));
        while (p->energy_store >= 100) {
            run_monster_turns(static_cast<uint8_t>(p->energy_store + 1));
            scripted_player_turn(turn++, steps);
        }
        run_monster_turns(0);
        reset_monster_turn_marks();
        game_turn++;
    }
}

// The level loop's own game turns with the player resting, the rest taken up again whenever a
// monster interrupts it.
void run_player_turns_resting() {
    player_record* p = player;
    int turn = 0;
    while (turn < player_turns) {
        if (!p->rest_counter) p->rest_counter = 1000;
        put_back_hit_points();
        const int16_t before = p->energy_store;
        run_game_turn();
        if (p->energy_store < before) turn++;
    }
}

void run_crowd(benchmark::State& state, bool afraid, bool level_loop = false) {
    crowded_level level(afraid);
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.restore(!afraid);
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        state.ResumeTiming();
        if (level_loop)
            run_player_turns_resting();
        else
            run_player_turns_scripted(!afraid);
        state.PauseTiming();
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
        state.ResumeTiming();
        benchmark::ClobberMemory();
    }
    state.counters["monsters"] = static_cast<double>(level.saved_count);
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_ThreeHundredMonstersThousandPlayerTurns(benchmark::State& state) { run_crowd(state, false); }
BENCHMARK(BM_ThreeHundredMonstersThousandPlayerTurns)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredMonstersRestingThroughTheLevelLoop(benchmark::State& state) { run_crowd(state, false, true); }
BENCHMARK(BM_ThreeHundredMonstersRestingThroughTheLevelLoop)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredMonstersAThirdAfraidInView(benchmark::State& state) { run_crowd(state, true); }
BENCHMARK(BM_ThreeHundredMonstersAThirdAfraidInView)->Unit(benchmark::kMillisecond);

// One monster's four blows, hurts and poison, on the player beside it, messages included.
void BM_OneMeleeRound(benchmark::State& state) {
    crowded_level level(false);
    int slot = 1;
    while (slot < monster_list_end && !monster_list[slot].race) slot++;
    monster& m = monster_list[slot];
    swap_grid_occupants(m.row, m.column, level.player_row, level.player_column + 1);
    monster_race& race = monster_race_table[m.race];
    const monster_race saved = race;
    race.flags1 &= ~mon1_NEVER_BLOW;
    race.blows[0] = {1, 1, 3, 8};
    race.blows[1] = {6, 2, 2, 6};
    race.blows[2] = {1, 1, 3, 8};
    race.blows[3] = {6, 2, 2, 6};
    player->real_base_armour = 40;
    long allocations = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        player->hit_points_now = player->hit_points_max = 30000;
        player->timer_poison = 0;
        player->cut_severity = player->stun_severity = 0;
        benchmark::DoNotOptimize(attack_player_with_blows(slot, player->grid_row, player->grid_column));
    }
    allocation_count::counting = false;
    allocations = allocation_count::allocations;
    race = saved;
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OneMeleeRound)->Unit(benchmark::kNanosecond);

// The player's four blows with a fire-branded sword, criticals likely, on a monster of 32767
// hit points put back each round, messages logged.
void BM_PlayerMeleeRound(benchmark::State& state) {
    crowded_level level(false);
    int slot = 1;
    while (slot < monster_list_end && !monster_list[slot].race) slot++;
    monster& m = monster_list[slot];
    const int row = level.player_row, column = level.player_column + 1;
    swap_grid_occupants(m.row, m.column, row, column);
    monster_race& race = monster_race_table[m.race];
    const monster_race saved = race;
    race.flags3 &= ~mon3_IM_FIRE;
    object& weapon = inventory[slot_weapon];
    init_object_from_kind(&weapon, find_kind_index(tval_sword, 1));
    player_record* p = player;
    p->blows_per_turn = 4;
    p->melee_skill = 150;
    p->real_to_dam = 20;
    p->special_attack_flags = attack_brand_fire;
    long allocations = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        m.hit_points = m.max_hit_points = 32767;
        p->energy_spent = 100;
        attack_monster_at(row, column);
    }
    allocation_count::counting = false;
    allocations = allocation_count::allocations;
    race = saved;
    clear_object(&weapon);
    p->special_attack_flags = 0;
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayerMeleeRound)->Unit(benchmark::kNanosecond);

}  // namespace
