/*
 * Moves the player one step and searches the grids around him. A step first passes a row of tests,
 * for the level's edge, a monster, a pit, a trap to disarm, walls and terrain, and any of them can
 * end it before the player has moved. Only then is he swapped onto the new grid, which is followed
 * by the search and by whatever the grid does to him. Climbing rubble or trees spans two calls,
 * linked by a remembered heading and a queued repeat of the walk.
 */
#include "game/movement.h"

#include "effects/directions.h"
#include "effects/player_damage.h"
#include "effects/resist_table.h"
#include "effects/stat_tables.h"
#include "foundation/random.h"
#include "game/melee.h"
#include "game/disarming.h"
#include "game/doors.h"
#include "game/floor_traps.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "monsters/monster_list.h"
#include "objects/chest_traps.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/doors_traps.h"
#include "world/level_layers.h"
#include "world/map_output.h"

// The heading of a climb that was begun, 0 when there is none. A completed step clears it, so each
// new obstacle takes two steps again.
uint8_t rubble_step_heading = 0;

namespace {

constexpr int message_type_blocked = 15;
constexpr int turn_repeat_count = 99;
// From this frequency on each step searches.
constexpr int search_frequency_always = 50;

// STR and DEX: the two rolls of climbing out of a pit.
constexpr stat_table pit_escape_by_stat = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 4, 4, 4, 4,
                                           5, 5, 5, 6, 6, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 10, 10, 10};

int stat_row(int stat) {
    // Clamped at both ends, so an index outside the range reads the first or last row and not
    // memory beside the table.
    int index = player->stat_table_index[stat];
    return index < 0 ? 0 : index >= stat_table_rows ? stat_table_rows - 1 : index;
}

// The percentage of fire damage the player's resistance takes away.
int fire_resist_percent() {
    int level = player->resist_levels[element_fire];
    // Levels past the end of the table use its last entry.
    return resist_percent_table[level < resist_level_count ? level : resist_level_count - 1];
}

void say_blocked(const char* text) {
    show_message_with_sound(message_type_blocked, text);
    play_message_sound(message_type_blocked);
}

// The easy options start a command that repeats under always_repeat.
void prepare_repeat() {
    // A count the player gave himself is kept.
    if (option_on(opt_always_repeat) && player->command_argument <= 0) player->command_argument = turn_repeat_count;
}

// False when the player stays stuck in the pit he stands in.
bool climb_out_of_pit() {
    int strength = pit_escape_by_stat[stat_row(stat_str)];
    int dexterity = pit_escape_by_stat[stat_row(stat_dex)];
    // The leap compares a roll of 1..16 with twice the DEX value plus 2: a value of 0 succeeds on
    // 2 of 16, a value of 7 or more on all of them.
    if (random_below(16) + 1 <= 2 * (dexterity + 1)) {
        // STR is tried only after the leap fails. A value of 4 stays stuck on rolls of 8 to 16, a
        // value of 10 only on 14 to 16.
        show_message("You leap out of the pit.");
    } else if (strength + 3 < random_below(16) + 1) {
        show_message("You remain stuck in the pit.");
        return false;
    } else {
        show_message("You clamber out of the pit.");
    }
    return true;
}

// A grid that blocks the step: the player learns it, or is told, or opens it.
void bump_into(int row, int column, int feature) {
    disturb_player(0);
    // A reference into the level's flags, so that setting the bit below marks the grid itself.
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    // A first bump only teaches the grid; easy opening works from the next one on.
    if (!(flags & grid_remembered)) {
        // Features from the secret door upwards are called walls, so a secret door does not betray
        // itself.
        show_message_with_sound(message_type_blocked, feature < feat_secret_door ? "You feel a door blocking your way."
                                                                                : "You feel a wall blocking your way.");
        flags |= grid_remembered;
        redraw_grid(row, column);
        play_message_sound(message_type_blocked);
    } else if (feature < feat_secret_door) {
        if (option_on(opt_easy_open)) {
            prepare_repeat();
            cmd_open();
        } else {
            say_blocked("There is a door blocking your way.");
        }
    } else {
        say_blocked("There is a wall blocking your way.");
    }
}

// Lava asks first; entering burns. False when the player stays out.
bool wade_into_lava() {
    player_record* p = player;
    // A run always asks, whatever the resistance, since the player did not choose this grid step
    // by step.
    if (p->run_counter) {
        if (!ask_yes_no("Lava blocks your path.  Step into it? ")) {
            disturb_player(0);
            return false;
        }
    } else {
        int resist = fire_resist_percent();
        int hit_points = p->hit_points_now;
        // 60% resistance asks at 100 hit points or fewer, 85% only at 30 or fewer, and 100% not at
        // all. Without resistance it asks at any health.
        bool risky = resist <= 0 || (resist < 80 && hit_points <= 100) || (resist < 100 && hit_points <= 30);
        if (risky && !ask_yes_no("The heat of the lava scalds you!  Really enter? ")) return false;
    }
    // 50 to 100 with feather fall, otherwise 125 to 250. The burn comes before the move, while the
    // player still stands on his old grid.
    int damage = p->ability_bytes[ability_feather] ? static_cast<int>(random_below(51)) + 50
                                                   : static_cast<int>(random_below(126)) + 125;
    hurt_player_fire(damage, "burnt to a cinder in molten lava");
    return true;
}

// Rubble takes two steps the same way; the first asks for the walk once more.
bool climb_rubble(int direction, bool woodsman) {
    // Only the same heading counts as the second step; a change of direction starts the climb
    // over.
    if (woodsman || rubble_step_heading == direction) return true;
    player_record* p = player;
    rubble_step_heading = static_cast<uint8_t>(direction);
    // Queues the same walk once more, so one command from the player covers both steps.
    p->command_key = ';';
    p->command_repeats_left = 1;
    p->command_heading = static_cast<int16_t>(direction);
    return false;
}

// False when the terrain keeps the player off the grid.
bool enter_terrain(int direction, int feature) {
    player_record* p = player;
    switch (feature) {
        case feat_lava:
            return wade_into_lava();
        case feat_water:
            disturb_player(0);
            // The limit itself is already too much: with a table value of 20 the player crosses at
            // 999 but not at 1000.
            if (p->carried_weight >= 50 * carry_limit_by_str[stat_row(stat_str)]) {
                show_message("You dare not cross carrying so much weight.");
                return false;
            }
            return true;
        case feat_tree:
            // Trees share the heading with rubble, so a climb begun against one can be finished on
            // the other.
            return climb_rubble(direction, player_has_specialty(specialty_woodsman));
        case feat_rubble:
            return climb_rubble(direction, false);
        default:
            return true;
    }
}

// What the grid the player arrived on does.
void arrive_on(int row, int column) {
    // Read afresh, because the search that runs just before can change the features of grids.
    int feature = cave_feature[layer_index(row, column)];
    if (is_shop_entrance_feature(feature)) {
        disturb_player(0);
        // Only queues the command, so the step finishes first.
        player->queued_command = '_';
    } else if (feature == feat_hidden_trap) {
        disturb_player(0);
        show_message("You stumble upon a trap!");
        // The hidden trap must be given its kind before it can be sprung.
        reveal_trap_kind(row, column);
        spring_trap_on_player(row, column);
    } else if (is_visible_trap_feature(feature)) {
        disturb_player(0);
        spring_trap_on_player(row, column);
    } else if (feature >= feat_monster_trap_first && feature <= feat_monster_trap_last) {
        show_message("You inspect your cunning trap.");
    }
}

// The traps of a chest that the search finds.
void search_pile(int row, int column) {
    for (int i = cave_object_index[layer_index(row, column)]; i > 0 && i < object_max; i = object_list[i].next_object) {
        object* obj = &object_list[i];
        // Passes over chests without a trap and those already known, so a trap is announced only
        // once.
        if (obj->tval != tval_chest || obj->pval <= 0 || !chest_trap_set(obj->pval) || object_is_known(obj)) continue;
        show_message("You have discovered a trap on the chest!");
        mark_object_known(obj);
        disturb_player(0);
    }
}

}  // namespace

void move_player_step(int direction, bool pickup) {
    player_record* p = player;
    if (!is_step_direction(direction)) return;
    int row = p->grid_row + direction_dy[direction], column = p->grid_column + direction_dx[direction];
    // The player's own grid is tested too, because its feature is read below.
    if (!grid_on_level(row, column) || !grid_on_level(p->grid_row, p->grid_column)) {
        disturb_player(0);
        say_blocked("There is a wall blocking your way.");
        return;
    }
    const int index = layer_index(row, column);
    // Comes before the pit roll, so a player in a pit can still attack.
    if (cave_monster_index[index] > 0) {
        attack_monster_at(row, column);
        return;
    }
    const bool in_pit = cave_feature[layer_index(p->grid_row, p->grid_column)] == feat_trap_first + int{trap_pit};
    if (in_pit && !climb_out_of_pit()) return;
    const int feature = cave_feature[index];
    // An adjacent visible trap is worked on from where the player stands, and the step is not
    // taken.
    if (option_on(opt_easy_disarm) && is_visible_trap_feature(feature)) {
        prepare_repeat();
        cmd_disarm();
        return;
    }
    // Rubble is let through to the terrain test, which handles the climb.
    if ((cave_flags[pack_grid(row, column)] & grid_wall) && !is_rubble_feature(feature)) {
        bump_into(row, column, feature);
        return;
    }
    if (!enter_terrain(direction, feature)) return;

    swap_grid_occupants(p->grid_row, p->grid_column, row, column);
    if (player_has_specialty(specialty_unlight)) p->update_flags |= update_bonuses;
    rubble_step_heading = 0;
    search_after_move();
    // Only leaves a notice; what lies on the grid is dealt with when the notices are handled.
    p->notice_flags |= pickup ? notice_pickup_step : notice_floor_step;
    arrive_on(row, column);
}

void search_after_move() {
    int frequency = player->search_frequency;
    // Below 50 the odds are one in 50 less the frequency: 40 gives one in 10. The first test also
    // keeps random_below from being given 0 or less.
    if (frequency >= search_frequency_always || random_below(search_frequency_always - frequency) == 0)
        search_adjacent_grids();
    // In search mode this comes on top, so one step can search twice.
    if (player->search_mode_on) search_adjacent_grids();
}

void search_adjacent_grids() {
    const player_record* p = player;
    int chance = p->search_skill;
    // The penalties multiply: a skill of 60 falls to 6 when blind or in the dark, and to 0 with
    // confusion as well, when nothing can be found.
    if (p->timer_blindness || player_grid_unlit()) chance /= 10;
    if (p->timer_confusion || p->timer_hallucination) chance /= 10;
    for (int i = 0; i < 9; i++) {
        int row = p->grid_row + adjacent_dy[i], column = p->grid_column + adjacent_dx[i];
        // Each grid has its own roll, and that one roll decides for both its feature and the
        // chests lying on it.
        if (random_below(100) >= chance || !grid_on_level(row, column)) continue;
        switch (cave_feature[layer_index(row, column)]) {
            case feat_hidden_trap:
                reveal_trap_kind(row, column);
                show_message("You have found a trap.");
                disturb_player(0);
                break;
            case feat_secret_door:
                show_message("You have found a secret door.");
                put_locked_door(row, column);
                disturb_player(0);
                break;
            default:
                break;
        }
        search_pile(row, column);
    }
}
