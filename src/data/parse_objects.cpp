// terrain.txt, object.txt and artifact.txt.
#include <cstring>

#include "data/flag_names.h"
#include "data/object_records.h"

// Turns the lines of three data files into table records, one line per call. An N line opens a
// record through open_named_record, and the lines after it write into that record until the next
// N, so a data line ahead of the first N is refused as a missing header. The first letter of a
// line selects the fields, and their text starts at line + 2, which relies on the reader having
// checked the colon. Results are parser codes, while the flag setters show their own message for
// an unknown word and return 1.
terrain* terrain_table = nullptr;
object_kind* object_kind_table = nullptr;
artifact* artifact_table = nullptr;

namespace {

// Flags that every artifact resists: IGNORE_ACID, IGNORE_ELEC, IGNORE_FIRE, IGNORE_COLD.
constexpr uint32_t artifact_ignore_flags = 0x000F0000;

// "A:<level>[/<rarity>]:..." into up to four allocation entries; a trailing ':' ends the list.
int parse_allocation_line(const char* line, object_kind* kind) {
    // Cleared first, so a later A line replaces the list instead of adding to it, and unused slots
    // stay at level 0 and rarity 0.
    std::memset(kind->alloc_level, 0, sizeof kind->alloc_level);
    std::memset(kind->alloc_rarity, 0, sizeof kind->alloc_rarity);
    int slot = 0;
    // p stands on the colon before an entry. For "A:5/2:20" the first pass stores level 5 with
    // rarity 2, the second level 20 with rarity 1, and then no colon is left.
    for (const char* p = std::strchr(line, ':'); p && p[1]; p = std::strchr(p + 1, ':')) {
        // Tested before the entry is read, so one entry too many cannot write past the arrays.
        if (slot == object_alloc_slots) return parse_error_allocation;
        long level;
        const char* end;
        int code = read_decimal(p + 1, &end, &level);
        if (code) return code;
        // The range is tested on the long, because the cast to uint8_t further down would silently
        // cut a larger number.
        if (level < 0 || level > max_alloc_level) return parse_error_bounds;
        long rarity = 1;
        if (*end == '/') {
            long given;
            code = read_decimal(end + 1, &end, &given);
            if (code) return code;
            // A given rarity of 0 or less keeps the default of 1, so a filled slot differs from an
            // empty one.
            if (given > 0) rarity = given;
        }
        if (*end && *end != ':') return parse_error_syntax;
        code = store_number(&kind->alloc_rarity[slot], rarity);
        if (code) return code;
        kind->alloc_level[slot] = static_cast<uint8_t>(level);
        slot++;
    }
    return parse_ok;
}

int report_unknown_flag(const char* message, const char* word) {
    show_data_message_with_word(message, word);
    return 1;
}

}  // namespace

int set_object_kind_flag_by_name(object_kind* kind, const char* word) {
    if (set_object_flag_by_name(kind->flags1, kind->flags2, kind->flags3, word)) return 0;
    return report_unknown_flag("Unknown object flag '%s'.", word);
}

int set_artifact_flag_by_name(artifact* record, const char* word) {
    if (set_object_flag_by_name(record->flags1, record->flags2, record->flags3, word)) return 0;
    return report_unknown_flag("Unknown artifact flag '%s'.", word);
}

int parse_terrain_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        uint32_t name;
        int code = open_named_record(line, header, &name);
        if (code) return code;
        terrain* record = current_record<terrain>(header);
        record->name = name;
        // open_data_record has just put this record's index in parse_error_record, so a terrain
        // mimics itself until an M line names another.
        return store_number(&record->mimic, parse_error_record);
    }
    if (line[0] == '!') {
        if (!std::strstr(line, "Verify Terrain")) return parse_error_directive;
        // Later G, M and D lines now write to the last record. parse_error_record is not moved, so
        // errors still name the record opened by the latest N line.
        if (header->record_count > 1) header->current = get_data_record(header, header->record_count - 1);
        return parse_ok;
    }
    // Leaves D as the one letter for the default branch. strchr would also match a terminating
    // zero, but the reader skips empty lines.
    if (!std::strchr("GMD", line[0])) return parse_error_directive;
    terrain* record = current_record<terrain>(header);
    if (!record) return parse_error_missing_header;
    switch (line[0]) {
        case 'G':
            return parse_glyph_line(line, &record->default_char, &record->default_attr);
        case 'M': {
            long mimic;
            int code = scan_all_numbers(line + 2, "%d", &mimic, 1);
            if (code) return code;
            // The target has to lie inside the table but need not be open yet, so a terrain can
            // mimic one that comes later in the file.
            if (mimic < 0 || mimic >= header->record_count) return parse_error_bounds;
            return store_number(&record->mimic, mimic);
        }
        default:
            return append_description_line(line, header, &record->text);
    }
}

int parse_object_kind_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        uint32_t name;
        int code = open_named_record(line, header, &name);
        // After a failed open the current record may still be the previous one, which must not
        // receive this name.
        if (!code) current_record<object_kind>(header)->name = name;
        return code;
    }
    if (!std::strchr("GIWPAFD", line[0])) return parse_error_directive;
    object_kind* kind = current_record<object_kind>(header);
    if (!kind) return parse_error_missing_header;
    const char* data = line + 2;
    switch (line[0]) {
        case 'G':
            return parse_glyph_line(line, &kind->default_char, &kind->default_attr);
        case 'I':
            return scan_into(data, "%d:%d:%d", &kind->tval, &kind->sval, &kind->pval);
        case 'W':
            return scan_into(data, "%d:%d:%d:%d", &kind->level, &kind->extra, &kind->weight, &kind->cost);
        case 'P':
            return scan_into(data, "%d:%dd%d:%d:%d:%d", &kind->ac, &kind->dice_count, &kind->dice_sides, &kind->to_h,
                             &kind->to_d, &kind->to_a);
        case 'A':
            return parse_allocation_line(line, kind);
        case 'F':
            return parse_flag_list(line, kind, set_object_kind_flag_by_name);
        default:
            return append_description_line(line, header, &kind->text);
    }
}

int parse_artifact_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        uint32_t name;
        int code = open_named_record(line, header, &name);
        if (code) return code;
        artifact* record = current_record<artifact>(header);
        record->name = name;
        // Set as the record opens, so an artifact without an F line has these flags too.
        record->flags3 |= artifact_ignore_flags;
        return parse_ok;
    }
    if (!std::strchr("IWPFD", line[0])) return parse_error_directive;
    artifact* record = current_record<artifact>(header);
    if (!record) return parse_error_missing_header;
    const char* data = line + 2;
    switch (line[0]) {
        case 'I':
            return scan_into(data, "%d:%d:%d", &record->tval, &record->sval, &record->pval);
        case 'W':
            return scan_into(data, "%d:%d:%d:%d", &record->level, &record->rarity, &record->weight, &record->cost);
        case 'P':
            // Takes one number more than the P line of an object kind: "P:5:1d4:3:4:10:2" ends
            // with activation 2.
            return scan_into(data, "%d:%dd%d:%d:%d:%d:%d", &record->ac, &record->dice_count, &record->dice_sides,
                             &record->to_h, &record->to_d, &record->to_a, &record->activation);
        case 'F':
            return parse_flag_list(line, record, set_artifact_flag_by_name);
        default:
            return append_description_line(line, header, &record->text);
    }
}
