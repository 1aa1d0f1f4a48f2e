#pragma once
// The front end's settings: settings.ini in the user data folder, with the sections
// [Cryptward] and [Term-0] of "Name=value" lines. Read once at start, written once at the end
// through a temporary file renamed into place; lines it does not know are kept.
#include <cstddef>
#include <string>
#include <vector>

struct settings_entry {
    std::string section, name, value;
};

struct settings_file {
    std::vector<settings_entry> entries;
};

extern settings_file front_end_settings;
constexpr const char settings_file_name[] = "settings.ini";
constexpr const char settings_main_section[] = "Cryptward";

// Parses the text; broken lines are passed over.
void parse_settings(const char* text, size_t length, settings_file* out);
std::string format_settings(const settings_file& settings);
// Reads the file into out; a file that cannot be read leaves out empty (all defaults).
void read_settings_file(const char* path, settings_file* out);
// Writes the file through "<path>.tmp" renamed over it; false (and no temporary left) on failure.
bool write_settings_file(const char* path, const settings_file& settings);

// Section and name are matched ignoring case. A string's value (up to size - 1 bytes) or the
// default; the length of the found value, 0 when there is none.
int read_setting_string(const char* section, const char* name, const char* fallback,
                        char* buffer, size_t size);
// A decimal value, negative ones as 0; the default when missing or not a number.
long read_setting_int(const char* section, const char* name, long fallback);
// Sets a value (a null text writes nothing).
void write_setting_string(const char* section, const char* name, const char* text);

// Reads [Cryptward] and [Term-0] into the display flags, the main term window and the front
// end's record, clamping each value to its range.
void load_front_end_settings();
// Writes the written subset back into front_end_settings; with a path, writes the file too.
bool save_front_end_settings(const char* path);
