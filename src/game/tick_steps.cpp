/*
 * Carries out the steps of one tick of the world's clock on the global player, inventory and
 * object list. note_world_tick has to run first, because the countdown, recovery and experience
 * drain work from its notes, so they see the specialties and level as they stood when the tick
 * began. Steps that happen rarely are gated inside their own routines, by testing game_turn
 * against a period or by a random roll. Many changes go through setter functions, while redraws
 * and recalculations are mostly requested by raising flags in the player record.
 */
#include "game/tick_steps.h"

#include <algorithm>

#include "effects/item_magic.h"
#include "effects/experience.h"
#include "effects/player_damage.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/energy.h"
#include "game/game_state.h"
#include "game/save_command.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_placement.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "screens/announcements.h"
#include "objects/store_upkeep.h"
#include "interface/options.h"
#include "world/light_memory.h"

// recover_from_ailments adds 1 to the entry, so even an index with a 0 here heals 1 a tick. Index
// 18 holds 2 and so heals 3.
const uint8_t constitution_recovery[constitution_recovery_size] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0..10
    1, 1, 1, 1,                       // 11..14
    2, 2, 2, 2, 2,                    // 15..19
    3, 3, 3, 3, 3,                    // 20..24
    4, 4, 5, 6, 6, 7, 7,              // 25..31
    8, 8, 8, 9, 9, 9,                 // 32..37
};

namespace {

// The periods from here to digestion_period are in game turns and are tested with every().
constexpr int store_turnover_period = 10000;
constexpr int day_half_period = 50000;
constexpr int black_breath_period = 5000;
constexpr int digestion_period = 100;
constexpr int gorged_food = 15000;
constexpr int starving_food = 100;
constexpr int home_store = 7;
constexpr int black_market_store = 6;
constexpr int store_count = 9;
// A cut above this value is left alone by recover_from_ailments, so it does not close with time; a
// cut of exactly 1000 still heals.
constexpr int cut_beyond_healing = 1000;
constexpr int recall_sound = 24;

// True on turns that are exact multiples of the period, turn 0 included. The period must not be 0,
// since it is the divisor.
bool every(int turns) { return game_turn % turns == 0; }

// ---- Timed counters ----------------------------------------------------------------------

enum countdown_kind : uint8_t {
    countdown_bad,      // two a tick with DIVINE
    countdown_magical,  // slowed by ENHANCE_MAGIC
    countdown_mantle,   // magical, with the warning at 5
    countdown_brand,    // magical, counted here and ended through the brand
};

// Ties a counter in the player record to the function that changes it. The setter is null for the
// brand row, so code walking the table must look at the kind before calling it.
struct countdown_row {
    int16_t player_record::*counter;
    bool (*set)(int value);
    countdown_kind kind;
};

// In the order the tick counts them down.
constexpr countdown_row countdown_rows[] = {
    {&player_record::timer_hallucination, set_timed_hallucinating, countdown_bad},
    {&player_record::timer_blindness, set_timed_blind, countdown_bad},
    {&player_record::timer_see_invisible, set_timed_see_invisible, countdown_magical},
    {&player_record::timer_telepathy, set_timed_telepathy, countdown_magical},
    {&player_record::timer_concealment, set_timed_hidden, countdown_mantle},
    {&player_record::timer_weapon_brand, nullptr, countdown_brand},
    {&player_record::timer_infravision, set_timed_infravision, countdown_magical},
    {&player_record::timer_paralysis, set_timed_paralyzed, countdown_bad},
    {&player_record::timer_confusion, set_timed_confused, countdown_bad},
    {&player_record::timer_fear, set_timed_afraid, countdown_bad},
    {&player_record::timer_haste, set_timed_fast, countdown_magical},
    {&player_record::timer_slowness, set_timed_slow, countdown_bad},
    {&player_record::timer_evil_protection, set_timed_protect_evil, countdown_magical},
    {&player_record::timer_magic_defence, set_timed_magic_defence, countdown_magical},
    {&player_record::timer_heroism, set_timed_hero, countdown_magical},
    {&player_record::timer_berserk, set_timed_berserk, countdown_magical},
    {&player_record::timer_blessing, set_timed_blessed, countdown_magical},
    {&player_record::timer_mystic_shield, set_timed_shield, countdown_magical},
    {&player_record::timer_resist_cold, set_timed_resist_cold, countdown_magical},
    {&player_record::timer_resist_acid, set_timed_resist_acid, countdown_magical},
    {&player_record::timer_resist_lightning, set_timed_resist_elec, countdown_magical},
    {&player_record::timer_resist_fire, set_timed_resist_fire, countdown_magical},
    {&player_record::timer_resist_poison, set_timed_resist_poison, countdown_magical},
};

// The brand counts down by itself; at 0 (or below, when damaged) it ends.
void count_down_brand(bool slowed) {
    player_record* p = player;
    int16_t& timer = p->timer_weapon_brand;
    // A slowed tick holds back only a positive count. A count below zero goes on, so that it is
    // ended at once.
    if (timer > 0 && slowed) return;
    if (timer > 0) timer--;
    if (timer <= 0) set_temporary_weapon_brand(0, 0);
    p->redraw_flags |= redraw_effect_tags;
    handle_pending_updates();
}

// ---- Recharging --------------------------------------------------------------------------

// How many rods of a stack are still charging: one per recharge time begun, at most the stack.
int rods_charging(int timeout, int recharge_time, int number) {
    // Division rounded up: with a recharge time of 10, a timeout of 21 means (21 + 9) / 10 = 3
    // rods charging, but only 2 in a stack of 2. Without a recharge time the timeout itself is
    // taken as the count.
    int charging = recharge_time > 0 ? (timeout + recharge_time - 1) / recharge_time : timeout;
    return std::min(charging, number);
}

// Gives 0 when the kind has no record; rods_charging and recharge_pack_rods both handle that
// value.
int rod_recharge_time(const object& rod) {
    const object_kind* kind = kind_record(rod.kind);
    return kind ? kind->pval : 0;
}

}  // namespace

world_tick_notes note_world_tick() {
    world_tick_notes notes{};
    notes.divine = player_has_specialty(specialty_divine);
    notes.hardy = player_has_specialty(specialty_hardy);
    // The turn is divided by 10 before the remainder is taken, so turns 10 and 20 are slowed while
    // turn 30 lets the magical timers count.
    notes.magic_slowed = player_has_specialty(specialty_enhance_magic) && (game_turn / 10) % 3 != 0;
    notes.level = player->character_level;
    return notes;
}

void autosave_on_schedule() {
    // Besides honouring the option, this keeps a frequency of 0 from reaching every() as a
    // divisor.
    if (!autosave_enabled || autosave_frequency <= 0) return;
    // The frequency is in tens of game turns: a setting of 100 saves every 1000 turns.
    if (!every(10 * autosave_frequency)) return;
    show_message("Autosaving the game...");
    cmd_save_game();
    flush_message_line();
}

// Stock turns over only while the player is below the town. The home is missing from the list, so
// what is kept there is not touched.
void keep_up_stores() {
    if (player->current_depth <= 0 || !every(store_turnover_period)) return;
    bool tell = option_on(opt_cheat_xtra);
    if (tell) show_message("Updating Shops...");
    for (int store : {0, 1, 2, 3, 4, 5, 8, black_market_store}) turn_over_stock(store);
    if (one_in(20)) {
        if (tell) show_message("Shuffling a Shopkeeper...");
        int store = static_cast<int>(random_below(store_count));
        // The draw covers all nine stores. When it lands on the home, no shopkeeper changes this
        // time.
        if (store != home_store) replace_shopkeeper(store);
    }
    if (tell) show_message("Done.");
}

void pass_day_and_night() {
    if (player->current_depth != 0 || !every(day_half_period)) return;
    // Every second half period is a sunrise: turn 50000 brings sunset and turn 100000 sunrise.
    bool day = every(2 * day_half_period);
    show_message(day ? "The sun has risen." : "The sun has set.");
    light_town(day);
}

void bring_new_monsters() {
    // Noted before the placement, which may bring in a ghost, so that the challenge is announced
    // only when bones_number goes from 0 to something else and not again on later ticks.
    bool ghost_before = bones_number != 0;
    if (one_in(160) && !player->themed_level_now) place_monster_at_random_grid(flee_range(), false, false);
    if (bones_number && !ghost_before) announce_ghost_challenge();
}

void hurt_by_poison() {
    int poison = player->timer_poison;
    if (poison <= 0) return;
    // One point of spread for each 15 of poison, rounded up and held at 20. Poison of 40 gives 54
    // / 15 = 3, so the harm is 1 to 3. The check above keeps the spread at 1 or more, as the
    // random draw needs.
    int spread = poison > 300 ? 20 : (poison + 14) / 15;
    hurt_player(static_cast<int>(random_below(spread)) + 1, "poison");
}

void hurt_by_cuts() {
    int cut = player->cut_severity;
    if (cut <= 0) return;
    // Cuts up to 100 cost 1 point a tick, 101 to 200 cost 2, and deeper ones 3.
    hurt_player(cut > 200 ? 3 : cut > 100 ? 2 : 1, "a fatal wound");
}

void digest_food() {
    player_record* p = player;
    // A gorged character loses 100 food on every call, without waiting for the digestion period
    // and whatever the speed or abilities.
    if (p->nourishment >= gorged_food) {
        set_food_level(p->nourishment - 100);
        return;
    }
    if (!every(digestion_period)) return;
    // The cost of one digestion period grows with speed. If the energy is 10, the base is 20;
    // regeneration makes it 50, and slow digestion on top of that 40.
    int amount = 2 * energy_by_speed(p->speed_value);
    if (player_has_specialty(specialty_hungry)) amount += 5;
    if (p->ability_bytes[ability_regen]) amount += 30;
    if (p->ability_bytes[ability_slow_digest]) amount -= 10;
    // At least 1 is always taken, since slow digestion could otherwise bring a small amount to 0
    // or below and stop hunger or feed the character.
    set_food_level(p->nourishment - std::max(amount, 1));
}

void hurt_by_starvation() {
    int food = player->nourishment;
    // The harm grows as food runs out: 90 food gives 1 and 0 food gives 10. From 91 to 99 the
    // division gives 0.
    if (food < starving_food) hurt_player((starving_food - food) / 10, "starvation");
}

// Walks the table and treats each running counter by its kind. Poison, stun and cuts are not in
// the table, because recover_from_ailments lowers them by an amount that depends on CON.
void count_down_timed_effects(const world_tick_notes& notes) {
    player_record* p = player;
    for (const countdown_row& row : countdown_rows) {
        int now = p->*row.counter;
        if (!now) continue;
        switch (row.kind) {
            case countdown_bad:
                // With DIVINE a count of 1 is passed on as -1, so the setters of these rows have
                // to accept values below zero.
                row.set(now - (notes.divine ? 2 : 1));
                break;
            case countdown_magical:
                if (!notes.magic_slowed) row.set(now - 1);
                break;
            case countdown_mantle:
                // Leaving here also skips the warning, which would otherwise repeat on slowed
                // ticks while the counter stands at 5.
                if (notes.magic_slowed) break;
                row.set(now - 1);
                // The counter is read again after the setter has run, so the warning follows the
                // value really stored.
                if (p->*row.counter == 5) show_message("You sense your mantle of shadow fading...");
                break;
            case countdown_brand:
                count_down_brand(notes.magic_slowed);
                break;
        }
    }
}

void recover_from_ailments(const world_tick_notes& notes) {
    player_record* p = player;
    // The clamp keeps a CON index outside the table from reading past its ends.
    int index = std::clamp<int>(p->stat_table_index[stat_con], 0, constitution_recovery_size - 1);
    int base = constitution_recovery[index] + 1;
    // HARDY adds 1 against poison and cuts but not stun. Table value 3 gives a base of 4, so
    // poison heals 5 with HARDY; DIVINE then makes that 5 * 3 / 2 = 7 and stun 6.
    int poison = base + notes.hardy, stun = base, cut = base + notes.hardy;
    if (notes.divine) {
        poison = poison * 3 / 2;
        stun = stun * 3 / 2;
        cut = cut * 3 / 2;
    }
    if (p->timer_poison) set_timed_poisoned(p->timer_poison - poison);
    if (p->stun_severity) set_stun_level(p->stun_severity - stun);
    if (p->cut_severity && p->cut_severity <= cut_beyond_healing) set_cut_level(p->cut_severity - cut);
}

// Only gives the message and interrupts the player; the experience is taken in
// drain_experience_with_black_breath. One worn object that drains experience is enough to silence
// it.
void sap_soul_with_black_breath() {
    if (!every(black_breath_period) || !player->ability_bytes[ability_black_breath]) return;
    for (int slot = slot_weapon; slot < inventory_size; slot++)
        if (inventory[slot].kind && (object_flags_of(&inventory[slot]).f3 & obj3_DRAIN_EXP)) return;
    show_message("The Black Breath saps your soul!");
    disturb_player(0);
}

void decay_gauges() {
    player_record* p = player;
    if (int gauge = p->spell_gauge) {
        // The drop has a fixed part and one that grows with the gauge: 110 loses 2 + 10 and
        // becomes 98. A gauge of 10 or less goes straight to 0.
        int drop = gauge / 55 + 10;
        p->spell_gauge = static_cast<int16_t>(drop >= gauge ? 0 : gauge - drop);
        p->update_flags |= update_bonuses;
        p->redraw_flags |= redraw_mana;
    }
    if (int gauge = p->combat_gauge) {
        p->combat_gauge = static_cast<int16_t>(gauge <= 10 ? 0 : gauge - 10);
        p->update_flags |= update_bonuses;
    }
}

void burn_light_fuel() {
    player_record* p = player;
    object& light = inventory[slot_light];
    // Artifact lights burn no fuel. A light already at 0 stops here, so the message that it has
    // gone out is not repeated each tick.
    if (!light.kind || light.tval != tval_light || light.artifact || light.pval <= 0) return;
    int fuel = --light.pval;
    // The equipment window is refreshed at each full hundred, and on every tick once fewer than
    // 100 turns are left.
    if (fuel < 100 || fuel % 100 == 0) p->subwindow_flags |= window_equipment;
    if (p->timer_blindness <= 0) {
        if (fuel == 0) {
            disturb_player(0);
            show_message("Your light has gone out!");
        } else if (fuel < 100 && fuel % 10 == 0) {
            if (option_on(opt_disturb_minor)) disturb_player(0);
            show_message("Your light is growing faint.");
        }
    } else if (fuel == 0) {
        // A light does not run out while the player cannot see it.
        light.pval = 1;
    }
    p->update_flags |= update_light_radius;
}

void drain_experience_with_black_breath(const world_tick_notes& notes) {
    player_record* p = player;
    if (!p->ability_bytes[ability_black_breath]) return;
    // A chance of 5 in 100 a tick, or 2 with HARDY, and nothing is taken once no experience is
    // left.
    if (random_below(100) >= (notes.hardy ? 2 : 5) || p->experience_points <= 0) return;
    // The loss uses the level noted at the start of the tick: level 30 loses 7 points. The peak
    // falls by the same amount, so the gap between the two stays as it was.
    int loss = notes.level / 5 + 1;
    p->experience_points -= loss;
    p->peak_experience -= loss;
    recheck_experience();
}

void recharge_worn_objects() {
    bool recharged = false;
    for (int slot = slot_weapon; slot < inventory_size; slot++) {
        object& obj = inventory[slot];
        if (!obj.kind || obj.timeout <= 0) continue;
        // Only the step from 1 to 0 gets past this line, so an object is announced once, on the
        // tick it becomes ready.
        if (--obj.timeout) continue;
        announce_recharged_object(&obj);
        recharged = true;
    }
    if (recharged) player->subwindow_flags |= window_equipment;
}

// The rods of a stack share one timeout, which falls by 1 for each rod still charging. With a
// recharge time of 10, three rods at 21 drop to 18, which leaves two charging, so one has become
// ready.
void recharge_pack_rods() {
    bool recharged = false;
    for (int slot = 0; slot < pack_slot_count; slot++) {
        object& rod = inventory[slot];
        if (!rod.kind || rod.tval != tval_rod || rod.timeout <= 0) continue;
        int time = rod_recharge_time(rod);
        int charging = rods_charging(rod.timeout, time, rod.number);
        rod.timeout = static_cast<int16_t>(std::max(rod.timeout - charging, 0));
        // Goes on only when fewer rods are charging than before, so the pack is not recombined on
        // every tick. The announcement below waits until the whole stack is ready.
        if (time > 0 && rods_charging(rod.timeout, time, rod.number) >= charging) continue;
        recharged = true;
        if (!rod.timeout) announce_recharged_object(&rod);
    }
    if (recharged) {
        player->notice_flags |= notice_combine;
        player->subwindow_flags |= window_pack;
    }
}

void recharge_floor_rods() {
    for (int i = 1; i < object_max; i++) {
        object& rod = object_list[i];
        if (!rod.kind || rod.tval != tval_rod || rod.timeout <= 0) continue;
        // On the floor a stack loses its full number each tick, however many rods are charging,
        // and nothing is announced. Three rods at 21 drop to 18; at 2 they stop at 0.
        rod.timeout = static_cast<int16_t>(std::max(rod.timeout - rod.number, 0));
    }
}

void teleport_at_random() {
    // A chance of 1 in 100 a tick, rolled only for a character with the ability.
    if (player->ability_bytes[ability_teleport] && random_below(100) < 1) teleport_player_random(40, 0);
}

void count_down_recall() {
    player_record* p = player;
    if (p->recall_countdown < 0) p->recall_countdown = 0;  // a damaged countdown never fires
    // Leaves when no recall is running or when the count is still above 0 after this tick, so the
    // recall fires only on the step from 1 to 0.
    if (!p->recall_countdown || --p->recall_countdown) return;
    disturb_player(0);
    if (p->current_depth > 0) {
        show_message("You feel yourself yanked upwards!");
        p->current_depth = 0;
    } else {
        show_message("You feel yourself yanked downwards!");
        // A character who has never gone below the town is still taken to level 1.
        p->current_depth = std::max<int16_t>(p->deepest_depth, 1);
    }
    p->leaving_level_flag = 1;
    play_message_sound(recall_sound);
    p->redraw_flags |= redraw_effect_tags;
}

void announce_recharged_object(const object* obj) {
    // Objects without the mark finish charging silently and do not interrupt the player.
    if (!inscription_contains(obj->note, "!!")) return;
    char name[object_name_size];
    describe_object(name, obj, false, 0);
    show_message_formatted(obj->number == 1 ? "Your %s is recharged." : "Your %s are recharged.", name);
    disturb_player(0);
}
