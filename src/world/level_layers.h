#pragma once
// The level's grid layers and the grid lists of the view, allocated once at start-up.
#include <cstdint>

constexpr int level_height = 66;
constexpr int level_width = 198;
constexpr int flag_row_width = 256;  // the flag layers: a packed grid indexes them directly
constexpr int view_grid_max = 1536;

// Layers of 198 columns, indexed by row * 198 + column.
extern uint8_t* cave_feature;
extern int16_t* cave_object_index;   // first object of the grid's pile; 0 none
extern int16_t* cave_monster_index;  // monster on the grid; 0 none, negative the player
extern uint8_t* noise_flow_grid;
extern uint8_t* scent_grid;
// Layers of 256-byte rows.
extern uint8_t* cave_flags;
extern uint8_t* trap_detect_map;

// Packed grids ((row << 8) | column) in view, and the temporary grid buffer, seen either as
// rows then columns (temp_grid_list) or as packed grids (temp_grids).
extern uint16_t* view_grids;
extern uint8_t* temp_grid_list;
extern uint16_t* temp_grids;

void allocate_level_layers();
void release_level_layers();
