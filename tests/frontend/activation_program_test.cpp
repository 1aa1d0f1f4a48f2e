// Activating a worn artifact through the real program: a new character on a drawn level with
// the Phial (a light that activates for light) on the floor east of the start, picked up,
// wielded and activated.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/program_screen.h"
#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

constexpr const char* room_with_phial = "A=1,a1\n\n#######\n#.....#\n#.@A..#\n#.....#\n#######\n";

// Taken ('g', pack slot e), wielded in place of the torch, then activated from the light's
// equipment slot f.
constexpr const char* take_and_wield = "-6gwe\\e";
constexpr const char* activate = "Af\\e";

class ActivationProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    // The screen after the keys, with the message recall (^P) last.
    std::vector<std::string> recall(const std::string& keys) {
        return program_screen(lib, home, dir, room_with_phial, std::string(NEW_GAME) + take_and_wield + keys + "^P");
    }
    static int count_rows(const std::vector<std::string>& rows, const std::string& text) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), text));
    }
    // The recalled messages after the row, in order.
    static std::vector<std::string> after(const std::vector<std::string>& rows, const std::string& text) {
        auto at = std::find(rows.begin(), rows.end(), text);
        std::vector<std::string> rest;
        if (at == rows.end()) return rest;
        for (++at; at != rows.end(); ++at)
            if (!at->empty() && at->rfind("[Press", 0) != 0) rest.push_back(*at);
        return rest;
    }
};

TEST_F(ActivationProgram, TheWieldedPhialIsActivatedFromTheEquipment) {
    const std::vector<std::string> rows = recall(activate);
    EXPECT_EQ(count_rows(rows, "Your light source is The Glass Phial of Orlenth (f)."), 1);
    const std::vector<std::string> said = after(rows, "Your light source is The Glass Phial of Orlenth (f).");
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said[0] == "You activate it..." || said[0] == "You failed to activate it properly.") << said[0];
}

TEST_F(ActivationProgram, ThePhialWellsWithLightThenChargesUntilARest) {
    const std::string rest = "R\\b20\\r";
    const std::vector<std::string> rows = recall(std::string(activate) + activate + rest + activate);
    const std::vector<std::string> said = after(rows, "Your light source is The Glass Phial of Orlenth (f).");
    const std::vector<std::string> expected = {
        "You activate it...",
        "The phial wells with clear light...",
        "You are surrounded by a white light.",
        "It whines, glows and fades...",
        "You activate it...",
        "The phial wells with clear light...",
        "You are surrounded by a white light.",
    };
    EXPECT_EQ(said, expected);
}

}  // namespace
