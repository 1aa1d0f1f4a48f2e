/*
 * Checks the random number generator against fixed sequences, bounds, distributions and scripted
 * values. The fixture gives each test a zeroed generator with quick mode off and puts back the
 * global state, the mode and the real clock afterwards. Several tests copy the state before a call
 * and compare it later, because whether a call advances the generator matters as much as its
 * result. A change in the number of draws therefore fails here even if the values still look
 * plausible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/random.h"
#include "platform/clock.h"

namespace {

// Every test starts from a cleared main generator with quick mode off, and leaves it as found.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_state = random_state;
        saved_mode = random_quick_mode;
        random_state = {};
        random_quick_mode = 0;
    }
    // Runs even when a fatal assertion ends the test early, so a test may set a virtual clock
    // without undoing it.
    void TearDown() override {
        random_state = saved_state;
        random_quick_mode = saved_mode;
        platform_use_real_clock();
    }
    random_state_record saved_state;
    uint8_t saved_mode;
};

// Compares field by field, which keeps padding bytes in the record out of the result.
bool same_state(const random_state_record& a, const random_state_record& b) {
    return a.random_index == b.random_index && a.quick_state == b.quick_state &&
           !std::memcmp(a.random_table, b.random_table, sizeof a.random_table);
}

}  // namespace

// Expected values come from an independent model of the generator.
TEST_F(RandomTest, SeededSequence) {
    seed_random(12345);
    EXPECT_EQ(random_state.random_index, 0);
    const int64_t want[] = {50, 6, 12, 67, 74, 32, 3, 34};
    for (int64_t w : want) EXPECT_EQ(random_below(100), w);
    EXPECT_EQ(random_below(0x10000000), 98091647);
    EXPECT_EQ(random_below(0x10000000), 223812017);
    EXPECT_EQ(random_below(0x10000000), 134122099);
    // Eight small draws and three large ones moved the index by eleven, so each took exactly one
    // step and none was repeated.
    EXPECT_EQ(random_state.random_index, 11);

    random_state = {};
    seed_random(99);
    EXPECT_EQ(random_state.random_table[0], 2758787689u);
    EXPECT_EQ(random_state.random_table[62], 1050743338u);
}

TEST_F(RandomTest, SeedingKeepsTheIndex) {
    // Seeding fills the table but leaves the position in it. The same seed then gives 52, 42, 93
    // instead of 50, 6, 12, so repeating a sequence needs the same index as well as the same seed.
    random_state.random_index = 5;
    seed_random(12345);
    EXPECT_EQ(random_state.random_index, 5);
    const int64_t want[] = {52, 42, 93, 34, 63, 73, 43, 98};
    for (int64_t w : want) EXPECT_EQ(random_below(100), w);
}

TEST_F(RandomTest, QuickModeReplaysAndLeavesTheTableAlone) {
    seed_random(777);
    // Moves the index off zero, so that a reset of it in quick mode would be noticed.
    random_below(10);
    const random_state_record before = random_state;
    const int64_t want[] = {791, 759, 732, 888, 711, 516};
    for (int pass = 0; pass < 2; pass++) {
        // Quick mode draws from this one number. Setting it to 42 on both passes must give the
        // same six values and the same final number, with the table and index untouched.
        random_state.quick_state = 42;
        random_quick_mode = 1;
        for (int64_t w : want) EXPECT_EQ(random_below(1000), w);
        random_quick_mode = 0;
        EXPECT_EQ(random_state.quick_state, 2219150180u);
        EXPECT_EQ(random_state.random_index, before.random_index);
        EXPECT_EQ(std::memcmp(random_state.random_table, before.random_table, sizeof before.random_table), 0);
    }
}

// A range of 1 has 0 as its single answer, and zero or negative ranges give 0 too. Nothing is
// drawn for them, so such a call does not shift the sequence that follows. The two minimum values
// catch code that negates or narrows the argument.
TEST_F(RandomTest, BelowTwoGivesZeroWithoutAStep) {
    seed_random(1);
    const random_state_record before = random_state;
    for (int64_t m : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{INT32_MIN}, INT64_MIN}) EXPECT_EQ(random_below(m), 0) << m;
    EXPECT_TRUE(same_state(random_state, before));
}

TEST_F(RandomTest, WideRangesStayInRange) {
    seed_random(3);
    int64_t top = 0;
    // The first range is one above the widest range in the seeded sequence test, and the last is
    // the largest the argument type can hold.
    for (int64_t m : {int64_t{0x10000001}, int64_t{INT32_MAX}, int64_t{UINT32_MAX}, INT64_MAX}) {
        for (int i = 0; i < 200; i++) {
            int64_t r = random_below(m);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, m);
            if (r > top) top = r;
        }
    }
    EXPECT_GT(top, 0x10000000);  // the upper part of a wide range is reached
}

TEST_F(RandomTest, BelowIsUniform) {
    seed_random(2024);
    for (int64_t m : {2, 6, 100}) {
        std::vector<int> counts(m);
        // Every value should come up about 2000 times, and counts from 1701 to 2299 pass. The
        // fixed seed makes the counts the same on each run, so the test cannot fail by chance.
        const int per = 2000;
        for (int i = 0; i < per * m; i++) counts[random_below(m)]++;
        for (int64_t v = 0; v < m; v++) {
            EXPECT_GT(counts[v], per * 85 / 100) << m << " " << v;
            EXPECT_LT(counts[v], per * 115 / 100) << m << " " << v;
        }
    }
}

TEST_F(RandomTest, NormalTableFollowsItsRule) {
    for (int i = 0; i < 256; i++) {
        // Entry i is 32768 times the chance that a normal value lies within (i + 0.5) / 64
        // standard deviations of the mean. For i = 0 the rule gives about 204.3 while the table
        // has 206, which the tolerance of 2 allows.
        double rule = 32768 * std::erf((i + 0.5) / 64 / std::sqrt(2.0));
        EXPECT_LE(std::fabs(normal_table[i] - rule), 2.0) << i;
        if (i) {
            EXPECT_GE(normal_table[i], normal_table[i - 1]) << i;
        }
    }
    EXPECT_EQ(normal_table[0], 206);
    EXPECT_EQ(normal_table[9], 3867);
    EXPECT_EQ(normal_table[255], 32767);
}

TEST_F(RandomTest, NormalSpreadsAroundTheMean) {
    seed_random(5);
    const random_state_record before = random_state;
    // A spread of zero or less returns the mean itself and takes no draw.
    EXPECT_EQ(random_normal(40, 0), 40);
    EXPECT_EQ(random_normal(40, -3), 40);
    EXPECT_TRUE(same_state(random_state, before));

    const int n = 20000, mean = 100, spread = 64;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; i++) {
        int v = random_normal(mean, spread);
        // The table ends at step 255 with 64 steps to one spread, so a value lies at most 64 * 255
        // / 64 = 255 from the mean.
        ASSERT_LE(std::abs(v - mean), spread * 255 / 64);
        sum += v - mean;
        squares += double(v - mean) * (v - mean);
    }
    // The standard error of the mean is 64 / sqrt(20000), about 0.45, so a limit of 2.0 leaves
    // ample room.
    EXPECT_NEAR(sum / n, 0.0, 2.0);
    EXPECT_NEAR(std::sqrt(squares / n), spread, 4.0);
}

TEST_F(RandomTest, Dice) {
    seed_random(7);
    EXPECT_EQ(roll_dice(3, 8), 9);  // from the model: the first three rolls of 1d8
    bool low = false, high = false;
    for (int i = 0; i < 2000; i++) {
        int32_t r = roll_dice(2, 8);
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 16);
        // Each extreme has a chance of 1 in 64, so about 31 of each are expected in 2000 rolls.
        low |= r == 2;
        high |= r == 16;
    }
    EXPECT_TRUE(low && high);
    const random_state_record before = random_state;
    // Without dice or without sides the total is 0, and the generator must not move.
    struct { int32_t count, sides; } none[] = {{3, 0}, {3, -2}, {0, 6}, {-4, 6}};
    for (auto d : none) EXPECT_EQ(roll_dice(d.count, d.sides), 0) << d.count << "d" << d.sides;
    EXPECT_TRUE(same_state(random_state, before));
    EXPECT_EQ(roll_dice(5, 1), 5);
    EXPECT_EQ(compute_dice_maximum(3, 6), 18);
}

TEST_F(RandomTest, ClockSeedsOnlyTheStartUpQuickMode) {
    platform_use_virtual_clock({2026, 3, 1, 0, 0, 0});
    random_state_record want = {};
    random_state = {};
    // The expected state comes from seeding directly with the number that this clock setting has
    // to yield.
    seed_random(1771113600u);
    want = random_state;

    random_state = {};
    // Quick mode being on is what lets the clock seed the generator. The call switches it off, so
    // the second call below changes nothing although the clock has moved.
    random_quick_mode = 1;
    seed_random_from_clock();
    EXPECT_EQ(random_quick_mode, 0);
    EXPECT_TRUE(same_state(random_state, want));

    // Once seeded (or restored from a save) the clock is not read again.
    platform_use_virtual_clock({2027, 1, 1, 0, 0, 0});
    seed_random_from_clock();
    EXPECT_TRUE(same_state(random_state, want));
}

TEST_F(RandomTest, FedValuesAnswerInTurnClampedThenTheGeneratorGoesOn) {
    seed_random(12345);
    const random_state_record before = random_state;
    // Each draw takes the next fed value and clamps it to 0 up to the range less one: 250 in a
    // range of 100 gives 99, and -4 gives 0.
    feed_random_values({3, 250, -4, 7});
    EXPECT_EQ(random_below(10), 3);
    EXPECT_EQ(random_below(1), 0);  // a range below 2 takes none
    EXPECT_EQ(random_below(100), 99);  // clamped into the range
    EXPECT_EQ(random_below(100), 0);
    EXPECT_EQ(fed_random_values_left(), 1);
    // The fed 7 is inside the range of 8 and makes one_in false. The && evaluates left to right,
    // so the count is read after that draw.
    EXPECT_TRUE(one_in(8) == false && fed_random_values_left() == 0);
    int count = 0;
    const int64_t* ranges = fed_random_ranges(&count);
    ASSERT_EQ(count, 4);
    // The log has the range of each draw that took a fed value, in order. The range of 1 is absent
    // because it took none.
    EXPECT_EQ(std::vector<int64_t>(ranges, ranges + count), (std::vector<int64_t>{10, 100, 100, 8}));
    EXPECT_TRUE(same_state(random_state, before));  // nothing was drawn meanwhile
    // Used up: the generator goes on where it stood, as the seeded sequence says.
    EXPECT_EQ(random_below(100), 50);

    feed_random_values({5, 5});
    // Both fives are dropped unused, and the generator continues with 6, the second number of its
    // seeded sequence.
    stop_feeding_random();
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(random_below(100), 6);
    // Dice and normal values are made of fed draws too.
    feed_random_values({0, 5, 2});
    // A die is 1 plus a draw from its sides, so 0, 5 and 2 become 1, 6 and 3.
    EXPECT_EQ(roll_dice(3, 6), 1 + 6 + 3);
    EXPECT_EQ(fed_random_values_left(), 0);
}
