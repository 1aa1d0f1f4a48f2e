#pragma once
// The stat adjustment tables of the character's derived state, each indexed by a stat's table
// row 0..37 (stat_table_index). Where a table is marked "- 128" the stored byte is biased and
// 128 means nothing.
#include <cstdint>

constexpr int stat_table_rows = 38;
using stat_table = uint8_t[stat_table_rows];

// INT: device skill.
inline constexpr stat_table device_by_int = {0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  2,
                                             2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,
                                             9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// WIS: saving throw.
inline constexpr stat_table saving_by_wis = {0, 0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  2,
                                             2, 2,  3,  3,  3,  3,  3,  4,  4,  5,  5,  6,  7,
                                             8, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// DEX and INT: disarming.
inline constexpr stat_table disarm_by_dex = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                             2, 2, 4, 4, 4, 4, 5, 5, 5, 6, 6, 7, 8,
                                             8, 8, 8, 8, 9, 9, 9, 9, 9, 10, 10, 10};
inline constexpr stat_table disarm_by_int = {0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1,  2,
                                             2,  2,  3,  3,  3,  4,  4,  5,  6,  7,  8,  9,  10,
                                             10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 19};
// DEX: armour bonus - 128.
inline constexpr stat_table armour_by_dex = {124, 125, 126, 127, 128, 128, 128, 128, 128, 128,
                                             128, 128, 129, 129, 129, 130, 130, 130, 130, 130,
                                             131, 131, 131, 132, 133, 134, 135, 136, 137, 137,
                                             138, 139, 140, 141, 142, 143, 143, 143};
// STR: to-dam - 128.
inline constexpr stat_table to_dam_by_str = {126, 126, 127, 127, 128, 128, 128, 128, 128, 128,
                                             128, 128, 128, 129, 130, 131, 132, 132, 133, 134,
                                             135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
                                             145, 146, 147, 148, 149, 150, 151, 153};
// DEX: to-hit - 128.
inline constexpr stat_table to_hit_by_dex = {124, 125, 126, 127, 127, 128, 128, 128, 128, 128,
                                             128, 128, 129, 130, 131, 131, 131, 132, 132, 132,
                                             133, 133, 134, 134, 135, 136, 137, 138, 139, 140,
                                             141, 142, 143, 144, 145, 146, 147, 148};
// STR: carrying limit in hundreds of tenth-pounds.
inline constexpr stat_table carry_limit_by_str = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                  15, 16, 17, 18, 19, 20, 22, 24, 26, 28,
                                                  30, 30, 30, 30, 30, 30, 30, 30, 30, 30,
                                                  30, 30, 30, 30, 30, 30, 30, 30};
// STR: the heaviest weapon or launcher handled, in pounds.
inline constexpr stat_table weapon_limit_by_str = {4,  5,  6,  7,  8,  10, 12, 14, 16,  18,
                                                   20, 22, 24, 26, 28, 30, 30, 35, 40,  45,
                                                   50, 55, 60, 65, 70, 80, 80, 80, 80,  80,
                                                   90, 90, 90, 90, 90, 100, 100, 100};
// STR: digging.
inline constexpr stat_table digging_by_str = {0,  0,  1,  2,  3,  4,  4,  5,  5,  6,   6,   7,  7,
                                              8,  8,  9,  10, 12, 15, 20, 25, 30, 35,  40,  45, 50,
                                              55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100, 100};
// STR and DEX: the strength row and the dexterity column of blows_table (both before capping
// at 11).
inline constexpr stat_table blow_power_by_str = {3,   4,   5,   6,   7,   8,   9,   10,  11,  12,
                                                 13,  14,  15,  16,  17,  20,  30,  40,  50,  60,
                                                 70,  80,  90,  100, 110, 120, 130, 140, 150, 160,
                                                 170, 180, 190, 200, 210, 220, 230, 240};
inline constexpr stat_table blow_speed_by_dex = {0, 0, 0, 0, 0, 0, 0, 1, 1,  1,  1,  1,  1,
                                                 1, 1, 1, 2, 2, 2, 3, 3, 4,  4,  5,  5,  6,
                                                 7, 8, 9, 9, 10, 10, 11, 11, 11, 11, 11, 11};
// DEX: extra shots in tenths for the launcher specialties.
inline constexpr stat_table shots_by_dex = {0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                            0, 0,  1,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                            11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 20};
// DEX: the chance in percent of keeping one's balance when a bashed door holds.
inline constexpr stat_table safety_by_dex = {5,  5,  6,  6,  7,  7,  8,  8,  9,  10, 12, 14, 16,
                                             18, 20, 22, 25, 27, 30, 32, 35, 40, 45, 50, 55, 60,
                                             65, 70, 75, 80, 82, 85, 87, 90, 92, 95, 95, 95};
// DEX: evasion level.
inline constexpr stat_table evasion_by_dex = {25, 25, 25, 25, 25, 25, 25, 25, 26, 27, 28, 29, 30,
                                              31, 32, 33, 33, 34, 34, 35, 35, 35, 36, 36, 36, 37,
                                              37, 37, 38, 38, 38, 39, 39, 39, 40, 40, 40, 40};
// The casting stat: mana per ten levels.
inline constexpr stat_table mana_by_stat = {0,  0,  0,  0,  5,  6,  7,  8,  9,  9,  10, 10, 10,
                                            11, 11, 12, 13, 14, 15, 17, 20, 22, 25, 30, 35, 40,
                                            45, 50, 55, 60, 65, 70, 74, 77, 79, 81, 83, 85};
// CON: half hit points per level - 128.
inline constexpr stat_table hit_points_by_con = {123, 125, 126, 127, 128, 128, 128, 128, 128, 128,
                                                 128, 128, 129, 129, 130, 131, 132, 132, 132, 132,
                                                 133, 133, 134, 134, 135, 136, 137, 137, 138, 139,
                                                 140, 140, 141, 142, 143, 145, 146, 148};

// Melee blows by strength factor (rows) and dexterity (columns), both 0..11.
constexpr int blows_table_size = 12;
inline constexpr uint8_t blows_table[blows_table_size][blows_table_size] = {
    {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3},
    {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4}, {2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4},
    {2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4}, {2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4},
    {2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 5}, {2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5},
    {2, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5}, {2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5},
    {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6}, {2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6},
};

// The biased tables' zero.
constexpr int stat_table_bias = 128;
