// The score file in the fixture's user data folder: the record bytes, the refusals, insertion
// in order with whole-file replacement, and the paged lists.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "death_fixture.h"
#include "foundation/clock.h"
#include "interface/display_flags.h"
#include "interface/messages.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "platform/clock.h"
#include "interface/options.h"
#include "screens/scores.h"
#include "support/score_bytes.h"

namespace {

namespace fs = std::filesystem;

using Scores = DeathTest;

// A dump row without its trailing blanks.
std::string row(const std::string& dump, int n, bool with_colours = false) {
    // with_colours must match how the dump was made: true for the runs given {80, 24, true}, false
    // for the others.
    std::string text = dump_row(dump, n, with_colours);
    // A blank row gives npos, npos + 1 wraps to 0 and the whole text goes, so blank rows compare
    // equal to "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The 47 characters of the prompt are centred in 80 columns: (80 - 47) / 2 = 16 blanks.
std::string prompt_row() { return std::string(16, ' ') + "[Press ESC to quit, any other key to continue.]"; }
// Centred the same way: 22 characters leave (80 - 22) / 2 = 29 blanks.
std::string title_row() { return std::string(29, ' ') + "Cryptward Hall of Fame"; }

// Records of the given points, named A, B, C ... in order.
std::vector<score_record> lettered(const std::vector<long>& points) {
    std::vector<score_record> records;
    for (size_t i = 0; i < points.size(); i++) {
        // With more than 26 records the names run on past Z into other single characters. Tests
        // that look at such names compute them with the same cast.
        char name[2] = {static_cast<char>('A' + i), '\0'};
        records.push_back(DeathTest::scored(points[i], name));
    }
    return records;
}

TEST_F(Scores, ADeathRecordHoldsEachFieldAtItsOffsetAndWidthAndNothingElse) {
    run_keys_through_term("", [] { EXPECT_EQ(record_death_score(read_clock_seconds(nullptr)), 0); });
    // Peak experience 1234 + 100 x deepest depth 5 = 1734 points, every field at its place.
    std::string expected = known_score_record_bytes();
    EXPECT_EQ(read_score_bytes(), expected);
    EXPECT_EQ(new_score_slot, 0);
    EXPECT_EQ(compute_score_points(), 1734);

    // Long texts are cut inside their fields; the date is the day of death.
    std::snprintf(options->character_name, sizeof options->character_name, "Bartholomew the Bold");
    std::snprintf(player->cause_of_death, sizeof player->cause_of_death, "%s", std::string(40, 'c').c_str());
    player->sex_index = 0;
    run_keys_through_term("", [] {
        // The last second of a year, so a date taken from any other moment would show a different
        // day or year.
        platform_set_virtual_time({2027, 12, 31, 23, 59, 59});
        record_death_score(read_clock_seconds(nullptr));
    });
    std::string bytes = read_score_bytes();
    // Two records of 128 bytes; the offsets below are 128 plus the field's place in the second
    // one.
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(new_score_slot, 1);  // equal points go after the older entry
    EXPECT_EQ(bytes.substr(128 + 38, 10), std::string("Dec 31 27") + '\0');
    // The field has 16 bytes: 15 letters and the terminator. The cut falls right after "the",
    // before the blank.
    EXPECT_EQ(bytes.substr(128 + 48, 16), std::string("Bartholomew the") + '\0');
    EXPECT_EQ(bytes.substr(128 + 72, 2), std::string("f") + '\0');
    // Of the 40 letters 31 are left, and the last of the 32 bytes is the terminator.
    EXPECT_EQ(bytes.substr(128 + 96, 32), std::string(31, 'c') + '\0');
}

TEST_F(Scores, RefusedDeathsAreNamedAndLeaveTheFileAlone) {
    // The cases sit on the edges of each rule. Penalty bits 0x1 to 0x8 refuse as wizard and 0x10
    // to 0x80 as automaton, while 0x100 refuses nothing. Options 169 and 233 still refuse, 170 and
    // 234 do not. Winning lifts the refusal for quitting, but not the one for wizard mode.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* refusal;  // none: recorded
    } cases[] = {
        {"wizard mode", [] { player->score_penalty_flags = 0x1; }, "Score not registered for wizards."},
        {"fourth wizard bit", [] { player->score_penalty_flags = 0x8; }, "Score not registered for wizards."},
        {"automaton", [] { player->score_penalty_flags = 0x10; }, "Score not registered for automatons."},
        {"fourth automaton bit", [] { player->score_penalty_flags = 0x80; }, "Score not registered for automatons."},
        {"a higher mark", [] { player->score_penalty_flags = 0x100; }, nullptr},
        {"cheat option on", [] { options->option_values[opt_cheat_live] = 1; }, "Score not registered for cheaters."},
        {"last cheat number", [] { options->option_values[169] = 1; }, "Score not registered for cheaters."},
        {"score copy of a cheat turned off", [] { options->option_values[opt_score_know] = 1; },
         "Score not registered for cheaters."},
        {"last score copy", [] { options->option_values[233] = 1; }, "Score not registered for cheaters."},
        {"beyond the cheats", [] { options->option_values[170] = options->option_values[234] = 1; }, nullptr},
        {"interrupted", [] { std::strcpy(player->cause_of_death, "Interrupting"); },
         "Score not registered due to interruption."},
        {"quit", [] { std::strcpy(player->cause_of_death, "Quitting"); }, "Score not registered due to quitting."},
        {"winner who quit",
         [] {
             std::strcpy(player->cause_of_death, "Quitting");
             player->game_won = 1;
         },
         nullptr},
        {"winner in wizard mode",
         [] {
             player->game_won = 1;
             player->score_penalty_flags = 0x2;
         },
         "Score not registered for wizards."},
    };
    for (const auto& c : cases) {
        // The character is rebuilt for each case, because change() writes into the shared player
        // and would otherwise carry its flags into the next.
        make_known_character();
        player->character_dead = 0;  // so that the message is logged
        // Clears the cheat options and their score copies, which an earlier case may have set,
        // along with the numbers just beyond them.
        for (int n = 160; n < 256; n++) options->option_values[n] = 0;
        write_scores({});
        c.change();
        // A value that neither outcome gives, so the -1 or 0 checked below must have been written
        // by this call.
        new_score_slot = 7;
        // Releasing and allocating again empties the log, so the count below covers this case
        // alone.
        release_message_log();
        allocate_message_log();
        // The result is 0 for a refused death as well as a recorded one; only the slot, the file
        // and the log tell them apart.
        run_keys_through_term(" ", [] { EXPECT_EQ(record_death_score(0), 0); });
        if (c.refusal) {
            // Stops here when nothing was logged, since the next line reads entry 0.
            ASSERT_EQ(count_logged_messages(), 1) << c.what;
            EXPECT_STREQ(get_logged_message_text(0), c.refusal) << c.what;
            EXPECT_EQ(read_score_bytes(), "") << c.what;
            EXPECT_EQ(new_score_slot, -1) << c.what;
        } else {
            EXPECT_EQ(count_logged_messages(), 0) << c.what;
            EXPECT_EQ(read_score_bytes().size(), 128u) << c.what;
            EXPECT_EQ(new_score_slot, 0) << c.what;
        }
    }
}

TEST_F(Scores, ARecordGoesAfterEveryRecordAtOrAboveItAndTheFileIsReplacedWhole) {
    // In the third case 300 points pass 500 and both 300s and stop before 100, which is slot 3:
    // equal points rank behind the older entries. The first case starts from an empty file and the
    // last goes behind all the others.
    const struct {
        std::vector<long> stored;
        long points;
        int slot;
        std::vector<std::string> names;
    } cases[] = {
        {{}, 10, 0, {"N"}},
        {{500, 300, 300, 100}, 600, 0, {"N", "A", "B", "C", "D"}},
        {{500, 300, 300, 100}, 300, 3, {"A", "B", "C", "N", "D"}},
        {{500, 300, 300, 100}, 50, 4, {"A", "B", "C", "D", "N"}},
    };
    for (const auto& c : cases) {
        write_scores(lettered(c.stored));
        score_record record = scored(c.points, "N");
        // Asked before the insertion, because the stored record would afterwards count against
        // itself and move the slot.
        EXPECT_EQ(find_score_slot(&record), c.slot) << c.points;
        EXPECT_EQ(insert_score_record(&record), c.slot) << c.points;
        // Read through the handle: it is on the new file.
        EXPECT_EQ(stored_names(), c.names) << c.points;
        EXPECT_EQ(read_score_bytes().size(), 128 * c.names.size());
        // The new content is prepared under the name with ".new" added; nothing may be left there
        // after a success.
        EXPECT_FALSE(fs::exists(score_path() + ".new"));
    }

    // A trailing part of a record is not a record; it goes with the rewrite.
    write_file(score_path(), read_score_bytes().substr(0, 256) + std::string(50, 'Z'));
    // The file was changed behind the open handle, so it has to be opened again before it is read.
    reopen_score_file();
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"A", "B"}));
    score_record last = scored(1, "N");
    EXPECT_EQ(insert_score_record(&last), 2);
    EXPECT_EQ(read_score_bytes().size(), 384u);
}

TEST_F(Scores, AFullFileKeepsItsHundredBestAndNeverLosesARecordToAFailedWrite) {
    std::vector<long> points;
    for (int i = 0; i < score_record_limit; i++) points.push_back(1000 - 5 * i);  // 1000 .. 505
    write_scores(lettered(points));
    std::string full = read_score_bytes();

    // Below all hundred: not entered (the hundredth stays), though a preview would stand 100th.
    score_record low = scored(100, "N");
    // All hundred records are better, which would make the slot 100; it is held at 99, the last
    // place a list can show.
    EXPECT_EQ(find_score_slot(&low), 99);
    EXPECT_EQ(insert_score_record(&low), -1);
    EXPECT_EQ(read_score_bytes(), full);
    // Equal to the hundredth, so it would go behind it and off the end, and is refused like the
    // lower one.
    score_record tie_last = scored(505, "N");
    EXPECT_EQ(find_score_slot(&tie_last), 99);
    EXPECT_EQ(insert_score_record(&tie_last), -1);

    // In the middle: the hundredth falls off.
    score_record middle = scored(752, "N");
    // Record 49 has 1000 - 5 x 49 = 755 points and record 50 has 750, so 752 goes in at slot 50.
    ASSERT_EQ(insert_score_record(&middle), 50);
    std::vector<std::string> names = stored_names();
    ASSERT_EQ(names.size(), 100u);
    EXPECT_EQ(names[49], std::string(1, static_cast<char>('A' + 49)));
    EXPECT_EQ(names[50], "N");
    // The old record 98 has moved down to the last place, and the old record 99 is the one
    // dropped.
    EXPECT_EQ(names[99], std::string(1, static_cast<char>('A' + 98)));

    // The new file cannot be made: the old one stays whole and readable.
    std::string before = read_score_bytes();
    // A directory with something in it takes the name of the new file, so that file can neither be
    // opened nor simply put in its place.
    fs::create_directories(score_path() + ".new/kept");
    score_record top = scored(2000, "T");
    EXPECT_EQ(insert_score_record(&top), -1);
    EXPECT_EQ(read_score_bytes(), before);
    EXPECT_EQ(stored_names().size(), 100u);
    // Set to a real slot, to show that a failed write resets it to -1 and no entry is highlighted
    // as new.
    new_score_slot = 3;
    run_keys_through_term("", [] { EXPECT_EQ(record_death_score(0), 0); });
    EXPECT_EQ(new_score_slot, -1);
    EXPECT_EQ(read_score_bytes(), before);

    // Nor to a disk too full for the new file.
    fs::remove_all(score_path() + ".new");
    {
        // A hundred records need 12800 bytes, so the write breaks off after the file was created.
        // The inner braces end the limit before the checks that follow.
        file_size_limit full(1000);
        EXPECT_EQ(insert_score_record(&top), -1);
    }
    EXPECT_EQ(read_score_bytes(), before);
    // The partly written file has been removed, not left for the next insertion to meet.
    EXPECT_FALSE(fs::exists(score_path() + ".new"));

    // Without a file nothing is found, entered or changed.
    close_score_file();
    new_score_slot = 3;
    EXPECT_EQ(find_score_slot(&top), -1);
    EXPECT_EQ(insert_score_record(&top), -1);
    EXPECT_EQ(record_death_score(0), 0);
    // With no file open the slot is not touched at all, unlike the failed write above, which sets
    // it to -1.
    EXPECT_EQ(new_score_slot, 3);
}

TEST_F(Scores, TheListShowsFiveEntriesAPageNumberedOnAndHighlightsOne) {
    // Six records: five fill the first page and the sixth starts the second.
    std::vector<score_record> records = lettered({900, 800, 700, 600, 500, 400});
    // Replaces the 900 points of A by the character's own 1734. Its date is stored as @ and eight
    // digits and is listed as 2026-01-31, while the other records' "Jan  1 26" is listed as it
    // stands.
    build_score_record(&records[0], "@20260131", "a cave spider");  // the known character
    write_scores(records);
    // The third argument is the slot to highlight, counted from 0, so 1 is the second entry.
    auto list = [] { show_score_list(0, 100, 1, nullptr); };
    // No keys are given, so the dump shows the first page while it waits at its prompt.
    std::string first = run_keys_through_term("", list, {80, 24, true});
    EXPECT_EQ(row(first, 0, true), title_row());
    EXPECT_EQ(row(first, 2, true), "  1.     1734  Hero the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(first, 3, true), "               Killed by a cave spider on dungeon level   3");
    EXPECT_EQ(row(first, 4, true), "               (User 0, Date 2026-01-31, Gold 567, Turn 89012).");
    EXPECT_EQ(row(first, 5, true), "");
    EXPECT_EQ(row(first, 6, true), "  2.      800  B the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(first, 8, true), "               (User 0, Date Jan  1 26, Gold 567, Turn 89012).");
    // Entries start at row 2 and take four rows each, the last one blank. Entry 1 is plain white,
    // and entry 2 at row 6 is yellow through its third line at row 8.
    EXPECT_EQ(dump_row_colours(first, 2).substr(0, 10), "wwwwwwwwww");
    EXPECT_EQ(dump_row_colours(first, 6).substr(0, 10), "yyyyyyyyyy");
    EXPECT_EQ(dump_row_colours(first, 8).substr(15, 10), "yyyyyyyyyy");
    EXPECT_EQ(row(first, 18, true), "  5.      500  E the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(first, 22, true), "");
    EXPECT_EQ(row(first, 23, true), prompt_row());

    // Any key shows the next page, numbered on; escape ends the list at once.
    std::string second = run_keys_through_term("x", list);
    EXPECT_EQ(row(second, 2), "  6.      400  F the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(second, 6), "");
    std::string ended = run_keys_through_term("\\e", list);
    EXPECT_EQ(row(ended, 2).substr(0, 4), "  1.");
    // Escape leaves the entries on the screen and clears only the prompt.
    EXPECT_EQ(row(ended, 23), "");

    // A first entry past the end, or no file, shows nothing.
    EXPECT_EQ(row(run_keys_through_term("", [] { show_score_list(6, 100, -1, nullptr); }), 0), "");
    // The second argument is the slot after the last one shown, so 2 to 2 is an empty range
    // although a third record exists.
    EXPECT_EQ(row(run_keys_through_term("", [] { show_score_list(2, 2, -1, nullptr); }), 0), "");
    close_score_file();
    EXPECT_EQ(row(run_keys_through_term("", list), 0), "");
}

TEST_F(Scores, SmallScreenEntriesTakeSevenRowsTwoAPage) {
    write_scores(lettered({900, 800, 700}));
    small_screen_flag = 1;
    std::string dump = run_keys_through_term("", [] { show_score_list(0, 100, -1, nullptr); });
    const char* expected[] = {
        "  1.      900  A the",
        "               Mole folk Lamplighter, Level 12",
        "               Killed by a rat",
        "               on level   3",
        "               (User 0, Date Jan  1 26,",
        "               Gold 567, Turn 89012).",
        "",
        "  2.      800  B the",
    };
    // The eighth text belongs to row 9: six lines and a blank for the first entry, then the start
    // of the second.
    for (int i = 0; i < 8; i++) EXPECT_EQ(row(dump, 2 + i), expected[i]) << i;
    // Two entries of seven rows fill rows 2 to 15. The third record has to wait for the next page
    // even though there is room below.
    EXPECT_EQ(row(dump, 16), "");
    EXPECT_EQ(row(run_keys_through_term(" ", [] { show_score_list(0, 100, -1, nullptr); }), 2),
              "  3.      700  C the");
}

TEST_F(Scores, ADamagedRecordListsWhatItHoldsWithinItsFields) {
    // No byte of this record is a terminator, so a field read as an ordinary string would run on
    // into the next one.
    std::string bytes(128, 'X');
    score_record other = scored(5, "B");
    std::memcpy(other.race, " 9", 3);         // no such race
    std::memcpy(other.class_index, "-1", 3);  // no such class
    std::memcpy(other.level, "ab", 3);        // no digits
    bytes.append(reinterpret_cast<const char*>(&other), sizeof other);
    // Three bytes more than two records; they must not appear as a third entry, which the check of
    // row 10 confirms.
    write_file(score_path(), bytes + "odd");
    reopen_score_file();
    std::string dump = run_keys_through_term("", [] { show_score_list(0, 100, -1, nullptr); });
    // Points and name stop at 10 and 16 characters, the width of their fields. Race and class that
    // match nothing become "?", and a level without digits becomes 0.
    EXPECT_EQ(row(dump, 2), "  1.XXXXXXXXXX  XXXXXXXXXXXXXXXX the ? ?, Level 0");
    EXPECT_EQ(row(dump, 3), "               Killed by " + std::string(32, 'X') + " on dungeon level XXXX");
    // Cut at the edge of the screen.
    std::string dates = "               (User XXXXXXXX, Date XXXXXXXXXX, Gold XXXXXXXXXX, Turn XXXXXXXXXX).";
    // The line would be 82 characters long, so the closing parenthesis and the full stop fall off.
    EXPECT_EQ(row(dump, 4), dates.substr(0, 80));
    EXPECT_EQ(row(dump, 6), "  2.        5  B the ? ?, Level 0");
    EXPECT_EQ(row(dump, 10), "");
}

TEST_F(Scores, ThePreviewTakesItsPlaceInLightGreenAndANumberOfItsOwn) {
    write_scores(lettered({500, 300, 100}));
    player->peak_experience = 300;  // 300 points: after the 300 already there
    // Points are peak experience plus 100 for each level of the deepest depth, so a depth of 0
    // leaves exactly 300.
    player->deepest_depth = 0;
    std::string dump = run_keys_through_term("", show_score_preview, {80, 24, true});
    EXPECT_EQ(row(dump, 6, true), "  2.      300  B the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(dump, 10, true), "  3.      300  Hero the Mole folk Lamplighter, Level 12");
    // The living character has no cause or day of death yet, so fixed words stand in for both on
    // this line and the next.
    EXPECT_EQ(row(dump, 11, true), "               Killed by nobody (yet!) on dungeon level   3");
    EXPECT_EQ(row(dump, 12, true), "               (User 0, Date TODAY, Gold 567, Turn 89012).");
    EXPECT_EQ(dump_row_colours(dump, 10).substr(0, 4), "GGGG");
    EXPECT_EQ(dump_row_colours(dump, 6).substr(0, 4), "wwww");
    // The last record keeps its place after the preview.
    EXPECT_EQ(row(dump, 14, true), "  4.      100  C the Mole folk Lamplighter, Level 12");
    // C was third in the file and is numbered 4 here: the preview shifts the numbers below it.
    EXPECT_EQ(dump_row_colours(dump, 14).substr(0, 4), "wwww");

    // Behind the tenth: the first five, then the preview among its neighbours.
    std::vector<long> points;
    for (int i = 0; i < 12; i++) points.push_back(1200 - 100 * i);  // 1200 .. 100
    write_scores(lettered(points));
    // The tenth record has 300 points and the eleventh 200, so 250 falls between them at slot 10.
    player->peak_experience = 250;  // slot 10
    std::string top = run_keys_through_term("", show_score_preview);
    EXPECT_EQ(row(top, 18).substr(0, 4), "  5.");
    EXPECT_EQ(row(top, 22), "");
    // The second page starts two slots before the preview, at slot 8 and so number 9. That puts
    // the preview in the middle of the five entries, with J above it and K and L renumbered below.
    std::string around = run_keys_through_term("x", show_score_preview, {80, 24, true});
    EXPECT_EQ(row(around, 2, true), "  9.      400  I the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(around, 6, true), " 10.      300  J the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(around, 10, true), " 11.      250  Hero the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(dump_row_colours(around, 10).substr(0, 4), "GGGG");
    EXPECT_EQ(row(around, 14, true), " 12.      200  K the Mole folk Lamplighter, Level 12");
    EXPECT_EQ(row(around, 18, true), " 13.      100  L the Mole folk Lamplighter, Level 12");

    // Without a file the preview says so.
    close_score_file();
    EXPECT_EQ(row(run_keys_through_term("", show_score_preview), 0), "Score file unavailable. -more-");
}

TEST_F(Scores, TopScoresShowTheListAroundTheNewEntry) {
    std::vector<long> points;
    for (int i = 0; i < 15; i++) points.push_back(1500 - 100 * i);
    write_scores(lettered(points));
    // Slot 12 is the thirteenth entry and too far down for the opening page. The second page
    // starts at slot 10, number 11, and skips what lies between.
    new_score_slot = 12;
    std::string first = run_keys_through_term("", show_top_scores, {80, 24, true});
    EXPECT_EQ(row(first, 18, true).substr(0, 4), "  5.");
    // The new entry is not among the first five, so nothing is highlighted here.
    EXPECT_EQ(dump_row_colours(first, 2).substr(0, 4), "wwww");
    std::string around = run_keys_through_term("x", show_top_scores, {80, 24, true});
    EXPECT_EQ(row(around, 2, true).substr(0, 4), " 11.");
    EXPECT_EQ(row(around, 10, true).substr(0, 4), " 13.");
    // The new entry is already in the file, so it is marked in yellow in its own place; the light
    // green of the preview is not used.
    EXPECT_EQ(dump_row_colours(around, 10).substr(0, 4), "yyyy");
    EXPECT_EQ(dump_row_colours(around, 6).substr(0, 4), "wwww");

    // An early entry: one list from the top; none: the first ten.
    new_score_slot = 1;
    std::string early = run_keys_through_term("", show_top_scores, {80, 24, true});
    // Slot 1 is the second entry, at row 6 of the first page.
    EXPECT_EQ(dump_row_colours(early, 6).substr(0, 4), "yyyy");
    new_score_slot = -1;
    // The file holds fifteen records, so the end after number 10 comes from the limit of ten and
    // not from running out of entries.
    std::string ten = run_keys_through_term("xx", show_top_scores);  // two pages, then the list ends
    EXPECT_EQ(row(ten, 18).substr(0, 4), " 10.");
    EXPECT_EQ(row(ten, 23), "");

    close_score_file();
    EXPECT_EQ(row(run_keys_through_term("", show_top_scores), 0), "Score file unavailable. -more-");
}

}  // namespace
