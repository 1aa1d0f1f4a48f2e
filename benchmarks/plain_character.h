#pragma once
// A plain level 1 character at normal speed and well fed, at the depth, with the game's real
// pending work, the view tables and the default visuals: what the benchmarks of play start
// from once the library is loaded.
#include "game/work_rows.h"
#include "interface/player_record.h"
#include "objects/flavours.h"
#include "world/view.h"

inline void prepare_plain_character(int depth) {
    install_pending_work_rows();
    build_view_tables();
    restore_default_visuals();
    *player = player_record{};
    player->current_depth = static_cast<int16_t>(depth);
    player->character_level = 1;
    player->speed_value = 110;
    player->nourishment = 5000;
    player->game_active = 1;
}
