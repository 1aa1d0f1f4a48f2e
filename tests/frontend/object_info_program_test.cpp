// What the information screen says of an object, through the real program: a new character
// examines its kit and a ring taken from a level map, then retires and examines them again on
// the death screens, where every object is fully known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// The birth keys: the first row of each menu (a letter away from the highlight moves it, the
// same letter again takes it), the stats as bought, no name; a Sellsword or a Lightfinger.
const std::string sellsword = "\\<new>aaaaa\\r\\rq\\e\\e";
const std::string lightfinger = "\\<new>aaddaa\\r\\rq\\e\\e";
// Retiring, past the death screens to their menu, then its examine.
constexpr char retire_and_examine[] = "Qy@n\\e\\e x";

class ObjectInfoProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // Text rows and colour rows of the screen after the keys (trailing blanks cut).
    colour_screen screen(const std::string& keys) {
        const program_run run = run_program(lib, home, dir, keys,
                                            program_options()
                                                .on_map("R=1,45:31:4:1\n\n#####\n#@R.#\n#####\n")
                                                .seeded(3)
                                                .with("--colours")
                                                .any_status()
                                                .lines(48));
        code = run.status;
        return split_colours(run.rows);
    }
};

TEST_F(ObjectInfoProgram, TheKitWeaponTellsItsDescriptionAndDamagePerBlow) {
    colour_screen rows = screen(sellsword + "I/a");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(rows.text[0], "a Falchion (2d4) (+0,+0)");
    EXPECT_EQ(rows.text[1], "A heavy single-edged blade that widens toward its point.");
    EXPECT_EQ(rows.colours[1], std::string(rows.text[1].size(), 'B'));
    EXPECT_EQ(rows.text[3], "Wielding it you would have 2 blows and do an average damage per blow of 8");
    EXPECT_EQ(rows.colours[3].substr(27, 2), "GG") << "the blows in light green";
    EXPECT_EQ(rows.colours[3].back(), 'G');
    EXPECT_EQ(rows.text[4], "against all monsters.  Your + to Skill would be 0.");
    // The death screens examine it the same way.
    colour_screen at_death = screen(sellsword + retire_and_examine + "/a");
    EXPECT_EQ(at_death.text[3], rows.text[3]);
}

TEST_F(ObjectInfoProgram, AKitPotionTellsItsFlavourUnlessExaminedAsInAStore) {
    colour_screen rows = screen(sellsword + "Ib");
    EXPECT_EQ(rows.text[0], "2 Starry Potions of Minor Mending");
    EXPECT_EQ(rows.text[1], "A starry potion that closes light wounds.");
    // The death screens examine as a store does: without the flavour.
    rows = screen(sellsword + retire_and_examine + "b");
    EXPECT_EQ(rows.text[1], "A potion that closes light wounds.");
}

TEST_F(ObjectInfoProgram, SlingStonesTellTheirDamagePerShotWithTheKitSling) {
    colour_screen rows = screen(lightfinger + "I/0");
    EXPECT_EQ(rows.text[0], "24 Sling Stones (1d3) (+0,+0)");
    EXPECT_EQ(rows.text[3], "Using it with your current launcher you would do an average damage per shot of");
    EXPECT_EQ(rows.text[4], "4 against all monsters.");
}

TEST_F(ObjectInfoProgram, ARingOfSpeedTellsItsSpeedOnlyOnceFullyKnown) {
    // Taken from the floor and examined unknown: the class text, no abilities.
    colour_screen rows = screen(sellsword + "6gId");
    EXPECT_EQ(rows.text[0], "a Tigereye Ring");
    EXPECT_EQ(rows.text[1], "");
    EXPECT_EQ(rows.text[4], "A ring, worn on a finger; two may be worn at once.");
    for (const std::string& row : rows.text) EXPECT_EQ(row.find("speed"), std::string::npos) << row;

    // After retiring, the death screens' examine knows it fully.
    rows = screen(sellsword + "6g" + retire_and_examine + "d");
    EXPECT_EQ(rows.text[0], "a Ring of Swiftness (+4)");
    EXPECT_EQ(rows.text[1], "A ring that makes you move faster.");
    EXPECT_EQ(rows.text[2], "It increases your speed by 4.");
    EXPECT_EQ(rows.colours[2], "wwwwwwwwwwwwwwwwwGGGGGGwwwGGw");
    // The same keys give the same screen.
    colour_screen again = screen(sellsword + "6g" + retire_and_examine + "d");
    EXPECT_EQ(again.text, rows.text);
    EXPECT_EQ(again.colours, rows.colours);
}

}  // namespace
