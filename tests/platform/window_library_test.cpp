/*
 * Points platform_window_library at unusable names and checks that the loader and the window
 * backend both refuse with the same message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/window.h"

namespace {

struct library_case {
    const char* name;
    const char* error;
};

// A window library that cannot be loaded, or lacks a function, gives one line and no window.
TEST(WindowLibrary, AnUnloadableLibraryIsNamedWithTheHeadlessWay) {
    const library_case cases[] = {
        {"libcryptward-no-such-window.so.0",
         "cannot load libcryptward-no-such-window.so.0; --headless runs without a window"},
        {"libc.so.6", "cannot load libc.so.6 (no SDL_CreateRenderer in it); --headless runs without a window"},
    };
    // The name is a global, so it is put back at the end; the loop uses EXPECT, not ASSERT, so a
    // failed case still gets there.
    const char* saved = platform_window_library;
    for (const library_case& c : cases) {
        platform_window_library = c.name;
        char error[256] = "";
        EXPECT_FALSE(platform_load_window_library(error, sizeof error));
        EXPECT_STREQ(error, c.error);
        char open_error[256] = "";
        EXPECT_FALSE(sdl_window_backend.open("Cryptward", 80, 24, false, open_error, sizeof open_error));
        EXPECT_STREQ(open_error, c.error);
        EXPECT_FALSE(sdl_window_backend.message_box("Cryptward", "text", true));
        // No window was opened, so this close must cope with having nothing to release.
        sdl_window_backend.close();
    }
    platform_window_library = saved;
}

}  // namespace
