#include "monsters/race_allocation.h"

#include <algorithm>

#include "data/alloc_tables.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"

bool (*race_restriction_hook)(int race) = nullptr;
int32_t allocation_total = 0;

namespace {

// Whether the entry may be drawn at the search level on the current depth.
bool entry_qualifies(const alloc_entry& e, int search_level, int depth) {
    if (!e.hooked_chance || e.level > search_level) return false;
    if (e.level == 0 && depth > 0) return false;
    const monster_race* race = race_record(e.index);
    if (!race) return false;
    if ((race->flags1 & mon1_UNIQUE) && race->cur_num >= race->max_num) return false;
    return !((race->flags1 & mon1_FORCE_DEPTH) && race->level != depth);
}

// Sets every entry's weight for the search level; races far below the level asked for weigh a
// quarter, and a quarter again. The total.
int32_t weigh_entries(int search_level, int level) {
    int depth = player->current_depth;
    int32_t total = 0;
    for (int i = 0; i < monster_alloc_count; i++) {
        alloc_entry& e = monster_alloc_table[i];
        e.chance = 0;
        if (!entry_qualifies(e, search_level, depth)) continue;
        int chance = e.hooked_chance;
        if (e.level < (2 * level) / 3) chance /= 4;
        if (e.level < level / 3) chance /= 4;
        e.chance = static_cast<uint8_t>(chance);
        total += chance;
    }
    return total;
}

// The entry where a roll below the total falls among the weights.
int draw_entry(int32_t total) {
    int64_t r = random_below(total);
    for (int i = 0; i < monster_alloc_count; i++) {
        const alloc_entry& e = monster_alloc_table[i];
        if (r < e.chance) return e.index;
        r -= e.chance;
    }
    return 0;
}

}  // namespace

void apply_race_restriction() {
    for (int i = 0; i < monster_alloc_count; i++) {
        alloc_entry& e = monster_alloc_table[i];
        e.hooked_chance = !race_restriction_hook || race_restriction_hook(e.index) ? e.base_chance : 0;
    }
}

int pick_monster_race(int level) {
    int search_level = level;
    if (player->current_depth > 0 && random_below(40) == 0) {
        int d = std::min(level / 10 + 1, 5);
        search_level = random_below(40) == 0 ? level + 2 * d : level + d;
    }
    allocation_total = weigh_entries(search_level, level);
    if (!allocation_total) {
        search_level += player->themed_level_now ? 20 : 10;
        allocation_total = weigh_entries(search_level, level);
        if (!allocation_total) return 0;
    }
    return draw_entry(allocation_total);
}

int repick_monster_race(int level) {
    if (!allocation_total) return pick_monster_race(level);
    return draw_entry(allocation_total);
}
