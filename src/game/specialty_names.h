#pragma once
// The names the player sees for specialties and for race and class abilities, by number,
// and the descriptions shown under the cursor of the menus; "" where a number has none.
#include <array>

constexpr int specialty_name_count = 256;

extern const std::array<const char*, specialty_name_count> specialty_display_names;
extern const std::array<const char*, specialty_name_count> specialty_descriptions;

// The display name, "" for a number without one or out of range.
const char* specialty_display_name(int number);
