#pragma once
// An object's powers: three 32-bit flag words whose bits carry the data files' flag names.
// The kind, the artifact, the ego type and the object's extra power each add to them.
#include <cstdint>

struct object;

// Word 1. STR .. SPEED take their strength from the object's pval.
constexpr uint32_t obj1_STR = 1u << 0;
constexpr uint32_t obj1_INT = 1u << 1;
constexpr uint32_t obj1_WIS = 1u << 2;
constexpr uint32_t obj1_DEX = 1u << 3;
constexpr uint32_t obj1_CON = 1u << 4;
constexpr uint32_t obj1_CHR = 1u << 5;
constexpr uint32_t obj1_MAGIC_MASTERY = 1u << 7;
constexpr uint32_t obj1_STEALTH = 1u << 8;
constexpr uint32_t obj1_SEARCH = 1u << 9;
constexpr uint32_t obj1_INFRA = 1u << 10;
constexpr uint32_t obj1_TUNNEL = 1u << 11;
constexpr uint32_t obj1_SPEED = 1u << 12;
constexpr uint32_t obj1_MIGHT2 = 1u << 13;
constexpr uint32_t obj1_SHOTS = 1u << 14;
constexpr uint32_t obj1_MIGHT1 = 1u << 15;
constexpr uint32_t obj1_SLAY_ANIMAL = 1u << 16;
constexpr uint32_t obj1_SLAY_EVIL = 1u << 17;
constexpr uint32_t obj1_SLAY_UNDEAD = 1u << 18;
constexpr uint32_t obj1_SLAY_DEMON = 1u << 19;
constexpr uint32_t obj1_SLAY_ORC = 1u << 20;
constexpr uint32_t obj1_SLAY_TROLL = 1u << 21;
constexpr uint32_t obj1_SLAY_GIANT = 1u << 22;
constexpr uint32_t obj1_SLAY_DRAGON = 1u << 23;
constexpr uint32_t obj1_SLAY_KILL = 1u << 24;
constexpr uint32_t obj1_THROWING = 1u << 25;
constexpr uint32_t obj1_PERFECT_BALANCE = 1u << 26;
constexpr uint32_t obj1_BRAND_POIS = 1u << 27;
constexpr uint32_t obj1_BRAND_ACID = 1u << 28;
constexpr uint32_t obj1_BRAND_ELEC = 1u << 29;
constexpr uint32_t obj1_BRAND_FIRE = 1u << 30;
constexpr uint32_t obj1_BRAND_COLD = 1u << 31;
constexpr uint32_t obj1_pval_stats = obj1_STR | obj1_INT | obj1_WIS | obj1_DEX | obj1_CON | obj1_CHR;

// Word 2.
constexpr uint32_t obj2_SUST_STR = 1u << 0;
constexpr uint32_t obj2_SUST_INT = 1u << 1;
constexpr uint32_t obj2_SUST_WIS = 1u << 2;
constexpr uint32_t obj2_SUST_DEX = 1u << 3;
constexpr uint32_t obj2_SUST_CON = 1u << 4;
constexpr uint32_t obj2_SUST_CHR = 1u << 5;
constexpr uint32_t obj2_RES_BASE_MINOR = 1u << 11;
constexpr uint32_t obj2_IM_ACID = 1u << 12;
constexpr uint32_t obj2_IM_ELEC = 1u << 13;
constexpr uint32_t obj2_IM_FIRE = 1u << 14;
constexpr uint32_t obj2_IM_COLD = 1u << 15;
constexpr uint32_t obj2_RES_ACID = 1u << 16;
constexpr uint32_t obj2_RES_ELEC = 1u << 17;
constexpr uint32_t obj2_RES_FIRE = 1u << 18;
constexpr uint32_t obj2_RES_COLD = 1u << 19;
constexpr uint32_t obj2_RES_POIS = 1u << 20;
constexpr uint32_t obj2_RES_FEAR = 1u << 21;
constexpr uint32_t obj2_RES_LITE = 1u << 22;
constexpr uint32_t obj2_RES_DARK = 1u << 23;
constexpr uint32_t obj2_RES_BLIND = 1u << 24;
constexpr uint32_t obj2_RES_CONFU = 1u << 25;
constexpr uint32_t obj2_RES_SOUND = 1u << 26;
constexpr uint32_t obj2_RES_SHARD = 1u << 27;
constexpr uint32_t obj2_RES_NEXUS = 1u << 28;
constexpr uint32_t obj2_RES_NETHR = 1u << 29;
constexpr uint32_t obj2_RES_CHAOS = 1u << 30;
constexpr uint32_t obj2_RES_DISEN = 1u << 31;

// Word 3.
constexpr uint32_t obj3_SLOW_DIGEST = 1u << 0;
constexpr uint32_t obj3_FEATHER = 1u << 1;
constexpr uint32_t obj3_LITE = 1u << 2;
constexpr uint32_t obj3_REGEN = 1u << 3;
constexpr uint32_t obj3_TELEPATHY = 1u << 4;
constexpr uint32_t obj3_SEE_INVIS = 1u << 5;
constexpr uint32_t obj3_FREE_ACT = 1u << 6;
constexpr uint32_t obj3_HOLD_LIFE = 1u << 7;
constexpr uint32_t obj3_EASY_ACT = 1u << 11;
constexpr uint32_t obj3_IMPACT = 1u << 12;
constexpr uint32_t obj3_TELEPORT = 1u << 13;
constexpr uint32_t obj3_AGGRAVATE = 1u << 14;
constexpr uint32_t obj3_DRAIN_EXP = 1u << 15;
constexpr uint32_t obj3_IGNORE_ACID = 1u << 16;
constexpr uint32_t obj3_IGNORE_ELEC = 1u << 17;
constexpr uint32_t obj3_IGNORE_FIRE = 1u << 18;
constexpr uint32_t obj3_IGNORE_COLD = 1u << 19;
constexpr uint32_t obj3_TWO_HANDED_REQ = 1u << 20;
constexpr uint32_t obj3_TWO_HANDED_DES = 1u << 21;
constexpr uint32_t obj3_BLESSED = 1u << 22;
constexpr uint32_t obj3_ACTIVATE = 1u << 23;
constexpr uint32_t obj3_INSTA_ART = 1u << 24;
constexpr uint32_t obj3_EASY_KNOW = 1u << 25;
constexpr uint32_t obj3_HIDE_TYPE = 1u << 26;
constexpr uint32_t obj3_SHOW_MODS = 1u << 27;
constexpr uint32_t obj3_LIGHT_CURSE = 1u << 29;
constexpr uint32_t obj3_HEAVY_CURSE = 1u << 30;
constexpr uint32_t obj3_PERMA_CURSE = 1u << 31;

// Extra powers: which word each kind sets, and the bit of its index 0.
constexpr uint8_t extra_power_sustain = 1;
constexpr uint8_t extra_power_high_resist = 2;
constexpr uint8_t extra_power_ability = 3;
constexpr uint8_t extra_power_weapon_quality = 4;
constexpr uint8_t extra_power_activation = 255;

struct object_flag_words {
    uint32_t f1, f2, f3;
};

// The object's real flags: the kind's, replaced by the artifact's, with the ego's and the
// extra power's bit added.
void collect_object_flags(const object* obj, uint32_t* f1, uint32_t* f2, uint32_t* f3);
// What the player knows: nothing unless the object counts as known; then the kind's and the
// ego's; once fully known the artifact's replace those and the extra power shows.
void collect_known_object_flags(const object* obj, uint32_t* f1, uint32_t* f2, uint32_t* f3);

inline object_flag_words object_flags_of(const object* obj) {
    object_flag_words w{};
    collect_object_flags(obj, &w.f1, &w.f2, &w.f3);
    return w;
}
inline object_flag_words known_object_flags_of(const object* obj) {
    object_flag_words w{};
    collect_known_object_flags(obj, &w.f1, &w.f2, &w.f3);
    return w;
}
// Devices and activations with this flag are easier to use.
inline bool object_is_easy_to_activate(const object* obj) { return object_flags_of(obj).f3 & obj3_EASY_ACT; }
