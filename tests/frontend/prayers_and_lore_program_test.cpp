// Prayers and druidic lore through the real program: a new Wildspeaker senses a sleeping
// monster behind a wall, a new Votary heals after a blow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_VOTARY "\\<new>aac\\raa\\r\\rq\\e"
#define NEW_WILDSPEAKER "\\<new>aag\\raa\\r\\rq\\e"

// A lit room split by a short wall; a monster sleeps behind it, out of the player's view.
std::string room_behind_wall() {
    std::string map = "o=1,m8\n\n" + std::string(40, '#') + "\n";
    for (int r = 1; r < 15; r++) {
        std::string row = "#" + std::string(38, '.') + "#";
        if (r >= 6 && r <= 8) row[20] = '#';
        if (r == 7) {
            row[5] = '@';
            row[24] = 'o';
        }
        map += row + "\n";
    }
    return map + std::string(40, '#') + "\n";
}

// A small room with an awake lamplighter next to the player.
std::string room_with_neighbour() {
    return "o=1,m1:awake\n\n"
           "############\n"
           "#..........#\n"
           "#..........#\n"
           "#....@o....#\n"
           "#..........#\n"
           "#..........#\n"
           "############\n";
}

class PrayersAndLoreProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& map, const std::string& keys) {
        return program_screen(lib, home, dir, map, keys);
    }
};

TEST_F(PrayersAndLoreProgram, AWildspeakerDetectsLifeBehindAWall) {
    const std::string map = room_behind_wall();
    // The map's row 7 is screen row 9; its column 24 is screen column 14 + 24.
    constexpr int map_row = 9, monster_column = 14 + 24;
    std::vector<std::string> rows = screen(map, NEW_WILDSPEAKER);
    ASSERT_GT(rows[map_row].size(), 14u + 20);
    EXPECT_LE(rows[map_row].size(), static_cast<size_t>(monster_column)) << "the monster is out of view";

    rows = screen(map, NEW_WILDSPEAKER "p");
    EXPECT_EQ(rows[0], "(Inven: a-a, * to see, ESC) Use which stone of lore?");
    rows = screen(map, NEW_WILDSPEAKER "pa");
    EXPECT_EQ(rows[0], "(Druidic lores a-h, *=List, ESC=exit) Use which druidic lore?");

    rows = screen(map, NEW_WILDSPEAKER "paa");
    EXPECT_EQ(rows[0], "You detect living creatures.");
    ASSERT_GT(rows[map_row].size(), static_cast<size_t>(monster_column));
    EXPECT_EQ(rows[map_row][monster_column], 'C');
    // The grids around it are still unseen: only the monster is shown.
    EXPECT_EQ(rows[map_row].substr(14 + 21, 3), "   ");
    EXPECT_EQ(rows[map_row - 1].size(), 14u + 21) << "nothing new beyond the wall";
    EXPECT_TRUE(screen_has_row(rows, "SP       1:2"));
    EXPECT_EQ(rows, screen(map, NEW_WILDSPEAKER "paa")) << "the same keys give the same screen";
}

TEST_F(PrayersAndLoreProgram, AVotaryHealsAfterABlow) {
    const std::string map = room_with_neighbour();
    std::vector<std::string> rows = screen(map, NEW_VOTARY "sss");
    EXPECT_TRUE(screen_has_row(rows, "HP     10:12"));
    rows = screen(map, NEW_VOTARY "pa");
    EXPECT_EQ(rows[0], "(Prayers a-h, *=List, ESC=exit) Pray which prayer?");
    rows = screen(map, NEW_VOTARY "ssspaa");
    EXPECT_TRUE(screen_has_row(rows, "SP       1:2"));
    EXPECT_EQ(rows[0].rfind("You feel better.", 0), 0u) << rows[0];
    rows = screen(map, NEW_VOTARY "ssspaa^p");
    EXPECT_TRUE(screen_has_row(rows, "You feel better."));
}

}  // namespace
