/*
 * Runs the area effects over monsters placed in a room and checks whom they reach and what
 * follows. Some tests record the projection passes through a seam, which shows effect and power
 * without changing a monster; the others let the effect run and look at hit points, sleep, speed,
 * races and messages. View and distance from the player are written straight into the grid flags
 * and monster records, so these cases do not depend on where the player stands. Random draws that
 * set a cost are fed in beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/area_effects.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "foundation/random.h"
#include "interface/options.h"
#include "monsters/monster_races.h"
#include "support/headless.h"
#include "interface/player_record.h"
#include "monster_effects_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"

namespace {

std::vector<projection_pass_call> passes;

// Answers true, so the members under test report that something was noticed.
bool record_pass(const projection_pass_call& call) {
    passes.push_back(call);
    return true;
}

class AreaEffects : public MonsterEffectsTest {
protected:
    void SetUp() override {
        MonsterEffectsTest::SetUp();
        reshape(plain_race, 5);
        // A known, large amount, so the genocide tests can read the cost as a plain difference.
        player->hit_points_max = player->hit_points_now = 1000;
        passes.clear();
    }
    void TearDown() override {
        // The seam, the option and the themed level are global; left set, they would change what
        // later tests see.
        projection_pass_seam = nullptr;
        options->option_values[opt_adult_small_device] = 0;
        player->themed_level_now = 0;
        MonsterEffectsTest::TearDown();
    }
    static void in_view(int row, int column) { cave_flags[pack_grid(row, column)] |= grid_in_view; }
    // The monster pass calls seen, as (slot on the grid, effect, damage).
    static std::vector<std::vector<int>> monster_passes() {
        // The slot is looked up on the map now, not when the pass ran. That works because recorded
        // passes leave the monsters standing where they were.
        std::vector<std::vector<int>> out;
        for (const auto& c : passes)
            if (c.pass == pass_monster)
                out.push_back({cave_monster_index[layer_index(c.row, c.column)], c.effect, c.damage});
        return out;
    }
};

TEST_F(AreaEffects, EachInViewMemberReachesEveryMonsterInViewOnceWithItsEffectAndPower) {
    const int seen1 = put(plain_race, 5, 20), seen2 = put(plain_race, 15, 40);
    put(plain_race, 8, 30);  // not in view
    in_view(5, 20);
    in_view(15, 40);
    // Haste takes its power from the level, so 23 must show up there and differ from the 7 given
    // to the others. Hold undead has no power and expects 0.
    player->character_level = 23;
    struct member {
        bool (*run)();
        int effect, power;
    };
    const member members[] = {
        {[] { return haste_monsters_in_view(); }, effect_haste_monster, 23},
        {[] { return slow_monsters_in_view(7); }, effect_slow_monster, 7},
        {[] { return sleep_monsters_in_view(7); }, effect_sleep_monster, 7},
        {[] { return scare_monsters_in_view(7); }, effect_scare, 7},
        {[] { return confuse_monsters_in_view(7); }, effect_confuse_monster, 7},
        {[] { return banish_evil_in_view(7); }, effect_banish_evil, 7},
        {[] { return turn_undead_in_view(7); }, effect_turn_undead, 7},
        {[] { return turn_evil_in_view(7); }, effect_turn_evil, 7},
        {[] { return dispel_undead_in_view(7); }, effect_dispel_undead, 7},
        {[] { return dispel_evil_in_view(7); }, effect_dispel_evil, 7},
        {[] { return dispel_demons_in_view(7); }, effect_dispel_demons, 7},
        {[] { return dispel_all_in_view(7); }, effect_dispel_all, 7},
        {[] { return snuff_life_in_view(7); }, effect_snuff_life, 7},
        {[] { return dispel_life_in_view(7); }, effect_dispel_life, 7},
        {[] { return shine_weak_light_in_view(7); }, effect_weak_light, 7},
        {[] { return hold_undead_in_view(); }, effect_hold_undead, 0},
    };
    projection_pass_seam = record_pass;
    for (const member& m : members) {
        passes.clear();
        EXPECT_TRUE(m.run()) << m.effect;
        // The lists are compared whole and in order, so a second hit on a monster, a hit on the
        // unseen one or a swapped order fails too.
        const std::vector<std::vector<int>> want = {{seen1, m.effect, m.power}, {seen2, m.effect, m.power}};
        EXPECT_EQ(monster_passes(), want) << m.effect;
        // A grid pass would mean that the effect also touched the floor.
        for (const auto& c : passes) EXPECT_NE(c.pass, pass_grid) << m.effect;
    }
}

TEST_F(AreaEffects, InViewDispelHurtsOnlyTheMonstersInViewAndNothingInViewIsNotNoticed) {
    // Asked before any monster is placed, so there is nothing to notice.
    EXPECT_FALSE(dispel_all_in_view(10));
    const int seen = put(plain_race, 5, 20), unseen = put(plain_race, 8, 30);
    in_view(5, 20);
    // No seam is set here, so the damage is really dealt: 10 points to the one in view and none to
    // the other.
    EXPECT_TRUE(dispel_all_in_view(10));
    EXPECT_EQ(monster_list[seen].max_hit_points - monster_list[seen].hit_points, 10);
    EXPECT_EQ(monster_list[unseen].hit_points, monster_list[unseen].max_hit_points);
}

TEST_F(AreaEffects, NearGridReachesMonstersInSightWithinRangeAndTheOneOnThePoint) {
    // A wall cuts off column 40 from the point at (10, 30).
    for (int row = room_first_row; row <= room_last_row; row++) set_grid_feature(row, 35, feat_granite);
    // The wall is closed along the whole column and opened again at row 10 alone. So (10, 48) is
    // seen through the gap, 18 grids away, while (4, 40) is nearer but stays hidden.
    const int on_point = put(plain_race, 10, 30), near = put(plain_race, 12, 25);
    put(plain_race, 4, 40);  // behind the wall
    const int far_in_sight = put(plain_race, 10, 48);
    set_grid_feature(10, 35, feat_floor);  // a gap lets the far one see the point
    projection_pass_seam = record_pass;
    EXPECT_TRUE(project_on_monsters_near_grid(10, 30, 9, effect_dispel_all));
    std::vector<std::vector<int>> want = {
        {on_point, effect_dispel_all, 9}, {near, effect_dispel_all, 9}, {far_in_sight, effect_dispel_all, 9}};
    EXPECT_EQ(monster_passes(), want);

    // Small devices halve the reach to 10 grids.
    options->option_values[opt_adult_small_device] = 1;
    passes.clear();
    project_on_monsters_near_grid(10, 30, 9, effect_dispel_all);
    // At a reach of 10 the monster 18 grids off drops out, and the one five columns away stays.
    want = {{on_point, effect_dispel_all, 9}, {near, effect_dispel_all, 9}};
    EXPECT_EQ(monster_passes(), want);
    // A point outside the level gives false, though the seam would answer true for a monster
    // reached.
    EXPECT_FALSE(project_on_monsters_near_grid(-1, 500, 9, effect_dispel_all));
}

TEST_F(AreaEffects, RousingWakesNearSleepersOnceAndHasteWakesAllButTheCaster) {
    struct sleeper {
        int distance;
        bool wakes, themed_wakes;
    };
    // The limit is 40 grids on a normal level and 20 on a themed one, and the limit itself is out:
    // 39 wakes and 40 does not, 19 wakes and 20 does not.
    const sleeper sleepers[] = {{5, true, true}, {19, true, true}, {20, true, false}, {39, true, false},
                                {40, false, false}};
    for (const bool themed : {false, true}) {
        clear_monster_list();
        player->themed_level_now = themed ? 1 : 0;
        std::vector<int> slots;
        for (int i = 0; i < 5; i++) {
            slots.push_back(put(plain_race, 4 + i, 20));
            monster_list[slots.back()].sleep_counter = 50;
            // Written over whatever placing the monster worked out, so the distance is exactly the
            // one in the table.
            monster_list[slots.back()].player_distance = static_cast<uint8_t>(sleepers[i].distance);
        }
        new_messages();
        rouse_nearby_monsters(0, false);
        for (int i = 0; i < 5; i++)
            EXPECT_EQ(monster_list[slots[i]].sleep_counter == 0, themed ? sleepers[i].themed_wakes : sleepers[i].wakes)
                << sleepers[i].distance << " themed " << themed;
        // One text, however many wake.
        EXPECT_EQ(new_messages(), std::vector<std::string>{"You hear a sudden stirring in the distance!"});
        rouse_nearby_monsters(0, false);  // those left sleep too far away: no text
        EXPECT_TRUE(new_messages().empty());
    }
    player->themed_level_now = 0;

    clear_monster_list();
    // With haste asked for, distance does not count: both others wake at 200, far beyond the 40
    // above.
    const int caster = put(plain_race, 4, 20), slow = put(plain_race, 5, 20), fast = put(plain_race, 6, 20);
    for (int s : {caster, slow, fast}) {
        monster_list[s].sleep_counter = 50;
        monster_list[s].player_distance = 200;
        // Cleared so that mflag_active, checked below, can come from the call alone.
        monster_list[s].mflag = 0;
    }
    monster_list[fast].current_speed = 130;
    new_messages();
    rouse_nearby_monsters(caster, true);
    EXPECT_TRUE(new_messages().empty());
    EXPECT_EQ(monster_list[caster].sleep_counter, 50);
    EXPECT_EQ(monster_list[caster].current_speed, 110);
    for (int s : {slow, fast}) {
        EXPECT_EQ(monster_list[s].sleep_counter, 0);
        EXPECT_TRUE(monster_list[s].mflag & mflag_active);
    }
    // 110 becomes 120, while the one already at 130 gains nothing.
    EXPECT_EQ(monster_list[slow].current_speed, 120);
    EXPECT_EQ(monster_list[fast].current_speed, 130);
}

TEST_F(AreaEffects, GenocideBySymbolTakesTheRaceButUniquesAndVaultsAndCostsPerKill) {
    // The unique shares the symbol 't' with the plain race, so it is being unique that spares it;
    // the 'v' race is spared by its symbol.
    reshape(other_race, 5, mon1_UNIQUE);  // a unique 't'
    reshape(nexus_race, 5, 0, 0, 0, 0, 'v');
    const int plain1 = put(plain_race, 5, 20), plain2 = put(plain_race, 6, 40), vaulted = put(plain_race, 7, 50),
              unique = put(other_race, 8, 20), other = put(nexus_race, 9, 20);
    cave_flags[pack_grid(7, 50)] |= grid_vault;
    bool took = true;
    const int hp = player->hit_points_now;
    // Escape at the prompt gives false and costs nothing.
    run_keys_through_term("\\e", [&] { took = genocide_by_symbol(); });
    EXPECT_FALSE(took);
    EXPECT_EQ(player->hit_points_now, hp);
    EXPECT_EQ(monster_list[plain1].race, plain_race);
    // One draw per kill, each costing the draw plus one: 3 and 0 cost 4 and 1 hit points. The
    // monster in the vault is not killed and takes no draw.
    feed_random_values({3, 0});
    run_keys_through_term("t", [&] { took = genocide_by_symbol(); });
    EXPECT_TRUE(took);
    EXPECT_EQ(player->hit_points_now, hp - 4 - 1);
    EXPECT_EQ(monster_list[plain1].race, 0);
    EXPECT_EQ(monster_list[plain2].race, 0);
    EXPECT_EQ(monster_list[vaulted].race, plain_race);
    EXPECT_EQ(monster_list[unique].race, other_race);
    EXPECT_EQ(monster_list[other].race, nexus_race);
    // No monster has this symbol, so the answer is false.
    run_keys_through_term("z", [&] { took = genocide_by_symbol(); });
    EXPECT_FALSE(took);
}

TEST_F(AreaEffects, MassGenocideTakesTheNearOnesWithinItsReach) {
    struct reach {
        int distance;
        bool small, goes;
    };
    // The reach is 20 grids, or 10 with small devices, and here the limit itself is in: 20 goes
    // and 21 stays.
    const reach cases[] = {{20, false, true}, {21, false, false}, {10, true, true}, {11, true, false}};
    for (const reach& c : cases) {
        clear_monster_list();
        options->option_values[opt_adult_small_device] = c.small;
        const int slot = put(plain_race, 5, 20);
        monster_list[slot].player_distance = static_cast<uint8_t>(c.distance);
        const int hp = player->hit_points_now;
        feed_random_values({2});
        EXPECT_EQ(genocide_nearby_monsters(), c.goes) << c.distance;
        EXPECT_EQ(monster_list[slot].race == 0, c.goes) << c.distance;
        // The draw of 2 plus one makes 3 for the single kill; out of reach nothing is paid.
        EXPECT_EQ(hp - player->hit_points_now, c.goes ? 3 : 0) << c.distance;
        // When nothing is in reach the fed value is left over, and the next case would draw it.
        stop_feeding_random();
    }
}

TEST_F(AreaEffects, ProbingTellsEachVisibleMonsterInViewThenThatsAll) {
    // With nobody to probe even the opening "Probing..." is left out.
    EXPECT_FALSE(probe_visible_monsters());
    EXPECT_TRUE(new_messages().empty());
    // Mana is told for a race that has some: the race with 0 gets hit points alone, the other its
    // current 7 and not the race's 9.
    monster_race_table[plain_race].mana = 0;
    reshape(other_race, 5);
    monster_race_table[other_race].mana = 9;
    const int a = put(plain_race, 5, 20, 33), b = put(other_race, 6, 20, 44);
    // This one is in view but not visible, the next visible but not in view; both conditions must
    // hold to be probed.
    put(plain_race, 7, 20, 55, false);  // unseen
    put(plain_race, 8, 20, 66);         // out of view
    monster_list[b].current_mana = 7;
    for (int row : {5, 6, 7}) in_view(row, 20);
    EXPECT_TRUE(probe_visible_monsters());
    EXPECT_EQ(new_messages(), (std::vector<std::string>{"Probing...", told_name(a) + " has 33 hit points.",
                                                         told_name(b) + " has 44 hit points and 7 mana.", "That's all."}));
}

}  // namespace
