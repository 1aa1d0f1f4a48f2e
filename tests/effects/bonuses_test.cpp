/*
 * Checks how recalculate() turns a character's race, class, level, specialties, worn items, shape
 * and timers into the derived fields of the global player record. The table tests build a
 * character for each row, apply one change, recalculate and compare, so a row's numbers hold only
 * if nothing carries over from the row before. The order matters throughout: make_character first,
 * then gear, timers or raw stats, then recalculate, and only then the reads. Effects of one item
 * or timer are often measured as the difference between two recalculations, which cancels what
 * race and class contribute. A few rules are also tested by calling their functions directly,
 * without a recalculation in between.
 */
#include "effects/bonuses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "character_fixture.h"
#include "effects/computed_part.h"
#include "effects/stat_values.h"
#include "game/specialties.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "world/level_layers.h"

namespace {

using Bonuses = CharacterTest;
using step = std::function<void()>;

// The ring of might and friends: library kinds whose pval the test sets.
constexpr int ring_might = 24, ring_stamina = 27, ring_swiftness = 31, ring_shadows = 40, ring_embers = 18,
              ring_rime = 19, ring_steadfastness = 9;
// In this file the amulet mostly serves as a second carrier for flags added by add_kind_flags, in
// a slot that does not compete with the rings.
constexpr int amulet_owlsight = 5;

// Each row compares the value in use, the undrained top and the table row. Race, class, gear,
// specialty and shape count in steps rather than points, so the same bonus moves a high stat much
// further than a low one.
TEST_F(Bonuses, StatsTakeRaceClassEquipmentSpecialtyAndShapeSteps) {
    const struct {
        const char* what;
        int race, cls, level;
        step setup;
        // Up to 18 a step is one point and above it ten, so 28 stands for 18/10. The first row
        // starts from 15 and takes nine steps: 16, 17, 18, 28, 38, 48, 58, 68, 78. The drained row
        // starts its value in use from 10 and takes the class's four steps to 14, while the top
        // takes the same four from 15 to 28.
        int stat, in_use, top;
    } cases[] = {
        {"race and class: 9 steps", race_cragborn, class_sellsword, 1, [] {}, stat_str, 78, 78},
        {"class alone lowers", race_lowlander, class_sellsword, 1, [] {}, stat_wis, 13, 13},
        {"a ring of might +3", race_lowlander, class_sellsword, 1,
         [this] { wear(slot_left_ring, tval_ring, ring_might).pval = 3; }, stat_str, 58, 58},
        {"two rings add", race_lowlander, class_sellsword, 1,
         [this] {
             // wear hands back a reference to the worn item, so a pval set after wearing is what
             // the following recalculation reads. Two rings of 1 make two steps: 18 to 28 to 38.
             wear(slot_left_ring, tval_ring, ring_stamina).pval = 1;
             wear(slot_right_ring, tval_ring, ring_stamina).pval = 1;
         },
         stat_con, 38, 38},
        {"athletics: DEX + 2", race_lowlander, class_sellsword, 1, [this] { learn(specialty_athletics); }, stat_dex,
         18, 18},
        {"clarity: WIS + 2", race_lowlander, class_sellsword, 1, [this] { learn(specialty_clarity); }, stat_wis, 15,
         15},
        {"lion: STR + 3", race_lowlander, class_sellsword, 1, [] { player->shape_index = shape_lion; }, stat_str, 58,
         58},
        {"bear at 40: STR + 3", race_lowlander, class_sellsword, 40, [] { player->shape_index = shape_bear; },
         stat_str, 58, 58},
        {"wooden at 46: STR + 3", race_rootkin, class_sellsword, 46, [] {}, stat_str, 88, 88},
        {"wooden at 46: DEX - 3", race_rootkin, class_sellsword, 46, [] {}, stat_dex, 10, 10},
        {"wooden at 25: no growth", race_rootkin, class_sellsword, 25, [] {}, stat_con, 58, 58},
        {"drained STR keeps its top", race_lowlander, class_sellsword, 1, [] { player->stat_now[stat_str] = 10; },
         stat_str, 14, 28},
    };
    for (const auto& c : cases) {
        // A fresh character per row, since the expected values leave no room for a ring, shape or
        // drained stat left by the row before.
        make_character(c.race, c.cls, c.level);
        // Rows that change nothing still carry an empty lambda, because calling a std::function
        // that holds no target throws std::bad_function_call.
        c.setup();
        recalculate();
        EXPECT_EQ(player->stat_in_use[c.stat], c.in_use) << c.what;
        EXPECT_EQ(player->stat_top[c.stat], c.top) << c.what;
        // The index follows the value in use and not the top, so a drained stat also looks up its
        // bonuses in a lower row.
        EXPECT_EQ(player->stat_table_index[c.stat], stat_table_row(c.in_use)) << c.what;
    }
}

// 20 is the neutral level. A resistance adds 2, an immunity 10 in place of that 2, the minor base
// resistance 1, a timer 3 or 4, and a racial weakness takes 1 off. The real and the known level
// are kept apart, so an item the player has not identified raises only the real one: 22 against 20
// for the unknown ring of rime.
TEST_F(Bonuses, ResistancesRealAndKnown) {
    const struct {
        const char* what;
        int race;
        step setup;
        int element, real, known;
    } cases[] = {
        {"nothing", race_lowlander, [] {}, element_fire, 20, 20},
        {"a known ring of embers", race_lowlander, [this] { wear(slot_left_ring, tval_ring, ring_embers); },
         element_fire, 22, 22},
        {"an unknown ring of rime", race_lowlander, [this] { wear(slot_left_ring, tval_ring, ring_rime, false); },
         element_cold, 22, 20},
        {"immunity instead of the resistance", race_lowlander,
         [this] { add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), 0, obj2_IM_FIRE, 0); },
         element_fire, 30, 30},
        {"minor base resistance", race_lowlander,
         [this] { add_kind_flags(wear(slot_amulet, tval_amulet, amulet_owlsight), 0, obj2_RES_BASE_MINOR, 0); },
         element_acid, 21, 21},
        {"minor base with a resistance", race_lowlander,
         [this] {
             // The minor and the full resistance add up instead of the better one winning: 20 + 1
             // + 2 = 23.
             add_kind_flags(wear(slot_amulet, tval_amulet, amulet_owlsight), 0, obj2_RES_BASE_MINOR, 0);
             wear(slot_left_ring, tval_ring, ring_rime);
         },
         element_cold, 23, 23},
        {"minor base does nothing for poison", race_lowlander,
         [this] { add_kind_flags(wear(slot_amulet, tval_amulet, amulet_owlsight), 0, obj2_RES_BASE_MINOR, 0); },
         element_poison, 20, 20},
        {"three immunities stop at 49", race_lowlander,
         [this] {
             // add_kind_flags marks the kind and not the single ring, so the second ring of embers
             // worn below is an immunity too although it gets no flags of its own. The sum is 20 +
             // 3 * 10 = 50, one more than the ceiling of 49.
             add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), 0, obj2_IM_FIRE, 0);
             wear(slot_right_ring, tval_ring, ring_embers);
             add_kind_flags(wear(slot_amulet, tval_amulet, amulet_owlsight), 0, obj2_IM_FIRE, 0);
         },
         element_fire, 49, 49},
        {"the race's own, known", race_rootkin, [] {}, element_poison, 22, 22},
        {"wooden: fire - 1", race_rootkin, [] {}, element_fire, 19, 19},
        {"shadow: light - 1", race_gloamkin, [] {}, element_light, 19, 19},
        {"gloamkin: dark", race_gloamkin, [] {}, element_dark, 22, 22},
        {"timed fire + 3", race_lowlander, [] { player->timer_resist_fire = 5; }, element_fire, 23, 23},
        {"timed lightning + 4 enhanced", race_lowlander,
         [this] {
             // Enhanced magic lifts the timed bonus from 3 to 4, so 20 becomes 24. The timer's own
             // value does not scale the bonus: 5 turns here and 1 turn in the poison row both
             // count in full.
             player->timer_resist_lightning = 5;
             learn(specialty_enhance_magic);
         },
         element_lightning, 24, 24},
        {"timed poison on top of the race", race_rootkin, [] { player->timer_resist_poison = 1; }, element_poison,
         25, 25},
        {"magic defence: confusion + 2", race_lowlander, [] { player->timer_magic_defence = 3; },
         element_confusion, 22, 22},
    };
    for (const auto& c : cases) {
        make_character(c.race, class_sellsword, 1);
        c.setup();
        recalculate();
        EXPECT_EQ(player->resist_levels[c.element], c.real) << c.what;
        // Checked apart from the real level because the known one is what an unidentified item
        // must not give away.
        EXPECT_EQ(player->known_resist_levels[c.element], c.known) << c.what;
    }
}

// Fills both arrays directly and calls the clamp alone, since reaching such extremes through
// equipment would take many items.
TEST_F(Bonuses, ClampKeepsBothArraysWithinTenAndFortyNine) {
    for (int e = 0; e < player_element_count; e++) {
        player->resist_levels[e] = static_cast<uint8_t>(e * 20);
        // The levels are unsigned bytes. Index 13 holds 255 - 13 = 242, which has to come out as
        // the ceiling 49; read as a signed byte it would be -14 and end at the floor of 10.
        player->known_resist_levels[e] = static_cast<uint8_t>(255 - e);
    }
    // The inputs 0, 20, 40 and 60 cover a value below the range, two inside it that must stay as
    // they are, and one above it.
    clamp_resist_levels();
    EXPECT_EQ(player->resist_levels[0], 10);
    EXPECT_EQ(player->resist_levels[1], 20);
    EXPECT_EQ(player->resist_levels[2], 40);
    EXPECT_EQ(player->resist_levels[3], 49);
    EXPECT_EQ(player->known_resist_levels[13], 49);
}

// Item flags, race flags and specialties all end in ability_bytes. The bytes are worked out anew
// by each recalculation, so an ability from an item must vanish once the item is off and the
// values are recalculated.
TEST_F(Bonuses, AbilitiesFromWordsThreeAndTwo) {
    object& ring = wear(slot_left_ring, tval_ring, ring_steadfastness);  // RES_FEAR
    add_kind_flags(ring, 0, obj2_RES_BLIND | obj2_SUST_CON, obj3_TELEPATHY | obj3_BLESSED);
    recalculate();
    EXPECT_TRUE(player->ability_bytes[ability_res_fear]);
    EXPECT_TRUE(player->ability_bytes[ability_res_blind]);
    EXPECT_TRUE(player->ability_bytes[ability_sust_con]);
    EXPECT_TRUE(player->ability_bytes[ability_telepathy]);
    EXPECT_TRUE(player->ability_bytes[ability_blessed]);
    EXPECT_FALSE(player->ability_bytes[ability_sust_str]);
    // Taking the ring off changes the abilities only at the next recalculation, hence the call
    // that follows.
    take_off(slot_left_ring);
    recalculate();
    EXPECT_FALSE(player->ability_bytes[ability_res_fear]);
    EXPECT_FALSE(player->ability_bytes[ability_telepathy]);

    // The race's words, and what specialties grant by level.
    make_character(race_cragborn, class_sellsword, 30);  // SUST_STR | REGEN; relentless
    recalculate();
    EXPECT_TRUE(player->ability_bytes[ability_sust_str]);
    EXPECT_TRUE(player->ability_bytes[ability_regen]);
    EXPECT_TRUE(player->ability_bytes[ability_res_fear]);
    // This character has the fear resistance but no regeneration, which also shows that the race
    // flags of the Cragborn before it are not carried over.
    make_character(race_lowlander, class_sellsword, 39);
    recalculate();
    EXPECT_TRUE(player->ability_bytes[ability_res_fear]);
    EXPECT_FALSE(player->ability_bytes[ability_regen]);
}

// The black breath is the exception to abilities being rebuilt from what is worn: an item with
// DRAIN_EXP sets it, and it outlasts the item. Clearing it along with the other ability bytes
// would break the second check.
TEST_F(Bonuses, DrainingItemGivesTheBlackBreathForGood) {
    object& ring = wear(slot_right_ring, tval_ring, ring_embers);
    add_kind_flags(ring, 0, 0, obj3_DRAIN_EXP);
    recalculate();
    EXPECT_TRUE(player->ability_bytes[ability_black_breath]);
    take_off(slot_right_ring);
    recalculate();
    EXPECT_TRUE(player->ability_bytes[ability_black_breath]);
}

// The real values drive play and the shown ones are what the player may know. An unknown item
// gives away its base armour but not its bonuses, so the two sets differ only in armour bonus and
// to-hit. The 1 and 2 of the empty row, from DEX, are contained in each later row.
TEST_F(Bonuses, WornArmourRealAndShown) {
    // Lowlander Sellsword at 15: DEX 16 gives armour + 1 and to-hit + 2.
    const struct {
        const char* what;
        step setup;
        int real_base, shown_base, real_bonus, shown_bonus, real_hit, shown_hit;
    } cases[] = {
        {"nothing", [] {}, 0, 0, 1, 1, 2, 2},
        {"known round shield + 4", [this] { wear(slot_shield, tval_shield, 3).to_a = 4; }, 6, 6, 5, 5, 2, 2},
        {"unknown shield: the base shows, the bonus does not",
         [this] { wear(slot_shield, tval_shield, 3, false).to_a = 4; }, 6, 6, 5, 1, 2, 2},
        {"shield on the back of a greatsword: a third and half the bonus",
         [this] {
             // The shield's base of 6 falls to a third, 2. Its bonus of 5 is halved and truncated
             // to 2, and the 1 from DEX makes 3. The greatsword is what triggers this, so it has
             // to be worn along with the shield.
             wear(slot_shield, tval_shield, 3).to_a = 5;
             wear(slot_weapon, tval_sword, 25);
         },
         2, 2, 3, 3, 2, 2},
        {"shield mastery doubles",
         [this] {
             // Only the base is doubled, 6 to 12; the armour bonus stays at the 1 from DEX.
             wear(slot_shield, tval_shield, 3);
             learn(specialty_shield_mast);
         },
         12, 12, 1, 1, 2, 2},
        {"armour mastery: five thirds of the body armour",
         [this] {
             object& mail = wear(slot_body_armour, tval_hard_armour, 3);
             // Fixed numbers keep the row independent of the kind's own data: 10 * 5 / 3 truncates
             // to 16, and a to_h of 0 leaves the 2 from DEX as the whole to-hit.
             mail.ac = 10, mail.to_h = 0;
             learn(specialty_armor_mast);
         },
         16, 16, 1, 1, 2, 2},
        {"gloves and boots give to-hit; unknown ones only the real value",
         [this] {
             object& gloves = wear(slot_gloves, tval_gloves, 1);
             // Real to-hit is 2 from DEX + 2 from the gloves + 5 from the boots = 9. The unknown
             // boots keep their 5 out of the shown value, which stops at 4, while their base
             // armour still counts in both: 1 + 1 = 2.
             gloves.ac = 1, gloves.to_h = 2;
             object& boots = wear(slot_boots, tval_boots, 2, false);
             boots.ac = 1, boots.to_h = 5;
         },
         2, 2, 1, 1, 9, 4},
        {"the weapon's to-hit is not added", [this] { wear(slot_weapon, tval_sword, 1).to_h = 7; }, 0, 0, 1, 1, 2,
         2},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 1);
        c.setup();
        recalculate();
        EXPECT_EQ(player->real_base_armour, c.real_base) << c.what;
        EXPECT_EQ(player->shown_base_armour, c.shown_base) << c.what;
        EXPECT_EQ(player->real_armour_bonus, c.real_bonus) << c.what;
        EXPECT_EQ(player->shown_armour_bonus, c.shown_bonus) << c.what;
        EXPECT_EQ(player->real_to_hit, c.real_hit) << c.what;
        EXPECT_EQ(player->shown_to_hit, c.shown_hit) << c.what;
    }
}

// The computed values a timed effect moves.
struct combat_values {
    // The table in the next test fills these by position, so changing the order of the fields
    // shifts each of its rows without a compile error.
    int to_hit, to_dam, armour, speed, infravision, missile, throwing, saving;
    // EXPECT_EQ needs the comparison; the defaulted one compares field by field and so takes in a
    // field added later.
    bool operator==(const combat_values&) const = default;
};
// Takes a snapshot of the current values, so recalculate must have run before. It also checks that
// real and shown values agree, which holds because its callers wear nothing unknown. The checks
// are not fatal, so the snapshot is returned even if one fails.
combat_values combat_now() {
    EXPECT_EQ(player->real_to_hit, player->shown_to_hit);
    EXPECT_EQ(player->real_to_dam, player->shown_to_dam);
    EXPECT_EQ(player->real_armour_bonus, player->shown_armour_bonus);
    return {player->real_to_hit, player->real_to_dam, player->real_armour_bonus, player->speed_value,
            player->infravision_range, player->missile_skill, player->throwing_skill, player->saving_throw};
}
// Must subtract in the order of the fields; a field added to the struct but left out here would be
// zero in each difference and hide a change.
combat_values operator-(const combat_values& a, const combat_values& b) {
    return {a.to_hit - b.to_hit, a.to_dam - b.to_dam, a.armour - b.armour, a.speed - b.speed,
            a.infravision - b.infravision, a.missile - b.missile, a.throwing - b.throwing, a.saving - b.saving};
}
// Lets GoogleTest print the fields on a mismatch instead of raw bytes. It is found through the
// namespace of combat_values, so it has to stay in the same namespace as the type.
std::ostream& operator<<(std::ostream& out, const combat_values& v) {
    return out << "hit " << v.to_hit << " dam " << v.to_dam << " ac " << v.armour << " speed " << v.speed
               << " infra " << v.infravision << " missile " << v.missile << " throw " << v.throwing << " save "
               << v.saving;
}

// Takes a snapshot, starts one timer, recalculates and compares the difference, so the character's
// own values drop out. Stun has a sharp border: 50 costs 5 to-hit and damage, 51 costs 20. The 39
// on the saving throw under magic defence is half the way from this character's 22 to 100.
TEST_F(Bonuses, TimedEffectsAndTheirEnhancedValues) {
    const struct {
        const char* what;
        // A pointer to member lets one loop set a different timer field in each row.
        int16_t player_record::*timer;
        int16_t value;
        bool enhanced;
        int cls;
        // Order: to-hit, damage, armour, speed, infravision, missile, throwing, saving. An empty
        // pair of braces means that no value moves, as for see invisible, whose whole effect is
        // the ability.
        combat_values change;
        ability_index ability;  // set by the effect; ability_black_breath for none
    } cases[] = {
        {"stun 50", &player_record::stun_severity, 50, false, class_sellsword, {-5, -5, 0, 0, 0, 0, 0, 0},
         ability_black_breath},
        {"stun 51", &player_record::stun_severity, 51, false, class_sellsword, {-20, -20, 0, 0, 0, 0, 0, 0},
         ability_black_breath},
        {"magic defence", &player_record::timer_magic_defence, 9, false, class_sellsword,
         {0, 0, 25, 0, 0, 0, 0, 39}, ability_res_blind},
        {"magic defence enhanced", &player_record::timer_magic_defence, 9, true, class_sellsword,
         {0, 0, 35, 0, 0, 0, 0, 39}, ability_res_blind},
        {"blessing", &player_record::timer_blessing, 9, false, class_sellsword, {10, 0, 5, 0, 0, 0, 0, 0},
         ability_black_breath},
        {"blessing enhanced", &player_record::timer_blessing, 9, true, class_sellsword, {15, 0, 10, 0, 0, 0, 0, 0},
         ability_black_breath},
        {"mystic shield", &player_record::timer_mystic_shield, 9, false, class_sellsword,
         {0, 0, 50, 0, 0, 0, 0, 0}, ability_black_breath},
        {"mystic shield enhanced", &player_record::timer_mystic_shield, 9, true, class_sellsword,
         {0, 0, 65, 0, 0, 0, 0, 0}, ability_black_breath},
        {"mystic shield, evil", &player_record::timer_mystic_shield, 9, false, class_gravecaller,
         {0, 0, 35, 0, 0, 0, 0, 0}, ability_black_breath},
        {"mystic shield, evil enhanced", &player_record::timer_mystic_shield, 9, true, class_gravecaller,
         {0, 0, 50, 0, 0, 0, 0, 0}, ability_black_breath},
        {"heroism", &player_record::timer_heroism, 9, false, class_sellsword, {10, 5, 0, 0, 0, 0, 0, 0},
         ability_res_fear},
        {"heroism enhanced", &player_record::timer_heroism, 9, true, class_sellsword, {15, 10, 0, 0, 0, 0, 0, 0},
         ability_res_fear},
        {"berserk", &player_record::timer_berserk, 9, false, class_sellsword, {5, 15, -10, 0, 0, -20, -20, 0},
         ability_res_fear},
        {"berserk enhanced", &player_record::timer_berserk, 9, true, class_sellsword,
         {10, 20, -15, 0, 0, -20, -20, 0}, ability_res_fear},
        {"haste", &player_record::timer_haste, 9, false, class_sellsword, {0, 0, 0, 10, 0, 0, 0, 0},
         ability_black_breath},
        {"haste enhanced", &player_record::timer_haste, 9, true, class_sellsword, {0, 0, 0, 13, 0, 0, 0, 0},
         ability_black_breath},
        {"slowness, enhanced or not", &player_record::timer_slowness, 9, true, class_sellsword,
         {0, 0, 0, -10, 0, 0, 0, 0}, ability_black_breath},
        {"see invisible", &player_record::timer_see_invisible, 9, false, class_sellsword, {},
         ability_see_invis},
        {"infravision", &player_record::timer_infravision, 9, false, class_sellsword, {0, 0, 0, 0, 3, 0, 0, 0},
         ability_black_breath},
        {"infravision enhanced", &player_record::timer_infravision, 9, true, class_sellsword,
         {0, 0, 0, 0, 5, 0, 0, 0}, ability_black_breath},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, c.cls, 1);
        // Learned before the first snapshot, so whatever the specialty does by itself is in both
        // snapshots and only the effect's enhanced share is measured.
        if (c.enhanced) learn(specialty_enhance_magic);
        recalculate();
        combat_values before = combat_now();
        // Read before the timer starts, to prove later that the ability comes from the effect and
        // not from the race or class.
        bool had_ability = player->ability_bytes[c.ability];
        player->*c.timer = c.value;
        recalculate();
        EXPECT_EQ(combat_now() - before, c.change) << c.what;
        // ability_black_breath marks a row without an ability, so it is skipped here and the byte
        // read above goes unused.
        if (c.ability != ability_black_breath) {
            EXPECT_FALSE(had_ability) << c.what;
            EXPECT_TRUE(player->ability_bytes[c.ability]) << c.what;
        }
    }
}

// A weapon's weight is in tenth-pounds. Below 30 it counts as 30 for the blows, so 8 and 30 both
// give 4. The heaviest, 300, is exactly what STR 18/10 handles and so is not yet a heavy weapon.
TEST_F(Bonuses, BlowsByStrengthAndDexterityLightWeaponsCountAsThreePounds) {
    // STR 18/10 (row 16, power 30), DEX 18/100 (row 25, column 6).
    const struct {
        int weight, blows;
    } cases[] = {{8, 4}, {30, 4}, {40, 3}, {60, 3}, {100, 2}, {300, 2}};
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 1);
        // 108 is 18/90; the class's one step of DEX makes it 18/100. Both the current and the peak
        // value are set, so the stat is raised and not merely out of step with its peak.
        player->stat_now[stat_dex] = player->stat_peak[stat_dex] = 108;
        wear(slot_weapon, tval_sword, 1).weight = static_cast<int16_t>(c.weight);
        recalculate();
        EXPECT_EQ(player->blows_per_turn, c.blows) << c.weight;
        EXPECT_FALSE(player->heavy_weapon) << c.weight;
        // Digging takes the true weight and not the minimum used for blows: 8 / 10 truncates to 0,
        // while 300 adds 30.
        EXPECT_EQ(player->digging_skill, 10 + c.weight / 10) << c.weight;
    }

    // Bare hands: level / 20 + 2.
    const struct {
        // The division truncates, so level 19 still gives 0 + 2 = 2 blows, level 20 gives 3, and
        // level 45 gives 2 + 2 = 4.
        int level, blows;
    } bare[] = {{1, 2}, {19, 2}, {20, 3}, {45, 4}};
    for (const auto& b : bare) {
        make_character(race_lowlander, class_sellsword, b.level);
        recalculate();
        EXPECT_EQ(player->blows_per_turn, b.blows) << b.level;
    }
}

TEST_F(Bonuses, HeavyWeaponGetsOneBlowAndAToHitPenalty) {
    recalculate();
    // Baselines without a weapon; the checks below compare with them so that the to-hit from DEX
    // does not enter the expected numbers.
    int bare_hit = player->real_to_hit, bare_digging = player->digging_skill;
    wear(slot_weapon, tval_hafted, 4);  // the titan maul, 50 lb; STR 18/10 handles 30
    recalculate();
    EXPECT_TRUE(player->heavy_weapon);
    EXPECT_EQ(player->blows_per_turn, 1);
    // Two points for each pound over the limit: 50 - 30 = 20 pounds, so -40. The heavy launcher
    // follows the same rate, 10 pounds against 6 giving -8.
    EXPECT_EQ(player->real_to_hit - bare_hit, -40);
    EXPECT_EQ(player->shown_to_hit - bare_hit, -40);
    EXPECT_EQ(player->digging_skill, bare_digging);  // a weapon too heavy does not dig

    // At exactly the limit it is not heavy.
    inventory[slot_weapon].weight = 300;
    // The comparison is strict: 300 tenth-pounds against a limit of 30 pounds carries neither the
    // flag nor any part of the penalty.
    recalculate();
    EXPECT_FALSE(player->heavy_weapon);
    EXPECT_EQ(player->real_to_hit, bare_hit);
}

// Shots start from the 10 that DEX gives. A fast specialty adds 5, a very fast one 10, a launcher
// without either 2, and the SHOTS flag another 10. Might flags add to the multiplier, and the
// launcher's sval decides which ammunition it fires.
TEST_F(Bonuses, LaunchersShotsMightAndAmmunition) {
    // A Waywarden (very fast bows, fast crossbows) with DEX 18/100: shots_by_dex gives 10.
    const struct {
        const char* what;
        int cls, sval;
        step setup;
        int shots, multiplier, ammo;
    } cases[] = {
        {"sling", class_waywarden, 2, [] {}, 12, 2, tval_shot},
        {"shortbow, very fast", class_waywarden, 12, [] {}, 20, 2, tval_arrow},
        {"longbow, very fast", class_waywarden, 13, [] {}, 20, 3, tval_arrow},
        {"light crossbow, fast", class_waywarden, 23, [] {}, 15, 3, tval_bolt},
        {"heavy crossbow, fast", class_waywarden, 24, [] {}, 15, 4, tval_bolt},
        {"sling, fast", class_lightfinger, 2, [] {}, 15, 2, tval_shot},
        {"longbow without a specialty", class_lightfinger, 13, [] {}, 12, 3, tval_arrow},
        {"a ring of extra shots", class_waywarden, 13,
         [this] { add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), obj1_SHOTS, 0, 0); }, 30, 3,
         tval_arrow},
        {"might one and two", class_waywarden, 13,
         [this] {
             // One ring and one amulet: 3 + 1 + 2 = 6. The 20 shots also depend on the row before
             // having left nothing behind, since it put SHOTS on this same kind of ring.
             add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), obj1_MIGHT1, 0, 0);
             add_kind_flags(wear(slot_amulet, tval_amulet, amulet_owlsight), obj1_MIGHT2, 0, 0);
         },
         20, 6, tval_arrow},
        {"another sval fires nothing", class_waywarden, 13, [] { inventory[slot_bow].sval = 7; }, 12, 3, 0},
        {"too heavy: no extra shots or might", class_waywarden, 24,
         [this] {
             // The crossbow weighs 10 pounds, over the 6 this strength handles. The class's 5, the
             // ring's 10 and the ring's might all drop out, leaving the 10 from DEX and the
             // crossbow's own multiplier of 4.
             player->stat_now[stat_str] = player->stat_peak[stat_str] = 4;  // row 2: 6 lb
             add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), obj1_SHOTS | obj1_MIGHT2, 0, 0);
         },
         10, 4, tval_bolt},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, c.cls, 1);
        // The starting DEX differs because the two classes add different numbers of steps; both
        // end at the same 10 shots from DEX, so the expected values differ only by launcher,
        // specialty and flags.
        player->stat_now[stat_dex] = player->stat_peak[stat_dex] = c.cls == class_waywarden ? 88 : 78;
        // Worn before the setup runs, because one row changes the sval of the launcher in its
        // slot. That row loses its ammunition but keeps the longbow's multiplier of 3.
        wear(slot_bow, tval_bow, c.sval);
        c.setup();
        recalculate();
        EXPECT_EQ(player->shots_per_turn, c.shots) << c.what;
        EXPECT_EQ(player->launcher_multiplier, c.multiplier) << c.what;
        EXPECT_EQ(player->launcher_ammo_tval, c.ammo) << c.what;
    }
    make_character(race_lowlander, class_waywarden, 1);
    // Without a launcher all three values fall to 0, so the 10 from DEX does not appear on its
    // own.
    recalculate();
    EXPECT_EQ(player->shots_per_turn, 0);
    EXPECT_EQ(player->launcher_multiplier, 0);
    EXPECT_EQ(player->launcher_ammo_tval, 0);
}

// The message belongs to the change and not to the state. Recalculation compares the new weight
// verdict with the one it stored last time, so each message needs a recalculation on both sides of
// the change.
TEST_F(Bonuses, HeavyLauncherCostsToHitAndIsAnnouncedOnce) {
    make_character(race_lowlander, class_waywarden, 1);
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 4;  // row 2 with the class: 6 lb
    recalculate();
    int bare_hit = player->real_to_hit;
    // Drops what has gathered so far; each later call returns only the messages since the one
    // before it.
    new_messages();
    wear(slot_bow, tval_bow, 24);  // 10 lb
    recalculate();
    EXPECT_TRUE(player->heavy_launcher);
    EXPECT_EQ(player->real_to_hit - bare_hit, -8);
    EXPECT_EQ(player->shown_to_hit - bare_hit, -8);
    EXPECT_EQ(new_messages(), std::vector<std::string>{"You have trouble wielding such a heavy bow."});
    // Nothing has changed since the last recalculation, so a second one must stay silent although
    // the bow is still too heavy.
    recalculate();
    EXPECT_TRUE(new_messages().empty());
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 18;
    recalculate();
    EXPECT_FALSE(player->heavy_launcher);
    EXPECT_EQ(new_messages(), std::vector<std::string>{"You have no trouble wielding your bow."});
    player->stat_now[stat_str] = player->stat_peak[stat_str] = 4;
    // This recalculation is needed before the bow comes off: it records the bow as heavy again,
    // and without it there would be no burden to be relieved of.
    recalculate();
    take_off(slot_bow);
    recalculate();
    EXPECT_EQ(new_messages(), (std::vector<std::string>{"You have trouble wielding such a heavy bow.",
                                                        "You feel relieved to put down your heavy bow."}));
}

// At level 20 very fast bows give 20 / 4 + 3 = 8 and unarmed combat with a sling 20 / 7 = 2. A
// race's skill or distaste adds or takes 5 on top, so 8 becomes 13 and 2 becomes 7.
TEST_F(Bonuses, LauncherHitAdjustmentByAmmunition) {
    const struct {
        const char* what;
        int race, cls, sval, adjustment;
    } cases[] = {
        {"very fast bows: level / 4 + 3", race_lowlander, class_waywarden, 13, 8},
        {"and the race's bow skill", race_half_liri, class_waywarden, 13, 13},
        {"fast crossbows give nothing here", race_lowlander, class_waywarden, 23, 0},
        {"crossbow distaste", race_rootkin, class_waywarden, 23, -5},
        {"unarmed combat with a sling: level / 7", race_lowlander, class_wildspeaker, 2, 2},
        {"and sling skill", race_burrowkin, class_wildspeaker, 2, 7},
        {"a launcher of another sval", race_half_liri, class_waywarden, 7, 0},
    };
    for (const auto& c : cases) {
        make_character(c.race, c.cls, 20);
        recalculate();
        // Taken after race, class and level are set, so the difference below is the launcher's
        // share alone.
        int bare = player->missile_skill;
        // For sval 7 a longbow is worn and its sval overwritten, so the row tests a launcher that
        // matches no ammunition. The race's bow skill gives nothing then either.
        wear(slot_bow, tval_bow, c.sval == 7 ? 13 : c.sval).sval = static_cast<uint8_t>(c.sval);
        recalculate();
        EXPECT_EQ(player->missile_skill - bare, c.adjustment) << c.what;
        // The direct call works on the equipment the recalculation has just seen and must agree
        // with the amount that went into the missile skill.
        EXPECT_EQ(compute_launcher_hit_adjustment(), c.adjustment) << c.what;
    }
}

// Each class has a weight limit that grows with level; for the Sellsword it is 160 + level * 160 /
// 50, so 160 at level 0, 204 at 14 and 320 at 50. Weight over the limit costs a rate per 100 up to
// a cap, and some classes gain a bonus below it. Rows exactly at the limit isolate the race's 5
// points and the blessing rule.
TEST_F(Bonuses, WeaponHitAdjustmentByClassWindowSpecialtiesAndBlessing) {
    const struct {
        const char* what;
        // The Lightfinger's limit at level 25 is 90. Weight 40 gives 50 * 6 / 100 = 3, weight 290
        // gives -200 * 12 / 100 = -24, and 400 would give -37 but stops at -25.
        int race, cls, level, tval, weight, adjustment;
        bool blessed, discomfort;
    } cases[] = {
        {"exactly at the limit", race_lowlander, class_sellsword, 0, tval_sword, 160, 0, false, false},
        {"over: 5 per 100", race_lowlander, class_sellsword, 0, tval_sword, 260, -5, false, false},
        {"over: the penalty cap", race_lowlander, class_sellsword, 0, tval_sword, 1000, -20, false, false},
        {"under: no bonus rate", race_lowlander, class_sellsword, 0, tval_sword, 50, 0, false, false},
        {"the limit grows to level 50", race_lowlander, class_sellsword, 50, tval_sword, 320, 0, false, false},
        {"exactly at a limit with a bonus rate", race_lowlander, class_lightfinger, 25, tval_sword, 90, 0, false,
         false},
        {"under: 6 per 100", race_lowlander, class_lightfinger, 25, tval_sword, 40, 3, false, false},
        {"over: 12 per 100", race_lowlander, class_lightfinger, 25, tval_sword, 290, -24, false, false},
        {"over: capped at 25", race_lowlander, class_lightfinger, 25, tval_sword, 400, -25, false, false},
        {"an unblessed sword", race_lowlander, class_votary, 20, tval_sword, 130, -20, false, true},
        {"an unblessed polearm", race_lowlander, class_votary, 20, tval_polearm, 130, -20, false, true},
        {"a blessed sword", race_lowlander, class_votary, 20, tval_sword, 130, 0, true, false},
        {"a hafted weapon", race_lowlander, class_votary, 20, tval_hafted, 130, 0, false, false},
        {"sword preference", race_sun_liri, class_sellsword, 14, tval_sword, 160 + 14 * 160 / 50, 5, false, false},
        {"hafted distaste", race_liri, class_sellsword, 14, tval_hafted, 160 + 14 * 160 / 50, -5, false, false},
    };
    for (const auto& c : cases) {
        make_character(c.race, c.cls, c.level);
        // Built by hand with only its kind and tval, because the weight is passed to the function
        // as a separate argument.
        object weapon{};
        weapon.kind = 1;
        weapon.tval = static_cast<uint8_t>(c.tval);
        // Set directly, since recalculate does not run in this loop; a recalculation would work
        // the byte out again from what is worn.
        player->ability_bytes[ability_blessed] = c.blessed;
        // Reset so that a mark left by an earlier row cannot pass for this row's result; the
        // function sets it as a side effect next to its return value.
        player->weapon_discomfort = 0;
        EXPECT_EQ(compute_weapon_hit_adjustment(c.weight, &weapon), c.adjustment) << c.what;
        EXPECT_EQ(player->weapon_discomfort != 0, c.discomfort) << c.what;
    }
    const struct {
        int cls, learned, adjustment;
    } bare[] = {{class_wildspeaker, 0, 24}, {class_sellsword, specialty_martial_arts, 5}, {class_sellsword, 0, 0}};
    for (const auto& b : bare) {
        make_character(race_lowlander, b.cls, 10);
        if (b.learned) learn(b.learned);
        // A null weapon stands for bare hands. The class or the learned specialty then gives the
        // bonus, and without either the result is 0; learned = 0 means that no specialty is added.
        EXPECT_EQ(compute_weapon_hit_adjustment(0, nullptr), b.adjustment) << b.cls;
    }
}

// The normal speed is 110. The load costs nothing up to half the carrying limit, then one point
// per full tenth of the limit: 1319 is 219 over and costs 0, 1320 is 220 over and costs 1. The
// last two rows pass the ends of the range: 110 + 100 stops at 199, and 110 - 10 - 28900 / 220 =
// -31 stops at 0.
TEST_F(Bonuses, SpeedFromTimersGaugeLoadFoodAndSearching) {
    // STR 18/10: the carrying limit is 2200, half of it 1100, a tenth 220.
    const struct {
        const char* what;
        step setup;
        int speed;
    } cases[] = {
        {"normal", [] {}, 110},
        {"haste", [] { player->timer_haste = 1; }, 120},
        {"slowness", [] { player->timer_slowness = 1; }, 100},
        {"combat gauge 14", [] { player->combat_gauge = 14; }, 111},
        {"combat gauge 25", [] { player->combat_gauge = 25; }, 113},
        {"exactly half the limit", [] { player->carried_weight = 1100; }, 110},
        {"a tenth-pound over", [] { player->carried_weight = 1101; }, 110},
        {"short of a tenth of the limit over", [] { player->carried_weight = 1319; }, 110},
        {"a tenth of the limit over", [] { player->carried_weight = 1320; }, 109},
        {"gorged", [] { player->nourishment = 15000; }, 100},
        {"nearly gorged", [] { player->nourishment = 14999; }, 110},
        {"searching", [] { player->search_mode_on = 1; }, 100},
        {"at most 199", [this] { wear(slot_left_ring, tval_ring, ring_swiftness).pval = 100; }, 199},
        {"at least 0",
         [] {
             player->carried_weight = 30000;
             player->timer_slowness = 1;
         },
         0},
    };
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 1);
        // The steps set carried_weight and nourishment directly and count on recalculate reading
        // them as they are, without adding up the pack again.
        c.setup();
        recalculate();
        EXPECT_EQ(player->speed_value, c.speed) << c.what;
    }
    EXPECT_EQ(compute_carrying_limit(), 2200);
}

// Noise starts at 9000 and each point of stealth leaves four fifths of it: 7200 at 1, 5760 at 2,
// 4608 at 3. At 30 points the product would be about 11, so the result rests on its floor of 100.
TEST_F(Bonuses, StealthWithinZeroAndThirtyAndTheNoiseItMakes) {
    const struct {
        const char* what;
        int race, pval, stealth;
        uint32_t noise;
    } cases[] = {
        {"one point", race_lowlander, 0, 1, 7200},
        {"three points", race_lowlander, 2, 3, 4608},
        {"at most 30: the quietest noise", race_lowlander, 40, 30, 100},
        {"at least 0: the loudest", race_cragborn, 0, 0, 9000},
    };
    for (const auto& c : cases) {
        make_character(c.race, class_sellsword, 1);
        if (c.pval) wear(slot_left_ring, tval_ring, ring_shadows).pval = static_cast<int16_t>(c.pval);
        recalculate();
        EXPECT_EQ(player->stealth_rating, c.stealth) << c.what;
        EXPECT_EQ(player->noise_level, c.noise) << c.what;
    }
    // Back to stealth 0 after a change.
    make_character(race_cragborn, class_sellsword, 1);
    // A ring of 5 brings the rating only to 3, so the sum without it is -2. The limit applies to
    // the finished sum; raising the character's own share to 0 first would give 5 here.
    wear(slot_left_ring, tval_ring, ring_shadows).pval = 5;
    recalculate();
    EXPECT_EQ(player->stealth_rating, 3);
    take_off(slot_left_ring);
    recalculate();
    EXPECT_EQ(player->stealth_rating, 0);
    EXPECT_EQ(player->noise_level, 9000u);
}

// The class's and the race's growth are each divided by fifty and truncated before they are added.
// At level 1 that is 16 / 50 + 40 / 50 = 0, while 56 / 50 would give 1; at level 50 both count in
// full.
TEST_F(Bonuses, SkillsGrowByLevelInTwoTruncatingSteps) {
    // Burrowkin Sellsword: disarming gains 16 and 40 over fifty levels; at level 1 neither
    // reaches a point, though together they would. DEX 18 and INT 14 add 4 and 1.
    make_character(race_burrowkin, class_sellsword, 1);
    recalculate();
    EXPECT_EQ(player->disarm_skill, 18 + 20 + 4 + 1);
    // Throwing follows the missile values; no launcher, so the two agree.
    EXPECT_EQ(player->throwing_skill, player->missile_skill);
    make_character(race_burrowkin, class_sellsword, 50);
    recalculate();
    EXPECT_EQ(player->disarm_skill, 18 + 20 + 4 + 1 + 40 + 16);
    EXPECT_EQ(player->missile_skill, 14 + 46 + 165 + 16);
    EXPECT_EQ(player->throwing_skill, player->missile_skill);

    // Magic resistance: below 81 half the way to 100, above it 10.
    make_character(race_lowlander, class_sellsword, 1);
    recalculate();
    EXPECT_EQ(player->saving_throw, 22);
    // 22 is below 81, so the specialty adds (100 - 22) / 2 = 39 and the saving throw becomes 61.
    learn(specialty_magic_resist);
    recalculate();
    EXPECT_EQ(player->saving_throw, 22 + 39);
    make_character(race_skyblood, class_votary, 50);
    // Without the specialty the sum is 18 + 40 + 3 + 80 + 18 = 159, past the 81 border, so the
    // flat 10 applies and gives 169. Half the way to 100 would lower it.
    learn(specialty_magic_resist);
    recalculate();
    EXPECT_EQ(player->saving_throw, 18 + 40 + 3 + 80 + 18 + 10);
    player->timer_magic_defence = 5;  // only up to 100
    recalculate();
    EXPECT_EQ(player->saving_throw, 18 + 40 + 3 + 80 + 18 + 10);

    // Digging: at least 1.
    make_character(race_burrowkin, class_sellsword, 1, 3);
    recalculate();
    EXPECT_EQ(player->digging_skill, 1);
}

// Both borders are inclusive: 108 still gives the full 31 and 180 still the half, 31 / 2 truncated
// to 15. One tenth-pound more drops to the next stage, and past the second to nothing.
TEST_F(Bonuses, EvasionByArmourWeight) {
    // Level 10: full evasion up to 108 tenth-pounds, half up to 180. DEX 16 gives 31.
    const struct {
        int weight, evasion;
    } cases[] = {{0, 31}, {108, 31}, {109, 15}, {180, 15}, {181, 0}};
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 10);
        learn(specialty_evasion);
        // The weight is overwritten on the worn piece, so the row's number is the whole armour
        // weight whatever the kind itself weighs.
        wear(slot_body_armour, tval_soft_armour, 1).weight = static_cast<int16_t>(c.weight);
        recalculate();
        EXPECT_EQ(player->evasion_level, c.evasion) << c.weight;
    }
    // Without the specialty evasion is 0 even with no armour at all, so an empty slot alone does
    // not grant it.
    make_character(race_lowlander, class_sellsword, 10);
    recalculate();
    EXPECT_EQ(player->evasion_level, 0);
}

// The specialty gives 3 stealth in any light and 3 more only if the player carries no light and
// the grid does not glow; failing either condition leaves the smaller bonus. The resistance to
// darkness, 20 + 2, does not depend on the light.
TEST_F(Bonuses, UnlightHidesBestInTheDark) {
    const struct {
        const char* what;
        int light;
        bool glowing;
        int stealth;
    } cases[] = {{"no light, dark grid", 0, false, 1 + 6},
                 {"no light, glowing grid", 0, true, 1 + 3},
                 {"a light", 1, false, 1 + 3}};
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 1);
        learn(specialty_unlight);
        player->light_radius = static_cast<int16_t>(c.light);
        // The cave flags are one flat array, so the player's grid is row * width + column.
        // Assigning the whole value also clears whatever other flags the grid had.
        cave_flags[player->grid_row * flag_row_width + player->grid_column] = c.glowing ? grid_glowing : 0;
        recalculate();
        EXPECT_EQ(player->stealth_rating, c.stealth) << c.what;
        EXPECT_EQ(player->resist_levels[element_dark], 22) << c.what;
    }
    // Shadow folk lose the aggravation and 3 stealth; tree folk cannot float.
    make_character(race_gloamkin, class_sellsword, 1);
    // Aggravation is turned into a stealth penalty for this race, so its ability byte must end up
    // false although the ring carries the flag, while FEATHER from the same ring still works.
    add_kind_flags(wear(slot_left_ring, tval_ring, ring_embers), 0, 0, obj3_AGGRAVATE | obj3_FEATHER);
    recalculate();
    EXPECT_FALSE(player->ability_bytes[ability_aggravate]);
    EXPECT_TRUE(player->ability_bytes[ability_feather]);
    EXPECT_EQ(player->stealth_rating, 5 + 0 + 1 - 3);
    make_character(race_rootkin, class_sellsword, 1);
    wear(slot_left_ring, tval_ring, ring_embers);
    recalculate();
    EXPECT_FALSE(player->ability_bytes[ability_feather]);
    EXPECT_EQ(player->digging_skill, 10 + 20);  // ten a level without a weapon, and STR 18/40
}

}  // namespace
