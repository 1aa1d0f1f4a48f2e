#include "prompt_fixture.h"

#include <sstream>
#include <vector>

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
#include "screens/options.h"

void reset_prompt_state() {
    reset_option_record();
    *player = {};
    reset_pending_work();
    player_link = {};
    repeat_buffer = {};
    small_screen_flag = 0;
    character_ready = 0;
    for (int set = 0; set < keymap_set_count; set++)
        for (int key = 1; key < 256; key++) define_keymap(set, static_cast<uint8_t>(key), nullptr);
    keymap_next = nullptr;
    input_discard_request = 0;
    input_scan_mode = 0;
    input_raw_mode = 0;
    macro_active = 0;
    trigger_parsing = 0;
    at_command_prompt = 0;
    key_buttons = {};
    key_buttons_backup = {};
    add_key_button_hook = add_bottom_row_button;
    remove_key_button_hook = remove_bottom_row_button;
    message_line_shown = 0;
    message_line_column = 0;
    messages_queued = 0;
    screen_cover_depth = 0;
    text_sink_hook = emit_text_to_screen;
    text_wrap_column = 0;
    text_indent = 0;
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

std::vector<std::string> logged_bells() {
    std::vector<std::string> texts;
    for (int age = count_logged_messages() - 1; age >= 0; age--)
        if (get_logged_message_type(age) == message_type_bell)
            texts.push_back(get_logged_message_text(age));
    return texts;
}

std::string run_script(const char* script, const std::function<void()>& code,
                       bool with_colours) {
    headless_run_options options;
    options.with_colours = with_colours;
    return run_keys_through_term(script, code, options);
}

namespace {

std::string dump_line(const std::string& dump, size_t index) {
    std::istringstream in(dump);
    std::string line;
    for (size_t i = 0; std::getline(in, line); i++)
        if (i == index) return line;
    return {};
}

}  // namespace

std::string dump_row(const std::string& dump, int row, bool with_colours) {
    return dump_line(dump, static_cast<size_t>(with_colours ? row * 2 : row));
}

std::string dump_row_colours(const std::string& dump, int row) {
    return dump_line(dump, static_cast<size_t>(row * 2 + 1));
}
