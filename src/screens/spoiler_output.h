#pragma once
// The one open spoiler file and the writing helpers every spoiler writer shares. The text is
// gathered in memory and written whole, through "<name>.new" and a rename, when it closes.
#include <cstddef>
#include <string>

struct monster_race;

// Opens the named file of the user data folder; "Cannot create spoiler file." and false when
// it cannot be made.
bool open_spoiler_file(const char* name);
// Writes the gathered text and reports "Successfully created a spoiler file." or, keeping the
// old file, "Cannot close spoiler file.".
void close_spoiler_file();

// The text gathered so far for the open file.
std::string& spoiler_text();
void spoiler_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void write_spoiler_blank_lines(int n);
void write_spoiler_char_run(int n, char c);
// The text, a line break, '-' as long as the text and a line break.
void write_spoiler_underlined(const char* text);

// A printable copy of a data text, at most size - 1 characters; other characters become blanks.
void printable_copy(char* out, size_t size, const char* text);
// "+N" at or above normal speed, "-N" below it, through the two formats.
void format_race_speed(char* out, size_t size, const char* format_plus, const char* format_minus, int speed);
// Dice times sides when the race always has its maximum or the sides are 1, else "NdS".
void format_race_hit_points(char* out, size_t size, const monster_race* race);

// The generation files: a million draws, counted by level 0..127, progress every 10,000.
constexpr int spoiler_levels = 128;
constexpr long spoiler_draws = 1000000;
void refresh_unless_fresh_after();
void show_draw_progress(const char* format, long done);
void write_level_counts(const long* by_level);

// The version the headers give.
constexpr int spoiler_version_major = 1;
constexpr int spoiler_version_minor = 1;
constexpr int spoiler_version_patch = 0;
