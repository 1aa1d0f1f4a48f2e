#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with the arguments; standard output goes to out_path.
int run_program(const std::string& args, const std::string& out_path) {
    std::string command = std::string(CW_PROGRAM) + " " + args + " >" + out_path + " 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, HeadlessRunTypesTheScriptAndDumpsTheScreen) {
    temp_folder dir;
    std::string keys = dir.file("keys.txt"), dump = dir.file("dump.txt"), out = dir.file("out.txt");
    write_file(keys, "Hello\\rthere\n\\{10,5}X");
    EXPECT_EQ(run_program("--headless --size 40x8 --keys " + keys + " --dump " + dump, out), 5);
    EXPECT_EQ(read_file(dump), "Cryptward " CRYPTWARD_VERSION "\n\nHello\nthere\n\n          X\n\n\n");

    // Escape ends the run normally; the dump can carry colours and go to standard output.
    write_file(keys, "ok\\e");
    EXPECT_EQ(run_program("--headless --size 20x3 --colours --keys " + keys + " --dump -", out), 0);
    std::string expected = "Cryptward " CRYPTWARD_VERSION "\n";
    expected += std::string(expected.size() - 1, 'w') + "\n\n\nok\nww\n";
    EXPECT_EQ(read_file(out), expected);
}

TEST(Program, ExitCodesForBadInput) {
    temp_folder dir;
    std::string keys = dir.file("bad_keys.txt"), out = dir.file("out.txt");
    write_file(keys, "ab\\x00");
    struct {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"--headless --keys " + keys, 3, "byte 3: key 0"},
        {"--headless --keys " + dir.file("no_such_script.txt"), 3, "cannot open"},
        {"--headless --dump /nonexistent/dir/dump.txt", 4, "cannot write the dump"},
        {"--headless --size 256x10", 2, "bad size"},
        {"--frobnicate", 2, "unknown or incomplete option"},
        {"--keys", 2, "unknown or incomplete option"},
        {"--dump x.txt", 2, "need --headless"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run_program(c.args, out), c.code) << c.args;
        EXPECT_NE(read_file(out).find(c.message), std::string::npos) << c.args;
    }
}

TEST(Program, PrintsVersionAndHelp) {
    temp_folder dir;
    std::string out = dir.file("out.txt");
    EXPECT_EQ(run_program("", out), 0);
    EXPECT_EQ(read_file(out), "Cryptward " CRYPTWARD_VERSION "\n");
    EXPECT_EQ(run_program("--help", out), 0);
    std::string help = read_file(out);
    for (const char* part : {"--headless", "--keys FILE", "--dump FILE", "--colours", "--size",
                             "Exit codes:", "5  the key script ran out"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
