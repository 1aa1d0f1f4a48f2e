/*
 * Runs the terminal without a window: scripted keys and taps go in, and the shown screen comes out
 * as text. The first tests hand a function to run_keys_through_term and compare the dump it
 * returns, while the fixture tests work directly on a live screen and its script. What is drawn
 * reaches the dump only after a refresh, so the order of drawing, refreshing and waiting decides
 * what each test sees.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"
#include "platform/clock.h"
#include "frontend/headless_term.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

// Reads events until the script runs out, drawing each key at the cursor and moving the
// cursor to each tap.
void echo_keys() {
    term_move_cursor(0, 0);
    for (;;) {
        // The refresh must come before the wait: once the script has run out, the wait ends the
        // run without returning, and a key drawn but not refreshed would be missing from the dump.
        term_refresh();
        term_event event{};
        if (term_next_event(&event, true, true)) return;
        if (event.kind & event_pointer)
            term_move_cursor(event.column, event.row);
        else
            term_add_char(static_cast<uint8_t>(event.key == 'r' ? 4 : 1),
                          static_cast<char>(event.key));
    }
}

TEST(HeadlessRun, KeysInScreenOut) {
    // The tap moves the cursor to column 5 of row 1, so r lands after five blanks; ^A is key 1,
    // which has no printable form and is dumped as '?'. Blanks at the end of a row are left out.
    std::string dump = run_keys_through_term("ab\\{5,1}r^Aq", echo_keys, {10, 3, false});
    EXPECT_EQ(dump, "ab\n     r?q\n\n");
    // With colours on, each text row is followed by a row of colour letters: colour 1 shows as w,
    // the 4 given to r as r, and the blanks before it as d. The empty third row still gives two
    // line ends.
    std::string coloured = run_keys_through_term("ab\\{5,1}r", echo_keys, {10, 3, true});
    EXPECT_EQ(coloured, "ab\nww\n     r\ndddddr\n\n\n");
}

TEST(HeadlessRun, TheScreenIsDumpedAsShownWhenTheScriptRunsOut) {
    std::string dump = run_keys_through_term("", [] {
        term_put_text_at(0, 0, -1, 1, "drawn but never shown");
        term_event event{};
        term_next_event(&event, true, true);
        ADD_FAILURE() << "the wait returned";
    });
    // The text was never refreshed, so the dump is the default 24 rows, all empty.
    EXPECT_EQ(dump, std::string(24, '\n'));
    // Code that returns has its screen refreshed.
    dump = run_keys_through_term("", [] { term_put_text_at(2, 1, -1, 1, "shown"); }, {8, 2});
    EXPECT_EQ(dump, "\n  shown\n");
}

TEST_F(HeadlessTermTest, ActionsSleepOnTheVirtualClockAndRingTheBell) {
    int64_t start = platform_ticks_ms();
    EXPECT_EQ(term_request_action(term_action_sleep, 50), 0);
    // The difference can be exactly 50 because the sleep moves the virtual clock on and no real
    // time is measured.
    EXPECT_EQ(platform_ticks_ms() - start, 50);
    EXPECT_EQ(term_request_action(term_action_bell, 0), 0);
    EXPECT_EQ(screen.bells, 1);
    EXPECT_EQ(term_request_action(8, 0), 1);
    EXPECT_EQ(term_call_user_hook(0), 0);
    // Only a wait takes script input.
    screen.script.items.push_back({script_item_key, 'k', 0, 0, 0});
    term_event event{};
    // The second argument says whether to wait. Without it the call gives 1 and leaves k in the
    // script for the next call.
    EXPECT_EQ(term_next_event(&event, false, true), 1);
    EXPECT_EQ(term_next_event(&event, true, true), 0);
    EXPECT_EQ(event.key, 'k');
    // The keys of one press (a special key's sequence) arrive in one wait.
    screen.script.items.push_back({script_item_key, 0x1F, 0, 0, 0});
    // The last value, 1, marks a key as joined to the one before. One wait takes 0x1F and brings x
    // and the return with it, so the loop below can collect them without waiting; n is not joined
    // and stays in the script.
    screen.script.items.push_back({script_item_key, 'x', 0, 0, 0, 1});
    screen.script.items.push_back({script_item_key, '\r', 0, 0, 0, 1});
    screen.script.items.push_back({script_item_key, 'n', 0, 0, 0});
    EXPECT_EQ(term_next_event(&event, true, true), 0);
    std::string pressed(1, static_cast<char>(event.key));
    while (term_next_event(&event, false, true) == 0) pressed += static_cast<char>(event.key);
    EXPECT_EQ(pressed, "\x1fx\r");
}

TEST_F(HeadlessTermTest, IsSetUpAsTheFrontEndSetsUpItsTerm) {
    const term* t = current_term;
    EXPECT_EQ(t, &screen.main);
    EXPECT_EQ(term_table[0], t);
    EXPECT_TRUE(t->cursor_drawn && t->high_cells_as_pictures && t->drawable);
    EXPECT_FALSE(t->cells_as_pictures);
    EXPECT_EQ(t->blank_colour, 1);
    EXPECT_EQ(t->blank_char, ' ');
    EXPECT_EQ(t->event_capacity, 1024);
    // The owner pointer leads from the term back to the screen that holds it.
    EXPECT_EQ(t->owner, &screen);
}

TEST_F(HeadlessTermTest, ResizeGrowsTheShownScreen) {
    term_refresh();
    EXPECT_EQ(headless_resize(&screen, 100, 30), 0);
    term_put_text_at(95, 29, -1, 3, "edge");
    term_refresh();
    std::string dump = headless_dump(&screen, true);
    // The last row has 95 blanks, 4 letters and a line end, 100 characters, and its colour row is
    // as long, so the final 200 characters are exactly row 29.
    EXPECT_EQ(dump.substr(dump.size() - 200), std::string(95, ' ') + "edge\n" +
                                                  std::string(95, 'd') + "oooo\n");
    // A width of 300 is refused with -1.
    EXPECT_EQ(headless_resize(&screen, 300, 30), -1);
}

TEST_F(HeadlessTermTest, DumpShowsPicturesAndWritesFiles) {
    term_store_cell(current_term, 1, 0, 0x81, 0x82, 0, 0);
    term_put_text_at(2, 0, -1, 0x2B, "x");  // shade bits do not change the letter
    term_refresh();
    // A picture cell is dumped as '*' in both the text row and the colour row.
    EXPECT_EQ(headless_dump(&screen, true).substr(0, 8), " *x\nd*y\n");
    temp_folder dir;
    ASSERT_EQ(headless_write_dump(&screen, dir.file("dump.txt").c_str(), false), 0);
    EXPECT_EQ(dir.read("dump.txt").substr(0, 4), " *x\n");
    EXPECT_EQ(headless_write_dump(&screen, "/nonexistent/dir/dump.txt", false), -1);
}

}  // namespace
