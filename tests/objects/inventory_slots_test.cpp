// Slot labels, the label lookups, where each class is worn, slot names and phrases, and the
// item filter.
#include <gtest/gtest.h>

#include <string>

#include "interface/player_record.h"
#include "object_fixture.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"

namespace {

// These tests set up the global inventory, player and filter state, call the slot and filter
// functions, and compare the results with tables of expected values. One numbering runs through
// them all: pack slots come first, worn slots start at 24 and the quiver takes 37 to 46. The
// functions read much of their input from globals rather than arguments, so each test must put
// that state in place before it calls them. The fixture clears the filter afterwards.
class InventorySlots : public ObjectListTest {
protected:
    // The three filter settings are globals that outlive the test object, so a value left here
    // would change what later tests in the same process see as acceptable.
    void TearDown() override {
        item_filter_accept_all = 0;
        item_filter_tval = 0;
        item_filter_hook = nullptr;
        ObjectListTest::TearDown();
    }
    // Writes straight into the slot, with no merging or sorting, so the object stays at exactly
    // the index a test names.
    static void fill(int slot, int kind = k_dagger) { inventory[slot] = make(kind); }
};

// Letters restart at the first worn slot, so 0 and 24 are both 'a' and a label means nothing
// without its list. Quiver slots count digits from 37: slot 40 gives 40 - 37, '3'. The rows -1 and
// 47 lie just outside the range and give '?'.
TEST_F(InventorySlots, LabelsRunThroughPackEquipmentAndQuiver) {
    const struct {
        int slot;
        char label;
    } cases[] = {{0, 'a'}, {22, 'w'}, {23, 'x'}, {24, 'a'}, {35, 'l'}, {36, 'm'},
                 {37, '0'}, {40, '3'}, {46, '9'}, {-1, '?'}, {47, '?'}};
    for (const auto& c : cases) EXPECT_EQ(slot_label(c.slot), c.label) << c.slot;
}

TEST_F(InventorySlots, LabelsNameOnlyOccupiedSlotsOfTheirList) {
    // Occupies both ends of each range and leaves gaps between. For 'w', letter 22, pack slot 22
    // is empty and gives -1, while 24 + 22 = 46 is the last quiver slot and is found.
    for (int slot : {0, 1, 23, slot_weapon, quiver_first_slot, inventory_size - 1}) fill(slot);
    const struct {
        int label, pack, equipment;
    } cases[] = {
        {'a', 0, slot_weapon},
        {'b', 1, -1},           // empty launcher slot
        {'c', -1, -1},          // empty pack slot
        {'x', 23, -1},          // the overflow slot; 24 + 23 is past the quiver
        {'y', -1, -1},
        {'n', -1, quiver_first_slot},  // letters past m reach the quiver
        {'w', -1, inventory_size - 1},
        {'m', -1, -1},          // slot 36 never holds an object
        {'0', -1, quiver_first_slot},
        {'9', -1, inventory_size - 1},
        {'1', -1, -1},
        {'A', -1, -1},
        {'{', -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label_to_pack_slot(c.label), c.pack) << char(c.label);
        EXPECT_EQ(label_to_equip_slot(c.label), c.equipment) << char(c.label);
    }
}

TEST_F(InventorySlots, EachClassHasItsWearSlotAndTheSecondRingTheLeftHand) {
    const struct {
        uint8_t tval;
        int slot;
    } cases[] = {
        {tval_shot, 37},  {tval_arrow, 37},       {tval_bolt, 37},       {tval_bow, 25},
        {tval_digging, 24}, {tval_hafted, 24},    {tval_polearm, 24},    {tval_sword, 24},
        {tval_boots, 35}, {tval_gloves, 34},      {tval_helm, 33},       {tval_crown, 33},
        {tval_shield, 32}, {tval_cloak, 31},      {tval_soft_armour, 30}, {tval_hard_armour, 30},
        {tval_dragon_armour, 30}, {tval_light, 29}, {tval_amulet, 28},  {tval_ring, 27},
        {tval_potion, -1}, {tval_chest, -1},      {tval_gold, -1},       {tval_staff, -1},
    };
    for (const auto& c : cases) {
        // The kind is the same in every row and only tval changes, so the expected slot has to
        // come from tval.
        object obj{};
        obj.kind = k_dagger;
        obj.tval = c.tval;
        EXPECT_EQ(equipment_slot_for(&obj), c.slot) << int(c.tval);
    }
    // The table's ring row ran with both hands bare and gave the right hand. The fills below must
    // keep their order: right taken first, then both.
    object ring = make(k_ring);
    fill(slot_right_ring, k_ring);
    EXPECT_EQ(equipment_slot_for(&ring), slot_left_ring);
    fill(slot_left_ring, k_ring);
    EXPECT_EQ(equipment_slot_for(&ring), slot_left_ring) << "both full: the left hand is replaced";
}

TEST_F(InventorySlots, NamesAndPhrasesFollowStrengthAndTheShieldOnTheBack) {
    fill(slot_weapon, k_sword);
    fill(slot_bow, k_bow);
    // Weight counts tenths of a pound: 150 is above the 4 pounds of row 0 but below the 16 of row
    // 8, so the same sword reads as lifted or wielded.
    inventory[slot_weapon].weight = 150;  // 15 pounds
    inventory[slot_bow].weight = 40;      // 4 pounds
    const struct {
        int str_row;  // 0 lifts 4 pounds, 8 lifts 16
        uint8_t on_back;
        int slot;
        const char* name;
        const char* phrase;
    } cases[] = {
        {8, 0, 24, "Wielding", "attacking monsters with"},
        {0, 0, 24, "Just lifting", "just lifting"},
        {8, 0, 25, "Shooting", "shooting missiles with"},
        {0, 0, 25, "Shooting", "shooting missiles with"},  // 4 pounds is not above the limit
        {26, 0, 26, "On left hand", "wearing on your left hand"},
        {26, 0, 27, "On right hand", "wearing on your right hand"},
        {26, 0, 28, "Around neck", "wearing around your neck"},
        {26, 0, 29, "Light source", "using to light the way"},
        {26, 0, 30, "On body", "wearing on your body"},
        {26, 0, 31, "About body", "wearing on your back"},
        {26, 0, 32, "On arm", "wearing on your arm"},
        {26, 1, 32, "On back", "carrying on your back"},
        {26, 1, 33, "On head", "wearing on your head"},
        {26, 0, 34, "On hands", "wearing on your hands"},
        {26, 0, 35, "On feet", "wearing on your feet"},
        {26, 0, 37, "At ready", "have at the ready"},
        {26, 0, 46, "At ready", "have at the ready"},
        {26, 0, 0, "In pack", "carrying in your pack"},
        {26, 0, 23, "In pack", "carrying in your pack"},
        {26, 0, 36, "In pack", "carrying in your pack"},
    };
    for (const auto& c : cases) {
        // Both functions take only a slot, so strength and the shield flag reach them through the
        // player record and are set again for each row.
        player->stat_table_index[stat_str] = static_cast<int16_t>(c.str_row);
        player->shield_on_back = c.on_back;
        EXPECT_STREQ(slot_name(c.slot), c.name) << c.slot << " " << c.str_row;
        EXPECT_STREQ(slot_use_phrase(c.slot), c.phrase) << c.slot << " " << c.str_row;
    }
    // The table's last row left strength at 26. Back at row 0 the limit is 4 pounds, and a bow of
    // 50, or 5 pounds, now exceeds it.
    player->stat_table_index[stat_str] = 0;
    inventory[slot_bow].weight = 50;
    EXPECT_STREQ(slot_name(slot_bow), "Just holding");
    EXPECT_STREQ(slot_use_phrase(slot_bow), "just holding");
    inventory[slot_weapon] = {};
    EXPECT_STREQ(slot_name(slot_weapon), "Wielding") << "nothing wielded is never too heavy";
}

TEST_F(InventorySlots, TheFilterPassesByClassAndHookAndAcceptAllTakesEverything) {
    // Gold is given a kind so that it differs from the blank object below, and its refusal comes
    // from its class.
    object gold{};
    gold.kind = k_junk;
    gold.tval = tval_gold;
    const object empty{}, dagger = make(k_dagger), potion = make(k_potion);
    auto only_daggers = [](const object* o) { return o->kind == k_dagger; };
    const struct {
        uint8_t accept_all, tval;
        item_filter hook;
        bool gold, empty, dagger, potion;
    } cases[] = {
        {0, 0, nullptr, false, false, true, true},
        {0, tval_sword, nullptr, false, false, true, false},
        {0, tval_gold, nullptr, false, false, false, false},  // gold never, even by its class
        {0, 0, only_daggers, false, false, true, false},
        {0, tval_potion, only_daggers, false, false, false, false},
        {1, tval_potion, only_daggers, true, true, true, true},
    };
    // Class and hook must both agree: potion class with the dagger hook passes nothing. Accept-all
    // overrides both, even for gold and the blank object.
    for (const auto& c : cases) {
        item_filter_accept_all = c.accept_all;
        item_filter_tval = c.tval;
        item_filter_hook = c.hook;
        std::string at = std::to_string(c.accept_all) + " " + std::to_string(c.tval) + (c.hook ? " hook" : "");
        EXPECT_EQ(passes_item_filter(&gold), c.gold) << at;
        EXPECT_EQ(passes_item_filter(&empty), c.empty) << at;
        EXPECT_EQ(passes_item_filter(&dagger), c.dagger) << at;
        EXPECT_EQ(passes_item_filter(&potion), c.potion) << at;
    }
}

}  // namespace
