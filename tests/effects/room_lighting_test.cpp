/*
 * Lights, darkens and maps a small hand-built level and reads the outcome from the flag bytes, the
 * monster list and the messages. The fixture lays out one dark room whose grids are remembered, so
 * both a gained light and a lost memory show up. Tests then change single grids, races or
 * counters, feed the rolls they need and call the room functions by row and column. The level, the
 * player and the fed rolls are shared state, so loops undo their changes before the next case and
 * the fixture stops the feeding at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/monster_records.h"
#include "effects/room_lighting.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

// A room of rows 4..8, columns 20..30 with its granite ring (room grids too), all dark; the
// corridor grid (6, 32) beyond it holds no room bit.
class RoomLighting : public MonsterEffectsTest {
protected:
    void SetUp() override {
        MonsterEffectsTest::SetUp();
        reshape(plain_race, 5);
        // Grids outside the room start as remembered too, so a darkening that spread too far would
        // be noticed.
        for (int y = room_first_row; y <= room_last_row; y++)
            for (int x = room_first_column; x <= room_last_column; x++) flags(y, x) = grid_remembered;
        // Rows 3 to 9 and columns 19 to 31 are the room with its ring: 7 * 13 = 91 grids.
        for (int y = 3; y <= 9; y++)
            for (int x = 19; x <= 31; x++) {
                const bool ring = y == 3 || y == 9 || x == 19 || x == 31;
                if (ring) set_grid_feature(y, x, feat_granite);
                // The flags are assigned after the feature and not or-ed in, so a grid ends with
                // exactly these bits.
                flags(y, x) = static_cast<uint8_t>(grid_room | grid_remembered | (ring ? grid_wall : 0));
            }
    }
    void TearDown() override {
        stop_feeding_random();
        MonsterEffectsTest::TearDown();
    }
    // Gives a reference into the level's own flag array, so tests can write through it as well as
    // read.
    static uint8_t& flags(int y, int x) { return cave_flags[pack_grid(y, x)]; }
    // Scans the whole level and not just the room, so a stray bit anywhere changes the count.
    static int count_flag(uint8_t bit) {
        int n = 0;
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) n += (flags(y, x) & bit) != 0;
        return n;
    }
};

TEST_F(RoomLighting, TheRoomAndItsWallsLightAndDarkenButNothingBeyond) {
    light_whole_room(6, 25);
    EXPECT_EQ(count_flag(grid_glowing), 7 * 13);
    // The temporary bit must be gone when the call returns, or a later walk over the same grids
    // would start from stale marks.
    EXPECT_EQ(count_flag(grid_temporary), 0);
    EXPECT_TRUE(flags(3, 19) & grid_glowing);
    EXPECT_FALSE(flags(6, 32) & grid_glowing);

    darken_whole_room(6, 25);
    EXPECT_EQ(count_flag(grid_glowing), 0);
    EXPECT_EQ(count_flag(grid_temporary), 0);
    EXPECT_FALSE(flags(6, 25) & grid_remembered) << "floor is forgotten";
    EXPECT_TRUE(flags(3, 19) & grid_remembered) << "granite is not";
    EXPECT_TRUE(flags(6, 32) & grid_remembered) << "outside the room";

    light_whole_room(6, 32);  // a corridor grid: nothing
    EXPECT_EQ(count_flag(grid_glowing), 0);
}

TEST_F(RoomLighting, LightSpreadsThroughTreesAndDarknessDoesNot) {
    // A second room behind a tree in the ring.
    set_grid_feature(6, 31, feat_tree);
    // These three grids get the room bit, including the corridor grid (6, 32), so the tree is what
    // separates them from the first room.
    for (int x = 32; x <= 34; x++) flags(6, x) |= grid_room;
    light_whole_room(6, 25);
    EXPECT_TRUE(flags(6, 34) & grid_glowing);
    darken_whole_room(6, 25);
    // The tree itself goes dark, but the walk does not continue past it.
    EXPECT_FALSE(flags(6, 31) & grid_glowing);
    EXPECT_TRUE(flags(6, 33) & grid_glowing) << "darkness stops at the tree";
}

TEST_F(RoomLighting, AtMost1536GridsAreLit) {
    // All grids inside the level's border become one open room, far more than the limit allows.
    for (int y = 1; y < level_height - 1; y++)
        for (int x = 1; x < level_width - 1; x++) {
            set_grid_feature(y, x, feat_floor);
            flags(y, x) = grid_room;
        }
    light_whole_room(30, 100);
    EXPECT_EQ(count_flag(grid_glowing), 1536);
    // Reaching the limit must not leave marks behind either.
    EXPECT_EQ(count_flag(grid_temporary), 0);
    EXPECT_TRUE(flags(30, 100) & grid_glowing);
}

TEST_F(RoomLighting, SleepersInTheLightWakeByTheirRaceAndAreToldOnlyWhenSeen) {
    // The two flags give the races different limits: the plain race wakes on 24 but not on 25, the
    // smart one even on 99, the stupid one on 9 but not on 10.
    reshape(other_race, 5, 0, mon2_SMART);
    reshape(water_race, 5, 0, mon2_STUPID);
    struct wake_case {
        int race;
        int roll;
        bool visible, wakes;
    } cases[] = {
        {plain_race, 24, true, true},  {plain_race, 25, true, false}, {other_race, 99, true, true},
        {water_race, 9, true, true},   {water_race, 10, true, false}, {plain_race, 0, false, true},
    };
    for (const wake_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.race) + " " + std::to_string(c.roll));
        const int slot = put(c.race, 6, 25, 30000, c.visible);
        monster_list[slot].sleep_counter = 50;
        // The active bit is cleared beforehand, so finding it set later proves that the waking did
        // it.
        monster_list[slot].mflag &= static_cast<uint8_t>(~mflag_active);
        feed_random_values({c.roll});
        light_whole_room(6, 25);
        EXPECT_EQ(monster_list[slot].sleep_counter == 0, c.wakes);
        EXPECT_EQ((monster_list[slot].mflag & mflag_active) != 0, c.wakes);
        // A message is expected just for a monster that both wakes and is visible; the last case
        // wakes unseen and in silence.
        const std::vector<std::string> told =
            c.wakes && c.visible ? std::vector<std::string>{told_name(slot) + " wakes up."} : std::vector<std::string>{};
        EXPECT_EQ(new_messages(), told);
        // The grid is freed and the room made dark again, so the next case begins from the same
        // state.
        remove_monster_by_index(slot);
        darken_whole_room(6, 25);
    }
}

TEST_F(RoomLighting, ThePlayersSurroundingsTellUnlessBlind) {
    // The player's old grid is emptied before the move, so the level does not hold the player
    // twice.
    cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
    player->grid_row = 6;
    player->grid_column = 25;
    put_player_on_grid(6, 25);
    EXPECT_TRUE(light_player_surroundings(0, 1));
    EXPECT_EQ(new_messages(), std::vector<std::string>{"You are surrounded by a white light."});
    // (8, 30) is the far corner of the floor, so the light filled the room and not just the
    // neighbouring grids.
    EXPECT_TRUE(flags(8, 30) & grid_glowing);
    player->timer_blindness = 5;
    // Blindness silences the message but changes neither the result nor the darkening.
    EXPECT_TRUE(darken_player_surroundings(0, 1));
    EXPECT_EQ(new_messages(), std::vector<std::string>{});
    EXPECT_FALSE(flags(8, 30) & grid_glowing);
    player->timer_blindness = 0;
}

TEST_F(RoomLighting, AtMostSixteenAnimalsMapAndTheTrapsShowOnlyWhenOneDid) {
    reshape(other_race, 5, 0, 0, mon3_ANIMAL);
    set_grid_feature(15, 50, feat_hidden_trap);
    set_grid_feature(16, 50, feat_trap_first + 1);
    flags(16, 50) &= static_cast<uint8_t>(~grid_remembered);
    // This monster is no animal and must not take a roll; the count of rolls at the end would show
    // it.
    put(plain_race, 12, 40);
    for (int i = 0; i < 20; i++) put(other_race, 14, 20 + i);
    // A roll of 1 keeps an animal from mapping and a roll of 0 lets it map, so this run must leave
    // both traps as they were.
    feed_random_values(std::vector<int64_t>(20, 1).data(), 20);  // no animal maps
    EXPECT_FALSE(reveal_map_near_monsters());
    EXPECT_EQ(cave_feature[layer_index(15, 50)], feat_hidden_trap);
    EXPECT_FALSE(flags(16, 50) & grid_remembered);

    feed_random_values(std::vector<int64_t>(20, 0).data(), 20);
    EXPECT_TRUE(reveal_map_near_monsters());
    stop_feeding_random();
    const int revealed = cave_feature[layer_index(15, 50)];
    // Which trap appears is drawn by chance, so the test accepts any feature in the trap range.
    EXPECT_GE(revealed, feat_trap_first);
    EXPECT_LE(revealed, feat_trap_last);
    EXPECT_TRUE(flags(15, 50) & grid_remembered);
    EXPECT_TRUE(flags(16, 50) & grid_remembered);

    // With no hidden trap left to draw for, the walk's own rolls show it stops at sixteen.
    feed_random_values(std::vector<int64_t>(20, 0).data(), 20);
    EXPECT_TRUE(reveal_map_near_monsters());
    // Twenty values were fed and sixteen animals took one each, which leaves 4.
    EXPECT_EQ(fed_random_values_left(), 4);
}

}  // namespace
