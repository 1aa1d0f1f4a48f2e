#include "screen_fixture.h"

#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "screens/help_viewer.h"
#include "screens/options.h"

namespace {

void reset_screen_state() {
    reset_option_record();
    *player = {};
    reset_pending_work();
    player_link = {};
    small_screen_flag = 0;
    character_ready = 0;
    keymap_next = nullptr;
    input_discard_request = input_raw_mode = macro_active = trigger_parsing = 0;
    input_scan_mode = 0;
    at_command_prompt = 0;
    key_buttons = {};
    key_buttons_backup = {};
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;
    add_key_button_hook = add_bottom_row_button;
    remove_key_button_hook = remove_bottom_row_button;
    message_line_shown = 0;
    message_line_column = 0;
    messages_queued = 0;
    screen_cover_depth = 0;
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
