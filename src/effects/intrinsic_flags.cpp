/*
 * Works out what race, specialties and shape give the character, in two forms. The collect
 * functions fill three flag words with strengths or weaknesses, while the apply functions change
 * the player's stats, skills, resistances and abilities in place. Both forms read tables indexed
 * by shape_index, and wyrm_scales feeds the worn armour's powers into both. The apply functions
 * build on the values already there, so running them twice without a fresh start would count the
 * shape twice.
 */
#include "effects/intrinsic_flags.h"

#include "data/chosen_records.h"
#include "effects/computed_part.h"
#include "game/specialties.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

// The abilities are packed into one 32-bit word, so an index must stay below 32.
constexpr uint32_t ability_bit(ability_index a) { return 1u << a; }

// The three words use the same bits as an object's flags, so intrinsic powers and those of
// equipment can be shown alike.
struct flag_words {
    uint32_t f1, f2, f3;
};

// What each shape grants on the sheets, and where it is worse off.
constexpr flag_words shape_grants[shape_count] = {
    {0, 0, 0},
    {obj1_STEALTH | obj1_INFRA, 0, 0},
    {obj1_INFRA | obj1_SEARCH | obj1_SPEED, 0, obj3_REGEN},
    {obj1_INFRA, 0, obj3_TELEPATHY},
    {obj1_SPEED, 0, 0},
    {obj1_INFRA | obj1_SPEED, obj2_RES_FEAR, obj3_REGEN},
    {obj1_SLAY_TROLL | obj1_TUNNEL, obj2_RES_COLD | obj2_RES_POIS, obj3_SEE_INVIS | obj3_FREE_ACT},
    {obj1_INFRA | obj1_SPEED, obj2_RES_BLIND, obj3_FEATHER},
    {obj1_INFRA, 0, obj3_REGEN | obj3_AGGRAVATE},
    {obj1_INFRA | obj1_STEALTH | obj1_MAGIC_MASTERY, obj2_RES_COLD, obj3_SEE_INVIS | obj3_HOLD_LIFE | obj3_REGEN},
    {obj1_STEALTH | obj1_MAGIC_MASTERY, 0, 0},
    {0, 0, 0},
};
// A bit here means the opposite of a grant: obj2_RES_FIRE marks a shape that takes fire worse, not
// one that resists it.
constexpr flag_words shape_weaknesses[shape_count] = {
    {0, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {0, obj2_RES_FIRE, obj3_FEATHER},
    {obj1_MAGIC_MASTERY, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
    {0, obj2_RES_LITE, obj3_LITE},
    {obj1_STEALTH, 0, 0},
    {obj1_MAGIC_MASTERY, 0, 0},
};

// A Wyrm takes on the powers of the dragon scales it wears: what the sheets show, and what
// the skill changes give.
constexpr int no_element = -1;
// The grant is read by collect_intrinsic_flags, the element and abilities by
// apply_shape_skill_changes. The two sides are separate entries, so a new row has to fill in both.
struct scale_row {
    uint8_t sval;
    flag_words grant;
    int8_t element;  // + 10, or no_element
    uint32_t abilities;
};
constexpr scale_row scale_rows[] = {
    {1, {0, obj2_IM_ACID, 0}, element_acid, 0},
    {2, {0, obj2_IM_ELEC, 0}, element_lightning, 0},
    {3, {0, obj2_IM_COLD, 0}, element_cold, 0},
    {4, {0, obj2_IM_FIRE, 0}, element_fire, 0},
    {5, {0, 0, obj3_REGEN}, element_poison, 0},  // the sheets say REGEN, the body gains poison
    {10, {0, 0, obj3_SEE_INVIS}, no_element, ability_bit(ability_see_invis)},
    {12, {0, 0, obj3_HOLD_LIFE}, no_element, ability_bit(ability_hold_life)},
    {18, {0, 0, obj3_HOLD_LIFE}, no_element, ability_bit(ability_hold_life)},
    {14, {0, 0, obj3_FREE_ACT}, no_element, ability_bit(ability_free_act)},
    {16, {0, 0, obj3_FREE_ACT}, no_element, ability_bit(ability_free_act)},
};
constexpr int scale_element_gain = 10;

// The worn dragon scales' row while in Wyrm shape; none otherwise.
const scale_row* wyrm_scales() {
    // Both callers may ask in any shape; a null answer means there is nothing to add.
    if (player->shape_index != shape_wyrm || !inventory) return nullptr;
    const object& body = inventory[slot_body_armour];
    if (!body.kind || body.tval != tval_dragon_armour) return nullptr;
    for (const scale_row& row : scale_rows)
        if (row.sval == body.sval) return &row;
    // Dragon armour whose sval has no row gives no extra powers.
    return nullptr;
}

// Stat modifiers in steps, STR .. CHR.
constexpr int8_t shape_stats[shape_count][stat_count] = {
    {0, 0, 0, 0, 0, 0},    {-2, -7, 0, 0, -1, -5}, {0, 0, 0, 4, 0, -2},   {0, -2, 0, 0, 2, -2},
    {-2, 0, -2, 2, -1, 0}, {3, -2, -2, 0, 0, -4},  {4, 0, 1, -5, 4, -1},  {-1, -2, -2, 0, 0, -2},
    {2, -2, 0, 0, 0, -5},  {2, 2, 0, 0, 1, -3},    {2, 1, 1, -1, 1, -1},  {1, -1, 0, 0, 0, -1},
};

// Skill changes: armour, to-hit and to-dam in both the real and the shown values.
struct shape_skill_row {
    int8_t armour, to_hit, to_dam, speed, infravision, stealth;
    int8_t device_gain;
    // The division comes before the gain: a skill of 40 becomes 20 with divisor 2 and gain 0, and
    // 65 with divisor 1 and gain 25. It must not be 0.
    uint8_t device_divisor;  // 1 keeps the device skill
    int8_t missiles;         // missile and throwing skill
    int8_t search;           // searching skill and frequency
    int16_t digging;
    uint32_t abilities_set, abilities_cleared;
};
constexpr uint32_t regen_bit = ability_bit(ability_regen);
// The rows follow the order of the shape indexes, as in the other shape tables; a new shape needs
// a row in each.
constexpr shape_skill_row shape_skills[shape_count] = {
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {-5, -15, -25, 0, 2, 0, 0, 4, -30, 0, 0, 0, ability_bit(ability_aggravate)},
    {0, 0, -10, 2, 2, 0, 0, 2, -30, 10, 0, regen_bit, 0},
    {0, 0, 0, 0, 3, 0, 0, 2, -30, 0, 0, ability_bit(ability_telepathy), 0},
    {5, 0, -5, 6, 0, 0, 0, 2, -30, 0, 0, 0, 0},
    {5, 10, 15, 1, 0, 0, 0, 2, -30, 0, 0, ability_bit(ability_res_fear) | regen_bit, 0},
    {0, 0, 10, 0, 0, 0, 0, 1, -30, 0, 150,
     ability_bit(ability_res_fear) | ability_bit(ability_see_invis) | ability_bit(ability_free_act),
     ability_bit(ability_feather)},
    {0, -5, -15, 5, 6, 0, 0, 4, -30, 0, 0, ability_bit(ability_res_blind) | ability_bit(ability_feather), 0},
    {5, 20, 20, 0, 3, 0, 0, 2, -30, 0, 0, regen_bit | ability_bit(ability_aggravate), 0},
    {5, 5, 5, 0, 3, 1, 25, 1, -10, 0, 0,
     ability_bit(ability_see_invis) | ability_bit(ability_hold_life) | regen_bit, 0},
    {10, 0, 5, 0, 0, -3, 10, 1, -30, 0, 0, 0, 0},
    {5, 5, 0, 0, 0, 0, 0, 2, -30, 0, 0, 0, 0},
};

// The Bear grows with the character.
void apply_bear_growth() {
    // The steps add up on top of the shape's table row: at level 40 the Bear has 10 more to-dam,
    // 10 more armour and 5 more to-hit.
    int level = player->character_level;
    if (level >= 10) add_to_dam(5);
    if (level >= 20) add_to_dam(5);
    if (level >= 30) add_armour_bonus(10);
    if (level >= 40) add_to_hit(5);
}

}  // namespace

// Starts from the race's flags, or from nothing when no race record is set, and adds those of
// specialties. With with_shape false it stops there, leaving out shape and scales.
void collect_intrinsic_flags(uint32_t* f1, uint32_t* f2, uint32_t* f3, bool with_shape) {
    *f1 = *f2 = *f3 = 0;
    if (player_race_record) {
        *f1 = player_race_record->flags1;
        *f2 = player_race_record->flags2;
        *f3 = player_race_record->flags3;
    }
    if (player_has_specialty(specialty_relentless)) {
        if (player->character_level >= 30) *f2 |= obj2_RES_FEAR;
        if (player->character_level >= 40) *f3 |= obj3_REGEN;
    }
    if (player_has_specialty(specialty_holy_light)) *f2 |= obj2_RES_LITE;
    if (player_has_specialty(specialty_unlight)) *f2 |= obj2_RES_DARK;
    // The index is checked because it goes straight into the table; an unknown shape adds nothing.
    if (!with_shape || player->shape_index >= shape_count) return;
    const flag_words& grant = shape_grants[player->shape_index];
    *f1 |= grant.f1;
    *f2 |= grant.f2;
    *f3 |= grant.f3;
    if (const scale_row* scales = wyrm_scales()) {
        *f1 |= scales->grant.f1;
        *f2 |= scales->grant.f2;
        *f3 |= scales->grant.f3;
    }
}

// Unlike the strengths, these always include the current shape.
void collect_intrinsic_vulnerabilities(uint32_t* f1, uint32_t* f2, uint32_t* f3) {
    *f1 = *f2 = *f3 = 0;
    if (player_has_specialty(specialty_wooden)) {
        *f2 |= obj2_RES_FIRE;
        *f3 |= obj3_FEATHER;
    }
    if (player_has_specialty(specialty_shadow)) *f2 |= obj2_RES_LITE;
    if (player->shape_index >= shape_count) return;
    const flag_words& weak = shape_weaknesses[player->shape_index];
    *f1 |= weak.f1;
    *f2 |= weak.f2;
    *f3 |= weak.f3;
}

void apply_shape_stat_changes() {
    int shape = player->shape_index;
    if (shape >= shape_count) return;
    for (int s = 0; s < stat_count; s++) add_to(player->stat_bonus[s], shape_stats[shape][s]);
    if (shape != shape_bear) return;
    int level = player->character_level;
    // Each comparison counts as 0 or 1. Level 10 gives one step of strength, level 20 adds one of
    // constitution, and level 40 ends with two of each.
    add_to(player->stat_bonus[stat_str], (level >= 10) + (level >= 40));
    add_to(player->stat_bonus[stat_con], (level >= 20) + (level >= 30));
}

void apply_shape_skill_changes() {
    int shape = player->shape_index;
    // Normal shape leaves at once, so the resistance levels are not clamped here for it.
    if (shape == shape_normal || shape >= shape_count) return;
    const shape_skill_row& row = shape_skills[shape];
    add_armour_bonus(row.armour);
    add_to_hit(row.to_hit);
    add_to_dam(row.to_dam);
    add_to(player->speed_value, row.speed);
    add_to(player->infravision_range, row.infravision);
    add_to(player->stealth_rating, row.stealth);
    player->device_skill = static_cast<int16_t>(player->device_skill / row.device_divisor + row.device_gain);
    add_to(player->missile_skill, row.missiles);
    add_to(player->throwing_skill, row.missiles);
    add_to(player->search_skill, row.search);
    add_to(player->search_frequency, row.search);
    add_to(player->digging_skill, row.digging);
    for (int a = 0; a < player_ability_count; a++) {
        // Setting comes before clearing, so an ability named in both words ends up off. Abilities
        // in neither word keep what they had.
        if (row.abilities_set >> a & 1) player->ability_bytes[a] = 1;
        if (row.abilities_cleared >> a & 1) player->ability_bytes[a] = 0;
    }
    switch (shape) {
        case shape_mouse:
            // Moves stealth halfway to 30, after the table's change was added: 2 becomes 16 and 10
            // becomes 20.
            player->stealth_rating = static_cast<int16_t>((player->stealth_rating + 30) / 2);
            break;
        case shape_treant:
            raise_resistance(element_cold, 2);
            raise_resistance(element_poison, 2);
            raise_resistance(element_fire, -1, 23);
            break;
        case shape_vampire:
            // A cap, not a fixed value: a radius of 0 or 1 stays as it is.
            if (player->light_radius > 2) player->light_radius = 2;
            raise_resistance(element_cold, 2);
            raise_resistance(element_light, -1, 21);
            break;
        case shape_wyrm:
            if (const scale_row* scales = wyrm_scales()) {
                // Scales without an element carry no_element, which must not reach
                // raise_resistance as an element number.
                if (scales->element != no_element) raise_resistance(scales->element, scale_element_gain);
                for (int a = 0; a < player_ability_count; a++)
                    if (scales->abilities >> a & 1) player->ability_bytes[a] = 1;
            }
            break;
        case shape_bear: apply_bear_growth(); break;
        default: break;
    }
    // Comes last, so that the shape's and the scales' resistance changes are all added up before
    // the levels are limited.
    clamp_resist_levels();
}
