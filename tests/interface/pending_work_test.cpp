/*
 * Checks how bits set in the player's notice, update, redraw and window flags turn into calls of
 * the work registered for them. Set-up registers a recorder for the rows, and a recorder appends
 * its own bit to one shared list. A test sets flags, runs a processing function, then compares the
 * list for what ran and in what order, and the flag word for what is still pending. Player, rows,
 * options and terms are globals, so set-up and tear-down both put them back to a known state.
 */
#include "interface/pending_work.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/options.h"
#include "support/headless.h"

namespace {

using bit_list = std::vector<uint32_t>;

bit_list ran;  // the rows whose work ran, by bit, in order

// Registered work takes no argument, so the bit has to be part of the function itself; the
// template makes a separate function for each bit. The unsigned 1 keeps the shift by 31 well
// defined.
template <int bit>
void record_row() {
    ran.push_back(uint32_t{1} << bit);
}

// The fold expands to one registration per number in the sequence, from bit 0 up to bit 31.
template <int... bits>
void record_rows_of(pending_set set, std::integer_sequence<int, bits...>) {
    (set_pending_work(set, uint32_t{1} << bits, record_row<bits>), ...);
}

// Offers 32 bits to each set without knowing which ones have rows. A bit that no row names gets no
// work and simply stays set when its flags are processed.
void record_every_row() {
    for (pending_set set : {pending_set::notice, pending_set::update, pending_set::redraw,
                            pending_set::window})
        record_rows_of(set, std::make_integer_sequence<int, 32>{});
}

class PendingWork : public HeadlessTermTest {
protected:
    void SetUp() override {
        HeadlessTermTest::SetUp();
        reset_option_record();
        *player = {};
        // Reset comes before recording, or it would remove the recorders again.
        reset_pending_work();
        record_every_row();
        ran.clear();
        // Map work needs an existing world and an uncovered map, so both are granted here and a
        // test takes them away when it wants work to wait.
        character_ready = 1;
        screen_cover_depth = 0;
    }
    void TearDown() override {
        reset_pending_work();
        *player = {};
        character_ready = 0;
        screen_cover_depth = 0;
        // Entry 0 is left to the base class. The others are cleared before its TearDown runs,
        // since a test may have made one point to the same term as entry 0.
        for (int i = 1; i < term_table_size; i++) term_table[i] = nullptr;
        HeadlessTermTest::TearDown();
    }
};

TEST_F(PendingWork, UpdateRowsRunInOrderAndTheFullMonsterRefreshTakesThePlainOne) {
    player->update_flags = 0xFFFFFFFF;
    process_update_flags();
    EXPECT_EQ(ran, (bit_list{update_bonuses, update_light_radius, update_hit_points, update_mana,
                             update_specialties, update_clear_view, update_recompute_view,
                             update_monster_views_full, update_panel}));
    // Bits no row names stay.
    EXPECT_EQ(player->update_flags, 0xFFFFFFFFu & ~(0x1u | 0x2 | 0x10 | 0x20 | 0x80 | 0x10000 |
                                                     0x20000 | 0x10000000 | 0x20000000 |
                                                     0x80000000));
    ran.clear();
    // Without the full refresh beside it, the plain one does run.
    player->update_flags = update_monster_views;
    process_update_flags();
    EXPECT_EQ(ran, bit_list{update_monster_views});
}

TEST_F(PendingWork, RedrawRowsRunInOrderAndTheWholeSidebarAndLowerStatusTakeTheirFields) {
    constexpr uint32_t unnamed = 0x8000 | 0x40000000;
    player->redraw_flags = 0xFFFFFFFF;
    process_redraw_flags();
    // Six rows run, and 24 bits of single fields are cleared without a call because the sidebar or
    // the lower status covers them. Shape and buttons still run, so they belong to neither.
    EXPECT_EQ(ran, (bit_list{redraw_clear_rows, redraw_map, redraw_sidebar, redraw_shape,
                             redraw_lower_status, redraw_buttons}));
    EXPECT_EQ(player->redraw_flags, unnamed);

    ran.clear();
    // With the four wide bits left out, the fields have to run one by one: 26 rows, 4 bits left
    // out and 2 unnamed make up the 32.
    player->redraw_flags =
        0xFFFFFFFF & ~(redraw_clear_rows | redraw_map | redraw_sidebar | redraw_lower_status);
    process_redraw_flags();
    EXPECT_EQ(ran, (bit_list{redraw_race_class, redraw_title, redraw_level, redraw_experience,
                             redraw_stats, redraw_armor, redraw_hit_points, redraw_mana,
                             redraw_gold, redraw_shape, redraw_depth, redraw_health,
                             redraw_reserve_bar, redraw_cut, redraw_stun, redraw_hunger,
                             redraw_blind, redraw_confused, redraw_afraid, redraw_poisoned,
                             redraw_state, redraw_speed, redraw_trap_detect, redraw_specialties,
                             redraw_buttons, redraw_effect_tags}));
    EXPECT_EQ(player->redraw_flags, unnamed);
}

int status_line_draws = 0;
void draw_status_line_once() { status_line_draws++; }

TEST_F(PendingWork, EachPendingStatusBitDrawsTheStatusLine) {
    // One call may fill several rows; the result is the number of rows that matched.
    EXPECT_EQ(set_pending_work(pending_set::redraw, redraw_status_line_bits, draw_status_line_once),
              10);
    status_line_draws = 0;
    player->redraw_flags = redraw_hunger | redraw_speed | redraw_buttons;
    process_redraw_flags();
    // Three bits are pending, so the shared function runs three times: rows with the same work are
    // not merged into one call.
    EXPECT_EQ(status_line_draws, 3);
    EXPECT_EQ(player->redraw_flags, 0u);
}

TEST_F(PendingWork, NoticeWorkLeavesTheStepBitsAndDropsSquelchedObjectsOnlyWhenHidden) {
    const struct {
        bool hide_squelchable;
        bit_list expected;
    } cases[] = {
        {true, {notice_inscribe, notice_squelch, notice_combine, notice_reorder}},
        {false, {notice_inscribe, notice_combine, notice_reorder}},
    };
    for (const auto& c : cases) {
        ran.clear();
        options->option_values[opt_hide_squelchable] = c.hide_squelchable;
        // These are the four bits with work and the two step bits, which have to survive.
        player->notice_flags = 0x3F;
        process_notice_flags();
        EXPECT_EQ(ran, c.expected) << c.hide_squelchable;
        // The result is the same in both cases, so the squelch bit is cleared even when the option
        // keeps its work from running.
        EXPECT_EQ(player->notice_flags, notice_pickup_step | notice_floor_step);
    }
}

TEST_F(PendingWork, MapWorkWaitsUntilTheWorldExistsAndNothingCoversTheMap) {
    // The cases are no world, one cover, and both at once; either reason alone holds the map work
    // back.
    const struct {
        uint8_t ready;
        int16_t covers;
    } waits[] = {{0, 0}, {1, 1}, {0, 2}};
    constexpr uint32_t map_updates = update_clear_view | update_recompute_view |
                                     update_monster_views | update_monster_views_full |
                                     update_panel;
    for (const auto& w : waits) {
        ran.clear();
        character_ready = w.ready;
        screen_cover_depth = w.covers;
        player->update_flags = update_bonuses | map_updates;
        player->redraw_flags = redraw_gold | redraw_map;
        handle_pending_updates();
        // Bonuses do not depend on the map and run at once. Redraw work waits as a whole, even the
        // gold field, which is no part of the map.
        EXPECT_EQ(ran, bit_list{update_bonuses}) << int{w.ready} << " " << w.covers;
        EXPECT_EQ(player->update_flags, map_updates);
        EXPECT_EQ(player->redraw_flags, redraw_gold | redraw_map);
    }
    // Once the map shows, what waited is done.
    ran.clear();
    // No flags are set again here: the bits left by the last turn of the loop are what runs now.
    character_ready = 1;
    screen_cover_depth = 0;
    handle_pending_updates();
    // Updates come before redraws, so the map is drawn from a view that has already been
    // recomputed.
    EXPECT_EQ(ran, (bit_list{update_clear_view, update_recompute_view, update_monster_views_full,
                             update_panel, redraw_map, redraw_gold}));
    EXPECT_EQ(player->update_flags | player->redraw_flags, 0u);
}

TEST_F(PendingWork, WindowWorkIsWhatTheExistingTermsAskFor) {
    term_table[3] = term_table[0];  // any term will do: only its presence counts
    options->window_flags[0] = window_pack | window_monster_list | window_character_extra | 0x10;
    options->window_flags[3] = window_messages;
    options->window_flags[5] = window_equipment;  // no term 5
    // A null function empties the row, which leaves a window that is asked for but has nothing to
    // refresh it.
    set_pending_work(pending_set::window, window_character_extra, nullptr);
    player->subwindow_flags = window_pack | window_equipment | window_character |
                              window_character_extra | window_messages | window_monster_list |
                              0x10 | 0x20;
    process_window_flags();
    // Term 0 asks for the first two and term 3 for the messages. Equipment is wanted just by the
    // absent term 5, so its bit is dropped like those nobody asks for.
    EXPECT_EQ(ran, (bit_list{window_pack, window_monster_list, window_messages}));
    // Asked for but without a refresher (or a row): kept for later.
    EXPECT_EQ(player->subwindow_flags, window_character_extra | 0x10);

    // Nobody shows the monster list: the bit is simply gone.
    ran.clear();
    options->window_flags[0] = 0;
    player->subwindow_flags = window_monster_list;
    handle_pending_updates();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(player->subwindow_flags, 0u);
}

TEST_F(PendingWork, EmptyRowsClearTheirBitsExceptWindowRows) {
    reset_pending_work();
    options->window_flags[0] = window_pack;
    player->notice_flags = notice_combine | notice_squelch;
    player->update_flags = update_bonuses | update_monster_views_full | update_monster_views;
    player->redraw_flags = redraw_sidebar | redraw_gold;
    player->subwindow_flags = window_pack;
    process_notice_flags();
    handle_pending_updates();
    EXPECT_EQ(player->notice_flags, 0u);
    EXPECT_EQ(player->update_flags, 0u);
    EXPECT_EQ(player->redraw_flags, 0u);
    // The window bit is wanted by term 0 and has no work, so it stays, while the other three flag
    // words lose theirs.
    EXPECT_EQ(player->subwindow_flags, window_pack);
    EXPECT_TRUE(ran.empty());
}

// Work that changes the character again while the work runs.
void rearm_bonuses() {
    ran.push_back(update_bonuses);
    // Bonuses is the row now running and mana comes after it, so one call tries both an earlier
    // and a later bit.
    player->update_flags |= update_bonuses | update_mana;
}

void redraw_map_and_catch_up() {
    ran.push_back(redraw_map);
    player->update_flags |= update_hit_points;
    player->redraw_flags |= redraw_clear_rows | redraw_gold;
    // This call is made from inside the redraw pass. The map bit must be cleared before its work
    // starts, or the inner pass would call this function again without end.
    handle_pending_updates();
}

TEST_F(PendingWork, WorkThatSetsBitsAndRunsThePendingWorkItselfEnds) {
    set_pending_work(pending_set::redraw, redraw_map, redraw_map_and_catch_up);
    player->redraw_flags = redraw_map;
    handle_pending_updates();
    // The inner call does the hit points, then the cleared rows and the gold; the outer pass then
    // finds those bits gone and repeats nothing.
    EXPECT_EQ(ran, (bit_list{redraw_map, update_hit_points, redraw_clear_rows, redraw_gold}));
    EXPECT_EQ(player->update_flags | player->redraw_flags, 0u);

    // A bit set again by its own work waits for the next pass; a later one runs in this pass.
    ran.clear();
    set_pending_work(pending_set::update, update_bonuses, rearm_bonuses);
    player->update_flags = update_bonuses;
    process_update_flags();
    EXPECT_EQ(ran, (bit_list{update_bonuses, update_mana}));
    // Mana was set and done within the pass. Bonuses had already had its turn, so its bit is left
    // over, and that is what keeps a pass from looping.
    EXPECT_EQ(player->update_flags, update_bonuses);
    ran.clear();
    process_update_flags();
    EXPECT_EQ(ran, (bit_list{update_bonuses, update_mana}));
}

TEST_F(PendingWork, HandlingLeavesNoticeWorkToTheGameLoop) {
    player->notice_flags = notice_combine;
    // Notice flags need their own call to process_notice_flags; this one leaves them alone.
    handle_pending_updates();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(player->notice_flags, notice_combine);
}

TEST_F(PendingWork, ClearingTheRowsErasesBelowTheMessageLine) {
    // Takes the recorder out of the row, so the erasing seen below is done by the redraw pass
    // itself and not by registered work.
    reset_pending_work();
    term_put_text_at(0, 0, -1, 1, "message");
    term_put_text_at(0, 5, -1, 1, "map");
    term_put_text_at(3, 23, -1, 1, "status");
    player->redraw_flags = redraw_clear_rows;
    process_redraw_flags();
    term_refresh();
    std::string dump = headless_dump(&screen, false);
    // Row 0 must keep its text, while rows 5 and 23 lose theirs.
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "message");
    EXPECT_EQ(dump.find("map"), std::string::npos);
    EXPECT_EQ(dump.find("status"), std::string::npos);
}

}  // namespace
