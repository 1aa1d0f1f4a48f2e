/*
 * Checks the table of bracketed character names, the lookup that maps a name to its Latin-1 code,
 * and the in-place translation of text holding such names. The table is tested twice: entry by
 * entry against the lookup, and as a whole against a list rebuilt from the code layout. The
 * translation tests then cover unknown and unclosed names, the scan limit and the fold modes, one
 * of which depends on the global current_term.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/char_escapes.h"
#include "foundation/term.h"

TEST(CharEscapeTable, HoldsEveryNameOnceWithItsCode) {
    // The entry just past the count is a terminator with code 0, which is why no real entry may
    // have that code.
    EXPECT_EQ(char_escape_table[char_escape_count].code, 0);
    std::set<std::string> names;
    int previous = 0;
    for (int i = 0; i < char_escape_count; i++) {
        const char_escape& e = char_escape_table[i];
        ASSERT_NE(e.code, 0) << i;
        // insert reports false for a name already in the set, so this line catches duplicates.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(lookup_char_escape(e.name), e.code) << e.name;
        // The 55 pairs are 27 capitals, their 27 small letters and the single \"y pair, whose
        // capital has no entry.
        if (i < 55) {
            // The accent-and-letter pairs come first, in code order.
            EXPECT_EQ(std::strlen(e.name), 2u) << i;
            // Strictly rising codes also mean that no two pairs share one, though a pair and a
            // word name may: `A and Agrave are both 0xC0.
            EXPECT_GT(e.code, previous) << e.name;
            previous = e.code;
        } else {
            EXPECT_GT(std::strlen(e.name), 2u) << e.name;
        }
    }
    // A code of 0 in these rows means the name is unknown.
    struct {
        const char* name;
        int code;
    } spots[] = {
        {"`A", 0xC0}, {"'Y", 0xDD}, {"\"y", 0xFF}, {"*a", 0xE5}, {",C", 0xC7}, {"/o", 0xF8}, {"~N", 0xD1},
        {"iexcl", 0xA1}, {"euro", 0xA2}, {"sect", 0xA7}, {"Aelig", 0xC6}, {"ETH", 0xD0}, {"Ouml", 0xD6},
        {"Oslash", 0xD8}, {"THORN", 0xDE}, {"szlig", 0xDF}, {"eacute", 0xE9}, {"ouml", 0xF6},
        {"oslash", 0xF8}, {"yuml", 0xFF},
        // Case matters and there are no other names.
        {"EACUTE", 0}, {"\"Y", 0}, {"times", 0}, {"", 0},
    };
    for (const auto& s : spots) EXPECT_EQ(lookup_char_escape(s.name), s.code) << s.name;
    EXPECT_EQ(lookup_char_escape(nullptr), 0);
}

// Every name and code, rebuilt from the Latin-1 layout: an accent mark with its capital
// letters (the small letter is 0x20 above), and the word names that count on from a given code.
TEST(CharEscapeTable, MatchesTheLatin1Layout) {
    // Pairs of name and code are stored, because one code can have two names while a name has one
    // code.
    std::set<std::pair<std::string, int>> want;
    struct {
        char mark;
        const char* letters;
        int codes[6];
    } marks[] = {
        {'`', "AEIOU", {0xC0, 0xC8, 0xCC, 0xD2, 0xD9}},
        {'\'', "AEIOUY", {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD}},
        {'^', "AEIOU", {0xC2, 0xCA, 0xCE, 0xD4, 0xDB}},
        {'~', "ANO", {0xC3, 0xD1, 0xD5}},
        {'"', "AEIOU", {0xC4, 0xCB, 0xCF, 0xD6, 0xDC}},
        {'*', "A", {0xC5}},
        {',', "C", {0xC7}},
        {'/', "O", {0xD8}},
    };
    for (const auto& m : marks) {
        // The loop ends with the letters, so the zeros that fill the rest of codes are not read.
        for (int i = 0; m.letters[i]; i++) {
            char letter = m.letters[i];
            // Braces build a two-character string from the mark and the letter; parentheses would
            // mean a repeat count and a character.
            want.insert({std::string{m.mark, letter}, m.codes[i]});
            want.insert({std::string{m.mark, static_cast<char>(letter + 32)}, m.codes[i] + 0x20});
        }
    }
    // The loop above derives small letters from capitals, and this one has no capital in Latin-1,
    // so it is added by hand.
    want.insert({"\"y", 0xFF});
    // Each name takes the next code after its neighbour, so Aacute is 0xC0 + 1 = 0xC1. A new run
    // starts wherever codes are skipped, as at 0xD7 and 0xF7, which have no name.
    struct {
        int first_code;
        std::vector<std::string> names;
    } runs[] = {
        {0xA1, {"iexcl", "euro", "pound", "curren", "yen", "brvbar", "sect"}},
        {0xC0, {"Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "Aelig", "Ccedil", "Egrave",
                "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde",
                "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml"}},
        {0xD8, {"Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave",
                "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute",
                "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve",
                "oacute", "ocirc", "otilde", "ouml"}},
        {0xF8, {"oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"}},
    };
    for (const auto& r : runs)
        for (size_t i = 0; i < r.names.size(); i++) want.insert({r.names[i], r.first_code + static_cast<int>(i)});
    // 55 pairs and 69 word names make 124. Checking the size first stops the test before the long
    // set comparison if the count is off.
    ASSERT_EQ(want.size(), static_cast<size_t>(char_escape_count));

    std::set<std::pair<std::string, int>> got;
    for (int i = 0; i < char_escape_count; i++) got.insert({char_escape_table[i].name, char_escape_table[i].code});
    EXPECT_EQ(got, want);
}

TEST(TranslateCharEscapes, Cases) {
    // An unknown name this long must be copied whole, and the valid name after it must still be
    // translated.
    std::string long_name(80, 'x');
    // Text in brackets that is no known name stays as it is, brackets included. In a[[eacute]] the
    // first bracket is therefore kept and the inner name replaced. The split literal \"\\xf6\"
    // \"ber\" keeps the hex escape from swallowing the letters b and e.
    struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"caf[eacute]", "caf\xe9"},
        {"[\"o]ber [`A]", "\xf6" "ber \xc0"},
        {"[nope] x", "[nope] x"},
        {"caf[eacute", "caf[eacute"},
        {"a[[eacute]]", "a[\xe9]"},
        {"[]", "[]"},
        {"[Eacute][EACUTE]", "\xc9[EACUTE]"},
        {"[" + long_name + "][eacute]", "[" + long_name + "]\xe9"},
        {"no brackets", "no brackets"},
    };
    for (const auto& c : cases) {
        char text[256];
        std::strcpy(text, c.in.c_str());
        translate_char_escapes(text, char_fold_none);
        EXPECT_EQ(std::string(text), c.out) << c.in;
    }

    // Only the first 1023 characters are scanned and kept once a name was replaced.
    std::string big = "[eacute]" + std::string(1100, 'b');
    // The text is changed in place and shortened by a terminator, while the string object keeps
    // its old length, so the result is measured with strlen. Eight characters become one, which
    // leaves 1023 - 7 = 1016.
    std::string copy = big;
    translate_char_escapes(copy.data(), char_fold_none);
    EXPECT_EQ(std::strlen(copy.c_str()), 1023u - 7u);
    std::string plain(1100, 'b');
    translate_char_escapes(plain.data(), char_fold_none);
    EXPECT_EQ(std::strlen(plain.c_str()), 1100u);  // untouched without a name
}

TEST(TranslateCharEscapes, FoldModes) {
    // The plain fold turns a code without a plain letter into a space: Aelig and 0xD7 give the two
    // at the end of the second row. AElig differs in case from the table's name and stays in
    // brackets.
    struct {
        int mode;
        const char* in;
        const char* out;
    } cases[] = {
        {char_fold_none, "caf[eacute] \xc6", "caf\xe9 \xc6"},
        {char_fold_plain, "caf[eacute] [AElig][Aelig]\xd7", "cafe [AElig]  "},
        {char_fold_plain, "plain \xf1", "plain n"},  // folds even without a name
        {char_fold_term, "caf[eacute]", "cafe"},    // no term hook: as the plain fold
    };
    for (const auto& c : cases) {
        char text[64];
        std::strcpy(text, c.in);
        translate_char_escapes(text, c.mode);
        EXPECT_STREQ(text, c.out) << c.in << " mode " << c.mode;
    }

    // With a term that translates every byte, the term fold goes through it.
    term shown{};
    // Changing an ordinary letter too shows that the hook sees the whole text, not just the
    // replaced name.
    shown.translate_char_hook = [](uint8_t b) -> uint8_t { return b == 0xE9 ? '#' : b == 'a' ? 'A' : b; };
    // The test's term is a local object, so the global pointer must be put back before it goes out
    // of scope.
    term* saved = current_term;
    current_term = &shown;
    char text[] = "caf[eacute]";
    translate_char_escapes(text, char_fold_term);
    current_term = saved;
    EXPECT_STREQ(text, "cAf#");
}
