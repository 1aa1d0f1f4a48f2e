// The player pass of a projection: cover, dodging, resistance and each effect's side effects
// on the player standing on the grid.
#include <algorithm>
#include <cstring>

#include "effects/effect_types.h"
#include "effects/experience.h"
#include "effects/player_damage.h"
#include "effects/projection_passes.h"
#include "effects/resistance.h"
#include "effects/self_effects.h"
#include "effects/stat_changes.h"
#include "effects/stat_tables.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "game/energy.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "objects/object_record.h"
#include "world/level_layers.h"

namespace {

// Caps the incoming damage before terrain is counted, so the final figure can still be higher:
// 1600 of fire on lava becomes 2000.
constexpr int damage_most = 1600;
// At this cap, arrows, darts and sling shots lose 150/250 of their damage and boulders 150/300, so
// armour alone cannot cancel a large hit.
constexpr int armour_most = 150;
constexpr int shield_master_bonus = 3;
constexpr const char* sorcerer_name = "Vorthane, the Sorcerer";

// What the pass works with for one player on one grid.
struct strike {
    int effect;
    int damage;
    int adjust;           // the terrain's share, added to most damages
    // Taken once before the strike lands, so blindness the strike itself causes does not change
    // which messages its handler picks.
    bool blind;
    const monster_race* race;  // the casting monster's, or none
    int caster_distance;
    char killer[monster_name_size];
};

player_record& me() { return *player; }
bool has(int ability) { return player->ability_bytes[ability] != 0; }
int percent(int element) { return player_resist_percent(element); }
// Zero and negative percentages both count as unresisted, while even one percent of resistance
// stops the side effects guarded by this test.
bool unresisted(int element) { return percent(element) <= 0; }
// Yields the amount to take off the damage, not what remains, so callers subtract it.
int resisted(int damage, int element, int spread) { return compute_resisted_damage(damage, element, spread); }
bool saved(int difficulty) { return roll_saving_throw(difficulty); }
int experience() { return player->experience_points; }
// Gives 0 to range - 1, and callers add their own minimum: roll(5) + 3 is 3 to 7.
int roll(int range) { return static_cast<int>(random_below(range)); }

// Adds to the timer's present value instead of replacing it, so repeated strikes stack. The sum is
// made in 64 bits and clamped, which keeps a long timer from overflowing int.
void raise(bool (*set)(int), int now, int64_t amount) {
    set(static_cast<int>(std::clamp<int64_t>(now + amount, 0, INT32_MAX)));
}
void raise_blindness(int n) { raise(set_timed_blind, me().timer_blindness, n); }
void raise_confusion(int n) { raise(set_timed_confused, me().timer_confusion, n); }
void raise_fear(int n) { raise(set_timed_afraid, me().timer_fear, n); }
void raise_paralysis(int n) { raise(set_timed_paralyzed, me().timer_paralysis, n); }
void raise_hallucination(int n) { raise(set_timed_hallucinating, me().timer_hallucination, n); }
void raise_slowness(int n) { raise(set_timed_slow, me().timer_slowness, n); }
void raise_stun(int n) { raise(set_stun_level, me().stun_severity, n); }
void raise_cut(int n) { raise(set_cut_level, me().cut_severity, n); }

void drain(int64_t amount) { lose_experience(static_cast<int32_t>(std::clamp<int64_t>(amount, 0, INT32_MAX))); }

void hurt(const strike& s, int damage) { hurt_player(damage, s.killer); }

// A message only a blind player is given: one who sees knows what hit him.
void when_blind(const strike& s, const char* text) {
    if (s.blind) show_message(text);
}
const char* blind_or_seen(const strike& s, const char* blind_text, const char* seen_text) {
    return s.blind ? blind_text : seen_text;
}

int armour() { return std::min(me().real_base_armour + me().real_armour_bonus, armour_most); }

// Keeps a stat's index inside the tables, so neither lookup in dodge() reads past an end.
int table_row(int stat) { return std::clamp<int>(me().stat_table_index[stat], 0, stat_table_rows - 1); }

// Rewards a light load, agility and speed. Loads under 300 count as 300, which rules out a
// division by zero and bounds the first term: a carry limit of 60 gives at most 500 * 60 / 300 =
// 100. An armour_by_dex value of 124 adds nothing, and lower ones subtract.
int dodge() {
    int carry = carry_limit_by_str[table_row(stat_str)];
    int agility = armour_by_dex[table_row(stat_dex)];
    return 500 * carry / std::max<int>(me().carried_weight, 300) + 2 * (agility - 124) +
           energy_by_speed(me().speed_value);
}

// The roll runs from 1 to 75, so level 30 escapes 30 times in 75 and level 75 escapes every time.
bool evades() {
    return player_has_specialty(specialty_evasion) && roll(75) + 1 <= me().evasion_level;
}

// Callers read s.race->level straight after this test, so the check for a casting monster must
// stay in it.
bool can_dodge(const strike& s) {
    return !s.blind && !me().timer_confusion && !me().timer_paralysis && s.race;
}

// A shield worn on the arm, not slung on the back, stops a missile or a shard now and then.
bool shield_blocks(int range) {
    const object& shield = inventory[slot_shield];
    if (!shield.kind || me().shield_on_back) return false;
    int bonus = player_has_specialty(specialty_shield_mast) ? shield_master_bonus : 0;
    // A smaller range blocks more often: a shield of 9 with the specialty's 3 stops an arrow 12
    // times in 48, but blunts shards 12 times in 24.
    return roll(range) < shield.ac + bonus;
}

// The named sorcerer and the wraith lords strike hardest.
bool is_great_shadow_caster(const monster_race* race) {
    if (!race) return false;
    if ((race->flags1 & mon1_UNIQUE) && race->default_char == 'W') return true;
    // The race's number is its offset in monster_race_table, so race must point into that table.
    const int index = static_cast<int>(race - monster_race_table);
    return std::strncmp(race_name(index), sorcerer_name, std::strlen(sorcerer_name)) == 0;
}

bool is_shadow_caster(const strike& s) { return s.race && (s.race->flags2 & mon2_SHADOW_MAGIC); }

// Hold life takes the smaller of the two losses.
void lose_life(int hold_floor, int plain_floor) {
    // With 50000 experience and both floors at 100, hold life loses 2 * (50 + 100) = 300, where a
    // player without it loses 2 * (500 + 100) = 1200.
    if (has(ability_hold_life)) {
        show_message("You feel your life slipping away!");
        drain(2 * (static_cast<int64_t>(experience()) / 1000 + hold_floor));
    } else {
        show_message("You feel your life draining away!");
        drain(2 * (static_cast<int64_t>(experience()) / 100 + plain_floor));
    }
}

// A dart's drain: hold life keeps the smaller loss only one time in four.
void dart_life_drain() {
    const bool held = has(ability_hold_life) && roll(100) + 1 > 75;
    show_message(held ? "You feel your life slipping away!" : "You feel your life draining away!");
    drain(2 * (static_cast<int64_t>(experience()) / (held ? 1000 : 100) + 100));
}

// Nether and chaos: hold life keeps the life force three times in four.
void nether_life_drain(int hold_floor, int plain_floor) {
    // When hold life fails this roll, lose_life still charges it the smaller loss.
    if (has(ability_hold_life) && roll(100) < 75) {
        show_message("You keep hold of your life force!");
        return;
    }
    lose_life(hold_floor, plain_floor);
}

void fall_to_black_breath() {
    if (has(ability_black_breath)) return;
    show_message("Your foe calls upon your soul!");
    show_message(nullptr);
    show_message("You feel the Black Breath slowly draining you of life...");
    player->ability_bytes[ability_black_breath] = 1;
}

// Grades what follows the wound: 0 is plain, 1 adds poison, 2 adds loss of life, and 3 or more
// adds the Black Breath. Ordinary shadow casters reach 2 and great ones 5.
int dart_kind(const strike& s) {
    if (s.effect == effect_missile) return 0;
    if (!is_shadow_caster(s)) return 1;
    // An archer more than one grid away goes on to the shadow rolls only when 1 to 100 comes up no
    // higher than its spell_freq; otherwise its dart is merely poisoned.
    if ((s.race->flags2 & mon2_ARCHER) && s.caster_distance > 1 && s.race->spell_freq < roll(100) + 1) return 1;
    return is_great_shadow_caster(s.race) ? roll(5) + 1 : roll(2) + 1;
}

void strike_boulder(strike& s) {
    const int d = s.damage;
    if (evades()) {
        show_message("You Evade the boulder!");
    } else if (can_dodge(s) && roll(s.race->level) + 10 < dodge()) {
        show_message("You nimbly dodge aside.");
    } else if (d) {
        // Terrain counts before armour: 90 damage behind a tree is 75, and armour of 100 takes off
        // 100 * 75 / 300 = 25, leaving 50.
        int x = (d + s.adjust) - armour() * (d + s.adjust) / 300;
        if (one_in(3)) {
            show_message(blind_or_seen(s, "You are crushed by a boulder!", "You are crushed!"));
            raise_stun(std::min(x / 2, 50));
        } else {
            show_message(blind_or_seen(s, "You are hit by a boulder.", "You are hit."));
        }
        hurt(s, x);
    }
}

// The glance test sets base armour, without its bonus, against the caster's level, so a shot with
// no casting monster cannot glance off.
void strike_sling_shot(strike& s) {
    const int d = s.damage;
    if (evades()) {
        show_message("You Evade the missile!");
    } else if (s.race && roll(s.race->level) + 10 < me().real_base_armour) {
        show_message(blind_or_seen(s, "A missile glances off your armour.", "The missile glances off your armour."));
    } else {
        // Armour acts before terrain here, unlike for boulders and arrows: 50 damage against
        // armour 150 leaves 20, and a shot reduced to nothing ends before terrain can add to it.
        int x = d - d * armour() / 250;
        if (!x) return;
        show_message(blind_or_seen(s, "You are hit by a sling shot.", "You are hit."));
        x += s.adjust;
        // The stun and the cut are rolled separately, so one shot can cause both.
        if (one_in(4)) {
            show_message("You are stunned.");
            raise_stun(std::min(x / 3, 30));
        }
        if (one_in(4)) {
            show_message("You have been wounded.");
            raise_cut(std::min(x / 3, 30));
        }
        hurt(s, x);
    }
}

// The caster's level widens the deflection roll: at level 20 it runs from 1 to 150, so armour of
// 100 turns 99 arrows in 150. An arrow that gets through must still pass the shield.
void strike_arrow(strike& s) {
    int x = s.damage + s.adjust;
    if (evades()) {
        show_message("You Evade the missile!");
    } else if (s.race && roll((s.race->level + 10) * 5) + 1 < armour()) {
        // Both wordings mean no harm was done; a player with little base armour is told of a miss
        // because there was nothing to glance off.
        bool misses = me().real_base_armour < 10 || one_in(2);
        show_message(misses ? "The missile misses." : "The missile glances off your armour.");
    } else if (shield_blocks(48)) {
        show_message("The missile ricochets off your shield.");
    } else {
        x -= x * armour() / 250;
        if (!x) return;
        when_blind(s, "You are hit by something hard!");
        hurt(s, x);
        if (one_in(2)) {
            show_message("You have been wounded.");
            raise_cut(std::min(x / 2, 50));
        }
    }
}

void strike_dart(strike& s) {
    int x = s.damage + s.adjust;
    if (evades()) {
        show_message("You Evade the missile!");
        return;
    }
    if (can_dodge(s) && roll(s.race->level * 3 / 2 + 40) < dodge()) {
        show_message("You nimbly dodge aside.");
        return;
    }
    // Without this return a dart of no damage would still poison, since the amount below is x + 5.
    if (!x) return;
    const int kind = dart_kind(s);
    show_message(blind_or_seen(s, "You are hit by a missile.", "You are hit."));
    // Kinds 4 and 5, which only great shadow casters reach, ignore armour.
    if (kind < 4) x -= x * armour() / 250;
    if (kind == 3) {
        show_message("Foul magics assault body and mind!");
        hurt(s, x);
        poison_player(x + 5);
        for (int stat = 0; stat < stat_count; stat++) drain_player_stat(stat);
        me().update_flags |= update_bonuses;
    }
    hurt(s, x);
    // The returns make the later effects cumulative: a kind 2 dart wounds, poisons and drains
    // life, then stops short of the Black Breath.
    if (kind == 0) return;
    poison_player(x + 5);
    if (kind == 1) return;
    dart_life_drain();
    if (kind >= 3) fall_to_black_breath();
}

void strike_lash(strike& s) {
    if (!s.race || !(s.race->flags3 & mon3_ANIMAL)) {
        when_blind(s, "You are struck by a whip!");
        hurt(s, s.damage + s.adjust);
    } else {
        // An animal's lash does no damage, and a player who sees gets no message for it.
        when_blind(s, "You have been spat upon.");
    }
}

void strike_cold(strike& s) {
    const int x = s.damage + s.adjust;
    when_blind(s, "You are hit by cold!");
    hurt_player_cold(x, s.killer);
    if (!is_shadow_caster(s)) return;
    const int share = percent(element_cold);
    // With no resistance the extra chill comes through every time, with 1 to 99 percent one time
    // in three, and at 100 percent not at all.
    if (!(share < 1 || (share < 100 && one_in(3)))) return;
    // The kind is drawn before its threshold is checked, so a weaker strike may add nothing: at x
    // = 200 only the first case can act. The thresholds compare x before resistance.
    switch (roll(3)) {
        case 0:
            if (x > 149) {
                show_message("The cold seeps into your bones.");
                drain_player_stat(stat_con);
            }
            break;
        case 1:
            if (x > 249 && !has(ability_hold_life)) {
                show_message("A deadly chill withers your lifeforce.");
                drain(2 * (static_cast<int64_t>(experience()) / 100 + 100));
            }
            break;
        default:
            if (x > 399) {
                show_message("A deadly chill drives daggers into your soul!");
                // Each of the three has its own ward, so free action alone still leaves the fear
                // and the drain.
                if (!has(ability_free_act)) raise_paralysis(roll(3) + 2);
                if (!has(ability_res_fear)) raise_fear(roll(21) + 10);
                if (!has(ability_hold_life)) drain(2 * (static_cast<int64_t>(experience()) / 20 + 100));
            }
            break;
    }
}

void strike_poison(strike& s) {
    const int x = s.damage + s.adjust / 2;
    const bool shadow = is_shadow_caster(s);
    if (shadow) {
        when_blind(s, "You are hit by acidic venom.");
        // The acid comes on top of the full poison, not out of it: a strike of 90 brings 30 acid
        // and 90 poison.
        hurt_player_acid(x / 3, s.killer);
    } else {
        when_blind(s, "You are hit by poison!");
    }
    hurt_player_poison(x, s.killer);
    if (!shadow) return;
    // The two saves are rolled separately at the same difficulty, 65 for a strike of 90, and a
    // player with the ward needs no roll.
    if (!has(ability_free_act) && !saved(x / 2 + 20)) {
        show_message("The deadly vapor overwhelms you, and you faint away!");
        raise_paralysis(roll(3) + 2);
    }
    if (!has(ability_res_blind) && !saved(x / 2 + 20)) {
        raise_blindness(roll(17) + 16);
        show_message("The deadly vapor blinds you!");
    }
}

void strike_hellfire(strike& s) {
    const int x = s.damage + s.adjust;
    when_blind(s, "You are hit by hellfire!");
    // Two thirds burn and one third is darkness, and r comes off the dark third: 90 unresisted
    // gives 60 fire and 92 / 3 = 30 darkness.
    hurt_player_fire(x * 2 / 3, s.killer);
    const int r = resisted(x, element_dark, 1);
    if (!s.blind && !has(ability_res_blind) && unresisted(element_dark)) raise_blindness(roll(5) + 3);
    hurt(s, (x - r + 2) / 3);
    // Hellfire without a casting monster ends here, because the visions scale with the caster's
    // level. Level 40 is saved against at difficulty 50.
    if (!s.race || saved(s.race->level * 5 / 4)) return;
    show_message("Visions of hell invade your mind!");
    if (!has(ability_res_fear)) raise_fear(s.race->level * 2 + roll(30) + 1);
    if (unresisted(element_chaos)) raise_hallucination(roll(101) + 100);
    if (unresisted(element_confusion)) raise_confusion(roll(31) + 30);
}

// Light and dark blind a player who sees and does not resist.
void strike_light_or_dark(strike& s, int element, const char* blind_text, int least_blindness) {
    int x = s.damage + s.adjust / 2;
    when_blind(s, blind_text);
    x -= resisted(x, element, 1);
    if (!s.blind && !has(ability_res_blind) && unresisted(element)) {
        int turns = roll(5) + least_blindness;
        // x has already lost its resisted part. Light that still exceeds 40 blinds for 3 to 7
        // turns instead of 1 to 5.
        if (element == element_light && x > 40) turns += 2;
        raise_blindness(turns);
    }
    hurt(s, x);
}

// The night's powers, each weaker than the one before when it takes hold.
void strike_night_powers(strike& s, int x) {
    // Level 50 and 300 points of damage give a power of 150, while a great caster has at least 175
    // however weak the strike.
    int p = s.race->level * x / 100;
    if (is_great_shadow_caster(s.race)) p = std::max(p, 175);
    // Both helpers share p by reference, so a power that takes hold lowers the odds of the later
    // ones. From 150, one success leaves 100 and a second 66, which can no longer pass 80. A power
    // that fails leaves p alone.
    auto passes = [&](int above) { return roll(p) > above; };
    auto weaken = [&] { p = p * 2 / 3; };
    if (passes(20)) {
        if (!has(ability_res_fear)) {
            const bool free = has(ability_free_act);
            // Free action cuts the paralysis to one turn, one time in three, but the fear below
            // still follows.
            if (!free || one_in(3)) {
                raise_paralysis(free ? 1 : roll(3) + 2);
                show_message("You are paralyzed with fear!");
            }
            raise_fear(roll(p));
        }
        weaken();
    }
    if (passes(40)) {
        poison_player(x);
        weaken();
    }
    if (passes(80)) {
        if (!has(ability_hold_life) || roll(100) + 1 > 75) lose_life(100, 100);
        weaken();
    }
    if (passes(120)) {
        if (unresisted(element_disenchantment)) {
            show_message("You feel a force attacking the magic around you.");
            disenchant_worn_item(0);
        }
        weaken();
    }
    if (passes(120)) {
        // The save is tested first because the call after it does the forgetting; its result only
        // decides whether the message appears.
        if (!saved(p) && forget_all_object_knowledge())
            show_message("The blackness invades your mind - your memories fade away.");
        weaken();
    }
    // At a power of 175 this needs a roll of 161 to 174 with no earlier power having taken hold,
    // since one weakening already leaves 116.
    if (passes(160)) {
        show_message("Out of the uttermost shadow leaps a perilous blade!");
        if (has(ability_black_breath)) {
            show_message("You feel the Black Breath sucking away your lifeforce!");
            // Peak experience falls along with the current figure, by 600 at level 30, and both
            // stop at zero. The fields are changed directly, so recheck_experience must follow.
            const int32_t loss = 20 * me().character_level;
            me().experience_points = std::max(me().experience_points - loss, 0);
            me().peak_experience = std::max(me().peak_experience - loss, 0);
            recheck_experience();
        } else {
            show_message("You feel the Black Breath slowly draining you of life...");
            me().ability_bytes[ability_black_breath] = 1;
        }
    }
}

void strike_night(strike& s) {
    int x = s.damage + s.adjust / 2;
    when_blind(s, "You feel a deadly blackness surround you!");
    x -= resisted(x, element_dark, 1);
    if (!s.blind && !has(ability_res_blind) && unresisted(element_dark)) raise_blindness(roll(5) + 3);
    hurt(s, x);
    // The powers work from the damage left after resistance, so resisting darkness weakens them
    // too.
    if (s.race) strike_night_powers(s, x);
}

void strike_sound(strike& s) {
    int x = s.damage + s.adjust / 2;
    when_blind(s, "You are surrounded by sound.");
    x -= resisted(x, element_sound, 1);
    // From 59 points up the blast beats this roll every time; at 30 it does so 30 times in 45.
    if (roll(x / 2 + 30) < x && unresisted(element_sound)) {
        // The ranges meet their caps without a jump: confusion reaches 21 turns at x = 400, and
        // the stun below reaches 35 at x = 90.
        if (unresisted(element_confusion)) raise_confusion(roll(x < 401 ? x / 20 + 1 : 21) + 1);
        raise_stun(roll(x < 91 ? x / 3 + 5 : 35) + 1);
        if (!saved(x)) {
            show_message("The noise shatters your wits, and you struggle to recover.");
            me().energy_store = static_cast<int16_t>(me().energy_store - roll(x / 2));
        }
    }
    hurt(s, x);
    // A resisted blast keeps its whole strength for the pack.
    const int strength = unresisted(element_sound) ? x / 3 : x;
    // Under 13 the pack is spared. Above that the figure passed grows by one for each 13 points up
    // to 30, so 130 gives 10.
    if (strength > 12) damage_pack_items(cold_threatens_item, std::min(strength / 13, 30));
}

void strike_shards(strike& s) {
    int x = s.damage + s.adjust;
    // The shield blunts shards without stopping them: the divisor is 7 to 12, so 120 drops to
    // somewhere between 102 and 60.
    if (shield_blocks(24)) x = x * 6 / (roll(6) + 7);
    when_blind(s, "You are hit by something sharp!");
    x -= resisted(x, element_shards, 1);
    if (unresisted(element_shards)) raise_cut(x);
    // The pack's share runs opposite to the one in strike_sound: resisted shards bring a third of
    // x and unresisted ones all of it.
    const int strength = percent(element_shards) > 0 ? x / 3 : x;
    if (strength > 19) damage_pack_items(cold_threatens_item, std::min(strength / 20, 20));
    hurt(s, x);
}

void strike_storm(strike& s) {
    const int x = s.damage + s.adjust;
    when_blind(s, "You are enveloped in a storm!");
    // The parts add up. With x = 120 there are 60 plain, 120 or 30 lightning, and perhaps 30 cold
    // and 30 acid, so 90 to 240 before any resistance.
    hurt(s, x / 2);
    if (one_in(3)) {
        show_message("You are struck by lightning!");
        hurt_player_lightning(x, s.killer);
    } else {
        hurt_player_lightning(x / 4, s.killer);
    }
    if (one_in(2)) {
        show_message(one_in(3) ? "You are bombarded with hail." : "You are blasted by freezing winds.");
        hurt_player_cold(x / 4, s.killer);
    }
    if (one_in(2)) {
        show_message("You are drenched by acidic rain.");
        hurt_player_acid(x / 4, s.killer);
    }
    if (one_in(2) && unresisted(element_confusion)) raise_confusion(roll(x / 3) + 6);
}

void strike_chaos(strike& s) {
    int x = s.damage + s.adjust / 2;
    when_blind(s, "You are hit by something strange!");
    x -= resisted(x, element_chaos, 2);
    // The side effects nest: hallucination needs only chaos unresisted, while confusion and the
    // life drain also need their own resistance to be missing.
    if (unresisted(element_chaos)) {
        if (unresisted(element_confusion)) raise_confusion(roll(20) + 10);
        raise_hallucination(roll(10) + 1);
        if (unresisted(element_nether)) nether_life_drain(250, 1000);
    }
    hurt(s, x);
}

// Indexed by the same stat number as stat_now, so the words must keep that order.
const char* const time_stat_words[stat_count] = {"strong", "bright", "wise", "agile", "hale", "beautiful"};

// Takes off a quarter with a floor of 3: 16 becomes 12 and 4 becomes 3. It writes stat_now
// directly, so callers must set update_bonuses.
void wither_stat(int stat) {
    me().stat_now[stat] = static_cast<int16_t>(std::max(me().stat_now[stat] * 3 / 4, 3));
}

void strike_time(strike& s) {
    when_blind(s, "You are hit by something strange!");
    // Half the time experience is lost, four times in ten one stat withers, and one time in ten
    // all of them do.
    const int r = roll(10);
    if (r < 5) {
        show_message("You feel life has clocked back.");
        drain(2 * (static_cast<int64_t>(experience()) / 100 + 50));
    } else if (r < 9) {
        const int stat = roll(stat_count);
        show_message_formatted("You're not as %s as you used to be...", time_stat_words[stat]);
        wither_stat(stat);
        me().update_flags |= update_bonuses;
    } else {
        show_message("You're not as powerful as you used to be...");
        for (int stat = 0; stat < stat_count; stat++) wither_stat(stat);
        me().update_flags |= update_bonuses;
    }
    // Neither terrain nor resistance changes this damage.
    hurt(s, s.damage);
}

// The terrain's share of the damage; false when the player took cover from it all.
bool take_cover(strike& s, int row, int column) {
    const int d = s.damage, e = s.effect;
    const bool fiery = e == effect_fire || e == effect_plasma || e == effect_hellfire;
    switch (cave_feature[layer_index(row, column)]) {
        case feat_tree:
            if (player_has_specialty(specialty_woodsman) && one_in(8)) {
                show_message("You dodge behind a tree!");
                return false;
            }
            // A negative adjust lessens the damage: 120 gives -20 here.
            s.adjust = -(d / 6);
            break;
        case feat_lava:
            if (e == effect_cold || e == effect_ice || e == effect_water || e == effect_storm) s.adjust = -(d / 4);
            else if (fiery) s.adjust = d / 4;
            break;
        case feat_water:
            if (fiery) s.adjust = -(d / 4);
            else if (e == effect_water || e == effect_storm) s.adjust = d / 2;
            else s.adjust = d / 10;
            break;
        case feat_rubble:
            if (one_in(10)) {
                show_message("You duck behind a boulder!");
                return false;
            }
            s.adjust = -(d / 6);
            break;
        default:
            break;
    }
    // The specialty's saving is subtracted from the terrain's share, so the two stack: 120 behind
    // a tree in the dark comes to -20 - 30 = -50.
    if (player_has_specialty(specialty_unlight) && !(cave_flags[pack_grid(row, column)] & grid_glowing) &&
        me().light_radius < 1)
        s.adjust -= d / 4;
    return true;
}

// cast_projection looks for this mark once its passes are done, and a grid without it gets no
// aftermath.
void mark_for_aftermath(int row, int column) { cave_flags[pack_grid(row, column)] |= grid_temporary; }

}  // namespace

// Returns false when the player is not on the grid or took full cover, and true otherwise, even if
// the strike was evaded or did no damage. The unnamed second argument receives the projection's
// radius and is not used.
bool project_onto_player(int who, int, int row, int column, int damage, int effect) {
    if (!grid_on_level(row, column) || cave_monster_index[layer_index(row, column)] >= 0) return false;
    strike s{};
    s.effect = effect;
    s.damage = std::min(damage, damage_most);
    // Must come before x is computed and the handlers run, since it sets s.adjust. A player who
    // finds cover is not disturbed.
    if (!take_cover(s, row, column)) return false;
    s.blind = me().timer_blindness != 0;
    if (who > 0 && is_live_monster(who)) {
        const monster& caster = monster_list[who];
        s.race = race_record(caster.race);
        s.caster_distance = caster.player_distance;
        format_monster_name(s.killer, who, name_killer);
    } else {
        copy_bounded(s.killer, "Dangerous Forces", sizeof s.killer);
    }
    // Effects that feel the terrain in full use x; the rest use d alone or add half of s.adjust.
    const int d = s.damage, x = d + s.adjust;
    switch (effect) {
        case effect_boulder: strike_boulder(s); break;
        case effect_sling_shot: strike_sling_shot(s); break;
        case effect_arrow: strike_arrow(s); break;
        case effect_missile:
        case effect_dart: strike_dart(s); break;
        case effect_lash: strike_lash(s); break;
        case effect_acid:
            when_blind(s, "You are hit by acid!");
            hurt_player_acid(x, s.killer);
            break;
        case effect_lightning:
            when_blind(s, "You are hit by lightning!");
            hurt_player_lightning(x, s.killer);
            break;
        case effect_fire:
            when_blind(s, "You are hit by fire!");
            hurt_player_fire(x, s.killer);
            break;
        case effect_cold: strike_cold(s); break;
        case effect_poison: strike_poison(s); break;
        case effect_plasma: {
            when_blind(s, "You are hit by plasma!");
            // The two halves are rounded up, so 100 becomes 51 of each element.
            const int half = (x + 2) / 2;
            hurt_player_lightning(half, s.killer);
            hurt_player_fire(half, s.killer);
            break;
        }
        case effect_hellfire: strike_hellfire(s); break;
        case effect_ice:
            when_blind(s, "You are hit by something sharp!");
            hurt_player_cold(x, s.killer);
            // The cut and the stun are warded by resistance to shards and sound, not to cold.
            if (unresisted(element_shards)) raise_cut(roll_dice(5, 8));
            if (unresisted(element_sound)) raise_stun(roll(15) + 1);
            break;
        case effect_light: strike_light_or_dark(s, element_light, "You are hit by something!", 1); break;
        case effect_dark: strike_light_or_dark(s, element_dark, "You are hit by something!", 3); break;
        case effect_night: strike_night(s); break;
        case effect_confusion: {
            int y = d + s.adjust / 2;
            when_blind(s, "You are hit by something!");
            y -= resisted(y, element_confusion, 1);
            if (unresisted(element_confusion)) raise_confusion(roll(20) + 11);
            hurt(s, y);
            break;
        }
        case effect_sound: strike_sound(s); break;
        case effect_shards: strike_shards(s); break;
        case effect_inertia:
            when_blind(s, "You are hit by something strange!");
            raise_slowness(roll(5) + (d < 100 ? 4 : 6));
            hurt(s, d);
            break;
        case effect_gravity:
            raise_slowness(roll(3) + (d < 100 ? 2 : 4));
            if (unresisted(element_sound)) raise_stun(roll(d < 91 ? d / 5 + 5 : 35) + 1);
            hurt(s, d);
            mark_for_aftermath(row, column);
            break;
        case effect_force:
            when_blind(s, "You are hit by something!");
            if (unresisted(element_sound)) raise_stun(roll(20) + 1);
            hurt(s, x);
            mark_for_aftermath(row, column);
            break;
        case effect_water:
            when_blind(s, "You are hit by something!");
            if (unresisted(element_sound) && one_in(2)) raise_stun(roll(x / 10 + 5) + 1);
            if (unresisted(element_confusion) && one_in(2)) raise_confusion(roll(4) + 3);
            hurt(s, x);
            break;
        case effect_storm:
            strike_storm(s);
            mark_for_aftermath(row, column);
            break;
        case effect_nexus:
            when_blind(s, "You are hit by something strange!");
            hurt(s, d - resisted(d, element_nexus, 1));
            mark_for_aftermath(row, column);
            break;
        case effect_nether: {
            int y = d + s.adjust / 2;
            when_blind(s, "You are hit by something strange!");
            y -= resisted(y, element_nether, 1);
            if (unresisted(element_nether)) nether_life_drain(100, 100);
            hurt(s, y);
            break;
        }
        case effect_chaos: strike_chaos(s); break;
        case effect_disenchant: {
            when_blind(s, "You are hit by something strange!");
            const int y = d - resisted(d, element_disenchantment, 1);
            if (unresisted(element_disenchantment)) {
                // All three losses scale with the damage left after resistance: 100 points pass
                // 100 to the item and 20 to the mana and the enhancements.
                disenchant_worn_item(y);
                drain_player_mana(y / 5);
                dispel_player_enhancements(y / 5);
            }
            hurt(s, y);
            break;
        }
        case effect_time: strike_time(s); break;
        case effect_mana:
        case effect_meteor:
            when_blind(s, "You are hit by something!");
            hurt(s, x);
            break;
        case effect_drain_orb: {
            const int y = d + s.adjust / 2;
            when_blind(s, "You are hit by something!");
            hurt(s, player_has_specialty(specialty_evil) ? y : y / 2);
            break;
        }
        default:
            break;
    }
    // Reached also when the strike missed or its effect has no case above.
    disturb_player(1);
    return true;
}
