/*
 * Turns a spell number into its effect through one switch, with the caster's level, L, scaling
 * dice, durations and powers. The returned outcome tells the caller whether the cast took place,
 * was cancelled, or was cancelled after its price was paid. Spells with a price in hit points take
 * it through one helper and skip their benefit if the caster dies. Special shots and the thrown
 * dart set a global mode, run the ordinary fire or throw command, clear the mode, and judge
 * success by the command's flag.
 */
#include "game/rituals_and_techniques.h"

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/detection.h"
#include "effects/effect_types.h"
#include "effects/item_magic.h"
#include "effects/level_shaking.h"
#include "effects/player_damage.h"
#include "effects/self_effects.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/missiles.h"
#include "game/spell_routines.h"
#include "game/spell_shapes.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "world/light_memory.h"

namespace {

constexpr int detect_range = spell_detect_range;
constexpr int voluntary = spell_voluntary;
constexpr int ammo_shot = 16, ammo_arrow = 17, ammo_bolt = 18;
constexpr int any_ammo = -1;


// Hurts the caster; true while he lives.
bool hurt_caster(int damage, const char* cause) {
    hurt_player(damage, cause);
    return !player->character_dead;
}

// A shapeshift that stresses the body first; the shape is taken once the costs are paid.
cast_outcome shapeshift(cast_context* cast, int damage, int shape) {
    // A caster killed by the stress leaves cast->shape untouched, yet the cast still counts as
    // done.
    if (hurt_caster(damage, "shapeshifting stress")) cast->shape = shape;
    return cast_done;
}

void say_when_lifted(int lifted) {
    if (lifted) show_message("You feel mighty hands aiding you.");
}

// Stench of Death: the caster and the monsters in view first, then a poison burst where aimed.
cast_outcome stench_of_death(int L) {
    if (!hurt_caster(roll_dice(2, 8), "the stench of Death")) return cast_done;
    // At level 33 the dispel is 51 to 83, the confusion 43, and the burst 66 with a third argument
    // of 33 / 11 + 5 = 8.
    dispel_life_in_view(rand_below(L) + 51);
    confuse_monsters_in_view(L + 10);
    // The hurt and the two effects in view have already happened, so a refused aim cannot be a
    // free cancel.
    return cast_aimed_burst(effect_poison, 2 * L, L / 11 + 5, 40) ? cast_done : cast_done_though_cancelled;
}

bool launcher_fits(int ammo, int other) {
    // A held type of 0 or an empty bow slot refuses even any_ammo. Since held is nonzero past that
    // test, passing 0 as other adds no second ammunition type.
    const int held = player->launcher_ammo_tval;
    if (!inventory[slot_bow].tval || !held) return false;
    return ammo == any_ammo || held == ammo || held == other;
}

// Fires the launcher in the mode; nothing is spent when it did not fit or nothing flew. The
// cast's own book must not be what is fired.
cast_outcome technique_shot(int ammo, int other, uint32_t mode, const char* refusal) {
    if (!launcher_fits(ammo, other)) {
        show_message(refusal);
        return cast_cancelled;
    }
    player->command_item = 0;
    // The mode is global, so it is set just before the firing command and put back to plain right
    // after; otherwise the next ordinary shot would carry it.
    missile_shot_mode = mode;
    cmd_fire_missile();
    missile_shot_mode = shot_plain;
    return missile_fired_flag ? cast_done : cast_cancelled;
}

cast_outcome vile_dart() {
    show_message("You channel the power of Night.");
    // The flag covers this one throw; left set, it would reach later ordinary throws. If nothing
    // was thrown, the cast is cancelled.
    night_throw_flag = 1;
    player->command_item = 0;
    cmd_throw_item();
    night_throw_flag = 0;
    return item_thrown_flag ? cast_done : cast_cancelled;
}

void prepare_black_breath() {
    player_record* p = player;
    // The holy and evil attacks exclude each other here, so the holy bit is dropped first. The
    // message marks the change: casting again with the evil bit already set stays silent.
    p->special_attack_flags &= ~attack_holy;
    if (!(p->special_attack_flags & attack_evil)) show_message("Your hands start to radiate Night.");
    p->special_attack_flags |= attack_evil;
    p->redraw_flags |= redraw_effect_tags;
}

constexpr const char* need_launcher = "You must equip a missile weapon to use this spell.";
constexpr const char* need_bow = "You must equip a bow to use this spell.";
constexpr const char* need_bow_or_crossbow = "You must equip a bow or crossbow to use this spell.";

}  // namespace

cast_outcome cast_ritual_or_technique_spell(int spell_number, cast_context* cast) {
    player_record* p = player;
    const int L = cast->level;
    switch (spell_number) {
    // Divisions are in whole numbers: level 34 gives 34 / 7 + 5 = 9, so 2d9, and level 35 is the
    // first to give 2d10.
    case 192: return aimed_outcome(cast_bolt(effect_mana, roll_dice(2, L / 7 + 5)));
    case 193: detect_nearby_evil_monsters(detect_range, true); return cast_done;
    case 194: set_timed_infravision(p->timer_infravision + rand_below(70) + 71); return cast_done;
    case 195: say_when_lifted(lift_light_curses()); return cast_done;
    case 196: return aimed_outcome(cast_aimed(aim_slow_monster, L + 5));
    case 197: return aimed_outcome(cast_aimed(aim_sleep_monster, L + 5));
    case 198: return aimed_outcome(cast_aimed(aim_scare_monster, L + 15));
    case 199: return shapeshift(cast, roll_dice(2, 4), shape_bat);
    case 200: destroy_doors_around_player(); return cast_done;
    case 201: return aimed_outcome(cast_bolt_or_beam(cast->beam - 10, effect_dark, roll_dice(L / 7 + 3, 8)));
    case 202:
        // Direction 0 is passed without asking the player, so there is no aim to cancel, and the
        // caster is poisoned as part of the cast.
        aim_arc(effect_poison, 0, L + 10, L / 12 + 2, 40);
        poison_player(5);
        return cast_done;
    // Multiplying before dividing keeps the half for odd levels: 3 * 25 / 2 is 37, while 25 / 2 *
    // 3 would be 36.
    case 203: turn_undead_in_view(3 * L / 2); return cast_done;
    case 204: turn_evil_in_view(5 * L / 4); return cast_done;
    case 205: set_timed_poisoned(0); return cast_done;
    case 206: dispel_undead_in_view(L + rand_below(3 * L / 2) + 16); return cast_done;
    case 207: dispel_evil_in_view(L + rand_below(L) + 1); return cast_done;
    case 208:
        // A first cast gives more than a renewal: at level 40 it sets 21 to 40, while a running
        // timer gains 11 to 20.
        set_timed_see_invisible(p->timer_see_invisible ? p->timer_see_invisible + rand_below(L / 4) + 11
                                                       : p->timer_see_invisible + rand_below(L / 2) + 21);
        return cast_done;
    case 209:
        if (hurt_caster(roll_dice(1, 4), "shadow dislocation")) teleport_player_random(16, voluntary);
        return cast_done;
    case 210: detect_nearby_traps(detect_range, true); return cast_done;
    case 211:
        detect_nearby_doors(detect_range, true);
        detect_nearby_stairs(detect_range, false);
        return cast_done;
    case 212: sleep_monsters_in_view(L + 5); return cast_done;
    case 213: slow_monsters_in_view(L + 5); return cast_done;
    case 214: detect_nearby_magic_objects(detect_range, true); return cast_done;
    case 215: {
        int direction = 0;
        // The direction is asked before the price is taken, so backing out here costs no hit
        // points. Once the price is paid, the spell is done whether the caster lives or not.
        if (!ask_aim_direction(&direction)) return cast_cancelled;
        if (hurt_caster(roll_dice(1, 6), "the dark arts"))
            aim_bolt_or_beam(cast->beam, effect_dispel_life, direction, roll_dice(L / 3 + 2, 8));
        return cast_done;
    }
    case 216: set_timed_resist_poison(p->timer_resist_poison + L / 2 + rand_below(20) + 1); return cast_done;
    case 217: dispel_demons_in_view(2 * L + rand_below(2 * L) + 1); return cast_done;
    case 218: return aimed_outcome(cast_beam(effect_dark, L + 12));
    case 219: return aimed_outcome(cast_bolt_or_beam(cast->beam, effect_mana, roll_dice(L / 2 + 1, 8)));
    // A false result is reported as done though cancelled, not as the free cancel of spell 215.
    case 220: return genocide_by_symbol() ? cast_done : cast_done_though_cancelled;
    case 221: return aimed_outcome(cast_ball(effect_dark, 2 * L + 50, 2));
    case 222: return stench_of_death(L);
    case 223: probe_visible_monsters(); return cast_done;
    case 224: map_surroundings(0, 0, false); return cast_done;
    case 225: return done_unless(!prompt_identify_item());
    case 226:
        if (hurt_caster(roll_dice(2, 6), "shadow dislocation")) teleport_player_random(3 * L, voluntary);
        return cast_done;
    case 228:
        set_timed_resist_acid(p->timer_resist_acid + rand_below(20) + 21);
        set_timed_resist_cold(p->timer_resist_cold + rand_below(20) + 21);
        return cast_done;
    case 229:
        set_cut_level(0);
        set_stun_level(0);
        return cast_done;
    case 230: set_timed_protect_evil(p->timer_evil_protection + L / 2 + rand_below(L) + 1); return cast_done;
    case 231: set_timed_blessed(p->timer_blessing + rand_below(66) + 1); return cast_done;
    case 232: banish_evil_in_view(80); return cast_done;
    case 233:
        set_timed_shield(p->timer_mystic_shield ? p->timer_mystic_shield + rand_below(10) + 6
                                                : p->timer_mystic_shield + rand_below(20) + 11);
        return cast_done;
    case 234:
        detect_nearby_monsters(detect_range, true);
        detect_nearby_invisible_monsters(detect_range, false);
        return cast_done;
    case 235: return aimed_outcome(cast_bolt(effect_nether, roll_dice(3 * L / 5, 13)));
    case 236: {
        int direction = 0;
        if (!ask_aim_direction(&direction)) return cast_cancelled;
        if (hurt_caster(roll_dice(2, 8), "Death claiming his wages"))
            aim_arc(effect_dispel_life, direction, 4 * L + 20, 1, 20);
        return cast_done;
    }
    case 237: dispel_life_in_view(rand_below(2 * L) + 61); return cast_done;
    case 238:
        // Healing and food depend on the bolt: a refused one returns before either. At level 30 it
        // rolls 10d11 and heals 90.
        if (!cast_bolt(effect_dispel_life, roll_dice(L / 3, 11))) return cast_cancelled;
        heal_player_hit_points(3 * L);
        set_food_level(p->nourishment + 1000);
        return cast_done;
    case 239: return done_unless(!prompt_recharge_item(140));
    case 240: return shapeshift(cast, roll_dice(2, 7), shape_werewolf);
    case 241: say_when_lifted(lift_all_curses()); return cast_done;
    case 242: return shapeshift(cast, roll_dice(3, 6), shape_vampire);
    case 243:
        // Recasting while hasted adds only 1 to 5, against 11 to 30 for a fresh start, so haste
        // cannot be piled up quickly.
        set_timed_fast(p->timer_haste ? p->timer_haste + rand_below(5) + 1 : rand_below(20) + 11);
        return cast_done;
    case 244: prepare_black_breath(); return cast_done;
    case 245: devastate_area(p->grid_row, p->grid_column, 15); return cast_done;
    case 246: return aimed_outcome(cast_aimed(aim_teleport_other, L / 3 + 45));
    case 247: dispel_undead_in_view(3 * L + rand_below(50) + 1); return cast_done;
    case 248: hold_undead_in_view(); return cast_done;
    case 249: return aimed_outcome(cast_ball(effect_dark, 11 * L / 2, L / 7));
    case 250:
        set_timed_telepathy(p->timer_telepathy ? p->timer_telepathy + rand_below(30) + 1 : rand_below(40) + 31);
        return cast_done;
    case 251: set_timed_hidden(p->timer_concealment ? p->timer_concealment + rand_below(20) + 1 : 40); return cast_done;
    case 252:
        set_timed_berserk(p->timer_berserk ? p->timer_berserk + rand_below(20) + 1 : 40);
        // Haste is passed a flat 40 whatever its timer holds, unlike the berserk timer, which
        // grows by 1 to 20 when already running.
        set_timed_fast(40);
        return cast_done;
    case 253: rebalance_weapon(); return cast_done;
    case 255: return technique_shot(ammo_shot, 0, shot_volley, "You must equip a sling to use this spell.");
    case 263: return technique_shot(any_ammo, 0, shot_deadeye, need_launcher);
    case 264: return technique_shot(ammo_arrow, 0, shot_volley, need_bow);
    // Two types are passed, so launchers taking arrows and launchers taking bolts both fit, while
    // one taking shots is refused.
    case 265: return technique_shot(ammo_arrow, ammo_bolt, shot_storm, need_bow_or_crossbow);
    case 266: return technique_shot(ammo_arrow, ammo_bolt, shot_dragonslayer, need_bow_or_crossbow);
    case 267: return technique_shot(any_ammo, 0, shot_scourging, need_launcher);
    case 271: return vile_dart();
    case 272: return technique_shot(any_ammo, 0, shot_poison, need_launcher);
    // Gaps in the numbering, such as 227, 254 and 256 to 262, end here.
    default: return undefined_spell();
    }
}
