// Learning a specialty and changing shape through the real program: a new character in the
// town, 'O' and ']' with their answers, the screen and ^P read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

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
        const program_run run = run_program(lib, home, dir, keys, program_options().seeded(seed).any_status());
        code = run.status;
        return run.rows;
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
    EXPECT_EQ(rows_starting(rows, "You may learn a specialist ability using the 'O' key."), 1);
    EXPECT_EQ(rows_starting(rows, "You have"), 0) << "no gain or loss of slots announced";
}

TEST_F(SpecialtiesProgram, ABruinkinTakesTheBearsFormAndReturns) {
    std::vector<std::string> rows = screen(NEW_BRUINKIN "]y");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows[0], "You assume the form of a bear. Your equipment merges into your body.");
    EXPECT_EQ(rows[1].rfind("Bruinkin", 0), 0u);
    EXPECT_EQ(rows_starting(rows, "Bear "), 1) << "the sidebar shows the shape";

    // In the bear's form 'w' is refused, with the way back.
    rows = screen(NEW_BRUINKIN "]yw \\e^P");
    EXPECT_EQ(rows_starting(rows, "You cannot wield equipment while shapechanged."), 1);
    EXPECT_EQ(rows_starting(rows, "Use the ']' command to return to your normal form."), 1);

    rows = screen(NEW_BRUINKIN "]y]y");
    EXPECT_EQ(rows[0], "You return to your normal form.");
    EXPECT_EQ(rows_starting(rows, "Bear "), 0);
    rows = screen(NEW_BRUINKIN "]y]y^P");
    EXPECT_EQ(rows_starting(rows, "You assume the form of a bear."), 1);
    EXPECT_EQ(rows_starting(rows, "Your equipment merges into your body."), 1);
    EXPECT_EQ(rows_starting(rows, "You return to your normal form."), 1);
}

}  // namespace
