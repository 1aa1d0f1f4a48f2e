#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/object_core.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "pack_fixture.h"

namespace {

constexpr int q0 = quiver_first_slot;

class Quiver : public PackTest {
protected:
    object reed{}, broadhead{}, stone{};
    void SetUp() override {
        PackTest::SetUp();
        reed = known(item(tval_arrow, "& Reed Arrow~", 10));
        broadhead = known(item(tval_arrow, "& Broadhead Arrow~", 10));
        stone = known(item(tval_shot, "& Sling Stone~", 10));
    }

    // The inscriptions of the quiver's slots, "-" for an empty slot.
    static std::vector<std::string> notes() {
        std::vector<std::string> texts;
        for (int slot = q0; slot < inventory_size; slot++)
            texts.push_back(inventory[slot].kind ? get_interned_text(inventory[slot].note) : "-");
        return texts;
    }
};

using strings = std::vector<std::string>;

TEST_F(Quiver, TagDigitsFollowTheAtSign) {
    const struct {
        const char* note;
        int digit;
    } cases[] = {
        {"@3", 3}, {"@v3", 3}, {"@f0", 0}, {"good @9", 9}, {"@x@4", 4}, {"@ab3", -1},
        {"@x", -1}, {"@", -1}, {"3@", -1}, {"", -1}, {"!*@7", 7},
    };
    for (const auto& c : cases) {
        inventory[q0] = inscribed(reed, c.note);
        EXPECT_EQ(quiver_tag_digit(q0), c.digit) << c.note;
    }
    EXPECT_EQ(quiver_tag_digit(q0 + 1), -1);  // empty
    EXPECT_EQ(quiver_tag_digit(-1), -1);
    EXPECT_EQ(quiver_tag_digit(inventory_size), -1);
}

TEST_F(Quiver, ThrowingWeaponsLoadFiveEach) {
    object dirks = known(item(tval_sword, "& Dirk~", 20));
    wear(q0, dirks);
    EXPECT_EQ(count_quiver_load(), 100);
    EXPECT_EQ(player->quiver_slots_used, 2);
    wear(q0 + 1, reed);
    EXPECT_EQ(count_quiver_load(), 110);
    inventory[q0].number = 19;
    update_quiver_slots();
    EXPECT_EQ(player->quiver_slots_used, 2);  // 105
    inventory[q0].number = 17;
    update_quiver_slots();
    EXPECT_EQ(player->quiver_slots_used, 1);  // 95
}

TEST_F(Quiver, UntaggedStacksMergeAndGoInPackOrder) {
    object more_reed = reed;
    more_reed.number = 5;
    wear(q0, stone);
    wear(q0 + 1, reed);
    wear(q0 + 2, broadhead);
    wear(q0 + 3, more_reed);
    int logged = count_logged_messages();
    EXPECT_EQ(arrange_quiver(0, nullptr), 0);
    EXPECT_EQ(kinds_in(q0, q0 + 4), (std::vector<int>{reed.kind, broadhead.kind, stone.kind, 0}));
    EXPECT_EQ(inventory[q0].number, 15);
    EXPECT_EQ(messages_since(logged), strings{"You reorganize your quiver."});
    expect_counts_right();
    EXPECT_EQ(arrange_quiver(0, nullptr), 0);
    EXPECT_EQ(messages_since(logged).size(), 1u);  // nothing to do, nothing said
}

TEST_F(Quiver, TaggedStacksKeepTheirDigitsPosition) {
    wear(q0, inscribed(stone, "@2"));
    wear(q0 + 1, reed);
    wear(q0 + 2, broadhead);
    arrange_quiver(0, nullptr);
    EXPECT_EQ(kinds_in(q0, q0 + 3), (std::vector<int>{reed.kind, broadhead.kind, stone.kind}));
    EXPECT_EQ(notes(), (strings{"", "", "@2", "-", "-", "-", "-", "-", "-", "-"}));

    // Two stacks tagged alike: the first in slot order takes the place, the one it displaces
    // loses its tag.
    for (int slot = q0; slot < inventory_size; slot++) clear_object(&inventory[slot]);
    *player = {};
    wear(q0, inscribed(reed, "@1"));
    wear(q0 + 1, inscribed(broadhead, "@1 keep"));
    arrange_quiver(0, nullptr);
    EXPECT_EQ(kinds_in(q0, q0 + 2), (std::vector<int>{broadhead.kind, reed.kind}));
    EXPECT_EQ(notes(), (strings{"", "@1", "-", "-", "-", "-", "-", "-", "-", "-"}));
    expect_counts_right();
}

TEST_F(Quiver, AnIncomingStackGetsTheSlotItWillTake) {
    wear(q0, broadhead);
    wear(q0 + 1, stone);
    // A stack to join, while it stays within 99.
    EXPECT_EQ(arrange_quiver(20, &stone), q0 + 1);
    EXPECT_EQ(arrange_quiver(89, &stone), q0 + 1);
    // A free slot in its place by pack order; the quiver around it moves to make room and the
    // slot is left empty for the caller.
    EXPECT_EQ(arrange_quiver(90, &stone), q0 + 2);
    EXPECT_EQ(inventory[q0 + 2].kind, 0);
    EXPECT_EQ(arrange_quiver(5, &reed), q0);
    EXPECT_EQ(inventory[q0].kind, 0);
    EXPECT_EQ(kinds_in(q0, q0 + 3), (std::vector<int>{0, broadhead.kind, stone.kind}));
    // A tag sends it to its digit.
    object tagged = inscribed(reed, "@5");
    EXPECT_EQ(arrange_quiver(5, &tagged), q0 + 5);
    expect_counts_right();
}

TEST_F(Quiver, AFullQuiverThatTakesNothingIsLeftAlone) {
    object kinds[quiver_slot_count];
    for (int i = 0; i < quiver_slot_count; i++) {
        kinds[i] = i % 2 ? broadhead : reed;
        kinds[i].to_h = static_cast<int16_t>(i);  // no two stack
        wear(q0 + i, kinds[i]);
    }
    // Unordered as it stands: a tidy would move things, a refusal must not.
    std::swap(inventory[q0], inventory[q0 + 9]);
    std::vector<int> before = kinds_in(q0, inventory_size);
    EXPECT_EQ(arrange_quiver(1, &stone), 0);
    EXPECT_EQ(kinds_in(q0, inventory_size), before);
    // One that joins a stack is taken.
    EXPECT_EQ(inventory[arrange_quiver(3, &kinds[4])].to_h, 4);
}

}  // namespace
