#pragma once
// The menus of character creation: sex, race, class, the way the stats are made and whether
// artifacts are preserved, each with help on its rows, under the instructions, with the race's
// and the class's bonuses beside them.
#include <cstdint>

// How the stats are made, and the preservation rows; both kept from one birth to the next
// for the whole run.
constexpr uint8_t roller_point_based = 0;
constexpr uint8_t roller_autoroller = 1;
constexpr uint8_t roller_standard = 2;
extern uint8_t roller_choice;
extern uint8_t preservation_choice;  // 0 preserve, 1 don't, 2 small device and preserve, 3 small device

constexpr int birth_menu_count = 5;

// Clears the screen, prints the instructions, runs the menus, then starts the birth options
// and clears every squelch setting. Always true.
bool show_birth_instructions();
// The five menus in order; ESC steps back (but not from the first). Always true.
bool run_birth_menus();
// The keys the sex, race and class rows share: Enter or a selection takes the row, '*' a
// random row whose bit the allowed mask has, '?' the row's help, Ctrl-X ends the program.
// False for any other key; the chosen records are pointed after a handled key.
bool take_birth_menu_key(int key, int row, uint8_t* target, int row_count, uint32_t allowed,
                         const char* row_name);

void clear_birth_panel();
void show_race_bonus_panel(int race);
void show_class_bonus_panel(int cls);
