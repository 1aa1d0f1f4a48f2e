/*
 * Scripts the random numbers behind devastate_area and cause_earthquake, runs one blast or quake
 * on a small patch of the level, and reads back the terrain, monsters, player and messages. Fed
 * values are used up in a fixed order, so a list has to match it value by value: for a quake first
 * the hits grid by grid, then what the caught creatures need, then the rebuilding. Devastation has
 * no hit rolls, just one terrain roll for each grid it rebuilds. Where nothing is fed, the checks
 * hold for any roll or give a range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/monster_records.h"
#include "effects/level_shaking.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

class LevelShaking : public MonsterEffectsTest {
protected:
    void SetUp() override {
        MonsterEffectsTest::SetUp();
        reshape(plain_race, 5);
        glyph_count = 0;
        player->timer_blindness = 0;
        player->ability_bytes[ability_res_blind] = 0;
        // Saved before the next line overwrites it; TearDown writes it back, so the neutral level
        // does not leak into later tests.
        kept_light_level = player->resist_levels[element_light];
        player->resist_levels[element_light] = 20;  // neither resisting nor vulnerable
    }
    void TearDown() override {
        stop_feeding_random();
        glyph_count = 0;
        player->ability_bytes[ability_res_blind] = 0;
        player->resist_levels[element_light] = kept_light_level;
        MonsterEffectsTest::TearDown();
    }
    uint8_t kept_light_level = 0;
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    // A positive entry is a monster's slot and a negative one is the player, hence the checks for
    // a value below 0.
    static int occupant(int row, int column) { return cave_monster_index[layer_index(row, column)]; }
};

// The fed values sit on both sides of each border: below 20 gives granite, 20 to 69 quartz, 70 to
// 99 magma and 100 or more floor. Eight values serve nine grids because the centre is passed over.
TEST_F(LevelShaking, DevastationRebuildsEachGridButTheCentreByItsRoll) {
    // The neighbour stands on the first grid rolled, which turns to granite, and is removed; the
    // monster at column 32 is two grids from the centre, just beyond radius 1.
    const int centre = put(plain_race, 10, 30), neighbour = put(plain_race, 9, 29), outside = put(plain_race, 10, 32);
    // Row by row round (10, 30), the centre taking no roll.
    feed_random_values({19, 20, 69, 70, 99, 100, 199, 0});
    devastate_area(10, 30, 1);
    const int want[3][3] = {{feat_granite, feat_quartz, feat_quartz},
                            {feat_magma, feat_floor, feat_magma},
                            {feat_floor, feat_floor, feat_granite}};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++) {
            EXPECT_EQ(feature(9 + y, 29 + x), want[y][x]) << y << "," << x;
            EXPECT_FALSE(cave_flags[pack_grid(9 + y, 29 + x)] & (grid_glowing | grid_remembered | grid_room));
        }
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(monster_list[centre].race, plain_race);
    EXPECT_EQ(monster_list[neighbour].race, 0);
    EXPECT_EQ(monster_list[outside].race, plain_race);
    EXPECT_TRUE(new_messages().empty());  // the player was not caught
    EXPECT_TRUE(player->update_flags & update_recompute_view);
}

TEST_F(LevelShaking, DevastationSparesVaultsStairsAndThePlayerAndCountsGlyphs) {
    cave_flags[pack_grid(hero_row - 1, hero_column)] |= grid_vault;
    const int vaulted = put(plain_race, hero_row - 1, hero_column);
    set_grid_feature(hero_row + 1, hero_column, feat_down_staircase);
    set_grid_feature(hero_row, hero_column + 1, feat_warding_glyph);
    glyph_count = 1;
    // The centre is one grid to the player's left, so he is caught at distance 1 and not passed
    // over as the centre. No rolls are fed, so the floor under him must hold for any roll.
    devastate_area(hero_row, hero_column - 1, 2);
    EXPECT_EQ(feature(hero_row - 1, hero_column), feat_floor);
    EXPECT_EQ(monster_list[vaulted].race, plain_race);
    EXPECT_TRUE(cave_flags[pack_grid(hero_row - 1, hero_column)] & grid_glowing);
    EXPECT_EQ(feature(hero_row + 1, hero_column), feat_down_staircase);
    EXPECT_EQ(feature(hero_row, hero_column), feat_floor);
    EXPECT_LT(occupant(hero_row, hero_column), 0);
    EXPECT_EQ(glyph_count, 0);
    EXPECT_EQ(new_messages(), (std::vector<std::string>{"There is a searing blast of light!", "You are blind!"}));
    EXPECT_GE(player->timer_blindness, 11);
    EXPECT_LE(player->timer_blindness, 20);
}

TEST_F(LevelShaking, TheFlashSparesTheBlindResistantAndALightResistance) {
    // Each pass leaves one protection on and the other off: first blindness resistance with light
    // at the neutral 20, then light at 21, a single step above neutral, without blindness
    // resistance.
    for (const int which : {0, 1}) {
        player->timer_blindness = 0;
        player->ability_bytes[ability_res_blind] = which == 0;
        player->resist_levels[element_light] = which == 1 ? 21 : 20;
        devastate_area(hero_row, hero_column, 1);
        EXPECT_EQ(player->timer_blindness, 0) << which;
    }
    devastate_area(hero_row, hero_column, -5);  // acts as 0: his own grid only
    EXPECT_EQ(feature(hero_row, hero_column), feat_floor);
}

TEST_F(LevelShaking, QuakeWithTheCentreOnThePlayerNeverHitsHim) {
    const int hp = player->hit_points_now;
    // A radius of 40 taken as given would also darken room grids farther off than 12, which the
    // loop below expects to stay lit.
    cause_earthquake(hero_row, hero_column, 40, false);  // capped at 12
    EXPECT_EQ(player->hit_points_now, hp);
    EXPECT_LT(occupant(hero_row, hero_column), 0);
    EXPECT_EQ(feature(hero_row, hero_column), feat_floor);
    for (int y = room_first_row; y <= room_last_row; y++)
        for (int x = room_first_column; x <= room_last_column; x++) {
            const bool near = grid_distance(hero_row, hero_column, y, x) <= 12;
            EXPECT_EQ((cave_flags[pack_grid(y, x)] & grid_glowing) == 0, near) << y << "," << x;
        }
}

TEST_F(LevelShaking, AHitPlayerDodgesToTheOnlySafeGridOrIsCrushedWithNone) {
    // Walls all round but below; the quake centred two grids up.
    for (int d = 0; d < 8; d++) {
        static const int dy[8] = {1, -1, 0, 0, 1, 1, -1, -1}, dx[8] = {0, 0, 1, -1, 1, -1, 1, -1};
        if (d) set_grid_feature(hero_row + dy[d], hero_column + dx[d], feat_granite);
    }
    // Radius 2: the grids row by row from (8, 8); feed "not hit" (0) but the player's grid (99).
    std::vector<int64_t> rolls;
    // The list is built with the distance limit the quake uses, so the 99 lands on the player's
    // grid, on the rim at distance 2. The grid below him is at distance 3 and takes no roll.
    for (int y = hero_row - 4; y <= hero_row; y++)
        for (int x = hero_column - 2; x <= hero_column + 2; x++) {
            if (y == hero_row - 2 && x == hero_column) continue;
            if (grid_distance(hero_row - 2, hero_column, y, x) > 2) continue;
            rolls.push_back(y == hero_row && x == hero_column ? 99 : 0);
        }
    rolls.push_back(2);  // "The cave quakes!"
    rolls.push_back(0);  // dodged
    feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
    const int hp = player->hit_points_now;
    cause_earthquake(hero_row - 2, hero_column, 2, false);
    EXPECT_EQ(new_messages(), (std::vector<std::string>{"The cave quakes!", "You are pummeled with debris!",
                                                         "You nimbly dodge the blast!"}));
    EXPECT_EQ(player->hit_points_now, hp);
    EXPECT_EQ(player->grid_row, hero_row + 1);
    EXPECT_EQ(player->grid_column, hero_column);
    EXPECT_LT(occupant(hero_row + 1, hero_column), 0);
    EXPECT_EQ(feature(hero_row + 1, hero_column), feat_floor);

    // Walled in below too: crushed in place for 5d80, his grid kept.
    for (int x = hero_column - 1; x <= hero_column + 1; x++) set_grid_feature(hero_row + 2, x, feat_granite);
    // Whatever the first quake made of the grid he left, granite closes it now. The walls at his
    // sides and upper diagonals still stand, since that quake hit none of them.
    set_grid_feature(hero_row, hero_column, feat_granite);
    new_messages();
    rolls.clear();
    for (int y = hero_row - 3; y <= hero_row + 1; y++)
        for (int x = hero_column - 2; x <= hero_column + 2; x++) {
            if (y == hero_row - 1 && x == hero_column) continue;
            if (grid_distance(hero_row - 1, hero_column, y, x) > 2) continue;
            rolls.push_back(y == hero_row + 1 && x == hero_column ? 99 : 0);
        }
    // The first 0 picks the message and the other five are the dice, each 0 counting as 1, so he
    // loses 5 of 1000. With no open grid beside him there is no dodge roll to feed.
    for (int64_t r : {0, 0, 0, 0, 0, 0}) rolls.push_back(r);  // "The cave ceiling collapses!", 5d80 all ones
    feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
    player->hit_points_now = 1000;
    cause_earthquake(hero_row - 1, hero_column, 2, false);
    EXPECT_EQ(new_messages(), (std::vector<std::string>{"The cave ceiling collapses!", "You are severely crushed!"}));
    EXPECT_EQ(player->hit_points_now, 1000 - 5);
    EXPECT_EQ(player->grid_row, hero_row + 1);
    EXPECT_EQ(feature(hero_row + 1, hero_column), feat_floor);
}

TEST_F(LevelShaking, AHitMonsterWailsAndMovesOrIsEmbeddedAndWallPassersAreLeft) {
    reshape(other_race, 5, 0, mon2_PASS_WALL);
    reshape(nexus_race, 5, mon1_NEVER_MOVE);
    const int walker = put(plain_race, 10, 34), stuck = put(nexus_race, 10, 36, 4), ghost = put(other_race, 9, 35, 5);
    monster_list[walker].sleep_counter = 10;
    monster_list[walker].mflag = 0;
    const std::string walker_name = told_name(walker), stuck_name = told_name(stuck);
    // The list holds 28 values in all: 8 hits, 3 to choose among the walker's four grids (the
    // first candidate needs no roll), 4 and 5 dice of damage, and 8 terrain rolls. Both monsters
    // are dealt with before the first grid is rebuilt.
    std::vector<int64_t> rolls(8, 99);  // every grid round (10, 35) is hit
    // The walker's safe grids: right (the centre), left, down-left, up-left; the first is kept.
    for (int64_t r : {1, 1, 1}) rolls.push_back(r);
    for (int i = 0; i < 4; i++) rolls.push_back(0);  // 4d8 all ones
    for (int i = 0; i < 5; i++) rolls.push_back(0);  // 5d80 all ones for the one that cannot move
    for (int i = 0; i < 8; i++) rolls.push_back(0);  // the rebuild: granite, or rubble under a monster
    feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
    cause_earthquake(10, 35, 1, false);
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(new_messages(), (std::vector<std::string>{walker_name + " wails out in pain!", stuck_name + " wails out in pain!",
                                                         stuck_name + " is embedded in the rock!"}));
    const monster& w = monster_list[walker];
    EXPECT_EQ(w.max_hit_points - w.hit_points, 4);
    EXPECT_EQ(w.sleep_counter, 0);
    EXPECT_TRUE(w.mflag & mflag_active);
    EXPECT_EQ(occupant(10, 35), walker);
    EXPECT_EQ(monster_list[stuck].race, 0);
    EXPECT_EQ(monster_list[ghost].hit_points, 5);
    // The same roll of 0 gives rubble here, because the wall-passer still stands on the grid, and
    // granite on the two grids the others no longer occupy.
    EXPECT_EQ(feature(9, 35), feat_rubble);
    EXPECT_EQ(feature(10, 34), feat_granite);
    EXPECT_EQ(feature(10, 36), feat_granite);
    EXPECT_EQ(feature(10, 35), feat_floor);
}

TEST_F(LevelShaking, QuakeRebuildTableAndLavaNearTheCentre) {
    struct row_case {
        int roll;
        bool lava;
        int feature;
    };
    // The rolls sit on both sides of each border: below 20 granite, 20 to 54 quartz, 55 to 89
    // magma, from 90 rubble. With lava asked for, the quartz and magma rolls give lava, while a 10
    // is still granite.
    const row_case cases[] = {{19, false, feat_granite}, {20, false, feat_quartz}, {54, false, feat_quartz},
                              {55, false, feat_magma},   {89, false, feat_magma},  {90, false, feat_rubble},
                              {20, true, feat_lava},     {89, true, feat_lava},    {10, true, feat_granite}};
    for (const row_case& c : cases) {
        // Needed on each pass: a wall left by the case before would block sight, become floor and
        // leave the terrain roll unused.
        set_grid_feature(10, 31, feat_floor);
        // Radius 1 round (10, 30): only (10, 31) is hit.
        feed_random_values({0, 0, 0, 0, 99, 0, 0, 0, c.roll});
        cause_earthquake(10, 30, 1, c.lava);
        EXPECT_EQ(feature(10, 31), c.feature) << c.roll << " " << c.lava;
    }
    // A hit grid that blocked sight becomes floor.
    set_grid_feature(10, 31, feat_granite);
    feed_random_values({0, 0, 0, 0, 99, 0, 0, 0});
    cause_earthquake(10, 30, 1, false);
    EXPECT_EQ(feature(10, 31), feat_floor);
}

}  // namespace
