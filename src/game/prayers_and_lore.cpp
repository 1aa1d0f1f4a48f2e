/*
 * Turns a spell number into calls on the effect routines, with strengths worked out from the
 * caster's level. Numbers below 128 go through one switch and the rest through another. The
 * returned outcome tells the caller whether the spell took place or was cancelled at a prompt.
 * Timed effects are set to a total, so a case that extends one adds the running counter itself,
 * often with a smaller bonus than a fresh casting gets. Divisions are whole-number ones, so
 * strengths rise in steps.
 */
#include "game/prayers_and_lore.h"

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/detection.h"
#include "effects/effect_types.h"
#include "effects/item_magic.h"
#include "effects/level_shaking.h"
#include "effects/room_lighting.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/spell_routines.h"
#include "game/spell_shapes.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "world/light_memory.h"

namespace {

constexpr int detect_range = spell_detect_range;
constexpr int voluntary = spell_voluntary;
// Spell 86 maps more widely from this level on, and then only with specialty_lore.
constexpr int wide_map_level = 35;


// Blessing: counter + rand(n) + n + 1, n by whether it is running; one roll either way.
void bless_for(int active, int fresh) {
    const int counter = player->timer_blessing;
    const int n = counter ? active : fresh;
    // bless_for(4, 12) sets 13 to 24 when no blessing runs, and adds 5 to 8 to one that does.
    set_timed_blessed(counter + rand_below(n) + n + 1);
}

void heroism(int heal) {
    const int counter = player->timer_heroism;
    heal_player_hit_points(heal);
    // A fresh casting lasts 21 to 40; a running one gains 11 to 20.
    set_timed_hero(counter ? counter + rand_below(10) + 11 : counter + rand_below(20) + 21);
    set_timed_afraid(0);
}

void cure_stun_and_cuts() {
    set_stun_level(0);
    set_cut_level(0);
}

void restore_all_stats() {
    for (int stat : {stat_str, stat_int, stat_wis, stat_dex, stat_con, stat_chr}) cure_drained_stat(stat);
}

// Weapon or armour: the key read until one of the answers, buttons for the two choices.
cast_outcome enchant_weapon_or_armour() {
    const char* prompt =
        small_screen_flag ? "Enchant a 'W'eapon or 'A'rmour" : "Would you like to enchant a 'W'eapon or 'A'rmour";
    add_key_button("a", 'a');
    add_key_button("w", 'w');
    redraw_status_line();
    uint8_t key = 0;
    for (;;) {
        term_event event{};
        ask_event(prompt, &event);
        key = event.key;
        // Any other key asks again, so the loop ends only on Escape or a letter in either case.
        if (key == key_escape || key == 'W' || key == 'w' || key == 'A' || key == 'a') break;
    }
    // Both buttons go before the first return, so a cancelled choice leaves none behind.
    remove_key_button('w');
    remove_key_button('a');
    redraw_status_line();
    if (key == key_escape) return cast_cancelled;
    if (key == 'W' || key == 'w') {
        // Rolled in statements of their own because C++ does not fix the order in which arguments
        // are evaluated. Each is 1 to 4.
        const int to_hit = rand_below(4) + 1;
        const int to_damage = rand_below(4) + 1;
        prompt_enchant_item(to_hit, to_damage, 0);
    } else {
        // Armour gets a single bonus of 2 to 4.
        prompt_enchant_item(0, 0, rand_below(3) + 2);
    }
    // Once a letter is chosen the cast counts as done, whatever comes of the item prompt.
    return cast_done;
}

void sanctify_for_battle() {
    player_record* p = player;
    // The holy flag takes the place of the evil one. The message is shown only when the holy flag
    // was not yet set, so a repeated cast is silent.
    p->special_attack_flags &= ~attack_evil;
    if (!(p->special_attack_flags & attack_holy)) show_message("Your blows will strike with Holy might!");
    p->special_attack_flags |= attack_holy;
    p->redraw_flags |= redraw_effect_tags;
}

cast_outcome purifying_strike(int L) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return cast_cancelled;
    // The four effects are equally likely: light 1/4, the orb 3/4 * 1/3, fire 3/4 * 2/3 * 1/2, and
    // mana what is left.
    int effect = effect_mana;
    if (rand_below(4) == 0) effect = effect_light;
    else if (rand_below(3) == 0) effect = effect_drain_orb;
    else if (rand_below(2) == 0) effect = effect_fire;
    // At L 30 the strength is 56 to 85.
    aim_ball(effect, direction, L + rand_below(L) + 26, 0, false);
    return cast_done;
}

// One aim serves all three effects. At L 35 the bolt is 5d8, and the confusion and slowing have a
// strength of 45 each.
cast_outcome wither_foe(int L) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return cast_cancelled;
    aim_bolt(effect_mana, direction, roll_dice(L / 7, 8));
    aim_confuse_monster(direction, L + 10);
    aim_slow_monster(direction, L + 10);
    return cast_done;
}

cast_outcome creature_knowledge() {
    show_message("Target the monster you wish to learn about.");
    int direction = 0;
    // The direction is not passed to probe_monster; here the answer only decides between going on
    // and cancelling.
    if (!ask_aim_direction(&direction)) return cast_cancelled;
    probe_monster();
    return cast_done;
}

cast_outcome light_ray(const char* text) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return cast_cancelled;
    // Shown after the aiming, so a cancelled cast says nothing.
    show_message(text);
    aim_light_beam(direction);
    return cast_done;
}

// Only notes the number in the cast context; the change itself is left to the caller.
cast_outcome shape(cast_context* cast, int number) {
    cast->shape = number;
    return cast_done;
}

// Handles 64 to 125. A case that needs an aim or an item returns the outcome of that prompt, the
// others cast_done.
cast_outcome cast_prayer(int spell_number, cast_context* cast) {
    player_record* p = player;
    const int L = cast->level;
    switch (spell_number) {
    case 64: detect_nearby_evil_monsters(detect_range, true); return cast_done;
    case 65:
        // At L 20 this heals 2d10.
        heal_player_hit_points(roll_dice(2, L / 4 + 5));
        set_cut_level(p->cut_severity - 10);
        return cast_done;
    case 66: bless_for(4, 12); return cast_done;
    case 67: set_timed_afraid(0); return cast_done;
    // At L 30 the roll is 2d11 and the second value 4.
    case 68: light_player_surroundings(roll_dice(2, L / 3 + 1), L / 10 + 1); return cast_done;
    case 69: detect_nearby_traps(detect_range, true); return cast_done;
    case 70:
        detect_nearby_doors(detect_range, true);
        detect_nearby_stairs(detect_range, false);
        return cast_done;
    // Halves the poison, rounding down: 9 becomes 4.
    case 71: set_timed_poisoned(p->timer_poison / 2); return cast_done;
    case 72:
        heal_player_hit_points(roll_dice(4, L / 4 + 6));
        // Halves the cut and takes off 5 more, so 40 becomes 15.
        set_cut_level(p->cut_severity / 2 - 5);
        return cast_done;
    // Multiplied before it is divided, which keeps the half: L 15 gives 45 / 2 = 22, plus 10.
    case 73: return aimed_outcome(cast_aimed(aim_scare_monster, 3 * L / 2 + 10));
    case 74: teleport_player_random(2 * L, voluntary); return cast_done;
    case 75: bless_for(8, 24); return cast_done;
    case 76: sleep_adjacent_monsters(L + 25); return cast_done;
    case 77: set_food_level(14999); return cast_done;
    // Sets the level outright, so the result does not depend on how hungry the player was.
    case 78:
        if (lift_light_curses()) show_message("You feel kindly hands aiding you.");
        return cast_done;
    case 79:
        // Running or not, L 30 adds 16 to 25; fire and cold are rolled separately.
        set_timed_resist_fire(p->timer_resist_fire + rand_below(10) + L / 2 + 1);
        set_timed_resist_cold(p->timer_resist_cold + rand_below(10) + L / 2 + 1);
        return cast_done;
    case 80: set_timed_poisoned(0); return cast_done;
    case 81: {
        // The smaller divisor gives more: at L 40 the burst is 3d6 + 10 + 10, or 3d6 + 10 + 20
        // with the specialty. The size grows from 1 to 2 at L 30.
        const int k = player_has_specialty(specialty_strong_magic) ? 2 : 4;
        return aimed_outcome(
            cast_aimed_burst(effect_drain_orb, roll_dice(3, 6) + L / 4 + L / k, L < 30 ? 1 : 2, 30));
    }
    case 82: set_timed_see_invisible(p->timer_see_invisible + rand_below(24) + L + 1); return cast_done;
    case 83: {
        const int counter = p->timer_evil_protection;
        // At L 30 a fresh casting lasts 46 to 69, while a running one gains 1 to 30.
        set_timed_protect_evil(counter ? counter + rand_below(30) + 1 : counter + 3 * L / 2 + rand_below(24) + 1);
        return cast_done;
    }
    case 84:
        heal_player_hit_points(roll_dice(9, L / 3 + 12));
        cure_stun_and_cuts();
        return cast_done;
    case 85: cause_earthquake(p->grid_row, p->grid_column, 10, false); return cast_done;
    case 86:
        map_surroundings(0, 0, player_has_specialty(specialty_lore) && L >= wide_map_level);
        return cast_done;
    case 87: turn_undead_in_view(3 * L / 2 + 10); return cast_done;
    case 88: bless_for(12, 48); return cast_done;
    // From 1 to three times L, so 1 to 90 at L 30.
    case 89: dispel_undead_in_view(rand_below(3 * L) + 1); return cast_done;
    case 90:
        heal_player_hit_points(300);
        cure_stun_and_cuts();
        return cast_done;
    case 91: dispel_evil_in_view(rand_below(3 * L) + 1); return cast_done;
    case 92: {
        const int counter = p->timer_mystic_shield;
        // At L 40 a fresh shield lasts 21 to 40, and a running one gains 11 to 20.
        set_timed_shield(counter ? counter + L / 4 + rand_below(10) + 1 : counter + L / 2 + rand_below(20) + 1);
        return cast_done;
    }
    case 93: place_warding_glyph(); return cast_done;
    case 94:
        dispel_evil_in_view(rand_below(4 * L) + 1);
        heal_player_hit_points(300);
        set_timed_afraid(0);
        // Lowers the poison by 200, where spell 80 sets it to zero.
        set_timed_poisoned(p->timer_poison - 200);
        cure_stun_and_cuts();
        return cast_done;
    case 95: teleport_player_random(10, voluntary); return cast_done;
    case 96: teleport_player_random(4 * L, voluntary); return cast_done;
    case 97: return aimed_outcome(cast_aimed(aim_teleport_other, L / 3 + 45));
    case 98: shift_player_level(voluntary); return cast_done;
    // The value handed over is 15 to 34.
    case 99: toggle_recall(rand_below(20) + 15); return cast_done;
    case 100:
        show_message("The world changes!");
        // Only raises the flag; the loop in run_player_turns stops on it once this action is over.
        p->leaving_level_flag = 1;
        return cast_done;
    case 101: detect_nearby_monsters(detect_range, true); return cast_done;
    case 102: detect_nearby_everything(detect_range, true); return cast_done;
    case 103: probe_visible_monsters(); return cast_done;
    // The prompt returns true when it succeeded, while done_unless takes the condition for a
    // cancelled cast, hence the negation.
    case 104: return done_unless(!prompt_identify_item());
    case 105: light_whole_level(false); return cast_done;
    case 106:
        // The message depends on the call reporting a result, so a cast that banishes nothing
        // stays silent.
        if (banish_evil_in_view(80)) show_message("The power of your god banishes evil!");
        return cast_done;
    case 107:
        heal_player_hit_points(500);
        cure_stun_and_cuts();
        return cast_done;
    // A cancelled prompt has an outcome of its own here, unlike spell 104, so the caller can tell
    // the two cases apart.
    case 108: return prompt_fully_identify_item() ? cast_done : cast_done_though_cancelled;
    case 109: restore_all_stats(); return cast_done;
    case 110: restore_drained_experience(); return cast_done;
    case 111: destroy_doors_around_player(); return cast_done;
    case 112: return done_unless(!prompt_recharge_item(140));
    case 113:
        if (lift_all_curses()) show_message("A beneficent force surrounds you for a moment.");
        return cast_done;
    case 114: return aimed_outcome(cast_aimed(disarm_adjacent_grid));
    case 115: return aimed_outcome(cast_ball(effect_hold, 0, 0));
    case 116: return enchant_weapon_or_armour();
    case 117: return aimed_outcome(cast_ball(effect_light, 2 * L, 3));
    case 118: return aimed_outcome(cast_beam(effect_drain_orb, 3 * L / 2));
    case 119: devastate_area(p->grid_row, p->grid_column, 15); return cast_done;
    // At L 40 the strength is 121 to 220.
    case 120: return aimed_outcome(cast_aimed(aim_annihilation, 3 * L + rand_below(100) + 1));
    case 121:
        show_message("Kindler of Stars, shine upon us!");
        // Direction 0 is passed without an aiming prompt, so this spell cannot be cancelled. At L
        // 35 the strength is 175 and the next value 7.
        aim_arc(effect_light, 0, 5 * L, L / 7 + 2, 20);
        scare_monsters_in_view(2 * L);
        heal_player_hit_points(500);
        return cast_done;
    case 122: cancel_or_choose_brand(); return cast_done;
    case 123: sanctify_for_battle(); return cast_done;
    case 124:
        heroism(20);
        scare_monsters_in_view(L);
        return cast_done;
    case 125: return purifying_strike(L);
    default: return undefined_spell();
    }
}

// Handles 128 to 187 and returns outcomes in the same way as cast_prayer.
cast_outcome cast_lore(int spell_number, cast_context* cast) {
    player_record* p = player;
    const int L = cast->level;
    // Bolts here pass ten less than the context's beam value, except spell 181, which passes 2 *
    // L.
    const int beam = cast->beam - 10;
    switch (spell_number) {
    case 128: detect_nearby_living_monsters(detect_range, true); return cast_done;
    case 129: light_player_surroundings(roll_dice(2, L / 4 + 1), L / 10 + 1); return cast_done;
    case 130: set_food_level(14999); return cast_done;
    case 131: teleport_player_random(10, voluntary); return cast_done;
    case 132: set_timed_poisoned(p->timer_poison / 2); return cast_done;
    // At L 24 the cone rolls 5d6 and its next value is 5.
    case 133: return aimed_outcome(cast_cone(effect_lightning, roll_dice(L / 8 + 2, 6), L / 5 + 1, 0));
    case 134: destroy_doors_around_player(); return cast_done;
    case 135: return aimed_outcome(cast_aimed(aim_stone_to_mud));
    case 136: return light_ray("A ray of golden yellow light appears.");
    case 137: set_timed_poisoned(0); return cast_done;
    case 138: return aimed_outcome(cast_bolt_or_beam(beam, effect_cold, roll_dice(L / 5 + 2, 8)));
    case 139: return aimed_outcome(cast_aimed(aim_sleep_monster, L + 10));
    case 140: return aimed_outcome(cast_aimed(aim_scare_monster, L + 10));
    case 141:
        detect_nearby_traps(detect_range, false);
        detect_nearby_doors(detect_range, false);
        detect_nearby_stairs(detect_range, true);
        return cast_done;
    case 142: snuff_life_in_view(L / 5 + 2); return cast_done;
    case 143: return aimed_outcome(cast_bolt_or_beam(beam, effect_fire, roll_dice(L / 5 + 3, 8)));
    case 144: heroism(20); return cast_done;
    case 145:
        if (lift_light_curses()) show_message("You feel tender hands aiding you.");
        return cast_done;
    case 146: return aimed_outcome(cast_bolt_or_beam(beam, effect_acid, roll_dice(L / 5 + 5, 8)));
    case 147: return aimed_outcome(cast_aimed(aim_teleport_other, L / 3 + 45));
    case 148: return aimed_outcome(cast_bolt_or_beam(beam, effect_poison, roll_dice(L / 4 + 7, 8)));
    // Adds 21 to 40 to whatever is left, with no smaller bonus for a running effect.
    case 149: set_timed_resist_poison(p->timer_resist_poison + rand_below(20) + 21); return cast_done;
    case 150: cause_earthquake(p->grid_row, p->grid_column, 10, false); return cast_done;
    case 151:
        set_timed_resist_fire(p->timer_resist_fire + rand_below(20) + 21);
        set_timed_resist_cold(p->timer_resist_cold + rand_below(20) + 21);
        return cast_done;
    case 152: detect_nearby_everything(detect_range, true); return cast_done;
    case 153:
        // Removes a quarter and 5 more: 100 becomes 70.
        set_timed_poisoned(3 * p->timer_poison / 4 - 5);
        // Below L 5 the dice have no sides: no healing, and no word of any.
        if (const int amount = roll_dice(2, L / 5)) heal_player_hit_points(amount);
        set_cut_level(p->cut_severity - L / 2);
        return cast_done;
    case 154:
        set_timed_resist_acid(p->timer_resist_acid + rand_below(20) + 21);
        set_timed_resist_elec(p->timer_resist_lightning + rand_below(20) + 21);
        return cast_done;
    case 155: return wither_foe(L);
    case 156: return aimed_outcome(cast_aimed(disarm_adjacent_grid));
    case 157: return done_unless(!prompt_identify_item());
    case 158: conjure_food_near_player(); return cast_done;
    // At L 30 the strength is 31 to 150 and the size 3.
    case 159: return aimed_outcome(cast_ball(effect_lightning, L + rand_below(2 * (L + 30)) + 1, L / 15 + 1));
    case 160:
        show_message("Boom!");
        // Unaimed, like the other arcs of this switch. At L 30 the strength is 31 to 130.
        aim_arc(effect_sound, 0, L + rand_below(2 * (L + 20)) + 1, L / 8, 20);
        return cast_done;
    case 161: return shape(cast, 1);
    case 162: return shape(cast, 2);
    case 163: return shape(cast, 3);
    case 164: return shape(cast, 4);
    case 165: return shape(cast, 5);
    case 166: detect_nearby_evil_monsters(detect_range, true); return cast_done;
    case 167: scare_monsters_in_view(3 * L / 2 + 10); return cast_done;
    case 168: map_surroundings(0, 0, false); return cast_done;
    case 169: {
        detect_nearby_monsters(detect_range, true);
        detect_nearby_invisible_monsters(detect_range, false);
        detect_nearby_traps(detect_range, false);
        detect_nearby_doors(detect_range, false);
        detect_nearby_stairs(detect_range, false);
        const int counter = p->timer_see_invisible;
        // A fresh casting lasts 25 to 48, and a running one gains 13 to 24.
        set_timed_see_invisible(counter ? counter + rand_below(12) + 13 : counter + rand_below(24) + 25);
        return cast_done;
    }
    case 170:
        // The level adds dice, not sides: L 40 heals 45d12.
        heal_player_hit_points(roll_dice(L / 2 + 25, 12));
        set_cut_level(0);
        set_timed_poisoned(p->timer_poison - 200);
        return cast_done;
    // At L 36 the strength is 37 to 158 and the size 4.
    case 171: return aimed_outcome(cast_ball(effect_cold, L + rand_below(2 * (L + 25)) + 1, L / 12 + 1));
    case 172:
        show_message("You hurl mighty waves at your foes!");
        // At L 35 the strength is 28 + 31 plus 0 to 99, so 59 to 158.
        aim_arc(effect_water, 0, 4 * L / 5 + rand_below(2 * (L + 15)) + 31, L / 7, 20);
        return cast_done;
    case 173:
        show_message("The earth convulses and erupts in fire!");
        aim_arc(effect_fire, 0, 3 * L / 2 + rand_below(3 * L + 50) + 1, L / 15 + 1, 20);
        // Comes after the arc, so the fire crosses the ground as it was before the quake. The
        // quake grows with the level, 6 at L 30, where spell 150 has a fixed 10.
        cause_earthquake(p->grid_row, p->grid_column, L / 5, true);
        return cast_done;
    // At L 40 the strength is 116 to 365.
    case 174: return aimed_outcome(cast_ball(effect_plasma, 2 * (L + 18) + rand_below(4 * L + 90), 1));
    case 175:
        show_message("Light bright beyond enduring dazzles your foes!");
        // At L 30 the strength is 86 to 175 and the next value 3.
        aim_arc(effect_light, 0, 3 * L / 2 + rand_below(3 * L) + 41, L / 10, 20);
        return cast_done;
    case 176:
        show_message("Your tranquil music enchants those nearby.");
        slow_monsters_in_view(5 * L / 3);
        sleep_monsters_in_view(5 * L / 3);
        return cast_done;
    case 177: {
        show_message("Your song creates a mystic shield.");
        const int counter = p->timer_mystic_shield;
        // Same scheme as spell 92 with larger rolls: at L 40 a fresh shield lasts 21 to 50, and a
        // running one gains 11 to 25.
        set_timed_shield(counter ? counter + L / 4 + rand_below(15) + 1 : counter + L / 2 + rand_below(30) + 1);
        return cast_done;
    }
    case 178:
        show_message("An unbearable discord tortures your foes!");
        // An evil monster in view faces both calls, each with its own roll: at L 40 two rolls of 1
        // to 80, against one for the others.
        dispel_all_in_view(rand_below(2 * L) + 1);
        dispel_evil_in_view(rand_below(2 * L) + 1);
        return cast_done;
    case 179:
        show_message("Your song creates a place of sanctuary.");
        place_warding_glyph();
        return cast_done;
    case 180:
        show_message("Amidst the gloom, you envoke light and beauty; your body regains its natural vitality.");
        restore_all_stats();
        restore_drained_experience();
        return cast_done;
    // At L 48 this is 8d8 with a beam value of 96.
    case 181: return aimed_outcome(cast_bolt_or_beam(2 * L, effect_time, roll_dice(L / 6, 8)));
    case 182: {
        const int counter = p->timer_haste;
        // At L 40 a fresh haste lasts 21 to 30. Casting again adds only 1 to 5, so repeats extend
        // it slowly.
        set_timed_fast(counter ? counter + rand_below(5) + 1 : rand_below(10) + L / 2 + 1);
        return cast_done;
    }
    // Passes a lower strength than spell 112, which uses 140.
    case 183: return done_unless(!prompt_recharge_item(125));
    case 184: return shape(cast, 6);
    case 185: restore_drained_experience(); return cast_done;
    case 186:
        dispel_evil_in_view(100);
        heal_player_hit_points(500);
        // Adds 101 to 200 to a running blessing too, without the smaller bonus bless_for would
        // give.
        set_timed_blessed(p->timer_blessing + rand_below(100) + 101);
        set_timed_afraid(0);
        set_timed_poisoned(0);
        cure_stun_and_cuts();
        return cast_done;
    case 187: return creature_knowledge();
    default: return undefined_spell();
    }
}

}  // namespace

cast_outcome cast_prayer_or_lore_spell(int spell_number, cast_context* cast) {
    // The ranges meet at 128. A number below 64 goes to cast_prayer and ends in its default case,
    // one above 187 in that of cast_lore.
    return spell_number < 128 ? cast_prayer(spell_number, cast) : cast_lore(spell_number, cast);
}
