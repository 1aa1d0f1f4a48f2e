// Resting through the real level loop with the real regeneration, the rest question's answers,
// and the regeneration rules of the world tick.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/specialties.h"
#include "game/walking.h"
#include "game/world_tick.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;

// A closed strip of three floor grids with the character in the middle and no monster in sight, so
// the rests below end by their own rules and not because something turned up.
const std::vector<std::string> room = {"#####", "#.@.#", "#####"};

class Resting : public MovingTest {
protected:
    // The level is built after the base fixture is ready, and the real world tick is switched on
    // last. Without it the points would not come back, and the rests that wait for full points
    // would have nothing to end them.
    void SetUp() override {
        MovingTest::SetUp();
        build_level(room);
        use_real_world_tick();
    }
    static std::string hit_points_row(const std::string& dump) { return dump_row(dump, 16); }
};

// The bare return takes the answer offered by the prompt, "&", which rests until the points are
// full and the ailments are gone. Hit points start 30 short and mana 4 short, so the test also
// shows that the rest waits for the slower of the two. At (394 x 10 + 1048) / 65536 a turn the
// mana needs 53 ticks, well inside the 91 of the hit points.
TEST_F(Resting, AWoundedCharacterRestsAsNeededUntilHitPointsAndManaAreFull) {
    player->hit_points_now = 20;
    player->mana_now = 6;
    std::string dump = play_level("R\\r");
    // The keys ran out at a command prompt, so the rest ended by itself.
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(player->hit_points_now, 50);
    EXPECT_EQ(player->mana_now, 10);
    EXPECT_EQ(player->rest_counter, 0);
    EXPECT_EQ(hit_points_row(dump), "HP     50:50");
    // Resting doubles the base of 197: (394 x 50 + 1966) / 65536 of a hit point a turn, so 30
    // hit points take 91 ticks (the 4 mana come back sooner): the command's turn, then 91.
    EXPECT_EQ(turns_taken(), 92);
}

TEST_F(Resting, TheStarRestStopsAtFullWhileBlindButAsNeededWaitsForTheBlindness) {
    player->hit_points_now = 40;
    player->timer_blindness = 1000;  // nothing wears it off yet
    play_level("R*\\r");
    EXPECT_EQ(player->hit_points_now, 50);
    EXPECT_EQ(player->rest_counter, 0);
    // The length of the star rest is kept as the yardstick for the second rest, which starts from
    // the same 40 hit points and must last clearly longer.
    int full_after = turns_taken();

    // "&" goes on past full until a key typed during the rest cancels it.
    player->hit_points_now = 40;
    // Assigning the hook replaces whatever function it held, so this one has to run the world
    // tick's work itself before it adds the key. The rfind at position 0 is a test for the prefix
    // "tick ".
    on_turn_entry = [](const std::string& entry) {
        if (entry.rfind("tick ", 0) == 0) run_world_tick_work();
        // Game turn 900 is about 90 player turns in, far beyond the 31 ticks that 10 hit points
        // need, so the key arrives when only the blindness keeps the rest going.
        if (entry == "tick 900") term_queue_key('x');
    };
    play_level("R\\r");
    EXPECT_EQ(player->hit_points_now, 50);
    EXPECT_EQ(player->rest_counter, 0);
    EXPECT_GT(turns_taken(), full_after + 10);
    EXPECT_EQ(play_messages(), strings{"Cancelled."});
    EXPECT_TRUE(waited_at_end) << "the key typed is dropped and a command asked for";
}

TEST_F(Resting, ACountedRestTakesTheCommandsTurnAndOneTurnForEachOfTheCount) {
    std::string dump = play_level("R5\\r");
    EXPECT_EQ(turns_taken(), 6);
    EXPECT_EQ(player->rest_counter, 0);
    // While it runs the status line counts it down.
    leave_after_entry = "tick 25";
    // The same rest is left part way, with two of its five turns gone, so that the dump catches
    // the counter at 3.
    dump = play_level("R5\\r");
    EXPECT_NE(dump_row(dump, 23).find("Rest     3"), std::string::npos) << dump_row(dump, 23);
}

TEST_F(Resting, TheRestAnswers) {
    // In the expected rest, -2 stands for "as needed" and -1 for the star; a positive number is a
    // count of turns, capped at 9999. Zero, negative or unreadable answers and an escape give no
    // rest. The last two rows give the count as the command's argument and no keys, so they pass
    // only if no question is asked.
    const struct {
        const char* keys;
        int16_t argument;
        int16_t rest;
    } cases[] = {
        {"\\r", 0, -2},     {"&\\r", 0, -2},      {"*\\r", 0, -1},   {"42\\r", 0, 42},
        {"12345\\r", 0, 9999}, {"0\\r", 0, 0},   {"-5\\r", 0, 0},   {"abc\\r", 0, 0},
        {"\\e", 0, 0},      {"", 7, 7},           {"", 20000, 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.argument));
        // The command changes these fields, so they are set afresh for each row. Searching starts
        // switched on to show that a refused rest leaves it on.
        player->rest_counter = 0;
        player->energy_spent = 0;
        player->command_argument = c.argument;
        player->search_mode_on = 1;
        play(c.keys, cmd_rest);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(player->rest_counter, c.rest);
        EXPECT_EQ(player->energy_spent, c.rest ? 100 : 0);
        EXPECT_EQ(player->search_mode_on, c.rest ? 0 : 1) << "a rest ends searching mode";
    }
    std::string dump = play("", cmd_rest);
    EXPECT_EQ(dump_row(dump, 0), "Rest (0-9999, '*' for HP/SP, '&' as needed: &");
}

// The regeneration of one tick, from 10 of 1000 hit points and 10 of 1000 mana.
class Regeneration : public MovingTest {
protected:
    void SetUp() override {
        MovingTest::SetUp();
        reset_points();
    }
    // Turn 10 is a multiple of ten, as regeneration in the world tick requires. The maximum of
    // 1000 leaves room for the largest gain in the table, about nine points.
    static void reset_points() {
        game_turn = 10;
        player->hit_points_max = player->mana_max = 1000;
        player->hit_points_now = player->mana_now = 10;
        player->hit_points_remainder = player->mana_remainder = 0;
    }
    // The points and fraction gained in one tick, as 65536ths.
    static long gained(int16_t now, uint16_t remainder) { return (now - 10) * 65536L + remainder; }
};

TEST_F(Regeneration, ATickGivesTheFoodBandsAmountOfTheMaximumPlusALittle) {
    EXPECT_EQ(regeneration_base(20000), 197);
    EXPECT_EQ(regeneration_base(1000), 197);
    EXPECT_EQ(regeneration_base(999), 98);
    EXPECT_EQ(regeneration_base(500), 98);
    EXPECT_EQ(regeneration_base(499), 33);
    EXPECT_EQ(regeneration_base(100), 33);
    EXPECT_EQ(regeneration_base(99), 0);
    EXPECT_EQ(regeneration_base(0), 0);

    // Resting and searching double both amounts. The ability doubles hit points but triples mana
    // (3 x 197 = 591), while each specialty doubles just its own kind. Poison takes away the hit
    // point amount, leaving the fixed 1966, and does not touch mana.
    const struct {
        const char* what;
        int16_t food;
        bool resting, searching, regen_ability, poisoned;
        int specialty;
        long hit_points, mana;  // amount x 1000 + 1966 (hit points) or + 1048 (mana)
    } cases[] = {
        {"well fed", 5000, false, false, false, false, 0, 197 * 1000 + 1966, 197 * 1000 + 1048},
        {"fed", 700, false, false, false, false, 0, 98 * 1000 + 1966, 98 * 1000 + 1048},
        {"resting", 5000, true, false, false, false, 0, 394 * 1000 + 1966, 394 * 1000 + 1048},
        {"searching", 700, false, true, false, false, 0, 196 * 1000 + 1966, 196 * 1000 + 1048},
        {"regenerating", 5000, false, false, true, false, 0, 394 * 1000 + 1966, 591 * 1000 + 1048},
        {"with the specialty", 5000, false, false, false, false, specialty_regeneration, 394 * 1000 + 1966,
         197 * 1000 + 1048},
        {"meditating", 5000, false, false, false, false, specialty_meditation, 197 * 1000 + 1966, 394 * 1000 + 1048},
        {"poisoned", 5000, true, false, false, true, 0, 1966, 394 * 1000 + 1048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_points();
        player->nourishment = c.food;
        player->rest_counter = c.resting ? 5 : 0;
        player->search_mode_on = c.searching;
        player->ability_bytes[ability_regen] = c.regen_ability;
        player->timer_poison = c.poisoned ? 10 : 0;
        player->learned_specialties[0] = static_cast<uint8_t>(c.specialty ? c.specialty : 255);
        player->specialties_in_use = c.specialty ? 1 : 0;
        // Cleared after the setup, so that bits found below were set by the regeneration itself.
        player->redraw_flags = player->subwindow_flags = 0;
        regenerate_by_nourishment();
        EXPECT_EQ(gained(player->hit_points_now, player->hit_points_remainder), c.hit_points);
        EXPECT_EQ(gained(player->mana_now, player->mana_remainder), c.mana);
        // Only a change of the whole points is drawn.
        EXPECT_EQ((player->redraw_flags & redraw_hit_points) != 0, c.hit_points >= 65536);
        // Even the smallest mana gain in the table, 98 x 1000 + 1048 = 99048, is more than one
        // whole point, so mana is redrawn in each row.
        EXPECT_TRUE(player->redraw_flags & redraw_mana);
        EXPECT_TRUE(player->subwindow_flags & window_character);
    }
}

TEST_F(Regeneration, OnlyEveryTenthTurnAndNeverPastTheMaximum) {
    game_turn = 15;
    run_world_tick_work();
    EXPECT_EQ(player->hit_points_now, 10);
    EXPECT_EQ(player->hit_points_remainder, 0);

    game_turn = 20;
    // With 65000 already in the fraction, the smallest gain carries the hit points to the maximum,
    // where the leftover must be dropped.
    player->hit_points_now = 999;
    player->hit_points_remainder = 65000;
    player->mana_now = 1000;
    player->mana_remainder = 7;
    player->redraw_flags = 0;
    run_world_tick_work();
    EXPECT_EQ(player->hit_points_now, 1000);
    EXPECT_EQ(player->hit_points_remainder, 0) << "the fraction goes at the maximum";
    EXPECT_EQ(player->mana_remainder, 7) << "full mana is left alone";
    EXPECT_FALSE(player->redraw_flags & redraw_mana);
}

TEST_F(Regeneration, WithNothingToGiveAHitPointStillComesBackAfterThirtyFourTicks) {
    player->hit_points_max = 50;
    player->hit_points_now = 10;
    player->timer_paralysis = 1000;  // no amount while paralysed
    player->mana_now = player->mana_max;
    // After 33 ticks the fraction is 33 x 1966 = 64878, just under a whole point; the next makes
    // 66844, which gives one point and leaves 1308.
    for (int tick = 1; tick <= 33; tick++) {
        game_turn = tick * 10;
        run_world_tick_work();
    }
    EXPECT_EQ(player->hit_points_now, 10);
    EXPECT_EQ(player->hit_points_remainder, 33 * 1966);
    game_turn = 340;
    run_world_tick_work();
    EXPECT_EQ(player->hit_points_now, 11);
    EXPECT_EQ(player->hit_points_remainder, 34 * 1966 - 65536);
}

TEST_F(Regeneration, AHungryCharacterMayFaintOneTickInTen) {
    player->nourishment = 400;
    int faints = 0;
    // Paralysis is cleared before each tick because a paralysed character cannot faint, and the
    // messages are emptied so that front() belongs to this tick. At one chance in ten, 200 ticks
    // give about 20 faints; the bounds of 5 and 40 are wide because the rolls are not fed.
    for (int tick = 1; tick <= 200; tick++) {
        game_turn = tick * 10;
        player->timer_paralysis = 0;
        take_messages();
        regenerate_by_nourishment();
        if (player->timer_paralysis) {
            faints++;
            EXPECT_GE(player->timer_paralysis, 1);
            EXPECT_LE(player->timer_paralysis, 5);
            EXPECT_EQ(take_messages().front(), "You faint from the lack of food.");
        }
    }
    EXPECT_GT(faints, 5);
    EXPECT_LT(faints, 40);
    // A paralysed character does not faint again.
    player->timer_paralysis = 3;
    // Sixty ticks at one in ten would pass without a faint less than once in 500 tries, so an
    // unchanged 3 is good evidence. The timer does not run down here because only the regeneration
    // is called.
    for (int tick = 201; tick <= 260; tick++) {
        game_turn = tick * 10;
        regenerate_by_nourishment();
    }
    EXPECT_EQ(player->timer_paralysis, 3);
}

}  // namespace
