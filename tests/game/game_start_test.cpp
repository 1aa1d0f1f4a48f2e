/*
 * Tests start-up from an unloaded state: building the library paths, drawing the news and status
 * lines, loading the data files, checking the references between them and releasing it all. Most
 * tests make a test_library, alter a file or a loaded table, run init_game_data or a single step
 * of it, and then compare the global tables, the screen or the captured messages. Since all of
 * that state is global, the fixture releases the game data before each test, and hooks a test
 * installs are put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/cross_references.h"
#include "data/object_records.h"
#include "data/player_records.h"
#include "data/record_cache.h"
#include "data/startup.h"
#include "game/game_start.h"
#include "interface/display_flags.h"
#include "foundation/colour.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "objects/object_record.h"
#include "interface/options.h"
#include "screens/pictures.h"
#include "support/data_file.h"
#include "support/headless.h"
#include "support/test_library.h"
#include "world/level_layers.h"

namespace {

// The terminal's action hook is a plain function pointer and carries no object, so the watching
// test and the hook it replaced are kept in static members. One test at a time can watch.
class StartUp : public HeadlessTermTest {
protected:
    // Start-up begins with nothing loaded, as in the program (other suites keep a library).
    void SetUp() override {
        release_game_data();
        HeadlessTermTest::SetUp();
    }
    // Takes the column first, while row_text and the stored cells go by row: column 4 of row 1 on
    // an 80 wide screen is cell 84.
    char cell_colour(int column, int row) const {
        return headless_colour_letter(screen.colours[row * screen.width + column]);
    }
    std::string row_text(int row) const {
        return std::string(screen.chars.begin() + row * screen.width, screen.chars.begin() + (row + 1) * screen.width);
    }
    // The last row as shown after each refresh, trailing blanks cut, repeats dropped.
    std::vector<std::string> shown_status_lines;
    static StartUp* watching;
    static term_action_hook saved_action;
    // Looks at the row once a refresh is done, so it records what was really shown. Each action is
    // passed on to the saved hook, or the terminal would stop working while watched.
    static int watch_refreshes(int code, int value) {
        if (code == term_action_refresh_done) {
            std::string row = watching->row_text(23);
            // On a blank row the search finds nothing and the sum wraps to 0, so the whole row is
            // erased and an empty string is logged.
            row.erase(row.find_last_not_of(' ') + 1);
            auto& lines = watching->shown_status_lines;
            // A line is dropped when it equals the one just before it; the same text coming back
            // later is logged again.
            if (lines.empty() || lines.back() != row) lines.push_back(row);
        }
        return saved_action(code, value);
    }
    // Needs the terminal that SetUp opened, and must be called before the code whose status lines
    // are wanted.
    void watch_status_row() {
        watching = this;
        saved_action = current_term->action_hook;
        current_term->action_hook = watch_refreshes;
    }
    void TearDown() override {
        // The hook is restored while the terminal is still open, and just for a test that watched;
        // otherwise saved_action does not belong to this terminal.
        if (watching == this) current_term->action_hook = saved_action;
        watching = nullptr;
        HeadlessTermTest::TearDown();
    }
};

StartUp* StartUp::watching = nullptr;
term_action_hook StartUp::saved_action = nullptr;

// The root keeps its closing slash while the folder paths have none.
TEST_F(StartUp, PathsAreTheLibraryAndItsElevenFolders) {
    build_lib_paths("/games/lib/");
    EXPECT_STREQ(lib_dir, "/games/lib/");
    EXPECT_STREQ(lib_edit_dir, "/games/lib/edit");
    EXPECT_STREQ(lib_save_dir, "/games/lib/save");
    EXPECT_STREQ(data_cache_folder, "/games/lib/data");
    EXPECT_STREQ(random_line_folder, "/games/lib/file");
    build_lib_paths("/other/");  // rebuilding releases the old strings
    EXPECT_STREQ(lib_apex_dir, "/other/apex");
    release_lib_paths();
    EXPECT_EQ(lib_xtra_dir, nullptr);
}

// The column is half the free width, rounded down: 6 characters leave 74, so column 37; 78 leave
// 2, so column 1; 79 leave 1, so column 0.
TEST_F(StartUp, StatusLinesAreCentredOnTheLastRow) {
    const struct {
        std::string text;
        int column;
    } cases[] = {{"[Done]", 37}, {std::string(78, 'x'), 1}, {std::string(79, 'x'), 0}, {std::string(80, 'x'), 0}};
    for (const auto& c : cases) {
        // Red text at the left edge would show up in the row or colour check if the status line
        // did not clear the row first.
        term_put_text_at(0, 23, -1, colour_red, "old text");
        show_start_up_status(c.text.c_str());
        EXPECT_EQ(row_text(23), std::string(c.column, ' ') + c.text + std::string(80 - c.column - c.text.size(), ' '));
        EXPECT_EQ(cell_colour(c.column, 23), 'w');
    }
}

// The first empty line ends the text and starts the colour masks, the first mask belonging to the
// first text row. Here "rrr  Gx" colours row 0: columns 0 to 2 red, column 5 in G, and the blanks
// and the unknown 'x' stay white.
TEST_F(StartUp, NewsMasksColourTheTextBelowThem) {
    test_library lib;
    lib.write("file/news.txt", "abcdefg\nsecond\nthird\n\nrrr  Gx\n\nrrrr\n");
    show_news_screen();
    EXPECT_EQ(row_text(0).substr(0, 8), "abcdefg ");
    EXPECT_EQ(row_text(2).substr(0, 6), "third ");
    EXPECT_EQ(std::string({cell_colour(0, 0), cell_colour(2, 0), cell_colour(3, 0), cell_colour(4, 0),
                           cell_colour(5, 0), cell_colour(6, 0)}),
              "rrwwGw");
    EXPECT_EQ(cell_colour(0, 1), 'w');  // the mask section ended at the empty line

    lib.write("file/news.txt", "one\nrrr\n");  // no empty line: all text
    show_news_screen();
    EXPECT_EQ(row_text(1).substr(0, 4), "rrr ");
    EXPECT_EQ(cell_colour(0, 1), 'w');

    // The previous news is still on the screen at this point, so a blank row also shows that old
    // text is cleared.
    small_screen_flag = 1;  // a missing small-screen file leaves the screen blank
    show_news_screen();
    small_screen_flag = 0;
    EXPECT_EQ(row_text(0), std::string(80, ' '));
}

TEST_F(StartUp, InitialisesEveryStepAndReleasesEverything) {
    test_library lib;
    // The basic preference file is read from the pref folder, its includes from pref or the
    // user data folder.
    lib.write("pref/pref.prf", "Y:use_metric\n%:mine.prf\n");
    // Y turns an option on and X turns it off. With one option in each file, the two option checks
    // further down show that both files were read.
    lib.write("home/mine.prf", "X:quick_messages\n");
    captured_warnings warnings;
    // Watching starts before the load so that the first status line is not missed.
    watch_status_row();
    init_game_data();
    // Cuts the blanks that centring puts in front, so that the texts can be compared whatever
    // their length.
    for (std::string& line : shown_status_lines) line.erase(0, line.find_first_not_of(' '));
    // The empty first entry is a refresh made while the last row was still blank. The rest follows
    // the loading order, so a step that is added or moved must change this list too.
    EXPECT_EQ(shown_status_lines,
              (std::vector<std::string>{
                  "", "[Initializing array sizes...]", "[Initializing arrays... (features)]",
                  "[Initializing arrays... (objects)]", "[Initializing arrays... (artifacts)]",
                  "[Initializing arrays... (set items)]", "[Initializing arrays... (ego-items)]",
                  "[Initializing arrays... (monsters)]", "[Initializing arrays... (vaults)]",
                  "[Initializing arrays... (histories)]", "[Initializing arrays... (races)]",
                  "[Initializing arrays... (classes)]", "[Initializing arrays... (flavors)]",
                  "[Initializing arrays... (chests)]", "[Initializing arrays... (magic)]",
                  "[Initializing arrays... (prices)]", "[Initializing arrays... (owners)]",
                  "[Initializing arrays... (other)]", "[Initializing arrays... (alloc)]",
                  "[Loading basic user pref file...]", "[Initialization complete]"}));
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_EQ(row_text(0).substr(0, 20), "   The Crypt Wardens");
    EXPECT_EQ(cell_colour(1, 0), 'r');
    EXPECT_EQ(cell_colour(7, 1), 'G');
    // The score file is made in the user data folder; the library is not written.
    EXPECT_TRUE(std::filesystem::exists(lib.home + "/scores.raw"));
    EXPECT_TRUE(std::filesystem::is_empty(lib.path("apex")));
    // Set members know their set; the tables and arrays exist.
    EXPECT_EQ(artifact_table[1].set_index, 1);
    EXPECT_EQ(artifact_table[3].set_index, 1);
    EXPECT_EQ(object_alloc_count, 4);
    EXPECT_EQ(monster_alloc_count, 2);
    ASSERT_NE(cave_flags, nullptr);
    // Row 65, column 255 at 256 flags to a row is index 16895, far enough in to show that the
    // array covers the whole level.
    EXPECT_EQ(cave_flags[65 * 256 + 255], 0);
    EXPECT_EQ(options->option_values[opt_quick_messages], 0);
    EXPECT_EQ(options->option_values[opt_use_metric], 1);
    EXPECT_EQ(options->base_delay_factor, 1);
    EXPECT_STREQ(get_interned_text(1), "on sale");
    ASSERT_NE(message_log, nullptr);
    // The level's 64 object records and the 47 inventory slots, empty and writable.
    ASSERT_NE(object_list, nullptr);
    ASSERT_NE(inventory, nullptr);
    // Slot 0 is never handed out, because index 0 stands for no object; an empty list therefore
    // has a maximum of 1 and a count of 0.
    EXPECT_EQ(object_max, 1);
    EXPECT_EQ(object_count, 0);
    EXPECT_EQ(object_list[63].kind, 0);
    EXPECT_EQ(inventory[inventory_size - 1].kind, 0);
    object_list[63].kind = inventory[inventory_size - 1].kind = 1;

    release_game_data();
    EXPECT_EQ(object_list, nullptr);
    EXPECT_EQ(inventory, nullptr);
    EXPECT_EQ(object_alloc_table, nullptr);
    EXPECT_EQ(cave_feature, nullptr);
    EXPECT_EQ(limits, nullptr);
    EXPECT_EQ(lib_dir, nullptr);
    EXPECT_EQ(message_log, nullptr);
    EXPECT_EQ(interned_texts, nullptr);
    release_game_data();  // a second release finds nothing to free
}

// The filler is no score table, so an unchanged file shows that start-up neither rewrites nor
// rejects what it finds.
TEST_F(StartUp, AnExistingScoreFileIsKeptAsItIs) {
    test_library lib;
    lib.write("home/scores.raw", std::string(300, 's'));
    init_game_data();
    EXPECT_EQ(lib.read("home/scores.raw"), std::string(300, 's'));
}

TEST_F(StartUp, AMissingNewsOrScoreFileGivesTheLibraryAdvice) {
    const struct {
        const char* removed;
        const char* first_warning;  // %s: the file's full path
        const char* file;
    } cases[] = {
        {"file/news.txt", "Cannot access the '%s' file!", "file/news.txt"},
        {"home", "Cannot create the '%s' file!", "home/scores.raw"},  // the score file cannot be made
    };
    for (const auto& c : cases) {
        // Each case gets a library of its own, so what one case removes is present again for the
        // next.
        test_library lib;
        std::filesystem::remove_all(lib.path(c.removed));
        captured_warnings warnings;
        // The fatal text itself is short; the file's name and the advice arrive as warnings before
        // it.
        EXPECT_EQ(run_until_fatal(init_game_data), "Fatal Error.") << c.removed;
        std::string first = c.first_warning;
        first.replace(first.find("%s"), 2, lib.path(c.file));
        EXPECT_EQ(warnings.lines,
                  (std::vector<std::string>{first, "The 'lib' directory is probably missing or broken.",
                                            "Perhaps the archive was not extracted correctly.",
                                            "See the 'README' file for more information."}))
            << c.removed;
    }
}

// Nothing else takes the data messages here: a broken file reports on the message line and
// waits at -more- before the program stops.
TEST(StartUpMessages, ADataFileErrorIsReportedOnTheMessageLine) {
    // This test does not use the StartUp fixture, so it releases the game data itself, here and at
    // the end.
    release_game_data();
    test_library lib;
    lib.write("edit/vault.txt", "V:1.1.0\nN:1:a\nQ:1\n");
    report_hook saved_fatal = fatal_error_hook;
    // The replacement throws so that a fatal stop would return to the test instead of ending the
    // program; a null text becomes an empty one.
    fatal_error_hook = [](const char* text) { throw fatal_stop{text ? text : ""}; };
    std::string fatal;
    // The script holds a single escape, which answers the first -more-. The next wait finds no key
    // and ends the run, so the fatal hook is never reached and the text stays empty.
    std::string dump = run_keys_through_term("\\e", [&] {
        try {
            init_game_data();
        } catch (const fatal_stop& stop) {
            fatal = stop.text;
        }
    });
    fatal_error_hook = saved_fatal;
    EXPECT_EQ(fatal, "");  // the second -more- is still waiting for its key
    EXPECT_EQ(dump.substr(0, dump.find('\n')),
              "Record 1 contains a 'undefined directive' error. Parsing 'Q:1'. -more-");
    // The status line still names the vaults, which shows that loading stopped at that file.
    EXPECT_NE(dump.find("[Initializing arrays... (vaults)]"), std::string::npos);
    release_game_data();
    EXPECT_EQ(data_message_hook, nullptr);
}

// The result is the number of kinds written, with pairs that match no kind left out, so it can be
// smaller than the store's row.
TEST_F(StartUp, StoreRowsFindTheirKindsAndSkipMissingOnes) {
    test_library lib;
    init_game_data();
    int16_t kinds[store_stock_pairs];
    // Store 0 stocks 39:0 four times and 77:0 six times: kinds 1 and 2 of the fixture.
    ASSERT_EQ(find_store_stock_kinds(0, kinds, store_stock_pairs), 10);
    // The first four entries are kind 1 and the next six kind 2, so index 4 is where the second
    // pair begins.
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[4], 2);
    // Store 2's 23:4 twice matches kind 3; no other pair of its row names a kind here.
    ASSERT_EQ(find_store_stock_kinds(2, kinds, store_stock_pairs), 2);
    EXPECT_EQ(kinds[1], 3);
    EXPECT_EQ(find_store_stock_kinds(5, kinds, store_stock_pairs), 0);
    EXPECT_EQ(find_store_stock_kinds(7, kinds, store_stock_pairs), 0);
    EXPECT_EQ(store_stock_table[8][31][0], 93);
    EXPECT_EQ(store_stock_table[8][31][1], 3);
}

// The tables are damaged after a good load, and the check is then run directly. Of the seven
// changes, the two marked as defined must not be reported, which leaves five.
TEST_F(StartUp, DanglingReferencesAreReportedByFileAndRecord) {
    test_library lib;
    init_game_data();
    terrain_table[2].mimic = 0;  // defined
    artifact_table[3].sval = 99;
    set_item_table[1].elements[1].artifact = 2;
    // Class choices are a bit set with one bit per class number, so bit 5 allows class 5.
    p_race_table[1].class_choices |= 1u << 5;
    p_class_table[1].start_items[0].sval = 7;
    shop_own_table[1].owner_race = 1;  // defined
    p_race_table[0].history_chart = 3;
    captured_data_messages messages;
    EXPECT_EQ(check_data_cross_references(), 5);
    // The messages come in the checker's own order, not in that of the changes above. Set members
    // and start items are counted from 1 in the text, so elements[1] is member 2 and
    // start_items[0] is item 1.
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{
                  "set_item.txt record 1: member 2 is artifact 2, which is not defined",
                  "artifact.txt record 3: no object kind has tval 23 and sval 99",
                  "p_race.txt record 1: class 5 may be chosen but is not defined",
                  "p_race.txt record 0: history chart 3 has no complete entry",
                  "p_class.txt record 1: start item 1 has tval 39 and sval 7, no object kind",
              }));
}

TEST_F(StartUp, ADanglingReferenceStopsStartUpBeforeTheArraysAreBuilt) {
    test_library lib;
    // The file defines records 0 and 2, so the mimic number 3 points at nothing.
    lib.write("edit/terrain.txt", "V:1.1.0\nN:0:nothing\nG: :d\nN:2:secret door\nG:#:W\nM:3\n");
    captured_data_messages messages;
    std::string fatal;
    try {
        init_game_data();
    } catch (const fatal_stop& stop) {
        fatal = stop.text;
    }
    EXPECT_EQ(fatal, "The data files refer to records that do not exist.");
    // The fatal text says just that references are broken; the file and record at fault are named
    // in the data message.
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"terrain.txt record 2: mimics feature 3, which is not defined"}));
    // A null layer shows that the stop came before the level arrays were allocated.
    EXPECT_EQ(cave_feature, nullptr);
}

TEST_F(StartUp, FewerThan96TerrainRecordsStopStartUp) {
    test_library lib;
    std::string limits_text = lib.read("edit/limits.txt");
    // One below the minimum is the nearest failing value. If the limits file no longer held this
    // text, replace would throw and the test would fail rather than pass unnoticed.
    lib.write("edit/limits.txt", limits_text.replace(limits_text.find("M:F:96"), 6, "M:F:95"));
    EXPECT_EQ(run_until_fatal(init_game_data), "The limits file must give at least 96 terrain features.");
    EXPECT_EQ(cave_feature, nullptr);
}

// Runs against the source library instead of the small test one, and is skipped, not failed, while
// a data file or the news is absent.
TEST_F(StartUp, TheRealLibraryStartsAndItsReferencesHold) {
    std::string source = CW_SOURCE_LIB;
    for (const data_file_kind& kind : data_file_kinds) {
        if (!std::filesystem::exists(source + "/edit/" + kind.name + ".txt"))
            GTEST_SKIP() << "lib/edit has no " << kind.name << ".txt yet";
    }
    if (!std::filesystem::exists(source + "/file/news.txt")) GTEST_SKIP() << "lib/file has no news.txt yet";
    test_library lib(source);
    captured_data_messages messages;
    init_game_data();
    // Start-up has already made this check; calling it again gives the count itself, and the
    // captured messages cover both passes.
    EXPECT_EQ(check_data_cross_references(), 0);
    EXPECT_TRUE(messages.lines.empty());
}

}  // namespace
