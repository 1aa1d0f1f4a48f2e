/*
 * Checks what race, class level, specialties and shape put into the three flag words, and what a
 * shape does to stats, skills, abilities and resistances. The table tests write shape and level
 * straight into the player record, call one step and compare the outcome with a row of expected
 * values. Helpers gather scattered record fields into one comparable value, so a difference in a
 * single field fails the row. Shape changes build on what the record holds, so the stat and skill
 * tests write a known start before each row. The last two tests run the whole calculation instead.
 */
#include "effects/intrinsic_flags.h"

#include <gtest/gtest.h>

#include <cstring>

#include "character_fixture.h"
#include "effects/bonuses.h"
#include "effects/player_limits.h"
#include "game/specialties.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

using IntrinsicFlags = CharacterTest;
using Shapes = CharacterTest;

// The words stand in the order of the obj1_, obj2_ and obj3_ constants. Comparing the three
// together makes an unexpected extra flag fail just as a missing one does.
struct words {
    uint32_t f1, f2, f3;
    bool operator==(const words&) const = default;
};
std::ostream& operator<<(std::ostream& out, const words& w) {
    return out << std::hex << w.f1 << " " << w.f2 << " " << w.f3 << std::dec;
}
// Starting from zero leaves in the result just what the collector put there. The argument says
// whether the powers of the current shape are counted.
words intrinsic(bool with_shape) {
    words w{};
    collect_intrinsic_flags(&w.f1, &w.f2, &w.f3, with_shape);
    return w;
}
// The collector takes no shape argument: the current shape's weaknesses come with those of the
// race. A weakness is reported in the bit of the resistance it opposes, so obj2_RES_FIRE here
// means weak to fire.
words weaknesses() {
    words w{};
    collect_intrinsic_vulnerabilities(&w.f1, &w.f2, &w.f3);
    return w;
}

TEST_F(IntrinsicFlags, RaceWordsAndSpecialtyGrants) {
    // Level 29 is one short of the Sellsword's first grant, so the flags seen here come from the
    // race alone.
    make_character(race_cragborn, class_sellsword, 29);
    EXPECT_EQ(intrinsic(false), (words{0, obj2_SUST_STR, obj3_REGEN}));
    make_character(race_lowlander, class_sellsword, 30);  // relentless
    EXPECT_EQ(intrinsic(false), (words{0, obj2_RES_FEAR, 0}));
    make_character(race_lowlander, class_sellsword, 40);
    EXPECT_EQ(intrinsic(false), (words{0, obj2_RES_FEAR, obj3_REGEN}));
    make_character(race_lowlander, class_votary, 1);
    learn(specialty_holy_light);
    learn(specialty_unlight);
    EXPECT_EQ(intrinsic(false), (words{0, obj2_RES_LITE | obj2_RES_DARK, 0}));
    EXPECT_EQ(weaknesses(), (words{}));
    make_character(race_rootkin, class_sellsword, 1);
    EXPECT_EQ(weaknesses(), (words{0, obj2_RES_FIRE, obj3_FEATHER}));
    make_character(race_gloamkin, class_sellsword, 1);
    EXPECT_EQ(weaknesses(), (words{0, obj2_RES_LITE, 0}));
}

TEST_F(IntrinsicFlags, ShapeGrantsReachOnlyTheSheets) {
    const struct {
        int shape;
        words grants, weak;
    } cases[] = {
        {shape_normal, {}, {}},
        {shape_mouse, {obj1_STEALTH | obj1_INFRA, 0, 0}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_ferret, {obj1_INFRA | obj1_SEARCH | obj1_SPEED, 0, obj3_REGEN}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_hound, {obj1_INFRA, 0, obj3_TELEPATHY}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_gazelle, {obj1_SPEED, 0, 0}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_lion, {obj1_INFRA | obj1_SPEED, obj2_RES_FEAR, obj3_REGEN}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_treant,
         {obj1_SLAY_TROLL | obj1_TUNNEL, obj2_RES_COLD | obj2_RES_POIS, obj3_SEE_INVIS | obj3_FREE_ACT},
         {0, obj2_RES_FIRE, obj3_FEATHER}},
        {shape_bat, {obj1_INFRA | obj1_SPEED, obj2_RES_BLIND, obj3_FEATHER}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_werewolf, {obj1_INFRA, 0, obj3_REGEN | obj3_AGGRAVATE}, {obj1_MAGIC_MASTERY, 0, 0}},
        {shape_vampire,
         {obj1_INFRA | obj1_STEALTH | obj1_MAGIC_MASTERY, obj2_RES_COLD, obj3_SEE_INVIS | obj3_HOLD_LIFE | obj3_REGEN},
         {0, obj2_RES_LITE, obj3_LITE}},
        {shape_wyrm, {obj1_STEALTH | obj1_MAGIC_MASTERY, 0, 0}, {obj1_STEALTH, 0, 0}},
        {shape_bear, {}, {obj1_MAGIC_MASTERY, 0, 0}},
    };
    // The normal row expects nothing, which shows that the character itself brings no flags into
    // the other rows. Without the shape the grants must stay empty, while the weaknesses follow
    // the shape unasked.
    for (const auto& c : cases) {
        player->shape_index = static_cast<uint8_t>(c.shape);
        EXPECT_EQ(intrinsic(true), c.grants) << "shape " << c.shape;
        EXPECT_EQ(intrinsic(false), (words{})) << "shape " << c.shape;
        EXPECT_EQ(weaknesses(), c.weak) << "shape " << c.shape;
    }
}

TEST_F(Shapes, StatStepsOfEveryShape) {
    const struct {
        // The Bear's steps grow with level, so its rows sit at the thresholds: the first step is 1
        // at level 9, 2 at level 10 and 3 at level 40, the fifth is 1 at level 20 and 2 at level
        // 30.
        int shape, level;
        int16_t steps[stat_count];
    } cases[] = {
        {shape_normal, 50, {0, 0, 0, 0, 0, 0}},      {shape_mouse, 1, {-2, -7, 0, 0, -1, -5}},
        {shape_ferret, 1, {0, 0, 0, 4, 0, -2}},      {shape_hound, 1, {0, -2, 0, 0, 2, -2}},
        {shape_gazelle, 1, {-2, 0, -2, 2, -1, 0}},   {shape_lion, 1, {3, -2, -2, 0, 0, -4}},
        {shape_treant, 1, {4, 0, 1, -5, 4, -1}},     {shape_bat, 1, {-1, -2, -2, 0, 0, -2}},
        {shape_werewolf, 1, {2, -2, 0, 0, 0, -5}},   {shape_vampire, 1, {2, 2, 0, 0, 1, -3}},
        {shape_wyrm, 1, {2, 1, 1, -1, 1, -1}},       {shape_bear, 9, {1, -1, 0, 0, 0, -1}},
        {shape_bear, 10, {2, -1, 0, 0, 0, -1}},      {shape_bear, 20, {2, -1, 0, 0, 1, -1}},
        {shape_bear, 30, {2, -1, 0, 0, 2, -1}},      {shape_bear, 40, {3, -1, 0, 0, 2, -1}},
    };
    for (const auto& c : cases) {
        player->shape_index = static_cast<uint8_t>(c.shape);
        player->character_level = static_cast<int16_t>(c.level);
        // Zeroed first, because a step of 0 would otherwise leave the previous shape's value
        // standing in the comparison.
        std::memset(player->stat_bonus, 0, sizeof player->stat_bonus);
        apply_shape_stat_changes();
        for (int s = 0; s < stat_count; s++)
            EXPECT_EQ(player->stat_bonus[s], c.steps[s]) << "shape " << c.shape << " level " << c.level << " stat "
                                                         << s;
    }
}

// The values the skill changes touch, from a fixed start.
struct skill_values {
    // Rows are filled by position, so this order and the return list of skills_now have to agree.
    // The values are totals, not steps: speed 116 means a gain of 6 over the start of 110.
    int armour, to_hit, to_dam, speed, infravision, stealth, device, missile, search, digging, light_radius;
    bool operator==(const skill_values&) const = default;
};
std::ostream& operator<<(std::ostream& out, const skill_values& v) {
    return out << "ac " << v.armour << " hit " << v.to_hit << " dam " << v.to_dam << " speed " << v.speed
               << " infra " << v.infravision << " stealth " << v.stealth << " device " << v.device << " missile "
               << v.missile << " search " << v.search << " digging " << v.digging << " light " << v.light_radius;
}

// Writes the fields that skills_now reads, so nothing remains from the previous row. Paired fields
// start equal because skills_now expects them equal afterwards, and starts above zero let a loss
// show.
void start_skills(int shape, int level) {
    player_record& p = *player;
    p.shape_index = static_cast<uint8_t>(shape);
    p.character_level = static_cast<int16_t>(level);
    p.real_armour_bonus = p.shown_armour_bonus = p.real_to_hit = p.shown_to_hit = 0;
    p.real_to_dam = p.shown_to_dam = p.infravision_range = p.search_skill = p.search_frequency = 0;
    p.digging_skill = 0;
    p.speed_value = 110;
    p.stealth_rating = 10;
    p.device_skill = 40;
    p.missile_skill = p.throwing_skill = 50;
    p.light_radius = 3;
    std::memset(p.ability_bytes, 0, sizeof p.ability_bytes);
    // Set so that losing an ability can be seen too: the Mouse loses the first of these and the
    // Treant the second.
    p.ability_bytes[ability_aggravate] = p.ability_bytes[ability_feather] = 1;
    // memset fills bytes, which gives 20 in each entry only while an entry is one byte wide.
    std::memset(p.resist_levels, 20, sizeof p.resist_levels);
    std::memset(p.known_resist_levels, 20, sizeof p.known_resist_levels);
}

// Returns one value of each pair after checking that the other moved with it, so the tables need
// no second column. A differing pair is reported but does not stop the test.
skill_values skills_now() {
    const player_record& p = *player;
    EXPECT_EQ(p.real_armour_bonus, p.shown_armour_bonus);
    EXPECT_EQ(p.real_to_hit, p.shown_to_hit);
    EXPECT_EQ(p.real_to_dam, p.shown_to_dam);
    EXPECT_EQ(p.missile_skill, p.throwing_skill);
    EXPECT_EQ(p.search_skill, p.search_frequency);
    EXPECT_EQ(0, std::memcmp(p.resist_levels, p.known_resist_levels, sizeof p.resist_levels));
    return {p.real_armour_bonus, p.real_to_hit, p.real_to_dam, p.speed_value,  p.infravision_range, p.stealth_rating,
            p.device_skill,      p.missile_skill, p.search_skill, p.digging_skill, p.light_radius};
}

constexpr uint32_t bit(ability_index a) { return 1u << a; }
// Packs the ability bytes into one word, bit number equal to ability index; a byte counts as set
// at any value but 0. The shift limits this to 32 abilities.
uint32_t abilities_now() {
    uint32_t set = 0;
    for (int a = 0; a < player_ability_count; a++)
        if (player->ability_bytes[a]) set |= 1u << a;
    return set;
}

TEST_F(Shapes, SkillChangesOfEveryShape) {
    // Start: no combat values, speed 110, stealth 10, device 40, missiles 50, light 3, every
    // resistance 20, AGGRAVATE and FEATHER set.
    constexpr uint32_t start = bit(ability_aggravate) | bit(ability_feather);
    const struct {
        // Treant, traced from the start: damage 0 + 10, missiles 50 - 30 = 20, digging 0 + 150,
        // FEATHER gone, cold and poison 20 + 2 = 22, fire 20 - 1 = 19. The Bear's damage is 5 from
        // level 10 and 10 from level 20, its armour 15 from level 30, its to-hit 10 from level 40.
        int shape, level;
        skill_values values;
        uint32_t abilities;
        int cold, poison, fire, light;
    } cases[] = {
        {shape_normal, 50, {0, 0, 0, 110, 0, 10, 40, 50, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_mouse, 1, {-5, -15, -25, 110, 2, 20, 10, 20, 0, 0, 3}, bit(ability_feather), 20, 20, 20, 20},
        {shape_ferret, 1, {0, 0, -10, 112, 2, 10, 20, 20, 10, 0, 3}, start | bit(ability_regen), 20, 20, 20, 20},
        {shape_hound, 1, {0, 0, 0, 110, 3, 10, 20, 20, 0, 0, 3}, start | bit(ability_telepathy), 20, 20, 20, 20},
        {shape_gazelle, 1, {5, 0, -5, 116, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_lion, 1, {5, 10, 15, 111, 0, 10, 20, 20, 0, 0, 3}, start | bit(ability_res_fear) | bit(ability_regen),
         20, 20, 20, 20},
        {shape_treant, 1, {0, 0, 10, 110, 0, 10, 40, 20, 0, 150, 3},
         bit(ability_aggravate) | bit(ability_res_fear) | bit(ability_see_invis) | bit(ability_free_act), 22, 22,
         19, 20},
        {shape_bat, 1, {0, -5, -15, 115, 6, 10, 10, 20, 0, 0, 3}, start | bit(ability_res_blind), 20, 20, 20, 20},
        {shape_werewolf, 1, {5, 20, 20, 110, 3, 10, 20, 20, 0, 0, 3}, start | bit(ability_regen), 20, 20, 20, 20},
        {shape_vampire, 1, {5, 5, 5, 110, 3, 11, 65, 40, 0, 0, 2},
         start | bit(ability_see_invis) | bit(ability_hold_life) | bit(ability_regen), 22, 20, 20, 19},
        {shape_wyrm, 1, {10, 0, 5, 110, 0, 7, 50, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_bear, 9, {5, 5, 0, 110, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_bear, 10, {5, 5, 5, 110, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_bear, 20, {5, 5, 10, 110, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_bear, 30, {15, 5, 10, 110, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
        {shape_bear, 40, {15, 10, 10, 110, 0, 10, 20, 20, 0, 0, 3}, start, 20, 20, 20, 20},
    };
    for (const auto& c : cases) {
        start_skills(c.shape, c.level);
        apply_shape_skill_changes();
        EXPECT_EQ(skills_now(), c.values) << "shape " << c.shape << " level " << c.level;
        EXPECT_EQ(abilities_now(), c.abilities) << "shape " << c.shape;
        EXPECT_EQ(player->resist_levels[element_cold], c.cold) << "shape " << c.shape;
        EXPECT_EQ(player->resist_levels[element_poison], c.poison) << "shape " << c.shape;
        EXPECT_EQ(player->resist_levels[element_fire], c.fire) << "shape " << c.shape;
        EXPECT_EQ(player->resist_levels[element_light], c.light) << "shape " << c.shape;
    }

    // The Treant's fire and the Vampire's light are capped after their loss.
    start_skills(shape_treant, 1);
    // From 20 the caps cannot show, as 19 lies under both. From 30 the loss of 1 alone would leave
    // 29, so the 23 here and the 21 for the Vampire's light come from the cap. A gain is not held
    // this way: the Vampire's cold goes from 30 to 32.
    std::memset(player->resist_levels, 30, sizeof player->resist_levels);
    std::memset(player->known_resist_levels, 30, sizeof player->known_resist_levels);
    apply_shape_skill_changes();
    EXPECT_EQ(player->resist_levels[element_fire], 23);
    EXPECT_EQ(player->known_resist_levels[element_fire], 23);
    start_skills(shape_vampire, 1);
    std::memset(player->resist_levels, 30, sizeof player->resist_levels);
    std::memset(player->known_resist_levels, 30, sizeof player->known_resist_levels);
    apply_shape_skill_changes();
    EXPECT_EQ(player->resist_levels[element_light], 21);
    EXPECT_EQ(player->resist_levels[element_cold], 32);
}

TEST_F(Shapes, WyrmTakesThePowersOfItsDragonScales) {
    // Sheet and calculation have separate columns because they differ: scales that show an
    // immunity flag on the sheet give 10 points of resistance in the calculation.
    const struct {
        int sval;
        words sheet;
        int element;  // gains 10; -1 none
        ability_index ability;  // ability_black_breath for none
    } cases[] = {
        {1, {0, obj2_IM_ACID, 0}, element_acid, ability_black_breath},
        {2, {0, obj2_IM_ELEC, 0}, element_lightning, ability_black_breath},
        {3, {0, obj2_IM_COLD, 0}, element_cold, ability_black_breath},
        {4, {0, obj2_IM_FIRE, 0}, element_fire, ability_black_breath},
        {5, {0, 0, obj3_REGEN}, element_poison, ability_black_breath},  // as written: REGEN on the sheet
        {10, {0, 0, obj3_SEE_INVIS}, -1, ability_see_invis},
        {12, {0, 0, obj3_HOLD_LIFE}, -1, ability_hold_life},
        {18, {0, 0, obj3_HOLD_LIFE}, -1, ability_hold_life},
        {14, {0, 0, obj3_FREE_ACT}, -1, ability_free_act},
        {16, {0, 0, obj3_FREE_ACT}, -1, ability_free_act},
        {6, {}, -1, ability_black_breath},
    };
    const words wyrm{obj1_STEALTH | obj1_MAGIC_MASTERY, 0, 0};
    for (const auto& c : cases) {
        make_character(race_lowlander, class_sellsword, 1);
        wear(slot_body_armour, tval_dragon_armour, c.sval);
        player->shape_index = shape_wyrm;
        EXPECT_EQ(intrinsic(true), (words{wyrm.f1 | c.sheet.f1, c.sheet.f2, c.sheet.f3})) << c.sval;
        start_skills(shape_wyrm, 1);
        // With the start abilities cleared, the scales' ability is the one bit to expect, or 0
        // when the row names none.
        player->ability_bytes[ability_aggravate] = player->ability_bytes[ability_feather] = 0;
        apply_shape_skill_changes();
        // Looking at every element catches a gain given to the wrong one. An element of -1 matches
        // no index, so all must stay at 20.
        for (int e = 0; e < player_element_count; e++)
            EXPECT_EQ(player->resist_levels[e], e == c.element ? 30 : 20) << c.sval << " element " << e;
        EXPECT_EQ(abilities_now(), c.ability == ability_black_breath ? 0u : bit(c.ability)) << c.sval;
    }
    // Other body armour gives the Wyrm nothing more.
    make_character(race_lowlander, class_sellsword, 1);
    // Sub-kind 1 would mean acid on dragon armour. Forcing it on hard armour shows that the class
    // of the armour counts, not the number alone.
    wear(slot_body_armour, tval_hard_armour, 3).sval = 1;
    player->shape_index = shape_wyrm;
    EXPECT_EQ(intrinsic(true), wyrm);
}

TEST_F(Shapes, NormalShapeChangesNothingInTheWholeCalculation) {
    make_character(race_lowlander, class_sellsword, 40);
    wear(slot_weapon, tval_sword, 11);
    wear(slot_body_armour, tval_dragon_armour, 1);
    recalculate();
    player_record normal = *player;
    player->shape_index = shape_bear;
    recalculate();
    // The Bear has to change something, or the equalities below would hold even if the calculation
    // ignored the shape.
    EXPECT_NE(player->real_armour_bonus, normal.real_armour_bonus);
    player->shape_index = shape_normal;
    recalculate();
    EXPECT_EQ(player->real_armour_bonus, normal.real_armour_bonus);
    EXPECT_EQ(0, std::memcmp(player->stat_in_use, normal.stat_in_use, sizeof normal.stat_in_use));
    EXPECT_EQ(0, std::memcmp(player->resist_levels, normal.resist_levels, sizeof normal.resist_levels));
    EXPECT_EQ(player->device_skill, normal.device_skill);
    EXPECT_EQ(player->missile_skill, normal.missile_skill);
}

TEST_F(Shapes, VampireLightIsCutInsideTheCalculationAndRestoredByTheLightStep) {
    wear(slot_light, tval_light, 1).pval = 100;  // a lantern: 2
    add_kind_flags(wear(slot_left_ring, tval_ring, 18), 0, 0, obj3_LITE);
    recalculate();
    compute_light_radius();
    EXPECT_EQ(player->light_radius, 3);
    player->shape_index = shape_vampire;
    recalculate();
    // The Vampire takes 1 from 3 within the calculation. The light step then works the radius out
    // again without that cut, so the order of the two calls decides the final value.
    EXPECT_EQ(player->light_radius, 2);
    compute_light_radius();
    EXPECT_EQ(player->light_radius, 3);
}

}  // namespace
