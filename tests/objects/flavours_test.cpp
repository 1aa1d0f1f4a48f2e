/*
 * Checks how flavours and scroll titles are dealt from a seed, which kinds start out known, and
 * how display values return to their defaults. A deal writes into global tables, so tests deal
 * first, read the tables afterwards, and copy them when two deals are compared. The visual tests
 * scribble over the display bytes first, so that a value nobody restored shows as wrong. The last
 * fixture shortens the flavour file before the game data loads and turns the fatal error into an
 * exception, so that a deal that runs out can be observed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/errors.h"
#include "foundation/random.h"
#include "game/game_start.h"
#include "interface/display_flags.h"
#include "library_fixture.h"
#include "objects/flavours.h"
#include "objects/object_core.h"

namespace {

using Flavours = LibraryObjects;

// A copy of what a deal left behind. The defaulted comparison covers both vectors, so two deals
// are equal only if each kind's flavour and each title agree.
struct deal_result {
    std::vector<uint16_t> flavours;  // by kind
    std::vector<std::string> titles;
    bool operator==(const deal_result&) const = default;
};

deal_result current_deal() {
    deal_result r;
    for (int k = 0; k < limits->object_kind_count; k++) r.flavours.push_back(object_kind_table[k].flavor_index);
    for (const auto& t : scroll_titles) r.titles.emplace_back(t);
    return r;
}

// Restates the rule on its own, so that the test does not ask the code under test which kinds are
// flavoured. Food is split by sval: 31 still takes a flavour, 32 does not.
bool takes_flavour(const object_kind& k) {
    switch (k.tval) {
        case tval_amulet:
        case tval_ring:
        case tval_staff:
        case tval_wand:
        case tval_rod:
        case tval_scroll:
        case tval_potion:
            return true;
        case tval_food:
            return k.sval < 32;
        default:
            return false;
    }
}

bool is_syllable(const std::string& s) {
    for (const char* syllable : title_syllables)
        if (s == syllable) return true;
    return false;
}

bool is_title_word(const std::string& w) {
    if (is_syllable(w)) return true;
    // Tries each place to split the word and keeps both halves non-empty, so a word passes if it
    // is one syllable or two joined together.
    for (size_t cut = 1; cut < w.size(); cut++)
        if (is_syllable(w.substr(0, cut)) && is_syllable(w.substr(cut))) return true;
    return false;
}

TEST_F(Flavours, TheSameSeedDealsAlikeAndAnotherSeedDealsOtherwise) {
    deal(123456);
    // Copied before the next deal overwrites the tables. Dealing the same seed a second time also
    // shows that nothing left over from the first deal changes the outcome.
    deal_result first = current_deal();
    deal(123456);
    EXPECT_EQ(current_deal(), first);
    deal(98765);
    deal_result other = current_deal();
    EXPECT_NE(other.flavours, first.flavours);
    EXPECT_NE(other.titles, first.titles);
}

TEST_F(Flavours, TitlesAreSyllableWordsThatNeverShareTheirFirstFourCharacters) {
    for (uint32_t seed : {1u, 77u, 268435455u}) {
        deal(seed);
        // A new set for each seed, because beginnings have to differ within one deal but may come
        // back in another.
        std::set<std::string> beginnings;
        for (const auto& title : scroll_titles) {
            std::string t = title;
            SCOPED_TRACE(t);
            // Stops here for a shorter title, since the next checks take its first four characters
            // as its beginning.
            ASSERT_GE(t.size(), 4u);
            EXPECT_LE(t.size(), 14u);
            EXPECT_TRUE(beginnings.insert(t.substr(0, 4)).second);
            EXPECT_NE(t.front(), ' ');
            EXPECT_NE(t.back(), ' ');
            EXPECT_EQ(t.find("  "), std::string::npos);
            std::istringstream words(t);
            for (std::string w; words >> w;) EXPECT_TRUE(is_title_word(w)) << w;
        }
    }
}

TEST_F(Flavours, EveryKindOfAFlavouredClassTakesItsOwnFlavourAndTheRestAreAware) {
    std::set<int> dealt;
    int flavoured = 0;
    for (int k = 1; k < limits->object_kind_count; k++) {
        const object_kind& kind = object_kind_table[k];
        if (!kind.name) continue;
        SCOPED_TRACE(get_record_name(data_object, kind.name));
        if (takes_flavour(kind)) {
            flavoured++;
            // Index 0 means no flavour, so the test must stop before it is used to look up the
            // flavour table.
            ASSERT_NE(kind.flavor_index, 0);
            const flavor& f = flavor_table[kind.flavor_index];
            EXPECT_EQ(f.tval, kind.tval);
            EXPECT_EQ(f.sval, kind.sval);  // taken
            // The insertion fails if an earlier kind already had this flavour, which is how a
            // double deal is found.
            EXPECT_TRUE(dealt.insert(kind.flavor_index).second);
            EXPECT_EQ(kind.aware, 0);
        } else {
            EXPECT_EQ(kind.flavor_index, 0);
            EXPECT_EQ(kind.aware, 1);
        }
    }
    // Guards against a loop that passes because it met hardly any flavoured kinds.
    EXPECT_GT(flavoured, 200);
    // Rations are food without a flavour, known from the start.
    const object_kind& biscuit = object_kind_table[kind_named(tval_food, "& Hard Biscuit~")];
    EXPECT_EQ(biscuit.flavor_index, 0);
    EXPECT_EQ(biscuit.aware, 1);
}

TEST_F(Flavours, KindsKnownOnSightFollowTheirClass) {
    struct row {
        int tval;
        const char* kind;
        bool on_sight;
    };
    // Class alone does not decide: rings and amulets stand on both sides, such as Frugality known
    // on sight and Might not.
    const row rows[] = {
        {tval_skeleton, "& Rat Skeleton~", true},   {tval_bottle, "& Cracked Bottle~", true},
        {tval_junk, "& Broken Stick~", true},       {tval_spike, "& Iron Spike~", true},
        {tval_rod, "Portals", true},                {tval_scroll, "Gloom", true},
        {tval_potion, "Springwater", true},         {tval_flask, "& Flask~ of Lamp Oil", true},
        {tval_food, "Bitter Bile", true},           {tval_food, "& Hard Biscuit~", true},
        {tval_magic_book, "[Apprentice Workings]", true}, {tval_prayer_book, "[Words of Comfort]", true},
        {tval_lore_stone, "[Call of the Wild]", true},    {tval_tome, "[Murmurs from Below]", true},
        {tval_light, "& Pitch Torch~", true},       {tval_ring, "Frugality", true},
        {tval_amulet, "Sustenance", true},          {tval_ring, "Might", false},
        {tval_amulet, "Insight", false},            {tval_staff, "Shadows", false},
        {tval_wand, "Sparks", false},               {tval_sword, "& Dirk~", false},
        {tval_boots, "& Pair~ of Soft Boots", false}, {tval_chest, "& Small Wooden Chest~", false},
        {tval_gold, "copper", false},
    };
    for (const row& r : rows) {
        int k = kind_named(r.tval, r.kind);
        EXPECT_EQ(kind_known_on_sight(k), r.on_sight) << r.kind;
        // The flag stored in the kind table must agree with what the function works out for the
        // same kind.
        EXPECT_EQ(object_kind_table[k].known_on_sight, r.on_sight) << r.kind;
    }
}

TEST_F(Flavours, AFixedFlavourAlwaysBindsItsKindAndIsDealtToNoOther) {
    int potion = kind_named(tval_potion, "Springwater");
    int fixed = flavour_named(tval_potion, "Cloudy White");
    // Ties the flavour to the potion in the loaded data before any deal. It is set once and has to
    // hold through all three seeds.
    loaded_flavours[fixed].sval = object_kind_table[potion].sval;
    for (uint32_t seed : {3u, 4u, 5u}) {
        deal(seed);
        EXPECT_EQ(object_kind_table[potion].flavor_index, fixed) << seed;
        // Looks through the whole table and not just potions, since the fixed flavour must not
        // turn up under any other kind.
        for (int k = 1; k < limits->object_kind_count; k++)
            if (k != potion) {
                EXPECT_NE(object_kind_table[k].flavor_index, fixed) << k;
            }
    }
}

TEST_F(Flavours, TheMainGeneratorDrawsAsIfNoDealHadRunAndTheQuickModeIsPutBack) {
    random_state_record start = random_state;
    std::vector<int64_t> without;
    for (int i = 0; i < 20; i++) without.push_back(random_below(1000000));
    // Both runs of 20 draws start from the same saved state. A single draw taken by the deal from
    // the main generator would shift the second run and make the lists differ.
    random_state = start;
    deal(42);
    std::vector<int64_t> with;
    for (int i = 0; i < 20; i++) with.push_back(random_below(1000000));
    EXPECT_EQ(with, without);

    // During the start-up quick mode the deal leaves the mode and its state as it found them.
    random_quick_mode = 1;
    random_state.quick_state = 0xABCDEF;
    deal(42);
    EXPECT_EQ(random_quick_mode, 1);
    EXPECT_EQ(random_state.quick_state, 0xABCDEFu);
    // The mode is a global, so it is switched off again for the tests that follow.
    random_quick_mode = 0;
}

TEST_F(Flavours, InformationTextsAreTheScrollTitleOrTheFlavour) {
    int scroll = kind_named(tval_scroll, "Gloom");
    int potion = kind_named(tval_potion, "Springwater");
    int ring = kind_named(tval_ring, "Might");
    const object_kind& s = object_kind_table[scroll];
    EXPECT_STREQ(object_info_kind_text(tval_scroll, s.sval), scroll_titles[s.sval]);
    for (int k : {potion, ring}) {
        const object_kind& kind = object_kind_table[k];
        EXPECT_STREQ(object_info_kind_text(kind.tval, kind.sval),
                     get_record_text(data_flavor, flavor_table[kind.flavor_index].text));
    }
    const object_kind& mushroom = object_kind_table[kind_named(tval_food, "Bitter Bile")];
    EXPECT_EQ(object_info_kind_text(tval_food, mushroom.sval), nullptr);
    EXPECT_EQ(object_info_kind_text(tval_sword, object_kind_table[kind_named(tval_sword, "& Dirk~")].sval), nullptr);
    // With its flavour taken away the potion has nothing to show, so the answer must be null and
    // not the text of entry 0.
    object_kind_table[potion].flavor_index = 0;
    EXPECT_EQ(object_info_kind_text(tval_potion, object_kind_table[potion].sval), nullptr);
    // Past the sixty titles a scroll has none, and nothing is read beyond them.
    object_kind_table[scroll].sval = scroll_title_count;
    EXPECT_EQ(object_info_kind_text(tval_scroll, scroll_title_count), nullptr);
    EXPECT_EQ(object_info_kind_text(tval_scroll, 255), nullptr);
}

// Scribbles over every display byte and class colour.
void scribble_visuals() {
    auto scribble = [](auto* table, int count) {
        for (int i = 0; i < count; i++) {
            // An exclusive or with a non-zero constant differs from the default whatever the
            // default is: 1 becomes 0x5B. A fixed filler could happen to equal some entry's
            // default and hide a missed restore.
            table[i].display_attr = static_cast<uint8_t>(table[i].default_attr ^ 0x5A);
            table[i].display_char = static_cast<uint8_t>(table[i].default_char ^ 0x33);
        }
    };
    scribble(terrain_table, limits->terrain_count);
    scribble(object_kind_table, limits->object_kind_count);
    scribble(monster_race_table, limits->monster_race_count);
    scribble(flavor_table, limits->flavor_count);
    std::memset(object_class_colours, 99, sizeof object_class_colours);
}

void expect_default_visuals() {
    auto check = [](const auto* table, int count, const char* what) {
        // Counts the wrong entries and reports once for each table, where a check on every entry
        // could flood the output.
        int wrong = 0;
        for (int i = 0; i < count; i++)
            wrong += table[i].display_attr != table[i].default_attr || table[i].display_char != table[i].default_char;
        EXPECT_EQ(wrong, 0) << what;
    };
    check(terrain_table, limits->terrain_count, "terrain");
    check(object_kind_table, limits->object_kind_count, "kinds");
    check(monster_race_table, limits->monster_race_count, "races");
    check(flavor_table, limits->flavor_count, "flavours");
}

// The class colours the library's font file gives, white for the rest.
std::vector<int> font_class_colours(const std::string& path) {
    std::vector<int> colours(object_class_count, 1);
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        int tval, colour;
        // A line counts only if both numbers are read and the colour is not 0. The mask keeps the
        // low seven bits as the index, so 130 would set entry 2, and a later line for the same
        // class wins.
        if (std::sscanf(line.c_str(), "E:%d:%d", &tval, &colour) == 2 && colour) colours[tval & 0x7F] = colour;
    }
    return colours;
}

std::vector<int> class_colours() { return {object_class_colours, object_class_colours + object_class_count}; }

TEST_F(Flavours, RestoringVisualsPutsBackEveryDefaultThenReadsTheFontFile) {
    std::vector<int> expected = font_class_colours(lib->path("pref/font.prf"));
    // Without a colour in the file the expected list would be all white, and the comparison below
    // could pass without the file being read.
    EXPECT_EQ(expected[tval_chest], 15);  // the file does set colours
    scribble_visuals();
    EXPECT_EQ(restore_default_visuals(), 0);
    expect_default_visuals();
    EXPECT_EQ(class_colours(), expected);
}

TEST_F(Flavours, AMissingVisualsFileFailsAndLeavesTheClassColoursWhite) {
    std::remove(lib->path("pref/font.prf").c_str());
    scribble_visuals();
    // The failure concerns only the file: the display bytes are still put back and the scribbled
    // 99s still give way to white.
    EXPECT_EQ(restore_default_visuals(), -1);
    expect_default_visuals();
    EXPECT_EQ(class_colours(), std::vector<int>(object_class_count, 1));

    // With a tile set chosen the tile file is read instead: here there is none.
    std::remove(lib->path("pref/graf.prf").c_str());
    // The font file exists again and would colour amulets 9. Amulets staying at 1 therefore shows
    // that it is not used as a fallback when the tile file is missing.
    lib->write("pref/font.prf", "E:40:9\n");
    graphics_mode = 2;
    EXPECT_EQ(restore_default_visuals(), -1);
    EXPECT_EQ(object_class_colours[tval_amulet], 1);
    lib->write("pref/graf.prf", "E:45:12\n");
    EXPECT_EQ(restore_default_visuals(), 0);
    EXPECT_EQ(object_class_colours[tval_ring], 12);
    EXPECT_EQ(object_class_colours[tval_amulet], 1);
}

// A library whose flavour file has one ring flavour fewer than there are ring kinds.
class ShortFlavourFile : public HeadlessTermTest {
protected:
    std::unique_ptr<test_library> lib;
    report_hook saved_fatal = nullptr;
    // Thrown by the fatal error hook, so that control leaves the deal and comes back to the test
    // with the message text.
    struct stopped {
        std::string text;
    };
    void SetUp() override {
        HeadlessTermTest::SetUp();
        // Each test gets a library of its own, because the flavour file in it is rewritten below.
        lib = std::make_unique<test_library>(CW_SOURCE_LIB);
        int ring_kinds = 0;
        std::istringstream kinds(lib->read("edit/object.txt"));
        for (std::string line; std::getline(kinds, line);) ring_kinds += line.rfind("I:45:", 0) == 0;
        // Records run from one "N:" line to the next; ring records are "N:<index>:45".
        std::istringstream in(lib->read("edit/flavor.txt"));
        std::string out;
        int rings = 0;
        bool keep = true;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("N:", 0) == 0) {
                bool ring = line.size() > 3 && line.compare(line.size() - 3, 3, ":45") == 0;
                // Keeps the first ring_kinds - 1 ring records and drops the rest: with 3 ring
                // kinds the first two stay and the third is cut. Other records do not reach the
                // counter and are kept.
                keep = !ring || ++rings < ring_kinds;
            }
            if (keep) out += line + "\n";
        }
        // Makes sure that at least one ring record was really cut. With fewer in the source file
        // the condition above would have kept them all.
        ASSERT_GE(rings, ring_kinds);
        lib->write("edit/flavor.txt", out);
        saved_fatal = fatal_error_hook;
        // The hook must be in place and the shortened file written before the data is loaded,
        // since the load reads that file.
        fatal_error_hook = [](const char* text) { throw stopped{text ? text : ""}; };
        init_game_data();
    }
    void TearDown() override {
        fatal_error_hook = saved_fatal;
        lib.reset();
        HeadlessTermTest::TearDown();
    }
};

TEST_F(ShortFlavourFile, TheDealStopsForTheClassThatRunsOut) {
    random_quick_mode = 0;
    flavour_seed = 9;
    std::string stop;
    try {
        assign_flavours();
    } catch (const stopped& s) {
        // If nothing is thrown, stop remains empty and the comparison below fails, so a deal that
        // wrongly succeeds is caught too.
        stop = s.text;
    }
    EXPECT_EQ(stop, "Not enough flavors for tval 45.");
    EXPECT_EQ(random_quick_mode, 0);  // put back on the way out
}

}  // namespace
