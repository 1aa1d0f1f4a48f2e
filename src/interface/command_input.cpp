/*
 * Builds one command out of a queued key or typed input, going round until a non-zero key is left
 * that no keymap replaces. A keymap action is not taken as the command itself: it is copied into
 * keymap_buffer, keymap_next is pointed at it, and the loop reads again. The key, the count and
 * the event end up in the player record, where the command's own code finds them.
 */
#include "interface/command_input.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/text.h"
#include "interface/input.h"
#include "interface/intern.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "interface/options.h"

char keymap_buffer[keymap_buffer_size];

namespace {

// Commands that repeat 99 times when no count is given.
constexpr const char* repeating_commands = "TBDoc+";
constexpr int default_repeat_count = 99;

bool is_digit_key(int key) { return key >= '0' && key <= '9'; }

void show_count(int count) {
    char text[32];
    format_to_buffer(text, sizeof text, "Count: %d", count);
    erase_and_draw_white_text(text, 0, 0);
}

// Reads a count after '0'; returns the key that ended it and stores the count.
uint8_t read_count(int* count) {
    *count = 0;
    erase_and_draw_white_text("Count: ", 0, 0);
    for (;;) {
        uint8_t key = read_input_char();
        // Backspace or delete takes off the last digit, so 123 becomes 12.
        if (key == 8 || key == 127) {
            *count /= 10;
        } else if (is_digit_key(key)) {
            // A fifth digit is refused and the count set to 9999, which keeps it within the
            // int16_t it is stored in.
            if (*count >= 1000) {
                ring_error_bell("Invalid repeat count!");
                *count = command_count_limit;
            } else {
                *count = *count * 10 + (key - '0');
            }
        } else {
            return key;
        }
        show_count(*count);
    }
}

uint8_t arrow_to_digit(uint8_t key) {
    switch (key) {
        case key_arrow_down: return '2';
        case key_arrow_left: return '4';
        case key_arrow_right: return '6';
        case key_arrow_up: return '8';
        default: return key;
    }
}

// True when an inscription on a worn item asks about this command and the player says no.
bool refused_by_inscription(uint8_t key) {
    // Without the link installed there are no checks. Otherwise each one asks its own question,
    // and the first "no" refuses the command.
    int checks = player_link.count_command_checks ? player_link.count_command_checks(key) : 0;
    for (int i = 0; i < checks; i++) {
        if (!ask_yes_no("Are you sure? ")) return true;
    }
    return false;
}

}  // namespace

// Before the options exist the key set is 0.
int active_key_set() { return options && option_on(opt_rogue_like_commands) ? 1 : 0; }

int read_player_command() {
    player->command_key = 0;
    player->command_argument = 0;
    player->command_heading = 0;
    if (options && option_on(opt_easy_more) && messages_queued) show_unseen_messages(true);
    term_event last{};
    uint8_t key = 0;
    for (;;) {
        // Cleared on each pass, so a queued command, which reads no event, carries no resize bit
        // from an earlier one.
        term_event event{};
        if (player->queued_command) {
            flush_message_line();
            key = static_cast<uint8_t>(player->queued_command);
            player->queued_command = 0;
            // A keymap action already read to its end is let go here, so that the queued key can
            // still be mapped below.
            if (keymap_next && !*keymap_next) keymap_next = nullptr;
        } else {
            message_line_shown = 0;
            at_command_prompt = 1;
            read_input_event(&event);
            last = event;
            key = event.key;
        }
        clear_prompt_line();
        // A resize is not a command; a space is queued and taken on the next pass.
        if (event.kind & event_resize) {
            player->queued_command = ' ';
            continue;
        }
        if (key == '0') {
            int count;
            key = read_count(&count);
            // A '0' with no digits after it means 99.
            if (count == 0) {
                count = default_repeat_count;
                show_count(count);
            }
            player->command_argument = static_cast<int16_t>(count);
            // These keys only end the count, so the command is still to be asked for. Any other
            // key is the command itself: 0, 2, 5, T gives T with a count of 25. Escaping from the
            // prompt drops the count.
            if (key == '\n' || key == '\r' || key == ' ') {
                if (!ask_key("Command: ", &key)) {
                    player->command_argument = 0;
                    continue;
                }
            }
        }
        key = arrow_to_digit(key);
        bool skip_keymap = false;
        // After a backslash the next key is taken as it is, without its keymap.
        if (key == '\\') {
            ask_key("Command: ", &key);
            skip_keymap = true;
        } else if (key == '^') {
            // Keeping the low five bits makes the control code: 'R' is 0x52 and becomes 0x12.
            if (ask_key("Control: ", &key)) key &= 0x1F;
        }
        const char* action = keymap_actions[active_key_set()][key];
        // While keymap_next is set no action is looked up, so the keys of an action cannot expand
        // again and loop for ever.
        if (!skip_keymap && action && !keymap_next) {
            copy_bounded(keymap_buffer, action, sizeof keymap_buffer);
            keymap_next = keymap_buffer;
            continue;
        }
        if (key) break;
    }
    player->command_key = static_cast<int8_t>(key);
    player->command_event = last;
    // strchr would also match the terminating zero, but the loop ends only on a non-zero key.
    if (player->command_argument <= 0 && std::strchr(repeating_commands, key))
        player->command_argument = default_repeat_count;
    // A refused command becomes a key that does nothing, and the event below is given the same
    // key.
    if (refused_by_inscription(key)) player->command_key = key_no_command;
    clear_prompt_line();
    player->command_event.key = static_cast<uint8_t>(player->command_key);
    return player->command_key;
}

int direction_from_key(uint8_t key) {
    key = arrow_to_digit(key);
    int direction = 0;
    if (is_digit_key(key)) {
        direction = key - '0';
    } else if (const char* action = keymap_actions[active_key_set()][key]) {
        // The scan runs to the end so that the last digit wins: an action of ";4" gives 4.
        for (const char* s = action; *s; s++)
            if (is_digit_key(*s)) direction = *s - '0';
    }
    return direction == 5 ? 0 : direction;
}
