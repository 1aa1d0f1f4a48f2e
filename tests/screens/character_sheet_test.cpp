// The character sheet's first page and the compact sheet of creation: each field at its place
// in its colour.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "birth_fixture.h"
#include "effects/window_content_stubs.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "screens/character_sheet.h"
#include "interface/options.h"

namespace {

class CharacterSheet : public BirthTest {
protected:
    void SetUp() override {
        BirthTest::SetUp();
        // Hero, a male Delver Votary of level 7.
        choose(1, 5, 2);
        std::strcpy(options->character_name, "Hero");
        player->age_years = 61;
        player->height_inches = 50;
        player->weight_pounds = 154;
        player->social_rank = 33;
        player->character_level = player->highest_level = 7;
        player->experience_points = player->peak_experience = 310;
        player->gold_pieces = 1234;
        player->hit_points_max = player->hit_points_now = 80;
        player->mana_max = player->mana_now = 12;
        const int16_t stats[stat_count] = {15, 118, 68, 9, 17, 12};
        for (int s = 0; s < stat_count; s++) {
            player->stat_peak[s] = player->stat_now[s] = stats[s];
            player->stat_in_use[s] = player->stat_top[s] = stats[s];
        }
        std::strcpy(player->history_lines[0], "You are the second child of a miner.");
        std::strcpy(player->history_lines[1], "You have dark eyes.");
    }
    std::string sheet(int rows = 24) {
        term_rows = rows;
        return run("", [] { show_character_sheet(0); }, true);
    }
};

TEST_F(CharacterSheet, PageZeroPlacesEachFieldInItsColour) {
    const std::string dump = sheet(30);
    expect_fields(dump, {
        {1, 1, "Name    : Hero", "wwwwwwwwwwBBBB"},
        {2, 1, "Sex     : Male", "wwwwwwwwwwBBBB"},
        {3, 1, "Race    : Delver", "wwwwwwwwwwBBBBBB"},
        {4, 1, "Class   : Votary", "wwwwwwwwwwBBBBBB"},
        {1, 27, "Age                    61", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {2, 27, "Height                 50", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {3, 27, "Weight                154", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {4, 27, "Social Class           33", "wwwwwwwwwwwwwwwBBBBBBBBBB"},
        {1, 53, "STR         15", "wwwwwwwwGGGGGG"},
        {2, 53, "INT!    18/100", "wwwwwwwwGGGGGG"},
        {3, 53, "WIS      18/50", "wwwwwwwwGGGGGG"},
        {6, 53, "CHR         12", "wwwwwwwwGGGGGG"},
        {8, 1, "Max Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 1, "Cur Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {8, 27, "Level                 7", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 27, "Experience          310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {10, 27, "Max Exp             310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {11, 27, "Exp to Adv.         210", "wwwwwwwwwwwwwwGGGGGGGGG"},  // what level 8 needs
        {12, 27, "Gold               1234", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {8, 53, "Max SP (Mana)        12", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {9, 53, "Cur SP (Mana)        12", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {22, 28, "(Character Background)", "wwwwwwwwwwwwwwwwwwwwww"},
        {23, 10, "You are the second child of a miner.", "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        {24, 10, "You have dark eyes.", "wwwwwwwwwwwwwwwwwww"},
    });
    // Lines 25 on stay off the screen, and line 0 is empty.
    EXPECT_EQ(dump_row(dump, 0, true), "");
    EXPECT_EQ(dump_row(dump, 25, true), "");
}

TEST_F(CharacterSheet, ShortfallsShowInYellowAndRed) {
    options->hitpoint_warning = 3;
    player->stat_now[0] = 12;  // STR drained from 15
    player->stat_in_use[0] = 12;
    player->character_level = 6;
    player->experience_points = 250;
    player->hit_points_now = 50;
    player->mana_now = 3;
    std::string dump = sheet();
    EXPECT_EQ(text_at(dump, 1, 53, 23), "Str         12       15");
    EXPECT_EQ(colours_at(dump, 1, 53, 23), "wwwwwwwwyyyyyywwwGGGGGG");
    EXPECT_EQ(colours_at(dump, 8, 44, 6), "yyyyyy");  // below the highest level
    EXPECT_EQ(colours_at(dump, 9, 41, 9), "yyyyyyyyy");  // below the peak
    EXPECT_EQ(colours_at(dump, 9, 18, 6), "yyyyyy");
    EXPECT_EQ(colours_at(dump, 9, 70, 6), "rrrrrr");  // at or below three tenths
    player->hit_points_now = 24;
    dump = sheet();
    EXPECT_EQ(colours_at(dump, 9, 18, 6), "rrrrrr");
    // Nothing of a gauge of nothing is missing.
    player->mana_max = player->mana_now = 0;
    EXPECT_EQ(colours_at(sheet(), 9, 70, 6), "GGGGGG");
}

TEST_F(CharacterSheet, MetricBodiesAndTheTopLevel) {
    options->option_values[opt_use_metric] = 1;
    player->character_level = 50;
    std::string dump = sheet();
    EXPECT_EQ(text_at(dump, 2, 27, 25), "Height                127");
    EXPECT_EQ(text_at(dump, 3, 27, 25), "Weight                 70");
    EXPECT_EQ(text_at(dump, 11, 27, 26), "Exp to Adv.          *****");
    EXPECT_EQ(colours_at(dump, 11, 41, 12), "GGGGGGGGGGGG");
    // Before the first level is set (a character window drawn early) it reads as level 1.
    player->character_level = 0;
    EXPECT_EQ(text_at(sheet(), 11, 27, 23), "Exp to Adv.          10");
}

TEST_F(CharacterSheet, TheCompactSheetOfCreation) {
    small_screen_flag = 1;
    std::string dump = run("", show_birth_sheet, true);
    expect_fields(dump, {
        {1, 1, "Name    : Hero", "wwwwwwwwwwBBBB"},
        {2, 1, "Sex     : Male", "wwwwwwwwwwBBBB"},
        {1, 27, "Race    : Delver", "wwwwwwwwwwBBBBBB"},
        {2, 27, "Class   : Votary", "wwwwwwwwwwBBBBBB"},
        {4, 0, "STR:        15", "wwwwwwwwGGGGGG"},
        {5, 0, "INT!    18/100", "wwwwwwwwGGGGGG"},
        {11, 1, "Max Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {12, 1, "Cur Hit Points       80", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {11, 26, "Max SP (Mana)       12", "wwwwwwwwwwwwwwwwGGGGGG"},
        {12, 26, "Cur SP (Mana)       12", "wwwwwwwwwwwwwwwwGGGGGG"},
        {19, 1, "Level                 7", "wwwwwwwwwwwwwwwwwGGGGGG"},
        {20, 1, "Experience          310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {21, 1, "Max Exp             310", "wwwwwwwwwwwwwwGGGGGGGGG"},
        {19, 26, "Exp to Adv.        210", "wwwwwwwwwwwwwGGGGGGGGG"},
        {20, 26, "Gold              1234", "wwwwwwwwwwwwwGGGGGGGGG"},
    });
}

TEST_F(CharacterSheet, TheCharacterWindowShowsTheFirstPage) {
    EXPECT_EQ(run("", draw_character_subwindow, true), sheet());
}

}  // namespace
