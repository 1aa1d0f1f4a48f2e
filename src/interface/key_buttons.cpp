/*
 * Lays out labelled buttons leftwards from a right limit and finds the one under a tap. Adding and
 * removing go through replaceable hooks; the default ones keep the entries of key_buttons packed,
 * with used_width placing the next button. Offsets count from the right limit, which is worked out
 * at each use, so a new term width moves the buttons without changing their entries. Saving keeps
 * one backup set, which restoring adds again through the hooks.
 */
#include "interface/key_buttons.h"

#include <cstring>

#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"

key_button_table key_buttons = {};
key_button_table key_buttons_backup = {};
uint8_t buttons_on_status_line = 0;
int32_t status_line_buttons_left = 0;
int32_t status_line_buttons_right = 0;
int32_t bottom_row_buttons_left = 0;
key_button_add_hook add_key_button_hook = add_bottom_row_button;
key_button_remove_hook remove_key_button_hook = remove_bottom_row_button;

namespace {

const term* main_term() { return term_table[0] ? term_table[0] : current_term; }

void button_limits(int* left, int* right) {
    if (buttons_on_status_line) {
        *left = status_line_buttons_left;
        *right = status_line_buttons_right;
        return;
    }
    const term* t = main_term();
    *left = bottom_row_buttons_left;
    *right = (t ? t->width : 0) - 2;
}

int find_button(uint8_t key) {
    for (int i = 0; i < key_buttons.count; i++)
        if (key_buttons.buttons[i].key == key) return i;
    return -1;
}

// The depth field shares the status line with the buttons.
void redraw_button_row() {
    player->redraw_flags |= redraw_depth | redraw_buttons;
    process_redraw_flags();
}

}  // namespace

int add_key_button(const char* label, uint8_t key) {
    return add_key_button_hook ? add_key_button_hook(label, key) : 0;
}

int remove_key_button(uint8_t key) {
    return remove_key_button_hook ? remove_key_button_hook(key) : 0;
}

void remove_all_key_buttons() {
    // Goes from the last entry down, so a removal shifts no entry still to be visited.
    for (int i = key_buttons.count - 1; i >= 0; i--) {
        if (i >= key_buttons.count) continue;  // a hook removed more than one
        remove_key_button(key_buttons.buttons[i].key);
    }
}

void save_key_buttons() {
    // A second save leaves the first copy in place. An empty backup counts as none.
    if (key_buttons_backup.count) return;
    key_buttons_backup = key_buttons;
}

void restore_key_buttons() {
    remove_all_key_buttons();
    // Works from a local copy because the backup is cleared, which lets the next save store a new
    // set.
    key_button_table kept = key_buttons_backup;
    key_buttons_backup = {};
    for (int i = 0; i < kept.count; i++) add_key_button(kept.buttons[i].label, kept.buttons[i].key);
}

int add_bottom_row_button(const char* label, uint8_t key) {
    if (!label || !key) return 0;
    int length = static_cast<int>(std::strlen(label));
    if (length > key_button_label_longest) return 0;
    if (find_button(key) >= 0) return 0;
    if (key_buttons.count >= key_button_limit) return 0;
    int left, right;
    button_limits(&left, &right);
    // With right = 78 and no buttons yet, a 3-letter label gets offsets 5 and 1, columns 73 to 77.
    // A 1-letter label added next gets 8 and 6, columns 70 to 72.
    int right_offset = key_buttons.used_width + length + 2;
    if (right - right_offset < left) return 0;
    key_button& b = key_buttons.buttons[key_buttons.count++];
    copy_bounded(b.label, label, sizeof b.label);
    b.key = key;
    b.right_offset = right_offset;
    b.left_offset = right_offset - length - 1;
    key_buttons.used_width = right_offset;
    redraw_button_row();
    return length + 2;
}

int remove_bottom_row_button(uint8_t key) {
    int i = find_button(key);
    if (i < 0 || !key) return 0;
    int width = static_cast<int>(std::strlen(key_buttons.buttons[i].label)) + 2;
    // Later buttons move right by the removed width to close the gap, so offsets keep rising with
    // the index and used_width stays the last one's right offset.
    for (int j = i; j + 1 < key_buttons.count; j++) {
        key_buttons.buttons[j] = key_buttons.buttons[j + 1];
        key_buttons.buttons[j].right_offset -= width;
        key_buttons.buttons[j].left_offset -= width;
    }
    key_buttons.buttons[--key_buttons.count] = {};
    key_buttons.used_width -= width;
    redraw_button_row();
    return width;
}

uint8_t find_key_button_at(int column, int row) {
    const term* t = main_term();
    if (!t || row != t->height - 1) return 0;
    int left, right;
    button_limits(&left, &right);
    for (int i = 0; i < key_buttons.count; i++) {
        const key_button& b = key_buttons.buttons[i];
        if (column >= right - b.right_offset && column <= right - b.left_offset) return b.key;
    }
    return 0;
}
