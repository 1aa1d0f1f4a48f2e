/*
 * Runs the commands that act on a grid next to the player and finds the doors, traps and chests
 * around him. run_terrain_command settles the direction and target, lets the command refuse for
 * free, charges the turn, applies confusion and only then fights a monster in the way or makes the
 * attempt. The counting functions feed preset_easy_direction, which fills in the direction
 * beforehand when there is just one candidate.
 */
#include "game/terrain_frame.h"

#include "effects/directions.h"
#include "game/melee.h"
#include "game/tracking.h"
#include "game/walking.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "objects/chest_traps.h"
#include "objects/object_core.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int chest_level_most = 99;

// The grid one step from the player; false for a direction that names none.
bool target_in_direction(int direction, terrain_target* target) {
    if (direction < 1 || direction > 9) return false;
    // Row and column are written even when the grid turns out to be off the level, so the result
    // must be checked before they are used.
    target->row = player->grid_row + direction_dy[direction];
    target->column = player->grid_column + direction_dx[direction];
    return grid_on_level(target->row, target->column);
}

}  // namespace

bool grid_is_known(int row, int column) {
    return grid_on_level(row, column) && (cave_flags[pack_grid(row, column)] & grid_remembered);
}

int grid_feature(int row, int column) {
    if (!grid_on_level(row, column)) return feat_nothing;
    return cave_feature[layer_index(row, column)];
}

bool monster_on_grid(int row, int column) {
    return grid_on_level(row, column) && cave_monster_index[layer_index(row, column)] > 0;
}

void run_terrain_command(const terrain_command& command) {
    player_record* p = player;
    int direction;
    if (!ask_repeat_direction(&direction)) return;
    terrain_target target{};
    if (!target_in_direction(direction, &target)) return;
    target.feature = grid_is_known(target.row, target.column) ? grid_feature(target.row, target.column) : 0;
    if (command.handles_chests) target.chest = find_chest_at(target.row, target.column);
    if (command.test_target && !target.chest && !command.test_target(target.row, target.column)) return;
    // Charged after the last free refusal but before confusion is applied, so a stagger towards a
    // grid off the level still costs the turn.
    p->energy_spent = turn_energy;

    if (apply_confusion_to_direction(&direction)) {
        // Only the position and the chest are worked out again. The feature stays that of the
        // chosen grid and test_target is not repeated, so an attempt must judge the grid it is
        // given.
        if (!target_in_direction(direction, &target)) return;
        if (command.handles_chests) target.chest = find_chest_at(target.row, target.column);
    }
    take_count_as_repeats();

    bool repeat = false;
    if (!command.handles_monsters && monster_on_grid(target.row, target.column)) {
        show_message("There is a monster in the way!");
        attack_monster_at(target.row, target.column);
        // Leaving here skips disturb_player, so a repeated command carries on after the blow.
        if (!command.attack_disturbs) return;
    } else {
        repeat = command.attempt(target);
    }
    if (!repeat) disturb_player(0);
}

// Follows the keypad, where a row up adds 3: above right (dy -1, dx 1) gives 5 + 3 + 1 = 9, below
// left gives 5 - 3 - 1 = 1.
int direction_to_grid(int row, int column) {
    int dy = row - player->grid_row, dx = column - player->grid_column;
    if (dy < -1 || dy > 1 || dx < -1 || dx > 1) return 0;
    return 5 - 3 * dy + dx;
}

// With no candidate, or several, command_heading is left alone. A grid with both a matching
// feature and a chest counts twice, so it sets nothing. Chests under the player count even without
// include_own.
void preset_easy_direction(bool (*test)(int feature), bool include_own, easy_chests chests) {
    int row = 0, column = 0, chest_row = 0, chest_column = 0;
    int count = count_adjacent_features(&row, &column, test, include_own);
    int chest_count = chests == easy_chests::none ? 0
                                                   : count_adjacent_chests(&chest_row, &chest_column,
                                                                           chests == easy_chests::trapped);
    if (count + chest_count != 1) return;
    if (chest_count) {
        row = chest_row;
        column = chest_column;
    }
    player->command_heading = static_cast<int16_t>(direction_to_grid(row, column));
}

bool refuse_unknown_grid(int row, int column) {
    if (grid_is_known(row, column)) return false;
    show_message("You see nothing there.");
    return true;
}

int find_chest_at(int row, int column) {
    if (!grid_on_level(row, column) || !object_list) return 0;
    // Walks the pile through next_object; index 0 ends it and doubles as the answer for no chest.
    for (int o = cave_object_index[layer_index(row, column)]; o; o = object_list[o].next_object)
        if (object_list[o].tval == tval_chest) return o;
    return 0;
}

bool chest_traps_known(int chest) { return object_is_known(&object_list[chest]); }

int chest_level(int chest) {
    // 150 and -150 both give 99, while -99 stays -99.
    int pval = object_list[chest].pval;
    return pval > chest_level_most ? chest_level_most : pval < -chest_level_most ? chest_level_most : pval;
}

int count_adjacent_features(int* row, int* column, bool (*test)(int feature), bool include_own) {
    int count = 0;
    for (int d = 0; d < (include_own ? 9 : 8); d++) {
        int y = player->grid_row + adjacent_dy[d], x = player->grid_column + adjacent_dx[d];
        // The order matters: the test is asked only about grids that are inside the edge and
        // known.
        if (!grid_fully_inside(y, x) || !grid_is_known(y, x) || !test(grid_feature(y, x))) continue;
        count++;
        *row = y;
        *column = x;
    }
    return count;
}

int count_adjacent_chests(int* row, int* column, bool trapped_only) {
    int count = 0;
    for (int d = 0; d < 9; d++) {
        int y = player->grid_row + adjacent_dy[d], x = player->grid_column + adjacent_dx[d];
        int chest = grid_fully_inside(y, x) ? find_chest_at(y, x) : 0;
        if (!chest || !object_list[chest].pval) continue;
        // A pval of 0 or less has no trap set to look up, so it is ruled out before chest_trap_set
        // is called.
        if (trapped_only && (!chest_traps_known(chest) || object_list[chest].pval <= 0 ||
                             !chest_trap_set(object_list[chest].pval)))
            continue;
        count++;
        *row = y;
        *column = x;
    }
    return count;
}

// Blindness and darkness together cost one division, not two. A skill of 75 falls to 7 when blind,
// and to 0 when confused as well.
int reduced_skill(int skill) {
    const player_record* p = player;
    if (p->timer_blindness || player_grid_unlit()) skill /= 10;
    if (p->timer_confusion || p->timer_hallucination) skill /= 10;
    return skill;
}

void discard_input_on_failure() {
    if (option_on(opt_flush_failure)) request_input_discard();
}
