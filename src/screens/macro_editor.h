#pragma once
// The macro and keymap editor: querying, creating and removing macros and the keymaps of one
// key set, editing the shared action, and dumping macros or keymaps to a preference file.
#include <cstdio>

#include "interface/menu.h"

constexpr int macro_menu_row_count = 10;
constexpr int macro_trigger_size = 1024;

extern menu_action macro_menu_rows[macro_menu_row_count];
extern menu macro_menu;

// Sets up macro_menu over its rows; part of building the option menus.
void build_macro_menu();

// The editor screen (the options menu's row and the stores' '@').
void cmd_interact_macros(int argument, const char* label);
// The burst of keys of one press or trigger sequence (at most 1023, the rest dropped),
// echoed encoded where the cursor stood; without macro expansion.
void read_macro_trigger(char* buffer);
// One key and a terminating zero, echoed encoded at the cursor.
void read_keymap_trigger(char* buffer);

// Line writers of the two dumps; the keymap lines are those of the editor's key set.
void write_macro_lines(std::FILE* file);
void write_keymap_lines(std::FILE* file);
