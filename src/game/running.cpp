/*
 * Moves the player one step per call, either running by what he remembers of his surroundings or
 * following a stored travel path. continue_running takes a direction to begin a run and 0 to go
 * on. Going on with a run asks test_run_stop, which also turns the heading round bends, while
 * travel reads its heading from the path. start_run must come first in a run, as it sets the state
 * the later tests use: the heading, the direction last looked along, and whether walls flank the
 * player.
 */
#include "game/running.h"

#include "effects/directions.h"
#include "game/movement.h"
#include "game/tracking.h"
#include "game/travel_grids.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "world/level_layers.h"

// Steps are digit characters, read from index travel_path_length down to 0, so the first step to
// take is stored last. A length of -1 means that none is left.
char travel_path[travel_path_capacity];
int32_t travel_path_length = -1;

namespace {

constexpr int run_steps_default = 1000;

// The compass twice round, and where each direction sits in its middle, so that two places
// either way are always inside.
constexpr int cycle[17] = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
// Direction 6 starts at 11: cycle[12] is 9, to its left, and cycle[10] is 3, to its right. In the
// run code a higher index turns left and a lower one right.
constexpr int cycle_start[10] = {0, 8, 9, 10, 7, 0, 11, 6, 5, 4};

// The step from the player's grid: its row and column, or false off the level.
bool step_from(int row, int column, int direction, int* y, int* x) {
    *y = row + direction_dy[direction];
    *x = column + direction_dx[direction];
    return grid_on_level(*y, *x);
}

bool grid_remembered_at(int row, int column) { return cave_flags[pack_grid(row, column)] & grid_remembered; }

// A remembered grid whose feature lets the run go on beside it.
bool feature_lets_run_pass(int feature) {
    switch (feature) {
        case feat_floor:
        case feat_hidden_trap:
        case feat_lava:
        case feat_water:
        case feat_tree:
        case feat_secret_door:
            return true;
        case feat_open_door:
        case feat_broken_door:
            return option_on(opt_run_ignore_doors);
        case feat_up_staircase:
        case feat_down_staircase:
            return option_on(opt_run_ignore_stairs);
        default:
            return (feature >= feat_magma && feature <= feat_quartz_hidden_treasure) ||
                   (feature >= feat_granite && feature <= feat_solid_permanent);
    }
}

bool visible_monster_at(int index) {
    int m = cave_monster_index[index];
    return m > 0 && monster_list && m < monster_list_end && monster_list[m].race && monster_list[m].visible;
}

bool seen_object_at(int index) {
    for (int i = cave_object_index[index]; i > 0 && i < object_max; i = object_list[i].next_object)
        if (object_list[i].marked && !object_is_hidden_by_squelch(&object_list[i])) return true;
    return false;
}

int travel_step(int n) {
    if (n < 0 || n >= travel_path_capacity) return 0;
    int d = travel_path[n] - '0';
    return is_step_direction(d) ? d : 0;
}

// A remembered grid one step that way that travel may not cross.
bool travel_blocked_toward(int row, int column, int direction) {
    int y, x;
    // The level's edge blocks, but a grid he does not remember does not, so travel can cross
    // unexplored ground.
    if (!step_from(row, column, direction, &y, &x)) return true;
    return grid_remembered_at(y, x) && !travel_grid_passable(y, x);
}

void end_travel() {
    disturb_player(0);
    player->run_state[run_travelling] = 0;
}

// The next step of the travel path; false when the travel ended here.
bool take_travel_step() {
    player_record* p = player;
    int n = travel_path_length;
    int next = travel_step(n);
    // A length below 0 is arrival; a bad step or a blocked grid ends the travel in the same way,
    // before energy is spent.
    if (n < 0 || !next || travel_blocked_toward(p->grid_row, p->grid_column, next)) {
        end_travel();
        return false;
    }
    if (n > 0) {
        int after = travel_step(n - 1);
        int y = p->grid_row + direction_dy[next], x = p->grid_column + direction_dx[next];
        if (!after || travel_blocked_toward(y, x, after)) {
            // Blocked two steps ahead: on from here as an ordinary run.
            p->run_state[run_travelling] = 0;
            start_run(next);
            return true;
        }
    }
    // While rubble_step_heading is set, the heading and the index stay as they are, so the same
    // path step is still to be taken on the next call.
    if (!rubble_step_heading) {
        p->run_heading = static_cast<int16_t>(next);
        travel_path_length = n - 1;
    }
    p->command_heading = p->run_heading;
    return true;
}

}  // namespace

bool is_known_wall_toward(int direction, int row, int column) {
    int y, x;
    if (!step_from(row, column, direction, &y, &x)) return false;
    return grid_remembered_at(y, x) && cave_feature[layer_index(y, x)] >= feat_secret_door;
}

bool is_unmapped_toward(int direction, int row, int column) {
    int y, x;
    if (!step_from(row, column, direction, &y, &x)) return true;
    return !grid_remembered_at(y, x);
}

void continue_running(int direction) {
    player_record* p = player;
    if (direction) {
        if (!is_step_direction(direction)) {
            disturb_player(0);
            return;
        }
        // Travel must be off, or the next call with 0 would follow the stored path instead of this
        // run.
        p->run_state[run_travelling] = 0;
        start_run(direction);
        p->run_counter = static_cast<int16_t>(p->command_argument > 0 ? p->command_argument : run_steps_default);
        p->update_flags |= update_light_radius;
    } else if (!p->run_state[run_travelling]) {
        if (test_run_stop()) {
            disturb_player(0);
            return;
        }
    } else if (!take_travel_step()) {
        return;
    }
    p->run_counter--;
    p->energy_spent = 100;
    move_player_step(p->run_heading, option_on(opt_always_pickup));
}

void start_run(int direction) {
    player_record* p = player;
    const int row = p->grid_row, column = p->grid_column;
    const int ahead_row = row + direction_dy[direction], ahead_column = column + direction_dx[direction];
    const int i = cycle_start[direction];
    p->run_heading = p->run_previous_heading = static_cast<int16_t>(direction);
    p->run_state[run_open_area] = 1;
    p->run_state[run_break_right] = p->run_state[run_break_left] = 0;

    bool short_left = false, deep_left = false, short_right = false, deep_right = false;
    // Short means a wall seen from the player's own grid, deep one seen only from the grid ahead.
    // Running 6, a wall at 9 from here is short_left; one at 9 from the next grid is deep_left.
    if (is_known_wall_toward(cycle[i + 1], row, column)) short_left = true;
    else if (is_known_wall_toward(cycle[i + 1], ahead_row, ahead_column)) deep_left = true;
    if (is_known_wall_toward(cycle[i - 1], row, column)) short_right = true;
    else if (is_known_wall_toward(cycle[i - 1], ahead_row, ahead_column)) deep_right = true;
    p->run_state[run_break_left] = short_left || deep_left;
    p->run_state[run_break_right] = short_right || deep_right;

    if (!p->run_state[run_break_left] || !p->run_state[run_break_right]) return;
    p->run_state[run_open_area] = 0;
    if (direction & 1) {
        // One wall begins a step later than the other, so the next look is centred 45 degrees
        // toward the side with the nearer wall.
        if (deep_left && !deep_right) p->run_previous_heading = static_cast<int16_t>(cycle[i - 1]);
        else if (deep_right && !deep_left) p->run_previous_heading = static_cast<int16_t>(cycle[i + 1]);
    } else if (is_known_wall_toward(direction, ahead_row, ahead_column)) {
        // Say he runs 6 toward a wall, with the left wall near and the right one starting a step
        // later. The previous heading becomes cycle[9] = 2, so the next look covers 1, 2 and 3 and
        // finds the turn.
        if (short_left && !short_right) p->run_previous_heading = static_cast<int16_t>(cycle[i - 2]);
        else if (short_right && !short_left) p->run_previous_heading = static_cast<int16_t>(cycle[i + 2]);
    }
}

bool test_run_stop() {
    player_record* p = player;
    const int row = p->grid_row, column = p->grid_column;
    const int previous = p->run_previous_heading;
    if (!is_step_direction(previous)) return true;
    // After a diagonal step five grids are looked at, after a straight one three.
    const int reach = (previous & 1) ? 2 : 1;
    const int i0 = cycle_start[previous];
    const bool open = p->run_state[run_open_area];
    int option = 0, second_option = 0, check_direction = 0;

    for (int k = -reach; k <= reach; k++) {
        const int d = cycle[i0 + k];
        int y, x;
        if (!step_from(row, column, d, &y, &x)) continue;
        const int index = layer_index(y, x);
        if (visible_monster_at(index) || seen_object_at(index)) return true;
        if (grid_remembered_at(y, x)) {
            if (!feature_lets_run_pass(cave_feature[index])) return true;
            if (cave_flags[pack_grid(y, x)] & grid_wall) {
                if (open) {
                    // In open ground, walls met on the way are noted by side; the checks after
                    // this loop stop the run when the sides change.
                    if (k < 0) p->run_state[run_break_right] = 1;
                    if (k > 0) p->run_state[run_break_left] = 1;
                }
                continue;
            }
        }
        if (open) continue;
        if (!option) {
            option = d;
        } else if (second_option || option != cycle[i0 + k - 1]) {
            // A third way on, or two that are not neighbours, is a junction, and the choice is
            // left to the player.
            return true;
        } else if (d & 1) {
            // Of the pair, option ends as the straight direction and second_option as the
            // diagonal. With previous 6 and ways open at 6 and 9, option is 6, second_option 9 and
            // check_direction 3; with 3 and 6 open they are 6, 3 and 9.
            check_direction = cycle[i0 + k - 2];
            second_option = d;
        } else {
            check_direction = cycle[i0 + k + 1];
            second_option = option;
            option = d;
        }
    }

    if (open) {
        for (int k = -reach; k < 0; k++) {
            bool wall = is_known_wall_toward(cycle[i0 + k], row, column);
            // On the right side, a wall stops the run if the left is walled too, since open ground
            // has narrowed. No known wall stops it if the right was walled, since an opening has
            // appeared. The next loop mirrors this for the left.
            if (wall ? p->run_state[run_break_left] : p->run_state[run_break_right]) return true;
        }
        for (int k = reach; k > 0; k--) {
            bool wall = is_known_wall_toward(cycle[i0 + k], row, column);
            if (wall ? p->run_state[run_break_right] : p->run_state[run_break_left]) return true;
        }
    } else if (!option) {
        return true;
    } else if (!second_option) {
        p->run_heading = p->run_previous_heading = static_cast<int16_t>(option);
    } else if (option_on(opt_run_use_corners) && !option_on(opt_run_cut_corners)) {
        p->run_heading = static_cast<int16_t>(option);
        p->run_previous_heading = static_cast<int16_t>(second_option);
    } else {
        const int y = row + direction_dy[option], x = column + direction_dx[option];
        // Known walls beyond option and at check_direction show a mere corner, not a junction;
        // with corner cutting on, the diagonal is taken at once.
        if (is_known_wall_toward(option, y, x) && is_known_wall_toward(check_direction, y, x)) {
            p->run_heading = static_cast<int16_t>(option_on(opt_run_cut_corners) ? second_option : option);
            p->run_previous_heading = static_cast<int16_t>(second_option);
        } else if (option_on(opt_run_use_corners) && is_unmapped_toward(option, y, x) &&
                   is_unmapped_toward(second_option, y, x)) {
            p->run_heading = static_cast<int16_t>(option);
            p->run_previous_heading = static_cast<int16_t>(second_option);
        } else {
            return true;
        }
    }
    // The heading may have been turned above, so the test for a wall in front comes last.
    return is_known_wall_toward(p->run_heading, row, column);
}
