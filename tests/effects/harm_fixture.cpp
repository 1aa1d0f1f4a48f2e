/*
 * Puts a character on an empty level of bare floor for tests of harm, with hit points,
 * resistances, stats and speed set to fixed values. The helpers equip the character, pick a
 * monster race by its flags and place a caster next to the player. Setup and teardown both clear
 * the monsters and the glyph count, so neither passes from one test to the next.
 */
#include "harm_fixture.h"

#include <algorithm>
#include <cstring>

#include "data/object_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "world/level_layers.h"

void HarmTest::SetUp() {
    CharacterTest::SetUp();
    allocate_note_list();
    clear_monster_list();
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    std::memset(cave_feature, feat_floor, level_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    // Written after the layer is zeroed, which wiped the player's own entry.
    cave_monster_index[layer_index(player->grid_row, player->grid_column)] = -1;
    player->hit_points_max = player->hit_points_now = 1000;
    player->saving_throw = 0;
    std::fill(std::begin(player->resist_levels), std::end(player->resist_levels), uint8_t{20});
    std::fill(std::begin(player->stat_table_index), std::end(player->stat_table_index), int16_t{10});
    player->speed_value = 110;
    glyph_count = 0;
    game_turn = 1;
    clear_pending();
}

void HarmTest::TearDown() {
    // A test stopped by a failed assertion may leave values being fed, and the next test would
    // draw them.
    stop_feeding_random();
    clear_monster_list();
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    release_note_list();
    glyph_count = 0;
    game_turn = 0;
    CharacterTest::TearDown();
}

int HarmTest::first_sval(int tval) {
    // 256 means nothing was found; the check below reports it but does not stop the test.
    int best = 256;
    for (int k = 1; k < limits->object_kind_count; k++)
        if (object_kind_table[k].tval == tval) best = std::min<int>(best, object_kind_table[k].sval);
    EXPECT_LT(best, 256) << "no kind of class " << tval;
    return best;
}

object& HarmTest::carry(int slot, int tval, int sval, int number) {
    object& obj = wear(slot, tval, sval);
    obj.number = static_cast<uint8_t>(number);
    // The count only grows: slot 3 makes it at least 4.
    player->pack_count = static_cast<int16_t>(std::max<int>(player->pack_count, slot + 1));
    return obj;
}

int HarmTest::race_with(uint32_t flags1, uint32_t flags2, uint32_t flags3) {
    // Starts at 1 because 0 is the answer for no match. A mask of 0 matches any race.
    for (int r = 1; race_record(r); r++) {
        const monster_race& race = *race_record(r);
        if ((race.flags1 & flags1) == flags1 && (race.flags2 & flags2) == flags2 && (race.flags3 & flags3) == flags3)
            return r;
    }
    return 0;
}

int HarmTest::put_caster(int race) {
    // One column to the right of the player, which agrees with the distance of 1 stored below.
    const int row = player->grid_row, column = player->grid_column + 1;
    monster record{};
    record.race = static_cast<int16_t>(race);
    record.hit_points = record.max_hit_points = 100;
    record.current_speed = 110;
    record.player_distance = 1;
    int slot = store_new_monster(row, column, &record);
    EXPECT_GT(slot, 0) << race;
    return slot;
}

std::vector<int64_t> HarmTest::asked_ranges() {
    int count = 0;
    const int64_t* ranges = fed_random_ranges(&count);
    return std::vector<int64_t>(ranges, ranges + count);
}
