/*
 * Checks how monsters get onto a level: groups of one race, leaders with escorts, picks by
 * generation level, random grids and breeding. The tests set race levels, flags and symbols, carve
 * the map with set_grid_feature, call one placing routine and then count what stands in
 * monster_list. Bounds on random sizes are found by clearing the list and placing many times,
 * keeping the smallest and largest result. Picks share the allocation table, the restriction hook
 * and the generation level, so several tests check that a band leaves these as it found them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "world/level_layers.h"

namespace {

class Placement : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // Room for a leader, a band and the packs its escorts bring, so that the list's limit does
        // not cut a group short.
        use_monster_limit(128);
        // A fixed seed makes the rolls repeat from run to run. Tests that ask for the exact
        // smallest and largest size depend on it, and a change in the order of random calls can
        // shift what they see.
        seed_generator(11);
    }
    // Slot 0 holds no monster, so counting starts at 1, and monster_list_end is one past the last
    // slot in use.
    static int count_race(int race) {
        int n = 0;
        for (int i = 1; i < monster_list_end; i++) n += monster_list[i].race == race;
        return n;
    }
    static int occupant(int row, int column) { return cave_monster_index[layer_index(row, column)]; }
    // Both corners are inclusive: rows 9 to 11 and columns 9 to 11 make a 3 x 3 block.
    static void fill(int top, int left, int bottom, int right, uint8_t feature) {
        for (int row = top; row <= bottom; row++)
            for (int column = left; column <= right; column++) set_grid_feature(row, column, feature);
    }
    // The grids of the race's monsters.
    static std::set<std::pair<int, int>> grids_of(int race) {
        std::set<std::pair<int, int>> grids;
        for (int i = 1; i < monster_list_end; i++)
            if (monster_list[i].race == race) grids.insert({monster_list[i].row, monster_list[i].column});
        return grids;
    }
};

bool only_orcs_and_kobolds(int race) { return race == r_orc || race == r_kobold; }

TEST_F(Placement, GroupSizesShrinkOutOfDepthAndStayWithinOneTo32) {
    // The loss comes off the size and the result is held to 1 to 32. A size of 32 less 1 to 10
    // gives 22 to 31, and 10 less 1 to 6 gives 4 to 9. A size of 3 less 1 to 10 can reach 2 at
    // best and otherwise stops at 1.
    const struct {
        int level, depth, size, fewest, most;
    } cases[] = {
        {10, 10, 20, 20, 20},  // at its own depth the whole roll
        {30, 10, 32, 22, 31},  // 20 levels too deep: 1-10 fewer
        {1, 40, 10, 4, 9},     // 39 levels too shallow: 1-6 fewer
        {10, 10, 50, 32, 32},
        {10, 10, 0, 1, 1},
        {10, 10, -5, 1, 1},
        {30, 10, 3, 1, 2},
    };
    for (const auto& c : cases) {
        races[r_orc].level = static_cast<uint8_t>(c.level);
        player->current_depth = static_cast<int16_t>(c.depth);
        int fewest = INT_MAX, most = 0;
        // Eighty runs give each end of a loss of 1 to 10 ample chance to turn up, which the
        // equality checks on both bounds need.
        for (int run = 0; run < 80; run++) {
            clear_monster_list();
            // The first monster has to stand there before the group grows around it. It counts
            // towards the size, so monster_count can be compared with the table as it is.
            ASSERT_TRUE(place_single_monster(20, 40, r_orc, false));
            place_same_race_group(20, 40, r_orc, false, c.size);
            fewest = std::min<int>(fewest, monster_count);
            most = std::max<int>(most, monster_count);
        }
        EXPECT_EQ(fewest, c.fewest) << c.level << " at " << c.depth << ", " << c.size;
        EXPECT_EQ(most, c.most) << c.level << " at " << c.depth << ", " << c.size;
    }
}

TEST_F(Placement, GroupsSpreadBreadthFirstInNeighbourOrderOverOpenEmptyGrids) {
    // At its own depth the group loses no members, so the size asked for is the size placed.
    player->current_depth = races[r_orc].level;
    set_grid_feature(21, 20, feat_granite);  // south of the first
    place(r_kobold, 19, 20);                 // north
    ASSERT_TRUE(place_single_monster(20, 20, r_orc, false));
    // Four includes the first orc. With the south walled and the north taken, the other three fill
    // grids touching the first before the group moves any further out.
    place_same_race_group(20, 20, r_orc, false, 4);
    const std::set<std::pair<int, int>> first = {{20, 20}, {20, 21}, {20, 19}, {21, 21}};  // east, west, south-east
    EXPECT_EQ(grids_of(r_orc), first);

    // Along a corridor the group follows the corridor.
    clear_monster_list();
    fill(8, 8, 12, 40, feat_granite);
    // One floor row in solid rock leaves each new orc a single open neighbour, so six orcs fill
    // columns 10 to 15 without a gap.
    fill(10, 10, 10, 40, feat_floor);
    ASSERT_TRUE(place_single_monster(10, 10, r_orc, false));
    place_same_race_group(10, 10, r_orc, false, 6);
    const std::set<std::pair<int, int>> corridor = {{10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}};
    EXPECT_EQ(grids_of(r_orc), corridor);
}

TEST_F(Placement, CompanyFollowsTheRaceFlagsAndAddsNothingToTheRating) {
    const struct {
        uint32_t flags;
        int fewest, most;  // the group's bounds, each reached
    } cases[] = {{0, 1, 1}, {mon1_FRIEND, 1, 3}, {mon1_FRIENDS, 3, 21}};
    for (const auto& c : cases) {
        races[r_kobold].flags1 = c.flags;
        // Level and depth are equal, so the group's size is the plain roll of its flag.
        races[r_kobold].level = 10;
        player->current_depth = 10;
        int fewest = INT_MAX, most = 0;
        for (int run = 0; run < 200; run++) {
            clear_monster_list();
            ASSERT_TRUE(place_monster_with_company(20, 40, r_kobold, true, true));
            fewest = std::min<int>(fewest, monster_count);
            most = std::max<int>(most, monster_count);
        }
        EXPECT_GE(fewest, c.fewest) << c.flags;
        EXPECT_LE(most, c.most) << c.flags;
        // 3d7 rarely reaches its ends; it spreads wide.
        if (c.flags == mon1_FRIENDS) {
            // With 3d7 the ends 3 and 21 come up once in 343 rolls each, so 200 runs can miss them
            // and a wide spread is asked for instead.
            EXPECT_GT(most - fewest, 8);
        } else {
            EXPECT_EQ(fewest, c.fewest) << c.flags;
            EXPECT_EQ(most, c.most) << c.flags;
        }
    }
    // Without company, one; a deep leader rates the level once, its pack not at all.
    clear_monster_list();
    EXPECT_TRUE(place_monster_with_company(20, 40, r_kobold, true, false));
    EXPECT_EQ(monster_count, 1);
    clear_monster_list();
    player->current_depth = 1;
    level_rating = 0;
    ASSERT_TRUE(place_monster_with_company(20, 40, r_kobold, true, true));
    // The pack must really be there, or the rating check below would prove nothing about it.
    EXPECT_GT(monster_count, 1);
    // The leader of level 10 at depth 1 adds its 9 levels out of depth. Had the pack counted too,
    // the sum would be a multiple of that.
    EXPECT_EQ(level_rating, 10 - 1);
    EXPECT_FALSE(place_monster_with_company(20, 40, r_kobold, true, true));  // the grid is taken
}

TEST_F(Placement, EscortBandsAdmitOnlyFitRacesWithTheirGroups) {
    // The leader: an ESCORTS 'o' of level 20. Fit: the kobold and the imp made 'o' of levels 10
    // and 15. Unfit: a deeper 'o', a unique 'o', a louse of another symbol, and the leader's own
    // race.
    use_table({{r_dog, 5}, {r_louse, 5}, {r_kobold, 10}, {r_imp, 15}, {r_orc, 20}, {r_jelly, 30}});
    races[r_orc].flags1 = mon1_ESCORTS;
    for (int r : {r_kobold, r_imp, r_jelly, r_dog}) races[r].default_char = 'o';
    races[r_kobold].flags1 = mon1_FRIENDS;
    player->current_depth = 20;
    monster_generation_level = 20;
    // This stands for a restriction some caller already had in force. Escorts are picked under a
    // rule of their own, so imps may appear in the band although this hook refuses them.
    race_restriction_hook = only_orcs_and_kobolds;
    apply_race_restriction();
    int kobold_bands = 0, most = 0;
    for (int run = 0; run < 40; run++) {
        clear_monster_list();
        ASSERT_TRUE(place_monster_with_company(30, 40, r_orc, true, true));
        for (int i = 1; i < monster_list_end; i++) {
            const int race = monster_list[i].race;
            // An orc may stand in slot 1 alone, where the leader goes after the list is cleared.
            // An orc in a later slot would be an escort of the leader's own race.
            ASSERT_TRUE(race == r_kobold || race == r_imp || (race == r_orc && i == 1)) << race;
        }
        // A kobold escort brings a pack of 5 to 14.
        const int kobolds = count_race(r_kobold);
        if (kobolds) {
            kobold_bands++;
            EXPECT_GE(kobolds, 5);
        }
        most = std::max<int>(most, monster_count);
        // The previous hook and the weights of a pick at the generation level come back.
        ASSERT_EQ(race_restriction_hook, only_orcs_and_kobolds);
        // Two results have to be restored: the hook's effect on hooked_chance, and the level limit
        // on chance. The kobold of level 10 ends with a weight, while the imp ends with none
        // because the hook refuses it.
        for (const alloc_entry& e : allocation_entries) {
            const bool allowed = only_orcs_and_kobolds(e.index);
            ASSERT_EQ(e.hooked_chance, allowed ? e.base_chance : 0) << e.index;
            ASSERT_EQ(e.chance > 0, allowed && e.level <= 20) << e.index;
        }
    }
    EXPECT_GT(kobold_bands, 0);
    // A leader and 20 escorts make 21, so a larger count shows that escorts brought their own
    // packs.
    EXPECT_GT(most, 21);  // more than the 20 a band can hold without the packs

    // A leader shut in places nobody and still puts the hook back.
    clear_monster_list();
    // The block is filled first and its centre reopened, which leaves the leader one floor grid
    // with rock on all eight sides.
    fill(9, 9, 11, 11, feat_granite);
    set_grid_feature(10, 10, feat_floor);
    ASSERT_TRUE(place_monster_with_company(10, 10, r_orc, true, true));
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(race_restriction_hook, only_orcs_and_kobolds);
}

TEST_F(Placement, OccupiedGridsJoinABandOnceWithoutUsingItUp) {
    // A leader in a crowd of villagers: each villager joins the band once and makes room for
    // itself, up to the band's limit of 32. Ringed by 8, an ESCORT leader still gets its 1-7;
    // in a 5 x 5 block of 24, an ESCORTS leader (6-20, so 30-32 with the crowd) gets 5-7.
    use_table({{r_imp, 15}, {r_orc, 20}});
    // The imp shares the leader's symbol at a lower level, which makes it the one race in the
    // table that can be an escort.
    races[r_imp].default_char = 'o';
    player->current_depth = 20;
    monster_generation_level = 20;
    const struct {
        uint32_t flags;
        int reach;
        int fewest, most;
    } cases[] = {{mon1_ESCORT, 1, 1, 7}, {mon1_ESCORTS, 2, 5, 7}};
    // A reach of 1 gives 3 x 3 - 1 = 8 villagers and a reach of 2 gives 5 x 5 - 1 = 24. In the
    // second case a band of 32 less the leader and 24 villagers leaves 7 imps, and a band of 30
    // leaves 5.
    for (const auto& c : cases) {
        races[r_orc].flags1 = c.flags;
        int fewest = INT_MAX, most = 0;
        for (int run = 0; run < 80; run++) {
            clear_monster_list();
            for (int y = 30 - c.reach; y <= 30 + c.reach; y++) {
                for (int x = 40 - c.reach; x <= 40 + c.reach; x++) {
                    // The centre stays free for the leader, who can't be placed on a taken grid.
                    if (y == 30 && x == 40) continue;
                    ASSERT_TRUE(place(r_villager, y, x));
                }
            }
            ASSERT_TRUE(place_monster_with_company(30, 40, r_orc, true, true));
            // Imps alone are counted, since the villagers were there before and monster_count
            // would mix them in.
            fewest = std::min(fewest, count_race(r_imp));
            most = std::max(most, count_race(r_imp));
        }
        EXPECT_EQ(fewest, c.fewest) << c.reach;
        EXPECT_EQ(most, c.most) << c.reach;
    }
}

TEST_F(Placement, OnlyFitEscortsPassTheEscortTest) {
    races[r_orc].level = 20;
    races[r_kobold].default_char = 'o';
    // The escort test compares a race with this shared leader, so it has to be set before any
    // call.
    escort_leader_race = r_orc;
    const struct {
        const char* what;
        int race;
        uint8_t symbol, level;
        uint32_t flags1;
        bool fit;
    } cases[] = {
        {"same symbol, shallower", r_kobold, 'o', 10, 0, true},
        {"same symbol, same level", r_kobold, 'o', 20, 0, true},
        {"deeper", r_kobold, 'o', 21, 0, false},
        {"unique", r_kobold, 'o', 10, mon1_UNIQUE, false},
        {"another symbol", r_kobold, 'k', 10, 0, false},
        {"the leader's own race", r_orc, 'o', 20, 0, false},
    };
    for (const auto& c : cases) {
        // The orc is the leader itself, so rewriting its record would change what the other rows
        // are measured against. Its symbol and level would fit, and it is refused for being the
        // same race.
        if (c.race != r_orc) {
            races[c.race].default_char = c.symbol;
            races[c.race].level = c.level;
            races[c.race].flags1 = c.flags1;
        }
        EXPECT_EQ(is_fit_escort(c.race), c.fit) << c.what;
    }
    // A race number outside the fixture's table is refused, and so is any candidate while the
    // leader is 0.
    EXPECT_FALSE(is_fit_escort(fixture_race_count));
    escort_leader_race = 0;
    EXPECT_FALSE(is_fit_escort(r_kobold));
}

TEST_F(Placement, LevelMonstersComeFromTheGenerationLevelAndRaceZeroPlacesNothing) {
    use_table({{r_kobold, 2}, {r_orc, 30}});
    player->current_depth = 5;
    monster_generation_level = 5;
    for (int i = 0; i < 20; i++) ASSERT_TRUE(place_level_monster(10, 10 + i, true, false, false));
    // The orc of level 30 lies beyond a pick at level 5, so all twenty have to be kobolds.
    EXPECT_EQ(count_race(r_kobold), 20);
    // Drawn again from the weights of a deeper pick.
    pick_monster_race(40);
    for (int i = 0; i < 30; i++) ASSERT_TRUE(place_level_monster(12, 10 + i, true, false, true));
    EXPECT_GT(count_race(r_orc), 0);

    clear_monster_list();
    // With no entries and no total weight a pick yields race zero, and each way of placing has to
    // report failure and add nothing.
    use_table({});
    allocation_total = 0;
    EXPECT_FALSE(place_level_monster(10, 10, true, true, false));
    EXPECT_FALSE(place_level_monster(10, 10, true, true, true));
    EXPECT_FALSE(place_monster_at_random_grid(0, true, false));
    EXPECT_EQ(monster_count, 0);
}

TEST_F(Placement, RandomGridsKeepTheirDistanceAndTheBuildersMarks) {
    use_table({{r_kobold, 2}});
    player->current_depth = 2;
    monster_generation_level = 2;
    for (int i = 0; i < 40; i++) ASSERT_TRUE(place_monster_at_random_grid(20, true, false));
    for (int i = 1; i < monster_list_end; i++) {
        const monster& m = monster_list[i];
        // The distance is a bound to be exceeded: a monster exactly 20 away would be too near.
        EXPECT_GT(grid_distance(m.row, m.column, player_row, player_column), 20);
        EXPECT_TRUE(grid_fully_inside(m.row, m.column));
    }
    // While building, grids marked temporary are left alone; on a live level they are not.
    clear_monster_list();
    // The marks cover everything except rows 30 to 49 and columns 140 to 189, a window of 20 x 50
    // grids. Monsters placed during building must all land inside it.
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++)
            if (row < 30 || row > 49 || column < 140 || column > 189) cave_flags[pack_grid(row, column)] |= grid_temporary;
    for (int i = 0; i < 6; i++) ASSERT_TRUE(place_monster_at_random_grid(0, true, false));
    for (int i = 1; i < monster_list_end; i++) EXPECT_FALSE(cave_flags[pack_grid(monster_list[i].row, monster_list[i].column)] & grid_temporary);
    clear_monster_list();
    // Once the level is ready the marks stop mattering. The open window is a small part of the
    // level, so some of six monsters should land outside it.
    level_ready = 1;
    for (int i = 0; i < 6; i++) ASSERT_TRUE(place_monster_at_random_grid(0, true, false));
    int marked = 0;
    for (int i = 1; i < monster_list_end; i++) marked += (cave_flags[pack_grid(monster_list[i].row, monster_list[i].column)] & grid_temporary) != 0;
    EXPECT_GT(marked, 0);
}

TEST_F(Placement, ARaceThatFitsNowhereGivesUp) {
    use_table({{r_kobold, 2}});
    player->current_depth = 2;
    monster_generation_level = 2;
    fill(0, 0, level_height - 1, level_width - 1, feat_granite);
    // The floor is an 11 x 11 square around the player. Its corners are 5 + 5 / 2 = 7 away, short
    // of the 10 asked for, so the search must end without a grid.
    fill(player_row - 5, player_column - 5, player_row + 5, player_column + 5, feat_floor);
    EXPECT_FALSE(place_monster_at_random_grid(10, true, false));  // floor only too near
    // With the square filled in again there is no floor left, so even a distance of 0 finds
    // nothing.
    fill(player_row - 5, player_column - 5, player_row + 5, player_column + 5, feat_granite);
    EXPECT_FALSE(place_monster_at_random_grid(0, true, false));
    EXPECT_EQ(monster_count, 0);
}

TEST_F(Placement, ABreederMakesOneAwakeCopyBesideItOrNone) {
    // The flag would bring a pack in an ordinary placement with company. Breeding has to ignore it
    // and add a single copy.
    races[r_louse].flags1 = mon1_FRIENDS;
    const int breeder = place(r_louse, 20, 20);
    ASSERT_TRUE(breed_monster(breeder));
    ASSERT_EQ(monster_count, 2);
    // The list held only the breeder, so the copy took the next slot and is the last one.
    const monster& copy = monster_list[monster_list_end - 1];
    EXPECT_EQ(copy.race, r_louse);
    EXPECT_EQ(copy.sleep_counter, 0);
    EXPECT_EQ(grid_distance(copy.row, copy.column, 20, 20), 1);
    // Both lice are counted, the one placed by hand and its copy.
    EXPECT_EQ(breeder_count, 2);

    // Walled in but for a grid that holds a kobold: no copy after its tries.
    clear_monster_list();
    fill(9, 9, 11, 11, feat_granite);
    // Of the eight neighbours only the south is reopened, and the kobold then takes it.
    set_grid_feature(10, 10, feat_floor);
    set_grid_feature(11, 10, feat_floor);
    const int shut_in = place(r_louse, 10, 10);
    place(r_kobold, 11, 10);
    EXPECT_FALSE(breed_monster(shut_in));
    // The two are the louse and the kobold, unchanged by the failed attempt.
    EXPECT_EQ(monster_count, 2);
    // Slot 0 and a slot far beyond the list are refused.
    EXPECT_FALSE(breed_monster(0));
    EXPECT_FALSE(breed_monster(fixture_monster_limit * 100));
}

}  // namespace
