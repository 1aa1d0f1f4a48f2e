/*
 * Turns the sub-kind number of a staff, wand or rod into its effect: three switches pick the
 * routine and hand it damage and durations worked out from dice, the player's level and the boost.
 * The returned bool says whether the use was noticed, and the commands pass it to learn_from_use.
 * By then the skill check has passed; a staff or wand pays its charge after the effect, while a
 * rod's recharge time is added before it. Through item_use a staff can keep its charge and a rod
 * can ask for its time back.
 */
#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/composite_effects.h"
#include "effects/detection.h"
#include "effects/effect_types.h"
#include "effects/item_magic.h"
#include "effects/level_shaking.h"
#include "effects/player_damage.h"
#include "effects/room_lighting.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/targeting.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/devices.h"
#include "game/item_uses.h"
#include "game/specialties.h"
#include "game/spell_routines.h"
#include "game/use_item.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "monsters/monster_placement.h"
#include "world/light_memory.h"

namespace {

constexpr int detect_range = 30;
constexpr int voluntary = 1;

// The value is worked out before the call, so a boost doubles the total of one roll and does not
// roll twice as many dice: a roll of 9 becomes 18.
int twice_if(bool boosted, int value) { return boosted ? value * 2 : value; }

// The value doubled with the boost's message.
int boost_with(bool boosted, int value, const char* message) {
    // Without a boost nothing is shown. With one, the message comes before the effect's own
    // messages, because this call is an argument of the effect and finishes first.
    if (!boosted) return value;
    show_message(message);
    return value * 2;
}

// The direction is fixed at 0, so callers need none; damage must arrive already doubled if the use
// is boosted.
bool burst(int effect, int damage, int radius, int spread) { return aim_arc(effect, 0, damage, radius, spread); }

// Joins the results with |= and not ||, so every cure is carried out even after an earlier one has
// reported a change. The result is true if at least one of them did.
bool cure_body() {
    bool changed = set_timed_blind(0);
    changed |= set_timed_poisoned(0);
    changed |= set_timed_confused(0);
    changed |= set_stun_level(0);
    changed |= set_cut_level(0);
    return changed;
}

// As in cure_body, stun and cuts are cleared whether or not any hit points came back, so a player
// at full health can still notice the effect through them.
bool heal_wounds(int amount) {
    bool changed = heal_player_hit_points(amount);
    changed |= set_stun_level(0);
    changed |= set_cut_level(0);
    return changed;
}

// Haste on top of haste only tops it up, unnoticed.
bool hasten_player() {
    // A running haste gains 5 and reports false, so this use teaches nothing about the device; a
    // fresh one lasts 16 to 45.
    const player_record* p = player;
    if (p->timer_haste) {
        set_timed_fast(p->timer_haste + 5);
        return false;
    }
    return set_timed_fast(rand_below(30) + 16);
}

// The doors' result is kept aside and the stairs' call stands on the left of ||, so both searches
// run. With the operands swapped, finding a door would skip the stairs.
bool detect_doors_and_stairs() {
    const bool doors = detect_nearby_doors(detect_range, true);
    return detect_nearby_stairs(detect_range, false) || doors;
}

// Reports the use as noticed even when it was not carried out, and puts the outcome in used_up
// instead. cmd_use_staff takes a charge only when that is set, so a cancelled identify costs the
// turn but no charge.
bool kept_unless(bool done, item_use* use) {
    use->used_up = done;
    return true;
}

// Here the boost chooses only the text; the caller has already picked the damage to match it. A
// blind player gets no message, but the 7 to 14 scattered effects still happen and the use still
// counts as noticed.
bool dazzle(bool boosted, const char* strong, const char* weak, int damage, bool wide) {
    if (!player->timer_blindness) show_message(boosted ? strong : weak);
    scatter_effects_around_player(rand_below(8) + 7, damage, wide);
    return true;
}

// Every part runs whatever the earlier ones reported. Only the dispelling is doubled by a boost,
// from 110 to 220; the healing stays at 50.
bool holy_power(bool boosted) {
    player_record* p = player;
    bool changed = dispel_evil_in_view(boost_with(boosted, 110, "The staff hums with power."));
    // Adds to any protection still running: at level 30 with none left, the new timer is 61 to 85.
    changed |= set_timed_protect_evil(p->timer_evil_protection + 2 * p->character_level + rand_below(25) + 1);
    // Halves the poison and takes off 10 more: a timer of 60 becomes 20, and one of 21 or less
    // asks for 0 or below.
    changed |= set_timed_poisoned(p->timer_poison / 2 - 10);
    changed |= set_timed_afraid(0);
    changed |= heal_player_hit_points(50);
    changed |= set_stun_level(0);
    changed |= set_cut_level(0);
    return changed;
}

// The bolt, then a storm of poison at the same aim; a target the bolt killed stays a grid.
bool venom(int direction, bool boosted) {
    const player_record* p = player;
    // The number of dice is level / 2 rounded down, so level 31 rolls 15 ten-sided dice and level
    // 1 rolls none. The boost doubles the bolt alone; the storm stays at 30.
    const int damage = twice_if(boosted, roll_dice(p->character_level / 2, 10));
    show_message(boosted ? "Overwhelming toxin pours from your wand!" : "Deadly venom spurts and steams from your wand.");
    // The grid has to be noted before the bolt flies, since the bolt may kill the target, and set
    // again before the storm is aimed.
    const kept_target_grid kept = keep_target_grid(direction);
    aim_bolt(effect_poison, direction, damage);
    retarget_kept_grid(kept);
    aim_storm(effect_poison, direction, 30, 6);
    return true;
}

// One of five elements is chosen with equal chance. The base is doubled before the element's own
// adjustment, so a boosted lightning breath does 360 - 20 = 340 and not twice 160.
void breath_cone(int direction, bool boosted) {
    const int d = twice_if(boosted, 180);
    switch (rand_below(5)) {
        case 0: aim_cone(effect_acid, direction, d, 9, 90); break;
        case 1: aim_cone(effect_lightning, direction, d - 20, 9, 90); break;
        case 2: aim_cone(effect_cold, direction, d - 10, 9, 90); break;
        case 3: aim_cone(effect_fire, direction, d + 10, 9, 90); break;
        // Poison trades reach for width: 7 and 120 where the others have 9 and 90.
        default: aim_cone(effect_poison, direction, d, 7, 120); break;
    }
}

// Two separate coin flips: the first may add a slowing, the second always picks either sleep or
// confusion. The four outcomes, sleep or confusion with or without slowing, are equally likely.
// The monster's reaction is not looked at, so the use is always noticed.
bool beguile(int direction) {
    const int power = 2 * player->character_level;
    show_message("You speak soft, beguiling words.");
    if (rand_below(2) == 0) aim_slow_monster(direction, power);
    if (rand_below(2) != 0) aim_sleep_monster(direction, power);
    else aim_confuse_monster(direction, power);
    return true;
}

// Direction 5 with the target set on the player's own grid digs all around at 300; any other aim
// sends a single digging effect of power 161 to 400. The boost plays no part, so zap_rod_effect
// does not pass it on.
bool dig_rod(int direction) {
    const player_record* p = player;
    if (direction == 5 && p->target_row == p->grid_row && p->target_column == p->grid_column) {
        burst(effect_stone_to_mud, 300, 4, 20);
    } else {
        aim_stone_to_mud_power(direction, rand_below(240) + 161);
    }
    return true;
}

// A running concealment is extended by 20, or 30 with the backstab specialty; a new one starts at
// 50 or 75. The old timer is added here because the setter is given the new total.
bool conceal() {
    const player_record* p = player;
    const bool backstab = player_has_specialty(specialty_backstab);
    if (p->timer_concealment) set_timed_hidden(p->timer_concealment + (backstab ? 30 : 20));
    else set_timed_hidden(backstab ? 75 : 50);
    return true;
}

constexpr const char* rod_boost = "The rod hums with power!";

}  // namespace

// Runs the effect of one staff sub-kind. Many cases take no account of boosted, and a number
// without a case does nothing and returns false. The charge is not touched here: cmd_use_staff
// takes it afterwards, according to use->used_up.
bool use_staff_effect(int sval, bool boosted, item_use* use) {
    player_record* p = player;
    const int level = p->character_level;
    const int row = p->grid_row, column = p->grid_column;
    bool noticed = false;
    switch (sval) {
        case 0:
            // Adds 4 to 8 to any blindness already running; a player who resists leaves noticed
            // false, so only the darkening can then reveal the staff.
            if (!player_resists_blindness()) noticed = set_timed_blind(p->timer_blindness + rand_below(5) + 4);
            // The darkening stands on the left of || so that it happens even when the blindness
            // was already noticed.
            return darken_player_surroundings(10, 3) || noticed;
        case 1: return set_timed_slow(p->timer_slowness + rand_below(30) + 16);
        case 2: return haste_monsters_in_view();
        // Asks for 1 to 4 summonings at the current depth; the use counts as noticed only when the
        // result is above 0.
        case 3: return summon_near_grid(row, column, false, p->current_depth, 0, rand_below(4) + 1) > 0;
        case 4: teleport_player_random(100, voluntary); return true;
        case 5: return kept_unless(prompt_identify_item(), use);
        case 6:
            // The glow is shown only when a curse was lifted and the player can see, but a blind
            // player still counts as noticing.
            if (lift_light_curses() <= 0) return false;
            if (!p->timer_blindness) show_message("The staff glows blue for a moment...");
            return true;
        case 7:
            return dazzle(boosted, "The staff shines with intense light.", "The staff glitters with unearthly light.",
                          boosted ? 18 : 12, false);
        case 8: return light_player_surroundings(boost_with(boosted, roll_dice(2, 8), "The staff throbs."), 2);
        case 9: map_surroundings(0, 0, true); return true;
        case 10:
            // Buried and plain gold are searched separately, and the second search is the left
            // operand of ||, so finding buried gold never skips it.
            noticed = detect_nearby_buried_gold(detect_range, true);
            return detect_nearby_gold(detect_range, false) || noticed;
        case 11: return detect_nearby_objects(detect_range, true);
        case 12: return detect_nearby_traps(detect_range, true);
        case 13: return detect_doors_and_stairs();
        case 14: return detect_nearby_invisible_monsters(detect_range, true);
        case 15: return detect_nearby_evil_monsters(detect_range, true);
        case 16:
            // Heals 11 to 30, or 22 to 60 boosted. Only the healing decides whether the staff is
            // noticed: the 10 taken off the cut is not counted, so a bleeding player at full
            // health may learn nothing.
            noticed = heal_player_hit_points(boost_with(boosted, rand_below(20) + 11, "The staff throbs."));
            set_cut_level(p->cut_severity - 10);
            return noticed;
        case 17: return cure_body();
        case 18: return heal_wounds(boost_with(boosted, 300, "The staff hums with power."));
        case 19:
            if (!banish_evil_in_view(80)) return false;
            show_message("A mighty force drives away evil!");
            return true;
        case 20: return sleep_monsters_in_view(level + 10);
        case 21: return slow_monsters_in_view(level + 10);
        case 22: return hasten_player();
        case 23: probe_visible_monsters(); return true;
        case 24: return dispel_evil_in_view(boost_with(boosted, 55, "The staff hums with power."));
        case 25: return dispel_all_in_view(boost_with(boosted, 90, "The staff hums with power."));
        case 26: return holy_power(boosted);
        case 28: cause_earthquake(row, column, 10, false); return true;
        case 29: devastate_area(row, column, 15); return true;
        case 30: detect_nearby_everything(detect_range, true); return true;
        case 31:
            show_message(boosted ? "Immense power rends your enemies!" : "Mighty magics rend your enemies!");
            // Does 111 to 180 damage, or an even number from 222 to 360 when boosted.
            burst(effect_mana, twice_if(boosted, rand_below(70) + 111), 5, 20);
            // The backlash is a flat 20 whatever the boost, and it comes after the burst, so the
            // enemies are hit even if it kills the player. Device experts are spared it.
            if (!player_has_specialty(specialty_device_expert)) {
                hurt_player(20, "unleashing magics too mighty to control");
            }
            return true;
        case 32:
            show_message(boosted ? "The blazing light of the Sun blasts your foes!"
                                 : "Light bright beyond enduring dazzles your foes!");
            // Does 91 to 150, doubled to 182 to 300 by a boost, with no backlash on the player.
            burst(effect_light, twice_if(boosted, rand_below(60) + 91), 5, 20);
            return true;
        case 33: return confuse_monsters_in_view(level + 30);
        case 40:
            return dazzle(boosted, "The staff flares with the light of the West.", "The staff blazes with unearthly light.",
                          boosted ? 60 : 30, true);
        case 41:
            show_message(boosted ? "A whirlwind of incredible ferocity rises around you."
                                 : "A howling whirlwind rises in wrath around you.");
            // The order matters: damage of 101 to 200 (doubled when boosted) lands first, then the
            // teleport-other ball goes off, and the player is moved last. Moving the player
            // earlier would start both effects from a different grid.
            burst(effect_force, twice_if(boosted, rand_below(100) + 101), 6, 20);
            aim_ball(effect_teleport_other, 0, 12, 6, false);
            teleport_player_random(6, voluntary);
            return true;
        case 42:
            show_message("You envoke binding magics upon the undead nearby!");
            return hold_undead_in_view();
        case 43:
            // Only the message depends on whether anything was revealed; the use counts as noticed
            // either way.
            if (reveal_map_near_monsters()) show_message("You listen and learn from natural creatures.");
            else show_message("You found no animals nearby to learn from.");
            return true;
        default: return false;
    }
}

// Runs the effect of one wand sub-kind along a direction the caller has already asked for. Number
// 24 has no case because cmd_aim_wand swaps it for a random 0 to 23 beforehand. Most attack cases
// return true outright, so such a wand is noticed even when it hits nothing, while the others pass
// on what their routine reports.
bool aim_wand_effect(int sval, int direction, bool boosted) {
    const int level = player->character_level;
    switch (sval) {
        case 0: return aim_heal_monster(direction);
        case 1: return aim_haste_monster(direction);
        case 2: return aim_clone_monster(direction);
        case 3: return aim_teleport_other(direction, level / 2 + 55);
        case 4: return disarm_adjacent_grid(direction);
        case 5: return aim_door_destruction(direction);
        case 6: return aim_stone_to_mud(direction);
        case 7:
            show_message("A line of blue shimmering light appears.");
            aim_light_beam(direction);
            return true;
        case 8: return aim_sleep_monster(direction, level + 15);
        case 9: return aim_slow_monster(direction, level + 15);
        case 10: return aim_confuse_monster(direction, level + 15);
        case 11: return aim_scare_monster(direction, level + 20);
        // Multiplying before dividing keeps the fraction: level 25 gives 225 / 10 = 22, plus 45 is
        // 67, or 134 boosted. Dividing first would give only 18 + 45.
        case 12: return aim_annihilation(direction, twice_if(boosted, 9 * level / 10 + 45));
        case 13: return aim_polymorph(direction);
        case 14: aim_ball(effect_poison, direction, twice_if(boosted, 12), 2, false); return true;
        // Both the first argument and the dice are fixed here, so unlike the next four cases this
        // wand does not improve with level.
        case 15: aim_bolt_or_beam(20, effect_mana, direction, twice_if(boosted, roll_dice(2, 6))); return true;
        // The four elemental bolts gain dice at different rates. At level 30 acid rolls 30 / 10 +
        // 5 = 8 dice of 7, for 8 to 56, while lightning rolls 5, fire 9 and cold 6.
        case 16: aim_bolt_or_beam(level, effect_acid, direction, twice_if(boosted, roll_dice(level / 10 + 5, 7))); return true;
        case 17:
            aim_bolt_or_beam(level, effect_lightning, direction, twice_if(boosted, roll_dice(level / 14 + 3, 7)));
            return true;
        case 18: aim_bolt_or_beam(level, effect_fire, direction, twice_if(boosted, roll_dice(level / 8 + 6, 7))); return true;
        case 19: aim_bolt_or_beam(level, effect_cold, direction, twice_if(boosted, roll_dice(level / 12 + 4, 7))); return true;
        // The four balls do fixed damage with no dice, half the level plus a base for the element:
        // at level 30 acid does 70 and a boost makes it 140.
        case 20: aim_ball(effect_acid, direction, twice_if(boosted, level / 2 + 55), 3, false); return true;
        case 21: aim_ball(effect_lightning, direction, twice_if(boosted, level / 2 + 35), 3, false); return true;
        case 22: aim_ball(effect_fire, direction, twice_if(boosted, level / 2 + 60), 3, false); return true;
        case 23: aim_ball(effect_cold, direction, twice_if(boosted, level / 2 + 45), 3, false); return true;
        // The range widens with level while the minimum stays at 91: level 1 gives 91 to 93 and
        // level 50 gives 91 to 265. Multiplying by 7 first keeps the range above 0 at level 1,
        // where level / 2 alone would be 0.
        case 25: return aim_annihilation(direction, twice_if(boosted, rand_below(7 * level / 2) + 91));
        case 26: aim_cone(effect_fire, direction, twice_if(boosted, 145), 7, 90); return true;
        case 27: aim_cone(effect_cold, direction, twice_if(boosted, 145), 7, 90); return true;
        case 28: breath_cone(direction, boosted); return true;
        case 29: aim_bolt(effect_meteor, direction, twice_if(boosted, roll_dice(level / 3 + 10, 8))); return true;
        case 30: aim_bolt(effect_storm, direction, twice_if(boosted, roll_dice(level / 6 + 23, 4))); return true;
        case 31: aim_bolt(effect_shards, direction, twice_if(boosted, roll_dice(level / 14 + 4, 7))); return true;
        case 40: return venom(direction, boosted);
        case 41: return beguile(direction);
        case 42:
            show_message("You envoke the powers of Unmaking!");
            unleash_random_effect(direction);
            return true;
        case 43:
            show_message(boosted ? "You summon an overpowering tidal wave!" : "You raise a foam-crested tidal wave.");
            // At level 30 the wave does 91 to 170. The boost doubles the whole sum, the level's
            // share included.
            aim_cone(effect_water, direction, twice_if(boosted, rand_below(80) + 3 * level + 1), 14, 90);
            return true;
        default: return false;
    }
}

// Runs the effect of one rod sub-kind. The recharge time has already been added when this is
// called, so a case that was not carried out sets use->abandoned to have it taken off again.
// Boosts here go through boost_with and its shared rod_boost text, where wands double silently or
// use a text of their own.
bool zap_rod_effect(int sval, int direction, bool boosted, item_use* use) {
    const int level = player->character_level;
    switch (sval) {
        case 0: return detect_nearby_traps(detect_range, true);
        case 1: return detect_doors_and_stairs();
        case 2:
            // A cancelled identify still returns true; cmd_zap_rod sees the mark and gives the
            // time back.
            if (!prompt_identify_item()) use->abandoned = true;
            return true;
        // The recall delay passed on is 15 to 34.
        case 3: toggle_recall(rand_below(20) + 15); return true;
        case 4: return light_player_surroundings(roll_dice(2, 8), 2);
        case 5: map_surroundings(0, 0, false); return true;
        case 7: probe_visible_monsters(); return true;
        case 8: return cure_body();
        case 9: return heal_wounds(boost_with(boosted, 500, rod_boost));
        case 10: {
            bool changed = restore_drained_experience();
            // The |= makes the loop try every stat even after the experience or an earlier stat
            // has been restored; with || the first success would skip the rest.
            for (int stat = 0; stat < stat_count; stat++) changed |= cure_drained_stat(stat);
            return changed;
        }
        case 11: return hasten_player();
        case 13: return aim_teleport_other(direction, level / 3 + 45);
        case 14: return disarm_adjacent_grid(direction);
        case 15:
            show_message("A line of blue shimmering light appears.");
            aim_light_beam(direction);
            return true;
        case 16: return aim_sleep_monster(direction, level + 10);
        case 17: return aim_slow_monster(direction, level + 10);
        case 18: return aim_annihilation(direction, boost_with(boosted, 5 * level / 4 + 45, rod_boost));
        case 19: return aim_polymorph(direction);
        // At level 30 this rolls 30 / 10 + 6 = 9 dice of 7. Each of the four bolt rods has one die
        // more than the wand of the same element at the same level, but is always a bolt, never a
        // beam.
        case 20: aim_bolt(effect_acid, direction, boost_with(boosted, roll_dice(level / 10 + 6, 7), rod_boost)); return true;
        case 21:
            aim_bolt(effect_lightning, direction, boost_with(boosted, roll_dice(level / 14 + 4, 7), rod_boost));
            return true;
        case 22: aim_bolt(effect_fire, direction, boost_with(boosted, roll_dice(level / 8 + 7, 7), rod_boost)); return true;
        case 23: aim_bolt(effect_cold, direction, boost_with(boosted, roll_dice(level / 12 + 5, 7), rod_boost)); return true;
        // The ball rods grow by 3/4 of the level where the wands grow by half, but with a radius
        // of 1 instead of 3: at level 40 acid does 30 + 55 = 85.
        case 24: aim_ball(effect_acid, direction, boost_with(boosted, 3 * level / 4 + 55, rod_boost), 1, false); return true;
        case 25:
            aim_ball(effect_lightning, direction, boost_with(boosted, 3 * level / 4 + 35, rod_boost), 1, false);
            return true;
        case 26: aim_ball(effect_fire, direction, boost_with(boosted, 3 * level / 4 + 60, rod_boost), 1, false); return true;
        case 27: aim_ball(effect_cold, direction, boost_with(boosted, 3 * level / 4 + 45, rod_boost), 1, false); return true;
        case 28:
            // The first argument is negative below level 20: -5 at level 10, 0 at level 20 and 15
            // at level 50. The dice grow alike for the four elements, by one every three levels,
            // and differ only in the base: at level 30 lightning rolls 28, cold 31, fire 34 and
            // acid 37.
            aim_bolt_or_beam(level / 2 - 10, effect_lightning, direction,
                             boost_with(boosted, roll_dice(level / 3 + 18, 7), rod_boost));
            return true;
        case 29:
            aim_bolt_or_beam(level / 2 - 10, effect_cold, direction,
                             boost_with(boosted, roll_dice(level / 3 + 21, 7), rod_boost));
            return true;
        case 30:
            aim_bolt_or_beam(level / 2 - 10, effect_fire, direction,
                             boost_with(boosted, roll_dice(level / 3 + 24, 7), rod_boost));
            return true;
        case 31:
            aim_bolt_or_beam(level / 2 - 10, effect_acid, direction,
                             boost_with(boosted, roll_dice(level / 3 + 27, 7), rod_boost));
            return true;
        case 32:
            show_message("A mighty blast of horns shakes the air, and you hear stirring everwhere!");
            // 0 skips no monster: every sleeper nearby wakes.
            rouse_nearby_monsters(0, true);
            return true;
        case 40: return dig_rod(direction);
        case 41: return conceal();
        case 42:
            show_message("You raise your rod skyward and call upon the powers of Air.");
            unleash_air_storm();
            return true;
        case 43:
            show_message("Choose a location to teleport to.");
            // The request is flushed first so that it is out before the choice of a location
            // begins.
            flush_message_line();
            // When the move is not made, the rod's recharge time is handed back, as with a
            // cancelled identify.
            if (!exit_astral_plane()) use->abandoned = true;
            return true;
        default: return false;
    }
}
