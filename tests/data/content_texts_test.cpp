// The text files of lib/file: monster speech, artifact name lists, the sample names for
// invented artifact words, and the tombstone pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "content_check.h"
#include "foundation/files.h"
#include "foundation/random.h"

namespace {

// A counted list: the first line's number N, a line that is never chosen, then N lines.
rule_log check_counted_list(const std::string& name, const std::vector<std::string>& lines, int minimum) {
    rule_log log;
    if (lines.empty()) {
        log.check(false, "the file opens and has a count line", name);
        return log;
    }
    int count = std::atoi(lines[0].c_str());
    log.check(count >= minimum, "enough lines to choose from", name + " counts " + std::to_string(count));
    log.check(lines.size() >= size_t(count) + 2, "the count matches the lines", name);
    for (size_t i = 2; i < lines.size() && i < size_t(count) + 2; ++i) {
        const std::string& line = lines[i];
        log.check(!line.empty() && line.size() <= 78, "chosen lines of 1 to 78 characters",
                  name + " line " + std::to_string(i + 1));
    }
    return log;
}

// Words of 5 to 9 letters with a vowel, the stuff of invented artifact names.
int count_name_words(const std::vector<std::string>& lines) {
    int good = 0;
    for (const std::string& line : lines) {
        std::string word;
        for (size_t i = 0; i <= line.size(); ++i) {
            char c = i < line.size() ? line[i] : ' ';
            if (std::isalpha(static_cast<unsigned char>(c))) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                continue;
            }
            if (word.size() >= 5 && word.size() <= 9 && word.find_first_of("aeiou") != std::string::npos) ++good;
            word.clear();
        }
    }
    return good;
}

// The picture up to the first empty line, then one colour line per picture row; the death
// texts go in columns 11-41 of rows 6-15 and 17, which must stay blank.
rule_log check_tombstone(const std::string& name, const std::vector<std::string>& lines) {
    rule_log log;
    auto cut = std::find(lines.begin(), lines.end(), std::string());
    log.check(cut != lines.end() && cut != lines.begin(), "a picture, an empty line, then colours", name);
    if (cut == lines.end()) return log;
    std::vector<std::string> picture(lines.begin(), cut), colours(cut + 1, lines.end());
    log.check(picture.size() <= 21, "the picture leaves the menu rows free", name);
    log.check(colours.size() >= picture.size(), "a colour line for every picture row", name);
    for (int row = 6; row <= 17; ++row) {
        if (row == 16 || row >= int(picture.size())) continue;
        const std::string& line = picture[row];
        bool open = line.size() <= 11 || line.substr(11, 31).find_first_not_of(' ') == std::string::npos;
        log.check(open, "the text area stays open", name + " row " + std::to_string(row));
    }
    const std::string letters = "dwsorgbuDWvyRGBU";
    int coloured = 0;
    for (const std::string& line : colours)
        for (char c : line) coloured += letters.find(c) != std::string::npos;
    log.check(coloured > 0, "colour lines use the colour letters", name);
    return log;
}

TEST(TextContent, SpeechAndNameListsAreCountedLists) {
    for (auto [name, minimum] : {std::pair{"bravado.txt", 40}, {"w_normal.txt", 20}, {"w_cursed.txt", 20},
                                 {"a_normal.txt", 20}, {"a_cursed.txt", 20}}) {
        rule_log log = check_counted_list(name, read_library_lines(std::string("file/") + name), minimum);
        EXPECT_TRUE(log.broken.empty()) << log.report();
    }
}

// Through the game's own line picker: every draw is a line of the counted part, never the
// header line after the count; artifact names read "of ..." or are quoted.
TEST(TextContent, RandomLinesComeFromTheCountedPart) {
    std::string folder = library_path("file");
    const char* saved = random_line_folder;
    random_line_folder = folder.c_str();
    seed_random(20261226);
    for (const char* name : {"bravado.txt", "w_normal.txt", "w_cursed.txt", "a_normal.txt", "a_cursed.txt"}) {
        std::vector<std::string> lines = read_library_lines(std::string("file/") + name);
        ASSERT_GT(lines.size(), 2u) << name;
        size_t count = std::strtoul(lines[0].c_str(), nullptr, 10);
        std::vector<std::string> chosen(lines.begin() + 2, lines.begin() + std::min(lines.size(), count + 2));
        for (int draw = 0; draw < 200; ++draw) {
            char out[80];
            ASSERT_EQ(pick_random_file_line(name, out, sizeof out), 0) << name;
            EXPECT_NE(std::find(chosen.begin(), chosen.end(), out), chosen.end()) << name << ": " << out;
            if (name[0] != 'b') {
                std::string line = out;
                bool shaped = line.rfind("of ", 0) == 0 || (line.size() > 2 && line.front() == '\'' && line.back() == '\'');
                EXPECT_TRUE(shaped) << "artifact names read 'of ...' or are quoted: " << name << ": " << line;
            }
        }
    }
    random_line_folder = saved;
}

TEST(TextContent, SampleNamesAreRichInNameWords) {
    std::vector<std::string> lines = read_library_lines("file/names.txt");
    EXPECT_GE(count_name_words(lines), 150);
}

TEST(TextContent, TombstonesLeaveTheTextAreaOpen) {
    for (const char* name : {"dead.txt", "dead_s.txt"}) {
        rule_log log = check_tombstone(name, read_library_lines(std::string("file/") + name));
        EXPECT_TRUE(log.broken.empty()) << log.report();
    }
}

// Small broken inputs show that the checks name the rule and the line.
TEST(TextContentChecks, NameTheRuleAndTheLine) {
    rule_log list = check_counted_list("x.txt", {"3", "header", "one", "", std::string(79, 'a')}, 40);
    EXPECT_EQ(list.broken, (std::vector<std::string>{"enough lines to choose from: x.txt counts 3",
                                                     "chosen lines of 1 to 78 characters: x.txt line 4",
                                                     "chosen lines of 1 to 78 characters: x.txt line 5"}));
    std::vector<std::string> stone(8, "           |   R.I.P.   |");
    stone.push_back("");
    rule_log tomb = check_tombstone("t.txt", stone);
    EXPECT_EQ(tomb.broken, (std::vector<std::string>{"a colour line for every picture row: t.txt",
                                                     "the text area stays open: t.txt row 6",
                                                     "the text area stays open: t.txt row 7",
                                                     "colour lines use the colour letters: t.txt"}));
    EXPECT_EQ(count_name_words({"Aldemar, Bry, Strengthen and rhythms"}), 1);
}

}  // namespace
