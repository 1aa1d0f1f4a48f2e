/*
 * Wraps POSIX file calls so that callers get a plain success, a descriptor or a failure value, and
 * builds the paths of the program's folders. Creating, writing, closing, syncing, renaming and
 * deleting each pass through file_change_allowed before the work and after_file_change behind it.
 * Both use the shared counter in platform_file_faults, so a test can make a chosen call fail or
 * end the process right after it. Making folders and temporary files is not counted.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t long_path = 4096;

// Copies text into out when it fits whole.
bool store_whole(char* out, size_t size, const char* text) {
    if (!out || size == 0) return false;
    if (platform_copy_text(out, text, size) >= size) {
        // A cut path could name a different file, so the caller gets an empty string instead.
        out[0] = '\0';
        return false;
    }
    return true;
}

// Returns false so that a failing function can empty its output and return in one statement.
bool clear_out(char* out, size_t size) {
    if (out && size) out[0] = '\0';
    return false;
}

// An environment variable's value, or none when unset or empty.
const char* read_env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

// All zero means no faults: the counter is raised before it is compared, so it is at least 1 and
// matches neither 0.
platform_file_fault_seam platform_file_faults{};

// Returns the full length of text, so a result of size or more means it was cut: "abcdef" into 4
// bytes stores "abc" and returns 6.
size_t platform_copy_text(char* dest, const char* text, size_t size) {
    size_t len = std::strlen(text);
    if (size == 0) return len;
    size_t n = len < size - 1 ? len : size - 1;
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    return len;
}

char* platform_append_text(char* buf, char* known_end, const char* text, size_t size) {
    if (size == 0) return buf;
    // known_end only saves scanning from the start; null or a pointer outside the buffer falls
    // back to buf. Passing each returned end to the next call makes a chain of appends cheap.
    char* end = (known_end && known_end >= buf && known_end < buf + size) ? known_end : buf;
    // Keeps the last byte for the terminator; text that does not fit is dropped.
    char* limit = buf + size - 1;
    while (end < limit && *end) end++;
    while (end < limit && *text) *end++ = *text++;
    *end = '\0';
    return end;
}

int platform_join_path(char* out, size_t size, const char* folder, const char* name) {
    if (!out || size == 0) return 0;
    if (!folder) folder = "";
    if (!name) name = "";
    // A name starting with '/' or '~' stands by itself, and an empty folder adds no slash, so the
    // name stays relative to the current folder.
    if (!*folder || name[0] == '~' || name[0] == '/') {
        platform_copy_text(out, name, size);
        return 0;
    }
    *out = '\0';
    char* end = platform_append_text(out, out, folder, size);
    end = platform_append_text(out, end, "/", size);
    platform_append_text(out, end, name, size);
    return 0;
}

void platform_arm_file_faults(int64_t fail_at, int64_t exit_after) {
    // Restarts the count at 0, so both positions are counted from this call on, the first file
    // change being 1.
    platform_file_faults = {0, fail_at, exit_after};
}

namespace {

// Counts one file-changing call; false when the seam fails this one.
bool file_change_allowed() {
    return ++platform_file_faults.calls != platform_file_faults.fail_at;
}

// Ends the process when the seam asks for a crash right after this call.
bool after_file_change(bool result) {
    // _exit skips exit handlers and stream flushing, as a crash would, while the file change
    // itself has already been made.
    if (platform_file_faults.calls == platform_file_faults.exit_after) _exit(platform_fault_exit_code);
    return result;
}

}  // namespace

int platform_create_new_file(const char* path, int permissions) {
    if (!path || !*path) return platform_invalid_file;
    if (!file_change_allowed()) return platform_invalid_file;
    int fd;
    do {
        // O_EXCL makes the call fail when the path exists, so a file already there is never
        // overwritten.
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
    } while (fd < 0 && errno == EINTR);
    // The result is not needed here; the call only gives the crash point its chance.
    after_file_change(fd >= 0);
    return fd < 0 ? platform_invalid_file : fd;
}

int platform_open_existing_file(const char* path, int mode) {
    if (!path || !*path) return platform_invalid_file;
    // Any mode other than platform_open_read opens for reading and writing. A missing file is not
    // created.
    int flags = (mode == platform_open_read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    int fd;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return platform_invalid_file;
    struct stat st;
    // Linux lets a folder be opened for reading, so it has to be refused here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return platform_invalid_file;
    }
    return fd;
}

bool platform_read_exactly(int file, void* buffer, size_t count) {
    if (file < 0) return false;
    char* at = static_cast<char*>(buffer);
    while (count > 0) {
        // A read may return fewer bytes than asked for, so it continues until the count is
        // reached. On failure the buffer may already be partly filled.
        ssize_t got = ::read(file, at, count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file ended first
        at += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

namespace {

bool write_all(int file, const void* buffer, size_t count) {
    const char* at = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t put = ::write(file, at, count);
        if (put < 0 && errno == EINTR) continue;
        // Treating 0 as a failure keeps the loop from running forever when nothing more is
        // accepted.
        if (put <= 0) return false;
        at += put;
        count -= static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

bool platform_write_exactly(int file, const void* buffer, size_t count) {
    if (file < 0) return false;
    if (!file_change_allowed()) return false;
    // The whole buffer counts as one file change, however many system writes it takes.
    return after_file_change(write_all(file, buffer, count));
}

int64_t platform_seek_file(int file, int64_t offset) {
    if (file < 0 || offset < 0) return -1;
    off_t at = ::lseek(file, static_cast<off_t>(offset), SEEK_SET);
    return at < 0 ? -1 : static_cast<int64_t>(at);
}

int64_t platform_file_size(int file) {
    struct stat st;
    if (file < 0 || fstat(file, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t platform_file_modified_time(const char* path) {
    struct stat st;
    if (!path || stat(path, &st) != 0) return -1;
    // Nanoseconds since 1970 in one number, so two changes within the same second can be told
    // apart.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool platform_close_file(int file) {
    if (file < 0) return false;
    // Unlike the other calls, a planned failure does not skip the work: the descriptor is closed
    // anyway, so it does not leak, and only the result turns false.
    bool allowed = file_change_allowed();
    // Linux releases the descriptor even when close reports an error, so never retry it.
    bool closed = ::close(file) == 0;
    return after_file_change(allowed && closed);
}

namespace {

bool sync_descriptor(int file) {
    int result;
    do {
        result = ::fsync(file);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

bool platform_sync_file(int file) {
    if (file < 0) return false;
    if (!file_change_allowed()) return false;
    return after_file_change(sync_descriptor(file));
}

// Syncing a file does not by itself make its folder entry durable; after a create or rename the
// folder has to be synced as well.
bool platform_sync_folder(const char* path) {
    if (!path) return false;
    if (!file_change_allowed()) return false;
    int fd;
    do {
        // An empty path means the current folder.
        fd = ::open(*path ? path : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    bool synced = fd >= 0 && sync_descriptor(fd);
    if (fd >= 0) ::close(fd);
    return after_file_change(synced);
}

bool platform_delete_file(const char* path) {
    if (!path) return false;
    if (!file_change_allowed()) return false;
    return after_file_change(::unlink(path) == 0);
}

bool platform_rename_file(const char* from, const char* to) {
    if (!from || !to) return false;
    if (!file_change_allowed()) return false;
    // An existing file at the target is replaced in one step, so a reader finds either the old
    // file or the new one.
    return after_file_change(::rename(from, to) == 0);
}

int platform_create_temp_file(const char* prefix, char* name, size_t size) {
    if (name && size) name[0] = '\0';
    const char* folder = read_env("TMPDIR");
    if (!folder) folder = "/tmp";
    char pattern[long_path];
    char leaf[256];
    // Leaves room for the six X characters: a prefix of up to 249 characters, the X's and the
    // terminator fill 256 bytes exactly.
    if (platform_copy_text(leaf, prefix ? prefix : "", sizeof leaf - 6) >= sizeof leaf - 6) return platform_invalid_file;
    platform_append_text(leaf, nullptr, "XXXXXX", sizeof leaf);
    platform_join_path(pattern, sizeof pattern, folder, leaf);
    // Checked before the file is created, so none is left behind whose name the caller could not
    // receive.
    if (!name || std::strlen(pattern) >= size) return platform_invalid_file;
    int fd = mkostemp(pattern, O_CLOEXEC);
    if (fd < 0) return platform_invalid_file;
    // mkostemp has replaced the X's in pattern by now, so this copies the real name.
    platform_copy_text(name, pattern, size);
    return fd;
}

bool platform_is_file(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool platform_is_folder(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool platform_make_folders(const char* path) {
    if (!path || !*path) return false;
    char work[long_path];
    if (platform_copy_text(work, path, sizeof work) >= sizeof work) return false;
    // Create each parent in turn; one that exists already is fine.
    for (char* p = work + 1; *p; p++) {
        // The scan starts at the second character, so the leading slash of an absolute path is not
        // taken for an empty name. For "a/b/c" the loop makes "a" and "a/b".
        if (*p != '/') continue;
        *p = '\0';
        if (mkdir(work, 0700) != 0 && errno != EEXIST) return false;
        *p = '/';
    }
    // Makes the last part, which has no slash after it. The mode gives access to the owner only.
    if (mkdir(work, 0700) != 0 && errno != EEXIST) return false;
    // EEXIST is also reported for a plain file of that name, so the result is checked once more.
    return platform_is_folder(work);
}

bool platform_library_folder(char* out, size_t size) {
    char folder[long_path];
    if (const char* env = read_env("CRYPTWARD_LIB")) {
        // One byte less than the buffer, to leave room for the slash that may be added. read_env
        // rejects empty values, so folder[len - 1] exists.
        if (platform_copy_text(folder, env, sizeof folder - 1) >= sizeof folder - 1) return clear_out(out, size);
        size_t len = std::strlen(folder);
        if (folder[len - 1] != '/') platform_append_text(folder, folder + len, "/", sizeof folder);
        return store_whole(out, size, folder);
    }
    char program[long_path];
    ssize_t len = readlink("/proc/self/exe", program, sizeof program - 1);
    // readlink adds no terminator and cuts silently; a result that fills the space may be
    // incomplete and is refused.
    if (len <= 0 || static_cast<size_t>(len) >= sizeof program - 1) return clear_out(out, size);
    program[len] = '\0';
    char* slash = std::strrchr(program, '/');
    if (!slash) return clear_out(out, size);
    *slash = '\0';
    // The folder sits beside the program: /opt/game/run gives /opt/game/lib/.
    platform_join_path(folder, sizeof folder, program, "lib/");
    return store_whole(out, size, folder);
}

// The first variable that is set wins, and a relative XDG_DATA_HOME is passed over. The folder is
// created when missing, so success means that it exists.
bool platform_user_folder(char* out, size_t size) {
    char folder[long_path];
    if (const char* home = read_env("CRYPTWARD_HOME")) {
        platform_copy_text(folder, home, sizeof folder);
    } else if (const char* data = read_env("XDG_DATA_HOME"); data && data[0] == '/') {
        platform_join_path(folder, sizeof folder, data, "cryptward");
    } else if (const char* user = read_env("HOME")) {
        platform_join_path(folder, sizeof folder, user, ".local/share/cryptward");
    } else {
        return clear_out(out, size);
    }
    // Trailing slashes are trimmed, but a lone "/" is kept because it is the root.
    size_t len = std::strlen(folder);
    while (len > 1 && folder[len - 1] == '/') folder[--len] = '\0';
    // A path that fills the buffer may have been cut, so it is refused before any folder is made.
    if (len + 1 >= sizeof folder || !platform_make_folders(folder)) return clear_out(out, size);
    return store_whole(out, size, folder);
}

bool platform_find_file_nocase(const char* folder, const char* name, char* out, size_t size) {
    if (!folder || !name || !*name) return clear_out(out, size);
    char path[long_path];
    platform_join_path(path, sizeof path, folder, name);
    // The exact spelling is tried first, which avoids listing the folder in the usual case.
    if (platform_is_file(path)) return store_whole(out, size, path);
    struct search {
        const char* folder;
        const char* name;
        char* path;
        bool found;
    } wanted{folder, name, path, false};
    // A lambda without captures converts to a plain function pointer, so its state travels through
    // context. Returning false stops the listing at the first match, which is the lowest in byte
    // order when several names differ only in case.
    auto match = [](const char* candidate, void* context) {
        auto* w = static_cast<search*>(context);
        if (strcasecmp(candidate, w->name) != 0) return true;
        // Rebuilds the path with the spelling found on disk, which a case-sensitive file system
        // needs.
        platform_join_path(w->path, long_path, w->folder, candidate);
        w->found = true;
        return false;
    };
    platform_list_files(folder, match, &wanted);
    return wanted.found ? store_whole(out, size, path) : clear_out(out, size);
}

int platform_list_files(const char* folder, platform_file_visitor visit, void* context) {
    if (!folder || !visit) return -1;
    DIR* dir = opendir(*folder ? folder : ".");
    if (!dir) return -1;
    // Names are collected and the folder is closed before the first visit, so a visitor may add or
    // delete files without disturbing the listing.
    std::vector<std::string> names;
    char path[long_path];
    while (const dirent* entry = readdir(dir)) {
        platform_join_path(path, sizeof path, folder, entry->d_name);
        // Follows links and leaves out folders, including "." and "..".
        if (platform_is_file(path)) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    // readdir promises no order; sorting makes the visits repeatable.
    std::sort(names.begin(), names.end());
    int visited = 0;
    for (const std::string& name : names) {
        // Counted before the visit, so the entry at which the visitor stops is included.
        visited++;
        if (!visit(name.c_str(), context)) break;
    }
    return visited;
}
