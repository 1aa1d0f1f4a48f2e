/*
 * Turns key, character and tap events into input queued on a term. A key press is tried against
 * the arrows and fixed keys, then the hardware buttons, keypad digits, Ctrl letters and the
 * special-key table; the first match ends the search. A hardware button just sets its bit in the
 * shared record, and the repeat tick sends its key. Key events go to the current term, while a tap
 * switches to the main one for the call. The special-key table starts all zero, so it must be
 * built before its keys work.
 */
#include "frontend/keys.h"

#include "foundation/term.h"
#include "frontend/front_end.h"
#include "frontend/window_term.h"
#include "platform/clock.h"
#include "platform/scan_codes.h"

uint8_t special_key_table[256];

namespace {

struct hardware_button {
    uint16_t virtual_key;
    uint32_t bit;
    uint8_t key;
};

// In the order the tick sends them (by bit).
const hardware_button hardware_buttons[] = {
    {0xC4, 0x10, 150},  {0xC5, 0x20, 151},  {0xC3, 0x40, 152},  {0xC2, 0x80, 153},
    {0xC0, 0x100, 154}, {0xC1, 0x200, 155}, {0xCC, 0x400, 156}, {0xCD, 0x800, 157},
    {0xC6, 0x1000, 158},
};

const hardware_button* find_button(uint16_t virtual_key) {
    for (const hardware_button& b : hardware_buttons)
        if (b.virtual_key == virtual_key) return &b;
    return nullptr;
}

// A keypad digit's key text arrives after its key; it was sent already.
uint32_t typed_digit_to_drop = 0;

void queue_trigger(uint8_t modifiers, uint8_t scan_code) {
    // The platform's modifier bits are translated one by one into those the trigger builder takes.
    uint8_t mods = 0;
    if (modifiers & platform_mod_control) mods |= key_mod_control;
    if (modifiers & platform_mod_shift) mods |= key_mod_shift;
    if (modifiers & platform_mod_alt) mods |= key_mod_alt;
    char sequence[16];
    size_t n = build_trigger_sequence(sequence, sizeof sequence, mods, scan_code);
    for (size_t i = 0; i < n; i++) term_queue_key(static_cast<uint8_t>(sequence[i]));
}

constexpr uint8_t modifier_mask = platform_mod_control | platform_mod_shift | platform_mod_alt;

}  // namespace

void build_special_key_table() {
    for (uint8_t& k : special_key_table) k = 0;
    special_key_table[0x0C] = special_key_table[0x13] = 1;
    for (int k = 0x21; k <= 0x2F; k++) special_key_table[k] = 1;
    for (int k = 0x70; k <= 0x87; k++) special_key_table[k] = 1;
}

// Queues nothing itself: the first key comes with the tick one period later. Pressing a second
// button adds its bit and restarts the wait for both. The -2 tells the caller to try other
// meanings of the key.
int start_key_repeat(uint16_t virtual_key) {
    const hardware_button* b = find_button(virtual_key);
    if (!b) return -2;
    front_end_state.held_key_mask |= b->bit;
    front_end_state.repeat_deadline = platform_ticks_ms() + key_repeat_period_ms;
    return 1;
}

int stop_key_repeat(uint16_t virtual_key) {
    if (!find_button(virtual_key)) return -2;
    // Releasing one button clears the whole mask, so others still held stop repeating until
    // pressed again.
    front_end_state.held_key_mask = 0;
    front_end_state.repeat_deadline = -1;
    return 1;
}

void repeat_held_keys() {
    if (!front_end_state.held_key_mask) {
        front_end_state.repeat_deadline = -1;
        return;
    }
    for (const hardware_button& b : hardware_buttons)
        if (front_end_state.held_key_mask & b.bit) term_queue_key(b.key);
    // Counted from the old deadline, not from the present time, so a late tick does not delay
    // those after it.
    front_end_state.repeat_deadline += key_repeat_period_ms;
}

void handle_key_down(const platform_event& event) {
    uint16_t vk = event.virtual_key;
    uint8_t mods = event.modifiers & modifier_mask;
    typed_digit_to_drop = 0;
    switch (vk) {
        case vk_left: case vk_up: case vk_right: case vk_down:
            if (mods) {
                queue_trigger(mods, event.scan_code);
            } else {
                static const char digits[] = "4862";
                // Relies on the codes running left, up, right, down: up is vk_left + 1 and picks
                // '8'.
                term_queue_key(static_cast<uint8_t>(digits[vk - vk_left]));
            }
            return;
        case vk_return: term_queue_key(0x0D); return;
        case vk_escape: term_queue_key(0x1B); return;
        case vk_back: term_queue_key(0x08); return;
        case vk_tab: term_queue_key(0x09); return;
        default: break;
    }
    if (start_key_repeat(vk) == 1) return;
    if (vk >= vk_numpad0 && vk <= vk_numpad9) {
        // Shifted, a keypad digit is its navigation key; otherwise a digit, whatever Num Lock.
        if (mods & platform_mod_shift) {
            queue_trigger(mods, event.scan_code);
        } else {
            uint8_t digit = static_cast<uint8_t>('0' + (vk - vk_numpad0));
            term_queue_key(digit);
            typed_digit_to_drop = digit;
        }
        return;
    }
    // Ctrl+C is 0x43 & 0x1F, key 3. With Alt held as well, a letter queues nothing here and is
    // left to its character event.
    if (vk >= 'A' && vk <= 'Z' && (mods & platform_mod_control) && !(mods & platform_mod_alt)) {
        term_queue_key(static_cast<uint8_t>(vk & 0x1F));
        return;
    }
    if (special_key_table[vk & 0xFF]) queue_trigger(mods, event.scan_code);
}

void handle_key_up(const platform_event& event) { stop_key_repeat(event.virtual_key); }

void handle_typed_character(const platform_event& event) {
    uint32_t c = event.character;
    bool drop = typed_digit_to_drop && c == typed_digit_to_drop;
    // Cleared on each character, so one press drops at most one: keypad 5 queues '5', its text is
    // dropped, and a '5' typed next goes through.
    typed_digit_to_drop = 0;
    // Text typed with the left Alt held belongs to a shortcut; codes past one byte are dropped.
    if (drop || (event.modifiers & platform_mod_left_alt) || c == 0 || c > 255) return;
    term_queue_key(static_cast<uint8_t>(c));
}

void handle_tap(int x, int y, int button) {
    const term_window& w = main_term_window;
    if (!pointer_input_enabled || !w.cell_width || !w.cell_height) return;
    int px = x - w.border_left, py = y - w.border_top;
    // Tested before the division, which rounds towards zero: -3 / 8 is 0, so a tap in the border
    // would otherwise count as column 0.
    if (px < 0 || py < 0) return;
    term* previous = current_term;
    term_make_current(const_cast<term*>(&w.main));
    // With a left border of 4 and cells 8 wide, x = 85 gives 81 / 8, column 10.
    term_queue_pointer(px / w.cell_width, py / w.cell_height, button);
    term_make_current(previous);
}
