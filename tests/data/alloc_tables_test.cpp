/*
 * Builds the allocation tables and the artifact lists from small record arrays held in memory and
 * compares what comes out. The fixture points the global record tables at its own vectors and sets
 * the matching counts. A test then fills in a few records, calls a builder and reads the global
 * result tables and their counts. The builders take no arguments, so arrays and counts must be in
 * place before the call, and a test that replaces a vector has to publish its address and size
 * again. Tear-down releases the built tables and clears the record pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/alloc_tables.h"
#include "data/monster_records.h"
#include "data/object_records.h"
#include "support/data_file.h"

namespace {

using entry_list = std::vector<std::tuple<int, int, int>>;  // index, level, chance

// Copies a built table in its stored order, so comparing the result checks the sorting as well as
// the content. It also expects both working chances to equal base_chance just after a build. A
// mismatch there is reported without ending the walk.
entry_list entries_of(const alloc_entry* table, int count) {
    entry_list out;
    for (int i = 0; i < count; i++) {
        const alloc_entry& e = table[i];
        EXPECT_EQ(e.hooked_chance, e.base_chance);
        EXPECT_EQ(e.chance, e.base_chance);
        out.emplace_back(e.index, e.level, e.base_chance);
    }
    return out;
}

// Small record arrays published as the loaded tables, restored afterwards.
struct AllocTables : ::testing::Test {
    // The counts set here must agree with the vector lengths below, because the tables are
    // published as bare pointers that carry no length.
    test_limits sizes;
    std::vector<object_kind> kinds = std::vector<object_kind>(5);
    std::vector<monster_race> races = std::vector<monster_race>(4);
    std::vector<ego_item> egos = std::vector<ego_item>(3);
    std::vector<artifact> artifacts = std::vector<artifact>(30);

    void SetUp() override {
        sizes.record.object_kind_count = 5;
        sizes.record.monster_race_count = 4;
        sizes.record.ego_item_count = 3;
        sizes.record.artifact_count = 30;
        object_kind_table = kinds.data();
        monster_race_table = races.data();
        ego_item_table = egos.data();
        artifact_table = artifacts.data();
    }
    // Clears the record pointers as well as the built tables, since the vectors they point into
    // are destroyed with the fixture.
    void TearDown() override {
        release_allocation_tables();
        release_artifact_lists();
        object_kind_table = nullptr;
        monster_race_table = nullptr;
        ego_item_table = nullptr;
        artifact_table = nullptr;
    }
    // Writes (level, rarity) pairs into the first slots of kind k. Slots past the end of the list
    // keep their old values, so a shorter second list does not erase a longer first one.
    void set_kind(int k, std::vector<std::pair<int, int>> slots) {
        for (size_t i = 0; i < slots.size(); i++) {
            kinds[k].alloc_level[i] = static_cast<uint8_t>(slots[i].first);
            kinds[k].alloc_rarity[i] = static_cast<uint8_t>(slots[i].second);
        }
    }
};

TEST_F(AllocTables, TablesAreSortedByLevelThenIndexWithChanceHundredOverRarity) {
    set_kind(1, {{0, 1}, {30, 10}});  // A:0/1:30/10
    set_kind(2, {{5, 3}});
    set_kind(3, {{5, 200}});          // never picked by weight, but listed
    set_kind(4, {{0, 2}, {5, 1}});
    kinds[0].alloc_rarity[0] = 1;     // kind 0 is never allocated
    races[1] = monster_race{};
    races[1].level = 9;
    races[1].rarity = 4;
    races[2].level = 0;
    races[2].rarity = 1;
    races[3].level = 3;                // rarity 0: not generated at random
    egos[1].level = 20;
    egos[1].rarity = 3;
    egos[2].level = 1;
    egos[2].rarity = 1;

    ASSERT_EQ(build_allocation_tables(), 0);
    // Each slot in use gives an entry of its own, so kinds 1 and 4 appear twice. The chance is a
    // whole-number division: 100 / 3 gives 33 and 100 / 200 gives 0. At level 5 the tie between
    // kinds 2, 3 and 4 is settled by index.
    EXPECT_EQ(entries_of(object_alloc_table, object_alloc_count),
              (entry_list{{1, 0, 100}, {4, 0, 50}, {2, 5, 33}, {3, 5, 0}, {4, 5, 100}, {1, 30, 10}}));
    // Race 3 is missing because its rarity is 0. Race 1 gets 100 / 4 = 25 and follows race 2,
    // whose level is lower.
    EXPECT_EQ(entries_of(monster_alloc_table, monster_alloc_count), (entry_list{{2, 0, 100}, {1, 9, 25}}));
    EXPECT_EQ(entries_of(ego_alloc_table, ego_alloc_count), (entry_list{{2, 1, 100}, {1, 20, 33}}));
}

TEST_F(AllocTables, NoTownEntriesStopStartUp) {
    const struct {
        int kind_level, race_level;
        const char* fatal;
    } cases[] = {
        {1, 0, "No town objects!"},
        {0, 1, "No town monsters!"},
        {0, 0, ""},
    };
    // The other records keep rarity 0, so kind 1 and race 1 alone decide whether a level-0 entry
    // exists. An empty text means the build ran through.
    for (const auto& c : cases) {
        set_kind(1, {{c.kind_level, 1}});
        races[1].level = static_cast<uint8_t>(c.race_level);
        races[1].rarity = 1;
        EXPECT_EQ(run_until_fatal(build_allocation_tables), c.fatal);
        // Releases the tables after a stopped build too, so that the next case starts without any.
        release_allocation_tables();
    }
}

TEST_F(AllocTables, MoreEntriesThanASixteenBitCountAreAllKept) {
    // 9000 kinds with four slots each: 36000 entries.
    kinds.assign(9000, object_kind{});
    // Assigning 9000 records can move the vector's storage, so the pointer is published again
    // along with the new count.
    object_kind_table = kinds.data();
    sizes.record.object_kind_count = 9000;
    for (int k = 1; k < 9000; k++) set_kind(k, {{k % 100, 1}, {0, 2}, {50, 4}, {99, 5}});
    // Gives the monsters one level-0 entry; without it the build would stop with "No town
    // monsters!".
    races[1].rarity = 1;
    ASSERT_EQ(build_allocation_tables(), 0);
    // Kind 0 is left out, so there are 4 * 8999 = 35996 entries, more than a signed 16-bit count
    // can hold (32767).
    ASSERT_EQ(object_alloc_count, 4 * 8999);
    // Kind 1 reaches level 0 through its second slot, and no lower index is allocated. At the
    // other end, kind 8999 has 8999 % 100 = 99 and so shares the top level with the last slot of
    // the other kinds.
    EXPECT_EQ(object_alloc_table[0].index, 1);
    EXPECT_EQ(object_alloc_table[object_alloc_count - 1].index, 8999);
    EXPECT_EQ(object_alloc_table[object_alloc_count - 1].level, 99);
}

TEST_F(AllocTables, ArtifactsSplitIntoSpecialNormalAndNeither) {
    // Fills in one named record; a name of 1 just has to be nonzero. The lambda sets the INSTA_ART
    // bit but does not clear it, so a record made with insta true keeps it when made again.
    auto make = [&](int index, int tval, bool insta) {
        artifacts[index].name = 1;
        artifacts[index].tval = static_cast<uint8_t>(tval);
        if (insta) artifacts[index].flags3 = 1u << 24;
    };
    make(1, 23, false);
    make(22, 23, true);   // below 23: special whatever its flags
    make(23, 23, true);   // INSTA_ART: neither
    make(24, 23, false);  // normal
    make(25, 45, true);   // a special tval wins over INSTA_ART
    make(26, 66, false);
    artifacts[27].tval = 23;  // no name: neither
    // Record 28 takes three tvals in turn. Each makes it the fifth special artifact after 1, 22,
    // 25 and 26, and it comes last because the list runs in index order.
    for (int tval : {40, 55, 65}) {
        make(28, tval, false);
        build_artifact_lists();
        ASSERT_EQ(special_artifact_count, 5);
        EXPECT_EQ(special_artifact_list[4], 28);
    }
    // With tval 30 the same record moves to the normal list, which shows that a rebuild drops the
    // earlier entry.
    make(28, 30, false);
    build_artifact_lists();
    build_artifact_lists();  // a second call replaces the lists
    EXPECT_EQ(std::vector<int>(special_artifact_list, special_artifact_list + special_artifact_count),
              (std::vector<int>{1, 22, 25, 26}));
    EXPECT_EQ(std::vector<int>(normal_artifact_list, normal_artifact_list + normal_artifact_count),
              (std::vector<int>{24, 28}));
}

}  // namespace
