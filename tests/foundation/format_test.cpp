#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace {

struct formatted {
    std::string text;
    size_t length;
};

// Eight guard bytes of 'x' follow the size given to the formatter, so a write just past the end
// fails at its offset. The result is read back as a C string, so the formatter has to leave a
// terminator even when it truncates or refuses the format.
formatted format_sized(size_t size, const char* format, ...) {
    std::vector<char> buf(size + 8, 'x');
    va_list args;
    va_start(args, format);
    size_t n = vstrnfmt(buf.data(), size, format, args);
    va_end(args);
    for (size_t i = size; i < buf.size(); i++) EXPECT_EQ(buf[i], 'x') << "wrote past the buffer at " << i;
    return {buf.data(), n};
}

}  // namespace

// The rows call the formatter while the table is built, so the guard checks have run before the
// loop compares anything. A null string prints as empty but is still padded: %3s gives three
// blanks. For 3.14159, %5.2f gives four characters and one blank of padding, which follows the
// blank in the format. Bracketed names in the format itself are left alone.
TEST(Vstrnfmt, Conversions) {
    struct row {
        formatted got;
        const char* want;
    } rows[] = {
        {format_sized(64, "%d and %i", -12, 34), "-12 and 34"},
        {format_sized(64, "%ld", LONG_MAX), "9223372036854775807"},
        {format_sized(64, "%lu %lx", ULONG_MAX, 0xABCDEF012345ul), "18446744073709551615 abcdef012345"},
        {format_sized(64, "%u %o %x %X", 7u, 8u, 255u, 255u), "7 10 ff FF"},
        {format_sized(64, "%c%c", 'o', 'k'), "ok"},
        {format_sized(64, "100%% %5.2f %e", 3.14159, 1.5), "100%  3.14 1.500000e+00"},
        {format_sized(64, "%-10s|", "ab"), "ab        |"},
        {format_sized(64, "%*d", 4, 7), "   7"},
        {format_sized(64, "%-*s|%.*s", 4, "ab", 2, "xyz"), "ab  |xy"},
        {format_sized(64, "[%s][%3s]", nullptr, nullptr), "[][   ]"},
        {format_sized(64, "%ls", "wide is not taken"), "wide is not taken"},
        {format_sized(64, "[eacute] in a format stays"), "[eacute] in a format stays"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.got.text, r.want);
        EXPECT_EQ(r.got.length, std::strlen(r.want));
    }
}

// The ^ flag looks past leading blanks and raises the first other character if it is a letter: "
// orc" becomes "  Orc", while "9 orcs" stays because the digit comes first. Bracketed names are
// translated before that, so [eacute] ends as byte C9, the capital of E9.
TEST(Vstrnfmt, CapitalisesOnePiece) {
    struct row {
        const char* name;
        const char* want;
    } rows[] = {
        {"orc", "Orc is immune!"},
        {"  orc", "  Orc is immune!"},
        {"9 orcs", "9 orcs is immune!"},
        {"Orc", "Orc is immune!"},
        {"   ", "    is immune!"},
        {"", " is immune!"},
        {"[eacute]lan", "\xC9lan is immune!"},
    };
    for (const auto& r : rows) EXPECT_EQ(format_sized(64, "%^s is immune!", r.name).text, r.want) << r.name;
    EXPECT_EQ(format_sized(64, "%s and %^s", "orc", "kobold").text, "orc and Kobold");
}

// A known name becomes one Latin-1 byte; an unknown, unclosed, empty or wrongly cased name passes
// through unchanged. In "[[eacute]]" just the inner pair is replaced. The literal after \xA3 is
// split because a hex escape would otherwise swallow the 5 as another digit.
TEST(Vstrnfmt, TranslatesBracketedNamesInStringArguments) {
    struct row {
        const char* arg;
        const char* want;
    } rows[] = {
        {"caf[eacute]", "caf\xE9"},
        {"[Aelig]ther [pound]5 [szlig]", "\xC6ther \xA3" "5 \xDF"},
        {"['e][`A][\"y][/O][,c]", "\xE9\xC0\xFF\xD8\xE7"},
        {"[nope] stays", "[nope] stays"},
        {"[eacute", "[eacute"},
        {"[EACUTE]", "[EACUTE]"},
        {"[[eacute]]", "[\xE9]"},
        {"[]", "[]"},
    };
    for (const auto& r : rows) EXPECT_EQ(format_sized(64, "%s", r.arg).text, r.want) << r.arg;
    // Widths apply to the translated text.
    EXPECT_EQ(format_sized(64, "%-4s|", "[eacute]").text, "\xE9   |");
}

TEST(Vstrnfmt, TruncatesButKeepsConsumingArguments) {
    // The full text would be "   42", but four bytes hold three characters and the terminator, so
    // the padding alone remains.
    formatted f = format_sized(4, "%5d", 42);
    EXPECT_EQ(f.text, "   ");
    EXPECT_EQ(f.length, 3u);
    EXPECT_EQ(format_sized(8, "hello %s", "world").text, "hello w");
    int count = -1;
    // One character fits, yet the 7 must still be taken from the arguments, or %n would use it as
    // the pointer to write through. %n stores the 1 character kept, not the 4 that the whole text
    // would need.
    f = format_sized(2, "%s%d%n", "abc", 7, &count);
    EXPECT_EQ(f.text, "a");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(format_sized(1, "abc").length, 0u);
    count = -1;
    format_sized(64, "abc%n def", &count);
    EXPECT_EQ(count, 3);
}

TEST(Vstrnfmt, MalformedGivesEmpty) {
    // A specification of 103 characters, the percent sign and d included, is refused, while the
    // one of 100 characters below is accepted and prints a plain 5.
    std::string long_spec = "%" + std::string(101, '0') + "d";
    std::string max_spec = "%" + std::string(98, '0') + "d";
    const char* bad[] = {"abc%", "%L", "%Lf", "%q", "%hd", "%5", "%1$s", "%5%d", long_spec.c_str(), "%99999999999d"};
    for (const char* f : bad) {
        formatted got = format_sized(64, f, 1, 2);
        // A malformed format drops the text before the fault as well: "abc%" gives an empty
        // string, not "abc".
        EXPECT_EQ(got.text, "") << f;
        EXPECT_EQ(got.length, 0u) << f;
    }
    EXPECT_EQ(format_sized(256, max_spec.c_str(), 5).length, 1u);
    EXPECT_EQ(format_sized(64, nullptr).length, 0u);
}

TEST(Vstrnfmt, StaysInBuffer) {
    std::string long_arg(3000, 'a');
    for (size_t size : {1, 2, 7, 64}) {
        format_sized(size, "%s", long_arg.c_str());
        format_sized(size, "%1000d|%.2000f|%2000s", 1, 2.0, "x");
        format_sized(size, "%^s %s", "[eacute]", "[a");
    }
    // One conversion yields at most 1023 characters even when the buffer has room for more, both
    // for a long argument and for a large width.
    EXPECT_EQ(format_sized(4096, "%s", long_arg.c_str()).length, 1023u);
    EXPECT_EQ(format_sized(4096, "%2000d", 1).length, 1023u);
}

TEST(Vstrnfmt, EmptyBufferIsFatal) {
    // The threadsafe style runs the death statement in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char buf[1];
    EXPECT_EXIT(format_to_buffer(buf, 0, "x"), testing::ExitedWithCode(1), "Called vstrnfmt\\(\\) with empty buffer!");
}

TEST(AppendFormatted, AdvancesAndStopsAtTheEnd) {
    char buf[10] = "";
    size_t pos = 0;
    append_formatted(buf, sizeof buf, &pos, "%d-", 12);
    // After "12-" the position is 3 and seven bytes remain, which take six characters and the
    // terminator. The position then stops at 9, on the terminator.
    append_formatted(buf, sizeof buf, &pos, "%s", "abcdefgh");
    EXPECT_STREQ(buf, "12-abcdef");
    EXPECT_EQ(pos, 9u);
    // A position equal to the size leaves no room even for a terminator, so neither text nor
    // position may change.
    pos = sizeof buf;
    append_formatted(buf, sizeof buf, &pos, "more");
    EXPECT_STREQ(buf, "12-abcdef");
    EXPECT_EQ(pos, sizeof buf);
}

TEST(FormatToShared, GrowsAndFormatsAgainFromTheStart) {
    release_shared_format_buffer();
    std::string a(1000, 'a'), b(23, 'b');
    std::string got = format_to_shared("%s%s", a.c_str(), b.c_str());  // exactly 1023 fills 1024
    EXPECT_EQ(got, a + b);
    std::string c(900, 'c');
    // This needs 3 * 900 + 3 + 2 = 2705 characters, more than the buffer held for the first call.
    // Each attempt has to read the arguments from the first one again, or the text would come out
    // shifted.
    got = format_to_shared("%s|%s|%s|%d", c.c_str(), c.c_str(), c.c_str(), 42);
    EXPECT_EQ(got, c + "|" + c + "|" + c + "|42");
    EXPECT_STREQ(format_to_shared("%s", "short"), "short");
    release_shared_format_buffer();
    EXPECT_STREQ(format_to_shared("%^s", "again"), "Again");
    release_shared_format_buffer();
}

namespace {
std::string last_warning;
// Keeps a copy, so the check does not depend on how long the reported text stays valid.
void keep_warning(const char* text) { last_warning = text; }
}  // namespace

TEST(FormattedReports, GoThroughTheHooks) {
    warning_hook = keep_warning;
    show_warning_formatted("%^s has %d hit points", "the orc", 7);
    // The hook is global, so it is taken out again before the checks and later tests do not report
    // into it.
    warning_hook = nullptr;
    EXPECT_EQ(last_warning, "The orc has 7 hit points");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stop_with_error_formatted("Cannot read %s (%d)", "limits", 3), testing::ExitedWithCode(1),
                "Cannot read limits \\(3\\)");
}
