// The two line readers (data and preference files; the help viewer's text files) and random
// lines of counted text files.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/char_escapes.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/text.h"

// Reads zero-terminated lines from streams in two ways, and picks a random entry from a text that
// begins with its own count. read_text_line drops unprintable characters and rejects long lines,
// while read_text_file_line puts '?' in their place and hands a long line out in pieces.
// pick_random_file_line opens a file under random_line_folder for pick_random_stream_line, which
// steps through it with read_text_line. A text_file owns its stream and its copy of the path until
// close_text_file.
const char* random_line_folder = nullptr;

namespace {

constexpr size_t longest_line_buffer = 1024;

// Skips what is left of the current physical line, its '\n' included.
void skip_rest_of_line(FILE* stream) {
    int c;
    while ((c = getc_unlocked(stream)) != EOF && c != '\n') {
    }
}

}  // namespace

// The return value tells the cases apart, since the buffer is empty for a blank line, a rejected
// line and the end of the stream alike. A line needs two bytes beyond its length: with size 80 the
// limit is 79, so 78 characters fit and the 79th makes the line too long.
int read_text_line(FILE* stream, char* buffer, size_t size) {
    if (size == 0) return text_line_end;
    buffer[0] = '\0';
    size_t limit = (size < longest_line_buffer ? size : longest_line_buffer) - 1;
    if (!stream || limit == 0) return text_line_end;
    size_t count = 0;
    bool bracket = false;
    for (;;) {
        int c = getc_unlocked(stream);
        if (c == EOF) {
            // Text before the end of the stream still counts as a line without its '\n'.
            if (count == 0) return text_line_end;
            break;
        }
        if (c == '\n') break;
        if (c == '\t') {
            // Stops lie 8 columns apart: at count 3 the next one is 8, at count 8 it is 16.
            size_t next = (count / 8 + 1) * 8;
            if (next >= limit) {
                buffer[0] = '\0';
                skip_rest_of_line(stream);
                return text_line_too_long;
            }
            while (count < next) buffer[count++] = ' ';
            continue;
        }
        if (!(char_bits(c) & char_printable)) continue;
        if (c == '[') bracket = true;
        buffer[count++] = static_cast<char>(c);
        if (count >= limit) {
            buffer[0] = '\0';
            skip_rest_of_line(stream);
            return text_line_too_long;
        }
    }
    buffer[count] = '\0';
    if (bracket) translate_char_escapes(buffer, char_fold_none);
    return text_line_read;
}

text_file* open_text_file(const char* path, int kind) {
    FILE* stream = open_stream(path, kind == text_file_binary ? "rb" : "r");
    if (!stream) return nullptr;
    auto* file = static_cast<text_file*>(allocate_memory(sizeof(text_file)));
    file->stream = stream;
    file->path = duplicate_string(path);
    file->kind = kind;
    return file;
}

int close_text_file(text_file* file) {
    if (!file) return 0;
    // The stream is gone even when closing reports an error, so the record goes too.
    bool closed = close_stream(file->stream) == 0;
    release_string(file->path);
    release_memory(file);
    return closed ? 1 : 0;
}

int read_text_byte(text_file* file, char* out) {
    if (!file || !file->stream) return 0;
    int c = getc_unlocked(file->stream);
    if (c == EOF) return 0;
    if (out) *out = static_cast<char>(c);
    return 1;
}

// Returns 1 when it took something from the stream, even a bare line break, and 0 at the end. Text
// that does not fit is left in the stream for the next call.
int read_text_file_line(text_file* file, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    buffer[0] = '\0';
    if (!file || !file->stream || size == 1) return 0;
    FILE* stream = file->stream;
    size_t count = 0;
    bool read_any = false;
    bool after_return = false;
    for (;;) {
        int c = getc_unlocked(stream);
        if (c == EOF) break;
        read_any = true;
        if (after_return) {
            // A bare carriage return ends the line before the next character.
            if (c != '\n') ungetc(c, stream);
            break;
        }
        if (c == '\r') {
            after_return = true;
            continue;
        }
        if (c == '\n') break;
        if (c == '\t') {
            size_t next = (count / 4 + 1) * 4;
            if (next >= size) break;
            while (count < next) buffer[count++] = ' ';
        } else {
            buffer[count++] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
        }
        if (count >= size - 1) {
            // A full line keeps its own line break rather than leaving an empty line behind.
            int next = getc_unlocked(stream);
            // One character at most is pushed back, which is what ungetc guarantees.
            if (next == '\r') {
                next = getc_unlocked(stream);
                if (next != '\n' && next != EOF) ungetc(next, stream);
            } else if (next != '\n' && next != EOF) {
                ungetc(next, stream);
            }
            break;
        }
    }
    buffer[count] = '\0';
    return read_any ? 1 : 0;
}

// Returns 0 with a line in out, 1 when none could be picked and -1 when the file does not open.
int pick_random_file_line(const char* name, char* out, size_t size) {
    if (out && size) out[0] = '\0';
    char path[path_size];
    join_path(path, sizeof path, random_line_folder ? random_line_folder : "", name);
    FILE* stream = open_stream(path, "r");
    if (!stream) return -1;
    int result = pick_random_stream_line(stream, out, size);
    close_stream(stream);
    return result;
}

int pick_random_stream_line(FILE* stream, char* out, size_t size) {
    if (out && size) out[0] = '\0';
    char line[longest_line_buffer];
    int result = 1;
    if (read_text_line(stream, line, 80) == text_line_read) {
        char* end = nullptr;
        long count = std::strtol(line, &end, 10);
        if (end != line && count > 0) {
            if (count > INT32_MAX) count = INT32_MAX;
            // The line right after the count is read but not picked: with a count of 3, pick is 2
            // to 4 and the text comes from the second to fourth line below the count. A stream
            // that ends sooner leaves result at 1.
            int64_t pick = random_below(count) + 2;
            int got = text_line_read;
            for (int64_t i = 0; i < pick && got != text_line_end; i++) got = read_text_line(stream, line, sizeof line);
            if (got == text_line_read) {
                if (out && size) copy_bounded(out, line, size < 79 ? size : 79);
                result = 0;
            }
        }
    }
    return result;
}
