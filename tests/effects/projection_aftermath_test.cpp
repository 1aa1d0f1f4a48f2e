// What a projection leaves for afterwards: terrain that melts, boils, burns, freezes and
// floods; creatures warped, thrown, blown and sent away; nexus on the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "effects/arc_angles.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_aftermath.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "projection_fixture.h"

namespace {

using messages = std::vector<std::string>;

// Map coordinates in these tests are given relative to this grid, so "east of the player" is a
// larger column.
constexpr int pr = 10, pc = 10;  // the player
// The pass flags decide whom the aftermath may touch: with proj_player alone a monster on the grid
// is left where it is.
constexpr int both = proj_player | proj_monsters;
constexpr int nexus_whorl = 294;  // a library race named "Nexus ..."

// Fixture for calling the aftermath and the throw directly, without a projection before them. The
// tests set up grids, races and the temporary mark by hand, then read back the global level,
// monster list and player. A caster of -1 is the player, a positive one a monster's slot.
class Aftermath : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        // Level 20 is neutral. Runs after the base set-up so that it has the last word; one test
        // raises nexus to 21 to see the resistance work.
        for (int e = 0; e < player_element_count; e++) player->resist_levels[e] = 20;
    }
    static int feature(int row, int column) { return cave_feature[layer_index(row, column)]; }
    static uint8_t flags(int row, int column) { return cave_flags[pack_grid(row, column)]; }
    // Puts on the grid what the earlier passes leave there, so that its removal can be checked.
    static void mark(int row, int column) { cave_flags[pack_grid(row, column)] |= grid_temporary; }
    // Race r with the flags, spells and symbol; a monster of it on the grid.
    static int monster_of(int race, int row, int column, uint32_t flags2 = 0, uint32_t flags3 = 0,
                          uint32_t spells1 = 0, char symbol = 'p', int hit_points = 30000) {
        // This is the shared race record: a second call for the same race changes the monsters of
        // it already placed. The tests therefore give monsters that stand together different race
        // numbers.
        monster_race& r = reshape_race(race);
        r.flags2 = flags2;
        r.flags3 = flags3;
        r.spells1 = spells1;
        r.default_char = static_cast<uint8_t>(symbol);
        const int slot = put_monster(row, column, race);
        // A slot of 0 means the monster could not be placed, and entry 0 must not be written. The
        // default 30000 fits in 16 bits and is enough to outlive the harm done in these tests.
        if (slot) monster_list[slot].hit_points = monster_list[slot].max_hit_points = static_cast<int16_t>(hit_points);
        return slot;
    }
    // Negated, it says that the monster stands on exactly that grid, and the tests use it that way
    // for swaps.
    static bool moved(int slot, int row, int column) {
        return monster_list[slot].row != row || monster_list[slot].column != column;
    }
    static bool player_at(int row, int column) { return player->grid_row == row && player->grid_column == column; }
};

TEST_F(Aftermath, TerrainChangesAtTheirThresholds) {
    // Most rows come in pairs one draw apart, such as 98 and 99, to pin the exact threshold. Where
    // another roll comes first and has to miss, 1799 is fed for it, the top of a range of 1800.
    // Eight water neighbours lift the boiling range from 600 to 3000. For flooding two pools make
    // up for 40 points of damage: 80 with two pools and 120 with none both succeed on 19. Below
    // the minimum no roll is made.
    const struct {
        const char* what;
        int effect;
        uint8_t feature;
        int water_around, damage;
        std::vector<int64_t> rolls;
        int after;
        int64_t range;  // the range of the deciding roll
    } cases[] = {
        {"lava forms", effect_fire, feat_floor, 0, 700, {98}, feat_lava, 1800},
        {"lava does not", effect_fire, feat_floor, 0, 700, {99}, feat_floor, 1800},
        {"rubble melts", effect_hellfire, feat_rubble, 0, 700, {98}, feat_lava, 1800},
        {"boils dry", effect_fire, feat_water, 0, 300, {1799, 98}, feat_floor, 600},
        {"does not boil", effect_fire, feat_water, 0, 300, {1799, 99}, feat_water, 600},
        {"a lake resists", effect_plasma, feat_water, 8, 3200, {1799, 2998}, feat_floor, 3000},
        {"a lake holds", effect_plasma, feat_water, 8, 3200, {1799, 2999}, feat_water, 3000},
        {"tree burns", effect_fire, feat_tree, 0, 200, {1799, 98}, feat_floor, 400},
        {"tree stands", effect_fire, feat_tree, 0, 200, {1799, 99}, feat_tree, 400},
        {"lava to rubble", effect_cold, feat_lava, 0, 400, {98, 0}, feat_rubble, 3},
        {"lava to floor", effect_ice, feat_lava, 0, 400, {98, 1}, feat_floor, 3},
        {"lava stays", effect_cold, feat_lava, 0, 400, {99}, feat_lava, 900},
        {"floods", effect_water, feat_floor, 0, 120, {19}, feat_water, 400},
        {"does not flood", effect_storm, feat_floor, 0, 120, {20}, feat_floor, 400},
        {"floods by its pools", effect_water, feat_floor, 2, 80, {19}, feat_water, 400},
        {"too weak to flood", effect_water, feat_floor, 8, 59, {}, feat_floor, 0},
    };
    // A new level for each row, since the last one may have turned the grid or its neighbours into
    // something else.
    for (const auto& c : cases) {
        open_level(pr, pc);
        set_grid_feature(5, 20, c.feature);
        // Takes the first entries of the neighbour tables: 2 makes two pools, 8 surrounds the
        // grid.
        for (int d = 0; d < c.water_around; d++) set_grid_feature(5 + adjacent_dy[d], 20 + adjacent_dx[d], feat_water);
        // Must be set beforehand, or the check that a changed grid is forgotten would prove
        // nothing.
        cave_flags[pack_grid(5, 20)] |= grid_remembered;
        mark(5, 20);
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        // Changed terrain is not reported through the result, so false is right even in the rows
        // where the grid changes.
        EXPECT_FALSE(apply_projection_aftermath(-1, 5, 20, c.damage, c.effect, both)) << c.what;
        int asked = 0;
        const int64_t* ranges = fed_random_ranges(&asked);
        // The count must match exactly: a skipped or additional roll would shift the meaning of
        // the draws fed after it.
        EXPECT_EQ(asked, static_cast<int>(c.rolls.size())) << c.what;
        // The row too weak to flood asks for nothing, and the index asked - 1 would then be -1.
        if (asked) {
            EXPECT_EQ(ranges[asked - 1], c.range) << c.what;
        }
        stop_feeding_random();
        EXPECT_EQ(feature(5, 20), c.after) << c.what;
        EXPECT_FALSE(flags(5, 20) & grid_temporary) << c.what;
        // Memory is lost exactly when the feature differs from the one laid down; a grid that held
        // keeps it.
        EXPECT_EQ((flags(5, 20) & grid_remembered) == 0, c.after != c.feature) << c.what << ": a change forgets";
    }
    // Anything else answers false at once, and still clears the mark.
    mark(5, 20);
    EXPECT_FALSE(apply_projection_aftermath(-1, 5, 20, 500, effect_acid, both));
    EXPECT_FALSE(flags(5, 20) & grid_temporary);
    // Row -1 lies outside the level, and the call has to answer before it uses the coordinates as
    // an index.
    EXPECT_FALSE(apply_projection_aftermath(-1, -1, 300, 500, effect_fire, both)) << "off the level";
}

TEST_F(Aftermath, GravityWarpsThePlayerAndSendsMonstersAway) {
    // With neither feather fall nor resistance the player is warped without a roll. Either of them
    // earns him one, where 0 still warps him and 1 lets him hold his ground.
    const struct {
        bool feather;
        int nexus_level;
        std::vector<int64_t> rolls;
        bool warped;
    } cases[] = {{false, 20, {}, true}, {true, 20, {0}, true}, {true, 20, {1}, false}, {false, 21, {1}, false}};
    for (const auto& c : cases) {
        open_level(pr, pc);
        player->ability_bytes[ability_feather] = c.feather;
        player->resist_levels[element_nexus] = static_cast<uint8_t>(c.nexus_level);
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        // True in both outcomes: holding one's ground is noticed as well.
        EXPECT_TRUE(apply_projection_aftermath(1, pr, pc, 50, effect_gravity, both));
        stop_feeding_random();
        const messages said = take_messages();
        ASSERT_FALSE(said.empty());
        // Compares the first message alone, because being moved may add others.
        EXPECT_EQ(said[0], c.warped ? "Gravity warps around you." : "You barely hold your ground.");
        EXPECT_EQ(!player_at(pr, pc), c.warped);
    }
    player->ability_bytes[ability_feather] = 0;
    const int m = monster_of(1, 5, 20);
    // Gravity gives a monster no roll here: it is moved, the player sees it vanish, and the answer
    // is true.
    EXPECT_TRUE(apply_projection_aftermath(-1, 5, 20, 50, effect_gravity, both));
    EXPECT_TRUE(moved(m, 5, 20));
    EXPECT_EQ(take_messages(), messages{"The " + std::string(race_name(1)) + " disappears!"});
    // A gravity breather is immune. The result then depends on whether it can be seen: true while
    // visible, false once the flag is cleared below.
    const int g = monster_of(2, 6, 30, 0, 0, mspell1_BRTH_GRAV);
    EXPECT_TRUE(apply_projection_aftermath(-1, 6, 30, 50, effect_gravity, both)) << "seen, though it stays";
    EXPECT_FALSE(moved(g, 6, 30));
    monster_list[g].visible = 0;
    EXPECT_FALSE(apply_projection_aftermath(-1, 6, 30, 50, effect_gravity, both));
    EXPECT_FALSE(apply_projection_aftermath(-1, 6, 30, 50, effect_gravity, proj_player)) << "no monster pass";
}

TEST_F(Aftermath, StormWindAndNexusAndBanishmentAndTeleportOther) {
    // The wind grabs the player without feather fall when the storm is strong enough.
    feed_random_values({1, 11});
    player->character_level = 10;
    apply_projection_aftermath(0, pr, pc, 40, effect_storm, both);
    stop_feeding_random();
    EXPECT_EQ(take_messages(), messages{"The wind grabs you, and whirls you around!"});
    EXPECT_FALSE(player_at(pr, pc));
    // The wind has moved the player, so he must be put back before the second attempt can be
    // judged by his position.
    open_level(pr, pc);
    feed_random_values({1, 10});
    apply_projection_aftermath(0, pr, pc, 40, effect_storm, both);
    stop_feeding_random();
    EXPECT_TRUE(player_at(pr, pc)) << "a roll at his level is not enough";

    // Only a monster caster's wind blows monsters away.
    const int caster = monster_of(1, 20, 40);
    const int weak = monster_of(2, 5, 20, 0, 0, 0, 'p', 10);
    EXPECT_FALSE(apply_projection_aftermath(-1, 5, 20, 50, effect_storm, both));
    EXPECT_FALSE(moved(weak, 5, 20)) << "the player's storm";
    feed_random_values({11});
    monster_list[weak].visible = 1;  // the last pass refreshed its view: out of sight
    EXPECT_TRUE(apply_projection_aftermath(caster, 5, 20, 50, effect_storm, both));
    stop_feeding_random();
    EXPECT_TRUE(moved(weak, 5, 20));
    take_messages();

    // Nexus sends monsters d/5 + 2 away unless they are of nexus.
    const int plain = monster_of(3, 7, 20);
    const int nexus = monster_of(nexus_whorl, 7, 30);
    EXPECT_TRUE(apply_projection_aftermath(-1, 7, 20, 40, effect_nexus, both));
    EXPECT_TRUE(moved(plain, 7, 20));
    // 40 / 5 + 2 = 10 is the farthest that it may land.
    EXPECT_LE(grid_distance(7, 20, monster_list[plain].row, monster_list[plain].column), 10);
    // Staying put is not reported either, unlike the gravity breather that was seen to stay.
    EXPECT_FALSE(apply_projection_aftermath(-1, 7, 30, 40, effect_nexus, both));
    EXPECT_FALSE(moved(nexus, 7, 30)) << "a Nexus whorl stays";
    take_messages();

    // Banishment teaches its flag only when the monster is seen.
    const int undead = monster_of(4, 8, 20, 0, mon3_UNDEAD);
    monster_list[undead].visible = 0;
    // The unseen monster is sent away all the same; what it loses is the report and the lore. Lore
    // is kept by race number, so entry 4 belongs to this race and not to this slot.
    EXPECT_FALSE(apply_projection_aftermath(-1, 8, 20, 30, effect_banish_undead, both));
    EXPECT_TRUE(moved(undead, 8, 20));
    EXPECT_FALSE(monster_lore[4].known_flags[lore_flags3] & mon3_UNDEAD);
    const int evil = monster_of(5, 9, 20, 0, mon3_EVIL);
    const int good = monster_of(6, 9, 25);
    EXPECT_TRUE(apply_projection_aftermath(-1, 9, 20, 30, effect_banish_evil, both));
    EXPECT_TRUE(moved(evil, 9, 20));
    // The monster sent away in plain sight does teach its flag, and the result is true.
    EXPECT_TRUE(monster_lore[5].known_flags[lore_flags3] & mon3_EVIL);
    // A monster without the evil flag is passed over by the same effect.
    EXPECT_FALSE(apply_projection_aftermath(-1, 9, 25, 30, effect_banish_evil, both));
    EXPECT_FALSE(moved(good, 9, 25));
    take_messages();

    // Teleport other: either of them.
    monster_list[good].visible = 1;
    EXPECT_TRUE(apply_projection_aftermath(-1, 9, 25, 30, effect_teleport_other, both));
    EXPECT_TRUE(moved(good, 9, 25));
    // Saved first, because the call moves the player and his old grid is what it must be compared
    // with.
    const int pr0 = player->grid_row, pc0 = player->grid_column;
    EXPECT_TRUE(apply_projection_aftermath(-1, pr0, pc0, 30, effect_teleport_other, both));
    EXPECT_FALSE(player_at(pr0, pc0));
    EXPECT_FALSE(apply_projection_aftermath(-1, 9, 25, 0, effect_teleport_other, both)) << "no one there now";
}

// ---- Throwing ----------------------------------------------------------------------------

TEST_F(Aftermath, EachStepDirectionTakesItsWindowOfAngles) {
    // Angles run from 0 to 179, and each window is tested at its ends and one beyond. Direction 2,
    // east, wraps round: it takes 159 to 179 and 0 to 21. It also takes 255, which direction 4
    // refuses. Windows overlap, so angle 50 suits both 1 (23 to 66) and 7 (46 to 89), and a throw
    // can have more than one way to go.
    const struct {
        int direction;
        std::vector<int> in, out;
    } windows[] = {
        {0, {114, 157}, {113, 158}},           {1, {23, 66}, {22, 67}},
        {2, {0, 21, 159, 179, 255}, {22, 158}}, {3, {68, 112}, {67, 113}},
        {4, {136, 179}, {135, 180, 255}},      {5, {91, 134}, {90, 135}},
        {6, {1, 44}, {0, 45}},                 {7, {46, 89}, {45, 90}},
    };
    for (const auto& w : windows) {
        for (int a : w.in) EXPECT_TRUE(throw_direction_accepts(w.direction, a)) << w.direction << " " << a;
        for (int a : w.out) EXPECT_FALSE(throw_direction_accepts(w.direction, a)) << w.direction << " " << a;
    }
    // Numbers outside 0 to 7 are refused and not used as an index.
    EXPECT_FALSE(throw_direction_accepts(8, 0));
    EXPECT_FALSE(throw_direction_accepts(-1, 0));
}

TEST_F(Aftermath, ACreatureIsPushedAwayAndSwapsWithWhomItMayPass) {
    // The player throws a monster east; the next monster is passed only when worth no more.
    player->character_level = 10;
    const int thrown = monster_of(1, pr, pc + 2);
    const int heavy = monster_of(2, pr, pc + 3);
    // The worth is read from the race at the moment of the throw, so changing it after placing the
    // monsters is enough. 11 against 10 blocks, equal worth lets the thrown one through.
    monster_race_table[1].exp = 10;
    monster_race_table[2].exp = 11;
    throw_creature(-1, pr, pc + 2, 1);
    EXPECT_FALSE(moved(thrown, pr, pc + 2)) << "blocked by a monster worth more";
    monster_race_table[2].exp = 10;
    throw_creature(-1, pr, pc + 2, 1);
    // Both must have changed places: the thrown monster on the other's grid and the heavy one on
    // its own old grid.
    EXPECT_FALSE(moved(thrown, pr, pc + 3) || moved(heavy, pr, pc + 2)) << "swapped";

    // A thrown monster passes the player only when its level is at least twice his.
    open_level(pr, pc);
    // Two grids west of the player with the small monster between them, so the push away from it
    // leads straight into the player.
    const int caster = monster_of(3, pr, pc - 2);
    const int small = monster_of(4, pr, pc - 1);
    // The player is still level 10 from above. 19 falls one short of twice that and blocks; 20 is
    // enough.
    monster_race_table[4].level = 19;
    throw_creature(caster, pr, pc - 1, 1);
    EXPECT_FALSE(moved(small, pr, pc - 1));
    monster_race_table[4].level = 20;
    throw_creature(caster, pr, pc - 1, 1);
    EXPECT_FALSE(moved(small, pr, pc));
    // The player is not pushed ahead but takes the grid that the monster left.
    EXPECT_TRUE(player_at(pr, pc - 1));

    // The thrown player passes a monster only when its level is at most twice his.
    open_level(pr, pc);
    const int from = monster_of(3, pr, pc - 2);
    const int big = monster_of(5, pr, pc + 1);
    // The limit is again twice level 10: at 21 the way is shut, at 20 the two swap.
    monster_race_table[5].level = 21;
    // Even with two steps to spend he stays, so a blocked throw is not forced through by a longer
    // one.
    throw_creature(from, pr, pc, 2);
    EXPECT_TRUE(player_at(pr, pc));
    monster_race_table[5].level = 20;
    throw_creature(from, pr, pc, 1);
    EXPECT_TRUE(player_at(pr, pc + 1));
    EXPECT_FALSE(moved(big, pr, pc));
}

TEST_F(Aftermath, ThrowsStopInRubbleAndTreesAndByWalls) {
    const struct {
        char what;
        const char* text;
    } stops[] = {{':', "You come to rest in some rubble."}, {'T', "You come to rest in some trees."}};
    for (const auto& s : stops) {
        // The first character lies at column pc - 2, under the caster. The player is the third,
        // and the rubble or tree the fifth, at pc + 2.
        draw({"..@." + std::string(1, s.what) + "..."}, pr, pc - 2);
        const int caster = monster_of(1, pr, pc - 2);
        // Eight steps are given and two are used: the stop throws the rest away.
        throw_creature(caster, pr, pc, 8);
        EXPECT_TRUE(player_at(pr, pc + 2)) << s.what << ": stopped at once";
        EXPECT_EQ(take_messages(), messages{s.text});
    }
    // A wall on the eighth direction tried stops the throw: said only to the player.
    draw({"..@#"}, pr, pc - 2);
    const int caster = monster_of(1, pr, pc - 2);
    // The draw picks the first direction, and the search goes on from there in a circle: 3, 4, 5,
    // 6, 7, 0, 1 and finally 2, which is east and the way to the wall.
    feed_random_values({3});  // east is tried last
    throw_creature(caster, pr, pc, 1);
    stop_feeding_random();
    EXPECT_EQ(take_messages(), messages{"You come to rest next to a wall."});
    feed_random_values({2});  // east first: the step is used up without a word
    throw_creature(caster, pr, pc, 1);
    stop_feeding_random();
    EXPECT_EQ(take_messages(), messages{});
    // A monster says nothing.
    draw({"@..#"}, pr, pc);
    const int m = monster_of(2, pr, pc + 2);
    // The same wall and the same order as for the player, so the silence comes from the creature
    // being a monster.
    feed_random_values({3});
    throw_creature(-1, pr, pc + 2, 1);
    stop_feeding_random();
    EXPECT_FALSE(moved(m, pr, pc + 2));
    EXPECT_EQ(take_messages(), messages{});
}

TEST_F(Aftermath, OnTheSourceGridOnlyEastAndFarAwayTheAngleIsScaled) {
    // The player's own push: only east.
    for (int seed = 1; seed <= 8; seed++) {
        open_level(pr, pc);
        // Several seeds vary the direction the search starts with, yet the landing grid must be
        // the same for each.
        seed_random(static_cast<uint32_t>(seed));
        throw_creature(-1, pr, pc, 1);
        EXPECT_TRUE(player_at(pr, pc + 1)) << seed;
    }
    // A monster 40 and 60 grids away still goes away from the source.
    const struct {
        int row, column;
        int dy, dx;  // the one direction it may take
    } far[] = {{pr, pc + 40, 0, 1}, {pr + 30, pc + 60, 0, 1}, {pr + 40, pc, 1, 0}};
    // The distances lie beyond what can be looked up directly, so the offset must be scaled down
    // without losing its direction.
    for (const auto& f : far) {
        open_level(pr, pc);
        const int m = monster_of(1, f.row, f.column);
        throw_creature(-1, f.row, f.column, 1);
        EXPECT_TRUE(moved(m, f.row, f.column)) << f.row << "," << f.column;
        // Projects the step on the direction away from the source. A move from column pc + 40 to
        // pc + 41 gives 1; a step back towards the player would give -1 and fail.
        EXPECT_GE((monster_list[m].row - f.row) * f.dy + (monster_list[m].column - f.column) * f.dx, 0);
    }
}

TEST_F(Aftermath, LandingsInWaterAndLava) {
    draw({"..@^."}, pr, pc - 2);
    // Laid after the map is drawn, directly behind the lava at pc + 1, so two throws of one step
    // visit both.
    set_grid_feature(pr, pc + 2, feat_water);
    // Enough to survive the lava, as he has to be alive for the second throw.
    player->hit_points_now = 1000;
    const int caster = monster_of(1, pr, pc - 2);
    // The player is thrown into lava, then on into water.
    throw_creature(caster, pr, pc, 1);
    ASSERT_TRUE(player_at(pr, pc + 1));
    const messages said = take_messages();
    ASSERT_FALSE(said.empty());
    // The first message alone is compared, since the burn may add more.
    EXPECT_EQ(said[0], "You are thrown into molten lava!");
    EXPECT_LT(player->hit_points_now, 1000);
    throw_creature(caster, pr, pc + 1, 1);
    ASSERT_TRUE(player_at(pr, pc + 2));
    // The whole list is compared here: coming to rest in water says this and nothing else.
    EXPECT_EQ(take_messages(), messages{"You come to rest in a pool of water."});

    // Monsters that drown or burn; a survivor is sent 3 away.
    const struct {
        uint8_t feature;
        uint32_t flags2, flags3, spells1;
        char symbol;
        int hit_points;
        bool hurt;
        const char* note;
    } cases[] = {
        {feat_water, 0, 0, 0, 'u', 1, true, " is drowned."},
        {feat_water, 0, 0, mspell1_BRTH_FIRE, 'd', 1, true, " is drowned."},
        {feat_water, mon2_FLYING, 0, mspell1_BRTH_FIRE, 'd', 5, false, nullptr},
        {feat_water, 0, 0, 0, 'p', 5, false, nullptr},
        {feat_lava, 0, 0, 0, 'p', 1, true, " is burnt up."},
        {feat_lava, 0, mon3_IM_FIRE, 0, 'p', 5, false, nullptr},
        {feat_lava, mon2_FLYING, 0, 0, 'p', 5, false, nullptr},
        {feat_lava, 0, 0, 0, 'p', 30000, true, nullptr},
    };
    for (const auto& c : cases) {
        open_level(pr, pc);
        set_grid_feature(pr, pc + 2, c.feature);
        const int m = monster_of(2, pr, pc + 1, c.flags2, c.flags3, c.spells1, c.symbol, c.hit_points);
        // The player at pc throws it one step east, from pc + 1 onto the prepared grid.
        throw_creature(-1, pr, pc + 1, 1);
        const std::string what = std::string(1, c.symbol) + " in " + std::to_string(c.feature);
        if (c.note) {
            EXPECT_FALSE(is_live_monster(m)) << what;
            const messages said = take_messages();  // out of sight: "It"
            // Exactly one message: the death is told once, with no word about coming to rest.
            ASSERT_EQ(said.size(), 1u) << what;
            EXPECT_EQ(said[0], std::string("It") + c.note) << what;
        } else if (c.hurt) {
            ASSERT_TRUE(is_live_monster(m)) << what;
            EXPECT_LT(monster_list[m].hit_points, 30000) << what;
            // A survivor has left the lava grid, so it is not found where the throw put it down.
            EXPECT_TRUE(moved(m, pr, pc + 2)) << what << ": sent away";
        } else {
            // Unharmed creatures keep their exact points and stay where they landed.
            EXPECT_EQ(monster_list[m].hit_points, c.hit_points) << what;
            EXPECT_FALSE(moved(m, pr, pc + 2)) << what;
        }
        // Drops what the outcomes without a note may have said, so that the next row can count on
        // a list of its own.
        take_messages();
    }
}

TEST_F(Aftermath, ForceThrowsWhoeverIsThereUnlessItBreathesForce) {
    const int m = monster_of(1, pr, pc + 1);
    mark(pr, pc + 1);
    apply_projection_aftermath(-1, pr, pc + 1, 40, effect_force, both);
    EXPECT_TRUE(moved(m, pr, pc + 1));
    EXPECT_EQ(monster_list[m].row, pr) << "east only, away from the player";
    // Beyond pc + 2 from a start at pc + 1 means at least two steps: 40 points throw farther than
    // a mere push.
    EXPECT_GT(monster_list[m].column, pc + 2);
    EXPECT_FALSE(flags(pr, pc + 1) & grid_temporary);
    // Two rows lower, clear of the path of the first monster.
    const int r = monster_of(2, pr + 2, pc + 1, 0, 0, mspell1_BRTH_FORCE);
    apply_projection_aftermath(-1, pr + 2, pc + 1, 40, effect_force, both);
    EXPECT_FALSE(moved(r, pr + 2, pc + 1));
}

// ---- Nexus on the player -----------------------------------------------------------------

TEST_F(Aftermath, NexusOutcomesOnThePlayer) {
    // 0-2 far; 3-4 next to the caster, or far without a live one.
    for (int64_t roll : {0, 2, 3, 4}) {
        // 0 and 2 are the ends of the first outcome, 3 and 4 make up the second. Running both with
        // and without a caster shows that the second falls back on the first when there is nobody
        // to land beside.
        for (bool with_caster : {true, false}) {
            open_level(pr, pc);
            // Far from the player, so that landing near it cannot be mistaken for a short jump
            // from his own grid.
            const int caster = monster_of(1, 40, 100);
            // Fixes the kind of outcome alone; the landing grid is left to chance, hence the
            // bounds on distance below.
            feed_random_values({roll});
            inflict_nexus_on_player(with_caster ? caster : 0);
            stop_feeding_random();
            const int near = grid_distance(player->grid_row, player->grid_column, 40, 100);
            if (roll >= 3 && with_caster) {
                EXPECT_LE(near, 2) << roll;
            } else {
                EXPECT_GT(grid_distance(player->grid_row, player->grid_column, pr, pc), 3) << roll << with_caster;
            }
        }
    }
    // 5: a saving throw or a level shift.
    player->saving_throw = 100;
    feed_random_values({5, 0});
    inflict_nexus_on_player(0);
    EXPECT_EQ(take_messages(), messages{"You resist the effects!"});
    player->saving_throw = 0;
    feed_random_values({5, 99, 0});
    // Cleared first, so that finding it set can only be the work of this call.
    player->leaving_level_flag = 0;
    inflict_nexus_on_player(0);
    EXPECT_EQ(player->leaving_level_flag, 1);
    take_messages();
    stop_feeding_random();
    // 6: two different stats swap both their peak and their current values.
    for (int s = 0; s < stat_count; s++) {
        player->stat_peak[s] = static_cast<int16_t>(10 + s);
        player->stat_now[s] = static_cast<int16_t>(20 + s);
    }
    player->update_flags = 0;
    // 6 picks the outcome and 99 fails the saving throw. Stat 2 is drawn first; the next two draws
    // name it again and are rejected, until 4 gives a different one. So peaks 12 and 14 change
    // places, as do 22 and 24.
    feed_random_values({6, 99, 2, 2, 2, 4});
    inflict_nexus_on_player(0);
    stop_feeding_random();
    EXPECT_EQ(take_messages(), messages{"Your body starts to scramble..."});
    EXPECT_EQ(player->stat_peak[2], 14);
    EXPECT_EQ(player->stat_peak[4], 12);
    EXPECT_EQ(player->stat_now[2], 24);
    EXPECT_EQ(player->stat_now[4], 22);
    // A stat that was not drawn keeps its value.
    EXPECT_EQ(player->stat_now[0], 20);
    // Swapped stats change what is derived from them, so the recalculation must have been asked
    // for.
    EXPECT_TRUE(player->update_flags & update_bonuses);
}

}  // namespace

namespace {

// Through the engine: a monster's nexus ball at the player, who is first in its list, with two
// more monsters inside. When he lands by the caster, the others are still sent away.
TEST_F(Aftermath, AMonstersNexusBallAtThePlayerStillSendsTheOthersAway) {
    constexpr int ball = proj_stop_at_monster | proj_grids | proj_objects | proj_monsters | proj_player;
    // Guards against an empty success: if no seed brings him beside the caster, the checks in the
    // loop never run, and the last line must fail.
    bool landed_by_caster = false;
    for (uint32_t seed = 1; seed <= 60 && !landed_by_caster; seed++) {
        open_level(pr, pc);
        // Lights the inside of the level and puts it in view, leaving out the outer border.
        for (int y = 1; y < level_height - 1; y++)
            for (int x = 1; x < level_width - 1; x++)
                cave_flags[pack_grid(y, x)] |= grid_glowing | grid_in_view | grid_seen | grid_remembered;
        player->hit_points_now = 1000;
        // Twelve columns away, outside the ball's radius of 2, while the other two stand next to
        // the player and inside it.
        const int caster = monster_of(1, pr, pc + 12);
        const int west = monster_of(2, pr, pc - 1);
        const int south = monster_of(3, pr + 1, pc);
        // Seeded last, after the level and monsters are ready, so the draws of the cast start from
        // the seed itself.
        seed_random(seed);
        cast_projection(caster, 2, pr, pc, 30, effect_nexus, ball, 0, 0);
        take_messages();
        // Seeds with another nexus outcome, or a landing farther off, do not show the case in
        // question and are skipped.
        if (grid_distance(player->grid_row, player->grid_column, pr, pc + 12) > 1) continue;
        landed_by_caster = true;
        EXPECT_TRUE(moved(west, pr, pc - 1)) << seed;
        EXPECT_TRUE(moved(south, pr + 1, pc)) << seed;
        // Searches the whole level, borders included: a mark left behind would mean that the
        // aftermath broke off before it had dealt with all its grids.
        for (int y = 0; y < level_height; y++)
            for (int x = 0; x < level_width; x++) ASSERT_FALSE(flags(y, x) & grid_temporary) << y << "," << x;
    }
    EXPECT_TRUE(landed_by_caster) << "some seed lands him by the caster";
}

}  // namespace
