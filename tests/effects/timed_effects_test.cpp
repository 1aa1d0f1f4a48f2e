/*
 * Sets the player's timed counters, stun, cuts, food and recall to chosen values and checks the
 * stored value, the messages, the display and update work, and the disturbances that follow. A
 * setter returns true when the player notices the change and false when the value is stored
 * silently. After a step the tests drain what it produced with the take_ functions, so the next
 * step is judged alone. One table runs the plain counters through a common script, another walks
 * the graded ones across their limits, and the remaining tests cover effects with rules of their
 * own.
 */
#include "effects/timed_effects.h"

#include <gtest/gtest.h>

#include "effects/self_effects.h"
#include "effects_fixture.h"
#include "foundation/random.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/grid_appearance.h"

namespace {

using strings = std::vector<std::string>;

// What a counter without grades is expected to do. The same work is expected at the start and at
// the end of the effect, so it is listed once.
struct plain_setter {
    bool (*set)(int);
    // A pointer to member, because the table is built before any test has a player; it is applied
    // to the live player inside the loop.
    int16_t player_record::*counter;
    const char* start;
    const char* end;
    // In the order update flags, redraw flags, window flags.
    requested_work work;
};

constexpr uint32_t tags = redraw_effect_tags;
// One row for each plain timed effect. The messages are compared letter for letter, so their
// wording and spelling here must stay the same as in the setters.
const plain_setter plain_setters[] = {
    {set_timed_blind,
     &player_record::timer_blindness,
     "You are blind!",
     "You can see again.",
     {update_clear_view | update_recompute_view | update_monster_views, redraw_map | redraw_blind,
      window_overhead_map}},
    {set_timed_confused,
     &player_record::timer_confusion,
     "You are confused!",
     "You feel less confused now.",
     {0, redraw_confused, 0}},
    {set_timed_poisoned,
     &player_record::timer_poison,
     "You are poisoned!",
     "You are no longer poisoned.",
     {0, redraw_poisoned, 0}},
    {set_timed_afraid,
     &player_record::timer_fear,
     "You are terrified!",
     "You feel bolder now.",
     {0, redraw_afraid, 0}},
    {set_timed_paralyzed,
     &player_record::timer_paralysis,
     "You are paralyzed!",
     "You can move again.",
     {0, redraw_state, 0}},
    {set_timed_hallucinating,
     &player_record::timer_hallucination,
     "You feel drugged!",
     "You can see clearly again.",
     {0, redraw_map | tags, window_overhead_map}},
    {set_timed_fast,
     &player_record::timer_haste,
     "You feel yourself moving faster!",
     "You feel yourself slow down.",
     {update_bonuses, tags, 0}},
    {set_timed_slow,
     &player_record::timer_slowness,
     "You feel yourself moving slower!",
     "You feel yourself speed up.",
     {update_bonuses, tags, 0}},
    {set_timed_shield,
     &player_record::timer_mystic_shield,
     "A mystic shield forms around your body!",
     "Your mystic shield crumbles away.",
     {update_bonuses, tags, 0}},
    {set_timed_blessed,
     &player_record::timer_blessing,
     "You feel righteous!",
     "The prayer has expired.",
     {update_bonuses, tags, 0}},
    {set_timed_hero,
     &player_record::timer_heroism,
     "You feel like a hero!",
     "The heroism wears off.",
     {update_bonuses, tags, 0}},
    {set_timed_berserk,
     &player_record::timer_berserk,
     "You feel like a killing machine!",
     "You feel less Berserk.",
     {update_bonuses, tags, 0}},
    {set_timed_protect_evil,
     &player_record::timer_evil_protection,
     "You feel safe from evil!",
     "You no longer feel safe from evil.",
     {0, tags, 0}},
    {set_timed_magic_defence,
     &player_record::timer_magic_defence,
     "You feel your magical vulnerablity diminish.",
     "Your magical defences fall to their normal values.",
     {update_bonuses, tags, 0}},
    {set_timed_see_invisible,
     &player_record::timer_see_invisible,
     "Your eyes feel very sensitive!",
     "Your eyes feel less sensitive.",
     {update_bonuses | update_monster_views, tags, 0}},
    {set_timed_telepathy,
     &player_record::timer_telepathy,
     "You feel your conciousness expand!",
     "You feel your conciousness contract.",
     {update_bonuses | update_monster_views, tags, 0}},
    {set_timed_hidden,
     &player_record::timer_concealment,
     "You are mantled in shadow from ordinary eyes!",
     "You are exposed to common sight once more.",
     {0, tags, 0}},
    {set_timed_infravision,
     &player_record::timer_infravision,
     "Your eyes begin to tingle!",
     "Your eyes stop tingling.",
     {update_bonuses | update_monster_views, tags, 0}},
    {set_timed_resist_acid,
     &player_record::timer_resist_acid,
     "You feel resistant to acid!",
     "You feel less resistant to acid.",
     {update_bonuses, tags, 0}},
    {set_timed_resist_elec,
     &player_record::timer_resist_lightning,
     "You feel resistant to electricity!",
     "You feel less resistant to electricity.",
     {update_bonuses, tags, 0}},
    {set_timed_resist_fire,
     &player_record::timer_resist_fire,
     "You feel resistant to fire!",
     "You feel less resistant to fire.",
     {update_bonuses, tags, 0}},
    {set_timed_resist_cold,
     &player_record::timer_resist_cold,
     "You feel resistant to cold!",
     "You feel less resistant to cold.",
     {update_bonuses, tags, 0}},
    {set_timed_resist_poison,
     &player_record::timer_resist_poison,
     "You feel resistant to poison!",
     "You feel less resistant to poison.",
     {update_bonuses, tags, 0}},
};
// A timed effect added without a row here stops the build. Only the number of rows is compared,
// not their order.
static_assert(std::size(plain_setters) == timed_effect_count);

class TimedEffects : public EffectsTest {};

// Takes each counter through four states in turn: starting, running on, ending and staying off.
// The order matters, since each step begins from the value the one before it stored.
TEST_F(TimedEffects, EverySetterSpeaksAtStartAndEndRequestsItsWorkAndClampsItsValue) {
    for (const plain_setter& s : plain_setters) {
        // Names the setter in a failure by its opening message, as the rows carry no other name.
        SCOPED_TRACE(s.start);
        // A reference into the player, so each check below reads what the setter has just stored.
        int16_t& counter = player->*s.counter;
        // Starting, over the top: stored as 10000, one message, the work, one disturbance.
        EXPECT_TRUE(s.set(20000));
        EXPECT_EQ(counter, 10000);
        EXPECT_EQ(take_messages(), strings{s.start});
        EXPECT_EQ(take_work(), s.work);
        EXPECT_EQ(take_disturbances(), 1);
        // Running on: a silent store that runs no work.
        EXPECT_FALSE(s.set(7000));
        EXPECT_EQ(counter, 7000);
        EXPECT_EQ(take_messages(), strings{});
        EXPECT_EQ(take_work(), requested_work{});
        EXPECT_EQ(take_disturbances(), 0);
        // Ending.
        EXPECT_TRUE(s.set(0));
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(take_messages(), strings{s.end});
        EXPECT_EQ(take_work(), s.work);
        EXPECT_EQ(take_disturbances(), 1);
        // Staying off, below the bottom.
        EXPECT_FALSE(s.set(-5));
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(take_messages(), strings{});
        EXPECT_EQ(take_work(), requested_work{});
    }
    // The numbered form refuses what is not a plain counter.
    EXPECT_FALSE(set_timed_effect(timed_effect_count, 100));
    EXPECT_FALSE(set_timed_effect(-1, 100));
    // The count itself is the first number past the table, so it yields no counter, while a valid
    // number yields the address of the field in the player.
    EXPECT_EQ(timed_effect_counter(timed_effect_count), nullptr);
    EXPECT_EQ(timed_effect_counter(timed_blind), &player->timer_blindness);
}

TEST_F(TimedEffects, BlindnessSpeaksOnceAndConfusionBelowZeroIsSilent) {
    EXPECT_TRUE(set_timed_blind(20000));
    // The value drops from the stored 10000 to 5000 without ending the effect, so the message
    // taken below is still the single one from the start.
    EXPECT_FALSE(set_timed_blind(5000));
    EXPECT_EQ(player->timer_blindness, 5000);
    EXPECT_EQ(take_messages(), strings{"You are blind!"});

    // The counter is already 0 and -5 is raised to 0, so nothing changes and there is nothing to
    // tell.
    EXPECT_FALSE(set_timed_confused(-5));
    EXPECT_EQ(player->timer_confusion, 0);
    EXPECT_EQ(take_messages(), strings{});
}

TEST_F(TimedEffects, ASilentChangeLeavesOtherPendingWorkWaiting) {
    // Written straight into the field, so heroism is running without a start message or any work.
    player->timer_heroism = 50;
    // Stands for work that some other part of the game has asked for and that is still waiting.
    player->redraw_flags = redraw_gold;
    EXPECT_FALSE(set_timed_hero(40));
    // The flag stays set and take_work reports nothing: it tells of work that has been carried
    // out, not of work still pending.
    EXPECT_EQ(player->redraw_flags, redraw_gold);
    EXPECT_EQ(take_work(), requested_work{});
    // A noticed change runs everything that waits, its own work with it.
    EXPECT_TRUE(set_timed_hero(0));
    EXPECT_EQ(player->redraw_flags, 0u);
    EXPECT_EQ(take_work(), (requested_work{update_bonuses, redraw_gold | redraw_effect_tags, 0}));
}

// Six noticed changes, one from each setter call, must give six messages and no disturbance. Stun
// is also brought back to 0, because recovery disturbs at a place of its own and has to respect
// the option there too.
TEST_F(TimedEffects, WithoutDisturbStateMessagesShowButNothingIsDisturbed) {
    options->option_values[opt_disturb_state] = 0;
    EXPECT_TRUE(set_timed_afraid(10));
    EXPECT_TRUE(set_stun_level(10));
    EXPECT_TRUE(set_stun_level(0));
    EXPECT_TRUE(set_cut_level(10));
    EXPECT_TRUE(set_food_level(12000));
    EXPECT_TRUE(toggle_recall(15));
    EXPECT_EQ(take_messages().size(), 6u);
    EXPECT_EQ(take_disturbances(), 0);
}

TEST_F(TimedEffects, PoisonTellsOfARiseOrOfAFallToHalfOrLess) {
    // Each step starts from the value of the one before. From 40 to 30 is silent because half
    // would be 20; from 30 to 15 is exactly half and is told; 15 to 16 is a rise, however small;
    // 16 to 9 is silent because half is 8.
    const struct {
        int value;
        bool noticed;
        strings shown;
    } steps[] = {
        {40, true, {"You are poisoned!"}},          {30, false, {}},
        {15, true, {"You are less poisoned."}},                      // at most half of 30
        {16, true, {"You are more poisoned."}},     {9, false, {}},  // above half of 16
        {0, true, {"You are no longer poisoned."}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(set_timed_poisoned(step.value), step.noticed) << step.value;
        EXPECT_EQ(player->timer_poison, step.value);
        EXPECT_EQ(take_messages(), step.shown) << step.value;
    }
    // The edge cases as given: from 40, 20 is half and 50 a rise.
    player->timer_poison = 40;
    EXPECT_TRUE(set_timed_poisoned(20));
    player->timer_poison = 40;
    EXPECT_TRUE(set_timed_poisoned(50));
    EXPECT_EQ(take_messages(), (strings{"You are less poisoned.", "You are more poisoned."}));
}

TEST_F(TimedEffects, HallucinationRestartsTheMapCountdownAndEndsOnAPlainDraw) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        random_quick_mode = 0;
        seed_random(seed);
        // Zero lies outside the range a start may draw, 1 to 511, so the checks below fail if the
        // countdown was left alone.
        hallucination_countdown = 0;
        ASSERT_TRUE(set_timed_hallucinating(30));
        EXPECT_GE(hallucination_countdown, 1);
        EXPECT_LE(hallucination_countdown, 511);
        int started = hallucination_countdown;
        EXPECT_FALSE(set_timed_hallucinating(20));  // running on keeps the countdown
        EXPECT_EQ(hallucination_countdown, started);
        ASSERT_TRUE(set_timed_hallucinating(0));
        // Ending does not draw a new length; it leaves the countdown at 1, whatever was left of
        // it.
        EXPECT_EQ(hallucination_countdown, 1);
    }
}

TEST_F(TimedEffects, AVampireCannotHoldFireResistance) {
    player->shape_index = shape_vampire;
    // Gives the vampire a running resistance, a state the setter itself would not allow.
    player->timer_resist_fire = 300;
    // In this shape the 500 is treated as 0, so the running resistance ends with its usual message
    // and counts as noticed.
    EXPECT_TRUE(set_timed_resist_fire(500));
    EXPECT_EQ(player->timer_resist_fire, 0);
    EXPECT_EQ(take_messages(), strings{"You feel less resistant to fire."});
    // The same request with the counter at 0 changes nothing, so it is silent and returns false.
    EXPECT_FALSE(set_timed_resist_fire(500));
    EXPECT_EQ(player->timer_resist_fire, 0);
    EXPECT_EQ(take_messages(), strings{});
    // Other shapes, and other resistances in this one, take hold.
    EXPECT_TRUE(set_timed_resist_cold(500));
    player->shape_index = shape_bat;
    EXPECT_TRUE(set_timed_resist_fire(500));
    EXPECT_EQ(player->timer_resist_fire, 500);
}

// One change of a graded counter. to is the value asked for and stored what remains after
// clamping, for example 20000 asked and 10000 stored for stun. disturbed is the number of
// disturbances expected.
struct graded_step {
    bool (*set)(int);
    int from, to;
    bool noticed;
    strings shown;
    int disturbed;
    int stored;
};

TEST_F(TimedEffects, StunCutsAndFoodSpeakWhenTheirGradeChanges) {
    // Rows sit on both sides of the limits: a cut of 10 is a graze and 11 a light cut. Stun or a
    // cut easing to a lower grade is noticed but says nothing until it reaches 0, whereas food
    // speaks in both directions. A jump over several grades, such as food from 1500 to 12000,
    // names only the grade reached. Food returning to normal, 2000 to 9999, is noticed without
    // disturbing the player. Food is clamped at 20000 and not at 10000.
    const graded_step steps[] = {
        {set_stun_level, 0, 30, true, {"You have been stunned."}, 1, 30},
        {set_stun_level, 30, 50, false, {}, 0, 50},
        {set_stun_level, 30, 80, true, {"You have been heavily stunned."}, 1, 80},
        {set_stun_level, 0, 101, true, {"You have been knocked out!"}, 1, 101},
        {set_stun_level, 120, 60, true, {}, 1, 60},  // down to a lower grade: silent
        // Recovering disturbs (at once, and again as every noticed change does).
        {set_stun_level, 60, 0, true, {"You are no longer stunned."}, 1, 0},
        {set_stun_level, 50, 20000, true, {"You have been knocked out!"}, 1, 10000},
        {set_cut_level, 0, 1500, true, {"You have been given a mortal wound."}, 1, 1500},
        {set_cut_level, 0, 10, true, {"You have been given a graze."}, 1, 10},
        {set_cut_level, 10, 11, true, {"You have been given a light cut."}, 1, 11},
        {set_cut_level, 25, 26, true, {"You have been given a bad cut."}, 1, 26},
        {set_cut_level, 50, 51, true, {"You have been given a nasty cut."}, 1, 51},
        {set_cut_level, 100, 101, true, {"You have been given a severe cut."}, 1, 101},
        {set_cut_level, 200, 201, true, {"You have been given a deep gash."}, 1, 201},
        {set_cut_level, 1000, 1001, true, {"You have been given a mortal wound."}, 1, 1001},
        {set_cut_level, 30, 5, true, {}, 1, 5},
        {set_cut_level, 5, 0, true, {"You are no longer bleeding."}, 1, 0},
        {set_cut_level, 5, -3, true, {"You are no longer bleeding."}, 1, 0},
        {set_food_level, 1500, 12000, true, {"You are full!"}, 1, 12000},
        {set_food_level, 2500, 1999, true, {"You are getting hungry."}, 1, 1999},
        {set_food_level, 1999, 2000, true, {"You are no longer hungry."}, 0, 2000},  // normal
        {set_food_level, 12000, 9999, true, {"You are no longer full."}, 0, 9999},
        {set_food_level, 3000, 9000, false, {}, 0, 9000},
        {set_food_level, 499, 500, true, {"You are still weak."}, 1, 500},
        {set_food_level, 999, 1000, true, {"You are still hungry."}, 1, 1000},
        {set_food_level, 14999, 30000, true, {"You have gorged yourself!"}, 1, 20000},
        {set_food_level, 15000, 14999, true, {"You are no longer gorged."}, 1, 14999},
        {set_food_level, 1000, 999, true, {"You are getting weak from hunger!"}, 1, 999},
        {set_food_level, 500, -1, true, {"You are getting faint from hunger!"}, 1, 0},
    };
    for (const graded_step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
        // The setter tells which field the row is about. A reference is needed because the field
        // is written before the call and read after it.
        int16_t& counter = s.set == set_stun_level  ? player->stun_severity
                           : s.set == set_cut_level ? player->cut_severity
                                                    : player->nourishment;
        // Written directly, so reaching the starting grade leaves no message or work behind for
        // the checks.
        counter = static_cast<int16_t>(s.from);
        EXPECT_EQ(s.set(s.to), s.noticed);
        EXPECT_EQ(counter, s.stored);
        EXPECT_EQ(take_messages(), s.shown);
        EXPECT_EQ(take_disturbances(), s.disturbed);
        uint32_t redraw = s.set == set_stun_level  ? redraw_stun
                          : s.set == set_cut_level ? redraw_cut
                                                   : redraw_hunger;
        // A noticed change of grade asks for the bonuses and for the one display row that belongs
        // to the counter; a silent one runs no work, even though the value was stored.
        requested_work work =
            s.noticed ? requested_work{update_bonuses, redraw, 0} : requested_work{};
        EXPECT_EQ(take_work(), work);
    }
}

TEST_F(TimedEffects, RecallStartsAndCancelsAndANewValueOverACountdownIsSilent) {
    // With no countdown running, the toggle starts one of the given length.
    EXPECT_TRUE(toggle_recall(30));
    EXPECT_EQ(player->recall_countdown, 30);
    EXPECT_EQ(take_messages(), strings{"The air about you becomes charged..."});
    EXPECT_EQ(take_work(), (requested_work{0, redraw_effect_tags, 0}));
    EXPECT_EQ(take_disturbances(), 1);

    // Unlike the toggle, this sets the value outright: over a running countdown it stores 15
    // without a message, without work and without cancelling.
    EXPECT_FALSE(set_recall_timer(15));
    EXPECT_EQ(player->recall_countdown, 15);
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_EQ(take_work(), requested_work{});

    EXPECT_TRUE(toggle_recall(50));  // running: cancelled whatever the turns
    EXPECT_EQ(player->recall_countdown, 0);
    EXPECT_EQ(take_messages(), strings{"A tension leaves the air around you..."});

    // The countdown follows the limits of the plain counters, 0 to 10000. Both calls are noticed,
    // because one starts it from 0 and the other brings it back to 0.
    EXPECT_TRUE(set_recall_timer(20000));
    EXPECT_EQ(player->recall_countdown, 10000);
    EXPECT_TRUE(set_recall_timer(-4));
    EXPECT_EQ(player->recall_countdown, 0);
    EXPECT_FALSE(toggle_recall(0));  // nothing to start
}

}  // namespace
