// Seeded random preference lines: mutated forms of real lines, fed to the line reader, the
// condition evaluator and the file reader. Lines that once broke the reader are kept in
// fixtures/pref/fuzz_crashers.prf and replayed first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "interface/prefs.h"
#include "pref_fixture.h"

namespace {

std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

// Applies the line from a buffer of exactly its size.
int apply_exact(const std::string& text) {
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    if (text.size() >= 2 && text[0] == '?' && text[1] == ':') {
        char* at = copy.get() + 2;
        char end;
        evaluate_pref_condition(&at, &end);
        return 0;
    }
    return apply_pref_line(copy.get());
}

const char pref_bytes[] = ":/\\'[]$^%?0123456789xXabcABC-_ \x1F\x7F\xFF\x80\t";

std::string mutate(std::string line, std::mt19937& rng) {
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; e++) {
        size_t at = line.empty() ? 0 : rng() % (line.size() + 1);
        // Mostly bytes that mean something to the reader, sometimes any byte.
        char c = rng() % 4 ? pref_bytes[rng() % (sizeof pref_bytes - 1)]
                           : static_cast<char>(1 + rng() % 255);
        switch (rng() % 5) {
            case 0: line = line.substr(0, at) + c + line.substr(at); break;
            case 1: if (at < line.size()) line[at] = c; break;
            case 2: if (at < line.size()) line.erase(at, 1 + rng() % 3); break;
            case 3: line.resize(at); break;
            default: line = line.substr(0, at) + std::to_string(static_cast<int>(rng() % 2000) - 1000) + line.substr(at); break;
        }
    }
    return line;
}

std::string numbered_file(unsigned n) {
    char name[16];
    std::snprintf(name, sizeof name, "r%u.prf", n);
    return name;
}

}  // namespace

TEST_F(PrefTest, KeptCrashersReadSafely) {
    for (const std::string& l : read_lines(CW_TEST_DATA "/pref/fuzz_crashers.prf")) apply_exact(l);
    set_pref_folders(CW_TEST_DATA "/pref", "");
    load_pref_file("fuzz_crashers.prf");
}

TEST_F(PrefTest, RandomLinesNeverBreakTheReader) {
    std::vector<std::string> seeds = read_lines(CW_TEST_DATA "/pref/dump_lines.prf");
    for (const std::string& l : read_lines(CW_SOURCE_LIB "/pref/pref.prf")) seeds.push_back(l);
    for (const char* l : {"?:[EQU $SYS win]", "?:[AND [IOR 0 1] [NOT $RACE] [LEQ a b]]", "?:[GEQ $PLAYER x",
                          "Q:3:2", "E:1:2", "S:1:2:3", "U:1:2:3", "M:1:r", "T:a:b:c:d:e:f", "%:self.prf"})
        seeds.push_back(l);
    std::mt19937 rng(20261226);
    for (int round = 0; round < 20000; round++) {
        std::string l = mutate(seeds[rng() % seeds.size()], rng);
        EXPECT_LE(apply_exact(l), 1) << l;
    }
    // Whole files of mutated lines, including themselves and each other.
    for (int f = 0; f < 20; f++) {
        std::string text;
        for (int i = 0; i < 40; i++) text += mutate(seeds[rng() % seeds.size()], rng) + "\n";
        text += "%:" + numbered_file(rng() % 20) + "\n";
        pref_folder.write(numbered_file(f), text);
    }
    for (unsigned f = 0; f < 20; f++) EXPECT_LE(load_pref_file(numbered_file(f).c_str()), 1);
}
