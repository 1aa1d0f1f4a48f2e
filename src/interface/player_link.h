#pragma once
// Game services that prompts, menus and the command reader call. The game installs the hooks
// at start-up; a missing hook does nothing (or answers "no"), so this layer runs on its own in
// tests.
#include <cstdint>

struct player_link_hooks {
    // Writes a random name of the kind and length range; returns its length.
    int (*invent_random_name)(int kind, int shortest, int longest, char* out, int size);
    void (*name_savefile)();  // derives the savefile name from the character name
    bool (*player_on_store_entrance)();  // Enter answers yes to a question there
    // How many "^" marks on the inscriptions of what is worn (or quivered) name the command
    // key or '*': the command asks "Are you sure?" once for each.
    int (*count_command_checks)(uint8_t key);
};
extern player_link_hooks player_link;

// The status line reads the level and the character's state, which live above this layer, so
// its owner installs the drawer at start-up and menus and prompts redraw the line through it.
extern void (*status_line_drawer)();
// Runs the installed drawer; nothing without one.
void redraw_status_line();
