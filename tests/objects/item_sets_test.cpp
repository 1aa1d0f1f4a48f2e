// Item sets: a set is complete when enough of its artifacts are worn; the bonus goes on and
// comes off once, and an artifact keeps the flags it has of its own.
#include <gtest/gtest.h>

#include "data/object_records.h"
#include "object_fixture.h"
#include "objects/item_sets.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"

namespace {

constexpr int the_pair = 1;    // the blade and the stealth sword
constexpr int the_triple = 2;  // three elements; the third, the speed sword, is rarely worn

class ItemSets : public ObjectListTest {
protected:
    set_item sets[3]{};

    void SetUp() override {
        ObjectListTest::SetUp();
        sizes.set_item_count = 3;
        set_item_table = sets;
        sets[the_pair].item_count = 2;
        // The blade has RES_FIRE of its own; the set adds it again with RES_COLD.
        sets[the_pair].elements[0] = {a_blade, obj1_SPEED, obj2_RES_FIRE | obj2_RES_COLD, 0, 2};
        sets[the_pair].elements[1] = {a_stealth, 0, obj2_RES_POIS, obj3_SEE_INVIS, 3};
        artifacts[a_blade].set_index = the_pair;
        artifacts[a_stealth].set_index = the_pair;
        artifacts[a_blade].pval = 1;
        sets[the_triple].item_count = 3;
        sets[the_triple].elements[0] = {a_search, obj1_INFRA, 0, 0, 1};
        sets[the_triple].elements[1] = {a_tunnel, obj1_INFRA, 0, 0, 1};
        sets[the_triple].elements[2] = {a_speed, obj1_INFRA, 0, 0, 1};
        for (int a : {a_search, a_tunnel, a_speed}) artifacts[a].set_index = the_triple;
    }
    void TearDown() override {
        set_item_table = nullptr;
        ObjectListTest::TearDown();
    }
    void wear(int slot, uint8_t a) {
        object& obj = inventory[slot];
        obj = make(k_sword);
        obj.artifact = a;
        obj.pval = artifacts[a].pval;
    }
    const artifact& art(int a) const { return artifacts[a]; }
};

TEST_F(ItemSets, TheBonusComesWithTheLastPieceAndGoesWithEither) {
    wear(slot_weapon, a_blade);
    EXPECT_FALSE(set_is_complete(the_pair));
    reapply_worn_sets();
    EXPECT_EQ(art(a_blade).flags1, obj1_STR | obj1_SLAY_EVIL);
    EXPECT_EQ(logged_messages(), 0);

    wear(slot_cloak, a_stealth);
    ASSERT_TRUE(set_is_complete(the_pair));
    grant_set_bonus(the_pair);
    EXPECT_EQ(art(a_blade).flags1, obj1_STR | obj1_SLAY_EVIL | obj1_SPEED);
    EXPECT_EQ(art(a_blade).flags2, obj2_RES_FIRE | obj2_RES_COLD);
    EXPECT_EQ(art(a_stealth).flags2, obj2_RES_POIS);
    EXPECT_EQ(art(a_stealth).flags3, obj3_SEE_INVIS);
    EXPECT_EQ(inventory[slot_weapon].pval, 3);
    EXPECT_EQ(inventory[slot_cloak].pval, 3);
    EXPECT_EQ(last_message(), "Item set completed!");
    EXPECT_EQ(logged_messages(), 1);

    grant_set_bonus(the_pair);  // a second grant changes nothing
    EXPECT_EQ(inventory[slot_weapon].pval, 3);
    EXPECT_EQ(logged_messages(), 1);

    revoke_set_bonus(the_pair);
    EXPECT_EQ(art(a_blade).flags1, obj1_STR | obj1_SLAY_EVIL);
    EXPECT_EQ(art(a_blade).flags2, obj2_RES_FIRE) << "the blade's own resistance stays";
    EXPECT_EQ(art(a_stealth).flags2, 0u);
    EXPECT_EQ(art(a_stealth).flags3, 0u);
    EXPECT_EQ(inventory[slot_weapon].pval, 1) << "back to the artifact's pval";
    EXPECT_EQ(inventory[slot_cloak].pval, 0);
    EXPECT_EQ(last_message(), "Item set no longer completed.");
    revoke_set_bonus(the_pair);
    EXPECT_EQ(logged_messages(), 2);
}

TEST_F(ItemSets, OnlyWornPiecesCountAndGain) {
    wear(slot_weapon, a_search);
    wear(slot_bow, a_tunnel);
    wear(quiver_first_slot, a_speed);  // the quiver is not worn
    EXPECT_FALSE(set_is_complete(the_triple));
    // Granted anyway, the element of the piece in the quiver does nothing.
    grant_set_bonus(the_triple);
    EXPECT_EQ(art(a_speed).flags1, obj1_SPEED);
    EXPECT_EQ(inventory[quiver_first_slot].pval, 0);
    EXPECT_EQ(art(a_search).flags1, obj1_SEARCH | obj1_INFRA);
    // Sets outside the table and a set with nothing worn change nothing.
    for (int set : {0, 3, -1, the_pair}) {
        EXPECT_FALSE(set_is_complete(set)) << set;
        grant_set_bonus(set);
        revoke_set_bonus(set);
    }
    EXPECT_EQ(logged_messages(), 1);
}

TEST_F(ItemSets, AfterALoadEachCompleteSetIsGrantedOnce) {
    wear(slot_weapon, a_blade);
    wear(slot_cloak, a_stealth);
    wear(slot_bow, a_search);  // its set is not complete
    reapply_worn_sets();
    EXPECT_EQ(inventory[slot_weapon].pval, 3);
    EXPECT_EQ(inventory[slot_cloak].pval, 3);
    EXPECT_EQ(inventory[slot_bow].pval, 0);
    EXPECT_EQ(art(a_search).flags1, obj1_SEARCH);
    EXPECT_EQ(logged_messages(), 1);
    reapply_worn_sets();
    EXPECT_EQ(inventory[slot_weapon].pval, 3);
    EXPECT_EQ(logged_messages(), 1);
}

}  // namespace
