/*
 * Sets the interface globals one by one to their starting values, so state from one test does not
 * leak into the next. It releases nothing, and a global added to the interface needs its own line
 * here.
 */
#include "interface/messages.h"
#include "support/interface_state.h"

#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"

void reset_interface_globals() {
    keymap_next = nullptr;
    input_discard_request = input_raw_mode = macro_active = trigger_parsing = 0;
    at_command_prompt = save_just_written = 0;
    input_scan_mode = 0;
    message_line_shown = messages_queued = 0;
    message_line_column = 0;
    screen_cover_depth = 0;
    key_buttons = {};
    key_buttons_backup = {};
    buttons_on_status_line = 0;
    bottom_row_buttons_left = 0;
    // The hooks go back to the bottom-row functions, undoing whatever handlers a test installed.
    add_key_button_hook = add_bottom_row_button;
    remove_key_button_hook = remove_bottom_row_button;
    character_ready = 0;
    *player = {};
    reset_pending_work();
    status_line_drawer = nullptr;
}
