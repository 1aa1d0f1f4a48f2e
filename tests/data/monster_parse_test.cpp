/*
 * Feeds short texts to the monster race and vault parsers and checks the stored records, the
 * result codes and the reported messages. The two file structs own a small record array; run puts
 * the version line in front of the text, parses it and returns the code, with 0 for success, and
 * at then reads a record back. Expected numbers for blows, flags and spells are positions in the
 * tables of data/flag_names.h, so a change of order there shows up here too. A vault needs a
 * second step after the parse, check_vault_maps, because the map of the last record has no
 * following record to trigger its size check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "data/flag_names.h"
#include "data/parse_monster.h"
#include "support/data_file.h"

namespace {

// With the default of four records the valid indexes are 0 to 3, which is why N:4 is refused in
// the error table below.
struct race_file : test_data_file {
    explicit race_file(uint16_t count = 4) : test_data_file(count, sizeof(monster_race)) {}
    int run(const std::string& body) { return parse("V:1.1.0\n" + body, parse_monster_race_line); }
    monster_race* at(long i) { return record<monster_race>(i); }
};

// Same shape for vaults. The header stays reachable through the base, since check_vault_maps works
// on it after run.
struct vault_file : test_data_file {
    explicit vault_file(uint16_t count = 4) : test_data_file(count, sizeof(vault)) {}
    int run(const std::string& body) { return parse("V:1.1.0\n" + body, parse_vault_line); }
    vault* at(long i) { return record<vault>(i); }
};

TEST(MonsterRaceParser, FillsEveryFieldOfARecord) {
    captured_data_messages messages;
    race_file file;
    // An assertion that stops the test, since the checks below would otherwise read records that
    // were not filled.
    ASSERT_EQ(file.parse_fixture("edit/monster_sample.txt", parse_monster_race_line), 0);
    const monster_race& r = *file.at(1);
    EXPECT_EQ(file.name(file.at(0)->name), "Player");
    EXPECT_EQ(file.at(0)->default_char, '@');
    EXPECT_EQ(file.name(r.name), "Cave lurker");
    EXPECT_EQ(r.default_char, 'L');
    EXPECT_EQ(r.default_attr, 2);  // 's' is the third colour
    EXPECT_EQ(r.speed, 110);
    EXPECT_EQ(r.hit_dice, 6);
    EXPECT_EQ(r.hit_sides, 9);
    EXPECT_EQ(r.vision, 20);
    EXPECT_EQ(r.ac, 24);
    EXPECT_EQ(r.sleep, 40);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.rarity, 2);
    EXPECT_EQ(r.mana, 5);
    EXPECT_EQ(r.exp, 11u);
    // Columns are method, effect, dice and sides. The first row is CLAW, HURT, 1d6; the third is
    // GAZE with TERRIFY and no dice; the last is MOAN with neither effect nor dice.
    const int blows[4][4] = {{5, 1, 1, 6}, {6, 2, 2, 4}, {17, 15, 0, 0}, {23, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.blows[i].method, blows[i][0]) << i;
        EXPECT_EQ(r.blows[i].effect, blows[i][1]) << i;
        EXPECT_EQ(r.blows[i].dice, blows[i][2]) << i;
        EXPECT_EQ(r.blows[i].sides, blows[i][3]) << i;
    }
    // Bits 2 and 18 are MALE and RAND_25; the next two words hold BASH_DOOR and ANIMAL.
    EXPECT_EQ(r.flags1, 1u << 2 | 1u << 18);
    EXPECT_EQ(r.flags2, 1u << 17);
    EXPECT_EQ(r.flags3, 1u << 7);
    EXPECT_EQ(r.spell_freq, 20);
    EXPECT_EQ(r.spell_power, 12);
    // Joined with or, so a stray bit in either word fails the check.
    EXPECT_EQ(r.spells1 | r.spells2, 0u);
    // BLINK and SCARE; the fourth spell word holds S_KIN at bit 0.
    EXPECT_EQ(r.spells3, 1u << 4 | 1u << 27);
    EXPECT_EQ(r.spells4, 1u << 0);
    EXPECT_EQ(file.text(r.text), "A pale shape that waits in the dark for anything warm.");
    EXPECT_TRUE(messages.lines.empty());
}

TEST(MonsterRaceParser, DirectiveResultsAndErrors) {
    // Each row is a whole file body and its code. Code 8 marks a number that does not fit its
    // field, 5 an unknown flag or spell, 3 a directive before any N line, 4 an index that does not
    // rise, and 14 an index past the array. Blow names are the odd case: an unknown method or
    // effect gives 1, not 5. Level 128 is refused just when the number after it is not zero.
    struct {
        const char* lines;
        int code;
    } cases[] = {
        {"N:1:a\nB:HIT:HURT:1d8\nB:BITE\nB:BITE\nB:BITE\n", 0},
        {"N:1:a\nB:HIT\nB:HIT\nB:HIT\nB:HIT\nB:HIT\n", 1},  // a fifth blow
        {"N:1:a\nB:SMACK:HURT\n", 1},
        {"N:1:a\nB:HIT:SMACK\n", 1},
        {"N:1:a\nB::HURT:1d4\n", 1},  // no method would leave the slot free
        {"N:1:a\nB:HIT:HURT:xd4\n", 1},
        {"N:1:a\nB:HIT:HURT:256d4\n", 8},
        {"N:1:a\nB:HIT:HURT:1d99999999999999999999\n", 8},
        {"N:1:a\nS:1_IN_0\n", 12},
        {"N:1:a\nS:1_IN_101\n", 12},
        {"N:1:a\nS:1_IN_-3\n", 12},
        {"N:1:a\nS:1_IN_100\n", 0},
        {"N:1:a\nS:POW_256\n", 8},
        {"N:1:a\nS:POW_x\n", 5},
        {"N:1:a\nS:UNIQUE\n", 5},  // a flag word is no spell
        {"N:1:a\nF:BLINK\n", 5},   // and a spell no flag
        {"N:1:a\nF:unique\n", 5},
        {"N:1:a\nI:110:5d10:20:30\n", 1},
        {"N:1:a\nI:256:5d10:20:30:0\n", 8},
        {"N:1:a\nI:110:5d10:20:40000:0\n", 8},
        {"N:1:a\nW:1:1:0:-1\n", 8},
        {"N:1:a\nW:1:1:0:4294967295\n", 0},
        {"N:1:a\nW:128:1:0:5\n", 8},  // no allocation slot for that level
        {"N:1:a\nW:128:0:0:5\n", 0},
        {"N:1:a\nG:x\n", 1},
        {"N:1:a\nQ:1\n", 6},
        {"F:UNIQUE\n", 3},
        {"N:-1:a\n", 4},
        {"N:2:a\nN:1:b\n", 4},
        {"N:4:a\n", 14},
    };
    for (const auto& c : cases) {
        // A new capture and a new file for each row, so that neither records nor the last index
        // seen carry over into the next case.
        captured_data_messages messages;
        race_file file;
        EXPECT_EQ(file.run(c.lines), c.code) << c.lines;
    }
}

TEST(MonsterRaceParser, SpellWordsAndFlagsLandInTheirWords) {
    captured_data_messages messages;
    race_file file;
    // Repeated F and S lines add to the record instead of replacing it, and the bar between words
    // works with or without blanks.
    ASSERT_EQ(file.run("N:1:a\nF:UNIQUE | MALE\nF:NO_SLEEP\nS:1_IN_3 | BLINK\nS:XXX45|ARC_FORCE\n"
                       "B:HIT:HURT:1d8\nB:BITE\n"),
              0);
    const monster_race& r = *file.at(1);
    // UNIQUE is bit 0 and MALE bit 2, together 0b101.
    EXPECT_EQ(r.flags1, 0b101u);
    EXPECT_EQ(r.flags3, 1u << 31);
    // One in three is kept as a whole percentage: 100 / 3 gives 33.
    EXPECT_EQ(r.spell_freq, 33);
    // Counting 32 names to a table, table 5 starts at 160 and BLINK is 164, which leaves bit 4.
    EXPECT_EQ(r.spells3, 1u << (164 - 160));
    EXPECT_EQ(r.spells1, 1u << 30);  // the first XXX45 wins
    EXPECT_EQ(r.spells2, 1u << 31);
    EXPECT_EQ(r.blows[0].method, 1);
    EXPECT_EQ(r.blows[0].effect, 1);
    EXPECT_EQ(r.blows[0].dice, 1);
    EXPECT_EQ(r.blows[0].sides, 8);
    // BITE alone still takes the second slot, with effect, dice and sides at 0.
    EXPECT_EQ(r.blows[1].method, 6);
    EXPECT_EQ(r.blows[1].effect, 0);
    EXPECT_EQ(r.blows[1].dice | r.blows[1].sides, 0);

    race_file bad;
    EXPECT_EQ(bad.run("N:1:a\nF:MALE | unique\n"), 5);
    ASSERT_FALSE(messages.lines.empty());
    // Being the first message also shows that the good file above reported nothing. The word is
    // quoted without the blanks around the bar.
    EXPECT_EQ(messages.lines[0], "Unknown monster flag 'unique'.");
}

TEST(MonsterRaceParser, RefusedLinesLeaveTheRecordAsItWas) {
    captured_data_messages messages;
    race_file file;
    EXPECT_EQ(file.run("N:1:a\nI:110:5d10:20:30:2\nI:120:6d10:20:30:99999\n"), 8);
    EXPECT_EQ(file.at(1)->speed, 110);
    EXPECT_EQ(file.at(1)->sleep, 2);
}

// Random lines of the monster directives: every line either parses or gives a code, and
// nothing is written outside the record array (the sanitizer build checks that).
TEST(MonsterRaceParser, RandomLinesNeverBreakTheParser) {
    captured_data_messages messages;
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(20261226);
    // The colon is listed three times to make field breaks likelier, and the numbers include
    // values too large or negative for many fields.
    const char* pieces[] = {"N", "G", "I", "W", "B", "F", "S", "D", "X", ":", ":", ":", "|", " ",
                            "d", "1", "0", "-", "255", "99999999999", "HIT", "HURT", "UNIQUE",
                            "1_IN_", "POW_", "BLINK", "", "@", "w", "Red", "-1", "4"};
    const int piece_count = static_cast<int>(sizeof pieces / sizeof pieces[0]);
    for (int round = 0; round < 300; ++round) {
        // Three records, with the text opening record 1, so random N lines can succeed, step
        // backwards or run past the end.
        race_file file(3);
        std::string text = "V:1.1.0\nN:1:fuzz\n";
        int lines = 1 + static_cast<int>(rng() % 6);
        for (int l = 0; l < lines; ++l) {
            std::string line;
            line += "NGIWBFSDXQ"[rng() % 10];
            line += ':';
            int parts = static_cast<int>(rng() % 9);
            for (int p = 0; p < parts; ++p) line += pieces[rng() % piece_count];
            text += line + "\n";
        }
        int code = file.run(text);
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 15);
        // Checked whatever the code was, because lines before a failing one have already been
        // stored. Both numbers are table positions and must stay below their counts.
        for (long i = 0; i < 3; ++i) {
            for (const monster_blow& b : file.at(i)->blows) {
                EXPECT_LT(b.method, blow_method_count);
                EXPECT_LT(b.effect, blow_effect_count);
            }
        }
    }
}

TEST(VaultParser, ReadsSizeLevelsAndMap) {
    vault_file file;
    std::string rows;
    // Ten rows of twenty cells, alternating between floor-like dots and hashes, to fill the 10 by
    // 20 size exactly.
    for (int i = 0; i < 10; ++i) rows += "D:" + std::string(20, i % 2 ? '#' : '.') + "\n";
    ASSERT_EQ(file.run("N:1:Small keep\nX:1:5:10:20:5:0\n" + rows + "N:2:Pit\nX:7:30:2:3:10:40\n"
                       "D:#.#\nD:.*.\n"),
              0);
    // Covers the Pit record, whose map is not followed by another N line.
    EXPECT_EQ(check_vault_maps(&file.header), 0);
    const vault& v = *file.at(1);
    EXPECT_EQ(file.name(v.name), "Small keep");
    EXPECT_EQ(v.type, 1);
    EXPECT_EQ(v.rating, 5);
    EXPECT_EQ(v.height, 10);
    EXPECT_EQ(v.width, 20);
    EXPECT_EQ(v.min_level, 5);
    // The X line gives 0 as its upper level, which is stored as 128; the 40 of the second vault is
    // kept.
    EXPECT_EQ(v.max_level, 128);
    // Rows are joined without a separator, 10 * 20 = 200 characters, so the width is needed to
    // split them again.
    EXPECT_EQ(file.text(v.text).size(), 200u);
    EXPECT_EQ(file.at(2)->max_level, 40);
    EXPECT_EQ(file.text(file.at(2)->text), "#.#.*.");
}

TEST(VaultParser, MapMustFillItsSizeExactly) {
    // A 2 by 3 vault needs six cells: a seventh gives 15 whichever of X and D comes first, and a
    // short map gives 9. In the fifth row the short map belongs to the last record, so the parse
    // succeeds and the later check names record 2.
    struct {
        const char* lines;
        int code;     // of the parse
        int checked;  // of the check afterwards
        int record;   // the record the check names
    } cases[] = {
        {"N:1:a\nX:1:1:2:3:1:1\nD:###\nD:###\n", 0, 0, -1},
        {"N:1:a\nX:1:1:2:3:1:1\nD:###\nD:###\nD:#\n", 15, 0, -1},
        {"N:1:a\nD:###\nD:####\nX:1:1:2:3:1:1\n", 15, 0, -1},  // size given after the map
        {"N:1:a\nX:1:1:2:3:1:1\nD:###\nN:2:b\n", 9, 0, -1},     // short, found at the next record
        {"N:1:a\nX:1:1:2:3:1:1\nD:###\nD:###\nN:2:b\nX:1:1:1:1:1:1\n", 0, 9, 2},
        {"N:1:a\nX:1:1:2:3:1\n", 1, 0, -1},
        {"N:1:a\nX:1:1:256:3:1:1\n", 8, 0, -1},
        {"D:###\n", 3, 0, -1},
        {"N:1:a\nG:#:w\n", 6, 0, -1},
    };
    for (const auto& c : cases) {
        vault_file file;
        EXPECT_EQ(file.run(c.lines), c.code) << c.lines;
        // After a failed parse the check is not run, so the last two columns of those rows are
        // fillers.
        if (c.code) continue;
        EXPECT_EQ(check_vault_maps(&file.header), c.checked) << c.lines;
        if (c.checked) {
            EXPECT_EQ(parse_error_record, c.record) << c.lines;
        }
    }
}

}  // namespace
