#pragma once
// A copy of the game's own library in a temporary folder, started as the program starts it on
// a headless term, for benchmarks that need the data files; removed again at the end.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/startup.h"
#include "foundation/random.h"
#include "platform/headless_term.h"
#include "screens/options.h"

struct bench_library {
    std::filesystem::path root;
    headless_term screen{};
    // The folder's name carries the tag; the generator is seeded with seed.
    bench_library(const char* tag, uint32_t seed) {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / (std::string("cw-") + tag + "-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(CW_SOURCE_LIB, root, fs::copy_options::recursive);
        for (const char* sub : {"apex", "bone", "data", "edit", "file", "help", "info", "pref", "save", "user", "xtra"})
            fs::create_directories(root / sub);
        headless_open(&screen, 80, 24);
        build_lib_paths((root.string() + "/").c_str());
        init_game_data();
        options->option_values[opt_auto_more] = 1;
        random_quick_mode = 0;
        seed_random(seed);
    }
    ~bench_library() {
        release_game_data();
        headless_close(&screen);
        std::filesystem::remove_all(root);
    }
    bench_library(const bench_library&) = delete;
    bench_library& operator=(const bench_library&) = delete;
};
