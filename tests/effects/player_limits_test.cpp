/*
 * Checks the figures worked out from a character's state: light radius, maximum hit points,
 * maximum mana and specialty slots, along with the redraws and messages they cause. Most tests
 * build a character, dress it, run recalculate for the stats in use, and clear the pending flags
 * before calling one step, so that the flags seen afterwards are that step's own. Each step
 * remembers its last result and reports a change against it, so a repeated call is quiet. The
 * closing tests run the steps through the pending work rows, where bonuses must come first because
 * hit points and mana read their results.
 */
#include "effects/player_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character_fixture.h"
#include "data/chosen_records.h"
#include "data/player_records.h"
#include "effects/bonuses.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "game/work_rows.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "interface/options.h"

namespace {

using PlayerLimits = CharacterTest;
using lines = std::vector<std::string>;
using step = std::function<void()>;
// The two windows that show the character's figures; a changed maximum of hit points or mana asks
// for both.
constexpr uint32_t sheets = window_character | window_character_extra;
// What a changed light radius asks for: the player's view and the monsters' visibility, since both
// depend on how far the light reaches.
constexpr uint32_t view_work = update_recompute_view | update_monster_views;

// Light sources need fuel in pval or an artifact mark to shine: a torch gives 1, a fuelled lantern
// 2 and the artifact phial 3. Class and specialty light need no object. The votary gains the holy
// point at level 35 and the oathknight, without strong magic, at 45.
TEST_F(PlayerLimits, LightRadiusFromAbilityLightSourceSpecialtiesAndRunning) {
    const struct {
        const char* what;
        int cls, level;
        step setup;
        int radius;
    } cases[] = {
        {"nothing", class_sellsword, 1, [] {}, 0},
        {"the LITE ability", class_sellsword, 1, [] { player->ability_bytes[ability_lite] = 1; }, 1},
        {"a burnt-out torch", class_sellsword, 1, [this] { wear(slot_light, tval_light, 0).pval = 0; }, 0},
        {"a torch", class_sellsword, 1, [this] { wear(slot_light, tval_light, 0).pval = 1; }, 1},
        {"an empty lantern", class_sellsword, 1, [this] { wear(slot_light, tval_light, 1).pval = 0; }, 0},
        {"a lantern", class_sellsword, 1, [this] { wear(slot_light, tval_light, 1).pval = 10; }, 2},
        {"an artifact phial", class_sellsword, 1, [this] { wear(slot_light, tval_light, 2).artifact = 1; }, 3},
        {"the shaded lamp gives nothing", class_sellsword, 1, [this] { wear(slot_light, tval_light, 4).artifact = 2; },
         0},
        {"a phial that is no artifact", class_sellsword, 1, [this] { wear(slot_light, tval_light, 2); }, 0},
        {"holy, strong magic, level 35", class_votary, 35, [] {}, 1},
        {"holy, strong magic, level 34", class_votary, 34, [] {}, 0},
        {"holy without strong magic, level 35", class_oathknight, 35, [] {}, 0},
        {"holy without strong magic, level 45", class_oathknight, 45, [] {}, 1},
        {"holy light", class_sellsword, 1, [this] { learn(specialty_holy_light); }, 1},
        {"unlight with a torch", class_sellsword, 1,
         [this] {
             // Unlight cancels the torch's single point and leaves 0. The next row has no light to
             // cancel and ends at -1, so the radius is a signed figure and 0 is not its floor.
             learn(specialty_unlight);
             wear(slot_light, tval_light, 0).pval = 1;
         },
         0},
        {"unlight alone", class_sellsword, 1, [this] { learn(specialty_unlight); }, -1},
        {"running with reduced light", class_sellsword, 1,
         [this] {
             wear(slot_light, tval_light, 1).pval = 10;
             // A nonzero counter means running. With the option on, the lantern's 2 drops to 1;
             // the two rows that follow show that running alone or the option alone leaves it at
             // 2.
             player->run_counter = 3;
             options->option_values[opt_view_reduce_lite] = 1;
         },
         1},
        {"running with full light", class_sellsword, 1,
         [this] {
             wear(slot_light, tval_light, 1).pval = 10;
             player->run_counter = 3;
             options->option_values[opt_view_reduce_lite] = 0;
         },
         2},
        {"standing with reduced light", class_sellsword, 1,
         [this] {
             wear(slot_light, tval_light, 1).pval = 10;
             options->option_values[opt_view_reduce_lite] = 1;
         },
         2},
    };
    for (const auto& c : cases) {
        // A new character for each row, so that the light and specialties of one row do not add to
        // the next. The option is outside the character, which is why the rows about running set
        // it themselves.
        make_character(race_lowlander, c.cls, c.level);
        c.setup();
        compute_light_radius();
        EXPECT_EQ(player->light_radius, c.radius) << c.what;
        // The radius is also stored as the previous one, and the next call compares against that
        // copy.
        EXPECT_EQ(player->previous_light_radius, c.radius) << c.what;
        // The previous radius starts at 0, so a result of 0 is no change and asks for nothing. The
        // -1 of unlight does differ from 0 and asks for the view like any other radius.
        EXPECT_EQ(player->update_flags, c.radius ? view_work : 0) << c.what;
    }
}

// The comparison is with the previous radius, not with light_radius, which other code may lower in
// between.
TEST_F(PlayerLimits, LightChangeRequestsTheViewOnlyWhenItDiffersFromTheLastOne) {
    wear(slot_light, tval_light, 1).pval = 10;
    compute_light_radius();
    clear_pending();
    compute_light_radius();
    EXPECT_EQ(player->update_flags, 0u);
    player->light_radius = 1;  // as a shape cuts it inside the bonus calculation
    compute_light_radius();
    EXPECT_EQ(player->light_radius, 2);
    // light_radius went from 1 back to 2, but the previous radius was 2 all along, so the view on
    // screen is still right and is not worked out again.
    EXPECT_EQ(player->update_flags, 0u);
    // Running out of fuel is a true change, 2 to 0, and now the view is requested.
    inventory[slot_light].pval = 0;
    compute_light_radius();
    EXPECT_EQ(player->light_radius, 0);
    EXPECT_EQ(player->update_flags, view_work);
}

// The rolls here give 10 points a level, and CON adds or takes half points for each level. The
// product is halved at the end: at level 11, 3 * 11 / 2 = 16 gives 126, while halving first would
// give 11 * 1 and 121. With no rolls and a low CON the sum falls below zero, and the floor of
// level + 1 makes it 11.
TEST_F(PlayerLimits, MaximumHitPoints) {
    // Lowlander Sellsword: CON 15 is 18 in use (+ 3 a level, in halves); CON 3 is 6 (- 1).
    const struct {
        const char* what;
        int level, stat;
        step setup;
        int hit_points;
    } cases[] = {
        {"level 10", 10, 15, [] {}, 100 + 3 * 10 / 2},
        {"level 11 halves the CON part after multiplying", 11, 15, [] {}, 110 + 3 * 11 / 2},
        {"low CON", 10, 3, [] {}, 100 - 10 / 2},
        {"never below level + 1", 10, 3, [] { player->hit_point_rolls[10] = 0; }, 11},
        {"athletics: 5 percent", 10, 15, [this] { learn(specialty_athletics); }, 126},  // CON 38: + 5 halves
        {"level 0 reads the rolls of level 1", 0, 15, [] {}, 10},
        {"level 60 reads the rolls of level 50", 60, 15, [] {}, 500 + 3 * 60 / 2},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, c.level, c.stat);
        c.setup();
        // The CON in use comes out of the bonus calculation, so it must run after the setup and
        // before the maximum is worked out.
        recalculate();
        // The bonus calculation raises flags of its own; they are cleared so that the exact
        // comparisons below see those of the step alone.
        clear_pending();
        compute_max_hit_points();
        EXPECT_EQ(player->hit_points_max, c.hit_points) << c.what;
        EXPECT_EQ(player->redraw_flags, redraw_hit_points) << c.what;
        EXPECT_EQ(player->subwindow_flags, sheets) << c.what;
    }
}

// A lower maximum pulls the current points down with it, and a higher one does not give them back.
// At level 10, CON 15 gives 100 + 15 = 115 and CON 3 gives 100 - 5 = 95.
TEST_F(PlayerLimits, CurrentHitPointsFallToALoweredMaximum) {
    make_character(race_lowlander, class_sellsword, 10);
    recalculate();
    compute_max_hit_points();
    ASSERT_EQ(player->hit_points_max, 115);
    player->hit_points_now = 115;
    player->hit_points_remainder = 4000;
    player->stat_now[stat_con] = 3;
    recalculate();
    clear_pending();
    compute_max_hit_points();
    EXPECT_EQ(player->hit_points_max, 95);
    EXPECT_EQ(player->hit_points_now, 95);
    // The fraction goes too: at the maximum, a remainder of 4000 would stand for a part of a point
    // above it.
    EXPECT_EQ(player->hit_points_remainder, 0);
    // Raising the maximum leaves the current points alone; no change, no work.
    player->stat_now[stat_con] = 15;
    recalculate();
    compute_max_hit_points();
    EXPECT_EQ(player->hit_points_max, 115);
    EXPECT_EQ(player->hit_points_now, 95);
    clear_pending();
    // Nothing changed since the last call, so no redraw is asked for.
    compute_max_hit_points();
    EXPECT_EQ(player->redraw_flags, 0u);
    EXPECT_EQ(player->subwindow_flags, 0u);
}

// Mana is levels * rate, rounded to the nearest ten and divided by it, plus 1. For the arcanist at
// level 30 that is (390 + 5) / 10 + 1 = 40. Levels count from the first spell, so the lightfinger
// at 5 has one: (11 + 5) / 10 + 1 = 2, halved to 1 for lacking strong magic, plus 1 again makes 2.
// The losses for shape, gloves and armour are then measured against the 40.
TEST_F(PlayerLimits, MaximumManaByLevelsStatAndSpecialties) {
    // Arcanist: INT 15 is 18/10 (13 a ten levels), strong magic, first spell at 1.
    // Lightfinger: INT 15 is 16 (11), no strong magic, first spell at 5.
    const struct {
        const char* what;
        int cls, level;
        step setup;
        int mana;
    } cases[] = {
        {"arcanist level 10", class_arcanist, 10, [] {}, (13 * 10 + 5) / 10 + 1},
        {"arcanist level 30", class_arcanist, 30, [] {}, 40},
        {"clarity: 5 percent and INT 18/30", class_arcanist, 30, [this] { learn(specialty_clarity); },
         (15 * 30 + 5) / 10 + 1 + 46 / 20},
        {"lightfinger level 4: no spell yet", class_lightfinger, 4, [] {}, 0},
        {"lightfinger level 5: one level, halved, then 1 more", class_lightfinger, 5, [] {}, 2},
        {"lightfinger level 30", class_lightfinger, 30, [] {}, ((11 * 26 + 5) / 10 + 1) / 2 + 1},
        {"a shape costs a third", class_arcanist, 30, [] { player->shape_index = shape_ferret; }, 40 * 2 / 3},
        {"gloves of free action do not hinder",
         class_arcanist, 30,
         [this] { add_kind_flags(wear(slot_gloves, tval_gloves, 1), 0, 0, obj3_FREE_ACT); }, 40},
        {"gloves of magic mastery do not hinder", class_arcanist, 30,
         [this] { add_kind_flags(wear(slot_gloves, tval_gloves, 1), obj1_MAGIC_MASTERY, 0, 0); }, 40},
        {"gloves hinder arcane casting", class_arcanist, 30, [this] { wear(slot_gloves, tval_gloves, 1); },
         40 * 3 / 4},
        {"gloves do not hinder prayers", class_votary, 30, [this] { wear(slot_gloves, tval_gloves, 1); },
         40},
        {"heavy armour: 150 over at 800 a point", class_arcanist, 30,
         [this] { wear(slot_body_armour, tval_hard_armour, 20); }, 40 - 150 * 40 / 800},
        {"armour proficiency: 100 over at 950", class_arcanist, 30,
         [this] {
             wear(slot_body_armour, tval_hard_armour, 20);
             // The specialty helps twice, with 50 less counted as over the limit and a larger
             // divisor. The loss falls from 150 * 40 / 800 = 7 to 100 * 40 / 950 = 4, so 36 mana
             // is left instead of 33.
             learn(specialty_armor_proficiency);
         },
         40 - 100 * 40 / 950},
        {"just over: no whole point lost", class_arcanist, 30,
         [this] { wear(slot_body_armour, tval_hard_armour, 20).weight = 310; }, 40},
        {"a class divisor of 0: no armour penalty", class_arcanist, 30,
         [this] {
             // The weight is divided by this figure, so a 0 has to skip the penalty altogether.
             p_magic_table[class_arcanist].spell_weight_divisor = 0;
             wear(slot_body_armour, tval_hard_armour, 20);
         },
         40},
        {"a negative divisor: no armour penalty either", class_arcanist, 30,
         [this] {
             p_magic_table[class_arcanist].spell_weight_divisor = -5;
             // Learned on purpose: the specialty enlarges the divisor, and a small negative one
             // could come out positive. The sign must be judged on the class's own figure, before
             // that gain is applied.
             learn(specialty_armor_proficiency);
             wear(slot_body_armour, tval_hard_armour, 20);
         },
         40},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, c.cls, c.level);
        c.setup();
        recalculate();
        clear_pending();
        quiet_recalculation = 1;  // the messages have their own test
        compute_max_mana();
        quiet_recalculation = 0;
        // The class table is shared by all rows, and making a new character is not relied on to
        // repair it, so the divisor is put back after each one.
        p_magic_table[class_arcanist].spell_weight_divisor = 800;
        EXPECT_EQ(player->mana_max, c.mana) << c.what;
        // A row that ends with no mana began with none, so there is no change to redraw.
        EXPECT_EQ(player->redraw_flags, c.mana ? redraw_mana : 0) << c.what;
        EXPECT_EQ(player->subwindow_flags, c.mana ? sheets : 0) << c.what;
    }
}

// The default character's class casts nothing, and the step leaves before it touches any mana
// field. The 7 and 3 are arbitrary and would be overwritten or cut if it went on; the gloves would
// set the encumbrance.
TEST_F(PlayerLimits, ManaOfAWarriorIsLeftAlone) {
    player->mana_max = 7;
    player->mana_now = 3;
    wear(slot_gloves, tval_gloves, 1);
    recalculate();
    clear_pending();
    compute_max_mana();
    EXPECT_EQ(player->mana_max, 7);
    EXPECT_EQ(player->mana_now, 3);
    EXPECT_EQ(player->redraw_flags, 0u);
    EXPECT_EQ(player->glove_encumbrance, 0);
}

TEST_F(PlayerLimits, EncumbranceIsAnnouncedOnceAndNeverWhileQuiet) {
    make_character(race_lowlander, class_arcanist, 30);
    recalculate();
    compute_max_mana();
    player->mana_now = 40;
    player->mana_remainder = 1234;
    new_messages();

    wear(slot_gloves, tval_gloves, 1);
    compute_max_mana();
    EXPECT_EQ(new_messages(), lines{"Your covered hands feel unsuitable for spellcasting."});
    // 40 * 3 / 4 = 30. As with hit points, the current mana is cut to the new maximum and its
    // fraction is dropped.
    EXPECT_EQ(player->mana_now, 30);  // down to the lowered maximum
    EXPECT_EQ(player->mana_remainder, 0);
    // The gloves are still on, but their state was already announced, so nothing is said again.
    compute_max_mana();
    EXPECT_TRUE(new_messages().empty());

    wear(slot_body_armour, tval_hard_armour, 20);
    quiet_recalculation = 1;
    compute_max_mana();
    // While quiet the penalty counts at once and only the message is held back. The announced
    // state stays as it was, so the first call after the quiet ends finds the difference and
    // speaks.
    EXPECT_TRUE(player->armour_encumbrance);
    EXPECT_TRUE(new_messages().empty());
    quiet_recalculation = 0;
    compute_max_mana();
    EXPECT_EQ(new_messages(), lines{"The weight of your armor encumbers your movement."});

    take_off(slot_gloves);
    take_off(slot_body_armour);
    compute_max_mana();
    // Each hindrance has its own message for ending, gloves before armour, and both can come from
    // one call.
    EXPECT_EQ(new_messages(),
              (lines{"Your hands feel more suitable for spellcasting.", "You feel able to move more freely."}));
    // Gloves and plate together (460 tenth-pounds) left 24; a raised maximum does not fill it.
    EXPECT_EQ(player->mana_max, 40);
    EXPECT_EQ(player->mana_now, 24);
}

// The free count is the slots open at this level less the specialties learned, and it may go
// negative. A new character has one slot and level 20 opens a second. A message is given when the
// free count moves away from the one last announced.
TEST_F(PlayerLimits, SpecialtySlotsOpenWithLevelAndCloseWhenLost) {
    compute_specialty_slots();
    EXPECT_EQ(player->specialties_in_use, 1);
    EXPECT_EQ(player->free_specialty_slots, 1);
    EXPECT_EQ(new_messages(), lines{"You may learn a specialist ability using the 'O' key."});
    EXPECT_EQ(player->redraw_flags, redraw_specialties);
    clear_pending();
    compute_specialty_slots();
    EXPECT_TRUE(new_messages().empty());
    EXPECT_EQ(player->redraw_flags, 0u);

    // Learning takes the slot and its count as announced.
    player->learned_specialties[0] = specialty_armsman;
    player->free_specialty_slots = player->previous_free_specialty_slots = 0;
    compute_specialty_slots();
    EXPECT_TRUE(new_messages().empty());

    player->character_level = 20;
    quiet_recalculation = 1;  // the slot messages are never quieted
    compute_specialty_slots();
    quiet_recalculation = 0;
    EXPECT_EQ(player->specialties_in_use, 2);
    EXPECT_EQ(new_messages(), lines{"You may learn a specialist ability using the 'O' key."});

    player->learned_specialties[1] = specialty_fury;
    player->free_specialty_slots = player->previous_free_specialty_slots = 0;
    // One level below the threshold closes the second slot: 1 open - 2 learned = -1, which is told
    // as a loss.
    player->character_level = 19;
    clear_pending();
    compute_specialty_slots();
    EXPECT_EQ(player->free_specialty_slots, -1);
    EXPECT_EQ(new_messages(), lines{"You have lost specialist abilities."});
    EXPECT_EQ(player->redraw_flags, redraw_specialties);
    // Nothing is erased from the learned list. The first specialties_in_use entries count, so the
    // one learned last stops working first and comes back by itself when the slot reopens.
    EXPECT_TRUE(player_has_specialty(specialty_armsman));
    EXPECT_FALSE(player_has_specialty(specialty_fury));

    player->character_level = 20;
    compute_specialty_slots();
    EXPECT_EQ(player->free_specialty_slots, 0);
    // Coming back from below zero to 0 has its own wording. There is no free slot, so the
    // invitation to learn would be wrong here.
    EXPECT_EQ(new_messages(), lines{"You have regained specialist abilities."});
    EXPECT_TRUE(player_has_specialty(specialty_fury));
}

TEST_F(PlayerLimits, ExtraSpecialtySlotAndTheLimitOfTen) {
    // The class flags for specialties start at number 192, so the bit is the specialty's number
    // less 192. It opens one more slot than the level alone: 2 at level 1.
    p_class_table[class_sellsword].specials |= 1u << (specialty_xtra_specialty - 192);
    compute_specialty_slots();
    EXPECT_EQ(player->specialties_in_use, 2);
    EXPECT_EQ(player->free_specialty_slots, 2);
    player->character_level = 400;  // beyond any real level
    compute_specialty_slots();
    // The count says how many entries of the learned list are in use, so it has to stop at the
    // list's limit however high the level is.
    EXPECT_EQ(player->specialties_in_use, learned_specialty_max);
}

// Without the race and class records there is nothing to calculate from, and all five steps return
// at once. The 5 and 4 set here would be replaced if a step went ahead.
TEST_F(PlayerLimits, NothingHappensBeforeTheRecordsArePointed) {
    forget_player_records();
    player->hit_points_max = 5;
    player->light_radius = 4;
    compute_player_bonuses(false);
    compute_light_radius();
    compute_max_hit_points();
    compute_max_mana();
    compute_specialty_slots();
    EXPECT_EQ(player->speed_value, 0);
    EXPECT_EQ(player->light_radius, 4);
    EXPECT_EQ(player->hit_points_max, 5);
    EXPECT_EQ(player->specialties_in_use, 0);
    EXPECT_EQ(player->update_flags | player->redraw_flags, 0u);
}

// A fresh Arcanist with a 50 lb maul and cloth gloves, all five steps pending.
void dress_arcanist(CharacterTest& t) {
    t.make_character(race_lowlander, class_arcanist, 10);
    t.wear(slot_weapon, tval_hafted, 4);
    t.wear(slot_gloves, tval_gloves, 1);
    t.wear(slot_light, tval_light, 0).pval = 100;
    // All five are set together, so the order in which they run is decided by the work rows and
    // not by the caller.
    player->update_flags = update_bonuses | update_light_radius | update_hit_points | update_mana | update_specialties;
}

// The three messages also show the order: the heavy weapon from the bonuses, the gloves from mana,
// the free slot from the specialties. Mana is (130 + 5) / 10 + 1 = 14, and the gloves leave 14 * 3
// / 4 = 10.
TEST_F(PlayerLimits, UpdateWorkRunsTheFiveStepsOnceEachInOrder) {
    // The flags are carried out through these rows, so they have to be installed before the pass.
    install_pending_work_rows();
    dress_arcanist(*this);
    process_update_flags();
    // Hit points and mana used the stats of this pass's bonus calculation.
    EXPECT_EQ(player->hit_points_max, 100 + 0 * 10 / 2);  // CON 14: row 11 adds nothing
    EXPECT_EQ(player->mana_max, ((13 * 10 + 5) / 10 + 1) * 3 / 4);
    EXPECT_EQ(player->light_radius, 1);
    EXPECT_EQ(player->specialties_in_use, 1);
    EXPECT_EQ(new_messages(),
              (lines{"You have trouble wielding such a heavy weapon.",
                     "Your covered hands feel unsuitable for spellcasting.",
                     "You may learn a specialist ability using the 'O' key."}));
    // The calculation re-armed itself for the redraws it asked for; the others are done.
    EXPECT_EQ(player->update_flags & (update_light_radius | update_hit_points | update_mana | update_specialties),
              0u);
    EXPECT_TRUE(player->update_flags & update_bonuses);
    EXPECT_EQ(player->previous_light_radius, 1);
}

// Goes one stage further than the message log and looks at the drawn screen, whose row 0 is the
// message line.
TEST_F(PlayerLimits, AnUpdatePassShowsTheHeavyWeaponOnTheMessageLine) {
    install_pending_work_rows();
    options->option_values[opt_auto_more] = 0;
    std::string screen = run_keys_through_term("", [this] {
        // The character is made inside the callback, with its stat value down at 3 so that the
        // maul is too heavy to wield.
        make_character(race_lowlander, class_sellsword, 1, 3);
        wear(slot_weapon, tval_hafted, 4);
        player->update_flags = update_bonuses;
        handle_pending_updates();
    });
    EXPECT_EQ(dump_row(screen, 0), "You have trouble wielding such a heavy weapon.");
}

}  // namespace
