#pragma once
// Random artifacts: at character creation every record from 210 to the end of the artifact
// table is invented anew: a base object, a power budget spent on a theme, pval powers and
// extras, drawbacks for one in ten, tidied flags and a name.
#include <cstdint>

#include "objects/artifact_names.h"

// The work area of one record's build.
struct artifact_power_budget {
    int32_t remaining;
    int32_t capped;   // the budget after the caps, for naming
    int32_t ceiling;  // the most the budget could have been
    uint8_t pending[2];  // pval-power codes left by the themed stage, 0 none
    int16_t base_kind;   // the object kind it is built on
};
extern artifact_power_budget artifact_budget;

// Property codes of the purchases (those the stages name).
enum artifact_property : int {
    prop_str = 1, prop_int = 2, prop_wis = 3, prop_dex = 4, prop_con = 5, prop_chr = 6,
    prop_magic_mastery = 9, prop_stealth = 10, prop_search = 11, prop_infra = 12, prop_tunnel = 13,
    prop_speed = 14, prop_might2 = 15, prop_shots = 16, prop_might1 = 17,
    prop_slay_animal = 20, prop_slay_evil = 21, prop_slay_undead = 22, prop_slay_demon = 23,
    prop_slay_orc = 24, prop_slay_troll = 25, prop_slay_giant = 26, prop_slay_dragon = 27,
    prop_perfect_balance = 28, prop_brand_pois = 29, prop_brand_acid = 30, prop_brand_elec = 31,
    prop_brand_fire = 32, prop_brand_cold = 33,
    prop_sust_str = 40, prop_sust_int = 41, prop_sust_wis = 42, prop_sust_dex = 43, prop_sust_con = 44,
    prop_sust_chr = 45,
    prop_im_acid = 48, prop_im_elec = 49, prop_im_fire = 50, prop_im_cold = 51,
    prop_res_acid = 52, prop_res_elec = 53, prop_res_fire = 54, prop_res_cold = 55, prop_res_pois = 56,
    prop_res_fear = 57, prop_res_lite = 58, prop_res_dark = 59, prop_res_blind = 60, prop_res_confu = 61,
    prop_res_sound = 62, prop_res_shard = 63, prop_res_nexus = 64, prop_res_nethr = 65, prop_res_chaos = 66,
    prop_res_disen = 67,
    prop_slow_digest = 70, prop_feather = 71, prop_lite = 72, prop_regen = 73, prop_telepathy = 74,
    prop_see_invis = 75, prop_free_act = 76, prop_hold_life = 77, prop_impact = 78, prop_blessed = 80,
    prop_to_a = 94, prop_ac = 95, prop_dice = 96, prop_to_h = 97, prop_to_d = 98,
};

// The whole pass: the name statistics, every record from 210, the name block.
void generate_random_artifacts();
// One record; false when no base kind could be found (the record stays empty).
bool build_random_artifact(int index);

// Clears the record, draws its base kind, and sets the budget, level and rarity; false with
// the record empty when the object file has no kind to build on.
bool choose_artifact_base(int index);
// Pays cost from the budget: an optional purchase it cannot pay fails, a forced one empties it.
bool spend_artifact_budget(bool forced, int64_t cost);
// Buys property code with value v on the record; true when bought (never for the dice).
bool buy_artifact_property(bool forced, int code, int v, int index);
// The budget's first spending: a theme by the base's type.
void add_themed_powers(int index);
// Pending and random pval powers, the big extras, the spending cycles, free extras, rounding.
void add_pval_powers(int index);
// Curses and lost powers for one artifact in ten.
void add_artifact_drawbacks(int index);
// A line of its name file when the capped budget wins a draw (or without statistics), else
// an invented word.
void name_random_artifact(int index);
// Removes flags that contradict others.
void tidy_artifact_flags(int index);

// The class's spell stat: 1 INT, 2 WIS, 3 DEX, 4 CON, 5 CHR, 0 none (or an unknown byte).
int artifact_spell_stat();
// True when the record has the flag of the property code (false for codes without one).
bool artifact_has_property(int index, int code);
