/*
 * Each turn of digging tests the target, draws a roll whose range depends on the feature and
 * compares it with the digging skill. On success the grid becomes floor before any gold or object
 * is placed on it. The feature tests run from the highest number down, so each branch relies on
 * the ones above having returned. A true result means the grid still stands and the digging may go
 * on, while false covers both a refusal and a finished dig.
 */
#include "game/tunnelling.h"

#include "foundation/random.h"
#include "game/movement.h"
#include "game/terrain_frame.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "world/level_layers.h"

namespace {

constexpr int sound_dig = 21;
constexpr int rubble_find_chance = 100;  // one in this many
constexpr int secret_door_search_percent = 25;

bool dig_attempt(const terrain_target& target) { return tunnel_through(target.row, target.column); }

constexpr terrain_command tunnel_command{test_tunnel_target, dig_attempt, false, false, true};

// The digging skill beats the roll and the grid gives way.
bool dug_through(int row, int column, int roll) { return player->digging_skill > roll && clear_dug_grid(row, column); }

void found_object_in_rubble(int row, int column) {
    place_new_object(row, column, false, false, false);
    // The layer is read back to learn what was placed; 0 means no object, and then nothing is
    // announced.
    int o = cave_object_index[layer_index(row, column)];
    if (o && !object_is_hidden_by_squelch(&object_list[o]) && (cave_flags[pack_grid(row, column)] & grid_seen))
        show_message("You have found something!");
}

}  // namespace

void cmd_tunnel() { run_terrain_command(tunnel_command); }

bool test_tunnel_target(int row, int column) {
    if (refuse_unknown_grid(row, column)) return false;
    // A tree is turned away even with the wall bit set, so the rolls in tunnel_through are never
    // made against one.
    if (!(cave_flags[pack_grid(row, column)] & grid_wall) || grid_feature(row, column) == feat_tree) {
        show_message("You see nothing there to tunnel.");
        return false;
    }
    return true;
}

bool tunnel_through(int row, int column) {
    if (!test_tunnel_target(row, column)) return false;
    int feature = grid_feature(row, column);
    if (feature >= feat_permanent) {
        show_message("This seems to be permanent rock.");
        return false;
    }
    if (feature >= feat_granite) {
        // The roll runs from 40 to 1639 and the skill must exceed it: 40 or less never succeeds,
        // and 840 wins on 800 of the 1600 rolls.
        if (dug_through(row, column, static_cast<int>(random_below(1600)) + 40)) {
            show_message("You have finished the tunnel.");
            return false;
        }
        show_message("You tunnel into the granite wall.");
        return true;
    }
    if (feature >= feat_magma) {
        // An odd feature number is quartz, with rolls from 20 to 819; an even one is magma, with
        // rolls from 10 to 409.
        bool quartz = feature & 1;
        int roll = quartz ? static_cast<int>(random_below(800)) + 20 : static_cast<int>(random_below(400)) + 10;
        if (dug_through(row, column, roll)) {
            if (feature >= feat_magma_hidden_treasure) {
                place_new_gold(row, column);
                show_message("You have found something!");
            } else {
                show_message("You have finished the tunnel.");
            }
            return false;
        }
        show_message(quartz ? "You tunnel into the quartz vein." : "You tunnel into the magma vein.");
        return true;
    }
    if (feature == feat_rubble) {
        // Nothing is added to this roll, so even a skill of 1 succeeds when it comes up 0.
        if (dug_through(row, column, static_cast<int>(random_below(200)))) {
            show_message("You have removed the rubble.");
            if (one_in(rubble_find_chance)) found_object_in_rubble(row, column);
            return false;
        }
        show_message("You dig in the rubble.");
        return true;
    }
    // Doors, and a secret door that looks like granite while it holds.
    if (dug_through(row, column, static_cast<int>(random_below(1200)) + 30)) {
        show_message("You have finished the tunnel.");
        return false;
    }
    // The message is the granite one, so failing does not give the door away; one failed turn in
    // four also searches the grids around.
    if (feature == feat_secret_door) {
        show_message("You tunnel into the granite wall.");
        if (random_below(100) < secret_door_search_percent) search_adjacent_grids();
    } else {
        show_message("You tunnel into the door.");
    }
    return true;
}

bool clear_dug_grid(int row, int column) {
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    if (grid_feature(row, column) == feat_tree && !(flags & grid_wall)) return false;
    play_message_sound(sound_dig);
    flags &= static_cast<uint8_t>(~(grid_remembered | grid_wall));
    set_grid_feature(row, column, feat_floor);
    // Opening the grid changes what can be seen through it, so the view and the monsters in it are
    // worked out again.
    player->update_flags |= update_monster_views | update_recompute_view;
    return true;
}
