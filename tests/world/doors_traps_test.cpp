/*
 * Checks the door and trap placers, mostly by calling them many times on a single grid and looking
 * at what turns up. The door tests compare shares over tens of thousands of calls. The trap tests
 * set the player's depth and the quest list, which govern the kinds allowed, and compare the whole
 * set of kinds seen; the last two check that unsuitable grids are left as they were.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "world/doors_traps.h"
#include "world/generation_fixture.h"

namespace {

using DoorsAndTraps = GenerationTest;

TEST_F(DoorsAndTraps, RandomDoorsComeInTheirShares) {
    const int calls = 100000;
    std::map<int, int> count;
    std::set<int> locks, jams;
    for (int i = 0; i < calls; i++) {
        put_random_door(10, 10);
        int feature = feature_at(10, 10);
        // Locked and jammed doors come in several strengths. Each range is folded into its first
        // feature for the shares, while the sets remember which strengths appeared.
        if (feature >= feat_locked_door_first && feature <= feat_locked_door_last) {
            locks.insert(feature);
            feature = feat_locked_door_first;
        } else if (feature >= feat_jammed_door_first && feature <= feat_jammed_door_last) {
            jams.insert(feature);
            feature = feat_jammed_door_first;
        }
        count[feature]++;
    }
    // Expected per thousand, with a margin of about four standard deviations.
    const struct {
        int feature;
        double per_mille, margin;
    } shares[] = {
        {feat_open_door, 300, 6}, {feat_broken_door, 100, 4}, {feat_secret_door, 200, 5},
        {feat_closed_door, 300, 6}, {feat_locked_door_first, 99, 4}, {feat_jammed_door_first, 1, 0.4},
    };
    int counted = 0;
    for (const auto& s : shares) {
        // Jammed doors are expected once in a thousand, so 60 to 140 of the 100000 calls pass.
        EXPECT_NEAR(count[s.feature] * 1000.0 / calls, s.per_mille, s.margin) << s.feature;
        counted += count[s.feature];
    }
    EXPECT_EQ(counted, calls);  // nothing else ever
    EXPECT_EQ(locks.size(), 7u);
    EXPECT_EQ(jams.size(), 8u);
}

TEST_F(DoorsAndTraps, LockedDoorsAreMostlyClosed) {
    std::map<int, int> count;
    for (int i = 0; i < 40000; i++) {
        put_locked_door(3, 4);
        int feature = feature_at(3, 4);
        // Relies on the features being in order, closed, then locked, then jammed, so the highest
        // range is tested first.
        count[feature >= feat_jammed_door_first ? 2 : feature >= feat_locked_door_first ? 1 : 0]++;
        EXPECT_GE(feature, feat_closed_door);
        EXPECT_LE(feature, feat_jammed_door_last);
    }
    // Dividing by 400 turns a count out of 40000 into a percentage.
    EXPECT_NEAR(count[0] / 400.0, 75, 1.0);
    EXPECT_NEAR(count[1] / 400.0, 24.75, 1.0);
    EXPECT_NEAR(count[2] / 400.0, 0.25, 0.15);
}

TEST_F(DoorsAndTraps, FoundTrapsAreKindsAllowedAtTheDepth) {
    // Depths 2 and 99 are quest levels, so kind 0, the trap door, is missing from both rows below,
    // as it is at 127.
    quest_record quests[quest_count] = {{2}, {99}, {100}, {0}};
    quest_list = quests;
    const struct {
        int depth;
        std::set<int> kinds;
    } cases[] = {
        {0, {trap_gas, trap_teleport}},
        {1, {trap_gas, trap_teleport}},
        {2, {trap_pit, trap_gas, trap_teleport}},  // a quest depth: no trap door
        {3, {trap_trap_door, trap_pit, trap_gas, trap_summoning, trap_teleport}},
        {4, {trap_trap_door, trap_pit, trap_gas, trap_summoning, trap_teleport, trap_missile}},
        {7, {0, 1, 3, 4, 5, 8, 9}},
        {8, {0, 1, 2, 3, 4, 5, 8, 9}},
        {20, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
        {59, {0, 1, 2, 3, 4, 5, 6, 8, 9}},
        {60, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {99, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {126, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {127, {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // nothing below the deepest level
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        std::set<int> seen;
        // A thousand draws make it next to certain that each allowed kind, ten at most, is seen at
        // least once.
        for (int i = 0; i < 1000; i++) {
            // Revealing replaces the hidden trap, so it has to be laid again each time.
            set_grid_feature(5, 5, feat_hidden_trap);
            reveal_trap_kind(5, 5);
            seen.insert(feature_at(5, 5) - feat_trap_first);
        }
        EXPECT_EQ(seen, c.kinds) << "depth " << c.depth;
    }
    // quests is a local array, so the global must not keep pointing at it.
    quest_list = nullptr;
}

TEST_F(DoorsAndTraps, OnlyHiddenTrapsAreRevealed) {
    player->current_depth = 30;
    // The plus signs turn the features into int, to match the sum at the end; a braced list in a
    // loop needs a single type.
    for (int feature : {+feat_floor, +feat_closed_door, +feat_down_staircase, feat_trap_first + 3}) {
        set_grid_feature(6, 7, static_cast<uint8_t>(feature));
        reveal_trap_kind(6, 7);
        EXPECT_EQ(feature_at(6, 7), feature);
    }
}

TEST_F(DoorsAndTraps, HiddenTrapsGoOnlyOnBareFloor) {
    draw(10, 10, {".+'~:#"});
    set_grid_feature(10, 16, feat_up_staircase);
    set_grid_feature(10, 17, feat_down_staircase);
    set_grid_feature(10, 18, feat_secret_door);
    set_grid_feature(10, 19, feat_trap_first);
    // Row 11 is bare floor, but an object, a monster and the player stand on its first three
    // grids.
    cave_object_index[layer_index(11, 10)] = 3;
    place_monster(11, 11);
    place_player(11, 12);
    for (int column = 10; column <= 19; column++) {
        put_hidden_trap(10, column);
        put_hidden_trap(11, column);
    }
    put_hidden_trap(-1, 5);  // off the level: ignored
    put_hidden_trap(5, level_width);
    EXPECT_EQ(feature_at(10, 10), feat_hidden_trap);
    for (int column = 11; column <= 19; column++) EXPECT_NE(feature_at(10, column), feat_hidden_trap) << column;
    for (int column = 10; column <= 12; column++) EXPECT_EQ(feature_at(11, column), feat_floor) << column;
    // Column 13 of the same row is empty, which shows that the three before it were refused for
    // what stood on them.
    EXPECT_EQ(feature_at(11, 13), feat_hidden_trap);
}

}  // namespace
