/*
 * Rebuilds one walled room in the game's global level tables before each test and gives tests the
 * means to fill it and look at it. The base set-up runs first and the base tear-down last, with
 * the lists emptied on both sides. A test calls reshape before put, because put copies the race's
 * speed at that moment; the slot it returns can then go to told_name.
 */
#include "monster_effects_fixture.h"

#include <cctype>

#include "data/records.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

void MonsterEffectsTest::SetUp() {
    CharacterTest::SetUp();
    level_ready = 0;
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) {
            const bool inside = row >= room_first_row && row <= room_last_row && column >= room_first_column &&
                                column <= room_last_column;
            set_grid_feature(row, column, inside ? feat_floor : feat_granite);
            // Plain assignment, not an OR, so marks an earlier test left on the grid are dropped.
            cave_flags[pack_grid(row, column)] = inside ? grid_glowing : grid_wall;
        }
    clear_monster_list();
    reset_object_list();
    // Must come before the new position is written: it clears the occupant of the grid the player
    // is leaving.
    cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
    player->grid_row = hero_row;
    player->grid_column = hero_column;
    put_player_on_grid(hero_row, hero_column);
    player->character_level = player->highest_level = 10;
    player->current_depth = 10;
    // The panel spans the whole level, so no monster on it counts as off the shown map.
    panel_first_row = 0;
    panel_last_row = level_height - 1;
    panel_first_col = 0;
    panel_last_col = level_width - 1;
    action_noise = 0;
    new_messages();
}

void MonsterEffectsTest::TearDown() {
    clear_monster_list();
    reset_object_list();
    action_noise = 0;
    CharacterTest::TearDown();
}

void MonsterEffectsTest::reshape(int race, int level, uint32_t flags1, uint32_t flags2, uint32_t flags3,
                                 uint32_t spells1, char symbol) {
    monster_race& r = monster_race_table[race];
    r.level = static_cast<uint8_t>(level);
    r.speed = 110;
    r.ac = 0;
    r.exp = 0;
    r.flags1 = flags1;
    r.flags2 = flags2;
    r.flags3 = flags3;
    r.spells1 = spells1;
    r.spells2 = r.spells3 = r.spells4 = 0;
    r.default_char = r.display_char = static_cast<uint8_t>(symbol);
    r.max_num = 100;
    r.cur_num = 0;
}

int MonsterEffectsTest::put(int race, int row, int column, int hit_points, bool visible) {
    monster m{};
    m.race = static_cast<int16_t>(race);
    m.hit_points = m.max_hit_points = static_cast<int16_t>(hit_points);
    m.current_speed = monster_race_table[race].speed;
    m.mflag = static_cast<uint8_t>(mflag_active | (visible ? mflag_detected : 0));
    const int slot = store_new_monster(row, column, &m);
    // Slot 0 means nothing was stored, so there is no view to refresh and the caller gets 0.
    if (slot) refresh_monster_view(slot, true);
    return slot;
}

std::string MonsterEffectsTest::told_name(int slot) {
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    // The unsigned char cast matters, as toupper is undefined for negative values other than EOF.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::vector<object> MonsterEffectsTest::objects_near(int row, int column, int distance) {
    std::vector<object> found;
    // Distance is a square, not a circle: 1 covers up to 9 grids, walls included.
    for (int y = row - distance; y <= row + distance; y++)
        for (int x = column - distance; x <= column + distance; x++) {
            if (!grid_on_level(y, x)) continue;
            for (int i = floor_pile_first(y, x); i && is_live_object_index(i); i = object_list[i].next_object)
                found.push_back(object_list[i]);
        }
    return found;
}
