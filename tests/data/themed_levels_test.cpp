/*
 * Writes small themed.txt files into a temporary folder, loads them and checks the one record
 * kept, the messages given for a broken file, and the parser's error code and line. The fixture
 * points the global data_edit_folder at that folder, so it must be set before a load and taken
 * back afterwards. Two tests go through load_themed_level_text; the last calls
 * read_themed_level_record on a stream of its own, after a load has prepared the header it fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/record_cache.h"
#include "data/themed_levels.h"
#include "support/data_file.h"
#include "support/temp_folder.h"

namespace {

struct ThemedLevels : ::testing::Test {
    temp_folder dir;
    test_limits sizes;
    captured_data_messages messages;

    void SetUp() override {
        sizes.record.vault_count = 5;
        // The global keeps a bare pointer to the folder's characters, so TearDown sets it back to
        // null before the members are destroyed.
        data_edit_folder = dir.path().c_str();
    }
    void TearDown() override {
        free_themed_level_text();
        data_edit_folder = nullptr;
    }
    // The name is stored as an offset into the header's names, and 0 means there is none, so a
    // dropped record reads as "". A load must have set up the header first.
    std::string name_of(int n) const {
        const vault* v = static_cast<const vault*>(get_data_record(themed_level_header, n));
        return v->name ? themed_level_header->names + v->name : "";
    }
    std::string text_of(int n) const {
        const vault* v = static_cast<const vault*>(get_data_record(themed_level_header, n));
        return v->text ? themed_level_header->texts + v->text : "";
    }
};

// Map lines are joined with no separator: "#..#" and "#  #" become "#..##  #". The M line kept is
// that of record 2, without its "M:", and not the G:4 of record 1.
TEST_F(ThemedLevels, KeepsOnlyTheAskedRecordWithItsMapAndMLine) {
    dir.write("themed.txt",
              "# Templates.\nN:1:Hall\nD:#####\nM:G:4\n\nN:2:Pit\nD:#..#\nD:#  #\nM:T:7\nN:3:Last\nD:x\n");
    ASSERT_EQ(load_themed_level_text(2), 0);
    EXPECT_EQ(name_of(2), "Pit");
    EXPECT_EQ(text_of(2), "#..##  #");
    EXPECT_EQ(std::string(themed_level_m_line), "T:7");
    EXPECT_EQ(name_of(1), "");
    EXPECT_EQ(name_of(3), "");
    EXPECT_EQ(themed_level_header->version_major, 2);
    EXPECT_EQ(themed_level_header->record_count, 5);
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ThemedLevels, ABrokenFileGivesFourMessagesAndAMissingOneNone) {
    // Record 3 never comes in the first file, so its error has record -1 and an empty line to
    // show. The third gives error 4 because the asked number itself comes twice.
    const struct {
        const char* file;
        int n;
        std::vector<std::string> lines;
    } cases[] = {
        {"N:1:a\nD:x\nN:2:b\nN:4:d\n", 3,
         {"Non-critical error: themed.txt is unusable.", "Error 3 at line 4 of 'themed.txt'.",
          "Record -1 contains a 'missing record header' error.", "Parsing ''.", "<flush>"}},
        {"N:1:a\nV:1.1.0\n", 1,
         {"Non-critical error: themed.txt is unusable.", "Error 6 at line 2 of 'themed.txt'.",
          "Record 1 contains a 'undefined directive' error.", "Parsing 'V:1.1.0'.", "<flush>"}},
        {"N:2:a\nD:x\nN:2:again\n", 2,
         {"Non-critical error: themed.txt is unusable.", "Error 4 at line 3 of 'themed.txt'.",
          "Record 2 contains a 'non-sequential records' error.", "Parsing 'N:2:again'.", "<flush>"}},
    };
    for (const auto& c : cases) {
        dir.write("themed.txt", c.file);
        // The capture adds a "<flush>" entry of its own, so four messages compare as five lines.
        messages.lines.clear();
        EXPECT_EQ(load_themed_level_text(c.n), 1) << c.file;
        EXPECT_EQ(messages.lines, c.lines) << c.file;
    }
    messages.lines.clear();
    // A file that can't be opened returns 1 like a broken one; the missing messages are the
    // difference.
    data_edit_folder = "/nonexistent";
    EXPECT_EQ(load_themed_level_text(1), 1);
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(ThemedLevels, LineErrorsAndLimits) {
    std::string long_map = "N:1:big\n";
    for (int i = 0; i < 70; i++) long_map += "D:" + std::string(1000, '#') + "\n";
    const struct {
        std::string file;
        int n, code, line;
    } cases[] = {
        {"", 1, 3, 0},
        {"N:1:a\nD x\n", 1, 1, 2},
        {"N:1\n", 1, 1, 1},
        {"N:1:\n", 1, 1, 1},
        {"N:7:far\n", 7, 2, 1},
        {"N:3:a\nN:2:b\n", 3, 0, 2},  // other records are read and dropped
        {long_map, 1, 7, 63},
        {"N:1:a\nD:" + std::string(1100, '#') + "\n", 1, 1, 2},
    };
    for (const auto& c : cases) {
        dir.write("themed.txt", c.file);
        free_themed_level_text();
        load_themed_level_text(0);  // sets up the header and buffers
        // A fresh stream starts at the top of the file, whatever the load before it has read.
        std::FILE* stream = std::fopen(dir.file("themed.txt").c_str(), "r");
        ASSERT_NE(stream, nullptr);
        char line[data_line_size];
        EXPECT_EQ(read_themed_level_record(stream, line, c.n), c.code) << c.file.substr(0, 20);
        EXPECT_EQ(parse_error_line, c.line) << c.file.substr(0, 20);
        std::fclose(stream);
    }
}

}  // namespace
