// The vault templates of lib/edit/vault.txt (read by the real parser) and the themed-level
// maps of lib/edit/themed.txt, held to the rules of the level builders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "content_check.h"
#include "data/parse_monster.h"
#include "data/record_cache.h"
#include "data/themed_levels.h"

namespace {

// Map symbols with a meaning of their own; every other letter is a monster letter.
const std::string vault_symbols = "#%&^*+:;<>@Xx.!\"$,-0123456789=?]_|~ ";

// The cast to unsigned char is needed because std::isalpha is undefined for negative values other
// than EOF, which a plain char can hold. Both cases of x are map symbols, so they are left out
// here.
bool is_monster_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) && c != 'x' && c != 'X'; }

// Holds a copy of the record and its text, so the checks need no offsets into the file. The tag
// names the record in reports, for example "vault 2 'Locked box'"; the small test at the end
// compares it literally, so its format cannot change alone.
struct vault_view {
    std::string name;
    long index;
    vault v;
    std::string map;
    std::string tag() const { return "vault " + std::to_string(index) + " '" + name + "'"; }
};

// The loop starts at 1, so record 0 is left out. A slot without a record, or with a name offset of
// 0, is passed over, so gaps in the numbering are allowed.
std::vector<vault_view> named_vaults(const test_data_file& file) {
    std::vector<vault_view> out;
    for (long i = 1; i < file.header.record_count; ++i) {
        auto* v = static_cast<const vault*>(get_data_record(&file.header, i));
        if (v && v->name) out.push_back({file.name(v->name), i, *v, file.text(v->text)});
    }
    return out;
}

// Marks every grid reached from the seeds by steps in the eight directions that never enter
// a grid of a blocking symbol.
std::vector<char> flood_fill(const std::string& map, int height, int width, std::vector<int> todo,
                             const std::string& blocking) {
    std::vector<char> seen(map.size(), 0);
    // Seeds are marked without a look at their symbol, so a caller that wants blocked seeds left
    // out must filter them first. Each seed must also be a valid index into the map.
    for (int at : todo) seen[at] = 1;
    while (!todo.empty()) {
        int at = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int y = at / width + dy, x = at % width + dx;
                // Row and column are tested apart because a flat index would wrap: at width 5, a
                // step right from index 4 gives index 5, the first grid of the next row.
                if (y < 0 || y >= height || x < 0 || x >= width) continue;
                int next = y * width + x;
                if (seen[next] || blocking.find(map[next]) != std::string::npos) continue;
                // Marking a grid when it is queued, not when it is taken out, keeps it from being
                // queued twice and so bounds the loop by the map size.
                seen[next] = 1;
                todo.push_back(next);
            }
    }
    return seen;
}

// Grids that no path from the rim reaches without crossing permanent wall 'X' (every other
// symbol can be walked, opened or dug through).
int count_sealed_grids(const std::string& map, int height, int width) {
    // Rim grids of 'X' are filtered here because flood_fill does not test its seeds. A rim wholly
    // of 'X' gives no seeds, and then the whole inside counts as sealed, apart from its 'X' and
    // space grids.
    std::vector<int> rim;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((y == 0 || y == height - 1 || x == 0 || x == width - 1) && map[y * width + x] != 'X')
                rim.push_back(y * width + x);
    std::vector<char> seen = flood_fill(map, height, width, rim, "X");
    int sealed = 0;
    // Spaces let the fill through but are not counted when it misses them. In the 'Locked box' of
    // the small test the 16 rim grids are seeds, the ring of eight 'X' stops the fill, and the '7'
    // at index 12 stays unmarked, so the result is 1.
    for (size_t i = 0; i < map.size(); ++i) sealed += !seen[i] && map[i] != 'X' && map[i] != ' ';
    return sealed;
}

// race_symbols: the symbols of the monster races the letters must find.
rule_log check_vaults(const test_data_file& file, const std::set<char>& race_symbols) {
    rule_log log;
    std::vector<vault_view> vaults = named_vaults(file);
    log.check(vaults.size() >= 30, "at least 30 templates", std::to_string(vaults.size()) + " templates");
    std::map<int, std::vector<std::pair<int, int>>> spans;
    for (const vault_view& t : vaults) {
        const vault& v = t.v;
        log.check(v.type >= 7 && v.type <= 9, "template types 7, 8 and 9", t.tag());
        // Recorded before the map is examined, so a template with a map of the wrong size still
        // counts towards the depth coverage below and causes no second, misleading report there.
        spans[v.type].push_back({v.min_level, v.max_level});
        log.check(t.map.size() == size_t(v.height) * v.width, "maps of exactly height x width", t.tag());
        // The checks below index the map as y * width + x, which could run past the end of a map
        // of the wrong size. Zero dimensions need their own test, since an empty map satisfies the
        // size rule.
        if (t.map.size() != size_t(v.height) * v.width || !v.height || !v.width) continue;
        log.check(v.type != 9 || (v.height <= 33 && v.width <= 88), "greater vaults fit on the level", t.tag());
        bool rim_door = false;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                if ((y == 0 || y == v.height - 1 || x == 0 || x == v.width - 1) && t.map[y * v.width + x] == '%')
                    rim_door = true;
        log.check(rim_door, "'%' on the rim for tunnels", t.tag());
        log.check(count_sealed_grids(t.map, v.height, v.width) == 0, "no rooms sealed by permanent walls", t.tag());
        // A set, because the limit below is on different letters: a map with forty 'o' uses up one
        // of the 29.
        std::set<char> letters;
        for (char c : t.map) {
            if (is_monster_letter(c)) {
                letters.insert(c);
                log.check(race_symbols.count(c), "monster letters name race symbols", t.tag() + " letter " + c);
            } else {
                log.check(vault_symbols.find(c) != std::string::npos, "map symbols the builder knows",
                          t.tag() + " symbol " + c);
            }
        }
        log.check(letters.size() <= 29, "at most 29 monster letters", t.tag());
    }
    // Pairs of template type and the first depth it must cover: type 8, for instance, is needed
    // from depth 5 down to 127.
    for (auto [type, first] : {std::pair{7, 0}, {8, 5}, {9, 20}}) {
        for (int depth = first; depth <= 127; ++depth) {
            // For a type without templates, spans[type] creates an empty list, any_of yields
            // false, and each depth of that type is reported. Both ends of a level range count as
            // covered.
            const auto& s = spans[type];
            bool any = std::any_of(s.begin(), s.end(), [&](auto span) { return span.first <= depth && depth <= span.second; });
            log.check(any, "a template of every type for every depth",
                      "type " + std::to_string(type) + " at depth " + std::to_string(depth));
        }
    }
    return log;
}

// One themed-level record: its number, name and map rows.
struct themed_record {
    // Stays -1 when a stray line comes before the first N line, and such a record then breaks the
    // "records 1 to 6" rule too.
    int number = -1;
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::string> stray;  // directive lines the reader would refuse
};

// Reads themed.txt by its line rules: N, D and M directives, no version line.
std::vector<themed_record> read_themed_records(const std::vector<std::string>& lines) {
    std::vector<themed_record> out;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#') continue;
        // The length is tested first so that line[1] exists. An M line passes this test but
        // matches no later branch, so it is accepted and leaves no trace in the record.
        if (line.size() < 2 || line[1] != ':' || (line[0] != 'N' && line[0] != 'D' && line[0] != 'M')) {
            if (out.empty()) out.push_back({});
            out.back().stray.push_back(line);
        } else if (line[0] == 'N') {
            themed_record r;
            // atoi stops at the second colon: "N:2:Short" gives the number 2 and the name "Short".
            // Without a second colon the name stays empty, which check_themed reports.
            r.number = std::atoi(line.c_str() + 2);
            size_t colon = line.find(':', 2);
            r.name = colon == std::string::npos ? "" : line.substr(colon + 1);
            out.push_back(r);
        } else if (line[0] == 'D' && !out.empty()) {
            out.back().rows.push_back(line.substr(2));
        }
    }
    return out;
}

// Monster letters each themed type may use (type 3 takes any symbol of an animal race).
rule_log check_themed(const std::vector<themed_record>& records, const std::set<char>& animal_symbols) {
    rule_log log;
    // A number without an entry here falls through to the animal symbols below. That is how type 3
    // works, and a new type added without an entry would be judged the same way.
    const std::map<int, std::string> letters_by_type = {{1, "EvZuU"}, {2, "dD"}, {4, "uU"}, {5, "oOPT"}, {6, ""}};
    std::set<int> numbers;
    for (const themed_record& r : records) {
        std::string tag = "themed level " + std::to_string(r.number);
        numbers.insert(r.number);
        log.check(r.stray.empty(), "only N, D and M lines", tag);
        log.check(!r.name.empty(), "every record has a name", tag);
        bool shape = r.rows.size() == 66 &&
                     std::all_of(r.rows.begin(), r.rows.end(), [](const std::string& row) { return row.size() == 198; });
        log.check(shape, "66 rows of 198 characters", tag);
        // The loops below index rows with the fixed bounds 66 and 198, so a record of another
        // shape must not reach them.
        if (!shape) continue;
        // One wrong rim grid clears border, while one hit sets start or spaces, so a single pass
        // over the map settles all three.
        bool border = true, start = false, spaces = false;
        std::string bad_letters;
        for (int y = 0; y < 66; ++y) {
            for (int x = 0; x < 198; ++x) {
                char c = r.rows[y][x];
                if ((y == 0 || y == 65 || x == 0 || x == 197) && c != '%') border = false;
                start = start || c == '<';
                spaces = spaces || c == ' ';
                if (!is_monster_letter(c)) continue;
                auto allowed = letters_by_type.find(r.number);
                bool fits = allowed == letters_by_type.end() ? animal_symbols.count(c) > 0
                                                             : allowed->second.find(c) != std::string::npos;
                // Adds a misplaced letter once, however often it occurs, to keep the report short.
                if (!fits && bad_letters.find(c) == std::string::npos) bad_letters += c;
            }
        }
        log.check(border, "a full '%' border", tag);
        log.check(start, "a '<' where the player starts", tag);
        // Without a '<' the find below would return npos, which is no valid seed; the missing
        // start has already been reported.
        if (start) {
            // '%' and 'X' are permanent on a themed level; everything else can be crossed or dug.
            std::string map;
            for (const std::string& row : r.rows) map += row;
            // The seed is the first '<' in row order, so further '<' grids do not widen the
            // search.
            std::vector<char> seen = flood_fill(map, 66, 198, {static_cast<int>(map.find('<'))}, "%X");
            bool way_down = false;
            for (size_t i = 0; i < map.size(); ++i) way_down = way_down || (seen[i] && map[i] == '>');
            log.check(way_down, "a '>' the player can reach from the start", tag);
        }
        log.check(!spaces, "no spaces", tag);
        log.check(bad_letters.empty(), "monster letters fit the theme", tag + " letters " + bad_letters);
    }
    // Comparing whole sets catches a missing number as well as one outside 1 to 6.
    log.check(numbers == std::set<int>{1, 2, 3, 4, 5, 6}, "records 1 to 6", "themed.txt");
    return log;
}

// Both data files are parsed once and shared by the tests of this suite, which only read the
// records.
struct LevelContent : ::testing::Test {
    static limits_record sizes;
    static library_file* races;
    static library_file* vaults;
    static void SetUpTestSuite() {
        sizes = library_limits();
        races = new library_file("monster.txt", sizes.monster_race_count, sizeof(monster_race),
                                 parse_monster_race_line, sizes);
        vaults = new library_file("vault.txt", sizes.vault_count, sizeof(vault), parse_vault_line, sizes);
        // The map check runs only after a successful parse and stores its result in the same code,
        // so one ASSERT on vaults->code covers both steps.
        if (vaults->code == 0) vaults->code = check_vault_maps(&vaults->header);
    }
    static void TearDownTestSuite() {
        delete races;
        delete vaults;
        races = vaults = nullptr;
    }
    static std::set<char> symbols(bool animals_only) {
        std::set<char> out;
        for (long i = 1; i < races->header.record_count; ++i) {
            auto* r = races->record<monster_race>(i);
            // Bit 7 of the third flag word selects the animals. Races that share a symbol collapse
            // into one entry of the set.
            if (r->name && (!animals_only || (r->flags3 & (1u << 7)))) out.insert(static_cast<char>(r->default_char));
        }
        return out;
    }
};
limits_record LevelContent::sizes{};
library_file* LevelContent::races = nullptr;
library_file* LevelContent::vaults = nullptr;

TEST_F(LevelContent, VaultsLoadAndKeepTheBuildersRules) {
    captured_data_messages messages;
    ASSERT_EQ(races->code, 0) << races->failure();
    ASSERT_EQ(vaults->code, 0) << vaults->failure();
    rule_log log = check_vaults(*vaults, symbols(false));
    EXPECT_TRUE(log.broken.empty()) << log.report();
}

TEST_F(LevelContent, ThemedLevelsFillTheLevelWithTheirTheme) {
    ASSERT_EQ(races->code, 0) << races->failure();
    std::vector<std::string> lines = read_library_lines("edit/themed.txt");
    ASSERT_FALSE(lines.empty()) << "themed.txt did not open";
    for (const std::string& line : lines) ASSERT_LT(line.size(), data_line_size - 1) << "a line too long for the reader";
    std::vector<themed_record> records = read_themed_records(lines);
    rule_log log = check_themed(records, symbols(true));
    EXPECT_TRUE(log.broken.empty()) << log.report();

    // The game's own reader takes each record with the same map.
    captured_data_messages messages;
    test_limits published;
    published.record = sizes;
    // Must be declared before the restore object: locals are destroyed in reverse order, so the
    // old folder pointer is back in place before this string is gone.
    std::string edit = library_path("edit");
    // A failed ASSERT returns from the test at once, so the clean-up sits in a destructor that
    // runs on that path too. The old pointer is saved on construction, which therefore has to come
    // before the assignment below.
    struct restore_edit_folder {
        const char* saved = data_edit_folder;
        ~restore_edit_folder() {
            free_themed_level_text();
            data_edit_folder = saved;
        }
    } restore;
    data_edit_folder = edit.c_str();
    for (const themed_record& r : records) {
        std::string map;
        for (const std::string& row : r.rows) map += row;
        ASSERT_EQ(load_themed_level_text(r.number), 0) << "themed level " << r.number;
        auto* v = static_cast<const vault*>(get_data_record(themed_level_header, r.number));
        ASSERT_NE(v, nullptr);
        // The rows are joined without separators, so this also shows that the reader stores the
        // map as one unbroken run of characters.
        EXPECT_EQ(std::string(themed_level_header->texts + v->text), map) << "themed level " << r.number;
        free_themed_level_text();
    }
    EXPECT_TRUE(messages.lines.empty());
}

// Small broken inputs show that the checks name the rule and the record.
TEST(LevelContentChecks, NameTheRuleAndTheRecord) {
    captured_data_messages messages;
    test_data_file file(4, sizeof(vault));
    // Template 1 has no '%' on its rim and a 'Q' that is not in the race symbols given below;
    // template 2 walls in its centre with 'X'.
    ASSERT_EQ(file.parse("V:1.1.0\nN:1:Odd cell\nX:9:5:3:4:30:0\nD:####\nD:#Q8#\nD:####\n"
                         "N:2:Locked box\nX:8:5:5:5:5:0\nD:%%%%%\nD:%XXX%\nD:%X7X%\nD:%XXX%\nD:%%%%%\n",
                         parse_vault_line),
              0);
    rule_log vault_log = check_vaults(file, {'o'});
    for (const char* expected : {"at least 30 templates: 2 templates",
                                 "no rooms sealed by permanent walls: vault 2 'Locked box'", "'%' on the rim for tunnels: vault 1 'Odd cell'",
                                 "monster letters name race symbols: vault 1 'Odd cell' letter Q",
                                 "a template of every type for every depth: type 9 at depth 20"})
        EXPECT_NE(std::find(vault_log.broken.begin(), vault_log.broken.end(), expected), vault_log.broken.end())
            << expected << "\n" << vault_log.report();

    std::vector<std::string> lines = {"N:2:Short", "D:%%%", "N:3:Walled in"};
    for (int y = 0; y < 66; ++y) {
        std::string row(198, '.');
        row.front() = row.back() = '%';
        if (y == 0 || y == 65) row = std::string(198, '%');
        // Puts '<' at row 5, column 5, with 'X' on its eight neighbours. The fill marks that one
        // grid and stops, so the '>' at row 30, column 100 is never reached.
        if (y >= 4 && y <= 6) row.replace(4, 3, y == 5 ? "X<X" : "XXX");  // the start, sealed
        if (y == 30) row[100] = '>';
        lines.push_back("D:" + row);
    }
    rule_log themed_log = check_themed(read_themed_records(lines), {});
    for (const char* expected : {"66 rows of 198 characters: themed level 2", "records 1 to 6: themed.txt",
                                 "a '>' the player can reach from the start: themed level 3"})
        EXPECT_NE(std::find(themed_log.broken.begin(), themed_log.broken.end(), expected), themed_log.broken.end())
            << expected << "\n" << themed_log.report();
}

}  // namespace
