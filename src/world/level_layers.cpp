/*
 * Keeps the feature layer and the wall flag in agreement, and answers questions about grids by
 * comparing feature codes against ranges. Changes go through one setter, which also refreshes
 * memory and screen on a live level; the tests change nothing. Because the ranges rely on the
 * numeric order of the codes, renumbering a feature can change several answers at once.
 */
#include "world/level_layers.h"

#include "game/specialties.h"
#include "interface/player_record.h"
#include "objects/object_list.h"
#include "world/light_memory.h"
#include "world/map_output.h"

void set_grid_feature(int row, int column, uint8_t feature) {
    if (!check_grid_on_level(row, column)) return;
    cave_feature[layer_index(row, column)] = feature;
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    // The tree's code lies outside the door-to-permanent range, so it needs its own test.
    bool wall = feature == feat_tree || (feature >= feat_closed_door && feature <= feat_solid_permanent);
    flags = wall ? flags | grid_wall : flags & ~grid_wall;
    // While a level is still being built this is 0, so nothing half finished is remembered or
    // drawn.
    if (level_ready) {
        remember_grid(row, column);
        redraw_grid(row, column);
    }
}

bool player_grid_unlit() {
    if (player_has_specialty(specialty_unlight)) return false;
    if (!check_grid_on_level(player->grid_row, player->grid_column)) return false;
    return !(cave_flags[pack_grid(player->grid_row, player->grid_column)] & grid_seen);
}

bool grid_takes_objects(int row, int column) {
    if (!check_grid_on_level(row, column)) return false;
    int feature = cave_feature[layer_index(row, column)];
    // Two ranges pass; the codes between them and above them fail.
    bool feature_takes = feature <= feat_broken_door || (feature >= feat_lava && feature <= feat_solid_granite);
    return feature_takes && !pile_holds_artifact(row, column);
}

bool feature_takes_light_shading(int feature) {
    return feature == feat_floor || feature == feat_hidden_trap ||
           (feature >= feat_trap_first && feature <= feat_trap_last) || feature == feat_secret_door ||
           (feature >= feat_magma && feature <= feat_quartz_hidden_treasure) ||
           (feature >= feat_granite && feature <= feat_solid_permanent);
}

bool is_tunnel_passable_feature(int feature) {
    return feature == feat_floor || feature == feat_hidden_trap ||
           (feature >= feat_open_door && feature <= feat_tree) ||
           (feature >= feat_closed_door && feature <= feat_rubble);
}

bool is_permanent_feature(int feature) {
    return feature >= feat_permanent && feature <= feat_solid_permanent;
}

int count_wall_neighbours(int row, int column) {
    bool inside = grid_fully_inside(row, column);
    assert(inside && "the grid must be fully inside");
    // Keeps the neighbour reads in bounds where asserts are compiled out: a grid in row 0 would
    // look at row -1.
    if (!inside) return 0;
    int walls = 0;
    // The first four adjacent steps are the orthogonal ones.
    for (int d = 0; d < 4; d++)
        walls += cave_feature[layer_index(row + adjacent_dy[d], column + adjacent_dx[d])] >= feat_wall_first;
    return walls;
}
