/*
 * Picks a builder by room type and holds the builders for the simple, murkdeep, overlapping, cross
 * and large rooms. Each of these reserves blocks, lays walls and floor around the centre it was
 * given, and then may roll for pillars, inner rooms, pools, monsters, traps or treasure. A false
 * result means the room was not built; once the basic room stands, a failed extra does not change
 * the answer. The scatter functions share one loop that tries random grids near a point and lets a
 * callback accept or refuse each. Functions that raise the generation levels for a placement set
 * them back to the depth before returning.
 */
#include "world/rooms.h"

#include <initializer_list>

#include "data/records.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "monsters/monster_placement.h"
#include "monsters/race_allocation.h"
#include "objects/drops.h"
#include "objects/kind_allocation.h"
#include "objects/object_record.h"
#include "world/arc_rooms.h"
#include "world/chambers.h"
#include "world/doors_traps.h"
#include "world/generation_state.h"
#include "world/pits.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/room_space.h"
#include "world/vaults.h"

namespace {

constexpr int deepest_level = 127;
constexpr int near_point_failures = 50;  // consecutive refused grids end a scatter near a point
constexpr int near_point_rerolls = 10;   // draws for a grid on the level

int depth() { return player->current_depth; }

// Shallow rooms are lit; none deeper than 35.
bool roll_room_lit() { return build_roll(35) + 1 >= depth(); }

int feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }
bool bare_floor(int row, int column) {
    int layer = layer_index(row, column);
    return cave_feature[layer] == feat_floor && !cave_object_index[layer] && !cave_monster_index[layer];
}

// A grid within dy rows and dx columns of the centre that lies on the level; false when ten
// draws all missed it.
bool pick_grid_near(int cy, int cx, int dy, int dx, int& row, int& column) {
    // For dy = 2 the roll of 0 to 4 less 2 gives offsets from -2 to 2, so the centre itself can be
    // drawn.
    for (int i = 0; i < near_point_rerolls; i++) {
        row = cy + build_roll(2 * dy + 1) - dy;
        column = cx + build_roll(2 * dx + 1) - dx;
        if (grid_on_level(row, column)) return true;
    }
    // The outputs still hold the last draw here, a grid off the level, so the caller must check
    // the result.
    return false;
}

// What a grid near the point did with the thing offered.
enum near_result { near_refused, near_taken, near_taken_enough };

// Puts up to count things near the centre; fifty refusals running end it.
template <typename Put>
void scatter_near(int count, int cy, int cx, int dy, int dx, Put put) {
    // Failures count only in a row, since each success clears them. A crowded area therefore ends
    // with fewer things than asked instead of looping on.
    for (int placed = 0, failures = 0; placed < count && failures < near_point_failures;) {
        int row, column;
        // Missing the level ten times running ends the whole scatter, unlike a refused grid, which
        // costs one failure.
        if (!pick_grid_near(cy, cx, dy, dx, row, column)) return;
        near_result result = put(row, column);
        if (result == near_refused) {
            failures++;
            continue;
        }
        if (result == near_taken_enough) return;
        placed++;
        failures = 0;
    }
}

// An object at the centre made for a level other than the depth.
void place_object_for_level(int row, int column, int level) {
    // The level is global state read by later placements too. It goes back to the depth, not to
    // its earlier value, so this must not be called while another override is meant to last.
    generation_level = static_cast<int16_t>(level);
    place_new_object(row, column, false, false, false);
    generation_level = static_cast<int16_t>(depth());
}

// A rectangle of floor, by its inclusive bounds.
struct floor_rect {
    int top, left, bottom, right;
};

// Marks the area with its walls, draws the outline and fills the interior: the interior's
// bounds are given.
bool lay_walled_floor(int top, int left, int bottom, int right, bool lit) {
    // Marking is the one step that can refuse, so it comes first and a false result leaves the
    // level as it was.
    if (!mark_room_area(top - 1, left - 1, bottom + 1, right + 1, lit)) return false;
    draw_rect_outline(top - 1, left - 1, bottom + 1, right + 1, feat_outer_granite);
    fill_rect_feature(top, left, bottom, right, feat_floor);
    return true;
}

// Two walled floors laid as one room: both outlines first, then both floors, so that each
// floor cuts through the other's wall. Nothing is laid when either would reach past the level.
bool lay_two_walled_floors(const floor_rect& a, const floor_rect& b, bool lit) {
    // Both rectangles are tested before either is touched; otherwise a refusal of the second would
    // leave half a room behind.
    for (const floor_rect* r : {&a, &b})
        if (!grid_on_level(r->top - 1, r->left - 1) || !grid_on_level(r->bottom + 1, r->right + 1)) return false;
    for (const floor_rect* r : {&a, &b}) {
        // The result can be ignored because the test above has covered the same corners.
        mark_room_area(r->top - 1, r->left - 1, r->bottom + 1, r->right + 1, lit);
        draw_rect_outline(r->top - 1, r->left - 1, r->bottom + 1, r->right + 1, feat_outer_granite);
    }
    for (const floor_rect* r : {&a, &b}) fill_rect_feature(r->top, r->left, r->bottom, r->right, feat_floor);
    return true;
}

// One in 36 simple rooms: pillars, a ragged edge, rubble, or a pool and perhaps a garden.
void add_simple_room_variant(int y1, int x1, int y2, int x2, int height, int width, int cy, int cx, bool lit) {
    // The pillar patterns below 60 step by two and look the same from both ends only when both
    // sides are odd, so other rooms roll from 60 up.
    int g = height % 2 && width % 2 ? build_roll(100) : 60 + build_roll(40);
    if (g < 30) {
        // A 1 starts the pattern on the first row or column and a 0 one further in. In a room five
        // high that means rows 0, 2 and 4, or rows 1 and 3.
        int a = build_roll(2), b = build_roll(2);
        for (int row = y1 + (1 - a); row <= y2 - (1 - a); row += 2)
            for (int column = x1 + (1 - b); column <= x2 - (1 - b); column += 2)
                set_grid_feature(row, column, feat_inner_granite);
    } else if (g < 60) {
        // One roll serves both directions, so the corners are either all filled or all left open.
        int a = build_roll(2);
        for (int row = y1 + (1 - a); row <= y2 - (1 - a); row += 2) {
            set_grid_feature(row, x1, feat_inner_granite);
            set_grid_feature(row, x2, feat_inner_granite);
        }
        for (int column = x1 + (1 - a); column <= x2 - (1 - a); column += 2) {
            set_grid_feature(y1, column, feat_inner_granite);
            set_grid_feature(y2, column, feat_inner_granite);
        }
    } else if (g < 68) {
        for (int row = y1; row <= y2; row++) {
            for (int column = x1; column <= x2; column++) {
                // Out of 100 this gives 5 granite, 10 quartz, 10 magma, 45 rubble and 30 floor.
                int r = build_roll(100);
                uint8_t feature = r < 5    ? feat_granite
                                  : r < 15 ? feat_quartz
                                  : r < 25 ? feat_magma
                                  : r < 70 ? feat_rubble
                                           : feat_floor;
                set_grid_feature(row, column, feature);
            }
        }
        if (depth() >= 36 && build_chance(3)) {
            place_room_monsters('X', depth(), 3 + build_roll(3), cy, cx, 3, 9);
            set_rect_flags(y1, x1, y2, x2, grid_temporary);
        }
    } else {
        // The pool is drawn in by up to two rows and four columns on each side, rolled separately,
        // so it need not be centred.
        int top = y1 + build_roll(3);
        int bottom = y2 - build_roll(3);
        int left = x1 + build_roll(5);
        int right = x2 - build_roll(5);
        bool pool = build_split_room(top, left, bottom, right, false, feat_water, false);
        // Monsters for the pool are considered only if it was really laid; otherwise the garden
        // still gets its chance.
        if (pool && depth() > 15 && build_chance(4)) {
            place_room_monsters('6', depth(), 3 + build_roll(4), cy, cx, 3, 7);
            return;
        }
        if (build_chance(2)) return;
        // A garden, lit by day through the open roof.
        if (!lit) set_rect_flags(y1 - 1, x1 - 1, y2 + 1, x2 + 1, grid_glowing);
        build_split_room(y1, x1, y2, x2, true, feat_tree, false);
        // One garden in six gets theme '3'. Of the rest two in three get 'A', which leaves 5 in 18
        // without monsters.
        if (!build_chance(6)) {
            if (!build_chance(3)) place_room_monsters('A', depth(), 2 + build_roll(5), cy, cx, 4, 11);
        } else {
            place_room_monsters('3', depth(), 2 + build_roll(6), cy, cx, 4, 11);
        }
    }
}

}  // namespace

bool build_room_of_type(int type) {
    // These types are turned away once objects or monsters pass three quarters of the level's
    // limit. With a limit of 1000, 750 is still accepted and 751 is not. Nothing is reserved yet,
    // so the caller can go on to a different type.
    if (type >= room_monster_pit && type <= room_huge_irregular && limits) {
        if (object_max > limits->level_object_max * 3 / 4) return false;
        if (monster_list_end > limits->level_monster_max * 3 / 4) return false;
    }
    switch (type) {
        case room_simple: return build_simple_room();
        case room_overlapping: return build_overlapping_rooms();
        case room_cross: return build_cross_room();
        case room_large: return build_large_room();
        case room_monster_pit: return build_monster_pit_room();
        case room_chambers: return build_chamber_room();
        case room_interesting: return build_interesting_room();
        case room_lesser_vault: return build_lesser_vault_room();
        case room_greater_vault: return build_greater_vault_room();
        case room_huge_irregular: return build_huge_irregular_room();
        default: return false;
    }
}

bool build_simple_room() {
    // The light is rolled before the murkdeep test because that builder takes it as an argument.
    bool lit = roll_room_lit();
    if (murkdeep_level_flag) return build_murkdeep_room(lit);
    // Two rolls added together favour middling sizes: the height runs from 3 to 9 and the width,
    // below, from 3 to 23.
    int height = 3 + build_roll(4);
    height += build_roll(4);
    int width = 3 + build_roll(11);
    width += build_roll(11);
    int cy, cx;
    // The 2 makes space for a wall on either side, so the largest room asks for 11 x 25.
    if (!reserve_room_space(cy, cx, height + 2, width + 2)) return false;
    // An even size has its extra grid above or left of the centre: height 4 around row 5 covers
    // rows 3 to 6.
    int y1 = cy - height / 2, x1 = cx - width / 2;
    int y2 = y1 + height - 1, x2 = x1 + width - 1;
    if (!lay_walled_floor(y1, x1, y2, x2, lit)) return false;
    if (!build_chance(36)) return true;
    add_simple_room_variant(y1, x1, y2, x2, height, width, cy, cx, lit);
    return true;
}

bool build_murkdeep_room(bool lit) {
    // This one roll decides the shape on both attempts, so the second can differ only where the
    // attempt number is tested.
    int b = build_roll(120);
    int height = 0, width = 0, cy = 0, cx = 0;
    bool reserved = false;
    for (int attempt = 0; attempt < 2 && !reserved; attempt++) {
        height = width = block_size;
        // Only the first attempt may be huge. For b = 30 it asks for two or three blocks by three
        // to five, and if that finds no space the retry falls through to 11 x 22.
        if (attempt == 0 && b % 15 == 0) {
            height *= 2 + build_roll(2);
            width *= 3 + build_roll(3);
        } else if (b % 4 != 0) {
            // For b = 5 the height is tripled to 33 at a width of 11; for b = 7 the width is
            // tripled instead.
            if (b % 15 == 5) {
                height *= 2 + b % 2;
            } else {
                width *= 2 + b % 3;
            }
        }
        reserved = reserve_room_space(cy, cx, height, width);
    }
    if (!reserved) return false;
    int top = cy - height / 2, left = cx - width / 2;
    int bottom = top + height - 1, right = left + width - 1;
    if (!build_split_room(top, left, bottom, right, lit, feat_floor, true)) return false;
    int g = build_roll(100);
    if (g < 88) return true;
    // Counting from 88, four rolls in a hundred give rubble, seven give water and one gives trees.
    uint8_t feature = g < 92 ? feat_rubble : g < 99 ? feat_water : feat_tree;
    // Each side moves in by less than a quarter of the room, so with height 11 the top drops by 0
    // or 1.
    int inner_top = top + build_roll(height / 4);
    int inner_bottom = bottom - build_roll(height / 4);
    int inner_left = left + build_roll(width / 4);
    int inner_right = right - build_roll(width / 4);
    // The room already stands, so the result of this extra is not passed on.
    build_split_room(inner_top, inner_left, inner_bottom, inner_right, false, feature, false);
    return true;
}

bool build_overlapping_rooms() {
    bool lit = roll_room_lit();
    int rolls[8];
    const int sides[8] = {4, 13, 3, 9, 3, 9, 4, 13};
    for (int i = 0; i < 8; i++) rolls[i] = build_roll(sides[i]);
    const int a1 = rolls[0], b1 = rolls[1], a2 = rolls[2], b2 = rolls[3];
    const int c1 = rolls[4], d1 = rolls[5], c2 = rolls[6], d2 = rolls[7];
    // The narrow form has 11 columns left of the centre and 10 right of it. At the limits of b1 =
    // 6 and b2 = 7 the walls lie 8 left and 9 right, which still fits.
    int width = b1 >= 7 || b2 >= 8 || d1 >= 7 || d2 >= 8 ? 33 : 22;
    int cy, cx;
    if (!reserve_room_space(cy, cx, 11, width)) return false;
    // The added 1 makes each rectangle cover the centre and the grids around it even when all its
    // rolls are 0, so the two always overlap and form a single room.
    const floor_rect room_a{cy - a1 - 1, cx - b1 - 1, cy + a2 + 1, cx + b2 + 1};
    const floor_rect room_b{cy - c1 - 1, cx - d1 - 1, cy + c2 + 1, cx + d2 + 1};
    if (!lay_two_walled_floors(room_a, room_b, lit)) return false;

    // From depth 12 on, one room in 40 goes on to the extras.
    if (depth() < 12 || !build_chance(40)) return true;
    if (!build_chance(3)) {
        place_room_monsters('7', depth(), 2 + build_roll(5), cy, cx, 5, width / 2);
        return true;
    }
    // The lava spans 3 x 3 up to 5 x 7 grids and always includes the centre.
    int top = cy - build_roll(2) - 1;
    int bottom = cy + build_roll(2) + 1;
    int left = cx - build_roll(3) - 1;
    int right = cx + build_roll(3) + 1;
    build_split_room(top, left, bottom, right, false, feat_lava, false);
    if (depth() < 46) {
        place_room_monsters('u', depth(), 2 + build_roll(3), cy, cx, 5, width / 2);
    } else {
        place_room_monsters('U', depth(), 3 + build_roll(5), cy, cx, 5, width / 2);
    }
    return true;
}

bool build_cross_room() {
    bool lit = roll_room_lit();
    int a = build_roll(2), b = build_roll(9);
    int cy, cx;
    if (!reserve_room_space(cy, cx, 2 * a + 7, 2 * b + 7)) return false;
    // The two bars. A short bar in one block at the side of the level reaches past it: no room
    // then.
    const floor_rect vertical{cy - a - 3, cx - 1, cy + a + 3, cx + 1};
    const floor_rect horizontal{cy - 1, cx - b - 3, cy + 1, cx + b + 3};
    if (!lay_two_walled_floors(vertical, horizontal, lit)) return false;

    switch (build_roll(4)) {
        // A solid block fills the crossing, but the bars stay joined only where they reach around
        // it; a roll of 0 leaves the cross plain.
        case 1: fill_rect_feature(cy - 1, cx - 1, cy + 1, cx + 1, feat_inner_granite); break;
        case 2:
            // A closet at the centre holding treasure and its keeper.
            draw_rect_outline(cy - 1, cx - 1, cy + 1, cx + 1, feat_inner_granite);
            // The door goes in after the outline, which would otherwise wall it over again.
            mark_random_side_midpoint(cy - 1, cx - 1, cy + 1, cx + 1, feat_secret_door);
            place_object_for_level(cy, cx, depth() + 2);
            // The keeper is drawn four levels deeper than the depth, and the level is put back
            // straight after so that later monsters are not affected.
            monster_generation_level = static_cast<int16_t>(depth() + 4);
            place_level_monster(cy, cx, true, true, false);
            monster_generation_level = static_cast<int16_t>(depth());
            scatter_traps(1 + build_roll(3), cy, cx, 4, 4);
            break;
        case 3:
            // The chances chain: one in three narrows the crossing, 2 in 9 get a cross of walls, 4
            // in 27 a single pillar, and 8 in 27 stay open.
            if (build_chance(3)) {
                for (int s : {-1, 1}) {
                    // Across both values of s these eight pillars flank the mouths of the four
                    // arms, leaving a gap one grid wide in each.
                    set_grid_feature(cy + s, cx - 2, feat_inner_granite);
                    set_grid_feature(cy + s, cx + 2, feat_inner_granite);
                    set_grid_feature(cy - 2, cx + s, feat_inner_granite);
                    set_grid_feature(cy + 2, cx + s, feat_inner_granite);
                }
                // The side midpoints of this 5 x 5 square are exactly the four gaps between the
                // pillars, so the doors close off the crossing.
                if (build_chance(3)) mark_side_midpoints(cy - 2, cx - 2, cy + 2, cx + 2, feat_secret_door);
            } else if (build_chance(3)) {
                draw_centre_cross(cy - 1, cx - 1, cy + 1, cx + 1, feat_inner_granite);
            } else if (build_chance(3)) {
                set_grid_feature(cy, cx, feat_inner_granite);
            }
            break;
        default: break;
    }
    return true;
}

bool build_large_room() {
    bool lit = roll_room_lit();
    int cy, cx;
    if (!reserve_room_space(cy, cx, 11, 25)) return false;
    if (!lay_walled_floor(cy - 4, cx - 11, cy + 4, cx + 11, lit)) return false;
    // This inner wall stands two grids inside the outer one. It leaves a corridor one grid wide
    // around a 5 x 19 inner room, which the cases below divide up.
    const int top = cy - 3, left = cx - 10, bottom = cy + 3, right = cx + 10;
    draw_rect_outline(top, left, bottom, right, feat_inner_granite);

    switch (build_roll(4)) {
        case 0: {
            // An inner room holding a locked closet.
            mark_random_side_midpoint(top, left, bottom, right, feat_secret_door);
            draw_rect_outline(cy - 1, cx - 1, cy + 1, cx + 1, feat_inner_granite);
            // The seven rolls choose among seven consecutive door features, starting with the
            // first locked one.
            uint8_t lock = static_cast<uint8_t>(feat_locked_door_first + build_roll(7));
            mark_random_side_midpoint(cy - 1, cx - 1, cy + 1, cx + 1, lock);
            place_room_monsters(0, depth() + 2, 4, cy, cx, 2, 6);
            // One closet in five holds stairs, and the others an object made for two levels
            // deeper.
            if (build_roll(100) < 20) {
                place_room_stairs(cy, cx);
            } else {
                place_object_for_level(cy, cx, depth() + 2);
            }
            scatter_traps(1 + build_roll(3), cy, cx, 2, 4);
            break;
        }
        case 1:
            // Pillars, and perhaps a small room between them.
            mark_random_side_midpoint(top, left, bottom, right, feat_secret_door);
            fill_rect_feature(cy - 1, cx - 1, cy + 1, cx + 1, feat_inner_granite);
            if (build_chance(2)) {
                // The offset moves both side pillars one column outward together, which keeps them
                // mirrored about the centre.
                int offset = build_chance(2) ? 1 : 0;
                fill_rect_feature(cy - 1, cx - 6 - offset, cy + 1, cx - 4 - offset, feat_inner_granite);
                fill_rect_feature(cy - 1, cx + 4 + offset, cy + 1, cx + 6 + offset, feat_inner_granite);
            }
            if (build_chance(3)) {
                // The centre pillar splits this 3 x 11 box into two small chambers along the
                // middle row.
                draw_rect_outline(cy - 1, cx - 5, cy + 1, cx + 5, feat_inner_granite);
                // The roll of 0 or 1 picks row cy - 1 or cy + 1, so the door lies in the top or
                // the bottom wall of the left chamber.
                put_secret_door(cy - 1 + 2 * build_roll(2), cx - 3);
                put_secret_door(cy - 1 + 2 * build_roll(2), cx + 3);
                place_room_monsters(0, depth(), 1 + build_roll(4), cy, cx, 2, 7);
                // Two columns from the centre is the chamber grid right beside the pillar, which
                // is floor whether or not side pillars were added.
                if (build_chance(3)) place_new_object(cy, cx - 2, false, false, false);
                if (build_chance(3)) place_new_object(cy, cx + 2, false, false, false);
            }
            break;
        case 2: {
            // A checkerboard maze.
            mark_random_side_midpoint(top, left, bottom, right, feat_secret_door);
            // Walls take the grids whose row and column add up to an odd number, so the floor
            // grids touch each other only at their corners.
            for (int row = cy - 2; row <= cy + 2; row++)
                for (int column = cx - 9; column <= cx + 9; column++)
                    if ((row + column) % 2) set_grid_feature(row, column, feat_inner_granite);
            // One maze in three passes 'N', 2 in 9 pass '*' and the remaining 4 in 9 pass 0.
            char theme = build_chance(3) ? 'N' : build_chance(3) ? '*' : 0;
            place_room_monsters(theme, depth(), 1 + build_roll(6), cy, cx, 2, 9);
            set_rect_flags(cy - 2, cx - 9, cy + 2, cx + 9, grid_temporary);
            scatter_traps(2 + build_roll(4), cy, cx, 2, 9);
            scatter_treasure(depth(), 2 + build_roll(4), cy, cx, 2, 9);
            break;
        }
        default:
            // Four cells, each with its door.
            draw_centre_cross(cy - 2, cx - 9, cy + 2, cx + 9, feat_inner_granite);
            if (build_chance(2)) {
                int m = 1 + build_roll(3);
                // One offset is used with both signs and on both sides, so the doors are mirrored
                // about the centre.
                for (int s : {-m, m}) {
                    put_secret_door(cy + s, cx - 10);
                    put_secret_door(cy + s, cx + 10);
                }
            } else {
                int f = 1 + build_roll(10);
                for (int s : {-f, f}) {
                    put_secret_door(cy - 3, cx + s);
                    put_secret_door(cy + 3, cx + s);
                }
            }
            // Of the nine grids within one of the centre, five are walls of the cross. The three
            // or four treasures therefore land on the four diagonal grids, one in each cell.
            scatter_treasure(depth(), 3 + build_roll(2), cy, cx, 1, 1);
            place_room_monsters(0, depth(), 6 + build_roll(11), cy, cx, 2, 9);
            break;
    }
    return true;
}

void place_room_monsters(char theme, int level, int count, int cy, int cx, int dy, int dx) {
    // The list end is remembered so that the callback can count new entries, companions included.
    // With a count of 4 it stops the scatter once more than 8 have been added.
    const int first_end = monster_list_end;
    bool ordered = false;
    choose_monster_theme(theme, level, &ordered, true);
    monster_generation_level = static_cast<int16_t>(level);
    // The theme and level are set by now, so this asks whether such a monster exists at all;
    // without one the scatter is skipped but the reset below still runs.
    if (pick_monster_race(level)) {
        scatter_near(count, cy, cx, dy, dx, [&](int row, int column) {
            // Walls and occupied grids count as failures, so a maze uses up many of its fifty
            // refusals on walls.
            if ((cave_flags[pack_grid(row, column)] & grid_wall) || cave_monster_index[layer_index(row, column)])
                return near_refused;
            place_level_monster(row, column, true, true, true);
            // Groups and escorts may bring far more than were asked for.
            return monster_list_end - first_end > 2 * count ? near_taken_enough : near_taken;
        });
    }
    // Both settings are shared with later placements, so they are reset even when nothing was
    // placed. The level goes back to the depth, whatever it was before.
    choose_monster_theme(0, level, &ordered, true);
    monster_generation_level = static_cast<int16_t>(depth());
}

void scatter_traps(int count, int cy, int cx, int dy, int dx) {
    scatter_near(count, cy, cx, dy, dx, [](int row, int column) {
        // A trap needs floor with neither object nor monster on it, so it does not replace a door,
        // a staircase or another trap.
        if (!bare_floor(row, column)) return near_refused;
        put_hidden_trap(row, column);
        return near_taken;
    });
}

// The first argument is unnamed and has no effect here: what is placed depends on the generation
// level in force.
void scatter_treasure(int, int count, int cy, int cx, int dy, int dx) {
    scatter_near(count, cy, cx, dy, dx, [](int row, int column) {
        // Unlike bare_floor this ignores monsters, so treasure may lie under one that is already
        // standing there.
        if (feature_at(row, column) != feat_floor || cave_object_index[layer_index(row, column)])
            return near_refused;
        // Rolls 67 to 99 give gold, which is 33 in 100; the others give an object.
        if (build_roll(100) > 66) {
            place_new_gold(row, column);
        } else {
            place_new_object(row, column, false, false, false);
        }
        return near_taken;
    });
}

void place_room_stairs(int row, int column) {
    if (!check_grid_on_level(row, column)) return;
    // Nothing is laid over an object or over a feature other than floor, and the caller is not
    // told.
    if (feature_at(row, column) != feat_floor || cave_object_index[layer_index(row, column)]) return;
    int d = depth();
    if (d == 0) {
        set_down_staircase(row, column);
    } else if (!depth_has_quest(d) && d < deepest_level && build_roll(100) < 50) {
        set_down_staircase(row, column);
    } else {
        set_up_staircase(row, column);
    }
}

// Neither setter checks the grid, so whatever feature was there is replaced; callers must make
// sure first that it lies on the level and may be overwritten.
void set_up_staircase(int row, int column) { set_grid_feature(row, column, feat_up_staircase); }
void set_down_staircase(int row, int column) { set_grid_feature(row, column, feat_down_staircase); }
