/*
 * Converts the platform's date and time to a count of seconds and back to text, in a calendar
 * where each year has 365 days. Both directions use the same month table, so they must change
 * together. format_score_date cuts its short date out of the fixed columns of format_clock_time
 * and thereby overwrites the shared text buffer.
 */
#include "foundation/clock.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"

namespace {

constexpr uint32_t seconds_per_year = 31536000;
constexpr uint32_t seconds_per_day = 86400;
constexpr uint32_t month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* weekday_names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
char clock_text[64];

}  // namespace

uint32_t read_clock_seconds(uint32_t* out) {
    platform_date_time now = platform_read_date_time();
    uint32_t value = static_cast<uint32_t>(now.year - 1970) * seconds_per_year;
    // Adds the full months before the current one. February counts 28 days, so 29 February gives
    // the same value as 1 March.
    for (int m = 1; m < now.month && m <= 12; m++) value += month_days[m - 1] * seconds_per_day;
    value += static_cast<uint32_t>(now.day - 1) * seconds_per_day;
    value += static_cast<uint32_t>(now.hour) * 3600 + static_cast<uint32_t>(now.minute) * 60 +
             static_cast<uint32_t>(now.second);
    if (out) *out = value;
    return value;
}

const char* format_clock_time(const uint32_t* value) {
    uint32_t v = *value;
    uint32_t year = v / seconds_per_year + 1970;
    uint32_t left = v - (year - 1970) * seconds_per_year;
    int month = 0;
    // Day 60 after the start of a year loses 31 and 28 days and leaves 1, which is 2 March.
    while (month < 11 && left >= month_days[month] * seconds_per_day) {
        left -= month_days[month] * seconds_per_day;
        month++;
    }
    uint32_t day = left / seconds_per_day + 1;
    uint32_t hour = (left % seconds_per_day) / 3600;
    uint32_t minute = (left % 3600) / 60;
    uint32_t second = left % 60;
    uint32_t weekday = ((v / seconds_per_day) - 2u) % 7u;
    std::snprintf(clock_text, sizeof clock_text, "%s %s %2u %2u:%2u:%2u %u\n", weekday_names[weekday],
                  month_names[month], day, hour, minute, second, year);
    return clock_text;
}

void format_score_date(uint32_t time, char* out, size_t size) {
    const char* text = format_clock_time(&time);
    // The padded columns put the month at 4 and the year at 20, so 22 is where its last two digits
    // begin.
    const char* year = std::strlen(text) >= 24 ? text + 22 : "";
    std::snprintf(out, size, "%-.6s %-.2s", text + 4, year);
}
