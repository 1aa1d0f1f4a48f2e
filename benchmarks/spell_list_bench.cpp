// The spell list of the library's longest book, drawn and refreshed onto the 80x24 term, as
// the object recall shows it; allocations counted.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "data/chosen_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "game/spell_info.h"
#include "plain_character.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library lib{"spell-list"};
    return lib;
}

void BM_SpellListOfTheLongestBook(benchmark::State& state) {
    library();
    prepare_plain_character(1);
    // The class and book with the most spells; the character reaches half of them.
    int best_class = 0, best_sval = 0, most = -1;
    for (int c = 0; c < limits->p_class_count; c++) {
        const p_magic& magic = p_magic_table[c];
        if (!magic.book_tval) continue;
        for (int sval = 0; sval <= 8; sval++) {
            int count = magic.book_starts[sval + 2] - magic.book_starts[sval + 1];
            if (count > most) most = count, best_class = c, best_sval = sval;
        }
    }
    player->class_index = static_cast<uint8_t>(best_class);
    point_player_records();
    player->character_level = 25;
    player->spells_worked_bits[0] = player->spells_worked_bits[1] = 0x55555555;
    const int tval = player_magic_record->book_tval;
    long allocations = 0;
    for (auto _ : state) {
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        print_spell_list(tval, best_sval, 1, 14);
        term_refresh();
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
        term_erase_cells(0, 1, 255);  // the title changes, so each refresh redraws it
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["spells"] = most;
}
BENCHMARK(BM_SpellListOfTheLongestBook);

}  // namespace
