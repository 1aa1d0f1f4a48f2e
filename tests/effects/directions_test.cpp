// Directions from taps and the confused stagger.
#include "effects/directions.h"

#include <gtest/gtest.h>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "world/map_panel.h"
#include "effects_fixture.h"

namespace {

class Directions : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        panel_first_row = panel_first_col = 0;
        compute_panel_size();
        player->grid_row = 10;
        player->grid_column = 20;
    }
    // A tap on the screen cell of the grid dy, dx from the player.
    static term_event tap_at(int dy, int dx) {
        const map_geometry g = current_map_geometry();
        term_event tap{};
        tap.kind = event_pointer;
        tap.key = 255;
        tap.row = static_cast<uint8_t>(grid_screen_row(g, player->grid_row + dy));
        tap.column = static_cast<uint8_t>(grid_screen_column(g, player->grid_column + dx));
        return tap;
    }
};

TEST_F(Directions, ATapGivesTheStepTowardsItSnappedToTheNearestOfTheEight) {
    const struct {
        int dy, dx, direction;
    } cases[] = {
        {-1, -1, 7}, {0, 1, 6}, {1, 0, 2},  // next to the player
        {-2, 1, 9},                         // neither axis twice the other
        {2, 5, 6},  {3, -1, 2}, {-7, 3, 8}, {4, -4, 1},
        {0, 0, 0},  // the player's own grid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dy) + "," + std::to_string(c.dx));
        EXPECT_EQ(direction_from_tap(tap_at(c.dy, c.dx), false), c.direction);
    }
    // From the term's centre cell (40, 12 on 80x24).
    term_event tap{};
    tap.row = 12;
    tap.column = 45;
    EXPECT_EQ(direction_from_tap(tap, true), 6);
    tap.column = 40;
    EXPECT_EQ(direction_from_tap(tap, true), 0);
}

TEST_F(Directions, AConfusedPlayerStaggersMostOfTheTimeAndAlwaysFromFive) {
    int direction = 6;
    EXPECT_FALSE(apply_confusion_to_direction(&direction)) << "not confused";
    EXPECT_EQ(direction, 6);
    player->timer_confusion = 10;
    int changed = 0;
    for (int i = 0; i < 400; i++) {
        direction = 6;
        bool said = apply_confusion_to_direction(&direction);
        EXPECT_EQ(said, direction != 6);
        EXPECT_TRUE(is_step_direction(direction));
        changed += said;
    }
    // 3 in 4 stagger, and one in eight of those lands on the same direction.
    EXPECT_NEAR(changed, 400 * 3 / 4 * 7 / 8, 40);
    take_messages();
    for (int i = 0; i < 50; i++) {
        direction = 5;
        EXPECT_TRUE(apply_confusion_to_direction(&direction));
        EXPECT_TRUE(is_step_direction(direction));
    }
    EXPECT_EQ(take_messages(), std::vector<std::string>{"You are confused. <50x>"});
}

}  // namespace
