#pragma once
// A library folder for start-up tests: a copy of a source library in a temporary folder,
// with every sub-folder present and the game's library paths pointing at it.
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct test_library {
    temp_folder dir;
    std::string root;  // ends with '/'
    std::string home;  // the user data folder while alive: root + "home"

    // Copies the source library (the start-up fixture by default), builds the paths and makes
    // an empty user data folder.
    explicit test_library(const std::string& source = std::string(CW_TEST_DATA) + "/startup");
    // Releases the game data, the paths and the user data folder.
    ~test_library();
    test_library(const test_library&) = delete;
    test_library& operator=(const test_library&) = delete;

    std::string path(const std::string& relative) const { return root + relative; }
    void write(const std::string& relative, const std::string& text) const;
    std::string read(const std::string& relative) const;
};

// A copy of the source library started as the program starts it, on a headless term of its
// own that is closed again (no term is current afterwards); for suites that keep one library.
std::unique_ptr<test_library> start_suite_library(const std::string& source);

// Sets a file's modification time to the given second of 2020-01-01 + seconds.
void set_file_time(const std::string& path, long seconds);
long get_file_time(const std::string& path);

// Collects warnings while alive.
struct captured_warnings {
    std::vector<std::string> lines;
    captured_warnings();
    ~captured_warnings();
};
