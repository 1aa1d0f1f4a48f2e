/*
 * Loads the binary ".raw" copy of a data file when it is current and valid, and otherwise parses
 * the ".txt" source and writes a new copy. The loaders at the end go through load_listed_file,
 * which sizes the kind's slot in data_file_headers from the limits and passes it to
 * load_data_file, then publish the record array in a global table. load_limits_data has to run
 * first, because the other loaders stop the program while limits is null. Records are stored low
 * byte first and translated field by field through cache_layouts, so the file does not depend on
 * the machine's byte order.
 */
#include "data/record_cache.h"

#include <cstring>

#include "data/cache_layouts.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "platform/files.h"

// Indexed by data_file_id. Each slot owns its record array and buffers; the global tables only
// point into them, so releasing a slot invalidates its table.
data_file_header data_file_headers[data_file_kind_count];
const char* data_edit_folder = nullptr;
const char* data_cache_folder = nullptr;

namespace {

// Low byte first: 0x1234 with width 2 becomes 34 12. Bits above the width are dropped.
void put_le(uint8_t* out, uint32_t value, int width) {
    for (int i = 0; i < width; i++) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get_le(const uint8_t* in, int width) {
    uint32_t value = 0;
    // The cast comes before the shift because a plain byte would promote to signed int, where 0x80
    // << 24 does not fit. Width must not exceed 4.
    for (int i = 0; i < width; i++) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

// Copies through memcpy, so the address needs no alignment. Any width other than 1 or 2 is taken
// as 4. Signed fields travel as bit patterns: an int16_t of -1 loads as 0xFFFF and store_field
// puts the same two bytes back.
uint32_t load_field(const uint8_t* memory, int width) {
    switch (width) {
        case 1: return memory[0];
        case 2: { uint16_t v; std::memcpy(&v, memory, 2); return v; }
        default: { uint32_t v; std::memcpy(&v, memory, 4); return v; }
    }
}

void store_field(uint8_t* memory, uint32_t value, int width) {
    switch (width) {
        case 1: memory[0] = static_cast<uint8_t>(value); break;
        case 2: { auto v = static_cast<uint16_t>(value); std::memcpy(memory, &v, 2); break; }
        default: std::memcpy(memory, &value, 4); break;
    }
}

// Every name or text offset of the records lies inside its buffer, and each buffer ends with
// the zero that closes its last string.
bool offsets_are_inside(int kind, const uint8_t* records, uint32_t count, uint32_t size,
                        const data_file_header* h) {
    // With a zero as the last byte, a string starting at any offset below the size ends inside the
    // buffer. An empty buffer has no last byte to test.
    if (h->name_size && h->names[h->name_size - 1]) return false;
    if (h->text_size && h->texts[h->text_size - 1]) return false;
    const cache_layout& layout = cache_layouts[kind];
    for (uint32_t r = 0; r < count; r++) {
        const uint8_t* record = records + size_t{r} * size;
        for (size_t f = 0; f < layout.field_count; f++) {
            const cache_field& field = layout.fields[f];
            if (field.role == cache_plain) continue;
            uint32_t limit = field.role == cache_name ? h->name_size : h->text_size;
            for (int i = 0; i < field.count; i++) {
                // The records are still in file form here, so the offset is found by file_offset
                // and read with get_le. A field at 4 with count 3 and stride 4 is checked at 4, 8
                // and 12.
                uint32_t offset = get_le(record + field.file_offset + i * field.stride, field.width);
                // Offset 0 passes even when the buffer is empty. With a limit of 100, 99 is
                // accepted and 100 refused.
                if (offset && offset >= limit) return false;
            }
        }
    }
    return true;
}

const data_file_kind& kind_of(int kind) { return data_file_kinds[kind]; }

// For the base name "object" this gives object.raw in data_cache_folder. While the folder is null,
// an empty string stands in for it.
void format_cache_path(char* out, size_t size, const char* base_name) {
    char name[64];
    format_to_buffer(name, sizeof name, "%s.raw", base_name);
    join_path(out, size, data_cache_folder ? data_cache_folder : "", name);
}

void format_text_path(char* out, size_t size, const char* base_name) {
    char name[64];
    format_to_buffer(name, sizeof name, "%s.txt", base_name);
    join_path(out, size, data_edit_folder ? data_edit_folder : "", name);
}

}  // namespace

// The result points into the header's buffer and lasts until that file is released or loaded
// again. Offset 0 or one past the used size gives an empty string, so names is not touched when
// nothing was stored.
const char* get_record_name(data_file_id file, uint32_t offset) {
    const data_file_header& h = data_file_headers[file];
    return offset && offset < h.name_size ? h.names + offset : "";
}

const char* get_record_text(data_file_id file, uint32_t offset) {
    const data_file_header& h = data_file_headers[file];
    return offset && offset < h.text_size ? h.texts + offset : "";
}

// Fills the first 24 bytes and leaves the rest zero. Pointers and parse-time state are not stored.
// read_raw_cache also uses this to build the header it expects.
void encode_raw_header(const data_file_header* h, uint8_t* out) {
    std::memset(out, 0, raw_header_bytes);
    out[0] = h->version_major;
    out[1] = h->version_minor;
    out[2] = h->version_patch;
    out[3] = h->version_extra;
    put_le(out + 4, h->record_count, 2);
    put_le(out + 6, h->record_size, 2);
    put_le(out + 8, h->header_size, 4);
    put_le(out + 12, h->records_size, 4);
    put_le(out + 16, h->name_size, 4);
    put_le(out + 20, h->text_size, 4);
}

void encode_raw_record(int kind, const void* record, uint8_t* out) {
    const cache_layout& layout = cache_layouts[kind];
    // A record takes record_size bytes in the file as well as in memory. Clearing them first gives
    // bytes outside the layout's fields a fixed value.
    std::memset(out, 0, kind_of(kind).record_size);
    auto* memory = static_cast<const uint8_t*>(record);
    for (size_t f = 0; f < layout.field_count; f++) {
        const cache_field& field = layout.fields[f];
        for (int i = 0; i < field.count; i++) {
            // File and memory share the stride, so only the starting offset of a field can differ
            // between the two.
            uint32_t value = load_field(memory + field.memory_offset + i * field.stride, field.width);
            put_le(out + field.file_offset + i * field.stride, value, field.width);
        }
    }
}

// The reverse of encode_raw_record. Bytes of the record that no layout field covers are left as
// they were.
void decode_raw_record(int kind, const uint8_t* in, void* record) {
    const cache_layout& layout = cache_layouts[kind];
    auto* memory = static_cast<uint8_t*>(record);
    for (size_t f = 0; f < layout.field_count; f++) {
        const cache_field& field = layout.fields[f];
        for (int i = 0; i < field.count; i++) {
            uint32_t value = get_le(in + field.file_offset + i * field.stride, field.width);
            store_field(memory + field.memory_offset + i * field.stride, value, field.width);
        }
    }
}

// The header must already carry the expected version, count and sizes, and own no buffers, since
// success overwrites its pointers. On -1 it is unchanged, so the caller can go on to parse the
// text with it. The file must stand at its start and stays open.
int read_raw_cache(int file, data_file_header* header, int kind) {
    uint8_t head[raw_header_bytes];
    if (read_raw_file(file, head, sizeof head)) return -1;
    uint8_t expected[raw_header_bytes];
    // The first 16 bytes hold the version (4), count (2), record size (2), header size (4) and
    // records size (4). A changed record count in the limits therefore rejects the old cache.
    encode_raw_header(header, expected);
    // Version, count, size, header size and records size must match; the reserved words are
    // ignored.
    if (std::memcmp(head, expected, 16) != 0) return -1;
    uint32_t name_size = get_le(head + 16, 4);
    uint32_t text_size = get_le(head + 20, 4);
    // The limits bound every later file's buffers; the limits file has none.
    uint32_t name_bound = limits && kind != data_limits ? limits->name_size : 0;
    uint32_t text_bound = limits && kind != data_limits ? limits->text_size : 0;
    // Checked before anything is allocated, so a damaged size field cannot ask for a huge buffer.
    if (name_size > name_bound || text_size > text_bound) return -1;
    // Summed in 64 bits because the 32-bit sizes could wrap. The match must be exact: a file cut
    // short or with extra bytes at the end is refused.
    int64_t total = int64_t{raw_header_bytes} + header->records_size + name_size + text_size;
    int64_t file_size = platform_file_size(file);
    if (file_size != total || seek_raw_file(file, raw_header_bytes)) return -1;

    // The new buffers collect in this copy, and the caller's header takes them over only after
    // every check has passed.
    data_file_header read = *header;
    read.name_size = name_size;
    read.text_size = text_size;
    auto* raw = allocate_array<uint8_t>(header->records_size);
    read.records = allocate_array<uint8_t>(header->records_size);
    read.names = name_size ? allocate_array<char>(name_size) : nullptr;
    read.texts = text_size ? allocate_array<char>(text_size) : nullptr;
    // The parts are read in the order they lie in the file, and empty ones are skipped. The offset
    // check comes last because it looks into both string buffers.
    bool ok = (!header->records_size || !read_raw_file(file, raw, header->records_size)) &&
              (!name_size || !read_raw_file(file, read.names, name_size)) &&
              (!text_size || !read_raw_file(file, read.texts, text_size)) &&
              offsets_are_inside(kind, raw, header->record_count, header->record_size, &read);
    if (ok) {
        for (uint32_t r = 0; r < header->record_count; r++) {
            size_t at = size_t{r} * header->record_size;
            decode_raw_record(kind, raw + at, static_cast<uint8_t*>(read.records) + at);
        }
        // Sizes the text would refuse are not taken from a cache either.
        if (kind == data_limits) ok = limits_are_usable(static_cast<const limits_record*>(read.records));
    }
    release_memory(raw);
    if (!ok) {
        release_data_buffers(&read);
        return -1;
    }
    // The buffers are exactly as large as their contents, with no spare room for appending.
    read.name_capacity = name_size;
    read.text_capacity = text_size;
    *header = read;
    return 0;
}

// Writes header, records, names and texts, the order read_raw_cache reads them in. The first
// failure skips the remaining parts; closing the file is left to the caller.
int write_raw_cache_to(int file, const data_file_header* header, int kind) {
    uint8_t head[raw_header_bytes];
    encode_raw_header(header, head);
    bool ok = !write_raw_file(file, head, sizeof head);
    if (ok && header->records_size) {
        auto* raw = allocate_array<uint8_t>(header->records_size);
        for (uint32_t r = 0; r < header->record_count; r++) {
            size_t at = size_t{r} * header->record_size;
            encode_raw_record(kind, static_cast<const uint8_t*>(header->records) + at, raw + at);
        }
        ok = !write_raw_file(file, raw, header->records_size);
        release_memory(raw);
    }
    if (ok && header->name_size) ok = !write_raw_file(file, header->names, header->name_size);
    if (ok && header->text_size) ok = !write_raw_file(file, header->texts, header->text_size);
    return ok ? 0 : -1;
}

// Writes to "<path>.new" and renames it only when complete, so a write that fails midway does not
// damage an existing cache at path.
int write_raw_cache(const char* path, const data_file_header* header, int kind) {
    char temp[path_size];
    format_to_buffer(temp, sizeof temp, "%s.new", path);
    platform_delete_file(temp);
    int file = create_raw_file(temp, 0644);
    if (file < 0) {
        show_warning_formatted("Cannot create the '%s' file!", path);
        return -1;
    }
    bool ok = write_raw_cache_to(file, header, kind) == 0;
    // The close stands first in the condition so that it also runs after a failed write. A failed
    // close counts as a failed write.
    ok = close_raw_file(file) == 0 && ok;
    if (ok) ok = platform_rename_file(temp, path);
    if (!ok) {
        platform_delete_file(temp);
        show_warning_formatted("Cannot write the '%s' file!", path);
        return -1;
    }
    return 0;
}

// Expects a header prepared by set_up_data_header. An unopenable, outdated or refused cache leads
// to the text; an error in the text itself stops the program, so a return means the records are
// loaded.
int load_data_file(int kind, data_file_header* header) {
    const char* base = kind_of(kind).name;
    char cache_path[path_size], text_path[path_size];
    format_cache_path(cache_path, sizeof cache_path, base);
    format_text_path(text_path, sizeof text_path, base);

    int file = open_raw_file(cache_path, 0);
    if (file >= 0) {
        int code = is_cache_outdated(text_path, cache_path) ? -1 : read_raw_cache(file, header, kind);
        close_raw_file(file);
        if (code == 0) return 0;
    }

    // Parse the text into buffers as large as the limits allow.
    uint32_t name_capacity = limits && kind != data_limits ? limits->name_size : 0;
    uint32_t text_capacity = limits && kind != data_limits ? limits->text_size : 0;
    allocate_data_buffers(header, name_capacity, text_capacity);
    std::FILE* stream = open_stream(text_path, "r");
    if (!stream) {
        release_data_buffers(header);
        stop_with_error_formatted("Cannot open '%s.txt' file.", base);
    }
    char line[data_line_size];
    int code = parse_data_text_file(stream, line, sizeof line, header, kind_of(kind).parser);
    close_stream(stream);
    if (code) {
        // The report stops the program; keep the line it names.
        char bad_line[data_line_size];
        copy_bounded(bad_line, line, sizeof bad_line);
        release_data_buffers(header);
        report_data_file_error(base, code, bad_line);
    }

    // A cache that cannot be written only costs the next start-up a parse.
    if (write_raw_cache(cache_path, header, kind)) return 0;
    // The parsed data is dropped and read back from the new cache, which shrinks the string
    // buffers from the limits' capacity to the size in use. Unlike the first attempt, a failure
    // here is fatal.
    release_data_buffers(header);
    file = open_raw_file(cache_path, 0);
    if (file < 0) stop_with_error_formatted("Cannot load '%s.raw' file.", base);
    code = read_raw_cache(file, header, kind);
    close_raw_file(file);
    if (code) stop_with_error_formatted("Cannot parse '%s.raw' file.", base);
    return 0;
}

namespace {

// Sets up the file's header from the published limits, loads it and returns its records.
void* load_listed_file(data_file_id id) {
    const data_file_kind& kind = kind_of(id);
    // The limits file is one record, as its own count cannot come from limits.
    uint32_t count = 1;
    if (id != data_limits) {
        if (!limits) stop_with_error("Cannot initialize sizes");
        count = kind.record_count(*limits);
    }
    // The header keeps the count in 16 bits: 65535 still fits, while 65536 would be cut to 0.
    if (count > UINT16_MAX) stop_with_error_formatted("Too many records for '%s.txt' in the limits.", kind.name);
    data_file_header* header = &data_file_headers[id];
    // Must come before set_up_data_header, which clears the buffer pointers and would lose the old
    // arrays. On a reload, earlier pointers into the records end here.
    release_data_buffers(header);
    set_up_data_header(header, static_cast<uint16_t>(count), kind.record_size);
    header->record_parser = kind.parser;
    load_data_file(id, header);
    return header->records;
}

}  // namespace

int load_limits_data() {
    // Cleared first because load_listed_file releases the old record, which limits would otherwise
    // still point to during the load.
    limits = nullptr;
    limits = static_cast<limits_record*>(load_listed_file(data_limits));
    return 0;
}
// This loader and those below return 0 because a failed load stops the program before they get
// that far.
int load_terrain_data() {
    terrain_table = static_cast<terrain*>(load_listed_file(data_terrain));
    return 0;
}
int load_object_kind_data() {
    object_kind_table = static_cast<object_kind*>(load_listed_file(data_object));
    return 0;
}
int load_artifact_data() {
    artifact_table = static_cast<artifact*>(load_listed_file(data_artifact));
    return 0;
}
int load_set_item_data() {
    set_item_table = static_cast<set_item*>(load_listed_file(data_set_item));
    return 0;
}
int load_ego_item_data() {
    ego_item_table = static_cast<ego_item*>(load_listed_file(data_ego_item));
    return 0;
}
int load_monster_race_data() {
    monster_race_table = static_cast<monster_race*>(load_listed_file(data_monster));
    return 0;
}
int load_vault_data() {
    vault_table = static_cast<vault*>(load_listed_file(data_vault));
    return 0;
}
int load_p_hist_data() {
    p_hist_table = static_cast<p_hist*>(load_listed_file(data_p_hist));
    return 0;
}
int load_p_race_data() {
    p_race_table = static_cast<p_race*>(load_listed_file(data_p_race));
    return 0;
}
int load_p_class_data() {
    p_class_table = static_cast<p_class*>(load_listed_file(data_p_class));
    return 0;
}
int load_flavor_data() {
    flavor_table = static_cast<flavor*>(load_listed_file(data_flavor));
    return 0;
}
int load_p_chest_data() {
    p_chest_table = static_cast<p_chest*>(load_listed_file(data_p_chest));
    return 0;
}
int load_p_magic_data() {
    p_magic_table = static_cast<p_magic*>(load_listed_file(data_p_magic));
    return 0;
}
int load_cost_adj_data() {
    // Records lie back to back, so the array can be indexed as flat bytes: with 10 player races,
    // owner race 2 and player race 3 meet at byte 23.
    cost_adj_table = static_cast<uint8_t*>(load_listed_file(data_cost_adj));
    return 0;
}
int load_shop_own_data() {
    shop_own_table = static_cast<shop_own*>(load_listed_file(data_shop_own));
    return 0;
}

void release_data_files() {
    // Later files first: limits goes last.
    for (int id = data_file_kind_count - 1; id >= 0; id--) release_data_buffers(&data_file_headers[id]);
    // The tables pointed into the arrays just released. With limits cleared as well, the other
    // loaders stop until load_limits_data has run again.
    terrain_table = nullptr;
    object_kind_table = nullptr;
    artifact_table = nullptr;
    set_item_table = nullptr;
    ego_item_table = nullptr;
    monster_race_table = nullptr;
    vault_table = nullptr;
    p_hist_table = nullptr;
    p_race_table = nullptr;
    p_class_table = nullptr;
    flavor_table = nullptr;
    p_chest_table = nullptr;
    p_magic_table = nullptr;
    cost_adj_table = nullptr;
    shop_own_table = nullptr;
    limits = nullptr;
}
