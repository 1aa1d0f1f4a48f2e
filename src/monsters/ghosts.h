#pragma once
// The player ghost of the current level: which bones file it came from, its name and race.
#include <cstdint>

struct monster;

extern uint8_t bones_number;  // 0: no ghost on the level
constexpr int ghost_name_size = 17;
extern char ghost_name[ghost_name_size];
extern int16_t ghost_race;  // the monster race reshaped into the ghost
extern uint8_t ghost_spoke;  // the ghost has said its message

// Prepares a ghost of the race from a bones file into the record: true when the race is no
// ghost race (nothing to do) or a ghost was made. Force skips the depth test (a saved level).
// Stand-in until bones files are read: it refuses every ghost race.
bool read_bones_into_ghost(int race, monster* record, bool force);
