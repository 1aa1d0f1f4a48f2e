#pragma once
// The player's field of view: a table of the grids of one octant within sight range with the
// sight-line slopes through each, built once per game, and the walk that runs it over the
// eight octants, blocking slopes at walls. The result is grid_in_view and grid_seen of
// cave_flags and the list view_grids.
#include <cstdint>

// Records the table holds at most: the grids of one octant within 20 grids.
constexpr int view_info_capacity = 161;
constexpr int view_slope_capacity = 128;

// One grid (y, x) of octant 0 (0 <= y <= x). Record 0 is the player's grid and also "none".
struct view_info {
    // The grid's displacement dy * 256 + dx in each octant: (y, x), (x, y), (x, -y), (y, -x),
    // (-y, -x), (-x, -y), (-x, y), (-y, x) as (dy, dx).
    int16_t grid_offsets[8];
    // The sorted slopes through the grid: bit k of slopes_0 is slope k, of slopes_32 slope
    // 32 + k, and so on.
    uint32_t slopes_96;
    uint32_t slopes_64;
    uint32_t slopes_32;
    uint32_t slopes_0;
    uint8_t next_0;  // the record of (y, x + 1), or 0
    uint8_t next_1;  // the record of (y + 1, x + 1), or 0; on the diagonal both are this one
    uint8_t y;
    uint8_t x;
    uint8_t distance;       // as grid_distance measures it
    uint8_t axis_distance;  // x on the row, y on the column or the diagonal, else 0
};

extern view_info view_info_table[view_info_capacity];
extern int32_t view_grid_max;   // records in the table: 161, 48 on a small device
extern int32_t view_slope_max;  // slopes: 126, 36 on a small device
// The slopes the table holds, as words for slopes 0-31, 32-63, 64-95 and 96-127.
extern uint32_t view_start_masks[4];

extern int32_t view_grid_count;  // entries of view_grids

// What the table is built for. A test seam may change it after it is chosen, to show that
// the checks of the build catch a table that does not come out as expected.
struct view_table_limits {
    int range;
    int32_t grid_count;
    int32_t slope_count;
    uint32_t start_masks[4];
};
extern void (*adjust_view_table_limits)(view_table_limits* limits);

// Builds the table for the current adult_small_device; returns 0. Any inconsistency stops
// the program.
int build_view_tables();

// Recomputes the view from the player's grid and light; remembers and redraws the grids newly
// seen, and redraws the grids no longer seen.
void recompute_player_view();
// Forgets the view: clears grid_seen and grid_in_view on the grids listed, redraws them and
// empties the list.
void clear_player_view();

// Installs the two view rows of the pending update work.
void install_view_work();
