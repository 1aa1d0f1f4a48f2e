/*
 * Creates objects from their kind records, records what is known of them, prices them, and decides
 * how piles join and part. A fresh object copies its kind's values, and pricing later compares the
 * two to value what has grown since. Knowledge drives both other halves: it selects the pricing
 * routine and limits which piles may join. Wands and rods hold one pval for the whole pile, so
 * joining adds it and splitting shares it. Callers test objects_can_stack before merging, and
 * share charges while the source still has its old count.
 */
#include "objects/object_core.h"

#include <algorithm>
#include <limits>

#include "data/object_records.h"
#include "data/records.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "interface/options.h"

// Indexed by an object's feeling, with 0 as no feeling. "good" stands at both 7 and 10, so a name
// can't be turned back into its number.
const char* const object_feeling_names[object_feeling_count] = {
    "", "broken", "terrible", "worthless", "cursed", "uncursed", "average", "good", "excellent", "special", "good",
};

namespace {

// Prices are worked out in 64 bits and brought back here, so an extreme value sticks at the limit
// and doesn't wrap.
int32_t clamp_value(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t clamp_sum16(int a, int b) {
    return static_cast<int16_t>(std::clamp(a + b, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// Staffs are left out: their pval belongs to each staff and isn't pooled, so it is neither summed
// nor shared.
bool is_device_with_charges(int tval) { return tval == tval_wand || tval == tval_rod; }

// Value added by the pval flags of wearable classes; -1 when a negative pval makes it worthless.
int64_t pval_flag_value(const object* obj, const object_kind& k) {
    int64_t p = obj->pval;
    if (p < 0) return -1;
    if (p == 0) return 0;
    object_flag_words w = object_flags_of(obj);
    int64_t v = 0;
    // Walks one bit at a time from strength to charisma, so those flags must stay adjacent. With
    // pval 2 each stat adds 3 * 3 * 40 = 360.
    for (uint32_t stat = obj1_STR; stat <= obj1_CHR; stat <<= 1)
        if (w.f1 & stat) v += (p + 1) * (p + 1) * 40;
    if (w.f1 & obj1_MAGIC_MASTERY) v += p * 600;
    if (w.f1 & obj1_STEALTH) v += p * 100;
    if (w.f1 & obj1_SEARCH) v += p * 100;
    if (w.f1 & obj1_INFRA) v += p * 50;
    // A digger's built-in tunnelling is already in its base cost, so it counts only when the pval
    // exceeds the kind's.
    if ((w.f1 & obj1_TUNNEL) && (obj->tval != tval_digging || p > k.pval)) v += p * 50;
    if (w.f1 & obj1_SPEED) v += p * p * 5000;
    return v;
}

// Weapon dice grown beyond the kind's sides.
int64_t dice_growth(const object* obj, const object_kind& k) { return obj->ds - k.dice_sides; }

// Classes whose pval flags are valued: missiles, launchers, diggers, weapons, armour, lights,
// amulets and rings.
bool values_pval_flags(int tval) {
    return is_weapon_tval(tval) || (tval >= tval_boots && tval <= tval_amulet) || tval == tval_ring;
}

}  // namespace

object* clear_object(object* obj) {
    *obj = object{};
    return obj;
}

void copy_object(object* dst, const object* src) { *dst = *src; }

// The object is wiped first, so kind 0 or an unknown kind yields an empty object whose kind is 0.
void init_object_from_kind(object* obj, int k) {
    clear_object(obj);
    const object_kind* kind = kind_record(k);
    if (!kind || k == 0) return;
    obj->kind = static_cast<int16_t>(k);
    obj->tval = kind->tval;
    obj->sval = kind->sval;
    obj->pval = kind->pval;
    obj->weight = kind->weight;
    obj->to_h = kind->to_h;
    obj->to_d = kind->to_d;
    obj->to_a = kind->to_a;
    obj->ac = kind->ac;
    obj->dd = kind->dice_count;
    obj->ds = kind->dice_sides;
    obj->number = 1;
    obj->found_depth = 0;
    // Plain assignment is enough because ident was just cleared; the curse below must be added
    // with |= to keep this bit.
    if (kind->cost <= 0) obj->ident = ident_broken;
    if (kind->flags3 & obj3_LIGHT_CURSE) obj->ident |= ident_cursed;
}

// Returns the first match. Starting at 1 keeps 0 free to mean "none", and unloaded tables give a
// count of 0, so the search fails with the message.
int16_t find_kind_index(int tval, int sval) {
    int count = limits && object_kind_table ? limits->object_kind_count : 0;
    for (int k = 1; k < count; k++) {
        if (object_kind_table[k].tval == tval && object_kind_table[k].sval == sval) return static_cast<int16_t>(k);
    }
    show_message_formatted("No object (%d,%d)", tval, sval);
    return 0;
}

void mark_object_known(object* obj) {
    obj->feeling = 0;
    // Full knowledge replaces the partial hints, so the sensed and known-empty marks go along with
    // the feeling.
    obj->ident &= static_cast<uint8_t>(~(ident_sensed | ident_known_empty | ident_known));
    obj->ident |= ident_known;
}

void mark_kind_aware(const object* obj) {
    object_kind* kind = kind_record(obj->kind);
    // Stopping here when already aware means the notice is raised once per kind.
    if (!kind || kind->aware) return;
    kind->aware = 1;
    // Objects of the kind may now take its autoinscription.
    player->notice_flags |= notice_inscribe;
}

void mark_kind_tried(const object* obj) {
    if (object_kind* kind = kind_record(obj->kind)) kind->tried = 1;
}

// ---- Value ----------------------------------------------------------------------------------

int32_t price_unknown_object(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    if (!kind) return 0;
    int64_t v = kind->cost;
    int64_t d = dice_growth(obj, *kind);
    if (d > 0 && is_missile_tval(obj->tval)) v += (d + 2) * (d + 1);
    if (d > 0 && obj->tval >= tval_hafted && obj->tval <= tval_sword) v += int64_t{obj->dd} * obj->dd * d * d * 16;
    if (kind->aware) return clamp_value(v);
    switch (obj->tval) {
        case tval_amulet: case tval_ring: return 45;
        case tval_staff: case tval_wand: return 80;
        case tval_rod: return 200;
        case tval_scroll: case tval_potion: return 20;
        case tval_food: return 5;
        default: return 0;
    }
}

int32_t price_known_object(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    if (!kind) return 0;
    const object_kind& k = *kind;
    int64_t v = k.cost;
    // A worthless kind stays worthless, even with an artifact or ego on it.
    if (v == 0) return 0;
    const artifact* art = artifact_record(obj->artifact);
    const ego_item* ego = ego_record(obj->ego);
    if (art) {
        // An artifact's cost replaces the kind's, while an ego's is added to it.
        v = art->cost;
        if (v == 0) return 0;
    } else if (ego) {
        if (ego->cost == 0) return 0;
        v += ego->cost;
    }
    if (values_pval_flags(obj->tval)) {
        int64_t extra = pval_flag_value(obj, k);
        if (extra < 0) return 0;
        v = clamp_value(v + extra);
    }
    int64_t to_h = obj->to_h, to_d = obj->to_d, to_a = obj->to_a;
    int64_t d = dice_growth(obj, k);
    switch (obj->tval) {
        case tval_chest:
            return obj->pval == 0 ? 0 : clamp_value(v);
        case tval_shot: case tval_arrow: case tval_bolt:
            // Net negative bonuses make missiles worthless. Otherwise +3,+2 adds 10, two extra
            // sides add 4 * 3 = 12, and an ego then brings the total to 3.5 times.
            if (to_h + to_d < 0) return 0;
            v += (to_h + to_d) * 2;
            if (d > 0) {
                v = clamp_value(v + (d + 2) * (d + 1));
                if (ego) v += v * 5 / 2;
            }
            return clamp_value(v);
        case tval_bow: case tval_digging: case tval_hafted: case tval_polearm: case tval_sword:
            if (to_h + to_d < 0) return 0;
            // Bonuses multiply each other and scale with the base cost: +5,+5 on a kind costing
            // 500 gives (225 - 100) * 1500 / 250 = 750.
            v += ((to_h + 10) * (to_d + 10) - 100) * (int64_t{k.cost} + 1000) / 250 + to_a * 100;
            v = clamp_value(v);
            // Larger sides are priced only while the number of dice is still the kind's own.
            if (d > 0 && obj->dd == k.dice_count) {
                v = clamp_value(v + int64_t{obj->dd} * obj->dd * d * d * 16);
                if (ego) v = clamp_value(v + v * 5 / 2);
            }
            if (object_flags_of(obj).f1 & obj1_PERFECT_BALANCE) v += int64_t{obj->dd} * 200;
            return clamp_value(v);
        case tval_boots: case tval_gloves: case tval_helm: case tval_crown: case tval_shield:
        case tval_cloak: case tval_soft_armour: case tval_hard_armour: case tval_dragon_armour:
            if (to_a < 0) return 0;
            // A penalty of 0 to -12 that the kind itself carries is part of its design and isn't
            // charged; any other to-hit value counts at 100 a point.
            if (!(to_h == k.to_h && to_h >= -12 && to_h <= 0)) v += to_h * 100;
            v += (to_d + to_a) * 100;
            return clamp_value(v);
        case tval_amulet: case tval_ring:
            if (to_a < 0 || to_h < 0 || to_d < 0) return 0;
            return clamp_value(v + (to_a + to_h + to_d) * 100);
        case tval_staff:
            // A staff with the kind's full pval is worth half as much again: cost 400 with 10 of
            // 10 gives 600.
            if (k.pval != 0) v += v * obj->pval / (2 * int64_t{k.pval});
            return clamp_value(v);
        // The pval covers the pile, so it is divided by the count: three wands costing 200 with 30
        // charges, against a kind's 10, come to 300 each.
        case tval_wand:
            // A stack of none is still valued, as one.
            if (k.pval != 0) v += v * obj->pval / std::max<int64_t>(obj->number, 1) / (2 * int64_t{k.pval});
            return clamp_value(v);
        default:
            return clamp_value(v);
    }
}

int32_t price_object(const object* obj) {
    bool worthless = obj->ident & (ident_broken | ident_cursed);
    int64_t v;
    if (object_is_known(obj)) {
        v = worthless ? 0 : price_known_object(obj);
    } else {
        // An unidentified bad object keeps its ordinary price until it has been sensed; otherwise
        // the price would reveal the curse.
        v = (worthless && (obj->ident & ident_sensed)) ? 0 : price_unknown_object(obj);
    }
    if (obj->discount) v -= v * obj->discount / 100;
    return clamp_value(v);
}

// ---- Stacks ---------------------------------------------------------------------------------

namespace {

// Reads the kind's flags, so one object can answer for both when the kinds match.
bool kind_has_throwing(const object* obj) {
    const object_kind* kind = kind_record(obj->kind);
    return kind && (kind->flags1 & obj1_THROWING);
}

bool known_or_known_empty(const object* obj) { return (obj->ident & ident_known_empty) || object_is_known(obj); }

// Missiles and wearables: bonuses, powers and dice must agree.
bool equipment_can_stack(const object* a, const object* b) {
    bool a_known = object_is_known(a), b_known = object_is_known(b);
    // Missiles and throwing weapons may join across known and unknown; merging then marks the pile
    // known.
    if (a_known != b_known && !is_missile_tval(a->tval) && !kind_has_throwing(a)) return false;
    if (!a_known && (a->ident & ident_sensed) != (b->ident & ident_sensed)) return false;
    if (a->to_h != b->to_h || a->to_d != b->to_d || a->to_a != b->to_a || a->pval != b->pval) return false;
    if (a->artifact != b->artifact || a->ego != b->ego) return false;
    if (a->extra_kind != b->extra_kind || a->extra_index != b->extra_index) return false;
    if (a->extra_kind && !kind_has_throwing(a)) return false;
    // Anything still recharging stays apart, since merge adds up timeouts for rods only.
    if (a->timeout || b->timeout) return false;
    return a->ac == b->ac && a->dd == b->dd && a->ds == b->ds;
}

bool common_can_stack(const object* a, const object* b) {
    if ((a->ident & ident_cursed) != (b->ident & ident_cursed)) return false;
    if ((a->ident & ident_broken) != (b->ident & ident_broken)) return false;
    // Two different inscriptions never join. The option below only lets an inscribed pile join a
    // plain one.
    if (a->note && b->note && a->note != b->note) return false;
    if (!option_on(opt_stack_force_notes) && a->note != b->note) return false;
    if (!option_on(opt_stack_force_costs) && a->discount != b->discount) return false;
    return a->number + b->number < stack_limit + 1;
}

}  // namespace

bool objects_can_stack(const object* a, const object* b) {
    if (a->kind != b->kind) return false;
    switch (a->tval) {
        case tval_chest:
            return false;
        case tval_shot: case tval_arrow: case tval_bolt:
            return equipment_can_stack(a, b) && common_can_stack(a, b);
        case tval_bow: case tval_digging: case tval_hafted: case tval_polearm: case tval_sword:
        case tval_boots: case tval_gloves: case tval_helm: case tval_crown: case tval_shield:
        case tval_cloak: case tval_soft_armour: case tval_hard_armour: case tval_dragon_armour:
        case tval_light: case tval_amulet: case tval_ring:
            if (!object_is_known(a) || !object_is_known(b)) return false;
            return equipment_can_stack(a, b) && common_can_stack(a, b);
        case tval_staff:
            // Staffs need equal pvals because merging leaves the pval as it is; wands skip this
            // test because theirs are added.
            if (!known_or_known_empty(a) || !known_or_known_empty(b) || a->pval != b->pval) return false;
            return common_can_stack(a, b);
        case tval_wand:
            if (!known_or_known_empty(a) || !known_or_known_empty(b)) return false;
            return common_can_stack(a, b);
        case tval_rod: case tval_scroll: case tval_potion: case tval_food:
            return common_can_stack(a, b);
        default:
            if (!object_is_known(a) || !object_is_known(b)) return false;
            return common_can_stack(a, b);
    }
}

// Changes dst only, so the caller still has to dispose of src. A total above the limit is cut to
// it, which objects_can_stack rules out beforehand.
void merge_object_stacks(object* dst, const object* src) {
    dst->number = static_cast<uint8_t>(std::min(dst->number + src->number, stack_limit));
    // Must come before the feeling is copied, because marking as known resets it.
    if (object_is_known(src)) mark_object_known(dst);
    dst->ident |= src->ident & (ident_carried_mark | ident_fully_known);
    if (src->feeling) dst->feeling = src->feeling;
    if (src->note) dst->note = src->note;
    dst->discount = std::max(dst->discount, src->discount);
    if (dst->tval == tval_rod) {
        dst->pval = clamp_sum16(dst->pval, src->pval);
        dst->timeout = clamp_sum16(dst->timeout, src->timeout);
    } else if (dst->tval == tval_wand) {
        dst->pval = clamp_sum16(dst->pval, src->pval);
    }
}

void share_charges_on_split(object* src, object* dst, int amount) {
    if (!is_device_with_charges(src->tval) || src->number == 0) return;
    bool part = amount < src->number;
    // Rounds down, leaving the remainder with the source: 10 charges on 4 wands, splitting off 1,
    // gives 2 and 8.
    dst->pval = static_cast<int16_t>(int64_t{src->pval} * amount / src->number);
    if (part) src->pval = static_cast<int16_t>(src->pval - dst->pval);
    if (src->tval == tval_rod && src->timeout) {
        // The split part takes as much recharge time as its pval allows. Three rods with pval 30
        // and timeout 15, splitting one, give it 10 and 10 and leave 20 and 5.
        dst->timeout = std::min(dst->pval, src->timeout);
        if (part) src->timeout = static_cast<int16_t>(src->timeout - dst->timeout);
    }
}

// Takes away the same rounded share as share_charges_on_split, with no object to receive it. It
// needs the count from before the removal, and removing the whole pile leaves the pval alone.
void deduct_split_charges(object* obj, int amount) {
    if (!is_device_with_charges(obj->tval) || obj->number == 0 || amount >= obj->number) return;
    obj->pval = static_cast<int16_t>(obj->pval - int64_t{obj->pval} * amount / obj->number);
}
