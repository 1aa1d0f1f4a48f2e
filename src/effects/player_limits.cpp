/*
 * Works out the player's light radius, maximum hit points and mana, and specialty slots from
 * level, stats, specialties and worn gear. Each compute routine does nothing until the race and
 * class records are set, then stores its result in the player record. The new value is compared
 * with the earlier one, so redraws, view updates and messages follow a change and not every call.
 * Mana also passes through encumber_mana, whose flags are announced afterwards.
 */
#include "effects/player_limits.h"

#include <algorithm>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "effects/computed_part.h"
#include "effects/stat_tables.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "interface/options.h"

namespace {

constexpr int shaded_lamp_kind = 477;  // an artifact lamp that gives no light of its own

bool records_pointed() { return player_race_record && player_class_record; }

int16_t to_int16(long value) { return static_cast<int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX)); }

// The first two kinds shine only while pval is above 0. Any other light counts only as an
// artifact, and then gives 3.
int carried_light() {
    if (!inventory) return 0;
    const object& light = inventory[slot_light];
    if (!light.kind || light.tval != tval_light) return 0;
    if (light.sval == 0) return light.pval > 0 ? 1 : 0;  // a torch
    if (light.sval == 1) return light.pval > 0 ? 2 : 0;  // a lantern
    return light.artifact && light.kind != shaded_lamp_kind ? 3 : 0;
}

// The mana that gloves and armour leave; sets the two encumbrance flags.
long encumber_mana(long mana) {
    const p_magic& magic = *player_magic_record;
    if (magic.book_tval == tval_magic_book || magic.book_tval == tval_tome) {
        player->glove_encumbrance = 0;
        const object* gloves = inventory && inventory[slot_gloves].kind ? &inventory[slot_gloves] : nullptr;
        object_flag_words flags = gloves ? object_flags_of(gloves) : object_flag_words{};
        // Gloves cost a quarter of the mana, 40 becoming 30, unless they have either flag. This
        // comes before the weight penalty, which is then taken from the reduced mana.
        if (gloves && !(flags.f1 & obj1_MAGIC_MASTERY) && !(flags.f3 & obj3_FREE_ACT)) {
            player->glove_encumbrance = 1;
            mana = mana * 3 / 4;
        }
    }
    player->armour_encumbrance = 0;
    // A class whose divisor is not positive carries armour freely.
    if (magic.spell_weight_divisor <= 0) return mana;
    long allowed = magic.spell_weight, divisor = magic.spell_weight_divisor;
    if (player_has_specialty(specialty_armor_proficiency)) {
        allowed += 50;
        divisor += 150;
    }
    long weight = worn_armour_weight();
    if (weight <= allowed) return mana;
    // Being 50 over the allowance with 40 mana and a divisor of 200 costs 50 * 40 / 200 = 10. An
    // excess of 4 rounds to 0 and leaves the flag clear. A great excess can take more than all the
    // mana; compute_max_mana raises such a result to 0.
    long penalty = (weight - allowed) * mana / divisor;
    if (penalty) {
        mana -= penalty;
        player->armour_encumbrance = 1;
    }
    return mana;
}

// Announces an encumbrance flag that changed since it was last announced.
void announce(uint8_t now, uint8_t& previous, const char* worse, const char* better) {
    if (now == previous) return;
    show_message(now ? worse : better);
    previous = now;
}

}  // namespace

void compute_light_radius() {
    if (!records_pointed()) return;
    int radius = player->ability_bytes[ability_lite] ? 1 : 0;
    radius += carried_light();
    int level = player->character_level;
    if (player_has_specialty(specialty_holy) &&
        (level >= 45 || (level >= 35 && player_has_specialty(specialty_strong_magic))))
        radius++;
    if (player_has_specialty(specialty_holy_light)) radius++;
    if (player_has_specialty(specialty_unlight)) radius--;
    // Running lowers a wider radius to 1 but never raises a smaller one.
    if (player->run_counter && option_on(opt_view_reduce_lite) && radius > 1) radius = 1;
    player->light_radius = static_cast<int16_t>(radius);
    if (radius == player->previous_light_radius) return;
    player->previous_light_radius = player->light_radius;
    player->update_flags |= update_recompute_view | update_monster_views;
}

void compute_max_hit_points() {
    if (!records_pointed()) return;
    long level = player->character_level;
    // The clamp keeps the index within levels 1 to player_level_max.
    long rolls = player->hit_point_rolls[std::clamp<long>(level, 1, player_level_max)];
    // The table holds half points per level, offset by the bias: an entry 5 above it adds 50 at
    // level 20, and one below it subtracts.
    long hit_points = rolls + (hit_points_by_con[stat_row(stat_con)] - stat_table_bias) * level / 2;
    // However poor the rolls, level 20 has at least 21; the athletics twentieth is added on top of
    // this floor.
    hit_points = std::max(hit_points, level + 1);
    if (player_has_specialty(specialty_athletics)) hit_points += hit_points / 20;
    int16_t maximum = to_int16(hit_points);
    if (maximum == player->hit_points_max) return;
    player->hit_points_max = maximum;
    // Current hit points never stay above a lowered maximum, and the remainder is cleared so no
    // fraction lies beyond it. A raised maximum does not heal.
    if (player->hit_points_now >= maximum) {
        player->hit_points_now = maximum;
        player->hit_points_remainder = 0;
    }
    player->redraw_flags |= redraw_hit_points;
    player->subwindow_flags |= sheet_windows;
}

void compute_max_mana() {
    if (!records_pointed() || !player_magic_record || !player_magic_record->has_mana) return;
    const p_magic& magic = *player_magic_record;
    // The level of spell_first itself counts as one: with spell_first 5, level 5 gives 1 and level
    // 4 gives 0.
    long levels = std::max<long>(player->character_level - magic.spell_first + 1, 0);
    int stat = magic.spell_stat;
    long per_ten = stat >= 1 && stat < stat_count ? mana_by_stat[stat_row(stat)] : 0;
    // Adding 5 rounds to the nearest: 25 per ten levels over 3 levels is 80 / 10 = 8. Without
    // strong magic that halves to 4, and the extra point makes 5. Zero mana gets no extra point.
    long mana = (per_ten * levels + 5) / 10;
    if (!player_has_specialty(specialty_strong_magic)) mana = (mana + 1) / 2;
    if (mana) mana++;
    if (player_has_specialty(specialty_clarity)) mana += mana / 20;
    mana = encumber_mana(mana);
    if (player->shape_index != shape_normal) mana = mana * 2 / 3;
    int16_t maximum = to_int16(std::max<long>(mana, 0));
    if (maximum != player->mana_max) {
        player->mana_max = maximum;
        if (player->mana_now >= maximum) {
            player->mana_now = maximum;
            player->mana_remainder = 0;
        }
        player->redraw_flags |= redraw_mana;
        player->subwindow_flags |= sheet_windows;
    }
    // The new maximum is already stored, but the previous flags are not touched, so a change made
    // while quiet is announced by a later call that is not.
    if (quiet_recalculation > 0) return;
    announce(player->glove_encumbrance, player->previous_glove_encumbrance,
             "Your covered hands feel unsuitable for spellcasting.", "Your hands feel more suitable for spellcasting.");
    announce(player->armour_encumbrance, player->previous_armour_encumbrance,
             "The weight of your armor encumbers your movement.", "You feel able to move more freely.");
}

void compute_specialty_slots() {
    if (!records_pointed()) return;
    // Levels below 20 give one slot, level 20 two and level 40 three.
    int slots = player->character_level / 20 + 1;
    if (player_has_specialty(specialty_xtra_specialty)) slots++;
    slots = std::min(slots, learned_specialty_max);
    player->specialties_in_use = static_cast<int16_t>(slots);
    int learned = 0;
    for (uint8_t number : player->learned_specialties) learned += number != no_specialty;
    // Negative when more is learned than the slots allow: 3 learned with 2 slots gives -1.
    int free = slots - learned;
    if (learned == learned_specialty_max && free > 0) free = 0;
    int previous = player->previous_free_specialty_slots;
    player->free_specialty_slots = static_cast<int16_t>(free);
    // Going from -1 to 0 announces only the regained abilities; from -1 to 1 both messages appear.
    // Filling the last free slot, from 1 to 0, redraws without a message.
    if (free > previous) {
        if (previous < 0) show_message("You have regained specialist abilities.");
        if (free > 0) show_message("You may learn a specialist ability using the 'O' key.");
        player->redraw_flags |= redraw_specialties;
    } else if (free < previous) {
        if (free < 0) show_message("You have lost specialist abilities.");
        player->redraw_flags |= redraw_specialties;
    }
    player->previous_free_specialty_slots = player->free_specialty_slots;
}
