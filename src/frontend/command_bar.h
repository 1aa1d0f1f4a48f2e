#pragma once
// The command bar's model: button 0 ("#") switches number mode, buttons 1-18 mirror the key
// buttons (their labels, or their numbers in number mode). The front end's key-button hooks
// keep the labels in step with every add and remove.
#include <cstdint>

constexpr int command_bar_button_count = 19;
constexpr int command_bar_label_size = 9;

// The text each button shows.
extern char command_bar_labels[command_bar_button_count][command_bar_label_size];
// Set when a label changed since the bar was last drawn.
extern uint8_t command_bar_dirty;
extern uint8_t command_bar_number_mode;

// The key-button hooks of the front end: the default rules, a label too long told through
// the error bell, and the bar relabelled.
int add_command_bar_button(const char* label, uint8_t key);
int remove_command_bar_button(uint8_t key);
void install_command_bar_hooks();

// Switches number mode and relabels.
void toggle_command_bar_numbers();
// Gives buttons 1-18 their texts; only those that changed are rewritten.
void relabel_command_bar();

// The bar's layout in pixels for a cell size: each button as wide as its text and one cell
// more (an empty text counts as one character), with a gap between buttons.
constexpr int command_bar_gap = 2;
int command_bar_height_for(int cell_height);
// The left edge and the width of button n (0-18).
void command_bar_button_span(int n, int cell_width, int* x, int* width);
// The button under a pixel column, -1 for none.
int command_bar_button_at(int x, int cell_width);
