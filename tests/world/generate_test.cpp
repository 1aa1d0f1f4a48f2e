/*
 * Checks level generation from its single steps up to whole levels. The step tests carve a small
 * layout into solid granite or floor, call one builder function and inspect the grid layers; the
 * others set depth, quest and options and let generate() run the complete loop of tries. They
 * share global state such as the player record, the options, the build record and the level
 * layers, so a loop over cases has to put back whatever the previous case changed. Expected values
 * sit in tables, often as pairs on either side of a threshold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "data/monster_records.h"
#include "foundation/random.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_record.h"
#include "monsters/monster_races.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/doors_traps.h"
#include "world/dungeon_fixture.h"
#include "world/generate.h"
#include "world/generation_state.h"
#include "world/room_space.h"
#include "world/rooms.h"

namespace {

class Generation : public DungeonTest {
protected:
    // A dead end of a corridor running west from (row, column), recorded as a stair candidate:
    // three walls round it once the corridor is floor.
    static void add_dead_end(int row, int column) {
        // Carves five floor grids, so the end grid touches floor on its west side only. The rock
        // round it must already be there, and level_build_state must not be null, which it is
        // after generate() has accepted a level.
        fill(row, column - 4, row, column, feat_floor);
        level_build_record& s = *level_build_state;
        s.stair_candidates[s.stair_candidate_count++] = make_build_grid(row, column);
    }
};

TEST_F(Generation, TheFeelingFollowsTheRatingAgainstTheDepth) {
    struct feeling_case {
        int rating, depth;
        bool special, preserve;
        int turns_since;
        int feeling;
    };
    // At depth 50 the rows straddle the limits: a rating of 101 gives feeling 2 and 100 gives 3,
    // 81 gives 3 and 80 gives 4. The limits shrink with the depth, since 7 at depth 1 already
    // earns an 8 while 10 at depth 50 earns a 9.
    const feeling_case cases[] = {
        {101, 50, false, true, 5000, 2}, {100, 50, false, true, 5000, 3}, {81, 50, false, true, 5000, 3},
        {80, 50, false, true, 5000, 4},  {61, 50, false, true, 5000, 4},  {60, 50, false, true, 5000, 5},
        {40, 50, false, true, 5000, 6},  {31, 50, false, true, 5000, 7},  {20, 50, false, true, 5000, 8},
        {10, 50, false, true, 5000, 9},  {1, 50, false, true, 5000, 9},   {0, 50, false, true, 5000, 10},
        {0, 1, false, true, 5000, 10},   {7, 1, false, true, 5000, 8},    {5, 1, false, true, 5000, 9},
        // A special level reads 1 unless artifacts are preserved.
        {0, 30, true, false, 5000, 1},   {0, 30, true, true, 5000, 10},
        // Too soon after the last level, or in the town: no feeling.
        {200, 30, true, false, 999, 0},  {200, 30, false, true, 1000, 2}, {200, 0, false, true, 5000, 0},
    };
    for (const feeling_case& c : cases) {
        level_rating = static_cast<int16_t>(c.rating);
        player->current_depth = static_cast<int16_t>(c.depth);
        level_is_special = c.special;
        options->option_values[opt_adult_preserve] = c.preserve;
        // Turns are counted back from the fixture's 20000, so 5000 means a last level at turn
        // 15000. The table puts the limit at 1000 turns: 999 gives no feeling and 1000 gives one.
        last_level_turn = game_turn - c.turns_since;
        EXPECT_EQ(compute_level_feeling(), c.feeling) << c.rating << " at " << c.depth;
    }
    level_is_special = 0;
}

TEST_F(Generation, DullFeelingsDependOnTheDepth) {
    struct dull_case {
        int feeling, depth;
        bool dull;
    };
    // Each feeling from 10 down to 6 has a depth from which it counts as dull: 1, 5, 10, 20 and
    // 40. A 5 is still not dull at depth 127, and neither 0 (no feeling) nor 1 (special) is dull
    // at 40.
    const dull_case cases[] = {{10, 1, true}, {9, 4, false}, {9, 5, true},  {8, 9, false},  {8, 10, true},
                               {7, 19, false}, {7, 20, true}, {6, 39, false}, {6, 40, true}, {5, 127, false},
                               {0, 40, false}, {1, 40, false}};
    for (const dull_case& c : cases) EXPECT_EQ(level_feeling_is_dull(c.feeling, c.depth), c.dull) << c.feeling << " at " << c.depth;
}

TEST_F(Generation, RoomChancesAreInterpolatedAndRolledAsTheyAsk) {
    // The overlapping values fit a line of 2 per level from 60: depth 15 gives 60 + 30 = 90 and
    // depth 100 gives 60 + 200 = 260. Deeper levels stay at that last value.
    EXPECT_EQ(room_type_chance(room_overlapping, 0), 60);
    EXPECT_EQ(room_type_chance(room_overlapping, 15), 90);
    EXPECT_EQ(room_type_chance(room_overlapping, 100), 260);
    EXPECT_EQ(room_type_chance(room_overlapping, 127), 260);
    EXPECT_EQ(room_type_chance(room_greater_vault, 25), 1);
    EXPECT_EQ(room_type_chance(room_monster_pit, 7), 3);
    struct rolls_case {
        int type, chance, rolls;
    };
    // A higher chance is spread over more rolls: 600 for a cross room becomes 15 rolls. The
    // greater vault steps from one roll to two between 11 and 12, and the huge irregular room
    // keeps to a single roll even at 600.
    const rolls_case cases[] = {{room_overlapping, 60, 2}, {room_overlapping, 260, 7}, {room_greater_vault, 11, 1},
                                {room_greater_vault, 12, 2}, {room_interesting, 80, 2}, {room_cross, 600, 15},
                                {room_huge_irregular, 600, 1}};
    for (const rolls_case& c : cases) EXPECT_EQ(room_type_rolls(c.type, c.chance), c.rolls) << c.type << " " << c.chance;

    struct count_case {
        int type, depth;
        double mean;  // rolls times the chance of each, the chance over the rolls in 1000
    };
    // Worked for the first row: the chance of 260 at depth 100 is split over 7 rolls, 2600 / 7 =
    // 371 in 1000 for each, so the mean is 7 * 0.371 = 2.597 rooms.
    const count_case counts[] = {{room_overlapping, 100, 7 * 371 / 1000.0},
                                 {room_interesting, 0, 2 * 250 / 1000.0},
                                 {room_huge_irregular, 60, 40 / 1000.0},
                                 {room_greater_vault, 19, 0},
                                 {room_huge_irregular, 40, 0},
                                 {room_none, 50, 0}};
    for (const count_case& c : counts) {
        player->current_depth = static_cast<int16_t>(c.depth);
        int total = 0, most = 0;
        for (int i = 0; i < 20000; i++) {
            int n = room_count_for_type(c.type);
            total += n;
            most = std::max(most, n);
        }
        // The tolerance has a fixed part, which leaves a band round the means of 0, and a part
        // that grows with the mean: 2.597 may be off by about 0.16.
        EXPECT_NEAR(total / 20000.0, c.mean, 0.03 + c.mean * 0.05) << c.type << " at " << c.depth;
        if (c.type == room_huge_irregular) {
            EXPECT_LE(most, 1);
        }
    }
    // Simple rooms get a fixed count instead of rolls; the depth is still the 50 of the last row
    // here.
    EXPECT_EQ(room_count_for_type(room_simple), 30);
}

TEST_F(Generation, QuestDepthsAttemptNoVaults) {
    player->current_depth = 60;
    int vaults = 0;
    for (int i = 0; i < 2000; i++) vaults += room_attempts_for_type(room_lesser_vault) + room_attempts_for_type(room_greater_vault);
    // The control run: without a quest vaults do turn up at this depth, so the zero further down
    // comes from the quest and not from the depth.
    EXPECT_GT(vaults, 0);
    set_quest(60);
    vaults = 0;
    int large = 0;
    for (int i = 0; i < 2000; i++) {
        vaults += room_attempts_for_type(room_lesser_vault) + room_attempts_for_type(room_greater_vault);
        large += room_attempts_for_type(room_large);
    }
    EXPECT_EQ(vaults, 0);
    // Other room types are still attempted, so the quest takes away the vaults and not the rooms
    // as a whole.
    EXPECT_GT(large, 0);
}

TEST_F(Generation, MurkdeepAndDestroyedLevelsDropTheirRoomTypes) {
    struct order_case {
        bool murkdeep, destroyed;
        std::vector<int> order;
    };
    // The order lists the types as they are to be tried. Murkdeep drops 4, 3 and 2, destruction
    // drops 10, 9, 6, 8 and 7, and with both only the types on both lists remain: 5, 1 and 0. The
    // relative order never changes.
    const order_case cases[] = {{false, false, {10, 9, 6, 8, 5, 7, 4, 3, 2, 1, 0}},
                                {true, false, {10, 9, 6, 8, 5, 7, 1, 0}},
                                {false, true, {5, 4, 3, 2, 1, 0}},
                                {true, true, {5, 1, 0}}};
    for (const order_case& c : cases) {
        // The caller supplies room for every type; the return value says how many entries were
        // filled, and the rest of the array is not to be read.
        int order[room_type_count];
        int n = dungeon_room_order(order, c.murkdeep, c.destroyed);
        EXPECT_EQ(std::vector<int>(order, order + n), c.order) << c.murkdeep << c.destroyed;
    }
}

TEST_F(Generation, ListsFilledToTheirLimitsRefuseEveryTryUntilTheGameStops) {
    struct limit_case {
        int objects, monsters;
        const char* stop;
    };
    // A limit of 1 leaves no usable entry, as an empty monster list already ends at 1. When both
    // lists are too small the monsters' message is the one that is shown.
    const limit_case cases[] = {{1, 1024, "Cannot build a level (too many objects)."},
                                {1024, 1, "Cannot build a level (too many monsters)."},
                                {1, 1, "Cannot build a level (too many monsters)."}};
    for (const limit_case& c : cases) {
        sizes.record.level_object_max = static_cast<uint16_t>(c.objects);
        sizes.record.level_monster_max = static_cast<uint16_t>(c.monsters);
        // The town: quick tries.
        EXPECT_EQ(run_until_fatal([] { DungeonTest::generate(0, 3); }), c.stop);
        // Each try is refused for the same reason, and the game stops once 1000 have been refused.
        // No level is marked ready on that way out.
        EXPECT_EQ(level_generation.refused_tries, 1000);
        EXPECT_FALSE(level_ready);
    }
}

TEST_F(Generation, AutoScumRefusesDullLevelsForAHundredTries) {
    struct scum_case {
        int cheat;  // option on besides auto_scum, or -1
        bool messages;
    };
    const scum_case cases[] = {{-1, false}, {opt_cheat_peak, false}, {opt_cheat_room, true}};
    for (const scum_case& c : cases) {
        start_message_log();
        // An accepted level sets last_level_turn to the current turn. Without this reset the next
        // case would come too soon after it, get feeling 0 and never be dull.
        last_level_turn = 0;
        options->option_values[opt_auto_scum] = 1;
        if (c.cheat >= 0) options->option_values[c.cheat] = 1;
        // Nothing raises the rating yet, so every level at depth 40 is dull.
        generate(40, 7);
        // The hundredth refusal is the last: the next level is accepted although it is just as
        // dull, which is why the feeling is still 10 and the level is ready.
        EXPECT_EQ(level_generation.refused_tries, 100);
        EXPECT_EQ(level_generation.boring, 100);
        EXPECT_EQ(level_feeling, 10);
        EXPECT_TRUE(level_ready);
        // One message for each refused try. Equal messages in a row may be folded into one entry
        // with a number, so times_logged adds up the repeats instead of counting entries.
        EXPECT_EQ(times_logged("Generation restarted (boring level)"), c.messages ? 100 : 0);
        if (!c.messages) {
            EXPECT_TRUE(logged_messages().empty());
        }
        // Clears the auto_scum and cheat options, or the next case would run with this one's cheat
        // still on.
        reset_option_record();
        release_message_log();
    }
    // A level made too soon after the last one has no feeling, so it is not dull.
    options->option_values[opt_auto_scum] = 1;
    last_level_turn = game_turn - 10;
    generate(40, 7);
    EXPECT_EQ(level_generation.refused_tries, 0);
    EXPECT_EQ(level_feeling, 0);
}

TEST_F(Generation, AnAcceptedLevelIsReadyWithItsCountersReset) {
    // Starts the counters off zero, so that the sum of 0 below proves a reset.
    level_theft_count = glyph_count = monster_trap_count = 3;
    game_turn = 31234;
    generate(12, 5);
    EXPECT_TRUE(level_ready);
    EXPECT_EQ(last_level_turn, 31234);
    EXPECT_EQ(level_theft_count + glyph_count + monster_trap_count, 0);
    EXPECT_EQ(level_build_state, nullptr);
    // The value -1 in the monster layer marks the player's grid, so the layer and the player's row
    // and column must agree.
    EXPECT_EQ(cave_monster_index[layer_index(player->grid_row, player->grid_column)], -1);
    EXPECT_TRUE(grid_fully_inside(player->grid_row, player->grid_column));
}

TEST_F(Generation, QuestDepthsHaveOnlyUpStaircasesAndNoTrapDoors) {
    set_quest(30);
    for (uint32_t s = 1; s <= 6; s++) {
        generate(30, s);
        EXPECT_EQ(count_features(feat_down_staircase, feat_down_staircase), 0) << s;
        EXPECT_GT(count_features(feat_up_staircase, feat_up_staircase), 0) << s;
        // Traps are laid hidden and get their kind when revealed, so a trap door could not be
        // counted before this pass over the level.
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++) reveal_trap_kind(row, column);
        EXPECT_EQ(count_features(feat_trap_first, feat_trap_first), 0) << s;
    }
    // The bottom of the dungeon has no way further down either.
    set_quest(0);
    // Depth 127 behaves like a quest depth although no quest is set; 126 is the deepest level with
    // a way down.
    generate(127, 2);
    EXPECT_EQ(count_features(feat_down_staircase, feat_down_staircase), 0);
    generate(126, 2);
    EXPECT_GT(count_features(feat_down_staircase, feat_down_staircase), 0);
}

TEST_F(Generation, StaircasesPreferDeadEndsThenTakeWhatFloorThereIs) {
    fill_granite_level();
    fill(10, 10, 14, 30, feat_floor);  // a room's floor
    add_dead_end(40, 60);
    add_dead_end(50, 60);
    fill(50, 61, 50, 61, feat_floor);  // this one is open at its end: two walls
    // The first dead end with three walls takes the first; the rest go where fewer walls are
    // asked for.
    place_level_staircases(feat_down_staircase, 1, 3);
    EXPECT_EQ(feature_at(40, 60), feat_down_staircase);
    // Only one of the two dead ends is left and it has two walls, so a request for three walls has
    // to be relaxed until all three staircases find a place.
    place_level_staircases(feat_up_staircase, 3, 3);
    EXPECT_EQ(count_features(feat_up_staircase, feat_up_staircase), 3);

    struct kind_case {
        int depth, quest;
        uint8_t asked, placed;
    };
    // The kind asked for is replaced where it cannot lead anywhere: up in the town becomes down,
    // and down at a quest depth or at 127 becomes up. Depth 126 shows the request left alone.
    const kind_case kinds[] = {{0, 0, feat_up_staircase, feat_down_staircase},
                               {20, 20, feat_down_staircase, feat_up_staircase},
                               {127, 0, feat_down_staircase, feat_up_staircase},
                               {126, 0, feat_down_staircase, feat_down_staircase}};
    for (const kind_case& k : kinds) {
        fill_granite_level();
        start_level_build();
        fill(10, 10, 14, 30, feat_floor);
        player->current_depth = static_cast<int16_t>(k.depth);
        set_quest(k.quest);
        place_level_staircases(k.asked, 2, 0);
        EXPECT_EQ(count_features(k.placed, k.placed), 2) << k.depth;
        // The range takes in both kinds, so a total of 2 shows that none of the kind asked for was
        // placed beside its replacement.
        EXPECT_EQ(count_features(feat_up_staircase, feat_down_staircase), 2) << k.depth;
    }
}

TEST_F(Generation, ThePlayerStartsOnADeadEndStaircaseOrOnFloor) {
    struct start_case {
        bool dungeon_stair, down;
        uint8_t under;
    };
    const start_case cases[] = {{true, false, feat_up_staircase}, {true, true, feat_down_staircase}, {false, false, feat_floor}};
    for (const start_case& c : cases) {
        fill_granite_level();
        // The previous case left the player's -1 on (20, 100). The layer is cleared so that the
        // same grid is free to be chosen again.
        std::memset(cave_monster_index, 0, level_grid_count * sizeof *cave_monster_index);
        start_level_build();
        options->option_values[opt_dungeon_stair] = c.dungeon_stair;
        player->make_down_stair = c.down;
        add_dead_end(30, 10);
        fill(30, 11, 30, 11, feat_floor);  // open at its end: passed over
        add_dead_end(20, 100);
        ASSERT_TRUE(choose_player_start_grid());
        EXPECT_EQ(player->grid_row, 20);
        EXPECT_EQ(player->grid_column, 100);
        EXPECT_EQ(feature_at(20, 100), c.under);
        EXPECT_EQ(feature_at(30, 10), feat_floor);
        EXPECT_EQ(cave_monster_index[layer_index(20, 100)], -1);
    }
    // Without candidates: open floor, never in a vault; none at all refuses the level.
    fill_granite_level();
    start_level_build();
    // Nine floor grids inside a vault against one outside it: the single grid at (50, 150) is the
    // one possible start, so the result does not depend on the draws.
    fill(30, 30, 32, 32, feat_floor);
    set_rect_flags(30, 30, 32, 32, grid_vault);
    fill(50, 150, 50, 150, feat_floor);
    ASSERT_TRUE(choose_player_start_grid());
    EXPECT_EQ(player->grid_row, 50);
    EXPECT_EQ(player->grid_column, 150);
    // With that grid back to rock only the vault's floor remains, and the player's mark is taken
    // off as well. The false result tells the caller to refuse the level.
    fill(50, 150, 50, 150, feat_granite);
    cave_monster_index[layer_index(50, 150)] = 0;
    EXPECT_FALSE(choose_player_start_grid());
}

TEST_F(Generation, ScatteredContentsKeepToTheirPlaces) {
    fill_granite_level();
    fill(10, 10, 20, 40, feat_floor);
    // The room flag reaches one grid beyond the floor, over the walls. The corridor at row 40
    // stays without it, and this flag is what tells the two places apart.
    set_rect_flags(9, 9, 21, 41, grid_room);
    fill(40, 20, 40, 150, feat_floor);  // a corridor
    // The first argument picks the place, 1 for corridors and 2 for rooms; the second picks the
    // item, 1 for rubble and 3 for a trap; the third is the number to lay.
    scatter_floor_contents(1, 1, 40);
    scatter_floor_contents(2, 3, 40);
    int corridor_rubble = 0;
    for (int column = 20; column <= 150; column++) corridor_rubble += feature_at(40, column) == feat_rubble;
    EXPECT_EQ(corridor_rubble, 40);
    // The total equals the corridor's count, so no rubble went into the room. Exactly 40 also
    // means that no two items shared a grid.
    EXPECT_EQ(count_features(feat_rubble, feat_rubble), 40);
    int room_traps = 0;
    for (int row = 10; row <= 20; row++)
        for (int column = 10; column <= 40; column++) room_traps += feature_at(row, column) == feat_hidden_trap;
    EXPECT_EQ(room_traps, 40);
    // With no grid left that fits, the items are skipped.
    fill_granite_level();
    const std::vector<uint8_t> before = features();
    scatter_floor_contents(3, 3, 5);
    EXPECT_EQ(features(), before);
}

TEST_F(Generation, VeinsChangeOnlyGraniteAndHideTreasureInIt) {
    struct vein_case {
        uint8_t feature, treasure;
    };
    for (const vein_case& c : {vein_case{feat_magma, feat_magma_treasure}, vein_case{feat_quartz, feat_quartz_treasure}}) {
        int veined = 0, treasure = 0;
        for (uint32_t s = 1; s <= 40; s++) {
            seed(s);
            // Floor, doors and permanent wall in stripes over granite of all four kinds.
            for (int row = 0; row < level_height; row++)
                for (int column = 0; column < level_width; column++)
                    set_grid_feature(row, column, static_cast<uint8_t>(column % 7 == 0   ? feat_floor
                                                                       : column % 7 == 1 ? feat_closed_door
                                                                       : column % 7 == 2 ? feat_permanent
                                                                                         : feat_granite + column % 4));
            const std::vector<uint8_t> before = features();
            // The 3 is the chance of treasure, one grid in three. A vein's course is random, so
            // the counts are gathered over 40 seeds before the share is judged.
            lay_mineral_vein(c.feature, 3);
            for (int i = 0; i < level_grid_count; i++) {
                if (cave_feature[i] == before[i]) continue;
                EXPECT_TRUE(before[i] >= feat_granite && before[i] <= feat_solid_granite) << int(before[i]);
                EXPECT_TRUE(cave_feature[i] == c.feature || cave_feature[i] == c.treasure) << int(cave_feature[i]);
                // Turning granite into a vein must keep the wall bit in step with the feature, or
                // the grid would count as open.
                EXPECT_TRUE(wall_bit_at(i / level_width, i % level_width));
                veined++;
                treasure += cave_feature[i] == c.treasure;
            }
        }
        EXPECT_GT(veined, 40 * 20);
        // About one grid in the chance holds treasure.
        EXPECT_NEAR(static_cast<double>(treasure) / veined, 1 / 3.0, 0.08);
    }
}

TEST_F(Generation, BlastsSpareThePlayerAndStaircasesAndAskForTheView) {
    // Marks the entire level as room, lit and vault. A blast removes these flags, so a grid that
    // has lost its room flag below is known to be blasted.
    set_rect_flags(0, 0, level_height - 1, level_width - 1, grid_room | grid_glowing | grid_vault);
    for (int row = 1; row < level_height - 1; row++)
        for (int column = 1; column < level_width - 1; column++)
            if ((row + column) % 3 == 0) set_grid_feature(row, column, feat_up_staircase);
    const int staircases = count_features(feat_up_staircase, feat_up_staircase);
    // 33 + 98 = 131 leaves 2 when divided by 3, so the player stands on floor and not on one of
    // the staircases just laid.
    place_player(33, 98);
    player->update_flags = 0;
    blast_level_areas(false);
    EXPECT_EQ(feature_at(33, 98), feat_floor);
    EXPECT_EQ(cave_monster_index[layer_index(33, 98)], -1);
    EXPECT_EQ(count_features(feat_up_staircase, feat_up_staircase), staircases);
    EXPECT_EQ(player->update_flags & (update_recompute_view | update_monster_views),
              update_recompute_view | update_monster_views);
    int blasted = 0;
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            // The flags are indexed through pack_grid, while the monster layer above goes through
            // layer_index; the two indexes must not be mixed.
            const uint8_t flags = cave_flags[pack_grid(row, column)];
            if (flags & grid_room) continue;
            blasted++;
            EXPECT_TRUE(grid_fully_inside(row, column));
            EXPECT_EQ(flags & (grid_vault | grid_glowing), 0);
            const int f = feature_at(row, column);
            EXPECT_TRUE(f == feat_granite || f == feat_quartz || f == feat_magma || f == feat_rubble || f == feat_floor) << f;
        }
    }
    // Six blasts at least, each a round area of some 700 grids less its staircases.
    EXPECT_GT(blasted, 6 * 300);
}

TEST_F(Generation, ALevelWithAStaircaseOutOfReachIsCaught) {
    fill_granite_level();
    fill(10, 10, 12, 12, feat_floor);
    fill(10, 15, 12, 17, feat_floor);
    set_grid_feature(11, 16, feat_down_staircase);
    // Sets the temporary flag beforehand: it must be gone after the call even when the level is
    // refused.
    set_rect_flags(10, 10, 12, 17, grid_temporary);
    place_player(10, 10);
    // Columns 13 and 14 are rock between the two rooms, so the staircase at (11, 16) cannot be
    // reached from (10, 10).
    EXPECT_FALSE(finish_level_grids());
    EXPECT_EQ(cave_flags[pack_grid(11, 11)] & grid_temporary, 0);
    // Doors and rubble are crossed.
    set_grid_feature(11, 13, feat_locked_door_first);
    set_grid_feature(11, 14, feat_rubble);
    EXPECT_TRUE(finish_level_grids());
    // So is a diagonal step between two walls.
    set_grid_feature(11, 13, feat_granite);
    set_grid_feature(14, 14, feat_up_staircase);
    EXPECT_FALSE(finish_level_grids());
    // The door opens row 11 again, and the floor at (13, 13) gives the steps (12, 12), (13, 13),
    // (14, 14) to the second staircase. Both must be reachable for the level to pass.
    set_grid_feature(11, 13, feat_open_door);
    set_grid_feature(13, 13, feat_floor);
    EXPECT_TRUE(finish_level_grids());
}

TEST_F(Generation, AQuestMonsterWithNowhereToStandIsLeftOut) {
    monster_race races[3]{};
    races[1].flags1 = mon1_QUESTOR;
    races[1].level = 30;
    races[2].flags1 = mon1_QUESTOR;
    races[2].level = 30;
    races[2].cur_num = 1;  // alive already
    monster_race* saved = monster_race_table;
    // The table is a local array, so the saved pointer has to go back before the test ends. The
    // race count takes in the unused entry 0.
    monster_race_table = races;
    sizes.record.monster_race_count = 3;
    set_quest(30);
    player->current_depth = 30;
    // Solid rock everywhere: the draws and then the scan find nothing, and the level goes on.
    fill_granite_level();
    place_quest_monsters();
    // Entry 0 is not used, so an end of 1 means that the list is still empty.
    EXPECT_EQ(monster_list_end, 1);
    monster_race_table = saved;
}

TEST_F(Generation, TheBorderIsPermanentWallWithNothingOnIt) {
    fill_granite_level();
    // Floor everywhere, border included, so that each wall found there later was put there by the
    // call under test.
    for (int row = 0; row < level_height; row++) fill(row, 0, row, level_width - 1, feat_floor);
    int16_t slot = claim_object_slot();
    object_list[slot].kind = 1;
    object_list[slot].y = 0;
    object_list[slot].x = 50;
    // An object is known from both sides, by its own y and x and by the index in the layer. The
    // call has to clear the two together.
    cave_object_index[layer_index(0, 50)] = slot;
    monster_race races[2]{};
    races[1].max_num = 100;
    races[1].cur_num = 1;
    monster_race* saved = monster_race_table;
    monster_race_table = races;
    sizes.record.monster_race_count = 2;
    monster_list[1].race = 1;
    monster_list[1].row = 65;
    monster_list[1].column = 3;
    // The end is one past the last entry in use, here entry 1. The record is filled before
    // place_monster is called for the grid.
    monster_list_end = 2;
    monster_count = 1;
    place_monster(65, 3);
    draw_level_border();
    // The table goes back only after the border is drawn, because removing the monster lowers
    // cur_num in whichever table is current.
    monster_race_table = saved;
    EXPECT_EQ(monster_list[1].race, 0);
    EXPECT_EQ(races[1].cur_num, 0);
    for (int row = 0; row < level_height; row++) {
        for (int column = 0; column < level_width; column++) {
            if (grid_fully_inside(row, column)) continue;
            EXPECT_EQ(feature_at(row, column), feat_solid_permanent);
            EXPECT_TRUE(wall_bit_at(row, column));
            EXPECT_EQ(cave_object_index[layer_index(row, column)], 0);
            EXPECT_EQ(cave_monster_index[layer_index(row, column)], 0);
        }
    }
    // A kind of 0 marks the object's record as empty, as a race of 0 does for the monster's. The
    // floor just inside the border is untouched.
    EXPECT_EQ(object_list[slot].kind, 0);
    EXPECT_EQ(feature_at(1, 1), feat_floor);
}

}  // namespace
