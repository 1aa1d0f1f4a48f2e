// Where moving monsters head (the player, goals, sound and scent, flight, hiding, ambushes and
// surrounding) and which step they take toward it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_step_order.h"
#include "monsters/monster_targets.h"
#include "turn_fixture.h"
#include "world/flows.h"
#include "world/level_layers.h"

namespace {

using Strings = std::vector<std::string>;
using MonsterTargets = MonsterTurnTest;
using MonsterStepOrder = MonsterTurnTest;

std::string text(grid_target t) { return std::to_string(t.row) + "," + std::to_string(t.column); }

// The target as "row,column", with " fleeing" when it flees; "none" for no move.
std::string target_of(int slot, bool goal_only = false) {
    grid_target t{};
    bool fleeing = false;
    if (!choose_move_target(slot, goal_only, &t, &fleeing)) return "none";
    return text(t) + (fleeing ? " fleeing" : "");
}

// The step as "row,column"; "none" for no step.
std::string step_of(int slot, grid_target target, bool fleeing) {
    monster_step step{};
    if (!order_step_directions(slot, target, fleeing, &step)) return "none";
    return std::to_string(step.row) + "," + std::to_string(step.column);
}

void set_noise(int row, int column, int stamp) { noise_flow_grid[layer_index(row, column)] = static_cast<uint8_t>(stamp); }
void set_scent_age(int row, int column, int age) {
    scent_grid[layer_index(row, column)] = static_cast<uint8_t>(scent_clock + age);
}

// ---- Targets --------------------------------------------------------------------------------

TEST_F(MonsterTargets, NeverMoversOnlyStrikeFromWhereTheyStand) {
    const struct {
        uint32_t flags;
        int column;
        const char* target;
    } cases[] = {
        {mon1_NEVER_MOVE, 101, "30,100"},
        {mon1_NEVER_MOVE, 102, "none"},
        {mon1_NEVER_MOVE | mon1_NEVER_BLOW, 101, "none"},
        {mon1_NEVER_MOVE | mon1_NEVER_BLOW, 110, "none"},
    };
    for (const auto& c : cases) {
        races[r_jelly].flags1 = c.flags;
        const int slot = awake(r_jelly, 30, c.column);
        EXPECT_EQ(target_of(slot), c.target) << c.flags << " " << c.column;
        remove_monster_by_index(slot);
    }

    // What a visible one shows of itself: 1 time in 20 that it never moves, 1 in 10 that it
    // never strikes.
    const struct {
        std::vector<int64_t> rolls;
        uint32_t learnt;
    } lessons[] = {{{0, 1}, mon1_NEVER_MOVE}, {{1, 0}, mon1_NEVER_BLOW}, {{19, 9}, 0}};
    races[r_jelly].flags1 = mon1_NEVER_MOVE | mon1_NEVER_BLOW;
    for (const auto& l : lessons) {
        monster_lore[r_jelly] = race_lore{};
        const int slot = awake(r_jelly, 30, 101);
        mon(slot).visible = 1;
        feed_random_values(l.rolls.data(), static_cast<int>(l.rolls.size()));
        target_of(slot);
        EXPECT_EQ(monster_lore[r_jelly].known_flags[0], l.learnt);
        EXPECT_EQ(fed_random_values_left(), 0);
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterTargets, UnseenMonstersFollowTheLowestNoiseOrTheFreshestScent) {
    const int orc = awake(r_orc, 30, 110);
    // No noise on its grid and no nose for scent: straight for the player.
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "30,100");
    EXPECT_EQ(target_of(orc), "30,100");

    set_noise(30, 110, 110);
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "30,110") << "no neighbour heard";
    set_noise(29, 110, 105);
    set_noise(31, 110, 105);
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "31,110") << "south before north";
    set_noise(30, 109, 104);
    set_noise(30, 111, 104);
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "30,111") << "east before west";
    mon(orc).goal_row = 20;
    mon(orc).goal_column = 120;
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "20,120") << "a goal first";
    races[r_orc].flags2 |= mon2_PASS_WALL;
    EXPECT_EQ(text(follow_sound_or_scent(orc)), "30,100") << "walls are no obstacle";

    // A hound without noise follows the youngest scent around it.
    const int dog = awake(r_dog, 40, 110);
    set_scent_age(40, 110, 8);
    set_scent_age(39, 111, 3);
    set_scent_age(41, 110, 5);
    EXPECT_EQ(text(follow_sound_or_scent(dog)), "39,111");
}

TEST_F(MonsterTargets, InViewMonstersCloseInOrHoldTheirDistance) {
    mark(0, 0, level_height - 1, level_width - 1, grid_in_view);
    const struct {
        const char* what;
        int min_range, best_range;
        uint32_t flags1;
        bool wall_between;
        std::vector<int64_t> rolls;
        const char* target;
    } cases[] = {
        {"nearer than it likes to fight", 1, 4, 0, false, {}, "30,100"},
        {"closing in by half", 3, 10, 0, false, {0}, "30,100"},
        {"holding by half", 3, 10, 0, false, {1}, "none"},
        {"beyond its range", 10, 10, 0, false, {}, "none"},
        {"no line of fire", 10, 10, 0, true, {}, "30,100"},
        {"erratic", 10, 10, mon1_RAND_25, false, {0}, "31,105"},
    };
    for (const auto& c : cases) {
        races[r_orc].flags1 = c.flags1;
        if (c.wall_between) put_wall(30, 102);
        const int slot = awake(r_orc, 30, 105);
        mon(slot).min_range = static_cast<uint8_t>(c.min_range);
        mon(slot).best_range = static_cast<uint8_t>(c.best_range);
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(target_of(slot), c.target) << c.what;
        EXPECT_EQ(mon(slot).goal_row * 1000 + mon(slot).goal_column, 30100) << c.what << ": the player is the goal";
        remove_monster_by_index(slot);
        put_wall(30, 102, feat_floor);
        stop_feeding_random();
    }
}

TEST_F(MonsterTargets, FrightenedMonstersFleeUnlessCornered) {
    // Afraid within flee range: the flight grid, straight away here.
    const int orc = awake(r_orc, 30, 105);
    mon(orc).fear_counter = 5;
    EXPECT_EQ(target_of(orc), "30,110 fleeing");
    place_player(30, 75);
    EXPECT_EQ(target_of(orc), "none") << "beyond flee range";

    // Fleeing by its range alone with a faster player close by: it fights when its ranges
    // allow, and flees on when they do not.
    place_player(30, 103);
    mon(orc).fear_counter = 0;
    mon(orc).min_range = 25;
    player->speed_value = 120;
    EXPECT_EQ(target_of(orc), "30,103");
    mon(orc).min_range = 25;
    player->character_level = 40;
    EXPECT_EQ(target_of(orc), "30,107 fleeing");
    mon(orc).min_range = 25;
    player->speed_value = 110;
    player->character_level = 10;
    EXPECT_EQ(target_of(orc), "30,107 fleeing") << "not cornered by a player no faster";

    // A monster that cannot strike an adjacent player moves off.
    races[r_kobold].flags1 = mon1_NEVER_BLOW;
    const int kobold = awake(r_kobold, 30, 102);
    mon(kobold).min_range = 7;
    EXPECT_EQ(target_of(kobold), "30,101 fleeing");
}

TEST_F(MonsterTargets, FlightUsesTheGoalTheNoiseMapOrHeadsAway) {
    const int orc = awake(r_orc, 33, 105);
    mon(orc).fear_counter = 5;
    grid_target t{};

    // A goal out of view; a knight's move from the player it gives way to an unseen neighbour
    // as easy to enter.
    mon(orc).goal_row = 40;
    mon(orc).goal_column = 120;
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "40,120");
    mon(orc).goal_row = 32;
    mon(orc).goal_column = 101;
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "32,104");
    EXPECT_EQ(mon(orc).goal_row * 1000 + mon(orc).goal_column, 32104);

    // A goal in view is forgotten; out of view the monster climbs the noise map.
    mark(40, 120, 40, 120, grid_in_view);
    mon(orc).goal_row = 40;
    mon(orc).goal_column = 120;
    set_noise(33, 105, 110);
    set_noise(32, 106, 111);
    set_noise(33, 106, 111);
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "32,106");
    EXPECT_EQ(mon(orc).goal_row + mon(orc).goal_column, 0);

    // Nothing louder around: straight away, even off the map.
    set_noise(32, 106, 0);
    set_noise(33, 106, 0);
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "36,110");
    const int far = awake(r_kobold, 30, 190);
    mon(far).fear_counter = 5;
    place_player(30, 180);
    ASSERT_TRUE(choose_flight_grid(far, &t));
    EXPECT_EQ(text(t), "30,200");

    // A corrupted goal off the map is dropped, not read.
    mon(far).goal_row = 200;
    mon(far).goal_column = 250;
    ASSERT_TRUE(choose_flight_grid(far, &t));
    EXPECT_EQ(mon(far).goal_row + mon(far).goal_column, 0);
}

TEST_F(MonsterTargets, InViewFlightLeavesViewHidesOrTurnsToFight) {
    mark(0, 0, level_height - 1, level_width - 1, grid_in_view | grid_seen);
    const int orc = awake(r_orc, 30, 105);
    mon(orc).fear_counter = 5;
    mon(orc).visible = 1;
    grid_target t{};

    // An easy neighbour out of view, from a random start.
    cave_flags[pack_grid(31, 106)] &= static_cast<uint8_t>(~grid_in_view);
    feed_random_values({0});
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "31,106");
    stop_feeding_random();
    cave_flags[pack_grid(31, 106)] |= grid_in_view;

    // Nowhere out of view and nowhere to hide: away from the player, or within 2 grids it turns.
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "30,110");
    EXPECT_EQ(last_message(), "");
    place_player(30, 103);
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "30,103");
    EXPECT_EQ(mon(orc).fear_counter, 0);
    EXPECT_EQ(mon(orc).min_range, 0);
    EXPECT_EQ(last_message(), "The Cave orc turns to fight!");

    forget_messages();
    mon(orc).fear_counter = 5;
    mon(orc).visible = 0;
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "30,103");
    EXPECT_EQ(last_message(), "") << "unseen, it turns in silence";
}

TEST_F(MonsterTargets, PackAnimalsWaitOutOfSightWhileThePlayerIsInACorridor) {
    races[r_kobold].flags1 = mon1_FRIENDS;
    races[r_kobold].flags3 = mon3_ANIMAL;
    // The player's neighbours, all walls but those kept open.
    auto enclose = [](std::initializer_list<int> open) {
        for (int d = 0; d < 8; d++) put_wall(30 + adjacent_dy[d], 100 + adjacent_dx[d]);
        for (int d : open) put_wall(30 + adjacent_dy[d], 100 + adjacent_dx[d], feat_floor);
        player->player_open_neighbours = 0;
    };
    const int slot = awake(r_kobold, 30, 110);
    mon(slot).min_range = 1;
    set_noise(30, 110, 110);
    set_noise(30, 109, 109);  // toward the player
    set_noise(30, 111, 111);  // away

    const struct {
        const char* what;
        std::initializer_list<int> open;
        int player_now;
        bool monster_hurt, seen;
        const char* target;
        int value;
    } cases[] = {
        {"a corridor: creeps along", {2, 3}, 100, false, false, "30,109 fleeing", 3},
        {"a corridor, seen: hides", {2, 3}, 100, false, true, "30,111 fleeing", 3},
        {"a dead end counts two", {2}, 100, false, false, "30,109 fleeing", 3},
        {"four open: closes in", {0, 1, 2, 3}, 100, false, false, "30,109", 5},
        {"a third of his hit points: closes in", {2, 3}, 33, false, false, "30,109", 5},
        {"nearly dead: closes in", {2, 3}, 3, false, false, "30,109", 100},
        {"hurt itself: no ambush", {2, 3}, 100, true, false, "30,109", 0},
    };
    for (const auto& c : cases) {
        enclose(c.open);
        player->hit_points_now = static_cast<int16_t>(c.player_now);
        mon(slot).hit_points = static_cast<int16_t>(mon(slot).max_hit_points - (c.monster_hurt ? 1 : 0));
        cave_flags[pack_grid(30, 110)] = c.seen ? grid_seen : 0;
        EXPECT_EQ(target_of(slot), c.target) << c.what;
        EXPECT_EQ(player->player_open_neighbours, c.value) << c.what;
    }
    // Counted once per batch of the player's turns.
    enclose({2, 3});
    player->hit_points_now = 100;
    player->player_open_neighbours = 9;
    EXPECT_EQ(target_of(slot), "30,109");
}

TEST_F(MonsterTargets, PacksSurroundThePlayerAndWallPassersGoStraightForHim) {
    races[r_kobold].flags1 = mon1_FRIENDS;
    const int kobold = awake(r_kobold, 30, 103);
    feed_random_values({0});
    EXPECT_EQ(target_of(kobold), "31,100") << "the first free neighbour from the start";
    awake(r_orc, 31, 100);
    feed_random_values({0});
    EXPECT_EQ(target_of(kobold), "29,100");
    stop_feeding_random();
    const int far = awake(r_kobold, 30, 104);
    set_noise(30, 104, 110);
    set_noise(30, 103, 109);
    EXPECT_EQ(target_of(far), "30,103") << "4 away it only follows";

    races[r_imp].flags2 = mon2_PASS_WALL;
    const int imp = awake(r_imp, 40, 120);
    EXPECT_EQ(target_of(imp), "30,100");
}

TEST_F(MonsterTargets, HidingPicksTheCheapestUnseenGridAwayFromThePlayer) {
    // A walled room in the player's sight with one gap in its east wall into a short dead-end
    // corridor; outside lies unseen floor.
    auto build_room = [](bool gap) {
        for (int column = 111; column <= 116; column++) put_wall(29, column), put_wall(31, column);
        put_wall(30, 116);
        for (int row = 25; row <= 35; row++)
            for (int column = 95; column <= 111; column++) {
                const bool edge = row == 25 || row == 35 || column == 95 || column == 111;
                put_wall(row, column, edge ? feat_granite : feat_floor);
                if (!edge) cave_flags[pack_grid(row, column)] |= grid_seen;
            }
        if (gap) put_wall(30, 111, feat_floor);
    };
    build_room(true);
    const int orc = awake(r_orc, 30, 105);
    grid_target t{};
    ASSERT_TRUE(search_hiding_grid(orc, &t));
    EXPECT_EQ(text(t), "30,111");
    EXPECT_EQ(mon(orc).goal_row * 1000 + mon(orc).goal_column, 30111);

    // A frightened monster in view with no way straight out of it flees there too.
    mon(orc).goal_row = mon(orc).goal_column = 0;
    mon(orc).fear_counter = 5;
    mark(26, 96, 34, 110, grid_in_view);
    ASSERT_TRUE(choose_flight_grid(orc, &t));
    EXPECT_EQ(text(t), "30,111");
    mon(orc).fear_counter = 0;

    // Walled in: nothing to hide in, and the goal stays.
    build_room(false);
    mon(orc).goal_row = 5;
    mon(orc).goal_column = 6;
    EXPECT_FALSE(search_hiding_grid(orc, &t));
    EXPECT_EQ(mon(orc).goal_row * 1000 + mon(orc).goal_column, 5006);

    // A nearer gap on the player's side into a pocket of its own costs double for each axis it
    // lies nearer him.
    build_room(true);
    place_player(26, 97);
    put_wall(28, 95, feat_floor);
    for (auto [row, column] : {std::pair{27, 93}, {27, 94}, {28, 93}, {29, 93}, {29, 94}}) put_wall(row, column);
    remove_monster_by_index(orc);
    const int other = awake(r_orc, 31, 102);
    ASSERT_TRUE(search_hiding_grid(other, &t));
    EXPECT_EQ(text(t), "30,111");
}

TEST_F(MonsterTargets, HidingNearTheMapEdgeReadsOnlyTheLevel) {
    mark(0, 0, level_height - 1, level_width - 1, grid_seen);
    cave_flags[pack_grid(0, 0)] = 0;
    cave_flags[pack_grid(1, 1)] = 0;
    const int slot = awake(r_kobold, 2, 2);
    grid_target t{};
    ASSERT_TRUE(search_hiding_grid(slot, &t));
    EXPECT_EQ(text(t), "1,1");
    const int corner = awake(r_kobold, 64, 196);
    EXPECT_FALSE(search_hiding_grid(corner, &t));
}

// ---- Steps ----------------------------------------------------------------------------------

TEST_F(MonsterStepOrder, HeadingRowsCoverEveryOctantAndMirrorOnEvenTurns) {
    const struct {
        int row, column;  // the target, from the monster at 30,100
        int odd, even;
    } cases[] = {
        {35, 100, 2, 12}, {35, 99, 2, 2},   {35, 101, 12, 12},  // south
        {25, 100, 8, 18}, {25, 101, 8, 8},  {25, 99, 18, 18},   // north
        {30, 105, 6, 16}, {31, 105, 6, 6},  {29, 105, 16, 16},  // east
        {30, 95, 4, 14},  {29, 95, 4, 4},   {31, 95, 14, 14},   // west
        {33, 103, 3, 13}, {34, 103, 3, 3},  {33, 104, 13, 13},  // south-east
        {33, 97, 1, 11},  {34, 97, 11, 11}, {33, 96, 1, 1},     // south-west
        {27, 103, 9, 19}, {26, 103, 19, 19}, {27, 104, 9, 9},   // north-east
        {27, 97, 7, 17},  {27, 96, 17, 17}, {26, 97, 7, 7},     // north-west
    };
    for (const auto& c : cases) {
        EXPECT_EQ(heading_order_row(30, 100, {c.row, c.column}, false), c.odd) << c.row << "," << c.column;
        EXPECT_EQ(heading_order_row(30, 100, {c.row, c.column}, true), c.even) << c.row << "," << c.column;
    }

    // Straight on when it can; round a blocked diagonal the way the turn's row prefers.
    const int slot = awake(r_orc, 30, 110);
    EXPECT_EQ(step_of(slot, {40, 120}, false), "31,111");
    put_wall(31, 111);
    game_turn = 1;
    EXPECT_EQ(step_of(slot, {40, 120}, false), "31,110");
    game_turn = 2;
    EXPECT_EQ(step_of(slot, {40, 120}, false), "30,111");
}

TEST_F(MonsterStepOrder, AnAdjacentTargetIsEnteredByItsChance) {
    const int slot = awake(r_orc, 30, 110);
    EXPECT_EQ(step_of(slot, {31, 110}, false), "31,110");
    put_wall(31, 110, feat_rubble);
    feed_random_values({49});
    EXPECT_EQ(step_of(slot, {31, 110}, false), "31,110");
    feed_random_values({50});
    EXPECT_EQ(step_of(slot, {31, 110}, false), "none");
    stop_feeding_random();

    // Confused: any chance is tried, and a wall is a blunder that hurts 1 time in 5.
    mon(slot).confusion_counter = 3;
    mon(slot).visible = 1;
    put_wall(29, 110);
    cave_flags[pack_grid(29, 110)] |= grid_seen;
    feed_random_values({1});
    EXPECT_EQ(step_of(slot, {29, 110}, false), "none");
    EXPECT_EQ(last_message(), "");
    feed_random_values({0, 0});  // it blunders, and is stunned
    EXPECT_EQ(step_of(slot, {29, 110}, false), "none");
    EXPECT_EQ(last_message(), "The Cave orc bashes into a wall.");
    EXPECT_EQ(mon(slot).stun_counter, 3);
    stop_feeding_random();
    EXPECT_EQ(step_of(slot, {30, 111}, false), "30,111");
}

TEST_F(MonsterStepOrder, GlyphsAreBrokenThroughOneTimeInFive) {
    races[r_orc].level = 40;  // a glyph's chance: 10
    const int slot = awake(r_orc, 30, 105);
    put_wall(30, 104, feat_warding_glyph);
    feed_random_values({0, 9});  // tried at once, entered
    EXPECT_EQ(step_of(slot, {30, 100}, false), "30,104");
    feed_random_values({0, 10});  // tried at once, repelled
    EXPECT_EQ(step_of(slot, {30, 100}, false), "none");
    feed_random_values({1});  // passed by: round it
    EXPECT_EQ(step_of(slot, {30, 100}, false), "29,104");
}

TEST_F(MonsterStepOrder, APlayerOnAGlyphIsAttackedThroughIt) {
    races[r_orc].level = 40;
    put_wall(30, 100, feat_warding_glyph);
    const int slot = awake(r_orc, 30, 101);
    feed_random_values({9});  // no roll to try it: only the entry's
    EXPECT_EQ(step_of(slot, {30, 100}, false), "30,100");
    feed_random_values({10});
    EXPECT_EQ(step_of(slot, {30, 100}, false), "none");
}

TEST_F(MonsterStepOrder, WithoutAGoodStepTheWholeRowDecides) {
    races[r_orc].level = 40;
    const int slot = awake(r_orc, 30, 110);
    for (int d = 0; d < 8; d++) put_wall(30 + adjacent_dy[d], 110 + adjacent_dx[d], feat_warding_glyph);
    // Every glyph passed by at once: the first direction, by its chance.
    feed_random_values({1, 1, 1, 1, 1, 1, 1, 1, 0});
    EXPECT_EQ(step_of(slot, {30, 120}, false), "30,111");
    EXPECT_EQ(fed_random_values_left(), 0);
    // The row's last direction closed: the row counts as not searched, and it stays.
    put_wall(30, 109);
    feed_random_values({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(step_of(slot, {30, 120}, false), "none");
}

TEST_F(MonsterStepOrder, FleeingMonstersKeepOutOfSight) {
    const struct {
        const char* what;
        bool visible;
        uint8_t own, ahead, right;  // flags of the monster's grid, 30,111 and 31,111
        int ahead_feature, right_feature;
        std::vector<int64_t> rolls;
        const char* step;
    } cases[] = {
        {"unwatched: straight on", false, 0, 0, 0, feat_floor, feat_floor, {}, "30,111"},
        {"seen out of view: not into view", true, 0, grid_in_view, 0, feat_floor, feat_floor, {}, "31,111"},
        {"in view: out of view at once", true, grid_in_view, grid_in_view, 0, feat_rubble, feat_rubble, {0}, "31,111"},
        {"in view, all in view: the first", true, grid_in_view, grid_in_view, grid_in_view, feat_rubble, feat_rubble,
         {0}, "30,111"},
        {"unseen in the dark: not onto a lit grid", false, 0, grid_seen, 0, feat_floor, feat_floor, {}, "31,111"},
    };
    for (const auto& c : cases) {
        const int slot = awake(r_orc, 30, 110);
        mon(slot).visible = c.visible;
        cave_flags[pack_grid(30, 110)] = c.own;
        put_wall(30, 111, c.ahead_feature);
        put_wall(31, 111, c.right_feature);
        cave_flags[pack_grid(30, 111)] |= c.ahead;
        cave_flags[pack_grid(31, 111)] |= c.right;
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(step_of(slot, {30, 120}, true), c.step) << c.what;
        remove_monster_by_index(slot);
        for (int row : {30, 31}) cave_flags[pack_grid(row, 111)] = 0;
        cave_flags[pack_grid(30, 110)] = 0;
        stop_feeding_random();
    }
}

TEST_F(MonsterStepOrder, OnlyAnEasyStepOutOfViewIsTakenAtOnce) {
    // In view, the way ahead in view; beside it a glyph out of view, rated by the race's level.
    put_wall(30, 111, feat_rubble);
    put_wall(31, 111, feat_warding_glyph);
    mark(30, 110, 30, 111, grid_in_view);
    for (int level : {160, 164}) {  // chances 40 and 41
        races[r_orc].level = static_cast<uint8_t>(level);
        const int slot = awake(r_orc, 30, 110);
        mon(slot).visible = 1;
        feed_random_values({0});
        EXPECT_EQ(step_of(slot, {30, 120}, true), level == 160 ? "29,111" : "31,111") << level;
        remove_monster_by_index(slot);
        stop_feeding_random();
    }
}

TEST_F(MonsterStepOrder, FleeingBesideThePlayerStepsAwayOrTurnsToFight) {
    // The first step is the player's grid: the goal goes, and it slips past beside him.
    int slot = awake(r_orc, 30, 101);
    mon(slot).goal_row = 30;
    mon(slot).goal_column = 90;
    EXPECT_EQ(step_of(slot, {30, 90}, true), "29,100");
    EXPECT_EQ(mon(slot).goal_row + mon(slot).goal_column, 0);
    remove_monster_by_index(slot);

    // The first step stays beside him and the next would be onto him: the first.
    slot = awake(r_orc, 31, 101);
    EXPECT_EQ(step_of(slot, {30, 90}, true), "31,100");
    remove_monster_by_index(slot);

    // Walled in but for the player's grid: it turns to fight.
    slot = awake(r_orc, 30, 101);
    mon(slot).visible = 1;
    mon(slot).fear_counter = 4;
    for (int d = 0; d < 8; d++)
        if (adjacent_dx[d] != -1 || adjacent_dy[d] != 0) put_wall(30 + adjacent_dy[d], 101 + adjacent_dx[d]);
    EXPECT_EQ(step_of(slot, {30, 110}, true), "30,100");
    EXPECT_EQ(mon(slot).fear_counter, 0);
    EXPECT_EQ(last_message(), "The Cave orc turns to fight!");
}

TEST_F(MonsterStepOrder, SideStepsLeadAroundObstaclesTowardTheGoal) {
    const int slot = awake(r_orc, 30, 110);
    grid_target side{};
    const struct {
        int goal_row, goal_column;
        std::vector<std::pair<int, int>> walls;
        const char* side;
    } cases[] = {
        {20, 110, {}, "29,110"},
        {20, 110, {{29, 110}}, "29,111"},
        {20, 110, {{29, 110}, {29, 111}, {29, 109}}, "30,109"},
        {20, 110, {{29, 110}, {29, 111}, {29, 109}, {29, 108}, {29, 112}}, "none"},
        {32, 130, {{30, 111}, {31, 111}, {29, 111}}, "29,110"},
        {20, 120, {}, "none"},  // exactly diagonal
    };
    for (const auto& c : cases) {
        for (auto [row, column] : c.walls) put_wall(row, column);
        mon(slot).goal_row = static_cast<uint8_t>(c.goal_row);
        mon(slot).goal_column = static_cast<uint8_t>(c.goal_column);
        EXPECT_EQ(choose_side_step(slot, &side) ? text(side) : "none", c.side) << c.goal_row << "," << c.goal_column;
        for (auto [row, column] : c.walls) put_wall(row, column, feat_floor);
    }

    // A fleeing monster blocked on the way to its goal takes the side step.
    for (auto [row, column] : {std::pair{30, 111}, {31, 111}, {29, 111}}) put_wall(row, column);
    mon(slot).goal_row = 30;
    mon(slot).goal_column = 120;
    EXPECT_EQ(step_of(slot, {30, 120}, true), "29,110");
}

}  // namespace
