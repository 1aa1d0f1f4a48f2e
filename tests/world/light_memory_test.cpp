/*
 * Checks what the player comes to remember of grids and objects: one grid at a time, by mapping,
 * by lighting or forgetting the whole level, and in town by day and by night. The tests draw
 * terrain, set flag bits by hand, run one operation and read the bits back. Loops over cases work
 * on one shared level, so each round first resets the state that its checks depend on.
 */
#include <gtest/gtest.h>

#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "world/light_memory.h"
#include "world/view.h"
#include "world/view_fixture.h"

namespace {

// A view level with a small object list of its own.
class Memory : public ViewTest {
protected:
    // Entry 0 is never handed out, because an index of 0 ends a pile. That leaves five for drop,
    // which does not check the limit.
    object objects[6]{};
    void SetUp() override {
        ViewTest::SetUp();
        object_list = objects;
        object_max = 1;
    }
    void TearDown() override {
        // The list is a member of the fixture and goes away with it, so the global pointer must
        // not outlast the test.
        object_list = nullptr;
        object_max = 0;
        ViewTest::TearDown();
    }
    // Adds a floor object on top of the grid's pile; returns its index.
    int drop(int row, int column, int16_t held = 0) {
        int o = object_max++;
        objects[o] = object{};
        objects[o].kind = 1;
        objects[o].y = static_cast<uint8_t>(row);
        objects[o].x = static_cast<uint8_t>(column);
        objects[o].held_monster = held;
        // A floor object becomes the head of its grid's pile: after two drops on one grid the pile
        // is 2, then 1. A held object gets its position but joins no pile, so it can only be found
        // by walking the list.
        if (!held) {
            objects[o].next_object = cave_object_index[layer_index(row, column)];
            cave_object_index[layer_index(row, column)] = static_cast<int16_t>(o);
        }
        return o;
    }
    static void set_options(bool perma, bool torch) {
        options->option_values[opt_view_perma_grids] = perma;
        options->option_values[opt_view_torch_grids] = torch;
    }
};

TEST_F(Memory, ASeenGridIsRememberedByItsFeatureLightAndTheOptions) {
    // Floor, nothing and hidden traps depend on the options: with the torch option any seen one is
    // remembered, with the other only a glowing one. The remaining features are remembered
    // whatever the options say.
    const struct {
        uint8_t feature;
        bool glowing, perma, torch, remembered;
    } cases[] = {
        {feat_floor, false, true, false, false},  // torch-lit
        {feat_floor, false, false, true, true},
        {feat_floor, true, true, false, true},  // lit floor
        {feat_floor, true, false, false, false},
        {feat_nothing, true, true, false, true},
        {feat_nothing, false, true, false, false},
        {feat_hidden_trap, false, false, false, false},
        {feat_hidden_trap, false, false, true, true},
        {feat_warding_glyph, false, false, false, true},  // everything else, always
        {feat_open_door, false, false, false, true},
        {feat_granite, false, false, false, true},
        {feat_trap_first, false, false, false, true},
    };
    for (const auto& c : cases) {
        set_options(c.perma, c.torch);
        set_grid_feature(20, 20, c.feature);
        // Overwrites the whole byte, which also drops the remembered bit of the round before. It
        // must follow set_grid_feature, or the bits set there would be mixed in.
        cave_flags[pack_grid(20, 20)] = static_cast<uint8_t>(grid_seen | (c.glowing ? grid_glowing : 0));
        remember_grid(20, 20);
        EXPECT_EQ(has(20, 20, grid_remembered), c.remembered)
            << int(c.feature) << " glowing " << c.glowing << " perma " << c.perma << " torch " << c.torch;
    }
    cave_flags[pack_grid(20, 20)] = 0;  // an unseen wall stays unknown
    set_grid_feature(20, 20, feat_granite);
    remember_grid(20, 20);
    EXPECT_FALSE(has(20, 20, grid_remembered));
}

TEST_F(Memory, TheObjectsOfASeenGridAreMarkedEvenWhenItIsKnown) {
    // The indices are 1, 2 and 3. The first object can only be reached through the next_object of
    // the second.
    int under = drop(20, 20), top = drop(20, 20), elsewhere = drop(21, 20);
    cave_flags[pack_grid(20, 20)] = grid_remembered;
    remember_grid(20, 20);
    EXPECT_FALSE(objects[under].marked || objects[top].marked) << "unseen";
    // Adds the seen bit and keeps the remembered one, so the marks appear though the grid itself
    // was already known.
    cave_flags[pack_grid(20, 20)] |= grid_seen;
    remember_grid(20, 20);
    EXPECT_TRUE(objects[under].marked && objects[top].marked);
    EXPECT_FALSE(objects[elsewhere].marked);
    // The view marks what it sees, with its grid.
    place_player(21, 21);
    // The third object lies at (21, 20), right beside the player at (21, 21), so a radius of 1 is
    // enough to show it.
    player->light_radius = 1;
    recompute_player_view();
    EXPECT_TRUE(objects[elsewhere].marked);
}

// A dark room, its floor and its door, drawn 25 and 35 grids east of the player.
TEST_F(Memory, MappingShowsTheOutlineOfRoomsInReachButNotTheirFloor) {
    // The door stands in column left and the floor begins one further east. From the player in
    // column 40, a door at 64 is 24 grids away and one at 74 is 34 away, so only the wide map
    // takes in the second room.
    const struct {
        int left;
        bool wide, mapped;
    } cases[] = {{64, false, true}, {74, false, false}, {74, true, true}};
    for (const auto& c : cases) {
        // Filling with rock wipes out the room of the last round. The corridor comes next and the
        // door last, because the corridor runs through the door's grid.
        fill(1, 1, level_height - 2, level_width - 2, feat_granite);
        fill(30, 40, 30, 80, feat_floor);  // a corridor from the player eastward
        fill(27, c.left + 1, 33, c.left + 7, feat_floor);
        set_grid_feature(30, c.left, feat_closed_door);
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++)
                cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_remembered);
        place_player(30, 40);
        // Cleared here so that the equality checks below show exactly which flags the mapping asks
        // for.
        player->redraw_flags = player->subwindow_flags = 0;
        map_surroundings(0, 0, c.wide);
        SCOPED_TRACE(std::to_string(c.left) + (c.wide ? " wide" : ""));
        EXPECT_EQ(has(26, c.left + 4, grid_remembered), c.mapped) << "top wall";
        EXPECT_EQ(has(28, c.left, grid_remembered), c.mapped) << "west wall";
        EXPECT_EQ(has(30, c.left, grid_remembered), c.mapped) << "door";
        EXPECT_FALSE(has(30, c.left + 4, grid_remembered)) << "floor";
        EXPECT_FALSE(has(30, 50, grid_remembered)) << "corridor floor";
        EXPECT_TRUE(has(29, 50, grid_remembered)) << "corridor wall";
        EXPECT_FALSE(has(20, 50, grid_remembered)) << "rock away from any open grid";
        EXPECT_EQ(player->redraw_flags, redraw_map);
        EXPECT_EQ(player->subwindow_flags, window_overhead_map);
    }
    // A row or a column of 0 means the player's grid; both set name the centre.
    auto forget = [] {
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++)
                cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_remembered);
    };
    forget();
    // One coordinate is 0, so the 5 is ignored and the centre is the player at (30, 40). The
    // corridor wall at (29, 41) is next to him.
    map_surroundings(5, 0, false);
    EXPECT_TRUE(has(29, 41, grid_remembered));
    forget();
    // He is moved away first, so what is learnt next can only come from the centre named. The last
    // room drawn is still there: its top wall at (26, 78) is 22 columns from the centre, while
    // (29, 41) is 59 away.
    place_player(10, 10);
    map_surroundings(30, 100, false);
    EXPECT_TRUE(has(26, 78, grid_remembered));
    EXPECT_FALSE(has(29, 41, grid_remembered)) << "more than 30 grids from the centre";
}

// A vault of floor inside permanent walls, with an object inside and one outside.
TEST_F(Memory, LightingTheLevelSparesVaultInteriorsUnlessAll) {
    // Plain floor is remembered with the first option on and the torch option off. Vault floor
    // needs all as well, and the object in the vault needs all alone.
    const struct {
        bool all, perma, torch;
        bool floor_remembered, vault_floor_remembered, vault_object_marked;
    } cases[] = {
        {false, true, false, true, false, false},
        {false, true, true, false, false, false},
        {false, false, false, false, false, false},
        {true, true, false, true, true, true},
        {true, false, true, false, false, true},
    };
    // Only the face of the block touches floor. Its middle at (45, 115) is five rows from the
    // nearest edge, so no open grid is beside it.
    fill(40, 100, 50, 130, feat_granite);  // solid rock, too deep for any light
    fill(20, 50, 26, 60, feat_permanent);
    fill(21, 51, 25, 59, feat_floor);
    set_grid_feature(23, 55, feat_open_door);
    // The flag covers the vault's walls as well as its floor, yet the walls are expected to be
    // remembered even when the interior is spared.
    add_flags(20, 50, 26, 60, grid_vault);
    int inside = drop(22, 52), outside = drop(10, 10), carried = drop(11, 11, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.all) + std::to_string(c.perma) + std::to_string(c.torch));
        // Clears just the two bits under test. The vault bits set before the loop must last
        // through all the cases.
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++)
                cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~(grid_remembered | grid_glowing));
        // Marks live in the objects and not in the flags, so they need a reset of their own.
        for (object& o : objects) o.marked = 0;
        set_options(c.perma, c.torch);
        light_whole_level(c.all);
        // The light does not depend on the options, and it reaches the vault's floor even when the
        // interior is not to be remembered.
        EXPECT_TRUE(has(10, 10, grid_glowing) && has(22, 52, grid_glowing) && has(20, 50, grid_glowing));
        EXPECT_EQ(has(10, 10, grid_remembered), c.floor_remembered);
        EXPECT_EQ(has(22, 52, grid_remembered), c.vault_floor_remembered);
        EXPECT_TRUE(has(20, 50, grid_remembered)) << "vault wall";
        // A door on open ground would always be remembered; inside the vault it is treated as part
        // of the interior.
        EXPECT_EQ(has(23, 55, grid_remembered), c.all) << "a door inside the vault";
        EXPECT_TRUE(has(0, 5, grid_remembered) && has(0, 5, grid_glowing)) << "the border by the floor";
        EXPECT_FALSE(has(45, 115, grid_glowing) || has(45, 115, grid_remembered));
        EXPECT_TRUE(has(40, 115, grid_remembered) && has(40, 115, grid_glowing)) << "the rock's face";
        EXPECT_EQ(objects[inside].marked, c.vault_object_marked);
        EXPECT_TRUE(objects[outside].marked);
        EXPECT_FALSE(objects[carried].marked) << "carried by a monster";
    }
}

TEST_F(Memory, ForgettingTheLevelClearsGridsDetectedTrapsAndObjects) {
    add_flags(1, 1, level_height - 2, level_width - 2, grid_remembered | grid_glowing);
    // Two bits are set in every entry, and forgetting may clear only the lowest: 0x03 becomes
    // 0x02.
    for (int i = 0; i < flag_grid_count; i++) trap_detect_map[i] = 0x03;
    int on_floor = drop(10, 10), carried = drop(11, 11, 1);
    objects[on_floor].marked = objects[carried].marked = 1;
    forget_whole_level();
    EXPECT_TRUE(grids_with(grid_remembered).empty());
    // The glow was given to all but the outermost grids and has to survive in full, as only the
    // memory is lost.
    EXPECT_EQ(grids_with(grid_glowing).size(), static_cast<size_t>((level_height - 2) * (level_width - 2)));
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++)
            ASSERT_EQ(trap_detect_map[pack_grid(row, column)], 0x02) << row << "," << column;
    EXPECT_FALSE(objects[on_floor].marked);
    // An object carried by a monster keeps its mark; only those lying on the floor lose theirs.
    EXPECT_TRUE(objects[carried].marked);
}

// A town: floor with a granite shop and its entrance inside the permanent border.
TEST_F(Memory, TheTownByDayAndByNight) {
    // The shop fills rows 10 to 14, and its entrance is in the bottom row, so the street lies at
    // row 15 and beyond.
    fill(10, 20, 14, 28, feat_granite);
    set_grid_feature(14, 24, feat_shop_first + 2);
    const struct {
        bool day, perma;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + std::to_string(c.perma));
        // Each round starts from a town fully known and lit, so the checks see what is taken away.
        // The next line makes (40, 40) the one grid that is neither, to see what is given.
        add_flags(0, 0, level_height - 1, level_width - 1, grid_remembered | grid_glowing);
        cave_flags[pack_grid(40, 40)] &= static_cast<uint8_t>(~(grid_remembered | grid_glowing));
        set_options(c.perma, false);
        light_town(c.day);
        EXPECT_FALSE(has(0, 10, grid_glowing)) << "the border";
        // The border loses its light by day and by night, but it is forgotten only with the option
        // on.
        EXPECT_EQ(has(0, 10, grid_remembered), !c.perma);
        EXPECT_TRUE(has(10, 20, grid_glowing) && has(10, 20, grid_remembered)) << "shop wall";
        EXPECT_TRUE(has(14, 24, grid_glowing) && has(14, 24, grid_remembered)) << "entrance";
        // All eight neighbours glow at night too, while the grid two rows below the entrance,
        // checked further down, is lit only by day.
        for (int d = 0; d < 8; d++) {
            int row = 14 + adjacent_dy[d], column = 24 + adjacent_dx[d];
            EXPECT_TRUE(has(row, column, grid_glowing)) << "around the entrance " << d;
        }
        EXPECT_TRUE(has(15, 24, grid_remembered)) << "kept or given";
        EXPECT_EQ(has(30, 30, grid_glowing), c.day);
        // Street that was known is lost in one case of the four: at night with the option on.
        EXPECT_EQ(has(30, 30, grid_remembered), c.day || !c.perma);
        // Street that was unknown is learnt only by day and with the option on; with it off,
        // daylight adds no memory.
        EXPECT_EQ(has(40, 40, grid_remembered), c.day && c.perma) << "unknown street";
        EXPECT_EQ(has(16, 24, grid_glowing), c.day) << "two grids from the entrance";
    }
}

TEST_F(Memory, TheWholeLevelOperationsAskForTheViewMonstersAndMaps) {
    const struct {
        const char* what;
        void (*run)();
    } cases[] = {
        {"light some", [] { light_whole_level(false); }},
        {"light all", [] { light_whole_level(true); }},
        {"forget", forget_whole_level},
        {"day", [] { light_town(true); }},
        {"night", [] { light_town(false); }},
    };
    for (const auto& c : cases) {
        // One unrelated flag is put in each word beforehand. The exact comparisons then show both
        // that the operation adds its requests without losing earlier ones and that it asks for
        // nothing more.
        player->update_flags = update_bonuses;
        player->redraw_flags = redraw_gold;
        player->subwindow_flags = window_pack;
        c.run();
        EXPECT_EQ(player->update_flags, update_bonuses | update_clear_view | update_recompute_view | update_monster_views)
            << c.what;
        EXPECT_EQ(player->redraw_flags, redraw_gold | redraw_map) << c.what;
        EXPECT_EQ(player->subwindow_flags, window_pack | window_overhead_map | window_monster_list) << c.what;
    }
}

}  // namespace
