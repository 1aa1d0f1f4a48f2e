#pragma once
// Stand-ins for what the savefile needs of parts of the game that are not built yet. Each
// does the least that is true, and the weak ones give way to their owner's real one:
// - savefile_path: declared here, defined by the front end's game entry stand-in;
// - character_saved, reuse_dead_character: the game entry's flags;
// - notes_opening_line: the birth note;
// - reapply_worn_sets: nothing (no item set is worn).
#include <cstddef>
#include <cstdint>

constexpr size_t savefile_path_capacity = 1024;
extern char savefile_path[savefile_path_capacity];
extern uint8_t character_saved;
extern uint8_t reuse_dead_character;
constexpr int notes_opening_line_size = 80;
extern char notes_opening_line[notes_opening_line_size];

void reapply_worn_sets();
