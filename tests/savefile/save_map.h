#pragma once
// The test side of the savefile's bytes: the plain stream of a file and back (with the two
// sums made right), and a map of where each block and each count or index of a current-layout
// file lies, for crafting files and for mutating them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using bytes = std::vector<uint8_t>;

// The plain bytes: the prefix as it is, everything after decoded, the sums included.
bytes decode_plain(const bytes& file);
// Chains plain bytes again from their seed; with resum, the last eight become the right sums.
bytes encode_chained(const bytes& plain, bool resum = true);

// A count or index of the file and the largest value this program accepts there.
struct save_field {
    size_t offset;
    int width;  // 1, 2 or 4 bytes
    long limit;
    std::string name;
};

struct save_map {
    size_t messages = 0, lore = 0, kinds = 0, quests = 0, artifacts = 0, artifact_names = 0;
    size_t player = 0;        // the character's name
    size_t player_fixed = 0;  // the race byte, after the history lines
    size_t extras = 0, specialties = 0, seeds = 0, hit_points = 0, notes = 0, pack = 0, stores = 0, stores_end = 0;
    size_t level = 0, layers = 0, objects = 0, monsters = 0, ghost = 0, sums = 0;
    std::vector<save_field> fields;
    std::vector<size_t> object_starts;  // every object record, pack, stores and level
    std::vector<size_t> monster_starts;
};

// Walks the plain bytes of a current-layout file written for the given library sizes.
save_map map_savefile(const bytes& plain);

// Little-endian values of the plain stream.
uint32_t plain_value(const bytes& plain, size_t offset, int width);
void set_plain_value(bytes& plain, size_t offset, int width, uint32_t value);
