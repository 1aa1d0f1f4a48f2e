#pragma once
// Compiled record caches: each data file's records, names and texts as data/<name>.raw, read
// instead of edit/<name>.txt while the cache matches. Caches are little-endian and written
// field by field; a cache that does not match, is truncated or points outside its buffers is
// rebuilt from the text.
#include <cstddef>
#include <cstdint>

#include "data/data_files.h"
#include "data/parser.h"

// The sixteen files by their place in data_file_kinds.
enum data_file_id : int {
    data_limits,
    data_terrain,
    data_object,
    data_artifact,
    data_set_item,
    data_ego_item,
    data_monster,
    data_vault,
    data_p_hist,
    data_p_race,
    data_p_class,
    data_flavor,
    data_p_chest,
    data_p_magic,
    data_cost_adj,
    data_shop_own,
};

// The loaded files; a header's arrays are none until its file is loaded.
extern data_file_header data_file_headers[data_file_kind_count];

// A name or text of a loaded file at an offset; "" for offset 0 or a file not loaded.
const char* get_record_name(data_file_id file, uint32_t offset);
const char* get_record_text(data_file_id file, uint32_t offset);

// Folders the loaders read from: texts from edit_folder, caches in cache_folder.
extern const char* data_edit_folder;
extern const char* data_cache_folder;

// Bytes of a cache's header.
constexpr size_t raw_header_bytes = 52;
// Writes the 52-byte cache header of a header (reserved words as zero).
void encode_raw_header(const data_file_header* header, uint8_t* out);
// One record of the file in the cache layout, and back; bytes the layout does not list are
// written as zero and left unchanged on reading.
void encode_raw_record(int kind, const void* record, uint8_t* out);
void decode_raw_record(int kind, const uint8_t* in, void* record);

// Checks an open cache against the header and reads it: 0, or -1 when it does not match, is
// cut short or too long, exceeds the limits, holds an offset outside its buffers or (the
// limits file) a size past its bound; the header is then unchanged.
int read_raw_cache(int file, data_file_header* header, int kind);
// Writes the header's arrays as the cache at path, through a temporary file renamed into
// place: 0, or -1 after a warning (nothing is left behind).
int write_raw_cache(const char* path, const data_file_header* header, int kind);
// Writes the cache to an open file from its current position: 0, or -1 when a write fails.
int write_raw_cache_to(int file, const data_file_header* header, int kind);

// Loads one file into its header (set up with count and size): from the cache when valid,
// else from the text, rebuilding the cache. Every failure it cannot survive stops the program.
int load_data_file(int kind, data_file_header* header);

// One loader per file, in loading order; each publishes its table pointer. load_limits_data
// also publishes limits, which every later loader reads.
int load_limits_data();
int load_terrain_data();
int load_object_kind_data();
int load_artifact_data();
int load_set_item_data();
int load_ego_item_data();
int load_monster_race_data();
int load_vault_data();
int load_p_hist_data();
int load_p_race_data();
int load_p_class_data();
int load_flavor_data();
int load_p_chest_data();
int load_p_magic_data();
int load_cost_adj_data();
int load_shop_own_data();

// Releases every loaded file's arrays and clears the table pointers and limits.
void release_data_files();
