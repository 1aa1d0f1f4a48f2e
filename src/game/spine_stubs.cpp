#include "game/spine_stubs.h"

#include "game/command_table.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"

void set_player_shape(int shape) {
    player->shape_index = static_cast<uint8_t>(shape);
    player->update_flags |= update_bonuses | update_mana;
    player->redraw_flags |= redraw_shape;
}

void run_debug_command() { cmd_not_available(); }

