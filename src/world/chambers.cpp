/*
 * Builds the room in stages that hand work on through the feature layer: walled chambers are
 * stamped over one another, corners are closed, a flood opens one network from near the middle,
 * and chambers left out are joined to it. Only then are the temporary marks settled into doors,
 * walls and granite, and monsters put on the remaining floor. The order matters, since each stage
 * reads the features the one before it left. The flood stack is shared by all calls of
 * open_chamber_area, so that method must not be entered again while it runs.
 */
#include "world/chambers.h"

#include <algorithm>
#include <cstring>

#include "foundation/format.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_placement.h"
#include "monsters/race_allocation.h"
#include "world/doors_traps.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/monster_themes.h"
#include "world/room_space.h"

namespace {

constexpr uint8_t chamber_mark = feat_magma;
constexpr uint8_t door_mark = feat_open_door;      // a door place the network has not reached
constexpr uint8_t passed_door = feat_broken_door;  // a door place the network passes
constexpr int door_tries = 20;
constexpr int start_tries = 50;
constexpr int join_passes = 100;
constexpr int monster_tries = 300;

// Grids waiting in the flood; each is pushed once, when it is opened.
uint16_t flood_stack[level_grid_count];

int depth() { return player->current_depth; }
int feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }

// All four edges belong to the rectangle.
struct rect {
    int top, left, bottom, right;
    bool holds(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
};

// How many of the 8 neighbours hold one of the two features.
int count_neighbours(int row, int column, int a, int b) {
    int count = 0;
    for (int d = 0; d < 8; d++) {
        const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
        if (!grid_on_level(r, c)) continue;
        const int f = feature_at(r, c);
        // Passing the same feature twice is fine, as a neighbour adds at most 1. Neighbours off
        // the level count as neither.
        count += f == a || f == b;
    }
    return count;
}

// Walls enclosing more than five of the eight neighbours close off the corners between them.
void close_chamber_corners(const rect& room) {
    for (int row = room.top; row <= room.bottom; row++) {
        for (int column = room.left; column <= room.right; column++) {
            if (!grid_fully_inside(row, column)) continue;
            // The marked grid in the corner of a chamber has 5 walls about it and stays open; one
            // in a passage a single grid wide has 6 and is filled. The scan changes the level as
            // it goes, so walls made here count for the grids after them.
            const int walls = count_neighbours(row, column, feat_inner_granite, feat_granite);
            if (walls > 5 || (walls == 5 && feature_at(row, column) != chamber_mark))
                set_grid_feature(row, column, feat_inner_granite);
        }
    }
}

// Starts the network at a marked grid near the middle (or the last one tried).
void open_chamber_start(const rect& room, int height, int width) {
    int row = 0, column = 0;
    for (int t = 0; t < start_tries; t++) {
        // The start is taken from about the middle half: at height 33 the row offset is 8 to 23.
        row = room.top + (height - 1) / 4 + static_cast<int>(random_below((height - 1) / 2));
        column = room.left + (width - 1) / 4 + static_cast<int>(random_below((width - 1) / 2));
        if (feature_at(row, column) == chamber_mark) break;
    }
    set_grid_feature(row, column, feat_floor);
    open_chamber_area(row, column, room.top, room.left, room.bottom, room.right);
}

// A marked grid beside the network through one wall (a door) or two (broken through) joins it.
bool join_chamber_grid(const rect& room, int row, int column) {
    for (int d = 0; d < 4; d++) {
        const int dy = adjacent_dy[d], dx = adjacent_dx[d];
        const int r1 = row + dy, c1 = column + dx, r2 = r1 + dy, c2 = c1 + dx, r3 = r2 + dy, c3 = c2 + dx;
        // Holding the second grid is enough, since the first lies between it and the start. The
        // direction is a straight line, so the door or breach always leads directly into the
        // network.
        if (!room.holds(r2, c2) || feature_at(r1, c1) != feat_inner_granite) continue;
        if (feature_at(r2, c2) == feat_floor) {
            set_grid_feature(r1, c1, passed_door);
        } else if (feature_at(r2, c2) == feat_inner_granite && room.holds(r3, c3) && feature_at(r3, c3) == feat_floor) {
            set_grid_feature(r1, c1, feat_floor);
            set_grid_feature(r2, c2, feat_floor);
        } else {
            continue;
        }
        // The flood opens only the neighbours of its start, so the joined grid itself must be made
        // floor first.
        set_grid_feature(row, column, feat_floor);
        open_chamber_area(row, column, room.top, room.left, room.bottom, room.right);
        return true;
    }
    return false;
}

void join_chambers(const rect& room) {
    // A chamber joined late in a pass can bring one scanned earlier within reach, so passes go on
    // until one changes nothing.
    for (int pass = 0; pass < join_passes; pass++) {
        bool changed = false;
        // The last row and column can be left out because wall_chamber marks only the inside of a
        // chamber, never the room's edge.
        for (int row = room.top; row < room.bottom; row++)
            for (int column = room.left; column < room.right; column++)
                if (grid_fully_inside(row, column) && feature_at(row, column) == chamber_mark)
                    changed |= join_chamber_grid(room, row, column);
        if (!changed) return;
    }
}

// Door places the network passed become doors; the others, walls.
void settle_chamber_doors(const rect& room) {
    for (int row = room.top; row <= room.bottom; row++) {
        for (int column = room.left; column <= room.right; column++) {
            // The feature is read once, so a random door that comes out as a broken door is not
            // rolled again.
            const int f = feature_at(row, column);
            if (f == door_mark) set_grid_feature(row, column, feat_inner_granite);
            if (f == passed_door) put_random_door(row, column);
        }
    }
}

// Walls and marks out of the network's sight go back to granite, marks beside it become walls;
// the network and what it touches are the room; walls against granite are its outline.
void settle_chamber_walls(const rect& room, bool lit) {
    // The scan goes one grid beyond the room, cut off at the level's edge, to take in granite
    // around the outermost walls.
    const rect rim{std::max(room.top - 1, 0), std::max(room.left - 1, 0), std::min(room.bottom + 1, level_height - 1),
                   std::min(room.right + 1, level_width - 1)};
    const uint8_t flags = lit ? grid_room | grid_glowing : grid_room;
    for (int row = rim.top; row <= rim.bottom; row++) {
        for (int column = rim.left; column <= rim.right; column++) {
            const int f = feature_at(row, column);
            if (f == feat_inner_granite || f == chamber_mark) {
                // Marks can still touch floor here, because the two grids broken through in
                // join_chamber_grid are not flooded from.
                if (!count_neighbours(row, column, feat_floor, feat_floor)) {
                    set_grid_feature(row, column, feat_granite);
                } else if (f == chamber_mark) {
                    set_grid_feature(row, column, feat_inner_granite);
                }
            } else if (f == feat_floor) {
                for (int d = 0; d < 9; d++) {
                    const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
                    // Flags are only added, so an unlit room keeps any glow the grids already had.
                    if (grid_on_level(r, c)) cave_flags[pack_grid(r, c)] |= flags;
                }
            }
        }
    }
    // This needs a second scan: which walls border on granite is known only after the first has
    // turned the unused ones back. Outer granite is not counted as granite, so the changes made
    // here do not spread.
    for (int row = rim.top; row <= rim.bottom; row++)
        for (int column = rim.left; column <= rim.right; column++)
            if (grid_fully_inside(row, column) && feature_at(row, column) == feat_inner_granite &&
                count_neighbours(row, column, feat_granite, feat_granite))
                set_grid_feature(row, column, feat_outer_granite);
}

// The theme's monsters on free floor of the room, most of them asleep.
void stock_chambers(const rect& room, int height, int width) {
    const int d = depth();
    // At depth 30 the roll gives 25 to 35, which picks row 4, 5 or 6 of the symbol table; the
    // bounds 5 and 60 keep the row within 0 to 11.
    const int k = std::clamp(static_cast<int>(random_below(11)) + d - 5, 5, 60);
    const char code = pit_theme_symbols[k / 5 - 1][random_below(pit_theme_code_count)];
    const int level = d > 59 ? d + 5 : d + d / 12;
    bool ordered = false;
    const char* chosen = choose_monster_theme(code, level, &ordered, true);
    char name[80] = "";
    if (chosen) format_to_buffer(name, sizeof name, "%s", chosen);
    // The name is a local copy because the note below is written after the theme has been dropped.
    if (name[0] && std::strcmp(name, "misc") != 0 && pick_monster_race(level)) {
        set_rect_flags(room.top, room.left, room.bottom, room.right, grid_temporary);
        // Depth 30 gives 25 monsters and depth 44 gives 34; deeper levels stay at 35. The extra 15
        // need the theme's symbols to appear in the list as one unbroken run.
        int count = d > 44 ? 35 : d * 2 / 3 + 5;
        if (std::strstr("abciBCFKRS", monster_theme_state.symbols)) count += 15;
        // A try on an occupied grid or on anything but floor is used up without lowering the
        // count, so a cramped room may get fewer monsters.
        for (int t = 0; t < monster_tries && count > 0; t++) {
            const int row = room.top + static_cast<int>(random_below(height));
            const int column = room.left + static_cast<int>(random_below(width));
            const int layer = layer_index(row, column);
            if (cave_feature[layer] != feat_floor || cave_object_index[layer] || cave_monster_index[layer]) continue;
            place_monster_with_company(row, column, repick_monster_race(level), random_below(3) != 0, false);
            count--;
        }
        drop_monster_theme();
        char note[128];
        format_to_buffer(note, sizeof note, "Room of chambers (%s)", name);
        cheat_room_note(note);
        level_rating = static_cast<int16_t>(level_rating + 10);
        // At depth 10 this is 41 in 50, halved by the second roll; below depth 50 it cannot
        // happen.
        if (static_cast<int>(random_below(50)) + 1 >= d && one_in(2)) level_is_special = 1;
    }
    // This also covers the paths where no monsters were placed, so the theme does not carry over
    // to later placement.
    drop_monster_theme();
}

}  // namespace

void wall_chamber(int top, int left, int bottom, int right) {
    // The fill wipes out older walls inside the new chamber, while the outline below replaces only
    // granite and marks and so leaves older door places standing.
    fill_rect_feature(top + 1, left + 1, bottom - 1, right - 1, chamber_mark);
    auto wall = [](int row, int column) {
        if (!grid_on_level(row, column)) return;
        const int f = feature_at(row, column);
        if (f == feat_granite || f == chamber_mark) set_grid_feature(row, column, feat_inner_granite);
    };
    for (int column = left; column <= right; column++) {
        wall(top, column);
        wall(bottom, column);
    }
    for (int row = top + 1; row < bottom; row++) {
        wall(row, left);
        wall(row, right);
    }
    for (int t = 0; t < door_tries; t++) {
        int row, column;
        if (one_in(2)) {
            row = one_in(2) ? top : bottom;
            column = left + static_cast<int>(random_below(right - left + 1));
        } else {
            column = one_in(2) ? left : right;
            row = top + static_cast<int>(random_below(bottom - top + 1));
        }
        if (!grid_fully_inside(row, column) || feature_at(row, column) != feat_inner_granite) continue;
        // A door place needs at most two wall neighbours and no other door place beside it. That
        // suits a plain stretch of wall and refuses crossings and the grids next to a corner.
        if (count_neighbours(row, column, door_mark, door_mark) ||
            count_neighbours(row, column, feat_inner_granite, feat_inner_granite) + 1 > 3)
            continue;
        set_grid_feature(row, column, door_mark);
        return;
    }
}

void settle_chamber_room(int top, int left, int bottom, int right, bool lit) {
    const rect room{top, left, bottom, right};
    // Doors go first: unreached door places must already be walls when the wall step decides which
    // walls to keep.
    settle_chamber_doors(room);
    settle_chamber_walls(room, lit);
}

void open_chamber_area(int row, int column, int top, int left, int bottom, int right) {
    const rect room{top, left, bottom, right};
    int count = 0;
    // The start is not tested, so the callers make it floor beforehand.
    flood_stack[count++] = pack_grid(row, column);
    while (count) {
        const uint16_t grid = flood_stack[--count];
        for (int d = 0; d < 9; d++) {
            const int r = packed_row(grid) + adjacent_dy[d], c = packed_column(grid) + adjacent_dx[d];
            if (!room.holds(r, c) || !grid_on_level(r, c)) continue;
            const int f = feature_at(r, c);
            if (f != chamber_mark && f != door_mark) continue;
            // The feature changes before the push, so a grid no longer matches when met again and
            // enters the stack once. Door places are pushed too, which lets the flood run on into
            // the next chamber.
            set_grid_feature(r, c, f == chamber_mark ? static_cast<uint8_t>(feat_floor) : passed_door);
            flood_stack[count++] = pack_grid(r, c);
        }
    }
}

bool build_chamber_room() {
    const int d = depth();
    // The roll is at most 44, so the room is never lit from depth 44 down.
    const bool lit = random_below(45) > d;
    int size = 4;
    // At depth 40 size 4 comes up in 25 of 100 rooms, size 3 in 30 and size 2 in 45.
    if (random_below(160) >= d) size = random_below(100) < d ? 3 : 2;
    const int height = 11 * size;
    const int width = height + 11 * static_cast<int>(random_below(3));
    int cy, cx;
    if (!reserve_room_space(cy, cx, height, width)) return false;
    const rect room{cy - height / 2, cx - width / 2, cy + (height - 1) / 2, cx + (width - 1) / 2};
    if (!grid_on_level(room.top, room.left) || !grid_on_level(room.bottom, room.right)) return false;

    // A room of 33 by 44 gets 1376 / 80 + 10 = 27 chambers.
    const int chambers = (height - 1) * (width - 1) / 80 + 10;
    for (int i = 0; i < chambers; i++) {
        const int s = static_cast<int>(random_below(4));
        const int e = static_cast<int>(random_below(10));
        const int f = static_cast<int>(random_below(4));
        // Even in the smallest room, 22 by 22, the bounds stay positive, at least 13 here and 7
        // for the column. A chamber is 4 to 10 rows by 4 to 16 columns and ends on the room's edge
        // at the furthest.
        const int row_offset = static_cast<int>(random_below(room.bottom - f - s - room.top - 2));
        const int column_offset = static_cast<int>(random_below(width - 1 - s - e - 2));
        const int top = room.top + row_offset, left = room.left + column_offset;
        wall_chamber(top, left, std::min(room.bottom, top + s + f + 3), std::min(room.right, left + s + e + 3));
    }
    close_chamber_corners(room);
    open_chamber_start(room, height, width);
    join_chambers(room);
    settle_chamber_room(room.top, room.left, room.bottom, room.right, lit);
    stock_chambers(room, height, width);
    note_built_room(room_chambers, room.top, room.left, room.bottom, room.right);
    return true;
}
