// Start-up from the data texts (every cache missing) and from valid caches. Uses the repo's
// library when its data files are all there, else a generated library of full size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_files.h"
#include "data/startup.h"
#include "frontend/headless_term.h"
#include "game/game_start.h"

namespace fs = std::filesystem;

namespace {

// The folder must exist already, as an ofstream creates none. The stream is a temporary that
// closes at the end of the statement, so the file is complete on return. Binary mode keeps each
// newline a single byte.
void write_text(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each word takes five characters with its trailing space, so words(20) is a description of 100
// characters.
std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; i++) text += "word ";
    return text;
}

// The count is the end of the range, not the number of records: numbered(600, 1, ...) gives the
// 599 records 1 to 599. The record maker is a plain function pointer, so a lambda passed here can
// capture nothing.
std::string numbered(int count, int first, std::string (*record)(int)) {
    std::string text = "V:1.1.0\n";
    for (int i = first; i < count; i++) text += record(i);
    return text;
}

// A library of the size of the real one: hundreds of kinds, races and artifacts.
void generate_library(const fs::path& root) {
    fs::path edit = root / "edit";
    // The records below keep their numbers under these figures: terrain ends at 63 with F:64,
    // objects at 599 with K:600, monsters at 639 with R:650. Raise a figure here before adding
    // records.
    write_text(edit / "limits.txt",
               "V:1.1.0\nM:T:400000\nM:N:60000\nM:F:64\nM:K:600\nM:A:256\nM:E:128\nM:R:650\nM:V:120\n"
               "M:P:10\nM:H:60\nM:B:4\nM:X:20\nM:Y:10\nM:C:10\nM:L:350\nM:S:20\nM:O:512\nM:M:1024\n");
    write_text(edit / "terrain.txt", numbered(64, 0, [](int i) {
        return "N:" + std::to_string(i) + ":feature " + std::to_string(i) + "\nG:#:w\nD:" + words(8) + "\n";
    }));
    // The remainders vary the records while keeping the values in range: record 123 gets
    // I:23:23:0, W:23:0:50:100 and A:23/4.
    write_text(edit / "object.txt", numbered(600, 1, [](int i) {
        return "N:" + std::to_string(i) + ":& Kind number " + std::to_string(i) + "~\nG:|:W\nI:23:" +
               std::to_string(i % 50) + ":0\nW:" + std::to_string(i % 100) + ":0:50:100\nP:0:1d6:0:0:0\nA:" +
               std::to_string(i % 100) + "/" + std::to_string(1 + i % 5) + "\nF:THROWING\nD:" + words(20) + "\n";
    }));
    write_text(edit / "artifact.txt", numbered(200, 1, [](int i) {
        return "N:" + std::to_string(i) + ":'Blade " + std::to_string(i) + "'\nI:23:" + std::to_string(i % 50) +
               ":1\nW:20:5:60:9000\nP:0:1d6:3:3:0:0\nF:SLAY_ANIMAL | RES_FIRE\nD:" + words(30) + "\n";
    }));
    write_text(edit / "set_item.txt", "V:1.1.0\n");
    write_text(edit / "ego_item.txt", numbered(120, 1, [](int i) {
        return "N:" + std::to_string(i) + ":of Power " + std::to_string(i) + "\nX:5:1\nW:" + std::to_string(i % 60) +
               ":2:0:300\nT:23:0:99\nF:IGNORE_FIRE\nD:" + words(10) + "\n";
    }));
    // Record 0 has a shape of its own, so the version line and that record are written by hand.
    // The substr(8) then drops the eight characters of the version line that numbered() puts
    // first, leaving one in the file.
    write_text(edit / "monster.txt", "V:1.1.0\nN:0:Player\nG:@:w\n" + numbered(640, 1, [](int i) {
                   return "N:" + std::to_string(i) + ":Monster " + std::to_string(i) +
                          "\nG:r:s\nI:110:5d8:20:30:10\nW:" + std::to_string(i % 90) + ":" +
                          std::to_string(1 + i % 4) +
                          ":0:50\nB:BITE:HURT:1d6\nB:CLAW:HURT:1d4\nF:ANIMAL | RAND_25\nS:1_IN_5 | BLINK\nD:" +
                          words(40) + "\n";
               }).substr(8));
    // The 11 rows of 33 characters must agree with the 11:33 in the X line. Even rows are all '#'
    // and odd rows all '.', so the first and last rows are solid.
    write_text(edit / "vault.txt", numbered(100, 1, [](int i) {
        std::string text = "N:" + std::to_string(i) + ":Vault " + std::to_string(i) + "\nX:7:5:11:33:0:0\n";
        for (int row = 0; row < 11; row++) text += "D:" + std::string(33, row % 2 ? '.' : '#') + "\n";
        return text;
    }));
    // The loop starts at 0 but the record adds one, which gives 60 records numbered 1 to 60.
    write_text(edit / "p_hist.txt", numbered(60, 0, [](int i) {
        return "N:" + std::to_string(1 + i) + ":0:100:50\nD:" + words(6) + "\n";
    }));
    write_text(edit / "p_race.txt", numbered(10, 0, [](int i) {
        return "N:" + std::to_string(i) + ":Race " + std::to_string(i) +
               "\nS:1:0:0:0:1:-1\nX:9:110:4\nI:1:30:10\nH:40:3:38:3\nW:90:10:80:10\nC:0 | 1 | 2\n";
    }));
    write_text(edit / "p_class.txt", numbered(10, 0, [](int i) {
        return "N:" + std::to_string(i) + ":Class " + std::to_string(i) +
               "\nT:First\nT:Second\nT:Third\nS:1:0:0:0:1:0\nC:20:20:20:1:10:10:40:30\nX:10:5:5:0:0:0:30:20\n"
               "I:10:5000\nE:23:4:1:1\n";
    }));
    write_text(edit / "flavor.txt", numbered(350, 1, [](int i) {
        return "N:" + std::to_string(i) + ":75\nG:!:b\nD:Colour " + std::to_string(i) + "\n";
    }));
    write_text(edit / "p_chest.txt", numbered(20, 1, [](int i) { return "N:" + std::to_string(i) + "\nC:39:5\nC:77:10\n"; }));
    write_text(edit / "p_magic.txt", numbered(10, 1, [](int i) {
        std::string text = "N:" + std::to_string(i) + "\nR:90:1:1:1:300:10\nM:0:2:4:6:8:10:12:14:16:18:20:22\n";
        for (int s = 0; s < 30; s++) text += "S:" + std::to_string(s) + ":" + std::to_string(1 + s) + ":2:25:4:1\n";
        return text;
    }));
    std::string prices = "V:1.1.0\n";
    for (int r = 0; r < 10; r++) prices += "A:100:105:110:100:100:120:100:100:100:100\n";
    write_text(edit / "cost_adj.txt", prices);
    // The 36 records are four owners for each of nine numbers: i = 35 becomes 8:3.
    write_text(edit / "shop_own.txt", numbered(36, 0, [](int i) {
        return "N:" + std::to_string(i / 4) + ":" + std::to_string(i % 4) + ":Owner " + std::to_string(i) +
               "\nI:0:5000:130:110:8:12\n";
    }));
    write_text(root / "file" / "news.txt", "Cryptward\n");
}

// Owns the temporary folder and the term, but no loaded game data: start_and_stop() loads and
// releases that within one call, so the fixture can be reused for any number of starts.
struct bench_library {
    fs::path root;
    headless_term screen{};
    bench_library() {
        // The process id keeps two runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("cw-startup-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // These come before the copying or generating, which write into edit and file, and before
        // remove_caches(), whose directory iterator throws if data is missing.
        for (const char* sub : {"apex", "bone", "data", "edit", "file", "help", "info", "pref", "save", "user", "xtra"})
            fs::create_directories(root / sub);
        fs::path source = CW_SOURCE_LIB;
        bool complete = fs::exists(source / "file" / "news.txt");
        // One missing text is enough to have the whole library generated, so copied and generated
        // texts are never mixed.
        for (const data_file_kind& kind : data_file_kinds)
            complete = complete && fs::exists(source / "edit" / (std::string(kind.name) + ".txt"));
        if (complete) {
            // Only edit and file are copied. Caches lying in the source's data folder stay behind,
            // so the first start finds none.
            fs::copy(source / "edit", root / "edit", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            fs::copy(source / "file", root / "file", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        } else {
            generate_library(root);
        }
        fs::create_directories(root / "home");
        use_user_data_folder((root / "home").c_str());  // where start-up keeps the score file
        headless_open(&screen, 80, 24);
    }
    // The user data folder lies inside root, so it is given up before the tree is removed.
    ~bench_library() {
        use_user_data_folder(nullptr);
        headless_close(&screen);
        fs::remove_all(root);
    }
    // Empties the folder but keeps it, since the next start writes its caches there.
    void remove_caches() const {
        for (const auto& entry : fs::directory_iterator(root / "data")) fs::remove(entry.path());
    }
    // The release is part of what gets timed. It also leaves nothing loaded, so the next call
    // starts from the same state.
    void start_and_stop() const {
        build_lib_paths((root.string() + "/").c_str());
        init_game_data();
        release_game_data();
    }
};

// Built on the first call and shared by both benchmarks, so the copying or generating happens
// once, ahead of the timed loop.
bench_library& library() {
    static bench_library lib;
    return lib;
}

void BM_StartUpFromTexts(benchmark::State& state) {
    bench_library& lib = library();
    for (auto _ : state) {
        // Each start writes the caches again, so they must go before every iteration; the pause
        // keeps the deleting out of the measured time.
        state.PauseTiming();
        lib.remove_caches();
        state.ResumeTiming();
        lib.start_and_stop();
    }
}
BENCHMARK(BM_StartUpFromTexts)->Unit(benchmark::kMillisecond);

void BM_StartUpFromCaches(benchmark::State& state) {
    bench_library& lib = library();
    // Run outside the loop and so not timed. It is needed even after the other benchmark, which
    // may have been filtered out.
    lib.start_and_stop();  // writes the caches
    for (auto _ : state) lib.start_and_stop();
}
BENCHMARK(BM_StartUpFromCaches)->Unit(benchmark::kMillisecond);

}  // namespace
