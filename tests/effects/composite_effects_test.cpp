// The scattered lights and the air storm, by the balls they burst.
#include "effects/composite_effects.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "game/player_turn.h"
#include "interface/player_record.h"
#include "interface/message_line.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

std::vector<projection_pass_call> passes;
bool record_pass(const projection_pass_call& call) {
    passes.push_back(call);
    return false;
}

class Composite : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        open_level(20, 20);
        passes.clear();
        projection_pass_seam = record_pass;
        action_noise = 0;
    }
    void TearDown() override {
        player->health_bar_monster = 0;
        player->recall_race = 0;
        player->target_is_set = player->target_monster = player->target_row = player->target_column = 0;
        action_noise = 0;
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] &= static_cast<uint8_t>(~grid_glowing);
        ProjectionTest::TearDown();
    }
    // The effects of the grid passes at the blast centres.
    static std::multiset<int> centre_effects() {
        std::multiset<int> effects;
        for (const auto& p : passes)
            if (p.pass == pass_grid && p.extent == 0) effects.insert(p.effect);
        return effects;
    }
};

TEST_F(Composite, ScatteringDependsOnWhatGlows) {
    scatter_effects_around_player(2, 10, false);
    EXPECT_EQ(centre_effects(), (std::multiset<int>{effect_confusion, effect_confusion, effect_weak_light,
                                                    effect_weak_light, effect_light, effect_light, effect_weak_dark,
                                                    effect_weak_dark}));
    EXPECT_EQ(action_noise, 10000);
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_glowing;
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
    for (int e : effects) EXPECT_TRUE(e == effect_gravity || e == effect_lightning || e == effect_light) << e;
    EXPECT_EQ(action_noise, 10000);
}

}  // namespace
