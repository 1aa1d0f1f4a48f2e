#pragma once
// Loading the library's own data files through the real readers, and a log of broken content
// rules, each entry naming the rule and the record.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/parser.h"
#include "data/records.h"
#include "support/data_file.h"

// The library folder the tests run against.
inline std::string library_path(const std::string& relative) {
    const char* lib = std::getenv("CRYPTWARD_LIB");
    return std::string(lib && *lib ? lib : CW_SOURCE_LIB) + "/" + relative;
}

// The sizes of limits.txt when the library has one, else the room these files are known to need.
inline limits_record library_limits() {
    limits_record sizes{};
    sizes.text_size = 65536;
    sizes.name_size = 16384;
    sizes.monster_race_count = 454;
    sizes.vault_count = 64;
    std::FILE* stream = std::fopen(library_path("edit/limits.txt").c_str(), "rb");
    if (!stream) return sizes;
    test_data_file file(1, sizeof(limits_record));
    char line[data_line_size];
    int code = parse_data_text_file(stream, line, sizeof line, &file.header, parse_limits_line);
    std::fclose(stream);
    if (code == 0) sizes = *file.record<limits_record>(0);
    return sizes;
}

// One data file of lib/edit read by its record parser; code is the reader's result.
struct library_file : test_data_file {
    int code = -1;
    library_file(const char* name, uint16_t count, uint16_t record_size, record_parser_hook parser,
                 const limits_record& sizes)
        : test_data_file(count, record_size, sizes.name_size, sizes.text_size) {
        std::FILE* stream = std::fopen(library_path(std::string("edit/") + name).c_str(), "rb");
        if (!stream) return;
        code = parse_data_text_file(stream, line, sizeof line, &header, parser);
        std::fclose(stream);
    }
    // "parse error at line 12, record 3" style text for a failed load.
    std::string failure() const {
        return "code " + std::to_string(code) + " (" + get_parse_error_text(code) + ") at line " +
               std::to_string(parse_error_line) + ", record " + std::to_string(parse_error_record);
    }
};

// Broken rules, one "rule: record" line each.
struct rule_log {
    std::vector<std::string> broken;
    void check(bool ok, const std::string& rule, const std::string& record) {
        if (!ok) broken.push_back(rule + ": " + record);
    }
    std::string report() const {
        std::string out;
        for (const std::string& line : broken) out += line + "\n";
        return out;
    }
};

// Reads a text file of lib/ as lines without their line ends; empty when it does not open.
inline std::vector<std::string> read_library_lines(const std::string& relative) {
    std::vector<std::string> lines;
    std::FILE* stream = std::fopen(library_path(relative).c_str(), "rb");
    if (!stream) return lines;
    std::string line;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    std::fclose(stream);
    return lines;
}
