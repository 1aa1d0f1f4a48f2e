/*
 * Exercises the file layer on real files inside temporary folders: path joining, two line readers,
 * streams, raw handles, temporary files and the random line picker. The two readers differ on
 * purpose in these tests: read_text_line cleans a line and rejects it whole if too long, while
 * read_text_file_line splits it to fit the buffer. Result codes differ by family too, so each test
 * pins both the code and what is left in the buffer or on disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files.h"
#include "support/temp_folder.h"

namespace {

// Every line read_text_line gives for a file's contents, with its result, up to the end.
std::vector<std::pair<int, std::string>> read_all_cleaned(const temp_folder& dir, const std::string& contents,
                                                          size_t size = 1024) {
    dir.write("lines.txt", contents);
    FILE* f = open_stream(dir.file("lines.txt").c_str(), "r");
    EXPECT_NE(f, nullptr);
    std::vector<std::pair<int, std::string>> out;
    std::vector<char> buf(size + 1, 'x');
    // The cap keeps a reader that never reports the end from hanging the test.
    for (int guard = 0; guard < 20; guard++) {
        int r = read_text_line(f, buf.data(), size);
        // The buffer is read as a string after each call, even at the end or after an overlong
        // line, so the reader must leave it terminated then too.
        out.emplace_back(r, buf.data());
        if (r == text_line_end) break;
    }
    close_stream(f);
    return out;
}

std::vector<std::string> read_all_help(const temp_folder& dir, const std::string& contents, size_t size = 80) {
    dir.write("help.txt", contents);
    text_file* f = open_text_file(dir.file("help.txt").c_str(), text_file_binary);
    EXPECT_NE(f, nullptr);
    std::vector<std::string> out;
    std::vector<char> buf(size);
    // Unlike the other reader, this one signals the end by returning zero, and no entry is stored
    // for that call.
    for (int guard = 0; guard < 20 && read_text_file_line(f, buf.data(), size); guard++) out.emplace_back(buf.data());
    EXPECT_EQ(close_text_file(f), 1);
    return out;
}

}  // namespace

TEST(JoinPath, Cases) {
    // A name starting with a slash or a tilde replaces the folder. The size counts the terminator,
    // so 9 leaves 8 characters, folder/n, and cutting a path short still returns 0.
    struct {
        const char* folder;
        const char* name;
        size_t size;
        const char* expected;
    } cases[] = {
        {"lib/edit", "terrain.txt", 1024, "lib/edit/terrain.txt"},
        {"lib/", "x", 1024, "lib//x"},  // one separator is always added
        {"", "x", 1024, "x"},
        {nullptr, "x", 1024, "x"},
        {"lib", "/abs/x", 1024, "/abs/x"},
        {"lib", "~x", 1024, "~x"},
        {"folder", "name", 9, "folder/n"},
        {"lib", "", 1024, "lib/"},
    };
    for (const auto& c : cases) {
        char out[1024];
        // Filling the buffer with letters makes a missing terminator show up in the comparison.
        std::memset(out, 'q', sizeof out);
        EXPECT_EQ(join_path(out, c.size, c.folder, c.name), 0);
        EXPECT_STREQ(out, c.expected) << (c.folder ? c.folder : "(none)") << " + " << c.name;
    }
    char out[8];
    // The tilde is left as it is, and 7 characters plus the terminator fill the buffer.
    expand_path(out, sizeof out, "~/a/b/c/d");
    EXPECT_STREQ(out, "~/a/b/c");
}

TEST(ReadTextLine, CleansLines) {
    temp_folder dir;
    using lines = std::vector<std::pair<int, std::string>>;
    const int ok = text_line_read, end = text_line_end;
    // Tabs pad to the next multiple of 8, so one after a single letter adds 7 spaces and one at
    // column 8 adds 8. Carriage returns, control characters and the bytes 0x7F and 0x80 vanish,
    // while 0xFF is kept. A last line without a newline still counts, unless cleaning leaves
    // nothing of it.
    struct {
        const char* contents;
        lines expected;
    } cases[] = {
        {"a\tb\n", {{ok, "a       b"}, {end, ""}}},
        {"\tx\n12345678\ty\n", {{ok, "        x"}, {ok, "12345678        y"}, {end, ""}}},
        {"x\r\ny\r\n", {{ok, "x"}, {ok, "y"}, {end, ""}}},
        {"last", {{ok, "last"}, {end, ""}}},
        {"\n\nz\n", {{ok, ""}, {ok, ""}, {ok, "z"}, {end, ""}}},
        {"a\x01" "b\x7f\x80" "c\xff\n", {{ok, "abc\xff"}, {end, ""}}},
        {"\x01\r", {{end, ""}}},  // nothing stored before the end
        {"caf[eacute] [nope]\n", {{ok, "caf\xe9 [nope]"}, {end, ""}}},
        {"", {{end, ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_all_cleaned(dir, c.contents), c.expected) << c.contents;
}

TEST(ReadTextLine, OverlongLinesAreReportedAndSkipped) {
    temp_folder dir;
    using lines = std::vector<std::pair<int, std::string>>;
    const int ok = text_line_read, end = text_line_end, lng = text_line_too_long;
    // With 1024 bytes the longest accepted line is 1022 characters, two below the size.
    std::string fits(1022, 'a'), over(1023, 'b');
    EXPECT_EQ(read_all_cleaned(dir, fits + "\n" + fits), (lines{{ok, fits}, {ok, fits}, {end, ""}}));
    // An overlong line yields an empty text and is skipped up to its newline, so the next call
    // starts cleanly on the following line. One at the end of the file is reported before the end
    // is.
    EXPECT_EQ(read_all_cleaned(dir, over + "\nnext\n" + over), (lines{{lng, ""}, {ok, "next"}, {lng, ""}, {end, ""}}));
    // A tab whose padding would reach the limit is overlong too.
    EXPECT_EQ(read_all_cleaned(dir, std::string(1016, 'c') + "\tz\nok\n"), (lines{{lng, ""}, {ok, "ok"}, {end, ""}}));
    // From column 1015 the tab needs one space to reach 1016, whereas from 1016 it would pad to
    // 1024 and pass the limit.
    EXPECT_EQ(read_all_cleaned(dir, std::string(1015, 'c') + "\t\n"), (lines{{ok, std::string(1015, 'c') + " "}, {end, ""}}));
    // Buffers larger than 1024 do not raise the limit; smaller ones lower it.
    EXPECT_EQ(read_all_cleaned(dir, over + "\n", 4096), (lines{{lng, ""}, {end, ""}}));
    // The same rule with 5 bytes: three characters fit and four do not.
    EXPECT_EQ(read_all_cleaned(dir, "abc\nabcd\n", 5), (lines{{ok, "abc"}, {lng, ""}, {end, ""}}));
    // A buffer of one byte reports the end at once, although the file has lines.
    EXPECT_EQ(read_all_cleaned(dir, "a\n\n", 1), (lines{{end, ""}}));
    // A size of 0 leaves no room even for a terminator, so the buffer must stay untouched.
    char untouched[2] = {'q', 0};
    EXPECT_EQ(read_text_line(nullptr, untouched, 0), text_line_end);
    EXPECT_EQ(untouched[0], 'q');
}

TEST(ReadTextFileLine, HelpLines) {
    temp_folder dir;
    using lines = std::vector<std::string>;
    // Tabs stop at every 4 columns here, and a carriage return ends a line just as a newline or
    // the two together do. Unprintable bytes become question marks instead of vanishing. A size of
    // 5 holds 4 characters, so abcdefg comes back as abcd and efg. A tab that does not fit is used
    // up by the break and does not open the next line.
    struct {
        const char* contents;
        size_t size;
        lines expected;
    } cases[] = {
        {"a\tb\n", 80, {"a   b"}},
        {"x\ry", 80, {"x", "y"}},
        {"x\r\ny\n\nz", 80, {"x", "y", "", "z"}},
        {"x\r", 80, {"x"}},
        {"\x01\xe9" "a\x7f\n", 80, {"??a?"}},
        {"abcdefg\n", 5, {"abcd", "efg"}},
        {"abcd\nz\n", 5, {"abcd", "z"}},      // a full line does not leave an empty one behind
        {"abcd\r\nz\n", 5, {"abcd", "z"}},
        {"ab\tcd\n", 4, {"ab", "cd"}},        // the tab would pass the end: the line ends there
        {"abc\tdef\n", 6, {"abc d", "ef"}},
        {"", 80, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_all_help(dir, c.contents, c.size), c.expected) << c.contents;
}

TEST(TextFile, OpensReadsBytesAndRefusesMissingFiles) {
    temp_folder dir;
    dir.write("t.txt", "ab");
    // A missing file gives null, so callers have to test the result before reading.
    EXPECT_EQ(open_text_file(dir.file("missing").c_str(), text_file_binary), nullptr);
    text_file* f = open_text_file(dir.file("t.txt").c_str(), text_file_plain);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(f->path), dir.file("t.txt"));
    char c = 0;
    EXPECT_EQ(read_text_byte(f, &c), 1);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(read_text_byte(f, &c), 1);
    // The file has two bytes, so the third read returns 0 to mark the end.
    EXPECT_EQ(read_text_byte(f, &c), 0);
    EXPECT_EQ(close_text_file(f), 1);
    // Closing returns 1 for success and 0 for null, the reverse of what close_stream does with its
    // 0 and -1.
    EXPECT_EQ(close_text_file(nullptr), 0);
}

TEST(Streams, OpenCloseDeleteRename) {
    temp_folder dir;
    EXPECT_EQ(open_stream(dir.file("missing").c_str(), "r"), nullptr);
    EXPECT_EQ(close_stream(nullptr), -1);
    FILE* f = open_stream(dir.file("a").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Mode 0 writes the character as its single Latin-1 byte.
    EXPECT_GE(write_formatted_escaped(f, 0, "caf[eacute] %d", 7), 0);
    EXPECT_EQ(close_stream(f), 0);
    EXPECT_EQ(dir.read("a"), "caf\xe9 7");
    f = open_stream(dir.file("folded").c_str(), "w");
    // The name inside the argument is translated as well, so translation comes after formatting.
    // Mode 2 also folds the accented letters to plain ones.
    EXPECT_GE(write_formatted_escaped(f, 2, "%s and [Ccedil]", "[\"o]"), 0);
    close_stream(f);
    EXPECT_EQ(dir.read("folded"), "o and C");
    // A null stream gives a negative result, as a failed print would.
    EXPECT_LT(write_formatted_escaped(nullptr, 0, "x"), 0);

    EXPECT_EQ(rename_file_at(dir.file("a").c_str(), dir.file("b").c_str()), 0);
    EXPECT_FALSE(dir.exists("a"));
    EXPECT_EQ(dir.read("b"), "caf\xe9 7");
    EXPECT_EQ(delete_file_at(dir.file("b").c_str()), 0);
    EXPECT_FALSE(dir.exists("b"));
    // The platform's refusal is not reported.
    EXPECT_EQ(delete_file_at(dir.file("b").c_str()), 0);
    EXPECT_EQ(rename_file_at(dir.file("b").c_str(), dir.file("c").c_str()), 0);
}

TEST(RawFiles, CreateRefusesExistingFiles) {
    temp_folder dir;
    std::string path = dir.file("cache.raw");
    int h = create_raw_file(path.c_str(), 0644);
    ASSERT_GE(h, 0);
    EXPECT_EQ(write_raw_file(h, "abc", 3), 0);
    EXPECT_EQ(close_raw_file(h), 0);
    // A second create must fail and leave the file alone; the check of the old contents below
    // would catch a truncation.
    EXPECT_EQ(create_raw_file(path.c_str(), 0644), invalid_raw_file);
    EXPECT_EQ(dir.read("cache.raw"), "abc");
    EXPECT_EQ(create_raw_file(dir.file("no/such/folder").c_str()), invalid_raw_file);
    EXPECT_EQ(open_raw_file(dir.file("missing").c_str(), 0), invalid_raw_file);
    EXPECT_EQ(open_raw_file(dir.path().c_str(), 0), invalid_raw_file);  // a folder is not a file
}

TEST(RawFiles, TransfersAreAllOrNothing) {
    temp_folder dir;
    std::string path = dir.file("big.raw");
    // 70000 bytes is more than a 16-bit length can count, so a transfer cut down to that width
    // would fail the comparison.
    std::vector<unsigned char> data(70000);
    // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern, so a block read from
    // a wrong offset does not look right.
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<unsigned char>(i * 7 + i / 251);
    int h = create_raw_file(path.c_str());
    ASSERT_GE(h, 0);
    EXPECT_EQ(write_raw_file(h, data.data(), data.size()), 0);
    EXPECT_EQ(close_raw_file(h), 0);

    h = open_raw_file(path.c_str(), 0);
    ASSERT_GE(h, 0);
    // The spare bytes give the read room beyond the file's size and are trimmed before the
    // comparison.
    std::vector<unsigned char> back(data.size() + 10, 0);
    EXPECT_EQ(read_raw_file(h, back.data(), data.size()), 0);
    back.resize(data.size());
    EXPECT_EQ(back, data);
    // Asking for nothing succeeds even at the end of the file.
    EXPECT_EQ(read_raw_file(h, back.data(), 0), 0);
    EXPECT_EQ(seek_raw_file(h, 69990), 0);
    // A short read is reported as a failure, not as a count of bytes. On a valid handle failure is
    // 1; an invalid handle gives -1 instead.
    EXPECT_EQ(read_raw_file(h, back.data(), 11), 1);  // only ten remain
    EXPECT_EQ(seek_raw_file(h, -1), 1);
    EXPECT_EQ(write_raw_file(h, "x", 1), 1);  // opened only for reading
    EXPECT_EQ(close_raw_file(h), 0);

    // Mode 1 opens for writing without emptying the file: after two bytes are written at offset 1,
    // the size and the first byte must be as before.
    h = open_raw_file(path.c_str(), 1);
    ASSERT_GE(h, 0);
    EXPECT_EQ(seek_raw_file(h, 1), 0);
    EXPECT_EQ(write_raw_file(h, "zz", 2), 0);
    EXPECT_EQ(lock_raw_file(h, 1), 0);
    EXPECT_EQ(close_raw_file(h), 0);
    std::string now = dir.read("big.raw");
    EXPECT_EQ(now.size(), data.size());
    EXPECT_EQ(now.substr(0, 3), std::string({static_cast<char>(data[0]), 'z', 'z'}));
}

TEST(RawFiles, InvalidHandles) {
    char buf[4];
    EXPECT_EQ(seek_raw_file(invalid_raw_file, 0), -1);
    EXPECT_EQ(read_raw_file(invalid_raw_file, buf, 4), -1);
    EXPECT_EQ(write_raw_file(invalid_raw_file, buf, 4), -1);
    EXPECT_EQ(close_raw_file(invalid_raw_file), -1);
    EXPECT_EQ(is_cache_outdated("a.txt", "a.raw"), 0);
}

TEST(TempFiles, AreUniqueAndOpenedOnce) {
    temp_folder dir;
    // Temporary names are built from TMPDIR, so pointing it at the test's folder keeps the files
    // there and fixes the expected prefix.
    scoped_env tmp("TMPDIR", dir.path().c_str());
    char a[path_size], b[path_size];
    FILE* fa = open_temp_file(a, sizeof a);
    // The second file is opened while the first is still open, so the two must get different
    // names.
    FILE* fb = open_temp_file(b, sizeof b);
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(fb, nullptr);
    EXPECT_STRNE(a, b);
    std::string prefix = dir.path() + "/dkp";
    // rfind from position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(std::string(a).rfind(prefix, 0), 0u) << a;
    fputs("first", fa);
    // Closing writes out the buffered text, so it has to come before the file is opened again by
    // name.
    EXPECT_EQ(close_stream(fa), 0);
    EXPECT_EQ(close_stream(fb), 0);
    FILE* back = open_stream(a, "r");
    char line[16];
    EXPECT_EQ(read_text_line(back, line, sizeof line), text_line_read);
    EXPECT_STREQ(line, "first");
    close_stream(back);

    // A name that does not fit gives none and leaves no file behind.
    temp_folder empty;
    scoped_env tmp2("TMPDIR", empty.path().c_str());
    // The old content shows that a failed call empties the buffer rather than leaving a stale name
    // in it.
    char small[8] = "x";
    EXPECT_EQ(open_temp_file(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "");
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

TEST(RandomFileLine, PicksOnlyCountedLinesAfterTheFirst) {
    temp_folder dir;
    random_line_folder = dir.path().c_str();
    // The leading 3 is the number of lines to choose from, and the line after it is passed over.
    // That leaves two, three and four, while five lies beyond the count.
    dir.write("bravado.txt", "3 lines\nnever\ntwo\nthree\nfour\nfive\n");
    std::set<std::string> seen;
    char out[80];
    // With 300 draws among three lines, missing one by chance is practically impossible.
    for (int i = 0; i < 300; i++) {
        ASSERT_EQ(pick_random_file_line("bravado.txt", out, sizeof out), 0);
        seen.insert(out);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"two", "three", "four"}));

    dir.write("one.txt", "1\nskip\n" + std::string(100, 'L') + "\n");
    EXPECT_EQ(pick_random_file_line("one.txt", out, sizeof out), 0);
    // An overlong line is cut here, not rejected: an 80-byte buffer keeps 78 characters, and the
    // 4-byte one below keeps 3.
    EXPECT_EQ(std::string(out), std::string(78, 'L'));
    char tiny[4];
    EXPECT_EQ(pick_random_file_line("one.txt", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "LLL");
    // The global points at text owned by this test's folder object, so it is cleared before that
    // object goes.
    random_line_folder = nullptr;
}

TEST(RandomFileLine, BadFilesGiveOneAndAnEmptyLine) {
    temp_folder dir;
    random_line_folder = dir.path().c_str();
    // The rows cover an empty file, a count that is zero, negative, not a number or blank, and
    // files that end before the lines they promise.
    const char* bad[] = {"", "0\na\nb\n", "-2\na\nb\n", "many\na\nb\n", "\na\nb\n", "3\nskip\n",
                         "1\nskip\n"};
    for (const char* contents : bad) {
        dir.write("r.txt", contents);
        char out[80] = "stale";
        // The pick is random, so each file is tried repeatedly to show that the failure does not
        // depend on the draw.
        for (int i = 0; i < 20; i++) {
            ASSERT_EQ(pick_random_file_line("r.txt", out, sizeof out), 1) << contents;
            ASSERT_STREQ(out, "");
        }
    }
    char out[80] = "stale";
    // A file that cannot be opened gives -1, apart from the 1 for bad contents, and the output is
    // emptied in both cases.
    EXPECT_EQ(pick_random_file_line("missing.txt", out, sizeof out), -1);
    EXPECT_STREQ(out, "");
    random_line_folder = nullptr;
}
