#include "effects/targeting.h"

#include "interface/player_record.h"

void choose_target_monster(int) {
    player->target_is_set = 0;
    player->target_monster = 0;
    player->target_row = 0;
    player->target_column = 0;
}
