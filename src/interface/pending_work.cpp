/*
 * Maps the bits of the player's four flag words to installed functions and runs those whose bits
 * are set, in the order of the table rows. handle_pending_updates goes through update, redraw and
 * window; notice has its own entry. Map updates and redraws wait while the map is covered, their
 * bits staying set.
 */
#include "interface/pending_work.h"

#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/options.h"

namespace {

// Option 0 exists, so the mark for none has to lie outside 0 to 255.
constexpr int16_t no_option = -1;

struct pending_row {
    uint32_t bit;
    uint32_t also_clears;  // taken with the bit when the work runs
    int16_t needs_option;  // the work runs only while this option is on
    pending_work work;
};

void erase_below_message_line() { erase_rows_from(1); }

// The rows in their order of work.
constexpr pending_row notice_start[] = {
    {notice_inscribe, 0, no_option, nullptr},
    {notice_squelch, 0, opt_hide_squelchable, nullptr},
    {notice_combine, 0, no_option, nullptr},
    {notice_reorder, 0, no_option, nullptr},
};
constexpr pending_row update_start[] = {
    {update_bonuses, 0, no_option, nullptr},
    {update_light_radius, 0, no_option, nullptr},
    {update_hit_points, 0, no_option, nullptr},
    {update_mana, 0, no_option, nullptr},
    {update_specialties, 0, no_option, nullptr},
};
// These wait while the map is not shown.
constexpr pending_row update_map_start[] = {
    {update_clear_view, 0, no_option, nullptr},
    {update_recompute_view, 0, no_option, nullptr},
    {update_monster_views_full, update_monster_views, no_option, nullptr},
    {update_monster_views, 0, no_option, nullptr},
    {update_panel, 0, no_option, nullptr},
};
// Clearing comes before anything is drawn on the cleared rows. A row that also clears bits stands
// before the rows for those bits, so they do not draw the same fields again.
constexpr pending_row redraw_start[] = {
    {redraw_clear_rows, 0, no_option, erase_below_message_line},
    {redraw_map, 0, no_option, nullptr},
    {redraw_sidebar, redraw_sidebar_fields, no_option, nullptr},
    {redraw_race_class, 0, no_option, nullptr},
    {redraw_title, 0, no_option, nullptr},
    {redraw_level, 0, no_option, nullptr},
    {redraw_experience, 0, no_option, nullptr},
    {redraw_stats, 0, no_option, nullptr},
    {redraw_armor, 0, no_option, nullptr},
    {redraw_hit_points, 0, no_option, nullptr},
    {redraw_mana, 0, no_option, nullptr},
    {redraw_gold, 0, no_option, nullptr},
    {redraw_shape, 0, no_option, nullptr},
    {redraw_depth, 0, no_option, nullptr},
    {redraw_health, 0, no_option, nullptr},
    {redraw_reserve_bar, 0, no_option, nullptr},
    {redraw_lower_status, redraw_lower_status_fields, no_option, nullptr},
    {redraw_cut, 0, no_option, nullptr},
    {redraw_stun, 0, no_option, nullptr},
    {redraw_hunger, 0, no_option, nullptr},
    {redraw_blind, 0, no_option, nullptr},
    {redraw_confused, 0, no_option, nullptr},
    {redraw_afraid, 0, no_option, nullptr},
    {redraw_poisoned, 0, no_option, nullptr},
    {redraw_state, 0, no_option, nullptr},
    {redraw_speed, 0, no_option, nullptr},
    {redraw_trap_detect, 0, no_option, nullptr},
    {redraw_specialties, 0, no_option, nullptr},
    {redraw_buttons, 0, no_option, nullptr},
    {redraw_effect_tags, 0, no_option, nullptr},
};
constexpr pending_row window_start[] = {
    {window_pack, 0, no_option, nullptr},
    {window_monster_list, 0, no_option, nullptr},
    {window_equipment, 0, no_option, nullptr},
    {window_character, 0, no_option, nullptr},
    {window_character_extra, 0, no_option, nullptr},
    {window_messages, 0, no_option, nullptr},
    {window_overhead_map, 0, no_option, nullptr},
    {window_monster_recall, 0, no_option, nullptr},
    {window_object_recall, 0, no_option, nullptr},
};

template <int n>
struct row_table {
    pending_row rows[n];
    constexpr explicit row_table(const pending_row (&start)[n]) : rows{} { reset(start); }
    constexpr void reset(const pending_row (&start)[n]) {
        for (int i = 0; i < n; i++) rows[i] = start[i];
    }
    // Replaces what the rows held; a null work takes it out again. One call may cover several
    // rows.
    int install(uint32_t bits, pending_work work) {
        int changed = 0;
        for (pending_row& row : rows) {
            if (!(row.bit & bits)) continue;
            row.work = work;
            changed++;
        }
        return changed;
    }
    // One pass in order. Each row reads the live word: work that sets a later row's bit is
    // done in this pass, work that sets an earlier one waits for the next.
    void run(uint32_t* word, bool keep_without_work) const {
        uint32_t pending = *word;
        for (const pending_row& row : rows) {
            if (!pending) return;
            if (!(pending & row.bit)) continue;
            // Without work the bit is dropped, or kept if the caller asks, so that work installed
            // later still finds it. Bits with no row in this table stay in the word either way.
            if (!row.work) {
                if (!keep_without_work) *word = pending &= ~row.bit;
                continue;
            }
            *word = pending & ~(row.bit | row.also_clears);
            // The bit is already cleared, so the work may ask for itself again. With word 6, a row
            // of bit 2 leaves 4; if its work sets 8, the reread gives 12 and a later row of bit 8
            // still runs. When the needed option is off, the request is gone without the work.
            if (row.needs_option == no_option || option_on(row.needs_option)) row.work();
            pending = *word;
        }
    }
};

// Constant-initialised, so work installed by any start-up code is never overwritten.
constinit row_table notice_rows{notice_start};
constinit row_table update_rows{update_start};
constinit row_table update_map_rows{update_map_start};
constinit row_table redraw_rows{redraw_start};
constinit row_table window_rows{window_start};

// The map shows: the world exists and no full-screen display covers it.
bool map_shown() { return character_ready && screen_cover_depth == 0; }

// process_window_flags uses one index for term_table and window_flags, so their lengths must
// agree.
static_assert(term_window_count == term_table_size);

}  // namespace

int set_pending_work(pending_set set, uint32_t bits, pending_work work) {
    switch (set) {
        case pending_set::notice: return notice_rows.install(bits, work);
        case pending_set::update:
            // Update bits are split over two tables, so both are searched and their counts added;
            // 0 means that no row has these bits.
            return update_rows.install(bits, work) + update_map_rows.install(bits, work);
        case pending_set::redraw: return redraw_rows.install(bits, work);
        case pending_set::window: return window_rows.install(bits, work);
    }
    return 0;
}

// Removes installed work and brings back the built-in erase for redraw_clear_rows. Flags already
// set in the player record stay set.
void reset_pending_work() {
    notice_rows.reset(notice_start);
    update_rows.reset(update_start);
    update_map_rows.reset(update_map_start);
    redraw_rows.reset(redraw_start);
    window_rows.reset(window_start);
}

void process_notice_flags() { notice_rows.run(&player->notice_flags, false); }

void process_update_flags() {
    if (!player->update_flags) return;
    update_rows.run(&player->update_flags, false);
    // This run reads the word afresh, so map bits raised by the first table's work are done in the
    // same call.
    if (map_shown()) update_map_rows.run(&player->update_flags, false);
}

void process_redraw_flags() {
    // Returning before the run leaves the bits set, so a redraw asked for under a full-screen
    // display is still due afterwards.
    if (!player->redraw_flags || !map_shown()) return;
    redraw_rows.run(&player->redraw_flags, false);
}

void process_window_flags() {
    if (!player->subwindow_flags) return;
    uint32_t asked = 0;
    for (int i = 0; i < term_table_size; i++)
        if (term_table[i]) asked |= options->window_flags[i];
    // Bits that no existing term asks for are dropped. With two terms asking for 1 and 4, asked is
    // 5 and pending 7 becomes 5.
    player->subwindow_flags &= asked;
    window_rows.run(&player->subwindow_flags, true);
}

void handle_pending_updates() {
    // The words are tested one after another, so redraw bits raised by update work are handled in
    // this call, while update bits raised by redraw or window work wait for the next.
    if (player->update_flags) process_update_flags();
    if (player->redraw_flags) process_redraw_flags();
    if (player->subwindow_flags) process_window_flags();
}
