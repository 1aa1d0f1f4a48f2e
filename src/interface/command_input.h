#pragma once
// Reading one player command: counts, the '\' and '^' prefixes, keymap actions, arrow
// codes as directions and inscriptions that ask for confirmation.
#include <cstdint>

constexpr int keymap_buffer_size = 256;
constexpr int command_count_limit = 9999;
constexpr uint8_t key_no_command = 10;      // a command that does nothing

extern char keymap_buffer[keymap_buffer_size];

// Returns the command key (also in the player record's command_key).
int read_player_command();

// The key set in use: 1 with rogue-like commands, else 0.
int active_key_set();
// The direction of a key: a digit, an arrow code, or the last digit of its keymap action;
// 0 for none (and for 5).
int direction_from_key(uint8_t key);
