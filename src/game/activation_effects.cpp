/*
 * Carries out the effect that belongs to an object's activation number and sets the object's
 * recharge. run_activation switches on the number; its cases show messages, ask for a direction or
 * an item where one is needed, call the effect routines and finish through recharged, which writes
 * the timeout. A prompt reported as escaped returns activation_cancelled before that, so the
 * object stays as it was. Breaths, aimed spells, in-view effects and elemental balls share helpers
 * that differ only in their arguments. Everything acts on the one global player record, and the
 * timeout is written but not read here, so whether the object is ready is the caller's question.
 */
#include "game/activation_effects.h"

#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/detection.h"
#include "effects/effect_types.h"
#include "effects/experience.h"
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
#include "game/shapechanges.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "world/light_memory.h"

namespace {

// The one range given to each detection call here, so changing it moves the trap, door, stair,
// monster and everything searches together.
constexpr int detect_range = 30;
constexpr int voluntary = 1;
// Limits the sling's branding in case 101 to its own ammunition; case 183 passes 0 in the same
// place.
constexpr int tval_sling_shots = 16;


// The recharge a + rand(b) on a carried-out effect.
activation_result recharged(object* obj, int base, int spread = 0) {
    // rand_below gives 0 to spread - 1, so a base and spread of 10 and 10 come to 10 to 19 turns.
    // Fixed recharges leave the spread at 0 and rely on rand_below(0) adding nothing.
    const int turns = base + rand_below(spread);
    // A null object still counts as done, there is just no timeout to store. The narrowing to 16
    // bits loses nothing at the recharges used here, the longest of which is 1750.
    if (obj) obj->timeout = static_cast<int16_t>(turns);
    return activation_done;
}

// The message, when there is one, then the direction; false when it was escaped.
bool aim_after(const char* message, int* direction) {
    // The message comes before the prompt, so the player has already seen it when he escapes.
    // Callers answer false with activation_cancelled and set no recharge.
    if (message) show_message(message);
    return ask_aim_direction(direction);
}

// A plain timed counter lengthened by base + rand(spread).
void lengthen(int which, int base, int spread) {
    // The setter takes a new total, not an increment, so the running count is read and added
    // first. With base 21 and spread 20, a counter at 10 is set to between 31 and 50. A counter
    // that is not found counts as 0.
    const int16_t* counter = timed_effect_counter(which);
    set_timed_effect(which, (counter ? *counter : 0) + rand_below(spread) + base);
}

// The first count of acid, lightning, fire, cold and poison resistance, in that order.
void resist_elements(int count, int base, int spread) {
    // Relies on the five resistance constants being consecutive numbers. A count of 4 stops short
    // of poison and 5 takes it in. Each resistance rolls its own length, so they run out at
    // different times.
    for (int which = timed_resist_acid; which < timed_resist_acid + count; which++) lengthen(which, base, spread);
}

// Haste on top of haste only tops it up.
void hasten(int base, int spread) {
    const int16_t now = player->timer_haste;
    // With 12 turns of haste left the total becomes 17, whatever base and spread say; with none,
    // hasten(21, 20) gives 21 to 40. Repeated use therefore cannot pile up full durations.
    set_timed_fast(now ? now + 5 : rand_below(spread) + base);
}

// A timed counter lengthened one way while it runs and another while it does not.
void lengthen_by_state(int which, int running_base, int running_spread, int idle_base, int idle_spread) {
    // The counter is tested once, before anything is added, and both branches add to it through
    // lengthen. With 13, 12, 25 and 24 a running effect gains 13 to 24 turns, while an idle one
    // starts at 25 to 48. A counter that is not found is treated as idle.
    const int16_t* counter = timed_effect_counter(which);
    if (counter && *counter) lengthen(which, running_base, running_spread);
    else lengthen(which, idle_base, idle_spread);
}

// Serves both case 3 and case 189, so a change here reaches two activations.
void detect_traps_doors_and_stairs() {
    detect_nearby_traps(detect_range, true);
    detect_nearby_doors(detect_range, false);
    detect_nearby_stairs(detect_range, false);
}

// The cut is closed outright however little is healed. Cases that only ease a cut call
// set_cut_level themselves with a lowered value.
void heal_and_close(int amount) {
    heal_player_hit_points(amount);
    set_cut_level(0);
}

// Poison, confusion, blindness, stun and cuts end.
void cure_ailments() {
    // Each of the five is set to 0 and not reduced, so it does not matter how bad it had become.
    // Hit points are left alone; a case that wants healing as well has to ask for it separately.
    set_timed_poisoned(0);
    set_timed_confused(0);
    set_timed_blind(0);
    set_stun_level(0);
    set_cut_level(0);
}

// The mark is kept on the player, not on the launcher or its ammunition. Both flags are or-ed in,
// so other pending flags survive, and marking twice before the mark is used up is the same as
// marking once.
void mark_special_shot() {
    player->special_attack_flags |= attack_special_shot;
    player->redraw_flags |= redraw_effect_tags;
}

// The word for what the launcher slot shoots.
const char* ready_missile_word() {
    const object& launcher = inventory[slot_bow];
    // An empty slot is told by its zero tval and has to be caught before the sval is looked at,
    // since that says nothing without a launcher.
    if (!launcher.tval) return "missile";
    switch (launcher.sval) {
        case 2: return "shot";
        case 12:
        case 13: return "arrow";
        case 23:
        case 24: return "bolt";
        // A launcher of another kind gets the same general word as an empty slot, so the sentence
        // built in case 184 is always complete.
        default: return "missile";
    }
}

// The stone's price in mana, for a character with a realm: one too weak to pay is paralysed
// and confused.
void pay_the_stone() {
    player_record* p = player;
    // Zero here means a character without a realm, who leaves at once: no mana is taken and this
    // function neither paralyses nor confuses him.
    if (!realm_book_tval()) return;
    // Exactly 20 mana is enough and leaves 0. Paying in full does not touch mana_remainder; only
    // the other branch clears it.
    if (p->mana_now >= 20) {
        p->mana_now = static_cast<int16_t>(p->mana_now - 20);
    } else {
        // Worked out before the mana is cleared, because it grows with the shortfall. With 12 mana
        // left it is 5 * 8 + 1 = 41, so paralysis and confusion are each lengthened by a separate
        // roll of 1 to 41; with no mana at all the limit is 101.
        const int short_by = 5 * (20 - p->mana_now) + 1;
        p->mana_now = 0;
        p->mana_remainder = 0;
        show_message("You are too weak to control the stone!");
        set_timed_paralyzed(p->timer_paralysis + rand_below(short_by) + 1);
        set_timed_confused(p->timer_confusion + rand_below(short_by) + 1);
    }
    // Placed after both branches because mana may have changed in either.
    p->redraw_flags |= redraw_mana;
}

// The price is mana, then 1 to 12 damage every time, then a one in five chance of confusion and,
// rolled separately, a one in twenty chance of 4 to 40 more damage. The recharge is 0, so the
// price and not the waiting is what limits its use.
activation_result perilous_identify(object* obj) {
    show_message("The stone reveals hidden mysteries...");
    // Nothing is paid until an item has been identified, so escaping costs neither mana nor hit
    // points. Moving the payment above this line would charge for a cancelled use.
    if (!prompt_identify_item()) return activation_cancelled;
    pay_the_stone();
    hurt_player(roll_dice(1, 12), "perilous secrets");
    // Reads the counter afresh, so these 1 to 10 turns come on top of any confusion pay_the_stone
    // has just caused.
    if (one_in(5)) set_timed_confused(player->timer_confusion + rand_below(10) + 1);
    if (one_in(20)) hurt_player(roll_dice(4, 10), "perilous secrets");
    return recharged(obj, 0);
}

// The eight directions of the all-round effects, never the target.
constexpr int all_round[8] = {2, 8, 6, 4, 3, 1, 9, 7};

// Outside the dragon shape the player becomes a dragon; true when he did.
bool became_dragon(const char* message) {
    // Callers return as soon as this is true, so one use changes the shape and a later use, made
    // while still in it, gives the breath or blast. All the dragon activations share this one
    // shape, so a player changed by one object can breathe at once with another.
    if (player->shape_index == shape_wyrm) return false;
    show_message(message);
    set_player_shape(shape_wyrm);
    return true;
}

// The name only completes the message "You breathe ..."; the effect is what strikes. An array of
// these lists what one dragon may breathe, and entering a kind twice would make it twice as
// likely.
struct breath_kind {
    const char* name;
    int effect;
};

// A dragon's breath, one of the kinds by a roll made once the direction is given.
activation_result breathe(object* obj, const breath_kind* kinds, int count, int damage, int recharge) {
    int direction = 0;
    // Asked before the kind is rolled, so the player aims without knowing which breath will come,
    // and an escape costs no recharge.
    if (!ask_aim_direction(&direction)) return activation_cancelled;
    // A single kind needs no roll. Otherwise the index runs from 0 to count - 1, so count must be
    // the true length of the array; the dragon template sees to that.
    const breath_kind& kind = kinds[count > 1 ? rand_below(count) : 0];
    show_message_formatted("You breathe %s.", kind.name);
    aim_cone(kind.effect, direction, damage, 10, 40);
    // The same number serves as base and spread: 350 means 350 to 699 turns.
    return recharged(obj, recharge, recharge);
}

// A table with one entry gives a fixed breath. It is still an array because dragon takes its count
// from the array's type.
constexpr breath_kind storm_breath[] = {{"lightning", effect_lightning}};
constexpr breath_kind icy_breath[] = {{"frost", effect_cold}};
constexpr breath_kind acid_breath[] = {{"acid", effect_acid}};
constexpr breath_kind poison_breath[] = {{"poison gas", effect_poison}};
constexpr breath_kind fire_breath[] = {{"fire", effect_fire}};
// By the roll: 0 fire, then lightning, frost, acid and poison gas.
constexpr breath_kind powerful_breath[] = {{"fire", effect_fire},
                                           {"lightning", effect_lightning},
                                           {"frost", effect_cold},
                                           {"acid", effect_acid},
                                           {"poison gas", effect_poison}};
constexpr breath_kind mystifying_breath[] = {{"confusion", effect_confusion}};
constexpr breath_kind roaring_breath[] = {{"sound", effect_sound}};
// Two entries make an even chance of either breath.
constexpr breath_kind chaos_breath[] = {{"disenchantment", effect_disenchant}, {"chaos", effect_chaos}};
constexpr breath_kind order_breath[] = {{"shards", effect_shards}, {"sound", effect_sound}};
// The kinds of Chaos and Order together, at one chance in four each.
constexpr breath_kind balance_breath[] = {
    {"shards", effect_shards}, {"chaos", effect_chaos}, {"disenchantment", effect_disenchant}, {"sound", effect_sound}};
constexpr breath_kind glowing_breath[] = {{"light", effect_light}, {"darkness", effect_dark}};
// What the player reads and what strikes are independent: the message speaks of the elements while
// the damage is of the mana kind.
constexpr breath_kind wonderous_breath[] = {{"the elements", effect_mana}};

// The compiler deduces count from the array passed in, so a table can gain or lose entries without
// any call changing. The parameter has to be a reference to an array; a plain pointer would lose
// the length.
template <int count>
activation_result dragon(object* obj, const char* become, const breath_kind (&kinds)[count], int damage,
                         int recharge) {
    // The change of shape costs the same recharge as a breath and asks for no direction. The kinds
    // and the damage are not used until a later activation.
    if (became_dragon(become)) return recharged(obj, recharge, recharge);
    return breathe(obj, kinds, count, damage, recharge);
}

// An aimed monster effect whose second message tells that it worked.
activation_result aimed_spell(object* obj, const char* message, bool (*routine)(int, int), int power,
                              const char* worked, int recharge) {
    int direction = 0;
    // An escape leaves before the routine is called and before any recharge is set.
    if (!aim_after(message, &direction)) return activation_cancelled;
    // The routine must stay on the left of the &&. Several callers, such as cases 78 and 83, pass
    // no second message, and with the operands swapped their effect would never happen.
    if (routine(direction, power) && worked) show_message(worked);
    // Reached whether or not the routine reported success, so a spell that failed still has to
    // recharge.
    return recharged(obj, recharge);
}

// A monsters-in-view effect whose second message tells that it reached any.
activation_result in_view(object* obj, const char* message, bool (*routine)(int), int power, const char* worked,
                          int recharge) {
    // No direction is needed, so unlike aimed_spell this has no way to be cancelled.
    show_message(message);
    // The order matters here too: case 198 passes no second message and would scare nothing if
    // worked were tested first.
    if (routine(power) && worked) show_message(worked);
    return recharged(obj, recharge);
}

// Ball of the element, then its resistance for a while.
activation_result elemental_ward(object* obj, int effect, int resistance) {
    int direction = 0;
    if (!ask_aim_direction(&direction)) return activation_cancelled;
    // The multiplication comes first and the halving rounds down: at level 25, 75 / 2 is 37 and
    // the damage is 82.
    aim_ball(effect, direction, 3 * player->character_level / 2 + 45, 3, false);
    // The 21 to 40 turns of resistance are given whether or not the ball struck anything, and add
    // to any still running.
    lengthen(resistance, 21, 20);
    return recharged(obj, 50, 100);
}

}  // namespace

// The weights lie in the case labels: of ten equal rolls one is the malignant aura, two dispel,
// three throw a mana ball and four a mana bolt. Only the last two kinds use the direction. No
// recharge is set here; that is left to the caller, as in case 14. Unlike the helpers above it
// stands outside the unnamed namespace, so other files can call it.
void random_aura_effect(int direction) {
    player_record* p = player;
    switch (rand_below(10)) {
        case 0:
            show_message("You are surrounded by a malignant aura.");
            for (int stat = 0; stat < stat_count; stat++) lower_player_stat(stat, 50, true);
            // Integer division, done one line after the other: 1000 points lose 50 and become 950,
            // and the peak then loses 950 / 20 = 47, because the second line reads the total
            // already lowered. With fewer than 20 points nothing is lost.
            p->experience_points -= p->experience_points / 20;
            p->peak_experience -= p->experience_points / 20;
            // Has to follow both subtractions, so that the check sees the final totals.
            recheck_experience();
            break;
        case 1:
        case 2:
            show_message("You are surrounded by a powerful aura.");
            dispel_all_in_view(800);
            break;
        case 3:
        case 4:
        case 5: aim_ball(effect_mana, direction, 400, 3, false); break;
        default: aim_bolt(effect_mana, direction, 350); break;
    }
}

// Returns activation_done once the effect has been carried out, activation_cancelled when a needed
// choice was not made, and activation_unrecognised for a number without a case. The object may be
// null: recharged and case 245 test for it, and the other cases only pass it along.
activation_result run_activation(object* obj, int number) {
    player_record* p = player;
    // Read once at the start, so the powers below go by the level held before the effect. The
    // formulas divide whole numbers and round down: 3 * P / 2 is 37 at level 25.
    const int P = p->character_level;
    // The player's grid before the effect; the earthquake in case 169 is centred on it.
    const int row = p->grid_row, column = p->grid_column;
    // Filled in by the aiming prompts. Cases without a prompt give the routines 0 or a direction
    // of their own.
    int d = 0;
    switch (number) {
        case 1:
            show_message("The phial wells with clear light...");
            light_player_surroundings(roll_dice(2, 15), 3);
            return recharged(obj, 10, 10);
        case 2:
            show_message("The star shines brightly...");
            map_surroundings(0, 0, false);
            return recharged(obj, 40, 40);
        case 3:
            show_message("The stone glows a deep green...");
            light_whole_level(false);
            detect_traps_doors_and_stairs();
            return recharged(obj, 120, 120);
        case 4:
            show_message("The amulet lets out a shrill wail...");
            // The banishing happens in any case; only the message depends on its result.
            if (banish_evil_in_view(60)) show_message("You thrust your evil enemies back!");
            // Adds to the protection still running. At level 20 the gain is 61 to 85 turns.
            set_timed_protect_evil(p->timer_evil_protection + rand_below(25) + 3 * P + 1);
            return recharged(obj, 225, 225);
        case 5:
            show_message("The amulet floods the area with goodness...");
            dispel_evil_in_view(4 * P);
            return recharged(obj, 300, 300);
        case 7:
            show_message("You wind a mighty blast; your enemies tremble!");
            scare_monsters_in_view(3 * P / 2 + 10);
            return recharged(obj, 40, 40);
        case 8:
            show_message("You exterminate small life.");
            snuff_life_in_view(8);
            return recharged(obj, 55, 55);
        case 10:
            show_message("The ring glows brightly...");
            // From rest this gives 76 to 150 turns, but haste already running gains only 5, while
            // the recharge is the same.
            hasten(76, 75);
            return recharged(obj, 150, 150);
        case 11:
            if (!aim_after("The ring glows deep red...", &d)) return activation_cancelled;
            aim_ball(effect_fire, d, 225, 3, false);
            return recharged(obj, 275, 275);
        case 12:
            if (!aim_after("The ring glows bright white...", &d)) return activation_cancelled;
            aim_ball(effect_cold, d, 250, 3, false);
            return recharged(obj, 325, 325);
        case 13:
            if (!aim_after("The ring glows deep blue...", &d)) return activation_cancelled;
            aim_ball(effect_lightning, d, 275, 3, false);
            return recharged(obj, 375, 375);
        case 14:
            if (!aim_after("The ring glows intensely black...", &d)) return activation_cancelled;
            // The direction has to be given before the aura is rolled, so the player is asked even
            // when the roll then turns out to be one that ignores it.
            random_aura_effect(d);
            return recharged(obj, 450, 450);
        case 15: return perilous_identify(obj);
        case 22:
            // Becoming the dragon ends this use, so the ring of lightning below waits for the next
            // one. Both cost the same flat 1000 turns.
            if (became_dragon("You become Dragonking of Storms.")) return recharged(obj, 1000);
            show_message("You are surrounded by lightning...");
            // Eight separate balls, one for each neighbouring direction. Since none of them needs
            // aiming, this cannot be cancelled.
            for (int direction : all_round) aim_ball(effect_lightning, direction, 150, 3, false);
            return recharged(obj, 1000);
        case 23:
            if (became_dragon("You become an Avatar of Dragonkind.")) return recharged(obj, 400);
            show_message("Your scales glow many colours...");
            heal_player_hit_points(30);
            set_timed_afraid(0);
            lengthen(timed_berserk, 51, 50);
            lengthen(timed_blessed, 51, 50);
            // A count of 5 includes poison. Each resistance gains its own 51 to 100 turns, as do
            // the two effects above.
            resist_elements(5, 51, 50);
            return recharged(obj, 400);
        case 24:
            show_message("Your armor glows a bright white...");
            show_message("You feel much better...");
            heal_and_close(1000);
            return recharged(obj, 888);
        case 25:
            show_message("Your armor twists space around you...");
            teleport_player_random(10, voluntary);
            return recharged(obj, 2);
        case 26:
            show_message("Your armor glows deep blue...");
            genocide_by_symbol();
            return recharged(obj, 1500);
        case 27:
            show_message("Your armor glows bright red...");
            destroy_doors_around_player();
            // A recharge of 0 leaves no waiting time, so the object can be used again at once.
            return recharged(obj, 0);
        case 28:
            show_message("A shrill wailing sound surrounds you.");
            // The level counts once here and three times in case 4: at level 20 this adds 21 to 45
            // turns.
            set_timed_protect_evil(p->timer_evil_protection + rand_below(25) + P + 1);
            return recharged(obj, 200, 200);
        case 32:
            show_message("Your shield glows many colours...");
            // A count of 4 leaves poison out; case 41 passes 5 for the same length of time and
            // does include it.
            resist_elements(4, 21, 20);
            return recharged(obj, 160);
        case 33: cure_ailments(); return recharged(obj, 100);
        case 34:
            show_message("Your shield gleams with blinding light...");
            // Direction 0 makes the arc spread from the player himself, so there is no prompt. The
            // other arcs below that pass 0 work the same way.
            aim_arc(effect_light, 0, 75, 6, 20);
            confuse_monsters_in_view(3 * P / 2);
            return recharged(obj, 250);
        case 37:
            show_message("Your helm glows bright white...");
            show_message("An image forms in your mind...");
            detect_nearby_everything(detect_range, true);
            return recharged(obj, 55, 55);
        case 38:
            show_message("Your crown glows deep blue...");
            show_message("You feel a warm tingling inside...");
            heal_and_close(500);
            return recharged(obj, 500);
        case 41:
            show_message("Your cloak glows many colours...");
            resist_elements(5, 21, 20);
            return recharged(obj, 200);
        case 42:
            show_message("Your cloak glows deep blue...");
            sleep_adjacent_monsters(3 * P / 2 + 10);
            return recharged(obj, 55);
        case 43:
            show_message("Your cloak glows bright yellow...");
            prompt_recharge_item(180);
            return recharged(obj, 90);
        case 44:
            show_message("Your cloak twists space around you...");
            teleport_player_random(100, voluntary);
            return recharged(obj, 45);
        case 45:
            show_message("Your cloak glows a deep red...");
            restore_drained_experience();
            return recharged(obj, 450);
        case 52:
            if (!aim_after("Your gloves glow extremely brightly...", &d)) return activation_cancelled;
            aim_bolt(effect_mana, d, roll_dice(2, 6));
            return recharged(obj, 0);
        case 53:
            if (!aim_after("Your gauntlets radiate magical energy...", &d)) return activation_cancelled;
            aim_bolt(effect_mana, d, roll_dice(9, 8));
            return recharged(obj, 7, 7);
        case 54:
            show_message("Your gauntlets are covered in frost...");
            // This and the next two cases follow one pattern: the brand's number falls from 50 to
            // 40 to 30, while the recharge stays at 100 to 149 turns.
            set_temporary_weapon_brand(attack_brand_cold, 50);
            return recharged(obj, 100, 50);
        case 55:
            show_message("Your gauntlets are covered in sparks...");
            set_temporary_weapon_brand(attack_brand_lightning, 40);
            return recharged(obj, 100, 50);
        case 56:
            show_message("Your gauntlets are covered in acid...");
            set_temporary_weapon_brand(attack_brand_acid, 30);
            return recharged(obj, 100, 50);
        case 57:
            if (!aim_after("Your cesti gleam brown and grey...", &d)) return activation_cancelled;
            aim_stone_to_mud(d);
            return recharged(obj, 3, 3);
        case 61:
            show_message("Your boots glow bright green...");
            hasten(21, 20);
            return recharged(obj, 200);
        case 62:
            show_message("Your boots glow deep blue...");
            set_timed_afraid(0);
            set_timed_poisoned(0);
            return recharged(obj, 5);
        case 63:
            show_message("You understand the structure of the dungeon around you.");
            map_surroundings(0, 0, false);
            // A base one above the spread stands for 35 plus a roll of 1 to 35, so 36 to 70 turns.
            // Other recharges below, such as 11 and 10 or 201 and 200, are built the same way.
            return recharged(obj, 36, 35);
        case 66:
            if (!aim_after("Your dagger is covered in fire...", &d)) return activation_cancelled;
            aim_bolt(effect_fire, d, roll_dice(6, 8));
            return recharged(obj, 7, 7);
        case 67:
            if (!aim_after("Your dagger is covered in frost...", &d)) return activation_cancelled;
            aim_bolt(effect_cold, d, roll_dice(5, 8));
            return recharged(obj, 6, 6);
        case 68:
            if (!aim_after("Your dagger is covered in sparks...", &d)) return activation_cancelled;
            aim_bolt(effect_lightning, d, roll_dice(4, 8));
            return recharged(obj, 5, 5);
        case 69:
            if (!aim_after("Your dagger throbs deep green...", &d)) return activation_cancelled;
            aim_ball(effect_poison, d, 12, 3, false);
            return recharged(obj, 4, 4);
        case 70:
            if (!aim_after("Your dagger is covered in frost...", &d)) return activation_cancelled;
            aim_ball(effect_cold, d, 3 * P / 2, 2, false);
            return recharged(obj, 5, 5);
        case 71:
            if (!aim_after("Your sword glows a pale blue...", &d)) return activation_cancelled;
            aim_bolt(effect_cold, d, roll_dice(12, 8));
            return recharged(obj, 300);
        case 72:
            if (!aim_after("Your sword glows an intense blue-white...", &d)) return activation_cancelled;
            aim_cone(effect_ice, d, 250, 10, 40);
            return recharged(obj, 200);
        case 73:
            if (!aim_after("Your sword glows an intense red...", &d)) return activation_cancelled;
            aim_ball(effect_fire, d, 150, 2, false);
            return recharged(obj, 200);
        // The null pointer means the player gets no message about whether the spell took hold.
        case 78: return aimed_spell(obj, "Your axe blade glows black...", aim_annihilation, 120, nullptr, 400);
        case 79:
            if (!aim_after("Your spear glows a bright white...", &d)) return activation_cancelled;
            aim_ball(effect_cold, d, 100, 2, false);
            return recharged(obj, 500);
        case 80:
            if (!aim_after("Your spear pulsates...", &d)) return activation_cancelled;
            aim_stone_to_mud(d);
            return recharged(obj, 5);
        case 81:
            show_message("Your axe lets out a long, shrill note...");
            genocide_nearby_monsters();
            return recharged(obj, 1500);
        case 82:
            show_message("Your battle axe radiates deep purple...");
            heal_player_hit_points(roll_dice(4, 12));
            // Half the cut less 50: a cut of 200 becomes 50, while one of 80 comes to -10.
            // set_cut_level therefore has to accept values below zero as no cut at all.
            set_cut_level(p->cut_severity / 2 - 50);
            return recharged(obj, 3, 3);
        case 83: return aimed_spell(obj, "Your trident glows deep red...", aim_teleport_other, P / 3 + 45, nullptr, 75);
        case 84:
            show_message("Your scythe glows soft white...");
            // The delay handed over is 15 to 34.
            toggle_recall(rand_below(20) + 15);
            return recharged(obj, 200);
        case 89:
            return aimed_spell(obj, "Your flail glows in scintillating colours...", aim_confuse_monster, 3 * P / 2 + 5,
                               nullptr, 15);
        case 90:
            if (!aim_after("Your morning star rages in fire...", &d)) return activation_cancelled;
            aim_ball(effect_fire, d, 125, 3, false);
            return recharged(obj, 150);
        case 91:
            show_message("Your mace glows bright green...");
            hasten(21, 20);
            return recharged(obj, 100, 100);
        case 92:
            show_message("Your quarterstaff glows yellow...");
            // The glow has already been announced at this point, but an escape still leaves the
            // object ready; only a completed identification costs the 10 turns.
            if (!prompt_identify_item()) return activation_cancelled;
            return recharged(obj, 10);
        case 93:
            show_message("Your quarterstaff glows brightly...");
            probe_visible_monsters();
            return recharged(obj, 20);
        case 94: return aimed_spell(obj, "Your hammer glows white...", aim_annihilation, 90, nullptr, 70);
        case 99:
            show_message("The bolt you have ready to hand gleams with deadly power.");
            // Nothing is fired now, so there is no direction to ask for. Case 184 does the same
            // but picks its word from the launcher slot.
            mark_special_shot();
            return recharged(obj, 201, 200);
        case 101:
            show_message("Your sling glows with power...");
            // A false result is treated like an escaped prompt, so the 1500 turns are charged only
            // when ammunition was branded.
            if (!brand_ammunition(tval_sling_shots, 0)) return activation_cancelled;
            return recharged(obj, 1500);
        // Numbers 135 to 146 form four groups of three: fire, frost, acid and lightning, each with
        // a bolt, a sphere and a storm. The bolts are therefore three apart, as are the spheres in
        // the next block, while the storms have cases of their own.
        case 135:
        case 138:
        case 141:
        case 144: {
            static constexpr const char* messages[] = {"You launch a bolt of fire.", "You launch a bolt of frost.",
                                                       "You launch a bolt of acid.",
                                                       "You launch a bolt of electricity."};
            static constexpr int effects[] = {effect_fire, effect_cold, effect_acid, effect_lightning};
            // Case 141 gives (141 - 135) / 3 = 2, the acid entry of both tables. The two tables
            // must keep the same order, or the message would name one element and the bolt be
            // another.
            const int which = (number - 135) / 3;
            if (!aim_after(messages[which], &d)) return activation_cancelled;
            // The number of dice grows with level: at level 24 it is 24 / 8 + 3 = 6 dice of 8, for
            // 6 to 48 damage.
            aim_bolt(effects[which], d, roll_dice(P / 8 + 3, 8));
            return recharged(obj, 7, 7);
        }
        case 136:
        case 139:
        case 142:
        case 145: {
            static constexpr const char* messages[] = {
                "You feel a sphere of fire form between your hands.", "You hurl a sphere of killing frost.",
                "A sphere of deadly acid forms upon your hand.", "You summon ball lightning to your aid."};
            static constexpr int effects[] = {effect_fire, effect_cold, effect_acid, effect_lightning};
            // The same step of three counted from 136, so case 145 gives 3, the lightning entry.
            const int which = (number - 136) / 3;
            if (!aim_after(messages[which], &d)) return activation_cancelled;
            aim_arc(effects[which], d, 90, 1, 20);
            return recharged(obj, 250);
        }
        case 137:
            show_message("The fires of the Sun rise in wrath!");
            aim_arc(effect_fire, 0, 150, 5, 20);
            return recharged(obj, 600);
        case 140:
            show_message("A wild Northland frost storms uncontrollably!");
            aim_arc(effect_cold, 0, 150, 5, 20);
            return recharged(obj, 600);
        case 143:
            show_message("A tornado of acid melts armour and flesh!");
            aim_arc(effect_acid, 0, 160, 3, 20);
            return recharged(obj, 600);
        case 146:
            show_message("A massive stroke of lightning smites the ground!");
            aim_arc(effect_lightning, 0, 130, 2, 20);
            // Lightning and thunder are two separate arcs, 130 and then 25, and this message is
            // shown between them.
            show_message("Boom!");
            aim_arc(effect_sound, 0, 25, 9, 20);
            return recharged(obj, 600);
        case 147:
            if (!aim_after("You launch a poison dart.", &d)) return activation_cancelled;
            // At level 30 this is 30 / 10 + 3 = 6 dice of 8. Below level 10 it is 3.
            aim_bolt(effect_poison, d, roll_dice(P / 10 + 3, 8));
            return recharged(obj, 22, 22);
        case 148:
            // The direction is asked, but the gas spreads from the player.
            if (!aim_after("Deadly gases blanket the area.", &d)) return activation_cancelled;
            aim_arc(effect_poison, 0, 110, 9, 30);
            return recharged(obj, 300);
        case 149: {
            if (!aim_after("You throw a radiant sphere...", &d)) return activation_cancelled;
            // The order of these four steps matters. The grid aimed at is kept before the light
            // ball is thrown and set again after it, so that the confusion goes to the same place
            // even when the first ball does away with the target.
            const kept_target_grid kept = keep_target_grid(d);
            aim_ball(effect_light, d, 50, 0, false);
            retarget_kept_grid(kept);
            aim_ball(effect_confusion, d, 10, 0, false);
            return recharged(obj, 250);
        }
        case 150:
            show_message("You bathe the area in radiant light!");
            shine_weak_light_in_view(175);
            return recharged(obj, 600);
        case 151:
            show_message("A tide of life surrounds you!");
            dispel_undead_in_view(100);
            return recharged(obj, 300);
        case 152:
            show_message("A wave of goodness washes over you...");
            dispel_evil_in_view(100);
            // Comes after the dispelling, so the monsters have been dealt with before the player
            // is hurt. The 25 damage is fixed and hits only a character with this specialty; the
            // recharge is the same for everyone.
            if (player_has_specialty(specialty_evil)) {
                show_message("Your black soul is hit!");
                hurt_player(25, "struck down by Good");
            }
            return recharged(obj, 400);
        case 153:
            // The dice are rolled while the arguments are built, so before aimed_spell asks for a
            // direction. At level 30 there are 30 / 4 = 7 dice of 33, for 7 to 231; below level 4
            // the number of dice is 0. The next two cases roll in the same way.
            return aimed_spell(obj, "Spells to dispel an undead antagonist surround you...", aim_dispel_undead,
                               roll_dice(P / 4, 33), nullptr, 200);
        case 154:
            return aimed_spell(obj, "Spells to dispel a demonic adversary surround you...", aim_dispel_demons,
                               roll_dice(P / 4, 33), nullptr, 200);
        case 155:
            return aimed_spell(obj, "Spells to dispel a dragonic foe surround you...", aim_dispel_dragons,
                               roll_dice(P / 4, 33), nullptr, 200);
        case 156:
            if (!aim_after("A cleansing ball materializes on your fingertips.", &d)) return activation_cancelled;
            aim_arc(effect_drain_orb, d, 60, 1, 20);
            return recharged(obj, 175);
        case 157:
            show_message("You feel blessed for battle.");
            lengthen_by_state(timed_blessed, 13, 12, 25, 24);
            return recharged(obj, 200);
        case 158:
            show_message("You reveal yourself in wrath; your enemies tremble!");
            scare_monsters_in_view(3 * P / 2 + 5);
            return recharged(obj, 120, 120);
        case 159:
            show_message("You feel somewhat better.");
            heal_player_hit_points(roll_dice(5, 20));
            // Eases by a fixed 5 instead of curing. A cut or poison of 3 comes to -2, so both
            // setters have to take a negative value as none.
            set_cut_level(p->cut_severity - 5);
            set_timed_poisoned(p->timer_poison - 5);
            return recharged(obj, 85);
        case 160:
            show_message("You feel better.");
            heal_player_hit_points(roll_dice(7, 40));
            // Halves first and then takes off 5: a value of 40 becomes 15, and one of 10 comes to
            // 0. The poison below follows the same rule.
            set_cut_level(p->cut_severity / 2 - 5);
            set_timed_poisoned(p->timer_poison / 2 - 5);
            return recharged(obj, 225);
        case 161:
            show_message("You feel much better.");
            // Ten dice of 60 heal 10 to 600, and the cut closes whatever the roll.
            heal_and_close(roll_dice(10, 60));
            set_timed_poisoned(0);
            return recharged(obj, 500);
        case 162:
            show_message("Tender hands massage your hurts away.");
            cure_ailments();
            // Only constitution is restored here; case 181 restores every stat.
            cure_drained_stat(stat_con);
            return recharged(obj, 500);
        case 163:
            show_message("A shrill wail surrounds you.");
            show_message("You feel somewhat safer.");
            // Protection already running gains 1 to 30 turns, while a fresh one starts at 25 to
            // 48.
            lengthen_by_state(timed_protect_evil, 1, 30, 25, 24);
            return recharged(obj, 250);
        case 164:
            if (!aim_after("You unleash the powers of Unmaking!", &d)) return activation_cancelled;
            // Anything from 1 to 320 damage, each as likely as the next, where several dice would
            // favour the middle.
            aim_ball(effect_chaos, d, rand_below(320) + 1, 2, false);
            return recharged(obj, 600);
        case 165: {
            show_message("You envoke the powers of Law...");
            // Rolled before the prompt because the message shown with it already tells which
            // effect is coming. The one stored result chooses both the text and the ball; rolling
            // again below could make them disagree.
            const bool sound = rand_below(2) == 1;
            if (!aim_after(sound ? "...and an awful cacophony shakes the dungeon!"
                                 : "...and razor-sharp obsidian chips hail upon your foes!",
                           &d))
                return activation_cancelled;
            aim_ball(sound ? effect_sound : effect_shards, d, 150, 4, false);
            return recharged(obj, 600);
        }
        case 166:
            if (!aim_after("You cast a gleaming orb of midnight hue!", &d)) return activation_cancelled;
            aim_arc(effect_nether, d, 100, 1, 20);
            return recharged(obj, 400);
        case 167:
            // The direction comes first here and the message after it, so an escape shows nothing
            // about the light. That is why aim_after is not used.
            if (!ask_aim_direction(&d)) return activation_cancelled;
            show_message("A line of shimmering yellow light appears.");
            aim_light_beam(d);
            return recharged(obj, 7, 6);
        case 168:
            show_message("Light radiates outward in all directions.");
            for (int direction : all_round) aim_light_beam(direction);
            return recharged(obj, 9, 8);
        case 169:
            show_message("You strike the floor, and the dungeon crumbles!");
            // Uses the grid read at the top of the function, so the player stands at the centre of
            // the quake.
            cause_earthquake(row, column, 10, false);
            return recharged(obj, 41, 40);
        case 170:
            show_message("You unveil hidden secrets.");
            if (!prompt_identify_item()) return activation_cancelled;
            return recharged(obj, 30);
        case 171:
            show_message("All around you move with dreamlike slowness.");
            hasten(21, 20);
            return recharged(obj, 120, 120);
        case 172:
            return aimed_spell(obj, "You weave a pattern of rejection and denial.", aim_teleport_other, P / 2 + 55,
                               nullptr, 110);
        case 173:
            show_message("A thrilling battle song awakes the warrior within you!");
            heal_player_hit_points(10);
            set_timed_afraid(0);
            lengthen(timed_hero, 26, 25);
            return recharged(obj, 200);
        case 174:
            show_message("Wild music plays, and you dance up a storm...");
            // Three arcs one after another, all spreading from the player, so a monster that
            // outlives one can be struck by the next.
            aim_arc(effect_sound, 0, 24, 8, 20);
            aim_arc(effect_shards, 0, 32, 8, 20);
            aim_arc(effect_confusion, 0, 8, 8, 20);
            // Half the time the dance costs 1 to 12 hit points. It is rolled after the arcs, so
            // they are carried out in either case.
            if (one_in(2)) {
                show_message("Your wild movements exhaust you!");
                hurt_player(roll_dice(1, 12), "danced to death");
            }
            return recharged(obj, 300);
        case 175:
        case 176:
            // Case 175 names four colours and gives four resistances; case 176 names five and adds
            // poison. The number is tested again below, and the two tests must agree for the
            // message to be true.
            show_message(number == 175 ? "Quadricolored magics swirl around you protectingly."
                                       : "Penticolored magics swirl around you protectingly.");
            resist_elements(number == 175 ? 4 : 5, 21, 20);
            return recharged(obj, 400);
        case 177:
            show_message("You pass through a transparent gateway...");
            teleport_player_random(30, voluntary);
            return recharged(obj, 11, 10);
        case 178:
            show_message("Time and space twist about you...");
            teleport_player_random(200, voluntary);
            return recharged(obj, 80);
        // The same delay of 15 to 34 as in case 84, but with no message here and a longer
        // recharge.
        case 179: toggle_recall(rand_below(20) + 15); return recharged(obj, 350);
        case 180:
            show_message("Surrounded by darkness, you envoke light and beauty.");
            show_message("Your spirit regains its natural vitality.");
            restore_drained_experience();
            return recharged(obj, 800);
        case 181:
            show_message("A multicolored mist surounds you, restoring body and mind.");
            for (int stat = 0; stat < stat_count; stat++) cure_drained_stat(stat);
            return recharged(obj, 800);
        case 182:
            show_message("Magics coalesce to form a shimmering barrier.");
            // A running shield gains 16 to 30 turns, while a new one starts at 26 to 50.
            lengthen_by_state(timed_shield, 16, 15, 26, 25);
            return recharged(obj, 400);
        case 183:
            show_message("Your missile launcher glows with power...");
            // As in case 101, false leaves the object ready, with the glow already announced.
            if (!brand_ammunition(0, 0)) return activation_cancelled;
            return recharged(obj, 1750);
        case 184:
            // The word follows the launcher in its slot, or is "missile" when the slot is empty or
            // holds another kind.
            show_message_formatted("The %s you have ready to hand gleams with deadly power.", ready_missile_word());
            mark_special_shot();
            return recharged(obj, 201, 200);
        case 185:
            show_message("You search for monsters.");
            detect_nearby_monsters(detect_range, true);
            return recharged(obj, 5, 4);
        case 186:
            show_message("You hunt for evil creatures...");
            detect_nearby_evil_monsters(detect_range, true);
            return recharged(obj, 5, 4);
        case 187:
            show_message("You sense the dungeon around you.");
            detect_nearby_everything(detect_range, true);
            return recharged(obj, 31, 30);
        case 188:
            show_message("A mental image of your surroundings is fixed in your mind.");
            map_surroundings(0, 0, false);
            return recharged(obj, 31, 30);
        case 189:
            show_message("The secrets of traps and doors are revealed.");
            detect_traps_doors_and_stairs();
            return recharged(obj, 11, 10);
        case 190:
            // The second text finishes the sentence begun by the first and appears only when the
            // routine reports success. The 250 turns are charged either way. At level 20 the power
            // is 100 / 3 = 33. The three cases that follow differ only in routine and wording.
            return aimed_spell(obj, "You chant runes of confusing...", aim_confuse_monster, 5 * P / 3,
                               "...which utterly baffle your foe!", 250);
        case 191:
            return aimed_spell(obj, "A fine dust appears in your hand, and you throw it...", aim_sleep_monster,
                               5 * P / 3, "...sending a foe to the realm of dreams!", 250);
        case 192:
            return aimed_spell(obj, "You lock eyes with an enemy...", aim_scare_monster, 5 * P / 3,
                               "...and break his courage!", 250);
        case 193:
            return aimed_spell(obj, "You focus on the mind of an opponent...", aim_slow_monster, 5 * P / 3,
                               "...and sap his strength!", 250);
        case 194:
            show_message("A mighty hand drives your foes from you!");
            // The result is not needed, since the message above has already been shown without
            // waiting for it; case 4 does it the other way round.
            banish_evil_in_view(80);
            return recharged(obj, 400);
        case 195:
            if (!aim_after("You feel skilled hands guiding your disarming.", &d)) return activation_cancelled;
            disarm_adjacent_grid(d);
            return recharged(obj, 8, 7);
        case 196:
            // This and the next two cases reach every suitable monster in view at once. Their
            // power of 3 * P / 2 is lower than the 5 * P / 3 of the aimed versions: 30 against 33
            // at level 20.
            return in_view(obj, "You intone a bewildering hex...", confuse_monsters_in_view, 3 * P / 2,
                           "...which utterly baffles your foes!", 300);
        case 197:
            return in_view(obj, "Soft, soothing music washes over you..", sleep_monsters_in_view, 3 * P / 2,
                           "...and sends your enemies to sleep!", 300);
        case 198:
            return in_view(obj, "You reveal yourself in wrath; your enemies tremble!", scare_monsters_in_view,
                           3 * P / 2, nullptr, 300);
        case 199:
            show_message("A opaque cloud blankets the area...");
            // The slowing itself happens inside this condition, before either text is shown.
            // in_view would not do here, as it has no message for an effect that reached nobody.
            show_message(slow_monsters_in_view(3 * P / 2)
                             ? "...and dissipates, along with your opponents' strength!"
                             : "...and dissipates without effect.");
            return recharged(obj, 300);
        // The two numbers are the breath's damage and the recharge. The first use outside the
        // dragon shape only transforms; the 130 applies from the next one on. The cases down to
        // 212 vary only in text, table and numbers.
        case 200: return dragon(obj, "You become a storm dragon.", storm_breath, 130, 350);
        case 201: return dragon(obj, "You become an icy dragon.", icy_breath, 140, 350);
        case 202: return dragon(obj, "You become an acidic dragon.", acid_breath, 150, 350);
        case 203: return dragon(obj, "You become a poisonous dragon.", poison_breath, 150, 350);
        case 204: return dragon(obj, "You become a fire dragon.", fire_breath, 160, 350);
        case 205: return dragon(obj, "You become a powerful dragon.", powerful_breath, 190, 350);
        case 206: return dragon(obj, "You become a mystifying dragon.", mystifying_breath, 130, 300);
        case 207: return dragon(obj, "You become a dragon with a deafening roar.", roaring_breath, 130, 300);
        case 208: return dragon(obj, "You become a dragon of Chaos.", chaos_breath, 180, 300);
        case 209: return dragon(obj, "You become a dragon of Order.", order_breath, 190, 300);
        case 210: return dragon(obj, "You become a dragon of Balance.", balance_breath, 210, 300);
        case 211: return dragon(obj, "You become a glowing dragon.", glowing_breath, 160, 300);
        case 212: return dragon(obj, "You become a wonderous dragon.", wonderous_breath, 240, 300);
        // Effect and resistance must name the same element, since elemental_ward does not check
        // that they match. This holds for the three cases after it too.
        case 220: return elemental_ward(obj, effect_acid, timed_resist_acid);
        case 221: return elemental_ward(obj, effect_lightning, timed_resist_elec);
        case 222: return elemental_ward(obj, effect_fire, timed_resist_fire);
        case 223: return elemental_ward(obj, effect_cold, timed_resist_cold);
        case 224: teleport_player_random(40, voluntary); return recharged(obj, 40, 40);
        case 225:
            // Already a lion: nothing happens and the object stays ready.
            if (p->shape_index == shape_lion) return activation_done;
            show_message("You become a fierce Lion.");
            set_player_shape(shape_lion);
            // Only the change of shape is charged, at a flat 200 turns.
            return recharged(obj, 200);
        case 245:
            if (!ask_aim_direction(&d)) return activation_cancelled;
            show_message("You lash out at a nearby foe.");
            // The damage comes from the object's own dice, so with 2 dice of 5 it is 2 to 10. The
            // null test has to stay, because this is the one place in the switch that reads fields
            // of the object directly; without an object the damage is 0.
            aim_cone(effect_fire, d, obj ? roll_dice(obj->dd, obj->ds) : 0, 2, 0);
            return recharged(obj, 0);
        // No timeout is written for an unknown number, and the result differs from
        // activation_cancelled, so a caller can tell a bad number from a player who changed his
        // mind.
        default:
            show_message("Oops.  Activation type unrecognized.");
            return activation_unrecognised;
    }
}
