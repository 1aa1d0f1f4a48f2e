// Failure chances, the level test and the info texts of spells, on a spell record of our own.
#include "game/spell_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "game/specialties.h"
#include "interface/player_record.h"

namespace {

class SpellInfo : public ::testing::Test {
protected:
    p_magic record{};
    void SetUp() override {
        forget_player_records();
        *player = {};
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        record.book_tval = 90;
        record.spell_stat = stat_int;
        player_magic_record = &record;
    }
    void TearDown() override {
        forget_player_records();
        *player = {};
    }
    static void learn(std::initializer_list<int> specialties) {
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        int slot = 0;
        for (int s : specialties) player->learned_specialties[slot++] = static_cast<uint8_t>(s);
        player->specialties_in_use = static_cast<int16_t>(slot);
    }
    static std::string info(int spell_number) {
        char text[spell_info_size];
        std::memset(text, 'x', sizeof text);
        spell_info_text(text, sizeof text, spell_number);
        return text;
    }
};

TEST_F(SpellInfo, FailureAddsLevelsAndMissingManaBeforeTheMinimumStunAfterItAndCapsAt95) {
    const struct {
        int spell_level, character_level, base_fail, stat_index, mana, mana_now, stun;
        int expected;
    } cases[] = {
        {11, 1, 20, 15, 1, 10, 0, 54},     // 40 + 20 - 9 + 3
        {30, 1, 40, 15, 1, 10, 0, 95},     // capped
        {1, 1, 5, 2, 1, 10, 0, 95},        // the minimum of 99 first, then the cap
        {1, 1, 5, 4, 1, 10, 0, 50},        // the minimum of 50
        {1, 10, 20, 20, 1, 10, 0, 4},      // -25 raised to the minimum
        {1, 10, 20, 20, 10, 4, 0, 5},      // -25 + 30 missing mana, then the minimum of 4
        {1, 10, 20, 20, 10, 5, 0, 4},      // -25 + 25 = 0, raised to 4
        {20, 1, 20, 20, 5, 1, 0, 95},      // 87 + 20
        {11, 1, 20, 15, 1, 10, 1, 64},     // stunned a little
        {11, 1, 20, 15, 1, 10, 50, 64},
        {11, 1, 20, 15, 1, 10, 51, 74},    // badly stunned
        {1, 10, 20, 20, 1, 10, 51, 24},    // the stun after the minimum
        {1, 1, 5, 2, 1, 10, 51, 95},       // and before the cap
        {11, 1, 20, 37, 1, 10, 0, 3},      // the best stat: 40 + 20 - 60 + 3 over a minimum of 0
        {1, 50, 0, 37, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.spell_level << "/" << c.character_level << ", fail "
                                        << c.base_fail << ", stat " << c.stat_index << ", mana " << c.mana << "/"
                                        << c.mana_now << ", stun " << c.stun);
        record.spells[3] = {0, static_cast<uint8_t>(c.spell_level), static_cast<uint8_t>(c.mana),
                            static_cast<uint8_t>(c.base_fail), 1, 0};
        player->character_level = static_cast<int16_t>(c.character_level);
        player->stat_table_index[stat_int] = static_cast<int16_t>(c.stat_index);
        player->mana_now = static_cast<int16_t>(c.mana_now);
        player->stun_severity = static_cast<int16_t>(c.stun);
        EXPECT_EQ(spell_fail_chance(3), c.expected);
    }
    // The other spell stat is read for a wisdom realm.
    record.spell_stat = stat_wis;
    player->stat_table_index[stat_wis] = 2;
    EXPECT_EQ(spell_fail_chance(3), 95);

    // No realm, no record, an entry outside the list, a damaged stat index: never below the
    // minimum, never a read outside the tables.
    player->stat_table_index[stat_wis] = 300;
    EXPECT_GE(spell_fail_chance(3), 0);
    EXPECT_LE(spell_fail_chance(3), 95);
    for (int realm : {90, 91, 92, 93}) {
        record.book_tval = static_cast<uint8_t>(realm);
        EXPECT_LT(spell_fail_chance(3), 100) << realm;
    }
    record.book_tval = 0;
    EXPECT_EQ(spell_fail_chance(3), 100);
    record.book_tval = 90;
    EXPECT_EQ(spell_fail_chance(-1), 100);
    EXPECT_EQ(spell_fail_chance(magic_spell_max), 100);
    player_magic_record = nullptr;
    EXPECT_EQ(spell_fail_chance(3), 100);
}

TEST_F(SpellInfo, ALevelIsReachedAtItAndAbove) {
    record.spells[0].level = 10;
    const struct {
        int character_level;
        bool reached;
    } cases[] = {{9, false}, {10, true}, {11, true}};
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.character_level);
        EXPECT_EQ(spell_level_reached(0), c.reached) << c.character_level;
    }
    EXPECT_FALSE(spell_level_reached(-1));
    EXPECT_FALSE(spell_level_reached(magic_spell_max));
}

TEST_F(SpellInfo, InfoTextsFollowTheCastingLevelAndTheSpecialties) {
    const struct {
        int level;
        bool beam, strong;
        int spell;
        const char* expected;
    } cases[] = {
        {10, false, false, 0, " dam 2d5"},
        {30, false, false, 0, " dam 2d7"},
        {10, false, false, 3, " dam 2d3, rad 2"},
        {10, false, false, 10, " dam 3d8, beam 5%"},
        {30, false, false, 10, " dam 7d8, beam 15%"},
        {30, true, false, 10, " dam 7d8, beam 30%"},
        {10, false, false, 138, " dam 4d8, beam 0%"},  // the lore beam never below 0
        {30, false, false, 138, " dam 8d8, beam 5%"},
        {30, true, false, 138, " dam 8d8, beam 20%"},
        {30, false, false, 181, " dam 5d8, beam 60%"},
        {10, false, false, 47, " dam 25, rad 0"},
        {10, false, false, 81, " dam 4+3d6, rad 1"},
        {10, false, true, 81, " dam 7+3d6, rad 1"},
        {30, false, false, 81, " dam 14+3d6, rad 2"},
        {30, false, true, 81, " dam 22+3d6, rad 2"},
        {10, false, false, 33, " dur 10+d10"},
        {30, false, false, 159, " dam 30+d120, rad 3"},
        {30, false, false, 172, " dam 54+d90, rad 4"},
        {10, false, false, 230, " 5+d10"},
        {10, false, false, 2, " range 10"},
        {10, false, false, 52, " dur 40"},               // what the spell sets
        {10, false, false, 107, " heal 500, any cut"},   // what the spell heals
        {10, false, false, 255, " 3-5 @ 50% dam"},       // copied, never formatted
        {10, false, false, 264, " 3-5 @ 50% dam"},
        {10, false, false, 265, " rad 1, 10 dam"},
        {10, false, false, 1, ""},   // no text
        {10, false, false, 61, ""},
        {10, false, false, 266, ""}, // above the table
        {10, false, false, 286, ""},
        {10, false, false, 287, ""}, // a damaged number
        {10, false, false, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spell << " at " << c.level << (c.beam ? " beam" : "")
                                        << (c.strong ? " strong" : ""));
        player->character_level = static_cast<int16_t>(c.level);
        if (c.beam) learn({specialty_beam});
        else if (c.strong) learn({specialty_strong_magic});
        else learn({});
        EXPECT_EQ(info(c.spell), c.expected);
    }
    // Heightened magic raises the casting level the numbers come from, but not the level that
    // a shot's damage counts.
    player->character_level = 10;
    learn({specialty_heighten_magic});
    player->spell_gauge = 0;
    EXPECT_EQ(info(14), " range 72");
    player->spell_gauge = 95;
    EXPECT_EQ(info(14), " range 92");
    EXPECT_EQ(info(265), " rad 1, 10 dam");
    // A short buffer is cut and terminated.
    char small[6];
    spell_info_text(small, sizeof small, 107);
    EXPECT_STREQ(small, " heal");
}

}  // namespace
