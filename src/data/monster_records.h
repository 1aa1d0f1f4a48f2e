// Records of monster.txt and vault.txt.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int monster_blow_max = 4;

// One melee blow; a method of 0 marks a free slot, and used slots come first.
struct monster_blow {
    uint8_t method;
    uint8_t effect;
    uint8_t dice;
    uint8_t sides;
};

struct monster_race {
    uint32_t name;
    uint32_t text;
    uint8_t hit_dice;
    uint8_t hit_sides;
    int16_t ac;
    int16_t sleep;
    uint8_t vision;
    uint8_t speed;
    uint32_t exp;
    uint8_t mana;
    uint8_t spell_freq;  // percent, 100 / x from 1_IN_x
    uint32_t flags1;
    uint32_t flags2;
    uint32_t flags3;
    // Bit i of spell word n is monster spell 96 + 32 * (n - 1) + i.
    uint32_t spells1;
    uint32_t spells2;
    uint32_t spells3;
    uint32_t spells4;
    monster_blow blows[monster_blow_max];
    uint8_t level;
    uint8_t rarity;  // 0: never generated at random
    uint8_t default_attr;
    uint8_t default_char;
    // Run time.
    uint8_t display_attr;
    uint8_t display_char;
    uint8_t max_num;
    uint8_t cur_num;
    uint8_t spell_power;
};

// The first monster spell number of spell word 1.
inline constexpr int monster_spell_first = 96;

struct vault {
    uint32_t name;
    uint32_t text;  // the map, rows joined without separators
    uint8_t type;
    uint8_t rating;
    uint8_t height;
    uint8_t width;
    uint8_t min_level;
    uint8_t max_level;
};

// A vault maximum level of 0 in the file stands for this.
inline constexpr int vault_level_unbounded = 128;

extern monster_race* monster_race_table;
extern vault* vault_table;

// The cached file layout is the in-memory one.
static_assert(sizeof(monster_race) == 80);
static_assert(offsetof(monster_race, flags1) == 24 && offsetof(monster_race, blows) == 52);
static_assert(offsetof(monster_race, level) == 68 && offsetof(monster_race, spell_power) == 76);
static_assert(sizeof(vault) == 16 && offsetof(vault, max_level) == 13);
