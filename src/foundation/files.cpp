/*
 * Wraps the platform's file calls and C streams in the game's own result codes. Raw files are
 * plain integer handles, and a negative one is answered with -1 before the platform is asked.
 * Formatted output goes through vstrnfmt and then the character name translation before it reaches
 * the stream.
 */
#include "foundation/files.h"

#include <cstdarg>
#include <cstring>

#include "foundation/char_escapes.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "platform/files.h"

int join_path(char* out, size_t size, const char* folder, const char* name) {
    return platform_join_path(out, size, folder, name);
}

int expand_path(char* out, size_t size, const char* path) {
    if (out && size) copy_bounded(out, path ? path : "", size);
    return 0;
}

FILE* open_stream(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    return std::fopen(path, mode);
}

int close_stream(FILE* stream) {
    if (!stream) return -1;
    return std::fclose(stream) == 0 ? 0 : 1;
}

int delete_file_at(const char* path) {
    platform_delete_file(path);
    return 0;
}

int rename_file_at(const char* from, const char* to) {
    platform_rename_file(from, to);
    return 0;
}

FILE* open_temp_file(char* name, size_t size) {
    int fd = platform_create_temp_file("dkp", name, size);
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor, and closing the stream closes both. On failure it
    // is still ours, so it is closed, the new file is deleted and the name is emptied.
    FILE* stream = fdopen(fd, "w");
    if (!stream) {
        platform_close_file(fd);
        platform_delete_file(name);
        name[0] = '\0';
    }
    return stream;
}

int create_raw_file(const char* path, int permissions) {
    return platform_create_new_file(path, permissions);
}

int open_raw_file(const char* path, int mode) {
    return platform_open_existing_file(path, mode == 0 ? platform_open_read : platform_open_read_write);
}

int lock_raw_file(int, int) {
    return 0;
}

int seek_raw_file(int handle, long offset) {
    if (handle < 0) return -1;
    if (offset < 0) return 1;
    // Success means that the position reached is exactly the one requested.
    return platform_seek_file(handle, offset) == offset ? 0 : 1;
}

int read_raw_file(int handle, void* buffer, size_t count) {
    if (handle < 0) return -1;
    return platform_read_exactly(handle, buffer, count) ? 0 : 1;
}

int write_raw_file(int handle, const void* buffer, size_t count) {
    if (handle < 0) return -1;
    return platform_write_exactly(handle, buffer, count) ? 0 : 1;
}

int close_raw_file(int handle) {
    if (handle < 0) return -1;
    // A failed close answers -1 here, not the 1 of a failed read or write.
    return platform_close_file(handle) ? 0 : -1;
}

int is_cache_outdated(const char* data_path, const char* cache_path) {
    int64_t text_time = platform_file_modified_time(data_path);
    int64_t cache_time = platform_file_modified_time(cache_path);
    // A negative time stands for a file without a usable time and never counts as outdated. Equal
    // times count as current.
    return text_time >= 0 && cache_time >= 0 && text_time > cache_time ? 1 : 0;
}

int write_formatted_escaped(FILE* stream, int fold_mode, const char* format, ...) {
    if (!stream) return EOF;
    char text[1024];
    va_list args;
    va_start(args, format);
    vstrnfmt(text, sizeof text, format, args);
    va_end(args);
    // Runs on the finished line, so the fold mode also applies to text that came in through
    // arguments.
    translate_char_escapes(text, fold_mode);
    return std::fputs(text, stream);
}
