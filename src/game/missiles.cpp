/*
 * Carries out the fire and throw commands, from choosing the object to dropping it where its
 * flight ends. Both commands take one object off its stack, work out range, chance and deadliness,
 * trace a path, and walk it grid by grid until a wall, a monster or the path's end stops the
 * object. Firing keeps its numbers in a shot that each missile of a volley reuses, while throwing
 * walks the path in its own loop. Both share the distance penalty, the critical roll, the damage
 * roll and the noise. A technique sets the shot mode or the night flag before the command runs,
 * and the command resets it on the way out, even when cancelled.
 */
#include "game/missiles.h"

#include <algorithm>
#include <cstdlib>

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/ball_at_grid.h"
#include "effects/computed_part.h"
#include "effects/effect_types.h"
#include "effects/monster_damage.h"
#include "effects/player_damage.h"
#include "effects/stat_tables.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/deadliness.h"
#include "game/melee.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/drops.h"
#include "objects/inventory_slots.h"
#include "objects/item_prompt.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "world/grid_appearance.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/sight.h"

uint32_t missile_shot_mode = shot_plain;
uint32_t night_throw_flag = 0;
uint8_t missile_fired_flag = 0;
uint8_t item_thrown_flag = 0;

namespace {

constexpr int hit_message = 1;
constexpr int flee_message = 3;

// Messages of a type, formatted.
void (&say)(int type, const char* format, ...) = show_message_with_sound_formatted;
constexpr int fire_sound = 10;
constexpr int aim_steps = 99;
// Sizes the path array and is also the limit handed to the tracer, so the two must stay equal.
constexpr int flight_capacity = 128;
// Worn items are offered too, which is why throwing has to test for cursed equipment.
constexpr int carried_modes = item_prompt_equipment | item_prompt_pack | item_prompt_floor;
constexpr int power_ego = 105, accuracy_ego = 104, backbiting_ego = 125;

const char* death_note(int race) { return is_destroyed_not_slain(race) ? " is destroyed." : " dies."; }

// A command item naming an object of another class than the one asked for is dropped, so the
// prompt asks.
void drop_unfit_command_item(int tval) {
    // 0 means that no item was named, so pack slot 0 is given as 100. A tval of 0 accepts an
    // object of any class, but an index without an object is still cleared.
    const int given = player->command_item;
    if (!given) return;
    const object* obj = item_index_object(given == 100 ? 0 : given);
    if (!obj || (tval && obj->tval != tval)) player->command_item = 0;
}

// One object leaves the stack the index names; the copy that flies.
object take_one(int index, bool share_charges) {
    // An index of 0 or more is an inventory slot; a negative one is a floor item, stored with its
    // sign turned.
    object* source = item_index_object(index);
    object copy{};
    // The copy is made before the counts drop, because tidying may empty the source once its last
    // object is gone.
    copy_object(&copy, source);
    copy.number = 1;
    // Charges are divided while the source still has its full count, so the split sees the stack
    // as it was.
    if (share_charges) share_charges_on_split(source, &copy, 1);
    if (index >= 0) {
        adjust_pack_count(index, -1);
        report_pack_item(index);
        tidy_pack_slot(index);
    } else {
        adjust_floor_count(-index, -1);
        tidy_floor_item(-index);
    }
    return copy;
}

// The path of one missile and the object's look along it.
struct flight {
    uint16_t path[flight_capacity];
    int length = 0;
    uint16_t picture = 0;
    int delay = 0;
    bool flush = false;

    void trace(int range, int row, int column, uint32_t flags) {
        const player_record* p = player;
        // The tracer's result can carry a sign; only its size is used, as the number of path grids
        // to walk.
        length = std::abs(trace_projection_path(path, flight_capacity, range, p->grid_row, p->grid_column, row, column,
                                                flags));
    }
    // Moves the object into path grid i: false when a wall stops it first.
    bool enter(int i) const {
        const int row = packed_row(path[i]), column = packed_column(path[i]);
        // The wall test comes before any drawing and before the caller notes the grid, so a
        // stopped object lands on the last open grid and not inside the wall.
        if (cave_flags[path[i]] & grid_wall) return false;
        if (grid_in_panel_rectangle(row, column) && (cave_flags[path[i]] & grid_seen)) {
            draw_glyph_at_grid(glyph_char(picture), glyph_colour(picture), row, column);
            move_cursor_to_grid(row, column);
            if (flush) term_refresh();
            // The glyph stays up for the delay, then the grid is redrawn to wipe it before the
            // next one is entered.
            term_request_action(term_action_sleep, delay);
            redraw_grid(row, column);
            if (flush) term_refresh();
        } else {
            // Grids out of view cost the same delay, so the flight keeps an even pace.
            term_request_action(term_action_sleep, delay);
        }
        return true;
    }
};

void prepare_flight(flight* f, const object& obj) {
    f->picture = kind_map_glyph(obj.kind);
    // The delay grows with the square of the option: a factor of 3 gives 9, a factor of 0 gives
    // none.
    f->delay = options->base_delay_factor * options->base_delay_factor;
    f->flush = options->base_delay_factor != 0 || option_on(opt_fresh_before);
}

int aim_target(int direction, int* row, int* column) {
    bool at_target = false;
    aim_point(direction, aim_steps, row, column, &at_target);
    return at_target;
}

// The to-hit chance left at the distance: less beyond half the range (at most 10 grids).
int chance_at_distance(int chance, int range, int row, int column) {
    const int distance = grid_distance(player->grid_row, player->grid_column, row, column);
    // With range 20 the first 10 grids are free and a monster at 14 costs 4 points of chance. With
    // range 6 the penalty starts beyond 3 grids.
    const int half = std::min(range / 2, 10);
    return distance > half ? chance - (distance - half) : chance;
}

void make_noise(int quiet_extra, int loud_extra) {
    const player_record* p = player;
    // The noise is replaced, not added up, so several hits in one command leave only the last
    // value. At noise level 1200 a normal hit with a missile gives 400 + 1200 = 1600, and with the
    // assassin's specialty 300 + 600 = 900.
    action_noise = static_cast<int32_t>(player_has_specialty(specialty_assassinate)
                                            ? p->noise_level / 4 + quiet_extra
                                            : p->noise_level / 3 + loud_extra);
}

int roll_missile_damage(int dice, int32_t average, const object& obj, int slot, const object_flag_words& flags,
                        int deadliness) {
    // The slay raises the average in place, so it must run before deadliness scales that average
    // and the sides are made from it. The flat bonus is added once after the roll, and so grows
    // neither with the number of dice nor with deadliness.
    const int bonus = get_slay_multiplier(&average, &obj, slot, flags.f1, flags.f2, flags.f3);
    return roll_dice(dice, scaled_dice_sides(apply_deadliness(average, deadliness))) + bonus;
}

// A seen monster that was hit goes to the recall and the health bar; its name into name.
void track_hit_monster(int slot, char* name) {
    const monster& m = monster_list[slot];
    if (m.visible) {
        track_monster_race(m.race);
        track_monster_health(slot);
    }
    format_monster_name(name, slot, 0);
}

void after_hit(int slot, int damage, bool fear, const char* name) {
    // Called only when damage_monster returned false, so the slot still holds the monster that was
    // hit.
    report_monster_pain(slot, damage);
    if (fear && monster_list[slot].visible) say(flee_message, "%^s flees in terror!", name);
}

bool launcher_known(const object& bow) {
    // A launcher counts as known when it is identified itself, or when its kind is both aware and
    // known on sight. Without a kind record only the first test applies.
    const object_kind* kind = kind_record(bow.kind);
    return (bow.ident & ident_known) || (kind && kind->aware && kind->known_on_sight);
}

// The launcher's ego wakes for this command: the message it gives.
void wake_launcher(const object& bow, const char* known_text) {
    // known_text needs exactly one %s, for the launcher's name. An unknown launcher gives the
    // vague line instead, which does not tell the player which power woke.
    char name[object_name_size];
    describe_object(name, &bow, false, name_mode_plain);
    if (launcher_known(bow)) show_message_formatted(known_text, name);
    else show_message_formatted("You feel a strange aura of power around your %s.", name);
}

// apply_missile_critical with the object's name already made.
int missile_critical(int chance, int sneak, bool thrown, bool visible, const char* name, const char* object_name);

// Filled once by cmd_fire_missile and shared by the missiles of a volley. The last three fields
// are results: fly_missile resets them at the start of each flight, so after a volley they
// describe the final missile only.
struct shot {
    object missile;
    char missile_name[object_name_size];
    object_flag_words flags;
    int range, chance, deadliness;
    bool powerful, accurate;
    int last_row, last_column;
    bool reached_monster;
};

// Flies one missile along the path: hits, misses and pierces on the way.
void fly_missile(shot& s, flight& f) {
    player_record* p = player;
    // If the very first grid is a wall, the missile drops at the player's own feet.
    s.last_row = p->grid_row;
    s.last_column = p->grid_column;
    s.reached_monster = false;
    bool missed = false, pierced = false;
    for (int i = 0; i < f.length; i++) {
        if (!f.enter(i)) break;
        const int row = packed_row(f.path[i]), column = packed_column(f.path[i]);
        s.last_row = row;
        s.last_column = column;
        const int slot = cave_monster_index[layer_index(row, column)];
        // Only values above 0 are monsters; over other grids the missile flies on.
        if (slot <= 0) continue;
        s.reached_monster = true;
        monster& m = monster_list[slot];
        const monster_race& race = monster_race_table[m.race];
        const bool visible = m.visible;
        int chance = chance_at_distance(s.chance, s.range, row, column);
        // Each monster starts again from the full chance, so repeated misses do not add up. A
        // chance of 60 becomes 40 after a miss and 90 after a pierce, and once a missile has
        // pierced, earlier or later misses no longer count.
        if (pierced) chance += chance / 2;
        else if (missed) chance -= chance / 3;
        // Needs a sleeping monster that the player sees; at level 30 it adds 11. It helps the hit
        // roll here and the critical roll below.
        const int sneak = m.sleep_counter && visible ? p->character_level / 5 + 5 : 0;
        int armour = race.ac + cover_armour(row, column, race.ac, true);
        // Cover is part of what is divided, so an armour of 50 with 10 from cover counts as 20.
        if (s.accurate) armour /= 3;
        if (!roll_to_hit(chance + sneak, armour, visible)) {
            // A missed monster does not stop the missile; it may still hit one further along.
            missed = true;
            continue;
        }
        // Note and name are made before the damage is dealt, so neither has to be read from the
        // monster's record after a kill.
        const char* note = death_note(m.race);
        make_noise(600, 1200);
        char name[monster_name_size];
        track_hit_monster(slot, name);
        const object& missile = s.missile;
        // The critical adds dice to the missile's own; the launcher multiplier works on the
        // average instead.
        const int dice = missile.dd + missile_critical(chance, sneak, false, visible, name, s.missile_name);
        // Ten times the mean of one die, times the multiplier: 9 sides and a multiplier of 3 give
        // 5 * 10 * 3 = 150.
        int damage = roll_missile_damage(dice, 5 * (missile.ds + 1) * p->launcher_multiplier, missile, slot,
                                         s.flags, s.deadliness);
        if (s.powerful) damage += 15;
        if (p->special_attack_flags & attack_special_shot) {
            // Spent on the first hit, so a miss keeps it for the next monster, while later hits of
            // a pierce or volley go without. It also scales the 15 of a powerful launcher: 20 + 15
            // = 35 becomes 43 + 35 = 78.
            p->special_attack_flags &= ~attack_special_shot;
            p->redraw_flags |= redraw_effect_tags;
            damage = damage * 5 / 4 + 35;
        }
        if (player_has_specialty(specialty_strong_shoot)) {
            // Comes after the special shot, so this bonus is not scaled by it. At level 30 it is
            // 15 for shots, 6 for arrows and 10 for bolts.
            const int level = p->character_level;
            if (p->launcher_ammo_tval == tval_shot) damage += level / 2;
            else if (p->launcher_ammo_tval == tval_arrow) damage += level / 5;
            else if (p->launcher_ammo_tval == tval_bolt) damage += level / 3;
        }
        // Halves the whole sum, flat bonuses included, since each missile of the volley can hit.
        if (missile_shot_mode == shot_volley) damage /= 2;
        // Penalties can pull the sum below 0, and a negative damage must not reach the monster.
        damage = std::max(damage, 0);
        bool fear = false;
        if (!damage_monster(slot, damage, &fear, note)) after_hit(slot, damage, fear, name);
        if (missile_shot_mode == shot_storm)
            project_at_grid(-1, effect_sound, row, column, p->character_level, 1, false);
        // Only arrows and bolts can pierce, half of the time. The continue skips the break below,
        // which otherwise ends the flight at the first hit.
        const bool piercing = missile.tval == tval_arrow || missile.tval == tval_bolt;
        if (player_has_specialty(specialty_pierce_shot) && piercing && random_below(2) == 0) {
            show_typed_message(hit_message, "Pierce!");
            pierced = true;
            continue;
        }
        break;
    }
}

uint32_t shot_mode_flags() {
    // These bits are joined with those of the missile and the launcher. Deadeye and volley add
    // none, as they act on the chance and on the number of missiles.
    switch (missile_shot_mode) {
        case shot_poison: return obj1_BRAND_POIS;
        case shot_dragonslayer: return obj1_SLAY_DRAGON;
        case shot_storm: return obj1_BRAND_ELEC;
        case shot_scourging: return obj1_SLAY_ORC | obj1_SLAY_TROLL;
        default: return 0;
    }
}

void end_fire() {
    // Every way out of cmd_fire_missile passes through here, so neither the filter nor a
    // technique's mode carries over to the next command.
    item_filter_tval = 0;
    missile_shot_mode = shot_plain;
}

int missile_critical(int chance, int sneak, bool thrown, bool visible, const char* name, const char* object_name) {
    // The odds are power in power + 360: 120 gives 120 of 480, or 25%. A throw raises 120 to 180,
    // which is 180 of 540, or one in three.
    int power = chance + sneak;
    if (thrown) power = power * 3 / 2;
    // One time in six the specialty makes a critical without the power roll, but only against a
    // monster the player sees.
    const bool marksman = visible && player_has_specialty(specialty_marksman) && random_below(6) == 0;
    if (!marksman && !(random_below(power + 360) < power)) {
        if (visible) say(hit_message, "The %s hits %s.", object_name, name);
        else say(hit_message, "The %s finds a mark.", object_name);
        return 0;
    }
    // One critical in 50 is of level 3, a tenth of the others of level 2, the rest of level 1. The
    // level is both the number of extra dice and the index into texts, so it must stay within
    // 1..3.
    int level = 1;
    if (random_below(50) == 0) level = 3;
    else if (random_below(10) == 0) level = 2;
    // Waking a sleeper takes precedence over the marksman's message when both apply.
    if (sneak && visible) {
        show_typed_message(hit_message, thrown && level >= 2 ? "Assassin strike!" : "You rudely awaken the monster.");
    } else if (marksman) {
        show_typed_message(hit_message, "Marksmanship!");
    }
    if (!visible) {
        // The same words as for an ordinary hit, so an unseen monster's critical is not given away
        // although its dice still count.
        say(hit_message, "The %s finds a mark.", object_name);
        return level;
    }
    static constexpr const char* texts[] = {"The %s penetrates %s.", "The %s drives into %s.",
                                            "The %s transpierces %s!"};
    say(hit_message, texts[level - 1], object_name, name);
    return level;
}

}  // namespace

int breakage_percent(const object* obj) {
    // A base value that the commands adjust: volley and storm missiles use 100, a missile that met
    // no monster 0, an ordinary thrown object that met none half, and throwing weapons do not use
    // it at all.
    switch (obj->tval) {
        case tval_bottle:
        case tval_junk:
        case tval_potion:
        case tval_flask:
        case tval_food: return 100;
        case tval_skeleton:
        case tval_light:
        case tval_scroll: return 40;
        case tval_arrow: return 30;
        case tval_spike:
        case tval_shot:
        case tval_bolt:
        case tval_wand: return 20;
        default: return 10;
    }
}

int apply_missile_critical(int chance, int sneak, bool thrown, bool visible, const char* name, const object* obj) {
    char object_name[object_name_size];
    // Builds the object's name on each call; the commands make it once and call missile_critical
    // directly.
    describe_object(object_name, obj, false, name_mode_plain);
    return missile_critical(chance, sneak, thrown, visible, name, object_name);
}

volley_fan aim_volley_fan(int source_row, int source_column, int target_row, int target_column) {
    // Without a line of fire the base stays on the source, and up to 9 random steps lead away from
    // it. The step itself can come out as 0, 0.
    volley_fan fan{source_row, source_column, 10, 0, 0};
    const int d = grid_distance(source_row, source_column, target_row, target_column);
    if (d == 0) {
        fan.step_row = static_cast<int>(random_below(3)) - 1;
        fan.step_column = static_cast<int>(random_below(3)) - 1;
        return fan;
    }
    const int dy = target_row - source_row, dx = target_column - source_column;
    // The base lies about 20 grids out along the line of fire, however near the target is. From
    // 10,10 to 10,15 with a distance of 5 it is 10,30.
    fan.row = source_row + 20 * dy / d;
    fan.column = source_column + 20 * dx / d;
    const int s = random_below(2) ? 1 : -1;
    // A line more than about twice as long in rows as in columns spreads along the columns; the
    // next case is the reverse.
    if (dx == 0 || std::abs(dy / 2) > std::abs(dx)) {
        fan.spread = 4;
        fan.step_column = s;
    } else if (dy == 0 || std::abs(dx / 2) > std::abs(dy)) {
        fan.spread = 4;
        fan.step_row = s;
    } else {
        // Across a diagonal line of fire: against its direction on one axis.
        fan.spread = 3;
        fan.step_row = s;
        // With dy = 4 and dx = 5 the signs agree, so a row step of 1 goes with a column step of
        // -1, at right angles to the shot.
        fan.step_column = (dx > 0) == (dy > 0) ? -s : s;
    }
    return fan;
}

void aim_volley_missile(volley_fan* fan, bool flip, int* row, int* column) {
    // r runs from 0 to spread - 1, so the base point itself can be drawn and the spread must be
    // above 0. From base 10,30 with row step 1, r = 2 aims at 12,30; after the turn, r = 3 aims at
    // 7,30.
    const int r = static_cast<int>(random_below(fan->spread));
    *row = fan->row + r * fan->step_row;
    *column = fan->column + r * fan->step_column;
    // Turned only after this aim is worked out, so successive missiles fall on alternate sides.
    if (flip) {
        fan->step_row = -fan->step_row;
        fan->step_column = -fan->step_column;
    }
}

void cmd_fire_missile() {
    player_record* p = player;
    // Stays 0 on each cancelled path, which tells the caller that nothing was fired.
    missile_fired_flag = 0;
    const object& bow = inventory[slot_bow];
    if (!bow.kind || !p->launcher_ammo_tval) {
        show_message("You have nothing to fire with.");
        end_fire();
        return;
    }
    // Has to come before the prompt, which would otherwise be handed an object that is not
    // ammunition for this launcher.
    drop_unfit_command_item(p->launcher_ammo_tval);
    item_filter_tval = p->launcher_ammo_tval;
    int index = 0, direction = 0;
    // Item and direction are both settled before anything is taken, so a cancel costs neither
    // ammunition nor energy.
    if (!take_command_item(&index, "Fire which item? ", "You have nothing to fire.", carried_modes) ||
        !ask_aim_direction(&direction)) {
        end_fire();
        return;
    }

    shot s{};
    s.missile = take_one(index, false);
    describe_object(s.missile_name, &s.missile, false, name_mode_plain);
    const object_flag_words missile_flags = object_flags_of(&s.missile), bow_flags = object_flags_of(&bow);
    // A slay or brand counts whether it comes from the missile, the launcher or the shot mode.
    s.flags = {missile_flags.f1 | bow_flags.f1 | shot_mode_flags(), missile_flags.f2 | bow_flags.f2,
               missile_flags.f3 | bow_flags.f3};
    // shots_per_turn is in tenths: 10 costs 100 energy, 25 costs 40. Values below 1 are read as
    // 10, which also avoids a division by zero.
    p->energy_spent = static_cast<int16_t>(1000 / (p->shots_per_turn < 1 ? 10 : p->shots_per_turn));
    play_message_sound(fire_sound);

    // Rolled once per command, so a powerful or accurate launcher serves the whole volley.
    if (bow.ego == power_ego && random_below(5) == 0) {
        s.powerful = true;
        wake_launcher(bow, "Your %s feels very powerful.");
    }
    if (bow.ego == accuracy_ego && random_below(5) == 0) {
        s.accurate = true;
        wake_launcher(bow, "Your %s feels very accurate.");
    }
    if (s.missile.ego == backbiting_ego) {
        show_message("Your missile turns in midair and strikes you!");
        // Half of the time the dice double: 1d9 from a launcher of multiplier 3 strikes for 3d36
        // or 6d36.
        int damage = roll_dice(s.missile.dd * (static_cast<int>(random_below(2)) + 1) * p->launcher_multiplier,
                               s.missile.ds * 4);
        if (s.powerful) damage += 15;
        hurt_player(damage, "ammo of backbiting");
        set_cut_level(static_cast<int>(random_below(3 * damage)) + 1);
        // Nothing is dropped on this path, so the missile is gone, yet the command counts as
        // fired.
        missile_fired_flag = 1;
        end_fire();
        return;
    }

    s.range = 10 + 5 * p->launcher_multiplier;
    s.chance = s.missile.to_h + bow.to_h + p->missile_skill + p->real_to_hit;
    if (missile_shot_mode == shot_deadeye) s.chance += 15;
    s.deadliness = s.missile.to_d + bow.to_d + p->real_to_dam;
    handle_pending_updates();

    int target_row = 0, target_column = 0;
    aim_target(direction, &target_row, &target_column);
    // A volley flies 3 to 5 copies of the single missile taken from the stack.
    const int missiles = missile_shot_mode == shot_volley ? static_cast<int>(random_below(3)) + 3 : 1;
    flight f;
    prepare_flight(&f, s.missile);
    volley_fan fan{};
    for (int n = 0; n < missiles; n++) {
        int row = target_row, column = target_column;
        // The first missile goes for the target itself. The fan is made once for the second and
        // then kept, because its step must alternate between calls.
        if (n == 1) fan = aim_volley_fan(p->grid_row, p->grid_column, target_row, target_column);
        if (n >= 1) aim_volley_missile(&fan, true, &row, &column);
        f.trace(s.range, row, column, proj_through);
        fly_missile(s, f);
    }
    // A missile that met no monster does not break, unless the mode below uses it up.
    int breakage = s.reached_monster ? breakage_percent(&s.missile) : 0;
    if (missile_shot_mode == shot_volley || missile_shot_mode == shot_storm) breakage = 100;
    drop_object_near(&s.missile, breakage, s.last_row, s.last_column);
    // Only now, because the breakage above still reads the shot mode.
    end_fire();
    missile_fired_flag = 1;
}

void cmd_throw_item() {
    player_record* p = player;
    item_thrown_flag = 0;
    // 0 accepts any class, so this only clears an index without an object.
    drop_unfit_command_item(0);
    int index = 0, direction = 0;
    if (!take_command_item(&index, "Throw which item? ", "You have nothing to throw.", carried_modes)) {
        night_throw_flag = 0;
        return;
    }
    // Only worn slots are tested; a cursed object in the pack or on the floor can be thrown.
    if (index >= slot_weapon && index <= slot_boots && (inventory[index].ident & ident_cursed)) {
        show_message("Hmmm, it seems to be cursed.");
        night_throw_flag = 0;
        return;
    }
    if (!ask_aim_direction(&direction)) {
        night_throw_flag = 0;
        return;
    }
    const object obj = take_one(index, true);
    char object_name[object_name_size];
    describe_object(object_name, &obj, false, name_mode_plain);
    const object_flag_words flags = object_flags_of(&obj);
    const bool throwing = flags.f1 & obj1_THROWING, balanced = flags.f1 & obj1_PERFECT_BALANCE;
    // The throwing power of STR is the strength row of the blows table.
    int range = std::min(10, (blow_power_by_str[stat_row(stat_str)] + 20) * 10 / std::max<int>(obj.weight, 10));
    // Doubled after the cap of 10, so the reach can be 20 grids. With a strength value of 30 and a
    // weight of 100 it goes from 5 to 10.
    if (player_has_specialty(specialty_mighty_throw)) range *= 2;
    p->energy_spent = 100;
    const int chance = throwing ? obj.to_h + p->throwing_skill + p->real_to_hit : p->throwing_skill * 3 / 2 + obj.to_h;
    // Only a throwing weapon gains the player's own damage bonus.
    const int deadliness = throwing ? obj.to_d + p->real_to_dam : obj.to_d;
    handle_pending_updates();

    int target_row = 0, target_column = 0;
    aim_target(direction, &target_row, &target_column);
    flight f;
    prepare_flight(&f, obj);
    f.trace(range, target_row, target_column, 0);
    int last_row = p->grid_row, last_column = p->grid_column;
    bool reached = false;
    for (int i = 0; i < f.length; i++) {
        if (!f.enter(i)) break;
        const int row = packed_row(f.path[i]), column = packed_column(f.path[i]);
        last_row = row;
        last_column = column;
        const int slot = cave_monster_index[layer_index(row, column)];
        if (slot <= 0) continue;
        reached = true;
        monster& m = monster_list[slot];
        const monster_race& race = monster_race_table[m.race];
        const bool visible = m.visible;
        const int here = chance_at_distance(chance, range, row, column);
        const int level = p->character_level;
        // Unlike a shot, a throw needs both the specialty and a throwing weapon for this; at level
        // 30 it adds 30.
        const int sneak = throwing && player_has_specialty(specialty_assassinate) && m.sleep_counter && visible
                              ? level / 2 + 15
                              : 0;
        const int armour = race.ac + cover_armour(row, column, race.ac, true);
        // A throw ends at the first monster, hit or missed, and the object falls there.
        if (!roll_to_hit(here + sneak, armour, visible)) break;
        const char* note = death_note(m.race);
        make_noise(300, 1200);
        char name[monster_name_size];
        track_hit_monster(slot, name);
        int dice = obj.dd;
        if (throwing) {
            // The critical's dice are multiplied here too. At level 30 the factor is 4, so a
            // balanced 2-dice weapon with a critical of 1 rolls (4 + 1) * 4 = 20 dice.
            dice = (obj.dd * (balanced ? 2 : 1) + missile_critical(here, sneak, true, visible, name, object_name)) *
                   (level / 12 + 2);
        } else {
            // Other objects roll no critical, so the plain hit message that missile_critical would
            // give is shown here.
            if (visible) say(hit_message, "The %s hits %s.", object_name, name);
            else say(hit_message, "The %s finds a mark.", object_name);
        }
        const int damage = std::max(0, roll_missile_damage(dice, 5 * (obj.ds + 1), obj, slot, flags, deadliness));
        bool fear = false;
        if (!damage_monster(slot, damage, &fear, note)) {
            // The touch needs a survivor, so a killing throw gives none.
            if (night_throw_flag == 1) apply_black_breath_blow(120, slot);
            after_hit(slot, damage, fear, name);
        }
        break;
    }
    int breakage;
    // Balance is tested first and rules out breaking. Other throwing weapons risk 1%, and only
    // after meeting a monster.
    if (balanced) breakage = 0;
    else if (throwing) breakage = reached ? 1 : 0;
    else breakage = reached ? breakage_percent(&obj) : breakage_percent(&obj) / 2;
    drop_object_near(&obj, breakage, last_row, last_column);
    night_throw_flag = 0;
    item_thrown_flag = 1;
}
