#pragma once
// On-screen key buttons: labelled buttons on the bottom row (or the command bar) that
// read as their keys when tapped.
#include <cstdint>

constexpr int key_button_limit = 20;
constexpr int key_button_label_longest = 6;

struct key_button {
    char label[8];
    int32_t right_offset;  // the button spans (limit - right) .. (limit - left)
    int32_t left_offset;
    uint8_t key;           // 0 past the last button
};

struct key_button_table {
    key_button buttons[key_button_limit];
    int count;
    int used_width;  // label length + 2 summed over the buttons
};
extern key_button_table key_buttons;
extern key_button_table key_buttons_backup;

// Where the buttons go; the status line sets these.
extern uint8_t buttons_on_status_line;    // the map view shows them on the status line
extern int32_t status_line_buttons_left;  // the two status-line limits
extern int32_t status_line_buttons_right;
extern int32_t bottom_row_buttons_left;   // the bottom row's left limit

using key_button_add_hook = int (*)(const char* label, uint8_t key);
using key_button_remove_hook = int (*)(uint8_t key);
extern key_button_add_hook add_key_button_hook;        // add_bottom_row_button at start-up
extern key_button_remove_hook remove_key_button_hook;  // remove_bottom_row_button at start-up

// Through the hooks; 0 without a hook.
int add_key_button(const char* label, uint8_t key);
int remove_key_button(uint8_t key);
void remove_all_key_buttons();
// Keeps a copy of the buttons (unless a copy is already kept); restoring puts them back.
void save_key_buttons();
void restore_key_buttons();

// The default hooks. Adding returns label length + 2, or 0 when refused (label too long,
// key already on a button, no room between the limits, or every entry used). Removing
// returns the removed button's width, 0 when no button has the key.
int add_bottom_row_button(const char* label, uint8_t key);
int remove_bottom_row_button(uint8_t key);

// The key of the button under a cell of the bottom row, 0 when none.
uint8_t find_key_button_at(int column, int row);
