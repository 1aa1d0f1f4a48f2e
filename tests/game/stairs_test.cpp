// Taking staircases, searching and the searching mode, through the real level loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/movement.h"
#include "game/stairs.h"
#include "interface/player_record.h"
#include "objects/chest_traps.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;
using grid = std::pair<int, int>;

// Puts the player on a staircase at a chosen grid and depth and runs the real level loop with a
// few scripted keys.
class Stairs : public MovingTest {
protected:
    void SetUp() override {
        MovingTest::SetUp();
        options->option_values[opt_auto_more] = 1;  // the message before the question waits for no key
    }
    // The player on a staircase at the level's grid (row, column) and at the depth.
    void stand_on(uint8_t staircase, int row, int column, int depth) {
        // The small level is just a way to get a fresh one. Its player grid is turned to floor and
        // freed before the coordinates are overwritten, as they are the only record here of where
        // it was.
        build_level({"###", "#@#", "###"});
        set_grid_feature(player->grid_row, player->grid_column, feat_floor);
        cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
        player->grid_row = static_cast<int16_t>(row);
        player->grid_column = static_cast<int16_t>(column);
        cave_monster_index[layer_index(row, column)] = -1;
        set_grid_feature(row, column, staircase);
        player->current_depth = static_cast<int16_t>(depth);
        // Cleared so that leaving raises no question about a themed level, which would take the
        // scripted answer meant for the staircase.
        player->themed_level_now = 0;
        player->make_up_stair = player->make_down_stair = 0;
    }
    // Takes the staircase answering no to any question; whether one was asked.
    bool asked_to_go_on(const char* key) {
        play_level((std::string(key) + "n").c_str());
        // The script holds two keys, the staircase key and n. Both are used up only when something
        // asked a question; otherwise the level ends with the n unread.
        return screen.script_next == 2;
    }
};

TEST_F(Stairs, AStaircaseChangesTheDepthAndAsksForTheOtherKindOnArrival) {
    const struct {
        uint8_t staircase;
        const char* key;
        int depth, depth_after;
        const char* message;
        bool up_made, down_made;
    } cases[] = {
        {feat_down_staircase, ">", 3, 4, "You enter a maze of down staircases.", true, false},
        {feat_up_staircase, "<", 3, 2, "You enter a maze of up staircases.", false, true},
        {feat_up_staircase, "<", 1, 0, "You enter a maze of up staircases.", false, true},
        // A damaged level's staircase keeps the depth inside the dungeon.
        {feat_up_staircase, "<", 0, 0, "You enter a maze of up staircases.", false, true},
        {feat_down_staircase, ">", 127, 127, "You enter a maze of down staircases.", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + std::to_string(c.depth));
        stand_on(c.staircase, 10, 10, c.depth);
        take_messages();
        // The n declines a possible question about going on, so the depth changes by one level at
        // most.
        play_level((std::string(c.key) + "n").c_str());
        EXPECT_FALSE(waited_at_end) << "the level ends";
        EXPECT_TRUE(player->leaving_level_flag);
        EXPECT_EQ(player->current_depth, c.depth_after);
        // The arrival staircase leads back the other way: going down asks for an up staircase and
        // going up for a down one.
        EXPECT_EQ(player->make_up_stair, c.up_made);
        EXPECT_EQ(player->make_down_stair, c.down_made);
        strings messages = take_messages();
        // Looks for the line among all the messages, since others may come with it.
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end());
        // The quick generator must be switched off again, or later rolls would not come from the
        // normal one.
        EXPECT_EQ(random_quick_mode, 0);
    }
}

TEST_F(Stairs, TheWrongStaircaseOrNoneIsRefusedForNothing) {
    stand_on(feat_up_staircase, 10, 10, 3);
    play_level(">");
    EXPECT_EQ(play_messages(), strings{"I see no down staircase here."});
    stand_on(feat_floor, 10, 10, 3);
    play_level("<");
    EXPECT_EQ(play_messages(), strings{"I see no up staircase here."});
    // Neither refusal may cost a turn, though both keys were accepted as commands.
    EXPECT_EQ(turns_taken(), 0);
    EXPECT_EQ(player->current_depth, 3);
}

TEST_F(Stairs, TheContinuationQuestionIsAlwaysOrNeverAskedForOneSquareAndDepth) {
    // A set of bool reaches two members only when both answers have turned up.
    std::set<bool> seen;
    for (int row = 5; row <= 12; row++) {
        for (int column = 5; column <= 12; column++) {
            stand_on(feat_down_staircase, row, column, 10);
            bool asked = asked_to_go_on(">");
            // Reseeds between the two visits: if the question hung on the normal generator, the
            // answers could differ.
            seed_random(static_cast<uint32_t>(row * 100 + column));  // the normal generator plays no part
            stand_on(feat_down_staircase, row, column, 10);
            EXPECT_EQ(asked_to_go_on(">"), asked) << row << "," << column;
            seen.insert(asked);
        }
    }
    EXPECT_EQ(seen.size(), 2u) << "some squares ask, some do not";

    // Yes goes one level further.
    for (int column = 5; column <= 30; column++) {
        stand_on(feat_down_staircase, 7, column, 10);
        // Not each square asks, so this looks along the row for one that does. That visit used the
        // staircase up, and it has to be set up again before answering yes.
        if (!asked_to_go_on(">")) continue;
        stand_on(feat_down_staircase, 7, column, 10);
        play_level(">y");
        // One level for the staircase and one for the yes: 10, 11, 12.
        EXPECT_EQ(player->current_depth, 12);
        break;
    }
}

TEST_F(Stairs, TheStairsNeverGoOnUpToTheTownDownPastTheBottomOrPastAQuest) {
    // A quest at 6 closes the way from both sides: 5 going down and 7 going up each arrive on it.
    quest_list[0].level = 6;
    // No question comes where the first step already reaches an end: 1 up arrives at 0 and 126
    // down at 127. From 125 the arrival is 126, which leaves one level to go.
    const struct {
        uint8_t staircase;
        const char* key;
        int depth;
        bool may_ask;
    } cases[] = {
        {feat_up_staircase, "<", 1, false},   {feat_down_staircase, ">", 126, false},
        {feat_down_staircase, ">", 5, false}, {feat_up_staircase, "<", 7, false},
        {feat_down_staircase, ">", 125, true}, {feat_up_staircase, "<", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + std::to_string(c.depth));
        // A single square may never ask at all, so a row counts as asking if any of its 64 squares
        // does.
        bool any = false;
        for (int row = 5; row <= 12; row++)
            for (int column = 5; column <= 12; column++) {
                stand_on(c.staircase, row, column, c.depth);
                any |= asked_to_go_on(c.key);
            }
        EXPECT_EQ(any, c.may_ask);
    }
    // The quest list is global and would go on blocking staircases in later tests.
    quest_list[0].level = 0;
}

TEST_F(Stairs, RefusingToLeaveAThemedLevelCostsNothing) {
    stand_on(feat_down_staircase, 10, 10, 3);
    // A nonzero value puts the player on a themed level, and the staircase then asks before
    // leaving it.
    player->themed_level_now = 2;
    play_level(">n");
    // Both keys were read, so the question did come and the n was its answer.
    EXPECT_EQ(screen.script_next, 2u);
    EXPECT_EQ(turns_taken(), 0);
    EXPECT_EQ(player->current_depth, 3);
    EXPECT_FALSE(player->leaving_level_flag);
    // The refusal left the player on the staircase, so the same level is played again without a
    // new setup.
    play_level(">y");
    EXPECT_TRUE(player->leaving_level_flag);
    // At least 4 and not exactly 4, because a staircase may lead on for more than one level.
    EXPECT_GE(player->current_depth, 4);
}

class Searching : public MovingTest {
protected:
    // S is a secret door and T a hidden trap, each right beside the player, so one search covers
    // both.
    const std::vector<std::string> hidden = {
        "#####",
        "#S@T#",
        "#...#",
        "#####",
    };
    // Row and column count from the picture's top left corner, as in the strings above.
    int shown_at(const std::string& dump, int row, int column) const { return shown_map(dump)[row][column]; }
};

TEST_F(Searching, ASearchFindsTheSecretDoorAndTheTrapBeside) {
    build_level(hidden);
    // A skill of 100 finds everything within reach when nothing hampers the player, so one search
    // is enough.
    player->search_skill = 100;
    std::string dump = play_level("s");
    EXPECT_EQ(turns_taken(), 1);
    strings messages = play_messages();
    // The comparison takes in the order too: the trap is reported before the door, though it
    // stands to the right.
    EXPECT_EQ(messages, (strings{"You have found a trap.", "You have found a secret door."}));
    EXPECT_EQ(shown_at(dump, 1, 1), '+');
    EXPECT_EQ(shown_at(dump, 1, 3), '^');
    // The found door may become any of a range of closed doors, from the plain one to the last
    // jammed one, so the test accepts the whole range.
    int door = cave_feature[layer_index(level_row(1), level_column(1))];
    EXPECT_TRUE(door >= feat_closed_door && door <= feat_jammed_door_last) << door;

    // Without the skill nothing is found.
    build_level(hidden);
    player->search_skill = 0;
    play_level("s");
    EXPECT_EQ(play_messages(), strings{});
    EXPECT_EQ(cave_feature[layer_index(level_row(1), level_column(1))], feat_secret_door);
}

TEST_F(Searching, ACountedSearchGoesOnUntilItFindsSomething) {
    int longest = 0;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        SCOPED_TRACE(seed);
        build_level(hidden);
        // With so low a skill most searches fail, which lets the repeats run on for a while.
        player->search_skill = 2;
        seed_random(seed);
        // The leading 0 starts a count, so this asks for 50 searches.
        play_level("050s");
        strings messages = play_messages();
        int turns = turns_taken();
        longest = std::max(longest, turns);
        // Whether a find or the count ended it, no repeats may be left over for the next command.
        EXPECT_EQ(player->command_repeats_left, 0);
        if (messages.empty()) {
            EXPECT_EQ(turns, 50) << "nothing found in all 50";
        } else {
            EXPECT_LT(turns, 50) << "the find ended the repeats";
            EXPECT_TRUE(messages.front() == "You have found a secret door." ||
                        messages.front() == "You have found a trap.");
        }
    }
    // If each seed had found something at once, nothing above would show that the search repeats
    // at all.
    EXPECT_GT(longest, 1);
}

TEST_F(Searching, BlindnessDarknessAndConfusionCutTheChance) {
    // Blindness, darkness or confusion alone leaves a tenth of the chance. Blindness and confusion
    // together multiply: 100 becomes 10 and then 1.
    const struct {
        bool blind, lit, confused;
        int finds_in_100;  // of the secret door with a skill of 100
    } cases[] = {{false, true, false, 100}, {true, true, false, 10}, {false, false, false, 10},
                 {false, true, true, 10},   {true, true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.blind) + std::to_string(c.lit) + std::to_string(c.confused));
        build_level(hidden, true, false);
        // What the view makes of a lit grid under the player.
        if (c.lit) cave_flags[pack_grid(player->grid_row, player->grid_column)] |= grid_seen;
        player->search_skill = 100;
        player->timer_blindness = c.blind;
        player->timer_confusion = c.confused;
        const int door_row = level_row(1), door_column = level_column(1);
        int finds = 0;
        for (int i = 0; i < 2000; i++) {
            // Hides the door again before each try, since a find replaces it.
            set_grid_feature(door_row, door_column, feat_secret_door);
            search_adjacent_grids();
            finds += cave_feature[layer_index(door_row, door_column)] != feat_secret_door;
        }
        // 2000 tries divided by 20 give a percentage. The tolerance is a third of the expected
        // value plus 1, so 10 may come out between about 5.7 and 14.3, and 1 may even come out as
        // 0.
        EXPECT_NEAR(finds / 20.0, c.finds_in_100, c.finds_in_100 / 3.0 + 1);
    }
    // The many finds have left their messages, which must not reach a later check.
    take_messages();
}

TEST_F(Searching, TrapsOnChestsAreFoundOnceAndOnlyWhereTheTableHasThem) {
    // The chest's pval picks an entry of the trap table, so this takes the first one above 0 that
    // holds a trap.
    int trapped = 1;
    while (!chest_trap_set(trapped)) trapped++;
    // Of these values just the first names a trap. Zero, the same number negated, and the far
    // values 150 and -30000 must yield no discovery.
    const struct {
        int16_t pval;
        bool found;
    } cases[] = {{static_cast<int16_t>(trapped), true}, {0, false}, {static_cast<int16_t>(-trapped), false},
                 {150, false}, {-30000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pval);
        build_level({"####", "#@.#", "####"});
        int chest = put_object(1, 2, find_kind_index(tval_chest, 1));
        ASSERT_GT(chest, 0);
        object_list[chest].pval = c.pval;
        player->search_skill = 100;
        search_adjacent_grids();
        EXPECT_EQ(play_messages(), c.found ? strings{"You have discovered a trap on the chest!"} : strings{});
        // The find marks the chest as known, and that mark is what keeps the second search quiet.
        EXPECT_EQ((object_list[chest].ident & ident_known) != 0, c.found);
        search_adjacent_grids();
        EXPECT_EQ(play_messages(), strings{}) << "a known trap is not found again";
    }
}

TEST_F(Searching, SearchingModeShowsTakesNoTimeSearchesTwicePerStepAndEndsOnANewLevel) {
    build_level({"#######", "#@....#", "#######"});
    player->search_frequency = 50;  // one search a step
    std::string dump = play_level("S");
    EXPECT_EQ(turns_taken(), 0);
    EXPECT_TRUE(player->search_mode_on);
    EXPECT_NE(dump_row(dump, 23).find("Searching"), std::string::npos) << dump_row(dump, 23);

    // Each search rolls once for each of the nine grids.
    auto rolls_of_a_step = [&] {
        player->energy_spent = 100;
        random_state_record before = random_state;
        move_player_step(6, false);
        random_state_record after = random_state;
        random_state = before;
        for (int rolls = 0; rolls < 100; rolls++) {
            if (!std::memcmp(&random_state, &after, sizeof after)) return rolls;
            random_below(100);
        }
        return -1;
    };
    // Two searches of nine grids each in the searching mode, against one search of nine without
    // it.
    EXPECT_EQ(rolls_of_a_step(), 18);
    player->search_mode_on = 0;
    EXPECT_EQ(rolls_of_a_step(), 9);

    // 'S' again turns it off; a new level ends it too.
    play_level("SS");
    // The mode was off before this, so the first S turns it on and the second off.
    EXPECT_FALSE(player->search_mode_on);
    play_level("S");
    EXPECT_TRUE(player->search_mode_on);
    // Enters the level loop again with no keys at all, so that the entry itself must end the mode.
    dump = play_level("");
    EXPECT_FALSE(player->search_mode_on);
    EXPECT_EQ(dump_row(dump, 23).find("Searching"), std::string::npos);
}

}  // namespace
