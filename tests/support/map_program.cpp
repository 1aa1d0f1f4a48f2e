/*
 * Builds one shell command, runs it and collects the results from files in dir. The paths go into
 * the command unquoted, so they must hold no spaces or shell characters.
 */
#include "support/map_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

map_program_run run_map_program(const std::string& library_root, const std::string& home, const temp_folder& dir,
                                const std::string& map, const std::string& keys, unsigned seed) {
    dir.write("map.txt", map);
    dir.write("keys.txt", keys);
    const std::string command = "CRYPTWARD_LIB=" + library_root + " CRYPTWARD_HOME=" + home + " " CW_PROGRAM +
                                " --headless --seed " + std::to_string(seed) + " --level-map " + dir.file("map.txt") +
                                " --keys " + dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" +
                                dir.file("out.txt") + " 2>&1";
    map_program_run run;
    const int status = std::system(command.c_str());
    // The wait status is unpacked to the plain exit code; -1 means there was no normal exit.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = dir.read("out.txt");
    std::istringstream in(dir.read("dump.txt"));
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    for (std::string line; std::getline(in, line);) run.rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    run.rows.resize(24);
    return run;
}
