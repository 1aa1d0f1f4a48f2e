// A falling-rock trap shaking the dungeon through the real program: a level map at depth 40
// puts the trap beside the player in a lit room, and one step east springs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A lit room of 38 x 7 floor grids, the player in its middle row with the trap east of him.
std::string trap_room() {
    const std::string wall(40, '#'), floor = "#" + std::string(38, '.') + "#";
    std::string middle = floor;
    middle[18] = '@';
    middle[19] = 'T';
    std::string map = "T=22\n\n" + wall + "\n";
    for (int row = 0; row < 7; row++) map += (row == 3 ? middle : floor) + "\n";
    return map + wall + "\n";
}

class QuakeProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    std::vector<std::string> screen(const std::string& arguments, const std::string& keys) {
        dir.write("map.txt", trap_room());
        const program_run run =
            run_program(lib, home, dir, NEW_GAME + keys, program_options().seeded({}).with(arguments).any_status());
        code = run.status;
        return run.rows;
    }
    std::string map_arguments(int seed) const {
        return "--seed " + std::to_string(seed) + " --level-map " + dir.file("map.txt") + " --depth 40";
    }
};

TEST_F(QuakeProgram, AFallingRockTrapShakesTheRoomDarkButForThePlayersLight) {
    std::vector<std::string> rows = screen(map_arguments(8), "");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows[6], "AU      2550  #.................@^...................");
    EXPECT_NE(rows[23].find("2000 ft"), std::string::npos) << rows[23];

    rows = screen(map_arguments(8), "6");
    EXPECT_EQ(rows[0], "A tremor shakes the dungeon around you");
    // He stands where the trap was; his light shows his neighbours, the rest within the
    // quake's reach is rubble, veins or forgotten floor.
    EXPECT_EQ(rows[6], "AU      2550  #........  %  %   .@.        :.........");
    EXPECT_EQ(rows[5], "NEXT      10  #........ %  :#   ...      %% .........#");
    EXPECT_EQ(rows[7], "              #........    % :  #.. %     %%.........");
    EXPECT_EQ(screen(map_arguments(8), "6"), rows) << "the same seed and keys, the same screen";
}

TEST_F(QuakeProgram, TheDepthIsOneTo127AndOnlyWithALevelMap) {
    for (const char* bad : {"--depth 40", "--seed 1 --depth 0 --level-map MAP", "--depth 128 --level-map MAP",
                            "--depth 4x --level-map MAP", "--depth -3 --level-map MAP"}) {
        std::string arguments = bad;
        if (const size_t at = arguments.find("MAP"); at != std::string::npos)
            arguments.replace(at, 3, dir.file("map.txt"));
        screen(arguments, "");
        EXPECT_EQ(code, 2) << bad;
        EXPECT_NE(dir.read("out.txt").find("Try 'cryptward --help'."), std::string::npos) << bad;
    }
}

}  // namespace
