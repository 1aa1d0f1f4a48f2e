#pragma once
// The monster races as the monster code reads them: the flag bits it tests, by the names the
// data files give them, and the race records and names by index.
#include <cstdint>

#include "data/monster_records.h"
#include "data/records.h"

// Flag word 1.
constexpr uint32_t mon1_UNIQUE = 1u << 0;
constexpr uint32_t mon1_QUESTOR = 1u << 1;
constexpr uint32_t mon1_MALE = 1u << 2;
constexpr uint32_t mon1_FEMALE = 1u << 3;
constexpr uint32_t mon1_CHAR_CLEAR = 1u << 4;  // shows the character beneath
constexpr uint32_t mon1_ATTR_CLEAR = 1u << 6;  // shows the colour beneath
constexpr uint32_t mon1_ATTR_MULTI = 1u << 7;  // flickers through its breaths' colours
constexpr uint32_t mon1_FORCE_DEPTH = 1u << 8;
constexpr uint32_t mon1_FORCE_MAXHP = 1u << 9;
constexpr uint32_t mon1_FORCE_SLEEP = 1u << 10;
constexpr uint32_t mon1_FRIEND = 1u << 12;   // comes with a few of its kind
constexpr uint32_t mon1_FRIENDS = 1u << 13;  // comes in a pack
constexpr uint32_t mon1_ESCORT = 1u << 14;
constexpr uint32_t mon1_ESCORTS = 1u << 15;
constexpr uint32_t mon1_NEVER_BLOW = 1u << 16;
constexpr uint32_t mon1_NEVER_MOVE = 1u << 17;
constexpr uint32_t mon1_RAND_25 = 1u << 18;  // moves erratically a quarter of the time
constexpr uint32_t mon1_RAND_50 = 1u << 19;  // and half of it; both together three quarters
constexpr uint32_t mon1_ONLY_GOLD = 1u << 20;
constexpr uint32_t mon1_ONLY_ITEM = 1u << 21;
constexpr uint32_t mon1_DROP_40 = 1u << 22;
constexpr uint32_t mon1_DROP_60 = 1u << 23;
constexpr uint32_t mon1_DROP_ONE = 1u << 24;
constexpr uint32_t mon1_DROP_TWO = 1u << 25;
constexpr uint32_t mon1_DROP_PLUS_5 = 1u << 26;
constexpr uint32_t mon1_DROP_PLUS_10 = 1u << 27;
constexpr uint32_t mon1_DROP_GOOD = 1u << 28;
constexpr uint32_t mon1_DROP_GREAT = 1u << 29;
constexpr uint32_t mon1_DROP_CHEST = 1u << 30;
constexpr uint32_t mon1_DROP_CHOSEN = 1u << 31;
// The drop qualities a death teaches.
constexpr uint32_t mon1_drop_qualities =
    mon1_DROP_GOOD | mon1_DROP_GREAT | mon1_DROP_CHEST | mon1_DROP_PLUS_5 | mon1_DROP_PLUS_10;

// Flag word 2.
constexpr uint32_t mon2_STUPID = 1u << 0;
constexpr uint32_t mon2_SMART = 1u << 1;
constexpr uint32_t mon2_SPEAKING = 1u << 2;
constexpr uint32_t mon2_PLAYER_GHOST = 1u << 3;
constexpr uint32_t mon2_INVISIBLE = 1u << 4;
constexpr uint32_t mon2_COLD_BLOOD = 1u << 5;
constexpr uint32_t mon2_EMPTY_MIND = 1u << 6;
constexpr uint32_t mon2_WEIRD_MIND = 1u << 7;
constexpr uint32_t mon2_MULTIPLY = 1u << 8;
constexpr uint32_t mon2_REGENERATE = 1u << 9;
constexpr uint32_t mon2_OPEN_DOOR = 1u << 16;
constexpr uint32_t mon2_BASH_DOOR = 1u << 17;
constexpr uint32_t mon2_PASS_WALL = 1u << 18;
constexpr uint32_t mon2_KILL_WALL = 1u << 19;
constexpr uint32_t mon2_MOVE_BODY = 1u << 20;
constexpr uint32_t mon2_KILL_BODY = 1u << 21;
constexpr uint32_t mon2_TAKE_ITEM = 1u << 22;
constexpr uint32_t mon2_KILL_ITEM = 1u << 23;
constexpr uint32_t mon2_FLYING = 1u << 24;
constexpr uint32_t mon2_LOW_MANA_RUN = 1u << 25;  // flees when short of mana
constexpr uint32_t mon2_POWERFUL = 1u << 27;
constexpr uint32_t mon2_ARCHER = 1u << 28;
constexpr uint32_t mon2_SHADOW_MAGIC = 1u << 29;
constexpr uint32_t mon2_INFERNO_MAGIC = 1u << 30;

// Flag word 3.
constexpr uint32_t mon3_ORC = 1u << 0;
constexpr uint32_t mon3_TROLL = 1u << 1;
constexpr uint32_t mon3_GIANT = 1u << 2;
constexpr uint32_t mon3_DRAGON = 1u << 3;
constexpr uint32_t mon3_DEMON = 1u << 4;
constexpr uint32_t mon3_UNDEAD = 1u << 5;
constexpr uint32_t mon3_EVIL = 1u << 6;
constexpr uint32_t mon3_ANIMAL = 1u << 7;
constexpr uint32_t mon3_HURT_LITE = 1u << 12;
constexpr uint32_t mon3_HURT_ROCK = 1u << 13;
constexpr uint32_t mon3_IM_ACID = 1u << 16;
constexpr uint32_t mon3_IM_ELEC = 1u << 17;
constexpr uint32_t mon3_IM_FIRE = 1u << 18;
constexpr uint32_t mon3_IM_COLD = 1u << 19;
constexpr uint32_t mon3_IM_POIS = 1u << 20;
constexpr uint32_t mon3_RES_NETH = 1u << 22;
constexpr uint32_t mon3_RES_WATE = 1u << 23;
constexpr uint32_t mon3_RES_PLAS = 1u << 24;
constexpr uint32_t mon3_RES_NEXU = 1u << 25;
constexpr uint32_t mon3_RES_DISE = 1u << 26;
constexpr uint32_t mon3_NO_FEAR = 1u << 28;
constexpr uint32_t mon3_NO_STUN = 1u << 29;
constexpr uint32_t mon3_NO_CONF = 1u << 30;
constexpr uint32_t mon3_NO_SLEEP = 1u << 31;

// Blow effects by their place in the effect names.
constexpr uint8_t blow_EAT_GOLD = 5;
constexpr uint8_t blow_EAT_ITEM = 6;

// Spell word 1.
constexpr uint32_t mspell1_BRTH_ACID = 1u << 8;
constexpr uint32_t mspell1_BRTH_ELEC = 1u << 9;
constexpr uint32_t mspell1_BRTH_FIRE = 1u << 10;
constexpr uint32_t mspell1_BRTH_COLD = 1u << 11;
constexpr uint32_t mspell1_BRTH_POIS = 1u << 12;
constexpr uint32_t mspell1_BRTH_PLAS = 1u << 13;
constexpr uint32_t mspell1_BRTH_LITE = 1u << 14;
constexpr uint32_t mspell1_BRTH_DARK = 1u << 15;
constexpr uint32_t mspell1_BRTH_CONFU = 1u << 16;
constexpr uint32_t mspell1_BRTH_SOUND = 1u << 17;
constexpr uint32_t mspell1_BRTH_SHARD = 1u << 18;
constexpr uint32_t mspell1_BRTH_INER = 1u << 19;
constexpr uint32_t mspell1_BRTH_GRAV = 1u << 20;
constexpr uint32_t mspell1_BRTH_FORCE = 1u << 21;
constexpr uint32_t mspell1_BRTH_NEXUS = 1u << 22;
constexpr uint32_t mspell1_BRTH_NETHR = 1u << 23;
constexpr uint32_t mspell1_BRTH_CHAOS = 1u << 24;
constexpr uint32_t mspell1_BRTH_DISEN = 1u << 25;
constexpr uint32_t mspell1_BRTH_TIME = 1u << 26;
// The breaths, BRTH_ACID to BRTH_TIME.
constexpr uint32_t mspell1_breaths = ((1u << 27) - 1) & ~((1u << 8) - 1);

// Race r of the loaded file, 0 (the player's glyph record) included; none past the file.
inline monster_race* race_record(int r) {
    return limits && monster_race_table && r >= 0 && r < limits->monster_race_count ? &monster_race_table[r] : nullptr;
}
// A race a monster can be: 1 up to the race count.
inline bool is_monster_race(int r) { return r > 0 && race_record(r); }

// The race's name; "" for a race without one or past the file.
const char* race_name(int r);
