/*
 * Opens chests, sets off their traps and hands out their treasure. The chest's pval ties the steps
 * together: above zero it encodes the lock and traps, any non-zero value means there is treasure,
 * and zero means empty. open_chest picks the lock, then fires the traps, then drops the contents,
 * and a trap that destroys or scatters the contents zeroes pval so that the last step finds
 * nothing. Treasure is made through global generation settings that drop_chest_contents sets and
 * puts back.
 */
#include "game/chests.h"

#include "data/chosen_records.h"
#include "data/player_records.h"
#include "effects/effect_types.h"
#include "effects/experience.h"
#include "effects/player_damage.h"
#include "effects/resistance.h"
#include "effects/stat_changes.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/lock_picking.h"
#include "game/terrain_frame.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_hooks.h"
#include "monsters/monster_placement.h"
#include "objects/chest_traps.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "world/level_layers.h"

namespace {

// A summon at the chest: the level grows with the chest and shrinks with the depth.
void summon_at_chest(int row, int column, bool wide, int level, int kind, int count) {
    // A level 30 chest summons at level 40 when the player is at depth 20, but at level 20 when
    // the depth is 40.
    summon_near_grid(row, column, wide, 2 * level - player->current_depth, kind, count);
}

void needle(int stat) {
    show_message("A small needle has pricked you!");
    hurt_player(roll_dice(1, 4), "a poison needle");
    drain_player_stat(stat);
}

// The chained odds make the four outcomes equally likely: 1/4, then 3/4 of 1/3, then 1/2 of 1/2,
// and the rest.
void greater_summon(int row, int column, int level) {
    if (one_in(4)) {
        show_message("Demons materialize in clouds of fire and brimstone!");
        // The count, 3 to 5, is rolled once as the loop starts; each pass throws fire at the
        // chest's grid and then summons a single demon.
        for (int i = static_cast<int>(random_below(3)) + 3; i > 0; i--) {
            via_hook::project_at_grid(0, effect_fire, row, column, 10, 5, true);
            summon_at_chest(row, column, false, level, summon_demon, 1);
        }
    } else if (one_in(3)) {
        show_message("Draconic forms loom out of the darkness!");
        summon_at_chest(row, column, false, level, summon_dragon, static_cast<int>(random_below(3)) + 3);
    } else if (one_in(2)) {
        show_message("Creatures strange and twisted assault you!");
        summon_at_chest(row, column, false, level, summon_hybrid, static_cast<int>(random_below(5)) + 4);
    } else {
        show_message("Vortices coalesce and wreak destruction!");
        summon_at_chest(row, column, true, level, summon_vortex, static_cast<int>(random_below(3)) + 3);
    }
}

constexpr int drained_in_order[stat_count] = {stat_str, stat_dex, stat_con, stat_int, stat_wis, stat_chr};

void dispelling_voices(int row, int column, int level) {
    player_record* p = player;
    show_message("Hideous voices bid: 'Let the darkness have thee!'");
    // Runs 4 to 6 rounds. The falling odds from 1 in 6 to 1 in 2 give each of the six outcomes the
    // same 1/6 chance.
    for (int round = static_cast<int>(random_below(3)) + 4; round > 0; round--) {
        // A made save uses up the round without effect; it does not end the trap.
        if (roll_saving_throw(2 * level)) continue;
        if (one_in(6)) {
            hurt_player(roll_dice(5, 20), "a chest dispel-player trap");
        } else if (one_in(5)) {
            set_cut_level(p->cut_severity + 200);
        } else if (one_in(4)) {
            // Free action swaps the outcome rather than cancelling it: 2 to 7 more turns of
            // paralysis become 10 to 109 more stun.
            if (!p->ability_bytes[ability_free_act])
                set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(6)) + 2);
            else
                set_stun_level(p->stun_severity + static_cast<int>(random_below(100)) + 10);
        } else if (one_in(3)) {
            disenchant_worn_item(0);
        } else if (one_in(2)) {
            for (int stat : drained_in_order) drain_player_stat(stat);
        } else {
            via_hook::project_at_grid(0, effect_nether, row, column, 150, 1, true);
        }
    }
}

// Whether a new object of the tval asks for quality: good and great by the chest's level.
void choose_quality(int tval, int level, bool* good, bool* great) {
    *good = *great = false;
    // At level 20 a weapon or armour piece is great 19 times in 200, and otherwise good 19 times
    // in 40. From level 41 the second roll cannot fail, so such an item is at least good.
    if ((tval >= tval_shot && tval <= tval_sword) || is_armour_tval(tval)) {
        if (random_below(200) + 1 < level) *good = *great = true;
        else if (random_below(40) + 1 < level) *good = true;
    } else if (tval == tval_amulet || tval == tval_ring || tval == tval_staff || tval == tval_wand ||
               tval == tval_rod || tval == tval_scroll || tval == tval_potion) {
        // Needs level 14 before it can succeed: level 13 halves to 1, which no roll is below.
        // Level 50 gives 20, so 19 chances in 100.
        if (random_below(100) + 1 < (level - 10) / 2) *good = true;
    } else if (tval >= tval_magic_book && tval <= tval_tome) {
        if (random_below(80) + 1 < level) *good = true;
    }
}

// A random grid of the level that is open and free of monsters receives the object; after
// the tries it is lost.
void scatter_object(const object& obj) {
    for (int i = 0; i < chest_scatter_tries; i++) {
        int row = static_cast<int>(random_below(level_height));
        int column = static_cast<int>(random_below(level_width));
        // A rejected grid uses up one of the tries.
        if (cave_flags[pack_grid(row, column)] & grid_wall) continue;
        if (cave_monster_index[layer_index(row, column)] > 0) continue;
        drop_object_near(&obj, never_breaks, row, column);
        return;
    }
}

}  // namespace

bool open_chest(int row, int column, int chest) {
    object& c = object_list[chest];
    if (c.pval > 0) {
        int level = chest_level(chest);
        // A level 30 chest has a lock of difficulty 20. A failed pick returns before the traps and
        // the treasure, so the chest can be tried again.
        if (!try_to_pick_lock(2 * level / 3)) return true;
        gain_experience(level);
    }
    // Traps go first because an explosion or a scattering must empty the chest before the ordinary
    // drop looks at pval.
    trigger_chest_trap(row, column, chest);
    drop_chest_contents(false, row, column, chest);
    player->notice_flags |= notice_squelch;
    return false;
}

void trigger_chest_trap(int row, int column, int chest) {
    object& c = object_list[chest];
    if (c.pval <= 0) return;
    player_record* p = player;
    // Later traps keep the chest's level even after an earlier one emptied it.
    int level = chest_level(chest);
    // The set is copied before any trap fires, so the traps after an explosion still go off
    // although pval is 0 by then.
    uint16_t traps = chest_trap_set(c.pval);
    if (traps & chest_trap_lose_str) needle(stat_str);
    if (traps & chest_trap_lose_con) needle(stat_con);
    if (traps & chest_trap_poison) {
        show_message("A puff of green gas surrounds you!");
        poison_player(25);
    }
    if (traps & chest_trap_paralyze) {
        show_message("A puff of yellow gas surrounds you!");
        // The gas is announced either way; free action only spares the player the 11 to 30 turns
        // added to any paralysis already running.
        if (!p->ability_bytes[ability_free_act])
            set_timed_paralyzed(p->timer_paralysis + static_cast<int>(random_below(20)) + 11);
    }
    if (traps & chest_trap_summon) {
        show_message("You are enveloped in a cloud of smoke!");
        summon_at_chest(row, column, false, level, summon_any, static_cast<int>(random_below(3)) + 3);
    }
    if (traps & chest_trap_explode) {
        show_message("There is a sudden explosion!");
        show_message("Everything inside the chest is destroyed!");
        c.pval = 0;
        hurt_player(roll_dice(5, 8), "an exploding chest");
    }
    if (traps & chest_trap_scatter) {
        show_message("The contents of the chest scatter all over the dungeon!");
        // Must run while pval is non-zero, since the number of objects depends on it. After an
        // explosion in the same set there is nothing left to scatter.
        drop_chest_contents(true, row, column, chest);
        c.pval = 0;
    }
    if (traps & chest_trap_elementals) {
        show_message("Elemental beings appear to protect their treasures!");
        summon_at_chest(row, column, false, level, summon_elemental, static_cast<int>(random_below(3)) + 6);
    }
    if (traps & chest_trap_birds) {
        show_message("A storm of birds swirls around you!");
        // A level 30 chest gives 4 to 6 blasts of strength 6, followed by 7 to 11 birds.
        for (int i = static_cast<int>(random_below(3)) + 4; i > 0; i--)
            via_hook::project_at_grid(0, effect_force, row, column, level / 5, 7, true);
        summon_at_chest(row, column, true, level, summon_bird, static_cast<int>(random_below(5)) + level / 5 + 1);
    }
    if (traps & chest_trap_greater_summon) greater_summon(row, column, level);
    if (traps & chest_trap_dispel) dispelling_voices(row, column, level);
}

void drop_chest_contents(bool scatter, int row, int column, int chest) {
    object& c = object_list[chest];
    int level = chest_level(chest);
    // chest_level can come out negative; only its size matters for the treasure.
    if (level < 0) level = -level;
    int count = 0;
    // Small chests hold 3 to 5 objects and larger ones 5 to 7. A negative pval counts as filled
    // too.
    if (c.pval) count = static_cast<int>(random_below(3)) + (c.sval < small_chest_sval_limit ? 3 : 5);
    // These three globals steer generate_object for the whole loop. They are reset after it, or
    // later object generation would keep the chest's level and tval.
    no_chests_flag = 1;
    generation_level = static_cast<int16_t>(level);
    required_tval = static_cast<uint8_t>(pick_chest_drop_symbol());
    for (int i = 0; i < count; i++) {
        bool good, great;
        choose_quality(required_tval, level, &good, &great);
        object made;
        clear_object(&made);
        if (!generate_object(&made, good, great, true)) {
            // A failed attempt still uses up one of the count, and a new tval is drawn for the
            // next. After a success the tval is kept, so the objects of a chest tend to be of one
            // sort.
            required_tval = static_cast<uint8_t>(pick_chest_drop_symbol());
            continue;
        }
        if (scatter) scatter_object(made);
        else drop_object_near(&made, never_breaks, row, column);
    }
    required_tval = 0;
    no_chests_flag = 0;
    generation_level = player->current_depth;
    // With pval at 0, opening the chest again skips the lock, fires no trap and makes no objects.
    c.pval = 0;
    mark_object_known(&c);
    c.ident |= ident_fully_known;
}

int pick_chest_drop_symbol() {
    const p_chest* record = player_chest_record;
    if (!record) return default_chest_drop_tval;
    // The count is capped at the table size so that an oversized record cannot read past its
    // arrays.
    int entries = record->count < chest_entry_max ? record->count : chest_entry_max;
    int total = 0;
    for (int i = 0; i < entries; i++) total += record->weights[i];
    if (total <= 0) return default_chest_drop_tval;
    // With weights 3, 5 and 2 the roll is 0 to 9. A roll of 4 is not below 3, becomes 1 after the
    // subtraction, and falls below 5, so the second tval is returned.
    int roll = static_cast<int>(random_below(total));
    for (int i = 0; i < entries; i++) {
        if (roll < record->weights[i]) return record->tvals[i];
        roll -= record->weights[i];
    }
    return default_chest_drop_tval;
}
