// Screen dumps through the real program: ')' writes dump.txt and dump.html to the user data
// folder, '(' shows the text dump again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/headless.h"
#include "support/program_screen.h"

namespace {

#define NEW_GAME "\\<new>aaaaa\\r\\rq"

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct town_run {
    test_library lib{CW_SOURCE_LIB};
    temp_folder home;
    temp_folder dir;
    int code = -1;
    std::string screen(const std::string& keys) {
        const program_run run =
            run_program(lib, home, dir, NEW_GAME + keys, program_options().seeded({}).with("--colours").any_status());
        code = run.status;
        return run.dump;
    }
    std::string home_file(const char* name) const { return home.path() + "/" + name; }
};

// The coloured screen dump's rows 1-23 (the message line left out) as text and letters.
std::string below_message_line(const std::string& dump) {
    std::string out;
    for (int row = 1; row < 24; row++) out += dump_row(dump, row, true) + "|" + dump_row_colours(dump, row) + "\n";
    return out;
}

}  // namespace

TEST(ScreenDumpProgram, TheTextDumpIsSavedAndShownAgainUntilTheMore) {
    town_run run;
    const std::string town = run.screen("");
    const std::string saved = run.screen(")t");
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(dump_row(saved, 0, true).substr(0, 18), "Screen dump saved.");
    const std::string text = read_file(run.home_file("dump.txt"));
    ASSERT_EQ(text.size(), 2u * (24 * 80 + 1));
    // The file's rows are the screen's rows, cut to 79 columns.
    for (int row = 1; row < 24; row++) {
        std::string line = dump_row(town, row, true);
        line.resize(79, ' ');
        EXPECT_EQ(text.substr(static_cast<size_t>(row) * 80, 79), line) << row;
    }
    // '(' shows the dump under "Screen dump loaded." until the key that dismisses it.
    const std::string shown = run.screen(")t\\e(");
    EXPECT_EQ(dump_row(shown, 0, true).substr(0, 19), "Screen dump loaded.");
    for (int row = 1; row < 24; row++)
        EXPECT_EQ(dump_row(shown, row, true).substr(0, 79), dump_row(town, row, true).substr(0, 79)) << row;
    // A missing file: nothing happens.
    std::filesystem::remove(run.home_file("dump.txt"));
    const std::string nothing = run.screen("(");
    EXPECT_EQ(below_message_line(nothing), below_message_line(town));
}

TEST(ScreenDumpProgram, TheHtmlDumpIsWrittenAndTheVisualsFileIsGone) {
    town_run run;
    const std::string saved = run.screen(")h\\r");
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(dump_row(saved, 0, true).substr(0, 23), "HTML screen dump saved.");
    const std::string page = read_file(run.home_file("dump.html"));
    EXPECT_EQ(page.rfind("<HTML>\n<HEAD>\n<META NAME=\"GENERATOR\" Content=\"Cryptward 1.1.0u\">\n<TITLE>dump.html</TITLE>", 0), 0u);
    EXPECT_NE(page.find('@'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.home_file("dump.prf")));
    EXPECT_FALSE(std::filesystem::exists(run.home_file("dump.html.new")));
    // Escape at the file name writes nothing.
    std::filesystem::remove(run.home_file("dump.html"));
    run.screen(")h\\e");
    EXPECT_FALSE(std::filesystem::exists(run.home_file("dump.html")));
}

// The visuals editor from the options screen: the open floor (terrain 1) one attr further.
TEST(VisualsProgram, ChangingTheFloorsAttrRecoloursItOnTheMap) {
    town_run run;
    const std::string town = run.screen("");
    const std::string after = run.screen("=V8na\\e\\e\\e");
    EXPECT_EQ(run.code, 5);
    int floors = 0, recoloured = 0;
    for (int row = 1; row < 23; row++) {
        const std::string before_text = dump_row(town, row, true), after_text = dump_row(after, row, true);
        const std::string before_colours = dump_row_colours(town, row), after_colours = dump_row_colours(after, row);
        EXPECT_EQ(after_text, before_text) << row;
        for (size_t column = 13; column < before_text.size() && column < before_colours.size(); column++) {
            if (before_text[column] != '.') {
                EXPECT_EQ(after_colours[column], before_colours[column]) << row << "," << column;
                continue;
            }
            floors++;
            if (after_colours[column] != before_colours[column]) recoloured++;
        }
    }
    // Lit and unlit floor: shading can bring both attrs to the same colour on some grids.
    EXPECT_GT(floors, 0);
    EXPECT_GT(recoloured, 0);
}
