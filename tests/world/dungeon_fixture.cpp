/*
 * Prepares the global game state that generator tests share and reads the results back out of it.
 * SetUp puts the list limits in place before the base fixture starts and the lists are allocated;
 * TearDown releases the lists in the opposite order. The message helpers read the log that
 * start_message_log allocates.
 */
#include "world/dungeon_fixture.h"

#include "interface/game_link.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/generate.h"
#include "world/level_layers.h"

void DungeonTest::SetUp() {
    sizes.record.level_object_max = 1024;
    sizes.record.level_monster_max = 1024;
    GenerationTest::SetUp();
    allocate_object_lists();
    allocate_monster_list();
    reset_option_record();
    quest_list = quests;
    game_turn = 20000;
    last_level_turn = 0;
    player->current_depth = 1;
}

void DungeonTest::TearDown() {
    // The quests array is a member of the fixture, so the global pointer must not outlive it.
    quest_list = nullptr;
    character_ready = 0;
    release_message_log();
    release_monster_list();
    release_object_lists();
    GenerationTest::TearDown();
}

void DungeonTest::generate(int depth, uint32_t seed) {
    GenerationTest::seed(seed);
    player->current_depth = static_cast<int16_t>(depth);
    generate_new_level();
}

std::vector<uint8_t> DungeonTest::features() { return std::vector<uint8_t>(cave_feature, cave_feature + level_grid_count); }

int DungeonTest::count_features(int first, int last) {
    int count = 0;
    for (int i = 0; i < level_grid_count; i++) count += cave_feature[i] >= first && cave_feature[i] <= last;
    return count;
}

void DungeonTest::start_message_log() {
    allocate_message_log();
    character_ready = 1;
    options->option_values[opt_auto_more] = 1;
}

std::vector<std::string> DungeonTest::logged_messages() {
    std::vector<std::string> texts;
    for (int age = count_logged_messages() - 1; age >= 0; age--) texts.push_back(get_logged_message_text(age));
    return texts;
}

int DungeonTest::times_logged(const std::string& text) {
    int times = 0;
    for (const std::string& shown : logged_messages()) {
        if (shown == text) times++;
        // A folded repeat carries its number behind the text: for "Bang", an entry that begins
        // "Bang <3" adds 3, because stoi stops at the first character that is not a digit.
        if (shown.rfind(text + " <", 0) == 0) times += std::stoi(shown.substr(text.size() + 2));
    }
    return times;
}
