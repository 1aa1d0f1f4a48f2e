// Entering a death into a full score file (read whole, rewritten, synced and renamed) and
// paging through the whole hall of fame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "data/startup.h"
#include "foundation/files.h"
#include "interface/player_record.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "interface/options.h"
#include "screens/scores.h"

namespace {

struct score_folder {
    std::string folder, path;
    score_folder() {
        char pattern[] = "/tmp/cwbench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        path = folder + "/scores.raw";
        use_user_data_folder(folder.c_str());
        reset_option_record();
        *player = {};
        std::snprintf(options->character_name, sizeof options->character_name, "Bench");
        // A hundred records, best first.
        score_record records[score_record_limit];
        for (int i = 0; i < score_record_limit; i++) {
            player->peak_experience = 100000 - 100 * i;
            build_score_record(&records[i], "Jan  1 26", "a bench");
        }
        int file = create_raw_file(path.c_str());
        write_raw_file(file, records, sizeof records);
        close_raw_file(file);
        score_file_handle = open_raw_file(path.c_str(), 1);
    }
    ~score_folder() {
        close_raw_file(score_file_handle);
        score_file_handle = -1;
        std::remove(path.c_str());
        rmdir(folder.c_str());
        use_user_data_folder(nullptr);
    }
};

// A record in the middle: the worse half moves down, the last falls off.
void BM_InsertIntoFullScoreFile(benchmark::State& state) {
    score_folder scores;
    player->peak_experience = 95000;
    score_record record;
    build_score_record(&record, "Jan  1 26", "a bench");
    for (auto _ : state) benchmark::DoNotOptimize(insert_score_record(&record));
}
BENCHMARK(BM_InsertIntoFullScoreFile)->Unit(benchmark::kMicrosecond);

// The whole list, twenty pages of five, one key each.
void BM_ScoreListAllPages(benchmark::State& state) {
    score_folder scores;
    std::string keys(20, ' ');
    headless_term h{};
    char error[100];
    parse_key_script(keys.c_str(), keys.size(), &h.script, error, sizeof error);
    headless_open(&h, 80, 24);
    for (auto _ : state) {
        h.script_next = 0;
        show_score_list(0, score_record_limit, -1, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 20);  // pages shown
    headless_close(&h);
}
BENCHMARK(BM_ScoreListAllPages)->Unit(benchmark::kMillisecond);

}  // namespace
