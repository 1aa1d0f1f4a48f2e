/*
 * Runs short preference lines through the field splitter, the condition evaluator and the line
 * reader, and compares what comes back with tables or with the globals the lines write to. The
 * first two tests need no fixture and work on private copies, because both functions take writable
 * text. The others run on PrefTest, whose arrays hold indexes 0 to 3, so 4 is the first out of
 * range. A result of 0 means a line was taken or passed over, and 1 that it was refused. Within a
 * test the lines build on each other: a keymap or macro line uses the action set by an earlier
 * line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/colour.h"
#include "interface/intern.h"
#include "interface/key_text.h"
#include "interface/macros.h"
#include "interface/messages.h"
#include "interface/pref_targets.h"
#include "objects/flavours.h"
#include "interface/prefs.h"
#include "objects/squelch.h"
#include "pref_fixture.h"
#include "interface/options.h"

namespace {

// The fields of a copy held in a buffer of exactly its size, so that a step past the end
// is caught by the address checker.
std::vector<std::string> split(const char* text, int max) {
    // The count takes in the closing zero, so the copy has no spare byte behind it.
    size_t n = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[n]);
    std::memcpy(copy.get(), text, n);
    // Sixteen slots are the most a case may ask for as max; slots from count on stay unset and are
    // not read.
    char* fields[16];
    int count = split_pref_fields(copy.get(), max, fields);
    // The fields point into the copy, so they are turned into strings before it is freed on
    // return.
    return std::vector<std::string>(fields, fields + count);
}

// Returns a string, not the evaluator's pointer, since that may point into the local copy. Where
// the evaluator stopped is not checked.
std::string evaluate(const char* text) {
    std::string copy = text;
    char* at = copy.data();
    char end = 0;
    return evaluate_pref_condition(&at, &end);
}

using fields = std::vector<std::string>;

}  // namespace

// A quote holds one character, plain or escaped. When the closing quote is missing it is written
// over the character in its place: in 'ab:c the b becomes a quote, which leaves 'a' and c. The
// text thus keeps its length, and an exact buffer is enough.
TEST(PrefFields, SplitsAtColonsAndSlashesExceptEscapedOrQuoted) {
    struct { const char* text; int max; fields expected; } cases[] = {
        {"a:b/c", 5, {"a", "b", "c"}},
        {"a:b:c:d", 2, {"a", "b:c:d"}},         // the last field takes the rest
        {"0:\\::x", 3, {"0", "\\:", "x"}},      // a backslash keeps the colon
        {"0:':':x", 3, {"0", "':'", "x"}},      // so do quotes
        {"'\\'':y", 3, {"'\\''", "y"}},
        {"'ab:c", 3, {"'a'", "c"}},             // a missing closing quote is put in
        {"", 3, {""}},
        {"x:", 3, {"x", ""}},
        // Lines ending inside an escape or a quote stop at the end of the text.
        {"ab\\", 3, {"ab\\"}},
        {"x:'a", 3, {"x", "'a"}},
        {"x:'\\", 3, {"x", "'\\"}},
        {"x:'", 3, {"x", "'"}},
    };
    for (auto& c : cases) EXPECT_EQ(split(c.text, c.max), c.expected) << c.text;
}

// LEQ and GEQ want strictly rising or falling terms here, so 1 1 gives 0 and c b b gives 0 while c
// b a gives 1. NOT gives 1 when none of its terms is true, and AND without terms gives 1. An
// unknown operation or variable yields ?o?o?, a bracket that is never closed ?x?x?.
TEST(PrefConditions, OperationsVariablesAndMalformedTerms) {
    options->savefile_base_name[0] = 0;
    std::strcpy(options->savefile_base_name, "Bob");
    struct { const char* text; const char* value; } cases[] = {
        {"[LEQ 1 1]", "0"},  {"[LEQ a b c]", "1"}, {"[GEQ c b b]", "0"}, {"[GEQ c b a]", "1"},
        {"[NOT 0 0]", "1"},  {"[NOT 0 1]", "0"},   {"[AND]", "1"},       {"[AND 1 0 1]", "0"},
        {"[IOR 0 0]", "0"},  {"[IOR 0 [NOT 0]]", "1"}, {"[EQU a a a]", "1"}, {"[EQU a a b]", "0"},
        {"[EQU $SYS win]", "1"}, {"[EQU $SYS xxx]", "0"}, {"[EQU $PLAYER Bob]", "1"},
        {"[EQU $RACE ]", "1"}, {"$GRAF", "old"}, {"$WHAT", "?o?o?"},
        {"[FOO 1]", "?o?o?"}, {"[]", "?o?o?"}, {"[EQU 1 1", "?x?x?"}, {"[", "?x?x?"},
        {"  word", "word"}, {"1", "1"}, {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(evaluate(c.text), c.value) << c.text;
    // Each bracket opens another nested term and none is closed, hence the value for a missing
    // bracket.
    EXPECT_EQ(evaluate(std::string(1020, '[').c_str()), "?x?x?");  // as deep as a line allows
    // A plain TEST has no TearDown, so the name is cleared here or later tests would find Bob in
    // the record.
    std::memset(options->savefile_base_name, 0, sizeof options->savefile_base_name);
}

// Covers bad indexes, bad values, wrong field counts and unknown letters. A refused line must be
// checked in full before anything is stored, or a half-applied line would show in the snapshot.
TEST_F(PrefTest, RefusedLinesChangeNothing) {
    const char* lines[] = {
        "X:no_such_option", "Y:score_live", "Y:", "C:2:x", "C:-1:x", "C:0:ab", "C:0:", "C:0:x:y",
        "F:-1:1:1", "F:4:1:1", "F:0:256:1", "F:0:1", "K:4:1:1", "R:99999999999999999999:1:1",
        "L:0:1:-1", "W:0:0:1", "W:8:0:1", "W:1:32:1", "W:1:-1:1", "M:29:r", "M:-1:r", "M:1",
        "Q:19:1", "Q:0:6", "Q:-1:0", "Q:1:9:9:1", "Q:1:2:3", "Q:1:0:0:256", "B:0:text", "B:4:text",
        "B:1", "E:1:300", "E:1:-1", "V:1:2:3:4", "V:1:2:3:4:256", "S:1:1:999", "U:1:1", "U:1:1:-5",
        "T:a:b:c:d", "T:a:bc:d:e:f", "T:t:ABCDEFGHIJKLM:1:2:3:4:5:6:7:8:9:10:11:12:13",
        "Z:1", "A", "Ab", "?:1", "%:x",
    };
    // A long Q line gives index, tval, sval and level. Kind 1 now matches Q:1:2:3, so that line
    // can fail just for its missing level, while 9:9 in Q:1:9:9:1 belongs to no kind.
    kinds[1].tval = 2, kinds[1].sval = 3;
    auto snapshot = [&] {
        // Raw bytes are enough because the same objects are compared with themselves over time:
        // padding stays put, and a replaced pointer counts as a change.
        std::string s(reinterpret_cast<char*>(options), sizeof *options);
        s.append(reinterpret_cast<char*>(colour_table), sizeof colour_table);
        s.append(reinterpret_cast<char*>(terrains), sizeof terrains);
        s.append(reinterpret_cast<char*>(kinds), sizeof kinds);
        s.append(reinterpret_cast<char*>(races), sizeof races);
        s.append(reinterpret_cast<char*>(flavors), sizeof flavors);
        s.append(reinterpret_cast<char*>(object_class_colours), sizeof object_class_colours);
        s.append(reinterpret_cast<char*>(quality_squelch_levels), sizeof quality_squelch_levels);
        for (const std::string& i : inscriptions()) s += i + ";";
        s.append(reinterpret_cast<char*>(special_glyph_attrs), sizeof special_glyph_attrs);
        s.append(reinterpret_cast<char*>(special_glyph_chars), sizeof special_glyph_chars);
        s.append(reinterpret_cast<char*>(message_type_colours), sizeof message_type_colours);
        s += std::to_string(macro_count) + "/" + std::to_string(triggers.name_count);
        // Actions are compared by their text, with a dash for a key that has none, as a null
        // pointer cannot be appended to a string.
        for (auto& set : keymap_actions)
            for (char* a : set) s += a ? a : "-";
        return s;
    };
    // Taken once before the loop, so every line is held against the untouched state.
    std::string before = snapshot();
    for (const char* l : lines) {
        EXPECT_EQ(line(l), 1) << l;
        EXPECT_EQ(snapshot(), before) << l;
    }
    // The snapshots would also agree on a list that was filled from the start, so its emptiness is
    // checked apart.
    EXPECT_TRUE(inscriptions().empty());
    // These are passed over, not refused: the space or # in front hides an option name that would
    // otherwise give 1, and a T line with a single field does nothing.
    for (const char* l : {"", " X:nope", "#X:nope", "T:one"}) EXPECT_EQ(line(l), 0) << l;
}

TEST_F(PrefTest, KeymapsMacrosAndActions) {
    EXPECT_EQ(line("A:abc"), 0);
    EXPECT_EQ(line("C:0:\\e"), 0);
    // \e decodes to the escape key, code 27.
    EXPECT_STREQ(keymap_actions[0][27], "abc");
    // The decoded action has three keys: a semicolon, a colon and ^V, which is 86 - 64 = 22, or
    // 0x16.
    EXPECT_EQ(line("A:;\\:^V"), 0);
    EXPECT_EQ(line("C:1:\\:"), 0);  // the ':' key, escaped
    EXPECT_STREQ(keymap_actions[1][':'], ";:\x16");
    EXPECT_EQ(line("C:0:':'"), 1);  // quotes keep the field whole but decode to three keys
    // The action from the last A line is still current after two C lines, one of them refused. ^X
    // is 88 - 64 = 24, or 0x18.
    EXPECT_EQ(line("P:^X"), 0);
    int m = lookup_macro_pattern("\x18");
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_actions[m], ";:\x16");
    EXPECT_EQ(line("P:"), 1);  // no pattern
}

TEST_F(PrefTest, TriggerTemplateAndNames) {
    // The fields are the template, the modifier letters and then one name per letter, so CSA needs
    // three; index 1 is the name that goes with S.
    EXPECT_EQ(line("T:&x#:CSA:control-:shift-:alt-"), 0);
    EXPECT_STREQ(triggers.template_text, "&x#");
    EXPECT_STREQ(triggers.modifier_names[1], "shift-");
    // With one code given it serves as the shifted code too; the Home line below gives both.
    EXPECT_EQ(line("T:F1:3B"), 0);
    EXPECT_EQ(line("T:Home:47:C7"), 0);
    EXPECT_EQ(line("T:K\\:P\\/:4A"), 0);  // backslashes leave the name
    ASSERT_EQ(triggers.name_count, 3);
    EXPECT_STREQ(triggers.names[0].shifted_code, "3B");
    EXPECT_STREQ(triggers.names[1].shifted_code, "C7");
    EXPECT_STREQ(triggers.names[2].name, "K:P/");
    EXPECT_EQ(line("A:x"), 0);
    EXPECT_EQ(line("P:\\[shift-Home]"), 0);
    // In the template &x#, shift- puts its letter S at the &, x stands for itself and # becomes
    // C7, the shifted code of Home. Byte 31 leads and a return closes the pattern.
    EXPECT_GE(lookup_macro_pattern("\x1FSxC7\r"), 0);

    EXPECT_EQ(line("T::x:y:z"), 0);  // an empty template releases everything
    EXPECT_EQ(triggers.template_text, nullptr);
    EXPECT_EQ(triggers.name_count, 0);

    // Counts up from the empty table left by the line above; a leftover name would make the last
    // round fail. Names can be added while no template is set.
    for (int i = 0; i < trigger_name_limit; i++)
        ASSERT_EQ(line(("T:k" + std::to_string(i) + ":" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(line("T:more:1"), 1);
    EXPECT_EQ(logged().back(), "Too many macro triggers!");
    EXPECT_EQ(triggers.name_count, trigger_name_limit);
}

TEST_F(PrefTest, VisualsColoursAndClassColours) {
    terrains[3].display_attr = 7, terrains[3].display_char = '#';
    EXPECT_EQ(line("F:3:0:0"), 0);  // zeros leave both bytes
    EXPECT_EQ(terrains[3].display_attr, 7);
    EXPECT_EQ(terrains[3].display_char, '#');
    // A zero is skipped for each byte on its own, so the attribute changes and the character
    // stays.
    EXPECT_EQ(line("F:3:0x0A:0"), 0);
    EXPECT_EQ(terrains[3].display_attr, 0x0A);
    EXPECT_EQ(terrains[3].display_char, '#');
    EXPECT_EQ(line("K:1:2:0x21"), 0);
    EXPECT_EQ(kinds[1].display_char, '!');
    EXPECT_EQ(line("R:0:010:0x72"), 0);  // leading zero reads as octal
    EXPECT_EQ(races[0].display_attr, 8);
    EXPECT_EQ(line("L:3:0xFF:0xFF"), 0);
    EXPECT_EQ(flavors[3].display_char, 0xFF);

    kinds[0].tval = kinds[1].tval = kinds[3].tval = 40;
    // U writes the default bytes of a whole class, where K writes the display bytes of one kind.
    EXPECT_EQ(line("U:40:5:0x22"), 0);  // kinds from 1, the unused kind 0 stays
    EXPECT_EQ(kinds[0].default_char, 0);
    EXPECT_EQ(kinds[1].default_char, '"');
    EXPECT_EQ(kinds[3].default_attr, 5);
    EXPECT_EQ(line("U:41:5:5"), 0);  // no kind of that class

    // 300 - 256 = 44, so the line lands in that slot instead of being refused.
    EXPECT_EQ(line("S:300:3:0x2A"), 0);  // low eight bits
    EXPECT_EQ(special_glyph_attrs[44], 3);
    EXPECT_EQ(special_glyph_chars[44], '*');
    EXPECT_EQ(line("V:257:1:0x10:0x20:0x30"), 0);
    EXPECT_EQ(colour_table[1].extra, 1);
    EXPECT_EQ(colour_table[1].blue, 0x30);
    // 129 - 128 = 1.
    EXPECT_EQ(line("E:129:4"), 0);  // low seven bits
    EXPECT_EQ(object_class_colours[1], 4);
    // A zero colour is accepted but leaves the 4 in place.
    EXPECT_EQ(line("E:1:0"), 0);
    EXPECT_EQ(object_class_colours[1], 4);
    EXPECT_EQ(line("M:3:r"), 0);
    EXPECT_EQ(message_type_colours[3], colour_red);
    EXPECT_EQ(line("M:4:?"), 0);  // no colour letter
    EXPECT_EQ(message_type_colours[4], 255);
}

TEST_F(PrefTest, OptionsWindowFlagsSquelchAndInscriptions) {
    EXPECT_EQ(line("Y:rogue_like_commands"), 0);
    EXPECT_TRUE(option_on(opt_rogue_like_commands));
    EXPECT_EQ(line("X:rogue_like_commands"), 0);
    EXPECT_FALSE(option_on(opt_rogue_like_commands));
    EXPECT_EQ(line("X:birth_preserve"), 0);
    EXPECT_FALSE(option_on(opt_birth_preserve));

    EXPECT_EQ(line("W:1:5:1"), 0);  // flag 5 has no name
    EXPECT_EQ(options->window_flags[1], 0u);
    // Flags are bit numbers: 15 gives 0x8000 and 0 gives 1, together 0x8001. A last field of 0
    // clears its own bit and leaves the others.
    EXPECT_EQ(line("W:7:15:1"), 0);
    EXPECT_EQ(line("W:7:0:1"), 0);
    EXPECT_EQ(options->window_flags[7], 0x8001u);
    EXPECT_EQ(line("W:7:15:0"), 0);
    EXPECT_EQ(options->window_flags[7], 1u);

    // 18 and 5 are the highest index and level taken; 19 and 6 are in the refused table.
    EXPECT_EQ(line("Q:18:5"), 0);
    EXPECT_EQ(quality_squelch_levels[18], 5);
    // Two kinds share this tval and sval, so the index in the line has to decide between them.
    kinds[2].tval = 70, kinds[2].sval = 8;
    kinds[3].tval = 70, kinds[3].sval = 8;
    EXPECT_EQ(line("Q:3:70:8:1"), 0);  // the kind itself matches
    EXPECT_EQ(kinds[3].squelch, 1);
    EXPECT_EQ(line("Q:1:70:8:2"), 0);  // kind 1 does not: the first that does
    EXPECT_EQ(kinds[1].squelch, 0);
    EXPECT_EQ(kinds[2].squelch, 2);

    EXPECT_EQ(line("B:2:@r1:x/y"), 0);  // the text keeps its ':' and '/'
    EXPECT_EQ(line("B:3:zz"), 0);
    EXPECT_EQ(line("B:3:"), 0);  // an empty text deletes
    EXPECT_EQ(inscriptions(), (std::vector<std::string>{"2:@r1:x/y"}));
    // With the interned texts full a new text is refused and the old one stays; a text
    // already held is still taken.
    EXPECT_EQ(line("B:3:zz"), 0);
    // The running count makes each filler a new text, and the loop ends when the first one is
    // refused.
    while (intern_text(("filler " + std::to_string(interned_text_count)).c_str())) {
    }
    EXPECT_EQ(line("B:2:full"), 1);
    EXPECT_EQ(line("B:1:zz"), 0);
    // New entries go to the end of the list, so kind 1 comes after kind 3.
    EXPECT_EQ(inscriptions(), (std::vector<std::string>{"2:@r1:x/y", "3:zz", "1:zz"}));
}
