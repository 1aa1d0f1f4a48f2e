/*
 * Drives the reading of a data file and supplies the tools the record parsers share.
 * parse_data_text_file fetches lines through next_data_line, checks the version line and hands the
 * others to a record parser, stopping at the first nonzero code. Records live in one array, while
 * names and texts go to two pools and are referred to by offset, with 0 meaning none. The buffers
 * must be allocated after set_up_data_header, which works out their sizes. The globals
 * parse_error_record and parse_error_line follow the progress, so a report can name the place.
 */
#include "data/parser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/text.h"

// Index of the record opened last, or -1 before the first. It serves the error report and is also
// what open_data_record checks the order against.
int32_t parse_error_record = -1;
int32_t parse_error_line = 0;
report_hook data_message_hook = nullptr;
limits_record* limits = nullptr;

namespace {

// Ordered by error code, with code 1 first. A new code needs its text at the same place and a
// higher limit in get_parse_error_text.
const char* const parse_error_texts[] = {
    "parse error",
    "obsolete file",
    "missing record header",
    "non-sequential records",
    "invalid flag specification",
    "undefined directive",
    "out of memory",
    "value out of bounds",
    "too few arguments",
    "too many arguments",
    "too many allocation entries",
    "invalid spell frequency",
    "invalid number of items (0-99)",
    "too many entries",
    "vault too big",
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

const char* get_parse_error_text(int code) {
    if (code < 1 || code > 15) return "unknown";
    return parse_error_texts[code - 1];
}

void set_up_data_header(data_file_header* header, uint16_t count, uint16_t size) {
    *header = data_file_header{};
    header->version_major = 1;
    header->version_minor = 1;
    header->record_count = count;
    header->record_size = size;
    header->header_size = data_header_size;
    // Widened before multiplying, since two uint16_t would be multiplied as int and could
    // overflow. The largest product, 65535 * 65535 = 4294836225, still fits.
    header->records_size = static_cast<uint32_t>(count) * size;
}

void allocate_data_buffers(data_file_header* header, uint32_t name_capacity, uint32_t text_capacity) {
    header->records = allocate_array<uint8_t>(header->records_size);
    // A capacity of 0 leaves the pool null, and storing a name then fails like a full pool; texts
    // behave the same way.
    header->names = name_capacity ? allocate_array<char>(name_capacity) : nullptr;
    header->texts = text_capacity ? allocate_array<char>(text_capacity) : nullptr;
    header->name_capacity = name_capacity;
    header->text_capacity = text_capacity;
}

void release_data_buffers(data_file_header* header) {
    header->records = release_memory(header->records);
    header->names = static_cast<char*>(release_memory(header->names));
    header->texts = static_cast<char*>(release_memory(header->texts));
    header->name_capacity = 0;
    header->text_capacity = 0;
    // current points into the records just released, so it must not outlive them.
    header->current = nullptr;
}

int next_data_line(std::FILE* stream, char* buffer, size_t size, char** line) {
    for (;;) {
        int got = read_text_line(stream, buffer, size);
        if (got == text_line_end) return data_line_end;
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        parse_error_line++;
        if (got == text_line_too_long) return parse_error_syntax;
        if (!buffer[0] || buffer[0] == '#') continue;
        // The record parsers read from line + 2 without a test of their own and depend on this
        // check.
        if (buffer[1] != ':') return parse_error_syntax;
        *line = buffer;
        return parse_ok;
    }
}

int parse_data_text_file(std::FILE* stream, char* line_buffer, size_t line_size, data_file_header* header,
                         record_parser_hook record_parser) {
    parse_error_record = -1;
    parse_error_line = 0;
    header->name_size = 0;
    header->text_size = 0;
    header->record_parser = record_parser;
    header->current = nullptr;
    std::memset(header->counters, 0, sizeof header->counters);

    bool version_seen = false;
    for (;;) {
        char* line;
        int got = next_data_line(stream, line_buffer, line_size, &line);
        if (got == data_line_end) break;
        if (got) return got;

        if (line[0] == 'V') {
            long v[3];
            if (scan_numbers(line + 2, "%d.%d.%d", v, 3) != 3 || v[0] != header->version_major ||
                v[1] != header->version_minor || v[2] != header->version_patch)
                return parse_error_obsolete;
            version_seen = true;
            continue;
        }
        // The version must come before the first record, so a file of another layout is refused
        // before its lines are interpreted.
        if (!version_seen) return parse_error_obsolete;
        int code = record_parser ? record_parser(line, header) : parse_error_directive;
        if (code) return code;
    }

    // While reading, the size is the offset of the last terminator. "Kobold" takes offsets 1 to 6
    // with its zero at 7, so the size is 7, and adding one makes it the number of bytes used.
    if (header->name_size) header->name_size++;
    if (header->text_size) header->text_size++;
    return version_seen ? parse_ok : parse_error_obsolete;
}

uint32_t store_record_name(data_file_header* header, const char* name) {
    uint64_t n = std::strlen(name);
    uint64_t used = header->name_size;
    // The margin of 8 covers the skipped first byte and the terminator. The sum is made in 64
    // bits, so it cannot wrap.
    if (!header->names || used + n + 8 > header->name_capacity) return 0;
    std::memcpy(header->names + used + 1, name, n + 1);
    header->name_size = static_cast<uint32_t>(used + 1 + n);
    return static_cast<uint32_t>(used + 1);
}

bool store_record_text(uint32_t* text_field, data_file_header* header, const char* text) {
    uint64_t n = std::strlen(text);
    uint64_t used = header->text_size;
    if (!header->texts || used + n + 8 > header->text_capacity) return false;
    // A field at 0 starts a new string behind the last terminator; otherwise the text overwrites
    // that terminator and continues the string. "Big " lies at 1 with its zero at 5, and "red"
    // written from 5 makes "Big red". This holds only while the field's string is the last in the
    // pool, so texts of two fields must not alternate.
    if (*text_field == 0) {
        used++;
        *text_field = static_cast<uint32_t>(used);
    }
    std::memcpy(header->texts + used, text, n + 1);
    header->text_size = static_cast<uint32_t>(used + n);
    return true;
}

void show_data_message(const char* text) {
    // The hook also receives a null text, which report_data_file_error sends after its last
    // message; without a hook a null is dropped.
    if (data_message_hook) {
        data_message_hook(text);
    } else if (text) {
        show_warning(text);
    }
}

void show_data_message_with_word(const char* format, const char* word) {
    char text[data_line_size];
    format_to_buffer(text, sizeof text, format, word);
    show_data_message(text);
}

void report_data_file_error(const char* name, int code, const char* line) {
    char text[data_line_size + 64];
    format_to_buffer(text, sizeof text, "Error at line %d of '%s.txt'.", parse_error_line, name);
    show_data_message(text);
    format_to_buffer(text, sizeof text, "Record %d contains a '%s' error.", parse_error_record,
                  get_parse_error_text(code));
    show_data_message(text);
    format_to_buffer(text, sizeof text, "Parsing '%s'.", line ? line : "");
    show_data_message(text);
    show_data_message(nullptr);
    format_to_buffer(text, sizeof text, "Error in '%s.txt' file.", name);
    stop_with_error(text);
}

void* get_data_record(const data_file_header* header, long index) {
    if (!header->records || index < 0 || index >= header->record_count) return nullptr;
    return static_cast<uint8_t*>(header->records) + static_cast<size_t>(index) * header->record_size;
}

int open_data_record(data_file_header* header, long index) {
    // Indexes must rise but may leave gaps. A failure leaves both globals and current at the
    // previous record.
    if (index < 0 || index <= parse_error_record) return parse_error_sequence;
    if (index >= header->record_count) return parse_error_entries;
    void* record = get_data_record(header, index);
    if (!record) return parse_error_memory;
    parse_error_record = static_cast<int32_t>(index);
    header->current = record;
    return parse_ok;
}

int read_record_header(char* line, long* index, char** name) {
    char* data = line + 2;
    char* colon = std::strchr(data, ':');
    if (!colon || !colon[1]) return parse_error_syntax;
    const char* end;
    int code = read_decimal(data, &end, index);
    // An overflow is let through with the clamped index, which open_data_record then refuses. end
    // must meet the colon, so "N:12x:Orc" is a syntax error.
    if (code == parse_error_syntax || end != colon) return parse_error_syntax;
    *name = colon + 1;
    return parse_ok;
}

int open_named_record(char* line, data_file_header* header, uint32_t* name_offset) {
    long index;
    char* name;
    int code = read_record_header(line, &index, &name);
    if (!code) code = open_data_record(header, index);
    if (code) return code;
    // The record is open by now, so an error from a full name pool names this record.
    uint32_t offset = store_record_name(header, name);
    if (!offset) return parse_error_memory;
    *name_offset = offset;
    return parse_ok;
}

int read_decimal(const char* text, const char** end, long* value) {
    const char* p = text;
    while (is_blank(*p)) p++;
    const char* digits = p;
    if (*digits == '+' || *digits == '-') digits++;
    // strtol gives 0 when there is no number, so a digit is required first. On this error neither
    // value nor end is written.
    if (*digits < '0' || *digits > '9') return parse_error_syntax;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would look like a new
    // one.
    errno = 0;
    char* stop;
    long v = std::strtol(p, &stop, 10);  // clamped to the long range on overflow
    *value = v;
    if (end) *end = stop;
    return errno == ERANGE ? parse_error_bounds : parse_ok;
}

// Returns how many numbers were read before text and pattern parted, or -1 on overflow. With
// "%d:%dd%d", "3:2d5" gives 3 and "3:2x5" gives 2. Text left over after the pattern ends is
// ignored.
int scan_numbers(const char* text, const char* pattern, long* values, int max_values) {
    int count = 0;
    const char* p = text;
    for (const char* f = pattern; *f; f++) {
        if (f[0] == '%' && f[1] == 'd') {
            if (count == max_values) break;
            long v;
            const char* end;
            int code = read_decimal(p, &end, &v);
            if (code == parse_error_bounds) return -1;
            if (code) break;
            values[count++] = v;
            p = end;
            f++;
        } else if (is_blank(*f)) {
            while (is_blank(*p)) p++;
        } else {
            if (*p != *f) break;
            p++;
        }
    }
    return count;
}

int scan_all_numbers(const char* text, const char* pattern, long* values, int count) {
    int got = scan_numbers(text, pattern, values, count);
    if (got < 0) return parse_error_bounds;
    return got == count ? parse_ok : parse_error_syntax;
}

char* next_list_word(char** cursor) {
    char* p = *cursor;
    while (*p == ' ' || *p == '|') p++;
    if (!*p) {
        *cursor = p;
        return nullptr;
    }
    // The word stays inside the caller's line and is cut off there with a zero, so the line then
    // reads as ending at that word.
    char* word = p;
    while (*p && *p != ' ' && *p != '|') p++;
    if (*p) *p++ = '\0';
    *cursor = p;
    return word;
}

int parse_glyph_line(const char* line, uint8_t* symbol, uint8_t* colour) {
    // The tests run left to right and stop at the first zero, so nothing past the end of a short
    // line is read.
    if (!line[0] || !line[1] || !line[2] || !line[3] || !line[4]) return parse_error_syntax;
    const char* text = line + 4;
    // A single character is a colour letter, anything longer a colour name. The symbol has a fixed
    // place, so it may itself be a colon, as in "G:::w".
    int attr = text[1] ? colour_name_to_index(text) : colour_letter_to_index(text[0]);
    if (attr < 0) return parse_error_syntax;
    *symbol = static_cast<uint8_t>(line[2]);
    *colour = static_cast<uint8_t>(attr);
    return parse_ok;
}

int append_description_line(const char* line, data_file_header* header, uint32_t* text_field) {
    return store_record_text(text_field, header, line + 2) ? parse_ok : parse_error_memory;
}
