#pragma once
// Specialties: learned ones 0..127, race abilities 128..159, class abilities 192..223, each
// named by its number in player_special_names. Every rule that depends on one asks here.
#include <cstdint>

struct object;

enum specialty_number : uint8_t {
    specialty_armor_mast = 0,
    specialty_shield_mast = 1,
    specialty_armor_proficiency = 2,
    specialty_evasion = 3,
    specialty_magic_resist = 4,
    specialty_phasewalk = 5,
    specialty_unlight = 6,
    specialty_armsman = 20,
    specialty_fast_attack = 21,
    specialty_marksman = 22,
    specialty_pierce_shot = 23,
    specialty_mighty_throw = 24,
    specialty_power_strike = 25,
    specialty_martial_arts = 26,
    specialty_mana_burn = 27,
    specialty_beguile = 40,
    specialty_enhance_magic = 41,
    specialty_fast_cast = 42,
    specialty_power_siphon = 43,
    specialty_heighten_magic = 44,
    specialty_soul_siphon = 45,
    specialty_harmony = 46,
    specialty_channeling = 48,
    specialty_attunement = 49,
    specialty_athletics = 60,
    specialty_clarity = 61,
    specialty_fury = 63,
    specialty_meditation = 64,
    specialty_regeneration = 65,
    specialty_extra_trap = 66,
    specialty_holy_light = 67,
    specialty_sword_skill = 128,
    specialty_polearm_skill = 129,
    specialty_hafted_skill = 130,
    specialty_sling_skill = 131,
    specialty_bow_skill = 132,
    specialty_xbow_skill = 133,
    specialty_sword_unskill = 137,
    specialty_polearm_unskill = 138,
    specialty_hafted_unskill = 139,
    specialty_sling_unskill = 140,
    specialty_bow_unskill = 141,
    specialty_xbow_unskill = 142,
    specialty_hardy = 146,
    specialty_hungry = 147,
    specialty_divine = 148,
    specialty_shadow = 149,
    specialty_wooden = 150,
    specialty_bearskin = 151,
    specialty_bow_speed_good = 192,
    specialty_bow_speed_great = 193,
    specialty_sling_speed_good = 194,
    specialty_sling_speed_great = 195,
    specialty_xbow_speed_good = 196,
    specialty_xbow_speed_great = 197,
    specialty_assassinate = 201,
    specialty_strong_shoot = 202,
    specialty_backstab = 203,
    specialty_spread_attacks = 204,
    specialty_strong_bashes = 205,
    specialty_unarmed_combat = 206,
    specialty_bless_weapon = 207,
    specialty_charm = 209,
    specialty_device_expert = 210,
    specialty_strong_magic = 211,
    specialty_beam = 212,
    specialty_lore = 214,
    specialty_holy = 215,
    specialty_relentless = 216,
    specialty_probe = 217,
    specialty_evil = 218,
    specialty_steal = 219,
    specialty_pseudo_id_heavy = 220,
    specialty_trap = 221,
    specialty_woodsman = 222,
    specialty_xtra_specialty = 223,
};

// True when the race or the class has the ability, or the number is one of the first
// specialties_in_use learned entries. No race or class counts before the records are pointed.
bool player_has_specialty(int number);

// The class lists the number and none of the ten learned entries holds it.
bool can_learn_specialty(int number);

// With Attunement, the object is of the device kind the player is attuned to.
bool is_attuned_device(const object* obj);
