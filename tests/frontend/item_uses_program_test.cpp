// Reading, quaffing and eating through the real program: a lit hall with a pile of two
// scrolls, two potions and a biscuit east of the player, each stepped onto without picking it
// up and used from the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

// A lit hall of 150 x 40 grids; the two scrolls, two potions and the biscuit in a row east of
// the player.
std::string hall_with_piles() {
    std::string map = "S=1,70:9:0:2\nP=1,75:26:0:2\nF=1,80:32:0:1\n\n" + std::string(150, '#') + "\n";
    for (int r = 1; r < 39; r++) {
        std::string row = "#" + std::string(148, '.') + "#";
        if (r == 10) row.replace(5, 4, "@SPF");
        map += row + "\n";
    }
    return map + std::string(150, '#') + "\n";
}

class ItemUseProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        return program_screen(lib, home, dir, hall_with_piles(), NEW_GAME + keys);
    }
    // The '@' on the map (right of the side panel): row and column, -1 when not shown.
    static std::pair<int, int> player_cell(const std::vector<std::string>& rows) {
        for (int r = 1; r < 23; r++) {
            size_t c = rows[r].find('@', 13);
            if (c != std::string::npos) return {r, static_cast<int>(c)};
        }
        return {-1, -1};
    }
    static bool has_row(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row == text) return true;
        return false;
    }
};

TEST_F(ItemUseProgram, TheFarPassageScrollFromTheFloorCarriesThePlayerOffAndIsKnownAfter) {
    // '-' steps without picking up; at the prompt '-' offers the floor.
    const auto before = player_cell(screen("-6"));
    const std::vector<std::string> after = screen("-6r-a");
    const auto now = player_cell(after);
    ASSERT_NE(before.first, -1);
    ASSERT_NE(now.first, -1);
    EXPECT_GT(std::abs(now.first - before.first) + std::abs(now.second - before.second), 20) << "far off";

    const std::vector<std::string> recall = screen("-6r-a\\e\\e^P");
    bool named = false;
    for (const std::string& row : recall)
        named = named || (row.rfind("You see a Scroll", 0) == 0 && row.find("of Far Passage.") != std::string::npos);
    EXPECT_TRUE(named) << "the scroll left is named by its kind";
}

TEST_F(ItemUseProgram, AnUnnoticedPotionKeepsItsFlavourAndABiscuitTastesGood) {
    std::vector<std::string> recall = screen("-6-6q-a\\e\\e^P");
    EXPECT_TRUE(has_row(recall, "You see 2 Translucent Potions."));
    EXPECT_TRUE(has_row(recall, "You see a Translucent Potion {tried}.")) << "still by its flavour";

    recall = screen("-6-6-6E-a\\e\\e^P");
    EXPECT_TRUE(has_row(recall, "That tastes good."));
    EXPECT_TRUE(has_row(recall, "You see no more Hard Biscuits."));
}

}  // namespace
