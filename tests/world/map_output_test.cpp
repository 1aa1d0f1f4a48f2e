/*
 * Checks the map panel: how its size follows from the term and the tile flags, where a grid lands
 * on the screen, when the panel moves after the player and how it scrolls, ending with a picture
 * of a whole room. A test sets flags, options and the panel's origin, has the panel size computed
 * again, calls the map code and then reads the panel globals, the player's flag words or the
 * target screen. The order matters, since the panel's last row and column go stale when an input
 * changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/disturb.h"
#include "game/work_rows.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/input.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "world/map_fixture.h"
#include "world/map_output.h"
#include "world/map_panel.h"

namespace {

constexpr uint8_t R = grid_remembered, S = grid_seen, G = grid_glowing;

// Starts each test with the player's four flag words clear, so that tests can compare whole words
// instead of single bits. What it changes is global, so TearDown puts it back before the base
// class does its part.
class MapPanel : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        install_pending_work_rows();
        character_ready = 1;
        player->notice_flags = player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
        // A disturbance then asks for the pending input to be dropped, which tells it happened.
        set_option(opt_flush_disturb, true);
        input_discard_request = 0;
    }
    void TearDown() override {
        character_ready = 0;
        set_option(opt_flush_disturb, false);
        input_discard_request = 0;
        reset_pending_work();
        MapTest::TearDown();
    }
    static void set_tiles(bool big, bool dbl, bool triple) {
        big_tile_flag = big, double_tile_flag = dbl, triple_tile_flag = triple;
    }
    // Every cell of the target screen, colours and characters.
    static std::vector<uint8_t> snapshot() {
        std::vector<uint8_t> cells;
        const term_screen& s = current_term->target_screen;
        for (int row = 0; row < current_term->height; row++)
            for (int column = 0; column < current_term->width; column++) {
                cells.push_back(s.colours[row][column]);
                cells.push_back(s.chars[row][column]);
                cells.push_back(s.tile_colours[row][column]);
            }
        return cells;
    }
    static void build_room();
    static void put_panel(int row, int column) {
        // The origin is stored as given, not held to the level, so that a test can start from a
        // panel beyond the limit.
        panel_first_row = static_cast<int16_t>(row);
        panel_first_col = static_cast<int16_t>(column);
        compute_panel_size();
    }
};

// Columns are the width less the sidebar and one more, divided by the cells a grid takes: 80 - 13
// - 1 = 66 plain, and (40 - 12 - 1) / 6 = 4 with triple big tiles. Rows lose two lines, and two
// more where extra_rows is true, before the division: (30 - 4) / 3 = 8. The bottom status option
// frees the sidebar but costs six further lines: 31 - 8 = 23. A term that is too small gives 0,
// not a negative size.
TEST_F(MapPanel, TheTermAndTheTileFlagsGiveThePanelSize) {
    const struct {
        int width, height;
        bool big, dbl, triple, bottom_status;
        int sidebar, rows, columns;
        bool extra_rows;
    } cases[] = {
        {80, 24, false, false, false, false, 13, 22, 66, false},
        {40, 30, false, false, false, false, 13, 26, 26, true},
        {40, 30, true, false, false, false, 13, 26, 13, true},
        {40, 30, true, false, true, false, 12, 8, 4, true},
        {80, 24, false, true, false, false, 12, 11, 33, false},
        {80, 24, true, true, false, false, 12, 11, 16, false},
        {80, 32, false, false, false, true, 0, 22, 79, true},
        {80, 31, false, false, false, true, 0, 23, 79, false},
        {80, 26, false, false, false, false, 13, 22, 66, true},
        {12, 3, false, false, false, false, 13, 1, 0, false},
        {80, 2, false, false, false, false, 13, 0, 66, false},
        {6, 2, true, false, true, true, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        open_term(c.width, c.height);
        set_tiles(c.big, c.dbl, c.triple);
        set_option(opt_bottom_status, c.bottom_status);
        // A nonzero origin shows that the last row and column count from it: 3 + 22 - 1 = 24 for
        // 80x24. With no rows the last one, 2, lies before the first.
        panel_first_row = 3, panel_first_col = 7;
        compute_panel_size();
        const map_geometry g = current_map_geometry();
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                                 std::to_string(c.big) + std::to_string(c.dbl) +
                                 std::to_string(c.triple) + std::to_string(c.bottom_status);
        EXPECT_EQ(g.sidebar_width, c.sidebar) << what;
        EXPECT_EQ(screen_has_extra_rows, c.extra_rows) << what;
        EXPECT_EQ(g.panel_height, c.rows) << what;
        EXPECT_EQ(g.panel_width, c.columns) << what;
        EXPECT_EQ(panel_last_row, 3 + c.rows - 1) << what;
        EXPECT_EQ(panel_last_col, 7 + c.columns - 1) << what;
    }
}

TEST_F(MapPanel, ScaledGridsFillTheirBlockBehindTheFirstCell) {
    mark(3, 5, R | S | G);
    mark(1, 2, R | S | G);
    const struct {
        const char* what;
        bool big, triple;
        int row, column;  // the grid
        int first_column, first_row, block_columns, block_rows;
    } cases[] = {
        {"plain cells", false, false, 3, 5, 13 + 5, 1 + 3, 1, 1},
        {"big tiles", true, false, 3, 5, 13 + 2 * 5, 1 + 3, 2, 1},
        {"triple big tiles", true, true, 1, 2, 12 + 6 * 2, 1 + 3 * 1, 6, 3},
    };
    // Triple big tiles use grid (1, 2) since this term then has only 4 map columns, so column 5
    // would be off the panel. The block starts at column 12 + 12 = 24 and row 4 and has 6 * 3 = 18
    // cells, 17 of them fillers.
    for (const auto& c : cases) {
        open_term(40, 30);
        set_tiles(c.big, false, c.triple);
        compute_panel_size();
        put_monster(c.row, c.column, race_orc);
        redraw_grid(c.row, c.column);
        EXPECT_EQ(cell(c.first_column, c.first_row), (cell_glyph{colour_orange, 'o'})) << c.what;
        EXPECT_EQ(tile_cell(c.first_column, c.first_row), (cell_glyph{colour_white, '.'})) << c.what;
        int fillers = 0;
        for (int row = 0; row < 30; row++)
            for (int column = 0; column < 40; column++) {
                const bool in_block = column >= c.first_column && column < c.first_column + c.block_columns &&
                                      row >= c.first_row && row < c.first_row + c.block_rows;
                if (!in_block) {
                    EXPECT_EQ(cell(column, row), (cell_glyph{0, 0})) << c.what << column << "," << row;
                    continue;
                }
                if (column == c.first_column && row == c.first_row) continue;
                fillers++;
                EXPECT_EQ(cell(column, row), (cell_glyph{colour_white, ' '})) << c.what;
                EXPECT_EQ(tile_cell(column, row), (cell_glyph{colour_white, ' '})) << c.what;
            }
        EXPECT_EQ(fillers, c.block_columns * c.block_rows - 1) << c.what;
        // Takes the monster off the map, or the floor tile check on grid (3, 5) below would find
        // an orc there.
        cave_monster_index[layer_index(c.row, c.column)] = 0;
    }

    // A tile glyph leaves the big-tile marker in its other cells.
    open_term(40, 30);
    set_tiles(true, true, false);
    graphics_mode = 2;
    terrain_of(feat_floor).display_attr = 0x81, terrain_of(feat_floor).display_char = 0x90;
    compute_panel_size();
    redraw_grid(3, 5);
    // Big and double tiles together make a block of 4 by 2 cells, here from column 32 and row 7.
    const int x = 12 + 4 * 5, y = 1 + 2 * 3;
    EXPECT_EQ(cell(x, y), (cell_glyph{0x81, 0x90}));
    for (int dy = 0; dy < 2; dy++)
        for (int dx = dy ? 0 : 1; dx < 4; dx++)
            EXPECT_EQ(cell(x + dx, y + dy), (cell_glyph{term_big_tile_marker, term_big_tile_marker})) << dx << "," << dy;
}

TEST_F(MapPanel, GridsOffTheLevelOrThePanelAreLeftAlone) {
    open_term(40, 30);
    put_panel(10, 20);
    const std::vector<uint8_t> before = snapshot();
    // The panel covers rows 10 to 35 and columns 20 to 45. The first five grids are off the level
    // of 66 by 198, and the last four lie one step outside the panel. Column 300 would become 44
    // if cut to a byte, and that is on the panel.
    const struct {
        int row, column;
    } off[] = {{-1, 25}, {66, 25}, {12, -1}, {12, 198}, {12, 300}, {9, 25}, {36, 25}, {12, 19}, {12, 46}};
    for (const auto& g : off) {
        redraw_grid(g.row, g.column);
        draw_glyph_at_grid('*', colour_red, g.row, g.column);
        move_cursor_to_grid(g.row, g.column);
    }
    EXPECT_EQ(snapshot(), before);
    int column, row;
    term_query_cursor(&column, &row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);

    // The corners of the panel are on it.
    move_cursor_to_grid(35, 45);
    term_query_cursor(&column, &row);
    EXPECT_EQ(column, 13 + 25);
    EXPECT_EQ(row, 1 + 25);
    draw_glyph_at_grid('*', colour_red, 10, 20);
    EXPECT_EQ(cell(13, 1), (cell_glyph{colour_red, '*'}));

    // A term with no room for the map draws nothing, whatever the panel says.
    for (auto size : {std::pair{40, 2}, std::pair{13, 30}, std::pair{1, 1}}) {
        open_term(size.first, size.second);
        // Claims a panel that includes grid (0, 0), so the drawing code has to go by the term's
        // own room: 40x2 leaves no rows, 13x30 no columns and 1x1 neither.
        panel_last_row = 30, panel_last_col = 40;
        const std::vector<uint8_t> empty = snapshot();
        redraw_map_panel();
        redraw_grid(0, 0);
        draw_glyph_at_grid('*', colour_red, 0, 0);
        EXPECT_EQ(snapshot(), empty) << size.first << "x" << size.second;
    }
}

// A jump centres the player, 11 rows and 33 columns in, then holds the panel to the level. With
// factor 4 the column margin widens to 20: 65 - 45 = 20 stays, while 65 - 46 = 19 jumps to 46 - 33
// = 13. In the last case 65 - 11 = 54 is held to 66 - 22 = 44, and 197 - 33 = 164 to 198 - 66 =
// 132.
TEST_F(MapPanel, ThePanelJumpsByTheChangeFactorNearItsEdge) {
    const struct {
        int factor, row, column;  // the player
        int first_row, first_column;
    } cases[] = {
        {0, 10, 61, 0, 0},    // 4 columns from the right edge (65): no move
        {0, 10, 62, 0, 29},   // inside them: centred on the player
        {4, 10, 45, 0, 0},
        {4, 10, 46, 0, 13},
        {0, 19, 30, 0, 0},    // rows keep 2 from the edge (21)
        {0, 20, 30, 9, 0},
        {4, 12, 30, 1, 0},
        {0, 65, 197, 44, 132},  // held at the level's far corner
    };
    for (const auto& c : cases) {
        put_panel(0, 0);
        options->panel_change_factor = static_cast<int16_t>(c.factor);
        place_player(c.row, c.column);
        // Cleared after the player is placed, so the flags checked below come from
        // keep_player_in_panel alone.
        player->update_flags = player->redraw_flags = player->subwindow_flags = 0;
        keep_player_in_panel();
        EXPECT_EQ(panel_first_row, c.first_row) << c.factor << " " << c.row << "," << c.column;
        EXPECT_EQ(panel_first_col, c.first_column) << c.factor << " " << c.row << "," << c.column;
        const bool moved = c.first_row || c.first_column;
        EXPECT_EQ(player->update_flags, moved ? update_monster_views : 0u);
        EXPECT_EQ(player->redraw_flags, moved ? redraw_map : 0u);
        EXPECT_EQ(player->subwindow_flags, moved ? window_overhead_map : 0u);
        EXPECT_EQ(panel_last_col, panel_first_col + 65);
    }

    // The left edge, and a panel beyond the limit that only comes back to it.
    put_panel(5, 50);
    place_player(15, 53);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_col, 53 - 33);
    // The player is 20 columns in, so no centring is due; that would give 160 - 33 = 127. The
    // origin is only pulled back from 140 to the limit.
    put_panel(5, 140);
    place_player(15, 160);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_col, 132);
}

TEST_F(MapPanel, CentringFollowsThePlayerUnlessRunningWithoutCentreRunning) {
    set_option(opt_center_player, true);
    set_option(opt_disturb_panel, true);
    place_player(30, 100);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 30 - 11);
    EXPECT_EQ(panel_first_col, 100 - 33);
    EXPECT_EQ(input_discard_request, 0) << "no disturbance while centring";
    place_player(31, 101);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_col, 101 - 33);
    place_player(3, 2);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 0);
    EXPECT_EQ(panel_first_col, 0);

    // Running: the panel only jumps near its edge.
    put_panel(10, 50);
    player->run_counter = 5;
    place_player(20, 80);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 10);
    EXPECT_EQ(panel_first_col, 50);
    set_option(opt_center_running, true);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 20 - 11);
    EXPECT_EQ(panel_first_col, 80 - 33);

    // Without centring a jump disturbs, once per change.
    set_option(opt_center_player, false);
    // The panel now begins at row 9 and column 47, so this puts the player in its top left corner
    // and forces a jump.
    place_player(9, 47);
    keep_player_in_panel();
    EXPECT_EQ(input_discard_request, 1);
    EXPECT_EQ(player->run_counter, 0) << "the disturbance ends the run";
    input_discard_request = 0;
    keep_player_in_panel();
    EXPECT_EQ(input_discard_request, 0);
}

// The town fills rows 22 to 43 and columns 66 to 131, the size of an 80x24 term's panel, so there
// the origin can only be (22, 66).
TEST_F(MapPanel, TheTownPanelIsHeldOnTheTown) {
    player->current_depth = 0;
    // A large screen shows the whole town wherever the player is.
    for (auto grid : {std::pair{23, 67}, std::pair{43, 131}, std::pair{30, 100}}) {
        put_panel(0, 0);
        place_player(grid.first, grid.second);
        keep_player_in_panel();
        EXPECT_EQ(panel_first_row, 22);
        EXPECT_EQ(panel_first_col, 66);
    }
    // Unless the small-screen layout is on; then it follows, held inside the town.
    small_screen_flag = 1;
    set_option(opt_center_player, true);
    place_player(40, 125);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 22);
    EXPECT_EQ(panel_first_col, 66);
    small_screen_flag = 0;
    // This panel is 26 by 26: taller than the town's 22 rows, so the row stays at 22, but
    // narrower, so the column can range from 66 to 106. Player column 120 wants 120 - 13 = 107 and
    // gets 106; column 70 wants 57 and gets 66.
    open_term(40, 30);
    set_option(opt_center_player, false);
    put_panel(0, 0);
    place_player(40, 120);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 22);
    EXPECT_EQ(panel_first_col, 132 - 26);
    place_player(25, 70);
    keep_player_in_panel();
    EXPECT_EQ(panel_first_row, 22);
    EXPECT_EQ(panel_first_col, 66);
}

TEST_F(MapPanel, ScrollingMovesHalfAPanelAndStopsAtTheLimits) {
    fill(0, 0, level_height - 1, level_width - 1, feat_granite);
    for (int row = 0; row < level_height; row++)
        for (int column = 0; column < level_width; column++) mark(row, column, R);
    // Half a panel is 11 rows or 33 columns. From column 100 a step right gives 133, held to 132,
    // and still counts as a move; from 132 it does not. From row 40 and column 20 the diagonal
    // step is held on both axes, 51 to 44 and -13 to 0.
    const struct {
        int depth, row, column, dy, dx;
        bool moved;
        int first_row, first_column;
    } cases[] = {
        {5, 0, 0, 0, 1, true, 0, 33},
        {5, 0, 0, 1, 1, true, 11, 33},
        {5, 0, 100, 0, 1, true, 0, 132},
        {5, 0, 132, 0, 1, false, 0, 132},
        {5, 44, 0, 1, 0, false, 44, 0},
        {5, 0, 0, -1, -1, false, 0, 0},
        {5, 40, 20, 1, -1, true, 44, 0},
        {0, 22, 66, 0, 1, false, 22, 66},
        {0, 22, 66, 1, -1, false, 22, 66},
    };
    for (const auto& c : cases) {
        player->current_depth = static_cast<int16_t>(c.depth);
        put_panel(c.row, c.column);
        player->update_flags = player->redraw_flags = 0;
        term_clear_screen();
        const std::vector<uint8_t> before = snapshot();
        EXPECT_EQ(scroll_map_panel(c.dy, c.dx), c.moved) << c.row << "," << c.column << " by " << c.dy << "," << c.dx;
        EXPECT_EQ(panel_first_row, c.first_row);
        EXPECT_EQ(panel_first_col, c.first_column);
        if (c.moved) {
            EXPECT_EQ(panel_last_col, c.first_column + 65);
            EXPECT_EQ(player->redraw_flags, 0u) << "the map was drawn";
            EXPECT_EQ(cell(13, 1), (cell_glyph{colour_white, '#'}));
        } else {
            EXPECT_EQ(snapshot(), before) << "nothing drawn";
            EXPECT_EQ(player->update_flags | player->redraw_flags, 0u);
        }
    }
}

TEST_F(MapPanel, ThePendingRowsKeepThePlayerInViewAndDrawTheMap) {
    fill(20, 100, 30, 120, feat_granite);
    mark(25, 110, R);
    place_player(25, 111);
    mark(25, 111, R | S);
    // The player is outside the panel at (0, 0), which ends at row 21 and column 65. One call
    // moves the panel and draws the map, yet leaves update_monster_views for a later call.
    player->update_flags = update_panel;
    handle_pending_updates();
    EXPECT_EQ(panel_first_row, 25 - 11);
    EXPECT_EQ(panel_first_col, 111 - 33);
    EXPECT_EQ(player->redraw_flags, 0u);
    EXPECT_EQ(player->update_flags, update_monster_views) << "its row came before the panel's";
    const int row = 1 + 25 - panel_first_row, column = 13 + 110 - panel_first_col;
    EXPECT_EQ(cell(column, row), (cell_glyph{colour_white, '#'}));
    EXPECT_EQ(cell(column + 1, row), (cell_glyph{colour_white, '@'}));
}

// A lit room with a door to a remembered corridor, objects, two monsters and the player.
void MapPanel::build_room() {
    set_option(opt_view_special_lite, true);
    set_option(opt_view_yellow_lite, true);
    set_option(opt_view_granite_lite, true);
    set_option(opt_view_bright_lite, true);
    set_option(opt_show_piles, true);
    fill(0, 0, level_height - 1, level_width - 1, feat_granite);
    draw(1, 1, {
        "################",
        "#..............#",
        "#..............+...",
        "#..............#..#",
        "#..............####",
        "#..............#",
        "################",
    });
    set_grid_feature(5, 12, feat_down_staircase);
    for (int row = 1; row <= 7; row++)
        for (int column = 1; column <= 16; column++) {
            const bool inside = row > 1 && row < 7 && column > 1 && column < 16;
            // The east end of the room is dark: the player's light shows it.
            const bool glowing = inside && column < 12;
            // Walls are seen but do not glow. Plain floor at columns 2 to 11 glows and comes out
            // white; at 12 to 15 it is only seen and comes out yellow, the y's in the expected
            // colours.
            mark(row, column, R | S | (glowing ? G : 0));
        }
    for (int column = 17; column <= 19; column++) mark(3, column, R);
    for (int column = 17; column <= 20; column++) mark(4, column, R);
    mark(4, 20, R | G);
    mark(5, 17, R);
    add_object(3, 11, kind_sword);
    add_object(6, 3, kind_potion);
    add_object(2, 14, kind_sword);
    add_object(2, 14, kind_potion);
    put_monster(3, 7, race_orc);
    // Its clear flags let the floor show through, and the orc below is not visible, so neither
    // appears in the expected picture.
    put_monster(6, 10, race_ghost);
    put_monster(5, 14, race_orc, false);
    place_player(4, 4);
}

TEST_F(MapPanel, TheFixtureRoomOnTheMap) {
    build_room();
    // Text rows then their colours, from the message line down; the sidebar is blank.
    const std::vector<std::string> room = {
        "",
        "",
        "",
        "",
        "              ################",
        "ddddddddddddddwwwwwwwwwwwwwwww",
        "              #............&.#",
        "ddddddddddddddwwwwwwwwwwwyywyw",
        "              #.....o...|....+...",
        "ddddddddddddddwwwwwwowwwwyyyyuDDD",
        "              #..@...........#..##",
        "ddddddddddddddwwwwwwwwwwwyyyywDDss",
        "              #..........>...##",
        "ddddddddddddddwwwwwwwwwwwwyyyws",
        "              #.!............#",
        "ddddddddddddddwwBwwwwwwwwyyyyw",
        "              ################",
        "ddddddddddddddwwwwwwwwwwwwwwww",
    };
    for (auto size : {std::pair{80, 24}, std::pair{40, 30}}) {
        std::string expected;
        for (const std::string& line : room) expected += line + "\n";
        // The room takes 9 rows, two lines each, so 80x24 gets 15 empty rows after it and 40x30
        // gets 21. Both terms show the same picture because the room ends at grid column 20,
        // within the narrower panel's 26 columns.
        for (size_t row = room.size() / 2; row < static_cast<size_t>(size.second); row++) expected += "\n\n";
        // The driver uses its own term of the given size, so the panel size is computed inside the
        // code it runs.
        EXPECT_EQ(run_keys("", [] { compute_panel_size(); redraw_map_panel(); }, {size.first, size.second, true}),
                  expected);
    }
}

}  // namespace
