#pragma once
// Generation on the object tests' small world, widened with a dragon scale mail, the coin
// kinds, eighty ego records and thirty artifacts, and allocation tables and artifact lists
// that each test fills. Random values are fed where a rule is checked draw by draw.
#include <initializer_list>
#include <vector>

#include "data/alloc_tables.h"
#include "object_fixture.h"

enum generation_kind : int16_t {
    k_dragon_mail = fixture_kind_count,  // 38, sval 1, cost 5000, level 40
    k_copper,                            // 100:1, level 1, cost 20: the first coin kind
    k_coin_last = k_copper + 11,         // eleven more coin kinds follow it, one of cost 0
    k_coin_thirteenth,                   // a coin kind past the run of twelve
    generation_kind_count
};

constexpr int generation_ego_count = 80;
constexpr int generation_artifact_count = 30;

class GenerationRules : public ObjectListTest {
protected:
    std::vector<object_kind> kind_records;
    std::vector<artifact> artifact_records;
    std::vector<ego_item> ego_records;
    std::vector<alloc_entry> kind_entries, ego_entries;
    std::vector<int32_t> normal_list, special_list;

    void SetUp() override;
    void TearDown() override;

    // The object allocation table: one entry per kind at its own level, chance 100.
    void allocate_kinds(std::initializer_list<int> kinds);
    // The ego allocation table from the ego records given, at their levels, chance 100 / rarity.
    void allocate_egos(std::initializer_list<int> egos);
    // Named artifact a of the class: level, rarity and cost; in the normal or the special list.
    artifact& add_artifact(int a, int tval, int sval, int level, int rarity, bool special);
    // An ego of the class and sval range; cursed egos carry LIGHT_CURSE.
    ego_item& add_ego(int e, int tval, int min_sval, int max_sval, int level, bool cursed = false);
    // A prepared object of the kind.
    static object prepared(int kind);

    // Feeds random_below; finished() says whether exactly these were taken, no fewer, no more.
    static void feed(std::vector<int64_t> values);
    static ::testing::AssertionResult finished();
};

// Fed draws that make level_scaled_bonus give 0 at level 0, and its high value there (7 for
// a maximum of 8 or 10, 3 for 4, 5 or 7).
std::vector<int64_t> scaled_zero();
std::vector<int64_t> scaled_high();
// Joins scripts.
std::vector<int64_t> script(std::initializer_list<std::vector<int64_t>> parts);
