#pragma once
// The character dump: the whole character on one long page (the sheet, the flag grids,
// specialties, stat breakdown, a dead character's last messages, equipment, pack, home, the
// notes table and the score options), viewed on screen or written to a text file.
#include "screens/text_canvas.h"

constexpr int dump_note_separator_width = 60;

// Mode 0 builds sheet page 0, mode 1 page 1, mode 2 the dump, into the canvas (which the
// caller has cleared); the number of lines used, at most the canvas's.
int build_character_dump(const text_canvas& canvas, int mode);

// Writes lines 0 .. count - 1 to the named file of the user data folder, asking before an
// existing file is replaced, and reports the result: 0 written, -1 failed ("Character dump
// failed!", and nothing of the new text is left behind).
int write_canvas_to_file(const char* name, const text_canvas& canvas, int count);
