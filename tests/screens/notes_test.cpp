/*
 * Checks the note list, first by adding notes directly and then through the command that prompts
 * for one. Notes are kept in turn order, and turn 0 marks a free place, so it can't be the turn of
 * a real note. The turn is not an argument of add_note but is read from game_turn, which the tests
 * therefore set before each note. The last test leaves the fixture out, because there the start-up
 * code itself must allocate and release the list.
 */
#include "game/game_start.h"
#include "screens/notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/startup.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "screen_fixture.h"
#include "support/test_library.h"

namespace {

class Notes : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        allocate_note_list();
        game_turn = 100;
    }
    void TearDown() override {
        release_note_list();
        game_turn = 0;
        ScreenTest::TearDown();
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> all;
        for (int i = 0; i < count_notes(); i++) all.push_back(note_list[i].text);
        return all;
    }
    // Leaves game_turn at the given turn. Depth 3 and level 7 are fixed, so that a test can
    // recognise them in the stored record.
    static void note_at(int turn, const char* text) {
        game_turn = turn;
        add_note(text, 3, note_kind_player, 7);
    }
};

TEST_F(Notes, NotesKeepTheirTurnOrderAndWhatTheWriterGave) {
    note_at(100, "first");
    note_at(300, "third");
    note_at(300, "fourth");  // the same turn goes after
    note_at(200, "second");  // an earlier turn goes before the later ones
    EXPECT_EQ(texts(), (std::vector<std::string>{"first", "second", "third", "fourth"}));
    const note_record& n = note_list[1];
    EXPECT_EQ(n.turn, 200);
    EXPECT_EQ(n.depth, 3);
    EXPECT_EQ(n.character_level, 7);
    EXPECT_EQ(n.kind, note_kind_player);
    // Turn 0 would end the list: it is written as turn 1, at the front.
    note_at(0, "at birth");
    EXPECT_EQ(note_list[0].turn, 1);
    EXPECT_EQ(texts().front(), "at birth");
    EXPECT_EQ(count_notes(), 5);
}

TEST_F(Notes, TextsAreCutTo79AndEmptyOrSpaceLedTextsAddNothing) {
    std::string long_text(200, 'x');
    note_at(10, long_text.c_str());
    // Of the 200 characters 79 are kept: a long text is shortened, not refused.
    EXPECT_EQ(texts().at(0), std::string(79, 'x'));
    note_at(11, " leading space");
    EXPECT_EQ(count_notes(), 1);
}

TEST_F(Notes, AFullListDropsItsTenOldestBeforeAdding) {
    // The turns run from 1 to 296 and match the order of adding, so the ten oldest are notes 0 to
    // 9.
    for (int i = 0; i < 296; i++) note_at(i + 1, ("note " + std::to_string(i)).c_str());
    EXPECT_EQ(count_notes(), 296);
    note_at(1000, "newest");
    // 296 less the ten dropped plus the new one gives 287, and note 10 moves to the front.
    EXPECT_EQ(count_notes(), 287);
    EXPECT_EQ(texts().front(), "note 10");
    EXPECT_EQ(texts().back(), "newest");
    EXPECT_EQ(note_list[287].turn, 0);  // the freed places are empty
    EXPECT_EQ(note_list[299].turn, 0);
    EXPECT_EQ(note_list[299].text[0], '\0');
    // Below the mark nothing is dropped.
    note_at(1001, "one more");
    EXPECT_EQ(count_notes(), 288);
}

TEST_F(Notes, TheNoteCommandAsksForTheTextOnThePromptLine) {
    player->current_depth = 4;
    player->character_level = 12;
    // Without a Return the run ends inside the prompt, so the dump shows the line being typed and
    // no note is stored yet.
    std::string shown = run_keys_through_term("Found the stairs", [] { cmd_take_notes(); });
    EXPECT_EQ(dump_row(shown, 0), "Note: Found the stairs");
    run_keys_through_term("Found the stairs\\r", [] { cmd_take_notes(); });
    ASSERT_EQ(count_notes(), 1);
    EXPECT_STREQ(note_list[0].text, "Found the stairs");
    EXPECT_EQ(note_list[0].kind, note_kind_player);
    EXPECT_EQ(note_list[0].depth, 4);
    EXPECT_EQ(note_list[0].character_level, 12);

    // Escape, an empty answer and one led by a space add nothing; the prompt takes 70.
    for (const char* keys : {"abc\\e", "\\r", " spaced\\r"})
        run_keys_through_term(keys, [] { cmd_take_notes(); });
    EXPECT_EQ(count_notes(), 1);
    // The prompt's limit of 70 is reached before the list's own 79.
    std::string typed(75, 'n');
    run_keys_through_term((typed + "\\r").c_str(), [] { cmd_take_notes(); });
    EXPECT_EQ(texts().back(), std::string(70, 'n'));
}

TEST(NoteList, StartUpAllocatesTheEmptyListAndReleaseFreesItOnce) {
    // This test has no fixture, so it opens a terminal of its own.
    headless_term screen{};
    headless_open(&screen, 80, 24);
    {
        test_library lib;
        init_game_data();
        ASSERT_NE(note_list, nullptr);
        EXPECT_EQ(count_notes(), 0);
        EXPECT_EQ(note_list[note_list_size - 1].turn, 0);
        release_game_data();
        EXPECT_EQ(note_list, nullptr);
        EXPECT_EQ(count_notes(), 0);
        add_note("nowhere to go", 1, note_kind_player, 1);  // without a list: nothing
    }                                                       // the library releases once more
    EXPECT_EQ(note_list, nullptr);
    headless_close(&screen);
    // The terminal is a local variable, so the global pointer must not outlive it.
    current_term = nullptr;
}

}  // namespace
