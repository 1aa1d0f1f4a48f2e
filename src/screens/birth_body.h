#pragma once
// What a new character gets without choosing: a clean record and world, the hit points of
// every level, age, height and weight, a background history with its social rank, the
// rollers' starting gold, and the starting kit, worn at once where it can be.
#include <cstdint>

#include "interface/player_record.h"

// The last roll of the stats step with the race's and class's adjustments (the rollers' gold
// reads them).
extern int16_t rolled_stats[stat_count];

// Wipes the player record and the world state a new life starts without; sex, race and
// class survive unless clear_choices is set.
void clear_player_record(bool clear_choices);

// The total hit points of every character level, level 1 set and the hit die noted.
void roll_hit_point_table();
void roll_age_height_weight();
// The history lines from the race's charts, and the social rank they give.
void build_background_history();
// Fills the four history lines from the text, broken between words.
void wrap_history_text(const char* text);
// The rollers' gold: social rank, stats (with the race and class adjustments) and sex.
void roll_starting_gold();

// Food, torches and the class's start entries into the pack, then wields what fits.
void give_starting_kit();
// Puts on each pack object whose equipment or quiver slot is free, last slot first.
void wield_starting_kit();
