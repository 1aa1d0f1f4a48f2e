// The necromantic rituals and the class techniques: what each ritual projects, the counters it
// sets, the harm the dark rituals do their caster, the cancel rules, and the special shots and
// the Vile Dart going through the firing and throwing commands.
#include "game/rituals_and_techniques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/records.h"
#include "effects/aimed_effects.h"
#include "effects/effect_types.h"
#include "effects/projection.h"
#include "foundation/random.h"
#include "game/missiles.h"
#include "game/spell_casting.h"
#include "interface/command_repeat.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"
#include "game_fixture.h"

namespace {

using strings = std::vector<std::string>;

// The text may stand anywhere in a message, so callers can leave out the monster's name in front
// of it. An empty list gives false.
bool has(const strings& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

// What the seams were asked, with the player's hit points at the time.
struct aimed_seen {
    // The hit points are copied at the moment of the call, because afterwards nobody could tell
    // whether the caster was hurt before or after the projection.
    aimed_projection_call call;
    int hit_points;
};
// The recorders are free functions and cannot reach a fixture's members, so what they see is kept
// here. These lists outlive a test and have to be cleared between tests and between the cases of
// one test.
std::vector<aimed_seen> aimed_calls;
std::vector<projection_pass_call> passes;
int hit_points_at_first_pass = 0;

bool record_aimed(const aimed_projection_call& call) {
    aimed_calls.push_back({call, player->hit_points_now});
    return true;
}
bool record_pass(const projection_pass_call& call) {
    // Only the first pass after a clear is measured, so clearing the list also readies this value
    // for the next case.
    if (passes.empty()) hit_points_at_first_pass = player->hit_points_now;
    passes.push_back(call);
    return true;
}

// Every roll answered with the same value (clamped to each range).
void feed_all(int64_t value) {
    // The whole feed is filled, not just the rolls a ritual is known to make, so later rolls of
    // the same cast get the same value too.
    std::vector<int64_t> values(fed_random_capacity, value);
    feed_random_values(values.data(), fed_random_capacity);
}

// Far more than the 18 points that the worst ritual in the harm table can cost, so a caster
// starting from here survives.
constexpr int hit_points = 500;

class Rituals : public GameTest {
protected:
    int target = 0;  // four grids east of the player, in view
    cast_context cast;

    // The target stands four grids due east, so the direction key 6 aims at it throughout these
    // tests. With the auto-more option set, the key scripts hold no keys for message prompts.
    void SetUp() override {
        GameTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        player_record* p = player;
        p->character_level = 30;
        p->hit_points_max = p->hit_points_now = hit_points;
        cave_flags[pack_grid(start_row, start_column)] |= grid_seen;
        target = put_monster(start_row, start_column + 4);
        aimed_calls.clear();
        passes.clear();
    }
    // The tests work on the game's global state, so whatever a ritual can leave behind is put back
    // here: counters, shape, shot mode, the thrown Night, the repeat buffer, covered screens. The
    // seams go first so that none of the cleaning is recorded, and the base fixture goes last
    // because the steps before it still use its level and player.
    void TearDown() override {
        aimed_projection_seam = nullptr;
        projection_pass_seam = nullptr;
        aimed_calls.clear();
        passes.clear();
        stop_feeding_random();
        while (screen_cover_depth > 0) restore_screen();
        player_record* p = player;
        for (int16_t player_record::*counter : timers) p->*counter = 0;
        p->shape_index = shape_normal;
        p->special_attack_flags = 0;
        p->character_dead = 0;
        p->leaving_level_flag = 0;
        p->command_item = 0;
        p->command_heading = 0;
        p->shots_per_turn = 0;
        p->launcher_ammo_tval = 0;
        p->spells_worked_bits[0] = p->spells_worked_bits[1] = 0;
        missile_shot_mode = 0;
        night_throw_flag = 0;
        repeat_buffer = repeat_record{};
        clear_monster_list();
        std::memset(trap_detect_map, 0, flag_grid_count);  // the fixture level leaves it
        point_player_records();
        GameTest::TearDown();
    }
    // The counters cleared after each test and before each row of the timed rituals. A ritual that
    // sets a counter missing from this list would carry it into the next case, where it could pick
    // the wrong branch.
    static constexpr int16_t player_record::*timers[] = {
        &player_record::timer_haste,          &player_record::timer_poison,
        &player_record::cut_severity,         &player_record::stun_severity,
        &player_record::timer_evil_protection, &player_record::timer_berserk,
        &player_record::timer_mystic_shield,  &player_record::timer_blessing,
        &player_record::timer_see_invisible,  &player_record::timer_infravision,
        &player_record::timer_telepathy,      &player_record::timer_concealment,
        &player_record::timer_resist_acid,    &player_record::timer_resist_cold,
        &player_record::timer_resist_poison,  &player_record::timer_confusion,
        &player_record::timer_paralysis,      &player_record::timer_heroism,
        &player_record::timer_blindness,
    };
    // Returns the monster's list slot, or 0 when it could not be placed. The 5000 hit points let
    // it outlive most of what is cast at it, and the probing test expects that very number. The
    // view flag is set by hand, since the rituals on monsters in view go by it.
    static int put_monster(int row, int column) {
        if (!place_single_monster(row, column, 1, false)) return 0;
        const int slot = cave_monster_index[layer_index(row, column)];
        monster_list[slot].visible = 1;
        monster_list[slot].hit_points = monster_list[slot].max_hit_points = 5000;
        cave_flags[pack_grid(row, column)] |= grid_in_view;
        return slot;
    }
    // Installs both recorders and empties their lists, so a case that calls this first sees its
    // own projections alone.
    static void record_projections() {
        aimed_projection_seam = record_aimed;
        projection_pass_seam = record_pass;
        aimed_calls.clear();
        passes.clear();
    }
    // The ritual cast at the level with the keys for its questions.
    cast_outcome run(int number, int level, const char* keys, int beam = 0) {
        // A fresh context drops the shape or beam chance left by the cast before. The repeat
        // buffer and the heading are emptied for the same reason: a remembered answer would be
        // used in place of the question, and the keys would go astray.
        cast = cast_context{};
        cast.level = level;
        cast.beam = beam;
        repeat_buffer = repeat_record{};
        player->command_heading = 0;
        // If the keys run out at a question, the assignment inside play may never happen and this
        // starting value is what the caller gets. A test of an unfinished cast must therefore look
        // at waited_at_end and not at the outcome.
        cast_outcome outcome = cast_done;
        play(keys, [&] { outcome = cast_ritual_or_technique_spell(number, &cast); });
        // A prompt left waiting at the script's end leaves its filter.
        item_filter_tval = 0;
        item_filter_hook = nullptr;
        while (screen_cover_depth > 0) restore_screen();
        return outcome;
    }
    // Keeps just the passes over monsters, since one projection may also make passes of other
    // kinds.
    std::vector<projection_pass_call> monster_passes() const {
        std::vector<projection_pass_call> seen;
        for (const auto& c : passes)
            if (c.pass == pass_monster) seen.push_back(c);
        return seen;
    }
};

// The aimed rituals at two levels: the effect, the damage at its lowest and highest dice, the
// radius and the spread, a bolt or a beam.
TEST_F(Rituals, AimedRitualsProjectTheirDamageAndRadius) {
    // With rolls of 0 each die shows 1, so the low figure of a dice ritual is its number of dice:
    // 201 at level 10 gives 4 to 32, which is 4d8, and 8 to 64 at level 40, 8d8. Rows with equal
    // figures have no dice; 221 for instance is 50 + 2 x level, so 70 and 130. Two levels pin down
    // both the constant and the growth.
    const struct {
        // A row marked from_player asks for no direction and gets no keys; its projection is
        // centred on the caster's own grid.
        int number, level;
        int effect, low, high, radius, spread;
        bool beam, from_player;
    } cases[] = {
        {192, 10, effect_mana, 2, 12, 0, 0, false, false},
        {192, 40, effect_mana, 2, 20, 0, 0, false, false},
        {196, 10, effect_slow_monster, 15, 15, 0, 0, false, false},
        {196, 40, effect_slow_monster, 45, 45, 0, 0, false, false},
        {197, 10, effect_sleep_monster, 15, 15, 0, 0, false, false},
        {197, 40, effect_sleep_monster, 45, 45, 0, 0, false, false},
        {198, 10, effect_scare, 25, 25, 0, 0, false, false},
        {198, 40, effect_scare, 55, 55, 0, 0, false, false},
        {201, 10, effect_dark, 4, 32, 0, 0, false, false},
        {201, 40, effect_dark, 8, 64, 0, 0, false, false},
        {202, 10, effect_poison, 20, 20, 2, 40, false, true},
        {202, 40, effect_poison, 50, 50, 5, 40, false, true},
        {215, 10, effect_dispel_life, 5, 40, 0, 0, false, false},
        {215, 40, effect_dispel_life, 15, 120, 0, 0, false, false},
        {218, 10, effect_dark, 22, 22, 0, 0, true, false},
        {218, 40, effect_dark, 52, 52, 0, 0, true, false},
        {219, 10, effect_mana, 6, 48, 0, 0, false, false},
        {219, 40, effect_mana, 21, 168, 0, 0, false, false},
        {221, 10, effect_dark, 70, 70, 2, 0, false, false},
        {221, 40, effect_dark, 130, 130, 2, 0, false, false},
        {222, 10, effect_poison, 20, 20, 5, 40, false, false},
        {222, 40, effect_poison, 80, 80, 8, 40, false, false},
        {235, 10, effect_nether, 6, 78, 0, 0, false, false},
        {235, 40, effect_nether, 24, 312, 0, 0, false, false},
        {236, 10, effect_dispel_life, 60, 60, 1, 20, false, false},
        {236, 40, effect_dispel_life, 180, 180, 1, 20, false, false},
        {238, 10, effect_dispel_life, 3, 33, 0, 0, false, false},
        {238, 40, effect_dispel_life, 13, 143, 0, 0, false, false},
        {246, 10, effect_teleport_other, 48, 48, 0, 0, false, false},
        {246, 40, effect_teleport_other, 58, 58, 0, 0, false, false},
        {249, 6, effect_dark, 33, 33, 0, 0, false, false},
        {249, 10, effect_dark, 55, 55, 1, 0, false, false},
        {249, 40, effect_dark, 220, 220, 5, 0, false, false},
    };
    player_record* p = player;
    for (const auto& c : cases) {
        // A roll of 99 is clamped to the top of each range, so one pass gives the lowest dice and
        // the other the highest.
        for (int64_t roll : {0, 99}) {
            SCOPED_TRACE(testing::Message() << c.number << " at " << c.level << " rolling " << roll);
            record_projections();
            p->hit_points_now = hit_points;
            feed_all(roll);
            // The beam chance is left at 0, where even a roll of 0 makes no beam. Ritual 218 beams
            // all the same, because it does not depend on the chance.
            EXPECT_EQ(run(c.number, c.level, c.from_player ? "" : "6"), cast_done);
            stop_feeding_random();
            // An assertion and not an expectation, because the next line reads the first element.
            ASSERT_EQ(aimed_calls.size(), 1u);
            const aimed_projection_call& call = aimed_calls[0].call;
            EXPECT_EQ(call.effect, c.effect);
            EXPECT_EQ(call.damage, roll ? c.high : c.low);
            EXPECT_EQ(call.radius, c.radius);
            EXPECT_EQ(call.source_diameter, c.spread);
            EXPECT_EQ((call.flags & proj_beam) != 0, c.beam);
            if (c.from_player) {
                EXPECT_EQ(call.row, p->grid_row);
                EXPECT_EQ(call.column, p->grid_column);
            } else {
                EXPECT_EQ(call.row, p->grid_row);
                EXPECT_GT(call.column, p->grid_column) << "east";
            }
        }
    }
    // The beam chance: Dark Bolt's is ten lower than the others'.
    const struct {
        // A beam is made when the roll is below the chance: for 219 at 15, a 14 makes one and a 15
        // does not. For 201 the 15 counts as 5, so 4 makes a beam and 5 does not, and a chance of
        // 5 falls below zero, where not even a roll of 0 will do.
        int number, beam;
        int64_t roll;
        bool beam_made;
    } chances[] = {{201, 15, 5, false}, {201, 15, 4, true}, {219, 15, 14, true}, {219, 15, 15, false},
                   {215, 15, 14, true}, {201, 5, 0, false}};
    for (const auto& c : chances) {
        SCOPED_TRACE(testing::Message() << c.number << " chance " << c.beam << " rolling " << c.roll);
        record_projections();
        feed_all(c.roll);
        run(c.number, 20, "6", c.beam);
        stop_feeding_random();
        ASSERT_EQ(aimed_calls.size(), 1u);
        EXPECT_EQ((aimed_calls[0].call.flags & proj_beam) != 0, c.beam_made);
    }
}

// A real blast reaches its radius and goes no further.
TEST_F(Rituals, BallsReachTheirRadiusAndNoFurther) {
    // The radius of 249 grows with the level, and at level 6 it is still 0, which makes it a plain
    // bolt. The same rituals stand in the table of aimed rituals, where only the radius asked for
    // is checked.
    const struct {
        int number, level, radius;
    } cases[] = {{221, 10, 2}, {249, 6, 0}, {249, 20, 2}, {249, 40, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.level);
        // Only the pass seam is set. The aimed seam stays empty, so the real projection works out
        // the path and the blast, and the recorder sees the grids it reaches.
        projection_pass_seam = record_pass;
        passes.clear();
        run(c.number, c.level, "6");
        // Starting from -1 tells a blast that touched no grid from one of radius 0, whose single
        // grid has extent 0.
        int reach = -1;
        bool on_monster = false;
        for (const auto& pass : passes) {
            if (pass.pass == pass_grid) reach = std::max(reach, pass.extent);
            if (pass.pass == pass_monster && pass.row == start_row && pass.column == start_column + 4) on_monster = true;
        }
        EXPECT_EQ(reach, c.radius);
        EXPECT_TRUE(on_monster) << "it bursts on the first monster";
    }
}

// The rituals on every monster in view: the effect and its power, fed rolls.
TEST_F(Rituals, RitualsOnTheMonstersInView) {
    // Fed rolls of 5 make a die show 6: 207 at level 20 gives 20 + 6 = 26, and 217 gives 2 x 20 +
    // 6 = 46. Level 41 is odd to catch the rounding: 203 gives 41 x 3 / 2 = 61, and 204 gives 41 x
    // 5 / 4 = 51, both cut down.
    const struct {
        int number, level;
        int effect, power;
    } cases[] = {
        {203, 20, effect_turn_undead, 30},  {203, 41, effect_turn_undead, 61},
        {204, 20, effect_turn_evil, 25},    {204, 41, effect_turn_evil, 51},
        {206, 20, effect_dispel_undead, 41}, {206, 41, effect_dispel_undead, 62},
        {207, 20, effect_dispel_evil, 26},  {207, 41, effect_dispel_evil, 47},
        {212, 20, effect_sleep_monster, 25}, {213, 41, effect_slow_monster, 46},
        {217, 20, effect_dispel_demons, 46}, {217, 41, effect_dispel_demons, 88},
        {232, 20, effect_banish_evil, 80},  {237, 20, effect_dispel_life, 66},
        {237, 41, effect_dispel_life, 66},  {247, 20, effect_dispel_undead, 66},
        {247, 41, effect_dispel_undead, 129}, {248, 20, effect_hold_undead, 0},
    };
    // One monster off the straight lines shows that these rituals need no direction. The other is
    // placed the same way and then hidden.
    const int other = put_monster(start_row + 3, start_column - 3);
    const int hidden = put_monster(start_row - 3, start_column + 8);
    // put_monster marks the grid as in view, so the bit has to be taken off again. The complement
    // is an int, hence the cast back to the width of the flags.
    cave_flags[pack_grid(start_row - 3, start_column + 8)] &= static_cast<uint8_t>(~grid_in_view);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.level);
        record_projections();
        feed_all(5);
        EXPECT_EQ(run(c.number, c.level, ""), cast_done);
        stop_feeding_random();
        const auto seen = monster_passes();
        ASSERT_EQ(seen.size(), 2u) << "the two in view, not the third";
        for (const auto& pass : seen) {
            EXPECT_EQ(pass.effect, c.effect);
            EXPECT_EQ(pass.damage, c.power);
            const int slot = cave_monster_index[layer_index(pass.row, pass.column)];
            EXPECT_TRUE(slot == target || slot == other);
            EXPECT_NE(slot, hidden);
        }
        EXPECT_TRUE(aimed_calls.empty());
    }
}

// The counters the rituals set, in both branches, with fed rolls.
TEST_F(Rituals, TimedRitualsInBothBranches) {
    player_record* p = player;
    // Where a counter has two rows, one starts from a running counter and one from zero, because
    // the rituals add much less to an effect already running. Ritual 250 with a roll of 4 takes 10
    // to 15, but 0 to 35. The rows with an after of 0 are cures.
    const struct {
        int number, level;
        // A pointer to member lets each row name the counter it watches. A ritual that sets two
        // counters, such as 228, has a row for each.
        int16_t player_record::*counter;
        int before;
        int64_t roll;
        int after;
    } cases[] = {
        {194, 20, &player_record::timer_infravision, 10, 4, 85},
        {205, 20, &player_record::timer_poison, 9, 4, 0},
        {208, 20, &player_record::timer_see_invisible, 10, 3, 24},
        {208, 20, &player_record::timer_see_invisible, 0, 7, 28},
        {208, 3, &player_record::timer_see_invisible, 10, 7, 21},  // rand(0) adds nothing
        {216, 20, &player_record::timer_resist_poison, 5, 4, 20},
        {228, 20, &player_record::timer_resist_acid, 3, 4, 28},
        {228, 20, &player_record::timer_resist_cold, 3, 4, 28},
        {229, 20, &player_record::cut_severity, 60, 4, 0},
        {229, 20, &player_record::stun_severity, 20, 4, 0},
        {230, 20, &player_record::timer_evil_protection, 5, 4, 20},
        {231, 20, &player_record::timer_blessing, 5, 4, 10},
        {233, 20, &player_record::timer_mystic_shield, 10, 4, 20},
        {233, 20, &player_record::timer_mystic_shield, 0, 4, 15},
        {243, 20, &player_record::timer_haste, 10, 4, 15},
        {243, 20, &player_record::timer_haste, 0, 8, 19},
        {250, 20, &player_record::timer_telepathy, 10, 4, 15},
        {250, 20, &player_record::timer_telepathy, 0, 4, 35},
        {251, 20, &player_record::timer_concealment, 10, 4, 15},
        {251, 20, &player_record::timer_concealment, 0, 4, 40},
        {252, 20, &player_record::timer_berserk, 10, 4, 15},
        {252, 20, &player_record::timer_berserk, 0, 4, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.level << " from " << c.before);
        // The counters are cleared first, or one left by an earlier row would change the branch
        // taken. The counter under test is set after that, and the haste of 252 last.
        for (int16_t player_record::*counter : timers) p->*counter = 0;
        p->*c.counter = static_cast<int16_t>(c.before);
        // Haste is started at 100, above the 40 expected afterwards, so the check can tell setting
        // the counter from merely raising it.
        p->timer_haste = c.number == 252 ? 100 : p->timer_haste;
        feed_all(c.roll);
        EXPECT_EQ(run(c.number, c.level, ""), cast_done);
        stop_feeding_random();
        EXPECT_EQ(p->*c.counter, c.after);
        if (c.number == 252) {
            EXPECT_EQ(p->timer_haste, 40) << "haste reset even from more";
        }
    }
    for (int16_t player_record::*counter : timers) p->*counter = 0;

    // Noxious Fumes poisons the caster too; Vampiric Drain heals and feeds him.
    record_projections();
    EXPECT_EQ(run(202, 20, ""), cast_done);
    EXPECT_GT(p->timer_poison, 0);
    // At level 20 the drain gives back 60 hit points, from 100 to 160, and adds 1000 to the
    // nourishment. Both start well below their limits, so no cap hides the amount.
    p->hit_points_now = 100;
    p->nourishment = 3000;
    EXPECT_EQ(run(238, 20, "6"), cast_done);
    EXPECT_EQ(p->hit_points_now, 160);
    EXPECT_EQ(p->nourishment, 4000);
    // Escaping the direction must leave the 160 as it is, which shows that the healing waits until
    // the bolt has been aimed.
    EXPECT_EQ(run(238, 20, "\\e"), cast_cancelled);
    EXPECT_EQ(p->hit_points_now, 160) << "no heal without the bolt";
}

// The rituals that sense or change the level, each on a fresh fixture level at two levels.
TEST_F(Rituals, RitualsThatSenseOrChangeTheLevel) {
    // This is the game's own race table, reached by reference, so the changes to the evil flag
    // last beyond this test unless the copy is put back. The checks between here and the restoring
    // are expectations, which do not leave the test early.
    monster_race& race = monster_race_table[1];
    const monster_race kept = race;
    const int r = start_row, c = start_column;
    auto remembered = [](int row, int column) { return (cave_flags[pack_grid(row, column)] & grid_remembered) != 0; };
    // Written by one row's prepare step and read by its check. Both capture by reference, so the
    // variable has to be declared before the table and outlive it.
    int potion = 0;
    const struct {
        int number;
        // The prepare step runs on the rebuilt level just before the cast, and the done check just
        // after it. Ritual 193 has two rows with the race made evil and then not evil, so the
        // second shows that it stays silent and marks nothing when there is nothing to find.
        std::function<void()> prepare;
        strings said;
        std::function<bool()> done;
    } cases[] = {
        {193, [&] { race.flags3 |= mon3_EVIL; }, {"You detect evil creatures."},
         [&] { return (monster_list[target].mflag & mflag_detected) != 0; }},
        {193, [&] { race.flags3 &= ~mon3_EVIL; }, {}, [&] { return !(monster_list[target].mflag & mflag_detected); }},
        {200, [&] { set_grid_feature(r, c + 1, feat_closed_door); }, {},
         [&] { return cave_feature[layer_index(r, c + 1)] != feat_closed_door; }},
        {210, [&] { set_grid_feature(r + 2, c + 2, feat_trap_first); }, {"You detect traps."},
         [&] { return remembered(r + 2, c + 2); }},
        {211, [&] {
             // Two kinds of feature at once, since this ritual reports doors and stairs in
             // separate messages and their order is checked as well.
             set_grid_feature(r, c + 6, feat_closed_door);
             set_grid_feature(r + 3, c, feat_down_staircase);
         },
         {"You detect doors.", "You detect stairs."}, [&] { return remembered(r, c + 6) && remembered(r + 3, c); }},
        {214, [&] { potion = put_floor_object(r + 1, c + 1, find_kind_index(tval_potion, 1), 1); object_list[potion].marked = 0; },
         {"You detect magic objects."}, [&] { return object_list[potion].marked != 0; }},
        {223, [] {}, {"Probing...", "The Tipsy lamplighter has 5000 hit points.", "That's all."}, [] { return true; }},
        {224, [&] { set_grid_feature(r - 4, c + 12, feat_closed_door); }, {}, [&] { return remembered(r - 4, c + 12); }},
        {234, [] {}, {"You detect monsters."}, [&] { return (monster_list[target].mflag & mflag_detected) != 0; }},
        {245, [] {}, {"There is a searing blast of light!", "You are blind!"}, [&] { return monster_list[target].race == 0; }},
        {253, [] {}, {"You are not wielding any melee weapon."}, [] { return true; }},
    };
    for (const auto& row : cases) {
        for (int level : {10, 40}) {
            SCOPED_TRACE(testing::Message() << row.number << " at " << level);
            // The monsters and objects of the row before are removed before the level is built
            // anew, so that no list entry points into grids that have been replaced.
            clear_monster_list();
            reset_object_list();
            build_fixture_level();
            cave_flags[pack_grid(r, c)] |= grid_seen;
            // The check functions read target when they are called, so the slot has to be renewed
            // here after each rebuild or they would look at a monster that is gone.
            target = put_monster(r, c + 4);
            // Ritual 245 blinds the caster, and without this the rows after it would be cast by a
            // blind character.
            player->timer_blindness = 0;
            row.prepare();
            // Whatever the setup itself said is thrown away, because the whole message list is
            // compared with the expected one.
            take_messages();
            EXPECT_EQ(run(row.number, level, ""), cast_done);
            EXPECT_EQ(take_messages(), row.said);
            EXPECT_TRUE(row.done());
        }
    }
    // The race is put back as it was, and then a clean level takes the place of the last row's
    // doors and traps.
    race = kept;
    player->timer_blindness = 0;
    build_fixture_level();
}

// The rituals with a message, and the numbers without a ritual.
TEST_F(Rituals, MessagesAndUndefinedNumbers) {
    player_record* p = player;
    // Break Curse and Dispel Curse: the hands only when a curse was lifted.
    for (int number : {195, 241}) {
        SCOPED_TRACE(number);
        // The wielded sword is cursed by hand by setting its flag. The first cast must both speak
        // and clear the flag; the second finds nothing cursed and must say nothing.
        object& sword = inventory[slot_weapon];
        init_object_from_kind(&sword, find_kind_index(tval_sword, 1));
        sword.ident |= ident_cursed;
        take_messages();
        run(number, 20, "");
        EXPECT_EQ(take_messages(), strings{"You feel mighty hands aiding you."});
        EXPECT_EQ(sword.ident & ident_cursed, 0);
        run(number, 20, "");
        EXPECT_TRUE(take_messages().empty());
        // The weapon slot is emptied again, so the second number starts with a new cursed sword
        // and the parts below with no weapon.
        clear_object(&sword);
    }
    // Prepare Black Breath: holy hands turn dark, the message only the first time.
    p->special_attack_flags = attack_holy;
    take_messages();
    run(244, 20, "");
    EXPECT_EQ(take_messages(), strings{"Your hands start to radiate Night."});
    EXPECT_EQ(p->special_attack_flags, attack_evil);
    // The status line shows this state, so the change has to ask for a redraw.
    EXPECT_NE(p->redraw_flags & redraw_effect_tags, 0u);
    run(244, 20, "");
    EXPECT_TRUE(take_messages().empty());
    EXPECT_EQ(p->special_attack_flags, attack_evil);

    // A number without a ritual says so but still counts as a finished cast, so the caller goes on
    // to charge for it.
    for (int number : {227, 254, 256, 262, 268, 270, 273, 286}) {
        take_messages();
        EXPECT_EQ(run(number, 20, ""), cast_done);
        EXPECT_EQ(take_messages(), strings{"Undefined Spell"}) << number;
    }
}

// Escaped questions spend nothing, but for Genocide and the Stench of Death.
TEST_F(Rituals, CancelRules) {
    player_record* p = player;
    // Three escapes are sent because a ritual may ask more than one question. An outcome of
    // cast_cancelled tells the caller to charge nothing, while cast_done_though_cancelled makes
    // the cast count even though its question was escaped.
    const struct {
        int number;
        cast_outcome outcome;
    } cases[] = {
        {192, cast_cancelled}, {196, cast_cancelled}, {197, cast_cancelled}, {198, cast_cancelled},
        {201, cast_cancelled}, {215, cast_cancelled}, {218, cast_cancelled}, {219, cast_cancelled},
        {221, cast_cancelled}, {225, cast_cancelled}, {235, cast_cancelled}, {236, cast_cancelled},
        {238, cast_cancelled}, {239, cast_cancelled}, {246, cast_cancelled}, {249, cast_cancelled},
        {220, cast_done_though_cancelled}, {222, cast_done_though_cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        record_projections();
        // Ritual 222 hurts the caster even when its direction is escaped, so the hit points are
        // set back for each row.
        p->hit_points_now = hit_points;
        EXPECT_EQ(run(c.number, 30, "\\e\\e\\e"), c.outcome);
        EXPECT_TRUE(aimed_calls.empty());
        // This matters most for 215 and 236, which do harm their caster: the harm has to wait for
        // the direction, or an escaped cast would still cost hit points.
        if (c.number != 222) {
            EXPECT_EQ(p->hit_points_now, hit_points) << "no harm before the direction";
        }
    }
    // The Stench of Death cancelled: the caster hurt, the monsters in view dispelled and confused.
    record_projections();
    p->hit_points_now = hit_points;
    // The rolls 3 and 4 are the two dice of the harm and show 4 and 5, so 9 hit points go. The
    // third roll, 9, goes into the dispelling: 9 + 51 = 60. A change in the order of the draws
    // would show up in these figures.
    feed_random_values({3, 4, 9});
    EXPECT_EQ(run(222, 30, "\\e"), cast_done_though_cancelled);
    EXPECT_EQ(p->hit_points_now, hit_points - 4 - 5);
    const auto seen = monster_passes();
    // The target is the only monster on the level, so the two passes are the two effects on it,
    // first the dispelling and then the confusion.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].effect, effect_dispel_life);
    EXPECT_EQ(seen[0].damage, 9 + 51);
    EXPECT_EQ(seen[1].effect, effect_confuse_monster);
    EXPECT_EQ(seen[1].damage, 40);
    EXPECT_EQ(hit_points_at_first_pass, hit_points - 9) << "hurt before the monsters";
}

// The dark rituals hurt the caster first, and name what killed him.
TEST_F(Rituals, HurtingRitualsHarmTheCasterFirst) {
    player_record* p = player;
    // The low figure is also the number of dice, since each shows at least 1: 2 to 8 is 2d4, and 3
    // to 18 is 3d6. The test relies on this when it feeds exactly that many rolls. A shape of 0
    // means that the ritual changes no shape.
    const struct {
        int number;
        const char* keys;
        int low, high;
        const char* cause;
        int shape;
    } cases[] = {
        {199, "", 2, 8, "shapeshifting stress", shape_bat},
        {209, "", 1, 4, "shadow dislocation", 0},
        {215, "6", 1, 6, "the dark arts", 0},
        {222, "6", 2, 16, "the stench of Death", 0},
        {226, "", 2, 12, "shadow dislocation", 0},
        {236, "6", 2, 16, "Death claiming his wages", 0},
        {240, "", 2, 14, "shapeshifting stress", shape_werewolf},
        {242, "", 3, 18, "shapeshifting stress", shape_vampire},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        for (int64_t roll : {0, 99}) {
            record_projections();
            p->hit_points_now = hit_points;
            // The level is rebuilt for each roll because 209 and 226 move the caster, who would
            // otherwise start from wherever the last cast left him.
            build_fixture_level();
            const std::vector<int64_t> dice(c.low, roll);  // the harm's dice alone
            // The feed covers just the first rolls of the cast. A harm that comes out exactly
            // right therefore also shows that its dice are drawn before any others.
            feed_random_values(dice.data(), c.low);
            const int row = p->grid_row, column = p->grid_column;
            EXPECT_EQ(run(c.number, 30, c.keys), cast_done);
            stop_feeding_random();
            const int lost = hit_points - p->hit_points_now;
            EXPECT_EQ(lost, roll ? c.high : c.low);
            EXPECT_EQ(cast.shape, c.shape);
            // Some of these rituals only move the caster or change his shape, so there may be no
            // projection to look at.
            if (!aimed_calls.empty()) {
                EXPECT_EQ(aimed_calls[0].hit_points, p->hit_points_now) << "hurt first";
            }
            if (c.number == 209 || c.number == 226) {
                EXPECT_TRUE(p->grid_row != row || p->grid_column != column);
            }
        }
        // Killed: the ritual's words are the cause, and nothing more comes of it.
        record_projections();
        build_fixture_level();
        // From 0 hit points even the smallest harm, a single point, takes him below zero and kills
        // him.
        p->hit_points_now = 0;
        // A known text is put in first, so that the cause left by the row before cannot pass for
        // this one's.
        std::strcpy(p->cause_of_death, "(alive and well)");
        const int row = p->grid_row, column = p->grid_column;
        take_messages();
        // The direction, when asked before the harm, then no dump of the final screen.
        const std::string keys = std::string(c.number == 222 ? "" : c.keys) + "n";
        EXPECT_EQ(run(c.number, 30, keys.c_str()), cast_done) << "the cast still counts";
        EXPECT_FALSE(waited_at_end);
        EXPECT_TRUE(has(take_messages(), "You die."));
        EXPECT_TRUE(p->character_dead);
        EXPECT_STREQ(p->cause_of_death, c.cause);
        // The death has to stop the ritual at once: no shape taken, no projection made, no step to
        // another grid.
        EXPECT_EQ(cast.shape, 0);
        EXPECT_TRUE(aimed_calls.empty());
        EXPECT_TRUE(monster_passes().empty());
        EXPECT_EQ(p->grid_row, row);
        EXPECT_EQ(p->grid_column, column);
        // The caster is brought back to life for the next row, and the flag that would end the
        // level is taken down.
        p->character_dead = 0;
        p->leaving_level_flag = 0;
    }
}

// The techniques: the launcher each needs, the firing command with the mode, the costs.
class Techniques : public Rituals {
protected:
    // This record is lent to the game through a global pointer, so it has to live as long as the
    // test and is kept as a member.
    p_magic record{};
    // The base setup has to come first, because it provides the player and the target that the
    // gear is added to. The character ends up with a sling, ten shots in the quiver, the tome in
    // pack slot 0 and three flasks in slot 1.
    void SetUp() override {
        Rituals::SetUp();
        player_record* p = player;
        arm(tval_shot, 2);
        p->launcher_multiplier = 2;
        // Ten means one shot a turn, which makes the firing command's own cost 100. The energy
        // tests rely on that to tell it from the cost of the cast.
        p->shots_per_turn = 10;
        p->missile_skill = 60;
        p->quiver_slots_used = 1;
        options->base_delay_factor = 0;
        // A tome with four techniques and a flask to throw.
        record.book_tval = 93;
        record.spell_stat = stat_int;
        // The four spells 0 to 3 belong to one tome: the starts after it are 4, so the books that
        // follow are empty.
        const uint8_t starts[magic_book_max] = {0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
        std::memcpy(record.book_starts, starts, sizeof starts);
        // In the key scripts the spells are chosen by letter in this order, so "aa" is the tome
        // and Deadeye Shot, "ab" Stone Volley and "ac" Vile Dart.
        record.spells[0] = {263, 1, 1, 5, 4, 3};  // Deadeye Shot, energy class 3
        record.spells[1] = {255, 1, 1, 5, 4, 2};  // Stone Volley, class 2
        record.spells[2] = {271, 1, 1, 5, 4, 0};  // Vile Dart, class 0
        record.spells[3] = {192, 1, 1, 5, 4, 0};
        // The pointer leads into this fixture and must not be followed once the fixture is gone.
        player_magic_record = &record;
        p->stat_table_index[stat_int] = 15;
        init_object_from_kind(&inventory[0], find_kind_index(93, 0));
        inventory[0].number = 1;
        init_object_from_kind(&inventory[1], find_kind_index(tval_flask, 0));
        inventory[1].number = 3;
        p->pack_count = 2;
    }
    void TearDown() override {
        // The braces turn the slot constants into int, because a list of mixed types could not be
        // looped over. The borrowed items are cleared before the base teardown, while the
        // inventory still belongs to this test.
        for (int slot : {0, 1, int{slot_bow}, int{quiver_first_slot}}) clear_object(&inventory[slot]);
        player->pack_count = 0;
        player->quiver_slots_used = 0;
        Rituals::TearDown();
    }
    // A launcher for the ammunition class (0: none worn) and ten of that ammunition.
    static void arm(int ammo, int launcher_sval) {
        player_record* p = player;
        // The slot is emptied in either case, so a launcher_sval of 0 leaves no launcher even if
        // one was worn before.
        clear_object(&inventory[slot_bow]);
        if (launcher_sval) init_object_from_kind(&inventory[slot_bow], find_kind_index(tval_bow, launcher_sval));
        object& missiles = inventory[quiver_first_slot];
        // For class 0 the quiver still gets sling shots and only the launcher's class is 0. The
        // test can then check that a refused technique leaves real ammunition alone.
        init_object_from_kind(&missiles, find_kind_index(ammo ? ammo : tval_shot, 1));
        missiles.number = 10;
        p->launcher_ammo_tval = static_cast<uint8_t>(ammo);
    }
    std::string cast_command(const char* keys) {
        // The energy is cleared first, so what is found afterwards was charged by this cast alone.
        player->energy_spent = 0;
        std::string shown = play(keys, [] { cmd_cast(); });
        while (screen_cover_depth > 0) restore_screen();
        return shown;
    }
};

TEST_F(Techniques, EachShotNeedsItsLauncherAndFiresInItsMode) {
    // The three flags say which launchers the technique accepts, and the refusal has to name the
    // same ones. The mode is what the firing command is told to do with the shot.
    const struct {
        int number;
        uint32_t mode;
        bool sling, bow, crossbow;
        const char* refusal;
    } rows[] = {
        {255, shot_volley, true, false, false, "You must equip a sling to use this spell."},
        {263, shot_deadeye, true, true, true, "You must equip a missile weapon to use this spell."},
        {264, shot_volley, false, true, false, "You must equip a bow to use this spell."},
        {265, shot_storm, false, true, true, "You must equip a bow or crossbow to use this spell."},
        {266, shot_dragonslayer, false, true, true, "You must equip a bow or crossbow to use this spell."},
        {267, shot_scourging, true, true, true, "You must equip a missile weapon to use this spell."},
        {272, shot_poison, true, true, true, "You must equip a missile weapon to use this spell."},
    };
    // The last two rows each lack one half of what is needed: the first has the ammunition class
    // but no launcher worn, the second a launcher whose class is 0. Both have to be refused by all
    // the techniques.
    const struct {
        const char* name;
        int ammo, launcher_sval;
    } launchers[] = {{"sling", tval_shot, 2}, {"bow", 17, 12}, {"crossbow", 18, 23},
                     {"none worn", tval_shot, 0}, {"no ammunition", 0, 2}};
    for (const auto& row : rows) {
        for (const auto& l : launchers) {
            SCOPED_TRACE(testing::Message() << row.number << " with " << l.name);
            arm(l.ammo, l.launcher_sval);
            // Both halves have to agree: something in the launcher slot and a class that the
            // technique takes. Number 265 with the sling fails on the class and with the bow
            // passes.
            const bool fits = l.launcher_sval && ((l.ammo == tval_shot && row.sling) || (l.ammo == 17 && row.bow) ||
                                                  (l.ammo == 18 && row.crossbow));
            take_messages();
            missile_shot_mode = 0;
            // No keys: a fitting launcher's firing waits at its ammunition prompt, the mode set.
            const cast_outcome outcome = run(row.number, 30, "");
            if (fits) {
                EXPECT_TRUE(waited_at_end);
                EXPECT_EQ(missile_shot_mode, row.mode);
                EXPECT_TRUE(take_messages().empty());
            } else {
                EXPECT_FALSE(waited_at_end);
                EXPECT_EQ(outcome, cast_cancelled);
                EXPECT_EQ(take_messages(), strings{row.refusal});
                EXPECT_EQ(missile_shot_mode, 0u);
                // The refusal comes before the firing command is started, so no missile can have
                // left the quiver.
                EXPECT_EQ(inventory[quiver_first_slot].number, 10);
            }
            // A fitting launcher leaves the mode set, because the script ended in the middle of
            // the firing. It must not reach the next row.
            missile_shot_mode = 0;
        }
    }
}

TEST_F(Techniques, TheShotsDoWhatTheirModeSays) {
    // Enough hit points that the shots below cannot kill the target, so the second shot meets the
    // same monster at the same distance.
    monster_list[target].hit_points = 30000;
    // A plain shot and a deadeye shot: the second roll of the hit is the chance, 15 more.
    std::vector<int64_t> chances;
    play("06", [] { cmd_fire_missile(); });  // the bonus update it asks for settles the skills first
    for (bool deadeye : {false, true}) {
        // Two fed rolls are enough, as the test is after their ranges and not their results. In
        // the keys, 0 picks the first quiver slot and 6 is east.
        feed_random_values({50, 0});
        if (deadeye) run(263, 30, "06");
        else play("06", [] { cmd_fire_missile(); });
        int count = 0;
        // The feed remembers the range each roll was asked for. The first is always 100, and the
        // second is the character's chance to hit, which nothing else here would show directly.
        const int64_t* ranges = fed_random_ranges(&count);
        ASSERT_GE(count, 2);
        EXPECT_EQ(ranges[0], 100);
        chances.push_back(ranges[1]);
        stop_feeding_random();
    }
    EXPECT_EQ(chances[1], chances[0] + 15);

    // A volley: three to five missiles by the first roll, each hitting the monster beside the
    // player, one missile spent.
    clear_monster_list();
    // The monster stands next to the player and the fed zeros make each missile hit, so the number
    // of hit messages is the number of missiles fired.
    const int beside = put_monster(start_row, start_column + 1);
    monster_list[beside].hit_points = 30000;
    for (int64_t volley : {0, 2}) {
        SCOPED_TRACE(volley);
        // Only the first roll decides the size of the volley: 0 gives three missiles and 2 gives
        // five. The zeros behind it serve the hits and the damage.
        std::vector<int64_t> rolls(fed_random_capacity, 0);
        rolls[0] = volley;
        feed_random_values(rolls.data(), fed_random_capacity);
        take_messages();
        // Counted anew for each volley, because the first one has already used a missile.
        const int before = inventory[quiver_first_slot].number;
        EXPECT_EQ(run(255, 30, "06"), cast_done);
        stop_feeding_random();
        int hits = 0;
        // A hit is told by a message that starts with the missile and names the monster further
        // on, so messages about its pain or about the missile landing are not counted.
        for (const auto& m : take_messages())
            hits += m.rfind("The Sling Stone", 0) == 0 && m.find(" lamplighter") != std::string::npos;
        EXPECT_EQ(hits, 3 + volley);
        EXPECT_EQ(inventory[quiver_first_slot].number, before - 1);
        EXPECT_EQ(missile_shot_mode, 0u);
    }

    // A storm shot bursts with sound where it hits.
    arm(17, 12);
    // The burst goes through the real projection code, with only its passes recorded. One pass
    // with the sound effect is proof enough, since a plain arrow makes none.
    projection_pass_seam = record_pass;
    passes.clear();
    std::vector<int64_t> rolls(fed_random_capacity, 0);
    feed_random_values(rolls.data(), fed_random_capacity);
    EXPECT_EQ(run(265, 30, "06"), cast_done);
    stop_feeding_random();
    bool sound = false;
    for (const auto& pass : passes) sound |= pass.effect == effect_sound;
    EXPECT_TRUE(sound);
}

TEST_F(Techniques, CancelledShotsSpendNothingAndTheCastPaysItsOwnEnergy) {
    player_record* p = player;
    p->mana_max = p->mana_now = 10;
    p->shots_per_turn = 10;  // the firing's own energy: 100
    // The ammunition prompt or the direction escaped: nothing spent, the mode back to plain.
    for (const char* keys : {"aa\\e", "aa0\\e"}) {
        SCOPED_TRACE(keys);
        // The fed 99 answers the roll for failure, so the cast succeeds and gets as far as the
        // firing. Without it a failed cast could spend mana before the escape was tried.
        feed_random_values({99});
        cast_command(keys);
        EXPECT_EQ(p->energy_spent, 0);
        EXPECT_EQ(p->mana_now, 10);
        // This bit marks a spell that has worked at least once. An escaped shot must not earn it,
        // or the first real cast would no longer count as the first.
        EXPECT_EQ(p->spells_worked_bits[0], 0u);
        EXPECT_EQ(missile_shot_mode, 0u);
        EXPECT_EQ(inventory[quiver_first_slot].number, 10);
    }
    // Fired: energy class 3 at one shot a turn, not the firing's 100.
    feed_random_values({99});
    cast_command("aa06");
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    // Class 3 costs 150 and class 2 costs 50, while the firing command alone would have charged
    // 100. The cast has to overwrite that figure and not add to it.
    EXPECT_EQ(p->energy_spent, 150);
    EXPECT_EQ(p->mana_now, 9);
    EXPECT_EQ(p->spells_worked_bits[0], 1u);
    // Class 2 for the volley.
    feed_random_values({99});
    cast_command("ab06");
    EXPECT_EQ(p->energy_spent, 50);
    // Without a launcher: the refusal, nothing spent; a failed cast pays the one-shot energy.
    arm(tval_shot, 0);
    // With no launcher the shots are 0 as well. The failed cast below is still charged 150, the
    // same as at one shot a turn.
    p->shots_per_turn = 0;
    p->mana_now = 10;
    feed_random_values({99});
    take_messages();
    cast_command("aa");
    EXPECT_TRUE(has(take_messages(), "You must equip a missile weapon to use this spell."));
    EXPECT_EQ(p->energy_spent, 0);
    EXPECT_EQ(p->mana_now, 10);
    // A roll of 0 fails the cast. The failure is settled before the launcher is looked at, so here
    // the mana and the energy are spent, while the refusal above cost nothing.
    feed_random_values({0});
    cast_command("aa");
    EXPECT_EQ(p->energy_spent, 150);
    EXPECT_EQ(p->mana_now, 9);
}

TEST_F(Techniques, TheVileDartCarriesTheNight) {
    player_record* p = player;
    // No keys: the throw waits for its object with the Night set.
    take_messages();
    run(271, 30, "");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(night_throw_flag, 1u);
    EXPECT_EQ(take_messages(), strings{"You channel the power of Night."});
    // The throw was left at its prompt with the flag up, so it is lowered by hand. The cases below
    // check that an escape lowers it by itself.
    night_throw_flag = 0;
    // Escaped at the object or the direction: nothing spent, no Night left over.
    p->mana_max = p->mana_now = 10;
    // The first script escapes at the choice of the object, the second picks the flask with b and
    // escapes at the direction.
    for (const char* keys : {"ac\\e", "acb\\e"}) {
        SCOPED_TRACE(keys);
        feed_random_values({99});
        cast_command(keys);
        EXPECT_EQ(p->energy_spent, 0);
        EXPECT_EQ(p->mana_now, 10);
        EXPECT_EQ(night_throw_flag, 0u);
        EXPECT_EQ(inventory[1].number, 3);
    }
    // Thrown at a monster beside the player: the Black Breath on a hit that leaves it alive.
    clear_monster_list();
    const int beside = put_monster(start_row, start_column + 1);
    monster_list[beside].hit_points = 30000;
    // The roll for failure comes first and must be high; the zeros after it answer the rolls of
    // the throw, so that it hits.
    std::vector<int64_t> rolls(fed_random_capacity, 0);
    rolls[0] = 99;  // the cast succeeds
    feed_random_values(rolls.data(), fed_random_capacity);
    take_messages();
    // The keys are the tome, its third spell, the flask in pack slot 1 and the direction east.
    cast_command("acb6");
    stop_feeding_random();
    const strings said = take_messages();
    // The touch of Night tried on the monster: it took or was warded off.
    EXPECT_TRUE(has(said, "is stricken with the Black Breath!") || has(said, "wards off your deadly attack."));
    EXPECT_EQ(inventory[1].number, 2);
    // Class 0 costs an ordinary turn of 100.
    EXPECT_EQ(p->energy_spent, 100);
    EXPECT_EQ(night_throw_flag, 0u);
}

// A cast whose tome is still the command's item never throws or fires the tome.
TEST_F(Techniques, TheTomeNeverFliesWithTheTechnique) {
    player_record* p = player;
    clear_monster_list();
    const int beside = put_monster(start_row, start_column + 1);
    monster_list[beside].hit_points = 30000;
    // The kind is kept for comparison, because an emptied or shifted slot 0 would hold something
    // else.
    const int tome = find_kind_index(93, 0);
    // The effects themselves, handed the tome: the throw and the shot ask for their object.
    p->command_item = 100;
    run(271, 30, "b6");
    EXPECT_EQ(inventory[0].kind, tome);
    EXPECT_EQ(inventory[1].number, 2) << "the flask was thrown";
    // The item is handed over again for each effect, since the throw before may have used up or
    // changed it.
    p->command_item = 100;
    EXPECT_EQ(run(263, 30, "06"), cast_done);
    EXPECT_EQ(inventory[0].kind, tome);
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    // The whole cast with the tome chosen beforehand, as the item menu hands it over.
    p->mana_max = p->mana_now = 10;
    p->command_item = 100;
    feed_random_values({99});
    // There is no key for the tome, as it is already chosen: c is the third spell, b the flask and
    // 6 the direction. If the throw took over the chosen item, the tome would fly and the keys
    // would no longer fit the questions.
    cast_command("cb6");
    EXPECT_EQ(inventory[0].kind, tome);
    EXPECT_EQ(inventory[0].number, 1);
    // The second flask thrown in this test: three at the start, two after the bare effect, one
    // now.
    EXPECT_EQ(inventory[1].number, 1);
    EXPECT_EQ(p->mana_now, 9);
}

}  // namespace
