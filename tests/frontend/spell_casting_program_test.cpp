// Casting through the real program: a new Arcanist's Magic Missile at a sleeping monster, the
// over-cost question declined and accepted, and a new Sellsword's 'm'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_SELLSWORD "\\<new>aaaaa\\r\\rq\\e"
#define NEW_ARCANIST "\\<new>aa2\\raa\\r\\rq\\e"

class SpellCastingProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        return program_screen(lib, home, dir, room_with_sleeping_monster(), keys);
    }
    static bool has_row(const std::vector<std::string>& rows, const std::string& text) {
        return screen_has_row(rows, text);
    }
};

TEST_F(SpellCastingProgram, AnArcanistCastsThenOverExerts) {
    std::vector<std::string> rows = screen(NEW_ARCANIST);
    EXPECT_TRUE(has_row(rows, "SP       2:2"));
    rows = screen(NEW_ARCANIST "maa6");
    EXPECT_TRUE(has_row(rows, "SP       1:2"));
    rows = screen(NEW_ARCANIST "maa6^p");
    EXPECT_TRUE(has_row(rows, "The Stray mongrel dies.") || has_row(rows, "You failed to get the spell off!"));
    EXPECT_EQ(rows, screen(NEW_ARCANIST "maa6^p")) << "the same keys give the same screen";

    // The mana spent: the question, declined (nothing changes) and accepted.
    rows = screen(NEW_ARCANIST "maa6maa6maa ");
    EXPECT_EQ(rows[0], "Attempt it anyway?  [y/n]");
    EXPECT_TRUE(has_row(rows, "SP       0:2"));
    const std::vector<std::string> before = screen(NEW_ARCANIST "maa6maa6");
    rows = screen(NEW_ARCANIST "maa6maa6maa n");
    // The map and the sidebar as they were (the button bar orders its buttons by use).
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end() - 1),
              std::vector<std::string>(before.begin() + 1, before.end() - 1));
    rows = screen(NEW_ARCANIST "maa6maa6maa n^p");
    EXPECT_TRUE(has_row(rows, "You do not have enough mana to cast this spell."));
    EXPECT_FALSE(has_row(rows, "faint"));
    rows = screen(NEW_ARCANIST "maa6maa6maa y6 ^p");
    EXPECT_TRUE(has_row(rows, "You faint from the effort!"));
    EXPECT_TRUE(has_row(rows, "You are paralyzed!"));
    EXPECT_TRUE(has_row(rows, "You can move again."));
}

TEST_F(SpellCastingProgram, ASellswordCannotProbeYet) {
    std::vector<std::string> rows = screen(NEW_SELLSWORD "m");
    EXPECT_EQ(rows[0], "You do not know how to probe monsters yet.");
}

}  // namespace
