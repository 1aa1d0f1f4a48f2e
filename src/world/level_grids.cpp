/*
 * Holds the storage behind the level as plain globals that other code indexes directly. One call
 * allocates every layer and list, another releases them, and the pointers are null until the first
 * allocation. Two row strides are in use: 198 for the feature, object, monster, noise and scent
 * layers, 256 for the flag, trap and view-mark layers, so an index made for one kind is wrong for
 * the other.
 */
#include "world/level_grids.h"

#include <cstdlib>

#include "foundation/memory.h"

uint8_t* cave_feature = nullptr;
int16_t* cave_object_index = nullptr;
int16_t* cave_monster_index = nullptr;
uint8_t* noise_flow_grid = nullptr;
uint8_t* scent_grid = nullptr;
uint8_t* cave_flags = nullptr;
uint8_t* trap_detect_map = nullptr;
uint16_t* view_grids = nullptr;
uint16_t* temp_grids = nullptr;
uint8_t* temp_grid_list = nullptr;
uint8_t* view_seen_marks = nullptr;

uint8_t level_ready = 0;
int16_t level_feeling = 0;
int16_t level_rating = 0;
uint8_t level_is_special = 0;
int32_t last_level_turn = 0;
uint32_t town_layout_seed = 0;
uint8_t murkdeep_level_flag = 0;
int16_t monster_generation_level = 0;

void allocate_level_layers() {
    // Without this a second call would lose the old arrays when it overwrites the pointers.
    release_level_layers();
    view_grids = allocate_array<uint16_t>(view_grid_capacity);
    temp_grids = allocate_array<uint16_t>(view_grid_capacity);
    temp_grid_list = allocate_array<uint8_t>(2 * view_grid_capacity);
    view_seen_marks = allocate_array<uint8_t>(flag_grid_count);
    cave_flags = allocate_array<uint8_t>(flag_grid_count);
    trap_detect_map = allocate_array<uint8_t>(flag_grid_count);
    cave_feature = allocate_array<uint8_t>(level_grid_count);
    cave_object_index = allocate_array<int16_t>(level_grid_count);
    cave_monster_index = allocate_array<int16_t>(level_grid_count);
    noise_flow_grid = allocate_array<uint8_t>(level_grid_count);
    scent_grid = allocate_array<uint8_t>(level_grid_count);
}

void release_level_layers() {
    view_grids = release_array(view_grids);
    temp_grids = release_array(temp_grids);
    temp_grid_list = release_array(temp_grid_list);
    view_seen_marks = release_array(view_seen_marks);
    cave_flags = release_array(cave_flags);
    trap_detect_map = release_array(trap_detect_map);
    cave_feature = release_array(cave_feature);
    cave_object_index = release_array(cave_object_index);
    cave_monster_index = release_array(cave_monster_index);
    noise_flow_grid = release_array(noise_flow_grid);
    scent_grid = release_array(scent_grid);
}

int grid_distance(int row1, int column1, int row2, int column2) {
    int dy = std::abs(row1 - row2), dx = std::abs(column1 - column2);
    // An integer estimate of the straight line: 3 rows and 4 columns give 4 + 3 / 2 = 5, and 10 by
    // 10 gives 15 where the true length is about 14.
    return dy > dx ? dy + dx / 2 : dx + dy / 2;
}
