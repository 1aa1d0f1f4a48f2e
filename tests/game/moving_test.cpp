// Steps through the real level loop on hand-made levels: walls and doors felt or refused, the
// monster struck in the way, rubble, deep water, lava, pits, traps and shop entrances, the direction
// question and the confused stagger.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/directions.h"
#include "effects/resist_table.h"
#include "foundation/random.h"
#include "game/movement.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "game/walking.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;
using grid = std::pair<int, int>;

// The player stands at row 2, column 3 of this drawing, and the expected positions in the tests
// are counted the same way.
const std::vector<std::string> small_room = {
    "#######",
    "#.....#",
    "#..@..#",
    "#.....#",
    "#######",
};

TEST_F(MovingTest, DigitsWalkThePlayerAndTheMapFollows) {
    build_level(small_room);
    // From (2, 3) the two 6s reach (2, 5), the 9 meets the wall at (1, 6), and the 8 goes up to
    // (1, 5). Four keys thus cost three turns.
    std::string dump = play_level("6698");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(shown_map(dump), (strings{
                                   "#######",
                                   "#....@#",
                                   "#.....#",
                                   "#.....#",
                                   "#######",
                               }));
    EXPECT_EQ(turns_taken(), 3) << "the 9 is refused by the wall";
    EXPECT_EQ(play_messages(), strings{"There is a wall in the way!"});
}

TEST_F(MovingTest, AWallNotYetRememberedIsFeltForATurnThenRefusedForNothing) {
    // Nothing is remembered or lit, so the player cannot know of the wall; that is what makes the
    // first bump cost a turn. Bumping marks the grid as remembered, and the same key is then
    // refused at no cost.
    build_level({"#####", "#.@.#", "#####"}, false, false);
    play_level("8");
    EXPECT_EQ(turns_taken(), 1);
    EXPECT_EQ(play_messages(), strings{"You feel a wall blocking your way."});
    EXPECT_TRUE(cave_flags[pack_grid(level_row(0), level_column(2))] & grid_remembered);
    EXPECT_FALSE(cave_flags[pack_grid(level_row(0), level_column(1))] & grid_remembered) << "only that grid";
    play_level("8");
    EXPECT_EQ(turns_taken(), 0);
    EXPECT_EQ(play_messages(), strings{"There is a wall in the way!"});
    EXPECT_EQ(player_at(), grid(1, 2));

    // A door is felt as a door.
    build_level({"#####", "#@+.#", "#####"}, false, false);
    // With easy_open on, the step would open the door instead of bumping into it. The two 6s then
    // show both outcomes in one play: a felt door for a turn and a refusal for none.
    options->option_values[opt_easy_open] = 0;
    play_level("66");
    EXPECT_EQ(play_messages(), (strings{"You feel a door blocking your way.", "There is a door in the way!"}));
    EXPECT_EQ(turns_taken(), 1);
}

// Each case puts one character on (1, 2), just east of the player, and steps into it. A null
// message means that the step must say nothing.
TEST_F(MovingTest, RefusedStepsSayWhyAndTakeNoTime) {
    const struct {
        const char* east;  // what lies east of the player
        bool easy_open;
        const char* message;
        int turns;
        bool moved;
    } cases[] = {
        {"#", false, "There is a wall in the way!", 0, false},
        {"%", false, "There is a wall in the way!", 0, false},
        {"S", false, "There is a wall in the way!", 0, false},  // a secret door looks like wall
        {"+", false, "There is a door in the way!", 0, false},
        // Under easy_open the step opens the door, for a turn.
        {"+", true, nullptr, 1, false},
        {"'", false, nullptr, 1, true},
        {">", false, nullptr, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.east) + (c.easy_open ? " easy_open" : ""));
        build_level({"#####", std::string("#@") + c.east + ".#", "#####"});
        options->option_values[opt_easy_open] = c.easy_open;
        play_level("6");
        strings messages = play_messages();
        EXPECT_EQ(messages, c.message ? strings{c.message} : strings{});
        EXPECT_EQ(turns_taken(), c.turns);
        EXPECT_EQ(player_at(), c.moved ? grid(1, 2) : grid(1, 1));
        // The one case with easy_open on has a closed door, so the door itself is checked here;
        // its player stays at (1, 1) because opening uses up the step.
        if (c.easy_open) {
            EXPECT_EQ(cave_feature[layer_index(level_row(1), level_column(2))], feat_open_door);
        }
    }
}

TEST_F(MovingTest, AStepIntoAMonsterStrikesItForATurnAndStaysPut) {
    build_level(small_room);
    const int slot = put_monster(2, 4);
    ASSERT_GT(slot, 0);
    // One blow per turn leaves exactly one message. The roll is not fixed, so both a hit and a
    // miss are accepted.
    player->blows_per_turn = 1;
    play_level("6");
    const strings messages = play_messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].rfind("You punch ", 0) == 0 || messages[0].rfind("You miss ", 0) == 0) << messages[0];
    EXPECT_EQ(turns_taken(), 1);
    EXPECT_EQ(player_at(), grid(2, 3));
}

TEST_F(MovingTest, RubbleTakesTwoStepsAndKeepsItsHeadingThroughAnInterruption) {
    const std::vector<std::string> rubble = {"######", "#@:..#", "######"};
    build_level(rubble);
    // The first attempt only sets rubble_step_heading and the walk repeats by itself, so one key
    // costs two turns and ends on the rubble.
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 2)) << "the walk repeats itself once";
    EXPECT_EQ(turns_taken(), 2);
    EXPECT_EQ(rubble_step_heading, 0) << "cleared by the move";

    // Interrupted after the first attempt: the next step that way climbs through at once.
    build_level(rubble);
    // Disturbing the player in the first tick cancels the automatic repeat. He is left beside the
    // rubble with heading 6 kept, so the next 6 needs only one turn.
    on_turn_entry = [](const std::string& entry) {
        if (entry == "tick 1") disturb_player(0);
    };
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 1));
    EXPECT_EQ(turns_taken(), 1);
    EXPECT_EQ(rubble_step_heading, 6);
    on_turn_entry = nullptr;
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 2));
    EXPECT_EQ(turns_taken(), 1);

    // A first attempt another way forgets the heading.
    build_level({"#####", "#.:.#", "#:@.#", "#####"});
    on_turn_entry = [](const std::string& entry) {
        if (entry == "tick 1") disturb_player(0);
    };
    play_level("4");
    on_turn_entry = nullptr;
    play_level("8");
    EXPECT_EQ(rubble_step_heading, 0);
    EXPECT_EQ(player_at(), grid(1, 2));
    EXPECT_EQ(turns_taken(), 2);

    // Passable rubble is the same, but a woodsman walks straight through it.
    build_level({"######", "#@;..#", "######"});
    // A specialty counts only within the first specialties_in_use entries, so the number and the
    // count are set together.
    player->learned_specialties[0] = specialty_woodsman;
    player->specialties_in_use = 1;
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 2));
    EXPECT_EQ(turns_taken(), 1);
}

TEST_F(MovingTest, DeepWaterRefusesAnOverloadedCharacter) {
    // The weakest STR row carries 6 hundreds of tenth-pounds: 50 times that is too much.
    const struct {
        int16_t weight;
        bool crosses;
    } cases[] = {{0, true}, {299, true}, {300, false}, {1200, false}};
    // The limit is 6 * 50 = 300, and 300 itself is already too much: 299 crosses and 300 does not.
    // A refusal costs a turn just as a crossing does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        build_level({"#####", "#@~.#", "#####"});
        player->carried_weight = c.weight;
        play_level("6");
        EXPECT_EQ(player_at(), c.crosses ? grid(1, 2) : grid(1, 1));
        EXPECT_EQ(play_messages(), c.crosses ? strings{} : strings{"You dare not cross carrying so much weight."});
        EXPECT_EQ(turns_taken(), 1);
    }
}

TEST_F(MovingTest, LavaAsksFirstUnlessTheFireResistanceIsEnoughForTheHitPoints) {
    // The pairs sit on both sides of the point where the question stops: 100 and 101 hit points at
    // 75%, 30 and 31 at 95%. Without resistance even 1000 hit points are asked about, and the
    // immune character is not asked even with 5.
    const struct {
        uint8_t resist_level;  // 20 none, 25 takes 75%, 29 takes 95%, 30 immune
        int16_t hit_points;
        bool asked;
        int percent;
    } cases[] = {
        {20, 1000, true, 0}, {25, 100, true, 75}, {25, 101, false, 75},
        {29, 30, true, 95},  {29, 31, false, 95}, {30, 5, false, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resist_level) + " at " + std::to_string(c.hit_points));
        build_level({"#####", "#@=.#", "#####"});
        player->resist_levels[element_fire] = c.resist_level;
        player->hit_points_max = 1000;
        player->hit_points_now = c.hit_points;
        // The same character is used for every case, so the death mark is cleared along with the
        // hit points.
        player->character_dead = 0;
        play_level(c.asked ? "6n" : "6");
        // script_next is the number of keys read. Two means that the 'n' was taken as the answer
        // to the question, one that the step went ahead without asking.
        EXPECT_EQ(screen.script_next, c.asked ? 2u : 1u);
        // Refused, the step was paid for all the same; not asked, the lava burns what the
        // resistance leaves of 125-250, and the character lives.
        EXPECT_EQ(player_at(), c.asked ? grid(1, 1) : grid(1, 2));
        if (c.asked) {
            EXPECT_EQ(turns_taken(), 1);
        } else {
            int burn = c.hit_points - player->hit_points_now;
            // The resisted part is rounded up, so the burn is rounded down. At 75% the least is
            // 125 - 94 = 31 and the most 250 - 188 = 62; at 100% both ends are 0.
            EXPECT_GE(burn, 125 - (125 * c.percent + 99) / 100);
            EXPECT_LE(burn, 250 - (250 * c.percent + 99) / 100);
            EXPECT_FALSE(player->character_dead);
        }
    }
    // A yes walks in and burns: 125-250, or 50-100 with feather fall.
    for (bool feather : {false, true}) {
        SCOPED_TRACE(feather);
        build_level({"#####", "#@=.#", "#####"});
        player->resist_levels[element_fire] = resist_level_none;
        // The loop runs without feather fall first and then with it, and writes the ability on
        // each pass so that the two ranges stay apart.
        player->ability_bytes[ability_feather] = feather;
        player->hit_points_max = player->hit_points_now = 1000;
        player->character_dead = 0;
        play_level("6y");
        EXPECT_EQ(player_at(), grid(1, 2));
        int burn = 1000 - player->hit_points_now;
        EXPECT_GE(burn, feather ? 50 : 125);
        EXPECT_LE(burn, feather ? 100 : 250);
        EXPECT_FALSE(player->character_dead);
    }
    // Running asks the running question; no stops the run where it is.
    build_level({"#######", "#@..=.#", "#######"});
    player->resist_levels[element_fire] = resist_level_none;
    player->hit_points_max = player->hit_points_now = 1000;
    // The '.' starts a run, the 6 gives its direction and the 'n' answers the question. The lava
    // is at (1, 4), so the run has reached (1, 3) when it asks, and all three keys are used.
    play_level(".6n");
    EXPECT_EQ(player_at(), grid(1, 3));
    EXPECT_EQ(screen.script_next, 3u);
    // A counter left above 0 would mean that the run was still going after the refusal.
    EXPECT_EQ(player->run_counter, 0);
}

TEST_F(MovingTest, APitHoldsThePlayerByHisStrengthAndDexterity) {
    // With the weakest rows a leap takes a roll of 1 or 2 in 16, and a climb 1 to 3.
    int leaps = 0, climbs = 0, stuck = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        build_level({"#####", "#@..#", "#####"});
        // The drawing can only put floor under '@', so the pit is set below the player after the
        // level is built.
        set_grid_feature(level_row(1), level_column(1), feat_trap_first + 1);
        // Seeding comes after the building, so that nothing done there can shift the rolls of the
        // step.
        seed_random(seed);
        play_level("6");
        strings messages = play_messages();
        ASSERT_FALSE(messages.empty());
        const std::string& said = messages.front();
        if (said == "You leap out of the pit.") leaps++;
        else if (said == "You clamber out of the pit.") climbs++;
        else EXPECT_EQ(said, "You remain stuck in the pit.");
        // Counted apart from the chain above, whose last branch only checks the text.
        stuck += said == "You remain stuck in the pit.";
        EXPECT_EQ(player_at(), said == "You remain stuck in the pit." ? grid(1, 1) : grid(1, 2));
        EXPECT_EQ(turns_taken(), 1);
    }
    EXPECT_GT(leaps, 0);
    EXPECT_GT(climbs, 0);
    // Each run with an expected message falls into one of the three counts, so with 40 seeds this
    // asks for at least 21 failures. That fits the low chances without fixing exact numbers.
    EXPECT_GT(stuck, leaps + climbs);
}

TEST_F(MovingTest, TrapsAndShopEntrancesActWhenSteppedOn) {
    build_level({"######", "#@T..#", "######"});
    play_level("6");
    strings said = play_messages();
    // One message tells of the find and at least one more of what the trap did. Its kind is not
    // fixed, so only the range of the feature is checked afterwards.
    ASSERT_GE(said.size(), 2u) << "the trap found is sprung";
    EXPECT_EQ(said.front(), "You stumble upon a trap!");
    int feature = cave_feature[layer_index(level_row(1), level_column(2))];
    EXPECT_TRUE(feature >= feat_trap_first && feature <= feat_trap_last) << feature;

    // Under easy_disarm a visible trap is disarmed instead, for a turn.
    build_level({"######", "#@^..#", "######"});
    options->option_values[opt_easy_disarm] = 1;
    // The skill is set high because only a successful disarming is accepted below.
    player->disarm_skill = 200;
    play_level("6");
    EXPECT_EQ(play_messages(), strings{"You have disarmed the dart trap."});
    EXPECT_EQ(player_at(), grid(1, 1));
    EXPECT_EQ(turns_taken(), 1);
    // With easy_disarm off again, a trap still on the grid would go off. A silent step onto it
    // therefore proves that the disarming removed it.
    options->option_values[opt_easy_disarm] = 0;
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 2));
    EXPECT_EQ(play_messages(), strings{}) << "the trap is gone";
    // Without it, the step springs the trap.
    build_level({"######", "#@^..#", "######"});
    play_level("6");
    EXPECT_EQ(player_at(), grid(1, 2));
    said = play_messages();
    ASSERT_FALSE(said.empty());
    // '^' is drawn as feat_trap_first + 2, the same trap that was named a dart trap when it was
    // disarmed above.
    EXPECT_NE(said.front().find("dart"), std::string::npos) << said.front();

    // A shop entrance queues the store command: the store opens and Escape leaves it.
    build_level({"#####", "#@1.#", "#####"});
    // The step queues the store command, so the next key goes to the store. Without the Escape the
    // script would run out inside it.
    play_level("6\x1b");
    EXPECT_EQ(player_at(), grid(1, 2));
    EXPECT_EQ(play_messages(), strings{});
    // Standing still on it does the same.
    play_level(",\x1b");
    EXPECT_EQ(play_messages(), strings{});
    EXPECT_EQ(turns_taken(), 1);
}

TEST_F(MovingTest, TheDirectionQuestionAsksAgainForAKeyThatIsNoDirectionAndEscapeCostsNothing) {
    build_level(small_room);
    // The script ends while the question is open, so the dump still shows the prompt on the top
    // row.
    std::string dump = play_level(";");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(dump, 0), "Direction (Escape to cancel)?");
    // The x and the 5 are both turned down, and the message is shown once with <2x>. The 6 then
    // answers the same question, so the whole script costs one step.
    play_level(";x56");
    EXPECT_EQ(play_messages(), strings{"Illegal repeatable direction! <2x>"}) << "5 stays where it is: no step";
    EXPECT_EQ(player_at(), grid(2, 4));
    EXPECT_EQ(turns_taken(), 1);
    // Three commands that ask for a direction are each cancelled by an Escape, which this script
    // spells as a backslash and an e.
    play_level(";\\e.\\e-\\e");
    EXPECT_EQ(turns_taken(), 0);
    EXPECT_EQ(player_at(), grid(2, 4));
    // A tap next to the player gives its direction; one farther off snaps to the nearest.
    build_level(small_room);
    const map_geometry g = current_map_geometry();
    char script[64];
    // Taps are written column first, in screen positions. The first is the drawing's (1, 2),
    // up-left of the player at (2, 3); the second, at (1, 6), is four columns to the right of
    // where that step leaves him, and moves him just one grid to (1, 3).
    std::snprintf(script, sizeof script, ";\\{%d,%d};\\{%d,%d}", grid_screen_column(g, level_column(2)),
                  grid_screen_row(g, level_row(1)), grid_screen_column(g, level_column(6)),
                  grid_screen_row(g, level_row(1)));
    play_level(script);
    EXPECT_EQ(player_at(), grid(1, 3)) << "up-left, then right-and-up snaps to right";
}

TEST_F(MovingTest, AKeptDirectionThatIsNoStepIsDroppedAndAskedFor) {
    // The values are zero, the middle key, one past the digits, a negative and a large number;
    // none of them is a step.
    for (int kept : {0, 5, 10, -3, 12345}) {
        SCOPED_TRACE(kept);
        // From command_heading.
        build_level(small_room);
        player->command_heading = static_cast<int16_t>(kept);
        // The command is called directly and without keys. Had the kept value been accepted, no
        // prompt would be on the screen.
        std::string dump = play("", cmd_walk);
        EXPECT_TRUE(waited_at_end);
        EXPECT_EQ(dump_row(dump, 0), "Direction (Escape to cancel)?");
        play("6", cmd_walk);
        EXPECT_EQ(player_at(), grid(2, 4));
        // The answer takes the place of the bad value, so later uses of command_heading find a
        // real step.
        EXPECT_EQ(player->command_heading, 6);
        // From the repeat buffer, for walking and running.
        for (void (*command)() : {cmd_walk, cmd_run}) {
            build_level(small_room);
            repeat_buffer = {};
            push_repeat_value(';');
            push_repeat_value(kept);
            // The buffer holds the command key and then its direction. Position 1 is just past the
            // key, so the command reads the kept value next.
            repeat_buffer.position = 1;
            // With no heading set, the direction can come only from the buffer or from the
            // question.
            player->command_heading = 0;
            play("4", command);
            EXPECT_EQ(player_at(), grid(2, 2)) << "the first step of a run is taken at once";
            // A length of 3 would mean that the answer was added behind the bad value instead of
            // replacing it.
            EXPECT_EQ(repeat_buffer.length, 2);
            EXPECT_EQ(repeat_buffer.values[1], 4) << "the answer replaces the dropped value";
        }
    }
    // The step routine itself ignores anything but a step.
    build_level(small_room);
    // Called directly, the routine gets these values without the question having sorted them out
    // first.
    for (int direction : {0, 5, -1, 10}) move_player_step(direction, false);
    EXPECT_EQ(player_at(), grid(2, 3));
}

TEST_F(MovingTest, AConfusedStepMayStaggerIntoAWallAndStillTakesTheTurn) {
    int staggered = 0;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        // East is the one open neighbour of (1, 1). A stagger in another direction must meet a
        // wall, so a silent play means that the step went east as asked.
        build_level({"#####", "#@..#", "#####"});
        player->timer_confusion = 100;
        seed_random(seed);
        play_level("6");
        strings messages = play_messages();
        EXPECT_EQ(turns_taken(), 1);
        if (messages.empty()) {
            EXPECT_EQ(player_at(), grid(1, 2));
        } else {
            staggered++;
            EXPECT_EQ(messages, (strings{"You are confused.", "There is a wall in the way!"}));
            EXPECT_EQ(player_at(), grid(1, 1));
        }
    }
    // Which seeds stagger is left open; one in twelve is enough to show that the wall branch was
    // reached.
    EXPECT_GT(staggered, 0);
    // Running is refused outright.
    build_level({"#####", "#@..#", "#####"});
    player->timer_confusion = 100;
    // No direction follows the '.', because the refusal comes before the question.
    play_level(".");
    EXPECT_EQ(play_messages(), strings{"You are too confused!"});
    EXPECT_EQ(turns_taken(), 0);
}

}  // namespace
