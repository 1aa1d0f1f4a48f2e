// The player's blows, shots and throws on an open level with fed rolls: the hit roll, the dice
// sides, criticals, slays and brands, the touches on the hands, the shield bash, and missiles
// passing, stopping, landing and fanning out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "data/chosen_records.h"
#include "foundation/random.h"
#include "game/melee.h"
#include "game/missiles.h"
#include "game/specialties.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "platform/clock.h"
#include "world/level_grids.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "open_level_fixture.h"

namespace {

// The race these tests place, the Stray mongrel of the messages. Its table record is edited freely
// by the tests, which is why the fixture keeps a copy.
constexpr int race = 8;
using strings = std::vector<std::string>;

// Puts one well-known race and one plain player on an open level, so that the ranges and damage
// below can be worked by hand: armour 10 and race level 10 against skill 60, character level 10,
// one blow and no stat adjustments. with_rolls feeds values, runs the call and answers the ranges
// it was asked, so a test can check both the outcome and the rolls made on the way to it.
class Combat : public OpenLevelTest {
protected:
    monster_race kept{};
    int row = 0, column = 0;  // the player's grid

    void SetUp() override {
        OpenLevelTest::SetUp();
        // The whole record is copied, because tests change its level and flags in the shared
        // table. TearDown writes it back, and without that the next test would meet the altered
        // race.
        kept = monster_race_table[race];
        monster_race& r = monster_race_table[race];
        r.ac = 10;
        r.level = 10;
        r.flags2 = 0;
        r.flags3 = 0;
        player_record* p = player;
        p->character_level = 10;
        p->melee_skill = 60;
        p->missile_skill = 60;
        p->blows_per_turn = 1;
        p->energy_spent = 100;
        p->speed_value = 110;
        p->stat_table_index[stat_str] = p->stat_table_index[stat_dex] = 10;  // no adjustments
        row = p->grid_row;
        column = p->grid_column;
        // The braces turn the slot names into plain int, since a braced list in a range loop needs
        // one element type. Slot 0 is the first of the pack.
        for (int slot : {int{slot_weapon}, int{slot_bow}, int{slot_shield}, int{quiver_first_slot}, 0})
            clear_object(&inventory[slot]);
    }
    void TearDown() override {
        monster_race_table[race] = kept;
        for (int slot : {int{slot_weapon}, int{slot_bow}, int{slot_shield}, int{quiver_first_slot}, 0})
            clear_object(&inventory[slot]);
        // Both are globals that a command spends when it runs. A test that ends early could leave
        // one set for the next, so they are cleared here as well.
        missile_shot_mode = 0;
        night_throw_flag = 0;
        OpenLevelTest::TearDown();
    }
    // An awake, visible monster of the race at the offset from the player; its slot.
    int monster_at(int dr, int dc, int hit_points = 30000) {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has a slot to give back.
        EXPECT_TRUE(place_single_monster(row + dr, column + dc, race, false));
        const int slot = cave_monster_index[layer_index(row + dr, column + dc)];
        monster& m = monster_list[slot];
        // The default of 30000 fits the 16-bit field, whose limit is 32767, and is far beyond what
        // a blow here takes. A test can then read the damage as 30000 less what is left.
        m.hit_points = m.max_hit_points = static_cast<int16_t>(hit_points);
        m.visible = 1;
        return slot;
    }
    static void reset_specialties() {
        // For tests that run several cases in a row: a specialty granted for one would otherwise
        // still count in the next.
        point_player_records();
        player->specialties_in_use = 0;
    }
};

TEST_F(Combat, TheHitRollHasItsTenPercentBandAndHalvesAgainstTheUnseen) {
    // The first roll is a percentile: 0 to 4 hits, 5 to 9 misses, and from 10 on the second roll
    // has to reach the armour of 40. So 40 hits and 39 does not. Unseen, a chance of 100 becomes
    // 50, in which a 49 still hits; a chance of 1 becomes 0 and cannot.
    const struct {
        int k, roll, chance;
        bool visible, hit;
    } cases[] = {
        {0, 0, -20, true, true},   {4, 0, 0, true, true},      // always hit, whatever the chance
        {5, 0, 1000, true, false}, {9, 0, 1000, true, false},  // always miss
        {10, 0, 0, true, false},   {50, 40, 100, true, true},   {50, 39, 100, true, false},
        {50, 49, 100, false, true}, {50, 0, 1, false, false},  // halved: 50, then 0
    };
    for (const auto& c : cases) {
        bool hit = false;
        const std::vector<int64_t> asked =
            with_rolls({c.k, c.roll}, [&] { hit = roll_to_hit(c.chance, 40, c.visible); });
        EXPECT_EQ(hit, c.hit) << c.k << " " << c.chance;
        // The ranges are compared just where a second roll is sure to be made: past the ten
        // percent band, and with more than 1 left of the chance after halving.
        if (c.k >= 10 && c.chance / (c.visible ? 1 : 2) > 1) {
            EXPECT_EQ(asked, (std::vector<int64_t>{100, c.chance / (c.visible ? 1 : 2)}));
        }
    }
}

TEST_F(Combat, TheScaledAverageGivesTheSidesWithItsFractionRoundedUpAtRandom) {
    // A die of n sides averages (n + 1) / 2, so the scaled value over 5000 is the sides plus one.
    // 35000 / 5000 - 1 = 6, and 37500 / 5000 - 1 = 6.5, which the roll settles as 7 or 6. A value
    // of 0 comes out as -1.
    const struct {
        int64_t scaled;
        int roll, sides;
    } cases[] = {
        {35000, 0, 6},      // 5 x (6 + 1) x 10 x 100: a d6 untouched
        {37500, 4999, 7},   // half a side more: up one time in two
        {37500, 5000, 6},
        {0, 0, -1},         // deadliness of -31 or lower: no dice damage
    };
    for (const auto& c : cases) {
        int sides = 0;
        with_rolls({c.roll}, [&] { sides = scaled_dice_sides(c.scaled); });
        EXPECT_EQ(sides, c.sides) << c.scaled;
    }
    // The -1 sides above reach the dice roller in play, so it has to answer 0 for them and not
    // take damage away.
    EXPECT_EQ(roll_dice(3, -1), 0);
}

TEST_F(Combat, CriticalsOfBlowsSayHowHardTheyLanded) {
    const int slot = monster_at(0, 1);
    object sword{}, mace{};
    sword.tval = tval_sword;
    mace.tval = tval_hafted;
    // A first roll of 60 is a plain hit and a 0 a critical. After that a 0 stops at a grade and a
    // 1 goes down one: 0 gives 5 dice, 1 0 gives 4, 1 1 0 gives 3 and 1 1 1 gives 2. The weapon's
    // tval changes the verb and not the dice. Against an unseen monster the message stays plain,
    // though the 5 dice are still earned.
    const struct {
        std::vector<int64_t> rolls;
        const object* weapon;
        int sneak, specialty;
        bool visible;
        int dice;
        std::vector<std::string> said;
    } cases[] = {
        {{60}, &sword, 0, -1, true, 0, {"You hit the Stray mongrel."}},
        {{60}, &sword, 0, -1, false, 0, {"You hit something."}},
        {{0, 1, 1, 1}, &sword, 0, -1, true, 2, {"You strike the Stray mongrel."}},
        {{0, 1, 1, 0}, &sword, 0, -1, true, 3, {"You hack at the Stray mongrel."}},
        {{0, 1, 1, 0}, &mace, 0, -1, true, 3, {"You pound the Stray mongrel."}},
        {{0, 1, 0}, &sword, 0, -1, true, 4, {"You slice into the Stray mongrel."}},
        {{0, 1, 0}, &mace, 0, -1, true, 4, {"You bludgeon the Stray mongrel."}},
        {{0, 0}, &mace, 0, -1, true, 5, {"You *smite* the Stray mongrel!"}},
        {{0, 0}, &mace, 0, -1, false, 5, {"You hit something."}},
        {{0, 1, 0}, &sword, 7, specialty_backstab, true, 4,
         {"You ruthlessly sneak attack!", "You slice into the Stray mongrel."}},
        {{0, 1, 1, 1}, &sword, 7, specialty_backstab, true, 2,
         {"You rudely awaken the monster.", "You strike the Stray mongrel."}},
        // Armsman: one in six, no critical roll needed.
        {{0, 1, 1, 1}, &sword, 0, specialty_armsman, true, 2, {"Armsman hit!", "You strike the Stray mongrel."}},
    };
    for (const auto& c : cases) {
        // Each case grants at most one specialty, and -1 means none. The sneak attack cases show
        // that the opening line follows the grade reached: 4 dice are a ruthless attack, 2 a rude
        // awakening.
        reset_specialties();
        if (c.specialty >= 0) grant_specialty(c.specialty);
        take_messages();
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        const int dice = apply_melee_critical(60, c.sneak, c.visible, "the Stray mongrel", c.weapon);
        EXPECT_EQ(fed_random_values_left(), 0) << c.said[0];
        stop_feeding_random();
        EXPECT_EQ(dice, c.dice) << c.said[0];
        EXPECT_EQ(take_messages(), c.said);
    }
    (void)slot;
}

TEST_F(Combat, SlaysAndBrandsTakeTheBestMultiplierAndLearnWhatTheyShow) {
    const int slot = monster_at(0, 1);
    // Multipliers are in tenths. Where several slays apply the highest is used and they are not
    // added: animal at 17 and evil at 15 give 17. The THROWING cases fit the part above 10 raised
    // by half and cut to a whole number, 7 to 10 and 5 to 7. Holy light adds to a slay, so 15
    // becomes 16.
    const struct {
        uint8_t tval;
        uint32_t f1, race_flags;
        uint8_t ego;
        uint32_t attack;  // special_attack_flags
        int specialty;
        int multiplier;
    } cases[] = {
        {tval_sword, obj1_SLAY_ANIMAL, mon3_ANIMAL, 0, 0, -1, 17},
        {tval_sword, obj1_SLAY_ANIMAL | obj1_THROWING, mon3_ANIMAL, 0, 0, -1, 20},
        {tval_sword, obj1_SLAY_EVIL, mon3_EVIL, 0, 0, -1, 15},
        {tval_sword, obj1_SLAY_EVIL | obj1_THROWING, mon3_EVIL, 0, 0, -1, 17},
        {tval_sword, obj1_SLAY_ANIMAL | obj1_SLAY_EVIL, mon3_ANIMAL | mon3_EVIL, 0, 0, -1, 17},
        {tval_arrow, obj1_SLAY_UNDEAD | obj1_THROWING, mon3_UNDEAD, 0, 0, -1, 25},
        {tval_sword, obj1_SLAY_DRAGON, mon3_ORC, 0, 0, -1, 10},
        {tval_bow, obj1_SLAY_ANIMAL, mon3_ANIMAL, 0, 0, -1, 10},  // launchers are not multiplied
        {tval_sword, obj1_BRAND_FIRE, 0, 0, 0, -1, 17},
        {tval_sword, obj1_BRAND_FIRE, mon3_IM_FIRE, 0, 0, -1, 10},
        {tval_sword, obj1_BRAND_FIRE, 0, 77, 0, -1, 30},
        {tval_sword, obj1_BRAND_COLD, 0, 77, 0, -1, 17},
        // Timed brands: a melee weapon's always, a missile's only with BLESS_WEAPON.
        {tval_hafted, 0, 0, 0, attack_brand_acid, -1, 17},
        {tval_shot, 0, 0, 0, attack_brand_acid, -1, 10},
        {tval_shot, 0, 0, 0, attack_brand_acid, specialty_bless_weapon, 17},
        {tval_potion, 0, mon3_EVIL, 0, attack_holy, -1, 10},
        {tval_sword, 0, mon3_EVIL, 0, attack_holy, -1, 15},
        {tval_sword, 0, mon3_UNDEAD, 0, 0, specialty_holy_light, 12},
        {tval_sword, 0, mon3_EVIL, 0, 0, specialty_holy_light, 11},
        {tval_sword, obj1_SLAY_EVIL, mon3_EVIL, 0, 0, specialty_holy_light, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.tval} << " " << c.f1 << " " << c.race_flags);
        reset_specialties();
        if (c.specialty >= 0) grant_specialty(c.specialty);
        monster_race_table[race].flags3 = c.race_flags;
        player->special_attack_flags = c.attack;
        object obj{};
        obj.tval = c.tval;
        obj.ego = c.ego;
        int32_t average = 35;
        int bonus = 0;
        // The function changes the average in place and answers the part above 10: at a multiplier
        // of 17, 35 becomes 595 and the answer is 7. The fed 1 keeps the holy attack from fading,
        // which a 0 would bring about.
        with_rolls({1}, [&] { bonus = get_slay_multiplier(&average, &obj, slot, c.f1, 0, 0); });
        EXPECT_EQ(average, 35 * c.multiplier);
        EXPECT_EQ(bonus, c.multiplier - 10);
    }
    player->special_attack_flags = 0;
    reset_specialties();

    // An immunity is learnt only when the monster is seen.
    monster_race_table[race].flags3 = mon3_IM_FIRE;
    object sword{};
    sword.tval = tval_sword;
    for (bool seen : {false, true}) {
        // Wiped before each try, so that the second, with the monster seen, has to learn the
        // immunity by itself.
        monster_lore[race].known_flags[lore_flags3] = 0;
        monster_list[slot].visible = seen;
        int32_t average = 35;
        get_slay_multiplier(&average, &sword, slot, obj1_BRAND_FIRE, 0, 0);
        EXPECT_EQ(monster_lore[race].known_flags[lore_flags3] & mon3_IM_FIRE, seen ? mon3_IM_FIRE : 0u);
    }

    // The holy attack fades one time in twenty.
    player->special_attack_flags = attack_holy;
    take_messages();
    int32_t average = 35;
    with_rolls({0}, [&] { get_slay_multiplier(&average, &sword, slot, 0, 0, 0); });
    EXPECT_EQ(player->special_attack_flags, 0u);
    EXPECT_EQ(take_messages(), strings{"Your temporary Holy attack has dissipated."});
}

TEST_F(Combat, UnarmedBlowsDrawTheirLevelAndRememberTheirDamage) {
    monster_at(0, 1);
    player->character_level = 30;
    take_messages();
    // No deadliness: two draws over the level's 4; the boot (3d9) at its best, no confusion.
    int damage = 0;
    // On a die an 8 is a 9, so the boot's three dice give 27. The 499 is the highest roll of 500,
    // and no confusion comes of it.
    std::vector<int64_t> asked =
        with_rolls({0, 5, 2, 8, 8, 8, 499}, [&] { damage = apply_unarmed_blow(30, "the Stray mongrel", 100, 0); });
    EXPECT_EQ(damage, 27);
    EXPECT_EQ(asked, (std::vector<int64_t>{100, 6, 6, 9, 9, 9, 500}));
    EXPECT_EQ(take_messages(), strings{"You boot the Stray mongrel."});
    // The newest damage sits in the last place of the history and older ones move down an index,
    // as the check after the second blow shows.
    EXPECT_EQ(player->unarmed_blow_history[unarmed_blow_memory - 1], 27);
    // Martial arts' Power Strike: one level up, the dice at their most, two in three confuse.
    grant_specialty(specialty_martial_arts);
    // The first range is now the one in six of the Power Strike, hit by the 0. No range is asked
    // for damage dice, since all three count as 6 and make 18. The last roll, 1 of 3, is within
    // the two in three that confuse.
    asked = with_rolls({0, 0, 0, 0, 1}, [&] { damage = apply_unarmed_blow(30, "the Stray mongrel", 100, 0); });
    EXPECT_EQ(damage, 18) << "an uppercut, 3d6";
    EXPECT_EQ(asked, (std::vector<int64_t>{6, 100, 6, 6, 3}));
    EXPECT_EQ(take_messages(), strings{"Power Strike! You attempt to confuse the Stray mongrel."});
    EXPECT_TRUE(player->special_attack_flags & attack_confusion_attempt);
    EXPECT_EQ(player->unarmed_blow_history[unarmed_blow_memory - 2], 27) << "the older one moved up";
    // Deadliness 30 (99%) gives a third draw 99 times in 100.
    reset_specialties();
    // Range 100 comes first, and 98 is the highest roll that still gives the extra draw. The three
    // draws follow at indexes 1 to 3, so the last of them is the one looked at.
    asked = with_rolls({98, 0, 0, 0}, [&] { apply_unarmed_blow(30, "the Stray mongrel", 0, 30); });
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(asked[3], 6);
}

TEST_F(Combat, TheHandsTouchesAreSpentOnTheFirstHitThatLeavesTheMonsterAlive) {
    player->stat_table_index[stat_str] = 14;  // +2 to-dam: a punch does 3
    const uint32_t touches = attack_confusing_touch | attack_evil | attack_hit_and_run;
    // A killing punch keeps them.
    monster_at(0, 1, 2);
    player->special_attack_flags = touches;
    take_messages();
    // A 0 on the percentile is a sure hit, whatever the armour.
    with_rolls({0}, [&] { attack_monster_at(row, column + 1); });
    EXPECT_EQ(player->special_attack_flags, touches);
    EXPECT_EQ(take_messages(), (strings{"You punch the Stray mongrel.", "You have slain the Stray mongrel."}));
    // A surviving one spends all three, and the hit-and-run ends the attack in the shadows.
    const int slot = monster_at(0, 1);
    player->blows_per_turn = 2;
    take_messages();
    player->character_level = 10;  // the kill's experience set it by the table
    with_rolls({0, 9, 109, 0, 0, 159, 0}, [&] { attack_monster_at(row, column + 1); });
    EXPECT_EQ(player->special_attack_flags, 0u);
    const strings said = take_messages();
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[0], "You punch the Stray mongrel.");
    EXPECT_EQ(said[1], "Your hands stop glowing.");
    EXPECT_EQ(said[2], "The Stray mongrel appears confused.");
    EXPECT_EQ(said[3], "Your hands stop radiating Night.");
    EXPECT_EQ(said[4], "The Stray mongrel is stricken with the Black Breath!");
    EXPECT_EQ(said[5], "You escape into the shadows!");
    EXPECT_GT(monster_list[slot].confusion_counter, 0);
    EXPECT_EQ(monster_list[slot].black_breath_counter, 1);
    // Two blows were due, but the damage is that of one punch: the escape broke off the attack
    // after the first.
    EXPECT_EQ(monster_list[slot].hit_points, 30000 - 3) << "the second blow never came";
}

TEST_F(Combat, FearRefusesTheAttackAndAShieldBashComesOnlyWhenItsConditionsHold) {
    const int slot = monster_at(0, 1);
    // The refusal comes before any blow, so its line is the single message.
    player->timer_fear = 5;
    take_messages();
    attack_monster_at(row, column + 1);
    EXPECT_EQ(take_messages(), strings{"You are too afraid to attack the Stray mongrel!"});
    player->timer_fear = 0;

    object& shield = inventory[slot_shield];
    init_object_from_kind(&shield, find_kind_index(34, 1));
    shield.dd = 1;
    shield.ds = 3;
    // No weapon: the chance (60) four times over; the bash roll comes first.
    const struct {
        // Each change breaks one condition of the bash and leaves the others standing. The first
        // range then tells the outcome: a bash is rolled over 330, nine times the race's level of
        // 10 plus 240, while a blow without one starts with the percentile of 100.
        const char* what;
        std::function<void()> change;
        bool bash_rolled;
    } cases[] = {
        {"all hold", [] {}, true},
        {"no shield", [&] { shield.kind = 0; }, false},
        {"shield on the back", [] { player->shield_on_back = 1; }, false},
        {"unseen", [&] { monster_list[slot].visible = 0; }, false},
        {"a weaker race", [] { monster_race_table[race].level = 4; }, false},
        {"asleep: a sneak attack", [&] { monster_list[slot].sleep_counter = 10; }, false},
    };
    for (const auto& c : cases) {
        const object kept_shield = shield;
        c.change();
        // A 7 serves both ways. As a bash roll it is below the 240 and strikes; as a percentile it
        // lies in the 5 to 9 that miss.
        const std::vector<int64_t> asked = with_rolls({7}, [&] { attack_monster_at(row, column + 1); });
        ASSERT_FALSE(asked.empty()) << c.what;
        EXPECT_EQ(asked[0], c.bash_rolled ? 10 * 9 + 240 : 100) << c.what;
        // The changes reach the inventory, the player, the monster and the race table, so each is
        // undone, or the next case would fail two conditions at once.
        shield = kept_shield;
        player->shield_on_back = 0;
        monster_list[slot].visible = 1;
        monster_race_table[race].level = 10;
        monster_list[slot].sleep_counter = 0;
    }

    // A bash (239 < 240) that kills ends the attack before any blow; 0 blows leave only the bash.
    monster_list[slot].hit_points = 1;
    player->blows_per_turn = 0;
    take_messages();
    const std::vector<int64_t> asked = with_rolls({239, 0, 0, 0, 0, 0}, [&] { attack_monster_at(row, column + 1); });
    const strings said = take_messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said.front(), "You get in a shield bash!");
    EXPECT_EQ(said.back(), "You have slain the Stray mongrel.");
    // The grid no longer holds the monster, so the kill went through the usual removal and not
    // just a message.
    EXPECT_EQ(cave_monster_index[layer_index(row, column + 1)], 0);
}

TEST_F(Combat, AttackSpecialtiesAddABlowBurnManaOnceSpreadTheTurnAndChargeTheGauge) {
    // Fast attack: one blow more when a d8 comes at most the blows, announced before it.
    grant_specialty(specialty_fast_attack);
    int slot = monster_at(0, 1);
    take_messages();
    // With one blow due, a 0 on the d8 counts as 1 and is enough for the extra one. The two sevens
    // are percentiles that miss, so nothing but the order of the messages is left to compare.
    std::vector<int64_t> asked = with_rolls({0, 7, 7}, [&] { attack_monster_at(row, column + 1); });
    EXPECT_EQ(asked, (std::vector<int64_t>{8, 100, 100}));
    EXPECT_EQ(take_messages(),
              (strings{"You miss the Stray mongrel.", "Extra Attack!", "You miss the Stray mongrel."}));
    reset_specialties();

    // Mana burn: once an attack, on a critical, while the monster has mana.
    object& sword = inventory[slot_weapon];
    init_object_from_kind(&sword, find_kind_index(tval_sword, 1));
    grant_specialty(specialty_mana_burn);
    player->blows_per_turn = 2;
    monster_list[slot].current_mana = 30;
    // Zeros make each blow a sure hit and each critical the highest grade. Two blows then smite
    // twice, which gives the mana burn two occasions and shows that it takes just one, lowering 30
    // to 10.
    std::vector<int64_t> zeros(60, 0);
    take_messages();
    feed_random_values(zeros.data(), static_cast<int>(zeros.size()));
    attack_monster_at(row, column + 1);
    stop_feeding_random();
    strings said = take_messages();
    EXPECT_EQ(std::count(said.begin(), said.end(), "Mana Burn!"), 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), "You *smite* the Stray mongrel!"), 2);
    EXPECT_EQ(monster_list[slot].current_mana, 10);
    reset_specialties();

    // Spread attacks at level 40: a kill on the first of four blows costs a quarter turn.
    grant_specialty(specialty_spread_attacks);
    grant_specialty(specialty_fury);
    player->character_level = 40;
    player->blows_per_turn = 4;
    player->combat_gauge = 0;
    // The same monster, now one blow from death. The turn's 100 energy over four blows is 25 for
    // the single one struck.
    monster_list[slot].hit_points = 1;
    feed_random_values(zeros.data(), static_cast<int>(zeros.size()));
    attack_monster_at(row, column + 1);
    stop_feeding_random();
    EXPECT_EQ(cave_monster_index[layer_index(row, column + 1)], 0);
    EXPECT_EQ(player->energy_spent, 25);
    // The charge has to be worked out after the turn is divided: 3 * 25 / 20 gives 3, where a full
    // turn would have given 15.
    EXPECT_EQ(player->combat_gauge, 3 * 25 / (2 * 10)) << "fury: charged by the energy spent";
}

TEST_F(Combat, ABashStunsUpToItsCapConfusesUnlessImmuneAndMayStumble) {
    const int slot = monster_at(0, 1);
    object& shield = inventory[slot_shield];
    init_object_from_kind(&shield, find_kind_index(34, 1));
    shield.dd = 1;
    shield.ds = 3;
    shield.weight = 30;
    for (bool immune : {false, true}) {
        monster& m = monster_list[slot];
        // The stun rolled below is 5, and 22 + 5 = 27 is over the cap, so 24 is what has to
        // remain.
        m.stun_counter = 22;
        m.confusion_counter = 0;
        m.hit_points = 30000;
        monster_race_table[race].flags3 = immune ? mon3_NO_CONF : 0;
        take_messages();
        // The bash, its die (3), no WHAMM, the fear roll, stunned by 1 + 4, confused by 0 + 4, a
        // stumble that leaves no blow.
        std::vector<int64_t> rolls = {239, 2, 11, 0, 9, 0, 1, 0, 0, 59};
        // The roll for WHAMM has a range of 12, which is also the damage the monster loses. An
        // immune monster is still asked the roll of 360; what drops out is the amount at index 8,
        // so the same place is erased from both lists.
        std::vector<int64_t> ranges = {330, 3, 12, 6, 10, 240, 2, 360, 2, 60};
        if (immune) {
            rolls.erase(rolls.begin() + 8);  // no confusion to add
            ranges.erase(ranges.begin() + 8);
        }
        feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
        attack_monster_at(row, column + 1);
        int count = 0;
        const int64_t* asked = fed_random_ranges(&count);
        EXPECT_EQ(std::vector<int64_t>(asked, asked + count), ranges) << immune;
        stop_feeding_random();
        strings expected = {"You get in a shield bash!", "The Stray mongrel is stunned."};
        if (!immune) expected.push_back("The Stray mongrel appears confused.");
        // The stumble takes away the single blow due, which is why no line about a hit or a miss
        // follows it.
        expected.push_back("You stumble!");
        EXPECT_EQ(take_messages(), expected);
        EXPECT_EQ(m.stun_counter, 24);
        EXPECT_EQ(m.confusion_counter, immune ? 0 : 4);
        EXPECT_EQ(m.hit_points, 30000 - 12);
    }
    // A heavy shield hits hard enough for a WHAMM, its damage held at 125.
    shield.dd = 5;
    shield.ds = 10;
    monster_list[slot].hit_points = 30000;
    take_messages();
    with_rolls({239, 9, 9, 9, 9, 9, 124, 0, 9, 239, 0, 359, 0, 0}, [&] { attack_monster_at(row, column + 1); });
    const strings said = take_messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[1], "WHAMM!");
    EXPECT_EQ(monster_list[slot].hit_points, 30000 - 125);
}

TEST_F(Combat, CoverOnTheMonstersGridAddsArmourOrTakesItAway) {
    // Positive values are added to the armour and negative ones taken from it. A woodsman is not
    // hindered by trees, but rubble shelters the monster from him as from anyone else. Water lays
    // it open, to missiles a little more than to blows.
    const struct {
        int feature;
        bool woodsman;
        int melee, missile;
    } cases[] = {
        {feat_floor, false, 0, 0},   {feat_rubble, false, 10, 12}, {feat_rubble, true, 10, 12},
        {feat_tree, false, 10, 12},  {feat_tree, true, 0, 0},      {feat_water, false, -7, -8},
    };
    for (const auto& c : cases) {
        reset_specialties();
        if (c.woodsman) grant_specialty(specialty_woodsman);
        // The monster's grid alone matters here, so the cases change the feature under it and need
        // no monster there.
        set_grid_feature(row, column + 1, static_cast<uint8_t>(c.feature));
        EXPECT_EQ(cover_armour(row, column + 1, 35, false), c.melee) << c.feature;
        EXPECT_EQ(cover_armour(row, column + 1, 35, true), c.missile) << c.feature;
    }
}

TEST_F(Combat, WithNoBlowsOnlyTheBashStrikesAndItsKillDividesTheTurnOnlyByBlowsThereAre) {
    object& shield = inventory[slot_shield];
    init_object_from_kind(&shield, find_kind_index(34, 1));
    shield.dd = 1;
    shield.ds = 3;
    grant_specialty(specialty_spread_attacks);
    grant_specialty(specialty_fury);
    player->character_level = 40;
    // Kept up with the character's level of 40, because a race too weak for the player is not
    // bashed. The range becomes 40 * 9 + 240 = 600, and the fed 239 is still just below the 240.
    monster_race_table[race].level = 40;
    for (int blows : {0, 2}) {
        const int slot = monster_at(0, 1);
        player->blows_per_turn = static_cast<int16_t>(blows);
        player->energy_spent = 100;
        player->combat_gauge = 0;
        // With no blows due the monster must survive, to show that the bash alone strikes. With
        // two due it dies of the bash, and the turn is cut to 100 / 2 = 50. A division by the
        // blows would have no meaning in the first case, so its 100 stays.
        monster_list[slot].hit_points = blows == 0 ? 30000 : 1;
        take_messages();
        // The bash chance: (60 + 0) x 4 against a d600.
        with_rolls({239, 2, 11, 0, 9, 599, 599, 0}, [&] { attack_monster_at(row, column + 1); });
        const strings said = take_messages();
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], "You get in a shield bash!") << blows;
        if (blows == 0) {
            EXPECT_EQ(said.size(), 1u) << "no blow follows";
            EXPECT_EQ(player->energy_spent, 100);
            // Fury at the full turn of 100: 3 * 100 / 20 = 15.
            EXPECT_EQ(player->combat_gauge, 15) << "the gauge still charged";
            // The survivor has to go, as the next round places its monster on the same grid.
            clear_monster_list();
        } else {
            EXPECT_EQ(said.back(), "You have slain the Stray mongrel.");
            EXPECT_EQ(player->energy_spent, 50);
        }
    }
}

TEST_F(Combat, AnImpactBlowOfFiftyOrMoreShakesTheGroundAfterTheAttack) {
    object& sword = inventory[slot_weapon];
    init_object_from_kind(&sword, find_kind_index(tval_sword, 1));
    sword.dd = 10;
    sword.ds = 10;
    player->ability_bytes[ability_impact] = 1;
    monster_at(0, 1);
    // The ten nines are ten dice at 10, about 100 in all and well past the fifty. The monster has
    // 30000 hit points, so the shaking does not depend on a kill.
    with_rolls({0, 299, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, [&] { attack_monster_at(row, column + 1); });
    player->ability_bytes[ability_impact] = 0;
    // Counts the grids within 4 of the player that are no longer floor. The level was all floor
    // here, so a single changed grid is proof enough; which ones change is left to chance.
    int shaken = 0;
    for (int y = row - 4; y <= row + 4; y++)
        for (int x = column - 4; x <= column + 4; x++) shaken += cave_feature[layer_index(y, x)] != feat_floor;
    EXPECT_GT(shaken, 0);
}

TEST_F(Combat, ABashOfNoForceDoesNoDamageAndAStumbleLeavesNoFewerThanNoBlows) {
    const int slot = monster_at(0, 1);
    object& shield = inventory[slot_shield];
    init_object_from_kind(&shield, find_kind_index(34, 1));
    shield.dd = shield.ds = 0;
    shield.weight = 30;
    player->stat_table_index[stat_str] = 0;  // -2 to-dam
    // A stumble takes a blow away and here there is none to take; the count has to stay at 0 and
    // not fall below it.
    player->blows_per_turn = 0;
    take_messages();
    // A damage of 0 or less skips the die, the WHAMM and the fear rolls, so their ranges are
    // missing from the list. The stun and confusion rolls and the stumble are asked all the same.
    const std::vector<int64_t> asked =
        with_rolls({239, 239, 359, 59}, [&] { attack_monster_at(row, column + 1); });
    EXPECT_EQ(asked, (std::vector<int64_t>{330, 240, 360, 60})) << "no roll of a negative damage";
    EXPECT_EQ(take_messages(), (strings{"You get in a shield bash!", "You stumble!"}));
    EXPECT_EQ(monster_list[slot].hit_points, 30000);
}

TEST_F(Combat, AVolleyFanLiesAcrossTheLineOfFireInEveryOctant) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            if (!dy && !dx) continue;
            for (int s : {0, 1}) {
                volley_fan fan{};
                // Target points lie 10 grids out on the eight directions, and both values of the
                // roll are tried, since the line has to be right with either.
                with_rolls({s}, [&] { fan = aim_volley_fan(30, 90, 30 + 10 * dy, 90 + 10 * dx); });
                SCOPED_TRACE(testing::Message() << dy << "," << dx);
                const int d = grid_distance(30, 90, 30 + 10 * dy, 90 + 10 * dx);
                // The base of the fan is the aim carried out to 20 grids. Straight east the
                // distance is 10, so the column is 90 + 200 / 10 = 110 and the row stays 30.
                EXPECT_EQ(fan.row, 30 + 20 * 10 * dy / d);
                EXPECT_EQ(fan.column, 90 + 20 * 10 * dx / d);
                EXPECT_EQ(fan.spread, dy && dx ? 3 : 4);
                // Across: the step is no multiple of the line's direction.
                EXPECT_EQ(std::abs(fan.step_row) + std::abs(fan.step_column), dy && dx ? 2 : 1);
                // A zero product means a right angle. Firing east, 0 1, the step can be 1 0 or -1
                // 0; firing south-east, 1 1, it can be 1 -1 or -1 1.
                EXPECT_EQ(fan.step_row * dy + fan.step_column * dx, 0);
            }
        }
    // A steep line that the integer quotient would have made parallel.
    volley_fan fan{};
    with_rolls({1}, [&] { fan = aim_volley_fan(30, 90, 36, 94); });
    EXPECT_EQ(fan.step_row, -fan.step_column);
    // Each missile steps along the fan, then the step turns round.
    int r = 0, c = 0;
    with_rolls({2}, [&] { aim_volley_missile(&fan, true, &r, &c); });
    // The call turns the step round in the fan itself, and these lines read it afterwards. Two
    // steps along the old direction are therefore minus two along the new one.
    EXPECT_EQ(r, fan.row - 2 * fan.step_row);
    EXPECT_EQ(c, fan.column - 2 * fan.step_column);
}

TEST_F(Combat, BreakageByClass) {
    const std::pair<uint8_t, int> cases[] = {{tval_potion, 100}, {tval_flask, 100}, {tval_food, 100},
                                             {tval_scroll, 40},  {tval_light, 40},  {tval_arrow, 30},
                                             {tval_shot, 20},    {tval_wand, 20},   {tval_sword, 10}};
    for (const auto& [tval, percent] : cases) {
        object obj{};
        // The tval alone is set, so these are the plain chances of a class, before flags such as
        // THROWING or a flight that reaches nothing change them.
        obj.tval = tval;
        EXPECT_EQ(breakage_percent(&obj), percent) << int{tval};
    }
}

// Adds a sling and ten stones to the melee fixture. Shots per turn are in tenths, so 10 is one
// shot for the whole turn of 100, and the multiplier of 2 gives a range of 5 * 2 + 10 = 20 grids.
// The ammunition's tval has to agree with that of the launcher, so a test that changes to arrows
// changes launcher_ammo_tval too.
class Missiles : public Combat {
protected:
    void SetUp() override {
        Combat::SetUp();
        player_record* p = player;
        init_object_from_kind(&inventory[slot_bow], find_kind_index(tval_bow, 2));
        object& stones = inventory[quiver_first_slot];
        init_object_from_kind(&stones, find_kind_index(tval_shot, 1));
        stones.number = 10;
        p->launcher_ammo_tval = tval_shot;
        p->launcher_multiplier = 2;
        p->shots_per_turn = 10;
        p->quiver_slots_used = 1;
        options->base_delay_factor = 3;
    }
    std::vector<int64_t> fire(std::initializer_list<int64_t> rolls, const char* keys = "6") {
        // Names the quiver slot beforehand, so the keys need to answer nothing but the direction,
        // by default 6 for east. It is set back to 0 so that a later command does not find the
        // item already chosen.
        player->command_item = quiver_first_slot;
        std::vector<int64_t> asked;
        play(keys, [&] { asked = with_rolls(rolls, [] { cmd_fire_missile(); }); });
        player->command_item = 0;
        return asked;
    }
    static int objects_near(int r, int c) {
        // Counts the grids of a three by three block that hold an object, not the objects, so a
        // pile is one.
        int n = 0;
        for (int y = r - 1; y <= r + 1; y++)
            for (int x = c - 1; x <= c + 1; x++) n += cave_object_index[layer_index(y, x)] != 0;
        return n;
    }
};

TEST_F(Missiles, AMissedMonsterLetsTheShotOnToTheOneBehindAtAThirdLessChance) {
    const int first = monster_at(0, 2), second = monster_at(0, 4);
    // Two pairs of rolls, one for each monster. The 50 is past the sure hits and misses, the 0
    // misses the first, and the 39 of 40 hits the second. A third less than the skill of 60 is 40.
    const std::vector<int64_t> asked = fire({50, 0, 50, 39});
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(std::vector<int64_t>(asked.begin(), asked.begin() + 4), (std::vector<int64_t>{100, 60, 100, 40}));
    EXPECT_EQ(monster_list[first].hit_points, 30000);
    EXPECT_LT(monster_list[second].hit_points, 30000);
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    EXPECT_EQ(player->energy_spent, 100);
    EXPECT_EQ(missile_fired_flag, 1);
    EXPECT_EQ(missile_shot_mode, 0u);
}

TEST_F(Missiles, AThrowStopsAtTheFirstMonsterEvenOnAMiss) {
    const int first = monster_at(0, 2), second = monster_at(0, 4);
    init_object_from_kind(&inventory[0], find_kind_index(tval_flask, 0));
    player->pack_count = 1;
    // Chooses the item in slot 0 of the pack, the flask, in the way fire chooses a quiver slot.
    player->command_item = 100;
    std::vector<int64_t> asked;
    // The 7 is a sure miss. Had the flask flown on, a percentile and a hit roll for the second
    // monster would stand in the list of ranges before the breakage.
    play("6", [&] { asked = with_rolls({7, 0}, [] { cmd_throw_item(); }); });
    EXPECT_EQ(asked, (std::vector<int64_t>{100, 100})) << "the miss, then the flask's breakage";
    EXPECT_EQ(monster_list[first].hit_points, 30000);
    EXPECT_EQ(monster_list[second].hit_points, 30000);
    EXPECT_EQ(inventory[0].kind, 0) << "thrown";
    EXPECT_EQ(item_thrown_flag, 1);
}

TEST_F(Missiles, AWallStopsTheFlightAndTheShotDropsOnTheLastOpenGrid) {
    // The first grid a wall: the stone falls at the player's feet, no grid entered.
    set_grid_feature(row, column + 1, feat_granite);
    int64_t slept = platform_virtual_slept_ms();
    // With no monster in the way the 50 goes to the breakage. That is over a stone's 20 percent,
    // so it stays whole and can be looked for on the floor.
    fire({50, 0});
    EXPECT_EQ(platform_virtual_slept_ms() - slept, 0);
    EXPECT_EQ(cave_object_index[layer_index(row, column + 1)], 0);
    EXPECT_EQ(objects_near(row, column), 1);
    // A wall three grids off: two grids entered, each waiting the delay factor squared.
    for (int y = row - 1; y <= row + 1; y++)
        for (int x = column - 1; x <= column + 1; x++) cave_object_index[layer_index(y, x)] = 0;
    set_grid_feature(row, column + 1, feat_floor);
    set_grid_feature(row, column + 3, feat_granite);
    slept = platform_virtual_slept_ms();
    fire({50, 0});
    // The waits are virtual, so they can be compared exactly: a factor of 3 gives 9 ms a grid, and
    // two grids make 18.
    EXPECT_EQ(platform_virtual_slept_ms() - slept, 2 * 9);
    EXPECT_EQ(objects_near(row, column + 2), 1);
    EXPECT_EQ(cave_object_index[layer_index(row, column + 3)], 0);
}

TEST_F(Missiles, RefusalsCostNothingAndResetTheShotMode) {
    missile_shot_mode = shot_volley;
    // Escape at the direction prompt. The shot has not left by then, so the stone, the turn and
    // the fired flag stay as they were, while the shot mode is still dropped.
    fire({}, "\\e");
    EXPECT_EQ(player->energy_spent, 100) << "the fixture's charge, untouched";
    EXPECT_EQ(missile_shot_mode, 0u);
    EXPECT_EQ(missile_fired_flag, 0);
    EXPECT_EQ(inventory[quiver_first_slot].number, 10);
    // The second refusal comes from the empty bow slot, before a direction is asked.
    clear_object(&inventory[slot_bow]);
    missile_shot_mode = shot_storm;
    take_messages();
    fire({});
    EXPECT_EQ(take_messages(), strings{"You have nothing to fire with."});
    EXPECT_EQ(missile_shot_mode, 0u);
}

TEST_F(Missiles, AVolleySpendsOneMissileThatAlwaysBreaks) {
    missile_shot_mode = shot_volley;
    const int before = object_count;
    fire({2});
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    // Nothing was added to the floor, though one stone left the quiver; with a stone that
    // survived, the count would be one higher.
    EXPECT_EQ(object_count, before) << "broken";
    EXPECT_EQ(missile_shot_mode, 0u);
}

TEST_F(Missiles, ASpecialShotAndStrongShootingAddToTheHitAndTheDeathNoteFollowsTheRace) {
    const int slot = monster_at(0, 2);
    grant_specialty(specialty_strong_shoot);
    player->special_attack_flags = attack_special_shot;
    // A plain hit: one die of seven sides (5 x 4 x 2, scaled), rolled 1.
    fire({50, 59, 419, 0, 0, 9, 99});
    // The die's 1 times 5 / 4 is cut back to 1. With 35 and half the level, 10 / 2 = 5, that makes
    // 41, so 29959 are left.
    EXPECT_EQ(monster_list[slot].hit_points, 30000 - (1 * 5 / 4 + 35 + 10 / 2));
    EXPECT_EQ(player->special_attack_flags, 0u) << "the special shot is spent";

    // The undead are not alive to be killed, so the note has to say destroyed where the other
    // tests see slain.
    monster_race_table[race].flags3 = mon3_UNDEAD;
    monster_list[slot].hit_points = 1;
    take_messages();
    fire({50, 59, 419, 0, 0, 99});
    const strings said = take_messages();
    EXPECT_NE(std::find(said.begin(), said.end(), "The Stray mongrel is destroyed."), said.end());
}

TEST_F(Missiles, TheLaunchersEgosWakeOneTimeInFiveAndBackbitingAmmunitionTurnsRound) {
    object& sling = inventory[slot_bow];
    sling.ego = 105;
    take_messages();
    // The 0 wakes the ego, at one in five.
    fire({0, 7, 99});
    strings said = take_messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[1].rfind("You feel a strange aura of power around your ", 0), 0u) << said[1];
    // With the sling known its ego can be spoken of openly, so this time the line describes the
    // effect instead of a strange aura.
    sling.ident |= ident_known;
    sling.ego = 104;
    fire({0, 7, 99});
    said = take_messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_NE(said[1].find(" feels very accurate."), std::string::npos) << said[1];

    sling.ego = 0;
    inventory[quiver_first_slot].ego = 125;
    const int16_t before = player->hit_points_now;
    // The missile comes back at the player, who loses hit points and is cut, yet it counts as a
    // shot fired.
    fire({1, 0, 0});
    said = take_messages();
    EXPECT_NE(std::find(said.begin(), said.end(), "Your missile turns in midair and strikes you!"), said.end());
    EXPECT_LT(player->hit_points_now, before);
    EXPECT_GT(player->cut_severity, 0);
    EXPECT_EQ(missile_fired_flag, 1);
}

TEST_F(Missiles, AThrowThatReachesNothingBreaksAtHalfItsChanceAndTheNightTouchGoesWithAThrow) {
    init_object_from_kind(&inventory[0], find_kind_index(tval_flask, 0));
    // Two flasks, one for each of the two rolls below.
    inventory[0].number = 2;
    player->pack_count = 1;
    // A flask breaks one time in two when it reaches no monster.
    for (int roll : {49, 50}) {
        const int before = object_count;
        player->command_item = 100;
        std::vector<int64_t> asked;
        play("6", [&] { asked = with_rolls({roll}, [] { cmd_throw_item(); }); });
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], 100);
        EXPECT_EQ(object_count, before + (roll < 50 ? 0 : 1)) << roll;
    }
    // The Night: a surviving monster hit by the throw is touched, then the flag is spent.
    init_object_from_kind(&inventory[0], find_kind_index(tval_sword, 1));
    player->pack_count = 1;
    // The touch needs a monster that is hit and lives; the default hit points see to the second,
    // the sure hit of the first roll to the first.
    monster_at(0, 2);
    night_throw_flag = 1;
    player->command_item = 100;
    take_messages();
    play("6", [&] { with_rolls({0, 0, 0, 9, 119, 0}, [] { cmd_throw_item(); }); });
    const strings said = take_messages();
    EXPECT_NE(std::find(said.begin(), said.end(), "The Stray mongrel is stricken with the Black Breath!"), said.end());
    EXPECT_EQ(night_throw_flag, 0u);
    EXPECT_EQ(item_thrown_flag, 1);
}

TEST_F(Missiles, MissileCriticalsSayHowDeepTheyWent) {
    object stone = inventory[quiver_first_slot];
    // The stack in the quiver has ten. A single stone gives the messages their singular name.
    stone.number = 1;  // the one that flies
    // The grades run as for blows but in three steps: 0 gives 3 dice, 1 0 gives 2 and 1 1 gives 1.
    // The same sneak of 20 with the same 2 dice is an assassin's strike for a throw and a rude
    // awakening for a shot.
    const struct {
        std::vector<int64_t> rolls;
        int sneak;
        bool thrown, visible, marksman;
        int dice;
        strings said;
    } cases[] = {
        {{419}, 0, false, true, false, 0, {"The Sling Stone hits the Stray mongrel."}},
        {{419}, 0, false, false, false, 0, {"The Sling Stone finds a mark."}},
        {{0, 1, 1}, 0, false, true, false, 1, {"The Sling Stone penetrates the Stray mongrel."}},
        {{0, 1, 0}, 0, false, true, false, 2, {"The Sling Stone drives into the Stray mongrel."}},
        {{0, 0}, 0, false, true, false, 3, {"The Sling Stone transpierces the Stray mongrel!"}},
        {{0, 0}, 0, false, false, false, 3, {"The Sling Stone finds a mark."}},
        {{0, 1, 0}, 20, true, true, false, 2, {"Assassin strike!", "The Sling Stone drives into the Stray mongrel."}},
        {{0, 1, 1}, 20, true, true, false, 1,
         {"You rudely awaken the monster.", "The Sling Stone penetrates the Stray mongrel."}},
        {{0, 1, 0}, 20, false, true, false, 2,
         {"You rudely awaken the monster.", "The Sling Stone drives into the Stray mongrel."}},
        {{0, 1, 1}, 0, false, true, true, 1, {"Marksmanship!", "The Sling Stone penetrates the Stray mongrel."}},
    };
    for (const auto& c : cases) {
        reset_specialties();
        if (c.marksman) grant_specialty(specialty_marksman);
        take_messages();
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        const int dice = apply_missile_critical(60, c.sneak, c.thrown, c.visible, "the Stray mongrel", &stone);
        int count = 0;
        const int64_t* asked = fed_random_ranges(&count);
        if (!c.marksman && count > 0) {
            // The range is the power plus 360, where a throw counts half as much again. A shot at
            // 60 gives 420, the same with a sneak of 20 gives 440, and a throw with it gives 80 *
            // 3 / 2 + 360 = 480. The marksman's own roll comes first, so those cases are left out.
            EXPECT_EQ(asked[0], (c.thrown ? (60 + c.sneak) * 3 / 2 : 60 + c.sneak) + 360);
        }
        EXPECT_EQ(fed_random_values_left(), 0) << c.said.back();
        stop_feeding_random();
        EXPECT_EQ(dice, c.dice) << c.said.back();
        EXPECT_EQ(take_messages(), c.said);
    }
}

TEST_F(Missiles, TheChanceFallsBeyondHalfTheRangeAndRisesByHalfAfterAPierce) {
    // Range 20 (5 x 2 + 10): ten grids are free, the thirteenth costs three.
    monster_at(0, 13);
    std::vector<int64_t> asked = fire({50, 0, 99});
    ASSERT_GE(asked.size(), 2u);
    // Three grids beyond the free ten take 3 from the skill of 60. The fed 0 misses, so the chance
    // is all that is learnt here.
    EXPECT_EQ(asked[1], 57);
    clear_monster_list();

    // An arrow that pierces the first goes on at half as much again.
    object& arrows = inventory[quiver_first_slot];
    init_object_from_kind(&arrows, find_kind_index(tval_arrow, 1));
    arrows.number = 5;
    player->launcher_ammo_tval = tval_arrow;
    grant_specialty(specialty_pierce_shot);
    monster_at(0, 2);
    monster_at(0, 4);
    // The list depends on the number of dice in the arrow's record, so it is built at run time.
    // That is why fire, which takes a fixed list, is not used here.
    std::vector<int64_t> rolls = {50, 59, 419, 0};
    for (int i = 0; i < arrows.dd; i++) rolls.push_back(0);
    rolls.insert(rolls.end(), {9, 0, 50, 89});
    take_messages();
    feed_random_values(rolls.data(), static_cast<int>(rolls.size()));
    player->command_item = quiver_first_slot;
    play("6", [] { cmd_fire_missile(); });
    int count = 0;
    const int64_t* ranges = fed_random_ranges(&count);
    stop_feeding_random();
    // As many ranges as values: the shot took the path the list was written for. The places
    // counted back from the end below rest on this.
    ASSERT_EQ(count, static_cast<int>(rolls.size()));
    EXPECT_EQ(ranges[count - 3], 2) << "the pierce roll";
    // The skill of 60 and half again. Without the pierce a second monster would be tried at 40.
    EXPECT_EQ(ranges[count - 1], 90);
    const strings said = take_messages();
    EXPECT_NE(std::find(said.begin(), said.end(), "Pierce!"), said.end());
}

TEST_F(Missiles, NoShotsCountAsOneAndAVolleyOffTheLevelEdgeStillSpendsOneMissile) {
    // No shots must not make the turn free or divide it by nothing: the cost is the same 100 as
    // for one shot a turn.
    player->shots_per_turn = 0;
    fire({50, 0});
    EXPECT_EQ(player->energy_spent, 100);
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    // Up and to the left the fan's base lies off the level.
    player->shots_per_turn = 10;
    missile_shot_mode = shot_volley;
    // The player's spot is less than 20 grids from the edge that way, so the base of the fan
    // cannot be on the level. The missile is spent even so.
    fire({2}, "7");
    EXPECT_EQ(inventory[quiver_first_slot].number, 8);
    EXPECT_EQ(missile_shot_mode, 0u);
}

TEST_F(Missiles, ThrowingWeaponsBreakOnlyOnAHitAndBalancedOnesNever) {
    // A sword's plain 10 percent becomes 5 when nothing is reached. THROWING brings it to 1, whose
    // half is cut to 0, and perfect balance brings it to 0 at once.
    const struct {
        uint32_t flag;
        bool reached;
        int breakage;  // the roll that breaks it, -1 never asked
    } cases[] = {
        {obj1_THROWING, true, 1}, {obj1_THROWING, false, 0},
        {obj1_THROWING | obj1_PERFECT_BALANCE, true, 0}, {0, false, 5}, {0, true, 10},
    };
    for (const auto& c : cases) {
        clear_monster_list();
        object& dagger = inventory[0];
        init_object_from_kind(&dagger, find_kind_index(tval_sword, 1));
        player->pack_count = 1;
        object_kind& kind = object_kind_table[dagger.kind];
        const uint32_t kept_flags = kind.flags1;
        // Both flags are cleared before the case's own are set, so that what the kind has by
        // itself does not count. The record is shared by all objects of the kind, hence the
        // restore after the throw.
        kind.flags1 = (kept_flags & ~(obj1_THROWING | obj1_PERFECT_BALANCE)) | c.flag;
        if (c.reached) monster_at(0, 2);
        // A miss when a monster is reached, then breakage by a roll just under the chance.
        const int before = object_count;
        player->command_item = 100;
        play("6", [&] {
            if (c.reached) {
                // The 7 is a sure miss on the monster, then a chance of 10 is met with a 9, the
                // highest roll that breaks. With a chance of 0 the sword has to lie on the floor
                // whatever is fed.
                with_rolls({7, c.breakage - 1}, [] { cmd_throw_item(); });
            } else {
                with_rolls({c.breakage - 1}, [] { cmd_throw_item(); });
            }
        });
        kind.flags1 = kept_flags;
        EXPECT_EQ(object_count, before + (c.breakage > 0 ? 0 : 1)) << c.flag << " " << c.reached;
    }
}

}  // namespace
