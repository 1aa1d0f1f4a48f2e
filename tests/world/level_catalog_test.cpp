// The level catalog through the real program, against the fixtures that pin it, and the fixed
// state every catalogued level starts from.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/random.h"
#include "interface/player_record.h"
#include "interface/options.h"
#include "support/temp_folder.h"
#include "support/test_library.h"
#include "world/dungeon_fixture.h"
#include "world/generate.h"
#include "world/level_catalog.h"

namespace {

// Binary mode keeps the bytes as they are, so comparisons are exact. A file that cannot be opened
// gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program against the library with a user folder of its own; standard output and
// errors go to out.
int run_program(const std::string& library, const std::string& args, std::string& out) {
    temp_folder home;
    const std::string path = home.file("out.txt");
    // args goes in unquoted, so the shell splits it into separate arguments. Errors are joined to
    // standard output after that has been sent to the file, so both land there.
    const std::string command = "CRYPTWARD_LIB=" + library + " CRYPTWARD_HOME=" + home.path() + " " CW_PROGRAM " " + args +
                                " >" + path + " 2>&1";
    const int status = std::system(command.c_str());
    out = read_file(path);
    // An ending that is not a normal exit gives -1, which matches none of the codes the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string fixtures = std::string(CW_TEST_DATA) + "/levels/";

// A line of runs.txt holds a fixture's file name and then the program's arguments. Reading the
// name stops before the space, so args begins with it and can be joined straight onto
// "--headless".
TEST(LevelCatalog, TheProgramBuildsTheLevelsTheFixturesHold) {
    std::ifstream runs(fixtures + "runs.txt");
    std::string name, args;
    int compared = 0;
    while (runs >> name && std::getline(runs, args)) {
        std::string out;
        ASSERT_EQ(run_program(CW_SOURCE_LIB, "--headless" + args, out), 0) << out;
        EXPECT_EQ(out, read_file(fixtures + name))
            << name << " differs: when the generator is meant to build other levels now, "
            << "scripts/update-level-catalog rewrites the fixtures";
        compared++;
    }
    // Without this count, a runs.txt that is absent or cut short would pass with little or nothing
    // compared.
    EXPECT_EQ(compared, 6);
}

// Refused arguments end with exit code 2, apart from the 1 of a level that cannot be built. The
// last row is well formed but lacks --headless.
TEST(LevelCatalog, BadSeedsAndDepthsAreRefused) {
    const char* bad[] = {"--headless --level-catalog 0",         "--headless --level-catalog 5-3",
                         "--headless --level-catalog x",         "--headless --level-catalog 1 --depths 128",
                         "--headless --level-catalog 1 --depths 1,,2", "--headless --level-catalog 1 --depths 3-",
                         "--level-catalog 1 --depths 1"};
    for (const char* args : bad) {
        std::string out;
        EXPECT_EQ(run_program(CW_SOURCE_LIB, args, out), 2) << args << "\n" << out;
    }
}

TEST(LevelCatalog, ListsTooSmallForAnyLevelStopTheGameWithTheReason) {
    struct small_case {
        const char* limits;
        const char* stop;
    };
    // One list holds a single entry while the other stays roomy, so the stop message can have just
    // one cause.
    const small_case cases[] = {{"M:O:1\nM:M:1024\n", "Cannot build a level (too many objects)."},
                                {"M:O:1024\nM:M:1\n", "Cannot build a level (too many monsters)."}};
    for (const small_case& c : cases) {
        test_library library(CW_SOURCE_LIB);
        std::string limits = library.read("edit/limits.txt");
        // Both old lines are cut out, newline included, before the case's own pair is appended.
        // The ASSERT keeps erase from being called with a position that was not found.
        for (const char* line : {"M:O:", "M:M:"}) {
            size_t at = limits.find(line);
            ASSERT_NE(at, std::string::npos);
            limits.erase(at, limits.find('\n', at) + 1 - at);
        }
        library.write("edit/limits.txt", limits + c.limits);
        std::string out;
        EXPECT_EQ(run_program(library.root, "--headless --level-catalog 1 --depths 0,3", out), 1) << out;
        EXPECT_NE(out.find(c.stop), std::string::npos) << out;
    }
}

// Ranges are inclusive and expand in place, so "0,7-9,127" gives five depths. Repeated depths are
// kept: 0-127 twice fills 256 entries, and one more is refused. Seeds run from 1 to 4294967295,
// the largest 32-bit value.
TEST(LevelCatalog, RequestsReadSeedRangesAndDepthLists) {
    level_catalog_request request;
    ASSERT_TRUE(parse_level_catalog_request("3-5", "0,7-9,127", true, request));
    EXPECT_EQ(request.first_seed, 3u);
    EXPECT_EQ(request.last_seed, 5u);
    EXPECT_EQ(std::vector<int>(request.depths, request.depths + request.depth_count), (std::vector<int>{0, 7, 8, 9, 127}));
    EXPECT_TRUE(request.maps);
    ASSERT_TRUE(parse_level_catalog_request("4294967295", "0-127,0-127", false, request));
    EXPECT_EQ(request.first_seed, 4294967295u);
    EXPECT_EQ(request.depth_count, 256);
    for (const char* seeds : {"", "0", "1-", "-1", "2-1", "4294967296", "1,2", " 1"})
        EXPECT_FALSE(parse_level_catalog_request(seeds, "1", false, request)) << seeds;
    for (const char* depths : {"", "128", "1,", ",1", "5-4", "1;2", "0-127,0-127,1"})
        EXPECT_FALSE(parse_level_catalog_request("1", depths, false, request)) << depths;
}

class CatalogState : public DungeonTest {};

// Each depth is built twice from seed 42, with the generator, the turn and an option disturbed in
// between, so start_catalog_level has to reset them for the second build to match. The player's
// position is compared on its own, beside the hash of the layers.
TEST_F(CatalogState, TheSameSeedAndDepthGiveTheSameLevelWhateverCameBefore) {
    for (int depth : {0, 7, 99}) {
        start_catalog_level(42, depth);
        generate_new_level();
        const uint64_t first = level_layers_hash();
        const int row = player->grid_row, column = player->grid_column;
        // Draws move the generator's index, which seeding alone would keep.
        for (int i = 0; i < 17; i++) random_below(100);
        game_turn = 77777;
        options->option_values[opt_dungeon_stair] = 0;
        start_catalog_level(42, depth);
        EXPECT_EQ(game_turn, 20000);
        EXPECT_TRUE(depth_has_quest(99) && depth_has_quest(100) && !depth_has_quest(98));
        generate_new_level();
        EXPECT_EQ(level_layers_hash(), first) << depth;
        EXPECT_EQ(player->grid_row, row);
        EXPECT_EQ(player->grid_column, column);
        // Another seed must give another hash, or the equal hashes above would prove nothing.
        start_catalog_level(43, depth);
        generate_new_level();
        EXPECT_NE(level_layers_hash(), first) << depth;
    }
}

}  // namespace
