// Choosing a spell from a book: the list the object recall shows, the spell menu, the choice
// casting and browsing share, and the command 'b'.
#include "game/spell_books.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/records.h"
#include "game/command_table.h"
#include "game/specialties.h"
#include "game/spell_info.h"
#include "game/spell_names.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "objects/kind_recall.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Book 0: four spells, the fourth illegible; book 1: two spells above the level; book 2 none;
// book 3's starts run backwards.
class SpellBooks : public GameTest {
protected:
    // These records stand in for the real ones through global pointers. The tests rewrite
    // record.book_tval to move the same spells to another realm.
    p_magic record{};
    p_class bookless{};
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        record.book_tval = 90;
        record.spell_stat = stat_int;
        // The spells of book sval run from starts[sval + 1] up to but not including starts[sval +
        // 2]. Book 0 is therefore 0 to 4, book 1 is 4 to 6, book 2 is 6 to 6 and empty, and book 3
        // would run from 6 to 3.
        const uint8_t starts[magic_book_max] = {0, 0, 4, 6, 6, 3, 3, 3, 3, 3, 3, 3};
        std::memcpy(record.book_starts, starts, sizeof starts);
        // The first three numbers of a row are the spell's number, level and mana. The fail
        // percentage on screen is calculated, so the 14 here is shown as 6%. A level of 99 marks
        // an entry as illegible.
        record.spells[0] = {0, 1, 1, 14, 3, 0};     // Magic Missile
        record.spells[1] = {2, 2, 2, 20, 3, 0};     // Phase Door
        record.spells[2] = {10, 5, 3, 25, 3, 0};    // Lightning Bolt
        record.spells[3] = {1, 99, 1, 10, 3, 0};    // illegible
        record.spells[4] = {23, 20, 10, 30, 3, 0};  // Fire Bolt
        record.spells[5] = {26, 25, 12, 30, 3, 0};  // Frost Ball
        player_magic_record = &record;
        // Level 3 reaches the first two spells, at levels 1 and 2, but not Lightning Bolt at 5 nor
        // the spells of book 1 at 20 and 25.
        player->character_level = 3;
        player->stat_table_index[stat_int] = 15;
        // Bit n belongs to entry n of the spell list, not to the spell's number, so 0x2 marks
        // entry 1. Entry 0 stays unmarked and is listed as untried.
        player->spells_worked_bits[0] = 0x2;  // Phase Door was cast
        // A copy of the current class without its specialty bits, for the one test that needs a
        // class with neither books nor probing.
        bookless = *player_class_record;
        bookless.specials = 0;
    }
    void TearDown() override {
        small_screen_flag = 0;
        // A test that stops at the question leaves the list button registered, and it would leak
        // into the next test.
        remove_key_button('*');
        // Points the globals away from record and bookless before the fixture is destroyed.
        point_player_records();
        GameTest::TearDown();
    }
    static int book_kind(int sval) { return find_kind_index(90, sval); }
    static bool has_button(uint8_t key) {
        for (int i = 0; i < key_buttons.count; i++)
            if (key_buttons.buttons[i].key == key) return true;
        return false;
    }
    static std::string unwound(const std::string& shown) {
        while (screen_cover_depth > 0) restore_screen();
        return shown;
    }
    // choose_spell with the keys: its answer and index, and the dump.
    bool chosen = false;
    // Starts at 99, which is neither an entry nor one of the answers -1 and -2, so a test that
    // sees those knows that choose_spell wrote them.
    int index = 99;
    std::string choose(const char* keys, const char* verb = "cast", int sval = 0, bool colours = false) {
        chosen = false;
        index = 99;
        // The realm is taken from the record, so a test that changes book_tval asks for a book of
        // the matching realm without passing it.
        return unwound(play(keys, [&] { chosen = choose_spell(&index, verb, record.book_tval, sval); }, colours));
    }
    int menu_key = -1;
    // Takes the tval as given, unlike choose, so a test can ask for a book of a realm the player
    // does not read. The key starts at -1 to stay distinct from the answer 0 for no list.
    std::string menu(const char* keys, bool browsing, int tval = 90, int sval = 0, bool colours = false) {
        menu_key = -1;
        return unwound(play(keys, [&] { menu_key = spell_menu("Pick: ", tval, sval, browsing); }, colours));
    }
    std::string command(const char* keys) {
        player->energy_spent = 0;
        return unwound(play(keys, [] { dispatch_command(false); }));
    }
};

TEST_F(SpellBooks, TheObjectRecallListsABooksSpellsInTheirColours) {
    // The recall places the list one column further right than the spell menu does: letters at
    // column 16 here and at 15 there. The substr offsets in the two tests differ for that reason.
    std::string shown = play("", [] { show_kind_recall(book_kind(0)); }, true);
    EXPECT_EQ(dump_row(shown, 1, true), "                                    [Apprentice Workings]");
    EXPECT_EQ(dump_row_colours(shown, 1).substr(36, 3), "RRR") << "the title colour of the low books";
    EXPECT_EQ(dump_row(shown, 2, true), "                   Name                          Lv Mana Fail Info");
    EXPECT_EQ(dump_row(shown, 3, true),
              "                a) Magic Missile                  1    1   6% untried");
    EXPECT_EQ(dump_row(shown, 4, true),
              "                b) Phase Door                     2    2  10% range 10");
    EXPECT_EQ(dump_row(shown, 5, true),
              "                c) Lightning Bolt                 5    3  27% too difficult");
    EXPECT_EQ(dump_row(shown, 6, true), "                d) (illegible)");
    EXPECT_EQ(dump_row(shown, 7, true), "");
    const std::string untried = dump_row_colours(shown, 3), cast = dump_row_colours(shown, 4),
                      difficult = dump_row_colours(shown, 5), illegible = dump_row_colours(shown, 6);
    // Each pair of samples takes three characters of the name at column 19 and three of the info
    // text at column 62. Only the spell already cast uses different colours for the two.
    EXPECT_EQ(untried.substr(19, 3) + untried.substr(62, 3), "wwwwww");
    EXPECT_EQ(cast.substr(19, 3) + cast.substr(62, 3), "RRRBBB");
    EXPECT_EQ(difficult.substr(19, 3) + difficult.substr(62, 3), "WWWWWW");
    EXPECT_EQ(illegible.substr(16, 5), "sssss");

    // A row left from a longer list is cleared after the last spell.
    play("", [] { term_put_text_at(0, 7, -1, 1, "left over"); });
    // The last two arguments are the row and column. The title is on row 1, the heading on row 2
    // and the two spells of book 1 on rows 3 and 4, so row 5 is the one cleared.
    shown = play("", [] { print_spell_list(90, 1, 1, 14); }, true);
    EXPECT_EQ(dump_row(shown, 3, true).substr(14, 20), "  a) Fire Bolt      ");
    EXPECT_EQ(dump_row(shown, 5, true), "");
    shown = play("", [] { print_spell_list(90, 4, 1, 14); }, true);
    // The title is centred, so its column depends on the length of the name and is looked up by
    // its bracket.
    EXPECT_EQ(dump_row_colours(shown, 1).substr(dump_row(shown, 1, true).find('['), 1), "r") << "the high books' colour";

    // Another realm, an sval past the books, an empty book and backward starts list nothing
    // but the title of the empty ones.
    const struct {
        // The last two books have no entries to list, one because its range is 6 to 6 and one
        // because it runs from 6 down to 3, but they are valid books and still get a title and
        // heading.
        int tval, sval;
        bool titled;
    } cases[] = {{91, 0, false}, {90, 9, false}, {90, -1, false}, {90, 2, true}, {90, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tval << "/" << c.sval);
        // Clearing inside the run keeps text from the previous case from being taken for output of
        // this one.
        shown = play("", [&] {
            term_clear_screen();
            print_spell_list(c.tval, c.sval, 1, 14);
        });
        EXPECT_EQ(dump_row(shown, 2).empty(), !c.titled);
        EXPECT_EQ(dump_row(shown, 3), "");
    }
}

TEST_F(SpellBooks, TheMenuShowsTheBookAndAnswersAKey) {
    std::string shown = menu("", true, 90, 0, true);
    ASSERT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0, true), "Pick:");
    EXPECT_EQ(dump_row(shown, 1, true), "                                   [Apprentice Workings]");
    EXPECT_EQ(dump_row(shown, 2, true), "                 Name                          Lv Mana Fail Info");
    EXPECT_EQ(dump_row(shown, 3, true), "               a) Magic Missile                  1    1   6% untried");
    EXPECT_EQ(dump_row(shown, 4, true), "               b) Phase Door                     2    2  10% range 10");
    EXPECT_EQ(dump_row(shown, 5, true), "               c) Lightning Bolt                 5    3  27% too difficult");
    EXPECT_EQ(dump_row_colours(shown, 4).substr(18, 3) + dump_row_colours(shown, 4).substr(61, 3), "RRRBBB");
    EXPECT_EQ(dump_row_colours(shown, 5).substr(18, 3), "WWW");
    // Browsing, the description of the spell under the cursor, only for a reached spell.
    EXPECT_EQ(dump_row(shown, 7, true), "                    Fires a bolt of raw mana at a single monster.");
    EXPECT_EQ(dump_row_colours(shown, 7).substr(20, 5), "BBBBB");
    shown = menu("2", true);
    EXPECT_EQ(dump_row(shown, 7), "                    Teleports you a short distance away.");
    // Two steps down reach Lightning Bolt at level 5, above the player's 3, and its description is
    // withheld.
    shown = menu("22", true);
    EXPECT_EQ(dump_row(shown, 7), "") << "too difficult: none";
    EXPECT_EQ(menu("", false).find("Fires a bolt"), std::string::npos) << "only while browsing";

    // The small screen: the title and the rows from column 0.
    small_screen_flag = 1;
    // The small screen drops the margin of 15 columns, which moves the letters to column 0.
    shown = menu("", false);
    EXPECT_EQ(dump_row(shown, 1), "[Apprentice Workings]");
    EXPECT_EQ(dump_row(shown, 2), "     Name                          Lv Mana Fail Info");
    EXPECT_EQ(dump_row(shown, 3), "a) Magic Missile                  1    1   6% untried");
    small_screen_flag = 0;

    // When not browsing, the answer is the letter of the chosen row, whether typed or picked with
    // Enter or space: "2\\r" steps down once and gives b. Lightning Bolt is answered with c
    // although it is too difficult, so judging the choice is left to the caller. The 4 key acts as
    // ESC, 27. Browsing ignores letters and the star, and a book with no spells answers 27 without
    // waiting. An answer of 0 means that there is no such book in this realm.
    const struct {
        const char* keys;
        bool browsing;
        int tval, sval;
        int expected;
    } cases[] = {
        {"c", false, 90, 0, 'c'},  {"a", false, 90, 0, 'a'},    {"2\\r", false, 90, 0, 'b'},
        {"22\\s", false, 90, 0, 'c'}, {"*", false, 90, 0, '*'},   {"\\e", false, 90, 0, 27},
        {"4", false, 90, 0, 27},   {"a\\e", true, 90, 0, 27},   {"*\\e", true, 90, 0, 27},
        {"x\\e", false, 90, 0, 27}, {"", false, 91, 0, 0},      {"", false, 90, 9, 0},
        {"", true, 90, 2, 27},     {"", true, 90, 3, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << (c.browsing ? " browsing " : " ") << c.tval << "/" << c.sval);
        menu(c.keys, c.browsing, c.tval, c.sval);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(menu_key, c.expected);
        EXPECT_EQ(screen_cover_depth, 0);
    }
}

TEST_F(SpellBooks, ChoosingAsksByLetterAndRefusesWhatCannotBeCast) {
    std::string shown = choose("");
    ASSERT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Spells a-d, *=List, ESC=exit) Cast which spell?");
    // The run stopped at the question, and the button for the list exists while it is being asked.
    EXPECT_TRUE(has_button('*'));

    // A letter with no spell behind it rings the bell and asks again, which is why those rows need
    // an ESC. A spell that is too difficult rings too but ends the choice at once, so "c" has
    // none. In "Anb" the upper-case letter asks for confirmation, the n returns to the question
    // and b then chooses entry 1. In "**b" the list is opened and closed again before the letter.
    const struct {
        const char* keys;
        bool chosen;
        int index;
        strings bells;
    } cases[] = {
        {"a", true, 0, {}},
        {"b", true, 1, {}},
        {"\\e", false, -1, {}},
        {"z\\e", false, -1, {"Illegal spell choice!"}},
        {"e\\e", false, -1, {"Illegal spell choice!"}},  // past the book
        {"c", false, -1, {"Illegal spell choice!"}},     // too difficult: the choice ends
        {"Ay", true, 0, {}},
        {"Anb", true, 1, {}},
        {"**b", true, 1, {}},
        {"?\\e", false, -1, {}},
        {"\\{5,20}\\e", false, -1, {"Illegal spell choice!"}},  // a tap is no letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Reading the bells and messages also empties them, so what is compared below comes from
        // this case alone.
        logged_bells();
        take_messages();
        choose(c.keys);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(logged_bells(), c.bells);
        EXPECT_FALSE(has_button('*'));
        // What is kept for a repeat is the entry's index and not the letter, since the repeat test
        // below feeds an index back in.
        if (c.chosen) {
            ASSERT_GE(repeat_buffer.length, 1);
            EXPECT_EQ(repeat_buffer.values[repeat_buffer.length - 1], c.index) << "kept for repeating";
        }
        // A choice kept for repeating or a list left open would change how the next case starts.
        repeat_buffer = {};
        player->item_list_shown = 0;
    }
    take_messages();
    choose("c");
    // The first message belongs to the bell and the second is the refusal itself.
    EXPECT_EQ(take_messages(), (strings{"Illegal spell choice!", "You may not cast that spell."}));

    // An upper-case letter asks first, a no asks for the spell again.
    shown = choose("A");
    EXPECT_EQ(dump_row(shown, 0), "Cast Magic Missile (1 mana, 6% fail)?  [y/n]");
    shown = choose("An");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Spells a-d, *=List, ESC=exit) Cast which spell?");

    // '*', space and '?' show the list, with its own prompt; the list answers by letter too.
    for (const char* keys : {"*", "\\s", "?"}) {
        // Whether the list is open is remembered in the player record between calls. Without the
        // reset the second key would close the list that the first one opened.
        player->item_list_shown = 0;
        shown = choose(keys);
        EXPECT_EQ(dump_row(shown, 0), "(Spells a-d, *=Hide, ESC=exit) Cast which spell?") << keys;
        EXPECT_EQ(dump_row(shown, 3).substr(15, 16), "a) Magic Missile");
    }
    player->item_list_shown = 0;
    shown = choose("*b");
    EXPECT_TRUE(chosen);
    EXPECT_EQ(index, 1);
    // With show_lists the list opens at once.
    player->item_list_shown = 0;
    // Set after the other checks, since from here on each question would start with the list open.
    options->option_values[opt_show_lists] = 1;
    shown = choose("");
    EXPECT_EQ(dump_row(shown, 0), "(Spells a-d, *=Hide, ESC=exit) Cast which spell?");
}

TEST_F(SpellBooks, EachRealmAsksInItsWordsAndEmpoweredMagicSaysSo) {
    const struct {
        int tval;
        const char* verb;
        const char* prompt;
    } realms[] = {
        {90, "cast", "(Spells a-d, *=List, ESC=exit) Cast which spell?"},
        {91, "pray", "(Prayers a-d, *=List, ESC=exit) Pray which prayer?"},
        {92, "use", "(Druidic lores a-d, *=List, ESC=exit) Use which druidic lore?"},
        {93, "perform", "(Rituals a-d, *=List, ESC=exit) Perform which ritual?"},
    };
    for (const auto& r : realms) {
        // The same four spells serve all the realms; only the book type changes, and the words for
        // the spells and the list prompt follow from it.
        record.book_tval = static_cast<uint8_t>(r.tval);
        EXPECT_EQ(dump_row(choose("", r.verb), 0), r.prompt);
        take_messages();
        // Entry 2 is still above the player's level, so each realm gives its own refusal. The verb
        // is the caller's, while the noun comes from the realm.
        choose("c", r.verb);
        EXPECT_EQ(take_messages(), (strings{"Illegal spell choice!", std::string("You may not ") + r.verb + " that " +
                                           (r.tval == 90   ? "spell"
                                            : r.tval == 91 ? "prayer"
                                            : r.tval == 92 ? "druidic lore"
                                                           : "ritual") +
                                           "."}));
    }
    // The loop left the record on the rituals' realm, and the prompts below are those for spells.
    record.book_tval = 90;
    // The learned entry counts only while specialties_in_use covers it, so both have to be set for
    // the gauge to matter.
    player->learned_specialties[0] = specialty_heighten_magic;
    player->specialties_in_use = 1;
    // One gauge value is taken from each step of the wording: 40 shows nothing, 50 the plain word,
    // 95 the one with exclamation marks and 155 the one with stars.
    const struct {
        int gauge;
        const char* prompt;
    } bonuses[] = {
        {40, "(Spells a-d, *=List, ESC=exit) Cast which spell?"},  // a bonus of 5
        {50, "(Spells a-d, *=List, ESC=exit) (Empowered) Cast which spell?"},
        {95, "(Spells a-d, *=List, ESC=exit) (Empowered!!) Cast which spell?"},
        {155, "(Spells a-d, *=List, ESC=exit) (**Empowered**) Cast which spell?"},
    };
    for (const auto& b : bonuses) {
        player->spell_gauge = static_cast<int16_t>(b.gauge);
        EXPECT_EQ(dump_row(choose(""), 0), b.prompt) << b.gauge;
    }
    // The longest prompt is cut to 78 characters.
    record.book_tval = 92;
    // The gauge is still 155 from the last pass of the loop, which adds the longest of the marks
    // to the longest of the realm names.
    std::string row = dump_row(choose("", "use"), 0);
    EXPECT_EQ(row, "(Druidic lores a-d, *=List, ESC=exit) (**Empowered**) Use which druidic lore?");
}

TEST_F(SpellBooks, ABookBeyondTheLevelCannotBeCastFromButCanBeBrowsed) {
    // The two spells of book 1 need levels 20 and 25, so none can be cast at level 3. The answer
    // is -2, which lets a caller tell this from a question the player left with ESC, answered by
    // -1.
    choose("", "cast", 1);
    EXPECT_FALSE(waited_at_end) << "no question";
    EXPECT_FALSE(chosen);
    EXPECT_EQ(index, -2);
    EXPECT_FALSE(has_button('*'));
    // An empty book, a backward range and an sval past the books count as holding nothing to cast,
    // with the same answer and no question.
    for (int sval : {2, 3, 9}) {
        choose("", "cast", sval);
        EXPECT_EQ(index, -2) << sval;
    }
    // The verb "browse" lifts the level limit, so the same book opens and lists Fire Bolt.
    std::string shown = choose("", "browse", 1);
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Browsing) Choose a spell, or ESC:");
    EXPECT_EQ(dump_row(shown, 3).substr(15, 12), "a) Fire Bolt");
    // Browsing never chooses: only ESC ends it.
    choose("ab2\\r\\s\\e", "browse", 0);
    EXPECT_FALSE(waited_at_end);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(index, -1);
}

TEST_F(SpellBooks, ARepeatedCastTakesItsEntryWhileItIsStillAllowed) {
    // Entries 0 and 1 can still be cast and are taken without a question. Entry 2 is too
    // difficult, entry 4 belongs to book 1 and not to the book asked for, and -3 and 63 lie
    // outside the record's six spells, so the player is asked instead.
    const struct {
        int repeated;
        bool asked;
    } cases[] = {{1, false}, {0, false}, {2, true}, {4, true}, {-3, true}, {63, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeated);
        repeat_buffer = {};
        // The buffer then holds a command key followed by the spell index. Position 1 makes the
        // index the next value to be read, as it would be while a cast is repeated.
        push_repeat_value('m');
        push_repeat_value(c.repeated);
        repeat_buffer.position = 1;
        choose("");
        EXPECT_EQ(waited_at_end, c.asked);
        if (!c.asked) {
            EXPECT_TRUE(chosen);
            EXPECT_EQ(index, c.repeated);
        } else {
            // Only the command key remains, so the answer given now can take the place of the
            // stale one.
            EXPECT_EQ(repeat_buffer.length, 1) << "the stale entry is dropped";
        }
    }
}

TEST_F(SpellBooks, BrowsingTakesABookOfTheRealmAndUsesNoEnergy) {
    // Without a book each realm says so in its words.
    const struct {
        int tval;
        const char* nothing;
    } realms[] = {
        {90, "You have no magic books that you can read."},
        {91, "You have no holy books that you can read."},
        {92, "You have no stones that you can read."},
        {93, "You have no tomes that you can read."},
    };
    // Only the test's book type changes here, and the player carries nothing readable yet. The
    // books are added after this loop for that reason.
    for (const auto& r : realms) {
        record.book_tval = static_cast<uint8_t>(r.tval);
        take_messages();
        command("b");
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(take_messages(), strings{r.nothing});
    }
    record.book_tval = 90;
    object& book = inventory[0];
    init_object_from_kind(&book, book_kind(0));
    book.number = 1;
    object& empty = inventory[1];
    // Of the right type but without spells. The prompt below offers only a-a, which shows that
    // slot 1 was left out.
    init_object_from_kind(&empty, book_kind(2));  // no spells: not offered
    empty.number = 1;
    std::string shown = command("b");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Inven: a-a, * to see, ESC) Browse which magic book?");
    // The second key picks the book in slot 0 and the run then waits in its spell list.
    shown = command("ba");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Browsing) Choose a spell, or ESC:");
    EXPECT_EQ(dump_row(shown, 3).substr(15, 16), "a) Magic Missile");
    // Inside the book the step down and the letter choose nothing, and ESC closes it.
    shown = command("ba2a\\e");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(player->energy_spent, 0);
    EXPECT_EQ(dump_row(shown, 3).find("Magic Missile"), std::string::npos) << "the screen is back";
    // The browsed book also becomes the kind the recall display shows.
    EXPECT_EQ(player->recall_kind, book_kind(0));

    // An object chosen beforehand that is no readable book is not browsed.
    player->command_item = 2;
    object& potion = inventory[2];
    // An index of 0 means that no such kind was found. The empty book is then used instead, which
    // cannot be browsed either, so the test holds in both cases.
    init_object_from_kind(&potion, find_kind_index(75, 0) ? find_kind_index(75, 0) : book_kind(2));
    potion.number = 1;
    take_messages();
    shown = command("b");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(take_messages(), strings{"You have no magic books that you can read."});
    player->command_item = 1;  // the empty book
    command("b");
    EXPECT_FALSE(waited_at_end);
    // Slots 1 and 2 were given by their own numbers, while slot 0 is given as 100.
    player->command_item = 100;  // the first slot, readable
    shown = command("b");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0), "(Browsing) Choose a spell, or ESC:");

    // The prompts of the other realms.
    const struct {
        int tval;
        const char* prompt;
    } prompts[] = {{91, "Browse which holy book?"}, {92, "Browse which stone of lore?"}, {93, "Browse which tome?"}};
    // The question has to appear again here, so the slot preset above may count for one command
    // only.
    for (const auto& p : prompts) {
        record.book_tval = static_cast<uint8_t>(p.tval);
        // The object's type has to change along with the record's, or the book would belong to
        // another realm and not be offered.
        book.tval = static_cast<uint8_t>(p.tval);
        shown = command("b");
        // The row begins with the inventory part of the prompt, so the wording is searched for and
        // not compared as a whole.
        EXPECT_NE(dump_row(shown, 0).find(p.prompt), std::string::npos) << dump_row(shown, 0);
    }
}

TEST_F(SpellBooks, AClassWithoutBooksProbesOrCannotRead) {
    // A book type of zero means a class without books. What the command does then depends on
    // whether the class can probe.
    record.book_tval = 0;
    take_messages();
    std::string shown = command("b");
    // The fixture's usual class brings the probing through its specialty bits. Without it the
    // screen expected below would never be shown, so the test stops here.
    ASSERT_TRUE(player_has_specialty(specialty_probe));
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 1), "     Warrior Pseudo-Probing Ability:");
    EXPECT_EQ(dump_row(shown, 4), "     Warriors learn to probe monsters at level 35.  This costs nothing except");
    EXPECT_EQ(dump_row(shown, 11), "         (Press any key to continue.)");
    shown = command("bx");
    EXPECT_FALSE(waited_at_end) << "a key closes it";
    EXPECT_EQ(dump_row(shown, 1).find("Warrior"), std::string::npos);
    EXPECT_EQ(player->energy_spent, 0);

    // With the specialty bits cleared there is no probing left to explain, and the command refuses
    // with a message instead.
    player_class_record = &bookless;
    command("b");
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(take_messages(), strings{"You cannot read books!"});
}

TEST_F(SpellBooks, EverySpellOfTheLibraryHasANameAndADescription) {
    // The tables loaded from the data are used here, not the fixture's record, so this test stops
    // at once if they are absent.
    ASSERT_TRUE(limits && p_magic_table);
    int listed = 0;
    for (int c = 0; c < limits->p_class_count; c++) {
        const p_magic& magic = p_magic_table[c];
        if (!magic.book_tval) continue;
        // The highest index read is book_starts[10], for sval 8. A book that is empty or runs
        // backwards gives the inner loop nothing to do.
        for (int sval = 0; sval <= 8; sval++) {
            for (int entry = magic.book_starts[sval + 1]; entry < magic.book_starts[sval + 2]; entry++) {
                const int number = magic.spells[entry].spell_number;
                SCOPED_TRACE(testing::Message() << "class " << c << " entry " << entry << " spell " << number);
                // Both limits are asserted and not just expected, because the number is used as an
                // index into the name and description tables right after.
                ASSERT_GE(number, 0);
                ASSERT_LT(number, spell_number_count);
                EXPECT_STRNE(spell_names[number], "");
                EXPECT_STRNE(spell_names[number], "(blank)");
                EXPECT_STRNE(spell_descriptions[number], "");
                // Counts entries and not distinct spells, so a spell shared by several classes is
                // counted once for each of them.
                listed++;
            }
        }
    }
    // Guards against a pass that proves nothing: with empty tables the loops above would find no
    // fault because they would visit no spell.
    EXPECT_GT(listed, 200);
    // Descriptions fit two rows below the list and leave the numbers to the info text.
    for (int n = 0; n < spell_number_count; n++) {
        // Checked over the whole table, including numbers that no class lists.
        EXPECT_LE(std::strlen(spell_descriptions[n]), 140u) << n;
        EXPECT_EQ(std::strpbrk(spell_descriptions[n], "0123456789"), nullptr) << n;
        // A name and a description must come together or both be missing. The exception is
        // "(blank)", a name that may go without a description.
        EXPECT_EQ(spell_names[n][0] != 0, spell_descriptions[n][0] != 0 || std::strcmp(spell_names[n], "(blank)") == 0)
            << n;
    }
    EXPECT_STREQ(spell_name_of(287), "");
    // A number below the table must give an empty text and not read in front of it.
    EXPECT_STREQ(spell_description_of(-1), "");
}

}  // namespace
