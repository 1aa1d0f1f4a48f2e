/*
 * Builds the level-sorted allocation tables and the two artifact lists from the loaded record
 * tables. Each visit function walks one record table and hands its usable entries to build_table,
 * which counts them by level, then fills an array of exactly that size. The artifact lists are
 * made the same way, one pass to count and one to fill. Both builders release their earlier
 * results first, so they can be called again after the records change, but pointers taken from the
 * old arrays do not survive that.
 */
#include "data/alloc_tables.h"

#include <cstring>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "foundation/errors.h"
#include "foundation/memory.h"

alloc_entry* object_alloc_table = nullptr;
int32_t object_alloc_count = 0;
alloc_entry* monster_alloc_table = nullptr;
int32_t monster_alloc_count = 0;
alloc_entry* ego_alloc_table = nullptr;
int32_t ego_alloc_count = 0;
int32_t* normal_artifact_list = nullptr;
int32_t normal_artifact_count = 0;
int32_t* special_artifact_list = nullptr;
int32_t special_artifact_count = 0;

namespace {

// One slot for each level from 0 to max_alloc_level inclusive.
constexpr int level_slots = max_alloc_level + 1;

// Calls visit(index, level, rarity) for every entry a table holds, in index order.
template <typename Visit>
void visit_object_entries(Visit visit) {
    // Record 0 is skipped. A kind yields one entry per slot with a nonzero rarity, so it can
    // appear several times in the table, at different levels. Dropping zero rarities also keeps
    // the division in build_table valid.
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        for (int slot = 0; slot < object_alloc_slots; slot++) {
            if (kind.alloc_rarity[slot]) visit(k, kind.alloc_level[slot], kind.alloc_rarity[slot]);
        }
    }
}

template <typename Visit>
void visit_monster_entries(Visit visit) {
    for (int r = 1; r < limits->monster_race_count; r++) {
        const monster_race& race = monster_race_table[r];
        if (race.rarity) visit(r, race.level, race.rarity);
    }
}

template <typename Visit>
void visit_ego_entries(Visit visit) {
    for (int e = 1; e < limits->ego_item_count; e++) {
        const ego_item& ego = ego_item_table[e];
        if (ego.rarity) visit(e, ego.level, ego.rarity);
    }
}

// A counting sort over the levels; town_error (when set) stops the program without level-0
// entries. Levels past the last slot are kept in the last one.
template <typename Walk>
alloc_entry* build_table(Walk walk, int32_t* count_out, const char* town_error) {
    // The first pass only counts. The walk runs twice and must give the same entries both times,
    // because the second pass writes into space sized by the first.
    int counts[level_slots] = {};
    int total = 0;
    walk([&](int, int level, int) {
        counts[level < level_slots ? level : level_slots - 1]++;
        total++;
    });
    if (town_error && counts[0] == 0) stop_with_error(town_error);
    // Turns counts into the first position of each level: counts 2, 3, 1 give starts 0, 2, 5. The
    // second pass advances these as it writes, so entries of equal level stay in index order.
    int starts[level_slots];
    for (int level = 0, at = 0; level < level_slots; level++) {
        starts[level] = at;
        at += counts[level];
    }
    auto* table = allocate_array<alloc_entry>(static_cast<size_t>(total));
    walk([&](int index, int level, int rarity) {
        // Only the sorting slot is capped; the entry keeps its own level, stored as a byte.
        int slot = level < level_slots ? level : level_slots - 1;
        alloc_entry& entry = table[starts[slot]++];
        entry.index = static_cast<int16_t>(index);
        entry.level = static_cast<uint8_t>(level);
        // Whole-number division: rarity 1 gives 100, 3 gives 33, and anything above 100 gives 0.
        entry.base_chance = static_cast<uint8_t>(100 / rarity);
        entry.hooked_chance = entry.base_chance;
        entry.chance = entry.base_chance;
    });
    *count_out = total;
    return table;
}

}  // namespace

int build_allocation_tables() {
    release_allocation_tables();
    object_alloc_table = build_table(
        [](auto visit) { visit_object_entries(visit); }, &object_alloc_count, "No town objects!");
    monster_alloc_table = build_table(
        [](auto visit) { visit_monster_entries(visit); }, &monster_alloc_count, "No town monsters!");
    // No error text here, so ego items may lack level-0 entries.
    ego_alloc_table = build_table([](auto visit) { visit_ego_entries(visit); }, &ego_alloc_count, nullptr);
    return 0;
}

void release_allocation_tables() {
    object_alloc_table = release_array(object_alloc_table);
    monster_alloc_table = release_array(monster_alloc_table);
    ego_alloc_table = release_array(ego_alloc_table);
    object_alloc_count = monster_alloc_count = ego_alloc_count = 0;
}

namespace {

constexpr uint32_t insta_art_flag = 1u << 24;  // flags3: made only as an artifact

// 1 normal, 2 special, 0 neither.
int artifact_list_of(int index, const artifact& a) {
    if (!a.name) return 0;
    switch (a.tval) {
        case 40: case 45: case 55: case 65: case 66: return 2;
        default: break;
    }
    if (index < 23) return 2;
    return (a.flags3 & insta_art_flag) ? 0 : 1;
}

}  // namespace

void build_artifact_lists() {
    release_artifact_lists();
    // The list number indexes the counts directly; counts[0] collects the artifacts left out and
    // is not used further.
    int32_t counts[3] = {};
    for (int i = 1; i < limits->artifact_count; i++) counts[artifact_list_of(i, artifact_table[i])]++;
    normal_artifact_list = allocate_array<int32_t>(static_cast<size_t>(counts[1]));
    special_artifact_list = allocate_array<int32_t>(static_cast<size_t>(counts[2]));
    for (int i = 1; i < limits->artifact_count; i++) {
        switch (artifact_list_of(i, artifact_table[i])) {
            // The global counts double as write positions, which relies on release_artifact_lists
            // having set them to zero above.
            case 1: normal_artifact_list[normal_artifact_count++] = i; break;
            case 2: special_artifact_list[special_artifact_count++] = i; break;
            default: break;
        }
    }
}

void release_artifact_lists() {
    normal_artifact_list = release_array(normal_artifact_list);
    special_artifact_list = release_array(special_artifact_list);
    normal_artifact_count = special_artifact_count = 0;
}
