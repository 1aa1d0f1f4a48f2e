/*
 * Takes screen dumps round a full circle: a screen is drawn on a headless term, saved as text or
 * HTML, read back and compared cell by cell. The drawing, saving and querying run inside the
 * callback given to run_keys_through_term, while files and messages are checked after it. The
 * ScreenDumps fixture sets up the colour table and warning hook that the tests share. Further
 * tests feed in damaged dumps, make writes fail part way, and compare get_dump_cell with the plain
 * map glyphs in several tile modes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/records.h"
#include "dump_fixture.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/term.h"
#include "interface/display_flags.h"
#include "screens/screen_dumps.h"
#include "world/grid_appearance.h"
#include "world/level_layers.h"
#include "world/map_panel.h"

namespace fs = std::filesystem;

namespace {

// One screen position. The defaulted comparison lets whole rows and whole screens be compared as
// vectors.
struct cell {
    uint8_t colour;
    char character;
    bool operator==(const cell&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it in failure messages. The
// character is printed as a number from 0 to 255, so blanks and control characters can be told
// apart.
[[maybe_unused]] void PrintTo(const cell& c, std::ostream* out) { *out << int(c.colour) << ":" << int(uint8_t(c.character)); }
using screen_cells = std::vector<std::vector<cell>>;

// Copies the active term into rows of cells. The result is indexed by row first, while the term
// functions take the column first.
screen_cells query_screen() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    screen_cells out(static_cast<size_t>(height), std::vector<cell>(static_cast<size_t>(width)));
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++) {
            // The term hands out characters as uint8_t while a cell holds a char, so the value
            // goes through a local variable.
            uint8_t c;
            term_query_cell(column, row, &out[row][column].colour, &c);
            out[row][column].character = static_cast<char>(c);
        }
    return out;
}

// Every printable character and every colour, shades included, spread over the screen.
void draw_pattern() {
    int width = 0, height = 0;
    term_query_size(&width, &height);
    for (int row = 0; row < height; row++)
        for (int column = 0; column < width; column++) {
            // Row 1, column 2 gives 31 + 14 = 45: colour 45 and the character 32 + 45 = 77, an
            // 'M'. Colours run up to 127, so the dumps have to reduce them to the 16 base colours,
            // here 45 & 15 = 13.
            const int n = row * 31 + column * 7;
            term_draw_cell(column, row, static_cast<uint8_t>(n % 128), static_cast<char>(' ' + n % 95));
        }
}

// Kept outside the fixture because the hook is a plain function that has no access to the test
// object.
std::vector<std::string> warnings;
void record_warning(const char* text) { warnings.emplace_back(text); }

// The page's cells: the text after "<PRE><TT>" with its colour runs, each colour found back
// from its red, green and blue.
screen_cells parse_page(const std::string& page) {
    const size_t body = page.find("<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\">");
    EXPECT_NE(body, std::string::npos);
    const size_t start = page.find("\n<PRE><TT>");
    // The closing tags are 28 characters long, so the check on end + 28 also proves that nothing
    // follows them.
    const size_t end = page.rfind("</TT></PRE>\n</BODY>\n</HTML>\n");
    EXPECT_NE(start, std::string::npos);
    EXPECT_EQ(end + 28, page.size());
    // Works only while the 16 table entries have different colours, which SetUp arranges. With two
    // equal entries the lower index would be returned for both.
    auto colour_of = [](const std::string& hex) {
        for (int i = 0; i < 16; i++) {
            char text[8];
            std::snprintf(text, sizeof text, "%02X%02X%02X", colour_table[i].red, colour_table[i].green, colour_table[i].blue);
            if (hex == text) return static_cast<uint8_t>(i);
        }
        ADD_FAILURE() << "no colour " << hex;
        return uint8_t{0};
    };
    // Starts with one empty row, and each newline opens the next. The newline after the last row
    // therefore opens one row too many, which is removed at the end.
    screen_cells out(1);
    uint8_t colour = colour_white;
    bool open = false;
    // The 10 skips the newline and the "<PRE><TT>" found at start, so reading begins with the
    // first cell.
    for (size_t i = start + 10; i < end;) {
        // The opening tag is 14 characters, the six hex digits and the closing quote and bracket,
        // 22 in all. A run may not open inside another, and a white run is an error because white
        // is the colour outside the runs.
        if (page.compare(i, 14, "<FONT COLOR=\"#") == 0) {
            EXPECT_FALSE(open);
            colour = colour_of(page.substr(i + 14, 6));
            EXPECT_NE(colour, colour_white);
            open = true;
            i += 22;
        } else if (page.compare(i, 7, "</FONT>") == 0) {
            EXPECT_TRUE(open);
            colour = colour_white;
            open = false;
            i += 7;
        } else if (page[i] == '\n') {
            out.emplace_back();
            i++;
        } else {
            // raw keeps the character as it stands in the page, while c becomes what it means. For
            // "&lt;" raw is '&', i already points at "lt;", and the match sets c to '<' and moves
            // i on by 3.
            const char raw = page[i++];
            char c = raw;
            bool entity_found = false;
            for (const auto& [entity, plain] : {std::pair{"amp;", '&'}, std::pair{"lt;", '<'}, std::pair{"gt;", '>'}})
                if (raw == '&' && page.compare(i, std::strlen(entity), entity) == 0) {
                    c = plain;
                    i += std::strlen(entity);
                    entity_found = true;
                }
            // A bare '<' or '>', or an '&' that starts none of the three entities, means that the
            // writer failed to escape a cell.
            EXPECT_TRUE(raw != '<' && raw != '>' && (raw != '&' || entity_found)) << "unescaped at " << i;
            out.back().push_back({colour, c});
        }
    }
    EXPECT_FALSE(open);
    out.pop_back();  // after the last row's newline
    return out;
}

// Gives each test a recorded warning list and a colour table in which every index can be
// recognised from its HTML colour.
class ScreenDumps : public DumpTest {
protected:
    std::string path(const char* name) const { return lib->home + "/" + name; }
    void SetUp() override {
        DumpTest::SetUp();
        warnings.clear();
        warning_hook = record_warning;
        // Red and green both depend on the index, so no two entries are equal. Index 1 gets red
        // 16, green 254 and blue 7, which the page writes as 10FE07.
        for (int i = 0; i < 16; i++) colour_table[i] = {0, static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i), 7};
    }
    void TearDown() override {
        // Taken out before the base fixture is torn down, so that the hook does not stay in place
        // after the test.
        warning_hook = nullptr;
        DumpTest::TearDown();
    }
};

TEST_F(ScreenDumps, ATextDumpSavedAndLoadedGivesTheSame24By79CellsFromEitherSize) {
    // The dump has a fixed size of 24 rows by 79 columns. The first term is one column wider than
    // that, the second is larger in both directions.
    for (const auto& [width, height] : {std::pair{80, 24}, std::pair{100, 30}}) {
        SCOPED_TRACE(width);
        screen_cells before;
        run_keys_through_term("\\e", [&] {
            draw_pattern();
            before = query_screen();
            save_text_screen_dump();
        }, {width, height});
        // rfind with a start of 0 can only match at the very beginning, so this tests how the
        // message starts and ignores what follows.
        EXPECT_EQ(last_message().rfind("Screen dump saved.", 0), 0u);
        EXPECT_FALSE(fs::exists(path("dump.txt.new")));
        const std::string text = read_file(path("dump.txt"));
        // The file holds a block of characters and a block of colours. Each has 24 lines of 79
        // characters and a newline, followed by one empty line: 2 * (24 * 80 + 1) = 3842 bytes.
        ASSERT_EQ(text.size(), 2u * (24 * 80 + 1));
        screen_cells after;
        // The dump is loaded in a run of its own, so the cells read afterwards come from the file
        // and not from the pattern drawn earlier.
        run_keys_through_term("", [&] {
            std::FILE* stream = std::fopen(path("dump.txt").c_str(), "rb");
            draw_text_screen_dump(stream);
            std::fclose(stream);
            after = query_screen();
        }, {width, height});
        for (int row = 0; row < height; row++)
            for (int column = 0; column < width; column++) {
                // Inside the dump's area the cell must match the original with its colour reduced
                // to 0 to 15. Outside it the cell is compared with itself, which always holds, and
                // the check that follows asks only for a blank there.
                const cell want = row < 24 && column < 79
                                      ? cell{static_cast<uint8_t>(before[row][column].colour & 15), before[row][column].character}
                                      : after[row][column];
                ASSERT_EQ(after[row][column], want) << row << "," << column;
                if (row >= 24 || column >= 79) {
                    ASSERT_EQ(after[row][column].character, ' ');
                }
            }
    }
}

// Outside input: every damaged file draws what it has, within the term.
TEST_F(ScreenDumps, AShortOrDamagedTextDumpDrawsWhatItHas) {
    const std::string letters(79, 'r');
    std::string rows24;
    // Builds the character block alone, with short lines and without the empty line that separates
    // it from the colours. The cases add that line themselves where they need it.
    for (int i = 0; i < 24; i++) rows24 += "row" + std::to_string(i) + "\n";
    // The term below is 60 by 20, so rows 20 to 23 of a dump and columns from 60 on fall outside
    // it. In "bgX?r" the two unknown letters become white and the known ones around them still
    // count. In the case with two newlines the first colour line is empty, so the 79 letters
    // belong to row 1 and colour its blanks too. The NUL case gives its length because the text
    // would otherwise end at the NUL.
    const struct {
        const char* what;
        std::string bytes;
        int row;
        const char* text;     // the row's first characters
        const char* colours;  // their colour letters
    } cases[] = {
        {"empty", "", 0, "   ", "www"},
        {"one short line", "abc", 0, "abc ", "wwww"},
        {"a long line is cut at 79", std::string(200, 'x') + "\n", 0, "xxx", "www"},
        {"no separator", rows24, 19, "row19", "wwwww"},
        {"unknown colour letters", rows24 + "\n" + "bgX?r\n", 0, "row0 ", "bgwwr"},
        {"colours on blank cells, past the term", rows24 + "\n\n" + letters + "\n", 1, "row1  ", "rrrrrr"},
        {"control and 8-bit bytes (the term shows them plain)", std::string("a\x01\x1b\xe9\r\n"), 0, "a  e ", "wwwww"},
        {"a NUL byte", std::string("a\0b\n", 4), 0, "a b", "www"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(path("dump.txt"), c.bytes);
        std::string text, colours;
        run_keys_through_term("", [&] {
            std::FILE* stream = std::fopen(path("dump.txt").c_str(), "rb");
            draw_text_screen_dump(stream);
            std::fclose(stream);
            // Reads as many cells as the expected text has, and each cell adds one letter to both
            // results. The two expected strings of a case must therefore be equally long.
            for (size_t i = 0; i < std::strlen(c.text); i++) {
                uint8_t a, ch;
                term_query_cell(static_cast<int>(i), c.row, &a, &ch);
                text += static_cast<char>(ch);
                colours += colour_letters[a & 15];
            }
        }, {60, 20});
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(colours, c.colours);
    }
}

TEST_F(ScreenDumps, AFailedWriteSaysSoAndLeavesNoFile) {
    {
        // 500 bytes are well short of the 3842 that a text dump needs, so the write fails part
        // way. The braces end the limit before the next step.
        file_size_limit limit(500);
        run_keys_through_term("\\e", [] { save_text_screen_dump(); });
    }
    EXPECT_EQ(last_message().rfind("Screen dump failed.", 0), 0u);
    EXPECT_FALSE(fs::exists(path("dump.txt")));
    EXPECT_FALSE(fs::exists(path("dump.txt.new")));
    // The visuals file cannot be written whole: nothing is switched and no page is written.
    const uint8_t attr = monster_race_table[1].display_attr;
    // Changes the attribute to something other than its loaded value. If a dump switched to the
    // text visuals and did not put the player's back, the later comparisons with attr ^ 3 would
    // show it.
    monster_race_table[1].display_attr = static_cast<uint8_t>(attr ^ 3);
    {
        // A much smaller limit, so that the visuals file is the first to fail and the page is
        // never started.
        file_size_limit limit(100);
        run_keys_through_term("\\r\\e", [] { save_html_screen_dump(false); });
    }
    EXPECT_EQ(last_message().rfind("Screen dump failed.", 0), 0u);
    EXPECT_EQ(monster_race_table[1].display_attr, attr ^ 3);
    EXPECT_FALSE(fs::exists(path("dump.prf")));
    EXPECT_FALSE(fs::exists(path("dump.html")));
    // The page cannot be created: the warning, and the visuals still come back.
    fs::create_directory(path("dump.html.new"));
    // A directory now has the name of the page's temporary file, so that file cannot be opened
    // although nothing limits its size.
    run_keys_through_term("\\r\\e", [] { save_html_screen_dump(false); });
    // The list is not cleared between the steps, so exactly one entry also shows that the failures
    // before raised no warning. The text names the final file, not the temporary one.
    EXPECT_EQ(warnings, std::vector<std::string>{"Cannot write the '" + path("dump.html") + "' file!"});
    EXPECT_EQ(monster_race_table[1].display_attr, attr ^ 3);
    EXPECT_FALSE(fs::exists(path("dump.prf")));
    EXPECT_FALSE(fs::exists(path("dump.html")));
    // The directory has to go before the next run, which needs the same name for its temporary
    // file.
    fs::remove(path("dump.html.new"));
    // Written whole, with the player's visuals back after the text visuals of the page.
    run_keys_through_term("\\r\\e", [] { save_html_screen_dump(false); });
    EXPECT_EQ(last_message().rfind("HTML screen dump saved.", 0), 0u);
    EXPECT_EQ(monster_race_table[1].display_attr, attr ^ 3);
    EXPECT_TRUE(fs::exists(path("dump.html")));
    EXPECT_FALSE(fs::exists(path("dump.prf")));
    // The fixture does not save the race table here, so the test puts back the value it changed.
    monster_race_table[1].display_attr = attr;
}

TEST_F(ScreenDumps, TheHtmlPageParsesBackIntoTheScreensCells) {
    screen_cells before;
    run_keys_through_term("\\r\\e", [&] {
        draw_pattern();
        before = query_screen();
        save_html_screen_dump(false);
    });
    const std::string page = read_file(path("dump.html"));
    EXPECT_EQ(page.rfind("<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Cryptward 1.1.0u\">\n<TITLE>dump.html</TITLE>\n"
                         "</HEAD>\n<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\"><FONT COLOR=\"#10FE07\">\n<PRE><TT>", 0),
              0u);
    // The page can name only the 16 table colours, so the drawn colours are reduced in the same
    // way before the comparison.
    for (auto& row : before)
        for (cell& c : row) c.colour &= 15;
    // The top row is the message line, where the file name was asked.
    screen_cells parsed = parse_page(page);
    // Checked before the rows are used: parsed[0] must exist, and a missing row would otherwise
    // show up only as one large mismatch.
    ASSERT_EQ(parsed.size(), before.size());
    EXPECT_EQ(parsed[0], std::vector<cell>(80, cell{colour_white, ' '}));
    // The first row is removed from both sides, because the prompt wiped the pattern there before
    // the page was taken.
    parsed.erase(parsed.begin());
    before.erase(before.begin());
    EXPECT_EQ(parsed, before);
    // Makes sure the pattern did bring all three escaped characters into the page, without which
    // the comparison would say nothing about escaping.
    EXPECT_NE(page.find("&amp;"), std::string::npos);
    EXPECT_NE(page.find("&lt;"), std::string::npos);
    EXPECT_NE(page.find("&gt;"), std::string::npos);
    // The forum form writes the same page under its own default name.
    run_keys_through_term("\\r\\e", [&] {
        draw_pattern();
        save_html_screen_dump(true);
    });
    std::string forum = read_file(path("dump.txt"));
    const size_t title = forum.find("<TITLE>dump.txt</TITLE>");
    ASSERT_NE(title, std::string::npos);
    // The file name in the title is the only difference allowed. The 7 skips "<TITLE>" and the 8
    // is the length of "dump.txt".
    forum.replace(title + 7, 8, "dump.html");
    EXPECT_EQ(forum, page);
}

TEST_F(ScreenDumps, AnAllWhiteScreenHasNoColourRunBeyondTheFirst) {
    run_keys_through_term("\\r\\e", [&] {
        term_clear_screen();
        term_put_text_at(0, 5, -1, colour_white, "a & b <c> d");
        save_html_screen_dump(false);
    });
    const std::string page = read_file(path("dump.html"));
    // The first and the last match are at the same place, so there is exactly one: the tag in the
    // page's head, which is not closed.
    EXPECT_EQ(page.find("<FONT"), page.rfind("<FONT"));
    EXPECT_EQ(page.find("</FONT>"), std::string::npos);
    EXPECT_NE(page.find("\na &amp; b &lt;c&gt; d"), std::string::npos);
}

// In every tile mode each map grid is its plain glyph on the first cell of its block.
TEST_F(ScreenDumps, TileModesShowEachMapGridOnceAsItsPlainGlyph) {
    // The block size that each set of flags must give. The big flag doubles the columns only, so
    // together with tripled tiles a grid takes 3 rows and 3 * 2 = 6 columns.
    const struct {
        uint8_t big, doubled, tripled;
        int rows, columns;
    } modes[] = {{0, 0, 0, 1, 1}, {1, 0, 0, 1, 2}, {0, 1, 0, 2, 2}, {1, 1, 0, 2, 4}, {0, 0, 1, 3, 3}, {1, 0, 1, 3, 6}};
    // The level, panel and tile flags are globals that the fixture does not reset here, so they
    // are saved and put back at the end.
    const uint8_t saved_ready = level_ready;
    const int16_t saved_row = panel_first_row, saved_col = panel_first_col;
    level_ready = 1;
    panel_first_row = 60;  // the panel runs off the level's foot
    panel_first_col = 10;
    for (const auto& m : modes) {
        SCOPED_TRACE(m.columns * 10 + m.rows);
        big_tile_flag = m.big;
        double_tile_flag = m.doubled;
        triple_tile_flag = m.tripled;
        run_keys_through_term("", [&] {
            const map_geometry g = current_map_geometry();
            EXPECT_EQ(g.row_scale, m.rows);
            EXPECT_EQ(g.column_scale, m.columns);
            term_clear_screen();
            // Fills the screen with picture cells, whose colour has the high bit set. A 'Q' in the
            // result would mean that the term's cell was copied instead of the map being asked.
            for (int row = 1; row < 23; row++)
                for (int column = 0; column < 80; column++) term_draw_cell(column, row, 0x85, 'Q');
            int origins = 0;
            for (int row = 1; row < 23; row++)
                for (int column = g.sidebar_width; column < 79; column++) {
                    const int down = row - 1, across = column - g.sidebar_width;
                    // The panel need not fill the rest of the screen, and cells beyond its last
                    // whole block are not part of the map.
                    if (down >= g.panel_height * m.rows || across >= g.panel_width * m.columns) continue;
                    uint8_t colour;
                    char c;
                    get_dump_cell(row, column, &colour, &c);
                    // With blocks of 2 rows by 4 columns, down 2 and across 4 is the first cell of
                    // grid row 61, column 11. Down 3 lies in the same grid but is not its first
                    // row, so a white blank is expected there.
                    const int grid_row = panel_first_row + down / m.rows;
                    uint8_t want_colour = colour_white, want = ' ';
                    // The height test must come before the glyph is fetched, because the panel
                    // starts so low that some of its rows lie below the level.
                    if (down % m.rows == 0 && across % m.columns == 0 && grid_row < level_height) {
                        get_grid_glyph_plain(grid_row, panel_first_col + across / m.columns, &want_colour, &want);
                        if (!want) want = ' ';
                        // A glyph that still has the high bit in its colour is a picture, which a
                        // text page cannot show, so it counts as a white blank.
                        if (want_colour & 0x80) want_colour = colour_white, want = ' ';
                        origins++;
                    }
                    ASSERT_EQ(cell(colour, c), cell(want_colour, static_cast<char>(want))) << row << "," << column;
                }
            // Proves that the loop met each visible grid once. Without this count a wrong panel
            // size could skip the glyph comparisons and still pass.
            EXPECT_EQ(origins, std::min(g.panel_height, level_height - panel_first_row) * g.panel_width);
            // Outside the map the picture cells are white blanks.
            uint8_t colour;
            char c;
            get_dump_cell(5, 0, &colour, &c);
            EXPECT_EQ(cell(colour, c), cell(colour_white, ' '));
        });
    }
    big_tile_flag = double_tile_flag = triple_tile_flag = 0;
    level_ready = saved_ready;
    panel_first_row = saved_row;
    panel_first_col = saved_col;
}

}  // namespace
