#pragma once
// What the interface layer needs from the game proper. The game sets the flag and installs
// the hooks at start-up; a missing hook does nothing, so the interface runs on its own.
#include <cstdint>

// A character is in play (messages are logged only then).
extern uint8_t character_ready;

// Bits of the player's pending-work sets used here.
constexpr uint32_t subwindow_message_bit = 0x40;
constexpr uint32_t redraw_key_button_bits = 0x20000200;  // depth and buttons

struct game_link_hooks {
    bool (*character_is_dead)();              // none: alive
    void (*mark_subwindow_work)(uint32_t bits);  // adds to the player's sub-window flags
    void (*run_subwindow_work)();
    void (*mark_redraw_work)(uint32_t bits);     // adds to the player's redraw flags
    void (*run_redraw_work)();
    void (*set_queued_command)(uint8_t key);     // the command read at a message review
};
extern game_link_hooks game_link;

// True while a character is in play and alive.
bool character_in_play();
// Marks the message window for redraw and runs the sub-window work.
void refresh_message_window();
void mark_subwindow_work(uint32_t bits);
void mark_and_run_redraw(uint32_t bits);
