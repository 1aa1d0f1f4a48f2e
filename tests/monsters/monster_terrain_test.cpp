/*
 * Checks the rules that decide whether a monster may enter, stand on or track across a grid. Entry
 * is tested as a percentage from rate_grid_entry, with a flag telling whether a door is to be
 * bashed or opened; standing room is tested per race, and scent by its age. The tests are mostly
 * tables: a loop writes one case into the shared race records, monster records and map layers,
 * calls the function and compares the result. Since those globals carry over from case to case,
 * each loop has to overwrite or reset what an earlier case changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "foundation/colour.h"
#include "monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_paths.h"
#include "monsters/monster_races.h"
#include "monsters/monster_terrain.h"
#include "world/flows.h"
#include "world/level_layers.h"

namespace {

// The orc at (20, 20) looks at the grid east of it; the kobold stands there when a case puts it.
constexpr int mover_row = 20, mover_column = 20, target_row = 20, target_column = 21;

// GoogleTest builds a new fixture for each test, but the cases inside one test share the same orc,
// races and grids. reset_mover exists for that reason.
class MonsterTerrain : public MonsterTest {
protected:
    // Slot of the orc in monster_list. SetUp replaces the 0, which the tests below treat as no
    // monster.
    int mover = 0;

    void SetUp() override {
        MonsterTest::SetUp();
        mover = store(r_orc, mover_row, mover_column);
    }
    // The mover's race and record as a case left them, back to a plain walker.
    void reset_mover() {
        monster_race& r = races[r_orc];
        r.flags1 = r.flags2 = r.flags3 = r.spells1 = 0;
        r.level = 7;
        // The same exp as the kobold gets below, so a case makes the orc weaker with 29, equal
        // with 30 and stronger with 31.
        r.exp = 30;
        r.default_char = 'o';
        r.default_attr = colour_umber;
        monster_list[mover].hit_points = 40;
        // Only flags1 and exp are restored, because the entry cases change nothing else on the
        // kobold's race.
        races[r_kobold].flags1 = 0;
        races[r_kobold].exp = 30;
        // Runs after each case, including those that left no kobold on the grid.
        remove_monster_on_grid(target_row, target_column);
        // A negative index marks the player. A case that moved the player onto the target grid
        // would otherwise leave an occupant there for the next one.
        if (cave_monster_index[layer_index(target_row, target_column)] < 0) move_player(player_row, player_column);
    }
    // The slot is not kept: rate_grid_entry has to find the occupant through the grid.
    void put_kobold() { store(r_kobold, target_row, target_column); }
};

// Each row sets a terrain and an arrangement, then states the chance to enter in percent and which
// way a door is dealt with. The chance is a rating, not a roll, so repeated calls must agree.
TEST_F(MonsterTerrain, EntryChancesForOccupantsTerrainAndDoors) {
    using arrange = std::function<void(monster_race&, monster&)>;
    const arrange plain = [](monster_race&, monster&) {};
    // The inner lambda copies f because it runs in the loop, long after this call has returned.
    auto flags2 = [](uint32_t f) { return [f](monster_race& r, monster&) { r.flags2 |= f; }; };
    const struct {
        const char* what;
        int feature;
        int chance;
        int bash;  // -1: left alone
        // std::function lets lambdas that capture the fixture, to place the kobold or move the
        // player, share a field with those that capture nothing.
        arrange setup;
    } cases[] = {
        {"floor", feat_floor, 100, -1, plain},
        {"open door", feat_open_door, 100, -1, plain},
        {"a monster trap", feat_monster_trap_first, 100, -1, plain},
        // Occupants.
        {"the player", feat_floor, 100, -1, [this](monster_race&, monster&) { move_player(target_row, target_column); }},
        {"the player, never striking", feat_floor, 0, -1,
         [this](monster_race& r, monster&) {
             // Entering the player's grid means attacking, so a race that never strikes rates 0
             // where others rate 100.
             r.flags1 |= mon1_NEVER_BLOW;
             move_player(target_row, target_column);
         }},
        {"a monster, no body moves", feat_floor, 0, -1, [this](monster_race&, monster&) { put_kobold(); }},
        {"move body, weaker", feat_floor, 0, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_MOVE_BODY;
             // 29 against the kobold's 30: a weaker monster cannot push past, an equal one rates
             // 50 and a stronger one 80.
             r.exp = 29;
             put_kobold();
         }},
        {"move body, equal", feat_floor, 50, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_MOVE_BODY;
             put_kobold();
         }},
        {"move body, stronger", feat_floor, 80, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_MOVE_BODY;
             r.exp = 31;
             put_kobold();
         }},
        {"kill body, stronger", feat_floor, 100, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_KILL_BODY;
             // Killing needs strictly more power: 31 against 30 rates 100, while the equal case
             // below rates 0, not the 50 that moving a body would give.
             r.exp = 31;
             put_kobold();
         }},
        {"kill body, equal", feat_floor, 0, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_KILL_BODY;
             put_kobold();
         }},
        {"kill body against a unique falls back on move body", feat_floor, 80, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_KILL_BODY | mon2_MOVE_BODY;
             r.exp = 31;
             // A unique cannot be killed this way, so the 100 is lost, but the move body flag
             // still gives a stronger monster its 80.
             races[r_kobold].flags1 = mon1_UNIQUE;
             put_kobold();
         }},
        {"the largest powers compare without wrapping", feat_floor, 80, -1,
         [this](monster_race& r, monster&) {
             r.flags2 |= mon2_MOVE_BODY;
             // The two values differ by one at the top of the 32-bit range. Scaling or adding to
             // them in 32 bits could wrap and reverse the order, losing the 80.
             r.exp = UINT32_MAX;
             races[r_kobold].exp = UINT32_MAX - 1;
             put_kobold();
         }},
        // Open terrain.
        {"water", feat_water, 100, -1, plain},
        {"water, fire breather", feat_water, 0, -1, [](monster_race& r, monster&) { r.spells1 = mspell1_BRTH_FIRE; }},
        {"water, flying fire breather", feat_water, 100, -1,
         [](monster_race& r, monster&) {
             r.spells1 = mspell1_BRTH_FIRE;
             // Flying lifts the bar that water sets for a fire breather.
             r.flags2 |= mon2_FLYING;
         }},
        {"water, u", feat_water, 0, -1, [](monster_race& r, monster&) { r.default_char = 'u'; }},
        {"water, U", feat_water, 0, -1, [](monster_race& r, monster&) { r.default_char = 'U'; }},
        {"water, red E", feat_water, 0, -1,
         [](monster_race& r, monster&) {
             r.default_char = 'E';
             // The symbol alone does not bar an E from water: red and light red do, and blue does
             // not.
             r.default_attr = colour_red;
         }},
        {"water, light red E", feat_water, 0, -1,
         [](monster_race& r, monster&) {
             r.default_char = 'E';
             r.default_attr = colour_light_red;
         }},
        {"water, blue E", feat_water, 100, -1,
         [](monster_race& r, monster&) {
             r.default_char = 'E';
             r.default_attr = colour_blue;
         }},
        {"lava", feat_lava, 0, -1, plain},
        {"lava, fire-proof", feat_lava, 100, -1, [](monster_race& r, monster&) { r.flags3 |= mon3_IM_FIRE; }},
        {"lava, flying with 49 hit points", feat_lava, 0, -1,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_FLYING;
             // Without fire immunity a flyer needs at least 50 current hit points to cross lava,
             // so 49 and 50 pin both sides of the limit.
             m.hit_points = 49;
         }},
        {"lava, flying with 50 hit points", feat_lava, 100, -1,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_FLYING;
             m.hit_points = 50;
         }},
        {"glyph, level 40", feat_warding_glyph, 10, -1, [](monster_race& r, monster&) { r.level = 40; }},
        {"glyph, level 3", feat_warding_glyph, 0, -1, [](monster_race& r, monster&) { r.level = 3; }},
        {"glyph, level 255", feat_warding_glyph, 63, -1, [](monster_race& r, monster&) { r.level = 255; }},
        {"glyph under a monster", feat_warding_glyph, 50, -1,
         [this](monster_race& r, monster&) {
             // A glyph rates a quarter of the level, rounded down: 40 gives 10, 3 gives 0 and 255
             // gives 63. Moving an equal kobold rates 50, and the result is the lower of 63 and
             // 50, not their product of 31.
             r.level = 255;
             r.flags2 |= mon2_MOVE_BODY;
             put_kobold();
         }},
        // Rock.
        {"granite", feat_granite, 0, -1, plain},
        {"granite, passing", feat_granite, 100, -1, flags2(mon2_PASS_WALL)},
        {"magma, tunnelling", feat_magma, 100, -1, flags2(mon2_KILL_WALL)},
        {"quartz with treasure, tunnelling", feat_quartz_treasure, 100, -1, flags2(mon2_KILL_WALL)},
        {"permanent, passing", feat_permanent, 0, -1, flags2(mon2_PASS_WALL | mon2_KILL_WALL)},
        {"the border, passing", feat_solid_permanent, 0, -1, flags2(mon2_PASS_WALL)},
        {"rubble", feat_rubble, 50, -1, plain},
        {"rubble, passing", feat_rubble, 100, -1, flags2(mon2_PASS_WALL)},
        {"rubble, tunnelling", feat_rubble, 100, -1, flags2(mon2_KILL_WALL)},
        {"tree", feat_tree, 50, -1, plain},
        {"tree, tunnelling", feat_tree, 50, -1, flags2(mon2_KILL_WALL)},
        {"tree, passing", feat_tree, 100, -1, flags2(mon2_PASS_WALL)},
        {"tree, flying", feat_tree, 100, -1, flags2(mon2_FLYING)},
        {"tree, animal", feat_tree, 100, -1, [](monster_race& r, monster&) { r.flags3 |= mon3_ANIMAL; }},
        // Doors: open and bash chances, ties bashing.
        {"closed door, no hands", feat_closed_door, 0, 1, plain},
        {"closed door, opening", feat_closed_door, 50, 0, flags2(mon2_OPEN_DOOR)},
        {"closed door, opening or bashing", feat_closed_door, 50, 0, flags2(mon2_OPEN_DOOR | mon2_BASH_DOOR)},
        {"secret door, opening", feat_secret_door, 50, 0, flags2(mon2_OPEN_DOOR)},
        {"closed door, bashing: 20 x 100 / 60", feat_closed_door, 33, 1,
         [](monster_race& r, monster& m) {
             // With level and hit points at 0, a base power of 20 is left against 60 for an
             // unlocked door: 2000 / 60 = 33. Opening rates 0 without its flag, so the bash wins.
             r.flags2 |= mon2_BASH_DOOR;
             r.level = 0;
             m.hit_points = 0;
         }},
        {"lock 7, level 10: 20 x 100 / 245", feat_locked_door_last, 8, 0,
         [](monster_race& r, monster&) {
             // The expected values fit a power of level + 10 against 35 for each step of the lock:
             // 20 x 100 / (35 x 7) = 8, fraction dropped.
             r.flags2 |= mon2_OPEN_DOOR;
             r.level = 10;
         }},
        {"lock 7, level 10, smart", feat_locked_door_last, 16, 0,
         [](monster_race& r, monster&) {
             // Being smart doubles the power: 40 x 100 / 245 = 16.
             r.flags2 |= mon2_OPEN_DOOR | mon2_SMART;
             r.level = 10;
         }},
        {"lock 7, level 10, a p", feat_locked_door_last, 12, 0,
         [](monster_race& r, monster&) {
             r.flags2 |= mon2_OPEN_DOOR;
             r.level = 10;
             // This symbol adds half to the power: 30 x 100 / 245 = 12.
             r.default_char = 'p';
         }},
        {"lock 7, level 10, a smart h", feat_locked_door_last, 24, 0,
         [](monster_race& r, monster&) {
             r.flags2 |= mon2_OPEN_DOOR | mon2_SMART;
             r.level = 10;
             // Both bonuses apply together: 20 x 2 x 1.5 = 60, and 6000 / 245 = 24.
             r.default_char = 'h';
         }},
        {"lock 7, level 0, at least 5", feat_locked_door_last, 5, 0,
         [](monster_race& r, monster&) {
             r.flags2 |= mon2_OPEN_DOOR;
             // 10 x 100 / 245 would be 4, so the lower bound of 5 decides.
             r.level = 0;
         }},
        {"jammed, opening only", feat_jammed_door_first, 0, 1, flags2(mon2_OPEN_DOOR)},
        {"jammed 8, 150 hit points, level 30: 60 x 100 / 480", feat_jammed_door_last, 12, 1,
         [](monster_race& r, monster& m) {
             // The numbers fit a bash power of 20 + level + a fifteenth of the hit points: 20 + 30
             // + 10 = 60, against 60 for each of 8 steps, gives 6000 / 480 = 12.
             r.flags2 |= mon2_BASH_DOOR;
             r.level = 30;
             m.hit_points = 150;
         }},
        {"jammed 8, a troll", feat_jammed_door_last, 18, 1,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_BASH_DOOR;
             // A troll bashes with half as much again: 90 x 100 / 480 = 18.
             r.flags3 |= mon3_TROLL;
             r.level = 30;
             m.hit_points = 150;
         }},
        {"lock 1: opening 28 beats bashing 16", feat_locked_door_first, 28, 0,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_OPEN_DOOR | mon2_BASH_DOOR;
             // Opening gives 10 x 100 / 35 = 28 and bashing 20 x 100 / 120 = 16, so the door is
             // opened.
             r.level = 0;
             m.hit_points = 0;
         }},
        {"lock 1: a tie at 28 bashes", feat_locked_door_first, 28, 1,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_OPEN_DOOR | mon2_BASH_DOOR;
             r.level = 0;
             // 210 hit points add 14 to the bash: 34 x 100 / 120 = 28.3, against 28.6 for opening.
             // They tie only because whole percentages are compared after rounding down.
             m.hit_points = 210;
         }},
        {"the largest race never passes 100", feat_locked_door_first, 100, 1,
         [](monster_race& r, monster& m) {
             r.flags2 |= mon2_OPEN_DOOR | mon2_BASH_DOOR | mon2_SMART;
             r.flags3 |= mon3_GIANT;
             r.level = 255;
             r.default_char = 'p';
             // Both chances go far beyond 100 and are cut there, which makes a tie, and a tie
             // bashes.
             m.hit_points = INT16_MAX;
         }},
        {"a door under a monster", feat_closed_door, 0, 0,
         [this](monster_race& r, monster&) {
             // The kobold brings the chance to 0, yet the flag is still written, and it says open.
             r.flags2 |= mon2_OPEN_DOOR;
             put_kobold();
         }},
    };
    for (const auto& c : cases) {
        // The reset must come before the setup, which overrides the plain values and places the
        // occupant.
        reset_mover();
        set_grid_feature(target_row, target_column, static_cast<uint8_t>(c.feature));
        c.setup(races[r_orc], monster_list[mover]);
        bool bash = true;
        EXPECT_EQ(rate_grid_entry(mover, target_row, target_column, &bash), c.chance) << c.what;
        if (c.bash >= 0) {
            EXPECT_EQ(bash, c.bash == 1) << c.what;
        } else {
            // A single call cannot tell an untouched flag from one written with its old value.
            // Starting once from true and once from false, a write of either value would show up
            // in one of the two.
            bool unchanged = false;
            rate_grid_entry(mover, target_row, target_column, &unchanged);
            EXPECT_TRUE(bash && !unchanged) << c.what;
        }
        // A caller that does not care about bashing may pass null and gets the same chance.
        EXPECT_EQ(rate_grid_entry(mover, target_row, target_column, nullptr), c.chance) << c.what;
    }
}

TEST_F(MonsterTerrain, EntryOffTheMapOrForNoMonsterIsNothing) {
    const struct {
        // Each case has one bad value: a row or column off either end of the map, the empty slot
        // 0, or a slot at the fixture's limit. The rest is valid, so that value alone explains the
        // 0.
        int slot, row, column;
    } cases[] = {{mover, -1, 5}, {mover, 66, 5}, {mover, 5, -1}, {mover, 5, 198}, {0, 5, 5}, {fixture_monster_limit, 5, 5}};
    for (const auto& c : cases) EXPECT_EQ(rate_grid_entry(c.slot, c.row, c.column, nullptr), 0) << c.row << "," << c.column;
    EXPECT_EQ(rate_grid_entry(mover, 0, 5, nullptr), 100);  // the fixture's border row is floor
}

// Asks about a race, not a living monster, so hit points come from the dice. Standing is also
// looser than entering: a plain race may stand on rubble and trees, which rate only 50 to enter.
TEST_F(MonsterTerrain, WhereARaceMayStand) {
    const struct {
        const char* what;
        int feature;
        uint32_t flags2, flags3;
        // Dice matter for flyers over lava, who need 50 points. The average is dice x (sides + 1)
        // / 2, so 10d9 gives 50 and 7d13 gives 49. mon1_FORCE_MAXHP uses dice x sides instead:
        // 5d10 gives 50 and 7d7 gives 49.
        uint8_t hit_dice, hit_sides;
        uint32_t flags1;
        bool allowed;
    } cases[] = {
        {"floor", feat_floor, 0, 0, 11, 10, 0, true},
        {"glyph", feat_warding_glyph, mon2_PASS_WALL, 0, 11, 10, 0, false},
        {"granite", feat_granite, 0, 0, 11, 10, 0, false},
        {"granite, passing", feat_granite, mon2_PASS_WALL, 0, 11, 10, 0, true},
        {"magma, tunnelling", feat_magma, mon2_KILL_WALL, 0, 11, 10, 0, true},
        {"a closed door", feat_closed_door, 0, 0, 11, 10, 0, false},
        {"permanent, passing", feat_permanent, mon2_PASS_WALL, 0, 11, 10, 0, false},
        {"tree", feat_tree, 0, 0, 11, 10, 0, true},
        {"rubble", feat_rubble, 0, 0, 11, 10, 0, true},
        {"lava", feat_lava, 0, 0, 11, 10, 0, false},
        {"lava, fire-proof", feat_lava, 0, mon3_IM_FIRE, 1, 1, 0, true},
        {"lava, flying, 10d9 averages 50", feat_lava, mon2_FLYING, 0, 10, 9, 0, true},
        {"lava, flying, 7d13 averages 49", feat_lava, mon2_FLYING, 0, 7, 13, 0, false},
        {"lava, flying, 7d7 at its maximum", feat_lava, mon2_FLYING, 0, 7, 7, mon1_FORCE_MAXHP, false},
        {"lava, flying, 5d10 at its maximum", feat_lava, mon2_FLYING, 0, 5, 10, mon1_FORCE_MAXHP, true},
        {"water", feat_water, 0, 0, 11, 10, 0, true},
    };
    for (const auto& c : cases) {
        monster_race& r = races[r_kobold];
        r.flags1 = c.flags1;
        r.flags2 = c.flags2;
        r.flags3 = c.flags3;
        r.hit_dice = c.hit_dice;
        r.hit_sides = c.hit_sides;
        set_grid_feature(10, 10, static_cast<uint8_t>(c.feature));
        EXPECT_EQ(can_race_occupy_grid(r_kobold, 10, 10, false), c.allowed) << c.what;
    }
    // Back to plain floor, so that from here on the occupant is what decides.
    set_grid_feature(10, 10, feat_floor);
    store(r_orc, 10, 10);
    EXPECT_FALSE(can_race_occupy_grid(r_kobold, 10, 10, false));
    // The last argument lets an occupied grid pass; it does not lift the limits tested next.
    EXPECT_TRUE(can_race_occupy_grid(r_kobold, 10, 10, true));
    // Row 0 is floor here and rates 100 for entry above, but a race may not be placed on the
    // border.
    EXPECT_FALSE(can_race_occupy_grid(r_kobold, 0, 10, true));
    // One past the last race is refused instead of being read from the table.
    EXPECT_FALSE(can_race_occupy_grid(fixture_race_count, 10, 11, true));
}

TEST_F(MonsterTerrain, ScentAgesAndWhoCanFollowThem) {
    // Age is the stamp minus the clock, so 150 at clock 100 is 50. A stamp of 0 means no scent and
    // reads as -1, as does a grid off the map.
    scent_clock = 100;
    scent_grid[layer_index(5, 5)] = 150;
    EXPECT_EQ(read_scent_age(5, 5), 50);
    EXPECT_EQ(read_scent_age(5, 6), -1);  // no stamp
    EXPECT_EQ(read_scent_age(-1, 5), -1);
    EXPECT_EQ(read_scent_age(5, 198), -1);

    // The kobold stands on the stamped grid, since a monster follows the scent under its own feet.
    const int slot = store(r_kobold, 5, 5);
    const struct {
        char symbol;
        bool unique;
        int age;
        // The limit depends on the symbol: C still follows at 60 but not at 61, and k at 50 but
        // not at 51. W follows only as a unique, and p not even a fresh scent.
        bool follows;
    } cases[] = {
        {'C', false, 60, true},  {'Z', false, 0, true},    {'C', false, 61, false}, {'W', true, 60, true},
        {'W', false, 10, false}, {'k', false, 50, true},   {'k', false, 51, false}, {'o', false, 0, true},
        {'T', true, 50, true},   {'Y', false, 20, true},   {'p', false, 0, false},  {'f', false, 49, true},
    };
    for (const auto& c : cases) {
        races[r_kobold].default_char = static_cast<uint8_t>(c.symbol);
        races[r_kobold].flags1 = c.unique ? mon1_UNIQUE : 0;
        // The highest stamp is 100 + 61 = 161, which fits in a byte.
        scent_grid[layer_index(5, 5)] = static_cast<uint8_t>(scent_clock + c.age);
        EXPECT_EQ(can_follow_scent(slot), c.follows) << c.symbol << " at age " << c.age;
    }
    // C accepts ages up to 60, so a refusal here shows that the -1 of a missing stamp is not taken
    // for a very fresh scent.
    races[r_kobold].default_char = 'C';
    scent_grid[layer_index(5, 5)] = 0;
    EXPECT_FALSE(can_follow_scent(slot));
    EXPECT_FALSE(can_follow_scent(0));
}

}  // namespace
