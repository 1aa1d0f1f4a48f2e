/*
 * Cancels whatever the player was doing over several turns and scrolls the visible map panel after
 * him, leaving most follow-up work as bits in his redraw, update and window flags. The two
 * routines call each other: ending a run can recentre the panel, and a panel that moved can
 * interrupt the player. That cannot loop, because the two calls need opposite settings of
 * opt_center_player. The run counter is the state they share, so the order in which it is cleared
 * matters.
 */
#include "game/disturb.h"

#include <algorithm>

#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_grids.h"
#include "world/map_output.h"
#include "world/map_panel.h"

void disturb_player(int level) {
    player_record* p = player;
    if (level >= 2) p->queued_command = 0;
    if (p->command_repeats_left) {
        p->command_repeats_left = 0;
        p->redraw_flags |= redraw_state;
    }
    if (p->rest_counter) {
        p->rest_counter = 0;
        p->redraw_flags |= redraw_state;
    }
    if (p->run_counter) {
        // Cleared before the panel call, because keep_player_in_panel reads the counter to decide
        // whether centring is suspended; with it still set the panel would stay off centre after
        // the run.
        p->run_counter = 0;
        if (option_on(opt_center_player) && !option_on(opt_center_running) && p->current_depth > 0)
            keep_player_in_panel();
        // A run may have dimmed the light and hidden the player's symbol.
        p->update_flags |= update_light_radius;
        if (option_on(opt_hidden_player)) redraw_grid(p->grid_row, p->grid_column);
    }
    if (level >= 1) {
        if (p->search_mode_on) {
            p->search_mode_on = 0;
            p->update_flags |= update_bonuses;
            p->redraw_flags |= redraw_state;
        }
        // No automatic pickup while in danger.
        bool pickup_waits = p->notice_flags & (notice_pickup_step | notice_floor_step);
        // The warning is in tenths of the maximum: with 200 hit points and a warning of 3 the
        // limit is 60, so pickup stops at 59.
        if (pickup_waits && p->hit_points_now < p->hit_points_max * options->hitpoint_warning / 10)
            p->auto_pickup_allowed = 0;
    }
    if (option_on(opt_flush_disturb)) request_input_discard();
}

void keep_player_in_panel() {
    const int margin = options->panel_change_factor + 1;
    compute_panel_size();
    const map_geometry g = current_map_geometry();
    const int h = g.panel_height, w = g.panel_width;
    const int player_row = player->grid_row, player_col = player->grid_column;
    const bool town = player->current_depth == 0;
    int row, column;
    if (town && !small_screen_flag && h > 20 && w > 65) {
        row = town_first_row;
        column = town_first_col;
    } else {
        // A level smaller than the panel gives 0, not a negative limit, which keeps the bounds of
        // std::clamp in order.
        const int row_limit = std::max(level_height - h, 0);
        const int col_limit = std::max(level_width - w, 0);
        const bool centre = option_on(opt_center_player) &&
                            !(player->run_counter && !option_on(opt_center_running));
        if (!centre) {
            // Each axis keeps its old corner unless the player is too near that edge. With a
            // margin of 3, a first row of 30 and a height of 20, row 35 lies under 36 and the
            // panel moves to row 25.
            row = std::min<int>(panel_first_row, row_limit);
            column = std::min<int>(panel_first_col, col_limit);
            if (player_row < panel_first_row + 2 * margin || player_row > panel_last_row - 2 * margin)
                row = std::clamp(player_row - h / 2, 0, row_limit);
            if (player_col < panel_first_col + 4 * margin || player_col > panel_last_col - 4 * margin)
                column = std::clamp(player_col - w / 2, 0, col_limit);
        } else {
            row = std::clamp(player_row - h / 2, 0, row_limit);
            column = std::clamp(player_col - w / 2, 0, col_limit);
        }
        // A small screen in the town stays inside the town.
        if (town) {
            if (row > town_row_end - h && player_row > town_row_end - h) row = town_row_end - h;
            // Applied after the bottom bound, so the town's first row wins when the town is
            // shorter than the panel.
            row = std::max(row, town_first_row);
            if (column > town_col_end - w && player_col > town_col_end - w) column = town_col_end - w;
            column = std::max(column, town_first_col);
        }
    }
    if (row == panel_first_row && column == panel_first_col) return;
    panel_first_row = static_cast<int16_t>(row);
    panel_first_col = static_cast<int16_t>(column);
    if (option_on(opt_disturb_panel) && !option_on(opt_center_player)) disturb_player(0);
    compute_panel_size();
    player->update_flags |= update_monster_views;
    player->redraw_flags |= redraw_map;
    player->subwindow_flags |= window_overhead_map;
}

void install_panel_work() { set_pending_work(pending_set::update, update_panel, keep_player_in_panel); }
