/*
 * Casts a ball directly on a chosen grid and offers the same routine to other code through the
 * monster hook table.
 */
#include "effects/ball_at_grid.h"

#include <algorithm>

#include "effects/projection.h"
#include "monsters/monster_hooks.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

bool project_at_grid(int who, int effect, int row, int column, int damage, int radius, bool hits_player) {
    if (!grid_on_level(row, column)) return false;
    int flags = proj_from_target | proj_stop_at_monster | proj_grids | proj_objects | proj_monsters;
    if (hits_player) flags |= proj_player;
    return cast_projection(who, std::max(radius, 0), row, column, damage, effect, flags, 0, 0);
}

// This must run before anything calls project_at_grid through the table.
void install_projection_hooks() { monster_hooks.project_at_grid = project_at_grid; }
