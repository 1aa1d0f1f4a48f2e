// A seeded new character's random artifacts through the program: saved, reopened and saved
// again, and the same seed a second time, compared block by block.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "savefile_fixture.h"
#include "support/temp_folder.h"

namespace {

class RandomArtifactProgram : public SavefileTest {
protected:
    temp_folder home, dir;

    // Runs the program headless on the fixture library with the keys; its exit code.
    int run(const std::string& keys, const std::string& seed = "") {
        std::ofstream(dir.file("keys.txt"), std::ios::binary) << keys;
        const std::string command = "CRYPTWARD_LIB=" + lib->root + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM +
                                    " --headless " + (seed.empty() ? "" : "--seed " + seed + " ") + "--keys " +
                                    dir.file("keys.txt") + " --dump " + dir.file("dump.txt") + " >" +
                                    dir.file("out.txt") + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The artifact and name blocks of the saved file, from the artifacts to the player.
    bytes blocks() {
        const bytes plain = decode_plain(read_bytes(home.path() + "/PLAYER.zq"));
        const save_map map = map_savefile(plain);
        EXPECT_GT(map.artifact_names, map.artifacts);
        EXPECT_GT(map.player, map.artifact_names);
        return bytes(plain.begin() + static_cast<long>(map.artifacts), plain.begin() + static_cast<long>(map.player));
    }
};

TEST_F(RandomArtifactProgram, ASavedCharacterKeepsItsArtifactsAndTheSameSeedMakesTheSameOnes) {
    const std::string birth = "\\<new>aaaaa\\r\\rq^S";
    ASSERT_EQ(run(birth, "5"), 5);
    const bytes born = blocks();
    ASSERT_EQ(run("\\<open:PLAYER.zq>^S"), 5);
    EXPECT_TRUE(blocks() == born) << "the reopened character saves other artifacts";
    ASSERT_EQ(run(birth, "5"), 5);
    EXPECT_TRUE(blocks() == born) << "the same seed made other artifacts";
    ASSERT_EQ(run(birth, "6"), 5);
    EXPECT_FALSE(blocks() == born) << "another seed made the same artifacts";
    // The names are in the block: forty texts after the count.
    const std::string text(born.begin(), born.end());
    EXPECT_NE(text.find("of "), std::string::npos);
}

}  // namespace
