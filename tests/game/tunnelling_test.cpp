// Digging: each kind of rock against the digging skill, what a success leaves, what a failure
// reports, treasure and finds, and the repeated command.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "game/doors.h"
#include "game/tunnelling.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "terrain_fixture.h"
#include "world/level_layers.h"

namespace {

// The player stands at (1,2) of the drawing and the grid to be dug is its eastern neighbour (1,3).
// The tests replace the feature there and feed the random values, so each roll is known in
// advance.
class Tunnelling : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        build({"#####",
               "#.@##",
               "#...#",
               "#####"});
    }
    int target_row() const { return row_of(1); }
    int target_column() const { return column_of(3); }
    uint8_t target_flags() const { return cave_flags[pack_grid(target_row(), target_column())]; }
};

TEST_F(Tunnelling, EachRockAgainstTheSkillWithItsLowestRoll) {
    // The skill must be greater than the roll. Granite's lowest roll of 40 is beaten by 41 but not
    // by 40, and the pairs below test each side of such a limit.
    struct dig_case {
        int feature, skill;
        const char* message;
        bool through;
    };
    // The lowest roll of each rock: granite 40, quartz 20, magma 10, rubble 0, doors 30.
    const dig_case cases[] = {
        {feat_granite, 41, "You have finished the tunnel.", true},
        {feat_solid_granite, 40, "You tunnel into the granite wall.", false},
        {feat_quartz, 21, "You have finished the tunnel.", true},
        {feat_quartz, 20, "You tunnel into the quartz vein.", false},
        {feat_magma, 11, "You have finished the tunnel.", true},
        {feat_magma_hidden_treasure, 10, "You tunnel into the magma vein.", false},
        {feat_rubble, 1, "You have removed the rubble.", true},
        {feat_rubble, 0, "You dig in the rubble.", false},
        {feat_closed_door, 31, "You have finished the tunnel.", true},
        {feat_jammed_door_last, 30, "You tunnel into the door.", false},
        {feat_secret_door, 31, "You have finished the tunnel.", true},
        {feat_secret_door, 30, "You tunnel into the granite wall.", false},
        {feat_permanent, 30000, "This seems to be permanent rock.", false},
    };
    for (const dig_case& c : cases) {
        set_feature(1, 3, c.feature);
        player->digging_skill = static_cast<int16_t>(c.skill);
        // Cleared for each case, so that the view flag found afterwards must come from this dig.
        player->update_flags = 0;
        // The rock's roll, then rubble's find and the secret door's search miss.
        feed_random_values({0, 99});
        take_messages();
        // The return value tells whether digging on makes sense: true after a failed roll, false
        // once through and false for permanent rock, which no skill gets through.
        EXPECT_EQ(tunnel_through(target_row(), target_column()), !c.through && c.feature < feat_permanent)
            << c.message;
        // A failure does not give away what is hidden: the magma with hidden treasure is reported
        // as plain magma, and the secret door as granite.
        EXPECT_EQ(take_messages(), strings{c.message}) << c.feature << " " << c.skill;
        EXPECT_EQ(feature_at(1, 3), c.through ? feat_floor : c.feature) << c.message;
        // An opened grid lets sight through, so its wall flag must go and the view must be worked
        // out again.
        if (c.through) {
            EXPECT_EQ(target_flags() & grid_wall, 0);
            EXPECT_NE(player->update_flags & update_recompute_view, 0u);
        }
    }
}

TEST_F(Tunnelling, ATreasureVeinGivesGoldAndAFailingSecretDoorMaySearch) {
    set_feature(1, 3, feat_quartz_treasure);
    // Just above quartz's lowest roll of 20, so the fed 0 is enough to get through.
    player->digging_skill = 21;
    feed_random_values({0});
    take_messages();
    tunnel_through(target_row(), target_column());
    EXPECT_EQ(take_messages(), strings{"You have found something!"});
    // The layer holds an index into object_list, and 0 means that no object lies there.
    int gold = cave_object_index[layer_index(target_row(), target_column())];
    ASSERT_NE(gold, 0);
    EXPECT_EQ(object_list[gold].tval, 100);

    // The search that may follow a failure finds the secret door itself.
    player->search_skill = 100;
    set_feature(1, 3, feat_secret_door);
    player->digging_skill = 30;
    // The first value makes the dig fail, as 30 does not beat the door's lowest roll of 30. The
    // second decides whether a search follows: 25 gives none, while 24 below does.
    feed_random_values({0, 25});
    take_messages();
    EXPECT_TRUE(tunnel_through(target_row(), target_column()));
    EXPECT_EQ(take_messages(), strings{"You tunnel into the granite wall."});
    feed_random_values({0, 24});
    EXPECT_TRUE(tunnel_through(target_row(), target_column()));
    EXPECT_EQ(take_messages(), (strings{"You tunnel into the granite wall.", "You have found a secret door."}));
    EXPECT_TRUE(is_door_feature(feature_at(1, 3)));
}

TEST_F(Tunnelling, RubblesFindIsReportedOnlyInView) {
    player->digging_skill = 200;
    for (bool in_view : {true, false}) {
        // Removes what the round before left lying, so that the object found at the end belongs to
        // this round.
        clear_floor();
        set_feature(1, 3, feat_rubble);
        uint8_t& flags = cave_flags[pack_grid(target_row(), target_column())];
        flags = in_view ? flags | grid_seen : flags & ~grid_seen;
        // The first 0 clears the rubble and the second turns up an object.
        feed_random_values({0, 0});
        take_messages();
        tunnel_through(target_row(), target_column());
        strings expected{"You have removed the rubble."};
        if (in_view) expected.push_back("You have found something!");
        EXPECT_EQ(take_messages(), expected);
        // The object is there in both rounds; only the message depends on the grid being seen.
        EXPECT_NE(cave_object_index[layer_index(target_row(), target_column())], 0) << in_view;
    }
}

TEST_F(Tunnelling, TheCommandDigsTurnAfterTurnUntilThrough) {
    set_feature(1, 3, feat_rubble);
    player->digging_skill = 1;
    // Against a skill of 1, both rolls of 150 fail and the 0 succeeds, which makes three actions.
    // The last value is for the rubble's find.
    feed_random_values({150, 150, 0, 1});
    take_messages();
    act("T6");
    // The two equal failure messages are folded into one with a count.
    EXPECT_EQ(take_messages(), (strings{"You dig in the rubble. <2x>", "You have removed the rubble."}));
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(feature_at(1, 3), feat_floor);
    EXPECT_EQ(player->command_repeats_left, 0);

    // Permanent rock stops it at once.
    set_feature(1, 3, feat_permanent);
    act("T6");
    EXPECT_EQ(take_messages(), strings{"This seems to be permanent rock."});
    // The count starts afresh with each act, so this 1 means that none of the repeats was used.
    EXPECT_EQ(actions, 1);
}

}  // namespace
