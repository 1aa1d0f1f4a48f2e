#include "screens/screen_commands.h"

#include "foundation/term.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

void cmd_redraw_screen() {
    term_discard_events();
    request_input_discard();
    if (level_ready) keep_player_in_panel();
    term_request_action(term_action_settings, 0);

    player_record* p = player;
    p->notice_flags |= notice_combine | notice_reorder;
    p->update_flags |= update_bonuses | update_light_radius | update_hit_points | update_mana | update_clear_view |
                       update_recompute_view | update_monster_views;
    p->redraw_flags |= redraw_lower_status | redraw_sidebar | redraw_map | redraw_buttons;
    p->subwindow_flags |= window_pack | window_equipment | window_character | window_character_extra |
                          window_messages | window_overhead_map | window_monster_recall | window_object_recall |
                          window_monster_list;
    term_clear_screen();
    handle_pending_updates();
    if (level_ready) move_cursor_to_grid(p->grid_row, p->grid_column);

    term* previous = current_term;
    for (term* t : term_table) {
        if (!t) continue;
        term_make_current(t);
        term_redraw_all();
    }
    term_make_current(previous);
}
