/*
 * Drives the visual and colour editors with scripted keys on a headless term, then checks the
 * screen, the returned keys and the global tables. Some checks read cells inside the callback
 * while the term is live; others use the screen text that run_keys_through_term hands back. The
 * editors work on shared tables and some remember their position, so the order of calls within a
 * test often matters. The fixture puts the colours, tile flags and default visuals back after each
 * test. Later tests write the tables out as pref lines and read them back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/records.h"
#include "dump_fixture.h"
#include "foundation/colour.h"
#include "foundation/term.h"
#include "frontend/headless_term.h"
#include "interface/display_flags.h"
#include "interface/prefs.h"
#include "objects/flavours.h"
#include "screens/visual_editors.h"
#include "screens/visual_lines.h"

namespace {

// Reads characters straight from the current term, so it must be called while one is active. With
// no count it reads to the right edge and drops trailing blanks. With a count it keeps them, so
// the expected text must include its padding.
std::string row_text(int row, int column = 0, int count = -1) {
    std::string out;
    for (int c = column; c < current_term->width && (count < 0 || c < column + count); c++) {
        uint8_t a, ch;
        term_query_cell(c, row, &a, &ch);
        out += static_cast<char>(ch);
    }
    while (count < 0 && !out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

class VisualEditors : public DumpTest {
protected:
    // Whole copy of colour_table, taken before a test edits it. The copy relies on the table
    // having no more entries than this array.
    colour_entry saved_colours[256];
    void SetUp() override {
        DumpTest::SetUp();
        std::copy(std::begin(colour_table), std::end(colour_table), saved_colours);
        build_visual_menus();
    }
    void TearDown() override {
        std::copy(std::begin(saved_colours), std::end(saved_colours), colour_table);
        // The tile mode test leaves its last mode set, which would change the layout for whatever
        // runs next.
        big_tile_flag = double_tile_flag = triple_tile_flag = 0;
        restore_default_visuals();
        DumpTest::TearDown();
    }
};

// One key makes one step: 'a' takes attr 255 to 0 and 'A' takes 0 to 255, while 'c' and 'C' do the
// same to the character. 'n' and ESC change neither byte and are only handed back. 's' opens the
// colour picker, where 6 moves base 5 to 6 and the two Enters accept base and shade, giving 0x06.
TEST_F(VisualEditors, EditStepsWrapAsBytesAndReturnTheirKey) {
    const struct {
        const char* keys;
        uint8_t attr, character, want_attr, want_character;
        int key;
    } cases[] = {
        {"a", 255, 10, 0, 10, 'a'},   {"A", 0, 10, 255, 10, 'A'},     {"c", 1, 255, 1, 0, 'c'},
        {"C", 1, 128, 1, 127, 'C'},   {"n", 7, 7, 7, 7, 'n'},         {"\\e", 7, 7, 7, 7, 27},
        {"s6\\r\\r", 0x35, 7, 0x06, 7, 's'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        uint8_t attr = c.attr, character = c.character;
        int key = 0;
        // The editor changes both bytes through the pointers and returns the key, which lets its
        // caller act on keys such as 'n' that are not edits.
        run_keys_through_term(c.keys, [&] { key = edit_visual_entry("Monster", 3, "cave rat", 1, 'r', &attr, &character); });
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(attr, c.want_attr);
        EXPECT_EQ(character, c.want_character);
    }
}

// The lines and the sample frames of every tile mode, with the big-tile continuation cell.
TEST_F(VisualEditors, TheEditorsLinesAndFramesStandAtTheirRows) {
    // The default frame starts at row 19 and the current frame follows below it, so its row is 19
    // plus the tile height: 20, 21 or 22. A triple tile then covers rows 22 to 24 and puts the
    // prompt at 25, past the last row of a 24-row term. Big tiles double the width but move no
    // rows.
    const struct {
        uint8_t big, doubled, tripled;
        int current_row, prompt_row;
        const char* lines[3];
    } modes[] = {
        {0, 0, 0, 20, 22, {"<< ? >>", "", ""}},
        {1, 0, 0, 20, 22, {"<< ?? >>", "", ""}},
        {0, 1, 0, 21, 23, {"// ?? \\\\", "\\\\ ?? //", ""}},
        {1, 1, 0, 21, 23, {"// ???? \\\\", "\\\\ ???? //", ""}},
        {0, 0, 1, 22, 25, {"// ??? \\\\", "   ???", "\\\\ ??? //"}},
        {1, 0, 1, 22, 25, {"// ?????? \\\\", "   ??????", "\\\\ ?????? //"}},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.lines[0]);
        big_tile_flag = m.big;
        double_tile_flag = m.doubled;
        triple_tile_flag = m.tripled;
        uint8_t attr = 0x85, character = 0x90;
        run_keys_through_term("", [&] {
            // The queued key makes the editor return, so the checks below can run in the callback
            // while its drawing is still on the term.
            term_queue_key('x');
            edit_visual_entry("Object", 12, "Flask of oil", 3, '!', &attr, &character);
            EXPECT_EQ(row_text(15), "Command: Change Object attr/chars");
            EXPECT_EQ(row_text(17), "     Object = 12, Name = Flask of oil");
            // The text fills exactly 40 columns, trailing blank included, and the frame begins at
            // column 40. '!' is shown as its code, 33.
            EXPECT_EQ(row_text(19, 0, 40), "          Default attr/char =   3 /  33 ");
            EXPECT_EQ(row_text(m.current_row, 0, 40), "          Current attr/char = 133 / 144 ");
            for (int i = 0; i < 3; i++) {
                const int length = static_cast<int>(std::strlen(m.lines[i]));
                // An empty string marks a row the mode does not draw.
                if (!length) continue;
                std::string want = m.lines[i];
                // The sample replaces the first '?' of the first line.
                if (i == 0) want[3] = '!';
                if (i == 0 && m.big) want[4] = ' ';  // the plain sample's second cell
                EXPECT_EQ(row_text(19 + i, 40, length), want) << i;
                // Row 22 + 2 = 24 is off the term, so the last line of a triple frame is not read.
                // Only the three columns before the sample are compared, as the current sample at
                // column 43 is a tile and not the '!' of the default.
                if (m.current_row + i < 24) {
                    EXPECT_EQ(row_text(m.current_row + i, 40, 3), want.substr(0, 3)) << i;
                }
            }
            uint8_t a, ch;
            term_query_cell(43, m.current_row, &a, &ch);
            EXPECT_EQ(a, 0x85);
            EXPECT_EQ(ch, 0x90);
            term_query_cell(44, m.current_row, &a, &ch);
            // In big-tile mode the cell after a tile holds 0xFF in both bytes, marking it as the
            // continuation of the tile.
            if (m.big) {
                EXPECT_EQ(a, 0xFF);
                EXPECT_EQ(ch, 0xFF);
            }
            // The plain default's second cell is a white blank.
            term_query_cell(44, 19, &a, &ch);
            // Attr and character are packed into one number so that a single check covers both.
            if (m.big) {
                EXPECT_EQ(a * 256 + ch, colour_white * 256 + ' ');
            }
            if (m.prompt_row < 24) {
                EXPECT_EQ(row_text(m.prompt_row), "Command (n/N/a/A/c/C):");
            }
        });
    }
}

// Each shown_index call starts from the record where the one before it stopped, so these checks
// depend on their order and cannot be shuffled.
TEST_F(VisualEditors, NextAndPreviousWrapOverEveryRecordAndThePositionIsKept) {
    const int races = limits->monster_race_count;
    // The index on the editor's line as it stands when the keys after '6' are used up.
    auto shown_index = [&](const std::string& keys) {
        // The '6' opens the monster editor from the menu. No key closes it, so the returned screen
        // still shows its lines.
        const std::string screen = run_keys_through_term(("6" + keys).c_str(), [&] { cmd_interact_visuals(0, nullptr); });
        const std::string line = dump_row(screen, 17);
        const size_t at = line.find("Monster = ");
        EXPECT_NE(at, std::string::npos) << line;
        // The 10 skips "Monster = ", and stoi stops at the comma after the number.
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 10));
    };
    // Wherever an earlier visit left it, forward to 0 by wrapping, then 'N' gives the last race.
    const int index = shown_index("");
    // An assertion that ends the test, because the index sets the length of the key string below
    // and -1 means the line was not found.
    ASSERT_GE(index, 0);
    // With 10 races and index 3, seven steps are sent: six reach race 9 and the seventh wraps to
    // 0.
    EXPECT_EQ(shown_index(std::string(static_cast<size_t>(races - index), 'n')), 0);
    EXPECT_EQ(shown_index("N"), races - 1);
    // The last race is showing, so the first 'n' wraps to 0 and the second gives 1.
    EXPECT_EQ(shown_index("nn"), 1);
    // Kept when the editor is left and opened again, and in the next visit of the screen.
    EXPECT_EQ(shown_index("n\\e6"), 2);
    // No step is sent, so this shows the position left by the visit before.
    EXPECT_EQ(shown_index(""), 2);
}

// The attr holds the base colour in its low four bits and the shade above them, so 0x35 is base 5,
// shade 3. Moving the base drops the shade, and coming back to the old base does not bring it
// back. Both steps stop at their ends and do not wrap.
TEST_F(VisualEditors, TheColourPickerKeepsItsLimitsAndStartsANewBaseAtShadeZero) {
    // Taps are given as column, row. On the base line "++" starts at column 36, "--" at 39 and
    // "done" at 42. The shade line is five characters shorter, so they start at 31, 34 and 37. The
    // last case therefore goes from base 5 to 4, accepts, raises the shade from 0 to 1 and
    // accepts: 0x14.
    const struct {
        const char* keys;
        uint8_t attr, want;
    } cases[] = {
        {"\\r\\r", 0x35, 0x35},             // accepted as it was
        {"6\\r\\r", 0x35, 0x06},            // a new base: shade 0
        {"64\\r\\r", 0x35, 0x05},           // changed and back: still a change
        {"4444\\r\\r", 0x02, 0x00},         // not below 0
        {"++++++++++++++++++\\r\\r", 0x3E, 0x0F},  // not above 15
        {"\\r++++++++++\\r", 0x01, 0x71},   // shades up to 7
        {"\\r----\\r", 0x21, 0x01},         // and down to 0
        {"6\\e", 0x35, 0x35},               // ESC keeps the attr, in either step
        {"\\r+\\e", 0x35, 0x35},
        {"\\{3,3}", 0x35, 0x35},            // a tap on row 3 is ESC
        {"\\{36,10}\\{42,10}\\{37,10}", 0x35, 0x06},  // '6' then Enter on the base row, Enter on the shade row
        {"\\{39,10}\\r\\{31,10}\\{37,10}", 0x35, 0x14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        uint8_t attr = c.attr;
        run_keys_through_term(c.keys, [&] {
            choose_extended_colour(&attr, 10);
            // The picker blanks both of its rows on the way out, whether the colour was accepted
            // or not.
            EXPECT_EQ(row_text(10), "");
            EXPECT_EQ(row_text(11), "");
        });
        EXPECT_EQ(attr, c.want);
    }
    // The lines of both steps, the sample in the colour chosen.
    uint8_t attr = 0x14;
    // With no keys the screen shows the first step as it opens. It names the bare base, so 0x14
    // appears as attr 4.
    const std::string first = run_keys_through_term("", [&] { choose_extended_colour(&attr, 10); }, {80, 24, true});
    EXPECT_EQ(dump_row(first, 10, true), "1. Choose base color (use arrows or ++/--/done):");
    EXPECT_EQ(dump_row(first, 11, true), "   ### Red (attr = 4)");
    // The three sample cells are red and the blank after them is white, so the colour does not run
    // into the text.
    EXPECT_EQ(dump_row_colours(first, 11).substr(3, 4), "rrrw");
    // The shade goes from 1 to 2, so the attr shown is 2 * 16 + 4 = 36.
    const std::string second = run_keys_through_term("\\r+", [&] { choose_extended_colour(&attr, 10); }, {80, 24, true});
    EXPECT_EQ(dump_row(second, 10, true), "2. Choose shade (use arrows or ++/--/done):");
    EXPECT_EQ(dump_row(second, 11, true), "   ### Red2 (attr = 36)");
}

// Reads the cursor's line of the colours editor when the keys are used up.
std::string colour_line(const std::string& keys) {
    const std::string screen = run_keys_through_term(keys.c_str(), [] { edit_colours(); });
    // Row 2 comes first because the caller matches its text from the start of the result.
    return dump_row(screen, 2) + "|" + dump_row(screen, 4);
}

// The grid holds 128 colours in columns of 16: '2' and '8' move by 1, '6' and '4' by 16, and a
// move past an edge is ignored. Seven columns right is 112, and the foot of that column is 127.
// The tap that gives 84 lands on column 5, row 4 of the grid (5 * 16 + 4), while a tap outside it
// leaves the cursor at 0.
TEST_F(VisualEditors, TheColourCursorMovesWithinTheGrid) {
    const struct {
        const char* keys;
        int want;
    } cases[] = {
        {"", 0}, {"8", 0}, {"4", 0}, {"2", 1}, {"22228", 3}, {"6", 16}, {"6664", 32},
        {"6666666", 112}, {"66666666", 112}, {"66666662", 113}, {"666666622222222222222222", 127},
        {"6666666222222222222222226", 127}, {"\\{27,10}", 84}, {"\\{45,10}", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        char want[64];
        std::snprintf(want, sizeof want, "Color = %d (0x%02X), Name = ", c.want, c.want);
        // Searching backwards from position 0 makes this a prefix test, so the colour's name does
        // not matter. Colour 84, for example, must read "Color = 84 (0x54), Name = ".
        EXPECT_EQ(colour_line(c.keys).rfind(want, 0), 0u);
    }
}

TEST_F(VisualEditors, TheColourBytesChangeWrapAndCopy) {
    // Entries are in the order extra, red, green, blue. These three give the cases known starting
    // bytes.
    colour_table[5] = {1, 2, 3, 4};
    colour_table[127] = {9, 8, 7, 6};
    colour_table[0] = {0, 0, 0, 0};
    // The cases share one table and build on each other, so their order matters: the second starts
    // from the 3, 3, 4, 5 left by the first. 'v' asks for red, green, blue and then extra, which
    // is why typing 9, 8, 7, 6 gives 6, 9, 8, 7. Nothing is stored until all four are accepted, so
    // ESC at any prompt keeps the old entry. The value expected for colour 2 is copied here,
    // before any key is sent.
    const struct {
        const char* keys;
        int index;
        colour_entry want;
    } cases[] = {
        {"22222kkrgb", 5, {3, 3, 4, 5}},
        {"22222KRGB", 5, {2, 2, 3, 4}},
        {"RGBK", 0, {255, 255, 255, 255}},
        {"rgbk", 0, {0, 0, 0, 0}},
        {"22222c\\r", 5, {2, 2, 3, 4}},                 // the offered base is itself
        {"c\\b500\\r", 0, {9, 8, 7, 6}},               // clamped to 127
        {"22c\\e", 2, colour_table[2]},                // ESC copies nothing
        {"22222v9\\r8\\r7\\r6\\r", 5, {6, 9, 8, 7}},
        {"22222v\\e", 5, {6, 9, 8, 7}},
        {"22222v1\\r\\e", 5, {6, 9, 8, 7}},
        {"22222v1\\r1\\r\\e", 5, {6, 9, 8, 7}},
        {"22222v1\\r1\\r1\\r\\e", 5, {6, 9, 8, 7}},
        {"22222v\\b\\b999\\r\\r\\r\\r", 5, {6, 255, 8, 7}},  // clamped to 255
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        run_keys_through_term(c.keys, [] { edit_colours(); });
        const colour_entry& got = colour_table[c.index];
        EXPECT_EQ(got.extra, c.want.extra);
        EXPECT_EQ(got.red, c.want.red);
        EXPECT_EQ(got.green, c.want.green);
        EXPECT_EQ(got.blue, c.want.blue);
    }
}

TEST_F(VisualEditors, TheWritersLinesSkipWhatThePrefsCannotNeed) {
    const std::string file = lib->home + "/lines.prf";
    // Each call truncates the same file, so the text returned comes from one writer alone. The
    // file is closed before reading so that buffered lines are on disk.
    auto written = [&](bool (*writer)(std::FILE*)) {
        std::FILE* f = std::fopen(file.c_str(), "w");
        EXPECT_TRUE(writer(f));
        std::fclose(f);
        return read_file(file);
    };
    colour_table[1] = {0, 0xFF, 0xFF, 0xFF};
    // An entry with all four bytes zero is left out of the file, while colour 40 below is written
    // even though it has no name.
    colour_table[3] = {0, 0, 0, 0};
    colour_table[40] = {7, 0, 0, 1};
    const std::string colours = written(write_colour_lines);
    EXPECT_NE(colours.find("# Color 'White'\nV:1:0x00:0xFF:0xFF:0xFF\n\n"), std::string::npos);
    EXPECT_EQ(colours.find("V:3:"), std::string::npos);
    EXPECT_NE(colours.find("# Color 'unknown'\nV:40:0x07:0x00:0x00:0x01\n\n"), std::string::npos);

    terrain_table[1].display_attr = 0x8A;
    terrain_table[1].display_char = 0xC3;
    const std::string terrains = written(write_terrain_visual_lines);
    EXPECT_NE(terrains.find("\nF:1:0x8A:0xC3\n\n"), std::string::npos);
    EXPECT_NE(terrains.find("\nF:2:"), std::string::npos);
    for (int i = 0; i < limits->terrain_count; i++) {
        const bool listed = terrains.find("\nF:" + std::to_string(i) + ":") != std::string::npos;
        // A terrain is listed when it has a name and mimics itself, since one that mimics another
        // is shown with that one's visual. Terrain 2 is listed regardless.
        EXPECT_EQ(listed, i == 2 || (terrain_table[i].name && terrain_table[i].mimic == i)) << i;
    }
    const std::string races = written(write_monster_visual_lines);
    // Records without a name are skipped. The colon after the index keeps 1 from matching 11.
    for (int i = 0; i < limits->monster_race_count; i++)
        EXPECT_EQ(races.find("R:" + std::to_string(i) + ":") != std::string::npos, monster_race_table[i].name != 0) << i;
    const std::string kinds = written(write_object_visual_lines);
    for (int i = 0; i < limits->object_kind_count; i++)
        EXPECT_EQ(kinds.find("K:" + std::to_string(i) + ":") != std::string::npos, object_kind_table[i].name != 0) << i;
    const std::string flavours = written(write_flavor_visual_lines);
    // Flavours have no such filter, so every index must appear.
    for (int i = 0; i < limits->flavor_count; i++)
        EXPECT_NE(flavours.find("\nL:" + std::to_string(i) + ":"), std::string::npos) << i;
}

TEST_F(VisualEditors, DumpedVisualsAndColoursComeBackAfterTheDefaults) {
    terrain_table[1].display_attr = 0x23;
    object_kind_table[1].display_char = 0x7A;
    monster_race_table[1].display_attr = 0x0C;
    flavor_table[0].display_char = 0xFE;
    colour_table[70] = {1, 2, 3, 4};
    const std::string file = lib->home + "/all.prf";
    std::FILE* f = std::fopen(file.c_str(), "w");
    // The writers append to one open file in turn, giving a single pref file that holds all five
    // kinds of line.
    for (auto writer : {write_monster_visual_lines, write_terrain_visual_lines, write_object_visual_lines,
                        write_flavor_visual_lines, write_colour_lines})
        ASSERT_TRUE(writer(f));
    std::fclose(f);
    restore_default_visuals();
    // The colour is cleared by hand, so the values checked at the end can only come from the file.
    colour_table[70] = {0, 0, 0, 0};
    // Shows that the reset really took effect. Otherwise the checks after reading would pass even
    // if no line had been read.
    ASSERT_NE(terrain_table[1].display_attr, 0x23);
    f = std::fopen(file.c_str(), "r");
    read_pref_lines(f, "all.prf");
    std::fclose(f);
    EXPECT_EQ(terrain_table[1].display_attr, 0x23);
    EXPECT_EQ(object_kind_table[1].display_char, 0x7A);
    EXPECT_EQ(monster_race_table[1].display_attr, 0x0C);
    EXPECT_EQ(flavor_table[0].display_char, 0xFE);
    EXPECT_EQ(colour_table[70].extra, 1);
    EXPECT_EQ(colour_table[70].blue, 4);
}

TEST_F(VisualEditors, ResetVisualsSaysSo) {
    terrain_table[1].display_attr = 0x23;
    run_keys_through_term("0\\e\\e", [] { cmd_interact_visuals(0, nullptr); });
    EXPECT_EQ(terrain_table[1].display_attr, terrain_table[1].default_attr);
    // Only the start of the message is compared, so text after it does not matter.
    EXPECT_EQ(last_message().rfind("Visual attr/char tables reset.", 0), 0u);
}

// The calls that drew on the bottom row, which only a redraw of the whole term sends again.
int bottom_row_calls(const char* keys) {
    int count = 0;
    run_keys_through_term(keys, [&] {
        // The cast relies on the current term being the one that run_keys_through_term set up, as
        // only a headless_term keeps a list of calls.
        auto* h = reinterpret_cast<headless_term*>(current_term);
        // Recording starts just before the editor opens, so drawing done while the term was set up
        // is not counted. The callers end their keys with ESC so that the editor returns and the
        // count can be made.
        h->recording = true;
        edit_colours();
        for (const headless_call& c : h->calls)
            if ((c.hook == headless_call_text || c.hook == headless_call_erase) && c.row == 23) count++;
    });
    return count;
}

TEST_F(VisualEditors, AChangeOfWhiteRedrawsTheTermAnyOtherOnlyItsSwatch) {
    // Opening and leaving the editor may itself draw on the bottom row, so that count is the
    // baseline. Changing colour 2 must add nothing to it, while changing colour 1, which is white,
    // must add to it.
    const int untouched = bottom_row_calls("\\e");
    EXPECT_EQ(bottom_row_calls("22r\\e"), untouched);
    EXPECT_GT(bottom_row_calls("2r\\e"), untouched);
}

}  // namespace
