/*
 * Lets projections of many kinds fall on the player's grid and checks what they cost him: hit
 * points, timers, stats, experience, pack items, messages and the temporary mark under him. A test
 * prepares the shared player, feeds the random source a list of draws and strikes; the fixture's
 * helpers then read the outcome from the same global player and level layers. Harm is counted from
 * 1000 hit points and adds up over several blows, so a separate reading needs a fresh character
 * first. Specialties, gear and timers have to be set after that step, because it rebuilds the
 * character.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "effects/effect_types.h"
#include "effects/projection.h"
#include "effects/projection_passes.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/input.h"
#include "harm_fixture.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "world/level_layers.h"

namespace {

using strings = std::vector<std::string>;
using fed = std::vector<int64_t>;

class PlayerPass : public HarmTest {
protected:
    // Read from the player at each call, so the helpers below follow him if a blow moves him.
    int row() const { return player->grid_row; }
    int column() const { return player->grid_column; }
    // Feeds the draws before the blow, so the first number answers the first random question the
    // pass asks. Fed numbers count from zero: 19 stands for a roll of 20. With who left at 0 no
    // monster is behind the blow, and the dodges and extra harm that depend on a caster stay out
    // of the way.
    bool strike(int effect, int damage, const fed& values = {}, int who = 0) {
        feed_random_values(values.data(), static_cast<int>(values.size()));
        return project_onto_player(who, 0, row(), column(), damage, effect);
    }
    // Holds only while the player started from 1000 hit points. Nothing stops the count at his
    // death: a loss of 1600 means he stands at -600.
    int lost() const { return 1000 - player->hit_points_now; }
    // The mark is how the pass asks for later work on a grid; apply_projection_aftermath takes it
    // off again.
    bool marked() const { return cave_flags[pack_grid(row(), column())] & grid_temporary; }
    // Features and flags are separate layers with separate index functions, so layer_index here
    // and pack_grid above are not interchangeable.
    void ground(int feature) { cave_feature[layer_index(row(), column())] = static_cast<uint8_t>(feature); }
    // The overrides come after make_character so that they are the values the blow meets.
    // Resistance level 20 is the neutral one, where 100 points of fire cost 100; 21 takes a
    // quarter off and 25 takes three quarters. Clearing the flags leaves the grid unmarked and
    // unlit, which both the mark checks and the Unlight case depend on.
    void fresh() {
        make_character(race_lowlander, class_sellsword, 1);
        player->hit_points_max = player->hit_points_now = 1000;
        std::fill(std::begin(player->resist_levels), std::end(player->resist_levels), uint8_t{20});
        std::fill(std::begin(player->stat_table_index), std::end(player->stat_table_index), int16_t{10});
        player->speed_value = 110;
        cave_flags[pack_grid(row(), column())] = 0;
        ground(feat_floor);
    }
};

TEST_F(PlayerPass, EveryCodeHitsTheSeeingPlayerWithItsDamageAndItsSideEffect) {
    using check = std::function<bool()>;
    // For rows that make no claim beyond the damage and the mark.
    auto none = [] { return true; };
    // One row for each code, struck with 100 points. Where the harm comes in parts the expected
    // loss is written as a sum, as with hellfire's 66 + 34: two thirds of 100 rounded down, then
    // the rest. The last field is true for storm, gravity, force and nexus, the codes that leave
    // work for the aftermath.
    const struct {
        int effect;
        fed values;
        int lost;
        check side;
        bool mark;
    } cases[] = {
        {effect_boulder, {0}, 100, [] { return player->stun_severity == 50; }, false},
        {effect_sling_shot, {1, 0}, 100, [] { return player->cut_severity == 30 && !player->stun_severity; }, false},
        {effect_arrow, {0}, 100, [] { return player->cut_severity == 50; }, false},
        {effect_missile, {}, 100, [] { return !player->timer_poison; }, false},
        {effect_dart, {}, 100, [] { return player->timer_poison > 0; }, false},
        {effect_lash, {}, 100, none, false},
        {effect_acid, {}, 100, none, false},
        {effect_lightning, {}, 100, none, false},
        {effect_fire, {}, 100, none, false},
        {effect_cold, {}, 100, none, false},
        {effect_poison, {}, 100, [] { return player->timer_poison > 0; }, false},
        {effect_plasma, {}, 102, none, false},
        {effect_hellfire, {}, 66 + 34, [] { return player->timer_blindness > 0; }, false},
        {effect_ice, {}, 100, [] { return player->cut_severity >= 5 && player->stun_severity >= 1; }, false},
        {effect_light, {}, 100, [] { return player->timer_blindness >= 3; }, false},
        {effect_dark, {}, 100, [] { return player->timer_blindness >= 3; }, false},
        {effect_night, {}, 100, [] { return player->timer_blindness >= 3; }, false},
        {effect_confusion, {}, 100, [] { return player->timer_confusion >= 11; }, false},
        {effect_sound, {0, 0, 0, 0, 7}, 100, [] { return player->stun_severity && player->energy_store == -7; }, false},
        {effect_shards, {}, 100, [] { return player->cut_severity == 100; }, false},
        {effect_inertia, {0}, 100, [] { return player->timer_slowness == 6; }, false},
        {effect_gravity, {0}, 100, [] { return player->timer_slowness == 4 && player->stun_severity; }, true},
        {effect_force, {}, 100, [] { return player->stun_severity > 0; }, true},
        {effect_water, {}, 100, none, false},
        {effect_storm, {1, 1, 1, 1, 1}, 50 + 25, none, true},
        {effect_nexus, {}, 100, none, true},
        {effect_nether, {}, 100, none, false},
        {effect_chaos, {}, 100, [] { return player->timer_hallucination > 0; }, false},
        {effect_disenchant, {}, 100, none, false},
        {effect_time, {9}, 100, [] { return player->stat_now[stat_con] == 11 && player->stat_peak[stat_con] == 15; },
         false},
        {effect_mana, {}, 100, none, false},
        {effect_drain_orb, {}, 50, none, false},
        {effect_meteor, {}, 100, none, false},
        // Codes the pass does not know: no harm, still noticed.
        {7, {}, 0, none, false},
        {effect_weak_light, {}, 0, none, false},
        {effect_dispel_life, {}, 0, none, false},
        {200, {}, 0, none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        fresh();
        // Switched on so that its being off after the blow proves the disturbance, even for codes
        // that do no harm.
        player->search_mode_on = 1;
        // Throws away what setting up may have said, so the loop at the end sees this blow's
        // messages alone.
        new_messages();
        EXPECT_TRUE(strike(c.effect, 100, c.values));
        EXPECT_EQ(lost(), c.lost);
        EXPECT_TRUE(c.side());
        EXPECT_EQ(marked(), c.mark);
        EXPECT_EQ(player->search_mode_on, 0) << "disturbed";
        // A seeing player is told nothing of what hit him by the pass itself.
        for (const std::string& m : new_messages()) EXPECT_EQ(m.find("You are hit by"), std::string::npos) << m;
    }
}

TEST_F(PlayerPass, AMonstersBoltThroughTheEngineStrikesAndNamesItsCasterAsTheKiller) {
    // Slot 0 means no monster was placed, and a blow from it would count as coming from nobody;
    // hence the check on the next line.
    const int caster = put_caster(race_with(0, 0, 0));
    ASSERT_GT(caster, 0);
    // proj_player is what lets the bolt reach the player; the other pass flags are set too, to go
    // through the engine as a full projection.
    const int flags = proj_stop_at_monster | proj_grids | proj_objects | proj_monsters | proj_player | proj_no_animation;
    player->resist_levels[element_fire] = 25;  // 75%
    EXPECT_TRUE(cast_projection(caster, 0, row(), column(), 40, effect_fire, flags, 0, 0));
    // Three quarters of 40 is resisted, which leaves 10.
    EXPECT_EQ(lost(), 10);
    // Less than the 10 points that get through, so the next bolt kills him.
    player->hit_points_now = 5;
    term_queue_key('n');
    cast_projection(caster, 0, row(), column(), 40, effect_fire, flags, 0, 0);
    EXPECT_TRUE(player->character_dead);
    char name[monster_name_size];
    // The name is built with the killer form, so the test holds whichever race was picked as the
    // caster.
    format_monster_name(name, caster, name_killer);
    EXPECT_STREQ(player->cause_of_death, name);
    // Rules out the fallback text that a blow without a monster leaves.
    EXPECT_STRNE(player->cause_of_death, "Dangerous Forces");
    // The first death must be undone, or the second blow would fall on a player already marked
    // dead.
    player->character_dead = 0;
    // Without a monster the killer is the dangerous forces.
    player->hit_points_now = 5;
    term_queue_key('n');
    // The fire resistance set above still holds, so 40 again becomes 10 against 5 hit points.
    strike(effect_fire, 40);
    EXPECT_STREQ(player->cause_of_death, "Dangerous Forces");
}

TEST_F(PlayerPass, OnlyThePlayersGridCountsAndAHugeBlastIsCapped) {
    // The neighbouring grid is refused although it is on the level; the next two calls give a row
    // and a column outside it. False means that nothing was noticed.
    EXPECT_FALSE(project_onto_player(0, 0, row(), column() + 1, 100, effect_fire));
    EXPECT_FALSE(project_onto_player(0, 0, -1, column(), 100, effect_fire));
    EXPECT_FALSE(project_onto_player(0, 0, row(), level_width, 100, effect_fire));
    EXPECT_EQ(lost(), 0);
    // 2000 points are cut to 1600 before they are taken off, which leaves the player at -600.
    EXPECT_TRUE(strike(effect_fire, 2000));
    EXPECT_EQ(lost(), 1600);
}

TEST_F(PlayerPass, TheGroundTakesOrAddsItsShare) {
    // Each row strikes with 100, so the loss reads as a percentage. Water takes a quarter from
    // fire, adds half to water and a tenth to acid; lava takes a quarter from cold and adds a
    // quarter to fire; a tree takes a sixth of fire, 100 / 6 = 16, leaving 84. The rows at 100
    // show pairs that the ground leaves alone.
    const struct {
        int feature, effect;
        int lost;
    } cases[] = {
        {feat_water, effect_fire, 75},    {feat_water, effect_water, 150}, {feat_water, effect_acid, 110},
        {feat_water, effect_inertia, 100}, {feat_water, effect_time, 100},  {feat_lava, effect_cold, 75},
        {feat_lava, effect_fire, 125},    {feat_lava, effect_acid, 100},   {feat_tree, effect_fire, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + " " + std::to_string(c.effect));
        fresh();
        ground(c.feature);
        // One script serves all rows. Its leading 0 is the draw that lets a woodsman dodge behind
        // a tree, so the tree row also shows that the dodge needs the specialty.
        strike(c.effect, 100, {0, 1, 1, 1});
        EXPECT_EQ(lost(), c.lost);
    }
    // Rubble hides the player one time in 10; else it takes a sixth.
    fresh();
    ground(feat_rubble);
    // A hidden player answers false, unlike one who evades, for whom the blow still counts as
    // noticed.
    EXPECT_FALSE(strike(effect_fire, 100, {0}));
    EXPECT_EQ(new_messages(), strings{"You duck behind a boulder!"});
    EXPECT_EQ(lost(), 0);
    // No fresh character is needed here because the first blow cost nothing; 100 less 16 leaves
    // 84.
    EXPECT_TRUE(strike(effect_fire, 100, {1}));
    EXPECT_EQ(lost(), 84);
    // A woodsman dodges behind a tree one time in 8.
    fresh();
    ground(feat_tree);
    // Learned after fresh(), which would otherwise wipe it with the old character.
    learn(specialty_woodsman);
    EXPECT_FALSE(strike(effect_fire, 100, {0}));
    EXPECT_EQ(new_messages(), strings{"You dodge behind a tree!"});
    // Unlight: an unlit grid without a light takes a quarter more off.
    fresh();
    // fresh() has just cleared the glowing flag and the new character carries no light, so the
    // quarter comes off: 100 becomes 75.
    learn(specialty_unlight);
    strike(effect_fire, 100);
    EXPECT_EQ(lost(), 75);
    fresh();
    learn(specialty_unlight);
    // The same character on a lit grid pays the full 100, so it is the darkness and not the
    // specialty alone that protects.
    cave_flags[pack_grid(row(), column())] |= grid_glowing;
    strike(effect_fire, 100);
    EXPECT_EQ(lost(), 100);
}

TEST_F(PlayerPass, TheBlindAreToldWhatHitThem) {
    // Set once for the whole table, as no row makes a new character; five blows of 10 points leave
    // him well alive.
    player->timer_blindness = 5;
    const struct {
        int effect;
        const char* message;
    } cases[] = {{effect_fire, "You are hit by fire!"},
                 {effect_acid, "You are hit by acid!"},
                 {effect_arrow, "You are hit by something hard!"},
                 {effect_nexus, "You are hit by something strange!"},
                 {effect_storm, "You are enveloped in a storm!"}};
    for (const auto& c : cases) {
        new_messages();
        strike(c.effect, 10, {1, 1, 1, 1, 1, 1});
        strings shown = new_messages();
        // Looks through the whole list, since side effects of the blow may add messages of their
        // own.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.message), shown.end()) << c.message;
    }
    // A blind player is not blinded further by light, and sees no "You are hit." from a boulder.
    fresh();
    player->timer_blindness = 5;
    strike(effect_light, 100);
    // Light gives a seeing player at least 3 turns of blindness, so an unchanged 5 shows that
    // nothing was added.
    EXPECT_EQ(player->timer_blindness, 5);
    // Drops what the light said, so that front() is the boulder's own first message.
    new_messages();
    strike(effect_boulder, 100, {1});
    EXPECT_EQ(new_messages().front(), "You are hit by a boulder.");
}

TEST_F(PlayerPass, EvasionDodgingAndTheShieldStopMissiles) {
    learn(specialty_evasion);
    player->evasion_level = 20;
    // Fed 19 is a roll of 20, just within the level of 20. The answer is still true: an evaded
    // boulder does no harm but is noticed.
    EXPECT_TRUE(strike(effect_boulder, 100, {19}));
    EXPECT_EQ(new_messages(), strings{"You Evade the boulder!"});
    // The loss of exactly 100 also proves that the evaded boulder before it cost nothing.
    strike(effect_arrow, 100, {20, 50, 50});
    EXPECT_EQ(lost(), 100) << "a roll of 21 is above the evasion level";

    // A monster's boulder is dodged by a nimble player who sees it.
    fresh();
    int caster = put_caster(race_with(0, 0, 0));
    ASSERT_GT(caster, 0);
    // The dodge needs a monster behind the boulder: the same draw of 0 without a caster, in the
    // first test's table, costs the full 100.
    strike(effect_boulder, 100, {0}, caster);
    EXPECT_EQ(new_messages(), strings{"You nimbly dodge aside."});
    EXPECT_EQ(lost(), 0);
    player->timer_confusion = 3;
    strike(effect_boulder, 100, {0, 1}, caster);
    EXPECT_EQ(lost(), 100) << "no dodging while confused";

    // A shield on the arm turns arrows; slung on the back it does not.
    fresh();
    object& shield = wear(slot_shield, tval_shield, first_sval(tval_shield));
    // With 10 points of armour a fed 9 is still low enough to turn the arrow.
    shield.ac = 10;
    strike(effect_arrow, 100, {9});
    EXPECT_EQ(new_messages(), strings{"The missile ricochets off your shield."});
    player->shield_on_back = 1;
    // The shield is still worn, yet the arrow now does its full 100. The total also confirms that
    // the ricochet cost nothing.
    strike(effect_arrow, 100, {0, 1});
    EXPECT_EQ(lost(), 100);
}

TEST_F(PlayerPass, ShadowDartsPoisonDrainLifeAndTheGreatestBringTheBlackBreath) {
    const int shadow = race_with(0, mon2_SHADOW_MAGIC, 0);
    ASSERT_GT(shadow, 0);
    int caster = put_caster(shadow);
    player->timer_confusion = 3;  // no dodging
    player->experience_points = player->peak_experience = 10000;
    // Which shadow caster turns up depends on the race table, so the test works out its rank and
    // checks the matching branch. rfind with position 0 is a test for the start of the name.
    const bool great = std::string(race_name(shadow)).rfind("Vorthane, the Sorcerer", 0) == 0 ||
                       ((race_record(shadow)->flags1 & mon1_UNIQUE) && race_record(shadow)->default_char == 'W');
    // Kind 2 (the second of the draws), no hold life.
    strike(effect_dart, 100, {1}, caster);
    EXPECT_EQ(lost(), 100);
    EXPECT_GT(player->timer_poison, 0);
    // Two drains of 200 each, so 10000 falls to 9600.
    EXPECT_EQ(player->experience_points, 10000 - 2 * (100 + 100));
    EXPECT_FALSE(player->ability_bytes[ability_black_breath]);
    if (great) {
        // Kind 3: the stats drained and everything of kind 4 after it, the damage twice.
        fresh();
        player->timer_confusion = 3;
        new_messages();
        strike(effect_dart, 100, {2}, caster);
        EXPECT_EQ(lost(), 200);
        // From 15 to 14 for each stat, where the kind 2 dart is checked for experience and poison
        // alone.
        for (int stat = 0; stat < stat_count; stat++) EXPECT_EQ(player->stat_now[stat], 14) << stat;
        EXPECT_TRUE(player->ability_bytes[ability_black_breath]);
        strings shown = new_messages();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Foul magics assault body and mind!"), shown.end());
        EXPECT_EQ(shown.back(), "You feel the Black Breath slowly draining you of life...");
    } else {
        // A lesser shadow caster never goes past kind 2.
        fresh();
        player->timer_confusion = 3;
        strike(effect_dart, 100, {4}, caster);
        // Checks the size of the die and not the outcome: with two sides it cannot select kind 3,
        // whatever number is fed.
        EXPECT_EQ(asked_ranges().front(), 2);
    }
    // A missile is always plain.
    fresh();
    player->timer_confusion = 3;
    // The same caster whose dart poisons leaves no poison with a missile.
    strike(effect_missile, 100, {}, caster);
    EXPECT_EQ(player->timer_poison, 0);
}

TEST_F(PlayerPass, CastersAddTheirOwnHarmToColdPoisonHellfireAndTheLash) {
    const int shadow = race_with(0, mon2_SHADOW_MAGIC, 0), animal = race_with(0, 0, mon3_ANIMAL);
    ASSERT_GT(shadow, 0);
    ASSERT_GT(animal, 0);
    // The deadly chill: no drain; no resistance so no 1 in 3; the third chill; paralysis 2, fear 10.
    int caster = put_caster(shadow);
    player->timer_confusion = 3;
    strike(effect_cold, 500, {1, 2, 0, 0}, caster);
    EXPECT_EQ(lost(), 500);
    EXPECT_EQ(player->timer_paralysis, 2);
    EXPECT_EQ(player->timer_fear, 10);
    // A search within the first message, because the line may hold more than this text.
    EXPECT_NE(new_messages().front().find("A deadly chill drives daggers into your soul!"), std::string::npos);

    // Acidic venom: a third as acid (armour missed, no drain), then the poison; the vapor faints
    // and blinds the unsaved.
    fresh();
    strike(effect_poison, 100, {2, 1, 0, 0, 0, 0, 0}, caster);
    // 100 / 3 rounds down to 33 for the acid, and the full 100 of poison comes on top.
    EXPECT_EQ(lost(), 33 + 100);
    EXPECT_EQ(player->timer_paralysis, 2);
    EXPECT_EQ(player->timer_blindness, 16);

    // Hellfire's visions from any monster that the player does not save against.
    clear_monster_list();
    fresh();
    caster = put_caster(animal);
    strike(effect_hellfire, 100, {1, 0, 0, 0, 0, 0}, caster);
    EXPECT_EQ(lost(), 66 + 34);
    EXPECT_EQ(player->timer_hallucination, 100);
    EXPECT_EQ(player->timer_confusion, 30);
    EXPECT_GE(player->timer_fear, 1);

    // An animal's lash is spit: no harm.
    fresh();
    // Without a caster the same lash costs 100, as the first table shows. From an animal it is
    // still noticed, but harmless.
    EXPECT_TRUE(strike(effect_lash, 100, {}, caster));
    EXPECT_EQ(lost(), 0);
}

TEST_F(PlayerPass, TheNightWeakensEachStepThatTakesHold) {
    // A race deep enough for the first step, neither unique nor a wraith.
    int race = 1;
    while (race_record(race) && (race_record(race)->level < 40 || (race_record(race)->flags1 & mon1_UNIQUE))) race++;
    ASSERT_TRUE(race_record(race));
    int caster = put_caster(race);
    ASSERT_GT(caster, 0);
    const int p = race_record(race)->level;
    // Blinded; the first step passes (paralysis and fear); the rest fail at two thirds.
    strike(effect_night, 100, {0, 21, 0, 5, 0, 0, 0, 0, 0}, caster);
    EXPECT_EQ(player->timer_paralysis, 2);
    EXPECT_EQ(player->timer_fear, 5);
    const int weak = p * 2 / 3;
    // The power drops once, after the step that took hold, and stays the same through the five
    // that fail. At level 40 it would go from 40 to 80 / 3 = 26.
    EXPECT_EQ(asked_ranges(), (std::vector<int64_t>{5, p, 3, p, weak, weak, weak, weak, weak}));
}

TEST_F(PlayerPass, PackDamageOfSoundAndShardsGoesOppositeWaysWithResistance) {
    const int potion = first_sval(tval_potion);
    // Level 20 is no resistance and 21 turns 100 into 75. The last draw of a row decides the
    // potion, which breaks when the draw is below the chance: 5 against 3 keeps it, 5 against 7
    // breaks it, 3 against 1 keeps it.
    const struct {
        int effect;
        uint8_t level;
        fed values;
        bool destroyed;
    } cases[] = {
        {effect_sound, 20, {0, 0, 0, 0, 0, 5}, false},  // a third of 100: strength 2, chance 3
        {effect_sound, 21, {2, 0, 5}, true},            // all of 75: strength 5, chance 7
        {effect_shards, 20, {3}, true},                 // all of 100: strength 5, chance 7
        {effect_shards, 21, {2, 3}, false},             // a third of 75: strength 1, chance 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.effect) + " at " + std::to_string(c.level));
        fresh();
        // A single potion, so its loss empties the slot and kind becomes 0.
        carry(0, tval_potion, potion, 1);
        player->resist_levels[c.effect == effect_sound ? element_sound : element_shards] = c.level;
        strike(c.effect, 100, c.values);
        EXPECT_EQ(inventory[0].kind == 0, c.destroyed);
    }
}

TEST_F(PlayerPass, GravityOnlyAddsSlownessAndTimeWithersOneCurrentStat) {
    player->timer_slowness = 50;
    strike(effect_gravity, 50, {0});
    // The new slowness is added to the old 50 and does not replace it.
    EXPECT_EQ(player->timer_slowness, 52);
    fresh();
    // The first draw leads to the loss of one stat, the second picks wisdom. The peak stays at 15,
    // and strength is looked at to show that the others are spared.
    strike(effect_time, 100, {5, 2});
    EXPECT_EQ(new_messages().front(), "You're not as wise as you used to be...");
    EXPECT_EQ(player->stat_now[stat_wis], 11);
    EXPECT_EQ(player->stat_peak[stat_wis], 15);
    EXPECT_EQ(player->stat_now[stat_str], 15);
}

}  // namespace
