#pragma once
// The character's diary: the player's own notes and the milestones the game writes, in
// game-turn order. The savefile keeps it and the character dump prints it.
#include <cstdint>

constexpr int note_list_size = 300;
constexpr int note_text_size = 83;
constexpr int note_text_longest = 79;  // add_note keeps at most this much of a text
constexpr int note_prompt_longest = 70;

// Who wrote a note.
enum note_kind : uint8_t {
    note_kind_player = 1,
    note_kind_specialty = 4,
    note_kind_unique = 7,
    note_kind_death = 10,
    note_kind_level = 11,
    note_kind_artifact = 14,
};

struct note_record {
    int32_t turn;  // game turn when written; 0 ends the list
    int32_t depth;
    int32_t character_level;
    uint8_t kind;
    char text[note_text_size];
};

// note_list_size records, allocated at start-up; none before.
extern note_record* note_list;
void allocate_note_list();
void release_note_list();

// Notes up to the first empty record.
int count_notes();
// Appends a note at the current game turn (turn 0 is stored as 1). An empty text asks the
// player for one; a text that is empty or starts with a space adds nothing. Near the end of
// the list the ten oldest notes make room.
void add_note(const char* text, int depth, int kind, int character_level);
// The same dated to the given game turn: it goes in turn order among the others.
void add_note(const char* text, int depth, int kind, int character_level, int32_t turn);

// The command ':': the player's own note at the current depth and level.
void cmd_take_notes();
