/*
 * Resolves the player's round of hand-to-hand blows against the monster on a grid.
 * attack_monster_at drives it: it settles the sneak bonus, wakes the monster, stops a frightened
 * player, may open with a shield bash, then rolls each blow to hit, works out its damage by
 * weapon, trained or plain fist, and applies it. Touch effects waiting in the player's
 * special_attack_flags are spent on a hit the monster survives. The bash and the loop share the
 * blow count and the player's energy_spent, which a kill may reduce, so the fury gauge is charged
 * after them.
 */
#include "game/melee.h"

#include <algorithm>

#include "effects/computed_part.h"
#include "effects/level_shaking.h"
#include "effects/monster_damage.h"
#include "effects/stat_tables.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/deadliness.h"
#include "game/energy.h"
#include "game/player_turn.h"
#include "game/specialties.h"
#include "game/tracking.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_slots.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

// Rows run from weakest to strongest, as apply_unarmed_blow picks a higher row for a better blow:
// 1d5 averages 3, 10d22 averages 115. The verb must fit "You %s %s." before the monster's name.
const unarmed_blow unarmed_blow_table[unarmed_blow_levels] = {
    {"punch", 1, 5},           {"kick", 2, 4},          {"knee", 1, 12},          {"chop", 2, 7},
    {"uppercut", 3, 6},        {"boot", 3, 9},          {"bang on", 6, 4},        {"slam", 4, 9},
    {"grapple with", 13, 3},   {"hammer", 9, 6},        {"head butt", 3, 24},     {"strangle", 8, 10},
    {"roundhouse kick", 5, 19}, {"assault", 10, 11},    {"crush", 11, 11},        {"double-kick", 21, 6},
    {"thunderclap belt", 8, 19}, {"blizzard gouge", 14, 11}, {"tsunami whirl", 7, 26}, {"stormwind chop", 10, 22},
};

namespace {

constexpr int hit_message = 1;
constexpr int miss_message = 2;
constexpr int flee_message = 3;

// Messages of a type, formatted.
void (&say)(int type, const char* format, ...) = show_message_with_sound_formatted;

// The table entries are stored with 128 added so that penalties fit: 131 means +3 and 126 means
// -2.
int dex_to_hit() { return to_hit_by_dex[stat_row(stat_dex)] - 128; }
int str_to_dam() { return to_dam_by_str[stat_row(stat_str)] - 128; }

// An unseen monster teaches nothing, so callers can report a flag without testing visibility
// themselves.
void learn_if_seen(const monster& m, int word, uint32_t bits) {
    if (m.visible) learn_race_flag_bits(m.race, word, bits);
}

// The sum is made in int and clamped before narrowing, so it can't wrap: 22 + 6 with a cap of 24
// gives 24. A counter already above the cap is brought down to it.
uint8_t add_capped(uint8_t counter, int amount, int cap) {
    return static_cast<uint8_t>(std::clamp(counter + amount, 0, cap));
}

void charge_fury_gauge() {
    if (!player_has_specialty(specialty_fury)) return;
    // The floor of 1 keeps the division below from dividing by zero. With 10 energy per game turn
    // and 100 spent, the charge is 300 / 20 = 15; energy saved by an early kill therefore lowers
    // it.
    const int energy = std::max(1, int{energy_by_speed(player->speed_value)});
    charge_combat_gauge(std::max(1, 3 * player->energy_spent / (2 * energy)));
}

// Weapons whose critical messages speak of edges.
// The touch's power against the monster's level: its rolls in that order.
bool resists_touch(int power, const monster_race& race) {
    // Drawing the strength first fixes the order of the two rolls. Power 110 against a level 30
    // race is resisted when the strength is below 31 to 40, about 32 times in 100.
    const int64_t strength = random_below(power);
    return strength < random_below(10) + race.level + 1;
}

bool is_edged(const object* weapon) { return weapon->tval == tval_sword || weapon->tval == tval_polearm; }

// The shield bash's chance; 0 when no bash can happen.
int bash_chance(const monster& m, const monster_race& race, int blows, int sneak) {
    const player_record* p = player;
    const object& shield = inventory[slot_shield];
    const object& weapon = inventory[slot_weapon];
    // A sneak attack rules out the bash, so a visible sleeper is met with ordinary blows. Races
    // below half the character's level are not bashed either.
    if (!shield.kind || p->shield_on_back || sneak || !m.visible || race.level < p->character_level / 2) return 0;
    // A poor dexterity can make this negative; the caller's test for a chance above 0 then rejects
    // the bash.
    int chance = dex_to_hit() + p->melee_skill;
    if (player_has_specialty(specialty_strong_bashes)) chance += p->character_level;
    if (player_has_specialty(specialty_strong_magic) && !player_has_specialty(specialty_bless_weapon)) chance /= 3;
    // Bare hands without either fighting art make the bash four times as likely. With a weapon it
    // doubles when the shield compares well: 2 blows of 2d5 count 20, less than 3 * 1 * 8 = 24 for
    // a 1d8 shield.
    if (!weapon.kind && chance) {
        if (!player_has_specialty(specialty_unarmed_combat) && !player_has_specialty(specialty_martial_arts))
            chance *= 4;
    } else if (weapon.kind && chance) {
        if (blows * weapon.dd * weapon.ds < 3 * shield.dd * shield.ds) chance *= 2;
    }
    return chance;
}

// The bash itself: true when it killed.
bool shield_bash(int slot, const char* name, int* blows) {
    player_record* p = player;
    monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    const object& shield = inventory[slot_shield];
    const int level = p->character_level;
    show_typed_message(hit_message, "You get in a shield bash!");
    int power = shield.weight / 3 + p->carried_weight / 80 + p->weight_pounds / 8 + p->melee_skill;
    if (player_has_specialty(specialty_shield_mast)) power += shield.weight / 5;
    // The shield's roll is multiplied, not its dice: level 28 and power 120 give 4 + 6 = 10 times
    // the roll, before the strength bonus and the clamp to 125.
    int damage = str_to_dam() + (level / 7 + power / 20) * roll_dice(shield.dd, shield.ds);
    damage = std::clamp(damage, 0, 125);
    // These rolls decide the extra message alone; the damage is already fixed. The threshold is at
    // least 31, so a bash of less than 32 damage can't show it.
    const int64_t force = random_below(damage) + 1;
    if (force > random_below(damage / 2) + 31) show_typed_message(hit_message, "WHAMM!");
    bool fear = false;
    if (damage_monster(slot, damage, &fear, nullptr)) {
        // A killing bash costs one blow's share of the energy: 100 spent with 3 blows becomes 33.
        // The test for blows above 0 also guards the division.
        if (player_has_specialty(specialty_spread_attacks) && p->energy_spent && level >= 40 && *blows > 0)
            p->energy_spent = static_cast<int16_t>(p->energy_spent / *blows);
        return true;
    }
    // Level 30 with power 130 against a level 30 race stuns on 159 of 320 rolls, about half. The
    // confusion test below uses 6 in place of 4, so the same bash confuses on about a third.
    if (random_below((race.level + 50) * 4) + 1 < level + power) {
        say(hit_message, "%^s is stunned.", name);
        m.stun_counter = add_capped(m.stun_counter, static_cast<int>(random_below(level / 5)) + 4, 24);
    }
    if (random_below((race.level + 50) * 6) + 1 < level + power && !(race.flags3 & mon3_NO_CONF)) {
        say(hit_message, "%^s appears confused.", name);
        m.confusion_counter = add_capped(m.confusion_counter, static_cast<int>(random_below(level / 5)) + 4, 255);
    }
    // With no dexterity bonus the player stumbles half the time; from +30 he can't. A stumble
    // takes between one and all of the blows, and since blows is the caller's count, the loop in
    // attack_monster_at is shortened.
    if (random_below(60) + 1 > dex_to_hit() + 30) {
        show_typed_message(0, "You stumble!");
        *blows = std::max(0, *blows - static_cast<int>(random_below(*blows)) - 1);
    }
    return false;
}

// The damage of one hit with the weapon.
int weapon_blow_damage(int slot, const object& weapon, int chance, int sneak, int deadliness, const char* name,
                       const object_flag_words& flags, bool* mana_burnt) {
    monster& m = monster_list[slot];
    // A critical adds whole dice: a 2d5 weapon with a result of 3 rolls five dice, each with the
    // sides worked out below.
    int dice = weapon.dd + apply_melee_critical(chance, sneak, m.visible, name, &weapon);
    // Mana burn needs a critical, seen as more dice than the weapon has, and the caller's
    // mana_burnt limits it to once a round. The drain stops at the mana present, so the unsigned
    // counter can't wrap.
    if (player_has_specialty(specialty_mana_burn) && !*mana_burnt && dice > weapon.dd && m.current_mana) {
        *mana_burnt = true;
        m.current_mana = static_cast<uint8_t>(m.current_mana - std::min<int>(m.current_mana, 20));
        show_typed_message(hit_message, "Mana Burn!");
        dice++;
    }
    // This is ten times the average of one die: 5 sides give 30 for an average of 3. Working on
    // the average lets slays and deadliness scale it in fractions before it is turned back into
    // sides.
    int32_t average = 5 * (weapon.ds + 1);
    const int bonus = get_slay_multiplier(&average, &weapon, slot, flags.f1, flags.f2, flags.f3);
    const int64_t scaled = apply_deadliness(average, deadliness);
    return roll_dice(dice, scaled_dice_sides(scaled)) + bonus;
}

}  // namespace

int scaled_dice_sides(int64_t scaled) {
    // The input is a die's average in ten-thousandths, and a die's sides are twice its average
    // less one. 30000 gives 50000, exactly 5 sides; 35500 gives 61000, so 6 sides with a 10
    // percent chance of 7. A negative remainder can't add a side.
    const int64_t s = 2 * scaled - 10000;
    int sides = static_cast<int>(std::clamp<int64_t>(s / 10000, -1, 32767));
    if (random_below(10000) < s % 10000) sides++;
    return sides;
}

// Returns an adjustment to be added to the race's armour, not the total. For armour 70, cover adds
// 70 / 7 + 5 = 15 in melee and 19 against missiles, while water takes off 14 and 17.
int cover_armour(int row, int column, int race_armour, bool missile) {
    const int feature = cave_feature[layer_index(row, column)];
    const bool covered =
        feature == feat_rubble || (feature == feat_tree && !player_has_specialty(specialty_woodsman));
    if (covered) return race_armour / (missile ? 5 : 7) + 5;
    if (feature == feat_water) return -(race_armour / (missile ? 4 : 5));
    return 0;
}

bool roll_to_hit(int chance, int armour, bool visible) {
    const int k = static_cast<int>(random_below(100));
    // Rolls 0 to 4 hit and 5 to 9 miss whatever the skill and armour. Otherwise chance 100 against
    // armour 60 hits 40 times in 100, about 41 percent overall. The same attack on an unseen
    // monster has chance 50 and is left with the 5 percent.
    if (k < 10) return k < 5;
    if (!visible) chance /= 2;
    // Leaving here also keeps random_below from getting a range of zero or less.
    if (chance <= 0) return false;
    return random_below(chance) >= armour;
}

int apply_melee_critical(int chance, int sneak, bool visible, const char* name, const object* weapon) {
    // Returns the number of extra dice, 0 or 2 to 5. A power of 160 gives a critical on 160 of 400
    // rolls, or 40 percent; an armsman's one-in-six success on a visible monster skips that roll.
    const int power = chance + sneak;
    const bool armsman = visible && player_has_specialty(specialty_armsman) && random_below(6) == 0;
    if (!armsman && !(random_below(power + 240) < power)) {
        if (visible) say(hit_message, "You hit %s.", name);
        else show_typed_message(hit_message, "You hit something.");
        return 0;
    }
    int level = 2;
    // The rarest grade is tried first and each later roll is made when the earlier ones failed,
    // giving about 2.5 percent for 5, 8 for 4, 30 for 3 and 60 for 2.
    if (random_below(40) == 0) level = 5;
    else if (random_below(12) == 0) level = 4;
    else if (random_below(3) == 0) level = 3;

    if (sneak && visible) {
        show_typed_message(hit_message, level >= 4 && player_has_specialty(specialty_backstab)
                                            ? "You ruthlessly sneak attack!"
                                            : "You rudely awaken the monster.");
    } else if (armsman) {
        show_typed_message(hit_message, "Armsman hit!");
    }
    if (!visible) {
        show_typed_message(hit_message, "You hit something.");
        return level;
    }
    // The weapon is first read here, so a critical on a visible monster needs a non-null one.
    const bool edged = is_edged(weapon);
    switch (level) {
        case 2: say(hit_message, "You strike %s.", name); break;
        case 3: say(hit_message, edged ? "You hack at %s." : "You pound %s.", name); break;
        case 4: say(hit_message, edged ? "You slice into %s." : "You bludgeon %s.", name); break;
        default: say(hit_message, "You *smite* %s!", name); break;
    }
    return level;
}

int get_slay_multiplier(int32_t* average, const object* obj, int slot, uint32_t f1, uint32_t, uint32_t) {
    player_record* p = player;
    const monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    const int tval = obj->tval;
    // The player's temporary brands go to digging tools through swords, and to missiles just with
    // the blessing specialty. They are merged into the local f1, so the object itself stays
    // unchanged.
    const bool timed_brands = (tval >= tval_digging && tval <= tval_sword) ||
                              (is_missile_tval(tval) && player_has_specialty(specialty_bless_weapon));
    if (timed_brands) {
        const uint32_t a = p->special_attack_flags;
        if (a & attack_brand_acid) f1 |= obj1_BRAND_ACID;
        if (a & attack_brand_lightning) f1 |= obj1_BRAND_ELEC;
        if (a & attack_brand_fire) f1 |= obj1_BRAND_FIRE;
        if (a & attack_brand_cold) f1 |= obj1_BRAND_COLD;
        if (a & attack_brand_poison) f1 |= obj1_BRAND_POIS;
    }
    if (p->special_attack_flags & attack_holy) f1 |= obj1_SLAY_EVIL;

    // The multiplier is in tenths, so 10 leaves the damage as it is.
    int multiplier = 10;
    if (is_missile_tval(tval) || (tval >= tval_digging && tval <= tval_sword)) {
        const bool throwing = f1 & obj1_THROWING;
        struct slay {
            uint32_t object_flag, race_flag;
            int plain, thrown;
        };
        static constexpr slay slays[] = {
            {obj1_SLAY_ANIMAL, mon3_ANIMAL, 17, 20}, {obj1_SLAY_EVIL, mon3_EVIL, 15, 17},
            {obj1_SLAY_UNDEAD, mon3_UNDEAD, 20, 25}, {obj1_SLAY_DEMON, mon3_DEMON, 20, 25},
            {obj1_SLAY_ORC, mon3_ORC, 20, 25},       {obj1_SLAY_TROLL, mon3_TROLL, 20, 25},
            {obj1_SLAY_GIANT, mon3_GIANT, 20, 25},   {obj1_SLAY_DRAGON, mon3_DRAGON, 20, 25},
        };
        for (const slay& s : slays) {
            if (!(f1 & s.object_flag) || !(race.flags3 & s.race_flag)) continue;
            learn_if_seen(m, lore_flags3, s.race_flag);
            // The best match wins and nothing is summed: an evil orc hit by a weapon with both
            // slays gets max(15, 20) = 20, or 25 if the weapon is made for throwing.
            multiplier = std::max(multiplier, throwing ? s.thrown : s.plain);
        }
        struct brand {
            uint32_t object_flag, immunity;
        };
        static constexpr brand brands[] = {
            {obj1_BRAND_ACID, mon3_IM_ACID}, {obj1_BRAND_ELEC, mon3_IM_ELEC}, {obj1_BRAND_FIRE, mon3_IM_FIRE},
            {obj1_BRAND_COLD, mon3_IM_COLD}, {obj1_BRAND_POIS, mon3_IM_POIS},
        };
        constexpr int blazing_ego = 77;
        for (const brand& b : brands) {
            if (!(f1 & b.object_flag)) continue;
            // An immune race gets nothing from the brand, but if visible it reveals the immunity;
            // an earlier slay still counts.
            if (race.flags3 & b.immunity) {
                learn_if_seen(m, lore_flags3, b.immunity);
                continue;
            }
            const bool blazing = b.object_flag == obj1_BRAND_FIRE && obj->ego == blazing_ego;
            multiplier = std::max(multiplier, blazing ? 30 : 17);
        }
        // This is applied after the best slay or brand is known, since it builds on it: 20 becomes
        // 23 against undead or light-sensitive races and 22 against other evil ones. All three
        // race flags are passed to the lore whichever applied.
        if (player_has_specialty(specialty_holy_light)) {
            if (race.flags3 & (mon3_UNDEAD | mon3_HURT_LITE)) multiplier += (multiplier + 10) / 10;
            else if (race.flags3 & mon3_EVIL) multiplier += multiplier / 10;
            learn_if_seen(m, lore_flags3, mon3_UNDEAD | mon3_EVIL | mon3_HURT_LITE);
        }
    }
    // The holy attack was merged into f1 above, so the hit that ends it still benefits. Each call
    // has a one-in-twenty chance of ending it.
    if ((p->special_attack_flags & attack_holy) && random_below(20) == 0) {
        p->special_attack_flags &= ~attack_holy;
        show_message("Your temporary Holy attack has dissipated.");
        p->redraw_flags |= redraw_effect_tags;
    }
    *average *= multiplier;
    // The excess over 10 comes back as flat damage beside the scaled average: for a multiplier of
    // 17, a 5-sided die's 30 becomes 510 and the bonus is 7.
    return multiplier > 10 ? multiplier - 10 : 0;
}

int apply_unarmed_blow(int level, const char* name, int chance, int deadliness) {
    const bool power_strike = (player_has_specialty(specialty_martial_arts) && random_below(6) == 0) ||
                              (player_has_specialty(specialty_power_strike) && random_below(8) == 0);
    // Deadliness of 0 or less counts as 0 percent without touching the table, and high values stop
    // at its last usable index.
    const int t = deadliness >= 1 ? deadliness_percent_table[std::min(deadliness, deadliness_limit)] : 0;
    // Deadliness buys more draws, of which the best is kept: 130 percent gives 3 draws and a 30
    // percent chance of a fourth. At level 30 each draw is 1 to 6 and the result can't fall below
    // 4.
    int draws = t / 100 + 2;
    if (random_below(100) < t % 100) draws++;
    int blow = level / 10 + 1;
    for (int i = 0; i < draws; i++) blow = std::max(blow, static_cast<int>(random_below(2 * level / 10)) + 1);
    if (power_strike && blow < unarmed_blow_levels) blow++;
    blow = std::clamp(blow, 1, unarmed_blow_levels);
    const unarmed_blow& row = unarmed_blow_table[blow - 1];
    // A power strike deals the most the row can roll, 8 for a 2d4 kick, after having moved one row
    // up where there was room.
    const int damage = power_strike ? row.dice * row.sides : roll_dice(row.dice, row.sides);

    uint16_t* history = player->unarmed_blow_history;
    // The oldest damage drops off the front and the new one goes last. Copying forwards is correct
    // here because the destination starts before the source.
    std::copy(history + 1, history + unarmed_blow_memory, history);
    history[unarmed_blow_memory - 1] = static_cast<uint16_t>(damage);

    // A power strike tries to confuse two times in three. Otherwise a chance of 125 succeeds on
    // 100 of 500 rolls. Only the flag is set here; attack_monster_at makes the attempt once it
    // knows the monster survived.
    const bool confuse = (power_strike && random_below(3) != 0) || random_below(500) + 25 < chance;
    if (confuse) {
        player->special_attack_flags |= attack_confusion_attempt;
        if (power_strike) say(hit_message, "Power Strike! You attempt to confuse %s.", name);
        else say(hit_message, "You %s and attempt to confuse %s.", row.verb, name);
    } else if (power_strike) {
        say(hit_message, "Power Strike! You %s %s.", row.verb, name);
    } else {
        say(hit_message, "You %s %s.", row.verb, name);
    }
    return damage;
}

void apply_confusing_blow(int power, int slot) {
    monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    // Immunity is tested before the resistance roll and is learned. A mere resistance shows the
    // same message but teaches nothing.
    if (race.flags3 & mon3_NO_CONF) {
        learn_if_seen(m, lore_flags3, mon3_NO_CONF);
        say(hit_message, "%^s is unaffected.", name);
        return;
    }
    if (resists_touch(power, race)) {
        say(hit_message, "%^s is unaffected.", name);
        return;
    }
    const int level = player->character_level;
    // A monster already confused gains less: at level 30 it gets 4 to 6 more, while a fresh
    // confusion starts at 10 to 15.
    if (m.confusion_counter) {
        say(hit_message, m.visible ? "%^s appears more confused." : "%^s sounds more confused.", name);
        m.confusion_counter = add_capped(m.confusion_counter, static_cast<int>(random_below(level)) / 12 + 4, 255);
    } else {
        say(hit_message, m.visible ? "%^s appears confused." : "%^s sounds confused.", name);
        m.confusion_counter = add_capped(m.confusion_counter, static_cast<int>(random_below(level)) / 5 + 10, 255);
    }
}

void apply_black_breath_blow(int power, int slot) {
    monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    if ((race.flags3 & mon3_UNDEAD) || (race.flags2 & mon2_SHADOW_MAGIC)) {
        learn_if_seen(m, lore_flags3, mon3_UNDEAD);
        learn_if_seen(m, lore_flags2, mon2_SHADOW_MAGIC);
        say(hit_message, "%^s is immune!", name);
        return;
    }
    if (resists_touch(power, race)) {
        say(hit_message, "%^s wards off your deadly attack.", name);
        return;
    }
    // The counter is set, not increased, so a second touch doesn't deepen the affliction.
    m.black_breath_counter = 1;
    say(hit_message, "%^s is stricken with the Black Breath!", name);
}

void attack_monster_at(int row, int column) {
    if (!cave_monster_index || !grid_on_level(row, column)) return;
    const int slot = cave_monster_index[layer_index(row, column)];
    if (slot <= 0 || !is_live_monster(slot) || !race_record(monster_list[slot].race)) return;
    player_record* p = player;
    monster& m = monster_list[slot];
    const monster_race& race = monster_race_table[m.race];
    const int level = p->character_level;
    const bool visible = m.visible;
    int blows = std::max<int>(p->blows_per_turn, 0);

    int sneak = 0;
    // This must be read before the counter is cleared below. At level 30 the bonus is 11, 22 with
    // backstab or 16 with assassinate; backstab wins when the player has both.
    if (m.sleep_counter && visible) {
        sneak = level / 5 + 5;
        if (player_has_specialty(specialty_backstab)) sneak *= 2;
        else if (player_has_specialty(specialty_assassinate)) sneak = sneak * 3 / 2;
    }
    // The monster wakes even if fear then stops the player from striking.
    m.sleep_counter = 0;
    disturb_player(0);
    if (visible) {
        track_monster_race(m.race);
        track_monster_health(slot);
    }
    char name[monster_name_size];
    format_monster_name(name, slot, 0);
    if (p->timer_fear) {
        if (visible) show_message_formatted("You are too afraid to attack %s!", name);
        else show_message("Something scary is in your way!");
        return;
    }

    const int armour = race.ac + cover_armour(row, column, race.ac, false);
    const int bash = bash_chance(m, race, blows, sneak);
    // Against a level 20 race the roll is out of 420, so a bash chance of 105 works one time in
    // four. Only a killing bash ends the round here; otherwise the blows left to the player
    // follow.
    if (bash > 0 && random_below(race.level * 9 + 240) < bash && shield_bash(slot, name, &blows)) {
        charge_fury_gauge();
        return;
    }

    const object& weapon = inventory[slot_weapon];
    const bool armed = weapon.kind != 0;
    const int chance = (armed ? weapon.to_h : 0) + p->melee_skill + p->real_to_hit;
    const int deadliness = std::min((armed ? weapon.to_d : 0) + p->real_to_dam, deadliness_limit);
    const object_flag_words flags = armed ? object_flags_of(&weapon) : object_flag_words{};
    const bool unarmed_art =
        player_has_specialty(specialty_unarmed_combat) || player_has_specialty(specialty_martial_arts);
    int extra_blow = 0;
    // The more blows, the likelier another: 3 blows give 3 chances in 8, and a stumble that took
    // them all gives none. With no extra blow the marker stays 0, which the loop, starting at 1,
    // doesn't match.
    if (player_has_specialty(specialty_fast_attack) && random_below(8) + 1 <= blows) extra_blow = ++blows;

    bool fear = false, dead = false, hit_yet = false, mana_burnt = false, quake = false;
    for (int blow = 1; blow <= blows; blow++) {
        if (blow == extra_blow) show_typed_message(hit_message, "Extra Attack!");
        // A miss skips the end of the loop, so the sneak bonus lasts until the first hit.
        if (!roll_to_hit(chance + sneak, armour, visible)) {
            say(miss_message, "You miss %s.", name);
            continue;
        }
        if (!hit_yet) {
            hit_yet = true;
            const bool quiet =
                player_has_specialty(specialty_backstab) || player_has_specialty(specialty_assassinate);
            // The first hit of the round sets the noise and later ones leave it. A noise level of
            // 2000 gives 2000, or 1000 for a quiet fighter.
            action_noise = static_cast<int32_t>(quiet ? p->noise_level / 4 + 500 : p->noise_level / 2 + 1000);
        }
        int damage;
        if (armed) {
            damage = weapon_blow_damage(slot, weapon, chance, sneak, deadliness, name, flags, &mana_burnt);
        } else if (unarmed_art) {
            damage = apply_unarmed_blow(level, name, chance + sneak, deadliness);
        } else {
            say(hit_message, "You punch %s.", name);
            damage = str_to_dam() + 1;
        }
        damage = std::max(damage, 0);
        // The quake is just noted here, so several heavy blows cause one quake after the loop.
        if (p->ability_bytes[ability_impact] && damage > 49) quake = true;

        if (damage_monster(slot, damage, &fear, nullptr)) {
            dead = true;
            // The energy is cut to the share of blows used: a kill with the second of 4 blows
            // turns 100 into 50.
            if (player_has_specialty(specialty_spread_attacks) && p->energy_spent && level >= 40 && blow < blows)
                p->energy_spent = static_cast<int16_t>(p->energy_spent * blow / blows);
            // An unarmed confusion attempt belongs to this monster and is dropped with it; the
            // other touches stay for a later hit.
            p->special_attack_flags &= ~attack_confusion_attempt;
            break;
        }
        uint32_t& touches = p->special_attack_flags;
        // One attempt serves both flags, and they are cleared before it is made, so a resisted
        // touch is spent as well.
        if (touches & (attack_confusing_touch | attack_confusion_attempt)) {
            if (!(touches & attack_confusion_attempt)) show_message("Your hands stop glowing.");
            touches &= ~(attack_confusing_touch | attack_confusion_attempt);
            p->redraw_flags |= redraw_effect_tags;
            apply_confusing_blow(110, slot);
        }
        if (touches & attack_evil) {
            touches &= ~attack_evil;
            show_message("Your hands stop radiating Night.");
            p->redraw_flags |= redraw_effect_tags;
            apply_black_breath_blow(160, slot);
        }
        if (touches & attack_hit_and_run) {
            touches &= ~attack_hit_and_run;
            show_message("You escape into the shadows!");
            // The distance is 30 / 5 + 6 = 12 at level 30. The player has left the monster's side,
            // so the round ends here, with the fury gauge charged but without the fear message or
            // the quake.
            teleport_player_random(level / 5 + 6, 1);
            p->redraw_flags |= redraw_effect_tags;
            charge_fury_gauge();
            return;
        }
        sneak = 0;
    }
    charge_fury_gauge();
    // Testing dead first keeps the monster's record from being read after a kill.
    if (!dead && fear && m.visible) say(flee_message, "%^s flees in terror!", name);
    if (quake) cause_earthquake(p->grid_row, p->grid_column, 4, 0);
}
