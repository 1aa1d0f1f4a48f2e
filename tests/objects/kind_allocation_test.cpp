#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/random.h"
#include "game/game_start.h"
#include "interface/messages.h"
#include "object_fixture.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/kind_allocation.h"
#include "support/headless.h"
#include "support/test_library.h"

namespace {

void reset_generation_state() {
    kind_filter_hook = nullptr;
    required_tval = 0;
    no_chests_flag = 0;
}

// The game's own library, started as the program starts it.
class LibraryKinds : public HeadlessTermTest {
protected:
    std::unique_ptr<test_library> lib;
    void SetUp() override {
        HeadlessTermTest::SetUp();
        lib = std::make_unique<test_library>(CW_SOURCE_LIB);
        init_game_data();
        seed_random(2024);
        random_quick_mode = 0;
        reset_generation_state();
    }
    void TearDown() override {
        reset_generation_state();
        filter_kind_allocation();
        lib.reset();
        HeadlessTermTest::TearDown();
    }
    // The shallowest allocation level of each kind in the table.
    static std::map<int, int> shallowest_entries() {
        std::map<int, int> shallowest;
        for (int i = 0; i < object_alloc_count; i++) {
            const alloc_entry& e = object_alloc_table[i];
            auto [it, fresh] = shallowest.emplace(e.index, e.level);
            if (!fresh && e.level < it->second) it->second = e.level;
        }
        return shallowest;
    }
};

TEST_F(LibraryKinds, EveryKindPreparesAnObjectWithItsMarks) {
    int broken = 0, cursed = 0;
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        if (!kind.name) continue;
        object obj{};
        init_object_from_kind(&obj, k);
        ASSERT_EQ(obj.kind, k);
        EXPECT_EQ(obj.tval, kind.tval) << k;
        EXPECT_EQ(obj.sval, kind.sval) << k;
        EXPECT_EQ(obj.pval, kind.pval) << k;
        EXPECT_EQ(obj.dd, kind.dice_count) << k;
        EXPECT_EQ(obj.ds, kind.dice_sides) << k;
        EXPECT_EQ(obj.number, 1) << k;
        EXPECT_EQ((obj.ident & ident_broken) != 0, kind.cost <= 0) << k;
        EXPECT_EQ((obj.ident & ident_cursed) != 0, (kind.flags3 & obj3_LIGHT_CURSE) != 0) << k;
        broken += (obj.ident & ident_broken) != 0;
        cursed += (obj.ident & ident_cursed) != 0;
        EXPECT_EQ(find_kind_index(kind.tval, kind.sval) > 0, true) << k;
    }
    EXPECT_GT(broken, 0);  // the library has kinds of both marks
    EXPECT_GT(cursed, 0);
    EXPECT_EQ(count_logged_messages(), 0);
}

TEST_F(LibraryKinds, RollsNeverReachAboveTheBoostedLevelAndTheTownKeepsToLevelZero) {
    const std::map<int, int> shallowest = shallowest_entries();
    for (int level : {0, 1, 10, 40, 100, 127}) {
        // The deepest a level can be boosted to.
        int reach = level > 0 ? level + 19 + std::max(level / 2 - 1, 0) + 2 : 0;
        for (int n = 0; n < 1500; n++) {
            int k = roll_object_kind(level);
            ASSERT_GT(k, 0) << level;
            EXPECT_LE(shallowest.at(k), reach) << "kind " << k << " at level " << level;
        }
    }
}

TEST_F(LibraryKinds, NoChestsWhileTheFlagIsSet) {
    auto chests_in = [](int rolls) {
        int chests = 0;
        for (int n = 0; n < rolls; n++) chests += object_kind_table[roll_object_kind(40)].tval == tval_chest;
        return chests;
    };
    EXPECT_GT(chests_in(3000), 0);
    no_chests_flag = 1;
    EXPECT_EQ(chests_in(3000), 0);
}

bool reject_every_kind(int) { return false; }
bool only_potions(int k) { return object_kind_table[k].tval == tval_potion; }

TEST_F(LibraryKinds, TheFilterDecidesAndNoHookRestoresTheBaseChances) {
    kind_filter_hook = reject_every_kind;
    filter_kind_allocation();
    for (int level : {0, 5, 60, 127}) EXPECT_EQ(roll_object_kind(level), 0) << level;
    kind_filter_hook = only_potions;
    filter_kind_allocation();
    for (int n = 0; n < 200; n++) EXPECT_EQ(object_kind_table[roll_object_kind(30)].tval, tval_potion);
    kind_filter_hook = nullptr;
    filter_kind_allocation();
    for (int i = 0; i < object_alloc_count; i++) EXPECT_EQ(object_alloc_table[i].hooked_chance, object_alloc_table[i].base_chance) << i;
}

// Counts over many rolls against the share each kind's weight gives, within 5 deviations.
void expect_counts_follow(const std::map<int, int>& weights, const std::map<int, int>& counts, int rolls) {
    int total = 0;
    for (auto [kind, weight] : weights) total += weight;
    ASSERT_GT(total, 0);
    for (auto [kind, weight] : weights) {
        double expected = static_cast<double>(rolls) * weight / total;
        int seen = counts.count(kind) ? counts.at(kind) : 0;
        EXPECT_NEAR(seen, expected, 5 * std::sqrt(expected) + 3) << "kind " << kind;
    }
    for (auto [kind, seen] : counts) EXPECT_TRUE(weights.count(kind)) << "kind " << kind << " rolled " << seen;
}

TEST_F(LibraryKinds, CountsFollowTheWorkingWeights) {
    // In the town every entry has level 0: each draw is as likely as the next, so whatever
    // draw is kept follows the base chances.
    const int rolls = 20000;
    std::map<int, int> weights, counts;
    for (int i = 0; i < object_alloc_count && object_alloc_table[i].level == 0; i++)
        weights[object_alloc_table[i].index] += object_alloc_table[i].base_chance;
    for (int n = 0; n < rolls; n++) counts[roll_object_kind(0)]++;
    expect_counts_follow(weights, counts, rolls);

    // Deeper, the same holds among kinds whose entries share one level: the depth scales
    // their weights alike. Take the level below 50 with the most such kinds.
    std::map<int, std::set<int>> levels_of;
    for (int i = 0; i < object_alloc_count; i++) levels_of[object_alloc_table[i].index].insert(object_alloc_table[i].level);
    std::map<int, int> single_level_kinds;
    for (const auto& [kind, levels] : levels_of)
        if (levels.size() == 1 && *levels.begin() > 0 && *levels.begin() < 50) single_level_kinds[*levels.begin()]++;
    int chosen_level = 0, most = 0;
    for (auto [level, count] : single_level_kinds)
        if (count > most) {
            chosen_level = level;
            most = count;
        }
    ASSERT_GE(most, 3);
    static std::set<int> chosen;
    chosen.clear();
    weights.clear();
    counts.clear();
    for (const auto& [kind, levels] : levels_of)
        if (levels.size() == 1 && *levels.begin() == chosen_level) chosen.insert(kind);
    for (int i = 0; i < object_alloc_count; i++)
        if (chosen.count(object_alloc_table[i].index)) weights[object_alloc_table[i].index] += object_alloc_table[i].base_chance;
    kind_filter_hook = [](int k) { return chosen.count(k) > 0; };
    filter_kind_allocation();
    for (int n = 0; n < rolls; n++) counts[roll_object_kind(50)]++;
    counts.erase(0);  // a boost far above the level can leave nothing
    expect_counts_follow(weights, counts, rolls);
}

// ---- A table of two entries -----------------------------------------------------------------

class TwoEntryRoll : public ObjectTest {
protected:
    alloc_entry entries[2]{};
    alloc_entry* saved_table = nullptr;
    int32_t saved_count = 0;
    void SetUp() override {
        ObjectTest::SetUp();
        saved_table = object_alloc_table;
        saved_count = object_alloc_count;
        entries[0] = {k_potion, 0, 100, 100, 0};
        entries[1] = {k_scroll, 5, 100, 100, 0};
        object_alloc_table = entries;
        object_alloc_count = 2;
        seed_random(99);
        random_quick_mode = 0;
        reset_generation_state();
    }
    void TearDown() override {
        reset_generation_state();
        object_alloc_table = saved_table;
        object_alloc_count = saved_count;
        ObjectTest::TearDown();
    }
    double shallow_share(int level, int rolls) {
        int shallow = 0;
        for (int n = 0; n < rolls; n++) shallow += roll_object_kind(level) == k_potion;
        return static_cast<double>(shallow) / rolls;
    }
};

TEST_F(TwoEntryRoll, ChestContentsAndTheNoChestFlagKeepTheDeepestOfThreeDraws) {
    // Both entries weigh about the same at level 5: the shallow one wins a single draw half
    // the time, and all three draws an eighth of the time.
    EXPECT_NEAR(shallow_share(5, 4000), 0.4 * 0.5 + 0.5 * 0.25 + 0.1 * 0.125, 0.04);
    required_tval = tval_chest;
    EXPECT_NEAR(shallow_share(5, 4000), 0.125, 0.03);
    required_tval = 0;
    no_chests_flag = 1;
    EXPECT_NEAR(shallow_share(5, 4000), 0.125, 0.03);
}

TEST_F(TwoEntryRoll, AnEntryFarBelowABoostedLevelWeighsNothing) {
    entries[1].level = 10;
    // At level 205 the level-0 entry would weigh (0 - 205 + 200) x 100 / 200 < 0.
    int shallow = 0, deep = 0;
    for (int n = 0; n < 500; n++) {
        int k = roll_object_kind(205);
        shallow += k == k_potion;
        deep += k == k_scroll;
    }
    EXPECT_EQ(shallow, 0);
    EXPECT_GT(deep, 400);  // a boost past 210 leaves nothing at all
}

TEST_F(TwoEntryRoll, TheLevelBoostDrawsItsTwentyBeforeItsHalfLevel) {
    // Level 4 boosted by 3 + 1 + 2 reaches the level-5 entry: weights 95 and 97, the draw 191
    // lands on the deeper one and 99 keeps it.
    feed_random_values({0, 3, 1, 191, 99});
    EXPECT_EQ(roll_object_kind(4), k_scroll);
    int taken = 0;
    const int64_t* ranges = fed_random_ranges(&taken);
    EXPECT_EQ(std::vector<int64_t>(ranges, ranges + taken), (std::vector<int64_t>{25, 20, 2, 192, 100}));
    stop_feeding_random();
}

}  // namespace
