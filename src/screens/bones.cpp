/*
 * Leaves a record of a dead character on disk and lets the player add a line for its ghost.
 * write_bones_file drives it: it claims a free file, writes the four fixed lines, then asks its
 * questions and appends a fifth line unless the player declines. The file stays open during the
 * questions, and a failed write closes and deletes it. ask_ghost_text edits and returns the shared
 * ghost_text buffer, so its result lasts until the next call.
 */
#include "screens/bones.h"

#include <cstdio>
#include <cstring>

#include "data/startup.h"
#include "foundation/files.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "foundation/text.h"
#include "interface/display_flags.h"
#include "interface/input.h"
#include "interface/key_buttons.h"
#include "interface/player_link.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "platform/files.h"
#include "interface/options.h"

char ghost_text[ghost_text_size];

namespace {

constexpr int first_prompt_row = 15;

// The rows of a question from row 15 down, each erased first.
void draw_question(const char* const* lines, int count) {
    for (int i = 0; i < count; i++) erase_and_draw_white_text(lines[i], first_prompt_row + i, 0);
}

// An event without a key gives 0, which both questions turn into ghost type 0.
uint8_t read_key_or_zero() {
    term_event event{};
    read_input_event(&event);
    return (event.kind & event_key) ? event.key : 0;
}

// Writes the whole text; a file that cannot take it is removed.
bool write_or_remove(int file, const char* path, const char* text) {
    // On success the file stays open for more lines; on failure it is already closed, so the
    // caller must just return.
    if (write_raw_file(file, text, std::strlen(text)) == 0) return true;
    close_raw_file(file);
    platform_delete_file(path);
    return false;
}

// Creates the first free bones file of the five names; -1 when all are taken.
int create_bones_file(char* path, size_t size) {
    char folder[path_size];
    if (!bones_folder_path(folder, sizeof folder) || !platform_make_folders(folder)) return -1;
    for (int attempt = 0; attempt < bones_name_attempts; attempt++) {
        int number = bones_file_number(player->current_depth, attempt);
        // 0 means the number was out of range; the attempt is used up without trying a name.
        if (!number) continue;
        char name[24];
        std::snprintf(name, sizeof name, "bone.%03d", number);
        join_path(path, size, folder, name);
        // A name is taken when it cannot be made new: an existing file is never overwritten.
        int file = create_raw_file(path, 0644);
        if (file >= 0) return file;
    }
    return -1;
}

// Asks whether to leave a ghost text: 0 none, 1 a message, 2 a description; -1 declines the
// text (the file keeps its four lines).
int ask_ghost_text_type() {
    static const char* const offer[] = {"Information about your character has been saved",
                                        "in a bones file.  Would you like to give the",
                                        "ghost a special message or description? (yes/no)"};
    term_clear_screen();
    draw_question(offer, 3);
    add_key_button("Yes", 'y');
    add_key_button("No", 'n');
    redraw_status_line();
    uint8_t key = read_key_or_zero();
    erase_rows_from(first_prompt_row);
    if (key == key_escape || key == 'N' || key == 'n') return -1;
    if (key != 'Y' && key != 'y') return 0;

    static const char* const kinds[] = {"Will you add something for your ghost to say,",
                                        "or add to the monster description?", "((M)essage/(D)escription)"};
    draw_question(kinds, 3);
    remove_key_button('y');
    remove_key_button('n');
    add_key_button("M", 'm');
    add_key_button("D", 'd');
    add_key_button("ESC", key_escape);
    redraw_status_line();
    key = read_key_or_zero();
    erase_rows_from(first_prompt_row);
    if (key == 'M' || key == 'm') return 1;
    if (key == 'D' || key == 'd') return 2;
    return 0;
}

}  // namespace

int bones_file_number(int depth, int attempt) {
    // Two four-sided dice give 2 to 8, so the later tries run from depth + 3 down to depth - 3. At
    // depth 2 a roll of 8 gives -1, which becomes a random 1 to 4; at depth 126 a roll of 2 gives
    // 129, which is passed over. Tries may repeat a number.
    int number = attempt == 0 ? depth : depth - roll_dice(2, 4) + 5;
    if (number < 1) number = 1 + static_cast<int>(random_below(4));
    return number > bones_number_limit ? 0 : number;
}

void write_bones_file() {
    if ((player->score_penalty_flags & 0xFF) || player->current_depth == 0) return;
    char path[path_size];
    // The name is claimed before the questions, so the player is not asked for a text that has no
    // file to go to.
    int file = create_bones_file(path, sizeof path);
    if (file < 0) return;
    const char* name = options && options->character_name[0] ? options->character_name : "Anonymous";
    char text[128];
    // The name is cut to 31 characters, which keeps the four lines well inside the buffer.
    std::snprintf(text, sizeof text, "%.31s\n%d\n%d\n%d\n", name, player->sex_index, player->race_index,
                  player->class_index);
    if (!write_or_remove(file, path, text)) return;

    int type = ask_ghost_text_type();
    remove_all_key_buttons();
    redraw_status_line();
    // -1 skips the fifth line. Type 0, an escaped entry and an entry of spaces alone all write the
    // same "0: " line.
    if (type >= 0) {
        const char* typed = type ? ask_ghost_text(type) : "";
        if (typed && typed[0])
            std::snprintf(text, sizeof text, "%d:%s\n", type, typed);
        else
            std::snprintf(text, sizeof text, "0: \n");
        if (!write_or_remove(file, path, text)) return;
    }
    close_raw_file(file);
}

const char* ask_ghost_text(int type) {
    if (type != 1 && type != 2) return nullptr;
    int limit = small_screen_flag ? 47 : 79;
    char count_line[64];
    std::snprintf(count_line, sizeof count_line, "(%d characters maximum.  Entry will be used as", limit);
    bool message = type == 1;
    const char* lines[] = {
        message ? "Enter a message for your character's ghost" : "Enter an addition to your character ghost's",
        message ? "above, or hit ESCAPE." : "description above, or hit ESCAPE.", count_line, "(a) sentence(s).)"};
    draw_question(lines, 4);
    std::memset(ghost_text, 0, sizeof ghost_text);
    place_cursor(14, 0);
    // limit + 1 is 80 on a wide screen, the whole of ghost_text, so the limit must grow together
    // with the buffer. An abandoned edit counts as no text.
    if (!edit_text_field(ghost_text, limit + 1, nullptr)) ghost_text[0] = '\0';

    // Ends the text with a stop unless it has one; only spaces leave it empty.
    int last = static_cast<int>(std::strlen(ghost_text)) - 1;
    while (last >= 0 && ghost_text[last] == ' ') last--;
    // "Boo" followed by two spaces has last = 2 and end = 3, so the stop lands right after the
    // word, and the clearing below wipes what is left of the spaces.
    int end = last + 1;
    if (last >= 0 && !std::strchr("!.?", ghost_text[last])) {
        // A text that fills the buffer gives its last character to the stop.
        if (end >= ghost_text_size - 1) end--;
        ghost_text[end++] = '.';
    }
    std::memset(ghost_text + end, 0, sizeof ghost_text - static_cast<size_t>(end));
    if (char_bits(ghost_text[0]) & char_lower) ghost_text[0] = char_to_upper(ghost_text[0]);
    return ghost_text;
}
