#pragma once
// Levels drawn by hand, for test runs: a legend of symbols, a blank line, then the rows of
// the map from row 1, column 1. '.' is floor, '#' granite, '@' floor where the player starts and
// ' ' permanent rock; a legend line "X=F" makes X the feature F, "X=F,T:S:P:N" adds an object
// (tval, sval, pval, number), "X=F,aN" artifact N made as generation makes one and "X=F,mR" a
// sleeping monster of race R ("X=F,mR:awake" an awake one; a further ":hpN" gives it N hit
// points, 1-32767, as its maximum too). The map is lit, but for the grids of a legend line
// ending in ":dark"; all round it is permanent rock.
#include <cstddef>
#include <cstdint>

constexpr int level_map_row_limit = 64;
constexpr int level_map_column_limit = 196;
constexpr int level_map_legend_limit = 64;

struct level_map_symbol {
    char symbol;
    uint8_t feature;
    bool has_object;
    uint8_t tval, sval, number;
    int16_t pval;
    uint16_t race;      // 0 none
    bool awake;
    int16_t hit_points;  // 0: as the race rolls them
    uint16_t artifact;  // 0 none; checked when the level is built
    int line;           // of the legend
    bool dark;          // not lit: only the character's light shows it
};

struct level_map_record {
    level_map_symbol legend[level_map_legend_limit];
    int legend_count;
    char rows[level_map_row_limit][level_map_column_limit + 1];
    int row_count;
    int start_row, start_column;  // level grids
    int depth;                    // 1..127 the level's depth; 0 the character's (1 from the town)
};

// Reads a map; false with the reason, naming the line, in error.
bool parse_level_map(const char* text, size_t length, level_map_record* map, char* error, size_t error_size);
bool read_level_map_file(const char* path, level_map_record* map, char* error, size_t error_size);

// Every legend race is one of the loaded races; false with the reason, naming the line, in
// error.
bool check_level_map_races(const level_map_record& map, char* error, size_t error_size);

// The map the run's first level is built from, once; none when there is none (or it was used).
extern const level_map_record* pending_level_map;
// Builds the level from the map on cleared lists: the grids, their objects and monsters, and
// the player at the start. An artifact that cannot be made (past the table, unnamed, made
// already) goes to the refusal hook with the reason naming its legend line; without a hook
// it is left out.
void build_level_from_map(const level_map_record& map);
extern void (*level_map_refusal_hook)(const char* reason);
