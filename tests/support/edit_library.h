#pragma once
// The game's own data files of lib/edit, loaded through the real parsers under the sizes of
// the real limits.txt, for tests that check the library content record by record.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/parser.h"
#include "data/records.h"

struct test_data_file;

class edit_library {
public:
    // Reads limits.txt and publishes its sizes (restored on destruction).
    edit_library();
    ~edit_library();
    edit_library(const edit_library&) = delete;
    edit_library& operator=(const edit_library&) = delete;

    // Empty when limits.txt loaded; else why not.
    const std::string& limits_error() const { return limits_error_; }
    const limits_record& sizes() const { return sizes_; }

    // Parses edit/<name>.txt once; none (with *error set) when it is missing or broken.
    const data_file_header* load(const char* name, std::string* error);
    bool exists(const char* name) const;

    // Records of a loaded file by index; none when out of range.
    template <typename T>
    const T* record(const data_file_header* header, long index) const {
        return static_cast<const T*>(get_data_record(header, index));
    }
    static std::string name_of(const data_file_header* header, uint32_t offset);
    static std::string text_of(const data_file_header* header, uint32_t offset);

private:
    std::string path_of(const char* name) const;

    limits_record sizes_{};
    limits_record* saved_limits_ = nullptr;
    std::string limits_error_;
    std::map<std::string, std::unique_ptr<test_data_file>> files_;
};

// Collects rule failures, each naming the rule and the record that broke it.
struct rule_report {
    std::vector<std::string> failures;
    void fail(const std::string& rule, const std::string& record);
    // "" when nothing failed, else one failure per line.
    std::string text() const;
};
