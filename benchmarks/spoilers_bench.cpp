// Spoiler files over the game's own library, written into a temporary user data folder: the
// paragraph of every race, the artifact list, and the million draws of objects and races.
#include <benchmark/benchmark.h>

#include "frontend/key_script.h"
#include "interface/player_record.h"
#include "screens/spoiler_monsters.h"
#include "screens/spoilers.h"
#include "started_library.h"

namespace {

started_library& library() {
    static started_library lib{"spoilers"};
    return lib;
}

void BM_WriteEveryRaceParagraph(benchmark::State& state) {
    library();
    for (auto _ : state) write_monster_full_spoiler("mon-info.spo");
}
BENCHMARK(BM_WriteEveryRaceParagraph)->Unit(benchmark::kMillisecond);

void BM_WriteEveryArtifact(benchmark::State& state) {
    library();
    for (auto _ : state) write_artifact_spoiler("artifact.spo");
}
BENCHMARK(BM_WriteEveryArtifact)->Unit(benchmark::kMillisecond);

// A million objects at the town's depth.
void BM_MillionObjectDraws(benchmark::State& state) {
    library();
    for (auto _ : state) write_object_generation_spoiler("obj-gen.spo");
}
BENCHMARK(BM_MillionObjectDraws)->Unit(benchmark::kMillisecond)->Iterations(3);

// A million races at depth 30, quick (arg 1) and standard (arg 0); the method's key is read
// from the term's script.
void BM_MillionRaceDraws(benchmark::State& state) {
    started_library& lib = library();
    player->current_depth = 30;
    char error[100];
    const char* key = state.range(0) ? "y" : "n";
    for (auto _ : state) {
        state.PauseTiming();
        lib.screen.script_next = 0;
        parse_key_script(key, 1, &lib.screen.script, error, sizeof error);
        state.ResumeTiming();
        write_monster_generation_spoiler("mon-gen.spo");
    }
    player->current_depth = 0;
}
BENCHMARK(BM_MillionRaceDraws)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
