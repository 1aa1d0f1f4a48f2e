#pragma once
// The player's hand-to-hand attack on a monster: the shield bash, the blows with their hit
// rolls, criticals, slays and brands, unarmed blows and the touches spells leave on the hands.
// The hit roll, the slay multiplier and the damage dice are shared with firing and throwing.
#include <cstdint>

struct object;

// Blow verbs and dice of the unarmed blows, by blow level 1..20 (row 0 is level 1).
struct unarmed_blow {
    const char* verb;
    uint8_t dice;
    uint8_t sides;
};
constexpr int unarmed_blow_levels = 20;
extern const unarmed_blow unarmed_blow_table[unarmed_blow_levels];

// Attacks the monster on the grid (nothing when none stands there). The caller has charged the
// turn; the attack may lower the charge.
void attack_monster_at(int row, int column);

// 5% always hit and 5% always miss; the chance is halved against an unseen monster.
bool roll_to_hit(int chance, int armour, bool visible);
// The extra damage dice of a weapon's critical (0, 2..5), with the hit message.
int apply_melee_critical(int chance, int sneak, bool visible, const char* name, const object* weapon);
// Multiplies the average (tenths) by the slay or brand that bites, in tenths, learning what it
// shows; the flat bonus (the multiplier less 10, never below 0).
int get_slay_multiplier(int32_t* average, const object* obj, int monster, uint32_t f1, uint32_t f2, uint32_t f3);
// The damage of one unarmed blow, with its message.
int apply_unarmed_blow(int level, const char* name, int chance, int deadliness);
void apply_confusing_blow(int power, int monster);
void apply_black_breath_blow(int power, int monster);

// The sides of dice whose average (ten times one die's mean, scaled by a multiplier in tenths
// and 100 plus a deadliness percent) came out as scaled; the fraction rounds up at random.
int scaled_dice_sides(int64_t scaled);
// Extra armour a monster's grid gives against blows (melee) or missiles.
int cover_armour(int row, int column, int race_armour, bool missile);
