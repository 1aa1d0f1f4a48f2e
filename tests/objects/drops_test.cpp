// Objects reaching the floor on a small level: the pile insertion, where drops land, breakage,
// the rescue of artifacts, and placement on one grid.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "generation_fixture.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_list.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int centre_row = 20, centre_column = 50;
// Stored in found_depth to tell the object under test from those that pile_up laid. It can vanish
// when the object merges into a stack, so tests of merging look at the stack's number instead.
constexpr uint32_t dropped_tag = 777;

// A small level that is all plain floor with the player out of the way. Tests then flood or wall
// off grids until the outcome of a drop is forced, and find the dropped object again by its tag.
class Drops : public GenerationRules {
protected:
    void SetUp() override {
        GenerationRules::SetUp();
        use_object_limit(400);
        fill(0, 0, level_height - 1, level_width - 1, feat_floor);
        // The player stands well away unless a test moves him.
        put_player(player_row, player_column);
    }
    void TearDown() override {
        // The sound switch and hook are globals that one test sets. They are cleared here so that
        // a later test does not call into it.
        sound_enabled = 0;
        sound_hook = nullptr;
        GenerationRules::TearDown();
    }

    static void fill(int top, int left, int bottom, int right, uint8_t feature) {
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++) set_grid_feature(y, x, feature);
    }
    static void put_player(int y, int x) {
        // The old grid's mark is cleared before the new one is set, or the player would stand on
        // two grids. The check covers a position that is not on the level, which must not index
        // the layer.
        if (grid_on_level(player->grid_row, player->grid_column))
            cave_monster_index[layer_index(player->grid_row, player->grid_column)] = 0;
        player->grid_row = static_cast<int16_t>(y);
        player->grid_column = static_cast<int16_t>(x);
        cave_monster_index[layer_index(y, x)] = -1;
    }
    // Only the one grid at the offset from the centre is floor within reach.
    static void only_floor_at(int dy, int dx) {
        // Floods nine by nine grids, more than the reach of a drop, which goes three steps along a
        // row. The floor outside the block stays, and that is where an artifact without room can
        // still go.
        fill(centre_row - 4, centre_column - 4, centre_row + 4, centre_column + 4, feat_water);
        set_grid_feature(centre_row + dy, centre_column + dx, feat_floor);
    }
    // A pile of unknown swords, which never stack, and then the potions.
    void pile_up(int y, int x, int swords, int potions = 0) {
        for (int i = 0; i < swords; i++) drop(k_sword, y, x, 1);
        for (int i = 0; i < potions; i++) drop(k_potion, y, x, 2);
    }
    static object tagged(int kind, int number = 1) {
        object obj = prepared(kind);
        obj.number = static_cast<uint8_t>(number);
        obj.found_depth = dropped_tag;
        return obj;
    }
    // The grid of the first floor object with the tag; false when none lies anywhere.
    static bool where(uint32_t tag, int* y, int* x) {
        // Record 0 is not an object, so the search starts at 1. When nothing is found, y and x are
        // left as the caller had them.
        for (int i = 1; i < object_max; i++) {
            if (!object_list[i].kind || object_list[i].found_depth != tag) continue;
            *y = object_list[i].y;
            *x = object_list[i].x;
            return true;
        }
        return false;
    }
    // A sword that is artifact 1, made (as generation leaves it).
    object made_artifact() {
        add_artifact(1, tval_sword, 8, 1, 1, false);
        // Set by hand because the object was not rolled by the generator. Tests read it
        // afterwards: 1 means the artifact still counts as made, 0 that it was released.
        artifact_records[1].created = 1;
        object art = tagged(k_sword);
        art.artifact = 1;
        return art;
    }
    static int pile_size(int y, int x) { return static_cast<int>(pile_tags(y, x).size()); }
    static std::vector<std::string> messages() {
        std::vector<std::string> all;
        // Index 0 is the newest message. Walking down from the highest index puts the oldest
        // first, so back() is the newest.
        for (int i = count_logged_messages() - 1; i >= 0; i--) all.push_back(get_logged_message_text(i));
        return all;
    }
    static bool said(const std::string& text) {
        for (const std::string& m : messages())
            if (m == text) return true;
        return false;
    }
    // One of the two newest messages (the second may say why, in debug mode) says a single
    // object disappears; repeats are counted on it.
    static bool said_disappears() {
        for (int age = 0; age < 2 && age < count_logged_messages(); age++) {
            const std::string m = get_logged_message_text(age);
            if (m.rfind("The ", 0) == 0 && m.find(" disappears.") != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(Drops, APileTakesAStackingObjectIntoItsStackAndANewOneAtItsHead) {
    const int potion = drop(k_potion, 5, 5, 1);
    object more = tagged(k_potion, 3);
    // Merging returns the number of the record that is already there, and its count goes from 1 to
    // 1 + 3 = 4.
    EXPECT_EQ(add_to_floor_pile(5, 5, &more), potion);
    EXPECT_EQ(object_list[potion].number, 4);
    object sword = tagged(k_sword);
    // Stale values on purpose: the insertion must clear the holder and replace the link 9 with the
    // old head of the pile.
    sword.held_monster = 2;
    sword.next_object = 9;
    const int at = add_to_floor_pile(5, 5, &sword);
    ASSERT_GT(at, 0);
    EXPECT_EQ(cave_object_index[layer_index(5, 5)], at);
    EXPECT_EQ(object_list[at].next_object, potion);
    EXPECT_EQ(object_list[at].held_monster, 0);
    EXPECT_EQ(object_list[at].y, 5);
    EXPECT_EQ(object_list[at].x, 5);
    // Row level_height is the first one below the level and column -1 lies left of it. Both
    // inserts must return 0, the value that stands for no record.
    EXPECT_EQ(add_to_floor_pile(level_height, 5, &sword), 0);
    EXPECT_EQ(add_to_floor_pile(5, -1, &sword), 0);
    expect_consistent_piles();
}

TEST_F(Drops, CandidatesLieWithinTenSquaredStepsAndInSight) {
    struct row {
        int dy, dx;
        bool lands;
    };
    // Squared distances: 3,1 gives 10, 2,2 gives 8 and 0,3 gives 9, all within reach; 3,2 and -2,3
    // give 13 and 0,4 gives 16, so with no other floor near the object is lost.
    const row rows[] = {{3, 1, true}, {1, 3, true}, {-3, -1, true}, {2, 2, true}, {0, 3, true},
                        {3, 2, false}, {-2, 3, false}, {0, 4, false}};
    for (const row& r : rows) {
        reset_object_list();
        only_floor_at(r.dy, r.dx);
        object obj = tagged(k_sword);
        drop_object_near(&obj, never_breaks, centre_row, centre_column);
        int y = 0, x = 0;
        EXPECT_EQ(where(dropped_tag, &y, &x), r.lands) << r.dy << "," << r.dx;
        if (r.lands) {
            EXPECT_EQ(y, centre_row + r.dy);
            EXPECT_EQ(x, centre_column + r.dx);
        } else {
            EXPECT_TRUE(said_disappears()) << r.dy << "," << r.dx;
        }
    }
    // A wall between hides the grid beyond it.
    reset_object_list();
    only_floor_at(0, 3);
    // The offset 0,3 landed in the table above. With granite in between the distance is the same
    // but the line of sight is gone, so the refusal can come only from sight.
    set_grid_feature(centre_row, centre_column + 1, feat_granite);
    object hidden = tagged(k_sword);
    drop_object_near(&hidden, never_breaks, centre_row, centre_column);
    int y, x;
    EXPECT_FALSE(where(dropped_tag, &y, &x));
}

TEST_F(Drops, ThePlayersPileTakesUpToTwentyThenSpreads) {
    put_player(centre_row, centre_column);
    struct row {
        const char* what;
        int swords, potions;
        int kind;  // dropped
        bool stays;
    };
    // On the player's own grid a new object may bring the pile to 20 but not to 21. An object that
    // stacks adds no record, so it may still join a pile of 20, yet not one of 21.
    const row rows[] = {
        {"a new object onto 19", 19, 0, k_sword, true},
        {"a new object onto 20", 20, 0, k_sword, false},
        {"a stacking object onto 20", 19, 1, k_potion, true},
        {"a stacking object onto 21", 20, 1, k_potion, false},
    };
    for (const row& r : rows) {
        reset_object_list();
        // Resetting the list does not stand in for emptying the grid: the head index is cleared as
        // well, so that the next row's pile does not start on a stale link.
        cave_object_index[layer_index(centre_row, centre_column)] = 0;
        pile_up(centre_row, centre_column, r.swords, r.potions);
        object obj = tagged(r.kind);
        drop_object_near(&obj, player_drop, centre_row, centre_column);
        int y = 0, x = 0;
        // A potion that merged no longer has a record with the tag, so not finding one is accepted
        // for potions.
        ASSERT_TRUE(where(dropped_tag, &y, &x) || r.kind == k_potion) << r.what;
        // For a potion, staying means that the pile has as many records as before and the stack at
        // its head, laid last by pile_up, went from 1 to 2. A sword is judged by its grid.
        const bool on_own_grid = r.kind == k_potion ? pile_size(centre_row, centre_column) == r.swords + r.potions &&
                                                          object_list[cave_object_index[layer_index(centre_row, centre_column)]].number == 2
                                                    : y == centre_row && x == centre_column;
        EXPECT_EQ(on_own_grid, r.stays) << r.what;
        if (!r.stays) {
            EXPECT_EQ(grid_distance(centre_row, centre_column, y, x), 1) << r.what;  // the nearest empty grid
        }
        EXPECT_FALSE(said("You feel something roll beneath your feet.")) << r.what;
    }
}

TEST_F(Drops, AFullPileTakesOnlyWhatMergesHiddenObjectsCounted) {
    only_floor_at(0, 0);
    // 22 swords and a potion make the full 23. The next potion joins the stack and leaves 23
    // records, while a sword would need a 24th and no other grid within reach is floor.
    pile_up(centre_row, centre_column, 22, 1);
    object potion = tagged(k_potion);
    drop_object_near(&potion, never_breaks, centre_row, centre_column);
    EXPECT_EQ(pile_size(centre_row, centre_column), 23);
    EXPECT_FALSE(said_disappears());
    object sword = tagged(k_sword);
    drop_object_near(&sword, never_breaks, centre_row, centre_column);
    EXPECT_EQ(pile_size(centre_row, centre_column), 23);
    EXPECT_TRUE(said_disappears());

    // Twenty shown and three hidden by squelching make a full pile too.
    reset_object_list();
    cave_object_index[layer_index(centre_row, centre_column)] = 0;
    pile_up(centre_row, centre_column, 20);
    for (int i = 0; i < 3; i++) drop(k_spike, centre_row, centre_column, 3);
    // Set after the spikes are laid, so they are in the pile first and become hidden there. Were
    // hidden records left out of the count, the pile would pass for 20 and the sword would land.
    options->option_values[opt_hide_squelchable] = 1;  // the spikes are squelched and hidden
    kind_records[k_spike].squelch = 1;
    object late = tagged(k_sword);
    drop_object_near(&late, never_breaks, centre_row, centre_column);
    int y, x;
    EXPECT_FALSE(where(dropped_tag, &y, &x));
}

TEST_F(Drops, BreakageSparesArtifactsAndTheRollMessageNeedsAChanceAndThePlayer) {
    player->debug_mode_on = 1;
    object potion = tagged(k_potion, 2);
    // A chance of 100 breaks the object for certain. Two potions make the message plural, which is
    // why the check below expects "disappear." without an s.
    drop_object_near(&potion, 100, centre_row, centre_column);
    int y, x;
    EXPECT_FALSE(where(dropped_tag, &y, &x));
    const std::vector<std::string> said_now = messages();
    ASSERT_GE(said_now.size(), 2u);
    // In debug mode the reason follows as a message of its own, so it is the newest and the
    // sentence about the object stands one before it.
    EXPECT_EQ(said_now[said_now.size() - 1], "Breakage (breakage).");
    EXPECT_EQ(said_now[said_now.size() - 2].rfind("The ", 0), 0u);
    EXPECT_EQ(said_now[said_now.size() - 2].substr(said_now[said_now.size() - 2].size() - 11), " disappear.");

    object art = made_artifact();
    // The same chance of 100 that broke the potions leaves the artifact whole: it lies on the
    // floor and still counts as made.
    drop_object_near(&art, 100, centre_row, centre_column);
    EXPECT_TRUE(where(dropped_tag, &y, &x));
    EXPECT_EQ(artifact_records[1].created, 1u);

    // On the player's grid: a monster's drop rolls under his feet, his own does not.
    reset_object_list();
    fill(0, 0, level_height - 1, level_width - 1, feat_floor);
    put_player(centre_row, centre_column);
    const int before = count_logged_messages();
    object own = tagged(k_sword);
    // The same grid is used twice and just the chance argument differs: with player_drop nothing
    // is said, with never_breaks the player feels the object roll.
    drop_object_near(&own, player_drop, centre_row, centre_column);
    EXPECT_EQ(count_logged_messages(), before);
    object monsters = tagged(k_potion);
    drop_object_near(&monsters, never_breaks, centre_row, centre_column);
    EXPECT_EQ(messages().back(), "You feel something roll beneath your feet.");
    // Not when it lands beside him.
    put_player(centre_row + 5, centre_column);
    const int quiet = count_logged_messages();
    object near = tagged(k_potion);
    drop_object_near(&near, never_breaks, centre_row + 4, centre_column);
    EXPECT_EQ(count_logged_messages(), quiet);
}

TEST_F(Drops, EqualGridsArePickedOneInK) {
    set_grid_feature(centre_row, centre_column, feat_water);  // the four beside it are the best
    std::map<int, int> landed;
    for (int i = 0; i < 2000; i++) {
        reset_object_list();
        // Empties the four grids beside the centre before each round. A sword left from the round
        // before would make its grid a worse choice and spoil the tie.
        for (int d = 0; d < 4; d++)
            cave_object_index[layer_index(centre_row + adjacent_dy[d], centre_column + adjacent_dx[d])] = 0;
        object obj = tagged(k_sword);
        drop_object_near(&obj, never_breaks, centre_row, centre_column);
        int y = 0, x = 0;
        ASSERT_TRUE(where(dropped_tag, &y, &x));
        ASSERT_EQ(grid_distance(centre_row, centre_column, y, x), 1);
        ASSERT_TRUE(y == centre_row || x == centre_column);
        landed[layer_index(y, x)]++;
    }
    ASSERT_EQ(landed.size(), 4u);
    // Each grid expects 2000 / 4 = 500 landings. The standard deviation is about 19, so a margin
    // of 100 is some five deviations, while a choice that favoured the first or last grid would
    // fall far outside.
    for (const auto& [grid, count] : landed) EXPECT_TRUE(count > 400 && count < 600) << grid << ": " << count;
}

TEST_F(Drops, WithoutRoomAnObjectIsLostAndAnArtifactWalksToAnEmptyFloor) {
    player->debug_mode_on = 1;
    only_floor_at(0, 0);
    pile_up(centre_row, centre_column, 23);
    object sword = tagged(k_sword);
    // The only floor within reach holds 23 swords, so an ordinary object is lost although the
    // level has plenty of floor beyond the water.
    drop_object_near(&sword, never_breaks, centre_row, centre_column);
    EXPECT_TRUE(said_disappears());
    EXPECT_EQ(messages().back(), "Breakage (no floor space).");

    object art = made_artifact();
    // Same grid and same full pile as for the sword, but the artifact must turn up on floor that
    // was empty, which makes its pile exactly 1.
    drop_object_near(&art, never_breaks, centre_row, centre_column);
    int y, x;
    ASSERT_TRUE(where(dropped_tag, &y, &x));
    EXPECT_EQ(cave_feature[layer_index(y, x)], feat_floor);
    EXPECT_EQ(pile_size(y, x), 1);
    EXPECT_EQ(artifact_records[1].created, 1u);
    expect_consistent_piles();
}

TEST_F(Drops, AnArtifactWithNowhereToGoIsReleasedNotLostForever) {
    fill(0, 0, level_height - 1, level_width - 1, feat_water);
    set_grid_feature(centre_row, centre_column, feat_floor);
    // The only floor on the whole level is full, so even the wider search for an artifact fails.
    // The mark must then go back to 0, or the artifact could not be made again in this game.
    pile_up(centre_row, centre_column, 23);
    object art = made_artifact();
    drop_object_near(&art, never_breaks, centre_row, centre_column);
    int y, x;
    EXPECT_FALSE(where(dropped_tag, &y, &x));
    EXPECT_EQ(artifact_records[1].created, 0u);
    EXPECT_TRUE(said_disappears());
}

TEST_F(Drops, AFullObjectListLosesTheDropAndReleasesItsArtifact) {
    player->debug_mode_on = 1;
    // Record 0 is not used for objects, so a limit of 4 leaves room for three. The swords fill it
    // while the floor stays open, so the loss comes from the list and not from lack of space.
    use_object_limit(4);
    for (int i = 0; i < 3; i++) drop(k_sword, 1, 1 + i, 1);
    object art = made_artifact();
    drop_object_near(&art, never_breaks, centre_row, centre_column);
    EXPECT_EQ(artifact_records[1].created, 0u);
    EXPECT_TRUE(said_disappears());
    EXPECT_EQ(messages().back(), "Breakage (too many objects).");
}

TEST_F(Drops, ADropPlaysItsSound) {
    // The hook's lambda captures nothing, so it can reach a static local but not an ordinary one.
    // Being static, the vector outlives the test body and is cleared before use.
    static std::vector<int> sounds;
    sounds.clear();
    sound_enabled = 1;
    sound_hook = [](int type) { sounds.push_back(type); };
    object obj = tagged(k_sword);
    drop_object_near(&obj, never_breaks, centre_row, centre_column);
    // Compares the whole list, so a second sound would fail as well as a wrong one.
    EXPECT_EQ(sounds, std::vector<int>{4});
}

TEST_F(Drops, PlacementTakesOnlyAnEmptyPlainFloorGridOnTheLevel) {
    kind_records[k_boots].level = 0;
    allocate_kinds({k_boots});
    set_grid_feature(3, 3, feat_water);
    drop(k_sword, 4, 4, 1);
    struct row {
        int y, x;
    };
    // One grid beyond each of the four edges, then water, then a floor grid that already holds a
    // sword. Neither kind of placement may add a record on them.
    for (const row& r : {row{level_height, 5}, row{5, level_width}, row{-1, 5}, row{5, -1}, row{3, 3}, row{4, 4}}) {
        const int before = object_count;
        place_new_object(r.y, r.x, false, false, false);
        place_new_gold(r.y, r.x);
        EXPECT_EQ(object_count, before) << r.y << "," << r.x;
    }
    place_new_object(6, 6, true, false, false);
    ASSERT_EQ(pile_size(6, 6), 1);
    EXPECT_EQ(object_list[cave_object_index[layer_index(6, 6)]].kind, k_boots);
    place_new_gold(7, 7);
    ASSERT_EQ(pile_size(7, 7), 1);
    EXPECT_EQ(object_list[cave_object_index[layer_index(7, 7)]].tval, tval_gold);
    place_new_gold(7, 7);  // the grid has objects now
    EXPECT_EQ(pile_size(7, 7), 1);
    expect_consistent_piles();
}

TEST_F(Drops, APlacedArtifactWithoutARecordIsReleasedSilently) {
    allocate_kinds({k_potion});
    player->current_depth = 10;
    generation_level = 10;
    add_artifact(2, tval_amulet, 3, 1, 1, true);
    // A limit of 3 leaves records 1 and 2, which the two swords take, so the artifact is generated
    // but finds no record.
    use_object_limit(3);
    drop(k_sword, 1, 1, 1);
    drop(k_sword, 1, 2, 1);
    const int before = count_logged_messages();
    feed({0, 0, 99, 99});  // the special artifact outright, then average
    place_new_object(6, 6, false, false, false);
    // Shows that all the scripted draws were used, so the artifact really was rolled. Without this
    // the mark could be 0 simply because nothing had been made.
    EXPECT_TRUE(finished());
    EXPECT_EQ(artifact_records[2].created, 0u);
    EXPECT_EQ(count_logged_messages(), before);
    EXPECT_EQ(pile_size(6, 6), 0);
}

TEST_F(Drops, RewardsAreGoodOrGreatAndAllLandNearTheGrid) {
    kind_records[k_boots].level = 0;
    // Junk is offered next to the boots, and the loop below requires boots in every record, so a
    // reward that ignored the demand for quality would show up.
    allocate_kinds({k_boots, k_junk});
    for (bool great : {false, true}) {
        reset_object_list();
        create_reward_objects(centre_row, centre_column, 5, great);
        EXPECT_EQ(object_count, 5);
        // The list was reset before the rewards, so its records are just these five, each with its
        // own entry, and there is no free one to skip.
        for (int i = 1; i < object_max; i++) {
            const object& obj = object_list[i];
            EXPECT_EQ(obj.kind, k_boots);
            EXPECT_GT(obj.to_a, 0);
            EXPECT_LE(grid_distance(centre_row, centre_column, obj.y, obj.x), drop_reach);
        }
    }
    expect_consistent_piles();
}

}  // namespace
