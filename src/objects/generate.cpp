/*
 * Makes a new object in stages on a record the caller supplies. generate_object either takes a
 * special artifact outright or draws a base kind, redrawing some of the shallow ones, and in both
 * cases passes the object to enchant_new_object. That step rolls a power, tries for a standard
 * artifact, and otherwise adds dice, bonuses and an ego type on top of the kind's values.
 * Quantities come last. The stages read generation_level and required_tval, and raise level_rating
 * when something remarkable turns up. generate_gold is a separate, shorter path that picks a coin
 * kind and an amount.
 */
#include "objects/generate.h"

#include <algorithm>

#include "data/alloc_tables.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/message_line.h"
#include "interface/player_record.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "interface/options.h"
#include "world/level_layers.h"

// Stays in force until set back to 0: generate_gold reads it but does not clear it.
int16_t forced_coin_kind = 0;

namespace {

constexpr int coin_kind_run = 12;  // the coin kinds, from the one of sval 1 on
constexpr int deepest_enchant_level = 127;

// A chest's contents: deep kinds are kept, shallow ones one time in ten.
bool deep_enough_for_chest(int kind_level, int level) {
    // At level 40 the bar is 22 plus 0..9, so a kind of level 31 passes outright and one below 22
    // depends on the one in ten roll.
    const int m = std::min(level, 100);
    if (kind_level >= random_below(m / 4) + (2 * m + 6) / 4 + 1) return true;
    return one_in(10);
}

// The chances are percentages. With c1 45 and c2 27, 45% come out good or better, and 27% of those
// great. A request for good skips the first roll, but great alone still has to pass it.
int roll_power(int c1, int c2, bool good, bool great) {
    if (good || random_below(100) < c1) return (great || random_below(100) < c2) ? power_great : power_good;
    // A second, separate c1 roll for those that missed good. While a required tval is set, nothing
    // comes out bad from here.
    if (random_below(100) < c1 && !required_tval) return random_below(100) < c2 ? power_very_bad : power_bad;
    return power_average;
}

// Copies the artifact onto its base object and counts it made.
void finish_artifact(object* obj, artifact* art) {
    // The artifact's numbers replace those of the base kind, so nothing rolled earlier for these
    // fields survives.
    obj->pval = art->pval;
    obj->ac = art->ac;
    obj->dd = art->dice_count;
    obj->ds = art->dice_sides;
    obj->to_a = art->to_a;
    obj->to_h = art->to_h;
    obj->to_d = art->to_d;
    obj->weight = art->weight;
    // From here on artifact_may_appear refuses this artifact, which keeps it unique.
    art->created = 1;
    obj->found_depth = static_cast<uint32_t>(std::max<int>(player->current_depth, 0));
    if (art->cost == 0) obj->ident |= ident_broken;
    if (art->flags3 & obj3_LIGHT_CURSE) obj->ident |= ident_cursed;
    // Without an activation of its own the artifact leaves the object's extra power as it was.
    if (art->activation) {
        obj->extra_kind = extra_power_activation;
        obj->extra_index = art->activation;
    }
    level_rating = static_cast<int16_t>(level_rating + (art->cost > 50000 ? 20 : 10));
    level_is_special = 1;
    report_created_object(obj);
}

uint8_t grown_sides(int sides) { return static_cast<uint8_t>(std::min(sides, 255)); }

void grow_dice(object* obj) {
    if (is_missile_tval(obj->tval)) {
        // Each extra side needs the one before it: the first roll that fails ends the loop, so a
        // missile gains at most 3 sides, and all 3 only once in 288.
        for (int chance : {8, 6, 6}) {
            if (!one_in(chance)) break;
            obj->ds = grown_sides(obj->ds + 1);
        }
    } else if (obj->tval >= tval_hafted && obj->tval <= tval_sword) {
        // Bigger dice grow less often. For 2d5 the chance is 1 in 6 * 3 * 3 = 54; then 1 in 7
        // gives 7 sides and the rest 6.
        if (!one_in((obj->ds + 1) * (obj->dd + 1) * 3)) return;
        int sides = one_in(((obj->dd + 2) * (obj->ds + 2)) / 4) ? (3 * obj->ds) / 2 : (4 * obj->ds) / 3;
        if (sides) obj->ds = grown_sides(sides);
    }
}

uint8_t dragon_armour_activation(int sval, uint8_t kept) {
    switch (sval) {
        case 1: return 202;
        case 2: return 200;
        case 3: return 201;
        case 4: return 204;
        case 5: return 203;
        case 6: return 205;
        case 10: return 211;
        case 12: return 209;
        case 14: return 206;
        case 16: return 207;
        case 18: return 208;
        case 20: return 210;
        case 30: return 212;
        // A sval without an entry keeps the index the object already had.
        default: return kept;
    }
}

// An ego bonus limit byte: 1..128 adds up to itself, above 128 takes away up to byte - 128.
int ego_bonus(uint8_t limit) {
    if (!limit) return 0;
    if (limit <= 128) return 1 + static_cast<int>(random_below(limit));
    // A limit of 138 gives -1..-10. A nonzero limit never yields 0, so an ego that has a bonus
    // always shows it.
    return -(1 + static_cast<int>(random_below(limit - 128)));
}

void add_ego_bonus(int16_t* value, uint8_t limit) { *value = static_cast<int16_t>(*value + ego_bonus(limit)); }

void make_even_mostly(int16_t* value) {
    // An odd plus such as 7 becomes 8 three times in four; zero and negative values are left
    // alone.
    if (*value > 0 && (*value & 1) && chance_in(3, 4)) ++*value;
}

void apply_ego(object* obj, const object_kind* kind, const ego_item* ego) {
    if (obj->ego == ego_featherweight) {
        // Weight and armour are worked out from the kind, not from the object, so the +5 replaces
        // the object's base armour value.
        obj->weight = static_cast<int16_t>((2 * kind->weight) / 3);
        obj->ac = static_cast<int16_t>(kind->ac + 5);
    } else if (obj->ego == ego_forge_weapon) {
        obj->dd = 2;
        obj->weight = static_cast<int16_t>(3 * kind->weight);
        obj->extra_kind = extra_power_activation;
        obj->extra_index = forge_weapon_activation;
    }
    // A power given earlier wins: a forge weapon's activation, a dragon armour's, or the throwing
    // quality from enchant_new_object. The ego's own extra is then dropped.
    if (ego->xtra && !obj->extra_kind) {
        obj->extra_kind = ego->xtra;
        // The number of variants of each power; the index drawn runs from 0 to one less.
        const int span = ego->xtra == extra_power_sustain ? 6 : ego->xtra == extra_power_high_resist ? 12
                       : ego->xtra == extra_power_ability ? 8 : 0;
        obj->extra_index = static_cast<uint8_t>(random_below(span));
    }
    if (ego->cost == 0) obj->ident |= ident_broken;
    if (ego->flags3 & obj3_LIGHT_CURSE) obj->ident |= ident_cursed;
    add_ego_bonus(&obj->to_h, ego->max_to_h);
    add_ego_bonus(&obj->to_d, ego->max_to_d);
    add_ego_bonus(&obj->to_a, ego->max_to_a);
    add_ego_bonus(&obj->pval, ego->max_pval);
    // Runs after the ego bonus is added to the ordinary enchantment, so it is the final sum that
    // tends to be even.
    make_even_mostly(&obj->to_h);
    make_even_mostly(&obj->to_d);
    level_rating = static_cast<int16_t>(level_rating + ego->rating);
    report_created_object(obj);
}

bool ego_fits(const ego_item& ego, const object* obj) {
    // One matching slot is enough, and both ends of its sval range count.
    for (int s = 0; s < ego_kind_slots; s++)
        if (ego.tval[s] == obj->tval && obj->sval >= ego.min_sval[s] && obj->sval <= ego.max_sval[s]) return true;
    return false;
}

// The artifact is still to be made and passes the depth and rarity tests.
bool artifact_may_appear(const artifact* art) {
    if (!art || !art->name || art->created) return false;
    const int depth = player->current_depth;
    // Too shallow a level makes it rarer without ruling it out: a level 30 artifact at depth 25
    // passes 1 time in 10. The rolls are fresh on each call, so asking twice gives two chances.
    if (art->level > depth && !one_in(2 * (art->level - depth))) return false;
    return one_in(art->rarity);
}

}  // namespace

int lookup_kind_quietly(int tval, int sval) {
    // Kind 0 is skipped because 0 is the answer for not found. Missing limits or a missing table
    // end the loop at once and give 0 too.
    for (int k = 1; limits && object_kind_table && k < limits->object_kind_count; k++)
        if (object_kind_table[k].tval == tval && object_kind_table[k].sval == sval) return k;
    return 0;
}

bool kind_is_good_quality(int k) {
    const object_kind* kind = kind_record(k);
    if (!kind) return false;
    const int64_t depth = player->current_depth, cost = kind->cost;
    const int sval = kind->sval;
    switch (kind->tval) {
        case tval_chest:
        case tval_shot:
        case tval_arrow:
        case tval_bolt: return true;
        case tval_bow:
        case tval_hafted:
        case tval_polearm:
        case tval_sword: return kind->to_h >= 0 && kind->to_d >= 0;
        // Chosen svals count as good at any depth; the others must be costly enough, and the bar
        // rises with depth. At depth 10 an amulet needs a cost of 1400.
        case tval_amulet: return sval == 8 || sval == 9 || sval == 15 || cost >= 90 * depth + 500;
        case tval_ring: return sval == 5 || sval == 31 || cost >= 90 * depth + 500;
        case tval_staff: return sval == 25 || sval == 26 || sval == 31 || sval == 32 || cost >= 60 * depth + 500;
        case tval_wand: return (sval >= 25 && sval <= 28) || cost >= 60 * depth + 400;
        case tval_rod:
            return sval == 2 || (sval >= 8 && sval <= 11) || (sval >= 28 && sval <= 31) || cost >= 100 * depth + 500;
        case tval_scroll:
        // The flat 10000 keeps very costly kinds good however deep the player is, once the sliding
        // bar has passed that figure.
        case tval_potion: return cost >= 10000 || cost >= 110 * depth + 500;
        case tval_magic_book:
        case tval_prayer_book:
        case tval_lore_stone:
        case tval_tome: return sval >= 4;
        default: return is_armour_tval(kind->tval) && kind->to_a >= 0;
    }
}

bool kind_has_required_tval(int k) {
    const object_kind* kind = kind_record(k);
    // Kinds without a cost are left out, so a binding request does not hand out worthless objects.
    return kind && kind->tval == required_tval && kind->cost > 0;
}

void report_created_object(const object* obj) {
    if (!option_on(opt_cheat_peak)) return;
    char name[object_name_size];
    describe_object_aware(name, obj, false, name_mode_plain);
    show_message_formatted(obj->artifact ? "Artifact (%s)" : obj->ego ? "Ego-item (%s)" : "Object (%s)", name);
}

bool try_standard_artifact(object* obj) {
    // No artifacts at depth 0, and none from a stack, since an artifact is a single object.
    if (!player->current_depth || obj->number != 1) return false;
    for (int i = 0; normal_artifact_list && i < normal_artifact_count; i++) {
        const int a = normal_artifact_list[i];
        const artifact* art = artifact_record(a);
        if (!art || art->tval != obj->tval || art->sval != obj->sval || !artifact_may_appear(art)) continue;
        // Only the index is set here. enchant_new_object sees it and has finish_artifact copy the
        // values and mark the artifact made.
        obj->artifact = static_cast<uint8_t>(a);
        return true;
    }
    return false;
}

bool try_special_artifact(object* obj) {
    if (!player->current_depth || !special_artifact_list || special_artifact_count <= 0) return false;
    const int level = generation_level;
    // The walk starts at a random place and wraps round, so the list's order does not always
    // favour its head: with 5 entries and start 3 it visits 3, 4, 0, 1, 2.
    const int start = static_cast<int>(random_below(special_artifact_count));
    for (int n = 0; n < special_artifact_count; n++) {
        const int a = special_artifact_list[(start + n) % special_artifact_count];
        const artifact* art = artifact_record(a);
        if (!artifact_may_appear(art)) continue;
        const int k = lookup_kind_quietly(art->tval, art->sval);
        if (!k) continue;  // no base kind to make it from
        const int kind_level = object_kind_table[k].level;
        // A base kind too deep for the level is a further hurdle: level 40 at generation level 30
        // passes 1 time in 50.
        if (kind_level > level && !one_in(5 * (kind_level - level))) continue;
        init_object_from_kind(obj, k);
        obj->artifact = static_cast<uint8_t>(a);
        return true;
    }
    return false;
}

int roll_ego_type(object* obj, int power) {
    if (obj->artifact || obj->ego || !ego_alloc_table) return 0;
    int level = generation_level;
    // One roll in twenty looks for deeper egos. From level 10 a draw of 64 gives level 21, and a
    // draw of 1 gives 1281.
    if (level > 0 && one_in(20)) level = level * 128 / static_cast<int>(random_below(128) + 1) + 1;
    int64_t total = 0;
    for (int i = 0; i < ego_alloc_count; i++) {
        alloc_entry& entry = ego_alloc_table[i];
        // The chance field is scratch space for this call. It is cleared before any skip, or a
        // rejected entry would keep its weight from an earlier object and upset the walk below.
        entry.chance = 0;
        const ego_item* ego = ego_record(entry.index);
        if (!ego || entry.level > level) continue;
        const bool cursed = ego->flags3 & obj3_LIGHT_CURSE;
        // Positive power takes only uncursed types, negative power only cursed ones.
        if ((power > 0 && cursed) || (power < 0 && !cursed)) continue;
        if (ego_fits(*ego, obj)) entry.chance = entry.hooked_chance;
        total += entry.chance;
    }
    if (!total) return 0;
    int64_t v = random_below(total);
    // Walks the weights until v falls inside one. With chances 10, 0, 5 and v 12, it subtracts 10,
    // passes the empty entry and stops at index 2. v is below total, so the walk ends within the
    // table.
    int i = 0;
    while (v >= ego_alloc_table[i].chance) v -= ego_alloc_table[i++].chance;
    obj->ego = static_cast<uint8_t>(ego_alloc_table[i].index);
    return (ego_record(obj->ego)->flags3 & obj3_LIGHT_CURSE) ? power_very_bad : power_great;
}

void enchant_new_object(object* obj, int level, bool allow_artifacts, bool good, bool great) {
    const object_kind* kind = kind_record(obj->kind);
    if (!kind) return;
    level = std::min(level, deepest_enchant_level);
    // At level 30 c1 is 45 and c2 is 27. The caps of 80 and 35 are reached at levels 65 and 45.
    const int c1 = std::min(level + 15, 80), c2 = std::min(c1 / 2 + 5, 35);
    int power = roll_power(c1, c2, good, great);

    if (allow_artifacts && !obj->artifact) {
        // A great request gets four passes over the artifact list, a great roll one, anything less
        // none. The loop header does the work and stops at the first success.
        const int tries = great ? 4 : power == power_great ? 1 : 0;
        for (int t = 0; t < tries && !try_standard_artifact(obj); t++) {
        }
    }
    // Also catches an index set beforehand, as try_special_artifact does. An artifact returns here
    // and gets no dice growth, enchantment or ego.
    if (obj->artifact) {
        if (artifact* art = artifact_record(obj->artifact)) {
            finish_artifact(obj, art);
            return;
        }
        obj->artifact = 0;  // no such artifact: an ordinary object
    }

    grow_dice(obj);
    const int tval = obj->tval;
    // Only the two extreme powers may become ego items. The type is chosen before the bonuses, but
    // its own bonuses are added at the very end by apply_ego.
    const bool ego_power = power >= power_great || power <= power_very_bad;
    if (is_weapon_tval(tval)) {
        if (ego_power) {
            if (int ego_power_sign = roll_ego_type(obj, power)) power = ego_power_sign;
        }
        if (power) enchant_weapon_bonuses(obj, level, power);
    } else if (is_armour_tval(tval)) {
        if (tval == tval_dragon_armour) {
            obj->extra_kind = extra_power_activation;
            obj->extra_index = dragon_armour_activation(obj->sval, obj->extra_index);
        }
        if (ego_power) {
            if (int ego_power_sign = roll_ego_type(obj, power)) power = ego_power_sign;
        }
        if (power) enchant_armour_bonuses(obj, level, power);
    } else if (tval == tval_amulet || tval == tval_ring) {
        // Half of the average rings and amulets turn bad; only the sign of the power matters to
        // enchant_jewellery.
        if (power == power_average && chance_in(50, 100)) power = power_bad;
        enchant_jewellery(obj, level, power);
    } else {
        enchant_misc_object(obj);
    }

    // Two chances in nine, or four for an ego item. It must come before apply_ego, which fills the
    // extra power only if it is still free.
    if ((kind->flags1 & obj1_THROWING) && !obj->extra_kind && chance_in(obj->ego ? 4 : 2, 9)) {
        obj->extra_kind = extra_power_weapon_quality;
        obj->extra_index = 0;  // perfect balance
    }

    const ego_item* ego = ego_record(obj->ego);
    if (!ego) {
        // An index without a record is cleared. Such ordinary objects take their broken and cursed
        // marks from the kind, ego items from the ego.
        obj->ego = 0;
        if (kind->cost <= 0) obj->ident |= ident_broken;
        if (kind->flags3 & obj3_LIGHT_CURSE) obj->ident |= ident_cursed;
        return;
    }
    apply_ego(obj, kind, ego);
}

bool generate_object(object* obj, bool good, bool great, bool use_required_tval) {
    const int level = generation_level;
    // One in 880 at level 20, levelling off at one in 700 from level 50; a good request has one in
    // 10.
    const int64_t special_chance = good ? 10 : std::max(1000 - 6 * level, 700);
    const int kind_level = great ? level + 10 : level;
    // A binding required tval filters alone; a good request keeps to good kinds.
    const kind_filter hook = (use_required_tval && required_tval) ? kind_has_required_tval
                           : good                                 ? kind_is_good_quality
                                                                  : nullptr;
    bool filtered = false, special = false;
    int k = 0;
    for (;;) {
        // Tried again on every pass, so a redraw of the kind also brings another chance of a
        // special artifact.
        if (one_in(special_chance) && try_special_artifact(obj)) {
            special = true;
            break;
        }
        // The filter is applied at most once, and not at all if a special artifact comes up first.
        if (hook && !filtered) {
            kind_filter_hook = hook;
            filter_kind_allocation();
            filtered = true;
        }
        k = roll_object_kind(kind_level);
        if (!k) break;
        const object_kind& kind = object_kind_table[k];
        // At level 40 this concerns kinds below level 10: worthless ones are redrawn two times in
        // three, and those costing less than 20 one time in three.
        if (kind.level < level / 4) {
            if (kind.cost <= 0 && chance_in(2, 3)) continue;
            if (kind.cost < level - 20 && one_in(3)) continue;
        }
        if (required_tval == tval_chest && !deep_enough_for_chest(kind.level, level)) continue;
        break;
    }
    // The allocation table is shared, so the filter must be lifted before any return, a failed
    // draw included; otherwise later draws would stay restricted.
    if (filtered) {
        kind_filter_hook = nullptr;
        filter_kind_allocation();
    }
    if (!special) {
        if (!k) return false;
        init_object_from_kind(obj, k);
    }

    // Needed for a special artifact as well, since it carries only its index until this step
    // finishes it.
    enchant_new_object(obj, level, true, good, great);

    const object_kind* kind = kind_record(obj->kind);
    if (!kind) return false;
    // Quantities wait until after the magic step because try_standard_artifact refuses anything
    // but a single object.
    switch (obj->tval) {
        case tval_spike: obj->number = static_cast<uint8_t>(roll_dice(6, 7)); break;
        case tval_shot:
        case tval_arrow:
        case tval_bolt: obj->number = static_cast<uint8_t>(roll_dice(10, 7)); break;
        case tval_hafted:
        case tval_polearm:
        case tval_sword:
            if ((kind->flags1 & obj1_THROWING) && !obj->artifact && one_in(2))
                obj->number = static_cast<uint8_t>(roll_dice(2, 2));
            break;
        case tval_food:
            if (kind->cost < 150 && one_in(2)) obj->number = static_cast<uint8_t>(roll_dice(2, 3));
            break;
        default: break;
    }

    // An object from deeper than the player adds the difference to the rating: kind level 30 at
    // depth 20 adds 10. Cursed or broken ones add nothing.
    if (!(obj->ident & (ident_cursed | ident_broken)) && kind->level > player->current_depth) {
        level_rating = static_cast<int16_t>(level_rating + kind->level - player->current_depth);
        report_created_object(obj);
    }
    return true;
}

bool generate_gold(object* obj) {
    int k = forced_coin_kind;
    if (k) {
        // A forced kind with no record fails instead of falling back on the choice by level.
        if (k < 0 || !kind_record(k)) return false;
    } else {
        const int first = lookup_kind_quietly(tval_gold, 1);
        if (!first) return false;
        const int level = generation_level;
        // At level 20 this gives 11..20; the one in 25 below adds between 1 and c more, for 40 at
        // the most.
        int64_t c = level / 2 + 1 + random_below((level + 1) / 2);
        if (one_in(25)) c += random_below(c) + 1;
        // Keeps the last kind whose level is within c. Stopping at the first one too deep relies
        // on the coin kinds standing in order of level.
        for (int i = first; i < first + coin_kind_run && i < limits->object_kind_count; i++) {
            const object_kind& kind = object_kind_table[i];
            if (kind.tval != tval_gold) break;
            if (kind.cost == 0) continue;
            if (kind.level > c) break;
            k = i;
        }
        if (!k) return false;
    }
    init_object_from_kind(obj, k);
    const int64_t cost = object_kind_table[k].cost;
    // Between about half the kind's cost and all of it: a cost of 100 gives 51..100. The clamp
    // below keeps large sums within pval's 16 bits.
    const int64_t amount = cost / 2 + 1 + random_below((cost + 1) / 2);
    obj->pval = static_cast<int16_t>(std::clamp<int64_t>(amount, INT16_MIN, INT16_MAX));
    return true;
}
