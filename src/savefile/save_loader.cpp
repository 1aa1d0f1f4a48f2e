// Loading: the whole file is read into memory, its prefix and both sums are checked, then it
// is parsed into a load image with every check; only a whole image reaches the game, and only
// then are the questions about a dead character asked.
#include <cstring>
#include <memory>
#include <vector>

#include "effects/bonuses.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "game/game_entry.h"
#include "game/game_state.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/message_line.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/screen_text.h"
#include "objects/flavours.h"
#include "objects/item_sets.h"
#include "platform/files.h"
#include "savefile/load_commit.h"
#include "savefile/save_codec.h"
#include "savefile/save_reader.h"
#include "savefile/savefile.h"
#include "screens/screen_commands.h"
#include "interface/options.h"
#include "world/level_layers.h"

namespace {

constexpr int first_note_row = 2;
constexpr int last_note_row = 23;
int note_row = first_note_row;

// A progress or error note on its own row, the rows going down and round again.
void note_load_progress(const char* text) {
    erase_and_draw_white_text(text, note_row, 0);
    note_row = note_row >= last_note_row ? first_note_row : note_row + 1;
    term_refresh();
}

// The whole file; false when it cannot be opened or read, or is larger than any savefile.
bool read_whole_file(const char* path, std::vector<uint8_t>& out, bool* too_large) {
    *too_large = false;
    int file = platform_open_existing_file(path, platform_open_read);
    if (file < 0) return false;
    int64_t size = platform_file_size(file);
    bool read = size >= 0;
    if (read && static_cast<uint64_t>(size) > savefile_size_limit) {
        *too_large = true;
        read = false;
    }
    if (read) {
        out.resize(static_cast<size_t>(size));
        read = platform_read_exactly(file, out.data(), out.size());
    }
    platform_close_file(file);
    return read;
}

// The program and its version a file names: this game's, or for the older family of files its
// own word and the three format bytes.
struct file_origin {
    const char* family;
    int numbers[3];
};
file_origin origin_of(const load_image& im) {
    if (im.version[0] == 0 && im.version[1] == 2) return {"Deepkeep", {im.format[0], im.format[1], im.format[2]}};
    return {"Cryptward", {im.version[0], im.version[1], im.version[2]}};
}

bool refuse_file(const load_image& im, const char* error) {
    file_origin o = origin_of(im);
    show_message_formatted("Error (%s) reading an %s %d.%d.%d savefile.", error, o.family, o.numbers[0],
                           o.numbers[1], o.numbers[2]);
    flush_message_line();
    return false;
}

// One yes-or-no question on rows 15 and 16 with its two buttons, the bonuses worked out first
// when asked; true for yes.
bool ask_after_death(const char* first, const char* second, bool recompute) {
    term_clear_screen();
    erase_and_draw_white_text(first, 15, 0);
    erase_and_draw_white_text(second, 16, 0);
    redraw_status_line();
    add_key_button("Yes", 'y');
    add_key_button("No", 'n');
    if (recompute) compute_player_bonuses(false);
    redraw_status_line();
    term_event event{};
    read_input_event(&event);
    remove_key_button('y');
    remove_key_button('n');
    redraw_status_line();
    return event.key == 'y' || event.key == 'Y';
}

void ask_dead_character_questions() {
    if (ask_after_death("Would you like to see details of your", "recently dead character? (yes/no)", true)) {
        restore_default_visuals();
        cmd_character_description();
    }
    if (ask_after_death("Would you like to start a new character", "based on your last character? (yes/no)", false))
        reuse_dead_character = 1;
    term_clear_screen();
}

// The file's name without its folder and without a trailing ".zq", as a new game names it.
void set_savefile_base_name() {
    const char* slash = std::strrchr(savefile_path, '/');
    char base[sizeof options->savefile_base_name];
    copy_bounded(base, slash ? slash + 1 : savefile_path, sizeof base);
    const size_t length = std::strlen(base);
    if (length > 3 && std::strcmp(base + length - 3, ".zq") == 0) base[length - 3] = '\0';
    std::memset(options->savefile_base_name, 0, sizeof options->savefile_base_name);
    copy_bounded(options->savefile_base_name, base, sizeof options->savefile_base_name);
}

}  // namespace

bool load_character_file() {
    if (!savefile_path[0]) {
        // No character: a new one follows.
        game_turn = 0;
        player->character_dead = 0;
        character_saved = 0;
        return true;
    }
    auto image = std::make_unique<load_image>();
    load_image& im = *image;
    std::vector<uint8_t> bytes;
    bool too_large = false;
    if (!read_whole_file(savefile_path, bytes, &too_large))
        return refuse_file(im, too_large ? "Cannot parse savefile" : "Cannot open savefile");
    term_clear_screen();
    if (bytes.size() < save_prefix_and_version_bytes + save_checksum_bytes) return refuse_file(im, "Cannot parse savefile");
    // One pass decodes the whole file and takes both sums.
    std::vector<uint8_t> plain;
    save_checksum_result sums = decode_savefile(bytes.data(), bytes.size(), plain);
    return load_decoded_savefile(plain.data(), plain.size(), sums);
}

bool load_decoded_savefile(const uint8_t* plain, size_t size, save_checksum_result sums) {
    auto image = std::make_unique<load_image>();
    load_image& im = *image;
    if (!read_save_prefix(plain, size, im)) return refuse_file(im, "Cannot parse savefile");
    if (im.format[0] != save_format_bytes[0]) return refuse_file(im, "Cannot parse savefile");
    if (image_version_before(im, 1, 1, 0)) {
        show_message_formatted("Loading an Cryptward %d.%d.%d savefile.", im.version[0], im.version[1], im.version[2]);
        flush_message_line();
    }
    switch (sums) {
        case save_plain_checksum_differs:
            note_load_progress("Invalid checksum");
            return refuse_file(im, "Cannot parse savefile");
        case save_stored_checksum_differs:
            note_load_progress("Invalid encoded checksum");
            return refuse_file(im, "Cannot parse savefile");
        case save_checksums_match:
            break;
    }
    start_load_image(im);
    bool parsed = parse_savefile(plain, size, im);
    for (const std::string& note : im.notes_shown) note_load_progress(note.c_str());
    if (!parsed) return refuse_file(im, "Cannot parse savefile");
    if (im.game_turn == 0) return refuse_file(im, "Broken savefile");

    commit_load_image(im);
    set_savefile_base_name();
    bool same_version = im.version[0] == save_program_version[0] && im.version[1] == save_program_version[1] &&
                        im.version[2] == save_program_version[2];
    if (!same_version) {
        file_origin o = origin_of(im);
        show_message_formatted("Converted an %s %d.%d.%d savefile.", o.family, o.numbers[0], o.numbers[1], o.numbers[2]);
        flush_message_line();
    }

    if (player->character_dead) {
        ask_dead_character_questions();
        player->character_dead = 0;
        game_turn = 0;
        last_level_turn = 0;
        savefile_lives++;
        character_saved = 0;
        return true;
    }
    reapply_worn_sets();
    character_saved = 1;
    if (player->hit_points_now >= 0) copy_bounded(player->cause_of_death, "(alive and well)", cause_of_death_size);
    return true;
}
