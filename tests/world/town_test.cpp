/*
 * Checks the town: its layout, its independence from the main random generator, and its light by
 * day and night. Most tests go through build(), which sets the layout seed and then generates
 * depth 0 with a separate main seed, and then read the level's global features and flags. One test
 * lays out the stores directly, so that the generator's state can be compared before and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/dungeon_fixture.h"
#include "world/generate.h"
#include "world/town.h"

namespace {

class Town : public DungeonTest {
protected:
    // The town of the layout seed, built with the main generator seeded otherwise.
    void build(uint32_t layout, uint32_t main_seed) {
        // The layout seed has to be in place before generation, which reads it to lay out the
        // stores.
        town_layout_seed = layout;
        generate(0, main_seed);
    }
    struct entrance {
        int row, column;
    };
    // Groups entrances by shop feature, so a missing store shows as a missing key and a doubled
    // entrance as a list longer than one.
    static std::map<int, std::vector<entrance>> entrances() {
        std::map<int, std::vector<entrance>> found;
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++)
                if (feature_at(row, column) >= feat_shop_first && feature_at(row, column) <= feat_shop_last)
                    found[feature_at(row, column)].push_back({row, column});
        return found;
    }
};

TEST_F(Town, OneLayoutSeedGivesOneTown) {
    build(1234, 1);
    const std::vector<uint8_t> first = features();
    const int row = player->grid_row, column = player->grid_column;
    // Another main seed must give the same features and the same starting grid, on the down
    // staircase.
    build(1234, 99);
    EXPECT_EQ(features(), first);
    EXPECT_EQ(player->grid_row, row);
    EXPECT_EQ(player->grid_column, column);
    EXPECT_EQ(feature_at(row, column), feat_down_staircase);
    // The player is marked in the monster index by -1.
    EXPECT_EQ(cave_monster_index[layer_index(row, column)], -1);
    build(1235, 1);
    EXPECT_NE(features(), first);
}

TEST_F(Town, TheLayoutLeavesTheMainGeneratorAlone) {
    seed(77);
    // A copy of the whole state, so that any draw taken from it by the layout would show up in the
    // table or the index.
    const random_state_record before = random_state;
    town_layout_seed = 5;
    fill(0, 0, level_height - 1, level_width - 1, feat_floor);
    lay_out_town_stores();
    EXPECT_EQ(std::memcmp(&before.random_table, &random_state.random_table, sizeof before.random_table), 0);
    EXPECT_EQ(before.random_index, random_state.random_index);
    EXPECT_EQ(random_quick_mode, 0);
}

TEST_F(Town, NineStoresInsideTheWallEachWithOneEntranceOnTheStreet) {
    int facing_the_wall = 0, entrances_seen = 0;
    for (uint32_t layout = 1; layout <= 100; layout++) {
        build(layout, layout);
        EXPECT_EQ(level_generation.refused_tries, 0);
        // Permanent rock outside the wall of the town, floor or buildings within.
        for (int row = 0; row < level_height; row++) {
            for (int column = 0; column < level_width; column++) {
                const int f = feature_at(row, column);
                const bool wall = row == 22 || row == 43 || column == 66 || column == 131;
                const bool inside = row > 22 && row < 43 && column > 66 && column < 131;
                if (!inside && !wall) {
                    ASSERT_EQ(f, feat_solid_permanent) << row << "," << column;
                } else if (wall && !inside && row >= 22 && row <= 43 && column >= 66 && column <= 131) {
                    ASSERT_EQ(f, feat_permanent) << row << "," << column;
                }
            }
        }
        const auto found = entrances();
        ASSERT_EQ(found.size(), 9u) << layout;
        for (const auto& [feature, places] : found) {
            ASSERT_EQ(places.size(), 1u) << feature;
            const entrance e = places[0];
            EXPECT_TRUE(e.row >= 25 && e.row <= 40 && e.column >= 73 && e.column <= 125) << e.row << "," << e.column;
            // A building's side faces the street: floor on one side of the entrance.
            int street = 0;
            for (int d = 0; d < 4; d++) street += feature_at(e.row + adjacent_dy[d], e.column + adjacent_dx[d]) == feat_floor;
            EXPECT_GE(street, 1) << feature;
            // A first side facing the town wall is rolled again: only a second roll (or a corner
            // of a side) opens that way.
            const bool top_row = e.row <= 30;
            // Entrances in rows 25 to 30 belong to the upper row of stores, where the town wall
            // lies above; for the lower row it lies below.
            facing_the_wall += feature_at(e.row + (top_row ? -1 : 1), e.column) == feat_floor;
            entrances_seen++;
        }
        EXPECT_EQ(count_features(feat_down_staircase, feat_down_staircase), 1);
    }
    EXPECT_GT(facing_the_wall, 0);
    // The loop sees 900 entrances, so fewer than 225 may open towards the wall. One even roll
    // among four sides would give about that many, and the second roll has to bring it down.
    EXPECT_LT(facing_the_wall, entrances_seen / 4);
}

TEST_F(Town, DayLastsUntilTurnFiftyThousandOfEachHundredThousand) {
    struct time_case {
        int turn;
        bool day;
    };
    // The time of day is the turn within its hundred thousand: 100000 counts as 0 and is day,
    // 150000 counts as 50000 and is night.
    const time_case cases[] = {{1, true}, {49999, true}, {50000, false}, {99999, false}, {100000, true}, {150000, false}};
    for (const time_case& c : cases) {
        game_turn = c.turn;
        last_level_turn = 0;
        build(6, 6);
        // The street floor away from the entrances glows only by day; the entrances always.
        int lit_floor = 0, dark_floor = 0;
        for (int row = 23; row <= 42; row++) {
            for (int column = 67; column <= 130; column++) {
                if (feature_at(row, column) != feat_floor) continue;
                bool near_entrance = false;
                for (int d = 0; d < 8; d++) {
                    const int f = feature_at(row + adjacent_dy[d], column + adjacent_dx[d]);
                    near_entrance |= f >= feat_shop_first && f <= feat_shop_last;
                }
                // Floor beside an entrance is left out, as it may be lit at night too and would
                // spoil the count of dark floor.
                if (near_entrance) continue;
                (cave_flags[pack_grid(row, column)] & grid_glowing ? lit_floor : dark_floor)++;
            }
        }
        // Together the two checks allow no mixture: by day no street floor is dark, by night none
        // is lit.
        EXPECT_EQ(lit_floor > 0, c.day) << c.turn;
        EXPECT_EQ(dark_floor > 0, !c.day) << c.turn;
        for (const auto& [feature, places] : entrances())
            EXPECT_TRUE(cave_flags[pack_grid(places[0].row, places[0].column)] & grid_glowing) << c.turn;
    }
}

TEST_F(Town, TheTownHasNoFeeling) {
    build(8, 8);
    EXPECT_EQ(level_feeling, 0);
    EXPECT_TRUE(level_ready);
}

}  // namespace
