/*
 * Carries out one chosen step of a monster and what it sets off. perform_monster_step strikes the
 * player if he holds the grid, lets meet_terrain open, break or dissolve what stands there, has
 * clear_the_way deal with another monster, then swaps the grid occupants and handles traps, the
 * pack, disturbance and floor objects. A step_state passes from stage to stage, so terrain can
 * change without the monster moving. Blows and traps can remove the monster, so its record must
 * not be used after them unchecked.
 */
#include "monsters/monster_steps.h"

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "effects/monster_damage.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/player_traps.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/squelch.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/sight.h"

namespace {

// A door bursting open is heard from this near.
constexpr int door_sound_distance = 30;
// Pack members that smell no fresher scent than this come to the call.
constexpr int pack_alert_scent_age = 50;
// Each slay keeps objects from the monsters it slays.
constexpr struct {
    // slay is matched against the object's first flag word, kind against the race's third.
    uint32_t slay, kind;
} slay_protections[] = {
    {obj1_SLAY_DRAGON, mon3_DRAGON}, {obj1_SLAY_TROLL, mon3_TROLL},   {obj1_SLAY_GIANT, mon3_GIANT},
    {obj1_SLAY_ORC, mon3_ORC},       {obj1_SLAY_DEMON, mon3_DEMON},   {obj1_SLAY_UNDEAD, mon3_UNDEAD},
    {obj1_SLAY_ANIMAL, mon3_ANIMAL}, {obj1_SLAY_EVIL, mon3_EVIL},
};

bool is_door(int feature) { return feature >= feat_closed_door && feature <= feat_secret_door; }
uint8_t& flags_at(int row, int column) { return cave_flags[pack_grid(row, column)]; }
int feature_at(int row, int column) { return cave_feature[layer_index(row, column)]; }
const monster_race& race_of(int slot) { return *race_record(monster_list[slot].race); }

// What the player sees a monster do teaches him its race.
void teach(int slot, int word, uint32_t bits) {
    // Nothing is learned from an unseen monster, so callers need not test visibility first.
    const monster& m = monster_list[slot];
    if (m.visible) learn_race_flag_bits(m.race, word, bits);
}

// One message about the monster, "%^s" standing for its name in the mode.
void say_about(int slot, uint32_t mode, const char* format) {
    char name[monster_name_size];
    format_monster_name(name, slot, mode);
    show_message_formatted(format, name);
}

// Filled while the terrain is met and read by perform_monster_step; moving starts true and is only
// switched off.
struct step_state {
    bool moving;        // the monster goes onto the grid
    bool view_changed;  // a seen grid was opened up
};

void break_glyph(int row, int column) {
    // The remembered flag decides the message, so it is read before it is cleared.
    if (flags_at(row, column) & grid_remembered) show_message("The rune of protection is broken!");
    flags_at(row, column) &= static_cast<uint8_t>(~grid_remembered);
    set_grid_feature(row, column, feat_floor);
    if (glyph_count) glyph_count--;
}

void burst_door(int slot, int row, int column, step_state& step) {
    // Hearing depends on distance alone: a door is heard at 29 but not at 30, even if the monster
    // is unseen.
    if (monster_list[slot].player_distance < door_sound_distance) {
        show_message("You hear a door burst open!");
        if (option_on(opt_disturb_minor)) disturb_player(0);
    }
    teach(slot, lore_flags2, mon2_BASH_DOOR);
    set_grid_feature(row, column, random_below(100) < 50 ? feat_broken_door : feat_open_door);
    if (flags_at(row, column) & grid_seen) {
        disturb_player(0);
        step.view_changed = true;
    } else if (option_on(opt_disturb_minor)) {
        disturb_player(0);
    }
}

// The grid's terrain as the monster meets it; false when the step ends there.
bool meet_terrain(int slot, int row, int column, bool bash, step_state& step) {
    // Feature and flags are read before any change, so view_changed depends on whether the player
    // saw the grid while the wall stood. The order of tests matters too: passing walls comes
    // before dissolving them, so a race with both leaves the wall whole, and both come before
    // doors, so such a race never opens or bashes one.
    const monster_race& race = race_of(slot);
    const int feature = feature_at(row, column);
    const uint8_t flags = flags_at(row, column);
    if (!(flags & grid_wall)) {
        if (feature == feat_warding_glyph) break_glyph(row, column);
        return true;
    }
    // Nothing gets through the permanent rock, whatever asked for the step.
    if (is_permanent_feature(feature)) return false;
    if (race.flags2 & mon2_PASS_WALL) {
        teach(slot, lore_flags2, mon2_PASS_WALL);
        return true;
    }
    if (race.flags2 & mon2_KILL_WALL) {
        flags_at(row, column) &= static_cast<uint8_t>(~grid_remembered);
        set_grid_feature(row, column, feat_floor);
        teach(slot, lore_flags2, mon2_KILL_WALL);
        if (flags & grid_seen) step.view_changed = true;
        return true;
    }
    if (is_door(feature) && bash) {
        burst_door(slot, row, column, step);
        return true;
    }
    if (feature == feat_closed_door) {
        set_grid_feature(row, column, feat_open_door);
        teach(slot, lore_flags2, mon2_OPEN_DOOR);
        // Four times in five, opening the door uses up the step; otherwise the monster goes
        // through at once.
        if (random_below(5)) step.moving = false;
        return true;
    }
    if (is_door(feature)) {
        // Unlocked, freed or found: the door is only closed now.
        set_grid_feature(row, column, feat_closed_door);
        // True with moving off means the terrain was dealt with but the monster stays; it needs a
        // later step to open the door.
        step.moving = false;
        return true;
    }
    return feature == feat_tree || feature == feat_rubble;
}

// Another monster on the grid is killed, pushed aside or swapped with; false when the mover
// must stay.
bool clear_the_way(int slot, int row, int column) {
    const int other = cave_monster_index[layer_index(row, column)];
    if (other <= 0 || other == slot) return true;
    const monster_race& mover = race_of(slot);
    const monster_race& them = race_of(other);
    // The mover must be worth strictly more: at equal exp nobody is killed and the push below is
    // tried.
    if ((mover.flags2 & mon2_KILL_BODY) && !(them.flags1 & mon1_UNIQUE) && mover.exp > them.exp) {
        remove_monster_on_grid(row, column);
        teach(slot, lore_flags2, mon2_KILL_BODY);
        return true;
    }
    const monster& m = monster_list[slot];
    // If the other monster can stand on the mover's grid, nothing moves yet: the swap in
    // perform_monster_step trades their places. Otherwise it is shoved to a third grid first, and
    // the mover then swaps with an emptied one.
    if (!can_race_occupy_grid(monster_list[other].race, m.row, m.column, true) && !shove_monster_aside(slot, other))
        return false;
    teach(slot, lore_flags2, mon2_MOVE_BODY);
    return true;
}

bool has_goal(const monster& m) { return m.goal_row && m.goal_column; }

// A pack animal that finds the trail out of the player's sight calls the pack members that
// have lost it and can see it.
void alert_the_pack(int slot, int old_row, int old_column) {
    const monster& m = monster_list[slot];
    const monster_race& race = race_of(slot);
    if (!(race.flags1 & mon1_FRIENDS) || (flags_at(m.row, m.column) & grid_in_view) || has_goal(m)) return;
    // This runs after the move, so the old grid is passed in. The trail counts as just found when
    // that grid had no scent and the monster can follow scent now.
    if (read_scent_age(old_row, old_column) != -1 || !can_follow_scent(slot)) return;
    for (int i = monster_list_end - 1; i >= 1; i--) {
        monster& member = monster_list[i];
        if (i == slot || !member.race || member.goal_row) continue;
        if (race_record(member.race)->default_char != race.default_char) continue;
        // A member at scent age 20 is left to its own trail; one at 60 comes if it has a clear
        // line to the caller.
        if (read_scent_age(member.row, member.column) < pack_alert_scent_age) continue;
        if (!in_line_of_sight(m.row, m.column, member.row, member.column)) continue;
        member.sleep_counter = 0;
        // The caller's grid becomes the member's goal, which follow_sound_or_scent prefers to
        // noise and scent.
        member.goal_row = m.row;
        member.goal_column = m.column;
        member.mflag |= mflag_active;
    }
}

void disturb_by_step(const monster& m) {
    // Right beside the player a step disturbs him whatever the options say, even if the monster is
    // unseen.
    if (m.player_distance == 1) {
        disturb_player(1);
    } else if (m.visible &&
               (option_on(opt_disturb_move) || ((m.mflag & mflag_in_view) && option_on(opt_disturb_near)))) {
        disturb_player(0);
    }
}

// The object bears a slay against the race.
bool slays_race(const object& obj, const monster_race& race) {
    uint32_t f1 = 0, f2 = 0, f3 = 0;
    collect_object_flags(&obj, &f1, &f2, &f3);
    for (const auto& p : slay_protections)
        if ((f1 & p.slay) && (race.flags3 & p.kind)) return true;
    return false;
}

void report_object(int slot, const object& obj, const char* format) {
    char monster_name[monster_name_size], object_name[object_name_size];
    format_monster_name(monster_name, slot, name_indefinite_hidden);
    describe_object(object_name, &obj, true, name_mode_full);
    show_message_formatted(format, monster_name, object_name);
}

// The monster picks up or crushes the object, or fails to.
void meet_object(int slot, int index, bool in_view) {
    const object& obj = object_list[index];
    const monster_race& race = race_of(slot);
    const bool shown = in_view && !object_is_hidden_by_squelch(&obj);
    // Such an object stays on the floor. A race that only crushes passes over it with no message
    // and no lesson; one that takes items is shown to try.
    if (obj.artifact || slays_race(obj, race)) {
        if (!(race.flags2 & mon2_TAKE_ITEM)) return;
        teach(slot, lore_flags2, mon2_TAKE_ITEM);
        if (shown && monster_list[slot].visible) report_object(slot, obj, "%^s tries to pick up %s, but fails.");
        return;
    }
    if (race.flags2 & mon2_TAKE_ITEM) {
        // With no room for it in the object list the monster leaves it where it lies.
        if (!give_object_to_monster(slot, &obj)) return;
        if (shown) report_object(slot, obj, "%^s picks up %s.");
        teach(slot, lore_flags2, mon2_TAKE_ITEM);
    } else {
        if (shown) report_object(slot, obj, "%^s crushes %s.");
        teach(slot, lore_flags2, mon2_KILL_ITEM);
    }
    // Removal comes last because the messages above still read the object through its reference
    // into the list.
    remove_object_index(index);
}

void meet_floor_objects(int slot) {
    const monster& m = monster_list[slot];
    if (!(race_of(slot).flags2 & (mon2_TAKE_ITEM | mon2_KILL_ITEM)) || !object_list) return;
    const bool in_view = flags_at(m.row, m.column) & grid_in_view;
    for (int i = cave_object_index[layer_index(m.row, m.column)]; is_live_object_index(i);) {
        // The link is read before the object is met, since meeting it can free the entry. Gold is
        // left lying.
        const int next = object_list[i].next_object;
        if (object_list[i].tval != tval_gold) meet_object(slot, i, in_view);
        i = next;
    }
}

}  // namespace

void perform_monster_step(int slot, int row, int column, bool bash) {
    if (!grid_on_level(row, column) || !cave_feature || !is_live_monster(slot)) return;
    monster& m = monster_list[slot];
    const monster_race& race = race_of(slot);
    step_state step{true, false};
    // A negative index marks the player. His defences may cost the monster its life during the
    // blows, hence the second liveness test.
    if (cave_monster_index[layer_index(row, column)] < 0) {
        attack_player_with_blows(slot, row, column);
        if (!is_live_monster(slot)) return;
        // The strike replaces the move, yet the terrain is still met, so a glyph under the player
        // breaks.
        step.moving = false;
    }
    if (race.flags1 & mon1_NEVER_MOVE) step.moving = false;
    // clear_the_way kills or shoves monsters, so it must come last, once the terrain has let the
    // mover through and it will really go.
    if (meet_terrain(slot, row, column, bash, step) && step.moving && clear_the_way(slot, row, column)) {
        const int old_row = m.row, old_column = m.column;
        swap_grid_occupants(old_row, old_column, row, column);
        // A reached goal is cleared before alert_the_pack, which does nothing for a monster that
        // still has one.
        if (m.goal_row == row && m.goal_column == column) m.goal_row = m.goal_column = 0;
        const int feature = feature_at(row, column);
        if (feature >= feat_monster_trap_first && feature <= feat_monster_trap_last &&
            spring_player_set_trap(slot, row, column))
            return;
        alert_the_pack(slot, old_row, old_column);
        disturb_by_step(m);
        meet_floor_objects(slot);
    }
    if (step.view_changed) player->update_flags |= update_monster_views | update_recompute_view;
}

bool shove_monster_aside(int mover, int other) {
    if (!is_live_monster(mover) || !is_live_monster(other)) return false;
    const monster& m = monster_list[mover];
    const monster& o = monster_list[other];
    // The push carries on the line from mover to other. A monster directly to the right gives
    // keypad direction 6, so row 16 is used on even turns and row 6 on odd ones; the eighth
    // direction of the row is not tried.
    const int d = keypad_direction_of(o.row - m.row, o.column - m.column);
    const uint8_t* order = step_direction_orders[game_turn % 2 == 0 ? d + 10 : d];
    for (int i = 0; i < 7; i++) {
        const int row = o.row + direction_dy[order[i]], column = o.column + direction_dx[order[i]];
        if (!grid_fully_inside(row, column) || !can_race_occupy_grid(o.race, row, column, false)) continue;
        swap_grid_occupants(o.row, o.column, row, column);
        return true;
    }
    return false;
}

void stumble_into_terrain(int slot, int row, int column) {
    if (!grid_fully_inside(row, column) || !cave_feature || !is_live_monster(slot)) return;
    monster& m = monster_list[slot];
    const bool told = m.visible && (flags_at(row, column) & grid_seen);
    const int feature = feature_at(row, column);
    if (!(flags_at(row, column) & grid_wall)) {
        const bool lava = feature == feat_lava;
        if (!lava && feature != feat_water) return;
        char name[monster_name_size];
        format_monster_name(name, slot, 0);
        // At 200 maximum hit points lava does 200 / 50 + 50 = 54 and water 200 / 20 + 5 = 15. The
        // name is already made, while the slot still holds this monster.
        const int damage = lava ? m.max_hit_points / 50 + 50 : m.max_hit_points / 20 + 5;
        if (damage_monster(slot, damage, nullptr, lava ? " is burnt to death in lava!" : " is drowned!"))
            return;
        if (told) show_message_formatted(lava ? "%^s is burnt by lava." : "%^s staggers into the water.", name);
        return;
    }
    if (told) {
        const char* format = feature >= feat_closed_door && feature <= feat_jammed_door_last ? "%^s bangs into a door."
                             : feature == feat_rubble ? "%^s staggers into some rubble."
                             : feature == feat_tree   ? "%^s wanders into a tree."
                                                      : "%^s bashes into a wall.";
        say_about(slot, 0, format);
    }
    // One bump in three stuns, and only below 5, so bumps alone cannot lift the counter past 7.
    if (random_below(3) == 0 && m.stun_counter < 5) m.stun_counter += 3;
}
