/*
 * Holds the state that the front-end code shares, and the startup checks that stop the program
 * when a file or folder is missing. A reset assigns a fresh record and then sets the few fields
 * whose idle value is not zero. The savefile check builds the full path, stores it in
 * savefile_path and passes it on to the plain file check.
 */
#include "frontend/front_end.h"

#include <cstring>
#include <string>

#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "game/game_entry.h"
#include "platform/files.h"

front_end_record front_end_state;
uint8_t front_end_ready = 0;
uint8_t game_in_progress = 0;
uint8_t pointer_input_enabled = 0;
uint8_t message_boxes_allowed = 1;
int gamma_setting = 0;
uint32_t colour_ref_table[256];

void reset_front_end_state() {
    front_end_state = front_end_record{};
    front_end_state.cell_width = 8;
    front_end_state.cell_height = 13;
    front_end_state.repeat_deadline = -1;
}

void require_file(const char* path) {
    if (platform_is_file(path)) return;
    std::string text = std::string("Cannot find required file:\n") + path;
    stop_with_error(text.c_str());
}

void require_savefile(const char* folder, const char* name) {
    // Room for the whole path, so that one too long to keep is named in full.
    std::string path(std::strlen(folder) + std::strlen(name) + 2, '\0');
    join_path(path.data(), path.size(), folder, name);
    path.resize(std::strlen(path.c_str()));
    // The limit counts the terminator, so 1023 characters is the longest path that fits.
    if (path.size() >= savefile_path_size) {
        std::string text = "Cannot find required file:\n" + path;
        stop_with_error(text.c_str());
    }
    copy_bounded(savefile_path, path.c_str(), savefile_path_size);
    require_file(savefile_path);
}

void require_directory(const char* path) {
    std::string folder = path;
    // A lone "/" keeps its slash; cutting it would leave an empty path.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (platform_is_folder(folder.c_str())) return;
    std::string text = "Cannot find required directory:\n" + folder;
    stop_with_error(text.c_str());
}
