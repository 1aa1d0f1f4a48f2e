#pragma once
// The level: its grid layers and the grid lists of the view, allocated once at start-up; the
// packed grid, the direction tables, the level-state values and the distance between grids.
#include <cassert>
#include <cstdint>

#include "world/grid_codes.h"

constexpr int level_height = 66;
constexpr int level_width = 198;
constexpr int flag_row_width = 256;  // the flag layers: a packed grid indexes them directly
constexpr int level_grid_count = level_height * level_width;
constexpr int flag_grid_count = level_height * flag_row_width;
constexpr int view_grid_capacity = 1536;  // view_grids, temp_grids, temp_grid_list

// Layers of 198 columns, indexed by row * 198 + column.
extern uint8_t* cave_feature;
extern int16_t* cave_object_index;   // first object of the grid's pile; 0 none
extern int16_t* cave_monster_index;  // monster on the grid; 0 none, negative the player
extern uint8_t* noise_flow_grid;
extern uint8_t* scent_grid;
// Layers of 256-byte rows.
extern uint8_t* cave_flags;
extern uint8_t* trap_detect_map;
// The bit of trap_detect_map that marks a grid inside a trap-detected area.
constexpr uint8_t trap_detected = 0x01;

// Packed grids ((row << 8) | column) in view, and the grids the view saw before its last
// update (temp_grids, the view's own). The temporary grid list of room lighting and look mode
// holds rows (view_grid_capacity bytes) followed by columns.
extern uint16_t* view_grids;
extern uint16_t* temp_grids;
extern uint8_t* temp_grid_list;
// The view's marks of the grids it saw before, a layer of 256-byte rows; zero between updates.
extern uint8_t* view_seen_marks;

void allocate_level_layers();
void release_level_layers();

// ---- Grids --------------------------------------------------------------------------------

constexpr uint16_t pack_grid(int row, int column) {
    return static_cast<uint16_t>((row << 8) | column);
}
constexpr int packed_row(uint16_t grid) { return grid >> 8; }
constexpr int packed_column(uint16_t grid) { return grid & 0xFF; }

constexpr bool grid_on_level(int row, int column) {
    return row >= 0 && row < level_height && column >= 0 && column < level_width;
}
// Off the outer border.
constexpr bool grid_fully_inside(int row, int column) {
    return row >= 1 && row < level_height - 1 && column >= 1 && column < level_width - 1;
}

// Off-level coordinates are a caller's fault: refused, and stopped at in debug builds.
inline bool check_grid_on_level(int row, int column) {
    bool on = grid_on_level(row, column);
    assert(on && "grid off the level");
    return on;
}

inline int layer_index(int row, int column) { return row * level_width + column; }

// Keypad directions 0..9 as column and row steps (5 and 0 stay).
inline constexpr int16_t direction_dx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
inline constexpr int16_t direction_dy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
// Neighbours: south, north, east, west, south-east, south-west, north-east, north-west, then
// the grid itself. The first four are the orthogonal ones.
inline constexpr int16_t adjacent_dx[9] = {0, 0, 1, -1, 1, -1, 1, -1, 0};
inline constexpr int16_t adjacent_dy[9] = {1, -1, 0, 0, 1, 1, -1, -1, 0};
// The keypad digit of a step of (dy, dx), each -1..1; 0 for anything else.
constexpr int keypad_direction_of(int dy, int dx) {
    for (int d = 1; d <= 9; d++)
        if (d != 5 && direction_dy[d] == dy && direction_dx[d] == dx) return d;
    return 0;
}

// ---- Level state --------------------------------------------------------------------------

extern uint8_t level_ready;  // built and live: feature changes are remembered and drawn
extern int16_t level_feeling;
extern int16_t level_rating;
extern uint8_t level_is_special;
extern int32_t last_level_turn;
extern uint32_t town_layout_seed;
extern uint8_t murkdeep_level_flag;
extern int16_t monster_generation_level;

// The larger axis difference plus half the smaller, rounded down.
int grid_distance(int row1, int column1, int row2, int column2);
