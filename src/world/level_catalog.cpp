/*
 * Builds a level for each requested seed and depth and writes one line of figures for it, with a
 * map if asked. parse_level_catalog_request turns the two texts into a request, and
 * write_level_catalog then runs start_catalog_level, generate_new_level and level_layers_hash for
 * each pair. The levels share the game's global state, so the reset before each one is what keeps
 * it from depending on its predecessors. end_catalog_levels must follow the last level to take
 * back the lent quest list.
 */
#include "world/level_catalog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/object_records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/race_allocation.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/generate.h"
#include "world/level_layers.h"

namespace {

constexpr int catalog_turn = 20000;
constexpr int catalog_quest_depths[] = {99, 100};
constexpr int deepest_level = 127;

// Lent to the game when it has no quest list of its own.
quest_record catalog_quests[quest_count];

// A whole number from the text up to its end or the stop character; false when there is none.
bool read_number(const char*& text, unsigned long& value) {
    // strtoul would accept leading blanks and a sign, so the first character must be a digit. An
    // overflowing number is caught through errno, which has to be cleared beforehand.
    if (*text < '0' || *text > '9') return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    if (errno || end == text) return false;
    text = end;
    return true;
}

// "N" or "FIRST-LAST" filling first and last; the rest of the text starts after it.
bool read_range(const char*& text, unsigned long& first, unsigned long& last) {
    if (!read_number(text, first)) return false;
    last = first;
    if (*text == '-') {
        text++;
        // A reversed range such as "9-3" is refused, not swapped.
        if (!read_number(text, last) || last < first) return false;
    }
    return true;
}

uint64_t hash_bytes(uint64_t hash, const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; i++) {
        // The byte goes in before the multiplication, so the result depends on the order of the
        // bytes as well as their values.
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t hash_layer16(uint64_t hash, const int16_t* layer) {
    for (int i = 0; i < level_grid_count; i++) {
        const uint16_t value = static_cast<uint16_t>(layer[i]);
        // Low byte first, whatever the machine's own byte order, so the hash is the same
        // everywhere.
        const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
        hash = hash_bytes(hash, bytes, 2);
    }
    return hash;
}

char map_symbol(int row, int column) {
    if (row == player->grid_row && column == player->grid_column) return '@';
    const int feature = cave_feature[layer_index(row, column)];
    if (!terrain_table || !limits || feature >= limits->terrain_count) return '?';
    const char symbol = static_cast<char>(terrain_table[feature].default_char);
    // Anything outside printable ASCII becomes a question mark, which keeps each map row one
    // character per grid.
    return symbol >= ' ' && symbol < 127 ? symbol : '?';
}

// " rooms 6:1 7:2": how many rooms of each type from 5 up the level holds, types built only.
void write_built_rooms(std::FILE* out) {
    bool first = true;
    for (int type = room_monster_pit; type < room_type_count; type++) {
        const int count = built_room_count(type);
        if (!count) continue;
        std::fprintf(out, "%s %d:%d", first ? " rooms" : "", type, count);
        first = false;
    }
}

}  // namespace

bool parse_level_catalog_request(const char* seeds, const char* depths, bool maps, level_catalog_request& request) {
    request = level_catalog_request{};
    request.maps = maps;
    if (!seeds || !depths) return false;
    unsigned long first, last;
    // The seeds are a single range that must use up the whole text; seed 0 is refused.
    if (!read_range(seeds, first, last) || *seeds || first < 1 || last > UINT32_MAX) return false;
    request.first_seed = static_cast<uint32_t>(first);
    request.last_seed = static_cast<uint32_t>(last);
    for (;;) {
        // Checking the end of the range first guarantees that every depth fits the byte it is
        // stored in. The text "0,5-7" gives 0, 5, 6, 7, and repeated depths are kept.
        if (!read_range(depths, first, last) || last > deepest_level) return false;
        for (unsigned long depth = first; depth <= last; depth++) {
            if (request.depth_count == catalog_depth_max) return false;
            request.depths[request.depth_count++] = static_cast<uint8_t>(depth);
        }
        if (!*depths) return true;
        // After a comma another range must follow, so a trailing comma fails on the next pass.
        if (*depths++ != ',') return false;
    }
}

// Must run before every generate_new_level of a catalog. The order matters in places: the player
// record is cleared before its depths are set, and the generator is seeded last so that no roll
// made during the reset shifts the level's sequence.
void start_catalog_level(uint32_t seed, int depth) {
    reset_option_record();
    options->option_values[opt_auto_more] = 1;  // no message waits for a key
    if (!quest_list) quest_list = catalog_quests;
    // The first two quests sit at depths 99 and 100; the others get 0.
    for (int q = 0; q < quest_count; q++) quest_list[q].level = q < 2 ? catalog_quest_depths[q] : 0;
    game_turn = catalog_turn;
    // The last level then lies 20000 turns back, far beyond the 1000 turns within which the
    // feeling would be 0.
    last_level_turn = 0;
    level_ready = 0;
    reset_object_list();
    clear_monster_list();
    race_restriction_hook = nullptr;
    apply_race_restriction();
    // Every race as a new game has it: none on the level, a unique once.
    for (int r = 0; monster_race_table && limits && r < limits->monster_race_count; r++) {
        monster_race& race = monster_race_table[r];
        race.cur_num = 0;
        race.max_num = (race.flags1 & mon1_UNIQUE) ? 1 : 100;
    }
    std::memset(cave_feature, 0, level_grid_count);
    std::memset(cave_object_index, 0, level_grid_count * sizeof *cave_object_index);
    std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
    *player = player_record{};
    player->current_depth = static_cast<int16_t>(depth);
    player->deepest_depth = static_cast<int16_t>(depth);
    // The town follows the seed too, so depth 0 differs from one seed to the next.
    town_layout_seed = seed;
    random_quick_mode = 0;
    random_state.random_index = 0;  // seeding leaves the index where it was
    seed_random(seed);
}

void end_catalog_levels() {
    // A quest list of the game's own is left in place; just the lent one is detached.
    if (quest_list == catalog_quests) quest_list = nullptr;
}

uint64_t level_layers_hash() {
    uint64_t hash = 0xcbf29ce484222325ull;
    hash = hash_bytes(hash, cave_feature, level_grid_count);
    // The flags are addressed through pack_grid, unlike the other layers, so they are hashed one
    // row at a time over the level's width.
    for (int row = 0; row < level_height; row++) hash = hash_bytes(hash, cave_flags + pack_grid(row, 0), level_width);
    hash = hash_layer16(hash, cave_object_index);
    hash = hash_layer16(hash, cave_monster_index);
    // The player's position is part of the hash, so the same layout with another start counts as
    // different. Changing the order or choice of layers changes every hash.
    const uint8_t grid[2] = {static_cast<uint8_t>(player->grid_row), static_cast<uint8_t>(player->grid_column)};
    return hash_bytes(hash, grid, 2);
}

void write_level_catalog(const level_catalog_request& request, std::FILE* out) {
    // The counter is wider than a seed: with a last seed of 4294967295 a 32-bit one would wrap to
    // 0 and never end the loop.
    for (uint64_t seed = request.first_seed; seed <= request.last_seed; seed++) {
        for (int d = 0; d < request.depth_count; d++) {
            const int depth = request.depths[d];
            start_catalog_level(static_cast<uint32_t>(seed), depth);
            generate_new_level();
            std::fprintf(out, "seed %u depth %d hash %016llx feeling %d tries %d objects %d monsters %d",
                         static_cast<unsigned>(seed), depth, static_cast<unsigned long long>(level_layers_hash()),
                         level_feeling, level_generation.refused_tries, object_max, monster_list_end);
            write_built_rooms(out);
            if (player->themed_level_now) std::fprintf(out, " themed %d", player->themed_level_now);
            std::fputc('\n', out);
            if (!request.maps) continue;
            // Room for the row, its newline and the terminating zero that fputs needs.
            char line[level_width + 2];
            for (int row = 0; row < level_height; row++) {
                for (int column = 0; column < level_width; column++) line[column] = map_symbol(row, column);
                line[level_width] = '\n';
                line[level_width + 1] = 0;
                std::fputs(line, out);
            }
        }
    }
    end_catalog_levels();
}
