#pragma once
// The records the player's sex, race and class bytes choose, pointed at once whenever the
// bytes are set (by creation and by loading), so the rules read them without looking up.
#include <cstdint>

#include "data/player_records.h"

struct player_sex {
    const char* name;
    const char* winner_title;
};

constexpr int sex_count = 2;  // 0 female, 1 male
extern const player_sex sex_table[sex_count];

// None until pointed.
extern const player_sex* player_sex_record;
extern const p_race* player_race_record;
extern const p_class* player_class_record;
extern const p_magic* player_magic_record;  // the class's spell list
extern const p_chest* player_chest_record;  // the class's chest contents

// Points the records and the $RACE and $CLASS names of preference files at the entries of
// the player's three bytes. False, with nothing changed, when a byte lies beyond the loaded
// records.
bool point_player_records();
// Back to none, as before a character exists (the data files are about to go).
void forget_player_records();
