// The sidebar, the cut and stun grades, the tracked monster's bars and the effect tags drawn
// on headless screens with the game's library and a fixture character: the cells' text and
// colour letters in the left column and in the bottom rows, on normal, tall and small screens.
#include "effects/sidebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/flag_names.h"
#include "data/monster_records.h"
#include "effects/experience.h"
#include "effects/status_line.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "game/specialties.h"
#include "game/work_rows.h"
#include "interface/display_flags.h"
#include "interface/game_link.h"
#include "interface/key_buttons.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "library_screen.h"
#include "monsters/monster_record.h"
#include "platform/clock.h"
#include "frontend/headless_term.h"
#include "interface/options.h"
#include "support/headless.h"
#include "support/interface_state.h"
#include "world/grid_codes.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace {

// The library's races and classes used here.
constexpr int race_lowlander = 0;
constexpr int class_sellsword = 0;    // no spell books
constexpr int class_arcanist = 1;     // magic books
constexpr int class_waywarden = 4;    // stones of lore
constexpr int class_gravecaller = 7;  // necromantic tomes
constexpr int race_with_mana = 7;     // a monster race with ten spell points
constexpr int race_without_mana = 1;

// Pieces of a field, by their offset from the field's column.
struct piece {
    int offset;
    std::string text;
    char colour;
};
using pieces = std::vector<piece>;

// The cells of a screen: characters and colour letters, unwritten cells ' ' and 'd'.
struct shown {
    // Both strings hold the screen row by row, so cell (row, column) is at row * width + column in
    // either of them.
    int width = 0, height = 0;
    std::string chars, colours_of_cells;
    std::string text(int row, int column = 0, int length = -1) const {
        return slice(chars, row, column, length);
    }
    std::string colours(int row, int column = 0, int length = -1) const {
        return slice(colours_of_cells, row, column, length);
    }
    // Text and colour letters of the cells as one string to compare: "text|colours".
    std::string cells(int row, int column, int length) const {
        // Comparing text and colours in one string makes a failure print both at once.
        return text(row, column, length) + "|" + colours(row, column, length);
    }
    std::string slice(const std::string& all, int row, int column, int length) const {
        // A negative length means the rest of the row, counted from the column.
        if (length < 0) length = width - column;
        // On a screen 80 wide, row 2 and column 3 start at 163. The slice is not stopped at the
        // row's end, so a length that is too large runs on into the next row.
        return all.substr(static_cast<size_t>(row * width + column), static_cast<size_t>(length));
    }
};

// Taking std::string parts lets callers mix literals and built strings without adding two literals
// together.
std::string join(std::initializer_list<std::string> parts) {
    std::string all;
    for (const std::string& part : parts) all += part;
    return all;
}

// Cells not written by the pieces are unwritten, or erased ('w').
std::string cells_of(const pieces& ps, int length, char blank_colour = 'd') {
    // Builds the same "text|colours" form as shown::cells, so the two can be compared directly.
    painted_row row(length, blank_colour);
    for (const piece& p : ps) row.at(p.offset, p.text, p.colour);
    return row.text + "|" + row.colours;
}

// Holds one known character and a short monster list. A test changes a few values, passes its
// drawing code to draw() and compares the cells it gets back, so the screen is already closed when
// the checks run.
class Sidebar : public LibraryScreenTest {
protected:
    // Stays null until SetUp has got as far as the list, which TearDown relies on.
    monster* monsters = nullptr;  // the first slots of the level's list
    static constexpr int slots_used = 6;

    void SetUp() override {
        // The reset comes first because the lines after it write over the globals it restores.
        reset_interface_globals();
        *options = library_options;
        // The warning counts tenths of the maximum: 3 with 50 hit points gives a share of 15.
        options->hitpoint_warning = 3;
        // The tile and small-screen flags change the layout, so they are cleared here and again in
        // TearDown.
        small_screen_flag = double_tile_flag = triple_tile_flag = big_tile_flag = 0;
        graphics_mode = 0;
        std::memset(player->learned_specialties, no_specialty, sizeof player->learned_specialties);
        // The fixture character: a level 12 Lowlander Arcanist, 345 points short of level 13.
        player_record* p = player;
        p->sex_index = 1;
        p->race_index = race_lowlander;
        p->class_index = class_arcanist;
        // The race and class indices must be set before this call, as the records are looked up
        // from them. A test that changes the class has to call it again.
        ASSERT_TRUE(point_player_records());
        p->character_level = p->highest_level = 12;
        // Entry 11 is what level 13 needs, so the experience field has to show 345.
        p->experience_points = p->peak_experience = experience_table[11] - 345;
        p->gold_pieces = 1234;
        const int16_t stats[stat_count] = {17, 68, 10, 118, 14, 238};  // 18/50, 18/100, 18/220
        // Giving all three forms of a stat the same value means that none counts as drained until
        // the next statement changes one.
        for (int i = 0; i < stat_count; i++)
            p->stat_now[i] = p->stat_peak[i] = p->stat_in_use[i] = stats[i];
        // The peak of 16 lies above the present 14, which gives the constitution row its
        // lower-case label and yellow value.
        p->stat_peak[stat_con] = 16;  // drained
        p->shown_base_armour = 10;
        p->shown_armour_bonus = 5;
        p->hit_points_now = 40;
        p->hit_points_max = 50;
        p->mana_now = 10;
        p->mana_max = 12;
        p->current_depth = 5;
        p->nourishment = 5000;
        p->speed_value = 110;
        buttons_on_status_line = 1;
        // Slots 1 and 2 hold monsters, 3 is free, the list ends before 4.
        monsters = monster_list;
        ASSERT_TRUE(monsters);
        for (int i = 0; i < slots_used; i++) monsters[i] = {};
        monsters[1].race = race_with_mana;
        monsters[1].hit_points = monsters[1].max_hit_points = 30;
        monsters[1].current_mana = 10;
        monsters[1].visible = 1;
        // Slot 2 is a copy of slot 1 that differs only in its race, so a different mana bar can
        // come from nothing else.
        monsters[2] = monsters[1];
        monsters[2].race = race_without_mana;
        // The stale record is visible and at full strength, so a drawer that read past the end
        // would paint full bars and be caught.
        monsters[4] = monsters[1];  // a stale record past the end
        // The end is exclusive: slots 1 to 3 belong to the list and slot 4 does not.
        monster_list_end = 4;
    }
    void TearDown() override {
        reset_interface_globals();
        forget_player_records();
        small_screen_flag = double_tile_flag = triple_tile_flag = big_tile_flag = 0;
        graphics_mode = 0;
        // SetUp can stop at a failed assertion before the pointer is set, while TearDown still
        // runs.
        if (monsters)
            for (int i = 0; i < slots_used; i++) monsters[i] = {};
        // An end of 1 is an empty list, because slot 0 holds no monster.
        monster_list_end = 1;
    }

    // The screen after the code ran on a fresh term of that size, with the panel (and so the
    // extra rows) worked out first.
    static shown draw(const std::function<void()>& code, int width = 80, int height = 24) {
        // A fixed clock keeps the outcome independent of the time at which the test runs.
        platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
        headless_term screen{};
        shown s;
        // A size that cannot be opened is reported as a failure and gives back a result without
        // cells.
        if (headless_open(&screen, width, height)) {
            ADD_FAILURE() << "bad term size";
            return s;
        }
        compute_panel_size();
        code();
        // Drawing goes to the term first; the refresh carries it to the headless screen whose
        // cells are copied below.
        term_refresh();
        s.width = width;
        s.height = height;
        // The cells are copied out before the screen is closed, so the result does not depend on
        // it any more.
        s.chars.assign(screen.chars.begin(), screen.chars.end());
        for (uint8_t colour : screen.colours) s.colours_of_cells += headless_colour_letter(colour);
        headless_close(&screen);
        // The screen is a local variable, so no global pointer to its term may remain after the
        // return.
        current_term = nullptr;
        platform_use_real_clock();
        return s;
    }
    // Junk in a rectangle, to show which cells a drawer overwrites.
    static void fill_junk(int first_row, int last_row, int columns) {
        const std::string junk(static_cast<size_t>(columns), 'X');
        for (int row = first_row; row <= last_row; row++)
            term_put_text_at(0, row, -1, colour_index::colour_umber, junk.c_str());
    }
};

// Every field of the fixture character where the layout puts it: left column (column 0) or
// the bottom rows, whose row is H - k - rows_up.
struct field_case {
    const char* name;
    int left_row;
    int rows_up;
    int bottom_column;
    // The number of cells to compare, which may be more than the visible text because a field also
    // blanks its remainder.
    int length;
    pieces parts;
};

// The values follow from SetUp, so a change to the character there needs the same change here.
// Several rows overpaint themselves: hit points are written as a green "40:50" and then get a
// yellow "40" on top, and the dexterity row has a "!" over its colon because its peak is 118.
std::vector<field_case> fixture_fields() {
    const std::string name_blank(13, ' ');
    return {
        {"race", 1, 6, 0, 13, {{0, name_blank, 'w'}, {0, "Lowlander", 'B'}}},
        {"class", 2, 5, 0, 13, {{0, name_blank, 'w'}, {0, "Arcanist", 'B'}}},
        {"title", 3, 4, 0, 13, {{0, name_blank, 'w'}, {0, "Hedge-Mage", 'B'}}},
        {"level", 4, 3, 0, 12, {{0, "LEVEL ", 'w'}, {6, "    12", 'G'}}},
        {"experience", 5, 2, 0, 12, {{0, "NEXT ", 'w'}, {5, "    345", 'G'}}},
        {"gold", 6, 1, 0, 12, {{0, "AU ", 'w'}, {3, "     1234", 'G'}}},
        {"STR", 8, 6, 14, 12, {{0, "STR: ", 'w'}, {6, "    17", 'G'}}},
        {"INT", 9, 5, 14, 12, {{0, "INT: ", 'w'}, {6, " 18/50", 'G'}}},
        {"WIS", 10, 4, 14, 12, {{0, "WIS: ", 'w'}, {6, "    10", 'G'}}},
        {"DEX", 11, 3, 14, 12, {{0, "DEX: ", 'w'}, {6, "18/100", 'G'}, {3, "!", 'w'}}},
        {"CON", 12, 2, 14, 12, {{0, "Con: ", 'w'}, {6, "    14", 'y'}}},
        {"CHR", 13, 1, 14, 12, {{0, "CHR: ", 'w'}, {6, "18/***", 'G'}}},
        {"shape", 14, 6, 28, 10, {{0, "          ", 'r'}}},
        {"armour", 15, 5, 28, 12, {{0, "Cur AC ", 'w'}, {7, "   15", 'G'}}},
        {"hit points",
         16,
         4,
         28,
         12,
         {{0, "HP          ", 'w'}, {7, "40:50", 'G'}, {7, "40", 'y'}}},
        {"mana", 17, 3, 28, 12, {{0, "SP          ", 'w'}, {7, "10:12", 'G'}, {7, "10", 'y'}}},
        {"health", 18, 2, 28, 12, {{0, "[----------]", 'w'}, {1, "**********", 'G'}}},
        {"monster mana", 19, 1, 28, 12, {{0, "[----------]", 'w'}, {1, "**********", 'G'}}},
    };
}

TEST_F(Sidebar, EveryFieldAtItsCellInBothLayoutsOnNormalTallAndSmallScreens) {
    // Tracking slot 1 makes both monster bars appear; without a tracked monster their cells would
    // be erased.
    player->health_bar_monster = 1;
    const struct {
        int width, height;
        bool small;
    } screens[] = {{80, 24, false}, {80, 34, false}, {48, 24, true}};
    // Two layouts on three screens give six drawings, all compared against a screen painted from
    // the same table.
    for (bool bottom : {false, true}) {
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message() << (bottom ? "bottom rows " : "left column ")
                                            << screen.width << "x" << screen.height);
            options->option_values[opt_bottom_status] = bottom;
            small_screen_flag = screen.small;
            const shown s = draw(
                [] {
                    draw_sidebar();
                    draw_lower_status();
                },
                screen.width, screen.height);
            // Three rows are kept at the bottom when the screen is tall enough for the tags,
            // otherwise one. The left layout needs 26 rows for that and the bottom layout 32, so a
            // height of 34 gives 3 in both and a height of 24 gives 1.
            const int reserved = screen.height > (bottom ? 31 : 25) ? 3 : 1;
            // What the rows should hold: the fields, cut and stun as blanks, the extra rows
            // of a tall left column blanked, nothing else above the tags.
            std::vector<painted_row> want(static_cast<size_t>(screen.height),
                                          painted_row(screen.width, 'd'));
            // The left layout uses fixed rows at column 0, while the bottom layout counts up from
            // the reserved rows: with 34 rows the race is on 34 - 3 - 6 = 25.
            auto place = [&](const field_case& f) {
                const int row = bottom ? screen.height - reserved - f.rows_up : f.left_row;
                const int column = bottom ? f.bottom_column : 0;
                for (const piece& p : f.parts)
                    want[static_cast<size_t>(row)].at(column + p.offset, p.text, p.colour);
            };
            for (const field_case& f : fixture_fields()) place(f);
            // An unhurt character still gets blanks here, twelve cells in the left column and
            // seven in the bottom rows, because the old grade has to be wiped.
            place({"cut", 21, 6, 41, 12, {{0, bottom ? "       " : "            ", 'w'}}});
            place({"stun", 22, 5, 41, 12, {{0, bottom ? "       " : "            ", 'w'}}});
            // With 34 rows this covers rows 23 to 30, between the stun field and the two tag rows.
            if (!bottom && reserved == 3)
                for (int row = 23; row <= screen.height - 4; row++)
                    want[static_cast<size_t>(row)].at(0, "            ", 'w');
            // The tag rows and the status line are left out of the comparison: 34 rows are checked
            // up to row 30, and 24 rows up to row 22.
            const int last_checked = screen.height - (reserved == 3 ? 4 : 2);
            for (int row = 0; row <= last_checked; row++) {
                const painted_row& w = want[static_cast<size_t>(row)];
                EXPECT_EQ(s.text(row), w.text) << "row " << row;
                EXPECT_EQ(s.colours(row), w.colours) << "row " << row;
            }
            // A depth of 5 is shown as 250 feet, 50 for a level. The field starts 22 cells from
            // the right edge, at column 58 of 80 or column 26 of 48.
            EXPECT_EQ(s.text(screen.height - 1, screen.width - 22, 8), "  250 ft");  // the depth
        }
    }
}

TEST_F(Sidebar, TurningBottomStatusOnMovesEveryFieldAtTheNextFullRedraw) {
    // The test goes through process_redraw_flags, which needs the drawing functions entered for
    // their bits.
    install_pending_work_rows();
    character_ready = 1;
    player->health_bar_monster = 1;
    // A cut of 30 is in the "Bad cut" grade and a stun of 60 in the heavy one, so both fields have
    // text that must move.
    player->cut_severity = 30;
    player->stun_severity = 60;
    // The row-clearing bit is part of the set because the new layout does not paint over the rows
    // that the old one leaves.
    const uint32_t full_redraw = redraw_clear_rows | redraw_sidebar | redraw_lower_status;
    const shown s = draw([&] {
        // The first pass fills the left column, so the second has something to remove.
        player->redraw_flags |= full_redraw;
        process_redraw_flags();
        options->option_values[opt_bottom_status] = 1;
        // The panel is worked out again after the option changes and before the redraw, since the
        // number of reserved rows depends on the layout.
        compute_panel_size();
        player->redraw_flags |= full_redraw;
        process_redraw_flags();
    });
    // Rows 1 to 16 are the map's now: nothing of the left column is left there.
    for (int row = 1; row <= 16; row++)
        EXPECT_EQ(s.text(row), std::string(80, ' ')) << "row " << row;
    // 23 is the height of 24 less the one reserved row. The blanks are 'w' here and not 'd',
    // because the rows were cleared and not left unwritten.
    for (const field_case& f : fixture_fields())
        EXPECT_EQ(s.cells(23 - f.rows_up, f.bottom_column, f.length),
                  cells_of(f.parts, f.length, 'w'))
            << f.name;
    EXPECT_EQ(s.cells(17, 41, 7), "Bad cut|ooooooo");
    EXPECT_EQ(s.cells(18, 41, 7), "Hvy stn|ooooooo");
    // Nothing may stay pending, or the next pass would draw the same fields again.
    EXPECT_EQ(player->redraw_flags, 0u);
}

TEST_F(Sidebar, NameFieldsAreTwelveWideBesideDoubleOrTripleTiles) {
    // 0 stands for plain tiles, 1 for double and 2 for triple, so one loop covers the three
    // settings.
    for (int tiles = 0; tiles < 3; tiles++) {
        double_tile_flag = tiles == 1;
        triple_tile_flag = tiles == 2;
        for (bool bottom : {false, true}) {
            options->option_values[opt_bottom_status] = bottom;
            const shown s = draw([] {
                // Junk 20 cells wide lies under the fields, so the first surviving X marks where a
                // field ends.
                fill_junk(1, 23, 20);
                draw_race_and_class();
                draw_title();
            });
            // The bottom layout keeps its 13 cells whatever the tiles are; the left column gives
            // one up.
            const bool narrow = tiles && !bottom;
            const int row = bottom ? 17 : 1;
            SCOPED_TRACE(testing::Message() << "tiles " << tiles << (bottom ? " bottom" : " left"));
            // The name takes nine cells. A field of 12 adds three blanks and leaves two X in the
            // 14 cells read, and a field of 13 adds four and leaves one.
            EXPECT_EQ(s.text(row, 0, 14), narrow ? "Lowlander   XX" : "Lowlander    X");
            EXPECT_EQ(s.colours(row, 0, 14), narrow ? "BBBBBBBBBwwwuu" : "BBBBBBBBBwwwwu");
        }
    }
}

// Debug mode is tested before the win, and the win before the level, as the rows with several
// conditions show.
TEST_F(Sidebar, TitleByDebugModeWinnerOrLevel) {
    const struct {
        int level, debug, won;
        const char* title;
    } cases[] = {
        {1, 0, 0, "Inkfinger"},
        {5, 0, 0, "Inkfinger"},
        {6, 0, 0, "Scribe"},
        {46, 0, 0, "Arcanarch"},
        {50, 0, 0, "Arcanarch"},
        {51, 0, 0, "***WINNER***"},
        {20, 0, 1, "***WINNER***"},
        {20, 1, 1, "[=-WIZARD-=]"},
        {99, 1, 0, "[=-WIZARD-=]"},
        // Out of range: the lowest title, never a read before the table.
        {0, 0, 0, "Inkfinger"},
        {-7, 0, 0, "Inkfinger"},
    };
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.level);
        player->debug_mode_on = static_cast<uint8_t>(c.debug);
        player->game_won = static_cast<uint16_t>(c.won);
        const shown s = draw(draw_title);
        // The field is 13 cells wide, so the expected title is filled up with blanks that erase a
        // longer one.
        std::string want = std::string(c.title) + std::string(13 - std::strlen(c.title), ' ');
        EXPECT_EQ(s.text(3, 0, 13), want) << c.level;
        // Just the title's own letters are checked for light blue, as the blanks behind it are
        // white.
        EXPECT_EQ(s.colours(3, 0, std::strlen(c.title)), std::string(std::strlen(c.title), 'B'));
    }
}

TEST_F(Sidebar, LevelAndExperienceColouredByTheHighestLevelAndThePeak) {
    const int32_t next = experience_table[11];  // what level 13 needs
    // The first row is the ordinary case. The second lies below both its highest level and its
    // peak, so the labels turn lower-case and the values yellow. The third is above both, which
    // does not count as drained, and its surplus of 20 points shows as 0 and not as -20.
    const struct {
        int level, highest;
        int32_t points, peak;
        const char *level_text, *level_colours, *next_text, *next_colours;
    } cases[] = {
        {12, 12, next - 345, next - 345, "LEVEL     12", "wwwwwwGGGGGG", "NEXT     345",
         "wwwwwGGGGGGG"},
        {12, 14, next - 345, next, "Level     12", "wwwwwwyyyyyy", "Next     345", "wwwwwyyyyyyy"},
        {12, 11, next + 20, next - 9, "LEVEL     12", "wwwwwwGGGGGG", "NEXT       0",
         "wwwwwGGGGGGG"},
    };
    for (const auto& c : cases) {
        player->character_level = static_cast<int16_t>(c.level);
        player->highest_level = static_cast<int16_t>(c.highest);
        player->experience_points = c.points;
        player->peak_experience = c.peak;
        const shown s = draw([] {
            draw_level();
            draw_experience();
        });
        EXPECT_EQ(s.cells(4, 0, 12), std::string(c.level_text) + "|" + c.level_colours);
        EXPECT_EQ(s.cells(5, 0, 12), std::string(c.next_text) + "|" + c.next_colours);
    }
    // At 49 the level-50 threshold is what remains; from 50 on, and out of range, asterisks
    // or the lowest threshold.
    const struct {
        int level;
        int32_t points;
        std::string next;
    } ends[] = {
        {49, experience_table[48] - 7, "NEXT       7"},
        {49, experience_table[48] + 7, "NEXT       0"},
        {50, 0, "NEXT *******"},
        {61, 0, "NEXT *******"},
        {0, 3,
         "NEXT " +
             [] {
                 // The expected number is worked out from the table, right-aligned in seven cells
                 // like the drawn one, so it stays correct when the table's first value changes.
                 char t[16];
                 std::snprintf(t, sizeof t, "%7ld", long{experience_table[0]} - 3);
                 return std::string(t);
             }()},
    };
    for (const auto& e : ends) {
        // The highest level and the peak move along with the present values, so no case is drawn
        // as drained.
        player->character_level = player->highest_level = static_cast<int16_t>(e.level);
        player->experience_points = player->peak_experience = e.points;
        EXPECT_EQ(draw(draw_experience).text(5, 0, 12), e.next) << e.level;
    }
}

TEST_F(Sidebar, StatLabelsValuesAndThePeakMark) {
    // The label at 0, the mark over its colon, the value in use in six cells from 6; the
    // column between is the sidebar's own gap.
    const struct {
        int now, peak, in_use;
        const char *text, *colours;
    } cases[] = {
        {16, 16, 16, "STR:      16", "wwwwwdGGGGGG"},
        {15, 16, 17, "Str:      17", "wwwwwdyyyyyy"},  // drained: the value in use still shows
        {118, 118, 138, "STR!  18/120", "wwwwwdGGGGGG"},
        {100, 118, 100, "Str!   18/82", "wwwwwdyyyyyy"},
        {119, 119, 119, "STR:  18/101", "wwwwwdGGGGGG"},
        {117, 117, 117, "STR:   18/99", "wwwwwdGGGGGG"},
        {3, 3, 3, "STR:       3", "wwwwwdGGGGGG"},
    };
    for (const auto& c : cases) {
        // All three values are set in every round, because the drawer takes the label, the mark
        // and the number from different ones.
        player->stat_now[stat_str] = static_cast<int16_t>(c.now);
        player->stat_peak[stat_str] = static_cast<int16_t>(c.peak);
        player->stat_in_use[stat_str] = static_cast<int16_t>(c.in_use);
        EXPECT_EQ(draw([] { draw_stat(stat_str); }).cells(8, 0, 12),
                  std::string(c.text) + "|" + c.colours);
    }
}

TEST_F(Sidebar, ArmourIsTheShownBasePlusTheShownBonus) {
    // The sum may be negative: 12 - 20 is drawn as -8, in the same light green as the others.
    const struct {
        int base, bonus;
        const char* text;
    } cases[] = {{10, 5, "Cur AC    15"},
                 {0, 0, "Cur AC     0"},
                 {12, -20, "Cur AC    -8"},
                 {150, 99, "Cur AC   249"}};
    for (const auto& c : cases) {
        player->shown_base_armour = static_cast<int16_t>(c.base);
        player->shown_armour_bonus = static_cast<int16_t>(c.bonus);
        EXPECT_EQ(draw(draw_armor).cells(15, 0, 12), std::string(c.text) + "|wwwwwwwGGGGG");
    }
}

TEST_F(Sidebar, HitPointsRecolouredAtAboveAndBelowTheWarningShare) {
    // The present value is light green at or above the maximum, red at or below the share, and
    // yellow in between. With a warning of 0 the share is 0, so 1 is yellow and 0 is red. The
    // recolouring covers just the digits: a single digit recolours one cell and 999 recolours
    // three.
    const struct {
        int warning, now, most;
        const char *text, *colours;
    } cases[] = {
        // A warning of 3 in 50: the share is 15.
        {3, 50, 50, "HP     50:50", "wwwwwwwGGGGG"},
        {3, 49, 50, "HP     49:50", "wwwwwwwyyGGG"},
        {3, 16, 50, "HP     16:50", "wwwwwwwyyGGG"},
        {3, 15, 50, "HP     15:50", "wwwwwwwrrGGG"},
        {3, -5, 50, "HP     -5:50", "wwwwwwwrrGGG"},
        {0, 1, 50, "HP      1:50", "wwwwwwwwyGGG"},
        {0, 0, 50, "HP      0:50", "wwwwwwwwrGGG"},
        {9, 60, 50, "HP     60:50", "wwwwwwwGGGGG"},  // above the maximum: not recoloured
        {5, 999, 1000, "HP  999:1000", "wwwwyyyGGGGG"},
    };
    for (const auto& c : cases) {
        // The warning is written for each case, since the share follows from it and the maximum
        // together.
        options->hitpoint_warning = static_cast<int16_t>(c.warning);
        player->hit_points_now = static_cast<int16_t>(c.now);
        player->hit_points_max = static_cast<int16_t>(c.most);
        EXPECT_EQ(draw(draw_hit_points).cells(16, 0, 12), std::string(c.text) + "|" + c.colours)
            << c.now;
    }
}

TEST_F(Sidebar, ManaOnlyForBookClassesColouredBySpellPower) {
    // Heightened magic: the power is (gauge + 5) / 10 + 1.
    const struct {
        int gauge;
        char colour;
    } powers[] = {{44, 'G'}, {45, 'B'}, {94, 'B'}, {95, 'W'}, {154, 'W'}, {155, 'v'}};
    // The formula above needs the specialty, so it is put into the first place and counted as the
    // one in use.
    player->learned_specialties[0] = specialty_heighten_magic;
    player->specialties_in_use = 1;
    // Full mana keeps the current value light green, so the two G at its digits are the same in
    // all cases.
    player->mana_now = player->mana_max = 12;
    for (const auto& p : powers) {
        player->spell_gauge = static_cast<int16_t>(p.gauge);
        // The current value is drawn again over the start, in its own colour.
        EXPECT_EQ(draw(draw_mana).cells(17, 0, 12),
                  "SP     12:12|wwwwwwwGG" + std::string(3, p.colour))
            << p.gauge;
    }
    // The current value: at the maximum light green, below it yellow, at the share red.
    player->spell_gauge = 0;
    // The share of 12 is 3 * 12 / 10 = 3 after rounding down, so 3 is red and 4 is yellow. With 0
    // of 0 the value is at its maximum, which is tested before the share, so it stays light green.
    const struct {
        int now, most;
        const char *text, *colours;
    } currents[] = {
        {12, 12, "SP     12:12", "wwwwwwwGGGGG"}, {11, 12, "SP     11:12", "wwwwwwwyyGGG"},
        {4, 12, "SP      4:12", "wwwwwwwwyGGG"},  {3, 12, "SP      3:12", "wwwwwwwwrGGG"},
        {0, 0, "SP       0:0", "wwwwwwwwwGGG"},
    };
    for (const auto& c : currents) {
        player->mana_now = static_cast<int16_t>(c.now);
        player->mana_max = static_cast<int16_t>(c.most);
        EXPECT_EQ(draw(draw_mana).cells(17, 0, 12), std::string(c.text) + "|" + c.colours) << c.now;
    }
    // A class without books draws nothing there.
    player->class_index = class_sellsword;
    ASSERT_TRUE(point_player_records());
    const shown s = draw([] {
        // The surviving junk shows that the field is left alone and not merely blanked.
        fill_junk(17, 17, 12);
        draw_mana();
    });
    EXPECT_EQ(s.text(17, 0, 12), "XXXXXXXXXXXX");
}

TEST_F(Sidebar, ShapeNamesInTheRealmsColour) {
    // Names are filled up to ten cells, so a short one wipes a longer one that stood there before.
    // Index 0 is the normal shape and is all blanks.
    const char* const names[] = {"          ", "Mouse     ", "Ferret    ", "Hound     ",
                                 "Gazelle   ", "Lion      ", "Treant    ", "Bat       ",
                                 "Werewolf  ", "Vampire   ", "Wyrm      ", "Bear      "};
    for (int shape = 0; shape < 12; shape++) {
        player->shape_index = static_cast<uint8_t>(shape);
        EXPECT_EQ(draw(draw_shape_name).cells(14, 0, 10),
                  std::string(names[shape]) + "|rrrrrrrrrr");
    }
    // An index past the names must not be used to read the table.
    player->shape_index = 200;  // no such shape: the blanks of the normal one
    EXPECT_EQ(draw(draw_shape_name).cells(14, 0, 10), std::string(names[0]) + "|rrrrrrrrrr");
    player->shape_index = shape_bear;
    // The colour follows the class's magic: red for the magic books and for the class without
    // books, green for the stones and violet for the tomes.
    const struct {
        int cls;
        char colour;
    } realms[] = {{class_sellsword, 'r'},
                  {class_arcanist, 'r'},
                  {class_waywarden, 'g'},
                  {class_gravecaller, 'v'}};
    for (const auto& r : realms) {
        player->class_index = static_cast<uint8_t>(r.cls);
        // The drawer takes the colour from the class record, so the record is renewed for each
        // class.
        ASSERT_TRUE(point_player_records());
        EXPECT_EQ(draw(draw_shape_name).colours(14, 0, 10), std::string(10, r.colour)) << r.cls;
    }
}

TEST_F(Sidebar, CutAndStunGradesInBothWidthsAndBlanksAtZero) {
    // The values come in pairs around each limit, such as 10 and 11 or 1000 and 1001, with the
    // largest 16-bit number as the last of each kind. A negative cut is treated as none.
    const struct {
        bool stun;
        int value;
        const char *wide, *narrow;
        char colour;
    } cases[] = {
        {false, 0, "            ", "       ", 'w'},
        {false, -4, "            ", "       ", 'w'},
        {false, 1, "Graze       ", "Graze  ", 'y'},
        {false, 10, "Graze       ", "Graze  ", 'y'},
        {false, 11, "Light cut   ", "Lgt cut", 'y'},
        {false, 25, "Light cut   ", "Lgt cut", 'y'},
        {false, 26, "Bad cut     ", "Bad cut", 'o'},
        {false, 50, "Bad cut     ", "Bad cut", 'o'},
        {false, 51, "Nasty cut   ", "Nst cut", 'o'},
        {false, 100, "Nasty cut   ", "Nst cut", 'o'},
        {false, 101, "Severe cut  ", "Svr cut", 'r'},
        {false, 200, "Severe cut  ", "Svr cut", 'r'},
        {false, 201, "Deep gash   ", "Dp gash", 'r'},
        {false, 1000, "Deep gash   ", "Dp gash", 'r'},
        {false, 1001, "Mortal wound", "Mtl wnd", 'R'},
        {false, 32767, "Mortal wound", "Mtl wnd", 'R'},
        {true, 0, "            ", "       ", 'w'},
        {true, 1, "Stun        ", "Stun   ", 'o'},
        {true, 50, "Stun        ", "Stun   ", 'o'},
        {true, 51, "Heavy stun  ", "Hvy stn", 'o'},
        {true, 100, "Heavy stun  ", "Hvy stn", 'o'},
        {true, 101, "Knocked out ", "Knc out", 'r'},
        {true, 32767, "Knocked out ", "Knc out", 'r'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stun ? "stun " : "cut ") << c.value);
        // The condition not under test is zero, so one record never carries two grades.
        player->cut_severity = static_cast<int16_t>(c.stun ? 0 : c.value);
        player->stun_severity = static_cast<int16_t>(c.stun ? c.value : 0);
        auto drawer = [&] {
            // The junk is 50 cells wide, enough to lie under the left column and under the bottom
            // field at column 41.
            fill_junk(1, 23, 50);
            c.stun ? draw_stun() : draw_cut();
        };
        options->option_values[opt_bottom_status] = 0;
        shown s = draw(drawer);
        const int left_row = c.stun ? 22 : 21;
        // Thirteen cells are read so that the one behind the field is included: it still holds
        // junk, which proves that exactly twelve were written.
        EXPECT_EQ(s.cells(left_row, 0, 13),
                  std::string(c.wide) + "X|" + std::string(12, c.colour) + "u");
        options->option_values[opt_bottom_status] = 1;
        s = draw(drawer);
        const int bottom_row = c.stun ? 18 : 17;  // B(5) and B(6) of 24 rows
        // Column 40 and column 48 keep their junk, so the narrow form fills columns 41 to 47 and
        // nothing beside them.
        EXPECT_EQ(s.cells(bottom_row, 40, 9),
                  join({"X", c.narrow, "X|u", std::string(7, c.colour), "u"}));
    }
}

TEST_F(Sidebar, HealthBarByPercentWithTheLengthRule) {
    player->health_bar_monster = 1;
    // The length is percent / 10 + 1, at most ten and at least one: 89 gives 9 stars, 25 gives 3,
    // and 9 gives 1. The colour changes at 100, 60, 25 and 10 percent. A value above the maximum
    // counts as full and a negative one as empty.
    const struct {
        int now, most;
        const char* bar;
        char colour;
    } cases[] = {
        {100, 100, "**********", 'G'},
        {150, 100, "**********", 'G'},
        {99, 100, "**********", 'y'},
        {90, 100, "**********", 'y'},
        {89, 100, "*********", 'y'},
        {60, 100, "*******", 'y'},
        {59, 100, "******", 'o'},
        {25, 100, "***", 'o'},
        {24, 100, "***", 'R'},
        {10, 100, "**", 'R'},
        {9, 100, "*", 'r'},
        {0, 100, "*", 'r'},
        {-8, 100, "*", 'r'},
        {1, 3, "****", 'o'},  // 33 percent
        {5, 0, "*", 'r'},
        {5, -2, "*", 'r'},  // no maximum: no division
    };
    for (const auto& c : cases) {
        monsters[1].hit_points = static_cast<int16_t>(c.now);
        monsters[1].max_hit_points = static_cast<int16_t>(c.most);
        const shown s = draw(draw_monster_health);
        // The expected bar starts as a white frame, and the stars are then painted over its dashes
        // from cell 1.
        painted_row want(12, 'w');
        want.at(0, "[----------]", 'w').at(1, c.bar, c.colour);
        EXPECT_EQ(s.cells(18, 0, 12), want.text + "|" + want.colours) << c.now << "/" << c.most;
    }
}

TEST_F(Sidebar, HealthBarStatesColourAndMarkTheBar) {
    player->health_bar_monster = 1;
    // 15 of 30 is 50 percent, and 50 / 10 + 1 gives the six stars.
    monsters[1].hit_points = 15;  // half: six orange stars unless a state says otherwise
    // Colour and mark are decided apart. For the colour, holding goes before the black breath,
    // then sleep, then fear, then the percent. For the mark, confusion goes before stunning. A
    // sleeping and stunned monster therefore shows 's' in blue.
    const struct {
        int fear, sleep, breath, hold, confused, stunned;
        char mark, colour;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, '*', 'o'}, {4, 0, 0, 0, 0, 0, '*', 'v'}, {4, 9, 0, 0, 0, 0, '*', 'b'},
        {4, 9, 1, 0, 0, 0, '*', 'D'}, {4, 9, 1, 2, 0, 0, '*', 'g'}, {0, 0, 1, 0, 0, 0, '*', 'D'},
        {0, 0, 0, 2, 0, 0, '*', 'g'}, {0, 0, 0, 0, 3, 0, 'c', 'o'}, {0, 0, 0, 0, 0, 3, 's', 'o'},
        {0, 0, 0, 0, 3, 3, 'c', 'o'}, {0, 9, 0, 0, 0, 3, 's', 'b'},
    };
    for (const auto& c : cases) {
        // All six counters are written in each round, so no state is carried over from the case
        // before.
        monster& m = monsters[1];
        m.fear_counter = static_cast<uint8_t>(c.fear);
        m.sleep_counter = static_cast<int16_t>(c.sleep);
        m.black_breath_counter = static_cast<uint8_t>(c.breath);
        m.hold_counter = static_cast<uint8_t>(c.hold);
        m.confusion_counter = static_cast<uint8_t>(c.confused);
        m.stun_counter = static_cast<uint8_t>(c.stunned);
        EXPECT_EQ(
            draw(draw_monster_health).cells(18, 0, 12),
            join({"[", std::string(6, c.mark), "----]|w", std::string(6, c.colour), "wwwww"}));
    }
}

TEST_F(Sidebar, BarsOfNoMonsterAnUnseenOneOrWhileHallucinating) {
    // Both bars are drawn over junk two cells wider than they are, which tells an erased bar from
    // an untouched one.
    auto both_bars = [] {
        fill_junk(18, 19, 14);
        draw_monster_health();
        draw_monster_reserve_bar();
    };
    // Nothing tracked, a free slot, a slot past the list's end (its stale record unread): the
    // twelve cells are erased and no more.
    for (int tracked : {0, -3, 3, 4, 5}) {
        player->health_bar_monster = static_cast<int16_t>(tracked);
        const shown s = draw(both_bars);
        for (int row : {18, 19}) EXPECT_EQ(s.text(row, 0, 14), "            XX") << tracked;
    }
    const std::string frame = "[----------]XX";
    player->health_bar_monster = 1;
    // An unseen monster gets the empty frame in both bars: the player knows that it is tracked but
    // not how it fares.
    monsters[1].visible = 0;
    shown s = draw(both_bars);
    EXPECT_EQ(s.text(18, 0, 14), frame);
    EXPECT_EQ(s.text(19, 0, 14), frame);
    monsters[1].visible = 1;
    // The monster is visible again here, so hallucination alone has to be what empties the bars.
    player->timer_hallucination = 5;
    s = draw(both_bars);
    EXPECT_EQ(s.cells(18, 0, 12), "[----------]|wwwwwwwwwwww");
    EXPECT_EQ(s.text(19, 0, 14), frame);
}

TEST_F(Sidebar, ManaBarOfTheRacesSpellPoints) {
    player->health_bar_monster = 1;
    // The race has ten spell points, so a point is 10 percent and the length rule of the health
    // bar applies: 5 gives 50 percent and six stars, 1 gives two stars, and 0 still gives one.
    const struct {
        int mana;
        const char* bar;
        char colour;
    } cases[] = {{10, "**********", 'G'},
                 {9, "**********", 'y'},
                 {5, "******", 'o'},
                 {1, "**", 'R'},
                 {0, "*", 'r'}};
    for (const auto& c : cases) {
        monsters[1].current_mana = static_cast<uint8_t>(c.mana);
        // Sleep and confusion would recolour and mark the health bar; set here, they prove that
        // the mana bar ignores them.
        monsters[1].sleep_counter = 40;  // no state colours on this bar
        monsters[1].confusion_counter = 3;
        painted_row want(12, 'w');
        want.at(0, "[----------]", 'w').at(1, c.bar, c.colour);
        EXPECT_EQ(draw(draw_monster_reserve_bar).cells(19, 0, 12), want.text + "|" + want.colours);
    }
    // A race without spell points: the bar is erased, once the monster is seen.
    player->health_bar_monster = 2;
    auto reserve_bar = [] {
        fill_junk(19, 19, 14);
        draw_monster_reserve_bar();
    };
    EXPECT_EQ(draw(reserve_bar).text(19, 0, 14), "            XX");
    // Being unseen is tested before the race's spell points, so the frame comes back although this
    // race has none.
    monsters[2].visible = 0;
    EXPECT_EQ(draw(reserve_bar).text(19, 0, 14), "[----------]XX");
}

// The effect tags with every condition on, on the two tag rows.
void set_every_tag_condition() {
    player_record* p = player;
    // Looping over pointers sets the timers in one place; a new timed tag needs its timer added to
    // this list.
    for (int16_t* timer :
         {&p->timer_blessing,      &p->timer_heroism,       &p->timer_berserk,
          &p->timer_resist_acid,   &p->timer_resist_cold,   &p->timer_resist_lightning,
          &p->timer_resist_fire,   &p->timer_resist_poison, &p->timer_evil_protection,
          &p->timer_mystic_shield, &p->timer_haste,         &p->timer_slowness,
          &p->timer_infravision,   &p->timer_see_invisible, &p->timer_telepathy,
          &p->timer_hallucination, &p->recall_countdown,    &p->timer_weapon_brand,
          &p->timer_magic_defence, &p->timer_concealment})
        *timer = 7;
    // Holy and evil are both set although they share one cell, so the full rows also show which of
    // them wins. The acid bit needs the weapon timer above to appear at all.
    p->special_attack_flags = attack_special_shot | attack_confusing_touch | attack_brand_acid |
                              attack_holy | attack_evil | attack_hit_and_run;
}

TEST_F(Sidebar, EffectTagsFillExactlyTwoRowsInEitherWidth) {
    set_every_tag_condition();
    // 26 rows is the smallest height at which the left layout has room for the two tag rows, here
    // 23 and 24.
    shown s = draw(draw_effect_tags, 80, 26);
    // Cells 0..11 on the first row, 12..23 on the second, the last ending at column 78.
    EXPECT_EQ(s.text(23),
              "Bless Hero Bersk SpShot RsAcid RsCold RsElec RsFire RsPois PrtEvil Shield Haste ");
    // The gaps between tags are 'w', so the whole row has been written and no cell is left over
    // from an earlier drawing.
    EXPECT_EQ(s.colours(23),
              "WWWWWwWWWWwWWWWWwwwwwwwwsssssswwwwwwwwbbbbbbwrrrrrrwggggggwBBBBBBBwBBBBBBwGGGGGw");
    EXPECT_EQ(s.text(24),
              "Slower Infra SInvis ESP Halluc Recall AttConf AttAcid AttHoly HitRun MgDef Hidd ");
    EXPECT_EQ(s.colours(24),
              "UUUUUUwBBBBBwBBBBBBwGGGwyyyyyywBBBBBBwssssssswDDDDDDDwwwwwwwwwbbbbbbwwwwwwwDDDDw");

    // The small-screen flag selects the short names; the width of 48 alone is not what the test
    // relies on.
    small_screen_flag = 1;
    s = draw(draw_effect_tags, 48, 26);
    // The short widths: cells 0..12, then 13..23, no cell ending at column 47 or later.
    EXPECT_EQ(s.text(23), "Bl He Be SpS RsA RsC RsE RsF RsP PrtE Sh Ha Slo ");
    EXPECT_EQ(s.colours(23), "WWwWWwWWwwwwwssswwwwwbbbwrrrwgggwBBBBwBBwGGwUUUw");
    EXPECT_EQ(s.text(24), "Inf SI ESP Hal Rec AttC AttAc AttHo HitR MgD H  ");
    EXPECT_EQ(s.colours(24), "BBBwBBwGGGwyyywBBBwsssswDDDDDwwwwwwwbbbbwwwwwDww");
}

TEST_F(Sidebar, EachEffectTagShowsByItsOwnCondition) {
    player_record* p = player;
    const struct {
        // The setter captures the player pointer by value and runs after the record was emptied,
        // so it is the one source of the condition.
        std::function<void()> set;
        int cell;
        const char* text;
        char colour;
    } cases[] = {
        {[p] { p->timer_blessing = 1; }, 0, "Bless", 'W'},
        {[p] { p->timer_heroism = 1; }, 1, "Hero", 'W'},
        {[p] { p->timer_berserk = 1; }, 2, "Bersk", 'W'},
        {[p] { p->special_attack_flags = attack_special_shot; }, 3, "SpShot", 'w'},
        {[p] { p->timer_resist_acid = 1; }, 4, "RsAcid", 's'},
        {[p] { p->timer_resist_cold = 1; }, 5, "RsCold", 'w'},
        {[p] { p->timer_resist_lightning = 1; }, 6, "RsElec", 'b'},
        {[p] { p->timer_resist_fire = 1; }, 7, "RsFire", 'r'},
        {[p] { p->timer_resist_poison = 1; }, 8, "RsPois", 'g'},
        {[p] { p->timer_evil_protection = 1; }, 9, "PrtEvil", 'B'},
        {[p] { p->timer_mystic_shield = 1; }, 10, "Shield", 'B'},
        {[p] { p->timer_haste = 1; }, 11, "Haste", 'G'},
        {[p] { p->timer_slowness = 1; }, 12, "Slower", 'U'},
        {[p] { p->timer_infravision = 1; }, 13, "Infra", 'B'},
        {[p] { p->timer_see_invisible = 1; }, 14, "SInvis", 'B'},
        {[p] { p->timer_telepathy = 1; }, 15, "ESP", 'G'},
        {[p] { p->timer_hallucination = 1; }, 16, "Halluc", 'y'},
        {[p] { p->recall_countdown = 1; }, 17, "Recall", 'B'},
        {[p] { p->special_attack_flags = attack_confusing_touch; }, 18, "AttConf", 's'},
        {[p] { p->special_attack_flags = attack_hit_and_run; }, 21, "HitRun", 'b'},
        {[p] { p->timer_magic_defence = 1; }, 22, "MgDef", 'w'},
        {[p] { p->timer_concealment = 1; }, 23, "Hidd", 'D'},
        // The brand: the timer with a brand bit, the first bit winning; either alone is blank.
        {[p] {
             p->timer_weapon_brand = 1,
             p->special_attack_flags = attack_brand_acid | attack_brand_fire;
         },
         19, "AttAcid", 'D'},
        {[p] {
             p->timer_weapon_brand = 1,
             p->special_attack_flags = attack_brand_lightning | attack_brand_poison;
         },
         19, "AttElec", 'b'},
        {[p] {
             p->timer_weapon_brand = 1,
             p->special_attack_flags = attack_brand_fire | attack_brand_cold;
         },
         19, "AttFire", 'r'},
        {[p] { p->timer_weapon_brand = 1, p->special_attack_flags = attack_brand_cold; }, 19,
         "AttCold", 'w'},
        {[p] { p->timer_weapon_brand = 1, p->special_attack_flags = attack_brand_poison; }, 19,
         "AttPois", 'g'},
        {[p] { p->timer_weapon_brand = 1; }, -1, "", 'w'},
        {[p] { p->special_attack_flags = attack_brand_bits; }, -1, "", 'w'},
        // Holy before evil.
        {[p] { p->special_attack_flags = attack_holy | attack_evil; }, 20, "AttHoly", 'w'},
        {[p] { p->special_attack_flags = attack_evil; }, 20, "AttEvil", 'D'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        *p = {};
        // The record was zeroed just before this call, so a tag on screen can come from this
        // condition alone.
        c.set();
        const shown s = draw(draw_effect_tags, 80, 26);
        // The '-' is the blank colour of the painted rows, which is not compared; their text alone
        // is used as the expectation.
        painted_row first(80, '-'), second(80, '-');
        if (c.cell >= 0) {
            // Row and column come from the same table of cells the layout is described by, so the
            // case has to name just the cell's number.
            const effect_tag_cell& cell = effect_tag_cells[c.cell];
            (cell.row ? second : first).at(cell.column, c.text, c.colour);
        }
        EXPECT_EQ(s.text(23), first.text);
        EXPECT_EQ(s.text(24), second.text);
        if (c.cell >= 0) {
            const effect_tag_cell& cell = effect_tag_cells[c.cell];
            // Colours are read under the tag's letters alone, as the cells around it may be
            // erased.
            EXPECT_EQ(s.colours(23 + cell.row, cell.column, static_cast<int>(std::strlen(c.text))),
                      std::string(std::strlen(c.text), c.colour));
        }
    }
}

TEST_F(Sidebar, EffectTagsOnlyWithTheExtraRowsWhichATallLeftColumnBlanks) {
    set_every_tag_condition();
    // Without the extra rows nothing is drawn.
    shown s = draw([] {
        // The screen has the default 24 rows, which leaves one reserved row and no place for tags,
        // so this junk must survive.
        fill_junk(20, 22, 20);
        draw_effect_tags();
    });
    for (int row = 20; row <= 22; row++) EXPECT_EQ(s.text(row, 0, 20), std::string(20, 'X'));

    // On a tall screen the left column's rows from 23 down to the tags lose twelve cells.
    s = draw(
        [] {
            // With 30 rows the tags are on 27 and 28 and the status line is on 29, so rows 23 to
            // 26 are the ones to blank.
            fill_junk(20, 29, 20);
            draw_lower_status();
        },
        80, 30);
    EXPECT_EQ(s.text(22, 0, 13), "            X");  // stun's blanks
    for (int row = 23; row <= 26; row++)
        EXPECT_EQ(s.cells(row, 0, 14), "            XX|wwwwwwwwwwwwuu") << row;
    EXPECT_EQ(s.text(27, 0, 5), "Bless");  // the tags
    EXPECT_EQ(s.text(29, 0, 5), "     ");  // the status line erases its row

    // The bottom layout leaves those rows alone; a screen of 25 rows has one extra row.
    options->option_values[opt_bottom_status] = 1;
    // The option is already set when draw() works out the panel, so the blanking is tried with the
    // bottom layout fully in place.
    s = draw(
        [] {
            fill_junk(20, 29, 20);
            clear_extra_status_rows();
        },
        80, 30);
    for (int row = 20; row <= 29; row++) EXPECT_EQ(s.text(row, 0, 20), std::string(20, 'X'));
    options->option_values[opt_bottom_status] = 0;
    s = draw(
        [] {
            // At 25 rows one row is reserved, so row 23 is the single row between the stun field
            // on 22 and the status line on 24.
            fill_junk(22, 24, 20);
            clear_extra_status_rows();
        },
        80, 25);
    EXPECT_EQ(s.text(22, 0, 20), std::string(20, 'X'));
    EXPECT_EQ(s.text(23, 0, 14), "            XX");
    EXPECT_EQ(s.text(24, 0, 20), std::string(20, 'X'));
}

TEST_F(Sidebar, EachRedrawBitDrawsItsOwnField) {
    install_pending_work_rows();
    character_ready = 1;
    player->health_bar_monster = 1;
    // Grades and a blessing are set so that these fields have something to show.
    player->cut_severity = player->stun_severity = 5;
    player->timer_blessing = 3;
    // The table pairs a bit with the full list of rows it may touch. Depth and hunger share the
    // status line on row 25, and the two group bits list all the rows of their fields.
    const struct {
        uint32_t bit;
        std::vector<int> rows;  // of 26: the tags on 23 and 24, the status line on 25
    } cases[] = {
        {redraw_race_class, {1, 2}},
        {redraw_title, {3}},
        {redraw_level, {4}},
        {redraw_experience, {5}},
        {redraw_gold, {6}},
        {redraw_stats, {8, 9, 10, 11, 12, 13}},
        {redraw_armor, {15}},
        {redraw_hit_points, {16}},
        {redraw_mana, {17}},
        {redraw_health, {18}},
        {redraw_reserve_bar, {19}},
        {redraw_cut, {21}},
        {redraw_stun, {22}},
        {redraw_effect_tags, {23, 24}},
        {redraw_depth, {25}},
        {redraw_hunger, {25}},
        {redraw_shape, {14}},
        {redraw_sidebar, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25}},
        {redraw_lower_status, {21, 22, 23, 24, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bit);
        const shown s = draw(
            [&] {
                player->redraw_flags = c.bit;
                process_redraw_flags();
            },
            80, 26);
        for (int row = 0; row < 26; row++) {
            const bool drawn = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
            // An unwritten cell is 'd', so a row that was merely blanked also counts as touched.
            // The shape row is found this way although the normal shape has no name.
            const bool touched = s.colours(row) != std::string(80, 'd');
            // The comparison works both ways: a row that should be drawn and is not fails, and so
            // does a row drawn without being listed.
            EXPECT_EQ(touched, drawn) << "row " << row;
        }
        EXPECT_EQ(player->redraw_flags, 0u);
    }
}

TEST_F(Sidebar, TheSidebarAndTheLowerStatusTakeTheirFieldBits) {
    install_pending_work_rows();
    character_ready = 1;
    player->health_bar_monster = 1;
    player->cut_severity = player->stun_severity = 5;
    player->timer_blessing = 3;
    player->timer_blindness = 2;
    // The field rows must not run again once the whole sidebar or lower status ran.
    auto must_not_run = [] { ADD_FAILURE() << "a field drew after its group"; };
    // These entries replace the field drawers installed above, so the order of the two calls
    // matters. Any field bit still pending when its group has run would now report a failure.
    set_pending_work(pending_set::redraw, redraw_sidebar_fields | redraw_lower_status_fields,
                     must_not_run);
    const shown s = draw(
        [] {
            // Groups and fields are requested together, the case in which the group has to clear
            // the bits of its fields.
            player->redraw_flags = redraw_sidebar | redraw_sidebar_fields | redraw_lower_status |
                                   redraw_lower_status_fields;
            process_redraw_flags();
        },
        80, 26);
    EXPECT_EQ(player->redraw_flags, 0u);
    for (const field_case& f : fixture_fields())
        EXPECT_EQ(s.cells(f.left_row, 0, f.length), cells_of(f.parts, f.length)) << f.name;
    EXPECT_EQ(s.text(21, 0, 5), "Graze");
    EXPECT_EQ(s.text(22, 0, 4), "Stun");
    EXPECT_EQ(s.text(23, 0, 5), "Bless");
    EXPECT_EQ(s.text(25, 0, 5), "Blind");
    // Column 58 is 80 - 22, the same place from the right edge as in the layout test.
    EXPECT_EQ(s.text(25, 58, 8), "  250 ft");
}

TEST_F(Sidebar, TheHitPointsRowRecoloursThePlayerOnlyInTextMode) {
    install_pending_work_rows();
    character_ready = 1;
    const int row = 10, column = 20;
    player->grid_row = row;
    player->grid_column = column;
    cave_feature[layer_index(row, column)] = feat_floor;
    // A value of -1 marks the grid as the one the player stands on.
    cave_monster_index[layer_index(row, column)] = -1;
    // With the panel at the level's corner, a grid's cell is its own position plus the map's
    // offset on the screen.
    panel_first_row = panel_first_col = 0;
    // The player's symbol is drawn just when the option is on and graphics are off; in the other
    // two cases the map cell stays unwritten.
    const struct {
        int hp_colours, graphics;
        std::string cell;
    } cases[] = {{1, 0, "@|y"}, {1, 1, " |d"}, {0, 0, " |d"}};
    monster_race& self = monster_race_table[0];
    // Entry 0 supplies the player's symbol and belongs to a table that other tests read too, so
    // its two values are kept and put back at the end.
    const uint8_t kept_char = self.display_char, kept_attr = self.display_attr;
    self.display_char = '@';
    self.display_attr = colour_white;
    for (const auto& c : cases) {
        options->option_values[opt_hp_changes_color] = static_cast<uint8_t>(c.hp_colours);
        graphics_mode = static_cast<uint8_t>(c.graphics);
        const shown s = draw([] {
            player->redraw_flags = redraw_hit_points;
            process_redraw_flags();
        });
        // The map starts at column 13 and row 1; 40 of 50 hit points colour the player yellow.
        EXPECT_EQ(s.cells(1 + row, 13 + column, 1), c.cell) << c.hp_colours << c.graphics;
        // The hit points field itself is drawn in all three cases, whatever happens on the map.
        EXPECT_EQ(s.text(16, 0, 12), "HP     40:50");
    }
    // The grid is emptied again so that no player or floor is left on the level for a later test.
    cave_monster_index[layer_index(row, column)] = 0;
    cave_feature[layer_index(row, column)] = 0;
    self.display_char = kept_char;
    self.display_attr = kept_attr;
}

TEST_F(Sidebar, ATermTooSmallLosesTheCellsPastItsEdge) {
    player->health_bar_monster = 1;
    set_every_tag_condition();
    player->cut_severity = player->stun_severity = 300;
    for (bool bottom : {false, true}) {
        options->option_values[opt_bottom_status] = bottom;
        // Heights 1, 2 and 4 have no room for a race row to check; for them the test is that
        // drawing past the edge returns normally.
        for (int height : {1, 2, 4, 9}) {
            const shown s = draw(
                [] {
                    // The flag is forced after draw() has worked out the panel, which would have
                    // switched the tag rows off on so low a screen.
                    screen_has_extra_rows = 1;  // as if the rows were there: they are not
                    draw_sidebar();
                    draw_lower_status();
                },
                10, height);
            // The race's row, cut at the edge: 1, or B(6) = 9 - 3 - 6 of the tallest, unless
            // the tags or the status line below took it.
            const int race_row = bottom ? height - 9 : 1;
            // The last three rows may hold tags or the status line, so the race row is compared
            // only above them: row 1 passes with a height of 9 but not with 4.
            if (race_row >= 0 && race_row < height - 3) {
                EXPECT_EQ(s.text(race_row), "Lowlander ");
            }
        }
    }
}

}  // namespace
