/*
 * Fills in three passes that report nothing noticed; only the aftermath writes anything, and only
 * to grids on the level.
 */
#include "effects/projection_stubs.h"

#include "world/level_layers.h"

bool project_onto_grid(int, int, int, int, int, int) { return false; }

bool project_onto_objects(int, int, int, int, int) { return false; }

bool apply_projection_aftermath(int, int row, int column, int, int, int) {
    if (grid_on_level(row, column)) {
        cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_temporary);
    }
    return false;
}
