// The library's help files: plain short lines, links that lead somewhere, tap rows with
// their links, an entry for every sex, race and class the birth menus ask about, and the
// numbers those entries quote checked against the player data.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content_check.h"
#include "data/parse_player.h"
#include "data/player_records.h"
#include "data/startup.h"
#include "screen_fixture.h"
#include "screens/help_viewer.h"

namespace {

// These must exist, but the checks of the content go through whatever files the two folders hold.
const char* const help_files[] = {"help.hlp", "raceclas.txt", "birth.txt", "commands.txt"};
const char* const sex_names[] = {"Female", "Male"};
const char* const stat_labels[stat_count] = {"Str", "Int", "Wis", "Dex", "Con", "Chr"};
// One less than the 80 columns of the screen.
constexpr size_t longest_line = 79;

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// Such lines carry anchors and links and are not counted as shown.
bool is_hidden(const std::string& line) { return line.rfind("***** ", 0) == 0; }

bool library_has(const std::string& name) {
    return std::filesystem::is_regular_file(library_path("help/" + name)) ||
           std::filesystem::is_regular_file(library_path("info/" + name));
}

std::vector<std::string> files_of(const char* folder) {
    std::vector<std::string> names;
    // With the error code a folder that cannot be read gives an empty list instead of an
    // exception; the required files are checked separately.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(library_path(folder), ignored))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    return names;
}

TEST(HelpContent, FilesArePlainAsciiWithShortLines) {
    // Breaches are collected and reported together at the end, so one run lists every bad line and
    // not just the first.
    rule_log log;
    for (const char* name : help_files) log.check(library_has(name), "the help file exists", name);
    for (const char* folder : {"help", "info"}) {
        for (const std::string& name : files_of(folder)) {
            std::vector<std::string> lines = read_library_lines(std::string(folder) + "/" + name);
            for (size_t i = 0; i < lines.size(); i++) {
                std::string where = name + " line " + std::to_string(i + 1);
                log.check(lines[i].size() <= longest_line, "lines of at most 79 characters", where);
                bool plain = true;
                // Tabs fall below 0x20. Bytes above 0x7E fail whether char is signed or not, as
                // they turn negative or exceed the upper bound.
                for (char c : lines[i]) plain = plain && c >= 0x20 && c <= 0x7E;
                log.check(plain, "printable ASCII, no tabs", where);
            }
        }
    }
    EXPECT_TRUE(log.broken.empty()) << log.report();
}

TEST(HelpContent, LinksLeadToFilesAndEveryTapRowHasItsLink) {
    rule_log log;
    for (const std::string& name : files_of("help")) {
        std::vector<std::string> lines = read_library_lines("help/" + name);
        std::map<int, std::string> links;
        std::vector<std::pair<int, int>> taps;  // link, screen row
        int shown = 0;
        for (const std::string& line : lines) {
            if (!is_hidden(line)) {
                // A tap row has its digit in brackets from column 4, as in "    (3) Commands". The
                // size is tested first so that the indexing stays inside the line.
                if (line.size() >= 7 && line[4] == '(' && std::isdigit(static_cast<unsigned char>(line[5])) &&
                    line[6] == ')')
                    taps.push_back({line[5] - '0', shown + 2});
                // Counts visible lines only. Text starts on screen row 2, so the line with shown
                // at 0 is on row 2 and the one with shown at 21 is on row 23, the last that passes
                // the limit below.
                shown++;
            } else if (line.size() > 10 && line[6] == '[' && line[8] == ']' && line[9] == ' ') {
                // A link line reads "***** [3] name#tag": the digit is at index 7 and the target
                // starts at 10. The length test has made sure that the target is not empty.
                std::string target = line.substr(10);
                log.check(target.size() <= help_link_name_longest, "link names of at most 31 characters",
                          name + ": " + target);
                // The part from # on names an anchor inside the file, so it is cut off before the
                // file is looked for. Without a # the whole target is used.
                log.check(library_has(target.substr(0, target.find('#'))), "a link's file exists",
                          name + ": " + target);
                links[line[7] - '0'] = target;
            }
        }
        // Done after the whole file is read, because a link line may stand before or after its tap
        // row.
        for (auto [link, row] : taps) {
            log.check(links.count(link) == 1, "a tap row has its link", name + " (" + std::to_string(link) + ")");
            log.check(row < 24, "a tap row is on the first page", name + " (" + std::to_string(link) + ")");
        }
        if (name == "help.hlp") {
            log.check(links.size() >= 3, "the index links the other help files", name);
            // For the index the check also runs the other way: a link without a tap row could not
            // be reached by tapping.
            for (auto& [link, target] : links) {
                bool tapped = false;
                for (auto [tap, row] : taps) tapped = tapped || tap == link;
                log.check(tapped, "each entry of the index has its tap row", target);
            }
        }
    }
    EXPECT_TRUE(log.broken.empty()) << log.report();
}

// The player data the entries quote.
struct player_data {
    // Declared before the files because members are initialised in order and the constructor takes
    // its counts from here.
    limits_record sizes = library_limits();
    std::unique_ptr<library_file> races, classes, magic;
    player_data() {
        races = std::make_unique<library_file>("p_race.txt", sizes.p_race_count, sizeof(p_race),
                                               parse_p_race_line, sizes);
        classes = std::make_unique<library_file>("p_class.txt", sizes.p_class_count, sizeof(p_class),
                                                 parse_p_class_line, sizes);
        magic = std::make_unique<library_file>("p_magic.txt", sizes.p_magic_count, sizeof(p_magic),
                                               parse_p_magic_line, sizes);
    }
    // The accessors below dereference records without a check, so a test must assert this first.
    bool loaded() const { return races->code == 0 && classes->code == 0 && magic->code == 0; }
    int race_count() const { return sizes.p_race_count; }
    int class_count() const { return sizes.p_class_count; }
    const p_race& race(int i) const { return *races->record<p_race>(i); }
    const p_class& class_record(int i) const { return *classes->record<p_class>(i); }
    const p_magic& spells(int i) const { return *magic->record<p_magic>(i); }
    // A record holds only a reference to its name, which has to be resolved by the file it was
    // read from.
    std::string race_name(int i) const { return races->name(race(i).name); }
    std::string class_name(int i) const { return classes->name(class_record(i).name); }
};

// The lines of each anchored entry of raceclas.txt, by tag, the title line first.
std::map<std::string, std::vector<std::string>> raceclas_entries() {
    std::map<std::string, std::vector<std::string>> entries;
    // Points into the map; adding further entries does not move existing ones, so it stays valid.
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : read_library_lines("help/raceclas.txt")) {
        if (line.rfind("***** <", 0) == 0 && line.back() == '>') {
            // For "***** <Male>", 12 characters long, this takes 4 from index 7, giving Male.
            // Lines before the first anchor belong to no entry and are dropped.
            current = &entries[line.substr(7, line.size() - 8)];
        } else if (current && !is_hidden(line)) {
            current->push_back(line);
        }
    }
    return entries;
}

// The entry's lines joined, continuation lines folded into the line they continue.
std::string entry_text(const std::vector<std::string>& lines) {
    // Each line is preceded by a newline and the last is followed by one, so a search for
    // "\n...\n" matches a whole line and never part of a longer one.
    std::string text;
    for (const std::string& line : lines) {
        // Eight leading blanks mark a continuation. They become a single blank, so a list broken
        // over two lines compares like one written on a single line.
        bool continued = line.rfind("        ", 0) == 0;
        text += continued ? ' ' : '\n';
        text.append(line, continued ? 8 : 0, std::string::npos);
    }
    return text + "\n";
}

std::string stat_line(const int16_t* adjustments) {
    std::string line = "\n   ";
    for (int i = 0; i < stat_count; i++) {
        char part[16];
        // The sign is always printed, so zero appears as +0. With adjustments 1 and -2 the line
        // starts "    Str +1  Int -2", with two blanks between the parts.
        std::snprintf(part, sizeof part, " %s %+d ", stat_labels[i], adjustments[i]);
        line += part;
    }
    // Removes the blank after the last part, which the help file's line does not have.
    line.pop_back();
    return line + "\n";
}

std::string name_list(const std::vector<std::string>& names, size_t all) {
    // A full list is written as the single word all, so the help text must use that word too.
    if (names.size() == all) return "all";
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

class HelpContentViewer : public ScreenTest {};

TEST_F(HelpContentViewer, EveryChoiceOfTheBirthMenusHasAnEntryThatOpensAtItsTitle) {
    player_data data;
    ASSERT_TRUE(data.loaded()) << "the player data files must load first";
    // Races and classes come from the data files, so adding one there without a help entry makes
    // this test fail.
    std::vector<std::string> names(std::begin(sex_names), std::end(sex_names));
    for (int r = 0; r < data.race_count(); r++) names.push_back(data.race_name(r));
    for (int c = 0; c < data.class_count(); c++) names.push_back(data.class_name(c));

    auto entries = raceclas_entries();
    // The viewer finds its files through these paths, so they must be built before the first page
    // is opened and are released after the last.
    build_lib_paths(library_path("").c_str());
    for (const std::string& name : names) {
        ASSERT_EQ(entries.count(name), 1u) << "no entry for " << name;
        // The viewer opens at the anchor: the entry's title heads the page.
        std::string tag = "raceclas.txt#" + name;
        // No keys are sent, so the dump shows the page at which the viewer opened.
        std::string dump = run_keys_through_term("", [&] { browse_help_file(tag.c_str(), nullptr, 0); });
        EXPECT_EQ(dump_row(dump, 2), name);
    }
    release_lib_paths();
}

TEST(HelpContent, TheNumbersOfEachRaceAndClassMatchTheData) {
    player_data data;
    ASSERT_TRUE(data.loaded()) << "the player data files must load first";
    auto entries = raceclas_entries();
    // Indexed by the book's tval less 90, so 90 gives the first realm and 93 the last.
    const char* realms[] = {"magic books", "holy books", "stones of lore", "tomes"};
    const char* spell_stats[] = {"", "Intelligence", "Wisdom", "Wisdom", "Dexterity", "Constitution"};
    rule_log log;
    for (int r = 0; r < data.race_count(); r++) {
        const p_race& race = data.race(r);
        std::string name = data.race_name(r);
        // A missing entry is created empty here, its text is a lone newline, and every check for
        // that race then fails and is reported by name.
        std::string text = entry_text(entries[name]);
        char line[160];
        log.check(text.find(stat_line(race.stat_adj)) != std::string::npos, "the race's stat adjustments", name);
        // Infravision is stored in units of ten feet: a value of 3 must be quoted as 30 ft.
        std::snprintf(line, sizeof line, "\n    Hit die %d, experience %d%%, infravision %d ft\n", race.hit_die,
                      race.exp_factor, race.infravision * 10);
        log.check(text.find(line) != std::string::npos, "hit die, experience and infravision", name);
        // The lowest age is one above the base: base 14 with a range of 6 is quoted as 15 to 20.
        std::snprintf(line, sizeof line, "\n    Starting age %d to %d\n", race.base_age + 1,
                      race.base_age + race.age_range);
        log.check(text.find(line) != std::string::npos, "the starting ages", name);
        std::snprintf(line, sizeof line, "\n    Men about %d in and %d lb, women about %d in and %d lb\n",
                      race.male_height, race.male_weight, race.female_height, race.female_weight);
        log.check(text.find(line) != std::string::npos, "heights and weights", name);
        std::vector<std::string> allowed;
        // Bit c of class_choices stands for class c, so a value of 5 allows classes 0 and 2.
        for (int c = 0; c < data.class_count(); c++)
            if (race.class_choices >> c & 1) allowed.push_back(data.class_name(c));
        std::string classes = "\n    Classes: " + name_list(allowed, size_t(data.class_count())) + "\n";
        log.check(text.find(classes) != std::string::npos, "the classes the race may follow", name);
    }
    for (int c = 0; c < data.class_count(); c++) {
        const p_class& record = data.class_record(c);
        // Magic records are looked up by class number, so both files must keep the same order.
        const p_magic& magic = data.spells(c);
        std::string name = data.class_name(c);
        std::string text = entry_text(entries[name]);
        char line[160];
        log.check(text.find(stat_line(record.stat_adj)) != std::string::npos, "the class's stat adjustments", name);
        std::snprintf(line, sizeof line, "\n    Hit die +%d\n", record.hit_die);
        log.check(text.find(line) != std::string::npos, "the class's hit die", name);
        // The ranges guard the two array lookups. A class whose book or stat lies outside them
        // must be described as having no spells.
        if (magic.book_tval >= 90 && magic.book_tval <= 93 && magic.spell_stat < 6)
            std::snprintf(line, sizeof line, "\n    Spells from %s, spell stat %s, first spell at level %d\n",
                          realms[magic.book_tval - 90], spell_stats[magic.spell_stat], magic.spell_first);
        else
            std::snprintf(line, sizeof line, "\n    No spells\n");
        log.check(text.find(line) != std::string::npos, "the realm, spell stat and first spell level", name);
        // Reads the same bits from the class's side, so the race entries and the class entries are
        // held to one source.
        std::vector<std::string> open_to;
        for (int r = 0; r < data.race_count(); r++)
            if (data.race(r).class_choices >> c & 1) open_to.push_back(data.race_name(r));
        std::string races = "\n    Races: " + name_list(open_to, size_t(data.race_count())) + "\n";
        log.check(text.find(races) != std::string::npos, "the races that may follow the class", name);
        // Only the ends of the title list are quoted; like the names, they are resolved through
        // the class file.
        std::string titles = "\n    Titles from " + data.classes->text(record.titles[0]) + " to " +
                             data.classes->text(record.titles[class_title_count - 1]) + "\n";
        log.check(text.find(titles) != std::string::npos, "the first and last titles", name);
    }
    EXPECT_TRUE(log.broken.empty()) << log.report();
}

}  // namespace
