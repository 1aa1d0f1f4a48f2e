#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "interface/player_record.h"
#include "world/flows.h"
#include "world/level_fixture.h"

namespace {

class Flows : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        noise_flow_clock = 0;
        flow_centre_row = flow_centre_column = flow_update_row = flow_update_column = 0;
        scent_clock = scent_clock_period;
    }
    static int noise_at(int row, int column) { return noise_flow_grid[layer_index(row, column)]; }
    static int scent_at(int row, int column) { return scent_grid[layer_index(row, column)]; }
    static std::vector<uint8_t> noise_map() { return {noise_flow_grid, noise_flow_grid + level_grid_count}; }
    // The update's own mark must be gone once it is over.
    static bool marks_left() {
        const uint8_t* begin = noise_flow_grid;
        const uint8_t* end = begin + level_grid_count;
        return std::find(begin, end, 255) != end;
    }
    static void noise_from(int row, int column) {
        place_player(row, column);
        spread_player_noise();
        ASSERT_FALSE(marks_left());
    }
};

TEST_F(Flows, TheFirstCallOnALevelRebuildsFortyFiveRingsOut) {
    noise_from(33, 50);
    EXPECT_EQ(noise_flow_clock, 100);
    EXPECT_EQ(std::make_pair(flow_centre_row, flow_centre_column), std::make_pair(33, 50));
    EXPECT_EQ(std::make_pair(flow_update_row, flow_update_column), std::make_pair(33, 50));
    EXPECT_EQ(noise_at(33, 50), 100);
    EXPECT_EQ(noise_at(34, 51), 101);
    EXPECT_EQ(noise_at(13, 60), 120);
    EXPECT_EQ(noise_at(33, 95), 145);
    EXPECT_EQ(noise_at(0, 5), 145);
    EXPECT_EQ(noise_at(33, 96), 0);
    EXPECT_EQ(noise_at(65, 4), 0);
}

TEST_F(Flows, VeinsAndWallsBlockTheNoiseAndDoorsRubbleTreesAndWaterDoNot) {
    const struct {
        uint8_t feature;
        bool blocks;
    } cases[] = {
        {feat_granite, true},      {feat_magma, true},       {feat_quartz_treasure, true},
        {feat_solid_permanent, true}, {feat_closed_door, false}, {feat_secret_door, false},
        {feat_rubble, false},      {feat_tree, false},       {feat_water, false},
        {feat_lava, false},        {feat_shop_first, false},
    };
    for (const auto& c : cases) {
        fill(0, 0, level_height - 1, level_width - 1, feat_floor);
        fill(0, 60, level_height - 1, 60, c.feature);  // a line across the whole level
        noise_flow_grid[layer_index(33, 50)] = 0;       // rebuild each time
        noise_from(33, 50);
        EXPECT_EQ(noise_at(33, 60), c.blocks ? 0 : 110) << int{c.feature};
        EXPECT_EQ(noise_at(33, 61), c.blocks ? 0 : 111) << int{c.feature};
    }
}

TEST_F(Flows, NothingChangesWithinFourGridsInSight) {
    noise_from(33, 50);
    std::vector<uint8_t> before = noise_map();
    noise_from(36, 54);
    EXPECT_EQ(noise_map(), before);
    EXPECT_EQ(noise_flow_clock, 100);
    EXPECT_EQ(std::make_pair(flow_update_row, flow_update_column), std::make_pair(33, 50));
}

// From (20, 20) the player steps round a pillar, out of sight of where the flow was last
// brought up to date: the clock drops by the two rings back to that grid, which keeps its
// stamp, and the flow counts out from the player again.
TEST_F(Flows, AStepOutOfSightExtendsTheFlowByTheWayBack) {
    set_grid_feature(20, 21, feat_granite);
    noise_from(20, 20);
    place_player(19, 21);
    spread_player_noise();  // in sight: no change
    EXPECT_EQ(noise_flow_clock, 100);
    noise_from(20, 22);
    EXPECT_EQ(noise_flow_clock, 98);
    EXPECT_EQ(std::make_pair(flow_update_row, flow_update_column), std::make_pair(20, 22));
    EXPECT_EQ(std::make_pair(flow_centre_row, flow_centre_column), std::make_pair(20, 20));
    EXPECT_EQ(noise_at(20, 22), 98);
    for (int d = 0; d < 8; d++) {
        int row = 20 + adjacent_dy[d], column = 22 + adjacent_dx[d];
        EXPECT_EQ(noise_at(row, column), row == 20 && column == 21 ? 0 : 99) << row << "," << column;
    }
    EXPECT_EQ(noise_at(20, 20), 100);
    EXPECT_EQ(noise_at(20, 24), 100);  // restamped: two rings out from the player
    EXPECT_EQ(noise_at(20, 60), 140);  // beyond the rings of the extension: as it was
}

TEST_F(Flows, FifteenGridsFromTheCentreRebuilds) {
    const struct {
        int column;
        int clock;
        int centre_column;
    } cases[] = {{64, 86, 50}, {65, 100, 65}};
    for (const auto& c : cases) {
        noise_flow_grid[layer_index(33, 50)] = 0;
        noise_from(33, 50);
        noise_from(33, c.column);
        EXPECT_EQ(noise_flow_clock, c.clock) << c.column;
        EXPECT_EQ(flow_centre_column, c.centre_column) << c.column;
        EXPECT_EQ(noise_at(33, c.column), c.clock) << c.column;
        EXPECT_EQ(noise_at(33, c.column + 1), c.clock + 1) << c.column;
    }
}

// Behind a wall of seven grids the way back takes eight rings. A clock that would fall to 0
// rebuilds: a stamp of 0 would mean no flow on the player's grid.
TEST_F(Flows, AClockThatWouldRunOutRebuilds) {
    const struct {
        int clock_before, clock_after, centre_column;
    } cases[] = {{9, 1, 20}, {8, 100, 22}};
    for (const auto& c : cases) {
        fill(0, 0, level_height - 1, level_width - 1, feat_floor);
        fill(17, 21, 23, 21, feat_granite);
        noise_flow_grid[layer_index(20, 20)] = 0;
        noise_from(20, 20);
        noise_flow_clock = c.clock_before;
        noise_from(20, 22);
        EXPECT_EQ(noise_flow_clock, c.clock_after) << c.clock_before;
        EXPECT_EQ(noise_at(20, 22), c.clock_after) << c.clock_before;
        EXPECT_EQ(flow_centre_column, c.centre_column) << c.clock_before;
    }
}

// Stamps along one thin loop only: the way back from (30, 100) to (30, 102) is 46 rings, one
// more than an extension can restamp. The flow is rebuilt and no grid keeps the mark.
TEST_F(Flows, AWayBackBeyondTheRingsRebuilds) {
    set_grid_feature(30, 101, feat_granite);
    noise_from(30, 100);
    std::fill(noise_flow_grid, noise_flow_grid + level_grid_count, 0);
    for (int row = 8; row <= 30; row++) {
        noise_flow_grid[layer_index(row, 100)] = 120;
        noise_flow_grid[layer_index(row, 102)] = 120;
    }
    noise_flow_grid[layer_index(7, 101)] = 120;
    noise_flow_grid[layer_index(30, 102)] = 100;
    flow_update_row = 30;
    flow_update_column = 102;
    noise_flow_clock = 100;
    noise_from(30, 100);
    EXPECT_EQ(noise_flow_clock, 100);
    EXPECT_EQ(std::make_pair(flow_centre_row, flow_centre_column), std::make_pair(30, 100));
    EXPECT_EQ(noise_at(31, 101), 101);  // a fresh flow over the open level
}

TEST_F(Flows, OffLevelPlayersLayNothing) {
    player->grid_row = 70;
    EXPECT_DEBUG_DEATH(spread_player_noise(), "off the level");
    EXPECT_DEBUG_DEATH(lay_player_scent(), "off the level");
    EXPECT_EQ(noise_flow_clock, 0);
}

TEST_F(Flows, ScentFollowsTheTemplateWithoutItsCorners) {
    scent_clock = 101;
    place_player(33, 100);
    lay_player_scent();
    EXPECT_EQ(scent_clock, 100);
    const int expected[5][5] = {
        {0, 102, 102, 102, 0}, {102, 101, 101, 101, 102}, {102, 101, 100, 101, 102},
        {102, 101, 101, 101, 102}, {0, 102, 102, 102, 0},
    };
    for (int dy = -3; dy <= 3; dy++) {
        for (int dx = -3; dx <= 3; dx++) {
            bool inside = std::abs(dy) <= 2 && std::abs(dx) <= 2;
            EXPECT_EQ(scent_at(33 + dy, 100 + dx), inside ? expected[dy + 2][dx + 2] : 0) << dy << "," << dx;
        }
    }
}

TEST_F(Flows, ScentSkipsLavaWaterWallsAndGridsOutOfSight) {
    draw(31, 98, {
                     ".^~%.",
                     "#+:T'",  // doors, rubble and a tree take scent
                     "X....",
                     "..#..",  // the granite hides the row below
                     ".....",
                 });
    place_player(33, 100);
    lay_player_scent();
    const int c = scent_clock;
    const int expected[5][5] = {
        {0, 0, 0, 0, 0}, {0, c + 1, c + 1, c + 1, c + 2}, {0, c + 1, c, c + 1, c + 2},
        {c + 2, c + 1, 0, c + 1, c + 2}, {0, 0, 0, 0, 0},
    };
    for (int dy = 0; dy < 5; dy++)
        for (int dx = 0; dx < 5; dx++) EXPECT_EQ(scent_at(31 + dy, 98 + dx), expected[dy][dx]) << dy << "," << dx;
}

TEST_F(Flows, ScentAgesWhenItsClockRunsOut) {
    const struct {
        int row, column, before, after;
    } stamps[] = {{5, 5, 60, 250}, {5, 6, 61, 0}, {5, 7, 1, 191}, {5, 8, 0, 0}, {5, 9, 192, 0}};
    for (const auto& s : stamps) scent_grid[layer_index(s.row, s.column)] = static_cast<uint8_t>(s.before);
    place_player(33, 100);
    scent_clock = 2;
    lay_player_scent();
    EXPECT_EQ(scent_clock, 1);
    EXPECT_EQ(scent_at(5, 5), 60);  // not yet
    lay_player_scent();
    EXPECT_EQ(scent_clock, 190);
    for (const auto& s : stamps) EXPECT_EQ(scent_at(s.row, s.column), s.after) << s.before;
    EXPECT_EQ(scent_at(33, 100), 190);
    EXPECT_EQ(scent_at(34, 101), 191);
}

}  // namespace
