/*
 * Answers sight and projection questions by walking grid by grid over the flag layer, with
 * whole-number fractions in place of a slope. in_line_of_sight settles touching, straight and
 * knight's-move pairs itself and leaves the rest to one loop that takes either axis as the major
 * one. Projections follow their own, slightly different line into a path array, which can_project
 * judges by its last grid and the sign of its length. The level layers are only read.
 */
#include "world/sight.h"

#include <cstdlib>

#include "foundation/random.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int max_projection_range = 20;
constexpr int picks_before_giving_up = 1000;

inline bool wall_at(int flag_index) { return cave_flags[flag_index] & grid_wall; }

// Along one row or one column: every grid strictly between must be open.
bool straight_line_open(int from, int to, int step) {
    // Ends on equality alone, so the step must have the sign that leads from one index to the
    // other and hit it exactly.
    for (int at = from + step; at != to; at += step)
        if (wall_at(at)) return false;
    return true;
}

// Walks the longer axis one grid at a time (major_step) and the shorter one (minor_step)
// when the fraction passes the half; a grid crossed on the minor step is tested too, except
// on an exact corner. With minor equal to major the line is the exact diagonal.
bool sloped_line_open(int at, int major, int minor, int major_step, int minor_step) {
    // A minor step is worth full, a major step adds 2 * minor * minor, and the start is half of
    // that. With major 5 and minor 2: half 10, full 20, fraction 4, add 8. The grids tested, as
    // (major, minor) offsets, are (1,0), (1,1), (2,1), (3,1), (4,1) and (4,2).
    int half = major * minor, full = 2 * half;
    int fraction = minor * minor, add = 2 * fraction;
    at += major_step;
    if (fraction == half) {
        at += minor_step;
        fraction -= full;
    }
    // One pass fewer than the major distance leaves the head on the target, which is not tested.
    for (int left = major - 1; left > 0; left--) {
        if (wall_at(at)) return false;
        fraction += add;
        if (fraction > half) {
            at += minor_step;
            if (wall_at(at)) return false;
            fraction -= full;
        } else if (fraction == half) {
            at += minor_step;
            fraction -= full;
        }
        at += major_step;
    }
    return true;
}

}  // namespace

bool in_line_of_sight(int row1, int column1, int row2, int column2) {
    if (!check_grid_on_level(row1, column1) || !check_grid_on_level(row2, column2)) return false;
    int dy = row2 - row1, dx = column2 - column1;
    int ay = std::abs(dy), ax = std::abs(dx);
    if (ax < 2 && ay < 2) return true;
    int row_step = dy < 0 ? -flag_row_width : flag_row_width;
    int column_step = dx < 0 ? -1 : 1;
    int from = pack_grid(row1, column1);
    if (dx == 0) return straight_line_open(from, pack_grid(row2, column2), row_step);
    if (dy == 0) return straight_line_open(from, pack_grid(row2, column2), column_step);
    // A knight's move sees past one open grid beside the source.
    if (ax == 1 && ay == 2 && !wall_at(from + row_step)) return true;
    if (ay == 1 && ax == 2 && !wall_at(from + column_step)) return true;
    if (ax >= ay) return sloped_line_open(from, ax, ay, column_step, row_step);
    return sloped_line_open(from, ay, ax, row_step, column_step);
}

int trace_projection_path(uint16_t* path, int capacity, int range, int row1, int column1, int row2, int column2,
                          uint32_t flags) {
    if (!check_grid_on_level(row1, column1)) return 0;
    // Keeps the writes below inside the array, since a grid is added only while the count is under
    // range.
    if (range > capacity) range = capacity;
    if (range < 1 || (row1 == row2 && column1 == column2)) return 0;
    // Target differences may be large (an aim far along a direction): 64-bit fractions.
    long dy = long{row2} - row1, dx = long{column2} - column1;
    long ay = std::labs(dy), ax = std::labs(dx);
    int sy = dy < 0 ? -1 : 1, sx = dx < 0 ? -1 : 1;
    long half = ax * ay, full = 2 * half;
    // The major axis steps every grid, the minor one when the fraction reaches the half; on the
    // exact diagonal both step every grid and each grid counts one and a half.
    int major_dy = 0, major_dx = 0, minor_dy = 0, minor_dx = 0;
    long fraction = 0, add = 0;
    int diagonal = 0;
    if (ay > ax) {
        major_dy = sy;
        minor_dx = sx;
        fraction = ax * ax;
        add = 2 * fraction;
    } else if (ax > ay) {
        major_dx = sx;
        minor_dy = sy;
        fraction = ay * ay;
        add = 2 * fraction;
    } else {
        major_dy = sy;
        major_dx = sx;
        diagonal = 1;
    }
    // The flag layer and the other layers have different row widths, so two indices move side by
    // side.
    const int major_flag_step = major_dy * flag_row_width + major_dx;
    const int minor_flag_step = minor_dy * flag_row_width + minor_dx;
    const int major_layer_step = major_dy * level_width + major_dx;
    const int minor_layer_step = minor_dy * level_width + minor_dx;
    const bool through = flags & proj_through;
    const bool stop_at_monster = flags & proj_stop_at_monster;
    const bool note_monster = flags & proj_note_monster;

    int row = row1 + major_dy, column = column1 + major_dx;
    if (!grid_on_level(row, column)) return 0;
    int grid = pack_grid(row, column);
    int layer = layer_index(row, column);
    // An index of -1 matches no grid, so a path toward an off-level target runs on until something
    // else ends it.
    const int target = grid_on_level(row2, column2) ? pack_grid(row2, column2) : -1;
    bool noted = false;
    int n = 0, minor_steps = diagonal;
    path[n++] = static_cast<uint16_t>(grid);
    // minor_steps / 2 adds the extra half per diagonal step, rounded down. On an exact diagonal
    // minor_steps equals n, so range 20 gives 14 grids: 13 + 6 is still under 20, 14 + 7 is not.
    while (n + minor_steps / 2 < range) {
        // The target is tested before occupants, so a monster standing on the target itself does
        // not negate the count.
        if (!through && grid == target) break;
        if (cave_flags[grid] & grid_wall) break;
        if (cave_monster_index[layer]) {
            if (stop_at_monster) break;
            if (note_monster) noted = true;
        }
        // On a straight line add is 0, and so is half; without this test the fraction would reach
        // the half at once and push the path sideways.
        if (add) {
            fraction += add;
            if (fraction >= half) {
                row += minor_dy;
                column += minor_dx;
                grid += minor_flag_step;
                layer += minor_layer_step;
                fraction -= full;
                minor_steps++;
            }
        }
        minor_steps += diagonal;
        row += major_dy;
        column += major_dx;
        if (!grid_on_level(row, column)) break;
        grid += major_flag_step;
        layer += major_layer_step;
        path[n++] = static_cast<uint16_t>(grid);
    }
    return noted ? -n : n;
}

int projection_range() {
    return options->option_values[opt_adult_small_device] ? max_projection_range / 2 : max_projection_range;
}

int can_project(int row1, int column1, int row2, int column2, uint32_t flags) {
    uint16_t path[max_projection_range];
    int n = trace_projection_path(path, max_projection_range, projection_range(), row1, column1, row2, column2,
                                  flags);
    if (n == 0 || !grid_on_level(row2, column2)) return 0;
    int target = pack_grid(row2, column2);
    // A path cut short by a wall, an occupant or the range fails here, and so does one that
    // proj_through carried past the target.
    if (path[std::abs(n) - 1] != target) return 0;
    int feature = cave_feature[layer_index(row2, column2)];
    if ((cave_flags[target] & grid_wall) && feature != feat_tree && feature != feat_rubble) return 0;
    return (flags & (proj_stop_at_monster | proj_note_monster)) && n > 0 ? 2 : 1;
}

bool pick_nearby_visible_grid(int* out_row, int* out_column, int row, int column, int spread) {
    *out_row = row;
    *out_column = column;
    if (!check_grid_on_level(row, column)) return false;
    if (spread <= 0) return true;
    // Spread 2 draws each offset from -2 to 2. With spread 1 the distance test is skipped, so
    // diagonal neighbours are taken whatever grid_distance makes of them.
    for (int draw = 0; draw < picks_before_giving_up; draw++) {
        int y = row - spread + static_cast<int>(random_below(2 * spread + 1));
        int x = column - spread + static_cast<int>(random_below(2 * spread + 1));
        if (!grid_fully_inside(y, x)) continue;
        if (spread > 1 && grid_distance(row, column, y, x) > spread) continue;
        if (in_line_of_sight(row, column, y, x)) {
            *out_row = y;
            *out_column = x;
            return true;
        }
    }
    return false;
}
