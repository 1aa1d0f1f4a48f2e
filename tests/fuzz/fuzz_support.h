#pragma once
// Shared pieces of the fuzz readers: the library's limits, inputs as streams and as an open
// file without a path, and the readers of each group.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "data/records.h"

// Reads lib/edit/limits.txt once and publishes it as limits; every later call publishes
// it again (so a reader that changed limits cannot change the next input).
void publish_library_limits();
// The input as a read-only stream (an empty input reads as an empty file).
std::FILE* open_input_stream(const uint8_t* data, size_t size);
// A file handle without a path holding exactly the bytes, positioned at its start.
int input_file_handle(const uint8_t* data, size_t size);
// Stops through fuzz_finding unless ok.
void fuzz_require(bool ok, const char* reader, const char* what);

// Start-up allocates the records of every file at these sizes and one file's name and text
// buffers at a time: the total must stay under 256 MB and each count must fit a file header.
void require_usable_limits(const limits_record& sizes, const char* reader);

// The readers of each group; the table is in fuzz_support.cpp.
void set_up_data_file_reader(int kind);
void read_data_file(int kind, const uint8_t* data, size_t size);
void set_up_cache_reader();
void read_cache(const uint8_t* data, size_t size);
void set_up_themed_reader();
void read_themed_level(const uint8_t* data, size_t size);

void set_up_interface_readers();
void read_pref_line(const uint8_t* data, size_t size);
void read_pref_file(const uint8_t* data, size_t size);
void read_key_text(const uint8_t* data, size_t size);
void read_key_script(const uint8_t* data, size_t size);
void read_help_viewer(const uint8_t* data, size_t size);

void read_help_text(const uint8_t* data, size_t size);
void read_news_text(const uint8_t* data, size_t size);
void read_text_screen_dump(const uint8_t* data, size_t size);
void read_random_line(const uint8_t* data, size_t size);

// The game's own files, on the game's library: the savefile's decoded bytes, the score file
// and a bones file.
void set_up_game_readers();
void read_savefile(const uint8_t* data, size_t size);
void read_score_file(const uint8_t* data, size_t size);
void read_bones_file(const uint8_t* data, size_t size);

void read_bitmap(const uint8_t* data, size_t size);
void read_settings(const uint8_t* data, size_t size);
