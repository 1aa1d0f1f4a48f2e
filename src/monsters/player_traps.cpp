/*
 * Takes a monster stepping onto one of the player's traps through a fixed series of tests before
 * the trap acts. The trap's kind is set against the race's way of moving, then a SMART race may
 * disarm it, then a wary monster may step round it; past these the trap is announced, its breaking
 * rolled, the damage worked out and the effect applied. One trap_meeting carries the slot, grid,
 * kind, name and death flag through the helpers. A trap that breaks is removed only after its
 * effect has run, and the monster's record is updated last, if it survived.
 */
#include "monsters/player_traps.h"

#include <algorithm>
#include <climits>

#include "effects/area_effects.h"
#include "effects/effect_types.h"
#include "effects/monster_damage.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "monsters/monster_hooks.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

constexpr int trap_source = -1;  // the player set it
constexpr long finding_skill_limit = 215;
constexpr long damage_limit = 32767;

// Counters are bytes: they stop at their largest value.
uint8_t saturated_counter(long value) { return static_cast<uint8_t>(std::clamp(value, 0L, long{UINT8_MAX})); }
int damage_amount(long value) { return static_cast<int>(std::clamp(value, 0L, damage_limit)); }

struct trap_meeting {
    int slot;
    int row, column;
    int trap;
    char name[monster_name_size];
    bool killed;  // damage_monster said so
    bool visible() const { return monster_list[slot].visible; }
    // Only direct damage reports a death back through killed; a death from a ball or a dispelling
    // shows as a slot whose race is 0, so both must be asked.
    bool alive() const { return !killed && monster_list[slot].race != 0; }
    // A message about the monster, shown only while the player perceives it.
    void tell(const char* format) const {
        if (visible()) show_message_formatted(format, name);
    }
};

// Whether the monster sets the trap off as it steps on it.
bool sets_trap_off(const trap_meeting& t, const monster_race& race) {
    const bool walks_through = race.flags2 & mon2_PASS_WALL;
    const bool flies = race.flags2 & mon2_FLYING;
    switch (t.trap) {
        case trap_netted:
            if (flies) return true;
            t.tell("%^s avoids your netted trap.");
            return false;
        case trap_spirit:
            if (walks_through) return true;
            t.tell("%^s ignores your spirit trap.");
            return false;
        case trap_stasis: return true;
        default:
            // A wall-walker or a flier still trips these traps one time in four. Flying alone is
            // no escape from lightning.
            if (!(walks_through || (flies && t.trap != trap_lightning)) || random_below(4) == 0) return true;
            t.tell("%^s flies over your trap.");
            return false;
    }
}

// An unseen monster on a grid in view is reported as something. Out of view only a noise is heard,
// and confusion, portal and stasis traps make none.
void announce_trap(const trap_meeting& t) {
    if (t.visible()) {
        show_message_formatted("%^s sets off your cunning trap!", t.name);
    } else if (cave_flags[pack_grid(t.row, t.column)] & grid_in_view) {
        show_message("Something sets off your cunning trap!");
    } else if (t.trap != trap_confusion && t.trap != trap_portal && t.trap != trap_stasis) {
        show_message("You hear anguished yells in the distance.");
    }
}

// Explosive and stasis traps work once; a sturdy one breaks one time in 8, the others one time in
// 3.
bool trap_breaks(int trap) {
    if (trap == trap_explosive || trap == trap_stasis) return true;
    return random_below(trap == trap_sturdy ? 8 : 3) == 0;
}

void confuse(const trap_meeting& t, const monster_race& race, long damage) {
    monster& m = monster_list[t.slot];
    // With damage 60 and race level 20 this is 0 to 89 less 20, and any r below 10 fails. An r of
    // 30 gives a counter of 24, or adds 12 to a monster already confused.
    const long r = random_below(damage * 3 / 2) - race.level;
    if (race.flags3 & mon3_NO_CONF) {
        t.tell("%^s is unaffected.");
        if (t.visible()) learn_race_flag_bits(m.race, lore_flags3, mon3_NO_CONF);
    } else if (r - 10 < 0) {
        t.tell("%^s is unaffected.");
    } else if (!m.confusion_counter) {
        m.confusion_counter = saturated_counter(r - 6);
        t.tell("%^s is confused.");
    } else {
        m.confusion_counter = saturated_counter(m.confusion_counter + (r - 10) / 2 + 2);
        t.tell("%^s is more confused.");
    }
}

void ball(const trap_meeting& t, int effect, long damage, int radius) {
    via_hook::project_at_grid(trap_source, effect, t.row, t.column, damage_amount(damage), radius, false);
}

void hurt(trap_meeting& t, long damage, bool* fear, const char* note) {
    t.killed = damage_monster(t.slot, damage_amount(damage), fear, note);
}

// The trap's own effect; true when damage_monster frightened the monster.
bool spring(trap_meeting& t, const monster_race& race, long damage, const char* note) {
    bool fear = false;
    switch (t.trap) {
        case trap_plain: hurt(t, damage, &fear, note); break;
        case trap_confusion: confuse(t, race, damage); break;
        case trap_poison_gas: ball(t, effect_poison, damage / 2, 3); break;
        case trap_lightning: ball(t, effect_lightning, damage * 7 / 8, 0); break;
        case trap_explosive:
            ball(t, effect_fire, damage * 3 / 8, 1);
            ball(t, effect_shards, damage * 3 / 8, 1);
            break;
        case trap_portal:
            t.tell("%^s is teleported.");
            teleport_monster_away(t.slot, damage_amount(damage / 10 + 5));
            break;
        case trap_stasis:
            // Damage 60 gives 8. The counter is replaced, not added to.
            monster_list[t.slot].hold_counter = saturated_counter(damage / 12 + 3);
            t.tell("%^s is caught in stasis!");
            break;
        case trap_drain_life: ball(t, effect_annihilate, damage * 3 / 4, 3); break;
        case trap_unmagic: ball(t, effect_disenchant, damage * 3 / 4, 0); break;
        case trap_dispelling:
            // Damage 60 becomes 31 to 45 here.
            project_on_monsters_near_grid(t.row, t.column, damage_amount(random_below(damage / 4) + damage / 2 + 1),
                                          effect_dispel_all);
            break;
        default:  // sturdy, netted, spirit and the kinds past dispelling
            hurt(t, damage * 3 / 4, &fear, note);
            break;
    }
    return fear;
}

void remove_trap(const trap_meeting& t) {
    set_grid_feature(t.row, t.column, feat_floor);
    // The count is kept from going below zero.
    if (monster_trap_count) monster_trap_count--;
}

}  // namespace

bool spring_player_set_trap(int slot, int row, int column) {
    // The layer is tested for null and the grid for being on the level before cave_feature is
    // indexed below.
    if (!is_live_monster(slot) || !grid_on_level(row, column) || !cave_feature) return false;
    trap_meeting t{slot, row, column, cave_feature[layer_index(row, column)], {}, false};
    if (t.trap < feat_monster_trap_first || t.trap > feat_monster_trap_last) return false;
    format_monster_name(t.name, slot, 0);
    monster& m = monster_list[slot];
    const monster_race& race = *race_record(m.race);
    if (!sets_trap_off(t, race)) return false;

    const long skill = player->disarm_skill;
    // Race level 40 gives 120; the limit takes hold from level 88.
    const long finding = std::min((long{race.level} + 20) * 2, finding_skill_limit);
    // With disarm skill 75 and finding 120, a roll of 1 to 120 must pass 60, an even chance.
    // Success removes the trap whatever its kind, without a breaking roll.
    if ((race.flags2 & mon2_SMART) && random_below(finding) + 1 > skill - 15) {
        t.tell("%^s finds your trap and disarms it.");
        remove_trap(t);
        return false;
    }
    const bool wary = m.mflag & mflag_trap_wary;
    // The halved threshold makes avoiding likelier than disarming: with the same numbers 90 rolls
    // in 120 pass 30. The trap stays for the next monster.
    if (wary && random_below(finding) + 1 > (skill - 15) / 2) {
        t.tell("%^s avoids your trap.");
        return false;
    }

    const char* note = is_destroyed_not_slain(m.race) ? " is destroyed." : " dies.";
    announce_trap(t);
    const bool breaks = trap_breaks(t.trap);
    const long level = player->character_level;
    // At character level 30 h is 66, so the damage starts between 37 and 102.
    const long h = level + level * level / 25;
    long damage = random_below(h) + h / 2 + 4;
    // A wary monster takes a third and is never open to the half-again bonus. For the others the
    // roll must pass the race's level plus 50, so a skill of 50 or less cannot win the bonus.
    if (wary) {
        damage /= 3;
    } else if (random_below(skill) + 1 > race.level + 50) {
        damage += damage / 2;
    }

    const bool frightened = spring(t, race, damage, note);
    const bool died = !t.alive();
    // A dead monster's slot must not be written to, so fear and wariness are for survivors.
    if (!died) {
        if (frightened) t.tell("%^s flees in terror!");
        // Below half its hit points the monster is sure to become wary, otherwise one time in
        // four; a STUPID race never does.
        if (!(race.flags2 & mon2_STUPID) && (m.hit_points < m.max_hit_points / 2 || random_below(4) == 0))
            m.mflag |= mflag_trap_wary;
    }
    if (breaks) remove_trap(t);
    // False covers evasion, disarming and survival alike, and after a portal trap the surviving
    // monster may be on another grid.
    return died;
}
