// Opening and closing doors, lock picking, the common frame of the terrain commands (the
// direction, free refusals, repetition, the monster in the way, confusion) and the easy_open
// pre-set.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "game/doors.h"
#include "game/lock_picking.h"
#include "game/terrain_frame.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "objects/object_list.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "terrain_fixture.h"
#include "world/level_layers.h"

namespace {

// Fixture with a closed, unlocked door at (1, 3), drawn as + on the map. Tests that need another
// feature put it over that grid with set_feature, which also leaves the grid known to the player.
class Doors : public TerrainTest {
protected:
    // The door is east of the player.
    void SetUp() override {
        TerrainTest::SetUp();
        build({"#####",
               "#.@+#",
               "#...#",
               "#####"});
    }
};

// Closing a broken door changes nothing but still takes the full turn, unlike the refusals in the
// next test, which are free.
TEST_F(Doors, OpenAndCloseADoorAndABrokenDoorStaysOpen) {
    act("o6");
    EXPECT_EQ(feature_at(1, 3), feat_open_door);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(energy, 100);
    act("c6");
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);
    EXPECT_EQ(energy, 100);

    set_feature(1, 3, feat_broken_door);
    take_messages();
    act("c6");
    EXPECT_EQ(take_messages(), strings{"The door appears to be broken."});
    EXPECT_EQ(feature_at(1, 3), feat_broken_door);
    EXPECT_EQ(energy, 100);
}

// Each command tests its target before any time passes. An unknown grid is refused first, with the
// general message, even when its feature would suit the command, so the player learns nothing
// about it.
TEST_F(Doors, EveryTargetTestRefusesWithoutTakingTime) {
    struct refusal {
        const char* keys;
        int feature;
        // False makes the loop forget the grid after setting it, so the feature is there but the
        // player does not know of it.
        bool remembered;
        const char* message;
    };
    const refusal cases[] = {
        {"o6", feat_floor, true, "You see nothing there to open."},
        {"o6", feat_closed_door, false, "You see nothing there."},
        {"o6", feat_open_door, true, "You see nothing there to open."},
        {"c6", feat_closed_door, true, "You see nothing there to close."},
        {"c6", feat_open_door, false, "You see nothing there."},
        {"T6", feat_floor, true, "You see nothing there to tunnel."},
        {"T6", feat_tree, true, "You see nothing there to tunnel."},
        {"T6", feat_granite, false, "You see nothing there."},
        {"D6", feat_closed_door, true, "You see nothing there to disarm."},
        {"D6", feat_trap_first, false, "You see nothing there."},
        {"B6", feat_open_door, true, "You see nothing there to bash."},
        {"B6", feat_closed_door, false, "You see nothing there."},
    };
    for (const refusal& c : cases) {
        set_feature(1, 3, c.feature);
        if (!c.remembered) forget(1, 3);
        take_messages();
        act(c.keys);
        EXPECT_EQ(take_messages(), strings{c.message}) << c.keys << " at " << c.feature;
        // No action means that no game time went by. The grid is checked as well, because a
        // refused command must leave it alone.
        EXPECT_EQ(actions, 0) << c.keys << " at " << c.feature;
        EXPECT_EQ(feature_at(1, 3), c.feature);
    }
    // Escape at the direction question costs nothing either.
    set_feature(1, 3, feat_closed_door);
    act("o\\e");
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);
}

// The chance is the skill less 4 for each point of lock power: 50 - 12 = 38, and 20 - 28 is raised
// to 2. Being blind or without light divides the skill by 10, and being confused or hallucinating
// divides it by 10 again: 4000 becomes 40, less 4 is 36. Two troubles of the same pair count once:
// 1000 becomes 100, less 4 is 96.
TEST_F(Doors, LockPickingChanceFollowsTheSkillAndTheLockWithAtLeastTwoPercent) {
    struct lock_case {
        int skill, power;
        int blind, confused, hallucinating;
        bool unlit;
        int chance;
    };
    const lock_case cases[] = {
        {50, 3, 0, 0, 0, false, 38},   {50, 1, 0, 0, 0, false, 46},  {20, 7, 0, 0, 0, false, 2},
        {400, 1, 5, 0, 0, false, 36},  {400, 1, 0, 0, 0, true, 36},  {400, 1, 0, 5, 0, false, 36},
        {400, 1, 0, 0, 5, false, 36},  {4000, 1, 5, 5, 0, false, 36}, {1000, 1, 0, 5, 5, false, 96},
    };
    for (const lock_case& c : cases) {
        player->disarm_skill = static_cast<int16_t>(c.skill);
        player->timer_blindness = static_cast<int16_t>(c.blind);
        player->timer_confusion = static_cast<int16_t>(c.confused);
        player->timer_hallucination = static_cast<int16_t>(c.hallucinating);
        // The player's own grid stands for his light: without the seen flag there he works in the
        // dark. A reference is kept because the flag is set again before each try.
        uint8_t& flags = cave_flags[pack_grid(player->grid_row, player->grid_column)];
        flags = c.unlit ? flags & ~grid_seen : flags | grid_seen;
        EXPECT_EQ(lock_pick_chance(4 * c.power), c.chance) << c.skill << " " << c.power;
        // Tries the last roll that succeeds and the first that fails: for a chance of 38, 37 picks
        // the lock and 38 does not.
        for (int roll : {c.chance - 1, c.chance}) {
            set_feature(1, 3, feat_closed_door + c.power);
            int32_t before = player->experience_points;
            player->update_flags = 0;  // no view work from the last door: the grid stays as set
            flags = c.unlit ? flags & ~grid_seen : flags | grid_seen;
            feed_random_values({roll});
            take_messages();
            bool repeat = open_door(row_of(1), column_of(3));
            bool picked = roll < c.chance;
            EXPECT_EQ(repeat, !picked);
            EXPECT_EQ(feature_at(1, 3), picked ? feat_open_door : feat_closed_door + c.power);
            // Picking a lock gives 1 point of experience whatever its power; a failure gives none.
            EXPECT_EQ(player->experience_points - before, picked ? 1 : 0);
            EXPECT_EQ(take_messages().front(), picked ? "You have picked the lock." : "You failed to pick the lock.")
                << c.skill << " " << c.power << " roll " << roll;
        }
    }
}

TEST_F(Doors, AJammedDoorIsStuckAndNotTriedAgain) {
    set_feature(1, 3, feat_jammed_door_first + 3);
    take_messages();
    act("o6");
    EXPECT_EQ(take_messages(), strings{"The door appears to be stuck."});
    // One action and no repeats left: opening cannot free a jammed door, so trying again would be
    // a waste of turns.
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(player->command_repeats_left, 0);
}

TEST_F(Doors, ALockedDoorIsTriedUntilPickedWithTheCountOf99AndFailuresDiscardInput) {
    set_feature(1, 3, feat_closed_door + 1);
    options->option_values[opt_flush_failure] = 1;
    // Switched off so that the requests counted below come from failed tries alone.
    options->option_values[opt_flush_disturb] = 0;
    player->disarm_skill = 10;  // a chance of 6
    feed_random_values({50, 50, 0});
    int discarded = 0;
    // Runs after each action. The request is cleared once counted, or a single failure would be
    // counted again after the next action.
    after_action = [&] {
        discarded += input_discard_request;
        input_discard_request = 0;
    };
    take_messages();
    act("o6");
    // The two equal failures are folded into one line with a count, and the success stands by
    // itself.
    EXPECT_EQ(take_messages(), (strings{"You failed to pick the lock. <2x>", "You have picked the lock."}));
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(feature_at(1, 3), feat_open_door);
    EXPECT_EQ(player->command_repeats_left, 0);

    // A disturbance ends the repetition.
    set_feature(1, 3, feat_closed_door + 7);
    // Lock power 7 with skill 0 leaves the least chance of 2, so the fed 50 fails and the command
    // would repeat if nothing stopped it.
    player->disarm_skill = 0;
    feed_random_values({50});
    // Disturbs the player right after the first action, which clears the remaining repeats. One
    // action and an unchanged door show that no second try was made.
    after_action = [] { disturb_player(0); };
    act("o6");
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(feature_at(1, 3), feat_closed_door + 7);
}

// The monster is met only when the command is carried out, after the door has passed as a target.
// The blow therefore costs the full turn and closing is dropped.
TEST_F(Doors, AMonsterInTheWayIsAttackedAndTheDoorStaysOpen) {
    set_feature(1, 3, feat_open_door);
    put_monster(1, 3);
    take_messages();
    act("c6");
    EXPECT_EQ(take_messages(), strings{"There is a monster in the way!"});
    EXPECT_EQ(feature_at(1, 3), feat_open_door);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(energy, 100);
}

TEST_F(Doors, ConfusionMovesTheTargetAndAClosedDoorIsNotMadeOnFloor) {
    // A second door on the grid the stagger leads to, so that opening can succeed there and show
    // that the target has moved.
    set_feature(2, 3, feat_closed_door);
    player->timer_confusion = 10;
    // The stagger: 3 of the eight random directions (2 8 6 4 3 1 9 7) leads south-east.
    feed_random_values({0, 4});
    take_messages();
    act("o6");
    EXPECT_EQ(take_messages(), strings{"You are confused."});
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);
    EXPECT_EQ(feature_at(2, 3), feat_open_door);

    // Closing turned towards floor: nothing there to close, and the floor stays.
    set_feature(1, 3, feat_open_door);
    feed_random_values({0, 0});  // south
    take_messages();
    act("c6");
    EXPECT_EQ(take_messages(), (strings{"You are confused.", "You see nothing there to close."}));
    EXPECT_EQ(feature_at(2, 2), feat_floor);
    EXPECT_EQ(feature_at(1, 3), feat_open_door);
    // Without confusion this refusal is free. Here the player had already staggered, so the turn
    // is spent although there was nothing to close.
    EXPECT_EQ(energy, 100);
}

TEST_F(Doors, EasyOpenPresetsTheOneDoorOrChestNearby) {
    options->option_values[opt_easy_open] = 1;
    // One door beside: no question.
    act("o");
    EXPECT_EQ(feature_at(1, 3), feat_open_door);
    // The same option serves closing, with the one open door as the target.
    act("c");
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);

    // A door and a chest: the question comes.
    put_chest(2, 1, 5);
    // act returns a dump of the screen. With two candidates no direction is set beforehand, so the
    // question must stand in row 0.
    std::string dump = act("o");
    EXPECT_EQ(dump_row(dump, 0).rfind("Direction", 0), 0u) << dump_row(dump, 0);
    EXPECT_EQ(feature_at(1, 3), feat_closed_door);

    // Only the chest, under the player: direction 5 opens it.
    set_feature(1, 3, feat_granite);
    // Removes the chest of the previous step; left there, it would be a second candidate beside
    // the one put under the player.
    clear_floor();
    int chest = put_chest(1, 2, -5);
    act("o");
    EXPECT_EQ(object_list[chest].pval, 0);
    // The chest is one of the counted objects, so more than one means that something came out of
    // it.
    EXPECT_GT(floor_objects(), 1) << "the treasure came out";
}

TEST_F(Doors, NeighbourCountsSkipTheLevelEdgeAndUnknownGrids) {
    // Shifts the map so that the player stands at row 1, column 1 of the level, with the edge row
    // 0 and the edge column 0 beside him.
    top = left = 1;
    build({"@..",
           "..."});
    // Doors on the level's edge next to the player in its corner.
    for (auto [row, column] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}) {
        // Takes level coordinates, unlike set_feature, which takes those of the drawn map. Row 0
        // is the level's edge here.
        set_grid_feature(row, column, feat_closed_door);
        // The edge doors are made known, so that their place on the edge is the only reason left
        // not to count them.
        cave_flags[pack_grid(row, column)] |= grid_remembered;
    }
    int row = 0, column = 0;
    EXPECT_EQ(count_adjacent_features(&row, &column, is_door_feature, false), 0);
    set_feature(1, 1, feat_closed_door + 2);
    EXPECT_EQ(count_adjacent_features(&row, &column, is_door_feature, false), 1);
    // The count also hands back the grid it found through row and column. Map (1, 1) is level (2,
    // 2), south-east of the player, which is direction 3.
    EXPECT_EQ(direction_to_grid(row, column), 3);
    forget(1, 1);
    EXPECT_EQ(count_adjacent_features(&row, &column, is_door_feature, false), 0);
}

}  // namespace
