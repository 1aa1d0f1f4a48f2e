// Preference dumps: cutting old blocks out of the player's file, the options block, its
// failures, and a dump that loads back into the same settings.
#include "screens/pref_dumps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "data/object_records.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/term.h"
#include "interface/intern.h"
#include "interface/message_line.h"
#include "interface/prefs.h"
#include "objects/autoinscriptions.h"
#include "objects/record_prefs.h"
#include "platform/files.h"
#include "screen_fixture.h"
#include "screens/macro_editor.h"
#include "interface/options.h"
#include "support/data_file.h"
#include "support/temp_folder.h"

namespace {

// Builds one well-formed block: the begin marker line, the body as given, the end marker line. The
// body must end with a newline, since the end marker follows it directly; a body that is itself a
// block nests a foreign marker pair inside.
std::string block(const std::string& title, const std::string& body) {
    const std::string marker = dump_marker_prefix;
    return marker + " begin " + title + "\n" + body + marker + " end " + title + "\n";
}

// Each test gets its own temporary folder as the user data folder, and the base name "Wren" makes
// Wren.prf the file that cmd_dump_options offers.
class PrefDumps : public ScreenTest {
protected:
    temp_folder home;
    void SetUp() override {
        ScreenTest::SetUp();
        use_user_data_folder(home.path().c_str());
        std::snprintf(options->savefile_base_name, sizeof options->savefile_base_name, "Wren");
    }
    void TearDown() override {
        // The folder setting is dropped before the fixture's home member goes away, so it does not
        // outlive the folder it names.
        use_user_data_folder(nullptr);
        ScreenTest::TearDown();
    }
    // Dumps the options to the offered file name; the message line's text.
    std::string dump_options() {
        // Cleared first, so that row 0 holds the message of this dump alone when a test dumps more
        // than once.
        message_line_shown = 0;
        message_line_column = 0;
        std::string screen = run_keys_through_term("\\r", [] { cmd_dump_options(0, "Dump options"); });
        std::string line = dump_row(screen, 0);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string.
        return line.erase(line.find_last_not_of(' ') + 1);
    }
};

TEST_F(PrefDumps, RemovingBlocksKeepsEverythingElseAndNeverShortensADamagedFile) {
    const std::string opts = block("Dump options", "Y:use_metric\n");
    const std::string keys = block("Dump Keymaps", "A:V\nC:0:K\n");
    const std::string long_line(3000, 'x');
    // The first case is rewritten, and the rewrite also ends the unfinished last line "end" with a
    // newline. The second has nothing to cut, so even its missing newline stays. In the third,
    // rfind("#=") finds the start of the end marker and the text is cut there; removing up to the
    // end of the file would lose the player's "tail".
    struct { const char* name; std::string before, after; } cases[] = {
        {"two blocks of the title and one of another", "top\n" + opts + "mid\n" + keys + opts + long_line + "\nend",
         "top\nmid\n" + keys + long_line + "\nend\n"},
        {"no block: not rewritten", "a\nb", "a\nb"},
        {"a begin without its end", "a\n" + opts.substr(0, opts.rfind("#=")) + "tail\n",
         "a\n" + opts.substr(0, opts.rfind("#=")) + "tail\n"},
        {"a foreign marker inside", block("Dump options", keys) + "z\n", block("Dump options", keys) + "z\n"},
    };
    for (auto& c : cases) {
        home.write("f.prf", c.before);
        remove_dump_block(home.file("f.prf").c_str(), "Dump options");
        EXPECT_EQ(home.read("f.prf"), c.after) << c.name;
    }
    remove_dump_block(home.file("missing.prf").c_str(), "Dump options");
    EXPECT_FALSE(home.exists("missing.prf"));
    // The distance to a default iterator counts the folder's entries; the 1 is f.prf itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1) << "no temporary file left";
}

TEST_F(PrefDumps, AFailureWhileRewritingLeavesTheFileAsItWas) {
    const std::string text = "a\n" + block("Dump options", "X:use_metric\n") + "b\n";
    for (int fail_at : {1, 2, 3, 4}) {  // create, write, close, rename
        home.write("f.prf", text);
        platform_arm_file_faults(fail_at, 0);
        std::string screen = run_keys_through_term("", [&] { remove_dump_block(home.file("f.prf").c_str(), "Dump options"); });
        // Disarmed before the checks, so that no fault can hit anything but the rewrite.
        platform_arm_file_faults(0, 0);
        if (fail_at == 1) {
            EXPECT_NE(screen.find("Failed to create temporary file"), std::string::npos) << screen;
        }
        // The options block is still in the expected text: a failed rewrite must not remove even
        // the part it was asked to remove.
        EXPECT_EQ(home.read("f.prf"), text) << fail_at;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1) << fail_at;
    }
}

TEST_F(PrefDumps, DumpingTwiceLeavesOneBlockAtTheEndAndOtherBlocksStay) {
    home.write("Wren.prf", "# mine\n" + block("Dump Keymaps", "A:V\nC:0:K\n") + "Y:show_lists\n");
    EXPECT_EQ(dump_options(), "Dumped options");
    // Changed between the dumps, so that Y:use_metric further down can only come from the second
    // block.
    options->option_values[opt_use_metric] = 1;
    EXPECT_EQ(dump_options(), "Dumped options");
    std::string text = home.read("Wren.prf");
    const std::string begin = std::string(dump_marker_prefix) + " begin Dump options\n";
    // First and last match are the same place when the marker occurs once. Both would also be npos
    // with no marker at all, which the next check rules out.
    ASSERT_EQ(text.find(begin), text.rfind(begin));
    EXPECT_EQ(text.find("# mine\n" + block("Dump Keymaps", "A:V\nC:0:K\n") + "Y:show_lists\n" + begin), 0u);
    EXPECT_NE(text.find("\n\n#  options definitions\n\n# Option 'Rogue-like commands'\nX:rogue_like_commands\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("Y:use_metric\n"), std::string::npos);
    EXPECT_NE(text.find("Y:birth_preserve\n"), std::string::npos);
    // The birth option above is dumped, while these adult and score names must not appear.
    EXPECT_EQ(text.find("adult_point_based"), std::string::npos);
    EXPECT_EQ(text.find("score_live"), std::string::npos);
    EXPECT_EQ(text.find("W:"), std::string::npos) << "no sub-window term is open";
    EXPECT_TRUE(text.ends_with("\n\n\n# *Warning!*  The lines above are an automatic dump.\n"
                               "# Don't edit them; changes will be deleted and replaced automatically.\n" +
                               std::string(dump_marker_prefix) + " end Dump options\n"));
}

TEST_F(PrefDumps, EscapeWritesNothingAndAFailedOpenOrWriteSaysFailed) {
    run_keys_through_term("\e", [] { cmd_dump_options(0, "Dump options"); });
    EXPECT_FALSE(home.exists("Wren.prf"));
    // A directory under the file's name makes opening it for writing fail.
    std::filesystem::create_directory(home.file("Wren.prf"));
    EXPECT_EQ(dump_options(), "Failed");
    std::filesystem::remove(home.file("Wren.prf"));
    // A device that takes no data: the writes fail when the file is closed.
    std::filesystem::create_symlink("/dev/full", home.file("Wren.prf"));
    EXPECT_EQ(dump_options(), "Failed");
    // A name the path cannot hold writes nothing anywhere.
    use_user_data_folder((home.path() + "/" + std::string(1000 - home.path().size(), 'd')).c_str());
    // The folder path is 1001 characters whatever the length of home, because the run of d's
    // shrinks as home grows; the long base name comes on top.
    std::snprintf(options->savefile_base_name, sizeof options->savefile_base_name, "%s", std::string(30, 'n').c_str());
    EXPECT_EQ(dump_options(), "Failed");
    // The one entry is the symbolic link from the step before.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
}

TEST_F(PrefDumps, ADumpLoadsBackIntoTheSameSettings) {
    // Three object kinds, an interned autoinscription and a sub-window term.
    test_limits sizes;
    // Four counts the unused entry 0, so the kinds in play are 1 to 3.
    sizes.record.object_kind_count = 4;
    object_kind kinds[4]{};
    kinds[1].tval = 5, kinds[1].sval = 1;
    kinds[2].tval = 23, kinds[2].sval = 2;
    kinds[3].tval = 23, kinds[3].sval = 3;
    object_kind* saved_kinds = object_kind_table;
    object_kind_table = kinds;
    allocate_intern_table();
    reset_autoinscriptions();
    term sub{};
    term_create(&sub, 20, 10, 16);
    term_table[1] = &sub;
    install_record_pref_lines();  // the kinds' lines, as the game links them

    options->option_values[opt_use_metric] = 1;
    options->option_values[opt_quick_messages] = 0;
    // Bits 6 and 12 of window 1. Bit 6 comes out in the file as W:1:6:1, that is window, bit, on.
    options->window_flags[1] = (1u << 6) | (1u << 12);
    set_kind_autoinscription(2, "@w1:cursed?");
    kinds[3].squelch = 2;
    EXPECT_EQ(dump_options(), "Dumped options");
    const option_record before = *options;

    // All that was dumped is wiped first, so a setting can match again only if the file brought it
    // back.
    reset_option_record();
    reset_autoinscriptions();
    kinds[3].squelch = 0;
    // Neither 0 nor a likely result, so a load that never ran cannot pass.
    int loaded = -2;
    std::string screen = run_keys_through_term("", [&] { loaded = load_pref_file("Wren.prf"); });
    EXPECT_EQ(loaded, 0) << screen;
    EXPECT_EQ(std::memcmp(options->option_values, before.option_values, 160), 0);
    EXPECT_EQ(options->window_flags[1], before.window_flags[1]);
    EXPECT_STREQ(kind_autoinscription_text(2), "@w1:cursed?");
    EXPECT_EQ(kinds[3].squelch, 2);
    EXPECT_NE(home.read("Wren.prf").find("# Window 'Term-1', Flag 'Display messages'\nW:1:6:1\n"), std::string::npos);

    // The table entry goes before the term is released, and the kind table is put back before
    // return, because sub and kinds live on this stack frame. The checks above are EXPECT, not
    // ASSERT, so a failed one does not skip this.
    term_table[1] = nullptr;
    term_release(&sub);
    release_autoinscriptions();
    release_intern_table();
    object_kind_table = saved_kinds;
}

}  // namespace
