// The character dump built on the known character: its sections in order, the equipment,
// quiver, pack and home lists, specialties, a dead character's messages, the notes table with
// its skip and wrapping rules, the options, the line limit; and writing it to a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/chosen_records.h"
#include "data/startup.h"
#include "dump_fixture.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/object_names.h"
#include "objects/store_record.h"
#include "platform/files.h"
#include "screens/character_dump.h"
#include "screens/notes.h"
#include "interface/options.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// Builds the dump of a known character into a canvas of text and colours, checks it line by line,
// then writes that canvas to files in the fixture's folder. A test changes the player, slots,
// stores or notes first and calls build_dump after, since the lines read are those of the latest
// build. Sections are located by heading with find_line, which gives -1 for an absent one, and
// their contents by fixed offsets from there. The writing tests use a helper that builds, answers
// the overwrite question from a script and returns the writer's result.
const std::string separator(60, '=');

// The name comes from describe_object itself, so the lists are tested for label, order and place,
// not for the wording of object names. The last two arguments must ask for the same detail as the
// dump does.
std::string named(char label, const object& obj) {
    char name[object_name_size];
    describe_object(name, &obj, true, 3);
    return std::string(1, label) + ") " + name;
}

class CharacterDump : public DumpTest {};

TEST_F(CharacterDump, SectionsInOrderForALivingCharacter) {
    // One object each for the equipment, quiver and pack lists. The quiver one sits at offset 2
    // and is labelled with that digit, where the other lists use letters.
    slots[slot_weapon] = carried(3);
    slots[quiver_first_slot + 2] = carried(2);
    slots[0] = carried(1);
    // Filling a slot directly does not update this count, so it is set by hand.
    player->equipment_count = 1;
    player->learned_specialties[0] = 20;
    player->learned_specialties[1] = 3;
    player->specialties_in_use = 1;  // Evasion is forgotten
    // One score option is turned on so that the list shows a yes among the noes.
    options->option_values[opt_score_hear] = 1;
    const int count = build_dump();
    const std::vector<std::string> lines = dump_lines();
    // Asserted rather than expected, because the table below indexes lines up to 99.
    ASSERT_EQ(count, 100);
    const struct {
        int line;
        std::string text;
    } want[] = {
        {0, "  [Cryptward 1.1.0u Character Dump]"},
        {1, ""},
        {28, ""},
        {29, ""},
        {30, "  [Resistances and Powers]"},
        {31, ""},
        {32, "      abcdefghijkl@            abcdefghijkl@"},
        {41, ""},
        {42, "      abcdefghijkl@            abcdefghijkl@"},
        {51, ""},
        {52, ""},
        {53, "  [Specialty Abilities]"},
        {54, ""},
        {55, "Armsman "},
        {56, "Evasion (forgotten)"},
        {57, ""},
        {58, ""},
        {59, "  [Stat Breakdown]"},
        {60, ""},
        {61, "Stat Intrnl Rce Cls Oth Actual Currnt     abcdefghijkl@"},
        {68, ""},
        {69, "  [Character Equipment]"},
        {70, ""},
        {71, named('a', slots[slot_weapon])},
        {72, ""},
        {73, "         [Quiver]"},
        {74, named('2', slots[quiver_first_slot + 2])},
        {75, ""},
        {76, ""},
        {77, "  [Character Inventory]"},
        {78, ""},
        {79, named('a', slots[0])},
        {80, ""},
        {81, ""},
        {82, "Hero the Mole folk Lamplighter"},
        {83, "Began the quest."},
        {84, separator},
        {85, "                        CHAR."},
        {86, "|   TURN  |  LOCATION  |LEVEL| EVENT"},
        {87, separator},
        {88, separator},
        {89, "|    89012| Level   3  | 12  |  Still alive"},
        {90, separator},
        {91, ""},
        {92, "  [Options]"},
        {93, ""},
        {94, "Score: Peek into object creation                 : no  (score_peek)"},
        {95, "Score: Peek into monster creation                : yes (score_hear)"},
        {99, "Score: Allow player to avoid death               : no  (score_live)"},
    };
    for (const auto& w : want) EXPECT_EQ(lines[w.line], w.text) << w.line;
    // Page 0 one line lower, the grids and the breakdown rows in their places.
    EXPECT_EQ(lines[2].substr(0, 15), " Name    : Hero");
    EXPECT_EQ(lines[18], "                            (Character Abilities)");
    EXPECT_EQ(lines[33].substr(0, 6), " Acid:");
    EXPECT_EQ(lines[40].substr(0, 6), " Dark:");
    EXPECT_EQ(lines[43].substr(0, 6), "S.Dig:");
    EXPECT_EQ(lines[50].substr(0, 6), "HLife:");
    EXPECT_EQ(lines[62].substr(0, 5), "Str: ");
    EXPECT_EQ(lines[67].substr(0, 5), "Chr: ");
    EXPECT_EQ(line_colours(56), std::string(19, 'g'));
    // Event text starts at column 31; the 12 characters are a blank and "Still alive".
    EXPECT_EQ(line_colours(89).substr(31), std::string(12, 'v'));
    EXPECT_EQ(find_line("  [Home Inventory]"), -1);
    EXPECT_EQ(find_line("  [Last Messages]"), -1);
}

TEST_F(CharacterDump, NoEquipmentSectionWithoutEquipmentAndAHomeOnlyWhenItHoldsSomething) {
    build_dump();
    EXPECT_EQ(find_line("  [Character Equipment]"), -1);
    int pack = find_line("  [Character Inventory]");
    ASSERT_GT(pack, 0);
    EXPECT_EQ(line_text(pack - 1), "");
    // The heading, a blank, no entries and two closing blanks put the next section four lines on;
    // one object would make it five.
    EXPECT_EQ(line_text(pack + 4), "Hero the Mole folk Lamplighter");  // an empty list
    EXPECT_EQ(find_line("  [Home Inventory]"), -1);

    // A reference, so that the stock goes into the store the dump reads.
    store& home = stores[store_home];
    home.stock[0] = carried(1);
    home.stock[1] = carried(2);
    home.stock_count = 2;
    build_dump();
    pack = find_line("  [Character Inventory]");
    // The empty pack takes its four lines as before. The home then adds a heading, a blank, two
    // entries and two blanks, which puts the notes at offset 10.
    EXPECT_EQ(line_text(pack + 4), "  [Home Inventory]");
    EXPECT_EQ(line_text(pack + 6), named('a', home.stock[0]));
    EXPECT_EQ(line_text(pack + 7), named('b', home.stock[1]));
    EXPECT_EQ(line_text(pack + 10), "Hero the Mole folk Lamplighter");
}

TEST_F(CharacterDump, ADeadCharacterShowsItsLastMessagesAndEndsTheTableWithTwoSeparators) {
    player->character_dead = 1;
    // The numbers keep the messages distinct, since repeats of one text would be counted up
    // instead of logged as separate lines.
    for (int i = 1; i <= 20; i++) log_message(("Message " + std::to_string(i)).c_str(), message_type_generic);
    put_note(100, 0, 1, note_kind_player, "Set out.");
    put_note(89012, 3, 12, note_kind_death, "Killed by a cave spider.");
    build_dump();
    const int heading = find_line("  [Last Messages]");
    ASSERT_GT(heading, 0);
    EXPECT_EQ(line_text(heading - 1), "");
    // The last 15 of the 20 messages are shown, oldest first: i = 0 is Message 6 and i = 14 is
    // Message 20.
    for (int i = 0; i < 15; i++) EXPECT_EQ(line_text(heading + 2 + i), "> Message " + std::to_string(i + 6));
    EXPECT_EQ(line_text(heading + 17), "");
    EXPECT_EQ(line_text(heading + 19), "  [Character Inventory]");  // no equipment

    const int table = find_line("|   TURN  |  LOCATION  |LEVEL| EVENT");
    // The death note has a separator before it and one after it, and the table's own closing
    // separator follows, hence two in a row.
    const std::vector<std::string> want = {
        separator,
        "|      100|       Town |  1  | Set out.",
        separator,
        "|    89012| Level   3  | 12  | Killed by a cave spider.",
        separator,
        separator,
        "",
        "  [Options]",
    };
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(line_text(table + 1 + static_cast<int>(i)), want[i]) << i;
    EXPECT_EQ(line_colours(table + 4).substr(31), std::string(24, 'v'));  // kind 10's colour
}

TEST_F(CharacterDump, NotesAreSkippedWhenOutOfRangeAndWrappedAtBlanksAndDashes) {
    const std::string fits(44, 'f');
    // 45 characters still stay on one line; the next text, one longer, is broken.
    const std::string forty_five = "one two three four five six seven eight nine.";
    const std::string cut_at_blank = std::string(40, 'x') + " yyyyy";  // 46 characters
    // With no blank or dash to break at, the piece is cut after 46 characters.
    const std::string hard = std::string(46, 'a') + "bbbb";
    // The dash stays at the end of the first piece, as a blank does, so the pieces are 31 and 30
    // characters long.
    const std::string dashes = std::string(30, 'd') + "-" + std::string(30, 'e');
    // These first three notes are each out of range in one field, depth, level or kind, and are
    // skipped without ending the list.
    put_note(1, 128, 1, note_kind_player, "bad depth");
    put_note(2, 1, 51, note_kind_player, "bad level");
    put_note(3, 1, 1, 16, "bad kind");
    put_note(4, 0, 1, note_kind_specialty, fits);
    put_note(5, 1, 1, note_kind_player, forty_five);
    put_note(6, 2, 2, note_kind_player, cut_at_blank);
    put_note(7, 3, 3, note_kind_artifact, hard);
    put_note(8, 4, 4, note_kind_player, dashes);
    // The tab and the control character each come out as a blank.
    put_note(9, 5, 5, note_kind_player, "tab\there\x01");
    // A turn of 0 marks the end of the list, so neither this note nor the one after it is reached.
    put_note(0, 5, 5, note_kind_player, "after the end");
    put_note(10, 5, 5, note_kind_player, "never shown");
    build_dump();
    // The heading is followed by its separator, which puts the first note two lines below it.
    const int first = find_line("|   TURN  |  LOCATION  |LEVEL| EVENT") + 2;
    // A continuation line is this 42-character pattern with the text laid over it from column 31,
    // where event text starts. Five letters cover columns 31 to 35 and leave the pattern from 36
    // on; 30 letters cover all the rest of it.
    const std::string more = "|  continued...                  |     |  ";
    const std::vector<std::string> want = {
        "|        4|       Town |  1  | " + fits,
        "|        5| Level   1  |  1  | " + forty_five,
        "|        6| Level   2  |  2  | " + std::string(40, 'x') + " ",
        more.substr(0, 31) + "yyyyy" + more.substr(36),
        "|        7| Level   3  |  3  | " + std::string(46, 'a'),
        more.substr(0, 31) + "bbbb" + more.substr(35),  // a short piece leaves the rest visible
        "|        8| Level   4  |  4  | " + std::string(30, 'd') + "-",
        more.substr(0, 31) + std::string(30, 'e'),
        "|        9| Level   5  |  5  | tab here ",
        separator,
    };
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(line_text(first + static_cast<int>(i)), want[i]) << i;
    EXPECT_EQ(line_colours(first).substr(31), std::string(44, 'r'));      // kind 4
    EXPECT_EQ(line_colours(first + 4).substr(31), std::string(46, 'B'));  // kind 14
    // Only the four letters take the note's colour; the 31 columns before them and the 7 after
    // belong to the pattern.
    EXPECT_EQ(line_colours(first + 5), std::string(31, 'w') + "BBBB" + std::string(7, 'w'));
}

TEST_F(CharacterDump, AVeryLongTableStopsAtTheCanvasEnd) {
    // 82 characters break into pieces of 46 and 36, so each note takes two lines and the table
    // outgrows the canvas.
    for (int i = 0; i < note_list_size; i++) put_note(i + 1, 1, 1, note_kind_player, std::string(82, 'z'));
    EXPECT_EQ(build_dump(), dump_canvas_lines);
    // The last line is still a table row, so the sections after the table are what gets lost.
    EXPECT_EQ(line_text(dump_canvas_lines - 1).substr(0, 1), "|");
}

TEST_F(CharacterDump, BadRaceClassAndSexIndexesShowEmptyNames) {
    // Null records and a sex index out of range must print as blanks and leave the columns beside
    // them in place.
    player_race_record = nullptr;
    player_class_record = nullptr;
    player->sex_index = 9;
    build_dump();
    EXPECT_EQ(line_text(3).substr(0, 52), " Sex     :                 Height                  0");
    EXPECT_EQ(line_text(4).substr(0, 11), " Race    : ");
    EXPECT_EQ(line_text(4).substr(11, 16), std::string(16, ' '));
    // With both names empty only the blanks are left, one before the race and one between race and
    // class.
    EXPECT_NE(find_line("Hero the  "), -1);
}

// ---- Writing ---------------------------------------------------------------------------------

class DumpWriter : public DumpTest {
protected:
    std::string path(const std::string& name) const { return lib->home + "/" + name; }
    // Writes the dump under the name, answering a question with the keys.
    int write(const char* name, const char* keys = "") {
        const int count = build_dump();
        log_message("Writing.", message_type_generic);  // repeats of one report would count up
        // Neither 0 nor -1, so a script that ends before the writer returns fails whichever result
        // is expected.
        int result = 99;
        const std::string script = std::string(keys) + "\\e";  // and a key for the report's -more-
        run_keys_through_term(script.c_str(), [&] { result = write_canvas_to_file(name, character_dump_canvas(), count); });
        return result;
    }
    // What the file must hold: the canvas text without its colours, with a newline after each
    // line, the last included.
    static std::string joined_lines() {
        std::string text;
        for (const std::string& line : dump_lines()) text += line + "\n";
        return text;
    }
};

TEST_F(DumpWriter, ANewFileHoldsEveryLine) {
    EXPECT_EQ(write("Hero.txt"), 0);
    EXPECT_EQ(last_message(), "Character dump successful.");
    EXPECT_EQ(read_file(path("Hero.txt")), joined_lines());
    // The .new name must not be left beside the finished file.
    EXPECT_FALSE(fs::exists(path("Hero.txt.new")));
}

TEST_F(DumpWriter, AnExistingFileIsReplacedOnlyOnYes) {
    write_file(path("Hero.txt"), "kept\n");
    // A refusal gives the same result and message as a failed write.
    EXPECT_EQ(write("Hero.txt", "n"), -1);
    EXPECT_EQ(last_message(), "Character dump failed!");
    EXPECT_EQ(read_file(path("Hero.txt")), "kept\n");
    EXPECT_EQ(write("Hero.txt", "y"), 0);
    EXPECT_EQ(read_file(path("Hero.txt")), joined_lines());
}

TEST_F(DumpWriter, FailuresLeaveNothingBehindAndSaySo) {
    write_file(path("Old.txt"), "kept\n");
    // The third file call is the second line's write; then a close that fails.
    for (int64_t fail_at : {1, 3, 100}) {
        // The helper builds the dump again, so this count is right only while nothing in between
        // changes the number of lines.
        const int64_t lines = build_dump();
        platform_arm_file_faults(fail_at == 100 ? lines + 2 : fail_at, 0);
        EXPECT_EQ(write("Hero.txt"), -1) << fail_at;
        // Disarmed straight after the write, so that no fault reaches the calls of a later case.
        platform_arm_file_faults(0, 0);
        EXPECT_EQ(last_message(), "Character dump failed!") << fail_at;
        EXPECT_FALSE(fs::exists(path("Hero.txt"))) << fail_at;
        EXPECT_FALSE(fs::exists(path("Hero.txt.new"))) << fail_at;
    }
    platform_arm_file_faults(3, 0);
    // The question was answered with yes, yet a failed write must leave the old file whole: it may
    // give way only once the new text is complete.
    EXPECT_EQ(write("Old.txt", "y"), -1);
    platform_arm_file_faults(0, 0);
    EXPECT_EQ(read_file(path("Old.txt")), "kept\n");
    // A name with a folder in it, one too long for a path, and a folder that does not exist.
    for (const std::string& name : {std::string("../Hero.txt"), std::string("a/b.txt"), std::string(1100, 'n')}) {
        EXPECT_EQ(write(name.c_str()), -1) << name.size();
        EXPECT_EQ(last_message(), "Character dump failed!");
    }
    use_user_data_folder((lib->home + "/missing").c_str());
    EXPECT_EQ(write("Hero.txt"), -1);
    // Set back at once, so that nothing later runs against the missing folder.
    use_user_data_folder(lib->home.c_str());
    EXPECT_EQ(last_message(), "Character dump failed!");
    // The writer must fail here rather than create the folder it lacks.
    EXPECT_FALSE(fs::exists(lib->home + "/missing"));
}

}  // namespace
