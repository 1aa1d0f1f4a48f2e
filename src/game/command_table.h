#pragma once
// The player's commands: a table of {description, key, handler} rows in seven groups, the
// 256-entry dispatch table built from it once at start-up, the dispatcher that reads and runs
// one command, and the Return key's menu of the first six groups.
#include <cstdint>

using command_handler = void (*)();

struct command_row {
    const char* description;
    int key;  // only its low byte counts; 255 is the stylus tap
    command_handler handler;
};

struct command_group {
    const char* name;
    const command_row* rows;
    int row_count;
};

constexpr int command_group_count = 7;
constexpr int command_menu_group_count = 6;  // the "Hidden" group is never offered
extern const command_group command_group_table[command_group_count];
extern command_handler command_dispatch_table[256];

// Fills the dispatch table: the rows' handlers by key, every other key but 7, 10, Escape and
// space complaining.
void build_command_dispatch();
// Reads a command first unless one is at hand, then runs its handler; a command made by a
// resize redraws the screen instead.
void dispatch_command(bool have_command);

// "Type '?' for help." on the top line; no time.
void complain_unlisted_command();
// Return: the command menu, under show_menus.
void cmd_command_group_menu();
