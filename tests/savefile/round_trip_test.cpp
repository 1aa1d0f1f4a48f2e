// Save, start afresh, load, save again: the game comes back field by field and the second file
// is the first byte for byte.
#include <gtest/gtest.h>

#include "savefile_fixture.h"

namespace {

class RoundTrip : public SavefileTest {
protected:
    // Saves the sample, loads it into a fresh run and saves again.
    void check_round_trip(const sample_game_sizes& sizes) {
        bytes first = save_sample(sizes);
        ASSERT_FALSE(first.empty());
        game_snapshot saved = take_snapshot();
        start_afresh();
        savefile_seam = {77, 1767225600, true};
        ASSERT_TRUE(load_character_file());
        if (!sizes.dead) {
            expect_same_game(saved, take_snapshot());
            EXPECT_EQ(character_saved, 1);
        }
        EXPECT_TRUE(save_character_file());
        bytes second = read_bytes(path());
        EXPECT_EQ(first.size(), second.size());
        EXPECT_TRUE(first == second) << "the second save differs";
    }
};

TEST_F(RoundTrip, ATownGameComesBackWhole) {
    sample_game_sizes town;
    town.depth = 0;
    town.monsters = 3;
    town.floor_objects = 4;
    town.full_pack = false;
    check_round_trip(town);
}

TEST_F(RoundTrip, ADungeonGameWithFullListsAndLogComesBackWhole) {
    sample_game_sizes dungeon;
    dungeon.messages = 2047;
    dungeon.notes = 40;
    dungeon.monsters = 40;
    dungeon.carried_each = 3;
    dungeon.floor_objects = 60;
    check_round_trip(dungeon);
}

}  // namespace
