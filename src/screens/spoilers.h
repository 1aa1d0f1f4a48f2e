#pragma once
// Spoiler files written into the user data folder from the debug commands: the menu and the
// object files (the monster files are in spoiler_monsters.h).
#include <cstddef>
#include <cstdint>

struct object;

// The menu of spoiler files.
void run_spoiler_menu();

// The table of object kinds, section by section.
void write_object_spoiler(const char* name);

// A kind's name, damage or armour and weight texts (only when all three buffers are given),
// and always its level and value as known.
void get_kind_spoiler_info(char* name, char* damage, char* weight, int* level, int32_t* value, int kind);

// Every artifact with its powers, section by section.
void write_artifact_spoiler(const char* name);

// Counts of a million objects drawn for the current depth, by kind and by level.
void write_object_generation_spoiler(const char* name);

// A flag's name in a list of powers.
struct spoiler_flag_name {
    uint32_t bit;
    const char* name;
};

// The names of the set bits, in table order, appended at list; the list's new end.
const char** collect_flag_names(uint32_t bits, const spoiler_flag_name* table, const char** list, size_t rows);

// A list of names ended by a null entry: four blanks, the header and a blank when there is
// one, the names each followed by the separator and a blank but the last. Lines are broken
// before 75 characters: after a ';' piece (dropped) with four blanks, else with six.
void write_spoiler_flag_list(const char* header, const char* const* list, char separator);

// What the artifact spoiler says of one object.
constexpr size_t spoiler_list_room = 40;
struct artifact_spoiler_description {
    char name[160];
    char pval[12];
    const char* pval_effects[spoiler_list_room];
    const char* slays[spoiler_list_room];
    const char* launcher[spoiler_list_room];
    const char* brands[spoiler_list_room];
    const char* immunities[spoiler_list_room];
    const char* resists[spoiler_list_room];
    const char* sustains[spoiler_list_room];
    const char* misc[spoiler_list_room];
    const char* activation;
    char level_line[80];
};
void describe_artifact_for_spoiler(artifact_spoiler_description* desc, object* obj);
