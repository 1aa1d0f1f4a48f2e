// The options screen through the real program: an option changed on its page, a dump that
// the next character of that name starts with, a keymap made in the editor, and the birth
// options reached from the birth screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq"

class OptionsProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    // The screen's rows (trailing blanks cut) after the script.
    std::vector<std::string> screen_after(const std::string& script) {
        return run_program(lib, home, dir, script, program_options().seeded({})).rows;
    }
    // The height on the character sheet.
    std::string height_after(const std::string& script) {
        for (const std::string& row : screen_after(script)) {
            size_t at = row.find("Height");
            if (at != std::string::npos) return row.substr(at, 25);
        }
        return "no height on the screen";
    }
};

TEST_F(OptionsProgram, MetricOnItsPageShowsCentimetresAndADumpCarriesItToTheNextCharacter) {
    const std::string inches = height_after(NEW_GAME "C");
    EXPECT_EQ(inches, "Height                 55");
    // Interface page, row k: "Use metric (SI) measurements".
    EXPECT_EQ(height_after(NEW_GAME "=1ky\\e\\eC"), "Height                139");

    std::vector<std::string> rows = screen_after(NEW_GAME "=1ky\\eU\\r");
    EXPECT_EQ(rows[0], "Dumped options -more-");
    std::string text = home.read("PLAYER.prf");
    EXPECT_NE(text.find("\nY:use_metric\n"), std::string::npos);
    EXPECT_EQ(lib.read("user/PLAYER.prf"), "") << "the library is never written";
    // A second new game of that name reads its file at the start.
    EXPECT_EQ(height_after(NEW_GAME "C"), "Height                139");
}

TEST_F(OptionsProgram, AKeymapMadeInTheEditorGivesItsCommand) {
    // Create a keymap (row 8) on K with the action "V"; the -more- of "Added a keymap.", the
    // editor and the menu each take an Escape.
    std::vector<std::string> rows = screen_after(NEW_GAME "=M8KV\\r\\e\\e\\eK");
    EXPECT_EQ(rows[0].rfind("You are playing CryptWard", 0), 0u) << rows[0];
}

TEST_F(OptionsProgram, TheBirthOptionsPageOpensFromTheBirthMenus) {
    // '=' at the first birth menu, Birth page, small device on; the last menu then offers the
    // matching row, which Return takes.
    std::vector<std::string> rows = screen_after("\\<new>=5by\\e\\e" "aaaa\\r\\r\\rq" "=5");
    EXPECT_EQ(rows[0], "Birth options");
    EXPECT_EQ(rows[3], "    b) Birth: View and spell distances halved       : yes  (birth_small_device)");
}

}  // namespace
