/*
 * Checks the speed to energy table on both sides of its steps and beyond both ends, then that a
 * higher speed never gives less energy.
 */
#include "game/energy.h"

#include <gtest/gtest.h>

namespace {

// Pairs such as 69 and 70 sit on either side of a step, so a table shifted by one place fails.
TEST(EnergyBySpeed, BandEdgesAndSpeedsOutsideTheTable) {
    const struct {
        int speed;
        int energy;
    } cases[] = {
        {0, 1},    {69, 1},   {70, 2},   {86, 2},   {87, 3},   {94, 3},   {95, 4},   {99, 4},
        {100, 5},  {103, 5},  {104, 6},  {105, 6},  {106, 7},  {107, 7},  {108, 8},  {109, 9},
        {110, 10}, {123, 23}, {136, 36}, {137, 36}, {138, 37}, {139, 37}, {140, 38}, {141, 38},
        {142, 39}, {143, 39}, {144, 40}, {146, 40}, {147, 41}, {149, 41}, {150, 42}, {152, 42},
        {153, 43}, {155, 43}, {156, 44}, {159, 44}, {160, 45}, {164, 45}, {165, 46}, {169, 46},
        {170, 47}, {174, 47}, {175, 48}, {179, 48}, {180, 49}, {199, 49},
        // A speed byte from a data file may pass the table's end; it reads as 199 (or 0).
        {200, 49}, {255, 49}, {-20, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(energy_by_speed(c.speed), c.energy) << c.speed;
    // Starts at 1 because each speed is compared with the one below it.
    for (int speed = 1; speed <= fastest_speed; speed++)
        EXPECT_GE(energy_by_speed(speed), energy_by_speed(speed - 1)) << speed;
}

}  // namespace
