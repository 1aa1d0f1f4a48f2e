/*
 * Changes stats, mana, timed enhancements and the bonuses of worn items in the player's record.
 * The basic routines raise, lower and restore a stat silently; drain, cure and gain call them and
 * tell the player the result. Each stat has a current value and a peak, and raising or lowering
 * keeps the first from passing the second. Stat changes only flag the derived bonuses for
 * updating, and a true result can mean a message alone, as for a sustained stat.
 */
#include "effects/stat_changes.h"

#include <algorithm>

#include "effects/item_magic.h"
#include "effects/resistance.h"
#include "effects/self_effects.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "game/shapechanges.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_names.h"
#include "objects/object_record.h"

const char* const stat_gain_words[6] = {"strong", "smart", "wise", "dextrous", "healthy", "cute"};
const char* const stat_loss_words[6] = {"weak", "stupid", "naive", "clumsy", "sickly", "ugly"};

namespace {

constexpr int stat_most = 118;       // 18/100, the highest raising reaches
constexpr int stat_least = 3;
constexpr uint32_t equipment_windows = window_equipment | window_character | window_character_extra;

bool is_stat(int stat) { return stat >= 0 && stat < stat_count; }

// One lowering of a stat value by the amount; the caller keeps the floor.
int lowered_value(int value, int amount) {
    // Up to 18 the loss is 1, plus 1 for each of 20, 50 and 90 that the amount exceeds, so 60
    // costs 3 points.
    if (value <= 18) return value - 1 - (amount > 20) - (amount > 50) - (amount > 90);
    // Above 18 a random loss grows with the value but is at least half the amount: 68 lowered by
    // 10 gives k = 14 and a roll worth 1 or 2, so it loses 5.
    int k = std::max(((value - 18) / 2 + 1) / 2 + 1, 1);
    int loss = std::max(static_cast<int>(amount * (random_below(k) + k + 1) / 100), amount / 2);
    int lowered = value - loss;
    // A loss that crosses 18 stops there, or at 17 for an amount over 20, so it does not run on
    // down the plain scale.
    if (lowered < 18) lowered = amount <= 20 ? 18 : 17;
    return lowered;
}

}  // namespace

bool raise_player_stat(int stat) {
    if (!is_stat(stat)) return false;
    int value = player->stat_now[stat];
    if (value >= stat_most) return false;
    if (value < 18) {
        value += random_below(100) >= 75 ? 2 : 1;
    } else if (value < 116) {
        // The step shrinks near the top: 18 gains 14 to 39, while 115 is cut to 117. The point
        // that reaches 118 comes only from the single step in the last branch.
        int k = std::max(((stat_most - value) / 2 + 3) / 2, 1);
        value = std::min(static_cast<int>(value + random_below(k) + k / 2 + 1), stat_most - 1);
    } else {
        value++;
    }
    player->stat_now[stat] = static_cast<int16_t>(value);
    // Raising a drained stat leaves its peak alone until the current value passes it.
    if (player->stat_peak[stat] < value) player->stat_peak[stat] = static_cast<int16_t>(value);
    player->update_flags |= update_bonuses;
    return true;
}

bool lower_player_stat(int stat, int amount, bool permanent) {
    if (!is_stat(stat)) return false;
    const int now = player->stat_now[stat], peak = player->stat_peak[stat];
    // lowered_value can go under 3, as from 4 with an amount of 60, so the floor is applied here.
    int new_now = now > stat_least ? std::max(lowered_value(now, amount), stat_least) : now;
    int new_peak = peak;
    if (permanent && peak > stat_least) {
        new_peak = lowered_value(peak, amount);
        // The peak has its own random loss, so an undrained stat takes one new value for both and
        // stays undrained. The next line keeps the peak from falling below the current value.
        if (now == peak) new_peak = new_now;
        if (new_peak < new_now) new_peak = new_now;
    }
    if (new_now == now && new_peak == peak) return false;
    player->stat_now[stat] = static_cast<int16_t>(new_now);
    player->stat_peak[stat] = static_cast<int16_t>(new_peak);
    player->update_flags |= update_bonuses;
    return true;
}

bool restore_player_stat(int stat) {
    if (!is_stat(stat) || player->stat_now[stat] == player->stat_peak[stat]) return false;
    player->stat_now[stat] = player->stat_peak[stat];
    player->update_flags |= update_bonuses;
    return true;
}

int drain_player_mana(int amount) {
    if (amount <= 0) return 0;
    player_record* p = player;
    int taken = amount;
    // Taking exactly all the mana goes to the other branch, which clears the fraction too. With 7
    // mana, asking for 10 returns 7.
    if (amount < p->mana_now) {
        p->mana_now = static_cast<int16_t>(p->mana_now - amount);
    } else {
        taken = std::max<int>(p->mana_now, 0);
        p->mana_now = 0;
        p->mana_remainder = 0;
    }
    p->redraw_flags |= redraw_mana;
    return taken;
}

namespace {

// The timed enhancements in the order a dispel tries them.
struct enhancement_row {
    int16_t player_record::*timer;
    bool (*end)(int value);
};
bool end_brand(int) {
    set_temporary_weapon_brand(0, 0);
    return true;
}
// A running recall counts as an enhancement here, so a dispel can cancel it.
const enhancement_row enhancement_rows[] = {
    {&player_record::timer_haste, set_timed_fast},
    {&player_record::timer_evil_protection, set_timed_protect_evil},
    {&player_record::timer_magic_defence, set_timed_magic_defence},
    {&player_record::timer_heroism, set_timed_hero},
    {&player_record::timer_berserk, set_timed_berserk},
    {&player_record::timer_mystic_shield, set_timed_shield},
    {&player_record::timer_blessing, set_timed_blessed},
    {&player_record::timer_see_invisible, set_timed_see_invisible},
    {&player_record::timer_infravision, set_timed_infravision},
    {&player_record::timer_telepathy, set_timed_telepathy},
    {&player_record::timer_concealment, set_timed_hidden},
    {&player_record::timer_weapon_brand, end_brand},
    {&player_record::timer_resist_acid, set_timed_resist_acid},
    {&player_record::timer_resist_lightning, set_timed_resist_elec},
    {&player_record::timer_resist_fire, set_timed_resist_fire},
    {&player_record::timer_resist_cold, set_timed_resist_cold},
    {&player_record::timer_resist_poison, set_timed_resist_poison},
    {&player_record::recall_countdown, set_recall_timer},
};

struct attack_row {
    uint32_t bit;
    const char* text;
};
const attack_row attack_rows[] = {
    {attack_confusing_touch, "Your hands stop glowing."},
    {attack_evil, "Your hands stop radiating Night."},
    {attack_hit_and_run, "You forget your escape plan."},
    {attack_special_shot, "Your ready crossbow bolt seems less dangerous."},
    {attack_holy, "Your Holy attack dissipates."},
};

}  // namespace

int dispel_player_enhancements(int power) {
    player_record* p = player;
    int ended = 0;
    for (const enhancement_row& row : enhancement_rows) {
        // The timer is tested first, so an inactive enhancement uses no saving throw.
        if (p->*row.timer <= 0 || roll_saving_throw(power)) continue;
        row.end(0);
        ended++;
    }
    for (const attack_row& row : attack_rows) {
        if (!(p->special_attack_flags & row.bit) || roll_saving_throw(power)) continue;
        p->special_attack_flags &= ~row.bit;
        show_message(row.text);
        ended++;
    }
    if (is_changed_shape(p->shape_index) && !roll_saving_throw(power)) {
        set_player_shape(shape_normal);
        ended++;
    }
    return ended;
}

bool disenchant_worn_item(int damage) {
    player_record* p = player;
    if (is_changed_shape(p->shape_index)) {
        // The roll of 1 to damage must beat damage / 3 + 20, so 30 or less can never end the
        // shape, while 60 needs 41 or more, and then a failed saving throw.
        if (random_below(damage) + 1 > damage / 3 + 20 && !roll_saving_throw(150)) set_player_shape(shape_normal);
        // A shape that holds shields the equipment; one that ended lets the same call go on to an
        // item.
        if (is_changed_shape(p->shape_index)) return false;
    }
    static constexpr int worn_slots[8] = {slot_weapon, slot_bow,  slot_body_armour, slot_cloak,
                                          slot_shield, slot_helm, slot_gloves,      slot_boots};
    const int slot = worn_slots[random_below(8)];
    object* obj = &inventory[slot];
    // An empty slot can be picked too, and then nothing happens, as for an item without a positive
    // bonus.
    if (!obj->kind || (obj->to_h <= 0 && obj->to_d <= 0 && obj->to_a <= 0)) return false;
    char name[object_name_size];
    describe_object(name, obj, false, name_mode_plain);
    const bool single = obj->number == 1;
    if (obj->artifact && random_below(100) < 70) {
        show_message_formatted("Your %s (%c) resist%s disenchantment!", name, slot_label(slot), single ? "s" : "");
        return true;
    }
    for (int16_t* bonus : {&obj->to_h, &obj->to_d, &obj->to_a}) {
        if (*bonus <= 0) continue;
        (*bonus)--;
        // Tested after the first loss: 7 drops to 6 and may then drop to 5, while 6 stops at 5.
        if (*bonus > 5 && random_below(100) < 20) (*bonus)--;
    }
    show_message_formatted("Your %s (%c) %s disenchanted!", name, slot_label(slot), single ? "was" : "were");
    p->update_flags |= update_bonuses;
    p->subwindow_flags |= equipment_windows;
    return true;
}

bool drain_player_stat(int stat) {
    if (!is_stat(stat)) return false;
    // The sustain bytes are indexed from strength, so they must lie in stat order.
    bool sustained = player->ability_bytes[ability_sust_str + stat] != 0;
    if (!sustained && (stat == stat_int || stat == stat_wis) && player_has_specialty(specialty_clarity))
        sustained = one_in(2);
    if (!sustained && (stat == stat_dex || stat == stat_con) && player_has_specialty(specialty_athletics))
        sustained = one_in(2);
    if (sustained) {
        show_message_formatted("You feel very %s for a moment, but the feeling passes.", stat_loss_words[stat]);
        return true;
    }
    if (!lower_player_stat(stat, 10, false)) return false;
    show_message_formatted("You feel very %s.", stat_loss_words[stat]);
    return true;
}

bool cure_drained_stat(int stat) {
    if (!restore_player_stat(stat)) return false;
    show_message_formatted("You feel less %s.", stat_loss_words[stat]);
    return true;
}

bool gain_player_stat(int stat) {
    if (!is_stat(stat)) return false;
    // Restoring comes first so that the raise starts from the peak; at the 18/100 limit only the
    // restoring is left to report.
    bool restored = restore_player_stat(stat);
    if (raise_player_stat(stat)) {
        show_message_formatted("You feel very %s!", stat_gain_words[stat]);
        return true;
    }
    if (!restored) return false;
    show_message_formatted("You feel less %s.", stat_loss_words[stat]);
    return true;
}
