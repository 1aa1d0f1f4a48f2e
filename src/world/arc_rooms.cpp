/*
 * Shapes an area by rolling a ring of arcs, each with its own reach, and then changing the grids
 * whose distance from the centre is within the reach of the arc they lie in. build_split_room
 * drives this: it checks the rectangle, hands a long one to build_two_areas, which calls it back
 * on shorter pieces, and otherwise plans the arcs and passes each grid to put_area_grid. Outlining
 * comes last, because it looks for the floor already laid. The huge room is one such floor area
 * with smaller rubble areas laid over it.
 */
#include "world/arc_rooms.h"

#include <algorithm>
#include <cstdlib>

#include "effects/arc_angles.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/room_space.h"

namespace {

constexpr int huge_room_min_depth = 41;
constexpr int angle_units = 180;  // units of 2 degrees in a full circle

// Grids an area leaves alone.
bool untouchable(int row, int column) {
    // The flags are indexed by the packed grid and the other layers by layer_index; the two
    // indexes must not be mixed.
    int layer = layer_index(row, column);
    return (cave_flags[pack_grid(row, column)] & grid_vault) || cave_object_index[layer] || cave_monster_index[layer];
}

bool replaces_grid(int feature) { return feature == feat_floor || !is_tunnel_passable_feature(feature); }

// Gives the neighbours of the floor strictly inside the rectangle the room flag, and turns the
// granite about it into the room's outline.
void outline_area(int top, int left, int bottom, int right, bool lit) {
    const uint8_t bits = lit ? grid_room | grid_glowing : grid_room;
    for (int row = top + 1; row < bottom; row++) {
        for (int column = left + 1; column < right; column++) {
            if (cave_feature[layer_index(row, column)] != feat_floor) continue;
            for (int d = 0; d < 8; d++) {
                int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
                if (untouchable(r, c)) continue;
                cave_flags[pack_grid(r, c)] |= bits;
                if (cave_feature[layer_index(r, c)] == feat_granite) set_grid_feature(r, c, feat_outer_granite);
            }
        }
    }
}

// A long rectangle as two overlapping areas, joined or widened by a third.
void build_two_areas(int top, int left, int bottom, int right, bool lit, uint8_t feature) {
    const int width = right - left + 1, height = bottom - top + 1;
    int top1 = top, left1 = left, bottom1 = bottom, right1 = right;
    int top2 = top, left2 = left, bottom2 = bottom, right2 = right;
    // The halves overlap by about a third of the long side. With rows 0 to 29 and columns 0 to 9
    // they cover rows 0 to 20 and 10 to 29, and the join below runs down column 4 from row 10 to
    // 19, centre to centre. A piece that is still too long is split again, and as each piece is
    // shorter than the whole this ends.
    if (width < height) {
        bottom1 = top + 2 * height / 3;
        top2 = top + height / 3;
    } else {
        right1 = left + 2 * width / 3;
        left2 = left + width / 3;
    }
    build_split_room(top1, left1, bottom1, right1, lit, feature, false);
    build_split_room(top2, left2, bottom2, right2, lit, feature, false);
    if (feature == feat_floor) {
        // A line through the middle of the overlap joins the two; outlined like the rest.
        const int join_top = (bottom1 + top) / 2, join_bottom = (top2 + bottom) / 2;
        const int join_left = (right1 + left) / 2, join_right = (left2 + right) / 2;
        for (int row = join_top; row <= join_bottom; row++)
            for (int column = join_left; column <= join_right; column++)
                if (!untouchable(row, column)) set_grid_feature(row, column, feat_floor);
        // The rectangle is widened by one because outline_area looks only at floor strictly inside
        // it.
        outline_area(join_top - 1, join_left - 1, join_bottom + 1, join_right + 1, lit);
    } else if (feature == feat_water || feature == feat_tree || feature == feat_rubble) {
        if (width >= height) {
            build_split_room(top, left, bottom, left + 2 * ((width - height) / 2), lit, feature, false);
        } else {
            // These rows run backwards, so nothing is built across a tall rectangle.
            build_split_room(top + (height - width) / 2, left, top, right, lit, feature, false);
        }
    }
}

// Trees and rubble are placed by a roll from 1 to reach + 5 that must be at least d + 5. With
// reach 10 that keeps 11 of 15 grids at the centre and 1 of 15 at distance 10.
void put_area_grid(int row, int column, int d, int reach, bool lit, uint8_t feature) {
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    if (replaces_grid(feature)) {
        set_grid_feature(row, column, feature);
        // Wall-like features lose the room flag, which only floor keeps; an unlit area also takes
        // away light left by earlier building.
        flags = feature == feat_floor ? flags | grid_room : flags & ~grid_room;
        flags = lit ? flags | grid_glowing : flags & ~grid_glowing;
        return;
    }
    if (cave_feature[layer_index(row, column)] != feat_floor) return;
    // Trees and rubble thin out toward the edge of the arc.
    if ((feature == feat_tree || feature == feat_rubble) && random_below(reach + 5) + 1 < d + 5) return;
    set_grid_feature(row, column, feature);
    if (lit) flags |= grid_glowing;
}

}  // namespace

void plan_area_arcs(area_arcs& arcs, int height, int width, int feature, bool twelve_arc_allowed) {
    arcs.twelve_arc_form = twelve_arc_allowed && height > 10 && random_below(20) == 0;
    int n = 12;
    // A 44 by 33 area gives 18 - (0 to 6) + 11, so 23 to 29 arcs. The upper bound keeps the count
    // within the arrays.
    if (!arcs.twelve_arc_form) n = std::clamp(width * height / 80 - static_cast<int>(random_below(7)) + 11, 8, area_arc_max);
    arcs.count = n;
    int angle = 0;
    for (int i = 0; i < n; i++) {
        arcs.start[i] = static_cast<int16_t>(angle);
        int next = angle + (angle_units + static_cast<int>(random_below(n))) / n;
        // The lower bound brings the last arc to at least 180, so the circle is covered whatever
        // was rolled. Twelve arcs are exactly 15 units each, which puts the middles of the second,
        // fifth, eighth and eleventh on 45, 135, 225 and 315, the directions the twelve-arc form
        // empties.
        next = std::clamp(next, angle_units * (i + 1) / n, (angle_units + n) * (i + 1) / n);
        // The middle direction, in degrees.
        const int middle = angle + next;
        const int previous = i > 0 ? arcs.distance[i - 1] : 0;
        int d;
        if ((middle > 45 && middle < 135) || (middle > 225 && middle < 315)) {
            d = static_cast<int>(random_below((height + 3) / 4)) + height / 4;  // north or south
        } else if (i > 0 && (middle == 45 || middle == 135 || middle == 225 || middle == 315)) {
            d = arcs.twelve_arc_form ? 0 : previous - static_cast<int>(random_below(7)) + 3;
        } else {
            d = static_cast<int>(random_below((width + 3) / 4)) + width / 4;  // east or west
        }
        // Neighbouring arcs may not differ too much, or the edge would be jagged. After a reach of
        // 10, water gets 8 to 12 and other features 6 to 16. The first arc has no predecessor, and
        // the last is matched to the first below.
        if (!arcs.twelve_arc_form && i > 0 && i < n - 1) {
            if (feature == feat_water) {
                d = std::clamp(d, previous - 2, previous + 2);
            } else {
                d = std::clamp(d, (2 * previous - 2) / 3, 3 * (previous + 1) / 2);
            }
        }
        if (i == n - 1 && std::abs(d - arcs.distance[0]) > 3) {
            // The shift is less than the difference, so the last arc moves toward the first
            // without passing it.
            int shift = static_cast<int>(random_below(std::abs(d - arcs.distance[0])));
            d += d > arcs.distance[0] ? -shift : shift;
        }
        arcs.distance[i] = static_cast<int16_t>(d);
        angle = next;
    }
}

bool build_split_room(int top, int left, int bottom, int right, bool lit, uint8_t feature, bool twelve_arc_allowed) {
    if (!grid_on_level(top, left) || !grid_on_level(bottom, right)) return false;
    if (top + 2 >= bottom || left + 2 >= right) return false;
    const int width = right - left + 1, height = bottom - top + 1;
    // At width 10 a height of 25 is still one area and 26 is split.
    if (height > 5 * width / 2 || width > 5 * height / 2) {
        build_two_areas(top, left, bottom, right, lit, feature);
        return true;
    }
    const int longest = std::max(width, height);
    // Offsets in a large area are shrunk before the angle lookup. With a longest side of 99 the
    // scale is 22, and an offset of 49 becomes 22. Distances are compared unscaled.
    const int scale = longest > 44 ? 10 * longest / 44 : 10;
    area_arcs arcs;
    plan_area_arcs(arcs, height, width, feature, twelve_arc_allowed);
    // The arc of every angle, the centre's (255) being the last.
    uint8_t arc_of_angle[angle_units + 1];
    // With starts 0, 15 and 30, angle 20 belongs to arc 1. Starts of 180 or more are never
    // reached.
    for (int a = 0, k = 0; a < angle_units; a++) {
        while (k + 1 < arcs.count && arcs.start[k + 1] <= a) k++;
        arc_of_angle[a] = static_cast<uint8_t>(k);
    }
    arc_of_angle[angle_units] = static_cast<uint8_t>(arcs.count - 1);

    const int cy = top + height / 2, cx = left + width / 2;
    const int reach_limit = 21 * scale / 10;
    // The rectangle's own edge is left out, which keeps a row and column on each side for the
    // outline.
    for (int row = top + 1; row < bottom; row++) {
        for (int column = left + 1; column < right; column++) {
            if (untouchable(row, column)) continue;
            int d = grid_distance(row, column, cy, cx);
            if (d >= reach_limit) continue;
            int dy = (row - cy) * 10 / scale, dx = (column - cx) * 10 / scale;
            if (std::abs(dy) > arc_angle_reach || std::abs(dx) > arc_angle_reach) continue;
            int angle = arc_angle(dy, dx);
            int k = arc_of_angle[angle == arc_angle_centre ? angle_units : angle];
            if (d > arcs.distance[k]) continue;
            put_area_grid(row, column, d, arcs.distance[k], lit, feature);
        }
    }
    if (feature == feat_floor || feature == feat_granite) outline_area(top, left, bottom, right, lit);
    return true;
}

bool build_huge_irregular_room() {
    if (player->current_depth < huge_room_min_depth) return false;
    bool lit = random_below(3) != 0;
    int height = 33 + 11 * static_cast<int>(random_below(2));
    int width = 44 + 11 * static_cast<int>(random_below(6));
    int cy, cx;
    if (!reserve_room_space(cy, cx, height, width)) return false;
    const int top = cy - height / 2, left = cx - width / 2;
    const int bottom = top + height - 1, right = left + width - 1;
    if (!build_split_room(top, left, bottom, right, lit, feat_floor, false)) return false;
    if (random_below(5) < 3) {
        // The smallest room, 44 by 33, gets 1 or 2 patches, the largest, 99 by 44, gets 3 or 7.
        int patches = width * (static_cast<int>(random_below(2)) + 1) * height / 1100;
        for (int i = 0; i < patches; i++) {
            int g = static_cast<int>(random_below(16));
            int h = 10 + static_cast<int>(random_below(24));
            // A patch is g + 9 rows by h + 1 columns, and these bounds put its last row and column
            // on the room's edge at the furthest.
            int row = top + static_cast<int>(random_below(height - g - 8));
            int column = left + static_cast<int>(random_below(width - h));
            build_split_room(row, column, row + g + 8, column + h, false, feat_rubble, false);
        }
    }
    note_built_room(room_huge_irregular, top, left, bottom, right);
    return true;
}
