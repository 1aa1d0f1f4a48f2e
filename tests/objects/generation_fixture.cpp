/*
 * Builds a small world of kind, artifact and ego records in vectors owned by the fixture and
 * points the game's global tables at them. SetUp leaves the allocation tables and artifact lists
 * empty, so a test first fills in records and then calls allocate_kinds or allocate_egos, which
 * copy level and rarity at that moment and don't see later changes. For rules checked draw by
 * draw, feed queues the random values and finished tells afterwards whether the code took exactly
 * those. TearDown stops the feeding and detaches the allocation tables and artifact lists from the
 * vectors.
 */
#include "generation_fixture.h"

#include <algorithm>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "world/level_layers.h"

void GenerationRules::SetUp() {
    ObjectListTest::SetUp();
    kind_records.assign(kinds, kinds + fixture_kind_count);
    // Resizing after the copy keeps the fixture's kinds at their indices and appends zeroed
    // records, which the numbers from k_dragon_mail on refer to.
    kind_records.resize(generation_kind_count);
    object_kind& mail = kind_records[k_dragon_mail];
    mail.tval = tval_dragon_armour;
    mail.sval = 1;
    mail.cost = 5000;
    mail.level = 40;
    mail.weight = 200;
    mail.ac = 30;
    mail.aware = 1;
    struct coin {
        uint8_t sval, level;
        int32_t cost;
    };
    const coin coins[] = {{1, 1, 20},   {0, 3, 30},   {2, 5, 40},   {3, 6, 0},    {4, 15, 100},  {5, 20, 140},
                          {6, 25, 180}, {7, 30, 220}, {8, 40, 300}, {9, 50, 400}, {10, 60, 500}, {11, 70, 650},
                          {12, 1, 1}};
    // Index 12 lands on k_coin_thirteenth, twelve places after k_copper in the enum, so the rows
    // above must keep the enum's order.
    for (int i = 0; i < 13; i++) {
        object_kind& kind = kind_records[k_copper + i];
        kind.tval = tval_gold;
        kind.sval = coins[i].sval;
        kind.level = coins[i].level;
        kind.cost = coins[i].cost;
        kind.aware = 1;
    }
    artifact_records.assign(generation_artifact_count, artifact{});
    ego_records.assign(generation_ego_count, ego_item{});
    sizes.object_kind_count = generation_kind_count;
    sizes.artifact_count = generation_artifact_count;
    sizes.ego_item_count = generation_ego_count;
    // The globals hold raw pointers into the vectors, so the vectors are sized first and must not
    // grow afterwards. add_artifact and add_ego overwrite existing records and leave the size
    // alone.
    object_kind_table = kind_records.data();
    artifact_table = artifact_records.data();
    ego_item_table = ego_records.data();
    object_alloc_table = nullptr;
    object_alloc_count = 0;
    ego_alloc_table = nullptr;
    ego_alloc_count = 0;
    normal_artifact_list = special_artifact_list = nullptr;
    normal_artifact_count = special_artifact_count = 0;
    generation_level = 0;
    required_tval = 0;
    no_chests_flag = 0;
    kind_filter_hook = nullptr;
    forced_coin_kind = 0;
    level_rating = 0;
    level_is_special = 0;
    random_quick_mode = 0;
    random_state.random_index = 0;
    seed_random(29);
}

void GenerationRules::TearDown() {
    stop_feeding_random();
    kind_filter_hook = nullptr;
    required_tval = 0;
    generation_level = 0;
    forced_coin_kind = 0;
    object_alloc_table = ego_alloc_table = nullptr;
    object_alloc_count = ego_alloc_count = 0;
    normal_artifact_list = special_artifact_list = nullptr;
    normal_artifact_count = special_artifact_count = 0;
    level_rating = 0;
    level_is_special = 0;
    ObjectListTest::TearDown();
}

void GenerationRules::allocate_kinds(std::initializer_list<int> list) {
    kind_entries.clear();
    for (int k : list) {
        const uint8_t level = kind_records[k].level;
        kind_entries.push_back({static_cast<int16_t>(k), level, 100, 100, 100});
    }
    // Sorts by rising level, and equal levels keep the order of the list: dragon mail (40) given
    // before copper (1) ends up behind it.
    std::stable_sort(kind_entries.begin(), kind_entries.end(),
                     [](const alloc_entry& a, const alloc_entry& b) { return a.level < b.level; });
    object_alloc_table = kind_entries.data();
    object_alloc_count = static_cast<int32_t>(kind_entries.size());
}

void GenerationRules::allocate_egos(std::initializer_list<int> list) {
    ego_entries.clear();
    for (int e : list) {
        const ego_item& ego = ego_records[e];
        // A rarity of 0 counts as 1 to avoid dividing by zero. The division rounds down, so rarity
        // 3 gives 33 and a rarity above 100 gives 0.
        const uint8_t chance = static_cast<uint8_t>(100 / (ego.rarity ? ego.rarity : 1));
        ego_entries.push_back({static_cast<int16_t>(e), ego.level, chance, chance, chance});
    }
    std::stable_sort(ego_entries.begin(), ego_entries.end(),
                     [](const alloc_entry& a, const alloc_entry& b) { return a.level < b.level; });
    ego_alloc_table = ego_entries.data();
    ego_alloc_count = static_cast<int32_t>(ego_entries.size());
}

artifact& GenerationRules::add_artifact(int a, int tval, int sval, int level, int rarity, bool special) {
    artifact& art = artifact_records[a];
    art.name = 1;
    art.tval = static_cast<uint8_t>(tval);
    art.sval = static_cast<uint8_t>(sval);
    art.level = static_cast<uint8_t>(level);
    art.rarity = static_cast<uint8_t>(rarity);
    art.cost = 1000;
    art.weight = 50;
    std::vector<int32_t>& list = special ? special_list : normal_list;
    list.push_back(a);
    // The push_back may have moved the list's storage, so pointers and counts are set again on
    // each call.
    normal_artifact_list = normal_list.data();
    normal_artifact_count = static_cast<int32_t>(normal_list.size());
    special_artifact_list = special_list.data();
    special_artifact_count = static_cast<int32_t>(special_list.size());
    return art;
}

// Fills class slot 0 and leaves the other slots as they were. To get a chance below 100, raise the
// returned record's rarity before calling allocate_egos.
ego_item& GenerationRules::add_ego(int e, int tval, int min_sval, int max_sval, int level, bool cursed) {
    ego_item& ego = ego_records[e];
    ego.name = 1;
    ego.tval[0] = static_cast<uint8_t>(tval);
    ego.min_sval[0] = static_cast<uint8_t>(min_sval);
    ego.max_sval[0] = static_cast<uint8_t>(max_sval);
    ego.level = static_cast<uint8_t>(level);
    ego.rarity = 1;
    ego.cost = 500;
    if (cursed) ego.flags3 |= obj3_LIGHT_CURSE;
    return ego;
}

object GenerationRules::prepared(int kind) {
    object obj{};
    init_object_from_kind(&obj, kind);
    return obj;
}

void GenerationRules::feed(std::vector<int64_t> values) {
    values.push_back(0);  // left over when exactly the script was taken
    feed_random_values(values.data(), static_cast<int>(values.size()));
}

::testing::AssertionResult GenerationRules::finished() {
    int used = 0;
    fed_random_ranges(&used);
    // The extra 0 added by feed should be the one value left. With three values fed, four are
    // queued: one left is success, none left means the extra was drawn too, and more than one
    // means the code stopped early.
    if (fed_random_values_left() == 1) return ::testing::AssertionSuccess() << used << " fed values taken";
    if (fed_random_values_left() == 0) return ::testing::AssertionFailure() << "more draws than the " << used - 1 << " fed";
    return ::testing::AssertionFailure() << fed_random_values_left() - 1 << " fed values left after " << used;
}

std::vector<int64_t> scaled_zero() { return {127, 3, 0, 0}; }
std::vector<int64_t> scaled_high() { return {127, 3, 32767, 99}; }

std::vector<int64_t> script(std::initializer_list<std::vector<int64_t>> parts) {
    std::vector<int64_t> all;
    for (const std::vector<int64_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
