/*
 * Checks which drawing calls a refresh sends to the platform hooks after given changes to a term.
 * The headless fixture records the calls, and the tests compare their description, in order, with
 * the expected text. The local fixture clears and refreshes once and throws those calls away, so a
 * test sees just the difference from a blank screen. Taking the calls after each step empties the
 * record for the next. The cases pin how changed cells are joined into runs, when the cursor is
 * redrawn and what each term flag alters.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"
#include "support/headless.h"

namespace {

class TermRefreshTest : public HeadlessTermTest {
protected:
    void SetUp() override {
        HeadlessTermTest::SetUp();
        term_clear_screen();
        term_refresh();
        take_calls();
    }
    // Action requests are left out unless asked for, so a test of drawn runs does not depend on
    // the row and completion requests around them.
    std::string refresh_calls(bool with_actions = false) {
        term_refresh();
        return describe_calls(take_calls(), with_actions);
    }
};

// Uses the base fixture, where no refresh has happened yet. The window is cleared first, then each
// of the 24 rows is erased and followed by its own row request, and one completion request ends
// the list.
TEST_F(HeadlessTermTest, FirstRefreshErasesEveryRowThenReportsDone) {
    EXPECT_EQ(term_refresh(), 0);
    std::string expected = "action 3:0\n";
    for (int y = 0; y < 24; y++)
        expected += "erase 0," + std::to_string(y) + " 80\naction 5:" + std::to_string(y) + "\n";
    expected += "action 6:0\n";
    EXPECT_EQ(describe_calls(take_calls()), expected);
}

TEST_F(TermRefreshTest, NothingChangedMeansNoHookCall) {
    // A result of 1 means there was nothing to send. Writing empty text or the cell already shown
    // has to keep it that way.
    EXPECT_EQ(term_refresh(), 1);
    term_put_text_at(0, 0, -1, 1, "");
    term_draw_cell(3, 3, 1, ' ');  // already blank
    EXPECT_EQ(term_refresh(), 1);
    EXPECT_TRUE(take_calls().empty());
}

TEST_F(TermRefreshTest, AfterAClearOnlyThePictureMethodsResendBlankCells) {
    // The erase gives the shown tile layers the blank cell while the target's hold 0.
    struct {
        uint8_t pictures, high_pictures;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}};
    for (const auto& c : cases) {
        current_term->cells_as_pictures = c.pictures;
        current_term->high_cells_as_pictures = c.high_pictures;
        term_clear_screen();
        std::string calls = refresh_calls();
        std::string expected;
        if (c.pictures) {
            // With every cell drawn as a picture, each row goes out as one run of 80. In the mixed
            // case below, a blank has no high bits and is sent as text. With both flags off the
            // tile layers are not compared, so nothing is sent.
            for (int y = 0; y < 24; y++) expected += "picture 0," + std::to_string(y) + " 80\n";
        } else if (c.high_pictures) {
            for (int y = 0; y < 24; y++)
                expected += "text 0," + std::to_string(y) + " 80 w:" + std::string(80, ' ') + "\n";
        }
        // The unary plus turns the byte into an int, which prints as a number and not as a
        // character.
        EXPECT_EQ(calls, expected) << +c.pictures << +c.high_pictures;
    }
}

TEST_F(TermRefreshTest, TextMethodSendsRunsOfOneColour) {
    current_term->high_cells_as_pictures = 0;
    term_put_text_at(0, 2, -1, 1, "ab");
    term_put_text_at(2, 2, -1, 3, "cd");
    term_put_text_at(5, 2, -1, 3, "e");  // column 4 unchanged
    // Text of colour 0 is erased rather than drawn, until draw_dark_text is set further down.
    term_put_text_at(7, 2, -1, 0, "zz");
    // A run ends where the colour changes, as between ab and cd, and at an unchanged cell, as
    // before e.
    EXPECT_EQ(refresh_calls(true),
              "text 0,2 2 w:ab\ntext 2,2 2 o:cd\ntext 5,2 1 o:e\nerase 7,2 2\n"
              "action 5:2\naction 6:0\n");
    current_term->draw_dark_text = 1;
    term_put_text_at(7, 2, -1, 0, "yy");
    EXPECT_EQ(refresh_calls(), "text 7,2 2 d:yy\n");
    // Tile layers are not compared by the text method.
    term_store_cell(current_term, 9, 2, 1, ' ', 5, 5);
    EXPECT_EQ(refresh_calls(), "");
}

TEST_F(TermRefreshTest, MixedMethodDrawsPicturesAloneAndSkipsBigTileMarkers) {
    term* t = current_term;
    term_put_text_at(0, 3, -1, 1, "ab");
    // With the high bit set in both colour and character the cell is a picture, sent on its own
    // between the text runs.
    term_store_cell(t, 2, 3, 0x81, 0x82, 0x83, 0x84);
    term_put_text_at(3, 3, -1, 1, "cd");
    term_store_cell(t, 5, 3, 0x90, 0x91, 0, 0);
    // The pair 255, 255 marks a cell covered by the big tile to its left, and this method sends no
    // call for it.
    term_store_cell(t, 6, 3, 255, 255, 0, 0);
    term_store_cell(t, 7, 3, 0x90, 'x', 0, 0);  // only one high bit: text
    EXPECT_EQ(refresh_calls(),
              "text 0,3 2 w:ab\npicture 2,3 1\ntext 3,3 2 w:cd\npicture 5,3 1\ntext 7,3 1 d:x\n");
    EXPECT_EQ(screen.tile_colours[3 * 80 + 2], 0x83);
}

TEST_F(TermRefreshTest, PictureMethodSendsEveryChangedRun) {
    term* t = current_term;
    t->cells_as_pictures = 1;
    term_store_cell(t, 0, 4, 0x81, 0x82, 0, 0);
    term_put_text_at(1, 4, -1, 1, "ab");
    term_store_cell(t, 4, 4, 255, 255, 0, 0);
    // Pictures and text share one run here. The unchanged column 3 splits it, and the 255 marker
    // in column 4 is sent, unlike in the mixed method.
    EXPECT_EQ(refresh_calls(), "picture 0,4 3\npicture 4,4 1\n");
}

TEST_F(TermRefreshTest, MovingTheCursorRedrawsItsOldCellOnly) {
    term_put_text_at(0, 5, -1, 4, "hello");
    term_move_cursor(5, 5);
    term_show_cursor(true);
    EXPECT_EQ(refresh_calls(true), "text 0,5 5 r:hello\naction 5:5\ncursor 5,5\naction 6:0\n");
    term_move_cursor(1, 5);
    // The cursor was drawn over column 5, so that cell is sent again before the cursor appears in
    // column 1. A row whose single redraw is for the cursor gets no row request.
    EXPECT_EQ(refresh_calls(true), "text 5,5 1 w: \ncursor 1,5\naction 6:0\n");
    term_move_cursor(2, 5);
    EXPECT_EQ(refresh_calls(), "text 1,5 1 r:e\ncursor 2,5\n");
    // The cell right of the cursor shows a big tile's marker.
    term_store_cell(current_term, 3, 5, 255, 255, 0, 0);
    EXPECT_EQ(refresh_calls(), "text 2,5 1 r:l\nbig-cursor 2,5\n");
    // Hiding the cursor restores the cell beneath it once; the next refresh then has nothing to
    // do.
    term_show_cursor(false);
    EXPECT_EQ(refresh_calls(), "text 2,5 1 r:l\n");
    EXPECT_EQ(term_refresh(), 1);
}

TEST_F(TermRefreshTest, PlatformCursorGetsShowAndHideRequests) {
    // The platform now has a cursor of its own, which is hidden before drawing and shown after it
    // is placed, so old cells need no redraw.
    current_term->cursor_drawn = 0;
    term_move_cursor(3, 4);
    EXPECT_EQ(refresh_calls(true), "action 4:0\ncursor 3,4\naction 6:0\n");
    term_show_cursor(true);
    EXPECT_EQ(refresh_calls(true), "cursor 3,4\naction 4:1\naction 6:0\n");
    // The text ends in the last column and leaves the cursor past the edge. It is placed at column
    // 79 and stays hidden, with no 4:1 request.
    term_put_text_at(78, 4, -1, 1, "xy");
    EXPECT_EQ(refresh_calls(true),
              "action 4:0\ntext 78,4 2 w:xy\naction 5:4\ncursor 79,4\naction 6:0\n");
}

TEST_F(TermRefreshTest, RefreshFlags) {
    term* t = current_term;
    // Not drawable: nothing is sent and the marks stay.
    t->drawable = 0;
    term_put_text_at(0, 0, -1, 1, "wait");
    EXPECT_EQ(term_refresh(), 1);
    EXPECT_TRUE(take_calls().empty());
    t->drawable = 1;
    EXPECT_EQ(refresh_calls(true), "text 0,0 4 w:wait\naction 5:0\naction 6:0\n");

    t->spare_last_cell = 1;
    t->skip_row_request = 1;
    // The c would land in the bottom right cell, which spare_last_cell leaves undrawn, so the run
    // stops after ab. The row request 5:23 is dropped by the other flag.
    term_put_text_at(77, 23, -1, 2, "abc");
    EXPECT_EQ(refresh_calls(true), "text 77,23 2 s:ab\naction 6:0\n");
}

TEST_F(TermRefreshTest, RedrawAreaForcesTheRectangleAndWidensOverBigTiles) {
    term* t = current_term;
    term_put_text_at(0, 1, -1, 1, "abcdef");
    term_put_text_at(0, 2, -1, 1, "ghijkl");
    term_store_cell(t, 2, 1, 0x81, 0x82, 0x83, 0x84);
    term_store_cell(t, 3, 1, 255, 255, 0, 0);
    term_refresh();
    take_calls();
    term_put_text_at(0, 10, -1, 1, "pending");  // outside the rectangle's rows

    // Column 3 holds a marker, so the left edge moves to column 2 to include the tile it belongs
    // to. The wider edge applies to both rows, which is why row 2 sends ijk and not just jk.
    EXPECT_EQ(term_redraw_area(3, 1, 4, 2), 0);
    EXPECT_EQ(describe_calls(take_calls(), false),
              "picture 2,1 1\ntext 4,1 1 w:e\ntext 2,2 3 w:ijk\n");
    // The pending row waits until a change brings its row back into range.
    EXPECT_EQ(t->dirty_left[10], 0);
    term_draw_cell(0, 11, 1, 'x');
    EXPECT_EQ(refresh_calls(), "text 0,11 1 w:x\n");
    // Rows 9 and 12 stretch the range of rows to visit across row 10, so its old marks are found
    // and sent at last.
    term_draw_cell(0, 9, 1, 'y');
    term_draw_cell(0, 12, 1, 'z');
    EXPECT_EQ(refresh_calls(), "text 0,9 1 w:y\ntext 0,10 7 w:pending\ntext 0,12 1 w:z\n");

    // Bounds past the term are cut, and an empty range sends nothing.
    EXPECT_EQ(term_redraw_area(-5, 23, 500, 900), 0);
    EXPECT_EQ(describe_calls(take_calls(), false), "text 0,23 80 w:" + std::string(80, ' ') + "\n");
    EXPECT_EQ(term_redraw_area(0, 5, 10, 4), 0);
    EXPECT_EQ(describe_calls(take_calls(), false), "");
}

TEST_F(TermRefreshTest, RedrawAllClearsTheWindowFirst) {
    term_put_text_at(0, 0, -1, 1, "x");
    EXPECT_EQ(term_redraw_all(), 0);
    std::string calls = describe_calls(take_calls());
    // Once the window is cleared nothing shown can be relied on, so the first row goes out at its
    // full width, blanks included.
    EXPECT_EQ(calls.find("action 3:0\ntext 0,0 80 w:x "), 0u);
    EXPECT_EQ(headless_dump(&screen, false).substr(0, 2), "x\n");
}

}  // namespace
