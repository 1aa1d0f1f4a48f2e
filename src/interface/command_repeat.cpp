/*
 * Records a command's key and answers as numbers and plays them back on the repeat key. A push
 * leaves the position at the end, so pulls fail until begin_command_repeat rewinds it for a
 * replay.
 */
#include "interface/command_repeat.h"

#include "interface/input.h"
#include "interface/player_record.h"

repeat_record repeat_buffer{};

void push_repeat_value(int32_t value) {
    if (repeat_buffer.length >= repeat_value_limit) return;
    repeat_buffer.values[repeat_buffer.length++] = value;
    repeat_buffer.position = repeat_buffer.length;
}

bool pull_repeat_value(int32_t* value) {
    if (repeat_buffer.position >= repeat_buffer.length) return false;
    *value = repeat_buffer.values[repeat_buffer.position++];
    return true;
}

void drop_repeat_value() {
    if (repeat_buffer.position > 0) repeat_buffer.position--;
    // Everything after the dropped value goes too, so later answers are not replayed without it.
    repeat_buffer.length = repeat_buffer.position;
}

void begin_command_repeat() {
    int key = player->command_key;
    // These keys leave the last recorded command ready to repeat.
    if (key == '\n' || key == '\r' || key == key_escape || key == ' ') return;
    repeat_buffer.position = 0;
    if (key != key_repeat_command) {
        repeat_buffer.length = 0;
        push_repeat_value(key);
        return;
    }
    int32_t recorded;
    if (pull_repeat_value(&recorded)) player->command_key = static_cast<int16_t>(recorded);
}

void push_repeat_item() {
    int item = player->command_item;
    push_repeat_value(item == 100 ? 0 : item);
    player->command_item = 0;
    player->queued_command = 0;
}
