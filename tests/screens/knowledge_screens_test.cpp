// The self-knowledge sentences and screen, and the order of the identify-symbol race list,
// on tables made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "data/monster_records.h"
#include "effects/resist_table.h"
#include "interface/player_record.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "screen_fixture.h"
#include "screens/self_knowledge.h"
#include "screens/symbol_identify.h"

namespace {

using strings = std::vector<std::string>;

// These values index kinds, and kind_count sizes both that array and the limit the code under test
// sees. Since k_none is 0, a zeroed slot refers to the blank kind and not to the sword.
enum test_kind { k_none, k_sword, k_bow, k_ring, kind_count };

// Points the global tables at zeroed arrays owned by the fixture, so a sentence or a sort can come
// only from what a test writes. The arrays die with the fixture, which is why each pointer is
// saved in SetUp and put back in TearDown.
class KnowledgeScreens : public ScreenTest {
protected:
    limits_record sizes{};
    limits_record* saved_limits = nullptr;
    object_kind kinds[kind_count]{};
    object_kind* saved_kinds = nullptr;
    monster_race races[6]{};
    monster_race* saved_races = nullptr;
    race_lore* saved_lore = nullptr;
    race_lore lore[6]{};
    object slots[inventory_size]{};
    object* saved_inventory = nullptr;
    player_record saved_player{};

    void SetUp() override {
        ScreenTest::SetUp();
        saved_player = *player;
        *player = {};
        // Zero is not the neutral level here. Without this loop, elements that a test leaves alone
        // could add sentences to the exact lists compared below.
        for (uint8_t& level : player->resist_levels) level = resist_level_none;
        saved_limits = limits;
        // The limits may not be loaded yet. When they are, the copy keeps the other counts, and
        // just the two that describe the swapped tables are changed.
        sizes = limits ? *limits : limits_record{};
        sizes.object_kind_count = kind_count;
        sizes.monster_race_count = 6;
        limits = &sizes;
        saved_kinds = object_kind_table;
        object_kind_table = kinds;
        saved_races = monster_race_table;
        monster_race_table = races;
        saved_lore = monster_lore;
        monster_lore = lore;
        saved_inventory = inventory;
        inventory = slots;
    }
    void TearDown() override {
        // The globals must leave the fixture's arrays before the base class tears down, or later
        // code would read tables that no longer exist.
        inventory = saved_inventory;
        monster_lore = saved_lore;
        monster_race_table = saved_races;
        object_kind_table = saved_kinds;
        limits = saved_limits;
        *player = saved_player;
        ScreenTest::TearDown();
    }
    // Puts one object in a slot, with its flags on the kind and not on the object. Wearing the
    // same kind twice therefore changes the flags of both objects, so tests use a separate kind
    // for each slot.
    void wear(int slot, int kind, uint32_t f1, uint32_t f3, bool known = true) {
        kinds[kind].flags1 = f1;
        kinds[kind].flags3 = f3;
        slots[slot] = {};
        slots[slot].kind = static_cast<int16_t>(kind);
        slots[slot].number = 1;
        slots[slot].ident = known ? ident_known : 0;
    }
    // Copies the pointers into strings, so that lists compare by text and not by address.
    static strings sentences(bool all = false) {
        strings out;
        for (const char* s : self_knowledge_sentences(all)) out.push_back(s);
        return out;
    }
};

TEST_F(KnowledgeScreens, EveryConditionGivesItsSentenceInOrder) {
    player_record& p = *player;
    p.shape_index = shape_bear;
    p.timer_blindness = p.timer_confusion = p.timer_fear = p.cut_severity = p.stun_severity = 1;
    p.timer_poison = p.timer_hallucination = p.timer_blessing = p.timer_heroism = p.timer_berserk = 1;
    p.timer_evil_protection = p.timer_mystic_shield = p.timer_magic_defence = 1;
    p.search_mode_on = 1;
    p.learnable_spells = 1;
    p.free_specialty_slots = 1;
    p.recall_countdown = 5;
    p.infravision_range = 2;
    // This one loop is behind a large part of the expected list, such as the appetite, ESP and
    // sustain sentences. A new ability byte with a sentence of its own would have to be added to
    // the list too.
    for (uint8_t& b : p.ability_bytes) b = 1;
    p.resist_levels[element_acid] = 30;      // 100%: immune
    p.resist_levels[element_fire] = 27;      // 85%
    p.resist_levels[element_nether] = 21;    // 25%
    // The four levels fall in four bands, so each wording is met once: immune at 30, exceptionally
    // well at 27, plain resistance at 21 and vulnerable at 10.
    p.resist_levels[element_chaos] = 10;     // vulnerable
    // One known weapon gives the last four sentences: strength, the fire brand, the orc slay and,
    // from the third flag word, earthquakes.
    wear(slot_weapon, k_sword, obj1_STR | obj1_BRAND_FIRE | obj1_SLAY_ORC, obj3_IMPACT);
    const strings got = sentences();
    const strings want = {
        "You are wearing the body of a bear.",
        "You cannot see.",
        "You are confused.",
        "You are terrified.",
        "You are bleeding.",
        "You are stunned.",
        "You are poisoned.",
        "You are hallucinating.",
        "You aggravate monsters.",
        "Your position is very uncertain.",
        "You feel righteous.",
        "You feel heroic.",
        "You are in a battle rage.",
        "You are protected from evil.",
        "You are protected by a mystic shield.",
        "You have enhanced protection from the spells of others.",
        "You are looking around very carefully.",
        "You can learn some spells/prayers.",
        "You can learn some specialty abilities.",
        "You will soon be recalled.",
        "Your eyes are sensitive to infrared light.",
        "Your appetite is small.",
        "You land gently.",
        "You are glowing with light.",
        "You regenerate quickly.",
        "You have ESP.",
        "You can see invisible creatures.",
        "You have free action.",
        "You have a firm hold on your life force.",
        "You are immune to acid.",
        "You resist fire exceptionally well.",
        "You resist nether forces.",
        "You are vulnerable to chaos.",
        "You are completely fearless.",
        "Your eyes are resistant to blindness.",
        "Your strength is sustained.",
        "Your intelligence is sustained.",
        "Your wisdom is sustained.",
        "Your constitution is sustained.",
        "Your dexterity is sustained.",
        "Your charisma is sustained.",
        "Your strength is affected by your equipment.",
        "Your weapon burns your foes.",
        "Your weapon is especially deadly against orcs.",
        "Your weapon can induce earthquakes.",
    };
    // Comparing whole lists also catches an extra, missing or misplaced sentence, so the order is
    // part of what is fixed here.
    EXPECT_EQ(got, want);
}

TEST_F(KnowledgeScreens, EquipmentSentencesFollowTheFlagsShownAndTheWeaponSlot) {
    // Might twice; a brand on a ring counts only while a weapon is wielded.
    wear(slot_bow, k_bow, obj1_MIGHT1 | obj1_MIGHT2, 0);
    wear(slot_left_ring, k_ring, obj1_BRAND_COLD, 0);
    // The two might flags are not merged: each gives its own copy of the sentence. The ring's
    // brand is absent because the weapon slot is still empty.
    const strings might = {"Your shooting might is affected by your equipment.",
                           "Your shooting might is affected by your equipment."};
    EXPECT_EQ(sentences(), might);
    // The sword has no flags at all. Filling the weapon slot is enough to let the ring's cold
    // brand speak for the weapon.
    wear(slot_weapon, k_sword, 0, 0);
    strings armed = might;
    armed.push_back("Your weapon freezes your foes.");
    EXPECT_EQ(sentences(), armed);
    // Unknown equipment tells only the full form.
    slots[slot_left_ring].ident = 0;
    // With its ident cleared the ring drops out of the short form, while passing true still reads
    // its flags.
    EXPECT_EQ(sentences(false), might);
    EXPECT_EQ(sentences(true), armed);
}

TEST_F(KnowledgeScreens, TheScreenPagesOnItsHeightAndEndsWithAPause) {
    // With no keys to read, the run ends at the first wait, and the dump shows the screen as it
    // stood there. With no sentences the pause follows directly under the title.
    const std::string plain = run_keys_through_term("", [] { show_self_knowledge(false); });
    EXPECT_EQ(dump_row(plain, 1), "     Your Attributes:");
    EXPECT_EQ(dump_row(plain, 2), "[Press any key to continue]");

    for (uint8_t& b : player->ability_bytes) b = 1;
    for (int e = 0; e < player_element_count; e++) player->resist_levels[e] = 30;
    const size_t count = self_knowledge_sentences(false).size();
    // A page holds 20 sentences, so more than 21 leaves at least two for the second page.
    ASSERT_GT(count, 21u);
    // Rows 2..21 hold a page; "-- more --" below the last.
    const std::string first = run_keys_through_term("", [] { show_self_knowledge(false); });
    // Row 2 shows sentence 0, so row 21 shows sentence 19 and the next page starts at sentence 20.
    EXPECT_EQ(dump_row(first, 21), self_knowledge_sentences(false)[19]);
    EXPECT_EQ(dump_row(first, 22), "-- more --");
    const std::string second = run_keys_through_term(" ", [] { show_self_knowledge(false); });
    EXPECT_EQ(dump_row(second, 1), "     Your Attributes:");
    EXPECT_EQ(dump_row(second, 2), self_knowledge_sentences(false)[20]);
    // The pause comes right below the last sentence. With 30 sentences, for example, 10 are left
    // for rows 2 to 11 and the pause is on row 12. The sum holds as long as the rest fits on this
    // second page.
    EXPECT_EQ(dump_row(second, 2 + static_cast<int>(count) - 20), "[Press any key to continue]");
}

TEST_F(KnowledgeScreens, RecallEntriesSortByEachModeAndTieByIndex) {
    // Race: level, experience; lore: this life's kills, total kills.
    const struct {
        // Races 1 and 5 have equal rows, so in each mode only their index can separate them. Race
        // 0 is never put in the list.
        int level, exp, life, total;
    } rows[6] = {{0, 0, 0, 0}, {5, 10, 3, 9}, {5, 20, 1, 9}, {2, 30, 2, 1}, {9, 10, 1, 4}, {5, 10, 3, 9}};
    for (int r = 0; r < 6; r++) {
        races[r].level = static_cast<uint8_t>(rows[r].level);
        races[r].exp = static_cast<uint32_t>(rows[r].exp);
        lore[r].life_kills = static_cast<int16_t>(rows[r].life);
        lore[r].total_kills = static_cast<int16_t>(rows[r].total);
    }
    // Mode 3 shows the full chain: race 3 has 1 kill and race 4 has 4, then races 1, 2 and 5 tie
    // at 9 kills and level 5. Experience 10 puts 1 and 5 before 2 with its 20, and the index puts
    // 1 before 5.
    const struct {
        uint16_t mode;
        std::vector<uint16_t> order;
    } cases[] = {
        {0, {1, 2, 3, 4, 5}},
        {1, {1, 4, 5, 2, 3}},  // by experience, ties by index
        {2, {3, 1, 5, 2, 4}},  // by level, then experience
        {3, {3, 4, 1, 5, 2}},  // by total kills, then level, then experience
        {4, {4, 2, 3, 1, 5}},  // least killed this life first, then by total kills
    };
    for (const auto& c : cases) {
        // The list starts reversed, with 5 ahead of 1, so a tie left as it was found would show up
        // as a wrong order.
        std::vector<uint16_t> list = {5, 4, 3, 2, 1};
        // The hooks take the mode by address, and the case table is const, so they get a copy.
        uint16_t mode = c.mode;
        // A plain insertion sort over the hooks, as any sort that trusts them must agree.
        for (size_t i = 1; i < list.size(); i++)
            for (size_t j = i; j > 0 && !compare_recall_entries(list.data(), &mode, static_cast<int>(j - 1),
                                                                 static_cast<int>(j));
                 j--)
                swap_recall_entries(list.data(), &mode, static_cast<int>(j - 1), static_cast<int>(j));
        EXPECT_EQ(list, c.order) << "mode " << c.mode;
    }
}

TEST_F(KnowledgeScreens, SymbolsAreDescribedFromTheTable) {
    EXPECT_EQ(symbol_description_count, 90);
    EXPECT_STREQ(describe_symbol(' '), "A dark grid");
    EXPECT_STREQ(describe_symbol('~'), "A chest or light");
    EXPECT_STREQ(describe_symbol('\\'), "A hafted weapon (mace/whip/etc)");
    // A character without an entry gives null and not an empty text, so a caller has to check
    // before printing.
    EXPECT_EQ(describe_symbol('x'), nullptr);
    EXPECT_EQ(describe_symbol('N'), nullptr);
}

}  // namespace
