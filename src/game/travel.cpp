/*
 * Finds a route from the player to a chosen grid and starts the run along it. travel_to_grid has
 * build_travel_path lay a window of costs around the player, spread step counts outward from the
 * player's grid, and trace them back from the target into travel_path. These stages share
 * travel_costs and the window bounds, so init_travel_costs must run before the others. If no path
 * can be built, the run state is left untouched.
 */
#include "game/travel.h"

#include <algorithm>
#include <iterator>

#include "data/object_records.h"
#include "data/records.h"
#include "game/running.h"
#include "game/travel_grids.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "world/level_layers.h"

int32_t travel_costs[travel_window_size * travel_window_size];
int32_t travel_window_left = 0, travel_window_top = 0, travel_window_right = 0, travel_window_bottom = 0;

namespace {

constexpr int travel_steps = 1000;
// The window spans at most 49 grids each way and is cut off at the level's edges: a player in
// column 10 gets columns 0 to 33.
constexpr int window_reach_before = 25;  // grids before the player's row and column
constexpr int window_reach_after = 24;   // the end (one past) after them
constexpr int cost_reached_most = 248;   // a cell spreads from here only while below this + 1

// The eight directions clockwise round the keypad, for tracing the path back.
constexpr int ring[8] = {1, 4, 7, 8, 9, 6, 3, 2};

bool in_window(int row, int column) {
    return row >= travel_window_top && row < travel_window_bottom && column >= travel_window_left &&
           column < travel_window_right;
}

// Does no bounds check, so callers must know that the grid is in the window.
int32_t& cost_at(int row, int column) {
    return travel_costs[(row - travel_window_top) * travel_window_size + (column - travel_window_left)];
}

int sign(int v) { return (v > 0) - (v < 0); }

int ring_place(int direction) {
    for (int k = 0; k < 8; k++)
        if (ring[k] == direction) return k;
    return 0;
}

// Relaxation passes over the window's inner cells, in row order, until the target is reached or
// a pass changes nothing. A cell whose cost has not fallen since it last spread cannot lower a
// neighbour, so each pass visits only the cells that fell since (the rest would change
// nothing): the costs come out as the full passes leave them.
void spread_costs(int row, int column) {
    constexpr int offsets[8] = {travel_window_size - 1, travel_window_size, travel_window_size + 1, -1, 1,
                                -travel_window_size - 1, -travel_window_size, -travel_window_size + 1};
    // Static arrays keep their contents between calls, so both are cleared before each spread.
    static uint8_t fell[travel_window_size * travel_window_size];
    static uint8_t row_fell[travel_window_size];
    std::fill(std::begin(fell), std::end(fell), 0);
    std::fill(std::begin(row_fell), std::end(row_fell), 0);
    const int height = travel_window_bottom - travel_window_top, width = travel_window_right - travel_window_left;
    auto mark = [&](int cell) {
        fell[cell] = 1;
        row_fell[cell / travel_window_size] = 1;
    };
    const int home_row = player->grid_row - travel_window_top, home_column = player->grid_column - travel_window_left;
    mark(home_row * travel_window_size + home_column);

    const int32_t& target = cost_at(row, column);
    bool changed = true;
    while (target >= travel_cost_open && changed) {
        changed = false;
        // The outermost rows and columns are left out, so that the eight offsets stay inside the
        // window. A border cell can receive a cost but does not pass it on.
        for (int y = 1; y < height - 1; y++) {
            if (!row_fell[y]) continue;
            // Cleared before the row is scanned, so that a cell marked behind the scan sets it
            // again for the next pass.
            row_fell[y] = 0;
            for (int x = 1; x < width - 1; x++) {
                const int cell = y * travel_window_size + x;
                if (!fell[cell]) continue;
                fell[cell] = 0;
                const int32_t u = travel_costs[cell];
                // A cell at 248 still gives its neighbours 249, and those spread no further. With
                // the player's grid at 1, the reach is 248 steps.
                if (u < 0 || u > cost_reached_most) continue;
                for (int offset : offsets) {
                    int32_t& a = travel_costs[cell + offset];
                    if (a <= travel_cost_open && a > u + 1) {
                        a = u + 1;
                        mark(cell + offset);
                        changed = true;
                    }
                }
            }
        }
    }
}

// Walks back from the target to the player along falling costs, writing the steps.
bool trace_path_back(int row, int column) {
    const int home_row = player->grid_row, home_column = player->grid_column;
    int steps = 0;
    while (row != home_row || column != home_column) {
        const int32_t cost = cost_at(row, column);
        // Starts with the direction straight towards the player and widens to both sides. If that
        // is 7, the order is 7, 8, 4, 9, 1, 6, 2, 3, so among equal steps the most direct one
        // wins.
        const int k = ring_place(keypad_direction_of(sign(home_row - row), sign(home_column - column)));
        int found = 0;
        for (int t = 0; t < 8 && !found; t++) {
            // ring[k], ring[k + 1], ring[k - 1], ring[k + 2], ... ring[k + 4]
            const int offset = (t & 1) ? (t + 1) / 2 : -(t / 2);
            const int d = ring[(k + offset + 8) % 8];
            const int y = row + direction_dy[d], x = column + direction_dx[d];
            if (in_window(y, x) && cost_at(y, x) == cost - 1) found = d;
        }
        // Gives up when no neighbour is exactly one step cheaper or the path buffer is full.
        // travel_path_length then keeps its earlier value.
        if (!found || steps >= travel_path_capacity) {
            ring_error_bell("Heyyy !");
            return false;
        }
        // The trace walks from the target to the player, so each step is stored as its opposite on
        // the keypad: moving 7 here is written as 3.
        travel_path[steps++] = static_cast<char>('0' + 10 - found);
        row += direction_dy[found];
        column += direction_dx[found];
    }
    // The steps lie in reverse order, so this is the index of the first one to walk, next to the
    // player.
    travel_path_length = steps - 1;
    return true;
}

}  // namespace

void init_travel_costs() {
    const int row = player->grid_row, column = player->grid_column;
    travel_window_left = std::max(0, column - window_reach_before);
    travel_window_top = std::max(0, row - window_reach_before);
    travel_window_right = std::min(column + window_reach_after, level_width);
    travel_window_bottom = std::min(row + window_reach_after, level_height);
    std::fill(std::begin(travel_costs), std::end(travel_costs), travel_cost_blocked);
    bool passable[256];
    // Passability is looked up once per feature and not for each grid. In the loop below, a grid
    // the player does not remember counts as open, so a route may cross unknown ground.
    for (int feature = 0; feature < 256; feature++) passable[feature] = feature_passable_for_travel(feature);
    for (int y = travel_window_top; y < travel_window_bottom; y++) {
        const uint8_t* features = &cave_feature[layer_index(y, 0)];
        const uint8_t* flags = &cave_flags[pack_grid(y, 0)];
        int32_t* costs = &travel_costs[(y - travel_window_top) * travel_window_size];
        for (int x = travel_window_left; x < travel_window_right; x++)
            if (!(flags[x] & grid_remembered) || passable[features[x]])
                costs[x - travel_window_left] = travel_cost_open;
    }
    // Costs count from 1 at the player's grid, so a neighbour gets 2.
    if (in_window(row, column)) cost_at(row, column) = 1;
}

bool build_travel_path(int row, int column) {
    init_travel_costs();
    if (!in_window(row, column)) {
        ring_error_bell("Target out of range.");
        return false;
    }
    // The target is opened whatever its feature, so a route can end at a remembered grid that
    // could not be walked through.
    cost_at(row, column) = travel_cost_open;
    spread_costs(row, column);
    if (cost_at(row, column) >= travel_cost_open) {
        ring_error_bell("Target space unreachable.");
        return false;
    }
    return trace_path_back(row, column);
}

void travel_to_grid(int row, int column) {
    player_record* p = player;
    if (p->timer_confusion) {
        show_message("You are too confused!");
        return;
    }
    // Nothing in the run state has changed yet, so a failed search leaves no half-started run
    // behind.
    if (!build_travel_path(row, column)) return;
    p->run_counter = travel_steps;
    p->update_flags |= update_light_radius;
    // Must be set before continue_running, which takes the first step in this same call.
    p->run_state[run_travelling] = 1;
    continue_running(0);
}
