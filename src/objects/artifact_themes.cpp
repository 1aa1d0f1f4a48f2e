// The first spending stage of a random artifact: a theme by the base object's type.
#include <algorithm>
#include <climits>

#include "data/object_records.h"
#include "foundation/random.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/random_artifacts.h"

namespace {

// The record being themed and the shorthands of the theme tables.
struct theme {
    int index;
    artifact& art;

    // Read afresh at each call, so a test later in a theme sees what the earlier steps left.
    int64_t budget() const { return artifact_budget.remaining; }
    // Differs from attempt only in the first argument passed on; v is the amount for properties
    // that take one.
    void buy(int code, int64_t v = 0) const { buy_artifact_property(true, code, static_cast<int>(v), index); }
    void attempt(int code, int64_t v = 0) const { buy_artifact_property(false, code, static_cast<int>(v), index); }
    // Replaces any activation set before.
    void act(int n) const { art.activation = static_cast<uint8_t>(n); }
    // Only notes the property in a shared slot and buys nothing here. A later call replaces the
    // earlier choice, and a zero slot counts as empty.
    static void first(int code) { artifact_budget.pending[0] = static_cast<uint8_t>(code); }
    static void second(int code) { artifact_budget.pending[1] = static_cast<uint8_t>(code); }
    // Gives 0 to n - 1, which is why tables are indexed with it directly and amounts add their own
    // minimum.
    static int64_t r(int64_t n) { return random_below(n); }
    // The sum is made in 64 bits and clamped, so a large budget cannot wrap the 16-bit field.
    void grow(int16_t& field, int64_t by) const {
        field = static_cast<int16_t>(std::clamp<int64_t>(field + by, INT16_MIN, INT16_MAX));
    }
    void base_resists(int a, int b) const {
        // Each element rolls on its own: 4 in 5 may buy none or all four, while 1 in 1 buys all
        // four for certain.
        for (int code : {prop_res_acid, prop_res_elec, prop_res_fire, prop_res_cold})
            if (chance_in(a, b)) buy(code);
    }
};

constexpr int weapon_brands[] = {prop_brand_fire, prop_brand_cold, prop_brand_acid, prop_brand_elec, prop_brand_pois};

// An element theme of a weapon: the brand, a resistance or (rarely, when rich) the immunity,
// and one of three activations by the budget.
void element_weapon(const theme& t, int brand, int resist, int immunity, int first_act) {
    // Comes first, so the budget tests below work on what the brand left.
    t.buy(brand);
    // Below 4500 the resistance is certain; from 4500 up the immunity is tried one time in three
    // instead.
    if (t.budget() < 4500 || chance_in(2, 3)) t.buy(resist);
    else t.attempt(immunity);
    // Expects three consecutive activation numbers. Fire passes 135: a budget up to 2999 gives
    // 135, 3000 to 5999 gives 136, and 6000 or more gives 137.
    if (chance_in(2, 3)) t.act(t.budget() > 5999 ? first_act + 2 : t.budget() > 2999 ? first_act + 1 : first_act);
}

void launcher_theme(const theme& t, int c) {
    // The bonus grows with the budget: 3250 gives 5 + 4 plus 0 to 8, so 9 to 17 on top of the base
    // value. Damage and hit roll separately.
    t.grow(t.art.to_d, t.budget() / 650 + 4 + t.r(9));
    t.grow(t.art.to_h, t.budget() / 650 + 4 + t.r(9));
    int first = prop_shots, second = prop_might1;
    if (c >= 50) {
        // The stronger might needs a budget above 4000 and then an even roll.
        first = t.budget() <= 4000 || t.r(2) ? prop_might1 : prop_might2;
        second = prop_shots;
    }
    t.buy(first);
    if (t.budget() > 2499 && one_in(3)) t.attempt(second);
    // The chance rises with the budget: about half at 2500, certain above 5000.
    if (t.r(5000) + 1 < t.budget()) t.act(one_in(2) ? 184 : 183);
    // However much was spent above, a launcher goes on with at least 750.
    if (artifact_budget.remaining < 750) artifact_budget.remaining = 750;
}

// c is a percent roll from 0 to 99 and the branches test rising upper limits, so a branch's share
// is the gap to the limit before it: c <= 5 is 6 percent, c <= 11 the next 6. Moving one limit
// also changes the odds of its neighbour.
void weapon_theme(const theme& t, int c) {
    artifact& art = t.art;
    t.grow(art.to_d, t.budget() / 650 + 4 + t.r(7));
    t.grow(art.to_h, t.budget() / 650 + 4 + t.r(7));
    if (c <= 5) return element_weapon(t, prop_brand_fire, prop_res_fire, prop_im_fire, 135);
    if (c <= 11) return element_weapon(t, prop_brand_cold, prop_res_cold, prop_im_cold, 138);
    if (c <= 17) return element_weapon(t, prop_brand_acid, prop_res_acid, prop_im_acid, 141);
    if (c <= 23) return element_weapon(t, prop_brand_elec, prop_res_elec, prop_im_elec, 144);
    if (c <= 27) {
        // The budget guards the purchases alone; a poorer weapon can still get the activation
        // below.
        if (t.budget() >= 2000) {
            t.buy(prop_brand_pois);
            t.buy(prop_res_pois);
        }
        if (chance_in(2, 3)) t.act(t.budget() > 4499 ? 148 : 147);
    } else if (c <= 29) {
        if (t.budget() >= 4000) {
            t.attempt(prop_hold_life);
            if (chance_in(2, 3)) t.attempt(prop_slay_evil);
            if (one_in(3)) t.attempt(prop_res_nethr);
            if (one_in(2)) t.attempt(prop_see_invis);
            if (one_in(3)) t.attempt(prop_slay_undead);
        }
        if (one_in(3)) t.act(180);
    } else if (c <= 31) {
        if (t.budget() >= 3500) {
            t.attempt(prop_res_nexus);
            if (one_in(3)) t.attempt(prop_res_disen);
            const int stat = artifact_spell_stat();
            // The spell stat's own sustain is tried without a coin toss and the others half the
            // time. Spell stat 1 makes INT certain to be tried; 0 does the same for STR.
            if (stat == 0 || one_in(2)) t.attempt(prop_sust_str);
            // Spell stats 1..5 are INT, WIS, DEX, CON and CHR.
            static constexpr int sustains[][2] = {{prop_sust_wis, 2}, {prop_sust_int, 1}, {prop_sust_dex, 3},
                                                  {prop_sust_con, 4}, {prop_sust_chr, 5}};
            for (const auto& s : sustains)
                if (stat == s[1] || one_in(2)) t.attempt(s[0]);
        }
        if (one_in(3)) t.act(181);
    } else if (c <= 35) {
        t.buy(prop_res_lite);
        t.buy(prop_res_dark);
        if (one_in(2)) t.attempt(prop_res_blind);
        if (chance_in(2, 3)) t.act(t.budget() > 4499 ? 150 : 149);
    } else if (c <= 40) {
        // With 2000 or more the three outcomes fall at 1/6, 5/6 x 1/5 = 1/6 and 2/3. A smaller
        // budget always ends in the last one.
        if (one_in(6) && t.budget() >= 2000) {
            for (int code : {prop_slay_evil, prop_slay_orc, prop_slay_troll, prop_slay_giant}) t.buy(code);
        } else if (one_in(5) && t.budget() >= 2000) {
            for (int code : {prop_slay_evil, prop_slay_undead, prop_slay_demon}) t.buy(code);
        } else {
            if (one_in(2)) t.attempt(prop_slay_animal);
            if (one_in(2)) t.attempt(prop_slay_dragon);
            if (one_in(4)) t.attempt(prop_slay_evil);
            for (int code : {prop_slay_orc, prop_slay_troll, prop_slay_demon, prop_slay_giant})
                if (one_in(3)) t.attempt(code);
        }
    } else if (c <= 45) {
        if (t.budget() > 1999) t.attempt(prop_dice, 3);
    } else if (c <= 49) {
        t.attempt(prop_regen);
        t.first(prop_stealth);
        if (chance_in(2, 3) && t.budget() > 2499) t.act(193);
    } else if (c <= 53) {
        t.attempt(prop_res_blind);
        if (one_in(2)) t.first(prop_magic_mastery);
        if (chance_in(2, 3) && t.budget() > 2499) t.act(191);
    } else if (c <= 57) {
        t.attempt(prop_lite);
        t.buy(prop_blessed);
        t.first(prop_wis);
        if (chance_in(2, 3) && t.budget() > 2499) t.act(192);
    } else if (c <= 61) {
        t.attempt(prop_res_confu);
        t.first(prop_int);
        if (chance_in(2, 3) && t.budget() > 2499) t.act(190);
    } else if (c <= 64) {
        if (t.budget() >= 4000) {
            t.buy(prop_res_chaos);
            t.buy(prop_res_disen);
        }
        // Outside the budget test, so this theme always carries its activation.
        t.act(164);
    } else if (c <= 67) {
        if (t.budget() >= 4000) {
            t.buy(prop_res_shard);
            t.buy(prop_res_sound);
            t.buy(prop_res_confu);
        }
        t.act(165);
    } else if (c <= 71) {
        if (chance_in(3, 4)) t.buy(prop_impact);
        t.buy(prop_dice, 3);
        // The immunity is tried only with 3500 or more left after the dice, and then one time in
        // three.
        if (t.budget() < 3500 || chance_in(2, 3)) t.buy(prop_res_acid);
        else t.attempt(prop_im_acid);
        t.first(prop_tunnel);
        if (t.budget() > 749 && one_in(2)) t.second(prop_str);
        if (chance_in(2, 3)) t.act(169);
    } else if (c <= 75) {
        t.buy(prop_slay_animal);
        t.attempt(prop_regen);
        t.attempt(prop_feather);
        t.first(prop_chr);
        if (one_in(2)) t.second(prop_infra);
        if (chance_in(2, 3)) t.act(185);
    } else if (c <= 78) {
        t.buy(prop_slay_orc);
        t.buy(prop_slay_troll);
        // A budget of 3000 gives 3 + 1 plus 0 to 3, so 4 to 7.
        if (one_in(2)) t.attempt(prop_to_a, t.r(4) + t.budget() / 1000 + 1);
        if (one_in(3)) t.attempt(prop_slay_giant);
        t.first(prop_str);
        if (chance_in(2, 3)) t.act(t.budget() > 2999 ? 168 : 167);
    } else if (c <= 81) {
        t.buy(prop_slay_undead);
        t.buy(prop_see_invis);
        if (one_in(3)) t.attempt(prop_hold_life);
        t.first(prop_wis);
        if (chance_in(2, 3) && t.budget() > 2500) t.act(t.budget() < 5000 ? 153 : 151);
    } else if (c <= 89) {
        t.buy(prop_slay_evil);
        // Hafted weapons share this theme but skip the blessing.
        if (art.tval == tval_polearm || art.tval == tval_sword) t.attempt(prop_blessed);
        if (one_in(6)) t.attempt(prop_res_nethr);
        if (one_in(6)) t.attempt(prop_res_dark);
        if (one_in(3)) t.first(prop_int);
        if (chance_in(2, 3)) {
            // Held in a variable so that all limits test the same balance. Below 2000 gives 186,
            // below 3500 gives 163, below 5000 gives 156 two times in three and otherwise 163;
            // beyond that 194 and 152 are equally likely.
            const int64_t b = t.budget();
            t.act(b < 2000 ? 186 : b < 3500 ? 163 : b < 5000 ? (chance_in(2, 3) ? 156 : 163) : (one_in(2) ? 194 : 152));
        }
    } else if (c <= 92) {
        t.buy(prop_slay_demon);
        if (one_in(2)) t.attempt(prop_brand_cold);
        t.attempt(prop_res_fire);
        t.first(prop_dex);
        if (chance_in(2, 3) && t.budget() > 2500) t.act(154);
    } else if (c <= 95) {
        t.buy(prop_slay_dragon);
        // The range must match the five entries of weapon_brands.
        t.attempt(weapon_brands[t.r(5)]);
        t.first(prop_con);
        if (chance_in(2, 3) && t.budget() > 2500) t.act(155);
    } else {
        if (t.budget() >= 2500) {
            t.buy(prop_to_a, t.r(6) + t.budget() / 800 + 1);
            // A chance of 1 in 1 buys all four base resistances.
            t.base_resists(1, 1);
            for (int code : {prop_see_invis, prop_feather, prop_free_act, prop_regen})
                if (chance_in(3, 4)) t.buy(code);
        }
        if (chance_in(2, 3)) t.act(t.budget() < 5000 ? 157 : 182);
    }
}

void boots_theme(const theme& t, int c) {
    artifact& art = t.art;
    // Every pair of boots gets this, including rolls of 75 to 99, which match no branch below.
    t.grow(art.to_a, t.budget() / 1500 + 7 + t.r(5));
    if (c <= 19) {
        if (t.budget() >= 5000) {
            // Set before the purchase so that the record and the amount paid for hold the same
            // number.
            art.pval = static_cast<int16_t>(roll_dice(3, 2) + 5);
            t.buy(prop_speed, art.pval);
        }
    } else if (c <= 29) {
        t.buy(prop_res_nexus);
        t.buy(prop_feather);
    } else if (c <= 44) {
        // Chosen on the full budget, before the cut below: 4200 gives 179 and then leaves 2800 for
        // the rest of the theme.
        t.act(t.budget() > 3999 ? 179 : t.budget() > 1999 ? 178 : 177);
        artifact_budget.remaining = artifact_budget.remaining * 2 / 3;
        t.attempt(prop_res_nexus);
        if (t.budget() > 999) t.first(prop_dex);
    } else if (c <= 54) {
        t.buy(prop_regen);
        t.first(prop_con);
        if (one_in(2)) t.act(t.budget() >= 5500 ? 161 : t.budget() > 2999 ? 160 : 159);
    } else if (c <= 64) {
        t.buy(prop_feather);
        t.first(prop_dex);
        if (one_in(2) && t.budget() > 2499) t.act(174);
    } else if (c <= 74) {
        t.buy(prop_regen);
        t.buy(prop_slow_digest);
        if (one_in(6)) t.attempt(prop_telepathy);
        if (one_in(2)) t.act(185);
    }
    // A second chance for boots whose theme set no activation, the unthemed rolls included.
    if (!art.activation && one_in(4) && t.budget() > 1999) t.act(171);
}

void gloves_theme(const theme& t, int c) {
    artifact& art = t.art;
    t.grow(art.to_a, t.budget() / 1500 + 8 + t.r(5));
    if (c <= 29) {
        // One draw serves both bonuses, so damage and hit are bought at the same value, 7 to 10.
        const int64_t b = t.r(4);
        t.buy(prop_to_d, b + 7);
        t.buy(prop_to_h, b + 7);
        if (chance_in(2, 3)) t.buy(prop_free_act);
    } else if (c <= 44) {
        t.buy(prop_res_fear);
        if (chance_in(2, 3)) t.attempt(prop_regen);
        if (one_in(2)) t.attempt(prop_free_act);
        static constexpr int firsts[] = {prop_con, prop_dex, prop_str};
        t.first(firsts[t.r(3)]);
        if (t.budget() > 1499 && chance_in(3, 4)) {
            const int64_t b = t.r(4);
            t.attempt(prop_to_d, b + 5);
            t.attempt(prop_to_h, b + 5);
        }
    } else if (c <= 59) {
        t.attempt(prop_to_a, t.r(4) + 5);
        static constexpr int resists[] = {prop_res_fire, prop_res_cold, prop_res_acid, prop_res_elec};
        static constexpr int acts[] = {135, 138, 141, 144};
        // Kept outside the loop because the activation follows the second draw: draws of 2 and
        // then 0 try acid and fire and give activation 135. Both draws may name the same element.
        int64_t draw = 0;
        for (int i = 0; i < 2; i++) {
            draw = t.r(4);
            t.attempt(resists[draw]);
        }
        if (chance_in(2, 3) && t.budget() > 499) t.act(acts[draw]);
    } else if (c <= 74) {
        t.second(prop_search);
        t.first(prop_stealth);
        if (chance_in(2, 3)) t.attempt(prop_free_act);
        t.act(195);
    } else if (c <= 89) {
        t.second(prop_magic_mastery);
    } else if (t.budget() >= 3500) {
        // The theme's activation is charged by hand; the test above ensures that at least 2750
        // remains.
        artifact_budget.remaining -= 750;
        const int64_t b = t.r(5);
        t.attempt(prop_to_d, b + 6);
        t.attempt(prop_to_h, b + 6);
        if (chance_in(2, 3)) t.attempt(prop_free_act);
        t.act(184);
    }
}

void helm_theme(const theme& t, int c) {
    artifact& art = t.art;
    // Rolls of 90 to 99 get nothing beyond this armour bonus.
    t.grow(art.to_a, t.budget() / 1500 + 9 + t.r(6));
    if (c <= 23) {
        if (t.budget() > 3499) t.attempt(prop_telepathy);
    } else if (c <= 34) {
        t.attempt(prop_res_confu);
        t.attempt(prop_res_sound);
        if (one_in(2) && t.budget() > 4499) t.act(162);
    } else if (c <= 45) {
        t.attempt(prop_res_blind);
        t.attempt(prop_see_invis);
        t.first(prop_search);
        if (chance_in(2, 3)) t.act(t.budget() < 3750 ? 189 : 187);
    } else if (c <= 56) {
        t.first(prop_wis);
        t.second(prop_chr);
        if (one_in(3)) t.attempt(prop_ac, t.r(2) + 3);
    } else if (c <= 67) {
        t.buy(prop_res_fear);
        t.first(prop_str);
        t.second(prop_dex);
        t.buy(prop_sust_dex);
        t.buy(prop_sust_str);
        // The budget and the roll must both succeed for 158; in every other case 173 is set, so
        // this theme never lacks an activation.
        t.act(t.budget() > 2499 && chance_in(2, 3) ? 158 : 173);
    } else if (c <= 78) {
        if (t.budget() > 2499) t.act(170);
    } else if (c <= 89) {
        t.buy(prop_regen);
        if (chance_in(2, 3)) t.act(t.budget() >= 4000 ? 161 : t.budget() > 2499 ? 160 : 159);
    }
}

void shield_theme(const theme& t, int c) {
    artifact& art = t.art;
    // For rolls of 85 to 99 this bonus is the whole theme.
    t.grow(art.to_a, t.budget() / 1500 + 9 + t.r(8));
    if (c <= 17) {
        t.base_resists(4, 5);
        if (one_in(3) && t.budget() > 2999) t.act(t.budget() > 5499 ? 176 : 175);
    } else if (c <= 29) {
        t.first(prop_con);
        t.second(prop_str);
    } else if (c <= 44) {
        t.buy(prop_res_shard);
        // A budget of 3000 gives 2 + 1 plus 0 to 2, so 3 to 5.
        t.buy(prop_ac, t.r(3) + t.budget() / 1200 + 1);
    } else if (c <= 54) {
        t.buy(prop_res_lite);
        t.buy(prop_res_dark);
    } else if (c <= 84) {
        t.buy(prop_to_a, t.r(6) + t.budget() / 2000 + 1);
        for (int code : {prop_regen, prop_feather, prop_regen, prop_see_invis, prop_free_act, prop_res_blind,
                         prop_res_confu})
            if (one_in(4)) t.attempt(code);
        if (one_in(3) && t.budget() > 3999) t.act(182);
    }
}

void cloak_theme(const theme& t, int c) {
    artifact& art = t.art;
    t.grow(art.to_a, t.budget() / 1500 + 9 + t.r(6));
    if (c <= 19) {
        t.first(prop_stealth);
        if (one_in(2)) t.act(197);
    } else if (c <= 29) {
        if (one_in(2)) t.act(one_in(2) ? 198 : 196);
    } else if (c <= 39) {
        t.buy(prop_to_a, t.r(3) + t.budget() / 1600 + 1);
        t.buy(prop_ac, t.r(3) + t.budget() / 1600 + 1);
        if (one_in(4) && t.budget() > 2999) t.act(182);
    } else if (c <= 49) {
        t.act(one_in(2) ? 186 : 185);
    } else if (c <= 59) {
        t.first(prop_search);
        if (chance_in(2, 3)) {
            // Below 3000 gives 189, below 4000 gives 188; from 4000 up it is 187 two times in
            // three and otherwise 188.
            const int64_t b = t.budget();
            t.act(b < 4000 ? (b < 3000 ? 189 : 188) : (chance_in(2, 3) ? 187 : 188));
        }
    } else if (c <= 64) {
        static constexpr int resists[] = {prop_res_chaos, prop_res_nethr, prop_res_dark};
        t.attempt(resists[t.r(3)]);
        t.first(prop_infra);
        if (one_in(2)) t.act(199);
    }
    // Looked up by the base kind because the sval is tested there. The pval below is set only when
    // no theme filled the first pending slot, so a queued property is left alone.
    const object_kind* kind = kind_record(artifact_budget.base_kind);
    if (kind && kind->sval == 2 && !artifact_budget.pending[0])
        art.pval = static_cast<int16_t>(3 + t.r(t.budget() / 2500));
}

void body_armour_theme(const theme& t, int c) {
    artifact& art = t.art;
    t.grow(art.to_a, t.budget() / 1500 + 11 + t.r(8));
    if (c <= 29) {
        t.base_resists(4, 5);
        if (one_in(2) && t.budget() > 1999) t.attempt(prop_res_pois);
        if (one_in(2) && t.budget() > 2999) t.act(t.budget() > 5499 ? 176 : 175);
    } else if (c <= 39) {
        if (t.budget() >= 5500) {
            t.attempt(prop_res_nethr);
            t.attempt(prop_hold_life);
            if (one_in(2)) t.attempt(prop_res_chaos);
            t.base_resists(1, 3);
        }
        // Not tied to the 5500 needed above, so a cheap armour of this theme can have the
        // activation alone.
        if (chance_in(2, 3)) t.act(one_in(2) ? 180 : 161);
    } else if (c <= 49) {
        t.attempt(prop_res_sound);
        t.attempt(prop_res_confu);
        t.base_resists(1, 3);
    } else if (c <= 61) {
        t.buy(prop_to_a, t.r(3) + t.budget() / 1600 + 1);
        t.buy(prop_ac, t.r(3) + t.budget() / 1600 + 1);
        t.base_resists(1, 3);
        if (one_in(3) && t.budget() > 3999) t.act(182);
    } else if (c <= 73) {
        t.attempt(prop_res_dark);
        t.first(prop_stealth);
        t.attempt(prop_see_invis);
        if (one_in(3)) t.attempt(prop_res_nethr);
        t.base_resists(1, 3);
        if (chance_in(2, 3)) t.act(one_in(2) ? 157 : 177);
    } else if (c <= 81) {
        if (t.budget() >= 2500) {
            t.attempt(prop_res_pois);
            t.base_resists(1, 3);
        }
        if (chance_in(2, 3)) t.act(162);
    } else if (c <= 94) {
        t.buy(prop_lite);
        t.buy(prop_res_lite);
        t.base_resists(1, 3);
        if (chance_in(2, 3)) t.act(t.budget() > 4499 ? 150 : 149);
    } else if (t.budget() >= 5500) {
        static constexpr int immunities[][2] = {
            {prop_im_fire, 137}, {prop_im_cold, 140}, {prop_im_acid, 143}, {prop_im_elec, 146}};
        // Picks a pair, so the activation always matches the immunity's element. The numbers are
        // the strongest of the three that element_weapon gives for that element.
        const auto& pick = immunities[t.r(4)];
        t.buy(pick[0]);
        if (chance_in(2, 3)) t.act(pick[1]);
        // Rolled for all four elements, the one just made immune included.
        t.base_resists(1, 2);
    }
}

void change_weight(artifact& art) {
    // A reference to the shared balance, so weight changes alter what remains to be spent.
    int32_t& budget = artifact_budget.remaining;
    if (one_in(2)) {
        if (art.weight < 30) return;
        // Extra weight earns budget at 10 a unit: 100 grows to 750 / 4 = 187 and adds 870. Below
        // 30 nothing changes.
        const int grown = (5 * art.weight + 250) / 4;
        budget += 10 * (grown - art.weight);
        // Adding 0 keeps the second argument an int, as std::min needs both of one type; the limit
        // keeps the value within the 16-bit field.
        art.weight = static_cast<int16_t>(std::min(grown, INT16_MAX + 0));
    } else if (art.weight >= 50) {
        // Lightness costs budget at the same rate: 100 shrinks to 160 / 3 = 53 and takes 470,
        // stopping at 0. The limit of 50 keeps the result at 20 or more.
        const int shrunk = 2 * (art.weight - 20) / 3;
        budget = std::max(budget - 10 * (art.weight - shrunk), 0);
        art.weight = static_cast<int16_t>(shrunk);
    }
}

}  // namespace

void add_themed_powers(int index) {
    theme t{index, artifact_table[index]};
    artifact& art = t.art;
    // Rich artifacts may aggravate: at 6000 the chance is 5999 in 15000, about 40 percent, and
    // above 15000 it is certain. It is settled before the theme spends anything.
    if (t.budget() > 5000 && t.r(15000) + 1 < t.budget()) art.flags3 |= obj3_AGGRAVATE;
    // A single percent roll picks the theme within the item type; each function divides the 0 to
    // 99 range in its own way.
    const int c = static_cast<int>(t.r(100));
    switch (art.tval) {
        case tval_bow: launcher_theme(t, c); break;
        case tval_hafted:
        case tval_polearm:
        case tval_sword: weapon_theme(t, c); break;
        case tval_boots: boots_theme(t, c); break;
        case tval_gloves: gloves_theme(t, c); break;
        case tval_helm:
        case tval_crown: helm_theme(t, c); break;
        case tval_shield: shield_theme(t, c); break;
        case tval_cloak: cloak_theme(t, c); break;
        case tval_soft_armour:
        case tval_hard_armour:
        case tval_dragon_armour: body_armour_theme(t, c); break;
        // Other types get no theme but can still have their weight changed below.
        default: break;
    }
    // Runs after the theme, so the budget gained or lost affects only what comes later.
    if (one_in(6)) change_weight(art);
}
