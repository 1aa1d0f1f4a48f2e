/*
 * Changes the player and his carried objects in place, then raises bits in the player's update,
 * notice, redraw and subwindow flags where other work depends on the change. A false or zero
 * answer means the tests failed before anything was altered. The two shape changes ask first and
 * charge energy only after a yes. Loops over the inventory skip slots without a kind, which hold
 * no object.
 */
#include "effects/self_effects.h"

#include <algorithm>

#include "effects/experience.h"
#include "effects/timed_effects.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "game/shapechanges.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "world/level_layers.h"
#include "world/light_memory.h"

namespace {

constexpr uint8_t feeling_uncursed = 5;
constexpr uint32_t character_windows = window_character | window_character_extra;
constexpr uint32_t carried_windows = window_pack | window_equipment | character_windows;

// Pack and equipment lists change after their objects' knowledge did.
void request_carried_work() {
    player->update_flags |= update_bonuses;
    player->notice_flags |= notice_combine | notice_reorder;
    player->subwindow_flags |= carried_windows;
}

}  // namespace

// The sum is made in 64 bits and cut to the maximum, so a huge amount cannot wrap. The message
// goes by the amount asked for, not the points gained: 20 points at 45 of 50 heal only 5 but still
// say "much better".
bool heal_player_hit_points(int amount) {
    player_record* p = player;
    if (p->hit_points_now >= p->hit_points_max) return false;
    int64_t now = static_cast<int64_t>(p->hit_points_now) + amount;
    if (now >= p->hit_points_max) {
        now = p->hit_points_max;
        // The fraction goes only when the maximum is reached; a partial heal keeps it.
        p->hit_points_remainder = 0;
    }
    p->hit_points_now = static_cast<int16_t>(std::max<int64_t>(now, INT16_MIN));
    p->redraw_flags |= redraw_hit_points;
    p->subwindow_flags |= character_windows;
    show_message(amount <= 4    ? "You feel a little better."
                 : amount <= 14 ? "You feel better."
                 : amount <= 34 ? "You feel much better."
                                : "You feel very good.");
    return true;
}

// Both refusals come before the grid or the count is touched. The floor test also turns away a
// grid that already holds a glyph, so none is counted twice.
bool place_warding_glyph() {
    const int row = player->grid_row, column = player->grid_column;
    const int at = layer_index(row, column);
    if (cave_feature[at] != feat_floor || cave_object_index[at]) {
        show_message("The object resists the spell.");
        return false;
    }
    if (glyph_count >= glyph_limit) {
        show_message("You cannot set any more glyphs until you desanctify your existing ones.");
        return false;
    }
    set_grid_feature(row, column, feat_warding_glyph);
    // The count must rise with each glyph set, since the limit test above relies on it alone.
    glyph_count++;
    if (glyph_count == glyph_limit)
        show_message("You have now reached your glyph limit.  In order to set more, desanctify some.");
    return true;
}

void identify_all_carried_items() {
    for (int slot = 0; slot < inventory_size; slot++) {
        object* obj = &inventory[slot];
        if (!obj->kind) continue;
        mark_kind_aware(obj);
        mark_object_known(obj);
    }
    request_carried_work();
}

// Only the object's own marks change; the caller must request the bonus and window work, as
// lift_curses_from_equipment does.
void clear_object_curse(object* obj) {
    obj->ident = static_cast<uint8_t>((obj->ident & ~ident_cursed) | ident_sensed);
    obj->feeling = feeling_uncursed;
}

int lift_curses_from_equipment(bool heavy_too) {
    int freed = 0;
    for (int slot = slot_weapon; slot < inventory_size; slot++) {
        object* obj = &inventory[slot];
        if (!obj->kind || !(obj->ident & ident_cursed)) continue;
        uint32_t f3 = object_flags_of(obj).f3;
        // A permanent curse is skipped whatever heavy_too says. Freed objects lose ident_cursed,
        // so a second call passes over them and does not count them again.
        if ((f3 & obj3_PERMA_CURSE) || ((f3 & obj3_HEAVY_CURSE) && !heavy_too)) continue;
        clear_object_curse(obj);
        player->update_flags |= update_bonuses;
        player->subwindow_flags |= window_equipment;
        freed++;
    }
    return freed;
}

int lift_light_curses() { return lift_curses_from_equipment(false); }
int lift_all_curses() { return lift_curses_from_equipment(true); }

bool restore_drained_experience() {
    if (player->experience_points >= player->peak_experience) return false;
    show_message("You feel your life energies returning.");
    // The points must be raised before the recheck, which is there to act on the new total.
    player->experience_points = player->peak_experience;
    recheck_experience();
    return true;
}

void assume_bear_form() {
    if (is_changed_shape(player->shape_index) || !player_has_specialty(specialty_bearskin)) return;
    if (!ask_yes_no("Assume the form of a bear? ")) return;
    set_player_shape(shape_bear);
    player->energy_spent = 100;
}

void return_to_normal_form() {
    player_record* p = player;
    if (!is_changed_shape(p->shape_index)) {
        show_message("You aren't in another form right now.");
        return;
    }
    if (!ask_yes_no("Really return to normal? ")) return;
    set_player_shape(shape_normal);
    if (p->mana_now > 0) {
        // Worked out in 32 bits with the half dropped, then cut to the 16-bit field: 25 gives 37,
        // while 30000 gives 45000 and is stored as 32767.
        int32_t most = static_cast<int32_t>(p->mana_max) * 3 / 2;
        p->mana_max = static_cast<int16_t>(std::clamp<int32_t>(most, 0, INT16_MAX));
        p->redraw_flags |= redraw_mana;
    }
    p->update_flags |= update_mana;
    p->redraw_flags |= redraw_shape;
    p->energy_spent = 100;
}

// Fully known objects keep everything. For the rest only the feeling and the three learned bits
// go, so a cursed mark stays, and awareness of the object's kind is not touched here.
bool forget_all_object_knowledge() {
    constexpr uint8_t learned_bits = ident_sensed | ident_known_empty | ident_known;
    for (int slot = 0; slot < inventory_size; slot++) {
        object* obj = &inventory[slot];
        if (!obj->kind || (obj->ident & ident_fully_known)) continue;
        obj->feeling = 0;
        obj->ident = static_cast<uint8_t>(obj->ident & ~learned_bits);
    }
    request_carried_work();
    forget_whole_level();
    return true;
}

void restore_full_health() {
    player_record* p = player;
    p->hit_points_now = p->hit_points_max;
    p->hit_points_remainder = 0;
    p->mana_now = p->mana_max;
    p->mana_remainder = 0;
    set_timed_blind(0);
    set_timed_confused(0);
    set_timed_poisoned(0);
    set_timed_afraid(0);
    set_timed_paralyzed(0);
    set_timed_hallucinating(0);
    set_stun_level(0);
    set_cut_level(0);
}
