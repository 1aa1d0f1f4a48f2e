// The saving throw, the resisted part of a damage, and poisoning by an amount.
#include "effects/resistance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "effects/player_damage.h"
#include "effects/resist_table.h"
#include "effects_fixture.h"
#include "foundation/random.h"
#include "interface/player_record.h"

namespace {

using strings = std::vector<std::string>;

// Each test starts with no element resisted, no poison running and a generator seeded with the
// same number, so unfed rolls repeat from run to run.
class Resistance : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // memset writes the value into single bytes, which fits because a level is stored as a
        // uint8_t.
        std::memset(player->resist_levels, resist_level_none, sizeof player->resist_levels);
        player->timer_poison = 0;
        random_quick_mode = 0;
        random_state.random_index = 0;
        seed_random(7);
    }
    void TearDown() override {
        // Values a test fed but did not use are dropped here, before the base class cleans up, so
        // that they cannot become the rolls of a later test.
        stop_feeding_random();
        player->timer_poison = 0;
        EffectsTest::TearDown();
    }
};

TEST_F(Resistance, TheSavingThrowPassesBelowTheSkill) {
    // A skill of 40 against a range of 100 saves on the rolls 0 to 39, so 39 and 40 are the two
    // sides of the limit.
    player->saving_throw = 40;
    const struct {
        int64_t roll;
        bool saved;
    } cases[] = {{0, true}, {39, true}, {40, false}, {99, false}};
    for (const auto& c : cases) {
        feed_random_values({c.roll});
        EXPECT_EQ(roll_saving_throw(100), c.saved) << c.roll;
    }
    player->saving_throw = 0;
    EXPECT_FALSE(roll_saving_throw(1)) << "a range of 1 rolls 0, which no skill of 0 passes";
}

TEST_F(Resistance, TheResistedPartFollowsTheLevelAndRoundsTowardZero) {
    // A negative part is extra damage: at level 19 a hit of 100 gives -29, so 129 is taken. At
    // level 23 the percent is 60, so 10 gives 6, and 100000 gives 60000, which a 16-bit value
    // could not hold.
    const struct {
        int level;
        int damage;
        int resisted;
    } cases[] = {
        {20, 100, 0},    {19, 100, -29},  {0, 7, -1},      {21, 100, 25},  {23, 10, 6},
        {29, 100, 95},   {30, 100, 100},  {59, 33, 33},    {255, 40, 40},  // past the table: immune
        {25, 1, 1},      {20, 0, 0},      {23, 100000, 60000},
    };
    for (const auto& c : cases) {
        player->resist_levels[element_fire] = static_cast<uint8_t>(c.level);
        EXPECT_EQ(compute_resisted_damage(c.damage, element_fire, 0), c.resisted) << "level " << c.level;
    }
    player->resist_levels[element_fire] = 23;
    EXPECT_EQ(player_resist_percent(element_fire), 60);
    // The count is one past the last element, the first index that must be refused.
    EXPECT_EQ(player_resist_percent(player_element_count), 0) << "no such element resists nothing";
}

TEST_F(Resistance, ASpreadVariesOnlyAPartialResistance) {
    player->resist_levels[element_cold] = 23;  // 60%
    std::set<int> seen;
    // A damage of 100 makes a point of percent and a point of damage the same. Comparing whole
    // sets proves both that nothing leaves 60 plus or minus 4 and that all nine values turn up in
    // the 400 draws.
    for (int i = 0; i < 400; i++) seen.insert(compute_resisted_damage(100, element_cold, 1));
    EXPECT_EQ(seen, (std::set<int>{56, 57, 58, 59, 60, 61, 62, 63, 64}));

    // No resistance, immunity and vulnerability are never varied, and take no roll.
    for (int level : {20, 30, 15}) {
        player->resist_levels[element_cold] = static_cast<uint8_t>(level);
        // The one value fed here must still be waiting after both calls, which shows that neither
        // took a roll.
        feed_random_values({0});
        int expected = compute_resisted_damage(100, element_cold, 0);
        EXPECT_EQ(compute_resisted_damage(100, element_cold, 3), expected) << level;
        EXPECT_EQ(fed_random_values_left(), 1) << level;
        stop_feeding_random();
    }
}

TEST_F(Resistance, PoisonLastsLongerWhenFreshAndNotAtAllWhen80PercentResisted) {
    // Fresh: amount / 2 + random_below((amount + 1) / 2) + 9.
    feed_random_values({4});
    EXPECT_TRUE(poison_player(20));
    EXPECT_EQ(player->timer_poison, 10 + 4 + 9);
    EXPECT_EQ(take_messages(), strings{"You are poisoned!"});

    // Running: old + amount / 3 + random_below((amount + 2) / 3) + 3, a rise that is told.
    feed_random_values({5});
    EXPECT_TRUE(poison_player(20));
    EXPECT_EQ(player->timer_poison, 23 + 6 + 5 + 3);
    EXPECT_EQ(take_messages(), strings{"You are more poisoned."});

    // Resistance takes its part of the amount first: 45% of 20 leaves 11.
    player->timer_poison = 0;
    player->resist_levels[element_poison] = 22;
    feed_random_values({0});
    poison_player(20);
    EXPECT_EQ(player->timer_poison, 11 / 2 + 9);
    // The message is taken away unread, so that the last check sees just what the refused
    // poisonings say.
    take_messages();

    // At 80% and above, and for no amount, nothing happens.
    for (int level : {26, 30}) {
        player->timer_poison = 0;
        player->resist_levels[element_poison] = static_cast<uint8_t>(level);
        // A resistance below 100% would leave part of 500 over, so the refusal has to come from
        // the 80% limit and not from an amount that shrank to nothing.
        EXPECT_FALSE(poison_player(500));
        EXPECT_EQ(player->timer_poison, 0);
    }
    player->resist_levels[element_poison] = resist_level_none;
    EXPECT_FALSE(poison_player(0));
    EXPECT_FALSE(poison_player(-10));
    EXPECT_EQ(player->timer_poison, 0);
    EXPECT_EQ(take_messages(), strings{});
}

}  // namespace
