/*
 * Repeats cheap actions within one call until something costs energy or the level is being left.
 * Actions report their cost through energy_spent, which is cleared before each choice and
 * subtracted from energy_store afterwards. Most of their other results are bits in the notice,
 * update, redraw and window sets, which are worked off before the next choice so that the player
 * decides on a current screen. Monster marks are settled only after an action that took time, and
 * noise and scent are spread once, when the loop has ended.
 */
#include "game/player_turn.h"

#include <algorithm>

#include "effects/player_damage.h"
#include "effects/status_line.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/command_table.h"
#include "game/game_state.h"
#include "game/pickup.h"
#include "game/running.h"
#include "objects/drops.h"
#include "objects/inventory_slots.h"
#include "objects/pack.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_view.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/flows.h"
#include "world/level_layers.h"
#include "world/map_output.h"

uint32_t player_noise_peak = 0;
int32_t action_noise = 0;
uint8_t repair_monster_marks = 0;
uint8_t clear_monster_show_marks = 0;

namespace {

constexpr int turn_energy = 100;
constexpr int pickup_energy = 10;
constexpr int paralysing_stun = 100;
constexpr int concealed_noise_limit = 200;

// What the monster recall window last showed: the race and the parts of its lore it draws.
struct recall_window_copy {
    int16_t race;
    uint32_t known_flags[6];
    uint8_t blow_counts[4];
    uint8_t innate_casts, spell_casts;
    // Compares every field, so a copy must be zeroed before it is filled or a race without lore
    // would seem to change.
    bool operator==(const recall_window_copy&) const = default;
};
recall_window_copy recall_window_shown{};

// The recall countdown counts as well, so a -2 rest goes on until the recall has run out.
bool any_ailment() {
    const player_record* p = player;
    return p->timer_blindness || p->timer_confusion || p->timer_poison || p->timer_fear || p->stun_severity ||
           p->cut_severity || p->timer_slowness || p->timer_paralysis || p->timer_hallucination ||
           p->recall_countdown;
}

// A rest "as needed" ends once the hit points and mana are full (and, for -2, every ailment is
// gone).
void end_finished_rest() {
    const player_record* p = player;
    // Positive counts are left to choose_action, which runs them down by one a turn.
    if (p->rest_counter != -1 && p->rest_counter != -2) return;
    bool full = p->hit_points_now >= p->hit_points_max && p->mana_now >= p->mana_max;
    if (full && (p->rest_counter == -1 || !any_ailment())) disturb_player(0);
}

// Input typed during a run, a repeat or (every third game turn) a rest cancels it.
void check_for_abort() {
    const player_record* p = player;
    if (option_on(opt_avoid_abort)) return;
    // A rest is checked on game turns divisible by 3, a run or a repeat each time.
    if (!p->run_counter && !p->command_repeats_left && !(p->rest_counter && game_turn % 3 == 0)) return;
    input_scan_mode = -1;
    if (!wait_for_key_or_tap()) return;
    // The key that interrupts is meant to be dropped, not taken as the next command.
    request_input_discard();
    disturb_player(0);
    show_message("Cancelled.");
}

void show_button_if(bool shown, const char* label, uint8_t key) {
    if (shown) add_key_button(label, key);
    else remove_key_button(key);
}

// The stair and pickup buttons follow the grid under the player.
void update_grid_buttons() {
    int row = player->grid_row, column = player->grid_column;
    bool on_level = grid_on_level(row, column);
    // The layers are indexed only for a grid on the level.
    uint8_t feature = on_level ? cave_feature[layer_index(row, column)] : 0;
    show_button_if(feature == feat_up_staircase, "<", '<');
    show_button_if(feature == feat_down_staircase, ">", '>');
    // Any object index shows the button, including that of an object pick_up_floor would pass
    // over.
    show_button_if(on_level && cave_object_index[layer_index(row, column)], "g", 'g');
}

// Objects in the slots the quiver takes from the pack fall to the floor, the last slot first.
void drop_pack_overflow() {
    if (!inventory) return;
    int quiver = player->quiver_slots_used;
    if (quiver < 0) quiver = 0;
    // Keeps last between 0 and overflow_slot for the index below.
    if (quiver > overflow_slot) quiver = overflow_slot;
    int last = overflow_slot - quiver;
    // With 2 quiver slots in use, last is overflow_slot - 2, and three slots are looked at. An
    // empty slot here ends the matter, which relies on the pack being filled without gaps.
    if (!inventory[last].kind) return;
    // Going downwards, a slot that is tidied away cannot shift one still to be visited.
    for (int slot = overflow_slot; slot >= last; slot--) {
        object* obj = &inventory[slot];
        if (!obj->kind) continue;
        disturb_player(0);
        show_message("Your pack overflows!");
        char name[object_name_size];
        describe_object(name, obj, 1, 3);
        show_message_formatted("You drop %s (%c).", name, slot_label(slot));
        drop_object_near(obj, 0, player->grid_row, player->grid_column);
        // The slot is emptied only after drop_object_near has been handed its contents and the
        // message has named them.
        adjust_pack_count(slot, -255);
        report_pack_item(slot);
        tidy_pack_slot(slot);
        // Work queued by this drop is done before the next slot is read.
        run_pending_work();
    }
}

// The branches stand in order of precedence: a lost turn, a waiting pickup, rest, run, repeat, and
// last a new command. One that leaves energy_spent at zero sends run_player_turns round again.
void choose_action() {
    player_record* p = player;
    if (p->timer_paralysis > 0 || p->stun_severity >= paralysing_stun) {
        p->energy_spent = turn_energy;
    } else if (p->notice_flags & (notice_pickup_step | notice_floor_step)) {
        int taken = pick_up_floor((p->notice_flags & notice_pickup_step) ? floor_pick_up : floor_describe);
        // Three objects cost 30 energy; none costs nothing, and the player acts at once.
        p->energy_spent = static_cast<int16_t>(pickup_energy * taken);
        // Without this a pickup that took nothing would be chosen again on every pass and the loop
        // would not end.
        p->notice_flags &= ~(notice_pickup_step | notice_floor_step);
    } else if (p->rest_counter) {
        // The negative counters are not run down; end_finished_rest decides when those rests are
        // over.
        if (p->rest_counter > 0) {
            p->rest_counter--;
            p->redraw_flags |= redraw_state;
        }
        p->energy_spent = turn_energy;
    } else if (p->run_counter) {
        continue_running(0);
    } else if (p->command_repeats_left > 0) {
        // Counted before the dispatch, so a command that stops the repetition by zeroing the count
        // has the last word.
        p->command_repeats_left--;
        p->redraw_flags |= redraw_state;
        message_line_shown = 0;
        clear_prompt_line();
        dispatch_command(true);
    } else {
        track_recall_window();
        move_cursor_to_grid(p->grid_row, p->grid_column);
        dispatch_command(false);
        // Tiles cover more than one cell: the whole screen is drawn again after each command.
        if (double_tile_flag || triple_tile_flag)
            p->redraw_flags |= redraw_map | redraw_sidebar | redraw_lower_status | redraw_clear_rows;
    }
}

// Monster marks that wait for an action that took time.
void settle_monster_marks() {
    if (!monster_list) return;
    if (!option_on(opt_avoid_other) && shimmer_monsters) {
        // Lowered first and raised again by any live monster that still shimmers, so once none is
        // left later calls skip the scan.
        shimmer_monsters = 0;
        for (int i = 1; i < monster_list_end; i++) {
            const monster& m = monster_list[i];
            const monster_race* race = is_live_monster(i) ? race_record(m.race) : nullptr;
            if (!race || !(race->flags1 & mon1_ATTR_MULTI)) continue;
            shimmer_monsters = 1;
            redraw_grid(m.row, m.column);
        }
    }
    if (repair_monster_marks) {
        repair_monster_marks = 0;
        for (int i = 1; i < monster_list_end; i++) {
            monster& m = monster_list[i];
            if (!is_live_monster(i) || !(m.mflag & mflag_detected)) continue;
            if (m.mflag & mflag_shown) {
                // A monster shown by this action keeps its detected mark for now.
                // clear_shown_marks then strips the shown mark, and the next action that takes
                // time finds only the detected one and removes it.
                repair_monster_marks = 1;
            } else {
                m.mflag &= static_cast<uint8_t>(~mflag_detected);
                // Follows the clearing, so that the view is worked out without the detection.
                refresh_monster_view(i, false);
            }
        }
    }
}

// Has to run after settle_monster_marks, which reads the shown marks to tell fresh detections from
// old ones.
void clear_shown_marks() {
    if (!clear_monster_show_marks) return;
    clear_monster_show_marks = 0;
    if (!monster_list) return;
    for (int i = 1; i < monster_list_end; i++) monster_list[i].mflag &= static_cast<uint8_t>(~mflag_shown);
}

void spread_noise_and_scent() {
    const player_record* p = player;
    // Summed in 64 bits so that two large values cannot overflow. A level of 100 and an action of
    // 500 make 600, 300 while resting, and 200 if concealed without aggravation.
    int64_t noise = static_cast<int64_t>(p->noise_level) + action_noise;
    if (p->rest_counter) noise /= 2;
    if (p->timer_concealment && !p->ability_bytes[ability_aggravate] && noise > concealed_noise_limit)
        noise = concealed_noise_limit;
    // The peak is only raised here, so a quiet action does not hide a louder one before it.
    if (noise > static_cast<int64_t>(player_noise_peak)) player_noise_peak = static_cast<uint32_t>(noise);
    spread_player_noise();
    lay_player_scent();
}

}  // namespace

void run_player_turns() {
    player_record* p = player;
    end_finished_rest();
    check_for_abort();
    update_grid_buttons();
    draw_status_line();
    absorb_mana();

    do {
        run_pending_work();
        move_cursor_to_grid(p->grid_row, p->grid_column);
        if (option_on(opt_fresh_before)) term_refresh();
        drop_pack_overflow();
        if (!p->queued_command) p->item_list_shown = 0;
        if (option_on(opt_show_lists)) p->item_list_shown = 1;
        p->subwindow_flags |= window_monster_list;
        // Cleared on each pass, as the loop takes any value left here for the cost of this action.
        p->energy_spent = 0;

        choose_action();
        absorb_mana();
        if (p->energy_spent) {
            p->energy_store = static_cast<int16_t>(p->energy_store - p->energy_spent);
            if (p->timer_hallucination) p->redraw_flags |= redraw_map;
            // Free actions skip this, so detected monsters stay in view while the player looks
            // around.
            settle_monster_marks();
        }
        clear_shown_marks();
    } while (!p->energy_spent && !p->leaving_level_flag);

    // Pickup is allowed again for the next batch, so whatever switched it off holds for this one
    // only.
    p->auto_pickup_allowed = 1;
    spread_noise_and_scent();
    p->player_open_neighbours = 0;
}

// Each set is tested after the one before it has run, so bits raised for a later stage are handled
// in the same call. Bits raised for an earlier stage wait for the next call.
void run_pending_work() {
    if (player->notice_flags) process_notice_flags();
    if (player->update_flags) process_update_flags();
    if (player->redraw_flags) process_redraw_flags();
    if (player->subwindow_flags) process_window_flags();
}

bool apply_pending_updates(bool refresh, bool cursor_on_player) {
    run_pending_work();
    if (cursor_on_player) move_cursor_to_grid(player->grid_row, player->grid_column);
    if (refresh || option_on(opt_fresh_after)) term_refresh();
    return player->leaving_level_flag != 0;
}

void track_recall_window() {
    int16_t race = player->recall_race;
    // Without a race the window keeps what it shows.
    if (!race) return;
    recall_window_copy now{};
    now.race = race;
    if (const race_lore* lore = lore_record(race)) {
        std::copy_n(lore->known_flags, 6, now.known_flags);
        std::copy_n(lore->blow_counts, 4, now.blow_counts);
        now.innate_casts = lore->innate_casts;
        now.spell_casts = lore->spell_casts;
    }
    if (now == recall_window_shown) return;
    recall_window_shown = now;
    player->subwindow_flags |= window_monster_recall;
    // Drawn at once, because the pending work of this pass is already done and the command prompt
    // comes next.
    process_window_flags();
}

void absorb_mana() {
    player_record* p = player;
    if (!p->mana_absorb_pool) return;
    if (p->mana_now < p->mana_max) show_message("You gain mana.");
    // Negative when mana is above its maximum; used is then raised to zero so that nothing is
    // taken away here.
    int missing = p->mana_max - p->mana_now;
    int used = p->mana_absorb_pool < missing ? p->mana_absorb_pool : missing;
    if (used < 0) used = 0;
    p->mana_now = static_cast<int16_t>(p->mana_now + used);
    int left = p->mana_absorb_pool - used;
    // With a pool of 50 and mana 30 of 40, 10 are used and 40 are left: an evil specialist of
    // level 30 is burned for 2d8, one of level 40 is not.
    if (left > p->character_level && player_has_specialty(specialty_evil)) {
        show_message("You absorb too much mana!");
        hurt_player(roll_dice(2, 8), "mana burn");
    }
    if (p->mana_now > p->mana_max) p->mana_now = p->mana_max;
    // The surplus is lost, whether or not it burned.
    p->mana_absorb_pool = 0;
    p->redraw_flags |= redraw_mana;
}
