// The library's player data (races, classes, spell lists, histories), the class colours of its
// font visuals and its title screens, loaded from lib/ and checked rule by rule. Every
// failure names the rule and the record that broke it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content_check.h"
#include "data/flag_names.h"
#include "data/object_records.h"
#include "data/parse_player.h"
#include "data/player_records.h"
#include "support/data_file.h"

namespace {

// The rules index records up to these two counts, not up to the counts in the limits file, so the
// loaded sizes must be at least this large before any rule runs.
constexpr int race_count = 13;
constexpr int class_count = 9;
constexpr size_t sidebar_width = 12;  // columns of the race, class and title fields

// Class indexes by role.
enum class_role { role_warrior, role_arcane, role_holy, role_rogue, role_archer, role_paladin,
                  role_nature, role_necromancer, role_assassin };

// Exact, case-sensitive search from the front. An unknown name gives -1, which race_has and
// class_has turn into "not held" and which is in neither set of specials the class test collects.
int special_number(const char* name) {
    for (int i = 0; i < player_special_count; i++) {
        if (std::strcmp(player_special_names[i], name) == 0) return i;
    }
    return -1;
}

// Race and class names also name the user's preference files "<name>.prf".
bool is_pref_file_name(const std::string& name) {
    // The emptiness test is needed because all_of is true for an empty range. The cast is needed
    // because isalnum is undefined for negative char values, which a non-ASCII byte can be.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
    });
}

// The race's mask counts its bits from race_special_first, so the global number is shifted down
// first. A misspelt name reads as "not held"; the negative checks on SHADOW and BEARSKIN therefore
// lean on the positive checks for races 11 and 12.
bool race_has(const p_race& race, const char* name) {
    int n = special_number(name) - race_special_first;
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined. Special number race_special_first + 3 tests bit 3.
    return n >= 0 && n < 32 && (race.specials >> n & 1);
}

// Looks the flag up by name into three scratch words and then compares each word with the race's
// own. An unknown name answers false, just like a flag the race lacks.
bool race_has_flag(const p_race& race, const char* name) {
    // These must start at zero, because any stray bit would be matched against the race's flags
    // below.
    uint32_t flags[3] = {};
    if (!set_object_flag_by_name(flags[0], flags[1], flags[2], name)) return false;
    return (race.flags1 & flags[0]) || (race.flags2 & flags[1]) || (race.flags3 & flags[2]);
}

// Works like race_has, but its mask counts from class_special_first, so a race ability's name does
// not find its meaning here.
bool class_has(const p_class& record, const char* name) {
    int n = special_number(name) - class_special_first;
    return n >= 0 && n < 32 && (record.specials >> n & 1);
}

// Everything the rules read, loaded once.
struct player_content {
    // Initialised before the constructor body runs, which passes it to every parser and takes each
    // file's record count from it.
    limits_record sizes = library_limits();
    std::unique_ptr<library_file> races, classes, magic, histories, kinds;

    // Loads without stopping at a failure. Each library_file keeps its own result in code, so one
    // test can report every file that failed to load.
    player_content() {
        races = std::make_unique<library_file>("p_race.txt", sizes.p_race_count, sizeof(p_race), parse_p_race_line,
                                               sizes);
        classes = std::make_unique<library_file>("p_class.txt", sizes.p_class_count, sizeof(p_class),
                                                 parse_p_class_line, sizes);
        magic = std::make_unique<library_file>("p_magic.txt", sizes.p_magic_count, sizeof(p_magic),
                                               parse_p_magic_line, sizes);
        histories = std::make_unique<library_file>("p_hist.txt", sizes.p_hist_count, sizeof(p_hist),
                                                   parse_p_hist_line, sizes);
        kinds = std::make_unique<library_file>("object.txt", sizes.object_kind_count, sizeof(object_kind),
                                               parse_object_kind_line, sizes);
    }
    // Parsed, and with room for every race and class the rules look at.
    bool loaded() const {
        // The object kinds are left out on purpose: rules that need them test kinds->code
        // themselves, and the others still run without object.txt. Spell lists are compared with
        // class_count because class i reads list i.
        return races->code == 0 && classes->code == 0 && magic->code == 0 && histories->code == 0 &&
               sizes.p_race_count >= race_count && sizes.p_class_count >= class_count &&
               sizes.p_magic_count >= class_count;
    }
    // The three accessors take an index below race_count or class_count, and they are used only
    // after loaded() has held.
    const p_race& race(int i) const { return *races->record<p_race>(i); }
    const p_class& class_record(int i) const { return *classes->record<p_class>(i); }
    const p_magic& spells(int i) const { return *magic->record<p_magic>(i); }
    std::string race_name(int i) const { return "race " + std::to_string(i) + " " + races->name(race(i).name); }
    std::string class_name(int i) const {
        return "class " + std::to_string(i) + " " + classes->name(class_record(i).name);
    }
    // Linear search for a named kind with this tval and sval, starting from record 1. It answers
    // false when object.txt failed to load, so callers test kinds->code first; otherwise a file
    // that did not load would be reported as a missing kind.
    bool kind_exists(int tval, int sval) const {
        if (kinds->code) return false;
        for (int k = 1; k < sizes.object_kind_count; k++) {
            const object_kind* kind = kinds->record<object_kind>(k);
            if (kind->name && kind->tval == tval && kind->sval == sval) return true;
        }
        return false;
    }
};

// The static is built on the first call and shared by every test in the process, so the files are
// parsed once and no test depends on another having run before it.
const player_content& content() {
    static player_content loaded;
    return loaded;
}

// A macro and not a function, because ASSERT_TRUE returns only from the function it stands in.
// Expanded in the test body, it ends the test before any record is read.
#define REQUIRE_CONTENT() ASSERT_TRUE(content().loaded()) << "the player data files must load first"

// ---- Histories ------------------------------------------------------------------------------

// Lines of a finished history as character creation breaks it: at the last space among the
// first 60 characters while 60 or more remain. Empty when some stretch of 60 has no space.
std::vector<std::string> wrap_history(std::string text) {
    std::vector<std::string> lines;
    // History entries bring their own leading space, so the joined text starts with one. Trimming
    // both ends keeps that space from counting towards the first line.
    size_t start = text.find_first_not_of(' ');
    text = start == std::string::npos ? std::string() : text.substr(start);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // A text of 59 characters is left whole, while one of 60 must be broken.
    while (text.size() >= 60) {
        // Searches indexes 0 to 59, so a line has at most 59 characters. With 30 letters, a space
        // and 40 letters, the cut falls at 30 and the remaining 40 form the second line.
        size_t cut = text.rfind(' ', 59);
        // No place to break. The empty result tells this apart from an empty text, which still
        // yields one empty line.
        if (cut == std::string::npos || cut == 0) return {};
        std::string line = text.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        // Skips the whole run of spaces at the cut, so the next line starts with a letter and the
        // loop always shortens the text.
        size_t next = text.find_first_not_of(' ', cut);
        text = next == std::string::npos ? std::string() : text.substr(next);
    }
    lines.push_back(text);
    return lines;
}

// A plain copy of a history record with its text resolved, so the walk can run on the loaded file
// as well as on broken charts written by hand.
struct history_entry {
    int chart, next_chart, roll, social_bonus;
    std::string text;
};

// Walks every history a race can get, starting at its chart: each chart reached has entries,
// the last with roll 100 and the rolls rising, chains end in chart 0 within a few steps, and
// every finished text fits the four 60-column lines of the character sheet.
void check_history_paths(const std::vector<history_entry>& entries, int start_chart, const std::string& who,
                         rule_log& report, std::set<size_t>* reached) {
    // One unfinished history. It holds its text and path by value, so branches from the same chart
    // do not disturb each other.
    struct step {
        int chart;
        std::string text;
        int depth;
        std::string path;  // the entries taken so far
    };
    // Used as a stack: the walk takes the newest step first and needs no recursion.
    std::vector<step> pending{{start_chart, "", 0, ""}};
    // Kept for one call, that is for one race. It limits the rules about a chart's own records to
    // one report for each race, while the paths through the chart are still all followed.
    std::set<int> charts_checked;
    size_t steps = 0;
    // The walk counts paths, not charts: three charts in a row with ten entries each already make
    // a thousand histories. The cap bounds the work when charts branch widely.
    while (!pending.empty() && ++steps < 200000) {
        step here = pending.back();
        pending.pop_back();
        // Chart 0 is tested before the depth limit, so a chain that ends after exactly 16 entries
        // is still accepted.
        if (here.chart == 0) {
            std::string where = who + " history of entries" + here.path;
            report.check(here.text.size() <= 239, "a whole history stays within 239 characters", where);
            std::vector<std::string> lines = wrap_history(here.text);
            report.check(!lines.empty(), "a history has a space within every 60 characters", where);
            // The length rule alone does not ensure this, since early breaks waste room: five
            // words of 45 letters make 229 characters but take five lines. An unbreakable text has
            // no lines and passes here, which is why the check above is separate.
            report.check(lines.size() <= 4, "a history fits four lines", where);
            continue;
        }
        // Stops charts that lead back to themselves. An entry of chart 1 that continues in chart 1
        // is followed 16 times and then reported here.
        if (here.depth >= 16) {
            report.check(false, "history chains end in chart 0", who + " chart " + std::to_string(here.chart));
            continue;
        }
        // Gathers the chart's entries in file order, wherever they stand, because the rising rolls
        // are judged in that order.
        std::vector<size_t> rows;
        for (size_t i = 0; i < entries.size(); i++) {
            if (entries[i].chart == here.chart) rows.push_back(i);
        }
        bool first_visit = charts_checked.insert(here.chart).second;
        std::string chart_name = who + " chart " + std::to_string(here.chart);
        // A chart that is named but never defined. The branch ends here, with one report however
        // many paths lead to it.
        if (rows.empty()) {
            if (first_visit) report.check(false, "every chart reached from a race has entries", chart_name);
            continue;
        }
        // Starting from 0 makes the first roll at least 1. Rolls 30, 60, 100 are compared with 0,
        // 30, 60; a repeated roll fails because the comparison is strict.
        int previous = 0;
        bool complete = false;
        for (size_t i : rows) {
            const history_entry& e = entries[i];
            // An entry after roll 100 is reported but not followed, so it also stays out of the
            // reached set unless another race's walk adds it, which none can.
            if (complete) {
                if (first_visit) {
                    report.check(false, "no entry follows the chart's roll 100",
                                 "history entry " + std::to_string(i));
                }
                break;
            }
            if (first_visit) {
                report.check(e.roll > previous && e.roll <= 100, "chart rolls rise within 1..100",
                             "history entry " + std::to_string(i));
                report.check(e.social_bonus <= 100, "social bonus within 0..100 (50 means none)",
                             "history entry " + std::to_string(i));
            }
            previous = e.roll;
            // Set only after this entry has been checked, so the entry with roll 100 is itself
            // still followed.
            complete = e.roll >= 100;
            // Null when the caller does not ask which entries were used, as in the test with
            // hand-written charts.
            if (reached) reached->insert(i);
            // The texts are joined with nothing between them, so each entry must carry its own
            // spaces. The path gathers entry numbers, as in " 3 17", to name the exact history in
            // a failure.
            pending.push_back({e.next_chart, here.text + e.text, here.depth + 1, here.path + " " + std::to_string(i)});
        }
        if (first_visit) report.check(complete, "every chart reached has an entry with roll 100", chart_name);
    }
}

// Copies the records in file order without skipping any, so an index in the result is also the
// record number that failure messages print.
std::vector<history_entry> loaded_histories() {
    std::vector<history_entry> entries;
    library_file& file = *content().histories;
    for (int i = 0; i < content().sizes.p_hist_count; i++) {
        const p_hist& h = *file.record<p_hist>(i);
        // Only a record with no text, no chart and no roll ends the list. One that lacks its text
        // but has a chart or a roll is kept, so the rules can judge it.
        if (!h.text && !h.chart && !h.roll) break;  // past the last record of the file
        entries.push_back({h.chart, h.next_chart, h.roll, h.social_bonus, file.text(h.text)});
    }
    return entries;
}

// ---- Spells ---------------------------------------------------------------------------------

// Spell numbers with an effect, by realm; class techniques belong to every realm.
bool spell_in_realm(int number, int book_tval) {
    if (number >= 256 && number <= 286) return true;
    // Each realm owns a block of 64 numbers: books of tval 90 hold 0-63, 91 hold 64-127, 92 hold
    // 128-191 and 93 hold 192-255. For other tvals the result means nothing, and the next line
    // rejects them.
    int first = (book_tval - 90) * 64;
    return book_tval >= 90 && book_tval <= 93 && number >= first && number < first + 64;
}

// Complements the realm rule, which accepts numbers up to 286. Numbers 273 to 286 pass there and
// are turned down here, as are the listed gaps inside the realm blocks.
bool spell_has_effect(int number) {
    static const std::set<int> undefined = {61, 62, 63, 126, 127, 188, 189, 190, 191, 227, 254,
                                            256, 257, 258, 259, 260, 261, 262, 268, 269, 270};
    return number >= 0 && number <= 272 && !undefined.count(number);
}

// The spells that may use energy classes 1 to 3; the spell list test also requires a nonzero
// energy class of them.
bool is_technique_shot(int number) {
    return number == 255 || (number >= 263 && number <= 267) || number == 272;
}

// Mana per ten levels by the casting stat's table index (18/50 is index 20).
constexpr int mana_by_stat[38] = {0,  0,  0,  0,  5,  6,  7,  8,  9,  9,  10, 10, 10, 11, 11, 12, 13, 14, 15,
                                  17, 20, 22, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 74, 77, 79, 81, 83, 85};
// Shares its index with the mana table, so both must keep the same 38 steps. Index 20 gives 4 here
// and 20 mana per ten levels there.
constexpr int spell_fail_adjustment[38] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1,  1,  1,  2,  2,  2,  3,  3,  3,  3,
                                           3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int playable_stat_index = 20;

// Gives the mana a class has at a level when its first spell comes at level first. With table
// value 20, first 5 and level 10, six levels count: (20 * 6 + 5) / 10 = 12, so a full caster gets
// 13 and another caster (12 + 1) / 2 + 1 = 7.
int maximum_mana(int level, int first, bool strong_magic, int stat_index) {
    // The level of the first spell counts as one level. Below it the count is held at zero, which
    // makes the result zero.
    int levels = std::max(0, level - first + 1);
    int m = (mana_by_stat[stat_index] * levels + 5) / 10;
    if (!strong_magic) m = (m + 1) / 2;
    // The extra point goes only to a class that has some mana, so zero stays zero.
    return m ? m + 1 : 0;
}

}  // namespace

TEST(PlayerContent, LoadsThroughTheParsers) {
    const player_content& c = content();
    // Stricter than loaded(), which accepts larger counts. A record added to the limits fails here
    // and reminds the maintainer to raise the constants, since the other tests would not look at
    // it.
    EXPECT_EQ(c.sizes.p_race_count, race_count) << "limits: 13 player races";
    EXPECT_EQ(c.sizes.p_class_count, class_count) << "limits: 9 classes";
    EXPECT_EQ(c.sizes.p_magic_count, class_count) << "limits: one spell list per class";
    for (const auto& [name, file] : {std::pair{"p_race", c.races.get()}, std::pair{"p_class", c.classes.get()},
                                     std::pair{"p_magic", c.magic.get()}, std::pair{"p_hist", c.histories.get()}}) {
        // EXPECT lets the loop go on, so every file that failed is named before the assertion
        // below ends the test.
        EXPECT_EQ(file->code, 0) << name << ".txt: " << file->failure();
    }
    // Asked only when object.txt has lines to read; without it the player files are still checked.
    if (!read_library_lines("edit/object.txt").empty()) {
        EXPECT_EQ(c.kinds->code, 0) << "the kit kinds are checked against object.txt: " << c.kinds->failure();
    }
    ASSERT_TRUE(c.loaded());
    bool in_races = false;
    // The check sets in_races to tell which file the failing record number belongs to. The message
    // is built only after the comparison fails, so both values are already in place.
    EXPECT_EQ(check_history_charts(&c.races->header, &c.histories->header, &in_races), 0)
        << "history chart check: " << (in_races ? "race " : "history entry ") << parse_error_record;
}

TEST(PlayerContent, RacesFitTheirRoles) {
    REQUIRE_CONTENT();
    const player_content& c = content();
    rule_log report;
    for (int i = 0; i < race_count; i++) {
        const p_race& r = c.race(i);
        std::string who = c.race_name(i);
        std::string name = c.races->name(r.name);
        report.check(is_pref_file_name(name), "race names are preference-file names (letters, digits, '-', '_')",
                     who);
        report.check(name.size() <= sidebar_width, "race names fit the sidebar", who);
        report.check(r.hit_die > 0, "a race has a hit die", who);
        report.check(r.base_age > 0 && r.age_range > 0, "ages have a base and a range", who);
        report.check(r.male_height > 0 && r.male_height_range > 0 && r.female_height > 0 &&
                         r.female_height_range > 0,
                     "heights have a base and a spread for both sexes", who);
        report.check(r.male_weight > 0 && r.male_weight_range > 0 && r.female_weight > 0 &&
                         r.female_weight_range > 0,
                     "weights have a base and a spread for both sexes", who);
        // Bits 0 to 8 stand for the nine classes. A mask of 0x1FF allows them all, while 0x200
        // leaves a bit after the shift and fails.
        report.check(r.class_choices != 0 && (r.class_choices >> class_count) == 0,
                     "the class mask allows some class and only classes 0-8", who);
        report.check(r.infravision <= 10, "infravision at most 100 feet", who);
        for (int s = 0; s < 32; s++) {
            if (r.specials >> s & 1) {
                // "XXX" marks a special number without an ability, so a set bit that leads to it
                // gives the race nothing.
                report.check(std::strcmp(player_special_names[race_special_first + s], "XXX") != 0,
                             "race abilities are named specials", who);
            }
        }
    }
    // The ghost templates give the indexes their roles.
    struct race_role {
        // One table row: a race, the rule text for the report and the test itself. Each test also
        // gets race 0 as the yardstick for comparisons. The tests are plain function pointers, so
        // the lambdas cannot capture anything.
        int index;
        const char* rule;
        bool (*fits)(const p_race& race, const p_race& lowlander);
    };
    // Both halves are needed: the race must resist light and must also lack the ability that lets
    // light hurt it.
    auto light_friendly = [](const p_race& r, const p_race&) {
        return race_has_flag(r, "RES_LITE") && !race_has(r, "SHADOW");
    };
    auto hardier = [](const p_race& r, const p_race& base) { return r.hit_die > base.hit_die; };
    // Races 3, 7, 11 and 12 are not in the table because their rules compare them with all other
    // races, which happens below.
    const race_role roles[] = {
        {1, "race 1 is a part-Liri folk, handier with devices than the Lowlanders",
         [](const p_race& r, const p_race& base) { return r.skills[skill_device] > base.skills[skill_device]; }},
        {2, "race 2 is a Liri folk that light does not hurt", light_friendly},
        {4, "race 4 is the tinkering folk that is never caught napping",
         [](const p_race& r, const p_race&) { return race_has_flag(r, "FREE_ACT"); }},
        {5, "race 5 is a hardier folk than the Lowlanders", hardier},
        {6, "race 6 is the orc-blooded fighting folk", [](const p_race& r, const p_race& base) {
             return r.stat_adj[0] > 0 && r.skills[skill_melee] > base.skills[skill_melee];
         }},
        {8, "race 8 is the bark-skinned folk (WOODEN)",
         [](const p_race& r, const p_race&) { return race_has(r, "WOODEN"); }},
        {9, "race 9 is a Liri folk that light does not hurt", light_friendly},
        {10, "race 10 is a hardier folk than the Lowlanders", hardier},
    };
    for (const race_role& role : roles) {
        report.check(role.fits(c.race(role.index), c.race(0)), role.rule, c.race_name(role.index));
    }
    // The comparisons are strict, so a tie goes to the lower index. A race 1 as short as race 3
    // would break the rule below, while a race 5 as short would not.
    int shortest = 0, best_disarm = 0, biggest = 0;
    for (int i = 1; i < race_count; i++) {
        if (c.race(i).male_height < c.race(shortest).male_height) shortest = i;
        if (c.race(i).skills[skill_disarm] > c.race(best_disarm).skills[skill_disarm]) best_disarm = i;
        if (c.race(i).hit_die > c.race(biggest).hit_die) biggest = i;
    }
    report.check(shortest == 3 && best_disarm == 3, "race 3 is the small, light-fingered folk", c.race_name(3));
    report.check(biggest == 7 && c.race(7).stat_adj[0] > 0, "race 7 is the big troll-blooded folk",
                 c.race_name(7));
    report.check(race_has(c.race(11), "SHADOW"), "race 11 is the folk of the dark that light hurts",
                 c.race_name(11));
    report.check(race_has(c.race(12), "BEARSKIN"), "race 12 can take a bear's shape", c.race_name(12));
    for (int i = 0; i < race_count; i++) {
        // The same ability on a second race would blur the role, so each one is also checked for
        // absence elsewhere.
        if (i != 11) report.check(!race_has(c.race(i), "SHADOW"), "only race 11 is hurt by light", c.race_name(i));
        if (i != 12) report.check(!race_has(c.race(i), "BEARSKIN"), "only race 12 takes bear shape", c.race_name(i));
    }
    // The rules above only collect their failures, so one run shows all broken records and not
    // just the first.
    EXPECT_TRUE(report.broken.empty()) << report.report();
}

TEST(PlayerContent, ClassesHaveTitlesAbilitiesAndKits) {
    REQUIRE_CONTENT();
    const player_content& c = content();
    rule_log report;
    // Gathered over all classes as full special numbers and read after the loop, where it matters
    // that some class has an ability, not which one.
    std::set<int> learnable, abilities;
    for (int i = 0; i < class_count; i++) {
        const p_class& k = c.class_record(i);
        const p_magic& m = c.spells(i);
        std::string who = c.class_name(i);
        std::string name = c.classes->name(k.name);
        report.check(!name.empty() && name.size() <= sidebar_width, "a class has a name that fits the sidebar", who);
        report.check(is_pref_file_name(name), "class names are preference-file names (letters, digits, '-', '_')",
                     who);
        for (int t = 0; t < class_title_count; t++) {
            std::string title = c.classes->text(k.titles[t]);
            report.check(!title.empty(), "a class has ten titles", who + " title " + std::to_string(t + 1));
            report.check(title.size() <= sidebar_width, "titles fit the sidebar", who + " " + title);
        }
        // Takes the largest race die, so the sum below covers the worst pairing: 200 and 55 still
        // fit, 200 and 56 do not.
        int race_die = 0;
        for (int r = 0; r < race_count; r++) race_die = std::max<int>(race_die, c.race(r).hit_die);
        report.check(k.hit_die >= 0 && k.hit_die + race_die < 256, "race and class hit dice fit a byte", who);
        report.check(k.sense_base > 0, "the item-sensing rate is positive", who);
        report.check(k.weapon_weight_min > 0 && k.weapon_weight_min <= k.weapon_weight_max,
                     "the weapon window runs from a positive weight upwards", who);
        report.check(k.weapon_max_penalty > 0 && k.weapon_overweight_penalty > 0,
                     "a heavy weapon costs to-hit, up to a cap", who);
        report.check(k.weapon_underweight_bonus == 0 || k.weapon_max_bonus > 0,
                     "a light-weapon bonus has a cap", who);
        for (int s = 0; s < 32; s++) {
            // Turns the bit back into its global number, so that it can be compared with what
            // special_number returns.
            if (k.specials >> s & 1) abilities.insert(class_special_first + s);
        }
        std::set<int> listed;
        // Set at the first empty slot. The loop still goes through the rest, so a list such as 5,
        // none, 9 is reported at the 9.
        bool ended = false;
        for (int s = 0; s < class_specialty_max; s++) {
            int n = k.specialties[s];
            if (n == no_specialty) {
                ended = true;
                continue;
            }
            report.check(!ended, "the learnable list has no gaps", who);
            // Numbers from race_special_first up belong to race and class abilities and cannot be
            // learnt. The test order matters: the name is looked at only for a number inside the
            // specialty range.
            report.check(n < race_special_first && player_special_names[n][0] &&
                             std::strcmp(player_special_names[n], "XXX") != 0,
                         "a class learns only specialties 0-127 that exist", who + " " + player_special_names[n]);
            report.check(listed.insert(n).second, "a specialty is listed once", who + " " + player_special_names[n]);
            learnable.insert(n);
        }
        report.check(!listed.empty(), "every class can learn specialties", who);
        bool chosen = false;
        // Bit i of a race's mask allows class i. A class that no race allows could not be chosen
        // by any character.
        for (int r = 0; r < race_count; r++) chosen = chosen || (c.race(r).class_choices >> i & 1);
        report.check(chosen, "some race may choose every class", who);
        // Starting kit: existing kinds, sensible numbers, never the food and torches the game adds.
        bool has_first_book = false;
        for (const class_start_item& e : k.start_items) {
            // A zero tval marks an unused slot. Later slots are still read, so a gap in the kit is
            // allowed.
            if (!e.tval) continue;
            std::string item = who + " kit " + std::to_string(e.tval) + ":" + std::to_string(e.sval);
            report.check(e.min >= 1 && e.min <= e.max, "a kit entry gives at least one", item);
            // The game adds 80:35 and 39:0 itself, so listing them in a class kit would hand them
            // out twice.
            report.check(!(e.tval == 80 && e.sval == 35) && !(e.tval == 39 && e.sval == 0),
                         "the kit leaves food and torches to the game", item);
            if (c.kinds->code == 0) report.check(c.kind_exists(e.tval, e.sval), "kit kinds exist", item);
            // The first book is the kind with the class's own book tval and sval 0. A book of
            // another realm does not count.
            if (m.book_tval && e.tval == m.book_tval && e.sval == 0) has_first_book = true;
        }
        report.check(!m.book_tval || has_first_book, "a caster starts with its first book", who);
    }
    // Food and torches come with every kit.
    if (c.kinds->code == 0) {
        report.check(c.kind_exists(80, 35), "the kit's food exists", "kind 80:35");
        report.check(c.kind_exists(39, 0), "the kit's torches exist", "kind 39:0");
    }
    // Roles: each class holds the ability its role stands on; the casting classes are full casters.
    struct class_role {
        // Inside this test the struct hides the enum of the same name, while the enumerators such
        // as role_warrior stay visible and serve as indexes.
        int index;
        // Holding one of these is enough; the archer may have either bow ability. The first name
        // also labels the rule in the report, so the list must not be empty.
        std::vector<const char*> any_of;
    };
    const class_role signatures[] = {
        {role_warrior, {"PROBE"}},
        {role_arcane, {"BEAM"}},
        {role_holy, {"HOLY"}},
        {role_rogue, {"BACKSTAB"}},
        {role_archer, {"BOW_SPEED_GOOD", "BOW_SPEED_GREAT"}},
        {role_paladin, {"HOLY"}},
        {role_nature, {"WOODSMAN"}},
        {role_necromancer, {"EVIL"}},
        {role_assassin, {"ASSASSINATE"}},
    };
    for (const class_role& role : signatures) {
        bool held = std::any_of(role.any_of.begin(), role.any_of.end(),
                                [&](const char* name) { return class_has(c.class_record(role.index), name); });
        report.check(held, std::string("the class holds its role's ability ") + role.any_of[0],
                     c.class_name(role.index));
    }
    // The same ability doubles as the strong flag of maximum_mana in the spell test, so these four
    // classes are measured against full mana and the rest against half.
    for (int i : {role_arcane, role_holy, role_nature, role_necromancer}) {
        report.check(class_has(c.class_record(i), "STRONG_MAGIC"), "the four casters are full spellcasters",
                     c.class_name(i));
    }
    for (int i : {role_warrior, role_rogue, role_archer, role_paladin, role_assassin}) {
        report.check(!class_has(c.class_record(i), "STRONG_MAGIC"), "fighters are not full spellcasters",
                     c.class_name(i));
    }
    for (const char* name : {"BACKSTAB", "DEVICE_EXPERT", "STRONG_MAGIC", "BEAM", "LORE", "HOLY", "PROBE",
                             "EVIL", "WOODSMAN"}) {
        // It is enough that one class holds each ability. A name that is missing from the special
        // names gives -1 and is reported as well.
        report.check(abilities.count(special_number(name)) > 0, "the class abilities the rules test are held",
                     name);
    }
    for (const char* name : {"EVASION", "UNLIGHT", "FAST_CAST", "POWER_SIPHON", "HEIGHTEN_MAGIC",
                             "SOUL_SIPHON", "HARMONY", "ATTUNEMENT"}) {
        // These must appear in some class's learnable list; holding them as a built-in ability
        // does not count.
        report.check(learnable.count(special_number(name)) > 0, "the specialties the rules test can be learnt",
                     name);
    }
    EXPECT_TRUE(report.broken.empty()) << report.report();
}

TEST(PlayerContent, SpellListsMakeAPlayableCurve) {
    REQUIRE_CONTENT();
    const player_content& c = content();
    rule_log report;
    // Indexed by class. Zero only means that no particular realm is demanded here: those classes
    // may read any of the four kinds of book, and only the warrior may have none.
    const int realm_of_role[class_count] = {0, 90, 91, 0, 0, 0, 92, 93, 0};
    for (int i = 0; i < class_count; i++) {
        const p_magic& m = c.spells(i);
        std::string who = c.class_name(i);
        bool strong = class_has(c.class_record(i), "STRONG_MAGIC");
        if (realm_of_role[i]) report.check(m.book_tval == realm_of_role[i], "the class reads its realm's books", who);
        // Start 10 doubles as the spell count, and start 11 is required to repeat it below.
        int count = m.book_starts[10];
        if (!m.book_tval) {
            report.check(m.spell_stat == 0 && m.has_mana == 0 && count == 0,
                         "a class without books has no spell stat, mana or spells", who);
            report.check(i == role_warrior, "only the warrior has no realm", who);
            continue;
        }
        report.check(m.book_tval >= 90 && m.book_tval <= 93, "books are of tvals 90-93", who);
        report.check(m.spell_stat >= 1 && m.spell_stat <= 5, "a caster's spell stat is 1 (INT) to 5 (CHR)", who);
        report.check(m.has_mana == 1, "a caster has mana", who);
        report.check(m.spell_weight_divisor > 0 && m.spell_weight >= 0, "the armour weight rule divides by > 0", who);
        // The book with sval n holds the entries from start n + 1 up to, but not including, start
        // n + 2. Starts 0, 0, 8, 15 give the first book entries 0-7 and the second entries 8-14.
        report.check(m.book_starts[0] == 0 && m.book_starts[1] == 0 && m.book_starts[11] == count,
                     "book starts run from entry 0 to the spell count", who);
        for (int b = 1; b < magic_book_max; b++) {
            report.check(m.book_starts[b] >= m.book_starts[b - 1], "book starts never fall", who);
        }
        report.check(count > 0 && count <= magic_spell_max, "a caster has 1-64 spells", who);
        report.check(m.book_starts[2] > 0, "the first book holds spells", who);
        // The bound keeps sval + 2 inside the array. The loop is skipped when object.txt did not
        // load, since no kind could be found then.
        for (int sval = 0; sval + 2 < magic_book_max && c.kinds->code == 0; sval++) {
            if (m.book_starts[sval + 2] > m.book_starts[sval + 1]) {
                report.check(c.kind_exists(m.book_tval, sval), "every book holding spells is an object kind",
                             who + " book " + std::to_string(sval));
            }
        }
        // A count that is too large was reported above; it is cut down here so the loop does not
        // read past the spell array.
        count = std::min(count, magic_spell_max);
        // Starts above the highest allowed level of 50, so the first entry replaces it in any
        // valid list.
        int lowest = 99;
        std::set<int> numbers;
        for (int s = 0; s < count; s++) {
            const magic_spell& e = m.spells[s];
            std::string spell = who + " entry " + std::to_string(s) + " spell " + std::to_string(e.spell_number);
            lowest = std::min<int>(lowest, e.level);
            report.check(spell_in_realm(e.spell_number, m.book_tval), "spells are of the class's realm", spell);
            report.check(spell_has_effect(e.spell_number), "every spell has an effect", spell);
            report.check(numbers.insert(e.spell_number).second, "a class lists a spell once", spell);
            report.check(e.level >= 1 && e.level <= 50, "spell levels lie in 1-50", spell);
            report.check(e.mana >= 1, "spells cost mana", spell);
            report.check(e.exp_factor >= 1, "a first cast gives experience", spell);
            // The rule asks whether a spell can be cast at the moment it is learnt. With first
            // level 5, a level 10 spell may cost 13 for a full caster and 7 for another.
            int mana = maximum_mana(e.level, m.spell_first, strong, playable_stat_index);
            report.check(e.mana <= mana, "an 18/50 caster has the mana at the spell's level", spell);
            // With adjustment 4 this is the base failure minus 9, so a base of 59 gives 50 and
            // passes, while 60 gives 51 and fails.
            int fail = e.fail - 3 * spell_fail_adjustment[playable_stat_index] + 3;
            report.check(fail <= 50, "an 18/50 caster fails at most half the time at the spell's level", spell);
            report.check(e.fail < 100, "base failure below 100", spell);
            bool technique = is_technique_shot(e.spell_number);
            int energy = e.energy_class;
            report.check(energy == 0 || energy == 5 || energy == 6 || (technique && energy >= 1 && energy <= 3),
                         "energy classes 1-3 only for technique shots, else 0, 5 or 6", spell);
            report.check(!technique || energy >= 1, "technique shots use a shot energy class", spell);
        }
        // maximum_mana counts from spell_first. If it differed from the lowest spell level, the
        // mana rule above would count too many or too few levels.
        report.check(lowest == m.spell_first, "mana starts at the level of the first spell", who);
    }
    EXPECT_TRUE(report.broken.empty()) << report.report();
}

TEST(PlayerContent, HistoriesEndAndFitTheSheet) {
    REQUIRE_CONTENT();
    const player_content& c = content();
    std::vector<history_entry> entries = loaded_histories();
    rule_log report;
    std::set<size_t> reached;
    // One set is filled by all races, because an entry needs only one race that can reach it.
    for (int i = 0; i < race_count; i++) check_history_paths(entries, c.race(i).history_chart, c.race_name(i), report, &reached);
    for (size_t i = 0; i < entries.size(); i++) {
        // Catches entries in charts that no race leads to, and also those placed after their
        // chart's roll 100, which the walk does not enter.
        report.check(reached.count(i) > 0, "every history entry is reached from some race",
                     "history entry " + std::to_string(i));
    }
    EXPECT_TRUE(report.broken.empty()) << report.report();
}

TEST(PlayerContent, HistoryRulesNameTheBrokenRecord) {
    // chart 1 loops back on itself and never rolls 100; chart 2 is never defined; chart 3 runs
    // one long word past a line.
    std::vector<history_entry> broken = {
        {1, 1, 40, 50, " loop"},
        {4, 2, 100, 50, " to nowhere"},
        {3, 0, 100, 50, std::string(" ").append(70, 'x')},
    };
    rule_log report;
    // Each start chart isolates one fault. Chart 1 never reaches roll 100 and repeats until the
    // depth limit; chart 4 is sound but leads to undefined chart 2; chart 3 ends at once with 70
    // letters and no space to break at.
    check_history_paths(broken, 1, "race A", report, nullptr);
    check_history_paths(broken, 4, "race B", report, nullptr);
    check_history_paths(broken, 3, "race C", report, nullptr);
    std::string text = report.report();
    // The expected strings join the rule text and the record with ": ", so rewording a rule in
    // check_history_paths means changing it here too.
    EXPECT_NE(text.find("every chart reached has an entry with roll 100: race A chart 1"), std::string::npos) << text;
    EXPECT_NE(text.find("history chains end in chart 0: race A chart 1"), std::string::npos) << text;
    EXPECT_NE(text.find("every chart reached from a race has entries: race B chart 2"), std::string::npos) << text;
    EXPECT_NE(text.find("a history has a space within every 60 characters: race C"), std::string::npos) << text;
}

TEST(PlayerContent, HistoryWrapKeepsToTheSheetLines) {
    struct wrap_case {
        std::string text;
        size_t lines;
    };
    // Seven of these and "end" make 66 characters. The spaces stand at 8, 17 and so on up to 62;
    // the last one within index 59 is 53, which leaves a line of 53 and one of 12.
    std::string word9 = "abcdefgh ";  // nine characters with its space
    std::vector<wrap_case> cases = {
        {" Short and sweet.", 1},
        {std::string(59, 'a'), 1},
        {std::string(30, 'a') + " " + std::string(40, 'b'), 2},
        {word9 + word9 + word9 + word9 + word9 + word9 + word9 + "end", 2},
        {std::string(60, 'a'), 0},  // no space to break at
    };
    for (const auto& c : cases) {
        // Zero lines stands for a text that cannot be broken. The cases of 59 and 60 equal letters
        // mark the exact limit.
        EXPECT_EQ(wrap_history(c.text).size(), c.lines) << c.text;
    }
}

namespace {

// The fields of a preference directive line after "X:", split at ':'.
std::vector<std::string> pref_fields(const std::string& line) {
    std::vector<std::string> fields;
    if (line.size() < 2) return fields;
    // Skips the directive letter and its colon. "E:39:7" gives the fields "39" and "7".
    size_t start = 2;
    while (true) {
        size_t end = line.find(':', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // The field is stored before this test, so the last field is kept, and a line ending in a
        // colon yields an empty one.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

// Numbers read as the reader reads them (strtol base 0).
long pref_number(const std::string& field) { return std::strtol(field.c_str(), nullptr, 0); }

}  // namespace

TEST(PlayerContent, FontVisualsColourEveryObjectClass) {
    REQUIRE_CONTENT();
    const player_content& c = content();
    // loaded() does not cover the object kinds, and this test cannot do anything without them.
    ASSERT_EQ(c.kinds->code, 0) << "object.txt: " << c.kinds->failure();
    std::vector<std::string> lines = read_library_lines("pref/font.prf");
    ASSERT_FALSE(lines.empty()) << "pref/font.prf";
    std::map<long, long> class_colours;
    for (const std::string& line : lines) {
        // rfind with position 0 looks only at the start of the line, so this is a prefix test.
        if (line.rfind("E:", 0) != 0) continue;
        std::vector<std::string> f = pref_fields(line);
        // Lines with another number of fields are passed over. When a class is listed twice, the
        // later line wins.
        if (f.size() == 2) class_colours[pref_number(f[0])] = pref_number(f[1]);
    }
    rule_log report;
    for (int k = 1; k < c.sizes.object_kind_count; k++) {
        const object_kind* kind = c.kinds->record<object_kind>(k);
        // Records without a name or a class are unused and need no colour.
        if (!kind->name || !kind->tval) continue;
        auto colour = class_colours.find(kind->tval);
        // Colour 0 is refused too, which also catches a field that is no number, since strtol
        // reads it as 0.
        report.check(colour != class_colours.end() && colour->second > 0 && colour->second < 16,
                     "every object class has a list colour 1-15", "class " + std::to_string(kind->tval));
    }
    EXPECT_TRUE(report.broken.empty()) << report.report();
}

TEST(PlayerContent, TitleScreensFitTheirLayouts) {
    struct layout {
        const char* file;
        size_t columns, rows;  // the status line takes the last row
    };
    // Reads only the two screen files, so this test needs neither the player data nor its loading
    // check.
    for (const layout& l : {layout{"file/news.txt", 80, 23}, layout{"file/news_s.txt", 48, 17}}) {
        std::vector<std::string> lines = read_library_lines(l.file);
        ASSERT_FALSE(lines.empty()) << l.file;
        // The first empty line divides the screen from its colour masks, so an empty line inside
        // the picture would end the screen early.
        auto blank = std::find(lines.begin(), lines.end(), std::string());
        std::vector<std::string> text(lines.begin(), blank);
        std::vector<std::string> masks;
        // Without a dividing line there are no masks, and the count rule below reports it. The
        // test also keeps blank + 1 from stepping past the end. Lines after the masks' own closing
        // empty line are ignored.
        if (blank != lines.end()) {
            auto end = std::find(blank + 1, lines.end(), std::string());
            masks.assign(blank + 1, end);
        }
        rule_log report;
        report.check(!text.empty() && text.size() <= l.rows, "the screen fits the rows", l.file);
        for (size_t i = 0; i < text.size(); i++) {
            report.check(text[i].size() <= l.columns, "the screen fits the columns",
                         std::string(l.file) + " row " + std::to_string(i));
        }
        report.check(masks.size() == text.size(), "every text row has its colour mask", l.file);
        // Bounded by both lists, because a difference in their lengths is only reported above and
        // does not stop the test.
        for (size_t i = 0; i < masks.size() && i < text.size(); i++) {
            const std::string& m = masks[i];
            std::string row = std::string(l.file) + " mask " + std::to_string(i);
            // A mask may be shorter than its row but not longer, since a colour letter past the
            // end would have no character to colour.
            report.check(m.size() <= text[i].size(), "a mask stays within its text row", row);
            report.check(m.find_first_not_of(" dwsorgbuDWvyRGBU") == std::string::npos,
                         "masks hold only colour letters and spaces", row);
        }
        EXPECT_TRUE(report.broken.empty()) << report.report();
    }
}
