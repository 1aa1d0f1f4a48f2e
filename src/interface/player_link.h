#pragma once
// Game services that prompts, menus and the command reader call. The game installs the hooks
// at start-up; a missing hook does nothing (or answers "no"), so this layer runs on its own in
// tests.
#include <cstdint>

struct player_link_hooks {
    void (*draw_status_line)();
    // Writes a random name of the kind and length range; returns its length.
    int (*invent_random_name)(int kind, int shortest, int longest, char* out, int size);
    void (*name_savefile)();  // derives the savefile name from the character name
};
extern player_link_hooks player_link;

void draw_status_line();
