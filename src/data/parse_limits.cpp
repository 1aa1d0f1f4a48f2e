// limits.txt: "M:<letter>:<n>" lines giving the size of every record array.
#include <cstddef>
#include <cstring>

#include "data/object_records.h"
#include "data/player_records.h"

namespace {

struct limit_field {
    char letter;
    size_t offset;
    bool wide;     // a 32-bit buffer size rather than a 16-bit count
    uint32_t most; // the largest value the game can use
};

// A buffer size bounds what one data file may allocate while it is parsed; a record count is
// bounded by the index type its records are reached through elsewhere.
constexpr uint32_t text_size_most = 4u << 20;
constexpr uint32_t name_size_most = 65536;  // names are saved with 16-bit offsets
constexpr uint32_t byte_index_most = 256;
constexpr uint32_t short_index_most = 32768;      // signed 16-bit indexes 0..32767
constexpr uint32_t level_list_most = 32767;       // the list's one-past-last index is 16-bit too
constexpr uint32_t count_most = UINT16_MAX;        // a file header's record count
constexpr uint32_t race_count_most = 255;          // the price factors hold races x races bytes
constexpr uint32_t owners_per_store_most = count_most / store_count;

const limit_field limit_fields[] = {
    {'T', offsetof(limits_record, text_size), true, text_size_most},
    {'N', offsetof(limits_record, name_size), true, name_size_most},
    {'F', offsetof(limits_record, terrain_count), false, byte_index_most},       // grid features
    {'K', offsetof(limits_record, object_kind_count), false, short_index_most},  // object kinds
    {'A', offsetof(limits_record, artifact_count), false, byte_index_most},      // object artifact byte
    {'E', offsetof(limits_record, ego_item_count), false, byte_index_most},      // object ego byte
    {'R', offsetof(limits_record, monster_race_count), false, short_index_most}, // monster races
    {'V', offsetof(limits_record, vault_count), false, count_most},
    {'P', offsetof(limits_record, p_race_count), false, race_count_most},
    {'H', offsetof(limits_record, p_hist_count), false, count_most},
    {'B', offsetof(limits_record, owners_per_store), false, owners_per_store_most},
    {'X', offsetof(limits_record, p_chest_count), false, byte_index_most},  // one per class
    {'Y', offsetof(limits_record, p_magic_count), false, byte_index_most},  // one per class
    {'C', offsetof(limits_record, p_class_count), false, byte_index_most},  // player class byte
    {'L', offsetof(limits_record, flavor_count), false, count_most},
    {'S', offsetof(limits_record, set_item_count), false, byte_index_most},  // artifact set byte
    {'O', offsetof(limits_record, level_object_max), false, level_list_most},
    {'M', offsetof(limits_record, level_monster_max), false, level_list_most},
};

uint32_t field_value(const limits_record* record, const limit_field& field) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(record) + field.offset;
    if (field.wide) {
        uint32_t value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

int parse_limits_line(char* line, data_file_header* header) {
    if (line[0] != 'M' || !line[2] || line[3] != ':') return parse_error_directive;
    const limit_field* field = nullptr;
    for (const limit_field& f : limit_fields) {
        if (f.letter == line[2]) field = &f;
    }
    if (!field) return parse_error_directive;
    auto* record = static_cast<uint8_t*>(header->records);
    if (!record) return parse_error_memory;
    long value;
    int code = scan_all_numbers(line + 4, "%d", &value, 1);
    if (code) return code;
    if (value < 0 || value > static_cast<long>(field->most)) return parse_error_bounds;
    if (field->wide) return store_number(reinterpret_cast<uint32_t*>(record + field->offset), value);
    return store_number(reinterpret_cast<uint16_t*>(record + field->offset), value);
}

bool limits_are_usable(const limits_record* record) {
    for (const limit_field& f : limit_fields) {
        if (field_value(record, f) > f.most) return false;
    }
    return true;
}
