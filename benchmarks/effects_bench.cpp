// The status line with every item and eight key buttons shown, a timer counting down through
// its setter without anyone noticing, and a note added to a nearly full diary.
#include <benchmark/benchmark.h>

#include "effects/status_line.h"
#include "effects/timed_effects.h"
#include "game/game_state.h"
#include "interface/key_buttons.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

// A character showing all ten items, the speed and the depth, and eight buttons.
void show_every_item() {
    reset_option_record();
    allocate_level_layers();
    player_record* p = player;
    *p = {};
    p->grid_row = 10;
    p->grid_column = 20;
    p->current_depth = 12;
    p->rest_counter = 1523;
    p->nourishment = 700;
    p->learnable_spells = 2;
    p->free_specialty_slots = 1;
    p->timer_blindness = p->timer_confusion = p->timer_fear = 9;
    p->timer_paralysis = p->timer_poison = 9;
    p->speed_value = 123;
    trap_detect_map[pack_grid(10, 20)] = 1;
    buttons_on_status_line = 1;
    key_buttons = {};
    draw_status_line();  // sets the buttons' limits
    const char* const labels[] = {"Esc", "Map", "Inv", "Look", "Rest", "Srch", "Help", "+"};
    for (const char* label : labels) add_bottom_row_button(label, static_cast<uint8_t>(label[0]));
}

void BM_DrawStatusLine(benchmark::State& state) {
    headless_term screen{};
    headless_open(&screen, 160, 24);  // wide enough that every item and button shows
    show_every_item();
    if (key_buttons.count != 8) state.SkipWithError("the buttons did not fit");
    for (auto _ : state) {
        draw_status_line();
        benchmark::ClobberMemory();
    }
    release_level_layers();
    headless_close(&screen);
}
BENCHMARK(BM_DrawStatusLine);

// The world tick's countdown: a running timer that goes on running.
void BM_TimerCountdownUnnoticed(benchmark::State& state) {
    *player = {};
    player->timer_heroism = 10000;
    for (auto _ : state) {
        int value = player->timer_heroism - 1;
        benchmark::DoNotOptimize(set_timed_hero(value > 0 ? value : 10000));
    }
}
BENCHMARK(BM_TimerCountdownUnnoticed);

// One pass over the list: counting 295 notes, then the insert at the end.
void BM_AddNoteToANearlyFullList(benchmark::State& state) {
    allocate_note_list();
    for (int i = 0; i < 295; i++) {
        game_turn = i + 1;
        add_note("an old note", 1, note_kind_player, 1);
    }
    game_turn = 1000;
    for (auto _ : state) {
        add_note("the newest note", 1, note_kind_player, 1);
        note_list[295].turn = 0;  // back to 295 for the next round
    }
    release_note_list();
}
BENCHMARK(BM_AddNoteToANearlyFullList);

}  // namespace
