// The scattered lights, the chain of random chaos and the air storm, by what they burst.
#include "effects/composite_effects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <vector>

#include "effects/aimed_effects.h"
#include "effects/effect_types.h"
#include "foundation/random.h"
#include "effects/projection.h"
#include "game/player_turn.h"
#include "interface/player_record.h"
#include "interface/message_line.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

// Holds the passes in the order they ran, so an earlier index is an earlier burst. Tests that fire
// twice clear it in between.
std::vector<projection_pass_call> passes;
bool record_pass(const projection_pass_call& call) {
    passes.push_back(call);
    return false;
}

// Puts the player at row 20, column 20 of an open level and records the projection passes, so that
// a test can tell where each blast was centred and which effect it carried. The effects take their
// places from random draws, which is why tests check counts, distances and sets unless they feed
// the draws themselves.
class Composite : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        open_level(20, 20);
        passes.clear();
        projection_pass_seam = record_pass;
        // The tests expect exactly 10000 afterwards, which holds only when the count starts from
        // zero.
        action_noise = 0;
    }
    void TearDown() override {
        player->health_bar_monster = 0;
        player->recall_race = 0;
        player->target_is_set = player->target_monster = player->target_row = player->target_column = 0;
        action_noise = 0;
        // The scattering test lights the whole level, and the flags are shared, so the glow is
        // taken off again here.
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] &= static_cast<uint8_t>(~grid_glowing);
        ProjectionTest::TearDown();
    }
    // The effects of the grid passes at the blast centres.
    static std::multiset<int> centre_effects() {
        // Extent 0 is the centre grid of a ball, so counting these passes counts balls. A multiset
        // keeps how many there were of each effect and drops their order.
        std::multiset<int> effects;
        for (const auto& p : passes)
            if (p.pass == pass_grid && p.extent == 0) effects.insert(p.effect);
        return effects;
    }
};

TEST_F(Composite, ScatteringDependsOnWhatGlows) {
    // Two rounds on an unlit level give eight balls, two of each of four effects.
    scatter_effects_around_player(2, 10, false);
    EXPECT_EQ(centre_effects(), (std::multiset<int>{effect_confusion, effect_confusion, effect_weak_light,
                                                    effect_weak_light, effect_light, effect_light, effect_weak_dark,
                                                    effect_weak_dark}));
    EXPECT_EQ(action_noise, 10000);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_glowing;
    // The eight balls of the first call would otherwise be counted with those of the second, which
    // is to give just two, both of light.
    passes.clear();
    scatter_effects_around_player(1, 10, true);
    EXPECT_EQ(centre_effects(), (std::multiset<int>{effect_weak_light, effect_light}));
    // Every ball lands within reach of the player.
    for (const auto& p : passes)
        if (p.pass == pass_grid && p.extent == 0) {
            EXPECT_LE(grid_distance(p.row, p.column, 20, 20), 5);
        }
}

TEST_F(Composite, TheAirStormBurstsEightTimesNearThePlayer) {
    // Empties the log, so that the front message below is the storm's own.
    take_messages();
    unleash_air_storm();
    EXPECT_EQ(take_messages().front(), "The powers of Air rain down destruction!");
    int centres = 0;
    std::set<int> effects;
    for (const auto& p : passes)
        if (p.pass == pass_grid && p.extent == 0) {
            centres++;
            effects.insert(p.effect);
            EXPECT_LE(grid_distance(p.row, p.column, 20, 20), 3);
        }
    EXPECT_EQ(centres, 8);
    // The effect is drawn anew for each burst, so not all three need turn up in one storm; only an
    // effect outside them fails.
    for (int e : effects) EXPECT_TRUE(e == effect_gravity || e == effect_lightning || e == effect_light) << e;
    EXPECT_EQ(action_noise, 10000);
}

// The first four tries take only a grid with a monster on it; later tries any open one.
TEST_F(Composite, TheAirStormLooksForMonstersFirst) {
    ASSERT_GT(put_monster(19, 19, 1), 0);
    // A try draws three values: the spread, then the row and column counted from its low edge.
    // With 0 the spread is 1 and the edge is 19, so 1 and 2 give row 20, column 21.
    std::vector<int64_t> fed;
    // Burst 1: four tries at the empty grid east (spread 1: rows and columns 19..21) refused,
    // the fifth taken; gravity.
    for (int t = 0; t < 5; t++) fed.insert(fed.end(), {0, 1, 2});
    // The effect is drawn only once a grid has been taken, so this value follows the fifth try.
    fed.push_back(0);
    // Burst 2: the monster's grid at once; lightning.
    fed.insert(fed.end(), {0, 0, 0, 1, 0});
    feed_random_values(fed.data(), static_cast<int>(fed.size()));
    unleash_air_storm();
    std::vector<std::pair<int, int>> centres;
    std::vector<int> effects;
    for (const auto& p : passes)
        if (p.pass == pass_grid && p.extent == 0) {
            centres.push_back({p.row, p.column});
            effects.push_back(p.effect);
        }
    // The fed values script the first two bursts alone; the other six only have to bring the count
    // to eight.
    ASSERT_EQ(centres.size(), 8u);
    EXPECT_EQ(centres[0], std::make_pair(20, 21));
    EXPECT_EQ(effects[0], effect_gravity);
    EXPECT_EQ(centres[1], std::make_pair(19, 19));
    EXPECT_EQ(effects[1], effect_lightning);
    stop_feeding_random();
}

std::vector<aimed_projection_call> aimed;
bool record_aimed(const aimed_projection_call& call) {
    aimed.push_back(call);
    return false;
}

// Records aimed projections as well, and feeds the random draws so that one chosen pick runs. The
// values are used up strictly in order: a pick, its damage rolls if it has them, then the roll
// that ends or continues the chain.
class RandomChaos : public Composite {
protected:
    void SetUp() override {
        Composite::SetUp();
        aimed.clear();
        aimed_projection_seam = record_aimed;
    }
    void TearDown() override {
        aimed_projection_seam = nullptr;
        stop_feeding_random();
        ProjectionTest::TearDown();
    }
    // Gives the range asked for at each draw, in order. This shows how a value was rolled, which
    // the value alone cannot.
    static std::vector<int64_t> ranges() {
        int n = 0;
        const int64_t* r = fed_random_ranges(&n);
        return {r, r + n};
    }
};

constexpr int ball_flags = proj_stop_at_monster | proj_grids | proj_objects | proj_monsters;

// Each aimed pick with its damage roll, one effect and the chain's stop (1).
TEST_F(RandomChaos, EachAimedPickShapesItsChaos) {
    // The damage is one more than the fed roll of 7, so each row expects 8 and damage_range tells
    // the rolls apart. Bolts aim at the next grid, column 21, while the cones aim 99 columns off,
    // at 119.
    const struct {
        int pick, damage_range;
        aimed_projection_call expected;  // radius, row, column, damage, effect, flags, degrees, diameter
    } cases[] = {
        {0, 500, {0, 20, 21, 8, effect_chaos, proj_stop_at_monster | proj_monsters | proj_through, 0, 0}},
        {7, 500, {0, 20, 21, 8, effect_chaos, proj_stop_at_monster | proj_monsters | proj_through, 0, 0}},
        {11, 400, {6, 20, 20, 8, effect_chaos, ball_flags | proj_player, 0, 0}},
        {12, 600, {8, 20, 119, 8, effect_chaos, proj_arc | proj_grids | proj_objects | proj_monsters, 90, 20}},
        {16, 600, {8, 20, 119, 8, effect_chaos, proj_arc | proj_grids | proj_objects | proj_monsters, 90, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        aimed.clear();
        feed_random_values({c.pick, 7, 1});
        unleash_random_effect(6);
        // One pick out of 18, one damage roll and one chain roll out of 4; a further draw would
        // mean that the chain had gone on.
        EXPECT_EQ(ranges(), (std::vector<int64_t>{18, c.damage_range, 4}));
        ASSERT_EQ(aimed.size(), 1u);
        const auto& a = aimed[0];
        const auto& e = c.expected;
        EXPECT_EQ((std::vector<int>{a.radius, a.row, a.column, a.damage, a.effect, a.flags, a.degrees, a.source_diameter}),
                  (std::vector<int>{e.radius, e.row, e.column, e.damage, e.effect, e.flags, e.degrees, e.source_diameter}));
    }
}

TEST_F(RandomChaos, BallsGoEveryWayAndTheChainRunsWhileFourRollsNothing) {
    // Balls (8) with eight damage rolls, go on (0), a bolt (3), go on, a cone (14), stop.
    feed_random_values({8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 3, 99, 0, 14, 599, 3});
    // Direction 4 is west and shows in the bolt and the cone only; the balls go to all eight sides
    // whatever it is.
    unleash_random_effect(4);
    // All sixteen values must be used: a draw too many or too few would shift each later value
    // into the wrong role.
    EXPECT_EQ(fed_random_values_left(), 0);
    ASSERT_EQ(aimed.size(), 10u);
    std::vector<std::pair<int, int>> steps;
    for (int n = 0; n < 8; n++) {
        const auto& a = aimed[n];
        EXPECT_EQ(a.effect, effect_chaos);
        EXPECT_EQ(a.radius, 2);
        EXPECT_EQ(a.damage, n + 1);
        EXPECT_EQ(a.flags, ball_flags);
        // Each ball aims 99 grids away, so the division leaves the plain step: row -79 gives -99 /
        // 99 = -1.
        steps.push_back({(a.row - 20) / 99, (a.column - 20) / 99});
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(aimed[8].damage, 100);
    EXPECT_EQ(aimed[8].column, 19);  // the bolt west
    EXPECT_EQ(aimed[9].damage, 600);
    EXPECT_EQ(aimed[9].degrees, 90);
}

TEST_F(RandomChaos, TheLastPickLowersEveryStatSomePermanently) {
    // Now and peak start equal, so a peak that stays at 15 shows a loss that can be restored, and
    // one that follows the lowered value a permanent loss.
    for (int s = 0; s < stat_count; s++) player->stat_now[s] = player->stat_peak[s] = 15;
    // Permanent for the first and the last stat (one in three: 0), then stop.
    feed_random_values({17, 0, 1, 1, 1, 1, 0, 1});
    unleash_random_effect(6);
    EXPECT_TRUE(aimed.empty());
    for (int s = 0; s < stat_count; s++) {
        SCOPED_TRACE(s);
        EXPECT_LT(player->stat_now[s], 15);
        EXPECT_EQ(player->stat_peak[s], s == 0 || s == stat_count - 1 ? player->stat_now[s] : 15);
    }
}

TEST_F(RandomChaos, DevastationRebuildsAroundThePlayerAndBlindsIt) {
    // The drawing's top left corner is row 19, column 19, which puts the @ on the player's grid.
    draw({"...",
          ".@.",
          "..."},
         19, 19);
    const int slot = put_monster(19, 19, 1);
    ASSERT_GT(slot, 0);
    player->timer_blindness = 0;
    // Devastation (10) of radius 6; the eight floor grids become granite (0); blindness 11;
    // stop.
    std::vector<int64_t> fed = {10, 0};
    fed.insert(fed.end(), 8, 0);
    fed.push_back(0);
    fed.push_back(1);
    feed_random_values(fed.data(), static_cast<int>(fed.size()));
    take_messages();
    unleash_random_effect(6);
    EXPECT_EQ(fed_random_values_left(), 0);
    // The second draw is the radius, out of 20; the 0 fed for it makes the radius of 6.
    EXPECT_EQ(ranges()[1], 20);
    EXPECT_TRUE(aimed.empty());
    // The monster that stood in the corner is gone from the map, where 0 means no monster.
    EXPECT_EQ(cave_monster_index[layer_index(19, 19)], 0);
    // The player's own grid is spared and stays floor, so eight grids draw a new feature, not
    // nine.
    for (int y = 19; y <= 21; y++)
        for (int x = 19; x <= 21; x++)
            EXPECT_EQ(cave_feature[layer_index(y, x)], y == 20 && x == 20 ? feat_floor : feat_granite) << y << "," << x;
    EXPECT_EQ(take_messages(), (std::vector<std::string>{"There is a searing blast of light!", "You are blind!"}));
    EXPECT_EQ(player->timer_blindness, 11);
}

}  // namespace
