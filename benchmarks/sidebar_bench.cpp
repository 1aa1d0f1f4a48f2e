// The whole sidebar and the lower status through the redraw work on an 80x26 screen with the
// extra rows shown: a caster tracking a wounded monster, with some effect tags lit.
#include <benchmark/benchmark.h>

#include "data/chosen_records.h"
#include "data/monster_records.h"
#include "data/records.h"
#include "foundation/term.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

p_class caster_class{};
p_magic caster_magic{};
// Both tables leave index 0 blank and use index 1, so the counts and limits set below are 2 for
// one real entry.
monster_race races[2]{};
monster monsters[2]{};
limits_record sizes{};

// Points the game's global tables at the small records above instead of a loaded library, so
// tear_down_character has to run afterwards to take those pointers back. In limits only the two
// sizes set here are nonzero.
void set_up_character() {
    reset_option_record();
    allocate_level_layers();
    caster_magic.book_tval = 90;
    player_class_record = &caster_class;
    player_magic_record = &caster_magic;
    races[1].mana = 20;
    monster_race_table = races;
    sizes.monster_race_count = 2;
    sizes.level_monster_max = 2;
    limits = &sizes;
    monsters[1].race = 1;
    monsters[1].hit_points = 23;
    monsters[1].max_hit_points = 40;
    monsters[1].current_mana = 7;
    monsters[1].visible = 1;
    monster_list = monsters;
    // One past the last used slot; tear_down_character puts it back to 1, which leaves no monster
    // in the list.
    monster_list_end = 2;

    player_record* p = player;
    *p = {};
    p->character_level = 27;
    p->highest_level = 27;
    p->experience_points = p->peak_experience = 90000;
    p->gold_pieces = 31415;
    for (int i = 0; i < stat_count; i++) p->stat_now[i] = p->stat_peak[i] = p->stat_in_use[i] = 58;
    p->hit_points_now = 180;
    p->hit_points_max = 240;
    p->mana_now = 30;
    p->mana_max = 55;
    p->cut_severity = 40;
    p->stun_severity = 20;
    p->timer_blessing = p->timer_haste = p->timer_resist_fire = 30;
    p->current_depth = 12;
    p->nourishment = 5000;
    p->speed_value = 120;
    // An index into monster_list: the bar follows slot 1, at 23 of 40 hit points, a little over
    // half.
    p->health_bar_monster = 1;
    buttons_on_status_line = 1;
    character_ready = 1;
    install_pending_work_rows();
}

// Pending work is dropped first, while the tables it could draw from are still in place; only then
// are the pointers cleared and the layers released.
void tear_down_character() {
    reset_pending_work();
    character_ready = 0;
    forget_player_records();
    monster_race_table = nullptr;
    limits = nullptr;
    monster_list = nullptr;
    monster_list_end = 1;
    release_level_layers();
}

void BM_RedrawSidebarAndLowerStatus(benchmark::State& state) {
    headless_term screen{};
    headless_open(&screen, 80, 26);
    set_up_character();
    compute_panel_size();
    // Skipping does not return: the loop below then makes no pass, and the teardown after it still
    // runs.
    if (!screen_has_extra_rows) state.SkipWithError("no extra rows");
    for (auto _ : state) {
        // Raised inside the loop so that each pass has both parts to redraw.
        player->redraw_flags |= redraw_sidebar | redraw_lower_status;
        process_redraw_flags();
        benchmark::ClobberMemory();
    }
    tear_down_character();
    headless_close(&screen);
}
BENCHMARK(BM_RedrawSidebarAndLowerStatus);

// The same followed by the refresh: with nothing changed the terminal sends nothing.
void BM_RedrawSidebarAndLowerStatusThenRefresh(benchmark::State& state) {
    headless_term screen{};
    headless_open(&screen, 80, 26);
    set_up_character();
    compute_panel_size();
    player->redraw_flags |= redraw_sidebar | redraw_lower_status;
    process_redraw_flags();
    // This first drawing goes out before recording starts, so the recorded calls come from the
    // loop alone, where the screen already holds the same cells.
    term_refresh();
    screen.recording = true;
    for (auto _ : state) {
        player->redraw_flags |= redraw_sidebar | redraw_lower_status;
        process_redraw_flags();
        term_refresh();
    }
    // Action calls are allowed; a recorded call to any other hook marks the run as failed.
    for (const headless_call& call : screen.calls)
        if (call.hook != headless_call_action) state.SkipWithError("a cell was sent again");
    screen.calls.clear();
    tear_down_character();
    headless_close(&screen);
}
BENCHMARK(BM_RedrawSidebarAndLowerStatusThenRefresh);

}  // namespace
