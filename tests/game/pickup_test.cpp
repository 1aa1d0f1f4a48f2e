// What lies on the player's grid, through the real level loop and the pick-up command: gold,
// objects picked up or described, the quiver's inscriptions, piles and a full pack.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/pickup.h"
#include "game/walking.h"
#include "interface/intern.h"
#include "interface/player_record.h"
#include "game/game_state.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/level_layers.h"
#include "moving_fixture.h"

namespace {

using strings = std::vector<std::string>;

// Lays objects on a small walled corridor, walks or picks up with scripted keys, and compares the
// messages, the pack, the energy spent and the chain of objects left on the grid. The player
// starts at drawing row 1, column 1, so an object at (1, 2) is met by a step east and one at (1,
// 1) lies underfoot. build_level renews the map but leaves the inventory and its counts alone, so
// a test that needs an empty pack after an earlier pickup clears them itself.
const std::vector<std::string> corridor = {"######", "#@...#", "######"};

class Pickup : public MovingTest {
protected:
    void SetUp() override {
        MovingTest::SetUp();
        options->option_values[opt_auto_more] = 1;
        build_level(corridor);
        // Found once by class and sub-kind, since the tests compare inventory slots with this kind
        // index; its messages name it Reed Arrows (1d4).
        arrows = find_kind_index(tval_arrow, 1);
    }
    // The worth of the coins travels in pval and is what the pickup adds to the purse. The
    // returned value is the index into object_list.
    int put_coins(int sval, int value) {
        int index = put_object(1, 2, find_kind_index(tval_gold, sval));
        object_list[index].pval = static_cast<int16_t>(value);
        return index;
    }
    // Follows the grid's chain from cave_object_index through next_object. Index 0 ends the chain,
    // so an empty grid counts 0. The arguments are coordinates in the drawing and are turned into
    // level coordinates first.
    int pile_size(int drawing_row, int drawing_column) const {
        int count = 0;
        for (int i = cave_object_index[layer_index(level_row(drawing_row), level_column(drawing_column))]; i;
             i = object_list[i].next_object)
            count++;
        return count;
    }
    int arrows = 0;
};

// Several coins on one grid give a single message with their sum. Coins laid as 4, 1, 2 are still
// named copper, silver, gold, and the two bronze ones of the last case are named once while both
// are counted.
TEST_F(Pickup, GoldIsAlwaysTakenAndNamedByItsKinds) {
    const struct {
        std::vector<int> svals;
        const char* message;
    } cases[] = {
        // Named in the order of their kinds: bronze 0, copper 1, silver 2, gold 4.
        {{1}, "You have found 30 gold pieces worth of copper."},
        {{2, 1}, "You have found 60 gold pieces worth of copper and silver."},
        {{4, 1, 2}, "You have found 90 gold pieces worth of copper, silver, and gold."},
        {{0, 4, 0}, "You have found 90 gold pieces worth of bronze and gold."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        build_level(corridor);
        // Set anew for each case, as the purse outlives build_level: one coin of 30 then gives 130
        // and three give 190.
        player->gold_pieces = 100;
        for (int sval : c.svals) put_coins(sval, 30);
        std::string dump = play_level("-6");  // even a jump takes it
        EXPECT_EQ(play_messages(), strings{c.message});
        int total = 100 + 30 * static_cast<int>(c.svals.size());
        EXPECT_EQ(player->gold_pieces, total);
        EXPECT_EQ(pile_size(1, 2), 0);
        std::string shown = std::to_string(total);
        // The purse is right-aligned in ten columns after "AU", so 130 is preceded by seven
        // spaces.
        EXPECT_EQ(dump_row(dump, 6), "AU" + std::string(10 - shown.size(), ' ') + shown);
    }
}

// The minus before the direction reverses always_pickup for that one step: with the option on the
// jump only looks, with it off the jump is what takes.
TEST_F(Pickup, AStepPicksUpUnderAlwaysPickupAndAJumpOnlyLooks) {
    const struct {
        const char* key;
        bool always_pickup, taken;
    } cases[] = {{"6", true, true}, {"-6", true, false}, {"6", false, false}, {"-6", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.always_pickup ? " always" : ""));
        build_level(corridor);
        // Arrows taken in an earlier case would stack with the new ones, giving 6 instead of 3,
        // and would still fill slot 0 where nothing should be taken. The count and the weight are
        // separate fields and are reset with the slots.
        std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
        player->pack_count = 0;
        player->carried_weight = 0;
        put_object(1, 2, arrows, 3);
        options->option_values[opt_always_pickup] = c.always_pickup;
        play_level(c.key);
        EXPECT_EQ(play_messages(),
                  strings{c.taken ? "You have 3 Reed Arrows (1d4) (a)." : "You see 3 Reed Arrows (1d4)."});
        EXPECT_EQ(inventory[0].kind == arrows, c.taken);
        EXPECT_EQ(pile_size(1, 2), c.taken ? 0 : 1);
    }
}

// Objects chosen from the list cost 10 each up to a ceiling of 100: three cost 30, one costs 10,
// and twelve cost 100 rather than 120. An object handed over in command_item costs 1.
TEST_F(Pickup, ThePickUpCommandSpendsTenPerObjectAndAChosenOneSpendsOne) {
    build_level(corridor);
    for (int kind : {1, 2, 3}) put_object(1, 1, kind);
    player->energy_spent = 0;
    // The list is lettered afresh after a pickup, so "a" names the first object that is still
    // there each time.
    play("aaa", cmd_pick_up);
    EXPECT_EQ(player->energy_spent, 30);
    EXPECT_EQ(player->pack_count, 3);
    EXPECT_EQ(pile_size(1, 1), 0);

    // Escape stops the choosing; what was taken is paid for.
    build_level(corridor);
    for (int kind : {1, 2, 3}) put_object(1, 1, kind);
    play("a\\e", cmd_pick_up);
    EXPECT_EQ(player->energy_spent, 10);
    EXPECT_EQ(pile_size(1, 1), 2);

    // Twelve objects cost a whole turn, not more.
    build_level(corridor);
    std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
    player->pack_count = 0;
    for (int kind = 1; kind <= 12; kind++) put_object(1, 1, kind);
    play("aaaaaaaaaaaa", cmd_pick_up);
    EXPECT_EQ(player->energy_spent, 100);
    EXPECT_EQ(pile_size(1, 1), 0);

    // An object chosen beforehand (from the item menu) is carried at once.
    build_level(corridor);
    int chosen = put_object(1, 1, arrows, 2);
    // A floor object is passed as its negated index. The command must use it without a prompt and
    // set the field back to 0, or the next command would find it still chosen.
    player->command_item = static_cast<int16_t>(-chosen);
    player->energy_spent = 0;
    play("", cmd_pick_up);
    EXPECT_FALSE(waited_at_end);
    EXPECT_EQ(player->energy_spent, 1);
    EXPECT_EQ(pile_size(1, 1), 0);
    EXPECT_EQ(player->command_item, 0);
    // One that is not under the player is not.
    chosen = put_object(1, 3, arrows, 2);
    player->command_item = static_cast<int16_t>(-chosen);
    // The refused pickup must leave 0 here; without the reset the 1 spent by the case before could
    // remain and hide the result.
    player->energy_spent = 0;
    play("", cmd_pick_up);
    EXPECT_EQ(player->energy_spent, 0);
    EXPECT_EQ(pile_size(1, 3), 1);
}

TEST_F(Pickup, APileOfThirtyListsTwentyThree) {
    for (int kind = 1; kind <= 30; kind++) put_object(1, 2, kind);
    // With the option off the step only describes the pile, so all thirty objects are still there
    // when the pick-up command lists them. The letters a to w are 23 entries, which leaves seven
    // objects unlisted.
    options->option_values[opt_always_pickup] = 0;
    play_level("6");
    EXPECT_EQ(play_messages(), strings{"You see a pile of 23 items."});
    // Picking up offers the 23 the list holds.
    std::string dump = play("", cmd_pick_up);
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(dump, 0), "(Floor: a-w, * to see, ESC) Get which item?");
}

TEST_F(Pickup, ArrowsTaggedForFiringGoIntoAnEmptyQuiverSlotAndOthersOnlyJoinAStack) {
    // Tagged: into the empty quiver.
    int tagged = put_object(1, 2, arrows, 5);
    object_list[tagged].note = intern_text("@f0");
    play_level("6");
    EXPECT_EQ(inventory[quiver_first_slot].kind, arrows);
    EXPECT_EQ(inventory[quiver_first_slot].number, 5);
    EXPECT_EQ(player->pack_count, 0);
    EXPECT_EQ(player->quiver_slots_used, 1);
    EXPECT_EQ(player->equipment_count, 1);
    // An object that is carried must be cut from the floor chain; a link left in the slot would
    // tie the quiver to objects on the floor.
    EXPECT_EQ(inventory[quiver_first_slot].next_object, 0);
    EXPECT_EQ(player->carried_weight, 5 * inventory[quiver_first_slot].weight);
    EXPECT_EQ(play_messages(), strings{"You have 5 Reed Arrows (1d4) {@f0} (0)."});

    // Untagged ones join the quiver's stack of their kind.
    build_level(corridor);
    put_object(1, 2, arrows, 4);
    play_level("6");
    // The 5 arrows from the first part are still in the quiver after build_level, so 5 + 4 = 9.
    // The missing tag on the new ones does not keep them out of the tagged stack.
    EXPECT_EQ(inventory[quiver_first_slot].number, 9);
    EXPECT_EQ(player->pack_count, 0);

    // With an empty quiver they go into the pack.
    build_level(corridor);
    std::memset(static_cast<void*>(inventory), 0, inventory_size * sizeof(object));
    player->quiver_slots_used = player->pack_count = 0;
    put_object(1, 2, arrows, 4);
    play_level("6");
    EXPECT_EQ(inventory[quiver_first_slot].kind, 0);
    EXPECT_EQ(inventory[0].kind, arrows);
    // Marked for pickup ("=g"), an object is taken even by a jump.
    build_level(corridor);
    object_list[put_object(1, 2, 1)].note = intern_text("=g");
    play_level("-6");
    EXPECT_EQ(inventory[0].kind, 1) << "food goes before arrows";
}

TEST_F(Pickup, AnArtifactCarriedIsStampedWithTheTurnAndTheLevelOnce) {
    artifact* a = artifact_record(1);
    ASSERT_NE(a, nullptr);
    // The artifact record is shared by the whole program, so its created field is put back at the
    // end.
    const uint32_t kept = a->created;
    for (uint32_t before : {0u, 1u, 77u}) {
        SCOPED_TRACE(before);
        build_level(corridor);
        int index = put_object(1, 1, find_kind_index(a->tval, a->sval));
        object_list[index].artifact = 1;
        a->created = before;
        game_turn = 0x1234567;
        player->character_level = 12;
        play("", cmd_pick_up);
        // The stamp holds the character level in the top 8 bits and the low 24 bits of the turn:
        // level 12 and turn 0x1234567 give 0x0C234567, the leading 1 of the turn being cut off.
        // Values 0 and 1 count as not yet stamped; 77 is an earlier stamp and stays.
        EXPECT_EQ(a->created, before < 2 ? (12u << 24 | 0x234567u) : before);
    }
    a->created = kept;
}

TEST_F(Pickup, AFullPackLeavesThePileWithTheReason) {
    for (int slot = 0; slot < pack_slot_count; slot++) {
        // A different kind in each slot, none of them kind 1 or 2, so the objects on the floor
        // have no stack to join and really need a free slot.
        init_object_from_kind(&inventory[slot], 100 + slot);
        inventory[slot].number = 1;
    }
    player->pack_count = pack_slot_count;
    put_object(1, 1, 1);
    play("", cmd_pick_up);
    EXPECT_EQ(take_messages(), strings{"You have no room for a Mushroom."});
    // The first object was refused and still lies there, so this makes a pile of two. With one
    // object the message names it; with more it speaks of the floor as a whole.
    put_object(1, 1, 2);
    play("", cmd_pick_up);
    EXPECT_EQ(take_messages(), strings{"You have no room for any of the items on the floor."});
    EXPECT_EQ(player->energy_spent, 0);
}

TEST_F(Pickup, UnderQueryFloorTheKeyThatClosesTheFloorListIsTheNextCommand) {
    options->option_values[opt_query_floor] = 1;
    options->option_values[opt_always_pickup] = 0;
    put_object(1, 2, arrows, 3);
    put_object(1, 2, 1);
    std::string dump = play_level("6");
    EXPECT_TRUE(waited_at_end);
    EXPECT_EQ(dump_row(dump, 0).rfind("You see:", 0), 0u) << dump_row(dump, 0);
    build_level(corridor);
    put_object(1, 2, arrows, 3);
    put_object(1, 2, 1);
    play_level("66");
    // The first 6 steps to column 2 and opens the list, the second closes it and is then read as a
    // step to column 3. Had the list swallowed the key, the player would stand at (1, 2).
    EXPECT_EQ(player_at(), std::make_pair(1, 3)) << "the 6 that closed the list walked on";

    // Picking up asks first under query_floor: Return takes, another key leaves it.
    build_level(corridor);
    put_object(1, 1, arrows, 3);
    play("x", [] { pick_up_floor(floor_pick_up); });
    EXPECT_EQ(pile_size(1, 1), 1);
    play("\\r", [] { pick_up_floor(floor_pick_up); });
    EXPECT_EQ(pile_size(1, 1), 0);
}

}  // namespace
