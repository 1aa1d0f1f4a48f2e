// Monsters casting at the player: the frame, the damage roll, the launches and the projected
// attacks, with every launch caught before the projection engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_spells.h"
#include "monsters/player_weakness.h"
#include "turn_fixture.h"
#include "effects/resist_table.h"
#include "world/grid_codes.h"

namespace {

using Strings = std::vector<std::string>;

// One recorded call to the launch seam. Its members follow the parameter order of catch_launch,
// because both the recorder and the expected tables fill it by position; reordering two of these
// ints would still compile and quietly compare the wrong values.
struct launch {
    int who, radius, row, column, damage, effect, flags, degrees, diameter;
};
// Shared by all tests in this file and appended to by catch_launch. SetUp empties it, and tests
// that count launches per case clear it again before each cast.
std::vector<launch> launches;
// Optional hook run right after a launch is recorded, so a test can change the world in the middle
// of a cast, such as killing the player or removing the caster. It is a plain function pointer, so
// lambdas given to it cannot capture.
void (*after_launch)() = nullptr;

// Stands in for the projection engine through spell_launch_seam, so its parameters must match that
// pointer's type. It records the call and applies no damage, which lets a test read the damage as
// rolled, before resistances or a death could disturb it.
bool catch_launch(int who, int radius, int row, int column, int damage, int effect, int flags, int degrees,
                  int diameter) {
    launches.push_back({who, radius, row, column, damage, effect, flags, degrees, diameter});
    // The hook runs after the push, so the launch is already on record when the hook removes the
    // caster or kills the player.
    if (after_launch) after_launch();
    return false;
}

// The target bits shared by beams, balls, breaths and arcs; the shape table adds proj_beam,
// proj_arc or proj_spare_kin to them.
constexpr int spell_bits = proj_grids | proj_objects | proj_monsters | proj_player;
// A bolt leaves out grids and objects and stops at the first monster. form_of recognises a bolt by
// exact equality with this value, so a change here changes that classification too.
constexpr int bolt_flags = proj_stop_at_monster | proj_monsters | proj_player;

// Sets up one visible orc as caster and routes its launches into the launches vector. Tests reach
// the monster through its slot index rather than a kept reference, since a cast may empty the
// slot.
class MonsterCasting : public MonsterTurnTest {
protected:
    int caster = 0;

    void SetUp() override {
        // The base fixture goes first: the level, the player and the monster list must stand
        // before awake can place the orc.
        MonsterTurnTest::SetUp();
        launches.clear();
        after_launch = nullptr;
        // Hooked up before any test body casts, so no launch from a test reaches the real engine.
        spell_launch_seam = catch_launch;
        caster = awake(r_orc, 30, 105);
        // Visibility decides between "The Cave orc" and "It" in the messages and whether the lore
        // learns, so it is set here rather than left to line of sight.
        mon(caster).visible = 1;
        mon(caster).current_mana = 50;
        // Drops whatever the setup said, so a test can compare the whole message list with exactly
        // what its cast produced.
        forget_messages();
    }
    // The seam, the hook and the option outlive the fixture object, so they are put back here; a
    // seam left set would keep catching launches in later tests.
    void TearDown() override {
        spell_launch_seam = nullptr;
        after_launch = nullptr;
        // The launch shape test switches this option per case. Resetting it here covers the case
        // where a failed ASSERT leaves that test early.
        options->option_values[opt_adult_small_device] = 0;
        MonsterTurnTest::TearDown();
    }
    race_lore& lore() { return *lore_record(r_orc); }
    // Learns the siphon in the first specialty slot. The count in specialties_in_use matters as
    // much as the slot: the siphon test turns the specialty off again by setting the count to 0
    // alone.
    static void give_siphon() {
        player->specialties_in_use = 1;
        player->learned_specialties[0] = specialty_power_siphon;
    }
};

// The cast takes the spell's cost and then 2 more, each stopping at 0. With 9 mana a fire bolt
// leaves 9 - 4 - 2 = 3; with 6 it leaves 0. Arrows cost 0, so 10 becomes 8. Mana is stored in
// eight bits, so an unguarded 3 - 4 would show as 255.
TEST_F(MonsterCasting, TheFramePaysTheCostAndTwoMoreTellsTheTrackedBarAndDisturbs) {
    const struct {
        int mana, spell;
        bool tracked;
        int left;
    } cases[] = {
        {50, 146, true, 44},  // fire bolt, 4
        {9, 146, false, 3},   {7, 146, false, 1}, {6, 146, false, 0}, {4, 146, false, 0},
        {3, 146, false, 0},   // short of the cost: empty, never wrapped
        {10, 100, false, 8},  // arrows cost nothing
        {3, 142, false, 1},   // a free number runs the frame alone
    };
    for (const auto& c : cases) {
        mon(caster).current_mana = static_cast<uint8_t>(c.mana);
        mon(caster).min_range = 7;
        // Slot 0 holds no monster, so tracking it means the bar follows nobody and the redraw bit
        // must stay clear.
        player->health_bar_monster = static_cast<int16_t>(c.tracked ? caster : 0);
        // Both requests are only set by a cast, so they are cleared for each case; otherwise the
        // first tracked case would make the later checks meaningless.
        player->redraw_flags = 0;
        input_discard_request = 0;
        EXPECT_EQ(perform_monster_spell(caster, c.spell), 1);
        EXPECT_EQ(mon(caster).current_mana, c.left) << c.mana << " " << c.spell;
        EXPECT_EQ((player->redraw_flags & redraw_reserve_bar) != 0, c.tracked);
        EXPECT_TRUE(input_discard_request) << "disturbed";
        // The 7 put in before the cast must be gone afterwards, including for the free spell
        // number that launches nothing.
        EXPECT_EQ(mon(caster).min_range, 0);
    }
}

// Casts the same spells unseen, seen and while the player is blind, on one lore record. The order
// matters: the unseen part expects an untouched record, and the seen part expects counts of
// exactly one.
TEST_F(MonsterCasting, OnlyASeenCastTeachesTheLore) {
    // Each word holds 32 spells, the first starting at 96 and the second at 128. Spell 146 is
    // therefore bit 18 of the second word, and spell 100 bit 4 of the first.
    races[r_orc].spells2 = 1u << (146 - 128);
    races[r_orc].spells1 = 1u << (100 - 96);
    // Both flags are given so that the later check can tell them apart: an arrow shot reveals
    // ARCHER, while SMART must stay out of the lore even though the race has it.
    races[r_orc].flags2 |= mon2_ARCHER | mon2_SMART;
    // Unseen: the plain form names "it", and nothing is learnt.
    mon(caster).visible = 0;
    perform_monster_spell(caster, 146);
    EXPECT_EQ(messages(), Strings{"It casts a fire bolt."});
    // The lore keeps its spell words side by side in the same order as the race, so first + 1 is
    // the word for spells 128 to 159.
    EXPECT_EQ(lore().known_flags[lore_spell_word_first + 1], 0u);
    EXPECT_EQ(lore().spell_casts, 0);
    EXPECT_EQ(lore().known_flags[lore_flags2], 0u);
    // Seen: the spell's bit, its count and the archer flag, never SMART.
    mon(caster).visible = 1;
    perform_monster_spell(caster, 146);
    // The arrow belongs to the first word and adds to innate_casts, while the fire bolt adds to
    // spell_casts; one cast of each proves that the two counts are kept apart.
    perform_monster_spell(caster, 100);
    EXPECT_EQ(lore().known_flags[lore_spell_word_first + 1], 1u << (146 - 128));
    EXPECT_EQ(lore().known_flags[lore_spell_word_first], 1u << (100 - 96));
    EXPECT_EQ(lore().spell_casts, 1);
    EXPECT_EQ(lore().innate_casts, 1);
    EXPECT_EQ(lore().known_flags[lore_flags2], mon2_ARCHER);
    // Counts stop at 255; debug mode tells the mana left.
    lore().spell_casts = 255;
    player->debug_mode_on = 1;
    // 20 less the cost of 4 and the further 2 gives the 14 of the debug message, so that line
    // reports the mana after both deductions.
    mon(caster).current_mana = 20;
    forget_messages();
    perform_monster_spell(caster, 146);
    EXPECT_EQ(lore().spell_casts, 255);
    EXPECT_EQ(messages(), (Strings{"The Cave orc casts a fire bolt.", "The Cave orc has 14 mana remaining."}));
    // Not while the player is blind.
    player->timer_blindness = 3;
    forget_messages();
    // The monster is still marked visible, so it keeps its name, but blindness swaps the spell's
    // text for the mumble and holds back the mana line although debug mode is still on.
    perform_monster_spell(caster, 146);
    EXPECT_EQ(messages(), Strings{"The Cave orc mumbles."});
}

// A drain needs the specialty, a visible caster, a spell that cost something and a winning
// one-in-three roll. Each middle row breaks one of these and expects the ordinary mana left, with
// the pool untouched.
TEST_F(MonsterCasting, TheSiphonDrainsAVisibleCasterOneTimeInThree) {
    const struct {
        bool siphon, visible;
        int spell;
        int64_t chance;
        int pool_before, pool_after, mana_after;
    } cases[] = {
        {true, true, 146, 0, 0, 6, 8},           // 20 - 4 - 2, then d = 6
        {true, true, 146, 1, 0, 0, 14},          // the one in three fails
        {true, false, 146, 0, 0, 0, 14},         // not seen
        {false, true, 146, 0, 0, 0, 14},         // no specialty
        {true, true, 100, 0, 0, 0, 18},          // nothing paid
        {true, true, 146, 0, 32764, 32767, 8},   // the pool saturates
    };
    // In the first case the cast leaves 20 - 4 - 2 = 14. The drain die has 4 + 7 / 2 = 7 sides for
    // this level 7 orc; the fed 5 is zero-based and gives 6, so the caster keeps 8 and the pool
    // gains 6. From 32764 the same gain would pass the 16-bit limit and stops at 32767.
    for (const auto& c : cases) {
        if (c.siphon) give_siphon();
        else player->specialties_in_use = 0;
        mon(caster).visible = static_cast<uint8_t>(c.visible);
        mon(caster).current_mana = 20;
        player->mana_absorb_pool = static_cast<int16_t>(c.pool_before);
        forget_messages();
        // The bolt's die, the one in three, then d - 1 of cost + level / 2.
        feed_random_values({0, c.chance, 5});
        // The values are used up in the order of the draws, so the damage must be rolled before
        // the siphon. A new random draw earlier in the cast would shift the chance onto the wrong
        // value.
        perform_monster_spell(caster, c.spell);
        stop_feeding_random();
        EXPECT_EQ(mon(caster).current_mana, c.mana_after) << c.siphon << c.visible << c.spell << c.chance;
        EXPECT_EQ(player->mana_absorb_pool, c.pool_after);
        // The pool changes in exactly the rows that expect a drain, so the message is checked
        // against that. It has to be the last one, after the cast's own line.
        const bool drained = c.pool_after != c.pool_before;
        EXPECT_EQ(!messages().empty() && messages().back() == "The Cave orc is drained.", drained);
    }
}

// Links a spell to the weakness it probes. The player resists fire alone, so a spell that tests
// fire has something to teach and one that tests nothing must leave the caster's knowledge empty.
TEST_F(MonsterCasting, TheCasterLearnsWhatItsSpellTests) {
    races[r_orc].flags2 |= mon2_SMART;  // learns every time
    // Levels everything first, so that fire is the one resistance the caster could find out about.
    for (uint8_t& level : player->resist_levels) level = resist_level_none;
    player->resist_levels[2] = 30;  // fire
    perform_monster_spell(caster, 141);  // a mana ball tests nothing
    EXPECT_EQ(mon(caster).learned_weaknesses, 0u);
    perform_monster_spell(caster, 146);  // a fire bolt tests fire
    EXPECT_NE(mon(caster).learned_weaknesses, 0u);
    // No bit may be learnt that the player's real resistances do not justify. The subset check
    // holds without naming the bits, so it does not depend on how they are laid out.
    EXPECT_EQ(mon(caster).learned_weaknesses & ~justified_weaknesses(), 0u);
}

// The player dies inside the launch, which the hook imitates. The death is credited to the race
// even though the caster was unseen, while the cast count still follows the seen rule and stays 0.
TEST_F(MonsterCasting, AKillingCastCountsADeathEvenUnseen) {
    after_launch = [] { player->character_dead = 1; };
    mon(caster).visible = 0;
    perform_monster_spell(caster, 146);
    EXPECT_EQ(lore().deaths, 1);
    EXPECT_EQ(lore().spell_casts, 0);
    // The count is at the top of a signed 16-bit number; one more death must leave it there rather
    // than wrap to a negative value.
    lore().deaths = 32767;
    perform_monster_spell(caster, 146);
    EXPECT_EQ(lore().deaths, 32767);
}

// The launch both removes the caster and kills the player. Whatever the cast does afterwards must
// not read or write the emptied slot, yet the death still has to reach the lore of the race that
// cast the spell.
TEST_F(MonsterCasting, ACasterItsOwnCastEndsIsNotReadAgain) {
    // Static because the hook is a captureless function pointer and cannot carry the test's caster
    // index itself.
    static int gone;
    gone = caster;
    after_launch = [] {
        remove_monster_by_index(gone);
        player->character_dead = 1;
    };
    // The siphon and the three zeros make a drain certain if the code went on after the launch.
    // The pool staying at 5 thus shows that the cast stopped dealing with the caster.
    give_siphon();
    player->mana_absorb_pool = 5;
    feed_random_values({0, 0, 0});
    // The spell was cast, so the turn still counts as used although nobody is left in the slot.
    EXPECT_EQ(perform_monster_spell(caster, 146), 1);
    stop_feeding_random();
    const monster& m = mon(caster);
    EXPECT_EQ(m.race, 0);
    // An emptied slot must stay zeroed; a late write of mana or range would leave stale values for
    // the next monster placed there.
    EXPECT_EQ(m.current_mana, 0);
    EXPECT_EQ(m.min_range, 0);
    EXPECT_EQ(player->mana_absorb_pool, 5);
    EXPECT_EQ(messages(), Strings{"The Cave orc casts a fire bolt."});
    // The caster was visible, so this would be 1 after an ordinary cast. Once the caster is gone
    // the cast is not learnt, but the death below is.
    EXPECT_EQ(lore().spell_casts, 0);
    EXPECT_EQ(lore().deaths, 1);
}

// Rejected calls must return 0 before anything is paid, said, launched or disturbed. Spells 95 and
// 224 are the neighbours of the valid range 96 to 223, and the slots cover the reserved 0, an
// unused one, a negative one and one far past the list.
TEST_F(MonsterCasting, BadNumbersSlotsAndGridsDoNothing) {
    // The orc is the last monster placed, so the slot after it is unused. Placing another monster
    // in SetUp after the orc would break this.
    const int free_slot = caster + 1;
    input_discard_request = 0;
    const struct {
        int slot, spell;
    } cases[] = {{caster, 95}, {caster, 224}, {caster, -1}, {0, 146}, {free_slot, 146}, {-3, 146}, {30000, 146}};
    for (const auto& c : cases) {
        EXPECT_EQ(perform_monster_spell(c.slot, c.spell), 0) << c.slot << " " << c.spell;
    }
    // The slot and spell are good here, so this isolates the check on the caster's own grid, which
    // has to come before the level is indexed with it.
    mon(caster).row = 200;  // off the level
    EXPECT_EQ(perform_monster_spell(caster, 146), 0);
    // Checked once at the end, so it covers the seven bad calls as well as the off-level one.
    EXPECT_EQ(mon(caster).current_mana, 50);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(input_discard_request);
}

// Feeds exact values and checks the sides asked for as well as the total. Fed values are
// zero-based: a 6 on a die of 7 counts as 7. For average 11, two dice of 10 showing 9 each make
// 18, which is clamped to 3 * 11 / 2 = 16. For average 100, six dice of 32 and one of 3 at their
// top faces make 195, clamped to 150.
TEST_F(MonsterCasting, TheDamageRollTakesItsDiceByTheAverage) {
    const struct {
        int average, dice;
        std::vector<int64_t> fed;
        std::vector<int64_t> ranges;
        int result;
    } cases[] = {
        {0, 6, {}, {}, 0},
        {-5, 6, {}, {}, 0},
        {1, 6, {}, {}, 1},
        {4, 6, {6}, {7}, 7},                                  // one die of 2a - 1
        {4, 0, {6}, {7}, 7},                                  // dice raised to 2
        {8, 9, {0}, {15}, 1},                                 // a below d: never clamped
        {8, 6, {0, 0}, {7, 7}, 2},                            // two dice of a - 1
        {10, 6, {0, 0}, {9, 9}, 5},                           // clamped up to a / 2
        {11, 6, {8, 8}, {10, 10}, 16},                        // down to 3a / 2
        {20, 6, {0, 0, 0, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5, 5}, 10},
        {20, 6, {4, 4, 4, 4, 4, 4, 4}, {5, 5, 5, 5, 5, 5, 5}, 30},
        {100, 6, {31, 31, 31, 31, 31, 31, 2}, {32, 32, 32, 32, 32, 32, 3}, 150},
    };
    for (const auto& c : cases) {
        // The count is passed separately because the first three cases feed nothing: averages of 1
        // or less must come back without a draw.
        feed_random_values(c.fed.data(), static_cast<int>(c.fed.size()));
        EXPECT_EQ(roll_spell_damage(c.average, c.dice), c.result) << c.average << " " << c.dice;
        int count = 0;
        const int64_t* asked = fed_random_ranges(&count);
        // Comparing the ranges catches a wrong number or size of dice that a clamp would hide, as
        // with average 20, where seven ones and a wrong low roll would both end at 10.
        EXPECT_EQ(std::vector<int64_t>(asked, asked + count), c.ranges) << c.average << " " << c.dice;
        stop_feeding_random();
    }
    // Past 300 the second clamp holds: a - 150 .. a + 150.
    for (int i = 0; i < 200; i++) {
        // For 400 the proportional limits would be 200 and 600, so results inside 250 to 550
        // depend on the flat limit of 150 either way.
        const int r = roll_spell_damage(400, 2);
        EXPECT_GE(r, 250);
        EXPECT_LE(r, 550);
    }
}

// Sweeps averages 0 to 400 with 2 to 20 dice, four rolls each, from a fixed seed so that a failure
// repeats. ASSERT ends the sweep at the first bad roll instead of printing thousands.
TEST_F(MonsterCasting, EveryDamageRollLiesInsideItsClamp) {
    seed_generator(11);
    for (int a = 0; a <= 400; a++) {
        for (int d = 2; d <= 20; d++) {
            for (int i = 0; i < 4; i++) {
                const int r = roll_spell_damage(a, d);
                if (a < 2) {
                    ASSERT_EQ(r, a == 1 ? 1 : 0);
                } else if (a < 10) {
                    ASSERT_GE(r, 1) << a << " " << d;
                    // Below 10 there is no clamp, and the widest roll is the single die of 2a - 1
                    // sides. Two dice of a - 1 reach at most 2a - 2, so the same bound holds for
                    // both.
                    ASSERT_LE(r, 2 * a - 1) << a << " " << d;
                } else {
                    // The proportional and the flat limit meet at 300, where both give 150 below
                    // and 450 above. max and min pick whichever is tighter on either side of that
                    // point.
                    ASSERT_GE(r, std::max(a / 2, a - 150)) << a << " " << d;
                    ASSERT_LE(r, std::min(3 * a / 2, a + 150)) << a << " " << d;
                }
            }
        }
    }
}

// Checks how each launcher turns its arguments into an engine call. A beam shorter than the range
// becomes an arc of 0 degrees with a diameter of ten times its length, 12 giving 120; one that
// reaches the range becomes a true beam with radius 0. The small device option shortens the range,
// so the beam of 12 turns into a true beam while the beam of 6 stays an arc.
TEST_F(MonsterCasting, EachLaunchHandsTheEngineItsShape) {
    races[r_kobold].flags2 |= mon2_POWERFUL;
    // A second caster of another race, so that the powerful flag widens its breaths and leaves the
    // orc's rows as they are.
    const int strong = awake(r_kobold, 30, 95);
    // For breaths the diameter narrows as the arc widens: 20, 30 and 60 degrees give 60, 40 and
    // 20. A powerful race gets double, so 40 degrees gives 60 and 60 degrees gives 40, with 250 as
    // the ceiling. At 0 degrees an ordinary caster gets ten times the radius, 8 giving 80. A
    // breath radius of 0 means the full range, 20 or 10 on a small device.
    const int arc = proj_arc | spell_bits;
    const struct {
        const char* what;
        bool small;
        // A switch rather than a slot: 0 picks the orc and 1 the powerful kobold, since slot
        // numbers are not constants the table could hold.
        int who;
        // Takes the caster as an argument because a captureless lambda cannot see the slots
        // created by this test.
        void (*fire)(int who);
        launch expected;  // who and the target filled in below
    } cases[] = {
        {"bolt", false, 0, [](int w) { launch_bolt_at_player(w, effect_fire, 9); },
         {0, 0, 0, 0, 9, effect_fire, bolt_flags, 0, 0}},
        {"short beam", false, 0, [](int w) { launch_beam_at_player(w, effect_ice, 9, 12); },
         {0, 12, 0, 0, 9, effect_ice, arc, 0, 120}},
        {"beam of the range", false, 0, [](int w) { launch_beam_at_player(w, effect_ice, 9, 20); },
         {0, 0, 0, 0, 9, effect_ice, proj_beam | spell_bits, 0, 0}},
        {"beam past small range", true, 0, [](int w) { launch_beam_at_player(w, effect_ice, 9, 12); },
         {0, 0, 0, 0, 9, effect_ice, proj_beam | spell_bits, 0, 0}},
        {"short beam, small range", true, 0, [](int w) { launch_beam_at_player(w, effect_ice, 9, 6); },
         {0, 6, 0, 0, 9, effect_ice, arc, 0, 60}},
        {"ball", false, 0, [](int w) { launch_ball_at_player(w, effect_acid, 9, 2); },
         {0, 2, 0, 0, 9, effect_acid, spell_bits, 0, 0}},
        {"ball on the grid", false, 0, [](int w) { launch_ball_at_player(w, effect_acid, 9, 0); },
         {0, 0, 0, 0, 9, effect_acid, spell_bits, 0, 0}},
        {"breath", false, 0, [](int w) { launch_breath_at_player(w, effect_fire, true, 9, 0, 20); },
         {0, 20, 0, 0, 9, effect_fire, arc | proj_spare_kin, 20, 60}},
        {"breath, small range", true, 0, [](int w) { launch_breath_at_player(w, effect_fire, true, 9, 0, 30); },
         {0, 10, 0, 0, 9, effect_fire, arc | proj_spare_kin, 30, 40}},
        {"wide arc", false, 0, [](int w) { launch_breath_at_player(w, effect_force, false, 9, 8, 60); },
         {0, 8, 0, 0, 9, effect_force, arc, 60, 20}},
        {"narrow arc", false, 0, [](int w) { launch_breath_at_player(w, effect_force, false, 9, 8, 0); },
         {0, 8, 0, 0, 9, effect_force, arc, 0, 80}},
        {"powerful breath", false, 1, [](int w) { launch_breath_at_player(w, effect_fire, true, 9, 0, 40); },
         {0, 20, 0, 0, 9, effect_fire, arc | proj_spare_kin, 40, 60}},
        {"powerful, capped", false, 1, [](int w) { launch_breath_at_player(w, effect_fire, true, 9, 20, 0); },
         {0, 20, 0, 0, 9, effect_fire, arc | proj_spare_kin, 0, 250}},
        {"powerful, wide", false, 1, [](int w) { launch_breath_at_player(w, effect_force, false, 9, 6, 60); },
         {0, 6, 0, 0, 9, effect_force, arc, 60, 40}},
    };
    for (const auto& c : cases) {
        // Set in every case, including back to false, so one small-range row does not affect the
        // next.
        options->option_values[opt_adult_small_device] = c.small;
        const int who = c.who ? strong : caster;
        launches.clear();
        c.fire(who);
        // ASSERT, because the next line reads the first element; a launcher that fired nothing
        // would otherwise read past an empty vector.
        ASSERT_EQ(launches.size(), 1u) << c.what;
        const launch& l = launches[0];
        launch e = c.expected;
        e.who = who;
        e.row = player_row;
        e.column = player_column;
        // The struct has no comparison of its own. Spreading the members into vectors compares
        // them all at once and prints both sides when they differ.
        EXPECT_EQ((std::vector<int>{l.who, l.radius, l.row, l.column, l.damage, l.effect, l.flags, l.degrees, l.diameter}),
                  (std::vector<int>{e.who, e.radius, e.row, e.column, e.damage, e.effect, e.flags, e.degrees, e.diameter}))
            << c.what;
    }
}

// One projected spell: what it says, what it launches and with what damage.
struct spell_row {
    // The power replaces the orc's spell power and so picks the wording, the radius and the
    // average. The averages are written out as results: a fire ball at power 69 has 5 * 69 = 345,
    // and hellfire at 19 has 6 * 19 = 114.
    int spell, power;
    // Extra race flags, added to the orc's own for this row. They change wording, element, breath
    // width or damage.
    uint32_t flags2, flags3;
    // Two separate switches: blindness picks the heard form of the text, while visible picks the
    // name. Power 15 arrows with neither give "It fires a seeker arrow."
    bool blind, visible;
    // The complete message list in order, so an extra line fails the row as surely as a missing
    // one. Some blind rows expect two lines, the sound and then the effect.
    Strings said;
    int effect;
    int form;  // 'b' bolt, 'm' beam, 'o' ball, 'a' breath or arc, 0 nothing
    int average, dice;  // the damage roll; dice 0: `average` is the damage itself
    int radius, degrees;
};

// Short names that keep each table row on one line. The first four go into flags2 and animal into
// flags3; the two words are separate, so a name in the wrong column would set an unrelated flag.
constexpr uint32_t smart = mon2_SMART, shadow = mon2_SHADOW_MAGIC, inferno = mon2_INFERNO_MAGIC,
                   powerful = mon2_POWERFUL, animal = mon3_ANIMAL;

// The orc at 40 hit points; "The Cave orc" when seen, "It" when not.
const spell_row spell_rows[] = {
    {96, 1, smart, 0, false, true, {"The Cave orc shouts for help."}, 0, 0, 0, 0, 0, 0},
    {96, 1, 0, 0, true, false, {"It makes a high pitched shriek."}, 0, 0, 0, 0, 0, 0},
    {98, 9, 0, 0, false, true, {"The Cave orc hurls a boulder at you."}, effect_boulder, 'b', 30, 10, 0, 0},
    {98, 9, 0, 0, true, false, {"You hear something grunt with exertion."}, effect_boulder, 'b', 30, 10, 0, 0},
    {99, 4, 0, 0, false, true, {"The Cave orc slings a pebble at you."}, effect_sling_shot, 'b', 13, 10, 0, 0},
    {99, 5, 0, 0, false, true, {"The Cave orc slings a leaden pellet at you."}, effect_sling_shot, 'b', 16, 10, 0, 0},
    {99, 15, 0, 0, false, true, {"The Cave orc slings a seeker shot at you."}, effect_sling_shot, 'b', 50, 10, 0, 0},
    {99, 15, 0, 0, true, false, {"You hear something whirl towards you."}, effect_sling_shot, 'b', 50, 10, 0, 0},
    {100, 7, 0, 0, false, true, {"The Cave orc fires a small arrow."}, effect_arrow, 'b', 23, 10, 0, 0},
    {100, 8, 0, 0, true, false, {"You hear a twang."}, effect_arrow, 'b', 26, 10, 0, 0},
    {100, 15, 0, 0, false, false, {"It fires a seeker arrow."}, effect_arrow, 'b', 50, 10, 0, 0},
    {101, 7, 0, 0, true, false, {"You hear a soft twung."}, effect_arrow, 'b', 23, 10, 0, 0},
    {101, 14, 0, 0, false, true, {"The Cave orc fires a crossbow bolt."}, effect_arrow, 'b', 46, 10, 0, 0},
    {101, 15, 0, 0, true, false, {"You hear a loud thwung."}, effect_arrow, 'b', 50, 10, 0, 0},
    {102, 6, 0, 0, false, true, {"The Cave orc fires a missile."}, effect_missile, 'b', 18, 10, 0, 0},
    {102, 6, 0, 0, true, false, {"You hear something coming at you."}, effect_missile, 'b', 18, 10, 0, 0},
    {103, 6, 0, 0, false, true, {"The Cave orc whips a poisoned dart at you."}, effect_dart, 'b', 18, 10, 0, 0},
    {103, 6, shadow, 0, false, true, {"The Cave orc hurls a black dart at you!"}, effect_dart, 'b', 18, 10, 0, 0},
    {103, 6, 0, 0, true, false, {"You hear a soft 'fftt' sound."}, effect_dart, 'b', 18, 10, 0, 0},
    // Breaths from the 40 hit points, 20 degrees or 40 for a powerful race.
    {104, 1, 0, 0, false, true, {"The Cave orc breathes acid."}, effect_acid, 'a', 20, 0, 20, 20},
    {106, 1, powerful, 0, false, true, {"The Cave orc breathes fire."}, effect_fire, 'a', 20, 0, 20, 40},
    {106, 1, 0, 0, true, false, {"It breathes."}, effect_fire, 'a', 20, 0, 20, 20},
    {108, 1, 0, 0, false, true, {"The Cave orc breathes gas."}, effect_poison, 'a', 13, 0, 20, 30},
    {108, 1, powerful, 0, false, true, {"The Cave orc breathes gas."}, effect_poison, 'a', 13, 0, 20, 50},
    {110, 1, 0, 0, false, true, {"The Cave orc breathes light."}, effect_light, 'a', 12, 0, 20, 20},
    {111, 1, 0, 0, false, true, {"The Cave orc breathes darkness."}, effect_dark, 'a', 12, 0, 20, 20},
    {111, 1, shadow, 0, true, false, {"It breathes.", "It breathes Night."}, effect_night, 'a', 12, 0, 20, 20},
    {113, 1, 0, 0, false, true, {"The Cave orc breathes sound."}, effect_sound, 'a', 10, 0, 20, 30},
    {117, 1, powerful, 0, false, true, {"The Cave orc breathes force."}, effect_force, 'a', 13, 0, 20, 60},
    {118, 1, 0, 0, false, true, {"The Cave orc breathes nexus."}, effect_nexus, 'a', 13, 0, 20, 20},
    {121, 1, 0, 0, false, true, {"The Cave orc breathes disenchantment."}, effect_disenchant, 'a', 12, 0, 20, 20},
    {122, 1, 0, 0, false, true, {"The Cave orc breathes time."}, effect_time, 'a', 13, 0, 20, 20},
    // Balls by tier.
    {128, 19, 0, 0, false, true, {"The Cave orc casts an acid ball."}, effect_acid, 'o', 95, 6, 1, 0},
    {128, 20, 0, 0, true, false, {"It murmurs deeply."}, effect_acid, 'o', 100, 6, 2, 0},
    {128, 119, 0, 0, false, true, {"The Cave orc invokes a storm of acid."}, effect_acid, 'o', 595, 6, 3, 0},
    {128, 120, 0, 0, true, false, {"It chants powerfully."}, effect_acid, 'o', 600, 6, 4, 0},
    {129, 19, 0, 0, true, false, {"It mumbles."}, effect_lightning, 'o', 95, 6, 1, 0},
    {129, 69, 0, 0, false, true, {"The Cave orc casts a ball of electricity."}, effect_lightning, 'o', 345, 6, 2, 0},
    {130, 19, inferno, 0, false, true, {"The Cave orc casts a ball of hellfire."}, effect_hellfire, 'o', 114, 6, 1, 0},
    {130, 69, 0, 0, false, true, {"The Cave orc casts a ball of fire."}, effect_fire, 'o', 345, 6, 2, 0},
    {130, 70, inferno, 0, false, true, {"The Cave orc invokes a storm of Inferno-fire."}, effect_hellfire, 'o', 420, 6, 3, 0},
    {130, 109, 0, 0, false, true, {"The Cave orc invokes a firestorm."}, effect_fire, 'o', 545, 6, 3, 0},
    {130, 110, inferno, 0, false, true, {"The Cave orc calls upon the fires of the Inferno!"}, effect_hellfire, 'o', 660, 6, 4, 0},
    {130, 110, 0, 0, false, true, {"The Cave orc conjures up a maelstrom of fire!"}, effect_fire, 'o', 550, 6, 4, 0},
    {130, 110, 0, 0, true, false, {"It intones in rising wrath."}, effect_fire, 'o', 550, 6, 4, 0},
    {131, 120, 0, 0, false, true, {"The Cave orc invokes a storm of frost."}, effect_cold, 'o', 600, 6, 4, 0},
    {132, 14, 0, 0, false, true, {"The Cave orc casts a stinking cloud."}, effect_poison, 'o', 42, 8, 2, 0},
    {132, 15, 0, 0, false, true, {"The Cave orc casts a venomous cloud."}, effect_poison, 'o', 45, 8, 3, 0},
    {132, 70, 0, 0, false, true, {"The Cave orc invokes a storm of poison."}, effect_poison, 'o', 210, 8, 4, 0},
    {132, 120, 0, 0, false, true, {"The Cave orc invokes a storm of poison."}, effect_poison, 'o', 360, 8, 5, 0},
    {133, 20, 0, 0, false, true, {"The Cave orc invokes a starburst."}, effect_light, 'o', 60, 12, 2, 0},
    {133, 200, 0, 0, false, true, {"The Cave orc invokes a starburst."}, effect_light, 'o', 600, 12, 3, 0},
    {134, 19, shadow, 0, false, true, {"The Cave orc casts a ball of Night."}, effect_night, 'o', 57, 12, 1, 0},
    {134, 20, 0, 0, false, true, {"The Cave orc casts a ball of darkness."}, effect_dark, 'o', 60, 12, 2, 0},
    {134, 109, 0, 0, false, true, {"The Cave orc invokes a darkness storm."}, effect_dark, 'o', 327, 12, 3, 0},
    {134, 110, shadow, 0, false, true, {"The Cave orc invokes a storm of Night."}, effect_night, 'o', 330, 12, 4, 0},
    {135, 70, 0, 0, false, true, {"The Cave orc invokes a storm of confusion."}, effect_confusion, 'o', 210, 12, 3, 0},
    {136, 14, 0, 0, false, true, {"The Cave orc calls up a blast of sound."}, effect_sound, 'o', 28, 12, 1, 0},
    {136, 15, 0, 0, false, true, {"The Cave orc invokes a thunderclap."}, effect_sound, 'o', 30, 12, 2, 0},
    {136, 70, 0, 0, false, true, {"The Cave orc unleashes a cacophony of sound."}, effect_sound, 'o', 140, 12, 3, 0},
    {137, 14, 0, 0, false, true, {"The Cave orc calls up up a blast of shards."}, effect_shards, 'o', 42, 12, 1, 0},
    {137, 89, 0, 0, false, true, {"The Cave orc calls up a whirlwind of shards."}, effect_shards, 'o', 267, 12, 2, 0},
    {137, 90, 0, 0, false, true, {"The Cave orc invokes a storm of knives!"}, effect_shards, 'o', 270, 12, 3, 0},
    {138, 29, 0, 0, false, true, {"The Cave orc gestures fluidly.", "You are surrounded by a little storm."}, effect_storm, 'o', 116, 6, 2, 0},
    {138, 30, 0, 0, true, false, {"It mumbles.", "You are engulfed in a whirlpool."}, effect_storm, 'o', 120, 6, 3, 0},
    {138, 70, 0, 0, true, false, {"It chants powerfully.", "You are lost in a raging tempest of wind and water!"}, effect_storm, 'o', 280, 6, 5, 0},
    {139, 19, 0, 0, true, false, {"It whispers nastily."}, effect_nether, 'o', 57, 12, 1, 0},
    {139, 20, 0, 0, false, true, {"The Cave orc casts a nether ball."}, effect_nether, 'o', 60, 12, 2, 0},
    {139, 70, 0, 0, true, false, {"It intones with deadly menace."}, effect_nether, 'o', 210, 12, 3, 0},
    {140, 20, 0, 0, false, true, {"The Cave orc casts a ball of raw chaos."}, effect_chaos, 'o', 60, 8, 2, 0},
    {141, 39, 0, 0, false, true, {"The Cave orc casts a mana burst."}, effect_mana, 'o', 78, 16, 1, 0},
    {141, 90, 0, 0, false, true, {"The Cave orc invokes a storm of mana."}, effect_mana, 'o', 180, 16, 3, 0},
    // Bolts: blind forms change at power 50.
    {144, 0, 0, 0, false, true, {"The Cave orc casts an acid bolt."}, effect_acid, 'b', 4, 6, 0, 0},
    {144, 50, 0, 0, false, true, {"The Cave orc casts a bolt of acid."}, effect_acid, 'b', 200, 6, 0, 0},
    {145, 49, 0, 0, true, false, {"It mumbles."}, effect_lightning, 'b', 196, 6, 0, 0},
    {145, 50, 0, 0, false, true, {"The Cave orc casts a bolt of lightning."}, effect_lightning, 'b', 200, 6, 0, 0},
    {146, 10, 0, 0, false, false, {"It casts a fire bolt."}, effect_fire, 'b', 40, 6, 0, 0},
    {146, 50, 0, 0, false, true, {"The Cave orc throws a fiery sphere at you."}, effect_fire, 'b', 200, 6, 0, 0},
    {147, 50, 0, 0, true, false, {"It murmurs deeply."}, effect_cold, 'b', 200, 6, 0, 0},
    {148, 10, 0, 0, false, true, {"The Cave orc casts a poison bolt."}, effect_poison, 'b', 24, 8, 0, 0},
    {149, 50, 0, 0, false, true, {"The Cave orc casts a bolt of plasma."}, effect_plasma, 'b', 250, 8, 0, 0},
    {150, 10, 0, 0, false, true, {"The Cave orc casts an ice bolt."}, effect_ice, 'b', 50, 6, 0, 0},
    {151, 10, 0, 0, false, true, {"The Cave orc casts a water bolt."}, effect_water, 'b', 20, 12, 0, 0},
    {152, 79, 0, 0, true, false, {"It whispers nastily."}, effect_nether, 'b', 197, 12, 0, 0},
    {152, 80, 0, 0, false, true, {"The Cave orc hurls a black orb at you."}, effect_nether, 'b', 200, 12, 0, 0},
    {152, 80, 0, 0, true, false, {"It murmurs a deadly word."}, effect_nether, 'b', 200, 12, 0, 0},
    // The orc's level is 7: a mana bolt from power 5.
    {153, 5, 0, 0, false, true, {"The Cave orc casts a mana bolt."}, effect_mana, 'b', 10, 16, 0, 0},
    {153, 5, 0, 0, true, false, {"It murmurs deeply."}, effect_mana, 'b', 10, 16, 0, 0},
    {153, 4, 0, 0, false, true, {"The Cave orc casts a magic missile."}, effect_mana, 'b', 8, 16, 0, 0},
    {153, 4, 0, 0, true, false, {"It mumbles."}, effect_mana, 'b', 8, 16, 0, 0},
    // Beams and arcs.
    {154, 10, 0, 0, false, true, {"The Cave orc shoots a spark of lightning at you."}, effect_lightning, 'm', 50, 6, 6, 0},
    {155, 10, 0, 0, true, false, {"You feel a crackling in the air."}, effect_lightning, 'm', 50, 6, 6, 0},
    {156, 50, 0, 0, false, true, {"The Cave orc casts an icy lance."}, effect_ice, 'm', 250, 6, 12, 0},
    {156, 50, 0, 0, true, false, {"It murmurs deeply."}, effect_ice, 'm', 250, 6, 12, 0},
    {157, 29, 0, 0, false, true, {"The Cave orc casts a beam of nether."}, effect_nether, 'm', 87, 12, 10, 0},
    {157, 30, 0, 0, true, false, {"It murmurs a deadly word."}, effect_nether, 'm', 90, 12, 10, 0},
    {157, 90, 0, 0, false, true, {"The Cave orc unleashes a ray of death."}, effect_nether, 'm', 270, 12, 10, 0},
    {158, 51, inferno, 0, false, true, {"The Cave orc invokes a storm of hellfire!"}, effect_hellfire, 'a', 357, 8, 6, 60},
    {158, 51, inferno, 0, true, false, {"It speaks a word of peril."}, effect_hellfire, 'a', 357, 8, 6, 60},
    {158, 50, inferno, 0, false, true, {"The Cave orc gestures, and you are enveloped in hellfire."}, effect_hellfire, 'o', 250, 8, 0, 0},
    {158, 50, inferno, 0, true, false, {"It murmurs darkly."}, effect_hellfire, 'o', 250, 8, 0, 0},
    {158, 90, 0, 0, false, true, {"The Cave orc gestures, and you are enveloped in fire."}, effect_fire, 'o', 450, 8, 0, 0},
    {158, 90, 0, 0, true, false, {"It mutters."}, effect_fire, 'o', 450, 8, 0, 0},
    {159, 30, 0, 0, false, true, {"The Cave orc calls up a wall of force."}, effect_force, 'a', 90, 18, 8, 60},
    {159, 30, 0, 0, true, false, {"It mutters."}, effect_force, 'a', 90, 18, 8, 60},
    // Free numbers say and launch nothing.
    {123, 30, 0, 0, false, true, {}, 0, 0, 0, 0, 0, 0},
    {142, 30, 0, 0, false, true, {}, 0, 0, 0, 0, 0, 0},
};

// Bolts stop at the first monster, beams have no width, balls no direction.
int form_of(const launch& l) {
    // Tested first and by equality: a bolt's bits are also found in part in the other shapes, so a
    // mask test would not tell them apart.
    if (l.flags == bolt_flags) return 'b';
    // A short beam is launched as an arc of 0 degrees, so it must be caught before the arc test
    // below. A breath of 0 degrees would be read as a beam too; no row of the table expects one.
    if ((l.flags & proj_beam) || ((l.flags & proj_arc) && l.degrees == 0)) return 'm';
    return (l.flags & proj_arc) ? 'a' : 'o';
}

// Runs the whole table through perform_monster_spell. Strong lightning balls are left to their own
// test, because there a random choice comes before the damage roll and would upset the seed
// comparison used here.
TEST_F(MonsterCasting, EachProjectedSpellSaysLaunchesAndRollsAsItsRowShows) {
    const monster_race kept = races[r_orc];
    for (const spell_row& row : spell_rows) {
        // Flags are added with |= below, so the race is restored for each row; otherwise one
        // hellfire row would turn the following fire rows into hellfire.
        races[r_orc] = kept;
        races[r_orc].spell_power = static_cast<uint8_t>(row.power);
        races[r_orc].flags2 |= row.flags2;
        races[r_orc].flags3 |= row.flags3;
        player->timer_blindness = row.blind ? 5 : 0;
        mon(caster).visible = row.visible;
        // Breath damage is a share of these hit points, so the breath rows depend on 40: acid
        // takes half for 20, poison a third for 13, sound a quarter for 10.
        mon(caster).hit_points = 40;
        mon(caster).current_mana = 100;
        launches.clear();
        forget_messages();
        // The same seed is set again before the reference roll below. The damages agree only while
        // the damage roll is the first thing in a cast to draw a random number.
        seed_generator(3);
        EXPECT_EQ(perform_monster_spell(caster, row.spell), 1);
        EXPECT_EQ(messages(), row.said) << row.spell << " at " << row.power;
        // Shrieks and free numbers launch nothing; leaving here also avoids indexing the empty
        // vector below.
        if (!row.form) {
            EXPECT_TRUE(launches.empty()) << row.spell;
            continue;
        }
        ASSERT_EQ(launches.size(), 1u) << row.spell << " at " << row.power;
        const launch& l = launches[0];
        seed_generator(3);
        // With 0 dice the average is the damage itself, as for breaths, which draw nothing for it.
        const int damage = row.dice ? roll_spell_damage(row.average, row.dice) : row.average;
        EXPECT_EQ(l.who, caster);
        // Flags take part only through form_of, and the diameter is left out; the shape test
        // covers both exactly.
        EXPECT_EQ((std::vector<int>{l.effect, form_of(l), l.damage, l.radius, l.degrees}),
                  (std::vector<int>{row.effect, row.form, damage, row.radius, row.degrees}))
            << row.spell << " at " << row.power;
    }
    // Ends with a seeing player, since the last row that ran decides what the timer was left at.
    player->timer_blindness = 0;
}

// The share is taken first and the cap afterwards: acid from 4000 would be half, 2000, and stops
// at 1600, while light from 1000 takes three tenths, 300, under its cap. Sound from 5000 would be
// 1250 and stops at 250.
TEST_F(MonsterCasting, BreathsTakeTheirShareOfTheHitPointsUpToTheCap) {
    const struct {
        int spell, hit_points, damage;
    } cases[] = {
        {104, 4000, 1600}, {110, 1000, 300}, {106, 5000, 1600}, {108, 5000, 500}, {113, 5000, 250},
        {114, 2000, 400},  {117, 900, 250},  {119, 3000, 600},  {106, 0, 0},      {106, -5, 0},
    };
    for (const auto& c : cases) {
        mon(caster).hit_points = static_cast<int16_t>(c.hit_points);
        launches.clear();
        perform_monster_spell(caster, c.spell);
        // A breath from 0 or fewer hit points is still launched, with damage 0; a negative share
        // must not reach the engine.
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].damage, c.damage) << c.spell << " " << c.hit_points;
    }
}

// At power 120 one draw out of three values decides: 0 is the stroke, 1 and 2 the storm. The storm
// rolls on 90 with radius 4; the stroke rolls on 180 with radius 0, so it trades its spread for
// twice the average.
TEST_F(MonsterCasting, AStrongLightningBallIsAStormTwiceInThreeElseAStroke) {
    races[r_orc].spell_power = 120;
    const struct {
        bool blind;
        int64_t roll;
        Strings said;
        int radius, average;
    } cases[] = {
        {false, 1, {"The Cave orc invokes a storm of electricity."}, 4, 5 * 90},
        {false, 2, {"The Cave orc invokes a storm of electricity."}, 4, 5 * 90},
        {true, 1, {"It chants powerfully.", "It invokes a storm of electricity."}, 4, 5 * 90},
        {false, 0, {"The Cave orc calls a massive stroke of lightning down upon you!"}, 0, 5 * 180},
        {true, 0, {"It chants powerfully.", "It calls a massive stroke of lightning down upon you!"}, 0, 5 * 180},
    };
    for (const auto& c : cases) {
        player->timer_blindness = c.blind ? 5 : 0;
        mon(caster).visible = !c.blind;
        launches.clear();
        forget_messages();
        // Feeds just the choice between storm and stroke; the damage dice have no fed values.
        feed_random_values({c.roll});
        perform_monster_spell(caster, 129);
        stop_feeding_random();
        EXPECT_EQ(messages(), c.said) << c.roll;
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].radius, c.radius);
        // The dice are not fixed, so the damage is held to a range. For the storm it is 225 to
        // 600, for the stroke 450 to 1050; the two overlap, so the radius and the message are what
        // tell them apart.
        EXPECT_GE(launches[0].damage, c.average / 2);
        EXPECT_LE(launches[0].damage, c.average + 150);
    }
    races[r_orc].spell_power = 90;  // the storm's radius is 3 below 120
    feed_random_values({1});
    // launches is not cleared here, so the check below reads the newest entry and not the first.
    perform_monster_spell(caster, 129);
    stop_feeding_random();
    EXPECT_EQ(launches.back().radius, 3);
}

// The effect of the first blow picks the element and the word, several effects sharing one, and
// anything unlisted falls back to a plain lash. Animals spit where others use a whip, and acid is
// spat even without the animal flag.
TEST_F(MonsterCasting, ALashTakesItsElementAndWordFromTheFirstBlow) {
    const struct {
        int effect;
        uint32_t flags3;
        const char* said;
        int launched;
    } cases[] = {
        {9, 0, "The Cave orc spits acid at you.", effect_acid},
        {10, 0, "The Cave orc lashes at you with a whip of lightning.", effect_lightning},
        {11, animal, "The Cave orc spits fire at you.", effect_fire},
        {12, 0, "The Cave orc lashes at you with a whip of frost.", effect_cold},
        {2, 0, "The Cave orc lashes at you with a whip of venom.", effect_poison},
        {13, 0, "The Cave orc lashes at you with a whip of blackness.", effect_dark},
        {14, 0, "The Cave orc lashes at you with a whip of confusion.", effect_confusion},
        {16, 0, "The Cave orc lashes at you with a whip of confusion.", effect_confusion},
        {3, 0, "The Cave orc lashes at you with a whip of unmagic.", effect_disenchant},
        {4, 0, "The Cave orc lashes at you with a whip of unmagic.", effect_disenchant},
        {17, 0, "The Cave orc lashes at you with a whip of ruination.", effect_time},
        {23, 0, "The Cave orc lashes at you with a whip of ruination.", effect_time},
        {25, 0, "The Cave orc lashes at you with a whip of withering.", effect_nether},
        {28, 0, "The Cave orc lashes at you with a whip of withering.", effect_nether},
        {1, 0, "The Cave orc lashes at you with a whip.", effect_lash},
        {1, animal, "The Cave orc spits at you.", effect_lash},
    };
    for (uint8_t& level : player->resist_levels) level = resist_level_none;
    for (const auto& c : cases) {
        // Assigned rather than added, so the animal flag of one case does not carry over to the
        // next.
        races[r_orc].flags3 = c.flags3;
        // Blows are method, effect, dice and sides. With 2d4 and the fed 3 and 3 the first blow
        // gives 4 + 4 = 8; the second, 1d6 with the fed 4, gives 5 and counts half, 2. The total
        // is 10.
        races[r_orc].blows[0] = {1, static_cast<uint8_t>(c.effect), 2, 4};
        races[r_orc].blows[1] = {1, 1, 1, 6};
        // No dice and no sides, so the third blow adds nothing and needs no fed value.
        races[r_orc].blows[2] = {1, 1, 0, 0};
        launches.clear();
        forget_messages();
        // The first blow's two dice, then half of the second's.
        feed_random_values({3, 3, 4});
        perform_monster_spell(caster, 97);
        stop_feeding_random();
        EXPECT_EQ(messages(), Strings{c.said}) << c.effect;
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].effect, c.launched);
        EXPECT_EQ(launches[0].radius, 3);  // a beam of 3
        EXPECT_EQ(launches[0].damage, 8 + 2) << "no resistance, nothing added " << c.effect;
    }
    // The part a resistance removes is added beforehand; a vulnerability takes it off.
    const struct {
        // The base is the 10 from above. Fire resistance at level 22 adds 5, level 30 doubles it
        // to 20, and the vulnerable level 10 takes 2 off.
        int level, damage;
    } resisted[] = {{22, 10 + 5}, {30, 20}, {10, 10 - 2}};
    // Effect 11 is the fire lash, which matches the resistance at index 2 changed in the loop. The
    // other blows keep the dice of the last table row.
    races[r_orc].blows[0].effect = 11;
    for (const auto& r : resisted) {
        player->resist_levels[2] = static_cast<uint8_t>(r.level);
        launches.clear();
        feed_random_values({3, 3, 4});
        perform_monster_spell(caster, 97);
        stop_feeding_random();
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].damage, r.damage) << r.level;
    }
    // Blind: the sound alone.
    races[r_orc].flags3 = 0;
    // The animal flag was cleared just above, so the first sound is that of a whip; changing the
    // effect to 9 then gives the sound of spitting.
    player->timer_blindness = 5;
    forget_messages();
    perform_monster_spell(caster, 97);
    EXPECT_EQ(messages(), Strings{"You hear a crack."});
    races[r_orc].blows[0].effect = 9;
    forget_messages();
    perform_monster_spell(caster, 97);
    EXPECT_EQ(messages(), Strings{"You hear a soft sound."});
    player->timer_blindness = 0;
    // A roll of 0 and a race without blows say and launch nothing.
    races[r_orc].blows[0] = {1, 9, 0, 0};
    // The second blow has to be emptied too, because half of its roll would otherwise lift the
    // total above 0.
    races[r_orc].blows[1] = {};
    launches.clear();
    forget_messages();
    // Sight was restored before this, so the silence comes from the zero roll and not from a blind
    // form. The cast after it takes the other way to nothing, a first blow that is blank
    // altogether.
    perform_monster_spell(caster, 97);
    races[r_orc].blows[0] = {};
    perform_monster_spell(caster, 97);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(launches.empty());
}

TEST_F(MonsterCasting, AShriekWakesTheSleepersNearby) {
    // Seven columns from the orc in the same row. It is placed awake and then put to sleep by
    // hand, so the counter of 40 is known.
    const int sleeper = awake(r_kobold, 30, 98);
    mon(sleeper).sleep_counter = 40;
    perform_monster_spell(caster, 96);
    EXPECT_EQ(mon(sleeper).sleep_counter, 0);
    // Only the first message is compared, which leaves room for anything said about the waking.
    // at() throws on an empty list instead of reading past it.
    EXPECT_EQ(messages().at(0), "The Cave orc makes a high pitched shriek.");
    EXPECT_TRUE(launches.empty());
}

}  // namespace
