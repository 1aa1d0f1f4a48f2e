#pragma once
// The sixteen data files in loading order: base name, record size, record parser and where
// the record count comes from. A file's text is edit/<name>.txt, its cache data/<name>.raw.
#include <cstdint>

#include "data/parser.h"

struct data_file_kind {
    const char* name;
    uint16_t record_size;
    record_parser_hook parser;
    // Records of the file for the published limits. Wider than a header's count so that a
    // product (price factors, store owners) that overflows it can be refused.
    uint32_t (*record_count)(const limits_record& sizes);
};

constexpr int data_file_kind_count = 16;
extern const data_file_kind data_file_kinds[data_file_kind_count];

// The file of that base name, or none.
const data_file_kind* find_data_file_kind(const char* name);
