/*
 * Checks the precomputed view table first, then the view made from it, then its effects on map
 * memory, the screen and the pending-update bits. The view tests lay terrain and light, place the
 * player, call recompute_player_view and compare three records of the result: the flag bits in
 * cave_flags, the list view_grids and the cells drawn. grid_in_view means a clear line within
 * range, while grid_seen also needs light and sight, so many tests set the two apart. Options, the
 * limits hook and the player record are globals, which is why tests put some of them back at their
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/work_rows.h"
#include "interface/game_link.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/input.h"
#include "interface/screen.h"
#include "interface/options.h"
#include "world/map_output.h"
#include "world/map_panel.h"
#include "world/view.h"
#include "world/view_fixture.h"

namespace {

// ---- The table ------------------------------------------------------------------------------

TEST(ViewTables, EveryGridOfTheOctantOnceWithItsLinksOffsetsAndSlopes) {
    // The masks follow from the slope counts, one bit a slope in words of 32: 126 slopes fill
    // three words and 30 bits of the fourth, 0x3FFFFFFF, and 36 slopes fill one word and 4 bits of
    // the second, 0xF.
    const struct {
        bool small_device;
        int range;
        int32_t grids, slopes;
        uint32_t masks[4];
    } devices[] = {
        {false, 20, 161, 126, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x3FFFFFFFu}},
        {true, 10, 48, 36, {0xFFFFFFFFu, 0xFu, 0, 0}},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.range);
        options->option_values[opt_adult_small_device] = d.small_device;
        adjust_view_table_limits = nullptr;
        ASSERT_EQ(build_view_tables(), 0);
        EXPECT_EQ(view_grid_max, d.grids);
        EXPECT_EQ(view_slope_max, d.slopes);
        for (int i = 0; i < 4; i++) EXPECT_EQ(view_start_masks[i], d.masks[i]) << i;

        std::map<std::pair<int, int>, int> record_of;
        for (int i = 0; i < view_grid_max; i++) {
            const view_info& r = view_info_table[i];
            EXPECT_TRUE(record_of.emplace(std::pair{r.y, r.x}, i).second) << "twice: " << int(r.y) << "," << int(r.x);
        }
        // Counts the octant again from the distance function alone, with rows from 0 and columns
        // from the row up, so the expected 161 and 48 don't rest on the table builder.
        int octant_grids = 0;
        for (int y = 0; y <= d.range; y++)
            for (int x = y; x <= d.range; x++) octant_grids += grid_distance(0, 0, y, x) <= d.range;
        EXPECT_EQ(octant_grids, d.grids);
        EXPECT_EQ(static_cast<int>(record_of.size()), d.grids);
        EXPECT_EQ(record_of[(std::pair{0, 0})], 0);
        EXPECT_EQ(record_of[(std::pair{0, 1})], 1);
        EXPECT_EQ(record_of[(std::pair{1, 1})], 2);

        // Index 0 is the origin, which no grid links on to, so 0 also serves as "no such grid".
        // With range 20, the record of (0, 20) therefore has next_0 equal to 0, as (0, 21) is out
        // of range.
        auto record_at = [&](int y, int x) {
            auto it = record_of.find({y, x});
            return it == record_of.end() ? 0 : it->second;
        };
        uint32_t slopes_used[4] = {};
        for (int i = 0; i < view_grid_max; i++) {
            const view_info& r = view_info_table[i];
            const int y = r.y, x = r.x;
            SCOPED_TRACE(std::to_string(y) + "," + std::to_string(x));
            EXPECT_LE(y, x);
            EXPECT_LE(grid_distance(0, 0, y, x), d.range);
            EXPECT_EQ(r.distance, grid_distance(0, 0, y, x));
            // Nonzero on the two edges of the octant only: (0, 7) gives 7, (4, 4) gives 4, and (2,
            // 5), lying between them, gives 0.
            EXPECT_EQ(r.axis_distance, y == 0 ? x : y == x ? y : 0);
            if (i) {
                // Breadth first: by column, then by row.
                const view_info& before = view_info_table[i - 1];
                // Column and row join into one number that must rise. Rows stay below 100, so the
                // column decides first: (1, 1) gives 101 and comes before (0, 2) with 200.
                EXPECT_LT(before.x * 100 + before.y, x * 100 + y);
            }
            // The eight mirror images of the grid, as differences to add to a packed grid where a
            // row counts 256. For y 1 and x 2 the first is 258 and the fourth, one row down and
            // two columns left, is 254.
            const int moves[8][2] = {{y, x}, {x, y}, {x, -y}, {y, -x}, {-y, -x}, {-x, -y}, {-x, y}, {-y, x}};
            for (int j = 0; j < 8; j++) EXPECT_EQ(r.grid_offsets[j], moves[j][0] * 256 + moves[j][1]) << j;
            const int diagonal = record_at(y + 1, x + 1);
            EXPECT_EQ(r.next_1, diagonal);
            // On the diagonal both links name the same grid, so from the origin both lead to (1,
            // 1), record 2. Elsewhere next_0 goes one column out in the same row.
            EXPECT_EQ(r.next_0, y == x ? diagonal : record_at(y, x + 1));
            const uint32_t words[4] = {r.slopes_0, r.slopes_32, r.slopes_64, r.slopes_96};
            bool any = false;
            for (int w = 0; w < 4; w++) {
                EXPECT_EQ(words[w] & ~d.masks[w], 0u) << "a slope the table does not hold";
                slopes_used[w] |= words[w];
                any |= words[w] != 0;
            }
            EXPECT_EQ(any, i != 0) << "only the origin has no slope";
        }
        for (int w = 0; w < 4; w++) EXPECT_EQ(slopes_used[w], d.masks[w]) << "a slope through no grid";
        // The two first steps hold every slope between them.
        for (int w = 0; w < 4; w++) {
            // Index 3 - w finds word w counting from slopes_96, so w 0 reads slopes_0 and w 3
            // reads slopes_96. The order of these four fields in view_info matters here.
            const uint32_t* one = &view_info_table[1].slopes_96;
            const uint32_t* two = &view_info_table[2].slopes_96;
            EXPECT_EQ(one[3 - w] | two[3 - w], d.masks[w]) << w;
        }
    }
    // Only the option goes back. The table in memory is still that of the small device until the
    // next build, which ViewTest::SetUp does for its own tests.
    options->option_values[opt_adult_small_device] = 0;
}

TEST(ViewTablesDeathTest, ATableThatDoesNotComeOutAsExpectedStopsTheProgram) {
    // In this style the child process runs the test binary afresh up to the statement that must
    // exit, instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each case changes one limit and leaves the others, to reach one particular check. With range
    // 21 the slope check stops the build, and with 160 grids it stops on trying to add one more.
    // In the last case the printed words end in 3fffffff, the mask found, not the altered one
    // expected. The texts are regular expressions, hence the escaped brackets.
    const struct {
        void (*adjust)(view_table_limits*);
        const char* text;
    } cases[] = {
        {[](view_table_limits* l) { l->range = 19; }, "Too few grids \\(147 < 161\\)!"},
        {[](view_table_limits* l) { l->range = 21; }, "Too many slopes \\(126\\)!"},
        {[](view_table_limits* l) { l->grid_count = 160; }, "Too many grids \\(160 >= 160\\)!"},
        {[](view_table_limits* l) { l->slope_count = 127; }, "Too few slopes \\(126 < 127\\)!"},
        {[](view_table_limits* l) { l->slope_count = 125; }, "Too many slopes \\(125\\)!"},
        {[](view_table_limits* l) { l->start_masks[3] = 0xFFFFFFFFu; }, "ffffffff\nffffffff\nffffffff\n3fffffff\n"},
    };
    options->option_values[opt_adult_small_device] = 0;
    for (const auto& c : cases) {
        adjust_view_table_limits = c.adjust;
        EXPECT_EXIT(build_view_tables(), ::testing::ExitedWithCode(1), c.text);
    }
    // The hook is global, and the last case would otherwise go on spoiling the limits of later
    // builds.
    adjust_view_table_limits = nullptr;
}

// ---- The view -------------------------------------------------------------------------------

using View = ViewTest;

// Tests lay patterns up to 21 grids from here, so the level must hold rows 12 to 54 and columns 78
// to 120 inside its border.
constexpr int centre_row = 33, centre_column = 99;

TEST_F(View, AnOpenLevelIsInViewExactlyWithinSightRange) {
    for (bool small_device : {false, true}) {
        options->option_values[opt_adult_small_device] = small_device;
        build_view_tables();
        clear_player_view();
        // With the whole floor glowing, light limits nothing and the player needs no torch, so the
        // grids in view and the grids seen must be the same set.
        add_flags(1, 1, level_height - 2, level_width - 2, grid_glowing);
        place_player(centre_row, centre_column);
        recompute_player_view();
        const grid_set expected = grids_within(centre_row, centre_column, small_device ? 10 : 20);
        EXPECT_EQ(grids_with(grid_in_view), expected) << small_device;
        EXPECT_EQ(grids_with(grid_seen), expected) << small_device;
        EXPECT_EQ(listed_grids(), expected) << small_device;
        EXPECT_EQ(view_grids[0], pack_grid(centre_row, centre_column)) << "the player's grid first";
    }
}

// Walls and light mirrored or turned about the player give the view mirrored or turned the
// same way: each octant walks its own eighth of the plane.
TEST_F(View, TheViewTurnsAndMirrorsWithTheLevel) {
    // Each row is a 2 by 2 matrix over (dy, dx): the first two numbers give the new dy, the last
    // two the new dx. The third row, {0, 1, -1, 0}, takes (3, 5) to (5, -3).
    const int turns[8][4] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {0, 1, -1, 0}, {1, 0, 0, -1},
                             {-1, 0, 0, -1}, {0, -1, -1, 0}, {0, -1, 1, 0}, {-1, 0, 0, 1}};
    random_quick_mode = 0;
    // The fixed seed makes the twelve patterns the same on every run, so a failure named by
    // pattern and turn can be repeated.
    seed_random(515);
    place_player(centre_row, centre_column);
    player->light_radius = 2;
    for (int pattern = 0; pattern < 12; pattern++) {
        // Offsets of walls and of lit grids around the player.
        std::vector<std::pair<int, int>> walls, lit;
        // One grid further than the sight range of 20, so that the pattern covers all that can
        // come into view. The player's own grid stays out of it.
        for (int dy = -21; dy <= 21; dy++) {
            for (int dx = -21; dx <= 21; dx++) {
                if (dy == 0 && dx == 0) continue;
                if (random_below(100) < 12) walls.emplace_back(dy, dx);
                if (random_below(100) < 40) lit.emplace_back(dy, dx);
            }
        }
        grid_set first_view, first_seen;
        for (int t = 0; t < 8; t++) {
            const int* m = turns[t];
            auto turned = [&](std::pair<int, int> d) {
                return std::pair{centre_row + m[0] * d.first + m[1] * d.second,
                                 centre_column + m[2] * d.first + m[3] * d.second};
            };
            // The old view goes before the terrain changes under it. The floor must be laid before
            // the walls, which it would otherwise cover, and the glow of the last turn is taken
            // off by hand because add_flags can only set bits.
            clear_player_view();
            fill(centre_row - 21, centre_column - 21, centre_row + 21, centre_column + 21, feat_floor);
            for (int row = centre_row - 21; row <= centre_row + 21; row++)
                for (int column = centre_column - 21; column <= centre_column + 21; column++)
                    cave_flags[pack_grid(row, column)] &= static_cast<uint8_t>(~grid_glowing);
            for (auto d : walls) set_grid_feature(turned(d).first, turned(d).second, feat_granite);
            for (auto d : lit) add_flags(turned(d).first, turned(d).second, turned(d).first, turned(d).second, grid_glowing);
            recompute_player_view();
            grid_set view, seen;
            for (auto [row, column] : grids_with(grid_in_view)) {
                // Back to the first frame: the turns are their own inverses or each other's.
                int dy = row - centre_row, dx = column - centre_column;
                // The determinant is 1 or -1, so multiplying by it equals dividing by it, and the
                // inverse stays in whole numbers. For {0, 1, -1, 0} it is 1, and (5, -3) comes
                // back as (3, 5).
                int det = m[0] * m[3] - m[1] * m[2];
                std::pair<int, int> back{det * (m[3] * dy - m[1] * dx), det * (-m[2] * dy + m[0] * dx)};
                view.insert(back);
                if (has(row, column, grid_seen)) seen.insert(back);
            }
            EXPECT_EQ(listed_grids().size(), view.size());
            if (t == 0) {
                first_view = view;
                first_seen = seen;
                // Guards against patterns that prove nothing: the view must hold more than a
                // handful of grids, and some of them must be unlit so that seen and in view
                // differ.
                EXPECT_GT(view.size(), 20u);
                EXPECT_LT(seen.size(), view.size());
            } else {
                EXPECT_EQ(view, first_view) << "pattern " << pattern << " turn " << t;
                EXPECT_EQ(seen, first_seen) << "pattern " << pattern << " turn " << t;
            }
        }
    }
}

TEST_F(View, InALitRoomEveryFloorGridAndWallIsSeen) {
    build_lit_room();
    place_player(12, 23);
    recompute_player_view();
    const grid_set room = [] {
        grid_set grids;
        for (int row = 10; row <= 18; row++)
            for (int column = 20; column <= 34; column++) grids.emplace(row, column);
        return grids;
    }();
    EXPECT_EQ(grids_with(grid_seen), room);
    EXPECT_EQ(grids_with(grid_in_view), room);
    EXPECT_EQ(listed_grids(), room);
    EXPECT_EQ(grids_with(grid_remembered), room);
}

TEST_F(View, ATorchInADarkCorridorShowsOnlyItsReach) {
    fill(20, 30, 40, 90, feat_granite);
    fill(30, 35, 30, 85, feat_floor);
    place_player(30, 60);
    player->light_radius = 1;
    recompute_player_view();
    EXPECT_EQ(grids_with(grid_seen), grids_within(30, 60, 1));
    // Columns 40 to 80 are the 20 grids of sight range on either side of column 60. Column 39 is
    // corridor floor as well, but 21 grids away.
    for (int column = 40; column <= 80; column++) {
        EXPECT_TRUE(has(30, column, grid_in_view)) << column;
        if (std::abs(column - 60) > 1) {
            EXPECT_FALSE(has(30, column, grid_seen)) << column;
        }
    }
    EXPECT_FALSE(has(30, 39, grid_in_view)) << "beyond sight range";
    EXPECT_FALSE(has(28, 60, grid_in_view)) << "behind the corridor wall";
}

TEST_F(View, ALitWallShowsFromItsLitSideOnly) {
    build_lit_room();
    fill(9, 15, 9, 40, feat_floor);  // a dark corridor along the top wall
    place_player(9, 24);
    recompute_player_view();
    // The wall grids glow themselves, as build_lit_room flags row 10 too, yet that isn't enough:
    // from row 9 the player faces their dark side. From row 13 the glowing floor lies on the
    // player's side and the same grids are seen.
    for (int column = 22; column <= 26; column++) {
        EXPECT_TRUE(has(10, column, grid_in_view)) << column;
        EXPECT_FALSE(has(10, column, grid_seen)) << column;
    }
    place_player(13, 24);
    recompute_player_view();
    for (int column = 22; column <= 26; column++) EXPECT_TRUE(has(10, column, grid_seen)) << column;
    EXPECT_FALSE(has(9, 24, grid_in_view)) << "the corridor is behind the wall";
}

TEST_F(View, ABlindPlayerSeesNothingAndSightComesBackDrawn) {
    build_lit_room();
    place_player(14, 27);
    player->timer_blindness = 4;
    mark_map_cells();
    recompute_player_view();
    // Blindness leaves the lines of sight alone, so the whole room of 135 grids is in view, but
    // nothing is seen, remembered or drawn.
    EXPECT_EQ(grids_with(grid_in_view).size(), 9u * 15u);
    EXPECT_TRUE(grids_with(grid_seen).empty());
    EXPECT_TRUE(grids_with(grid_remembered).empty());
    EXPECT_TRUE(drawn_grids().empty());

    player->timer_blindness = 0;
    recompute_player_view();
    const grid_set seen = grids_with(grid_seen);
    EXPECT_EQ(seen, grids_with(grid_in_view));
    EXPECT_EQ(seen, listed_grids());
    // The marks from before the first update were all still there, so these grids were drawn by
    // the second one, though they had been in view already.
    EXPECT_EQ(drawn_grids(), seen);
    EXPECT_EQ(grids_with(grid_remembered), seen);
    EXPECT_EQ(cell_at(14, 27), (cell_glyph{colour_white, '@'}));
    EXPECT_EQ(cell_at(10, 20), (cell_glyph{colour_white, '#'}));
}

TEST_F(View, UnlightWithoutALightSeesTwoGrids) {
    place_player(centre_row, centre_column);
    recompute_player_view();
    EXPECT_TRUE(grids_with(grid_seen).empty()) << "no light, no unlight";
    player->learned_specialties[0] = specialty_unlight;
    player->specialties_in_use = 1;
    recompute_player_view();
    // The reach of 2 applies only while the light radius is 0; with radius 3 below, the result is
    // 3 grids, neither 2 nor the sum.
    EXPECT_EQ(grids_with(grid_seen), grids_within(centre_row, centre_column, 2));
    player->light_radius = 3;  // a light wins
    recompute_player_view();
    EXPECT_EQ(grids_with(grid_seen), grids_within(centre_row, centre_column, 3));
}

TEST_F(View, ClearingTheViewForgetsAndDrawsExactlyTheListedGrids) {
    build_lit_room();
    place_player(12, 23);
    recompute_player_view();
    const grid_set listed = listed_grids();
    ASSERT_FALSE(listed.empty());
    cave_flags[pack_grid(25, 60)] |= grid_in_view;  // not listed: left alone
    show_panel_at(5, 10);
    mark_map_cells();
    clear_player_view();
    EXPECT_EQ(view_grid_count, 0);
    EXPECT_EQ(drawn_grids(), listed);
    EXPECT_TRUE(grids_with(grid_seen).empty());
    EXPECT_EQ(grids_with(grid_in_view), (grid_set{{25, 60}}));
    EXPECT_EQ(grids_with(grid_remembered), listed) << "memory stays";
}

// One step along a dark corridor with a torch: the column ahead comes into sight, the column
// behind goes out of it; the grids seen both times are left alone.
TEST_F(View, AStepDrawsTheGridsWhoseSightChangedOnce) {
    fill(20, 30, 40, 90, feat_granite);
    fill(30, 35, 30, 85, feat_floor);
    show_panel_at(20, 30);
    place_player(30, 60);
    player->light_radius = 1;
    set_option(opt_view_torch_grids, false);
    recompute_player_view();
    mark_map_cells();
    place_player(30, 61);
    recompute_player_view();
    // With radius 1 the torch shows columns 59 to 61 before the step and 60 to 62 after it. The
    // player's old and new grids are not in the set: the update doesn't redraw them, and a caller
    // that moves the player has to.
    const grid_set ahead{{29, 62}, {30, 62}, {31, 62}}, behind{{29, 59}, {30, 59}, {31, 59}};
    grid_set changed = ahead;
    changed.insert(behind.begin(), behind.end());
    EXPECT_EQ(drawn_grids(), changed);
    EXPECT_EQ(cell_at(30, 59), (cell_glyph{colour_white, ' '})) << "a torch-lit floor is forgotten";
    EXPECT_EQ(cell_at(29, 59), (cell_glyph{colour_white, '#'}));
    EXPECT_EQ(cell_at(30, 62), (cell_glyph{colour_white, '.'}));
    EXPECT_TRUE(has(29, 62, grid_remembered) && has(31, 62, grid_remembered));
    EXPECT_FALSE(has(30, 62, grid_remembered)) << "a torch-lit floor without view_torch_grids";
    EXPECT_TRUE(has(29, 59, grid_remembered)) << "memory stays";
    EXPECT_EQ(grids_with(grid_seen), grids_within(30, 61, 1));
}

// Room lighting and look mode keep a list in temp_grid_list, and projections mark grids with
// grid_temporary for their aftermath: a view update in between loses neither, and a marked
// grid coming into sight is still remembered and drawn.
TEST_F(View, AnUpdateKeepsOtherRoutinesListsAndMarks) {
    build_lit_room();
    place_player(12, 23);
    player->light_radius = 1;
    // A recognisable byte pattern, checked again at the end, so that an update borrowing this
    // buffer would show.
    for (int i = 0; i < 2 * view_grid_capacity; i++) temp_grid_list[i] = static_cast<uint8_t>(i * 7);
    add_flags(11, 21, 17, 33, grid_temporary);
    recompute_player_view();
    cave_flags[pack_grid(14, 30)] &= static_cast<uint8_t>(~grid_remembered);
    // From (12, 23) this grid is well outside the torch's reach of 1, so without its glow it drops
    // out of sight and, with its memory bit cleared, has to be discovered anew by the step to (14,
    // 29).
    cave_flags[pack_grid(14, 30)] &= static_cast<uint8_t>(~grid_glowing);  // now dark, unseen
    recompute_player_view();
    EXPECT_FALSE(has(14, 30, grid_seen));
    mark_map_cells();
    place_player(14, 29);  // the dark grid within the torch
    recompute_player_view();
    EXPECT_TRUE(has(14, 30, grid_seen));
    EXPECT_TRUE(has(14, 30, grid_remembered));
    EXPECT_EQ(drawn_grids().count({14, 30}), 1u);
    grid_set marked;
    for (int row = 11; row <= 17; row++)
        for (int column = 21; column <= 33; column++) marked.emplace(row, column);
    EXPECT_EQ(grids_with(grid_temporary), marked);
    for (int i = 0; i < 2 * view_grid_capacity; i++) ASSERT_EQ(temp_grid_list[i], static_cast<uint8_t>(i * 7)) << i;
}

// Keys in, screen out: a torch-lit step east along a dark corridor, the floor out of the
// torch forgotten, the walls kept.
TEST_F(View, AStepAlongACorridorChangesExactlyTheCellsWhoseSightChanged) {
    fill(1, 1, 8, 30, feat_granite);
    fill(3, 2, 3, 20, feat_floor);
    place_player(3, 10);
    player->light_radius = 1;
    set_option(opt_view_torch_grids, false);
    // Static, so that the lambda can write it without capturing anything.
    static std::string before;
    const std::string after = run_keys("6", [] {
        compute_panel_size();
        redraw_map_panel();
        recompute_player_view();
        term_refresh();
        // Taken before the key is read, so it holds the screen as it was ahead of the step;
        // run_keys gives back the screen after it.
        before = headless_dump(static_cast<headless_term*>(term_table[0]->owner), false);
        const int key = read_input_char() - '0';
        const int row = player->grid_row, column = player->grid_column;
        place_player(row + direction_dy[key], column + direction_dx[key]);
        // By now the player stands elsewhere, so redrawing the old grid removes the '@' and
        // redrawing the new one puts it there. The update that follows handles the grids whose
        // sight changed.
        redraw_grid(row, column);
        redraw_grid(player->grid_row, player->grid_column);
        recompute_player_view();
    }, {80, 24, false});
    // The map starts below the message line, after the sidebar; its first grids are the
    // level's first ones.
    auto map_lines = [](std::vector<std::string> rows) {
        std::string dump = "\n";
        // The 13 spaces stand for the sidebar, so level column 9 lands on screen column 22. With
        // the message line and five map rows, 18 empty lines fill up the 24.
        for (const std::string& row : rows) dump += (row.empty() ? "" : std::string(13, ' ') + row) + "\n";
        for (size_t row = 1 + rows.size(); row < 24; row++) dump += "\n";
        return dump;
    };
    const std::string map_before = map_lines({
        "",
        "",
        "         ###",
        "         .@.",
        "         ###",
    });
    const std::string map_after = map_lines({
        "",
        "",
        "         ####",
        "          .@.",
        "         ####",
    });
    EXPECT_EQ(before, map_before);
    EXPECT_EQ(after, map_after);
    // Walls only: with view_torch_grids off, the floor of row 3 is never remembered, not even
    // where the torch still shows it.
    EXPECT_EQ(grids_with(grid_remembered), (grid_set{{2, 9}, {2, 10}, {2, 11}, {2, 12}, {4, 9}, {4, 10}, {4, 11}, {4, 12}}));
}

TEST_F(View, ThePendingUpdateBitsRunTheViewOnceTheMapShows) {
    install_pending_work_rows();
    place_player(centre_row, centre_column);
    player->light_radius = 1;
    character_ready = 0;
    player->update_flags = update_recompute_view;
    process_update_flags();
    EXPECT_EQ(view_grid_count, 0) << "waits for the map";
    character_ready = 1;
    screen_cover_depth = 0;
    // The bit is not set again here: the call above left it pending while character_ready was 0,
    // and this one carries it out and clears it.
    process_update_flags();
    EXPECT_EQ(player->update_flags, 0u);
    EXPECT_EQ(grids_with(grid_seen), grids_within(centre_row, centre_column, 1));
    player->update_flags = update_clear_view;
    process_update_flags();
    EXPECT_EQ(view_grid_count, 0);
    EXPECT_TRUE(grids_with(grid_in_view).empty());
    // Both: the view is dropped, then built again.
    player->update_flags = update_recompute_view | update_clear_view;
    process_update_flags();
    // Shows the order when both bits are set: had the clearing run last, no grid would be seen
    // here.
    EXPECT_EQ(grids_with(grid_seen), grids_within(centre_row, centre_column, 1));
    character_ready = 0;
    reset_pending_work();
}

}  // namespace
