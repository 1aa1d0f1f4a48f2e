// Character creation end to end: create_character on a headless term with the birth keys,
// the screens it shows on the way, and what a new character starts with.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "birth_fixture.h"
#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/squelch.h"
#include "objects/object_record.h"
#include "screens/birth.h"
#include "screens/birth_menus.h"
#include "game/game_entry.h"
#include "objects/store_record.h"
#include "objects/store_upkeep.h"
#include "interface/options.h"

namespace {

class CreateCharacter : public BirthTest {};

std::string signed_line(const char* label, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%+d", label, value);
    return text;
}

TEST_F(CreateCharacter, TheBirthKeysEndWithACharacterReadyForTheTown) {
    std::strcpy(options->character_name, "");
    create(plain_birth_keys);
    ASSERT_TRUE(finished);
    EXPECT_STREQ(options->character_name, "Hero");
    EXPECT_EQ(player->sex_index, 0);
    EXPECT_EQ(player->race_index, 0);
    EXPECT_EQ(player->class_index, 0);
    ASSERT_NE(player_class_record, nullptr);
    EXPECT_EQ(player_chest_record, &p_chest_table[0]);
    EXPECT_EQ(player->character_level, 1);
    for (int s = 0; s < stat_count; s++) EXPECT_EQ(player->stat_peak[s], 10) << s;
    EXPECT_GT(player->hit_points_max, 0);
    EXPECT_EQ(player->hit_points_now, player->hit_points_max);
    EXPECT_EQ(player->gold_pieces, 2550);  // nothing spent, and she is female
    EXPECT_EQ(player->nourishment, 9999);
    EXPECT_NE(player->history_lines[0][0], '\0');
    // Wearing the sword and armour of the class, the torch lit, food in the pack.
    EXPECT_NE(inventory[slot_weapon].kind, 0);
    EXPECT_NE(inventory[slot_body_armour].kind, 0);
    EXPECT_EQ(inventory[slot_light].tval, 39);
    EXPECT_EQ(inventory[0].tval, 80);
    EXPECT_GT(player->equipment_count, 0);
}

TEST_F(CreateCharacter, TheInstructionsNameTheirKeysInLightGreen) {
    std::string dump = create("", true);
    EXPECT_EQ(text_at(dump, 1, 2, 49), "Please select your character from the menu below:");
    EXPECT_EQ(colours_at(dump, 1, 2, 49), std::string(49, 'B'));
    EXPECT_EQ(dump_row(dump, 3, true), "  Use the movement keys to scroll the menu, Enter to select the current menu");
    EXPECT_EQ(dump_row_colours(dump, 3),
              "wwwwwwwwwwGGGGGGGGGGGGGwwwwwwwwwwwwwwwwwwwwwGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwww");
    EXPECT_EQ(dump_row(dump, 5, true), "  process, '?' for help, or 'Ctrl-X' to quit.");
    EXPECT_EQ(dump_row_colours(dump, 5), "wwwwwwwwwwwwGwwwwwwwwwwwwwwwwGGGGGGwwwwwwwwww");
    // The sex menu, its help in yellow, the row under the cursor light blue.
    EXPECT_EQ(dump_row(dump, 7, true), "  Males are heavier; females start with more gold.");
    EXPECT_EQ(colours_at(dump, 7, 2, 48), std::string(48, 'y'));
    EXPECT_EQ(dump_row(dump, 10, true), "  a) Female");
    EXPECT_EQ(dump_row_colours(dump, 10), "wwBBBBBBBBB");
    EXPECT_EQ(dump_row(dump, 11, true), "  b) Male");
    EXPECT_EQ(dump_row_colours(dump, 11), "wwwwwwwww");
}

TEST_F(CreateCharacter, TheRacePanelShowsTheRaceUnderTheCursorFromTheData) {
    for (int race = 0; race < limits->p_race_count && race < 12; race++) {
        // Female, then the race's letter moves the cursor there (it starts on the first).
        const char keys[] = {'a', race ? static_cast<char>('a' + race) : '\0', '\0'};
        std::string dump = create(keys, true);
        const p_race& r = p_race_table[race];
        const char* labels[] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
        for (int s = 0; s < stat_count; s++) {
            std::string expected = signed_line(labels[s], r.stat_adj[s]);
            EXPECT_EQ(text_at(dump, 10 + s, 29, expected.size()), expected) << race;
            EXPECT_EQ(colours_at(dump, 10 + s, 29, expected.size()), std::string(expected.size(), 'w'));
        }
        EXPECT_EQ(text_at(dump, 16, 29, 12), "Hit die: " + std::to_string(r.hit_die) + (r.hit_die < 10 ? "  " : " "));
        EXPECT_EQ(dump_row(dump, 17, true).substr(29), "Infravision: " + std::to_string(r.infravision * 10) + " ft");
    }
    // One read by eye: the Burrowkin.
    std::string dump = create("ad", true);
    EXPECT_EQ(text_at(dump, 13, 14, 22), "d) Burrowkin   Dex: +2");
    EXPECT_EQ(dump_row(dump, 17, true).substr(29), "Infravision: 30 ft");
}

TEST_F(CreateCharacter, TheClassPanelSumsRaceAndClassAndPaintsTheSpellStatViolet) {
    const char* labels[] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};
    const int race = 5;  // Delver
    for (int cls = 0; cls < limits->p_class_count; cls++) {
        // Female, the race by its letter twice (move, then select), the class under the cursor.
        const char keys[] = {'a', static_cast<char>('a' + race), static_cast<char>('a' + race),
                             cls ? static_cast<char>('a' + cls) : '\0', '\0'};
        std::string dump = create(keys, true);
        const p_race& r = p_race_table[race];
        const p_class& c = p_class_table[cls];
        const int spell_stat = cls == 0 ? -1 : p_magic_table[cls].spell_stat;
        for (int s = 0; s < stat_count; s++) {
            std::string expected = signed_line(labels[s], r.stat_adj[s] + c.stat_adj[s]);
            EXPECT_EQ(text_at(dump, 10 + s, 50, expected.size()), expected) << cls;
            char colour = s == spell_stat ? 'v' : 'w';
            EXPECT_EQ(colours_at(dump, 10 + s, 50, expected.size()), std::string(expected.size(), colour))
                << "class " << cls << " stat " << s;
        }
        EXPECT_EQ(dump_row(dump, 16, true).substr(50), "Hit die: " + std::to_string(r.hit_die + c.hit_die));
    }
    // The Sellsword has no spell stat; the Arcanist's is INT, the Votary's WIS.
    EXPECT_EQ(p_magic_table[1].spell_stat, 1);
    EXPECT_EQ(p_magic_table[2].spell_stat, 2);
}

TEST_F(CreateCharacter, AClassTheRaceForbidsIsBlueUnderTheCursorAndSlateElsewhere) {
    // The Liri may not follow the Gravecaller (class 7, row h).
    ASSERT_EQ(p_race_table[2].class_choices & (1u << 7), 0u);
    std::string dump = create("acc", true);
    EXPECT_EQ(text_at(dump, 17, 29, 14), "h) Gravecaller");
    EXPECT_EQ(colours_at(dump, 17, 29, 14), "wwwsssssssssss");
    EXPECT_EQ(colours_at(dump, 16, 29, 14), "wwwwwwwwwwwwww");  // the Wildspeaker is allowed
    dump = create("acch", true);
    EXPECT_EQ(colours_at(dump, 17, 29, 14), "BBBbbbbbbbbbbb");
    EXPECT_EQ(colours_at(dump, 10, 29, 12), "wwwwwwwwwwww");
}

TEST_F(CreateCharacter, ThePointBuyingScreenShowsEachStatsCostBesideIt) {
    // Female Lowlander Sellsword; STR up to 18, INT up to 12.
    std::string dump = create("aaaaa66666666266", true);
    EXPECT_EQ(dump_row(dump, 0, true),
              "Total Cost 32/48.  Use 2/8 to move, 4/6 to modify, ENTER to accept.       Cost");
    const int costs[] = {30, 2, 0, 0, 0, 0};
    for (int s = 0; s < stat_count; s++) {
        char cost[8];
        std::snprintf(cost, sizeof cost, "%4d", costs[s]);
        EXPECT_EQ(text_at(dump, 1 + s, 74, 4), cost) << s;
        EXPECT_EQ(colours_at(dump, 1 + s, 74, 4), "wwww");
    }
    // The stats as they will be, with the Sellsword's bonuses: 18/40 and 11.
    EXPECT_EQ(text_at(dump, 1, 53, 14), "STR      18/40");
    EXPECT_EQ(colours_at(dump, 1, 61, 6), "GGGGGG");
    EXPECT_EQ(text_at(dump, 2, 53, 14), "INT         11");
    EXPECT_EQ(player->gold_pieces, (50 - 32) * 50 + 50);
    EXPECT_EQ(text_at(dump, 12, 27, 23), "Gold                950");
    EXPECT_EQ(dump_row(dump, 23, true), "                                            [Decr][Incr][Down][Up][Done][Back]");
}

TEST_F(CreateCharacter, TheConfirmationAsksUnderTheSheet) {
    std::string dump = create("aaaaa\\rHero\\r", true);
    EXPECT_FALSE(finished);
    EXPECT_EQ(text_at(dump, 1, 1, 14), "Name    : Hero");
    EXPECT_EQ(colours_at(dump, 1, 11, 4), "BBBB");
    EXPECT_EQ(dump_row(dump, 21, true), "");
    EXPECT_EQ(dump_row(dump, 22, true), "         ['ESC' to step back, 'S' to restart, any other key to continue]");
    EXPECT_EQ(dump_row(dump, 23, true).substr(70), "[S][ESC]");
    // ESC goes back to the name, 'S' to the menus.
    dump = create("aaaaa\\rHero\\r\\e");
    EXPECT_EQ(dump_row(dump, 0), "Enter a name for your character (* for a random name): Hero");
    dump = create("aaaaa\\rHero\\rS");
    EXPECT_EQ(dump_row(dump, 7), "  Males are heavier; females start with more gold.");
}

TEST_F(CreateCharacter, RestartingKeepsEveryChoiceUnderTheCursorAndBuysAnew) {
    // A male Delver Votary with the standard roller, then 'S' on the confirmation.
    create("bbffcccca\\rHero\\rS");
    EXPECT_EQ(player->sex_index, 1);
    EXPECT_EQ(player->race_index, 5);
    EXPECT_EQ(player->class_index, 2);
    EXPECT_EQ(roller_choice, roller_standard);
    // Each menu opens on the earlier choice: Enter takes it again, and the stats step starts
    // anew with the standard roller's accept prompt.
    roller_choice = roller_point_based;
    std::string dump = create("bbffcccca\\rHero\\rS\\r\\r\\r\\r\\r");
    EXPECT_EQ(player->sex_index, 1);
    EXPECT_EQ(player->race_index, 5);
    EXPECT_EQ(player->class_index, 2);
    EXPECT_EQ(dump_row(dump, 0), "['r' to reroll, or 'Enter' to accept]");
    // And the roller choice lives on into the next birth.
    dump = create("\\r\\r\\r\\r\\r");
    EXPECT_EQ(dump_row(dump, 0), "['r' to reroll, or 'Enter' to accept]");
}

TEST_F(CreateCharacter, AReusedDeadCharacterStartsAtTheStatsWithItsChoices) {
    choose(1, 3, 4);
    reuse_dead_character = 1;
    std::string dump = create("", true);
    EXPECT_EQ(dump_row(dump, 0, true), "Total Cost  0/48.  Use 2/8 to move, 4/6 to modify, ENTER to accept.       Cost");
    EXPECT_EQ(player->sex_index, 1);
    EXPECT_EQ(player->race_index, 3);
    EXPECT_EQ(player->class_index, 4);
    EXPECT_EQ(text_at(dump, 3, 1, 20), "Race    : Burrowkin ");
    // A fresh one has all three cleared before the menus.
    reuse_dead_character = 0;
    choose(1, 3, 4);
    create("");
    EXPECT_EQ(player->sex_index, 0);
    EXPECT_EQ(player->race_index, 0);
    EXPECT_EQ(player->class_index, 0);
}

TEST_F(CreateCharacter, AFixedClockGivesTheBirthNoteAndTheLogSeparatesTheNewLife) {
    log_message("The last words of the old life.", message_type_generic);
    options->option_values[opt_birth_preserve] = 0;
    options->option_values[opt_adult_preserve] = 1;
    options->option_values[opt_cheat_know] = 1;
    options->option_values[opt_score_know] = 0;
    options->option_values[opt_score_live] = 1;
    object_kind_table[5].squelch = 1;
    quality_squelch_levels[3] = 2;
    create(plain_birth_keys);
    ASSERT_TRUE(finished);
    // The headless clock stands at 2026-01-01.
    EXPECT_STREQ(notes_opening_line, "Began the quest to kill the Shadow Tyrant on Jan  1 26\n");
    const char* separators[] = {" ", "  ", "====================", "  ", " "};
    ASSERT_GE(count_logged_messages(), 6);
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(get_logged_message_text(4 - i), separators[i]) << i;
        EXPECT_EQ(get_logged_message_type(4 - i), message_type_generic);
    }
    EXPECT_STREQ(get_logged_message_text(5), "The last words of the old life.");
    // Birth options onto the adult ones (preservation chosen 'a'), cheats onto the score ones.
    EXPECT_EQ(options->option_values[opt_birth_preserve], 1);
    EXPECT_EQ(options->option_values[opt_adult_preserve], 1);
    EXPECT_EQ(options->option_values[opt_adult_small_device], 0);
    EXPECT_EQ(options->option_values[opt_score_know], 1);
    EXPECT_EQ(options->option_values[opt_score_live], 0);
    EXPECT_EQ(object_kind_table[5].squelch, 0);
    EXPECT_EQ(quality_squelch_levels[3], 0);

    // The random artifacts invented, each named in the rebuilt block.
    for (int a = 210; a < limits->artifact_count; a++) {
        EXPECT_NE(artifact_table[a].tval, 0) << a;
        EXPECT_STRNE(get_record_name(data_artifact, artifact_table[a].name), "") << a;
    }
    // Every store stocked but the home; the black market holds no plain kind another store has.
    for (int store = 0; store < 9; store++) {
        if (store == store_home) {
            EXPECT_EQ(stores[store].stock_count, 0);
            continue;
        }
        EXPECT_GE(stores[store].stock_count, 6) << store;
        EXPECT_LE(stores[store].stock_count, 18) << store;
        EXPECT_EQ(stores[store].closed_until, 0);
    }
    for (int i = 0; i < stores[store_black_market].stock_count; i++)
        EXPECT_FALSE(stocked_elsewhere(&stores[store_black_market].stock[i])) << i;
}

TEST_F(CreateCharacter, WithEasyMoreTheSeparatorAlsoPassesTheMessageLine) {
    options->option_values[opt_easy_more] = 1;
    create(plain_birth_keys);
    EXPECT_TRUE(finished);
    // The blank shown on the message line repeats the last separator line.
    EXPECT_STREQ(get_logged_message_text(0), "  <2x>");
    EXPECT_EQ(message_line_shown, 0);
}

TEST_F(CreateCharacter, CtrlXEndsTheProgramFromEveryMenu) {
    for (const char* keys : {"^X", "a^X", "aa^X", "aaa^X", "aaaa^X"}) {
        create(keys);
        EXPECT_TRUE(stopped) << keys;
        EXPECT_EQ(stop_text, "") << keys;
    }
}

}  // namespace
