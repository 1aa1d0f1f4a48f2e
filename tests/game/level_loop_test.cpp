// The level loop on the fixture level with the recording monster pass and world tick: the game
// turn's order, leaving, the player's energy by speed, level entry and the end of the level.
#include "game/level_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/command_table.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Level entry ends any rest, so paralysis takes the player's turns where no command is to be
// read. The speed stays as set: there is no bonus calculation at the level's entry.
class LevelLoop : public GameTest {
protected:
    // Puts a null handler in place of the bonus update, so a speed_value a test writes straight
    // into the record is still there when the game turn works out the player's energy.
    void SetUp() override {
        GameTest::SetUp();
        set_pending_work(pending_set::update, update_bonuses, nullptr);
    }
};

// Traces three game turns at 10 energy each. Turn 10 goes from 89 to 99, short of the 100 an
// action costs, so there is a single monster pass. Turn 11 reaches 109: the first pass asks for at
// least 110, one more than the player has, then he acts and drops to 9, and a second pass from 0
// takes the rest. Turn 12 ends at 19 with its tick.
TEST_F(LevelLoop, AGameTurnRunsTheMonstersThePlayerTheRestOfTheMonstersAndTheTickInOrder) {
    game_turn = 10;
    player->energy_store = 89;
    // The run leaves right after the log entry that equals this text, so the string must match the
    // recorded form exactly.
    leave_after_entry = "tick 12";
    // Long enough to cover the whole run, so the action in turn 11 is spent without a key being
    // read; with no keys given, a prompt would end the run as waited_at_end.
    player->timer_paralysis = 50;
    play("", run_level);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(turn_log, (strings{
                            "monsters 0 at 99", "marks", "tick 10",  // 99 energy: no action
                            "monsters 110 at 109", "monsters 0 at 9", "marks", "tick 11",
                            "monsters 0 at 19", "marks", "tick 12",
                        }));
    EXPECT_EQ(game_turn, 12) << "the turn that ended in leaving is not counted";
}

// Every case starts at 95 energy and reaches 105, so the player is due an action in the first
// turn. Leaving in the first monster pass or by a free command keeps the 105, while leaving later
// finds 5. Leaving in the second pass still lets the marks be handled but skips the tick.
TEST_F(LevelLoop, LeavingStopsTheGameTurnWhereItHappens) {
    const struct {
        const char* leave_after;
        const char* keys;
        strings log;
        int energy_left;
    } cases[] = {
        {"monsters 106 at 105", "", {"monsters 106 at 105"}, 105},  // the player does not act
        {"", "^X", {"monsters 106 at 105"}, 105},                   // save and quit takes no time
        {"monsters 0 at 5", "", {"monsters 106 at 105", "monsters 0 at 5", "marks"}, 5},
        {"tick 11", "", {"monsters 106 at 105", "monsters 0 at 5", "marks", "tick 11"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leave_after + std::string(c.keys));
        turn_log.clear();
        game_turn = 11;
        player->energy_store = 95;
        // Saving and quitting clears this flag, so it has to be set again before the case that
        // follows.
        player->game_active = 1;
        // The case with keys needs a player who can reach the command prompt; the others need one
        // who loses his turn without it.
        player->timer_paralysis = *c.keys ? 0 : 50;
        leave_after_entry = c.leave_after;
        play(c.keys, run_level);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(turn_log, c.log);
        // Holds for all four cases, even the one that leaves after its tick: the counter moves on
        // only when the turn is completed and the level goes on.
        EXPECT_EQ(game_turn, 11);
        EXPECT_EQ(player->energy_store, c.energy_left);
    }
}

// Counts actions over game turns 1 to 100 from an empty store. Speed 110 gives 10 energy a turn,
// so 1000 in all and 10 actions; speed 100 gives 5 a turn and 5 actions. The counts also need an
// action at exactly 100 energy: at speed -3 the store gains 1 a turn and first gets there in turn
// 100.
TEST_F(LevelLoop, ThePlayerActsByTheEnergyHisSpeedGivesEachGameTurn) {
    const struct {
        int speed, actions;
    } cases[] = {
        {110, 10}, {120, 20}, {100, 5}, {180, 49}, {199, 49},
        // A damaged record's speed reads the table's nearest end.
        {250, 49}, {-3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        turn_log.clear();
        game_turn = 1;
        player->energy_store = 0;
        player->speed_value = static_cast<int16_t>(c.speed);
        // Must outlast the 100 turns, or the player would stop at a command prompt partway
        // through.
        player->timer_paralysis = 1000;
        leave_after_entry = "tick 100";
        play("", run_level);
        int actions = 0;
        // A pass with a minimum other than 0 is logged only in a turn where the player has the
        // energy to act, so counting those passes counts his actions. It works as long as he acts
        // at most once a turn, which holds here because no speed gives as much as 100 energy a
        // turn.
        for (const std::string& entry : turn_log)
            actions += entry.rfind("monsters ", 0) == 0 && entry.rfind("monsters 0 ", 0) != 0;
        EXPECT_EQ(actions, c.actions) << "100 game turns";
    }
}

// The single pass at 106 is the proof: had the free command ended the player's action, the
// monsters would have had another pass before the next key was read. Only the command that undoes
// the shape costs the 100 energy, taking 105 to 5.
TEST_F(LevelLoop, CommandsThatTakeNoTimeLetThePlayerActAgainBeforeAnyMonster) {
    player->energy_store = 95;
    player->shape_index = 5;  // shapechanged, so ']' can take a turn
    leave_after_entry = "tick 1";
    play("V]y", run_level);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(turn_log, (strings{"monsters 106 at 105", "monsters 0 at 5", "marks", "tick 1"}));
    EXPECT_EQ(player->shape_index, 0);
    strings messages = take_messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const std::string& m) { return m.rfind("You are playing", 0) == 0; }));
}

// A stun of 100 is the first that takes the turn, and 99 still brings up the prompt. A single turn
// of paralysis is enough. A lost turn costs the full 100 energy, so 95 plus 10 leaves 5.
TEST_F(LevelLoop, AStunnedOrParalysedPlayerLosesHisTurnsWithoutACommand) {
    const struct {
        int16_t stun, paralysis;
        bool asked;
    } cases[] = {{100, 0, false}, {0, 1, false}, {99, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stun);
        player->stun_severity = c.stun;
        player->timer_paralysis = c.paralysis;
        player->energy_store = 95;
        game_turn = 1;
        leave_after_entry = "tick 1";
        play("", run_level);
        EXPECT_EQ(waited_at_end, c.asked);
        // In the asked case the run stops at the prompt before anything is spent, so the energy is
        // checked only for the lost turns.
        if (!c.asked) {
            EXPECT_EQ(player->energy_store, 5);
        }
    }
}

// Level entry on the player's starting grid. Paralysis carries him through the first turn, and the
// run leaves at its tick. A turn that ends in leaving is not counted, so the same "tick 1" ends
// each run when a test plays several in a row.
class LevelEntry : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player->current_depth = 5;
        player->timer_paralysis = 50;
        // Blind, the player's view remembers nothing: the remembered bit is the stairs' own.
        player->timer_blindness = 50;
        leave_after_entry = "tick 1";
    }
    static uint8_t start_feature() { return cave_feature[layer_index(start_row, start_column)]; }
    // Puts an object on the starting grid by writing both sides of the link: the object's own
    // coordinates and the grid's index. It overwrites that index without chaining, so the grid
    // must have no pile yet. An index of 0 on a grid means no object.
    static int drop_object(bool artifact) {
        int index = claim_object_slot();
        object& o = object_list[index];
        o.kind = 1;
        o.number = 1;
        o.artifact = artifact ? 1 : 0;
        o.y = start_row;
        o.x = start_column;
        cave_object_index[layer_index(start_row, start_column)] = static_cast<int16_t>(index);
        return index;
    }
};

// When both flags are set the down staircase wins, except on a quest level, where down is refused
// and the up one is made instead. A plain object gives way to the staircase, but an artifact keeps
// its grid.
TEST_F(LevelEntry, AStaircaseComesUnderThePlayerOnlyWhereTheRulesAndTheGridAllowIt) {
    const struct {
        const char* what;
        int depth;
        bool up, down, quest, connected;
        uint8_t grid;
        int object;  // 0 none, 1 a plain object, 2 an artifact
        uint8_t expected;
    } cases[] = {
        {"down", 5, false, true, false, true, feat_floor, 0, feat_down_staircase},
        {"up", 5, true, false, false, true, feat_floor, 0, feat_up_staircase},
        {"both", 5, true, true, false, true, feat_floor, 0, feat_down_staircase},
        {"down on a quest level", 5, false, true, true, true, feat_floor, 0, feat_floor},
        {"both on a quest level", 5, true, true, true, true, feat_floor, 0, feat_up_staircase},
        {"the town", 0, true, true, false, true, feat_floor, 0, feat_floor},
        {"unconnected stairs", 5, true, true, false, false, feat_floor, 0, feat_floor},
        {"a permanent wall", 5, false, true, false, true, feat_permanent, 0, feat_permanent},
        {"a staircase", 5, false, true, false, true, feat_up_staircase, 0, feat_up_staircase},
        {"an artifact's pile", 5, false, true, false, true, feat_floor, 2, feat_floor},
        {"an object's pile", 5, false, true, false, true, feat_floor, 1, feat_down_staircase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level and object list are rebuilt first, so that the grid's feature and object below
        // are the only things a case adds and nothing is left from the case before.
        build_fixture_level();
        reset_object_list();
        set_grid_feature(start_row, start_column, c.grid);
        if (c.object) drop_object(c.object == 2);
        player->current_depth = static_cast<int16_t>(c.depth);
        player->make_up_stair = c.up;
        player->make_down_stair = c.down;
        // The quest counts only when its level equals the player's depth, which is 5 in both quest
        // cases.
        quest_list[1].level = c.quest ? 5 : 0;
        options->option_values[opt_dungeon_stair] = c.connected;
        play("", run_level);
        EXPECT_EQ(start_feature(), c.expected);
        // Both requests are used up even when no staircase could be made, so they cannot take
        // effect on a later level.
        EXPECT_EQ(player->make_up_stair | player->make_down_stair, 0);
        bool changed = c.expected != c.grid;
        EXPECT_EQ((cave_flags[pack_grid(start_row, start_column)] & grid_remembered) != 0, changed);
        // The pile is gone exactly where a staircase was placed; in the artifact case the index
        // must still be there.
        EXPECT_EQ(cave_object_index[layer_index(start_row, start_column)] != 0, c.object && !changed);
    }
    quest_list[1].level = 0;
}

TEST_F(LevelEntry, EnteringClearsTheCommandStateAndPutsUpTheEightButtonsUntilTheLevelEnds) {
    player->timer_paralysis = player->timer_blindness = 0;  // their states would crowd the buttons
    // With this much stored the player is due an action in the very first turn, so the run comes
    // to the command prompt with the level's buttons still up.
    player->energy_store = 100;
    leave_after_entry.clear();
    player->queued_command = 'x';
    player->command_repeats_left = 5;
    player->command_argument = 7;
    player->rest_counter = 30;
    // Entry raises the recorded highest level to the current one, which is checked below as 3.
    player->character_level = 3;
    player->current_depth = 0;
    // The staircase underfoot adds the ninth button, ">", to the eight that level entry puts up.
    set_grid_feature(start_row, start_column, feat_down_staircase);
    std::string dump = play("", run_level);
    ASSERT_TRUE(waited_at_end) << "the queued command was dropped and a new one asked for";
    EXPECT_EQ(player->command_repeats_left, 0);
    EXPECT_EQ(player->rest_counter, 0);
    EXPECT_EQ(player->highest_level, 3);
    const char* labels[] = {"ESC", "Ent", "Spc", "Rpt", "Std", "Inv", "Rest", "Mgc", ">"};
    ASSERT_EQ(key_buttons.count, 9);
    for (int i = 0; i < 9; i++) EXPECT_STREQ(key_buttons.buttons[i].label, labels[i]);
    // The line shows the buttons in reverse of their order in the array: the last one added stands
    // leftmost and "ESC" rightmost.
    EXPECT_EQ(dump_row(dump, 23).substr(14), "[>][Mgc][Rest][Inv][Std][Rpt][Spc][Ent][ESC]    Town");

    // When the level ends the eight go; the stair button is the player's turn's.
    player->timer_paralysis = 5;
    play("", run_level);
    ASSERT_EQ(key_buttons.count, 1);
    EXPECT_STREQ(key_buttons.buttons[0].label, ">");
}

// The empty log shows that the return comes before the first monster pass. The count is 8, without
// a stair button, because no player's turn ran; and the eight stay up, unlike after a level that
// has been played.
TEST_F(LevelEntry, ADeadCharacterReturnsAtOnceWithTheButtonsUp) {
    player->character_dead = 1;
    player->timer_paralysis = 0;  // its status would crowd the buttons off the line
    play("", run_level);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(turn_log, strings{});
    EXPECT_EQ(key_buttons.count, 8);
}

class Levels : public GameTest {};

TEST_F(Levels, CheatingDeathReturnsToAFreshTownWhole) {
    options->option_values[opt_cheat_live] = 1;
    player_record* p = player;
    // Sets every value that cheating death is expected to put right, each away from its restored
    // value, so a field that was missed would show. It is called before each run because the first
    // run may already have changed some of them.
    auto die = [p] {
        p->character_dead = 1;
        p->current_depth = 7;
        p->hit_points_now = -3;
        p->mana_now = 1;
        p->age_years = 30;
        p->social_rank = 20;
        p->timer_blindness = 40;
        p->cut_severity = 300;
        p->nourishment = 900;
        p->recall_countdown = 12;
        p->ability_bytes[ability_black_breath] = 1;
    };
    die();
    // Declining to die brings up a message that waits at its -more- prompt, and with no keys left
    // the run ends there. The second run turns on auto_more to get past it and reach the new
    // level.
    std::string dump = play("n", play_levels);
    EXPECT_EQ(dump_row(dump, 0), "You invoke wizard mode and cheat death. -more-");

    die();
    options->option_values[opt_auto_more] = 1;
    play("n", play_levels);
    ASSERT_TRUE(waited_at_end) << "back at the command prompt of the new level";
    EXPECT_TRUE(town_is_built());
    EXPECT_FALSE(p->character_dead);
    EXPECT_EQ(p->current_depth, 0);
    EXPECT_EQ(p->hit_points_now, p->hit_points_max);
    EXPECT_EQ(p->mana_now, p->mana_max);
    EXPECT_EQ(p->nourishment, 14999);
    EXPECT_EQ(p->timer_blindness, 0);
    EXPECT_EQ(p->cut_severity, 0);
    EXPECT_EQ(p->recall_countdown, 0);
    EXPECT_EQ(p->ability_bytes[ability_black_breath], 0);
    EXPECT_EQ(p->age_years, 1) << "the social rank resets the age, then it grows by one";
    EXPECT_EQ(p->social_rank, 0);
    EXPECT_EQ(p->score_penalty_flags & 0x1, 1);
    EXPECT_STREQ(p->cause_of_death, "Cheating death");
    // The countdown of 12 was a recall under way, and cancelling it has to be announced as well as
    // set to 0.
    strings messages = take_messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "A tension leaves the air around you..."), messages.end());
}

// The question comes up when either wizard mode or cheat_live is on, but never for a suicide, even
// with both on. Each case runs once with no answer, to see whether the game waits, and once with a
// yes, which must end the levels with the character still dead.
TEST_F(Levels, DeathEndsTheLevelsUnlessCheatedAndSavingLeavesThemWithTheLevelKept) {
    const struct {
        const char* what;
        bool wizard, cheat_live, by_suicide;
        bool asked;
    } cases[] = {
        {"no cheating", false, false, false, false},
        {"wizard mode", true, false, false, true},
        {"cheat_live", false, true, false, true},
        {"suicide", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->debug_mode_on = c.wizard;
        options->option_values[opt_cheat_live] = c.cheat_live;
        for (const char* keys : {"", "y"}) {
            build_fixture_level();
            player->character_dead = 1;
            // A dead character whose game is no longer active is what marks a suicide here.
            player->game_active = !c.by_suicide;
            std::string dump = play(keys, play_levels);
            // Asked, the question waits for its answer; a yes ends the game.
            bool waits = c.asked && !*keys;
            EXPECT_EQ(waited_at_end, waits) << keys;
            if (waits) {
                EXPECT_EQ(dump_row(dump, 0), "Die?  [y/n]");
            }
            EXPECT_TRUE(player->character_dead);
            EXPECT_FALSE(town_is_built()) << "no new level";
        }
    }

    // Saved and left: the loop ends with the level and its objects in place.
    player->character_dead = 0;
    player->game_active = 1;
    // A marker object: building another level would clear the object list, so finding its kind
    // unchanged afterwards shows that the level was kept.
    int kept = claim_object_slot();
    object_list[kept].kind = 1;
    play("^X", play_levels);
    EXPECT_FALSE(waited_at_end);
    EXPECT_FALSE(town_is_built()) << "no new level";
    EXPECT_EQ(player->game_active, 0);
    EXPECT_EQ(object_list[kept].kind, 1);
}

// Winning alone must not end the loop. The first level leaves at "tick 1" and a second is built,
// where the same entry comes again because the unfinished turn was not counted. The hook then
// kills the character, which is what stops play_levels; otherwise it would go on from level to
// level.
TEST_F(Levels, AWonGameGoesOnToTheNextLevel) {
    player->game_won = 1;
    player->timer_paralysis = 1000;
    leave_after_entry = "tick 1";
    int levels = 0;
    on_turn_entry = [&levels](const std::string& entry) {
        if (entry == "tick 1" && ++levels == 2) player->character_dead = 1;
    };
    play("", play_levels);
    EXPECT_EQ(levels, 2);
    EXPECT_TRUE(town_is_built()) << "the next level";
}

}  // namespace
