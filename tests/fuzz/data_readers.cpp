// The data files, their caches and the themed-level file.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "data/data_files.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/parse_monster.h"
#include "data/parser.h"
#include "data/record_cache.h"
#include "data/themed_levels.h"
#include "foundation/errors.h"
#include "foundation/memory.h"
#include "fuzz/readers.h"
#include "fuzz_support.h"

namespace {

// One header per file, set up at the library's sizes, with buffers as large as start-up
// gives them while the text is parsed.
data_file_header text_headers[data_file_kind_count];
// Set once a kind's header has its buffers, so a second set-up for that kind keeps them instead of
// allocating again.
bool text_header_ready[data_file_kind_count];

const char* name_of(int kind) { return data_file_kinds[kind].name; }

// The limits must be published before this runs, since the record count comes from them. The
// limits file is the exception: it is counted as one record without asking them.
void set_up_counted_header(int kind, data_file_header* header) {
    const data_file_kind& k = data_file_kinds[kind];
    uint32_t count = kind == data_limits ? 1 : k.record_count(*limits);
    set_up_data_header(header, static_cast<uint16_t>(count), k.record_size);
}

// The encoded records of a header, as its cache holds them.
std::string encoded_records(int kind, const data_file_header& h) {
    std::string out(h.records_size, '\0');
    for (uint32_t r = 0; r < h.record_count; r++) {
        size_t at = size_t{r} * h.record_size;
        // Each encoded record takes the same place and size as the record in memory: with a record
        // size of 40, record 3 goes to byte 120.
        encode_raw_record(kind, static_cast<const uint8_t*>(h.records) + at, reinterpret_cast<uint8_t*>(out.data()) + at);
    }
    return out;
}

// Start-up writes what it parsed as the cache and reads that back: the cache reader must take
// it and give the same records, names and texts.
void require_cache_round_trip(int kind, const data_file_header& parsed) {
    int file = input_file_handle(nullptr, 0);
    fuzz_require(write_raw_cache_to(file, &parsed, kind) == 0, name_of(kind), "the cache cannot be written");
    // Writing leaves the file position at the end, and the reader has to start from the first
    // byte.
    fuzz_require(lseek(file, 0, SEEK_SET) == 0, name_of(kind), "the memory file cannot be rewound");
    data_file_header read{};
    set_up_data_header(&read, parsed.record_count, parsed.record_size);
    fuzz_require(read_raw_cache(file, &read, kind) == 0, name_of(kind), "the cache of a parsed file is refused");
    // The sizes are compared first, so memcmp never runs past the shorter buffer, and an empty
    // buffer is skipped because its pointer may be null. Records are compared in encoded form, the
    // form the cache stores.
    bool same = read.name_size == parsed.name_size && read.text_size == parsed.text_size &&
                (!read.name_size || std::memcmp(read.names, parsed.names, read.name_size) == 0) &&
                (!read.text_size || std::memcmp(read.texts, parsed.texts, read.text_size) == 0) &&
                encoded_records(kind, read) == encoded_records(kind, parsed);
    // The comparison above needs these buffers, so its result is kept in a variable and they are
    // released before it is reported.
    release_data_buffers(&read);
    fuzz_require(same, name_of(kind), "the cache reads back different records");
}

// What an input wrote to the buffers is gone before the next one.
void clear_used_buffers(data_file_header* h) {
    // One byte past the used size is cleared too, but never beyond the buffer: 10 used bytes of
    // 4096 clear 11, while a full buffer clears exactly its capacity.
    if (h->names) std::memset(h->names, 0, std::min(h->name_capacity, h->name_size + 1));
    if (h->texts) std::memset(h->texts, 0, std::min(h->text_capacity, h->text_size + 1));
}

// The parsed limits go to start-up as they are.
void require_parsed_rules(int kind, data_file_header& h) {
    if (kind == data_limits) require_usable_limits(*static_cast<const limits_record*>(h.records), name_of(kind));
    if (kind == data_vault) check_vault_maps(&h);  // start-up's map check reads every record
    require_cache_round_trip(kind, h);
}

}  // namespace

// Must run for a kind before read_data_file uses that kind's header. The hooks are set ahead of
// the early return, so they are put back even when the header already exists.
void set_up_data_file_reader(int kind) {
    publish_library_limits();
    fatal_error_hook = [](const char* text) { fuzz_finding("a data file", text ? text : "stopped"); };
    warning_hook = [](const char*) {};
    if (text_header_ready[kind]) return;
    data_file_header* h = &text_headers[kind];
    set_up_counted_header(kind, h);
    bool named = kind != data_limits;
    allocate_data_buffers(h, named ? limits->name_size : 0, named ? limits->text_size : 0);
    text_header_ready[kind] = true;
}

void read_data_file(int kind, const uint8_t* data, size_t size) {
    publish_library_limits();
    data_file_header& h = text_headers[kind];
    // Records are zeroed here because clear_used_buffers only handles names and texts.
    std::memset(h.records, 0, h.records_size);
    std::FILE* stream = open_input_stream(data, size);
    char line[data_line_size];
    int code = parse_data_text_file(stream, line, sizeof line, &h, data_file_kinds[kind].parser);
    std::fclose(stream);
    const char* name = name_of(kind);
    fuzz_require(code >= 0 && code <= 15, name, "a result outside 0..15");
    fuzz_require(h.name_size <= h.name_capacity && h.text_size <= h.text_capacity, name, "buffers used past their size");
    // -1 is accepted as well as a real record number: for 100 records the range is -1 to 99.
    fuzz_require(parse_error_record >= -1 && parse_error_record < h.record_count, name, "a record number outside the file");
    // The checks above also hold for a refused file, but only an accepted one has records worth
    // checking and writing as a cache.
    if (code == 0) require_parsed_rules(kind, h);
    clear_used_buffers(&h);
}

// ---- Caches -------------------------------------------------------------------------------

void set_up_cache_reader() {
    publish_library_limits();
    warning_hook = [](const char*) {};
}

// "<base name>\n" and then the cache's bytes.
void read_cache(const uint8_t* data, size_t size) {
    publish_library_limits();
    // The newline must be among the first 16 bytes, so a base name has at most 15 characters.
    // Input without one is ignored.
    const void* end = std::memchr(data, '\n', std::min<size_t>(size, 16));
    if (!end) return;
    size_t name_length = static_cast<size_t>(static_cast<const uint8_t*>(end) - data);
    // The lookup takes a C string, and the input has a newline where the closing zero would be.
    std::string base(reinterpret_cast<const char*>(data), name_length);
    const data_file_kind* found = find_data_file_kind(base.c_str());
    if (!found) return;
    int kind = static_cast<int>(found - data_file_kinds);
    // The newline was found inside the input, so this size cannot drop below zero. For "abc\n" the
    // name length is 3 and the cache starts at byte 4.
    int file = input_file_handle(data + name_length + 1, size - name_length - 1);
    data_file_header h{};
    set_up_counted_header(kind, &h);
    int code = read_raw_cache(file, &h, kind);
    fuzz_require(code == 0 || code == -1, "cache", "a result other than 0 or -1");
    if (code == 0) {
        if (kind == data_limits) require_usable_limits(*static_cast<const limits_record*>(h.records), "cache");
        // A buffer that is not empty must end in a zero byte, so its last string stops inside it.
        fuzz_require(!h.name_size || !h.names[h.name_size - 1], "cache", "names not closed");
        fuzz_require(!h.text_size || !h.texts[h.text_size - 1], "cache", "texts not closed");
        release_data_buffers(&h);
    }
}

// ---- Themed levels ------------------------------------------------------------------------

void set_up_themed_reader() {
    publish_library_limits();
    data_message_hook = [](const char*) {};
    // The header is shared and stays loaded, so later calls skip the load.
    if (themed_level_header) return;
    // A load of the library's file leaves the header and buffers for the inputs.
    data_edit_folder = CW_SOURCE_LIB "/edit";
    load_themed_level_text(1);
    // The folder is redirected for this one load only.
    data_edit_folder = nullptr;
    fuzz_require(themed_level_header != nullptr, "themed", "no themed-level header");
}

// The first byte is the record asked for, the rest the file.
void read_themed_level(const uint8_t* data, size_t size) {
    // Without a first byte there is no record number. A single byte is enough and gives an empty
    // file.
    if (!size) return;
    data_file_header* h = themed_level_header;
    std::memset(h->records, 0, h->records_size);
    // Emptied so that the closing check below does not judge a line left by the previous input.
    themed_level_m_line[0] = '\0';
    std::FILE* stream = open_input_stream(data + 1, size - 1);
    char line[data_line_size];
    int code = read_themed_level_record(stream, line, data[0]);
    std::fclose(stream);
    // 5 lies inside the range but is not an accepted result here.
    fuzz_require(code >= 0 && code <= 7 && code != 5, "themed", "a result outside 0..7");
    fuzz_require(h->name_size <= h->name_capacity && h->text_size <= h->text_capacity, "themed",
                 "buffers used past their size");
    fuzz_require(std::memchr(themed_level_m_line, 0, sizeof themed_level_m_line) != nullptr, "themed",
                 "the M: line is not closed");
    // The requested number can be anything from 0 to 255, so it is checked against the record
    // count before the record is fetched: 200 is skipped when there are 50 records.
    if (code == 0 && data[0] < h->record_count) {
        const auto* v = static_cast<const vault*>(get_data_record(h, data[0]));
        // Both offsets must fall on a used byte, so an offset equal to the used size already
        // fails.
        fuzz_require(v->text < h->text_size && v->name < h->name_size, "themed", "an offset outside its buffer");
    }
    clear_used_buffers(h);
}
