#pragma once
// Experience and the character level. Every change of experience goes through these three;
// the level follows the points, the highest level follows the peak.
#include <cstdint>

// Entry k: the points that character level k + 2 needs.
constexpr int experience_table_size = 50;
extern const int32_t experience_table[experience_table_size];
constexpr int32_t experience_most = 99999999;

// Adds the points; a drained character's peak also grows by a tenth of them.
void gain_experience(int32_t amount);  // summed in 64 bits, then kept in range
// Takes the points, never more than the character has; the peak stays.
void lose_experience(int32_t amount);
// Keeps the points in range and moves the levels to match, with a welcome per level gained
// and a note for each new highest level that is a multiple of five. Code that writes the
// points directly calls it afterwards.
void recheck_experience();
