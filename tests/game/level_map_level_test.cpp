// A map given for the run makes its first level: a lit dungeon level inside permanent rock with
// the map's features, objects, sleeping monsters and the player at its start; the next level
// is built as usual.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <vector>

#include "data/object_records.h"
#include "data/records.h"
#include "interface/player_record.h"
#include "objects/generate.h"
#include "monsters/monster_record.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "world/generate.h"
#include "world/level_layers.h"
#include "world/level_map.h"
#include "game_fixture.h"

namespace {

// Clears the two globals the tests set, so neither outlives the test that set it.
class LevelMapLevel : public GameTest {
protected:
    void TearDown() override {
        // The pointer refers to a record owned by a unique_ptr inside the test. Generation clears
        // it, but a test that stops at an ASSERT before generating would otherwise leave it
        // dangling for the next one.
        pending_level_map = nullptr;
        level_map_refusal_hook = nullptr;
        GameTest::TearDown();
    }
};

TEST_F(LevelMapLevel, TheFirstLevelIsTheMapAndTheNextIsBuilt) {
    auto map = std::make_unique<level_map_record>();
    // Settings and legend come first, a blank line ends them, and the rest is the drawing. Its
    // first character lands on grid (1, 1), so drawing row r, column c is checked at (r + 1, c +
    // 1): the '@' in row 2, column 2 is the player at (3, 3).
    const std::string text = "T=20\nk=1,39:0:300:1\nr=1,m2\nd=1:dark\n\n######\n#.T.r#\n#k@.d#\n######\n   #\n";
    char error[200];
    ASSERT_TRUE(parse_level_map(text.data(), text.size(), map.get(), error, sizeof error)) << error;
    // Starting from depth 0 makes the depth of 1 checked below a result of the generation.
    player->current_depth = 0;
    pending_level_map = map.get();
    generate_new_level();

    EXPECT_EQ(player->current_depth, 1) << "a dungeon level";
    EXPECT_EQ(pending_level_map, nullptr) << "used once";
    EXPECT_EQ(player->grid_row, 3);
    EXPECT_EQ(player->grid_column, 3);
    // The player is marked in the monster layer by -1, while positive values there are slots of
    // monster_list.
    EXPECT_EQ(cave_monster_index[layer_index(3, 3)], -1);
    auto feature = [](int row, int column) { return cave_feature[layer_index(row, column)]; };
    EXPECT_EQ(feature(1, 1), feat_granite);
    EXPECT_EQ(feature(2, 2), feat_floor);
    EXPECT_EQ(feature(2, 3), 20);
    EXPECT_EQ(feature(5, 4), feat_granite);
    EXPECT_EQ(feature(5, 1), feat_solid_permanent) << "a space is rock";
    EXPECT_EQ(feature(0, 0), feat_solid_permanent);
    EXPECT_EQ(feature(30, 100), feat_solid_permanent);
    // Flags are indexed with pack_grid and the other layers with layer_index; the two are not
    // interchangeable.
    EXPECT_TRUE(cave_flags[pack_grid(2, 2)] & grid_glowing);
    EXPECT_FALSE(cave_flags[pack_grid(30, 100)] & grid_glowing);
    EXPECT_EQ(feature(3, 5), feat_floor);
    EXPECT_FALSE(cave_flags[pack_grid(3, 5)] & (grid_glowing | grid_remembered)) << "a dark grid";
    EXPECT_EQ(level_ready, 1);

    int torch = cave_object_index[layer_index(3, 2)];
    // An index of 0 means no object, so the test stops here before looking one up with it.
    ASSERT_GT(torch, 0);
    EXPECT_EQ(object_list[torch].tval, 39);
    EXPECT_EQ(object_list[torch].pval, 300);
    EXPECT_EQ(object_list[torch].number, 1);
    EXPECT_EQ(feature(3, 2), feat_floor);
    int urchin = cave_monster_index[layer_index(2, 5)];
    ASSERT_GT(urchin, 0);
    EXPECT_EQ(monster_list[urchin].race, 2);

    EXPECT_GT(monster_list[urchin].sleep_counter, 0) << "asleep";

    // The first call cleared pending_level_map, so the same call now takes the ordinary path. The
    // map's feature 20 at (2, 3) serves as the sign of the old level.
    generate_new_level();
    EXPECT_NE(feature(2, 3), 20) << "the next level is generated";
}

TEST_F(LevelMapLevel, LegendMonstersMayBeAwakeWithTheirOwnHitPointsAndUnknownRacesAreRefused) {
    auto map = std::make_unique<level_map_record>();
    // The legend gives one race in three states: awake, awake with 7 hit points, and asleep with
    // 300. Leaving out "awake" keeps the monster asleep even when hit points are given.
    const std::string text = "a=1,m2:awake\nh=1,m2:awake:hp7\nz=1,m2:hp300\n\n@ahz\n";
    char error[200];
    ASSERT_TRUE(parse_level_map(text.data(), text.size(), map.get(), error, sizeof error)) << error;
    ASSERT_TRUE(check_level_map_races(*map, error, sizeof error)) << error;
    pending_level_map = map.get();
    generate_new_level();
    // The single row "@ahz" starts at (1, 1), so the player has column 1 and the monsters stand in
    // columns 2, 3 and 4.
    const monster& awake = monster_list[cave_monster_index[layer_index(1, 2)]];
    const monster& hurt = monster_list[cave_monster_index[layer_index(1, 3)]];
    const monster& sleeper = monster_list[cave_monster_index[layer_index(1, 4)]];
    EXPECT_EQ(awake.race, 2);
    EXPECT_EQ(awake.sleep_counter, 0);
    EXPECT_EQ(hurt.sleep_counter, 0);
    EXPECT_EQ(hurt.hit_points, 7);
    EXPECT_EQ(hurt.max_hit_points, 7);
    EXPECT_GT(sleeper.sleep_counter, 0);
    EXPECT_EQ(sleeper.hit_points, 300);

    const std::string unknown = "a=1,m2\nb=1,m30000:awake\n\n@ab\n";
    // Parsing accepts race 30000 because it does not compare the number with the race table;
    // check_level_map_races does that separately and names the legend line.
    ASSERT_TRUE(parse_level_map(unknown.data(), unknown.size(), map.get(), error, sizeof error)) << error;
    EXPECT_FALSE(check_level_map_races(*map, error, sizeof error));
    EXPECT_STREQ(error, "line 2: unknown monster race 30000");
}

// The hook's lambda captures nothing, so the reasons are gathered at namespace scope; the test
// empties the list before it generates.
std::vector<std::string> refusals;

TEST_F(LevelMapLevel, AnArtifactOfTheLegendIsMadeOnceAndABadOneIsRefusedNamingItsLine) {
    int named = 0, unnamed = 0;
    // Finds the first artifact that can be made and the first record without a name. Zero stands
    // for "not found yet", which works because the search starts at 1.
    for (int a = 1; a < limits->artifact_count && (!named || !unnamed); a++) {
        const artifact& art = artifact_table[a];
        if (!named && art.name && !art.created && lookup_kind_quietly(art.tval, art.sval)) named = a;
        if (!unnamed && !art.name) unnamed = a;
    }
    ASSERT_TRUE(named && unnamed);
    refusals.clear();
    level_map_refusal_hook = [](const char* reason) { refusals.push_back(reason); };
    auto map = std::make_unique<level_map_record>();
    const std::string text = "A=1,a" + std::to_string(named) + "\nB=1,a" + std::to_string(unnamed) +
                             "\nC=1,a300\n\n#####\n#@AA#\n#BC.#\n#####\n";
    char error[200];
    ASSERT_TRUE(parse_level_map(text.data(), text.size(), map.get(), error, sizeof error)) << error;
    pending_level_map = map.get();
    generate_new_level();

    const int made = cave_object_index[layer_index(2, 3)];
    ASSERT_GT(made, 0);
    EXPECT_EQ(object_list[made].artifact, named);
    EXPECT_EQ(object_list[made].tval, artifact_table[named].tval);
    EXPECT_EQ(object_list[made].to_h, artifact_table[named].to_h);
    if (artifact_table[named].activation) {
        EXPECT_EQ(object_list[made].extra_kind, extra_power_activation) << "it activates as a found one does";
        EXPECT_EQ(object_list[made].extra_index, artifact_table[named].activation);
    }
    EXPECT_EQ(artifact_table[named].created, 1u);
    // A refused artifact leaves its grid without an object, and the rest of the map is still
    // built.
    EXPECT_EQ(cave_object_index[layer_index(2, 4)], 0);
    // The order follows the drawing, read row by row, but each number is the line of the legend
    // entry, not of the map row that used it.
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "line 1: artifact " + std::to_string(named) + " is made already",
                            "line 2: artifact " + std::to_string(unnamed) + " has no record",
                            "line 3: artifact 300 is past the table",
                        }));
    // The mark that an artifact was made is in artifact_table and not on the level. Clearing it
    // lets a later search for an uncreated artifact pick this one again.
    artifact_table[named].created = 0;
}

}  // namespace
