/*
 * Checks the calls that change a character's stats, mana, hit points, worn gear, curses, shape and
 * knowledge, using the fixture's player record. Tests set the player's fields directly, queue the
 * random values the next call will draw, make the call, then compare fields, return value and
 * messages. The queue is consumed in order, so each fed list also fixes the order in which a call
 * rolls. Reading the messages empties them, so some tests read them only to discard earlier text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "harm_fixture.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "world/level_layers.h"

namespace {

using strings = std::vector<std::string>;

class StatChanges : public HarmTest {};

TEST_F(StatChanges, RaisingStepsBySizeAndStopsAt18Of100) {
    // Below 18 a roll of 74 adds one and 75 adds two, so 17 with 75 lands on 19, already past 18.
    // At 116 and 117 the gain is a single point, and nothing is fed for it.
    const struct {
        int now;
        std::vector<int64_t> fed;
        int after;
    } cases[] = {
        {10, {74}, 11}, {10, {75}, 12}, {17, {75}, 19}, {116, {}, 117}, {117, {}, 118},
    };
    for (const auto& c : cases) {
        player->stat_now[stat_wis] = player->stat_peak[stat_wis] = static_cast<int16_t>(c.now);
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        EXPECT_TRUE(raise_player_stat(stat_wis)) << c.now;
        EXPECT_EQ(player->stat_now[stat_wis], c.after) << c.now;
        // Both values start equal, so any gain passes the old maximum and has to pull it up too.
        EXPECT_EQ(player->stat_peak[stat_wis], player->stat_now[stat_wis]);
    }
    // From 18: k = ((118 - 18) / 2 + 3) / 2 = 26, so 18 + 0..25 + 13 + 1.
    player->stat_now[stat_wis] = 18;
    feed_random_values({25});
    raise_player_stat(stat_wis);
    EXPECT_EQ(player->stat_now[stat_wis], 18 + 25 + 13 + 1);
    // Never past 18/99 by that rule; at 18/100 nothing.
    player->stat_now[stat_wis] = 115;
    feed_random_values({100});
    raise_player_stat(stat_wis);
    EXPECT_EQ(player->stat_now[stat_wis], 117);
    player->stat_now[stat_wis] = 118;
    EXPECT_FALSE(raise_player_stat(stat_wis));
    // The maximum only rises to a higher current value.
    player->stat_now[stat_wis] = 12;
    // The roll of 0 takes 12 to 13, still far under 30, so the maximum must stay where it is.
    player->stat_peak[stat_wis] = 30;
    feed_random_values({0});
    raise_player_stat(stat_wis);
    EXPECT_EQ(player->stat_peak[stat_wis], 30);
    EXPECT_TRUE(player->update_flags & update_bonuses);
}

TEST_F(StatChanges, LoweringTakesAtLeastHalfTheAmountAboveEighteenAndNeverGoesUnderThree) {
    // Below 18 the loss grows with the amount: from 15, amounts of 10, 21, 51 and 91 take 1, 2, 3
    // and 4 points. The last row would go from 4 to 0 by that rule and is held at 3.
    const struct {
        int now, amount;
        int64_t roll;
        int after;
    } cases[] = {
        {68, 30, 13, 53},   // 18/50 by 30: always 15
        {68, 30, 0, 53},
        {118, 100, 0, 68},  // 18/100 by 100: 50..52
        {118, 100, 25, 66},
        {20, 10, 0, 18},    // below 18 with a small amount: 18
        {20, 30, 0, 17},
        {15, 10, 0, 14}, {15, 21, 0, 13}, {15, 51, 0, 12}, {15, 91, 0, 11},
        {4, 91, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.now) + " by " + std::to_string(c.amount));
        player->stat_now[stat_str] = player->stat_peak[stat_str] = static_cast<int16_t>(c.now);
        feed_random_values({c.roll});
        EXPECT_TRUE(lower_player_stat(stat_str, c.amount, false));
        EXPECT_EQ(player->stat_now[stat_str], c.after);
        // The false argument asks for a temporary loss, so the maximum keeps the old value and a
        // later restore has something to return to.
        EXPECT_EQ(player->stat_peak[stat_str], c.now) << "temporary";
    }
    // At the floor of 3 there is nothing to take, and 6 and -1 lie outside the stat indexes; each
    // of these must report false.
    player->stat_now[stat_str] = 3;
    EXPECT_FALSE(lower_player_stat(stat_str, 50, false));
    EXPECT_FALSE(lower_player_stat(6, 50, false));
    EXPECT_FALSE(lower_player_stat(-1, 50, true));

    // Permanent: a maximum equal to the current value follows it; a lower one is raised to it.
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 15;
    EXPECT_TRUE(lower_player_stat(stat_str, 10, true));
    EXPECT_EQ(player->stat_peak[stat_str], 14);
    // The maximum takes its own step rather than copying the current value: with amount 10 both
    // lose one, 12 to 11 and 16 to 15, so the gap between them remains.
    player->stat_now[stat_str] = 12;
    player->stat_peak[stat_str] = 16;
    EXPECT_TRUE(lower_player_stat(stat_str, 10, true));
    EXPECT_EQ(player->stat_now[stat_str], 11);
    EXPECT_EQ(player->stat_peak[stat_str], 15);
}

TEST_F(StatChanges, RestoringAndManaDrain) {
    player->stat_now[stat_int] = 9;
    player->stat_peak[stat_int] = 14;
    // Restoring copies the maximum back and reports whether anything changed, so the second call
    // is false. It prints nothing itself; cure_drained_stat, tested further down, is the call that
    // speaks.
    EXPECT_TRUE(restore_player_stat(stat_int));
    EXPECT_EQ(player->stat_now[stat_int], 14);
    EXPECT_FALSE(restore_player_stat(stat_int));
    EXPECT_FALSE(restore_player_stat(9));
    EXPECT_TRUE(new_messages().empty());

    player->mana_now = 20;
    // A fraction is left here on purpose: when the drain reaches zero mana it must be cleared too.
    // The return value is what was really taken, so an empty pool or a negative request gives 0.
    player->mana_remainder = 500;
    EXPECT_EQ(drain_player_mana(5), 5);
    EXPECT_EQ(player->mana_now, 15);
    EXPECT_EQ(drain_player_mana(15), 15);
    EXPECT_EQ(player->mana_now, 0);
    EXPECT_EQ(player->mana_remainder, 0);
    EXPECT_EQ(drain_player_mana(4), 0);
    EXPECT_EQ(drain_player_mana(-4), 0);
}

TEST_F(StatChanges, ADispelThrowsAFreshSaveForEachEnhancementInItsOrder) {
    player->timer_haste = 10;
    player->timer_heroism = 10;
    player->recall_countdown = 10;
    player->special_attack_flags = attack_confusing_touch | attack_evil | attack_hit_and_run |
                                   attack_special_shot | attack_holy;
    player->shape_index = shape_bear;
    // With a save of 50, a roll of 10 keeps an enhancement and 60 ends it. Nine states are active,
    // so nine values are fed; two saves leave the 7 that the call returns.
    player->saving_throw = 50;
    // Haste saved; heroism ends; recall ends; the five attacks end but the third; the shape ends.
    feed_random_values({10, 60, 60, 60, 60, 10, 60, 60, 60});
    EXPECT_EQ(dispel_player_enhancements(100), 7);
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(player->timer_haste, 10);
    EXPECT_EQ(player->timer_heroism, 0);
    EXPECT_EQ(player->recall_countdown, 0);
    EXPECT_EQ(player->special_attack_flags, attack_hit_and_run);
    EXPECT_EQ(player->shape_index, shape_normal);
    const strings attacks = {"Your hands stop glowing.", "Your hands stop radiating Night.",
                             "You forget your escape plan.", "Your ready crossbow bolt seems less dangerous.",
                             "Your Holy attack dissipates."};
    strings shown = new_messages(), told;
    // Heroism, recall and the shape may report their endings as well, so only the attack texts are
    // kept. Their order is preserved, which lets the comparison check the sequence of endings too.
    for (const std::string& m : shown)
        if (std::find(attacks.begin(), attacks.end(), m) != attacks.end()) told.push_back(m);
    EXPECT_EQ(told, (strings{attacks[0], attacks[1], attacks[3], attacks[4]}));
    // Another throw fails for the plan that was kept.
    feed_random_values({10, 60});
    EXPECT_EQ(dispel_player_enhancements(100), 1);
    EXPECT_EQ(player->special_attack_flags, 0u);
    EXPECT_EQ(new_messages(), strings{attacks[2]});
}

TEST_F(StatChanges, DisenchantingTriesTheShapeFirstAndArtifactsResistMostly) {
    object& sword = wear(slot_weapon, tval_sword, first_sval(tval_sword));
    sword.to_h = 7;
    sword.to_d = 1;
    sword.to_a = 0;
    // A changed shape: ended by damage 100 when random_below(100) + 1 > 53 and the save fails.
    player->shape_index = shape_bear;
    player->saving_throw = 0;
    // 52 + 1 is 53, which is not above 53, so the shape survives. One higher, 53, passes the test
    // in the next step.
    feed_random_values({52});
    EXPECT_FALSE(disenchant_worn_item(100));
    EXPECT_EQ(player->shape_index, shape_bear);
    // The roll, the failed save, the weapon's slot, no second step.
    feed_random_values({53, 0, 0, 50});
    EXPECT_TRUE(disenchant_worn_item(100));
    EXPECT_EQ(player->shape_index, shape_normal);
    EXPECT_EQ(sword.to_h, 6);
    EXPECT_EQ(sword.to_d, 0);
    // 0 as the chest trap gives it: a shape never ends.
    player->shape_index = shape_bear;
    EXPECT_FALSE(disenchant_worn_item(0));
    player->shape_index = shape_normal;
    // Drops the messages of the steps above, since the check below expects exactly one.
    new_messages();
    // The extra step: above 5 after the first, with 20 in 100.
    sword.to_h = 8;
    // Slot roll 0 picks the weapon; the first step takes 8 to 7, which is above 5, and 19 is under
    // 20, so a second step gives 6.
    feed_random_values({0, 19});
    disenchant_worn_item(10);
    EXPECT_EQ(sword.to_h, 6);
    strings shown = new_messages();
    // An assertion that stops the test, because shown[0] below would be read out of range on an
    // empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(" (a) was disenchanted!"), std::string::npos) << shown[0];
    // An artifact resists with 70 in 100.
    sword.artifact = 1;
    feed_random_values({0, 69});
    // Resisting still counts as true, although to_h is unchanged: the return value tells that an
    // item was affected or spoke, not that it got worse.
    EXPECT_TRUE(disenchant_worn_item(10));
    EXPECT_EQ(sword.to_h, 6);
    EXPECT_NE(new_messages()[0].find(" (a) resists disenchantment!"), std::string::npos);
    // 70 just misses the 70 in 100 chance to resist, so the artifact loses a point, 6 to 5. That
    // result is no longer above 5, so no extra step can follow.
    feed_random_values({0, 70, 99});
    disenchant_worn_item(10);
    EXPECT_EQ(sword.to_h, 5);
    // Nothing to weaken, or an empty slot: false.
    sword.to_h = sword.to_d = sword.to_a = 0;
    feed_random_values({0});
    EXPECT_FALSE(disenchant_worn_item(10));
    feed_random_values({1});
    EXPECT_FALSE(disenchant_worn_item(10));
}

// Same fixture under a second suite name, so these tests can be filtered and run on their own.
class SelfEffects : public HarmTest {};

TEST_F(SelfEffects, HealingStopsAtTheMaximumAndSaysHowMuch) {
    // The rows sit at the edges of the wording: 4, 14 and 34 are the largest amounts tested for
    // their messages, and 35 already gives the strongest one.
    const struct {
        int amount;
        const char* message;
    } cases[] = {{4, "You feel a little better."}, {14, "You feel better."}, {34, "You feel much better."},
                 {35, "You feel very good."}};
    player->hit_points_max = 100;
    for (const auto& c : cases) {
        player->hit_points_now = 10;
        EXPECT_TRUE(heal_player_hit_points(c.amount));
        EXPECT_EQ(new_messages(), strings{c.message});
    }
    player->hit_points_now = 95;
    player->hit_points_remainder = 600;
    // Only 5 points fit below the maximum, yet the message follows the 30 asked for; 5 healed
    // would read as merely better. Reaching the maximum also clears the fraction.
    EXPECT_TRUE(heal_player_hit_points(30));
    EXPECT_EQ(player->hit_points_now, 100);
    EXPECT_EQ(player->hit_points_remainder, 0);
    EXPECT_EQ(new_messages(), strings{"You feel much better."});
    EXPECT_FALSE(heal_player_hit_points(30));
    EXPECT_TRUE(new_messages().empty());
}

TEST_F(SelfEffects, GlyphsNeedBareFloorAndStopAtFour) {
    const int row = player->grid_row, column = player->grid_column;
    cave_feature[layer_index(row, column)] = feat_rubble;
    EXPECT_FALSE(place_warding_glyph());
    EXPECT_EQ(new_messages(), strings{"The object resists the spell."});
    cave_feature[layer_index(row, column)] = feat_floor;
    // Starting at 2 makes the next glyph the third, which is silent, and the one after it the
    // fourth, which announces the limit.
    glyph_count = 2;
    EXPECT_TRUE(place_warding_glyph());
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_warding_glyph);
    EXPECT_TRUE(new_messages().empty());
    // The glyph just placed occupies the grid, so bare floor is put back before each new try.
    cave_feature[layer_index(row, column)] = feat_floor;
    EXPECT_TRUE(place_warding_glyph());
    EXPECT_EQ(glyph_count, 4);
    EXPECT_EQ(new_messages(), strings{"You have now reached your glyph limit.  In order to set more, desanctify some."});
    cave_feature[layer_index(row, column)] = feat_floor;
    // At the limit the refusal comes with the floor bare, so the count alone is the cause, and the
    // grid must stay untouched.
    EXPECT_FALSE(place_warding_glyph());
    EXPECT_EQ(new_messages(), strings{"You cannot set any more glyphs until you desanctify your existing ones."});
    EXPECT_EQ(cave_feature[layer_index(row, column)], feat_floor);
}

TEST_F(SelfEffects, DrainingPassesOverSustainsAndTheTwoSpecialties) {
    // A fed 0 lets the specialty protect the stat and a 1 does not. Clarity is tried on wisdom and
    // intelligence, athletics on dexterity and constitution; strength under athletics gets no roll
    // and is lowered.
    const struct {
        int stat, specialty;
        bool sustain;
        std::vector<int64_t> fed;
        bool lowered;
    } cases[] = {
        {stat_str, -1, true, {}, false},
        {stat_str, -1, false, {}, true},
        {stat_wis, specialty_clarity, false, {0}, false},
        {stat_wis, specialty_clarity, false, {1}, true},
        {stat_int, specialty_clarity, false, {0}, false},
        {stat_dex, specialty_athletics, false, {0}, false},
        {stat_con, specialty_athletics, false, {1}, true},
        {stat_str, specialty_athletics, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stat) + " " + std::to_string(c.specialty));
        // Built anew for each row, since a lowered stat or a learned specialty would otherwise
        // carry into the next.
        make_character(race_lowlander, class_sellsword, 1);
        if (c.specialty >= 0) learn(c.specialty);
        // The sustain bytes lie in stat order from ability_sust_str, so the stat index serves as
        // the offset.
        player->ability_bytes[ability_sust_str + c.stat] = c.sustain;
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        // True even when the stat is kept, because the player still gets a message; false is left
        // for a stat already at 3 or a bad index.
        EXPECT_TRUE(drain_player_stat(c.stat));
        EXPECT_EQ(fed_random_values_left(), 0);
        EXPECT_EQ(player->stat_now[c.stat], c.lowered ? 14 : 15);
        const std::string word = stat_loss_words[c.stat];
        EXPECT_EQ(new_messages(), strings{c.lowered ? "You feel very " + word + "."
                                                    : "You feel very " + word +
                                                          " for a moment, but the feeling passes."});
    }
    player->stat_now[stat_chr] = 3;
    EXPECT_FALSE(drain_player_stat(stat_chr));
    EXPECT_FALSE(drain_player_stat(6));
}

TEST_F(SelfEffects, CuringAndGainingRestoreFirstWithOneMessage) {
    player->stat_now[stat_dex] = 10;
    EXPECT_TRUE(cure_drained_stat(stat_dex));
    EXPECT_EQ(player->stat_now[stat_dex], 15);
    EXPECT_EQ(new_messages(), strings{"You feel less clumsy."});
    EXPECT_FALSE(cure_drained_stat(stat_dex));

    player->stat_now[stat_dex] = 10;
    // The restore comes first, 10 to 15, and the raise then adds one for 16. Raising before
    // restoring would have left the maximum at 15.
    feed_random_values({0});
    EXPECT_TRUE(gain_player_stat(stat_dex));
    EXPECT_EQ(player->stat_now[stat_dex], 16);
    EXPECT_EQ(player->stat_peak[stat_dex], 16);
    EXPECT_EQ(new_messages(), strings{"You feel very dextrous!"});
    // At the top only the restore speaks; with nothing to do, false.
    player->stat_peak[stat_dex] = 118;
    player->stat_now[stat_dex] = 100;
    EXPECT_TRUE(gain_player_stat(stat_dex));
    EXPECT_EQ(new_messages(), strings{"You feel less clumsy."});
    EXPECT_FALSE(gain_player_stat(stat_dex));
    EXPECT_TRUE(new_messages().empty());
}

TEST_F(SelfEffects, KnowledgeIsGainedWholeAndForgottenButForFullyKnownObjects) {
    object& potion = carry(0, tval_potion, first_sval(tval_potion), 2);
    potion.ident = 0;
    object& ring = wear(slot_left_ring, tval_ring, first_sval(tval_ring), false);
    identify_all_carried_items();
    EXPECT_TRUE(object_is_known(&potion));
    EXPECT_TRUE(object_is_known(&ring));
    EXPECT_TRUE(player->notice_flags & notice_combine);
    EXPECT_TRUE(player->subwindow_flags & window_pack);

    // The two objects differ in ident_fully_known, and that bit alone decides which keeps its
    // knowledge and its feeling.
    potion.ident = ident_known | ident_sensed;
    potion.feeling = 3;
    ring.ident = ident_known | ident_fully_known;
    ring.feeling = 3;
    cave_flags[pack_grid(5, 5)] |= grid_remembered;
    EXPECT_TRUE(forget_all_object_knowledge());
    EXPECT_EQ(potion.ident, 0);
    EXPECT_EQ(potion.feeling, 0);
    EXPECT_EQ(ring.ident, ident_known | ident_fully_known);
    EXPECT_EQ(ring.feeling, 3);
    EXPECT_FALSE(cave_flags[pack_grid(5, 5)] & grid_remembered) << "the level is forgotten";
}

TEST_F(SelfEffects, LightCursesLiftHeavyOnesOnlyWhenAskedPermanentOnesNever) {
    // The three arrays are read in parallel: light curse on the weapon, heavy on the helm,
    // permanent on the boots.
    const int slots[] = {slot_weapon, slot_helm, slot_boots};
    const uint32_t curses[] = {obj3_LIGHT_CURSE, obj3_HEAVY_CURSE, obj3_PERMA_CURSE};
    const int tvals[] = {tval_sword, tval_helm, tval_boots};
    for (int i = 0; i < 3; i++) {
        object& obj = wear(slots[i], tvals[i], first_sval(tvals[i]));
        add_kind_flags(obj, 0, 0, curses[i]);
        obj.ident = ident_cursed | ident_known;
    }
    // The count covers the weapon only. Lifting clears the cursed bit, keeps the known one, and
    // marks the item sensed with feeling 5.
    EXPECT_EQ(lift_light_curses(), 1);
    EXPECT_EQ(inventory[slot_weapon].ident, ident_known | ident_sensed);
    EXPECT_EQ(inventory[slot_weapon].feeling, 5);
    EXPECT_EQ(lift_light_curses(), 0);
    EXPECT_EQ(lift_all_curses(), 1);
    EXPECT_FALSE(inventory[slot_helm].ident & ident_cursed);
    EXPECT_EQ(lift_all_curses(), 0);
    EXPECT_TRUE(inventory[slot_boots].ident & ident_cursed);
}

TEST_F(SelfEffects, DrainedExperienceComesBack) {
    player->peak_experience = 500;
    player->experience_points = 200;
    EXPECT_TRUE(restore_drained_experience());
    EXPECT_EQ(player->experience_points, 500);
    EXPECT_EQ(new_messages().front(), "You feel your life energies returning.");
    EXPECT_FALSE(restore_drained_experience());
}

TEST_F(SelfEffects, TheBearFormAndTheWayBackAskFirst) {
    // Without the specialty nothing is asked.
    assume_bear_form();
    EXPECT_EQ(player->shape_index, shape_normal);
    learn(specialty_bearskin);
    // The key is queued before the call, which reads it as the answer to its question. A refusal
    // must cost no energy, an accepted change a full 100.
    term_queue_key('n');
    assume_bear_form();
    EXPECT_EQ(player->shape_index, shape_normal);
    EXPECT_EQ(player->energy_spent, 0);
    term_queue_key('y');
    assume_bear_form();
    EXPECT_EQ(player->shape_index, shape_bear);
    EXPECT_EQ(player->energy_spent, 100);

    player->energy_spent = 0;
    player->mana_now = 5;
    player->mana_max = 30000;  // tripled in 16 bits this once wrapped
    term_queue_key('y');
    return_to_normal_form();
    EXPECT_EQ(player->shape_index, shape_normal);
    // Three times 30000 is 90000, beyond a signed 16-bit field, so the result is held at 32767.
    EXPECT_EQ(player->mana_max, 32767);
    EXPECT_TRUE(player->update_flags & update_mana);
    EXPECT_TRUE(player->redraw_flags & redraw_shape);
    EXPECT_EQ(player->energy_spent, 100);

    player->energy_spent = 0;
    new_messages();
    return_to_normal_form();
    EXPECT_EQ(new_messages(), strings{"You aren't in another form right now."});
    EXPECT_EQ(player->energy_spent, 0);
}

}  // namespace
