/*
 * Picks the neighbouring grid a monster enters this turn and rolls whether it gets in.
 * order_step_directions first handles a target next door, then asks heading_order_row for a row of
 * the direction table and rates the neighbours in that order until one is good enough. A fleeing
 * monster also weighs the player's sight and, while it has a goal grid, may go round an obstacle
 * through choose_side_step. The monster is not moved here: the caller gets a grid and a bash
 * choice to carry out.
 */
#include "monsters/monster_step_order.h"

#include <cstdlib>

#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_races.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_terrain.h"
#include "world/level_layers.h"

namespace {

bool grid_flag(int row, int column, uint8_t bit) {
    return grid_on_level(row, column) && (cave_flags[pack_grid(row, column)] & bit);
}

bool is_player_grid(int row, int column) { return row == player->grid_row && column == player->grid_column; }

bool is_glyph(int row, int column) {
    return grid_on_level(row, column) && !(cave_flags[pack_grid(row, column)] & grid_wall) &&
           cave_feature[layer_index(row, column)] == feat_warding_glyph;
}

// 1 time in 5 the blunder hurts.
void blunder(int slot, int row, int column) {
    if (one_in(5)) stumble_into_terrain(slot, row, column);
}

// The step succeeds outright at 100, else by a roll against its chance.
bool roll_entry(int chance) { return chance == 100 || random_below(100) + 1 <= chance; }

int sign(int v) { return (v > 0) - (v < 0); }

// The side step along one axis: forward is toward the goal on the main axis (rows when main is
// true). The first forward neighbour off the monster's line wins; failing that, the last
// sideways neighbour that itself leads forward.
bool side_step_along(int slot, bool rows_main, int forward, grid_target* side) {
    // Only the offset along the main axis is measured. From (10,10) with the goal at (14,11), rows
    // are the main axis and forward is 1: an enterable grid on row 11 is taken at once, one on row
    // 10 is a candidate, and row 9 is passed over.
    const monster& m = monster_list[slot];
    bool sideways_found = false;
    grid_target sideways{};
    for (int d = 0; d < 8; d++) {
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        if (!grid_fully_inside(row, column) || !rate_grid_entry(slot, row, column, nullptr)) continue;
        const int ahead = rows_main ? (row - m.row) * forward : (column - m.column) * forward;
        if (ahead < 0) continue;
        if (ahead > 0) {
            *side = {row, column};
            return true;
        }
        for (int e = 0; e < 8; e++) {
            const int r = row + adjacent_dy[e], c = column + adjacent_dx[e];
            const int beyond = rows_main ? (r - row) * forward : (c - column) * forward;
            if (beyond > 0 && rate_grid_entry(slot, r, c, nullptr)) {
                sideways = {row, column};
                sideways_found = true;
                break;
            }
        }
    }
    if (sideways_found) *side = sideways;
    return sideways_found;
}

}  // namespace

// A heading steeper than two to one counts as straight, otherwise as diagonal; a row and its
// mirrored twin are 10 apart. From (10,10) to (15,11), dy is -5 and dx is -1: 5 > 2 makes it
// straight and dx < 0 gives row 12, while a target at (15,9) gives row 2.
int heading_order_row(int monster_row, int monster_column, grid_target target, bool even) {
    const int dy = monster_row - target.row, dx = monster_column - target.column;
    const int ay = std::abs(dy), ax = std::abs(dx);
    if (ay > 2 * ax) {
        if (dy <= 0) return (dx < 0 || (dx == 0 && even)) ? 12 : 2;
        return (dx > 0 || (dx == 0 && even)) ? 18 : 8;
    }
    if (ax > 2 * ay) {
        if (dx <= 0) return (dy > 0 || (dy == 0 && even)) ? 16 : 6;
        return (dy < 0 || (dy == 0 && even)) ? 14 : 4;
    }
    if (dy <= 0 && dx <= 0) return (ay < ax || (ay == ax && even)) ? 13 : 3;
    if (dy <= 0) return (ax < ay || (ax == ay && even)) ? 11 : 1;
    if (dx <= 0) return (ax < ay || (ax == ay && even)) ? 19 : 9;
    return (ay < ax || (ay == ax && even)) ? 17 : 7;
}

bool order_step_directions(int slot, grid_target target, bool fleeing, monster_step* step) {
    monster& m = monster_list[slot];
    const bool confused = m.confusion_counter != 0;
    const int dy = m.row - target.row, dx = m.column - target.column;

    // Next to the target: step in when easy enough (or confused), else the general rules.
    if (!fleeing && std::abs(dy) <= 1 && std::abs(dx) <= 1) {
        bool bash = false;
        const int chance = rate_grid_entry(slot, target.row, target.column, &bash);
        // A chance below 50 falls through, so that a better neighbour may be found. Only a
        // confused monster gets past this test with a chance of zero.
        if (confused || chance >= 50) {
            if (!chance) {
                blunder(slot, target.row, target.column);
                return false;
            }
            if (chance < 100 && random_below(100) >= chance) return false;
            *step = {target.row, target.column, bash};
            return true;
        }
    }

    const int row = heading_order_row(m.row, m.column, target, game_turn % 2 == 0);
    const uint8_t* order = step_direction_orders[row];
    const bool visible = m.visible;
    const bool own_in_view = grid_flag(m.row, m.column, grid_in_view);
    const bool own_seen = grid_flag(m.row, m.column, grid_seen);
    int chances[8] = {};
    bool bashes[8] = {};
    int taken = -1, first_possible = -1;
    bool whole_row = false, first_stays_near = false, side_step_tried = false;

    for (int i = 0; i < 8 && taken < 0; i++) {
        const int r = m.row + direction_dy[order[i]], c = m.column + direction_dx[order[i]];
        chances[i] = rate_grid_entry(slot, r, c, &bashes[i]);
        // Confusion accepts the first direction of the row unjudged; a chance of zero becomes a
        // blunder after the loop.
        if (confused) {
            taken = i;
            break;
        }
        if (!chances[i]) continue;
        if (fleeing) {
            // Blocked ahead on the way to its goal: around the obstacle, or nowhere this turn.
            grid_target side;
            // Getting to the third direction means neither of the first two was taken. The side
            // step is looked for once, and its roll is final: if it fails, no other direction is
            // tried.
            if (i >= 2 && !side_step_tried && has_goal_grid(slot)) {
                side_step_tried = true;
                if (choose_side_step(slot, &side)) {
                    bool bash = false;
                    const int chance = rate_grid_entry(slot, side.row, side.column, &bash);
                    if (!roll_entry(chance)) return false;
                    *step = {side.row, side.column, bash};
                    return true;
                }
            }
            // The way to the goal runs through the player, so the goal is dropped, which also
            // rules out the side step later in this loop.
            if (i == 0 && is_player_grid(r, c)) m.goal_row = m.goal_column = 0;
            const bool step_in_view = grid_flag(r, c, grid_in_view);
            // Zeroing the chance, not just skipping the direction, keeps it out of the fallback
            // scan below as well.
            if (visible && !own_in_view && step_in_view) {
                chances[i] = 0;
                continue;
            }
            if (visible && own_in_view && !step_in_view && chances[i] > 40) {
                taken = i;
                break;
            }
            if (!visible && !own_seen && grid_flag(r, c, grid_seen)) {
                chances[i] = 0;
                continue;
            }
        } else if (is_glyph(r, c) && (is_player_grid(r, c) || one_in(5))) {
            taken = i;
            break;
        }
        if (i == 0 && chances[i] >= 80) {
            if (fleeing && m.player_distance <= 2 &&
                grid_distance(r, c, player->grid_row, player->grid_column) <= 1) {
                first_stays_near = true;
            } else {
                taken = 0;
                break;
            }
        }
        // The first direction wins ties: chances of 60 then 55 go ahead, 60 then 70 go aside. If
        // the first grid stays near the player, the side grid is kept even when harder, unless he
        // stands on it.
        if ((i == 1 || i == 2) && chances[i] >= 50) {
            taken = i;
            if (chances[i] <= chances[0] && (!first_stays_near || is_player_grid(r, c))) taken = 0;
            break;
        }
        if (first_possible < 0) {
            first_possible = i;
            if (i >= 3) {
                taken = i;
                break;
            }
        }
        if (i == 7) whole_row = true;
    }

    if (taken < 0) {
        if (!whole_row || first_possible < 0) return false;
        for (int i = 0; i < 8; i++)
            if (chances[i]) {
                taken = i;
                break;
            }
        if (taken < 0) return false;
    }

    const int direction = order[taken];
    if (direction == 0 || direction == 5) return false;
    const int r = m.row + direction_dy[direction], c = m.column + direction_dx[direction];
    const int chance = chances[taken];
    if (confused && !chance) {
        blunder(slot, r, c);
        return false;
    }
    if (!roll_entry(chance)) return false;
    // Fear ends only after the roll, so a failed entry leaves the monster fleeing.
    if (fleeing && is_player_grid(r, c)) turn_monster_to_fight(slot);
    *step = {r, c, bashes[taken]};
    return true;
}

bool choose_side_step(int slot, grid_target* side) {
    const monster& m = monster_list[slot];
    // The axis with the larger offset is the main one; equal offsets give none, and the caller
    // goes on with its direction row.
    const int gy = m.goal_row - m.row, gx = m.goal_column - m.column;
    if (std::abs(gx) < std::abs(gy)) return side_step_along(slot, true, sign(gy), side);
    if (std::abs(gy) < std::abs(gx)) return side_step_along(slot, false, sign(gx), side);
    return false;
}
