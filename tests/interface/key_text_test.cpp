#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/errors.h"
#include "interface/key_text.h"
#include "support/triggers.h"
#include "interface/macros.h"
#include "platform/scan_codes.h"

namespace {

std::string decoded(const char* text, size_t size = 256) {
    std::vector<char> buf(size);
    decode_key_text(buf.data(), size, text);
    return buf.data();
}

std::string encoded(const std::string& keys, size_t size = 256) {
    std::vector<char> buf(size);
    encode_key_text(buf.data(), size, keys.c_str());
    return buf.data();
}

// The template our front end's special keys follow, and two named keys.
class Triggers : public ::testing::Test {
protected:
    void SetUp() override { define_test_triggers(); }
    void TearDown() override { release_trigger_table(); }
};

TEST(KeyText, DecodesEscapesAndControlKeys) {
    struct {
        const char* text;
        std::string keys;
    } cases[] = {
        {"^a", "\x01"},
        {"^[", "\x1b"},
        {"\\e\\n\\r\\s\\t\\a\\b", "\x1b\n\r \t\a\b"},
        {"\\\\\\^", "\\^"},
        {"\\x41\\xc8", "A\xc8"},
        {"\\xZ1", "?Z1"},  // no hex digits: '?' and the rest as it is
        {"\\x4", "?4"},
        {"\\q", "q"},
        {"ab\\", "ab"},
        {"ab^", "ab"},
        {"a\\x00b", "a"},  // a zero byte ends the keys
        {"\\[F1]x", "F1]x"},  // no template: the bracket is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(decoded(c.text), c.keys) << c.text;
}

TEST(KeyText, EncodesEveryKindOfByte) {
    struct {
        std::string keys;
        const char* text;
    } cases[] = {
        {"\x01", "^A"},
        {"\xc8", "\\xC8"},
        {" ", "\\s"},
        {"\x1b\n\r\t\a\b", "\\e\\n\\r\\t\\a\\b"},
        {"\\^", "\\\\\\^"},
        {"\x1f", "^_"},  // a trigger start that names nothing
        {"\x7f", "\\x7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(encoded(c.keys), c.text) << c.text;
}

TEST(KeyText, RoundTripsThroughDecodeAndEncode) {
    for (const char* text : {"abc~!", "^A^Z\\e\\s", "\\x80\\xFF", "\\\\\\^x", "^^^@"}) {
        std::string keys = decoded(text);
        EXPECT_EQ(decoded(encoded(keys).c_str()), keys) << text;
    }
    EXPECT_EQ(encoded(decoded("Printable_text!")), "Printable_text!");
    // Texts already in the encoder's own form come back unchanged.
    for (const char* text : {"^A^Z\\e\\s\\t\\n\\r\\a\\b", "\\x80\\xFF\\x7F", "\\\\\\^x", "^_q"})
        EXPECT_EQ(encoded(decoded(text)), text) << text;
}

TEST(KeyText, NeverWritesPastTheBuffer) {
    EXPECT_EQ(decoded("abcdef", 4), "abc");
    EXPECT_EQ(decoded("\\x41", 1), "");
    // Encoding stops five bytes before the end, so an escape is never cut.
    EXPECT_EQ(encoded("abcdefgh", 8), "abc");
    EXPECT_EQ(encoded("\xc8\xc8", 9), "\\xC8");
    EXPECT_EQ(encoded("\xc8\xc8", 10), "\\xC8\\xC8");
    EXPECT_EQ(encoded("abc", 5), "");
}

TEST_F(Triggers, NamesDecodeToTheBytesTheFrontEndSends) {
    char sent[16];
    build_trigger_sequence(sent, sizeof sent, key_mod_control, 0x3B);
    EXPECT_EQ(decoded("\\[control-F1]"), sent);
    build_trigger_sequence(sent, sizeof sent, 0, 0x3B);
    EXPECT_EQ(decoded("\\[F1]"), sent);
    EXPECT_EQ(decoded("\\[f1]"), sent);  // names ignore case
    // Modifiers come out in the order of the letters; shift takes the shifted code.
    EXPECT_EQ(decoded("\\[alt-shift-Home]"), "\x1fSAxc7\r");
    // A name after other keys is appended right after them.
    EXPECT_EQ(decoded("ab\\[F1]c"), "ab\x1fx3B\rc");
}

TEST_F(Triggers, UnknownNamesGiveTheEmptyTrigger) {
    EXPECT_EQ(decoded("\\[F13]z"), "\x1f\rz");
    EXPECT_EQ(decoded("\\[F1"), "F1");  // never closed: nothing appended
}

TEST_F(Triggers, SequencesEncodeToTheirNames) {
    EXPECT_EQ(encoded("\x1f" "Cx3B\r"), "\\[control-F1]");
    EXPECT_EQ(encoded("a\x1f" "SxC7\rb"), "a\\[shift-Home]b");
    for (const char* text : {"\\[control-alt-F1]", "x\\[Home]y"})
        EXPECT_EQ(encoded(decoded(text)), text) << text;
    // Not a known trigger: a caret and '_' for 0x1F, the rest byte by byte.
    EXPECT_EQ(encoded("\x1fx99\r"), "^_x99\\r");
    EXPECT_EQ(encoded("\x1fQ"), "^_Q");
}

TEST_F(Triggers, ATemplateLineWithTheWrongNameCountChangesNothing) {
    const char* names[] = {"control-"};
    EXPECT_EQ(set_trigger_template("&x#", "CS", names, 1), -1);
    EXPECT_EQ(decoded("\\[F1]"), "\x1fx3B\r");
    // An empty template leaves no triggers at all.
    EXPECT_EQ(set_trigger_template("", "", nullptr, 0), 0);
    EXPECT_EQ(decoded("\\[F1]"), "F1]");
    EXPECT_EQ(triggers.name_count, 0);
}

TEST(TriggerNames, TheTableHoldsTwoHundred) {
    char name[8];
    for (int i = 0; i < trigger_name_limit; i++) {
        std::snprintf(name, sizeof name, "K%d", i);
        ASSERT_EQ(add_trigger_name(name, "01", "02"), 0);
    }
    EXPECT_EQ(add_trigger_name("more", "03", nullptr), 1);
    EXPECT_EQ(add_trigger_name(nullptr, "03", nullptr), -1);
    release_trigger_table();  // also without a template
    EXPECT_EQ(triggers.name_count, 0);
}

TEST(HexDigits, ValuesAndCharacters) {
    EXPECT_EQ(hex_digit_value('7'), 7);
    EXPECT_EQ(hex_digit_value('b'), 11);
    EXPECT_EQ(hex_digit_value('Z'), 35);
    EXPECT_EQ(hex_digit_value('%'), 0);
    EXPECT_EQ(hex_digit_char(26), 'A');
}

class Macros : public ::testing::Test {
protected:
    std::vector<std::string> warnings;
    static Macros* active;
    static void keep(const char* text) { active->warnings.push_back(text); }
    void SetUp() override {
        active = this;
        warning_hook = keep;
        allocate_macro_table();
    }
    void TearDown() override {
        release_macro_table();
        warning_hook = nullptr;
    }
};
Macros* Macros::active = nullptr;

TEST_F(Macros, RedefiningReplacesTheAction) {
    EXPECT_EQ(define_macro("ab", "x"), 0);
    EXPECT_EQ(define_macro("ab", "yz"), 0);
    EXPECT_EQ(macro_count, 1);
    EXPECT_STREQ(macro_actions[lookup_macro_pattern("ab")], "yz");
    EXPECT_EQ(lookup_macro_pattern("a"), -1);
    EXPECT_EQ(lookup_macro_pattern("q"), -1);
    EXPECT_EQ(define_macro(nullptr, "x"), -1);
    EXPECT_EQ(define_macro("", "x"), -1);  // an empty pattern would swallow every key
    EXPECT_EQ(define_macro("c", nullptr), -1);
}

TEST_F(Macros, The256thMacroIsRefusedWithAWarning) {
    char pattern[8];
    for (int i = 0; i < macro_limit; i++) {
        std::snprintf(pattern, sizeof pattern, "m%d", i);
        ASSERT_EQ(define_macro(pattern, "a"), 0);
    }
    EXPECT_EQ(define_macro("one more", "a"), 1);
    EXPECT_EQ(macro_count, macro_limit);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Too many macros!");
    EXPECT_EQ(define_macro("m7", "b"), 0);  // a known pattern can still change
    EXPECT_EQ(lookup_macro_pattern("one more"), -1);
}

TEST_F(Macros, KeymapsAreStoredPerSetAndReleasedWithTheMacros) {
    EXPECT_EQ(define_keymap(0, 'h', "4"), 0);
    EXPECT_EQ(define_keymap(1, 'h', ";4"), 0);
    EXPECT_EQ(define_keymap(2, 'h', "4"), -1);
    EXPECT_EQ(define_keymap(0, 0, "4"), -1);
    EXPECT_STREQ(keymap_actions[1]['h'], ";4");
    EXPECT_EQ(define_keymap(0, 'h', nullptr), 0);
    EXPECT_EQ(keymap_actions[0]['h'], nullptr);
    release_macro_table();
    EXPECT_EQ(keymap_actions[1]['h'], nullptr);
    allocate_macro_table();
}

}  // namespace
