/*
 * These tests step one orc from (20, 20) towards (20, 21) with perform_monster_step, call
 * shove_monster_aside and stumble_into_terrain directly, and then read back what changed. The
 * evidence is global state: the map layers, the orc's record, its race's lore, the message log and
 * the player's pending update and input-discard fields. Because scenarios share that state, a test
 * calls reset() between them, then sets race flags, visibility, terrain and bodies, and steps
 * last. reset() restores just part of the world, so a scenario that depends on options, scent,
 * objects or the glyph count has to set those itself.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/tracking.h"
#include "interface/input.h"
#include "interface/message_line.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "monsters/monster_steps.h"
#include "monsters/monster_view.h"
#include "monsters/player_traps.h"
#include "objects/object_flags.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "recording_hooks.h"
#include "interface/options.h"
#include "world/flows.h"
#include "world/level_layers.h"

namespace {

// The orc steps from (20, 20) east onto (20, 21).
constexpr int from_row = 20, from_column = 20, to_row = 20, to_column = 21;
// The two bits expected together when a step changes terrain on a grid the player sees; the same
// change on an unseen grid is expected to raise neither.
constexpr uint32_t view_update_bits = update_monster_views | update_recompute_view;

// The helpers read and write the global layers directly, so a test can mix them with plain
// assignments to the same data.
class MonsterSteps : public MonsterTest {
protected:
    // Records hook calls; reset() empties the list, and the test of steps off the map expects it
    // to stay empty.
    recording_hooks hooks;
    // The orc's slot in monster_list. reset() stores the orc anew and assigns this again, so take
    // references to monster_list[mover] after a reset, not before it.
    int mover = 0;

    void SetUp() override {
        MonsterTest::SetUp();
        // A fixed seed makes the random outcomes repeat from run to run, which keeps the counted
        // tests within their tolerances once they pass.
        seed_generator(5);
        // With these off, a disturbance has to come from the case under test. reset() leaves
        // options as they are, so a loop that varies one must set it on each pass.
        set_option(opt_disturb_move, false);
        set_option(opt_disturb_near, false);
        set_option(opt_disturb_minor, false);
        mover = store(r_orc, from_row, from_column);
        seen_by_player(mover, true);
    }
    static void set_option(int option, bool on) { options->option_values[option] = on; }
    // Detection keeps a monster perceived wherever it goes; without it the fixture's dark level
    // hides it.
    static void seen_by_player(int slot, bool seen) {
        // The flag change alone is not enough: the monster's visibility is worked out by
        // refresh_monster_view, so it has to follow the change to mflag.
        monster& m = monster_list[slot];
        m.mflag = seen ? m.mflag | mflag_detected : m.mflag & ~mflag_detected;
        refresh_monster_view(slot, true);
    }
    // Gives a monster slot when positive, 0 for an empty grid and -1 for the player's grid.
    static int occupant(int row, int column) { return cave_monster_index[layer_index(row, column)]; }
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    // This layer is indexed by pack_grid, while the occupant and feature layers use layer_index,
    // so the two indexes must not be swapped. It returns a reference so that tests can set and
    // clear bits in place.
    static uint8_t& flags(int row, int column) { return cave_flags[pack_grid(row, column)]; }
    // The map layer and the monster's own record both hold the position, and a step has to change
    // both. It answers for the grid (20, 21) and no other target.
    bool moved() const { return occupant(to_row, to_column) == mover && monster_list[mover].column == to_column; }
    // Lore belongs to the race, not to the single monster, so this reads what has been learnt of
    // orcs as a whole.
    uint32_t learnt(int word) const { return monster_lore[r_orc].known_flags[word]; }
    void step(bool bash = false) { perform_monster_step(mover, to_row, to_column, bash); }
    // Back to the start: the orc plain and alone on floor, the lore and the log empty.
    void reset() {
        // The monsters go first, while the grids they stand on are still as they were, and the orc
        // is stored again once the floor is relaid.
        clear_monster_list();
        // The patch is rows 17 to 23 and columns 17 to 25, which holds both grids of the step and
        // their neighbours. Terrain further out, such as a wall at column 35, survives a reset.
        for (int row = 17; row <= 23; row++)
            for (int column = 17; column <= 25; column++) {
                set_grid_feature(row, column, feat_floor);
                flags(row, column) = 0;
            }
        // Just the orc's three flag words are cleared. Its blows, experience and symbol, and
        // changes to other races, carry over to the next scenario.
        races[r_orc].flags1 = races[r_orc].flags2 = races[r_orc].flags3 = 0;
        // With empty lore, learnt() shows what the coming step taught and nothing from before.
        monster_lore[r_orc] = race_lore{};
        mover = store(r_orc, from_row, from_column);
        seen_by_player(mover, true);
        // These are cleared last so that anything left in them by storing the orc and refreshing
        // its view is not counted as an effect of the step.
        player->update_flags = 0;
        input_discard_request = 0;
        hooks.calls.clear();
        forget_messages();
    }
};

TEST_F(MonsterSteps, AGlyphBreaksUnderTheStep) {
    set_grid_feature(to_row, to_column, feat_warding_glyph);
    // The remembered bit is what earns the message. It has to be gone after the step, or the map
    // would go on showing a glyph that no longer exists.
    flags(to_row, to_column) |= grid_remembered;
    glyph_count = 2;
    step();
    EXPECT_EQ(last_message(), "The rune of protection is broken!");
    EXPECT_EQ(feature(to_row, to_column), feat_floor);
    EXPECT_FALSE(flags(to_row, to_column) & grid_remembered);
    // Two glyphs were counted and one broke, leaving 2 - 1 = 1.
    EXPECT_EQ(glyph_count, 1);
    EXPECT_TRUE(moved());
    // One the player never saw breaks quietly; the count does not wrap.
    reset();
    set_grid_feature(to_row, to_column, feat_warding_glyph);
    glyph_count = 0;
    step();
    EXPECT_EQ(last_message(), "");
    EXPECT_EQ(glyph_count, 0);
    EXPECT_TRUE(moved());
}

TEST_F(MonsterSteps, WallsArePassedDissolvedOrStopTheStep) {
    const struct {
        const char* what;
        uint32_t flags2;
        int feature;
        // This is about the grid, not the orc: the orc is perceived in each row, and the grid's
        // being seen decides whether view updates are expected.
        bool seen;
        bool moves;
        int after;
        // Just the ability that did the work is learnt. An orc with PASS_WALL and OPEN_DOOR that
        // goes through a closed door teaches PASS_WALL alone, and the door stays closed.
        uint32_t lore;
        uint32_t update;
    } cases[] = {
        {"passing granite", mon2_PASS_WALL, feat_granite, true, true, feat_granite, mon2_PASS_WALL, 0},
        {"passing a door", mon2_PASS_WALL | mon2_OPEN_DOOR, feat_closed_door, false, true, feat_closed_door,
         mon2_PASS_WALL, 0},
        {"dissolving seen granite", mon2_KILL_WALL, feat_granite, true, true, feat_floor, mon2_KILL_WALL, view_update_bits},
        {"dissolving unseen magma", mon2_KILL_WALL, feat_magma, false, true, feat_floor, mon2_KILL_WALL, 0},
        {"dissolving rubble", mon2_KILL_WALL, feat_rubble, false, true, feat_floor, mon2_KILL_WALL, 0},
        {"into granite", 0, feat_granite, true, false, feat_granite, 0, 0},
        {"passing the permanent rock", mon2_PASS_WALL | mon2_KILL_WALL, feat_permanent, true, false, feat_permanent, 0, 0},
        {"into a tree", 0, feat_tree, true, true, feat_tree, 0, 0},
        {"into rubble", 0, feat_rubble, true, true, feat_rubble, 0, 0},
    };
    for (const auto& c : cases) {
        reset();
        races[r_orc].flags2 = c.flags2;
        set_grid_feature(to_row, to_column, static_cast<uint8_t>(c.feature));
        // The grid starts out remembered in each case, so that the check below can tell whether a
        // change of terrain dropped the memory.
        flags(to_row, to_column) |= grid_remembered | (c.seen ? grid_seen : 0);
        step();
        EXPECT_EQ(moved(), c.moves) << c.what;
        EXPECT_EQ(feature(to_row, to_column), c.after) << c.what;
        EXPECT_EQ(learnt(lore_flags2), c.lore) << c.what;
        EXPECT_EQ(player->update_flags, c.update) << c.what;
        // Where the terrain is unchanged nothing is asserted about the memory; it must be
        // forgotten when, say, granite has become floor.
        if (c.after != c.feature) {
            EXPECT_FALSE(flags(to_row, to_column) & grid_remembered) << c.what;
        }
    }
    // Unseen, the monster teaches nothing.
    reset();
    races[r_orc].flags2 = mon2_KILL_WALL;
    // The wall dissolves as before; what the hidden orc changes is that the lore stays empty.
    seen_by_player(mover, false);
    set_grid_feature(to_row, to_column, feat_granite);
    step();
    EXPECT_TRUE(moved());
    EXPECT_EQ(learnt(lore_flags2), 0u);
}

TEST_F(MonsterSteps, DoorsOpenUnlockOrBurst) {
    const struct {
        int feature;
        bool bash;
        bool moves;  // at once
        int after;   // -1: broken or open
        // Without a bash, a locked, jammed or secret door becomes a plain closed door, the orc
        // stays where it is and nothing is learnt. With a bash it goes through in the same step
        // and teaches BASH_DOOR.
        uint32_t lore;
    } cases[] = {
        {feat_locked_door_first + 2, false, false, feat_closed_door, 0},
        {feat_jammed_door_first + 4, false, false, feat_closed_door, 0},
        {feat_secret_door, false, false, feat_closed_door, 0},
        {feat_closed_door, true, true, -1, mon2_BASH_DOOR},
        {feat_locked_door_last, true, true, -1, mon2_BASH_DOOR},
        {feat_jammed_door_last, true, true, -1, mon2_BASH_DOOR},
        {feat_secret_door, true, true, -1, mon2_BASH_DOOR},
    };
    for (const auto& c : cases) {
        reset();
        races[r_orc].flags2 = mon2_OPEN_DOOR | mon2_BASH_DOOR;
        set_grid_feature(to_row, to_column, static_cast<uint8_t>(c.feature));
        step(c.bash);
        EXPECT_EQ(moved(), c.moves) << c.feature;
        const int after = feature(to_row, to_column);
        // A burst door ends up open or broken at random, so either is accepted here; the loop
        // below measures the proportions.
        if (c.after < 0) {
            EXPECT_TRUE(after == feat_open_door || after == feat_broken_door) << c.feature;
        } else {
            EXPECT_EQ(after, c.after) << c.feature;
        }
        EXPECT_EQ(learnt(lore_flags2), c.lore) << c.feature;
    }
    // An opened door is entered one time in five; a burst one is broken half the time.
    int entered = 0, broken = 0;
    // Of 400 runs, 400 / 5 = 80 entries and 400 / 2 = 200 broken doors are expected. The standard
    // deviations are about 8 and 10, so the tolerances of 25 and 35 allow roughly three of them.
    for (int run = 0; run < 400; run++) {
        reset();
        races[r_orc].flags2 = mon2_OPEN_DOOR | mon2_BASH_DOOR;
        set_grid_feature(to_row, to_column, feat_closed_door);
        step(false);
        // Opening the plain closed door is certain and teaches OPEN_DOOR even when the orc does
        // not go in; chance decides the entry alone.
        ASSERT_EQ(feature(to_row, to_column), feat_open_door);
        ASSERT_EQ(learnt(lore_flags2), mon2_OPEN_DOOR);
        entered += moved();
        // This also takes away the race flags set above, so the burst that follows rests on the
        // bash argument and not on BASH_DOOR.
        reset();
        set_grid_feature(to_row, to_column, feat_closed_door);
        step(true);
        broken += feature(to_row, to_column) == feat_broken_door;
    }
    EXPECT_NEAR(entered, 80, 25);
    EXPECT_NEAR(broken, 200, 35);
}

TEST_F(MonsterSteps, ABurstDoorIsHeardNearbyAndDisturbsBySightAndOption) {
    const struct {
        // Counted from the orc's starting column: 29 puts the player at column 49, 28 grids from
        // the door, and 30 puts him at column 50, 29 grids from it.
        int distance;
        bool seen, minor;
        // The two are independent. At 29 the noise is heard without disturbing if the door is
        // unseen and the option off; at 30 the option still disturbs although nothing is heard.
        bool heard, disturbed;
        uint32_t update;
    } cases[] = {
        {29, true, false, true, true, view_update_bits}, {29, false, true, true, true, 0},
        {29, false, false, true, false, 0},               {30, false, true, false, true, 0},
        {30, true, false, false, true, view_update_bits}, {30, false, false, false, false, 0},
    };
    for (const auto& c : cases) {
        reset();
        races[r_orc].flags2 = mon2_BASH_DOOR;
        // With the orc hidden, the disturbance and the updates can come from the door alone, not
        // from the monster's movement.
        seen_by_player(mover, false);
        set_option(opt_disturb_minor, c.minor);
        move_player(from_row, from_column + c.distance);
        // The player has moved since the orc's view was last worked out, so it is brought up to
        // date before the step.
        refresh_monster_view(mover, true);
        set_grid_feature(to_row, to_column, feat_closed_door);
        if (c.seen) flags(to_row, to_column) |= grid_seen;
        // Cleared again because the player was moved and the view refreshed after reset() had
        // cleared it.
        input_discard_request = 0;
        step(true);
        EXPECT_EQ(last_message() == "You hear a door burst open!", c.heard) << c.distance;
        EXPECT_EQ(input_discard_request != 0, c.disturbed) << c.distance << c.seen << c.minor;
        // The mask leaves out other update bits, which moving the player in the setup may have
        // raised.
        EXPECT_EQ(player->update_flags & view_update_bits, c.update) << c.distance;
        EXPECT_TRUE(moved());
        EXPECT_EQ(learnt(lore_flags2), 0u);  // unseen
    }
}

TEST_F(MonsterSteps, ThePlayersGridIsAttackedNotEntered) {
    // A bite of no effect always lands and does no harm.
    races[r_orc].blows[0] = {6, 0, 0, 0};
    // Starting at full hit points, any harm from the bite would show as a value below 50.
    player->hit_points_max = player->hit_points_now = 50;
    move_player(to_row, to_column);
    set_grid_feature(to_row, to_column, feat_warding_glyph);
    glyph_count = 1;
    step();
    EXPECT_EQ(last_message(), "The Cave orc bites you.");
    EXPECT_EQ(player->hit_points_now, 50);
    EXPECT_EQ(monster_lore[r_orc].blow_counts[0], 1);
    // The layer still holds the player's mark, -1: the orc attacked from its own grid and did not
    // take his place.
    EXPECT_EQ(occupant(to_row, to_column), -1);
    EXPECT_EQ(monster_list[mover].column, from_column);
    EXPECT_EQ(feature(to_row, to_column), feat_floor);  // the glyph under him breaks all the same
    EXPECT_EQ(glyph_count, 0);

    races[r_orc].flags1 = mon1_NEVER_BLOW;
    // A marker in the log: if the next step said anything, it would no longer be the last message.
    show_message("-");
    step();
    EXPECT_EQ(last_message(), "-");
    // Still the one blow from the first step, so NEVER_BLOW stopped the attack itself and not just
    // its message.
    EXPECT_EQ(monster_lore[r_orc].blow_counts[0], 1);
    EXPECT_EQ(occupant(to_row, to_column), -1);

    // A monster that never moves stays on open floor too.
    move_player(player_row, player_column);
    races[r_orc].flags1 = mon1_NEVER_MOVE;
    step();
    EXPECT_FALSE(moved());
    EXPECT_EQ(last_message(), "-");
    races[r_orc].blows[0] = {};
}

TEST_F(MonsterSteps, BodiesAreKilledExchangedOrShoved) {
    // Killing a weaker monster that is not unique.
    races[r_orc].flags2 = mon2_KILL_BODY | mon2_MOVE_BODY;
    // Experience decides who is weaker here: 50 against 10 lets the orc kill the kobold. Both
    // values survive reset(), so in the next scenario the kobold is still the weaker and is spared
    // for being unique.
    races[r_orc].exp = 50;
    races[r_kobold].exp = 10;
    store(r_kobold, to_row, to_column);
    step();
    EXPECT_TRUE(moved());
    EXPECT_EQ(monster_count, 1);
    // The orc has both abilities, but killing comes before pushing past, so just KILL_BODY is
    // learnt.
    EXPECT_EQ(learnt(lore_flags2), mon2_KILL_BODY);

    // A unique is pushed past instead: it takes the mover's grid.
    reset();
    races[r_orc].flags2 = mon2_KILL_BODY | mon2_MOVE_BODY;
    races[r_kobold].flags1 = mon1_UNIQUE;
    int other = store(r_kobold, to_row, to_column);
    step();
    EXPECT_TRUE(moved());
    // The two have changed places: the kobold stands at (20, 20), where the orc began.
    EXPECT_EQ(occupant(from_row, from_column), other);
    EXPECT_EQ(learnt(lore_flags2), mon2_MOVE_BODY);

    // One that cannot stand on the mover's grid (water, for an imp) is shoved aside.
    reset();
    races[r_orc].flags2 = mon2_MOVE_BODY;
    // The water goes under the orc after it was stored there; it is the grid the imp would have to
    // take in an exchange.
    set_grid_feature(from_row, from_column, feat_water);
    other = store(r_imp, to_row, to_column);
    step();
    EXPECT_TRUE(moved());
    // The imp ends at (20, 22), one further along the direction of the push.
    EXPECT_EQ(occupant(to_row, to_column + 1), other);
    EXPECT_EQ(learnt(lore_flags2), mon2_MOVE_BODY);

    // With nowhere to shove it the mover stays.
    reset();
    races[r_orc].flags2 = mon2_MOVE_BODY;
    set_grid_feature(from_row, from_column, feat_water);
    other = store(r_imp, to_row, to_column);
    // All the neighbours of (20, 21) are walled except direction 4, the orc's own water grid,
    // which cannot serve as a way out.
    for (int d : {1, 2, 3, 6, 7, 8, 9}) set_grid_feature(to_row + direction_dy[d], to_column + direction_dx[d], feat_granite);
    step();
    EXPECT_FALSE(moved());
    EXPECT_EQ(occupant(to_row, to_column), other);
    // A push that fails teaches nothing, even though the orc has MOVE_BODY and is seen.
    EXPECT_EQ(learnt(lore_flags2), 0u);
}

TEST_F(MonsterSteps, AShoveFollowsThePushAndItsSideAlternatesByTurn) {
    // The kobold east of the orc goes east when it can; else south-east on odd turns and
    // north-east on even ones; never back onto the orc's grid.
    const struct {
        int turn;
        // The directions walled off around the kobold. With 6, 3 and 9 blocked, turn 1 gives 2
        // (south) and turn 2 gives 8 (north); with 1, 2, 3, 6, 7, 8 and 9 blocked just the orc's
        // grid is left, and the shove is refused.
        std::vector<int> blocked;
        int direction;  // 0: not shoved
    } cases[] = {
        {1, {}, 6}, {2, {}, 6}, {1, {6}, 3}, {2, {6}, 9}, {1, {6, 3, 9}, 2}, {2, {6, 9, 3}, 8},
        {1, {6, 3, 9, 2, 8, 1, 7}, 0},
    };
    for (const auto& c : cases) {
        reset();
        game_turn = c.turn;
        const int other = store(r_kobold, to_row, to_column);
        for (int d : c.blocked) set_grid_feature(to_row + direction_dy[d], to_column + direction_dx[d], feat_granite);
        EXPECT_EQ(shove_monster_aside(mover, other), c.direction != 0) << c.turn;
        // Direction 0 has no offset, so for a refused shove this is (20, 21) and the check below
        // says that the kobold did not move.
        const int row = to_row + direction_dy[c.direction], column = to_column + direction_dx[c.direction];
        EXPECT_EQ(occupant(row, column), other) << c.turn << " " << c.direction;
        EXPECT_EQ(occupant(from_row, from_column), mover);
    }
}

TEST_F(MonsterSteps, ArrivingForgetsTheGoalGrid) {
    monster& m = monster_list[mover];
    m.goal_row = to_row;
    m.goal_column = to_column;
    step();
    // A goal of (0, 0) stands for having none.
    EXPECT_EQ(m.goal_row, 0);
    EXPECT_EQ(m.goal_column, 0);
    m.goal_row = 5;
    m.goal_column = 5;
    // The orc already stands on column 21, so this takes it on to column 22. That is not its goal
    // (5, 5), which must be kept.
    perform_monster_step(mover, to_row, to_column + 1, false);
    EXPECT_EQ(m.goal_row, 5);
}

TEST_F(MonsterSteps, ATrapOnTheGridIsSprungAndADeathEndsTheStep) {
    // With TAKE_ITEM a step that ran to its end would pick up the potion, so the potion still
    // lying there shows that the death cut the step short.
    races[r_orc].flags2 = mon2_TAKE_ITEM;
    player->character_level = 10;
    set_grid_feature(to_row, to_column, trap_plain);
    ASSERT_NE(put_floor_object(k_potion, to_row, to_column), 0);
    // With one hit point left, any damage from the trap is fatal.
    monster_list[mover].hit_points = 1;
    step();
    EXPECT_EQ(last_message(), "The Cave orc dies.");
    EXPECT_EQ(monster_count, 0);
    EXPECT_NE(cave_object_index[layer_index(to_row, to_column)], 0);  // nobody picked it up

    // A survivor goes on to the object, which is still there.
    reset();
    races[r_orc].flags2 = mon2_TAKE_ITEM;
    monster_list[mover].hit_points = monster_list[mover].max_hit_points = 1000;
    // reset() has laid plain floor over the trap, so it is set again; the potion was not touched
    // by the reset.
    set_grid_feature(to_row, to_column, trap_plain);
    step();
    EXPECT_LT(monster_list[mover].hit_points, 1000);
    EXPECT_EQ(cave_object_index[layer_index(to_row, to_column)], 0);
    EXPECT_NE(monster_list[mover].first_object, 0);
}

TEST_F(MonsterSteps, APackAlertReachesOnlyMembersThatLostTheTrailAndSeeTheCaller) {
    // The caller, a pack 'C', steps out of the player's sight from a grid without scent onto a
    // grid with fresh scent.
    races[r_orc].default_char = 'C';
    races[r_orc].flags1 = mon1_FRIENDS;
    races[r_kobold].default_char = 'C';
    scent_clock = 100;
    // The layer holds the clock plus the age, so a larger number is an older scent: age 30 at
    // clock 100 is stored as 130. Values must fit in 8 bits, and the oldest used here is 170. A
    // stored 0 means no scent.
    auto lay_scent = [](int row, int column, int age) { scent_grid[layer_index(row, column)] = static_cast<uint8_t>(scent_clock + age); };
    lay_scent(to_row, to_column, 30);
    // Stands between the caller's new grid at column 21 and the member at column 40, who is out of
    // its sight for that reason.
    set_grid_feature(20, 35, feat_granite);
    struct member {
        const char* what;
        int race, row, column, age;  // age -1: no scent
        // An age of 50 counts as having lost the trail and 49 does not. A member without scent on
        // its grid is not called at all.
        bool alerted;
        int slot;
    } members[] = {
        {"stale scent", r_kobold, 20, 30, 55, true, 0},
        {"scent aged 50", r_kobold, 22, 30, 50, true, 0},
        {"scent aged 49", r_kobold, 18, 30, 49, false, 0},
        {"no scent", r_kobold, 24, 30, -1, false, 0},
        {"behind a wall", r_kobold, 20, 40, 70, false, 0},
        {"another symbol", r_louse, 16, 30, 70, false, 0},
        {"with a goal", r_kobold, 14, 30, 70, false, 0},
    };
    for (member& m : members) {
        m.slot = store(m.race, m.row, m.column);
        // All start asleep, so that a call shows as the counter falling from 40 to 0.
        monster_list[m.slot].sleep_counter = 40;
        if (m.age >= 0) lay_scent(m.row, m.column, m.age);
    }
    // Index 6 is the row named "with a goal", so inserting rows above it means changing this index
    // here and in the check after the step.
    monster_list[members[6].slot].goal_row = 5;
    monster_list[members[6].slot].goal_column = 5;
    step();
    ASSERT_TRUE(moved());
    for (const member& m : members) {
        const monster& mon = monster_list[m.slot];
        EXPECT_EQ(mon.sleep_counter == 0, m.alerted) << m.what;
        EXPECT_EQ((mon.mflag & mflag_active) != 0, m.alerted) << m.what;
        if (m.alerted) {
            // The goal handed out is the grid the caller has just reached, not the one it left.
            EXPECT_EQ(mon.goal_row, to_row) << m.what;
            EXPECT_EQ(mon.goal_column, to_column) << m.what;
        }
    }
    EXPECT_EQ(monster_list[members[6].slot].goal_row, 5);
    EXPECT_EQ(monster_list[mover].sleep_counter, 0);
    // The caller gives itself no goal; it is already on the scent.
    EXPECT_EQ(monster_list[mover].goal_row, 0);

    // No call: in the player's view, with scent behind, with a goal of its own, without a pack,
    // or on scent too old to follow.
    const struct {
        const char* what;
        // Runs after the common setup and spoils one condition for the call, so each row shows
        // that this condition alone is enough to silence the orc.
        std::function<void()> arrange;
    } silent[] = {
        {"in view", [&] { flags(to_row, to_column) |= grid_in_view; }},
        {"scent behind", [&] { lay_scent(from_row, from_column, 10); }},
        {"a goal", [&] {
             monster_list[mover].goal_row = 3;
             monster_list[mover].goal_column = 3;
         }},
        {"no pack", [&] { races[r_orc].flags1 = 0; }},
        {"old scent", [&] { lay_scent(to_row, to_column, 61); }},
    };
    for (const auto& c : silent) {
        reset();
        // reset() clears this flag but leaves the symbols set to 'C', so just the flag has to be
        // restored for the pack.
        races[r_orc].flags1 = mon1_FRIENDS;
        lay_scent(to_row, to_column, 30);
        // Scent outlives a reset. Without this line the scent laid by the "scent behind" row would
        // silence the rows after it as well, whatever they arranged.
        scent_grid[layer_index(from_row, from_column)] = 0;
        const int listener = store(r_kobold, 20, 30);
        lay_scent(20, 30, 55);
        monster_list[listener].sleep_counter = 40;
        c.arrange();
        step();
        ASSERT_TRUE(moved()) << c.what;
        EXPECT_EQ(monster_list[listener].sleep_counter, 40) << c.what;
        EXPECT_EQ(monster_list[listener].goal_row, 0) << c.what;
    }
}

TEST_F(MonsterSteps, AStepDisturbsByDistanceAndTheOptions) {
    // A disturbance drops the pending input; one next to the player also ends his searching.
    const struct {
        const char* what;
        // The second field says whether the orc itself is perceived, the third whether its grids
        // are in the player's view. With disturb_near alone, an orc that is perceived out of view
        // does not disturb.
        bool near, seen, in_view, move_option, near_option;
        bool disturbed, searching_ends;
    } cases[] = {
        {"next to the player", true, false, false, false, false, true, true},
        {"seen, disturb_move", false, true, false, true, false, true, false},
        {"in view, disturb_near", false, true, true, false, true, true, false},
        {"out of view, disturb_near", false, true, false, false, true, false, false},
        {"unseen", false, false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        reset();
        set_option(opt_disturb_move, c.move_option);
        set_option(opt_disturb_near, c.near_option);
        // Column 22 is next to the grid the orc arrives on; column 31 is ten away from it.
        move_player(to_row, c.near ? to_column + 1 : to_column + 10);
        // In view from where it starts, so that coming into sight does not disturb on its own.
        if (c.in_view) flags(from_row, from_column) = flags(to_row, to_column) = grid_in_view | grid_seen;
        seen_by_player(mover, c.seen);
        // Searching is on in each case, so that its end tells a step beside the player from a
        // disturbance further off, which leaves it running.
        player->search_mode_on = 1;
        input_discard_request = 0;
        step();
        ASSERT_TRUE(moved()) << c.what;
        EXPECT_EQ(input_discard_request != 0, c.disturbed) << c.what;
        EXPECT_EQ(player->search_mode_on == 0, c.searching_ends) << c.what;
    }
}

TEST_F(MonsterSteps, ObjectsArePickedUpCrushedOrResisted) {
    // This gives the sword a power against orcs; whether it protects the sword depends on the
    // flags3 of the race that reaches for it.
    kinds[k_sword].flags1 = obj1_SLAY_ORC;
    const struct {
        const char* what;
        uint32_t flags2, flags3;
        int kind;
        // The field seen is for the orc and in_view for the grid. The grid decides whether there
        // is a message, and the orc whether there is lore: a potion taken in view by an unseen orc
        // is announced but teaches nothing.
        bool gold, artifact, seen, in_view;
        const char* message;  // after the monster's name and before the object's; "" none
        bool stays, carried;
        // A failed attempt teaches TAKE_ITEM too when the orc is seen. An artifact that is not
        // crushed, or gold that is left, teaches nothing.
        uint32_t lore;
    } cases[] = {
        {"taken in view", mon2_TAKE_ITEM, 0, k_potion, false, false, true, true, " picks up ", false, true, mon2_TAKE_ITEM},
        {"taken out of view", mon2_TAKE_ITEM, 0, k_potion, false, false, true, false, "", false, true, mon2_TAKE_ITEM},
        {"taken unseen", mon2_TAKE_ITEM, 0, k_potion, false, false, false, true, " picks up ", false, true, 0},
        {"gold is left", mon2_TAKE_ITEM | mon2_KILL_ITEM, 0, k_potion, true, false, true, true, "", true, false, 0},
        {"an artifact resists", mon2_TAKE_ITEM, 0, k_sword, false, true, true, true, " tries to pick up ", true, false,
         mon2_TAKE_ITEM},
        {"an artifact, unseen", mon2_TAKE_ITEM, 0, k_sword, false, true, false, true, "", true, false, 0},
        {"a slay protects", mon2_TAKE_ITEM, mon3_ORC, k_sword, false, false, true, true, " tries to pick up ", true, false,
         mon2_TAKE_ITEM},
        {"a slay against others", mon2_TAKE_ITEM, mon3_TROLL, k_sword, false, false, true, true, " picks up ", false, true,
         mon2_TAKE_ITEM},
        {"crushed", mon2_KILL_ITEM, 0, k_potion, false, false, true, true, " crushes ", false, false, mon2_KILL_ITEM},
        {"crushed out of view", mon2_KILL_ITEM, 0, k_potion, false, false, true, false, "", false, false, mon2_KILL_ITEM},
        {"an artifact is not crushed", mon2_KILL_ITEM, 0, k_sword, false, true, true, true, "", true, false, 0},
        {"taking comes first", mon2_TAKE_ITEM | mon2_KILL_ITEM, 0, k_potion, false, false, true, true, " picks up ", false,
         true, mon2_TAKE_ITEM},
        {"neither", 0, 0, k_potion, false, false, true, true, "", true, false, 0},
    };
    for (const auto& c : cases) {
        reset();
        races[r_orc].flags2 = c.flags2;
        races[r_orc].flags3 = c.flags3;
        seen_by_player(mover, c.seen);
        if (c.in_view) flags(to_row, to_column) |= grid_in_view;
        const int index = put_floor_object(c.kind, to_row, to_column);
        ASSERT_NE(index, 0);
        object_list[index].artifact = c.artifact;
        if (c.gold) object_list[index].tval = tval_gold;
        char object_name[object_name_size], monster_name[monster_name_size];
        // The name is taken before the step, because afterwards the object may have been crushed
        // or moved to another record.
        describe_object(object_name, &object_list[index], true, name_mode_full);
        step();
        // This form of the name also suits an orc the player cannot see, as in the row "taken
        // unseen".
        format_monster_name(monster_name, mover, name_indefinite_hidden);
        monster_name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(monster_name[0])));
        ASSERT_TRUE(moved()) << c.what;
        if (c.message[0]) {
            // Building a std::string makes this compare the text; comparing two char pointers
            // would compare addresses.
            const std::string ending = c.message == std::string(" tries to pick up ") ? ", but fails." : ".";
            EXPECT_EQ(last_message(), monster_name + std::string(c.message) + object_name + ending) << c.what;
        } else {
            EXPECT_EQ(last_message(), "") << c.what;
        }
        EXPECT_EQ(cave_object_index[layer_index(to_row, to_column)] == index, c.stays) << c.what;
        const int carried = monster_list[mover].first_object;
        EXPECT_EQ(carried != 0, c.carried) << c.what;
        // The orc carries a copy, which may sit in a different record from the one on the floor,
        // so it is known by its kind and its holder and not by index.
        if (carried) {
            EXPECT_EQ(object_list[carried].kind, c.kind) << c.what;
            EXPECT_EQ(object_list[carried].held_monster, mover) << c.what;
        }
        EXPECT_EQ(learnt(lore_flags2), c.lore) << c.what;
        // reset() does not touch objects, so the grid is emptied and the list cleared here before
        // the next case.
        clear_grid_objects(to_row, to_column);
        reset_object_list();
    }
    // Objects the player squelched and hides go without a word.
    kinds[k_potion].squelch = 1;
    set_option(opt_hide_squelchable, true);
    // The grid is in view, where the cases above were announced, so the silence comes from the
    // squelching. The object is taken or crushed just the same.
    for (uint32_t flags2 : {mon2_TAKE_ITEM, mon2_KILL_ITEM}) {
        reset();
        races[r_orc].flags2 = flags2;
        flags(to_row, to_column) |= grid_in_view;
        ASSERT_NE(put_floor_object(k_potion, to_row, to_column), 0);
        step();
        EXPECT_EQ(cave_object_index[layer_index(to_row, to_column)], 0) << flags2;
        EXPECT_EQ(monster_list[mover].first_object != 0, flags2 == mon2_TAKE_ITEM) << flags2;
        EXPECT_EQ(last_message(), "") << flags2;
        reset_object_list();
    }
}

TEST_F(MonsterSteps, APileIsMetInOrderAndAFullObjectListLeavesTheObjectWhereItLies) {
    races[r_orc].flags2 = mon2_TAKE_ITEM;
    flags(to_row, to_column) |= grid_in_view;
    char names[2][object_name_size];
    // The newest object lies on top of the pile, so the order of placing, sword, gold, potion, is
    // met in reverse. That is why the sword, placed first, has the second name.
    describe_object(names[1], &object_list[put_floor_object(k_sword, to_row, to_column)], true, name_mode_full);
    const int gold = put_floor_object(k_potion, to_row, to_column);
    object_list[gold].tval = tval_gold;
    describe_object(names[0], &object_list[put_floor_object(k_potion, to_row, to_column)], true, name_mode_full);
    step();
    const std::vector<std::string> said = messages();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "The Cave orc picks up " + std::string(names[0]) + ".");
    EXPECT_EQ(said[1], "The Cave orc picks up " + std::string(names[1]) + ".");
    EXPECT_STRNE(names[0], names[1]);
    EXPECT_EQ(cave_object_index[layer_index(to_row, to_column)], gold);
    // Nothing lies beneath the gold any more: the orc went past it and still took the sword below.
    EXPECT_EQ(object_list[gold].next_object, 0);

    // With no free record for the monster's copy the object stays on the floor, unannounced.
    reset();
    reset_object_list();
    races[r_orc].flags2 = mon2_TAKE_ITEM;
    flags(to_row, to_column) |= grid_in_view;
    const int lying = put_floor_object(k_potion, to_row, to_column);
    // Fills the object list until put_floor_object returns 0 for want of a free record. The swords
    // lie at (5, 5), away from the step.
    while (put_floor_object(k_sword, 5, 5)) {
    }
    step();
    EXPECT_TRUE(moved());
    EXPECT_EQ(cave_object_index[layer_index(to_row, to_column)], lying);
    EXPECT_EQ(object_list[lying].kind, k_potion);
    EXPECT_EQ(monster_list[mover].first_object, 0);
    EXPECT_EQ(last_message(), "");
}

TEST_F(MonsterSteps, AStepOffTheMapOrByNoMonsterDoesNothing) {
    // Each pair leaves the map on a different side: above, below, left and right. A bash is asked
    // for as well, which must make no difference.
    for (auto [row, column] : {std::pair{-1, 5}, {66, 5}, {5, -1}, {5, 198}}) {
        perform_monster_step(mover, row, column, true);
        EXPECT_EQ(occupant(from_row, from_column), mover);
    }
    // Slot 0 holds no monster, and the limit is one past the last slot, so these are the values
    // just outside the valid range at either end.
    perform_monster_step(0, to_row, to_column, false);
    perform_monster_step(fixture_monster_limit, to_row, to_column, false);
    EXPECT_EQ(occupant(to_row, to_column), 0);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(MonsterSteps, ABlunderBurnsDrownsOrBumpsWithItsMessage) {
    const struct {
        const char* what;
        int feature;
        // Worked out for the 200 hit points set below, in whole numbers: lava takes 200 / 50 + 50
        // = 54 and water 200 / 20 + 5 = 15.
        int damage;  // 0: none
        // The wording used when the damage kills; the next field is the one for a survivor.
        const char* note;
        const char* message;  // after the name
    } cases[] = {
        {"lava", feat_lava, 200 / 50 + 50, " is burnt to death in lava!", " is burnt by lava."},
        {"water", feat_water, 200 / 20 + 5, " is drowned!", " staggers into the water."},
        {"floor", feat_floor, 0, "", ""},
        {"closed door", feat_closed_door, 0, "", " bangs into a door."},
        {"locked door", feat_locked_door_last, 0, "", " bangs into a door."},
        {"jammed door", feat_jammed_door_last, 0, "", " bangs into a door."},
        {"secret door", feat_secret_door, 0, "", " bashes into a wall."},
        {"rubble", feat_rubble, 0, "", " staggers into some rubble."},
        {"tree", feat_tree, 0, "", " wanders into a tree."},
        {"granite", feat_granite, 0, "", " bashes into a wall."},
    };
    for (const auto& c : cases) {
        reset();
        monster_list[mover].hit_points = monster_list[mover].max_hit_points = 200;
        set_grid_feature(to_row, to_column, static_cast<uint8_t>(c.feature));
        flags(to_row, to_column) |= grid_seen;
        char name[monster_name_size];
        format_monster_name(name, mover, 0);
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        stumble_into_terrain(mover, to_row, to_column);
        EXPECT_EQ(200 - monster_list[mover].hit_points, c.damage) << c.what;
        EXPECT_EQ(last_message(), c.message[0] ? name + std::string(c.message) : "") << c.what;
        // Stumbling hurts or announces but does not move: the orc stays on its own grid even where
        // the terrain is open floor.
        EXPECT_EQ(occupant(from_row, from_column), mover) << c.what;
        // Unseen, or on a grid the player does not see: the same without a word.
        forget_messages();
        flags(to_row, to_column) &= static_cast<uint8_t>(~grid_seen);
        stumble_into_terrain(mover, to_row, to_column);
        EXPECT_EQ(last_message(), "") << c.what;
    }
    // A death in lava says nothing more.
    for (const auto& c : cases) {
        if (!c.damage) continue;
        reset();
        // One hit point is below even the fixed part of the damage, 50 for lava and 5 for water,
        // so both are fatal.
        monster_list[mover].hit_points = 1;
        set_grid_feature(to_row, to_column, static_cast<uint8_t>(c.feature));
        flags(to_row, to_column) |= grid_seen;
        stumble_into_terrain(mover, to_row, to_column);
        EXPECT_EQ(monster_count, 0) << c.what;
        // Comparing the whole log shows that the death message is the single one, without the
        // survivor's message before or after it.
        EXPECT_EQ(messages(), std::vector<std::string>{std::string("The Cave orc") + c.note}) << c.what;
    }
}

TEST_F(MonsterSteps, BumpingAWallStunsOneTimeInThreeBelowFive) {
    set_grid_feature(to_row, to_column, feat_granite);
    monster& m = monster_list[mover];
    int stunned = 0;
    // Each run bumps twice. From 4 the counter stays or gains 3 to reach 7; from 5 it must not
    // change. One in three of 300 is 100, with a standard deviation of about 8, so the tolerance
    // of 25 is about three of them.
    for (int run = 0; run < 300; run++) {
        m.stun_counter = 4;
        stumble_into_terrain(mover, to_row, to_column);
        ASSERT_TRUE(m.stun_counter == 4 || m.stun_counter == 7);
        stunned += m.stun_counter == 7;
        m.stun_counter = 5;
        stumble_into_terrain(mover, to_row, to_column);
        ASSERT_EQ(m.stun_counter, 5);
    }
    EXPECT_NEAR(stunned, 100, 25);
    // Open ground never stuns, and the border is out of reach.
    m.stun_counter = 0;
    // Thirty bumps at one chance in three would almost surely stun at least once, so a counter
    // still at 0 shows that floor has no such chance.
    for (int run = 0; run < 30; run++) stumble_into_terrain(mover, to_row, to_column + 1);
    stumble_into_terrain(mover, 0, 5);
    EXPECT_EQ(m.stun_counter, 0);
}

}  // namespace
