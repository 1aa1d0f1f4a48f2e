/*
 * Checks when a monster counts as visible, when it also counts as in view, and what the player
 * learns of its race in the process. A typical test stores monsters at chosen distances, marks
 * grids in view or lit through cave_flags, sets the player's senses, and then calls
 * refresh_monster_view for one slot or refresh_all_monster_views for the list. The results are
 * read back from monster_list, the race lore, the redraw flags and the map. A refresh with full
 * set measures the distance again, while one without it trusts the stored distance, so the order
 * of moving, marking and refreshing matters. The last test reaches the same refresh through the
 * player's update flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "game/work_rows.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_view.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

class MonsterView : public MonsterTest {
protected:
    void TearDown() override {
        big_tile_flag = double_tile_flag = triple_tile_flag = 0;
        reset_pending_work();  // one test installs the game's rows
        MonsterTest::TearDown();
    }
    // Marks the grid in view, and lit when asked.
    static void show_grid(int row, int column, bool lit = true) {
        // The flags are added to what is there, so a call with lit false does not darken a grid
        // that was lit before. A test that needs the dark again has to clear the flag word itself.
        cave_flags[pack_grid(row, column)] |= grid_in_view | (lit ? grid_seen : 0);
    }
    // A monster of the race on the player's row, distance grids east of him.
    static int place_east(int race, int distance) { return store(race, player_row, player_column + distance); }
    static bool visible(int slot) { return monster_list[slot].visible; }
    static bool in_view(int slot) { return monster_list[slot].mflag & mflag_in_view; }
    static uint32_t known2(int race) { return lore_record(race)->known_flags[1]; }
};

TEST_F(MonsterView, DistancesAreTheLongerAxisAndHalfTheShorter) {
    // The shorter axis is halved rounding down and signs are dropped: 10 + 3 / 2 = 11, 7 + 7 / 2 =
    // 10, and for (-30, 97) 97 + 15 = 112.
    const struct {
        int dy, dx, distance;
    } cases[] = {{3, 10, 11}, {7, 7, 10}, {-7, -7, 10}, {0, 1, 1}, {2, 1, 2}, {-30, 97, 112}};
    for (const auto& c : cases) {
        int slot = store(r_orc, player_row + c.dy, player_column + c.dx);
        // Slot 0 means that nothing was stored.
        ASSERT_NE(slot, 0);
        EXPECT_EQ(monster_list[slot].player_distance, c.distance) << c.dy << "," << c.dx;
        remove_monster_by_index(slot);
    }
    // Without full the stored distance stands.
    int slot = place_east(r_orc, 3);
    show_grid(player_row, player_column + 3);
    // The orc really stands 3 grids away in a lit grid. The planted 40 lies beyond the sight range
    // of 20, so a refresh that trusts it must hide the orc, and one that measures again must show
    // it.
    monster_list[slot].player_distance = 40;
    refresh_monster_view(slot, false);
    EXPECT_FALSE(visible(slot));
    EXPECT_EQ(monster_list[slot].player_distance, 40);
    refresh_monster_view(slot, true);
    EXPECT_TRUE(visible(slot));
}

TEST_F(MonsterView, SightReachesTwentyGridsOrLessOnSmallDevicesAndThemedLevels) {
    // The small device and the themed level each halve the range, and they add up: 20, then 10
    // with either, then 5 with both.
    const struct {
        bool small_device;
        uint8_t themed;
        int range;
    } cases[] = {{false, 0, 20}, {true, 0, 10}, {false, 2, 10}, {true, 2, 5}};
    for (const auto& c : cases) {
        options->option_values[opt_adult_small_device] = c.small_device;
        player->themed_level_now = c.themed;
        // Infravision of 30 outreaches every range in the table and the grids are lit as well, so
        // a monster one grid too far is hidden by the range alone.
        player->infravision_range = 30;
        EXPECT_EQ(monster_view_range(), c.range);
        for (int distance : {c.range, c.range + 1}) {
            int slot = place_east(r_orc, distance);
            show_grid(player_row, player_column + distance);
            refresh_monster_view(slot, true);
            EXPECT_EQ(visible(slot), distance == c.range) << c.range << " at " << distance;
            EXPECT_EQ(in_view(slot), distance == c.range);
            // Detection shows it whatever the distance, but not to the eye.
            monster_list[slot].mflag |= mflag_detected;
            refresh_monster_view(slot, true);
            EXPECT_TRUE(visible(slot));
            EXPECT_EQ(in_view(slot), distance == c.range);
            remove_monster_by_index(slot);
        }
    }
}

TEST_F(MonsterView, TelepathySensesMindsButNotEmptyOnesAndWeirdOnesByTheTurn) {
    races[r_orc].flags2 |= mon2_SMART;
    races[r_kobold].flags2 |= mon2_EMPTY_MIND | mon2_STUPID;
    // No grid is marked in view here, so sight can't explain a visible monster. The far orc stands
    // at 21, one past the range of 20, to show that telepathy obeys the same limit.
    int orc = place_east(r_orc, 5);
    int kobold = place_east(r_kobold, 6);
    int far_orc = place_east(r_orc, 21);
    refresh_all_monster_views(true);
    EXPECT_FALSE(visible(orc));
    EXPECT_EQ(known2(r_orc), 0u);

    player->ability_bytes[ability_telepathy] = 1;
    refresh_all_monster_views(true);
    EXPECT_TRUE(visible(orc));
    EXPECT_FALSE(in_view(orc));
    EXPECT_FALSE(visible(far_orc));
    EXPECT_FALSE(visible(kobold));
    EXPECT_EQ(known2(r_orc), mon2_SMART);
    EXPECT_EQ(known2(r_kobold), mon2_EMPTY_MIND);  // it learns the mind is empty, not its wits

    // The ability is switched off before the timer is set, so the timer alone has to carry the
    // sensing.
    player->ability_bytes[ability_telepathy] = 0;
    player->timer_telepathy = 10;
    refresh_monster_view(orc, true);
    EXPECT_TRUE(visible(orc));

    // A weird mind in slot 23 shows on the game turns whose tens digit is 3.
    races[r_imp].flags2 |= mon2_WEIRD_MIND | mon2_SMART;
    // The record is written straight into slot 23 because the slot number decides the turns. The
    // limit and monster_list_end are raised to take it in. The telepathy timer set above is still
    // running and supplies the sense.
    use_monster_limit(32);
    monster& weird = monster_list[23];
    weird.race = r_imp;
    weird.row = player_row;
    weird.column = player_column + 4;
    monster_list_end = 24;
    // Tens digits in order: 1023 gives 2, 40 gives 4, 3 gives 0, then 1030, 31 and 139 give 3. The
    // hidden turns must come first, since the lore is expected to be empty until the first showing
    // fills it.
    for (int turn : {1023, 40, 3, 1030, 31, 139}) {
        game_turn = turn;
        refresh_monster_view(23, true);
        bool shows = (turn / 10) % 10 == 3;
        EXPECT_EQ(visible(23), shows) << turn;
        if (!shows) {
            EXPECT_EQ(known2(r_imp), 0u) << turn;
        }
    }
    EXPECT_EQ(known2(r_imp), mon2_WEIRD_MIND | mon2_SMART);
}

TEST_F(MonsterView, InfravisionSeesWarmBodiesAndLightSeesTheVisible) {
    races[r_kobold].flags2 |= mon2_COLD_BLOOD;
    races[r_imp].flags2 |= mon2_INVISIBLE;
    player->infravision_range = 5;
    int orc = place_east(r_orc, 5);
    int far_orc = place_east(r_orc, 6);
    int kobold = place_east(r_kobold, 3);
    // Seven rows off in a lit grid, beyond the infravision of 5, so light is the one sense that
    // could reach the imp and its invisibility has to defeat it.
    int imp = store(r_imp, player_row + 7, player_column);  // past the infravision
    for (int distance : {3, 5, 6}) show_grid(player_row, player_column + distance, false);
    show_grid(player_row + 7, player_column);
    refresh_all_monster_views(true);
    EXPECT_TRUE(visible(orc));
    EXPECT_TRUE(in_view(orc));
    EXPECT_FALSE(visible(far_orc));  // dark and past the infravision
    EXPECT_FALSE(visible(kobold));   // cold blood in the dark
    EXPECT_FALSE(visible(imp));      // invisible in the light
    EXPECT_EQ(known2(r_kobold), 0u);  // what is not perceived teaches nothing
    EXPECT_EQ(known2(r_imp), 0u);

    // Lit, the cold body is seen and its blood learnt.
    show_grid(player_row, player_column + 3);
    refresh_monster_view(kobold, true);
    EXPECT_TRUE(visible(kobold));
    EXPECT_EQ(known2(r_kobold), mon2_COLD_BLOOD);
    // Sensed by its mind, the invisible one teaches its invisibility but is not in view.
    player->timer_telepathy = 5;
    refresh_monster_view(imp, true);
    EXPECT_TRUE(visible(imp));
    EXPECT_FALSE(in_view(imp));
    EXPECT_EQ(known2(r_imp), mon2_INVISIBLE);
    // Telepathy is ended first, so that being in view can be put down to seeing the invisible.
    player->timer_telepathy = 0;
    player->ability_bytes[ability_see_invis] = 1;
    refresh_monster_view(imp, true);
    EXPECT_TRUE(in_view(imp));

    // Blind: nothing is seen, the mind still is.
    player->timer_blindness = 3;
    // Before the blindness the orc was seen by infravision and the kobold by light, so this shows
    // that both fail together.
    refresh_all_monster_views(true);
    EXPECT_FALSE(visible(orc));
    EXPECT_FALSE(visible(kobold));
    player->ability_bytes[ability_telepathy] = 1;
    refresh_monster_view(orc, true);
    EXPECT_TRUE(visible(orc));
    EXPECT_FALSE(in_view(orc));
}

TEST_F(MonsterView, ComingIntoSightRedrawsCountsAndDisturbsByOption) {
    // Either option disturbs (both, twice, which looks the same).
    const struct {
        bool move, near;
        int disturbances;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
    // The map shows the player's surroundings.
    panel_first_row = player_row - 10;
    panel_first_col = player_column - 30;
    compute_panel_size();
    int orc = place_east(r_orc, 4);
    int kobold = place_east(r_kobold, 8);
    const std::pair<int, int> orc_grid{player_row, player_column + 4};
    race_lore& lore = *lore_record(r_orc);
    for (const auto& c : cases) {
        options->option_values[opt_disturb_move] = c.move;
        options->option_values[opt_disturb_near] = c.near;
        // Tracking the kobold keeps the health bar off the orc, so a redraw flag raised by the
        // orc's changes would show up below.
        track_monster_health(kobold);
        for (bool lit : {true, false}) {
            player->redraw_flags = player->subwindow_flags = 0;
            // The mark is a '$' put in the orc's cell. A redraw replaces it with 'o' or a blank,
            // and a cell left alone still shows it.
            mark_map_cell(orc_grid.first, orc_grid.second);
            input_discard_request = 0;
            // The count is taken anew in each pass because a sighting is added on coming into view
            // and not on leaving it.
            int sightings = lore.sightings;
            if (lit)
                show_grid(orc_grid.first, orc_grid.second);
            else
                cave_flags[pack_grid(orc_grid.first, orc_grid.second)] = 0;
            refresh_monster_view(orc, true);
            EXPECT_EQ(visible(orc), lit);
            EXPECT_EQ(map_char(orc_grid.first, orc_grid.second), lit ? 'o' : ' ');
            EXPECT_EQ(lore.sightings, sightings + (lit ? 1 : 0));
            EXPECT_EQ(input_discard_request, c.disturbances);
            EXPECT_EQ(player->subwindow_flags, window_monster_list);
            EXPECT_EQ(player->redraw_flags, 0u);  // the health bar shows another monster
            // No change: nothing at all.
            mark_map_cell(orc_grid.first, orc_grid.second);
            player->subwindow_flags = 0;
            refresh_monster_view(orc, true);
            EXPECT_EQ(map_char(orc_grid.first, orc_grid.second), '$');
            EXPECT_EQ(lore.sightings, sightings + (lit ? 1 : 0));
            EXPECT_EQ(input_discard_request, c.disturbances);
            EXPECT_EQ(player->subwindow_flags, 0u);
        }
    }
    // The last pass left the orc in the dark and unseen, so lighting its grid is a real change,
    // this time for the monster the health bar follows.
    track_monster_health(orc);
    player->redraw_flags = 0;
    show_grid(orc_grid.first, orc_grid.second);
    refresh_monster_view(orc, true);
    EXPECT_EQ(player->redraw_flags, redraw_health | redraw_reserve_bar);
}

TEST_F(MonsterView, ThePendingWorkRefreshesEveryMonster) {
    install_pending_work_rows();
    player->infravision_range = 5;
    int orc = place_east(r_orc, 4);
    int kobold = place_east(r_kobold, 30);
    show_grid(player_row, player_column + 4, false);  // dark: only infravision sees it
    // The player is lifted off his grid and moved by hand, so the stored distances of 4 and 30 go
    // stale and reveal which kind of update ran.
    cave_monster_index[layer_index(player_row, player_column)] = 0;
    player->grid_column = player_column + 20;  // moved without telling the monsters

    player->update_flags = update_monster_views;
    process_update_flags();
    EXPECT_EQ(player->update_flags, 0u);
    EXPECT_TRUE(visible(orc));  // by its old distance
    EXPECT_EQ(monster_list[kobold].player_distance, 30);

    player->update_flags = update_monster_views | update_monster_views_full;
    process_update_flags();
    EXPECT_EQ(player->update_flags, 0u);
    // From 20 columns further east the orc is 20 - 4 = 16 away and the kobold 30 - 20 = 10. At 16
    // the orc is past the infravision of 5 in a dark grid, so it drops out of sight.
    EXPECT_EQ(monster_list[orc].player_distance, 16);
    EXPECT_EQ(monster_list[kobold].player_distance, 10);
    EXPECT_FALSE(visible(orc));
}

}  // namespace
