#pragma once
// Reading input: the one place the game waits for the player. Keymap actions are fed
// first, macros are expanded, taps on key buttons become their keys, '`' reads as Escape
// and the marker keys of the macro layer are swallowed.
#include <cstdint>

#include "foundation/term.h"

// Marker keys inside the event stream.
constexpr uint8_t key_ignored_marker = 0x1D;
constexpr uint8_t key_macro_end_marker = 0x1E;
constexpr uint8_t key_trigger_marker = 0x1F;
constexpr uint8_t key_tap = 255;
constexpr uint8_t key_escape = 27;
// Arrow codes of the front end and the direction digits they stand for.
constexpr uint8_t key_arrow_down = 138;
constexpr uint8_t key_arrow_left = 139;
constexpr uint8_t key_arrow_right = 140;
constexpr uint8_t key_arrow_up = 141;

constexpr int macro_key_wait_ms = 10;   // between polls for a macro's next key
constexpr int macro_key_wait_tries = 44;

extern const char* keymap_next;     // next character of the keymap action being fed
extern uint8_t input_discard_request;
extern int32_t input_scan_mode;     // 0 wait, -1 return at once, n > 0 poll n times 10 ms apart
extern uint8_t input_raw_mode;      // the next event as a key, without macros
extern uint8_t macro_active;        // a macro's action is being read
extern uint8_t trigger_parsing;     // an unmatched trigger sequence is being dropped
extern uint8_t at_command_prompt;   // the game waits for a command
extern uint8_t save_just_written;   // cleared when the screen is refreshed while waiting

// Reads one event (key 0 with no key in the scan modes). The one-read flags are cleared.
void read_input_event(term_event* out);
// The next event with macros expanded; an event of kind 0 means "read on".
void read_key_with_macros(term_event* out, int scan_count);

// Macro pattern searches over a key sequence.
int find_macro_with_prefix(const char* keys);
int find_macro_extending(const char* keys);
int find_longest_macro_match(const char* keys);

// The key of the next key or tap (255 for a tap). A poll set in input_scan_mode holds
// for every event read here, so both give 0 at once when no key is pending.
uint8_t wait_for_key_or_tap();
// The next key; an escape event reads as 27.
uint8_t read_input_char();

void request_input_discard();
// Refreshes, logs the text (while a character is in play and messages are not queued),
// rings the bell when the option allows, and discards pending input.
void ring_error_bell(const char* text);
