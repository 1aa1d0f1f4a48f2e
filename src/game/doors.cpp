/*
 * Opens and closes doors, and passes chests on to the chest code. Each command gives
 * run_terrain_command a target test and an attempt, where an attempt that answers true may be
 * repeated. A door's whole state is its grid's feature code: closed comes first, then locked, then
 * jammed, so comparisons tell the state and the distance from closed gives the strength of the
 * lock. Changing a door also flags the view and the monsters' visibility for recomputing.
 */
#include "game/doors.h"

#include "effects/experience.h"
#include "foundation/random.h"
#include "game/chests.h"
#include "game/lock_picking.h"
#include "game/terrain_frame.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int message_type_door_opens = 22;
constexpr int message_type_nothing_to_open = 26;
constexpr int sound_door_closes = 23;

bool open_attempt(const terrain_target& target) {
    if (target.chest) return open_chest(target.row, target.column, target.chest);
    return open_door(target.row, target.column);
}

bool close_attempt(const terrain_target& target) {
    close_door(target.row, target.column);
    return false;
}

constexpr terrain_command open_command{test_open_target, open_attempt, true, false, true};
constexpr terrain_command close_command{test_close_target, close_attempt, false, false, true};

// The door swings open for the view and the monsters alike.
void swing_door_open(int row, int column) {
    set_grid_feature(row, column, feat_open_door);
    player->update_flags |= update_monster_views | update_recompute_view;
    play_message_sound(message_type_door_opens);
}

}  // namespace

void cmd_open() {
    if (option_on(opt_easy_open)) preset_easy_direction(is_door_feature, false, easy_chests::any);
    run_terrain_command(open_command);
}

void cmd_close() {
    // Only open doors are looked for here, although test_close_target also lets a broken door
    // through so that close_door can give it its own message.
    if (option_on(opt_easy_open)) preset_easy_direction(is_open_door_feature, false, easy_chests::none);
    run_terrain_command(close_command);
}

bool test_open_target(int row, int column) {
    if (refuse_unknown_grid(row, column)) return false;
    if (!is_door_feature(grid_feature(row, column))) {
        show_typed_message(message_type_nothing_to_open, "You see nothing there to open.");
        return false;
    }
    return true;
}

bool test_close_target(int row, int column) {
    if (refuse_unknown_grid(row, column)) return false;
    int feature = grid_feature(row, column);
    if (feature != feat_open_door && feature != feat_broken_door) {
        show_message("You see nothing there to close.");
        return false;
    }
    return true;
}

bool open_door(int row, int column) {
    // Other commands share this opener, so it checks the grid itself instead of relying on the
    // caller's test.
    if (!test_open_target(row, column)) return false;
    int feature = grid_feature(row, column);
    // Jammed codes lie above the locked ones, so they must be ruled out first or they would be
    // treated as very strong locks.
    if (feature >= feat_jammed_door_first) {
        show_message("The door appears to be stuck.");
        return false;
    }
    if (feature > feat_closed_door) {
        // A lock three codes above the closed door passes 12 to the picking roll. Only a held lock
        // answers true, and only a picked one earns experience.
        if (!try_to_pick_lock(4 * (feature - feat_closed_door))) return true;
        swing_door_open(row, column);
        gain_experience(1);
        return false;
    }
    swing_door_open(row, column);
    return false;
}

void close_door(int row, int column) {
    // A confused player may have turned to a grid that is no open door.
    if (!test_close_target(row, column)) return;
    if (grid_feature(row, column) == feat_broken_door) {
        show_message("The door appears to be broken.");
        return;
    }
    set_grid_feature(row, column, feat_closed_door);
    player->update_flags |= update_monster_views | update_recompute_view;
    play_message_sound(sound_door_closes);
}
