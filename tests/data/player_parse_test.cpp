/*
 * Feeds short texts to the line parsers for player and shop data, then compares the filled
 * records, the return code or the message with what is expected. player_file holds the records and
 * puts the version line before each body, so the tests differ in the hook, the record type and the
 * text. Success tests call run first and read records through at, name and text only once it has
 * returned 0. Error tables give each row a fresh file, so a row never sees record numbers or list
 * counts from the row before. The last test joins two parsed files and checks the links between
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/flag_names.h"
#include "data/parse_player.h"
#include "support/data_file.h"

namespace {

// T has to be the record type that the hook fills, because the base class is told only its size.
template <typename T>
struct player_file : test_data_file {
    record_parser_hook parser;
    // With the default of 4 the valid record numbers are 0 to 3, which is why N:4 gives code 2 in
    // the magic and chest tables.
    player_file(record_parser_hook hook, uint16_t count = 4)
        : test_data_file(count, sizeof(T)), parser(hook) {}
    int run(const std::string& body) { return parse("V:1.1.0\n" + body, parser); }
    // The index is a place in the record array. For most files that is the number on the N line,
    // but history records are placed in order of arrival and shop owners by store and owner.
    T* at(long i) { return record<T>(i); }
};

// The text is only borrowed: a row made from a std::string with c_str() needs that string to stay
// alive and unchanged until the table has been run.
struct case_row {
    const char* lines;
    int code;
};

template <typename T>
void expect_codes(record_parser_hook hook, const case_row* rows, size_t count) {
    // A mismatch does not stop the loop, so one run reports every failing row, each with its text.
    for (size_t i = 0; i < count; ++i) {
        captured_data_messages messages;
        player_file<T> file(hook);
        EXPECT_EQ(file.run(rows[i].lines), rows[i].code) << rows[i].lines;
    }
}

TEST(PlayerRaceParser, FillsTheRecord) {
    captured_data_messages messages;
    player_file<p_race> file(parse_p_race_line);
    // Stop here on failure, since the field checks below mean nothing for a half-filled record.
    ASSERT_EQ(file.run("N:1:Hill folk\nS:1:-2:0:3:-1:2\nR:5:6:7:8:9:10:11:12\n"
                       "M:-1:-2:-3:-4:-5:-6:-7:-8\nX:10:120:3\nI:4:20:8\nH:60:4:55:3\n"
                       "W:140:20:110:15\nC:0 | 3 | 17\nF:SPEED | RES_FIRE\nF:FEATHER\n"
                       "U:HARDY | BEARSKIN\n"),
              0);
    const p_race& r = *file.at(1);
    EXPECT_EQ(file.name(r.name), "Hill folk");
    const int stats[] = {1, -2, 0, 3, -1, 2};
    for (int i = 0; i < stat_count; ++i) EXPECT_EQ(r.stat_adj[i], stats[i]) << i;
    // R holds 5 to 12 and M holds -1 to -8, so each slot has its own value and a shifted or
    // swapped list is noticed: slot 3 must be 8 and -4.
    for (int i = 0; i < skill_count; ++i) {
        EXPECT_EQ(r.skills[i], 5 + i) << i;
        EXPECT_EQ(r.skill_gains[i], -1 - i) << i;
    }
    EXPECT_EQ(r.hit_die, 10);
    EXPECT_EQ(r.exp_factor, 120);
    EXPECT_EQ(r.infravision, 3);
    EXPECT_EQ(r.history_chart, 4);
    EXPECT_EQ(r.base_age, 20);
    EXPECT_EQ(r.age_range, 8);
    EXPECT_EQ(r.male_height, 60);
    EXPECT_EQ(r.male_height_range, 4);
    EXPECT_EQ(r.female_height, 55);
    EXPECT_EQ(r.female_height_range, 3);
    EXPECT_EQ(r.male_weight, 140);
    EXPECT_EQ(r.male_weight_range, 20);
    EXPECT_EQ(r.female_weight, 110);
    EXPECT_EQ(r.female_weight_range, 15);
    // The C line lists class numbers and each becomes one bit: 0 and 3 give 1 | 8 = 9.
    EXPECT_EQ(r.class_choices, 0b1001);  // 17 has no bit
    // Three names on two F lines end up in three different words, so a later F line adds to the
    // record and the name alone selects the word.
    EXPECT_EQ(r.flags1, 1u << 12);
    EXPECT_EQ(r.flags2, 1u << 18);
    EXPECT_EQ(r.flags3, 1u << 1);
    // Race specials are numbered from 128, so 146 becomes bit 18 and 151 becomes bit 23.
    EXPECT_EQ(r.specials, 1u << (146 - 128) | 1u << (151 - 128));
    EXPECT_EQ(r.text, 0u);
}

TEST(PlayerRaceParser, Errors) {
    // Codes shared by these tables: 1 for a missing or unreadable field, 3 for a data line before
    // any N line, 4 for a negative record number or one that does not rise, 5 for an unknown name,
    // 6 for a line letter the file does not take, 8 for a value out of range.
    const case_row rows[] = {
        {"N:1:a\nS:1:2:3:4:5\n", 1},
        {"N:1:a\nS:1:2:3:4:5:40000\n", 8},
        {"N:1:a\nR:1:2:3:4:5:6:7\n", 1},
        {"N:1:a\nX:256:1:1\n", 8},
        {"N:1:a\nX:-1:1:1\n", 8},
        {"N:1:a\nI:1:2\n", 1},
        {"N:1:a\nH:60:4:256:3\n", 8},
        {"N:1:a\nW:1:2:3:-40000\n", 8},
        {"N:1:a\nC:1 | x\n", 1},
        {"N:1:a\nC:-2 | 99999999999999999999\n", 0},  // numbers with no class are ignored
        {"N:1:a\nF:NOPE\n", 5},
        {"N:1:a\nF:UNIQUE\n", 5},
        {"N:1:a\nU:ARMSMAN\n", 5},  // a specialty, not a race special
        {"N:1:a\nU:BEAM\n", 5},     // a class special
        {"N:1:a\nD:text\n", 6},
        {"S:1:2:3:4:5:6\n", 3},
        {"N:-1:a\n", 4},
    };
    expect_codes<p_race>(parse_p_race_line, rows, std::size(rows));
}

TEST(PlayerRaceParser, UnknownNamesShowTheirMessage) {
    // One capture covers both files, so their messages arrive in one list in the order of the
    // runs.
    captured_data_messages messages;
    player_file<p_race> file(parse_p_race_line);
    // The first SPEED is accepted and only the second spelling fails: names are matched with their
    // case, and the message quotes the failing word alone.
    EXPECT_EQ(file.run("N:1:a\nF:SPEED | Speed\n"), 5);
    player_file<p_race> other(parse_p_race_line);
    EXPECT_EQ(other.run("N:1:a\nU:SLOW\n"), 5);
    ASSERT_GE(messages.lines.size(), 2u);
    EXPECT_EQ(messages.lines[0], "Unknown player flag 'Speed'.");
    EXPECT_EQ(messages.lines[1], "Unknown player special flag 'SLOW'.");
}

TEST(PlayerClassParser, FillsTheRecord) {
    captured_data_messages messages;
    player_file<p_class> file(parse_p_class_line);
    ASSERT_EQ(file.run("N:1:Warden\nT:Watcher\nT:Sentinel\nS:2:0:1:-1:2:0\n"
                       "C:1:2:3:4:5:6:7:8\nX:8:7:6:5:4:3:2:1\nI:12:500\nU:BEAM | PROBE\n"
                       "E:23:4:1:1\nE:80:2:2:5\nL:ARMSMAN | FAST_ATTACK\nL:FURY\n"
                       "A:50:300:10:30:5:15\n"
                       "N:2:Second\nT:Only\nE:1:1:0:99\nE:1:1:0:99\nE:1:1:0:99\nE:1:1:0:99\n"),
              0);
    const p_class& c = *file.at(1);
    EXPECT_EQ(file.name(c.name), "Warden");
    EXPECT_EQ(file.text(c.titles[0]), "Watcher");
    EXPECT_EQ(file.text(c.titles[1]), "Sentinel");
    // Title places that no T line filled stay at offset 0, which stands for no text.
    EXPECT_EQ(c.titles[2], 0u);
    EXPECT_EQ(c.stat_adj[4], 2);
    EXPECT_EQ(c.skills[skill_missile], 8);
    EXPECT_EQ(c.skill_gains[skill_disarm], 8);
    EXPECT_EQ(c.hit_die, 12);
    EXPECT_EQ(c.sense_base, 500);
    // Class specials are numbered from 192, so 212 becomes bit 20 and 217 becomes bit 25.
    EXPECT_EQ(c.specials, 1u << (212 - 192) | 1u << (217 - 192));
    EXPECT_EQ(c.start_items[0].tval, 23);
    EXPECT_EQ(c.start_items[0].sval, 4);
    EXPECT_EQ(c.start_items[1].min, 2);
    EXPECT_EQ(c.start_items[1].max, 5);
    EXPECT_EQ(c.start_items[2].tval, 0);
    // Two list lines continue one list; the rest is the end mark.
    const int specialties[] = {20, 21, 63};
    // Unused places must hold no_specialty and not 0, because 0 could be a real position in the
    // list.
    for (int i = 0; i < class_specialty_max; ++i) {
        EXPECT_EQ(c.specialties[i], i < 3 ? specialties[i] : no_specialty) << i;
    }
    EXPECT_EQ(c.weapon_weight_min, 50);
    EXPECT_EQ(c.weapon_weight_max, 300);
    EXPECT_EQ(c.weapon_overweight_penalty, 10);
    EXPECT_EQ(c.weapon_max_penalty, 30);
    EXPECT_EQ(c.weapon_underweight_bonus, 5);
    EXPECT_EQ(c.weapon_max_bonus, 15);
    // The next record starts its own counts.
    EXPECT_EQ(file.text(file.at(2)->titles[0]), "Only");
    // Record 1 used two item places. If its count carried over, the four E lines here would need
    // places 2 to 5, and the parse would fail as it does for a fifth item.
    EXPECT_EQ(file.at(2)->start_items[3].max, 99);
}

TEST(PlayerClassParser, Errors) {
    std::string eleven_titles = "N:1:a\n";
    for (int i = 0; i < 11; ++i) eleven_titles += "T:t\n";
    std::string sixteen = "N:1:a\nL:";
    // Each repeat of the same name takes a place of its own, so sixteen copies overflow the list.
    for (int i = 0; i < 16; ++i) sixteen += "ARMSMAN | ";
    sixteen += "\n";
    // Item amounts have their own code: 100 and -1 give 13, while 99 passes in the test above. A
    // fifth item gives 1, unlike the other full lists, which give 10.
    const case_row rows[] = {
        {eleven_titles.c_str(), 10},
        {"N:1:a\nE:23:4:1:100\n", 13},
        {"N:1:a\nE:23:4:-1:1\n", 13},
        {"N:1:a\nE:300:4:1:1\n", 8},
        {"N:1:a\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\nE:1:1:1:1\n", 1},
        {sixteen.c_str(), 10},
        {"N:1:a\nL:HARDY | LORE\n", 0},  // any position below 255
        {"N:1:a\nL:NO_SPECIALTY\n", 5},
        {"N:1:a\nL:armsman\n", 5},
        {"N:1:a\nU:HARDY\n", 5},
        {"N:1:a\nI:12\n", 1},
        {"N:1:a\nI:12:3000000000\n", 8},
        {"N:1:a\nA:1:2:3:4:5:256\n", 8},
        {"N:1:a\nA:1:2:3:4:5\n", 1},
        {"N:1:a\nC:1:2:3:4:5:6:7\n", 1},
        {"N:1:a\nF:SPEED\n", 6},
        {"T:title\n", 3},
    };
    expect_codes<p_class>(parse_p_class_line, rows, std::size(rows));
}

TEST(PlayerMagicParser, FillsTheRecord) {
    player_file<p_magic> file(parse_p_magic_line);
    ASSERT_EQ(file.run("N:1\nR:90:1:1:5:300:10\nM:0:2:2:3:3:3:3:3:3:3:3:3\n"
                       "S:0:1:1:20:4:1\nS:286:50:90:95:10:2\nS:7:3:2:25:4:1\n"),
              0);
    const p_magic& m = *file.at(1);
    EXPECT_EQ(m.book_tval, 90);
    EXPECT_EQ(m.spell_stat, 1);
    EXPECT_EQ(m.has_mana, 1);
    EXPECT_EQ(m.spell_first, 5);
    EXPECT_EQ(m.spell_weight, 300);
    EXPECT_EQ(m.spell_weight_divisor, 10);
    EXPECT_EQ(m.book_starts[1], 2);
    EXPECT_EQ(m.book_starts[11], 3);
    // Spells are stored in the order of their S lines, not by spell number: 286 comes second and
    // so sits in slot 1.
    EXPECT_EQ(m.spells[1].spell_number, 286);
    EXPECT_EQ(m.spells[1].level, 50);
    EXPECT_EQ(m.spells[1].mana, 90);
    EXPECT_EQ(m.spells[1].fail, 95);
    EXPECT_EQ(m.spells[1].exp_factor, 10);
    EXPECT_EQ(m.spells[1].energy_class, 2);
    EXPECT_EQ(m.spells[2].spell_number, 7);
    EXPECT_EQ(m.spells[3].spell_number, 0);
}

TEST(PlayerMagicParser, Errors) {
    std::string too_many = "N:0\n";
    // A record has room for 64 spells, so the last of these 65 lines is the one refused.
    for (int i = 0; i < 65; ++i) too_many += "S:1:1:1:1:1:1\n";
    // A book may start at 64, just past the last spell slot, but not at 65. Spell numbers end at
    // 286.
    const case_row rows[] = {
        {"N:4\n", 2},
        {"N:-1\n", 4},
        {"N:2\nN:1\n", 4},
        {"N:x\n", 1},
        {"N:0\nR:90:6:1:1:1:1\n", 8},
        {"N:0\nR:90:0:1:1:1:1\n", 8},  // a class with books needs a casting stat
        {"N:0\nR:0:2:0:1:1:1\n", 0},
        {"N:0\nR:0:0:0:0:0:0\n", 0},
        {"N:0\nR:90:1:1:1:1\n", 1},
        {"N:0\nM:0:1:2:3:4:5:6:7:8:9:10\n", 1},
        {"N:0\nM:0:1:2:3:4:5:6:7:8:9:10:11:12\n", 10},
        {"N:0\nM:0:1:2:3:4:5:6:7:8:9:10:65\n", 8},
        {"N:0\nM:0:1:2:3:4:5:6:7:8:9:10:64\n", 0},
        {"N:0\nS:287:1:1:1:1:1\n", 8},
        {"N:0\nS:-1:1:1:1:1:1\n", 8},
        {"N:0\nS:1:1:1:1:1:256\n", 8},
        {too_many.c_str(), 10},
        {"S:1:1:1:1:1:1\n", 3},
        {"N:0\nD:x\n", 6},
    };
    expect_codes<p_magic>(parse_p_magic_line, rows, std::size(rows));
}

TEST(PlayerChestParser, EntriesUpToTheListSize) {
    std::string full = "N:1\n";
    // Kind and weight differ by one in every entry, so swapping the two columns would be noticed.
    for (int i = 0; i < 25; ++i) full += "C:" + std::to_string(i + 1) + ":" + std::to_string(i) + "\n";
    player_file<p_chest> file(parse_p_chest_line);
    ASSERT_EQ(file.run(full + "N:2\nC:70:5\n"), 0);
    EXPECT_EQ(file.at(1)->count, 25);
    EXPECT_EQ(file.at(1)->tvals[24], 25);
    EXPECT_EQ(file.at(1)->weights[24], 24);
    // The count restarts with each N line; otherwise this entry would be the 26th and be refused.
    EXPECT_EQ(file.at(2)->count, 1);
    EXPECT_EQ(file.at(2)->tvals[0], 70);

    const std::string overfull = full + "C:1:1\n";
    const case_row rows[] = {
        {overfull.c_str(), 10},
        {"N:4\n", 2},
        {"N:-3\n", 4},
        {"N:1\nC:256:1\n", 8},
        {"N:1\nC:5\n", 1},
        {"C:5:1\n", 3},
        {"N:1\nS:5:1\n", 6},
    };
    expect_codes<p_chest>(parse_p_chest_line, rows, std::size(rows));
}

TEST(PlayerHistoryParser, RecordsAreNumberedByPosition) {
    // Three records for exactly three N lines; both chart 1 lines get a place of their own.
    player_file<p_hist> file(parse_p_hist_line, 3);
    ASSERT_EQ(file.run("N:1:2:50:45\nD:You are the child of a \nD:tinker.\nN:1:2:100:55\n"
                       "N:2:0:100:50\nD:You have grey eyes.\n"),
              0);
    const p_hist& h = *file.at(0);
    EXPECT_EQ(h.chart, 1);
    EXPECT_EQ(h.next_chart, 2);
    EXPECT_EQ(h.roll, 50);
    EXPECT_EQ(h.social_bonus, 45);
    // D lines are joined with nothing between them, so the blank before "tinker" comes from the
    // end of the first line.
    EXPECT_EQ(file.text(h.text), "You are the child of a tinker.");
    EXPECT_EQ(file.at(1)->roll, 100);
    EXPECT_EQ(file.at(1)->text, 0u);
    EXPECT_EQ(file.at(2)->chart, 2);
    EXPECT_EQ(file.text(file.at(2)->text), "You have grey eyes.");

    const case_row rows[] = {
        {"N:1:2:50:45\nN:1:2:50:45\nN:1:2:50:45\nN:1:2:50:45\nN:1:2:50:45\n", 2},
        {"N:1:2:50\n", 1},
        {"N:1:2:50:256\n", 8},
        {"D:text\n", 3},
        {"N:1:2:50:45\nG:x:w\n", 6},
    };
    expect_codes<p_hist>(parse_p_hist_line, rows, std::size(rows));
}

TEST(ShopOwnerParser, RecordsByStoreAndOwner) {
    // Owners per store and the race count come from these limits, so they are set before parsing.
    // With 10 races, 9 is the highest race accepted.
    test_limits sizes;
    sizes.record.owners_per_store = 4;
    sizes.record.p_race_count = 10;
    // Nine stores with 4 owners each need 36 records.
    player_file<shop_own> file(parse_shop_own_line, 36);
    ASSERT_EQ(file.run("N:0:0:Aldo the Plain\nI:3:5000:130:110:8:12\nN:2:1:Grimble\n"
                       "I:9:-200:170:108:4:7\n"),
              0);
    // Store 2, owner 1 is record 2 * 4 + 1 = 9.
    const shop_own& o = *file.at(9);
    EXPECT_EQ(file.name(o.name), "Grimble");
    EXPECT_EQ(o.owner_race, 9);
    EXPECT_EQ(o.purse, -200);
    EXPECT_EQ(o.asking_greed, 170);
    EXPECT_EQ(o.final_greed, 108);
    EXPECT_EQ(o.haggle_step, 4);
    EXPECT_EQ(o.insult_limit, 7);
    EXPECT_EQ(file.at(0)->purse, 5000);

    const case_row rows[] = {
        {"N:2:4:Grimble\n", 14},
        {"N:9:0:Nobody\n", 14},
        {"N:9127999999999999999:1:8\n", 14},  // the store is checked before it is multiplied
        {"N:2:-1:Grimble\n", 4},
        {"N:-1:3:Grimble\n", 4},
        {"N:2:1:b\nN:2:0:a\n", 4},
        {"N:2:1:b\nN:2:1:a\n", 4},
        {"N:2:1\n", 1},
        {"N:2:1:\n", 1},
        {"N:2\n", 1},
        {"N:x:1:a\n", 1},
        {"N:2:1:a\nI:10:1:1:1:1:1\n", 8},  // no such race
        {"N:2:1:a\nI:1:40000:1:1:1:1\n", 8},
        {"N:2:1:a\nI:1:1:1:1:1\n", 1},
        {"I:1:1:1:1:1:1\n", 3},
        {"N:2:1:a\nD:x\n", 6},
    };
    // expect_codes would make files of only 4 records, too few for the store numbers used here,
    // hence a separate loop.
    for (const case_row& row : rows) {
        captured_data_messages messages;
        player_file<shop_own> bad(parse_shop_own_line, 36);
        EXPECT_EQ(bad.run(row.lines), row.code) << row.lines;
    }
}

TEST(CostAdjustParser, OneRowPerRace) {
    test_limits sizes;
    sizes.record.p_race_count = 3;
    // Each table cell is a record of one byte, so 3 races by 3 values make 9.
    player_file<uint8_t> file(parse_cost_adj_line, 9);
    // There is no N line: each A line fills the row of the next race. Blanks around the numbers
    // are accepted.
    ASSERT_EQ(file.run("A:100:110:120\nA:0:90:255\nA: 105 : 95 : 100\n"), 0);
    const int expected[] = {100, 110, 120, 0, 90, 255, 105, 95, 100};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(*file.at(i), expected[i]) << i;

    const case_row rows[] = {
        {"A:1:1:1\nA:1:1:1\nA:1:1:1\nA:1:1:1\n", 14},
        {"A:1:1\n", 1},
        {"A:1:1:1:1\n", 10},
        {"A:1:1:x\n", 1},
        {"A:1:1:256\n", 8},
        {"B:1:1:1\n", 6},
    };
    for (const case_row& row : rows) {
        player_file<uint8_t> bad(parse_cost_adj_line, 9);
        EXPECT_EQ(bad.run(row.lines), row.code) << row.lines;
    }
}

TEST(HistoryChartCheck, EveryChartReachedCanBeDrawn) {
    // in_races tells which of the two files is at fault, and record is the faulty record in that
    // file.
    struct {
        const char* races;
        const char* fragments;
        int code;
        bool in_races;
        int record;
    } cases[] = {
        {"N:0:a\nI:1:1:1\nN:1:b\nI:3:1:1\n", "N:1:3:100:50\nN:3:0:100:50\n", 0, false, 0},
        {"N:0:a\nI:1:1:1\nN:1:b\nI:2:1:1\n", "N:1:0:100:50\n", 8, true, 1},
        {"N:0:a\nI:1:1:1\n", "N:1:0:60:50\n", 8, true, 0},  // a draw above 60 finds nothing
        {"N:0:a\nI:1:1:1\n", "N:1:0:50:50\nN:1:4:100:50\n", 8, false, 1},
    };
    // In the first case race 1 starts at chart 3, whose next chart 0 ends the chain. In the last,
    // the blame falls on fragment 1, which leads to the absent chart 4.
    for (const auto& c : cases) {
        player_file<p_race> races(parse_p_race_line);
        player_file<p_hist> fragments(parse_p_hist_line);
        ASSERT_EQ(races.run(c.races), 0);
        ASSERT_EQ(fragments.run(c.fragments), 0);
        // Starts as the opposite of the expected answer, so a check that never sets it fails.
        bool in_races = !c.in_races;
        EXPECT_EQ(check_history_charts(&races.header, &fragments.header, &in_races), c.code)
            << c.races << c.fragments;
        if (c.code) {
            EXPECT_EQ(in_races, c.in_races) << c.fragments;
            EXPECT_EQ(parse_error_record, c.record) << c.fragments;
        }
    }
}

}  // namespace
