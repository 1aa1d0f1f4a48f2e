#pragma once
// Stand-ins for two routines whose owners are being built: the stat text and the list of
// visible monsters. They go when the real ones land.

// "    16", " 18/05", "18/120" or "18/***" from 18/220 on, in a buffer of seven.
void format_stat_value(int value, char* buffer);
// Draws nothing yet.
void show_visible_monster_list();
