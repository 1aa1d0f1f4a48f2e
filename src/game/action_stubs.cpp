/*
 * Attacks do nothing, and a step into a monster only gets refused.
 */
#include "game/action_stubs.h"

#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/player_record.h"

void attack_monster_at(int, int) {}

void step_into_monster(int, int) {
    show_message("There is a monster in the way!");
    disturb_player(0);
    // The refused step costs no energy.
    player->energy_spent = 0;
}
