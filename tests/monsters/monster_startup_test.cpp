#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/records.h"
#include "data/startup.h"
#include "game/game_start.h"
#include "interface/player_record.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_races.h"
#include "monsters/race_allocation.h"
#include "support/data_file.h"
#include "support/headless.h"
#include "support/test_library.h"
#include "world/level_layers.h"

namespace {

using MonsterStartUp = HeadlessTermTest;

TEST_F(MonsterStartUp, TheListsLiveFromStartUpToRelease) {
    {
        test_library lib;
        init_game_data();
        ASSERT_NE(monster_list, nullptr);
        ASSERT_NE(monster_lore, nullptr);
        EXPECT_EQ(monster_list_limit(), 32);
        EXPECT_EQ(monster_list_end, 1);
        // The fixture library's two races can be placed and named.
        ASSERT_TRUE(put_player_on_grid(30, 100));
        set_grid_feature(30, 104, 1);
        ASSERT_TRUE(place_single_monster(30, 104, 2, false));
        EXPECT_STREQ(race_name(monster_list[1].race), "Cellar wight");
        EXPECT_EQ(lore_record(2), &monster_lore[2]);
        EXPECT_EQ(lore_record(3), nullptr);
        player->current_depth = 0;
        EXPECT_EQ(pick_monster_race(0), 1);  // the rat is the only town race
        clear_monster_list();
        release_game_data();
        EXPECT_EQ(monster_list, nullptr);
        EXPECT_EQ(monster_lore, nullptr);
        release_game_data();  // twice is harmless
    }
}

TEST_F(MonsterStartUp, MoreLevelMonstersThanSixteenBitSlotsStopStartUp) {
    test_library lib;
    std::string limits_text = lib.read("edit/limits.txt");
    lib.write("edit/limits.txt", limits_text.replace(limits_text.find("M:M:32"), 6, "M:M:32768"));
    // The limits file holds the count to what the 16-bit slots take.
    EXPECT_EQ(run_until_fatal(init_game_data), "Error in 'limits.txt' file.");
    EXPECT_EQ(monster_list, nullptr);
    release_game_data();
    limits_text = lib.read("edit/limits.txt");
    lib.write("edit/limits.txt", limits_text.replace(limits_text.find("M:M:32768"), 9, "M:M:32767"));
    // Caches written within the same clock tick as the text would look current.
    std::filesystem::remove_all(lib.path("data"));
    std::filesystem::create_directories(lib.path("data"));
    build_lib_paths(lib.root.c_str());
    init_game_data();
    EXPECT_EQ(monster_list_limit(), 32767);
}

}  // namespace
