// Learning specialties: the class's list, the gain menu, the learning step and 'O'.
#include "game/specialty_learning.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "game/command_table.h"
#include "game/specialties.h"
#include "game/specialty_names.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/options.h"
#include "screens/notes.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// A new Sellsword's list, in increasing order.
const int sellsword_list[] = {0, 1, 3, 4, 20, 21, 22, 24, 25, 26, 60, 63, 65};
// Thirteen entries make the menu letters a to m, and put the rows at 2 to 14 with the description
// from row 15.
constexpr int sellsword_count = 13;

// Runs the learning code with scripted keys and reads the resulting screen as text. The tests
// change the global player, options and class pointer, so SetUp and TearDown have to mirror each
// other around the base fixture's own steps.
class SpecialtyLearning : public GameTest {
protected:
    // Set only when SetUp allocated the note list itself, so that TearDown never releases a list
    // that was there before.
    bool own_notes = false;
    p_class short_class{};
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        if (!note_list) {
            allocate_note_list();
            own_notes = true;
        }
        // Emptied for each test, because the tests count notes and read entry 0.
        std::memset(note_list, 0, note_list_size * sizeof *note_list);
        // A copy of the current class whose list has just two specialties. It becomes active only
        // when a test points player_class_record at it, which lets a test exhaust the list with
        // two learned entries.
        short_class = *player_class_record;
        std::memset(short_class.specialties, no_specialty, sizeof short_class.specialties);
        short_class.specialties[0] = specialty_evasion;
        short_class.specialties[1] = specialty_armsman;
    }
    void TearDown() override {
        small_screen_flag = 0;
        // Without this the class pointer could keep pointing into short_class after the fixture is
        // gone.
        point_player_records();  // off the fixture's class
        if (own_notes) release_note_list();
        GameTest::TearDown();
    }
    void learn(int index, uint8_t number) { player->learned_specialties[index] = number; }
    // The gain menu run with the keys; its answer and row.
    bool chosen = false;
    int chosen_row = -1;
    // Both results are reset before the run, so a menu abandoned when the keys run out reads as
    // nothing chosen and row -1. The dump is taken by play before unwound puts covered screens
    // back, so it still shows the menu.
    std::string choose(const char* keys, bool with_colours = false) {
        chosen = false;
        chosen_row = -1;
        return unwound(play(keys, [this] { chosen = choose_specialty(&chosen_row); }, with_colours));
    }
    std::string command(const char* keys) {
        // Cleared first so a test can tell whether the command itself spent energy.
        player->energy_spent = 0;
        return unwound(play(keys, [] { dispatch_command(false); }));
    }
    // The dump, with the screens a display left waiting put back.
    static std::string unwound(const std::string& shown) {
        while (screen_cover_depth > 0) restore_screen();
        return shown;
    }
    static bool has_button(uint8_t key) {
        for (int i = 0; i < key_buttons.count; i++)
            if (key_buttons.buttons[i].key == key) return true;
        return false;
    }
};

TEST_F(SpecialtyLearning, OnlyTheClassListNotYetLearnedCanBeLearned) {
    for (int number : sellsword_list) EXPECT_TRUE(can_learn_specialty(number)) << number;
    learn(0, specialty_evasion);
    // The last of the ten entries is used on purpose: a search for learned numbers has to cover
    // the whole array, not just the nine that can be filled by learning.
    learn(9, specialty_fury);  // a tenth entry counts as learned too
    const struct {
        int number;
        bool expected;
    } cases[] = {
        {specialty_evasion, false}, {specialty_fury, false}, {specialty_clarity, false},  // not listed
        {specialty_bow_speed_good, false}, {no_specialty, false}, {-1, false},             {256, false},
        {specialty_armor_mast, true},
    };
    // The value 256 would become 0, a number on the list, if it were narrowed to a byte, and -1
    // would become the empty mark. Both have to be refused as they are.
    for (const auto& c : cases) EXPECT_EQ(can_learn_specialty(c.number), c.expected) << c.number;

    // A damaged save's entries, a 255 and a number no class lists, are never offered.
    learn(1, 200);
    learn(2, no_specialty);
    // Evasion and Fury are on the class list and already learned, so 13 - 2 = 11 rows remain. The
    // entries 200 and no_specialty match nothing on the list and take no row away.
    EXPECT_EQ(collect_learnable_specialties(), sellsword_count - 2);
    for (int i = 0; i < specialty_menu_row_count; i++) {
        EXPECT_NE(specialty_menu_rows[i], specialty_evasion);
        EXPECT_NE(specialty_menu_rows[i], 200);
        // The first row has no predecessor to compare with. Strictly increasing numbers also rule
        // out duplicates.
        if (i) {
            EXPECT_LT(specialty_menu_rows[i - 1], specialty_menu_rows[i]);
        }
    }
    // Past the list's end nothing counts.
    short_class.specialties[2] = no_specialty;
    // Clarity sits behind the first no_specialty, which ends the list, so it must not be found
    // although it is in the array.
    short_class.specialties[3] = specialty_clarity;
    player_class_record = &short_class;
    EXPECT_FALSE(can_learn_specialty(specialty_clarity));
    EXPECT_TRUE(can_learn_specialty(specialty_armsman));
}

TEST_F(SpecialtyLearning, TheGainMenuListsTheRowsWithTheDescriptionUnderTheCursor) {
    std::string shown = choose("", true);
    ASSERT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 0, true), "(Specialties: a-m, ESC=exit) Gain which specialty (1 available)?");
    for (int i = 0; i < sellsword_count; i++) {
        std::string expected = std::string(1, static_cast<char>('a' + i)) + ") " +
                               specialty_display_names[static_cast<size_t>(sellsword_list[i])];
        // The first four columns are dropped from the comparison, leaving the letter and the name.
        EXPECT_EQ(dump_row(shown, 2 + i, true).substr(4), expected);
    }
    // The name light green under the cursor, green elsewhere; the description light blue below.
    EXPECT_EQ(dump_row_colours(shown, 2).substr(7, 5), "GGGGG");
    // The name starts at column 7: four columns of margin, then the letter, the bracket and a
    // space.
    EXPECT_EQ(dump_row_colours(shown, 3).substr(7, 5), "ggggg");
    EXPECT_EQ(dump_row(shown, 15, true), "   Increases the effects of body armor.");
    EXPECT_EQ(dump_row_colours(shown, 15).substr(3, 9), "BBBBBBBBB");

    // Down a row the description follows; a long one wraps at the indent.
    shown = choose("22");
    EXPECT_EQ(dump_row(shown, 15), "   Gives a good chance to avoid melee attacks and a great chance to avoid");
    EXPECT_EQ(dump_row(shown, 16), "   missile weapons when lightly armored.");

    // The small screen has a shorter title, and with two slots free the count in it changes as
    // well.
    small_screen_flag = 1;
    player->free_specialty_slots = 2;
    shown = choose("");
    EXPECT_EQ(dump_row(shown, 0), "(Specialties: a-m, ESC) Gain which (2 left)?");
    // On a narrow, short term the title is cut at the edge and a long description wraps off
    // the last row.
    ASSERT_EQ(headless_resize(&screen, 40, 16), 0);
    // The term is now 40 columns wide and 16 rows high, so row 15 is the last one and only the
    // first line of a description can appear.
    shown = choose("2");
    EXPECT_EQ(dump_row(shown, 0), "(Specialties: a-m, ESC) Gain which (2 le");
    EXPECT_EQ(dump_row(shown, 3), "    b) Shield Mastery");
    EXPECT_EQ(dump_row(shown, 15), "   Improves shield AC, chance of");
    // Sixteen steps down are more than the twelve needed to reach the last row. The cursor stops
    // there instead of wrapping, since the description shown is still the one of Regeneration.
    shown = choose("2222222222222222");
    EXPECT_EQ(dump_row(shown, 14), "    m) Regeneration");
    EXPECT_EQ(dump_row(shown, 15), "   Improves hit point regeneration;");
}

TEST_F(SpecialtyLearning, ASelectionIsConfirmedANoKeepsTheMenuAndEscapeChoosesNothing) {
    // Each choice takes two answers, a letter or Enter on the cursor's row and then y or n. In
    // "cnby" the third row is declined and the second accepted, so the row reported is 1 and not
    // the 2 picked first.
    const struct {
        const char* keys;
        bool chosen;
        int row;
    } cases[] = {
        {"cy", true, 2}, {"22\\ry", true, 2}, {"my", true, 12}, {"\\e", false, -1}, {"cn\\e", false, -1},
        {"cnby", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string after = choose(c.keys);
        EXPECT_FALSE(waited_at_end);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(chosen_row, c.row);
        EXPECT_EQ(dump_row(after, 2).find("a) "), std::string::npos) << "the screen is restored";
    }
    // Declined, the same list is shown again at the same row.
    std::string declined = choose("cn");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(declined, 4).substr(4), "c) Evasion");
    EXPECT_EQ(dump_row(declined, 15), "   Gives a good chance to avoid melee attacks and a great chance to avoid");
    // Whole dumps are compared: declining the third row must leave the same screen as walking the
    // cursor down to it.
    EXPECT_EQ(declined, choose("22"));
}

TEST_F(SpecialtyLearning, LearningFillsTheSlotQuietlyWithANote) {
    player->current_depth = 6;
    player->character_level = 12;
    // Both flag words start at zero, so the bits found later were set by learning.
    player->update_flags = player->redraw_flags = 0;
    unwound(play("", learn_specialty));
    ASSERT_TRUE(waited_at_end);
    EXPECT_EQ(buttons_on_status_line, 0) << "the menu's buttons are on the bottom row";
    EXPECT_EQ(bottom_row_buttons_left, 0);

    // The run above was cut off inside the menu and left this at 0. It is set back by hand so that
    // the check after the next run shows whether learning restores it.
    buttons_on_status_line = 1;
    play("cy", learn_specialty);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(player->learned_specialties[0], specialty_evasion);
    EXPECT_EQ(player->learned_specialties[1], no_specialty);
    EXPECT_EQ(player->free_specialty_slots, 0);
    // The previous count has to follow the free count down to 0. If it stayed at 1, the next
    // recalculation would see a difference to announce.
    EXPECT_EQ(player->previous_free_specialty_slots, 0);
    EXPECT_EQ(buttons_on_status_line, 1);
    const uint32_t updates = update_bonuses | update_light_radius | update_hit_points | update_mana | update_specialties;
    // Masking the flags demands all five bits and tolerates others that may be set too.
    EXPECT_EQ(player->update_flags & updates, updates);
    EXPECT_TRUE(player->redraw_flags & redraw_specialties);
    ASSERT_EQ(count_notes(), 1);
    EXPECT_STREQ(note_list[0].text, "Gained the Evasion specialty.");
    EXPECT_EQ(note_list[0].kind, note_kind_specialty);
    EXPECT_EQ(note_list[0].depth, 6);
    EXPECT_EQ(note_list[0].character_level, 12);
    // The slots' recalculation finds nothing to announce, and the new specialty counts.
    take_messages();
    // Only this one update is requested, so a message that appears can be put down to the slot
    // recalculation alone.
    player->update_flags = update_specialties;
    handle_pending_updates();
    EXPECT_EQ(take_messages(), strings{});
    EXPECT_TRUE(player_has_specialty(specialty_evasion));
}

TEST_F(SpecialtyLearning, NineLearnedOrAnEmptyListLearnNothing) {
    // Nine is the limit for learning although the array has ten entries, so a free slot and four
    // unlearned specialties on the list do not help.
    for (int i = 0; i < 9; i++) learn(i, static_cast<uint8_t>(sellsword_list[i]));
    play("", learn_specialty);
    EXPECT_FALSE(waited_at_end) << "no menu";
    EXPECT_EQ(take_messages(), strings{"Maximum specialties known."});
    EXPECT_EQ(count_notes(), 0);

    for (int i = 0; i < 9; i++) learn(i, no_specialty);
    // Both entries of the two-specialty class are learned here, which leaves nothing to offer
    // although the limit is far away.
    learn(0, specialty_evasion);
    learn(1, specialty_armsman);
    player_class_record = &short_class;
    play("", learn_specialty);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(take_messages(), strings{"No specialties available."});
    EXPECT_EQ(buttons_on_status_line, 1);
    // A refusal must not use up the slot.
    EXPECT_EQ(player->free_specialty_slots, 1);
    EXPECT_EQ(count_notes(), 0);
}

TEST_F(SpecialtyLearning, TheCommandOffersViewAndLearnWhileASlotIsFree) {
    learn(0, specialty_armsman);
    learn(1, specialty_evasion);
    // The list shows what is stored, while player_has_specialty honours the count, so Evasion
    // appears on row 3 below and still fails the check.
    player->specialties_in_use = 1;  // a level lost: Evasion is listed but does not count
    player->free_specialty_slots = 1;
    std::string shown = command("Ov");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 2), "    a) Specialty Ability: Armsman");
    EXPECT_EQ(dump_row(shown, 3), "    b) Specialty Ability: Evasion");
    EXPECT_EQ(dump_row(shown, 4), "    c) Class: Crowd Combat [40]") << "then the class's abilities";
    EXPECT_FALSE(player_has_specialty(specialty_evasion));

    // An unknown key such as x leaves the question open until ESC, and the letters work in either
    // case. However it ends, the question must take its two buttons away and cost no energy.
    for (const char* keys : {"O\\e", "Ox\\e", "OV\\e", "Ol\\e"}) {
        SCOPED_TRACE(keys);
        command(keys);
        EXPECT_FALSE(waited_at_end);
        EXPECT_FALSE(has_button('l'));
        EXPECT_FALSE(has_button('v'));
        EXPECT_EQ(player->energy_spent, 0);
    }
    shown = command("O");
    EXPECT_EQ(dump_row(shown, 0), "View abilities or Learn specialty (l/v/ESC)?");
    EXPECT_TRUE(has_button('l') && has_button('v'));
    shown = command("OL");
    // Armsman and Evasion are learned, so 13 - 2 = 11 rows remain and the letters end at k.
    EXPECT_EQ(dump_row(shown, 0), "(Specialties: a-k, ESC=exit) Gain which specialty (1 available)?");

    // The keys are the command, learn, the first row and yes. Entries 0 and 1 are taken, so the
    // new number lands in entry 2, and the last free slot is used up, which the next command
    // depends on.
    command("Olay");
    EXPECT_EQ(player->learned_specialties[2], specialty_armor_mast);
    EXPECT_EQ(player->energy_spent, 0);
    // With no slot free the list opens at once.
    shown = command("O");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(shown, 4), "    c) Specialty Ability: Armor Mastery");
}

}  // namespace
