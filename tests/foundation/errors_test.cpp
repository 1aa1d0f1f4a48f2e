/*
 * Tests how warnings and fatal errors reach the user: through a hook if one is set, otherwise on
 * stderr behind the program name. Fatal paths end the process, so they run as death tests judged
 * by exit code and stderr text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/errors.h"
#include "foundation/memory.h"

namespace {

std::string seen;
void keep_text(const char* text) { seen = text ? text : "(none)"; }
// Exit code 3 differs from the 0 and 1 that stop_with_error uses itself, so it proves that this
// hook ended the program.
void report_and_exit(const char* text) {
    std::fprintf(stderr, "hook saw: %s\n", text ? text : "(none)");
    std::exit(3);
}

class ErrorsTest : public ::testing::Test {
protected:
    // In this style the child process runs the test again from its start, so hooks set before an
    // EXPECT_EXIT are set there too.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // The hooks and the name are globals and would otherwise carry over into the next test.
    void TearDown() override {
        warning_hook = nullptr;
        fatal_error_hook = nullptr;
        program_name = nullptr;
    }
};

}  // namespace

TEST_F(ErrorsTest, WarningGoesThroughTheHookOrToStderr) {
    warning_hook = keep_text;
    testing::internal::CaptureStderr();
    show_warning("Bad line 3");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(seen, "Bad line 3");

    warning_hook = nullptr;
    testing::internal::CaptureStderr();
    show_warning("plain");
    // While no name is set, a question mark stands in its place.
    program_name = "cryptward";
    show_warning("named");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "?: plain\ncryptward: named\n");
}

TEST_F(ErrorsTest, StopWithoutHook) {
    EXPECT_EXIT(stop_with_error("Broken data"), testing::ExitedWithCode(1), "\\?: Broken data");
    // Stopping without a text counts as a normal end, with code 0.
    EXPECT_EXIT(stop_with_error(nullptr), testing::ExitedWithCode(0), "");
}

TEST_F(ErrorsTest, StopCallsTheHookFirst) {
    fatal_error_hook = report_and_exit;
    EXPECT_EXIT(stop_with_error("Broken data"), testing::ExitedWithCode(3), "hook saw: Broken data");
    EXPECT_EXIT(stop_with_error(nullptr), testing::ExitedWithCode(3), "hook saw: \\(none\\)");
    // A hook that returns still ends the program, with the text through the warning hook.
    fatal_error_hook = keep_text;
    warning_hook = report_and_exit;
    EXPECT_EXIT(stop_with_error("late"), testing::ExitedWithCode(3), "hook saw: late");
    warning_hook = nullptr;
    EXPECT_EXIT(stop_with_error("late"), testing::ExitedWithCode(1), "\\?: late");
}

TEST_F(ErrorsTest, OutOfMemoryIsFatal) {
    EXPECT_EXIT(report_out_of_memory(64), testing::ExitedWithCode(1), "Out of Memory!");
    // An element count whose byte size would wrap never reaches the allocator.
    EXPECT_EXIT(allocate_array<uint64_t>(SIZE_MAX / 4), testing::ExitedWithCode(1), "Out of Memory!");
    // The memory error takes the same route through the fatal hook.
    fatal_error_hook = report_and_exit;
    EXPECT_EXIT(report_out_of_memory(64), testing::ExitedWithCode(3), "hook saw: Out of Memory!");
}
