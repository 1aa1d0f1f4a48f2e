/*
 * Builds a throwaway copy of a source library for a test and points the game's library paths and
 * user data folder at it; the destructor releases both. start_suite_library wraps that in a
 * headless term which is open just long enough for init_game_data to run. Two helpers set and read
 * file times relative to base_time, and captured_warnings swaps the global warning_hook for its
 * own function during its lifetime.
 */
#include "game/game_start.h"
#include "support/test_library.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/startup.h"
#include "foundation/errors.h"
#include "foundation/term.h"
#include "frontend/headless_term.h"

namespace fs = std::filesystem;

namespace {

captured_warnings* active_warnings = nullptr;
report_hook saved_warning_hook = nullptr;

void capture_warning(const char* text) {
    // A null text is kept as an empty line, since a std::string cannot be built from null.
    if (active_warnings) active_warnings->lines.emplace_back(text ? text : "");
}

constexpr long base_time = 1577836800;  // 2020-01-01

}  // namespace

test_library::test_library(const std::string& source) {
    root = dir.path() + "/";
    fs::copy(source, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* sub : {"apex", "bone", "data", "edit", "file", "help", "info", "pref", "save", "user", "xtra"})
        fs::create_directories(root + sub);
    // Whatever caches the source held are not this test's.
    for (const auto& entry : fs::directory_iterator(root + "data")) {
        if (entry.path().extension() == ".raw") fs::remove(entry.path());
    }
    build_lib_paths(root.c_str());
    home = dir.path() + "/home";
    fs::create_directories(home);
    use_user_data_folder(home.c_str());
}

test_library::~test_library() {
    // This body runs before the member dir is destroyed, so the game data is released while its
    // folder still exists.
    release_game_data();
    use_user_data_folder(nullptr);
}

void test_library::write(const std::string& relative, const std::string& text) const {
    std::ofstream(path(relative), std::ios::binary) << text;
}

std::string test_library::read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void set_file_time(const std::string& path, long seconds) {
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = base_time + seconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

long get_file_time(const std::string& path) {
    struct stat st;
    // A file that cannot be examined gives -1, the same value as a time one second before
    // base_time.
    if (stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_mtim.tv_sec) - base_time;
}

captured_warnings::captured_warnings() {
    // The pointer is set before the hook goes in, so the first warning already has somewhere to
    // go.
    active_warnings = this;
    saved_warning_hook = warning_hook;
    warning_hook = capture_warning;
}

captured_warnings::~captured_warnings() {
    warning_hook = saved_warning_hook;
    active_warnings = nullptr;
}

std::unique_ptr<test_library> start_suite_library(const std::string& source) {
    headless_term start_up{};
    headless_open(&start_up, 80, 24);
    auto library = std::make_unique<test_library>(source);
    init_game_data();
    headless_close(&start_up);
    // start_up is a local, so a current_term left pointing at it would dangle after the return.
    current_term = nullptr;
    return library;
}
