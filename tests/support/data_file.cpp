/*
 * Parses data text into the line buffer and header a test_data_file holds, with both parse methods
 * ending in parse_stream. Messages and fatal stops come back through two global hooks that a
 * capture object swaps in and later restores. The program has one active_capture pointer, so
 * captures must not overlap.
 */
#include "support/data_file.h"

#include <cstdio>
#include <string>

namespace {

// The hook receives just the text, so it finds the object to fill through this pointer.
captured_data_messages* active_capture = nullptr;
report_hook saved_fatal_hook = nullptr;
report_hook saved_message_hook = nullptr;

// A null text is the flush request; it becomes a visible entry so tests can check its place among
// the messages.
void capture_message(const char* text) {
    if (active_capture) active_capture->lines.push_back(text ? text : "<flush>");
}

[[noreturn]] void throw_fatal(const char* text) { throw fatal_stop{text ? text : ""}; }

// Takes over the stream and closes it once the parser returns, whatever the code.
int parse_stream(test_data_file& file, std::FILE* stream, record_parser_hook parser) {
    int code = parse_data_text_file(stream, file.line, sizeof file.line, &file.header, parser);
    std::fclose(stream);
    return code;
}

}  // namespace

test_data_file::test_data_file(uint16_t count, uint16_t record_size, uint32_t name_capacity,
                               uint32_t text_capacity) {
    set_up_data_header(&header, count, record_size);
    allocate_data_buffers(&header, name_capacity, text_capacity);
}

test_data_file::~test_data_file() { release_data_buffers(&header); }

int test_data_file::parse(const std::string& text, record_parser_hook parser) {
    std::FILE* stream = std::tmpfile();
    if (!stream) return -1;
    std::fwrite(text.data(), 1, text.size(), stream);
    // The write left the position at the end, and C requires repositioning before a stream
    // switches from writing to reading.
    std::rewind(stream);
    return parse_stream(*this, stream, parser);
}

int test_data_file::parse_fixture(const char* relative_path, record_parser_hook parser) {
    std::string path = std::string(CW_TEST_DATA) + "/" + relative_path;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return -1;
    return parse_stream(*this, stream, parser);
}

std::string test_data_file::name(uint32_t offset) const {
    // Offset 0 stands for no name, so it gives "" without touching the buffer.
    return offset && header.names ? std::string(header.names + offset) : std::string();
}

std::string test_data_file::text(uint32_t offset) const {
    return offset && header.texts ? std::string(header.texts + offset) : std::string();
}

captured_data_messages::captured_data_messages() {
    active_capture = this;
    saved_fatal_hook = fatal_error_hook;
    saved_message_hook = data_message_hook;
    fatal_error_hook = throw_fatal;
    data_message_hook = capture_message;
}

captured_data_messages::~captured_data_messages() {
    fatal_error_hook = saved_fatal_hook;
    data_message_hook = saved_message_hook;
    active_capture = nullptr;
}

test_limits::test_limits() : saved(limits) { limits = &record; }
test_limits::~test_limits() { limits = saved; }

std::string run_until_fatal(const std::function<void()>& code) {
    // Declared outside the try block, so the hooks go back on return and also when some other
    // exception passes through.
    captured_data_messages messages;
    try {
        code();
    } catch (const fatal_stop& stop) {
        return stop.text;
    }
    return "";
}
