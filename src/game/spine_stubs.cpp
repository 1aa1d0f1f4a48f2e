#include "game/spine_stubs.h"

#include <cstring>

#include "data/chosen_records.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/command_table.h"
#include "game/game_state.h"
#include "game/energy.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/object_record.h"

void hurt_player(int damage, const char* cause) {
    player_record* p = player;
    if (p->character_dead) return;
    disturb_player(damage > 0 ? 2 : 1);
    p->hit_points_now = static_cast<int16_t>(p->hit_points_now - damage);
    p->redraw_flags |= redraw_hit_points;
    if (p->hit_points_now >= 0) return;
    show_message("You die.");
    copy_bounded(p->cause_of_death, cause ? cause : "", sizeof p->cause_of_death);
    p->character_dead = 1;
    p->leaving_level_flag = 1;
}

namespace {

void take_shape(uint8_t shape) {
    player->shape_index = shape;
    player->update_flags |= update_bonuses | update_mana;
    player->redraw_flags |= redraw_shape | redraw_mana;
    player->energy_spent = 100;
}

}  // namespace

void return_to_normal_form() {
    if (!is_changed_shape(player->shape_index)) {
        show_message("You aren't in another form right now.");
        return;
    }
    if (ask_yes_no("Really return to normal? ")) take_shape(shape_normal);
}

void assume_bear_form() {
    if (is_changed_shape(player->shape_index) || !player_has_specialty(specialty_bearskin)) return;
    if (ask_yes_no("Assume the form of a bear? ")) take_shape(shape_bear);
}

void run_options_menu() {}
void run_debug_command() { cmd_not_available(); }

