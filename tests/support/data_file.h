#pragma once
// Data files parsed from text in memory, and capture of parser messages and fatal stops.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/parser.h"

// One data file's header with its buffers, released on destruction.
struct test_data_file {
    data_file_header header{};
    char line[data_line_size]{};

    test_data_file(uint16_t count, uint16_t record_size, uint32_t name_capacity = 8192,
                   uint32_t text_capacity = 8192);
    ~test_data_file();
    test_data_file(const test_data_file&) = delete;
    test_data_file& operator=(const test_data_file&) = delete;

    // Parses the text as the whole file; 0 or the parser's code.
    int parse(const std::string& text, record_parser_hook parser);
    // Parses a file under the fixture folder.
    int parse_fixture(const char* relative_path, record_parser_hook parser);

    template <typename T>
    T* record(long index) {
        return static_cast<T*>(get_data_record(&header, index));
    }
    std::string name(uint32_t offset) const;  // "" for offset 0
    std::string text(uint32_t offset) const;
};

// Collects every data message and turns a fatal stop into an exception while alive.
struct captured_data_messages {
    std::vector<std::string> lines;  // a flush request is kept as "<flush>"
    captured_data_messages();
    ~captured_data_messages();
};

// Thrown by the fatal hook that captured_data_messages installs.
struct fatal_stop {
    std::string text;
};

// Runs the code under captured_data_messages: the text it stopped with, or "" when it returned.
std::string run_until_fatal(const std::function<void()>& code);

// The published limits for tests that need them, restored on destruction.
struct test_limits {
    limits_record record{};
    limits_record* saved;
    test_limits();
    ~test_limits();
};
