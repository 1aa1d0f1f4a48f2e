// Aiming a wand and zapping a rod through the real program: a wand and a rod on the floor east
// of the player, picked up, then used on a sleeping dog further east.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A lit room; a wand of magic missiles with 8 charges, a rod of light and, four grids east of
// the rod, a sleeping dog.
std::string room_with_devices() {
    std::string map = "W=1,65:15:8:1\nD=1,66:4:0:1\no=1,m8\n\n" + std::string(40, '#') + "\n";
    for (int r = 1; r < 15; r++) {
        std::string row = "#" + std::string(38, '.') + "#";
        if (r == 7) row.replace(5, 7, "@WD...o");
        map += row + "\n";
    }
    return map + std::string(40, '#') + "\n";
}

class DeviceProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        return program_screen(lib, home, dir, room_with_devices(), NEW_GAME + keys);
    }
    static int count_rows(const std::vector<std::string>& rows, const std::string& text) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), text));
    }
    static bool has_row_ending(const std::vector<std::string>& rows, const std::string& end) {
        for (const std::string& row : rows)
            if (row.size() >= end.size() && row.compare(row.size() - end.size(), end.size(), end) == 0) return true;
        return false;
    }
};

// 'g' twice takes the wand (slot e) and the rod (slot d); the wand is aimed east, the rod is
// unaware so it asks a direction too.
constexpr const char* take_and_use = "-6g-6gae6zd6";

TEST_F(DeviceProgram, TheWandBoltsTheDogAndTheRodLightsThenCharges) {
    const std::vector<std::string> recall = screen(std::string(take_and_use) + "zd\\e\\e^P");
    EXPECT_TRUE(has_row_ending(recall, " dies.") || count_rows(recall, "You failed to use the wand properly.") == 1);
    EXPECT_EQ(count_rows(recall, "You are surrounded by a white light."), 1);
    EXPECT_EQ(count_rows(recall, "The rod is still charging."), 1) << "known now: no direction asked";
}

TEST_F(DeviceProgram, AfterARestTheRodWorksAgain) {
    const std::vector<std::string> recall = screen(std::string(take_and_use) + "R\\b50\\rzd\\e\\e^P");
    EXPECT_EQ(count_rows(recall, "You are surrounded by a white light."), 2);
    EXPECT_EQ(count_rows(recall, "The rod is still charging."), 0);
}

}  // namespace
