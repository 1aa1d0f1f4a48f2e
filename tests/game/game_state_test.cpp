/*
 * Checks which depths depth_has_quest accepts, first with quest_list null and then with it pointed
 * at a local array holding zero-depth records, and puts the original pointer back at the end.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

namespace {

TEST(Quests, OnlyADungeonDepthOfAQuestHasOne) {
    quest_record* allocated = quest_list;
    quest_list = nullptr;
    EXPECT_FALSE(depth_has_quest(5));  // no quests yet
    quest_record quests[quest_count] = {{0}, {5}, {0}, {99}};
    quest_list = quests;
    const struct {
        int depth;
        bool expected;
    } cases[] = {{0, false}, {5, true}, {99, true}, {6, false}, {-5, false}};
    for (const auto& c : cases) EXPECT_EQ(depth_has_quest(c.depth), c.expected) << c.depth;
    quest_list = allocated;
}

}  // namespace
