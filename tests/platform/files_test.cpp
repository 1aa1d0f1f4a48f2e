/*
 * Runs the platform file calls against real files, a pipe and a child process, covering whole
 * transfers, folder choice, name search, listing and injected faults. Folder tests work in their
 * own temp_folder and steer the choice through environment variables set by scoped_env. The last
 * test uses a fault counter shared by the whole process, so it arms the counter afresh before each
 * check and disarms it at the end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_folder.h"

TEST(PlatformFiles, WholeTransfersRetryShortPieces) {
    // A pipe hands data over in pieces no larger than its buffer.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // 300000 bytes are more than a Linux pipe holds by default (65536), so the write blocks until
    // the other end is read. That is why the writer needs a thread of its own.
    std::vector<char> out(300000), in(out.size());
    // The pattern repeats every 251 bytes, which divides no power of two: a piece shifted by 4096
    // bytes would be 80 values off and fail the final compare.
    for (size_t i = 0; i < out.size(); i++) out[i] = static_cast<char>(i % 251);
    std::thread writer([&] {
        EXPECT_TRUE(platform_write_exactly(ends[1], out.data(), out.size()));
        EXPECT_TRUE(platform_write_exactly(ends[1], "tail", 4));
        // Closing the write end is what gives the reader its end of file; without it the read of
        // five bytes would wait forever after the fourth.
        platform_close_file(ends[1]);
    });
    EXPECT_TRUE(platform_read_exactly(ends[0], in.data(), in.size()));
    char tail[8];
    EXPECT_FALSE(platform_read_exactly(ends[0], tail, 5));  // the writer ends after four
    writer.join();
    platform_close_file(ends[0]);
    EXPECT_EQ(in, out);
    EXPECT_FALSE(platform_read_exactly(platform_invalid_file, tail, 1));
    EXPECT_FALSE(platform_write_exactly(platform_invalid_file, tail, 1));
}

TEST(PlatformFiles, LibraryFolder) {
    char out[1024];
    {
        scoped_env lib("CRYPTWARD_LIB", "/some/where/lib");
        ASSERT_TRUE(platform_library_folder(out, sizeof out));
        EXPECT_STREQ(out, "/some/where/lib/");
        // The answer takes 16 characters and a NUL, so eight bytes cannot hold it; the buffer must
        // come back empty, not cut short.
        char small[8];
        EXPECT_FALSE(platform_library_folder(small, sizeof small));
        EXPECT_STREQ(small, "");
    }
    scoped_env lib("CRYPTWARD_LIB", nullptr);
    ASSERT_TRUE(platform_library_folder(out, sizeof out));
    // With no override the folder is lib beside the running program, which Linux names through
    // this link.
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/lib/";
    EXPECT_EQ(std::string(out), expected);
}

TEST(PlatformFiles, UserFolderIsChosenAndCreated) {
    temp_folder dir;
    char out[1024];
    // Neither folder of this path exists yet, and the trailing slash must be gone from the answer.
    std::string own = dir.file("own/deep/");
    std::string xdg = dir.file("xdg");
    std::string home = dir.file("home");
    {
        scoped_env a("CRYPTWARD_HOME", own.c_str());
        ASSERT_TRUE(platform_user_folder(out, sizeof out));
        EXPECT_EQ(std::string(out), dir.file("own/deep"));
        EXPECT_TRUE(std::filesystem::is_directory(out));
    }
    scoped_env a("CRYPTWARD_HOME", nullptr);
    scoped_env h("HOME", home.c_str());
    {
        scoped_env x("XDG_DATA_HOME", xdg.c_str());
        ASSERT_TRUE(platform_user_folder(out, sizeof out));
        EXPECT_EQ(std::string(out), xdg + "/cryptward");
        EXPECT_TRUE(std::filesystem::is_directory(out));
    }
    // A relative XDG_DATA_HOME is passed over, so the choice falls through to HOME.
    scoped_env x("XDG_DATA_HOME", "relative/is/ignored");
    ASSERT_TRUE(platform_user_folder(out, sizeof out));
    EXPECT_EQ(std::string(out), home + "/.local/share/cryptward");
    EXPECT_TRUE(std::filesystem::is_directory(out));

    dir.write("plain", "x");
    // A plain file stands where the parent folder should be, so the folder cannot be created.
    scoped_env blocked("CRYPTWARD_HOME", dir.file("plain/sub").c_str());
    EXPECT_FALSE(platform_user_folder(out, sizeof out));
}

TEST(PlatformFiles, FindsFilesIgnoringCase) {
    temp_folder dir;
    dir.write("Font8x8.FNT", "a");
    // This name and the next differ only in case, so the test needs a file system that keeps them
    // apart.
    dir.write("tiles.bmp", "b");
    dir.write("TILES.BMP", "c");
    std::filesystem::create_directory(dir.file("Folder"));
    char out[1024];
    ASSERT_TRUE(platform_find_file_nocase(dir.path().c_str(), "font8X8.fnt", out, sizeof out));
    EXPECT_EQ(std::string(out), dir.file("Font8x8.FNT"));
    ASSERT_TRUE(platform_find_file_nocase(dir.path().c_str(), "TILES.BMP", out, sizeof out));
    EXPECT_EQ(std::string(out), dir.file("TILES.BMP"));  // an exact match wins
    // The name matches but belongs to a folder; the next one lacks the extension, and a partial
    // name is no match.
    EXPECT_FALSE(platform_find_file_nocase(dir.path().c_str(), "folder", out, sizeof out));
    EXPECT_FALSE(platform_find_file_nocase(dir.path().c_str(), "font8x8", out, sizeof out));
    EXPECT_FALSE(platform_find_file_nocase(dir.file("none").c_str(), "x", out, sizeof out));
    char small[8];
    EXPECT_FALSE(platform_find_file_nocase(dir.path().c_str(), "tiles.bmp", small, sizeof small));
}

TEST(PlatformFiles, FoldersAndFileTests) {
    temp_folder dir;
    std::string deep = dir.file("a/b/c");
    EXPECT_TRUE(platform_make_folders(deep.c_str()));
    // Making folders that are already there counts as success.
    EXPECT_TRUE(platform_make_folders(deep.c_str()));
    EXPECT_TRUE(platform_is_folder(deep.c_str()));
    EXPECT_FALSE(platform_is_file(deep.c_str()));
    dir.write("f", "x");
    EXPECT_TRUE(platform_is_file(dir.file("f").c_str()));
    EXPECT_FALSE(platform_is_folder(dir.file("f").c_str()));
    EXPECT_FALSE(platform_make_folders(dir.file("f/g").c_str()));
    EXPECT_FALSE(platform_is_file(dir.file("missing").c_str()));
}

TEST(PlatformFiles, ListsPlainFilesInNameOrder) {
    temp_folder dir;
    dir.write("font_8x8.bmp", "");
    dir.write("Colors_8x8.BMP", "");
    dir.write("b.txt", "");
    std::filesystem::create_directory(dir.file("sub.bmp"));
    std::vector<std::string> seen;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the vector
    // travels through context instead. Returning true asks for the next name.
    auto collect = [](const char* name, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
        return true;
    };
    EXPECT_EQ(platform_list_files(dir.path().c_str(), collect, &seen), 3);
    // Names are ordered by byte value, so the capital C (67) comes before b (98) and f (102). The
    // folder sub.bmp is left out despite its extension.
    EXPECT_EQ(seen, (std::vector<std::string>{"Colors_8x8.BMP", "b.txt", "font_8x8.bmp"}));
    auto first_only = [](const char*, void*) { return false; };
    // The name at which the callback stops is still counted. A folder that cannot be listed gives
    // -1, which keeps it apart from an empty one.
    EXPECT_EQ(platform_list_files(dir.path().c_str(), first_only, nullptr), 1);
    EXPECT_EQ(platform_list_files(dir.file("none").c_str(), first_only, nullptr), -1);
}

TEST(PlatformFiles, TheFaultSeamCountsFileChangesAndFailsOrEndsAtTheChosenOne) {
    temp_folder dir;
    std::string a = dir.file("a"), b = dir.file("b");
    EXPECT_TRUE(platform_sync_folder(dir.path().c_str()));
    EXPECT_FALSE(platform_sync_folder(dir.file("none").c_str()));

    // Create, write, sync, close, rename, delete: six calls; the third fails and does nothing.
    platform_arm_file_faults(3, 0);
    int file = platform_create_new_file(a.c_str(), 0644);
    ASSERT_GE(file, 0);
    EXPECT_TRUE(platform_write_exactly(file, "abc", 3));
    EXPECT_FALSE(platform_sync_file(file));
    EXPECT_TRUE(platform_close_file(file));
    EXPECT_TRUE(platform_rename_file(a.c_str(), b.c_str()));
    EXPECT_EQ(dir.read("b"), "abc");
    EXPECT_TRUE(platform_delete_file(b.c_str()));
    // The failed sync is counted too, otherwise this would be five.
    EXPECT_EQ(platform_file_faults.calls, 6);

    // A failed write writes nothing; a failed close still releases the descriptor.
    platform_arm_file_faults(2, 0);
    file = platform_create_new_file(a.c_str(), 0644);
    // Creating the file was call one, so the armed second call is this write.
    EXPECT_FALSE(platform_write_exactly(file, "abc", 3));
    platform_arm_file_faults(1, 0);
    EXPECT_FALSE(platform_close_file(file));
    // Nothing has opened a file since, so the descriptor number is still unused and the real close
    // fails.
    EXPECT_FALSE(platform_close_file(file));  // already gone
    EXPECT_EQ(dir.read("a"), "");
    platform_arm_file_faults(1, 0);
    EXPECT_FALSE(platform_delete_file(a.c_str()));
    EXPECT_TRUE(dir.exists("a"));
    platform_arm_file_faults(1, 0);
    EXPECT_FALSE(platform_rename_file(a.c_str(), b.c_str()));
    EXPECT_FALSE(dir.exists("b"));

    // The process ends right after the chosen call has done its work.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Here the first argument is 0, so no call fails, and the second ends the process at call
        // one, the rename.
        platform_arm_file_faults(0, 1);
        platform_rename_file(a.c_str(), b.c_str());
        // Reached only if the rename returns. _exit skips destructors, so the child does not run
        // the cleanup of the parent's objects.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), platform_fault_exit_code);
    EXPECT_TRUE(dir.exists("b"));
    EXPECT_FALSE(dir.exists("a"));
    platform_arm_file_faults(0, 0);
}
