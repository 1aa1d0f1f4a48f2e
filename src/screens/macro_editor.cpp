/*
 * Runs a menu screen on which macros and keymaps are looked up, defined, removed and written to
 * preference files. cmd_interact_macros loops over the menu and hands the chosen row to
 * run_macro_row, which for most rows reads a trigger and then consults or changes the tables. The
 * steps share one action, pref_action_buffer: a query copies the found action into it and a create
 * edits it before storing it, so a query followed by a create carries an action over to another
 * trigger. build_macro_menu has to run before the screen is opened.
 */
#include "screens/macro_editor.h"

#include <cstring>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/command_input.h"
#include "interface/input.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/message_line.h"
#include "interface/prefs.h"
#include "interface/prompts.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "screens/pref_dumps.h"

// Rows are dispatched by position, not by text: the menu's index is compared with macro_row, so
// the two lists must be reordered together.
menu_action macro_menu_rows[macro_menu_row_count] = {
    {0, "Load a user pref file", nullptr, nullptr},
    {1, "Append macros to a file", nullptr, nullptr},
    {2, "Query a macro", nullptr, nullptr},
    {3, "Create a macro", nullptr, nullptr},
    {4, "Remove a macro", nullptr, nullptr},
    {5, "Append keymaps to a file", nullptr, nullptr},
    {6, "Query a keymap", nullptr, nullptr},
    {7, "Create a keymap", nullptr, nullptr},
    {8, "Remove a keymap", nullptr, nullptr},
    {9, "Enter a new action", nullptr, nullptr},
};

menu macro_menu;

namespace {

enum macro_row {
    row_load, row_dump_macros, row_query_macro, row_create_macro, row_remove_macro,
    row_dump_keymaps, row_query_keymap, row_create_keymap, row_remove_keymap, row_new_action,
};

// Encoded texts can be several times longer than their keys.
constexpr size_t encoded_size = 4 * pref_action_size + 8;

// Taken from active_key_set() when the screen opens and fixed for that visit; before the first
// visit write_keymap_lines writes set 0.
int editor_key_set = 0;

// The bound is fixed, not taken from the caller, so out must hold encoded_size bytes.
void encode(char* out, const char* keys) { encode_key_text(out, encoded_size, keys); }

void show_shared_action(int row) {
    char text[encoded_size];
    encode(text, pref_action_buffer);
    erase_and_draw_white_text(text, row, 0);
}

// Leaves the cursor behind the question, which is where the trigger readers echo the keys; call it
// before them.
void begin_step(const char* command, const char* ask) {
    erase_and_draw_white_text(command, 16, 0);
    erase_and_draw_white_text(ask, 18, 0);
}

// Offers the shared action for editing at the cursor; on acceptance it takes the new text.
bool edit_shared_action() {
    // Editing works on a copy, so a cancelled edit leaves the shared action untouched.
    char text[pref_action_size];
    encode_key_text(text, sizeof text, pref_action_buffer);
    if (!edit_text_field(text, sizeof text, handle_edit_key)) return false;
    decode_key_text(pref_action_buffer, sizeof pref_action_buffer, text);
    return true;
}

// False means the edit was cancelled, and the create rows then define nothing.
bool ask_action_at_row_20() {
    erase_rows_from(20);
    erase_and_draw_white_text("Action: ", 20, 0);
    return edit_shared_action();
}

void copy_to_shared_action(const char* action) {
    copy_bounded(pref_action_buffer, action, sizeof pref_action_buffer);
    show_shared_action(22);
}

// Messages shown here are flushed by the caller before it clears the screen. A row outside
// macro_row does nothing.
void run_macro_row(int row) {
    char trigger[macro_trigger_size];
    uint8_t key = 0;
    switch (row) {
        case row_load: cmd_load_pref_file(16); break;
        case row_dump_macros: dump_to_pref_file(write_macro_lines, "Dump Macros", 15); break;
        case row_dump_keymaps: dump_to_pref_file(write_keymap_lines, "Dump Keymaps", 15); break;
        case row_query_macro: {
            begin_step("Command: Query a macro", "Trigger: ");
            read_macro_trigger(trigger);
            // A negative index means no match; the shared action then keeps its earlier text.
            int found = lookup_macro_pattern(trigger);
            if (found < 0) {
                show_message("Found no macro.");
                break;
            }
            copy_to_shared_action(macro_actions[found]);
            show_message("Found a macro.");
            break;
        }
        case row_remove_macro:
            begin_step("Command: Remove a macro", "Trigger: ");
            read_macro_trigger(trigger);
            // Removal maps the trigger to itself, so the keys stand for themselves again. Keymaps
            // are removed with a null action instead.
            define_macro(trigger, trigger);
            show_message("Removed a macro.");
            break;
        case row_create_macro:
            begin_step("Command: Create a macro", "Trigger: ");
            read_macro_trigger(trigger);
            if (!ask_action_at_row_20()) break;
            // A full table refuses with its own message.
            if (define_macro(trigger, pref_action_buffer) == 0) show_message("Added a macro.");
            break;
        case row_query_keymap:
            begin_step("Command: Query a keymap", "Keypress: ");
            read_keymap_trigger(trigger);
            // The cast matters where char is signed: byte 0x8B would otherwise index the table at
            // -117 instead of 139.
            key = static_cast<uint8_t>(trigger[0]);
            if (!keymap_actions[editor_key_set][key]) {
                show_message("Found no keymap.");
                break;
            }
            copy_to_shared_action(keymap_actions[editor_key_set][key]);
            show_message("Found a keymap.");
            break;
        case row_remove_keymap:
            begin_step("Command: Remove a keymap", "Keypress: ");
            read_keymap_trigger(trigger);
            define_keymap(editor_key_set, static_cast<uint8_t>(trigger[0]), nullptr);
            show_message("Removed a keymap.");
            break;
        case row_create_keymap:
            begin_step("Command: Create a keymap", "Keypress: ");
            read_keymap_trigger(trigger);
            if (!ask_action_at_row_20()) break;
            if (define_keymap(editor_key_set, static_cast<uint8_t>(trigger[0]), pref_action_buffer) == 0)
                show_message("Added a keymap.");
            break;
        case row_new_action:
            erase_and_draw_white_text("Command: Enter a new action", 16, 0);
            // The field is edited at the cursor, so the cursor has to be placed first.
            term_move_cursor(0, 22);
            edit_shared_action();
            break;
        default: break;
    }
}

}  // namespace

void build_macro_menu() {
    // Resetting the whole menu first lets a repeated call start without leftovers from an earlier
    // setup.
    macro_menu = menu{};
    macro_menu.title = "Interact with macros";
    macro_menu.tag_chars = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    macro_menu.command_keys = "\x8b\x8c";
    macro_menu.default_count = macro_menu_row_count;
    macro_menu.item_data = macro_menu_rows;
    static constexpr screen_region whole{0, 0, 0, 0};
    setup_menu_by_ids(&macro_menu, menu_skin_scroll, menu_kind_action_list, &whole);
}

void cmd_interact_macros(int, const char*) {
    editor_key_set = active_key_set();
    save_screen();
    static constexpr screen_region region{0, 1, 0, 11};
    fit_menu_to_region(&macro_menu, &region);
    // Declared outside the loop so that the menu reopens on the row last used.
    int cursor = 0;
    for (;;) {
        // The steps leave text on rows 16 to 22, so the whole terminal is wiped before the menu is
        // drawn again.
        for (int row = 0; row < current_term->height; row++) term_erase_cells(0, row, current_term->width);
        erase_and_draw_white_text("Current action (if any) shown below:", 13, 0);
        show_shared_action(14);
        term_event event = run_menu(&macro_menu, &cursor, 0);
        // The only way out of the loop, which keeps restore_screen paired with save_screen.
        if (event.kind & event_escape) break;
        if (!(event.kind & event_select)) continue;
        if (event.key == key_arrow_left || event.key == key_arrow_right) continue;
        run_macro_row(event.index);
        flush_message_line();
    }
    restore_screen();
}

// Waits for a first key, then gathers what follows until a read yields 0 or 0xFF. The buffer needs
// macro_trigger_size bytes, and it ends up empty if the first read already yields one of those
// values.
void read_macro_trigger(char* buffer) {
    int column = 0, row = 0;
    // Remembered because each new key redraws the whole encoded text from its start.
    term_query_cursor(&column, &row);
    request_input_discard();
    int length = 0;
    buffer[0] = 0;
    for (bool first = true;; first = false) {
        input_raw_mode = 1;
        // Set only after the first key, so the first read can wait for the player while later ones
        // can come back without a key and end the burst.
        if (!first) input_scan_mode = -1;
        term_event event{};
        read_input_event(&event);
        uint8_t key = event.key;
        if (!key || key == 0xFF) break;
        // At 1023 stored keys, reading goes on without storing, so the surplus is used up here and
        // does not reach the next prompt.
        if (length >= macro_trigger_size - 1) continue;  // the rest of a long burst
        buffer[length++] = static_cast<char>(key);
        buffer[length] = 0;
        char text[encoded_size];
        encode(text, buffer);
        term_erase_cells(column, row, 80);
        term_put_text_at(column, row, -1, colour_white, text);
    }
}

// Discards input on both sides of the read: before it, so that a stale key is not taken as the
// answer, and after it, so that further bytes of the same press do not run on into the next step.
// Writes two bytes.
void read_keymap_trigger(char* buffer) {
    request_input_discard();
    buffer[0] = static_cast<char>(read_input_char());
    buffer[1] = 0;
    char text[encoded_size];
    encode(text, buffer);
    term_add_text(-1, colour_white, text);
    request_input_discard();
}

void write_macro_lines(std::FILE* file) {
    char text[encoded_size];
    for (int i = 0; i < macro_count; i++) {
        std::fprintf(file, "# Macro '%d'\n\n", i);
        // One buffer serves both texts, so the action must be printed before the pattern is
        // encoded over it.
        encode(text, macro_actions[i]);
        std::fprintf(file, "A:%s\n", text);
        encode(text, macro_patterns[i]);
        std::fprintf(file, "P:%s\n\n\n", text);
    }
}

void write_keymap_lines(std::FILE* file) {
    char text[encoded_size];
    // An int counter, since a uint8_t would wrap from 255 to 0 and never end the loop. Keys
    // without an action are skipped.
    for (int key = 0; key < 256; key++) {
        const char* action = keymap_actions[editor_key_set][key];
        if (!action) continue;
        encode(text, action);
        std::fprintf(file, "A:%s\n", text);
        // encode takes a terminated string, so the key is wrapped in one. Key 65 of set 0 gives a
        // line starting with C:0: and ending in the encoded key.
        const char keys[2] = {static_cast<char>(key), 0};
        encode(text, keys);
        std::fprintf(file, "C:%d:%s\n\n", editor_key_set, text);
    }
}
