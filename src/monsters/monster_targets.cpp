/*
 * Decides where a monster wants to go this turn and whether it is fleeing. choose_move_target
 * takes the cases in a fixed order: a set goal, races that never move, flight, blows at arm's
 * length, pack tactics, then the approach by sight, sound or scent. The goal grid in the monster's
 * record is the memory between turns: sighting the player or finding a hiding place sets it, and
 * later turns head for it. Results are headings, not moves, so a target may be far away or even
 * off the level.
 */
#include "monsters/monster_targets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recovery.h"
#include "monsters/monster_terrain.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

constexpr int no_scent = -1;
constexpr int hiding_reach = 15;  // the hiding window reaches this far from the monster
constexpr int hiding_side = 2 * hiding_reach + 1;
// A grid whose cost is at or above this is neither costed again nor searched from.
constexpr uint8_t hiding_closed = 100;

bool grid_flag(int row, int column, uint8_t bit) {
    return grid_on_level(row, column) && (cave_flags[pack_grid(row, column)] & bit);
}
bool in_view(int row, int column) { return grid_flag(row, column, grid_in_view); }
bool seen(int row, int column) { return grid_flag(row, column, grid_seen); }

// Zero means no noise, not a grid close to the player.
int noise_stamp(int row, int column) {
    return grid_on_level(row, column) ? noise_flow_grid[layer_index(row, column)] : 0;
}

grid_target player_grid() { return {player->grid_row, player->grid_column}; }

// A visible monster's lore learns a flag of word 1 now and then, when not known yet.
void maybe_learn_flag(const monster& m, uint32_t flag, int one_in_n) {
    if (!m.visible) return;
    const race_lore* lore = lore_record(m.race);
    if (!lore || (lore->known_flags[0] & flag)) return;
    if (one_in(one_in_n)) learn_race_flag_bits(m.race, 0, flag);
}

// The player's open surroundings as pack animals judge them: open neighbours (one counts as
// two), plus how badly he is hurt; 100 when nearly dead. Counted once per batch of his turns.
int player_open_value() {
    player_record* p = player;
    // A stored zero means not counted yet. Two open neighbours and 100 of 100 hit points give 2 +
    // 1 = 3; at 30 of 100 it is 2 + 3 = 5, enough to end the ambush in choose_move_target.
    if (p->player_open_neighbours) return p->player_open_neighbours;
    int open = 0;
    for (int d = 0; d < 8; d++) {
        const int row = p->grid_row + adjacent_dy[d], column = p->grid_column + adjacent_dx[d];
        if (grid_on_level(row, column) && !(cave_flags[pack_grid(row, column)] & grid_wall)) open++;
    }
    if (open == 1) open = 2;
    // Handling very low hit points apart also keeps the division from meeting a zero.
    if (p->hit_points_now < 4)
        open = 100;
    else
        open += p->hit_points_max / p->hit_points_now;
    p->player_open_neighbours = static_cast<uint8_t>(std::clamp(open, 0, 255));
    return p->player_open_neighbours;
}

// A pack animal out in the corridors waits in hiding for the player to come into the open.
bool lie_in_ambush(int slot, grid_target* target) {
    const monster& m = monster_list[slot];
    // Unseen, it still creeps closer, but choose_move_target has marked it as fleeing, and under
    // that mark order_step_directions rejects steps into the player's sight. Once seen it backs
    // off, and heads for him only if no flight grid is offered.
    if (!seen(m.row, m.column)) {
        *target = follow_sound_or_scent(slot);
    } else if (!choose_flight_grid(slot, target)) {
        *target = player_grid();
    }
    return true;
}

// A free grid beside the player where the pack member can stand.
bool find_surrounding_grid(int slot, grid_target* target) {
    const int race = monster_list[slot].race;
    // The random start spreads the pack; with a fixed one the members would favour the same side
    // of the player.
    const int start = static_cast<int>(random_below(8));
    for (int i = 0; i < 8; i++) {
        const int d = (start + i) % 8;
        const int row = player->grid_row + adjacent_dy[d], column = player->grid_column + adjacent_dx[d];
        if (!grid_on_level(row, column) || cave_monster_index[layer_index(row, column)]) continue;
        if (!can_race_occupy_grid(race, row, column, false)) continue;
        *target = {row, column};
        return true;
    }
    return false;
}

// In sight of the player: close in, or hold the distance it likes.
grid_target approach_in_view(int slot) {
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    // Noted even if the monster then holds back: should it lose sight of him,
    // follow_sound_or_scent leads it to where he last stood.
    m.goal_row = static_cast<uint8_t>(player->grid_row);
    m.goal_column = static_cast<uint8_t>(player->grid_column);
    // With a best range of 6 and a minimum of 3, it closes in from 8 grids every time and from 5
    // half the time. Lacking a clear projection, it closes in as well.
    if (m.best_range < m.player_distance) return player_grid();
    if (m.min_range < m.player_distance && random_below(2) == 0) return player_grid();
    if (!can_project(m.row, m.column, player->grid_row, player->grid_column, 0)) return player_grid();
    if (race.flags1 & (mon1_RAND_25 | mon1_RAND_50)) {
        const int d = static_cast<int>(random_below(8));
        return {m.row + adjacent_dy[d], m.column + adjacent_dx[d]};
    }
    // Its own grid stands for staying put; choose_move_target turns that into no move.
    return {m.row, m.column};
}

// A goal grid out of view a knight's move from the player may give way to a neighbour as easy
// to enter and also out of view.
grid_target flee_toward_goal(int slot) {
    monster& m = monster_list[slot];
    const int goal_row = m.goal_row, goal_column = m.goal_column;
    const int row_off = std::abs(goal_row - player->grid_row), column_off = std::abs(goal_column - player->grid_column);
    if ((row_off == 2 && column_off == 1) || (row_off == 1 && column_off == 2)) {
        const int goal_chance = rate_grid_entry(slot, goal_row, goal_column, nullptr);
        for (int d = 7; d >= 0; d--) {
            // The neighbours are the monster's own, not the goal's, and the chosen one replaces
            // the goal.
            const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
            if (!grid_on_level(row, column) || in_view(row, column)) continue;
            if (row == goal_row && column == goal_column) continue;
            if (rate_grid_entry(slot, row, column, nullptr) < goal_chance) continue;
            m.goal_row = static_cast<uint8_t>(row);
            m.goal_column = static_cast<uint8_t>(column);
            return {row, column};
        }
    }
    return {goal_row, goal_column};
}

// Out of view: a neighbour farther from the player by the noise map and out of view.
bool flee_down_noise(int slot, grid_target* target) {
    const monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    const int stamp = noise_stamp(m.row, m.column);
    if ((race.flags2 & (mon2_PASS_WALL | mon2_KILL_WALL)) || !stamp) return false;
    for (int d = 7; d >= 0; d--) {
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        // From a stamp of 12 a neighbour at 13 will do, but 12, 11 or a silent 0 will not.
        if (!grid_on_level(row, column) || noise_stamp(row, column) <= stamp || in_view(row, column)) continue;
        *target = {row, column};
        return true;
    }
    return false;
}

// In view: an easy neighbour out of view, no nearer the player by the noise map.
bool flee_out_of_view(int slot, grid_target* target) {
    const monster& m = monster_list[slot];
    const int stamp = noise_stamp(m.row, m.column);
    const int start = static_cast<int>(random_below(8));
    for (int i = 0; i < 8; i++) {
        const int d = (start + i) % 8;
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        if (!grid_on_level(row, column) || in_view(row, column)) continue;
        // The entry chance must be at least 50, while an equal noise stamp is enough here, unlike
        // in flee_down_noise.
        if (rate_grid_entry(slot, row, column, nullptr) < 50 || noise_stamp(row, column) < stamp) continue;
        *target = {row, column};
        return true;
    }
    return false;
}

// Some neighbour of the grid on the level is unseen and can be entered: a hiding place with a
// way on.
bool has_hidden_way_on(int slot, int row, int column) {
    for (int d = 0; d < 8; d++) {
        const int r = row + adjacent_dy[d], c = column + adjacent_dx[d];
        if (grid_on_level(r, c) && !seen(r, c) && rate_grid_entry(slot, r, c, nullptr)) return true;
    }
    return false;
}

}  // namespace

bool has_goal_grid(int slot) {
    const monster& m = monster_list[slot];
    // A zero in either coordinate means no goal, which is why goals are dropped by zeroing them.
    return m.goal_row && m.goal_column;
}

void turn_monster_to_fight(int slot) {
    monster& m = monster_list[slot];
    // Both fields must go, because choose_move_target reads either a fear counter or a minimum
    // range equal to flee_range as flight.
    m.fear_counter = 0;
    m.min_range = 0;
    if (!m.visible) return;
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    show_message_formatted("%^s turns to fight!", name);
}

bool choose_move_target(int slot, bool goal_only, grid_target* target, bool* fleeing) {
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    const int flee = flee_range();
    *fleeing = false;
    *target = {m.row, m.column};
    // The caller must know that a goal is set; without one the target would be grid (0,0).
    if (goal_only) {
        *target = {m.goal_row, m.goal_column};
        return true;
    }
    if (race.flags1 & mon1_NEVER_MOVE) {
        maybe_learn_flag(m, mon1_NEVER_MOVE, 20);
        if (m.player_distance >= 2) return false;
        if (!(race.flags1 & mon1_NEVER_BLOW)) {
            *target = player_grid();
            return true;
        }
        maybe_learn_flag(m, mon1_NEVER_BLOW, 10);
        return false;
    }
    bool flight = m.min_range == flee || m.fear_counter;
    if (flight) {
        // Flight is reconsidered only for an unafraid monster within 2 grids of a faster player.
        if (m.fear_counter || m.player_distance > 2 || player->speed_value <= m.current_speed) {
            *fleeing = true;
            return m.player_distance < flee && choose_flight_grid(slot, target);
        }
        // Cornered by a faster player: fight when the ranges no longer say flee.
        set_monster_ranges(slot);
        // At distance 2 a fresh minimum of 1 means attack. Otherwise flight stays set, and control
        // skips to the last branch.
        if (m.min_range < m.player_distance) {
            *target = player_grid();
            return true;
        }
    }
    if (!flight && m.player_distance < 2) {
        if (!(race.flags1 & mon1_NEVER_BLOW)) {
            *target = player_grid();
            return true;
        }
        maybe_learn_flag(m, mon1_NEVER_BLOW, 10);
        // A monster that cannot strike gains nothing beside the player; setting flight bypasses
        // the pack and approach rules below.
        flight = true;
    }
    const bool wall_passer = race.flags2 & (mon2_PASS_WALL | mon2_KILL_WALL);
    // Only an unhurt pack lies in wait: a single lost hit point takes the animal out of this case.
    if (!flight && (race.flags1 & mon1_FRIENDS) && (race.flags3 & mon3_ANIMAL) && m.hit_points == m.max_hit_points &&
        !wall_passer && m.min_range == 1 && player_open_value() < 5) {
        *fleeing = true;
        return lie_in_ambush(slot, target);
    }
    if (!flight && (race.flags1 & mon1_FRIENDS) && m.player_distance < 4 && find_surrounding_grid(slot, target))
        return true;
    if (!flight && wall_passer) {
        *target = player_grid();
        return true;
    }
    if (!flight) {
        *target = in_view(m.row, m.column) ? approach_in_view(slot) : follow_sound_or_scent(slot);
    } else {
        *fleeing = true;
        if (!choose_flight_grid(slot, target)) return false;
    }
    return target->row != m.row || target->column != m.column;
}

grid_target follow_sound_or_scent(int slot) {
    const monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    if (race.flags2 & (mon2_PASS_WALL | mon2_KILL_WALL)) return player_grid();
    if (has_goal_grid(slot)) return {m.goal_row, m.goal_column};
    // Scent is used only where the monster's own grid has no noise, so the two scales are never
    // mixed in one search.
    const bool by_noise = noise_stamp(m.row, m.column) != 0;
    if (!by_noise && !can_follow_scent(slot)) return player_grid();
    grid_target target{m.row, m.column};
    int bound = 250;
    for (int d = 7; d >= 0; d--) {
        const int row = m.row + adjacent_dy[d], column = m.column + adjacent_dx[d];
        if (!grid_on_level(row, column)) continue;
        int value;
        if (by_noise) {
            value = noise_stamp(row, column);
            if (!value) continue;
        } else {
            value = read_scent_age(row, column);
            if (value == no_scent) continue;
        }
        // Lower is nearer or fresher, and a tie replaces the earlier find: of 14, 12 and 12 the
        // last wins. Values above 250 are ignored, and if nothing qualifies the monster's own grid
        // comes back.
        if (value > bound) continue;
        bound = value;
        target = {row, column};
    }
    return target;
}

bool choose_flight_grid(int slot, grid_target* target) {
    monster& m = monster_list[slot];
    // The only case that gives false: the monster is already far enough away.
    if (m.player_distance >= flee_range()) return false;
    if (has_goal_grid(slot) && !grid_on_level(m.goal_row, m.goal_column)) m.goal_row = m.goal_column = 0;
    if (has_goal_grid(slot)) {
        if (!in_view(m.goal_row, m.goal_column)) {
            *target = flee_toward_goal(slot);
            return true;
        }
        // A goal the player can now view hides nothing, so a new refuge is looked for.
        m.goal_row = m.goal_column = 0;
    }
    if (!in_view(m.row, m.column)) {
        if (flee_down_noise(slot, target)) return true;
    } else {
        // The neighbours are tried first, since the window search rates far more grids.
        if (flee_out_of_view(slot, target) || search_hiding_grid(slot, target)) return true;
        if (m.player_distance < 3) {
            turn_monster_to_fight(slot);
            *target = player_grid();
            return true;
        }
    }
    // Straight away from the player; only the direction matters.
    *target = {2 * m.row - player->grid_row, 2 * m.column - player->grid_column};
    // With the monster at (10,12) and the player at (8,9) this is (12,15), his grid mirrored
    // through the monster's.
    return true;
}

// Spreads travel costs ring by ring over a 31 by 31 window and keeps the cheapest unseen grid with
// a hidden way on. In the table 0 is unvisited, 1 the start and 100 closed. The winner becomes the
// goal, so later turns keep heading there; on failure the old goal is untouched.
bool search_hiding_grid(int slot, grid_target* target) {
    monster& m = monster_list[slot];
    const int py = player->grid_row, px = player->grid_column;
    const int top = m.row - hiding_reach, left = m.column - hiding_reach;
    uint8_t cost[hiding_side][hiding_side] = {};
    cost[hiding_reach][hiding_reach] = 1;
    // Closing the player's grid keeps paths from running through him.
    if (std::abs(py - m.row) <= hiding_reach && std::abs(px - m.column) <= hiding_reach)
        cost[py - top][px - left] = hiding_closed;
    const int own_row_off = std::abs(m.row - py), own_column_off = std::abs(m.column - px);
    int best = hiding_closed, best_row = 0, best_column = 0;
    int allowance = hiding_reach;
    for (int ring = 0; ring < hiding_reach; ring++) {
        for (int wy = hiding_reach - ring; wy <= hiding_reach + ring; wy++) {
            const bool edge_row = wy == hiding_reach - ring || wy == hiding_reach + ring;
            // Only the border of a ring is visited: ring 3 takes columns 12 to 18 on its top and
            // bottom rows, and a step of 6 hits just 12 and 18 on the rows between.
            const int step = edge_row || ring == 0 ? 1 : 2 * ring;
            for (int wx = hiding_reach - ring; wx <= hiding_reach + ring; wx += step) {
                const int row = top + wy, column = left + wx;
                const int c = cost[wy][wx];
                if (!grid_fully_inside(row, column) || c < 1 || c >= hiding_closed) continue;
                for (int d = 0; d < 8; d++) {
                    const int ny = wy + adjacent_dy[d], nx = wx + adjacent_dx[d];
                    if (ny < 0 || ny >= hiding_side || nx < 0 || nx >= hiding_side) continue;
                    const int old = cost[ny][nx];
                    if (old >= hiding_closed || (old && old <= c + 1)) continue;
                    const int r = top + ny, k = left + nx;
                    const int chance = rate_grid_entry(slot, r, k, nullptr);
                    if (!chance) {
                        cost[ny][nx] = hiding_closed;
                        continue;
                    }
                    // From a cost of 1, a chance of 50 gives 1 + 100 / 50 = 3, or 6 right beside
                    // the player. With c at most 99 and a chance of at least 1, the sum cannot
                    // pass 202 and fits the byte.
                    const int reach = c + 100 / chance + (grid_distance(r, k, py, px) < 2 ? 3 : 0);
                    cost[ny][nx] = static_cast<uint8_t>(reach);
                    if (seen(r, k)) continue;
                    int score = reach;
                    // Each axis on which the grid is nearer the player than the monster is now
                    // doubles the score: a reach of 6, nearer on both, scores 24.
                    if (std::abs(r - py) < own_row_off) score *= 2;
                    if (std::abs(k - px) < own_column_off) score *= 2;
                    // Ties are settled by a coin toss. The neighbour scan below comes last, so it
                    // runs only for grids that would win.
                    if (score > best || (score == best && random_below(2) != 0)) continue;
                    if (!has_hidden_way_on(slot, r, k)) continue;
                    best = score;
                    best_row = r;
                    best_column = k;
                    // Costs grow with each ring, so distant rings cannot beat a cheap find. A
                    // score of 5 found in ring 2 sets 5 - 2 + 1 = 4, and the search ends after
                    // ring 6.
                    allowance = score - ring + 1;
                }
            }
        }
        if (allowance == 0) break;
        allowance--;
    }
    // This also covers finding nothing, since best then still holds its starting 100.
    if (best >= 50) return false;
    m.goal_row = static_cast<uint8_t>(best_row);
    m.goal_column = static_cast<uint8_t>(best_column);
    *target = {best_row, best_column};
    return true;
}
