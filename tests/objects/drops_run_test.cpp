// Seeded drops, placements and rewards on whole levels of the game's own builder, held to what
// every floor must be afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/records.h"
#include "foundation/random.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "support/headless.h"
#include "support/test_library.h"
#include "world/generate.h"
#include "world/level_catalog.h"
#include "world/level_layers.h"
#include "world/map_panel.h"
#include "world/sight.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build runs far slower, so it walks a fifth of the levels. The lower bounds for
// landed and placed at the end are computed from this count, so they shrink with it.
constexpr int level_count = 20;
#else
constexpr int level_count = 100;
#endif
// Sixty is the least common multiple of 3, 4 and 5, the steps that choose the breakage chance, the
// grid and the object flags, so each combination of them comes up once a level.
constexpr int drops_per_level = 60;
constexpr int placements_per_level = 40;

// Two parallel arrays indexed by record number. Entry 0 is stored too, so that an index into
// object_list can be used here unshifted.
struct floor_record {
    std::vector<int16_t> kinds;
    std::vector<uint8_t> numbers;
};

class DropsOnLevels : public HeadlessTermTest {
protected:
    static std::unique_ptr<test_library> library;
    static void SetUpTestSuite() {
        library = start_suite_library(CW_SOURCE_LIB);
        build_artifact_lists();
    }
    static void TearDownTestSuite() {
        end_catalog_levels();
        library.reset();
        // The built levels moved the map panel; the small levels of later tests are not drawn.
        panel_first_row = panel_last_row = panel_first_col = panel_last_col = 0;
    }

    static int feature(int y, int x) { return cave_feature[layer_index(y, x)]; }

    static floor_record snapshot() {
        floor_record r;
        // Goes to the list's limit and not just to object_max: a later drop may take a record past
        // the present object_max, and changed_since then still finds an entry to compare with.
        for (int i = 0; i < object_list_limit(); i++) {
            r.kinds.push_back(object_list[i].kind);
            r.numbers.push_back(object_list[i].number);
        }
        return r;
    }
    // The records a drop or placement added or grew since the snapshot.
    static std::vector<int> changed_since(const floor_record& before) {
        std::vector<int> changed;
        for (int i = 1; i < object_max; i++) {
            const object& obj = object_list[i];
            if (!obj.kind) continue;
            // A new record shows as a changed kind and a merge into a stack as a changed number.
            // Records freed since the snapshot are skipped above.
            if (obj.kind != before.kinds[i] || obj.number != before.numbers[i]) changed.push_back(i);
        }
        return changed;
    }

    // Every floor object on plain floor (the builder's and the drops' own), piles of at most
    // 23, each live record in exactly one pile and object_count right.
    static void check_floor(const std::string& name) {
        // Counts how often each record is met while the piles are walked. The second loop then
        // finds records in no pile (0) and records reached twice (2), which the walk by itself
        // would not notice.
        std::vector<int> met(object_max, 0);
        int failures = 0;
        for (int y = 0; y < level_height; y++) {
            for (int x = 0; x < level_width; x++) {
                int size = 0;
                for (int i = cave_object_index[layer_index(y, x)]; i; i = object_list[i].next_object) {
                    ASSERT_TRUE(i > 0 && i < object_max) << name << " link " << i;
                    ASSERT_NE(object_list[i].kind, 0) << name << " free record " << i << " in a pile";
                    // The limit also ends the walk when the links form a ring, which would
                    // otherwise never reach 0.
                    ASSERT_LE(++size, floor_pile_limit) << name << " pile at " << y << "," << x;
                    met[i]++;
                    EXPECT_EQ(object_list[i].y, y) << name;
                    EXPECT_EQ(object_list[i].x, x) << name;
                }
                // The counter moves only when the first two conditions hold, so at most three bad
                // grids are reported in each call.
                if (size && feature(y, x) != feat_floor && failures++ < 3)
                    ADD_FAILURE() << name << ": objects on feature " << feature(y, x) << " at " << y << "," << x;
            }
        }
        int live = 0;
        for (int i = 1; i < object_max; i++) {
            if (!object_list[i].kind) continue;
            live++;
            EXPECT_EQ(met[i], 1) << name << " record " << i;
        }
        EXPECT_EQ(live, object_count) << name;
    }
};

std::unique_ptr<test_library> DropsOnLevels::library;

TEST_F(DropsOnLevels, DropsPlacementsAndRewardsKeepEveryFloorWhole) {
    int landed = 0, broken = 0, rescued = 0, placed = 0, rewards = 0, rewarded = 0;
    for (int n = 0; n < level_count; n++) {
        // Spreads the depths over 1 to 127: n = 0, 1, 2, 3, 4 give 1, 38, 75, 112, 22. As 37 and
        // 127 share no factor, no depth repeats within the run.
        const int depth = 1 + (n * 37) % 127;
        const uint32_t seed = static_cast<uint32_t>(2900 + n);
        const std::string name = "seed " + std::to_string(seed) + " depth " + std::to_string(depth);
        start_catalog_level(seed, depth);
        generate_new_level();
        ASSERT_TRUE(level_ready) << name;
        options->option_values[opt_auto_more] = 1;
        check_floor(name + " as built");
        generation_level = static_cast<int16_t>(depth);

        for (int d = 0; d < drops_per_level; d++) {
            object obj{};
            if (!generate_object(&obj, d % 5 == 0, d % 15 == 0, false)) continue;
            // Mostly on open floor, now and then anywhere (in rock too).
            int y, x;
            for (int draw = 0;; draw++) {
                y = 1 + static_cast<int>(random_below(level_height - 2));
                x = 1 + static_cast<int>(random_below(level_width - 2));
                // Every fourth drop takes its first draw, whatever lies there. The others draw
                // again until they hit plain floor, and the cap at draw 1000 ends the search on a
                // level with hardly any.
                if (d % 4 == 0 || feature(y, x) == feat_floor || draw == 1000) break;
            }
            const int chances[] = {never_breaks, player_drop, 25};
            const int chance = chances[d % 3];
            const floor_record before = snapshot();
            drop_object_near(&obj, chance, y, x);
            const std::vector<int> changed = changed_since(before);
            // One drop either makes one record or grows one stack. A second changed record would
            // mean that it disturbed something else on the floor.
            ASSERT_LE(changed.size(), 1u) << name;
            // No change means that the object broke or found no room, and both are counted as
            // broken. An artifact may not end this way here, whatever its breakage chance.
            if (changed.empty()) {
                EXPECT_FALSE(obj.artifact) << name << ": artifact " << int(obj.artifact) << " lost";
                broken++;
                continue;
            }
            const object& at = object_list[changed[0]];
            EXPECT_EQ(at.kind, obj.kind) << name;
            const int dy = at.y - y, dx = at.x - x;
            // The reach is a squared distance of 10: an offset of 3,1 gives 9 + 1 = 10 and counts
            // as near, while 3,2 gives 13. Anything farther or out of sight must be an artifact
            // moved elsewhere.
            if (dy * dy + dx * dx <= 10 && in_line_of_sight(y, x, at.y, at.x)) {
                landed++;
            } else {
                EXPECT_TRUE(obj.artifact) << name << ": landed at " << dy << "," << dx << " from its grid";
                rescued++;
            }
        }
        check_floor(name + " after drops");

        // Placement takes only empty plain floor on the level.
        for (int p = 0; p < placements_per_level; p++) {
            // Draws from -1 to level_height, one row beyond either edge, so that grids off the
            // level are tried as well. The column is drawn the same way.
            int y = static_cast<int>(random_below(level_height + 2)) - 1;
            int x = static_cast<int>(random_below(level_width + 2)) - 1;
            if (p % 4 == 0 && object_count) {  // now and then a grid that holds something
                const object& some = object_list[1 + random_below(object_max - 1)];
                // The record picked may be a free one; the random grid drawn above then stands.
                if (some.kind) y = some.y, x = some.x;
            }
            // The test for being on the level must come first, because the two after it index the
            // level's layers with these coordinates.
            const bool takes = grid_on_level(y, x) && feature(y, x) == feat_floor && !cave_object_index[layer_index(y, x)];
            const int before = object_count;
            if (p % 2) place_new_gold(y, x);
            else place_new_object(y, x, false, false, false);
            if (!takes) {
                EXPECT_EQ(object_count, before) << name << " at " << y << "," << x;
            } else {
                // A grid that qualifies may still stay empty, so the count may grow by one or not
                // at all.
                EXPECT_LE(object_count, before + 1) << name;
                placed += object_count - before;
            }
        }
        check_floor(name + " after placements");

        // Rewards near the player: good objects, great ones every other level.
        const floor_record before = snapshot();
        const int count = 1 + n % 4;
        // The count runs 1, 2, 3, 4 over four levels while the last argument alternates, so odd
        // counts ask for good rewards and even counts for great ones.
        create_reward_objects(player->grid_row, player->grid_column, count, n % 2);
        const std::vector<int> changed = changed_since(before);
        EXPECT_LE(static_cast<int>(changed.size()), count) << name;
        for (int i : changed) {
            const object& obj = object_list[i];
            EXPECT_FALSE(obj.ident & (ident_cursed | ident_broken)) << name << " reward kind " << obj.kind;
        }
        rewards += count;
        rewarded += static_cast<int>(changed.size());
        check_floor(name + " after rewards");
    }
    // The run reaches what it checks.
    EXPECT_GT(landed, level_count * drops_per_level / 2);
    EXPECT_GT(broken, 0);
    EXPECT_GT(placed, level_count);
    // At least nine in ten rewards must have a record of their own. Four levels ask for 10
    // rewards, so 100 levels ask for 250 and need 225.
    EXPECT_GE(rewarded * 10, rewards * 9);  // only stacks of like rewards make fewer records
    std::printf("landed %d broken %d rescued %d placed %d rewards %d/%d\n", landed, broken, rescued, placed, rewarded, rewards);
}

}  // namespace
