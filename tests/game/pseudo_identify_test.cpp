// Sensing carried arms and armour: the chance by the class's sense rate and the level, one in
// five in the pack, the messages for one object or a stack, and what a feeling sets.
#include "game/pseudo_identify.h"

#include <gtest/gtest.h>

#include "data/chosen_records.h"
#include "foundation/random.h"
#include "game/specialties.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_feelings.h"
#include "objects/object_kinds.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "open_level_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Each test starts from a level 10 character whose class senses weakly, so the roll ranges asked
// for can be worked out by hand.
class PseudoIdentify : public OpenLevelTest {
protected:
    // A copy of the class record, so that the rate and the flags can be changed without touching
    // the record it was taken from.
    p_class sensing_class{};
    void SetUp() override {
        // Must come first: the lines below read player_class_record and write through player.
        OpenLevelTest::SetUp();
        sensing_class = *player_class_record;
        sensing_class.sense_base = 1000;
        // With no specials the class senses weakly, until a test grants the strong kind.
        sensing_class.specials = 0;
        player_class_record = &sensing_class;
        player->character_level = 10;
    }
    // The reference stays tied to the slot, so a test can add bonuses or flags after the call and
    // read the feeling back from it.
    static object& put(int slot, int tval, int sval, int number = 1) {
        object& obj = put_object(inventory, slot, tval, sval);
        obj.number = static_cast<uint8_t>(number);
        return obj;
    }
    // One attempt with the rolls given; the ranges the rolls were asked in.
    static std::vector<int64_t> sense(std::initializer_list<int64_t> rolls) {
        return with_rolls(rolls, pseudo_identify_pack);
    }
};

TEST_F(PseudoIdentify, TheChanceFollowsTheSenseRateAndTheLevel) {
    object& sword = put(slot_weapon, tval_sword, 1);
    // Weak sensing: 1000 / (10 + 5); a roll that is not 0 senses nothing.
    EXPECT_EQ(sense({1}), std::vector<int64_t>{66});
    EXPECT_EQ(sword.ident & ident_sensed, 0);
    EXPECT_EQ(take_messages(), strings{});
    // Strong sensing: 1000 / (10 * 10 + 40).
    grant_specialty(specialty_pseudo_id_heavy);
    // The sword is plain until here; the bonus is what turns the feeling to good.
    sword.to_h = 3;
    // 1000 / 140 rounds down to 7. A worn object asks for no second roll, so 7 is the only range.
    EXPECT_EQ(sense({0}), std::vector<int64_t>{7});
    EXPECT_EQ(take_messages(), strings{"You feel the " + object_name(sword) + " (a) you are " +
                                       slot_use_phrase(slot_weapon) + " is good..."});
    EXPECT_EQ(sword.ident & ident_sensed, ident_sensed);
    EXPECT_EQ(sword.feeling, feeling_good);

    // Nothing at all while confused: not even the roll.
    sword.ident = 0;
    player->timer_confusion = 5;
    EXPECT_EQ(sense({0}), std::vector<int64_t>{});
    EXPECT_EQ(sword.ident, 0);
}

TEST_F(PseudoIdentify, ThePackIsSensedOneTimeInFiveAndAStackIsToldAsAre) {
    grant_specialty(specialty_pseudo_id_heavy);
    object& arrows = put(3, tval_arrow, 1, 12);
    arrows.to_d = -2;
    const std::string told = "You feel the " + object_name(arrows) + " (d) in your pack are average...";
    // The first roll passes the chance, the second is the one in five for the pack. It is 1, not
    // 0, so the arrows are passed over.
    EXPECT_EQ(sense({0, 1}), (std::vector<int64_t>{7, 5}));
    EXPECT_EQ(take_messages(), strings{});
    // Cleared so that the flags checked below can only come from the next attempt.
    player->notice_flags = player->subwindow_flags = 0;
    sense({0, 0});
    EXPECT_EQ(take_messages(), strings{told});
    // The penalty of -2 to damage does not make the stack bad: it still feels average.
    EXPECT_EQ(arrows.feeling, feeling_average);
    EXPECT_EQ(player->notice_flags, notice_squelch | notice_combine | notice_reorder);
    EXPECT_EQ(player->subwindow_flags & (window_pack | window_equipment), window_pack | window_equipment);

    // Worn objects take no squelch notice; the overflow slot counts as the pack.
    player->notice_flags = 0;
    put(slot_body_armour, tval_soft_armour, 1).ident |= ident_cursed;
    object& spare = put(overflow_slot, tval_shield, 1);
    spare.ego = 1;
    // Two rolls are enough: the chance, then the one in five for the shield. The arrows already
    // have their feeling and the worn armour needs no roll of its own.
    sense({0, 0});
    strings messages = take_messages();
    // Stops the test here if a message is missing, before the list is indexed. The pack slot is
    // told before the worn one.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "You feel the " + object_name(spare) + " (x) in your pack is excellent...");
    EXPECT_NE(messages[1].find("cursed..."), std::string::npos) << messages[1];
    EXPECT_EQ(inventory[slot_body_armour].feeling, feeling_cursed);
}

TEST_F(PseudoIdentify, OnlyUnsensedUnknownArmsAndArmourWithAFeelingAreSensed) {
    struct candidate {
        const char* what;
        int slot;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*make)(object& obj);
        bool sensed;
    };
    object_kind* sword_kind = kind_record(find_kind_index(tval_sword, 2));
    ASSERT_NE(sword_kind, nullptr);
    // The kind record is shared, not copied, so its flags are kept here and put back at the end.
    // An ASSERT that fails between the change and the restore would leave them changed.
    uint8_t kept_aware = sword_kind->aware, kept_on_sight = sword_kind->known_on_sight;
    const candidate cases[] = {
        {"a bonus", slot_bow, [](object& o) { o.to_h = 1; }, true},
        {"already sensed", slot_helm, [](object& o) { o.ident |= ident_sensed, o.to_a = 2; }, false},
        {"known", slot_boots, [](object& o) { o.ident |= ident_known, o.to_a = 2; }, false},
        {"average, weakly", slot_gloves, [](object&) {}, false},
    };
    // Type and subtype for each case, matched to the table above by index, so both must keep the
    // same order.
    const int kinds[][2] = {{tval_bow, 2}, {tval_helm, 2}, {tval_boots, 1}, {tval_gloves, 1}};
    for (size_t i = 0; i < std::size(cases); i++) {
        object& obj = put(cases[i].slot, kinds[i][0], kinds[i][1]);
        ASSERT_NE(obj.kind, 0) << cases[i].what;
        cases[i].make(obj);
    }
    // The bonus would earn a feeling on a weapon, so only the object's type can keep it unsensed.
    object& potion = put(slot_amulet, tval_potion, 0);  // no arms: never
    potion.to_h = 5;
    // A kind known on sight once aware needs no sensing.
    sword_kind->aware = sword_kind->known_on_sight = 1;
    put(slot_weapon, tval_sword, 2).to_h = 4;

    // One roll serves for all, since every object here is in a worn slot.
    sense({0});
    for (size_t i = 0; i < std::size(cases); i++)
        EXPECT_EQ(inventory[cases[i].slot].feeling != 0, cases[i].sensed) << cases[i].what;
    // Weak sensing gives a vaguer feeling than the feeling_good that strong sensing gave for a
    // bonus to hit.
    EXPECT_EQ(inventory[cases[0].slot].feeling, feeling_weak_good);
    EXPECT_EQ(potion.feeling, 0);
    EXPECT_EQ(inventory[slot_weapon].feeling, 0);
    EXPECT_EQ(take_messages().size(), 1u);
    sword_kind->aware = kept_aware;
    sword_kind->known_on_sight = kept_on_sight;
}

}  // namespace
