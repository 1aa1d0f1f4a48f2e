#pragma once
// The names the player sees for specialties and for race and class abilities, by number;
// "" where a number has none.

constexpr int specialty_name_count = 256;

// The display name, "" for a number without one.
const char* specialty_display_name(int number);
