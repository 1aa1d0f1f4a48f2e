// Teleports of the player and of monsters, level shifts, the two gauges and the race of a
// polymorphed monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/alloc_tables.h"
#include "data/monster_records.h"
#include "data/records.h"
#include "effects/resist_table.h"
#include "effects/teleports.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/specialties.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "monsters/monster_terrain.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

using grid = std::pair<int, int>;
using strings = std::vector<std::string>;

// Sound types reported through the hook, in order of arrival. The vector outlives a single test,
// so SetUp empties it, and a test that compares the whole list in a loop must clear it between
// rounds.
std::vector<int> sounds;
void record_sound(int type) { sounds.push_back(type); }

// Base of the teleport tests: it puts record_sound in place of the game's sound hook, so a test
// can check which sounds a teleport made, or that a refused one made none.
class Teleports : public ProjectionTest {
protected:
    // The old hook and switch are read before they are overwritten, because TearDown has to put
    // back exactly what was there. The base runs first, so anything it does with sounds is not
    // recorded here.
    void SetUp() override {
        ProjectionTest::SetUp();
        sounds.clear();
        kept_sound_hook = sound_hook;
        kept_sound_enabled = sound_enabled;
        sound_hook = record_sound;
        sound_enabled = 1;
    }
    // Undoes SetUp in reverse: the globals first, then the base fixture. Without this, later tests
    // in the same process would keep writing into the sounds vector.
    void TearDown() override {
        sound_hook = kept_sound_hook;
        sound_enabled = kept_sound_enabled;
        ProjectionTest::TearDown();
    }
    static grid at() { return {player->grid_row, player->grid_column}; }
    // Uses the game's own grid_distance, so results compare directly with the teleport windows. It
    // is not a plain count of steps: an offset of 2 rows and 2 columns counts as 3.
    static int moved_from(grid from) { return grid_distance(from.first, from.second, player->grid_row, player->grid_column); }
    // Puts the player back on the grid.
    static void back_to(grid g) { swap_grid_occupants(player->grid_row, player->grid_column, g.first, g.second); }

private:
    void (*kept_sound_hook)(int) = nullptr;
    uint8_t kept_sound_enabled = 0;
};

// Checks the range of distances a random teleport may land at, for both modes (1 voluntary, 0
// involuntary), and what happens when that range holds no free grid.
TEST_F(Teleports, ARandomTeleportLandsInItsWindowFirst) {
    // Bounds are distances from the starting grid. The far end is the distance asked for and the
    // near end half of it, rounded down: 10 gives 5 to 10, and 3 gives 1 to 3. Requests of 0 and
    // -5 count as 1. The request of 1000 may land anywhere from 50 to 200 away.
    const struct {
        int distance, fewest, most;
    } cases[] = {{1, 1, 1}, {0, 1, 1}, {-5, 1, 1}, {10, 5, 10}, {40, 20, 40}, {3, 1, 3}, {1000, 50, 200}};
    for (const auto& c : cases)
        for (int mode : {0, 1}) {
            // Rebuilds the level for each round, so the distance is measured from (30, 100) and
            // not from the previous landing.
            open_level(30, 100);
            ASSERT_TRUE(teleport_player_random(c.distance, mode));
            const int d = moved_from({30, 100});
            EXPECT_TRUE(d >= c.fewest && d <= c.most) << c.distance << " " << mode << ": " << d;
            // The index must follow the move: the grid left behind reads 0 for nobody, and the
            // landing grid reads -1, the player's mark. Positive values are monster slots.
            EXPECT_EQ(cave_monster_index[layer_index(30, 100)], 0);
            EXPECT_EQ(cave_monster_index[layer_index(player->grid_row, player->grid_column)], -1);
            EXPECT_EQ(sounds, std::vector<int>{9});
            EXPECT_EQ(take_messages(), strings{});
            // SetUp clears the list only once per test, while each round here expects exactly one
            // sound.
            sounds.clear();
        }
    // Nothing at 5..10: the window widens to the corridor's end.
    draw({"@..."});
    // Several seeds are tried because one landing says little about the range. Returning to (1, 1)
    // each time keeps the same starting grid.
    for (int seed = 1; seed <= 10; seed++) {
        seed_random(seed);
        ASSERT_TRUE(teleport_player_random(10, 1));
        EXPECT_TRUE(moved_from({1, 1}) >= 1 && moved_from({1, 1}) <= 3);
        back_to({1, 1});
    }
}

TEST_F(Teleports, AVoluntaryTeleportAvoidsWallsVaultsAndMonstersWhereAnInvoluntaryOneMayHitTreesAndRubble) {
    // Columns count from 1 at the player: trees on 2 and 3, rubble on 4 and 5, vault grids on 6
    // and 7, floor from 8 to 11 and lava on 12. The monsters put on 9 and 11 leave 8 and 10 as the
    // only free plain floor.
    draw({"@TT::VV....^"});
    put_monster(1, 9, 1);
    put_monster(1, 11, 1);
    std::set<grid> voluntary, involuntary;
    // The voluntary set is compared exactly, so there must be enough seeds for each allowed grid
    // to turn up at least once. Each teleport starts again from (1, 1), otherwise the grid just
    // reached could not be drawn and (1, 1) could.
    for (int seed = 1; seed <= 60; seed++) {
        seed_random(seed);
        ASSERT_TRUE(teleport_player_random(250, 1));
        voluntary.insert(at());
        back_to({1, 1});
        ASSERT_TRUE(teleport_player_random(250, 0));
        involuntary.insert(at());
        back_to({1, 1});
    }
    // Lava on column 12 is in the set: a voluntary teleport may end there, though it keeps off
    // trees, rubble and vault grids.
    EXPECT_EQ(voluntary, (std::set<grid>{{1, 8}, {1, 10}, {1, 12}}));
    for (grid g : involuntary) EXPECT_TRUE(g.second != 9 && g.second != 11) << "never on a monster";
    // One grid of each kind is enough here: column 2 is a tree, 4 is rubble and 6 belongs to the
    // vault.
    EXPECT_TRUE(involuntary.count({1, 2}) && involuntary.count({1, 4}) && involuntary.count({1, 6}));
}

TEST_F(Teleports, HardLandingsHurt) {
    // Each map has one grid besides the player's, so the landing is certain and only its effect
    // varies. most_damage is also used further down to tell the rows apart: 400 is the lava and 28
    // the rubble, so changing either number means changing those checks too.
    const struct {
        const char* map;
        const char* message;
        int most_damage;
        const char* death;
    } cases[] = {
        {"@T", "You hit a tree!", 16, "hurtled into a tree by gravity"},
        {"@:", "You slam into jagged rock!", 28, "slammed into rubble by gravity"},
        {"@^", "You land in molten lava!", 400, "thrown into molten lava"},
    };
    for (const auto& c : cases) {
        int hits = 0, stuns = 0, cuts = 0;
        for (int seed = 1; seed <= 40; seed++) {
            draw({c.map});
            player->hit_points_now = 1000;
            // Both start at zero, so a positive value after the teleport can only come from this
            // landing.
            player->stun_severity = player->cut_severity = 0;
            player->resist_levels[element_fire] = resist_level_none;  // the lava's fire in full
            seed_random(seed);
            ASSERT_TRUE(teleport_player_random(250, 0));
            ASSERT_EQ(at(), grid(1, 2));
            const int lost = 1000 - player->hit_points_now;
            const strings messages = take_messages();
            // No message means the landing went well, and then it must not have cost a single hit
            // point. Such rounds are left out of the tallies.
            if (messages.empty()) {
                EXPECT_EQ(lost, 0) << c.map;
                continue;
            }
            hits++;
            // Only the first message is pinned, since a hard landing may go on to stun or cut the
            // player and say so.
            EXPECT_EQ(messages[0], c.message);
            EXPECT_TRUE(lost >= 2 && lost <= c.most_damage) << lost;
            stuns += player->stun_severity > 0;
            cuts += player->cut_severity > 0;
        }
        if (c.most_damage == 400) {
            EXPECT_EQ(hits, 40) << "lava always burns";
        } else {
            // Half of 40 landings would be 20. The wide limits of 6 to 34 keep the check from
            // depending on the exact random sequence.
            EXPECT_TRUE(hits > 5 && hits < 35) << c.map << " one in two: " << hits;
            EXPECT_GT(stuns, 0) << c.map;
        }
        // Cuts are required of the rubble alone; the tree and the lava are not checked for them.
        if (c.most_damage == 28) {
            EXPECT_GT(cuts, 0);
        }
        // A fatal landing names its cause.
        draw({c.map});
        // At 0 hit points the smallest damage kills. A tree or rubble may still spare the player
        // on a given seed, so the loop tries up to 49 of them and stops at the first death.
        player->hit_points_now = 0;
        for (int seed = 1; !player->character_dead && seed < 50; seed++) {
            back_to({1, 1});
            seed_random(seed);
            teleport_player_random(250, 0);
        }
        EXPECT_STREQ(player->cause_of_death, c.death);
        // The three cases share one player, so the death and the departure from the level it
        // caused are taken back before the next map is drawn.
        player->character_dead = 0;
        player->leaving_level_flag = 0;
        take_messages();
    }
    // A voluntary landing on lava does not hurt.
    draw({"@^"});
    player->hit_points_now = 1000;
    ASSERT_TRUE(teleport_player_random(250, 1));
    EXPECT_EQ(player->hit_points_now, 1000);
}

// With the specialty, an involuntary teleport (mode 0) is refused when the saving throw succeeds,
// and a voluntary one (mode 1) adds to the combat gauge.
TEST_F(Teleports, PhasewalkResistsInvoluntaryTeleportsAndChargesTheCombatGaugeOnVoluntaryOnes) {
    learn(specialty_phasewalk);
    player->character_level = 40;  // the gauge's cap: 85
    // A saving throw of 100 makes the resistance certain here, so no seed is needed. A resisted
    // teleport returns false, gives its message, moves nobody and makes no sound.
    player->saving_throw = 100;
    EXPECT_FALSE(teleport_player_random(10, 0));
    EXPECT_EQ(take_messages(), strings{"Teleport Resistance!"});
    EXPECT_FALSE(teleport_player_to_grid(30, 30, 0));
    EXPECT_EQ(take_messages(), strings{"Teleport Resistance!"});
    EXPECT_EQ(at(), grid(10, 10));
    EXPECT_TRUE(sounds.empty());
    player->saving_throw = 0;
    EXPECT_TRUE(teleport_player_random(10, 0)) << "the saving throw failed";
    EXPECT_EQ(player->combat_gauge, 0);
    // Read again because the involuntary teleport just above did succeed and moved the player.
    grid from = at();
    ASSERT_TRUE(teleport_player_random(10, 1));
    // The charge is the distance travelled plus 20: a landing 8 grids away gives 28. At most 10
    // grids gives 30, well below the cap of 85, so the cap cannot hide a wrong sum.
    EXPECT_EQ(player->combat_gauge, moved_from(from) + 20);
    // Emptied so that the next check sees the charge of one teleport and not the sum of two.
    player->combat_gauge = 0;
    from = at();
    ASSERT_TRUE(teleport_player_to_grid(20, 30, 1));
    EXPECT_EQ(player->combat_gauge, moved_from(from) + 20);
}

TEST_F(Teleports, TheLandingGridLosesItsTemporaryMark) {
    // Marks the whole level, because the landing grid is not known beforehand; wherever the
    // teleport ends, the mark was there to be removed.
    for (int y = 0; y < level_height; y++)
        for (int x = 0; x < level_width; x++) cave_flags[pack_grid(y, x)] |= grid_temporary;
    ASSERT_TRUE(teleport_player_random(10, 0));
    EXPECT_FALSE(cave_flags[pack_grid(player->grid_row, player->grid_column)] & grid_temporary);
    ASSERT_TRUE(teleport_player_to_grid(40, 40, 0));
    EXPECT_FALSE(cave_flags[pack_grid(40, 40)] & grid_temporary);
    // The same rule holds for a monster. Its record gives the landing grid, as the player's
    // position did above.
    const int m = put_monster(20, 20, 1);
    ASSERT_TRUE(teleport_monster_away(m, 5));
    EXPECT_FALSE(cave_flags[pack_grid(monster_list[m].row, monster_list[m].column)] & grid_temporary);
}

TEST_F(Teleports, TeleportToAGridTakesTheNearestCleanFloor) {
    // target is the grid the distance is measured from once the request has been cut to the
    // interior: (0, 300) becomes (1, 196) and (-9, -9) becomes (1, 1). In the cluttered case the
    // target and its eight neighbours hold objects, so the nearest clean floor lies on the ring
    // two steps out, at distance 2 or, towards the corners, 3.
    const struct {
        const char* what;
        int row, column;
        std::vector<grid> granite, cluttered;
        int fewest, most;  // distance from the (cut) target: a square of half-width 2 reaches 3
        grid target;
    } cases[] = {
        {"the grid itself", 30, 100, {}, {}, 0, 0, {30, 100}},
        {"next to a granite target", 30, 100, {{30, 100}}, {}, 1, 1, {30, 100}},
        {"past objects and a monster", 30, 100, {}, {{30, 100}, {29, 99}, {29, 100}, {29, 101}, {30, 99},
                                                     {30, 101}, {31, 99}, {31, 100}, {31, 101}}, 2, 3, {30, 100}},
        {"a target past the border: the nearest interior grid", 0, 300, {}, {}, 0, 0, {1, 196}},
        {"a negative target", -9, -9, {}, {}, 0, 0, {1, 1}},
    };
    for (const auto& c : cases) {
        open_level(10, 10);
        for (grid g : c.granite) set_grid_feature(g.first, g.second, feat_granite);
        // Only the index entry is set; a nonzero entry is enough for the search to pass the grid
        // over.
        for (grid g : c.cluttered) cave_object_index[layer_index(g.first, g.second)] = 1;
        ASSERT_TRUE(teleport_player_to_grid(c.row, c.column, 1)) << c.what;
        const int d = grid_distance(c.target.first, c.target.second, player->grid_row, player->grid_column);
        EXPECT_TRUE(d >= c.fewest && d <= c.most) << c.what << ": " << d;
        // Looks at the last sound only, as those of the earlier cases are still in the list.
        EXPECT_EQ(sounds.back(), 9);
        // These entries were written by hand, so they are taken back by hand before the next case
        // builds its level.
        for (grid g : c.cluttered) cave_object_index[layer_index(g.first, g.second)] = 0;
    }
    // A monster on the target.
    open_level(10, 10);
    put_monster(30, 100, 1);
    ASSERT_TRUE(teleport_player_to_grid(30, 100, 0));
    EXPECT_EQ(moved_from({30, 100}), 1);
}

TEST_F(Teleports, AClosedInPlayerStaysPutQuietly) {
    draw({"@"});
    EXPECT_FALSE(teleport_player_random(250, 0));
    EXPECT_FALSE(teleport_player_random(1, 1));
    EXPECT_FALSE(teleport_player_to_grid(30, 100, 1));
    // The first pair names the creature by its grid, here the player at (1, 1), and the second
    // pair the grid to land near.
    EXPECT_FALSE(teleport_creature_near(1, 1, 30, 100));
    EXPECT_EQ(at(), grid(1, 1));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(take_messages(), strings{});
    // With one other grid, every teleport ends there.
    draw({"@."});
    EXPECT_TRUE(teleport_player_random(250, 0));
    EXPECT_EQ(at(), grid(1, 2));
    // The target is far away in solid rock, yet the search goes on until it reaches the single
    // free grid, the one the player left.
    EXPECT_TRUE(teleport_player_to_grid(60, 190, 0));
    EXPECT_EQ(at(), grid(1, 1));
    // Aimed at the creature's own grid, the teleport still has to move it, and the neighbouring
    // grid is the only place left.
    EXPECT_TRUE(teleport_creature_near(1, 1, 1, 1));
    EXPECT_EQ(at(), grid(1, 2));
}

TEST_F(Teleports, MonstersGoOnlyWhereTheirRaceMayStand) {
    // The grid (2, 6) is walled in on all eight sides. The nearest other floor is in row 4, two
    // rows down, so a request of 3 has somewhere to go without ending in a wall.
    draw({"..#########.", "#.###.######", "###########.", "..........#."});
    const int m = put_monster(2, 6, 1);
    ASSERT_GT(m, 0);
    for (int seed = 1; seed <= 30; seed++) {
        seed_random(seed);
        ASSERT_TRUE(teleport_monster_away(m, 3));
        const monster& mon = monster_list[m];
        EXPECT_EQ(cave_feature[layer_index(mon.row, mon.column)], feat_floor);
        // The monster's record and the level's index hold its position separately, and both must
        // name the same grid after the move.
        EXPECT_EQ(cave_monster_index[layer_index(mon.row, mon.column)], m);
        // Returns the monster to its cell, so each seed starts from the same place.
        swap_grid_occupants(mon.row, mon.column, 2, 6);
    }
    // Monsters teleport with sound 14, where the player's own teleport gives 9.
    EXPECT_EQ(sounds.front(), 14);
    // Free slots and slots past the list move nobody.
    open_level(10, 10);
    // The end of the list is the first slot with no monster in it. Such slots, zero and negative
    // numbers must be refused before a record is read.
    const int free_slot = monster_list_end;
    for (int slot : {0, -3, free_slot, free_slot + 40, 32767}) EXPECT_FALSE(teleport_monster_away(slot, 10)) << slot;
    const int near = put_monster(30, 100, 1);
    ASSERT_TRUE(teleport_monster_away(near, 0)) << "a distance below 1 counts as 1";
    EXPECT_EQ(grid_distance(30, 100, monster_list[near].row, monster_list[near].column), 1);
    ASSERT_TRUE(teleport_monster_away(near, 1000)) << "half of it lies past the widest window";
}

TEST_F(Teleports, ACreatureNearAGridLandsCloseToIt) {
    const int m = put_monster(20, 20, 1);
    for (int seed = 1; seed <= 20; seed++) {
        seed_random(seed);
        const grid from{monster_list[m].row, monster_list[m].column};
        // The creature is named by its current grid, which changes each round. From the second
        // round on it already stands near the target and must still land 2 to 4 away.
        ASSERT_TRUE(teleport_creature_near(from.first, from.second, 40, 150));
        const int d = grid_distance(40, 150, monster_list[m].row, monster_list[m].column);
        EXPECT_TRUE(d >= 2 && d <= 4) << d;
    }
    // The player at (10, 10) is moved by the same call and under the same window as a monster.
    ASSERT_TRUE(teleport_creature_near(10, 10, 40, 150));
    const int d = grid_distance(40, 150, player->grid_row, player->grid_column);
    EXPECT_TRUE(d >= 2 && d <= 4) << d;
    EXPECT_FALSE(teleport_creature_near(12, 12, 40, 150)) << "nobody there";
    EXPECT_FALSE(teleport_creature_near(80, 12, 40, 150)) << "off the level";
}

// A shift must rise from a quest level or from depth 127 and below, must sink from depth 0, and
// otherwise flips a coin: 0 rises and 1 sinks.
TEST_F(Teleports, ALevelShiftRisesOrSinks) {
    ASSERT_NE(quest_list, nullptr);
    const int kept_quest = quest_list[0].level;
    // Makes 40 a quest level, so that the case at that depth has to rise.
    quest_list[0].level = 40;
    const struct {
        int depth;
        std::vector<int64_t> rolls;
        int after;
    } cases[] = {
        {0, {0}, 1}, {127, {1}, 126}, {200, {1}, 199}, {40, {1}, 39}, {5, {0}, 4}, {5, {1}, 6},
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        player->leaving_level_flag = 0;
        sounds.clear();
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        shift_player_level(0);
        EXPECT_EQ(fed_random_values_left(), c.depth == 5 ? 0 : 1) << "the coin only off quests, 1..126";
        // Ends the feed even when its value was not used, so no leftover reaches the next case.
        stop_feeding_random();
        EXPECT_EQ(player->current_depth, c.after) << c.depth;
        EXPECT_EQ(player->leaving_level_flag, 1);
        EXPECT_EQ(take_messages(), strings{c.after < c.depth ? "You rise up through the ceiling." : "You sink through the floor."});
        EXPECT_EQ(sounds, (std::vector<int>{24, 24}));
    }
    // The quest table is shared, so its level is put back by hand. The loop above uses EXPECT
    // only: a failing ASSERT would leave the test before this line.
    quest_list[0].level = kept_quest;
    // Phasewalk resists the involuntary shift without a saving throw.
    learn(specialty_phasewalk);
    player->current_depth = 5;
    player->leaving_level_flag = 0;
    // The same value made the teleport resistance fail earlier, so the refusal here shows that no
    // saving throw is involved.
    player->saving_throw = 0;
    shift_player_level(0);
    EXPECT_EQ(player->current_depth, 5);
    EXPECT_EQ(player->leaving_level_flag, 0);
    EXPECT_EQ(take_messages(), strings{"Teleport Resistance!"});
    // A voluntary shift goes through. The coin is not fed here, so the depth may become 4 or 6 and
    // only the change is checked.
    shift_player_level(1);
    EXPECT_NE(player->current_depth, 5);
}

TEST_F(Teleports, TheGaugesFillUpToTheirCaps) {
    player->character_level = 10;  // caps: spell 85, combat 40
    // Both gauges get the same amount. 80 + 10 stops at 85 and 35 + 10 at 40; a gauge already
    // above its cap stays at 90 or 45 and is not cut down; a negative amount takes nothing away.
    // The bonuses are asked for whenever the combat gauge stood below its cap, even if the amount
    // added nothing.
    const struct {
        int spell_before, amount, spell_after, combat_before, combat_after;
        bool bonuses;
    } cases[] = {
        {0, 10, 10, 0, 10, true},   {80, 10, 85, 35, 40, true}, {85, 10, 85, 40, 40, false},
        {90, 10, 90, 45, 45, false}, {20, -5, 20, 20, 20, true},
    };
    for (const auto& c : cases) {
        player->spell_gauge = static_cast<int16_t>(c.spell_before);
        player->combat_gauge = static_cast<int16_t>(c.combat_before);
        // Cleared so that the flags seen below come from these two calls.
        player->redraw_flags = player->update_flags = 0;
        charge_spell_gauge(c.amount);
        charge_combat_gauge(c.amount);
        EXPECT_EQ(player->spell_gauge, c.spell_after);
        EXPECT_EQ(player->combat_gauge, c.combat_after);
        EXPECT_TRUE(player->redraw_flags & redraw_mana) << "the mana row is redrawn in every case";
        EXPECT_EQ((player->update_flags & update_bonuses) != 0, c.bonuses) << c.combat_before;
    }
}

// A race table and allocation table of the test's own, in place of the library's.
class Polymorph : public ProjectionTest {
protected:
    // One race and its allocation entry in short form. Row i of the list becomes race i + 1.
    struct row {
        int level;
        char symbol;
        uint32_t flags1;
        int base, hooked;
    };
    // These vectors own the memory the game's global tables point into while a test runs, so they
    // must not grow after use() has set the pointers.
    std::vector<monster_race> races;
    std::vector<alloc_entry> entries;
    monster_race* kept_races = nullptr;
    uint16_t kept_count = 0;
    alloc_entry* kept_table = nullptr;
    int32_t kept_alloc_count = 0;

    // Builds both tables and points the game at them. Race 0 stays blank and is counted, so valid
    // numbers run from 1 to rows.size(). Entry i belongs to race i + 1, which makes weights()[12]
    // the weight of race 13.
    void use(const std::vector<row>& rows) {
        races.assign(rows.size() + 1, monster_race{});
        entries.clear();
        for (size_t i = 0; i < rows.size(); i++) {
            monster_race& r = races[i + 1];
            r.level = static_cast<uint8_t>(rows[i].level);
            r.default_char = static_cast<uint8_t>(rows[i].symbol);
            r.flags1 = rows[i].flags1;
            entries.push_back({static_cast<int16_t>(i + 1), r.level, static_cast<uint8_t>(rows[i].base),
                               static_cast<uint8_t>(rows[i].hooked), 0});
        }
        monster_race_table = races.data();
        limits->monster_race_count = static_cast<uint16_t>(races.size());
        monster_alloc_table = entries.data();
        monster_alloc_count = static_cast<int32_t>(entries.size());
    }
    // The weights left in the table by the last choose_polymorph_race call, in entry order.
    std::vector<int> weights() const {
        std::vector<int> out;
        for (const alloc_entry& e : entries) out.push_back(e.chance);
        return out;
    }
    void SetUp() override {
        ProjectionTest::SetUp();
        kept_races = monster_race_table;
        kept_count = limits->monster_race_count;
        kept_table = monster_alloc_table;
        kept_alloc_count = monster_alloc_count;
    }
    // The tables belong to this object and vanish with it, so the game gets its own back before
    // the base fixture cleans up.
    void TearDown() override {
        monster_race_table = kept_races;
        limits->monster_race_count = kept_count;
        monster_alloc_table = kept_table;
        monster_alloc_count = kept_alloc_count;
        ProjectionTest::TearDown();
    }
};

TEST_F(Polymorph, NearbyLevelsOfTheSameSymbolAreFavoured) {
    player->current_depth = 5;
    // For level 30 the range is 23 to 37 and its middle part 26 to 33. Full weight goes to the
    // same symbol in the middle part; another symbol, or a level outside the middle, each cut it
    // to a quarter. Race 7 has both against it: 100 / 4 / 4 = 6. Race 8 starts from its hooked 80
    // and gets 20.
    use({
        {30, 'o', 0, 100, 100},                  // 1: the one polymorphed
        {30, 'o', 0, 100, 100},                  // 2: the middle, same symbol
        {30, 'p', 0, 100, 100},                  // 3: another symbol
        {25, 'o', 0, 100, 100},                  // 4: below (30 + 23) / 2
        {26, 'o', 0, 100, 100},                  // 5
        {33, 'o', 0, 100, 100},                  // 6
        {34, 'p', 0, 100, 100},                  // 7: above (30 + 37) / 2, another symbol
        {23, 'o', 0, 100, 80},                   // 8: the lowest, the hooked weight counts
        {37, 'o', 0, 100, 100},                  // 9: the highest
        {22, 'o', 0, 100, 100},                  // 10: too low
        {38, 'o', 0, 100, 100},                  // 11: too high
        {30, 'o', mon1_UNIQUE, 100, 100},        // 12
        {30, 'o', mon1_FORCE_DEPTH, 100, 100},   // 13: not at this depth
        {30, 'o', 0, 0, 100},                    // 14: never drawn
    });
    // Leftover weights of 7 show that each entry is written anew, including those that must end at
    // 0.
    for (alloc_entry& e : entries) e.chance = 7;
    feed_random_values({0});
    EXPECT_EQ(choose_polymorph_race(1), 2);
    stop_feeding_random();
    EXPECT_EQ(weights(), (std::vector<int>{0, 100, 25, 25, 100, 100, 6, 20, 25, 0, 0, 0, 0, 0}));
    // Rolls are matched against the running sum of the weights: race 2 takes 0 to 99, race 3 takes
    // 100 to 124, race 4 takes 125 to 149, and so on. The total is 401, so 400 is the last roll
    // and falls to race 9.
    const struct {
        int64_t roll;
        int race;
    } picks[] = {{99, 2}, {100, 3}, {124, 3}, {125, 4}, {150, 5}, {250, 6}, {350, 7}, {356, 8}, {400, 9}};
    for (const auto& p : picks) {
        feed_random_values({p.roll});
        EXPECT_EQ(choose_polymorph_race(1), p.race) << p.roll;
        stop_feeding_random();
    }
    player->current_depth = 30;
    // The draw is not fed here, so the chosen race is ignored and only the weights are read.
    choose_polymorph_race(1);
    EXPECT_EQ(weights()[12], 100) << "FORCE_DEPTH at its own depth";
}

TEST_F(Polymorph, TheBoundsFollowTheLevel) {
    // The range reaches level / 5 + 1 to either side, rounded down and cut to 1 to 128. Level 30
    // gives 7 and so 23 to 37; level 126 gives 26, so 100 below and 128 instead of 152 above.
    const struct {
        int level, lowest, highest;
    } cases[] = {{30, 23, 37}, {1, 1, 2}, {2, 1, 3}, {5, 3, 7}, {105, 83, 127}, {126, 100, 128}, {110, 87, 128}, {106, 84, 128}};
    for (const auto& c : cases) {
        // Race 1 is the one polymorphed; races 2 to 5 sit just below, on the lowest, on the
        // highest and just above the range. They become entries 1 to 4 of the weights.
        use({{c.level, 'x', 0, 100, 100}, {c.lowest - 1, 'x', 0, 100, 100}, {c.lowest, 'x', 0, 100, 100},
             {c.highest, 'x', 0, 100, 100}, {c.highest + 1, 'x', 0, 100, 100}});
        choose_polymorph_race(1);
        const std::vector<int> w = weights();
        EXPECT_EQ(w[1], 0) << c.level << " below";
        EXPECT_GT(w[2], 0) << c.level << " lowest";
        EXPECT_GT(w[3], 0) << c.level << " highest";
        EXPECT_EQ(w[4], 0) << c.level << " above";
    }
}

TEST_F(Polymorph, UniquesBadRacesAndLoneRacesStayAsTheyAre) {
    // Race 3 at level 80 reaches from 63 to 97, where nobody else stands. Race 2 has only race 1
    // within reach, and a unique may not be chosen. In such cases the number passed in comes back
    // unchanged, as it does for numbers outside the table.
    use({{30, 'o', mon1_UNIQUE, 100, 100}, {30, 'o', 0, 100, 100}, {80, 'o', 0, 100, 100}});
    EXPECT_EQ(choose_polymorph_race(1), 1) << "a unique";
    EXPECT_EQ(choose_polymorph_race(3), 3) << "nothing near level 80";
    EXPECT_EQ(choose_polymorph_race(0), 0);
    EXPECT_EQ(choose_polymorph_race(4), 4) << "past the file";
    EXPECT_EQ(choose_polymorph_race(-2), -2);
    EXPECT_EQ(choose_polymorph_race(2), 2) << "only a unique near it";
}

}  // namespace
