/*
 * Checks how a monster race is drawn for a level. A test fills the allocation table with a few
 * race and level pairs, sets the player's depth, picks, and then reads the weights the pick left
 * behind. Weights, total and restriction hook are shared globals, so the state after a pick shows
 * how deep that pick looked. A changed hook takes part only after apply_race_restriction has run
 * again.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "data/alloc_tables.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"

namespace {

class RaceAllocation : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // A fixed seed keeps the frequency checks repeatable, since their bounds allow for only a
        // limited spread.
        seed_random(40);
        random_quick_mode = 0;
    }
};

TEST_F(RaceAllocation, RacesFarBelowTheLevelWeighAQuarterAndASixteenth) {
    // The levels sit on both sides of each step for level 30: from 20 up a race keeps 100, from 10
    // to 19 it keeps 25, and at 9 it keeps 100 / 16 = 6. The race of 31 can enter only through a
    // boost.
    use_table({{r_villager, 0}, {r_louse, 9}, {r_imp, 10}, {r_jelly, 19}, {r_kobold, 20}, {r_orc, 30}, {r_wisp, 31}});
    player->current_depth = 30;
    std::map<int, int> picked;
    const int picks = 4000;
    for (int i = 0; i < picks; i++) {
        picked[pick_monster_race(30)]++;
        const std::map<int, int> weights = {{r_villager, 0}, {r_louse, 6}, {r_imp, 25},
                                            {r_jelly, 25},   {r_kobold, 100}, {r_orc, 100}};
        for (auto [race, weight] : weights) ASSERT_EQ(weight_of(race), weight) << race;
        // 6 + 25 + 25 + 100 + 100 = 256, and a boosted pick adds the 100 of the race at 31. The
        // weights above hold in both cases, so the reduction counts from the level asked for, not
        // from the boosted one.
        ASSERT_TRUE(allocation_total == 256 || allocation_total == 356) << allocation_total;
    }
    // Drawn by weight: 100 of 256 against 6 of 256 (the boosted picks add a race of 31).
    EXPECT_NEAR(picked[r_orc] / double(picks), 100 / 256.0, 0.03);
    EXPECT_NEAR(picked[r_louse] / double(picks), 6 / 256.0, 0.01);
    EXPECT_EQ(picked.count(r_villager), 0u);
    EXPECT_EQ(picked.count(0), 0u);
}

TEST_F(RaceAllocation, TheTownAllowsTownRacesAndNeverBoosts) {
    // The orc is one level past the one asked for, so a boost reaching it would show as a weight
    // above 0.
    use_table({{r_villager, 0}, {r_kobold, 1}, {r_orc, 2}});
    player->current_depth = 0;
    for (int i = 0; i < 2000; i++) {
        int race = pick_monster_race(1);
        ASSERT_NE(race, r_orc);
        ASSERT_EQ(weight_of(r_orc), 0);
        ASSERT_EQ(weight_of(r_villager), 100);
    }
    // The level asked for stays 1, so it is the player's depth that takes the villager's weight
    // away.
    player->current_depth = 1;
    pick_monster_race(1);
    EXPECT_EQ(weight_of(r_villager), 0);
}

TEST_F(RaceAllocation, DepthBoundRacesComeOnlyAtTheirDepthAndPresentUniquesNever) {
    use_table({{r_kobold, 1}, {r_dog, 5}, {r_jelly, 12}});
    // All three picks ask for 15, yet the jelly of level 12 gets a weight only at depth 12,
    // neither above nor below it.
    races[r_jelly].flags1 |= mon1_FORCE_DEPTH;
    for (int depth : {11, 12, 13}) {
        player->current_depth = static_cast<int16_t>(depth);
        pick_monster_race(15);
        EXPECT_EQ(weight_of(r_jelly) > 0, depth == 12) << depth;
    }
    // A race is allowed while cur_num is below max_num: 0 of 1 passes, 1 of 1 is full, and 0 of 0
    // has no room at all.
    const struct {
        uint8_t cur_num, max_num;
        bool allowed;
    } uniques[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}};
    for (const auto& u : uniques) {
        races[r_dog].cur_num = u.cur_num;
        races[r_dog].max_num = u.max_num;
        pick_monster_race(15);
        EXPECT_EQ(weight_of(r_dog) > 0, u.allowed) << int(u.cur_num) << "/" << int(u.max_num);
    }
}

int minimum_restricted_level = 0;
bool level_at_least(int race) { return race_record(race)->level >= minimum_restricted_level; }

TEST_F(RaceAllocation, AnEmptyPickSearchesTenDeeperOrTwentyOnAThemedLevel) {
    // At 20 the first pass finds only the races of 5 and 15, which every minimum below rules out,
    // so each case depends on the second pass.
    use_table({{r_kobold, 5}, {r_orc, 15}, {r_wisp, 30}, {r_queen, 40}});
    player->current_depth = 20;
    race_restriction_hook = level_at_least;
    const struct {
        int minimum;
        uint8_t themed;
        int race;
    } cases[] = {
        {30, 0, r_wisp},  // the second pass reaches 30
        {40, 0, 0},       // 30 at most, 36 with the largest boost
        {40, 3, r_queen}, // a themed level searches 20 deeper
        {50, 3, 0},
    };
    for (const auto& c : cases) {
        minimum_restricted_level = c.minimum;
        apply_race_restriction();
        player->themed_level_now = c.themed;
        for (int i = 0; i < 200; i++) {
            ASSERT_EQ(pick_monster_race(20), c.race) << c.minimum << " " << int(c.themed);
            if (!c.race) {
                ASSERT_EQ(allocation_total, 0);
                // A failed pick must not leave the weights of an earlier successful one behind.
                for (const alloc_entry& e : allocation_entries) ASSERT_EQ(e.chance, 0);
            }
        }
    }
    race_restriction_hook = nullptr;
    apply_race_restriction();
    for (const alloc_entry& e : allocation_entries) EXPECT_EQ(e.hooked_chance, 100);
}

TEST_F(RaceAllocation, OnePickInFortyLooksDeeperAndOneInFortyOfThoseDeeperStill) {
    // At level 50 the boost is 5 levels, or 10.
    use_table({{r_orc, 50}, {r_kobold, 55}, {r_jelly, 60}, {r_imp, 61}});
    player->current_depth = 50;
    int single = 0, twice = 0;
    // 40000 / 40 = 1000 picks look deeper, and 1000 / 40 = 25 of those look deeper again, which
    // leaves 975 with a single boost.
    const int picks = 40000;
    for (int i = 0; i < picks; i++) {
        pick_monster_race(50);
        ASSERT_EQ(weight_of(r_imp), 0);
        // The jelly is asked about first because a double boost gives the kobold weight too.
        if (weight_of(r_jelly))
            twice++;
        else if (weight_of(r_kobold))
            single++;
    }
    // Expected 975 and 25.
    EXPECT_GT(single, 850);
    EXPECT_LT(single, 1100);
    EXPECT_GT(twice, 10);
    EXPECT_LT(twice, 45);
}

TEST_F(RaceAllocation, RepicksDrawFromTheStoredWeightsWhateverTheHook) {
    use_table({{r_kobold, 2}, {r_orc, 3}, {r_imp, 4}});
    player->current_depth = 4;
    minimum_restricted_level = 3;
    race_restriction_hook = level_at_least;
    apply_race_restriction();
    ASSERT_NE(pick_monster_race(4), r_kobold);
    int32_t total = allocation_total;
    minimum_restricted_level = 100;  // now nothing qualifies
    // This renews the hook's results in the table but leaves the last pick's weights, from which
    // the repicks go on drawing.
    apply_race_restriction();
    for (int i = 0; i < 50; i++) {
        int race = repick_monster_race(4);
        ASSERT_TRUE(race == r_orc || race == r_imp) << race;
    }
    EXPECT_EQ(allocation_total, total);
    // A full pick does use the new results, finds nothing and so empties the stored weights for
    // the last step.
    EXPECT_EQ(pick_monster_race(4), 0);
    // With nothing stored, a repick is a fresh pick.
    race_restriction_hook = nullptr;
    apply_race_restriction();
    EXPECT_NE(repick_monster_race(4), 0);
    EXPECT_NE(allocation_total, 0);
}

}  // namespace
