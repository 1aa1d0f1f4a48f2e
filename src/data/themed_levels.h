#pragma once
// Themed-level templates: edit/themed.txt holds hand-drawn whole levels, "N:<number>:<name>"
// then "D:" map rows and one "M:" line. The file is never cached; a load keeps only the one
// record asked for, until free_themed_level_text.
#include <cstdint>
#include <cstdio>

#include "data/parser.h"

constexpr uint32_t themed_name_capacity = 20480;
constexpr uint32_t themed_text_capacity = 61440;
constexpr size_t themed_m_line_size = 1024;

// The loaded template: records of the vault layout (only name and text used), with buffers.
extern data_file_header* themed_level_header;
extern char themed_level_m_line[themed_m_line_size];

// Reads record n of the open file into themed_level_header: 0, or a parse code (1, 2, 3, 4,
// 6 or 7) with parse_error_line and parse_error_record set.
int read_themed_level_record(std::FILE* stream, char* line_buffer, int n);
// Loads record n: 0, or 1 when the file is missing (silently) or unusable (after four
// messages).
int load_themed_level_text(int n);
void free_themed_level_text();
