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
#include "lit_room_level.h"
#include "started_library.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"

namespace {

struct dungeon : lit_room_level {
    dungeon() : lit_room_level("spell-casting") {}
};

// Built on the first call and kept until the program ends, so generating the level stays outside
// the timed loop.
dungeon& level() {
    static dungeon d;
    return d;
}

void BM_RepeatedMagicMissile(benchmark::State& state) {
    dungeon& d = level();
    if (!d.row) state.SkipWithError("no lit room with a wall 10 grids east");
    player_record* p = player;
    int caster = -1;
    // The class index is also used for the magic table, so both counts bound the search; it stops
    // at the first class whose first spell is number 0.
    for (int c = 0; c < limits->p_class_count && c < limits->p_magic_count && caster < 0; c++)
        if (p_magic_table[c].book_tval == 90 && p_magic_table[c].spells[0].spell_number == 0) caster = c;
    if (caster < 0) state.SkipWithError("no class casts Magic Missile first");
    p->class_index = static_cast<uint8_t>(caster);
    point_player_records();
    for (int stat = 0; stat < stat_count; stat++) {  // a sure cast
        p->stat_now[stat] = p->stat_peak[stat] = 218;
        p->stat_table_index[stat] = 37;
    }
    // The book goes into slot 0, the slot that the first value in the repeat buffer picks.
    init_object_from_kind(&inventory[0], find_kind_index(90, 0));
    inventory[0].number = 1;
    options->option_values[opt_auto_more] = 1;
    // With the wall 10 grids east, column + 9 is the last grid before it.
    if (!place_single_monster(d.row, d.column + 9, 1, false)) state.SkipWithError("no monster");
    const int monster = cave_monster_index[layer_index(d.row, d.column + 9)];
    long hits = 0;
    auto cast = [&] {
        // Looks at the result of the cast before: if that one left 29990 of 30000, hits goes up
        // here, before the next line heals the monster. Healing each time also keeps the damage
        // from adding up until the monster dies.
        if (monster_list[monster].hit_points < 30000) hits++;
        monster_list[monster].hit_points = monster_list[monster].max_hit_points = 30000;
        p->mana_now = p->mana_max = 100;
        // Book 0, spell 0 and direction 6, east towards the monster; refilled so that each cast
        // starts from the same three answers.
        repeat_buffer = repeat_record{{0, 0, 6}, 3, 0};
        cmd_cast();
    };
    // One cast before counting starts keeps first-use allocations out of the measured figure.
    cast();  // warm
    // Full hit points here mean the cast did no damage, so the loop would not be timing a hit.
    if (monster_list[monster].hit_points == 30000) state.SkipWithError("the warming cast missed");
    allocation_count::allocations = 0;
    allocation_count::counting = true;
    for (auto _ : state) cast();
    allocation_count::counting = false;
    // The total is divided by the iterations: 3000 allocations over 1000 casts would show as 3.
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocation_count::allocations), benchmark::Counter::kAvgIterations);
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["energy"] = p->energy_spent;
    state.counters["fail"] = spell_fail_chance(0);
}
BENCHMARK(BM_RepeatedMagicMissile)->Iterations(1000);

}  // namespace
