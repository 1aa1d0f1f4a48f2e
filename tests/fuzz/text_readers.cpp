// Help texts, the news screen and random lines of counted text files.
#include <cstring>
#include <memory>

#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/term.h"
#include "foundation/random.h"
#include "fuzz/readers.h"
#include "fuzz_support.h"
#include "screens/pictures.h"
#include "screens/screen_dumps.h"

namespace {

// The first byte is the size of the line buffer (exactly that size, so that the address
// sanitizer sees a write past it), the rest the file.
struct sized_input {
    size_t buffer_size;
    std::unique_ptr<char[]> buffer;
    std::FILE* stream;
    sized_input(const uint8_t* data, size_t size)
        : buffer_size(data[0]), buffer(new char[data[0]]), stream(open_input_stream(data + 1, size - 1)) {}
    ~sized_input() { std::fclose(stream); }
    bool closed() const { return buffer_size == 0 || std::memchr(buffer.get(), 0, buffer_size) != nullptr; }
};

}  // namespace

void read_help_text(const uint8_t* data, size_t size) {
    if (!size) return;
    sized_input input(data, size);
    text_file file{input.stream, nullptr, text_file_plain};
    // Every line read takes at least one byte of the file.
    size_t lines = 0;
    while (read_text_file_line(&file, input.buffer.get(), input.buffer_size)) {
        fuzz_require(input.closed(), "help_text", "a line that is not closed");
        fuzz_require(++lines <= size, "help_text", "lines that read nothing");
    }
    fuzz_require(input.closed(), "help_text", "a line that is not closed");
}

// The news screen and the other pictures, drawn as the news screen is.
void read_news_text(const uint8_t* data, size_t size) {
    std::FILE* stream = open_input_stream(data, size);
    term_clear_screen();
    draw_picture_stream(stream);
    term_refresh();
    std::fclose(stream);
}

// The text screen dump ('('): whatever the file holds, every cell stays on the term.
void read_text_screen_dump(const uint8_t* data, size_t size) {
    std::FILE* stream = open_input_stream(data, size);
    int width = 0, height = 0;
    term_query_size(&width, &height);
    draw_text_screen_dump(stream);
    term_refresh();
    std::fclose(stream);
    int after_width = 0, after_height = 0;
    term_query_size(&after_width, &after_height);
    fuzz_require(after_width == width && after_height == height, "screen_dump", "the term changed its size");
}

void read_random_line(const uint8_t* data, size_t size) {
    if (!size) return;
    seed_random(1);
    sized_input input(data, size);
    int result = pick_random_stream_line(input.stream, input.buffer.get(), input.buffer_size);
    fuzz_require(result == 0 || result == 1, "random_line", "a result other than 0 or 1");
    fuzz_require(input.closed(), "random_line", "a line that is not closed");
}
