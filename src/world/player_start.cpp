/*
 * Puts the player on a first grid of the level in three passes, each less choosy than the one
 * before. The recorded stair candidates come first, then random grids, then a sweep of the
 * interior. A refusal by put_player_on_grid just moves the search on to the next grid. Only the
 * first pass looks at staircases or lays them.
 */
#include "world/player_start.h"

#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "world/generation_state.h"
#include "world/level_layers.h"

namespace {

constexpr int grid_draw_limit = 10000;  // random grids drawn by the search

bool bare_floor(int row, int column) {
    int layer = layer_index(row, column);
    return cave_feature[layer] == feat_floor && !cave_object_index[layer] && !cave_monster_index[layer];
}

// The number of orthogonal walls a start grid needs at try t (from 1).
int start_wall_need(int t) { return t < 300 ? 2 : t < 600 ? 1 : 0; }

// The inside test comes first so that the lookups after it get a grid within the level.
bool start_grid_fits(int row, int column, int need) {
    return grid_fully_inside(row, column) && bare_floor(row, column) &&
           !(cave_flags[pack_grid(row, column)] & grid_vault) && count_wall_neighbours(row, column) >= need;
}

}  // namespace

bool choose_player_start_grid() {
    const level_build_record* state = level_build_state;
    const int candidates = state ? state->stair_candidate_count : 0;
    const bool stairs = option_on(opt_dungeon_stair);
    const uint8_t wanted = player->make_down_stair ? feat_down_staircase : feat_up_staircase;
    // Corridor dead ends first, with the staircase the player came by.
    for (int t = 0; t < candidates; t++) {
        const int row = state->stair_candidates[t].row, column = state->stair_candidates[t].column;
        if (!grid_fully_inside(row, column) || count_wall_neighbours(row, column) != 3) continue;
        const int feature = cave_feature[layer_index(row, column)];
        // A staircase of the wanted kind is used as it stands; it would fail bare_floor below.
        if (stairs && feature == wanted && !cave_monster_index[layer_index(row, column)]) {
            if (put_player_on_grid(row, column)) return true;
        } else if (bare_floor(row, column)) {
            if (stairs) set_grid_feature(row, column, wanted);
            if (put_player_on_grid(row, column)) return true;
        }
    }
    // Then floor anywhere, asking fewer walls about it as the tries go on.
    for (int draw = 0; draw < grid_draw_limit; draw++) {
        const int row = build_roll(level_height);
        const int column = build_roll(level_width);
        // Tries are numbered on from the candidates: with 40 of them, draw 259 is try 300 and
        // needs one wall, and draw 559 is try 600 and needs none.
        if (start_grid_fits(row, column, start_wall_need(candidates + draw + 1)) && put_player_on_grid(row, column))
            return true;
    }
    // Random draws can miss a rare fitting grid, so each interior grid is tested once before
    // giving up.
    for (int row = 1; row < level_height - 1; row++)
        for (int column = 1; column < level_width - 1; column++)
            if (start_grid_fits(row, column, 0) && put_player_on_grid(row, column)) return true;
    return false;
}

