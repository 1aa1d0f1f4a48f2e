// The abilities menu: its rows by group and colour, the description under the cursor, and
// the race's powers in sentences.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "game/specialty_names.h"
#include "interface/player_record.h"
#include "objects/object_flags.h"
#include "screen_fixture.h"
#include "screens/abilities_menu.h"

namespace {

// The fixture swaps empty race and class records of its own in for the chosen ones and clears the
// player, so each test decides exactly which flags and specialties the menu or the sentence
// builder sees. Tests call racial() for the sentences alone, or show() to run the whole menu and
// read rows from the resulting screen dump.
class AbilitiesMenu : public ScreenTest {
protected:
    p_race race{};
    p_class cls{};
    const p_race* saved_race = nullptr;
    const p_class* saved_class = nullptr;
    player_record saved_player{};

    void SetUp() override {
        ScreenTest::SetUp();
        saved_player = *player;
        *player = {};
        // Zero is a real specialty number, so the cleared record would claim to know specialty 0
        // in each slot; 255 marks a slot as empty.
        std::memset(player->learned_specialties, 255, sizeof player->learned_specialties);
        saved_race = player_race_record;
        saved_class = player_class_record;
        player_race_record = &race;
        player_class_record = &cls;
    }
    void TearDown() override {
        // The chosen records point at members of this fixture, which die with the test, so the old
        // pointers must go back before it ends.
        player_race_record = saved_race;
        player_class_record = saved_class;
        *player = saved_player;
        ScreenTest::TearDown();
    }
    // The conversion to std::string copies the text before the local buffer goes out of scope.
    static std::string racial(unsigned flags2, unsigned flags3) {
        char buffer[1024];
        return describe_racial_intrinsics(buffer, sizeof buffer, flags2, flags3);
    }
    // Colours must be asked for here if the dump is to be read with dump_row_colours(); such dumps
    // are read by dump_row() with true as its last argument.
    static std::string show(const char* keys, bool colours = false) {
        headless_run_options options;
        options.with_colours = colours;
        return run_keys_through_term(keys, [] { list_player_abilities(); }, options);
    }
};

TEST_F(AbilitiesMenu, RacialSentencesJoinTheirListsByCount) {
    const unsigned all_sustains =
        obj2_SUST_STR | obj2_SUST_INT | obj2_SUST_WIS | obj2_SUST_DEX | obj2_SUST_CON | obj2_SUST_CHR;
    // One name stands alone, two are joined by "and", three or more take commas with one before
    // the "and" too, and all six sustains collapse into "all".
    const struct {
        unsigned flags2, flags3;
        const char* text;
    } cases[] = {
        {0, 0, ""},
        {all_sustains, 0, "Your stats are all sustained.  "},
        {obj2_SUST_STR, 0, "Your strength is sustained.  "},
        {obj2_SUST_STR | obj2_SUST_CHR, 0, "Your strength and charisma are sustained.  "},
        {obj2_SUST_STR | obj2_SUST_WIS | obj2_SUST_CHR, 0, "Your strength, wisdom, and charisma are sustained.  "},
        {obj2_RES_CONFU, 0, "You are resistant to confusion.  "},
        {obj2_RES_DISEN, 0, "You are resistant to disenchantment.  "},
        {obj2_IM_FIRE | obj2_IM_COLD, 0, "You are immune to fire and frost.  "},
        {obj2_RES_FEAR | obj2_RES_BLIND, 0, "You are fearless, and can not be blinded.  "},
        {obj2_RES_FEAR, 0, "You are fearless.  "},
        {obj2_RES_BLIND, 0, "You can not be blinded.  "},
        {0, obj3_REGEN, "You regenerative quickly."},
        {0, obj3_SLOW_DIGEST | obj3_FEATHER | obj3_HOLD_LIFE,
         "You digest slowly, falling gently, and are resistant to life draining."},
    };
    for (const auto& c : cases) EXPECT_EQ(racial(c.flags2, c.flags3), c.text) << c.flags2 << " " << c.flags3;

    // Every flag at once fits, in order.
    const std::string every = racial(0xFFFFFFFFu, 0xFFFFFFFFu);
    // Searching backwards from position 0 can only match at the very start, so this checks a
    // prefix.
    EXPECT_EQ(every.rfind("Your stats are all sustained.  You are immune to acid, electricity, fire, and frost.  ", 0),
              0u);
    EXPECT_NE(every.find("nether, chaos, disenchantment, and confusion.  You are fearless, and can not be blinded."),
              std::string::npos);
    // The flags3 sentence closes the text without the two spaces that follow each flags2 sentence.
    const std::string ending = "immune to paralysis, and are resistant to life draining.";
    EXPECT_EQ(every.substr(every.size() - ending.size()), ending);
    // A short buffer is cut, never overrun.
    char small[12];
    // Twelve bytes leave room for eleven characters and the terminator, and "Your stats " with its
    // space is exactly eleven.
    EXPECT_STREQ(describe_racial_intrinsics(small, sizeof small, all_sustains, 0), "Your stats ");
}

TEST_F(AbilitiesMenu, RowsComeByGroupWithTheirColoursAndTheDescriptionBelow) {
    // One source for each kind of row: a learned specialty, bit 0 of the class, bit 0 of the race,
    // and a race flag that brings up the "Other" row.
    player->learned_specialties[0] = 0;
    cls.specials = 1u << 0;
    race.specials = 1u << 0;
    race.flags2 = obj2_RES_DISEN;
    const std::string dump = show("", true);
    EXPECT_EQ(dump_row(dump, 0, true), "Race, class, and specialties abilities (a-d, ESC=exit):");
    // Bit 0 of the class specials maps to name 192 and bit 0 of the race specials to name 128. The
    // prefix "    a) " is seven characters long, so column 7 holds the first letter whose colour
    // is checked.
    const struct {
        int row;
        std::string text;
        char colour;  // of the text's first letter
    } rows[] = {
        {2, std::string("    a) Specialty Ability: ") + specialty_display_names[0], 'G'},  // under the cursor
        {3, std::string("    b) Class: ") + specialty_display_names[192], 'u'},
        {4, std::string("    c) Racial: ") + specialty_display_names[128], 'o'},
        {5, "    d) Racial: Other", 'o'},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(dump_row(dump, r.row, true), r.text);
        EXPECT_EQ(dump_row_colours(dump, r.row)[7], r.colour) << r.row;
    }
    const std::string described = dump_row(dump, 7, true);
    EXPECT_EQ(described.substr(0, 3), "   ");
    // Twenty characters are enough to recognise the description without depending on where it
    // wraps.
    EXPECT_EQ(described.substr(3, 20), std::string(specialty_descriptions[0]).substr(0, 20));
    EXPECT_EQ(dump_row_colours(dump, 7)[3], 'B');

    // Down to the last row: the race's sentences, and the row in yellow.
    const std::string last = show("\\d\\d\\d", true);
    // Three steps down from row a reach row d, whose description is built from the race's flags.
    EXPECT_EQ(dump_row(last, 7, true), "   You are resistant to disenchantment.");
    EXPECT_EQ(dump_row_colours(last, 5)[7], 'y');
    EXPECT_EQ(dump_row(show("\\d\\d\\d", false), 7), dump_row(show("\\d\\d\\d", false), 7)) << "the same twice";
}

TEST_F(AbilitiesMenu, AnEmptyMenuTitlesTheLetterBeforeA) {
    // With no entries the last letter is 'a' + 0 - 1, which is the backquote in ASCII.
    EXPECT_EQ(dump_row(show(""), 0), "Race, class, and specialties abilities (a-`, ESC=exit):");
}

}  // namespace
