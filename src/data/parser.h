#pragma once
// The line-oriented data text files of lib/edit: the reader every record parser plugs into,
// the result codes, the name and text buffers records point into, and the shared line helpers.
//
// A record parser gets every line but comments, empty lines and the version line, whole
// (directive letter first), and returns 0 or one of the codes below. Names and texts are
// offsets into the file's name and text buffers; offset 0 means none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "data/records.h"
#include "foundation/errors.h"

enum parse_error_code : int {
    parse_ok = 0,
    parse_error_syntax = 1,            // "parse error"
    parse_error_obsolete = 2,          // "obsolete file"
    parse_error_missing_header = 3,    // "missing record header"
    parse_error_sequence = 4,          // "non-sequential records"
    parse_error_flag = 5,              // "invalid flag specification"
    parse_error_directive = 6,         // "undefined directive"
    parse_error_memory = 7,            // "out of memory"
    parse_error_bounds = 8,            // "value out of bounds"
    parse_error_too_few = 9,           // "too few arguments"
    parse_error_too_many = 10,         // "too many arguments"
    parse_error_allocation = 11,       // "too many allocation entries"
    parse_error_spell_frequency = 12,  // "invalid spell frequency"
    parse_error_item_count = 13,       // "invalid number of items (0-99)"
    parse_error_entries = 14,          // "too many entries"
    parse_error_vault_size = 15,       // "vault too big"
};

// The text of a code; "unknown" for anything outside 1..15.
const char* get_parse_error_text(int code);

constexpr size_t data_line_size = 1024;  // line buffer of the reader
constexpr uint32_t data_header_size = 52;

struct data_file_header;
using record_parser_hook = int (*)(char* line, data_file_header* header);

// One per data file: the record array and its two buffers.
struct data_file_header {
    uint8_t version_major, version_minor, version_patch, version_extra;
    uint16_t record_count;
    uint16_t record_size;
    uint32_t header_size;   // always 52
    uint32_t records_size;  // record_count x record_size
    uint32_t name_size;     // bytes of the name buffer in use
    uint32_t text_size;     // bytes of the text buffer in use
    void* records;
    char* names;
    char* texts;
    record_parser_hook record_parser;
    uint32_t reserved[3];

    // Parse-time state, not part of any stored layout.
    uint32_t name_capacity;  // bytes allocated for names (the limits name size)
    uint32_t text_capacity;  // likewise for texts
    void* current;           // the record the last record header opened; none at the start
    int32_t counters[4];     // free for the file's parser (entries of the current record ...)
};

// The record being parsed (-1 before the first record header) and the line being read
// (from 1, comment and empty lines included).
extern int32_t parse_error_record;
extern int32_t parse_error_line;

// Version 1.1.0.0, count records of size bytes, header size 52; buffers and state cleared.
void set_up_data_header(data_file_header* header, uint16_t count, uint16_t size);
// Allocates the zeroed record array and name and text buffers of the given capacities.
void allocate_data_buffers(data_file_header* header, uint32_t name_capacity, uint32_t text_capacity);
void release_data_buffers(data_file_header* header);

// The next line that is neither empty nor a comment, counting every line read in
// parse_error_line: 0 with *line set, data_line_end at the end of the file, or 1 for a line
// too long for the buffer or without ':' as its second character.
constexpr int data_line_end = -1;
int next_data_line(std::FILE* stream, char* buffer, size_t size, char** line);

// Reads the whole open stream into the header's records; 0 or a code.
int parse_data_text_file(std::FILE* stream, char* line_buffer, size_t line_size, data_file_header* header,
                         record_parser_hook record_parser);

// Appends a name; its offset, or 0 when it does not fit.
uint32_t store_record_name(data_file_header* header, const char* name);
// Appends text to the record's text (a new text when the field is 0); false when it does not fit.
bool store_record_text(uint32_t* text_field, data_file_header* header, const char* text);

// Shows the three messages of a failed file and stops with "Error in '<name>.txt' file.".
[[noreturn]] void report_data_file_error(const char* name, int code, const char* line);

// Where parser messages go (the message line at start-up; show_warning when unset).
// A call with no text asks for the line to be flushed.
extern report_hook data_message_hook;
void show_data_message(const char* text);
// Shows a message with one "%s" (such as "Unknown object flag '%s'.") filled by word.
void show_data_message_with_word(const char* format, const char* word);

// ---- Records ------------------------------------------------------------------------------

// Record index of the array, or none when out of range.
void* get_data_record(const data_file_header* header, long index);
template <typename T>
T* current_record(const data_file_header* header) {
    return static_cast<T*>(header->current);
}

// Makes record index current: it must be above the last index (else 4; negative is 4) and
// below the count (else 14). Sets parse_error_record.
int open_data_record(data_file_header* header, long index);
// Splits "N:<index>:<name>": 1 without a number ending at a ':' or without a name after it.
// An index too wide for a long comes back clamped, so range checks refuse it.
int read_record_header(char* line, long* index, char** name);
// The common record header "N:<index>:<name>": 1 without a ':' after the index or without a
// name, then the rules of open_data_record, 7 when the name does not fit. The name's offset
// goes to *name_offset.
int open_named_record(char* line, data_file_header* header, uint32_t* name_offset);

// ---- Numbers ------------------------------------------------------------------------------

// One decimal number, leading blanks skipped, a sign allowed: 0 with *value and *end set past
// it, 1 when no digit stands there, 8 when it does not fit in a long (*value is then clamped).
int read_decimal(const char* text, const char** end, long* value);

// Reads numbers by a pattern of "%d" and literal characters as the C scanner does (a blank in
// the pattern matches any run of blanks, trailing text is ignored), but wide. Returns how many
// numbers were read before the first mismatch, or -1 when a number does not fit in a long.
int scan_numbers(const char* text, const char* pattern, long* values, int max_values);
// All count numbers of the pattern: 0, 1 when fewer scan, 8 when one overflows.
int scan_all_numbers(const char* text, const char* pattern, long* values, int count);

template <typename T>
constexpr bool number_fits(long value) {
    static_assert(std::is_integral_v<T> && (sizeof(T) < sizeof(long) || std::is_signed_v<T>));
    if constexpr (sizeof(T) >= sizeof(long)) {
        return true;
    } else {
        return value >= static_cast<long>(std::numeric_limits<T>::min()) &&
               value <= static_cast<long>(std::numeric_limits<T>::max());
    }
}
// Stores value in a field of type T: 0, or 8 when it does not fit (the field is unchanged).
template <typename T>
int store_number(T* field, long value) {
    if (!number_fits<T>(value)) return parse_error_bounds;
    *field = static_cast<T>(value);
    return parse_ok;
}

// Stores values[0], values[1] ... into the fields in order; 0, or 8 at the first that does not fit.
template <typename... T>
int store_numbers(const long* values, T*... fields) {
    int code = parse_ok;
    int i = 0;
    ((code = code ? code : store_number(fields, values[i]), i++), ...);
    return code;
}
// Scans one number per field by the pattern and stores them: 0, 1, or 8.
template <typename... T>
int scan_into(const char* text, const char* pattern, T*... fields) {
    long values[sizeof...(T)];
    int code = scan_all_numbers(text, pattern, values, static_cast<int>(sizeof...(T)));
    return code ? code : store_numbers(values, fields...);
}

// ---- Shared directives --------------------------------------------------------------------

// Next word of a flag list split at spaces and '|' (runs count as one); the list is cut in
// place. None when no word is left.
char* next_list_word(char** cursor);
// Applies setter to every word of the list after the directive; 5 at the first word it
// refuses (the setter has shown its message).
template <typename R>
int parse_flag_list(char* line, R* record, int (*setter)(R*, const char*)) {
    char* cursor = line + 2;
    while (char* word = next_list_word(&cursor)) {
        if (setter(record, word)) return parse_error_flag;
    }
    return parse_ok;
}

// "G:<char>:<colour>": 0 with the symbol and colour, or 1.
int parse_glyph_line(const char* line, uint8_t* symbol, uint8_t* colour);
// "D:<text>": appends the text to the record's text field; 0 or 7.
int append_description_line(const char* line, data_file_header* header, uint32_t* text_field);
