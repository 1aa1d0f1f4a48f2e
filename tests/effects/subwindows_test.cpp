// The sub-window refreshers over terms made in the headless backend: which terms get drawn,
// in what order, which term is current afterwards, and the message and overhead contents.
#include "effects/subwindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/monster_records.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "library_screen.h"
#include "monsters/monster_record.h"
#include "platform/clock.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "support/interface_state.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

// Every platform request of every term, in order: the slot of the current term and the code.
struct request {
    int slot, code, value;
    bool operator==(const request&) const = default;
};
// Kept at namespace scope because the hook that fills it is a plain function with no fixture to
// reach. Tests clear it just before the step they measure, or the requests made by opening terms
// and logging would mix in.
std::vector<request> requests;
// One saved hook serves all the terms, since open_window overwrites it at each opening; this
// relies on headless_open giving each term the same function.
term_action_hook headless_action = nullptr;

int slot_of(const term* t) {
    for (int i = 0; i < term_table_size; i++)
        if (term_table[i] == t) return i;
    return -1;
}

// The request is logged before it is passed on, so the slot is that of the term current at the
// moment of asking, and the backend's own result goes back to the caller unchanged.
int logging_action(int code, int value) {
    requests.push_back({slot_of(current_term), code, value});
    return headless_action(code, value);
}

class Subwindows : public LibraryScreenTest {
protected:
    headless_term terms[term_table_size]{};

    void SetUp() override {
        reset_interface_globals();
        *options = library_options;
        for (uint32_t& flags : options->window_flags) flags = 0;
        release_message_log();
        allocate_message_log();
        install_pending_work_rows();
        platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
        // Slot 0 has to be opened first: for the other slots open_window reads term_table[0] and
        // makes that term current again.
        open_window(0, 80, 24, 0);
        requests.clear();
    }
    // Sub-windows go first because close_window makes the main term current. The main term is
    // closed by hand: close_window would empty slot 0 and then try to make that empty slot
    // current.
    void TearDown() override {
        for (int slot = 1; slot < term_table_size; slot++) close_window(slot);
        headless_close(&terms[0]);
        current_term = nullptr;
        platform_use_real_clock();
        reset_interface_globals();
    }

    // A term of the size in its slot asking for the flags; the main term stays current.
    void open_window(int slot, int width, int height, uint32_t flags) {
        // Read before the opening, so that slot 0 and the current term can be put back whatever
        // headless_open does to them.
        term* main = term_table[0];
        ASSERT_EQ(headless_open(&terms[slot], width, height), 0);
        term* t = &terms[slot].main;
        // Swapped in after the opening, so what headless_open itself asks is not logged.
        headless_action = t->action_hook;
        t->action_hook = logging_action;
        term_table[slot] = t;
        if (slot) {
            term_table[0] = main;
            term_make_current(main);
        }
        options->window_flags[slot] = flags;
        terms[slot].recording = true;
        terms[slot].calls.clear();
    }
    void close_window(int slot) {
        if (!term_table[slot]) return;
        headless_close(&terms[slot]);
        term_table[slot] = nullptr;
        term_make_current(term_table[0]);
    }
    // The slots made current, in order, since the last look.
    static std::vector<int> made_current() {
        // Requests with a value other than 1 are passed over. A window drawn while the main term
        // is current leaves its own slot and then 0, so drawing 2 and 5 gives 2, 0, 5, 0.
        std::vector<int> slots;
        for (const request& r : requests)
            if (r.code == term_action_current && r.value == 1) slots.push_back(r.slot);
        return slots;
    }
    static std::vector<int> refreshed() {
        std::vector<int> slots;
        for (const request& r : requests)
            if (r.code == term_action_refresh_done) slots.push_back(r.slot);
        return slots;
    }
    std::string row_text(int slot, int row) const {
        const headless_term& h = terms[slot];
        return std::string(h.chars.begin() + row * h.width, h.chars.begin() + (row + 1) * h.width);
    }
    std::string row_colours(int slot, int row) const {
        const headless_term& h = terms[slot];
        std::string letters;
        for (int column = 0; column < h.width; column++)
            letters +=
                headless_colour_letter(h.colours[static_cast<size_t>(row * h.width + column)]);
        return letters;
    }
    static void run_window_work(uint32_t bits) {
        player->subwindow_flags = bits;
        process_window_flags();
    }
};

std::string padded(const std::string& text, int width) {
    std::string row = text;
    row.resize(static_cast<size_t>(width), ' ');
    return row;
}

TEST_F(Subwindows, TermsThatAskAreDrawnInTermOrderAndOthersNeverTouched) {
    // Opened out of slot order, so that drawing by slot can be told from drawing in order of
    // opening.
    open_window(5, 30, 4, window_messages);
    open_window(2, 30, 4, window_messages | window_pack);
    open_window(3, 30, 4, window_monster_list);
    open_window(4, 30, 4, 0);
    log_message("Both see this.", message_type_generic);
    requests.clear();
    run_window_work(window_messages);
    EXPECT_EQ(made_current(), (std::vector<int>{2, 0, 5, 0}));
    EXPECT_EQ(refreshed(), (std::vector<int>{2, 5}));
    for (int slot : {2, 5}) EXPECT_EQ(row_text(slot, 3), padded("Both see this.", 30));
    for (int slot : {3, 4}) EXPECT_TRUE(terms[slot].calls.empty()) << slot;
    EXPECT_EQ(player->subwindow_flags, 0u);
    EXPECT_EQ(current_term, term_table[0]);
}

TEST_F(Subwindows, EveryContentBitRunsItsRefresherOnceAPass) {
    const uint32_t every_bit = window_pack | window_equipment | window_character |
                               window_character_extra | window_messages | window_overhead_map |
                               window_monster_recall | window_object_recall | window_monster_list;
    player->grid_row = -1;  // no level to show in the overhead window
    // The bit is shifted until it falls off the top of the unsigned type and becomes 0, which ends
    // the loop; bits not named above are skipped.
    for (uint32_t bit = 1; bit; bit <<= 1) {
        if (!(every_bit & bit)) continue;
        SCOPED_TRACE(testing::Message() << std::hex << bit);
        // The window asks for a single content while the work bits of all nine are pending, so a
        // refresher drawing for a bit that the window did not ask for could show as an extra visit
        // to slot 3.
        open_window(3, 40, 12, bit);
        requests.clear();
        // The recall contents are nothing without a race or kind: the term is only refreshed.
        run_window_work(every_bit);
        EXPECT_EQ(made_current(), (std::vector<int>{3, 0}));
        EXPECT_EQ(refreshed(), (std::vector<int>{3}));
        EXPECT_EQ(player->subwindow_flags, 0u);
        close_window(3);
    }
}

TEST_F(Subwindows, TheMonsterListWindowListsTheVisibleMonsters) {
    open_window(4, 40, 6, window_monster_list);
    monster& m = monster_list[1];
    m = {};
    m.race = 7;  // the library's fortune-teller
    m.visible = 1;
    // The end is one past the last slot in use, so 2 takes in slot 1. The record and the end are
    // put back below because the list is global and outlives this test.
    monster_list_end = 2;
    run_window_work(window_monster_list);
    EXPECT_NE(row_text(4, 0).find("fortune-teller"), std::string::npos) << row_text(4, 0);
    EXPECT_EQ(row_text(4, 1), std::string(40, ' '));
    m = {};
    monster_list_end = 1;
}

TEST_F(Subwindows, TheTermCurrentBeforeIsCurrentAgain) {
    open_window(2, 30, 4, window_messages);
    open_window(6, 30, 4, window_messages);
    log_message("Seen everywhere.", message_type_generic);
    // The main window asks too: it is drawn in place and stays current.
    options->window_flags[0] = window_messages;
    run_window_work(window_messages);
    EXPECT_EQ(current_term, term_table[0]);
    EXPECT_EQ(row_text(0, 23), padded("Seen everywhere.", 80));
    // A sub-window current before is current again after the others were drawn.
    term_make_current(term_table[6]);
    log_message("And this.", message_type_generic);
    requests.clear();
    refresh_message_windows();
    EXPECT_EQ(current_term, term_table[6]);
    // Slot 0 is drawn and 6 made current again, then 2 and 6 again. Slot 6 is drawn last without a
    // switch, being current already, so it appears in the refreshes but adds no further request
    // here.
    EXPECT_EQ(made_current(), (std::vector<int>{0, 6, 2, 6}));
    EXPECT_EQ(refreshed(), (std::vector<int>{0, 2, 6}));
}

TEST_F(Subwindows, MessagesNewestAtTheBottomInTheirColoursWithTheRestErased) {
    open_window(1, 24, 5, window_messages);
    set_message_type_colour(message_type_generic, colour_white);
    set_message_type_colour(5, colour_red);
    set_message_type_colour(6, colour_light_blue);
    log_message("An old note.", message_type_generic);
    log_message("The orc dies.", 5);
    log_message("You feel something in the air far longer than this row.", 6);
    // The same text as two messages earlier, but another message stands between, so it opens a new
    // line; the next one repeats the newest line and turns it into "<2x>".
    log_message("The orc dies.", 5);
    log_message("The orc dies.", 5);  // a repeat counts on the newest line
    term_make_current(term_table[1]);
    // The rows are filled first so that a refresher which writes a short text and leaves the rest
    // of the row alone would show leftover X.
    for (int row = 0; row < 5; row++)
        term_put_text_at(0, row, -1, colour_umber, "XXXXXXXXXXXXXXXXXXXXXXXX");
    term_refresh();
    term_make_current(term_table[0]);
    refresh_message_windows();
    // Row 0 has no message left: an empty text and the row erased.
    const std::string want[5] = {"", "An old note.", "The orc dies.", "You feel something in th",
                                 "The orc dies. <2x>"};
    // The colour reaches as far as the text: 13 red cells for "The orc dies.", 18 with the count
    // added, and white for the erased rest. The long text was cut at 24, so its colour fills the
    // row.
    const std::string colours[5] = {
        std::string(24, 'w'), std::string(24, 'w'), std::string(13, 'r') + std::string(11, 'w'),
        std::string(24, 'B'), std::string(18, 'r') + std::string(6, 'w')};
    for (int row = 0; row < 5; row++) {
        EXPECT_EQ(row_text(1, row), padded(want[row], 24)) << row;
        EXPECT_EQ(row_colours(1, row), colours[row]) << row;
    }
}

TEST_F(Subwindows, TheOverheadWindowShowsTheReducedMapAndLeavesMinusOneUnderThePlayer) {
    open_window(1, 40, 12, window_overhead_map);
    const int row = 33, column = 99;
    player->current_depth = 3;
    player->grid_row = row;
    player->grid_column = column;
    const int index = layer_index(row, column);
    cave_monster_index[index] = -1;
    run_window_work(window_overhead_map);
    EXPECT_EQ(cave_monster_index[index], -1);
    // The box fills the term; the player's marker at its scaled cell.
    std::string border(40, '-');
    border.front() = border.back() = '+';
    EXPECT_EQ(row_text(1, 0), border);
    EXPECT_EQ(row_text(1, 11), border);
    // The border takes a row and a column on each side, leaving 10 by 38 cells for the map. On a
    // level of 66 by 198 grids, row 33 and column 99 give row 1 + 5 = 6 and column 1 + 19 = 20.
    const int marker_row = 1 + row * 10 / level_height,
              marker_column = 1 + column * 38 / level_width;
    EXPECT_EQ(row_text(1, marker_row)[static_cast<size_t>(marker_column)], '@');
    EXPECT_EQ(current_term, term_table[0]);
    cave_monster_index[index] = 0;

    // With the player off the level the refresher leaves the window as it was.
    player->grid_row = -1;
    requests.clear();
    run_window_work(window_overhead_map);
    // The term is still made current and then left, so the unchanged marker, not a missing
    // request, is what shows that the map was not redrawn.
    EXPECT_EQ(made_current(), (std::vector<int>{1, 0}));
    EXPECT_EQ(row_text(1, marker_row)[static_cast<size_t>(marker_column)], '@');
}

TEST_F(Subwindows, TheCharacterWindowsShowTheSheetsPages) {
    open_window(1, 80, 24, window_character_extra);
    open_window(2, 80, 24, window_character);
    run_window_work(window_character_extra | window_character);
    EXPECT_EQ(row_text(1, 0), padded("      abcdefghijkl@            abcdefghijkl@", 80));
    EXPECT_EQ(row_text(1, 17).substr(0, 12), "Stat Intrnl ");
    EXPECT_EQ(row_text(2, 1).substr(0, 10), " Name    :");
    EXPECT_EQ(row_text(0, 0), std::string(80, ' '));
}

}  // namespace
