/*
 * Checks the rules that the data file reader applies whatever the record kind: the version line,
 * line shape and length, record order, shared name and text buffers, number ranges and error
 * reports. Most tests run text through probe_file and parse_probe_line, a small parser built from
 * the same helpers that a full one would use. After a failed run they read parse_error_line and
 * parse_error_record, which the next run may change. Other tests call a helper directly, and the
 * last one pins the table of file kinds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/data_files.h"
#include "data/parser.h"
#include "support/data_file.h"

namespace {

// A small record kind that exercises the shared rules.
struct probe_record {
    // Name and text are offsets into the header's shared buffers, not pointers. Offset 0 means
    // that none was stored.
    uint32_t name;
    uint32_t text;
    int16_t value;
    uint8_t symbol;
    uint8_t colour;
};

// Letters are checked before the open record, so an unknown directive gives code 6 even where no
// record is open. A known one without a record gives code 3.
int parse_probe_line(char* line, data_file_header* header) {
    if (line[0] == 'N') {
        uint32_t name;
        // Opening the record also makes it current, which is why current_record can be used on the
        // next line without a null check.
        int code = open_named_record(line, header, &name);
        if (code) return code;
        current_record<probe_record>(header)->name = name;
        return 0;
    }
    if (!std::strchr("DGX", line[0])) return parse_error_directive;
    probe_record* record = current_record<probe_record>(header);
    if (!record) return parse_error_missing_header;
    switch (line[0]) {
        case 'D':
            return append_description_line(line, header, &record->text);
        case 'G':
            return parse_glyph_line(line, &record->symbol, &record->colour);
        default: {
            long v;
            int code = scan_all_numbers(line + 2, "%d", &v, 1);
            // The number is read as a long and then checked against the field, so 40000 gives code
            // 8 and is not cut to 16 bits.
            return code ? code : store_number(&record->value, v);
        }
    }
}

struct probe_file : test_data_file {
    explicit probe_file(uint16_t count = 8, uint32_t names = 8192) : test_data_file(count, sizeof(probe_record), names) {}
    int run(const std::string& text) { return parse(text, parse_probe_line); }
    probe_record* at(long i) { return record<probe_record>(i); }
};

}  // namespace

// All three version numbers must match, and code 2 covers every failure: a missing line, data
// before it, or a number too long to read. A later version line is checked as well, so a wrong one
// still stops the file.
TEST(DataFileReader, VersionLineRules) {
    struct {
        const char* text;
        int code;
    } cases[] = {
        {"", 2},
        {"# only a comment\n\n#another\n", 2},
        {"V:1.1.0\nN:0:a\n", 0},
        {"V:1.1.1\nN:0:a\n", 2},
        {"V:1.2.0\n", 2},
        {"V:x\n", 2},
        {"N:0:a\nV:1.1.0\n", 2},          // data before the version line
        {"Q:junk\nV:1.1.0\n", 2},         // not the record parser's code
        {"V:1.1.0\nV:1.1.0\nN:0:a\n", 0}, // a second matching version line
        {"V:1.1.0\nN:0:a\nV:1.0.0\n", 2},
        {"V:99999999999999999999.1.0\n", 2},
    };
    for (const auto& c : cases) {
        probe_file file;
        EXPECT_EQ(file.run(c.text), c.code) << c.text;
    }
}

// Indexes must rise strictly, so a repeat gives code 4, as does a negative index. The record
// reported is the last one opened, or -1 if there was none; a refused N line doesn't change it.
TEST(DataFileReader, LineShapeAndRecordHeaders) {
    struct {
        const char* text;
        int code;
        int line;
        int record;
    } cases[] = {
        {"V:1.1.0\nN:0:a\nN:3:b\nN:3:c\n", 4, 4, 3},
        {"V:1.1.0\nN:3:b\nN:1:c\n", 4, 3, 3},
        {"V:1.1.0\nN:-1:neg\n", 4, 2, -1},
        {"V:1.1.0\nN:-99999999999999999999:neg\n", 4, 2, -1},
        {"V:1.1.0\nN:8:past\n", 14, 2, -1},
        {"V:1.1.0\nN:99999999999999999999:huge\n", 14, 2, -1},
        {"V:1.1.0\nN:5:\n", 1, 2, -1},
        {"V:1.1.0\nN:5\n", 1, 2, -1},
        {"V:1.1.0\nN:x:name\n", 1, 2, -1},
        {"V:1.1.0\nN:5x:name\n", 1, 2, -1},
        {"V:1.1.0\nX\n", 1, 2, -1},
        {"V:1.1.0\nXY:1\n", 1, 2, -1},
        {"V:1.1.0\nX:1\n", 3, 2, -1},
        {"V:1.1.0\nN:2:a\nQ:1\n", 6, 3, 2},
        {"V:1.1.0\nN:2:a\nX:abc\n", 1, 3, 2},
        {"V:1.1.0\nN:2:a\nX:40000\n", 8, 3, 2},
        {"V:1.1.0\nN:2:a\nX:-40000\n", 8, 3, 2},
        {"V:1.1.0\nN:2:a\nX:99999999999999999999\n", 8, 3, 2},
        {"# c\n\nV:1.1.0\n#\nN:0:a\n\nQ:1\n", 6, 7, 0},  // comments and blanks are counted
    };
    for (const auto& c : cases) {
        probe_file file;
        EXPECT_EQ(file.run(c.text), c.code) << c.text;
        EXPECT_EQ(parse_error_line, c.line) << c.text;
        EXPECT_EQ(parse_error_record, c.record) << c.text;
    }
    // With no records at all, even index 0 is past the end.
    probe_file empty(0);
    EXPECT_EQ(empty.run("V:1.1.0\nN:0:a\n"), 14);
}

// A line may hold 1022 characters: "N:0:" plus 1018 letters fits, while "D:" plus 1021 letters
// makes 1023 and is refused whole, not split or cut.
TEST(DataFileReader, OverlongLineIsAnErrorAtThatLine) {
    std::string ok = "V:1.1.0\nN:0:" + std::string(1022 - 4, 'a') + "\n";
    probe_file fits(8, 4096);
    EXPECT_EQ(fits.run(ok), 0);
    EXPECT_EQ(fits.name(fits.at(0)->name).size(), 1018u);

    std::string long_line = "V:1.1.0\nN:0:a\nD:" + std::string(1021, 'b') + "\nN:1:after\n";
    probe_file file;
    EXPECT_EQ(file.run(long_line), 1);
    EXPECT_EQ(parse_error_line, 3);
    EXPECT_EQ(file.at(1)->name, 0u);  // nothing after the long line was read

    // As typed, this line has 1021 characters and would fit. The tab after column 1019 widens it
    // to column 1024, so the length has to be checked after tabs are expanded.
    probe_file tabbed;
    EXPECT_EQ(tabbed.run("V:1.1.0\nN:0:a\nD:" + std::string(1017, 'c') + "\tz\n"), 1);
}

// Tabs fill up to the next multiple of 8, counted from the start of the line and not of the name:
// "N:0:a" is 5 wide, so 3 blanks follow. Control characters and carriage returns are dropped.
TEST(DataFileReader, LineCleaning) {
    probe_file file;
    ASSERT_EQ(file.run("V:1.1.0\r\nN:0:a\tb\x01\r\nD:x\ty\n"), 0);
    EXPECT_EQ(file.name(file.at(0)->name), "a   b");
    EXPECT_EQ(file.text(file.at(0)->text), "x     y");
    probe_file no_newline;
    ASSERT_EQ(no_newline.run("V:1.1.0\nN:0:last"), 0);
    EXPECT_EQ(no_newline.name(no_newline.at(0)->name), "last");
}

// Offsets start at 1 because byte 0 is kept as an empty string for records without a name. A
// second D line continues over the closing zero of the first, which gives "abcdef" as one text.
TEST(DataFileReader, NamesAndTextsShareBuffers) {
    probe_file file;
    ASSERT_EQ(file.run("V:1.1.0\nN:0:ab\nD:abc\nD:def\nN:2:xyz\nD:q\n"), 0);
    EXPECT_EQ(file.at(0)->name, 1u);
    EXPECT_EQ(file.at(2)->name, 4u);
    EXPECT_EQ(file.name(file.at(2)->name), "xyz");
    EXPECT_EQ(file.at(0)->text, 1u);
    EXPECT_EQ(file.text(file.at(0)->text), "abcdef");
    EXPECT_EQ(file.text(file.at(2)->text), "q");
    EXPECT_EQ(file.at(1)->name, 0u);
    EXPECT_EQ(file.header.name_size, 8u);  // 1 + "ab" 0 "xyz" 0
    EXPECT_EQ(file.header.text_size, 10u);
    EXPECT_EQ(file.header.names[0], '\0');
}

TEST(DataFileReader, BufferCapacity) {
    data_file_header header;
    set_up_data_header(&header, 4, 4);
    allocate_data_buffers(&header, 100, 20);
    // used + length + 8 must stay within 100.
    std::string name40(40, 'n');
    EXPECT_EQ(store_record_name(&header, name40.c_str()), 1u);
    // While names are being added, the size points at the last closing zero and doesn't count it,
    // so the next name starts one further on, at 42.
    EXPECT_EQ(header.name_size, 41u);
    std::string name51(51, 'm');
    // Exactly fits: 41 + 51 + 8 = 100. After it, even an empty name needs 93 + 8 = 101 and is
    // refused with offset 0.
    EXPECT_EQ(store_record_name(&header, name51.c_str()), 42u);
    EXPECT_EQ(header.name_size, 93u);
    EXPECT_EQ(store_record_name(&header, ""), 0u);
    uint32_t field = 0;
    EXPECT_TRUE(store_record_text(&field, &header, "abcdefghij"));
    EXPECT_EQ(field, 1u);
    EXPECT_TRUE(store_record_text(&field, &header, "k"));
    // The text size is 12 by now, and 12 + 1 + 8 = 21 passes 20. The refused letter leaves the
    // stored text as it was.
    EXPECT_FALSE(store_record_text(&field, &header, "l"));
    EXPECT_STREQ(header.texts + 1, "abcdefghijk");
    release_data_buffers(&header);

    probe_file tiny(8, 20);
    EXPECT_EQ(tiny.run("V:1.1.0\nN:0:abc\nN:1:defghijkl\n"), 7);
    EXPECT_EQ(parse_error_line, 3);
}

// A colour is a letter or a full name, with an optional shade digit that goes into the high four
// bits: Violet is 0x0A, so Violet7 is 0x7A. Digit 8 is refused, and so is a shortened name. The
// symbol may itself be a colon.
TEST(DataFileReader, GlyphLines) {
    struct {
        const char* line;
        int code;
        uint8_t symbol;
        uint8_t colour;
    } cases[] = {
        {"G:#:w", 0, '#', 1},       {"G:.:U", 0, '.', 15},    {"G:::d", 0, ':', 0},
        {"G:~:slate", 0, '~', 2},   {"G:~:Violet7", 0, '~', 0x7A}, {"G:~:R3", 0, '~', 0x3C},
        {"G:~:x", 1, 0, 0},         {"G:~:w8", 1, 0, 0},     {"G:~:Light Red", 1, 0, 0},
        {"G:~:", 1, 0, 0},          {"G:~", 1, 0, 0},         {"G:", 1, 0, 0},
        {"G:~:Blu", 1, 0, 0},
    };
    for (const auto& c : cases) {
        uint8_t symbol = 0, colour = 0;
        EXPECT_EQ(parse_glyph_line(c.line, &symbol, &colour), c.code) << c.line;
        if (c.code == 0) {
            EXPECT_EQ(symbol, c.symbol) << c.line;
            EXPECT_EQ(colour, c.colour) << c.line;
        }
    }
}

TEST(DataFileReader, NumbersAreWideAndRangeChecked) {
    long v[6];
    // The result is how many numbers were read before the text stopped matching, or -1 if one
    // doesn't fit in a long. Blanks and a plus sign before a number are allowed.
    EXPECT_EQ(scan_numbers("3:-4d5: +6", "%d:%dd%d:%d", v, 6), 4);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], -4);
    EXPECT_EQ(v[2], 5);
    EXPECT_EQ(v[3], 6);
    EXPECT_EQ(scan_numbers("1:2junk", "%d:%d:%d", v, 6), 2);
    EXPECT_EQ(scan_numbers("4294967296", "%d", v, 6), 1);
    // Needs a 64-bit long; a value past 32 bits has to survive the scan so that store_number can
    // refuse it.
    EXPECT_EQ(v[0], 4294967296L);
    EXPECT_EQ(scan_numbers("9223372036854775808", "%d", v, 6), -1);
    // Here 0 means success, 1 too few numbers and 8 an overflow. Text after the last wanted number
    // is ignored, as in "1:2:3:4".
    EXPECT_EQ(scan_all_numbers("1:2", "%d:%d:%d", v, 3), 1);
    EXPECT_EQ(scan_all_numbers("1:99999999999999999999:3", "%d:%d:%d", v, 3), 8);
    EXPECT_EQ(scan_all_numbers("1:2:3:4", "%d:%d:%d", v, 3), 0);

    uint8_t byte = 7;
    EXPECT_EQ(store_number(&byte, 256), 8);
    EXPECT_EQ(store_number(&byte, -1), 8);
    // A refused value leaves the target as it was.
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(store_number(&byte, 255), 0);
    EXPECT_EQ(byte, 255);
    int16_t s16 = 0;
    EXPECT_EQ(store_number(&s16, -32768), 0);
    EXPECT_EQ(store_number(&s16, 32768), 8);
    uint32_t u32 = 0;
    EXPECT_EQ(store_number(&u32, 4294967295L), 0);
    EXPECT_EQ(store_number(&u32, 4294967296L), 8);
    EXPECT_EQ(store_number(&u32, -1), 8);
    int32_t s32 = 0;
    EXPECT_EQ(store_number(&s32, 2147483648L), 8);
}

TEST(DataFileReader, FlagListWords) {
    // Must be a writable array, since words are cut out of it in place. Runs of blanks and bars
    // give no empty words.
    char list[] = "  A | B|C||  D ";
    char* cursor = list;
    std::string words;
    while (char* word = next_list_word(&cursor)) words += std::string(word) + ",";
    EXPECT_EQ(words, "A,B,C,D,");

}

TEST(DataFileReader, ErrorTexts) {
    EXPECT_STREQ(get_parse_error_text(1), "parse error");
    EXPECT_STREQ(get_parse_error_text(8), "value out of bounds");
    EXPECT_STREQ(get_parse_error_text(13), "invalid number of items (0-99)");
    EXPECT_STREQ(get_parse_error_text(15), "vault too big");
    EXPECT_STREQ(get_parse_error_text(0), "unknown");
    EXPECT_STREQ(get_parse_error_text(16), "unknown");
    EXPECT_STREQ(get_parse_error_text(-1), "unknown");
}

// The report must not return: it writes three messages, flushes them and then stops, which the
// test sees as a fatal_stop exception. FAIL catches the case where it comes back.
TEST(DataFileReader, FailureReportsThreeMessagesThenStops) {
    captured_data_messages capture;
    probe_file file;
    int code = file.run("V:1.1.0\n# c\nN:0:a\nN:1:b\nQ:1\n");
    ASSERT_EQ(code, 6);
    try {
        report_data_file_error("probe", code, file.line);
        FAIL() << "returned";
    } catch (const fatal_stop& stop) {
        EXPECT_EQ(stop.text, "Error in 'probe.txt' file.");
    }
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[0], "Error at line 5 of 'probe.txt'.");
    EXPECT_EQ(capture.lines[1], "Record 1 contains a 'undefined directive' error.");
    EXPECT_EQ(capture.lines[2], "Parsing 'Q:1'.");
    EXPECT_EQ(capture.lines[3], "<flush>");
}

// The position in the table is the loading order, so the names are compared index by index. The
// sizes are fixed as numbers, and a changed record layout fails here.
TEST(DataFileKinds, LoadingOrderSizesAndCounts) {
    struct {
        const char* name;
        uint16_t size;
    } expected[] = {
        {"limits", 40},  {"terrain", 16},  {"object", 64}, {"artifact", 52}, {"set_item", 132}, {"ego_item", 44},
        {"monster", 80}, {"vault", 16},    {"p_hist", 12}, {"p_race", 92},   {"p_class", 140},  {"flavor", 12},
        {"p_chest", 51}, {"p_magic", 532}, {"cost_adj", 1}, {"shop_own", 24},
    };
    ASSERT_EQ(std::size(expected), static_cast<size_t>(data_file_kind_count));
    for (int i = 0; i < data_file_kind_count; i++) {
        EXPECT_STREQ(data_file_kinds[i].name, expected[i].name);
        EXPECT_EQ(data_file_kinds[i].record_size, expected[i].size) << expected[i].name;
        EXPECT_NE(data_file_kinds[i].parser, nullptr);
        EXPECT_EQ(find_data_file_kind(expected[i].name), &data_file_kinds[i]);
    }
    EXPECT_EQ(find_data_file_kind("objects"), nullptr);

    // Record counts depend on the limits: cost_adj has a record per pair of races, 300 x 300 =
    // 90000, and shop_own has 9 stores x 4 owners = 36. The limits file itself holds one record.
    limits_record sizes{};
    sizes.terrain_count = 7;
    sizes.p_race_count = 300;
    sizes.owners_per_store = 4;
    EXPECT_EQ(find_data_file_kind("limits")->record_count(sizes), 1u);
    EXPECT_EQ(find_data_file_kind("terrain")->record_count(sizes), 7u);
    EXPECT_EQ(find_data_file_kind("cost_adj")->record_count(sizes), 90000u);  // past a header's count
    EXPECT_EQ(find_data_file_kind("shop_own")->record_count(sizes), 36u);
}
