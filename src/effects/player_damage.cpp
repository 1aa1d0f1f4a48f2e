/*
 * Turns harm into lost hit points and the effects that go with it. The element routines meet in
 * hurt_by_element, which takes off the resisted part, may stun or drain a stat, burns through the
 * pack and ends in hurt_player, where death and the low warning are decided. Poison raises its
 * counter and then takes the same last step. Hit point loss comes last on each path because it can
 * kill. Changes are written to the shared player record, with flags for the display work they call
 * for.
 */
#include "effects/player_damage.h"

#include <algorithm>

#include "effects/gauges.h"
#include "effects/resistance.h"
#include "effects/stat_changes.h"
#include "effects/timed_effects.h"
#include "foundation/clock.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "screens/screen_dumps.h"
#include "screens/notes.h"

namespace {

// From this resistance up, poison_player leaves the counter alone; hurt_player_poison still takes
// the hit points that were not resisted.
constexpr int poison_proof_percent = 80;
constexpr int death_sound = 7;
constexpr uint32_t character_windows = window_character | window_character_extra;

// Saturates instead of wrapping: 40000 is stored as 32767.
int16_t clamp_to_16_bits(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// The dump is offered before character_dead is set, and the pending redraws are worked off first,
// so that the screen includes the change hurt_player has just flagged.
void die_of(const char* cause) {
    player_record* p = player;
    show_message_with_sound(death_sound, "You die.");
    show_message(nullptr);
    if (ask_yes_no("Would you like to dump the final screen? ")) {
        show_message(nullptr);
        process_redraw_flags();
        cmd_save_screen_dump();
    }
    // The first note reads this stored copy, not the argument, so a null or overlong cause reads
    // the same in the record and in the note.
    copy_bounded(p->cause_of_death, cause ? cause : "", sizeof p->cause_of_death);
    p->game_won = 0;
    p->character_dead = 1;
    p->leaving_level_flag = 1;
    char text[note_text_size + cause_of_death_size];
    format_to_buffer(text, sizeof text, "Killed by %s.", p->cause_of_death);
    add_note(text, p->current_depth, note_kind_death, p->character_level);
    char date[16];
    format_score_date(read_clock_seconds(nullptr), date, sizeof date);
    format_to_buffer(text, sizeof text, "Killed on %s.", date);
    add_note(text, p->current_depth, note_kind_death, p->character_level);
}

}  // namespace

// Damage of 0 is not ignored: it disturbs, with 1 in place of 2, and repeats the warning if the
// hit points are already under the line.
void hurt_player(int damage, const char* cause) {
    player_record* p = player;
    const int warning = options ? options->hitpoint_warning : 0;
    const int before = p->hit_points_now;
    if (p->character_dead) return;
    disturb_player(damage > 0 ? 2 : 1);
    // The 64-bit difference cannot overflow for any int damage. The tests below use it instead of
    // the stored value, which may have been clamped.
    const int64_t left = static_cast<int64_t>(before) - damage;
    p->hit_points_now = clamp_to_16_bits(left);
    if (player_has_specialty(specialty_fury)) {
        // The gauge gains 70 times the share of maximum hit points lost, plus 1: 40 damage out of
        // 200 gives 14 + 1 = 15. Taking the maximum as at least 1 keeps the division defined.
        int64_t charge = static_cast<int64_t>(damage) * 70 / std::max<int>(p->hit_points_max, 1) + 1;
        charge_combat_gauge(static_cast<int>(std::clamp<int64_t>(charge, INT32_MIN, INT32_MAX)));
    }
    p->redraw_flags |= redraw_hit_points;
    p->subwindow_flags |= character_windows;
    // Exactly 0 hit points is still alive. The return keeps the low warning from following a
    // death.
    if (left < 0) {
        die_of(cause);
        return;
    }
    // The option counts tenths of the maximum: 3 with a maximum of 155 puts the line at 46, so 45
    // warns and 46 does not. A setting of 0 never warns, since left is at least 0 here. The bell
    // needs hit points above the line before the blow; the message does not.
    const int64_t line = static_cast<int64_t>(warning) * p->hit_points_max / 10;
    if (left < line) {
        if (options && option_on(opt_alert_hitpoint) && before > line) ring_error_bell("Low hitpoint warning!");
        show_message("*** LOW HITPOINT WARNING! ***");
        show_message(nullptr);
    }
}

// ---- The elements ---------------------------------------------------------------------------

namespace {

bool tval_among(const object* obj, std::initializer_list<int> tvals) {
    return std::find(tvals.begin(), tvals.end(), obj->tval) != tvals.end();
}

bool has_flag3(const object* obj, uint32_t flag) { return (object_flags_of(obj).f3 & flag) != 0; }

}  // namespace

bool item_hates_acid(const object* obj) {
    return tval_among(obj, {tval_skeleton, tval_bottle, tval_junk, tval_chest, tval_arrow, tval_bolt, tval_bow,
                            tval_hafted, tval_polearm, tval_sword, tval_staff, tval_scroll}) ||
           is_armour_tval(obj->tval);
}
bool item_hates_lightning(const object* obj) { return tval_among(obj, {tval_ring, tval_wand, tval_rod}); }
// Books are matched as a run of numbers, so any tval placed between tval_magic_book and tval_tome
// burns as well.
bool item_hates_fire(const object* obj) {
    return tval_among(obj, {tval_chest, tval_arrow, tval_bow, tval_hafted, tval_polearm, tval_boots, tval_gloves,
                            tval_cloak, tval_soft_armour, tval_light, tval_staff, tval_scroll}) ||
           (obj->tval >= tval_magic_book && obj->tval <= tval_tome);
}
bool item_hates_cold(const object* obj) { return tval_among(obj, {tval_bottle, tval_potion, tval_flask}); }

// This and the three tests below have the item_test signature, which lets an element_row carry
// them to damage_pack_items.
bool acid_threatens_item(const object* obj) { return item_hates_acid(obj) && !has_flag3(obj, obj3_IGNORE_ACID); }
bool lightning_threatens_item(const object* obj) {
    return item_hates_lightning(obj) && !has_flag3(obj, obj3_IGNORE_ELEC);
}
bool fire_threatens_item(const object* obj) { return item_hates_fire(obj) && !has_flag3(obj, obj3_IGNORE_FIRE); }
bool cold_threatens_item(const object* obj) { return item_hates_cold(obj) && !has_flag3(obj, obj3_IGNORE_COLD); }

namespace {

// What differs between the elements as data; the extra steps for acid and lightning are branches
// in hurt_by_element.
struct element_row {
    int element;
    int drained_stat;
    item_test threatens;
};
const element_row acid_row = {element_acid, stat_chr, acid_threatens_item};
const element_row lightning_row = {element_lightning, stat_dex, lightning_threatens_item};
const element_row fire_row = {element_fire, stat_str, fire_threatens_item};
const element_row cold_row = {element_cold, stat_con, cold_threatens_item};

void hurt_by_element(const element_row& row, int damage, const char* cause) {
    if (damage <= 0) return;
    // Armour that meets the acid takes a third off before anything else is worked out, so 90
    // becomes 60 for the pack, the resistance and the hit points alike.
    if (row.element == element_acid && damage_worn_armour(damage)) damage = damage * 2 / 3;
    // Strength is a chance in 1000 for each item: 60 damage gives 60 / 15 + 3 = 7, and the cap of
    // 30 is reached at 405. Only four fifths of it is put to resistance, so of 30 at most 24 is
    // open to reduction and 6 still reaches the pack.
    const int strength = std::min(damage / 15 + 3, 30);
    const int32_t strength_resisted = compute_resisted_damage(strength * 4 / 5, row.element, 0);
    const int64_t net = static_cast<int64_t>(damage) - compute_resisted_damage(damage, row.element, 0);
    // The roll is made whenever there is no resistance, even if net then proves too small;
    // reordering the tests would change the sequence of random draws.
    if (player_resist_percent(row.element) <= 0 && one_in(25) && net > 9) drain_player_stat(row.drained_stat);
    // A net of 40 draws 1 to 25 and must beat 20, a chance of 5 in 25; the stun added is then 0 to
    // 6, from 40 / 15 + 5 = 7.
    if (row.element == element_lightning && net > 30 && random_below(net - 15) + 1 > net / 2) {
        int64_t stun = random_below(net > 900 ? 50 : net / 15 + 5);
        set_stun_level(static_cast<int>(player->stun_severity + stun));
    }
    // The pack first: what a killing blow destroys is still logged before death.
    damage_pack_items(row.threatens, strength - strength_resisted);
    // Called even when resistance leaves nothing, so the player is still disturbed.
    hurt_player(static_cast<int>(std::min<int64_t>(net, INT32_MAX)), cause);
}

}  // namespace

void hurt_player_acid(int damage, const char* cause) { hurt_by_element(acid_row, damage, cause); }
void hurt_player_lightning(int damage, const char* cause) { hurt_by_element(lightning_row, damage, cause); }
void hurt_player_fire(int damage, const char* cause) { hurt_by_element(fire_row, damage, cause); }
void hurt_player_cold(int damage, const char* cause) { hurt_by_element(cold_row, damage, cause); }

void hurt_player_poison(int damage, const char* cause) {
    if (damage <= 0) return;
    // Gets the full damage because poison_player takes off the resisted part itself; passing the
    // net amount would count resistance twice.
    poison_player(damage);
    hurt_player(damage - compute_resisted_damage(damage, element_poison, 0), cause);
}

bool poison_player(int amount) {
    if (amount <= 0 || player_resist_percent(element_poison) >= poison_proof_percent) return false;
    amount -= compute_resisted_damage(amount, element_poison, 0);
    int now = player->timer_poison;
    // With 30 left after resistance, a fresh poisoning sets 24 to 38, while a running one grows by
    // 13 to 22. Rounding the random ranges up keeps them at 1 or more for an amount of 1.
    int64_t value = now > 0 ? now + amount / 3 + random_below((amount + 2) / 3) + 3
                            : now + amount / 2 + random_below((amount + 1) / 2) + 9;
    return set_timed_poisoned(static_cast<int>(value));
}

// ---- The pack and the armour ----------------------------------------------------------------

namespace {

// Each unit goes when its own roll of 0..999 falls under the chance; one draw of 0..999999999
// gives three such rolls, its three groups of digits.
int count_destroyed(int number, int chance) {
    if (chance <= 0) return 0;
    if (chance >= 1000) return number;
    int lost = 0;
    const uint32_t under = static_cast<uint32_t>(chance);
    int unit = 0;
    // A draw of 123456789 gives the rolls 789, 456 and 123; under a chance of 200 only the last
    // destroys its unit.
    for (; unit + 3 <= number; unit += 3) {
        const uint32_t rolls = static_cast<uint32_t>(random_below(1000000000));
        lost += (rolls % 1000 < under) + (rolls / 1000 % 1000 < under) + (rolls / 1000000 < under);
    }
    // The one or two units left over share a single further draw, taking its lowest groups first.
    if (unit < number) {
        uint32_t rolls = static_cast<uint32_t>(random_below(1000000000));
        for (; unit < number; unit++, rolls /= 1000) lost += rolls % 1000 < under;
    }
    return lost;
}

// Each phrase stops just before the "our" in the caller's format. A single item is tested first,
// or it would read "All of your".
const char* share_words(int lost, int number) {
    if (number == 1) return "Y";
    if (lost == number) return "All of y";
    return lost > 1 ? "Some of y" : "One of y";
}

}  // namespace

int damage_pack_items(item_test test, int strength) {
    int total = 0;
    for (int slot = 0; slot < pack_slot_count; slot++) {
        object* obj = &inventory[slot];
        if (!obj->kind || !obj->number || obj->artifact || !test(obj)) continue;
        int chance = strength;
        // Strength 30 becomes 45 for scrolls and potions and 7 for rods.
        if (obj->tval == tval_scroll || obj->tval == tval_potion) chance = chance * 3 / 2;
        else if (obj->tval == tval_rod) chance /= 4;
        const int number = obj->number;
        const int lost = count_destroyed(number, chance);
        if (!lost) continue;
        char name[object_name_size];
        // Described before the count drops, so the name fits the stack as it was when hit.
        describe_object(name, obj, false, name_mode_full);
        show_message_formatted("%sour %s (%c) %s destroyed!", share_words(lost, number), name, slot_label(slot),
                               lost > 1 ? "were" : "was");
        // The survivors keep their share of pval: 10 on a stack of 5 that loses 2 becomes 6.
        if ((obj->tval == tval_wand || obj->tval == tval_rod) && lost < number)
            obj->pval = static_cast<int16_t>(obj->pval - static_cast<int32_t>(obj->pval) * lost / number);
        adjust_pack_count(slot, -lost);
        total += lost;
        // A stack that went closes up: the one after it moves into this slot.
        if (!tidy_pack_slot(slot)) slot--;
    }
    return total;
}

// The result tells hurt_by_element whether to cut the damage. A changed shape gets no such help.
bool damage_worn_armour(int damage) {
    if (is_changed_shape(player->shape_index)) return false;
    bool hit = damage >= 50 || (damage >= 25 ? chance_in(2, 3) : damage >= 15 ? one_in(2) : one_in(3));
    if (!hit) return false;
    static constexpr int armour_slots[6] = {slot_body_armour, slot_shield, slot_cloak,
                                            slot_gloves,      slot_helm,   slot_boots};
    // All six slots are equally likely, and an empty one, or a piece whose total armour is 0 or
    // less, counts as a miss. Fewer worn pieces therefore absorb acid less often.
    object* obj = &inventory[armour_slots[random_below(6)]];
    if (!obj->kind || obj->ac + obj->to_a <= 0) return false;
    char name[object_name_size];
    describe_object(name, obj, false, name_mode_plain);
    // A proof piece still returns true, so the damage is reduced although the armour loses
    // nothing.
    if (has_flag3(obj, obj3_IGNORE_ACID)) {
        show_message_formatted("Your %s is unaffected!", name);
        return true;
    }
    show_message_formatted("Your %s is damaged!", name);
    obj->to_a--;
    player->update_flags |= update_bonuses;
    player->subwindow_flags |= window_equipment | character_windows;
    return true;
}
