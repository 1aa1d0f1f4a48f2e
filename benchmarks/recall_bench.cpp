// The monster recall over the game's own library: the full-knowledge recall, with the
// description, of the race with the longest text into the 80x24 term.
#include <benchmark/benchmark.h>

#include <cstring>

#include "data/record_cache.h"
#include "interface/options.h"
#include "monsters/monster_races.h"
#include "monsters/monster_recall.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library lib{"recall"};
    return lib;
}

int longest_race() {
    int best = 1;
    size_t longest = 0;
    for (int r = 1; r < limits->monster_race_count; r++) {
        size_t length = std::strlen(get_record_text(data_monster, monster_race_table[r].text));
        if (length > longest) longest = length, best = r;
    }
    return best;
}

void BM_FullRecallOfTheLongestRace(benchmark::State& state) {
    library();
    const int race = longest_race();
    options->option_values[opt_cheat_know] = 1;
    options->option_values[opt_show_details] = 1;
    for (auto _ : state) show_monster_recall_window(race);
    options->option_values[opt_cheat_know] = 0;
}
BENCHMARK(BM_FullRecallOfTheLongestRace);

}  // namespace
