// Rituals through the real program: a new Gravecaller performs Magic Bolt at a sleeping monster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// A macro rather than a constant, so that the compiler joins it with the key literals written
// after it.
#define NEW_GRAVECALLER "\\<new>aah\\raa\\r\\rq\\e"

class RitualsProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    // Every script below begins with the birth keys, so each longer one replays the shorter one
    // before going further.
    std::vector<std::string> screen(const std::string& keys) {
        return program_screen(lib, home, dir, room_with_sleeping_monster(), keys);
    }
};

TEST_F(RitualsProgram, AGravecallerPerformsMagicBolt) {
    std::vector<std::string> rows = screen(NEW_GRAVECALLER "m");
    EXPECT_NE(rows[0].find("Use which tome?"), std::string::npos) << rows[0];
    // The baseline for the later checks: still 2:2 after an escape, 1:2 once a direction is given,
    // so the ritual costs one point.
    EXPECT_TRUE(screen_has_row(rows, "SP       2:2"));
    rows = screen(NEW_GRAVECALLER "ma");
    EXPECT_NE(rows[0].find("Perform which ritual?"), std::string::npos) << rows[0];
    // Escaping the direction spends nothing.
    rows = screen(NEW_GRAVECALLER "maa\\e");
    EXPECT_TRUE(screen_has_row(rows, "SP       2:2"));
    rows = screen(NEW_GRAVECALLER "maa6");
    EXPECT_TRUE(screen_has_row(rows, "SP       1:2"));
    rows = screen(NEW_GRAVECALLER "maa6^p");
    // The performance can fail, and either outcome passes here.
    EXPECT_TRUE(screen_has_row(rows, "The Stray mongrel dies.") ||
                screen_has_row(rows, "You perform the ritual incorrectly!"));
    EXPECT_EQ(rows, screen(NEW_GRAVECALLER "maa6^p")) << "the same keys give the same screen";
}

}  // namespace
