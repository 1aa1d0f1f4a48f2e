/*
 * Holds the scratch record a level is built from, reached through level_build_state from
 * start_level_build until finish_level_build, and the notes in level_generation, which stay
 * readable after the build.
 */
#include "world/generation_state.h"

#include <cstring>

#include "interface/message_line.h"
#include "interface/options.h"

level_build_record* level_build_state = nullptr;
level_generation_record level_generation = {};

namespace {
level_build_record build_storage;
}

level_build_record* start_level_build() {
    // Zeroing also marks every block free and wipes the two block dimensions, so those must be set
    // after it.
    std::memset(&build_storage, 0, sizeof build_storage);
    build_storage.block_rows = block_row_count;
    build_storage.block_columns = block_column_count;
    level_build_state = &build_storage;
    return level_build_state;
}

void finish_level_build() { level_build_state = nullptr; }

void note_built_room(int type, int top, int left, int bottom, int right) {
    // A full list drops the note, so built_room_count can't report more than 30.
    if (level_generation.room_count >= build_room_max) return;
    level_generation.rooms[level_generation.room_count++] =
        built_room{static_cast<uint8_t>(type), static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                   static_cast<uint8_t>(bottom), static_cast<uint8_t>(right)};
}

int built_room_count(int type) {
    int count = 0;
    for (int i = 0; i < level_generation.room_count; i++) count += level_generation.rooms[i].type == type;
    return count;
}

void cheat_room_note(const char* text) {
    if (option_on(opt_cheat_room)) show_message(text);
}
