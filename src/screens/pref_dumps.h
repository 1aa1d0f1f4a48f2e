#pragma once
// Preference dumps: titled blocks of preference lines appended to a file of the user data
// folder, an older block of the same title cut out first; the options dump and its line
// writers; loading a preference file the player names.
#include <cstdio>

// The 39 characters every block marker line begins with.
extern const char dump_marker_prefix[];

using pref_line_writer = void (*)(std::FILE* file);

// Asks for a file name on the row (the field two rows below) and replaces or appends the
// block; "Dumped <the title after its first blank>" or "Failed".
void dump_to_pref_file(pref_line_writer writer, const char* title, int row);
// Cuts every block of the title out of the file. Kept lines go to a temporary file beside it,
// renamed over it; a missing file, a block without its end line, a foreign marker inside a
// block, no block at all or any failure leave the file as it was.
void remove_dump_block(const char* path, const char* title);
void write_dump_block_header(std::FILE* file, const char* title);
void write_dump_block_footer(std::FILE* file, const char* title);

// The "Dump options" row of the options menu.
void cmd_dump_options(int argument, const char* label);
void write_option_lines(std::FILE* file);
void write_autoinscription_lines(std::FILE* file);
void write_squelch_lines(std::FILE* file);

// Asks for a file name two rows below the row and reads it as a preference file: "Loaded
// '%s'." or "Failed to load '%s'!", then waits for one event; ESC changes nothing.
void cmd_load_pref_file(int row);
