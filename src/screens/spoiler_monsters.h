#pragma once
// The monster spoiler files: the one-line table, the paragraph of every race, and the counts
// of a million races drawn for the current depth.
struct monster_race;

void write_monster_brief_spoiler(const char* name);
void write_monster_full_spoiler(const char* name);
void write_monster_generation_spoiler(const char* name);

// Appends text to the paragraph, wrapped at 75 characters (a newline breaks the line, a longer
// word is cut); with none ends the paragraph: its text, a line break and an empty line, or a
// single line break when it is empty.
void write_spoiler_wrapped(const char* text);

// The race's paragraph through the paragraph writer, as read from the record with full
// knowledge; index is the number shown.
void write_race_spoiler_paragraph(int index, const monster_race& race, const char* name, const char* text);
