#pragma once
// A level of lit floor, every grid in view, no monsters or objects, and a level 20 player on
// the given grid: where the monster benchmarks play.
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "world/level_layers.h"

inline void lit_floor_level(int player_row, int player_column) {
    clear_monster_list();
    reset_object_list();
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            set_grid_feature(row, column, feat_floor);
            cave_monster_index[layer_index(row, column)] = 0;
            cave_flags[pack_grid(row, column)] = grid_in_view | grid_seen | grid_glowing;
        }
    put_player_on_grid(player_row, player_column);
    player->character_level = player->highest_level = 20;
}
