/*
 * Settles which way an aimed action goes, as a keypad direction in which 5 stands for the current
 * target and 0 for no choice yet. ask_aim_direction takes a repeated value first, then the stored
 * heading or the old target, and prompts when none of these serves. Keys and taps may change the
 * shared target before they yield 5. The choice is stored before confusion is applied, so a repeat
 * starts from what was chosen and is scrambled anew.
 */
#include "effects/aiming.h"

#include <cstdlib>

#include "effects/directions.h"
#include "effects/target_mode.h"
#include "effects/targeting.h"
#include "foundation/random.h"
#include "game/tracking.h"
#include "interface/command_input.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "monsters/monster_record.h"
#include "world/level_layers.h"

namespace {

// Room for the whole monster list, closest first.
int16_t closest_order[INT16_MAX];

// The 5 is left out, so a confused player cannot end up aiming at the target by the random pick.
constexpr int random_directions[8] = {2, 8, 6, 4, 3, 1, 9, 7};

bool is_tap(const term_event& event) { return (event.kind & event_pointer) || event.key == key_tap; }

// A confused player always aims at random, told so when it differs.
int stagger_if_confused(int d) {
    if (player->timer_confusion <= 0) return d;
    const int staggered = random_directions[random_below(8)];
    // The random pick can equal the choice, and then nothing is said.
    if (staggered != d) show_message("You are confused.");
    return staggered;
}

void take_monster_as_target(int monster) {
    track_monster_health(monster);
    choose_target_monster(monster);
}

// The "." key: the closest targetable visible monster becomes the target.
bool target_closest_monster() {
    const int count = sort_closest_monsters(player->grid_row, player->grid_column, true, closest_order);
    for (int i = 0; i < count; i++) {
        const monster& m = monster_list[closest_order[i]];
        if (cave_monster_index[layer_index(m.row, m.column)] <= 0) break;
        if (is_targetable_monster(closest_order[i])) {
            take_monster_as_target(closest_order[i]);
            return true;
        }
    }
    ring_error_bell("No targetable monsters!");
    return false;
}

// A tap while aiming: 5 when it set a target, a direction for a grid next to the player, 0
// for a refusal.
int aim_at_tap(const term_event& tap) {
    int row, column;
    if (!grid_from_tap(tap, &row, &column)) return 0;
    // The level check comes first, since the layer may be indexed for grids on the level alone; a
    // grid off it counts as holding no monster.
    const int who = grid_on_level(row, column) ? cave_monster_index[layer_index(row, column)] : 0;
    // An unseen monster is handled like an empty grid, so the tap does not give it away.
    if (who > 0 && monster_list[who].visible) {
        if (is_targetable_monster(who)) {
            take_monster_as_target(who);
            return 5;
        }
        return run_target_mode(target_mode_targeting) ? 5 : 0;
    }
    const int dy = row - player->grid_row, dx = column - player->grid_column;
    // Two or more steps off on either axis cannot be a keypad direction, so the grid itself
    // becomes the target.
    if (std::abs(dy) > 1 || std::abs(dx) > 1) {
        choose_target_grid(row, column);
        return player->target_is_set ? 5 : 0;
    }
    return keypad_direction_of(dy, dx);
}

}  // namespace

bool ask_aim_direction(int* direction) {
    int32_t recorded;
    if (pull_repeat_value(&recorded)) {
        // A repeated 5 needs a target that is still valid; otherwise the value is dropped and the
        // normal choice follows.
        if (recorded >= 1 && recorded <= 9 && (recorded != 5 || is_target_valid())) {
            *direction = stagger_if_confused(recorded);
            return true;
        }
        drop_repeat_value();
    }
    int d = player->command_heading;
    if (d < 0 || d > 9 || (d == 5 && !is_target_valid())) d = 0;
    // This overrides a heading given with the command as well.
    if (option_on(opt_use_old_target) && is_target_valid()) d = 5;

    add_key_button("*", '*');
    add_key_button(".", '.');
    if (is_target_valid()) add_key_button("5", '5');
    while (!d) {
        const char* prompt = "Direction ('*' choose target; '.' closest; ESC)?";
        if (small_screen_flag) prompt = "Dir('5' target;'*' re-target;'.' closest; ESC)?";
        else if (is_target_valid()) prompt = "Direction ('5' target; '*' re-target; '.' closest; ESC)?";
        term_event event{};
        if (!ask_event(prompt, &event)) break;
        if (is_tap(event)) {
            d = aim_at_tap(event);
        } else if (event.key == '5' || event.key == '0' || event.key == 't') {
            if (is_target_valid()) d = 5;
        } else if (event.key == '*') {
            if (run_target_mode(target_mode_targeting)) d = 5;
        } else if (event.key == '.') {
            if (target_closest_monster()) d = 5;
        } else {
            d = direction_from_key(event.key);
        }
        if (!d) ring_error_bell("Illegal aim direction!");
    }
    // The buttons go before the cancel check, so that Escape clears them too.
    remove_key_button('5');
    remove_key_button('*');
    remove_key_button('.');
    if (!d) return false;

    player->command_heading = static_cast<int16_t>(d);
    push_repeat_value(d);
    *direction = stagger_if_confused(d);
    return true;
}
