// Learning a specialty and changing shape through the real program: a new character in the
// town, 'O' and ']' with their answers, the screen and ^P read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

// New, the first row of each menu (or the race twelve rows down), the stats as bought, no
// name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"
#define NEW_BRUINKIN "\\<new>a222222222222\\raaa\\r\\rq\\e"

class SpecialtiesProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // The screen's rows (trailing blanks cut) after the keys.
    std::vector<std::string> screen(const std::string& keys, int seed = 3) {
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << keys;
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed " + std::to_string(seed) + " --keys " + dir.file("keys.txt") +
                              " --dump " + dir.file("dump.txt") + " >" + dir.file("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(dir.read("dump.txt"));
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line.erase(line.find_last_not_of(' ') + 1));
        rows.resize(24);
        return rows;
    }
    static int count_rows(const std::vector<std::string>& rows, const std::string& text) {
        int n = 0;
        for (const std::string& row : rows) n += row.rfind(text, 0) == 0;
        return n;
    }
};

TEST_F(SpecialtiesProgram, ANewCharacterLearnsTheSpecialtyItsFreeSlotOffers) {
    std::vector<std::string> rows = screen(NEW_GAME);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows[23].rfind("Spec. (1)", 0), 0u) << rows[23];
    EXPECT_EQ(rows, screen(NEW_GAME)) << "the same keys give the same screen";

    rows = screen(NEW_GAME "Ov");
    const std::vector<std::string> abilities = {"Class: Crowd Combat [40]", "Class: Relentless [30, 40]",
                                                "Class: Monster Probing [35]", "Class: Detailed Object Sensing"};
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
              (std::vector<std::string>{"Race, class, and specialties abilities (a-d, ESC=exit):", "",
                                        "    a) " + abilities[0], "    b) " + abilities[1], "    c) " + abilities[2],
                                        "    d) " + abilities[3]}));

    rows = screen(NEW_GAME "Ol");
    EXPECT_EQ(rows[0], "(Specialties: a-m, ESC=exit) Gain which specialty (1 available)?");
    EXPECT_EQ(rows[4], "    c) Evasion");

    rows = screen(NEW_GAME "Olcy");
    EXPECT_EQ(rows[1].rfind("Lowlander", 0), 0u) << "back on the map";
    EXPECT_EQ(rows[23].find("Spec."), std::string::npos) << rows[23];
    EXPECT_NE(rows[23].find("Town"), std::string::npos);

    // With the slot used 'O' opens the list at once, the new specialty first.
    rows = screen(NEW_GAME "OlcyO");
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 2, rows.begin() + 7),
              (std::vector<std::string>{"    a) Specialty Ability: Evasion", "    b) " + abilities[0],
                                        "    c) " + abilities[1], "    d) " + abilities[2], "    e) " + abilities[3]}));
    rows = screen(NEW_GAME "OlcyO\\e^P");
    EXPECT_EQ(count_rows(rows, "You may learn a specialist ability using the 'O' key."), 1);
    EXPECT_EQ(count_rows(rows, "You have"), 0) << "no gain or loss of slots announced";
}

TEST_F(SpecialtiesProgram, ABruinkinTakesTheBearsFormAndReturns) {
    std::vector<std::string> rows = screen(NEW_BRUINKIN "]y");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows[0], "You assume the form of a bear. Your equipment merges into your body.");
    EXPECT_EQ(rows[1].rfind("Bruinkin", 0), 0u);
    EXPECT_EQ(count_rows(rows, "Bear "), 1) << "the sidebar shows the shape";

    // In the bear's form 'w' is refused, with the way back.
    rows = screen(NEW_BRUINKIN "]yw \\e^P");
    EXPECT_EQ(count_rows(rows, "You cannot wield equipment while shapechanged."), 1);
    EXPECT_EQ(count_rows(rows, "Use the ']' command to return to your normal form."), 1);

    rows = screen(NEW_BRUINKIN "]y]y");
    EXPECT_EQ(rows[0], "You return to your normal form.");
    EXPECT_EQ(count_rows(rows, "Bear "), 0);
    rows = screen(NEW_BRUINKIN "]y]y^P");
    EXPECT_EQ(count_rows(rows, "You assume the form of a bear."), 1);
    EXPECT_EQ(count_rows(rows, "Your equipment merges into your body."), 1);
    EXPECT_EQ(count_rows(rows, "You return to your normal form."), 1);
}

}  // namespace
