/*
 * Resolves disarming, bashing, altering and jamming on a neighbouring grid. The first three hand
 * run_terrain_command a pair of functions, a test and an attempt, while cmd_jam goes through the
 * same stages itself. An attempt returns true when it failed harmlessly and may be repeated, and
 * false when it is finished, for good or ill. Because confusion can turn the player to another
 * grid, the attempts test the grid again instead of relying on the first test.
 */
#include "game/disarming.h"

#include "data/object_records.h"
#include "data/record_cache.h"
#include "effects/computed_part.h"
#include "effects/directions.h"
#include "effects/experience.h"
#include "effects/stat_tables.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/chests.h"
#include "game/melee.h"
#include "game/doors.h"
#include "game/floor_traps.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "game/theft_and_traps.h"
#include "game/terrain_frame.h"
#include "game/tunnelling.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "objects/chest_traps.h"
#include "objects/object_core.h"
#include "objects/pack.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int lowest_disarm_chance = 2;
// A skill of 5 or less always springs the trap on a failure. With skill 20 the roll is 1 to 20 and
// must exceed 5, so 15 failures in 20 leave the trap alone.
constexpr int steady_skill = 5;  // a failure above this skill may leave the trap alone
constexpr int bash_noise = 9000;
constexpr int message_type_door_opens = 22;
constexpr int jam_energy = 40;

// Gives an empty string when the tables are not loaded or the number is past their end, so
// messages can print the result without checking it.
const char* feature_name(int feature) {
    if (!terrain_table || !limits || feature >= limits->terrain_count) return "";
    return get_record_name(data_terrain, terrain_table[feature].name);
}

// A failed try of a steady hand may be tried again; an unsteady one sets the trap off.
bool failure_can_repeat(int skill) { return skill > steady_skill && random_below(skill) + 1 > steady_skill; }

// A chest number of 0 means there is none, and the attempt goes to the trap on the grid.
bool disarm_attempt(const terrain_target& target) {
    if (target.chest) return disarm_chest(target.row, target.column, target.chest);
    return disarm_floor_trap(target.row, target.column);
}

bool bash_attempt(const terrain_target& target) { return bash_door(target.row, target.column); }

// Only bare floor with no object and no monster will do.
bool grid_takes_monster_trap(int row, int column) {
    int index = layer_index(row, column);
    return cave_feature[index] == feat_floor && !cave_object_index[index] && !cave_monster_index[index];
}

void spin_around() { show_message("You spin around."); }

// The action the feature taken as the direction was chosen asks for.
bool alter_attempt(const terrain_target& target) {
    int row = target.row, column = target.column;
    // A monster comes before everything else on the grid, so altering towards an occupied door or
    // trap attacks or steals. Stealing needs the specialty, the player's own shape and a visible
    // monster.
    if (monster_on_grid(row, column)) {
        const monster& m = monster_list[cave_monster_index[layer_index(row, column)]];
        if (player_has_specialty(specialty_steal) && !is_changed_shape(player->shape_index) && m.visible) steal_from_monster(row, column);
        else attack_monster_at(row, column);
        return false;
    }
    // Tested before the features, so with this specialty altering an empty floor grid sets a trap
    // where others would only spin around.
    if (player_has_specialty(specialty_trap) && grid_takes_monster_trap(row, column)) {
        set_monster_trap(row, column);
        return false;
    }
    int feature = target.feature;
    // Features above the first monster trap are disarmed, while the first itself is modified just
    // below.
    if (feature > feat_monster_trap_first) return disarm_floor_trap(row, column);
    if (feature == feat_monster_trap_first) {
        // A confused turn may have led away from the trap.
        if (grid_feature(row, column) == feat_monster_trap_first) modify_monster_trap(row, column);
        else spin_around();
        return false;
    }
    // The ranges are tested from the highest number down, and each test relies on the ones before
    // it: a jammed door would also pass the closed door test, so changing the order would try to
    // open it.
    if (feature >= feat_secret_door) return tunnel_through(row, column);
    if (feature >= feat_jammed_door_first) return bash_door(row, column);
    if (feature >= feat_closed_door) return open_door(row, column);
    if (is_trap_feature(feature)) return disarm_floor_trap(row, column);
    spin_around();
    return false;
}

constexpr terrain_command disarm_command{test_disarm_target, disarm_attempt, true, false, true};
constexpr terrain_command bash_command{test_bash_target, bash_attempt, false, false, false};
// With no test function, altering accepts whatever grid is chosen and leaves all the sorting to
// alter_attempt.
constexpr terrain_command alter_command{nullptr, alter_attempt, false, true, true};

// A known door, else the refusal.
bool test_door_target(int row, int column, const char* refusal) {
    // An unknown grid is refused before its feature is read, so the answer cannot give away
    // whether a door is there.
    if (refuse_unknown_grid(row, column)) return false;
    if (is_door_feature(grid_feature(row, column))) return true;
    show_message(refusal);
    return false;
}

// The door's jamming grows: a closed or locked door becomes jammed, a jammed one more so.
void jam_door(int row, int column) {
    int feature = grid_feature(row, column);
    // Eight steps carry a closed or locked door into the jammed range at the same offset, and the
    // next line adds one more unless the last jammed door is reached. A door already at that limit
    // stays as it is, though cmd_jam still uses up the spike.
    if (feature < feat_jammed_door_first) feature += 8;
    if (feature < feat_jammed_door_last) feature++;
    set_grid_feature(row, column, static_cast<uint8_t>(feature));
}

}  // namespace

void cmd_disarm() {
    if (option_on(opt_easy_disarm)) preset_easy_direction(is_trap_feature, true, easy_chests::trapped);
    run_terrain_command(disarm_command);
}

void cmd_bash() { run_terrain_command(bash_command); }

void cmd_alter() { run_terrain_command(alter_command); }

void cmd_jam() {
    player_record* p = player;
    int slot;
    // Having no spike, giving no valid direction or choosing a grid without a door all return
    // before any energy is spent.
    if (!find_spike(&slot)) {
        show_message("You have no spikes!");
        return;
    }
    int direction;
    if (!ask_repeat_direction(&direction) || direction < 1 || direction > 9) return;
    int row = p->grid_row + direction_dy[direction], column = p->grid_column + direction_dx[direction];
    if (!test_spike_target(row, column)) return;
    p->energy_spent = jam_energy;
    // Confusion may change the direction, so the grid has to be worked out again before anything
    // is done to it.
    if (apply_confusion_to_direction(&direction)) {
        row = p->grid_row + direction_dy[direction];
        column = p->grid_column + direction_dx[direction];
    }
    if (monster_on_grid(row, column)) {
        show_message("There is a monster in the way!");
        // Replaces the cost of jamming with that of a full turn: 40 + turn_energy - 40 leaves
        // turn_energy.
        p->energy_spent = static_cast<int16_t>(p->energy_spent + turn_energy - jam_energy);
        attack_monster_at(row, column);
        return;
    }
    // Tested again for the grid confusion may have led to; a refusal here still costs the 40
    // energy.
    if (!test_spike_target(row, column)) return;
    show_message("You jam the door with a spike.");
    jam_door(row, column);
    // The count drops first so that the report shows what is left, and the slot is tidied last
    // because the report still needs its number.
    adjust_pack_count(slot, -1);
    report_pack_item(slot);
    tidy_pack_slot(slot);
}

bool test_disarm_target(int row, int column) {
    if (refuse_unknown_grid(row, column)) return false;
    int feature = grid_feature(row, column);
    if (!is_trap_feature(feature) && feature != feat_warding_glyph && !is_monster_trap_feature(feature)) {
        show_message("You see nothing there to disarm.");
        return false;
    }
    return true;
}

bool test_bash_target(int row, int column) { return test_door_target(row, column, "You see nothing there to bash."); }

bool test_spike_target(int row, int column) {
    return test_door_target(row, column, "You see nothing there to spike.");
}

bool disarm_chest(int row, int column, int chest) {
    object& c = object_list[chest];
    int skill = reduced_skill(player->disarm_skill);
    int level = chest_level(chest);
    // Skill 40 against a level 20 chest gives 40 - 10 - 5 = 25 in 100; the chance never falls
    // below 2.
    int chance = skill - level / 2 - 5;
    if (chance < lowest_disarm_chance) chance = lowest_disarm_chance;
    // Whether the traps are known is asked first, so the messages about the chest's real state do
    // not reveal an undiscovered trap.
    if (!chest_traps_known(chest)) {
        show_message("I don't see any traps.");
        return false;
    }
    if (c.pval <= 0 || !chest_trap_set(c.pval)) {
        show_message("The chest is not trapped.");
        return false;
    }
    if (random_below(100) < chance) {
        show_message("You have disarmed the chest.");
        gain_experience(level * level / 10);
        // Turning pval negative marks the chest as disarmed but keeps its size; a second try then
        // stops at the pval <= 0 test above. At level 20 the experience is 400 / 10 = 40.
        c.pval = static_cast<int16_t>(-c.pval);
        return false;
    }
    if (failure_can_repeat(skill)) {
        discard_input_on_failure();
        show_message("You failed to disarm the chest.");
        return true;
    }
    show_message("You set off a trap!");
    trigger_chest_trap(row, column, chest);
    return false;
}

bool disarm_floor_trap(int row, int column) {
    if (!test_disarm_target(row, column)) return false;
    int feature = grid_feature(row, column);
    const char* name = feature_name(feature);
    int skill = reduced_skill(player->disarm_skill);
    // Floor traps get harder with depth: 20 / 4 + 5 = 10 at depth 20. Glyphs and monster traps
    // have power 0, which skips the roll below, so removing them cannot fail and earns no
    // experience.
    int power = is_trap_feature(feature) ? player->current_depth / 4 + 5 : 0;
    int chance = skill - power;
    if (chance < lowest_disarm_chance) chance = lowest_disarm_chance;
    if (power > 0 && random_below(100) >= chance) {
        if (failure_can_repeat(skill)) {
            discard_input_on_failure();
            show_message_formatted("You failed to disarm the %s.", name);
            return true;
        }
        show_message_formatted("You set off the %s!", name);
        spring_trap_on_player(row, column);
        return false;
    }
    if (feature == feat_warding_glyph) {
        show_message_formatted("You have desanctified the %s.", name);
        // The count is lowered only when above 0, so it cannot go negative; monster traps are
        // treated likewise.
        if (glyph_count) glyph_count--;
    } else {
        show_message_formatted("You have disarmed the %s.", name);
        if (is_monster_trap_feature(feature) && monster_trap_count) monster_trap_count--;
    }
    gain_experience(power);
    // The remembered mark is cleared before the grid turns to floor, so the removed trap does not
    // linger on the player's map.
    cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_remembered);
    set_grid_feature(row, column, feat_floor);
    return false;
}

bool bash_door(int row, int column) {
    if (!test_bash_target(row, column)) return false;
    player_record* p = player;
    show_message("You smash into the door!");
    // The noise is made whether or not the door gives way.
    action_noise = bash_noise;
    // The remainder by 8 is the door's step within its range, and each step costs 8: a strength
    // entry of 50 against step 3 gives 50 + 10 - 24 = 36 in 100, and never less than 1.
    int chance = weapon_limit_by_str[stat_row(stat_str)] + 10 - 8 * (grid_feature(row, column) % 8);
    if (chance < 1) chance = 1;
    if (random_below(100) < chance) {
        show_typed_message(message_type_door_opens, "The door crashes open!");
        set_grid_feature(row, column, random_below(100) < 50 ? feat_broken_door : feat_open_door);
        play_message_sound(message_type_door_opens);
        // The doorway no longer blocks sight, so the view and what is seen of monsters must be
        // worked out again.
        p->update_flags |= update_monster_views | update_recompute_view;
        return false;
    }
    // Dexterity and level decide whether a failed bash can simply be repeated; otherwise 2 or 3 is
    // added to the player's paralysis and the command ends.
    if (random_below(100) < safety_by_dex[stat_row(stat_dex)] + p->character_level) {
        show_message("The door holds firm.");
        return true;
    }
    show_message("You are off-balance.");
    set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(2)) + 2);
    return false;
}

// Finds the first pack slot holding spikes. *slot is written only on success, so callers must
// check the result before using it.
bool find_spike(int* slot) {
    if (!inventory) return false;
    for (int i = 0; i < pack_slot_count; i++) {
        if (inventory[i].kind && inventory[i].tval == tval_spike) {
            *slot = i;
            return true;
        }
    }
    return false;
}
