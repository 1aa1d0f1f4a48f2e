/*
 * Exercises the terminal layer through its calls and checks two results: the characters held in
 * the target screen, and the marked rows and columns that the next refresh has to redraw. Most
 * cases run on the fixture's current term, 80 columns by 24 rows. Those that check marks call
 * term_refresh first, so the marks start out empty and belong to the calls that follow. The
 * creation and lifecycle cases build terms of their own, set the current term themselves where
 * they need one, and release what they created. Refused calls are recognised by their negative
 * return codes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/term.h"
#include "support/headless.h"

namespace {

using TermTest = HeadlessTermTest;

// The marked rows form an inclusive range, so an empty one is kept inverted, with its top greater
// than its bottom.
bool nothing_marked() { return current_term->dirty_top > current_term->dirty_bottom; }

// Reads one row of the target screen, which holds what is to be drawn, through term_query_cell. A
// zero character comes out as '.', so a cell that was never written stays distinct from one
// holding a space.
std::string target_row(int row) {
    std::string s;
    for (int x = 0; x < current_term->width; x++) {
        uint8_t colour = 0, ch = 0;
        term_query_cell(x, row, &colour, &ch);
        s += ch ? static_cast<char>(ch) : '.';
    }
    return s;
}

// Both bounds are inclusive and the column span is kept per row, so a single changed cell at
// column 4 gives first and last 4. It can only describe a change confined to one row, because top
// and bottom must both equal it.
void expect_only_marked(int row, int first, int last) {
    const term* t = current_term;
    EXPECT_EQ(t->dirty_top, row);
    EXPECT_EQ(t->dirty_bottom, row);
    EXPECT_EQ(t->dirty_left[row], first);
    EXPECT_EQ(t->dirty_right[row], last);
}

// Width and height pass from 1 to 255, and the ring capacity must be positive; 70000 is already
// too large for it.
TEST(TermCreate, RefusesSizesThatDoNotFitItsFields) {
    struct {
        int width, height, capacity, result;
    } cases[] = {
        {80, 24, 1024, 0}, {255, 255, 16, 0}, {1, 1, 1, 0},   {0, 24, 1024, -1},
        {80, -1, 1024, -1}, {256, 24, 1024, -1}, {80, 256, 1024, -1}, {80, 24, 0, -1},
        {80, 24, 70000, -1},
    };
    for (const auto& c : cases) {
        term t{};
        EXPECT_EQ(term_create(&t, c.width, c.height, c.capacity), c.result)
            << c.width << "x" << c.height << " ring " << c.capacity;
        if (c.result == 0) {
            // A new term starts fully marked with an erase pending, so its first refresh has to
            // paint the whole area. For 80 by 24 the last marked row is 23 and the last marked
            // column 79.
            EXPECT_TRUE(t.erase_pending);
            EXPECT_EQ(t.blank_char, ' ');
            EXPECT_EQ(t.dirty_top, 0);
            EXPECT_EQ(t.dirty_bottom, c.height - 1);
            EXPECT_EQ(t.dirty_right[c.height - 1], c.width - 1);
            term_release(&t);
        }
    }
}

// The result is 0 while the text ends short of the right edge, and otherwise the number of
// characters stored on reaching it. "hello" at column 75 fills 75 to 79 and returns 5; at 78 only
// "he" fits and the result is 2. In both cases the cursor rests at 80, one past the last column,
// and term_query_cursor returns 1.
TEST_F(TermTest, AddTextStopsAtTheRightEdge) {
    const std::string long_text(100, 'x');
    struct {
        int column;
        int max_length;
        const char* text;
        int result;
        int cursor_after;
        bool unusable;
    } cases[] = {
        {0, -1, "hello", 0, 5, false},
        {75, -1, "hello", 5, 80, true},        // exactly the room left
        {78, -1, "hello", 2, 80, true},        // cut
        {0, -1, long_text.c_str(), 80, 80, true},  // -1 means at most width + 1
        {10, 3, "hello", 0, 13, false},
        {10, 0, "hello", 0, 10, false},
    };
    for (const auto& c : cases) {
        // The case before may have left the cursor unusable at column 80, so each case starts from
        // a cleared screen.
        term_clear_screen();
        ASSERT_EQ(term_move_cursor(c.column, 3), 0);
        EXPECT_EQ(term_add_text(c.max_length, 1, c.text), c.result) << c.column << " " << c.text;
        int column = 0, row = 0;
        EXPECT_EQ(term_query_cursor(&column, &row), c.unusable ? 1 : 0);
        EXPECT_EQ(column, c.cursor_after);
    }
    // Once unusable, adding fails until the cursor moves.
    term_move_cursor(78, 3);
    EXPECT_EQ(term_add_text(-1, 1, "hello"), 2);
    EXPECT_EQ(term_add_text(-1, 1, "more"), -1);
    EXPECT_EQ(term_add_char(1, 'm'), -1);
    // This call sets its own position before adding, which makes the cursor usable again without a
    // separate move.
    EXPECT_EQ(term_put_text_at(0, 3, -1, 1, "ok"), 0);
}

// The character for column 79 is still stored, and the result 1 tells the caller that the cursor
// has left the row. The next add returns -1 and leaves the 'b' where it is.
TEST_F(TermTest, AddCharAtTheLastColumnMakesTheCursorUnusable) {
    EXPECT_EQ(term_put_char_at(78, 0, 1, 'a'), 0);
    EXPECT_EQ(term_add_char(1, 'b'), 1);
    EXPECT_EQ(term_add_char(1, 'c'), -1);
    EXPECT_EQ(target_row(0).substr(76), "..ab");
}

TEST_F(TermTest, BadPositionsAndZeroCharactersWriteNothing) {
    // Emptying the marks first means that a write by any of the refused calls below would show in
    // the final check.
    term_refresh();
    ASSERT_TRUE(nothing_marked());
    uint8_t colour = 0, ch = 0;
    EXPECT_EQ(term_draw_cell(80, 0, 1, 'a'), -1);
    EXPECT_EQ(term_draw_cell(0, 24, 1, 'a'), -1);
    EXPECT_EQ(term_draw_cell(-1, 0, 1, 'a'), -1);
    // The position is valid here, so the -2 reports the zero character, while -1 stands for a bad
    // position.
    EXPECT_EQ(term_draw_cell(5, 5, 1, 0), -2);
    EXPECT_EQ(term_put_text_at(0, -1, -1, 1, "x"), -1);
    EXPECT_EQ(term_put_char_at(80, 23, 1, 'x'), -1);
    EXPECT_EQ(term_erase_cells(0, 24, 255), -1);
    EXPECT_EQ(term_move_cursor(-1, 0), -1);
    EXPECT_EQ(term_query_cell(0, 24, &colour, &ch), -1);
    EXPECT_EQ(term_put_char_at(3, 3, 1, 0), -2);
    EXPECT_TRUE(nothing_marked());
}

TEST_F(TermTest, StoringTheSameTextTwiceMarksNothingUnlessItFolds) {
    term_refresh();
    // The arguments are column, row, length limit, colour and text. Three characters from column
    // 10 therefore mark columns 10 to 12.
    term_store_text(10, 2, 3, 4, "abc");
    expect_only_marked(2, 10, 12);
    term_refresh();
    term_store_text(10, 2, 3, 4, "abc");
    EXPECT_TRUE(nothing_marked());

    // A high byte is stored folded, so the next identical write differs and is marked again.
    const char accented[] = {'a', static_cast<char>(0xE9), 'c', 0};
    term_store_text(10, 2, 3, 4, accented);
    // Only column 11 changes: 'a' and 'c' equal what is stored, while 0xE9 replaces the 'b' with
    // an 'e'.
    expect_only_marked(2, 11, 11);
    EXPECT_EQ(target_row(2).substr(10, 3), "aec");
    term_refresh();
    term_store_text(10, 2, 3, 4, accented);
    expect_only_marked(2, 11, 11);
}

// The samples sit at the edges of the letter ranges. 0xD7 and 0xF7 lie between accented letters
// but fold to a space, and a plain byte such as 'q' comes back unchanged.
TEST(TermFold, FoldsEveryHighByteToAPrintableCharacter) {
    struct {
        uint8_t byte;
        char shown;
    } cases[] = {{0x80, ' '}, {0xBF, ' '}, {0xC0, 'A'}, {0xC6, ' '}, {0xC7, 'C'}, {0xD0, 'D'},
                 {0xD1, 'N'}, {0xD7, ' '}, {0xD8, 'O'}, {0xDD, 'Y'}, {0xDF, ' '}, {0xE5, 'a'},
                 {0xF0, 'o'}, {0xF1, 'n'}, {0xF7, ' '}, {0xFC, 'u'}, {0xFE, ' '}, {0xFF, 'y'},
                 {'q', 'q'}};
    // The unary plus turns the byte into an int, so a failure prints its number instead of a raw
    // character.
    for (const auto& c : cases) EXPECT_EQ(term_translate_high_char(c.byte), c.shown) << +c.byte;
    // No entry may be below a space, or folding could put a control character on the screen.
    for (uint8_t b : high_char_fold_table) EXPECT_GE(b, ' ');
}

// With the hook set, 0xE9 becomes the hook's '#' and not the 'e' that the table gives.
TEST_F(TermTest, TranslateHookReplacesTheFolding) {
    current_term->translate_char_hook = [](uint8_t b) -> uint8_t { return b == 0xE9 ? '#' : b; };
    const char text[] = {static_cast<char>(0xE9), 'z', 0};
    term_put_text_at(0, 0, -1, 1, text);
    EXPECT_EQ(target_row(0).substr(0, 2), "#z");
}

// Zero in a tile argument means that the stored tile layer is kept. The second store therefore
// matches the cell completely and marks nothing, although 0x83 and 0x84 are stored there.
TEST_F(TermTest, StoreCellKeepsTileLayersForZeroAndSkipsEqualCells) {
    term* t = current_term;
    term_store_cell(t, 4, 4, 0x81, 0x82, 0x83, 0x84);
    term_refresh();
    term_store_cell(t, 4, 4, 0x81, 0x82, 0, 0);
    EXPECT_TRUE(nothing_marked());
    EXPECT_EQ(t->target_screen.tile_colours[4][4], 0x83);
    EXPECT_EQ(t->target_screen.tile_chars[4][4], 0x84);
    // A new tile colour alone is enough to mark the cell, while the zero beside it still preserves
    // tile character 0x84.
    term_store_cell(t, 4, 4, 0x81, 0x82, 0x90, 0);
    expect_only_marked(4, 4, 4);
    EXPECT_EQ(t->target_screen.tile_colours[4][4], 0x90);
    EXPECT_EQ(t->target_screen.tile_chars[4][4], 0x84);
}

TEST_F(TermTest, EraseCellsCoversBigTilesAndKeepsBlankCells) {
    term* t = current_term;
    term_clear_screen();
    term_refresh();
    // A big tile at column 10 covering column 11.
    term_store_cell(t, 10, 5, 0x85, 0x86, 0x87, 0x88);
    // Colour and character both 255 mark a cell as covered by the big tile to its left.
    term_store_cell(t, 11, 5, 255, 255, 0, 0);
    term_refresh();
    // Erasing starts at the covered half, so it has to reach back to column 10, or half a tile
    // would remain. The rest of the row is already blank and stays unmarked, which is why the mark
    // ends at 11 despite the count of 255.
    EXPECT_EQ(term_erase_cells(11, 5, 255), 0);
    expect_only_marked(5, 10, 11);
    EXPECT_EQ(target_row(5).substr(9, 4), "    ");
    EXPECT_EQ(t->target_screen.tile_colours[5][10], 0);

    // A marker in column 0 has nothing to its left.
    term_store_cell(t, 0, 6, 255, 255, 0, 0);
    term_refresh();
    // The step back to a tile's first half must not be taken here, since it would lead to column
    // -1.
    EXPECT_EQ(term_erase_cells(0, 6, 1), 0);
    expect_only_marked(6, 0, 0);

    // A blank cell keeps its tile layers; the count is cut at the edge.
    term_store_cell(t, 70, 7, 1, ' ', 9, 9);
    term_put_text_at(75, 7, -1, 3, "abcde");
    term_refresh();
    EXPECT_EQ(term_erase_cells(70, 7, 1000), 0);
    // Columns 70 to 74 are blank already, so only the text at 75 to 79 is marked, and nothing is
    // touched beyond the last column.
    expect_only_marked(7, 75, 79);
    EXPECT_EQ(t->target_screen.tile_colours[7][70], 9);
    int column = 0, row = 0;
    term_query_cursor(&column, &row);
    // Erasing moves the cursor to the requested start; the text written before had left it at
    // column 80.
    EXPECT_EQ(column, 70);
    EXPECT_EQ(row, 7);
}

TEST_F(TermTest, ClearScreenResetsTheCursorButNotItsVisibility) {
    // Thirteen characters from column 70 overrun the ten cells left, so the cursor is unusable
    // before the clear, which must make it usable again.
    term_put_text_at(70, 9, -1, 3, "0123456789abc");
    term_show_cursor(true);
    term_refresh();
    EXPECT_EQ(term_clear_screen(), 0);
    int column = -1, row = -1;
    EXPECT_EQ(term_query_cursor(&column, &row), 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    bool visible = false;
    term_query_cursor_visible(&visible);
    EXPECT_TRUE(visible);
    // The result 1 means the cursor already had the requested visibility, confirming that the
    // clear left it shown.
    EXPECT_EQ(term_show_cursor(true), 1);
    EXPECT_TRUE(current_term->erase_pending);
    EXPECT_EQ(target_row(9), std::string(80, ' '));
}

// Saved screens form a stack. Each one carries the cells, the cursor position and the cursor's
// visibility, and a pop brings back all three.
TEST_F(TermTest, SavedScreensRestoreInReverseOrder) {
    term_clear_screen();
    term_put_text_at(0, 0, -1, 1, "first");
    term_push_screen();
    term_put_text_at(0, 0, -1, 2, "second");
    term_show_cursor(true);
    term_push_screen();
    term_clear_screen();
    term_put_text_at(0, 0, -1, 3, "third");

    term_refresh();
    EXPECT_EQ(term_pop_screen(), 0);
    EXPECT_EQ(target_row(0).substr(0, 7), "second ");
    int column = 0, row = 0;
    term_query_cursor(&column, &row);
    EXPECT_EQ(column, 6);
    // A restored screen may differ anywhere from what was last drawn, so a pop marks every row, 0
    // to 23.
    EXPECT_EQ(current_term->dirty_top, 0);
    EXPECT_EQ(current_term->dirty_bottom, 23);
    term_pop_screen();
    // The two trailing spaces matter: the sixth letter of "second" must be gone, so the whole row
    // is restored and not just the letters of "first".
    EXPECT_EQ(target_row(0).substr(0, 7), "first  ");
    bool visible = true;
    term_query_cursor_visible(&visible);
    // The first push came before the cursor was shown, so going back to it hides the cursor again.
    EXPECT_FALSE(visible);

    // Nothing left to restore: the screen stays, but all of it is marked.
    term_refresh();
    EXPECT_EQ(term_pop_screen(), 0);
    EXPECT_EQ(target_row(0).substr(0, 6), "first ");
    EXPECT_EQ(current_term->dirty_left[23], 0);
    EXPECT_EQ(current_term->dirty_right[23], 79);
}

TEST_F(TermTest, ResizeKeepsTheTopLeftAndOnlyTheNewestSavedScreen) {
    term_clear_screen();
    term_put_text_at(0, 0, -1, 1, "kept");
    term_put_text_at(70, 20, -1, 1, "lost");
    term_push_screen();
    term_put_text_at(0, 1, -1, 1, "newest");
    term_push_screen();
    // Position 74,20 lies outside the new 40 by 10 area, so after the resize term_query_cursor has
    // to report the cursor as unusable with 1.
    term_move_cursor(74, 20);
    term_refresh();
    term_queue_key('k');

    EXPECT_EQ(term_change_size(40, 10), 0);
    EXPECT_EQ(current_term->width, 40);
    EXPECT_TRUE(current_term->erase_pending);
    int column = 0, row = 0;
    EXPECT_EQ(term_query_cursor(&column, &row), 1);
    EXPECT_EQ(target_row(0), "kept" + std::string(36, ' '));
    uint8_t colour, ch;
    EXPECT_EQ(term_query_cell(39, 9, &colour, &ch), 0);
    EXPECT_EQ(term_query_cell(40, 0, &colour, &ch), -1);

    // Two screens were pushed but one remains. Its row 1 holds "newest", which shows that the
    // later push is the one that was kept.
    ASSERT_NE(current_term->saved_screens, nullptr);
    EXPECT_EQ(current_term->saved_screens->next, nullptr);
    term_pop_screen();
    EXPECT_EQ(target_row(1).substr(0, 6), "newest");

    // The resize event comes before the key queued earlier.
    term_event event{};
    ASSERT_EQ(term_next_event(&event, false, true), 0);
    EXPECT_EQ(event.kind, event_resize);
    ASSERT_EQ(term_next_event(&event, false, true), 0);
    EXPECT_EQ(event.key, 'k');
}

// Asking for the present size returns 1, while a bad size or a locked term returns -1. None of
// these calls may queue a resize event, so the last check finds no event waiting and gets 1.
TEST_F(TermTest, ResizeRefusals) {
    term_event event{};
    EXPECT_EQ(term_change_size(80, 24), 1);
    EXPECT_EQ(term_change_size(0, 24), -1);
    EXPECT_EQ(term_change_size(80, 256), -1);
    current_term->size_locked = 1;
    EXPECT_EQ(term_change_size(40, 10), -1);
    EXPECT_EQ(current_term->width, 80);
    EXPECT_EQ(term_next_event(&event, false, true), 1);
}

// Kept at namespace scope because the hooks below are lambdas without captures and can reach only
// such variables.
std::string lifecycle_log;

// The longest entry is a letter, two ints of up to 11 characters, a colon, a space and the final
// zero, 26 bytes in all, so 32 hold it.
void note_action(char who, int code, int value) {
    char line[32];
    std::snprintf(line, sizeof line, "%c%d:%d ", who, code, value);
    lifecycle_log += line;
}

TEST(TermLifecycle, MakeCurrentActivatesOnceAndTellsBothTerms) {
    std::string& log = lifecycle_log;
    log.clear();
    term a{}, b{};
    ASSERT_EQ(term_create(&a, 10, 5, 8), 0);
    ASSERT_EQ(term_create(&b, 10, 5, 8), 0);
    a.action_hook = [](int code, int value) {
        note_action('a', code, value);
        return 0;
    };
    b.action_hook = [](int code, int value) {
        note_action('b', code, value);
        return 0;
    };
    b.open_hook = [](term*) { lifecycle_log += "open "; };
    b.close_hook = [](term*) { lifecycle_log += "close "; };
    // With no current term, the first switch has nobody to notify of leaving, and the log begins
    // with a12:1.
    current_term = nullptr;
    EXPECT_EQ(term_make_current(&a), 0);
    EXPECT_EQ(term_make_current(&a), 1);
    EXPECT_EQ(term_make_current(&b), 0);
    EXPECT_EQ(term_make_current(&a), 0);
    EXPECT_EQ(term_make_current(&b), 0);
    // In each switch the old term gets value 0 before the new one gets 1. The open hook of b runs
    // between the two on its first activation only, so the last switch to b logs no second "open".
    // The repeated switch to a returns 1 and logs nothing.
    EXPECT_EQ(log, "a12:1 a12:0 open b12:1 b12:0 a12:1 a12:0 b12:1 ");
    EXPECT_TRUE(b.activated && b.drawable);

    // Release runs the close hook and frees every saved screen.
    log.clear();
    // Here b is current, so these three screens are saved in b, and releasing it also has to reset
    // current_term to null.
    term_push_screen();
    term_push_screen();
    term_push_screen();
    EXPECT_EQ(term_release(&b), 0);
    EXPECT_EQ(log, "close ");
    EXPECT_EQ(b.saved_screens, nullptr);
    EXPECT_FALSE(b.activated);
    EXPECT_EQ(current_term, nullptr);
    term_release(&a);
}

}  // namespace
