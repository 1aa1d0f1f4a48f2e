/*
 * Runs one dungeon level from arrival to departure. run_level prepares the level and the screen,
 * then repeats run_game_turn until a pending update reports that play on the level must stop.
 * Within a turn the player and monsters act in order of stored energy, the remaining monsters
 * follow, and the world moves last. The parts communicate through the player record's flags, which
 * apply_pending_updates works off between phases.
 */
#include "game/level_loop.h"

#include "data/records.h"
#include "effects/status_line.h"
#include "effects/targeting.h"
#include "game/disturb.h"
#include "game/energy.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/tracking.h"
#include "game/world_tick.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "monsters/monster_turn.h"
#include "objects/kind_allocation.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "screens/announcements.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

constexpr int act_energy = 100;
constexpr int list_headroom = 32;
constexpr int list_shrink_size = 64;

// enter_level adds these buttons and run_level removes them by key, so both work from the same
// table.
struct level_button {
    const char* label;
    uint8_t key;
};
constexpr level_button level_buttons[] = {
    {"ESC", 27}, {"Ent", '\r'}, {"Spc", ' '}, {"Rpt", 'n'}, {"Std", ','}, {"Inv", '|'}, {"Rest", 'R'}, {"Mgc", 'm'},
};

// A staircase under the player on arrival, where the rules allow one and the grid may change.
void make_connected_stairs() {
    player_record* p = player;
    // A quest level allows no connected staircase down, though one up may remain. In the town, or
    // with the option off, neither is made. If both flags are still set, down wins.
    if (depth_has_quest(p->current_depth)) p->make_down_stair = 0;
    if (!p->current_depth || !option_on(opt_dungeon_stair)) p->make_up_stair = p->make_down_stair = 0;
    int row = p->grid_row, column = p->grid_column;
    if ((p->make_up_stair || p->make_down_stair) && grid_on_level(row, column) && grid_takes_objects(row, column)) {
        clear_grid_objects(row, column);
        set_grid_feature(row, column, p->make_down_stair ? feat_down_staircase : feat_up_staircase);
        cave_flags[pack_grid(row, column)] |= grid_remembered;
    }
    // The requests are cleared even when the grid could not take a staircase, so they never carry
    // over to a later level.
    p->make_up_stair = p->make_down_stair = 0;
}

void enter_level() {
    player_record* p = player;
    p->leaving_level_flag = 0;
    p->command_key = p->queued_command = p->command_repeats_left = 0;
    p->command_argument = p->command_heading = 0;
    choose_target_monster(0);
    track_monster_health(0);
    shimmer_monsters = repair_monster_marks = clear_monster_show_marks = 1;
    disturb_player(1);
    if (p->highest_level < p->character_level) p->highest_level = p->character_level;
    if (p->deepest_depth < p->current_depth) p->deepest_depth = p->current_depth;
    make_connected_stairs();
    keep_player_in_panel();
    flush_message_line();

    // The first passes only settle the character; they announce nothing.
    quiet_recalculation++;
    term_clear_screen();
    // The character's own values are settled before the views are queued, so that the second pass
    // draws with the final light radius.
    p->update_flags |= update_bonuses | update_hit_points | update_mana | update_specialties | update_light_radius;
    apply_pending_updates(false, false);
    p->update_flags |= update_clear_view | update_recompute_view | update_monster_views_full;
    p->redraw_flags |= redraw_map | redraw_sidebar | redraw_lower_status;
    p->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra |
                          window_overhead_map | window_monster_recall;
    apply_pending_updates(false, false);
    quiet_recalculation--;
    // The same calculations are queued again once the quiet count has dropped, so this time they
    // can announce changes.
    p->update_flags |= update_bonuses | update_hit_points | update_mana | update_specialties;
    p->notice_flags |= notice_combine | notice_reorder;

    // The buttons' limits on the status line come from drawing it.
    buttons_on_status_line = 1;
    draw_status_line();
    for (const level_button& b : level_buttons) add_key_button(b.label, b.key);
    p->redraw_flags |= redraw_buttons;
    apply_pending_updates(true, false);
}

void greet_level() {
    player_record* p = player;
    if (p->current_depth) cmd_repeat_level_feeling();
    if (bones_number) announce_ghost_challenge();
    // Noise and generation levels are reset here so that nothing from the previous level carries
    // over.
    player_noise_peak = 0;
    action_noise = 0;
    monster_generation_level = generation_level = p->current_depth;
}

// Compacts a list near its limit, and squeezes out free records when many are free.
void keep_lists_in_shape() {
    if (!limits) return;
    // With a limit of 1000, a count of 969 triggers this, since 969 + 32 exceeds 1000, while 968
    // does not. The next test compares the count with the end of the list: 100 records in a list
    // ending at 140 leave enough gaps to squeeze out. Objects follow the same two steps.
    if (monster_count + list_headroom > limits->level_monster_max) shrink_monster_list(list_shrink_size);
    if (monster_count + list_headroom < monster_list_end) shrink_monster_list(0);
    if (object_count + list_headroom > limits->level_object_max) shrink_object_list(list_shrink_size);
    if (object_count + list_headroom < object_max) shrink_object_list(0);
}

}  // namespace

// Returns false as soon as the level must end. game_turn advances only after all phases have
// finished, so a turn cut short is not counted.
bool run_game_turn() {
    player_record* p = player;
    keep_lists_in_shape();
    p->energy_store = static_cast<int16_t>(p->energy_store + energy_by_speed(p->speed_value));
    while (p->energy_store >= act_energy && !p->leaving_level_flag) {
        // Monsters with more energy than the player go first.
        run_monster_turns(static_cast<uint8_t>(p->energy_store + 1));
        if (!p->leaving_level_flag) run_player_turns();
    }
    if (apply_pending_updates(false, true)) return false;
    // A threshold of 0 lets the monsters passed over in the loop have their turn. The marks are
    // reset only afterwards, so they last through all the monster passes of this game turn.
    run_monster_turns(0);
    reset_monster_turn_marks();
    if (apply_pending_updates(false, true)) return false;
    run_world_tick();
    if (apply_pending_updates(false, true)) return false;
    game_turn++;
    return true;
}

void run_level() {
    enter_level();
    if (player->character_dead) return;
    greet_level();
    while (run_game_turn()) {
    }
    for (const level_button& b : level_buttons) remove_key_button(b.key);
}
