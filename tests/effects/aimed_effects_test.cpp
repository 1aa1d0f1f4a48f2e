// What each aimed wrapper hands to the projection, and two balls on a real level.
#include "effects/aimed_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "effects/targeting.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

// Filled by record while it is installed as the seam, newest call last. SetUp empties it, since it
// outlives a single test.
std::vector<aimed_projection_call> calls;
bool record(const aimed_projection_call& call) {
    calls.push_back(call);
    return true;
}

// Puts the player at row 30, column 40, the origin for the expected rows and columns below, and
// installs the recorder after the base fixture has built its level.
class Aimed : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        open_level(30, 40);
        calls.clear();
        aimed_projection_seam = record;
    }
    void TearDown() override {
        // The player record is shared between tests. A target left set would turn a later shot in
        // direction 5 towards it, so target, health bar and recall go back to zero.
        player->health_bar_monster = 0;
        player->recall_race = 0;
        player->target_is_set = player->target_monster = player->target_row = player->target_column = 0;
        aimed_projection_seam = nullptr;
        ProjectionTest::TearDown();
    }
    // With no call recorded it gives a zeroed one, so the comparison fails instead of reading the
    // back of an empty vector.
    static aimed_projection_call last() { return calls.empty() ? aimed_projection_call{} : calls.back(); }
};

constexpr int bolt = proj_stop_at_monster | proj_monsters | proj_through;
constexpr int beam = proj_beam | proj_monsters | proj_through;
constexpr int ball_at = proj_grids | proj_objects | proj_monsters;
// The stop flag is what separates a ball thrown in a direction from ball_at, which flies over
// monsters to its grid.
constexpr int ball = proj_stop_at_monster | ball_at;
constexpr int cone = proj_arc | ball_at;

TEST_F(Aimed, EachWrapperShapesItsProjection) {
    // Haste and polymorph take their power from the level, so they expect 17; clone expects 0.
    player->character_level = 17;
    // Directions follow the number pad: 6 is east, 8 north, 1 south-west. The ball family and the
    // cones aim 99 grids out, so east of column 40 is 139 and north of row 30 is -69, off the map
    // but good as a direction. Bolts, beams and the adjacent kinds aim one grid away, as 3 gives
    // (31, 41). Direction 0 for an arc and 360 degrees for a cone both become a ball centred on
    // the player.
    const struct {
        const char* name;
        std::function<void()> call;
        aimed_projection_call expected;  // radius, row, column, damage, effect, flags, degrees, diameter
    } cases[] = {
        {"ball east", [] { aim_ball(effect_fire, 6, 30, 2, false); }, {2, 30, 139, 30, effect_fire, ball, 0, 0}},
        {"ball from target without one", [] { aim_ball(effect_fire, 4, 30, 2, true); },
         {2, 30, -59, 30, effect_fire, ball, 0, 0}},
        {"arc around", [] { aim_arc(effect_cold, 0, 50, 3, 20); }, {3, 30, 40, 50, effect_cold, ball, 0, 20}},
        {"storm north", [] { aim_storm(effect_acid, 8, 9, 1); },
         {1, -69, 40, 9, effect_acid, ball | proj_player, 0, 0}},
        {"cone 90", [] { aim_cone(effect_fire, 2, 20, 4, 90); }, {4, 129, 40, 20, effect_fire, cone, 90, 20}},
        {"cone 360", [] { aim_cone(effect_fire, 2, 20, 4, 360); }, {4, 30, 40, 20, effect_fire, ball, 0, 20}},
        {"cone 0", [] { aim_cone(effect_fire, 2, 20, 4, 0); }, {4, 129, 40, 20, effect_fire, cone, 0, 40}},
        {"bolt", [] { aim_bolt(effect_cold, 3, 12); }, {0, 31, 41, 12, effect_cold, bolt, 0, 0}},
        {"beam", [] { aim_beam(effect_cold, 7, 12); }, {0, 29, 39, 12, effect_cold, beam, 0, 0}},
        {"stone to mud", [] { aim_stone_to_mud_power(6, 40); },
         {0, 30, 41, 40, effect_stone_to_mud, ball | proj_through, 0, 0}},
        {"door destruction", [] { aim_door_destruction(4); },
         {0, 30, 39, 0, effect_destroy_doors, proj_beam | proj_grids | proj_objects | proj_through, 0, 0}},
        {"disarm", [] { disarm_adjacent_grid(1); },
         {0, 31, 39, 0, effect_disarm, proj_stop_at_monster | proj_grids | proj_objects, 0, 0}},
        {"disarm 5", [] { disarm_adjacent_grid(5); },
         {0, 30, 40, 0, effect_disarm, proj_stop_at_monster | proj_grids | proj_objects, 0, 0}},
        {"haste", [] { aim_haste_monster(6); }, {0, 30, 41, 17, effect_haste_monster, bolt, 0, 0}},
        {"polymorph", [] { aim_polymorph(6); }, {0, 30, 41, 17, effect_polymorph, bolt, 0, 0}},
        {"clone", [] { aim_clone_monster(6); }, {0, 30, 41, 0, effect_clone, bolt, 0, 0}},
        {"teleport other", [] { aim_teleport_other(6, 45); }, {0, 30, 41, 45, effect_teleport_other, bolt, 0, 0}},
        {"dispel dragons", [] { aim_dispel_dragons(6, 70); }, {0, 30, 41, 70, effect_dispel_dragons, bolt, 0, 0}},
        {"make doors", [] { make_doors_around_player(); },
         {1, 30, 40, 0, effect_make_doors, proj_grids | proj_objects | proj_no_animation, 0, 0}},
        {"sleep around", [] { sleep_adjacent_monsters(25); },
         {1, 30, 40, 25, effect_sleep_monster, proj_monsters | proj_no_animation, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.call();
        // Checked before calls[0] is read; it also proves that a wrapper projects once and not
        // twice.
        ASSERT_EQ(calls.size(), 1u);
        const aimed_projection_call& got = calls[0];
        EXPECT_EQ(got.radius, c.expected.radius);
        EXPECT_EQ(got.row, c.expected.row);
        EXPECT_EQ(got.column, c.expected.column);
        EXPECT_EQ(got.damage, c.expected.damage);
        EXPECT_EQ(got.effect, c.expected.effect);
        EXPECT_EQ(got.flags, c.expected.flags);
        EXPECT_EQ(got.degrees, c.expected.degrees);
        EXPECT_EQ(got.source_diameter, c.expected.source_diameter);
    }
}

// Direction 5 means the chosen target. A ball then loses its stop flag, a storm does too but keeps
// proj_player, while a bolt still stops at the first monster on the way.
TEST_F(Aimed, AtAValidTargetTheBallFamilyAimsThereOverMonstersInBetween) {
    choose_target_grid(25, 50);
    aim_ball(effect_fire, 5, 10, 2, false);
    EXPECT_EQ(last().row, 25);
    EXPECT_EQ(last().column, 50);
    EXPECT_EQ(last().flags, ball_at);
    aim_ball(effect_fire, 5, 10, 2, true);
    EXPECT_EQ(last().flags, ball | proj_from_target) << "the blast starts on the target";
    aim_storm(effect_fire, 5, 10, 2);
    EXPECT_EQ(last().flags, ball_at | proj_player);
    aim_bolt(effect_fire, 5, 10);
    EXPECT_EQ(last().row, 25);
    EXPECT_EQ(last().flags, bolt);
    // Direction 5 here means the player's own grid, row 30, though a target at row 25 is still
    // set.
    disarm_adjacent_grid(5);
    EXPECT_EQ(last().row, 30) << "never the target";
}

TEST_F(Aimed, ConeDiametersNarrowWithTheirDegrees) {
    // The diameters fit 1200 / degrees, cut to a whole number: 30 gives 40, 59 gives 20, and 4
    // would give 300 but is held at 250. At 0 degrees it is ten times the radius with the same
    // top, so radius 3 gives 30 and radius 30 gives 250.
    const struct {
        int degrees, radius, diameter;
    } cases[] = {{30, 5, 40}, {10, 5, 120}, {5, 5, 240}, {4, 5, 250}, {59, 5, 20}, {60, 5, 20}, {0, 3, 30}, {0, 30, 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        aim_cone(effect_fire, 6, 10, c.radius, c.degrees);
        EXPECT_EQ(last().source_diameter, c.diameter);
        EXPECT_EQ(last().degrees, c.degrees);
    }
}

TEST_F(Aimed, BoltOrBeamByTheChance) {
    // The kind is drawn at random, so the two ends of the chance, 100 and 0, are tried 20 times;
    // there the draw must not matter.
    for (int i = 0; i < 20; i++) {
        aim_bolt_or_beam(100, effect_fire, 6, 5);
        EXPECT_EQ(last().flags, beam);
        aim_bolt_or_beam(0, effect_fire, 6, 5);
        EXPECT_EQ(last().flags, bolt);
    }
}

std::vector<projection_pass_call> passes;
bool record_pass(const projection_pass_call& call) {
    passes.push_back(call);
    return false;
}

TEST_F(Aimed, ABallStopsAtTheFirstMonsterOrReachesTheTargetBehindIt) {
    // With the aimed seam cleared the wrappers run the real projection, and the recorder moves one
    // layer down to its passes.
    aimed_projection_seam = nullptr;
    projection_pass_seam = record_pass;
    // Both stand west of the player in one row, four and seven grids away, so the near one is in
    // the way of the other.
    const int near = put_monster(30, 36, 1);
    const int behind = put_monster(30, 33, 1);
    ASSERT_TRUE(near && behind);
    // Extent 0 is the centre of the blast. A ball of radius 1 also covers grids around it, and
    // these are left out so that one column tells where it burst.
    auto centre_hits = [] {
        std::vector<int> at_zero;
        for (const auto& p : passes)
            if (p.pass == pass_grid && p.extent == 0) at_zero.push_back(p.column);
        return at_zero;
    };
    passes.clear();
    aim_ball(effect_fire, 4, 10, 1, false);
    EXPECT_EQ(centre_hits(), std::vector<int>{36});
    choose_target_monster(behind);
    ASSERT_TRUE(is_target_valid()) << "a monster does not block the line of fire";
    passes.clear();
    // The same row and the same near monster as before, but with a target the ball passes column
    // 36 and bursts at 33.
    aim_ball(effect_fire, 5, 10, 1, false);
    EXPECT_EQ(centre_hits(), std::vector<int>{33});
}

}  // namespace
