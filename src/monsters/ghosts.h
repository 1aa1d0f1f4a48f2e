#pragma once
// The player ghost of the current level: which bones file it came from, its name, its race
// and what it has to say.
#include <cstdint>

struct monster;
struct monster_race;

extern uint8_t bones_number;  // 0: no ghost on the level
constexpr int ghost_name_size = 17;
extern char ghost_name[ghost_name_size];
extern int16_t ghost_race;  // the monster race reshaped into the ghost
extern uint8_t ghost_spoke;  // the ghost has said its message

// From the bones file's last line, not saved: 0 nothing, 1 a message the ghost says, 2 a
// description the recall adds.
constexpr int ghost_speech_size = 80;
extern int32_t ghost_speech_type;
extern char ghost_speech_text[ghost_speech_size];

// Prepares a ghost of the race from a bones file into the record (whose speed it may set):
// true when the race is no ghost race (nothing to do) or a ghost was made. Force (a saved
// level) skips the depth test and reads only the file of bones_number; without it the ghost
// is "Nobody", its race as loaded.
bool read_bones_into_ghost(int race, monster* record, bool force);
// A ghost read but not placed: bones_number, the level rating and the special mark go back.
void undo_ghost_setup();

// The reshaping by the dead character's race (1-12) and class (0-8); other values change
// nothing. The monster's speed may change.
void apply_ghost_race_template(monster_race& race, monster& record, int player_race);
void apply_ghost_class_template(monster_race& race, monster& record, int player_class);
// Forgets the loaded records kept of the ghost races (the race file is reloaded).
void forget_loaded_ghost_races();
