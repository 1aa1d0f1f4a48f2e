/*
 * Casts one magic-book spell by number: a single switch works out dice, radius and duration from
 * the caster's level and hands them to an effect routine. The returned cast_outcome tells the
 * caller how the attempt ended, so aimed and prompting spells mostly pass their result through
 * aimed_outcome or done_unless, while many other effects are followed by a plain cast_done. Level
 * arithmetic is in integers, so its order matters. Many timed effects read the running timer first
 * and pass a new total, not an increment. One spell merely sets a flag that a later melee attack
 * uses up.
 */
#include "game/magic_spells.h"

#include <algorithm>

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/detection.h"
#include "effects/effect_types.h"
#include "effects/item_magic.h"
#include "effects/level_shaking.h"
#include "effects/room_lighting.h"
#include "effects/self_effects.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/spell_routines.h"
#include "game/spell_shapes.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"

namespace {

constexpr int detect_range = spell_detect_range;
constexpr int voluntary = spell_voluntary;


void clear_mind(int level) {
    player_record* p = player;
    // Full mana leaves without a message or redraw, yet case 48 still reports cast_done.
    if (p->mana_now >= p->mana_max) return;
    // Level 30 restores 30 / 12 + 1 = 3 points, cut off at mana_max. The sum is made in int, so
    // narrowing to int16_t comes after the cap.
    p->mana_now = static_cast<int16_t>(std::min<int>(p->mana_now + level / 12 + 1, p->mana_max));
    p->mana_remainder = 0;
    show_message("You feel your head clear a little.");
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_character | window_character_extra;
}

}  // namespace

cast_outcome cast_magic_spell(int spell_number, cast_context* cast) {
    player_record* p = player;
    const int L = cast->level;
    switch (spell_number) {
    // The dice are an argument, so they are rolled before cast_bolt runs, whatever comes of the
    // aiming. Level 30 gives 2d7.
    case 0: return aimed_outcome(cast_bolt(effect_mana, roll_dice(2, L / 10 + 4)));
    case 1: detect_nearby_monsters(detect_range, true); return cast_done;
    case 2: teleport_player_random(10, voluntary); return cast_done;
    case 3: light_player_surroundings(roll_dice(2, L / 5 + 1), L / 10 + 1); return cast_done;
    // Halving rounds down: 7 becomes 3, and 1 becomes 0, the value case 13 passes outright.
    case 4: set_timed_poisoned(p->timer_poison / 2); return cast_done;
    case 5:
        heal_player_hit_points(roll_dice(2, L / 4 + 5));
        set_cut_level(p->cut_severity - 15);
        return cast_done;
    case 6:
        detect_nearby_buried_gold(detect_range, true);
        detect_nearby_gold(detect_range, false);
        return cast_done;
    case 7: detect_nearby_objects(detect_range, true); return cast_done;
    case 8: return aimed_outcome(cast_ball(effect_poison, L / 3 + 5, 2));
    case 9: return aimed_outcome(cast_aimed(aim_confuse_monster, L + 10));
    // The division truncates toward zero, so levels 1 to 9 all roll 2d8; level 30 rolls 25 / 5 + 2
    // = 7 dice.
    case 10: return aimed_outcome(cast_bolt_or_beam(cast->beam, effect_lightning, roll_dice((L - 5) / 5 + 2, 8)));
    case 11: destroy_doors_around_player(); return cast_done;
    case 12: return aimed_outcome(cast_aimed(aim_sleep_monster, L + 10));
    case 13: set_timed_poisoned(0); return cast_done;
    case 14: teleport_player_random(2 * L + 50, voluntary); return cast_done;
    case 15: {
        int direction = 0;
        // The direction is asked here, not through cast_aimed, so that the message falls between
        // the answer and the beam; without a direction the spell is cancelled before either.
        if (!ask_aim_direction(&direction)) return cast_cancelled;
        show_message("A line of blue shimmering light appears.");
        aim_light_beam(direction);
        return cast_done;
    }
    case 16: return done_unless(!prompt_recharge_item(85));
    case 17: return aimed_outcome(cast_cone(effect_cold, L + 20, L / 10 + 3, 45));
    case 18: set_food_level(14999); return cast_done;
    case 19: return aimed_outcome(cast_aimed(disarm_adjacent_grid));
    case 20: return aimed_outcome(cast_aimed(aim_polymorph));
    case 21: return done_unless(!prompt_identify_item());
    case 22: sleep_monsters_in_view(L + 10); return cast_done;
    case 23: return aimed_outcome(cast_bolt_or_beam(cast->beam, effect_fire, roll_dice((L - 5) / 5 + 7, 8)));
    case 24: return aimed_outcome(cast_aimed(aim_slow_monster, L + 10));
    case 25: return done_unless(!drain_charges_to_mana());
    case 26: return aimed_outcome(cast_ball(effect_cold, L + 30, 2));
    case 27: return done_unless(!prompt_recharge_item(150));
    case 28: return aimed_outcome(cast_aimed(aim_teleport_other, L / 2 + 45));
    case 29:
        // A fresh haste gets L + 1 to L + 20, but a recast adds just 1 to 5 to what is left, so
        // recasting early gains little.
        set_timed_fast(p->timer_haste ? p->timer_haste + rand_below(5) + 1 : rand_below(20) + L + 1);
        return cast_done;
    case 30: return aimed_outcome(cast_ball(effect_fire, L + 55, 2));
    case 31: return aimed_outcome(cast_ball(effect_hold, 0, 2));
    case 32: devastate_area(p->grid_row, p->grid_column, 15); return cast_done;
    // Cases 33 to 36 add L + 1 to 2 * L to the remaining time: 31 to 60 at level 30.
    case 33: set_timed_resist_fire(p->timer_resist_fire + rand_below(L) + L + 1); return cast_done;
    case 34: set_timed_resist_cold(p->timer_resist_cold + rand_below(L) + L + 1); return cast_done;
    case 35: set_timed_resist_acid(p->timer_resist_acid + rand_below(L) + L + 1); return cast_done;
    case 36: set_timed_resist_poison(p->timer_resist_poison + rand_below(L) + L + 1); return cast_done;
    case 37:
        // Each resistance draws its own 21 to 40, so the five may run out at different times.
        set_timed_resist_acid(p->timer_resist_acid + rand_below(20) + 21);
        set_timed_resist_elec(p->timer_resist_lightning + rand_below(20) + 21);
        set_timed_resist_fire(p->timer_resist_fire + rand_below(20) + 21);
        set_timed_resist_cold(p->timer_resist_cold + rand_below(20) + 21);
        set_timed_resist_poison(p->timer_resist_poison + rand_below(20) + 21);
        return cast_done;
    case 38: make_doors_around_player(); return cast_done;
    case 39: create_stairs_under_player(); return cast_done;
    case 40: shift_player_level(voluntary); return cast_done;
    case 41: toggle_recall(rand_below(20) + 15); return cast_done;
    case 42:
        show_message("Choose a location to teleport to.");
        show_message(nullptr);
        return exit_astral_plane() ? cast_done : cast_cancelled;
    case 43: detect_nearby_evil_monsters(detect_range, true); return cast_done;
    case 44: detect_nearby_magic_objects(detect_range, true); return cast_done;
    case 45: cause_earthquake(p->grid_row, p->grid_column, 10, false); return cast_done;
    case 46:
        // Multiplying first keeps the fraction: level 20 gives 100 / 3 = 33, where 5 * (20 / 3)
        // would give 30.
        slow_monsters_in_view(5 * L / 3);
        confuse_monsters_in_view(5 * L / 3);
        sleep_monsters_in_view(5 * L / 3);
        return cast_done;
    case 47: aim_arc(effect_light, 0, 5 * L / 2, L / 12, 20); return cast_done;
    case 48: clear_mind(L); return cast_done;
    case 49:
        // From zero the shield gets 31 to 50; renewing it adds 16 to 25 to the running timer.
        set_timed_shield(p->timer_mystic_shield ? p->timer_mystic_shield + rand_below(10) + 16
                                                : p->timer_mystic_shield + rand_below(20) + 31);
        return cast_done;
    // Unlike cases 16 and 27 this bypasses done_unless: a false result is reported as
    // cast_done_though_cancelled.
    case 50: return prompt_recharge_item(220) ? cast_done : cast_done_though_cancelled;
    case 51:
        set_timed_fast(p->timer_haste ? p->timer_haste + rand_below(10) + 1 : rand_below(30) + L + 11);
        return cast_done;
    case 52:
        // The first casting is a fixed 40; a renewal adds 1 to 20.
        set_timed_magic_defence(p->timer_magic_defence ? p->timer_magic_defence + rand_below(20) + 1 : 40);
        return cast_done;
    case 53: return aimed_outcome(cast_bolt_or_beam(cast->beam, effect_acid, roll_dice((L - 5) / 5 + 5, 8)));
    case 54: return aimed_outcome(cast_ball(effect_poison, L + 10, 3));
    case 55: return aimed_outcome(cast_ball(effect_acid, 2 * L, 2));
    case 56: return aimed_outcome(cast_ball(effect_cold, 3 * L, 3));
    case 57: return aimed_outcome(cast_ball(effect_meteor, 2 * L + 80, 1));
    case 58: return aimed_outcome(cast_ball(effect_mana, 2 * L + 120, 4));
    case 59:
        // Nothing more happens until attack_monster_at lands a hit that the monster survives; it
        // then clears the flag and teleports the player. A killing hit leaves the flag set for a
        // later attack.
        p->special_attack_flags |= attack_hit_and_run;
        p->redraw_flags |= redraw_effect_tags;
        return cast_done;
    case 60:
        show_message_formatted("%s of Night rejoice!  It's the Day of Misrule!", p->sex_index == 1 ? "Sons" : "Daughters");
        // The haste passed is 31 to 60 without the running timer, while berserk adds its roll to
        // what remains.
        set_timed_fast(rand_below(30) + 31);
        set_timed_berserk(p->timer_berserk + rand_below(30) + 31);
        return cast_done;
    default: return undefined_spell();
    }
}
