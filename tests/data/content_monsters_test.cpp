// The monster races of lib/edit/monster.txt, read by the real parser and held to the rules
// that the game's theme, pit, summon, ghost and naming code rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "content_check.h"
#include "data/flag_names.h"
#include "data/parse_monster.h"

namespace {

// Unlike a copy, this view refers to the file and its record, so it must not outlive the
// test_data_file it came from.
struct race_view {
    const test_data_file& file;
    long index;
    const monster_race& r;
    std::string name() const { return file.name(r.name); }
    std::string tag() const { return "race " + std::to_string(index) + " '" + name() + "'"; }
    // The lookup yields a table number and a bit, and the table number picks the flag word, so the
    // order of words must match the order of the tables in monster_flag_names. An unknown word
    // returns false, which makes a misspelt flag look like one the race does not carry.
    bool has(const char* word) const {
        int table = -1;
        int bit = find_flag_in_tables(monster_flag_names, 7, word, &table);
        if (bit < 0) return false;
        const uint32_t words[7] = {r.flags1, r.flags2, r.flags3, r.spells1, r.spells2, r.spells3, r.spells4};
        return (words[table] >> bit) & 1u;
    }
    char symbol() const { return static_cast<char>(r.default_char); }
};

// Record 0 is left out here because it is the player's glyph, which check_fixed_races examines on
// its own. Unnamed slots are passed over.
std::vector<race_view> named_races(const test_data_file& file) {
    std::vector<race_view> out;
    for (long i = 1; i < file.header.record_count; ++i) {
        auto* r = static_cast<const monster_race*>(get_data_record(&file.header, i));
        if (r && r->name) out.push_back({file, i, *r});
    }
    return out;
}

// The match is case-sensitive and may start anywhere in the name, so callers put spaces around a
// word when it must stand alone.
bool name_has(const race_view& v, const char* part) { return v.name().find(part) != std::string::npos; }

// Codes of blow methods that are placeholders in the method table.
bool is_placeholder_method(int m) { return m == 8 || m == 12 || m == 16 || m == 20; }

// Bits 8 to 12, which is the sum of the five single breaths 0x100, 0x200, 0x400, 0x800 and 0x1000
// in the pit table below.
constexpr uint32_t basic_breaths = 0x1F00;
// Spell words 2-4 hold the spells that cost mana; spell word 1 holds the innate and breaths.
bool casts_spells(const monster_race& r) { return r.spells2 || r.spells3 || r.spells4; }

// Rules every single race keeps.
rule_log check_each_race(const test_data_file& file) {
    rule_log log;
    for (const race_view& v : named_races(file)) {
        const monster_race& r = v.r;
        log.check(r.text != 0, "every race has a description", v.tag());
        log.check(v.name().size() <= 40, "names of at most 40 characters", v.tag());
        // The conditional rules here have the form "not concerned, or requirement met", so a race
        // without spells passes whatever its frequency is.
        log.check(!(r.spells1 || casts_spells(r)) || r.spell_freq > 0, "spells need a frequency", v.tag());
        // Spells cost mana, and so does a shriek (bit 0 of spell word 1).
        log.check(!(casts_spells(r) || (r.spells1 & 1u)) || r.mana > 0, "casters start with mana", v.tag());
        // Spells and innate missiles scale with the spell power (taken as 1 when missing);
        // breaths go by hit points and a shriek has no strength.
        log.check(!((r.spells1 & 0xFEu) || casts_spells(r)) || r.spell_power > 0, "casters carry a spell power",
                  v.tag());
        log.check(r.speed <= 170, "speeds of at most 170", v.tag());
        log.check(!v.has("QUESTOR") || v.has("UNIQUE"), "quest monsters are unique", v.tag());
        log.check(r.hit_dice > 0 && r.hit_sides > 0, "hit dice", v.tag());
        for (const monster_blow& b : r.blows) {
            // Method 0 marks an empty slot. The loop goes on to the next slot instead of ending,
            // so blows after a gap are checked too.
            if (!b.method) continue;
            log.check(!is_placeholder_method(b.method), "blow methods that exist", v.tag());
            log.check(b.effect <= 28, "blow effects that exist", v.tag());  // 0: no effect, always hits
        }
        if (v.has("PLAYER_GHOST")) {
            // race and class templates may double the dice and the blow sides
            log.check(r.hit_dice <= 127, "ghost dice leave room for the templates", v.tag());
            for (const monster_blow& b : r.blows) log.check(b.sides <= 127, "ghost blows leave room", v.tag());
        }
        if (v.symbol() == '$') {
            // A metal counts inside the name in lower case or at its start with a capital, and a
            // space must follow in both cases, so a name that ends in the metal does not pass.
            bool metal = false;
            for (const char* m : {" copper ", " silver ", " gold ", " mithril ", " adamantite ", "Copper ",
                                  "Silver ", "Gold ", "Mithril ", "Adamantite "})
                metal = metal || name_has(v, m);
            log.check(metal, "coin monsters name their metal", v.tag());
        }
    }
    return log;
}

// The races that other rules of the game name or count on.
rule_log check_fixed_races(const test_data_file& file) {
    rule_log log;
    // Records 0 and 453 are fetched directly and tested for null first, so a file too small to
    // hold them breaks the rule instead of crashing the test.
    auto* player = static_cast<const monster_race*>(get_data_record(&file.header, 0));
    log.check(player && player->name && player->default_char == '@', "race 0 is the player's glyph", "race 0");
    auto* trap_race = static_cast<const monster_race*>(get_data_record(&file.header, 453));
    log.check(trap_race && trap_race->name, "the floor trap's race exists", "race 453");
    std::vector<race_view> races = named_races(file);
    log.check(races.size() >= 250, "at least 250 races", std::to_string(races.size()) + " races");
    std::vector<int> quests;
    bool chosen = false;
    for (const race_view& v : races) {
        // The chosen drop makes two fixed artifacts: only the last quest carries it.
        if (v.has("DROP_CHOSEN")) log.check(v.has("QUESTOR"), "only a quest unique drops the chosen artifacts", v.tag());
        // The drop rule above has to come before this line, since it is about the races that are
        // skipped here.
        if (!v.has("QUESTOR")) continue;
        quests.push_back(v.r.level);
        chosen = chosen || v.has("DROP_CHOSEN");
    }
    std::sort(quests.begin(), quests.end());
    // The levels are kept in a sorted vector, not a set, so duplicates count: a third quest race
    // breaks the rule even if its level is 99 or 100.
    log.check(quests == std::vector<int>{99, 100}, "quest uniques at levels 99 and 100", "QUESTOR races");
    log.check(chosen, "a quest unique drops the chosen artifacts", "DROP_CHOSEN");
    auto vorthane = std::find_if(races.begin(), races.end(),
                                 [](const race_view& v) { return v.name().rfind("Vorthane, the Sorcerer", 0) == 0; });
    // The comparison with end() comes first, so the iterator is not dereferenced when no name
    // starts with the wanted text.
    log.check(vorthane != races.end() && vorthane->has("UNIQUE") && casts_spells(vorthane->r),
              "a unique caster named Vorthane, the Sorcerer", "Vorthane");
    for (const char* brother : {"Grask", "Brulg", "Hodd"}) {
        bool found = std::any_of(races.begin(), races.end(), [&](const race_view& v) {
            return v.symbol() == 'T' && v.has("UNIQUE") && name_has(v, brother) && v.has("S_TROLL_BAND");
        });
        log.check(found, "three unique trolls who call each other", brother);
    }
    log.check(std::any_of(races.begin(), races.end(), [](const race_view& v) { return v.symbol() == 'W' && v.has("UNIQUE"); }),
              "a unique wraith for the wraith summons", "symbol 'W'");
    return log;
}

// Levels: the town, every band of five, and a ghost template for every depth.
rule_log check_levels(const test_data_file& file) {
    rule_log log;
    std::vector<race_view> races = named_races(file);
    int town = 0;
    std::vector<int> ghosts;
    for (const race_view& v : races) {
        // A rarity of 0 keeps a race out of this count and out of the level bands below.
        if (v.r.level == 0 && v.r.rarity) ++town;
        if (v.has("PLAYER_GHOST")) ghosts.push_back(v.r.level);
    }
    log.check(town >= 5, "level-0 town races", std::to_string(town) + " town races");
    for (int low = 0; low < 100; low += 5) {
        // The last band is one level wider, 95 to 100, because bands of five would otherwise end
        // at 99 and leave level 100 unchecked.
        int high = low == 95 ? 100 : low + 4;
        std::set<char> symbols;
        int count = 0;
        for (const race_view& v : races) {
            // Ghost templates are left out so that they cannot fill a band that has too few
            // ordinary races.
            if (v.r.level < low || v.r.level > high || !v.r.rarity || v.has("PLAYER_GHOST")) continue;
            ++count;
            symbols.insert(v.symbol());
        }
        log.check(count >= 5 && symbols.size() >= 4, "every band of five levels has varied races",
                  "levels " + std::to_string(low) + "-" + std::to_string(high));
    }
    for (int depth = 1; depth <= 127; ++depth) {
        // A template of level g serves depths g to g + 5. One at level 10 covers 10 to 15, so the
        // next may be at level 16 at the latest, and depth 127 needs one at level 122 or deeper.
        bool fits = std::any_of(ghosts.begin(), ghosts.end(), [&](int g) { return g >= depth - 5 && g <= depth; });
        log.check(fits, "a ghost template for every depth", "depth " + std::to_string(depth));
    }
    return log;
}

// What the theme, pit, summon and resistance rules look for by name, symbol, flag and breath.
rule_log check_theme_needs(const test_data_file& file) {
    rule_log log;
    std::vector<race_view> races = named_races(file);
    // Takes a predicate and tells whether at least one named race meets it. Uniques and ghost
    // templates are included unless the predicate itself excludes them.
    auto any = [&](auto pred) { return std::any_of(races.begin(), races.end(), pred); };
    for (const char* word : {"Fire", "Hell", "Frost", "Cold", "Acid", "Water", "Energy"})
        log.check(any([&](const race_view& v) { return !v.has("PLAYER_GHOST") && name_has(v, word); }),
                  "elemental names", word);
    for (const char* prefix : {"Water", "Plasma", "Nexus", "Disen"})
        log.check(any([&](const race_view& v) { return v.name().rfind(prefix, 0) == 0; }), "resistance names", prefix);
    // Stricter than the coin rule in check_each_race: the metal must stand inside the name in
    // lower case, so a name that begins with "Copper" does not count here.
    for (const char* metal : {" copper ", " silver ", " gold ", " mithril ", " adamantite "})
        log.check(any([&](const race_view& v) { return v.symbol() == '$' && name_has(v, metal); }),
                  "a coin monster of each metal", metal);
    const std::string symbols = "BCDEFGHIJKLMOPQRSTUVWYZabcdefghijklmnopqrstuvwyz,!?=~|.$X#";
    // Summons never bring a ghost template, so the races they need are others.
    auto summonable = [](const race_view& v) { return !v.has("UNIQUE") && !v.has("PLAYER_GHOST"); };
    for (char s : symbols)
        log.check(any([&](const race_view& v) { return v.symbol() == s && summonable(v); }),
                  "the theme and summon symbols exist", std::string("symbol '") + s + "'");
    for (const char* flag : {"ANIMAL", "DEMON", "UNDEAD", "DRAGON"})
        log.check(any([&](const race_view& v) { return v.has(flag) && summonable(v); }), "summon flags exist", flag);
    log.check(any([&](const race_view& v) {
                  if (v.has("PLAYER_GHOST")) return false;
                  for (const monster_blow& b : v.r.blows)
                      if (b.effect == 5 || b.effect == 6) return true;  // EAT_GOLD, EAT_ITEM
                  return false;
              }),
              "thieves for the thief summons", "EAT_GOLD or EAT_ITEM blows");
    const struct {
        uint32_t breaths;
        const char* kind;
    } pits[] = {{0x100, "acid"},      {0x200, "lightning"},  {0x400, "fire"},   {0x800, "cold"},
                {0x1000, "poison"},   {basic_breaths, "five"}, {0x10000, "confusion"},
                {0x20000, "sound"},   {0xC000, "light and dark"}};
    for (const auto& pit : pits)
        log.check(any([&](const race_view& v) {
                      // The first spell word must equal the pit's mask exactly. A dragon with a
                      // further breath, or with a shriek, does not count for that pit, and the
                      // "five" pit needs all five breaths on one race.
                      return (v.symbol() == 'd' || v.symbol() == 'D') && !v.has("UNIQUE") && v.r.spells1 == pit.breaths;
                  }),
                  "breath-pit dragons carry only their breaths", pit.kind);
    for (int colour : {10, 14, 13})
        log.check(any([&](const race_view& v) {
                      // Any first spell word other than exactly the five basic breaths will do,
                      // and unlike in the pit rule a unique may satisfy this one.
                      return (v.symbol() == 'd' || v.symbol() == 'D') && v.r.default_attr == colour &&
                             v.r.spells1 != basic_breaths;
                  }),
                  "arcane dragon colours", "colour " + std::to_string(colour));
    // Themes that limit both symbols and colours (elemental, vortex and humanoid kinds).
    const struct {
        const char* symbols;
        std::vector<int> colours;
        const char* theme;
    } coloured_themes[] = {
        {"vE", {4}, "fire"},          {"vE", {9, 1}, "frost"},           {"vE", {14, 6}, "air"},
        {"vE", {5, 15, 7, 2}, "earth & water"}, {"vEZ", {2}, "slate misc"}, {"ph", {4, 12, 10}, "school of sorcery"},
        {"ph", {5, 13, 1, 9}, "temple of piety"}, {"ph", {3, 11}, "gathering of nature"},
        {"ph", {6, 14, 2, 8}, "den of thieves"},  {"ph", {7, 15}, "fighter's hall"},
    };
    for (const auto& t : coloured_themes)
        log.check(any([&](const race_view& v) {
                      // strchr also finds the terminating zero, so a race with symbol 0 would
                      // match each theme if the symbol were not tested first.
                      return v.symbol() && std::strchr(t.symbols, v.symbol()) && v.r.rarity && !v.has("UNIQUE") &&
                             std::find(t.colours.begin(), t.colours.end(), v.r.default_attr) != t.colours.end();
                  }),
                  "every coloured theme finds a race", t.theme);
    int elementals = 0;
    for (const race_view& v : races) {
        bool named = false;
        for (const char* w : {"Fire", "Hell", "Frost", "Cold", "Acid", "Water", "Energy"}) named = named || name_has(v, w);
        // The mask 0xF00 covers the acid, lightning, fire and cold breaths but not poison at
        // 0x1000. A race that qualifies in several ways is still counted once.
        if (v.symbol() == 'U' || v.symbol() == 'u' || named || (v.r.spells1 & 0xF00)) ++elementals;
    }
    log.check(elementals >= 30, "enough elementals for the elemental level", std::to_string(elementals));
    return log;
}

// The races are parsed once for the suite. Both tests assert the load code themselves, because
// either can be run alone through a test filter.
struct MonsterContent : ::testing::Test {
    static limits_record sizes;
    static library_file* races;
    static void SetUpTestSuite() {
        sizes = library_limits();
        races = new library_file("monster.txt", sizes.monster_race_count, sizeof(monster_race),
                                 parse_monster_race_line, sizes);
    }
    static void TearDownTestSuite() {
        delete races;
        races = nullptr;
    }
};
limits_record MonsterContent::sizes{};
library_file* MonsterContent::races = nullptr;

TEST_F(MonsterContent, LoadsThroughTheParser) {
    captured_data_messages messages;
    ASSERT_EQ(races->code, 0) << races->failure();
}

TEST_F(MonsterContent, KeepsTheRulesOfEveryRace) {
    ASSERT_EQ(races->code, 0) << races->failure();
    // EXPECT lets the loop go on after a failure, so one run reports the broken rules of all four
    // groups.
    for (rule_log log : {check_each_race(*races), check_fixed_races(*races), check_levels(*races),
                         check_theme_needs(*races)})
        EXPECT_TRUE(log.broken.empty()) << log.report();
}

// A small broken file shows that the checks name the rule and the record.
TEST(MonsterContentChecks, NameTheRuleAndTheRecord) {
    captured_data_messages messages;
    test_data_file file(8, sizeof(monster_race));
    // Race 1 names no metal; race 2 has a spell but no mana, spell power or description, and a
    // speed of 180; race 3 has 200 hit dice. Race 4 keeps the rules of check_each_race and breaks
    // only the rule on the chosen drop.
    ASSERT_EQ(file.parse("V:1.1.0\n"
                         "N:0:Player\nG:@:w\n"
                         "N:1:Heap of coins\nG:$:y\nI:110:2d4:10:5:10\nW:3:1:0:5\nB:HIT:HURT:1d4\nD:Shiny.\n"
                         "N:2:Mute caster\nG:p:r\nI:180:2d4:10:5:10\nW:3:1:0:5\nS:1_IN_4 | BLINK\n"
                         "N:3:Ghostly thing\nG:G:w\nI:110:200d4:10:5:10\nW:3:1:0:5\nF:PLAYER_GHOST\nD:Boo.\n"
                         "N:4:Hoard keeper\nG:h:w\nI:110:2d4:10:5:10\nW:3:1:0:5\nF:DROP_CHOSEN\nD:Greedy.\n",
                         parse_monster_race_line),
              0);
    rule_log log = check_each_race(file);
    const std::vector<std::string> expected = {
        "coin monsters name their metal: race 1 'Heap of coins'",
        "every race has a description: race 2 'Mute caster'",
        "casters start with mana: race 2 'Mute caster'",
        "casters carry a spell power: race 2 'Mute caster'",
        "speeds of at most 170: race 2 'Mute caster'",
        "ghost dice leave room for the templates: race 3 'Ghostly thing'",
    };
    // Compares the whole list, so the order matters: race by race, and within a race in the order
    // of the checks. Moving a check or adding a rule that these races break means changing the
    // expected list.
    EXPECT_EQ(log.broken, expected) << log.report();
    // A file this small breaks many of the fixed-race rules, so the lines of interest are searched
    // for one by one instead of comparing the whole log.
    rule_log fixed = check_fixed_races(file);
    EXPECT_NE(std::find(fixed.broken.begin(), fixed.broken.end(), "the floor trap's race exists: race 453"),
              fixed.broken.end());
    EXPECT_NE(std::find(fixed.broken.begin(), fixed.broken.end(), "three unique trolls who call each other: Hodd"),
              fixed.broken.end());
    EXPECT_NE(std::find(fixed.broken.begin(), fixed.broken.end(),
                        "only a quest unique drops the chosen artifacts: race 4 'Hoard keeper'"),
              fixed.broken.end());
}

}  // namespace
