/*
 * Carries a bolt, beam, ball or arc from its source to the grids it affects. cast_projection
 * settles the source, traces a path, gathers the affected grids into one list, and works out the
 * damage for each distance. It then animates the blast and runs the passes over that list: grids,
 * objects, monsters, player and aftermath. The first four depend on flags, while the aftermath
 * follows marks left on the grids. Grids are grouped by distance first, because the animation
 * draws them ring by ring.
 */
#include "effects/projection.h"

#include <algorithm>
#include <cstdlib>

#include "effects/arc_angles.h"
#include "effects/projection_passes.h"
#include "foundation/term.h"
#include "game/tracking.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/pref_targets.h"
#include "monsters/monster_list.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"

// When set, it replaces all five passes and receives the same call record; when null, run_pass
// calls the real functions.
bool (*projection_pass_seam)(const projection_pass_call& call) = nullptr;

namespace {

// Pictures 48..127 of the special-picture table, a block of 16 per shape.
constexpr int glyph_blast = 48;
constexpr int glyph_vertical = 64;
constexpr int glyph_horizontal = 80;
constexpr int glyph_rising = 96;
constexpr int glyph_falling = 112;

constexpr int path_capacity = 64;
constexpr int known_flags = 0xFFF;

// The grids a projection affects, in the order every pass meets them.
struct grid_list {
    // Coordinates are stored as bytes. add makes no bounds check, so callers must keep the count
    // within 256; the blast sweep stops at projection_grid_limit for this.
    uint8_t row[256], column[256], distance[256];
    int count = 0;
    void add(int r, int c, int d) {
        row[count] = static_cast<uint8_t>(r);
        column[count] = static_cast<uint8_t>(c);
        distance[count] = static_cast<uint8_t>(d);
        count++;
    }
    void swap(int a, int b) {
        std::swap(row[a], row[b]);
        std::swap(column[a], column[b]);
        std::swap(distance[a], distance[b]);
    }
};

bool run_pass(const projection_pass_call& c) {
    if (projection_pass_seam) return projection_pass_seam(c);
    switch (c.pass) {
        // The extent differs by pass: here it is the grid's distance from the centre, for the
        // player it is the whole radius.
        case pass_grid: return project_onto_grid(c.who, c.row, c.column, c.extent, c.damage, c.effect);
        case pass_objects: return project_onto_objects(c.who, c.row, c.column, c.damage, c.effect);
        case pass_monster: return project_onto_monster(c.who, c.row, c.column, c.damage, c.effect, c.flags);
        case pass_player: return project_onto_player(c.who, c.extent, c.row, c.column, c.damage, c.effect);
        case pass_aftermath: return apply_projection_aftermath(c.who, c.row, c.column, c.damage, c.effect, c.flags);
    }
    return false;
}

// The wall bit blocks a blast except on trees and rubble.
bool blocks_blast(int row, int column) {
    const int g = layer_index(row, column);
    return (cave_flags[pack_grid(row, column)] & grid_wall) && cave_feature[g] != feat_tree &&
           cave_feature[g] != feat_rubble;
}

bool shown_on_map(int row, int column) {
    return grid_in_panel_rectangle(row, column) && (cave_flags[pack_grid(row, column)] & grid_in_view);
}

void draw_picture(uint16_t picture, int row, int column) {
    draw_glyph_at_grid(static_cast<uint8_t>(picture & 0xFF), static_cast<uint8_t>(picture >> 8), row, column);
}

// The animation's pace: the wait and whether each picture is flushed at once.
struct animation {
    bool on;
    int delay;
    bool flush;
    void refresh() const {
        if (flush) term_refresh();
    }
    void wait() const { term_request_action(term_action_sleep, delay); }
};

bool arc_offset_ok(int row_offset, int column_offset) {
    return std::abs(row_offset) <= arc_angle_reach && std::abs(column_offset) <= arc_angle_reach;
}

bool any_neighbour_in_sight(int row, int column, int centre_row, int centre_column) {
    for (int d = 0; d < 8; d++) {
        const int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
        if (grid_on_level(y, x) && in_line_of_sight(centre_row, centre_column, y, x)) return true;
    }
    return false;
}

}  // namespace

// The result, 1 to 15, is an offset within a shape's block of 16 pictures, so a larger value would
// run into the next shape.
int pick_projection_colour(int effect) {
    switch (effect) {
        case 1: case 2: case 8: case 32: case 33: return 2;
        case 20: case 21: return 3;
        case 10: case 13: case 14: case 45: return 4;
        case 5: case 12: return 5;
        case 9: return 6;
        case 4: case 6: case 28: case 31: return 7;
        case 23: case 24: case 25: case 44: case 46: return 8;
        case 29: case 30: return 9;
        case 38: case 39: case 43: return 10;
        case 27: return 11;
        case 36: return 12;
        case 37: return 13;
        case 40: return 14;
        case 3: case 26: return 15;
        default: return 1;
    }
}

// A step from row 5, column 5 to row 4, column 6 has dy = -dx and so takes the rising block at 96;
// colour 5 makes that picture 101. A step that is neither straight nor diagonal keeps the blast
// picture. The character goes in the low byte and the attribute in the high one, as draw_picture
// expects.
uint16_t pick_projection_glyph(int from_row, int from_column, int to_row, int to_column, int effect) {
    const int dy = to_row - from_row, dx = to_column - from_column;
    int shape = glyph_blast;
    if (dy == 0 && dx == 0) shape = glyph_blast;
    else if (dy == 0) shape = glyph_horizontal;
    else if (dx == 0) shape = glyph_vertical;
    else if (dy == -dx) shape = glyph_rising;
    else if (dy == dx) shape = glyph_falling;
    const int index = shape + pick_projection_colour(effect);
    return static_cast<uint16_t>(special_glyph_chars[index] | special_glyph_attrs[index] << 8);
}

// Returns whether any pass reported something noticed. A negative who is the player, a positive
// one a monster, and zero nobody.
bool cast_projection(int who, int radius, int target_row, int target_column, int damage, int effect, int flags,
                     int degrees, int source_diameter) {
    if (!cave_flags || !cave_feature || !cave_monster_index) return false;
    // A caster that is no live monster is nobody.
    if (who > 0 && (who >= monster_list_end || !is_live_monster(who))) who = 0;
    flags &= known_flags;
    radius = std::clamp(radius, 0, projection_radius_limit);
    degrees = std::max(degrees, 0);
    source_diameter &= 0xFF;

    const bool from_target = flags & proj_from_target;
    flags &= ~proj_from_target;
    int source_row, source_column;
    // With nobody casting, the projection starts on its target, so there is no path and the target
    // is listed at once.
    if (from_target || who == 0) {
        source_row = target_row;
        source_column = target_column;
    } else if (who < 0) {
        source_row = player->grid_row;
        source_column = player->grid_column;
    } else {
        source_row = monster_list[who].row;
        source_column = monster_list[who].column;
    }
    if (!grid_on_level(source_row, source_column)) return false;

    // The delay setting is squared, so a setting of 5 waits 25.
    const animation anim{!player->timer_blindness && !(flags & proj_no_animation),
                         options->base_delay_factor * options->base_delay_factor,
                         options->base_delay_factor != 0 || option_on(opt_fresh_before)};
    handle_pending_updates();

    // An arc of no width becomes a beam, and its radius then serves as the beam's length.
    if ((flags & proj_arc) && degrees == 0 && radius > 0) {
        flags &= ~proj_arc;
        flags |= proj_beam | proj_through;
    }
    const bool beam = flags & proj_beam, arc = flags & proj_arc;

    uint16_t path[path_capacity];
    int path_length = 0;
    grid_list list;
    if (source_row == target_row && source_column == target_column) {
        list.add(target_row, target_column, 0);
    } else {
        path_length = std::abs(trace_projection_path(path, path_capacity, projection_range(), source_row,
                                                     source_column, target_row, target_column,
                                                     static_cast<uint32_t>(flags)));
        // A beam of radius 5 along a path of 12 grids stops after 5; radius 0 leaves the path
        // whole.
        if (beam && radius >= 1 && radius < path_length) path_length = radius;
    }

    bool bolt_drawn = false, blast_drawn = false;
    const uint16_t blast_picture = pick_projection_glyph(0, 0, 0, 0, effect);
    int row = source_row, column = source_column;
    if (!arc) {
        for (int i = 0; i < path_length; i++) {
            const int next_row = packed_row(path[i]), next_column = packed_column(path[i]);
            // A blast stops short of the wall, so row and column stay on the last open grid and
            // become its centre. With radius 0 the blocking grid itself can be struck.
            if (radius > 0 && blocks_blast(next_row, next_column)) break;
            // Beam grids are all listed at distance 0, so each takes the full damage.
            if (beam || i == path_length - 1) list.add(next_row, next_column, 0);
            if (anim.on) {
                if (shown_on_map(next_row, next_column)) {
                    draw_picture(pick_projection_glyph(row, column, next_row, next_column, effect), next_row,
                                 next_column);
                    move_cursor_to_grid(next_row, next_column);
                    anim.refresh();
                    anim.wait();
                    redraw_grid(next_row, next_column);
                    anim.refresh();
                    // The beam's picture stays up until the blast animation redraws the grids.
                    if (beam) draw_picture(blast_picture, next_row, next_column);
                    bolt_drawn = true;
                } else if (bolt_drawn) {
                    anim.wait();
                }
            }
            row = next_row;
            column = next_column;
        }
    }

    if (!beam && radius > 0) {
        if (effect == 50 || effect == 51) flags |= proj_through;
        int aim_row = -arc_angle_reach, aim_column = -arc_angle_reach;
        if (arc) {
            row = source_row;
            column = source_column;
            if (path_length > 0) {
                const uint16_t aim = path[std::min(path_length - 1, arc_angle_reach)];
                aim_row = packed_row(aim) - source_row;
                aim_column = packed_column(aim) - source_column;
            }
        }
        // The offset is checked before arc_angle is asked about it; one out of reach falls back to
        // angle 0.
        const int aim_angle = arc_offset_ok(aim_row, aim_column) ? arc_angle(aim_row, aim_column) : 0;
        // Half the arc's width in angle units, 180 to the full circle: 90 degrees gives 24, so
        // separations up to 23 pass.
        const int width = (degrees + 6) / 4;
        // Supplies the centre when the path listed nothing, as with an arc or a blast blocked
        // before its target.
        if (list.count == 0) list.add(row, column, 0);
        for (int y = row - radius; y <= row + radius && list.count < projection_grid_limit; y++) {
            for (int x = column - radius; x <= column + radius; x++) {
                if (list.count >= projection_grid_limit) break;
                if (y == row && x == column) continue;
                if (!grid_on_level(y, x)) continue;
                const bool wall = cave_flags[pack_grid(y, x)] & grid_wall;
                if (wall) {
                    if (!(flags & proj_through) && blocks_blast(y, x)) continue;
                    if (!any_neighbour_in_sight(y, x, row, column)) continue;
                }
                const int distance = grid_distance(row, column, y, x);
                if (distance > radius) continue;
                if (arc) {
                    const int g = arc_angle(y - row, x - column);
                    // Measures the shorter way round the circle: angles 175 and 5 give 170 + 90 =
                    // 260, which leaves 80 and so a separation of 10.
                    const int separation = std::abs(90 - std::abs(g - aim_angle + 90) % 180);
                    if (separation >= width) continue;
                }
                if (!in_line_of_sight(row, column, y, x)) continue;
                list.add(y, x, distance);
            }
        }
    }

    // Plain damage is divided by distance + 1 and rounded up: 100 gives 100, 50, 34. A source
    // diameter slows the fall: at 20, distance 1 keeps 100 and distance 2 gets 2000 / 30 = 66, and
    // the result cannot exceed the original damage.
    int damage_by_distance[projection_radius_limit + 1];
    for (int i = 0; i <= projection_radius_limit; i++) {
        if (i > radius) damage_by_distance[i] = 0;
        else if (source_diameter && i >= 1)
            damage_by_distance[i] = static_cast<int>(std::min<int64_t>(
                int64_t{damage} * source_diameter / (10 * (i + 1)), damage));
        else damage_by_distance[i] = static_cast<int>((int64_t{damage} + i) / (i + 1));
    }

    // Nearer grids first; the farthest stay in the order the swaps leave them.
    for (int d = 0, next = 0; d < radius; d++)
        for (int i = next; i < list.count; i++)
            if (list.distance[i] == d) list.swap(i, next++);

    if (anim.on) {
        for (int i = 0; i < list.count; i++) {
            const int y = list.row[i], x = list.column[i];
            if (shown_on_map(y, x)) {
                draw_picture(blast_picture, y, x);
                blast_drawn = true;
            }
            move_cursor_to_grid(row, column);
            // Refreshes once per ring, when the next grid lies farther out or the list ends.
            if (i == list.count - 1 || list.distance[i + 1] > list.distance[i]) {
                anim.refresh();
                if (bolt_drawn || blast_drawn) anim.wait();
            }
        }
        if (blast_drawn) {
            for (int i = 0; i < list.count; i++)
                if (shown_on_map(list.row[i], list.column[i])) redraw_grid(list.row[i], list.column[i]);
            move_cursor_to_grid(row, column);
            anim.refresh();
        }
    }

    bool noticed = false;
    auto each_grid = [&](projection_pass_kind pass, int extent_radius) {
        for (int i = 0; i < list.count; i++) {
            const int d = list.distance[i];
            const projection_pass_call c{pass, who, pass == pass_grid ? d : extent_radius, list.row[i],
                                         list.column[i], damage_by_distance[d], effect, flags};
            if (run_pass(c)) noticed = true;
        }
    };
    if (flags & proj_grids) each_grid(pass_grid, 0);
    if (flags & proj_objects) each_grid(pass_objects, 0);
    if (flags & proj_monsters) {
        // Reset before the pass so that the test below counts this projection's monsters alone.
        projected_monster_row = projected_monster_column = projected_monster_count = 0;
        each_grid(pass_monster, 0);
        if (who < 0 && !from_target && projected_monster_count == 1 &&
            grid_on_level(projected_monster_row, projected_monster_column)) {
            // Looked up after the pass, since the grid may no longer hold a monster by then.
            const int m = cave_monster_index[layer_index(projected_monster_row, projected_monster_column)];
            if (m > 0 && monster_list[m].visible) {
                track_monster_race(monster_list[m].race);
                track_monster_health(m);
            }
        }
    }
    if (flags & proj_player) each_grid(pass_player, radius);
    // Runs whatever the pass flags say, but only on grids that carry the temporary mark after the
    // earlier passes.
    for (int i = 0; i < list.count; i++) {
        if (!(cave_flags[pack_grid(list.row[i], list.column[i])] & grid_temporary)) continue;
        const projection_pass_call c{pass_aftermath, who, 0, list.row[i], list.column[i],
                                     damage_by_distance[list.distance[i]], effect, flags};
        if (run_pass(c)) noticed = true;
    }
    // Left until the end, so updates requested by any of the passes are handled together.
    if (player->update_flags) process_update_flags();
    return noticed;
}
