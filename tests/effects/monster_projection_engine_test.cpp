/*
 * Runs whole projections through cast_projection() on a small drawn map and checks which monsters
 * they reach. A bolt and a ball are aimed at the same grid, then a second bolt kills. The steps
 * share their monsters and the damage adds up, so their order matters, and messages are drained
 * before a cast whose text is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "monsters/monster_list.h"
#include "projection_fixture.h"
#include "world/level_layers.h"

namespace {

constexpr int slate_ant = 17;

class MonsterPassThroughTheEngine : public ProjectionTest {
protected:
    int hardy(int row, int column) {
        const int slot = put_monster(row, column, slate_ant);
        // Slot 0 means nothing was placed. With 1000 hit points the targets outlive the first two
        // casts, so lost() gives the full damage.
        if (slot) monster_list[slot].hit_points = monster_list[slot].max_hit_points = 1000;
        return slot;
    }
    static int lost(int slot) { return monster_list[slot].max_hit_points - monster_list[slot].hit_points; }
};

TEST_F(MonsterPassThroughTheEngine, ABoltHurtsTheFirstMonsterAndABallEveryOne) {
    draw({"..........", "@.........", ".........."}, 9, 10);  // the player at (10, 10)
    for (int row = 9; row <= 11; row++)
        for (int column = 10; column < 20; column++) cave_flags[pack_grid(row, column)] |= grid_in_view | grid_seen;
    const int first = hardy(10, 15), behind = hardy(10, 16);
    ASSERT_NE(first, 0);
    ASSERT_NE(behind, 0);
    take_messages();
    // Aimed at column 16, but proj_stop_at_monster ends the bolt at column 15, the grid recorded
    // below.
    EXPECT_TRUE(cast_projection(-1, 0, 10, 16, 20, effect_fire,
                                proj_stop_at_monster | proj_monsters | proj_no_animation, 0, 0));
    EXPECT_EQ(lost(first), 20);
    EXPECT_EQ(lost(behind), 0);
    EXPECT_EQ(projected_monster_count, 1);
    EXPECT_EQ(projected_monster_column, 15);
    const std::vector<std::string> seen = take_messages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("The Slate ant ", 0), 0u) << seen[0];  // its pain

    const int third = hardy(11, 16);
    EXPECT_TRUE(cast_projection(-1, 2, 10, 16, 30, effect_cold, proj_monsters | proj_no_animation, 0, 0));
    // Three, not four: the count of 1 left by the bolt does not carry over into a new cast.
    EXPECT_EQ(projected_monster_count, 3);
    EXPECT_GT(lost(first), 20);
    EXPECT_GT(lost(behind), 0);
    EXPECT_GT(lost(third), 0);

    // A bolt that kills gives the pass's death text.
    monster_list[first].hit_points = 1;
    take_messages();
    cast_projection(-1, 0, 10, 15, 50, effect_fire, proj_stop_at_monster | proj_monsters | proj_no_animation, 0, 0);
    EXPECT_FALSE(is_live_monster(first));
    const std::vector<std::string> after = take_messages();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "The Slate ant dies.");
}

}  // namespace
