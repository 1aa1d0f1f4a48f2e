/*
 * Prompts here draw a question, wait for input and clear the row again. Text entry runs in
 * edit_text_field, which hands each key to a handler and takes its position from the cursor, so
 * the prompt has to be the last thing drawn before it; ask_quantity_value has a key loop of its
 * own but finds its field the same way. The name and quantity prompts swap the whole set of key
 * buttons, while the yes/no questions add and remove just their own keys. ask_quantity puts the
 * command's argument and the repeat buffer in front of the quantity prompt.
 */
#include "interface/prompts.h"

#include <cstdlib>
#include <cstring>

#include "foundation/char_escapes.h"
#include "foundation/colour.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "interface/options.h"

namespace {

// The pointer is tested first, so while no options exist an option counts as off instead of being
// looked up.
bool option_is_on(int number) { return options && option_on(number); }

// The field's column: the cursor's, or 0 when that lies outside the 80 columns.
void field_origin(int* column, int* row) {
    term_query_cursor(column, row);
    if (*column < 0 || *column >= text_field_columns) *column = 0;
}

// The whole field is erased first, because the new text may be shorter than the one it replaces.
void draw_field(int column, int row, int width, uint8_t colour, const char* text) {
    term_erase_cells(column, row, width);
    term_put_text_at(column, row, width, colour, text);
}

// Keys of 128 and above are refused before the character table is asked.
bool is_printable_key(uint8_t key) { return key < 128 && (char_bits(key) & char_printable); }

// Replaces the key buttons by the given ones (label, key pairs ended by a null label).
struct button_spec {
    const char* label;
    uint8_t key;
};

// Only the outermost display saves and restores the buttons; a prompt inside another
// display puts back the buttons it found.
struct prompt_buttons {
    // Decided once, when the prompt opens, and used again when it closes, since saving the buttons
    // changes the state it was read from.
    bool outermost;
    key_button_table found;
};

// An empty backup means that no display has saved its buttons yet, so this prompt does the saving.
// The copy in state->found is taken before the buttons are removed; a nested prompt has no other
// record of them. Each call needs its end_prompt_buttons with the same state.
void show_prompt_buttons(prompt_buttons* state, const button_spec* buttons) {
    state->outermost = key_buttons_backup.count == 0;
    state->found = key_buttons;
    if (state->outermost) save_key_buttons();
    remove_all_key_buttons();
    for (const button_spec* b = buttons; b->label; b++) add_key_button(b->label, b->key);
    redraw_status_line();
}

void end_prompt_buttons(const prompt_buttons* state) {
    if (state->outermost) {
        restore_key_buttons();
    } else {
        remove_all_key_buttons();
        // A nested prompt adds its buttons back one by one from its own copy, leaving the backup
        // to the outer display that made it.
        for (int i = 0; i < state->found.count; i++)
            add_key_button(state->found.buttons[i].label, state->found.buttons[i].key);
    }
    redraw_status_line();
}

void clear_bottom_row(int column) {
    // The last row depends on the term's height, so without a term there is nothing to clear.
    if (current_term) erase_and_draw_white_text("", current_term->height - 1, column);
}

}  // namespace

// Edits in place: the buffer keeps the changes even when Escape ends the field and the result is
// false, so a caller that must keep the old text passes a copy, as ask_character_name does. A null
// buffer or a size below 1 is refused at once, and a null handler means handle_edit_key.
bool edit_text_field(char* buffer, int size, edit_key_handler handler) {
    if (!buffer || size <= 0) return false;
    if (!handler) handler = handle_edit_key;
    int x, y;
    field_origin(&x, &y);
    int n = size;
    // The field is cut at the right edge of the 80 columns. At column 70 a buffer of 64 bytes gets
    // a field of 10 cells, so the text holds at most 9 characters and longer initial text is cut
    // to that.
    if (x + n > text_field_columns) n = text_field_columns - x;
    if (n <= 0) n = 1;
    buffer[n - 1] = 0;
    int length = static_cast<int>(std::strlen(buffer));
    int cursor = 0;
    // Yellow marks text that the first key may still replace; after that key it is drawn in white.
    draw_field(x, y, n, colour_yellow, buffer);
    bool first = true;
    uint8_t key = 0;
    for (;;) {
        term_move_cursor(x + cursor, y);
        term_event event;
        read_input_event(&event);
        // Events that are not keys are skipped without using up the first-key state.
        if (!(event.kind & event_key)) continue;
        key = event.key;
        bool done = handler(buffer, n, &cursor, &length, key, first);
        // Cleared after whichever key came first, even one the handler refused, so the next
        // character is inserted rather than replacing the text.
        first = false;
        draw_field(x, y, n, colour_white, buffer);
        if (done) break;
    }
    return key != key_escape;
}

// The first key decides what happens to the text already there: a printable character replaces it,
// a backspace empties it, and an arrow keeps it and jumps to its start or end. Later keys edit at
// the cursor. The handler keeps 0 <= *cursor <= *length and *length below size.
bool handle_edit_key(char* buffer, int size, int* cursor, int* length, uint8_t key,
                     bool first_key) {
    switch (key) {
        case '\n':
        case '\r':
            *cursor = *length;
            return true;
        case key_escape:
            *cursor = 0;
            return true;
        case key_arrow_left:
            if (first_key) *cursor = 0;
            else if (*cursor > 0) (*cursor)--;
            return false;
        case key_arrow_right:
            if (first_key) *cursor = *length;
            else if (*cursor < *length) (*cursor)++;
            return false;
        case 8:
        case 127:
            if (first_key) {
                buffer[0] = 0;
                *length = *cursor = 0;
            } else if (*cursor > 0) {
                // The count includes the closing 0. With "abcd" and the cursor at 2, three bytes
                // ("cd" and the 0) move down by one, which gives "acd" with the cursor at 1.
                std::memmove(buffer + *cursor - 1, buffer + *cursor,
                             static_cast<size_t>(*length - *cursor + 1));
                (*cursor)--;
                (*length)--;
            }
            return false;
        default:
            break;
    }
    if (!is_printable_key(key)) {
        ring_error_bell("Illegal edit key!");
        return false;
    }
    if (first_key) {
        buffer[0] = 0;
        *length = *cursor = 0;
    }
    // The text never reaches the field's size.
    if (*length + 1 >= size) return false;
    // Opens a gap by moving the tail together with its closing 0; the length check above
    // guarantees the extra byte.
    std::memmove(buffer + *cursor + 1, buffer + *cursor,
                 static_cast<size_t>(*length - *cursor + 1));
    buffer[*cursor] = static_cast<char>(key);
    (*cursor)++;
    (*length)++;
    return false;
}

bool handle_name_edit_key(char* buffer, int size, int* cursor, int* length, uint8_t key,
                          bool first_key) {
    // Without a name generator '*' is an ordinary character and goes into the text.
    if (key != '*' || !player_link.invent_random_name)
        return handle_edit_key(buffer, size, cursor, length, key, first_key);
    char name[64] = "";
    player_link.invent_random_name(1, 4, 8, name, sizeof name);
    name[0] = char_to_upper(name[0]);
    // The name replaces the whole text and is cut to the field. Editing goes on, with the cursor
    // at the start, so another '*' brings another name.
    copy_bounded(buffer, name, static_cast<size_t>(size));
    *length = static_cast<int>(std::strlen(buffer));
    *cursor = 0;
    return false;
}

bool ask_text(const char* prompt, char* buffer, int size) {
    flush_message_line();
    erase_and_draw_white_text(prompt, 0, 0);
    bool accepted = edit_text_field(buffer, size, handle_edit_key);
    // Runs after Escape as well, so the buffer is translated whatever the result.
    translate_char_escapes(buffer, char_fold_none);
    clear_prompt_line();
    return accepted;
}

bool ask_character_name() {
    flush_message_line();
    static const button_spec buttons[] = {{"ESC", key_escape}, {"Enter", '\r'}, {"*", '*'}, {}};
    prompt_buttons state;
    show_prompt_buttons(&state, buttons);
    clear_bottom_row(bottom_row_buttons_left);
    redraw_status_line();
    // Drawn after the buttons and the bottom row, because the name field starts where this text
    // leaves the cursor.
    erase_and_draw_white_text(small_screen_flag
                                  ? "Enter a character name (* for random): "
                                  : "Enter a name for your character (* for a random name): ",
                              0, 0);
    // Edited as a copy, so Escape leaves the stored name as it was.
    char name[sizeof options->character_name];
    copy_bounded(name, options->character_name, sizeof name);
    bool accepted = edit_text_field(name, sizeof name, handle_name_edit_key);
    clear_prompt_line();
    if (accepted) {
        copy_bounded(options->character_name, name, sizeof options->character_name);
        // Called after the new name is stored, and only when it was accepted.
        if (player_link.name_savefile) player_link.name_savefile();
    }
    end_prompt_buttons(&state);
    return accepted;
}

// The result is not limited to the maximum: five typed digits can exceed it, and ask_quantity does
// the cutting. Escape gives 0, as does Enter on a field that has been emptied.
int ask_quantity_value(const char* prompt, int maximum, int default_value) {
    char own_prompt[80];
    if (!prompt) {
        format_to_buffer(own_prompt, sizeof own_prompt,
                         "Quantity (0-%d, +=incr, -=decr, *=all): ", maximum);
        prompt = own_prompt;
    }
    flush_message_line();
    static const button_spec buttons[] = {
        {"ESC", key_escape}, {"Ent", '\r'}, {"+", '+'}, {"-", '-'}, {"*", '*'}, {}};
    prompt_buttons state;
    show_prompt_buttons(&state, buttons);
    erase_and_draw_white_text(prompt, 0, 0);
    int x, y;
    field_origin(&x, &y);
    int value = default_value;
    char text[quantity_digits + 1];
    format_to_buffer(text, sizeof text, "%d", value);
    draw_field(x, y, quantity_field_width, colour_yellow, text);
    // The default stays on the screen but the text starts empty, so the first digit replaces the
    // default instead of being added to it.
    text[0] = 0;
    bool typed = false;  // until a key changes it, the shown default stands
    for (;;) {
        term_move_cursor(x + (typed ? static_cast<int>(std::strlen(text)) : 0), y);
        uint8_t key = read_input_char();
        size_t length = std::strlen(text);
        bool done = false;
        if (key == 8 || key == 127) {
            if (length) text[length - 1] = 0;
        } else if (key == key_escape) {
            text[0] = 0;
            done = true;
        } else if (key == '*') {
            format_to_buffer(text, sizeof text, "%d", maximum);
            done = true;
        } else if (key == '\n' || key == '\r') {
            // Enter as the first key writes the default back into the text, because the value is
            // read from the text below.
            if (!typed) format_to_buffer(text, sizeof text, "%d", value);
            done = true;
        } else if (key == '+') {
            // Steps wrap around: with a maximum of 5, '+' at 5 gives 0 and '-' at 0 gives 5. The
            // result becomes the typed text, so '+' from 1 followed by the digit 5 reads 25.
            format_to_buffer(text, sizeof text, "%d", value + 1 > maximum ? 0 : value + 1);
        } else if (key == '-') {
            format_to_buffer(text, sizeof text, "%d", value - 1 < 0 ? maximum : value - 1);
        } else if (key >= '0' && key <= '9') {
            // At most five digits go in, which leaves the last byte of the text for the closing 0.
            if (length < quantity_digits) {
                text[length] = static_cast<char>(key);
                text[length + 1] = 0;
            }
        } else {
            ring_error_bell("Illegal edit key!");
            // Skips the lines below, so a refused key does not count as typing and the default
            // still stands.
            continue;
        }
        typed = true;
        // Read again after each accepted key, so '+' and '-' work from what is shown; empty text
        // counts as 0.
        value = std::atoi(text);
        draw_field(x, y, quantity_field_width, colour_white, text);
        if (done) break;
    }
    end_prompt_buttons(&state);
    clear_prompt_line();
    return value;
}

// Sources are tried in order: the command's argument, a maximum of 1 that needs no question, the
// repeat buffer, then the prompt with 1 as its default.
int ask_quantity(const char* prompt, int maximum) {
    int32_t quantity;
    bool replayed = false;
    if (player->command_argument) {
        quantity = player->command_argument;
        // The argument is used up here, so a later quantity prompt does not take it again.
        player->command_argument = 0;
    } else if (maximum == 1) {
        quantity = 1;
    } else if (pull_repeat_value(&quantity)) {
        replayed = true;
    } else {
        quantity = ask_quantity_value(prompt, maximum, 1);
    }
    // Applies to every source: a replayed 30 with a maximum of 12 gives 12. Zero or less returns 0
    // and is not recorded for repeating.
    if (quantity > maximum) quantity = maximum;
    if (quantity <= 0) return 0;
    // A replayed value is already in the buffer; recording it again would hand it to the
    // command's next prompt instead of that prompt's own value.
    if (!replayed) push_repeat_value(quantity);
    return quantity;
}

namespace {

// Shows the queued messages or flushes the line before a question.
void prepare_question() {
    if (option_is_on(opt_easy_more)) show_unseen_messages(false);
    else flush_message_line();
}

// strchr also finds the closing 0 of its string, so key 0 has to be ruled out first.
bool is_yes_no_key(uint8_t key) { return key && std::strchr("YyNn", key); }

// The repeat button shares the key 'n' with the "n" answer, so it goes before the answer buttons
// are added; the result tells restore_repeat_button whether to put it back.
bool remove_repeat_button() { return remove_key_button('n') > 0; }

void restore_repeat_button(bool had_it) {
    if (had_it) add_key_button("Rpt", 'n');
}

}  // namespace

bool ask_yes_no(const char* question) {
    prepare_question();
    char prompt[96];
    format_to_buffer(prompt, sizeof prompt, "%.70s [y/n] ", question);
    bool had_repeat = remove_repeat_button();
    add_key_button("y", 'y');
    add_key_button("n", 'n');
    redraw_status_line();
    erase_and_draw_white_text(prompt, 0, 0);
    uint8_t key;
    for (;;) {
        key = read_input_char();
        if (key == key_escape || is_yes_no_key(key)) break;
        // Enter counts as yes while the player stands on a store entrance.
        if (key == '\r' && player_link.player_on_store_entrance && player_link.player_on_store_entrance()) {
            key = 'y';
            break;
        }
        // With quick messages any other key ends the question, and it then counts as no.
        if (option_is_on(opt_quick_messages)) break;
        ring_error_bell("Illegal response to a 'yes/no' question!");
    }
    remove_key_button('y');
    remove_key_button('n');
    restore_repeat_button(had_repeat);
    clear_bottom_row(0);
    redraw_status_line();
    clear_prompt_line();
    return key == 'y' || key == 'Y';
}

int ask_yes_no_other(const char* question, uint8_t third_key) {
    prepare_question();
    char prompt[96], label[4];
    // True for keys below 32, which are shown as a caret and a letter: key 18 becomes "^R", since
    // 18 + 64 is 'R'.
    bool control = (third_key & 0x1F) == third_key;
    if (control) {
        format_to_buffer(prompt, sizeof prompt, "%.70s [y/n/^%c]", question, third_key + 64);
        format_to_buffer(label, sizeof label, "^%c", third_key + 64);
    } else {
        // The question is cut to 70 characters, so with the 9 added here it fits in 80 columns.
        format_to_buffer(prompt, sizeof prompt, "%.70s [y/n/%c] ", question, third_key);
        format_to_buffer(label, sizeof label, "%c", third_key);
    }
    bool had_repeat = remove_repeat_button();
    add_key_button("y", 'y');
    add_key_button("n", 'n');
    add_key_button(label, third_key);
    redraw_status_line();
    erase_and_draw_white_text(prompt, 0, 0);
    // Compares without regard to case, so either case of a third letter is accepted.
    auto is_third = [third_key](uint8_t key) {
        return key && char_to_lower(key) == char_to_lower(third_key);
    };
    uint8_t key;
    for (;;) {
        key = read_input_char();
        if (key == key_escape || is_yes_no_key(key) || is_third(key)) break;
        if (option_is_on(opt_quick_messages)) break;
        ring_error_bell("Illegal response to question!");
    }
    remove_key_button('y');
    remove_key_button('n');
    remove_key_button(third_key);
    restore_repeat_button(had_repeat);
    redraw_status_line();
    clear_prompt_line();
    // Yes is tested before the third key; Escape and keys let through by quick messages give 0
    // unless they match the third key.
    if (key == 'y' || key == 'Y') return 1;
    return is_third(key) ? 2 : 0;
}

bool ask_event(const char* prompt, term_event* out) {
    flush_message_line();
    erase_and_draw_white_text(prompt, 0, 0);
    // Takes a single event without checking its kind, unlike the loop in edit_text_field.
    read_input_event(out);
    clear_prompt_line();
    return out->key != key_escape;
}

bool ask_key(const char* prompt, uint8_t* out) {
    term_event event;
    bool result = ask_event(prompt, &event);
    *out = event.key;
    return result;
}

void pause_at_row(int row) {
    erase_and_draw_white_text("", row, 0);
    draw_white_text_at("[Press any key to continue]", row, small_screen_flag ? 10 : 23);
    term_event event;
    // The event is read only to wait for it and is then dropped.
    read_input_event(&event);
    erase_and_draw_white_text("", row, 0);
}
