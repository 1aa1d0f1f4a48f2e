/*
 * Turns the term's event ring into game input. read_input_event feeds a waiting keymap action
 * first; otherwise it reads the main term through read_key_with_macros, which gathers keys against
 * the macro patterns and puts a matched action back into the ring to be read as ordinary keys.
 * macro_active and trigger_parsing carry over from one event to the next, while the scan, raw,
 * prompt and discard flags hold for a single read, so a caller sets them just before it.
 */
#include "interface/input.h"

#include <cstring>

#include "interface/game_link.h"
#include "interface/key_buttons.h"
#include "interface/macros.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/options.h"

const char* keymap_next = nullptr;
uint8_t input_discard_request = 0;
int32_t input_scan_mode = 0;
uint8_t input_raw_mode = 0;
uint8_t macro_active = 0;
uint8_t trigger_parsing = 0;
uint8_t at_command_prompt = 0;
uint8_t save_just_written = 0;

namespace {

constexpr size_t macro_buffer_size = 1024;

term_event key_event(uint8_t key) {
    term_event e{};
    e.kind = event_key;
    e.key = key;
    return e;
}

// Free entries left in the current term's ring (one always stays unused).
int ring_room() {
    const term* t = current_term;
    // Adding the capacity keeps the sum from going negative after a wrap: with capacity 8, write 2
    // and read 6, pending is 4 and the room is 3.
    int pending = (t->event_write - t->event_read + t->event_capacity) % t->event_capacity;
    return t->event_capacity - 1 - pending;
}

// Looks without taking, so the event is still there for the read that follows.
bool has_pending_event() {
    term_event e;
    return term_next_event(&e, false, false) == 0;
}

// Takes one event without waiting, trying up to `tries` times 10 ms apart.
bool poll_event(term_event* out, int tries) {
    for (int i = 0;; i++) {
        if (term_next_event(out, false, true) == 0) return true;
        // No sleep follows the last try: 3 tries sleep twice, about 20 ms.
        if (i + 1 >= tries) return false;
        term_request_action(term_action_sleep, macro_key_wait_ms);
    }
}

// Options read as off while their table is still null, so input works before they exist.
bool option_set(int number) { return options && option_on(number); }

}  // namespace

// The first-key table spares the scan for keys that start no macro. A pattern equal to the keys
// counts as well as a longer one.
int find_macro_with_prefix(const char* keys) {
    if (!keys || !*keys || !macro_first_keys[static_cast<uint8_t>(keys[0])]) return -1;
    size_t length = std::strlen(keys);
    for (int i = 0; i < macro_count; i++)
        if (std::strncmp(macro_patterns[i], keys, length) == 0) return i;
    return -1;
}

// Counts strictly longer patterns only, which ends the gathering: with patterns "a" and "abc", "a"
// finds the second and "abc" finds none.
int find_macro_extending(const char* keys) {
    if (!keys || !*keys || !macro_first_keys[static_cast<uint8_t>(keys[0])]) return -1;
    size_t length = std::strlen(keys);
    for (int i = 0; i < macro_count; i++)
        if (std::strncmp(macro_patterns[i], keys, length) == 0 &&
            std::strlen(macro_patterns[i]) > length)
            return i;
    return -1;
}

// Here the pattern must begin the keys, not the reverse: keys "abx" with patterns "a" and "ab"
// give "ab". Among equal patterns the last one wins.
int find_longest_macro_match(const char* keys) {
    if (!keys) return -1;
    int best = -1;
    size_t best_length = 0;
    for (int i = 0; i < macro_count; i++) {
        size_t length = std::strlen(macro_patterns[i]);
        if (length && length >= best_length && std::strncmp(keys, macro_patterns[i], length) == 0) {
            best = i;
            best_length = length;
        }
    }
    return best;
}

// A scan_count of 0 waits, 5 makes five tries and a negative one makes a single try. After a match
// the result has kind 0, and the caller's next read gets the action's first key.
void read_key_with_macros(term_event* out, int scan_count) {
    term_event event{};
    if (scan_count == 0) {
        // A term without an action hook can never deliver: no key rather than a hang.
        if (term_next_event(&event, true, true) != 0) {
            *out = key_event(0);
            return;
        }
    } else if (!poll_event(&event, scan_count > 0 ? scan_count : 1)) {
        *out = key_event(0);
        return;
    }
    // Either key ends the running action, so macros expand again from the next event on.
    if (event.key == key_macro_end_marker || event.key == key_tap) {
        macro_active = 0;
        *out = event;
        return;
    }
    // Keys of an action pass through unexpanded, so an action containing its own pattern can't
    // expand forever.
    if (macro_active || trigger_parsing) {
        *out = event;
        return;
    }
    char keys[macro_buffer_size];
    size_t length = 0;
    keys[length++] = static_cast<char>(event.key);
    keys[length] = 0;
    if (!event.key || find_macro_with_prefix(keys) < 0) {
        *out = event;
        return;
    }

    // Gather keys while a longer pattern could still match.
    term_event last = event;
    int waits = 0;
    // Each new key restarts the wait. The 45th empty poll in a row gives up, after 44 sleeps or
    // about 440 ms.
    while (length + 1 < macro_buffer_size && find_macro_extending(keys) >= 0) {
        term_event next{};
        if (term_next_event(&next, false, true) == 0) {
            // The whole event is kept because the key byte alone could not rebuild an event of
            // another kind.
            last = next;
            keys[length++] = static_cast<char>(next.key);
            keys[length] = 0;
            waits = 0;
            if (!next.key) break;  // not a key: no pattern goes on through it
        } else {
            if (++waits > macro_key_wait_tries) break;
            term_request_action(term_action_sleep, macro_key_wait_ms);
        }
    }

    int match = find_longest_macro_match(keys);
    if (match < 0) {
        // Put everything back in order and hand out the first key. The ring had room for
        // these keys a moment ago; any that no longer fit are dropped from the end.
        int room = ring_room();
        size_t back = length;
        if (static_cast<int>(back) > room) back = static_cast<size_t>(room);
        // Unreading puts a key in front of the others, so going from last to first restores the
        // typed order.
        for (size_t i = back; i-- > 0;) {
            if (i == length - 1 && length > 1)
                term_unread_event(&last);
            else
                term_unread_key(static_cast<uint8_t>(keys[i]));
        }
        // Takes the first key straight from the ring; another macro search would gather the same
        // keys again.
        if (back == 0 || term_next_event(out, false, true) != 0) *out = {};
        return;
    }

    // Put back the keys beyond the pattern, then the end marker, then the action, so that
    // the action is read next. An action longer than the room left is cut.
    size_t pattern_length = std::strlen(macro_patterns[match]);
    // With "abx" typed and the pattern "ab", just the "x" goes back.
    for (size_t i = length; i-- > pattern_length;) {
        if (i == length - 1)
            term_unread_event(&last);
        else
            term_unread_key(static_cast<uint8_t>(keys[i]));
    }
    const char* action = macro_actions[match];
    int room = ring_room();
    if (room > 0) {
        size_t action_length = std::strlen(action);
        // One place is kept for the end marker: with room for 10, an action of 12 keys is cut to
        // 9.
        if (action_length > static_cast<size_t>(room - 1)) action_length = static_cast<size_t>(room - 1);
        macro_active = 1;
        term_unread_key(key_macro_end_marker);
        for (size_t i = action_length; i-- > 0;) term_unread_key(static_cast<uint8_t>(action[i]));
    }
    *out = {};
}

void read_input_event(term_event* out) {
    // A discard request skips this branch, and the rest of the keymap action is dropped below.
    if (keymap_next && *keymap_next && !input_discard_request) {
        *out = key_event(static_cast<uint8_t>(*keymap_next++));
        at_command_prompt = 0;
        input_scan_mode = 0;
        input_raw_mode = 0;
        input_discard_request = 0;
        return;
    }
    keymap_next = nullptr;

    // The discarded events may include a macro's end marker, so macro_active is reset here;
    // otherwise later keys would stay unexpanded.
    if (input_discard_request) {
        macro_active = 0;
        trigger_parsing = 0;
        if (current_term) term_discard_events();
    }

    bool cursor_was_visible = false;
    term_query_cursor_visible(&cursor_was_visible);
    if ((input_scan_mode == 0 && !at_command_prompt) || option_set(opt_hilite_player) ||
        screen_cover_depth > 0)
        term_show_cursor(true);

    // Events come from the main term, though the caller may be drawing on another one. That one is
    // made current again for the refresh and on leaving.
    term* previous = current_term;
    if (term_table[0]) term_make_current(term_table[0]);
    term* main = current_term;

    bool refreshed = false;
    term_event event{};
    for (;;) {
        bool pending = has_pending_event();
        // A single poll with nothing pending leaves before the refresh, so frequent checks cost no
        // redraw.
        if (!input_raw_mode && input_scan_mode == -1 && !pending) {
            event = key_event(0);
            break;
        }
        if (!pending && !refreshed) {
            refreshed = true;
            term_make_current(previous);
            term_refresh();
            term_make_current(main);
            save_just_written = 0;
        }
        // Raw reads skip macros, buttons and markers. Any nonzero scan mode gets the same 45 tries
        // here, whatever its value.
        if (input_raw_mode) {
            if (input_scan_mode != 0) {
                if (!poll_event(&event, macro_key_wait_tries + 1)) event = key_event(0);
            } else {
                term_next_event(&event, true, true);
            }
            event.kind = event_key;
            break;
        }
        read_key_with_macros(&event, input_scan_mode);

        // The button's key then goes through the same tests below as a typed one.
        if ((event.kind & event_pointer) && option_set(opt_mouse_buttons)) {
            uint8_t key = find_key_button_at(event.column, event.row);
            if (key) event = key_event(key);
        }
        if (event.kind & event_key) {
            if (event.key == key_ignored_marker) continue;
            if (event.key == '`') event.key = key_escape;
            // Drops everything up to and including the first key of 32 or less, such as the 0x0D
            // that closes a trigger.
            if (trigger_parsing) {
                if (event.key <= 32) trigger_parsing = 0;
                continue;
            }
            if (event.key == key_macro_end_marker) continue;
            if (event.key == key_trigger_marker) {
                trigger_parsing = 1;
                continue;
            }
        }
        if (event.kind == 0) continue;
        break;
    }
    *out = event;

    term_make_current(previous);
    term_show_cursor(cursor_was_visible);
    // Each pass of the loop reads the scan and raw modes again, so they are cleared only after it.
    input_scan_mode = 0;
    at_command_prompt = 0;
    input_discard_request = 0;
    input_raw_mode = 0;
}

// Each read clears the scan mode; a poll must stay a poll across the events skipped here,
// or a pending resize would turn it into a wait.
uint8_t wait_for_key_or_tap() {
    int32_t scan_mode = input_scan_mode;
    for (;;) {
        term_event e;
        input_scan_mode = scan_mode;
        read_input_event(&e);
        if (e.kind & event_pointer) return key_tap;
        if (e.kind & event_key) return e.key;
    }
}

// Skips pointer events, which wait_for_key_or_tap would return as key_tap, and sets the scan mode
// again for each read.
uint8_t read_input_char() {
    int32_t scan_mode = input_scan_mode;
    for (;;) {
        term_event e;
        input_scan_mode = scan_mode;
        read_input_event(&e);
        if (e.kind & event_key) return e.key;
        if (e.kind & event_escape) return key_escape;
    }
}

// Only leaves a mark; the ring, the macro state and the keymap action are dropped at the start of
// the next read_input_event.
void request_input_discard() { input_discard_request = 1; }

void ring_error_bell(const char* text) {
    term_refresh();
    // character_in_play comes first because the branch writes to player.
    if (character_in_play() && text && !messages_queued) {
        log_message(text, message_type_bell);
        player->subwindow_flags |= window_messages;
        process_window_flags();
    }
    if (option_set(opt_ring_bell)) term_request_action(term_action_bell, 0);
    request_input_discard();
}
