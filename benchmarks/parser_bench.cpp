/*
 * Times whole passes of the object file reader over generated text. make_object_text builds the
 * text in memory, the benchmark writes it once to a temporary stream, and each iteration parses
 * that stream again into one header. The header's buffers are allocated before the loop and
 * released after it, so neither step is timed.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "data/object_records.h"
#include "data/parser.h"

// A generated object file of 600 kinds with flags, allocations and descriptions.
static std::string make_object_text(int kinds) {
    std::string text = "V:1.1.0\n";
    for (int i = 0; i < kinds; i++) {
        std::string n = std::to_string(i);
        text += "N:" + n + ":& Sample Thing~ " + n + "\nG:|:W\nI:23:" + std::to_string(i % 200) + ":0\n";
        text += "W:10:0:50:300\nP:0:2d5:0:0:0\nA:10/2:40:80/4\n";
        text += "F:SLAY_EVIL | BRAND_FIRE | RES_FIRE | IGNORE_FIRE | SHOW_MODS\n";
        text += "D:A thing made for measuring how quickly the reader gets through a file.\n";
    }
    return text;
}

static void bench_parse_object_file(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    std::string text = make_object_text(kinds);
    std::FILE* stream = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), stream);
    char line[data_line_size];
    data_file_header header;
    // The count covers the entries written, numbered 0 to kinds - 1: 0 to 599 for 600.
    set_up_data_header(&header, static_cast<uint16_t>(kinds), sizeof(object_kind));
    allocate_data_buffers(&header, 1u << 20, 1u << 20);
    for (auto _ : state) {
        // Writing, and then each pass, leaves the stream at its end, so without this a pass would
        // find no lines.
        std::rewind(stream);
        int code = parse_data_text_file(stream, line, sizeof line, &header, parse_object_kind_line);
        if (code) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(header.records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    release_data_buffers(&header);
    std::fclose(stream);
}
BENCHMARK(bench_parse_object_file)->Arg(600);
