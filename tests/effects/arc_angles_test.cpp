/*
 * Checks arc_angle against listed values and against the exact angle. Angles are in units of two
 * degrees, running from 0 in the east through 45 in the north, 90 in the west and 135 in the
 * south, and the centre reads 255.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "effects/arc_angles.h"

namespace {

TEST(ArcAngles, TheTellingRowsAndCornersReadAsListed) {
    const int above[41] = {87, 88, 88, 88, 88, 88, 88, 88, 88, 87, 87, 87, 86, 86, 85, 84, 83, 81, 77, 67, 45,
                           22, 13, 9,  7,  6,  5,  4,  4,  3,  3,  3,  2,  2,  2,  2,  2,  2,  2,  2,  1};
    for (int dx = -20; dx <= 20; dx++) {
        EXPECT_EQ(arc_angle(-1, dx), above[dx + 20]) << dx;
        EXPECT_EQ(arc_angle(0, dx), dx < 0 ? 90 : dx > 0 ? 0 : 255) << dx;
    }
    EXPECT_EQ(arc_angle(-20, -20), 67);
    EXPECT_EQ(arc_angle(-20, 20), 22);
    EXPECT_EQ(arc_angle(20, -20), 113);
    EXPECT_EQ(arc_angle(20, 20), 158);
    // Straight north and south, and a few worked by hand.
    const struct {
        int dy, dx, angle;
    } cases[] = {{-20, 0, 45}, {-2, 0, 45}, {1, 0, 135}, {20, 0, 135}, {-2, 1, 32},  {-3, -4, 72},
                 {-20, 1, 44}, {-2, -2, 67}, {2, 2, 158}, {3, -4, 108}, {1, 20, 179}, {1, -1, 113}};
    for (const auto& c : cases) EXPECT_EQ(arc_angle(c.dy, c.dx), c.angle) << c.dy << "," << c.dx;
}

TEST(ArcAngles, EveryEntryFollowsTheExactAngleAndTheSouthMirrorsTheNorth) {
    int exact_matches = 0;
    for (int dy = -20; dy <= 20; dy++) {
        for (int dx = -20; dx <= 20; dx++) {
            int angle = arc_angle(dy, dx);
            // The centre has no direction, and its 255 would fail the check below 180.
            if (dy == 0 && dx == 0) continue;
            ASSERT_LT(angle, 180) << dy << "," << dx;
            // Rows grow southwards, hence -dy; 90 / pi turns radians into two-degree units.
            double exact = std::atan2(-dy, dx) * 90.0 / std::numbers::pi;
            // The remainder wraps round the circle: 179 against -1.43 is 0.43 off, not 180.43.
            double off = std::fabs(std::remainder(angle - exact, 180.0));
            EXPECT_LE(off, 4.0) << dy << "," << dx;
            exact_matches += off <= 0.5;
            if (dy > 0) {
                // The final % 180 turns a mirrored 0 back into 0 instead of 180.
                EXPECT_EQ(angle, (180 - arc_angle(-dy, dx)) % 180) << dy << "," << dx;
            }
        }
    }
    EXPECT_GT(exact_matches, 41 * 41 * 3 / 4);
}

}  // namespace
