#pragma once
// The player ghost of the current level: which bones file it came from, its name and race.
#include <cstdint>

extern uint8_t bones_number;  // 0: no ghost on the level
constexpr int ghost_name_size = 17;
extern char ghost_name[ghost_name_size];
extern int16_t ghost_race;  // the monster race reshaped into the ghost
