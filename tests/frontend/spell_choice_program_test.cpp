// A caster choosing its spells through the real program: a level map puts an awake Hex-weaver
// in view across lava it will not cross, wizard mode shows each rating, ',' waits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_library.h"

namespace {

// New, then the birth keys: the first row of each menu, the stats as bought, no name, a key.
#define NEW_GAME "\\<new>aaaaa\\r\\rq\\e"

const char* const lava_hall =
    "X=1,m90:awake\n"
    "L=8\n"
    "\n"
    "############\n"
    "#@..LLL...X#\n"
    "#...LLL....#\n"
    "#...LLL....#\n"
    "############\n";

class SpellChoiceProgram : public ::testing::Test {
protected:
    test_library lib{CW_SOURCE_LIB};
    temp_folder home, dir;
    int code = -1;

    // The dump after the keys at the seed.
    std::string run(const std::string& keys, int seed) {
        std::ofstream(dir.file("map.txt"), std::ios::binary) << lava_hall;
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << NEW_GAME << keys;
        std::string command = "CRYPTWARD_LIB=" + lib.root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                              " --headless --seed " + std::to_string(seed) + " --level-map " + dir.file("map.txt") +
                              " --keys " + dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" +
                              dir.file("out.txt") + " 2>&1";
        int status = std::system(command.c_str());
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return dir.read("dump.txt");
    }
    static int count_rows(const std::string& dump, const std::string& text) {
        std::istringstream in(dump);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.rfind(text, 0) == 0;
        return n;
    }
};

std::string waits(int turns) {
    std::string keys;
    for (int i = 0; i < turns; i++) keys += ",\\e";
    return keys;
}

TEST_F(SpellChoiceProgram, WizardModeShowsTheRatingsOfACasterAcrossTheLava) {
    // The caster's bolts hurt: twenty turns leave the new character alive.
    const std::string keys = "^W\\e\\ey" + waits(20) + "^P";  // two warnings, then yes
    const std::string dump = run(keys, 9);
    EXPECT_EQ(code, 5);
    EXPECT_GE(count_rows(dump, "Spell rating: "), 2) << dump;
    EXPECT_EQ(count_rows(dump, "You die."), 0) << dump;
    EXPECT_EQ(run(keys, 9), dump) << "the same seed and keys give the same screen";

    const std::string plain = run(waits(20) + "^P", 9);
    EXPECT_EQ(count_rows(plain, "Spell rating: "), 0) << plain;
}

}  // namespace
