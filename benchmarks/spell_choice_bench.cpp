// One spell choice of a SMART caster with nearly every spell of all four words and full mana,
// five grids from the player in a lit room of a generated library level: the line of fire, the
// prunings, the open grids round the player and the ratings. Heap allocations are counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "foundation/random.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/spell_choice.h"
#include "objects/flavours.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/view.h"

namespace {

void BM_SmartCasterChoosesAmongManySpells(benchmark::State& state) {
    started_library library{"spell-choice"};
    install_pending_work_rows();
    build_view_tables();
    restore_default_visuals();
    *player = player_record{};
    player->current_depth = player->deepest_depth = 30;
    player->character_level = 30;
    player->hit_points_max = player->hit_points_now = 300;
    player->mana_max = 50;
    random_quick_mode = 0;
    seed_random(20261228);
    generate_new_level();
    character_ready = 1;

    // A lit room of floor round the player's grid.
    const int row = level_height / 2, column = level_width / 2;
    for (int r = row - 8; r <= row + 8; r++)
        for (int c = column - 12; c <= column + 12; c++) {
            remove_monster_on_grid(r, c);
            set_grid_feature(r, c, feat_floor);
            cave_flags[pack_grid(r, c)] |= grid_room | grid_glowing;
        }
    swap_grid_occupants(player->grid_row, player->grid_column, row, column);
    recompute_player_view();

    monster_race& race = monster_race_table[1];
    race.flags2 |= mon2_SMART;
    race.flags2 &= ~mon2_STUPID;
    race.spells1 = race.spells2 = race.spells3 = race.spells4 = 0xFFFFFFFFu;
    race.mana = 200;
    race.spell_power = 40;
    monster record{};
    record.race = 1;
    record.hit_points = 150;
    record.max_hit_points = 200;  // hurt: healing stays in
    record.current_speed = race.speed;
    record.current_mana = 200;
    record.min_range = 1;
    record.best_range = 4;
    record.harass_allowance = 2;
    const int slot = store_new_monster(row, column + 5, &record);
    monster_list[slot].player_distance = 5;

    long chosen = 0;
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) {
        monster_list[slot].harass_allowance = 2;
        const int spell = choose_monster_spell(slot, false);
        chosen += spell != 0;
        benchmark::DoNotOptimize(spell);
    }
    allocation_count::counting = false;
    state.counters["chosen"] = static_cast<double>(chosen) / static_cast<double>(state.iterations());
    state.counters["allocations"] =
        static_cast<double>(allocation_count::allocations) / static_cast<double>(state.iterations());
    character_ready = 0;
    level_ready = 0;
}
BENCHMARK(BM_SmartCasterChoosesAmongManySpells)->Unit(benchmark::kMicrosecond);

}  // namespace
