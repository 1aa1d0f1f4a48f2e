#pragma once
// The level catalog: levels built from one fixed state per seed and depth, each summed up in a
// line (a hash of the level's grid layers and the player's grid, the feeling, the tries, the
// list ends and how many big rooms of each type it holds) and, when asked, drawn as a map. Any
// change to what the generator builds shows up in it.
#include <cstdint>
#include <cstdio>

constexpr int catalog_depth_max = 256;

struct level_catalog_request {
    uint32_t first_seed;
    uint32_t last_seed;
    int depth_count;
    uint8_t depths[catalog_depth_max];
    bool maps;
};

// Reads seeds as "N" or "FIRST-LAST" (1 and up) and depths as a comma list of depths and
// "FIRST-LAST" ranges within 0-127; false for anything else.
bool parse_level_catalog_request(const char* seeds, const char* depths, bool maps, level_catalog_request& request);

// Puts the game into the catalog's state for one level: default options but auto_more (no
// message waits for a key), quests at depths 99 and 100, game turn 20000, a fresh player at
// the depth, empty level and lists, no restriction on the races and their numbers as a new
// game sets them (100, a unique 1), and the town layout and the generator both seeded with the
// seed (the generator's index reset too).
void start_catalog_level(uint32_t seed, int depth);
// Gives back the quest list start_catalog_level lent the game, if it did.
void end_catalog_levels();

// 64-bit FNV-1a over cave_feature, cave_flags (the level's columns of each row),
// cave_object_index, cave_monster_index (low byte first) and the player's row and column.
uint64_t level_layers_hash();

// Builds each level of the request, seeds in order and the depths for each, and writes its
// line and, with maps, its map: the terrain's default symbols, '@' for the player.
void write_level_catalog(const level_catalog_request& request, std::FILE* out);
