// The race a polymorphed monster becomes.
#include "data/alloc_tables.h"
#include "data/monster_records.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "monsters/monster_races.h"

// Walks the table twice: first it writes a weight into each entry's chance, then it draws among
// those weights. The same race comes back if it is unique or unknown, or if nothing qualifies.
int choose_polymorph_race(int race) {
    const monster_race* self = is_monster_race(race) ? race_record(race) : nullptr;
    if (!self || (self->flags1 & mon1_UNIQUE) || !monster_alloc_table) return race;
    const int level = self->level, spread = level / 5;
    // Level 30 has a spread of 6 and admits levels 23 to 37.
    const int upper = level + spread >= 127 ? 128 : level + spread + 1;
    const int lower = level - spread < 3 ? 1 : level - spread - 1;
    int64_t total = 0;
    for (int i = 0; i < monster_alloc_count; i++) {
        alloc_entry& entry = monster_alloc_table[i];
        // Cleared before the tests, so a rejected entry cannot be drawn on a chance left from
        // earlier.
        entry.chance = 0;
        const monster_race* other = race_record(entry.index);
        if (!other || entry.base_chance == 0 || entry.level < lower || entry.level > upper) continue;
        if (entry.index == race || (other->flags1 & mon1_UNIQUE)) continue;
        if ((other->flags1 & mon1_FORCE_DEPTH) && other->level != player->current_depth) continue;
        int weight = entry.hooked_chance;
        // Far levels and a different symbol each quarter the weight, so a race with both keeps
        // about a sixteenth.
        if (entry.level < (level + lower) / 2) weight /= 4;
        if (entry.level > (level + upper) / 2) weight /= 4;
        if (other->default_char != self->default_char) weight /= 4;
        entry.chance = static_cast<uint8_t>(weight);
        total += weight;
    }
    if (total == 0) return race;
    int64_t pick = random_below(total);
    for (int i = 0; i < monster_alloc_count; i++) {
        if (pick < monster_alloc_table[i].chance) return monster_alloc_table[i].index;
        pick -= monster_alloc_table[i].chance;
    }
    return race;
}
