#pragma once
// Deadliness: how much a to-dam value adds to damage, shared by melee, firing, throwing and the
// character sheet.
#include <cstdint>

constexpr int deadliness_limit = 150;

// The percent added to damage, by deadliness 0..150.
extern const uint8_t deadliness_percent_table[deadliness_limit + 1];

// The value times 100 plus the percent of the deadliness (a negative deadliness takes its
// percent away, down to 0); deadliness is held within -150..150.
int32_t apply_deadliness(int32_t value, int deadliness);

// The signed percent a to-dam value stands for: the entry for it, or minus the entry for its
// size when negative, the value held within -150..150 first.
int deadliness_percent(int to_dam);
