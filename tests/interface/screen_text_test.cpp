/*
 * Checks text on its way to the screen, a hook or a file: drawn directly, emitted with wrapping,
 * or gathered in a buffer of coloured cells and sent off as a line. Most tests draw inside a
 * scripted run and read rows and colours back from the dump. They set global hooks, columns and
 * the buffer pointer without putting them back, and rely on the fixture's TearDown for that.
 */
#include "interface/screen_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/colour.h"
#include "foundation/term.h"
#include "interface/screen.h"
#include "interface/options.h"
#include "prompt_fixture.h"

namespace {

class ScreenTextTest : public PromptFixture {};

TEST_F(ScreenTextTest, DrawingTranslatesNamesAndErasesToTheRowEnd) {
    std::string dump = run_script("", [] {
        draw_white_text_at("caf[eacute]", 1, 2);
        term_put_text_at(0, 2, -1, colour_white, "old text that is long");
        // Erasing starts at column 4, so "old " stays in front and the rest of the longer text
        // goes.
        erase_and_draw_text(colour_red, "new", 2, 4);
        draw_centred_text("middle", 3);
        term_put_text_at(0, 4, -1, colour_white, "xxxxxxxxxxxxxxxxxxxx");
        // The start column is half of what is left of 80, rounded down: 77 / 2 = 38 here and 74 /
        // 2 = 37 for "middle". The x's end at column 19, before the erased part.
        erase_and_draw_centred_text("mid", 4);
        term_put_char_at(0, 5, colour_white, 'a');
        term_put_char_at(0, 23, colour_white, 'z');
        erase_rows_from(5);
    }, true);
    EXPECT_EQ(dump_row(dump, 1, true), "  cafe");
    EXPECT_EQ(dump_row(dump, 2, true), "old new");
    EXPECT_EQ(dump_row_colours(dump, 2), "wwwwrrr");
    EXPECT_EQ(dump_row(dump, 3, true), std::string(37, ' ') + "middle");
    EXPECT_EQ(dump_row(dump, 4, true), "xxxxxxxxxxxxxxxxxxxx" + std::string(18, ' ') + "mid");
    EXPECT_EQ(dump_row(dump, 5, true), "");
    EXPECT_EQ(dump_row(dump, 23, true), "");
}

TEST_F(ScreenTextTest, SavedScreensComeBackAndCountTheCover) {
    int depth_inside = -1;
    std::string dump = run_script("", [&] {
        term_put_text_at(0, 3, -1, colour_white, "map");
        save_screen();
        // A second save on top of the first: each one needs its own restore, and the depth counts
        // both.
        save_screen();
        term_clear_screen();
        term_put_text_at(0, 3, -1, colour_white, "help");
        depth_inside = screen_cover_depth;
        restore_screen();
        restore_screen();
    });
    EXPECT_EQ(depth_inside, 2);
    EXPECT_EQ(screen_cover_depth, 0);
    EXPECT_EQ(dump_row(dump, 3), "map");
}

TEST_F(ScreenTextTest, EmittedTextWrapsBetweenWordsAtTheIndent) {
    std::string dump = run_script("", [] {
        text_wrap_column = 20;
        text_indent = 2;
        term_move_cursor(0, 1);
        // fox would fit in columns 16 to 18, but the blank after it falls on column 19, the last
        // one, and takes the word along. A newline also starts at the indent, and the tab comes
        // out as one blank.
        emit_text("The quick brown fox jumps over the lazy dog.\nNext\tline");
        term_move_cursor(0, 8);
        emit_coloured_text(colour_green, "Supercalifragilistic expialidocious");
    });
    // The last column holds no letter, so "fox" moves down with its space.
    EXPECT_EQ(dump_row(dump, 1), "The quick brown");
    EXPECT_EQ(dump_row(dump, 2), "  fox jumps over");
    EXPECT_EQ(dump_row(dump, 3), "  the lazy dog.");
    EXPECT_EQ(dump_row(dump, 4), "  Next line");
    // A word longer than the line breaks at the edge.
    EXPECT_EQ(dump_row(dump, 8), "Supercalifragilisti");
    // With no blank to break at, 19 letters fill columns 0 to 18 and the c goes on at the indent.
    EXPECT_EQ(dump_row(dump, 9), "  c expialidocious");
}

TEST_F(ScreenTextTest, WrappedWordKeepsItsColours) {
    std::string dump = run_script("", [] {
        text_wrap_column = 12;
        term_move_cursor(0, 0);
        emit_coloured_text(colour_white, "aaaa ");
        emit_coloured_text(colour_red, "bb");
        // The word began in the call before: bb stands in columns 5 and 6 when the c's run into
        // the edge at 12. Both parts must move down together, the red cells keeping their colour.
        emit_coloured_text(colour_blue, "ccccccc");
    }, true);
    EXPECT_EQ(dump_row(dump, 0, true), "aaaa");
    EXPECT_EQ(dump_row(dump, 1, true), "bbccccccc");
    EXPECT_EQ(dump_row_colours(dump, 1), "rrbbbbbbb");
}

TEST_F(ScreenTextTest, TheSinkHookTakesTheText) {
    // Static, so that the hook can reach it without a capture; cleared first in case the test is
    // repeated.
    static std::string taken;
    taken.clear();
    text_sink_hook = [](uint8_t colour, const char* text) {
        taken += std::to_string(colour) + ":" + text + ";";
    };
    emit_text("one");
    emit_coloured_text(colour_red, "two");
    EXPECT_EQ(taken, "1:one;4:two;");
}

// Stops at the first cell with a zero character, which ends the line; whatever lies behind it is
// not seen.
std::string line_text(const line_cell* line) {
    std::string s;
    for (int i = 0; i < line_buffer_width && line[i].character; i++)
        s += static_cast<char>(line[i].character);
    return s;
}

TEST_F(ScreenTextTest, LineBufferFillsGapsCutsAt79AndFormatsNumbers) {
    line_cell line[line_buffer_width] = {};
    line_buffer = line;
    put_line_buffer_text(colour_white, "Name", 0);
    // Cells 4 to 7 are filled with white blanks, so the text reads on to Bob.
    put_line_buffer_text(colour_green, "Bob", 8);
    EXPECT_EQ(line_text(line), "Name    Bob");
    EXPECT_EQ(line[5].colour, colour_white);
    EXPECT_EQ(line[8].colour, colour_green);

    // Columns 70 to 78 take nine x's, and cell 79 stays zero to end the line.
    put_line_buffer_text(colour_white, std::string(100, 'x').c_str(), 70);
    EXPECT_EQ(line_text(line).size(), 79u);
    // Text at the last cell is cut, but the gap before it is still filled.
    line[4].character = 0;
    // The fill runs from the first zero cell, 4, up to 78, and so wipes out Bob and the x's.
    put_line_buffer_text(colour_white, "y", 79);
    EXPECT_EQ(line_text(line), "Name" + std::string(75, ' '));
    EXPECT_EQ(line[79].character, 0);

    line[0].character = 0;
    // The cells behind still hold blanks from before, so the number must be followed by a new zero
    // cell for the text to end there.
    put_line_label_and_number_pair("Weight", 12, 3, 0, colour_light_green);
    EXPECT_EQ(line_text(line), "Weight    12.3");
    // Of the second number just the last digit is shown: 47 gives 7.
    put_line_label_and_number_pair("Weight", 12, 47, 0, colour_light_green);
    EXPECT_EQ(line_text(line), "Weight    12.7");
    // The number is padded to nine columns, four blanks and -1234. The padding has the number's
    // colour, and the label is white.
    put_line_label_and_number9("Gold", -1234, 0, colour_yellow);
    EXPECT_EQ(line_text(line), "Gold    -1234");
    EXPECT_EQ(line[4].colour, colour_yellow);
    EXPECT_EQ(line[0].colour, colour_white);
    // Eight digits do not fit in six columns; they are printed in full, not cut.
    put_line_label_and_number6("Exp", 10000000, 0, colour_yellow);
    EXPECT_EQ(line_text(line), "Exp10000000");
}

TEST_F(ScreenTextTest, LinesGoToTheScreenRowsOrTheDumpFile) {
    line_cell line[line_buffer_width] = {};
    line_buffer = line;
    std::string dump = run_script("", [&] {
        line_sink_hook = write_line_buffer_to_screen;
        line_screen_row = 2;
        term_put_text_at(0, 2, -1, colour_white, "stale stale stale");
        put_line_buffer_text(colour_red, "first", 0);
        // Writes the row, erases what is left of the old text and moves line_screen_row on, so two
        // lines take it from 2 to 4.
        emit_line_buffer(line);
        put_line_buffer_text(colour_blue, "second", 0);
        emit_line_buffer(line);
    }, true);
    EXPECT_EQ(dump_row(dump, 2, true), "first");
    EXPECT_EQ(dump_row_colours(dump, 2), "rrrrr");
    EXPECT_EQ(dump_row(dump, 3, true), "second");
    EXPECT_EQ(line_screen_row, 4);

    FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    line_dump_file = file;
    line_sink_hook = write_line_buffer_to_file;
    // With this option off, the byte 0xE9 goes to the file as a plain e.
    options->option_values[opt_xchars_to_file] = 0;
    put_line_buffer_text(colour_white, "caf\xE9 ok", 0);
    emit_line_buffer(line);
    // A stream open for both needs a rewind or seek between writing and reading.
    std::rewind(file);
    char text[64] = "";
    ASSERT_TRUE(std::fgets(text, sizeof text, file));
    std::fclose(file);
    EXPECT_EQ(std::string(text), "cafe ok\n");
}

}  // namespace
