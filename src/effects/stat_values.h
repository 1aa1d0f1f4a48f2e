#pragma once
// Stat values: 3..18 as themselves, then 18 + n for 18/n. These are the only ways to show a
// stat, to move it by whole steps and to find its row in the stat adjustment tables.
#include <cstdint>

constexpr int stat_text_size = 7;  // six cells and the terminator

// "    16", " 18/05", "18/120" or "18/***" from 18/220 on; a buffer of stat_text_size.
void format_stat_value(int value, char* buffer);
// Raising adds 1 a step below 18 and 10 from 18 on; lowering takes 10 from 28 on, drops
// 19..27 to 18 and takes 1 down to 3. Values never pass the 16-bit range.
int16_t step_stat_value(int value, int steps);
// The table row 0..37: 18 and 18/01..18/09 share row 15; below 3 is row 0.
int stat_table_row(int value);
