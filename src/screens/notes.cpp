/*
 * Keeps notes in one array ordered by turn, in which the first record with turn 0 marks the end.
 * add_note asks for text if given none, makes room, then inserts by turn; without an allocated
 * list it does nothing.
 */
#include "screens/notes.h"

#include <cstring>

#include "foundation/memory.h"
#include "foundation/text.h"
#include "game/game_state.h"
#include "interface/player_record.h"
#include "interface/prompts.h"

note_record* note_list = nullptr;

namespace {

// Dropping starts at 296 notes: the 10 oldest go, and the new one makes 287.
constexpr int notes_before_making_room = 295;
constexpr int notes_dropped_for_room = 10;

}  // namespace

void allocate_note_list() {
    release_note_list();
    note_list = allocate_array<note_record>(note_list_size);
}

void release_note_list() { note_list = release_array(note_list); }

int count_notes() {
    if (!note_list) return 0;
    int n = 0;
    while (n < note_list_size && note_list[n].turn) n++;
    return n;
}

void add_note(const char* text, int depth, int kind, int character_level) {
    add_note(text, depth, kind, character_level, game_turn);
}

void add_note(const char* text, int depth, int kind, int character_level, int32_t turn) {
    if (!note_list) return;
    char typed[note_prompt_longest + 1] = "";
    if (!text || !*text) {
        if (!ask_text("Note: ", typed, sizeof typed)) return;
        text = typed;
    }
    // A copy, so text pointing into note_list survives the moves below.
    char kept[note_text_longest + 1];
    copy_bounded(kept, text, sizeof kept);
    if (!kept[0] || kept[0] == ' ') return;

    int n = count_notes();
    if (n > notes_before_making_room) {
        constexpr int kept = note_list_size - notes_dropped_for_room;
        std::memmove(note_list, note_list + notes_dropped_for_room, sizeof(note_record) * kept);
        // The freed tail must be zeroed, or count_notes would still count it.
        std::memset(note_list + kept, 0, sizeof(note_record) * notes_dropped_for_room);
        n = count_notes();
    }
    // Turn 0 would read as the end of the list.
    if (turn <= 0) turn = 1;
    int at = n;
    // Equal turns keep their order of arrival: adding 200 to 100, 200, 300 moves only 300 and
    // lands at index 2.
    for (; at > 0 && note_list[at - 1].turn > turn; at--) note_list[at] = note_list[at - 1];

    note_record& note = note_list[at];
    note = {};
    note.turn = turn;
    note.depth = depth;
    note.character_level = character_level;
    note.kind = static_cast<uint8_t>(kind);
    copy_bounded(note.text, kept, sizeof note.text);
}

void cmd_take_notes() {
    add_note("", player->current_depth, note_kind_player, player->character_level);
}
