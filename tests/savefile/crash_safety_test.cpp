// A save that fails or is cut short at any file call leaves a whole savefile: the old one until
// the new one has been renamed into place, and never a ".new" after a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/text.h"
#include "interface/input.h"
#include "platform/files.h"
#include "savefile_fixture.h"

namespace {

class SafeReplace : public SavefileTest {
protected:
    bytes old_file, new_file;
    int64_t calls = 0;  // file-changing calls of one whole save

    void SetUp() override {
        SavefileTest::SetUp();
        old_file = save_sample();
        // The game moves on; its save is the new file.
        game_turn += 500;
        player->gold_pieces += 1000;
        platform_arm_file_faults(0, 0);
        ASSERT_TRUE(save_character_file());
        calls = platform_file_faults.calls;
        new_file = read_bytes(path());
        ASSERT_NE(old_file, new_file);
        ASSERT_GE(calls, 7);  // delete, create, write, sync, close, rename, sync the folder
        restore_old();
    }

    void restore_old() {
        write_bytes(path(), old_file);
        std::remove((path() + ".new").c_str());
        character_saved = 0;
    }
};

TEST_F(SafeReplace, ACrashAfterAnyFileCallLeavesTheOldOrTheNewSavefile) {
    bool seen_new = false;
    for (int64_t n = 1; n <= calls; n++) {
        restore_old();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform_arm_file_faults(0, n);
            save_character_file();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), platform_fault_exit_code) << "call " << n;
        bytes left = read_bytes(path());
        bool is_old = left == old_file, is_new = left == new_file;
        EXPECT_TRUE(is_old || is_new) << "call " << n;
        // Once the new file is in place it stays.
        EXPECT_FALSE(seen_new && is_old) << "call " << n;
        seen_new = seen_new || is_new;
    }
    EXPECT_TRUE(seen_new);
    // What a crash left loads as a game.
    ASSERT_TRUE(load_character_file());
}

TEST_F(SafeReplace, AFailedFileCallLeavesTheOldFileAndNoNewOne) {
    for (int64_t n = 1; n <= calls; n++) {
        restore_old();
        platform_arm_file_faults(n, 0);
        bool saved = save_character_file();
        platform_arm_file_faults(0, 0);
        bytes left = read_bytes(path());
        if (n == 1 || n == calls) {
            // The first call clears a stale ".new" that is not there, and only the folder's
            // sync comes after the rename: neither failure costs the new file.
            EXPECT_TRUE(saved);
            EXPECT_EQ(left, new_file);
        } else {
            EXPECT_FALSE(saved) << "call " << n;
            EXPECT_EQ(character_saved, 0) << "call " << n;
            EXPECT_EQ(left, old_file) << "call " << n;
        }
        EXPECT_FALSE(exists(path() + ".new")) << "call " << n;
    }
    // What an earlier crash left under ".new" is cleared first.
    restore_old();
    write_bytes(path() + ".new", {1, 2, 3});
    EXPECT_TRUE(save_character_file());
    EXPECT_EQ(read_bytes(path()), new_file);
    EXPECT_FALSE(exists(path() + ".new"));
}

TEST_F(SafeReplace, ASaveWithoutAPathFailsAndASuccessfulOneSetsTheSavedFlags) {
    savefile_path[0] = '\0';
    EXPECT_FALSE(save_character_file());
    copy_bounded(savefile_path, path().c_str(), savefile_path_size);
    save_just_written = 0;
    EXPECT_TRUE(save_character_file());
    EXPECT_EQ(character_saved, 1);
    EXPECT_EQ(save_just_written, 1);
    EXPECT_EQ(read_bytes(path()), new_file);
    EXPECT_FALSE(exists(path() + ".new"));
}

}  // namespace
