/*
 * Applies the effects of eaten food and drunk potions to the player. Each command hands use_item a
 * small record naming the item class, its texts, its sound and a handler, and the handler switches
 * on the sval to pick the effects. The handlers work on the shared player record, mostly by
 * passing a new counter value to a setter, and answer with a bool built from what the effects
 * returned. Where one item has several effects, the calls are arranged so that an early success
 * never skips a later effect.
 */
#include <algorithm>

#include "effects/experience.h"
#include "effects/player_damage.h"
#include "effects/resist_table.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/detection.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/item_uses.h"
#include "game/shapechanges.h"
#include "game/specialties.h"
#include "game/use_item.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "screens/self_knowledge.h"
#include "world/light_memory.h"

namespace {

// An sval has meaning only within its class: 16 heals 4d8 as food but drains a stat as a potion,
// so each handler must be paired with its own tval.
constexpr int tval_food = 80, tval_potion = 75;
constexpr int eat_sound = 16, quaff_sound = 11;
// One distance shared by all the detections of the enlightenment potion.
constexpr int detect_range = 30;


// A percentage resistance is turned into a plain yes or no: any entry above zero counts, however
// small. The range check comes before the table lookup, so a level outside the table reads as no
// resistance instead of indexing past its ends.
bool resisted_by_percent(int element) {
    const int level = player->resist_levels[element];
    return level >= 0 && level < resist_level_count && resist_percent_table[level] > 0;
}

bool has_ability(int which) { return player->ability_bytes[which] != 0; }

// The Black Breath lifts: true when it held.
bool break_black_breath() {
    // This has to be a reference: clearing the byte below must change the player record and not a
    // local copy.
    uint8_t& breath = player->ability_bytes[ability_black_breath];
    if (!breath) return false;
    show_message("The hold of the Black Breath on you is broken!");
    breath = 0;
    return true;
}

// True when at least one of the stats was restored. The list's order is the order in which the
// stats are treated.
bool cure_every_drained_stat(std::initializer_list<int> stats) {
    bool any = false;
    // The call stands left of the || so that it runs for every stat. With the operands swapped,
    // the first success would short-circuit the rest and leave the other stats drained.
    for (int stat : stats) any = cure_drained_stat(stat) || any;
    return any;
}

bool gain_every_stat() {
    bool any = false;
    for (int stat = 0; stat < stat_count; stat++) any = gain_player_stat(stat) || any;
    return any;
}

// Poisonous food: the wound and the drained stat.
bool poisonous_food(int dice, int sides, int stat) {
    // The damage is dealt before the stat is drained, and the result is true whatever the drain
    // returns.
    hurt_player(roll_dice(dice, sides), "poisonous food.");
    drain_player_stat(stat);
    return true;
}

// Returns true so that a case can show the message and give its result in one statement.
bool tastes_good() {
    show_message("That tastes good.");
    return true;
}

// The resistance pairs and the five of the resistance potion.
bool add_resistances(std::initializer_list<timed_effect> which, int sides, int base) {
    // New time is added to what is left, with a separate roll for each resistance. With 40 turns
    // running, sides 30 and base 21, the counter becomes 61 to 90.
    bool any = false;
    for (timed_effect t : which) any = set_timed_effect(t, *timed_effect_counter(t) + rand_below(sides) + base) || any;
    return any;
}

bool potion_of_experience() {
    player_record* p = player;
    // At the experience cap the potion does nothing, shows nothing and reports false.
    if (p->experience_points >= experience_most) return false;
    show_message("You feel more experienced.");
    // The gain is half the present points plus 10, held to 100000: 1000 points gain 510, and from
    // 199980 points upward the limit applies.
    gain_experience(std::min<int32_t>(p->experience_points / 2 + 10, 100000));
    return true;
}

bool potion_of_dark_power() {
    // A player already in vampire shape gets neither message nor wound, and the result is false.
    if (player->shape_index == shape_vampire) return false;
    // The holy specialty is tested first, so a player with both specialties gets the holy message.
    // Either one takes 10d6 damage and keeps the present shape; all others take 3d6 and then
    // change.
    if (player_has_specialty(specialty_holy)) {
        show_message("You reject the unholy serum.");
        hurt_player(roll_dice(10, 6), "dark forces");
    } else if (player_has_specialty(specialty_woodsman)) {
        show_message("You reject the unnatural serum.");
        hurt_player(roll_dice(10, 6), "dark forces");
    } else {
        show_message("You are infused with dark power.");
        hurt_player(roll_dice(3, 6), "shapeshifting stress");
        set_player_shape(shape_vampire);
    }
    return true;
}

bool potion_of_enlightenment() {
    show_message("You begin to feel more enlightened...");
    // A null message flushes the line, so the text is read before the map and the detections
    // change the screen.
    show_message(nullptr);
    light_whole_level(true);
    // The results of the stat gains and detections are dropped, because the potion reports true in
    // any case.
    gain_player_stat(stat_int);
    gain_player_stat(stat_wis);
    detect_nearby_traps(detect_range, true);
    detect_nearby_doors(detect_range, false);
    detect_nearby_stairs(detect_range, false);
    detect_nearby_buried_gold(detect_range, false);
    detect_nearby_gold(detect_range, false);
    detect_nearby_objects(detect_range, false);
    identify_all_carried_items();
    show_self_knowledge(false);
    return true;
}

bool restore_mana() {
    player_record* p = player;
    // Full mana leaves before anything is changed, so there is no message and no redraw.
    if (p->mana_now >= p->mana_max) return false;
    p->mana_now = p->mana_max;
    // The remainder is cleared along with the refill, so no leftover part of a point is carried on
    // top of the maximum.
    p->mana_remainder = 0;
    show_message("Your magical powers are completely restored!");
    // These flags only ask for the redraw; the drawing itself is done later, when pending work is
    // processed.
    p->redraw_flags |= redraw_mana;
    p->subwindow_flags |= window_character | window_character_extra;
    return true;
}

}  // namespace

// Protection comes in two kinds. Blindness, fear, free action and hold life are yes-or-no ability
// bytes, while confusion and chaos go through the percentage table, where even partial resistance
// blocks the effect completely.
bool player_resists_blindness() { return has_ability(ability_res_blind); }
bool player_resists_fear() { return has_ability(ability_res_fear); }
bool player_resists_confusion() { return resisted_by_percent(element_confusion); }
bool player_resists_chaos() { return resisted_by_percent(element_chaos); }
bool player_has_free_action() { return has_ability(ability_free_act); }
bool player_has_hold_life() { return has_ability(ability_hold_life); }

// Applies the food with this sval and returns whether it had an effect; an unknown sval does
// nothing and gives false. The second parameter is unnamed because no food needs it, but the
// signature must match what use_item calls.
bool eat_food(int sval, item_use*) {
    const player_record* p = player;
    switch (sval) {
        case 0: return poison_player(15);
        // The resistance test comes first, so a resisting player makes no roll, keeps his counter
        // unchanged and gets false. Otherwise the time adds up: 50 turns already running become
        // 250 to 449. The next few cases follow the same pattern.
        case 1: return !player_resists_blindness() && set_timed_blind(p->timer_blindness + rand_below(200) + 200);
        case 2: return !player_resists_fear() && set_timed_afraid(p->timer_fear + rand_below(10) + 10);
        case 3: return !player_resists_confusion() && set_timed_confused(p->timer_confusion + rand_below(10) + 10);
        case 4:
            return !player_resists_chaos() &&
                   set_timed_hallucinating(p->timer_hallucination + rand_below(250) + 250);
        case 5: return !player_has_free_action() && set_timed_paralyzed(p->timer_paralysis + rand_below(10) + 10);
        // The six harmful foods climb in pairs through 6d6, 8d8 and 10d10, that is 6 to 36, 8 to
        // 64 and 10 to 100 points of damage.
        case 6: return poisonous_food(6, 6, stat_str);
        case 7: return poisonous_food(6, 6, stat_con);
        case 8: return poisonous_food(8, 8, stat_int);
        case 9: return poisonous_food(8, 8, stat_wis);
        case 10: return poisonous_food(10, 10, stat_con);
        case 11: return poisonous_food(10, 10, stat_str);
        // Setting a counter to zero is how a cure is done here; the setter's own result becomes
        // the food's result.
        case 12: return set_timed_poisoned(0);
        case 13: return set_timed_blind(0);
        case 14: return set_timed_afraid(0);
        case 15: return set_timed_confused(0);
        case 16: return heal_player_hit_points(roll_dice(4, 8));
        case 17: return cure_drained_stat(stat_str);
        case 18: return cure_drained_stat(stat_con);
        case 19: return cure_every_drained_stat({stat_str, stat_int, stat_wis, stat_dex, stat_con, stat_chr});
        case 32: case 33: case 35: case 36: case 38: case 39: return tastes_good();
        case 37:
            tastes_good();
            set_food_level(14999);
            // Integer halving: 30 turns of poison become 15, and a last single turn becomes 0.
            set_timed_poisoned(p->timer_poison / 2);
            heal_player_hit_points(roll_dice(5, 10));
            return true;
        case 40:
            show_message("A fresh, clean essence rises, driving away wounds and poison.");
            set_timed_poisoned(0);
            set_stun_level(0);
            set_cut_level(0);
            // The result can be ignored, as the message above has already made the meal count as
            // noticed.
            break_black_breath();
            return true;
        case 41:
            show_message("The cakes of the bear-folk are tasty.");
            heal_player_hit_points(roll_dice(5, 8));
            return true;
        default: return false;
    }
}

// Applies the potion with this sval and returns whether it had an effect; an unknown sval gives
// false. The local flag gathers results in the cases that chain several effects, while the others
// return directly.
bool quaff_potion(int sval, item_use*) {
    player_record* p = player;
    bool noticed = false;
    switch (sval) {
        case 0: case 1: case 2:
            show_message("You feel less thirsty.");
            return true;
        case 4: return set_timed_slow(p->timer_slowness + rand_below(25) + 16);
        case 5:
            show_message("The potion makes you vomit!");
            set_food_level(99);
            set_timed_poisoned(0);
            // The paralysis is added without asking for free action here, unlike the sleep-like
            // case 11 below, which tests it first.
            set_timed_paralyzed(p->timer_paralysis + 4);
            return true;
        case 6: return poison_player(30);
        case 7: return !player_resists_blindness() && set_timed_blind(p->timer_blindness + rand_below(100) + 100);
        case 9: return !player_resists_confusion() && set_timed_confused(p->timer_confusion + rand_below(20) + 15);
        case 11: return !player_has_free_action() && set_timed_paralyzed(p->timer_paralysis + rand_below(4) + 4);
        case 13:
            // Hold life, or having no experience to lose, stops the potion before its message.
            if (player_has_hold_life() || p->experience_points <= 0) return false;
            show_message("You feel your memories fade.");
            // A quarter is lost, rounded down: 1000 points lose 250, while 3 points lose 0
            // although the message is still shown.
            lose_experience(p->experience_points / 4);
            return true;
        case 15:
            show_message("Your nerves and muscles feel weak and lifeless!");
            hurt_player(roll_dice(10, 10), "a potion of Ruination");
            for (int stat : {stat_dex, stat_wis, stat_con, stat_str, stat_chr, stat_int}) lower_player_stat(stat, 25, true);
            return true;
        // The sval is turned straight into a stat index, 16 giving 0 and 21 giving 5, so these
        // svals must stay in step with the order of the stat numbers. The cure and gain potions,
        // from 42 and from 48, rest on the same order.
        case 16: case 17: case 18: case 19: case 20: case 21: return drain_player_stat(sval - 16);
        case 22:
            show_message("Massive explosions rupture your body!");
            // 50d20 is 50 to 1000 points. Stun and cut are then added to whatever the player
            // already has.
            hurt_player(roll_dice(50, 20), "a potion of Detonation");
            set_stun_level(p->stun_severity + 75);
            set_cut_level(p->cut_severity + 5000);
            return true;
        case 23:
            show_message("A feeling of Death flows through your body.");
            hurt_player(5000, "a potion of Death");
            return true;
        case 24: return set_timed_infravision(p->timer_infravision + rand_below(100) + 101);
        case 25: return set_timed_see_invisible(p->timer_see_invisible + rand_below(12) + 13);
        case 26: return set_timed_poisoned(p->timer_poison / 2);
        case 27: return set_timed_poisoned(0);
        case 28: return set_timed_afraid(0);
        case 29:
            // Haste already running is only lengthened by a flat 5, and the result is false even
            // though the counter grew. A fresh start rolls its time and passes on the setter's
            // result.
            if (p->timer_haste) {
                set_timed_fast(p->timer_haste + 5);
                return false;
            }
            return set_timed_fast(rand_below(20) + 16);
        case 30: return add_resistances({timed_resist_fire, timed_resist_cold}, 30, 21);
        case 31: return add_resistances({timed_resist_acid, timed_resist_elec}, 30, 21);
        case 32:
            noticed = heal_player_hit_points(10);
            // Each call stands before the || so that it always runs. The healing potions below use
            // this chain too; turning an operand pair round would drop a cure whenever an earlier
            // effect had been noticed.
            noticed = set_timed_afraid(0) || noticed;
            return set_timed_hero(p->timer_heroism + rand_below(25) + 26) || noticed;
        case 33:
            noticed = heal_player_hit_points(30);
            noticed = set_timed_afraid(0) || noticed;
            return set_timed_berserk(p->timer_berserk + rand_below(25) + 26) || noticed;
        case 34:
            noticed = heal_player_hit_points(roll_dice(2, 8));
            noticed = set_timed_blind(0) || noticed;
            // The argument can fall below zero: a cut of 4 passes -6. The setter therefore has to
            // accept negative values here and in the stronger potions below.
            return set_cut_level(p->cut_severity - 10) || noticed;
        case 35:
            noticed = heal_player_hit_points(roll_dice(4, 8));
            noticed = set_timed_blind(0) || noticed;
            noticed = set_timed_confused(0) || noticed;
            return set_cut_level(p->cut_severity - 30) || noticed;
        case 36:
            noticed = heal_player_hit_points(roll_dice(6, 8));
            noticed = set_timed_blind(0) || noticed;
            noticed = set_timed_confused(0) || noticed;
            // Half the poison and then 10 more is taken off: 50 turns become 15, while 12 turns
            // give -4.
            noticed = set_timed_poisoned(p->timer_poison / 2 - 10) || noticed;
            noticed = set_stun_level(0) || noticed;
            return set_cut_level(p->cut_severity - 50) || noticed;
        case 37:
            noticed = heal_player_hit_points(300);
            noticed = set_timed_blind(0) || noticed;
            noticed = set_timed_confused(0) || noticed;
            noticed = set_timed_poisoned(p->timer_poison - 200) || noticed;
            noticed = set_stun_level(0) || noticed;
            return set_cut_level(0) || noticed;
        case 38:
            noticed = heal_player_hit_points(600);
            noticed = set_timed_blind(0) || noticed;
            noticed = set_timed_confused(0) || noticed;
            noticed = set_timed_poisoned(0) || noticed;
            noticed = set_stun_level(0) || noticed;
            noticed = set_cut_level(0) || noticed;
            // The Black Breath is lifted on the left of the || so that it is broken even when the
            // healing has already been noticed.
            return break_black_breath() || noticed;
        case 39:
            // This potion always reports true, so its effects run as plain statements with no
            // results gathered.
            show_message("You feel life flow through your body!");
            restore_drained_experience();
            set_timed_poisoned(0);
            set_timed_blind(0);
            set_timed_confused(0);
            set_timed_hallucinating(0);
            set_stun_level(0);
            set_cut_level(0);
            cure_every_drained_stat({stat_str, stat_con, stat_dex, stat_wis, stat_int, stat_chr});
            heal_player_hit_points(2000);
            break_black_breath();
            return true;
        case 40: return restore_mana();
        case 41: return restore_drained_experience();
        case 42: case 43: case 44: case 45: case 46: case 47: return cure_drained_stat(sval - 42);
        case 48: case 49: case 50: case 51: case 52: case 53: return gain_player_stat(sval - 48);
        case 54:
            // All five resistances are lengthened by separate rolls; one that was not running gets
            // 16 to 40 turns.
            return add_resistances({timed_resist_fire, timed_resist_cold, timed_resist_acid, timed_resist_elec,
                                    timed_resist_poison},
                                   25, 16);
        case 55: return gain_every_stat();
        case 56:
            show_message("An image of your surroundings forms in your mind...");
            light_whole_level(false);
            return true;
        case 57: return potion_of_enlightenment();
        case 58:
            show_message("You begin to know yourself a little better...");
            show_message(nullptr);
            show_self_knowledge(false);
            return true;
        case 59: return potion_of_experience();
        case 60: return potion_of_dark_power();
        default: return false;
    }
}

void cmd_eat() {
    // Only this record separates the two commands: class, prompt, text for having none, sound and
    // handler. A new kind of consumable would need its own record and handler.
    use_item({tval_food, "Eat which item? ", "You have nothing to eat.", eat_sound, true, eat_food});
}

void cmd_quaff() {
    use_item({tval_potion, "Quaff which potion? ", "You have no potions to quaff.", quaff_sound, true, quaff_potion});
}
