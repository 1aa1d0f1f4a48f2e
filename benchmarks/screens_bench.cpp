// Invented names, building their letter table, and paging through a long help file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "foundation/random.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "screens/help_viewer.h"
#include "interface/options.h"
#include "screens/random_names.h"

namespace {

void BM_InventRandomName(benchmark::State& state) {
    random_quick_mode = 0;
    seed_random(1);
    char name[16];
    invent_random_name(name_list_legends, 4, 8, name, sizeof name);  // the table is built once
    for (auto _ : state) {
        invent_random_name(name_list_legends, 4, 8, name, sizeof name);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_InventRandomName);

// Each name after a switch of list builds the table afresh.
void BM_InventAfterSwitchingLists(benchmark::State& state) {
    random_quick_mode = 0;
    seed_random(1);
    char name[16];
    int list = name_list_legends;
    for (auto _ : state) {
        list = list == name_list_legends ? name_list_magic : name_list_legends;
        invent_random_name(list, 4, 8, name, sizeof name);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_InventAfterSwitchingLists);

// A 3000-line file paged through with 100 spaces; one iteration is the whole visit.
void BM_HelpPaging(benchmark::State& state) {
    char path[] = "/tmp/cwbench-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    FILE* out = fdopen(fd, "w");
    for (int i = 0; i < 3000; i++)
        std::fprintf(out, "%sLine %d of a long help file, with some words to search for\n",
                     i % 7 == 0 ? "***** hidden\n" : "", i);
    std::fclose(out);
    reset_option_record();
    std::string keys(100, ' ');
    keys += "\\e";
    headless_term h{};
    char error[100];
    parse_key_script(keys.c_str(), keys.size(), &h.script, error, sizeof error);
    headless_open(&h, 80, 24);
    for (auto _ : state) {
        h.script_next = 0;
        benchmark::DoNotOptimize(browse_help_file(path, "bench", 0));
    }
    state.SetItemsProcessed(state.iterations() * 101);  // pages shown
    headless_close(&h);
    std::remove(path);
}
BENCHMARK(BM_HelpPaging)->Unit(benchmark::kMillisecond);

}  // namespace
