/*
 * Gives tests a living character with an empty home and no notes, builds the character dump on its
 * canvas and hands the lines back as plain strings. A test arranges the character and any notes
 * first and then calls build_dump, which keeps the line count that dump_lines and find_line work
 * within, so neither sees a new dump before that call. Notes go into the global list one after
 * another, counted from zero again for each test. The notes, the home and the file faults outlive
 * a test, so they are reset at its end.
 */
#include "dump_fixture.h"

#include <cstring>

#include "data/object_records.h"
#include "foundation/colour.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "interface/messages.h"
#include "interface/player_record.h"
#include "objects/store_record.h"
#include "platform/files.h"
#include "screens/birth.h"
#include "screens/character_dump.h"
#include "screens/notes.h"

namespace {

int dump_line_count = 0;
int notes_put = 0;

}  // namespace

void DumpTest::SetUp() {
    DeathTest::SetUp();
    player->character_dead = 0;
    player->equipment_count = 0;
    std::fill(std::begin(player->learned_specialties), std::end(player->learned_specialties), uint8_t{255});
    std::memset(note_list, 0, sizeof(note_record) * note_list_size);
    notes_put = 0;
    stores[store_home].stock_count = 0;
    copy_bounded(notes_opening_line, "Began the quest.", sizeof notes_opening_line);
}

void DumpTest::TearDown() {
    std::memset(note_list, 0, sizeof(note_record) * note_list_size);
    stores[store_home] = store{};
    notes_opening_line[0] = '\0';
    platform_arm_file_faults(0, 0);
    DeathTest::TearDown();
}

object DumpTest::carried(int kind) {
    object obj{};
    obj.kind = static_cast<int16_t>(kind);
    obj.tval = object_kind_table[kind].tval;
    obj.sval = object_kind_table[kind].sval;
    obj.number = 1;
    obj.ident = ident_known;
    return obj;
}

void DumpTest::put_note(int turn, int depth, int level, int kind, const std::string& text) {
    // Takes the next slot in order, so a test can put at most note_list_size notes.
    note_record& note = note_list[notes_put++];
    note.turn = turn;
    note.depth = depth;
    note.character_level = level;
    note.kind = static_cast<uint8_t>(kind);
    copy_bounded(note.text, text.c_str(), sizeof note.text);
}

int DumpTest::build_dump() {
    const text_canvas canvas = character_dump_canvas();
    // Cleared first so that text from an earlier, longer dump cannot show through.
    clear_canvas_lines(canvas, 0, canvas.line_count);
    return dump_line_count = build_character_dump(canvas, 2);
}

std::string DumpTest::line_text(int line) {
    const line_cell* cells = character_dump_canvas().cells + line * line_buffer_width;
    // The canvas is one array of cells, row after row, and a zero character ends a line early.
    std::string text;
    for (int x = 0; x < line_buffer_width && cells[x].character; x++) text += static_cast<char>(cells[x].character);
    return text;
}

std::string DumpTest::line_colours(int line) {
    const line_cell* cells = character_dump_canvas().cells + line * line_buffer_width;
    std::string text;
    // The low four bits pick one of sixteen colour letters.
    for (int x = 0; x < line_buffer_width && cells[x].character; x++) text += colour_letters[cells[x].colour & 15];
    return text;
}

std::vector<std::string> DumpTest::dump_lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < dump_line_count; i++) lines.push_back(line_text(i));
    return lines;
}

int DumpTest::find_line(const std::string& text, int from) {
    // Matches whole lines only, not parts of them.
    for (int i = from; i < dump_line_count; i++)
        if (line_text(i) == text) return i;
    return -1;
}

std::string DumpTest::last_message() { return get_logged_message_text(0); }
