// limits.txt: "M:<letter>:<n>" lines giving the size of every record array.
#include <cstddef>

#include "data/object_records.h"

namespace {

struct limit_field {
    char letter;
    size_t offset;
    bool wide;  // a 32-bit buffer size rather than a 16-bit count
};

const limit_field limit_fields[] = {
    {'T', offsetof(limits_record, text_size), true},
    {'N', offsetof(limits_record, name_size), true},
    {'F', offsetof(limits_record, terrain_count), false},
    {'K', offsetof(limits_record, object_kind_count), false},
    {'A', offsetof(limits_record, artifact_count), false},
    {'E', offsetof(limits_record, ego_item_count), false},
    {'R', offsetof(limits_record, monster_race_count), false},
    {'V', offsetof(limits_record, vault_count), false},
    {'P', offsetof(limits_record, p_race_count), false},
    {'H', offsetof(limits_record, p_hist_count), false},
    {'B', offsetof(limits_record, owners_per_store), false},
    {'X', offsetof(limits_record, p_chest_count), false},
    {'Y', offsetof(limits_record, p_magic_count), false},
    {'C', offsetof(limits_record, p_class_count), false},
    {'L', offsetof(limits_record, flavor_count), false},
    {'S', offsetof(limits_record, set_item_count), false},
    {'O', offsetof(limits_record, level_object_max), false},
    {'M', offsetof(limits_record, level_monster_max), false},
};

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
    if (field->wide) return store_number(reinterpret_cast<uint32_t*>(record + field->offset), value);
    return store_number(reinterpret_cast<uint16_t*>(record + field->offset), value);
}
