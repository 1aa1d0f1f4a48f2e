/*
 * Builds the town in layers: permanent rock everywhere, a walled rectangle of floor, the store
 * buildings, the staircase with the player on it, then light and townspeople. The floor must come
 * before the stores, and the stores before the staircase, which looks for bare floor left between
 * them. Stores and staircase draw from the seeded quick generator; the townspeople are placed
 * after it is switched off.
 */
#include "world/town.h"

#include <cstring>

#include "foundation/random.h"
#include "game/game_state.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "world/generation_state.h"
#include "world/level_layers.h"
#include "world/light_memory.h"
#include "world/room_space.h"
#include "world/rooms.h"

namespace {

constexpr int store_count = 9;
constexpr int day_length = 100000;  // game turns of a day and its night
constexpr int town_wall_top = 22, town_wall_bottom = 43, town_wall_left = 66, town_wall_right = 131;
// Where the staircase may go.
constexpr int stair_top = 25, stair_rows = 16, stair_left = 69, stair_columns = 60;
constexpr int stair_draw_limit = 10000;

bool bare_floor(int row, int column) {
    int layer = layer_index(row, column);
    return cave_feature[layer] == feat_floor && !cave_object_index[layer] && !cave_monster_index[layer];
}

// The staircase on open floor among the stores; the player starts on it.
void place_town_staircase() {
    // Random draws come first; if all of them miss, the scan below takes the first bare grid of
    // the same area.
    for (int draw = 0; draw < stair_draw_limit; draw++) {
        int row = stair_top + build_roll(stair_rows);
        int column = stair_left + build_roll(stair_columns);
        if (!bare_floor(row, column)) continue;
        set_down_staircase(row, column);
        put_player_on_grid(row, column);
        return;
    }
    for (int row = stair_top; row < stair_top + stair_rows; row++) {
        for (int column = stair_left; column < stair_left + stair_columns; column++) {
            if (!bare_floor(row, column)) continue;
            set_down_staircase(row, column);
            put_player_on_grid(row, column);
            return;
        }
    }
}

}  // namespace

void generate_town_level() {
    // Turn 130000 is 30000 into its cycle, so day; turn 170000 is 70000 into it, so night.
    const bool day = game_turn % day_length < day_length / 2;
    std::memset(cave_feature, feat_solid_permanent, level_grid_count);
    for (int row = 0; row < level_height; row++) std::memset(cave_flags + pack_grid(row, 0), grid_wall, level_width);
    draw_rect_outline(town_wall_top, town_wall_left, town_wall_bottom, town_wall_right, feat_permanent);
    fill_rect_feature(town_wall_top + 1, town_wall_left + 1, town_wall_bottom - 1, town_wall_right - 1, feat_floor);
    lay_out_town_stores();
    light_town(day);
    for (int i = 0; i < (day ? 4 : 8); i++) place_monster_at_random_grid(3, true, false);
}

void lay_out_town_stores() {
    // Each roll until quick mode ends comes from this seed, the staircase's included, so adding,
    // dropping or reordering one changes the whole layout.
    random_state.quick_state = town_layout_seed;
    random_quick_mode = 1;
    int stores[store_count];
    for (int s = 0; s < store_count; s++) stores[s] = s;
    int left = store_count;
    for (int row = 0; row < 2; row++) {
        for (int column = 0; column < 4; column++) {
            int i = left < 2 ? 0 : build_roll(left);
            build_store_building(stores[i], row, column);
            // The last store still waiting fills the gap, so none is built twice. With 9 left and
            // i = 3, stores[8] moves to slot 3 and 8 remain; after eight buildings the ninth is in
            // slot 0.
            stores[i] = stores[--left];
        }
    }
    build_store_building(stores[0], build_roll(2), 4);
    place_town_staircase();
    random_quick_mode = 0;
}

void build_store_building(int store, int row, int column) {
    const int a = row == 0 ? build_roll(2) : 0;
    const int b = row == 1 ? build_roll(2) : 0;
    const int e = build_roll(3);
    const int f = build_roll(3);
    // Buildings grow only away from the street between the two rows, so rows 31 to 34 stay open.
    // Side by side, centres 11 apart and at most 4 columns of reach leave two free columns.
    const int top = 26 + 9 * row - a, bottom = 30 + 9 * row + b;
    const int centre = 77 + 11 * column;
    const int left = centre - 2 - e, right = centre + 2 + f;
    fill_rect_feature(top, left, bottom, right, feat_permanent);
    // A first side facing the town wall, or column 3's side toward column 4, is rolled again,
    // and the second roll stands.
    int side = build_roll(4);
    if ((side == 0 && row == 1) || (side == 1 && row == 0) || (side == 2 && column == 3) || (side == 3 && column == 0))
        side = build_roll(4);
    int entrance_row, entrance_column;
    switch (side) {
        case 0:
            entrance_row = bottom;
            // The wall is e + f + 5 grids long, corners included: e = 1 and f = 2 give 8. The side
            // walls are a + b + 5 high in the same way.
            entrance_column = left + build_roll(e + f + 5);
            break;
        case 1:
            entrance_row = top;
            entrance_column = left + build_roll(e + f + 5);
            break;
        case 2:
            entrance_row = top + build_roll(a + b + 5);
            entrance_column = right;
            break;
        default:
            entrance_row = top + build_roll(a + b + 5);
            entrance_column = left;
            break;
    }
    set_grid_feature(entrance_row, entrance_column, static_cast<uint8_t>(feat_shop_first + store));
}
