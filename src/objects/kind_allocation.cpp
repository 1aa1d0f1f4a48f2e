#include "objects/kind_allocation.h"

#include <initializer_list>

#include "data/alloc_tables.h"
#include "foundation/random.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"

kind_filter kind_filter_hook = nullptr;
uint8_t required_tval = 0;
uint8_t no_chests_flag = 0;
int16_t generation_level = 0;

namespace {

// The entry a draw from the working weights of the first `entries` lands on.
int draw_entry(int entries, int64_t total) {
    int64_t v = random_below(total);
    int i = 0;
    while (i < entries - 1 && v >= object_alloc_table[i].chance) v -= object_alloc_table[i++].chance;
    return i;
}

bool is_chest_kind(int k) {
    const object_kind* kind = kind_record(k);
    return kind && kind->tval == tval_chest;
}

}  // namespace

void filter_kind_allocation() {
    for (int i = 0; object_alloc_table && i < object_alloc_count; i++) {
        alloc_entry& entry = object_alloc_table[i];
        entry.hooked_chance = (!kind_filter_hook || kind_filter_hook(entry.index)) ? entry.base_chance : 0;
    }
}

int16_t roll_object_kind(int level) {
    if (!object_alloc_table) return 0;
    if (level > 0 && random_below(25) == 0) {
        // One draw at a time: the order of the draws is part of the seed's game.
        const int boost = static_cast<int>(random_below(20));
        level = level + boost + static_cast<int>(random_below(level / 2)) + 2;
    }

    // Working weights over the prefix of entries no deeper than the level.
    int entries = 0;
    int64_t total = 0;
    for (; entries < object_alloc_count && object_alloc_table[entries].level <= level; entries++) {
        alloc_entry& entry = object_alloc_table[entries];
        entry.chance = 0;
        if (no_chests_flag && is_chest_kind(entry.index)) continue;
        // Far below a boosted level the weight would turn negative: it counts as none.
        int weight = (entry.level - level + 200) * entry.hooked_chance / 200;
        entry.chance = static_cast<uint8_t>(weight > 0 ? weight : 0);
        total += entry.chance;
    }
    if (total == 0) return 0;

    int chosen = draw_entry(entries, total);
    int64_t r = random_below(100);
    if (no_chests_flag || required_tval == tval_chest) r = 0;
    // Up to two more draws, each kept when it lies no shallower.
    for (int64_t limit : {60, 10}) {
        if (r >= limit) break;
        int other = draw_entry(entries, total);
        if (object_alloc_table[other].level >= object_alloc_table[chosen].level) chosen = other;
    }
    return object_alloc_table[chosen].index;
}
