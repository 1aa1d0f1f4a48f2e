#pragma once
// The whole generator on the test level: the builder's record and the test level of
// GenerationTest, list limits of 1024 objects and monsters, both lists, default options,
// an empty quest list the tests fill, and a game turn well past the last level.
#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/data_file.h"
#include "world/generation_fixture.h"

class DungeonTest : public GenerationTest {
protected:
    test_limits sizes;
    quest_record quests[quest_count]{};

    void SetUp() override;
    void TearDown() override;

    void set_quest(int depth) { quests[0].level = depth; }
    // Builds a whole level at the depth from the seed.
    static void generate(int depth, uint32_t seed);
    // The features of the whole level, by layer index.
    static std::vector<uint8_t> features();
    static int count_features(int first, int last);
    // Turns on the messages' log (with a character in play and auto_more, nothing waits for a
    // key) and collects what was shown since.
    static void start_message_log();
    static std::vector<std::string> logged_messages();
    // How many times the text was logged, repeats counted.
    static int times_logged(const std::string& text);
};
