// The bonuses of new objects by class: weapons and missiles, armour, rings and amulets by kind,
// and the charges, fuel and chest states of everything else.
#include <algorithm>

#include "foundation/random.h"
#include "objects/generate.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "world/level_layers.h"

namespace {

void negate(int16_t* value) { *value = static_cast<int16_t>(-*value); }
void add_to(int16_t* value, int amount) { *value = static_cast<int16_t>(*value + amount); }

// Raises the level's rating and reports the object in one step, so callers set the object's values
// first for the report to show them.
void raise_rating(const object* obj, int amount) {
    level_rating = static_cast<int16_t>(level_rating + amount);
    report_created_object(obj);
}

void set_activation(object* obj, uint8_t activation) {
    obj->extra_kind = extra_power_activation;
    obj->extra_index = activation;
}

// random_below (r), then level_scaled_bonus (max, level), in that order, plus add.
int roll_bonus(int r, int max, int level, int add) {
    // The flat part is 0..r-1 and the scaled part 0..max: with r 5, max 5 and add 1 the result is
    // 1..10.
    const int first = static_cast<int>(random_below(r));
    return first + level_scaled_bonus(max, level) + add;
}

// Rings and amulets: the values of one kind, rolled in the order they are written.
struct jewellery_roll {
    object* obj;
    int level;
    // Set for any power below 0; the kinds that are always cursed ignore it.
    bool bad;
    int16_t roll(int r, int s, int add) const { return static_cast<int16_t>(roll_bonus(r, s, level, add)); }
    void curse() const { obj->ident |= ident_cursed | ident_broken; }
    // A bad object carries the bonuses turned against its wearer.
    void turn_bad(int16_t* a, int16_t* b = nullptr) const {
        // Does nothing to an object that is not bad, so callers can roll the plain value first and
        // pass it here unconditionally.
        if (!bad) return;
        curse();
        negate(a);
        if (b) negate(b);
    }
};

// Each kind has its own fields and ranges. Some are cursed whatever the power, some turn bad
// through turn_bad, and the rest ignore a bad power altogether. Svals not listed get no bonus
// here.
void enchant_ring(const jewellery_roll& j) {
    object* obj = j.obj;
    switch (obj->sval) {
        case 0:
            // Curses directly and negates by hand, so even a good power gives penalties.
            j.curse();
            obj->to_a = static_cast<int16_t>(-j.roll(0, 10, 5));
            obj->pval = static_cast<int16_t>(-j.roll(0, 5, 1));
            break;
        case 2:
        case 3:
            j.curse();
            obj->pval = static_cast<int16_t>(-j.roll(0, 5, 1));
            break;
        case 15:
        case 17:
        case 18:
        case 19: {
            // Indexed by sval - 15. The 0 only fills the place of sval 16, which has its own case
            // and never reads the table.
            static constexpr uint8_t activations[] = {221, 0, 220, 222, 223};
            set_activation(obj, activations[obj->sval - 15]);
            obj->to_a = j.roll(5, 10, 6);
            break;
        }
        case 16:
            // 6..20, or -6..-20 and cursed when bad.
            obj->to_a = j.roll(5, 10, 6);
            j.turn_bad(&obj->to_a);
            break;
        case 23:
        case 24:
        case 26:
        case 27:
            obj->pval = j.roll(0, 5, 1);
            j.turn_bad(&obj->pval);
            break;
        case 28:
        case 29: {
            // The two kinds differ only in which field they raise, so one pointer serves both the
            // roll and the turn.
            int16_t* bonus = obj->sval == 28 ? &obj->to_h : &obj->to_d;
            *bonus = j.roll(5, 10, 7);
            j.turn_bad(bonus);
            break;
        }
        case 30:
            obj->to_d = j.roll(3, 7, 5);
            obj->to_h = j.roll(3, 7, 5);
            j.turn_bad(&obj->to_d, &obj->to_h);
            break;
        case 31:
            // 1..10, then one more for as long as an even chance holds, which has no fixed top. A
            // bad one has the whole sum negated and does not raise the rating.
            obj->pval = j.roll(5, 5, 1);
            while (random_below(100) < 50) add_to(&obj->pval, 1);
            if (j.bad) j.turn_bad(&obj->pval);
            else raise_rating(obj, 25);
            break;
        case 40:
            obj->pval = j.roll(3, 4, 1);
            // An even choice between a resistance and an ability; the 12 and 8 variants match the
            // spans apply_ego uses for the same two powers.
            if (random_below(2)) {
                obj->extra_kind = extra_power_high_resist;
                obj->extra_index = static_cast<uint8_t>(random_below(12));
            } else {
                obj->extra_kind = extra_power_ability;
                obj->extra_index = static_cast<uint8_t>(random_below(8));
            }
            raise_rating(obj, 25);
            break;
        case 41:
            obj->pval = j.roll(3, 4, 1);
            obj->to_d = j.roll(2, 5, 4);
            obj->to_h = j.roll(2, 5, 4);
            raise_rating(obj, 25);
            break;
        default: break;
    }
}

void enchant_amulet(const jewellery_roll& j) {
    object* obj = j.obj;
    switch (obj->sval) {
        case 0:
            j.curse();
            // Always a penalty, -1..-10 in each field, whatever the power.
            obj->pval = static_cast<int16_t>(-j.roll(5, 5, 1));
            obj->to_a = static_cast<int16_t>(-j.roll(5, 5, 1));
            break;
        case 2:
        case 5:
        case 6:
        case 7:
            // Sval 5 has a smaller scaled part than the other three.
            obj->pval = j.roll(0, obj->sval == 5 ? 4 : 5, 1);
            j.turn_bad(&obj->pval);
            break;
        case 8:
            // Both bonuses are 1..10 and stay positive even when the power is bad.
            obj->pval = j.roll(5, 5, 1);
            obj->to_a = j.roll(5, 5, 1);
            raise_rating(obj, 20);
            break;
        case 9: set_activation(obj, 224); break;
        case 15: set_activation(obj, 225); break;
        default: break;
    }
}

}  // namespace

int level_scaled_bonus(int max, int level) {
    // The enchant functions can be called with any level, so it is held to the range the division
    // by 128 is meant for.
    level = std::clamp(level, 0, 127);
    // The fraction lost by the division comes back as a chance. With max 10 and level 50, 500 /
    // 128 is 3 with 116 left, so the mean is 4 in 116 cases of 128 and 3 otherwise.
    int mean = max * level / 128;
    if (random_below(128) < (max * level) % 128) mean++;
    // A quarter of max, rounded the same way: for max 10 it is 2 or 3, evenly.
    int spread = max / 4;
    if (random_below(4) < max % 4) spread++;
    const int r = random_normal(mean, spread);
    // The normal roll can land outside the range at either end, so the tails pile up on 0 and max.
    return r < 0 ? 0 : std::min(r, max);
}

void enchant_weapon_bonuses(object* obj, int level, int power) {
    // All four values are rolled whatever the power. The first pair, 1..10, applies to any power
    // but average; the second, 0..10, is added only for great or very bad.
    const int h1 = roll_bonus(5, 5, level, 1);
    const int d1 = roll_bonus(5, 5, level, 1);
    const int h2 = level_scaled_bonus(10, level);
    const int d2 = level_scaled_bonus(10, level);
    if (power > 0) {
        add_to(&obj->to_h, h1 + (power > 1 ? h2 : 0));
        add_to(&obj->to_d, d1 + (power > 1 ? d2 : 0));
    } else if (power < 0) {
        add_to(&obj->to_h, -(h1 + (power < -1 ? h2 : 0)));
        add_to(&obj->to_d, -(d1 + (power < -1 ? d2 : 0)));
        // The sum decides, so -3 to hit with +4 to damage stays uncursed.
        if (obj->to_h + obj->to_d < 0) obj->ident |= ident_cursed;
    }
    if (is_missile_tval(obj->tval)) {
        if (power > 0) {
            // Missiles keep half of a positive enchantment, rounded up: 7 becomes 4.
            obj->to_h = static_cast<int16_t>(obj->to_h - obj->to_h / 2);
            obj->to_d = static_cast<int16_t>(obj->to_d - obj->to_d / 2);
        }
    } else if (obj->tval == tval_digging) {
        // Very bad replaces the digging value with -6..-10; merely bad turns its sign.
        if (power < -1) obj->pval = static_cast<int16_t>(-(6 + random_below(5)));
        else if (power == -1) negate(&obj->pval);
    } else if (obj->tval >= tval_hafted && obj->tval <= tval_sword) {
        // A very bad melee weapon has its damage penalty doubled, -6 becoming -12; a value still
        // at or above 0 is spared.
        if (power < -1 && obj->to_d < 0) obj->to_d = static_cast<int16_t>(obj->to_d * 2);
    }
}

void enchant_armour_bonuses(object* obj, int level, int power) {
    // Boots and gloves get 1..7 and at most 8 more, other armour 1..10 and at most 10 more.
    const bool small = obj->tval == tval_boots || obj->tval == tval_gloves;
    const int a1 = roll_bonus(small ? 3 : 5, small ? 4 : 5, level, 1);
    const int a2 = level_scaled_bonus(small ? 8 : 10, level);
    if (power > 0) {
        add_to(&obj->to_a, a1 + (power > 1 ? a2 : 0));
    } else if (power < 0) {
        add_to(&obj->to_a, -(a1 + (power < -1 ? a2 : 0)));
        if (obj->to_a < 0) obj->ident |= ident_cursed;
    }
    // Dragon armour is remarkable at any power, so even a bad one raises the rating.
    if (obj->tval == tval_dragon_armour) raise_rating(obj, 20);
}

void enchant_jewellery(object* obj, int level, int power) {
    const jewellery_roll j{obj, level, power < 0};
    if (obj->tval == tval_ring) enchant_ring(j);
    else if (obj->tval == tval_amulet) enchant_amulet(j);
}

void enchant_misc_object(object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    if (!kind) return;
    switch (obj->tval) {
        case tval_chest: {
            int state = kind->level - roll_dice(4, 9) + 20;
            // The state may not simply exceed the kind's level by a wide margin. For level 30, a
            // dice total of 24 gives 26, while 12 would give 38 and is replaced by 31..34.
            if (state > kind->level) state = kind->level + 1 + static_cast<int>(random_below(4));
            obj->pval = static_cast<int16_t>(std::clamp(state, 5, 99));
            break;
        }
        case tval_light:
            // Fuel is drawn from 1 up to what the object already holds; the check for a positive
            // amount keeps an empty light out of the roll.
            if (obj->sval <= 1 && obj->pval > 0) obj->pval = static_cast<int16_t>(1 + random_below(obj->pval));
            break;
        case tval_staff:
        case tval_wand:
            // Charges fall in the upper half of the kind's figure: 8 gives 5..8, and 7 gives 4..7.
            obj->pval = static_cast<int16_t>(kind->pval / 2 + 1 + random_below((kind->pval + 1) / 2));
            break;
        case tval_rod: obj->pval = kind->pval; break;
        default: break;
    }
}
