// The character sheet's pages built and copied to an 80x24 term, and the whole dump of a dead
// character with a full pack, equipment, home, 300 notes and 15 messages; allocations counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "allocation_count.h"
#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "interface/messages.h"
#include "objects/object_record.h"
#include "objects/store_record.h"
#include "plain_character.h"
#include "screens/character_dump.h"
#include "screens/character_sheet.h"
#include "screens/notes.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library started("sheet");
    return started;
}

// An identified single item of a kind chosen by i. The kinds run from 1 to object_kind_count - 1
// and then start again, so kind 0 is never used: with 400 kinds, i = 398 gives 399 and i = 399
// gives 1. The table must hold at least two kinds, or the remainder divides by zero.
object carried(int i) {
    object obj{};
    obj.kind = static_cast<int16_t>(1 + i % (limits->object_kind_count - 1));
    obj.tval = object_kind_table[obj.kind].tval;
    obj.sval = object_kind_table[obj.kind].sval;
    obj.number = 1;
    obj.ident = ident_known;
    return obj;
}

void prepare_full_character() {
    // Comes first because carried() reads limits and object_kind_table, which the started library
    // supplies.
    library();
    prepare_plain_character(5);
    point_player_records();
    player->character_dead = 1;
    for (int slot = 0; slot < pack_slot_count; slot++) inventory[slot] = carried(slot);
    for (int slot = slot_weapon; slot <= slot_boots; slot++) inventory[slot] = carried(slot);
    player->equipment_count = 12;
    store& home = stores[store_home];
    // Starting at 40 gives the home's stock other kinds than the first slots of the pack.
    for (int i = 0; i < store_stock_size; i++) home.stock[i] = carried(40 + i);
    home.stock_count = store_stock_size;
    for (int i = 0; i < note_list_size; i++) {
        note_record& note = note_list[i];
        // The fields vary with i at different periods: note 299 gets turn 1299, depth 99, level 50
        // and kind 6.
        note.turn = 1000 + i;
        note.depth = i % 100;
        note.character_level = 1 + i % 50;
        note.kind = static_cast<uint8_t>(1 + i % 14);
        std::snprintf(note.text, sizeof note.text, "Note %d of a long diary, wrapped where it runs past the line", i);
    }
    for (int i = 0; i < 15; i++) log_message("The cave spider bites you.", message_type_generic);
}

// Runs body once for each iteration and counts only what it allocates, since counting is off
// between passes. The counter is the total over all iterations, not an average. body is a plain
// function pointer, so the lambdas passed here cannot capture anything.
void run_counted(benchmark::State& state, void (*body)()) {
    long allocations = 0;
    for (auto _ : state) {
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        body();
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_SheetPageZero(benchmark::State& state) {
    prepare_full_character();
    run_counted(state, [] {
        show_character_sheet(0);
        term_refresh();
    });
}
BENCHMARK(BM_SheetPageZero);

void BM_SheetPageOne(benchmark::State& state) {
    prepare_full_character();
    run_counted(state, [] {
        show_character_sheet(1);
        term_refresh();
    });
}
BENCHMARK(BM_SheetPageOne);

// The pages' canvases alone, without the term.
void BM_SheetPagesBuiltOnly(benchmark::State& state) {
    prepare_full_character();
    run_counted(state, [] {
        for (int page = 0; page < 2; page++) {
            const text_canvas canvas = sheet_page_canvas(page);
            // Clearing the canvas before each build is part of the timed work.
            clear_canvas_lines(canvas, 0, canvas.line_count);
            benchmark::DoNotOptimize(build_character_dump(canvas, page));
        }
    });
}
BENCHMARK(BM_SheetPagesBuiltOnly);

void BM_WholeDump(benchmark::State& state) {
    prepare_full_character();
    int lines = 0;
    run_counted(state, [] {
        const text_canvas canvas = character_dump_canvas();
        clear_canvas_lines(canvas, 0, canvas.line_count);
        benchmark::DoNotOptimize(build_character_dump(canvas, 2));
    });
    // Built once more outside the clock to learn the line count, because the lambda above captures
    // nothing and cannot hand its result out.
    const text_canvas canvas = character_dump_canvas();
    clear_canvas_lines(canvas, 0, canvas.line_count);
    lines = build_character_dump(canvas, 2);
    state.counters["lines"] = lines;
}
BENCHMARK(BM_WholeDump);

}  // namespace
