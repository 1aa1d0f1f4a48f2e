/*
 * Brings the headless term and the interface globals to a known state before each test and
 * releases them afterwards. The hooks are plain functions with no object of their own, so those
 * that record something reach the running test through one file-level pointer. Input goes either
 * through script, which answers the term's waits, or through queue_keys, which fills the ring
 * directly.
 */
#include "interface_fixture.h"

#include <cstring>

#include "foundation/errors.h"
#include "foundation/term.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/key_buttons.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "frontend/key_script.h"
#include "interface/options.h"
#include "support/interface_state.h"

namespace {

// Valid only from SetUp to TearDown; the recording hooks use it without a check.
InterfaceTest* active = nullptr;

// The exception unwinds through the code being tested, so a read that wants more keys than the
// script has ends there.
void throw_at_script_end(headless_term*) { throw script_used_up{}; }
// A null text is kept as an empty string, since a std::string cannot be built from null.
void keep_warning(const char* text) { active->warnings.push_back(text ? text : ""); }
void count_message_window_run() { active->subwindow_runs++; }
void draw_depth() { active->redraw_bits |= redraw_depth; }
void draw_buttons() {
    active->redraw_bits |= redraw_buttons;
    active->redraw_runs++;
}

}  // namespace

void InterfaceTest::SetUp() {
    HeadlessTermTest::SetUp();
    active = this;
    screen.recording = false;
    screen.script_end_hook = throw_at_script_end;
    // The resets come before the options, tables and hooks below, which would otherwise be set and
    // then wiped.
    reset_interface_globals();
    reset_option_record();
    set_option(opt_quick_messages, false);
    set_option(opt_ring_bell, true);
    allocate_message_log();
    allocate_macro_table();
    allocate_intern_table();
    warning_hook = keep_warning;
    character_ready = 1;
    options->window_flags[0] = window_messages;
    set_pending_work(pending_set::window, window_messages, count_message_window_run);
    set_pending_work(pending_set::redraw, redraw_depth, draw_depth);
    set_pending_work(pending_set::redraw, redraw_buttons, draw_buttons);
}

void InterfaceTest::TearDown() {
    release_intern_table();
    release_macro_table();
    release_trigger_table();
    release_message_log();
    reset_interface_globals();
    warning_hook = nullptr;
    active = nullptr;
    HeadlessTermTest::TearDown();
}

void InterfaceTest::script(const char* keys) {
    // A bad script fails the test with the parser's own message.
    char error[200];
    ASSERT_EQ(parse_key_script(keys, std::strlen(keys), &screen.script, error, sizeof error), 0)
        << error;
    // Starts at the first event again, because a test may load several scripts in turn.
    screen.script_next = 0;
}

std::string InterfaceTest::shown() { return headless_dump(&screen, false); }

std::string InterfaceTest::shown_row(int row) {
    std::string dump = shown();
    size_t start = 0;
    // Skips one line break for each row above the wanted one, so row 2 starts after the second
    // break. The row must exist in the dump.
    for (int r = 0; r < row; r++) start = dump.find('\n', start) + 1;
    return dump.substr(start, dump.find('\n', start) - start);
}

std::string InterfaceTest::row_after_refresh(int row) {
    term_refresh();
    return shown_row(row);
}

void InterfaceTest::set_option(int number, bool on) {
    options->option_values[number] = on ? 1 : 0;
}

void InterfaceTest::queue_keys(const char* keys) {
    // The cast keeps bytes above 127 from turning negative where char is signed.
    for (const char* k = keys; *k; k++) term_queue_key(static_cast<uint8_t>(*k));
}
