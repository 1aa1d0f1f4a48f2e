#pragma once
// Saving and restoring the whole screen around full-screen displays; each flushes the
// message line first, and lives with it in message_line.cpp.
#include <cstdint>

// How many saved screens cover the map.
extern int16_t screen_cover_depth;

void save_screen();
void restore_screen();
