// The spoiler menu through the real program: ^A with its warning answered, '"', then the keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_screen.h"

namespace {

// Runs the real program with scripted keys and checks the report files its spoiler menu leaves in
// the home folder. The fixture's screen puts the new-game keys in front of a test's own keys and
// returns the final rows, where the report tests look for the success or failure message. A report
// is then read from home and cut into lines by split, so the program run has to come before the
// read. Tests that need special data rewrite a library file before that run. Table columns are
// checked at fixed offsets, so a change of layout breaks the numbers here.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"
// A test's own keys follow the quote directly and so land at the menu's command prompt.
#define SPOILERS "^A   y\""

class SpoilerProgram : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, while the runs inside one test share these
    // members. A report written during one screen call is therefore still in home when the test
    // reads it.
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;

    std::vector<std::string> screen(const std::string& keys) {
        return run_program(lib, home, dir, NEW_GAME + keys).rows;
    }
    static std::vector<std::string> split(const std::string& text, bool trim) {
        std::istringstream in(text);
        std::vector<std::string> rows;
        // getline drops the newline that ends a line, so "a\n\n" gives "a" and "". An empty last
        // row therefore means that the text ends with a blank line, which several tests check
        // through lines.back().
        for (std::string line; std::getline(in, line);) {
            if (trim) line.erase(line.find_last_not_of(' ') + 1);
            rows.push_back(line);
        }
        if (trim) rows.resize(24);
        return rows;
    }
};

TEST_F(SpoilerProgram, TheMenuShowsItsRowsAndRefusesOtherKeys) {
    std::vector<std::string> rows = screen(SPOILERS);
    EXPECT_EQ(rows[2], "Create a spoiler file.");
    // The padding before the parentheses is part of the expected text: it lines up the file names
    // within each group of rows.
    EXPECT_EQ(rows[5], "     (1) Brief Object Info   (obj-desc.spo)");
    EXPECT_EQ(rows[6], "     (2) Brief Artifact Info (artifact.spo)");
    EXPECT_EQ(rows[7], "     (3) Brief Monster Info  (mon-desc.spo)");
    EXPECT_EQ(rows[8], "     (4) Full Monster Info   (mon-info.spo)");
    EXPECT_EQ(rows[9], "");
    EXPECT_EQ(rows[10], "     (5) See what objects appear on this level  (obj-gen.spo)");
    EXPECT_EQ(rows[11], "     (6) See what monsters appear on this level (mon-gen.spo)");
    EXPECT_EQ(rows[12], "Command:");
    // A wrong key rings; ESC gives the map back.
    rows = screen(SPOILERS "x\\e^P");
    EXPECT_EQ(rows_holding(rows, "Illegal command for spoilers!"), 1);
    EXPECT_EQ(rows_holding(rows, "Create a spoiler file."), 0);
}

TEST_F(SpoilerProgram, TheObjectTableListsKindsBySectionAndValue) {
    std::vector<std::string> rows = screen(SPOILERS "1 \\e^P");
    EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file."), 1);
    const std::vector<std::string> lines = split(home.read("obj-desc.spo"), false);
    // An ASSERT rather than an EXPECT, because the fixed indexes below would read past the end of
    // a short or missing report.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Spoiler File -- Basic Items (2.?.?)");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Description                                         Dam/AC    Wgt  Lev     Cost");
    EXPECT_EQ(lines[4], "----------------------------------------            ------    ---  ---     ----");
    // The report is built under the .new name, so a successful run must leave no file of that name
    // behind.
    EXPECT_FALSE(home.exists("obj-desc.spo.new"));

    // Sections in the table's order, each sorted by cost.
    const std::vector<std::string> titles = {"Ammo", "Bows", "Weapons", "Armour (Body)", "Armour (Misc)", "Amulets",
                                             "Rings", "Scrolls", "Potions", "Food", "Rods", "Wands", "Staffs"};
    // Index of the title awaited next. It moves on only when a heading equals that title, so a
    // missing or misplaced section leaves it short of 13. With Weapons before Bows it would stop
    // at 2, still waiting for Weapons. Headings outside the list are passed over.
    size_t next = 0;
    long last_cost = -1;
    std::string spade, bow;
    for (size_t i = 5; i < lines.size(); i++) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        // Item lines start with five blanks; any other line that is not empty is a section
        // heading.
        if (line.rfind("     ", 0) != 0) {
            if (next < titles.size() && line == titles[next]) next++;
            // Costs are compared within a section only. Starting again at -1 lets the first item
            // pass even with a cost of 0.
            last_cost = -1;
            continue;
        }
        // The cost fills the last nine columns, 70 to 78. The width is asserted first because
        // substr throws when it starts beyond the end of a line.
        ASSERT_EQ(line.size(), 79u) << line;
        const long cost = std::stol(line.substr(70));
        EXPECT_GE(cost, last_cost) << line;
        last_cost = cost;
        // The blank after the name keeps longer names that begin the same way from matching.
        if (line.rfind("     Spade ", 0) == 0) spade = line;
        if (line.rfind("     Shortbow ", 0) == 0) bow = line;
        // Kinds that only exist as artifacts are not listed.
        for (const char* only_artifact : {"Black Sceptre", "Glass Phial", "Onyx Crown"})
            EXPECT_EQ(line.find(only_artifact), std::string::npos) << line;
    }
    EXPECT_EQ(next, titles.size());
    // Columns 50 to 57 hold the dice and 58 to 64 the weight, both flush right: "     1d3" and
    // then "    6.0".
    EXPECT_EQ(spade.substr(50, 15), "     1d3    6.0") << spade;
    ASSERT_FALSE(bow.empty());
    // A bow has no damage dice to show, so the same eight columns stay blank.
    EXPECT_EQ(bow.substr(50, 8), "        ") << bow;
}

TEST_F(SpoilerProgram, AFileThatCannotBeMadeSaysSoAndLeavesNothing) {
    // A folder in the way of the file being written.
    ASSERT_EQ(mkdir(home.file("obj-desc.spo.new").c_str(), 0755), 0);
    // The program cannot open a file for writing where a folder has that name, so this run takes
    // the failure path and the final name must not appear either.
    std::vector<std::string> rows = screen(SPOILERS "1 \\e^P");
    EXPECT_EQ(rows_holding(rows, "Cannot create spoiler file."), 1);
    EXPECT_FALSE(home.exists("obj-desc.spo"));
    rmdir(home.file("obj-desc.spo.new").c_str());
}

TEST_F(SpoilerProgram, TheMonsterTableIsSortedByLevelWithSpeedAndHitPoints) {
    // One slow race among the library's.
    std::string races = lib.read("edit/monster.txt");
    const size_t at = races.find("I:110:2d4:4:1:10");
    ASSERT_NE(at, std::string::npos);
    // Both strings are five characters long, so the rest of the record keeps its place. The table
    // shows speed relative to 110: the changed 100 must read as -10, while an untouched 110 reads
    // as +0.
    lib.write("edit/monster.txt", races.replace(at, 5, "I:100"));
    std::vector<std::string> rows = screen(SPOILERS "3 \\e^P");
    EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file."), 1);
    const std::vector<std::string> lines = split(home.read("mon-desc.spo"), false);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Monster Spoilers for Cryptward Version 1.1.0");
    EXPECT_EQ(lines[1], "------------------------------------------");
    EXPECT_EQ(lines[3], "Name                                     Lev Rar   Spd      Hp  Ac  Visual Info");
    EXPECT_EQ(lines[4], "----                                     --- ---   ---      --  --  -----------");
    EXPECT_EQ(lines.back(), "");
    int last_level = -1;
    bool slow = false, normal = false, dice = false, fixed = false;
    // Stops before the last line, which is the empty one checked above; substr(40) would throw on
    // it.
    for (size_t i = 5; i + 1 < lines.size(); i++) {
        const std::string& line = lines[i];
        const int level = std::stoi(line.substr(40, 4));
        EXPECT_GE(level, last_level) << line;
        last_level = level;
        // Speed takes six columns from 48 and hit points eight from 54, both flush right, which is
        // why the expected texts carry leading blanks.
        const std::string speed = line.substr(48, 6), hp = line.substr(54, 8);
        if (line.rfind("The Tipsy lamplighter ", 0) == 0) slow = speed == "   -10" && hp == "     2d4";
        // These flags gather over the whole table: at least one race must have normal speed, one
        // must show its hit points as dice such as 2d4, and one as a plain number.
        normal |= speed == "    +0";
        dice |= hp.find('d') != std::string::npos;
        fixed |= hp.find('d') == std::string::npos;
        EXPECT_TRUE(line.rfind("The ", 0) == 0 || line.rfind("[U] ", 0) == 0 || line.rfind("[Q] ", 0) == 0) << line;
    }
    EXPECT_TRUE(slow && normal && dice && fixed);
}

// The counts after the colon of every line from the one starting with from up to the one
// starting with to.
long sum_counts(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
    long sum = 0;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind(from, 0) == 0) inside = true;
        // Each line starts with the empty string, so an empty to would end the loop at once.
        // Testing for it first makes the sum run to the last line instead.
        if (!to.empty() && line.rfind(to, 0) == 0) break;
        const size_t colon = line.rfind(':');
        // Heading lines that start with from are left out, since "Generation Level:  0" has a
        // colon too and its level would be added to the counts. The last colon is used, so a colon
        // inside a name does no harm.
        if (inside && colon != std::string::npos && line.rfind(from, 0) != 0) sum += std::stol(line.substr(colon + 1));
    }
    return sum;
}

TEST_F(SpoilerProgram, GenerationCountsSumToTheMillionDraws) {
    std::vector<std::string> rows = screen(SPOILERS "5 \\e^P");
    EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file."), 1);
    std::vector<std::string> lines = split(home.read("obj-gen.spo"), false);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Object Generation Spoiler for Cryptward Version 1.1.0");
    EXPECT_EQ(lines[8], "Number of objects created (1,000,000 total)");
    EXPECT_EQ(lines[9], "         Generation Level:  0");
    // The same million draws are reported twice, first by kind and then as a distribution, so each
    // section must reach the full total by itself.
    EXPECT_EQ(sum_counts(lines, "         Generation Level", "Object distribution"), 1000000);
    EXPECT_EQ(sum_counts(lines, "Object distribution", ""), 1000000);
    // Both ways of drawing monsters.
    for (const char* method : {"y", "n"}) {
        // The letter answers the question that follows key 6. Both rounds write the same
        // mon-gen.spo, so it is read again after each run.
        rows = screen(std::string(SPOILERS "6") + method + " \\e^P");
        EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file."), 1) << method;
        lines = split(home.read("mon-gen.spo"), false);
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[0], "Monster Generation Spoiler for Cryptward Version 1.1.0");
        EXPECT_EQ(lines[4], "Number of monsters of various kinds (1,000,000 total)");
        EXPECT_EQ(sum_counts(lines, "         Generation Level", "Monster distribution"), 1000000) << method;
        EXPECT_EQ(sum_counts(lines, "Monster distribution", ""), 1000000) << method;
    }
}

TEST_F(SpoilerProgram, TheObjectTableAndTheRaceParagraphsInOneVisit) {
    // Each report's -more- is dismissed by the blank after its key.
    std::vector<std::string> rows = screen(SPOILERS "1 4 \\e^P");
    // Two equal messages in a row are folded into one line with a count, so a single row stands
    // for both reports.
    EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file. <2x>"), 1);
    EXPECT_EQ(rows_holding(rows, "Create a spoiler file."), 0);
    EXPECT_EQ(split(home.read("obj-desc.spo"), false)[0], "Spoiler File -- Basic Items (2.?.?)");
    const std::vector<std::string> lines = split(home.read("mon-info.spo"), false);
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "Monster Spoilers for Cryptward Version 1.1.0");
    EXPECT_EQ(lines[1], "------------------------------------------");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "The Tipsy lamplighter  (Yellow 't')");
    EXPECT_EQ(lines[4], "=== Num:1  Lev:0  Rar:1  Spd:+0  Hp:2d4  Ac:1  Exp:0");
    // Every paragraph: a name line, a line of numbers, the text, and an empty line after it.
    int paragraphs = 0;
    for (size_t i = 3; i < lines.size(); i++) {
        // Paragraph text is wrapped to at most 75 columns.
        EXPECT_LE(lines[i].size(), 75u) << lines[i];
        // No line ends in blanks. For an empty line find_last_not_of gives npos, and npos + 1
        // wraps to 0, which equals its size.
        EXPECT_EQ(lines[i].find_last_not_of(' ') + 1, lines[i].size()) << lines[i];
        if (lines[i].rfind("=== Num:", 0) != 0) continue;
        paragraphs++;
        EXPECT_FALSE(lines[i - 1].empty());
        // Two lines above the numbers must be the empty line that closes the previous paragraph.
        // The first numbers line is at index 4, below the name at 3 and the empty line at 2.
        EXPECT_TRUE(i < 4 || lines[i - 2].empty()) << lines[i - 1];
    }
    // Without a lower bound the loop would also pass on a report that holds no paragraphs.
    EXPECT_GT(paragraphs, 300);
    EXPECT_EQ(lines.back(), "");
}

TEST_F(SpoilerProgram, TheArtifactListGivesEachArtifactsPowers) {
    std::string artifacts = lib.read("edit/artifact.txt");
    // Changes the first match only. A failed ASSERT leaves just this lambda: the test is marked as
    // failed but goes on with the text unchanged.
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = artifacts.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        artifacts.replace(at, from.size(), to);
    };
    // All six stats on one, long lists on another.
    replace("I:40:50:2\nW:20:15:3:25000\nP:0:0d0:0:0:0:4\nF:WIS | SUST_WIS",
            "I:40:50:2\nW:20:15:3:25000\nP:0:0d0:0:0:0:4\nF:STR | INT | WIS | DEX | CON | CHR | SUST_WIS");
    // The flags are added in an order of their own; the report prints them in its fixed order, so
    // RES_NETHR, though it comes first here, ends the resistances as Nether.
    replace("F:CON | REGEN | HOLD_LIFE | RES_NETHR | ACTIVATE",
            "F:CON | REGEN | HOLD_LIFE | RES_NETHR | ACTIVATE | SLOW_DIGEST | FEATHER | TELEPATHY | SEE_INVIS | "
            "FREE_ACT | BLESSED | IMPACT | RES_ACID | RES_ELEC | RES_FIRE | RES_COLD | RES_POIS | RES_FEAR | "
            "RES_LITE | RES_DARK | RES_BLIND | RES_CONFU | RES_SOUND");
    lib.write("edit/artifact.txt", artifacts);
    std::vector<std::string> rows = screen(SPOILERS "2 \\e^P");
    EXPECT_EQ(rows_holding(rows, "Successfully created a spoiler file."), 1);
    const std::string text = home.read("artifact.spo");
    const std::vector<std::string> lines = split(text, false);
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "Artifact Spoilers for Cryptward Version 1.1.0");
    // The rule is as long as the title above it, 45 characters.
    EXPECT_EQ(lines[1], std::string(45, '-'));
    // Returns the lines from the first one holding the name up to the next empty line. An unknown
    // name gives an empty list, so callers assert the size before they index it.
    auto entry = [&](const std::string& name) {
        std::vector<std::string> found;
        for (size_t i = 0; i < lines.size(); i++)
            if (lines[i].find(name) != std::string::npos) {
                for (size_t j = i; j < lines.size() && !lines[j].empty(); j++) found.push_back(lines[j]);
                break;
            }
        return found;
    };
    const std::vector<std::string> phial = entry("of Orlenth");
    ASSERT_EQ(phial.size(), 5u);
    EXPECT_EQ(phial[1], "    Resist Light");  // a pval of 0 gives no "to" line
    EXPECT_EQ(phial[2], "    Permanent Light(3)");
    EXPECT_EQ(phial[3].rfind("    Activates for ", 0), 0u) << phial[3];
    EXPECT_EQ(phial[4], "    Level 5, Rarity 10, 1.0 lbs, 10000 Gold");
    const std::vector<std::string> pendant = entry("of Kesrith");
    ASSERT_GE(pendant.size(), 2u);
    // The six stat flags fold into one phrase, and the 2 is the third number of the I: line
    // written above.
    EXPECT_EQ(pendant[1], "    +2 to All stats");
    const std::vector<std::string> knot = entry("of Marrowgate");
    ASSERT_EQ(knot.size(), 8u);
    EXPECT_EQ(knot[1], "    +3 to CON");
    // This line is 67 characters long with its trailing blank; adding "Blindness," would make 77,
    // over the limit of 75. The blank after the comma stays at the break, and the continuation is
    // indented by six.
    EXPECT_EQ(knot[2], "    Resist Acid, Lightning, Fire, Cold, Poison, Fear, Light, Dark, ");
    EXPECT_EQ(knot[3], "      Blindness, Confusion, Sound, Nether");
    // Here the separator is dropped at the break, and the next line starts at the normal indent of
    // four.
    EXPECT_EQ(knot[4], "    Slow Digestion; Feather Falling; Regeneration; ESP; See Invisible");
    EXPECT_EQ(knot[5], "    Free Action; Hold Life; Blessed Blade; Earthquake impact on hit");
    for (const std::string& line : lines) {
        if (line.rfind("    Activates for ", 0) == 0) continue;  // activation texts are not wrapped
        EXPECT_LE(line.size(), 75u) << line;
    }
}

}  // namespace
