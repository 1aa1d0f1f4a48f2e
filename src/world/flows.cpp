#include "world/flows.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "interface/player_record.h"
#include "world/level_layers.h"
#include "world/sight.h"

int32_t noise_flow_clock = 0;
int32_t flow_centre_row = 0, flow_centre_column = 0;
int32_t flow_update_row = 0, flow_update_column = 0;
int32_t scent_clock = scent_clock_period;

namespace {

// ---- Noise --------------------------------------------------------------------------------

constexpr int rebuild_distance = 15;  // from the flow centre
constexpr int sight_shortcut_distance = 5;
constexpr int clock_margin = 5;
constexpr uint8_t flow_mark = 255;  // a grid waiting for a fresh stamp, inside one update
constexpr int ring_capacity = 8 * noise_flow_rings;

struct ring_list {
    int count;
    uint8_t rows[ring_capacity];
    uint8_t columns[ring_capacity];

    bool append(int row, int column) {
        if (count >= ring_capacity) return false;
        rows[count] = static_cast<uint8_t>(row);
        columns[count] = static_cast<uint8_t>(column);
        count++;
        return true;
    }
};

ring_list ring_lists[2];

constexpr int neighbour_offsets[8] = {
    adjacent_dy[0] * level_width + adjacent_dx[0], adjacent_dy[1] * level_width + adjacent_dx[1],
    adjacent_dy[2] * level_width + adjacent_dx[2], adjacent_dy[3] * level_width + adjacent_dx[3],
    adjacent_dy[4] * level_width + adjacent_dx[4], adjacent_dy[5] * level_width + adjacent_dx[5],
    adjacent_dy[6] * level_width + adjacent_dx[6], adjacent_dy[7] * level_width + adjacent_dx[7],
};

// Calls visit(row, column, layer index) for each of the eight neighbours on the level.
template <typename Visit>
inline void visit_neighbours(int row, int column, Visit&& visit) {
    int at = layer_index(row, column);
    if (grid_fully_inside(row, column)) {
        for (int d = 0; d < 8; d++) visit(row + adjacent_dy[d], column + adjacent_dx[d], at + neighbour_offsets[d]);
        return;
    }
    for (int d = 0; d < 8; d++) {
        int y = row + adjacent_dy[d], x = column + adjacent_dx[d];
        if (grid_on_level(y, x)) visit(y, x, layer_index(y, x));
    }
}

// Breadth-first rings out from the grid. Each pass looks at every neighbour of the current
// ring: one that joins(index) and fits the next list is marked (index, pass number) and joins
// it; one that does not fit is left alone and clears *complete. Passes run while more(n)
// holds for pass n (from 1) and the ring is not empty; returns how many ran.
template <typename Joins, typename Mark, typename More>
int walk_rings(int row, int column, Joins&& joins, Mark&& mark, More&& more, bool* complete) {
    ring_list* now = &ring_lists[0];
    ring_list* next = &ring_lists[1];
    now->count = 0;
    now->append(row, column);
    int passes = 0;
    while (now->count && more(passes + 1)) {
        passes++;
        next->count = 0;
        for (int i = 0; i < now->count; i++) {
            visit_neighbours(now->rows[i], now->columns[i], [&](int y, int x, int at) {
                if (!joins(at)) return;
                if (next->append(y, x)) {
                    mark(at, passes);
                } else {
                    *complete = false;
                }
            });
        }
        std::swap(now, next);
    }
    return passes;
}

int chebyshev_distance(int row1, int column1, int row2, int column2) {
    int dy = std::abs(row1 - row2), dx = std::abs(column1 - column2);
    return dy > dx ? dy : dx;
}

bool blocks_noise(int feature) {
    return feature >= feat_wall_first && feature <= feat_solid_permanent;
}

// Stamps the rings around the player's grid, one more per ring: a rebuild takes unstamped
// grids that do not block, an extension the marked ones. False when a list was full.
bool stamp_rings(int row, int column, bool rebuild) {
    const int clock = noise_flow_clock;
    bool complete = true;
    auto stamp = [clock](int at, int ring) { noise_flow_grid[at] = static_cast<uint8_t>(clock + ring); };
    auto more = [](int pass) { return pass <= noise_flow_rings; };
    if (rebuild) {
        walk_rings(
            row, column, [](int at) { return noise_flow_grid[at] == 0 && !blocks_noise(cave_feature[at]); }, stamp,
            more, &complete);
    } else {
        walk_rings(row, column, [](int at) { return noise_flow_grid[at] == flow_mark; }, stamp, more, &complete);
    }
    return complete;
}

// Finds the way back to the last update grid through stamped grids, marking what it crosses,
// and lowers the clock by the rings it took. False when the grid is not found within the
// rings a spread can restamp, or the clock would run out: the flow must be rebuilt.
bool extend_flow(int row, int column) {
    const int target = layer_index(flow_update_row, flow_update_column);
    bool found = false, complete = true;
    int steps = walk_rings(
        row, column, [](int at) { return noise_flow_grid[at] != 0 && noise_flow_grid[at] != flow_mark; },
        [&found, target](int at, int) {
            noise_flow_grid[at] = flow_mark;
            if (at == target) found = true;
        },
        [&found](int pass) { return !found && pass <= noise_flow_rings; }, &complete);
    if (!found || noise_flow_clock - steps <= 0) return false;
    noise_flow_clock -= steps;
    flow_update_row = row;
    flow_update_column = column;
    return true;
}

void rebuild_flow(int row, int column) {
    noise_flow_clock = noise_flow_fresh_clock;
    flow_centre_row = flow_update_row = row;
    flow_centre_column = flow_update_column = column;
    std::memset(noise_flow_grid, 0, level_grid_count);
}

// ---- Scent --------------------------------------------------------------------------------

constexpr uint8_t scent_untouched = 250;
constexpr uint8_t scent_template[5][5] = {
    {250, 2, 2, 2, 250}, {2, 1, 1, 1, 2}, {2, 1, 0, 1, 2}, {2, 1, 1, 1, 2}, {250, 2, 2, 2, 250},
};
constexpr int scent_oldest_kept = 60;

void age_scent_map() {
    for (int i = 0; i < level_grid_count; i++) {
        uint8_t s = scent_grid[i];
        if (s) scent_grid[i] = s > scent_oldest_kept ? 0 : static_cast<uint8_t>(s + scent_clock_period);
    }
}

}  // namespace

void spread_player_noise() {
    const int row = player->grid_row, column = player->grid_column;
    if (!check_grid_on_level(row, column)) return;
    const int at = layer_index(row, column);
    bool rebuild = noise_flow_grid[at] == 0 ||
                   chebyshev_distance(row, column, flow_centre_row, flow_centre_column) >= rebuild_distance;
    if (!rebuild) {
        int moved = chebyshev_distance(row, column, flow_update_row, flow_update_column);
        if (noise_flow_clock - moved - clock_margin <= 0) {
            rebuild = true;
        } else if (moved < sight_shortcut_distance &&
                   in_line_of_sight(row, column, flow_update_row, flow_update_column)) {
            return;
        } else {
            rebuild = !extend_flow(row, column);
        }
    }
    if (rebuild) rebuild_flow(row, column);
    noise_flow_grid[at] = static_cast<uint8_t>(noise_flow_clock);
    if (stamp_rings(row, column, rebuild) || rebuild) return;
    // A full list left marked grids behind: start afresh rather than keep them.
    rebuild_flow(row, column);
    noise_flow_grid[at] = static_cast<uint8_t>(noise_flow_clock);
    stamp_rings(row, column, true);
}

void lay_player_scent() {
    const int row = player->grid_row, column = player->grid_column;
    if (!check_grid_on_level(row, column)) return;
    if (--scent_clock <= 0) {
        age_scent_map();
        scent_clock = scent_clock_period;
    }
    for (int dy = -2; dy <= 2; dy++) {
        for (int dx = -2; dx <= 2; dx++) {
            uint8_t stamp = scent_template[dy + 2][dx + 2];
            int y = row + dy, x = column + dx;
            if (stamp == scent_untouched || !grid_on_level(y, x)) continue;
            int at = layer_index(y, x);
            int feature = cave_feature[at];
            if (feature >= feat_wall_first || feature == feat_lava || feature == feat_water) continue;
            if (!in_line_of_sight(row, column, y, x)) continue;
            scent_grid[at] = static_cast<uint8_t>(stamp + scent_clock);
        }
    }
}
