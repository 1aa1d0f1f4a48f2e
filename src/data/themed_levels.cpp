/*
 * Reads one hand-drawn level out of themed.txt and keeps its name, map text and M line for the
 * caller. load_themed_level_text drops the template before it, allocates a fresh header and
 * buffers, then has read_themed_level_record go through the file, with read_themed_header_line
 * deciding at each N line whether the lines after it belong to the wanted record. parse_error_line
 * and parse_error_record carry the place of a failure back to the messages.
 */
#include "data/themed_levels.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/text.h"

data_file_header* themed_level_header = nullptr;
char themed_level_m_line[themed_m_line_size];

namespace {

// "N:<number>:<name>": 0 with the record made current when it is the one asked for, or a code.
int read_themed_header_line(char* line, int n, vault** current) {
    long number;
    char* name;
    if (read_record_header(line, &number, &name)) return parse_error_syntax;
    *current = nullptr;
    // A record not asked for is no error: current stays null and its M and D lines are passed
    // over. The low bytes are compared, so with n = 3 a record numbered 259 matches too.
    if (static_cast<uint8_t>(number) != static_cast<uint8_t>(n)) return parse_ok;
    data_file_header* h = themed_level_header;
    // parse_error_record starts at -1 and moves with matching records alone, so this refuses a
    // second record of the same number but does not check the order of the others.
    if (number <= parse_error_record) return parse_error_sequence;
    if (number < 0 || number >= h->record_count) return parse_error_obsolete;
    parse_error_record = static_cast<int32_t>(number);
    vault* record = static_cast<vault*>(get_data_record(h, number));
    record->name = store_record_name(h, name);
    if (!record->name) return parse_error_memory;
    *current = record;
    return parse_ok;
}

}  // namespace

int read_themed_level_record(std::FILE* stream, char* line_buffer, int n) {
    data_file_header* h = themed_level_header;
    parse_error_line = 0;
    parse_error_record = -1;
    h->name_size = 0;
    h->text_size = 0;
    vault* current = nullptr;
    bool found = false;
    for (;;) {
        char* line;
        int code = next_data_line(stream, line_buffer, data_line_size, &line);
        if (code == data_line_end) break;
        if (code) return code;
        switch (line[0]) {
            case 'N':
                code = read_themed_header_line(line, n, &current);
                if (current) found = true;
                break;
            case 'M':
                if (current) copy_bounded(themed_level_m_line, line + 2, sizeof themed_level_m_line);
                break;
            case 'D':
                if (current && !store_record_text(&current->text, h, line + 2)) code = parse_error_memory;
                break;
            default:
                // An unknown letter fails the load even inside a record that is being passed over.
                code = parse_error_directive;
                break;
        }
        if (code) return code;
    }
    if (!found) return parse_error_missing_header;
    h->name_size++;
    h->text_size++;
    return parse_ok;
}

int load_themed_level_text(int n) {
    free_themed_level_text();
    if (!limits) return 1;
    themed_level_header = allocate_array<data_file_header>(1);
    data_file_header* h = themed_level_header;
    set_up_data_header(h, limits->vault_count, sizeof(vault));
    h->version_major = 2;
    h->version_minor = 9;
    h->version_patch = 1;
    allocate_data_buffers(h, themed_name_capacity, themed_text_capacity);
    // Cleared so a template without an M line does not keep the one loaded before.
    themed_level_m_line[0] = '\0';

    char path[path_size];
    join_path(path, sizeof path, data_edit_folder ? data_edit_folder : "", "themed.txt");
    std::FILE* stream = open_stream(path, "r");
    // The header stays allocated after this return and after a parse failure, so
    // free_themed_level_text is still due.
    if (!stream) return 1;
    char line[data_line_size];
    // The buffer belongs to this function so the failing line can be shown below; it is emptied in
    // case reading stops before a line arrives.
    line[0] = '\0';
    int code = read_themed_level_record(stream, line, n);
    close_stream(stream);
    if (code == 0) return 0;

    char text[data_line_size + 64];
    show_data_message("Non-critical error: themed.txt is unusable.");
    format_to_buffer(text, sizeof text, "Error %d at line %d of 'themed.txt'.", code, parse_error_line);
    show_data_message(text);
    format_to_buffer(text, sizeof text, "Record %d contains a '%s' error.", parse_error_record,
                     code >= 1 && code <= 7 ? get_parse_error_text(code) : "unknown");
    show_data_message(text);
    format_to_buffer(text, sizeof text, "Parsing '%s'.", line);
    show_data_message(text);
    show_data_message(nullptr);
    return 1;
}

void free_themed_level_text() {
    if (!themed_level_header) return;
    release_data_buffers(themed_level_header);
    themed_level_header = static_cast<data_file_header*>(release_memory(themed_level_header));
}
