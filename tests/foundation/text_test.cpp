/*
 * Checks the bounded string, letter class, memory and sorting helpers against fixed inputs.
 * Expected values are written out by hand, except for the character class table, which is rebuilt
 * byte by byte from ranges and compared entry by entry. The cases stand alone, but the sort test
 * works through two global hooks that must be set before sorting; they move two parallel arrays
 * together and count their calls in one shared counter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/memory.h"
#include "foundation/sort.h"
#include "foundation/text.h"

// The size includes the final zero, so 4 stores "hel". The result is the full source length, 11
// for "hello world", so a caller can spot a cut when it is not less than the size. With size 0
// nothing is written.
TEST(CopyBounded, NeverOverrunsAndReturnsSourceLength) {
    char buf[8];
    // The fill makes any byte written past the limit visible.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(copy_bounded(buf, "hello", 0), 5u);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(copy_bounded(buf, "hello", 1), 5u);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(buf[1], 'x');
    EXPECT_EQ(copy_bounded(buf, "hello world", 4), 11u);
    EXPECT_STREQ(buf, "hel");
    EXPECT_EQ(buf[4], 'x');
    EXPECT_EQ(copy_bounded(buf, "hi", sizeof buf), 2u);
    EXPECT_STREQ(buf, "hi");
}

// The size is that of the whole buffer, not of the room left, and the result points at the final
// zero. In 8 bytes, "abcd" leaves room for three of the six new letters.
TEST(AppendBounded, StopsAtSizeFromAnyKnownEnd) {
    char buf[8] = "ab";
    char* end = append_bounded(buf, nullptr, "cd", sizeof buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(end, buf + 4);
    end = append_bounded(buf, end, "efghij", sizeof buf);
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_EQ(end, buf + 7);
    end = append_bounded(buf, buf + 1, "zz", sizeof buf);  // end searched from the hint
    EXPECT_STREQ(buf, "abcdefg");
    // This array has no final zero to find. Size 1 leaves room for the terminator alone, which
    // overwrites the 'q'.
    char one[1] = {'q'};
    append_bounded(one, nullptr, "abc", 1);
    EXPECT_EQ(one[0], '\0');
}

TEST(CompareNocase, Cases) {
    EXPECT_EQ(compare_nocase("abc", "ABC"), 0);
    EXPECT_LT(compare_nocase("ab", "abc"), 0);
    EXPECT_GT(compare_nocase("b", "A"), 0);
    EXPECT_EQ(compare_nocase_n("abcd", "ABCX", 3), 0);
    EXPECT_EQ(compare_nocase_n("abcd", "ABCX", 4), -1);
    // The limit of 10 exceeds both strings, so comparing has to stop at their final zero.
    EXPECT_EQ(compare_nocase_n("ab", "ab", 10), 0);
    EXPECT_EQ(compare_nocase_n("b", "a", 1), 1);
    EXPECT_TRUE(has_prefix("orc", ""));
    EXPECT_TRUE(has_prefix("orc king", "orc"));
    EXPECT_FALSE(has_prefix("or", "orc"));
}

// Results are the nearest whole kilogram: 10 pounds are about 4.54 and give 5, while 3 pounds are
// about 1.36 and give 1.
TEST(PoundsToKilograms, RoundsAsSpecified) {
    struct { int32_t pounds, kilos; } rows[] = {{10, 5}, {11, 5}, {1, 0}, {0, 0}, {22, 10}, {3, 1}};
    for (auto r : rows) EXPECT_EQ(convert_pounds_to_kilograms(r.pounds), r.kilos) << r.pounds;
}

TEST(Vowels, OnlyPlainVowelLetters) {
    for (int c = 0; c < 256; c++) {
        // strchr also finds the terminator, so byte 0 would count as a vowel without the second
        // test. Accented letters are not vowels here, though the class table gives them the vowel
        // bit.
        bool expect = std::strchr("AEIOUaeiou", c) && c != 0;
        EXPECT_EQ(is_vowel_letter(c), expect) << c;
    }
}

// The whole table, rebuilt independently from its member lists.
TEST(CharClassTable, AllBytes) {
    auto in = [](int c, int lo, int hi) { return c >= lo && c <= hi; };
    for (int c = 0; c < 256; c++) {
        // The first matching range sets the one basic class; a byte in none of them, such as 0x80,
        // keeps 0. The vowel bit is added on top afterwards.
        uint8_t bits = 0;
        if (c == ' ') bits = char_space;
        else if (in(c, 1, 0x14) || c == 0x7F || in(c, 0xA8, 0xAE)) bits = char_control;
        else if (in(c, 0x21, 0x2F) || in(c, 0x3C, 0x40) || in(c, 0x5B, 0x60) || in(c, 0x7B, 0x7E) ||
                 in(c, 0xA1, 0xA7) || c == 0xBF)
            bits = char_punct;
        else if (in(c, 0x30, 0x3B)) bits = char_digit;
        else if (in(c, 'A', 'Z') || (in(c, 0xC0, 0xDE) && c != 0xD7)) bits = char_upper;
        else if (in(c, 'a', 'z') || (in(c, 0xDF, 0xFF) && c != 0xF7)) bits = char_lower;
        const int vowels[][2] = {{0xC0, 0xC6}, {0xC8, 0xCF}, {0xD2, 0xD6}, {0xD8, 0xDC},
                                 {0xE0, 0xE6}, {0xE8, 0xEF}, {0xF2, 0xF6}, {0xF8, 0xFC}};
        bool vowel = c && std::strchr("AEIOUaeiou", c);
        for (auto& v : vowels) vowel = vowel || in(c, v[0], v[1]);
        if (vowel) bits |= char_vowel;
        EXPECT_EQ(char_class_table[c].bits, bits) << "byte " << c;

        // A byte without a case partner maps to itself. Accented pairs lie 32 apart just like
        // plain ones, so 0xE9 goes up to 0xC9.
        int up = c, low = c;
        if (in(c, 'a', 'z')) up = c - 32;
        if (in(c, 'A', 'Z')) low = c + 32;
        if (in(c, 0xC0, 0xDE) && c != 0xD7) low = c + 32;
        if (in(c, 0xE0, 0xFE) && c != 0xF7) up = c - 32;
        if (c == 0xFF) up = 'y';
        if (c == 0x15) up = low = 0x16;
        EXPECT_EQ(char_class_table[c].upper, up) << "byte " << c;
        EXPECT_EQ(char_class_table[c].lower, low) << "byte " << c;
    }
    // Spot checks against the member lists.
    EXPECT_EQ(char_class_table[':'].bits, char_digit);
    EXPECT_EQ(char_class_table[0xD7].bits, 0);
    EXPECT_EQ(char_class_table['E'].bits, char_upper | char_vowel);
}

TEST(Memory, ReleaseAcceptsNullAndStringsDuplicate) {
    EXPECT_EQ(release_memory(nullptr), nullptr);
    EXPECT_EQ(allocate_memory(0), nullptr);
    // The copy belongs to the caller and is given back through release_string.
    char* s = duplicate_string("orc");
    EXPECT_STREQ(s, "orc");
    EXPECT_EQ(release_string(s), 0);
    EXPECT_EQ(duplicate_string(nullptr), nullptr);
}

namespace {
int hook_calls = 0;
// True means that i may stand before j, which includes equal keys. Only the keys are compared, so
// the second array is ignored.
bool cmp_keys(void* a, void*, int i, int j) {
    hook_calls++;
    auto* k = static_cast<int*>(a);
    return k[i] <= k[j];
}
// Both arrays must swap the same positions, or values would part from their keys. The void
// pointers hide the element types, so the casts must match the arrays passed to the sort.
void swap_both(void* a, void* b, int i, int j) {
    hook_calls++;
    auto* k = static_cast<int*>(a);
    auto* v = static_cast<char*>(b);
    std::swap(k[i], k[j]);
    std::swap(v[i], v[j]);
}
}  // namespace

TEST(HookSort, SortsParallelArrays) {
    sort_compare_hook = cmp_keys;
    sort_swap_hook = swap_both;
    hook_calls = 0;
    int one[1] = {3};
    char onev[1] = {'a'};
    sort_with_hooks(one, onev, 1);
    sort_with_hooks(one, onev, 0);
    // Lengths 1 and 0 are sorted already, so neither hook may run.
    EXPECT_EQ(hook_calls, 0);

    // A fixed seed gives the same keys in each run.
    uint32_t seed = 12345;
    for (int n : {2, 3, 7, 50, 300}) {
        std::vector<int> keys(n);
        std::vector<char> vals(n);
        for (int i = 0; i < n; i++) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat quickly.
            // Twenty possible keys make duplicates certain in the longer arrays.
            keys[i] = static_cast<int>((seed >> 16) % 20);
            // The value is derived from the key, 'a' to 't', so a pair torn apart by the sort
            // shows up below.
            vals[i] = static_cast<char>('a' + keys[i]);
        }
        sort_with_hooks(keys.data(), vals.data(), n);
        for (int i = 0; i < n; i++) {
            if (i) {
                EXPECT_LE(keys[i - 1], keys[i]);
            }
            EXPECT_EQ(vals[i], 'a' + keys[i]);
        }
    }
}
