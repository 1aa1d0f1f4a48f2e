/*
 * Checks how objects enter, leave and change within the pack, and what the player is told about
 * it. A test builds objects from library kinds, puts them into the global inventory or floor pile,
 * runs a pack function, and compares the slots with the expected kinds and numbers. Messages are
 * checked by taking the log's count beforehand and reading what was added since. Most tests also
 * recount weight and slot totals, so slots and player totals have to be reset together wherever a
 * test loops over cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "interface/messages.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "objects/object_names.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "objects/inventory_slots.h"
#include "objects/item_sets.h"
#include "pack_fixture.h"

namespace {

using strings = std::vector<std::string>;

// An object of the case tables: a library kind, a number, and how the object is changed.
struct made {
    int tval;
    const char* name;
    int number = 1;
    // Only known_one marks the object itself as known; unaware_kind concerns the kind, and the
    // other two leave the kind aware.
    enum { plain, known_one, unaware_kind } how = plain;
    int bonus = 0;  // to-hit and to-dam
};

// Outlives the single test because player_magic_record points at it; the ordering test changes its
// book class for each case.
p_magic realm{};

// Awareness is written to the shared kind table, so the object built last decides it for every
// object of that kind, including those already in the pack. The flag is set both ways to keep one
// case from leaking into the next.
object build(const made& m) {
    object obj{};
    init_object_from_kind(&obj, kind_named(m.tval, m.name));
    obj.number = static_cast<uint8_t>(m.number);
    obj.to_h = obj.to_d = static_cast<int16_t>(m.bonus);
    if (m.how == made::known_one) mark_object_known(&obj);
    if (m.how == made::unaware_kind) object_kind_table[obj.kind].aware = 0;
    else object_kind_table[obj.kind].aware = 1;
    return obj;
}

class Pack : public PackTest {
protected:
    // Drops the pointer to this file's realm record before the base fixture resets its own state.
    void TearDown() override {
        player_magic_record = nullptr;
        PackTest::TearDown();
    }
    // Distinct objects that never stack with each other.
    static std::vector<object> distinct_objects(int count) {
        std::vector<object> made_objects;
        // Starts at 1 because kind 0 marks an empty slot. Taking each kind at most once is what
        // keeps the objects from stacking; the count check below fails if the library has too few
        // such kinds.
        for (int k = 1; k < limits->object_kind_count && static_cast<int>(made_objects.size()) < count; k++) {
            int tval = object_kind_table[k].tval;
            if (tval != tval_scroll && tval != tval_potion && tval != tval_food) continue;
            object obj{};
            init_object_from_kind(&obj, k);
            made_objects.push_back(obj);
        }
        EXPECT_EQ(static_cast<int>(made_objects.size()), count);
        return made_objects;
    }
    // On an empty pack the count equals the slots used. pack_slot_count + 1 also fills the
    // overflow slot, which is the most that fits; one more would make add_to_pack return -1 and
    // fail here.
    static void fill_pack(int count) {
        for (const object& obj : distinct_objects(count)) EXPECT_GE(add_to_pack(&obj), 0);
    }
};

TEST_F(Pack, ArrivalsTakeTheirPlaceInPackOrder) {
    const made ration{tval_food, "& Trail Ration~"}, oil{tval_flask, "& Flask~ of Lamp Oil"};
    const made arrow{tval_arrow, "& Reed Arrow~"}, robe{tval_soft_armour, "& Linen Robe~"};
    const made magic_book{tval_magic_book, "[Apprentice Workings]"}, holy_book{tval_prayer_book, "[Words of Comfort]"};
    const made spring{tval_potion, "Springwater"}, broth{tval_potion, "Thin Broth"};
    const made spring_unaware{tval_potion, "Springwater", 1, made::unaware_kind};
    const made broth_unaware{tval_potion, "Thin Broth", 1, made::unaware_kind};
    const made sword{tval_sword, "& Arming Sword~", 1, made::known_one};
    const made good_sword{tval_sword, "& Arming Sword~", 1, made::known_one, 5};
    const made sword_unknown{tval_sword, "& Arming Sword~"};
    // Each case adds its arrivals one by one and lists the order they should end in. A realm_tval
    // of 0 means a character without a magic record.
    const struct {
        const char* what;
        int realm_tval;
        std::vector<made> arrivals;
        std::vector<made> order;
    } cases[] = {
        {"classes descend", 0, {arrow, oil, robe, ration}, {ration, oil, robe, arrow}},
        {"books by class without a realm", 0, {magic_book, ration, holy_book}, {holy_book, magic_book, ration}},
        {"the realm's books lead", tval_magic_book, {ration, holy_book, magic_book}, {magic_book, holy_book, ration}},
        {"aware kinds before unaware ones", 0, {broth_unaware, spring}, {spring, broth_unaware}},
        {"an unaware kind after its class", 0, {spring, broth_unaware, ration}, {ration, spring, broth_unaware}},
        {"unaware kinds in arrival order", 0, {broth_unaware, spring_unaware}, {broth_unaware, spring_unaware}},
        {"sub-kinds ascend", 0, {broth, spring}, {spring, broth}},
        {"known objects by value", 0, {sword, good_sword}, {good_sword, sword}},
        {"known before unknown", 0, {sword_unknown, sword}, {sword, sword_unknown}},
        {"an unknown one after its equals", 0, {sword, sword_unknown, good_sword}, {good_sword, sword, sword_unknown}},
    };
    for (const auto& c : cases) {
        // Slots and player record are cleared together: leftover totals over empty slots would
        // fail the recount at the end of the case.
        for (int slot = 0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
        *player = {};
        realm.book_tval = static_cast<uint8_t>(c.realm_tval);
        player_magic_record = c.realm_tval ? &realm : nullptr;
        std::vector<int> want;
        for (const made& m : c.order) want.push_back(kind_named(m.tval, m.name));
        for (const made& m : c.arrivals) {
            object obj = build(m);
            add_to_pack(&obj);
        }
        // Compares kinds only, over as many slots as the case expects to fill.
        EXPECT_EQ(kinds_in(0, static_cast<int>(want.size())), want) << c.what;
        // Equal kinds: the bonus tells them apart.
        if (c.order.size() && c.order[0].bonus) {
            EXPECT_EQ(inventory[0].to_h, c.order[0].bonus) << c.what;
        }
        expect_counts_right();
    }
}

TEST_F(Pack, AFullPackTakesOnlyStacksAndOneOverflowObject) {
    // Two more than the ordinary slots: the 24th object is for the overflow slot, the 25th is
    // there to be refused.
    std::vector<object> objects = distinct_objects(pack_slot_count + 2);
    ASSERT_EQ(objects.size(), 25u);
    for (int i = 0; i < pack_slot_count; i++) EXPECT_LT(add_to_pack(&objects[i]), overflow_slot);
    // The 24th lands in the overflow slot, whatever its place in pack order.
    EXPECT_EQ(add_to_pack(&objects[23]), overflow_slot);
    EXPECT_EQ(inventory[overflow_slot].kind, objects[23].kind);
    EXPECT_EQ(player->pack_count, 24);
    expect_counts_right();

    // A stack still joins.
    object more = objects[5];
    // Three join the single one already carried, giving 4, and pack_count stays at 24 because no
    // slot is added.
    more.number = 3;
    int slot = add_to_pack(&more);
    ASSERT_GE(slot, 0);
    EXPECT_LT(slot, overflow_slot);
    EXPECT_EQ(inventory[slot].kind, objects[5].kind);
    EXPECT_EQ(inventory[slot].number, 4);
    EXPECT_EQ(player->pack_count, 24);
    expect_counts_right();

    // The overflow slot is never joined, and a new object does not fit.
    std::vector<int> before = kinds_in(0, inventory_size);
    // Same kind as the object in the overflow slot, so it would stack if that slot were
    // considered. Both refusals must leave every slot as it was.
    object overflow_kind = objects[23];
    EXPECT_EQ(add_to_pack(&overflow_kind), -1);
    EXPECT_EQ(add_to_pack(&objects[24]), -1);
    EXPECT_EQ(kinds_in(0, inventory_size), before);
    EXPECT_EQ(inventory[overflow_slot].number, 1);
    expect_counts_right();
}

TEST_F(Pack, RoomInThePackLeavesTheQuiversShare) {
    // Fills slots 0 to 20 of the 23 ordinary ones, leaving two free.
    fill_pack(21);
    object new_one = item(tval_flask, "& Flask~ of Lamp Oil");
    // A copy of the object in the last used slot, the first to be cut off as the quiver's share
    // grows.
    object stacking = inventory[20];
    EXPECT_TRUE(pack_has_room_for(&new_one));
    // Set by hand, with no missiles in the quiver. 23 - 2 leaves 21 slots, all taken, so a new
    // kind has no room while the stacks in slots 3 and 20 can still grow.
    player->quiver_slots_used = 2;  // the pack ends at slot 20
    EXPECT_FALSE(pack_has_room_for(&new_one));
    EXPECT_TRUE(pack_has_room_for(&inventory[3]));
    EXPECT_TRUE(pack_has_room_for(&stacking));
    // 23 - 3 leaves slots 0 to 19, so the stack in slot 20 can no longer be joined, but the one in
    // slot 3 can.
    player->quiver_slots_used = 3;  // slot 20 lies in the quiver's share
    EXPECT_FALSE(pack_has_room_for(&stacking));
    EXPECT_TRUE(pack_has_room_for(&inventory[3]));
}

TEST_F(Pack, CountsChangeWithinTheirLimitsAndEmptiedSlotsStayUntilTidied) {
    object oil = item(tval_flask, "& Flask~ of Lamp Oil", 5);
    object ration = item(tval_food, "& Trail Ration~", 2);
    add_to_pack(&ration);
    add_to_pack(&oil);
    // The ration sorts ahead of the oil although both came separately, so the oil is in slot 1 and
    // its messages carry the label b.
    ASSERT_EQ(inventory[1].kind, oil.kind);
    int logged = count_logged_messages();

    // 5 - 2 leaves the 3 flasks named in the first message.
    adjust_pack_count(1, -2);
    report_pack_item(1);
    // 3 + 300 stops at 255, the largest value the 8-bit number holds, instead of wrapping round.
    adjust_pack_count(1, 300);
    EXPECT_EQ(inventory[1].number, 255);
    expect_counts_right();
    // Going far below zero stops at 0. The slot still counts in pack_count until it is tidied.
    adjust_pack_count(1, -999);
    EXPECT_EQ(inventory[1].number, 0);
    EXPECT_EQ(inventory[1].kind, oil.kind);  // still there
    EXPECT_EQ(player->pack_count, 2);
    expect_counts_right();
    // Has to come before tidying: the report names the object from its slot, and tidying clears
    // the kind.
    report_pack_item(1);
    EXPECT_EQ(tidy_pack_slot(1), 0);
    EXPECT_EQ(inventory[1].kind, 0);
    EXPECT_EQ(player->pack_count, 1);
    expect_counts_right();
    EXPECT_EQ(tidy_pack_slot(0), 2);  // a slot with items stays
    EXPECT_EQ(messages_since(logged),
              (strings{"You have 3 Flasks of Lamp Oil (b).", "You have no more Flasks of Lamp Oil (b)."}));

    // Slots outside the inventory and empty slots name nothing.
    for (int slot : {-1, 1, inventory_size, 101}) {
        adjust_pack_count(slot, 5);
        EXPECT_EQ(tidy_pack_slot(slot), 0);
        report_pack_item(slot);
    }
    expect_counts_right();
    EXPECT_EQ(messages_since(logged).size(), 2u);
}

TEST_F(Pack, ReportsNameWhatIsLeftAndTheCharges) {
    object phial = known(item(tval_light, "& Glass Phial~"));
    phial.artifact = static_cast<uint8_t>(artifact_named("of Orlenth"));
    add_to_pack(&phial);
    object wand = known(item(tval_wand, "Kindness"));
    object_kind_table[wand.kind].aware = 1;
    // One charge and three charges cover the singular and plural wording. Each round removes its
    // wand from the pack again, so the next starts a new stack and the phial is left alone in slot
    // 0.
    for (int charges : {1, 3}) {
        wand.pval = static_cast<int16_t>(charges);
        int slot = add_to_pack(&wand);
        int index = put_on_floor(wand);
        report_pack_charges(slot);
        report_floor_charges(index);
        adjust_pack_count(slot, -1);
        tidy_pack_slot(slot);
    }
    // Not marked known, so its charges must not be told: the message list below has no line for
    // it.
    object unknown_wand = item(tval_wand, "Hastening");
    report_floor_charges(put_on_floor(unknown_wand));
    // Taken after the four charge messages, which is why the check reads from logged - 4. An extra
    // message from the unknown wand would shift that window and fail the comparison.
    int logged = count_logged_messages();
    adjust_pack_count(0, -1);
    report_pack_item(0);
    // The pile's first entry is the object put down last, the unknown wand, and it is named by its
    // appearance, not by its kind.
    report_floor_item(floor_pile()[0]);
    EXPECT_EQ(messages_since(logged - 4),
              (strings{"You have 1 charge remaining.", "There is 1 charge remaining.", "You have 3 charges remaining.",
                       "There are 3 charges remaining.", "You no longer have the Glass Phial of Orlenth (a).",
                       "You see an Adamant Wand."}));
}

TEST_F(Pack, FloorCountsChangeAndEmptiedObjectsGo) {
    int index = put_on_floor(item(tval_flask, "& Flask~ of Lamp Oil", 4));
    // 4 - 1 gives 3, then 3 + 500 is capped at 255. The returned value is the number after the
    // change.
    EXPECT_EQ(adjust_floor_count(index, -1), 3);
    EXPECT_EQ(adjust_floor_count(index, 500), 255);
    // Items remain, so tidying must leave the object in the pile; only after the count reaches 0
    // does the same call take it out.
    tidy_floor_item(index);
    EXPECT_EQ(floor_pile(), std::vector<int>{index});
    EXPECT_EQ(adjust_floor_count(index, -300), 0);
    tidy_floor_item(index);
    EXPECT_TRUE(floor_pile().empty());
    // Index 0 ends a pile and so names no object, index was just freed, and the others are
    // negative or at or past the list's limit. Each must be ignored by all three functions.
    for (int bad : {0, -5, index, object_list_limit(), 30000}) {
        EXPECT_EQ(adjust_floor_count(bad, 1), 0);
        tidy_floor_item(bad);
        report_floor_item(bad);
    }
}

TEST_F(Pack, TakingOffSaysWhatCameOffAndWhere) {
    // An amount of 255 exceeds every stack here and so takes the whole of it; 12 of 30 arrows
    // leaves 18. The objects are made known so that the messages show their bonuses.
    const struct {
        int slot;
        made worn;
        int amount;
        const char* message;
        int left;  // items still in the slot
    } cases[] = {
        {slot_weapon, {tval_sword, "& Dirk~"}, 255, "You were wielding a Dirk (1d5) (+0,+0) (a).", 0},
        {slot_bow, {tval_bow, "& Longbow~"}, 1, "You were holding a Longbow (x3) (+0,+0) (a).", 0},
        {slot_light, {tval_light, "& Pitch Torch~"}, 255, "You were holding a Pitch Torch (with 5000 turns of light) (a).", 0},
        {slot_body_armour, {tval_soft_armour, "& Linen Robe~"}, 255, "You were wearing a Linen Robe [2,+0] (a).", 0},
        {quiver_first_slot + 2, {tval_arrow, "& Reed Arrow~", 30}, 12, "You removed 12 Reed Arrows (1d4) (+0,+0) (a) from your quiver.", 18},
        {quiver_first_slot, {tval_arrow, "& Reed Arrow~", 30}, 255, "You removed 30 Reed Arrows (1d4) (+0,+0) (a) from your quiver.", 0},
    };
    for (const auto& c : cases) {
        for (int slot = 0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
        *player = {};
        wear(c.slot, known(build(c.worn)));
        int number = inventory[c.slot].number;
        int logged = count_logged_messages();
        int slot = unequip_item(c.slot, c.amount);
        // The pack is empty in each case, so whatever comes off lands in slot 0 and is labelled a.
        EXPECT_EQ(slot, 0) << c.message;
        EXPECT_EQ(messages_since(logged), strings{c.message});
        EXPECT_EQ(inventory[0].number, number - c.left) << c.message;
        EXPECT_EQ(inventory[c.slot].number, c.left) << c.message;
        expect_counts_right();
    }
    // No amount takes nothing off.
    wear(quiver_first_slot + 2, known(item(tval_arrow, "& Reed Arrow~", 30)));
    for (int amount : {0, -1}) EXPECT_EQ(unequip_item(quiver_first_slot + 2, amount), -1);
    EXPECT_EQ(unequip_item(slot_weapon, 1), -1);  // nothing worn there
    EXPECT_EQ(unequip_item(0, 1), -1);            // a pack slot
    EXPECT_EQ(inventory[quiver_first_slot + 2].number, 30);
}

TEST_F(Pack, TakingOffIntoAFullPackChangesNothing) {
    object arrows = known(item(tval_arrow, "& Reed Arrow~", 10));
    // The arrows go in first; the objects added after them sort ahead and push them down, so their
    // slot has to be looked up again once the pack is full.
    int arrow_slot = add_to_pack(&arrows);
    fill_pack(pack_slot_count);
    // 'a' + 23 - 1 is w, the label of the last ordinary slot.
    arrow_slot = label_to_pack_slot('a' + pack_slot_count - 1);
    ASSERT_EQ(inventory[arrow_slot].kind, arrows.kind);  // missiles sort last
    ASSERT_EQ(player->pack_count, 24);
    wear(slot_weapon, known(item(tval_sword, "& Dirk~")));
    std::vector<int> before = kinds_in(0, inventory_size);
    int logged = count_logged_messages();
    // With the overflow slot taken and no dirk to stack with, the call returns -1 before anything
    // moves or is said.
    EXPECT_EQ(unequip_item(slot_weapon, 255), -1);
    EXPECT_EQ(kinds_in(0, inventory_size), before);
    EXPECT_TRUE(messages_since(logged).empty());
    expect_counts_right();

    // A stack to join still takes the items.
    wear(quiver_first_slot, arrows);
    // 4 of the 10 quiver arrows join the 10 in the pack, making 14 there and leaving 6, even
    // though no slot is free.
    EXPECT_EQ(unequip_item(quiver_first_slot, 4), arrow_slot);
    EXPECT_EQ(inventory[arrow_slot].number, 14);
    EXPECT_EQ(inventory[quiver_first_slot].number, 6);
    expect_counts_right();
}

TEST_F(Pack, DropsLandAtThePlayersFeet) {
    object oil = item(tval_flask, "& Flask~ of Lamp Oil", 5);
    add_to_pack(&oil);
    int logged = count_logged_messages();
    // 2 of 5 go to the floor, leaving 3. The amounts 0 and -3 further down do nothing and log
    // nothing, so the list of messages holds only the two real drops.
    drop_pack_item(0, 2);
    ASSERT_EQ(floor_pile().size(), 1u);
    EXPECT_EQ(object_list[floor_pile()[0]].number, 2);
    drop_pack_item(0, 0);
    drop_pack_item(0, -3);
    drop_pack_item(0, 99);  // capped at the stack, and stacked with the first drop
    EXPECT_EQ(floor_pile().size(), 1u);
    EXPECT_EQ(object_list[floor_pile()[0]].number, 5);
    EXPECT_EQ(inventory[0].kind, 0);
    EXPECT_EQ(messages_since(logged),
              (strings{"You drop 2 Flasks of Lamp Oil (a).", "You have 3 Flasks of Lamp Oil (a).",
                       "You drop 3 Flasks of Lamp Oil (a).", "You have no more Flasks of Lamp Oil (a)."}));
    expect_counts_right();

    // The charges of a wand stack split with it.
    object wands = known(item(tval_wand, "Kindness", 2));
    object_kind_table[wands.kind].aware = 1;
    // The stack's 10 charges are shared by 2 wands, so dropping one takes 5 with it and leaves 5.
    wands.pval = 10;
    add_to_pack(&wands);
    drop_pack_item(0, 1);
    // The wand lies on top of the oil dropped earlier, so it is the pile's first entry.
    EXPECT_EQ(object_list[floor_pile()[0]].pval, 5);
    EXPECT_EQ(inventory[0].pval, 5);
}

TEST_F(Pack, ADropFromTheQuiverGoesThroughThePack) {
    object ration = item(tval_food, "& Trail Ration~");
    add_to_pack(&ration);
    wear(quiver_first_slot, known(item(tval_arrow, "& Reed Arrow~", 20)));
    int logged = count_logged_messages();
    // The 5 arrows first move to pack slot 1, behind the ration, and are dropped from there. That
    // is why all three messages use the label b and why slot 1 must be empty again afterwards.
    drop_pack_item(quiver_first_slot, 5);
    EXPECT_EQ(messages_since(logged),
              (strings{"You removed 5 Reed Arrows (1d4) (+0,+0) (b) from your quiver.", "You drop 5 Reed Arrows (1d4) (+0,+0) (b).",
                       "You have no more Reed Arrows (1d4) (+0,+0) (b)."}));
    EXPECT_EQ(inventory[quiver_first_slot].number, 15);
    EXPECT_EQ(inventory[1].kind, 0);
    EXPECT_EQ(object_list[floor_pile()[0]].number, 5);
    expect_counts_right();
}

TEST_F(Pack, AWornObjectThePackCannotTakeIsDroppedFromItsSlot) {
    // Fills the overflow slot as well, so the weapon cannot pass through the pack and no message
    // about taking it off appears.
    fill_pack(pack_slot_count + 1);
    wear(slot_weapon, known(item(tval_sword, "& Dirk~")));
    int logged = count_logged_messages();
    drop_pack_item(slot_weapon, 1);
    EXPECT_EQ(messages_since(logged), (strings{"You drop a Dirk (1d5) (+0,+0) (a).", "You have no more Dirks (1d5) (+0,+0) (a)."}));
    EXPECT_EQ(inventory[slot_weapon].kind, 0);
    ASSERT_EQ(floor_pile().size(), 1u);
    EXPECT_EQ(object_list[floor_pile()[0]].kind, kind_named(tval_sword, "& Dirk~"));
    expect_counts_right();
}

TEST_F(Pack, TheNoticeWorkCombinesThenReorders) {
    object oil = item(tval_flask, "& Flask~ of Lamp Oil", 2);
    object ration = item(tval_food, "& Trail Ration~", 3);
    object spring = item(tval_potion, "Springwater");
    object_kind_table[spring.kind].aware = 1;
    // As left by a command that changed them in place: out of order, one stack split.
    for (const object& obj : {oil, spring, oil, ration}) {
        // Appends in the order given, bypassing add_to_pack, which would sort and stack at once.
        // The count and weight then have to be kept up by hand for the final recount to agree.
        inventory[player->pack_count++] = obj;
        player->carried_weight = static_cast<int16_t>(player->carried_weight + obj.number * obj.weight);
    }
    wear(quiver_first_slot, known(item(tval_arrow, "& Reed Arrow~", 4)));
    wear(quiver_first_slot + 1, known(item(tval_arrow, "& Broadhead Arrow~", 4)));
    // The broadheads separate two stacks of reed arrows, 4 and 6, which should merge into 10 in
    // the first quiver slot and leave the third one empty.
    wear(quiver_first_slot + 2, known(item(tval_arrow, "& Reed Arrow~", 6)));
    int logged = count_logged_messages();
    // Both flags are requested in one go; the order of the messages below shows that combining
    // runs before reordering, and both flags must be cleared at the end.
    player->notice_flags |= notice_combine | notice_reorder;
    process_notice_flags();
    EXPECT_EQ(kinds_in(0, 4), (std::vector<int>{ration.kind, oil.kind, spring.kind, 0}));
    EXPECT_EQ(inventory[1].number, 4);
    EXPECT_EQ(inventory[quiver_first_slot].number, 10);
    EXPECT_EQ(inventory[quiver_first_slot + 2].kind, 0);
    EXPECT_EQ(player->notice_flags, 0u);
    EXPECT_EQ(messages_since(logged), (strings{"You combine some items in your pack.", "You reorganize your quiver.",
                                               "You reorder some items in your pack."}));
    expect_counts_right();
    // In order, the work says nothing.
    player->notice_flags |= notice_combine | notice_reorder;
    // A second run on a tidy pack must find nothing to change, so the message count stays at 3.
    process_notice_flags();
    EXPECT_EQ(messages_since(logged).size(), 3u);
}

TEST_F(Pack, ASetArtifactLeavingItsSlotEndsTheSetBonusFirst) {
    // The Wayfarer's Kit: a cloak and boots, each worth one more pval in the set.
    const set_item& kit = set_item_table[1];
    // The first piece of the set is the one that comes off; the second stays worn and shows what
    // happens to its bonus.
    const artifact& leaving = artifact_table[kit.elements[0].artifact];
    const artifact& kept = artifact_table[kit.elements[1].artifact];
    // The floor is not cleared between rounds, so the round without a drop has to come first for
    // the pile sizes checked below to hold.
    for (bool pack_full : {false, true}) {
        for (int slot = 0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
        player->pack_count = player->equipment_count = player->carried_weight = 0;
        if (pack_full) fill_pack(pack_slot_count + 1);
        int worn[2];
        for (int i = 0; i < 2; i++) {
            const artifact& a = artifact_table[kit.elements[i].artifact];
            object piece{};
            init_object_from_kind(&piece, find_kind_index(a.tval, a.sval));
            mark_object_known(&piece);
            piece.artifact = kit.elements[i].artifact;
            // Starts from the artifact's own pval, without the set's bonus, so that the bonus can
            // be measured against it.
            piece.pval = a.pval;
            worn[i] = equipment_slot_for(&piece);
            wear(worn[i], piece);
        }
        ASSERT_TRUE(set_is_complete(1));
        grant_set_bonus(1);
        // Confirms the bonus was really added to the worn piece; without this the later check that
        // it is gone would prove nothing.
        ASSERT_EQ(inventory[worn[1]].pval, kept.pval + kit.elements[1].value);
        int logged = count_logged_messages();
        // Taken off into the pack, or dropped from its slot when the pack has no room.
        int slot = pack_full ? -1 : unequip_item(worn[0], 255);
        if (pack_full) drop_pack_item(worn[0], 1);
        ASSERT_EQ(floor_pile().size(), pack_full ? 1u : 0u);
        // slot is -1 when the pack is full, so the object must then be read from the floor and not
        // from the inventory.
        const object& gone = pack_full ? object_list[floor_pile()[0]] : inventory[slot];
        strings said = messages_since(logged);
        // Taking off logs the end of the set and the removal; dropping adds a third line about
        // what is left.
        ASSERT_EQ(said.size(), pack_full ? 3u : 2u);
        // Being first shows that the set ends before the piece moves, so neither piece carries the
        // bonus away.
        EXPECT_EQ(said[0], "Item set no longer completed.");
        // Both expected openings are 9 characters long, with their trailing space.
        EXPECT_EQ(said[1].substr(0, 9), pack_full ? "You drop " : "You were ");
        // Both pieces have their own powers again: the one still worn and the one that left.
        EXPECT_EQ(inventory[worn[1]].pval, kept.pval);
        EXPECT_EQ(gone.pval, leaving.pval);
        EXPECT_FALSE(leaving.set_bonus_active);
        EXPECT_FALSE(kept.set_bonus_active);
        expect_counts_right();
    }
}

}  // namespace
