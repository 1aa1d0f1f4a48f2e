/*
 * Keeps the button texts in step with the key button list and works out where each button lies.
 * The add and remove hooks change the list through the bottom-row calls and relabel only when
 * those report a width. The layout functions measure the texts themselves, so a changed label
 * shifts the buttons to its right.
 */
#include "frontend/command_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/text.h"
#include "interface/input.h"
#include "interface/key_buttons.h"

// Only row 0 gets its text here; relabelling starts at button 1 and leaves it alone.
char command_bar_labels[command_bar_button_count][command_bar_label_size] = {"#"};
uint8_t command_bar_dirty;
uint8_t command_bar_number_mode;

namespace {

bool has_button(uint8_t key) {
    for (int i = 0; i < key_buttons.count; i++)
        if (key_buttons.buttons[i].key == key) return true;
    return false;
}

void set_label(int n, const char* text) {
    // An equal text returns before the dirty flag is set, so relabelling without a change asks for
    // no drawing.
    if (std::strcmp(command_bar_labels[n], text) == 0) return;
    copy_bounded(command_bar_labels[n], text, command_bar_label_size);
    command_bar_dirty = 1;
}

}  // namespace

void relabel_command_bar() {
    for (int n = 1; n < command_bar_button_count; n++) {
        char number[4];
        std::snprintf(number, sizeof number, "%d", n);
        // Number mode wins over the list. With three key buttons, button 3 shows entry 2 and
        // button 4 gets an empty text.
        const char* text = command_bar_number_mode ? number : n <= key_buttons.count ? key_buttons.buttons[n - 1].label : "";
        set_label(n, text);
    }
}

void toggle_command_bar_numbers() {
    command_bar_number_mode = !command_bar_number_mode;
    relabel_command_bar();
}

int add_command_bar_button(const char* label, uint8_t key) {
    if (!label || !key) return 0;
    if (static_cast<int>(std::strlen(label)) > key_button_label_longest) {
        ring_error_bell("Label too long - button abandoned!");
        return 0;
    }
    // One button per key, since removal finds a button by its key alone.
    if (has_button(key)) return 0;
    // Lack of room is refused quietly: the game's screens offer more buttons than the
    // bottom row holds, and a logged bell for each would flood the messages.
    const int width = add_bottom_row_button(label, key);
    if (!width) return 0;
    relabel_command_bar();
    return width;
}

int remove_command_bar_button(uint8_t key) {
    const int width = remove_bottom_row_button(key);
    if (width) relabel_command_bar();
    return width;
}

void install_command_bar_hooks() {
    add_key_button_hook = add_command_bar_button;
    remove_key_button_hook = remove_command_bar_button;
    command_bar_number_mode = 0;
    relabel_command_bar();
}

int command_bar_height_for(int cell_height) { return cell_height + 6; }

// With 8-pixel cells "#" starts at 2 and is (1 + 1) * 8 = 16 wide, so button 1 starts at 20. An n
// outside the bar leaves both results 0.
void command_bar_button_span(int n, int cell_width, int* x, int* width) {
    *x = *width = 0;
    int left = command_bar_gap;
    for (int i = 0; i < command_bar_button_count; i++) {
        const int length = std::max(1, static_cast<int>(std::strlen(command_bar_labels[i])));
        const int w = (length + 1) * cell_width;
        if (i == n) {
            *x = left;
            *width = w;
            return;
        }
        left += w + command_bar_gap;
    }
}

int command_bar_button_at(int x, int cell_width) {
    for (int n = 0; n < command_bar_button_count; n++) {
        int left = 0, width = 0;
        command_bar_button_span(n, cell_width, &left, &width);
        // The right edge is exclusive and gaps belong to no button: in that layout columns 18 and
        // 19 give -1.
        if (x >= left && x < left + width) return n;
    }
    return -1;
}
