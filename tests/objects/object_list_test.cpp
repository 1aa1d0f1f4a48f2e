/*
 * Tests the functions that hand out, unlink, remove, move and compact the records of object_list.
 * The records form linked piles: a grid's pile starts at its entry in cave_object_index, a
 * monster's at its first_object, and next_object leads from one record to the next. The tests
 * build piles with drop and give, whose tags show afterwards which objects are left and in what
 * order, and check them together with object_max and object_count. A record with kind 0 is free,
 * and index 0 stands for no object, so the first usable record is 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "foundation/random.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "object_fixture.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

using ObjectList = ObjectListTest;
using tags = std::vector<uint32_t>;

// A copy of the whole list and the heads, to show that bad input changes nothing.
struct list_snapshot {
    // Holds fixture_object_limit records rather than only those below object_max, so that a stray
    // write past the used part is noticed too.
    std::vector<object> records;
    std::vector<int16_t> heads;
    int16_t max, count;
    int16_t monster_heads[fixture_monster_limit];
    list_snapshot(const monster* monsters) : records(object_list, object_list + fixture_object_limit),
                                             heads(cave_object_index, cave_object_index + level_grid_count),
                                             max(object_max), count(object_count) {
        for (int m = 0; m < fixture_monster_limit; m++) monster_heads[m] = monsters[m].first_object;
    }
    bool operator==(const list_snapshot& o) const {
        // Comparing the bytes catches a change in any field of a record, links and tags included,
        // without listing the fields here.
        return std::memcmp(records.data(), o.records.data(), records.size() * sizeof(object)) == 0 &&
               heads == o.heads && max == o.max && count == o.count &&
               std::memcmp(monster_heads, o.monster_heads, sizeof monster_heads) == 0;
    }
};

// Records 1 to 398 start in use, so the claim has no gap to fill and takes 399, the old
// object_max, which then rises to the limit of 400. After that only a freed record can be given
// out.
TEST_F(ObjectList, SlotsComeFromTheTopThenFromFreedRecords) {
    use_object_limit(400);
    object_max = 399;
    object_count = 398;
    for (int i = 1; i < 399; i++) object_list[i].kind = k_potion;
    EXPECT_EQ(claim_object_slot(), 399);
    EXPECT_EQ(object_max, 400);
    EXPECT_EQ(object_count, 399);
    // The claim leaves the kind to its caller. With kind 0 the record would still count as free,
    // and the list would not be full for the next claim.
    object_list[399].kind = k_potion;

    // Full during generation: silent.
    EXPECT_EQ(claim_object_slot(), 0);
    EXPECT_EQ(logged_messages(), 0);
    level_ready = 1;
    EXPECT_EQ(claim_object_slot(), 0);
    EXPECT_EQ(last_message(), "Too many objects!");
    EXPECT_EQ(object_count, 399);

    // Two records are freed and the count goes from 399 to 397. The claim picks the lower one, 17
    // rather than 250, and brings the count to 398, while object_max stays because no record was
    // added at the top.
    object_list[250].kind = 0;
    object_list[17].kind = 0;
    object_count -= 2;
    EXPECT_EQ(claim_object_slot(), 17);
    EXPECT_EQ(object_max, 400);
    EXPECT_EQ(object_count, 398);
}

// New objects go on top, so the tags read in the reverse of the dropping order. Unlinking only
// takes a record out of its pile; removing also clears it and lowers object_count.
TEST_F(ObjectList, UnlinkingAndRemovingKeepTheRestOfThePile) {
    int first = drop(k_potion, 5, 6, 3), middle = drop(k_potion, 5, 6, 2), top = drop(k_potion, 5, 6, 1);
    ASSERT_EQ(pile_tags(5, 6), (tags{1, 2, 3}));
    unlink_object_from_pile(middle);
    EXPECT_EQ(pile_tags(5, 6), (tags{1, 3}));
    EXPECT_EQ(object_list[middle].next_object, 0);
    EXPECT_EQ(object_list[middle].kind, k_potion);  // only unlinked
    EXPECT_EQ(object_count, 3);
    unlink_object_from_pile(middle);  // no longer in its pile: nothing happens
    EXPECT_EQ(pile_tags(5, 6), (tags{1, 3}));

    remove_object_index(top);
    EXPECT_EQ(pile_tags(5, 6), (tags{3}));
    EXPECT_EQ(object_list[top].kind, 0);
    EXPECT_EQ(object_count, 2);
    remove_object_index(first);
    EXPECT_EQ(cave_object_index[layer_index(5, 6)], 0);

    // Carried piles the same way, through the monster's head.
    int a = give(2, k_sword, 10), b = give(2, k_arrow, 11), c = give(2, k_scroll, 12);
    // c was given last and is the head, so monster 2 must now start at b. Removing a, the last in
    // the pile, then tests the other end, where b loses its successor.
    remove_object_index(c);
    EXPECT_EQ(carried_tags(2), (tags{11, 10}));
    remove_object_index(a);
    EXPECT_EQ(carried_tags(2), (tags{11}));
    EXPECT_EQ(monster_list[2].first_object, b);
    EXPECT_EQ(object_count, 2);  // the unlinked middle potion and b
    remove_object_index(middle);  // in no pile: only cleared
    EXPECT_EQ(object_list[middle].kind, 0);
    EXPECT_EQ(object_count, 1);
    expect_consistent_piles();
}

TEST_F(ObjectList, BadIndexesAndFreeRecordsChangeNothing) {
    drop(k_potion, 5, 6, 1);
    int freed = drop(k_potion, 5, 6, 2);
    give(1, k_sword, 3);
    remove_object_index(freed);
    const list_snapshot before(monsters);
    // The values cover zero, negative numbers, the first index past the used records, the limit, a
    // number far beyond it and a freed record inside the range.
    for (int index : {0, -1, -32768, static_cast<int>(object_max), fixture_object_limit, 30000, freed}) {
        unlink_object_from_pile(index);
        remove_object_index(index);
        relocate_object_index(index, 9);
        // The freed record is left out as a target because moving record 1 there is a proper move.
        // The other values must be refused as targets, object_max among them.
        if (index != freed) relocate_object_index(1, index);
        EXPECT_TRUE(list_snapshot(monsters) == before) << index;
    }
    relocate_object_index(1, 3);  // onto a live record
    EXPECT_TRUE(list_snapshot(monsters) == before);
}

TEST_F(ObjectList, AGridPileIsDeletedWholeAndOffLevelGridsAreIgnored) {
    drop(k_potion, 8, 9, 1);
    drop(k_sword, 8, 9, 2);
    int other = drop(k_sword, 8, 10, 3);
    clear_grid_objects(8, 9);
    EXPECT_EQ(cave_object_index[layer_index(8, 9)], 0);
    EXPECT_EQ(object_count, 1);
    EXPECT_EQ(object_list[1].kind, 0);
    EXPECT_EQ(object_list[2].kind, 0);
    EXPECT_EQ(object_list[other].kind, k_sword);
    const list_snapshot before(monsters);
    // Row 66 and column 198 are the first ones refused at the far edges. The pairs must be turned
    // away before they are made into an index for the pile heads.
    for (auto [y, x] : {std::pair{66, 0}, {0, 198}, {-1, 5}, {5, -1}, {255, 255}}) clear_grid_objects(y, x);
    EXPECT_TRUE(list_snapshot(monsters) == before);
}

// Moving a record means rewriting whatever points at it: the record before it in the pile, the
// grid's entry or the monster's first_object. The four moves cover these cases, each going into
// the record that the step before it freed.
TEST_F(ObjectList, RelocatingKeepsFloorAndCarriedLinks) {
    drop(k_potion, 5, 6, 3);
    int middle = drop(k_potion, 5, 6, 2);
    int top = drop(k_potion, 5, 6, 1);
    int held_last = give(3, k_sword, 20);
    int held_top = give(3, k_arrow, 21);
    int spare = drop(k_food, 1, 1, 99);
    remove_object_index(spare);
    relocate_object_index(middle, spare);
    EXPECT_EQ(pile_tags(5, 6), (tags{1, 2, 3}));
    EXPECT_EQ(object_list[middle].kind, 0);
    relocate_object_index(top, middle);
    EXPECT_EQ(cave_object_index[layer_index(5, 6)], middle);
    EXPECT_EQ(pile_tags(5, 6), (tags{1, 2, 3}));
    // The carried pile's head moves first, then the object below it, whose link now has to be
    // changed in the head's new record.
    relocate_object_index(held_top, top);
    EXPECT_EQ(monster_list[3].first_object, top);
    relocate_object_index(held_last, held_top);
    EXPECT_EQ(carried_tags(3), (tags{21, 20}));
    EXPECT_EQ(object_list[held_top].held_monster, 3);
    expect_consistent_piles();
}

TEST_F(ObjectList, SqueezingLeavesNoGapAndEveryPileItsObjects) {
    // Fill the list, then free every third record; piles mix floor and carried objects.
    for (uint32_t t = 1; t < fixture_object_limit; t++) {
        if (t % 4 == 0) {
            give(1 + static_cast<int>(t % 3), k_sword, t);
        } else {
            drop(k_potion, 5 + static_cast<int>(t % 3), 6, t);
        }
    }
    std::vector<tags> piles_before = {pile_tags(5, 6), pile_tags(6, 6), pile_tags(7, 6),
                                      carried_tags(1), carried_tags(2), carried_tags(3)};
    // The list was filled from empty, so tag t lies in record t and the removed tags are 1, 4, 7
    // and so on. These have t % 3 == 1, which puts them at row 6 or with monster 2: those two
    // piles end up empty and the other four must stay whole and in order.
    for (int i = 1; i < fixture_object_limit; i += 3) remove_object_index(i);
    int live = object_count;
    auto without_removed = [](tags pile) {
        std::erase_if(pile, [](uint32_t t) { return (t - 1) % 3 == 0; });
        return pile;
    };
    // A request for 0 frees nothing and only moves records down into the gaps, after which the
    // used records are 1 to live.
    shrink_object_list(0);
    EXPECT_EQ(logged_messages(), 0);  // squeezing alone says nothing
    EXPECT_EQ(object_count, live);
    EXPECT_EQ(object_max, live + 1);
    for (int i = 1; i < object_max; i++) EXPECT_NE(object_list[i].kind, 0) << i;
    std::vector<tags> piles_after = {pile_tags(5, 6), pile_tags(6, 6), pile_tags(7, 6),
                                     carried_tags(1), carried_tags(2), carried_tags(3)};
    for (size_t p = 0; p < piles_before.size(); p++) EXPECT_EQ(piles_after[p], without_removed(piles_before[p])) << p;
    expect_consistent_piles();
}

TEST_F(ObjectList, CompactionDeletesSquelchedKindsFirstAndNoArtifact) {
    use_object_limit(1024);
    seed_random(17);
    random_quick_mode = 0;
    kinds[k_scroll].squelch = 1;
    kinds[k_sword].level = 1;
    kinds[k_potion].level = 1;
    for (int m = 1; m < fixture_monster_limit; m++) {
        monsters[m].row = player_row + 1;
        monsters[m].column = static_cast<uint8_t>(player_column + m);
    }
    // Everything lies within 5 grids of the player; one object in five is squelched, some of
    // those artifacts; some cheap aware kinds; monsters carry a few.
    std::set<int> squelched, cheap, artifacts;
    for (int t = 1; t < 1024; t++) {
        int y = player_row - 2 + t % 5, x = player_column - 2 + (t / 5) % 5;
        // Up to 1023 this makes 204 scrolls, 68 of them artifacts, and 22 spikes. That leaves 136
        // + 22 = 158 objects that may go, well above the 64 asked for, so no sword or potion has
        // to be deleted.
        int kind = t % 5 == 0 ? k_scroll : t % 37 == 0 ? k_spike : t % 2 ? k_sword : k_potion;
        int i = t % 11 == 0 ? give(1 + t % 3, kind, t) : drop(kind, y, x, static_cast<uint32_t>(t));
        ASSERT_NE(i, 0);
        if (kind == k_scroll) squelched.insert(t);
        if (kind == k_spike) cheap.insert(t);
        if (kind == k_scroll && t % 3 == 0) {
            object_list[i].artifact = a_blade;
            artifacts.insert(t);
        }
    }
    ASSERT_EQ(object_count, 1023);
    shrink_object_list(64);
    EXPECT_EQ(last_message(), "Compacting objects...");
    EXPECT_TRUE(player->redraw_flags & redraw_map);
    EXPECT_TRUE(player->subwindow_flags & window_overhead_map);
    std::set<int> left;
    // Records change their index when the list is squeezed, so the survivors are recognised by the
    // tag in found_depth.
    for (int i = 1; i < object_max; i++) left.insert(static_cast<int>(object_list[i].found_depth));
    EXPECT_EQ(object_max, object_count + 1);
    EXPECT_LE(object_count, 1023 - 64);
    for (int t = 1; t < 1024; t++) {
        if (left.count(t)) continue;
        EXPECT_TRUE(squelched.count(t) || cheap.count(t)) << "deleted " << t;
        EXPECT_FALSE(artifacts.count(t)) << "deleted artifact " << t;
    }
    for (int t : cheap) EXPECT_FALSE(left.count(t)) << "kept cheap " << t;
    expect_consistent_piles();
}

// With three objects and a request for 64 the target can't be met, so the function has to stop
// once the list is empty. object_max falls to 1, not 0, as record 0 is not used for objects.
TEST_F(ObjectList, CompactionEndsWhenAskedForMoreThanExist) {
    seed_random(5);
    random_quick_mode = 0;
    drop(k_sword, 5, 6, 1);
    drop(k_potion, player_row, player_column, 2);
    give(1, k_scroll, 3);
    shrink_object_list(64);
    EXPECT_EQ(object_count, 0);
    EXPECT_EQ(object_max, 1);
}

TEST_F(ObjectList, ResetReleasesUnknownArtifactsOfUnfinishedOrPreservedLevels) {
    // The unknown artifact is released, its created mark cleared, if the level is not ready or the
    // preserve option is on. Only a ready level without the option loses it. The known artifact
    // keeps its mark in all four cases.
    const struct {
        uint8_t ready, preserve;
        bool released;
    } cases[] = {{0, 0, true}, {1, 1, true}, {1, 0, false}, {0, 1, true}};
    for (const auto& c : cases) {
        artifacts[a_blade].created = artifacts[a_speed].created = 1;
        int unknown = drop(k_sword, 5, 6, 1);
        object_list[unknown].artifact = a_blade;
        int known = give(2, k_sword, 2);
        object_list[known].artifact = a_speed;
        object_list[known].ident |= ident_known;
        drop(k_potion, 7, 8, 3);
        level_ready = c.ready;
        options->option_values[opt_adult_preserve] = c.preserve;
        reset_object_list();
        EXPECT_EQ(artifacts[a_blade].created, c.released ? 0u : 1u) << int(c.ready) << int(c.preserve);
        EXPECT_EQ(artifacts[a_speed].created, 1u);
        EXPECT_EQ(cave_object_index[layer_index(5, 6)], 0);
        EXPECT_EQ(cave_object_index[layer_index(7, 8)], 0);
        EXPECT_EQ(monster_list[2].first_object, 0);
        EXPECT_EQ(object_max, 1);
        EXPECT_EQ(object_count, 0);
        for (int i = 0; i < fixture_object_limit; i++) EXPECT_EQ(object_list[i].kind, 0);
    }
}

TEST_F(ObjectList, AGridHoldingAnArtifactTakesNoObjects) {
    EXPECT_TRUE(grid_takes_objects(5, 6));
    drop(k_sword, 5, 6, 1);
    drop(k_potion, 5, 6, 2);
    EXPECT_TRUE(grid_takes_objects(5, 6));
    // Record 1 is the sword, dropped first and so at the bottom. The check must walk the whole
    // pile, since its head is an ordinary potion.
    object_list[1].artifact = a_blade;  // under the potion
    EXPECT_FALSE(grid_takes_objects(5, 6));
    set_grid_feature(5, 7, feat_permanent);
    EXPECT_FALSE(grid_takes_objects(5, 7));
}

}  // namespace
