/*
 * Turns the movement, pickup and rest commands into energy spent and calls to the code that does
 * the work. A step tests its target before the turn is charged, so a refusal at that point is
 * free. Walking and jumping share one path and differ only in the pickup flag. A typed count
 * becomes repeats only once the step or the turn in place is going ahead.
 */
#include "game/walking.h"

#include <cstdlib>

#include "effects/directions.h"
#include "foundation/term.h"
#include "game/movement.h"
#include "game/pickup.h"
#include "game/running.h"
#include "game/tracking.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "monsters/monster_record.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int turn_energy = 100;
constexpr int pickup_energy = 10;
constexpr int chosen_pickup_energy = 1;
constexpr int rest_longest = 9999;
constexpr int rest_until_full = -1;
constexpr int rest_as_needed = -2;
constexpr int rest_answer_size = 6;  // five characters

bool step_target_allowed(int direction) {
    return test_walk_target(player->grid_row + direction_dy[direction], player->grid_column + direction_dx[direction]);
}

// The rest count asked for: a number, -1 for '*', -2 for '&'; 0 for none.
int ask_rest_count() {
    // The answer starts as '&', so accepting the prompt unchanged rests as needed.
    char answer[rest_answer_size] = "&";
    add_key_button("*", '*');
    bool given = ask_text(small_screen_flag ? "Rest ('*': HP/SP, '&': needed): "
                                            : "Rest (0-9999, '*' for HP/SP, '&' as needed: ",
                          answer, sizeof answer);
    remove_key_button('*');
    if (!given) return 0;
    if (answer[0] == '&') return rest_as_needed;
    if (answer[0] == '*') return rest_until_full;
    // Text that is not a number reads as 0 and cancels the rest just as an escape does.
    long count = std::strtol(answer, nullptr, 10);
    if (count <= 0) return 0;
    return count > rest_longest ? rest_longest : static_cast<int>(count);
}

}  // namespace

void take_count_as_repeats() {
    player_record* p = player;
    if (!p->command_argument) return;
    // A count of 5 leaves 4 repeats. The argument is cleared below so that a later call returns
    // early and does not fill the counter again.
    p->command_repeats_left = static_cast<int16_t>(p->command_argument - 1);
    p->redraw_flags |= redraw_state;
    p->command_argument = 0;
}

bool test_walk_target(int row, int column) {
    if (!grid_on_level(row, column)) {
        show_message("There is a wall in the way!");
        return false;
    }
    const int index = layer_index(row, column);
    const int m = cave_monster_index[index];
    // A visible monster makes the grid a valid target even inside a remembered wall, so the
    // terrain tests below are skipped.
    if (m > 0 && monster_list && m < monster_list_end && monster_list[m].visible) return true;
    const uint8_t flags = cave_flags[pack_grid(row, column)];
    // Only a remembered wall can refuse the step; an unknown one lets it go on, so the test
    // reveals nothing the player has not seen.
    if (!(flags & grid_remembered) || !(flags & grid_wall)) return true;
    const int feature = cave_feature[index];
    if (is_rubble_feature(feature)) return true;
    // A remembered wall numbered below feat_secret_door is treated as a door, and easy_open lets
    // the step reach it.
    if (feature < feat_secret_door && option_on(opt_easy_open)) return true;
    show_message(feature >= feat_secret_door ? "There is a wall in the way!" : "There is a door in the way!");
    return false;
}

void walk_in_direction(bool pickup) {
    player_record* p = player;
    int direction;
    if (!ask_step_direction(&direction) || !step_target_allowed(direction)) return;
    p->energy_spent = turn_energy;
    // Confusion acts after the turn is charged, so being turned towards a refused grid still costs
    // the full turn.
    if (apply_confusion_to_direction(&direction) && !step_target_allowed(direction)) return;
    take_count_as_repeats();
    move_player_step(direction, pickup);
}

void cmd_walk() { walk_in_direction(option_on(opt_always_pickup)); }
void cmd_jump() { walk_in_direction(!option_on(opt_always_pickup)); }

void cmd_run() {
    if (player->timer_confusion) {
        show_message("You are too confused!");
        return;
    }
    int direction;
    if (!ask_step_direction(&direction) || !step_target_allowed(direction)) return;
    // No energy or repeat count is set here; the run goes on from the direction alone.
    continue_running(direction);
}

void stand_still(bool pickup) {
    player_record* p = player;
    take_count_as_repeats();
    p->energy_spent = turn_energy;
    search_after_move();
    pick_up_floor(pickup ? 1 : 0);
    if (is_shop_entrance_feature(cave_feature[layer_index(p->grid_row, p->grid_column)])) {
        disturb_player(0);
        // The next read_player_command takes this key before it waits for any input, so the shop
        // is entered without a keypress.
        p->queued_command = '_';
    }
}

void cmd_stand_still() { stand_still(option_on(opt_always_pickup)); }

void cmd_pick_up() {
    player_record* p = player;
    if (p->command_item) {
        // The item is copied first because push_repeat_item clears command_item. A negative value
        // names a floor object; a positive one picks nothing up and costs nothing here.
        int item = p->command_item;
        push_repeat_item();
        if (item < 0 && carry_chosen_floor_object(-item)) p->energy_spent = chosen_pickup_energy;
        return;
    }
    int taken = pick_up_floor(2);
    int energy = pickup_energy * taken;
    // Each object taken costs 10 up to a full turn: 3 cost 30, and 10 or more cost 100.
    p->energy_spent = static_cast<int16_t>(energy > turn_energy ? turn_energy : energy);
}

void cmd_rest() {
    player_record* p = player;
    int count = p->command_argument > 0 ? p->command_argument : ask_rest_count();
    if (!count) return;
    // Only the top is capped, so the negative answers for '*' and '&' reach the rest counter
    // unchanged.
    if (count > rest_longest) count = rest_longest;
    p->energy_spent = turn_energy;
    p->rest_counter = static_cast<int16_t>(count);
    p->command_argument = 0;
    // Resting ends search mode, and the bonuses are worked out again without it.
    if (p->search_mode_on) {
        p->search_mode_on = 0;
        p->update_flags |= update_bonuses;
    }
    p->redraw_flags |= redraw_state;
    handle_pending_updates();
    if (option_on(opt_fresh_before)) term_refresh();
}
