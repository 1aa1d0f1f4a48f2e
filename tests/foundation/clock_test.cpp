/*
 * Runs the game's clock functions on a virtual platform clock, showing that the game counts
 * seconds without leap days while the platform count includes them.
 */
#include <gtest/gtest.h>

#include "foundation/clock.h"
#include "platform/clock.h"

class ClockTest : public ::testing::Test {
protected:
    // The virtual clock outlives a test, so the real one is put back.
    void TearDown() override { platform_use_real_clock(); }
};

TEST_F(ClockTest, ReadsLeaplessSecondsAndFormats) {
    platform_use_virtual_clock({2026, 3, 1, 0, 0, 0});
    uint32_t out = 0;
    // 56 years of 365 days plus 59 days make 20499 days, times 86400.
    EXPECT_EQ(read_clock_seconds(&out), 1771113600u);
    EXPECT_EQ(out, 1771113600u);
    EXPECT_STREQ(format_clock_time(&out), "Mon Mar  1  0: 0: 0 2026\n");
    EXPECT_EQ(read_clock_seconds(nullptr), 1771113600u);
}

TEST_F(ClockTest, FormatsEdges) {
    uint32_t zero = 0;
    EXPECT_STREQ(format_clock_time(&zero), "Tue Jan  1  0: 0: 0 1970\n");
    platform_use_virtual_clock({2026, 12, 31, 23, 59, 58});
    uint32_t v = read_clock_seconds(nullptr);
    // The offset skips the weekday and its space.
    EXPECT_STREQ(format_clock_time(&v) + 4, "Dec 31 23:59:58 2026\n");
}

TEST_F(ClockTest, VirtualSleepsAdvanceTime) {
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    int64_t t0 = platform_ticks_ms();
    platform_sleep_ms(2500);
    EXPECT_EQ(platform_ticks_ms() - t0, 2500);
    EXPECT_EQ(platform_virtual_slept_ms(), 2500);
    // 2.5 seconds past the minute reads as 2, since the fraction is dropped.
    EXPECT_EQ(read_clock_seconds(nullptr) % 60, 2u);
}

TEST_F(ClockTest, PlatformCountsLeapDaysInEpochSeconds) {
    platform_use_virtual_clock({2026, 3, 1, 0, 0, 0});
    // The 14 leap days since 1970 make this 14 * 86400 = 1209600 more than read_clock_seconds
    // gives for the same date.
    EXPECT_EQ(platform_read_epoch_seconds(), 1772323200);
    platform_set_virtual_time({2028, 2, 29, 12, 0, 0});
    EXPECT_EQ(platform_read_epoch_seconds(), 1835438400);
    platform_date_time d = platform_read_date_time();
    EXPECT_EQ(d.month * 100 + d.day, 229);
    EXPECT_EQ(d.hour, 12);
}
