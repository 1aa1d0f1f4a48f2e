/*
 * Brings the globals behind prompts and text output to a known state around each test and runs
 * code on a scripted terminal. The reset comes first in both SetUp and TearDown, with the message
 * log allocated after it and released after it. Running a script resets none of these globals
 * here, so they carry over between runs in one test.
 */
#include "interface/command_repeat.h"
#include "prompt_fixture.h"

#include <vector>

#include "game/interface_links.h"
#include "interface/command_input.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/display_flags.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/options.h"
#include "support/interface_state.h"

void reset_prompt_state() {
    reset_option_record();
    reset_interface_globals();
    player_link = {};
    install_interface_links();  // the game's answers about the level and the pack
    repeat_buffer = {};
    small_screen_flag = 0;
    // The key is an int because a uint8_t would wrap before reaching 256; it is cast for the call.
    for (int set = 0; set < keymap_set_count; set++)
        for (int key = 1; key < 256; key++) define_keymap(set, static_cast<uint8_t>(key), nullptr);
    text_sink_hook = emit_text_to_screen;
    text_wrap_column = 0;
    text_indent = 0;
    // Tests point this at an array on their own stack, so it must not outlive them.
    line_buffer = nullptr;
    line_sink_hook = nullptr;
    line_dump_file = nullptr;
    line_screen_row = 0;
}

void PromptFixture::SetUp() {
    reset_prompt_state();
    allocate_message_log();
    character_ready = 1;
}

void PromptFixture::TearDown() {
    reset_prompt_state();
    release_message_log();
}

std::string run_script(const char* script, const std::function<void()>& code,
                       bool with_colours) {
    headless_run_options options;
    options.with_colours = with_colours;
    return run_keys_through_term(script, code, options);
}
