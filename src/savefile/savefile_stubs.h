#pragma once
// Stand-ins for what the savefile needs of parts of the game that are not built yet. Each
// does the least that is true, and gives way to its owner's real one (weak):
// - notes_opening_line: the birth note, empty until character creation writes it.
constexpr int notes_opening_line_size = 80;
extern char notes_opening_line[notes_opening_line_size];
