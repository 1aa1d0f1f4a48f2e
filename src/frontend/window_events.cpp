/*
 * Takes events from the platform backend one at a time and hands each to the menus, the key
 * handlers, the command bar, the taps or the window functions. pump_window_event is the entry: it
 * first serves a due key repeat, then lets a script post its next item, then fetches and
 * dispatches an event. Scripted input goes through the same event queue as live input, so it takes
 * the same path through dispatch_window_event, apart from menu commands that no menu or button
 * offers, which run directly.
 */
#include "frontend/window_events.h"

#include <cstring>

#include "foundation/term.h"
#include "frontend/command_bar.h"
#include "frontend/file_menu.h"
#include "frontend/front_end.h"
#include "frontend/keys.h"
#include "frontend/options_menu.h"
#include "frontend/window_term.h"
#include "platform/clock.h"
#include "platform/scan_codes.h"

namespace {

// A null script means live play. script_next is the index of the first item not yet consumed.
const key_script* script = nullptr;
size_t script_next = 0;
void (*script_end)() = nullptr;

const platform_window_backend* backend() { return main_term_window.backend; }

// The release is posted straight after the press, so a scripted key is not left held down.
void post_key(uint16_t virtual_key, uint8_t scan_code, uint8_t modifiers) {
    platform_event e{};
    e.kind = platform_event_key_down;
    e.virtual_key = virtual_key;
    e.scan_code = scan_code;
    e.modifiers = modifiers;
    backend()->post_event(&e);
    e.kind = platform_event_key_up;
    backend()->post_event(&e);
}

void post_character(uint8_t kind, uint32_t c) {
    platform_event e{};
    e.kind = kind;
    e.character = c;
    backend()->post_event(&e);
}

void post_click(int x, int y, int button) {
    platform_event e{};
    e.kind = platform_event_click;
    e.x = x;
    e.y = y;
    e.button = static_cast<uint8_t>(button);
    backend()->post_event(&e);
}

// The virtual key that sends a trigger of this scan code, 0 for none.
uint16_t key_of_trigger(uint8_t scan_code, uint8_t modifiers) {
    static const struct {
        uint8_t scan_code;
        uint16_t virtual_key;
        bool needs_modifier;  // unmodified, the key sends a digit instead
    } keys[] = {
        {0x47, vk_home, false}, {0x49, vk_prior, false}, {0x4F, vk_end, false},
        {0x51, vk_next, false}, {0x52, vk_insert, false}, {0x53, vk_delete, false},
        {0x48, vk_up, true},    {0x4B, vk_left, true},    {0x4D, vk_right, true},
        {0x50, vk_down, true},  {0x37, vk_snapshot, false}, {0x45, vk_pause, false},
    };
    // An arrow without a modifier gives 0, which makes post_trigger fail and sends the sequence
    // byte by byte instead.
    for (const auto& k : keys)
        if (k.scan_code == scan_code) return k.needs_modifier && !modifiers ? 0 : k.virtual_key;
    // Scan code 0x4C has a trigger key with Shift alone or among other modifiers; without Shift
    // the search goes on to the special keys.
    if (scan_code == 0x4C && (modifiers & platform_mod_shift)) return vk_numpad0 + 5;
    special_key s = find_special_key_by_scan_code(scan_code);
    // The subtraction relies on F1 to F12, and F13 to F24 below, being consecutive in both
    // enumerations.
    if (s >= special_key_f1 && s <= special_key_f12) return static_cast<uint16_t>(vk_f1 + (s - special_key_f1));
    if (s >= special_key_f13 && s <= special_key_f24) return static_cast<uint16_t>(vk_f1 + 12 + (s - special_key_f13));
    return 0;
}

// Lower-case digits are refused, as trigger sequences are matched in upper case.
int hex_value(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole trigger sequence as the key press that sends it; false when no key does.
bool post_trigger(const uint8_t* keys, size_t n) {
    // The layout is 0x1F, any modifier letters, 'x', two hex digits and 0x0D, so 5 bytes is the
    // shortest. For 0x1F C S x 4 7 0x0D, n is 7, the loop reads the letters at 1 and 2, and scan
    // code 0x47 becomes Home with Control and Shift.
    if (n < 5 || keys[0] != 0x1F || keys[n - 1] != 0x0D || keys[n - 4] != 'x') return false;
    uint8_t modifiers = 0;
    for (size_t i = 1; i + 4 < n; i++) {
        if (keys[i] == 'C') modifiers |= platform_mod_control;
        else if (keys[i] == 'S') modifiers |= platform_mod_shift;
        else if (keys[i] == 'A') modifiers |= platform_mod_alt;
        else return false;
    }
    int high = hex_value(keys[n - 3]), low = hex_value(keys[n - 2]);
    if (high < 0 || low < 0) return false;
    uint8_t scan_code = static_cast<uint8_t>(high * 16 + low);
    uint16_t vk = key_of_trigger(scan_code, modifiers);
    if (!vk) return false;
    post_key(vk, scan_code, modifiers);
    return true;
}

// One key byte as the key or the typing that gives it.
void post_key_byte(uint8_t c) {
    // Return, Backspace and Tab lie within the range 1 to 26, so they must be picked out before
    // the Control+letter rule below claims them.
    switch (c) {
        case 0x0D: post_key(vk_return, 0x1C, 0); return;
        case 0x1B: post_key(vk_escape, 0x01, 0); return;
        case 0x08: post_key(vk_back, 0x0E, 0); return;
        case 0x09: post_key(vk_tab, 0x0F, 0); return;
        default: break;
    }
    // Code 3 becomes 'A' + 2, which is Control+C. Codes that are neither control letters nor
    // printable, such as 28 or 127, go as raw keys.
    if (c >= 1 && c <= 26) post_key(static_cast<uint16_t>('A' + c - 1), 0, platform_mod_control);
    else if ((c >= 32 && c < 127) || c >= 160) post_character(platform_event_text, c);
    else post_character(platform_event_raw_key, c);
}

// The bar button under a click, -1 for none.
int bar_button_of(const platform_event& e) {
    if (!command_bar_visible() || e.y < command_bar_top() || e.y >= command_bar_top() + front_end_state.command_bar_height)
        return -1;
    return command_bar_button_at(e.x, main_term_window.cell_width);
}

// Where a click on bar button n lands.
void bar_button_point(int n, int* x, int* y) {
    int left = 0, width = 0;
    command_bar_button_span(n, main_term_window.cell_width, &left, &width);
    *x = left + width / 2;
    *y = command_bar_top() + front_end_state.command_bar_height / 2;
}

// A script's menu command as the clicks that give it: a File or Options item, or a shown bar
// button; false when the window has none for it.
bool post_menu_clicks(int id) {
    if (id <= 0) return false;
    int x, y;
    // The first call just asks whether the File menu has the item. The label's point then
    // overwrites x and y, so the item's point is fetched again for the second click.
    if (file_menu_item_point(id, &x, &y)) {
        file_menu_label_point(&x, &y);
        post_click(x, y, 1);
        file_menu_item_point(id, &x, &y);
        post_click(x, y, 1);
        return true;
    }
    int xs[3], ys[3];
    // Three clicks are the most an item needs: "Options", a sub-menu row, then the item.
    if (int n = options_menu_clicks(id, xs, ys)) {
        for (int i = 0; i < n; i++) post_click(xs[i], ys[i], 1);
        return true;
    }
    if (id >= command_bar_number_button && id <= command_bar_last_button && command_bar_visible()) {
        bar_button_point(id - command_bar_number_button, &x, &y);
        post_click(x, y, 1);
        return true;
    }
    return false;
}

}  // namespace

// An open Options menu sees the event before the File menu does. The second call, after the File
// menu has passed, is what lets a click on "Options" or Alt+O open it.
void dispatch_window_event(const platform_event& e) {
    if (options_menu_is_open() && options_menu_handle_event(e)) return;
    if (file_menu_handle_event(e)) return;
    if (options_menu_handle_event(e)) return;
    switch (e.kind) {
        case platform_event_key_down: handle_key_down(e); return;
        case platform_event_key_up: handle_key_up(e); return;
        case platform_event_text: handle_typed_character(e); return;
        case platform_event_raw_key:
            // Raw keys skip the key handlers and go straight into the term's queue; 0 and codes
            // above 255 are dropped.
            if (e.character && e.character < 256) term_queue_key(static_cast<uint8_t>(e.character));
            return;
        case platform_event_click: {
            // A click between the bar's buttons or on the strip gives -1 and, lying at or below
            // the bar's top, is not passed on as a tap either.
            const int button = bar_button_of(e);
            if (button >= 0) {
                handle_menu_command(command_bar_number_button + button);
                // Number mode relabels the bar at once; the game may not draw for a while.
                if (command_bar_dirty) update_command_bar();
            } else if (e.y < command_bar_top()) handle_tap(e.x, e.y, e.button);
            return;
        }
        case platform_event_resize: handle_window_resize(e.x, e.y); return;
        case platform_event_expose: show_frame(true); return;
        case platform_event_close: handle_close_request(); return;
        default: return;
    }
}

// A negative repeat deadline means that no key is repeating. Serving a repeat counts as an event,
// so the result is true.
bool pump_window_event(bool wait) {
    for (;;) {
        int64_t deadline = front_end_state.repeat_deadline;
        if (deadline >= 0 && platform_ticks_ms() >= deadline) {
            repeat_held_keys();
            return true;
        }
        // The script moves on when the game waits, no repeat is due and the queue is empty, so one
        // item's events are used up before the next are posted.
        if (wait && script && deadline < 0 && !backend()->events_pending() && !post_next_script_item()) {
            if (script_end) script_end();
            return false;
        }
        platform_event e;
        if (backend()->next_event(&e, wait ? deadline : 0)) {
            dispatch_window_event(e);
            return true;
        }
        // The wait may have ended because the repeat tick arrived and not because an event came,
        // so the deadline is tested again.
        if (deadline >= 0 && platform_ticks_ms() >= deadline) {
            repeat_held_keys();
            return true;
        }
        // A scripted wait goes on to the script's next item (the window's own events, which
        // carry nothing for the game, may have been all there was).
        if (!wait || !script) return false;
    }
}

// The script is kept by pointer and must outlive the run; setting one starts it from its first
// item.
void use_window_script(const key_script* s, void (*end)()) {
    script = s;
    script_next = 0;
    script_end = end;
}

bool post_next_script_item() {
    if (!script) return false;
    const term_window& w = main_term_window;
    // Items that post nothing, such as a tap outside the cells or a command run directly, are
    // passed over until one posts events or the script ends.
    while (script_next < script->items.size()) {
        const key_script_item& item = script->items[script_next++];
        if (item.kind == script_item_menu && item.menu == script_menu_close) {
            platform_event e{};
            e.kind = platform_event_close;
            backend()->post_event(&e);
            return true;
        }
        if (item.kind == script_item_menu) {
            int id = script_menu_command_id(*script, item);
            if (post_menu_clicks(id)) return true;
            // An id no menu or button of the window has runs at once.
            handle_menu_command(id);
            continue;
        }
        if (item.kind == script_item_tap) {
            // As headless, a tap outside the cells is dropped.
            if (item.column >= w.main.width || item.row >= w.main.height) continue;
            // The click lands in the middle of the cell: with no border and cells 8 wide, column 3
            // gives 24 + 4 = 28.
            post_click(w.border_left + item.column * w.cell_width + w.cell_width / 2,
                       w.border_top + item.row * w.cell_height + w.cell_height / 2, item.button);
            return true;
        }
        uint8_t keys[64];
        size_t n = 0;
        // Joined items form one sequence of at most 64 bytes; a longer one continues as the next
        // item.
        keys[n++] = item.key;
        while (script_next < script->items.size() && script->items[script_next].joined && n < sizeof keys)
            keys[n++] = script->items[script_next++].key;
        // A sequence that no key press can send falls through and is posted byte by byte.
        if (n > 1 && post_trigger(keys, n)) return true;
        for (size_t i = 0; i < n; i++) post_key_byte(keys[i]);
        return true;
    }
    return false;
}
