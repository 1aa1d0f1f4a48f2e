// A monster's blows on a library character: the hit roll, the texts, each effect with its
// protections, criticals, thefts, the beggar's barter and the lore's counts. The attacker is a
// library race whose record each test rewrites (and the fixture puts back); rolls are fed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/player_records.h"
#include "effects/timed_effects.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "harm_fixture.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_races.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "world/grid_codes.h"
#include "world/level_grids.h"
#include "world/level_layers.h"

namespace {

using strings = std::vector<std::string>;

bool holds(const strings& said, const std::string& text) {
    for (const std::string& line : said)
        if (line == text) return true;
    return false;
}

constexpr int attacker_race = 2;
// Blow methods and effects by their codes.
constexpr uint8_t HIT = 1, TOUCH = 2, BITE = 6, CRAWL = 13, BEG = 21, INSULT = 22, MOAN = 23, REQUEST = 24;
constexpr uint8_t HURT = 1, POISON = 2, UN_POWER = 4, EAT_GOLD = 5, EAT_ITEM = 6, EAT_FOOD = 7, EAT_LITE = 8,
                  ACID = 9, BLIND = 13, CONFUSE = 14, TERRIFY = 15, PARALYZE = 16, LOSE_ALL = 23, SHATTER = 24,
                  EXP_10 = 25, EXP_80 = 28;

class MonsterMelee : public HarmTest {
protected:
    monster_race* attacker = nullptr;
    monster_race saved_race{};
    race_lore saved_lore{};
    int slot = 0;

    void SetUp() override {
        HarmTest::SetUp();
        attacker = &monster_race_table[attacker_race];
        saved_race = *attacker;
        saved_lore = monster_lore[attacker_race];
        monster_lore[attacker_race] = race_lore{};
        monster_race& race = *attacker;
        race.level = 10;
        race.flags1 = race.flags2 = race.flags3 = 0;
        race.mana = 0;
        for (monster_blow& b : race.blows) b = {};
        slot = put_caster(attacker_race);
        monster_list[slot].visible = 1;
        player->real_base_armour = player->real_armour_bonus = 0;
        player->gold_pieces = 1000;
        new_messages();
    }
    void TearDown() override {
        *attacker = saved_race;
        monster_lore[attacker_race] = saved_lore;
        HarmTest::TearDown();
    }
    monster_race& race() { return *attacker; }
    void blows(std::initializer_list<monster_blow> list) {
        int i = 0;
        for (monster_blow& b : race().blows) b = {};
        for (const monster_blow& b : list) race().blows[i++] = b;
    }
    bool attack(std::initializer_list<int64_t> rolls) { return attack(std::vector<int64_t>(rolls)); }
    bool attack(const std::vector<int64_t>& rolls) {
        feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
        return attack_player_with_blows(slot, player->grid_row, player->grid_column);
    }
    int lost() const { return 1000 - player->hit_points_now; }
    // The messages since the last look, without the mark of a monster off the shown part of
    // the map (which other tests' panels decide).
    strings new_messages() {
        strings said = HarmTest::new_messages();
        for (std::string& line : said)
            for (size_t at; (at = line.find(" (offscreen)")) != std::string::npos;) line.erase(at, 12);
        return said;
    }
};

TEST_F(MonsterMelee, TheHitRollAgainstArmour) {
    // power 60 at level 10 is chance 90 against armour 100: the roll must pass 75.
    player->real_base_armour = 60;
    player->real_armour_bonus = 40;
    const struct {
        int power, level, adjustment;
        bool stunned;
        std::vector<int64_t> rolls;
        bool hit;
    } cases[] = {
        {60, 10, 0, false, {4}, true},       {60, 10, 0, false, {0}, true},      {60, 10, 0, false, {5}, false},
        {60, 10, 0, false, {9}, false},      {60, 10, 0, false, {10, 74}, false}, {60, 10, 0, false, {10, 75}, true},
        {60, 10, 0, true, {10, 75}, true},   {0, 10, 0, true, {10, 75}, false},  {0, 30, 0, false, {50, 75}, true},
        {0, 30, 0, true, {50, 59}, false},   {60, 10, 20, false, {99, 89}, false}, {60, 10, -40, false, {99, 45}, true},
        {-50, 1, -200, false, {99}, false},  // no chance: no second roll
    };
    for (const auto& c : cases) {
        monster_list[slot].stun_counter = c.stunned ? 5 : 0;
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(test_blow_hit(c.power, c.level, c.adjustment, slot), c.hit) << c.power << " " << c.rolls[0];
        EXPECT_EQ(fed_random_values_left(), 0) << c.rolls[0];
    }
}

TEST_F(MonsterMelee, TerrainAndDarknessAdjustTheArmour) {
    player->real_base_armour = 80;
    const int row = player->grid_row, column = player->grid_column;
    const p_class* real_class = player_class_record;
    p_class woods = *real_class;
    const struct {
        int feature;
        bool woodsman, unlight, glowing;
        int adjustment;
    } cases[] = {
        {feat_floor, false, false, false, 0},  {feat_rubble, false, false, false, 15},
        {feat_tree, false, false, false, 10},  {feat_tree, true, false, false, 20},
        {feat_water, false, false, false, -26}, {feat_floor, false, true, false, 20},
        {feat_floor, false, true, true, 0},    {feat_rubble, false, true, false, 35},
    };
    for (const auto& c : cases) {
        cave_feature[layer_index(row, column)] = static_cast<uint8_t>(c.feature);
        cave_flags[pack_grid(row, column)] = c.glowing ? grid_glowing : 0;
        woods.specials = c.woodsman ? real_class->specials | 1u << (specialty_woodsman - class_special_first)
                                    : real_class->specials & ~(1u << (specialty_woodsman - class_special_first));
        player_class_record = &woods;
        for (uint8_t& e : player->learned_specialties) e = no_specialty;
        if (c.unlight) learn(specialty_unlight);
        player->light_radius = 0;
        EXPECT_EQ(blow_armour_adjustment(), c.adjustment) << c.feature << c.woodsman << c.unlight << c.glowing;
    }
    player_class_record = real_class;
    // Water's reduction goes toward zero.
    player->real_base_armour = -80;
    cave_feature[layer_index(row, column)] = feat_water;
    EXPECT_EQ(blow_armour_adjustment(), 26);
    cave_feature[layer_index(row, column)] = feat_floor;
    cave_flags[pack_grid(row, column)] = 0;
    for (uint8_t& e : player->learned_specialties) e = no_specialty;
}

TEST_F(MonsterMelee, TheBlowsTextsMissesAndWhereTheLoopStops) {
    // A touch hits (roll below 5), a miss is told for a visible striker, a crawl's miss is not;
    // the list ends at the empty slot.
    blows({{TOUCH, HURT, 0, 0}, {TOUCH, HURT, 0, 0}, {CRAWL, HURT, 0, 0}});
    EXPECT_TRUE(attack({0, 7, 7}));
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you.", "The Ragged urchin misses you."}));
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[0], 1);
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[1], 0) << "a miss is not counted";

    // Unseen, a miss says nothing; effect 0 always lands and needs no roll.
    monster_list[slot].visible = 0;
    blows({{HIT, HURT, 0, 0}, {BEG, 0, 0, 0}});
    EXPECT_TRUE(attack({7}));
    EXPECT_EQ(new_messages(), (strings{"It begs you for money."}));
    monster_list[slot].visible = 1;

    // INSULT and MOAN draw their lines; codes past the tables say and do nothing.
    blows({{INSULT, 0, 0, 0}, {MOAN, 0, 0, 0}, {40, 0, 0, 0}, {TOUCH, 200, 3, 3}});
    EXPECT_TRUE(attack({7, 3, 0}));
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin moons you!!!",
                                       "The Ragged urchin sneers at the company you keep.",
                                       "The Ragged urchin touches you."}));
    EXPECT_EQ(lost(), 0);

    // Leaving the level stops the blows.
    player->leaving_level_flag = 1;
    blows({{TOUCH, 0, 0, 0}});
    EXPECT_TRUE(attack({}));
    EXPECT_TRUE(new_messages().empty());
    player->leaving_level_flag = 0;

    // Off the level or a race that never strikes: false, nothing done.
    EXPECT_FALSE(attack_player_with_blows(slot, 66, 10));
    race().flags1 = mon1_NEVER_BLOW;
    EXPECT_FALSE(attack({}));
    EXPECT_TRUE(new_messages().empty());
}

TEST_F(MonsterMelee, EveryMethodHasItsText) {
    const char* const texts[] = {"hits you.",      "touches you.",     "punches you.",   "kicks you.",
                                 "claws you.",     "bites you.",       "stings you.",    "XXX1's you.",
                                 "butts you.",     "crushes you.",     "engulfs you.",   "XXX2's you.",
                                 "crawls on you.", "drools on you.",   "spits on you.",  "XXX3's on you.",
                                 "gazes at you.",  "wails at you.",    "releases spores at you.",
                                 "projects XXX4's at you.", "begs you for money."};
    for (int method = 1; method <= 21; method++) {
        blows({{static_cast<uint8_t>(method), 0, 0, 0}});
        attack({50});  // a HIT's choice of critical; nothing to rate at 0 damage
        EXPECT_EQ(new_messages(), (strings{std::string("The Ragged urchin ") + texts[method - 1]})) << method;
    }
    EXPECT_EQ(blow_method_text(22), nullptr);
    EXPECT_EQ(blow_method_text(99), nullptr);
    EXPECT_EQ(blow_method_text(-1), nullptr);
}

TEST_F(MonsterMelee, EvasionAndProtectionFromEvilSkipTheBlowUncounted) {
    learn(specialty_evasion);
    player->evasion_level = 30;
    blows({{TOUCH, 0, 0, 0}, {TOUCH, 0, 0, 0}});
    EXPECT_TRUE(attack({29, 30}));
    EXPECT_EQ(new_messages(), (strings{"You Evade the attack!", "The Ragged urchin touches you."}));
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[0], 0);
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[1], 1);
    for (uint8_t& e : player->learned_specialties) e = no_specialty;

    race().flags3 = mon3_EVIL;
    player->character_level = 10;
    player->timer_evil_protection = 5;
    // random_below(10 - 12 + 100) above 50 repels; 50 does not.
    EXPECT_TRUE(attack({51, 50}));
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin is repelled.", "The Ragged urchin touches you."}));
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[0], 0);
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[1], 2);
    EXPECT_TRUE(monster_lore[attacker_race].known_flags[lore_flags3] & mon3_EVIL);
    // Too strong for the ward: level above 3/2 of the character's.
    race().level = 16;
    blows({{TOUCH, 0, 0, 0}});
    EXPECT_TRUE(attack({99}));
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you."}));
    EXPECT_EQ(fed_random_values_left(), 1);
}

TEST_F(MonsterMelee, ArmourTurnsPartOfAHurtAndElementsSplitTheirDamage) {
    blows({{TOUCH, HURT, 30, 1}});
    const struct {
        int armour, lost;
    } cases[] = {{100, 18}, {0, 30}, {150, 12}, {400, 12}};
    for (const auto& c : cases) {
        player->hit_points_now = 1000;
        player->real_base_armour = static_cast<int16_t>(c.armour);
        attack({0});
        EXPECT_EQ(lost(), c.lost) << c.armour;
    }
    player->real_base_armour = 0;
    player->hit_points_now = 1000;
    blows({{TOUCH, POISON, 6, 1}});
    attack({0});
    EXPECT_EQ(lost(), 6);
    EXPECT_GT(player->timer_poison, 0);

    player->hit_points_now = 1000;
    new_messages();
    blows({{TOUCH, ACID, 9, 1}});
    attack({0});
    const strings said = new_messages();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "You are covered in acid!");
    EXPECT_GE(lost(), 4 + 6);  // 9 / 3 + 1 plain, 6 of acid
}

TEST_F(MonsterMelee, AilmentsTakeFirstAndAddedValuesUnlessWarded) {
    race().level = 20;
    const struct {
        uint8_t effect;
        int16_t player_record::*timer;
        int ward;  // an ability, or -1 for none
        int16_t before;
        std::vector<int64_t> rolls;
        int16_t after;
        const char* said;  // the effect's own line, or ""
    } cases[] = {
        {BLIND, &player_record::timer_blindness, -1, 0, {0, 4}, 17, ""},
        {BLIND, &player_record::timer_blindness, -1, 10, {0, 4}, 21, ""},
        {BLIND, &player_record::timer_blindness, ability_res_blind, 0, {0}, 0, ""},
        {CONFUSE, &player_record::timer_confusion, -1, 0, {0, 4}, 10, ""},
        {CONFUSE, &player_record::timer_confusion, -1, 10, {0, 4}, 17, ""},
        {TERRIFY, &player_record::timer_fear, -1, 0, {0, 99, 4}, 11, ""},
        {TERRIFY, &player_record::timer_fear, -1, 10, {0, 99, 4}, 17, ""},
        {TERRIFY, &player_record::timer_fear, ability_res_fear, 0, {0}, 0, "You stand your ground!"},
        {PARALYZE, &player_record::timer_paralysis, -1, 0, {0, 99, 4}, 9, ""},
        {PARALYZE, &player_record::timer_paralysis, ability_free_act, 0, {0}, 0, "You are unaffected!"},
    };
    for (const auto& c : cases) {
        blows({{TOUCH, c.effect, 0, 0}});
        player->timer_blindness = player->timer_confusion = player->timer_fear = player->timer_paralysis = 0;
        player->*c.timer = c.before;
        if (c.ward >= 0) player->ability_bytes[c.ward] = 1;
        attack(c.rolls);
        EXPECT_EQ(player->*c.timer, c.after) << int(c.effect) << " from " << c.before;
        const strings said = new_messages();
        if (*c.said) {
            EXPECT_EQ(said.back(), c.said) << int(c.effect);
        }
        if (c.ward >= 0) player->ability_bytes[c.ward] = 0;
    }
    // A good save stands against fear and paralysis.
    player->saving_throw = 100;
    player->timer_fear = player->timer_paralysis = 0;
    blows({{TOUCH, TERRIFY, 0, 0}, {TOUCH, PARALYZE, 0, 0}});
    attack({0, 0, 0, 0});
    const strings said = new_messages();
    EXPECT_EQ(said, (strings{"The Ragged urchin touches you.", "You stand your ground!",
                             "The Ragged urchin touches you.", "You resist the effects!"}));
    EXPECT_EQ(player->timer_fear, 0);
    EXPECT_EQ(player->timer_paralysis, 0);
}

TEST_F(MonsterMelee, ExperienceDrainsHoldLifeAndShatter) {
    player->experience_points = player->peak_experience = 5000;
    blows({{TOUCH, EXP_10, 0, 0}});
    // 10d6 of sixes and 100 for 5000 experience: 160 lost.
    attack({0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_TRUE(holds(new_messages(), "You feel your life draining away!"));
    EXPECT_EQ(player->experience_points, 4840);

    player->ability_bytes[ability_hold_life] = 1;
    blows({{TOUCH, EXP_80, 0, 0}});
    attack({0, 49});
    EXPECT_TRUE(holds(new_messages(), "You keep hold of your life force!"));
    EXPECT_EQ(player->experience_points, 4840);
    blows({{TOUCH, EXP_10, 0, 0}});
    attack({0, 95, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    EXPECT_TRUE(holds(new_messages(), "You feel your life slipping away!"));
    EXPECT_EQ(player->experience_points, 4840 - (60 + 96) / 10);
    player->ability_bytes[ability_hold_life] = 0;

    // LOSE_ALL drains every stat.
    const int16_t dex = player->stat_now[stat_dex];
    blows({{TOUCH, LOSE_ALL, 0, 0}});
    attack({0});
    EXPECT_LT(player->stat_now[stat_dex], dex);
}

TEST_F(MonsterMelee, CriticalsRateOnlyNearMaximalDamage) {
    const struct {
        int dice, sides, damage;
        std::vector<int64_t> rolls;
        int level;
    } cases[] = {
        {10, 10, 94, {}, 0},           // below 95 of 100
        {10, 10, 95, {0}, 0},          // the one time in three
        {2, 6, 12, {1, 12}, 0},        // small damage fails its own roll
        {2, 6, 12, {1, 11}, 3},        // maximal, above 11: 1 + 2
        {2, 5, 10, {1, 0}, 2},         // maximal, 10 or less: 1 + 1
        {10, 10, 95, {1, 50}, 6},      // above 45, not maximal
        {10, 10, 100, {1, 1, 1, 50}, 9},  // maximal with two lucky rolls
        {5, 10, 48, {1, 50}, 6},
        {4, 10, 40, {1, 50}, 6},       // above 33: k 1 + 5
        {3, 10, 29, {1, 50}, 4},
        {2, 10, 20, {1, 50}, 4},       // maximal, above 18: 1 + 3
        {0, 0, 0, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        EXPECT_EQ(rate_blow_critical(c.dice, c.sides, c.damage), c.level) << c.dice << "d" << c.sides << " " << c.damage;
    }
}

TEST_F(MonsterMelee, CriticalBlowsCutOrStunByTheirLevel) {
    // A bite of 2d5 rolled maximal rates 2: a cut of 6 + roll.
    blows({{BITE, 0, 2, 5}});
    attack({4, 4, 1, 0, 3});
    EXPECT_EQ(player->cut_severity, 9);
    EXPECT_EQ(player->stun_severity, 0);
    // A hit of 10d10 maximal rates 7: a stun of 100, never a cut as well.
    blows({{HIT, 0, 10, 10}});
    set_cut_level(0);
    attack({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 10, 1, 50});
    EXPECT_EQ(player->stun_severity, 100);
    EXPECT_EQ(player->cut_severity, 0);
    set_stun_level(0);
    // The same hit chooses the cut: 500.
    attack({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 50, 1, 50});
    EXPECT_EQ(player->cut_severity, 500);
    EXPECT_EQ(player->stun_severity, 0);
    set_cut_level(0);
}

TEST_F(MonsterMelee, GoldThievesTakeTheirShareAndVanish) {
    blows({{TOUCH, EAT_GOLD, 0, 0}});
    player->stat_table_index[stat_dex] = 0;
    const int start_row = monster_list[slot].row, start_column = monster_list[slot].column;
    const struct {
        int32_t gold;
        std::vector<int64_t> rolls;  // hit, protection, the amount's rolls
        int32_t left;
        strings said;
    } cases[] = {
        {1000, {0, 99, 9}, 907, {"Your purse feels lighter.", "93 coins were stolen!"}},
        {1, {0, 99, 0}, 0, {"Your purse feels lighter.", "All of your coins were stolen!"}},
        {0, {0, 99, 0}, 0, {"Nothing was stolen."}},
        {120000, {0, 99, 0, 99}, 120000 - 6100, {"Your purse feels lighter.", "6100 coins were stolen!"}},
    };
    for (const auto& c : cases) {
        player->gold_pieces = c.gold;
        attack(c.rolls);
        strings said = new_messages();
        ASSERT_GE(said.size(), 2u);
        said.erase(said.begin());
        said.pop_back();
        EXPECT_EQ(said, c.said) << c.gold;
        EXPECT_EQ(player->gold_pieces, c.left) << c.gold;
        EXPECT_TRUE(player->redraw_flags & redraw_gold);
        // Teleported, then put back for the next case.
        EXPECT_TRUE(monster_list[slot].row != start_row || monster_list[slot].column != start_column);
        swap_grid_occupants(monster_list[slot].row, monster_list[slot].column, start_row, start_column);
        monster_list[slot].visible = 1;
    }
    // A deft character protects his purse; the thief still vanishes 2 times in 3.
    player->character_level = 30;
    player->gold_pieces = 500;
    attack({0, 0, 0});
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you.", "You quickly protect your money pouch!"}));
    EXPECT_EQ(player->gold_pieces, 500);
    EXPECT_EQ(monster_list[slot].column, start_column);
    // Paralysed, he cannot.
    player->timer_paralysis = 5;
    attack({0, 0});
    EXPECT_EQ(player->gold_pieces, 500 - 42);
    player->timer_paralysis = 0;
    swap_grid_occupants(monster_list[slot].row, monster_list[slot].column, start_row, start_column);
    monster_list[slot].visible = 1;
    new_messages();
    // A confused thief only hurts.
    monster_list[slot].confusion_counter = 3;
    attack({0});
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you."}));
    EXPECT_EQ(monster_list[slot].column, start_column);
}

TEST_F(MonsterMelee, ItemThievesTakeOneNonArtifactItemAndShareAWandsCharges) {
    blows({{TOUCH, EAT_ITEM, 0, 0}, {TOUCH, 0, 0, 0}});
    player->stat_table_index[stat_dex] = 0;
    object& wands = carry(0, tval_wand, first_sval(tval_wand), 3);
    wands.pval = 9;
    object& blade = carry(1, tval_sword, first_sval(tval_sword), 1);
    blade.artifact = 1;
    // Slot 1 (the artifact) and an empty slot are passed over, slot 0 is taken.
    attack({0, 99, 1, 5, 0});
    const strings said = new_messages();
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[1].rfind("One of your ", 0), 0u) << said[1];
    EXPECT_NE(said[1].find(" (a) was stolen!"), std::string::npos) << said[1];
    EXPECT_EQ(said[2], "The Ragged urchin touches you.") << "the blows go on";
    EXPECT_EQ(said[3], "There is a puff of smoke!");
    EXPECT_EQ(inventory[0].number, 2);
    EXPECT_EQ(inventory[0].pval, 6);
    const int held = monster_list[slot].first_object;
    ASSERT_GT(held, 0);
    EXPECT_EQ(object_list[held].number, 1);
    EXPECT_EQ(object_list[held].pval, 3);

    // Ten tries that find only the artifact: nothing stolen, the thief stays.
    monster_list[slot].visible = 1;
    const int row = monster_list[slot].row, column = monster_list[slot].column;
    attack({0, 99, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you. <2x>"}));
    EXPECT_EQ(monster_list[slot].row, row);
    EXPECT_EQ(monster_list[slot].column, column);
}

TEST_F(MonsterMelee, FoodLightAndChargesAreEatenOrDrained) {
    object& rations = carry(2, tval_food, first_sval(tval_food), 2);
    (void)rations;
    blows({{TOUCH, EAT_FOOD, 0, 0}});
    attack({0, 7, 2});
    strings said = new_messages();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].rfind("One of your ", 0), 0u) << said[1];
    EXPECT_NE(said[1].find(" (c) was eaten!"), std::string::npos) << said[1];
    EXPECT_EQ(inventory[2].number, 1);
    attack({0, 2});
    said = new_messages();
    EXPECT_EQ(said[1].rfind("Your ", 0), 0u) << said[1];
    EXPECT_EQ(inventory[2].kind, 0);

    object& torch = wear(slot_light, tval_light, first_sval(tval_light));
    torch.pval = 300;
    blows({{TOUCH, EAT_LITE, 0, 0}});
    attack({0, 249});
    EXPECT_EQ(torch.pval, 1) << "never below 1";
    EXPECT_EQ(new_messages().back(), "Your light dims.");
    torch.pval = 1000;
    attack({0, 0});
    EXPECT_EQ(torch.pval, 749);
    torch.artifact = 1;
    attack({0, 0});
    EXPECT_EQ(torch.pval, 749) << "artifacts are spared";
    torch.artifact = 0;

    // A wand of 5 charges at level 10 gives 10 energy: with room for 3 mana, mana rises to
    // 4 of at most 4 and the monster heals 0; with more energy the rest heals it.
    object& wand = carry(0, tval_wand, first_sval(tval_wand), 1);
    wand.pval = 5;
    race().mana = 4;
    monster_list[slot].current_mana = 1;
    monster_list[slot].hit_points = 50;
    blows({{TOUCH, UN_POWER, 0, 0}});
    attack({0, 0});
    EXPECT_EQ(new_messages().back(), "Energy drains from your pack!");
    EXPECT_EQ(wand.pval, 0);
    EXPECT_EQ(monster_list[slot].current_mana, 3);
    EXPECT_EQ(monster_list[slot].hit_points, 50);
    wand.pval = 40;  // 80 energy: 10 fills the mana, 70 heals 140, capped at 100
    attack({0, 0});
    EXPECT_EQ(monster_list[slot].current_mana, 4);
    EXPECT_EQ(monster_list[slot].hit_points, 100);
    // A full race mana never overflows: 255 stays 255.
    race().mana = 255;
    monster_list[slot].current_mana = 254;
    wand.pval = 1;
    attack({0, 0});
    EXPECT_EQ(monster_list[slot].current_mana, 255);

    // Staffs give number x charges, rods their unspent timeout / 30; without race mana all heals.
    race().mana = 0;
    inventory[0] = object{};
    object& staffs = carry(1, tval_staff, first_sval(tval_staff), 2);
    staffs.pval = 3;
    object& rod = carry(3, tval_rod, first_sval(tval_rod), 1);
    rod.pval = 300;
    rod.timeout = 0;
    monster_list[slot].hit_points = 50;
    attack({0, 1});
    EXPECT_EQ(staffs.pval, 0);
    EXPECT_EQ(monster_list[slot].hit_points, 50 + 2 * 12);
    attack({0, 3});
    EXPECT_EQ(rod.timeout, 300);
    EXPECT_EQ(monster_list[slot].hit_points, 100);
    // Spent devices and empty slots: ten tries find nothing.
    new_messages();
    attack({0, 1, 3, 0, 4, 1, 3, 0, 4, 1, 3});
    EXPECT_EQ(new_messages(), (strings{"The Ragged urchin touches you."}));
}

TEST_F(MonsterMelee, TheBeggarBartersOrLooksDolefulAndRunsOff) {
    race().flags1 = mon1_UNIQUE;
    race().max_num = 1;
    blows({{REQUEST, 0, 0, 0}, {TOUCH, 0, 0, 0}});
    // Fifty empty slots tried: nothing of interest; the touch after it never comes.
    const std::vector<int64_t> empty_slots(50, 3);
    feed_random_values(empty_slots.data(), 50);
    EXPECT_TRUE(attack_player_with_blows(slot, player->grid_row, player->grid_column));
    EXPECT_EQ(fed_random_values_left(), 0);
    const strings said = new_messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Ragged urchin looks doleful.  You don't have anything of interest.");
    EXPECT_EQ(said.back(), "Ragged urchin runs off." );
    EXPECT_FALSE(is_live_monster(slot));
    EXPECT_EQ(race().max_num, 0);
}

TEST_F(MonsterMelee, ShatterQuakesOnlyAboveTwentyThreeAndADeathIsCounted) {
    blows({{TOUCH, SHATTER, 23, 1}});
    attack({0});
    EXPECT_EQ(lost(), 23);
    // Lore: a visible hit counts; a killing blow raises the deaths.
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[0], 1);
    monster_lore[attacker_race].blow_counts[0] = 255;
    player->hit_points_now = 5;
    blows({{TOUCH, HURT, 10, 1}});
    attack({0});
    EXPECT_TRUE(player->character_dead);
    EXPECT_EQ(monster_lore[attacker_race].deaths, 1);
    EXPECT_EQ(monster_lore[attacker_race].blow_counts[0], 255) << "the count stops";
}

TEST_F(MonsterMelee, TheBlackBreathFallsFromGreatUndead) {
    const struct {
        int level;
        uint32_t flags1;
        std::vector<int64_t> rolls;
        bool falls;
    } cases[] = {
        // A blow of no effect needs no hit roll: the first value goes to the breath.
        {40, mon1_UNIQUE, {0}, true},       // one in 210
        {40, mon1_UNIQUE, {1}, false},
        {40, 0, {0}, false},                // not unique and below 50: no roll at all
        {50, 0, {0}, true},                 // one in 450
        {50, mon1_UNIQUE, {3, 0}, true},    // the unique roll fails, the level 50 one holds
        {39, mon1_UNIQUE, {0}, false},
    };
    for (const auto& c : cases) {
        race().level = static_cast<uint8_t>(c.level);
        race().flags1 = c.flags1;
        race().flags3 = mon3_UNDEAD;
        player->ability_bytes[ability_black_breath] = 0;
        blows({{TOUCH, 0, 0, 0}});
        attack(c.rolls);
        EXPECT_EQ(player->ability_bytes[ability_black_breath], c.falls ? 1 : 0) << c.level << " " << c.flags1;
        EXPECT_EQ(holds(new_messages(), "Your foe calls upon your soul!"), c.falls);
    }
    player->ability_bytes[ability_black_breath] = 0;
}

// A shatter of more than 23 shakes the ground round the attacker, whose own grid the quake
// spares: the blows after it still come.
TEST_F(MonsterMelee, AHardShatterShakesTheGroundRoundTheAttacker) {
    const monster& m = monster_list[slot];
    const int row = m.row + (m.row > player->grid_row ? 1 : -1), column = m.column;
    uint8_t& flags = cave_flags[pack_grid(row, column)];
    struct shatter_case {
        int damage;
        bool shaken;
    };
    for (const shatter_case c : {shatter_case{23, false}, shatter_case{30, true}}) {
        flags |= grid_remembered;
        player->hit_points_now = 1000;
        blows({{TOUCH, SHATTER, static_cast<uint8_t>(c.damage), 1}, {TOUCH, HURT, 10, 1}});
        attack({0, 0});
        EXPECT_EQ((flags & grid_remembered) == 0, c.shaken) << c.damage;
        ASSERT_TRUE(is_live_monster(slot)) << c.damage;
        EXPECT_EQ(monster_lore[attacker_race].blow_counts[1] > 0, true) << c.damage;
    }
}

}  // namespace
