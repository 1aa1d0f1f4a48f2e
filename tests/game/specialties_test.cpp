/*
 * Checks which specialty numbers player_has_specialty accepts, and whether the numeric constants
 * agree with the name table in the data. A number can count through a bit in the race record, a
 * bit in the class record, or an entry among the player's learned specialties. The fixture points
 * the global race and class pointers at its own two records and resets the global player, so its
 * tests control all three sources. The last test needs no player and only compares a list of
 * constants with the table.
 */
#include "game/specialties.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "interface/player_record.h"

namespace {

class Specialties : public ::testing::Test {
protected:
    p_race race{};
    p_class cls{};
    void SetUp() override {
        *player = {};
        // Zero is a specialty number too, so a player that was merely zeroed would seem to have
        // learned it. Filling the bytes with no_specialty is what makes the entries empty.
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        // Bit n of a record stands for the first number of its range plus n. The top bit is set as
        // well to probe the end of each range: 128 + 31 = 159 for the race and 192 + 31 = 223 for
        // the class. The literal is unsigned, which keeps a shift into bit 31 well defined.
        race.specials = 1u << (specialty_hardy - race_special_first) | 1u << 31;
        cls.specials = 1u << (specialty_bow_speed_good - class_special_first) | 1u << 31;
        player_race_record = &race;
        player_class_record = &cls;
    }
    void TearDown() override {
        // The global pointers still hold addresses of this fixture's members, which are about to
        // be destroyed, so they have to be dropped here.
        forget_player_records();
        *player = {};
    }
};

TEST_F(Specialties, RaceAndClassBitsCountOnlyInTheirOwnRanges) {
    // The false rows sit just outside the ranges or on unset bits: 127 is one below the race range
    // and 160 one above it, 191 and 224 do the same for the class. A negative number must be
    // refused before it is used as a shift or an index.
    const struct {
        int number;
        bool expected;
    } cases[] = {
        {specialty_hardy, true}, {specialty_hungry, false}, {159, true},  {160, false},
        {127, false},            {191, false},             {specialty_bow_speed_good, true},
        {223, true},             {224, false},             {255, false}, {-1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(player_has_specialty(c.number), c.expected) << c.number;
    // Before the records are pointed no race or class has anything.
    forget_player_records();
    // Both numbers were accepted a moment ago, one through the race bit and one through the class
    // bit, so only the missing records can make them fail now.
    EXPECT_FALSE(player_has_specialty(specialty_hardy));
    EXPECT_FALSE(player_has_specialty(223));
}

TEST_F(Specialties, LearnedEntriesCountOnlyWhileInUse) {
    const uint8_t learned[] = {specialty_evasion, specialty_armsman, specialty_harmony,
                               specialty_sword_skill};
    std::memcpy(player->learned_specialties, learned, sizeof learned);
    // With a count of 2 only entries 0 and 1 are looked at; Harmony in entry 2 stays stored but
    // has no effect until the count rises again.
    player->specialties_in_use = 2;
    EXPECT_TRUE(player_has_specialty(specialty_evasion));
    EXPECT_TRUE(player_has_specialty(specialty_armsman));
    EXPECT_FALSE(player_has_specialty(specialty_harmony));  // learned, but the slot was lost
    player->specialties_in_use = 4;
    EXPECT_TRUE(player_has_specialty(specialty_harmony));
    EXPECT_TRUE(player_has_specialty(specialty_sword_skill));  // a learned entry counts as such
    player->specialties_in_use = 0;
    EXPECT_FALSE(player_has_specialty(specialty_evasion));
    // A negative count has to behave like zero.
    player->specialties_in_use = -3;
    EXPECT_FALSE(player_has_specialty(specialty_evasion));
    // A count beyond the ten entries reads no further.
    player->specialties_in_use = 12;
    // Clarity's number is put in a field that is not a learned entry, so it must not count, while
    // Evasion in entry 0 still does.
    player->free_specialty_slots = specialty_clarity;
    EXPECT_TRUE(player_has_specialty(specialty_evasion));
    EXPECT_FALSE(player_has_specialty(specialty_clarity));
}

TEST(SpecialtyNumbers, EachConstantIsItsDataName) {
    const struct {
        specialty_number number;
        const char* name;
    } constants[] = {
        {specialty_armor_mast, "ARMOR_MAST"},
        {specialty_shield_mast, "SHIELD_MAST"},
        {specialty_armor_proficiency, "ARMOR_PROFICIENCY"},
        {specialty_evasion, "EVASION"},
        {specialty_magic_resist, "MAGIC_RESIST"},
        {specialty_phasewalk, "PHASEWALK"},
        {specialty_unlight, "UNLIGHT"},
        {specialty_armsman, "ARMSMAN"},
        {specialty_fast_attack, "FAST_ATTACK"},
        {specialty_marksman, "MARKSMAN"},
        {specialty_pierce_shot, "PIERCE_SHOT"},
        {specialty_mighty_throw, "MIGHTY_THROW"},
        {specialty_power_strike, "POWER_STRIKE"},
        {specialty_martial_arts, "MARTIAL_ARTS"},
        {specialty_mana_burn, "MANA_BURN"},
        {specialty_beguile, "BEGUILE"},
        {specialty_enhance_magic, "ENHANCE_MAGIC"},
        {specialty_fast_cast, "FAST_CAST"},
        {specialty_power_siphon, "POWER_SIPHON"},
        {specialty_heighten_magic, "HEIGHTEN_MAGIC"},
        {specialty_soul_siphon, "SOUL_SIPHON"},
        {specialty_harmony, "HARMONY"},
        {specialty_channeling, "CHANNELING"},
        {specialty_attunement, "ATTUNEMENT"},
        {specialty_athletics, "ATHLETICS"},
        {specialty_clarity, "CLARITY"},
        {specialty_fury, "FURY"},
        {specialty_meditation, "MEDITATION"},
        {specialty_regeneration, "REGENERATION"},
        {specialty_extra_trap, "EXTRA_TRAP"},
        {specialty_holy_light, "HOLY_LIGHT"},
        {specialty_sword_skill, "SWORD_SKILL"},
        {specialty_polearm_skill, "POLEARM_SKILL"},
        {specialty_hafted_skill, "HAFTED_SKILL"},
        {specialty_sling_skill, "SLING_SKILL"},
        {specialty_bow_skill, "BOW_SKILL"},
        {specialty_xbow_skill, "XBOW_SKILL"},
        {specialty_sword_unskill, "SWORD_UNSKILL"},
        {specialty_polearm_unskill, "POLEARM_UNSKILL"},
        {specialty_hafted_unskill, "HAFTED_UNSKILL"},
        {specialty_sling_unskill, "SLING_UNSKILL"},
        {specialty_bow_unskill, "BOW_UNSKILL"},
        {specialty_xbow_unskill, "XBOW_UNSKILL"},
        {specialty_hardy, "HARDY"},
        {specialty_hungry, "HUNGRY"},
        {specialty_divine, "DIVINE"},
        {specialty_shadow, "SHADOW"},
        {specialty_wooden, "WOODEN"},
        {specialty_bearskin, "BEARSKIN"},
        {specialty_bow_speed_good, "BOW_SPEED_GOOD"},
        {specialty_bow_speed_great, "BOW_SPEED_GREAT"},
        {specialty_sling_speed_good, "SLING_SPEED_GOOD"},
        {specialty_sling_speed_great, "SLING_SPEED_GREAT"},
        {specialty_xbow_speed_good, "XBOW_SPEED_GOOD"},
        {specialty_xbow_speed_great, "XBOW_SPEED_GREAT"},
        {specialty_assassinate, "ASSASSINATE"},
        {specialty_strong_shoot, "STRONG_SHOOT"},
        {specialty_backstab, "BACKSTAB"},
        {specialty_spread_attacks, "SPREAD_ATTACKS"},
        {specialty_strong_bashes, "STRONG_BASHES"},
        {specialty_unarmed_combat, "UNARMED_COMBAT"},
        {specialty_bless_weapon, "BLESS_WEAPON"},
        {specialty_charm, "CHARM"},
        {specialty_device_expert, "DEVICE_EXPERT"},
        {specialty_strong_magic, "STRONG_MAGIC"},
        {specialty_beam, "BEAM"},
        {specialty_lore, "LORE"},
        {specialty_holy, "HOLY"},
        {specialty_relentless, "RELENTLESS"},
        {specialty_probe, "PROBE"},
        {specialty_evil, "EVIL"},
        {specialty_steal, "STEAL"},
        {specialty_pseudo_id_heavy, "PSEUDO_ID_HEAVY"},
        {specialty_trap, "TRAP"},
        {specialty_woodsman, "WOODSMAN"},
        {specialty_xtra_specialty, "XTRA_SPECIALTY"},
    };
    // Counting the real names in the data gives the number of constants there should be. Empty
    // names, the XXX placeholder and the no_specialty number are left out.
    int named = 0;
    for (int n = 0; n < player_special_count; n++) {
        const char* name = player_special_names[static_cast<size_t>(n)];
        if (n != no_specialty && name[0] && std::strcmp(name, "XXX") != 0) named++;
    }
    EXPECT_EQ(static_cast<int>(std::size(constants)), named);  // none left without a constant
    // The constant is itself the index into the name table, so a renumbered constant or a shifted
    // table row shows up as a wrong name. Together with the count above, a name added to the data
    // fails the test until it gets its own row.
    for (const auto& c : constants) EXPECT_STREQ(player_special_names[c.number], c.name) << c.name;
}

}  // namespace
