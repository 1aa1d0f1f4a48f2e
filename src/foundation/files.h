#pragma once
// Every file access of the game: joining paths, buffered streams, raw (handle-based) files,
// the cleaned line reader of data and preference files, the help viewer's text files and
// random lines of counted text files. Results: 0 success, -1 an invalid handle or a file
// that cannot be opened, 1 a short transfer or nothing more to read.
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr size_t path_size = 1024;  // path buffers; a path holds at most 1023 bytes
constexpr int invalid_raw_file = -1;

// Paths. The name alone when it begins with '~' or '/' or the folder is empty; otherwise the
// folder, one '/' and the name. Cut to size - 1; returns 0.
int join_path(char* out, size_t size, const char* folder, const char* name);
// Copies the path (cut to size - 1); nothing is expanded. Returns 0.
int expand_path(char* out, size_t size, const char* path);

// Buffered streams.
FILE* open_stream(const char* path, const char* mode);
int close_stream(FILE* stream);  // -1 for none, 0 closed, 1 closing failed
// The answers of these two are ignored (0 always); callers that care check afterwards.
int delete_file_at(const char* path);
int rename_file_at(const char* from, const char* to);
// A new temporary file whose name begins with "dkp", created and opened in one step for
// writing; its path goes to name. None when the path does not fit in size.
FILE* open_temp_file(char* name, size_t size);

// Results of read_text_line.
enum text_line_result : int {
    text_line_read = 0,      // a line is in the buffer
    text_line_end = 1,       // end of the file (the buffer holds "")
    text_line_too_long = 2,  // the line did not fit; the buffer holds "" and the rest of
                             // that line has been skipped
};
// Reads one cleaned line: tabs padded to multiples of 8, characters outside the printable
// classes dropped, bracketed character names translated. At most min(size, 1024) - 2 characters.
int read_text_line(FILE* stream, char* buffer, size_t size);

// Raw files. Modes of open_raw_file: 0 to read, anything else to read and write.
int create_raw_file(const char* path, int permissions = 0644);  // -1 when it exists already
int open_raw_file(const char* path, int mode);
int lock_raw_file(int handle, int lock);  // does nothing; 0
int seek_raw_file(int handle, long offset);
// All or nothing: 0 when exactly count bytes moved, 1 otherwise, -1 for the invalid handle.
int read_raw_file(int handle, void* buffer, size_t count);
int write_raw_file(int handle, const void* buffer, size_t count);
int close_raw_file(int handle);
// 1 when the text file was changed after its compiled cache was written, else 0 (also when
// either file is missing).
int is_cache_outdated(const char* data_path, const char* cache_path);

// Formats into 1024 bytes, translates character names with the fold mode and writes the
// text; returns the stream write's result (negative on failure).
int write_formatted_escaped(FILE* stream, int fold_mode, const char* format, ...);

// Text files of the help viewer.
enum text_file_kind : int {
    text_file_plain = 0,
    text_file_binary = 1,  // read without newline translation
};
struct text_file {
    FILE* stream;
    char* path;  // owned copy
    int kind;
};
text_file* open_text_file(const char* path, int kind);
// Closes the stream and releases the record; 1 when closed, 0 when closing failed.
int close_text_file(text_file* file);
int read_text_byte(text_file* file, char* out);  // 1 with a byte, 0 at end of file
// Reads one help line: tabs padded to multiples of 4, CR, LF or CR LF end a line, bytes that
// are not printable become '?'. 1 when a line was produced, 0 at end of file.
int read_text_file_line(text_file* file, char* buffer, size_t size);

// The folder that pick_random_file_line reads from; set with the library paths.
extern const char* random_line_folder;
// A random line of a counted text file: the first line holds the count N, and one of the
// lines 2..N+1 after it is chosen (at most 78 characters). -1 when the file cannot be opened,
// 1 when it has no valid count or is too short (out then holds ""), 0 with a line.
int pick_random_file_line(const char* name, char* out, size_t size);
// The same from an open stream: 1 or 0 as above.
int pick_random_stream_line(FILE* stream, char* out, size_t size);
