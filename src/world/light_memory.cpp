/*
 * Changes what the character remembers of the level and which grids glow, by setting bits in
 * cave_flags and the marked field of objects. One function handles a single grid the character
 * sees; the others sweep an area or the whole level. The sweeps draw nothing themselves: they
 * raise update and redraw bits on the player for later handling. Two feature thresholds steer the
 * work, splitting the codes into floor-like ones, walls, and those between, such as open doors.
 */
#include "world/light_memory.h"

#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_grids.h"

namespace {

bool floor_like(int feature) { return feature <= feat_hidden_trap; }
// Walls, rubble and veins: what mapping draws around the open grids.
bool mapped_as_wall(int feature) { return feature >= feat_secret_door; }

void remember(int row, int column) { cave_flags[pack_grid(row, column)] |= grid_remembered; }

// What the area operations leave pending: the view, the monsters and the maps.
void request_area_updates() {
    player->update_flags |= update_clear_view | update_recompute_view | update_monster_views;
    player->redraw_flags |= redraw_map;
    player->subwindow_flags |= window_overhead_map | window_monster_list;
}

// Kind 0 is an empty slot, and an object held by a monster lies on no grid.
bool on_the_floor(const object& o) { return o.kind != 0 && o.held_monster == 0; }

}  // namespace

void remember_grid(int row, int column) {
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    if (!(flags & grid_seen)) return;
    int index = layer_index(row, column);
    // Objects are marked before the test for a remembered grid, so something newly dropped on
    // known ground is still noticed.
    for (int o = cave_object_index[index]; o; o = object_list[o].next_object) object_list[o].marked = 1;
    if (flags & grid_remembered) return;
    // Floor is remembered when the torch option is on, or when the grid glows and the perma option
    // is on. Otherwise it is left out; doors and walls are remembered whatever the options.
    if (floor_like(cave_feature[index]) && !option_on(opt_view_torch_grids) &&
        !((flags & grid_glowing) && option_on(opt_view_perma_grids)))
        return;
    flags |= grid_remembered;
}

void map_surroundings(int row, int column, bool wide) {
    // Row 0 and column 0 are border, so a zero can stand for "around the player".
    if (row == 0 || column == 0) {
        row = player->grid_row;
        column = player->grid_column;
    }
    const int reach = wide ? 40 : 30;
    for (int k = row - reach; k <= row + reach; k++) {
        for (int l = column - reach; l <= column + reach; l++) {
            // With a reach of 30, a grid 20 rows and 20 columns off is at 20 + 10 = 30 and counts,
            // while 21 and 20 give 31 and do not. Being fully inside also keeps the neighbour
            // reads below on the level.
            if (!grid_fully_inside(k, l) || grid_distance(row, column, k, l) > reach) continue;
            int feature = cave_feature[layer_index(k, l)];
            // Walls are drawn from the open grids beside them, so the inside of solid rock stays
            // unknown. A wall one step past the reach can still be drawn this way.
            if (mapped_as_wall(feature)) continue;
            if (!floor_like(feature)) remember(k, l);
            for (int d = 0; d < 8; d++) {
                int y = k + adjacent_dy[d], x = l + adjacent_dx[d];
                if (mapped_as_wall(cave_feature[layer_index(y, x)])) remember(y, x);
            }
        }
    }
    player->redraw_flags |= redraw_map;
    player->subwindow_flags |= window_overhead_map;
}

void light_whole_level(bool all) {
    // Index 0 means no object, so the list starts at 1.
    for (int o = 1; o < object_max; o++) {
        object& item = object_list[o];
        if (!on_the_floor(item)) continue;
        if (!all && (cave_flags[pack_grid(item.y, item.x)] & grid_vault)) continue;
        item.marked = 1;
    }
    const bool remember_floor = option_on(opt_view_perma_grids) && !option_on(opt_view_torch_grids);
    for (int row = 1; row < level_height - 1; row++) {
        for (int column = 1; column < level_width - 1; column++) {
            int feature = cave_feature[layer_index(row, column)];
            // Rubble counts as a wall for mapping but is handled as an open grid here, so its
            // surroundings are lit too.
            if (mapped_as_wall(feature) && feature != feat_rubble) continue;
            // Nine steps, the last being the grid itself, so walls are lit from the open side.
            for (int d = 0; d < 9; d++) {
                int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
                uint8_t& flags = cave_flags[pack_grid(y, x)];
                int around = cave_feature[layer_index(y, x)];
                flags |= grid_glowing;
                // The glow is already set at this point: without all, a vault's open grids are lit
                // but not remembered, while its walls are remembered.
                if (!all && (flags & grid_vault) && !mapped_as_wall(around)) continue;
                if (!floor_like(around) || remember_floor) flags |= grid_remembered;
            }
        }
    }
    request_area_updates();
}

void forget_whole_level() {
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            // The glow bit stays, so lit rooms are still lit when seen again.
            cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_remembered);
            trap_detect_map[pack_grid(row, column)] &= static_cast<uint8_t>(~trap_detected);
        }
    }
    for (int o = 1; o < object_max; o++) {
        if (on_the_floor(object_list[o])) object_list[o].marked = 0;
    }
    request_area_updates();
}

void light_town(bool day) {
    const bool perma = option_on(opt_view_perma_grids);
    // One mask serves for setting and clearing. Without the perma option it lacks the remembered
    // bit, so nightfall darkens floor without forgetting it.
    const uint8_t lit_memory = perma ? grid_glowing | grid_remembered : grid_glowing;
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            uint8_t& flags = cave_flags[pack_grid(row, column)];
            int feature = cave_feature[layer_index(row, column)];
            if (feature == feat_solid_permanent) {
                flags &= static_cast<uint8_t>(~lit_memory);
            } else if (!floor_like(feature)) {
                flags |= grid_glowing | grid_remembered;
            } else if (day) {
                flags |= lit_memory;
            } else {
                flags &= static_cast<uint8_t>(~lit_memory);
            }
        }
    }
    // A second pass, because the first would darken some of these grids again at night: a shop in
    // row 10 lights row 11, which the first pass reaches later.
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            int feature = cave_feature[layer_index(row, column)];
            if (feature < feat_shop_first || feature > feat_shop_last) continue;
            for (int d = 0; d < 8; d++) {
                int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
                // The scan includes the border rows and columns, whose neighbours may be off the
                // level.
                if (grid_on_level(y, x)) cave_flags[pack_grid(y, x)] |= lit_memory;
            }
        }
    }
    request_area_updates();
}
