/*
 * Writes granite straight into the feature and flag layers, then frames the level through
 * set_grid_feature.
 */
#include "world/level_fill.h"

#include <cstring>

#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "world/level_layers.h"

void fill_level_with_granite() {
    std::memset(cave_feature, feat_granite, level_grid_count);
    // Flag rows are 256 bytes apart but the level has 198 columns, so each row is filled
    // separately.
    for (int row = 0; row < level_height; row++) std::memset(cave_flags + pack_grid(row, 0), grid_wall, level_width);
}

void draw_level_border() {
    auto border = [](int row, int column) {
        const int layer = layer_index(row, column);
        if (cave_object_index[layer]) clear_grid_objects(row, column);
        // A negative index is the player, who is not removed.
        if (cave_monster_index[layer] > 0) remove_monster_on_grid(row, column);
        set_grid_feature(row, column, feat_solid_permanent);
    };
    for (int column = 0; column < level_width; column++) {
        border(0, column);
        border(level_height - 1, column);
    }
    for (int row = 1; row < level_height - 1; row++) {
        border(row, 0);
        border(row, level_width - 1);
    }
}
