/*
 * Judges a grid for travel by the player's memory alone, so a grid never seen counts as open
 * whatever it really holds.
 */
#include "game/travel_grids.h"

#include "data/object_records.h"
#include "data/records.h"
#include "world/level_layers.h"

bool feature_passable_for_travel(int feature) {
    // The mimic stands in first, so a disguised feature is judged by its disguise.
    if (terrain_table && limits && feature < limits->terrain_count) feature = terrain_table[feature].mimic;
    switch (feature) {
        case feat_lava:
        case feat_water:
        case feat_secret_door:
            return false;
        default:
            return feature < feat_magma || feature > feat_solid_permanent;
    }
}

bool travel_grid_passable(int row, int column) {
    if (!grid_on_level(row, column)) return false;
    if (!(cave_flags[pack_grid(row, column)] & grid_remembered)) return true;
    return feature_passable_for_travel(cave_feature[layer_index(row, column)]);
}
