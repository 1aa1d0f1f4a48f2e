// What a monster learns from its blows against a library character, and how that steers its
// spell choice afterwards. The attacker is a library race whose record the fixture puts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "harm_fixture.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_races.h"
#include "monsters/spell_choice.h"

namespace {

constexpr int attacker_race = 2;
constexpr uint8_t TOUCH = 2, FIRE = 11, TERRIFY = 15;
constexpr int BOLT_FIRE = 146, BOLT_COLD = 147;
constexpr uint32_t fire_known = 1u << 18 | 1u << 2 | 1u << 14;  // resisted, at 80, at 100

class WeaknessLearning : public HarmTest {
protected:
    // Copy of the shared table entry, taken before SetUp strips it, so that TearDown can hand
    // later tests the library race unchanged.
    monster_race saved_race{};
    int slot = 0;

    void SetUp() override {
        HarmTest::SetUp();
        // Flags apart from mon2_SMART, spells and blows are cleared before put_caster places the
        // monster, so a test meets just the blow that strike installs and the spells it adds
        // itself.
        monster_race& race = monster_race_table[attacker_race];
        saved_race = race;
        race.flags1 = race.flags3 = 0;
        race.flags2 = mon2_SMART;
        race.spells1 = race.spells2 = race.spells3 = race.spells4 = 0;
        race.mana = 20;
        for (monster_blow& b : race.blows) b = {};
        slot = put_caster(attacker_race);
        player->debug_mode_on = 0;
    }
    void TearDown() override {
        monster_race_table[attacker_race] = saved_race;
        player->debug_mode_on = 0;
        HarmTest::TearDown();
    }
    // Installs the effect as the first blow and queues the random values for the attack. Feeding
    // stops before the return, so later draws come from the generator again.
    void strike(uint8_t effect, std::initializer_list<int64_t> rolls) {
        monster_race_table[attacker_race].blows[0] = {TOUCH, effect, 1, 1};
        feed_random_values(rolls);
        EXPECT_TRUE(attack_player_with_blows(slot, player->grid_row, player->grid_column));
        stop_feeding_random();
    }
};

TEST_F(WeaknessLearning, FireBlowsAgainstAnImmunePlayerSpoilTheFireBoltsForGood) {
    player->resist_levels[2] = 30;  // fire at 100 percent
    strike(FIRE, {0});
    EXPECT_EQ(monster_list[slot].learned_weaknesses, fire_known);

    monster_race& race = monster_race_table[attacker_race];
    // Spell numbers in this word count from bit 0 = 128, so 146 and 147 become bits 18 and 19.
    race.spells2 = 1u << (BOLT_FIRE - 128) | 1u << (BOLT_COLD - 128);
    // With debug mode on, a rated choice leaves a message; the loop relies on that to tell it from
    // a random pick.
    player->debug_mode_on = 1;
    seed_random(55);
    int rated = 0;
    for (int call = 0; call < 200; call++) {
        monster_list[slot].current_mana = 20;
        // Empties the message list so that what is read after the choice belongs to this call
        // alone.
        new_messages();
        const int spell = choose_monster_spell(slot, false);
        const std::vector<std::string> said = new_messages();
        if (said.empty()) {
            EXPECT_TRUE(spell == BOLT_FIRE || spell == BOLT_COLD) << spell;  // a random pick
            continue;
        }
        rated++;
        EXPECT_EQ(spell, BOLT_COLD) << said.back();
        EXPECT_NE(said.back(), "Spell rating: 0.");
    }
    // Random picks skip the strict checks, so without this floor the loop could pass having rated
    // almost nothing.
    EXPECT_GT(rated, 150);
}

TEST_F(WeaknessLearning, AFearBlowMetByAGoodSaveStillTeachesTheSave) {
    player->saving_throw = 100;
    // The whole word is compared afterwards, so the blow has to clear bit 21 as well as set bits 8
    // and 9.
    monster_list[slot].learned_weaknesses = 1u << 21;  // thought him fearless
    strike(TERRIFY, {0, 0});
    EXPECT_EQ(new_messages().back(), "You stand your ground!");
    EXPECT_EQ(monster_list[slot].learned_weaknesses, 1u << 8 | 1u << 9);
}

}  // namespace
