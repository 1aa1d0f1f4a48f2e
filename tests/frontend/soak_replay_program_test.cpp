// Every kept soak script replayed through the real program: it ends with an exit code the
// help lists, by itself, with no sanitizer report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

namespace fs = std::filesystem;

// The kept scripts, by name: seed-S.G.keys with, beside it, S.G's drawn level (.map) and
// preference file (.prf) when the run had them.
std::vector<fs::path> kept_scripts() {
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(CW_TEST_DATA "/soak"))
        if (entry.path().extension() == ".keys") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

TEST(SoakReplay, EveryKeptScriptEndsWithAListedExitCodeAndNoSanitizerReport) {
    test_library lib{CW_SOURCE_LIB};
    std::vector<fs::path> scripts = kept_scripts();
    ASSERT_FALSE(scripts.empty()) << "tests/fixtures/soak holds no key script";
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        std::string name = script.stem().string();  // seed-S.G
        ASSERT_EQ(name.rfind("seed-", 0), 0u);
        int seed = std::atoi(name.c_str() + 5);
        ASSERT_GT(seed, 0);
        temp_folder home, dir;
        fs::path map = fs::path(script).replace_extension(".map"), prf = fs::path(script).replace_extension(".prf");
        if (fs::exists(prf)) fs::copy_file(prf, home.file("user.prf"));
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() +
                              " timeout 120 " CW_PROGRAM " --headless --seed " + std::to_string(seed) +
                              (fs::exists(map) ? " --level-map " + map.string() : "") + " --keys " +
                              script.string() + " --dump " + dir.file("dump.txt") + " >" + dir.file("out.txt") +
                              " 2>&1 </dev/null";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "stopped by a signal";
        int code = WEXITSTATUS(status);
        std::string out = dir.read("out.txt");
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error:"), std::string::npos) << out;
        EXPECT_NE(code, 124) << "still running after two minutes";
        EXPECT_TRUE(code >= 0 && code <= 5) << "exit code " << code << ", which the help does not list\n" << out;
    }
}

}  // namespace
