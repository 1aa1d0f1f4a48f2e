#pragma once
// Reading one player command: counts, the '\' and '^' prefixes, keymap actions, arrow
// codes as directions, inscriptions that ask for confirmation, and the repeat buffer
// that lets ^V replay the last command with the same choices.
#include <cstdint>

constexpr int repeat_value_limit = 20;
constexpr int keymap_buffer_size = 256;
constexpr int command_count_limit = 9999;
constexpr uint8_t key_repeat_command = 22;  // ^V
constexpr uint8_t key_no_command = 10;      // a command that does nothing

// Arrow codes of the front end and the direction digits they stand for.
constexpr uint8_t key_arrow_down = 138;
constexpr uint8_t key_arrow_left = 139;
constexpr uint8_t key_arrow_right = 140;
constexpr uint8_t key_arrow_up = 141;

extern char keymap_buffer[keymap_buffer_size];

struct repeat_record {
    int32_t values[repeat_value_limit];
    int length;
    int position;
};
extern repeat_record repeat_buffer;

// Returns the command key (also in the player record's command_key).
int read_player_command();

void push_repeat_value(int32_t value);
bool pull_repeat_value(int32_t* value);
void drop_repeat_value();
void begin_command_repeat();
void push_repeat_item();

// The key set in use: 1 with rogue-like commands, else 0.
int active_key_set();
// The direction of a key: a digit, an arrow code, or the last digit of its keymap action;
// 0 for none (and for 5).
int direction_from_key(uint8_t key);
