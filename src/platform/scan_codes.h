#pragma once
// Special keys by their PC set-1 scan codes, used on every machine so that the trigger
// lines of the preference files match. A special key reaches the game as 0x1F, the letters
// of the held modifiers (C, S, A in that order), 'x', two upper-case hex digits of the
// scan code, then 0x0D.
#include <cstddef>
#include <cstdint>

enum special_key : uint8_t {
    special_key_f1, special_key_f2, special_key_f3, special_key_f4, special_key_f5,
    special_key_f6, special_key_f7, special_key_f8, special_key_f9, special_key_f10,
    special_key_f11, special_key_f12,
    special_key_home, special_key_page_up, special_key_end, special_key_page_down,
    special_key_insert, special_key_delete,
    special_key_up, special_key_left, special_key_right, special_key_down,
    special_key_f13, special_key_f14, special_key_f15, special_key_f16, special_key_f17,
    special_key_f18, special_key_f19, special_key_f20, special_key_f21, special_key_f22,
    special_key_f23, special_key_f24,
    special_key_clear,  // keypad 5
    special_key_print_screen, special_key_pause,
    special_key_count,
};

struct scan_code_entry {
    const char* name;  // the name preference trigger lines give the key
    uint8_t scan_code;
};
extern const scan_code_entry scan_code_table[special_key_count];

// Modifier bits of a special key press.
constexpr uint8_t key_mod_control = 1;
constexpr uint8_t key_mod_shift = 2;
constexpr uint8_t key_mod_alt = 4;

// Writes the trigger sequence of a key press (terminated); returns its length, 0 when the
// buffer is too small (12 bytes always suffice).
size_t build_trigger_sequence(char* buf, size_t size, uint8_t modifiers, uint8_t scan_code);
// The special key with that scan code, or special_key_count.
special_key find_special_key_by_scan_code(uint8_t scan_code);
