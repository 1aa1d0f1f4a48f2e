#pragma once
// The game's own library copied into a temporary folder and started as the program starts
// it, on a headless 80x24 term, with its own user data folder and messages passing without a
// key. Kept for a whole run.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/startup.h"
#include "frontend/headless_term.h"
#include "game/game_start.h"
#include "interface/options.h"

struct started_library {
    std::filesystem::path root;
    headless_term screen{};
    explicit started_library(const char* name) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("cw-" + std::string(name) + "-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(CW_SOURCE_LIB, root, fs::copy_options::recursive);
        for (const char* sub : {"apex", "bone", "data", "edit", "file", "help", "info", "pref", "save", "user", "xtra", "home"})
            fs::create_directories(root / sub);
        use_user_data_folder((root / "home").c_str());  // where start-up keeps the score file
        headless_open(&screen, 80, 24);
        build_lib_paths((root.string() + "/").c_str());
        init_game_data();
        options->option_values[opt_auto_more] = 1;
    }
    ~started_library() {
        release_game_data();
        use_user_data_folder(nullptr);
        headless_close(&screen);
        std::filesystem::remove_all(root);
    }
    started_library(const started_library&) = delete;
    started_library& operator=(const started_library&) = delete;
};
