// The end of a game on the fixture library: the tombstone from the game's own picture, the
// winner's screen, every possession identified, the death menu's keys and the closing flow.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "death_fixture.h"
#include "foundation/colour.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/messages.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "objects/store_record.h"
#include "objects/flavours.h"
#include "interface/screen.h"
#include "objects/object_record.h"
#include "screens/death_screen.h"
#include "screens/notes.h"
#include "interface/options.h"

namespace {

namespace fs = std::filesystem;

// Kept without the two-column indent, which the tests prepend when they compare a whole row. The
// small screen has a shorter wording, spelled out in the test that sets its flag.
constexpr char menu_first[] = "['a' to add a notes file comment, 'c' for a character dump, 't' for scores]";
constexpr char menu_second[] = "['i' for character info, 'm' for messages, 'x' to examine items, or ESC]";
// One-digit hours, minutes and seconds are padded with a blank rather than a zero, and the stone's
// text is compared exactly, so the spacing here matters.
constexpr char clock_text[] = "Fri Jan  1  0: 0: 0 2026";  // the test clock, 2026-01-01

// Drops trailing blanks only. For an all-blank row find_last_not_of gives npos, and npos + 1 wraps
// to 0, so the whole text is erased and the result is empty.
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Leading blanks stay, so an expected string also fixes the column where its text starts.
std::string row(const std::string& dump, int n, bool with_colours = false) {
    return trimmed(dump_row(dump, n, with_colours));
}

// What the stone shows between its borders on a row.
std::string on_stone(const std::string& dump, int n, bool with_colours = false) {
    // The stone's borders stand in columns 9 and 43 with a blank column inside each, which leaves
    // columns 11 to 41, 31 in all, for the text.
    std::string text = dump_row(dump, n, with_colours).substr(11, 31);
    // On a blank row the search gives npos and erase removes everything, so an empty line on the
    // stone compares equal to "".
    text.erase(0, text.find_first_not_of(' '));
    return trimmed(text);
}

// The button labels in their stored order, each followed by a blank, so one comparison covers the
// set, its order and its count.
std::string labels() {
    std::string text;
    for (int i = 0; i < key_buttons.count; i++) text += std::string(key_buttons.buttons[i].label) + " ";
    return text;
}

// Puts one object each in the pack, the weapon slot and the quiver, so that a test can tell
// whether all three places were visited.
class DeathScreens : public DeathTest {
protected:
    void SetUp() override {
        DeathTest::SetUp();
        slots[0] = carried(1);                // a candle in the pack
        slots[slot_weapon] = carried(3);      // a blade wielded
        slots[quiver_first_slot] = carried(2);  // spikes in the quiver
        // The list colours of the classes, as the preference files give them.
        object_class_colours[23] = colour_light_slate;
        object_class_colours[39] = colour_yellow;
        object_class_colours[77] = colour_slate;
    }
    void TearDown() override {
        // The colour table is global, so it is zeroed here to keep the three entries from SetUp
        // out of later tests.
        std::memset(object_class_colours, 0, sizeof object_class_colours);
        DeathTest::TearDown();
    }
    // Starts half known on purpose: the sensed and known-empty flags and the feeling of 5 must be
    // gone after everything is revealed, while the cursed flag must stay.
    static object carried(int kind) {
        object obj{};
        obj.kind = static_cast<int16_t>(kind);
        obj.tval = object_kind_table[kind].tval;
        obj.number = 1;
        obj.ident = ident_sensed | ident_known_empty | ident_cursed;
        obj.feeling = 5;
        return obj;
    }
    // The whole death flow with the keys on an empty score file; the bones question is
    // answered no first.
    std::string die_with(const std::string& keys, bool* returned = nullptr) {
        // Each call must start from the same state. A death leaves a bones file behind, so the
        // folder goes before the next one.
        fs::remove_all(lib->home + "/bone");
        write_scores({});
        // Buttons left from an earlier run would otherwise still be counted by labels().
        remove_all_key_buttons();
        fresh_message_line();
        // The leading n is used up by the bones question, so the caller's keys begin at whatever
        // comes after it.
        std::string script = "n" + keys;
        bool done = false;
        std::string dump = run_keys_through_term(
            script.c_str(),
            [&] {
                // done is set only if show_death_screens returns by itself. When the keys run out
                // at a prompt it stays false, which is how a test tells a finished flow from a
                // waiting one.
                show_death_screens();
                done = true;
            },
            {80, 24, true});
        // Dumps from here include the colours, so they must be read with with_colours set to true.
        if (returned) *returned = done;
        return dump;
    }
};

// The left margin is half the free columns, rounded down, and an odd blank goes to the right:
// "Hero" leaves 31 - 4 = 27 columns, so 13 before it and 14 after.
TEST(TombstoneText, TextsAreCentredInThirtyOneColumnsAndCutToThem) {
    const struct {
        std::string text;
        int left;
    } cases[] = {
        {"", 15}, {"the", 14}, {"Hero", 13}, {"Level: 12", 11}, {std::string(30, 'x'), 0}, {std::string(31, 'x'), 0},
    };
    for (const auto& c : cases) {
        char buffer[tombstone_text_width + 1];
        centre_tombstone_text(buffer, sizeof buffer, c.text.c_str());
        std::string expected = std::string(static_cast<size_t>(c.left), ' ') + c.text;
        // The result is filled with blanks to the full width, not just indented, so it overwrites
        // whatever the picture holds there.
        expected.resize(31, ' ');
        EXPECT_EQ(buffer, expected) << c.text;
    }
    char buffer[tombstone_text_width + 1];
    // Text longer than the width keeps its first 31 characters.
    centre_tombstone_text(buffer, sizeof buffer, std::string(40, 'y').c_str());
    EXPECT_EQ(buffer, std::string(31, 'y'));
}

TEST_F(DeathScreens, TheTombstoneIsTheColouredPictureWithTheCharactersTextsCentred) {
    // Level 3 lies in the first band of five levels, so the stone shows the class's first title.
    player->character_level = 3;
    std::string dump = run_keys_through_term("", draw_tombstone, {80, 24, true});
    EXPECT_EQ(row(dump, 0, true), "   *     .---------------------------------.");
    EXPECT_EQ(row(dump, 2, true), " *****   |          REST IN PEACE          |");
    EXPECT_EQ(row(dump, 19, true), "_______/#####################################\\______");
    // The colour lines: light green tree, slate border, yellow words, green and umber ground.
    EXPECT_EQ(dump_row_colours(dump, 0).substr(0, 10), "wwwGwwwwws");
    // Column 20 is where REST IN PEACE starts; the two w letters are the blanks between its words.
    EXPECT_EQ(dump_row_colours(dump, 2).substr(20, 13), "yyyywyywyyyyy");
    EXPECT_EQ(dump_row_colours(dump, 19).substr(0, 9), "ggggggguu");
    EXPECT_EQ(dump_row_colours(dump, 13).substr(51, 3), "DgD");

    // Entry i belongs on screen row 6 + i, so the cause is on row 15 and the clock on row 17. The
    // empty entries are rows that must stay blank.
    const char* expected[] = {"Hero", "the", "Wick-trimmer", "", "Lamplighter", "Level: 3", "Exp: 1200",
                              "AU: 567", "Killed on Level 3", "by a cave spider.", "", clock_text};
    for (int i = 0; i < 12; i++) EXPECT_EQ(on_stone(dump, 6 + i, true), expected[i]) << 6 + i;
    // Hero starts in column 24: the text area's first column, 11, plus the margin of 13.
    EXPECT_EQ(dump_row(dump, 6, true).substr(9, 35), "|              Hero               |");
    EXPECT_EQ(dump_row_colours(dump, 6).substr(24, 4), "wwww");
    // The mark right of the border belongs to the picture and must survive the text being written
    // over the row.
    EXPECT_EQ(row(dump, 12, true), "         |            Exp: 1200            |        '");

    // A cause too long for the stone is cut inside the border.
    std::snprintf(player->cause_of_death, sizeof player->cause_of_death, "%s", std::string(60, 'z').c_str());
    // "by " takes 3 of the 31 columns, so 28 letters of the cause remain and the closing full stop
    // is lost as well.
    dump = run_keys_through_term("", draw_tombstone);
    EXPECT_EQ(dump_row(dump, 15).substr(9, 35), "| by " + std::string(28, 'z') + " |");

    // Without the picture only the texts remain; Small Screen uses its own picture.
    small_screen_flag = 1;
    dump = run_keys_through_term("", draw_tombstone);
    EXPECT_EQ(row(dump, 0), "         .---------------------------------.");
    // A missing picture must not stop the tombstone: row 0 is then empty, but the name still lands
    // in column 24 of row 6.
    fs::remove(lib->path("file/dead_s.txt"));
    dump = run_keys_through_term("", draw_tombstone);
    EXPECT_EQ(row(dump, 0), "");
    EXPECT_EQ(row(dump, 6), std::string(24, ' ') + "Hero");
}

TEST_F(DeathScreens, TheTitleFollowsTheLevelUntilItIsMagnificent) {
    player->class_index = 0;  // Digger: Shoveller, Delver
    // The class was changed after the fixture made the character, so the records are pointed
    // afresh before the stone looks up the class name and title.
    point_player_records();
    // The levels sit on the edges of the bands: 5 is the last with the first title, 6 to 10 have
    // the second. Above 50, or once the game is won, the level no longer picks the title, as level
    // 3 with the won flag shows.
    const struct {
        int level;
        uint16_t won;
        const char* title;
    } cases[] = {
        {1, 0, "Shoveller"}, {5, 0, "Shoveller"}, {6, 0, "Delver"}, {10, 0, "Delver"},
        {11, 0, ""},  // no third title in the data
        {50, 0, ""},  {51, 0, "Magnificent"}, {3, 1, "Magnificent"},
    };
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.level);
        player->game_won = c.won;
        std::string dump = run_keys_through_term("", draw_tombstone);
        EXPECT_EQ(on_stone(dump, 8), c.title) << c.level;
        EXPECT_EQ(on_stone(dump, 10), "Digger");
    }
}

TEST_F(DeathScreens, AWinnerRetiresRichAtTheHighestLevelAndIsHailedByTitle) {
    player->game_won = 1;
    // With no keys the run stops at the screen's own prompt. The checks on the player below
    // therefore show that the character is retired before the key is awaited.
    std::string dump = run_keys_through_term("", show_winner_screen);
    const char* crown[] = {
        "                                  #",
        "                                #####",
        "                                  #",
        "                            ,,,  $$$  ,,,",
        "                        ,,=$   \"$$$$$\"   $=,,",
        "                      ,$$        $$$        $$,",
        "                      *>         <*>         <*",
        "                      $$         $$$         $$",
        "                      \"$$        $$$        $$\"",
        "                       \"$$       $$$       $$\"",
        "                        *#########*#########*",
        "                        *#########*#########*",
    };
    for (int i = 0; i < 12; i++) EXPECT_EQ(row(dump, 1 + i), crown[i]) << 1 + i;
    EXPECT_EQ(row(dump, 15), std::string(26, ' ') + "Veni, Vidi, Vici!");
    EXPECT_EQ(row(dump, 16), std::string(21, ' ') + "I came, I saw, I conquered!");
    EXPECT_EQ(row(dump, 17), std::string(22, ' ') + "All Hail the Mighty King!");
    EXPECT_EQ(row(dump, 23), std::string(23, ' ') + "[Press any key to continue]");
    EXPECT_EQ(player->current_depth, 0);
    EXPECT_STREQ(player->cause_of_death, "Ripe Old Age");
    EXPECT_EQ(player->experience_points, 1234);
    EXPECT_EQ(player->character_level, 14);
    // The known character's 567 gold pieces plus ten million. Experience and level have likewise
    // risen, from 1200 and 12.
    EXPECT_EQ(player->gold_pieces, 10000567);

    // The stone reads the changed character: depth 0, the new cause and the winner's title, which
    // level 14 alone would not give.
    dump = run_keys_through_term("", draw_tombstone);
    const char* stone[] = {"Hero", "the", "Magnificent", "", "Lamplighter", "Level: 14", "Exp: 1234",
                           "AU: 10000567", "Killed on Level 0", "by Ripe Old Age."};
    for (int i = 0; i < 10; i++) EXPECT_EQ(on_stone(dump, 6 + i), stone[i]) << 6 + i;

    // The known character is male, so index 0 is the other sex. Only the hailing line is checked,
    // since the character has already been retired once.
    player->sex_index = 0;
    dump = run_keys_through_term("", show_winner_screen);
    EXPECT_EQ(row(dump, 17), std::string(22, ' ') + "All Hail the Mighty Queen!");
}

TEST_F(DeathScreens, EveryPossessionBecomesAwareAndFullyKnown) {
    slots[5].ident = ident_sensed;  // an empty slot keeps what it holds
    // Awareness is cleared first, so finding it set afterwards must be the work of
    // reveal_all_possessions.
    for (int kind = 1; kind <= 3; kind++) object_kind_table[kind].aware = 0;
    // What lies in the home too.
    store& home = stores[store_home];
    // A copy, so the home's object can only become known by being visited itself; the change to
    // the pack's candle does not reach it.
    home.stock[0] = slots[0];
    home.stock_count = 1;
    reveal_all_possessions();
    for (int slot : {0, slot_weapon, quiver_first_slot}) {
        // An exact comparison: known and fully known are added, sensed and known-empty are
        // dropped, and cursed is kept because it tells of the object and not of what is known.
        EXPECT_EQ(slots[slot].ident, ident_known | ident_fully_known | ident_cursed) << slot;
        EXPECT_EQ(slots[slot].feeling, 0) << slot;
        EXPECT_EQ(object_kind_table[slots[slot].kind].aware, 1) << slot;
    }
    EXPECT_EQ(slots[5].ident, ident_sensed);
    EXPECT_EQ(home.stock[0].ident & ident_fully_known, ident_fully_known);
    // The stores are global, so the home is emptied for the tests that follow.
    home = store{};
}

TEST_F(DeathScreens, TheMenuOffersItsKeysUnderTheTombstone) {
    // No further keys, so the run is caught waiting at the menu.
    std::string dump = die_with("");
    EXPECT_EQ(on_stone(dump, 6, true), "Hero");
    EXPECT_EQ(row(dump, 21, true), "  " + std::string(menu_first));
    EXPECT_EQ(row(dump, 22, true), "  " + std::string(menu_second));
    EXPECT_EQ(labels(), "ESC x m i t c a ");
    // The death was entered, and everything carried is known.
    EXPECT_EQ(new_score_slot, 0);
    // One stored record takes 128 bytes, so this size means exactly one entry.
    EXPECT_EQ(read_score_bytes().size(), 128u);
    EXPECT_EQ(slots[0].ident & ident_fully_known, ident_fully_known);
    // The bones file is there even though the question was answered no; its name carries the depth
    // of death, 3.
    EXPECT_EQ(fs::exists(lib->home + "/bone/bone.003"), true);

    small_screen_flag = 1;
    dump = die_with("");
    EXPECT_EQ(row(dump, 21, true), "['a' add to notes file,'c' chardump,'t' scores]");
    EXPECT_EQ(row(dump, 22, true), "['i' info, 'm' messages, 'x' items, or ESC]");
}

TEST_F(DeathScreens, EachMenuKeyOpensItsScreenAndComesBackToTheMenu) {
    log_message("The spider bites you.", message_type_generic);
    // Each case is a new death whose keys run out on the screen to be checked. The "i" cases add
    // one blank at a time to step from the character sheet to the equipment and then the pack. In
    // a script \e is Escape and \r is Return.
    const struct {
        const char* keys;
        int row;
        std::string text;  // the row begins so when the script runs out
    } cases[] = {
        {"t", 2, "  1.     1734  Hero the Mole folk Lamplighter, Level 12"},
        {"t", 23, "                [Press ESC to quit, any other key to continue.]"},
        {"m", 21, "The spider bites you."},
        {"c", 0, "  [Cryptward 1.1.0u Character Dump]"},
        {"c", 2, " Name    : Hero"},
        {"i", 23, "Hit any key to see more information (ESC to abort):"},
        {"i ", 0, "You are using: -more-"},
        {"i ", 1, std::string(8, ' ') + "a) Wielding      : a Short Blade"},  // the item prompt's list
        {"i  ", 0, "You are carrying: -more-"},
        {"i  ", 1, std::string(9, ' ') + "a) a Tallow Candle"},
        {"x", 0, "(Inven: a-a, / equip, ESC) Examine which item?"},
        {"xa", 0, "a Tallow Candle"},
        {"a", 0, "Note:"},
        {"\\e", 0, "Do you want to quit?  [y/n]"},
        {"q", 22, "  " + std::string(menu_second)},  // any other key: nothing
    };
    for (const auto& c : cases) {
        std::string dump = die_with(c.keys);
        // Only the start of the row is compared, as long as the expected text, so whatever follows
        // it does not matter.
        EXPECT_EQ(row(dump, c.row, true).substr(0, c.text.size()), c.text) << c.keys;
    }

    // Back from each screen the tombstone and the menu are as they were.
    for (const char* keys : {"t\\e", "m\\e", "c\\e", "i\\e", "i \\e", "i   ", "xa ", "x\\e", "a\\e", "aRIP\\r", "\\en"}) {
        // Each script enters a screen and leaves it again; the last one presses Escape at the menu
        // and answers the quit question with n.
        std::string dump = die_with(keys);
        EXPECT_EQ(on_stone(dump, 6, true), "Hero") << keys;
        EXPECT_EQ(row(dump, 22, true), "  " + std::string(menu_second)) << keys;
        // The menu's buttons must be complete again after any screen, with none left over and none
        // doubled.
        EXPECT_EQ(labels(), "ESC x m i t c a ") << keys;
    }
    EXPECT_EQ(slots[0].ident & ident_fully_known, ident_fully_known);
    // The note went into the character's diary at the depth of death.
    ASSERT_EQ(count_notes(), 1);
    // The diary is not cleared between runs, so a count of one also shows that the notes abandoned
    // with Escape were not stored.
    EXPECT_STREQ(note_list[0].text, "RIP");
    EXPECT_EQ(note_list[0].kind, note_kind_player);
    EXPECT_EQ(note_list[0].depth, 3);

    // Nothing to examine.
    for (object& slot : slots) slot = {};
    // All slots were emptied, not just the pack, because the item prompt offers the equipment too.
    EXPECT_EQ(row(die_with("x"), 0, true), "You have nothing to examine.");
}

TEST_F(DeathScreens, QuittingTheMenuSavesTheDeadCharacter) {
    bool returned = false;
    // Escape and y confirm quitting, and the run then ends at the -more- of the failed save, so
    // the flow has not returned yet.
    std::string dump = die_with("\\ey", &returned);
    EXPECT_FALSE(returned);
    EXPECT_EQ(row(dump, 0, true), "death save failed! -more-");  // the fixture names no savefile
    // The extra blank dismisses that message. A failed save does not keep the player in the menu:
    // the flow returns all the same.
    die_with("\\ey ", &returned);
    EXPECT_TRUE(returned);
}

TEST_F(DeathScreens, AQuittersDeathIsNotEnteredAndAWinnersDeathIs) {
    std::strcpy(player->cause_of_death, "Quitting");
    std::string dump = die_with("");
    // 44 is the length of the expected text, so only the start of the line is compared.
    EXPECT_EQ(row(dump, 0, true).substr(0, 44), "Score not registered due to quitting.--more-");
    EXPECT_EQ(on_stone(dump, 15, true), "by Quitting.");
    // die_with had emptied the file, so an empty string means that nothing was added.
    EXPECT_EQ(read_score_bytes(), "");

    // A winner who quits is retired: hailed, then entered with the winner's score.
    auto winner_who_quits = [this] {
        // Retiring changes the cause, level and gold, so the character must be made anew before
        // each run; otherwise the second one would not start as a quitter.
        make_known_character();
        std::strcpy(player->cause_of_death, "Quitting");
        player->game_won = 1;
    };
    winner_who_quits();
    dump = die_with("");
    EXPECT_EQ(row(dump, 17, true), std::string(22, ' ') + "All Hail the Mighty King!");
    winner_who_quits();
    // The blank answers the winner's screen, and the run then goes on to the tombstone and the
    // menu.
    dump = die_with(" ");
    EXPECT_EQ(on_stone(dump, 8, true), "Magnificent");
    ASSERT_EQ(read_score_bytes().size(), 128u);
    score_record record;
    // The size is asserted first because the copy reads a whole record. The temporary string lives
    // until the end of this statement, so its data stays valid during the copy.
    std::memcpy(&record, read_score_bytes().data(), sizeof record);
    EXPECT_STREQ(record.cause, "Ripe Old Age");
    // Numbers are stored as text, right-aligned in fixed widths: nine characters for gold, three
    // for depth and level.
    EXPECT_STREQ(record.gold, " 10000567");
    EXPECT_STREQ(record.depth, "  0");
    EXPECT_STREQ(record.level, " 14");
}

TEST_F(DeathScreens, TheEndOfASavedGameShowsWhereTheCharacterWouldStand) {
    // end_current_game opens and closes the score file itself, so the handle the fixture keeps
    // must be closed before each call.
    close_score_file();
    player->character_dead = 0;
    bool returned = false;
    auto end = [&] {
        end_current_game();
        returned = true;
    };
    fresh_message_line();
    std::string dump = run_keys_through_term("", end);
    EXPECT_EQ(row(dump, 0), "Saving game... failed!                  Press Return (or Escape).");
    EXPECT_EQ(screen_cover_depth, 1);
    close_score_file();  // left open by the run that stopped waiting
    fresh_message_line();
    dump = run_keys_through_term("\\r", end);
    EXPECT_EQ(row(dump, 2), "  1.     1734  Hero the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(dump, 3), "               Killed by nobody (yet!) on dungeon level   3");
    close_score_file();
    fresh_message_line();
    // Escape at the same prompt ends the game at once, and the score file is closed again.
    run_keys_through_term("\\e", end);
    EXPECT_TRUE(returned);
    EXPECT_EQ(score_file_handle, -1);

    // A dead character gets the death screens with the file open around them.
    player->character_dead = 1;
    returned = false;
    fresh_message_line();
    // After the first -more-, n answers the bones question, Escape and y leave the menu, and the
    // last blank dismisses the message about the failed save.
    dump = run_keys_through_term(" n\\ey ", end);  // the saved message's -more- first
    EXPECT_TRUE(returned);
    EXPECT_EQ(read_score_bytes().size(), 128u);
    EXPECT_EQ(score_file_handle, -1);

    // Without a score file the preview says so.
    fs::remove(score_path());
    player->character_dead = 0;
    fresh_message_line();
    // Return asks for the preview again, which now has no file to read and must report that
    // instead.
    dump = run_keys_through_term("\\r", end);
    // The save's result is no message: this one starts the line.
    EXPECT_EQ(row(dump, 0).substr(0, 30), "Score file unavailable. -more-");
}

}  // namespace
