/*
 * Gives each screen test a fresh interface: the shared state is reset before the message log is
 * allocated and the character marked ready, and reset again before the log is released.
 */
#include "screen_fixture.h"

#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "screens/help_viewer.h"
#include "interface/options.h"
#include "support/interface_state.h"

namespace {

void reset_screen_state() {
    reset_option_record();
    reset_interface_globals();
    player_link = {};
    small_screen_flag = 0;
    help_viewer_depth = 0;
}

}  // namespace

void ScreenTest::SetUp() {
    reset_screen_state();
    allocate_message_log();
    character_ready = 1;
}

void ScreenTest::TearDown() {
    reset_screen_state();
    release_message_log();
}
