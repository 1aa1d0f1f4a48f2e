// Random artifacts over the game's own library: one record built a thousand times from
// seeded states with the name files already read (allocations counted, the slowest build
// reported), and the whole pass with "names.txt" read and the name block rebuilt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "allocation_count.h"
#include "foundation/random.h"
#include "objects/artifact_names.h"
#include "objects/random_artifacts.h"
#include "started_library.h"

namespace {

void BM_BuildRandomArtifact(benchmark::State& state) {
    static started_library library("random-artifacts");
    random_quick_mode = 0;
    learn_name_statistics();
    load_artifact_name_files();
    long allocations = 0;
    double worst = 0;
    for (auto _ : state) {
        allocation_count::allocations = 0;
        allocation_count::counting = true;
        for (uint32_t seed = 1; seed <= 1000; seed++) {
            seed_random(seed);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(build_random_artifact(first_invented_artifact + static_cast<int>(seed % 40)));
            worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        allocation_count::counting = false;
        allocations += allocation_count::allocations;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_BuildRandomArtifact)->Unit(benchmark::kMillisecond);

void BM_GenerateRandomArtifacts(benchmark::State& state) {
    static started_library library("random-artifact-pass");
    random_quick_mode = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        seed_random(seed++);
        generate_random_artifacts();
    }
}
BENCHMARK(BM_GenerateRandomArtifacts)->Unit(benchmark::kMillisecond);

}  // namespace
