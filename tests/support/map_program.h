#pragma once
// The real program run headless on a level drawn in a map file: its exit code, what it wrote
// and the screen's rows at the end (trailing blanks cut, always 24 rows).
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct map_program_run {
    int code = -1;
    std::string output;
    std::vector<std::string> rows;
};

// Writes the map and the keys into dir and runs the program with the library, a user data
// folder and the seed.
map_program_run run_map_program(const std::string& library_root, const std::string& home, const temp_folder& dir,
                                const std::string& map, const std::string& keys, unsigned seed);
