#include "world/generation_stubs.h"

#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "world/level_layers.h"

void place_new_object(int, int, bool, bool, bool) {}
void place_new_gold(int, int) {}

void clear_monster_list() {
    monster_list_end = 1;
    monster_count = 0;
    breeder_count = 0;
}

void remove_monster_on_grid(int row, int column) {
    if (!grid_on_level(row, column)) return;
    int16_t& index = cave_monster_index[layer_index(row, column)];
    if (index > 0) index = 0;
}

bool put_player_on_grid(int row, int column) {
    if (!grid_on_level(row, column) || cave_monster_index[layer_index(row, column)]) return false;
    if (grid_on_level(player->grid_row, player->grid_column)) {
        int16_t& old = cave_monster_index[layer_index(player->grid_row, player->grid_column)];
        if (old < 0) old = 0;
    }
    cave_monster_index[layer_index(row, column)] = -1;
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    return true;
}

int pick_monster_race(int) { return 0; }

bool can_race_occupy_grid(int, int row, int column, bool ignore_occupant) {
    if (!grid_on_level(row, column) || (cave_flags[pack_grid(row, column)] & grid_wall)) return false;
    return ignore_occupant || !cave_monster_index[layer_index(row, column)];
}

bool place_monster_with_company(int, int, int, bool, bool) { return false; }
bool place_level_monster(int, int, bool, bool, bool) { return false; }
bool place_monster_at_random_grid(int, bool, bool) { return false; }

const char* choose_monster_theme(char, int, bool* ordered, bool) {
    if (ordered) *ordered = false;
    return "misc";
}

bool build_monster_pit_room() { return false; }
bool build_chamber_room() { return false; }
bool build_interesting_room() { return false; }
bool build_lesser_vault_room() { return false; }
bool build_greater_vault_room() { return false; }
bool generate_themed_level() { return false; }
