#pragma once
// Spoiler files written into the user data folder from the debug commands.
#include <cstddef>
#include <cstdint>

// The menu of spoiler files.
void run_spoiler_menu();

// The table of object kinds, section by section.
void write_object_spoiler(const char* name);

// A kind's name, damage or armour and weight texts (only when all three buffers are given),
// and always its level and value as known.
void get_kind_spoiler_info(char* name, char* damage, char* weight, int* level, int32_t* value, int kind);

// The one-line table of monster races, by level, experience and index.
void write_monster_brief_spoiler(const char* name);

// Counts of a million objects or monster races drawn for the current depth, by kind or race
// and by level.
void write_object_generation_spoiler(const char* name);
void write_monster_generation_spoiler(const char* name);
