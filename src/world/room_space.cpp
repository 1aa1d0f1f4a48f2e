/*
 * Reserves places for rooms on a coarse map of blocks and supplies the rectangle routines that
 * draw them. A builder first calls reserve_room_space, which picks free blocks and returns their
 * centre, then works out its bounds from that centre and lays flags and features. The block map,
 * the room count and the list of centres live in the shared level_build_state, which must exist
 * before a reservation. Features and flags go straight into the level's layers.
 */
#include "world/room_space.h"

#include <algorithm>

#include "foundation/random.h"
#include "world/generation_state.h"
#include "world/level_layers.h"

namespace {

constexpr int reserve_tries = 25;

// Moves the first block column so that wide rooms line up with the thirds of the level.
int align_block_column(int c, int bc) {
    if (bc > 2 && bc % 3 == 0) {
        // The two tests together bring c to a multiple of 3: 5 becomes 6, and 4 becomes 3.
        if (c % 3 == 2) c++;
        if (c % 3 == 1) c--;
    } else if (bc > 2) {
        // For bc = 4, c = 4 gives a middle of 6 and steps down to 3, while c = 10 gives 12 and
        // steps up to 11.
        int step = c + bc / 2 > 9 ? 1 : -1;  // away from the middle
        if (c % 3 == 2 && bc % 3 == 2) c += step;
        if (c % 3 == 1) c += step;
    } else if (bc == 2 && c % 3 == 2) {
        // Two blocks starting at 5 would straddle the thirds; 4 or 6 keeps both within one.
        c += random_below(2) ? 1 : -1;
    }
    return c;
}

bool blocks_free(const level_build_record& state, int r, int c, int br, int bc) {
    // The bounds test has to precede the loops, which index block_map directly.
    if (r + br > block_row_count || c < 0 || c + bc > block_column_count) return false;
    for (int y = r; y < r + br; y++)
        for (int x = c; x < c + bc; x++)
            if (state.block_map[y][x]) return false;
    return true;
}

// Clips the rectangle to the level; false when nothing is left.
bool clip_to_level(int& top, int& left, int& bottom, int& right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, level_height - 1);
    right = std::min(right, level_width - 1);
    return top <= bottom && left <= right;
}

void put_feature(int row, int column, uint8_t feature) {
    if (grid_on_level(row, column)) set_grid_feature(row, column, feature);
}

}  // namespace

bool reserve_room_space(int& centre_row, int& centre_column, int height, int width) {
    level_build_record& state = *level_build_state;
    if (state.room_count >= build_room_max) return false;
    // Sizes round up to whole blocks: 11 rows fit in one block, 12 need two, and 25 columns need
    // three.
    int br = (height - 1) / block_size + 1;
    int bc = (width - 1) / block_size + 1;
    if (bc == 2) {
        if (random_below(3) == 0) bc = 3;
    } else if (bc == 1) {
        // A single block stays single half the time, and otherwise becomes two or three wide with
        // equal chance.
        if (random_below(2) == 0) bc = 2 + static_cast<int>(random_below(2));
    }
    for (int t = 0; t < reserve_tries; t++) {
        // The roll may start a room past the last row that holds it; blocks_free refuses that and
        // the try is spent.
        int r = static_cast<int>(random_below(block_row_count + br));
        int c = align_block_column(static_cast<int>(random_below(block_column_count + bc)), bc);
        if (!blocks_free(state, r, c, br, bc)) continue;
        // For c = 3 and bc = 3 the blocks cover columns 33 to 65, and 9 * 11 / 2 gives the middle,
        // 49.
        centre_row = (2 * r + br) * block_size / 2;
        centre_column = (2 * c + bc) * block_size / 2;
        state.room_centres[state.room_count] = make_build_grid(centre_row, centre_column);
        state.room_count++;
        // The count was raised first, so blocks carry room numbers from 1 and 0 is left to mean
        // free.
        for (int y = r; y < r + br; y++)
            for (int x = c; x < c + bc; x++) state.block_map[y][x] = state.room_count;
        return true;
    }
    return false;
}

bool mark_room_area(int top, int left, int bottom, int right, bool lit) {
    // Two opposite corners on the level put the whole rectangle on it.
    if (!grid_on_level(top, left) || !grid_on_level(bottom, right)) return false;
    set_rect_flags(top, left, bottom, right, lit ? grid_room | grid_glowing : grid_room);
    return true;
}

void fill_rect_feature(int top, int left, int bottom, int right, uint8_t feature) {
    if (!clip_to_level(top, left, bottom, right)) return;
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++) set_grid_feature(row, column, feature);
}

void set_rect_flags(int top, int left, int bottom, int right, uint8_t bits) {
    if (!clip_to_level(top, left, bottom, right)) return;
    for (int row = top; row <= bottom; row++)
        for (int column = left; column <= right; column++) cave_flags[pack_grid(row, column)] |= bits;
}

// Each grid is tested by itself instead of clipping the bounds, since clipping would pull a wall
// that lies off the level inward to its edge.
void draw_rect_outline(int top, int left, int bottom, int right, uint8_t feature) {
    for (int row = top; row <= bottom; row++) {
        put_feature(row, left, feature);
        put_feature(row, right, feature);
    }
    for (int column = left; column <= right; column++) {
        put_feature(top, column, feature);
        put_feature(bottom, column, feature);
    }
}

void draw_centre_cross(int top, int left, int bottom, int right, uint8_t feature) {
    // With an even number of rows or columns the middle is the upper or left one of the two: 4 and
    // 7 give 5.
    int middle_row = (top + bottom) / 2, middle_column = (left + right) / 2;
    for (int row = top; row <= bottom; row++) put_feature(row, middle_column, feature);
    for (int column = left; column <= right; column++) put_feature(middle_row, column, feature);
}

void mark_side_midpoints(int top, int left, int bottom, int right, uint8_t feature) {
    int middle_row = (top + bottom) / 2, middle_column = (left + right) / 2;
    put_feature(top, middle_column, feature);
    put_feature(middle_row, left, feature);
    put_feature(bottom, middle_column, feature);
    put_feature(middle_row, right, feature);
}

void mark_random_side_midpoint(int top, int left, int bottom, int right, uint8_t feature) {
    int middle_row = (top + bottom) / 2, middle_column = (left + right) / 2;
    switch (random_below(4)) {
        case 0: put_feature(top, middle_column, feature); break;
        case 1: put_feature(middle_row, left, feature); break;
        case 2: put_feature(bottom, middle_column, feature); break;
        default: put_feature(middle_row, right, feature); break;
    }
}
