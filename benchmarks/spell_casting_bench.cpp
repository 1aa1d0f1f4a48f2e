// Repeated casts of Magic Missile through the cast command at a monster nine grids east across
// a lit room of a seeded generated level: the book, the spell and the direction come from the
// repeat buffer, the messages are only logged. Heap allocations in the measured loop counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "data/chosen_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/disturb.h"
#include "game/game_state.h"
#include "game/spell_casting.h"
#include "game/spell_info.h"
#include "game/work_rows.h"
#include "interface/command_repeat.h"
#include "interface/game_link.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/flavours.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

bool lit_floor(int row, int column) {
    return grid_fully_inside(row, column) && cave_feature[layer_index(row, column)] == feat_floor &&
           !cave_monster_index[layer_index(row, column)] && (cave_flags[pack_grid(row, column)] & grid_glowing);
}

struct dungeon {
    started_library library{"spell-casting"};
    int row = 0, column = 0;  // the player's grid, with 9 lit floor grids east and then a wall

    dungeon() {
        install_pending_work_rows();
        build_view_tables();
        restore_default_visuals();
        *player = player_record{};
        player_record* p = player;
        p->current_depth = p->deepest_depth = 10;
        p->character_level = 20;
        p->hit_points_max = p->hit_points_now = 200;
        p->game_active = 1;
        options->base_delay_factor = 0;
        options->option_values[opt_fresh_before] = 0;
        random_quick_mode = 0;
        random_state.random_index = 0;
        for (uint32_t seed = 20260101; !row && seed < 20260200; seed++) {
            seed_random(seed);
            generate_new_level();
            find_the_room();
        }
        character_ready = 1;
        game_turn = 1;
        swap_grid_occupants(player->grid_row, player->grid_column, row, column);
        recompute_player_view();
        keep_player_in_panel();
        redraw_map_panel();
    }
    void find_the_room() {
        for (int r = 1; r < level_height - 1; r++)
            for (int c = 1; c + 10 < level_width - 1; c++) {
                bool open = (cave_flags[pack_grid(r, c)] & grid_room) && lit_floor(r, c);
                for (int k = 1; open && k < 10; k++) open = lit_floor(r, c + k);
                if (open && (cave_flags[pack_grid(r, c + 10)] & grid_wall) &&
                    cave_feature[layer_index(r, c + 10)] >= feat_granite) {
                    row = r;
                    column = c;
                    return;
                }
            }
    }
};

dungeon& level() {
    static dungeon d;
    return d;
}

void BM_RepeatedMagicMissile(benchmark::State& state) {
    dungeon& d = level();
    if (!d.row) state.SkipWithError("no lit room with a wall 10 grids east");
    player_record* p = player;
    int caster = -1;
    for (int c = 0; c < limits->p_class_count && c < limits->p_magic_count && caster < 0; c++)
        if (p_magic_table[c].book_tval == 90 && p_magic_table[c].spells[0].spell_number == 0) caster = c;
    if (caster < 0) state.SkipWithError("no class casts Magic Missile first");
    p->class_index = static_cast<uint8_t>(caster);
    point_player_records();
    for (int stat = 0; stat < stat_count; stat++) {  // a sure cast
        p->stat_now[stat] = p->stat_peak[stat] = 218;
        p->stat_table_index[stat] = 37;
    }
    init_object_from_kind(&inventory[0], find_kind_index(90, 0));
    inventory[0].number = 1;
    options->option_values[opt_auto_more] = 1;
    if (!place_single_monster(d.row, d.column + 9, 1, false)) state.SkipWithError("no monster");
    const int monster = cave_monster_index[layer_index(d.row, d.column + 9)];
    long hits = 0;
    auto cast = [&] {
        if (monster_list[monster].hit_points < 30000) hits++;
        monster_list[monster].hit_points = monster_list[monster].max_hit_points = 30000;
        p->mana_now = p->mana_max = 100;
        repeat_buffer = repeat_record{{0, 0, 6}, 3, 0};
        cmd_cast();
    };
    cast();  // warm
    if (monster_list[monster].hit_points == 30000) state.SkipWithError("the warming cast missed");
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) cast();
    allocation_count::counting = false;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocation_count::allocations), benchmark::Counter::kAvgIterations);
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["energy"] = p->energy_spent;
    state.counters["fail"] = spell_fail_chance(0);
}
BENCHMARK(BM_RepeatedMagicMissile)->Iterations(1000);

}  // namespace
