#pragma once
// The player's command fields and the game services that prompts, menus and the command
// reader call. The game installs the hooks at start-up; a missing hook does nothing (or
// answers "no"), so this layer runs on its own in tests.
#include <cstdint>

struct player_command_fields {
    int16_t command_key;
    int16_t command_argument;  // the count
    int16_t command_heading;
    int16_t command_item;      // an item chosen in advance; 100 stands for index 0; 0 none
    int16_t queued_command;
    // The input event of the last command.
    uint32_t stylus_event_kind;
    uint8_t stylus_event_cell[2];  // column, row
    uint8_t stylus_event_key;
    int16_t stylus_event_index;
};
extern player_command_fields player_command;

struct player_link_hooks {
    void (*draw_status_line)();
    bool (*on_store_entrance)();  // the player stands on a store entrance
    // Writes a random name of the kind and length range; returns its length.
    int (*invent_random_name)(int kind, int shortest, int longest, char* out, int size);
    void (*name_savefile)();  // derives the savefile name from the character name
    // The interned inscription of an equipment or quiver slot (24-46), 0 when none.
    uint16_t (*worn_inscription)(int slot);
};
extern player_link_hooks player_link;

// The front end's small-screen layout.
extern uint8_t small_screen_flag;

void draw_status_line();
