/*
 * Shrinks a 66 by 198 level into a bordered box on the terminal and compares single cells with
 * glyphs worked out by hand. The fixture remembers the whole level and stands the player at row
 * 30, column 100, so a test has only to put features, draw and read cells back. Features are put
 * by row and column, while cell takes the column first, and the border shifts a box position by
 * one on both axes. Tile flags, options and terrain glyphs are globals, so a test sets them before
 * it draws. The last test runs the whole command instead, with keys fed to a headless terminal.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "interface/player_record.h"
#include "interface/screen.h"
#include "interface/screen_text.h"
#include "interface/options.h"
#include "world/map_fixture.h"
#include "world/map_panel.h"
#include "world/reduced_map.h"

namespace {

constexpr uint8_t R = grid_remembered;

class ReducedMap : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // A grid that is not remembered comes out blank, so the whole level is marked up front and
        // a test that wants blanks has to clear the marks itself.
        for (int row = 0; row < level_height; row++)
            for (int column = 0; column < level_width; column++) mark(row, column, R);
        place_player(30, 100);
    }
    // Puts the feature on the grid without drawing it.
    static void put(int row, int column, uint8_t feature) {
        cave_feature[layer_index(row, column)] = feature;
    }
};

TEST_F(ReducedMap, TheDungeonFitsTheBoxOfAnOrdinaryTerm) {
    // On 80x24 the box holds 22 rows and 78 columns: rows 0-2 of the level share screen row 1,
    // columns 0-2 screen column 1.
    put(0, 0, feat_granite);
    // Comes last in its three by three group, so it wins by priority, 25 against 20 for the
    // granite, and not by being met first.
    put(2, 2, feat_down_staircase);  // a staircase beats a wall
    // Column 5 * 78 / 198 is 1, which the border moves to screen column 2.
    put(1, 5, feat_granite);         // a wall beats a floor
    put(3, 0, feat_water);           // row 3 is screen row 2
    // Rows 3 and 4 both scale to 1, and so do columns 3 and 4, so this tree and the lava below
    // compete for one cell. Both have priority 14.
    put(3, 3, feat_tree);            // equal priorities keep the first grid
    put(4, 4, feat_lava);
    int row = -1, column = -1;
    draw_reduced_map(&row, &column, false);
    EXPECT_EQ(cell(1, 1), (cell_glyph{colour_white, '>'}));
    EXPECT_EQ(cell(2, 1), (cell_glyph{colour_white, '#'}));
    // Level columns 6 and 7 land here and hold nothing but the floor they started with.
    EXPECT_EQ(cell(3, 1), (cell_glyph{colour_white, '.'}));
    EXPECT_EQ(cell(1, 2), (cell_glyph{colour_blue, '~'}));
    EXPECT_EQ(cell(2, 2), (cell_glyph{colour_green, '%'}));
    for (auto corner : {std::pair{0, 0}, std::pair{79, 0}, std::pair{0, 23}, std::pair{79, 23}})
        EXPECT_EQ(cell(corner.first, corner.second), (cell_glyph{colour_white, '+'}));
    EXPECT_EQ(cell(1, 0), (cell_glyph{colour_white, '-'}));
    EXPECT_EQ(cell(78, 23), (cell_glyph{colour_white, '-'}));
    EXPECT_EQ(cell(0, 1), (cell_glyph{colour_white, '|'}));
    EXPECT_EQ(cell(79, 22), (cell_glyph{colour_white, '|'}));
    // The player's marker: row 30 * 22 / 66, column 100 * 78 / 198, inside the border.
    EXPECT_EQ(row, 10 + 1);
    EXPECT_EQ(column, 39 + 1);
    EXPECT_EQ(cell(40, 11), (cell_glyph{colour_white, '@'}));
    // Every cell of the box got a grid.
    for (int y = 1; y <= 22; y++)
        for (int x = 1; x <= 78; x++) EXPECT_NE(cell(x, y).ch, 0) << x << "," << y;
}

TEST_F(ReducedMap, PrioritiesComeFromTheDisplayGlyphs) {
    const struct {
        int feature, priority;
    } cases[] = {
        {feat_nothing, 2}, {feat_floor, 5}, {feat_water, 6}, {feat_rubble, 13}, {feat_lava, 14},
        {feat_tree, 14}, {feat_open_door, 15}, {feat_closed_door, 17}, {feat_magma_treasure, 19},
        {feat_up_staircase, 25}, {feat_down_staircase, 25}, {feat_granite, 20},
    };
    // The lookup gets only a colour and a character, never the feature number, so the glyph is
    // taken from the terrain table first.
    for (const auto& c : cases)
        EXPECT_EQ(feature_display_priority(terrain_of(c.feature).display_attr, terrain_of(c.feature).display_char),
                  c.priority) << c.feature;
    EXPECT_EQ(feature_display_priority(colour_orange, 'o'), 20);
    // Two features drawn alike: the first listed decides (quartz comes before magma).
    terrain_of(feat_quartz).display_attr = colour_slate;
    EXPECT_EQ(feature_display_priority(colour_slate, '%'), 11);
}

TEST_F(ReducedMap, LightShadesAreOffWhileTheMapIsDrawn) {
    set_option(opt_view_special_lite, true);
    set_option(opt_view_granite_lite, true);
    set_option(opt_view_bright_lite, true);
    put(0, 0, feat_granite);
    // Null pointers are accepted from a caller that has no use for the marker's position.
    draw_reduced_map(nullptr, nullptr, false);
    EXPECT_EQ(cell(1, 1), (cell_glyph{colour_white, '#'}));
    EXPECT_EQ(cell(5, 5), (cell_glyph{colour_white, '.'}));
    // The options are still on afterwards; otherwise one look at the map would change how the
    // normal view is lit.
    EXPECT_TRUE(option_on(opt_view_special_lite));
    EXPECT_TRUE(option_on(opt_view_granite_lite));
}

TEST_F(ReducedMap, TheTownFillsTheUpperLeftOfTheBox) {
    player->current_depth = 0;
    place_player(30, 90);
    // Forget what SetUp marked and then remember the town alone, so the blank cells show how far
    // the box reaches beyond it.
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) mark(row, column, 0);
    for (int row = town_first_row; row < town_row_end; row++)
        for (int column = town_first_col; column < town_col_end; column++) mark(row, column, R);
    int row, column;
    draw_reduced_map(&row, &column, false);
    // 22 town rows over 44 and 66 columns over 132: half the box each way.
    for (int y = 1; y <= 22; y++)
        for (int x = 1; x <= 78; x++) {
            const bool town = y <= 11 && x <= 39;
            // The player's marker hides the floor in this one cell.
            if (x == column && y == row) continue;
            EXPECT_EQ(cell(x, y).ch, town ? '.' : ' ') << x << "," << y;
        }
    // Positions count from the town's first grid: 8 * 22 / 44 is 4, so row 5, and 24 * 78 / 132 is
    // 14, so column 15.
    EXPECT_EQ(row, (30 - 22) * 22 / 44 + 1);
    EXPECT_EQ(column, (90 - 66) * 78 / 132 + 1);
}

TEST_F(ReducedMap, ATermWithoutRoomForTheBoxIsLeftAlone) {
    // The border needs two rows and two columns, so 80x2 has no row left inside it, 2x24 no column
    // and 1x1 neither.
    for (auto size : {std::pair{80, 2}, std::pair{2, 24}, std::pair{1, 1}}) {
        open_term(size.first, size.second);
        term_put_text_at(0, 0, -1, colour_red, "xx");
        // No drawn map gives -7, so finding it again proves that the outputs were not written.
        int row = -7, column = -7;
        draw_reduced_map(&row, &column, false);
        EXPECT_EQ(cell(0, 0), (cell_glyph{colour_red, 'x'})) << size.first << "x" << size.second;
        EXPECT_EQ(row, -7);
        EXPECT_EQ(column, -7);
    }
}

TEST_F(ReducedMap, DoubleTilesDrawWholeBlocksOnEvenOffsets) {
    double_tile_flag = 1;
    draw_reduced_map(nullptr, nullptr, false);
    for (int y = 1; y <= 22; y++)
        for (int x = 1; x <= 78; x++) {
            // Blocks count from the first cell inside the border, hence the minus one: columns 1,
            // 3, 5 start a block and the columns between are filler.
            const bool first = (x - 1) % 2 == 0 && (y - 1) % 2 == 0;
            const cell_glyph shown = cell(x, y);
            if (first) {
                EXPECT_TRUE(shown.ch == '.' || shown.ch == '@') << x << "," << y;
            } else {
                EXPECT_EQ(shown, (cell_glyph{colour_white, ' '})) << x << "," << y;
            }
        }

    // Tiles four columns wide are cut at the border; picture glyphs leave the marker.
    big_tile_flag = 1;
    terrain_of(feat_floor).display_attr = 0x81, terrain_of(feat_floor).display_char = 0x90;
    draw_reduced_map(nullptr, nullptr, false);
    // Blocks start at columns 1, 5, 9 and so on to 77. The last would cover 77 to 80, but only 77
    // and 78 lie inside the border.
    EXPECT_EQ(cell(77, 1), (cell_glyph{0x81, 0x90}));
    EXPECT_EQ(cell(78, 2), (cell_glyph{term_big_tile_marker, term_big_tile_marker}));
    EXPECT_EQ(cell(79, 1), (cell_glyph{colour_white, '|'}));
    EXPECT_EQ(cell(79, 2), (cell_glyph{colour_white, '|'}));
    EXPECT_EQ(cell(78, 23), (cell_glyph{colour_white, '-'}));
}

TEST_F(ReducedMap, ThePlainFormDrawsDefaultsUnscaledAndPutsTheSettingsBack) {
    big_tile_flag = double_tile_flag = triple_tile_flag = 1;
    set_option(opt_view_special_lite, true);
    // Both glyphs differ from the defaults, so the plain form can be told from the normal one by
    // what it draws for the player and the floor.
    monster_race_table[race_self].display_char = '&';
    terrain_of(feat_floor).display_char = ',';
    // Column 20 * 78 / 198 is 7, so the wall shows in screen column 8 when tiles are not scaled.
    put(0, 20, feat_granite);
    int row, column;
    draw_reduced_map(&row, &column, true);
    for (int x = 1; x <= 78; x++) EXPECT_EQ(cell(x, 1).ch, x == 8 ? '#' : '.') << x;
    EXPECT_EQ(row, 11);
    EXPECT_EQ(column, 40);
    EXPECT_EQ(cell(40, 11), (cell_glyph{colour_white, '@'}));
    EXPECT_TRUE(big_tile_flag && double_tile_flag && triple_tile_flag);
    EXPECT_TRUE(option_on(opt_view_special_lite));
    // Settings return to their old values and are not simply switched on: this one was off before
    // the call.
    EXPECT_FALSE(option_on(opt_view_granite_lite));

    // The normal form keeps the triple big tiles: six columns by three rows a block.
    draw_reduced_map(&row, &column, false);
    // With blocks of six by three the box holds 13 by 7 of them. The wall is in block 20 * 13 /
    // 198 = 1, screen column 7; the player is in block row 30 * 7 / 66 = 3 and block column 100 *
    // 13 / 198 = 6, which gives row 10 and column 37. The triple flag wins over the double one,
    // which is set too.
    EXPECT_EQ(cell(1, 1), (cell_glyph{colour_white, ','}));
    EXPECT_EQ(cell(7, 1), (cell_glyph{colour_white, '#'}));
    EXPECT_EQ(cell(1, 4), (cell_glyph{colour_white, ','}));
    EXPECT_EQ(cell(2, 3), (cell_glyph{colour_white, ' '}));
    EXPECT_EQ(row, 9 + 1);
    EXPECT_EQ(column, 36 + 1);
    EXPECT_EQ(cell(37, 10), (cell_glyph{colour_white, '&'}));
}

TEST_F(ReducedMap, TheFullMapCommandWaitsForAKeyAndPutsTheScreenBack) {
    std::vector<std::string> texts;
    std::string during;
    auto command = [&](bool record) {
        draw_white_text_at("The old screen", 5, 20);
        // Drawn and refreshed before recording starts, so this text stays out of the recorded
        // calls and the command's own first text has index 0.
        term_refresh();
        auto* h = static_cast<headless_term*>(current_term->owner);
        h->recording = record;
        cmd_show_full_map();
        for (const headless_call& c : h->calls)
            if (c.hook == headless_call_text) texts.push_back(c.chars);
    };
    const std::string after = run_keys("x", [&] { command(true); }, {80, 24, false});
    EXPECT_NE(after.find("The old screen"), std::string::npos);
    EXPECT_EQ(after.find("Hit any key"), std::string::npos);
    // Gives the index of the first recorded text holding the words, or -1, so the check for more
    // than 0 below also fails when the prompt is missing.
    auto first_with = [&](const char* text) {
        for (size_t i = 0; i < texts.size(); i++)
            if (texts[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(first_with("Please wait..."), 0);
    EXPECT_GT(first_with("Hit any key to continue"), 0);

    // Without a key the map stays up: the border, the player and the line at the bottom.
    during = run_keys("", [&] { command(false); }, {80, 24, false});
    screen_cover_depth = 0;  // the run stopped inside the command
    // The picture ends with a newline. Searching from size - 2 skips it and finds the one before
    // the last row.
    const std::string last_row = during.substr(during.rfind('\n', during.size() - 2) + 1);
    // 32 dashes, 23 characters of prompt and 23 dashes make the 78 columns between the two
    // corners.
    EXPECT_EQ(last_row, "+" + std::string(32, '-') + "Hit any key to continue" + std::string(23, '-') + "+\n");
    EXPECT_EQ(during.substr(0, 3), "+--");
    EXPECT_EQ(during.find("The old screen"), std::string::npos);
}

}  // namespace
