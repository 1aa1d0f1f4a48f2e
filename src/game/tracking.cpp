#include "game/tracking.h"

#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/map_output.h"
#include "world/map_panel.h"

void track_monster_health(int monster) {
    player->health_bar_monster = static_cast<int16_t>(monster);
    player->redraw_flags |= redraw_health | redraw_reserve_bar;
}

void track_monster_race(int race) {
    player->recall_race = static_cast<int16_t>(race);
    player->subwindow_flags |= window_monster_recall;
}

void track_object_kind(int kind) {
    player->recall_kind = static_cast<int16_t>(kind);
    player->subwindow_flags |= window_object_recall;
}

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
        if (pickup_waits && p->hit_points_now < p->hit_points_max * options->hitpoint_warning / 10)
            p->auto_pickup_allowed = 0;
    }
    if (option_on(opt_flush_disturb)) request_input_discard();
}
