#pragma once
// The one test every rule that depends on a specialty asks.
#include <cstdint>

// Race abilities are 128..159, class abilities 192..223, learned specialties 0..127; a learned
// entry counts only among the first specialties_in_use.
bool player_has_specialty(int number);
