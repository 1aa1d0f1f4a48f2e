// The prayers of the holy books and the druidic lore of the stones: what each one projects, how
// far, how hard, the counters it sets, its messages and what a cancel costs.
#include "game/prayers_and_lore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "effects/aimed_effects.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "data/chosen_records.h"
#include "data/player_records.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "game/command_table.h"
#include "game/spell_casting.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/key_buttons.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Casts spells by number at a chosen casting level and compares the projections, counters,
// messages and outcomes with tables of expected values. The fixture's run gives a spell a blank
// context and scripted keys; two seams copy what is projected, one at the aimed wrappers and one
// at the passes of a projection. Random values can be fed in the order a spell draws them, which
// pins down the exact sums. The player, the level, the seams and the feed are shared by the tests,
// so a test clears what it records and the tear-down resets the rest.
bool has(const strings& messages, const std::string& text) {
    for (const auto& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

// What the aimed wrappers were asked to project, and the passes of real projections.
std::vector<aimed_projection_call> aimed_calls;
std::vector<projection_pass_call> pass_calls;
// Installed as aimed_projection_seam by the tests that need it. The requests are copied in order,
// so a spell of several parts can be checked part by part.
bool record_aimed(const aimed_projection_call& call) {
    aimed_calls.push_back(call);
    return true;
}
// Installed as projection_pass_seam. One projection makes many entries, since each tells its pass
// and its grid, so the tests pick out the entries they want.
bool record_pass(const projection_pass_call& call) {
    pass_calls.push_back(call);
    return true;
}

class PrayersAndLore : public GameTest {
protected:
    // Kept after run returns, because some spells only leave a request in it, such as the shape to
    // take.
    cast_context cast;
    cast_outcome outcome = cast_done;

    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        see_player_grid();
        aimed_calls.clear();
        pass_calls.clear();
    }
    // Both seams are taken off and the feed is stopped before the base tear-down, so nothing later
    // is recorded or drawn from a test's list. Screens still covered by an interrupted prompt are
    // uncovered one by one.
    void TearDown() override {
        aimed_projection_seam = nullptr;
        projection_pass_seam = nullptr;
        stop_feeding_random();
        while (screen_cover_depth > 0) restore_screen();
        small_screen_flag = 0;
        player->specialties_in_use = 0;
        player->command_heading = 0;
        player->leaving_level_flag = 0;
        player->special_attack_flags = 0;
        player->shape_index = 0;
        // Needed after the test that points the magic record at a local variable, which no longer
        // exists by now.
        point_player_records();
        repeat_buffer = repeat_record{};
        clear_monster_list();
        std::memset(trap_detect_map, 0, flag_grid_count);  // the fixture level does not clear it
        GameTest::TearDown();
    }
    // The flag belongs to the level, so a test that calls build_fixture_level has to call this
    // again afterwards.
    static void see_player_grid() { cave_flags[pack_grid(player->grid_row, player->grid_column)] |= grid_seen; }
    // The spell at the casting level, its questions answered by the keys.
    std::string run(int number, int level, const char* keys, int beam = 0) {
        cast = cast_context{};
        cast.level = level;
        cast.beam = beam;
        // An answer kept for repeating, or a direction left in command_heading, would be used in
        // place of the keys, and the spell would then never ask.
        repeat_buffer = repeat_record{};
        player->command_heading = 0;
        // The outcome is assigned only once the spell returns. If the keys run out at a prompt it
        // still holds the value from an earlier cast, so such tests look at waited_at_end instead.
        std::string shown = play(keys, [&] { outcome = cast_prayer_or_lore_spell(number, &cast); });
        while (screen_cover_depth > 0) restore_screen();
        return shown;
    }
    // Returns the monster's slot, or 0 if it could not be placed. The 5000 hit points let it
    // outlive a whole table of spells. The grid is marked as in view only on request, since the
    // spells on monsters in view go by that mark.
    static int put_monster(int row, int column, int race, bool in_view) {
        if (!place_single_monster(row, column, race, false)) return 0;
        const int slot = cave_monster_index[layer_index(row, column)];
        monster_list[slot].visible = 1;
        monster_list[slot].hit_points = monster_list[slot].max_hit_points = 5000;
        if (in_view) cave_flags[pack_grid(row, column)] |= grid_in_view;
        return slot;
    }
    // Writes the first place and sets the count to 1, so a specialty learnt before is replaced,
    // not added to.
    static void learn(int specialty) {
        player->learned_specialties[0] = static_cast<uint8_t>(specialty);
        player->specialties_in_use = 1;
    }
};

// How a projection is told apart: by its target grid, its stop, beam and arc flags, and its source
// diameter. The two bursts differ in their centre: one is thrown in a direction, the other starts
// on the player.
enum shape_kind { bolt, beam, bolt_or_beam, ball, aimed_burst, burst, cone, adjacent, any_shape };

// Each aimed or bursting spell: its effect type, damage (or power) within its dice, its radius
// and its shape, at two casting levels. -1 for an effect the rolls choose.
TEST_F(PrayersAndLore, WhatEachSpellProjects) {
    aimed_projection_seam = record_aimed;
    // The bounds are the least and greatest result of the dice. Spell 138 gives 4 to 32 at level
    // 10, four eight-sided dice, and 10 to 80 at level 40, ten of them. Spell 120 gives 31 to 130,
    // which is 3 * 10 plus a roll of 1 to 100. Where both bounds are equal no dice are rolled: 118
    // at level 41 gives 41 * 3 / 2 = 61, cut to a whole number.
    const struct {
        int number, level;
        shape_kind shape;
        int effect, low, high, radius;
    } rows[] = {
        {73, 10, bolt, effect_scare, 25, 25, 0},
        {73, 40, bolt, effect_scare, 70, 70, 0},
        {81, 20, aimed_burst, effect_drain_orb, 13, 28, 1},
        {81, 40, aimed_burst, effect_drain_orb, 23, 38, 2},
        {97, 10, bolt, effect_teleport_other, 48, 48, 0},
        {97, 40, bolt, effect_teleport_other, 58, 58, 0},
        {114, 10, adjacent, effect_disarm, 0, 0, 0},
        {115, 10, ball, effect_hold, 0, 0, 0},
        {115, 40, ball, effect_hold, 0, 0, 0},
        {117, 10, ball, effect_light, 20, 20, 3},
        {117, 40, ball, effect_light, 80, 80, 3},
        {118, 10, beam, effect_drain_orb, 15, 15, 0},
        {118, 41, beam, effect_drain_orb, 61, 61, 0},
        {120, 10, bolt, effect_annihilate, 31, 130, 0},
        {120, 40, bolt, effect_annihilate, 121, 220, 0},
        {121, 10, burst, effect_light, 50, 50, 3},
        {121, 40, burst, effect_light, 200, 200, 7},
        {125, 10, ball, -1, 36, 45, 0},
        {125, 40, ball, -1, 66, 105, 0},
        {133, 10, cone, effect_lightning, 3, 18, 3},
        {133, 40, cone, effect_lightning, 7, 42, 9},
        {135, 10, any_shape, effect_stone_to_mud, 21, 50, 0},
        {136, 10, beam, effect_weak_light, 4, 20, 0},
        {138, 10, bolt, effect_cold, 4, 32, 0},
        {138, 40, bolt, effect_cold, 10, 80, 0},
        {139, 10, bolt, effect_sleep_monster, 20, 20, 0},
        {139, 40, bolt, effect_sleep_monster, 50, 50, 0},
        {140, 10, bolt, effect_scare, 20, 20, 0},
        {140, 40, bolt, effect_scare, 50, 50, 0},
        {143, 10, bolt, effect_fire, 5, 40, 0},
        {143, 40, bolt, effect_fire, 11, 88, 0},
        {146, 10, bolt, effect_acid, 7, 56, 0},
        {146, 40, bolt, effect_acid, 13, 104, 0},
        {147, 10, bolt, effect_teleport_other, 48, 48, 0},
        {147, 40, bolt, effect_teleport_other, 58, 58, 0},
        {148, 10, bolt, effect_poison, 9, 72, 0},
        {148, 40, bolt, effect_poison, 17, 136, 0},
        {155, 14, bolt, effect_mana, 2, 16, 0},
        {155, 42, bolt, effect_mana, 6, 48, 0},
        {156, 10, adjacent, effect_disarm, 0, 0, 0},
        {159, 10, ball, effect_lightning, 11, 90, 1},
        {159, 40, ball, effect_lightning, 41, 180, 3},
        {160, 7, burst, effect_sound, 8, 61, 0},
        {160, 16, burst, effect_sound, 17, 88, 2},
        {171, 10, ball, effect_cold, 11, 80, 1},
        {171, 40, ball, effect_cold, 41, 170, 4},
        {172, 6, burst, effect_water, 35, 76, 0},
        {172, 40, burst, effect_water, 63, 172, 5},
        {173, 10, burst, effect_fire, 16, 95, 1},
        {173, 40, burst, effect_fire, 61, 230, 3},
        {174, 10, ball, effect_plasma, 56, 185, 1},
        {174, 40, ball, effect_plasma, 116, 365, 1},
        {175, 10, burst, effect_light, 56, 85, 1},
        {175, 40, burst, effect_light, 101, 220, 4},
        {181, 12, bolt_or_beam, effect_time, 2, 16, 0},
        {181, 42, bolt_or_beam, effect_time, 7, 56, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "spell " << r.number << " at " << r.level);
        // A fresh level for each row, so that what one spell changes can't alter the target or the
        // path of the next.
        build_fixture_level();
        see_player_grid();
        aimed_calls.clear();
        // A burst around the player asks for no direction, so it gets no key; the others are sent
        // east.
        run(r.number, r.level, r.shape == burst ? "" : "6");
        EXPECT_EQ(outcome, cast_done);
        ASSERT_FALSE(aimed_calls.empty());
        // Only the first request is judged here, as some spells go on to project more.
        const aimed_projection_call& c = aimed_calls.front();
        if (r.effect >= 0) {
            EXPECT_EQ(c.effect, r.effect);
        }
        EXPECT_GE(c.damage, r.low);
        EXPECT_LE(c.damage, r.high);
        EXPECT_EQ(c.radius, r.radius);
        const bool beamed = c.flags & proj_beam;
        const bool stops = c.flags & proj_stop_at_monster;
        const bool from_here = c.row == start_row && c.column == start_column;
        // An aimed ball has no chosen target here, so it is sent to a point 99 grids along the
        // direction and relies on its stop flag to burst earlier. A bolt or beam names just the
        // next grid.
        const bool far_east = c.row == start_row && c.column == start_column + 99;
        const bool next_east = c.row == start_row && c.column == start_column + 1;
        switch (r.shape) {
        case bolt: EXPECT_TRUE(stops && !beamed && next_east); break;
        case beam: EXPECT_TRUE(beamed && next_east); break;
        case bolt_or_beam: EXPECT_TRUE(next_east && (beamed || stops)); break;
        case ball: EXPECT_TRUE(stops && far_east && !(c.flags & proj_arc) && c.source_diameter == 0); break;
        case aimed_burst: EXPECT_TRUE(far_east && c.source_diameter == 30); break;
        case burst: EXPECT_TRUE(from_here && c.source_diameter == 20 && !(c.flags & proj_arc)); break;
        case cone:
            EXPECT_TRUE(far_east && (c.flags & proj_arc));
            EXPECT_EQ(c.degrees, 0);
            // A cone is an arc of 0 degrees whose source diameter is ten times its radius: 30 at
            // radius 3 and 90 at radius 9.
            EXPECT_EQ(c.source_diameter, 10 * r.radius) << "a narrow line";
            break;
        case adjacent: EXPECT_TRUE(c.row == start_row && c.column == start_column + 1); break;
        case any_shape: break;
        }
    }

    // Wither Foe: the bolt, the confusion and the slowing down the one direction.
    aimed_calls.clear();
    // The key 9 is north-east, hence one row up and one column right. A single key must serve for
    // all three parts, because the direction is asked once. The confusion and the slowing have the
    // power 21 + 10 = 31.
    run(155, 21, "9");
    ASSERT_EQ(aimed_calls.size(), 3u);
    const int effects[] = {effect_mana, effect_confuse_monster, effect_slow_monster};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(aimed_calls[i].effect, effects[i]);
        EXPECT_EQ(aimed_calls[i].row, start_row - 1);
        EXPECT_EQ(aimed_calls[i].column, start_column + 1);
    }
    EXPECT_EQ(aimed_calls[1].damage, 31);
    EXPECT_EQ(aimed_calls[2].damage, 31);

    // The Orb of Draining adds L/2 instead of L/4 with strong magic.
    learn(specialty_strong_magic);
    aimed_calls.clear();
    // A fed value counts from 0, so three zeros make each of the three dice show 1. The sum is
    // then 3 for the dice, 40 / 4 = 10, and 40 / 2 = 20 for strong magic, 33 in all.
    feed_random_values({0, 0, 0});
    run(81, 40, "6");
    ASSERT_EQ(aimed_calls.size(), 1u);
    EXPECT_EQ(aimed_calls[0].damage, 3 + 10 + 20);
}

// The rolls that decide: Purifying Strike's type before its damage, and the beam chances.
TEST_F(PrayersAndLore, RollsDecideTypeAndBeam) {
    aimed_projection_seam = record_aimed;
    // The last fed value is the damage roll, and those before it choose the type. The number of
    // choosing rolls differs, so an extra or a missing draw would shift the 7 out of its place.
    const struct {
        std::initializer_list<int64_t> rolls;
        int effect;
    } strikes[] = {
        {{0, 7}, effect_light},
        {{1, 0, 7}, effect_drain_orb},
        {{3, 2, 0, 7}, effect_fire},
        {{3, 2, 1, 7}, effect_mana},
    };
    for (const auto& s : strikes) {
        SCOPED_TRACE(s.effect);
        aimed_calls.clear();
        feed_random_values(s.rolls.begin(), static_cast<int>(s.rolls.size()));
        run(125, 20, "6");
        stop_feeding_random();
        ASSERT_EQ(aimed_calls.size(), 1u);
        EXPECT_EQ(aimed_calls[0].effect, s.effect);
        // At level 20 the damage is 25 + 20 plus a roll of 1 to 20; the fed 7 stands for 8, which
        // makes 53.
        EXPECT_EQ(aimed_calls[0].damage, 20 + 7 + 26) << "the damage roll comes after the type";
        EXPECT_EQ(aimed_calls[0].radius, 0);
    }

    // The lore's bolts take the beam chance less 10; Timeblast's chance is 2L.
    const struct {
        int number, level, beam;
        std::initializer_list<int64_t> rolls;  // the dice, then the beam roll
        bool beamed;
    } beams[] = {
        {138, 10, 10, {0, 0, 0, 0, 0}, false}, {138, 10, 11, {0, 0, 0, 0, 0}, true},
        {143, 10, 60, {0, 0, 0, 0, 0, 49}, true}, {143, 10, 60, {0, 0, 0, 0, 0, 50}, false},
        {181, 10, 0, {0, 19}, true},           {181, 10, 100, {0, 20}, false},
    };
    for (const auto& b : beams) {
        SCOPED_TRACE(testing::Message() << "spell " << b.number << " beam " << b.beam);
        aimed_calls.clear();
        feed_random_values(b.rolls.begin(), static_cast<int>(b.rolls.size()));
        run(b.number, b.level, "6", b.beam);
        stop_feeding_random();
        ASSERT_EQ(aimed_calls.size(), 1u);
        EXPECT_EQ((aimed_calls[0].flags & proj_beam) != 0, b.beamed);
    }
}

// Real blasts: every grid the blast reaches lies within its radius, and the radius is reached.
TEST_F(PrayersAndLore, BlastsReachTheirRadiusAndNoFurther) {
    projection_pass_seam = record_pass;
    // Several spells appear at two levels to catch the step in their radius: 160 goes from 0 at
    // level 7 to 2 at level 16, and 81 from 1 at level 20 to 2 at level 30.
    const struct {
        int number, level, radius;
    } rows[] = {
        {115, 30, 0}, {125, 30, 0}, {117, 10, 3}, {160, 7, 0},  {160, 16, 2},
        {172, 6, 0},  {172, 14, 2}, {81, 20, 1},  {81, 30, 2},  {174, 10, 1},
        {175, 40, 4}, {159, 45, 4}, {121, 10, 3}, {171, 12, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "spell " << r.number << " at " << r.level);
        pass_calls.clear();
        run(r.number, r.level, "6");
        EXPECT_EQ(outcome, cast_done);
        // Starts at -1 so that a blast that reaches no grid at all fails too; with 0 it would pass
        // as a blast of radius 0.
        int farthest = -1;
        for (const auto& c : pass_calls)
            if (c.pass == pass_grid) farthest = std::max(farthest, c.extent);
        EXPECT_EQ(farthest, r.radius);
    }
}

// The spells on every monster in view: the effect types in order and their powers.
TEST_F(PrayersAndLore, MonstersInViewPowers) {
    // Four grids away, the monster lies outside the radius 3 of the burst of spell 121 at level
    // 10, yet within reach of the spells that act on what is in view.
    put_monster(start_row, start_column + 4, 1, true);
    projection_pass_seam = record_pass;
    struct part {
        int effect, low, high;
    };
    // Parts are listed in the order they are projected. Equal bounds are a fixed power: spell 176
    // gives 16 and 66, five thirds of levels 10 and 40 with the fraction cut. A range from 1 is a
    // single die: spell 89 rolls up to three times the level, 30 and 120.
    const struct {
        int number, level;
        std::vector<part> parts;
    } rows[] = {
        {87, 10, {{effect_turn_undead, 25, 25}}},
        {87, 40, {{effect_turn_undead, 70, 70}}},
        {89, 10, {{effect_dispel_undead, 1, 30}}},
        {89, 40, {{effect_dispel_undead, 1, 120}}},
        {91, 10, {{effect_dispel_evil, 1, 30}}},
        {91, 40, {{effect_dispel_evil, 1, 120}}},
        {94, 10, {{effect_dispel_evil, 1, 40}}},
        {94, 40, {{effect_dispel_evil, 1, 160}}},
        {106, 10, {{effect_banish_evil, 80, 80}}},
        {121, 10, {{effect_scare, 20, 20}}},  // its burst stops short of the monster
        {124, 10, {{effect_scare, 10, 10}}},
        {124, 40, {{effect_scare, 40, 40}}},
        {142, 10, {{effect_snuff_life, 4, 4}}},
        {142, 40, {{effect_snuff_life, 10, 10}}},
        {167, 10, {{effect_scare, 25, 25}}},
        {167, 40, {{effect_scare, 70, 70}}},
        {176, 10, {{effect_slow_monster, 16, 16}, {effect_sleep_monster, 16, 16}}},
        {176, 40, {{effect_slow_monster, 66, 66}, {effect_sleep_monster, 66, 66}}},
        {178, 10, {{effect_dispel_all, 1, 20}, {effect_dispel_evil, 1, 20}}},
        {178, 40, {{effect_dispel_all, 1, 80}, {effect_dispel_evil, 1, 80}}},
        {186, 10, {{effect_dispel_evil, 100, 100}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "spell " << r.number << " at " << r.level);
        pass_calls.clear();
        run(r.number, r.level, "");
        EXPECT_EQ(outcome, cast_done);
        std::vector<projection_pass_call> monster_passes;
        // Other passes and grids are left out, so what remains is one entry for each part that
        // struck this monster.
        for (const auto& c : pass_calls)
            if (c.pass == pass_monster && c.row == start_row && c.column == start_column + 4) monster_passes.push_back(c);
        // Stops the test on a wrong count, since the loop below reads both lists by the same
        // index.
        ASSERT_EQ(monster_passes.size(), r.parts.size());
        for (size_t i = 0; i < r.parts.size(); i++) {
            EXPECT_EQ(monster_passes[i].effect, r.parts[i].effect);
            EXPECT_GE(monster_passes[i].damage, r.parts[i].low);
            EXPECT_LE(monster_passes[i].damage, r.parts[i].high);
        }
    }
}

// Timed counters in both branches, with the rolls fed.
TEST_F(PrayersAndLore, CountersInBothBranches) {
    player_record* p = player;
    // A counter at 0 is started and a running one is lengthened, often by less. Spell 66 at level
    // 20 starts at 12 + 6 = 18 with a fed 5, but adds only 4 + 3 to a running 10 with a fed 2,
    // giving 17; fed values count from 0. Where one spell sets two counters, the feed also fixes
    // the order: for spell 79 the 3 goes to fire (10 + 4) and the 4 to cold (10 + 5).
    const struct {
        int number, level;
        int16_t player_record::*counter;
        int before;
        std::initializer_list<int64_t> rolls;
        int after;
    } rows[] = {
        {66, 20, &player_record::timer_blessing, 0, {5}, 18},
        {66, 20, &player_record::timer_blessing, 10, {2}, 17},
        {75, 20, &player_record::timer_blessing, 0, {5}, 30},
        {75, 20, &player_record::timer_blessing, 10, {2}, 21},
        {88, 20, &player_record::timer_blessing, 0, {5}, 54},
        {88, 20, &player_record::timer_blessing, 10, {2}, 25},
        {186, 20, &player_record::timer_blessing, 10, {3}, 114},
        {83, 20, &player_record::timer_evil_protection, 0, {5}, 36},
        {83, 20, &player_record::timer_evil_protection, 10, {5}, 16},
        {92, 20, &player_record::timer_mystic_shield, 0, {17}, 28},
        {92, 20, &player_record::timer_mystic_shield, 10, {12}, 25},
        {177, 20, &player_record::timer_mystic_shield, 0, {17}, 28},
        {177, 20, &player_record::timer_mystic_shield, 10, {12}, 28},
        {182, 20, &player_record::timer_haste, 0, {5}, 16},
        {182, 20, &player_record::timer_haste, 10, {3}, 14},
        {82, 20, &player_record::timer_see_invisible, 5, {3}, 29},
        {169, 20, &player_record::timer_see_invisible, 0, {5}, 30},
        {169, 20, &player_record::timer_see_invisible, 10, {5}, 28},
        {124, 20, &player_record::timer_heroism, 0, {5}, 26},
        {124, 20, &player_record::timer_heroism, 10, {2}, 23},
        {144, 20, &player_record::timer_heroism, 0, {5}, 26},
        {144, 20, &player_record::timer_heroism, 10, {2}, 23},
        {79, 20, &player_record::timer_resist_fire, 0, {3, 4}, 14},
        {79, 20, &player_record::timer_resist_cold, 0, {3, 4}, 15},
        {149, 20, &player_record::timer_resist_poison, 5, {3}, 29},
        {151, 20, &player_record::timer_resist_fire, 0, {3, 4}, 24},
        {151, 20, &player_record::timer_resist_cold, 0, {3, 4}, 25},
        {154, 20, &player_record::timer_resist_acid, 0, {3, 4}, 24},
        {154, 20, &player_record::timer_resist_lightning, 0, {3, 4}, 25},
        {71, 20, &player_record::timer_poison, 9, {}, 4},
        {132, 20, &player_record::timer_poison, 9, {}, 4},
        {80, 20, &player_record::timer_poison, 9, {}, 0},
        {137, 20, &player_record::timer_poison, 9, {}, 0},
        {153, 20, &player_record::timer_poison, 20, {}, 10},
        {94, 20, &player_record::timer_poison, 250, {}, 50},
        {170, 20, &player_record::timer_poison, 250, {}, 50},
        {186, 20, &player_record::timer_poison, 250, {}, 0},
        {67, 20, &player_record::timer_fear, 9, {}, 0},
        {124, 20, &player_record::timer_fear, 9, {}, 0},
        {65, 20, &player_record::cut_severity, 30, {}, 20},
        {72, 20, &player_record::cut_severity, 30, {}, 10},
        {153, 20, &player_record::cut_severity, 30, {}, 20},
        {84, 20, &player_record::cut_severity, 30, {}, 0},
        {170, 20, &player_record::cut_severity, 30, {}, 0},
        {84, 20, &player_record::stun_severity, 20, {}, 0},
        {90, 20, &player_record::stun_severity, 20, {}, 0},
        {107, 20, &player_record::stun_severity, 20, {}, 0},
        {77, 20, &player_record::nourishment, 2000, {}, 14999},
        {130, 20, &player_record::nourishment, 2000, {}, 14999},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "spell " << r.number << " from " << r.before);
        // The member pointer lets one loop set, read and clear whichever counter the row names.
        p->*r.counter = static_cast<int16_t>(r.before);
        feed_random_values(r.rolls.begin(), static_cast<int>(r.rolls.size()));
        run(r.number, r.level, "");
        stop_feeding_random();
        EXPECT_EQ(outcome, cast_done);
        EXPECT_EQ(p->*r.counter, r.after);
        p->*r.counter = 0;
    }
    // Nourishment is one of the counters the loop leaves at 0, so it is set back to a fed level.
    p->nourishment = 5000;
}

TEST_F(PrayersAndLore, Healing) {
    player_record* p = player;
    const struct {
        int number, level, low, high;
    } rows[] = {
        {65, 20, 102, 120}, {72, 20, 104, 144}, {84, 20, 109, 262}, {90, 20, 400, 400},  {94, 20, 400, 400},
        {107, 20, 600, 600}, {121, 20, 600, 600}, {124, 20, 120, 120}, {144, 20, 120, 120}, {153, 20, 102, 108},
        {170, 20, 135, 520}, {186, 20, 600, 600},
    };
    // The maximum is raised well above the best result, 600, because healing stops at the maximum
    // and would otherwise hide the true amount.
    p->hit_points_max = 1000;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        p->hit_points_now = 100;
        run(r.number, r.level, "");
        EXPECT_GE(p->hit_points_now, r.low);
        EXPECT_LE(p->hit_points_now, r.high);
    }
    // Natural Vitality below L 5 heals nothing and says nothing of it.
    p->hit_points_now = 100;
    take_messages();
    run(153, 4, "");
    EXPECT_EQ(p->hit_points_now, 100);
    EXPECT_TRUE(take_messages().empty());
    p->hit_points_max = p->hit_points_now = 50;
}

// The messages of the spells that give one, with the state they change.
TEST_F(PrayersAndLore, Messages) {
    player_record* p = player;
    const struct {
        int number, level;
        const char* keys;
        const char* message;
    } rows[] = {
        {100, 20, "", "The world changes!"},
        {121, 20, "", "Kindler of Stars, shine upon us!"},
        {136, 20, "6", "A ray of golden yellow light appears."},
        {160, 20, "", "Boom!"},
        {172, 20, "", "You hurl mighty waves at your foes!"},
        {173, 20, "", "The earth convulses and erupts in fire!"},
        {175, 20, "", "Light bright beyond enduring dazzles your foes!"},
        {176, 20, "", "Your tranquil music enchants those nearby."},
        {177, 20, "", "Your song creates a mystic shield."},
        {178, 20, "", "An unbearable discord tortures your foes!"},
        {179, 20, "", "Your song creates a place of sanctuary."},
        {180, 20, "", "Amidst the gloom, you envoke light and beauty; your body regains its natural vitality."},
        {187, 20, "\\e", "Target the monster you wish to learn about."},
        {126, 20, "", "Undefined Spell"},
        {127, 20, "", "Undefined Spell"},
        {188, 20, "", "Undefined Spell"},
        {191, 20, "", "Undefined Spell"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        build_fixture_level();
        see_player_grid();
        take_messages();
        run(r.number, r.level, r.keys);
        const strings messages = take_messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), r.message);
    }
    // Alter Reality only asks for a new level; the depth stays.
    const int depth = p->current_depth;
    // Cleared beforehand so that the 1 below can only come from this cast.
    p->leaving_level_flag = 0;
    run(100, 20, "");
    EXPECT_EQ(p->leaving_level_flag, 1);
    EXPECT_EQ(p->current_depth, depth);
    p->leaving_level_flag = 0;

    // Sanctify for Battle: holy blows in place of evil ones, told once.
    p->special_attack_flags = attack_evil;
    take_messages();
    run(123, 20, "");
    EXPECT_EQ(take_messages(), strings{"Your blows will strike with Holy might!"});
    EXPECT_EQ(p->special_attack_flags, attack_holy);
    EXPECT_NE(p->redraw_flags & redraw_effect_tags, 0u);
    run(123, 20, "");
    EXPECT_TRUE(take_messages().empty());

    // Banishment: silent when nothing evil is in view, told when something was.
    put_monster(start_row, start_column + 4, 1, true);
    // The monster in view is not evil, so nothing is banished. The outcome is still a finished
    // cast, which means the spell has to be paid for.
    run(106, 20, "");
    EXPECT_EQ(outcome, cast_done);
    EXPECT_TRUE(take_messages().empty());
    const int evil = put_monster(start_row + 2, start_column + 4, 11, true);
    ASSERT_NE(evil, 0);
    // The view and the visible monsters are worked out by the game itself here, instead of resting
    // on the marks put_monster set by hand.
    player->update_flags |= update_recompute_view | update_monster_views_full;
    process_update_flags();
    ASSERT_EQ(monster_list[evil].visible, 1);
    run(106, 20, "");
    EXPECT_TRUE(has(take_messages(), "The power of your god banishes evil!"));

    // The curse lifters speak only when a curse went.
    const struct {
        int number;
        const char* message;
    } lifters[] = {{78, "You feel kindly hands aiding you."},
                   {113, "A beneficent force surrounds you for a moment."},
                   {145, "You feel tender hands aiding you."}};
    for (const auto& l : lifters) {
        SCOPED_TRACE(l.number);
        object& weapon = inventory[slot_weapon];
        init_object_from_kind(&weapon, find_kind_index(tval_sword, 1));
        ASSERT_NE(weapon.kind, 0);
        weapon.number = 1;
        // The curse is set as a bare flag on the wielded weapon. After the first cast has removed
        // it, the second finds none and stays silent.
        weapon.ident |= ident_cursed;
        take_messages();
        run(l.number, 20, "");
        EXPECT_EQ(take_messages(), strings{l.message});
        EXPECT_EQ(weapon.ident & ident_cursed, 0);
        run(l.number, 20, "");
        EXPECT_TRUE(take_messages().empty());
        weapon = object{};
    }
}

// What an escaped question costs, row by row.
TEST_F(PrayersAndLore, CancelRules) {
    // An escaped direction or item mostly cancels the whole cast. The exceptions are 108, which
    // reports that it was cancelled but counts as cast, and 122, which ends as an ordinary cast.
    const struct {
        int number;
        cast_outcome outcome;
    } rows[] = {
        {73, cast_cancelled},  {81, cast_cancelled},  {97, cast_cancelled},  {104, cast_cancelled},
        {108, cast_done_though_cancelled},            {112, cast_cancelled}, {114, cast_cancelled},
        {115, cast_cancelled}, {116, cast_cancelled}, {117, cast_cancelled}, {118, cast_cancelled},
        {120, cast_cancelled}, {122, cast_done},      {125, cast_cancelled}, {133, cast_cancelled},
        {135, cast_cancelled}, {136, cast_cancelled}, {138, cast_cancelled}, {139, cast_cancelled},
        {140, cast_cancelled}, {143, cast_cancelled}, {146, cast_cancelled}, {147, cast_cancelled},
        {148, cast_cancelled}, {155, cast_cancelled}, {156, cast_cancelled}, {157, cast_cancelled},
        {159, cast_cancelled}, {171, cast_cancelled}, {174, cast_cancelled}, {181, cast_cancelled},
        {183, cast_cancelled}, {187, cast_cancelled},
    };
    // Something to identify, enchant and recharge, so the prompts really ask.
    init_object_from_kind(&inventory[0], find_kind_index(tval_wand, 0));
    inventory[0].number = 1;
    init_object_from_kind(&inventory[slot_weapon], find_kind_index(tval_sword, 1));
    inventory[slot_weapon].number = 1;
    aimed_projection_seam = record_aimed;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        aimed_calls.clear();
        take_messages();
        // Three escapes are enough for a spell that asks more than once, so it doesn't stop
        // waiting at a second prompt.
        run(r.number, 20, "\\e\\e\\e");
        EXPECT_EQ(outcome, r.outcome);
        EXPECT_TRUE(aimed_calls.empty()) << "nothing projected";
        EXPECT_FALSE(has(take_messages(), "A ray of golden")) << "the ray's text follows the direction";
    }
}

// Weapon or armour: only W, w, A, a and Escape answer; the two buttons come and go.
TEST_F(PrayersAndLore, EnchantWeaponOrArmour) {
    options->option_values[opt_mouse_buttons] = 1;
    remove_all_key_buttons();
    auto has_button = [](uint8_t key) {
        for (int i = 0; i < key_buttons.count; i++)
            if (key_buttons.buttons[i].key == key) return true;
        return false;
    };
    // Waiting for an answer: the prompt of the layout and both buttons.
    for (int small : {0, 1}) {
        small_screen_flag = static_cast<uint8_t>(small);
        // None of these keys is an answer, so the script runs out with the question still open,
        // and the prompt and the buttons can be looked at.
        run(116, 20, "xq1\\r ");
        EXPECT_TRUE(waited_at_end) << "other keys are ignored";
        EXPECT_EQ(top_line(), small ? "Enchant a 'W'eapon or 'A'rmour" : "Would you like to enchant a 'W'eapon or 'A'rmour");
        EXPECT_TRUE(has_button('a') && has_button('w'));
        // The question was broken off while waiting and never took its buttons away, so the test
        // does it before the next layout.
        remove_all_key_buttons();
    }
    small_screen_flag = 0;

    run(116, 20, "xz\\e");
    EXPECT_EQ(outcome, cast_cancelled);
    EXPECT_FALSE(has_button('a') || has_button('w'));

    // The item prompt is escaped; the choice still counts.
    for (const char* keys : {"w\\e", "W\\e", "a\\e", "kA\\e"}) {
        SCOPED_TRACE(keys);
        take_messages();
        std::string shown = run(116, 20, keys);
        EXPECT_EQ(outcome, cast_done);
        EXPECT_FALSE(has_button('a') || has_button('w'));
    }

    // A tap on a button reads as its key: find where "w" is drawn.
    add_key_button("a", 'a');
    add_key_button("w", 'w');
    int column = -1;
    // Tries the columns of row 23 from the left and stops at the first one that answers w; -1 is
    // left if none does, and the check below then stops the test.
    for (int c = 0; c < 80 && column < 0; c++)
        if (find_key_button_at(c, 23) == 'w') column = c;
    remove_all_key_buttons();
    ASSERT_GE(column, 0);
    // The script taps that spot and then escapes. If the tap were ignored, the escape would answer
    // the first question and the outcome would be a cancel, so a finished cast proves the tap was
    // read as w.
    const std::string tap = "\\{" + std::to_string(column) + ",23}\\e";
    run(116, 20, tap.c_str());
    EXPECT_EQ(outcome, cast_done);
}

// Sense Surroundings maps 40 grids out only for a prayer with LORE at L 35; else 30.
TEST_F(PrayersAndLore, SenseSurroundingsReach) {
    // A lone floor grid 35 columns east, walled in.
    const int row = start_row, column = start_column + 35;
    const struct {
        int number, level;
        bool lore, wide;
    } rows[] = {
        {86, 35, true, true}, {86, 34, true, false}, {86, 50, false, false}, {168, 50, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.number << " at " << r.level);
        build_fixture_level();
        set_grid_feature(row, column, feat_floor);
        // The specialty of the row before would otherwise still be in use in the rows without it.
        player->specialties_in_use = 0;
        if (r.lore) learn(specialty_lore);
        run(r.number, r.level, "");
        // Mapping remembers the walls beside a floor grid, so the wall just east of the lone grid
        // is the sign that it was reached.
        EXPECT_EQ((cave_flags[pack_grid(row, column + 1)] & grid_remembered) != 0, r.wide);
        EXPECT_NE(cave_flags[pack_grid(room_top - 1, room_left)] & grid_remembered, 0) << "the room's walls";
    }
}

// The shapes wait for the costs: the effect only names them.
TEST_F(PrayersAndLore, ShapesWaitForTheCosts) {
    const struct {
        int number, shape;
    } rows[] = {{161, 1}, {162, 2}, {163, 3}, {164, 4}, {165, 5}, {184, 6}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        run(r.number, 30, "");
        EXPECT_EQ(outcome, cast_done);
        EXPECT_EQ(cast.shape, r.shape);
        EXPECT_EQ(player->shape_index, 0);
    }
    // An undefined number asks for no shape. As run starts from a blank context, the 0 also shows
    // that no request is carried over from the cast before.
    run(128, 30, "");
    EXPECT_EQ(cast.shape, 0);
}

// Through the cast command: the shape once paid for, Banishment's silent cost, Enchant's
// escape that costs nothing.
TEST_F(PrayersAndLore, ThroughTheCastCommand) {
    player_record* p = player;
    p_magic record{};
    record.spell_stat = stat_wis;
    // The step from 0 to 2 gives both spells to one book and leaves the remaining books empty.
    const uint8_t starts[magic_book_max] = {0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    std::memcpy(record.book_starts, starts, sizeof starts);
    player_magic_record = &record;
    // Builds a book of two spells with the given effect numbers, puts it in the first pack slot
    // and plays the keys through the real command. Mana, energy and the worked bits are reset
    // first, so what is read afterwards is the cost of this one command.
    auto command = [&](int tval, int first, int second, const char* keys) {
        record.book_tval = static_cast<uint8_t>(tval);
        record.spells[0] = {static_cast<int16_t>(first), 1, 2, 5, 2, 0};
        record.spells[1] = {static_cast<int16_t>(second), 1, 3, 5, 2, 0};
        init_object_from_kind(&inventory[0], find_kind_index(tval, 0));
        inventory[0].number = 1;
        p->mana_max = p->mana_now = 10;
        p->energy_spent = 0;
        p->spells_worked_bits[0] = 0;
        // A roll of 99 lets the cast succeed, so the costs below are those of a spell that worked.
        feed_random_values({99});
        take_messages();
        play(keys, [] { dispatch_command(false); });
        stop_feeding_random();
        while (screen_cover_depth > 0) restore_screen();
    };

    // The keys choose the command, the first book and its first spell. The effect only asks for
    // shape 1; the command applies it after taking 2 of the 10 mana and a full turn.
    command(92, 161, 128, "maa");
    EXPECT_EQ(p->shape_index, 1) << "a mouse once the costs are paid";
    EXPECT_EQ(p->mana_now, 8);
    EXPECT_EQ(p->energy_spent, 100);
    p->shape_index = 0;

    // A banishment that finds nothing is silent but not free: mana and energy go, and bit 0 marks
    // the first spell as having worked.
    command(91, 106, 116, "paa");
    EXPECT_TRUE(take_messages().empty()) << "nothing evil to banish";
    EXPECT_EQ(p->mana_now, 8);
    EXPECT_EQ(p->energy_spent, 100);
    EXPECT_EQ(p->spells_worked_bits[0], 1u);

    // Chooses the second spell, ignores q and x at its question and then escapes. The cancel has
    // to come back through the command before anything is paid, so mana, energy and the worked
    // bits stay as they were set.
    command(91, 106, 116, "pabqx\\e");
    EXPECT_EQ(p->mana_now, 10);
    EXPECT_EQ(p->energy_spent, 0);
    EXPECT_EQ(p->spells_worked_bits[0], 0u);
}

}  // namespace
