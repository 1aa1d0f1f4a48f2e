#include "support/program_screen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

std::vector<std::string> program_screen(const test_library& lib, const temp_folder& home, const temp_folder& dir,
                                        const std::string& map, const std::string& keys, int seed) {
    dir.write("map.txt", map);
    dir.write("keys.txt", keys);
    const std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                                " --headless --seed " + std::to_string(seed) + " --level-map " + dir.file("map.txt") +
                                " --keys " + dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" +
                                dir.file("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 5) << dir.read("out.txt");
    std::istringstream in(dir.read("dump.txt"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
    rows.resize(24);
    return rows;
}

bool screen_has_row(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& row : rows)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

std::string room_with_sleeping_monster() {
    std::string map = "o=1,m8\n\n" + std::string(40, '#') + "\n";
    for (int r = 1; r < 15; r++) {
        std::string row = "#" + std::string(38, '.') + "#";
        if (r == 7) row.replace(5, 5, "@...o");
        map += row + "\n";
    }
    return map + std::string(40, '#') + "\n";
}
