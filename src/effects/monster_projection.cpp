// The monster pass of a projection: what each effect does to the monster on one grid.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "effects/effect_types.h"
#include "effects/monster_damage.h"
#include "effects/projection_passes.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "monsters/monster_view.h"
#include "world/level_layers.h"
#include "world/map_output.h"

namespace {

// Stun, confusion and fear are cut to this before they are stored, which keeps the sums within
// their one-byte counters.
constexpr int counter_limit = 200;
// Tested before a speed gain is added, so a monster at 149 can still be hasted to 159.
constexpr int speed_limit = 150;
// A monster at 61 can still be slowed to 51; one below 61 is slowed no further.
constexpr int slowest_slowed = 61;
constexpr int sleep_of_sleep_monster = 350;
constexpr int32_t noise_of_sound = 10000;
constexpr int flee_sound = 3;

// The specialties that strengthen the player's spells against monsters.
struct caster_gifts {
    bool beguile, charm, scare_bonus, holy_light;
    int turn_undead, turn_evil;
};

caster_gifts read_gifts() {
    caster_gifts g{};
    const bool holy = player_has_specialty(specialty_holy);
    const bool evil = player_has_specialty(specialty_evil);
    const bool strong = player_has_specialty(specialty_strong_magic);
    g.beguile = player_has_specialty(specialty_beguile);
    g.charm = player_has_specialty(specialty_charm);
    g.holy_light = player_has_specialty(specialty_holy_light);
    // The evil specialty is tested first here, and the holy one first on the next line, so a
    // caster with both and strong magic gets strength 2 against undead and evil alike. The number
    // picks the odds of a boost when the turning is cast.
    g.turn_undead = evil && strong ? 2 : holy && strong ? 1 : 0;
    g.turn_evil = holy && strong ? 2 : holy || (evil && strong) ? 1 : 0;
    g.scare_bonus = holy && strong;
    return g;
}

// One call's working state.
struct hit {
    int slot;
    int race;
    monster* m;
    const monster_race* r;
    // For effects that only change the monster's state this arrives as the spell's power, and
    // apply_effect sets it to 0 once it has been used. Whatever is left when apply_effect returns
    // is taken as real damage.
    int32_t damage;
    // The signed share of the damage that the terrain adds or takes away. It matters only for
    // effects that call full or half.
    int32_t adjustment;
    const char* note = nullptr;
    // Used when the damage exceeds the hit points, and also handed to damage_monster, whose own
    // additions may turn a survivable hit into a kill.
    const char* death = " dies.";
    int stun = 0, confusion = 0, fear = 0, sleep = 0;
    bool polymorph = false;
    bool noticed = false;
    // Ends the whole call after apply_effect: the monster is not hurt, woken or counted as hit.
    bool skip = false;

    bool has1(uint32_t bit) const { return r->flags1 & bit; }
    bool has2(uint32_t bit) const { return r->flags2 & bit; }
    bool has3(uint32_t bit) const { return r->flags3 & bit; }
    bool breathes(uint32_t bit) const { return r->spells1 & bit; }
    bool named(const char* prefix) const { return std::strncmp(race_name(race), prefix, std::strlen(prefix)) == 0; }
    // The zero test is needed because strchr would match a missing symbol with the end of the set.
    bool symbol_in(const char* set) const { return r->default_char && std::strchr(set, r->default_char); }
    // Noticed when the monster is visible.
    void seen() { noticed = m->visible; }
    // The lore learns the bit of flag word 3, for a visible monster only.
    void learn(uint32_t bit) const {
        if (m->visible) learn_race_flag_bits(race, lore_flags3, bit);
    }
    void full() { damage += adjustment; }
    void half() { damage += adjustment / 2; }
    // The reduction for an elemental immunity: 100 becomes 11.
    void ninth() { damage /= 9; }
    // Divides by 14 to 16 after tripling, so 100 becomes 21, 20 or 18.
    void strongly() { damage = damage * 3 / (14 + static_cast<int32_t>(random_below(3))); }
    // The mildest of the random cuts: 100 becomes 60, 50 or 42.
    void partly() { damage = damage * 3 / (5 + static_cast<int32_t>(random_below(3))); }
    // For plasma against both fire and lightning immunity: 100 becomes 27, 25 or 23.
    void doubly() { damage = damage * 3 / (11 + static_cast<int32_t>(random_below(3))); }
    // random_below(d < 241 ? d / divisor : cap) + 1.
    int32_t by_damage(int divisor, int cap) const {
        // Uses the damage as it stands at the call, so a resistance applied earlier also shortens
        // the effect. With divisor 8, 80 damage gives 1 to 10, and above 240 the cap takes over.
        return static_cast<int32_t>(random_below(damage < 241 ? damage / divisor : cap)) + 1;
    }
    void mark_grid() const { cave_flags[pack_grid(m->row, m->column)] |= grid_temporary; }
    // Takes back an earlier seen, so it has to come after that call.
    void unaffected() {
        note = " is unaffected!";
        noticed = false;
    }
};

// A spell's power, boosted by the caster's gifts, then by half again with BEGUILE.
int32_t boosted(int32_t p, bool first_gift, int first_chance, bool beguile) {
    // The roll of 1 in 6 is also open to a caster whose gift failed its own roll. A power of 60
    // becomes 90 through the gift or 80 through the common roll, and BEGUILE then makes these 135
    // or 120.
    if (first_gift && one_in(first_chance)) {
        p += p / 2;
    } else if (one_in(6)) {
        p += p / 3;
    }
    if (beguile) p += p / 2;
    return p;
}

// Rolls 1 to p and fails below the needed value. Power 40 against a level 20 monster with margin 2
// needs 22, so 21 rolls in 40 fail.
bool power_fails(int32_t p, int needed) { return random_below(p) + 1 < needed; }

void immune_element(hit& h, uint32_t immunity) {
    if (!h.has3(immunity)) return;
    h.note = " resists a lot.";
    // Terrain has to be added before this, so that the cut covers the adjusted damage.
    h.ninth();
    h.learn(immunity);
}

void resist_breath(hit& h, bool resists, const char* note = " resists.") {
    if (!resists) return;
    h.note = note;
    h.strongly();
}

void holy_light(hit& h, int who, const caster_gifts& g, bool weak) {
    // Only a negative who, the player, can dismay a monster this way.
    if (who >= 0 || !(h.has3(mon3_UNDEAD) || h.has3(mon3_HURT_LITE) || h.has3(mon3_EVIL))) return;
    if (!g.holy_light || !one_in(weak ? 5 : 3)) return;
    const int plev = player->character_level;
    // At character level 30 the weak light rolls 1 to 40 and the full light 1 to 60. The roll must
    // reach the monster's level plus 2, or plus 20 for a unique.
    const int64_t roll = weak ? random_below(plev + 10) + 1 : random_below(plev * 3 / 2 + 15) + 1;
    if (roll < h.r->level + (h.has1(mon1_UNIQUE) ? 20 : 2)) return;
    h.fear = weak ? roll_dice(3, plev / 2) + 1 : roll_dice(3, plev * 3 / 4) + 1;
    // This replaces the note the light effect has already set, so the holy part has to run last.
    h.note = " is dismayed by the Light!";
    h.noticed = false;
}

void dispel(hit& h, bool applies, uint32_t learnt) {
    if (!applies) {
        // A monster of the wrong kind is left wholly alone; for the right kind the damage stays as
        // given, without terrain or resistance.
        h.skip = true;
        return;
    }
    if (learnt) h.learn(learnt);
    h.note = " shudders.";
    h.death = " dissolves!";
    h.seen();
}

// The effect's own part: damage, resistance, status amounts, messages and learning.
void apply_effect(hit& h, int who, int effect, const caster_gifts& g) {
    monster& m = *h.m;
    const int level = h.r->level;
    const bool unique = h.has1(mon1_UNIQUE);
    switch (effect) {
        case effect_boulder:
        case effect_sling_shot:
        case effect_arrow:
        case effect_missile:
        case effect_dart:
            h.full();
            // Armour of 50 turns aside 50 rolls in 200, a quarter of the shots. A miss only sets
            // the damage to 0, so the monster is still woken by it.
            if (random_below(200) < h.r->ac) {
                show_message(effect == effect_boulder ? "The boulder misses." : "The missile misses.");
                h.damage = 0;
            }
            h.seen();
            if (effect == effect_boulder && h.damage > 15 && one_in(2)) h.stun = h.by_damage(8, 32);
            break;
        case effect_acid: h.full(), immune_element(h, mon3_IM_ACID), h.seen(); break;
        case effect_lightning:
            h.full();
            immune_element(h, mon3_IM_ELEC);
            h.seen();
            // The damage here already includes terrain, and an immune monster is not stunned even
            // if the reduced damage is above 10.
            if (!h.has3(mon3_IM_ELEC) && h.damage > 10 && one_in(2)) h.stun = h.by_damage(8, 32);
            break;
        case effect_fire:
        case effect_hellfire: h.full(), immune_element(h, mon3_IM_FIRE), h.seen(); break;
        case effect_cold: h.full(), immune_element(h, mon3_IM_COLD), h.seen(); break;
        case effect_poison: h.half(), immune_element(h, mon3_IM_POIS), h.seen(); break;
        case effect_plasma: {
            h.full();
            const bool fire = h.has3(mon3_IM_FIRE), elec = h.has3(mon3_IM_ELEC);
            // The plasma kinds are tested before the two immunities, so their stronger resistance
            // applies even to a monster that also has both. Only the immunity branches teach the
            // lore anything, and a single immunity is learnt just half the time.
            if (h.named("Plasma") || h.breathes(mspell1_BRTH_PLAS) || h.has3(mon3_RES_PLAS)) {
                resist_breath(h, true, " resists a lot.");
            } else if (fire && elec) {
                h.note = " resists a lot.";
                h.doubly();
                h.learn(mon3_IM_FIRE | mon3_IM_ELEC);
            } else if (fire || elec) {
                h.note = " resists somewhat.";
                h.partly();
                if (fire && one_in(2)) h.learn(mon3_IM_FIRE);
                if (elec && one_in(2)) h.learn(mon3_IM_ELEC);
            }
            h.seen();
            break;
        }
        case effect_ice:
            h.full();
            immune_element(h, mon3_IM_COLD);
            h.seen();
            if (!h.has3(mon3_IM_COLD)) h.stun = h.by_damage(12, 20);
            break;
        case effect_weak_light:
            h.half();
            if (h.has3(mon3_HURT_LITE)) {
                h.learn(mon3_HURT_LITE);
                h.note = " cringes from the light!";
                h.death = " shrivels away in the light!";
                h.seen();
            } else {
                h.damage = 0;
            }
            // Runs for both branches, because an undead or evil monster that light cannot hurt may
            // still be frightened by it.
            holy_light(h, who, g, true);
            break;
        case effect_light:
            h.half();
            // A light breather resists even if it is also marked as hurt by light.
            if (h.breathes(mspell1_BRTH_LITE)) {
                resist_breath(h, true);
            } else if (h.has3(mon3_HURT_LITE)) {
                h.learn(mon3_HURT_LITE);
                h.damage = h.damage * 3 / 2;
                h.note = " cringes from the light!";
                h.death = " shrivels away in the light!";
            }
            h.seen();
            holy_light(h, who, g, false);
            break;
        case effect_dark:
        case effect_night:
            h.half();
            if (h.breathes(mspell1_BRTH_DARK)) {
                resist_breath(h, true);
            } else if (h.has2(mon2_SHADOW_MAGIC) || h.has3(mon3_ORC)) {
                h.note = " resists somewhat.";
                h.partly();
            }
            h.seen();
            break;
        case effect_confusion:
            h.half();
            // Rolled from the damage before any resistance is taken off. A monster that cannot be
            // confused still gets an amount here, and it is dropped when the status counters are
            // raised.
            h.confusion = h.by_damage(16, 15);
            if (h.breathes(mspell1_BRTH_CONFU)) {
                resist_breath(h, true);
            } else if (h.has3(mon3_NO_CONF)) {
                h.note = " resists somewhat.";
                h.partly();
            }
            h.seen();
            break;
        case effect_sound:
            h.half();
            resist_breath(h, h.breathes(mspell1_BRTH_SOUND));
            h.seen();
            h.stun = h.by_damage(8, 30);
            break;
        case effect_shards: h.full(), resist_breath(h, h.breathes(mspell1_BRTH_SHARD)), h.seen(); break;
        case effect_inertia: h.half(), resist_breath(h, h.breathes(mspell1_BRTH_INER)), h.seen(); break;
        case effect_gravity:
            resist_breath(h, h.breathes(mspell1_BRTH_GRAV));
            h.seen();
            h.mark_grid();
            break;
        case effect_force:
            h.full();
            resist_breath(h, h.breathes(mspell1_BRTH_FORCE));
            h.seen();
            h.stun = h.by_damage(12, 20);
            h.mark_grid();
            break;
        case effect_water:
        case effect_storm:
            h.full();
            if (h.has3(mon3_RES_WATE) || h.named("Water")) {
                h.note = " is immune.";
                h.damage = 0;
            }
            h.seen();
            if (effect == effect_water) break;
            if (h.has3(mon3_IM_ELEC)) {
                h.note = " resists.";
                h.learn(mon3_IM_ELEC);
                h.damage /= 2;
            } else if (h.damage && one_in(6)) {
                h.note = " is struck by lightning!";
                h.damage += h.damage / 2;
            }
            if (h.damage > 50 && one_in(2)) h.stun = h.by_damage(12, 20);
            if (h.has3(mon3_NO_CONF)) {
                h.learn(mon3_NO_CONF);
            } else if (h.damage > 20 && one_in(3)) {
                // More than 20 damage makes the range at least 2 wide: 45 damage gives 2 to 5
                // turns of confusion.
                h.confusion = static_cast<int>(random_below(h.damage / 10)) + 2;
            }
            h.mark_grid();
            break;
        case effect_nexus:
            resist_breath(h, h.has3(mon3_RES_NEXU) || h.breathes(mspell1_BRTH_NEXUS) || h.named("Nexus"));
            h.seen();
            h.mark_grid();
            break;
        case effect_nether:
            h.half();
            // Undead are tested first, then resistance, then evil, and only the first match
            // applies. Evil alone cuts 100 to 66.
            if (h.has3(mon3_UNDEAD)) {
                h.note = " is immune.";
                h.damage = 0;
                h.learn(mon3_UNDEAD);
            } else if (h.has3(mon3_RES_NETH) || h.breathes(mspell1_BRTH_NETHR)) {
                resist_breath(h, true);
            } else if (h.has3(mon3_EVIL)) {
                h.note = " resists somewhat.";
                h.damage = h.damage * 2 / 3;
                h.learn(mon3_EVIL);
            }
            h.seen();
            break;
        case effect_chaos:
            h.half();
            // Only a request: uniques are excluded later, and other monsters still get a roll
            // against their level.
            h.polymorph = !h.breathes(mspell1_BRTH_CHAOS);
            resist_breath(h, h.breathes(mspell1_BRTH_CHAOS));
            h.seen();
            h.confusion = h.by_damage(12, 20);
            break;
        case effect_disenchant:
            if (h.has3(mon3_RES_DISE) || h.breathes(mspell1_BRTH_DISEN) || h.named("Disen")) {
                resist_breath(h, true);
            } else {
                // Burns a fifth of the damage as mana: 60 damage takes 12 from a monster with 20.
                // The minimum keeps the byte from wrapping below zero.
                m.current_mana = static_cast<uint8_t>(m.current_mana - std::min<int32_t>(h.damage / 5, m.current_mana));
            }
            h.seen();
            break;
        case effect_time: resist_breath(h, h.breathes(mspell1_BRTH_TIME)), h.seen(); break;
        case effect_mana:
        case effect_meteor: h.full(), h.seen(); break;
        case effect_drain_orb:
            h.half();
            if (h.has3(mon3_EVIL)) {
                h.note = " is hit hard.";
                h.damage = h.damage * 3 / 2;
                h.learn(mon3_EVIL);
            }
            h.seen();
            break;
        case effect_dispel_life:
            if (h.has3(mon3_UNDEAD)) {
                h.note = " is immune.";
                h.damage = 0;
                h.learn(mon3_UNDEAD);
                h.seen();
            }
            break;
        case effect_stone_to_mud:
            if (h.has3(mon3_HURT_ROCK)) {
                h.learn(mon3_HURT_ROCK);
                h.note = " loses some skin!";
                h.death = " dissolves!";
                h.seen();
            } else {
                h.damage = 0;
            }
            break;
        case effect_hold:
        case effect_hold_undead: {
            const bool undead_only = effect == effect_hold_undead;
            if (undead_only && !h.has3(mon3_UNDEAD)) {
                h.skip = true;
                break;
            }
            // The general hold does no harm; the undead version leaves its damage in place.
            if (!undead_only) h.damage = 0;
            const int64_t roll = random_below(undead_only ? level : level * 3 / 2) + 1;
            // Against a level 40 monster the general hold rolls 1 to 60, and a level 25 character
            // loses on anything above 50. Even a good roll is thrown away 1 time in 4, or 1 in 5
            // for the undead version.
            if (player->character_level * 2 < roll || one_in(undead_only ? 5 : 4)) {
                h.note = " fights off your spell.";
            } else {
                // Lasts 6 to 12 for the undead version and 5 to 10 for the general one.
                m.hold_counter = static_cast<uint8_t>(undead_only ? random_below(7) + 6 : random_below(6) + 5);
                h.note = " is Held within your magics!";
            }
            h.seen();
            break;
        }
        case effect_banish_undead:
        case effect_banish_evil:
        case effect_teleport_other:
            // Nothing is moved here: the monster's grid is only marked, and no damage is done.
            h.damage = 0;
            h.mark_grid();
            break;
        case effect_turn_undead:
        case effect_turn_evil:
        case effect_scare: {
            const bool undead = effect == effect_turn_undead, evil = effect == effect_turn_evil;
            if ((undead && !h.has3(mon3_UNDEAD)) || (evil && !h.has3(mon3_EVIL))) {
                h.skip = true;
                break;
            }
            if (undead) h.learn(mon3_UNDEAD);
            if (evil) h.learn(mon3_EVIL);
            int32_t p = h.damage;
            h.damage = 0;
            h.seen();
            if (undead) {
                // The stronger gift succeeds half the time and the weaker a quarter. When it
                // fails, the 1 in 6 chance of a third more power remains.
                if ((g.turn_undead == 2 && one_in(2)) || (g.turn_undead == 1 && one_in(4))) {
                    p += p / 2;
                } else if (one_in(6)) {
                    p += p / 3;
                }
                if (g.beguile) p += p / 2;
            } else {
                if (evil && g.turn_evil == 2 && one_in(3)) {
                    // Only the stronger gift against evil adds a half. The weaker one and the
                    // scare bonus add a third, and a stronger gift that fails its roll can still
                    // get that third from the 1 in 6 chance.
                    p += p / 2;
                } else if ((evil ? g.turn_evil == 1 && one_in(4) : g.scare_bonus && one_in(3)) || one_in(6)) {
                    p += p / 3;
                }
                if (g.beguile) p += p / 2;
            }
            const int margin = undead ? (unique ? 10 : 2)
                               : evil ? (unique ? 20 : h.has3(mon3_UNDEAD) ? 10 : 2)
                                      : (unique || h.has3(mon3_UNDEAD) ? 20 : 2);
            bool resisted = power_fails(p, level + margin);
            // NO_FEAR does not protect undead from turning, but it defeats the other two effects
            // whatever the power roll gave.
            if (!undead && h.has3(mon3_NO_FEAR)) {
                h.learn(mon3_NO_FEAR);
                resisted = true;
            }
            if (resisted) {
                h.unaffected();
            } else {
                // With power 40, turning gives 3d20 + 1, from 4 to 61, and scaring gives 4d20 + 1,
                // from 5 to 81.
                h.fear = roll_dice(undead || evil ? 3 : 4, p / 2) + 1;
            }
            break;
        }
        case effect_dispel_undead: dispel(h, h.has3(mon3_UNDEAD), mon3_UNDEAD); break;
        case effect_dispel_evil: dispel(h, h.has3(mon3_EVIL), mon3_EVIL); break;
        case effect_dispel_non_evil: dispel(h, !h.has3(mon3_EVIL), 0); break;
        case effect_dispel_demons: dispel(h, h.has3(mon3_DEMON), mon3_DEMON); break;
        case effect_dispel_dragons: dispel(h, h.has3(mon3_DRAGON), mon3_DRAGON); break;
        case effect_dispel_all: dispel(h, true, 0); break;
        case effect_snuff_life:
            // All or nothing: the damage has to exceed the hit points, which is also the later
            // test for death, or it does no harm at all.
            if (m.hit_points < h.damage) {
                static const char* const last_words[] = {" falls suddenly silent!", " lies stiff and still!",
                                                         " dies in a fit of agony!", " squeals and topples over!",
                                                         " is snuffed out!", " shrieks in mortal pain!"};
                const int64_t k = random_below(18);
                // Two times in three the plain text is used; each of the other six comes up once
                // in 18.
                h.death = k < 12 ? " collapses." : last_words[k - 12];
            } else {
                h.damage = 0;
                h.note = " is unaffected.";
            }
            h.seen();
            break;
        case effect_clone:
            m.hit_points = m.max_hit_points;
            if (m.current_speed < speed_limit) m.current_speed = static_cast<uint8_t>(m.current_speed + 5);
            if (breed_monster(h.slot)) h.note = " spawns!";
            h.seen();
            h.damage = 0;
            break;
        case effect_polymorph:
            h.seen();
            // Power 50 rolls 11 to 50, and a roll below the monster's level is resisted. The lower
            // bound of 1 keeps the range valid for a power of 10 or less.
            if (unique || random_below(std::max<int32_t>(h.damage - 10, 1)) + 11 < level) {
                h.unaffected();
            } else {
                h.polymorph = true;
            }
            h.damage = 0;
            break;
        case effect_heal_monster:
            m.sleep_counter = 0;
            // The sum is formed in 32 bits and cut to the maximum before it goes back into the
            // 16-bit field.
            m.hit_points = static_cast<int16_t>(std::min<int32_t>(m.hit_points + h.damage, m.max_hit_points));
            if (player->health_bar_monster == h.slot) player->redraw_flags |= redraw_health;
            h.note = " looks healthier.";
            h.seen();
            h.damage = 0;
            break;
        case effect_haste_monster:
            if (m.current_speed < speed_limit) m.current_speed = static_cast<uint8_t>(m.current_speed + 10);
            h.note = " starts moving faster.";
            h.seen();
            h.damage = 0;
            break;
        case effect_slow_monster:
        case effect_confuse_monster:
        case effect_sleep_monster: {
            // Read before the damage is cleared, since for these three effects it is the spell's
            // power.
            const int32_t p = boosted(h.damage, g.charm, 3, g.beguile);
            h.damage = 0;
            h.seen();
            const int margin = unique                                                      ? 20
                               : effect == effect_confuse_monster && h.has3(mon3_UNDEAD) ? 15
                                                                                          : 2;
            bool resisted = power_fails(p, level + margin);
            const uint32_t refusal = effect == effect_confuse_monster ? mon3_NO_CONF
                                     : effect == effect_sleep_monster ? mon3_NO_SLEEP
                                                                      : 0;
            // The immunity wins even after a good power roll, and seeing it at work teaches the
            // lore about it.
            if (refusal && h.has3(refusal)) {
                h.learn(refusal);
                resisted = true;
            }
            if (resisted) {
                h.unaffected();
            } else if (effect == effect_confuse_monster) {
                h.confusion = roll_dice(3, p / 5) + 1;
            } else if (effect == effect_sleep_monster) {
                h.note = " falls asleep!";
                h.sleep = sleep_of_sleep_monster;
            } else if (m.current_speed >= slowest_slowed && h.r->speed - m.current_speed <= 10) {
                m.current_speed = static_cast<uint8_t>(m.current_speed - 10);
                h.note = " starts moving slower.";
            }
            break;
        }
        case effect_annihilate:
            h.half();
            h.seen();
            if (h.has3(mon3_UNDEAD) || h.has3(mon3_DEMON) || h.symbol_in("Egv")) {
                // Masked with the race's own flags, so a monster caught by its symbol alone
                // teaches nothing false.
                h.learn(h.r->flags3 & (mon3_UNDEAD | mon3_DEMON));
                h.damage = 0;
                h.unaffected();
            }
            break;
        default: h.skip = true; break;
    }
}

// Polymorph: false when the pass ends because the new monster found no place.
bool change_race(hit& h, int row, int column) {
    const int new_race = choose_polymorph_race(h.race);
    // With no other race chosen, or one that cannot stand here, the old monster stays and takes
    // the effect's damage as usual.
    if (new_race == h.race || !can_race_occupy_grid(new_race, row, column, true)) {
        h.note = " is unaffected!";
        return true;
    }
    h.note = " changes!";
    h.seen();
    h.damage = 0;
    // The old monster has to leave first to free the grid for the new one. If the placement then
    // fails, the grid stays empty and the caller must stop using the old slot.
    remove_monster_by_index(h.slot);
    if (!place_monster_with_company(row, column, new_race, false, false)) return false;
    // The new monster may have any slot, so it is looked up through the grid, and the pointers are
    // renewed for the rest of the call.
    h.slot = cave_monster_index[layer_index(row, column)];
    h.m = &monster_list[h.slot];
    h.r = &monster_race_table[h.m->race];
    return true;
}

void raise_counter(uint8_t& counter, int amount, const char* fresh, const char* more, hit& h) {
    h.noticed = h.m->visible;
    // A fresh counter takes the full amount and a running one only half: 20 with 10 more becomes
    // 25.
    const int value = counter ? counter + amount / 2 : amount;
    h.note = counter ? more : fresh;
    counter = static_cast<uint8_t>(std::min(value, counter_limit));
}

// What a survivor's hit looks like: the note or the pain, then its flight.
void tell(const hit& h, const char* name, bool afraid) {
    // The note takes the place of the pain message, so a survivor gets one or the other; an unseen
    // monster can only get the pain report.
    if (h.note && h.m->visible) {
        show_message_formatted("%^s%s", name, h.note);
    } else if (h.damage > 0) {
        report_monster_pain(h.slot, h.damage);
    }
    if (afraid && h.m->visible) {
        play_message_sound(flee_sound);
        show_message_formatted("%^s flees in terror!", name);
    }
}

}  // namespace

bool project_onto_monster(int who, int row, int column, int damage, int effect, int flags) {
    if (!grid_on_level(row, column) || !cave_monster_index || !monster_list) return false;
    const int slot = cave_monster_index[layer_index(row, column)];
    if (!is_live_monster(slot) || slot >= monster_list_end) return false;
    const int feature = cave_feature[layer_index(row, column)];
    // A monster inside a wall grid is out of reach, except in trees and rubble, which only give
    // cover.
    if ((cave_flags[pack_grid(row, column)] & grid_wall) && feature != feat_tree && feature != feat_rubble) return false;
    if (slot == who) return false;
    monster& m = monster_list[slot];
    // Applies only to a monster caster, and its slot is checked before its race is read.
    if ((flags & proj_spare_kin) && who > 0 && is_live_monster(who) && monster_list[who].race == m.race) return false;

    hit h{slot, m.race, &m, &monster_race_table[m.race], std::clamp<int32_t>(damage, 0, monster_damage_most), 0};
    const int entry_race = h.race;
    char name[monster_name_size];
    // Taken now because the name is still needed after the monster has been removed or has changed
    // race.
    format_monster_name(name, slot, 0);
    if (m.hold_counter) {
        show_message_formatted("%^s is in stasis, and cannot be harmed.", name);
        return false;
    }
    const caster_gifts gifts = read_gifts();

    const int32_t d = h.damage;
    const bool hot = effect == effect_fire || effect == effect_plasma || effect == effect_hellfire;
    const bool wet = effect == effect_water || effect == effect_storm;
    const bool cold = effect == effect_cold || effect == effect_ice || wet;
    if (feature == feat_lava) {
        // For 90 damage, lava adds 18 to hot effects and takes 30 from cold or wet ones; below,
        // water takes 45 from hot effects and adds 30 to wet ones.
        h.adjustment = hot ? d / 5 : cold ? -(d / 3) : 0;
    } else if (feature == feat_water) {
        h.adjustment = hot ? -(d / 2) : wet ? d / 3 : 0;
    } else if (feature == feat_tree || feature == feat_rubble) {
        // A monster that can move escapes the effect entirely 1 time in 4; otherwise the cover
        // takes a quarter, 22 of 90.
        if (!h.has1(mon1_NEVER_MOVE) && one_in(4)) {
            show_message_formatted(feature == feat_tree ? "%^s hides behind a tree!" : "%^s ducks behind a boulder!",
                                   name);
            return false;
        }
        h.adjustment = -(d / 4);
    }
    // Set before apply_effect, so that an effect with a death text of its own can replace it.
    if (is_destroyed_not_slain(h.race)) h.death = " is destroyed.";

    apply_effect(h, who, effect, gifts);
    if (h.skip) return false;

    if (h.has1(mon1_UNIQUE)) {
        h.polymorph = false;
        // Death needs hit points below zero, so this limit leaves a unique with at least 0 and
        // another monster's effect cannot kill it.
        if (who > 0) h.damage = std::min<int32_t>(h.damage, m.hit_points);
    }
    if (h.damage > h.m->hit_points) {
        h.note = h.death;
    } else {
        bool status = true;
        // A level 30 monster changes on 60 rolls in 90, and one of level 90 or more never does. A
        // passed roll also rules out stun and confusion, whether or not a new race is found.
        if (h.polymorph && random_below(90) + 1 > h.r->level) {
            status = false;
            // Saved before the change, because the old slot may be gone by the time it is
            // returned.
            const bool was_visible = m.visible;
            if (!change_race(h, row, column)) {
                redraw_grid(row, column);
                return was_visible;
            }
        }
        if (status) {
            // At most one of the two is raised, stun first. Breathers of sound or force shrug off
            // the stun, and confusion is then tried in its place.
            if (h.stun && !h.breathes(mspell1_BRTH_SOUND | mspell1_BRTH_FORCE)) {
                raise_counter(h.m->stun_counter, h.stun, " is dazed.", " is more dazed.", h);
            } else if (h.confusion && !h.has3(mon3_NO_CONF) && !h.breathes(mspell1_BRTH_CONFU | mspell1_BRTH_CHAOS)) {
                raise_counter(h.m->confusion_counter, h.confusion, " looks confused.", " looks more confused.", h);
            }
        }
    }
    // Bound only now, since a polymorph may have moved the monster to another slot and m would
    // still refer to the old one.
    monster& target = *h.m;
    if (h.fear) {
        // Stored before the damage is dealt, so update_fear can wear this new fear down again with
        // the same hit.
        target.fear_counter = static_cast<uint8_t>(std::min(target.fear_counter + h.fear, counter_limit));
        target.min_range = 0;
    }

    bool died = false;
    if (who <= 0) {
        bool fear_flag = false;
        // damage_monster prints the kill message and gives the experience, so only a survivor is
        // left to describe here.
        died = damage_monster(h.slot, h.damage, &fear_flag, h.death);
        if (!died) tell(h, name, fear_flag || h.fear);
    } else {
        if (player->health_bar_monster == h.slot) player->redraw_flags |= redraw_health;
        target.sleep_counter = 0;
        target.mflag |= mflag_active;
        const int32_t left = int32_t{target.hit_points} - h.damage;
        if (left < 0) {
            died = true;
            // A victim of another monster leaves its drops, but the player gets no experience for
            // it. The death has to be handled while the slot is live, and the message afterwards
            // uses the saved name.
            handle_monster_death(h.slot);
            remove_monster_by_index(h.slot);
            if (h.note) show_message_formatted("%^s%s", name, h.note);
        } else {
            target.hit_points = static_cast<int16_t>(left);
            tell(h, name, h.fear);
        }
    }
    if (!died) {
        if (h.sleep) {
            // Sleep has to be set last, because both damage paths wake the monster and mark it
            // active. A dead monster's slot must not be touched, which the enclosing test ensures.
            target.sleep_counter = static_cast<int16_t>(h.sleep);
            target.mflag &= static_cast<uint8_t>(~mflag_active);
        }
        refresh_monster_view(h.slot, false);
    }

    redraw_grid(row, column);
    // Compared with the race at entry, so the recall window is refreshed even when the monster has
    // died or changed.
    if (entry_race == player->recall_race) player->subwindow_flags |= window_monster_recall;
    projected_monster_row = row;
    projected_monster_column = column;
    projected_monster_count++;

    // Sound replaces the noise with a fixed value whoever caused it. Other effects of the player
    // do so only for the first monster counted, and only if damage remains; a noise level of 1000
    // gives 3000.
    if (effect == effect_sound) {
        action_noise = noise_of_sound;
    } else if (projected_monster_count == 1 && who <= 0 && h.damage) {
        action_noise = static_cast<int32_t>(player->noise_level / 2 + 2500);
    }
    return h.noticed;
}
