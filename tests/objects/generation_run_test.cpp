// Seeded generation over the game's own library at every depth, ordinary, good, great and for
// every class a caller may require, held to what every new object must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "library_fixture.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "world/level_layers.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer builds run slower, so they use one seed and smaller counts. The full run makes
// 16 ordinary, 6 good and 6 great requests at each of 128 depths, 3584 per seed, plus 256 per seed
// for each required class.
constexpr uint32_t run_seeds[] = {7};
constexpr int ordinary_per_depth = 4, quality_per_depth = 2, required_per_depth = 1;
#else
constexpr uint32_t run_seeds[] = {7, 8, 9};
constexpr int ordinary_per_depth = 16, quality_per_depth = 6, required_per_depth = 2;
#endif

struct request {
    // A great request sets good as well, so code that tests good alone covers both.
    bool good, great;
    uint8_t required;  // used as a binding required class
};

// Great is tested first because such a request is also good. A request for class 23 at depth 5
// reads "ordinary class 23 at depth 5".
std::string describe(const request& r, int depth) {
    return std::string(r.great ? "great" : r.good ? "good" : "ordinary") +
           (r.required ? " class " + std::to_string(r.required) : "") + " at depth " + std::to_string(depth);
}

// What one ego may add to a bonus: 1..m for a limit m up to 128, -(m - 128)..-1 above.
int ego_low(uint8_t m) { return m > 128 ? -(m - 128) : 0; }
// The two ends are meant to be added to a range, so the end that doesn't move is 0: a limit of 5
// gives 0 and 5, a limit of 130 gives -2 and 0.
int ego_high(uint8_t m) { return m <= 128 ? m : 0; }

// Holds the checks for one generated object. check_object tests what is true of them all, then
// sends artifacts to check_artifact and the rest through the quantity, misc, dice, bonus and ego
// checks. Most checks look at the object alone, but artifacts_made carries over from object to
// object within a seed.
class GenerationRun : public LibraryObjects {
protected:
    std::set<int> artifacts_made;
    std::vector<uint8_t> required_classes;  // every class with an allocated kind worth something
    std::set<int> town_kinds;               // kinds with an allocation entry at level 0

    void SetUp() override {
        LibraryObjects::SetUp();
        build_artifact_lists();
        std::set<uint8_t> classes;
        for (int k = 1; k < limits->object_kind_count; k++) {
            const object_kind& kind = object_kind_table[k];
            for (int s = 0; s < object_alloc_slots; s++) {
                // A slot with rarity 0 allocates nothing, so its level must not count towards the
                // town kinds.
                if (!kind.alloc_rarity[s]) continue;
                // Gold is left out because generate_gold makes it, and check_gold tests it
                // separately.
                if (kind.cost > 0 && kind.tval != tval_gold) classes.insert(kind.tval);
                if (kind.alloc_level[s] == 0) town_kinds.insert(k);
            }
        }
        // The set yields the classes sorted and without repeats. That fixes the order of the
        // requests, and with it the sequence of draws a seed leads to.
        required_classes.assign(classes.begin(), classes.end());
    }
    void TearDown() override {
        required_tval = 0;
        generation_level = 0;
        level_rating = 0;
        level_is_special = 0;
        LibraryObjects::TearDown();
    }

    static bool in_special_list(int a) {
        // With an empty list both ends are the same, so the search returns the end and the answer
        // is false.
        return std::find(special_artifact_list, special_artifact_list + special_artifact_count, a) !=
               special_artifact_list + special_artifact_count;
    }

    void check_artifact(const object& obj, const std::string& what) {
        const artifact* art = artifact_record(obj.artifact);
        // A fatal assertion leaves just this helper, not the test. It protects the reads of art
        // below, and the test loop stops on HasFailure.
        ASSERT_NE(art, nullptr) << what;
        EXPECT_NE(player->current_depth, 0) << what;
        EXPECT_EQ(art->created, 1u) << what;
        // The insert reports false if this artifact already turned up under the same seed, which
        // would mean that one artifact was generated twice.
        EXPECT_TRUE(artifacts_made.insert(obj.artifact).second) << "artifact " << int(obj.artifact) << " twice, " << what;
        EXPECT_EQ(art->tval, obj.tval) << what;
        EXPECT_EQ(art->sval, obj.sval) << what;
        EXPECT_EQ(obj.number, 1) << what;
        EXPECT_EQ(obj.ego, 0) << what;
        EXPECT_EQ(obj.pval, art->pval) << what;
        EXPECT_EQ(obj.to_h, art->to_h) << what;
        EXPECT_EQ(obj.to_d, art->to_d) << what;
        EXPECT_EQ(obj.to_a, art->to_a) << what;
        EXPECT_EQ(obj.dd, art->dice_count) << what;
        EXPECT_EQ(obj.ds, art->dice_sides) << what;
        EXPECT_EQ(obj.weight, art->weight) << what;
        EXPECT_FALSE(obj.ident & ident_broken) << what;
    }

    static void check_quantity(const object& obj, const object_kind& kind, const std::string& what) {
        int low = 1, high = 1;
        // Set for classes where a stack is possible but not certain: cheap food may number 1 or 2
        // to 6, and a throwing weapon 1 or 2 to 4. Spikes and missiles have no such exception, so
        // a single arrow fails.
        bool or_one = false;
        if (obj.tval == tval_spike) low = 6, high = 42;
        else if (is_missile_tval(obj.tval)) low = 10, high = 70;
        else if (obj.tval >= tval_hafted && obj.tval <= tval_sword && (kind.flags1 & obj1_THROWING) && !obj.artifact)
            low = 2, high = 4, or_one = true;
        else if (obj.tval == tval_food && kind.cost < 150) low = 2, high = 6, or_one = true;
        EXPECT_TRUE((obj.number >= low && obj.number <= high) || (or_one && obj.number == 1))
            << "number " << int(obj.number) << ", " << what;
    }

    static void check_misc(const object& obj, const object_kind& kind, const std::string& what) {
        switch (obj.tval) {
            case tval_chest:
                EXPECT_TRUE(obj.pval >= 5 && obj.pval <= 99) << "chest " << obj.pval << ", " << what;
                break;
            case tval_staff:
            case tval_wand: {
                // Half the kind's pval is fixed and the other half is rolled: pval 10 allows 6 to
                // 10 charges, pval 5 allows 3 to 5. The max with 1 matters for pval 0, where the
                // range would otherwise be 1 to 0 and nothing could pass.
                const int low = kind.pval / 2 + 1, high = kind.pval / 2 + std::max((kind.pval + 1) / 2, 1);
                EXPECT_TRUE(obj.pval >= low && obj.pval <= high) << "charges " << obj.pval << ", " << what;
                break;
            }
            case tval_light:
                // These two svals may start partly used, from 1 up to the kind's pval. Other
                // lights must carry the kind's value unchanged.
                if (obj.sval <= 1 && kind.pval > 0) {
                    EXPECT_TRUE(obj.pval >= 1 && obj.pval <= kind.pval) << what;
                }
                else EXPECT_EQ(obj.pval, kind.pval) << what;
                break;
            case tval_rod: EXPECT_EQ(obj.pval, kind.pval) << what; break;
            default: break;
        }
    }

    static void check_dice(const object& obj, const object_kind& kind, const std::string& what) {
        // This ego sets the number of dice to 2 whatever the kind has; with other egos the kind's
        // number must survive.
        EXPECT_EQ(obj.dd, obj.ego == ego_forge_weapon ? 2 : kind.dice_count) << what;
        const int sides = kind.dice_sides;
        // Unchanged sides fit for any class. Missiles may gain up to three, and melee weapons may
        // have four thirds or one and a half times as many, rounded down: 8 sides allow 8, 10 or
        // 12.
        bool fits = obj.ds == sides;
        if (is_missile_tval(obj.tval)) fits = obj.ds >= sides && obj.ds <= std::min(sides + 3, 255);
        else if (obj.tval >= tval_hafted && obj.tval <= tval_sword)
            fits = fits || obj.ds == std::min(4 * sides / 3, 255) || obj.ds == std::min(3 * sides / 2, 255);
        EXPECT_TRUE(fits) << "dice " << int(obj.dd) << "d" << int(obj.ds) << " of " << sides << ", " << what;
    }

    // The bonuses within reach of the class's rolls and the ego's limits.
    static void check_bonuses(const object& obj, const object_kind& kind, const ego_item* ego, const std::string& what) {
        struct reach {
            int low, high;
        };
        // Each range starts as the kind's exact value and the class then widens it. A class
        // without a branch below must therefore match its kind, apart from what an ego adds.
        reach h{kind.to_h, kind.to_h}, d{kind.to_d, kind.to_d}, a{kind.to_a, kind.to_a};
        reach p{kind.pval, kind.pval};
        if (is_weapon_tval(obj.tval)) {
            h = {kind.to_h - 20, kind.to_h + 20};
            // The low end is doubled and the high end isn't: a kind with to_d 5 may go from -30 to
            // 25.
            d = {2 * (kind.to_d - 20), kind.to_d + 20};
            if (obj.tval == tval_digging) p = {-10, std::max<int>(kind.pval, 0)};
        } else if (is_armour_tval(obj.tval)) {
            a = {kind.to_a - 20, kind.to_a + 20};
        } else if (obj.tval == tval_ring || obj.tval == tval_amulet) {
            // Stretches a range to at least -n to n without shrinking it, so a kind already beyond
            // the limit keeps its own value as the end.
            auto wide = [](reach r, int n) { return reach{std::min(r.low, -n), std::max(r.high, n)}; };
            h = wide(h, 21), d = wide(d, 21), a = wide(a, 21), p = wide(p, 60);
        }
        if (ego) {
            // To-hit and to-dam get one point more than the ego's limit, to-armour and pval don't.
            // A weapon kind with to_h 0 and a limit of 10 may reach -20 to 31; with a limit of 138
            // it is -30 to 21.
            h = {h.low + ego_low(ego->max_to_h), h.high + ego_high(ego->max_to_h) + 1};
            d = {d.low + ego_low(ego->max_to_d), d.high + ego_high(ego->max_to_d) + 1};
            a = {a.low + ego_low(ego->max_to_a), a.high + ego_high(ego->max_to_a)};
            p = {p.low + ego_low(ego->max_pval), p.high + ego_high(ego->max_pval)};
        }
        auto within = [](int v, reach r) { return v >= r.low && v <= r.high; };
        EXPECT_TRUE(within(obj.to_h, h)) << "to-hit " << obj.to_h << ", " << what;
        EXPECT_TRUE(within(obj.to_d, d)) << "to-dam " << obj.to_d << ", " << what;
        EXPECT_TRUE(within(obj.to_a, a)) << "to-armour " << obj.to_a << ", " << what;
        const bool pval_is_a_bonus = is_weapon_tval(obj.tval) || is_armour_tval(obj.tval) || obj.tval == tval_ring ||
                                     obj.tval == tval_amulet;  // charges and fuel are the misc step's
        EXPECT_TRUE(!pval_is_a_bonus || within(obj.pval, p)) << "pval " << obj.pval << ", " << what;
    }

    static void check_ego(const object& obj, const ego_item* ego, const std::string& what) {
        ASSERT_NE(ego, nullptr) << what;
        EXPECT_TRUE(obj.tval >= tval_shot && obj.tval <= tval_dragon_armour) << what;
        bool fits = false;
        // One slot has to match both the class and the sval range, ends included. A class from one
        // slot with an sval from another doesn't count.
        for (int s = 0; s < ego_kind_slots; s++)
            fits = fits || (ego->tval[s] == obj.tval && obj.sval >= ego->min_sval[s] && obj.sval <= ego->max_sval[s]);
        EXPECT_TRUE(fits) << "ego " << int(obj.ego) << ", " << what;
        // Checked both ways: an ego with LIGHT_CURSE must give a cursed object, and an ego without
        // it must not sit on a cursed one.
        EXPECT_EQ((ego->flags3 & obj3_LIGHT_CURSE) != 0, (obj.ident & ident_cursed) != 0) << "ego " << int(obj.ego) << ", " << what;
        if (!(obj.ident & ident_cursed)) {
            EXPECT_FALSE(obj.ident & ident_broken) << "ego " << int(obj.ego) << ", " << what;
        }
    }

    void check_object(const object& obj, const request& r, int depth) {
        const std::string what = describe(r, depth);
        // Fatal, because the kind is used as a table index on the next line.
        ASSERT_TRUE(obj.kind > 0 && obj.kind < limits->object_kind_count) << what;
        const object_kind& kind = object_kind_table[obj.kind];
        EXPECT_NE(kind.name, 0u) << what;
        EXPECT_EQ(obj.tval, kind.tval) << what;
        EXPECT_EQ(obj.sval, kind.sval) << what;
        EXPECT_TRUE(obj.number >= 1 && obj.number <= stack_limit) << what;
        EXPECT_GT(obj.weight, 0) << "kind " << obj.kind << ", " << what;
        // Artifacts from the special list are exempt from the good-quality and required-class
        // checks below, so this is worked out before either.
        const bool special = obj.artifact && in_special_list(obj.artifact);
        if (obj.artifact) {
            check_artifact(obj, what);
        } else {
            check_quantity(obj, kind, what);
            check_misc(obj, kind, what);
            check_dice(obj, kind, what);
            const ego_item* ego = ego_record(obj.ego);
            check_bonuses(obj, kind, ego, what);
            if (obj.ego) check_ego(obj, ego, what);
        }
        if ((r.good || r.great) && !special) {
            EXPECT_FALSE(obj.ident & (ident_cursed | ident_broken)) << "kind " << obj.kind << ", " << what;
            if (!r.required) {
                EXPECT_TRUE(kind_is_good_quality(obj.kind)) << "kind " << obj.kind << ", " << what;
            }
        }
        if (r.required && !special) {
            EXPECT_EQ(obj.tval, r.required) << what;
        }
        // A great request asks for kinds ten levels deeper, in the town too.
        if (depth == 0 && !r.great) {
            EXPECT_TRUE(town_kinds.count(obj.kind)) << "kind " << obj.kind << ", " << what;
        }
    }

    void check_gold(const object& obj, int depth) {
        ASSERT_TRUE(obj.kind > 0 && obj.kind < limits->object_kind_count) << depth;
        const object_kind& kind = object_kind_table[obj.kind];
        EXPECT_EQ(kind.tval, tval_gold) << depth;
        EXPECT_GT(kind.cost, 0) << depth;
        // Half the cost plus a roll over the rounded-up other half: cost 20 gives 11 to 20, cost 7
        // gives 4 to 7. The low end is at least 1 even for cost 1.
        EXPECT_TRUE(obj.pval >= kind.cost / 2 + 1 && obj.pval <= kind.cost / 2 + (kind.cost + 1) / 2)
            << obj.pval << " of " << kind.cost << " at depth " << depth;
    }
};

TEST_F(GenerationRun, EveryNewObjectAtEveryDepthIsWhole) {
    std::vector<request> requests{{false, false, 0}, {true, false, 0}, {true, true, 0}};
    for (uint8_t tval : required_classes) requests.push_back({false, false, tval});
    int made = 0, egos = 0, artifacts = 0;
    std::set<int> classes_made;
    for (uint32_t seed : run_seeds) {
        // Both records of what was made are cleared together for each seed. If artifacts_made kept
        // its entries, an artifact that came up again under the next seed would be reported as a
        // duplicate.
        for (int a = 1; a < limits->artifact_count; a++) artifact_table[a].created = 0;
        artifacts_made.clear();
        random_state.random_index = 0;
        seed_random(seed);
        for (int depth = 0; depth <= 127; depth++) {
            player->current_depth = static_cast<int16_t>(depth);
            generation_level = static_cast<int16_t>(depth);
            for (const request& r : requests) {
                // The class goes in through this global, while the last argument of
                // generate_object says whether it is binding.
                required_tval = r.required;
                const int count = r.required ? required_per_depth : r.good ? quality_per_depth : ordinary_per_depth;
                for (int i = 0; i < count; i++) {
                    level_rating = 0;
                    object obj{};
                    // Failing to make anything is accepted for a required class alone; the other
                    // requests must succeed at each depth.
                    if (!generate_object(&obj, r.good, r.great, r.required != 0)) {
                        // A class may have no kind this shallow.
                        EXPECT_NE(r.required, 0) << "nothing made, " << describe(r, depth);
                        continue;
                    }
                    classes_made.insert(obj.tval);
                    // A filter left installed would go on to restrict the objects generated after
                    // this one.
                    ASSERT_EQ(kind_filter_hook, nullptr);
                    check_object(obj, r, depth);
                    // Stops at the first bad object, as its message names the request and later
                    // ones would bury it.
                    if (HasFailure()) return;
                    made++;
                    egos += obj.ego != 0;
                    artifacts += obj.artifact != 0;
                }
            }
            // The last request left its class here, and the gold below is to be made without one.
            required_tval = 0;
            for (int i = 0; i < ordinary_per_depth; i++) {
                object gold{};
                ASSERT_TRUE(generate_gold(&gold)) << depth;
                check_gold(gold, depth);
            }
        }
    }
    // The run reaches what it checks.
    EXPECT_GT(egos, made / 100);
    // Guards against a run that passes because it hardly met the cases it checks. The counts are
    // summed over the seeds, and each required class must have appeared at least once.
    EXPECT_GT(artifacts, 10);
    for (uint8_t tval : required_classes) EXPECT_TRUE(classes_made.count(tval)) << "class " << int(tval);
}

}  // namespace
