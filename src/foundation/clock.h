#pragma once
// The game's clock: seconds since 1970 in a calendar without leap days, and its text.
#include <cstdint>

uint32_t read_clock_seconds(uint32_t* out);
const char* format_clock_time(const uint32_t* value);  // one static buffer, overwritten per call
