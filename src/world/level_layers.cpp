#include "world/level_layers.h"

#include "foundation/memory.h"

uint8_t* cave_feature = nullptr;
int16_t* cave_object_index = nullptr;
int16_t* cave_monster_index = nullptr;
uint8_t* noise_flow_grid = nullptr;
uint8_t* scent_grid = nullptr;
uint8_t* cave_flags = nullptr;
uint8_t* trap_detect_map = nullptr;
uint16_t* view_grids = nullptr;
uint8_t* temp_grid_list = nullptr;
uint16_t* temp_grids = nullptr;

namespace {
constexpr int grids = level_height * level_width;
constexpr int flag_grids = level_height * flag_row_width;
}  // namespace

void allocate_level_layers() {
    release_level_layers();
    view_grids = allocate_array<uint16_t>(view_grid_max);
    temp_grids = allocate_array<uint16_t>(view_grid_max);
    temp_grid_list = reinterpret_cast<uint8_t*>(temp_grids);
    cave_flags = allocate_array<uint8_t>(flag_grids);
    trap_detect_map = allocate_array<uint8_t>(flag_grids);
    cave_feature = allocate_array<uint8_t>(grids);
    cave_object_index = allocate_array<int16_t>(grids);
    cave_monster_index = allocate_array<int16_t>(grids);
    noise_flow_grid = allocate_array<uint8_t>(grids);
    scent_grid = allocate_array<uint8_t>(grids);
}

void release_level_layers() {
    view_grids = release_array(view_grids);
    temp_grids = release_array(temp_grids);
    temp_grid_list = nullptr;
    cave_flags = release_array(cave_flags);
    trap_detect_map = release_array(trap_detect_map);
    cave_feature = release_array(cave_feature);
    cave_object_index = release_array(cave_object_index);
    cave_monster_index = release_array(cave_monster_index);
    noise_flow_grid = release_array(noise_flow_grid);
    scent_grid = release_array(scent_grid);
}
