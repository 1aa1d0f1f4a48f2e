#include "world/generation_state.h"

#include <cstring>

level_build_record* level_build_state = nullptr;

namespace {
level_build_record build_storage;
}

level_build_record* start_level_build() {
    std::memset(&build_storage, 0, sizeof build_storage);
    build_storage.block_rows = block_row_count;
    build_storage.block_columns = block_column_count;
    level_build_state = &build_storage;
    return level_build_state;
}

void finish_level_build() { level_build_state = nullptr; }
