// ego_item.txt, set_item.txt and flavor.txt.
#include <algorithm>
#include <cstring>

#include "data/flag_names.h"
#include "data/object_records.h"

// The parsers below write through the header's current record and do not touch these pointers.
ego_item* ego_item_table = nullptr;
set_item* set_item_table = nullptr;
flavor* flavor_table = nullptr;

namespace {

// Per-record counters kept in the header while a file is parsed.
constexpr int ego_kinds_given = 0;       // "T:" lines of the current ego item
// Doubles as the index of the next free member slot. It shares its number with ego_kinds_given,
// which works because each of the two parsers resets the counter on its own "N:" line.
constexpr int set_elements_given = 0;    // "P:" lines of the current item set

// A bonus limit in one byte: -127..-1 as 128 - v, 0..128 as itself, anything above 128 as 0
// and anything below -127 as its low byte. The byte has its own rule for every value, so no
// value is out of bounds.
uint8_t encode_ego_bonus(long value) {
    if (value > 128) return 0;
    if (value >= 0) return static_cast<uint8_t>(value);
    // -5 is stored as 133, and a reader gets it back as 128 - 133.
    if (value >= -127) return static_cast<uint8_t>(128 - value);
    // The conversion to unsigned wraps, so the low byte is well defined for negatives: -200 gives
    // 56.
    return static_cast<uint8_t>(static_cast<unsigned long>(value) & 0xFF);
}

// The four numbers are to-hit, to-dam, to-ac and pval limits, in that order. Nothing is stored
// unless the whole line scans.
int parse_ego_bonus_line(const char* data, ego_item* record) {
    long v[4];
    if (int code = scan_all_numbers(data, "%d:%d:%d:%d", v, 4)) return code;
    record->max_to_h = encode_ego_bonus(v[0]);
    record->max_to_d = encode_ego_bonus(v[1]);
    record->max_to_a = encode_ego_bonus(v[2]);
    record->max_pval = encode_ego_bonus(v[3]);
    return parse_ok;
}

// "N:<index>:<name>" of an item set: the same index may come again (and replaces the record),
// a smaller one is out of order, one past the count is an obsolete file.
int open_set_item(char* line, data_file_header* header) {
    long index;
    char* name;
    int code = read_record_header(line, &index, &name);
    if (code) return code;
    // parse_error_record still holds the index of the record opened before. After set 5, another 5
    // passes and a 4 is refused.
    if (index < 0 || index < parse_error_record) return parse_error_sequence;
    if (index >= header->record_count) return parse_error_obsolete;
    auto* record = static_cast<set_item*>(get_data_record(header, index));
    if (!record) return parse_error_memory;
    *record = set_item{};
    // Set before the name is stored, so that a failure there is put down to this record.
    parse_error_record = static_cast<int32_t>(index);
    header->current = record;
    // Without this the new set's first "P:" line would land behind the previous set's members.
    header->counters[set_elements_given] = 0;
    // Offset 0 means no name, so a 0 here is taken as a failure to store it.
    record->name = store_record_name(header, name);
    return record->name ? parse_ok : parse_error_memory;
}

// "P:<artifact>:<value>" starts the next member of the set.
int parse_set_element_line(const char* data, data_file_header* header, set_item* record) {
    // A reference, so that the increment below reaches the header and lasts until the next line.
    int32_t& given = header->counters[set_elements_given];
    if (given >= set_element_slots) return parse_error_missing_header;
    long v[2];
    int code = scan_all_numbers(data, "%d:%d", v, 2);
    if (code) return code;
    // Artifact 0 cannot be a member. The upper bound applies once limits are published: with 150
    // artifacts, 149 passes and 150 does not. Whether the artifact is defined is left to the
    // cross-reference check.
    if (v[0] < 1 || (limits && v[0] >= limits->artifact_count)) return parse_error_bounds;
    set_element* element = &record->elements[given];
    code = store_numbers(v, &element->artifact, &element->value);
    // A line that fails does not use up a slot.
    if (!code) given++;
    return code;
}

int parse_set_text_line(const char* line, data_file_header* header, set_item* record) {
    uint64_t limit = std::min(set_item_text_limit, header->text_capacity);
    // The line is measured with its "D:" prefix, and 8 more bytes must fit. Under a limit of
    // 61440, a 32-character line is accepted while at most 61400 bytes are in use.
    if (header->text_size + std::strlen(line) + 8 > limit) return parse_error_memory;
    return append_description_line(line, header, &record->text);
}

}  // namespace

// Handed to parse_flag_list as the setter for "F:" lines. An unknown word leaves the record as it
// was.
int set_ego_item_flag_by_name(ego_item* record, const char* word) {
    if (set_object_flag_by_name(record->flags1, record->flags2, record->flags3, word)) return 0;
    show_data_message_with_word("Unknown ego-item flag '%s'.", word);
    return 1;
}

// Works on one member of a set, so the same flag may be given to some members and not to others.
int set_set_item_flag_by_name(set_element* element, const char* word) {
    if (set_object_flag_by_name(element->flags1, element->flags2, element->flags3, word)) return 0;
    show_data_message_with_word("Unknown set element flag '%s'.", word);
    return 1;
}

// An "N:" line opens a record and the other lines fill the one opened last, so the parser depends
// on the header keeping its state between calls.
int parse_ego_item_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        uint32_t name;
        int code = open_named_record(line, header, &name);
        if (code) return code;
        current_record<ego_item>(header)->name = name;
        header->counters[ego_kinds_given] = 0;
        return parse_ok;
    }
    // An unknown letter is refused before the test for an open record, so it gives the directive
    // error even ahead of the first "N:" line.
    if (!std::strchr("XWCTFD", line[0])) return parse_error_directive;
    ego_item* record = current_record<ego_item>(header);
    if (!record) return parse_error_missing_header;
    const char* data = line + 2;
    switch (line[0]) {
        case 'X':
            return scan_into(data, "%d:%d", &record->rating, &record->xtra);
        case 'W': {
            long ignored;
            // The numbers go to a copy, so a refused line leaves the record unchanged. Level 130
            // with rarity 5 is out of bounds, while level 130 with rarity 0 is kept. The third
            // number is read and dropped.
            ego_item parsed = *record;
            int code = scan_into(data, "%d:%d:%d:%d", &parsed.level, &parsed.rarity, &ignored, &parsed.cost);
            // Random generation sorts ego items by level into 128 slots.
            if (!code && parsed.rarity && parsed.level > max_alloc_level) code = parse_error_bounds;
            if (!code) *record = parsed;
            return code;
        }
        case 'C':
            return parse_ego_bonus_line(data, record);
        case 'T': {
            // Counts the filled tval and sval ranges: the first "T:" line fills slot 0, the third
            // slot 2, and a fourth is a syntax error.
            int32_t& given = header->counters[ego_kinds_given];
            if (given >= ego_kind_slots) return parse_error_syntax;
            int code = scan_into(data, "%d:%d:%d", &record->tval[given], &record->min_sval[given],
                                 &record->max_sval[given]);
            if (!code) given++;
            return code;
        }
        case 'F':
            return parse_flag_list(line, record, set_ego_item_flag_by_name);
        default:
            return append_description_line(line, header, &record->text);
    }
}

int parse_set_item_line(char* line, data_file_header* header) {
    if (line[0] == 'N') return open_set_item(line, header);
    if (!std::strchr("CPFD", line[0])) return parse_error_directive;
    set_item* record = current_record<set_item>(header);
    if (!record) return parse_error_missing_header;
    const char* data = line + 2;
    switch (line[0]) {
        case 'C': {
            long count;
            int code = scan_all_numbers(data, "%d", &count, 1);
            if (code) return code;
            // The count is held to the six slots but is not compared with the number of "P:"
            // lines.
            if (count < 0 || count > set_element_slots) return parse_error_bounds;
            record->item_count = static_cast<uint8_t>(count);
            return parse_ok;
        }
        case 'P':
            return parse_set_element_line(data, header, record);
        case 'F': {
            int32_t given = header->counters[set_elements_given];
            if (given == 0) return parse_error_missing_header;
            // Flags go to the member given last: after two "P:" lines that is elements[1].
            return parse_flag_list(line, &record->elements[given - 1], set_set_item_flag_by_name);
        }
        default:
            return parse_set_text_line(line, header, record);
    }
}

int parse_flavor_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        long v[3];
        // The third number is optional: "N:5:40" leaves the flavour open to any sval, "N:5:40:3"
        // fixes it to sval 3.
        int got = scan_numbers(line, "N:%d:%d:%d", v, 3);
        if (got < 0) return parse_error_bounds;
        if (got < 2) return parse_error_syntax;
        int code = open_data_record(header, v[0]);
        if (code) return code;
        flavor* record = current_record<flavor>(header);
        // Set before the optional number is stored, since a cleared 0 would read as a flavour
        // fixed to sval 0.
        record->sval = flavor_any_sval;
        code = store_number(&record->tval, v[1]);
        if (!code && got == 3) code = store_number(&record->sval, v[2]);
        return code;
    }
    if (!std::strchr("GD", line[0])) return parse_error_directive;
    flavor* record = current_record<flavor>(header);
    if (!record) return parse_error_missing_header;
    if (line[0] == 'G') return parse_glyph_line(line, &record->default_char, &record->default_attr);
    // A flavour's text may not be empty, so a bare "D:" is refused.
    if (!line[2]) return parse_error_syntax;
    return append_description_line(line, header, &record->text);
}
