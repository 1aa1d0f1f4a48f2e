/*
 * Tests the monster list through its life cycle: claiming slots, storing and placing monsters,
 * removing, moving and compacting records, and swapping grids. Most tests put monsters down with
 * the fixture's helpers, call one list function, and then compare the places that must agree: the
 * record, the grid's index, the race and level counts, and the player's trackers. Slot 0 stands
 * for no monster and the player's grid holds -1, so both values appear throughout as results.
 * Tests of random results place many monsters from a fixed seed and check the range or set of
 * values seen. The last tests cover the trap detection edge, the player's own placement and the
 * objects monsters carry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "foundation/random.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

using MonsterList = MonsterTest;

// The raw index of a grid: 0 when empty, a slot for a monster, -1 for the player.
int16_t occupant(int row, int column) { return cave_monster_index[layer_index(row, column)]; }

// The smallest record store_new_monster works from: only the race is set. The race is not checked
// here, so refusal tests can pass a bad one.
monster record_of(int race) {
    monster m{};
    m.race = static_cast<int16_t>(race);
    return m;
}

TEST_F(MonsterList, SlotsGrowUntilTheLimitThenReuseTheFirstFreeOne) {
    // Slot 0 is never handed out, so a limit of 6 leaves slots 1 to 5.
    use_monster_limit(6);
    for (int expected = 1; expected <= 5; expected++) EXPECT_EQ(allocate_monster_slot(), expected);
    EXPECT_EQ(monster_list_end, 6);
    // A claimed slot counts as free until its record has a race, so the test fills them in by
    // hand.
    for (int slot = 1; slot <= 5; slot++) monster_list[slot].race = r_orc;
    monster_list[3].race = 0;
    monster_list[4].race = 0;
    EXPECT_EQ(allocate_monster_slot(), 3);
    EXPECT_EQ(monster_list_end, 6);
    // Setting a race to 0 by hand does not lower the count, so five claims and one reuse give 6
    // although the list holds five records.
    EXPECT_EQ(monster_count, 6);
    // Slot 3 was claimed but still has no race, and slot 4 was never claimed again. Both need one
    // before the list is really full.
    monster_list[3].race = monster_list[4].race = r_orc;

    // Full: silent while a level is built, told on a live one.
    EXPECT_EQ(allocate_monster_slot(), 0);
    EXPECT_TRUE(messages().empty());
    level_ready = 1;
    EXPECT_EQ(allocate_monster_slot(), 0);
    EXPECT_EQ(last_message(), "Too many monsters!");
    EXPECT_EQ(monster_count, 6);
}

TEST_F(MonsterList, StoringRefusesTakenGridsAndBadRecordsAndCountsWhatItStores) {
    place(r_kobold, 10, 10);
    // The louse already breeds; with shimmering added, one record shows whether a refusal leaves
    // both special counters alone.
    races[r_louse].flags1 |= mon1_ATTR_MULTI;
    const monster louse = record_of(r_louse);
    const monster nobody = record_of(0), past = record_of(fixture_race_count);
    const struct {
        int row, column;
        const monster* record;
    } refused[] = {
        {10, 10, &louse},  {player_row, player_column, &louse}, {66, 10, &louse}, {10, 198, &louse},
        {-1, 10, &louse},  {20, 20, &nobody},                   {20, 20, &past},  {20, 20, nullptr},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(store_new_monster(c.row, c.column, c.record), 0) << c.row << "," << c.column;
    }
    // Only the kobold is counted. A refused record must leave no trace in the race, breeder or
    // shimmer counts.
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(races[r_louse].cur_num, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(shimmer_monsters, 0);

    int slot = store_new_monster(player_row + 3, player_column + 10, &louse);
    // The kobold has slot 1, so slot 2 shows that the refusals used up none.
    ASSERT_EQ(slot, 2);
    EXPECT_EQ(occupant(player_row + 3, player_column + 10), slot);
    EXPECT_EQ(monster_list[slot].row, player_row + 3);
    EXPECT_EQ(monster_list[slot].column, player_column + 10);
    // The longer axis plus half the shorter: 10 columns + 3 / 2 rows = 11.
    EXPECT_EQ(monster_list[slot].player_distance, 11);
    EXPECT_EQ(races[r_louse].cur_num, 1);
    EXPECT_EQ(breeder_count, 1);
    EXPECT_EQ(shimmer_monsters, 1);
}

TEST_F(MonsterList, PlacementRefusesEveryForbiddenCase) {
    // One level short of the jelly's 12, so the depth-bound case fails by the narrowest margin.
    player->current_depth = 11;
    races[r_jelly].flags1 |= mon1_FORCE_DEPTH;
    races[r_jelly].level = 12;
    set_grid_feature(20, 21, feat_granite);
    place(r_kobold, 20, 22);
    const struct {
        const char* what;
        int race, row, column;
        // Runs just before its own case. The changes are not undone, so later cases must not
        // depend on the state an earlier one altered.
        std::function<void()> arrange;
    } cases[] = {
        {"race 0", 0, 20, 20, [] {}},
        {"race past the file", fixture_race_count, 20, 20, [] {}},
        {"row 66", r_orc, 66, 20, [] {}},
        {"column 198", r_orc, 20, 198, [] {}},
        {"the border", r_orc, 0, 20, [] {}},
        {"a wall", r_orc, 20, 21, [] {}},
        {"a monster", r_orc, 20, 22, [] {}},
        {"the player", r_orc, player_row, player_column, [] {}},
        {"no name", r_nameless, 20, 20, [] {}},
        {"a unique at its limit", r_dog, 20, 20, [this] { races[r_dog].cur_num = 1; }},
        {"a slain unique", r_queen, 20, 20, [this] { races[r_queen].max_num = 0; }},
        {"a second ghost", r_ghost, 20, 20, [] { bones_number = 4; }},
        {"a ghost without bones", r_ghost, 20, 20, [] { bones_number = 0; }},
        {"too shallow for its depth", r_jelly, 20, 20, [] {}},
    };
    for (const auto& c : cases) {
        c.arrange();
        EXPECT_FALSE(place_single_monster(c.row, c.column, c.race, false)) << c.what;
    }
    // The only monster is the kobold placed above as an obstacle, and the grid most cases aimed at
    // is still empty.
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(occupant(20, 20), 0);
    // Depth-bound at its own depth or deeper.
    player->current_depth = 12;
    EXPECT_TRUE(place_single_monster(20, 20, r_jelly, false));
    player->current_depth = 40;
    // Another column, because the jelly just placed now holds the first grid.
    EXPECT_TRUE(place_single_monster(20, 24, r_jelly, false));
}

TEST_F(MonsterList, PlacementPreparesSleepHitPointsManaAndEnergy) {
    seed_random(3);
    random_quick_mode = 0;
    races[r_orc].mana = 7;
    races[r_kobold].flags1 |= mon1_FORCE_MAXHP | mon1_FORCE_SLEEP;
    std::set<int> sleeps, hit_points, energies;
    // Each monster is removed before the next is placed, which frees the grid and keeps the list
    // from filling. 300 rounds are enough for the energy rolls to reach both ends, 0 and 49, under
    // the fixed seed.
    for (int i = 0; i < 300; i++) {
        ASSERT_TRUE(place_single_monster(10, 10, r_orc, true));
        int slot = occupant(10, 10);
        const monster& m = monster_list[slot];
        sleeps.insert(m.sleep_counter);
        hit_points.insert(m.hit_points);
        energies.insert(m.energy);
        EXPECT_EQ(m.max_hit_points, m.hit_points);
        EXPECT_EQ(m.current_mana, 7);
        EXPECT_EQ(m.harass_allowance, 2);
        remove_monster_by_index(slot);
    }
    // Sleep 30: 61 + below 300; 11d10; energy below 50.
    EXPECT_GE(*sleeps.begin(), 61);
    EXPECT_LE(*sleeps.rbegin(), 360);
    EXPECT_GT(sleeps.size(), 100u);
    EXPECT_GE(*hit_points.begin(), 11);
    EXPECT_LE(*hit_points.rbegin(), 110);
    EXPECT_EQ(*energies.begin(), 0);
    EXPECT_EQ(*energies.rbegin(), 49);

    int kobold = place(r_kobold, 12, 12);
    // With the two flags set above, hit points and energy are fixed instead of rolled.
    EXPECT_EQ(monster_list[kobold].hit_points, 21);  // 3d7 at its maximum
    EXPECT_EQ(monster_list[kobold].energy, 0);
    EXPECT_EQ(monster_list[kobold].sleep_counter, 0);  // not asked to sleep
    ASSERT_TRUE(place_single_monster(14, 14, r_dog, true));
    EXPECT_EQ(monster_list[occupant(14, 14)].sleep_counter, 0);  // a race that never sleeps
    EXPECT_EQ(monster_list[place(r_queen, 16, 16)].harass_allowance, 5);

    // Values too big for a field stop at its largest: 255d255 rolls past 32767 about every
    // other time.
    races[r_imp].hit_dice = races[r_imp].hit_sides = 255;
    races[r_imp].sleep = INT16_MAX;
    std::set<int> big_rolls;
    for (int i = 0; i < 20; i++) {
        ASSERT_TRUE(place_single_monster(18, 18, r_imp, true));
        const monster& m = monster_list[occupant(18, 18)];
        EXPECT_GT(m.hit_points, 0);
        // Even the smallest counter, 2 * 32767 + 1, is past the limit, so every imp stops at it.
        EXPECT_EQ(m.sleep_counter, INT16_MAX);
        big_rolls.insert(m.hit_points);
        remove_monster_by_index(occupant(18, 18));
    }
    // Only the largest of twenty rolls has to reach the cap. The fixed seed makes the outcome
    // repeatable.
    EXPECT_EQ(*big_rolls.rbegin(), INT16_MAX);
    races[r_imp].flags1 |= mon1_FORCE_MAXHP;
    // The maximum of 255 * 255 = 65025 is cut to the same limit.
    EXPECT_EQ(monster_list[place(r_imp, 20, 20)].max_hit_points, INT16_MAX);
}

// Collects the speeds of 400 placements and compares the whole set, so a value outside the spread
// fails as surely as a missing one. The expected sets widen with speed: 1 either way at 110, 2 at
// 120, 3 at 130, and none at 105 or for a unique.
TEST_F(MonsterList, SpeedsSpreadByATenthOfTheirEnergyExceptForUniques) {
    seed_random(11);
    random_quick_mode = 0;
    const struct {
        int speed;
        bool unique;
        std::set<int> speeds;
    } cases[] = {
        {110, false, {109, 110, 111}},
        {120, false, {118, 119, 120, 121, 122}},
        {130, false, {127, 128, 129, 130, 131, 132, 133}},
        {105, false, {105}},
        {255, false, {251, 252, 253, 254, 255}},  // a fast race stops at the byte's end
        {120, true, {120}},
    };
    for (const auto& c : cases) {
        races[r_orc].speed = static_cast<uint8_t>(c.speed);
        // Replaces all of the race's flags, so a unique case leaves nothing behind for a later
        // one.
        races[r_orc].flags1 = c.unique ? mon1_UNIQUE : 0;
        races[r_orc].max_num = 100;
        std::set<int> seen;
        for (int i = 0; i < 400; i++) {
            int slot = place(r_orc, 10, 10);
            ASSERT_NE(slot, 0);
            seen.insert(monster_list[slot].current_speed);
            remove_monster_by_index(slot);
        }
        EXPECT_EQ(seen, c.speeds) << c.speed;
    }
}

// Expected ratings come from the levels beyond depth 5: the wisp at level 30 adds 25, and the
// queen at 40 adds twice her 35. The dog at level 5 is not deep and adds nothing, yet as a unique
// it is still announced.
TEST_F(MonsterList, PlacementRatesDeepMonstersAndUniquesAndTellsTheCheater) {
    player->current_depth = 5;
    const struct {
        int race;
        int rating;
        const char* message;
    } cases[] = {
        {r_queen, 70, "Deep Unique (Shadow queen)."},
        {r_dog, 0, "Unique (Grip, Farmer's dog)."},
        {r_wisp, 25, "Deep Monster (Will o' wisp)."},
        {r_orc, 0, nullptr},  // level 7 at depth 5: two levels deep is no news
        {r_kobold, 0, nullptr},
    };
    // The rating must be the same either way; the option decides only whether a message appears.
    for (bool cheat : {false, true}) {
        options->option_values[opt_cheat_hear] = cheat;
        for (const auto& c : cases) {
            level_rating = 0;
            forget_messages();
            int slot = place(c.race, 10, 10);
            ASSERT_NE(slot, 0);
            EXPECT_EQ(level_rating, c.rating) << c.race;
            EXPECT_EQ(last_message(), cheat && c.message ? c.message : "") << c.race;
            // Makes room on the grid and lowers the race's count again, without which the second
            // round could not place the uniques.
            remove_monster_by_index(slot);
        }
    }
}

TEST_F(MonsterList, RemovalClearsTrackersGridCarriedObjectsAndCounts) {
    // Sets up everything that can refer to a monster, namely carried objects, target, health bar
    // and breeder count, so that one removal has to clear it all.
    int louse = place(r_louse, 10, 10);
    int orc = place(r_orc, 12, 12);
    give(louse, k_potion);
    give(louse, k_sword);
    player->target_monster = static_cast<int16_t>(louse);
    player->target_is_set = 1;
    track_monster_health(louse);
    player->redraw_flags = 0;
    // The mark covers the cell, so reading a blank after the removal proves a redraw and not
    // merely an empty cell.
    mark_map_cell(10, 10);

    remove_monster_by_index(louse);
    EXPECT_EQ(monster_list[louse].race, 0);
    EXPECT_EQ(occupant(10, 10), 0);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->target_is_set, 0);
    EXPECT_EQ(player->health_bar_monster, 0);
    // Both carried objects go with the monster; compare clear_monster_list, which leaves them.
    EXPECT_EQ(object_count, 0);
    EXPECT_EQ(races[r_louse].cur_num, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(map_char(10, 10), ' ');  // redrawn

    // Trackers of another monster stay; the player's grid, an empty grid, a grid off the
    // level and a free slot are left alone.
    track_monster_health(orc);
    remove_monster_on_grid(player_row, player_column);
    remove_monster_on_grid(40, 40);
    remove_monster_on_grid(70, 250);
    remove_monster_by_index(louse);
    // The limit itself is one past the last usable slot, 15.
    remove_monster_by_index(fixture_monster_limit);
    // The player's -1 must not be taken for a slot to remove.
    EXPECT_EQ(occupant(player_row, player_column), -1);
    EXPECT_EQ(monster_count, 1);
    EXPECT_EQ(player->health_bar_monster, orc);
    remove_monster_on_grid(12, 12);
    EXPECT_EQ(monster_count, 0);
    EXPECT_EQ(races[r_orc].cur_num, 0);
}

TEST_F(MonsterList, AGhostLeavingResetsItsLoreAndTheBones) {
    // Stored directly, because placement would refuse a ghost while the bones number is 0.
    int ghost = store(r_ghost, 10, 10);
    ASSERT_NE(ghost, 0);
    bones_number = 7;
    ghost_spoke = 1;
    race_lore& lore = *lore_record(r_ghost);
    lore.sightings = 4;
    lore.life_kills = 3;
    lore.total_kills = 9;
    lore.deaths = 2;
    remove_monster_by_index(ghost);
    EXPECT_EQ(bones_number, 0);
    EXPECT_EQ(ghost_spoke, 0);
    EXPECT_EQ(lore.sightings, 0);
    // The kills of this life are set to 1 rather than cleared, while the deaths below are kept.
    EXPECT_EQ(lore.life_kills, 1);
    EXPECT_EQ(lore.total_kills, 0);
    EXPECT_EQ(lore.deaths, 2);
}

// A record's slot number is held by its grid, by each object it carries and by the player's target
// and health bar. Moving the record must rewrite them all, or they would point at an empty slot.
TEST_F(MonsterList, AMovedRecordTakesEveryReferenceAlong) {
    int a = place(r_orc, 10, 10);
    int b = place(r_kobold, 11, 11);
    int potion = give(b, k_potion);
    int sword = give(b, k_sword);
    player->target_monster = static_cast<int16_t>(b);
    player->health_bar_monster = static_cast<int16_t>(b);
    // Frees the lower slot, since a record may only be moved into an empty one.
    remove_monster_by_index(a);

    move_monster_record(b, a);
    EXPECT_EQ(monster_list[b].race, 0);
    EXPECT_EQ(monster_list[a].race, r_kobold);
    EXPECT_EQ(occupant(11, 11), a);
    EXPECT_EQ(object_list[potion].held_monster, a);
    EXPECT_EQ(object_list[sword].held_monster, a);
    // The sword was given last and so leads the pile; the move keeps that order.
    EXPECT_EQ(monster_list[a].first_object, sword);
    EXPECT_EQ(player->target_monster, a);
    EXPECT_EQ(player->health_bar_monster, a);

    // Onto a live record, or from a free one: nothing moves.
    int c = place(r_orc, 12, 12);
    move_monster_record(c, a);
    move_monster_record(b, c);
    EXPECT_EQ(monster_list[a].race, r_kobold);
    EXPECT_EQ(monster_list[c].race, r_orc);
    EXPECT_EQ(occupant(12, 12), c);
}

TEST_F(MonsterList, ClosingTheGapsPacksTheRecordsDown) {
    int a = place(r_orc, 10, 10);
    int gap1 = place(r_kobold, 11, 11);
    int b = place(r_imp, 12, 12);
    int gap2 = place(r_kobold, 13, 13);
    ASSERT_EQ(b, 3);
    remove_monster_by_index(gap1);
    remove_monster_by_index(gap2);
    forget_messages();
    // Asking for no free slots only closes the gaps. Slots 2 and 4 are empty here: the imp drops
    // from 3 to 2, and the list ends at 3 without a message.
    shrink_monster_list(0);
    EXPECT_EQ(monster_list_end, 3);
    EXPECT_EQ(monster_list[a].race, r_orc);
    EXPECT_EQ(monster_list[2].race, r_imp);
    EXPECT_EQ(occupant(12, 12), 2);
    EXPECT_EQ(monster_list[3].race, 0);
    EXPECT_EQ(monster_count, 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MonsterList, CompactionTakesShallowAndDistantMonstersAndAlwaysEnds) {
    seed_random(21);
    random_quick_mode = 0;
    // Ten ordinary monsters and five quest monsters, all far from the player.
    races[r_imp].flags1 |= mon1_QUESTOR;
    // Every third monster, at i = 0, 3, 6, 9 and 12, is a quest imp. Together the fifteen fill
    // every usable slot.
    for (int i = 0; i < 15; i++) ASSERT_NE(place(i % 3 ? r_orc : r_imp, 2 + i, 5), 0);
    shrink_monster_list(8);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Compacting monsters..."}));
    // At least eight of fifteen must go, leaving seven or fewer, but the five quest imps set the
    // floor.
    EXPECT_LE(monster_count, 7);
    EXPECT_GE(monster_count, 5);
    // Holds only without gaps, as slot 0 is counted in the end but not among the monsters.
    EXPECT_EQ(monster_list_end, monster_count + 1);
    int quests = 0;
    for (int i = 1; i < monster_list_end; i++) {
        ASSERT_NE(monster_list[i].race, 0) << "gap at " << i;
        EXPECT_EQ(occupant(monster_list[i].row, monster_list[i].column), i);
        if (monster_list[i].race == r_imp) quests++;
    }
    EXPECT_EQ(quests, 5);

    // Only quest monsters left, more asked than the list holds: it ends, gaps closed.
    clear_monster_list();
    for (int i = 0; i < 6; i++) place(i % 2 ? r_imp : r_orc, 2 + i, 7);
    // Slot 1 holds an orc, so two orcs and three imps remain. The orcs go and the imps stay, which
    // gives the count of 3 below.
    remove_monster_by_index(1);
    shrink_monster_list(50);
    EXPECT_EQ(monster_count, 3);
    EXPECT_EQ(monster_list_end, 4);
    // A unique quest monster can go (1 in 100 a pass), a plain quest monster never; a
    // compaction that cannot reach its count ends after its hundred passes.
    clear_monster_list();
    races[r_queen].flags1 |= mon1_QUESTOR;
    // Lets four queens live at once despite the unique flag.
    races[r_queen].max_num = 100;
    for (int i = 0; i < 8; i++) place(i % 2 ? r_imp : r_queen, 2 + i, 9);
    shrink_monster_list(8);
    // At least one of the four queens must go within the hundred passes, and the four imps always
    // stay. The seed above fixes which rolls are made.
    EXPECT_LT(monster_count, 8);
    EXPECT_GE(monster_count, 4);
    for (int i = 1; i < monster_list_end; i++) EXPECT_NE(monster_list[i].race, 0);
}

// Three gaps among six records already exceed the two slots asked for. The list keeps its end at 7
// and slot 6 its orc, which shows that the gaps were not closed either.
TEST_F(MonsterList, CompactionStopsAtOnceWhenEnoughSlotsAreFree) {
    for (int i = 0; i < 6; i++) place(r_orc, 2 + i, 5);
    remove_monster_by_index(1);
    remove_monster_by_index(2);
    remove_monster_by_index(3);
    shrink_monster_list(2);  // the third free slot is room enough: nothing else happens
    EXPECT_EQ(monster_count, 3);
    EXPECT_EQ(monster_list_end, 7);
    EXPECT_EQ(monster_list[6].race, r_orc);
}

// Clearing the whole list has the same effects as removing each monster, including the ghost's
// lore and bones, except that carried objects keep their records. The player's own grid must also
// survive.
TEST_F(MonsterList, ClearingEmptiesTheLevelButLeavesCarriedObjects) {
    int orc = place(r_orc, 10, 10);
    place(r_louse, 11, 11);
    place(r_louse, 12, 12);
    int ghost = store(r_ghost, 13, 13);
    bones_number = 3;
    int potion = give(orc, k_potion);
    player->target_monster = static_cast<int16_t>(orc);
    track_monster_health(ghost);
    clear_monster_list();
    EXPECT_EQ(monster_list_end, 1);
    EXPECT_EQ(monster_count, 0);
    EXPECT_EQ(breeder_count, 0);
    EXPECT_EQ(races[r_louse].cur_num, 0);
    EXPECT_EQ(races[r_orc].cur_num, 0);
    EXPECT_EQ(bones_number, 0);
    // The lore started at 0 here, so the 1 shows that the reset sets the value instead of lowering
    // it.
    EXPECT_EQ(lore_record(r_ghost)->life_kills, 1);
    EXPECT_EQ(player->target_monster, 0);
    EXPECT_EQ(player->health_bar_monster, 0);
    for (int row = 10; row <= 13; row++) EXPECT_EQ(occupant(row, row), 0);
    EXPECT_EQ(occupant(player_row, player_column), -1);
    EXPECT_EQ(object_list[potion].kind, k_potion);
    for (int i = 1; i < fixture_monster_limit; i++) EXPECT_EQ(monster_list[i].race, 0);
}

TEST_F(MonsterList, SwappingMovesMonstersAndThePlayer) {
    int a = place(r_orc, 10, 10);
    int b = place(r_kobold, 10, 11);
    mark_map_cell(10, 10);
    mark_map_cell(10, 11);
    swap_grid_occupants(10, 10, 10, 11);
    EXPECT_EQ(occupant(10, 10), b);
    EXPECT_EQ(occupant(10, 11), a);
    EXPECT_EQ(monster_list[a].column, 11);
    EXPECT_EQ(monster_list[b].column, 10);
    // Now at row 10, column 11: 89 columns plus half of the 20 rows from the player, 99 in all.
    EXPECT_EQ(monster_list[a].player_distance, 89 + 20 / 2);
    EXPECT_EQ(map_char(10, 10), ' ');  // both redrawn
    EXPECT_EQ(map_char(10, 11), ' ');
    // Two monsters changing places ask for no update of the player's view; only a move of the
    // player does, as checked below.
    EXPECT_EQ(player->update_flags, 0u);

    // The player changes places with a monster: both positions and distances follow.
    int c = place(r_imp, player_row, player_column + 1);
    swap_grid_occupants(player_row, player_column, player_row, player_column + 1);
    EXPECT_EQ(player->grid_column, player_column + 1);
    EXPECT_EQ(occupant(player_row, player_column + 1), -1);
    EXPECT_EQ(monster_list[c].column, player_column);
    EXPECT_EQ(monster_list[c].player_distance, 1);
    EXPECT_EQ(player->update_flags, update_panel | update_monster_views_full | update_recompute_view);
    EXPECT_EQ(player->redraw_flags & redraw_trap_detect, redraw_trap_detect);
    EXPECT_EQ(player->subwindow_flags & window_overhead_map, window_overhead_map);
    // Off the level: nothing.
    swap_grid_occupants(10, 10, 66, 10);
    EXPECT_EQ(occupant(10, 10), b);
}

// Each case is one step east along row 22, made as a swap with an empty grid. The warning needs a
// step that leaves the inside, where all neighbours are detected: column 23 still has 24 beside
// it, but 24 has the undetected 25.
TEST_F(MonsterList, LeavingATrapDetectedAreaWarnsUnderTheOption) {
    // Rows 20-24, columns 20-24 detected; the player steps east from column 22 or 23.
    for (int row = 20; row <= 24; row++)
        for (int column = 20; column <= 24; column++) trap_detect_map[pack_grid(row, column)] = 0x01;
    const struct {
        bool option;
        int from, to;
        bool warned;
    } cases[] = {
        {true, 22, 23, false},   // still inside
        {true, 23, 24, true},    // onto the edge: its east neighbours are not detected
        {false, 23, 24, false},  // option off
        {true, 25, 26, false},   // never was inside
    };
    for (const auto& c : cases) {
        options->option_values[opt_disturb_trap_detect] = c.option;
        move_player(22, c.from);
        forget_messages();
        // A disturbance raises this through the flush option set in SetUp, so it must be cleared
        // before each step.
        input_discard_request = 0;
        swap_grid_occupants(22, c.from, 22, c.to);
        EXPECT_EQ(player->grid_column, c.to);
        EXPECT_EQ(last_message(), c.warned ? "*Edge of trap detect region!*" : "") << c.from;
        EXPECT_EQ(input_discard_request, c.warned ? 1 : 0) << c.from;
    }
}

// Takes one grid, (1, 2), and changes its neighbours one at a time, so each change of the answer
// has a single cause.
TEST_F(MonsterList, TheDetectedAreaIgnoresWallsAndTheBorder) {
    for (int row = 0; row <= 2; row++)
        for (int column = 0; column <= 2; column++) trap_detect_map[pack_grid(row, column)] = 0x01;
    EXPECT_FALSE(is_inside_trap_detect_area(1, 2));  // (1, 3) and (2, 3) are not detected
    trap_detect_map[pack_grid(1, 3)] = trap_detect_map[pack_grid(2, 3)] = 0x01;
    EXPECT_TRUE(is_inside_trap_detect_area(1, 2));
    trap_detect_map[pack_grid(1, 1)] = 0;
    EXPECT_FALSE(is_inside_trap_detect_area(1, 2));
    set_grid_feature(1, 1, feat_granite);  // an undetected wall does not count
    EXPECT_TRUE(is_inside_trap_detect_area(1, 2));
    EXPECT_TRUE(is_inside_trap_detect_area(0, 1));  // the border row is never asked about
    // A grid off the level is never inside, whatever its neighbours are.
    EXPECT_FALSE(is_inside_trap_detect_area(-1, 1));
}

TEST_F(MonsterList, ThePlayerIsPutOnlyOnAnEmptyGrid) {
    place(r_orc, 10, 10);
    EXPECT_FALSE(put_player_on_grid(10, 10));
    EXPECT_FALSE(put_player_on_grid(66, 10));
    // Both refusals leave the player's recorded position as it was.
    EXPECT_EQ(player->grid_row, player_row);
    EXPECT_TRUE(put_player_on_grid(11, 12));
    EXPECT_EQ(player->grid_row, 11);
    EXPECT_EQ(player->grid_column, 12);
    EXPECT_EQ(occupant(11, 12), -1);
}

TEST_F(MonsterList, GivenObjectsMergeOrJoinThePileInFront) {
    // The potion's position and mark belong to the floor. They are set here to show that the copy
    // held by the monster drops them.
    int orc = place(r_orc, 10, 10);
    object potion = make_object(k_potion, 2);
    potion.y = 10;
    potion.x = 10;
    potion.marked = 1;
    int first = give_object_to_monster(orc, &potion);
    ASSERT_NE(first, 0);
    EXPECT_EQ(object_list[first].held_monster, orc);
    EXPECT_EQ(object_list[first].y, 0);
    EXPECT_EQ(object_list[first].x, 0);
    EXPECT_EQ(object_list[first].marked, 0);
    EXPECT_EQ(give_object_to_monster(orc, &potion), first);  // merged
    // The second gift adds its 2 to the first pile's 2 and returns the same index, so no new
    // record is used.
    EXPECT_EQ(object_list[first].number, 4);
    int sword = give(orc, k_sword);
    EXPECT_EQ(monster_list[orc].first_object, sword);
    // Objects that cannot merge go in front, leaving the potions second in the pile.
    EXPECT_EQ(object_list[sword].next_object, first);
    EXPECT_EQ(object_count, 2);

    // Slot 0, a free slot and slots past the list are refused.
    for (int slot : {0, 5, fixture_monster_limit, -1}) EXPECT_EQ(give_object_to_monster(slot, &potion), 0) << slot;
    // No object record left: the object is lost.
    while (int i = claim_object_slot()) object_list[i].kind = k_potion;
    EXPECT_EQ(give(orc, k_sword), 0);
}

}  // namespace
