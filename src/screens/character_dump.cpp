/*
 * Lays out a character as lines of text on a canvas and saves such a canvas as a file.
 * build_character_dump picks a sheet page or the full dump and returns how many lines to save,
 * which is the count write_canvas_to_file takes. In the full dump the sections share one
 * dump_writer, whose line each moves past its own output, so their calls must stay in reading
 * order. The sheet functions draw at a given place without moving that line, and build_full_dump
 * steps over their rows itself.
 */
#include "screens/character_dump.h"

#include <cstring>

#include "data/startup.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "game/specialty_names.h"
#include "interface/message_line.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "interface/prompts.h"
#include "objects/inventory_slots.h"
#include "objects/object_names.h"
#include "objects/object_record.h"
#include "objects/store_record.h"
#include "platform/files.h"
#include "screens/birth.h"
#include "screens/character_sheet.h"
#include "screens/notes.h"
#include "interface/options.h"

namespace {

const char dump_version[] = "1.1.0u";
constexpr int last_message_count = 15;
constexpr int note_depth_limit = 128;
constexpr int note_level_limit = 51;
constexpr int note_kind_limit = 16;
// With a prefix of 31 characters, a text of up to 44 goes on one line.
constexpr int note_fit = 75;        // prefix and text that fit on one line
constexpr int note_piece_end = 76;  // a piece ends at most this far from the line start
constexpr int score_option_first = 224;
constexpr int score_option_last = 232;
const char continued_text[] = "|  continued...                  |     |  ";

// Lines go down the canvas from the first free one; lines past its end are dropped.
struct dump_writer {
    const text_canvas& canvas;
    int line;
    void text(int column, uint8_t colour, const char* s) const { put_canvas_text(canvas, line, column, colour, s); }
    void heading(const char* s) {
        text(2, colour_white, s);
        line += 2;
    }
    void separator() {
        char bar[dump_note_separator_width + 1];
        std::memset(bar, '=', dump_note_separator_width);
        bar[dump_note_separator_width] = '\0';
        text(0, colour_white, bar);
        line++;
    }
};


void write_object_line(dump_writer& w, char label, const object* obj) {
    char name[object_name_size];
    describe_object(name, obj, true, 3);
    // The extra 8 bytes hold the label, the bracket, the space and the ending zero.
    char text[object_name_size + 8];
    format_to_buffer(text, sizeof text, "%c%s %s", label, ")", name);
    w.text(0, static_cast<uint8_t>(object_display_colour(obj)), text);
    w.line++;
}

void write_specialties(dump_writer& w) {
    // 255 ends the list, so a first entry of 255 means no specialties, and the section is left out
    // with its heading.
    if (player->learned_specialties[0] == 255) return;
    w.heading("[Specialty Abilities]");
    for (int i = 0; i < learned_specialty_max && player->learned_specialties[i] != 255; i++) {
        char text[96];
        // Entries from specialties_in_use on are still listed, marked as forgotten.
        format_to_buffer(text, sizeof text, "%s %s", specialty_display_name(player->learned_specialties[i]),
                         i >= player->specialties_in_use ? "(forgotten)" : "");
        w.text(0, colour_green, text);
        w.line++;
    }
    w.line += 2;
}

void write_last_messages(dump_writer& w) {
    if (!player->character_dead) return;
    w.heading("[Last Messages]");
    int count = count_logged_messages();
    if (count > last_message_count) count = last_message_count;
    // Counts the age down so that the section reads forward in time: with 40 messages logged it
    // prints ages 14 to 0.
    for (int age = count - 1; age >= 0; age--) {
        char text[line_buffer_width + 8];
        format_to_buffer(text, sizeof text, "> %s", get_logged_message_text(age));
        w.text(0, colour_white, text);
        w.line++;
    }
    w.line += 2;
}

void write_equipment(dump_writer& w) {
    if (!player->equipment_count || !inventory) return;
    w.heading("[Character Equipment]");
    for (int slot = slot_weapon; slot <= slot_boots; slot++)
        if (inventory[slot].kind) write_object_line(w, slot_label(slot), &inventory[slot]);
    // The slots are scanned first, so the quiver heading appears only when something will stand
    // under it.
    bool quiver = false;
    for (int i = 0; i < quiver_slot_count; i++) quiver = quiver || inventory[quiver_first_slot + i].kind;
    if (quiver) {
        w.line++;
        w.text(9, colour_white, "[Quiver]");
        w.line++;
        for (int i = 0; i < quiver_slot_count; i++) {
            const int slot = quiver_first_slot + i;
            if (inventory[slot].kind) write_object_line(w, slot_label(slot), &inventory[slot]);
        }
    }
    w.line += 2;
}

void write_pack(dump_writer& w) {
    w.heading("[Character Inventory]");
    // Stops at the first empty slot, so it relies on the pack having no gaps.
    for (int slot = 0; inventory && slot < pack_slot_count && inventory[slot].kind; slot++)
        write_object_line(w, slot_label(slot), &inventory[slot]);
    w.line += 2;
}

void write_home(dump_writer& w) {
    int count = 0;
    const object* stock = home_stock(&count);
    if (count <= 0) return;
    w.heading("[Home Inventory]");
    // The second bound keeps the index inside the stock array if the count is too high.
    for (int i = 0; i < count && i < store_stock_size; i++) write_object_line(w, static_cast<char>('a' + i), &stock[i]);
    w.line += 2;
}

bool printable(char c) {
    return c == ' ' || (char_bits(c) & (char_upper | char_lower | char_punct | char_digit));
}

int note_prefix(char* out, size_t size, long turn, int depth, int level) {
    char location[16];
    if (depth == 0)
        copy_bounded(location, "      Town", sizeof location);
    else
        format_to_buffer(location, sizeof location, "Level%4d ", depth);
    // Both location texts are 10 characters wide, which makes the prefix 31 for turns of up to
    // nine digits. A longer turn widens it, so callers place the text by the returned length.
    return static_cast<int>(format_to_buffer(out, size, "|%9lu| %s | %2d  | ", static_cast<unsigned long>(turn),
                                             location, level));
}

// The text after the prefix in the note's colour, cut into pieces at a blank or a dash that go
// on continuation lines.
void write_note_text(dump_writer& w, int prefix_length, uint8_t colour, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    auto put_piece = [&](int from, int to) {
        for (int i = from; i <= to && i < length; i++) {
            const char c = printable(text[i]) ? text[i] : ' ';
            put_canvas_char(w.canvas, w.line, prefix_length + i - from, colour, c);
        }
    };
    if (prefix_length + length <= note_fit) {
        put_piece(0, length - 1);
        w.line++;
        return;
    }
    int start = 0;
    bool first = true;
    while (start < length) {
        // end is inclusive: with a prefix of 31 it is start + 45. If a 60-character text has its
        // last blank or dash up to there at 40, the first piece is 0 to 40 and the next runs from
        // 41 to 59. The blank or dash stays with the piece it ends.
        int end = start + note_piece_end - prefix_length;
        if (end >= length) {
            end = length - 1;
        } else {
            int cut = end;
            while (cut >= start && text[cut] != ' ' && text[cut] != '-') cut--;
            // With no blank or dash in reach, cut falls below start and the piece is cut at full
            // width, so the loop still moves forward.
            if (cut >= start) end = cut;
        }
        if (!first) w.text(0, colour_white, continued_text);
        put_piece(start, end);
        w.line++;
        first = false;
        start = end + 1;
    }
}

void write_notes(dump_writer& w) {
    char heading[160];
    format_to_buffer(heading, sizeof heading, "%s the %s %s", options ? options->character_name : "",
                     character_race_name(), character_class_name());
    w.text(0, colour_white, heading);
    w.line++;
    w.text(0, colour_white, notes_opening_line);
    w.line++;
    w.separator();
    w.text(24, colour_white, "CHAR.");
    w.line++;
    w.text(0, colour_white, "|   TURN  |  LOCATION  |LEVEL| EVENT");
    w.line++;
    w.separator();

    bool death_printed = false;
    // A turn of 0 marks the end of the list.
    for (int i = 0; note_list && i < note_list_size && note_list[i].turn != 0; i++) {
        const note_record& note = note_list[i];
        // A note outside these ranges is passed over, and the ones after it are still printed. The
        // kind is also the text's colour, which is why it is bounded.
        if (note.depth < 0 || note.depth >= note_depth_limit || note.character_level < 0 ||
            note.character_level >= note_level_limit || note.kind >= note_kind_limit)
            continue;
        // The separator goes before the first death note only; the flag also keeps the "Still
        // alive" line out.
        if (note.kind == note_kind_death && !death_printed) {
            w.separator();
            death_printed = true;
        }
        char prefix[64];
        const int prefix_length = note_prefix(prefix, sizeof prefix, note.turn, note.depth, note.character_level);
        w.text(0, colour_white, prefix);
        char text[note_text_size];
        // The stored text may fill its array without an ending zero, so the copy gets one.
        std::memcpy(text, note.text, sizeof text);
        text[note_text_size - 1] = '\0';
        write_note_text(w, prefix_length, note.kind, text);
    }
    w.separator();
    if (!death_printed) {
        char prefix[64];
        const int prefix_length =
            note_prefix(prefix, sizeof prefix, game_turn, player->current_depth, player->character_level);
        w.text(0, colour_white, prefix);
        w.text(prefix_length, colour_violet, " Still alive");
        w.line++;
    }
    w.separator();
}

void write_options(dump_writer& w) {
    w.line++;
    w.heading("[Options]");
    for (int n = score_option_first; n <= score_option_last; n++) {
        // An option without a description takes no line, so the list closes up.
        if (!option_descriptions[n] || !options) continue;
        char text[160];
        format_to_buffer(text, sizeof text, "%-49s: %s (%s)", option_descriptions[n],
                         option_on(n) ? "yes" : "no ", option_names[n] ? option_names[n] : "");
        w.text(0, colour_white, text);
        w.line++;
    }
}

int build_full_dump(const text_canvas& canvas) {
    dump_writer w{canvas, 0};
    char title[64];
    format_to_buffer(title, sizeof title, "[Cryptward %s Character Dump]", dump_version);
    w.text(2, colour_white, title);
    write_sheet_page_zero(canvas, 1);
    // Set by hand because the sheet page does not move the writer. The heading takes 30 to 32, the
    // first table starts there, the second at 42, and the specialties follow at 53. A table that
    // gains rows needs its step raised as well.
    w.line = 28 + 2;
    w.heading("[Resistances and Powers]");
    write_slot_header(canvas, w.line);
    write_resistance_rows(canvas, w.line + 1);
    w.line += 10;
    write_slot_header(canvas, w.line);
    write_ability_rows(canvas, w.line + 1);
    w.line += 9 + 2;
    write_specialties(w);
    w.heading("[Stat Breakdown]");
    write_stat_breakdown(canvas, w.line);
    w.line += 7 + 1;
    write_last_messages(w);
    write_equipment(w);
    write_pack(w);
    write_home(w);
    write_notes(w);
    write_options(w);
    // line keeps counting when the canvas is full, so it is capped to the lines that exist.
    return w.line < canvas.line_count ? w.line : canvas.line_count;
}

// The dump's own name in the user data folder: a plain file name, no folder in it.
bool dump_path(char* out, size_t size, const char* name) {
    // "." and ".." hold no slash but name folders, so they need their own tests.
    if (!name || !*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    return user_data_file_path(out, size, name);
}

int report_failure() {
    show_message("Character dump failed!");
    flush_message_line();
    return -1;
}

}  // namespace

int build_character_dump(const text_canvas& canvas, int mode) {
    // Without cells there is nothing to draw on, and 0 tells the caller that no line is ready.
    if (!canvas.cells) return 0;
    switch (mode) {
        case 0:
            write_sheet_page_zero(canvas, 0);
            return canvas.line_count;
        case 1:
            write_sheet_page_one(canvas);
            return canvas.line_count;
        default:
            return build_full_dump(canvas);
    }
}

int write_canvas_to_file(const char* name, const text_canvas& canvas, int count) {
    char path[path_size];
    char fresh[path_size + 8];
    if (!dump_path(path, sizeof path, name) || !canvas.cells) return report_failure();
    format_to_buffer(fresh, sizeof fresh, "%s.new", path);
    // fresh has 8 spare bytes, so ".new" is appended whole and the length can be measured here; a
    // name that is too long is refused, not cut to a different one.
    if (std::strlen(fresh) + 1 >= path_size) return report_failure();
    if (platform_is_file(path)) {
        char question[path_size + 32];
        format_to_buffer(question, sizeof question, "Replace existing file %s? ", path);
        // Declining to replace the file ends like an error, with the failure message and -1.
        if (!ask_yes_no(question)) return report_failure();
    }
    // The text goes to a file beside the target and takes its place only when whole.
    if (platform_is_file(fresh)) platform_delete_file(fresh);  // left by a crash
    const int file = create_raw_file(fresh);
    if (file < 0) return report_failure();
    bool written = true;
    // Keeps the loop from reading past the canvas's cells.
    if (count > canvas.line_count) count = canvas.line_count;
    for (int line = 0; written && line < count; line++) {
        char text[line_buffer_width + 2];
        const int length = line_text_for_file(canvas.cells + line * line_buffer_width, text);
        // The newline takes the place of the ending zero, since the write goes by length.
        text[length] = '\n';
        written = write_raw_file(file, text, static_cast<size_t>(length + 1)) == 0;
    }
    // The close comes first in the expression so that it runs even after a failed write. Its own
    // error counts too, as data may fail to reach the disk only then.
    written = close_raw_file(file) == 0 && written;
    // A failed write skips the rename, so an existing dump stays as it was and just the new file
    // is deleted.
    if (!written || !platform_rename_file(fresh, path)) {
        platform_delete_file(fresh);
        return report_failure();
    }
    show_message("Character dump successful.");
    flush_message_line();
    return 0;
}
