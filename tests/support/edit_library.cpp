/*
 * Loads data files on demand and keeps the parsed results by name. The constructor must first read
 * the limits, because the record counts and buffer sizes of the other files are computed from
 * them. If that fails, limits_error_ is set and load refuses known names with the same text.
 * Headers returned by load belong to the library and are valid until it is destroyed.
 */
#include "support/edit_library.h"

#include <cstdio>
#include <cstdlib>

#include "data/data_files.h"
#include "data/object_records.h"
#include "support/data_file.h"

edit_library::edit_library() : saved_limits_(limits) {
    std::string path = path_of("limits");
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        limits_error_ = "cannot open " + path;
        return;
    }
    // The limits are parsed as a single record, with the default buffer capacities, since no sizes
    // are known yet.
    test_data_file file(1, sizeof(limits_record));
    int code = parse_data_text_file(stream, file.line, sizeof file.line, &file.header, parse_limits_line);
    std::fclose(stream);
    if (code) {
        limits_error_ = "limits.txt line " + std::to_string(parse_error_line) + ": " + get_parse_error_text(code);
        return;
    }
    // Copied out because the local file releases its buffers when the constructor ends. The global
    // pointer is switched after the copy, so a failed load leaves the previous limits in place.
    sizes_ = *static_cast<const limits_record*>(file.header.records);
    limits = &sizes_;
}

edit_library::~edit_library() { limits = saved_limits_; }

std::string edit_library::path_of(const char* name) const {
    const char* root = std::getenv("CRYPTWARD_LIB");
    // An empty variable counts as unset. Roots "lib" and "lib/" both give "lib/edit/limits.txt"
    // for the name "limits".
    std::string path = root && *root ? root : CW_SOURCE_LIB;
    if (path.back() != '/') path += '/';
    return path + "edit/" + name + ".txt";
}

bool edit_library::exists(const char* name) const {
    std::FILE* stream = std::fopen(path_of(name).c_str(), "rb");
    if (stream) std::fclose(stream);
    return stream != nullptr;
}

const data_file_header* edit_library::load(const char* name, std::string* error) {
    auto found = files_.find(name);
    // Successful loads are kept here; a failed one is not, so asking again parses the file again.
    if (found != files_.end()) return &found->second->header;
    const data_file_kind* kind = find_data_file_kind(name);
    if (!kind || !limits_error_.empty()) {
        *error = !kind ? std::string("no data file named ") + name : limits_error_;
        return nullptr;
    }
    uint32_t count = kind->record_count(sizes_);
    // The count is narrowed to 16 bits below: 65535 still fits, while 65536 would turn into 0.
    if (count > UINT16_MAX) {
        *error = std::string(name) + ".txt: record count too large";
        return nullptr;
    }
    std::string path = path_of(name);
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) {
        *error = "cannot open " + path;
        return nullptr;
    }
    auto file = std::make_unique<test_data_file>(static_cast<uint16_t>(count), kind->record_size,
                                                 sizes_.name_size, sizes_.text_size);
    int code;
    {
        // The capture has its own scope so the hooks are restored before the result is stored. The
        // error text is built inside it, while the collected lines still exist.
        captured_data_messages messages;
        code = parse_data_text_file(stream, file->line, sizeof file->line, &file->header, kind->parser);
        std::fclose(stream);
        if (code) {
            *error = std::string(name) + ".txt line " + std::to_string(parse_error_line) + ", record " +
                     std::to_string(parse_error_record) + ": " + get_parse_error_text(code);
            for (const std::string& line : messages.lines) *error += " / " + line;
            return nullptr;
        }
    }
    // Moving the unique_ptr hands over ownership without moving the object, so this address stays
    // good once the map holds the file.
    const data_file_header* header = &file->header;
    files_[name] = std::move(file);
    return header;
}

std::string edit_library::name_of(const data_file_header* header, uint32_t offset) {
    // An offset of 0, a missing buffer or an offset at or past name_size gives "", so a bad offset
    // in a record cannot read outside the names.
    return offset && header->names && offset < header->name_size ? std::string(header->names + offset)
                                                                 : std::string();
}

std::string edit_library::text_of(const data_file_header* header, uint32_t offset) {
    return offset && header->texts && offset < header->text_size ? std::string(header->texts + offset)
                                                                 : std::string();
}

void rule_report::fail(const std::string& rule, const std::string& record) {
    failures.push_back("rule \"" + rule + "\" broken by " + record);
}

std::string rule_report::text() const {
    std::string all;
    for (const std::string& line : failures) all += line + "\n";
    return all;
}
