/*
 * Serves time and sleep from either the system clocks or a virtual pair: a base in epoch seconds
 * plus the milliseconds slept. Calendar dates pass through epoch seconds in both modes, so they
 * agree with the seconds read. The state is plain globals without locking.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

bool virtual_mode = false;
int64_t virtual_epoch_seconds = 0;  // seconds since 1970 of the set time
int64_t virtual_ms = 0;             // advanced by sleeps

// Days from 1970-01-01 to a proleptic Gregorian date.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // Counts January and February to the year before, which puts the leap day at the end of the
    // year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

platform_date_time from_epoch(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int64_t to_epoch(const platform_date_time& d) {
    return days_from_civil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

}  // namespace

int64_t platform_read_epoch_seconds() {
    if (virtual_mode) return virtual_epoch_seconds + virtual_ms / 1000;
    auto now = std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

platform_date_time platform_read_date_time() { return from_epoch(platform_read_epoch_seconds()); }

// The steady clock does not jump when the system time is changed.
int64_t platform_ticks_ms() {
    if (virtual_mode) return virtual_ms;
    auto now = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

void platform_sleep_ms(int32_t ms) {
    if (ms <= 0) return;
    if (virtual_mode) {
        virtual_ms += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void platform_use_virtual_clock(const platform_date_time& start) {
    virtual_mode = true;
    virtual_epoch_seconds = to_epoch(start);
    virtual_ms = 0;
}

void platform_use_real_clock() { virtual_mode = false; }

bool platform_clock_is_virtual() { return virtual_mode; }

void platform_set_virtual_time(const platform_date_time& now) {
    // Takes off the seconds already slept, since reading adds them back: after 2500 ms the base is
    // 2 seconds lower. The ticks do not move.
    virtual_epoch_seconds = to_epoch(now) - virtual_ms / 1000;
}

int64_t platform_virtual_slept_ms() { return virtual_ms; }
