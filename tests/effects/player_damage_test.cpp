/*
 * Checks what happens when the player takes damage: plain hits and death, the five elements with
 * their resistances, acid eating worn armour, and items destroyed in the pack. The element calls
 * pass through the same hit point, warning and death handling as hurt_player, and add rolls for
 * armour, stat loss, stun and pack losses. Results are made certain by feeding random values
 * beforehand; they are used up in the order the code draws them, so a list that misses or reorders
 * a draw makes the later ones mean something else. Keys for the death question are queued
 * beforehand in the same way. Messages are read with new_messages, which hands back what was shown
 * since it was last called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "effects/player_damage.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "harm_fixture.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "support/headless.h"

namespace {

using strings = std::vector<std::string>;

class HurtPlayer : public HarmTest {};

// Starts from 1000 hit points and walks down to the edge: 1000 - 0 stays 1000, 1000 - 1000 is 0
// and alive, and 0 - 1 is -1 and dead. Death therefore tests for below zero, not for zero or less.
TEST_F(HurtPlayer, EveryHitDisturbsAndRedrawsAndOnlyBelowZeroKills) {
    player->search_mode_on = 1;
    hurt_player(0, "a test");
    EXPECT_EQ(player->search_mode_on, 0) << "no damage still disturbs (at level 1)";
    EXPECT_EQ(player->hit_points_now, 1000);
    // The redraw request is made even though the hit points did not change, so callers need not
    // ask for one after a blow of 0.
    EXPECT_TRUE(player->redraw_flags & redraw_hit_points);
    EXPECT_EQ(player->subwindow_flags & (window_character | window_character_extra),
              window_character | window_character_extra);

    hurt_player(1000, "a test");
    EXPECT_EQ(player->hit_points_now, 0);
    EXPECT_FALSE(player->character_dead) << "0 hit points is life";
    hurt_player(1, "a test");
    EXPECT_EQ(player->hit_points_now, -1);
    EXPECT_TRUE(player->character_dead);
}

// The message and the bell have different conditions. Ending below the line is enough for the
// message, with the option on or off, while the bell also needs the option and a start on or above
// the line.
TEST_F(HurtPlayer, TheBellRingsOnlyWhenTheWarningLineIsCrossedUnderItsOption) {
    // The warning is in tenths of the maximum, so 3 with a maximum of 100 puts the line at 30.
    // Falling from 35 to 30 lands on the line and is silent; 30 to 29 goes below it and both warns
    // and rings. From 25 to 20 warns again without a bell, because the line was crossed earlier.
    options->hitpoint_warning = 3;
    player->hit_points_max = 100;
    const struct {
        int before, after;
        bool alert, bell, warned;
    } cases[] = {
        {35, 25, true, true, true},  {25, 20, true, false, true}, {35, 25, false, false, true},
        {35, 30, true, false, false}, {30, 29, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        options->option_values[opt_alert_hitpoint] = c.alert;
        player->hit_points_now = static_cast<int16_t>(c.before);
        // Throws away the previous row's messages, so that a warning found after the blow belongs
        // to this row.
        new_messages();
        // The bell log keeps growing over the rows, so the check compares its size before and
        // after the blow.
        int bells = static_cast<int>(logged_bells().size());
        hurt_player(c.before - c.after, "a test");
        EXPECT_EQ(static_cast<int>(logged_bells().size()) - bells, c.bell ? 1 : 0);
        strings shown = new_messages();
        bool warned = false;
        for (const std::string& m : shown) warned |= m == "*** LOW HITPOINT WARNING! ***";
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(HurtPlayer, DeathAsksForTheDumpAndLeavesTheCauseTheFlagsAndTwoDatedNotes) {
    player->current_depth = 7;
    player->character_level = 12;
    player->game_won = 1;
    // The answer has to be waiting before the blow, because hurt_player itself asks about the dump
    // while it handles the death.
    term_queue_key('n');
    // 1000 - 1200 leaves -200, well below zero, so this one call runs the whole death sequence.
    hurt_player(1200, "a frost trap");
    strings shown = new_messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "You die.");
    EXPECT_TRUE(player->character_dead);
    EXPECT_TRUE(player->leaving_level_flag);
    // Dying takes back a won game, which was set to 1 above so that the change shows.
    EXPECT_EQ(player->game_won, 0);
    EXPECT_STREQ(player->cause_of_death, "a frost trap");
    // Both notes carry the depth and level held at the moment of death. The first names the cause
    // and the second gives the day, which is padded to two places and so has two spaces before a
    // single digit.
    ASSERT_EQ(count_notes(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(note_list[i].kind, note_kind_death);
        EXPECT_EQ(note_list[i].depth, 7);
        EXPECT_EQ(note_list[i].character_level, 12);
    }
    EXPECT_STREQ(note_list[0].text, "Killed by a frost trap.");
    EXPECT_STREQ(note_list[1].text, "Killed on Jan  1 26.");

    // A yes to the question asks for the kind of screen dump, which takes the next key.
    player->character_dead = 0;
    // The dead flag and the hit points both have to be put back for a second death: a dead player
    // takes no damage. 10 - 20 then gives -10.
    player->hit_points_now = 10;
    term_queue_key('y');
    term_queue_key('x');
    hurt_player(20, "a frost trap");
    shown = new_messages();
    term_event left{};
    // A nonzero return here means that no event is left, so both the yes and the key after it were
    // taken during the death.
    EXPECT_NE(term_next_event(&left, false, true), 0) << "the dump's key was read";
    // The second death added its own two notes after the first two; the list is not restarted.
    ASSERT_EQ(count_notes(), 4);
    // Sets a known value for the last check. Had the next blow of 50 counted, the hit points would
    // read -250, the cause would change and two more notes would appear.
    player->hit_points_now = -200;

    // Once dead nothing more happens.
    hurt_player(50, "something else");
    EXPECT_EQ(player->hit_points_now, -200);
    EXPECT_STREQ(player->cause_of_death, "a frost trap");
    EXPECT_EQ(count_notes(), 4);
}

// The gauge gains damage * 70 / maximum + 1 in whole numbers. The share is of the maximum, not of
// the points left: the first blow leaves 50, yet the next one of 20 adds 20 * 70 / 100 + 1 = 15,
// where dividing by the 50 left would give 29.
TEST_F(HurtPlayer, FuryChargesTheCombatGaugeByTheShareOfHitPointsLost) {
    player->character_level = 50;  // the gauge's cap is 100
    player->hit_points_max = player->hit_points_now = 100;
    hurt_player(50, "a test");
    EXPECT_EQ(player->combat_gauge, 0) << "only with the specialty";
    learn(specialty_fury);
    hurt_player(20, "a test");
    EXPECT_EQ(player->combat_gauge, 20 * 70 / 100 + 1);
    // No maximum counts as 1.
    player->combat_gauge = 0;
    // A maximum of 0 must not reach the division. Taken as 1, a blow of 1 gives 1 * 70 / 1 + 1 =
    // 71, which is still under the cap of 100 and so shows the sum uncut.
    player->hit_points_max = 0;
    player->hit_points_now = 30;
    hurt_player(1, "a test");
    EXPECT_EQ(player->combat_gauge, 71);
}

// Hit points are kept in 16 bits, so the result is worked wider and then held at the lowest value
// they can take. 1000 - 40000 is -39000, stored as -32768; cut to 16 bits it would turn into 26536
// and the player would live. A null cause is kept as an empty string, and one of 120 characters is
// cut to 79.
TEST_F(HurtPlayer, AHugeHitKillsAndTheCauseIsBounded) {
    const std::string long_cause(120, 'x');
    const struct {
        int damage;
        const char* cause;
        std::string kept;
        int16_t left;
    } cases[] = {
        {40000, "a test", "a test", -32768},  // worked in 32 bits: no wrap back to life
        {1001, nullptr, "", -1},
        {1001, long_cause.c_str(), std::string(79, 'x'), -1},
    };
    for (const auto& c : cases) {
        // Without this the rows after the first would do nothing, since the player died in the row
        // before.
        player->character_dead = 0;
        player->hit_points_now = 1000;
        term_queue_key('n');
        hurt_player(c.damage, c.cause);
        EXPECT_TRUE(player->character_dead) << c.damage;
        EXPECT_EQ(player->hit_points_now, c.left);
        EXPECT_EQ(std::string(player->cause_of_death), c.kept);
    }
}

class ElementDamage : public HarmTest {};

// A resistance level of 20 is neutral and lets all 100 through. One step below it is vulnerable
// and raises the loss to 129, 25 leaves a quarter, and 30 is immune. The same four figures hold
// for all five elements.
TEST_F(ElementDamage, ResistanceCutsEachElementAndVulnerabilityAddsToIt) {
    const struct {
        void (*hurt)(int, const char*);
        int element;
    } elements[] = {
        {hurt_player_acid, element_acid},   {hurt_player_lightning, element_lightning},
        {hurt_player_fire, element_fire},   {hurt_player_cold, element_cold},
        {hurt_player_poison, element_poison},
    };
    const struct {
        uint8_t level;
        int lost;
    } levels[] = {{19, 129}, {20, 100}, {25, 25}, {30, 0}};
    for (const auto& e : elements) {
        for (const auto& l : levels) {
            SCOPED_TRACE(std::to_string(e.element) + " at level " + std::to_string(l.level));
            player->resist_levels[e.element] = l.level;
            player->hit_points_now = 1000;
            e.hurt(100, "a test");
            EXPECT_EQ(1000 - player->hit_points_now, l.lost);
        }
        // Back to neutral first: the last row left the player immune, which alone would explain a
        // loss of nothing.
        player->resist_levels[e.element] = 20;
        player->hit_points_now = 1000;
        player->search_mode_on = 1;
        // Zero and negative damage end the call before hurt_player is reached. That is why search
        // mode stays on here, while a direct hurt_player(0) turns it off.
        e.hurt(0, "a test");
        e.hurt(-5, "a test");
        EXPECT_EQ(player->hit_points_now, 1000);
        EXPECT_EQ(player->search_mode_on, 1) << "no damage does nothing at all";
    }
}

// Follows acid through its draws: whether armour is hit, which slot, then the 1 in 25 for the
// stat. Armour that is hit takes a third of the blow, so 30 becomes 30 - 10 = 20, and its own
// bonus falls by one from 2 to 1.
TEST_F(ElementDamage, AcidOnChosenArmourLosesAThirdAndTheElementDrainsItsStatOneTimeIn25) {
    object& armour = wear(slot_body_armour, tval_soft_armour, first_sval(tval_soft_armour));
    armour.ac = 8;
    armour.to_a = 2;
    // 30: hit with 2 in 3, the body armour's slot; then no drain.
    feed_random_values({0, 0, 1});
    hurt_player_acid(30, "a test");
    EXPECT_EQ(1000 - player->hit_points_now, 20);
    EXPECT_EQ(armour.to_a, 1);
    EXPECT_EQ(new_messages().front().find("is damaged!") != std::string::npos, true);

    // Unresisted and more than 9 through: the 1 in 25 drains the element's stat.
    const struct {
        void (*hurt)(int, const char*);
        int stat;
        // The values are in drawing order, and a 0 on the 1 in 25 roll drains. Acid comes with a 1
        // first, because a blow of 20 has an even chance to hit armour and the 1 misses, so no
        // slot is drawn. Lightning is given extra values since it goes on to roll for a stun.
        std::vector<int64_t> fed;
    } drains[] = {
        {hurt_player_acid, stat_chr, {1, 0}},  // the armour is missed
        {hurt_player_lightning, stat_dex, {0, 0, 0}},
        {hurt_player_fire, stat_str, {0}},
        {hurt_player_cold, stat_con, {0}},
    };
    // With the body armour gone, the second part measures the stat loss alone.
    take_off(slot_body_armour);
    for (const auto& d : drains) {
        SCOPED_TRACE(d.stat);
        player->stat_now[d.stat] = 15;
        feed_random_values(d.fed.data(), static_cast<int>(d.fed.size()));
        d.hurt(20, "a test");
        EXPECT_EQ(player->stat_now[d.stat], 14);
        // A resisted element never drains.
        player->resist_levels[element_acid] = player->resist_levels[element_lightning] =
            player->resist_levels[element_fire] = player->resist_levels[element_cold] = 21;
        // The same values go in again, so the roll that drained a moment ago is on offer; the stat
        // stays at 14 because of the resistance. Level 21, a single step above neutral, is already
        // enough.
        feed_random_values(d.fed.data(), static_cast<int>(d.fed.size()));
        d.hurt(20, "a test");
        EXPECT_EQ(player->stat_now[d.stat], 14);
        // Returns all resistances to neutral, or the next element in the list could not drain its
        // stat.
        std::fill(std::begin(player->resist_levels), std::end(player->resist_levels), uint8_t{20});
    }
}

// Half of 60 is 30, and the roll plus one must be greater. 30 + 1 = 31 stuns, and the third value
// sets the severity to 8; 29 + 1 = 30 does not. The leading 1 in both lists makes the stat drain
// miss.
TEST_F(ElementDamage, LightningStunsWhenItsRollBeatsHalfTheNetDamage) {
    // 60 through: stunned when random_below(45) + 1 > 30, by random_below(9).
    feed_random_values({1, 30, 8});
    hurt_player_lightning(60, "a test");
    EXPECT_EQ(player->stun_severity, 8);
    feed_random_values({1, 29});
    hurt_player_lightning(60, "a test");
    // The stun of the first blow is still there, so an unchanged 8 means that the second added
    // nothing.
    EXPECT_EQ(player->stun_severity, 8);
    // The ranges are those asked for since the last feed: 25 for the drain and 45 for the stun. No
    // range of 9 follows, which shows that the severity is drawn only after the stun roll
    // succeeds.
    EXPECT_EQ(asked_ranges(), (std::vector<int64_t>{25, 45}));
}

// The pack is judged by its own strength, so it can burn even when the player is immune. At damage
// 150 the strength is 13, and 13 * 3 / 2 = 19 in 1000 for scrolls; immunity takes 10 off, leaving
// 3 * 3 / 2 = 4. At damage 30 it is 5 - 4 = 1, and 1 * 3 / 2 = 1.
TEST_F(ElementDamage, ThePackSuffersTheStrengthLessItsResistedPart) {
    const int sval = first_sval(tval_scroll);
    const struct {
        uint8_t level;
        int damage, chance;  // the scrolls' chance in 1000
    } cases[] = {
        {20, 150, 19},  // strength 13, times 3/2
        {30, 150, 4},   // immune: 13 less the 10 resisted of 10
        {30, 30, 1},    // 5 less 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // A single scroll makes one roll decide the row. A roll of chance - 1 must destroy it and
        // a roll equal to the chance must spare it, which pins the figure from both sides.
        carry(0, tval_scroll, sval, 1);
        player->resist_levels[element_fire] = c.level;
        player->hit_points_now = 1000;
        // The unresisted element first rolls for a drain (none).
        const bool drain_roll = c.level == 20;
        if (drain_roll) feed_random_values({1, c.chance - 1});
        else feed_random_values({c.chance - 1});
        hurt_player_fire(c.damage, "a test");
        EXPECT_EQ(inventory[0].kind, 0);
        carry(0, tval_scroll, sval, 1);
        if (drain_roll) feed_random_values({1, c.chance});
        else feed_random_values({c.chance});
        hurt_player_fire(c.damage, "a test");
        EXPECT_NE(inventory[0].kind, 0);
        take_off(0);
    }
}

class PackDamage : public HarmTest {};

// One draw's three unit rolls, the first in the lowest digits.
int64_t rolls(int first, int second, int third) { return first + 1000LL * second + 1000000LL * third; }

// A unit is lost when its roll is below the chance. With 7 flasks at 10 in 1000 the first draw (9,
// 10, 9) takes two, the second (10, 10, 0) one, and the third (9) one, which makes 4. Seven units
// need three draws, and the last two rolls of the third go unused.
TEST_F(PackDamage, EachUnitHasItsOwnRollThreeToADraw) {
    carry(0, tval_flask, first_sval(tval_flask), 7);
    auto always = [](const object*) { return true; };
    feed_random_values({rolls(9, 10, 9), rolls(10, 10, 0), rolls(9, 10, 10)});
    EXPECT_EQ(damage_pack_items(always, 10), 4);
    EXPECT_EQ(asked_ranges(), (std::vector<int64_t>{1000000000, 1000000000, 1000000000}));
    // No chance draws nothing; a chance of 1000 or more takes every unit without a draw.
    feed_random_values({0});
    EXPECT_EQ(damage_pack_items(always, 0), 0);
    EXPECT_EQ(fed_random_values_left(), 1);
    // The three flasks that survived the first call all go, and the value fed above is still
    // waiting.
    EXPECT_EQ(damage_pack_items(always, 1000), 3);
    EXPECT_EQ(fed_random_values_left(), 1);
    EXPECT_EQ(inventory[0].kind, 0);
}

TEST_F(PackDamage, ChancesByClassSpareArtifactsAndTellHowManyWent) {
    carry(0, tval_scroll, first_sval(tval_scroll), 1);
    carry(1, tval_potion, first_sval(tval_potion), 3);
    carry(2, tval_rod, first_sval(tval_rod), 1);
    object& art = carry(3, tval_light, first_sval(tval_light), 1);
    art.artifact = 1;
    carry(4, tval_flask, first_sval(tval_flask), 4);
    auto always = [](const object*) { return true; };
    // Strength 100: scrolls and potions 150, rods 25, others 100. One draw rolls three units.
    feed_random_values({149, rolls(0, 149, 150), 24, rolls(99, 99, 99), 100});
    // The scroll goes on 149 against 150. Of the potions, 0 and 149 go and 150 stays. The rod goes
    // on 24 against 25. Three flasks go on 99 against 100, and the fourth, on a second draw of
    // 100, stays.
    EXPECT_EQ(damage_pack_items(always, 100), 1 + 2 + 1 + 3);
    // Five values served four stacks, the flasks taking two. None was left over or lacking, so the
    // artifact was passed by without a draw.
    EXPECT_EQ(fed_random_values_left(), 0);
    strings shown = new_messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].rfind("Your ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(" (a) was destroyed!"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1].rfind("Some of your ", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find(" (a) were destroyed!"), std::string::npos) << shown[1] << ": moved up";
    EXPECT_EQ(shown[2].rfind("Your ", 0), 0u) << shown[2];
    // The letter is the slot at the time of the loss. The scroll's slot closed and the remaining
    // potion took (a), so the rod had moved from (c) to (b).
    EXPECT_NE(shown[2].find(" (b) was destroyed!"), std::string::npos) << shown[2];
    EXPECT_EQ(shown[3].rfind("Some of your ", 0), 0u) << shown[3];
    EXPECT_NE(shown[3].find(" (c) were destroyed!"), std::string::npos) << shown[3];
    // The slots closed up: the potion left, then the artifact, then one flask.
    EXPECT_EQ(inventory[0].tval, tval_potion);
    EXPECT_EQ(inventory[0].number, 1);
    EXPECT_EQ(inventory[1].tval, tval_light);
    EXPECT_EQ(inventory[2].tval, tval_flask);
    EXPECT_EQ(inventory[2].number, 1);
    EXPECT_EQ(inventory[3].kind, 0);
}

TEST_F(PackDamage, AStackThatGoesWholeSaysAllAndTheNextStackIsStillTried) {
    carry(0, tval_potion, first_sval(tval_potion), 2);
    carry(1, tval_flask, first_sval(tval_flask), 1);
    carry(2, tval_flask, first_sval(tval_flask), 0);  // an empty stack is skipped
    auto always = [](const object*) { return true; };
    // One draw of 0 gives three rolls of 0, so it takes both potions; the second takes the flask.
    // When a stack goes whole the next one slides into its slot, and that slot must be looked at
    // again or the flask would be missed.
    feed_random_values({0, 0});
    EXPECT_EQ(damage_pack_items(always, 10), 3);
    strings shown = new_messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("All of your ", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].rfind("Your ", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find(" (a) was destroyed!"), std::string::npos) << shown[1] << ": moved up, still tried";
    // One unit of a stack: "One of your".
    carry(0, tval_potion, first_sval(tval_potion), 3);
    feed_random_values({rolls(0, 999, 999)});
    damage_pack_items(always, 10);
    EXPECT_EQ(new_messages().front().rfind("One of your ", 0), 0u);
    EXPECT_EQ(inventory[0].number, 2);
}

// Five wands share 10 charges. The first draw takes two of them, the second spares the other two,
// and its last roll belongs to no wand. The three left keep 10 * 3 / 5 = 6 charges rather than all
// 10.
TEST_F(PackDamage, PartOfAStackOfWandsKeepsItsShareOfTheCharges) {
    object& wands = carry(0, tval_wand, first_sval(tval_wand), 5);
    wands.pval = 10;
    feed_random_values({rolls(0, 0, 999), rolls(999, 999, 0)});
    EXPECT_EQ(damage_pack_items(lightning_threatens_item, 100), 2);
    EXPECT_EQ(inventory[0].number, 3);
    EXPECT_EQ(inventory[0].pval, 6);
}

TEST_F(PackDamage, TheThreatTestsFollowTheClassesAndTheirProofFlags) {
    const struct {
        int tval;
        bool acid, lightning, fire, cold;
    } cases[] = {
        {tval_scroll, true, false, true, false},   {tval_potion, false, false, false, true},
        {tval_wand, false, true, false, false},    {tval_soft_armour, true, false, true, false},
        {tval_hard_armour, true, false, false, false}, {tval_magic_book, false, false, true, false},
        {tval_food, false, false, false, false},   {tval_flask, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tval);
        object& obj = carry(0, c.tval, first_sval(c.tval), 1);
        EXPECT_EQ(acid_threatens_item(&obj), c.acid);
        EXPECT_EQ(lightning_threatens_item(&obj), c.lightning);
        EXPECT_EQ(fire_threatens_item(&obj), c.fire);
        EXPECT_EQ(cold_threatens_item(&obj), c.cold);
        // One mark for each element goes on the same object, so the change in the answers comes
        // from the marks and not from its class.
        add_kind_flags(obj, 0, 0, obj3_IGNORE_ACID | obj3_IGNORE_ELEC | obj3_IGNORE_FIRE | obj3_IGNORE_COLD);
        EXPECT_FALSE(acid_threatens_item(&obj) || lightning_threatens_item(&obj) || fire_threatens_item(&obj) ||
                     cold_threatens_item(&obj));
        // This test looks at the class alone: the answer is still the fire column although the
        // object now ignores fire.
        EXPECT_EQ(item_hates_fire(&obj), c.fire);
    }
}

// The slot draw is an index into a fixed order, body first and boots last, which the two arrays
// here must match entry by entry.
TEST_F(PackDamage, WornArmourIsHitByTheDamagesChanceInItsSlotOrder) {
    const int slots[] = {slot_body_armour, slot_shield, slot_cloak, slot_gloves, slot_helm, slot_boots};
    const int tvals[] = {tval_soft_armour, tval_shield, tval_cloak, tval_gloves, tval_helm, tval_boots};
    for (int i = 0; i < 6; i++) {
        object& obj = wear(slots[i], tvals[i], first_sval(tvals[i]));
        obj.ac = 5;
        obj.to_a = 0;
    }
    for (int i = 0; i < 6; i++) {
        // From 50 damage upward armour is hit without a chance roll, so the single value fed is
        // the slot.
        feed_random_values({i});
        EXPECT_TRUE(damage_worn_armour(50));
        EXPECT_EQ(inventory[slots[i]].to_a, -1) << i;
    }
    EXPECT_EQ(new_messages().size(), 6u);
    // The chance by damage: 1 in 3 below 15, 1 in 2 below 25, 2 in 3 below 50.
    const struct {
        int damage;
        int64_t roll;
        bool hit;
        int64_t range;
    } chances[] = {{14, 0, true, 3}, {14, 1, false, 3}, {24, 0, true, 2}, {24, 1, false, 2},
                   {49, 1, true, 3}, {49, 2, false, 3}};
    for (const auto& c : chances) {
        // The second value picks the body armour and is drawn only after a hit. The three hits in
        // this table lower its bonus from -1 to -4, which with a base of 5 still leaves 1, enough
        // for it to be chosen below.
        feed_random_values({c.roll, 0});
        EXPECT_EQ(damage_worn_armour(c.damage), c.hit) << c.damage << " " << c.roll;
        EXPECT_EQ(asked_ranges().front(), c.range);
    }
    // Proof against acid: unaffected, still chosen.
    object& body = inventory[slot_body_armour];
    add_kind_flags(body, 0, 0, obj3_IGNORE_ACID);
    int to_a = body.to_a;
    new_messages();
    feed_random_values({0});
    // The result says that a piece was struck, not that it was harmed, so armour that ignores acid
    // still answers true.
    EXPECT_TRUE(damage_worn_armour(60));
    EXPECT_EQ(body.to_a, to_a);
    EXPECT_NE(new_messages().front().find(" is unaffected!"), std::string::npos);
    // No armour class left, an empty slot, or a changed shape: nothing.
    body.ac = 0;
    body.to_a = 0;
    feed_random_values({0});
    EXPECT_FALSE(damage_worn_armour(60));
    take_off(slot_shield);
    feed_random_values({1});
    EXPECT_FALSE(damage_worn_armour(60));
    player->shape_index = shape_bear;
    feed_random_values({2});
    EXPECT_FALSE(damage_worn_armour(60));
    // The changed shape is turned away before the slot is drawn, which leaves the fed value
    // untouched.
    EXPECT_EQ(fed_random_values_left(), 1);
}

}  // namespace
