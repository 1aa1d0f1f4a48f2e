#pragma once
// Allocation tables of object kinds, monster races and ego items, sorted by native level so
// that a pick for depth d looks only at the entries of level d or less; and the two lists of
// artifacts that object generation draws from.
#include <cstdint>

struct alloc_entry {
    int16_t index;  // the kind, race or ego item
    uint8_t level;
    uint8_t base_chance;    // 100 / rarity
    uint8_t hooked_chance;  // working copies for the pickers
    uint8_t chance;
};

extern alloc_entry* object_alloc_table;
extern int32_t object_alloc_count;
extern alloc_entry* monster_alloc_table;
extern int32_t monster_alloc_count;
extern alloc_entry* ego_alloc_table;
extern int32_t ego_alloc_count;

// Builds the three tables from the loaded records; 0. Stops with "No town objects!" or
// "No town monsters!" when no entry of that table has level 0.
int build_allocation_tables();
void release_allocation_tables();

extern int32_t* normal_artifact_list;   // made from a base object by normal generation
extern int32_t normal_artifact_count;
extern int32_t* special_artifact_list;  // made directly
extern int32_t special_artifact_count;

// Splits the named artifacts into the two lists, replacing the lists of an earlier call.
void build_artifact_lists();
void release_artifact_lists();
