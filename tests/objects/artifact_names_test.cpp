// Names of random artifacts over small name files, and whole passes over the game's library.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "data/alloc_tables.h"
#include "data/object_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "library_fixture.h"
#include "objects/artifact_names.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_flags.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "support/headless.h"
#include "support/logged_messages.h"
#include "support/temp_folder.h"
#include "world/level_layers.h"

namespace {

// Names of invented artifacts are stored from slot 0, so artifact forge + 1 has its name in
// random_artifact_names[1]. The name() helper below does this subtraction.
constexpr int forge = first_invented_artifact;

bool is_invented_word(const std::string& w) {
    // The casts matter because the character tests are undefined for negative char values. The
    // length counts the capital, so "Amber" passes with exactly five letters.
    if (w.size() < 5 || w.size() > 9 || !std::isupper(static_cast<unsigned char>(w[0]))) return false;
    for (size_t i = 1; i < w.size(); i++)
        if (!std::islower(static_cast<unsigned char>(w[i]))) return false;
    return w.find_first_of("aeiouAEIOU") != std::string::npos;
}

// An invented name: "of Word" or "'Word'".
bool is_invented_name(const std::string& name) {
    if (name.rfind("of ", 0) == 0) return is_invented_word(name.substr(3));
    // The size test comes first so that a lone quote, which is both front and back, never reaches
    // the subtraction. "'Amber'" has seven characters and hands on the middle five.
    return name.size() > 2 && name.front() == '\'' && name.back() == '\'' &&
           is_invented_word(name.substr(1, name.size() - 2));
}

// Runs the naming code on a private table of 250 blank artifacts, private limits and four tiny
// name files in a temporary folder. The globals it replaces are saved in SetUp and put back in
// TearDown, so other tests in the same process find their own tables again.
class ArtifactNames : public HeadlessTermTest {
protected:
    temp_folder files;
    limits_record sizes{};
    std::vector<artifact> records;
    const char* saved_folder = nullptr;
    limits_record* saved_limits = nullptr;
    artifact* saved_artifacts = nullptr;
    data_file_header saved_header{};

    void SetUp() override {
        HeadlessTermTest::SetUp();
        saved_folder = random_line_folder;
        saved_limits = limits;
        saved_artifacts = artifact_table;
        saved_header = data_file_headers[data_artifact];
        // The header is emptied after it is saved, so the names block TearDown releases is one
        // made during the test and not the one in the saved header.
        data_file_headers[data_artifact] = {};
        random_line_folder = files.path().c_str();
        records.assign(250, artifact{});
        sizes.artifact_count = 250;
        limits = &sizes;
        // The table points into the vector's storage, so a test may change records but must not
        // resize them.
        artifact_table = records.data();
        artifact_budget = {};
        for (auto& name : random_artifact_names) name[0] = '\0';  // a game's pass may have named them
        random_quick_mode = 0;
        seed_random(3);
        // The first line of a name file is its number of names: two here, one in the other three.
        // The files must be written before load_artifact_name_files reads them.
        files.write("w_normal.txt", "2\nnever\nthe Blade Line\nthe Edge Line\n");
        files.write("w_cursed.txt", "1\nnever\nthe Cursed Blade\n");
        files.write("a_normal.txt", "1\nnever\nof the Plain Wall\n");
        // This line is 78 characters long, more than a name may keep, which lets a test see it cut
        // to 63.
        files.write("a_cursed.txt", "1\nnever\n" + std::string(78, 'x') + "\n");
        load_artifact_name_files();
    }
    void TearDown() override {
        stop_feeding_random();
        // The block has to go before the saved header is copied back, since that copy overwrites
        // the only pointer to it.
        release_memory(data_file_headers[data_artifact].names);
        data_file_headers[data_artifact] = saved_header;
        random_line_folder = saved_folder;
        limits = saved_limits;
        artifact_table = saved_artifacts;
        artifact_name_trigrams = {};
        no_name_statistics = false;
        for (auto& name : random_artifact_names) name[0] = '\0';
        artifact_budget = {};
        HeadlessTermTest::TearDown();
    }
    // Maps a to z onto 0 to 25 and "$" onto the word boundary, with no range check, so patterns
    // may hold only lower-case letters and "$". "ab$" reads counts[0][1][name_word_end].
    static int sym(char c) { return c == '$' ? name_word_end : c - 'a'; }
    static uint32_t count(const char* three) {
        return artifact_name_trigrams.counts[sym(three[0])][sym(three[1])][sym(three[2])];
    }
    std::string name(int index = forge) { return random_artifact_names[index - forge]; }
};

TEST_F(ArtifactNames, StatisticsCountLowerCasedWordsBetweenAnySeparators) {
    files.write("names.txt", "Ab-ba, AB\n\tzed9ab");
    learn_name_statistics();
    EXPECT_FALSE(no_name_statistics);
    // Words ab, ba, ab, zed, ab: "$" stands for the word boundary.
    EXPECT_EQ(count("$$a"), 3u);
    EXPECT_EQ(count("$$b"), 1u);
    EXPECT_EQ(count("$$z"), 1u);
    // Every word begins after two boundaries, so this total is the number of words: 3 with a, 1
    // with b and 1 with z.
    EXPECT_EQ(artifact_name_trigrams.totals[26][26], 5u);
    EXPECT_EQ(count("$ab"), 3u);
    EXPECT_EQ(count("ab$"), 3u);
    EXPECT_EQ(count("ba$"), 1u);
    EXPECT_EQ(count("ed$"), 1u);
    EXPECT_EQ(artifact_name_trigrams.totals[sym('a')][sym('b')], 3u);
    EXPECT_EQ(count("bab"), 0u) << "words do not run into each other";

    // Both an empty file and one without letters yield no words, and the missing file below must
    // be treated the same way.
    for (const char* no_words : {"", "123 -- !! 9"}) {
        files.write("names.txt", no_words);
        learn_name_statistics();
        EXPECT_TRUE(no_name_statistics) << no_words;
    }
    std::remove(files.file("names.txt").c_str());
    learn_name_statistics();
    EXPECT_TRUE(no_name_statistics);
}

TEST_F(ArtifactNames, InventedWordsHaveFiveToNineLettersACapitalAndAVowel) {
    random_line_folder = CW_SOURCE_LIB "/file";
    learn_name_statistics();
    ASSERT_FALSE(no_name_statistics);
    std::set<std::string> words;
    for (uint32_t seed = 1; seed <= 500; seed++) {
        seed_random(seed);
        // Sixteen bytes leave room for the longest word, nine letters, and its terminator.
        char word[16];
        ASSERT_TRUE(invent_artifact_word(word, sizeof word)) << seed;
        EXPECT_TRUE(is_invented_word(word)) << word;
        words.insert(word);
    }
    // The 500 seeds must give more than 300 different words, which catches a generator that keeps
    // producing the same few although each single word is well formed.
    EXPECT_GT(words.size(), 300u);

    // Statistics that cannot make a word give up instead of looping: words too short, words
    // with no vowel, no words at all.
    random_line_folder = files.path().c_str();
    for (const char* text : {"ab ab ba", "brr ttt shh", ""}) {
        files.write("names.txt", text);
        learn_name_statistics();
        // The buffer starts as "x", so finding it empty afterwards proves that a failed call
        // clears it.
        char word[16] = "x";
        EXPECT_FALSE(invent_artifact_word(word, sizeof word)) << text;
        EXPECT_STREQ(word, "") << text;
    }
}

TEST_F(ArtifactNames, TheCappedBudgetChoosesALineOrAWordFromTheFilesOfTheArtifactsKind) {
    files.write("names.txt", "Amberlin Borovane Castemir Delorane Evermoor Faradane");
    learn_name_statistics();
    // The first roll is weighed against capped. The rows below show 1999 still leading to a line
    // when the next roll is 1, and the seed loop shows 2000 leading to an invented word, so both
    // sides of the limit are covered.
    artifact_budget.ceiling = 4000;
    artifact_budget.capped = 2000;
    const struct {
        int tval;
        bool cursed;
        std::vector<int64_t> rolls;  // n, then 1 in 2, then the line
        std::string expected;
    } cases[] = {
        {tval_sword, false, {1999, 1, 1}, "the Edge Line"},
        {tval_bow, false, {0, 1, 0}, "the Blade Line"},
        {tval_hafted, true, {0, 1}, "the Cursed Blade"},  // a count of 1 takes no draw
        {tval_cloak, false, {0, 1}, "of the Plain Wall"},
        {tval_boots, true, {0, 1}, std::string(63, 'x')},  // cut to what a savefile keeps
    };
    for (const auto& c : cases) {
        // The record is blanked for each row, otherwise the curse of the hafted weapon would still
        // be set for the cloak and select the wrong file.
        artifact_table[forge] = artifact{};
        artifact_table[forge].tval = static_cast<uint8_t>(c.tval);
        if (c.cursed) artifact_table[forge].flags3 = obj3_LIGHT_CURSE;
        feed_random_values(c.rolls.data(), static_cast<int>(c.rolls.size()));
        name_random_artifact(forge);
        // Nothing may be left over: a remaining value would mean that a draw listed in the row was
        // never made.
        EXPECT_EQ(fed_random_values_left(), 0) << c.tval;
        EXPECT_EQ(name(), c.expected) << c.tval;
    }

    // Past the capped budget, or on the 1 in 2: an invented word in either form.
    std::set<char> forms;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        // The fed values only steer the choice, and the seed supplies the draws after them. Odd
        // seeds begin with 2000 and even ones with 0 and 0, and both must end in an invented word.
        seed_random(seed);
        feed_random_values({seed % 2 ? 2000 : 0, 0});
        name_random_artifact(forge);
        EXPECT_TRUE(is_invented_name(name())) << name();
        forms.insert(name()[0]);
    }
    EXPECT_EQ(forms, (std::set<char>{'o', '\''}));

    // Without statistics the line is taken whatever the rolls.
    no_name_statistics = true;
    // The record still has the boots of the last row, so clearing the curse switches it from
    // a_cursed.txt to a_normal.txt. The single fed 3999 lies past the cap and must be the only
    // draw.
    artifact_table[forge].flags3 = 0;
    feed_random_values({3999});
    name_random_artifact(forge);
    EXPECT_EQ(fed_random_values_left(), 0);
    EXPECT_EQ(name(), "of the Plain Wall");
}

TEST_F(ArtifactNames, WithoutNameFilesNamesAreInventedOrLeftEmpty) {
    for (const char* file : {"w_normal.txt", "w_cursed.txt", "a_normal.txt", "a_cursed.txt"})
        std::remove(files.file(file).c_str());
    files.write("names.txt", "Amberlin Borovane Castemir Delorane Evermoor Faradane");
    learn_name_statistics();
    // SetUp has already loaded the four files, so they must be loaded again after their removal
    // for the lines to be gone.
    load_artifact_name_files();
    // With both limits equal, no roll below the ceiling can lie past the cap, so the second roll
    // alone decides that a line is wanted.
    artifact_budget.ceiling = artifact_budget.capped = 4000;
    artifact_table[forge].tval = tval_sword;
    feed_random_values({0, 1});  // the line is wanted, but there is none: a word
    name_random_artifact(forge);
    EXPECT_TRUE(is_invented_name(name())) << name();

    start_logged_messages();
    no_name_statistics = true;
    name_random_artifact(forge);
    // The record had an invented word a moment ago, so an empty name shows that a failed naming
    // clears the old one.
    EXPECT_EQ(name(), "");
    ASSERT_GE(count_logged_messages(), 2);
    // Index 0 is the newest message, so the complaint about name files was logged first.
    EXPECT_STREQ(get_logged_message_text(1), "Cannot find any files with names or naming resources!");
    EXPECT_STREQ(get_logged_message_text(0), "Your 'files' folder lacks needed documents!");
    stop_logged_messages();
}

TEST_F(ArtifactNames, TheRebuiltBlockHoldsEveryNameAfterTheEmptyText) {
    // The text takes 12 bytes: the empty text at offset 0, "Alpha" at 1 and "Beta" at 7. It comes
    // from allocate_array because the header's block is given back through release_memory.
    char* old = allocate_array<char>(13);
    std::memcpy(old, "\0Alpha\0Beta\0", 12);
    data_file_header& h = data_file_headers[data_artifact];
    h.names = old;
    h.name_size = 12;
    records[1].tval = tval_sword;
    records[1].name = 1;
    records[2].name = 7;  // no tval: no name offset
    records[forge].tval = tval_cloak;
    std::strcpy(random_artifact_names[0], "of Test");
    std::strcpy(random_artifact_names[1], "of Nothing");  // a record left empty
    rebuild_artifact_names();
    EXPECT_EQ(h.names[0], '\0');
    EXPECT_STREQ(get_record_name(data_artifact, records[1].name), "Alpha");
    EXPECT_EQ(records[2].name, 0u);
    EXPECT_STREQ(get_record_name(data_artifact, records[forge].name), "of Test");
    EXPECT_EQ(records[forge + 1].name, 0u);
    // One byte for the empty text, then each text with its terminator: Alpha 6, Beta 5, of Test 8,
    // of Nothing 11. The other 246 records add a lone terminator each, 277 in all. Texts of
    // records without a tval are still stored, though nothing refers to them.
    EXPECT_EQ(h.name_size, 1u + 6 + 5 + 8 + 11 + (250 - 4));
}

// ---- Whole passes over the game's library ---------------------------------------------------

class RandomArtifactPass : public LibraryObjects {
protected:
    // The deep generation test sets both depths to 90, so they return to 0 before the base fixture
    // takes over.
    void TearDown() override {
        generation_level = 0;
        player->current_depth = 0;
        LibraryObjects::TearDown();
    }
};

// Every flag some property code sells, in the word.
uint32_t catalogue_flags(int word) {
    // Buys each property code on a blank scratch artifact and gathers the flags that appear. The
    // global table is pointed at the scratch records during the loop, because
    // buy_artifact_property takes an index and not a record.
    std::vector<artifact> scratch(limits->artifact_count);
    artifact* saved = artifact_table;
    artifact_table = scratch.data();
    uint32_t all = 0;
    for (int code = 0; code < 100; code++) {
        // Flags bought by these five codes are not gathered, so one that came from them alone
        // would count as forbidden in the pass test.
        if (code == prop_to_a || code == prop_ac || code == prop_dice || code == prop_to_h || code == prop_to_d) continue;
        scratch[forge] = artifact{};
        // The budget is refilled before every purchase, so the cost of earlier codes cannot stop a
        // later one.
        artifact_budget.remaining = 1 << 30;
        buy_artifact_property(true, code, 1, forge);
        all |= word == 1 ? scratch[forge].flags1 : word == 2 ? scratch[forge].flags2 : scratch[forge].flags3;
    }
    // The table must be restored before scratch is destroyed at the return, or it would point at
    // freed memory.
    artifact_table = saved;
    artifact_budget = {};
    return all;
}

TEST_F(RandomArtifactPass, EveryRecordIsAnAllowedTidyNamedArtifact) {
    // Only what no purchase gives has to be added by hand, here in the third word. The flags of
    // each artifact's own kind are allowed separately in the loop.
    const uint32_t allowed[3] = {catalogue_flags(1), catalogue_flags(2),
                                 catalogue_flags(3) | obj3_IGNORE_ACID | obj3_IGNORE_ELEC | obj3_IGNORE_FIRE |
                                     obj3_IGNORE_COLD | obj3_LIGHT_CURSE | obj3_HEAVY_CURSE | obj3_AGGRAVATE |
                                     obj3_TELEPORT};
    ASSERT_EQ(limits->artifact_count, 250);
    std::set<int> kinds_seen;
    std::vector<std::string> fixed_names;
    // The names are copied as strings because each pass can replace the block that the returned
    // pointers lead into.
    for (int a = 0; a < forge; a++) fixed_names.push_back(get_record_name(data_artifact, artifact_table[a].name));
#if defined(__SANITIZE_ADDRESS__)
    constexpr uint32_t seeds = 8;
#else
    constexpr uint32_t seeds = 40;
#endif
    for (uint32_t seed = 1; seed <= seeds; seed++) {
        seed_random(seed);
        generate_random_artifacts();
        EXPECT_EQ(data_file_headers[data_artifact].names[0], '\0');
        for (int a = forge; a < 250; a++) {
            const artifact& art = artifact_table[a];
            const std::string what = "seed " + std::to_string(seed) + " artifact " + std::to_string(a);
            const int k = lookup_kind_quietly(art.tval, art.sval);
            ASSERT_NE(k, 0) << what;
            kinds_seen.insert(k);
            const object_kind& kind = object_kind_table[k];
            EXPECT_TRUE(art.tval == tval_bow || (art.tval >= tval_hafted && art.tval <= tval_sword) ||
                        is_armour_tval(art.tval))
                << what;
            // Masking out the permitted bits must leave zero: binary 1011 against permitted 0011
            // leaves 1000 and fails.
            EXPECT_EQ(art.flags1 & ~(allowed[0] | kind.flags1), 0u) << what;
            EXPECT_EQ(art.flags2 & ~(allowed[1] | kind.flags2), 0u) << what;
            EXPECT_EQ(art.flags3 & ~(allowed[2] | kind.flags3), 0u) << what;
            EXPECT_FALSE((art.flags1 & obj1_STEALTH) && (art.flags3 & obj3_AGGRAVATE)) << what;
            EXPECT_FALSE((art.flags2 & obj2_IM_FIRE) && (art.flags2 & obj2_RES_FIRE)) << what;
            EXPECT_FALSE((art.flags2 & obj2_IM_COLD) && (art.flags2 & obj2_RES_COLD)) << what;
            EXPECT_FALSE((art.flags2 & obj2_IM_ACID) && (art.flags2 & obj2_RES_ACID)) << what;
            EXPECT_FALSE((art.flags2 & obj2_IM_ELEC) && (art.flags2 & obj2_RES_ELEC)) << what;
            EXPECT_FALSE((art.flags3 & obj3_BLESSED) && (art.flags3 & obj3_LIGHT_CURSE)) << what;
            const char* name = get_record_name(data_artifact, art.name);
            EXPECT_GT(std::strlen(name), 0u) << what;
            EXPECT_LE(std::strlen(name), random_artifact_name_longest) << what;
            EXPECT_GE(art.level, 5) << what;
            EXPECT_GE(art.rarity, 3) << what;
            EXPECT_GE(art.cost, 0) << what;
            EXPECT_EQ(art.created, 0u) << what;
        }
        // The texts are compared and not the offsets, since rebuilding the block may move a fixed
        // artifact's name.
        for (int a = 0; a < forge; a++)
            EXPECT_EQ(get_record_name(data_artifact, artifact_table[a].name), fixed_names[a]) << a;
    }
    EXPECT_GT(kinds_seen.size(), 20u);
}

TEST_F(RandomArtifactPass, DeepGenerationMakesRandomArtifactsNeverTwice) {
    seed_random(21);
    generate_random_artifacts();
    // The lists are built after the pass, so that they reflect the records it has just written.
    build_artifact_lists();
    player->current_depth = 90;
    generation_level = 90;
    std::set<int> made;
    int random_made = 0;
    for (int i = 0; i < 20000; i++) {
        object obj{};
        // Failed attempts, ordinary objects and fixed artifacts are all passed over, as their
        // artifact number lies below forge.
        if (!generate_object(&obj, true, true, false) || obj.artifact < forge) continue;
        EXPECT_TRUE(made.insert(obj.artifact).second) << "artifact " << int(obj.artifact) << " twice";
        EXPECT_EQ(obj.tval, artifact_table[obj.artifact].tval);
        EXPECT_EQ(obj.to_h, artifact_table[obj.artifact].to_h);
        // The record must already be marked as created when the object comes back, or a later
        // attempt could not tell that it exists.
        EXPECT_EQ(artifact_table[obj.artifact].created, 1u);
        random_made++;
    }
    // Without this the test would pass even if no random artifact ever appeared and the checks in
    // the loop never ran.
    EXPECT_GT(random_made, 5);
    release_artifact_lists();
}

}  // namespace
