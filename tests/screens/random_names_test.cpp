/*
 * Checks how random names are made, from the word lists through the table of letter counts to the
 * name prompt. A name is drawn from name_trigrams, a shared table that is built from one list, and
 * name_trigram_list remembers which list that was, so that it is rebuilt only when another is
 * asked for. The fixture resets that memory and the random generator before each test, which makes
 * the draws repeatable. Tests that need a table to compare with build their own through table_of,
 * apart from the shared one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "foundation/random.h"
#include "interface/player_link.h"
#include "interface/prompts.h"
#include "screen_fixture.h"
#include "interface/options.h"
#include "screens/random_names.h"

namespace {

// The same seed from the same table position.
void reseed(uint32_t seed) {
    random_state.random_index = 0;
    seed_random(seed);
}

class RandomNames : public ScreenTest {
protected:
    uint8_t saved_mode = 0;
    void SetUp() override {
        ScreenTest::SetUp();
        saved_mode = random_quick_mode;
        random_quick_mode = 0;
        reseed(1);  // an unseeded generator draws only zeros
        // No list counts as built, so the first call in a test has to build its table.
        name_trigram_list = name_list_none;
    }
    void TearDown() override {
        random_quick_mode = saved_mode;
        // Some tests fill name_trigrams by hand; forgetting the list keeps a later call from
        // taking that table for a built one.
        name_trigram_list = name_list_none;
        ScreenTest::TearDown();
    }
    static std::string invent(int list, int minimum, int maximum, int size = 32) {
        char name[64];
        // A non-zero fill, so that a missing terminator cannot be hidden by memory that happened
        // to be zero.
        std::memset(name, '#', sizeof name);
        int length = invent_random_name(list, minimum, maximum, name, size);
        EXPECT_EQ(length, static_cast<int>(std::strlen(name)));
        return name;
    }
};

// A table built from the words alone.
struct trigram_box {
    // Must start at zero, because build_name_trigram_table adds to the counts it finds.
    name_trigram_table counts{};
};
std::unique_ptr<trigram_box> table_of(const char* const* words) {
    auto table = std::make_unique<trigram_box>();
    build_name_trigram_table(table->counts, words);
    return table;
}

bool same_table(const name_trigram_table& a, const name_trigram_table& b) {
    return std::memcmp(a, b, sizeof(name_trigram_table)) == 0;
}

TEST(NameWordLists, CountsLettersAndLengths) {
    struct { const char* const* words; int count; } lists[] = {
        {legend_name_words, legend_word_count}, {magic_name_words, magic_word_count}};
    for (const auto& list : lists) {
        std::set<std::string> seen;
        int n = 0;
        // Runs to the null that ends the list, not to the declared count, so the check after the
        // loop compares two independent numbers.
        for (; list.words[n]; n++) {
            std::string word = list.words[n];
            EXPECT_GE(word.size(), 3u) << word;
            EXPECT_LE(word.size(), 13u) << word;
            EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
            EXPECT_TRUE(seen.insert(word).second) << "twice: " << word;
        }
        EXPECT_EQ(n, list.count);
    }
    EXPECT_STREQ(magic_name_words[0], "abracadabra");
    EXPECT_STREQ(magic_name_words[1], "piffpaffpouf");
    EXPECT_STREQ(magic_name_words[2], "izzy");
}

// trigram_end stands for the missing letters before a word and for the end after it. "abc" counts
// a after (end, end), b after (end, a), c after (a, b) and the end after (b, c); "ab" shares the
// first two steps and then counts the end after (a, b). That row therefore holds one c, one end
// and a total of 2.
TEST(NameTrigrams, EachWordCountsItsLettersAndItsEndByTheTwoLettersBefore) {
    const char* const words[] = {"abc", "ab", nullptr};
    auto table = table_of(words);
    const int none = trigram_end, a = 0, b = 1, c = 2;
    EXPECT_EQ(table->counts[none][none][a], 2);
    EXPECT_EQ(table->counts[none][none][trigram_total], 2);
    EXPECT_EQ(table->counts[none][a][b], 2);
    EXPECT_EQ(table->counts[a][b][c], 1);
    EXPECT_EQ(table->counts[a][b][trigram_end], 1);
    EXPECT_EQ(table->counts[a][b][trigram_total], 2);
    EXPECT_EQ(table->counts[b][c][trigram_end], 1);
    // Building adds to what is there.
    build_name_trigram_table(table->counts, words);
    EXPECT_EQ(table->counts[a][b][trigram_total], 4);
}

TEST_F(RandomNames, NamesAreLowerCaseOfTheAskedLengthWithAVowel) {
    for (int list : {name_list_legends, name_list_magic}) {
        std::set<std::string> distinct;
        for (uint32_t seed = 1; seed <= 1500; seed++) {
            reseed(seed);
            std::string name = invent(list, 4, 8);
            ASSERT_GE(name.size(), 4u) << seed;
            ASSERT_LE(name.size(), 8u) << seed;
            ASSERT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
            ASSERT_NE(name.find_first_of("aeiou"), std::string::npos) << name;
            distinct.insert(name);
        }
        EXPECT_GT(distinct.size(), 1000u) << list;
    }
    // The same seed gives the same name; a small buffer lowers the maximum.
    reseed(77);
    std::string first = invent(1, 4, 8);
    reseed(77);
    EXPECT_EQ(invent(1, 4, 8), first);
    for (uint32_t seed = 1; seed <= 200; seed++) {
        reseed(seed);
        // Five bytes hold four letters and the terminator, so the maximum of 8 drops to 4.
        EXPECT_LE(invent(1, 3, 8, 5).size(), 4u);
    }
}

TEST_F(RandomNames, ASecondCallWithTheSameListDoesNotRebuild) {
    reseed(5);
    invent(name_list_legends, 4, 8);
    EXPECT_EQ(name_trigram_list, name_list_legends);
    // A table that knows one word only: an unbuilt table keeps giving it.
    const char* const only[] = {"bane", nullptr};
    // The table is swapped while name_trigram_list still says legends. With "bane" as its only
    // word each row has one possible follower, so the draws cannot matter, and a rebuild would
    // show as other names.
    std::memset(name_trigrams, 0, sizeof name_trigrams);
    build_name_trigram_table(name_trigrams, only);
    EXPECT_EQ(invent(name_list_legends, 4, 8), "bane");
    EXPECT_EQ(invent(name_list_legends, 4, 8), "bane");
}

TEST_F(RandomNames, AnotherListIsBuiltIntoAClearedTable) {
    auto legends = table_of(legend_name_words);
    auto magic = table_of(magic_name_words);
    // Switching back and forth would pile up counts if the old table were not cleared before each
    // build.
    for (int round = 0; round < 50; round++) {
        invent(name_list_magic, 4, 8);
        ASSERT_TRUE(same_table(name_trigrams, magic->counts)) << round;
        invent(name_list_legends, 4, 8);
        ASSERT_TRUE(same_table(name_trigrams, legends->counts)) << round;
    }
    // Each word adds one first letter to the start row, so that row's total is the number of
    // words.
    EXPECT_EQ(name_trigrams[trigram_end][trigram_end][trigram_total], legend_word_count);
}

TEST_F(RandomNames, BadListsAndEmptyRowsGiveAnEmptyName) {
    for (int list : {0, 3, -1, 255}) {
        EXPECT_EQ(invent(list, 4, 8), "") << list;
        // A list number without words is remembered too.
        EXPECT_EQ(name_trigram_list, list);
    }
    // A row with total 0 on the way: the start row of an emptied table.
    invent(name_list_legends, 4, 8);
    std::memset(name_trigrams, 0, sizeof name_trigrams);
    EXPECT_EQ(invent(name_list_legends, 4, 8), "");
    // Lengths that no name can have.
    EXPECT_EQ(invent(name_list_magic, 9, 8), "");
    EXPECT_EQ(invent(name_list_magic, 0, 0), "");
    EXPECT_EQ(invent(name_list_magic, 4, 8, 1), "");
}

TEST_F(RandomNames, StarAtTheNamePromptPutsAnInventedNameInTheField) {
    install_random_name_hook();
    EXPECT_EQ(player_link.invent_random_name, &invent_random_name);
    reseed(2026);
    // The star replaces the field's text and Return accepts it.
    run_keys_through_term("*\\r", [] { ask_character_name(); });
    std::string name = options->character_name;
    ASSERT_GE(name.size(), 4u);
    ASSERT_LE(name.size(), 8u);
    // invent_random_name gives lower case only, so the capital is put there on the way through the
    // prompt.
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    EXPECT_EQ(name.substr(1).find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
}

}  // namespace
