#pragma once
// The platform's clock and sleep. Tests switch to a virtual clock: a fixed time that
// they set, and sleeps that only advance it.
#include <cstdint>

struct platform_date_time {
    int32_t year, month, day;  // month 1-12, day 1-31
    int32_t hour, minute, second;
};

// UTC calendar time now (real or virtual).
platform_date_time platform_read_date_time();
// Seconds since 1970-01-01 00:00:00 UTC now, leap days counted (real or virtual).
int64_t platform_read_epoch_seconds();
// Milliseconds since an arbitrary start; virtual time in tests.
int64_t platform_ticks_ms();
void platform_sleep_ms(int32_t ms);

void platform_use_virtual_clock(const platform_date_time& start);
void platform_use_real_clock();
bool platform_clock_is_virtual();
void platform_set_virtual_time(const platform_date_time& now);
// Total milliseconds that virtual sleeps have advanced since the virtual clock was set.
int64_t platform_virtual_slept_ms();
