/*
 * Builds an artifact record for each invented index by buying properties from a budget of points.
 * build_random_artifact draws a base kind and sets the budget, adds themed and pval powers, now
 * and then adds drawbacks and a curse, clears contradicting flags and names the result. The steps
 * share artifact_budget, which choose_artifact_base resets, so they have to run in that order and
 * for one artifact at a time. Purchases go through buy_artifact_property, which charges the price
 * and sets the flag or bonus; a forced one succeeds even when the budget falls short.
 */
#include "objects/random_artifacts.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "objects/artifact_names.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"

// The state of the artifact being built: remaining can still be spent, capped is the budget it
// started with, ceiling the cap of its class, and pending holds property codes that
// add_pval_powers has to buy.
artifact_power_budget artifact_budget{};

namespace {

// Bounds the random draw of a base, since rare kinds are refused again and again.
constexpr int refused_draw_limit = 10000;
constexpr int budget_ceiling = 7750;
// A cycle may buy nothing when what it draws is present already or too dear, so the loop needs a
// bound of its own.
constexpr int spending_cycle_limit = 1000;

artifact& record(int index) { return artifact_table[index]; }

int16_t saturated16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
// Values are worked out in wide integers and clamped, so a sum stops at the field's limit where a
// plain cast would wrap: 300 becomes 255 and not 44.
uint8_t saturated8(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }
int32_t saturated_cost(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

// Relies on the weapon classes being consecutive from hafted to sword.
bool is_weapon(int tval) { return tval >= tval_hafted && tval <= tval_sword; }

// The flag word and bit of a property code; false for codes without a flag.
bool property_flag(int code, int* word, uint32_t* bit) {
    // The position in a table is the property code: this one starts at code 0, word2 at 40 and
    // word3 at 70. Moving an entry changes the meaning of a code, so gaps are filled with 0.
    static constexpr uint32_t word1[] = {0, obj1_STR, obj1_INT, obj1_WIS, obj1_DEX, obj1_CON, obj1_CHR, 0, 0,
                                         obj1_MAGIC_MASTERY, obj1_STEALTH, obj1_SEARCH, obj1_INFRA,
                                         obj1_TUNNEL, obj1_SPEED, obj1_MIGHT2, obj1_SHOTS, obj1_MIGHT1, 0, 0,
                                         obj1_SLAY_ANIMAL, obj1_SLAY_EVIL, obj1_SLAY_UNDEAD, obj1_SLAY_DEMON,
                                         obj1_SLAY_ORC, obj1_SLAY_TROLL, obj1_SLAY_GIANT, obj1_SLAY_DRAGON,
                                         obj1_PERFECT_BALANCE, obj1_BRAND_POIS, obj1_BRAND_ACID,
                                         obj1_BRAND_ELEC, obj1_BRAND_FIRE, obj1_BRAND_COLD};
    static constexpr uint32_t word2[] = {obj2_SUST_STR, obj2_SUST_INT, obj2_SUST_WIS, obj2_SUST_DEX,
                                         obj2_SUST_CON, obj2_SUST_CHR, 0, 0, obj2_IM_ACID, obj2_IM_ELEC,
                                         obj2_IM_FIRE, obj2_IM_COLD, obj2_RES_ACID, obj2_RES_ELEC,
                                         obj2_RES_FIRE, obj2_RES_COLD, obj2_RES_POIS, obj2_RES_FEAR,
                                         obj2_RES_LITE, obj2_RES_DARK, obj2_RES_BLIND, obj2_RES_CONFU,
                                         obj2_RES_SOUND, obj2_RES_SHARD, obj2_RES_NEXUS, obj2_RES_NETHR,
                                         obj2_RES_CHAOS, obj2_RES_DISEN};
    static constexpr uint32_t word3[] = {obj3_SLOW_DIGEST, obj3_FEATHER, obj3_LITE, obj3_REGEN,
                                         obj3_TELEPATHY, obj3_SEE_INVIS, obj3_FREE_ACT, obj3_HOLD_LIFE,
                                         obj3_IMPACT, 0, obj3_BLESSED};
    uint32_t b = 0;
    int w = 0;
    // Code 52 is entry 12 of word2, obj2_RES_ACID; code 79 is the gap in word3 and fails.
    if (code >= 0 && code < static_cast<int>(std::size(word1))) {
        b = word1[code];
        w = 1;
    } else if (code >= 40 && code < 40 + static_cast<int>(std::size(word2))) {
        b = word2[code - 40];
        w = 2;
    } else if (code >= 70 && code < 70 + static_cast<int>(std::size(word3))) {
        b = word3[code - 70];
        w = 3;
    }
    // A gap or a code outside the tables leaves b at 0, and then word and bit are not written.
    if (!b) return false;
    *word = w;
    *bit = b;
    return true;
}

// Any word but 1 and 2 is taken as flags3, so word has to come from a successful property_flag.
uint32_t& flag_word(artifact& art, int word) { return word == 1 ? art.flags1 : word == 2 ? art.flags2 : art.flags3; }

// The price of a flag property with value v; -1 for a code that is not sold.
int64_t property_cost(int code, int64_t v, const artifact& art) {
    // The curves are quadratic, so each further point costs more than the last: for v = 3, a is
    // 69, b is 345 and d is 522.
    const int64_t a = v * (v + 20), b = 5 * a, d = v * (8 * v + 150);
    switch (code) {
        case prop_str: return d;
        // The player's own spell stat is priced like strength: at v = 3 it costs 522, otherwise
        // 345.
        case prop_int: return artifact_spell_stat() == 1 ? d : b;
        case prop_wis: return artifact_spell_stat() == 2 ? d : b;
        case prop_dex:
        case prop_con: return v * (7 * v + 130);
        case prop_chr: return 2 * a;
        case prop_magic_mastery: return a;
        case prop_stealth: return b;
        case prop_search: return a;
        case prop_infra: return v * (v + 15);
        case prop_tunnel: return v * (v + 25);
        // The steepest curve: +3 costs 1242 and +10 costs 5400.
        case prop_speed: return 18 * a;
        // From here on the prices are flat and v plays no part.
        case prop_might2: return 2500;
        case prop_shots: return 1500;
        case prop_might1: return 1250;
        case prop_slay_animal:
        case prop_slay_evil:
        case prop_slay_undead:
        case prop_slay_dragon: return 600;
        case prop_slay_demon:
        case prop_slay_troll: return 500;
        case prop_slay_orc:
        case prop_slay_giant: return 400;
        case prop_perfect_balance: return 500;
        case prop_brand_pois:
        case prop_brand_acid:
        case prop_brand_elec:
        case prop_brand_fire:
        case prop_brand_cold: return 600;
        case prop_sust_str: return 550;
        case prop_sust_int:
        case prop_sust_wis:
        case prop_sust_dex:
        case prop_sust_con: return 350;
        case prop_sust_chr: return 50;
        case prop_im_acid: return 3500;
        case prop_im_elec: return 2750;
        case prop_im_fire: return 3250;
        case prop_im_cold: return 2750;
        case prop_res_acid:
        case prop_res_elec:
        case prop_res_fire:
        case prop_res_cold:
        case prop_res_fear:
        case prop_res_sound:
        case prop_res_shard:
        case prop_res_nexus: return 500;
        case prop_res_pois: return 1000;
        case prop_res_lite:
        case prop_res_dark: return 600;
        case prop_res_blind: return 650;
        case prop_res_confu: return 750;
        case prop_res_nethr:
        case prop_res_chaos: return 800;
        case prop_res_disen: return 1000;
        case prop_slow_digest:
        case prop_feather: return 300;
        case prop_lite:
        case prop_regen: return 500;
        case prop_telepathy: return 2500;
        case prop_see_invis:
        case prop_free_act: return 700;
        case prop_hold_life: return 1400;
        // A price of 0 is a purchase that always succeeds, unlike -1, which refuses the code.
        case prop_impact: return 0;
        case prop_blessed:
            return (art.tval == tval_polearm || art.tval == tval_sword) && player_has_specialty(specialty_bless_weapon)
                       ? 400
                       : 0;
        default: return -1;
    }
}

// Damage dice from the budget, with v its divisor.
void buy_dice(bool forced, int v, artifact& art) {
    int32_t& budget = artifact_budget.remaining;
    // n is the share put into dice, at most 1000: with 1500 left, v = 3 gives 500 and v = 1 gives
    // 1000. A forced purchase puts in at least 500 and empties the budget if that is more than is
    // left.
    int64_t n = std::min<int64_t>(budget / std::max(v, 1), 1000);
    if (forced) n = std::max<int64_t>(n, 500);
    if (forced && n >= budget) budget = 0;
    else budget = static_cast<int32_t>(budget - n);
    // A die costs 100 per side, two sides cost 200 per die, a single side 200. 2d5 with 1000: a
    // die for 500 gives 3d5; if the coin then goes against another die, two single sides give 3d7
    // and 100 is left over.
    for (int step = 0; step < 5; step++) {
        if (one_in(2) && n >= 100 * art.dice_sides) {
            n -= 100 * art.dice_sides;
            art.dice_count = saturated8(art.dice_count + 1);
        } else if (n >= 200 * art.dice_count) {
            n -= 200 * art.dice_count;
            art.dice_sides = saturated8(art.dice_sides + 2);
        } else if (n >= 200) {
            n -= 200;
            art.dice_sides = saturated8(art.dice_sides + 1);
        } else {
            break;
        }
    }
    // What no step could use goes back, so later purchases can still spend it.
    budget = static_cast<int32_t>(std::min<int64_t>(budget + n, INT32_MAX));
}

void add_bonus(int16_t& field, int64_t v) { field = saturated16(field + v); }

bool try_absent(int index, int code, int v = 0) {
    // Looking first avoids paying twice for a property. False means that it was there already or
    // was not bought. The default v of 0 suits the flat-priced properties.
    return !artifact_has_property(index, code) && buy_artifact_property(false, code, v, index);
}

// Sets the flag without touching the budget; false for a code that has none.
bool give_free(int index, int code) {
    int word = 0;
    uint32_t bit = 0;
    if (!property_flag(code, &word, &bit)) return false;
    flag_word(record(index), word) |= bit;
    return true;
}

// A new value for a bonus: 4 and 9 and the like may round up, 1 and 6 down, odd ones up.
void round_bonus(int16_t& v) {
    // The tests run in order, so 9 goes by the first and not as an odd number. 7 becomes 8 three
    // times in four. Remainders of negative numbers are not positive in C++, so penalties match no
    // branch and stay as they are.
    if (v % 5 == 4) {
        if (one_in(2)) v++;
    } else if (v % 5 == 1) {
        if (one_in(2)) v--;
    } else if (v % 2 == 1) {
        if (chance_in(3, 4)) v++;
    }
}

// What certain base kinds are worth by themselves: power is taken off the budget and activation
// goes into the record. A kind not in the table has 0 for both.
struct base_power {
    uint8_t tval, sval;
    int16_t power;
    uint8_t activation;
};

constexpr base_power base_powers[] = {
    {tval_bow, 24, 750, 0},           {tval_hafted, 20, 500, 0},        {tval_hafted, 4, 1000, 0},
    {tval_polearm, 30, 750, 0},       {tval_polearm, 14, 1000, 0},      {tval_sword, 30, 1000, 0},
    {tval_sword, 28, 500, 0},         {tval_shield, 10, 500, 0},        {tval_hard_armour, 30, 500, 0},
    {tval_hard_armour, 25, 700, 0},   {tval_hard_armour, 20, 500, 0},   {tval_dragon_armour, 1, 1250, 202},
    {tval_dragon_armour, 2, 1250, 200}, {tval_dragon_armour, 3, 1250, 201}, {tval_dragon_armour, 4, 1350, 204},
    {tval_dragon_armour, 5, 1500, 203}, {tval_dragon_armour, 6, 2000, 205}, {tval_dragon_armour, 10, 1500, 211},
    {tval_dragon_armour, 12, 1750, 209}, {tval_dragon_armour, 14, 1250, 206}, {tval_dragon_armour, 16, 1250, 207},
    {tval_dragon_armour, 18, 1750, 208}, {tval_dragon_armour, 20, 2250, 210}, {tval_dragon_armour, 30, 3000, 212},
};

// S of a kind: the sum of 1000 / rarity over its allocation entries; 0 for a kind that
// cannot be a base.
int64_t base_weight(const object_kind& kind) {
    if (!kind.name) return 0;
    const int t = kind.tval;
    // Weapons, launchers and the classes from boots to dragon armour can be a base; the range test
    // depends on the order of the tval constants.
    if (!(t == tval_bow || is_weapon(t) || (t >= tval_boots && t <= tval_dragon_armour))) return 0;
    int64_t s = 0;
    for (int i = 0; i < object_alloc_slots; i++)
        if (kind.alloc_rarity[i]) s += 1000 / kind.alloc_rarity[i];
    return s;
}

int draw_base_kind() {
    // 0 stands for no base found, which choose_artifact_base treats as failure.
    const int count = limits ? limits->object_kind_count : 0;
    if (count <= 0 || !object_kind_table) return 0;
    for (int refused = 0; refused < refused_draw_limit; refused++) {
        const int k = static_cast<int>(random_below(count));
        // Kinds are drawn evenly and then accepted by weight. A single allocation entry of rarity
        // 4 gives s = 250, so the kind is accepted one time in four.
        const int64_t s = base_weight(object_kind_table[k]);
        if (s && one_in(1000 / s)) return k;
    }
    // So many refusals: the first kind that can be a base, from a random start.
    const int start = static_cast<int>(random_below(count));
    for (int n = 0; n < count; n++) {
        const int k = (start + n) % count;
        if (base_weight(object_kind_table[k])) return k;
    }
    return 0;
}

int budget_cap(int tval) {
    switch (tval) {
        case tval_cloak:
        case tval_gloves: return 4000;
        case tval_boots: return 6500;
        case tval_crown:
        case tval_shield:
        case tval_bow: return 5000;
        case tval_helm: return 4500;
        default: return budget_ceiling;
    }
}

// prop_tunnel stands last because just weapons draw from all 11 entries; the others draw from the
// first 10.
constexpr int pval_stat_codes[] = {prop_str, prop_wis, prop_int, prop_dex, prop_con, prop_chr,
                                   prop_infra, prop_stealth, prop_search, prop_speed, prop_tunnel};
// Again the last entry is for weapons alone: they draw from 9, the others from 8.
constexpr int second_stat_codes[] = {prop_str, prop_wis, prop_int, prop_dex, prop_con,
                                     prop_chr, prop_stealth, prop_search, prop_tunnel};
// The draws from this list and the next two use the literal counts 13, 6 and 12, which have to
// change along with the lists.
constexpr int slay_codes[] = {prop_slay_animal, prop_slay_evil, prop_slay_undead, prop_slay_demon, prop_slay_orc,
                              prop_slay_troll, prop_slay_giant, prop_slay_dragon, prop_brand_fire,
                              prop_brand_cold, prop_brand_acid, prop_brand_elec, prop_brand_pois};
constexpr int ability_codes[] = {prop_slow_digest, prop_feather, prop_lite, prop_regen, prop_see_invis, prop_free_act};
constexpr int resist_codes[] = {prop_res_fire,  prop_res_cold,  prop_res_acid,  prop_res_elec,
                                prop_res_fear,  prop_res_lite,  prop_res_dark,  prop_res_blind,
                                prop_res_confu, prop_res_sound, prop_res_shard, prop_res_nexus};
// In the same order as stat_codes, since one index picks a stat and its sustain.
constexpr int sustain_codes[] = {prop_sust_str, prop_sust_wis, prop_sust_int, prop_sust_dex, prop_sust_con, prop_sust_chr};
constexpr int stat_codes[] = {prop_str, prop_wis, prop_int, prop_dex, prop_con, prop_chr};
constexpr int free_extra_codes[] = {prop_res_fire, prop_res_cold, prop_res_acid, prop_res_elec, prop_slow_digest, prop_feather};

void buy_ability(int index) { try_absent(index, ability_codes[random_below(6)]); }
void buy_resistance(int index) { try_absent(index, resist_codes[random_below(12)]); }

// The last of a small budget raises the positive combat bonuses; true when it did.
bool spend_rest_on_combat(artifact& art) {
    int32_t& budget = artifact_budget.remaining;
    // Ends the spending one time in five once less than 500 is left. With 450 left each positive
    // bonus gains 3; with less than 150 nothing is gained, but the budget is still emptied.
    if (budget >= 500 || !one_in(5)) return false;
    if (art.to_d > 0) add_bonus(art.to_d, budget / 150);
    if (art.to_h > 0) add_bonus(art.to_h, budget / 150);
    budget = 0;
    return true;
}

// One spending cycle of a weapon's own part; true when the cycles end.
bool weapon_cycle(int index) {
    artifact& art = record(index);
    int32_t& budget = artifact_budget.remaining;
    const object_kind* kind = kind_record(artifact_budget.base_kind);
    if ((art.flags1 & obj1_THROWING) && one_in(2)) try_absent(index, prop_perfect_balance);
    // Compared with the base kind, so dice bought in an earlier cycle or by a theme shut the first
    // branch below.
    const bool dice_grown = kind && (art.dice_count > kind->dice_count || art.dice_sides > kind->dice_sides);
    // Small dice are more likely to grow: one chance in 6 for 1d6, one in 20 for 2d10.
    if (!dice_grown && one_in(int64_t{art.dice_count} * art.dice_sides)) {
        buy_artifact_property(false, prop_dice, 3, index);
    } else if (one_in(2) && budget >= 1500) {
        // Weight is traded for budget: 100 grows to 155 and brings in 500, while halving a weight
        // of 150 or more costs 500. The test for 1500 above means the cost can be paid.
        if (one_in(3)) {
            art.weight = saturated16(art.weight * 3 / 2 + 5);
            budget += 500;
        } else if (one_in(2) && art.weight >= 150) {
            art.weight = static_cast<int16_t>(art.weight / 2);
            budget -= 500;
        }
        // Giving up the to-hit bonus brings 600, or 1200 one time in three, which the dice below
        // can use.
        if (one_in(3) && chance_in(2, 3)) {
            art.to_h = 0;
            budget += 600;
            if (one_in(3)) budget += 600;
        }
        // Divisor 1 puts in up to 1000 at once, and the true that follows ends the cycles with the
        // rest unspent.
        buy_artifact_property(false, prop_dice, 1, index);
        return true;
    } else {
        try_absent(index, slay_codes[random_below(13)]);
        if (one_in(2)) buy_ability(index);
        if (one_in(3)) buy_resistance(index);
        // The result is not needed: an emptied budget ends the loop in add_pval_powers after the
        // armour part of this cycle.
        spend_rest_on_combat(art);
    }
    return false;
}

bool launcher_cycle(int index) {
    buy_ability(index);
    if (one_in(2)) buy_resistance(index);
    return spend_rest_on_combat(record(index));
}

bool armour_cycle(int index) {
    artifact& art = record(index);
    int32_t& budget = artifact_budget.remaining;
    buy_resistance(index);
    if (one_in(2)) buy_ability(index);
    // The counterpart of spend_rest_on_combat for armour, at 100 a point: 450 left adds 4 to a
    // positive to_a.
    if (budget < 500 && one_in(5)) {
        if (art.to_a > 0) add_bonus(art.to_a, budget / 100);
        budget = 0;
        return true;
    }
    return false;
}

}  // namespace

int artifact_spell_stat() {
    const int stat = player_magic_record ? player_magic_record->spell_stat : 0;
    // Out of range becomes 0, with which property_cost raises the price of neither intelligence
    // nor wisdom.
    return stat >= 0 && stat <= 5 ? stat : 0;
}

bool artifact_has_property(int index, int code) {
    int word = 0;
    uint32_t bit = 0;
    // property_flag has to run first, as it fills in word and bit. A code without a flag counts as
    // absent.
    return property_flag(code, &word, &bit) && (flag_word(record(index), word) & bit);
}

bool spend_artifact_budget(bool forced, int64_t cost) {
    int32_t& budget = artifact_budget.remaining;
    // A cost equal to the budget is accepted. With 300 left, a cost of 500 is refused and nothing
    // is taken, but forced it takes the 300 and succeeds.
    if (cost <= budget) {
        budget = static_cast<int32_t>(budget - cost);
        return true;
    }
    if (!forced) return false;
    budget = 0;
    return true;
}

bool buy_artifact_property(bool forced, int code, int v, int index) {
    artifact& art = record(index);
    if (code == prop_dice) {
        buy_dice(forced, v, art);
        // False here does not tell whether the dice grew.
        return false;
    }
    int16_t* bonus = code == prop_to_a ? &art.to_a
                     : code == prop_ac ? &art.ac
                     : code == prop_to_h ? &art.to_h
                     : code == prop_to_d ? &art.to_d
                                         : nullptr;
    if (bonus) {
        // Bonuses cost a flat 40 a point, so +5 costs 200.
        if (!spend_artifact_budget(forced, 40 * int64_t{v})) return false;
        add_bonus(*bonus, v);
        return true;
    }
    int word = 0;
    uint32_t bit = 0;
    const int64_t cost = property_cost(code, v, art);
    // The charge comes last in the chain, so a code that is not sold or has no flag costs nothing.
    if (cost < 0 || !property_flag(code, &word, &bit) || !spend_artifact_budget(forced, cost)) return false;
    // For a pval power the size is not stored here: v just sets the price, and the caller has to
    // keep art.pval in step with it.
    flag_word(art, word) |= bit;
    return true;
}

bool choose_artifact_base(int index) {
    artifact& art = record(index);
    // The name field alone survives the reset, so nothing of an earlier artifact at this index
    // shows through.
    const uint32_t name = art.name;
    art = artifact{};
    art.name = name;
    artifact_budget = {};
    const int k = draw_base_kind();
    // On failure the record stays blank apart from its name field.
    if (!k) return false;
    const object_kind& kind = object_kind_table[k];
    artifact_budget.base_kind = static_cast<int16_t>(k);

    int h = 0;
    for (const base_power& row : base_powers)
        if (row.tval == kind.tval && row.sval == kind.sval) {
            h = row.power;
            art.activation = row.activation;
        }
    art.tval = kind.tval;
    art.sval = kind.sval;
    // Half of the base's bonuses, rounded towards zero: +5 gives 2 and -5 gives -2.
    art.to_h = static_cast<int16_t>(kind.to_h / 2);
    art.to_d = static_cast<int16_t>(kind.to_d / 2);
    art.to_a = static_cast<int16_t>(kind.to_a / 2);
    art.ac = kind.ac;
    art.dice_count = kind.dice_count;
    art.dice_sides = kind.dice_sides;
    art.weight = kind.weight;
    art.flags1 = kind.flags1;
    art.flags2 = kind.flags2;
    // The base's own flags come free of charge, and protection from the four elements is added
    // whatever the base.
    art.flags3 = kind.flags3 | obj3_IGNORE_ACID | obj3_IGNORE_ELEC | obj3_IGNORE_FIRE | obj3_IGNORE_COLD;
    // A base's own price counts from 5000 up; a cheaper one adds nothing.
    int64_t cost = kind.cost > 4999 ? kind.cost : 0;

    int64_t budget = 1750;
    // Up to 12 rounds of 500, each with four chances in five to go on, so the budget is 1750 to
    // 7750; the upper end equals budget_ceiling.
    for (int i = 0; i < 12 && !one_in(5); i++) budget += 500;
    budget -= h;
    const int cap = budget_cap(kind.tval);
    // Three rounds and a base power of 1000 give 1750 + 1500 - 1000 = 2250. The floor of 1500 is
    // applied last, so a strong base still leaves something to spend.
    budget = std::max<int64_t>(std::min<int64_t>(budget, cap), 1500);
    artifact_budget.remaining = artifact_budget.capped = static_cast<int32_t>(budget);
    artifact_budget.ceiling = cap;
    // Ten gold per point of budget: 2250 points add 22500.
    art.cost = saturated_cost(cost + 10 * budget);

    // A budget of 2250 gives 22 - 5 = 17, but a base found at level 40 raises that to 30. The
    // result is never below 5.
    art.level = saturated8(std::max<int64_t>({budget / 100 - 5, kind.alloc_level[0] - 10, 5}));
    // A power of 1000 and a budget of 2250 give 16, and a base of rarity 2 makes it 8; for body
    // armour 4 remains. An unset base rarity counts as 1 to avoid a division by zero.
    int64_t rarity = ((h + budget) / 200) / (kind.alloc_rarity[0] ? kind.alloc_rarity[0] : 1);
    switch (kind.tval) {
        case tval_shield:
        case tval_soft_armour:
        case tval_hard_armour: rarity /= 2; break;
        case tval_cloak: rarity *= 2; break;
        case tval_helm:
        case tval_crown: rarity = rarity * 2 / 3; break;
        case tval_boots: rarity += 5; break;
        default: break;
    }
    art.rarity = saturated8(std::max<int64_t>(rarity, 3));
    return true;
}

void add_pval_powers(int index) {
    artifact& art = record(index);
    artifact_power_budget& b = artifact_budget;
    const bool weapon = is_weapon(art.tval);
    int w = 0;

    // 1: the pending powers, or a random stat or two, or a little of every stat.
    if (b.pending[0] || b.pending[1]) {
        // The value grows with the budget: with 5000 left it is 3 or 4.
        art.pval = static_cast<int16_t>(3 + random_below(b.remaining / 2500));
        for (uint8_t& code : b.pending) {
            // Forced, since these powers were promised earlier: they are bought even if that
            // empties the budget. Clearing the code keeps it from being bought again.
            if (code) buy_artifact_property(true, code, art.pval, index);
            code = 0;
        }
    } else if (chance_in(5, 6) || b.remaining < 4500) {
        if (chance_in(2, 3) && b.remaining > 749) {
            // With 4500 left w is 3 or 4: 1, plus 0 or 1, plus 2 from the budget.
            w = static_cast<int>(1 + random_below(2) + b.remaining / 2000);
            art.pval = saturated16(w);
            const int64_t times = random_below(2) + 1;
            for (int64_t i = 0; i < times; i++)
                buy_artifact_property(false, pval_stat_codes[random_below(weapon ? 11 : 10)], w, index);
        }
        w = 0;
    } else {
        // One point in all six stats costs 684 without a spell stat (158 + 105 + 105 + 137 + 137 +
        // 42), far below the 4500 this branch starts with.
        for (int code : stat_codes) buy_artifact_property(true, code, 1, index);
        art.pval = 1;
    }

    // 2: one big extra, then perhaps one more stat.
    if (b.remaining > 2000 && chance_in(2, 3)) {
        switch (random_below(5)) {
            case 0: try_absent(index, prop_telepathy); break;
            case 1: try_absent(index, prop_hold_life); break;
            case 2:
                try_absent(index, prop_res_confu);
                try_absent(index, prop_res_blind);
                break;
            case 3:
                // When none of the four is present the odds come out even: 1/4, then 1/3 of the
                // remaining 3/4, then half of the remaining half, and poison takes the last
                // quarter.
                if (!artifact_has_property(index, prop_res_disen) && one_in(4))
                    buy_artifact_property(false, prop_res_disen, 0, index);
                else if (!artifact_has_property(index, prop_res_nethr) && one_in(3))
                    buy_artifact_property(false, prop_res_nethr, 0, index);
                else if (!artifact_has_property(index, prop_res_chaos) && one_in(2))
                    buy_artifact_property(false, prop_res_chaos, 0, index);
                else
                    try_absent(index, prop_res_pois);
                break;
            default:
                if (b.remaining <= 4500) break;
                if (one_in(2)) {
                    // The six sustains cost 2000 together, so they fit into the more than 4500
                    // that is left.
                    for (int code : sustain_codes) buy_artifact_property(false, code, w, index);
                } else if (art.pval > 0) {
                    // One pval serves all such powers, so speed has to be bought at the value
                    // already set.
                    buy_artifact_property(false, prop_speed, art.pval, index);
                } else if (buy_artifact_property(false, prop_speed, 10, index)) {
                    art.pval = 10;
                }
                break;
        }
    }
    if (one_in(2) && art.pval != 0) try_absent(index, second_stat_codes[random_below(weapon ? 9 : 8)], art.pval);

    // 3: spending cycles while something is left.
    for (int cycle = 0; b.remaining >= 300 && cycle < spending_cycle_limit; cycle++) {
        // Weapons go through their own part and then the armour part, launchers just through
        // theirs, and everything else just through the armour part.
        if (weapon) {
            if (weapon_cycle(index)) break;
        } else if (art.tval == tval_bow) {
            if (launcher_cycle(index)) break;
            continue;
        }
        if (armour_cycle(index)) break;
    }

    // 4: free extras.
    const int stat = static_cast<int>(random_below(6));
    // One stat is drawn and its sustain given if the artifact has that stat, so even one with all
    // six gets at most one this way.
    if (artifact_has_property(index, stat_codes[stat])) give_free(index, sustain_codes[stat]);
    // The draw may hit a flag that is there already, which changes nothing.
    if (art.tval > 29 ? one_in(2) : one_in(4)) give_free(index, free_extra_codes[random_below(6)]);

    // 5: rounding.
    round_bonus(art.to_a);
    round_bonus(art.to_h);
    round_bonus(art.to_d);
}

void tidy_artifact_flags(int index) {
    artifact& art = record(index);
    // This function has to run after add_artifact_drawbacks, which sets the aggravation, negative
    // pval and curse tested here. Stealth makes no sense on something that aggravates.
    if (art.flags3 & obj3_AGGRAVATE) art.flags1 &= ~obj1_STEALTH;
    static constexpr uint32_t immunity_pairs[][2] = {{obj2_IM_ACID, obj2_RES_ACID},
                                                     {obj2_IM_ELEC, obj2_RES_ELEC},
                                                     {obj2_IM_FIRE, obj2_RES_FIRE},
                                                     {obj2_IM_COLD, obj2_RES_COLD}};
    // An immunity covers the matching resistance, so just the immunity is kept.
    for (const auto& pair : immunity_pairs)
        if (art.flags2 & pair[0]) art.flags2 &= ~pair[1];
    if (art.pval < 0) {
        static constexpr uint32_t stats[] = {obj1_STR, obj1_INT, obj1_WIS, obj1_DEX, obj1_CON, obj1_CHR};
        static constexpr uint32_t sustains[] = {obj2_SUST_STR, obj2_SUST_INT, obj2_SUST_WIS,
                                                obj2_SUST_DEX, obj2_SUST_CON, obj2_SUST_CHR};
        // Both tables are in the same stat order. A stat the artifact lowers is not sustained by
        // it as well.
        for (int s = 0; s < 6; s++)
            if (art.flags1 & stats[s]) art.flags2 &= ~sustains[s];
    }
    // A cursed object cannot be blessed at the same time.
    if (art.flags3 & obj3_LIGHT_CURSE) art.flags3 &= ~obj3_BLESSED;
}

void add_artifact_drawbacks(int index) {
    artifact& art = record(index);
    // What was left unspent decides how bad the curse is: from 3000 it is heavy, and from 3500 the
    // artifact also aggravates two times in three.
    const int32_t b = artifact_budget.remaining;
    const bool heavy = b >= 3000;
    const bool aggravate = b >= 3500 && random_below(3) != 0;
    int64_t cost = art.cost;
    auto lower_cost = [&](int64_t by) { cost = std::max<int64_t>(cost - by, 0); };
    // An even number from -12 to -24.
    auto penalty = [] { return static_cast<int16_t>(-2 * (6 + random_below(7))); };

    if (chance_in(2, 3)) art.activation = 0;
    const int64_t drawbacks = 2 + random_below(2);
    // Two or three rounds, each looking at what the earlier ones left: a to_h already made
    // negative, for example, is not hit again.
    for (int64_t d = 0; d < drawbacks; d++) {
        if (art.tval < tval_boots && art.to_h > 0 && one_in(2)) {
            art.to_h = penalty();
            if (chance_in(2, 3)) art.to_d = penalty();
            // The larger cut also applies when to_d was negative before.
            lower_cost(art.to_d < 0 ? 10000 : 5000);
        } else if (art.to_a > 0 && one_in(2)) {
            if (one_in(6) && art.ac != 0) {
                lower_cost(500 * int64_t{art.ac});
                art.ac = 0;
            }
            if (art.tval >= tval_boots) {
                art.to_a = penalty();
            } else if (one_in(4)) {
                // Weapons and launchers get -15, -20 or -25. For k = 4 the cost falls by 4000 here
                // and by 400 * 20 = 8000 below.
                const int k = static_cast<int>(3 + random_below(3));
                art.to_a = static_cast<int16_t>(-5 * k);
                lower_cost(1000 * int64_t{k});
            }
            if (art.to_a < 0) lower_cost(400 * int64_t{-art.to_a});
        } else if (one_in(2)) {
            if (chance_in(2, 3)) {
                if (art.pval > 0) {
                    // Turning the sign makes each pval power of the artifact a penalty of the same
                    // size: +3 speed becomes -3.
                    art.pval = static_cast<int16_t>(-art.pval);
                    lower_cost(30000);
                }
            } else if (art.pval > 0) {
                // The old pval powers go first, so the large negative value chosen below falls
                // just on the flags set here.
                art.flags1 &= ~(obj1_pval_stats | obj1_MAGIC_MASTERY | obj1_STEALTH | obj1_SEARCH | obj1_INFRA |
                                obj1_TUNNEL | obj1_SPEED);
                if (one_in(5)) {
                    art.flags1 |= obj1_STR | obj1_DEX | obj1_CON;
                } else if (one_in(4)) {
                    art.flags1 |= obj1_INT | obj1_WIS;
                } else if (chance_in(5, 6)) {
                    for (uint32_t stat : {obj1_STR, obj1_DEX, obj1_CON, obj1_WIS, obj1_INT, obj1_CHR})
                        if (one_in(4)) art.flags1 |= stat;
                } else {
                    art.flags1 |= obj1_SPEED;
                }
                // From -4 to -8 two times in three, otherwise -20 to -40 in steps of 5.
                art.pval = static_cast<int16_t>(chance_in(2, 3) ? -(4 + random_below(5)) : -(20 + 5 * random_below(5)));
                lower_cost(60000);
            }
        } else {
            for (uint32_t flag : {obj1_SHOTS, obj1_MIGHT2, obj1_MIGHT1})
                if (one_in(4)) art.flags1 &= ~flag;
            // Walks the run of codes from the slays to the brands, so a code placed between them
            // becomes removable here too. Each is lost one time in three.
            for (int code = prop_slay_animal; code <= prop_brand_cold; code++)
                if (one_in(3)) {
                    int word = 0;
                    uint32_t bit = 0;
                    if (property_flag(code, &word, &bit)) flag_word(art, word) &= ~bit;
                }
            // Goes by bit position, so what can be lost depends on which flags lie in the upper
            // half of flags2. The unsigned 1u is needed to reach bit 31.
            for (int bit = 16; bit < 32; bit++)
                if (one_in(3)) art.flags2 &= ~(1u << bit);
            for (uint32_t flag : {obj3_SLOW_DIGEST, obj3_FEATHER, obj3_LITE, obj3_REGEN, obj3_TELEPATHY,
                                  obj3_SEE_INVIS, obj3_FREE_ACT, obj3_HOLD_LIFE})
                if (one_in(3)) art.flags3 &= ~flag;
            if (cost > 0) cost /= 3;
        }
    }
    art.cost = saturated_cost(cost);
    // Set whatever the rounds did, so an artifact that comes through here is always cursed.
    art.flags3 |= obj3_LIGHT_CURSE;
    if (heavy) art.flags3 |= obj3_HEAVY_CURSE;
    if (aggravate) art.flags3 |= obj3_AGGRAVATE;
    if (one_in(6)) art.flags3 |= obj3_TELEPORT;
}

bool build_random_artifact(int index) {
    if (!choose_artifact_base(index)) return false;
    // Runs between the step that clears pending and the one that buys from it, so codes a theme
    // leaves there are picked up next.
    add_themed_powers(index);
    add_pval_powers(index);
    // One artifact in ten gets drawbacks.
    if (random_below(100) < 10) add_artifact_drawbacks(index);
    tidy_artifact_flags(index);
    name_random_artifact(index);
    return true;
}

void name_random_artifact(int index) {
    char* name = random_artifact_name(index);
    if (!name) return;
    constexpr size_t size = random_artifact_name_longest + 1;
    // The stronger the artifact, the likelier a ready-made name: a budget of 3875 under a cap of
    // 7750 passes half the time, and the coin makes that one in four. Without statistics no word
    // can be invented, so a line is always picked.
    const int64_t n = random_below(artifact_budget.ceiling);
    char word[16];
    if ((artifact_budget.capped >= n + 1 && random_below(2) != 0) || no_name_statistics)
        pick_artifact_name_line(index, name, size);
    else if (invent_artifact_word(word, sizeof word))
        format_invented_name(name, size, word);
    else
        pick_artifact_name_line(index, name, size, false);
}

void generate_random_artifacts() {
    // Both loads come before the loop because naming happens inside each build.
    learn_name_statistics();
    load_artifact_name_files();
    const int count = limits ? limits->artifact_count : 0;
    for (int a = first_invented_artifact; a < count && artifact_table; a++) {
        // Cleared before the build, so an index whose build fails does not keep its old name.
        clear_random_artifact_name(a);
        build_random_artifact(a);
    }
    // Once after the loop, when the new names are all in place.
    rebuild_artifact_names();
}
