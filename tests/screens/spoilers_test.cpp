// Writing spoiler files: what a failing create, write or close leaves behind.
#include "screens/spoilers.h"
#include "screens/spoiler_monsters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/startup.h"
#include "dump_fixture.h"
#include "interface/messages.h"
#include "platform/files.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

class SpoilerFiles : public DumpTest {
protected:
    std::string path(const char* name) const { return lib->home + "/" + name; }
    static std::string read_file(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs a writer on a term of its own, a key ready for each report's -more-.
    static void run(void (*writer)(const char*), const char* name) {
        log_message("Writing.", message_type_generic);  // repeats of one report would count up
        run_keys_through_term("\\e\\e", [&] { writer(name); });
    }
};

TEST_F(SpoilerFiles, FailuresSaySoAndKeepTheOldFile) {
    run(write_monster_brief_spoiler, "mon-desc.spo");
    EXPECT_EQ(last_message(), "Successfully created a spoiler file.");
    const std::string whole = read_file(path("mon-desc.spo"));
    EXPECT_EQ(whole.rfind("Monster Spoilers for Cryptward Version 1.1.0\n", 0), 0u);
    // The file calls: create, write, close.
    for (int64_t fail_at : {2, 3}) {
        platform_arm_file_faults(fail_at, 0);
        run(write_monster_brief_spoiler, "mon-desc.spo");
        platform_arm_file_faults(0, 0);
        EXPECT_EQ(last_message(), "Cannot close spoiler file.") << fail_at;
        EXPECT_EQ(read_file(path("mon-desc.spo")), whole) << fail_at;
        EXPECT_FALSE(fs::exists(path("mon-desc.spo.new"))) << fail_at;
    }
    use_user_data_folder((lib->home + "/missing").c_str());
    run(write_object_spoiler, "obj-desc.spo");
    use_user_data_folder(lib->home.c_str());
    EXPECT_EQ(last_message(), "Cannot create spoiler file.");
    EXPECT_FALSE(fs::exists(lib->home + "/missing"));
}

}  // namespace
