#pragma once
// Playing by taps: what a tapped screen cell means, the menu of commands the player's place
// allows, and the menu of commands that apply to a chosen object ('|').
#include <cstdint>

// Screen areas of a tapped cell.
enum click_area : int {
    click_nowhere = 0,
    click_map = 1,
    click_character = 2,   // the race, class and title rows: the sheet
    click_rest = 3,
    click_cast = 4,
    click_status_middle = 5,
    click_messages = 6,
    click_depth = 7,
    click_inventory = 8,
    click_area_9 = 9,
    click_area_10 = 10,
    click_area_11 = 11,
    click_area_12 = 12,
};

// The area 0..12 of the cell (column in the low byte, row in the next).
int classify_click_area(int cell);

// Key 255: the tap in player->command_event.
void cmd_mouse_click();

// The features of the 8 neighbours (south, north, east, west, south-east, south-west,
// north-east, north-west) and the player's own grid; floor for a grid not remembered or
// outside rows 1-64 and columns 1-196.
void get_adjacent_features(int out[9]);

// The rows of the current choice menu.
constexpr int command_choice_capacity = 22;
extern uint8_t command_choice_keys[command_choice_capacity];
extern const char* command_choice_labels[command_choice_capacity];
extern int command_choice_count;

// Fills the choice rows for the player's place, without showing them.
void fill_grid_command_rows();
// Fills the choice rows for the object of the item index (a slot, or a negated floor index).
void fill_item_command_rows(int index);

// A tap on the player: the menu of what his place allows; the choice is queued.
void show_grid_command_menu();
// '|': an object asked for, then the menu of what can be done with it.
void cmd_item_command_menu();
// Runs the choice menu (below the object line when below_prompt); true when a key was queued.
bool run_command_choice_menu(bool below_prompt);
