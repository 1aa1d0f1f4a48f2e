/*
 * Checks how two specialties raise spell power: one by the spell gauge, the other by the share of
 * mana left. The fixture clears the player record around each test, and its helper writes the
 * learned specialties into it. One table then sets gauge, level and mana row by row and compares
 * both the mana part alone and the total, so a wrong sum can be told from a wrong part.
 */
#include "game/spell_power.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "game/specialties.h"
#include "interface/player_record.h"

namespace {

class SpellPower : public ::testing::Test {
protected:
    void SetUp() override {
        forget_player_records();
        *player = {};
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
    }
    void TearDown() override { *player = {}; }
    static void learn(std::initializer_list<int> specialties) {
        // Slots fill from 0 without gaps, so the last value of the counter is also the number in
        // use.
        int slot = 0;
        for (int s : specialties) player->learned_specialties[slot++] = static_cast<uint8_t>(s);
        player->specialties_in_use = static_cast<int16_t>(slot);
    }
};

TEST_F(SpellPower, HeightenedMagicGrowsWithTheGaugeAndChannellingWithTheManaShare) {
    // The gauge rows fit 1 + (gauge + 5) / 10 in whole numbers: 4 gives 1, 5 gives 2, 95 gives 11.
    // In the last row gauge 15 gives 3, and with 7 from mana that makes 10.
    const struct {
        bool heighten, channel;
        int gauge, level, now, most;
        int bonus, mana_part;
    } cases[] = {
        {false, false, 90, 30, 50, 50, 0, 0},  // neither specialty
        {true, false, 0, 30, 50, 50, 1, 0},
        {true, false, 4, 30, 50, 50, 1, 0},
        {true, false, 5, 30, 50, 50, 2, 0},
        {true, false, 95, 30, 50, 50, 11, 0},
        // Full mana at level 10: 65 rounds to 7; half of it a quarter: 16 rounds to 2.
        {false, true, 0, 10, 100, 100, 7, 7},
        {false, true, 0, 10, 50, 100, 2, 2},
        {false, true, 0, 50, 200, 200, 15, 15},  // 145
        {false, true, 0, 10, 0, 100, 0, 0},      // none kept
        {false, true, 0, 10, 20, 0, 0, 0},       // no mana: no share, no division
        {false, true, 0, 10, 20, -4, 0, 0},
        {true, true, 15, 10, 100, 100, 10, 7},  // the two add
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "gauge " << c.gauge << ", mana " << c.now << "/" << c.most);
        // learn() overwrites just the slots it needs, so the specialties of the row before must go
        // first.
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        player->specialties_in_use = 0;
        if (c.heighten && c.channel)
            learn({specialty_heighten_magic, specialty_channeling});
        else if (c.heighten)
            learn({specialty_heighten_magic});
        else if (c.channel)
            learn({specialty_channeling});
        player->spell_gauge = static_cast<int16_t>(c.gauge);
        player->character_level = static_cast<int16_t>(c.level);
        player->mana_now = static_cast<int16_t>(c.now);
        player->mana_max = static_cast<int16_t>(c.most);
        EXPECT_EQ(spell_power_mana_bonus(), c.mana_part);
        EXPECT_EQ(spell_power_bonus(), c.bonus);
    }
}

}  // namespace
