#pragma once
// Records shared by every data file: the array sizes read first from limits.txt.
#include <cstdint>

struct limits_record {
    uint32_t text_size;           // T: each data file's text buffer while parsing
    uint32_t name_size;           // N: each data file's name buffer while parsing
    uint16_t terrain_count;       // F
    uint16_t object_kind_count;   // K
    uint16_t artifact_count;      // A
    uint16_t ego_item_count;      // E
    uint16_t monster_race_count;  // R
    uint16_t vault_count;         // V
    uint16_t p_race_count;        // P
    uint16_t p_hist_count;        // H
    uint16_t owners_per_store;    // B
    uint16_t p_chest_count;       // X
    uint16_t p_magic_count;       // Y
    uint16_t p_class_count;       // C
    uint16_t flavor_count;        // L
    uint16_t set_item_count;      // S
    uint16_t level_object_max;    // O
    uint16_t level_monster_max;   // M
};
static_assert(sizeof(limits_record) == 40);

// The published sizes; none until limits.txt (or its cache) is loaded.
extern limits_record* limits;
