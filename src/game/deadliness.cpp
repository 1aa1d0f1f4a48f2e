/*
 * Turns a to-dam value into a percent of damage by table lookup. Both functions first hold the
 * value within -150..150 and use its size as the index, so neither can read outside the 151
 * entries.
 */
#include "game/deadliness.h"

const uint8_t deadliness_percent_table[deadliness_limit + 1] = {
    0,   5,   10,  14,  18,  22,  26,  30,  33,  36,   // 0
    39,  42,  45,  48,  51,  54,  57,  60,  63,  66,   // 10
    69,  72,  75,  78,  81,  84,  87,  90,  93,  96,   // 20
    99,  102, 104, 107, 109, 112, 114, 117, 119, 122,  // 30
    124, 127, 129, 132, 134, 137, 139, 142, 144, 147,  // 40
    149, 152, 154, 157, 159, 162, 164, 167, 169, 172,  // 50
    174, 176, 178, 180, 182, 184, 186, 188, 190, 192,  // 60
    194, 196, 198, 200, 202, 204, 206, 208, 210, 212,  // 70
    214, 216, 218, 220, 222, 224, 226, 228, 230, 232,  // 80
    234, 236, 238, 240, 242, 244, 246, 248, 250, 251,  // 90
    253, 255, 255, 255, 255, 255, 255, 255, 255, 255,  // 100
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  // 110
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  // 120
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  // 130
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  // 140
    255,                                               // 150
};

namespace {

int held(int deadliness) {
    if (deadliness > deadliness_limit) return deadliness_limit;
    if (deadliness < -deadliness_limit) return -deadliness_limit;
    return deadliness;
}

}  // namespace

// The result is in hundredths, left for the caller to divide: value 20 at deadliness 10 (entry 39)
// gives 20 * 139 = 2780, and at -10 it gives 20 * 61 = 1220.
int32_t apply_deadliness(int32_t value, int deadliness) {
    const int d = held(deadliness);
    if (d >= 0) return value * (100 + deadliness_percent_table[d]);
    const int percent = deadliness_percent_table[-d];
    // Entries reach 102 at index 31, so from -31 down the factor would turn negative; the result
    // stays 0 instead.
    return percent >= 100 ? 0 : value * (100 - percent);
}

int deadliness_percent(int to_dam) {
    const int d = held(to_dam);
    return d >= 0 ? deadliness_percent_table[d] : -deadliness_percent_table[-d];
}
