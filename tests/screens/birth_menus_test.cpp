// The birth menus' keys: selection letters, Enter, the movement keys, ESC, '*', '?' and
// Ctrl-X, the row each menu opens on and the choices they leave.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "birth_fixture.h"
#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/player_record.h"
#include "screens/birth_menus.h"
#include "interface/options.h"

namespace {

class BirthMenus : public BirthTest {
protected:
    // Runs only the menus (the instructions first); the screen where they stopped.
    std::string menus(const char* keys, bool with_colours = false) {
        return run(keys, [] { show_birth_instructions(); }, with_colours);
    }
};

// The menu a dump waits in, by its help line.
std::string open_menu(const std::string& dump, bool with_colours = false) {
    const std::string help = dump_row(dump, 7, with_colours);
    if (help.find("Males are heavier") != std::string::npos) return "sex";
    if (help.find("'race'") != std::string::npos) return "race";
    if (help.find("Your class") != std::string::npos) return "class";
    if (help.find("generation") != std::string::npos) return "roller";
    if (help.find("Preserve") != std::string::npos) return "preservation";
    return "none";
}

TEST_F(BirthMenus, KeysTable) {
    const struct {
        const char* keys;
        const char* menu;  // where the menus wait afterwards; "done" when they returned
        int sex, race, cls, roller, preservation;
    } cases[] = {
        {"", "sex", 0, 0, 0, 0, 0},
        {"b", "sex", 0, 0, 0, 0, 0},              // a letter moves the cursor only
        {"bb", "race", 1, 0, 0, 0, 0},            // the letter under the cursor selects
        {"z", "sex", 0, 0, 0, 0, 0},              // a letter past the rows does nothing
        {"\\r", "race", 0, 0, 0, 0, 0},           // Enter
        {"\\n", "race", 0, 0, 0, 0, 0},           // newline
        {"26", "race", 1, 0, 0, 0, 0},            // down, then a step right selects
        {"228", "sex", 0, 0, 0, 0, 0},            // the cursor stays at the last row, then up
        {"\\e", "sex", 0, 0, 0, 0, 0},            // ESC in the first menu does nothing
        {"4", "sex", 0, 0, 0, 0, 0},              // nor does a step left
        {"a\\e", "sex", 0, 0, 0, 0, 0},           // later ESC goes one menu back
        {"add4", "race", 0, 3, 0, 0, 0},          // a step left too; the race menu opens again
        {"addb\\e\\e", "sex", 0, 3, 1, 0, 0},     // ESC keeps each cursor row as the choice
        {"a\\r\\r\\r\\r", "done", 0, 0, 0, 0, 0},  // Enter through all five
        {"aaac", "roller", 0, 0, 0, 0, 0},
        {"aaacc", "preservation", 0, 0, 0, 2, 0},
        {"aaa*", "preservation", 0, 0, 0, 2, 0},  // '*' takes the standard roller
        {"aaaab", "preservation", 0, 0, 0, 0, 0},
        {"aaaabb", "done", 0, 0, 0, 0, 1},
        {"aaaab*", "preservation", 0, 0, 0, 0, 0},  // '*' does nothing here
        {"aaaa?", "preservation", 0, 0, 0, 0, 0},   // and neither does '?'
        {"aaaadd\\e", "done", 0, 0, 0, 0, 3},       // the menus are done: ESC is not read
    };
    for (const auto& c : cases) {
        roller_choice = roller_point_based;
        preservation_choice = 0;
        *player = {};
        std::string dump = menus(c.keys);
        EXPECT_EQ(finished ? "done" : open_menu(dump), c.menu) << c.keys;
        EXPECT_EQ(player->sex_index, c.sex) << c.keys;
        EXPECT_EQ(player->race_index, c.race) << c.keys;
        EXPECT_EQ(player->class_index, c.cls) << c.keys;
        EXPECT_EQ(roller_choice, c.roller) << c.keys;
        EXPECT_EQ(preservation_choice, c.preservation) << c.keys;
    }
}

TEST_F(BirthMenus, AMenuOpensAgainOnTheRowLeftUnderItsCursor) {
    // The Burrowkin under the race cursor, back to the sex menu, forward again.
    std::string dump = menus("ad\\ea", true);
    EXPECT_EQ(open_menu(dump, true), "race");
    EXPECT_EQ(dump_row(dump, 13, true).substr(14, 12), "d) Burrowkin");
    EXPECT_EQ(dump_row_colours(dump, 13).substr(14, 12), std::string(12, 'B'));
    EXPECT_EQ(dump_row_colours(dump, 10).substr(14, 12), std::string(12, 'w'));
}

TEST_F(BirthMenus, TheRandomRowIsChosenAtOnce) {
    std::set<int> sexes, races;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        reseed(seed);
        *player = {};
        std::string dump = menus("*");
        EXPECT_EQ(open_menu(dump), "race");
        sexes.insert(player->sex_index);
        *player = {};
        dump = menus("a*");
        EXPECT_EQ(open_menu(dump), "class");
        races.insert(player->race_index);
    }
    EXPECT_EQ(sexes.size(), 2u);
    EXPECT_GT(races.size(), 8u);
    EXPECT_EQ(*races.rbegin(), limits->p_race_count - 1);
}

TEST_F(BirthMenus, TheRandomClassIsAlwaysOneTheRaceAllows) {
    const int classes = limits->p_class_count;
    for (int race = 0; race < limits->p_race_count; race++) {
        const uint32_t mask = p_race_table[race].class_choices;
        std::set<int> drawn;
        player->race_index = static_cast<uint8_t>(race);
        for (uint32_t seed = 1; seed <= 300; seed++) {
            reseed(seed);
            player->class_index = 0;
            ASSERT_TRUE(take_birth_menu_key('*', 0, &player->class_index, classes, mask, "Sellsword"));
            ASSERT_TRUE((mask >> player->class_index) & 1) << "race " << race << " seed " << seed;
            drawn.insert(player->class_index);
        }
        // Every allowed class comes up.
        EXPECT_EQ(static_cast<int>(drawn.size()), __builtin_popcount(mask)) << race;
    }
    // Through the menu: a Liri never draws the Gravecaller.
    for (uint32_t seed = 1; seed <= 40; seed++) {
        reseed(seed);
        *player = {};
        menus("acc*");
        EXPECT_NE(player->class_index, 7) << seed;
        EXPECT_EQ(player_class_record, &p_class_table[player->class_index]);
    }
}

TEST_F(BirthMenus, ARaceThatAllowsNoClassLeavesTheRandomClassAlone) {
    player->class_index = 4;
    EXPECT_TRUE(take_birth_menu_key('*', 0, &player->class_index, limits->p_class_count, 0, "Sellsword"));
    EXPECT_EQ(player->class_index, 4);
    // Rows from 32 up never count as allowed.
    uint8_t target = 0;
    reseed(3);
    EXPECT_TRUE(take_birth_menu_key('*', 0, &target, 40, 1u << 31, "x"));
    EXPECT_EQ(target, 31);
}

TEST_F(BirthMenus, EnterMayChooseAClassTheRaceForbids) {
    // The Liri and the Gravecaller (row h): the cursor, then Enter.
    menus("acch\\r");
    EXPECT_EQ(player->race_index, 2);
    EXPECT_EQ(player->class_index, 7);
}

TEST_F(BirthMenus, TheChosenRecordsFollowEachChoice) {
    menus("bbffee");
    EXPECT_EQ(player_sex_record, &sex_table[1]);
    EXPECT_EQ(player_race_record, &p_race_table[5]);
    EXPECT_EQ(player_class_record, &p_class_table[4]);
    EXPECT_EQ(player_magic_record, &p_magic_table[4]);
    EXPECT_EQ(player_chest_record, &p_chest_table[4]);
}

TEST_F(BirthMenus, PreservationRowsSetTheBirthOptions) {
    const struct {
        const char* keys;
        int preserve, small_device;
    } rows[] = {{"aaaaa", 1, 0}, {"aaaabb", 0, 0}, {"aaaacc", 1, 1}, {"aaaadd", 0, 1}};
    for (const auto& r : rows) {
        options->option_values[opt_birth_preserve] = 7;
        options->option_values[opt_birth_small_device] = 7;
        menus(r.keys);
        EXPECT_EQ(options->option_values[opt_birth_preserve], r.preserve) << r.keys;
        EXPECT_EQ(options->option_values[opt_birth_small_device], r.small_device) << r.keys;
        // The adult copies follow when the menus are done.
        EXPECT_EQ(options->option_values[opt_adult_preserve], r.preserve) << r.keys;
        EXPECT_EQ(options->option_values[opt_adult_small_device], r.small_device) << r.keys;
    }
}

TEST_F(BirthMenus, HelpOnASexRaceOrClassRowOpensItsEntry) {
    const struct {
        const char* keys;
        const char* entry;
    } rows[] = {{"?", "Female"}, {"b?", "Male"}, {"ad?", "Burrowkin"}, {"aae?", "Waywarden"}};
    for (const auto& r : rows) {
        std::string dump = menus(r.keys);
        EXPECT_EQ(dump_row(dump, 0).substr(0, 44), "[Cryptward 1.1.0u, Help file 'raceclas.txt',") << r.keys;
        EXPECT_EQ(dump_row(dump, 2), r.entry) << r.keys;
        // ESC leaves the help with the menu as it was.
        std::string keys = std::string(r.keys) + "\\e";
        dump = menus(keys.c_str());
        EXPECT_EQ(dump_row(dump, 1), "  Please select your character from the menu below:") << r.keys;
        EXPECT_NE(open_menu(dump), "none") << r.keys;
    }
    // Help chooses nothing.
    menus("ad?\\e");
    EXPECT_EQ(player->race_index, 0);
}

TEST_F(BirthMenus, TheButtonsOfTheMenusGoWhenTheyAreDone) {
    options->option_values[opt_mouse_buttons] = 1;
    std::string dump = menus("");
    EXPECT_EQ(dump_row(dump, 23).substr(53), "[Random][Help][ESC][Exit]");
    menus("aaaaa");
    EXPECT_EQ(key_buttons.count, 0);
}

TEST_F(BirthMenus, SmallScreenPlacesTheMenusAndPanelsNarrower) {
    small_screen_flag = 1;
    std::string dump = menus("ad");
    EXPECT_EQ(dump_row(dump, 0), "Please select your character from the menu");
    EXPECT_EQ(dump_row(dump, 8), "Your 'race' determines various intrinsic");
    EXPECT_EQ(dump_row(dump, 13).substr(4), "d) Burrowkin   Dex: +2");
    // The class rows stop short of the class panel.
    dump = menus("aaf");
    EXPECT_EQ(dump_row(dump, 10).substr(19), "a) Sellswo Str: +2");
    EXPECT_EQ(dump_row(dump, 15).substr(19), "f) Oathkni Chr: +1");
}

}  // namespace
