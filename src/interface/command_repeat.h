#pragma once
// The repeat buffer that lets ^V replay the last command with the same choices.
#include <cstdint>

constexpr int repeat_value_limit = 20;
constexpr uint8_t key_repeat_command = 22;  // ^V

struct repeat_record {
    int32_t values[repeat_value_limit];
    int length;
    int position;
};
extern repeat_record repeat_buffer;

void push_repeat_value(int32_t value);
bool pull_repeat_value(int32_t* value);
void drop_repeat_value();
void begin_command_repeat();
void push_repeat_item();
