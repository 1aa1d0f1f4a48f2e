/*
 * Ties the fuzz readers together: a table pairs each reader's name with its set-up and its read
 * function, and a lookup by name hands out one row. Readers report through fuzz_require, which
 * ends the process at the first broken rule. The remaining helpers give readers a known limits
 * record, turn the input bytes into a stream or a file handle, and bound the memory that accepted
 * limits would claim. The limits record and the memory file are made once and reused by later
 * calls.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/data_files.h"
#include "data/object_records.h"
#include "data/parser.h"
#include "data/record_cache.h"
#include "fuzz/readers.h"

namespace {

// Fills the set-up column for readers that need no preparation, so a caller can run it without a
// test for null.
void nothing() {}

// The id is pasted into both lambdas as a constant, so they need no capture.
#define CW_DATA_FILE_READER(id, name) \
    {name, [] { set_up_data_file_reader(id); }, [](const uint8_t* d, size_t s) { read_data_file(id, d, s); }}

}  // namespace

const fuzz_reader fuzz_readers[] = {
    CW_DATA_FILE_READER(data_limits, "limits"),
    CW_DATA_FILE_READER(data_terrain, "terrain"),
    CW_DATA_FILE_READER(data_object, "object"),
    CW_DATA_FILE_READER(data_artifact, "artifact"),
    CW_DATA_FILE_READER(data_set_item, "set_item"),
    CW_DATA_FILE_READER(data_ego_item, "ego_item"),
    CW_DATA_FILE_READER(data_monster, "monster"),
    CW_DATA_FILE_READER(data_vault, "vault"),
    CW_DATA_FILE_READER(data_p_hist, "p_hist"),
    CW_DATA_FILE_READER(data_p_race, "p_race"),
    CW_DATA_FILE_READER(data_p_class, "p_class"),
    CW_DATA_FILE_READER(data_flavor, "flavor"),
    CW_DATA_FILE_READER(data_p_chest, "p_chest"),
    CW_DATA_FILE_READER(data_p_magic, "p_magic"),
    CW_DATA_FILE_READER(data_cost_adj, "cost_adj"),
    CW_DATA_FILE_READER(data_shop_own, "shop_own"),
    {"cache", set_up_cache_reader, read_cache},
    {"themed", set_up_themed_reader, read_themed_level},
    {"pref_line", set_up_interface_readers, read_pref_line},
    {"pref_file", set_up_interface_readers, read_pref_file},
    {"key_text", set_up_interface_readers, read_key_text},
    {"key_script", set_up_interface_readers, read_key_script},
    {"help_text", nothing, read_help_text},
    {"help_viewer", set_up_interface_readers, read_help_viewer},
    {"news", set_up_interface_readers, read_news_text},
    {"screen_dump", set_up_interface_readers, read_text_screen_dump},
    {"random_line", nothing, read_random_line},
    {"bitmap", nothing, read_bitmap},
    {"settings", nothing, read_settings},
    {"savefile", set_up_game_readers, read_savefile},
    {"score", set_up_game_readers, read_score_file},
    {"bones", set_up_game_readers, read_bones_file},
};
const int fuzz_reader_count = static_cast<int>(std::size(fuzz_readers));

// The match is exact, including case, and the first row wins, so names in the table must be
// unique. The result points into the table and is not the caller's to free; an unknown name gives
// null.
const fuzz_reader* find_fuzz_reader(const char* name) {
    for (const fuzz_reader& r : fuzz_readers) {
        if (std::strcmp(r.name, name) == 0) return &r;
    }
    return nullptr;
}

void fuzz_finding(const char* reader, const char* what) {
    std::fprintf(stderr, "fuzz finding in %s: %s\n", reader, what);
    std::fflush(stderr);
    // Abort raises a signal, which a fuzzer records as a crash together with the input. Control
    // does not come back to the caller.
    std::abort();
}

// The arguments are evaluated even when ok is true, so a message buffer passed here must be
// readable in both cases.
void fuzz_require(bool ok, const char* reader, const char* what) {
    if (!ok) fuzz_finding(reader, what);
}

void publish_library_limits() {
    static data_file_header header{};
    static bool loaded = false;
    if (!loaded) {
        data_message_hook = [](const char*) {};
        set_up_data_header(&header, 1, sizeof(limits_record));
        allocate_data_buffers(&header, 0, 0);
        std::FILE* stream = std::fopen(CW_SOURCE_LIB "/edit/limits.txt", "r");
        fuzz_require(stream != nullptr, "set-up", "lib/edit/limits.txt cannot be opened");
        char line[data_line_size];
        int code = parse_data_text_file(stream, line, sizeof line, &header, parse_limits_line);
        std::fclose(stream);
        fuzz_require(code == 0, "set-up", "lib/edit/limits.txt does not parse");
        loaded = true;
    }
    // This runs on every call, outside the one-time block, to point limits back at the static
    // record after a reader has pointed it elsewhere.
    limits = static_cast<limits_record*>(header.records);
}

std::FILE* open_input_stream(const uint8_t* data, size_t size) {
    // A memory stream cannot be empty.
    std::FILE* stream = size ? fmemopen(const_cast<uint8_t*>(data), size, "r") : std::fopen("/dev/null", "r");
    fuzz_require(stream != nullptr, "set-up", "the input cannot be opened as a stream");
    return stream;
}

// One memory file serves every call: the caller must not close the handle, and the next call
// replaces its contents.
int input_file_handle(const uint8_t* data, size_t size) {
    static int file = -1;
    if (file < 0) file = memfd_create("fuzz-input", 0);
    fuzz_require(file >= 0, "set-up", "no memory file");
    // Truncating drops the tail of a longer earlier input. The seek is needed too, since
    // truncation leaves the position where the last reader stopped and writing there would leave a
    // gap of zeros.
    bool ok = ftruncate(file, 0) == 0 && lseek(file, 0, SEEK_SET) == 0;
    for (size_t done = 0; ok && done < size;) {
        // A write may take fewer bytes than asked, so the loop goes on from what was done; zero or
        // an error ends it.
        ssize_t n = write(file, data + done, size - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && lseek(file, 0, SEEK_SET) == 0;
    fuzz_require(ok, "set-up", "the memory file cannot be written");
    return file;
}

void require_usable_limits(const limits_record& sizes, const char* reader) {
    // The sums are kept in 64 bits so that large 32-bit counts and sizes cannot wrap round to a
    // small total.
    uint64_t total = uint64_t{sizes.text_size} + sizes.name_size;
    for (int id = data_terrain; id < data_file_kind_count; id++) {
        const data_file_kind& kind = data_file_kinds[id];
        uint32_t count = kind.record_count(sizes);
        fuzz_require(count <= UINT16_MAX, reader, "accepted limits give a file more records than a header holds");
        total += uint64_t{count} * kind.record_size;
    }
    // The bound is 268,435,456 bytes and a total equal to it passes. A file of 65,535 records of
    // 4,096 bytes takes 268,431,360, leaving 4,096 for everything else.
    fuzz_require(total <= uint64_t{256} << 20, reader, "accepted limits make start-up allocate more than 256 MB");
}
