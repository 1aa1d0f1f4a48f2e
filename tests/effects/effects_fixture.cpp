/*
 * Sets up and tears down the state the effect tests run in, and collects what an effect leaves
 * behind. Setup registers a recorder for each bit of the three pending-work sets; when that work
 * runs, the recorder sets the same bit in one shared record. The take functions return what has
 * gathered since the last call and clear it, so a test sees just what its latest step caused.
 */
#include "effects_fixture.h"

#include <ostream>

#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "support/interface_state.h"

namespace {

requested_work work_done;

// The handler takes no arguments, so the word and the bit are template arguments: each of the 96
// rows gets a function that knows its own bit.
template <uint32_t requested_work::*word, uint32_t bit>
void record_work() {
    work_done.*word |= bit;
}

template <pending_set set, uint32_t requested_work::*word, int... bit_numbers>
void install_recorders(std::integer_sequence<int, bit_numbers...>) {
    (set_pending_work(set, 1u << bit_numbers, record_work<word, 1u << bit_numbers>), ...);
}

void install_every_recorder() {
    auto bits = std::make_integer_sequence<int, 32>{};
    install_recorders<pending_set::update, &requested_work::update>(bits);
    install_recorders<pending_set::redraw, &requested_work::redraw>(bits);
    install_recorders<pending_set::window, &requested_work::window>(bits);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const requested_work& work) {
    // The stream goes back to decimal, or later numbers in the same failure message would print in
    // hex.
    return out << std::hex << "{update 0x" << work.update << ", redraw 0x" << work.redraw
               << ", window 0x" << work.window << "}" << std::dec;
}

void EffectsTest::SetUp() {
    HeadlessTermTest::SetUp();
    reset_option_record();
    reset_interface_globals();
    options->option_values[opt_auto_more] = 1;
    options->option_values[opt_disturb_state] = 1;
    // A disturbance then asks for the pending input to be dropped, which tells it happened.
    options->option_values[opt_flush_disturb] = 1;
    // The main term asks for every window's work but the messages, which every message asks for.
    options->window_flags[0] = ~window_messages;
    allocate_message_log();
    allocate_note_list();
    character_ready = 1;
    game_turn = 1;
    player->character_level = player->highest_level = 1;
    install_every_recorder();
    // The record outlives a test, so without this the first take_work could report bits left by
    // the test before.
    work_done = {};
}

void EffectsTest::TearDown() {
    reset_interface_globals();
    release_note_list();
    release_message_log();
    reset_option_record();
    game_turn = 0;
    HeadlessTermTest::TearDown();
}

std::vector<std::string> EffectsTest::take_messages() {
    std::vector<std::string> texts;
    // Age 0 is the newest message, so counting down gives the oldest first.
    for (int age = count_logged_messages() - 1; age >= 0; age--)
        texts.push_back(get_logged_message_text(age));
    // A fresh log: a message repeated later must not hide in the repeat count of this one.
    release_message_log();
    allocate_message_log();
    return texts;
}

requested_work EffectsTest::take_work() {
    requested_work work = work_done;
    work_done = {};
    return work;
}

int EffectsTest::take_disturbances() {
    int disturbed = input_discard_request;
    input_discard_request = 0;
    return disturbed;
}
