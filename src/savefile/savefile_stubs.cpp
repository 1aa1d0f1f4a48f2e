#include "savefile/savefile_stubs.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/records.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_list.h"
#include "world/level_layers.h"

[[gnu::weak]] uint8_t character_saved = 0;
[[gnu::weak]] uint8_t reuse_dead_character = 0;
[[gnu::weak]] uint32_t flavour_seed = 0;
[[gnu::weak]] char notes_opening_line[notes_opening_line_size] = "";

namespace {

int monster_slots() { return limits && monster_list ? limits->level_monster_max : 0; }

}  // namespace

[[gnu::weak]] void shrink_monster_list(int) {
    int end = monster_list ? monster_list_end : 1;
    for (int slot = end - 1; slot >= 1; slot--) {
        if (monster_list[slot].race) continue;
        int last = monster_list_end - 1;
        if (last != slot) {
            monster& m = monster_list[last];
            cave_monster_index[layer_index(m.row, m.column)] = static_cast<int16_t>(slot);
            for (int i = 1; i < object_max; i++)
                if (object_list[i].kind && object_list[i].held_monster == last) object_list[i].held_monster = static_cast<int16_t>(slot);
            monster_list[slot] = m;
            monster_list[last] = monster{};
        }
        monster_list_end--;
    }
}

[[gnu::weak]] void clear_monster_list() {
    for (int slot = 1; monster_list && slot < monster_list_end; slot++) {
        monster& m = monster_list[slot];
        if (!m.race) continue;
        if (monster_race_table && m.race < limits->monster_race_count && monster_race_table[m.race].cur_num)
            monster_race_table[m.race].cur_num--;
        cave_monster_index[layer_index(m.row, m.column)] = 0;
        m = monster{};
    }
    monster_list_end = 1;
    monster_count = 0;
    breeder_count = 0;
}

[[gnu::weak]] int16_t store_new_monster(int row, int column, const monster* record) {
    if (!grid_on_level(row, column) || cave_monster_index[layer_index(row, column)]) return 0;
    if (monster_list_end >= monster_slots()) return 0;
    int16_t slot = monster_list_end++;
    monster_count++;
    monster_list[slot] = *record;
    monster_list[slot].row = static_cast<uint8_t>(row);
    monster_list[slot].column = static_cast<uint8_t>(column);
    cave_monster_index[layer_index(row, column)] = slot;
    if (monster_race_table && record->race > 0 && record->race < limits->monster_race_count)
        monster_race_table[record->race].cur_num++;
    return slot;
}

[[gnu::weak]] bool put_player_on_grid(int row, int column) {
    if (!grid_on_level(row, column) || cave_monster_index[layer_index(row, column)]) return false;
    player->grid_row = static_cast<int16_t>(row);
    player->grid_column = static_cast<int16_t>(column);
    cave_monster_index[layer_index(row, column)] = -1;
    return true;
}

[[gnu::weak]] bool read_bones_into_ghost(int, monster*, bool) { return false; }

[[gnu::weak]] void reapply_worn_sets() {}
