/*
 * Works out which grids the player has in view and which of them are seen. A table built once
 * describes one eighth of the circle around the player, giving each grid the slopes of sight that
 * cross it as bits. Each update walks that table eight times, mirrored, with a mask of the slopes
 * still open, and walls strike their slopes out of the mask. The result lives in the cave flags
 * and in the list of grids in view, which the next update uses to clear the old view and redraw
 * only what changed. The table must be built before the first update.
 */
#include "world/view.h"

#include <cassert>
#include <vector>

#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/sort.h"
#include "game/specialties.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/map_output.h"

view_info view_info_table[view_info_capacity];
int32_t view_grid_max = 0;
int32_t view_slope_max = 0;
// One bit for each slope, all open at the start of an octant.
uint32_t view_start_masks[4] = {};
// Entries of view_grids in use. They are exactly the grids whose view flags the next update must
// clear.
int32_t view_grid_count = 0;
// When set, may change the limits before they are checked and used.
void (*adjust_view_table_limits)(view_table_limits* limits) = nullptr;

namespace {

// Slopes are scaled by 100000: the slope 1 of the diagonal is 100000.
constexpr int slope_scale = 100000;
// Larger than any slope the build produces, so the first slope of a grid always becomes its
// lowest.
constexpr int no_slope_yet = 999999999;

// The working area of the build: the slope list and each grid's lowest and highest slope.
struct view_build_area {
    int range;
    int slope_limit;
    std::vector<int> slopes;
    std::vector<int> lowest, highest;  // (range + 1) x (range + 1), by y then x
    view_build_area(int r, int slope_count)
        : range(r), slope_limit(slope_count), lowest((r + 1) * (r + 1), no_slope_yet), highest((r + 1) * (r + 1), 0) {
        slopes.reserve(slope_count);
    }
    int at(int y, int x) const { return y * (range + 1) + x; }
};

[[noreturn]] void stop_building(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    vstrnfmt(text, sizeof text, format, args);
    va_end(args);
    stop_with_error(text);
}

// Only slopes above 0 and up to the diagonal enter the shared list, each once, but every slope
// widens the grid's own span. Grid (1,1) has corners 33333, 100000, 100000 and 300000: the list
// gains 33333 and 100000, while the span runs from 33333 to 300000.
void add_view_slope(view_build_area* table, int y, int x, int slope) {
    if (slope > 0 && slope <= slope_scale) {
        bool known = false;
        for (int s : table->slopes) known |= s == slope;
        if (!known) {
            if (static_cast<int>(table->slopes.size()) >= table->slope_limit)
                stop_building("Too many slopes (%d)!", table->slope_limit);
            table->slopes.push_back(slope);
        }
    }
    int i = table->at(y, x);
    if (slope < table->lowest[i]) table->lowest[i] = slope;
    if (slope > table->highest[i]) table->highest[i] = slope;
}

// The sort works through hooks on untyped data; this one orders the slopes upward.
bool compare_slopes(void* a, void*, int i, int j) {
    const int* slopes = static_cast<const int*>(a);
    return slopes[i] <= slopes[j];
}

void swap_slopes(void* a, void*, int i, int j) {
    int* slopes = static_cast<int*>(a);
    int t = slopes[i];
    slopes[i] = slopes[j];
    slopes[j] = t;
}

// The masks hold as many set bits as there are slopes: 32 + 4 = 36 for the small device, 3 x 32 +
// 30 = 126 otherwise.
view_table_limits limits_for_device(bool small_device) {
    if (small_device) return {10, 48, 36, {0xFFFFFFFFu, 0xFu, 0, 0}};
    return {20, 161, 126, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x3FFFFFFFu}};
}

// Adding the result to a packed grid moves it by both steps at once. A step of (-1, 2) packs to
// -254, and unpack_offset gets -1 and 2 back.
int16_t packed_offset(int dy, int dx) { return static_cast<int16_t>(dy * 256 + dx); }

void fill_record(view_info& record, const view_build_area& area, int y, int x, bool origin) {
    record = view_info{};
    // The eight mirror images of the grid, one for each octant. The order must be the same in
    // every record, since a walk uses one index throughout.
    const int moves[8][2] = {{y, x}, {x, y}, {x, -y}, {y, -x}, {-y, -x}, {-x, -y}, {-x, y}, {-y, x}};
    for (int j = 0; j < 8; j++) record.grid_offsets[j] = packed_offset(moves[j][0], moves[j][1]);
    if (!origin) {
        uint32_t words[4] = {};
        int i = area.at(y, x);
        for (int k = 0; k < static_cast<int>(area.slopes.size()); k++) {
            int slope = area.slopes[k];
            // Strict on both sides: a slope that only touches a corner does not cross the grid.
            // Slope 37 becomes bit 5 of word 1, so the list must be in its final order before any
            // record is filled.
            if (area.lowest[i] < slope && slope < area.highest[i]) words[k / 32] |= 1u << (k % 32);
        }
        record.slopes_0 = words[0];
        record.slopes_32 = words[1];
        record.slopes_64 = words[2];
        record.slopes_96 = words[3];
    }
    record.y = static_cast<uint8_t>(y);
    record.x = static_cast<uint8_t>(x);
    record.distance = static_cast<uint8_t>(grid_distance(0, 0, y, x));
    // The distance along a row, column or diagonal; 0 for a grid that lies on none of them.
    record.axis_distance = static_cast<uint8_t>(y == 0 ? x : (x == 0 || x == y) ? y : 0);
}

// Breadth first from the origin: each record's successors are appended as they are found; a
// successor that is the record appended last is shared, not appended again.
void fill_view_table(const view_build_area& area) {
    for (view_info& record : view_info_table) record = view_info{};
    int count = 1;
    fill_record(view_info_table[0], area, 0, 0, true);
    auto successor = [&](int y, int x) -> uint8_t {
        // 0 can stand for no successor because record 0 is the origin, which no grid leads to.
        if (grid_distance(0, 0, y, x) > area.range) return 0;
        const view_info& last = view_info_table[count - 1];
        // Looking at the last record is enough because the table grows column by column. Grid
        // (0,1) appends (0,2) and (1,2); then (1,1) asks for (1,2) again, finds it last and adds
        // only (2,2).
        if (count > 1 && last.y == y && last.x == x) return static_cast<uint8_t>(count - 1);
        assert(count < view_info_capacity && "the view table is full");
        fill_record(view_info_table[count], area, y, x, false);
        return static_cast<uint8_t>(count++);
    };
    for (int i = 0; i < count; i++) {
        int y = view_info_table[i].y, x = view_info_table[i].x;
        uint8_t next_0 = successor(y, x + 1);
        uint8_t next_1 = successor(y + 1, x + 1);
        // A diagonal grid leads on only along the diagonal, so both links are the same and the
        // walk drops the repeat. The grid beside it is reached from the row below the diagonal.
        view_info_table[i].next_0 = y == x ? next_1 : next_0;
        view_info_table[i].next_1 = next_1;
    }
}

}  // namespace

int build_view_tables() {
    view_table_limits limits = limits_for_device(option_on(opt_adult_small_device));
    if (adjust_view_table_limits) adjust_view_table_limits(&limits);
    assert(limits.range >= 1 && limits.grid_count <= view_info_capacity &&
           limits.slope_count <= view_slope_capacity && "the view table cannot hold these limits");
    view_grid_max = limits.grid_count;
    view_slope_max = limits.slope_count;
    for (int i = 0; i < 4; i++) view_start_masks[i] = limits.start_masks[i];

    const int range = limits.range;
    view_build_area area(range, view_slope_max);
    int grids = 0;
    for (int y = 0; y <= range; y++) {
        for (int x = y; x <= range; x++) {
            if (grid_distance(0, 0, y, x) > range) continue;
            // The counts must match the limits exactly; too many stops here, too few after the
            // loops.
            if (grids >= view_grid_max) stop_building("Too many grids (%d >= %d)!", grids, view_grid_max);
            grids++;
            // The slopes of the grid's four corners.
            long low = 100000000L * y - 50000000L, high = 100000000L * y + 50000000L;
            // Tops are scaled by 100000000 and bottoms by 1000, so each quotient is a slope times
            // 100000. The half-grid shift keeps the divisor from being 0: at x = 0 it is -500 or
            // 500. At y = 20 the highest value is 2050000000, which still fits 32 bits.
            long near = 1000L * x - 500L, far = 1000L * x + 500L;
            add_view_slope(&area, y, x, static_cast<int>(low / far));
            add_view_slope(&area, y, x, static_cast<int>(low / near));
            add_view_slope(&area, y, x, static_cast<int>(high / far));
            add_view_slope(&area, y, x, static_cast<int>(high / near));
        }
    }
    int slopes = static_cast<int>(area.slopes.size());
    if (grids < view_grid_max) stop_building("Too few grids (%d < %d)!", grids, view_grid_max);
    if (slopes < view_slope_max) stop_building("Too few slopes (%d < %d)!", slopes, view_slope_max);

    // The hooks are globals, so they must be set right before the sort that uses them.
    sort_compare_hook = compare_slopes;
    sort_swap_hook = swap_slopes;
    sort_with_hooks(area.slopes.data(), nullptr, slopes);

    fill_view_table(area);

    // Records 1 and 2 are grids (0,1) and (1,1), where every walk starts. Together they must cross
    // exactly the slopes of the start mask, or the build stops.
    const view_info& a = view_info_table[1];
    const view_info& b = view_info_table[2];
    uint32_t start[4] = {a.slopes_0 | b.slopes_0, a.slopes_32 | b.slopes_32, a.slopes_64 | b.slopes_64,
                         a.slopes_96 | b.slopes_96};
    for (int i = 0; i < 4; i++) {
        if (start[i] != view_start_masks[i])
            stop_building("%x\n%x\n%x\n%x\n", start[0], start[1], start[2], start[3]);
    }
    return 0;
}

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// The row and column steps of a packed offset whose column step is below 128 either way.
void unpack_offset(int offset, int* dy, int* dx) {
    *dy = (offset + 128) >> 8;
    *dx = offset - *dy * 256;
}

// How far the player sees what no other light shows: the light source reaches one grid
// further than its radius; without one, the unlight specialty sees two grids.
int sight_radius() {
    // Callers test distance < radius, so a light radius of 2 gives 3 and shows distances 0, 1 and
    // 2. A result of 0 shows only grids that glow.
    int radius = player->light_radius;
    if (radius > 0) return radius + 1;
    if (player_has_specialty(specialty_unlight)) return 3;
    return radius;
}

// A lit wall shows only when the grid before it, toward the player, is lit too: a lit room's
// wall does not show from the dark corridor outside it.
bool lit_from_the_players_side(int grid, int offset) {
    int dy, dx;
    unpack_offset(offset, &dy, &dx);
    // Steps back one grid toward the player on each axis that has an offset: from 2 rows down and
    // 5 columns right, to 1 down and 4 right.
    return cave_flags[grid - sign(dy) * 256 - sign(dx)] & grid_glowing;
}

// Callers check grid_in_view first; adding a grid twice would list it twice.
void add_to_view(uint16_t grid, bool seen, int* count) {
    assert(*count < view_grid_capacity && "too many grids in view");
    cave_flags[grid] |= seen ? grid_in_view | grid_seen : grid_in_view;
    view_grids[(*count)++] = grid;
}

// The walk of one octant: the queue holds each record at most once.
void walk_octant(int octant, uint16_t origin, int radius, int* count) {
    uint8_t queue[view_info_capacity];
    int head = 0, tail = 0;
    uint8_t last = 0;
    // The grids beside the player. Record 0, the player's own grid, is added once before the
    // octants.
    queue[tail++] = 1;
    queue[tail++] = 2;
    uint32_t mask_0 = view_start_masks[0], mask_32 = view_start_masks[1];
    uint32_t mask_64 = view_start_masks[2], mask_96 = view_start_masks[3];
    while (head < tail) {
        const view_info& p = view_info_table[queue[head++]];
        // No open slope crosses this grid, so it is hidden and does not lead on to its successors.
        if (!((p.slopes_0 & mask_0) | (p.slopes_32 & mask_32) | (p.slopes_64 & mask_64) | (p.slopes_96 & mask_96)))
            continue;
        int offset = p.grid_offsets[octant];
#ifndef NDEBUG
        {
            int dy, dx;
            unpack_offset(offset, &dy, &dx);
            assert(grid_on_level(packed_row(origin) + dy, packed_column(origin) + dx) && "view walk off the level");
        }
#endif
        uint16_t grid = static_cast<uint16_t>(origin + offset);
        uint8_t flags = cave_flags[grid];
        if (!(flags & grid_wall)) {
            for (uint8_t next : {p.next_0, p.next_1}) {
                // Neighbouring records share successors, and in table order a repeat always
                // directly follows its first use, so remembering the last one queued is enough.
                if (!next || next == last) continue;
                assert(tail < view_info_capacity && "view queue overflow");
                queue[tail++] = last = next;
            }
            // Octants share the grids on the axes and diagonals, so a grid may already be in view
            // from an earlier one.
            if (!(flags & grid_in_view)) add_to_view(grid, p.distance < radius || (flags & grid_glowing), count);
        } else {
            // A wall is in view itself but closes its slopes for the rest of this octant and
            // queues nothing. A wall at (0,1) closes every slope below 100000, leaving only the
            // diagonal, so (1,1) and (2,2) can still show.
            mask_0 &= ~p.slopes_0;
            mask_32 &= ~p.slopes_32;
            mask_64 &= ~p.slopes_64;
            mask_96 &= ~p.slopes_96;
            if (!(flags & grid_in_view)) {
                bool seen = p.distance < radius || ((flags & grid_glowing) && lit_from_the_players_side(grid, offset));
                add_to_view(grid, seen, count);
            }
        }
    }
}

}  // namespace

void recompute_player_view() {
    // Mark and keep what was seen; forget the old view.
    int old_count = 0;
    for (int i = 0; i < view_grid_count; i++) {
        uint16_t grid = view_grids[i];
        uint8_t& flags = cave_flags[grid];
        if (flags & grid_seen) {
            // The marks and temp_grids carry the old view through to the final loop, so
            // remember_grid and redraw_grid must not reuse either.
            view_seen_marks[grid] = 1;
            temp_grids[old_count++] = grid;
        }
        flags &= static_cast<uint8_t>(~(grid_seen | grid_in_view));
    }

    int radius = sight_radius();
    assert(grid_on_level(player->grid_row, player->grid_column) && "the player is off the level");
    uint16_t origin = pack_grid(player->grid_row, player->grid_column);
    int count = 0;
    add_to_view(origin, radius > 0 || (cave_flags[origin] & grid_glowing), &count);
    for (int octant = 0; octant < 8; octant++) walk_octant(octant, origin, radius, &count);

    if (player->timer_blindness) {
        // Blindness takes away sight but not the view: the grids stay listed and flagged as in
        // view, and those seen before are redrawn below.
        for (int i = 0; i < count; i++) cave_flags[view_grids[i]] &= static_cast<uint8_t>(~grid_seen);
    }
    view_grid_count = count;

    for (int i = 0; i < count; i++) {
        uint16_t grid = view_grids[i];
        // Only grids that have just become seen are remembered and redrawn; a mark means it was
        // already seen last time.
        if (!(cave_flags[grid] & grid_seen) || view_seen_marks[grid]) continue;
        remember_grid(packed_row(grid), packed_column(grid));
        redraw_grid(packed_row(grid), packed_column(grid));
    }
    for (int i = 0; i < old_count; i++) {
        uint16_t grid = temp_grids[i];
        // Every mark set above is cleared here, since the next update expects them all to be 0.
        view_seen_marks[grid] = 0;
        if (!(cave_flags[grid] & grid_seen)) redraw_grid(packed_row(grid), packed_column(grid));
    }
}

void clear_player_view() {
    for (int i = 0; i < view_grid_count; i++) {
        uint16_t grid = view_grids[i];
        cave_flags[grid] &= static_cast<uint8_t>(~(grid_seen | grid_in_view));
        redraw_grid(packed_row(grid), packed_column(grid));
    }
    // With the list empty, the next update finds no old grids and treats everything seen as new,
    // remembering and redrawing it.
    view_grid_count = 0;
}

void install_view_work() {
    set_pending_work(pending_set::update, update_clear_view, clear_player_view);
    set_pending_work(pending_set::update, update_recompute_view, recompute_player_view);
}
