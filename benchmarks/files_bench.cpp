// Start-up reads many text files line by line and many record caches in large blocks.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files.h"

namespace {

struct bench_files {
    std::string folder, text, raw;
    bench_files() {
        // An array and not a pointer to a literal, because mkdtemp writes the folder's real name
        // over the X's.
        char pattern[] = "/tmp/cwbench-XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
        text = folder + "/lines.txt";
        raw = folder + "/cache.raw";
        FILE* f = std::fopen(text.c_str(), "w");
        for (int i = 0; i < 20000; i++) std::fprintf(f, "N:%d:a line of data\twith a tab and [eacute] name %d\n", i, i * 7);
        std::fclose(f);
        // 4 << 20 is 4194304 bytes, written as one block.
        std::vector<char> block(4 << 20, 'r');
        int h = create_raw_file(raw.c_str());
        write_raw_file(h, block.data(), block.size());
        close_raw_file(h);
    }
    ~bench_files() {
        std::remove(text.c_str());
        std::remove(raw.c_str());
        // rmdir removes only an empty folder, so both files go first.
        rmdir(folder.c_str());
    }
};

// The files are written on the first call and removed when the program ends.
bench_files& files() {
    static bench_files f;
    return f;
}

void read_text_lines(benchmark::State& state) {
    char line[1024];
    // Holds the number of lines read, one for each successful call, so the items per second
    // reported are lines per second: 20000 for each pass.
    int64_t bytes = 0;
    for (auto _ : state) {
        FILE* f = open_stream(files().text.c_str(), "r");
        while (read_text_line(f, line, sizeof line) == text_line_read) bytes += 1;
        close_stream(f);
    }
    state.SetItemsProcessed(bytes);
}
BENCHMARK(read_text_lines);

void read_raw_blocks(benchmark::State& state) {
    // As large as the file, so a single read takes it whole.
    std::vector<char> block(4 << 20);
    for (auto _ : state) {
        int h = open_raw_file(files().raw.c_str(), 0);
        benchmark::DoNotOptimize(read_raw_file(h, block.data(), block.size()));
        close_raw_file(h);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(block.size()));
}
BENCHMARK(read_raw_blocks);

}  // namespace
