#pragma once
// The game's clock: seconds since 1970 in a calendar without leap days, and its text.
#include <cstddef>
#include <cstdint>

uint32_t read_clock_seconds(uint32_t* out);
const char* format_clock_time(const uint32_t* value);  // one static buffer, overwritten per call
// The date of a score or a death: month and day, then the year's last two digits ("Dec 21 26").
void format_score_date(uint32_t time, char* out, size_t size);
