#pragma once
// The byte layout of each data file's records inside its compiled cache: one row per field
// (or run of equal fields), with where it sits in the cache and in memory.
#include <cstddef>
#include <cstdint>

enum cache_field_role : uint8_t {
    cache_plain,
    cache_name,  // an offset into the file's names
    cache_text,  // an offset into the file's texts
};

struct cache_field {
    uint16_t file_offset;
    uint16_t memory_offset;
    uint8_t width;   // 1, 2 or 4 bytes, little-endian in the cache
    uint8_t count;   // fields in the run
    uint8_t stride;  // bytes from one field of the run to the next, in both layouts
    uint8_t role;
};

struct cache_layout {
    const cache_field* fields;
    size_t field_count;
};

// Layouts by file, in the order of data_file_kinds.
extern const cache_layout cache_layouts[16];
