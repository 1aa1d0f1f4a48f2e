// Deadliness: the percent table at the edges of its runs and the scaling of a value by it.
#include "game/deadliness.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(Deadliness, TheTableAtTheEdgesOfItsRuns) {
    const std::pair<int, int> entries[] = {{0, 0},     {1, 5},     {7, 30},    {8, 33},    {30, 99},  {31, 102},
                                           {32, 104},  {33, 107},  {60, 174},  {61, 176},  {98, 250}, {99, 251},
                                           {100, 253}, {101, 255}, {150, 255}};
    for (const auto& [index, percent] : entries) EXPECT_EQ(deadliness_percent_table[index], percent) << index;
    for (int i = 1; i <= deadliness_limit; i++)
        EXPECT_GE(deadliness_percent_table[i], deadliness_percent_table[i - 1]) << i;
}

TEST(Deadliness, ScalingAndTheSignedPercent) {
    const struct {
        int deadliness;
        int32_t scaled;  // of 100
        int percent;
    } cases[] = {
        {0, 10000, 0},      {14, 15100, 51},   {150, 35500, 255}, {200, 35500, 255},  // above 150 counts as 150
        {-5, 7800, -22},    {-30, 100, -99},   {-31, 0, -102},                         // 100% or more: nothing
        {-150, 0, -255},    {-200, 0, -255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(apply_deadliness(100, c.deadliness), c.scaled) << c.deadliness;
        EXPECT_EQ(deadliness_percent(c.deadliness), c.percent) << c.deadliness;
    }
}

}  // namespace
