// Taps on the screen and the two command menus: the area each cell is, what a tap near or far
// from the player does, and the rows each menu offers for a place or an object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/stylus_commands.h"
#include "foundation/term.h"
#include "interface/command_repeat.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "objects/inventory_slots.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/quiver.h"
#include "world/level_grids.h"
#include "world/map_panel.h"
#include "game/disturb.h"
#include "game/specialties.h"
#include "effects/directions.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "terrain_fixture.h"

namespace {

// Joins the keys that the last fill left in command_choice_keys, in menu order. Tests compare the
// whole string, so a row that is missing, added or out of place fails them.
std::string choice_keys() {
    std::string keys;
    for (int i = 0; i < command_choice_count; i++) keys += static_cast<char>(command_choice_keys[i]);
    return keys;
}

// Screen settings one case runs under. The cases fill it by position, so the order of the fields
// matters. With all four false it means the sidebar layout with single tiles at full size.
struct layout {
    bool bottom;
    bool extra_rows;
    bool small;
    bool doubled;
};

// Screen flags, the panel, the inventory and the player record are global, so SetUp and TearDown
// both clear what these tests change. Most tests call the menu or tap code directly through play.
// Those that need real turns counted use act.
class StylusTest : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        player->timer_confusion = 0;
        player->shape_index = 0;
        player->command_item = 0;
        player->queued_command = 0;
        player->learned_specialties[0] = 255;
        player->specialties_in_use = 0;
        player->pack_count = player->equipment_count = player->quiver_slots_used = 0;
        player->carried_weight = 0;
        // The results are dropped on purpose: the calls are made for their effect on the logs, so
        // that a test compares only the messages and bells it caused itself.
        take_messages();
        logged_bells();
    }
    void TearDown() override {
        // An empty layout brings back the sidebar and single tiles. It does not cover
        // big_tile_flag, which is why that one is cleared on its own.
        set_layout({});
        big_tile_flag = 0;
        player->timer_confusion = 0;
        player->shape_index = 0;
        player->learned_specialties[0] = 255;
        player->specialties_in_use = 0;
        player->learnable_spells = 0;
        player->queued_command = player->command_item = 0;
        inventory[slot_light] = object{};
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
        player->pack_count = player->equipment_count = 0;
        player->launcher_ammo_tval = 0;
        TerrainTest::TearDown();
    }
    // Sets the flags first and computes the panel size after them, because the size has to follow
    // from the new flags.
    static void set_layout(const layout& l) {
        options->option_values[opt_bottom_status] = l.bottom;
        small_screen_flag = l.small;
        double_tile_flag = l.doubled;
        triple_tile_flag = 0;
        compute_panel_size();
        // Assigned after the panel size is computed, so the value the case asks for stands
        // whatever that call left here.
        screen_has_extra_rows = l.extra_rows;
    }
    // The first cell of the grid on the screen, moved down and across inside its tile.
    static term_event tap_at_grid(int row, int column, int down = 0, int across = 0) {
        // Read anew for every tap, so a tap built after a change of tile flags uses the new scale.
        // An offset of scale - 1 down or across lands on the last cell of the same tile. With a
        // scale of 2 that is one cell beyond the first.
        const map_geometry g = current_map_geometry();
        term_event tap{};
        tap.kind = event_pointer;
        tap.key = key_tap;
        tap.row = static_cast<uint8_t>(grid_screen_row(g, row) + down);
        tap.column = static_cast<uint8_t>(grid_screen_column(g, column) + across);
        return tap;
    }
    // Takes the column first and the row second, the reverse of tap_at_grid. The numbers are
    // screen cells, not grids, so the cell may lie off the map.
    static term_event tap_at_cell(int column, int row) {
        term_event tap{};
        tap.kind = event_pointer;
        tap.key = key_tap;
        tap.column = static_cast<uint8_t>(column);
        tap.row = static_cast<uint8_t>(row);
        return tap;
    }
    // The key a tap leaves queued (0 when it queues none).
    int key_queued_by(const term_event& tap) {
        // The click takes its position from command_event, so this must be set before the call. A
        // key the click queues is read ahead of the typed Escape. When nothing is queued the read
        // gets the Escape, which is turned into 0. Starting key at 0 gives the same answer if play
        // ends before the read has returned.
        player->command_event = tap;
        int key = 0;
        play("\\e", [&] {
            cmd_mouse_click();
            key = read_input_char();
        });
        return key == key_escape ? 0 : key;
    }
    // Builds one known object in memory without putting it anywhere. The caller copies it into a
    // slot, or uses only its kind to place a new one on the floor.
    static object make(int tval, int sval) {
        object obj{};
        init_object_from_kind(&obj, find_kind_index(tval, sval));
        obj.number = 1;
        obj.ident |= ident_known;
        return obj;
    }
};

// ---- Screen areas -------------------------------------------------------------------------

TEST_F(StylusTest, EachCellFallsInTheAreaOfItsLayout) {
    struct area_case {
        layout l;
        int column, row, area;
    };
    const layout side{}, side_extra{false, true, false, false}, side_small{false, false, true, false},
        side_double{false, false, false, true}, bottom{true, false, false, false},
        bottom_extra{true, true, false, false};
    // Many cases sit in pairs on the two sides of an edge, and area 0 stands for a cell that
    // belongs to nothing. On row 5 of the sidebar layout, columns 11 and below belong to the
    // sidebar, 12 gives 0 and 13 gives the map, area 1. With the status at the bottom, row 19
    // gives 0 at column 28 and 3 at column 29.
    const area_case cases[] = {
        // Sidebar: the character rows, the gap before the map, the map from column 13.
        {side, 10, 5, 2}, {side, 11, 1, 2}, {side, 11, 7, 0}, {side, 12, 5, 0}, {side, 13, 5, 1},
        {side, 14, 5, 1}, {side, 79, 22, 1}, {side, 5, 0, 6}, {side, 40, 0, 6},
        {side, 1, 16, 3}, {side, 11, 16, 3}, {side, 0, 16, 0}, {side, 12, 16, 0}, {side, 5, 17, 4},
        {side, 0, 8, 8}, {side, 11, 13, 8}, {side, 11, 14, 0},
        {side, 6, 20, 9}, {side, 7, 20, 0}, {side, 7, 21, 10}, {side, 7, 22, 11}, {side, 8, 22, 0},
        // The status line: its middle field and the depth at its right end.
        {side, 53, 23, 5}, {side, 57, 23, 5}, {side, 52, 23, 0}, {side, 59, 23, 0}, {side, 60, 23, 7},
        {side, 79, 23, 7}, {side, 4, 23, 12}, {side, 5, 23, 0},
        {side_small, 34, 23, 5}, {side_small, 38, 23, 5}, {side_small, 55, 23, 0},
        {side_small, 72, 23, 0}, {side_small, 73, 23, 7},
        // Double tiles take one column less of sidebar; extra rows shorten the map.
        {side_double, 12, 5, 1}, {side_double, 11, 5, 2},
        {side_extra, 20, 20, 1}, {side_extra, 20, 21, 0},
        // Status at the bottom: the map from column 0 above its six rows.
        {bottom, 0, 16, 1}, {bottom, 0, 0, 6}, {bottom, 0, 17, 2}, {bottom, 11, 22, 2}, {bottom, 12, 17, 0},
        {bottom, 29, 19, 3}, {bottom, 28, 19, 0}, {bottom, 39, 20, 4}, {bottom, 40, 20, 0},
        {bottom, 14, 17, 8}, {bottom, 25, 22, 8}, {bottom, 26, 22, 0},
        {bottom, 41, 19, 9}, {bottom, 46, 20, 10}, {bottom, 41, 21, 11}, {bottom, 45, 22, 12},
        {bottom, 46, 22, 0}, {bottom, 55, 23, 5}, {bottom, 60, 23, 7},
        {bottom_extra, 0, 14, 1}, {bottom_extra, 0, 15, 2}, {bottom_extra, 29, 17, 3},
    };
    for (const area_case& c : cases) {
        // Applied for every case, since the same cell has another meaning in another layout:
        // column 0 of row 16 is 0 beside the sidebar but map when the status is at the bottom.
        set_layout(c.l);
        // The position is packed into one number with the column in the low byte and the row above
        // it. Column 13 on row 5 becomes 13 + 5 * 256 = 1293.
        EXPECT_EQ(classify_click_area(c.column | (c.row << 8)), c.area)
            << "column " << c.column << " row " << c.row << " bottom " << c.l.bottom << " extra "
            << c.l.extra_rows << " small " << c.l.small << " double " << c.l.doubled;
    }
}

// ---- Taps ---------------------------------------------------------------------------------

TEST_F(StylusTest, ATapBesideThePlayerQueuesItsDigitInEveryTileMode) {
    struct mode_case {
        uint8_t doubled, tripled, big;
    };
    const mode_case modes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}};
    const int row = player->grid_row, column = player->grid_column;
    for (const mode_case& m : modes) {
        double_tile_flag = m.doubled;
        triple_tile_flag = m.tripled;
        big_tile_flag = m.big;
        // The size must be computed from the new flags before the panel is moved to keep the
        // player in view. Larger tiles show fewer grids, and a neighbour off the panel would have
        // no cell to tap.
        compute_panel_size();
        keep_player_in_panel();
        const map_geometry g = current_map_geometry();
        // Runs each mode with the confusion timer at 0 and at 10. Confusion must not alter which
        // digit is queued, so both passes expect the same string.
        for (int confused = 0; confused < 2; confused++) {
            player->timer_confusion = static_cast<int16_t>(confused * 10);
            std::string digits;
            // The loop number is both the index into the direction tables and the digit expected
            // back. Collected in order with 5 left out, the keys read 12346789, and a wrong one
            // shows its place in the string.
            for (int d = 1; d <= 9; d++) {
                // The last cell of the neighbour's tile still names that grid.
                term_event tap = tap_at_grid(row + direction_dy[d], column + direction_dx[d], g.row_scale - 1,
                                             g.column_scale - 1);
                int key = key_queued_by(tap);
                if (d == 5) {
                    EXPECT_EQ(key, 0) << "the player's own grid opens the menu";
                    continue;
                }
                digits += static_cast<char>(key);
            }
            EXPECT_EQ(digits, "12346789") << int(m.doubled) << int(m.tripled) << int(m.big) << " confused "
                                          << confused;
        }
    }
    double_tile_flag = triple_tile_flag = big_tile_flag = 0;
    player->timer_confusion = 0;
}

TEST_F(StylusTest, ADoubledMapPutsScreenRowSevenOnGridRowThree) {
    double_tile_flag = 1;
    compute_panel_size();
    const map_geometry g = current_map_geometry();
    EXPECT_EQ(g.row_scale, 2);
    int row = 0, column = 0;
    // The conversion gives a grid of the level, not of the panel. Screen row 7 is three grid rows
    // below the panel's top, so panel_first_row is added to the expected 3.
    grid_from_tap(tap_at_cell(40, 7), &row, &column);
    EXPECT_EQ(row, 3 + panel_first_row);
}

TEST_F(StylusTest, TapsOffTheMapQueueTheirAreasKey) {
    struct key_case {
        int column, row, depth, key;
    };
    const key_case cases[] = {
        {10, 5, 1, 'C'}, {5, 16, 1, 'R'}, {5, 17, 1, 'm'}, {30, 0, 1, 16}, {70, 23, 1, 6}, {70, 23, 0, 'H'},
    };
    for (const key_case& c : cases) {
        // Set before the tap because one cell can depend on it: column 70 on row 23 queues 6 at
        // depth 1 but 'H' at depth 0.
        player->current_depth = static_cast<int16_t>(c.depth);
        EXPECT_EQ(key_queued_by(tap_at_cell(c.column, c.row)), c.key) << c.column << "," << c.row;
    }
    player->current_depth = 1;
}

TEST_F(StylusTest, ATapOnNoAreaRingsTheBellAndCostsNothing) {
    // Column 12 of a sidebar row: the cell also lies left of a grid beside the player's
    // column on screen, yet it must not turn into a step.
    const int row = player->grid_row, column = player->grid_column;
    // The numbers inside the braces are column, then row. Both taps go through the player's real
    // turns, so actions and energy would show it if either one had cost time.
    std::string dump = act("\\{12,5}\\{5,20}");
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(player->grid_row, row);
    EXPECT_EQ(player->grid_column, column);
    // Two bells with the same text come back as one entry with a count, hence a single string for
    // the two taps.
    EXPECT_EQ(logged_bells(), (std::vector<std::string>{"Illegal mouse area! <2x>"}));
}

TEST_F(StylusTest, CellsOffTheMapNeverNameThePlayersGrid) {
    // The player in the panel's top left corner: the cell left of the map and the message
    // line above him still convert to his grid or a neighbour, yet keep their own meaning.
    const int16_t first_row = panel_first_row, first_col = panel_first_col;
    // Moves the panel, not the player, so that his grid becomes its first row and column. The old
    // corner is kept above and put back at the end. The checks between are EXPECT, which does not
    // leave the test on a failure, so the restoring lines are still reached.
    panel_first_row = static_cast<int16_t>(player->grid_row);
    panel_first_col = static_cast<int16_t>(player->grid_column);
    const map_geometry g = current_map_geometry();
    EXPECT_EQ(key_queued_by(tap_at_cell(g.sidebar_width, 0)), 16) << "the message line";
    EXPECT_EQ(key_queued_by(tap_at_cell(g.sidebar_width + 1, 0)), 16);
    // The gap column converts to the grid west of him: no step, the bell.
    EXPECT_EQ(key_queued_by(tap_at_cell(g.sidebar_width - 1, 1)), 0) << "the sidebar's gap";
    EXPECT_EQ(key_queued_by(tap_at_cell(g.sidebar_width - 1, 2)), 0);
    EXPECT_EQ(logged_bells(), std::vector<std::string>{"Illegal mouse area! <2x>"});
    // One column further left is the sidebar proper. With the map starting at column 13, the gap
    // is column 12 and this cell is column 11, whose row 1 belongs to the character area.
    EXPECT_EQ(key_queued_by(tap_at_cell(g.sidebar_width - 2, 1)), 'C') << "the sidebar";
    panel_first_row = first_row;
    panel_first_col = first_col;
}

TEST_F(StylusTest, ATapBesideStepsAndAFarTapTravels) {
    const int row = player->grid_row, column = player->grid_column;
    const map_geometry g = current_map_geometry();
    // Writes a grid as the typed form of a tap, so act can feed it like a key. The column goes
    // first in the text although the lambda takes the row first.
    auto cell = [&](int r, int c) {
        return "\\{" + std::to_string(grid_screen_column(g, c)) + "," + std::to_string(grid_screen_row(g, r)) + "}";
    };
    act(cell(row - 1, column + 1).c_str());
    EXPECT_EQ(player->grid_row, row - 1);
    EXPECT_EQ(player->grid_column, column + 1);
    // The first tap has already moved him to column + 1, so this target is five grids away on the
    // same row. Because act sets actions to zero at its start, the count of 5 covers only this
    // journey and not the earlier step.
    act(cell(row - 1, column + 6).c_str());
    EXPECT_EQ(player->grid_row, row - 1);
    EXPECT_EQ(player->grid_column, column + 6);
    EXPECT_EQ(actions, 5) << "five steps of travel";
}

TEST_F(StylusTest, AConfusedFarTapWalksOneStep) {
    const int row = player->grid_row, column = player->grid_column;
    player->timer_confusion = 50;
    term_event tap = tap_at_grid(row, column + 8);
    player->command_event = tap;
    play("", [] {
        // Cleared just before the click, so a value above zero afterwards can only come from this
        // one command.
        player->energy_spent = 0;
        cmd_mouse_click();
    });
    // Confusion may turn the step aside, so the test fixes its length and not its direction. The
    // larger of the two differences is used because a diagonal step changes both row and column by
    // one and still counts as one grid.
    EXPECT_EQ(std::max(std::abs(player->grid_row - row), std::abs(player->grid_column - column)), 1);
    EXPECT_GT(player->energy_spent, 0);
}

// ---- The grid menu ------------------------------------------------------------------------

TEST_F(StylusTest, TheGridMenuOffersWhatThePlaceAllows) {
    struct place_case {
        const char* name;
        std::vector<std::string> drawing;
        std::function<void()> extra;
        const char* keys;
    };
    const std::string plain = ".,RslLM~=S";
    auto none = [] {};
    // In these cases the player stands at row 2, column 2 of the drawing. The place adds rows at
    // fixed spots in the common list: + and T go in front, g goes after the comma, and keys for
    // doors, chests, traps, stairs and shapes follow S. A closed door beside him therefore gives
    // +T first and ojB last.
    const std::vector<place_case> cases = {
        {"open floor", {".....", ".....", "..@..", ".....", "....."}, none, ".,RslLM~=S"},
        {"closed door", {".....", "..+..", "..@..", ".....", "....."}, none, "+T.,RslLM~=SojB"},
        {"rubble", {".....", ".....", "..@:.", ".....", "....."}, none, "+T.,RslLM~=S"},
        {"visible trap", {".....", ".....", "..@..", ".^...", "....."}, none, "+.,RslLM~=SD"},
        {"monster trap", {".....", ".....", "..@..", "...m.", "....."}, none, "+.,RslLM~=SD"},
        {"open door", {".....", ".....", ".'@..", ".....", "....."}, none, "+.,RslLM~=Sc"},
        {"object underfoot", {".....", ".....", "..@..", ".....", "....."},
         [this] { put_object(2, 2, tval_potion, 1); }, ".,gRslLM~=S"},
        {"up staircase underfoot", {".....", ".....", "..@..", ".....", "....."},
         [this] { set_feature(2, 2, feat_up_staircase); }, ".,RslLM~=S<"},
        {"forgotten down staircase", {".....", ".....", "..@..", ".....", "....."},
         [this] {
             // The staircase is put down first, because set_feature also marks the grid as
             // remembered and forget has to undo that. The missing > row shows that the menu goes
             // by what the player remembers.
             set_feature(2, 2, feat_down_staircase);
             forget(2, 2);
         },
         ".,RslLM~=S"},
        {"down staircase underfoot", {".....", ".....", "..@..", ".....", "....."},
         [this] { set_feature(2, 2, feat_down_staircase); }, ".,RslLM~=S>"},
        {"chest beside", {".....", ".....", "..@..", ".....", "....."},
         [this] { put_chest(2, 3, 0x40); }, "+.,RslLM~=So"},
        {"known trapped chest", {".....", ".....", "..@..", ".....", "....."},
         [this] { object_list[put_chest(2, 3, 1)].ident |= ident_known; }, "+.,RslLM~=SoD"},
        {"trap specialty beside floor", {".....", ".....", "..@..", ".....", "....."},
         [this] {
             // On bare floor this specialty alone brings the + row, where the plain open floor
             // case has none.
             player->learned_specialties[0] = specialty_trap;
             player->specialties_in_use = 1;
         },
         "+.,RslLM~=S"},
        {"trap specialty walled in", {"     ", " ### ", " #@# ", " ### ", "     "},
         [this] {
             // All eight neighbours are granite here, so the T row joins the + row.
             player->learned_specialties[0] = specialty_trap;
             player->specialties_in_use = 1;
         },
         "+T.,RslLM~=S"},
        {"steal specialty beside a monster", {".....", ".....", "..@..", ".....", "....."},
         [this] {
             // The monster stands directly above the player, as stealing needs a neighbour.
             put_monster(1, 2);
             player->learned_specialties[0] = specialty_steal;
             player->specialties_in_use = 1;
         },
         "+.,RslLM~=S"},
        {"steal specialty shapechanged", {".....", ".....", "..@..", ".....", "....."},
         [this] {
             // The monster and the specialty are the same as in the case before. Only the shape
             // differs, and it takes the + row away and adds the ] row.
             put_monster(1, 2);
             player->learned_specialties[0] = specialty_steal;
             player->specialties_in_use = 1;
             player->shape_index = shape_bear;
         },
         ".,RslLM~=S]"},
        {"bearskin", {".....", ".....", "..@..", ".....", "....."},
         [this] {
             // The ] row appears here without any shape being set, so it depends on the specialty
             // as well as on shape_index.
             player->learned_specialties[0] = specialty_bearskin;
             player->specialties_in_use = 1;
         },
         ".,RslLM~=S]"},
    };
    for (const place_case& c : cases) {
        // Objects and monsters of the case before would add rows of their own, so both lists are
        // emptied before the new drawing. The extra step comes after build because it changes
        // grids that build has just drawn.
        clear_floor();
        clear_monster_list();
        build(c.drawing);
        c.extra();
        fill_grid_command_rows();
        EXPECT_EQ(choice_keys(), c.keys) << c.name;
        player->learned_specialties[0] = 255;
        player->specialties_in_use = 0;
        player->shape_index = 0;
    }
}

TEST_F(StylusTest, ATapOnThePlayerShowsTheMenuAndRunsTheChoice) {
    build({".....", ".....", "..@..", ".....", "....."});
    const map_geometry g = current_map_geometry();
    const std::string tap = "\\{" + std::to_string(grid_screen_column(g, player->grid_column)) + "," +
                            std::to_string(grid_screen_row(g, player->grid_row)) + "}";
    // The event is handed over directly and no keys are typed, so play ends with the menu still on
    // the screen and the dump shows it. The ten choices of open floor fill rows 1 to 10 in order,
    // which puts S on row 10.
    player->command_event = tap_at_grid(player->grid_row, player->grid_column);
    std::string dump = play("", [] { cmd_mouse_click(); });
    EXPECT_EQ(dump_row(dump, 0).substr(0, 25), "Choose a command, or ESC:");
    EXPECT_EQ(dump_row(dump, 1).substr(0, 7), ".)  Run");
    EXPECT_EQ(dump_row(dump, 10).substr(0, 20), "S)  Toggle searching");
    // Down to "Stand still" and Return: a turn in place, recorded for repeating.
    act((tap + "2\\r").c_str());
    EXPECT_EQ(actions, 1);
    EXPECT_GT(energy, 0);
}

TEST_F(StylusTest, DoubledTilesClearWholeTileRowsBelowTheMenu) {
    build({".....", ".....", "..@..", ".....", "....."});
    double_tile_flag = 1;
    compute_panel_size();
    keep_player_in_panel();
    player->command_event = tap_at_grid(player->grid_row, player->grid_column);
    // Ten rows from row 1: row 11 is cleared to reach a whole tile.
    std::string dump = play("", [] {
        // Fills the screen below the top line before the click, so that every row the menu clears
        // can be told from one it leaves alone.
        for (int row = 1; row < 23; row++) term_put_text_at(0, row, 80, 1, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
        cmd_mouse_click();
    });
    EXPECT_EQ(dump_row(dump, 11).find('X'), std::string::npos);
    EXPECT_NE(dump_row(dump, 12).find('X'), std::string::npos);
    double_tile_flag = 0;
}

// ---- The item menu ------------------------------------------------------------------------

TEST_F(StylusTest, TheItemMenuOffersWhatTheObjectAllows) {
    struct item_case {
        const char* name;
        object obj;
        int where;  // a slot, or -1 for the floor
        std::function<void()> extra;
        const char* keys;
    };
    auto none = [] {};
    // A note other than 0 marks the object as inscribed, which adds the } row directly after {.
    object inscribed = make(tval_potion, 1);
    inscribed.note = 1;
    const object lantern = make(tval_light, 1), torch = make(tval_light, 0);
    // Each pair changes one condition. The potion on the floor has g and loses d. F needs a light
    // of the right sort in use: the flask gets it with a lantern and the torch with a torch, and
    // neither gets it the other way round. A changed shape takes t, d and v from the worn light
    // but leaves the list of a light in the pack as it is.
    const std::vector<item_case> cases = {
        {"potion in the pack", make(tval_potion, 1), 0, none, "dkI{vq"},
        {"inscribed potion", inscribed, 0, none, "dkI{}vq"},
        {"potion on the floor", make(tval_potion, 1), -1, none, "kIg{vq"},
        {"scroll", make(tval_scroll, 1), 0, none, "dkI{vr"},
        {"wand", make(tval_wand, 1), 0, none, "dkI{va"},
        {"food", make(tval_food, 1), 0, none, "dkI{Ev"},
        {"flask with a lantern", make(tval_flask, 0), 0, [&] { inventory[slot_light] = lantern; }, "dkI{Fv"},
        {"flask with a torch", make(tval_flask, 0), 0, [&] { inventory[slot_light] = torch; }, "dkI{v"},
        {"torch with a torch", torch, 0, [&] { inventory[slot_light] = torch; }, "wdkI{Fv"},
        {"torch with a lantern", torch, 0, [&] { inventory[slot_light] = lantern; }, "wdkI{v"},
        {"worn light", lantern, slot_light, none, "tdI{v"},
        {"worn light shapechanged", lantern, slot_light, [] { player->shape_index = shape_bear; }, "I{"},
        {"light in the pack shapechanged", lantern, 0, [] { player->shape_index = shape_bear; }, "dkI{v"},
    };
    for (const item_case& c : cases) {
        clear_floor();
        // The light slot decides whether F is offered, so a lantern left by one case would change
        // the next. The whole inventory is emptied before the case's own object goes in.
        for (int slot = 0; slot < inventory_size; slot++) inventory[slot] = object{};
        player->shape_index = 0;
        int index = c.where;
        if (c.where >= 0) {
            inventory[c.where] = c.obj;
        } else {
            // An object on the floor is passed as its list index with the sign turned, while a
            // slot is passed as it is. Only the kind is taken from the case, so the object on the
            // floor does not carry over the note or the known flag.
            index = -put_floor_object(player->grid_row, player->grid_column, c.obj.kind, 1);
        }
        // Runs after the object is placed and the shape is reset, so that what it sets in the
        // light slot or the shape still holds when the rows are filled.
        c.extra();
        fill_item_command_rows(index);
        EXPECT_EQ(choice_keys(), c.keys) << c.name;
    }
    player->shape_index = 0;
}

TEST_F(StylusTest, PickingTheFirstPackSlotStoresItAsAHundred) {
    inventory[0] = make(tval_potion, 1);
    player->pack_count = 1;
    // The a picks the item and then the keys run out, which leaves its command list on the screen.
    // Row 1 must name the potion that was picked.
    std::string dump = play("a", [] { cmd_item_command_menu(); });
    EXPECT_EQ(dump_row(dump, 0).substr(0, 25), "Choose a command, or ESC:");
    EXPECT_NE(dump_row(dump, 1).find("Potion"), std::string::npos) << dump_row(dump, 1);
    play("aq", [] { cmd_item_command_menu(); });
    EXPECT_EQ(player->queued_command, 'q');
    // Slot 0 is stored as 100 because a command_item of 0 has to keep meaning that nothing was
    // chosen, as the Escape case below expects.
    EXPECT_EQ(player->command_item, 100);
    // Without this the q and the 100 of the choice before would still be there, and the Escape
    // case could not show that it queues nothing.
    player->queued_command = player->command_item = 0;
    play("a\\e", [] { cmd_item_command_menu(); });
    EXPECT_EQ(player->queued_command, 0);
    EXPECT_EQ(player->command_item, 0);
}

TEST_F(StylusTest, TheItemMenuWithNothingToHandSaysSo) {
    // SetUp has left the pack and equipment counts at zero, so the floor is the one remaining
    // source of items. No key is typed, because the message must come without any question.
    clear_floor();
    std::string dump = play("", [] { cmd_item_command_menu(); });
    EXPECT_EQ(take_messages(), std::vector<std::string>{"You have no items to hand."}) << dump;
}

}  // namespace
