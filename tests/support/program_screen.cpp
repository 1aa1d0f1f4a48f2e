/*
 * Runs the program through the shell and offers helpers that search the screen it dumped. Keys and
 * map go in as files in dir, and the dump and output come back the same way. The command is not
 * quoted, so paths must be free of spaces, while options.arguments may hold several options at
 * once.
 */
#include "support/program_screen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

program_run run_program(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                        const std::string& keys, const program_options& options) {
    dir.write("keys.txt", keys);
    std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM " --headless";
    if (options.seed) command += " --seed " + std::to_string(*options.seed);
    if (!options.map.empty()) {
        dir.write("map.txt", options.map);
        command += " --level-map " + dir.file("map.txt");
    }
    if (!options.arguments.empty()) command += " " + options.arguments;
    command += " --keys " + dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" + dir.file("out.txt") +
               " 2>&1";
    const int status = std::system(command.c_str());
    program_run run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (options.expected_status != -1) {
        // EXPECT rather than ASSERT: a wrong status fails the test, but the dump is still read and
        // returned.
        EXPECT_EQ(run.status, options.expected_status) << keys << "\n" << dir.read("out.txt");
    }
    run.dump = dir.read("dump.txt");
    std::istringstream in(run.dump);
    for (std::string line; std::getline(in, line);) run.rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    // Pads a short dump with empty rows, so tests can index any row below options.rows even when
    // the program wrote no dump.
    if (options.rows > 0) run.rows.resize(options.rows);
    return run;
}

std::vector<std::string> program_screen(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                                        const std::string& map, const std::string& keys, int seed) {
    return run_program(lib, home, dir, keys, program_options().on_map(map).seeded(seed)).rows;
}

colour_screen split_colours(const std::vector<std::string>& lines) {
    colour_screen screen;
    for (size_t n = 0; n < lines.size(); n++) (n % 2 ? screen.colours : screen.text).push_back(lines[n]);
    screen.text.resize(24);
    screen.colours.resize(24);
    return screen;
}

bool screen_has_row(const std::vector<std::string>& rows, const std::string& text) {
    return rows_holding(rows, text) > 0;
}

int rows_holding(const std::vector<std::string>& rows, const std::string& text) {
    int n = 0;
    for (const auto& row : rows) n += row.find(text) != std::string::npos;
    return n;
}

int rows_starting(const std::vector<std::string>& rows, const std::string& text) {
    int n = 0;
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test.
    for (const auto& row : rows) n += row.rfind(text, 0) == 0;
    return n;
}

std::string row_starting(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& row : rows)
        if (row.rfind(text, 0) == 0) return row;
    return "";
}

std::vector<std::string> recalled_messages(const std::vector<std::string>& rows, const std::string& after) {
    std::vector<std::string> log;
    // With no marker row, collecting starts at once.
    bool on = after.empty();
    for (const std::string& row : rows) {
        if (row.rfind("[Press 'p'", 0) == 0) break;
        if (on && !row.empty()) log.push_back(row);
        // Tested after the push, so the marker row itself is left out. If it never appears, the
        // result is empty.
        if (!on && row == after) on = true;
    }
    return log;
}

std::string room_with_sleeping_monster() {
    std::string map = "o=1,m8\n\n" + std::string(40, '#') + "\n";
    // Fourteen floor rows between two walls make a map 16 rows high and 40 wide.
    for (int r = 1; r < 15; r++) {
        std::string row = "#" + std::string(38, '.') + "#";
        // Replaces five floor grids with five characters, so the width holds: the player stands in
        // column 5 and the monster in column 9.
        if (r == 7) row.replace(5, 5, "@...o");
        map += row + "\n";
    }
    return map + std::string(40, '#') + "\n";
}
