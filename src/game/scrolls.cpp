/*
 * Turns the reading of a scroll into its effect. The command first checks that the player can
 * read, then hands use_item a callback, read_scroll, which picks the effect by the scroll's sval.
 * The callback answers in two ways: its return value tells whether the effect showed itself, and
 * the item_use record tells whether the scroll is spent or the reading was given up. Small helpers
 * cover the effects that need a prompt, a direction or a random choice.
 */
#include "effects/aimed_effects.h"
#include "effects/aiming.h"
#include "effects/area_effects.h"
#include "effects/detection.h"
#include "effects/item_magic.h"
#include "effects/level_shaking.h"
#include "effects/room_lighting.h"
#include "effects/self_effects.h"
#include "effects/teleports.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/item_uses.h"
#include "game/use_item.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_placement.h"
#include "objects/drops.h"
#include "world/level_layers.h"
#include "world/light_memory.h"

namespace {

constexpr int tval_scroll = 70;
constexpr int detect_range = 30;
constexpr int brand_turns = 400;


// The last argument is 1 to 3, since rand_below(3) gives 0 to 2. The result is true only when
// summon_near_grid reports more than zero.
bool summon_around_player(int kind) {
    const player_record* p = player;
    return summon_near_grid(p->grid_row, p->grid_column, false, p->current_depth, kind, rand_below(3) + 1) > 0;
}

// The scroll stays unless the prompted effect was done.
bool done_or_kept(bool done, item_use* use) {
    // The outcome goes into used_up alone. The return value is true even when the prompt came to
    // nothing, so a caller must not read it as success.
    use->used_up = done;
    return true;
}

bool confusing_touch() {
    player_record* p = player;
    // With the touch already waiting, nothing changes, no message appears and the result is false.
    if (p->special_attack_flags & attack_confusing_touch) return false;
    show_message("Your hands begin to glow.");
    p->special_attack_flags |= attack_confusing_touch;
    p->redraw_flags |= redraw_effect_tags;
    return true;
}

bool scare_monster(item_use* use) {
    int direction = 0;
    // Without a direction no effect is tried: abandoned tells the caller that the reading was
    // called off, which differs from an effect that merely went unnoticed.
    if (!ask_aim_direction(&direction)) {
        use->abandoned = true;
        return false;
    }
    return aim_scare_monster(direction, player->character_level + 5);
}

void timed_weapon_brand() {
    static constexpr int brands[] = {attack_brand_acid, attack_brand_lightning, attack_brand_fire, attack_brand_cold,
                                     attack_brand_poison};
    // The number drawn must match the length of the table: rand_below(5) gives the indexes 0 to 4.
    set_temporary_weapon_brand(brands[rand_below(5)], brand_turns);
}

// Reading needs sight, light and a clear head; the refusal says which was missing.
bool can_read() {
    const player_record* p = player;
    const char* refusal = nullptr;
    // The order decides the message, and only the first obstacle is named: a player both blind and
    // confused is told of the blindness alone.
    if (p->timer_blindness) refusal = "You can't see anything.";
    else if (player_grid_unlit()) refusal = "You have no light to read by.";
    else if (p->timer_confusion) refusal = "You are too confused!";
    if (refusal) show_message(refusal);
    return !refusal;
}

}  // namespace

// Each case returns what its effect reports, or a fixed true where the effect is plain to see or
// reports nothing used here. An sval without a case, such as 6, 31 or 43, does nothing and returns
// false. Sight, light and confusion are not tested here, so callers must do that first.
bool read_scroll(int sval, item_use* use) {
    player_record* p = player;
    const int row = p->grid_row, column = p->grid_column;
    bool noticed = false;
    switch (sval) {
        case 0:
            // The new blindness is added to what is left: a timer of 10 becomes 14 to 18. The
            // result rests on the darkening alone, whether or not the player resists blindness.
            if (!player_resists_blindness()) set_timed_blind(p->timer_blindness + rand_below(5) + 4);
            return darken_player_surroundings(10, 3);
        case 1:
            show_message("There is a high pitched humming noise.");
            rouse_nearby_monsters(0, false);
            return true;
        case 2: return blast_armour_with_curse();
        case 3: return blast_weapon_with_curse();
        case 4: return summon_around_player(0);
        case 5: return summon_around_player(summon_undead);
        case 7: return make_traps_around_player();
        case 8: teleport_player_random(10, 1); return true;
        case 9: teleport_player_random(100, 1); return true;
        case 10: shift_player_level(1); return true;
        // The argument lies between 15 and 34.
        case 11: toggle_recall(rand_below(20) + 15); return true;
        case 12: return done_or_kept(prompt_identify_item(), use);
        case 13: return done_or_kept(prompt_fully_identify_item(), use);
        case 14:
            // Here the message depends on a curse having been lifted, while the stronger case
            // below shows it and returns true in any event.
            if (lift_light_curses() <= 0) return false;
            show_message("You feel as if someone is watching over you.");
            return true;
        case 15:
            show_message("You feel as if someone is watching over you.");
            lift_all_curses();
            return true;
        case 16: return done_or_kept(prompt_enchant_item(0, 0, 1), use);
        case 17: return done_or_kept(prompt_enchant_item(1, 0, 0), use);
        case 18: return done_or_kept(prompt_enchant_item(0, 1, 0), use);
        case 19: return done_or_kept(prompt_recharge_item(200), use);
        case 20: return done_or_kept(prompt_enchant_item(0, 0, rand_below(3) + 3), use);
        case 21: {
            // The two rolls are separate statements because C++ leaves the order in which
            // arguments are evaluated open. Damage is drawn first, so a given random sequence
            // yields the same pair under any compiler.
            const int to_damage = rand_below(3) + 1;
            const int to_hit = rand_below(3) + 1;
            return done_or_kept(prompt_enchant_item(to_hit, to_damage, 0), use);
        }
        case 22: return done_or_kept(prompt_recharge_item(130), use);
        case 23: brand_ammunition(0, 0); return true;
        case 24: return light_player_surroundings(roll_dice(2, 8), 2);
        case 25: map_surroundings(0, 0, false); return true;
        case 26:
            // The first result is stored so that both searches run. Joining the two calls directly
            // with || would skip the second as soon as the first found something. The doors and
            // stairs below work the same way.
            noticed = detect_nearby_buried_gold(detect_range, true);
            return detect_nearby_gold(detect_range, false) || noticed;
        case 27: return detect_nearby_objects(detect_range, true);
        case 28: return detect_nearby_traps(detect_range, true);
        case 29:
            noticed = detect_nearby_doors(detect_range, true);
            return detect_nearby_stairs(detect_range, false) || noticed;
        case 30: return detect_nearby_invisible_monsters(detect_range, true);
        case 32: return set_food_level(14999);
        // The three blessings extend the time left instead of replacing it, by 7 to 18, 13 to 36
        // and 25 to 72 turns.
        case 33: return set_timed_blessed(p->timer_blessing + rand_below(12) + 7);
        case 34: return set_timed_blessed(p->timer_blessing + rand_below(24) + 13);
        case 35: return set_timed_blessed(p->timer_blessing + rand_below(48) + 25);
        case 36: return confusing_touch();
        // The level sets the floor of the extension: at level 20 it adds 61 to 85 to the timer.
        case 37: return set_timed_protect_evil(p->timer_evil_protection + rand_below(25) + 3 * p->character_level + 1);
        case 38: return done_or_kept(place_warding_glyph(), use);
        case 39: return destroy_doors_around_player();
        case 40: return scare_monster(use);
        case 41: devastate_area(row, column, 15); return true;
        case 42: return dispel_undead_in_view(60);
        case 44: genocide_by_symbol(); return true;
        case 45: genocide_nearby_monsters(); return true;
        case 46: create_reward_objects(row, column, 1, true); return true;
        case 47: create_reward_objects(row, column, rand_below(2) + 2, true); return true;
        case 48: timed_weapon_brand(); return false;
        default: return false;
    }
}

void cmd_read_scroll() {
    // The refusal comes before use_item, so a player who cannot read is not taken through the
    // choice of a scroll.
    if (!can_read()) return;
    use_item({tval_scroll, "Read which scroll? ", "You have no scrolls to read.", -1, false, read_scroll});
}
