#pragma once
// The platform's files: descriptor-based opens, whole transfers, temporary files and the
// program's folders. Paths are bytes with '/' as the separator; a leading '/' is absolute.
#include <cstddef>
#include <cstdint>

constexpr int platform_invalid_file = -1;

// Text of paths. Copies text into dest, cut to size - 1 bytes and always ended (nothing when
// size is 0); the length of text, so that a result >= size means it was cut.
size_t platform_copy_text(char* dest, const char* text, size_t size);
// Appends text after the string in buf (from known_end when it lies inside buf), cut at
// size - 1 bytes; the new end.
char* platform_append_text(char* buf, char* known_end, const char* text, size_t size);
// "folder/name", or name alone when the folder is empty or name starts with '/' or '~'.
int platform_join_path(char* out, size_t size, const char* folder, const char* name);

// Modes of platform_open_existing_file.
enum platform_open_mode : int {
    platform_open_read = 0,        // read only
    platform_open_read_write = 1,  // reading and writing
};

// A new file opened for writing; -1 when the path exists already or cannot be made.
int platform_create_new_file(const char* path, int permissions);
// An existing file; -1 when it cannot be opened.
int platform_open_existing_file(const char* path, int mode);
// Moves exactly count bytes, retrying short transfers; false when fewer moved.
bool platform_read_exactly(int file, void* buffer, size_t count);
bool platform_write_exactly(int file, const void* buffer, size_t count);
// Positions from the file's start; the new position, or -1.
int64_t platform_seek_file(int file, int64_t offset);
// Waits until the file's data is on the disk; false when that fails.
bool platform_sync_file(int file);
// Waits until the folder's entries (a rename into it) are on the disk; false when that fails.
bool platform_sync_folder(const char* path);
bool platform_close_file(int file);
// Bytes in an open file, or -1.
int64_t platform_file_size(int file);
// The file's last modification in nanoseconds since the epoch, or -1 when it does not exist.
int64_t platform_file_modified_time(const char* path);
bool platform_delete_file(const char* path);
bool platform_rename_file(const char* from, const char* to);

// A seam for tests of what a failure or a crash in the middle of writing files leaves behind.
// Every file-changing call (creating, writing, syncing a file or a folder, closing, renaming,
// deleting) is counted from 1 after arming. The call numbered fail_at fails: it does nothing
// (a close still releases its descriptor) and answers false. The process ends at once with
// platform_fault_exit_code right after the call numbered exit_after has done its work.
struct platform_file_fault_seam {
    int64_t calls;
    int64_t fail_at;     // 0: none fails
    int64_t exit_after;  // 0: the process goes on
};
extern platform_file_fault_seam platform_file_faults;
constexpr int platform_fault_exit_code = 86;
// Starts counting again from 0 with the two call numbers (0 for none).
void platform_arm_file_faults(int64_t fail_at, int64_t exit_after);

// Creates and opens (once, by descriptor) a new file with a unique name beginning with the
// prefix in the temporary folder ($TMPDIR, else /tmp), stores its path in name and returns the
// descriptor opened for reading and writing; -1 (and no file left behind) when the path does
// not fit in size or the file cannot be made.
int platform_create_temp_file(const char* prefix, char* name, size_t size);

bool platform_is_file(const char* path);
bool platform_is_folder(const char* path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool platform_make_folders(const char* path);

// The library folder, ending with '/': $CRYPTWARD_LIB, else "lib/" in the program's own folder.
bool platform_library_folder(char* out, size_t size);
// The user data folder (no trailing '/'): $CRYPTWARD_HOME, else $XDG_DATA_HOME/cryptward, else
// ~/.local/share/cryptward; created when missing. False when it cannot be found or made.
bool platform_user_folder(char* out, size_t size);

// Finds name in folder ignoring case (an exact match wins) and stores the full path; false
// when nothing matches or the path does not fit.
bool platform_find_file_nocase(const char* folder, const char* name, char* out, size_t size);

// Calls visit with the name of each plain file in folder, in byte order of the names, until
// visit returns false. The number of files visited, or -1 when the folder cannot be read.
using platform_file_visitor = bool (*)(const char* name, void* context);
int platform_list_files(const char* folder, platform_file_visitor visit, void* context);
