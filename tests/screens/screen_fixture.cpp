#include "screen_fixture.h"

#include <sstream>

#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_link.h"
#include "interface/screen.h"
#include "screens/help_viewer.h"
#include "screens/options.h"

namespace {

void reset_screen_state() {
    reset_option_record();
    player_link = {};
    game_link = {};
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

std::string dump_line(const std::string& dump, size_t index) {
    std::istringstream in(dump);
    std::string line;
    for (size_t i = 0; std::getline(in, line); i++)
        if (i == index) return line;
    return {};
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

std::string dump_row(const std::string& dump, int row, bool with_colours) {
    return dump_line(dump, static_cast<size_t>(with_colours ? row * 2 : row));
}

std::string dump_row_colours(const std::string& dump, int row) {
    return dump_line(dump, static_cast<size_t>(row * 2 + 1));
}

std::vector<std::string> logged_bells() {
    std::vector<std::string> texts;
    for (int age = count_logged_messages() - 1; age >= 0; age--)
        if (get_logged_message_type(age) == message_type_bell)
            texts.push_back(get_logged_message_text(age));
    return texts;
}
