/*
 * Shows a stat value, moves it by whole steps and finds its table row; the three functions share
 * no state, only the rule that 18/n is kept as 18 + n.
 */
#include "effects/stat_values.h"

#include <cstdint>
#include <cstdio>

#include "effects/stat_tables.h"

namespace {

constexpr int plain_top = 18;
constexpr int tenth_step = 10;
constexpr int stat_floor = 3;
constexpr int shown_stars_from = 220;  // 18/220 and above show as 18/***

}  // namespace

void format_stat_value(int value, char* buffer) {
    char text[24];  // room for any int; a value far below 3 loses its tail
    int n = value - plain_top;
    if (value <= plain_top)
        std::snprintf(text, sizeof text, "    %2d", value);
    else if (n < 100)
        std::snprintf(text, sizeof text, " 18/%02d", n);
    else if (n < shown_stars_from)
        std::snprintf(text, sizeof text, "18/%03d", n);
    else
        std::snprintf(text, sizeof text, "18/%3s", "***");
    std::snprintf(buffer, stat_text_size, "%.6s", text);
}

int16_t step_stat_value(int value, int steps) {
    // Stopping at the 16-bit limit keeps a huge step count from overflowing; the last step can
    // pass it by up to 9, which the clamp below removes.
    for (; steps > 0 && value < INT16_MAX; steps--) value += value < plain_top ? 1 : tenth_step;
    for (; steps < 0 && value > stat_floor; steps++) {
        if (value >= plain_top + tenth_step)
            value -= tenth_step;
        else if (value > plain_top)
            value = plain_top;
        else
            value--;
    }
    if (value > INT16_MAX) value = INT16_MAX;
    if (value < INT16_MIN) value = INT16_MIN;
    return static_cast<int16_t>(value);
}

int stat_table_row(int value) {
    constexpr int first_tenths_row = 15, last_row = stat_table_rows - 1;
    if (value <= stat_floor) return 0;
    if (value <= plain_top) return value - stat_floor;
    // Each full ten above 18 is one row: 28 gives row 16, and 238 gives 37, the last.
    int row = (value - plain_top) / tenth_step + first_tenths_row;
    return row > last_row ? last_row : row;
}
