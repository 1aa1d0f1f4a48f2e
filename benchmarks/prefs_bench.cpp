#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/monster_records.h"
#include "data/records.h"
#include "interface/macros.h"
#include "interface/prefs.h"
#include "interface/options.h"

// A visuals file as the dump writers leave it: a comment and a line per monster race, read
// twice per game start.
static void bench_load_visuals_file(benchmark::State& state) {
    const int races = static_cast<int>(state.range(0));
    std::vector<monster_race> table(races);
    limits_record sizes{};
    sizes.monster_race_count = static_cast<uint16_t>(races);
    limits = &sizes;
    monster_race_table = table.data();
    char folder[] = "/tmp/cwprefbenchXXXXXX";
    if (!mkdtemp(folder)) return;
    std::string path = std::string(folder) + "/visuals.prf";
    FILE* f = std::fopen(path.c_str(), "w");
    for (int i = 0; i < races; i++) std::fprintf(f, "# Race %d\nR:%d:0x%02X:0x%02X\n\n", i, i, i & 15, 'a' + i % 26);
    std::fclose(f);
    set_pref_folders(folder, "");
    for (auto _ : state) benchmark::DoNotOptimize(load_pref_file("visuals.prf"));
    state.SetItemsProcessed(state.iterations() * races);
    std::remove(path.c_str());
    std::remove(folder);
    limits = nullptr;
    monster_race_table = nullptr;
}
BENCHMARK(bench_load_visuals_file)->Arg(600);

// Keymap lines: one action and one key each, replacing the same 200 keymaps.
static void bench_apply_keymap_lines(benchmark::State& state) {
    allocate_macro_table();
    char line[32];
    long i = 0;
    for (auto _ : state) {
        std::snprintf(line, sizeof line, "A:;%ld", i % 10);
        apply_pref_line(line);
        std::snprintf(line, sizeof line, "C:%ld:\\x%02lX", i & 1, 32 + i % 200);
        benchmark::DoNotOptimize(apply_pref_line(line));
        i++;
    }
    release_macro_table();
}
BENCHMARK(bench_apply_keymap_lines);
