/*
 * Fits a stat value into six cells, plain up to 18 and as 18/n beyond, and supplies an empty
 * routine for the list of visible monsters.
 */
#include "effects/sidebar_stand_ins.h"

#include <cstdio>

#include "foundation/text.h"

void format_stat_value(int value, char* buffer) {
    constexpr int size = 7;
    char text[24];
    const int n = value - 18;
    if (value <= 18)
        std::snprintf(text, sizeof text, "    %2d", value);
    else if (n < 100)
        std::snprintf(text, sizeof text, " 18/%02d", n);
    else if (n < 220)
        std::snprintf(text, sizeof text, "18/%03d", n);
    else
        std::snprintf(text, sizeof text, "18/***");
    copy_bounded(buffer, text, size);
}

void show_visible_monster_list() {}
