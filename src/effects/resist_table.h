#pragma once
// How much of an element's damage a resistance level removes, in percent: below 20 the
// character is vulnerable, 20 is no resistance, from 30 on immune. Damage code and the prompts
// that warn of harm read it at the player's resist_levels.
#include <cstdint>

constexpr int resist_level_count = 60;
constexpr int resist_level_none = 20;
constexpr int resist_level_min = 10;  // the bonus calculation keeps levels within these
constexpr int resist_level_max = 49;

inline constexpr int32_t resist_percent_table[resist_level_count] = {
    -30, -30, -30, -30, -30, -30, -30, -30, -30, -30,  // 0..9
    -30, -30, -30, -30, -30, -30, -30, -30, -30, -30,  // 10..19
    0,   25,  45,  60,  70,  75,  80,  85,  90,  95,   // 20..29
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,  // 30..39
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,  // 40..49
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100,  // 50..59
};
