/*
 * Hands short data texts to the line parsers for limits, terrain, object kinds, artifacts, ego
 * items, set items and flavors, then checks the stored records or the returned error code. Most
 * tests go through record_file, which sizes the record table for one type and puts the version
 * line in front of the text. Lists of accepted and refused lines go through expect_codes, which
 * gives a fresh table to each case. The set item parser depends on published limits, so a
 * test_limits object with an artifact count must exist before it runs. The last test chains these
 * steps: it reads limits from a fixture, publishes them and sizes the other tables from them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/object_records.h"
#include "support/data_file.h"

namespace {

const std::string version = "V:1.1.0\n";

// The record size given to the base class is sizeof(R), the same type that at() reads back, so
// table layout and access can't drift apart. With the default count of 8, the valid indexes are 0
// to 7, which is why many refused cases use 8.
template <typename R>
struct record_file : test_data_file {
    record_parser_hook parser;
    record_file(record_parser_hook p, uint16_t count = 8, uint32_t text_capacity = 8192)
        : test_data_file(count, sizeof(R), 8192, text_capacity), parser(p) {}
    // May be called again on the same object. SetItemFile.TextLimit relies on the second parse
    // starting from empty text.
    int run(const std::string& body) { return parse(version + body, parser); }
    R* at(long i) { return record<R>(i); }
};

struct code_case {
    const char* body;
    int code;
};

// A case body may hold several lines; the code compared is that of the whole run, so earlier lines
// in a body must be acceptable for the last one to be tested.
template <typename R>
void expect_codes(record_parser_hook parser, std::initializer_list<code_case> cases, uint16_t count = 8) {
    // Unknown flag words make a parser write a message. The capture lives as long as the helper,
    // so a test that wants to read such a message must make its own capture afterwards.
    captured_data_messages quiet;
    for (const auto& c : cases) {
        // A new file per case keeps an open record or stored text from one body out of the next.
        // Otherwise a case such as a D line with no header could find a record left open.
        record_file<R> file(parser, count);
        EXPECT_EQ(file.run(c.body), c.code) << c.body;
    }
}

}  // namespace

// Tests the bound of a limit twice over: once through the parser and once through
// limits_are_usable on a record filled by hand. The two must agree, or a limits record could pass
// one check and fail the other.
TEST(LimitsFile, EachLetterFillsItsFieldUpToItsBound) {
    struct letter_case {
        char letter;
        // Exactly one of the two member pointers is set in a row. It picks both the field to
        // compare and its width.
        uint32_t limits_record::*wide;
        uint16_t limits_record::*count;
        uint32_t most;  // the largest value accepted
    };
    // Buffers: 4 MiB of text, 64 KiB of names. Counts: what the index each table is reached
    // through holds (bytes 256, signed 16-bit 32768, the level lists' one-past-last 32767), the
    // price factors' races x races and the nine stores' owners in a 16-bit count.
    const letter_case cases[] = {
        {'T', &limits_record::text_size, nullptr, 4194304},
        {'N', &limits_record::name_size, nullptr, 65536},
        {'F', nullptr, &limits_record::terrain_count, 256},
        {'K', nullptr, &limits_record::object_kind_count, 32768},
        {'A', nullptr, &limits_record::artifact_count, 256},
        {'E', nullptr, &limits_record::ego_item_count, 256},
        {'R', nullptr, &limits_record::monster_race_count, 32768},
        {'V', nullptr, &limits_record::vault_count, 65535},
        {'P', nullptr, &limits_record::p_race_count, 255},
        {'H', nullptr, &limits_record::p_hist_count, 65535},
        {'B', nullptr, &limits_record::owners_per_store, 7281},
        {'X', nullptr, &limits_record::p_chest_count, 256},
        {'Y', nullptr, &limits_record::p_magic_count, 256},
        {'C', nullptr, &limits_record::p_class_count, 256},
        {'L', nullptr, &limits_record::flavor_count, 65535},
        {'S', nullptr, &limits_record::set_item_count, 256},
        {'O', nullptr, &limits_record::level_object_max, 32767},
        {'M', nullptr, &limits_record::level_monster_max, 32767},
    };
    // Two bounds come from products that must fit in 16 bits: 255 x 255 races is 65025 while 256 x
    // 256 is 65536, and 9 stores x 7281 owners is 65529 while 9 x 7282 is 65538.
    for (const auto& c : cases) {
        // One record and no name or text space, since limits lines store numbers only.
        test_data_file file(1, sizeof(limits_record), 0, 0);
        // The letter is given twice, first with 5 and then with its largest value, so the test
        // also shows that a later line replaces an earlier one.
        std::string text = version + "M:" + c.letter + ":5\nM:" + c.letter + ":" + std::to_string(c.most) + "\n";
        ASSERT_EQ(file.parse(text, parse_limits_line), 0) << c.letter;
        limits_record* record = file.record<limits_record>(0);
        limits_record expected{};
        if (c.wide)
            expected.*c.wide = c.most;
        else
            expected.*c.count = static_cast<uint16_t>(c.most);
        // Comparing the whole record catches a letter that writes to a neighbouring field as well
        // as its own. The two 32-bit and sixteen 16-bit fields fill the 40 bytes, so no padding
        // disturbs memcmp.
        EXPECT_EQ(std::memcmp(record, &expected, sizeof expected), 0) << c.letter;
        // The other fields are still zero here, so a zero limit has to count as usable.
        EXPECT_TRUE(limits_are_usable(record)) << c.letter;

        // One more is refused and leaves the field as it was.
        test_data_file past(1, sizeof(limits_record), 0, 0);
        // The 7 is stored first so that a refused value can be told from one that was cut or
        // zeroed. The refused line is the third, after the version line and the first M line.
        text = version + "M:" + c.letter + ":7\nM:" + c.letter + ":" + std::to_string(c.most + 1) + "\n";
        EXPECT_EQ(past.parse(text, parse_limits_line), parse_error_bounds) << c.letter;
        EXPECT_EQ(parse_error_line, 3) << c.letter;
        expected = limits_record{};
        if (c.wide)
            expected.*c.wide = 7;
        else
            expected.*c.count = 7;
        EXPECT_EQ(std::memcmp(past.record<limits_record>(0), &expected, sizeof expected), 0) << c.letter;
        // Skips limits whose bound is 65535: one more would wrap to 0 in the 16-bit field, and 0
        // is accepted.
        if (c.wide) {
            expected.*c.wide = c.most + 1;
            EXPECT_FALSE(limits_are_usable(&expected)) << c.letter;
        } else if (c.most < UINT16_MAX) {
            expected.*c.count = static_cast<uint16_t>(c.most + 1);
            EXPECT_FALSE(limits_are_usable(&expected)) << c.letter;
        }
    }
}

// Code 6 covers a wrong letter or a missing colon, code 1 a value that is no number, and code 8 a
// value out of range. The range test has to come before narrowing: 4294967296 would become 0 in 32
// bits, and -1 would become 65535 in 16 bits.
TEST(LimitsFile, RefusedLines) {
    expect_codes<limits_record>(parse_limits_line,
                                {
                                    {"M:K:600\n", 0},
                                    {"M:Q:5\n", 6},
                                    {"X:K:5\n", 6},
                                    {"M:K5\n", 6},
                                    {"M:\n", 6},
                                    {"N:0:limits\n", 6},
                                    {"M:K:many\n", 1},
                                    {"M:K:65536\n", 8},
                                    {"M:K:-1\n", 8},
                                    {"M:T:4294967296\n", 8},
                                    {"M:T:2273879046\n", 8},
                                    {"M:N:-5\n", 8},
                                },
                                1);
}

// Besides plain fields, this covers D lines, which are joined with no separator, and the "!:"
// line, which moves to the last record of the table so that the following D line writes there.
TEST(TerrainFile, FieldsMimicAndVerifyLine) {
    // Sixteen records make 15 the last index, apart from the records named in the text.
    record_file<terrain> file(parse_terrain_line, 16);
    ASSERT_EQ(file.run("N:0:unknown grid\nG: :w\n"
                       "N:12:open door\nG:':U\nD:A door, \nD:standing open.\n"
                       "N:13:secret door\nG:#:W\nM:1\n"
                       "!:Verify Terrain\nD:last\n"),
              0);
    EXPECT_EQ(file.name(file.at(12)->name), "open door");
    // No M line was given for record 12, so it mimics itself. Record 13 has M:1 and gets 1
    // instead.
    EXPECT_EQ(file.at(12)->mimic, 12);
    EXPECT_EQ(file.at(12)->default_char, '\'');
    EXPECT_EQ(file.at(12)->default_attr, 15);
    EXPECT_EQ(file.text(file.at(12)->text), "A door, standing open.");
    EXPECT_EQ(file.at(13)->mimic, 1);
    EXPECT_EQ(file.at(0)->default_char, ' ');
    EXPECT_EQ(file.at(0)->display_char, 0);  // filled later from the defaults
    EXPECT_EQ(file.text(file.at(15)->text), "last");
}

// A mimic index must lie inside the table: with 8 records, 7 is the highest and M:8 is refused.
// The directives G, M and D need an open record and give code 3 without one.
TEST(TerrainFile, RefusedLines) {
    expect_codes<terrain>(parse_terrain_line,
                          {
                              {"G:#:w\n", 3},
                              {"M:1\n", 3},
                              {"D:text\n", 3},
                              {"!:Verify Terrain\nD:ok\n", 0},  // no header needed
                              {"!:Something else\n", 6},
                              {"N:1:a\nM:8\n", 8},  // no such feature
                              {"N:1:a\nM:-1\n", 8},
                              {"N:1:a\nM:x\n", 1},
                              {"N:1:a\nG:#:q\n", 1},
                              {"N:1:a\nI:1:2:3\n", 6},
                          });
    // A count of 300 keeps index 256 inside the table. The refusal is therefore a range error on
    // the index itself, which must fit in a byte, and not code 14 for an index past the table.
    expect_codes<terrain>(parse_terrain_line, {{"N:255:last byte\n", 0}, {"N:256:too wide\n", 8}}, 300);
}

// Follows a failure from the parser to the report. The line number, the last opened record and the
// text left in file.line must still describe the bad line when report_data_file_error is called.
TEST(TerrainFile, FailureNamesLineRecordAndDirective) {
    captured_data_messages capture;
    record_file<terrain> file(parse_terrain_line);
    int code = file.parse("V:1.1.0\nN:0:nothing\nN:1:floor\n# grids\nQ:1\n", parse_terrain_line);
    ASSERT_EQ(code, 6);
    EXPECT_THROW(report_data_file_error("terrain", code, file.line), fatal_stop);
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[0], "Error at line 5 of 'terrain.txt'.");
    EXPECT_EQ(capture.lines[1], "Record 1 contains a 'undefined directive' error.");
    EXPECT_EQ(capture.lines[2], "Parsing 'Q:1'.");
}

// Numbers sit at the edges of their fields where possible, such as a cost of 2147483647 and a to_a
// of 32767, so a field narrower than expected would show up here.
TEST(ObjectKindFile, EveryDirective) {
    record_file<object_kind> file(parse_object_kind_line);
    // The F lines mix "|" with and without blanks, and blanks alone, as separators. Three F lines
    // in a row add to the same record and don't replace each other.
    ASSERT_EQ(file.run("N:3:& Iron Shod~ Staff\nG:_:u\nI:21:7:-2\nW:15:4:120:2147483647\n"
                       "P:-5:3d9:-10:12:32767\nA:5/2:20:40/0\n"
                       "F:STR | SLAY_EVIL|BRAND_COLD\nF:SUST_STR RES_DISEN\nF:SLOW_DIGEST | PERMA_CURSE\n"
                       "D:Heavy.\n"),
              0);
    object_kind* k = file.at(3);
    EXPECT_EQ(file.name(k->name), "& Iron Shod~ Staff");
    EXPECT_EQ(k->default_char, '_');
    EXPECT_EQ(k->default_attr, 7);
    EXPECT_EQ(k->tval, 21);
    EXPECT_EQ(k->sval, 7);
    EXPECT_EQ(k->pval, -2);
    EXPECT_EQ(k->level, 15);
    EXPECT_EQ(k->extra, 4);
    EXPECT_EQ(k->weight, 120);
    EXPECT_EQ(k->cost, 2147483647);
    EXPECT_EQ(k->ac, -5);
    EXPECT_EQ(k->dice_count, 3);
    EXPECT_EQ(k->dice_sides, 9);
    EXPECT_EQ(k->to_h, -10);
    EXPECT_EQ(k->to_d, 12);
    EXPECT_EQ(k->to_a, 32767);
    // An entry is a level with an optional "/rarity". A missing rarity becomes 1, as for 20, and
    // so does a rarity of 0, as for 40/0. The fourth entry isn't on the line at all and keeps
    // rarity 0.
    EXPECT_EQ(k->alloc_level[0], 5);
    EXPECT_EQ(k->alloc_rarity[0], 2);
    EXPECT_EQ(k->alloc_level[1], 20);
    EXPECT_EQ(k->alloc_rarity[1], 1);
    EXPECT_EQ(k->alloc_level[2], 40);
    EXPECT_EQ(k->alloc_rarity[2], 1);
    EXPECT_EQ(k->alloc_rarity[3], 0);
    // The words chosen land on the lowest and highest bit of the three flag fields, so a wrong
    // field or a shift off by one fails.
    EXPECT_EQ(k->flags1, (1u << 0) | (1u << 17) | (1u << 31));
    EXPECT_EQ(k->flags2, (1u << 0) | (1u << 31));
    EXPECT_EQ(k->flags3, (1u << 0) | (1u << 31));
    EXPECT_EQ(file.text(k->text), "Heavy.");
    // No directive writes these two fields, so they keep the zero that the record starts with.
    EXPECT_EQ(k->flavor_index, 0);
    EXPECT_EQ(k->aware, 0);
}

// An A line replaces the whole list of four. A trailing colon or an empty list is accepted, but an
// empty entry between two others is not: "5::6" gives code 1.
TEST(ObjectKindFile, AllocationLines) {
    struct {
        const char* line;
        int code;
        uint8_t levels[4];
        uint8_t rarities[4];
    } cases[] = {
        {"A:5/2:20:40/0", 0, {5, 20, 40, 0}, {2, 1, 1, 0}},
        {"A:1:2:3:4", 0, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {"A:7/3:", 0, {7, 0, 0, 0}, {3, 0, 0, 0}},
        {"A:", 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"A:0/255:127/-4", 0, {0, 127, 0, 0}, {255, 1, 0, 0}},
        {"A:1:2:3:4:5", 11, {}, {}},
        {"A:128", 8, {}, {}},
        {"A:-1", 8, {}, {}},
        {"A:5/256", 8, {}, {}},
        {"A:5/x", 1, {}, {}},
        {"A:5x", 1, {}, {}},
        {"A:5::6", 1, {}, {}},
        {"A:99999999999999999999", 8, {}, {}},
    };
    // Levels run from 0 to 127 and rarities up to 255. A rarity below 1 is raised to 1, so 127/-4
    // is stored as 127 with rarity 1. A fifth entry has its own code, 11, and a number too long
    // for any integer type is out of range, code 8.
    for (const auto& c : cases) {
        record_file<object_kind> file(parse_object_kind_line);
        // The four nines are stored first, so a zero in a later entry proves that the tested line
        // cleared it. With "A:7/3:" the result is 7, 0, 0, 0 and not 7, 9, 9, 9.
        ASSERT_EQ(file.run(std::string("N:1:thing\nA:9:9:9:9\n") + c.line + "\n"), c.code) << c.line;
        // What a refused line leaves in the entries is not tested, so nothing may be concluded
        // about it from here.
        if (c.code) continue;
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(file.at(1)->alloc_level[i], c.levels[i]) << c.line << " entry " << i;
            EXPECT_EQ(file.at(1)->alloc_rarity[i], c.rarities[i]) << c.line << " entry " << i;
        }
    }
}

// Flag words are matched by case: STR is known and str gives code 5. Too few numbers or a wrong
// separator, as in 2x3, give code 1, while a readable number that doesn't fit its field gives code
// 8.
TEST(ObjectKindFile, RefusedLines) {
    expect_codes<object_kind>(parse_object_kind_line,
                              {
                                  {"I:1:2:3\n", 3},
                                  {"F:STR\n", 3},
                                  {"N:1:a\nI:1:2\n", 1},
                                  {"N:1:a\nI:256:0:0\n", 8},
                                  {"N:1:a\nI:1:2:32768\n", 8},
                                  {"N:1:a\nW:1:2:3:2147483648\n", 8},
                                  {"N:1:a\nW:1:2:3\n", 1},
                                  {"N:1:a\nP:1:2x3:0:0:0\n", 1},
                                  {"N:1:a\nP:1:2d256:0:0:0\n", 8},
                                  {"N:1:a\nF:STR | str\n", 5},
                                  {"N:1:a\nF:XXX1\n", 0},
                                  {"N:1:a\nG:!:d\n", 0},
                                  {"N:1:a\nM:1\n", 6},
                              });
}

// Flag words are applied one at a time as they are read, so a bad word doesn't undo the words
// before it.
TEST(ObjectKindFile, UnknownFlagShowsItsMessage) {
    captured_data_messages capture;
    record_file<object_kind> file(parse_object_kind_line);
    ASSERT_EQ(file.run("N:1:a\nF:STR | BOGUS | INT\n"), 5);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "Unknown object flag 'BOGUS'.");
    EXPECT_STREQ(file.line, "F:STR");  // the list is cut at the words read
    // STR was set before BOGUS stopped the line; INT comes after it and was not applied.
    EXPECT_EQ(file.at(1)->flags1, 1u);
}

// Artifact lines differ from object kind lines: the second number on W is a rarity, and P ends
// with an extra sixth number, the activation.
TEST(ArtifactFile, EveryDirective) {
    record_file<artifact> file(parse_artifact_line);
    ASSERT_EQ(file.run("N:2:'Glimmerfang'\nI:23:5:3\nW:40:12:150:60000\nP:0:2d7:9:11:2:44\n"
                       "F:SPEED | RES_POIS | ACTIVATE\nD:Cold light.\nN:3:'Bare'\n"),
              0);
    artifact* a = file.at(2);
    EXPECT_EQ(file.name(a->name), "'Glimmerfang'");
    EXPECT_EQ(a->tval, 23);
    EXPECT_EQ(a->sval, 5);
    EXPECT_EQ(a->pval, 3);
    EXPECT_EQ(a->level, 40);
    EXPECT_EQ(a->rarity, 12);
    EXPECT_EQ(a->weight, 150);
    EXPECT_EQ(a->cost, 60000);
    EXPECT_EQ(a->dice_count, 2);
    EXPECT_EQ(a->dice_sides, 7);
    EXPECT_EQ(a->to_h, 9);
    EXPECT_EQ(a->to_d, 11);
    EXPECT_EQ(a->to_a, 2);
    EXPECT_EQ(a->activation, 44);
    EXPECT_EQ(a->flags1, 1u << 12);
    EXPECT_EQ(a->flags2, 1u << 20);
    // ACTIVATE is bit 23. The other four bits were not asked for on the F line; they are set when
    // the record is opened, and F adds to them.
    EXPECT_EQ(a->flags3, (1u << 23) | 0x000F0000u);
    EXPECT_EQ(file.text(a->text), "Cold light.");
    EXPECT_EQ(a->created, 0u);
    EXPECT_EQ(a->set_index, 0);
    EXPECT_EQ(file.at(3)->flags3, 0x000F0000u);  // every artifact ignores the elements
    // Index 1 was skipped by the file. Its zero shows that the element bits come from the N line
    // and are not spread over the whole table.
    EXPECT_EQ(file.at(1)->flags3, 0u);
}

// G and A belong to other record kinds and are undefined here. The activation is required, so a P
// line with five numbers gives code 1, and it must fit in a byte, so 256 gives code 8.
TEST(ArtifactFile, RefusedLines) {
    expect_codes<artifact>(parse_artifact_line, {
                                                    {"N:1:a\nG:|:w\n", 6},
                                                    {"N:1:a\nA:5\n", 6},
                                                    {"N:1:a\nP:0:2d7:9:11:2\n", 1},
                                                    {"N:1:a\nP:0:2d7:9:11:2:256\n", 8},
                                                    {"N:1:a\nW:1:256:3:4\n", 8},
                                                    {"P:0:2d7:9:11:2:1\n", 3},
                                                });
    // The refused flag is run apart from expect_codes because its message is checked too. The word
    // "artifact" in it tells the user which flag list was searched.
    captured_data_messages capture;
    record_file<artifact> file(parse_artifact_line);
    EXPECT_EQ(file.run("N:1:a\nF:NOPE\n"), 5);
    EXPECT_EQ(capture.lines.at(0), "Unknown artifact flag 'NOPE'.");
}

// Covers the ego item's own lines: X for rating and xtra, C for four bonus limits in a packed byte
// form, and T for up to three item kinds with their sval ranges.
TEST(EgoItemFile, EveryDirective) {
    record_file<ego_item> file(parse_ego_item_line);
    // The third number on W, 999, has no field of its own and is dropped, so the cost must come
    // from the fourth.
    ASSERT_EQ(file.run("N:4:of Embers\nX:15:2\nW:10:3:999:500\nC:-3:0:128:-127\n"
                       "T:23:0:99\nT:24:2:5\nT:25:1:1\nF:BRAND_FIRE | RES_FIRE | IGNORE_FIRE\nD:Warm.\n"
                       "N:5:of Ash\nT:30:1:2\n"),
              0);
    ego_item* e = file.at(4);
    EXPECT_EQ(file.name(e->name), "of Embers");
    EXPECT_EQ(e->rating, 15);
    EXPECT_EQ(e->xtra, 2);
    EXPECT_EQ(e->level, 10);
    EXPECT_EQ(e->rarity, 3);
    EXPECT_EQ(e->cost, 500);
    // Negative limits are stored as 128 plus their size: -3 becomes 131 and -127 becomes 255.
    // Values from 0 to 128 are stored unchanged.
    EXPECT_EQ(e->max_to_h, 131);
    EXPECT_EQ(e->max_to_d, 0);
    EXPECT_EQ(e->max_to_a, 128);
    EXPECT_EQ(e->max_pval, 255);
    // T lines fill the slots in the order they appear in the file.
    EXPECT_EQ(e->tval[0], 23);
    EXPECT_EQ(e->max_sval[0], 99);
    EXPECT_EQ(e->tval[1], 24);
    EXPECT_EQ(e->min_sval[1], 2);
    EXPECT_EQ(e->max_sval[1], 5);
    EXPECT_EQ(e->tval[2], 25);
    EXPECT_EQ(e->flags1, 1u << 30);
    EXPECT_EQ(e->flags2, 1u << 18);
    EXPECT_EQ(e->flags3, 1u << 18);
    EXPECT_EQ(file.text(e->text), "Warm.");
    EXPECT_EQ(file.at(5)->tval[0], 30);  // the kind count starts again at each record
}

// Unlike other numbers, a bonus limit that doesn't fit is converted and not refused. The result
// depends on four ranges: 0 to 128 is kept, more than 128 becomes 0, -1 to -127 becomes 128 plus
// the size, and anything lower keeps its low byte. For -300 that byte is -300 + 512 = 212.
TEST(EgoItemFile, BonusLimitsFollowTheirByteEncodingForEveryValue) {
    const struct {
        const char* line;
        uint8_t to_h, to_d, to_a, pval;
    } cases[] = {
        {"C:-3:0:200:128", 131, 0, 0, 128},
        {"C:-1:-127:1:127", 129, 255, 1, 127},
        {"C:129:5000000000:-128:-300", 0, 0, 128, 212},  // above 128 is 0, below -127 its low byte
        {"C:-256:-257:-2147483649:0", 0, 255, 255, 0},
    };
    for (const auto& c : cases) {
        record_file<ego_item> file(parse_ego_item_line);
        ASSERT_EQ(file.run(std::string("N:1:a\n") + c.line + "\n"), 0) << c.line;
        const ego_item* e = file.at(1);
        EXPECT_EQ(e->max_to_h, c.to_h) << c.line;
        EXPECT_EQ(e->max_to_d, c.to_d) << c.line;
        EXPECT_EQ(e->max_to_a, c.to_a) << c.line;
        EXPECT_EQ(e->max_pval, c.pval) << c.line;
    }
}

// A fourth T line has no slot left and gives code 1. The level on W is held to 127 only when the
// rarity isn't zero: 128 with rarity 2 fails, while 200 with rarity 0 passes. A C value is refused
// only when it is too long to be read as a number.
TEST(EgoItemFile, RefusedLines) {
    expect_codes<ego_item>(parse_ego_item_line, {
                                                    {"N:1:a\nT:1:2:3\nT:1:2:3\nT:1:2:3\nT:1:2:3\n", 1},
                                                    {"N:1:a\nC:0:0:0\n", 1},
                                                    {"N:1:a\nC:99999999999999999999:0:0:0\n", 8},
                                                    {"N:1:a\nW:1:2:99999999999:4\n", 0},  // third value unused
                                                    {"N:1:a\nW:127:2:0:4\n", 0},
                                                    {"N:1:a\nW:128:2:0:4\n", 8},  // no allocation slot for that level
                                                    {"N:1:a\nW:200:0:0:4\n", 0},  // never generated at random
                                                    {"N:1:a\nX:1:256\n", 8},
                                                    {"N:1:a\nG:x:w\n", 6},
                                                    {"T:1:2:3\n", 3},
                                                });
    captured_data_messages capture;
    record_file<ego_item> file(parse_ego_item_line);
    EXPECT_EQ(file.run("N:1:a\nF:NOPE\n"), 5);
    EXPECT_EQ(capture.lines.at(0), "Unknown ego-item flag 'NOPE'.");
}

// Set items may open the same index twice in a row, which other kinds refuse with code 4. The
// second N line starts the record afresh, so the first name, member and text must not show
// through.
TEST(SetItemFile, ElementsAndRepeatedIndex) {
    test_limits published;
    // Must be set before the parse, because P lines check their artifact index against this count.
    published.record.artifact_count = 100;
    record_file<set_item> file(parse_set_item_line);
    ASSERT_EQ(file.run("N:1:Old Set\nC:2\nP:5:1\nD:gone\n"
                       "N:1:Wardens' Pair\nC:2\nP:11:2\nF:RES_COLD\nP:12:-3\nF:SPEED|FREE_ACT\nD:Two \nD:halves.\n"
                       "N:3:Last\n"),
              0);
    set_item* s = file.at(1);
    EXPECT_EQ(file.name(s->name), "Wardens' Pair");
    EXPECT_EQ(s->item_count, 2);
    // An F line applies to the member named by the last P line, so RES_COLD belongs to artifact
    // 11, and SPEED and FREE_ACT to artifact 12.
    EXPECT_EQ(s->elements[0].artifact, 11);
    EXPECT_EQ(s->elements[0].value, 2);
    EXPECT_EQ(s->elements[0].flags2, 1u << 19);
    EXPECT_EQ(s->elements[1].artifact, 12);
    EXPECT_EQ(s->elements[1].value, -3);
    EXPECT_EQ(s->elements[1].flags1, 1u << 12);
    EXPECT_EQ(s->elements[1].flags3, 1u << 6);
    EXPECT_EQ(s->elements[2].artifact, 0);
    // The text starts again with the record: "gone" from the first version is not in front of it.
    EXPECT_EQ(file.text(s->text), "Two halves.");
    EXPECT_EQ(file.name(file.at(3)->name), "Last");
}

// An index past the table gives code 2 here, where other kinds give 14. A set holds six members: a
// seventh P line gives code 3, and a count of 7 on C gives code 8.
TEST(SetItemFile, RefusedLines) {
    test_limits published;
    // With 50 artifacts, members may name 1 to 49. The case P:49:40000 therefore fails on its
    // value and not on its index.
    published.record.artifact_count = 50;
    expect_codes<set_item>(parse_set_item_line,
                           {
                               {"N:2:a\nN:1:b\n", 4},
                               {"N:-1:a\n", 4},
                               {"N:8:a\n", 2},
                               {"N:99999999999999999999:a\n", 2},
                               {"N:1\n", 1},
                               {"P:1:1\n", 3},
                               {"D:text\n", 3},
                               {"C:1\n", 3},
                               {"N:1:a\nF:SPEED\n", 3},  // no member yet
                               {"N:1:a\nP:1:0\nP:2:0\nP:3:0\nP:4:0\nP:5:0\nP:6:0\n", 0},
                               {"N:1:a\nP:1:0\nP:2:0\nP:3:0\nP:4:0\nP:5:0\nP:6:0\nP:7:0\n", 3},
                               {"N:1:a\nC:6\n", 0},
                               {"N:1:a\nC:7\n", 8},
                               {"N:1:a\nP:0:1\n", 8},
                               {"N:1:a\nP:50:1\n", 8},
                               {"N:1:a\nP:49:40000\n", 8},
                               {"N:1:a\nP:1:1\nF:BAD\n", 5},
                           });
}

// Set text has a limit of its own, below the capacity of the buffer. The 70000 bytes asked for
// here leave room for 62 lines of 1000 characters, so code 7 can only come from that limit.
TEST(SetItemFile, TextLimit) {
    std::string line = "D:" + std::string(1000, 't') + "\n";
    std::string body = "N:1:a\n";
    for (int i = 0; i < 61; i++) body += line;
    record_file<set_item> file(parse_set_item_line, 8, 70000);
    ASSERT_EQ(file.run(body), 0);
    EXPECT_EQ(file.run(body + line), 7);  // 62 lines pass the set text limit
    EXPECT_EQ(parse_error_line, 64);
}

// A flavor's N line holds numbers and no name: index, tval and an optional sval.
TEST(FlavorFile, HeadersAndText) {
    record_file<flavor> file(parse_flavor_line);
    ASSERT_EQ(file.run("N:1:75\nG:!:b\nD:Cloudy\nN:2:75:3\nG:!:Yellow\nD:Amber\nN:7:80:255\n"), 0);
    EXPECT_EQ(file.at(1)->tval, 75);
    // The sval was left out on this line, and 255 is stored in its place.
    EXPECT_EQ(file.at(1)->sval, 255);
    EXPECT_EQ(file.at(1)->default_char, '!');
    EXPECT_EQ(file.at(1)->default_attr, 6);
    EXPECT_EQ(file.text(file.at(1)->text), "Cloudy");
    EXPECT_EQ(file.at(2)->sval, 3);
    EXPECT_EQ(file.at(2)->default_attr, 11);
    EXPECT_EQ(file.text(file.at(2)->text), "Amber");
    EXPECT_EQ(file.at(7)->tval, 80);
    // An empty D line is refused for flavors, and an index may not repeat, unlike in a set item
    // file.
    expect_codes<flavor>(parse_flavor_line, {
                                                {"N:1\n", 1},
                                                {"N:1:x\n", 1},
                                                {"N:1:75\nD:\n", 1},
                                                {"N:2:75\nN:2:75\n", 4},
                                                {"N:-2:75\n", 4},
                                                {"N:8:75\n", 14},
                                                {"N:1:256\n", 8},
                                                {"N:1:75:256\n", 8},
                                                {"D:Cloudy\n", 3},
                                                {"N:1:75\nI:1\n", 6},
                                            });
}

// The limits must be read and published before the rest, since they give the table sizes below and
// the artifact count that the set item parser checks against.
TEST(ObjectFixtures, SmallLibraryParsesWithItsOwnLimits) {
    test_data_file limits_file(1, sizeof(limits_record), 0, 0);
    ASSERT_EQ(limits_file.parse_fixture("edit/limits.txt", parse_limits_line), 0);
    test_limits published;
    // Copied before the array below is built, because its counts are read through l at that point.
    published.record = *limits_file.record<limits_record>(0);
    const limits_record& l = published.record;
    EXPECT_EQ(l.text_size, 8192u);
    EXPECT_EQ(l.artifact_count, 12);
    EXPECT_EQ(l.level_monster_max, 128);

    struct fixture {
        const char* path;
        uint16_t count;
        uint16_t size;
        record_parser_hook parser;
    } files[] = {
        {"edit/terrain.txt", l.terrain_count, sizeof(terrain), parse_terrain_line},
        {"edit/object.txt", l.object_kind_count, sizeof(object_kind), parse_object_kind_line},
        {"edit/artifact.txt", l.artifact_count, sizeof(artifact), parse_artifact_line},
        {"edit/ego_item.txt", l.ego_item_count, sizeof(ego_item), parse_ego_item_line},
        {"edit/set_item.txt", l.set_item_count, sizeof(set_item), parse_set_item_line},
        {"edit/flavor.txt", l.flavor_count, sizeof(flavor), parse_flavor_line},
    };
    for (const auto& f : files) {
        // The buffers get exactly the sizes named in the limits fixture, so a fixture that
        // outgrows its own limits fails here.
        test_data_file file(f.count, f.size, l.name_size, l.text_size);
        ASSERT_EQ(file.parse_fixture(f.path, f.parser), 0) << f.path << " line " << parse_error_line;
        // The parser pointer tells which record type the table holds, so record<> must be used
        // with the type that matches the branch.
        if (f.parser == parse_terrain_line) {
            EXPECT_EQ(file.record<terrain>(3)->mimic, 5);
            EXPECT_EQ(file.record<terrain>(4)->default_char, ':');
            EXPECT_EQ(file.text(file.record<terrain>(7)->text), "A seam of something bright.");
            // The high four bits hold the shade digit and the low four the colour, so this is
            // colour 3 with shade 3.
            EXPECT_EQ(file.record<terrain>(7)->default_attr, 0x33);
        } else if (f.parser == parse_object_kind_line) {
            object_kind* oil = file.record<object_kind>(2);
            EXPECT_EQ(file.name(oil->name), "& Flask~ of Lamp Oil");
            EXPECT_EQ(oil->pval, 7000);
            EXPECT_EQ(oil->alloc_level[2], 30);
            EXPECT_EQ(oil->alloc_rarity[2], 9);
            EXPECT_EQ(file.record<object_kind>(5)->flags3, (1u << 25) | (1u << 26) | (1u << 27));
        } else if (f.parser == parse_artifact_line) {
            EXPECT_EQ(file.record<artifact>(1)->activation, 3);
            EXPECT_EQ(file.record<artifact>(4)->flags2, 1u << 20);
        } else if (f.parser == parse_ego_item_line) {
            // 133 is the stored form of -5: 128 + 5.
            EXPECT_EQ(file.record<ego_item>(3)->max_to_h, 133);
            EXPECT_EQ(file.record<ego_item>(1)->tval[1], 37);
        } else if (f.parser == parse_set_item_line) {
            EXPECT_EQ(file.record<set_item>(1)->elements[1].artifact, 4);
            EXPECT_EQ(file.record<set_item>(1)->elements[1].flags1, 1u << 12);
        } else {
            EXPECT_EQ(file.record<flavor>(3)->sval, 4);
            EXPECT_EQ(file.text(file.record<flavor>(4)->text), "Tin");
        }
    }
}
