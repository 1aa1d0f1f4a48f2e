// Saving: the file is encoded whole in memory, written beside the savefile under ".new",
// synced and closed, then renamed over the savefile and the folder synced. Until the rename the
// old savefile is untouched; after it the new one is whole.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/text.h"
#include "game/game_entry.h"
#include "interface/input.h"
#include "platform/files.h"
#include "savefile/save_format.h"
#include "savefile/save_writer.h"
#include "savefile/savefile.h"

namespace {

// The encoded file, kept between saves so a save allocates only when the game grew.
std::vector<uint8_t> save_buffer;

// Creates path afresh and writes the bytes in chunks, syncs and closes it; on any failure the
// file is deleted again.
bool write_new_file(const char* path, const std::vector<uint8_t>& bytes) {
    int file = platform_create_new_file(path, 0644);
    if (file < 0) return false;
    bool written = true;
    for (size_t at = 0; written && at < bytes.size(); at += save_write_chunk)
        written = platform_write_exactly(file, bytes.data() + at, std::min(save_write_chunk, bytes.size() - at));
    written = written && platform_sync_file(file);
    // A close that reports an error may have lost what was written.
    written = platform_close_file(file) && written;
    if (!written) platform_delete_file(path);
    return written;
}

// The folder part of a path: up to its last '/' ("/" for a file at the root), else ".".
void folder_of(const char* path, char* out, size_t size) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        copy_bounded(out, ".", size);
        return;
    }
    size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (length >= size) length = size - 1;
    std::memcpy(out, path, length);
    out[length] = '\0';
}

}  // namespace

bool save_character_file() {
    char new_path[savefile_path_size + 8];
    size_t length = strnlen(savefile_path, savefile_path_size);
    if (length == 0 || length >= savefile_path_size) return false;
    std::memcpy(new_path, savefile_path, length);
    std::memcpy(new_path + length, ".new", 5);

    encode_savefile(save_buffer);
    // Whatever an earlier failed save left behind.
    platform_delete_file(new_path);
    if (!write_new_file(new_path, save_buffer)) return false;
    if (!platform_rename_file(new_path, savefile_path)) {
        platform_delete_file(new_path);
        return false;
    }
    // The rename is done and the file in place is whole, whichever of the two it is after a
    // crash now; a failed folder sync only leaves that choice open, so the save still counts.
    char folder[savefile_path_size];
    folder_of(savefile_path, folder, sizeof folder);
    platform_sync_folder(folder);
    character_saved = 1;
    save_just_written = 1;
    return true;
}
